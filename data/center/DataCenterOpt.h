#pragma once
#include <QMap>
#include <QRecursiveMutex>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>

#include <atomic>
#include <limits>
#include <functional>
#include <memory>
#include <set>
#include <string>

// Complete types: the program hands both on to the service call layer as
// its settings and file store.
#include "data/center/ConfigOpt.h"
#include "data/center/LocalFileOpt.h"

class QObject;
class FtpOpt;
class FileOptObj;
class LocalDbOpt;
class CodeNameBatch;
class DataCenterCalls;
enum class ReadBack;
class WebBindResumeCalls;
struct LoginUserRecord;
struct UserRecord;
struct CompanyRecord;
struct TalentCatalogRecord;
struct TalentCatalogPoolRecord;
struct ResumeRecord;
struct ChatHistoryRecord;
struct ChatConversationEnd;
struct TempDataRecord;
struct SearcherConditionRecord;
struct SearcherQueryParam;
struct SearcherRecord;
struct StatItemRecord;
struct ImportJobRecord;
struct ImportFailureRecord;
struct ApplicantLogRecord;
struct CommentResumeRecord;
struct CookieRecord;
struct OptResultItem;
struct ShareFriendResumeRecord;
struct RecommendFriendsAndPositionRecord;
struct UpdatableResumeRecord;
struct ShareRecordPageState; // FriendsPositionRecord
struct FriendNewPositionMessageRecord;
struct ReceiveMessageRecord;
struct TransactionDetailRecord;
struct FriendRecord;
struct FriendInfoRecord;
struct ChatGroupRecord;
struct GroupNoticeRecord;
struct RelatedUserInfoRecord;
struct UserInfoRecord;
struct CjolDepartmentRecord;
struct PositionRecord;
struct PosAndMsgRecord;
struct MyExceptionRecord;
struct SysRecommendResumeRecord;
struct ExchangeResumeRecord;
struct CodeItem;
struct RemoteUser;
struct ContactPersonRecord;
struct InterviewInformTemplateRecord;
struct LabelRecord;
struct TopicRecord;
struct InterviewResumeRecord;
struct FriendPositionRecord;
struct ResumeStatusRecord;
struct NoticeRecord;
struct InterviewMessageRecord;
struct AbilityModelRecord;
enum CodeKind : int; // data/localdb/CodeItem.h

enum LoginMode { LoginModeNone = 0, LoginModeOnline = 1, LoginModeOffline = 2 };

// The numbered settings of the data center.
enum SettingKey {
    SettingRememberUser = 13,
    SettingUser = 14,
    SettingPwd = 15,
    SettingShowWarmPrompt = 16,
    SettingVersion = 17,
    SettingUpdateBagPath = 18,
    SettingVersionFilePath = 19
};

// Results of the status operations (int results of the methods below):
// each method's comment tells which of them it gives.
enum DataCenterResult : int {
    ResultOk = 0,
    ResultCallFailed = 1,      // the service call failed
    ResultNotOnline = -1,      // no logged-in user / not online, or the method's own failure
    ResultUnanswered = 2,      // the request went and no answer came: the platform may have done it
    ResultKeptLocally = 3,     // written here; the platform gets it with the next synchronisation
    ResultCatalogDeleted = 4,  // the target catalogue was deleted meanwhile: nothing was done
    ResultAlreadyDone = 5,     // the platform had done it already (a notice already sent): nothing done again
    ResultKeptOffline = 6,     // written here offline; the platform gets it at the next online login
    ResultLocalStoreFailed = 7 // the local store could not be written: nothing changed (localStoreFailure())
};

// Kinds of a file transfer (uploadFile, downloadFile): the folder, the
// server path and whether the caller waits. Other values queue nothing.
enum TransferKind : int {
    TransferResumeFile = 1,    // "downloads/rsm/", waits up to 60 s
    TransferVersionFile = 2,   // the update dialog's version file, no wait
    TransferUpdatePackage = 3, // the update package, no wait
    TransferCompanyMap = 4,    // company pictures: "downloads/company/"
    TransferCompanyLogo = 5,
    TransferCompanyLicence = 6,
    TransferCertificate = 7, // download only: "downloads/rsm/cert/", no wait
    TransferServerFile = 8   // the pages' server files: "downloads/temp/", waits
};

// Progress report of the user-data synchronisation, on the syncing thread.
typedef void (*SyncProgressCallback)(QObject* receiver, int percent, const QString& count, const QString& message);

// The one object through which windows, page objects and jobs reach data:
// settings, login state and the logged-in user, the local database, the
// service call layer and the file transfer. Status results: 0 success,
// 1 failed call, -1 no logged-in user / not online (see each method).
class DataCenterOpt
{
public:
    static DataCenterOpt* instance();
    virtual ~DataCenterOpt();

    // --- core ---------------------------------------------------------
    // The call layer registers itself here before init() and is taken off
    // after shutdown, once no work runs any more (AppContext::pageWorkEnded);
    // without it every remote step counts as a failed call. Not owned.
    void setServiceCalls(DataCenterCalls* calls);
    DataCenterCalls* serviceCalls() const;

    int init(); // 0 ready, -1 ("本地数据库加载异常!" or unwritableStoreText() in the last error)
    // Why the application folder cannot hold the local store (the folder
    // or the database file cannot be written), with what the recruiter can
    // do; empty when it can.
    static QString unwritableStoreText();
    // What kept this thread's last local write from the store, in words for
    // the recruiter ("本地数据库正被其他程序占用", "磁盘空间不足", ...).
    static QString localStoreFailure();
    // What the last init() has to tell the user though it started (a
    // damaged local database set aside); empty when nothing. Taken once.
    QString takeStartNotice();
    int shutdown(); // always 1
    // The last error of the calling thread: a worker's calls never change
    // what the GUI thread reads, and a page action gets its work's error
    // handed back (Obj_Base::startAction). Plain text, for a message box.
    QString getLastError() const;
    void setLastError(const QString& message);
    void setLoginMode(int mode);
    int getLoginMode() const;
    QString getConfigValue(const QString& key) const;
    int getSetting(int id, QString& out) const;   // always 0
    int setSetting(int id, const QString& value); // always 0

    ConfigOpt& config();
    LocalFileOpt& localFiles();
    FtpOpt& ftpOpt();
    LocalDbOpt& localDb();

    // The live user record without refreshing the counters; null before the
    // first login attempt.
    LoginUserRecord* loginUserRecord() const;
    // The user's info and notice count copied under the state lock, for a
    // thread other than the one refreshing them; false without a user.
    // info.name is the name to show: the real name, else the nickname,
    // else the account name.
    bool loginUserStatus(UserInfoRecord& info, int& noticeCount) const;
    // A user record exists and the mode is online: the guard of remote methods.
    bool isOnlineUser() const;
    // A user record exists (either mode).
    bool hasUser() const;

