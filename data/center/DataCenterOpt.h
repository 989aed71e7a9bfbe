#pragma once
#include <QMap>
#include <QRecursiveMutex>
#include <QString>
#include <QStringList>
#include <QVector>

#include <atomic>
#include <memory>

// Complete types: the program hands both on to the service call layer as
// its settings and file store.
#include "data/center/ConfigOpt.h"
#include "data/center/LocalFileOpt.h"

class QObject;
class FtpOpt;
class FileOptObj;
class LocalDbOpt;
class DataCenterCalls;
struct LoginUserRecord;
struct UserRecord;
struct CompanyRecord;
struct TalentCatalogRecord;
struct ResumeRecord;
struct ChatHistoryRecord;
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
struct PositionRecord;
struct SysRecommendResumeRecord;
struct ExchangeResumeRecord;
struct CodeItem;
enum CodeKind : int;   // data/localdb/CodeItem.h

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
    ResultCallFailed = 1,   // the service call failed
    ResultNotOnline = -1    // no logged-in user / not online, or the method's own failure
};

// Kinds of a file transfer (uploadFile, downloadFile): the folder, the
// server path and whether the caller waits. Other values queue nothing.
enum TransferKind : int {
    TransferResumeFile = 1,      // "downloads/rsm/", waits up to 60 s
    TransferVersionFile = 2,     // the update dialog's version file, no wait
    TransferUpdatePackage = 3,   // the update package, no wait
    TransferCompanyMap = 4,      // company pictures: "downloads/company/"
    TransferCompanyLogo = 5,
    TransferCompanyLicence = 6,
    TransferCertificate = 7,     // download only: "downloads/rsm/cert/", no wait
    TransferServerFile = 8       // the pages' server files: "downloads/temp/", waits
};

