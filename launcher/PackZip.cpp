#include "launcher/PackZip.h"

#include "launcher/zip/globalfun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextCodec>
#include <QTextStream>

#include <quazip5/quazip.h>
#include <quazip5/quazipfile.h>
#include <quazip5/quazipnewinfo.h>

#include <cstdio>
#include <dirent.h>

namespace {

QString withSlash(const QString& path)
{
    return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
}

bool wellFormedFolder(const QString& folder)
{
    return folder.contains(QLatin1Char('/')) && folder.endsWith(QLatin1Char('/'));
}

QTextStream& out()
{
    static QTextStream stream(stdout);
    static const bool once = [] {
        stream.setCodec("UTF-8");
        return true;
    }();
    Q_UNUSED(once);
    return stream;
}

// Names in the folder that do not come back as they are from UTF-8 text:
// Qt leaves them out of its listings, so they are looked for here.
QStringList namesNotInUtf8(const QString& folder)
{
    QStringList found;
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return found;
    QTextCodec* utf8 = QTextCodec::codecForName("UTF-8");
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray raw(entry->d_name);
        QTextCodec::ConverterState state;
        const QString text = utf8->toUnicode(raw.constData(), raw.size(), &state);
        if (state.invalidChars > 0 || QFile::encodeName(text) != raw)
            found.append(folder + QLatin1Char('/') + QString::fromLatin1(raw.toPercentEncoding("/")));
    }
    ::closedir(dir);
    return found;
}

} // namespace

PackZip::PackZip() : savedCurrentDir(QDir::currentPath()) {}

PackZip::~PackZip()
{
    QDir::setCurrent(savedCurrentDir);
}

void PackZip::fail()
{
    emit ZipError();
    QDir::setCurrent(savedCurrentDir);
}

void PackZip::pack()
{
    m_succeeded = false;
    if (!wellFormedFolder(destDir) || !wellFormedFolder(sourceDir)) {
        fail();
        return;
    }
    const QString folderName = QDir(sourceDir).dirName();
    zipName = folderName + QStringLiteral(".zip");
    zipPath = destDir + folderName + QStringLiteral(".zip");
    packCollected();
}

void PackZip::packTo(const QString& folder, const QString& archiveName)
{
    m_succeeded = false;
    sourceDir = withSlash(folder);
    QString name = archiveName;
    if (!name.endsWith(QLatin1String(".zip")))
        name += QLatin1String(".zip");
    // Only the file name: files of that name are kept out of the archive.
    zipName = QFileInfo(name).fileName();
    if (QDir::isAbsolutePath(archiveName)) {
        zipPath = archiveName;
    } else {
        destDir = parentFolderOf(sourceDir);
        savedCurrentDir = QDir::currentPath();
        if (!wellFormedFolder(destDir) || !wellFormedFolder(sourceDir)) {
            fail();
            return;
        }
        zipPath = destDir + name;
    }
    if (!zipPath.endsWith(QLatin1String(".zip")))
        zipPath += QLatin1String(".zip");
    packCollected();
}

void PackZip::collectFiles(const QString& folder)
{
    const QDir dir(folder);
    if (!dir.exists())
        return;
    refusedOthers.append(namesNotInUtf8(dir.absolutePath()));
    // Everything the folder holds, hidden names included; a link is never
    // followed (it would pack another file's bytes in its place).
    const QFileInfoList entries = dir.entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& entry : entries) {
        const QString name = entry.fileName();
        if (entry.isSymLink()) {
            refusedLinks.append(entry.absoluteFilePath());
        } else if (entry.isDir()) {
            if (QDir(entry.absoluteFilePath())
                    .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
                    .isEmpty()) {
                emptyFolders.append(entry.absoluteFilePath());
                // Empty to Qt, but it may hold names Qt cannot list.
                refusedOthers.append(namesNotInUtf8(entry.absoluteFilePath()));
            } else {
                collectFiles(entry.absoluteFilePath());
            }
        } else if (!entry.isFile()) {
            // A pipe would hang the packer, a device or socket has no bytes
            // to pack.
            refusedOthers.append(entry.absoluteFilePath());
        } else if (name != zipName) {
            fileList.append(entry.absoluteFilePath());
        }
    }
}

