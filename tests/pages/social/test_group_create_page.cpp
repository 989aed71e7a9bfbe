// Group creation and member adding against the stand-in: the friends the
// dialogs offer, the group and members that reach the chat service, the
// answers the service refuses, and the chat window's group list after a
// group is created from it.
#include "tests/pages/PageHarness.h"
#include "tests/pages/social/ChatDriver.h"
#include "tests/pages/positions/RelayedPlatform.h"
#include "tests/support/ChatServer.h"

#include "SoapTestPeer.h"

#include "app/framework/HtmlWidgetModel.h"
#include "app/widgets/MsgBox.h"
#include "data/center/ConfigOpt.h"
#include "data/center/DataCenterOpt.h"
#include "pages/social/ChatMain.h"
#include "pages/social/Obj_AddGroupMem.h"
#include "pages/social/Obj_CreateGroup.h"
#include "tests/support/TestText.h"
#include "tests/support/WaitUntil.h"

#include <QSignalSpy>
#include <QDateTime>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace qk::test;

namespace {

// The ids differ in their last digits and are numbered upward, so the order demo, Chen, Zhou, Sub
// is also the order in which members() returns them. This one is the account the fixture logs in
// as hr_demo, and therefore the owner of every group made here.
const char* const kDemo = "a0000000-0000-4000-8000-000000000001";
const char* const kChen = "a0000000-0000-4000-8000-000000000002";
const char* const kZhou = "a0000000-0000-4000-8000-000000000003";
const char* const kSub = "a0000000-0000-4000-8000-000000000004";
// A group that exists before the tests run, with demo, Chen and Zhou as its members. The tests
// that add to it rely on Sub being outside it.
const char* const kGroup = "171006120000821";
const char* const kThirdFriend = "a0000000-0000-4000-8000-000000000601"; // hr_demo's, not in kGroup

// Builds a contact as the chat window would hand it to a dialog. Type "3" is a job seeker, whom
// the dialogs leave out. Both head paths default to empty, the case in which the default picture
// is expected.
FriendRecord person(const char* id, const char* name, const char* type, const char* hrHead = "",
                    const char* jsHead = "")
{
    FriendRecord f;
    f.accountId = id;
    f.nickName = name;
    f.accountType = type;
    f.hrHead = hrHead;
    f.jsHead = jsHead;
    return f;
}

// Compared with the src attribute as written in the page, so it has to match character for
// character, the leading "../" included.
const QString kDefaultHead = QStringLiteral("../downloads/default/hr_head.png");

// Shared ground for the dialog tests. A test makes its own HtmlWidgetModel and passes it to
// open(), which fills `page`; rowIds(), photoOf() and pick() all read `page` and so need open() to
// have run. members() asks the platform's database instead, which lets a test compare what the
// page says with what was stored.
class GroupDialogs : public ::testing::Test
{
protected:
    // A fatal failure in SetUp() keeps googletest from running the test body, so no test goes on
    // with a client that did not come up.
    void SetUp() override { ASSERT_TRUE(client.ok()) << client.error().toStdString(); }
    // Opens the dialog of the key with the object's inputs set first.
    template <typename T>
    T* open(HtmlWidgetModel& dialog, const typename T::Inputs& inputs)
    {
        // Null comes back both when the dialog has no object of type T and when its page does not
        // load, so one ASSERT_NE in the caller covers both.
        T* object = dialog.pageObject<T>();
        if (!object)
            return nullptr;
        object->setInputs(inputs);
        // Replaces the view of an earlier dialog, so in tests that open several the helpers read
        // the one opened last.
        page = std::make_unique<PageView>(dialog.widget());
        dialog.show();
        return page->waitLoaded() ? object : nullptr;
    }
    QStringList members(const QString& group) const
    {
        // The explicit order makes the rows comparable with a fixed list. A member stored twice
        // would appear twice here and fail the comparison.
        return client.serverColumn(u("SELECT account_id FROM chat_group_member WHERE group_id = ? ORDER BY account_id"),
                                   {group});
    }
    QStringList rowIds() const
    {
        // The ids cross from the script as one comma-joined string. With no rows that string is
        // empty, and SkipEmptyParts turns it into an empty list rather than a list holding one
        // empty id.
        return page
            ->js(u("Array.prototype.map.call(document.querySelectorAll('#friends .friend'),"
                   "function (e) { return e.getAttribute('data-id'); }).join(',')"))
            .toString()
            .split(QLatin1Char(','), Qt::SkipEmptyParts);
    }
    QString photoOf(const char* id) const
    {
        // getAttribute gives the path as the page wrote it, while the src property would give it
        // resolved to a full address. The id goes between single quotes inside a double-quoted
        // script string, so it may contain neither.
        return page
            ->js(u("document.querySelector(\"#friends .friend[data-id='%1'] img\").getAttribute('src')")
                     .arg(QLatin1String(id)))
            .toString();
    }
    bool pick(const char* id) const
    {
        return page->click(u("#friends .friend[data-id='%1'] .pick").arg(QLatin1String(id)));
    }

