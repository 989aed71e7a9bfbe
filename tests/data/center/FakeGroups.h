#pragma once
// Scripted call groups for the data center's tests: each records what it
// was asked and answers from its fields.

#include "convert/OtherRecords.h"
#include "convert/SearchRecords.h"
#include "data/center/TalentpoolCalls.h"

#include <QStringList>

struct FakeTalentpoolCalls : TalentpoolCalls
{
    QStringList calls; // operation and its main arguments, in order
    bool up = true;    // false: every call fails

    QVector<TalentCatalogRecord> createdCatalogs;
    bool createTalentCatalog(const TalentCatalogRecord& c) override
    {
        calls << QStringLiteral("createTalentCatalog");
        createdCatalogs.append(c);
        return up;
    }
    bool deleteTalentCatalogById(const std::string& hrId, const std::string& catalogId) override
    {
        calls << QString::fromStdString("deleteTalentCatalogById " + hrId + " " + catalogId);
        return up;
    }
    bool saveAutoImportResumeCatalogVo(const std::string&, bool, const std::string&,
                                       const QVector<TalentCatalogRecord>&) override
    {
        return up;
    }
    bool getAutoImportResumeCatalogVo(const std::string&, bool&, std::string&, QVector<TalentCatalogRecord>&) override
    {
        return up;
    }
    bool deleteAutoImportResumeCatalog(const std::string&, const std::string&) override { return up; }
    bool inPool = false;
    bool findTalentPoolResume(const std::string& hrId, const std::string& resId) override
    {
        calls << QString::fromStdString("findTalentPoolResume " + hrId + " " + resId);
        return up && inPool;
    }
    bool deleteResumes(const std::string& hrId, const std::string& resIds, const std::string& cliId) override
    {
        calls << QString::fromStdString("deleteResumes " + hrId + " " + resIds + " " + cliId);
        return up;
    }
    bool moveResumes(const std::string& hrId, const std::string& resIds, const std::string& target) override
    {
        calls << QString::fromStdString("moveResumes " + hrId + " " + resIds + " " + target);
        return up;
    }
    ImportJobRecord importAnswer;
    bool importResumeCatalog(const std::string& hrId, const std::string& catalogId, const std::string& filePath,
                             const std::string& cliId, ImportJobRecord& batch) override
    {
        calls << QString::fromStdString("importResumeCatalog " + hrId + " " + catalogId + " " + filePath + " " + cliId);
        if (up)
            batch = importAnswer;
        return up;
    }
    ImportResumeResultRecord saveAnswer; // its state, description and relation id come back
    ResumeRecord sentResume;
    bool saveResumeByImport(const std::string& hrId, const std::string& tcId, const std::string& relId,
                            const std::string& irId, ImportResumeResultRecord& result) override
    {
        calls << QString::fromStdString("saveResumeByImport " + hrId + " " + tcId + " " + relId + " " + irId + " "
                                        + result.tprId);
        sentResume = result.resumeVo;
        if (!up)
            return false;
        result.importState = saveAnswer.importState;
        result.description = saveAnswer.description;
        if (!saveAnswer.tprId.empty())
            result.tprId = saveAnswer.tprId;
        return true;
    }
    bool saveImportFailureRecord(const QVector<ImportFailureRecord>&) override { return up; }
    bool getImportFailureRecordToHr(const std::string&, const std::string&, const std::string&, const std::string&,
                                    const std::string&, QVector<ImportFailureRecord>&) override
    {
        return up;
    }
    bool findApplicantLogByTprId(const std::string&, QVector<ApplicantLogRecord>&) override { return up; }
};
