#pragma once
// Calls of the synchronisation service (endpoint setting "SyncService").

#include <QVector>

#include <map>
#include <string>

#include "calls/CallSupport.h"

struct TalentCatalogRecord;
struct TalentCatalogPoolRecord;
struct ResumeRecord;

class SyncCall
{
public:
    explicit SyncCall(const qk::calls::CallContext& context) : m_context(context) {}

    /// The server's clock "yyyy-MM-dd hh:mm:ss"; gives up after one second
    /// without data, so it doubles as the connection probe.
    bool getServerCurrTime(std::string& time);
    /// The lists below are refused whole (false) when a record in them
    /// lacks its id (a relation also its resume id).
    bool queryCatalogs(const std::string& hrId, QVector<TalentCatalogRecord>& catalogs);
    bool updateCatalogs(const std::string& hrId, const QVector<TalentCatalogRecord>& catalogs);
    /// Relations by id; a later entry with the same id replaces an earlier one.
    bool queryResumeIds(const std::string& hrId, std::map<std::string, TalentCatalogPoolRecord>& relations);
    bool queryResumeIdsList(const std::string& hrId, QVector<TalentCatalogPoolRecord>& relations);
    bool updateResumes(const std::string& hrId, const QVector<TalentCatalogPoolRecord>& relations);
    /// False without a call for an empty id list or an empty id; false when
    /// a resume of the answer has no id.
    bool queryResumeById(const std::string& hrId, const QVector<std::string>& resumeIds,
                         QVector<ResumeRecord>& resumes);
    /// Recruitment state, position and first comment of local resumes,
    /// matched by resume id; records without an answer stay as they are.
    void queryHrResumeByTprIds(const std::string& hrId, QVector<ResumeRecord>& resumes);

private:
    const qk::calls::CallContext& m_context;
};
