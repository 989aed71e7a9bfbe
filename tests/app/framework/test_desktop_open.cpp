// What the client hands to the desktop: documents of the download folder,
// the user's own folders, pages of the platform's sites built from the
// settings, and mail addresses. Hostile names and addresses (a launcher, a
// program, a link out of the folder, "file:" and "javascript:" addresses,
// ids that would leave their path segment) never reach the desktop and are
// told to the user, as is a desktop without a program for what was asked.
#include "app/framework/AppContext.h"
#include "app/framework/DesktopOpen.h"
#include "app/widgets/MsgBox.h"
#include "data/center/ConfigOpt.h"
#include "data/center/DataCenterOpt.h"
#include "tests/support/TempAppDir.h"
#include "tests/support/TestText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

class DesktopOpen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MsgBox::clearShownBoxes();
        MsgBox::Seam::setAutoAnswer(MsgBtnOk);
        desktop::setLauncher([this](const QUrl& url) {
            handed << url;
            return programs;
        });
        QDir().mkpath(app.filePath(u("downloads/rsm")));
        for (const char* key : {"publicSiteUrl", "forumUrl", "testSiteUrl", "accountSiteUrl"})
            config().setValue(u(key), QString());
    }
    void TearDown() override
    {
        desktop::setLauncher({});
        MsgBox::Seam::clearAutoAnswer();
        MsgBox::clearShownBoxes();
    }
    static ConfigOpt& config() { return DataCenterOpt::instance()->config(); }
    // The message boxes shown since the last call.
    static QStringList messages()
    {
        QStringList texts;
        for (const MsgBoxRecord& box : MsgBox::shownBoxes())
            texts << box.text;
        MsgBox::clearShownBoxes();
        return texts;
    }
    QString download(const QString& name, const QByteArray& content = "<p>简历</p>") const
    {
        const QString path = app.filePath(u("downloads/rsm/") + name);
        EXPECT_TRUE(app.writeFile(u("downloads/rsm/") + name, content));
        return path;
    }

    TempAppDir app;
    QTemporaryDir outside;
    QList<QUrl> handed;
    bool programs = true; // whether the desktop has a program for what it gets
};

} // namespace

TEST_F(DesktopOpen, OnlyPlainDocumentsOfTheDownloadFolderAreOpened)
{
    const QString document = download(u("赵敏简历.docx"));
    const QString launcher = download(u("简历.desktop"), "[Desktop Entry]\nType=Application\nExec=touch /tmp/owned\n");
    const QString program = download(u("简历.html"));
    QFile(program).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // A document's name on a link to a launcher, and a link out of the folder.
    ASSERT_TRUE(QFile::link(launcher, app.filePath(u("downloads/rsm/伪装.doc"))));
    const QString secret = outside.filePath(u("私人.txt"));
    ASSERT_TRUE(QFile(secret).open(QIODevice::WriteOnly));
    ASSERT_TRUE(QFile::link(secret, app.filePath(u("downloads/rsm/外面.txt"))));
    ASSERT_TRUE(QDir().mkpath(app.filePath(u("downloads/rsm/目录.doc"))));
    const QString folderOut = outside.filePath(u("文档.pdf"));
    ASSERT_TRUE(QFile(folderOut).open(QIODevice::WriteOnly));

    const QString notDocument = u(
        "只能打开文档文件(doc、docx、htm、html、mht、mhtml、pdf、rtf、txt、wps、zip、rar),此文件不能打开!");
    const struct
    {
        QString path;
        QString message; // empty: opened
    } cases[] = {
        {document, QString()},
        {launcher, notDocument},
        {app.filePath(u("downloads/rsm/伪装.doc")), notDocument},
        {program, u("此文件是可执行的程序,不能打开!")},
        {app.filePath(u("downloads/rsm/外面.txt")), u("此文件不在下载目录中,不能打开!")},
        {folderOut, u("此文件不在下载目录中,不能打开!")},
        {app.filePath(u("downloads/rsm/目录.doc")), notDocument},
        {app.filePath(u("downloads/rsm/没有.doc")), u("文件不存在!")},
        {app.filePath(u("downloads/rsm/../../ini/../downloads/rsm/赵敏简历.docx")), QString()},
        {QString(), u("文件不存在!")},
    };
    for (const auto& c : cases) {
        handed.clear();
        EXPECT_EQ(c.message.isEmpty(), desktop::openDocument(c.path)) << c.path.toStdString();
        EXPECT_EQ(c.message.isEmpty() ? QStringList() : QStringList{c.message}, messages()) << c.path.toStdString();
        EXPECT_EQ(c.message.isEmpty() ? QList<QUrl>{QUrl::fromLocalFile(document)} : QList<QUrl>(), handed)
            << c.path.toStdString();
    }

    // A file the user picked here may lie elsewhere, but must still be a
    // plain document.
    handed.clear();
    EXPECT_TRUE(desktop::openDocument(folderOut, desktop::Origin::ChosenHere));
    EXPECT_EQ(QList<QUrl>{QUrl::fromLocalFile(folderOut)}, handed);
    EXPECT_FALSE(desktop::openDocument(launcher, desktop::Origin::ChosenHere));
    EXPECT_EQ(QStringList{notDocument}, messages());

    // A desktop without a program for documents says so.
    programs = false;
    EXPECT_FALSE(desktop::openDocument(document));
    EXPECT_EQ(QStringList{u("没有可以打开此文件的程序,请先安装能打开.docx文件的软件!")}, messages());
}