    // --- login and the logged-in user -------------------------------
    int login(const QString& userName, const QString& password, QString& message);
    // Logs in again with this login's account and password for a platform
    // that no longer knows its session: 0 renewed, 1 refused, 2 no answer.
    int renewSession();
    // Why the platform's configuration could not be read, for the login.
    QString configFailureMessage() const;
    // Why this thread's last platform call failed, in words for the
    // recruiter (the platform's own text for a refusal); empty when none
    // failed.
    QString lastCallReason() const;
    // This thread's last platform call found no platform to send its
    // request to: nothing was asked, so nothing was refused.
    bool lastCallUnreached() const;
    // 0 registered, -1 refused (the reason as the last error); without an
    // answer, a password check reads back whether the account is there:
    // ResultUnanswered when it cannot tell.
    int registerUser(const QString& accountName, const QString& nickname, const QString& password, const QString& email,
                     const QString& referenceId, QString& answer);
    // 0 sent, 1 not, ResultUnanswered without an answer.
    int sendActivateEmail();
    // Whether a recruiter account has that e-mail address: 0 yes, 1 no,
    // 2 no answer from the server.
    int findUserByEmail(const QString& email);
    LoginUserRecord* getLoginUser();
    double getUserCredits();
    int getSystemNoticeCount();
    int saveUser(UserRecord& record);
    // 0 changed; ResultUnanswered when no answer came and the platform did
    // not take the new password yet (the session keeps the old one, and its
    // renewal tries the new one); -1 failed.
    int modifyPassword(const QString& newPassword);
    // The platform refused the session's renewal for its password (changed
    // elsewhere): checkServerConnection says 5 until the next login.
    bool passwordChangedElsewhere() const { return m_passwordRefused.load(); }
    int loadCompanyInfo();
    // The last online read of the company got no answer: what is held may
    // be empty or old, and a save of it would overwrite the platform's.
    bool companyUnread() const;
    // 0 saved, -1 not, ResultUnanswered when the save got no answer.
    int saveCompanyInfo(CompanyRecord& record);
    int getLastOfficeCompany(const QString& unused, CompanyRecord& out);
    QString getQkCompanyId();
    bool isGroupMemberUser() const;
    bool isUnderGroupAdmin() const;
    // 0 connected, 2 not connected, 1 not online, 3 the platform ended the
    // session for newer logins of the account, 4 the account is closed.
    int checkServerConnection();
    // The chat server refused this login's credential as the account's
    // closed one: said from now on, until the next login.
    void noteAccountClosed(bool closed = true);
    // Online: whether the platform answers as usual (DataCenterCalls); at
    // once, without a call. True offline.
    bool platformAnswering() const;
    // How long an upload of a resume file (uploadFile, kinds 1 and 8) waits
    // for the file server.
    static constexpr int kResumeUploadWaitMs = 60000;
    // The program ends: what waits for the platform ends now (unanswered;
    // what was written here stays for the next start) and nothing new goes
    // but the logout of shutdown(). init() lets calls go again.
    void endPlatformCalls();
    // One worker's own calls: while the answer lives, this thread's calls
    // end as soon as stop() is true and none goes after (a page's load
    // asked to stop); every other call goes on. Null without the calls.
    std::shared_ptr<void> stopPlatformCallsWhen(std::function<bool()> stop);
    // This thread's last failed call was ended by such a stop.
    bool lastPlatformCallStopped() const;
    // Logins again made by themselves for a platform that lost the session.
    int sessionRenewals() const { return m_sessionRenewals.load(); }
    // The chat credential of the login's session, renewed with it.
    QString chatCredential() const;
    // The chat server refused the credential `refused`: a call that carries
    // the session asks the platform, which renews it only if it no longer
    // knows it (never one newer logins ended). The credential in place
    // now when it is another, else empty.
    QString renewedChatCredential(const QString& refused);
    // "Now" as the platform's clock reads it (its own zone, without one):
    // what decides "today", whether an interview's time has come and the
    // time of a pool change. This clock with the offset the platform's time
    // told at the login and at each connection check, the last one read
    // also offline; this clock before any.
    QDateTime platformNow() const;
    QDate platformToday() const { return platformNow().date(); }
    // Takes the platform's time ("yyyy-MM-dd hh:mm:ss") as read just now.
    void notePlatformTime(const QString& time);
    // The share-recommendation notice of the day; "" when not online or the
    // call fails.
    QString getRecommendResumeMessage(const QString& date);

    // --- synchronisation ----------------------------------------------
    // The talent pool's two-way synchronisation (TalentPoolSync) on the
    // caller's thread: -1 without an online user, 1 when something was not
    // synchronised (what, in the last error and the closing report), else 0.
    int syncUserData(QObject* receiver, SyncProgressCallback callback);
    // How the last synchronisation ended: its closing message, what to log
    // of a failure, and whether it wrote anything locally.
    struct SyncSummary
    {
        bool complete = true;
        bool wroteLocally = false;
        // The pass read the platform's whole relation list.
        bool wholeList = false;
        QString message;
        QStringList details;
        // What met a change made on the platform, and what was kept; and
        // all of them as the closing message says them.
        QStringList conflicts;
        QString conflictReport;
        // Changes kept here for the platform that the pass settled.
        int changesSettled = 0;
    };
    SyncSummary lastSyncSummary() const;
    // Written here first, then sent: 0 once written here (the platform gets
    // it now or at the next pass); ResultLocalStoreFailed when the local
    // store cannot take it (localStoreFailure()); -1 without a user.
    int saveTalentCatalog(TalentCatalogRecord& record);

