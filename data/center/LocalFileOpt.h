#pragma once
#include <QMap>
#include <QMutex>
#include <QString>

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
    // Kind 1, 2: "downloads/head/<name>"; 3: "downloads/temp/<name>";
    // 4: "downloads/temp/<name>.PDF"; other kinds write nothing (false).
    // A name that is not one plain file name is refused.
    bool saveFile(const char* data, int length, const QString& name, int kind);

private:
    QMutex m_lock;
    QMap<QString, QString> m_savedFiles;
};
