#pragma once
// The two-way synchronisation of one owner's talent pool with the server:
// catalogues, then resume-to-catalogue relations, each merged by
// modification time (the newer side wins, a tie goes to the server), then
// the pool's resumes the local database lacks, fetched a group of ids per
// request (a few requests in flight at once) and saved in batches.
// DataCenterOpt::syncUserData runs it on the caller's thread after a login
// and once a minute after that.
//
// What the recruiter changed here and the platform has not taken yet (kept
// in the store, LocalDbOpt::PendingPoolChange) is compared with what the
// platform did since: where both changed the same item, the later change
// is kept (a tie goes to the platform) and the run says which item met a
// change made elsewhere and what was kept. A moved resume ends in one
// catalogue; no resume is left in a deleted catalogue (one in no other
// live catalogue goes to the top one, 我的人才库). A catalogue deleted here
// takes its resumes as a deletion of each: a resume moved into it here
// before goes with it; one the platform moved or put elsewhere meanwhile
// is weighed and said. A catalogue the platform deleted that a later
// change here brings back comes with what that deletion took (one below
// it, deleted with it and not changed here, stays deleted and is named
// with what it held); one the recruiter changed here before the platform
// deleted it names what went. So does one deleted here that a later change
// on the platform brings back (one deleted here with it, unchanged there,
// stays deleted, named with what it held). A change the platform refuses
// (a list it refuses is sent again item by item) leaves the platform's
// state here too, and is said.
// Two live siblings never share a name: the one changed here takes a
// suffix.
//
// A run compares cheaply and writes only what changed: the relation list is
// read as it arrives (never held whole) and each relation is compared with
// a digest of its local row, its times only when the two differ. A run
// that finds the relation list byte for byte as the last complete run read
// it, and nothing written locally since but its own writes, compares
// nothing; a platform that tags its lists says so without sending the list
// again, and sends only the relations changed since the tag the run holds
// when it keeps them. The whole list is still compared when the changes do
// not name what the recruiter wrote here. A held relation that the
// platform's side wins brings its resume again (the platform touches a
// resume's relations when the resume changes there). Every write is a
// short transaction of its own, so readers of the store never wait long.

#include <QByteArray>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "data/localdb/LocalDbOpt.h"

class DataCenterCalls;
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
        // What the run wrote locally.
        int catalogsWritten = 0;
        int relationsWritten = 0;
        // The relation list and the store were as the last run left them.
        bool unchanged = false;
        // The platform's whole relation list was read (not only what
        // changed since the list the last run compared).
        bool wholeList = false;
        // Why each part was lost, in the user's words (empty when unknown),
        // and the details for the log.
        QString catalogsReason, relationsReason, resumesReason;
        QStringList details;
        // Each item changed here and on the platform meanwhile (or put by
        // one side into a catalogue the other deleted), with what was kept,
        // in the user's words.
        QStringList conflicts;
        // Changes made here that waited for the platform and were settled
        // with it by this run.
        int changesSettled = 0;

        bool complete() const { return !catalogsLost && !relationsLost && resumesSaved == resumesToFetch; }
        bool wroteLocally() const { return catalogsWritten > 0 || relationsWritten > 0 || resumesSaved > 0; }
        /// The closing message of the run.
        QString message() const;
        /// What met changes made elsewhere, as the closing message says it
        /// (with the rule and each item, one a line); empty without any.
        QString conflictReport() const;
    };

    /// What a complete run leaves for the next run of the same owner: the
    /// digest (the platform's tag) of the relation list it read and the
    /// count of the store's writes outside a run from before it compared.
    /// The store keeps it too, for a later login (LocalDbOpt::takeSyncMemo).
    struct Memo
    {
        QString ownerId;
        QByteArray relationsDigest;
        quint64 localMark = 0;
        bool valid = false;
    };

    /// Asked-for ids whose resumes are saved in one transaction, and the
    /// longest a fetched resume waits for its batch's save (milliseconds).
    static constexpr int kBatchRequests = 250;
    static constexpr int kBatchMillis = 250;
    /// Resume requests in flight at once, each on a connection of its own
    /// kept for the run; their answers are taken (saved, counted, reported)
    /// in request order all the same.
    static constexpr int kInFlight = 4;
    /// The resume batches index their own rows slice by slice (and a batch
    /// written again resume by resume before it commits); what else the
    /// run wrote (relations) reaches the search summaries once per this
    /// many resumes (and at the end of the run), and a search made
    /// meanwhile brings that up itself, so it finds every resume saved so
    /// far.
    static constexpr int kRefreshResumes = 1000;
    /// Resume ids asked for in one request. A request that fails is asked
    /// again one id at a time, so that a run saves and reports exactly what
    /// requests of one id each would.
    static constexpr int kIdsPerRequest = 25;
    /// Relations saved in one transaction, and how many arrive between two
    /// progress reports of a long list.
    static constexpr int kRelationChunk = 1000;
    static constexpr int kRelationReportEvery = 20000;
    static int relationReportEvery; // tests lower it
    /// Relations read from the list are handed to the comparing thread this
    /// many at a time, and the reader waits while this many wait there.
    static constexpr int kRelationHandOver = 250;
    static constexpr int kRelationsWaiting = 5000;

    /// The time of the relations a run settles ("yyyy-MM-dd hh:mm:ss"),
    /// read once a run: the platform's clock as the client keeps it.
    using Clock = std::function<QString()>;

    /// Without a call layer every remote step counts as a failed call.
    /// progress and memo may be null; without a clock, this machine's.
    TalentPoolSync(DataCenterCalls* calls, LocalDbOpt& db, const QString& ownerId, Progress progress,
                   Memo* memo = nullptr, Clock clock = Clock());

    Outcome run();

    /// How a change made here meets one made on the platform meanwhile, in
    /// the user's words.
    static QString conflictRule();