    // --- local data ---------------------------------------------------
    QString getCodeName(CodeKind kind, const QString& code);
    QString getCodeNames(CodeKind kind, const QString& codes);
    // Every name the batch asked for, in one trip to the local database.
    void readCodeNames(CodeNameBatch& batch);
    QString getCodeNamePairs(CodeKind kind, const QString& codes);
    int findCode(const QString& typeCode, const QString& code, QString& typeName, QString& name);
    int getCodeList(CodeKind kind, QVector<CodeItem*>& out);
    int loadCodeTables();
    int saveChatRecord(const ChatHistoryRecord& record);
    bool hasChatMessage(const QString& fromId, const QString& toId, const QString& personOrGroup, const QString& msgId,
                        const QString& text, const QString& serverId);
    int deleteChatMessage(const QString& fromId, const QString& msgId);
    QString newestChatTime(const QString& conversationId, const QString& ownId);
    int getUnreadChatRecords(const QString& conversationId, const QString& ownId, QVector<ChatHistoryRecord>& out);
    int searchChatHistory(const QString& firstId, const QString& secondId, QVector<ChatHistoryRecord>& out,
                          const QString& personOrGroup, const QString& keyword);
    int deleteChatHistory(const QString& id);
    int chatConversationEnds(const QString& userId, const QStringList& groupIds, QVector<ChatConversationEnd>& persons,
                             QVector<ChatConversationEnd>& groups);
    int saveTempData(const QVector<TempDataRecord>& rows);
    // The row in place of those of its type and key that begin with prefix.
    int replaceTempData(const TempDataRecord& row, const QString& prefix);
    int getTempData(const QString& type, const QString& key, const QString& prefix, QVector<TempDataRecord>& out);
    bool findImportTempData(const QString& key, const QString& value);
    int saveImportTempData(const QString& key, const QString& value);
    bool isResumeReadRecently(const QString& resumeId);
    int saveResumeReadFlag(const QString& resumeId);
    int setPersonalConfig(const QString& key, const QString& value);
    QString getPersonalConfig(const QString& key);
    int execScriptStatement(const QString& statement);

    // --- files ----------------------------------------------------------
    int uploadFile(const QString& remotePath, const QString& localFile, TransferKind kind, FileOptObj* listener,
                   QString& remoteOut);
    int downloadFile(const QString& remotePath, QString& localPath, TransferKind kind, FileOptObj* listener);
    QString getTransferSourcePath(const QString& path);
    int removeHtmlDoctypeLine(const QString& path);
    // 0 printed document stored, -1 not online, 1 no answer, 2 the platform
    // prints none of these resumes, 3 the document came and this disk could
    // not keep it (printDocumentFailure() says each).
    int getPrintDocument(const QVector<ResumeRecord>& resumes, QVector<QString>& paths);

    // --- talent pool ------------------------------------------------------
    // Local lists and counts (the pool's copy in the local database). The
    // two searches: -1 without a user or catalogue ids (pageNo 0 for the
    // first), else 0; the rows found are completed from the server in
    // either mode (a failed call keeps them as found). The second argument
    // is not read. `atTurn` is given the rows as found, at the search's
    // turn of the store, before the server adds to them: what the caller
    // reads for them there waits for no writer again.
    int searchTalentPoolResumes(const QVector<QString>& catalogIds, const QString& unused,
                                SearcherConditionRecord& condition, SearcherQueryParam& page,
                                QVector<ResumeRecord>& out,
                                const std::function<void(QVector<ResumeRecord>&)>& atTurn = nullptr);
    // Leaves out the resumes already shared (none while sharing is missing).
    int searchShareableTalentPoolResumes(const QVector<QString>& catalogIds, const QString& unused,
                                         SearcherConditionRecord& condition, SearcherQueryParam& page,
                                         QVector<ResumeRecord>& out);
    int getLocalStatsByWorkLong(const QVector<QString>& catalogIds, QVector<StatItemRecord>& out);  // 0
    int getLocalStatsBySource(const QVector<QString>& catalogIds, QVector<StatItemRecord>& out);    // 0
    int getLocalStatsByEducation(const QVector<QString>& catalogIds, QVector<StatItemRecord>& out); // 0
    int getTalentPoolResumeCount(); // the data owner's pool
    // Grows whenever an import adds resumes to the local pool or changes
    // them, so that lists read from it know they are out of date.
    int poolRevision() const { return m_poolRevision.load(); }
    int getLocalTalentCatalogs(QVector<TalentCatalogRecord>& out); // -1 without a user, else 0
    // Online the server's answer (false when the call fails), offline the
    // local relations of the HR user; false without a user.
    bool findTalentPoolResume(const QString& resumeId);
    // The same in this client's copy of the pool only (no call).
    bool inLocalTalentPool(const QString& resumeId);
    // The resume's live entry in this client's copy of the user's pool
    // (its catalogue, its import); false when it is in none.
    bool localPoolEntryOfResume(const QString& resumeId, TalentCatalogPoolRecord& out);
    // Local change first, then (online) the server. deleteTalentCatalog: -1
    // without a user or catalogues (every catalogue marked deleted at one
    // time, the first one deleted on the server). move/delete: -1 without a
    // user. All three: ResultLocalStoreFailed when the local change failed
    // (nothing changed here, nothing more waits for the platform; the cause
    // in localStoreFailure()). Then 0 once the platform took
    // it; a change the platform did not take now: ResultKeptLocally;
    // offline: ResultKeptOffline; a move into a catalogue deleted
    // meanwhile: ResultCatalogDeleted. A move online calls savedHere (on
    // its own thread) once the local change is written and before the
    // platform is asked: what waits for the platform's answer after it is
    // ResultKeptLocally at worst.
    int deleteTalentCatalog(QVector<TalentCatalogRecord>& catalogs);
    int moveTalentPoolResumes(const QVector<ResumeRecord>& resumes, const QString& targetCatalogId,
                              const std::function<void()>& savedHere = {});
    int deleteTalentPoolResumes(const QVector<ResumeRecord>& resumes);
    // Server first, then the local copy; -1 without an online user, a failed
    // call or a refused resume (the server's reason in message, as plain
    // text), else 0. A save of a resume with its id whose answer did not
    // come is sent once more (it overwrites the same record);
    // ResultUnanswered when no answer came at all.
    // The resume takes the server's id.
    int saveResumeByImport(const QString& catalogId, const QString& relationId, const QString& poolRecordId,
                           const QString& importRecordId, QString& message, ResumeRecord& resume);
    // The files of a server folder into a catalogue; the imported resumes and
    // their relations are stored locally. The batch record
    // (ImportResumeBatchRecord) gets the answer's counters and files.
    // files: how many files the folder holds (the answer is waited for
    // accordingly). ResultLocalStoreFailed (localStoreFailure()) when the
    // platform took them and the local store could not keep one of them.
    int importResumeCatalog(const QString& catalogId, const QString& filePath, ImportJobRecord& out, int files = 0);
    // Friends' shared resumes into the own pool or as candidates of a
    // position: one item per answered resume; 0 all taken, 1 some or none
    // (lastError "保存失败!" / "设置失败!" when none), -1 without an online
    // user or resumes, a failed call or too few resource points (lastError
    // "资源点不足,请及时充值!"); ResultUnanswered when no answer came (lastError
    // says it is unknown).
    int exchangeShareResumesToTalentPool(const QVector<ResumeRecord>& resumes, const QString& targetCatalogId,
                                         const QString& positionFolder, const QString& resumeFolder,
                                         const QVector<CookieRecord>& cookies, QVector<OptResultItem>& out);
    int exchangeShareResumesAsCandidates(const QString& positionId, const QVector<ResumeRecord>& resumes,
                                         const QString& positionFolder, const QString& resumeFolder,
                                         const QVector<CookieRecord>& cookies, QVector<OptResultItem>& out);
    // Whether this login took the resume over by an exchange that
    // succeeded: taking it again costs nothing, though the rows a list
    // still holds show no contact.
    bool tookOver(const std::string& resumeId) const;

