/*
 * Narrows files and folders to owner-only permissions, checking type and owner before touching the
 * mode. The database helper runs the file check over the database and its companions, then
 * restricts their folder.
 */
#include "platform/PrivateFiles.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

bool ours(const struct stat& st)
{
    return st.st_uid == ::geteuid();
}

} // namespace

bool makePrivateFile(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat st;
    // lstat looks at a symbolic link itself, so a link fails the regular-file test and its target
    // keeps its mode.
    if (path.isEmpty() || ::lstat(name.constData(), &st) != 0 || !S_ISREG(st.st_mode) || !ours(st))
        return false;
    return (st.st_mode & 07777) == 0600 || ::chmod(name.constData(), 0600) == 0;
}

bool createPrivateFile(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    // Without O_TRUNC an existing file keeps its content; the mode here counts only at creation,
    // so the call below also corrects an older file.
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    return makePrivateFile(path);
}

bool makePrivateFolder(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat st;
    if (path.isEmpty() || ::stat(name.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || !ours(st))
        return false;
    // A folder others may write to (sticky, as /tmp) is theirs as much as ours.
    if (st.st_mode & (S_ISVTX | S_IWOTH))
        return false;
    return (st.st_mode & 07777) == 0700 || ::chmod(name.constData(), 0700) == 0;
}

void makeDatabasePrivate(const QString& path)
{
    // Results are dropped because a companion file may simply not exist.
    for (const char* companion : {"", "-journal", "-wal", "-shm"})
        makePrivateFile(path + QLatin1String(companion));
    makePrivateFolder(QFileInfo(path).absolutePath());
}

void keepNewFilesPrivate()
{
    ::umask(077);
}

} // namespace platform
