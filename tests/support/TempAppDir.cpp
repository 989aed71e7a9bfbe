/*
 * Sets up a scratch application folder, points the process at it and fills it on request with
 * written files or copies from the build. The override is shared by the whole process, so only one
 * such object should live at a time.
 */
#include "tests/support/TempAppDir.h"

#include "platform/AppDir.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

TempAppDir::TempAppDir()
{
    QDir root(m_dir.path());
    for (const char* sub : {"ini", "html", "log", "downloads"})
        root.mkpath(sub);
    platform::setAppDirOverride(m_dir.path());
}

TempAppDir::~TempAppDir()
{
    // Runs before m_dir is destroyed, so the override never names a removed folder.
    platform::setAppDirOverride(QString());
}

bool TempAppDir::writeFile(const QString& relative, const QByteArray& content) const
{
    const QString target = filePath(relative);
    QDir().mkpath(QFileInfo(target).absolutePath());
    QFile f(target);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return f.write(content) == content.size();
}

static bool copyTree(const QString& from, const QString& to)
{
    QFileInfo info(from);
    if (info.isFile()) {
        QDir().mkpath(QFileInfo(to).absolutePath());
        // QFile::copy() refuses to overwrite an existing file.
        QFile::remove(to);
        return QFile::copy(from, to);
    }
    if (!info.isDir())
        return false;
    // Lists files only, so empty folders are not recreated. "css/a.css" below `from` lands at
    // "css/a.css" below `to`; a failed copy stops the loop and leaves the earlier files in place.
    QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + "/" + QDir(from).relativeFilePath(file);
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile::remove(target);
        if (!QFile::copy(file, target))
            return false;
    }
    return true;
}

bool TempAppDir::copyFromBuild(const QString& relative) const
{
    return copyTree(buildAppDir() + "/" + relative, filePath(relative));
}

QString TempAppDir::buildAppDir()
{
    return QString::fromUtf8(qgetenv("QK_APP_BUILD_DIR"));
}

QString TempAppDir::sourceDir()
{
    return QString::fromUtf8(qgetenv("QK_SOURCE_DIR"));
}
