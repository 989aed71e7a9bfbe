/*
 * Converts stored values to the text that pages show, and joins or splits compound values at a
 * separator. The file functions translate between three forms of a location: the address built on
 * the ftpFileServerPath setting, the server's own path under /httpd, and a URL for a local file.
 * Downloads and uploads go through DataCenterOpt, and a failed one gives an empty string. The Std
 * variants wrap the QString functions, so both follow the same rules.
 */
#include "app/framework/PageText.h"

#include "convert/QtText.h"
#include "convert/RecordText.h"
#include "data/SharedHelpers.h"
#include "data/center/DataCenterOpt.h"
#include "platform/AppDir.h"

#include <QDate>
#include <QDebug>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTime>

namespace {
QString setting(const char* key)
{
    return DataCenterOpt::instance()->getConfigValue(QString::fromUtf8(key));
}
} // namespace

QString toGenderText(const QString& code)
{
    // Empty or non-numeric text converts to 0 and so ends in the default case.
    switch (code.toInt()) {
    case 1: return QString::fromUtf8("男");
    case 2: return QString::fromUtf8("女");
    default: return QString::fromUtf8("不限");
    }
}

void toDateRangeText(QString& out, const QString& from, const QString& to)
{
    // An empty end means the range is still open: "2020-01" with no end becomes "2020-01至今".
    out = from + QString::fromUtf8("至") + (to.isEmpty() ? QString::fromUtf8("今") : to);
}

QString interviewTimeText(const QString& text)
{
    // The look-around at both ends refuses a match inside a longer run of digits, so "9:305" is
    // not cut to "9:30". Seconds and their fraction are matched only to be dropped.
    static const QRegularExpression at(QStringLiteral(
        "(?<!\\d)(\\d{4})-(\\d{1,2})-(\\d{1,2})[ T](\\d{1,2}):(\\d{1,2})(?::\\d{1,2}(?:\\.\\d+)?)?(?!\\d)"));
    QString out;
    int done = 0;
    QRegularExpressionMatchIterator it = at.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const QDate day(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
        const QTime time(m.captured(4).toInt(), m.captured(5).toInt());
        // `done` stays where it is, so an impossible date such as month 13 is copied unchanged
        // along with the text that follows it.
        if (!day.isValid() || !time.isValid())
            continue;
        out += text.midRef(done, m.capturedStart() - done);
        out += day.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ') + time.toString(QStringLiteral("HH:mm"));
        done = m.capturedEnd();
    }
    // A match never ends at 0, so 0 means nothing was rewritten. In "A 2026-12-21 9:30 B" the
    // match covers 2 to 17: "A " is copied, the time becomes "2026-12-21 09:30", and " B" is added
    // here.
    return done == 0 ? text : out + text.midRef(done);
}

void joinRange(QString& out, const QString& a, const QString& b)
{
    out = a + QLatin1Char('-') + b;
    // Only two empty ends give empty text. With one end missing the separator stays, as in "3-",
    // so splitRange() can still tell which end it was.
    if (out == QLatin1String("-"))
        out.clear();
}

void joinRangeStd(std::string& out, const std::string& a, const std::string& b)
{
    QString q;
    joinRange(q, qk::toQString(a), qk::toQString(b));
    out = qk::toStdString(q);
}

void joinPair(QString& out, const QString& a, const QString& b)
{
    out = a + QLatin1Char(':') + b;
    if (out == QLatin1String(":"))
        out.clear();
}

// Splits at the first separator, so "1-2-3" gives "1" and "2-3". Without a separator both outputs
// keep what they held. `text` must not be the same string as `a`, which is written before `b` is
// read from `text`.
static void splitAt(const QString& text, QChar sep, QString& a, QString& b)
{
    const int i = text.indexOf(sep);
    if (i < 0)
        return;
    a = text.left(i);
    b = text.mid(i + 1);
}

void splitRange(const QString& text, QString& a, QString& b)
{
    splitAt(text, QLatin1Char('-'), a, b);
}
void splitPair(const QString& text, QString& a, QString& b)
{
    splitAt(text, QLatin1Char(':'), a, b);
}

void splitPairStd(const QString& text, std::string& a, std::string& b)
{
    QString qa, qb;
    splitPair(text, qa, qb);
    // Unlike splitPair(), this overwrites both outputs even without a separator; they are then
    // empty.
    a = qk::toStdString(qa);
    b = qk::toStdString(qb);
}

void joinList(QString& out, const QStringList& items)
{
    // Empty items keep their place: "a", "" and "b" give "a;;b".
    out = items.join(QLatin1Char(';'));
}

void joinListStd(std::string& out, const QStringList& items)
{
    QString q;
    joinList(q, items);
    out = qk::toStdString(q);
}

QString toPageText(const QString&, const QString& text)
{
    // A chat message reaches the page as record text, whatever its kind:
    // the page reads it back once, so it shows as it was sent.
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
    // Replacing an empty prefix would insert "/httpd" throughout the path.
    if (prefix.isEmpty())
        return QString(); // without the setting no server file can be reached
    QString out = serverPath;
    // The result is a path on the server, the form downloadFile() is given here. A path without
    // the prefix passes through unchanged.
    out.replace(prefix, QStringLiteral("/httpd"));
    return out;
}

QString toLocalFileUrl(const QString& localPath)
{
    if (localPath.isEmpty())
        return QString();
    const QString appDir = platform::appDirPath();
    // With the program in C:/app, "C:/app/temp/a.png" becomes "../temp/a.png", which resolves from
    // a page one folder below the program's directory.
    if (!appDir.isEmpty() && localPath.contains(appDir))
        return QStringLiteral("..") + localPath.mid(appDir.size());
    return QStringLiteral("file:///") + localPath;
}

QString fetchServerFileUrl(const QString& serverPath)
{
    const QString ftpPath = mapServerPathToLocal(serverPath);
    if (ftpPath.isEmpty())
        return QString();
    QString local;
    if (DataCenterOpt::instance()->downloadFile(ftpPath, local, TransferServerFile, nullptr) != ResultOk)
        return QString();
    return toLocalFileUrl(local);
}

QString uploadToFileServer(const QString& localPath)
{
    if (localPath.isEmpty())
        return QString();
    // A fresh name keeps two uploads of files with the same name apart; only the extension of the
    // local file is kept.
    QString name = createUuidString();
    name.remove(QLatin1Char('{')).remove(QLatin1Char('}')).remove(QLatin1Char('-'));
    const QString fileName = QFileInfo(localPath).fileName();
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    // "a.tar.gz" contributes "gz"; a name without a dot leaves a bare dot at the end.
    name += QLatin1Char('.') + (dot >= 0 ? fileName.mid(dot + 1) : QString());
    QString ftpPath = QStringLiteral("/httpd/temp/") + name;
    QString remote;
    if (DataCenterOpt::instance()->uploadFile(ftpPath, localPath, TransferServerFile, nullptr, remote) != ResultOk)
        return QString();
    // Turns the server path back into the address form, the reverse of mapServerPathToLocal(), so
    // the result can later be passed to fetchServerFileUrl().
    ftpPath.replace(QStringLiteral("/httpd"), setting("ftpFileServerPath"));
    qDebug().noquote() << "http path:\"" + ftpPath + "\"";
    return ftpPath;
}
