#pragma once
// The service call layer: one object that gives access to one instance of
// each call group, and the calls the data center needs (DataCenterCalls).
// The app shell creates it once over the data center's settings and local
// file store and registers it with DataCenterOpt::setServiceCalls before
// DataCenterOpt::init.

#include "calls/AccountCall.h"
#include "calls/ApplicantResumeCall.h"
#include "calls/PositionCall.h"
#include "calls/PrintCall.h"
#include "calls/PushPositionsCall.h"
#include "calls/RewardCall.h"
#include "calls/CallSupport.h"
#include "calls/InterviewMessageCall.h"
#include "calls/PackageConsumeDetailCall.h"
#include "calls/SyncCall.h"
#include "calls/SystemConfigCall.h"
#include "calls/UserInfoCall.h"
#include "data/center/DataCenterCalls.h"

class ServiceCallOpt : public DataCenterCalls
{
public:
    /// The settings and the local file store the calls use (not owned).
    ServiceCallOpt(CallSettings& settings, CallFileStore& files);
    ServiceCallOpt(const ServiceCallOpt&) = delete;
    ServiceCallOpt& operator=(const ServiceCallOpt&) = delete;

    UserInfoCall& userInfoCall() { return m_userInfo; }
    AccountCall& accountCall() { return m_account; }
    SystemConfigCall& systemConfigCall() { return m_systemConfig; }
    SyncCall& syncCall() { return m_sync; }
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
    bool accountRegisterUser(const UserRecord& user, SoapExceptionRecord& answer) override;
    bool accountSendActivateEmail(const QString& accountId, const QString& email) override;
    bool accountModifyPassword(const UserRecord& user, const QString& newPassword) override;
    bool userInfoGetNewestTakeOfficeRecord(const QString& hrId, QString& takeOfficeId) override;
    QString userInfoFindUserGroupAdminId(const QString& hrId) override;
    bool userInfoGetUserCredits(const QString& hrId, double& credits) override;
    bool userInfoGetSystemNoticeCount(const QString& hrId, int& count) override;
    bool userInfoSaveUser(const UserRecord& user, SoapExceptionRecord& answer) override;
    bool userInfoGetLastOfficeCompany(const QString& hrId, CompanyRecord& company) override;
    bool userInfoGetCompanyLabelVo(CompanyRecord& company) override;
    bool userInfoSaveLastCompany(const QString& hrId, CompanyRecord& company) override;
    QString userInfoGetQkCompanyId(const CompanyRecord& company) override;
    bool syncGetServerCurrTime(QString& time) override;
    bool syncQueryCatalogs(const QString& ownerId, QVector<TalentCatalogRecord>& out) override;
    bool syncUpdateCatalogs(const QVector<TalentCatalogRecord>& catalogs) override;
    bool syncQueryResumeIds(const QString& ownerId,
                            std::map<std::string, TalentCatalogPoolRecord>& out) override;
    bool syncUpdateResumes(const QString& ownerId, const QVector<TalentCatalogPoolRecord>& relations) override;
    bool syncQueryResumeById(const QString& ownerId, const QStringList& ids, QVector<ResumeRecord>& out) override;
    // The talent-pool service has no call group yet: this reports a
    // failed call.
    bool talentpoolCreateTalentCatalog(const TalentCatalogRecord& catalog) override;
    void clearUserNameHeader() override;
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
    PositionCall m_position;
    ApplicantResumeCall m_applicantResume;
    PushPositionsCall m_pushPositions;
    InterviewMessageCall m_interviewMessage;
    RewardCall m_reward;
    PrintCall m_print;
    PackageConsumeDetailCall m_package;
};
