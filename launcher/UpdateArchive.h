#pragma once
#include <QString>

// Unpacks every entry of a zip archive into a folder, replacing files that
// are there. Each entry is read whole and checked before its target is
// touched, then written to a temporary file beside the target and renamed
// over it, so a target is either the old file or the complete new one.
// Entries with an absolute name or a ".." component are refused.
//
// A relative destination is taken below the archive's folder.
// True only when the archive was read to its end, at least one file was
// written and no entry was refused, damaged or left unwritten.
bool extractZip(const QString& archivePath, const QString& destination);
