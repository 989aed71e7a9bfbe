#include "data/center/DataCenterOpt.h"

#include "convert/ColleagueName.h"
#include "convert/AccountRecords.h"
#include "convert/LoginUserRecord.h"
#include "convert/OtherRecords.h"
#include "convert/ResumeRecords.h"
#include "convert/SearchRecords.h"
#include "convert/QtText.h"
#include "convert/RecordText.h"
#include "convert/SocialRecords.h"
#include "data/GuiThreadCalls.h"
#include "data/SharedHelpers.h"
#include "data/center/ConfigOpt.h"
#include "data/center/DataCenterCalls.h"
#include "data/center/DataCenterGroups.h"
#include "data/center/FtpOpt.h"
#include "data/center/LocalFileOpt.h"
#include "data/center/PushPositionsCalls.h"
#include "data/localdb/LocalDbOpt.h"
#include "platform/AppDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>

#include <unistd.h>

using qk::isTextForTheUser;
using qk::toQString;
using qk::toStdString;

DataCenterOpt* DataCenterOpt::instance()
{
    // Created on the GUI thread before any other thread exists; kept for
    // the whole run (never destroyed, it ends with the process).
    static DataCenterOpt* center = new DataCenterOpt;
    return center;
}

DataCenterOpt::DataCenterOpt()
    : m_localDb(new LocalDbOpt),
      m_config(new ConfigOpt),
      m_localFiles(new LocalFileOpt),
      m_ftpOpt(new FtpOpt(m_config.get()))
{
}

DataCenterOpt::~DataCenterOpt()
{
    // Members go in reverse order: the transfer thread first.
    m_ftpOpt.reset();
    m_localFiles.reset();
    m_config.reset();
    m_localDb.reset();
}

void DataCenterOpt::setServiceCalls(DataCenterCalls* calls)
{
    m_serviceCall.set(calls);
}
DataCenterCalls* DataCenterOpt::serviceCalls() const
{
    return m_serviceCall;
}

ConfigOpt& DataCenterOpt::config()
{
    return *m_config;
}
LocalFileOpt& DataCenterOpt::localFiles()
{
    return *m_localFiles;
}
FtpOpt& DataCenterOpt::ftpOpt()
{
    return *m_ftpOpt;
}
LocalDbOpt& DataCenterOpt::localDb()
{
    return *m_localDb;
}

namespace {

bool writable(const QString& path)
{
    return ::access(QFile::encodeName(path).constData(), W_OK) == 0;
}

} // namespace

QString DataCenterOpt::unwritableStoreText()
{
    const QString folder = platform::appDirPath();
    const QString what = !writable(folder) ? QStringLiteral("程序文件夹没有写入权限")
                         : QFileInfo::exists(folder + QStringLiteral("/qk_db_local.db"))
                                 && !writable(folder + QStringLiteral("/qk_db_local.db"))
                             ? QStringLiteral("程序文件夹中的本地数据库文件(qk_db_local.db)没有写入权限")
                             : QString();
    if (what.isEmpty())
        return QString();
    return QStringLiteral("%1(%2)，本地数据库无法打开，软件不能启动。\n"
                          "请让管理员给这个文件夹及其中的文件写入权限，或把软件重新安装到有写入权限的文件夹，"
                          "然后再启动软件。")
        .arg(what, QDir::toNativeSeparators(folder));
}

