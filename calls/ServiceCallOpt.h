#pragma once
// The service call layer: one object that gives access to one instance of
// each call group, and the calls the data center needs (DataCenterCalls).
// The app shell creates it once over the data center's settings and local
// file store and registers it with DataCenterOpt::setServiceCalls before
// DataCenterOpt::init.

#include "calls/AccountCall.h"
#include "calls/ApplicantResumeCall.h"
#include "calls/CallSupport.h"
#include "calls/ChatCall.h"
#include "calls/CommentCall.h"
#include "calls/FavoritesCall.h"
#include "calls/InterviewMessageCall.h"
#include "calls/PackageConsumeDetailCall.h"
#include "calls/PositionCall.h"
#include "calls/PrintCall.h"
#include "calls/PushPositionsCall.h"
#include "calls/RewardCall.h"
#include "calls/SearchResumeCall.h"
#include "calls/ShareResumeCall.h"
#include "calls/SyncCall.h"
#include "calls/SystemConfigCall.h"
#include "calls/TalentpoolCall.h"
#include "calls/UpdatableResumeCall.h"
#include "calls/UserInfoCall.h"
#include "calls/VdManagerCall.h"
#include "calls/WebBindResumeCall.h"
#include "calls/WebLoginCall.h"
#include "calls/WorkBenchCall.h"
#include "data/center/DataCenterCalls.h"

class ServiceCallOpt : public DataCenterCalls
{
public:
    /// The settings and the local file store the calls use (not owned).
    ServiceCallOpt(CallSettings& settings, CallFileStore& files);
    // No renewal outlives the calls it was registered with.
    ~ServiceCallOpt() override;
    ServiceCallOpt(const ServiceCallOpt&) = delete;
    ServiceCallOpt& operator=(const ServiceCallOpt&) = delete;

    /// A service binding given no endpoint posts to the service's own path
    /// at the platform's address: that of the account service, where the
    /// client logs in (the build's service host when the setting names
    /// none). A call always takes its endpoint setting.
    void settingsLoaded() override;

    UserInfoCall& userInfoCall() { return m_userInfo; }
    AccountCall& accountCall() { return m_account; }
    SystemConfigCall& systemConfigCall() { return m_systemConfig; }
    SyncCall& syncCall() { return m_sync; }
    TalentpoolCall& talentpoolCall() { return m_talentpool; }
    CommentCall& commentCall() { return m_comment; }
    SearchResumeCall& searchResumeCall() { return m_searchResume; }
    VdManagerCall& vdManagerCall() { return m_vdManager; }
    WorkBenchCall& workBenchCall() { return m_workBench; }
    UpdatableResumeCall& updatableResumeCall() { return m_updatableResume; }
    FavoritesCall& favoritesCall() { return m_favorites; }
    ShareResumeCall& shareResumeCall() { return m_shareResume; }
    WebBindResumeCall& webBindResumeCall() { return m_webBindResume; }
    WebLoginCall& webLoginCall() { return m_webLogin; }
    ChatCall& chatCall() { return m_chat; }
    PositionCall& positionCall() { return m_position; }
    ApplicantResumeCall& applicantResumeCall() { return m_applicantResume; }
    PushPositionsCall& pushPositionsCall() { return m_pushPositions; }
    InterviewMessageCall& interviewMessageCall() { return m_interviewMessage; }
    RewardCall& rewardCall() { return m_reward; }
    PrintCall& printCall() { return m_print; }
    PackageConsumeDetailCall& packageConsumeDetailCall() { return m_package; }

