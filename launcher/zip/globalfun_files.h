#pragma once
// Paths, files and folders in the launcher's helpers.

#include <QDir>
#include <QString>
#include <QStringList>

bool removeFile(const QString& path);
bool fileExists(const QString& path);
// Files of one folder matching the name pattern; with a content text only
// those having a line that contains it. Paths are the folder's path + name.
QStringList findFiles(const QDir& folder, const QString& pattern, const QString& text,
                      Qt::CaseSensitivity sensitivity = Qt::CaseSensitive);
// As findFiles, walking the subfolders first when recursive.
QStringList findFilesRecursive(const QString& folderPath, const QString& pattern, bool recursive);
QString folderOfFilePath(const QString& path);
QString fileNameOfPath(const QString& path);
QString parentFolderOf(const QString& folderPath);
// Copies a file over a target (a read-only target included), creating the
// target's folder; false when the source is missing or the copy failed.
bool copyFileOver(const QString& source, const QString& target);
void copyFolder(const QDir& source, const QDir& target, bool recursive);