int DataCenterOpt::init()
{
    {
        QMutexLocker lock(&m_stateLock);
        m_loginUser.reset();
        m_takenOver.clear();
    }
    m_loginMode = LoginModeNone;
    m_localDb->clearCurrentUser();

    m_config->load();
    if (m_serviceCall) {
        m_serviceCall->setProgramEnding(false);
        m_serviceCall->settingsLoaded();
    }
    // The platform's configuration is read by the login, off the GUI
    // thread; until then the settings kept from the last one stand.

    const QString version = m_config->getValue(QStringLiteral("version"));
    m_startNotice = m_config->rebuiltNotice();
    // The local store keeps its log beside the database: a folder (or a
    // file) that cannot be written is named, with what can be done.
    const QString unwritable = unwritableStoreText();
    if (!unwritable.isEmpty()) {
        setLastError(unwritable);
        return -1;
    }
    if (!m_localDb->open(version)) {
        // A damaged file is kept aside and the client starts on a new one;
        // a file that is merely missing or not ours stops the start.
        const QString path = platform::appDirPath() + QStringLiteral("/qk_db_local.db");
        const QString kept = LocalDbOpt::isDamaged(path) ? m_localDb->setAsideAndRecreate(path) : QString();
        if (kept.isEmpty() || !m_localDb->open(version)) {
            setLastError(QStringLiteral("本地数据库加载异常!"));
            return -1;
        }
        if (!m_startNotice.isEmpty())
            m_startNotice += QLatin1Char('\n');
        m_startNotice += QStringLiteral(
                             "本地数据库已损坏，已另存为%1，并新建了本地数据库。在线登录后将从平台重建本地数据。")
                             .arg(QFileInfo(kept).fileName());
    }
    m_ftpOpt->connectToServer();
    return 0;
}

QString DataCenterOpt::takeStartNotice()
{
    QString notice;
    notice.swap(m_startNotice);
    return notice;
}

int DataCenterOpt::shutdown()
{
    // Logging out and quitting end the program through here: the platform
    // ends the login's session and the chat credential issued with it, and
    // no request may carry the account name any more.
    m_ftpOpt->setIdentityRenewal(nullptr);
    if (m_serviceCall) {
        m_serviceCall->setSessionRenewal(nullptr);
        endPlatformSession();
        m_serviceCall->clearUserNameHeader();
    }
    m_config->save();
    m_localDb->close();
    m_ftpOpt->setUploadIdentity(QString(), QString());
    m_ftpOpt->reset();
    return 1;
}

void DataCenterOpt::endPlatformSession()
{
    QString name, password;
    {
        QMutexLocker lock(&m_stateLock);
        if (m_loginMode != LoginModeOnline || !m_loginUser)
            return;
        name = toQString(fromRecordText(m_loginUser->user.accountName));
        password = toQString(m_loginUser->user.password);
    }
    if (name.isEmpty())
        return;
    // The window is gone by now: nothing waits on the call but the end.
    qk::GuiThreadCallsAllowed allowed("the platform's session ends with the program");
    m_serviceCall->accountLogout(name, password);
}

namespace {
// One last error per thread (the data center is one for the whole run).
QString& threadLastError()
{
    thread_local QString error;
    return error;
}
} // namespace

QString DataCenterOpt::getLastError() const
{
    return threadLastError();
}

void DataCenterOpt::setLastError(const QString& message)
{
    threadLastError() = message;
}

void DataCenterOpt::setLoginMode(int mode)
{
    m_loginMode = mode;
}
int DataCenterOpt::getLoginMode() const
{
    return m_loginMode;
}

QString DataCenterOpt::getConfigValue(const QString& key) const
{
    return m_config->getValue(key);
}

static const char* settingKeyName(int id)
{
    switch (id) {
    case SettingRememberUser: return "rememberUser";
    case SettingUser: return "user";
    case SettingPwd: return "pwd";
    case SettingShowWarmPrompt: return "showWarmPrompt";
    case SettingVersion: return "version";
    case SettingUpdateBagPath: return "updatebagpath";
    case SettingVersionFilePath: return "versionfilepath";
    default: return nullptr;
    }
}

int DataCenterOpt::getSetting(int id, QString& out) const
{
    if (const char* key = settingKeyName(id))
        out = m_config->getValue(QString::fromLatin1(key));
    return 0;
}

int DataCenterOpt::setSetting(int id, const QString& value)
{
    if (id >= SettingRememberUser && id <= SettingVersion)
        m_config->setValue(QString::fromLatin1(settingKeyName(id)), value);
    return 0;
}

LoginUserRecord* DataCenterOpt::loginUserRecord() const
{
    QMutexLocker lock(&m_stateLock);
    return m_loginUser.get();
}

