#include "launcher/UpdateArchive.h"

#include "launcher/zip/globalfun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QVector>

#include <quazip5/quazip.h>
#include <quazip5/quazipfile.h>
#include <quazip5/quazipfileinfo.h>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kComponentMax = 255; // bytes of one name on the file system
constexpr int kNameMax = 4000;     // bytes of a whole entry name
constexpr qint64 kChunk = 256 * 1024;

QString destinationFolder(const QString& archivePath, const QString& destination)
{
    if (QDir::isAbsolutePath(destination))
        return QDir::cleanPath(destination);
    // Relative: below the archive's own folder.
    const QStringList pieces = splitText(archivePath, QStringLiteral("/"));
    QString folder = pieces.size() > 1 ? pieces.first() : QStringLiteral(".");
    for (int i = 1; i + 1 < pieces.size(); ++i)
        folder += QLatin1Char('/') + pieces.at(i);
    if (folder.isEmpty())
        folder = QStringLiteral("/");
    return QDir::cleanPath(folder + QLatin1Char('/') + destination);
}

// The entry's path components when its name can be laid exactly as the
// archive spells it; empty otherwise (absolute, climbing, empty or "."
// parts, bytes that are not UTF-8, a part longer than a file name may be).
QStringList nameParts(const QString& name)
{
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.contains(QChar(0))
        || name.contains(QChar::ReplacementCharacter) || name.toUtf8().size() > kNameMax)
        return {};
    QString body = name;
    if (body.endsWith(QLatin1Char('/')))
        body.chop(1);
    const QStringList parts = body.split(QLatin1Char('/'));
    for (const QString& part : parts) {
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String("..")
            || part.toUtf8().size() > kComponentMax)
            return {};
    }
    return parts;
}

QByteArray native(const QString& path)
{
    return QFile::encodeName(path);
}

struct Entry
{
    QStringList parts;
    bool folder = false;
    quint64 size = 0;
    int mode = -1; // recorded Unix mode, -1 when the archive has none
    QString target;
    QString existing;    // the deepest folder on the way that is there, links resolved
    QStringList missing; // the folders to make below it
    QString staged;      // temporary file beside the target
};

// The Unix file type and mode an entry made on a Unix system records.
bool entryKind(const QuaZipFileInfo64& info, bool folderName, int* mode)
{
    *mode = -1;
    if ((info.versionCreated >> 8) != 3)
        return true;
    const unsigned unixMode = info.externalAttr >> 16;
    const unsigned type = unixMode & S_IFMT;
    if (type != 0 && type != (folderName ? unsigned(S_IFDIR) : unsigned(S_IFREG)))
        return false; // a link, device or pipe is never laid
    if (unixMode & S_IRWXU)
        *mode = int(unixMode & 0777);
    return true;
}

// Reads the current entry to its end, checking its size and checksum;
// writes it to fd when fd >= 0. False for a damaged entry or a failed write.
enum class Read { Ok, Damaged, WriteFailed };
Read readEntry(QuaZip& zip, quint64 declared, int fd, quint64* written, quint64 total)
{
    // One reader per entry: a reader whose close failed (a bad checksum)
    // counts as still open and cannot be used again.
    QuaZipFile entry(&zip);
    if (!entry.open(QIODevice::ReadOnly))
        return Read::Damaged;
    QByteArray buffer(int(kChunk), Qt::Uninitialized);
    quint64 count = 0;
    Read result = Read::Ok;
    for (;;) {
        const qint64 n = entry.read(buffer.data(), kChunk);
        if (n < 0) {
            result = Read::Damaged;
            break;
        }
        if (n == 0)
            break;
        count += quint64(n);
        // More than the archive declares: stop before it is written.
        if (count > declared) {
            result = Read::Damaged;
            break;
        }
        if (fd >= 0) {
            if (*written + quint64(n) > total) {
                result = Read::Damaged;
                break;
            }
            const char* p = buffer.constData();
            qint64 left = n;
            while (left > 0) {
                const ssize_t w = ::write(fd, p, size_t(left));
                if (w < 0 && errno == EINTR)
                    continue;
                if (w <= 0) {
                    result = Read::WriteFailed;
                    break;
                }
                p += w;
                left -= w;
            }
            if (result != Read::Ok)
                break;
            *written += quint64(n);
        }
    }
    entry.close();
    if (result == Read::Ok && (entry.getZipError() != UNZ_OK || count != declared))
        result = Read::Damaged;
    return result;
}

