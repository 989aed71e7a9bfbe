#pragma once
// Calls of the talent-pool service (endpoint setting "TalentpoolService"):
// catalogues and the automatic import, resumes in catalogues, resume
// import, applicant logs, and the comment and entry-record operations the
// client keeps without calling them.

#include <QVector>

#include <string>

#include "calls/CallSupport.h"
#include "data/center/TalentpoolCalls.h"

class TalentpoolCall : public TalentpoolCalls
{
public:
    explicit TalentpoolCall(const qk::calls::CallContext& context) : m_context(context) {}

    // Catalogues and the automatic import.
    bool deleteAutoImportResumeCatalog(const std::string& hrId, const std::string& catalogId) override;
    bool saveAutoImportResumeCatalogVo(const std::string& hrId, bool autoImport, const std::string& defaultCatalog,
                                       const QVector<TalentCatalogRecord>& catalogs) override;
    bool getAutoImportResumeCatalogVo(const std::string& hrId, bool& autoImport, std::string& defaultCatalog,
                                      QVector<TalentCatalogRecord>& catalogs) override;
    bool createTalentCatalog(const TalentCatalogRecord& catalog) override;
    bool deleteTalentCatalogById(const std::string& hrId, const std::string& catalogId) override;
    bool getTalentCatalogFlag();

    // Resumes in catalogues.
    bool findTalentPoolResume(const std::string& hrId, const std::string& resId) override;
    bool deleteResumes(const std::string& hrId, const std::string& resIds, const std::string& cliId) override;
    bool moveResumes(const std::string& hrId, const std::string& resIds, const std::string& targetCatalogId) override;
    bool existResumes();
    bool saveToTalentPool();
    bool searchShareTalentpoolResumes();

    // Resume import.
    bool importResumeCatalog(const std::string& hrId, const std::string& catalogId, const std::string& filePath,
                             const std::string& cliId, ImportJobRecord& batch, int files = 0) override;
    bool saveResumeByImport(const std::string& hrId, const std::string& tcId, const std::string& relId,
                            const std::string& irId, ImportResumeResultRecord& result) override;
    bool saveImportFailureRecord(const QVector<ImportFailureRecord>& records) override;
    bool getImportFailureRecordToHr(const std::string& hrId, const std::string& resumeName,
                                    const std::string& startTime, const std::string& endTime, const std::string& status,
                                    QVector<ImportFailureRecord>& records) override;

    // Applicant logs; comments and entry records (kept, not called).
    bool findApplicantLogByTprId(const std::string& tprId, QVector<ApplicantLogRecord>& logs) override;
    bool saveCommentResume();
    bool getCommentResume();
    bool queryInauguralRecord();
    bool saveInauguralRecord();
    bool queryInauguralHistoryRecordVo();
    bool updateIsLocked();

private:
    const qk::calls::CallContext& m_context;
};
