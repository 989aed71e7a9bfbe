#pragma once
#include <QString>

// Files that hold personal data (the database and its journal, the log) are
// readable by their owner only, and so are the folders that hold them.
namespace platform {

// Mode 0600 for the file when it exists and is ours; false otherwise.
bool makePrivateFile(const QString& path);
// Creates the file empty (mode 0600) unless it exists, then makes it
// private; false when it cannot.
bool createPrivateFile(const QString& path);
// Mode 0700 for the folder when it exists and is ours (a folder of another
// user, or a shared one such as /tmp, is left as it is); false otherwise.
bool makePrivateFolder(const QString& path);
// The database file, its journal, write-ahead log and shared-memory file,
// and the folder that holds them.
void makeDatabasePrivate(const QString& path);
// Every file and folder the program (and the programs it starts) creates
// from now on is its owner's alone (umask 077): downloads, exports,
// converted documents, whichever code writes them.
void keepNewFilesPrivate();

} // namespace platform
