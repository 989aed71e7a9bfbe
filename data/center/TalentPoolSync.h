#pragma once
// The two-way synchronisation of one owner's talent pool with the server:
// catalogues, then resume-to-catalogue relations, each merged by
// modification time (the newer side wins, a tie goes to the server), then
// the pool's resumes the local database lacks, fetched one per request.
// DataCenterOpt::syncUserData runs it on the caller's thread after a login.

#include <QString>

#include <functional>
#include <map>
#include <string>

class DataCenterCalls;
class LocalDbOpt;

class TalentPoolSync
{
public:
    /// A progress step: percent (0-100), count text and message.
    using Progress = std::function<void(int percent, const QString& count, const QString& message)>;

    /// Without a call layer every remote step counts as a failed call.
    /// progress may be empty.
    TalentPoolSync(DataCenterCalls* calls, LocalDbOpt& db, const QString& ownerId, Progress progress);

    void run();

private:
    // Each phase reports its own steps.
    void syncCatalogs();
    // The collect date ("yyyy-MM-dd") of each resume the server's relations
    // name; of two relations of one resume, the greater relation id wins.
    std::map<std::string, std::string> syncRelations();
    void fetchMissingResumes(const std::map<std::string, std::string>& collectDates);

    void report(int percent, const QString& count, const QString& message) const;

    DataCenterCalls* m_calls;
    LocalDbOpt& m_db;
    QString m_ownerId;
    Progress m_progress;
};