TEST_F(DesktopOpen, FoldersMustExist)
{
    handed.clear();
    EXPECT_TRUE(desktop::openFolder(outside.path()));
    EXPECT_EQ(QList<QUrl>{QUrl::fromLocalFile(outside.path())}, handed);
    EXPECT_TRUE(messages().isEmpty());
    handed.clear();
    const QString file = outside.filePath(u("a.txt"));
    ASSERT_TRUE(QFile(file).open(QIODevice::WriteOnly));
    for (const QString& path : {QString(), outside.filePath(u("没有")), file}) {
        EXPECT_FALSE(desktop::openFolder(path));
        EXPECT_EQ(QStringList{u("目录不存在!")}, messages());
    }
    EXPECT_TRUE(handed.isEmpty());
    programs = false;
    EXPECT_FALSE(desktop::openFolder(outside.path()));
    EXPECT_EQ(QStringList{u("没有可以打开文件夹的程序!")}, messages());
}

TEST_F(DesktopOpen, SitePagesAreBuiltFromTheSettingsWithTheirIdsEncoded)
{
    // No site set: the message says in words what is missing, the setting's
    // key goes only to the log; nothing is opened, not even the bare path.
    const QString logPath = AppContext::instance().logModule().path();
    QDir().mkpath(QFileInfo(logPath).path());
    EXPECT_FALSE(desktop::openSitePage(desktop::publicPositionPage(u("7"), u("31"))));
    EXPECT_EQ(QStringList{u("没有设置平台网站地址,无法打开此页面!请联系管理员设置网站地址。")}, messages());
    EXPECT_TRUE(handed.isEmpty());
    QFile log(logPath);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString logged = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(logged.contains(u("publicSiteUrl"))) << logged.toStdString();

    // A site that is no web address.
    for (const char* site : {"file:///etc", "javascript:alert(1)", "/findPosAndCom", "ftp://site.example",
                             "http://user:pw@site.example", "http://", "site.example"}) {
        config().setValue(u("publicSiteUrl"), u(site));
        EXPECT_FALSE(desktop::openSitePage(desktop::publicPositionPage(u("7"), u("31")))) << site;
        EXPECT_EQ(QStringList{u("平台网站地址设置有误,无法打开此页面!请联系管理员检查网站地址。")}, messages()) << site;
    }
    EXPECT_TRUE(handed.isEmpty());

    // Ids stay within their path segment or query value whatever they hold.
    config().setValue(u("publicSiteUrl"), u("https://jobs.example/site/"));
    config().setValue(u("testSiteUrl"), u("http://test.example"));
    const struct
    {
        desktop::SitePage page;
        const char* address;
    } cases[] = {
        {desktop::publicPositionPage(u("7"), u("31")), "https://jobs.example/site/findPosAndCom/7/31.html"},
        {desktop::publicCompanyPage(u("7")), "https://jobs.example/site/findPosAndCom/7.html"},
        {desktop::publicPositionPage(u("../../x"), u("a?b#c")),
         "https://jobs.example/site/findPosAndCom/..%2F..%2Fx/a%3Fb%23c.html"},
        {desktop::publicPositionPage(u("%2"), u("@evil.example/")),
         "https://jobs.example/site/findPosAndCom/%252/%40evil.example%2F.html"},
        {{u("testSiteUrl"), u("/quiz/a.action?modelId=%1&companyId=%2"), {u("1&companyId=9"), u("中")}, QString()},
         "http://test.example/quiz/a.action?modelId=1%26companyId%3D9&companyId=%E4%B8%AD"},
        {{u("accountSiteUrl"), u("/individual/admin/bank_chongZhi"), {}, u("http://account.example")},
         "http://account.example/individual/admin/bank_chongZhi"},
    };
    for (const auto& c : cases) {
        handed.clear();
        EXPECT_TRUE(desktop::openSitePage(c.page)) << c.address;
        ASSERT_EQ(1, handed.size()) << c.address;
        EXPECT_EQ(u(c.address), handed.first().toString(QUrl::FullyEncoded));
    }
    EXPECT_TRUE(messages().isEmpty());

    // No browser: said.
    programs = false;
    EXPECT_FALSE(desktop::openSitePage(desktop::publicCompanyPage(u("7"))));
    EXPECT_EQ(QStringList{u("没有可以打开网页的浏览器,请先安装浏览器!")}, messages());
}