    // Members are destroyed in reverse order of declaration: the page view goes first, while the
    // client is still there, and the dialog guard goes last.
    QuietDialogs quiet;
    OnlineClient client{OnlineClient::LoggedIn, u("hr_demo"), u("demo1234")};
    std::unique_ptr<PageView> page;
};

} // namespace

// Follows a creation from the offered rows through the stored group to the two signals that the
// chat window acts on.
TEST_F(GroupDialogs, CreatesTheGroupWithTheOwnerAndTheChosenFriends)
{
    HtmlWidgetModel dialog(u("creatGroup"), nullptr);
    auto* create = open<Obj_CreateGroup>(
        dialog, {{person(kChen, "Chen", "2"), person("js-1", "Seeker", "3"), person(kZhou, "Zhou", "2"),
                  person("x-1", "Other", "1", "/tmp/head.png", "")},
                 u("token-1")});
    ASSERT_NE(nullptr, create);
    // Job seekers are not offered; a picture-less friend shows the default
    // head, and a friend of another type never its local picture.
    EXPECT_EQ((QStringList{u(kChen), u(kZhou), u("x-1")}), rowIds());
    EXPECT_EQ(kDefaultHead, photoOf(kChen));
    EXPECT_EQ(kDefaultHead, photoOf("x-1"));
    EXPECT_EQ(u("token-1"), page->js(u("qk.$('dlg').getAttribute('data-token')")).toString());
    // The owner is not among the inputs given to open(); it comes from the logged-in account.
    EXPECT_EQ(u(kDemo), page->js(u("qk.$('dlg').getAttribute('data-owner')")).toString());

    // The escapes of page text too, as typed (at the field's 40 characters).
    const QString name = u("<b>群</b> '名' \\") + escapes();
    ASSERT_TRUE(page->type(u("#groupName"), name));
    ASSERT_TRUE(pick(kChen));
    ASSERT_TRUE(pick(kZhou));
    EXPECT_EQ(u("2"), page->text(u("#chosenCount")));
    // The spy records from here on, so it has to exist before the click that makes the dialog
    // emit.
    QSignalSpy actions(create, &Obj_Base::socialAction);
    ASSERT_TRUE(page->clickAndWait(u("#btnCreate")));

    EXPECT_EQ(QStringList{u("创建成功!")}, QuietDialogs::shownTexts());
    // Looked up by the exact name typed. Had any character been altered on the way, no row would
    // match and the id would be empty, which ends the test below.
    const QString id = client
                           .serverValue(u("SELECT id FROM chat_group WHERE name = ? AND owner_account_id = ?"),
                                        {name, u(kDemo)})
                           .toString();
    ASSERT_FALSE(id.isEmpty());
    EXPECT_LE(id.size(), 19);
    EXPECT_EQ((QStringList{u(kDemo), u(kChen), u(kZhou)}), members(id));
    // Each admission kept to the millisecond, the moment the chat server
    // bounds what a member reads by.
    const qint64 joined =
        client.serverValue(u("SELECT min(joined_ms) FROM chat_group_member WHERE group_id = ?"), {id}).toLongLong();
    // min() takes the oldest admission, so one check covers all the members: it may lie at most
    // 120000 ms, two minutes, back. If no time were stored, the value would read as 0 and the
    // difference would be far too large. min() skips NULL rows, hence the separate count of them
    // below.
    EXPECT_LE(QDateTime::currentMSecsSinceEpoch() - joined, 120000);
    EXPECT_EQ(0, client
                     .serverValue(u("SELECT count(*) FROM chat_group_member WHERE group_id = ? AND joined_ms IS "
                                    "NULL"),
                                  {id})
                     .toInt());
    // The group list is read again, and the group's room tells the members.
    ASSERT_EQ(2, actions.size());
    // Each recorded signal is a list of its arguments: at(0) is the action code, at(1) its
    // strings. Code 1 carries none; code 19 carries the group's id, its name and the ids of the
    // added friends joined by semicolons.
    EXPECT_EQ(1u, actions.at(0).at(0).value<quint32>());
    EXPECT_TRUE(actions.at(0).at(1).toStringList().isEmpty());
    EXPECT_EQ(19u, actions.at(1).at(0).value<quint32>());
    const QStringList told = actions.at(1).at(1).toStringList();
    // Fatal, because at(2) below must not be reached on a shorter list.
    ASSERT_EQ(3, told.size());
    EXPECT_EQ(id, told.at(0));
    EXPECT_EQ(name, told.at(1));
    // The owner is a member but is not listed here: three members are stored, two are told.
    EXPECT_EQ((QStringList{u(kChen), u(kZhou)}), told.at(2).split(u(";"), Qt::SkipEmptyParts));
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(GroupDialogs, ARefusedCreationKeepsTheDialogOpen)
{
    HtmlWidgetModel dialog(u("creatGroup"), nullptr);
    auto* create = open<Obj_CreateGroup>(dialog, {{person(kChen, "Chen", "2")}, QString()});
    ASSERT_NE(nullptr, create);
    // Counts all groups, whatever their name, so a group stored with an empty name would be
    // noticed too.
    const QString before = client.serverValue(u("SELECT count(*) FROM chat_group")).toString();
    QSignalSpy actions(create, &Obj_Base::socialAction);
    // No name: the service refuses.
    ASSERT_TRUE(pick(kChen));
    ASSERT_TRUE(page->clickAndWait(u("#btnCreate")));
    EXPECT_EQ(QStringList{u("创建失败!")}, QuietDialogs::shownTexts());
    EXPECT_EQ(before, client.serverValue(u("SELECT count(*) FROM chat_group")).toString());
    // Nothing was made, so neither the group list nor a room may be told.
    EXPECT_EQ(0, actions.size());
    EXPECT_TRUE(dialog.isVisible());

    // Empty items of the page's list are skipped; the owner comes first.
    create->creat(u("190101000000123"), u("g"), u(";%1;;%2;").arg(QLatin1String(kChen), QLatin1String(kSub)));
    // The call above goes straight to the object, with an id chosen by the test, so the page's
    // click does not do the waiting. The database is read once the page is idle.
    ASSERT_TRUE(page->waitIdle());
    // Ownership is read from its own column, since members() sorts by id and cannot show who owns
    // the group.
    EXPECT_EQ(u(kDemo),
              client.serverValue(u("SELECT owner_account_id FROM chat_group WHERE id = '190101000000123'")).toString());
    // The list ";Chen;;Sub;" splits into five items, three of them empty. The two that remain and
    // the owner make three members.
    EXPECT_EQ((QStringList{u(kDemo), u(kChen), u(kSub)}), members(u("190101000000123")));
}

// A creation whose answer is lost after the platform made the group is
// told unknown and the group list is read again; created again as it was,
// the platform answers the first try's outcome: one group, not two.
TEST_F(GroupDialogs, ACreationWhoseAnswerIsLostMakesOneGroupWhenTriedAgain)
{
    DelayingProxy relay{client.server().port(), 0};
    ASSERT_TRUE(relay.ok());
    // Sends the ChatService calls through the relay. Declared after the relay, it is destroyed
    // before it.
    RoutedThrough routed(client.center()->config(), u("ChatService"), relay);
    // One answer is dropped, so the second try gets through. The escaped quote closes the
    // operation's name, which keeps a longer name with the same beginning from matching.
    relay.dropAnswers(1, {"urn:createChatGroup\""});
    HtmlWidgetModel dialog(u("creatGroup"), nullptr);
    auto* create = open<Obj_CreateGroup>(dialog, {{person(kChen, "Chen", "2")}, QString()});
    ASSERT_NE(nullptr, create);
    const QString name = u("断线时建的群");
    // Runs the query anew at each call, so it can be compared before and after the second try; a
    // duplicate group would make it 2.
    const auto made = [&] {
        return client.serverValue(u("SELECT count(*) FROM chat_group WHERE name = ?"), {name}).toInt();
    };
    ASSERT_TRUE(page->type(u("#groupName"), name));
    ASSERT_TRUE(pick(kChen));
    QSignalSpy actions(create, &Obj_Base::socialAction);
    ASSERT_TRUE(page->clickAndWait(u("#btnCreate")));
    ASSERT_TRUE(page->waitIdle());
    // Shows that the answer really was lost, without which the checks below would prove nothing
    // about that case.
    EXPECT_EQ(1, relay.dropped());
    EXPECT_EQ(QStringList{u("平台没有应答，不知道是否已创建；请稍后在群列表中查看，再创建一次不会重复。")},
              QuietDialogs::shownTexts());
    EXPECT_EQ(1, made()) << "the platform made it";
    // One signal, not the two of a confirmed creation: code 19, which announces members, is not
    // sent while the outcome is unknown.
    EXPECT_EQ(1, actions.size());
    // The size check above does not stop the test when it fails, so at(0) is guarded here.
    EXPECT_TRUE(!actions.isEmpty() && actions.at(0).at(0).value<quint32>() == 1u) << "the group list read again";
    EXPECT_TRUE(dialog.isVisible());

    // Empties the record of boxes, so that the next comparison sees the second try's box alone.
    // Name and choice stay as they were in the dialog, and the click repeats the same creation.
    MsgBox::clearShownBoxes();
    ASSERT_TRUE(page->clickAndWait(u("#btnCreate")));
    ASSERT_TRUE(page->waitIdle());
    EXPECT_EQ(QStringList{u("创建成功!")}, QuietDialogs::shownTexts());
    EXPECT_EQ(1, made());
    EXPECT_EQ((QStringList{u(kDemo), u(kChen)}),
              members(client.serverValue(u("SELECT id FROM chat_group WHERE name = ?"), {name}).toString()));
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(GroupDialogs, AddsOnlyFriendsWhoAreNotMembersYet)
{
    HtmlWidgetModel dialog(u("addGroupMember"), nullptr);
    // Of these four, Chen and Zhou are in the group already and js-1 is a job seeker, which leaves
    // Sub as the one row.
    auto* add = open<Obj_AddGroupMem>(dialog, {{person(kChen, "Chen", "2"), person(kSub, "Sub", "2"),
                                                person("js-1", "Seeker", "3"), person(kZhou, "Zhou", "2")},
                                               u("token-2"),
                                               u(kGroup)});
    ASSERT_NE(nullptr, add);
    EXPECT_EQ(QStringList{u(kSub)}, rowIds());
    EXPECT_EQ(u(kGroup), page->js(u("qk.$('dlg').getAttribute('data-group')")).toString());
    EXPECT_EQ(u("token-2"), page->js(u("qk.$('dlg').getAttribute('data-token')")).toString());

    ASSERT_TRUE(pick(kSub));
    QSignalSpy actions(add, &Obj_Base::socialAction);
    ASSERT_TRUE(page->clickAndWait(u("#btnAdd")));
    EXPECT_EQ(QStringList{u("添加成功!")}, QuietDialogs::shownTexts());
    EXPECT_EQ((QStringList{u(kDemo), u(kChen), u(kZhou), u(kSub)}), members(u(kGroup)));
    ASSERT_EQ(2, actions.size());
    EXPECT_EQ(1u, actions.at(0).at(0).value<quint32>());
    EXPECT_EQ(19u, actions.at(1).at(0).value<quint32>());
    // Unlike a creation, an addition leaves the name empty, and the last string must be exactly
    // the one new id, with no separator around it.
    EXPECT_EQ((QStringList{u(kGroup), QString(), u(kSub)}), actions.at(1).at(1).toStringList());
    EXPECT_FALSE(dialog.isVisible());
}

// Members the platform refused, whose answer was lost, or with the service
// gone: the dialog says the members were not read and offers nobody (any
// friend may be a member already), and 添加 adds nobody.
TEST_F(GroupDialogs, WithTheMembersNotReadNobodyIsOfferedAndNothingIsAdded)
{
    ConfigOpt& config = client.center()->config();
    // Kept so that each round can start again from the real address after an earlier one has
    // pointed the service elsewhere.
    const QString endpoint = config.getValue(u("ChatService"));
    SoapTestPeer peer;
    peer.setReply(SoapTestPeer::refusal("数据库维护中，暂时无法读取", 2), 500);
    DelayingProxy relay{client.server().port(), 0};
    ASSERT_TRUE(relay.ok());
    // Taken before the first round and compared after the last. The query does not go through the
    // chat service, so it still works once the server has been stopped.
    const QStringList before = members(u(kGroup));
    // The order matters: the last case stops the server for good, so a case placed after it could
    // not reach the platform. Two of the leads end at an opening bracket, because only the
    // beginning of the note is compared.
    const struct
    {
        const char* what;
        const char* lead; // what the note begins with
    } cases[] = {{"refused", "平台拒绝了读取群成员：数据库维护中，暂时无法读取"},
                 {"answer lost", "平台没有应答，未能读取群成员("},
                 {"service gone", "未能从平台读取群成员("}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Undoes the previous round's routing. In the last round this makes the dialog meet the
        // stopped server itself and not the relay.
        config.setValue(u("ChatService"), endpoint);
        // Compared as a std::string, since == between two char pointers would compare addresses
        // and not text.
        if (c.what == std::string("refused")) {
            config.setValue(u("ChatService"), QString::fromStdString(peer.url("/services/ChatService")));
        } else if (c.what == std::string("answer lost")) {
            routeThrough(config, u("ChatService"), relay);
            relay.dropAnswers(1, {"urn:getChatGroupVoByGroId\""});
        } else {
            client.stopServer();
        }
        HtmlWidgetModel dialog(u("addGroupMember"), nullptr);
        auto* add = open<Obj_AddGroupMem>(
            dialog, {{person(kChen, "Chen", "2"), person(kSub, "Sub", "2")}, QString(), u(kGroup)});
        ASSERT_NE(nullptr, add);
        EXPECT_TRUE(rowIds().isEmpty()) << rowIds().join(u(",")).toStdString();
        // The note stands in the friends' list itself, in the place where the rows would be.
        const QString note = page->text(u("#friends"));
        EXPECT_TRUE(note.startsWith(u(c.lead))) << note.toStdString();
        // The record of boxes grows over the rounds: by the second it already holds the first
        // round's text. mid(shown) keeps what this click added.
        const int shown = QuietDialogs::shownTexts().size();
        QSignalSpy actions(add, &Obj_Base::socialAction);
        ASSERT_TRUE(page->clickAndWait(u("#btnAdd")));
        EXPECT_EQ(QStringList{u("未能读取群成员，无法添加，请关闭后重新打开添加成员。")},
                  QuietDialogs::shownTexts().mid(shown));
        EXPECT_EQ(0, actions.size());
        EXPECT_TRUE(dialog.isVisible());
    }
    // These two checks confirm that the rounds took the paths they are named for: one answer was
    // lost in the relay, and the peer was really asked.
    EXPECT_EQ(1, relay.dropped());
    EXPECT_FALSE(peer.requests().empty());
    // Nobody was added (read from the platform's database).
    EXPECT_EQ(before, members(u(kGroup)));
}

// The chat window's read of its friends failed: each dialog reads them
// itself, and when that fails too says the friends were not read, never
// that there is nobody to choose.
TEST_F(GroupDialogs, WithTheChatWindowsFriendsNotReadTheDialogsReadThemOrSaySo)
{
    {
        HtmlWidgetModel dialog(u("creatGroup"), nullptr);
        // The trailing false says that the chat window did not get its friends, which sets this
        // empty list apart from a list that was read and is empty. The three rows expected below
        // therefore come from the dialog's own read.
        ASSERT_NE(nullptr, open<Obj_CreateGroup>(dialog, {{}, QString(), false}));
        EXPECT_EQ((QStringList{u(kChen), u(kZhou), u(kThirdFriend)}.join(u(",")).toStdString()),
                  rowIds().join(u(",")).toStdString());
    }
    {
        HtmlWidgetModel dialog(u("addGroupMember"), nullptr);
        ASSERT_NE(nullptr, open<Obj_AddGroupMem>(dialog, {{}, QString(), u(kGroup), false}));
        // Chen and Zhou are members of the group, so of the three friends read one is left.
        EXPECT_EQ(std::string(kThirdFriend), rowIds().join(u(",")).toStdString());
    }
    ConfigOpt& config = client.center()->config();
    SoapTestPeer peer;
    peer.setReply(SoapTestPeer::refusal("数据库维护中，暂时无法读取", 2), 500);
    // From here the peer answers the ChatService calls with a refusal, so the dialogs' own reads
    // fail as well.
    config.setValue(u("ChatService"), QString::fromStdString(peer.url("/services/ChatService")));
    const QString lead = u("平台拒绝了读取好友：数据库维护中，暂时无法读取");
    {
        HtmlWidgetModel dialog(u("creatGroup"), nullptr);
        ASSERT_NE(nullptr, open<Obj_CreateGroup>(dialog, {{}, QString(), false}));
        EXPECT_TRUE(rowIds().isEmpty());
        EXPECT_TRUE(page->text(u("#friends")).startsWith(lead)) << page->text(u("#friends")).toStdString();
    }
    {
        HtmlWidgetModel dialog(u("addGroupMember"), nullptr);
        auto* add = open<Obj_AddGroupMem>(dialog, {{}, QString(), u(kGroup), false});
        ASSERT_NE(nullptr, add);
        EXPECT_TRUE(rowIds().isEmpty());
        // The group's members come from the same service and cannot be read either. The list
        // speaks of the friends, while the box after the click below speaks of the members.
        EXPECT_TRUE(page->text(u("#friends")).startsWith(lead)) << page->text(u("#friends")).toStdString();
        const int shown = QuietDialogs::shownTexts().size();
        ASSERT_TRUE(page->clickAndWait(u("#btnAdd")));
        EXPECT_EQ(QStringList{u("未能读取群成员，无法添加，请关闭后重新打开添加成员。")},
                  QuietDialogs::shownTexts().mid(shown));
    }
}

// Stands outside the fixture because the real chat window opens the dialog here and supplies its
// inputs, instead of open().
TEST(GroupCreateFromChatWindow, TheNewGroupShowsInTheWindowsGroupList)
{
    OnlineClient client;
    ASSERT_TRUE(client.ok()) << client.error().toStdString();
    // Works on the same database as the platform's server, so a group made through the service
    // exists for the chat server too.
    ChatServer chat(client.server().databasePath());
    ASSERT_TRUE(chat.ok()) << chat.error().toStdString();
    ConfigOpt& config = client.center()->config();
    // Both settings are in place before the window is built, so it starts with this chat server's
    // address and domain.
    config.setValue(QStringLiteral("chatServerUrl"), chat.url());
    config.setValue(QStringLiteral("chatDomain"), chat.domain());
    ChatMain::popMenus = false;
    QuietDialogs quiet;

    ChatMain window(nullptr);
    window.show();
    // Pane 2 holds the group list, with one row per group: one at the start, two at the end.
    ChatDriver groups(window.pane(2));
    ASSERT_TRUE(groups.waitFor(u("document.querySelectorAll('#list .prow').length == 1")));
    // Chen has to have arrived among the window's friends before the dialog is opened, for up to
    // 10000 ms. The list is held in a local so that begin() and end() belong to the same
    // container.
    ASSERT_TRUE(waitUntil(
        [&] {
            const QVector<FriendRecord> friends = window.chatPageObject().friendList();
            return std::any_of(friends.begin(), friends.end(),
                               [](const FriendRecord& f) { return f.accountId == kChen; });
        },
        10000));

    // The group creation dialog shows without waiting and is kept.
    ASSERT_TRUE(groups.click(u("#btnCreate")));
    HtmlWidgetModel* dialog = window.pageDialog(u("creatGroup"));
    ASSERT_NE(nullptr, dialog);
    auto offered = std::make_shared<QString>();
    {
        // This view lives for the block; the text needed afterwards is carried out in `offered`.
        PageView page(dialog->widget());
        ASSERT_TRUE(page.waitLoaded());
        ASSERT_TRUE(
            page.waitFor(u("document.querySelector(\"#friends .friend[data-id='%1']\")").arg(QLatin1String(kChen))));
        *offered = page.text(u("#friends .friend[data-id='%1']").arg(QLatin1String(kChen)));
        // The results of these three steps are not checked here. A step that failed would show
        // below, as a missing success box or a missing second row.
        page.type(u("#groupName"), u("新建的群"));
        page.click(u("#friends .friend[data-id='%1'] .pick").arg(QLatin1String(kChen)));
        page.clickAndWait(u("#btnCreate"));
    }
    EXPECT_FALSE(offered->isEmpty());
    EXPECT_EQ(QStringList{u("创建成功!")}, QuietDialogs::shownTexts());
    EXPECT_FALSE(dialog->isVisible()) << "hidden once the group is made";
    // Waited for rather than read at once, since the list is fetched again after the dialog has
    // reported the new group.
    EXPECT_TRUE(groups.waitFor(u("document.querySelectorAll('#list .prow').length == 2")));
    EXPECT_TRUE(groups.text(u("#list")).contains(u("新建的群")));
}