bool DataCenterOpt::loginUserStatus(UserInfoRecord& info, int& noticeCount) const
{
    QMutexLocker lock(&m_stateLock);
    if (!m_loginUser)
        return false;
    info = m_loginUser->user.userInfoVo;
    // The header names the user: the real name, else the nickname, else the
    // account name (a new account has no real name on file yet).
    if (info.name.find_first_not_of(' ') == std::string::npos)
        info.name = !m_loginUser->user.nickname.empty() ? m_loginUser->user.nickname : m_loginUser->user.accountName;
    noticeCount = m_loginUser->noticeCount;
    return true;
}

bool DataCenterOpt::hasUser() const
{
    QMutexLocker lock(&m_stateLock);
    return m_loginUser != nullptr;
}

bool DataCenterOpt::isOnlineUser() const
{
    return m_loginMode == LoginModeOnline && hasUser();
}

RemoteUser DataCenterOpt::remoteUser() const
{
    RemoteUser u;
    QMutexLocker lock(&m_stateLock);
    if (m_loginMode != LoginModeOnline || !m_loginUser)
        return u;
    u.online = true;
    u.user = m_loginUser->user;
    // Ids that came through the converters are page-safe text.
    u.hrId = fromRecordText(u.user.userInfoVo.id);
    u.takeOfficeId = u.user.companyId;
    u.dataOwnerId = fromRecordText(u.user.dataOwnerId);
    u.companyId = fromRecordText(m_loginUser->company.id);
    return u;
}

// ---------------------------------------------------------------------------
// Login and the logged-in user

namespace {

LocalDbUser localDbUserOf(const UserRecord& user)
{
    LocalDbUser u;
    u.accountId = toQString(user.id);
    u.hrUserId = toQString(user.userInfoVo.id);
    u.dataOwnerId = toQString(user.dataOwnerId);
    return u;
}

} // namespace

int DataCenterOpt::login(const QString& userName, const QString& password, QString& message)
{
    // Colleagues' names learnt for another login are not this one's, nor
    // is its upload identity.
    qk::forgetColleagues();
    m_ftpOpt->setUploadIdentity(QString(), QString());
    m_accountClosed = false;
    m_passwordRefused = false;
    // What was kept of the platform's clock was another login's.
    m_keptOffset.store(std::numeric_limits<qint64>::min());
    {
        QMutexLocker lock(&m_stateLock);
        if (!m_loginUser)
            m_loginUser.reset(new LoginUserRecord);
        m_takenOver.clear();
    }

    if (m_loginMode == LoginModeOnline) {
        if (!m_serviceCall || !m_serviceCall->getHrClientSystemConfig()) {
            message = configFailureMessage();
            return -1;
        }
        UserRecord user;
        QString callMessage;
        int code = 2;
        bool clockRead = false;
        const bool ok = m_serviceCall->accountLoginUser(userName, password, QStringLiteral("1"), QStringLiteral("2"),
                                                        m_localDb->clientRecord(), user, callMessage, code);
        if (ok) {
            const QString hrId = toQString(user.userInfoVo.id);
            QString takeOfficeId;
            if (m_serviceCall->userInfoGetNewestTakeOfficeRecord(hrId, takeOfficeId))
                user.companyId = toStdString(takeOfficeId);
            user.password = toStdString(password);
            if (user.userInfoVo.userType != "2")
                user.dataOwnerId = user.userInfoVo.id;
            else
                user.dataOwnerId = toStdString(m_serviceCall->userInfoFindUserGroupAdminId(hrId));
            m_localDb->saveAccountInfo(user, 3);
            m_localDb->saveUserInfo(user.userInfoVo, 3);
            m_localDb->setCurrentUser(localDbUserOf(user));
            if (!user.uploadSecret.empty())
                m_ftpOpt->setUploadIdentity(toQString(user.userId), toQString(user.uploadSecret));
            // A platform that lost this login's session (a restart) is
            // logged in to again with it, by itself.
            m_serviceCall->setSessionRenewal([this] { return renewSession(); });
            // A file server that refuses the identity learns nothing of why:
            // a call that carries the session asks the platform, and renews
            // the session only if the platform no longer knows it (never
            // one that newer logins ended).
            m_ftpOpt->setIdentityRenewal([this] {
                QString unused;
                if (DataCenterCalls* calls = m_serviceCall)
                    calls->syncGetServerCurrTime(unused);
            });
            // Its clock decides "today" and what has come.
            QString platformTime;
            clockRead = m_serviceCall->syncGetServerCurrTime(platformTime);
            if (clockRead)
                notePlatformTime(platformTime);
        }
        // A refused answer's account stays in the record: the activation
        // mail goes to it. A failed call or an answer without a user (code
        // 2) brought no account, so the record stays as it was.
        if (ok || code != 2) {
            QMutexLocker lock(&m_stateLock);
            m_loginUser->user = user;
        }
        if (clockRead)
            keepPlatformOffset(toQString(user.userInfoVo.id));
        message = callMessage;
        return ok ? 0 : code;
    }

    // A recreated local copy holds no account until an online login has
    // fetched it whole.
    if (QFileInfo::exists(LocalDbOpt::rebuildMarkerPath(m_localDb->filePath()))) {
        message = QStringLiteral("本地数据库正在从平台重建，请先在线登录一次，完成后即可离线登录。");
        return -1;
    }
    LoginUserRecord found;
    QString offlineMessage;
    if (!m_localDb->offlineLogin(userName, password, &found, offlineMessage)) {
        message = offlineMessage.isEmpty() ? QStringLiteral("用户名或密码错误!") : offlineMessage;
        return -1;
    }
    UserRecord user = found.user;
    user.password = toStdString(password);
    // The company as the last online login read it, if any.
    CompanyRecord company;
    m_localDb->keptCompany(toQString(user.userInfoVo.id), company);
    {
        QMutexLocker lock(&m_stateLock);
        m_loginUser->user = user;
        m_loginUser->company = company;
    }
    m_localDb->setCurrentUser(localDbUserOf(user));
    // Changes made offline are dated as the platform dates its own.
    takeKeptPlatformOffset(toQString(user.userInfoVo.id));
    return 0;
}

