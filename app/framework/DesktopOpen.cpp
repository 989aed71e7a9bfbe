/*
 * Turns each request to open something outside the client into a QUrl, checks it, and passes it to
 * launch(). The open functions share one shape: resolve or build the target, leave through
 * refuse() when a check fails, then call launch() and show a different message when that answers
 * false. documentRefusal() and sitePageUrl() hold the longer checks and can be called alone, since
 * neither shows a message nor opens anything. The one changeable shared state is the function
 * object in launcher(), which setLauncher() replaces.
 */
#include "app/framework/DesktopOpen.h"

#include "app/framework/AppContext.h"
#include "app/widgets/MsgBox.h"
#include "data/center/DataCenterOpt.h"
#include "platform/AppDir.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include <sys/stat.h>

namespace desktop {
namespace {

Launcher& launcher()
{
    // Built on first use and empty until setLauncher() fills it; launch() reads empty as the
    // default.
    static Launcher current;
    return current;
}

// The one place that hands anything to the desktop; the callers above have
// checked it. False when no program took it.
bool launch(const QUrl& url)
{
    if (launcher())
        return launcher()(url);
    return QDesktopServices::openUrl(url);
}

bool refuse(const QString& message)
{
    // The constant false lets a caller show the message and fail in one return statement.
    MsgBox::showTip(message);
    return false;
}

// What the settings that name the platform's sites are called for a user.
QString settingName(const QString& key)
{
    static const QHash<QString, const char*> names = {
        {QStringLiteral("publicSiteUrl"), "平台网站地址"},  {QStringLiteral("accountSiteUrl"), "账户网站地址"},
        {QStringLiteral("recruitSiteUrl"), "招聘网站地址"}, {QStringLiteral("testSiteUrl"), "测评网站地址"},
        {QStringLiteral("forumUrl"), "论坛地址"},
    };
    const char* name = names.value(key, nullptr);
    // A key outside the table gets a general name, so the message still reads as a sentence.
    return name ? QString::fromUtf8(name) : QStringLiteral("网站地址");
}

bool isWebAddress(const QUrl& url)
{
    // The host test turns away "http:/path", which has a scheme but no host. A user part in front
    // of the host is refused because it can make an address look as if it led elsewhere.
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
           && !url.host().isEmpty() && url.userInfo().isEmpty();
}

bool insideFolder(const QString& canonicalFile, const QString& folder)
{
    const QString root = QFileInfo(folder).canonicalFilePath();
    // The added slash keeps siblings out: with the root /a/downloads, the file /a/downloads2/x.pdf
    // does not match. A folder that does not exist has an empty canonical path, and then nothing
    // counts as inside it.
    return !root.isEmpty() && canonicalFile.startsWith(root + QLatin1Char('/'));
}

} // namespace

const QStringList& documentSuffixes()
{
    // Entries must be lower case, because the check lowers a file's suffix before the lookup. The
    // refusal message lists the same entries, so a new one shows up there too.
    static const QStringList suffixes = {QStringLiteral("doc"),  QStringLiteral("docx"), QStringLiteral("htm"),
                                         QStringLiteral("html"), QStringLiteral("mht"),  QStringLiteral("mhtml"),
                                         QStringLiteral("pdf"),  QStringLiteral("rtf"),  QStringLiteral("txt"),
                                         QStringLiteral("wps"),  QStringLiteral("zip"),  QStringLiteral("rar")};
    return suffixes;
}

QString documentRefusal(const QString& path, Origin origin)
{
    if (path.isEmpty())
        return QStringLiteral("文件不存在!");
    const QFileInfo named(path);
    // A link is judged by what it points to.
    const QString target = named.canonicalFilePath();
    struct stat st;
    if (target.isEmpty() || ::stat(QFile::encodeName(target).constData(), &st) != 0)
        return QStringLiteral("文件不存在!");
    const QString allowed = documentSuffixes().join(QStringLiteral("、"));
    const QString notDocument = QStringLiteral("只能打开文档文件(%1),此文件不能打开!").arg(allowed);
    // A folder named "a.pdf" stops here, before its suffix is looked at.
    if (!S_ISREG(st.st_mode))
        return notDocument;
    // Both names must pass: a link cv.pdf to run.sh fails on its target, and a link run.sh to
    // cv.pdf fails on its own name. suffix() is the part after the last dot, so cv.pdf.sh counts
    // as sh.
    if (!documentSuffixes().contains(named.suffix().toLower())
        || !documentSuffixes().contains(QFileInfo(target).suffix().toLower()))
        return notDocument;
    // One execute bit of the three is enough: mode 0744 is refused, 0644 passes.
    if (st.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH))
        return QStringLiteral("此文件是可执行的程序,不能打开!");
    // target has its links resolved, so a link inside downloads that leads out of it is refused.
    // ChosenHere skips this test alone.
    if (origin == Origin::Downloaded && !insideFolder(target, platform::appDirPath() + QStringLiteral("/downloads")))
        return QStringLiteral("此文件不在下载目录中,不能打开!");
    return QString();
}

bool openDocument(const QString& path, Origin origin)
{
    const QString refusal = documentRefusal(path, origin);
    if (!refusal.isEmpty())
        return refuse(refusal);
    // The resolved path is launched, not the link, so the program gets the file whose suffix and
    // mode were judged.
    const QString file = QFileInfo(path).canonicalFilePath();
    if (!launch(QUrl::fromLocalFile(file)))
        return refuse(QStringLiteral("没有可以打开此文件的程序,请先安装能打开.%1文件的软件!")
                          .arg(QFileInfo(file).suffix().toLower()));
    return true;
}