    // --- talent pool on the server -------------------------------------------
    // -1 without an online user; then 1 / 0 for the failed / good call of
    // the three automatic-import ones, -1 / 0 for the others.
    int saveImportFailureRecord(const QVector<ImportFailureRecord>& records);
    int getImportFailureRecordToHr(const QString& resumeName, const QString& startTime, const QString& endTime,
                                   const QString& status, QVector<ImportFailureRecord>& out);
    int findApplicantLogByTprId(const QString& tprId, QVector<ApplicantLogRecord>& out);
    int saveAutoImportResumeCatalogVo(bool autoImport, const QString& defaultCatalog,
                                      const QVector<TalentCatalogRecord>& catalogs);
    // The default catalogue is written only on success.
    int getAutoImportResumeCatalogVo(bool& autoImport, QString& defaultCatalog, QVector<TalentCatalogRecord>& out);
    int deleteAutoImportResumeCatalog(const QString& catalogId);

    // --- comments and searches --------------------------------------------
    // -1 without an online user or when the call fails, else 0, unless
    // said otherwise. The user's ids are filled into the records passed.
    // A new id when it has none (the one of the same evaluation told
    // unknown just before); ResultUnanswered when no answer came.
    int saveCommentResume(CommentResumeRecord& comment);
    int deleteCommentResume(CommentResumeRecord& comment);
    int getCommentResume(const QString& resumeId, CommentResumeRecord& out);
    // The user's evaluations of a resume as last read online (a resume's
    // detail, the pool's newest, one saved), kept in the user's settings so
    // that offline the detail and the pool's list show them. keep: the
    // resume's whole list replaced; keepEvaluation: one added or replaced by
    // its id. Read back in the order of their times.
    void keepEvaluations(const QString& resumeId, const std::vector<CommentResumeRecord>& comments);
    void keepEvaluation(const CommentResumeRecord& comment);
    std::vector<CommentResumeRecord> keptEvaluations(const QString& resumeId);
    int searchHunterResume(SearcherConditionRecord& condition, SearcherQueryParam& page, QVector<ResumeRecord>& out);
    int searchSystemResume(SearcherConditionRecord& condition, SearcherQueryParam& page, QVector<ResumeRecord>& out);
    // New platform resumes for the user: 0 when not online, the last good
    // count when the call fails.
    int countNewSystemResume();
    int getAllSearcher(SearcherRecord& filter, SearcherQueryParam& page, QVector<SearcherRecord>& out);
    // The user's searchers, kept after the first good read until a searcher
    // is saved or deleted; the list is replaced.
    int getCachedSearchers(QVector<SearcherRecord>& out);
    int saveOrUpdateSearcher(SearcherRecord& searcher);
    int deleteSearcher(const QString& searcherId);
    int searchResumeStub(const QString& text, int number); // -1 / 1: never succeeds

    // --- favourites -------------------------------------------------------
    // -1 without an online user; then as each says. The catalogue list is
    // kept after the first good read until a catalogue is saved or deleted.
    int getCachedFavoritesCatalogs(QVector<TalentCatalogRecord>& out); // -1 / 0
    // A catalogue without an id is created (and gets it), else renamed: -1 / 0
    // / ResultUnanswered.
    int saveFavoritesCatalog(TalentCatalogRecord& catalog);
    // The first catalogue goes, its resumes to its parent: -1 (also for none) /
    // 0 / ResultUnanswered.
    int deleteFavoritesCatalogById(const QVector<TalentCatalogRecord>& catalogs);
    // The first catalogue (with its children when asked): -1 (also without ids) / 0.
    int searchFavoritesResumes(const QVector<QString>& catalogIds, bool withChildren,
                               SearcherConditionRecord& condition, SearcherQueryParam& page, QVector<ResumeRecord>& out,
                               bool searchFlag);
    // Counts by source, education and work years: -1 (also without ids) / 0.
    int getFavoritesStatsType1(const QVector<QString>& catalogIds, QVector<StatItemRecord>& out);
    int getFavoritesStatsType2(const QVector<QString>& catalogIds, QVector<StatItemRecord>& out);
    int getFavoritesStatsType3(const QVector<QString>& catalogIds, QVector<StatItemRecord>& out);
    // 1 / 0, ResultUnanswered when the answer did not come
    int moveFavoritesResumes(const QVector<ResumeRecord>& resumes, const QString& targetCatalogId);
    int deleteFavoritesResumes(const QVector<ResumeRecord>& resumes);
    // One item per answered resume: 0 all saved, 1 some or none (lastError
    // "保存失败!" when none), -1 (lastError "保存失败!") without an online user
    // or when the call fails.
    int saveToFavoritesFolder(const QVector<ResumeRecord>& resumes, const QString& catalogId,
                              const QVector<CookieRecord>& cookies, QVector<OptResultItem>& out);

    // --- updatable resumes -------------------------------------------------
    int getUpdatableResume(SearcherQueryParam& page, QVector<UpdatableResumeRecord>& out); // -1 / -1 / 0
    int getUpdatableResumeCount(); // 0 when not online or the call fails
    // Takes the newer versions: each stored and its relation pointed at it,
    // one transaction per pair; -1 without an online user, a failed call or
    // a refusal, else 0.
    int updateResume(const QVector<UpdatableResumeRecord>& pairs);

