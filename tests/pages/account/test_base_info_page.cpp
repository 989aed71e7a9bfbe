// The base information page ("baseInfo"), logged in as hr_demo against the
// stand-in server: what it shows, its checks, the save, the district picker
// and the head picture kept on this machine.
#include "tests/pages/PageHarness.h"

#include "app/widgets/FileChooser.h"
#include "app/widgets/MsgBox.h"
#include "app/widgets/NormalButton.h"
#include "app/widgets/SelBox.h"
#include "convert/LoginUserRecord.h"
#include "data/center/DataCenterOpt.h"
#include "pages/account/Obj_BaseInfo.h"
#include "tests/support/TestText.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace qk::test;

namespace {

const char* const kAccount = "a0000000-0000-4000-8000-000000000001";
const char* const kHrId = "h0000000-0000-4000-8000-000000000001";

// A PNG picture padded to exactly `bytes` bytes.
QString pictureOfSize(const QTemporaryDir& dir, const QString& name, qint64 bytes, Qt::GlobalColor colour)
{
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = dir.filePath(name);
    image.save(path, "PNG");
    QFile file(path);
    file.open(QIODevice::Append);
    file.write(QByteArray(int(bytes - file.size()), '\0'));
    return path;
}

class BaseInfo : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(client.ok()) << client.error().toStdString();
        page.reset(new PageView(u("baseInfo")));
        ASSERT_TRUE(page->waitLoaded());
        obj = page->object<Obj_BaseInfo>();
        ASSERT_NE(nullptr, obj);
    }
    QString value(const char* id) const
    {
        return page->js(u("document.getElementById('%1').value").arg(QLatin1String(id))).toString();
    }
    QString account(const char* column) const
    {
        return client.serverValue(u("SELECT %1 FROM account WHERE id = ?").arg(QLatin1String(column)), {u(kAccount)})
            .toString();
    }
    void fill(const QStringList& eight)
    {
        const char* ids[] = {"nickname", "birthday", "idCard", "mobile", "email", "address", "postCode"};
        ASSERT_TRUE(page->choose(u("#gender"), eight.at(1)));
        for (int i = 0, field = 0; i < 8; ++i) {
            if (i == 1)
                continue;
            ASSERT_TRUE(page->type(u("#%1").arg(QLatin1String(ids[field++])), eight.at(i)));
        }
    }
    QString headSrc() const
    {
        return page->js(u("document.getElementById('headImage').getAttribute('src')")).toString();
    }
    QuietDialogs quiet;
    OnlineClient client;
    std::unique_ptr<PageView> page;
    Obj_BaseInfo* obj = nullptr;
};

} // namespace

TEST_F(BaseInfo, ShowsTheAccountAndSavesWhatPassesTheChecks)
{
    EXPECT_EQ(u("hr_demo"), page->text(u("#accountName")));
    // 姓名 is the real name the header shows, not the nickname.
    EXPECT_EQ(u("王敏"), value("nickname"));
    EXPECT_EQ(u("2"), value("gender")); // stored as 女
    EXPECT_EQ(u("1988-06-01"), value("birthday"));
    EXPECT_EQ(u("13800000001"), value("mobile"));
    EXPECT_EQ(u("hr_demo@company.example.com"), value("email"));
    EXPECT_EQ(u("100080"), value("postCode"));
    EXPECT_EQ(u("海淀区"), value("district"));
    // The head picture the platform keeps for the account, named after its user id.
    EXPECT_TRUE(headSrc().startsWith(u("../downloads/head/%1").arg(QLatin1String(kHrId)))) << headSrc().toStdString();

    struct Case
    {
        QStringList form;
        const char* message;
    };
    const QStringList good{u("王敏 <HR> \"甲\" \\"),      u("2"),           u("1988-06-02"),
                           u("110108198806010022"),       u("13900000002"), u("wm@company.example.com"),
                           u("北京市海淀区 & 示例路2号"), QString()};
    auto with = [&](int field, const QString& text) {
        QStringList f = good;
        f[field] = text;
        return f;
    };
    const Case refused[] = {
        {with(0, QString()), "请输入用户姓名!"},
        {with(4, QString()), "请输入正确的手机号码!"},
        {with(4, u("1390000000")), "请输入正确的手机号码!"},
        {with(5, QString()), "请输入正确的电子邮箱!"},
        {with(7, u("10008")), "请输入正确的邮政编码!"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.message);
        MsgBox::clearShownBoxes();
        fill(c.form);
        ASSERT_TRUE(page->clickAndWait(u("#btnSave")));
        EXPECT_EQ(QStringList{u(c.message)}, QuietDialogs::shownTexts());
        EXPECT_EQ(u("王敏"), account("real_name"));
    }

    // The district picker: cancelled changes nothing, a pick is kept.
    ASSERT_TRUE(page->clickAndWait(u("#district")));
    EXPECT_EQ(u("海淀区"), value("district"));
    SelBox::Seam::queueAction([](SelBox* box) {
        box->preselect(u("440000"));
        QTest::mouseClick(box->okButton(), Qt::LeftButton);
    });
    ASSERT_TRUE(page->clickAndWait(u("#district")));
    EXPECT_TRUE(value("district").startsWith(u("广东"))) << value("district").toStdString();

    MsgBox::clearShownBoxes();
    fill(good); // an empty post code passes
    ASSERT_TRUE(page->clickAndWait(u("#btnSave")));
    EXPECT_EQ(QStringList{u("修改成功!")}, QuietDialogs::shownTexts());
    EXPECT_EQ(good.at(0), account("real_name"));
    EXPECT_EQ(u("Wang Min"), account("nick_name"));
    EXPECT_EQ(u("13900000002"), account("mobile_phone"));
    EXPECT_EQ(u("wm@company.example.com"), account("email"));
    EXPECT_EQ(good.at(6), account("address"));
    EXPECT_EQ(u("1988-06-02"), account("birthday"));
    EXPECT_EQ(u("440000"), account("now_address"));
    EXPECT_EQ(QString(), account("post_code"));

    // Shown again from the logged-in user's record, texts as typed.
    page->js(u("document.getElementById('nickname').value = 'x';"));
    ASSERT_TRUE(page->clickAndWait(u("#btnReset")));
    EXPECT_EQ(good.at(0), value("nickname"));
    EXPECT_TRUE(value("district").startsWith(u("广东"))) << value("district").toStdString();
    // The session's password survives the save.
    EXPECT_EQ("demo1234", client.center()->loginUserRecord()->user.password);

    // Not online: the data center's message, nothing kept.
    client.stopServer();
    client.center()->setLoginMode(LoginModeOffline);
    MsgBox::clearShownBoxes();
    ASSERT_TRUE(page->clickAndWait(u("#btnSave")));
    EXPECT_EQ(QStringList{u("离线模式下无法修改基本信息!")}, QuietDialogs::shownTexts());
}