void PackZip::packCollected()
{
    if (QFile::exists(zipPath))
        QFile::remove(zipPath);
    fileList.clear();
    emptyFolders.clear();
    refusedLinks.clear();
    refusedOthers.clear();
    collectFiles(sourceDir);
    // A link cannot be laid by the launcher: the package is refused here
    // rather than at every client.
    if (!refusedLinks.isEmpty()) {
        for (const QString& link : refusedLinks)
            std::fprintf(stderr, "PackZip: %s is a link; links are not packed\n", link.toUtf8().constData());
        fail();
        return;
    }
    if (!refusedOthers.isEmpty()) {
        for (const QString& other : refusedOthers)
            std::fprintf(stderr, "PackZip: %s is not a plain file or its name is not UTF-8; it is not packed\n",
                         other.toUtf8().constData());
        fail();
        return;
    }
    if (fileList.isEmpty() && emptyFolders.isEmpty()) {
        emit ZipError();
        return;
    }

    QuaZip zip(zipPath);
    zip.setFileNameCodec("UTF-8");
    zip.setUtf8Enabled(true); // the names are flagged as UTF-8 for every reader
    if (!zip.open(QuaZip::mdCreate)) {
        fail();
        return;
    }

    // Entry names are paths relative to the packed folder.
    const QDir base(QDir(sourceDir).absolutePath());
    const int n = fileList.size();
    for (int i = 0; i < n; ++i) {
        const QString& file = fileList.at(i);
        const QString entryName = base.relativeFilePath(file);

        QFile in(file);
        if (!in.open(QIODevice::ReadOnly)) {
            fail();
            return;
        }
        QuaZipFile entry(&zip);
        if (!entry.open(QIODevice::WriteOnly, QuaZipNewInfo(entryName, file), nullptr, 0, 8, -1, false, -15, 8, 0)) {
            fail();
            return;
        }
        bool writeOk = true;
        while (writeOk && !in.atEnd()) {
            const QByteArray block = in.read(64 * 1024);
            if (block.isEmpty())
                break;
            writeOk = entry.write(block) == block.size();
        }
        if (!writeOk || entry.getZipError() != UNZ_OK) {
            fail();
            return;
        }
        entry.close();
        if (entry.getZipError() != UNZ_OK) {
            fail();
            return;
        }
        const qint64 size = in.size();
        in.close();

        const double percent = 100.0 * i / n;
        emit Status(int(percent));
        out() << "Status. " << percent << "% " << entryName << ' ' << sizeText(size) << '\n';
        out().flush();
    }

    for (const QString& folder : emptyFolders) {
        QuaZipFile entry(&zip);
        if (!entry.open(QIODevice::WriteOnly,
                        QuaZipNewInfo(base.relativeFilePath(folder) + QLatin1Char('/'), folder))) {
            fail();
            return;
        }
        entry.close();
        if (entry.getZipError() != UNZ_OK) {
            fail();
            return;
        }
    }

    zip.close();
    if (zip.getZipError() != UNZ_OK)
        QDir::setCurrent(savedCurrentDir);

    out() << "End file " << zipPath << ' ' << sizeText(QFileInfo(zipPath).size()) << '\n';
    out().flush();
    m_succeeded = true;
    emit Status(100);
    emit ZipEnd(zipPath);
}

bool packFolderToFolder(const QString& sourceFolder, const QString& targetFolder)
{
    QDir().mkpath(targetFolder);
    const QString destination = withSlash(QDir(targetFolder).absolutePath());
    if (!QDir(sourceFolder).exists())
        return false;
    PackZip packer;
    packer.sourceDir = withSlash(QDir(sourceFolder).absolutePath());
    packer.destDir = destination;
    packer.pack();
    return packer.succeeded();
}

bool packFolderToFile(const QString& sourceFolder, QString& archiveName)
{
    if (!QDir(sourceFolder).exists())
        return false;
    const QString folder = withSlash(QDir(sourceFolder).path());
    if (!archiveName.endsWith(QLatin1String(".zip")))
        archiveName += QLatin1String(".zip");
    PackZip packer;
    packer.packTo(folder, archiveName);
    return packer.succeeded();
}

QString sizeText(qint64 bytes)
{
    qint64 kb = bytes / 1024;
    if (bytes > 0 && kb == 0)
        kb = 1;
    if (kb <= 1024)
        return QStringLiteral("Kb.%1").arg(kb);
    const qint64 mb = kb / 1024;
    if (double(mb) < 1025.0)
        return QStringLiteral("MB.%1").arg(double(mb), 0, 'g');
    return QStringLiteral("GB.1+");
}
