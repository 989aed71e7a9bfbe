// The company information page ("companyIntro") against the stand-in server
// and the loopback file server: the seeded company with its labels and
// pictures, the checks, the industry picker, new pictures uploaded by the
// save, and the message after it.
#include "tests/pages/PageHarness.h"

#include "pages/resumes/DetailDialogs.h"
#include "app/framework/HtmlWidgetModel.h"
#include "pages/account/Obj_Preview.h"
#include "app/framework/HtmlWidget.h"
#include "app/framework/HtmlWidgetModel.h"
#include "app/widgets/FileChooser.h"
#include "app/widgets/MsgBox.h"
#include "app/widgets/NormalButton.h"
#include "app/widgets/SelBox.h"
#include "convert/LoginUserRecord.h"
#include "data/center/DataCenterOpt.h"
#include "data/center/FtpOpt.h"
#include "data/localdb/LocalDbOpt.h"
#include "pages/account/Obj_CompanyInfo.h"
#include "pages/account/Obj_SaveCompanySucc.h"
#include "tests/pages/positions/RelayedPlatform.h"
#include "tests/support/TestText.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace qk::test;

namespace {

// Three ids for three places. kAccount names the picture files on the file server and the copies a
// login downloads, kCompany keys the company and company_label rows and names the copies of
// pictures chosen on the page, and kHr keys the local HR_Company_Info row.
const char* const kAccount = "a0000000-0000-4000-8000-000000000001";
const char* const kCompany = "c0000000-0000-4000-8000-000000000001";
const char* const kHr = "h0000000-0000-4000-8000-000000000001";

// The pictures the preview dialog is opened with (closed at once).
struct PreviewFields
{
    QStringList previewed;
    // Has to be called before the click that opens the preview, and once per preview, since one
    // queued action serves one dialog. A dialog without an Obj_Preview is closed too but adds
    // nothing, so the test's comparison of the list fails instead of the run waiting on an open
    // dialog. The action keeps a pointer to this object.
    void watchNext()
    {
        HtmlWidgetModel::Seam::queueAction([this](HtmlWidgetModel* dlg) {
            if (auto* preview = dlg->pageObject<Obj_Preview>())
                previewed << preview->inputs().imagePath;
            dlg->OnClose();
        });
    }
};

// The width depends on the colour as well: Qt::red is 7, Qt::green 8 and Qt::blue 9, so the
// pictures are 37, 38 and 39 pixels wide. Their files differ in bytes, which is what the upload
// checks compare.
QString picture(const QTemporaryDir& dir, const QString& name, Qt::GlobalColor colour)
{
    QImage image(30 + int(colour), 20, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = dir.filePath(name);
    image.save(path, "PNG");
    return path;
}

// A file that cannot be opened reads as empty, just like an empty one. A comparison therefore
// proves something only if one side is known to have content.
QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Each test gets its own servers, login and open page. Tests change the platform's rows with
// serverExec, drive the page through clicks, and then read back three places: the form with
// value(), the platform with company(), and the files on disk with local() and bytesOf().
class CompanyInfo : public ::testing::Test
{
protected:
    // The order matters: the company is loaded, its pictures arrive on disk, and only then is the
    // page opened, so that the page finds them. A failed ASSERT here makes gtest skip the test
    // body, so the tests can use page without checking it.
    void SetUp() override
    {
        ASSERT_TRUE(client.ok()) << client.error().toStdString();
        // As the main window does after the login: the company and its pictures.
        ASSERT_EQ(0, client.center()->loadCompanyInfo());
        // The files may still be on their way when loadCompanyInfo has returned, hence a wait of
        // up to 60 seconds for each of the three.
        for (const char* kind : {"_map", "_logo", "_license"})
            ASSERT_TRUE(waitUntil([&] { return QFileInfo::exists(local(kind)); }, 60000)) << kind;
        page.reset(new PageView(u("companyIntro")));
        ASSERT_TRUE(page->waitLoaded());
        obj = page->object<Obj_CompanyInfo>();
        ASSERT_NE(nullptr, obj);
    }
    // The queue is shared by all tests in the process. An action left by a test that stopped early
    // would otherwise run in a later test's dialog, with references to locals that are gone.
    void TearDown() override { HtmlWidgetModel::Seam::clearQueue(); }
    // An offline login as in a new run (no transfer of this one fetched the
    // pictures), then the page opened anew.
    void reopenOffline()
    {
        // Both the transfer and the mode are set before login, which then runs offline. The
        // ASSERTs below leave only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
        // stop the test as well.
        client.center()->ftpOpt().reset();
        client.center()->setLoginMode(LoginModeOffline);
        QString message;
        ASSERT_EQ(0, client.center()->login(u("hr_demo"), u("demo1234"), message)) << message.toStdString();
        page.reset(new PageView(u("companyIntro")));
        ASSERT_TRUE(page->waitLoaded());
        ASSERT_TRUE(page->waitIdle());
    }
    // Path of a picture as a login stores it, without an extension: "_map" gives
    // downloads/company/, then kAccount, then _map. Copies of pictures chosen on the page carry
    // kCompany instead and are not found through this helper.
    QString local(const char* kind) const
    {
        return client.appDir().filePath(u("downloads/company/%1%2").arg(QLatin1String(kAccount), QLatin1String(kind)));
    }
    // Reads the live value property, so it returns what the field holds now, typed text included,
    // not what the page was first filled with.
    QString value(const char* id) const
    {
        return page->js(u("document.getElementById('%1').value").arg(QLatin1String(id))).toString();
    }
    // Reads the platform's own row, not the client's record. A column name cannot be bound as an
    // SQL parameter, so it is put into the text while the id is bound. NULL and an empty string
    // both come back as an empty QString.
    QString company(const char* column) const
    {
        return client.serverValue(u("SELECT %1 FROM company WHERE id = ?").arg(QLatin1String(column)), {u(kCompany)})
            .toString();
    }

    // The declaration order is needed: client is given the address of files, so files must be
    // built before it and destroyed after it. page comes after client and so goes away while the
    // client still exists.
    FileServer files;
    QuietDialogs quiet;
    OnlineClient client{OnlineClient::LoggedIn, u("hr_demo"), u("demo1234"), &files};
    PreviewFields fields;
    std::unique_ptr<PageView> page;
    // Taken from the page that SetUp opens. A test that resets page has to ask the new page for
    // its object.
    Obj_CompanyInfo* obj = nullptr;
};

} // namespace

TEST_F(CompanyInfo, ShowsTheSeededCompanyAsWritten)
{
    EXPECT_EQ(u("示例科技有限公司"), value("companyName"));
    // The field shows the industry's name, while the company table holds codes in industry_kind
    // and industry.
    EXPECT_EQ(u("计算机软件"), value("industry"));
    EXPECT_EQ(u("3"), value("companyScale"));
    EXPECT_EQ(u("5"), value("companyProperty"));
    EXPECT_EQ(u("100080"), value("postCode"));
    // One line break between the two lines, markup and backslash as text.
    EXPECT_EQ(u("一家做招聘软件的示例公司。\n<b>不是粗体</b> \\ 反斜杠"), value("companyProfile"));
    EXPECT_EQ(u("王敏 <HR> \"招聘部\""), value("linkman"));
    // One column, of_telephone, feeds two fields, split at the dash; the save joins them again, as
    // in 0755-12345678.
    EXPECT_EQ(u("010"), value("areaCode"));
    EXPECT_EQ(u("12345678"), value("phone"));
    EXPECT_EQ((QStringList{u("五险一金"), u("弹性工作"), u("年终奖 & 股票")}), page->texts(u("#welfares label")));
    // The starting ticks matter to the save test too, which clicks the third and the first box and
    // expects 0,1,1 from true,true,false.
    EXPECT_EQ(u("true,true,false"), page->js(u("Array.prototype.map.call(document.querySelectorAll('#welfares input'), "
                                               "function (c) { return c.checked; }).join()"))
                                        .toString());
    // The pictures the login fetched: said to be there, no local path shown.
    EXPECT_EQ(u("已上传"), value("companyMapPath"));
    EXPECT_EQ(u("已上传"), value("companyLicPath"));
    fields.watchNext();
    ASSERT_TRUE(page->clickAndWait(u("#btnLogoView")));
    EXPECT_EQ(QStringList{local("_logo")}, fields.previewed);
}

TEST_F(CompanyInfo, ATelephoneWithoutADashFillsNeitherHalf)
{
    ASSERT_TRUE(client.serverExec(u("UPDATE company SET of_telephone = '01012345678' WHERE id = ?"), {u(kCompany)}));
    // The row was changed behind the client's back, so its record must be loaded again before
    // btnReset refills the form from it.
    ASSERT_EQ(0, client.center()->loadCompanyInfo());
    ASSERT_TRUE(page->clickAndWait(u("#btnReset")));
    EXPECT_EQ(QString(), value("areaCode"));
    EXPECT_EQ(QString(), value("phone"));
    // Shows that the form was filled, so the two empty halves come from the missing dash and not
    // from a blank form.
    EXPECT_EQ(u("示例科技有限公司"), value("companyName"));
}

TEST_F(CompanyInfo, RefusesIncompleteFormsInOrder)
{
    struct Case
    {
        const char* field;
        const char* text;
        const char* message;
    };
    // Each case spoils a single field of an otherwise valid form. The two post codes cover
    // separate rules: 10008x has six characters but not all digits, 1000 is all digits but too
    // short. Area code and number share one message.
    const Case cases[] = {
        {"companyName", "", "公司名称不能为空!"},        {"address", "", "请填写公司详细地址!"},
        {"areaCode", "", "请输入正确的电话号码!"},       {"phone", "123", "请输入正确的电话号码!"},
        {"mobile", "1380000", "请输入正确的手机号码!!"}, {"email", "hr@", "请输入正确的邮箱地址!"},
        {"postCode", "10008x", "请输入正确的邮政编码!"}, {"postCode", "1000", "请输入正确的邮政编码!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Puts back the field the previous case spoiled; otherwise its message could appear in
        // place of the one expected here.
        ASSERT_TRUE(page->clickAndWait(u("#btnReset")));
        ASSERT_TRUE(page->type(u("#%1").arg(QLatin1String(c.field)), u(c.text)));
        MsgBox::clearShownBoxes();
        ASSERT_TRUE(page->clickAndWait(u("#btnSave")));
        ASSERT_EQ(1, MsgBox::shownBoxes().size());
        EXPECT_EQ(u(c.message), MsgBox::shownBoxes().at(0).text);
        EXPECT_EQ(int(MsgIconWarning), MsgBox::shownBoxes().at(0).icon);
    }
    // An empty introduction, typed as blanks.
    ASSERT_TRUE(page->clickAndWait(u("#btnReset")));
    page->js(u("document.getElementById('companyProfile').value = '   ';"));
    MsgBox::clearShownBoxes();
    ASSERT_TRUE(page->clickAndWait(u("#btnSave")));
    EXPECT_EQ(QStringList{u("公司介绍不能为空!")}, QuietDialogs::shownTexts());
    // None of the refused forms reached the platform: the name is still the seeded one and the bad
    // post code was not stored.
    EXPECT_EQ(u("示例科技有限公司"), company("name"));
    EXPECT_NE(u("10008x"), company("post_code"));
}

TEST_F(CompanyInfo, SavesTheFormWithNewPicturesUploaded)
{
    QTemporaryDir dir;
    const QString firstMap = picture(dir, u("map1.png"), Qt::red);
    const QString secondMap = picture(dir, u("map2.png"), Qt::green);
    const QString logo = picture(dir, u("logo.png"), Qt::blue);
    const QByteArray licenceBefore = bytesOf(files.root()
                                             + u("/httpd/company/%1_license").arg(QLatin1String(kAccount)));
    // Without this check, a licence missing both before and after the save would compare equal
    // further down, as two empty arrays.
    ASSERT_FALSE(licenceBefore.isEmpty());

    // Chosen twice before the save: the second choice counts, and the
    // preview shows it, not the server's picture.
    FileChooser::queueAnswer({firstMap});
    ASSERT_TRUE(page->clickAndWait(u("#btnMap")));
    FileChooser::queueAnswer({secondMap});
    ASSERT_TRUE(page->clickAndWait(u("#btnMap")));
    EXPECT_EQ(u("map2.png"), value("companyMapPath"));
    fields.previewed.clear();
    fields.watchNext();
    ASSERT_TRUE(page->clickAndWait(u("#btnMapView")));
    // The pending copy is named by kCompany with _mapbak, so choosing a picture leaves the login's
    // copy, named by kAccount, untouched until the save.
    const QString pending = client.appDir().filePath(u("downloads/company/%1_mapbak").arg(QLatin1String(kCompany)));
    EXPECT_EQ(QStringList{pending}, fields.previewed);
    EXPECT_EQ(bytesOf(secondMap), bytesOf(pending));
    FileChooser::queueAnswer({}); // cancelled: the logo stays
    ASSERT_TRUE(page->clickAndWait(u("#btnLogo")));
    EXPECT_EQ(u("已上传"), value("companyLogoPath"));
    // A logo above 65K is refused, as a head picture is.
    const QString bigLogo = dir.filePath(u("big.png"));
    {
        QFile f(bigLogo);
        // One byte over the limit is the smallest size refused. The file holds no picture at all,
        // yet the message is about its size, so the size is judged first. The block closes the
        // file before the page reads it.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.resize(Obj_CompanyInfo::kMaxLogoBytes + 1));
    }
    MsgBox::clearShownBoxes();
    FileChooser::queueAnswer({bigLogo});
    ASSERT_TRUE(page->clickAndWait(u("#btnLogo")));
    EXPECT_EQ(QStringList{u("选择的图片不能超过65K,请重新选择")}, QuietDialogs::shownTexts());
    EXPECT_EQ(u("已上传"), value("companyLogoPath"));
    FileChooser::queueAnswer({logo});
    ASSERT_TRUE(page->clickAndWait(u("#btnLogo")));
    const QString pictures = u("图片 (*.png *.bmp *.jpg)");
    // Five choosers were opened: two for the map, then the cancelled logo, the oversized one and
    // the accepted one. Cancelled and refused choices count as well.
    EXPECT_EQ(FileChooser::shownFilters(), (QStringList{pictures, pictures, pictures, pictures, pictures}));

    // Another industry from the picker.
    SelBox::Seam::queueAction([](SelBox* box) {
        // The key is the kind and the industry joined by a colon; the save splits it into
        // industry_kind 5001 and industry 102, checked below.
        box->preselect(u("5001:102"));
        QTest::mouseClick(box->okButton(), Qt::LeftButton);
    });
    ASSERT_TRUE(page->clickAndWait(u("#industry")));
    EXPECT_EQ(u("计算机硬件"), value("industry"));

    ASSERT_TRUE(page->type(u("#companyName"), u("示例科技 & <新> 有限公司")));
    // An empty mobile number is accepted, whereas a half-typed one such as 1380000 is refused.
    ASSERT_TRUE(page->type(u("#mobile"), QString()));
    ASSERT_TRUE(page->type(u("#areaCode"), u("0755")));
    ASSERT_TRUE(page->clickAndWait(u("#welfares label:nth-child(3) input")));
    ASSERT_TRUE(page->clickAndWait(u("#welfares label:nth-child(1) input")));

    QString opened;
    // Queued before btnSave is clicked, because the success dialog runs inside that click. The
    // lambda writes to opened by reference, which is still alive then.
    HtmlWidgetModel::Seam::queueAction([&](HtmlWidgetModel* dlg) {
        opened = dlg->widget()->viewKey;
        PageView done(dlg->widget());
        ASSERT_TRUE(done.waitLoaded());
        // The spy has to be connected before the click, or the message sent by btnAddPos would be
        // missed.
        QSignalSpy sent(done.object(), &Obj_Base::ObjMsg);
        ASSERT_TRUE(done.clickAndWait(u("#btnAddPos")));
        ASSERT_GE(sent.size(), 1);
        EXPECT_EQ(int(OM_AddPosition), sent.at(0).at(0).value<ObjMessage>().type());
        EXPECT_FALSE(dlg->isVisible());
    });
    ASSERT_TRUE(page->clickAndWait(u("#btnSave")));
    EXPECT_EQ(u("saveCompanySucc"), opened);
    // Nothing left in the queue means that the dialog really opened and used up the action.
    EXPECT_EQ(0, HtmlWidgetModel::Seam::pending());

    EXPECT_EQ(u("示例科技 & <新> 有限公司"), company("name"));
    EXPECT_EQ(u("5001"), company("industry_kind"));
    EXPECT_EQ(u("102"), company("industry"));
    EXPECT_EQ(u("0755-12345678"), company("of_telephone"));
    EXPECT_EQ(QString(), company("of_mobile"));
    EXPECT_EQ(u("一家做招聘软件的示例公司。\n<b>不是粗体</b> \\ 反斜杠"), company("description"));
    EXPECT_EQ(u("0,1,1"), client
                              .serverColumn(u("SELECT is_selected FROM company_label WHERE company_id = ? "
                                              "ORDER BY sort_no"),
                                            {u(kCompany)})
                              .join(u(",")));
    // What the page does not show of a label stays, there and in the local copy.
    EXPECT_EQ(u("按国家规定缴纳||<见合同>"), client
                                                 .serverColumn(u("SELECT ifnull(detail, '') FROM company_label "
                                                                 "WHERE company_id = ? ORDER BY sort_no"),
                                                               {u(kCompany)})
                                                 .join(u("|")));
    EXPECT_EQ(u("0,0,1"), client
                              .serverColumn(u("SELECT create_type FROM company_label WHERE company_id = ? "
                                              "ORDER BY sort_no"),
                                            {u(kCompany)})
                              .join(u(",")));
    const QString keptLabels =
        client.localValue(u("SELECT welfares FROM HR_Company_Info WHERE hr_id = ?"), {u(kHr)}).toString();
    EXPECT_TRUE(keptLabels.contains(u("按国家规定缴纳"))) << keptLabels.toStdString();
    // The new pictures went up under plain names; the licence was not sent again.
    const QString server = files.root() + u("/httpd/company/%1").arg(QLatin1String(kAccount));
    // The column holds the path as the file server serves it, without the httpd folder in which
    // the file lies on disk.
    EXPECT_EQ(u("/company/%1_map").arg(QLatin1String(kAccount)), company("company_map"));
    EXPECT_EQ(bytesOf(secondMap), bytesOf(server + u("_map")));
    EXPECT_EQ(bytesOf(logo), bytesOf(server + u("_logo")));
    EXPECT_EQ(licenceBefore, bytesOf(server + u("_license")));
    // Kept here under the final name; the pending copy stays.
    EXPECT_EQ(bytesOf(secondMap),
              bytesOf(client.appDir().filePath(u("downloads/company/%1_map").arg(QLatin1String(kCompany)))));
    EXPECT_TRUE(QFileInfo::exists(pending));

    // Shown again from the saved company.
    ASSERT_TRUE(page->clickAndWait(u("#btnReset")));
    EXPECT_EQ(u("示例科技 & <新> 有限公司"), value("companyName"));
    EXPECT_EQ(u("计算机硬件"), value("industry"));
    EXPECT_EQ(u("0755"), value("areaCode"));

    // Without the server the save fails and says so.
    client.stopServer();
    MsgBox::clearShownBoxes();
    // The form still holds the values just saved, so no check stops it and only the missing
    // connection can fail the save. The message then has no second line, unlike a refusal by the
    // platform.
    ASSERT_TRUE(page->clickAndWait(u("#btnSave")));
    EXPECT_EQ(QStringList{u("保存失败!")}, QuietDialogs::shownTexts());

    // Offline, before any new online login, the preview shows the new logo.
    page.reset();
    ASSERT_NO_FATAL_FAILURE(reopenOffline());
    fields.previewed.clear();
    fields.watchNext();
    ASSERT_TRUE(page->clickAndWait(u("#btnLogoView")));
    // first() must not be called on an empty list, so the size is asserted beforehand. Only the
    // bytes are compared, since the login's older copy of the logo has another path.
    ASSERT_EQ(1, fields.previewed.size());
    EXPECT_EQ(bytesOf(logo), bytesOf(fields.previewed.first()));
}

// The trigger aborts the update of company only, but the label ticks in company_label must stay as
// they were too: the save is kept as a whole or not at all. The trigger's own text is not shown to
// the recruiter.
TEST_F(CompanyInfo, ASaveThePlatformCouldNotStoreIsToldInWordsAndKeepsNothing)
{
    // The platform's write of the company fails (its disk, say): nothing of
    // the save stays there, and the recruiter is told so in words.
    ASSERT_TRUE(client.serverExec(u("CREATE TRIGGER company_write_fails BEFORE UPDATE ON company "
                                    "BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END")));
    const QString labelsBefore =
        client
            .serverColumn(u("SELECT is_selected FROM company_label WHERE company_id = ? ORDER BY sort_no"),
                          {u(kCompany)})
            .join(u(","));
    ASSERT_TRUE(page->type(u("#companyName"), u("改过的公司名")));
    ASSERT_TRUE(page->clickAndWait(u("#welfares label:nth-child(1) input")));
    QString opened;
    // Not expected to run. If the page did report success, this closes the dialog and records its
    // key, so the test fails on opened instead of waiting. The unused action is removed after the
    // save.
    HtmlWidgetModel::Seam::queueAction([&](HtmlWidgetModel* dlg) {
        opened = dlg->widget()->viewKey;
        dlg->OnClose();
    });
    MsgBox::clearShownBoxes();
    ASSERT_TRUE(page->clickAndWait(u("#btnSave")));
    EXPECT_EQ(QString(), opened) << "told saved";
    HtmlWidgetModel::Seam::clearQueue();
    EXPECT_EQ(QStringList{u("保存失败!\n平台拒绝了：公司信息未能写入，请稍后再试")}, QuietDialogs::shownTexts());
    EXPECT_NE(u("改过的公司名"), company("name"));
    EXPECT_EQ(labelsBefore,
              client
                  .serverColumn(u("SELECT is_selected FROM company_label WHERE company_id = ? ORDER BY sort_no"),
                                {u(kCompany)})
                  .join(u(",")));
}

TEST_F(CompanyInfo, ACompanyTheLoginCouldNotReadIsNeitherShownBlankNorSavedOver)
{
    DelayingProxy relay{client.server().port(), 0};
    ASSERT_TRUE(relay.ok());
    RoutedThrough routed(client.center()->config(), u("UserInfoService"), relay);
    const QString unread = u("平台没有应答，没能读到公司信息，现在不能保存；请稍后重新打开此页面。");
    // ASSERTs inside the lambda return from the lambda only, which is why each call is wrapped in
    // ASSERT_NO_FATAL_FAILURE.
    const auto reopen = [&] {
        page.reset(new PageView(u("companyIntro")));
        ASSERT_TRUE(page->waitLoaded());
        ASSERT_TRUE(page->waitIdle());
    };

    // The page asks again for what the login could not read.
    relay.dropAnswers(1, {"urn:getLastOfficeCompany\""});
    // A lost answer still returns 0 here; companyUnread is what tells that the company was not
    // read.
    ASSERT_EQ(0, client.center()->loadCompanyInfo());
    EXPECT_TRUE(client.center()->companyUnread());
    // Changed after the failed read, so the new address can appear in the form only if the page
    // fetched the company itself, not from the record SetUp had loaded.
    ASSERT_TRUE(
        client.serverExec(u("UPDATE company SET address = '上海市浦东新区示例路9号' WHERE id = ?"), {u(kCompany)}));
    ASSERT_NO_FATAL_FAILURE(reopen());
    EXPECT_FALSE(client.center()->companyUnread());
    EXPECT_EQ(u("上海市浦东新区示例路9号"), value("address"));
    EXPECT_FALSE(page->visible(u("#offlineNote")));
    EXPECT_EQ((QStringList{u("五险一金"), u("弹性工作"), u("年终奖 & 股票")}), page->texts(u("#welfares label")));

    // Still no answer: the page says so, and a save would overwrite the
    // platform's company with what the form lacks.
    relay.dropAnswers(2, {"urn:getLastOfficeCompany\""});
    ASSERT_EQ(0, client.center()->loadCompanyInfo());
    ASSERT_NO_FATAL_FAILURE(reopen());
    EXPECT_EQ(3, relay.dropped()) << "the page asked again";
    EXPECT_TRUE(page->visible(u("#offlineNote")));
    EXPECT_EQ(unread, page->text(u("#offlineNote")));
    ASSERT_TRUE(page->type(u("#address"), u("北京")));
    MsgBox::clearShownBoxes();
    ASSERT_TRUE(page->clickAndWait(u("#btnSave")));
    EXPECT_EQ(QStringList{unread}, QuietDialogs::shownTexts());
    // The typed address did not reach the platform, so the refusal came before anything was
    // written.
    EXPECT_EQ(u("上海市浦东新区示例路9号"), company("address"));
}

TEST(CompanyInfoOfAGroupMember, IsRefusedBeforeAnyCheck)
{
    QuietDialogs quiet;
    OnlineClient client(OnlineClient::LoggedIn, u("hr_sub"), u("sub12345"));
    ASSERT_TRUE(client.ok()) << client.error().toStdString();
    ASSERT_TRUE(client.center()->isUnderGroupAdmin());
    PageView page(u("companyIntro"));
    ASSERT_TRUE(page.waitLoaded());
    // An empty name would bring up its own message if the form were checked first. The sub-account
    // refusal as the only text shows that the right to edit is tested before the fields.
    ASSERT_TRUE(page.type(u("#companyName"), QString()));
    ASSERT_TRUE(page.clickAndWait(u("#btnSave")));
    EXPECT_EQ(QStringList{u("企业子帐号不允许更改公司信息!")}, QuietDialogs::shownTexts());
}

TEST_F(CompanyInfo, OfflineShowsTheCopyTheLastOnlineLoginKept)
{
    // What the login read, and then what a save changed, is kept in the
    // local database file.
    const auto kept = [&] {
        return client.localValue(u("SELECT company_name FROM HR_Company_Info WHERE hr_id = ?"), {u(kHr)}).toString();
    };
    EXPECT_EQ(u("示例科技有限公司"), kept());
    // A copy by value: the client's record keeps the old name until saveCompanyInfo takes the
    // changed one.
    CompanyRecord changed = client.center()->loginUserRecord()->company;
    changed.companyName = "示例科技集团";
    ASSERT_EQ(0, client.center()->saveCompanyInfo(changed));
    EXPECT_EQ(u("示例科技集团"), kept());
    page.reset();

    struct Case
    {
        bool stored;
        const char* name;
        const char* note;
    };
    // The order counts: the second case deletes the local copy that the first one needs.
    const Case cases[] = {
        {true, "示例科技集团", "离线模式：显示的是上次在线时保存的公司信息"},
        {false, "", "离线模式下无法查看和修改公司信息"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        if (!c.stored) {
            // Has to happen before reopenOffline, since the offline login is what reads the stored
            // copy.
            ASSERT_TRUE(client.center()->localDb().execSql(u("DELETE FROM HR_Company_Info")));
        }
        ASSERT_NO_FATAL_FAILURE(reopenOffline());
        EXPECT_TRUE(page->visible(u("#offlineNote")));
        // Only the beginning is compared, as the note may go on after it.
        EXPECT_TRUE(page->text(u("#offlineNote")).startsWith(u(c.note))) << page->text(u("#offlineNote")).toStdString();
        EXPECT_EQ(u(c.name), value("companyName"));
        if (c.stored) {
            EXPECT_EQ(u("王敏 <HR> \"招聘部\""), value("linkman"));
            EXPECT_EQ(u("一家做招聘软件的示例公司。\n<b>不是粗体</b> \\ 反斜杠"), value("companyProfile"));
            EXPECT_EQ((QStringList{u("五险一金"), u("弹性工作"), u("年终奖 & 股票")}),
                      page->texts(u("#welfares label")));
            // A picture an online login fetched is there to preview.
            EXPECT_EQ(u("已上传"), value("companyMapPath"));
            fields.previewed.clear();
            fields.watchNext();
            ASSERT_TRUE(page->clickAndWait(u("#btnMapView")));
            // No picture was chosen in this test, so the preview falls back on the login's copy,
            // named by kAccount.
            EXPECT_EQ(QStringList{local("_map")}, fields.previewed);
        }
        // Changes still need the platform.
        MsgBox::clearShownBoxes();
        // Refused in both cases, so having a stored copy to show does not make it editable.
        ASSERT_TRUE(page->clickAndWait(u("#btnSave")));
        EXPECT_EQ(QStringList{u("离线模式下无法修改公司信息!")}, QuietDialogs::shownTexts());
    }
}
