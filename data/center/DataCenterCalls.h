#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "convert/SearchRecords.h"

struct UserRecord;
struct CompanyRecord;
struct ClientInfoRecord;
struct SoapExceptionRecord;
struct TalentCatalogRecord;
struct TalentCatalogPoolRecord;
struct ResumeRecord;
struct ExcangeResumeParameterRecord;
struct ExchangeResumeRecord;
struct CookieRecord;
class TalentpoolCalls;
class CommentCalls;
class SearchResumeCalls;
class VdManagerCalls;
class UpdatableResumeCalls;
class FavoritesCalls;
class UserInfoCalls;
class ShareResumeCalls;
class WebBindResumeCalls;
class WebLoginCalls;
class ChatCalls;
class PositionCalls;
class ApplicantResumeCalls;
class PushPositionsCalls;
class InterviewMessageCalls;
class RewardCalls;
class PrintCalls;
class PackageConsumeDetailCalls;

// What the data center needs of the service call layer: login, the
// logged-in user and synchronisation here, every other service through the
// interface of its call group (one accessor each). The call layer
// implements it and registers the object with DataCenterOpt::setServiceCalls
// before DataCenterOpt::init. Every function blocks until the server answers
// and returns false (outputs left as they were) when the call fails.
class DataCenterCalls
{
public:
    virtual ~DataCenterCalls() = default;

    // The settings were read (start-up): what the calls take from them
    // beyond each call's own endpoint.
    virtual void settingsLoaded() {}

    // SystemConfigService: fetches the client switches and writes them into
    // the settings (ConfigOpt::setValue). Also the reachability test.
    virtual bool getHrClientSystemConfig() = 0;

    // AccountService login. Fills user (even for a refused account), stores
    // the head picture, reports the login and sets the SOAP user-name header
    // to a copy of user.accountName on success. code/message: 0 and the
    // answer's text; 2 "网络不稳定!" or "账号或密码错误!"; 3 "账号或密码错误!";
    // 4 "账号未激活!".
    virtual bool accountLoginUser(const QString& userName, const QString& password, const QString& userType,
                                  const QString& accountType, const ClientInfoRecord& client, UserRecord& user,
                                  QString& message, int& code) = 0;
    // AccountService logout: the platform ends the login's session and the
    // chat credential issued with it. False: the call failed or was refused.
    virtual bool accountLogout(const QString& userName, const QString& password)
    {
        (void)userName;
        (void)password;
        return false;
    }
    virtual bool accountRegisterUser(const UserRecord& user, SoapExceptionRecord& answer) = 0;
    virtual bool accountSendActivateEmail(const QString& accountId, const QString& email) = 0;
    // Whether an account of that type has the e-mail address; false: no answer.
    virtual bool accountFindUserByEmail(const QString& email, const QString& accountType, bool& found) = 0;
    virtual bool accountModifyPassword(const UserRecord& user, const QString& newPassword) = 0;
    // Whether the platform takes the password for the account, without a
    // login: false without an answer, else *right says.
    virtual bool accountValidateUser(const QString& name, const QString& password, bool* right)
    {
        (void)name;
        (void)password;
        (void)right;
        return false;
    }

    // UserInfoService.
    virtual bool userInfoGetNewestTakeOfficeRecord(const QString& hrId, QString& takeOfficeId) = 0;
    virtual QString userInfoFindUserGroupAdminId(const QString& hrId) = 0; // "" on failure
    virtual bool userInfoGetUserCredits(const QString& hrId, double& credits) = 0;
    virtual bool userInfoGetSystemNoticeCount(const QString& hrId, int& count) = 0;
    virtual bool userInfoSaveUser(const UserRecord& user, SoapExceptionRecord& answer) = 0;
    virtual bool userInfoGetLastOfficeCompany(const QString& hrId, CompanyRecord& company) = 0;
    // Fills the company's label list.
    virtual bool userInfoGetCompanyLabelVo(CompanyRecord& company) = 0;
    // Writes the server's id of the company into company.
    virtual bool userInfoSaveLastCompany(const QString& hrId, CompanyRecord& company) = 0;
    // The company number; a fixed default when the call fails.
    virtual QString userInfoGetQkCompanyId(const CompanyRecord& company) = 0;
    // Friends' shared resumes taken into the pool or as candidates: one
    // outcome per resume, appended.
    virtual bool userInfoExchangeShareResumes(const QString& parentHrId, const ExcangeResumeParameterRecord& parameter,
                                              const QVector<CookieRecord>& cookies,
                                              QVector<ExchangeResumeRecord>& results) = 0;