QString DataCenterOpt::configFailureMessage() const
{
    std::string detail;
    const QString reason = m_serviceCall ? m_serviceCall->lastCallFailure(&detail) : QString();
    // Without the platform's address nothing was asked: the settings are the cause.
    if (detail.find("No service endpoint") != std::string::npos)
        return QStringLiteral(
            "平台服务器连接异常!设置文件ini/system.ini中没有平台的地址，请重新安装程序或恢复该文件。");
    // Work goes on without the platform: an account that logged in online
    // here before logs in offline.
    const QString offline = QStringLiteral("在本机在线登录过的账号可以选择离线登录，使用本机保存的数据。");
    if (reason.isEmpty())
        return QStringLiteral("平台服务器连接异常!") + offline;
    return QStringLiteral("平台服务器连接异常!(%1)").arg(reason) + offline;
}

QString DataCenterOpt::lastCallReason() const
{
    return m_serviceCall ? m_serviceCall->lastCallFailure(nullptr) : QString();
}

bool DataCenterOpt::lastCallUnreached() const
{
    return m_serviceCall && m_serviceCall->lastCallUnreached();
}

QString DataCenterOpt::chatCredential() const
{
    QMutexLocker lock(&m_stateLock);
    return m_loginUser ? toQString(m_loginUser->user.chatToken) : QString();
}

QString DataCenterOpt::renewedChatCredential(const QString& refused)
{
    if (m_loginMode != LoginModeOnline)
        return QString();
    // Renewed meanwhile by another call: that one's credential goes.
    if (chatCredential() == refused) {
        QString unused;
        if (DataCenterCalls* calls = m_serviceCall)
            calls->syncGetServerCurrTime(unused);
    }
    const QString now = chatCredential();
    return now != refused ? now : QString();
}

