#pragma once
#include <QByteArray>
#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <QtSql/QSqlDatabase>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "data/localdb/CodeItem.h"
#include "data/localdb/TurnLock.h"

class QSqlQuery;
class QSqlQueryModel;
class CodeNameBatch;

// Client records (defined with the record converters).
struct ResumeRecord;
struct CompanyRecord;
struct JobSeekerRecord;
struct CertificateRecord;
struct EducationalExperienceRecord;
struct LanguageSkillRecord;
struct TrainExperienceRecord;
struct OtherRecord;
struct ProjectExperienceRecord;
struct SkillRecord;
struct WorkExperienceRecord;
struct ExpectIndustryRecord;
struct ExpectLocationsRecord;
struct ExpectProfessionalRecord;
struct TalentCatalogRecord;
struct TalentCatalogPoolRecord;
struct TalentPoolRecord;
struct InauguralHistoryRecord;
struct ImportRecord;
struct SearcherConditionRecord;
struct SearcherQueryParam;
struct StatItemRecord;
struct TempDataRecord;
struct ChatHistoryRecord;
struct ChatConversationEnd;
struct ClientInfoRecord;
struct UserRecord;
struct UserInfoRecord;
struct LoginUserRecord;

// One row write: the table, then (column, value) pairs in the order added.
// toSql() gives one "REPLACE INTO" statement whose values are all bound.
class SqlReplaceRow
{
public:
    explicit SqlReplaceRow(const QString& table) : m_table(table) {}
    void setValue(const QString& column, const std::string& value);
    void setValue(const QString& column, const QString& value);
    void setValue(const QString& column, const char* value);
    bool isEmpty() const { return m_columns.isEmpty(); }
    QString toSql() const;
    QVariantList values() const;
    // The values as the UTF-8 texts they are written as, in column order.
    const std::vector<QByteArray>& utf8Values() const { return m_values; }

private:
    QString m_table;
    QStringList m_columns;
    std::vector<QByteArray> m_values;
};

// A resume's own rows (JS_Resume, JS_Job_Seeker, JS_Resume_Simple) made
// ready where the resume arrives: texts converted, values in order. What
// needs the store is added when they are written: the data owner, the
// audit times, the search text's code names.
struct PreparedResumeRows
{
    SqlReplaceRow base{QStringLiteral("JS_Resume")};
    SqlReplaceRow seeker{QStringLiteral("JS_Job_Seeker")};
    SqlReplaceRow simple{QStringLiteral("JS_Resume_Simple")};
    // The search text around its code names, and the codes.
    QString descHead, descKeyWord, descTail;
    QString nowAddress, hopeIndustry, hopeProfessional, workLocations, education, schoolName;
};

// A row of HR_Import_Record as the lookups by id read it.
struct ImportRecordRow
{
    std::string importTime;
    std::string importNum;
    std::string hrId;
    std::string id;
};

// A row of HR_Talent_Pool_Record as the lookups by id read it.
struct TalentPoolRecordRow
{
    std::string putInTime;
    std::string tcId;
    std::string tdId;
    std::string id;
};

// What the synchronisation compares of a pool entry: a digest of every
// column that a save of the entry writes, its creation time (the time the
// entry was last changed) and its delete mark.
struct PoolEntryState
{
    std::string id;
    std::string createTime;
    quint64 digest[2] = {0, 0};
    bool deleted = false;
};

// One entry of the code-kind table: a code kind and its QK_Code type.
struct CodeKindEntry
{
    int kind;
    const char* typeCode;
};
extern const CodeKindEntry codeKindTable[21];

// Identifiers of the logged-in user that the local saves stamp into their
// audit columns. The data center hands them over after every successful
// login; saveAccountInfo and a successful offlineLogin set them as well. The
// database object never calls back into the data center (code names are
// looked up here), so no lock order between the two can deadlock. Saves that
// stamp a user refuse to write (false) while none is set.
struct LocalDbUser
{
    QString accountId;   // UserRecord::id
    QString hrUserId;    // UserRecord::userInfo.id
    QString dataOwnerId; // UserRecord::dataOwnerId
};

