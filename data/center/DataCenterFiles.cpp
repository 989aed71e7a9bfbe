#include "data/center/DataCenterOpt.h"

#include "convert/LoginUserRecord.h"
#include "convert/QtText.h"
#include "convert/ResumeRecords.h"
#include "data/center/DataCenterCalls.h"
#include "data/center/DataCenterGroups.h"
#include "data/center/FtpOpt.h"
#include "data/center/PrintCalls.h"
#include "platform/AppDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUuid>

namespace {

// Last component of a server path; "" when it is no plain file name.
QString plainFileName(const QString& path)
{
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") || name.contains(QLatin1Char('\\'))
        || name.contains(QChar(0)))
        return QString();
    return name;
}

// A server path in normal form: absolute, single slashes, "." and ".."
// resolved. "" when it is empty, climbs above the server's root or holds a
// backslash (a separator to some servers) or a zero character. Server paths
// come from answers and pages, so only this form goes out.
QString normalRemotePath(const QString& path)
{
    if (path.isEmpty() || path.contains(QLatin1Char('\\')) || path.contains(QChar(0)))
        return QString();
    const QString clean = QDir::cleanPath(QLatin1Char('/') + path);
    if (clean.split(QLatin1Char('/')).contains(QStringLiteral("..")))
        return QString();
    return clean;
}

// The server path of a resume file a page uploads (an import puts the chosen
// files into one folder): no "." or ".." steps, so the file lands in the
// folder named, and a plain file name at the end. "" otherwise.
QString resumeUploadPath(const QString& path)
{
    const QStringList steps = path.split(QLatin1Char('/'));
    if (steps.contains(QStringLiteral(".")) || steps.contains(QStringLiteral("..")) || plainFileName(path).isEmpty())
        return QString();
    return normalRemotePath(path);
}

// The leading server folder whose files are mirrored below "downloads/temp".
const QLatin1String kServerFilesFolder("/httpd");

// The rest of a normalised server path below "/httpd" ("/a/b.png"), or ""
// when the path does not start with that folder.
QString belowServerFilesFolder(const QString& remote)
{
    if (!remote.startsWith(kServerFilesFolder + QLatin1Char('/')))
        return QString();
    return remote.mid(kServerFilesFolder.size());
}

// True when the path, once cleaned, lies below the folder.
bool insideFolder(const QString& path, const QString& folder)
{
    return QDir::cleanPath(path).startsWith(QDir::cleanPath(folder) + QLatin1Char('/'));
}

// The leading doctype line that resume uploads leave out.
bool startsWithDoctypeLine(QFile& in)
{
    return in.readLine().contains("<!DOCTYPE HTML>");
}

bool isHtmlPath(const QString& path)
{
    return path.contains(QLatin1String(".html")) || path.contains(QLatin1String(".htm"));
}

// An HTML resume that starts with a doctype line is uploaded from a copy
// without it, below "downloads/temp": the recruiter's own file is never
// rewritten. "" when the file is uploaded as it is.
QString uploadCopyWithoutDoctype(const QString& path)
{
    if (!isHtmlPath(path))
        return QString();
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text) || !startsWithDoctypeLine(in))
        return QString();
    const QByteArray rest = in.readAll();
    const QString folder = platform::appDirPath() + QStringLiteral("/downloads/temp");
    if (!QDir().mkpath(folder))
        return QString();
    const QString copy = folder + QStringLiteral("/upload-") + QUuid::createUuid().toString(QUuid::WithoutBraces)
                         + QLatin1Char('-') + QFileInfo(path).fileName();
    QSaveFile out(copy);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || out.write(rest) != rest.size() || !out.commit())
        return QString();
    return copy;
}

int waitedResult(int status)
{
    return status == 1 ? 0 : -1;
}

} // namespace

int DataCenterOpt::uploadFile(const QString& remotePath, const QString& localFile, TransferKind kind,
                              FileOptObj* listener, QString& remoteOut)
{
    auto* job = new FtpOptParam;
    job->download = false;
    job->listener = listener;
    switch (kind) {
    case 1:
    case 8: {
        const QString remote = kind == 1 ? resumeUploadPath(remotePath) : normalRemotePath(remotePath);
        if (remote.isEmpty()) {
            delete job;
            return -1;
        }
        const QString copy = kind == 1 ? uploadCopyWithoutDoctype(localFile) : QString();
        job->localPath = localFile;
        job->sourcePath = copy.isEmpty() ? localFile : copy;
        job->remotePath = remote;
        job->wait = true;
        job->timeoutMs = kResumeUploadWaitMs;
        // The job may be gone once addJob returns: only its status (and
        // why it failed) is read.
        QString failure;
        const int status = m_ftpOpt->addJob(job, &failure);
        // A transfer still running after the wait keeps reading its copy.
        if (!copy.isEmpty() && status != 0)
            QFile::remove(copy);
        if (status != 1) {
            setLastError(failure);
            return -1;
        }
        if (kind == 8)
            remoteOut = remote;
        return 0;
    }
    case 2:
    case 3:
        job->localPath = localFile;
        job->sourcePath = localFile;
        job->remotePath = remotePath;
        m_ftpOpt->addJob(job);
        return 0;
    case 4:
    case 5:
    case 6: {
        // remotePath is a base name here (the account id).
        const QString suffix = kind == 4   ? QStringLiteral("_map")
                               : kind == 5 ? QStringLiteral("_logo")
                                           : QStringLiteral("_license");
        const QString name = plainFileName(remotePath + suffix);
        if (remotePath.isEmpty() || remotePath.contains(QLatin1Char('/')) || name.isEmpty()) {
            delete job;
            return -1;
        }
        job->localPath = platform::appDirPath() + QStringLiteral("/downloads/company/") + name;
        job->sourcePath = localFile;
        const QString remote = kServerFilesFolder + QStringLiteral("/company/") + name;
        job->remotePath = remote;
        job->wait = true;
        job->timeoutMs = 60000;
        if (m_ftpOpt->addJob(job) != 1)
            return -1;
        remoteOut = belowServerFilesFolder(remote);
        return 0;
    }
    default: delete job; return 0;
    }
}