// What is at a path, links not followed: 0 nothing, 'd' folder, 'f' file
// (with *mode), 'l' link, '?' anything else.
char kindAt(const QString& path, int* mode = nullptr)
{
    struct stat st;
    if (::lstat(native(path).constData(), &st) != 0)
        return errno == ENOENT ? 0 : '?';
    if (mode)
        *mode = int(st.st_mode & 07777);
    if (S_ISLNK(st.st_mode))
        return 'l';
    if (S_ISDIR(st.st_mode))
        return 'd';
    if (S_ISREG(st.st_mode))
        return 'f';
    return '?';
}

enum class Place { Ok, Blocked, LinkOut };

// Finds where an entry goes. A folder on the way that is a link is followed
// when it leads to a folder inside the application folder (a setup that
// keeps ini/ elsewhere in the folder), and refused when it leads anywhere
// else: the entry would land outside, or replace the folder the link keeps.
// A target that is itself a link to a file is replaced by the new file.
Place placeEntry(const QString& root, const QString& canonicalRoot, Entry& e)
{
    QString path = root;
    const int n = e.parts.size();
    for (int i = 0; i < n; ++i) {
        const QString candidate = path + QLatin1Char('/') + e.parts.at(i);
        int mode = 0;
        const char kind = kindAt(candidate, &mode);
        const bool asFolder = i + 1 < n || e.folder;
        if (kind == 0) {
            e.existing = path;
            e.missing = e.parts.mid(i, e.folder ? n - i : n - i - 1);
            e.target = candidate;
            for (int j = i + 1; j < n; ++j)
                e.target += QLatin1Char('/') + e.parts.at(j);
            return Place::Ok;
        }
        if (kind == '?')
            return Place::Blocked;
        if (asFolder) {
            if (kind == 'f')
                return Place::Blocked;
            if (kind == 'l') {
                const QFileInfo link(candidate);
                const QString to = link.canonicalFilePath();
                if (to.isEmpty() || !QFileInfo(to).isDir()
                    || (to != canonicalRoot && !to.startsWith(canonicalRoot + QLatin1Char('/')))) {
                    e.target = QStringList(e.parts.mid(0, i + 1)).join(QLatin1Char('/')); // named in the refusal
                    return Place::LinkOut;
                }
                path = to;
                continue;
            }
            path = candidate;
            continue;
        }
        // The file itself: a folder, or a file marked read-only, stays as
        // it is.
        if (kind == 'd' || (kind == 'f' && !(mode & S_IWUSR)))
            return Place::Blocked;
        e.existing = path;
        e.target = candidate;
        return Place::Ok;
    }
    e.existing = path;
    e.target = path;
    return Place::Ok;
}

// Makes the folders an entry needs; those it made go to *made.
bool makeFolders(const Entry& e, QStringList* made)
{
    QString path = e.existing;
    for (const QString& part : e.missing) {
        path += QLatin1Char('/') + part;
        if (::mkdir(native(path).constData(), 0755) == 0)
            made->append(path);
        else if (!(errno == EEXIST && kindAt(path) == 'd'))
            return false;
    }
    return true;
}

// What an earlier run left staged when it was killed: files of our own
// temporary pattern, never anything else.
void removeLeftovers(const QString& folder)
{
    const QStringList names = QDir(folder).entryList({QStringLiteral(".update-??????")},
                                                     QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        const QString path = folder + QLatin1Char('/') + name;
        if (kindAt(path) == 'f')
            ::unlink(native(path).constData());
    }
}

