// The group management dialog against the stand-in and a file server: the
// group as the chat service keeps it, a new logo uploaded, a member
// removed and the name changed, a save the service refuses, and the
// pictures shown from local copies of the file server's files.
#include "tests/pages/PageHarness.h"
#include "tests/pages/social/ChatPeople.h"
#include "tests/pages/social/PictureDialog.h"

#include "SoapTestPeer.h"

#include "app/framework/HtmlWidgetModel.h"
#include "app/widgets/FileChooser.h"
#include "app/widgets/MsgBox.h"
#include "app/widgets/NormalButton.h"
#include "data/center/ConfigOpt.h"
#include "data/center/DataCenterOpt.h"
#include "pages/social/Obj_GroupMgr.h"
#include "tests/pages/positions/RelayedPlatform.h"
#include "tests/support/TestText.h"

#include <QImage>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace qk::test;

namespace {

const char* const kGroup = "171006120000821";
const char* const kZhou = "a0000000-0000-4000-8000-000000000003";

class GroupManage : public PictureDialog
{
protected:
    GroupManage() : PictureDialog("groupManage") {}
    void SetUp() override
    {
        PictureDialog::SetUp();
        if (HasFatalFailure())
            return;
        manager = dialog.pageObject<Obj_GroupMgr>();
        ASSERT_NE(nullptr, manager);
        manager->setGroupId(u(kGroup));
        page = std::make_unique<PageView>(dialog.widget());
        dialog.show();
        ASSERT_TRUE(page->waitLoaded());
    }
    void TearDown() override { FileChooser::clearSeam(); }
    QVariant group(const char* column) const
    {
        return client.serverValue(u("SELECT %1 FROM chat_group WHERE id = ?").arg(QLatin1String(column)), {u(kGroup)});
    }
    QStringList members() const
    {
        return client.serverColumn(u("SELECT account_id FROM chat_group_member WHERE group_id = ? ORDER BY account_id"),
                                   {u(kGroup)});
    }
    QString logoShown() const { return page->js(u("qk.$('logo').getAttribute('src')")).toString(); }

    Obj_GroupMgr* manager = nullptr;
};

} // namespace