// The client's local SQLite store "qk_db_local.db" in the application folder.
//
// Threads: every thread that calls the object gets its own connection to the
// same file (WAL, busy time-out); one recursive lock serialises all
// operations, so an operation may call others of the same object. The lock
// goes to waiting threads in turn and no operation holds it long (writes
// are short transactions; the synchronisation's long readings do not take
// it), so a page's reading never waits for a whole pass of the
// synchronisation. Every value from outside is a bound parameter.
class LocalDbOpt
{
public:
    LocalDbOpt();
    ~LocalDbOpt();
    LocalDbOpt(const LocalDbOpt&) = delete;
    LocalDbOpt& operator=(const LocalDbOpt&) = delete;

    // ---- Opening, closing, registration, statements ----------------------
    // Opens "<app folder>/qk_db_local.db" and makes sure this installation
    // has a live QK_Client row; false for a missing, unreadable or corrupt
    // file (the caller reports "本地数据库加载异常!"). `version` is the
    // setting "version" written into a new registration row.
    bool open(const QString& version = QString());
    // Same, on an explicit file (tools and tests).
    bool openFile(const QString& path, const QString& version = QString());
    // A file that is there but cannot be opened as this database: it is
    // renamed aside with its log (kept, never deleted) and a new database
    // is made in its place from the schema and the shipped codes; the
    // account's data comes back from the platform at the next online
    // login. The kept file's name; empty when the file is not there or
    // nothing could be made.
    QString setAsideAndRecreate(const QString& path);
    // The file is there and the engine finds it damaged (not a database,
    // or its check fails); a locked or unreadable file is not.
    static bool isDamaged(const QString& path);
    // The marker that a recreated database waits for its first whole pass
    // (beside the database file).
    static QString rebuildMarkerPath(const QString& databasePath);
    bool close();
    bool isOpen() const;
    QString filePath() const;

    bool prepareOpen() { return true; }
    bool openConnection(const QString& path, const QString& driver);
    bool closeConnection();

    bool loadClientRecord();
    bool saveClientRecord(const ClientInfoRecord& record);
    ClientInfoRecord clientRecord() const; // copy of the registration

    // One line of "update.sql", run as it stands (maintainer's own text).
    bool execScriptStatement(const QString& statement);

    // Changing statement with bound values, on this thread's connection.
    bool execSql(const QString& statement, const QVariantList& values = QVariantList());
    bool execSql(const SqlReplaceRow& row);
    // Select with bound values on the caller's query (over this thread's
    // connection); the caller walks the rows.
    bool execQuery(const QString& statement, const QVariantList& values, QSqlQuery& query);
    bool execMemberQuery(const QString& statement, const QVariantList& values = QVariantList());
    // Runs a select into this thread's shared model and fetches every row;
    // null when the database is not open. Valid until the next call on the
    // same thread.
    QSqlQueryModel* queryModel(const QString& statement, const QVariantList& values = QVariantList());
    bool beginTransaction();
    bool commit();
    bool rollback();
    // Runs `steps` in a transaction of its own: kept when they answer true
    // and the commit goes through, else undone with all they wrote (false).
    // Not within a transaction of the caller's.
    bool writeTogether(const std::function<bool()>& steps);
    // Why this thread's last write failed: the database held by another
    // connection or program, the disk full, or anything else.
    enum class Failure { None, Busy, Full, Other };
    static Failure lastFailure();
    // While the returned mark is held, commits leave the search summaries
    // and the full-text index as they are: every reading of them brings
    // them up to date first, and refreshSearch() or letting the last mark
    // go does it for all the rows written meanwhile at once. For long runs
    // of small transactions (the synchronisation's batches of resumes),
    // where a refresh at each commit writes the same summary and index
    // pages again and again.
    std::shared_ptr<void> deferSearchRefresh();
    // While the returned mark is held, the full-text indexes of the rows
    // written are left for later (the summaries the list and its counts
    // read are made as without it): they are made after the last such mark
    // goes, a slice at a time on a thread of the object's own. Until then a
    // keyword is matched on the rows themselves, slower but with the same
    // answer.
    std::shared_ptr<void> leaveSearchTextForLater();
    // While the returned mark is held, a pool entry new to the summaries
    // whose resume is not stored yet has its summary made when the resume's
    // search row is written, or once the last mark goes: a run that writes
    // the entries first and their resumes next makes each summary once, not
    // twice. Such an entry is in no list, count or statistic either way.
    std::shared_ptr<void> leaveNewEntriesForTheirResumes();
    // Brings the search summaries and the full-text index up to date with
    // every write so far (the index: unless a mark leaves it for later, or
    // it lags already); false when they could not be.
    bool refreshSearch();
    // Waits until the full-text indexes hold every search row and their
    // thread has nothing left to do (warmSearchLater too): true then, false
    // after `ms` milliseconds.
    bool waitForSearchText(int ms);