    // SyncService. getServerCurrTime gives up after 1 second.
    virtual bool syncGetServerCurrTime(QString& time) = 0;
    virtual bool syncQueryCatalogs(const QString& ownerId, QVector<TalentCatalogRecord>& out) = 0;
    virtual bool syncUpdateCatalogs(const QVector<TalentCatalogRecord>& catalogs) = 0;
    virtual bool syncQueryResumeIds(const QString& ownerId, std::map<std::string, TalentCatalogPoolRecord>& out) = 0;
    // The same relations handed to take() one at a time as they arrive, the
    // answer never held whole; digest (when not null) gets the answer's
    // digest. By default the list comes whole through syncQueryResumeIds,
    // without a digest.
    virtual bool syncStreamResumeIds(const QString& ownerId, const std::function<void(TalentCatalogPoolRecord&)>& take,
                                     QByteArray* digest)
    {
        std::map<std::string, TalentCatalogPoolRecord> relations;
        if (!syncQueryResumeIds(ownerId, relations))
            return false;
        for (auto& entry : relations)
            take(entry.second);
        if (digest)
            digest->clear();
        return true;
    }
    // The digest of that answer, read but not parsed; false when the call
    // fails or no digest is known. `known` is the digest of the list read
    // before: a platform that says the list is still that one gives it
    // back without sending the list.
    virtual bool syncResumeIdsDigest(const QString& /*ownerId*/, const QByteArray& /*known*/, QByteArray& /*digest*/)
    {
        return false;
    }
    // What syncStreamResumeIdsSince brought.
    enum class RelationList {
        Failed,    // the call failed
        Unchanged, // the list is the one `known` names; nothing taken
        Changes,   // take() got the relations changed since `known` only
        Whole,     // take() got the whole list
    };
    // The list as a caller that holds the one `known` names (a digest of an
    // earlier answer) asks for it; kind() is told Changes or Whole before
    // the first relation is taken. By default: its digest first, then the
    // whole list when it changed.
    virtual RelationList syncStreamResumeIdsSince(const QString& ownerId, const QByteArray& known,
                                                  const std::function<void(TalentCatalogPoolRecord&)>& take,
                                                  QByteArray* digest, const std::function<void(RelationList)>& kind)
    {
        QByteArray now;
        if (syncResumeIdsDigest(ownerId, known, now) && now == known) {
            if (digest)
                *digest = known;
            return RelationList::Unchanged;
        }
        kind(RelationList::Whole);
        return syncStreamResumeIds(ownerId, take, digest) ? RelationList::Whole : RelationList::Failed;
    }
    virtual bool syncUpdateResumes(const QString& ownerId, const QVector<TalentCatalogPoolRecord>& relations) = 0;
    virtual bool syncQueryResumeById(const QString& ownerId, const QStringList& ids, QVector<ResumeRecord>& out) = 0;
    // Recruitment state, position and first comment of local pool resumes
    // (matched by id, asked for by relation id); the rest stays as it is.
    // False when no answer came.
    virtual bool syncQueryHrResumeByTprIds(const QString& hrId, QVector<ResumeRecord>& resumes) = 0;