TEST_F(BaseInfo, AHeadPictureUpTo65KWaitsForTheSave)
{
    QTemporaryDir dir;
    const QString big = pictureOfSize(dir, u("big.png"), Obj_BaseInfo::kMaxHeadPictureBytes + 1, Qt::red);
    const QString fits = pictureOfSize(dir, u("fits.png"), Obj_BaseInfo::kMaxHeadPictureBytes, Qt::blue);
    const QString target = client.appDir().filePath(u("downloads/head/%1").arg(QLatin1String(kHrId)));
    // The user id of hr_demo names the file.
    ASSERT_EQ(u(kHrId), QString::fromStdString(client.center()->loginUserRecord()->user.userId));

    // The picture the platform keeps, as the login stored it.
    const QString kept = u("../downloads/head/%1").arg(QLatin1String(kHrId));
    ASSERT_TRUE(headSrc().startsWith(kept)) << headSrc().toStdString();
    FileChooser::queueAnswer({big});
    ASSERT_TRUE(page->clickAndWait(u("#btnHead")));
    EXPECT_EQ(QStringList{u("选择的图片不能超过65K,请重新选择")}, QuietDialogs::shownTexts());
    EXPECT_TRUE(headSrc().startsWith(kept));
    EXPECT_EQ(u("选择文件"), FileChooser::shownCaptions().value(0));
    EXPECT_EQ(u("图片 (*.png *.bmp *.jpg)"), FileChooser::shownFilters().value(0));

    FileChooser::queueAnswer({}); // cancelled
    ASSERT_TRUE(page->clickAndWait(u("#btnHead")));
    EXPECT_TRUE(headSrc().startsWith(kept));

    FileChooser::queueAnswer({fits});
    ASSERT_TRUE(page->clickAndWait(u("#btnHead")));
    EXPECT_TRUE(headSrc().startsWith(u("../downloads/head/%1bak").arg(QLatin1String(kHrId))))
        << headSrc().toStdString();
    EXPECT_EQ(QFileInfo(fits).size(), QFileInfo(target + u("bak")).size());
    ASSERT_TRUE(page->waitFor(u("document.getElementById('headImage').naturalWidth == 40")));

    // Dropped by a reload before the save: the old picture again, the
    // pending copy stays.
    ASSERT_TRUE(page->clickAndWait(u("#btnReset")));
    EXPECT_FALSE(headSrc().startsWith(kept + u("bak"))) << headSrc().toStdString();
    EXPECT_TRUE(headSrc().startsWith(kept));
    EXPECT_TRUE(QFileInfo::exists(target + u("bak")));

    FileChooser::queueAnswer({fits});
    ASSERT_TRUE(page->clickAndWait(u("#btnHead")));
    MsgBox::clearShownBoxes();
    ASSERT_TRUE(page->clickAndWait(u("#btnSave")));
    EXPECT_EQ(QStringList{u("修改成功!")}, QuietDialogs::shownTexts());
    EXPECT_EQ(QFileInfo(fits).size(), QFileInfo(target).size());

    // The platform keeps it: the next login brings it back in place of the
    // one before, whatever this machine holds meanwhile.
    QFile::remove(target);
    QString message;
    ASSERT_EQ(0, client.center()->login(u("hr_demo"), u("demo1234"), message)) << message.toStdString();
    const QString stored = QString::fromStdString(client.center()->loginUserRecord()->user.userInfoVo.photo);
    ASSERT_FALSE(stored.isEmpty());
    QFile fitsFile(fits), storedFile(stored);
    ASSERT_TRUE(fitsFile.open(QIODevice::ReadOnly) && storedFile.open(QIODevice::ReadOnly)) << stored.toStdString();
    EXPECT_EQ(fitsFile.readAll(), storedFile.readAll());
}