    // ---- Logged-in user ----------------------------------------------------
    void setCurrentUser(const LocalDbUser& user);
    void clearCurrentUser();
    LocalDbUser currentUser() const;
    bool hasCurrentUser() const;

    // ---- Code lists and code names ------------------------------------------
    bool codeList(int kind, QVector<CodeItem*>& out);
    bool preloadCodeLists();
    bool loadCodeItems(const QString& typeCode, QVector<CodeItem*>& list, int keyMode);
    bool loadCodeTypeToMap(const QString& typeCode);
    bool loadIndustryCodes(QVector<CodeItem*>& list);
    bool loadPositionCodes(QVector<CodeItem*>& list);
    bool loadItSkillCodes(QVector<CodeItem*>& list);
    bool loadLabelCodes(QVector<CodeItem*>& list);
    bool loadSchoolCodes(QVector<CodeItem*>& list);
    bool loadDistrictCodes(QVector<CodeItem*>& list);
    bool loadMajorCodes(QVector<CodeItem*>& list);
    QString codeName(int kind, const QString& code);
    // Names of a ";"-separated code list, joined with ";" (joinCodeNames).
    QString codeNames(int kind, const QString& codes);
    // Reads every name the batch asked for and has not read, in one trip.
    void readCodeNames(CodeNameBatch& batch);
    // How many times callers came for code names (codeName, codeNames,
    // readCodeNames and the lookups by table), each time taking the lock;
    // calls made inside one of them do not count. Tests read it.
    quint64 codeNameTrips() const;
    QString majorName(const QString& code);
    QString districtName(const QString& code);
    QString schoolName(const QString& code);
    QString industryName(const QString& key);
    QString codeNameOfKey(const QString& key);
    bool queryCodeNames(const QString& typeCode, const QString& code, QString& typeName, QString& name);

    // ---- Resumes --------------------------------------------------------------
    // Mode 3 replaces the whole resume (all part rows rewritten, in one
    // transaction), mode 0 re-activates its rows, other modes do nothing.
    bool saveResume(const ResumeRecord& record, int mode);
    bool saveResumes(const QVector<ResumeRecord>& records);
    // Mode 3 for each, as saveResume, without a lookup per resume (which of
    // them already have part rows is read for all at once), in one
    // transaction of its own (inside the caller's when one is open), which
    // commits what it holds and lets another thread's turn come first when
    // one waits for the store; for each, saved and committed. A resume that
    // fails is left out alone.
    // `prepared`, when given, holds each record's rows from prepareResumeRows.
    QVector<bool> saveResumeBatch(const QVector<const ResumeRecord*>& records,
                                  const QVector<PreparedResumeRows*>& prepared = {});
    // Needs no store: callable on any thread.
    static PreparedResumeRows prepareResumeRows(const ResumeRecord& record);
    bool loadResume(const QString& resId, ResumeRecord& record);
    bool deleteResumeDetails(const QString& resId);
    bool saveResumeBase(const ResumeRecord& record, int mode);
    bool saveJobSeeker(const JobSeekerRecord& record, int mode);
    bool saveCertificate(const CertificateRecord& record, int mode);
    bool saveEducationalExperience(const EducationalExperienceRecord& record, int mode);
    bool saveLanguageSkill(const LanguageSkillRecord& record, int mode);
    bool saveTrainExperience(const TrainExperienceRecord& record, int mode);
    bool saveOther(const OtherRecord& record, int mode);
    bool saveProjectExperience(const ProjectExperienceRecord& record, int mode);
    bool saveSkill(const SkillRecord& record, int mode);
    bool saveWorkExperience(const WorkExperienceRecord& record, int mode);
    bool saveExpectIndustry(const ExpectIndustryRecord& record, int mode);
    bool saveExpectLocation(const ExpectLocationsRecord& record, int mode);
    bool saveExpectProfessional(const ExpectProfessionalRecord& record, int mode);
    bool saveResumeSimple(const ResumeRecord& record, int mode);
    bool loadResumeBase(const QString& resId, ResumeRecord& record);
    bool loadJobSeeker(ResumeRecord& record);
    void loadCertificates(const QString& resId, ResumeRecord& record);
    void loadEducationalExperiences(const QString& resId, ResumeRecord& record);
    void loadLanguageSkills(const QString& resId, ResumeRecord& record);
    void loadOthers(const QString& resId, ResumeRecord& record);
    void loadProjectExperiences(const QString& resId, ResumeRecord& record);
    void loadSkills(const QString& resId, ResumeRecord& record);
    void loadTrainExperiences(const QString& resId, ResumeRecord& record);
    void loadWorkExperiences(const QString& resId, ResumeRecord& record);
    void loadExpectations(const QString& resId, ResumeRecord& record);

