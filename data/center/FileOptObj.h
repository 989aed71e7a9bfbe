#pragma once
#include <QString>
#include <QtGlobal>

// Listener of file-transfer jobs. Both operations are called on the transfer
// thread; a listener living on another thread forwards them itself (for
// instance by emitting queued signals).
class FileOptObj
{
public:
    virtual ~FileOptObj() = default;
    // Progress of the job whose local path is localPath (bytes received or
    // sent), reported when the whole percentage changes.
    virtual void progress(const QString& localPath, quint32 percent)
    {
        Q_UNUSED(localPath);
        Q_UNUSED(percent);
    }
    // The job ended; ok when the file arrived (or was sent).
    virtual void finished(const QString& localPath, bool ok)
    {
        Q_UNUSED(localPath);
        Q_UNUSED(ok);
    }
};