int DataCenterOpt::renewSession()
{
    QString name, password;
    {
        QMutexLocker lock(&m_stateLock);
        if (m_loginMode != LoginModeOnline || !m_loginUser)
            return 1;
        name = toQString(fromRecordText(m_loginUser->user.accountName));
        password = toQString(m_loginUser->user.password);
    }
    if (name.isEmpty() || password.isEmpty() || !m_serviceCall)
        return 1;
    UserRecord user;
    QString message;
    int code = 2;
    if (!m_serviceCall->accountLoginUser(name, password, QStringLiteral("1"), QStringLiteral("2"),
                                         m_localDb->clientRecord(), user, message, code)) {
        // Without an answer the next refused call tries again; a refusal
        // (password changed, account locked) is not tried again.
        if (code == 2 && message == QStringLiteral("网络不稳定!"))
            return 2;
        if (message != QStringLiteral("账号或密码错误!"))
            return 1;
        // A change of the password told unknown here may have landed.
        std::string pending;
        {
            QMutexLocker lock(&m_stateLock);
            pending = m_pendingPassword;
        }
        message.clear();
        if (pending.empty()
            || !m_serviceCall->accountLoginUser(name, toQString(pending), QStringLiteral("1"), QStringLiteral("2"),
                                                m_localDb->clientRecord(), user, message, code)) {
            m_passwordRefused = message == QStringLiteral("账号或密码错误!") || pending.empty();
            return code == 2 && message == QStringLiteral("网络不稳定!") ? 2 : 1;
        }
        keepPassword(pending);
    }
    if (!user.uploadSecret.empty())
        m_ftpOpt->setUploadIdentity(toQString(user.userId), toQString(user.uploadSecret));
    {
        // The chat link's next connection logs in with the renewed login's credential.
        QMutexLocker lock(&m_stateLock);
        if (m_loginUser && !user.chatToken.empty())
            m_loginUser->user.chatToken = user.chatToken;
    }
    ++m_sessionRenewals;
    return 0;
}

int DataCenterOpt::registerUser(const QString& accountName, const QString& nickname, const QString& password,
                                const QString& email, const QString& referenceId, QString& answer)
{
    UserRecord record;
    record.accountName = toStdString(accountName);
    // The registration's 真实姓名 is the real name the header and colleagues
    // see; it starts as the nickname too.
    record.nickname = toStdString(nickname);
    record.userInfoVo.name = record.nickname;
    record.password = toStdString(password);
    record.referenceId = toStdString(referenceId);
    record.userInfoVo.email = toStdString(email);
    record.userInfoVo.userType = "1";
    record.accountType = "2";
    answer.clear();
    SoapExceptionRecord result;
    const bool ok = m_serviceCall && m_serviceCall->accountRegisterUser(record, result) && result.errorNumber == "0";
    if (ok) {
        if (!result.uri.empty())
            answer = toQString(result.uri);
        return 0;
    }
    // No answer: the account may be there. A password check (no login, no
    // session) says; a registration is not answered again by the platform,
    // and the same name registered again is refused as taken.
    if (m_serviceCall && result.errorNumber.empty() && m_serviceCall->lastCallUnanswered()) {
        const int status = settleUnansweredWrite(m_serviceCall, [&] {
            bool right = false;
            if (!m_serviceCall->accountValidateUser(accountName, password, &right))
                return ReadBack::NoAnswer;
            return right ? ReadBack::Done : ReadBack::NotThere;
        });
        setLastError(status == ResultOk ? QString()
                                        : QStringLiteral("平台没有应答，不知道是否已注册；请用这个账号登录试试，"
                                                         "再注册一次不会重复。"));
        return status;
    }
    setLastError(result.errorMessage.empty() ? QStringLiteral("注册失败!")
                                             : fromRecordTextToQString(result.errorMessage));
    return -1;
}

int DataCenterOpt::findUserByEmail(const QString& email)
{
    bool found = false;
    // The account type the login uses for recruiters.
    if (!m_serviceCall || !m_serviceCall->accountFindUserByEmail(email, QStringLiteral("2"), found))
        return 2;
    return found ? 0 : 1;
}