    // ---- Talent pool and catalogues ---------------------------------------------
    bool saveTalentCatalog(const TalentCatalogRecord& record, int mode);
    bool saveTalentCatalogs(const QVector<TalentCatalogRecord>& records);
    bool savePoolResume(const TalentCatalogPoolRecord& record, int mode);
    bool savePoolResumes(const QVector<TalentCatalogPoolRecord>& records);
    bool saveTalentPoolRecord(const TalentPoolRecord& record, int mode);
    bool saveInauguralHistoryRecord(const InauguralHistoryRecord& record, int mode);
    bool saveImportRecord(const ImportRecord& record, int mode);

    bool movePoolResumes(const QString& createBy, const QStringList& resIds, const QString& catalogId,
                         const QString& createTime);
    bool deletePoolResumes(const QString& createBy, const QStringList& resIds, const QString& createTime);
    bool restoreCatalogPoolResumes(const QString& catalogId);
    // The live entries of a deleted catalogue marked deleted at that time,
    // so that the next synchronisation takes them off the platform too.
    bool deleteCatalogPoolResumes(const QString& catalogId, const QString& time);
    bool existsPoolResume(const QString& createBy, const QString& resId);
    bool updatePoolResumeResId(const QString& entryId, const QString& newResId);
    int countHrPoolResumes(const QString& ownerId);
    bool queryPoolResumeCreatorName(const QString& createBy, const QString& resId, QString& name, QString& entryId);
    bool queryPoolResumeIdsNotModifiedBy(const QString& userId, QVector<QString>* resIds);