// Progress report of the user-data synchronisation, on the syncing thread.
typedef void (*SyncProgressCallback)(QObject* receiver, int percent,
                                     const QString& count, const QString& message);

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
    // The call layer registers itself here before init(); without it every
    // remote step counts as a failed call. Not owned.
    void setServiceCalls(DataCenterCalls* calls);
    DataCenterCalls* serviceCalls() const;

    int init();        // 0 ready, -1 ("本地数据库加载异常!" in the last error)
    int shutdown();    // always 1
    QString getLastError() const;
    void setLastError(const QString& message);
    void setLoginMode(int mode);
    int getLoginMode() const;
    QString getConfigValue(const QString& key) const;
    int getSetting(int id, QString& out) const;        // always 0
    int setSetting(int id, const QString& value);      // always 0

    ConfigOpt& config();
    LocalFileOpt& localFiles();
    FtpOpt& ftpOpt();
    LocalDbOpt& localDb();

    // The live user record without refreshing the counters; null before the
    // first login attempt.
    LoginUserRecord* loginUserRecord() const;
    // A user record exists and the mode is online: the guard of remote methods.
    bool isOnlineUser() const;
    // A user record exists (either mode).
    bool hasUser() const;

    // --- login and the logged-in user -------------------------------
    int login(const QString& userName, const QString& password, QString& message);
    int registerUser(const QString& accountName, const QString& nickname, const QString& password,
                     const QString& email, const QString& referenceId, QString& answer);
    int sendActivateEmail();
    LoginUserRecord* getLoginUser();
    double getUserCredits();
    int getSystemNoticeCount();
    int saveUser(UserRecord& record);
    int modifyPassword(const QString& newPassword);
    int loadCompanyInfo();
    int saveCompanyInfo(CompanyRecord& record);
    int getLastOfficeCompany(const QString& unused, CompanyRecord& out);
    QString getQkCompanyId();
    bool isGroupMemberUser() const;
    bool isUnderGroupAdmin() const;
    int checkServerConnection();   // 0 connected, 2 not connected, 1 not online
    // The share-recommendation notice of the day; "" when not online or the
    // call fails.
    QString getRecommendResumeMessage(const QString& date);

    // --- synchronisation ----------------------------------------------
    // The talent pool's two-way synchronisation (TalentPoolSync) on the
    // caller's thread: -1 without an online user, 1 when something was not
    // synchronised (what, in the last error and the closing report), else 0.
    int syncUserData(QObject* receiver, SyncProgressCallback callback);
    int saveTalentCatalog(TalentCatalogRecord& record);

    // --- local data ---------------------------------------------------
    QString getCodeName(CodeKind kind, const QString& code);
    QString getCodeNames(CodeKind kind, const QString& codes);
    QString getCodeNamePairs(CodeKind kind, const QString& codes);
    int findCode(const QString& typeCode, const QString& code, QString& typeName, QString& name);
    int getCodeList(CodeKind kind, QVector<CodeItem*>& out);
    int loadCodeTables();
    int saveChatRecord(const ChatHistoryRecord& record);
    int getUnreadChatRecords(const QString& conversationId, const QString& ownId,
                             QVector<ChatHistoryRecord>& out);
    int searchChatHistory(const QString& firstId, const QString& secondId,
                          QVector<ChatHistoryRecord>& out, const QString& personOrGroup,
                          const QString& keyword);
    int deleteChatHistory(const QString& id);
    int saveTempData(const QVector<TempDataRecord>& rows);
    int getTempData(const QString& type, const QString& key, const QString& prefix,
                    QVector<TempDataRecord>& out);
    bool findImportTempData(const QString& key, const QString& value);
    int saveImportTempData(const QString& key, const QString& value);
    bool isResumeReadRecently(const QString& resumeId);
    int saveResumeReadFlag(const QString& resumeId);
    int setPersonalConfig(const QString& key, const QString& value);
    QString getPersonalConfig(const QString& key);
    int execScriptStatement(const QString& statement);

    // --- files ----------------------------------------------------------
    int uploadFile(const QString& remotePath, const QString& localFile, TransferKind kind,
                   FileOptObj* listener, QString& remoteOut);
    int downloadFile(const QString& remotePath, QString& localPath, TransferKind kind,
                     FileOptObj* listener);
    QString getTransferSourcePath(const QString& path);
    int removeHtmlDoctypeLine(const QString& path);
    int getPrintDocument(const QVector<ResumeRecord>& resumes, QVector<QString>& paths);

    // --- talent pool ------------------------------------------------------
    // Local lists and counts (the pool's copy in the local database). The
    // two searches: -1 without a user or catalogue ids (pageNo 0 for the
    // first), else 0; the rows found are completed from the server in
    // either mode (a failed call keeps them as found). The second argument
    // is not read.
    int searchTalentPoolResumes(const QVector<QString>& catalogIds, const QString& unused,
                                SearcherConditionRecord& condition, SearcherQueryParam& page,
                                QVector<ResumeRecord>& out);
    // Leaves out the resumes already shared (none while sharing is missing).
    int searchShareableTalentPoolResumes(const QVector<QString>& catalogIds, const QString& unused,
                                         SearcherConditionRecord& condition, SearcherQueryParam& page,
                                         QVector<ResumeRecord>& out);
    int getLocalStatsByWorkLong(const QVector<QString>& catalogIds, QVector<StatItemRecord>& out);  // 0
    int getLocalStatsBySource(const QVector<QString>& catalogIds, QVector<StatItemRecord>& out);    // 0
    int getLocalStatsByEducation(const QVector<QString>& catalogIds, QVector<StatItemRecord>& out); // 0
    int getTalentPoolResumeCount();                                // the data owner's pool
    int getLocalTalentCatalogs(QVector<TalentCatalogRecord>& out); // -1 without a user, else 0
    // Online the server's answer (false when the call fails), offline the
    // local relations of the HR user; false without a user.
    bool findTalentPoolResume(const QString& resumeId);
    // Local change first, then (online) the server; the server's answer is
    // not looked at. deleteTalentCatalog: -1 without a user or catalogues,
    // else 0 (every catalogue marked deleted at one time, the first one
    // deleted on the server). move/delete: -1 without a user, 1 when the
    // local change failed, else 0.
    int deleteTalentCatalog(QVector<TalentCatalogRecord>& catalogs);
    int moveTalentPoolResumes(const QVector<ResumeRecord>& resumes, const QString& targetCatalogId);
    int deleteTalentPoolResumes(const QVector<ResumeRecord>& resumes);
    // Server first, then the local copy; -1 without an online user, a failed
    // call or a refused resume (the server's reason in message), else 0.
    // The resume takes the server's id.
    int saveResumeByImport(const QString& catalogId, const QString& relationId, const QString& poolRecordId,
                           const QString& importRecordId, QString& message, ResumeRecord& resume);
    // The files of a server folder into a catalogue; the imported resumes and
    // their relations are stored locally. The batch record
    // (ImportResumeBatchRecord) gets the answer's counters and files.
    int importResumeCatalog(const QString& catalogId, const QString& filePath, ImportJobRecord& out);
    // Friends' shared resumes into the own pool or as candidates of a
    // position: one item per answered resume; 0 all taken, 1 some or none
    // (lastError "保存失败!" / "设置失败!" when none), -1 without an online
    // user or resumes, a failed call or too few resource points (lastError
    // "资源点不足,请及时充值!").
    int exchangeShareResumesToTalentPool(const QVector<ResumeRecord>& resumes, const QString& targetCatalogId,
                                         const QString& positionFolder, const QString& resumeFolder,
                                         const QVector<CookieRecord>& cookies, QVector<OptResultItem>& out);
    int exchangeShareResumesAsCandidates(const QString& positionId, const QVector<ResumeRecord>& resumes,
                                         const QString& positionFolder, const QString& resumeFolder,
                                         const QVector<CookieRecord>& cookies, QVector<OptResultItem>& out);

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
    int saveCommentResume(CommentResumeRecord& comment); // a new id when it has none
    int deleteCommentResume(CommentResumeRecord& comment);
    int getCommentResume(const QString& resumeId, CommentResumeRecord& out);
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
    // A catalogue without an id is created (and gets it), else renamed: -1 / 0.
    int saveFavoritesCatalog(TalentCatalogRecord& catalog);
    // The first catalogue goes, its resumes to its parent: -1 (also for none) / 0.
    int deleteFavoritesCatalogById(const QVector<TalentCatalogRecord>& catalogs);
    // The first catalogue (with its children when asked): -1 (also without ids) / 0.
    int searchFavoritesResumes(const QVector<QString>& catalogIds, bool withChildren,
                               SearcherConditionRecord& condition, SearcherQueryParam& page, QVector<ResumeRecord>& out,
                               bool searchFlag);
    // Counts by source, education and work years: -1 (also without ids) / 0.
    int getFavoritesStatsType1(const QVector<QString>& catalogIds, QVector<StatItemRecord>& out);
    int getFavoritesStatsType2(const QVector<QString>& catalogIds, QVector<StatItemRecord>& out);
    int getFavoritesStatsType3(const QVector<QString>& catalogIds, QVector<StatItemRecord>& out);
    int moveFavoritesResumes(const QVector<ResumeRecord>& resumes, const QString& targetCatalogId); // 1 / 0
    int deleteFavoritesResumes(const QVector<ResumeRecord>& resumes);                               // 1 / 0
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
    // success. The account id, the HR user id or the take-office id goes
    // out as the Part of each says; texts come back "" when not available.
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
    // lastError without an online user or when the call fails.
    int pushPosition(const PositionRecord& position, const QVector<ResumeRecord>& resumes, const QString& sendType,
                     QVector<OptResultItem>& out);
    int deletePushResume(const QString& positionId, const QVector<ResumeRecord>& resumes, QVector<OptResultItem>& out);

    // --- sharing --------------------------------------------------------
    // The resume-sharing calls are not built yet: each guard holds and then
    // the call counts as failed (counters give their last good value, 0).
    int getShareResumeRecordCount();
    int getShareFriendResumeRecordCount();
    int getCanShareResumeCount();
    // Results: shareResumes 0 (the server's number once built); the next two
    // 1 also when not available.
    int shareResumes(const QString& resumeIds);
    int shareAccountResumes(const QString& resumeIds, const QString& accountIds, const QString& positionId);
    int getShareAccResume(const QString& messageId, SearcherQueryParam& page, QVector<ResumeRecord>& out);
    int shareResumesToFriend(const QString& friendAccountId, const QString& positionResumeIds);
    int getPositionAndResumesBy(const QString& unused, const QString& positionId,
                                RecommendFriendsAndPositionRecord& out);
    int getFriendsPositionVoBy(const QString& friendId, RecommendFriendsAndPositionRecord& out);
    int getPositionAndResumeVoBy(const QString& messageId, RecommendFriendsAndPositionRecord& out);
    int getShareRecordVos(const QString& startTime, const QString& endTime, const QString& keyword,
                          SearcherQueryParam& page, QVector<ShareFriendResumeRecord>& out);
    int getShareResumeRecordVos(const QString& startTime, const QString& endTime, const QString& senderName,
                                SearcherQueryParam& page, QVector<ShareFriendResumeRecord>& out);