int DataCenterOpt::sendActivateEmail()
{
    QString id, email;
    {
        QMutexLocker lock(&m_stateLock);
        if (!m_loginUser)
            return 1;
        id = toQString(m_loginUser->user.id);
        email = toQString(m_loginUser->user.email);
    }
    if (!m_serviceCall)
        return 1;
    return unansweredOr(m_serviceCall->accountSendActivateEmail(id, email), m_serviceCall, 1);
}

double DataCenterOpt::getUserCredits()
{
    if (!isOnlineUser())
        return 0;
    QString hrId;
    double stored = 0;
    {
        QMutexLocker lock(&m_stateLock);
        hrId = toQString(m_loginUser->user.userInfoVo.id);
        stored = m_loginUser->user.userInfoVo.credits;
    }
    double credits = 0;
    if (!m_serviceCall || !m_serviceCall->userInfoGetUserCredits(hrId, credits))
        return stored;
    {
        QMutexLocker lock(&m_stateLock);
        m_loginUser->user.userInfoVo.credits = credits;
    }
    if (credits != stored)
        m_localDb->keepCredits(hrId, credits);
    return credits;
}

int DataCenterOpt::getSystemNoticeCount()
{
    if (!isOnlineUser())
        return 0;
    QString hrId;
    int stored = 0;
    {
        QMutexLocker lock(&m_stateLock);
        hrId = toQString(m_loginUser->user.userInfoVo.id);
        stored = m_loginUser->noticeCount;
    }
    int count = 0;
    if (!m_serviceCall || !m_serviceCall->userInfoGetSystemNoticeCount(hrId, count))
        return stored;
    QMutexLocker lock(&m_stateLock);
    m_loginUser->noticeCount = count;
    return count;
}

LoginUserRecord* DataCenterOpt::getLoginUser()
{
    getUserCredits();
    getSystemNoticeCount();
    return loginUserRecord();
}

int DataCenterOpt::saveUser(UserRecord& record)
{
    if (!isOnlineUser()) {
        setLastError(QStringLiteral("保存失败!"));
        return -1;
    }
    SoapExceptionRecord answer;
    const bool ok = m_serviceCall && m_serviceCall->userInfoSaveUser(record, answer) && answer.errorNumber == "0";
    if (!ok && answer.errorNumber.empty() && m_serviceCall && m_serviceCall->lastCallUnanswered()) {
        setLastError(QStringLiteral("平台没有应答，不知道是否已保存；请稍后查看，再保存一次不会重复。"));
        return ResultUnanswered;
    }
    if (!ok) {
        // The platform's words when they are written for the recruiter; its
        // other texts say only that nothing was saved.
        const QString said = fromRecordTextToQString(answer.errorMessage);
        setLastError(isTextForTheUser(said) ? said
                     : said == QLatin1String("unknown user")
                         ? QStringLiteral("保存失败!平台上没有找到您的账号，请重新登录后再试。")
                         : QStringLiteral("保存失败!"));
        return -1;
    }
    UserRecord saved;
    {
        QMutexLocker lock(&m_stateLock);
        UserRecord& user = m_loginUser->user;
        const UserRecord previous = user;
        user = record;
        // A page that edits the base data may not carry the session's
        // password and identifiers; they must survive the save.
        if (user.password.empty())
            user.password = previous.password;
        if (user.dataOwnerId.empty())
            user.dataOwnerId = previous.dataOwnerId;
        if (user.companyId.empty())
            user.companyId = previous.companyId;
        saved = user;
    }
    m_localDb->saveAccountInfo(saved, 3);
    m_localDb->saveUserInfo(saved.userInfoVo, 3);
    return 0;
}

