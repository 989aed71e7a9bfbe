#pragma once
// The resume file store backed by the data center: photos through its local
// file store ("downloads/head/"), certificate pictures through its download
// queue ("downloads/rsm/cert/"). The program installs one with
// setResumeFileStore() when it starts.

#include "convert/ResumeFiles.h"
#include "data/center/DataCenterOpt.h"
#include "data/center/LocalFileOpt.h"

class DataCenterResumeFiles : public ResumeFileStore
{
public:
    explicit DataCenterResumeFiles(DataCenterOpt& center) : m_center(center) {}

    bool savePhoto(const char* bytes, int length, const QString& name) override
    {
        return m_center.localFiles().saveFile(bytes, length, name, SavedResumePhoto);
    }
    QString photoPath(const QString& name) override { return m_center.localFiles().getFilePath(name); }
    void queueCertificateDownload(const QString& serverPath) override
    {
        QString path = serverPath;
        m_center.downloadFile(QString(), path, TransferCertificate, nullptr);
    }

private:
    DataCenterOpt& m_center;
};
