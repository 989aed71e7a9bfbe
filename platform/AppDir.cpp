/*
 * Returns the override when one is set, else the folder Qt reports for the running executable; one
 * mutex guards the override for readers and writers.
 */
#include "platform/AppDir.h"

#include <QCoreApplication>
#include <QMutex>
#include <QMutexLocker>

namespace platform {
namespace {
QMutex g_lock;
QString g_override;
} // namespace

QString appDirPath()
{
    {
        QMutexLocker locker(&g_lock);
        if (!g_override.isEmpty())
            return g_override;
    }
    return QCoreApplication::applicationDirPath();
}

void setAppDirOverride(const QString& path)
{
    QMutexLocker locker(&g_lock);
    g_override = path;
}

} // namespace platform
