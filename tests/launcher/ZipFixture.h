#pragma once
// Builds real zip archives with QuaZip for the launcher tests.
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QMap>
#include <QString>

#include <quazip5/quazip.h>
#include <quazip5/quazipfile.h>
#include <quazip5/quazipnewinfo.h>

namespace zipfixture {

struct Entry
{
    QString name; // "dir/" for a folder entry
    QByteArray data;
    bool stored = false; // no compression: the bytes appear as they are
    QFile::Permissions permissions = {};
    unsigned unixMode = 0; // file type and mode as recorded, e.g. 0120777 for a link
};

inline bool write(const QString& path, const QList<Entry>& entries)
{
    QuaZip zip(path);
    zip.setFileNameCodec("UTF-8");
    if (!zip.open(QuaZip::mdCreate))
        return false;
    for (const Entry& e : entries) {
        QuaZipNewInfo info(e.name);
        if (e.permissions)
            info.setPermissions(e.permissions);
        if (e.unixMode)
            info.externalAttr = e.unixMode << 16;
        QuaZipFile file(&zip);
        if (!file.open(QIODevice::WriteOnly, info, nullptr, 0, e.stored ? 0 : 8))
            return false;
        if (file.write(e.data) != e.data.size())
            return false;
        file.close();
        if (file.getZipError() != UNZ_OK)
            return false;
    }
    zip.close();
    return zip.getZipError() == UNZ_OK;
}

// Flips one byte of a stored entry's data in the archive file, so the entry
// reads back with a wrong checksum.
inline bool damageStored(const QString& path, const QByteArray& storedData)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite))
        return false;
    QByteArray all = f.readAll();
    const int at = all.indexOf(storedData);
    if (at < 0)
        return false;
    all[at + storedData.size() / 2] = char(all[at + storedData.size() / 2] ^ 0x20);
    f.seek(0);
    return f.write(all) == all.size();
}

// Every file entry of an archive, name -> data.
inline QMap<QString, QByteArray> read(const QString& path)
{
    QMap<QString, QByteArray> result;
    QuaZip zip(path);
    zip.setFileNameCodec("UTF-8");
    if (!zip.open(QuaZip::mdUnzip))
        return result;
    QuaZipFile file(&zip);
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        if (!file.open(QIODevice::ReadOnly))
            continue;
        result.insert(zip.getCurrentFileName(), file.readAll());
        file.close();
    }
    return result;
}

} // namespace zipfixture
