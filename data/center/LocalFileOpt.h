#pragma once
#include <QMap>
#include <QMutex>
#include <QString>

#include "data/center/CallFileStore.h"

// Files that arrive as bytes inside service answers: written into the local
// mirror folders under "downloads/" and looked up by name afterwards.
class LocalFileOpt : public CallFileStore
{
public:
    // The store's contract is CallFileStore's.
    bool readFile(const QString& path, char*& buffer, int& size) override;
    QString getFilePath(const QString& name) override;
    // A name that is not one plain file name is refused.
    bool saveFile(const char* data, int length, const QString& name, SavedFileKind kind) override;

private:
    QMutex m_lock;
    QMap<QString, QString> m_savedFiles;
};