    // DataCenterCalls.
    bool getHrClientSystemConfig() override;
    bool accountLoginUser(const QString& userName, const QString& password, const QString& userType,
                          const QString& accountType, const ClientInfoRecord& client, UserRecord& user,
                          QString& message, int& code) override;
    bool accountLogout(const QString& userName, const QString& password) override;
    bool accountRegisterUser(const UserRecord& user, SoapExceptionRecord& answer) override;
    bool accountSendActivateEmail(const QString& accountId, const QString& email) override;
    bool accountFindUserByEmail(const QString& email, const QString& accountType, bool& found) override;
    bool accountModifyPassword(const UserRecord& user, const QString& newPassword) override;
    bool accountValidateUser(const QString& name, const QString& password, bool* right) override;
    bool userInfoGetNewestTakeOfficeRecord(const QString& hrId, QString& takeOfficeId) override;
    QString userInfoFindUserGroupAdminId(const QString& hrId) override;
    bool userInfoGetUserCredits(const QString& hrId, double& credits) override;
    bool userInfoGetSystemNoticeCount(const QString& hrId, int& count) override;
    bool userInfoSaveUser(const UserRecord& user, SoapExceptionRecord& answer) override;
    bool userInfoGetLastOfficeCompany(const QString& hrId, CompanyRecord& company) override;
    bool userInfoGetCompanyLabelVo(CompanyRecord& company) override;
    bool userInfoSaveLastCompany(const QString& hrId, CompanyRecord& company) override;
    QString userInfoGetQkCompanyId(const CompanyRecord& company) override;
    bool userInfoExchangeShareResumes(const QString& parentHrId, const ExcangeResumeParameterRecord& parameter,
                                      const QVector<CookieRecord>& cookies,
                                      QVector<ExchangeResumeRecord>& results) override;
    bool syncGetServerCurrTime(QString& time) override;
    bool syncQueryCatalogs(const QString& ownerId, QVector<TalentCatalogRecord>& out) override;
    bool syncUpdateCatalogs(const QVector<TalentCatalogRecord>& catalogs) override;
    bool syncQueryResumeIds(const QString& ownerId, std::map<std::string, TalentCatalogPoolRecord>& out) override;
    bool syncStreamResumeIds(const QString& ownerId, const std::function<void(TalentCatalogPoolRecord&)>& take,
                             QByteArray* digest) override;
    bool syncResumeIdsDigest(const QString& ownerId, const QByteArray& known, QByteArray& digest) override;
    RelationList syncStreamResumeIdsSince(const QString& ownerId, const QByteArray& known,
                                          const std::function<void(TalentCatalogPoolRecord&)>& take, QByteArray* digest,
                                          const std::function<void(RelationList)>& kind) override;
    QString lastCallFailure(std::string* detail = nullptr) const override;
    bool lastCallUnanswered() const override;
    bool lastCallAnswered() const override;
    bool lastCallUnreached() const override;
    void forgetLastUnansweredWrite() override;
    std::shared_ptr<const void> lastUnansweredWrite() const override;
    void forgetUnansweredWrite(const std::shared_ptr<const void>& note) override;
    bool lastCallEndedElsewhere() const override;
    bool platformAnswering() const override;
    void setProgramEnding(bool ending) override;
    bool lastCallAlreadyDone() const override;
    std::string lastCallRefusal(std::string* detail = nullptr) const override;
    void setSessionRenewal(std::function<int()> renew) override;
    std::shared_ptr<void> keepConnections() override;
    std::shared_ptr<void> stopCallsWhen(std::function<bool()> stop) override;
    bool lastCallStopped() const override;
    bool syncUpdateResumes(const QString& ownerId, const QVector<TalentCatalogPoolRecord>& relations) override;
    bool syncQueryResumeById(const QString& ownerId, const QStringList& ids, QVector<ResumeRecord>& out) override;
    bool syncQueryHrResumeByTprIds(const QString& hrId, QVector<ResumeRecord>& resumes) override;
    void clearUserNameHeader() override;
    TalentpoolCalls* talentpoolCalls() override { return &m_talentpool; }
    CommentCalls* commentCalls() override { return &m_comment; }
    SearchResumeCalls* searchResumeCalls() override { return &m_searchResume; }
    VdManagerCalls* vdManagerCalls() override { return &m_vdManager; }
    UpdatableResumeCalls* updatableResumeCalls() override { return &m_updatableResume; }
    FavoritesCalls* favoritesCalls() override { return &m_favorites; }
    UserInfoCalls* userInfoCalls() override { return &m_userInfo; }
    ShareResumeCalls* shareResumeCalls() override { return &m_shareResume; }
    WebBindResumeCalls* webBindResumeCalls() override { return &m_webBindResume; }
    WebLoginCalls* webLoginCalls() override { return &m_webLogin; }
    ChatCalls* chatCalls() override { return &m_chat; }
    PositionCalls* positionCalls() override { return &m_position; }
    ApplicantResumeCalls* applicantResumeCalls() override { return &m_applicantResume; }
    PushPositionsCalls* pushPositionsCalls() override { return &m_pushPositions; }
    InterviewMessageCalls* interviewMessageCalls() override { return &m_interviewMessage; }
    RewardCalls* rewardCalls() override { return &m_reward; }
    PrintCalls* printCalls() override { return &m_print; }
    PackageConsumeDetailCalls* packageConsumeDetailCalls() override { return &m_package; }

private:
    qk::calls::CallContext m_context;
    UserInfoCall m_userInfo;
    AccountCall m_account;
    SystemConfigCall m_systemConfig;
    SyncCall m_sync;
    TalentpoolCall m_talentpool;
    CommentCall m_comment;
    SearchResumeCall m_searchResume;
    VdManagerCall m_vdManager;
    WorkBenchCall m_workBench;
    UpdatableResumeCall m_updatableResume;
    FavoritesCall m_favorites;
    ShareResumeCall m_shareResume;
    WebBindResumeCall m_webBindResume;
    WebLoginCall m_webLogin;
    ChatCall m_chat;
    PositionCall m_position;
    ApplicantResumeCall m_applicantResume;
    PushPositionsCall m_pushPositions;
    InterviewMessageCall m_interviewMessage;
    RewardCall m_reward;
    PrintCall m_print;
    PackageConsumeDetailCall m_package;
};