int DataCenterOpt::downloadFile(const QString& remotePath, QString& localPath, TransferKind kind, FileOptObj* listener)
{
    const QString appDir = platform::appDirPath();
    auto* job = new FtpOptParam;
    job->download = true;
    job->listener = listener;
    switch (kind) {
    case 1: {
        const QString remote = normalRemotePath(remotePath);
        const QString name = plainFileName(remote);
        if (name.isEmpty()) {
            delete job;
            return -1;
        }
        QDir().mkpath(appDir + QStringLiteral("/downloads/rsm"));
        job->remotePath = remote;
        job->localPath = appDir + QStringLiteral("/downloads/rsm/") + name;
        job->overwrite = false;
        job->wait = true;
        job->timeoutMs = 60000;
        localPath = job->localPath;
        return waitedResult(m_ftpOpt->addJob(job));
    }
    case 2:
    case 3:
        // A file without a name would be written beside the folder named
        // and renamed onto it: refused before anything is written.
        if (plainFileName(localPath).isEmpty() || plainFileName(remotePath).isEmpty()) {
            delete job;
            return -1;
        }
        job->remotePath = remotePath;
        job->localPath = localPath;
        job->sourcePath = localPath;
        m_ftpOpt->addJob(job);
        return 0;
    case 4:
    case 5:
    case 6:
    case 7: {
        // Here the second argument carries the server path.
        const QString remote = normalRemotePath(localPath);
        const QString name = plainFileName(remote);
        if (name.isEmpty()) {
            delete job;
            return -1;
        }
        const QString folder = kind == 7 ? QStringLiteral("/downloads/rsm/cert/")
                                         : QStringLiteral("/downloads/company/");
        QDir().mkpath(appDir + folder);
        job->remotePath = kind == 7 ? remote : kServerFilesFolder + remote;
        job->localPath = appDir + folder + name;
        job->overwrite = kind != 7;
        m_ftpOpt->addJob(job);
        return 0;
    }
    case 8: {
        // A server file below "/httpd" is mirrored below "downloads/temp";
        // any other path is refused.
        const QString remote = normalRemotePath(remotePath);
        const QString rest = belowServerFilesFolder(remote);
        const QString tempRoot = appDir + QStringLiteral("/downloads/temp");
        const QString local = QDir::cleanPath(tempRoot + rest);
        if (rest.isEmpty() || !insideFolder(local, tempRoot) || plainFileName(local).isEmpty()) {
            delete job;
            return -1;
        }
        job->remotePath = remote;
        job->localPath = local;
        job->overwrite = false;
        job->wait = true;
        job->timeoutMs = 6000;
        localPath = job->localPath;
        QDir().mkpath(QFileInfo(job->localPath).absolutePath());
        return waitedResult(m_ftpOpt->addJob(job));
    }
    default: delete job; return 0;
    }
}

QString DataCenterOpt::getTransferSourcePath(const QString& path)
{
    if (path.isEmpty())
        return QString();
    return m_ftpOpt->finishedFilePath(path);
}

int DataCenterOpt::removeHtmlDoctypeLine(const QString& path)
{
    if (!QFileInfo::exists(path))
        return -1;
    if (!isHtmlPath(path))
        return -1;
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text) || !startsWithDoctypeLine(in))
        return 0;
    const QByteArray rest = in.readAll();
    in.close();
    QSaveFile out(path);
    if (out.open(QIODevice::WriteOnly | QIODevice::Text | QIODevice::Unbuffered) && out.write(rest) == rest.size())
        out.commit();
    return 0;
}

int DataCenterOpt::getPrintDocument(const QVector<ResumeRecord>& resumes, QVector<QString>& paths)
{
    if (!isOnlineUser())
        return -1;
    QStringList ids;
    for (const ResumeRecord& r : resumes)
        ids.append(QString::fromStdString(r.id));
    PrintCalls* print = callGroup(m_serviceCall, &DataCenterCalls::printCalls);
    bool answered = false;
    bool unstored = false;
    if (print && print->getPrintDocument(qk::toStdString(ids.join(QLatin1Char(';'))), paths, &answered, &unstored))
        return 0;
    if (unstored)
        return 3;
    return answered ? 2 : 1;
}
