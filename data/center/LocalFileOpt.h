#pragma once
#include <QMap>
#include <QMutex>
#include <QString>

// Kinds of LocalFileOpt::saveFile: the folder a received file goes to.
// Other values write nothing.
enum SavedFileKind : int {
    SavedResumePhoto = 1,     // "downloads/head/<name>"
    SavedHeadPicture = 2,     // "downloads/head/<name>"
    SavedTempFile = 3,        // "downloads/temp/<name>"
    SavedPrintDocument = 4    // "downloads/temp/<name>.PDF"
};

// Files that arrive as bytes inside service answers: written into the local
// mirror folders under "downloads/" and looked up by name afterwards.
class LocalFileOpt
{
public:
    // Reads a whole file into a new zero-terminated buffer of size + 1 bytes
    // (free with delete[]). False when it cannot be opened (outputs untouched)
    // or reads short (buffer null).
    bool readFile(const QString& path, char*& buffer, int& size);
    // Full path last recorded for the name, "" when none.
    QString getFilePath(const QString& name);
    // Writes into the folder of the kind; another kind writes nothing
    // (false). A name that is not one plain file name is refused.
    bool saveFile(const char* data, int length, const QString& name, SavedFileKind kind);

private:
    QMutex m_lock;
    QMap<QString, QString> m_savedFiles;
};