TEST_F(GroupManage, SavesTheNewNameLogoAndMembersAndCloses)
{
    EXPECT_EQ(u("招聘交流群"), page->js(u("qk.$('groupName').value")).toString());
    // The logo shows from its local copy.
    EXPECT_EQ(u("../downloads/temp/upload/group/cg821.png"), logoShown());
    EXPECT_EQ(3, page->count(u("#members .member")));
    // Each member by the name on file, never the pinyin nickname.
    EXPECT_EQ((QStringList{u("王敏"), u("陈静"), u("周杰")}), page->texts(u("#members .member .name")));
    // The owner has no remove button.
    EXPECT_EQ(2, page->count(u("#members .remove")));

    // A cancelled choice leaves the logo; a chosen picture is uploaded and
    // shown from a local copy of the uploaded file.
    FileChooser::queueAnswer({});
    ASSERT_TRUE(page->click(u("#btnLogo")));
    EXPECT_EQ(u("../downloads/temp/upload/group/cg821.png"), logoShown());
    QTemporaryDir dir;
    const QString picture = dir.filePath(u("logo.png"));
    QImage image(12, 12, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(picture));
    FileChooser::queueAnswer({picture});
    ASSERT_TRUE(page->click(u("#btnLogo")));
    EXPECT_EQ(FileChooser::shownFilters(), (QStringList{u("图片 (*.png *.bmp *.jpg)"), u("图片 (*.png *.bmp *.jpg)")}));
    const QString shown = logoShown();
    const QRegularExpression uploadedName(u("^\\.\\./downloads/temp(/temp/[0-9a-f]{32}\\.png)$"));
    const QRegularExpressionMatch match = uploadedName.match(shown);
    ASSERT_TRUE(match.hasMatch()) << shown.toStdString();
    const QString uploaded = fileServerPath + match.captured(1);
    EXPECT_TRUE(QFile::exists(files.root() + u("/httpd") + match.captured(1)));
    EXPECT_TRUE(QFile::exists(client.appDir().filePath(shown.mid(3))));
    ASSERT_TRUE(page->waitFor(u("qk.$('logo').complete")));
    EXPECT_EQ(12, page->js(u("qk.$('logo').naturalWidth")).toInt());

    ASSERT_TRUE(page->click(u("#members .member[data-id='%1'] .remove").arg(QLatin1String(kZhou))));
    EXPECT_EQ(u("2"), page->text(u("#memberCount")));
    // The escapes of page text too, as typed (at the field's 40 characters).
    const QString name = u("<b>群</b> '名' \\") + escapes();
    ASSERT_TRUE(page->type(u("#groupName"), name));
    QSignalSpy actions(manager, &Obj_Base::socialAction);
    // The other members are told before the success box waits for its answer.
    int toldAtTheBox = -1;
    MsgBox::queueAction([&](MsgBox* box) {
        toldAtTheBox = actions.size();
        QTest::mouseClick(box->buttons().first(), Qt::LeftButton);
    });
    ASSERT_TRUE(page->clickAndWait(u("#btnSave")));
    EXPECT_EQ(2, toldAtTheBox);

    EXPECT_EQ(QStringList{u("保存成功!")}, QuietDialogs::shownTexts());
    EXPECT_EQ(name, group("name").toString());
    // The service keeps the path on the file server, without its prefix.
    EXPECT_EQ(uploaded.mid(fileServerPath.size()), group("logo").toString());
    EXPECT_FALSE(members().contains(u(kZhou)));
    EXPECT_EQ(2, members().size());
    // The chat window hears that the group changed (its room tells the
    // other members), and reads its group list again.
    ASSERT_EQ(2, actions.size());
    EXPECT_EQ(20u, actions.at(0).at(0).value<quint32>());
    EXPECT_EQ(QStringList{u("171006120000821")}, actions.at(0).at(1).toStringList());
    EXPECT_EQ(1u, actions.at(1).at(0).value<quint32>());
    EXPECT_TRUE(actions.at(1).at(1).toStringList().isEmpty());
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(GroupManage, ARefusedSaveKeepsTheDialogAndTheGroup)
{
    ASSERT_TRUE(page->type(u("#groupName"), u("   ")));
    QSignalSpy actions(manager, &Obj_Base::socialAction);
    ASSERT_TRUE(page->clickAndWait(u("#btnSave")));
    EXPECT_EQ(QStringList{u("保存失败!")}, QuietDialogs::shownTexts());
    EXPECT_EQ(u("招聘交流群"), group("name").toString());
    EXPECT_EQ(0, actions.size());
    EXPECT_TRUE(dialog.isVisible());

    // The service is gone: the page says it could not read the group, not
    // that the group has no members.
    client.stopServer();
    manager->loadData(0);
    ASSERT_TRUE(page->waitIdle());
    EXPECT_EQ(QString(), page->js(u("qk.$('groupName').value")).toString());
    const QString note = page->text(u("#members .empty"));
    EXPECT_TRUE(note.startsWith(u("未能从平台读取群资料(")) || note.startsWith(u("平台没有应答，未能读取群资料(")))
        << note.toStdString();
    EXPECT_EQ(0, page->count(u("#members .member")));
}

// A save whose answer is lost after the platform made it is told unknown,
// never failed: the group is read again (the other members too) and the
// dialog stays; saved again, the platform answers the first save's answer.
TEST_F(GroupManage, ASaveWhoseAnswerIsLostIsToldUnknownAndTheGroupReadAgain)
{
    DelayingProxy relay{client.server().port(), 0};
    ASSERT_TRUE(relay.ok());
    routeThrough(client.center()->config(), u("ChatService"), relay);
    relay.dropAnswers(1, {"urn:updateGroupDetail\""});
    ASSERT_TRUE(page->type(u("#groupName"), u("断线群名")));
    QSignalSpy actions(manager, &Obj_Base::socialAction);
    ASSERT_TRUE(page->clickAndWait(u("#btnSave")));
    ASSERT_TRUE(page->waitIdle());
    EXPECT_EQ(1, relay.dropped());
    EXPECT_EQ(QStringList{u("平台没有应答，不知道是否已保存群资料；请稍后在群管理中查看，再保存一次不会重复。")},
              QuietDialogs::shownTexts());
    EXPECT_EQ(u("断线群名"), group("name").toString()) << "the platform made it";
    ASSERT_EQ(2, actions.size());
    EXPECT_EQ(20u, actions.at(0).at(0).value<quint32>());
    EXPECT_EQ(1u, actions.at(1).at(0).value<quint32>());
    EXPECT_TRUE(dialog.isVisible());

    MsgBox::clearShownBoxes();
    ASSERT_TRUE(page->clickAndWait(u("#btnSave")));
    ASSERT_TRUE(page->waitIdle());
    EXPECT_EQ(QStringList{u("保存成功!")}, QuietDialogs::shownTexts());
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(GroupManage, PicturesShowFromLocalCopiesOrTheDefaults)
{
    // Two job seekers join: the one's photo is on the file server (a
    // seeded resume photo), the other's is missing there.
    const QString withPhoto = u("a0000000-0000-4000-8000-000000000961");
    const QString withoutPhoto = u("a0000000-0000-4000-8000-000000000962");
    ASSERT_TRUE(addJobSeeker(client, withPhoto, u("赵敏"), u("rsm/photo/zhaomin.png")));
    ASSERT_TRUE(addJobSeeker(client, withoutPhoto, u("钱多"), u("rsm/photo/missing.png")));
    for (const QString& id : {withPhoto, withoutPhoto})
        ASSERT_TRUE(client.serverExec(u("INSERT INTO chat_group_member (group_id, account_id) VALUES (?, ?)"),
                                      {u(kGroup), id}));
    manager->loadData(0);
    ASSERT_TRUE(page->waitIdle());
    const auto photoOf = [&](const QString& id) {
        return page->js(u("qk.$('members').querySelector(\"[data-id='%1'] img\").getAttribute('src')").arg(id))
            .toString();
    };
    EXPECT_EQ(u("../downloads/temp/rsm/photo/zhaomin.png"), photoOf(withPhoto));
    EXPECT_TRUE(QFile::exists(client.appDir().filePath(u("downloads/temp/rsm/photo/zhaomin.png"))));
    EXPECT_EQ(u("../downloads/default/hr_head.png"), photoOf(withoutPhoto));
    EXPECT_EQ(u("../downloads/temp/upload/group/cg821.png"), logoShown());
    // Every picture is a local file the page can draw; none is a server address.
    ASSERT_TRUE(page->waitFor(u("Array.prototype.every.call(document.images, function (i) { return i.complete; })")));
    EXPECT_EQ(0, broken());
    expectNoServerAddress();

    // The logo gone from the file server: the default shows, and saving
    // keeps the group's logo as the service has it.
    ASSERT_TRUE(
        client.serverExec(u("UPDATE chat_group SET logo = '/upload/group/gone.png' WHERE id = ?"), {u(kGroup)}));
    manager->loadData(0);
    ASSERT_TRUE(page->waitIdle());
    EXPECT_EQ(u("images/group_default.png"), logoShown());
    ASSERT_TRUE(page->clickAndWait(u("#btnSave")));
    EXPECT_EQ(QStringList{u("保存成功!")}, QuietDialogs::shownTexts());
    EXPECT_EQ(u("/upload/group/gone.png"), group("logo").toString());
}

TEST_F(GroupManage, AGroupWithoutLogoKeepsNoneWhenSaved)
{
    ASSERT_TRUE(client.serverExec(u("UPDATE chat_group SET logo = NULL WHERE id = ?"), {u(kGroup)}));
    manager->loadData(0);
    ASSERT_TRUE(page->waitIdle());
    EXPECT_EQ(u("images/group_default.png"), logoShown());
    ASSERT_TRUE(page->clickAndWait(u("#btnSave")));
    EXPECT_EQ(QStringList{u("保存成功!")}, QuietDialogs::shownTexts());
    // The default picture is the page's, not a file of the group.
    EXPECT_EQ(QString(), group("logo").toString());
}

// A group the platform refuses or does not answer is said so, not shown as
// a group without name or members, and 保存 does not empty the group.
TEST_F(GroupManage, AGroupThePlatformDoesNotGiveIsSaidSoAndNotSaved)
{
    const QString name = group("name").toString();
    const QStringList before = members();
    SoapTestPeer peer;
    peer.setReply(SoapTestPeer::refusal("数据库维护中，暂时无法读取", 2), 500);
    client.center()->config().setValue(u("ChatService"), QString::fromStdString(peer.url("/services/Any")));
    const struct
    {
        SoapTestPeer::Mode mode;
        const char* lead;
    } answers[] = {{SoapTestPeer::Mode::Answer, "平台拒绝了读取群资料：数据库维护中，暂时无法读取"},
                   {SoapTestPeer::Mode::Close, "平台没有应答，未能读取群资料("}};
    for (const auto& a : answers) {
        SCOPED_TRACE(a.lead);
        peer.setMode(a.mode);
        manager->loadData(0);
        ASSERT_TRUE(page->waitIdle());
        EXPECT_TRUE(page->text(u("#members")).startsWith(u(a.lead))) << page->text(u("#members")).toStdString();
        EXPECT_EQ(0, page->count(u("#members .member")));
        const int shown = QuietDialogs::shownTexts().size();
        ASSERT_TRUE(page->clickAndWait(u("#btnSave")));
        EXPECT_EQ(QStringList{u("未能读取群资料，无法保存，请关闭后重新打开群管理。")},
                  QuietDialogs::shownTexts().mid(shown));
    }
    EXPECT_EQ(name, group("name").toString());
    EXPECT_EQ(before, members());
}