    // --- recommendations and pushes -------------------------------------------
    // -1 without an online user; then the failed value each names, 0 on
    // success. The recommendations go out with the account id, the HR
    // resumes with the HR user id, the position's recommendation with the
    // take-office company id; texts come back "" when not available.
    int getDailyRecommendResumeBy(const QString& date, QVector<ResumeRecord>& out);                           // 1 / 0
    int getTodayRecommendFriendsAndPosition(QVector<RecommendFriendsAndPositionRecord>& out);                 // 1 / 0
    int getRecommendFriendsAndPosition(const QString& date, QVector<RecommendFriendsAndPositionRecord>& out); // 1 / 0
    int getHrResumeVos(const QString& unused, const QString& positionId, QVector<ResumeRecord>& out);         // 1 / 0
    int getPushPositionResumes(const QString& positionId, const SearcherRecord& searcher, SearcherQueryParam& page,
                               QVector<ResumeRecord>& out); // 1 / 0
    int getResume(const QString& positionId, const QString& startDate, const QString& endDate, const QString& eventId,
                  SearcherQueryParam& page, QVector<ResumeRecord>& out);                        // -1 / 0
    int getSysRecommendResume(const QString& noticeId, QVector<SysRecommendResumeRecord>& out); // -1 / 0
    int updateRecommend(const QString& recommendId);                                            // -1 / 0
    QString applicationLetter(const PositionRecord& position);
    QString recommendPositionResume(const QString& positionId);
    // Batches: one item per answered resume; 0 all done, 1 some or none
    // (lastError "推荐失败!" / "删除失败!" when none, else empty), -1 with that
    // lastError without an online user or when the call fails;
    // ResultUnanswered when no answer came (lastError says it is unknown).
    int pushPosition(const PositionRecord& position, const QVector<ResumeRecord>& resumes, const QString& sendType,
                     QVector<OptResultItem>& out);
    int deletePushResume(const QString& positionId, const QVector<ResumeRecord>& resumes, QVector<OptResultItem>& out);

    // --- sharing --------------------------------------------------------
    // Without an online user: -1 unless said otherwise. Counters: 0 when not
    // online, the last good count when the call fails.
    int getShareResumeRecordCount();
    int getShareFriendResumeRecordCount();
    int getCanShareResumeCount(); // today's
    // 0 / 0 / number; `unanswered` says a 0 is one whose answer did not come.
    int shareResumes(const QString& resumeIds, bool* unanswered = nullptr);
    int shareAccountResumes(const QString& resumeIds, const QString& accountIds,
                            const QString& relationId);                                                    // 1 / 1 / 0
    int getShareAccResume(const QString& messageId, SearcherQueryParam& page, QVector<ResumeRecord>& out); // 1 / 1 / 0
    int shareResumesToFriend(const QString& friendAccountId, const QString& positionResumeIds);            // -1 / 1 / 0
    // A friend's positions with the resumes shared for each
    // (FriendsPositionRecord): -1 / 1 / 0. The first argument is not read.
    int getPositionAndResumesBy(const QString& unused, const QString& relationId, ShareRecordPageState& out);
    int getFriendsPositionVoBy(const QString& friendId, ShareRecordPageState& out);
    int getPositionAndResumeVoBy(const QString& messageId, ShareRecordPageState& out);
    // The user's share records (the list replaced) and the shares received
    // (appended): -1 / 1 / 0.
    int getShareRecordVos(const QString& startTime, const QString& endTime, const QString& keyword,
                          SearcherQueryParam& page, QVector<ShareFriendResumeRecord>& out);
    int getShareResumeRecordVos(const QString& startTime, const QString& endTime, const QString& senderName,
                                SearcherQueryParam& page, QVector<ShareFriendResumeRecord>& out);

    // --- user information, rewards and packages ----------------------------
    // Without an online user: -1 unless said otherwise; then 1 or -1 for a
    // failed call as each line says, 0 for a good one.
    int getNewMessage(FriendNewPositionMessageRecord& out); // -1 / 1 / 0
    // -1 without a user, 1 offline or when the call fails; the list replaced.
    int getSystemNotice(const QString& startDate, const QString& endDate, SearcherQueryParam& page,
                        QVector<ReceiveMessageRecord>& out);
    int deleteSystemNotice(const QString& noticeId); // -1 / -1 / 0
    int modifyReadFlag(const QString& noticeId);     // -1 / -1 / 0
    int findTransactionDetails(const QString& startDate, const QString& endDate, SearcherQueryParam& page,
                               QVector<TransactionDetailRecord>& out); // -1 / -1 / 0
    int purchaseCredits(int credits);                                  // -1 / -1 / 0
    // The account's money (yuan): online asked and kept in the user
    // record, otherwise the value kept from the last online answer.
    // `readNow`: whether the platform gave it just now.
    double getAccountBalance(bool* readNow = nullptr);
    // Points one yuan buys; 0 when not online or unknown.
    int getBalanceCreditsRate();
    int getPurchaseResumeCount();   // 0 / 0 / count
    bool getAutoImportResumeFlag(); // false / false / the switch
    // The number is not sent.
    int findExcangeResumes(int unused, SearcherQueryParam& page, QVector<ResumeRecord>& out); // -1 / -1 / 0
    // The rebate way: "1" when not online or the call fails.
    QString getRebateWay();
    // The account's rebate way as the platform answers it: 0, or -1 when
    // not online or the platform gave none (way untouched).
    int readRebateWay(QString& way);
    int updateRebateWay(const QString& way); // -1 / -1 / 0
    bool isExportExcelService();             // false / false / answer
    // 0 when the account has the service; 1 when not or the call fails.
    int isVipResumeService();
    int isEvaluation();

    // --- chat -------------------------------------------------------------
    // -1 without an online user, 1 when the call fails, 0 on success; a
    // write without an answer is ResultUnanswered (an acceptance is read
    // back from the friend list first). Lists are appended to.
    int findFriendByUser(QVector<FriendRecord>& out);
    int findFriendInfoById(const QString& friendId, FriendInfoRecord& out);
    int saveFriendRelationShip(const QString& friendAccountId);
    // A request the platform does not take because of its bounds leaves
    // its refusal (a fault string of soap/common/Envelope.h) and detail;
    // one that found no platform to go to is ResultNotOnline, not 1.
    int sendAddFriendNotice(const QString& friendId, QString* refusal = nullptr, QString* detail = nullptr);
    // A lost answer is read back from the friend list: ResultOk once it
    // shows him no friend (the same for a block), else ResultUnanswered.
    int deleteFriend(const QString& friendAccountId);
    // deleteFriend for one who is no friend: turns his waiting request
    // down; a lost answer stays ResultUnanswered, nothing shows it.
    int refuseFriendRequest(const QString& requesterAccountId);
    int addBlackList(const QString& friendAccountId);
    // ResultUnanswered when its answer was lost.
    int inviteFriendByEmailorPhone(const QString& email, const QString& phone);
    // Exactly four texts: account name, company name, industry, present
    // address; another count gives -1 without a call.
    int findUserBy(const QStringList& texts, QVector<UserRecord>& out);
    int getChatGroupList(QVector<ChatGroupRecord>& out);
    int getChatGroupVoByGroId(const QString& groupId, ChatGroupRecord& out);
    int createChatGroup(const QString& groupId, const QString& groupName, const QStringList& accountIds);
    int updateGroupDetail(const QString& groupId, const QString& logo, const QString& groupName,
                          const QStringList& accountIds);
    // A lost answer is read back from the group's members (one's own
    // leaving from his groups): ResultOk once it shows them all in (out).
    int addUsersToChatGroup(const QString& groupId, const QStringList& accountIds);
    int deleteChatGroupUser(const QString& groupId, const QString& accountId);
    int deleteChatGroupByGroId(const QString& groupId);
    int getGroupNoticeVos(const QString& groupId, QVector<GroupNoticeRecord>& out);
    int sendGroupPosNotice(const QString& groupIds, const QString& content, const QString& positionId);

