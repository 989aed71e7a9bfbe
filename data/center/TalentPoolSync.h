#pragma once
// The two-way synchronisation of one owner's talent pool with the server:
// catalogues, then resume-to-catalogue relations, each merged by
// modification time (the newer side wins, a tie goes to the server), then
// the pool's resumes the local database lacks, fetched one per request (a
// few requests in flight at once) and saved in batches. DataCenterOpt::syncUserData runs it on the caller's
// thread after a login.

#include <QString>
#include <QVector>

#include <functional>
#include <map>
#include <string>

class DataCenterCalls;
class LocalDbOpt;
struct ResumeRecord;

class TalentPoolSync
{
public:
    /// A progress step: percent (0-100), count text and message.
    using Progress = std::function<void(int percent, const QString& count, const QString& message)>;

    /// What a run brought together and what it could not. A record the
    /// server sent without its key is refused and counts as not synchronised.
    struct Outcome
    {
        bool catalogsLost = false;  // catalogues not fetched, sent or saved
        bool relationsLost = false; // relations not fetched, sent or saved
        int resumesToFetch = 0;
        int resumesSaved = 0;

        bool complete() const { return !catalogsLost && !relationsLost && resumesSaved == resumesToFetch; }
        /// The closing message of the run.
        QString message() const;
    };

    /// Requests whose resumes are saved in one transaction, and the longest
    /// a fetched resume waits for its batch's save (milliseconds).
    static constexpr int kBatchRequests = 100;
    static constexpr int kBatchMillis = 250;
    /// Resume requests in flight at once, each its own request and
    /// connection; their answers are taken (saved, counted, reported) in
    /// request order all the same.
    static constexpr int kInFlight = 8;

    /// Without a call layer every remote step counts as a failed call.
    /// progress may be empty.
    TalentPoolSync(DataCenterCalls* calls, LocalDbOpt& db, const QString& ownerId, Progress progress);

    Outcome run();

private:
    // One resume request of phase 3, waiting for its batch's save.
    struct Fetched
    {
        int k = 0;           // 1-based position among the ids to fetch
        bool callOk = false; // the call succeeded and every resume had its id
        QVector<ResumeRecord> resumes;
    };

    // Each phase reports its own steps.
    void syncCatalogs();
    // The collect date ("yyyy-MM-dd") of each resume the server's relations
    // name; of two relations of one resume, the greater relation id wins.
    std::map<std::string, std::string> syncRelations();
    void fetchMissingResumes(const std::map<std::string, std::string>& collectDates);
    // One resume request of phase 3; runs on a fetching thread.
    Fetched fetchResume(int k, const QString& id, const std::map<std::string, std::string>& collectDates) const;
    // Saves a batch in one transaction, then reports each of its requests.
    void saveBatch(QVector<Fetched>& batch, float step);

    void report(int percent, const QString& count, const QString& message) const;

    DataCenterCalls* m_calls;
    LocalDbOpt& m_db;
    QString m_ownerId;
    Progress m_progress;
    Outcome m_outcome;
};