    // ---- Synchronisation -------------------------------------------------------
    // Grows with every write to the pool entries, the catalogues or the
    // resume rows: equal marks, nothing written there in between.
    quint64 poolWriteMark() const;
    // Pool entry writes made outside a synchronisation (a recruiter's
    // moves, deletes and imports) since they were last taken: the entries
    // by id, the resumes whose entries changed, or all of them (a
    // catalogue's entries, a file opened or changed by hand).
    // `opened`: a file was opened since, so what it held before is known
    // only from what it keeps itself (takeSyncMemo).
    struct PoolWrites
    {
        bool all = false;
        bool opened = false;
        std::set<std::string> entryIds;
        std::set<std::string> resIds;
        bool empty() const { return !all && !opened && entryIds.empty() && resIds.empty(); }
    };
    PoolWrites takePoolWrites();
    // Gives back writes that a synchronisation took and could not account for.
    void keepPoolWrites(const PoolWrites& writes);
    // While the returned object lives, the calling thread's writes are a
    // synchronisation's own: not among the PoolWrites.
    std::shared_ptr<void> writeAsSynchronisation();
    // While the returned object lives, the calling thread runs a whole
    // synchronisation: its writes do not count against keepSyncMemo.
    std::shared_ptr<void> runAsSynchronisation();
    // What a complete synchronisation keeps in the file for the next one,
    // in this run of the program or a later one: the tag of the relation
    // list it compared. Any write to the pool entries or the resume rows
    // since, by this program or another, takes it away. takeSyncMemo takes
    // it out of the file (true: it was there, and the owner's), and in the
    // same step the journal (takePoolWrites) and, in *mark, the count of
    // this program's writes outside a synchronisation run.
    bool takeSyncMemo(const QString& ownerId, QByteArray* tag, quint64* mark, PoolWrites* writes);
    // Keeps the memo in the file unless this program wrote to the pool
    // outside a synchronisation run since `mark` or the journal holds
    // writes; false when it did not.
    bool keepSyncMemo(const QString& ownerId, const QByteArray& tag, quint64 mark);
    // A change of the pool made here that the platform has not taken yet
    // (offline, or refused meanwhile): a resume moved ('M', into target)
    // or deleted ('D'), a catalogue changed ('U') or deleted ('D'). The
    // next synchronisation compares it with what the platform did since
    // `base`: a resume's live catalogues (sorted ids, "," joined), a
    // catalogue's modification time ("" for one made here) with its name
    // in baseName. Several changes of one item keep the first base.
    struct PendingPoolChange
    {
        char kind = 'R'; // 'R' resume, 'C' catalogue
        QString id;
        QString op;
        QString target;
        QString time;
        QString base;
        QString baseName;
    };
    bool notePendingResumes(const QString& ownerId, const QString& createBy, const QStringList& resIds,
                            const QString& op, const QString& target, const QString& time);
    bool notePendingCatalog(const QString& ownerId, const TalentCatalogRecord& catalog);
    bool queryPendingPoolChanges(const QString& ownerId, QVector<PendingPoolChange>& out);
    // Settled by a synchronisation: each taken out unless changed again since.
    bool forgetPendingPoolChanges(const QVector<PendingPoolChange>& settled);
    // Taken by the platform at once (online): nothing waits.
    bool forgetPendingPoolChanges(char kind, const QStringList& ids);
    // Every entry of a resume created by createBy, deleted ones too.
    bool queryPoolEntriesOfResume(const QString& createBy, const QString& resId, QVector<TalentCatalogPoolRecord>& out);
    // The person's name of a resume held here (else its title; empty when
    // it is not held).
    QString resumePersonName(const QString& resId);
    // The catalogues' order among their siblings, as the platform lists
    // them (the first first); others keep theirs.
    bool keepCatalogOrder(const QStringList& ids);
    // A catalogue's entries that its deletion at `time` took out, live again
    // (the deletion did not stand).
    bool restoreCatalogPoolResumesDeletedAt(const QString& catalogId, const QString& time);
    // The resumes of createBy that a catalogue's deletion at `time` took out
    // of the pool here: their entry there went with it, and none is live.
    bool queryResumesTakenByCatalogDeletion(const QString& createBy, const QString& catalogId, const QString& time,
                                            QStringList& resIds);
    // Whether the calling thread's reads map the file's pages in (the
    // default) or read them through the file. Mapped pages stay in the
    // program's memory until the map goes: false lets go of them.
    void mapPages(bool mapped);
    // The digest a save of the entry would give its row (PoolEntryState).
    static void poolEntryDigest(const TalentCatalogPoolRecord& r, quint64 digest[2]);
    // Every entry created by creatorId, deleted ones included, ordered by
    // id; read a slice at a time, so no other thread waits long.
    bool queryPoolEntryStates(const QString& creatorId, std::vector<PoolEntryState>& out);
    // The entries of those ids as queryPoolResumeMap reads them, with their
    // other columns.
    bool queryPoolEntries(const QVector<QString>& ids, QVector<TalentCatalogPoolRecord>& out);
    // Marks those entries deleted, keeping their other columns.
    bool markPoolEntriesDeleted(const QVector<QString>& ids);

    bool queryTalentCatalogs(const QString& ownerId, QVector<TalentCatalogRecord>& out, bool includeDeleted);
    bool queryPoolResumeList(const QString& creatorId, QVector<TalentCatalogPoolRecord>& out, bool includeDeleted);
    bool queryPoolResumeMap(const QString& creatorId, std::map<std::string, TalentCatalogPoolRecord>& out,
                            bool includeDeleted);
    // Id lists: "'id1','id2',..." (each id is bound on its own).
    bool queryImportRecordsByIds(const QString& idList, QVector<ImportRecordRow>& out);
    bool queryPoolResumesByIds(const QString& idList, QVector<TalentCatalogPoolRecord>& out);
    bool queryTalentCatalogsByIds(const QString& idList, QVector<TalentCatalogRecord>& out);
    bool queryTalentPoolRecordsByIds(const QString& idList, QVector<TalentPoolRecordRow>& out);