private:
    // One resume of phase 3 as its request brought it, waiting for its
    // batch's save.
    struct Fetched
    {
        int k = 0;           // 1-based position among the ids to fetch
        bool callOk = false; // the call succeeded and every resume had its id
        QString reason;      // why not
        std::string detail;
        QVector<ResumeRecord> resumes;
        // Their own rows, made ready on the fetching thread.
        std::vector<PreparedResumeRows> prepared;
    };
    // The collect date of a resume: of its relations, the greatest id's.
    struct CollectDate
    {
        std::string relationId;
        std::string date;
    };
    using CollectDates = std::unordered_map<std::string, CollectDate>;

    // Each phase reports its own steps.
    void syncCatalogs();
    // False when the relations were as the last complete run left them.
    bool syncRelations(CollectDates& collectDates);
    void fetchMissingResumes(const CollectDates& collectDates);
    // One resume request of phase 3; runs on a fetching thread.
    Fetched fetchResume(int k, const QString& id, const CollectDates& collectDates) const;
    // The resumes of ids[first - 1 .. first + count - 2] in one request, one
    // entry each (each id again on its own when the request fails); runs
    // on a fetching thread.
    QVector<Fetched> fetchResumes(int first, int count, const QVector<QString>& ids,
                                  const CollectDates& collectDates) const;
    // Saves a batch in one transaction, then reports each of its requests.
    void saveBatch(QVector<Fetched>& batch, float step);
    // The reason and details of the call layer's last failure on this thread.
    // Why the calling thread's last call failed ("未连接服务器" without calls).
    QString lastCallFailure(std::string* detail) const;
    void noteCallFailure(QString& reason, const char* what);
    // The first reason kept, the detail logged under `what`.
    void noteFailure(QString& reason, const char* what, const QString& why, const std::string& detail);

    void report(int percent, const QString& count, const QString& message) const;

    // The pass's own time, read of the clock once.
    const std::string& passTime();
    // A relation as this pass writes it: live or deleted, by the owner, at
    // the pass's time.
    void writtenByThisPass(TalentCatalogPoolRecord& r, bool live);
    // A catalogue changed here since `pending` was noted, changed on the
    // platform too: said, with the side kept.
    void noteCatalogConflict(const LocalDbOpt::PendingPoolChange& pending, const TalentCatalogRecord& here,
                             const TalentCatalogRecord& server, bool keptHere);
    // The catalogues the platform deleted with a father that a later change
    // here brings back, unchanged here themselves: they stay deleted, said.
    void noteTakenWithRevivedFathers(const QVector<TalentCatalogRecord>& server,
                                     const QVector<TalentCatalogRecord>& local);
    // The catalogues deleted here with a father that the pass brings back
    // (`revived`: each with the time of its deletion here), unchanged on
    // the platform since: they stay deleted, said with what they held.
    void noteDeletedWithRevivedFathers(const QVector<QPair<QString, QString>>& revived,
                                       const QVector<TalentCatalogRecord>& server,
                                       const QVector<TalentCatalogRecord>& local);
    // A catalogue the pass would leave under itself (moved below its own
    // child here while the child was moved below it on the platform, or a
    // loop an older run left): the later move stands, the other catalogue
    // stays where its other side has it (else under the top catalogue), on
    // both sides, and the pass says so.
    void keepOutOfLoops(const QVector<TalentCatalogRecord>& server, const QVector<TalentCatalogRecord>& local,
                        QVector<TalentCatalogRecord>& saveLocally, QVector<TalentCatalogRecord>& sendToServer);
    // Every catalogue the pass leaves live whose father it leaves deleted
    // (or lacks) goes under the top catalogue, on both sides.
    void keepUnderLiveFathers(const QVector<TalentCatalogRecord>& server, const QVector<TalentCatalogRecord>& local,
                              QVector<TalentCatalogRecord>& saveLocally, QVector<TalentCatalogRecord>& sendToServer);
    // Two live siblings of one name after the pass (one made or renamed
    // here, one on the platform): the one changed here takes a suffix
    // ("乙(2)") on both sides, and the pass says so.
    void keepSiblingNamesApart(const QVector<TalentCatalogRecord>& server, QVector<TalentCatalogRecord>& saveLocally,
                               QVector<TalentCatalogRecord>& sendToServer);
    // Sends each catalogue on its own (again while any goes through);
    // `refused`: those the platform still refuses. False when an answer
    // was lost.
    bool sendCatalogsOneByOne(const QVector<TalentCatalogRecord>& send, QVector<TalentCatalogRecord>& refused);
    // The refused catalogues as the platform holds them, here too (one it
    // does not hold goes), each said; none of them is sent.
    void keepPlatformsCatalogs(const QVector<TalentCatalogRecord>& refused, const QVector<TalentCatalogRecord>& server,
                               const QVector<TalentCatalogRecord>& local, QVector<TalentCatalogRecord>& saveLocally,
                               QVector<TalentCatalogRecord>& sendToServer, QVector<QPair<QString, QString>>& revived);
    // The resumes moved or deleted here that the platform has not taken:
    // each ends in the catalogues of the later side, and in one live
    // catalogue at least unless deleted. False when the platform did not
    // take the result.
    bool settlePendingResumes();
    // A resume's relations as the platform holds them, here too (what only
    // this store held goes), for a change the platform refused.
    bool keepPlatformsRelations(const std::vector<TalentCatalogPoolRecord>& server,
                                const QVector<TalentCatalogPoolRecord>& local);
    // Sent again one by one after the platform refused them together;
    // those it still refuses are kept here as the platform holds them, and
    // said. False when an answer was lost or the store not written.
    bool keepRefusedRelations(const QVector<TalentCatalogPoolRecord>& sent,
                              const std::unordered_map<std::string, TalentCatalogPoolRecord>& platform);
    // Live relations the platform holds in catalogues deleted by now: each
    // resume stays in the pool, in 我的人才库 when it is in no other
    // catalogue. False when the platform did not take the result.
    bool settleStrays();
    // The platform's relations that stood in a catalogue when it was
    // deleted here: they go with it, on both sides, unsaid.
    bool settleTakenByDeletion();
    // The resumes a catalogue's deletion here took out of the pool that the
    // platform moved or put elsewhere meanwhile: the later side is kept,
    // and each is said.
    bool settleTakenHere();
    // Whether a live relation the platform holds in a catalogue deleted
    // here at `deletedAt` stood there by then (`knownHere`: this store held
    // it too; `takenWithIt`: this store held it there and the deletion took
    // it), rather than being put there afterwards.
    static bool stoodAtDeletion(const TalentCatalogPoolRecord& server, const std::string& deletedAt, bool knownHere,
                                bool takenWithIt);
    // The relations a catalogue's deletion on the platform took that the
    // recruiter changed here meanwhile: brought back with the catalogue
    // when the later change here undid the deletion, else named as taken.
    bool settleTakenThere();
    // Writes the settled relations to the platform, then here.
    bool settle(const QVector<TalentCatalogPoolRecord>& send, const QVector<TalentCatalogPoolRecord>& save);
    // Sends them, then each on its own should the platform refuse them
    // together; `refused`: those it still refuses (none written anywhere).
    // False when an answer was lost.
    bool sendRefusing(const QVector<TalentCatalogPoolRecord>& send, std::unordered_set<std::string>& refused);
    // A line the pass takes back (what it told did not happen); dropped
    // when the pass ends.
    void withdrawLine(int at);
    // Adds `more` to line `at` where the pass still tells it, else says it
    // on a line of its own after `opening`.
    void addToLine(int at, const QString& opening, const QString& more);
    QString catalogName(const std::string& id) const;
    // As the platform named it when it did what a line tells, with its
    // name after the run when that differs.
    QString platformCatalogNames(const std::set<std::string>& ids) const;
    // Which side a line says was kept: the later, or the platform's for
    // changes of the same second.
    static QString keptSide(bool keptHere, const std::string& hereTime, const std::string& thereTime);
    QString catalogNames(const std::set<std::string>& ids) const;
    QString resumeName(const std::string& id) const;
    // The resumes the lines name before the pass fetched them, by the names
    // the store holds now, else as the platform's pool named them.
    void nameFetchedResumes();
    // Reads from the platform's pool the names of those ids the store has
    // none for and the pass has not read yet: before the pass takes them
    // out of the pool, or at its end.
    void readPlatformResumeNames(const std::set<std::string>& ids);

    DataCenterCalls* m_calls;
    LocalDbOpt& m_db;
    QString m_ownerId;
    Progress m_progress;
    Memo* m_memo;
    Clock m_clock;
    Outcome m_outcome;
    // Resumes held here whose relation the platform's side won: fetched
    // again with the missing ones.
    std::unordered_set<std::string> m_changedResumes;

    // The pool's changes waiting here at the start of the run, and those
    // the run settled.
    QVector<LocalDbOpt::PendingPoolChange> m_pending;
    std::unordered_map<std::string, LocalDbOpt::PendingPoolChange> m_pendingResumes;
    QVector<LocalDbOpt::PendingPoolChange> m_settled;
    // Of those, the ones the platform refused (settled, not taken).
    int m_refused = 0;
    // The pass's line on each catalogue changed on both sides, and its
    // lines on a catalogue it moved or renamed to keep the tree sound.
    std::unordered_map<std::string, int> m_catalogLines;
    std::unordered_multimap<std::string, int> m_treeLines;
    // The platform's relations of the pending resumes, and its live
    // relations in deleted catalogues, kept out of the comparison.
    std::unordered_map<std::string, std::vector<TalentCatalogPoolRecord>> m_pendingServer;
    std::vector<TalentCatalogPoolRecord> m_strays;
    // Catalogues deleted here whose deletion stands, with its time, and the
    // platform's relations that stood in them then.
    std::unordered_map<std::string, std::string> m_deletedHere;
    std::vector<TalentCatalogPoolRecord> m_takenByDeletion;
    // Of those, the resumes of relations this store never held (put there
    // on the platform since the last pass), by catalogue: named.
    std::map<std::string, std::set<std::string>> m_takenUnseen;
    // The resumes such a deletion took out of the pool here (the catalogue
    // and its time), and the platform's relations of each.
    struct TakenHere
    {
        std::string catalog;
        std::string time;
        std::vector<TalentCatalogPoolRecord> server;
    };
    std::unordered_map<std::string, TakenHere> m_takenHere;
    // Catalogues the platform deleted that were changed here meanwhile:
    // the time of that deletion, whether the change here undid it, and the
    // platform's relations the deletion took (by catalogue, in list order).
    struct DeletedThere
    {
        std::string time;
        bool revived = false;
        std::vector<TalentCatalogPoolRecord> took;
        // The relations this store held live in it before the pass.
        std::unordered_set<std::string> heldHere;
        // The pass's line on the catalogue (-1: none).
        int line = -1;
    };
    std::map<std::string, DeletedThere> m_deletedThere;
    // Catalogues deleted here that the pass could not settle, and the times
    // of those deletions: what they took waits for the next pass.
    std::unordered_set<std::string> m_unsettledDeletions, m_unsettledDeletionTimes;
    // The catalogues after the catalogue phase (known: the platform's list
    // came), their names, and the top one (我的人才库).
    bool m_catalogsKnown = false;
    std::unordered_set<std::string> m_liveCatalogs, m_deadCatalogs;
    std::unordered_map<std::string, std::string> m_catalogNames, m_platformNames;
    std::string m_rootCatalog;
    std::string m_passTime;
    // Names of resumes the store lacks, as the platform's pool gave them
    // (empty: no longer in it), and those whose read got no answer.
    std::unordered_map<std::string, QString> m_platformResumeNames;
    std::unordered_set<std::string> m_unreadResumeNames;
};
