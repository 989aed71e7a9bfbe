#pragma once
// Scripted call groups for the data center's tests: each records what it
// was asked and answers from its fields.

#include "convert/AccountRecords.h"
#include "convert/OtherRecords.h"
#include "convert/PositionRecords.h"
#include "convert/SearchRecords.h"
#include "convert/SocialRecords.h"
#include "data/center/PushPositionsCalls.h"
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
                             const std::string& cliId, ImportJobRecord& batch, int) override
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

// Pushes and recommendations: what was asked, the outcomes as scripted.
struct FakePushCalls : PushPositionsCalls
{
    bool up = true;
    QStringList asked;
    QVector<ExchangeResumeRecord> outcomes;
    bool pushPosition(const PositionRecord&, const std::string& sendType, const std::string& resIds,
                      QVector<ExchangeResumeRecord>& results) override
    {
        asked << QString::fromStdString("pushPosition " + sendType + " " + resIds);
        if (up)
            results += outcomes;
        return up;
    }
    bool deletePushResume(const std::string& positionId, const std::string& resIds,
                          QVector<ExchangeResumeRecord>& results) override
    {
        asked << QString::fromStdString("deletePushResume " + positionId + " " + resIds);
        if (up)
            results += outcomes;
        return up;
    }
    std::string applicationLetter(const PositionRecord&) override { return up ? "letter" : ""; }
    std::string recommendPositionResume(const std::string& id, const std::string& companyId) override
    {
        asked << QString::fromStdString("recommendPositionResume " + id + " " + companyId);
        return up ? "ok" : "";
    }
    bool updateRecommend(const std::string&) override { return up; }
    bool getSysRecommendResume(const std::string&, QVector<SysRecommendResumeRecord>&) override { return up; }
    bool getDailyRecommendResumeBy(const UserRecord& user, const std::string& date, QVector<ResumeRecord>&) override
    {
        asked << QString::fromStdString("getDailyRecommendResumeBy " + user.id + " " + date);
        return up;
    }
    bool getHrResumeVos(const std::string&, const std::string&, QVector<ResumeRecord>&) override { return up; }
    bool getRecommendFriendsAndPosition(const UserRecord& user, const std::string& date,
                                        QVector<RecommendFriendsAndPositionRecord>&) override
    {
        asked << QString::fromStdString("getRecommendFriendsAndPosition " + user.id + " " + date);
        return up;
    }
    bool getResume(const std::string&, const std::string&, const std::string&, const std::string&, SearcherQueryParam&,
                   QVector<ResumeRecord>&) override
    {
        return up;
    }
    bool getPushPositionResumes(const std::string&, const SearcherRecord&, SearcherQueryParam&,
                                QVector<ResumeRecord>&) override
    {
        return up;
    }
    std::string message = "有3份推荐简历";
    bool getRecommendResumeMessage(const UserRecord& user, const std::string& date, std::string& out) override
    {
        asked << QString::fromStdString("getRecommendResumeMessage " + user.id + " " + date);
        if (up)
            out = message;
        return up;
    }
};