    // Why this thread's last failed call failed: a reason for the user
    // (empty when unknown) and, in detail, the runtime's words for the log.
    virtual QString lastCallFailure(std::string* /*detail*/ = nullptr) const { return QString(); }
    // This thread's last call sent its request and got no answer (cut,
    // timed out, unreadable): the platform may have done it.
    virtual bool lastCallUnanswered() const { return false; }
    // This thread's last call got the platform's answer, a refusal by a
    // false flag included.
    virtual bool lastCallAnswered() const { return false; }
    // This thread's last call found no platform to send its request to (no
    // connection): nothing was asked, nor answered.
    virtual bool lastCallUnreached() const { return false; }
    // A read back on this thread found its last unanswered write done: that
    // write's key goes, so the same write made again later is done again
    // rather than answered with the first one's outcome.
    virtual void forgetLastUnansweredWrite() {}
    // The same for a read back on another thread: the note of this
    // thread's last unanswered write, taken here (null: none), and its key
    // let go from there.
    virtual std::shared_ptr<const void> lastUnansweredWrite() const { return nullptr; }
    virtual void forgetUnansweredWrite(const std::shared_ptr<const void>& /*note*/) {}
    // While the answer lives, this thread's calls keep their connections
    // open for its next calls.
    virtual std::shared_ptr<void> keepConnections() { return nullptr; }
    // While the answer lives, this thread's calls end as soon as stop() is
    // true (unanswered, and lastCallStopped), and none goes after; other
    // threads' calls go on. Made and let go on the same thread.
    virtual std::shared_ptr<void> stopCallsWhen(std::function<bool()> stop)
    {
        (void)stop;
        return nullptr;
    }
    // This thread's last failed call was ended by such a stop.
    virtual bool lastCallStopped() const { return false; }

    // This thread's last call failed because the platform ended the
    // session for newer logins of the account.
    virtual bool lastCallEndedElsewhere() const { return false; }
    // Whether the platform answers as usual: no call waits past its usual
    // time for an answer, and no call went unanswered since the last answer.
    virtual bool platformAnswering() const { return true; }
    // The program ends (true): calls waiting for the platform end now and
    // no new one goes, but the logout; false: calls go again.
    virtual void setProgramEnding(bool ending) { (void)ending; }
    // This thread's last call was refused because the platform had already
    // done what it asked (a notice already sent): nothing was done again.
    virtual bool lastCallAlreadyDone() const { return false; }
    // The platform refused this thread's last failed call: its fault string
    // and, in detail, the fault's detail; empty for any other failure.
    virtual std::string lastCallRefusal(std::string* detail = nullptr) const
    {
        if (detail)
            detail->clear();
        return std::string();
    }
    // The login again for a session the platform no longer knows (a
    // restart): renew() answers 0 renewed, 1 refused, 2 no answer. An
    // empty function: none.
    virtual void setSessionRenewal(std::function<int()> renew) { (void)renew; }

    // The SOAP user-name header: set by accountLoginUser on success, cleared
    // here when the user logs out (the data center's shutdown).
    virtual void clearUserNameHeader() = 0;

    // The call groups, one accessor each; null while a group is missing, and
    // an operation of a missing group counts as a failed call.
    virtual TalentpoolCalls* talentpoolCalls() { return nullptr; }
    virtual CommentCalls* commentCalls() { return nullptr; }
    virtual SearchResumeCalls* searchResumeCalls() { return nullptr; }
    virtual VdManagerCalls* vdManagerCalls() { return nullptr; }
    virtual UpdatableResumeCalls* updatableResumeCalls() { return nullptr; }
    virtual FavoritesCalls* favoritesCalls() { return nullptr; }
    virtual UserInfoCalls* userInfoCalls() { return nullptr; }
    virtual ShareResumeCalls* shareResumeCalls() { return nullptr; }
    virtual WebBindResumeCalls* webBindResumeCalls() { return nullptr; }
    virtual WebLoginCalls* webLoginCalls() { return nullptr; }
    virtual ChatCalls* chatCalls() { return nullptr; }
    virtual PositionCalls* positionCalls() { return nullptr; }
    virtual ApplicantResumeCalls* applicantResumeCalls() { return nullptr; }
    virtual PushPositionsCalls* pushPositionsCalls() { return nullptr; }
    virtual InterviewMessageCalls* interviewMessageCalls() { return nullptr; }
    virtual RewardCalls* rewardCalls() { return nullptr; }
    virtual PrintCalls* printCalls() { return nullptr; }
    virtual PackageConsumeDetailCalls* packageConsumeDetailCalls() { return nullptr; }
};
