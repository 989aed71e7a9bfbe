#include "launcher/zip/globalfun_files.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include "launcher/zip/globalfun_internal.h"

using globalfun_detail::withSlash;

bool removeFile(const QString& path)
{
    return !path.isEmpty() && QFile::remove(path);
}

bool fileExists(const QString& path)
{
    return !path.isEmpty() && QFile::exists(path);
}

QStringList findFiles(const QDir& folder, const QString& pattern, const QString& text, Qt::CaseSensitivity sensitivity)
{
    const QString base = withSlash(folder.path());
    const QStringList names = folder.entryList(QStringList{pattern}, QDir::Files | QDir::NoSymLinks);
    QStringList result;
    for (const QString& name : names) {
        if (text.isEmpty()) {
            result.append(base + name);
            continue;
        }
        QFile file(folder.absoluteFilePath(name));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        QTextStream in(&file);
        in.setCodec("UTF-8");
        while (!in.atEnd()) {
            if (in.readLine().contains(text, sensitivity)) {
                result.append(base + name);
                break;
            }
        }
    }
    return result;
}

QStringList findFilesRecursive(const QString& folderPath, const QString& pattern, bool recursive)
{
    const QString path = withSlash(folderPath);
    QStringList result;
    if (recursive) {
        const QStringList subfolders = QDir(path).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        for (const QString& sub : subfolders)
            result += findFilesRecursive(path + sub, pattern, true);
    }
    result += findFiles(QDir(path), pattern, QString(), Qt::CaseSensitive);
    return result;
}

QString folderOfFilePath(const QString& path)
{
    if (path.isEmpty())
        return QString();
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    if (slash < 0)
        return QString();
    if (dot < 0)
        return path;
    if (slash < dot)
        return path.left(slash + 1);
    return path;
}

QString fileNameOfPath(const QString& path)
{
    if (path.isEmpty())
        return QString();
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash < 0)
        return path;
    return path.mid(slash + 1);
}

QString parentFolderOf(const QString& folderPath)
{
    if (folderPath.isEmpty())
        return QString();
    const QString path = withSlash(folderPath);
    const int last = path.size() - 1;
    const int before = path.lastIndexOf(QLatin1Char('/'), last - 1);
    if (last < 1 || before < 0)
        return QString();
    return path.left(before + 1);
}

bool copyFileOver(const QString& source, const QString& target)
{
    if (!QFile::exists(source))
        return false;
    // Copying a file onto itself would delete it first.
    const QString sourceFile = QFileInfo(source).canonicalFilePath();
    if (QFileInfo::exists(target) && QFileInfo(target).canonicalFilePath() == sourceFile)
        return true;
    if (QFile::exists(target)) {
        const QFile::Permissions permissions = QFile::permissions(target);
        if (!(permissions & QFile::WriteUser))
            QFile::setPermissions(target, permissions | QFile::WriteUser | QFile::WriteOwner);
        QFile::remove(target);
    }
    if (!QFile::exists(target)) {
        const QString folder = folderOfFilePath(target);
        QDir().mkpath(folder);
        GF_TRACE_VALUE("tmpDstString", folder);
    }
    return QFile::copy(source, target);
}

void copyFolder(const QDir& source, const QDir& target, bool recursive)
{
    const QString s = withSlash(source.absolutePath());
    const QString d = withSlash(target.absolutePath());
    QDir().mkdir(d);
    if (recursive) {
        // A target inside the source is not walked into again.
        const QString targetCanonical = QFileInfo(d).canonicalFilePath();
        const QStringList subfolders = QDir(s).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        for (const QString& sub : subfolders) {
            if (!targetCanonical.isEmpty() && QFileInfo(s + sub).canonicalFilePath() == targetCanonical)
                continue;
            copyFolder(QDir(s + sub), QDir(d + sub), true);
        }
    }
    const QStringList files = findFiles(QDir(s), QStringLiteral("*"), QString());
    for (const QString& file : files)
        copyFileOver(file, d + fileNameOfPath(file));
}