TEST_F(DesktopOpen, WebAddressesAndMailAddressesAreChecked)
{
    for (const char* address : {"javascript:alert(1)", "file:///etc/passwd", "data:text/html,x", "http://", "x"}) {
        EXPECT_FALSE(desktop::openWebAddress(QUrl(u(address)), u("软件下载地址"))) << address;
        EXPECT_EQ(QStringList{u("软件下载地址不是 http 或 https 网址,无法打开!")}, messages()) << address;
    }
    EXPECT_FALSE(desktop::openWebAddress(QUrl(), u("软件下载地址")));
    EXPECT_EQ(QStringList{u("没有设置软件下载地址,无法打开!")}, messages());
    EXPECT_TRUE(handed.isEmpty());
    EXPECT_TRUE(desktop::openWebAddress(QUrl(u("https://download.example/setup")), u("软件下载地址")));
    EXPECT_EQ(QList<QUrl>{QUrl(u("https://download.example/setup"))}, handed);

    // An address from a resume adds no recipient, header or attachment.
    handed.clear();
    for (const char* address : {"a@b.example?attach=/etc/passwd", "a@b.example,c@d.example",
                                "a@b.example&cc=x@y.example", "javascript:alert(1)//@b.example", ""}) {
        EXPECT_FALSE(desktop::openMail(u(address), u("标题"), u("内容"))) << address;
        EXPECT_EQ(QStringList{u("邮箱地址不正确,无法发送邮件!")}, messages()) << address;
    }
    EXPECT_TRUE(handed.isEmpty());
    EXPECT_TRUE(desktop::openMail(u(" user01@mail.example.com "), u("标题 & x"), u("内容")));
    ASSERT_EQ(1, handed.size());
    EXPECT_EQ(u("mailto:user01@mail.example.com?subject=%E6%A0%87%E9%A2%98%20%26%20x&body=%E5%86%85%E5%AE%B9"),
              handed.first().toString(QUrl::FullyEncoded));
    // Nothing to fill in: a new mail with empty subject and body.
    handed.clear();
    EXPECT_TRUE(desktop::openMail(u("user01@mail.example.com"), QString(), QString()));
    ASSERT_EQ(1, handed.size());
    EXPECT_EQ(u("mailto:user01@mail.example.com"), handed.first().toString(QUrl::FullyEncoded));
}