bool openFolder(const QString& path)
{
    const QString folder = path.isEmpty() ? QString() : QFileInfo(path).canonicalFilePath();
    // A missing folder has an empty canonical path and a plain file fails isDir(), so both end in
    // this message.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return refuse(QStringLiteral("目录不存在!"));
    if (!launch(QUrl::fromLocalFile(folder)))
        return refuse(QStringLiteral("没有可以打开文件夹的程序!"));
    return true;
}

QUrl sitePageUrl(const SitePage& page, QString* refusal)
{
    // The user is told what is wrong in words; the setting's key, which
    // only an administrator needs, goes to the log.
    const auto fail = [&](const QString& why) {
        AppContext::instance().log(QStringLiteral("site page not opened, setting %1: %2").arg(page.settingKey, why));
        if (refusal)
            *refusal = why;
        return QUrl();
    };
    const QString name = settingName(page.settingKey);
    // Without a DataCenterOpt the setting counts as empty and the fallback is tried.
    QString base = DataCenterOpt::instance() ? DataCenterOpt::instance()->getConfigValue(page.settingKey).trimmed()
                                             : QString();
    if (base.isEmpty())
        base = page.fallback;
    if (base.isEmpty())
        return fail(QStringLiteral("没有设置%1,无法打开此页面!请联系管理员设置网站地址。").arg(name));
    // The patterns begin with their own slash, so a base ending in "/" would give "//" at the
    // join.
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    const QUrl site(base, QUrl::StrictMode);
    // The path is appended as text, so a query or fragment in the base would swallow it.
    if (!isWebAddress(site) || site.hasQuery() || site.hasFragment())
        return fail(QStringLiteral("%1设置有误,无法打开此页面!请联系管理员检查网站地址。").arg(name));
    // Each id is replaced once, in one pass, so that an id holding "%2"
    // is not read as a place for the next one.
    QString path;
    static const QRegularExpression place(QStringLiteral("%([1-9])"));
    int last = 0;
    QRegularExpressionMatchIterator it = place.globalMatch(page.pattern);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        // For the pattern "/findPosAndCom/%1/%2.html" with ids 7 and 12, the loop adds
        // "/findPosAndCom/", "7", "/" and "12", and the line after it adds ".html".
        path += page.pattern.midRef(last, m.capturedStart() - last);
        // %1 stands for ids index 0. A place without an id becomes empty text, because value()
        // returns a default string when out of range.
        path += QString::fromLatin1(QUrl::toPercentEncoding(page.ids.value(m.captured(1).toInt() - 1)));
        last = m.capturedEnd();
    }
    path += page.pattern.midRef(last);
    const QUrl url(base + path, QUrl::StrictMode);
    // The host is compared again because a pattern without a leading slash would run on into the
    // host name of the base.
    if (!isWebAddress(url) || url.host() != site.host())
        return fail(QStringLiteral("%1设置有误,无法打开此页面!请联系管理员检查网站地址。").arg(name));
    return url;
}

bool openSitePage(const SitePage& page)
{
    QString refusal;
    const QUrl url = sitePageUrl(page, &refusal);
    if (!url.isValid())
        return refuse(refusal);
    if (!launch(url))
        return refuse(QStringLiteral("没有可以打开网页的浏览器,请先安装浏览器!"));
    return true;
}

SitePage publicCompanyPage(const QString& companyId)
{
    return {QStringLiteral("publicSiteUrl"), QStringLiteral("/findPosAndCom/%1.html"), {companyId}, QString()};
}

SitePage publicPositionPage(const QString& companyId, const QString& positionId)
{
    return {QStringLiteral("publicSiteUrl"),
            QStringLiteral("/findPosAndCom/%1/%2.html"),
            {companyId, positionId},
            QString()};
}

bool openWebAddress(const QUrl& url, const QString& what)
{
    // An empty address is reported as a setting not made, apart from one that is made but wrong.
    if (url.isEmpty())
        return refuse(QStringLiteral("没有设置%1,无法打开!").arg(what));
    if (!isWebAddress(url))
        return refuse(QStringLiteral("%1不是 http 或 https 网址,无法打开!").arg(what));
    if (!launch(url))
        return refuse(QStringLiteral("没有可以打开网页的浏览器,请先安装浏览器!"));
    return true;
}

bool openMail(const QString& address, const QString& subject, const QString& body)
{
    // One plain address: nothing that could add recipients, headers or
    // attachments to the mail.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9._%+\\-]+@[A-Za-z0-9.\\-]+\\.[A-Za-z]{2,}$"));
    // Trimming comes before the match, as "$" would also accept a line break at the end.
    const QString to = address.trimmed();
    if (!plain.match(to).hasMatch())
        return refuse(QStringLiteral("邮箱地址不正确,无法发送邮件!"));
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(to);
    // An empty subject or body is left to the mail program to fill.
    QStringList fields;
    // Encoding keeps the text inside its field: the subject "A&B" becomes "A%26B" and cannot begin
    // another one.
    if (!subject.isEmpty())
        fields << QStringLiteral("subject=") + QString::fromLatin1(QUrl::toPercentEncoding(subject));
    if (!body.isEmpty())
        fields << QStringLiteral("body=") + QString::fromLatin1(QUrl::toPercentEncoding(body));
    // The values are already percent-encoded; DecodedMode would encode each "%" a second time.
    if (!fields.isEmpty())
        url.setQuery(fields.join(QLatin1Char('&')), QUrl::StrictMode);
    if (!launch(url))
        return refuse(QStringLiteral("没有可以发送邮件的程序,请先安装邮件软件!"));
    return true;
}

void setLauncher(Launcher l)
{
    launcher() = std::move(l);
}

} // namespace desktop