protected:
    DataCenterOpt();

private:
    DataCenterOpt(const DataCenterOpt&) = delete;
    DataCenterOpt& operator=(const DataCenterOpt&) = delete;

    QString serverOrLocalTime();
    // A copy of the logged-in user's record; false without one, or when
    // online is asked for and the mode is not online.
    bool userCopy(UserRecord& user, bool onlineOnly) const;
    int exchangeShareResumes(bool toPool, const QString& target, const QVector<ResumeRecord>& resumes,
                             const QString& positionFolder, const QString& resumeFolder,
                             const QVector<CookieRecord>& cookies, QVector<OptResultItem>& out);
    int favoritesStats(char kind, const QVector<QString>& catalogIds, QVector<StatItemRecord>& out);
    void forgetFavoritesCatalogs();
    // The items of a batch's answers: 0 when every resume was done, else 1
    // (with the failure as lastError when none was).
    int finishBatch(const QVector<ExchangeResumeRecord>& answers, const QVector<ResumeRecord>& resumes,
                    const QString& failure, QVector<OptResultItem>& out);
    int pushBatch(bool push, const PositionRecord* position, const QString& positionId,
                  const QVector<ResumeRecord>& resumes, const QString& sendType, QVector<OptResultItem>& out);

    DataCenterCalls* m_serviceCall = nullptr;
    std::unique_ptr<LocalDbOpt> m_localDb;
    std::unique_ptr<ConfigOpt> m_config;
    std::unique_ptr<LocalFileOpt> m_localFiles;
    std::unique_ptr<FtpOpt> m_ftpOpt;
    std::atomic<int> m_loginMode{LoginModeNone};
    std::unique_ptr<LoginUserRecord> m_loginUser;
    QString m_lastError;
    // Serialises the user record and the last error; never held across a
    // service call.
    mutable QRecursiveMutex m_stateLock;
};