    // --- outside job sites -------------------------------------------------
    // Sites: 1 "cjol", 2 "zhaopin", 3 "51job". Cookies are a site's login
    // cookies from webLogin, kept by the caller. -1 without an online user,
    // 1 when the call fails or the answer says no, 0 on success; a binding,
    // unbinding or sent position without an answer is 2 (ResultUnanswered),
    // and so is a deleted exception entry. Passwords
    // and cookies are passed on to the call only, never kept or logged.
    // The answer text is handed back in both outcomes.
    int webBind(int type, const QString& member, const QString& userName, const QString& password, QString& answer);
    int webUnBind(int type, QString& answer);
    int getRelatedWebStatus(QMap<QString, int>& status); // "cjol", "51job", "zhaopin"
    int getUserinfo(int type, const QVector<CookieRecord>& cookies, RelatedUserInfoRecord& out);
    // The picture's local path, handed back only on success; the site is
    // not sent (the address names the picture).
    int getRelatedWebCheckCode(int type, const QString& url, QString& path);
    // -1 without an online user; 6 logged in (cookies filled); otherwise 8
    // when the site wants a check code (-44), 7 when it is not bound (-55),
    // 10 for any other refusal or a failed call, with the server's message;
    // 2 (ResultUnanswered) when the request went and no answer came.
    int webLogin(int type, const QString& checkCode, QString& message, QVector<CookieRecord>& cookies);
    // The positions the bound sites hold, appended: 0 when there are some.
    int getRelatedWebPos(const QVector<CookieRecord>& cookies, QVector<PositionRecord>& positions);
    int getRelatedWebRsm(const QVector<CookieRecord>& cookies, QString& answer);
    int getRelatedWebRsmByPos(const QString& positionId, const QVector<CookieRecord>& cookies, QString& answer);
    int getRelatedWebRsmByLibary(int type, const QVector<CookieRecord>& cookies);
    // The folder text, handed back only on success.
    int getResumeFolderString(const QVector<CookieRecord>& cookies, QString& folders);
    int getCjolDepartmentVos(const QVector<CookieRecord>& cookies, QVector<CjolDepartmentRecord>& out);
    // 0 when the site took the position; its refusal is in out.
    int sendPosToRelatedWebRedo(const PositionRecord& position, int type, const QVector<CookieRecord>& cookies,
                                PosAndMsgRecord& out);
    int searchWebResume(const QVector<CookieRecord>& cookies, SearcherConditionRecord& condition,
                        SearcherQueryParam& page, int type, QVector<ResumeRecord>& out);
    // 0 only for an entry with an address.
    int loadMyException(MyExceptionRecord& out);
    int deleteMyExceptionById(const QString& id);

    // --- positions ------------------------------------------------------
    // Remote operations of the position service. Without a logged-in online
    // user they call nothing, change nothing and return -1. Otherwise they
    // put the user's identifiers into the request and return 0 when the
    // call succeeds, else -1 (1 where a comment says so). Position ids may
    // be several, joined with ";". The company of positions and templates
    // is the user's take-office id.
    int findTopicVoByPosId(const QString& positionId, QVector<TopicRecord>& out); // failed call: 1
    int findPosition(const QString& positionId, PositionRecord& out);
    int addPopularity(const QString& descriptionId);
    // State changes: 0 done, -1 failed; one whose answer did not come is
    // read back from the platform: 0 once it shows the change, else
    // ResultUnanswered (unknown, never failed: its request may still land).
    int releasePosition(const QString& positionIds);
    int pausePosition(const QString& positionIds);
    int restorePosition(const QString& positionIds);
    int endPosition(const QString& positionIds);
    int deletePosition(const QString& positionIds);
    // Sends the client's MAC address and the outside sites' cookies.
    int refreshPosition(const QString& positionIds, const QVector<CookieRecord>& cookies);
    // Saves and publishes on the platform and on the outside sites of
    // `type` ("1,2,3" order, cookies in the same order): a new position or
    // one with a state is sent with the state "1". On success the record
    // carries the id the server gave it and results one entry per site.
    int savePositionAndRelease(PositionRecord& position, const QString& type, const QVector<CookieRecord>& cookies,
                               QVector<PosAndMsgRecord>& results);
    // Saves without publishing (state "0"; an edited paused position stays
    // paused).
    int savePositionUnreleased(PositionRecord& position, const QString& type, const QVector<CookieRecord>& cookies,
                               QVector<PosAndMsgRecord>& results);
    int reReleasePosition(const QString& positionIds, PositionRecord& position, bool flag);
    int getPositionTemplates(SearcherRecord& searcher, SearcherQueryParam& page, QVector<PositionRecord>& out);
    // Every template of the company, kept until a template is saved or
    // deleted: the list is replaced by the kept or fetched templates.
    int getCachedPositionTemplates(QVector<PositionRecord>& out);
    int saveOrUpdatePositionTemplate(PositionRecord& positionTemplate);
    int deletePositionTemplate(const QString& templateId);
    int getContactPersons(SearcherQueryParam& page, QVector<ContactPersonRecord>& out);
    // An edit the platform answers no to (the contact deleted meanwhile)
    // is ResultCallFailed; any other failure ResultNotOnline.
    int saveOrUpdateContactPerson(ContactPersonRecord& contact);
    int delContactPerson(const QString& contactId);
    int getInterviewInformTemplatesByHrId(const QString& type, QVector<InterviewInformTemplateRecord>& out);
    // An edit the platform answers no to (the template deleted meanwhile)
    // is ResultCallFailed; any other failure ResultNotOnline.
    int saveOrUpdateInterviewInformTemplate(InterviewInformTemplateRecord& notice);
    int deleteInterviewInformTemplate(const QString& templateId);
    int getPositionWelfare(const QString& positionId, QVector<LabelRecord>& out);
    int saveAutoImportPositionResumeCatalog(
        const QString& defaultCatalog,
        const QVector<PositionRecord>& positions); // failed call: 1, no answer: ResultUnanswered
    // The catalogue text is set only by a successful call.
    int getAutoImportPositionResumeCatalogVo(QString& defaultCatalog, QVector<PositionRecord>& positions); // 1

