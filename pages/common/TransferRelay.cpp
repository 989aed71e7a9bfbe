#include "pages/common/TransferRelay.h"

TransferRelay* TransferRelay::instance()
{
    // Never destroyed: the transfer thread may report to it until the end.
    static TransferRelay* relay = new TransferRelay;
    return relay;
}

void TransferRelay::attach(const void* owner, const QString& localPath, Progress onProgress)
{
    QMutexLocker lock(&m_lock);
    m_entries.insert(owner, Entry{localPath, std::move(onProgress)});
}

void TransferRelay::detach(const void* owner)
{
    QMutexLocker lock(&m_lock);
    m_entries.remove(owner);
}

void TransferRelay::progress(const QString& localPath, quint32 percent)
{
    QMutexLocker lock(&m_lock);
    for (const Entry& e : qAsConst(m_entries)) {
        if (e.path == localPath && e.onProgress)
            e.onProgress(int(percent));
    }
}