    // ---- Statistics and search ------------------------------------------------------
    bool statPoolResumesByWorkLong(const QVector<QString>& catalogIds, QVector<StatItemRecord>& out);
    bool statPoolResumesBySource(const QVector<QString>& catalogIds, QVector<StatItemRecord>& out);
    bool statPoolResumesByEducation(const QVector<QString>& catalogIds, QVector<StatItemRecord>& out);
    // Newest collected first, equal collect times by id (descending), so
    // that pages of equal times neither repeat nor skip a resume. Text
    // conditions match the resume's text as the user reads it (not its
    // page-safe form).
    bool searchResumes(const QVector<QString>& catalogIds, const SearcherConditionRecord& condition,
                       SearcherQueryParam& page, QVector<ResumeRecord>& results);
    // Searches with conditions are answered from memory (tests turn that
    // off to compare); forgetSearchCache makes the next search build it
    // again (to measure a first search).
    static void useSearchCache(bool used);
    void forgetSearchCache();
    // Reads what the search keeps in memory ahead of the first search of a
    // session (the rows and the columns that the pool's filters name), a
    // step at a time; and the kept ranks of the whole list, so that the
    // first deep page of a session waits for none (warmPoolRanks: their
    // making gives way to a thread that comes for the store meanwhile).
    void warmSearch();
    // The same on the thread that makes the keyword indexes, before them:
    // the caller does not wait for it.
    void warmSearchLater();
    void warmPoolRanks();
    // Numbers the search rows 1..n again, in their order, when their ids
    // lie far beyond their count (files whose rows older builds saved with
    // a new id each time: past that the search reads the tables). A slice
    // of rows at a time, each whole and under the lock, so that a search
    // waits for one slice at most and finds what it found before;
    // `progress(done, total)` after each slice, false stopping it there (a
    // later call goes on). Then the log is emptied. Once per opened file;
    // true when the ids are close (or were made so). `sliceRows` bounds a
    // slice (tests take small ones).
    bool compactSearchRows(const std::function<bool(qint64 done, qint64 total)>& progress = {}, int sliceRows = 4096);
    // Searches answered from memory so far (tests read it).
    static quint64 searchCacheAnswers();
    // Times the search's memory read the whole of the search rows, or of
    // their list order, again instead of the rows that changed (tests read
    // it).
    static quint64 searchCacheWholeReads();
    // The rows of a keyword are read in `parts` row-id ranges at once (0:
    // one per core, at most eight) once the search rows reach `rows`; tests
    // lower `rows` to read small files so.
    static void splitKeywordReads(qint64 rows, int parts);
    // Keywords read in ranges so far (tests read it).
    static quint64 keywordRangedReads();

    // ---- Settings, read marks, form history -----------------------------------------
    QString queryPersonCfgValue(const QString& id, const QString& key);
    bool savePersonCfg(const QString& id, const QString& key, const QString& value);
    // The same for several keys at one turn of the lock: a reader that
    // needs a value per row waits for a writer's turn once, not once a row.
    // Keys without a value are left out.
    QHash<QString, QString> queryPersonCfgValues(const QString& id, const QStringList& keys);
    bool savePersonCfgValues(const QString& id, const QHash<QString, QString>& values);
    bool isResumeReadRecently(const QString& resId);
    bool saveResumeReadFlag(const QString& resId);
    bool queryTempData(const QString& type, const QString& key, const QString& prefix, QVector<TempDataRecord>& out);
    // A live row of exactly that type, key and value.
    bool hasTempData(const QString& type, const QString& key, const QString& value);
    bool saveTempData(const QVector<TempDataRecord>& records);
    // The record takes the place of every row of its type and key whose
    // value begins with `prefix` (literally), in one write.
    bool replaceTempData(const TempDataRecord& record, const QString& prefix);

