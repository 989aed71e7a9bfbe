#include "launcher/UpdateArchive.h"

#include "launcher/zip/globalfun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <quazip5/quazip.h>
#include <quazip5/quazipfile.h>
#include <quazip5/quazipfileinfo.h>

namespace {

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

bool safeEntryName(const QString& name)
{
    if (name.isEmpty() || QDir::isAbsolutePath(name))
        return false;
    const QStringList parts = name.split(QLatin1Char('/'));
    return !parts.contains(QStringLiteral(".."));
}

// Permissions the archive recorded for an entry made on a Unix system;
// none (0) for archives made elsewhere.
QFile::Permissions recordedPermissions(const QuaZipFileInfo64& info)
{
    if ((info.versionCreated >> 8) != 3)
        return QFile::Permissions();
    const QFile::Permissions p = info.getPermissions();
    if (!(p & (QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)))
        return QFile::Permissions();
    return p;
}

// Lays the data at target through a temporary file and a rename. A target
// that is marked read-only or is a folder is left as it is.
bool writeTarget(const QString& target, const QByteArray& data, QFile::Permissions permissions)
{
    const QFileInfo existing(target);
    if (existing.exists() || existing.isSymLink()) {
        if (existing.isDir())
            return false;
        if (existing.exists() && !(existing.permissions() & QFile::WriteOwner))
            return false;
    }
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    if (out.write(data) != data.size()) {
        out.cancelWriting();
        out.commit();
        return false;
    }
    if (permissions)
        out.setPermissions(permissions);
    return out.commit();
}

} // namespace

bool extractZip(const QString& archivePath, const QString& destination)
{
    QuaZip zip(archivePath);
    zip.setFileNameCodec("UTF-8");
    if (!zip.open(QuaZip::mdUnzip))
        return false;
    const QString root = destinationFolder(archivePath, destination);

    if (!zip.goToFirstFile())
        return false;

    bool wrote = false;
    bool incomplete = false;
    for (;;) {
        const QString name = zip.getCurrentFileName();
        QuaZipFileInfo64 info;
        const bool haveInfo = zip.getCurrentFileInfo(&info);

        if (!safeEntryName(name) || !haveInfo) {
            incomplete = true;
        } else {
            const bool folderEntry = name.endsWith(QLatin1Char('/'));
            const QString target = root + QLatin1Char('/') + name;

            // The whole entry is read and its checksum checked before
            // anything on disk changes.
            QByteArray data;
            bool readOk = true;
            if (!folderEntry) {
                // One reader per entry: a reader whose close failed (a bad
                // checksum) counts as still open and cannot be used again.
                QuaZipFile entry(&zip);
                readOk = entry.open(QIODevice::ReadOnly);
                if (readOk) {
                    data = entry.readAll();
                    entry.close();
                    readOk = entry.getZipError() == UNZ_OK && quint64(data.size()) == info.uncompressedSize;
                }
            }
            if (!readOk) {
                incomplete = true;
            } else {
                if (!QDir().mkpath(QFileInfo(target).absolutePath()))
                    return false; // a folder that cannot be made ends the walk
                if (!folderEntry) {
                    if (writeTarget(target, data, recordedPermissions(info)))
                        wrote = true;
                    else
                        incomplete = true;
                }
            }
        }

        if (!zip.goToNextFile()) {
            if (zip.getZipError() != UNZ_OK)
                incomplete = true; // the directory broke off before its end
            break;
        }
    }
    zip.close();
    return wrote && !incomplete;
}