int DataCenterOpt::modifyPassword(const QString& newPassword)
{
    if (!isOnlineUser())
        return -1;
    UserRecord user;
    {
        QMutexLocker lock(&m_stateLock);
        user = m_loginUser->user;
    }
    if (!m_serviceCall)
        return -1;
    if (!m_serviceCall->accountModifyPassword(user, newPassword)) {
        if (!m_serviceCall->lastCallUnanswered())
            return -1;
        // No answer: the platform may have the new password. A check with
        // it says; one it refuses settles nothing while the change may still
        // land, and the session's renewal tries it then.
        bool right = false;
        const QString name = toQString(fromRecordText(user.accountName));
        if (!m_serviceCall->accountValidateUser(name, newPassword, &right) || !right) {
            QMutexLocker lock(&m_stateLock);
            m_pendingPassword = toStdString(newPassword);
            return ResultUnanswered;
        }
        m_serviceCall->forgetLastUnansweredWrite();
    }
    keepPassword(toStdString(newPassword));
    return 0;
}

void DataCenterOpt::keepPassword(const std::string& password)
{
    UserRecord user;
    {
        QMutexLocker lock(&m_stateLock);
        m_pendingPassword.clear();
        if (!m_loginUser)
            return;
        m_loginUser->user.password = password;
        user = m_loginUser->user;
    }
    m_localDb->saveAccountInfo(user, 3);
}

int DataCenterOpt::loadCompanyInfo()
{
    if (!hasUser())
        return -1;
    if (m_loginMode != LoginModeOnline)
        return 0;
    QString hrId;
    CompanyRecord company;
    {
        QMutexLocker lock(&m_stateLock);
        hrId = toQString(m_loginUser->user.userInfoVo.id);
        company = m_loginUser->company;
    }
    bool read = false;
    // An answer without a company (none saved yet) is a read too.
    bool unread = true;
    if (m_serviceCall) {
        read = m_serviceCall->userInfoGetLastOfficeCompany(hrId, company);
        unread = !read && !m_serviceCall->lastCallFailure().isEmpty();
        // The labels read replace those held (the call adds to its list).
        CompanyRecord labels = company;
        labels.companyWelfares.clear();
        if (m_serviceCall->userInfoGetCompanyLabelVo(labels))
            company.companyWelfares = labels.companyWelfares;
    }
    {
        QMutexLocker lock(&m_stateLock);
        m_loginUser->company = company;
        m_companyUnread = unread;
    }
    // Kept for offline logins.
    if (read)
        m_localDb->keepCompany(hrId, company);
    const std::pair<std::string, TransferKind> pictures[] = {{company.companyMap, TransferCompanyMap},
                                                             {company.companyLogo, TransferCompanyLogo},
                                                             {company.businessLic, TransferCompanyLicence}};
    for (const auto& picture : pictures) {
        if (picture.first.empty())
            continue;
        QString serverPath = toQString(picture.first);
        downloadFile(QString(), serverPath, picture.second, nullptr);
    }
    return 0;
}

bool DataCenterOpt::companyUnread() const
{
    QMutexLocker lock(&m_stateLock);
    return m_companyUnread;
}

int DataCenterOpt::saveCompanyInfo(CompanyRecord& record)
{
    if (!isOnlineUser() || companyUnread())
        return -1;
    QString accountId, hrId;
    CompanyRecord cached;
    {
        QMutexLocker lock(&m_stateLock);
        accountId = toQString(m_loginUser->user.id);
        hrId = toQString(m_loginUser->user.userInfoVo.id);
        cached = m_loginUser->company;
    }
    const std::pair<std::string CompanyRecord::*, TransferKind> pictures[] = {
        {&CompanyRecord::companyMap, TransferCompanyMap},
        {&CompanyRecord::companyLogo, TransferCompanyLogo},
        {&CompanyRecord::businessLic, TransferCompanyLicence}};
    for (const auto& picture : pictures) {
        std::string& field = record.*(picture.first);
        if (field.empty() || field == cached.*(picture.first))
            continue;
        QString serverPath;
        if (uploadFile(accountId, toQString(field), picture.second, nullptr, serverPath) != 0)
            return -1;
        field = toStdString(serverPath);
    }
    // The pictures' platform names are the account's own: a save sent again
    // is the same request, which the platform does once.
    if (!m_serviceCall || !m_serviceCall->userInfoSaveLastCompany(hrId, record))
        return unansweredOr(false, m_serviceCall, -1);
    QString takeOfficeId;
    const bool refreshed = m_serviceCall->userInfoGetNewestTakeOfficeRecord(hrId, takeOfficeId);
    QMutexLocker lock(&m_stateLock);
    if (refreshed)
        m_loginUser->user.companyId = toStdString(takeOfficeId);
    m_loginUser->company = record;
    lock.unlock();
    m_localDb->keepCompany(hrId, record);
    return 0;
}