TEST_F(BaseInfo, AHeadPictureThePlatformRefusesSavesNothing)
{
    // A picture too large for the platform (a peer's, or a file changed
    // after it was chosen): the save is refused whole, not half done.
    QTemporaryDir dir(client.appDir().filePath(u("downloads/XXXXXX")));
    const QString big = pictureOfSize(dir, u("big.png"), Obj_BaseInfo::kMaxHeadPictureBytes + 1, Qt::red);
    UserRecord user = client.center()->loginUserRecord()->user;
    user.userInfoVo.name = "改了名字";
    user.userInfoVo.photo = big.toStdString();
    EXPECT_EQ(-1, client.center()->saveUser(user));
    EXPECT_EQ(u("头像图片过大!"), client.center()->getLastError());
    EXPECT_EQ(u("王敏"), account("real_name"));
    EXPECT_EQ("王敏", client.center()->loginUserRecord()->user.userInfoVo.name);
}

TEST_F(BaseInfo, ASaveThePlatformFindsNoAccountForIsToldInWords)
{
    // The platform matches no account row to save into (gone meanwhile):
    // its answer's developer words never reach the recruiter.
    ASSERT_TRUE(client.serverExec(u("CREATE TRIGGER account_gone BEFORE UPDATE ON account "
                                    "BEGIN SELECT RAISE(IGNORE); END")));
    ASSERT_TRUE(page->type(u("#nickname"), u("改了名字")));
    MsgBox::clearShownBoxes();
    ASSERT_TRUE(page->clickAndWait(u("#btnSave")));
    EXPECT_EQ(QStringList{u("保存失败!平台上没有找到您的账号，请重新登录后再试。")}, QuietDialogs::shownTexts());
    EXPECT_EQ(u("王敏"), account("real_name"));
    EXPECT_EQ("王敏", client.center()->loginUserRecord()->user.userInfoVo.name);
}

TEST_F(BaseInfo, AHeadPictureThePlatformCannotStoreSavesNothing)
{
    // The platform's write of the picture fails: the rest of the save is
    // not kept either, and the recruiter is not told the account is gone.
    for (const char* when : {"INSERT", "UPDATE"})
        ASSERT_TRUE(client.serverExec(u("CREATE TRIGGER photo_write_fails_%1 BEFORE %1 ON hr_social_profile "
                                        "BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END")
                                          .arg(QLatin1String(when))));
    QTemporaryDir dir(client.appDir().filePath(u("downloads/XXXXXX")));
    UserRecord user = client.center()->loginUserRecord()->user;
    user.userInfoVo.name = "改了名字";
    user.userInfoVo.photo = pictureOfSize(dir, u("fits.png"), 2000, Qt::blue).toStdString();
    EXPECT_EQ(-1, client.center()->saveUser(user));
    EXPECT_EQ(u("信息未能保存，请稍后再试!"), client.center()->getLastError());
    EXPECT_EQ(u("王敏"), account("real_name"));
}

TEST_F(BaseInfo, OfflineShowsWhatTheLastOnlineLoginKept)
{
    // The copy kept here is the whole record the form shows.
    client.stopServer();
    client.center()->setLoginMode(LoginModeOffline);
    QString message;
    ASSERT_EQ(0, client.center()->login(u("hr_demo"), u("demo1234"), message)) << message.toStdString();
    page.reset(new PageView(u("baseInfo")));
    ASSERT_TRUE(page->waitLoaded());
    ASSERT_TRUE(page->waitIdle());
    EXPECT_EQ(u("王敏"), value("nickname"));
    EXPECT_EQ(u("2"), value("gender"));
    EXPECT_EQ(u("1988-06-01"), value("birthday"));
    EXPECT_EQ(u("13800000001"), value("mobile"));
    EXPECT_EQ(u("hr_demo@company.example.com"), value("email"));
    EXPECT_EQ(u("100080"), value("postCode"));
    EXPECT_EQ(u("海淀区"), value("district"));
}