    // --- applicants and interviews ----------------------------------------
    // Remote operations of the applicant resume and interview message
    // services, with the guard and results of the position section. The
    // records given are filled with the user's identifiers; lists are
    // appended to unless said.
    // Zeroes the five recruitment counters of the record first, also when
    // it then returns -1.
    int getPositionStaticsCount(PositionRecord& out);
    // Counters of the take-office company: 0 offline or when the call fails.
    int getExpiredPositionCount();
    int getPausePositionCount();
    // Online, -1 when the platform's number could not be read.
    int getReleasePositionCount();
    int getNewApplicantResumesCount();
    // The HR user's interview number: 1 offline or when the call fails.
    int getInterviewNum();
    int setInterviewNum(int number);
    int getRecruitStatistic(SearcherRecord& searcher, SearcherQueryParam& page, QVector<PositionRecord>& out);
    // The file lands in the temporary downloads folder under the plain name.
    int getRecruitStatisticFile(SearcherRecord& searcher, const QString& fileName);
    // stateKind 0 all, 1 saved, 2 released, 3 paused, 4 ended (other: no
    // state sent). A searcher naming another HR user lists that user's
    // take-office company when the server names one.
    int getPositionListInfos(SearcherRecord& searcher, SearcherQueryParam& page, int stateKind,
                             QVector<PositionRecord>& out);
    int getPositionCandicateFile(const QString& positionId, const QString& recruitStatus,
                                 SearcherConditionRecord& condition, SearcherQueryParam& page, const QString& fileName);
    int searchPositionResumes(const QString& positionId, SearcherConditionRecord& condition, SearcherQueryParam& page,
                              QVector<ResumeRecord>& out, bool search);
    // recruitStatus "10" first interview, "11" second, "91" entry, "90" eliminated.
    int searchCandidateResumes(const QString& positionId, const QString& recruitStatus,
                               SearcherConditionRecord& condition, SearcherQueryParam& page, QVector<ResumeRecord>& out,
                               bool search);
    // The interview lists are replaced; failed call: 1.
    int getPendingInterviewResumeVos(const QString& date, QVector<InterviewResumeRecord>& out);
    int getInterviewResumeVos(const QString& date, QVector<InterviewResumeRecord>& out);
    // Replaced; failed call: 1.
    int searchFriendPositions(const QString& keyWord, const QString& startDate, const QString& endDate,
                              QVector<FriendPositionRecord>& out);
    // One resume in full: an applicant's with a position id, else the
    // platform's (web source, suffix and cookies for outside sites).
    int getResumeDetail(const QString& resumeId, const QString& positionId, const QString& webSource,
                        const QString& suffix, const QVector<CookieRecord>& cookies, ResumeRecord& out);
    int findResumeStatus(const QString& resumeId, QVector<ResumeStatusRecord>& out);
    int getApplicantLog(const QString& positionId, const QString& resumeId, QVector<ApplicantLogRecord>& out);
    int setRecruitStatus(const QString& positionId, const QString& resumeId, const QString& reason,
                         const QString& recruitStatus);
    // The answer's parts (";"-separated, a trailing empty part dropped)
    // replace the list. Without an answer: ResultUnanswered; given the
    // stage it left (`from`), the stage on file is read back instead, and a
    // stage other than that is the one it went back to.
    int updateBackRecruitStatus(const QString& positionId, const QString& resumeId, QStringList& out,
                                const QString& from = QString());
    int setToARPositionCandidate(const QString& positionId, const QString& resumeId);
    // Resume ids joined with ";". Some or all failing: -1 with the last
    // error "删除成功%1份,删除失败%2份" or "删除失败"; offline: "删除失败";
    // ResultUnanswered when no answer came (the last error says so).
    int deleteApplicantResume(const QString& positionId, const QString& resumeIds);
    int deletePositionCandidate(const QString& positionId, const QString& resumeIds);
    int importPositinResume(const QString& positionId, const QString& filePath, ImportJobRecord& out);
    // ResultAlreadyDone: each notice had gone already by the channels asked
    // (nothing sent, nothing charged); a notice by another channel goes.
    int sendInterviewInform(const QString& positionId, const QString& resumeId, const NoticeRecord& notice);
    int sendTheInterviewInform(const QString& positionId, const QString& resumeId, const NoticeRecord& notice);
    // Whether the platform holds the interview of an unanswered notice: 0
    // every listed resume's interview at the position is at the notice's
    // time; else ResultUnanswered (unknown): no answer again, or not there
    // yet when read once more after the notice's own request had time to
    // end (it may still land).
    // `sent`: the note of the notice's unanswered request, taken on the
    // thread that sent it (lastUnansweredWrite): a notice found stored lets
    // its key go, so that the same notice sent again is the platform's to
    // refuse as sent already, not answered as this one was.
    // `before`: what the platform held of the notice's minute just before it
    // was sent (interviewNoticeBefore): a resume whose round stood already
    // counts as done only once its history holds one notice more.
    struct NoticeBefore
    {
        bool known = false;        // every read answered
        QMap<QString, int> onFile; // resume id -> notices of that minute in its history
    };
    int interviewNoticeStored(const QString& positionId, const QString& resumeIds, const NoticeRecord& notice,
                              const NoticeBefore& before, const std::shared_ptr<const void>& sent = nullptr);
    // Reads `before` for a notice about to go: ResultOk when every read
    // answered, ResultCallFailed when one did not, ResultNotOnline offline.
    int interviewNoticeBefore(const QString& positionId, const QString& resumeIds, const NoticeRecord& notice,
                              NoticeBefore& before);
    // The note of this thread's last unanswered write (null: none).
    std::shared_ptr<const void> lastUnansweredWrite() const;
    int sendInJobInform(const QString& positionId, const QString& resumeId, const NoticeRecord& notice);
    // The letter (page-safe) is set only by a successful call; 0 whenever
    // a user is online.
    int interviewLetter(const QString& positionId, const NoticeRecord& notice, QString& letter);
    int injobLetter(const QString& positionId, const NoticeRecord& notice, QString& letter);
    int sendNotice(const QString& resumeId, const QString& sendType, const QString& title, const QString& content);
    // Applicants' resumes into a catalogue of the user's pool: one item per
    // answered resume; 0 all saved, 1 some or none (lastError "保存失败!"
    // when none), -1 (lastError "保存失败!") without an online user or when
    // the call fails.
    int saveApplicantsToTalentPool(const QVector<ResumeRecord>& resumes, const QString& catalogId,
                                   QVector<OptResultItem>& out);
    int transmitResumes(const QString& positionId, const QString& resumeIds, const QString& emails);
    int transmitTheResumes(const QString& positionId, const QString& resumeId, const QString& emails);
    // Failed call: 1; refused by the platform, `refusal` and `detail` hold
    // its fault string and the fault's detail (empty otherwise).
    int saveInterviewMessage(const InterviewMessageRecord& message, QString* refusal = nullptr,
                             QString* detail = nullptr);
    // The company's assessment models (the company id as the page gives it).
    int getModelListByCompanyId(const QString& companyId, QVector<AbilityModelRecord>& out);

protected:
    DataCenterOpt();

private:
    DataCenterOpt(const DataCenterOpt&) = delete;
    // Reading back a friend or group write whose answer was lost: whether
    // the person is (not) a friend, the members (not) in the group.
    ReadBack friendReadBack(const QString& accountId, bool friendAfter);
    ReadBack groupMembersReadBack(const QString& groupId, const QStringList& accountIds, bool membersAfter);
    DataCenterOpt& operator=(const DataCenterOpt&) = delete;

