#pragma once
#include <QVector>

#include <string>

struct TalentCatalogRecord;
struct ImportJobRecord;
struct ImportResumeResultRecord;
struct ImportFailureRecord;
struct ApplicantLogRecord;

// What the data center needs of the talent-pool service's calls. Texts are
// UTF-8; lists of resume ids are one text joined with ";". Every function
// blocks until the server answers and returns false, outputs unchanged,
// when the call fails.
class TalentpoolCalls
{
public:
    virtual ~TalentpoolCalls() = default;

    // Catalogues and the automatic import. The flag and the two booleans
    // below: the answer's boolean.
    virtual bool createTalentCatalog(const TalentCatalogRecord& catalog) = 0;
    // Deletes the catalogue with what lies in it (the flag is always sent).
    virtual bool deleteTalentCatalogById(const std::string& hrId, const std::string& catalogId) = 0;
    virtual bool saveAutoImportResumeCatalogVo(const std::string& hrId, bool autoImport,
                                               const std::string& defaultCatalog,
                                               const QVector<TalentCatalogRecord>& catalogs) = 0;
    // Appends the watched catalogues; the default catalogue is replaced only
    // when the answer has one.
    virtual bool getAutoImportResumeCatalogVo(const std::string& hrId, bool& autoImport, std::string& defaultCatalog,
                                              QVector<TalentCatalogRecord>& catalogs) = 0;
    virtual bool deleteAutoImportResumeCatalog(const std::string& hrId, const std::string& catalogId) = 0;

    // Resumes in catalogues.
    virtual bool findTalentPoolResume(const std::string& hrId, const std::string& resId) = 0;
    virtual bool deleteResumes(const std::string& hrId, const std::string& resIds, const std::string& cliId) = 0;
    virtual bool moveResumes(const std::string& hrId, const std::string& resIds,
                             const std::string& targetCatalogId) = 0;

    // How long an import of `files` files waits for the platform's answer
    // (seconds): a word-processor file's conversion takes up to a few minutes.
    static constexpr int importAnswerSeconds(int files) { return 30 + 150 * (files > 0 ? files : 0); }

    // Resume import: the files of a server folder into a catalogue, one
    // edited resume, and the files whose import failed. The import waits
    // for the server's answer as long as `files` may take to read.
    virtual bool importResumeCatalog(const std::string& hrId, const std::string& catalogId, const std::string& filePath,
                                     const std::string& cliId, ImportJobRecord& batch, int files) = 0;
    // The record's resume goes out; the answer's state, description and
    // relation id come back into the record.
    virtual bool saveResumeByImport(const std::string& hrId, const std::string& tcId, const std::string& relId,
                                    const std::string& irId, ImportResumeResultRecord& result) = 0;
    virtual bool saveImportFailureRecord(const QVector<ImportFailureRecord>& records) = 0;
    virtual bool getImportFailureRecordToHr(const std::string& hrId, const std::string& resumeName,
                                            const std::string& startTime, const std::string& endTime,
                                            const std::string& status, QVector<ImportFailureRecord>& records) = 0;

    // The history of the applications of a pool resume (its relation id).
    virtual bool findApplicantLogByTprId(const std::string& tprId, QVector<ApplicantLogRecord>& logs) = 0;
};