    // ---- Chat history -----------------------------------------------------------------
    bool saveChatRecord(const ChatHistoryRecord& record);
    // Whether the message is kept already: one with its archive id
    // (`serverId`), or one of that sender with that id and text in the same
    // conversation (`toId` and `personOrGroup` as the row keeps them).
    bool hasChatMessage(const QString& fromId, const QString& toId, const QString& personOrGroup, const QString& msgId,
                        const QString& text, const QString& serverId);
    // Takes the sender's message with that id out of the history (one the
    // server turned away after it was kept as sent).
    bool deleteChatMessage(const QString& fromId, const QString& msgId);
    // The time of the newest live message of a conversation ("" when none):
    // a person's with the user `ownId`, or a group's when ownId is empty.
    QString newestChatTime(const QString& conversationId, const QString& ownId);
    bool fetchUnreadChatRecords(const QString& conversationId, const QString& ownId, QVector<ChatHistoryRecord>& out);
    bool searchChatHistory(const QString& firstId, const QString& secondId, QVector<ChatHistoryRecord>& out,
                           const QString& personOrGroup, const QString& keyword);
    bool deleteChatHistory(const QString& id);
    // Each conversation's newest kept message (by its time, then the order
    // kept) and its unread count, read in one pass: the user's conversations
    // with persons, and each of the groups with its messages.
    bool chatConversationEnds(const QString& userId, const QStringList& groupIds, QVector<ChatConversationEnd>& persons,
                              QVector<ChatConversationEnd>& groups);

    // ---- Accounts, users, synchronisation time ----------------------------------------
    // Writes the account row; the password column gets the protected form of
    // user.password (see PasswordHash.h). The account becomes the current user.
    bool saveAccountInfo(const UserRecord& user, int mode = 3);
    bool saveUserInfo(const UserInfoRecord& info, int mode = 3);
    // The points and the money last read from the platform, for an offline
    // login to show.
    bool keepCredits(const QString& hrUserId, double credits);
    bool keepBalance(const QString& accountId, double balance);
    // The company of an HR user as last read from (or saved to) the
    // platform, for an offline login to show; keptCompany is false when none
    // is stored.
    bool keepCompany(const QString& hrUserId, const CompanyRecord& company);
    bool keptCompany(const QString& hrUserId, CompanyRecord& out);
    QString queryLastSyncTime(const QString& accountName);
    // Verifies against the stored protected password and fills record->user
    // (with user.userInfoVo) from the account and HR user rows; on failure
    // `message` is "用户名或密码错误!". Success also makes the account the
    // current user of the saves.
    bool offlineLogin(const QString& userName, const QString& password, LoginUserRecord* record, QString& message);

    // The recursive lock that serialises the object; a caller that needs
    // several operations as one step may hold it. Waiting threads get it in
    // the order they came.
    localdb::TurnLock& mutex() const;
    // Threads waiting for the lock now.
    int lockWaiters() const;
    // Called by the long pool readings (the synchronisation's comparison)
    // at the end of each slice with the steps SQLite took for it, and by
    // the making of the list's kept ranks at each rank with its place;
    // tests park a reading there.
    static std::function<void(int)>& sliceEndSeam();
    // Called by the thread that makes the keyword indexes after each of its
    // slices, with the slice's step trace name, the lock let go; tests
    // write there.
    static std::function<void(const char*)>& textSliceSeam();
    // How long a batch of resumes holds the lock before it lets a waiting
    // thread go first (nanoseconds, 10 ms); tests shorten it.
    static std::atomic<qint64>& batchSliceSeam();

    struct Impl;

private:
    // saveResume's body, the part tables holding its rows already known.
    // With inSavepoint false a failure leaves the resume half written: the
    // caller rolls its transaction back.
    bool saveResumeParts(const ResumeRecord& record, int mode, qint64 heldParts, PreparedResumeRows* prepared = nullptr,
                         bool inSavepoint = true);
    // saveResumeBatch's writing from `from` on, in the transaction open,
    // into `saved`; it stops after a resume when `enough` says so and gives
    // the index it reached, or -1 at the first failure without savepoints.
    int writeResumeBatch(const QVector<const ResumeRecord*>& records, const QVector<PreparedResumeRows*>& prepared,
                         bool eachInSavepoint, int from, QVector<bool>& saved, const std::function<bool()>& enough);
    bool writeResumeBase(SqlReplaceRow& row);
    bool writeJobSeeker(SqlReplaceRow& row);
    bool writeResumeSimple(PreparedResumeRows& rows);

    std::unique_ptr<Impl> d;
};
