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
    QString staged; // temporary file beside the target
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

// Makes each folder of the path below root a real folder: a link on the way
// is replaced, never followed.
bool realFolders(const QString& root, const QStringList& parts, int count)
{
    QString path = root;
    for (int i = 0; i < count; ++i) {
        path += QLatin1Char('/') + parts.at(i);
        const char kind = kindAt(path);
        if (kind == 'd')
            continue;
        if (kind == 'l' && ::unlink(native(path).constData()) != 0)
            return false;
        if (kind != 0 && kind != 'l')
            return false;
        if (::mkdir(native(path).constData(), 0755) != 0 && !(errno == EEXIST && kindAt(path) == 'd'))
            return false;
    }
    return true;
}

// The first check: a target or a folder on its way that the entry cannot
// replace.
bool targetReplaceable(const QString& root, const Entry& e)
{
    QString path = root;
    for (int i = 0; i < e.parts.size(); ++i) {
        path += QLatin1Char('/') + e.parts.at(i);
        int mode = 0;
        const char kind = kindAt(path, &mode);
        const bool last = i + 1 == e.parts.size();
        if (kind == 0)
            return true;
        if (kind == '?')
            return false;
        if (!last && kind == 'f')
            return false;
        if (last && e.folder && kind == 'f')
            return false;
        if (last && !e.folder && (kind == 'd' || (kind == 'f' && !(mode & S_IWUSR))))
            return false; // a folder, or a file marked read-only, stays as it is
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

void removeStaged(const QVector<Entry>& entries)
{
    for (const Entry& e : entries) {
        if (!e.staged.isEmpty())
            ::unlink(native(e.staged).constData());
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
    const QString damaged = QStringLiteral("更新包已损坏或不完整");
    QuaZip zip(archivePath);
    zip.setFileNameCodec("UTF-8");
    if (!zip.open(QuaZip::mdUnzip) || !zip.goToFirstFile())
        return refuse(why, damaged);
    const QString root = destinationFolder(archivePath, destination);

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
            return refuse(why, QStringLiteral("更新包中有无法按原名安装的文件名"));
        e.folder = info.name.endsWith(QLatin1Char('/'));
        if (!entryKind(info, e.folder, &e.mode))
            return refuse(why, QStringLiteral("更新包中有链接或特殊文件"));
        e.size = e.folder ? 0 : info.uncompressedSize;
        declaredTotal += e.size;
        if (e.size > limits.entryBytes || declaredTotal > limits.totalBytes)
            return refuse(why, QStringLiteral("更新包解压后过大"));
        e.target = root + QLatin1Char('/') + e.parts.join(QLatin1Char('/'));
        if (!targetReplaceable(root, e))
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
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile(), ++index) {
        if (index >= entries.size()) {
            removeStaged(entries);
            return refuse(why, damaged);
        }
        Entry& e = entries[index];
        if (!realFolders(root, e.parts, e.folder ? e.parts.size() : e.parts.size() - 1)) {
            removeStaged(entries);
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
        mode &= 0755; // never writable by group or others
        QByteArray name = native(folder + QStringLiteral("/.update-XXXXXX"));
        const int fd = ::mkstemp(name.data());
        if (fd < 0) {
            removeStaged(entries);
            return refuse(why, writeFailed);
        }
        e.staged = QFile::decodeName(name);
        const Read r = readEntry(zip, e.size, fd, &written, limits.totalBytes);
        const bool closed = ::fchmod(fd, mode_t(mode)) == 0 && ::close(fd) == 0;
        if (r != Read::Ok || !closed) {
            removeStaged(entries);
            return refuse(why, r == Read::Damaged ? damaged : writeFailed);
        }
    }
    zip.close();

    // 3. Laid: a rename replaces a link itself and never writes through it.
    for (Entry& e : entries) {
        if (e.staged.isEmpty())
            continue;
        if (::rename(native(e.staged).constData(), native(e.target).constData()) != 0) {
            removeStaged(entries);
            return refuse(why, writeFailed);
        }
        e.staged.clear();
    }
    return true;
}