// Undoes the staging: the temporary files and the folders it made.
void removeStaged(const QVector<Entry>& entries, const QStringList& made)
{
    for (const Entry& e : entries) {
        if (!e.staged.isEmpty())
            ::unlink(native(e.staged).constData());
    }
    for (int i = made.size() - 1; i >= 0; --i)
        ::rmdir(native(made.at(i)).constData());
}

struct Laid
{
    QString target;
    QString old; // the file it replaced, under a second name; "" for none
};

// A second name (a hard link) for what is at a path, a file or a link not
// followed, beside it under the staging pattern; "" when none can be made.
QString keepOld(const QString& path)
{
    const QString folder = QFileInfo(path).path();
    for (int attempt = 0; attempt < 5; ++attempt) {
        QByteArray name = native(folder + QStringLiteral("/.update-XXXXXX"));
        const int fd = ::mkstemp(name.data());
        if (fd < 0)
            return QString();
        ::close(fd);
        ::unlink(name.constData());
        if (::link(native(path).constData(), name.constData()) == 0)
            return QFile::decodeName(name);
        if (errno != EEXIST)
            return QString();
    }
    return QString();
}

// Undoes the renames, last first: the old file back, a new one gone.
void putBack(const QVector<Laid>& laid)
{
    for (int i = laid.size() - 1; i >= 0; --i) {
        const Laid& l = laid.at(i);
        if (l.old.isEmpty())
            ::unlink(native(l.target).constData());
        else
            ::rename(native(l.old).constData(), native(l.target).constData());
    }
}

bool refuse(QString* why, const QString& text)
{
    if (why)
        *why = text;
    return false;
}

} // namespace

bool extractZip(const QString& archivePath, const QString& destination, QString* why, const ExtractLimits& limits)
{
    QFile archive(archivePath);
    if (!archive.open(QIODevice::ReadOnly))
        return refuse(why, QStringLiteral("更新包已损坏或不完整"));
    return extractZip(archive, destination, why, limits);
}

