#include "convert/ResumeFiles.h"

#include <atomic>

#include "convert/QtText.h"
#include "convert/RecordText.h"

namespace {
std::atomic<ResumeFileStore*> g_store{nullptr};
}

void setResumeFileStore(ResumeFileStore* store)
{
    g_store.store(store);
}

ResumeFileStore* resumeFileStore()
{
    return g_store.load();
}

bool isPlainFileName(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    return !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}

QString serverFileName(const QString& serverPath)
{
    const int slash = qMax(serverPath.lastIndexOf(QLatin1Char('/')), serverPath.lastIndexOf(QLatin1Char('\\')));
    const QString name = serverPath.mid(slash + 1);
    return isPlainFileName(name) ? name : QString();
}

std::string storeResumePhoto(const char* bytes, int length, const std::string& resumeIdText)
{
    ResumeFileStore* store = resumeFileStore();
    const QString name = fromRecordTextToQString(resumeIdText);
    if (!store || !isPlainFileName(name))
        return std::string();
    store->savePhoto(bytes, length, name);
    return qk::toStdString(store->photoPath(name));
}

void queueCertificatePicture(const std::string& localPathText)
{
    ResumeFileStore* store = resumeFileStore();
    const QString serverPath = fromRecordTextToQString(localPathText);
    if (store && !serverFileName(serverPath).isEmpty())
        store->queueCertificateDownload(serverPath);
}
