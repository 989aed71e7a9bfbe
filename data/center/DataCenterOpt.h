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

protected:
    DataCenterOpt();

private:
    DataCenterOpt(const DataCenterOpt&) = delete;
    DataCenterOpt& operator=(const DataCenterOpt&) = delete;

    QString serverOrLocalTime();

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