bool extractZip(QIODevice& archive, const QString& destination, QString* why, const ExtractLimits& limits)
{
    const QString damaged = QStringLiteral("更新包已损坏或不完整");
    const auto* file = qobject_cast<QFileDevice*>(&archive);
    const QString archivePath = file ? file->fileName() : QStringLiteral("./archive");
    if (!archive.isOpen() && !archive.open(QIODevice::ReadOnly))
        return refuse(why, damaged);
    if (!archive.seek(0))
        return refuse(why, damaged);
    QuaZip zip(&archive);
    zip.setAutoClose(false);
    zip.setFileNameCodec("UTF-8");
    if (!zip.open(QuaZip::mdUnzip) || !zip.goToFirstFile())
        return refuse(why, damaged);
    const QString root = destinationFolder(archivePath, destination);
    const QString canonicalRoot = QFileInfo(root).exists() ? QFileInfo(root).canonicalFilePath() : root;
    const QString badName = QStringLiteral("更新包中有无法按原名安装的文件名");
    // One path is either a file or a folder of the package, never both.
    QSet<QString> files;
    QSet<QString> folders;

    // 1. The whole archive is checked before anything on disk changes.
    QVector<Entry> entries;
    quint64 declaredTotal = 0;
    for (bool more = true; more; more = zip.goToNextFile()) {
        QuaZipFileInfo64 info;
        if (!zip.getCurrentFileInfo(&info))
            return refuse(why, damaged);
        Entry e;
        // The name as stored, whole (the short form QuaZip also offers is
        // cut at 256 bytes).
        e.parts = nameParts(info.name);
        if (e.parts.isEmpty())
            return refuse(why, badName);
        e.folder = info.name.endsWith(QLatin1Char('/'));
        const int folderParts = e.folder ? e.parts.size() : e.parts.size() - 1;
        for (int i = 1; i <= folderParts; ++i) {
            const QString folder = QStringList(e.parts.mid(0, i)).join(QLatin1Char('/'));
            if (files.contains(folder))
                return refuse(why, badName);
            folders.insert(folder);
        }
        if (!e.folder) {
            const QString file = e.parts.join(QLatin1Char('/'));
            if (folders.contains(file))
                return refuse(why, badName);
            files.insert(file);
        }
        if (!entryKind(info, e.folder, &e.mode))
            return refuse(why, QStringLiteral("更新包中有链接或特殊文件"));
        e.size = e.folder ? 0 : info.uncompressedSize;
        declaredTotal += e.size;
        if (e.size > limits.entryBytes || declaredTotal > limits.totalBytes)
            return refuse(why, QStringLiteral("更新包解压后过大"));
        const Place place = placeEntry(root, canonicalRoot, e);
        if (place == Place::LinkOut)
            return refuse(
                why, QStringLiteral("程序文件夹中的文件夹%1是指向程序文件夹以外的链接,更新不能替换它").arg(e.target));
        if (place != Place::Ok)
            return refuse(why, QStringLiteral("程序文件夹中有文件无法替换"));
        if (!e.folder) {
            quint64 none = 0;
            if (readEntry(zip, e.size, -1, &none, 0) != Read::Ok)
                return refuse(why, damaged);
        }
        entries.append(e);
    }
    if (zip.getZipError() != UNZ_OK)
        return refuse(why, damaged); // the directory broke off before its end
    bool anyFile = false;
    for (const Entry& e : entries)
        anyFile = anyFile || !e.folder;
    if (!anyFile)
        return refuse(why, QStringLiteral("更新包中没有文件"));

    // 2. Every file is staged beside its target.
    if (!QDir().mkpath(root))
        return refuse(why, QStringLiteral("程序文件夹无法写入"));
    const QString writeFailed = QStringLiteral("写入文件失败(磁盘空间不足或没有写入权限)");
    quint64 written = 0;
    int index = 0;
    QSet<QString> cleaned;
    QStringList made;
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile(), ++index) {
        if (index >= entries.size()) {
            removeStaged(entries, made);
            return refuse(why, damaged);
        }
        Entry& e = entries[index];
        if (!makeFolders(e, &made)) {
            removeStaged(entries, made);
            return refuse(why, writeFailed);
        }
        if (e.folder)
            continue;
        const QString folder = QFileInfo(e.target).path();
        if (!cleaned.contains(folder)) {
            cleaned.insert(folder);
            removeLeftovers(folder);
        }
        int mode = e.mode;
        if (mode < 0 && kindAt(e.target, &mode) != 'f')
            mode = 0644;
        // Never writable by group or others, always by the owner: the next
        // release replaces it.
        mode = (mode & 0755) | S_IWUSR | S_IRUSR;
        QByteArray name = native(folder + QStringLiteral("/.update-XXXXXX"));
        const int fd = ::mkstemp(name.data());
        if (fd < 0) {
            removeStaged(entries, made);
            return refuse(why, writeFailed);
        }
        e.staged = QFile::decodeName(name);
        const Read r = readEntry(zip, e.size, fd, &written, limits.totalBytes);
        const bool closed = ::fchmod(fd, mode_t(mode)) == 0 && ::close(fd) == 0;
        if (r != Read::Ok || !closed) {
            removeStaged(entries, made);
            return refuse(why, r == Read::Damaged ? damaged : writeFailed);
        }
    }
    zip.close();

    // 3. Laid: a rename replaces a link itself and never writes through it.
    // What each one replaces keeps a second name until all are in place, so
    // a rename that fails puts back every one before it.
    QVector<Laid> laid;
    for (Entry& e : entries) {
        if (e.staged.isEmpty())
            continue;
        // A file system without hard links lays the file as before, with
        // nothing to put back.
        const QString old = kindAt(e.target) != 0 ? keepOld(e.target) : QString();
        if (::rename(native(e.staged).constData(), native(e.target).constData()) != 0) {
            if (!old.isEmpty())
                ::unlink(native(old).constData());
            putBack(laid);
            removeStaged(entries, made);
            return refuse(why, writeFailed);
        }
        e.staged.clear();
        laid.append({e.target, old});
    }
    for (const Laid& l : laid) {
        if (!l.old.isEmpty())
            ::unlink(native(l.old).constData());
    }
    return true;
}
