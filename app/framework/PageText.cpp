#include "app/framework/PageText.h"

#include "convert/RecordText.h"
#include "data/SharedHelpers.h"
#include "platform/AppDir.h"

#ifdef QK_HAVE_DATACENTER
#include "data/center/DataCenterOpt.h"
#endif

#include <QDate>
#include <QDebug>
#include <QFileInfo>

namespace {
std::string toStd(const QString& s)
{
    const QByteArray b = s.toUtf8();
    return std::string(b.constData(), size_t(b.size()));
}

QString setting(const char* key)
{
#ifdef QK_HAVE_DATACENTER
    return DataCenterOpt::instance()->getConfigValue(QString::fromUtf8(key));
#else
    Q_UNUSED(key);
    return QString();
#endif
}
} // namespace

QString toGenderText(const QString& code)
{
    switch (code.toInt()) {
    case 1: return QString::fromUtf8("男");
    case 2: return QString::fromUtf8("女");
    default: return QString::fromUtf8("不限");
    }
}

void toDateRangeText(QString& out, const QString& from, const QString& to)
{
    out = from + QString::fromUtf8("至") + (to.isEmpty() ? QString::fromUtf8("今") : to);
}

void joinRange(QString& out, const QString& a, const QString& b)
{
    out = a + QLatin1Char('-') + b;
    if (out == QLatin1String("-"))
        out.clear();
}

void joinRangeStd(std::string& out, const std::string& a, const std::string& b)
{
    QString q;
    joinRange(q, QString::fromUtf8(a.data(), int(a.size())), QString::fromUtf8(b.data(), int(b.size())));
    out = toStd(q);
}

void joinPair(QString& out, const QString& a, const QString& b)
{
    out = a + QLatin1Char(':') + b;
    if (out == QLatin1String(":"))
        out.clear();
}

static void splitAt(const QString& text, QChar sep, QString& a, QString& b)
{
    const int i = text.indexOf(sep);
    if (i < 0)
        return;
    a = text.left(i);
    b = text.mid(i + 1);
}

void splitRange(const QString& text, QString& a, QString& b) { splitAt(text, QLatin1Char('-'), a, b); }
void splitPair(const QString& text, QString& a, QString& b) { splitAt(text, QLatin1Char(':'), a, b); }

void splitPairStd(const QString& text, std::string& a, std::string& b)
{
    QString qa, qb;
    splitPair(text, qa, qb);
    a = toStd(qa);
    b = toStd(qb);
}

void joinList(QString& out, const QStringList& items) { out = items.join(QLatin1Char(';')); }

void joinListStd(std::string& out, const QStringList& items)
{
    QString q;
    joinList(q, items);
    out = toStd(q);
}

QString toPageText(const QString& kind, const QString& text)
{
    // Chat text is inserted into the page as HTML: the one page-safe rule.
    if (kind != QLatin1String("txt"))
        return text;
    return pageSafeText(text);
}

QString yearsUntilNow(const QString& date)
{
    return yearsSinceDate(date);
}

QString toFileServerPath(const QString& relative)
{
    if (relative.isEmpty())
        return QString();
    return setting("ftpFileServerPath") + QLatin1Char('/') + relative;
}

QString mapServerPathToLocal(const QString& serverPath)
{
    if (serverPath.isEmpty())
        return QString();
    const QString prefix = setting("ftpFileServerPath");
    if (prefix.isEmpty())
        return QString();   // without the setting no server file can be reached
    QString out = serverPath;
    out.replace(prefix, QStringLiteral("/httpd"));
    return out;
}

QString toLocalFileUrl(const QString& localPath)
{
    if (localPath.isEmpty())
        return QString();
    const QString appDir = platform::appDirPath();
    if (!appDir.isEmpty() && localPath.contains(appDir))
        return QStringLiteral("..") + localPath.mid(appDir.size());
    return QStringLiteral("file:///") + localPath;
}

QString fetchServerFileUrl(const QString& serverPath)
{
    const QString ftpPath = mapServerPathToLocal(serverPath);
    if (ftpPath.isEmpty())
        return QString();
#ifdef QK_HAVE_DATACENTER
    QString local;
    if (DataCenterOpt::instance()->downloadFile(ftpPath, local, 8, nullptr) != 0)
        return QString();
    return toLocalFileUrl(local);
#else
    return QString();
#endif
}

QString uploadToFileServer(const QString& localPath)
{
    if (localPath.isEmpty())
        return QString();
    QString name = createUuidString();
    name.remove(QLatin1Char('{')).remove(QLatin1Char('}')).remove(QLatin1Char('-'));
    const QString fileName = QFileInfo(localPath).fileName();
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    name += QLatin1Char('.') + (dot >= 0 ? fileName.mid(dot + 1) : QString());
    QString ftpPath = QStringLiteral("/httpd/temp/") + name;
#ifdef QK_HAVE_DATACENTER
    QString remote;
    if (DataCenterOpt::instance()->uploadFile(ftpPath, localPath, 8, nullptr, remote) != 0)
        return QString();
    ftpPath.replace(QStringLiteral("/httpd"), setting("ftpFileServerPath"));
    qDebug().noquote() << "http path:\"" + ftpPath + "\"";
    return ftpPath;
#else
    return QString();
#endif
}