int DataCenterOpt::getLastOfficeCompany(const QString&, CompanyRecord& out)
{
    if (!isOnlineUser())
        return -1;
    QString hrId;
    {
        QMutexLocker lock(&m_stateLock);
        hrId = toQString(m_loginUser->user.userInfoVo.id);
    }
    return m_serviceCall && m_serviceCall->userInfoGetLastOfficeCompany(hrId, out) ? 0 : -1;
}

QString DataCenterOpt::getQkCompanyId()
{
    if (!isOnlineUser() || !m_serviceCall)
        return QString();
    CompanyRecord company;
    {
        QMutexLocker lock(&m_stateLock);
        company = m_loginUser->company;
    }
    return m_serviceCall->userInfoGetQkCompanyId(company);
}

bool DataCenterOpt::isGroupMemberUser() const
{
    QMutexLocker lock(&m_stateLock);
    return m_loginUser && m_loginUser->user.userInfoVo.userType == "2";
}

bool DataCenterOpt::isUnderGroupAdmin() const
{
    if (m_loginMode != LoginModeOnline)
        return false;
    QMutexLocker lock(&m_stateLock);
    return m_loginUser && m_loginUser->user.dataOwnerId != m_loginUser->user.userInfoVo.id;
}

int DataCenterOpt::checkServerConnection()
{
    if (m_loginMode != LoginModeOnline)
        return 1;
    if (m_accountClosed)
        return 4;
    QString time;
    if (m_serviceCall && m_serviceCall->syncGetServerCurrTime(time)) {
        notePlatformTime(time);
        QString hrId;
        {
            QMutexLocker lock(&m_stateLock);
            if (m_loginUser)
                hrId = toQString(m_loginUser->user.userInfoVo.id);
        }
        keepPlatformOffset(hrId);
        return 0;
    }
    if (m_passwordRefused)
        return 5;
    return m_serviceCall && m_serviceCall->lastCallEndedElsewhere() ? 3 : 2;
}

void DataCenterOpt::endPlatformCalls()
{
    if (m_serviceCall)
        m_serviceCall->setProgramEnding(true);
}

std::shared_ptr<void> DataCenterOpt::stopPlatformCallsWhen(std::function<bool()> stop)
{
    // Read once: the GUI thread may unregister the calls meanwhile.
    DataCenterCalls* calls = m_serviceCall;
    return calls ? calls->stopCallsWhen(std::move(stop)) : nullptr;
}

bool DataCenterOpt::lastPlatformCallStopped() const
{
    DataCenterCalls* calls = m_serviceCall;
    return calls && calls->lastCallStopped();
}

void DataCenterOpt::noteAccountClosed(bool closed)
{
    m_accountClosed = closed;
}

bool DataCenterOpt::platformAnswering() const
{
    return m_loginMode != LoginModeOnline || !m_serviceCall || m_serviceCall->platformAnswering();
}

QString DataCenterOpt::getRecommendResumeMessage(const QString& date)
{
    const RemoteUser u = remoteUser();
    PushPositionsCalls* calls = u.online ? callGroup(m_serviceCall, &DataCenterCalls::pushPositionsCalls) : nullptr;
    std::string message;
    if (!calls || !calls->getRecommendResumeMessage(u.user, toStdString(date), message))
        return QString();
    return toQString(message);
}

QString DataCenterOpt::localStoreFailure()
{
    switch (LocalDbOpt::lastFailure()) {
    case LocalDbOpt::Failure::Busy: return QStringLiteral("本地数据库正被其他程序占用");
    case LocalDbOpt::Failure::Full: return QStringLiteral("磁盘空间不足");
    default: return QStringLiteral("本地数据库无法写入");
    }
}