    // platformNow() as the pool's records keep times ("yyyy-MM-dd hh:mm:ss").
    QString platformTimeText() const;
    // The settings key of a resume's kept evaluations, the list read from
    // its text, and `comment` added to (or replaced by its id in) that
    // text: false when it is kept as it is.
    static QString evaluationsKey(const QString& resumeId);
    static std::vector<CommentResumeRecord> evaluationsOf(const QString& text);
    static bool mergeEvaluation(QString& text, const CommentResumeRecord& comment);
    // A copy of the logged-in user's record; false without one, or when
    // online is asked for and the mode is not online.
    bool userCopy(UserRecord& user, bool onlineOnly) const;
    // A remote operation of the logged-in online user: `notAvailable`
    // without one; else call(group, user) with the call group and a copy of
    // the user's record: 0 when it answers true, `failed` when it answers
    // false or the group is missing (DataCenterGroups.h).
    template <class Group, class Call>
    int remoteOperation(Group* (DataCenterCalls::*accessor)(), int notAvailable, int failed, Call call) const;
    // remoteOperation for a write: a failed call whose request went and got
    // no answer is ResultUnanswered.
    template <class Group, class Call>
    int remoteWrite(Group* (DataCenterCalls::*accessor)(), int notAvailable, int failed, Call call) const;
    // An outside-site operation whose answer text comes back in both
    // outcomes of the call (DataCenterWebSites.cpp).
    int webAnswer(QString& answer,
                  const std::function<bool(WebBindResumeCalls&, const UserRecord&, std::string&)>& call);
    int webWriteAnswer(QString& answer,
                       const std::function<bool(WebBindResumeCalls&, const UserRecord&, std::string&)>& call);
    // The client's physical address, sent with the outside-site requests.
    std::string macAddress() const;
    int exchangeShareResumes(bool toPool, const QString& target, const QVector<ResumeRecord>& resumes,
                             const QString& positionFolder, const QString& resumeFolder,
                             const QVector<CookieRecord>& cookies, QVector<OptResultItem>& out);
    int favoritesStats(char kind, const QVector<QString>& catalogIds, QVector<StatItemRecord>& out);
    void forgetFavoritesCatalogs();
    // The logged-in user's identifiers, copied under the state lock; not
    // online without a user or in offline mode.
    RemoteUser remoteUser() const;
    // The two deletions of a position's resumes.
    enum class ResumeRemoval { Applicants, Candidates };
    int removePositionResumes(ResumeRemoval what, const QString& positionId, const QString& resumeIds);
    // The items of a batch's answers: 0 when every resume was done, else 1
    // (with the failure as lastError when none was).
    int finishBatch(const QVector<ExchangeResumeRecord>& answers, const QVector<ResumeRecord>& resumes,
                    const QString& failure, QVector<OptResultItem>& out);
    int pushBatch(bool push, const PositionRecord* position, const QString& positionId,
                  const QVector<ResumeRecord>& resumes, const QString& sendType, QVector<OptResultItem>& out);

    // The registered call layer: (un)registered on the GUI thread while
    // workers read it, so every read and write is atomic.
    class ServiceCallSlot
    {
    public:
        void set(DataCenterCalls* calls) { m_calls.store(calls, std::memory_order_release); }
        operator DataCenterCalls*() const { return m_calls.load(std::memory_order_acquire); }
        DataCenterCalls* operator->() const { return *this; }

    private:
        std::atomic<DataCenterCalls*> m_calls{nullptr};
    };
    ServiceCallSlot m_serviceCall;
    std::unique_ptr<LocalDbOpt> m_localDb;
    std::unique_ptr<ConfigOpt> m_config;
    std::unique_ptr<LocalFileOpt> m_localFiles;
    std::unique_ptr<FtpOpt> m_ftpOpt;
    std::atomic<int> m_loginMode{LoginModeNone};
    std::atomic<int> m_poolRevision{0};
    std::atomic<int> m_sessionRenewals{0};
    std::atomic<bool> m_accountClosed{false};
    std::atomic<bool> m_passwordRefused{false};
    std::string m_pendingPassword; // a change told unknown (under m_stateLock)
    bool m_companyUnread = false;  // under m_stateLock
    // A new evaluation told unknown, with its id (under m_stateLock).
    std::shared_ptr<const CommentResumeRecord> m_unansweredComment;
    // The password that works, in the session and the local store.
    void keepPassword(const std::string& password);
    // The platform's clock less this one, in seconds.
    std::atomic<qint64> m_platformOffset{0};
    // Keeps the offset with the account (when it moved since it was last
    // kept), for an offline login of a later start.
    void keepPlatformOffset(const QString& hrId);
    // The offset the account's last online login here kept, if any.
    void takeKeptPlatformOffset(const QString& hrId);
    std::atomic<qint64> m_keptOffset{std::numeric_limits<qint64>::min()};
    std::unique_ptr<LoginUserRecord> m_loginUser;
    // Logs the online login out at the platform (shutdown).
    void endPlatformSession();
    // One synchronisation at a time, and what it leaves for the next
    // (TalentPoolSync::Memo); how the last one ended, under m_stateLock.
    mutable QRecursiveMutex m_syncLock;
    std::shared_ptr<void> m_syncMemo;
    QString m_startNotice; // GUI thread: init() and takeStartNotice()
    SyncSummary m_syncSummary;
    // Serialises the user record; never held across a service call.
    mutable QRecursiveMutex m_stateLock;
    // The resumes this login took over (tookOver), under m_stateLock.
    std::set<std::string> m_takenOver;
};
