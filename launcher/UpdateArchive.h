#pragma once
#include <QFile>
#include <QIODevice>
#include <QString>

// What an update archive may expand to, checked against the sizes the
// archive declares and again while each entry is written.
struct ExtractLimits
{
    quint64 totalBytes = quint64(1) << 30; // all entries together
    quint64 entryBytes = quint64(512) << 20;
};

// Unpacks every entry of a zip archive into a folder, replacing files that
// are there, all or nothing:
// 1. the whole archive is read and checked first (names that can be laid as
//    they stand, no path both a file and a folder, plain files and folders
//    only, declared sizes within the limits, every checksum right, no
//    target that is a folder or read-only);
// 2. each entry is written to a temporary file beside its target, counted
//    against its declared size while it is written;
// 3. only when every entry is staged are they renamed over their targets;
//    should one rename fail, those before it are undone (the old file back
//    by the second name it kept meanwhile, a new file removed).
// A linked folder on the way is followed when it leads to a folder inside
// the destination, else the archive is refused; a linked file is replaced
// by the new file. Files are laid writable by their owner and by no one
// else. A refused archive leaves nothing behind, not even the folders
// staging made.
//
// A relative destination is taken below the archive's folder.
// True only when every entry was laid and at least one file was written;
// otherwise *why (when given) says in Chinese what was wrong.
bool extractZip(const QString& archivePath, const QString& destination, QString* why = nullptr,
                const ExtractLimits& limits = ExtractLimits());
// The same from an archive the caller holds open for reading (a file, or
// the bytes of one in memory): what is laid is what that device holds. A
// relative destination is then taken below the file's folder, or below the
// working folder for a device that is no file. The device stays open.
bool extractZip(QIODevice& archive, const QString& destination, QString* why = nullptr,
                const ExtractLimits& limits = ExtractLimits());
