#pragma once
#include "data/center/FileOptObj.h"

#include <QHash>
#include <QMutex>
#include <QString>

#include <functional>

// The listener that page objects give their file transfers. A transfer job
// keeps its listener after a waiting caller has given up on it, so the
// listener must outlive every page: this one lives for the whole run and
// passes each report on to whoever is attached to that file at the time.
// A page object attaches before a transfer and detaches before it goes;
// reports for a file nobody is attached to are dropped.
class TransferRelay : public FileOptObj
{
public:
    static TransferRelay* instance();

    using Progress = std::function<void(int percent)>;
    // The owner's receiver of the reports of localPath (one file at a time
    // per owner). Called on the transfer thread.
    void attach(const void* owner, const QString& localPath, Progress onProgress);
    void detach(const void* owner);

    void progress(const QString& localPath, quint32 percent) override;

private:
    struct Entry
    {
        QString path;
        Progress onProgress;
    };
    QMutex m_lock; // held while a report is passed on, so detach waits for it
    QHash<const void*, Entry> m_entries;
};
