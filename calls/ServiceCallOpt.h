#pragma once
// The service call layer: one object that gives access to one instance of
// each call group, and the calls the data center needs (DataCenterCalls).
// The app shell creates it once over the data center's settings and local
// file store and registers it with DataCenterOpt::setServiceCalls before
// DataCenterOpt::init.

#include "calls/AccountCall.h"
#include "calls/CallSupport.h"
#include "calls/CommentCall.h"
#include "calls/FavoritesCall.h"
#include "calls/SearchResumeCall.h"
#include "calls/SyncCall.h"
#include "calls/SystemConfigCall.h"
#include "calls/TalentpoolCall.h"
#include "calls/UpdatableResumeCall.h"
#include "calls/UserInfoCall.h"
#include "calls/VdManagerCall.h"
#include "calls/WorkBenchCall.h"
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
    TalentpoolCall& talentpoolCall() { return m_talentpool; }
    CommentCall& commentCall() { return m_comment; }
    SearchResumeCall& searchResumeCall() { return m_searchResume; }
    VdManagerCall& vdManagerCall() { return m_vdManager; }
    WorkBenchCall& workBenchCall() { return m_workBench; }
    UpdatableResumeCall& updatableResumeCall() { return m_updatableResume; }
    FavoritesCall& favoritesCall() { return m_favorites; }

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
    bool userInfoExchangeShareResumes(const QString& parentHrId, const ExcangeResumeParameterRecord& parameter,
                                      const QVector<CookieRecord>& cookies,
                                      QVector<ExchangeResumeRecord>& results) override;
    bool syncGetServerCurrTime(QString& time) override;
    bool syncQueryCatalogs(const QString& ownerId, QVector<TalentCatalogRecord>& out) override;
    bool syncUpdateCatalogs(const QVector<TalentCatalogRecord>& catalogs) override;
    bool syncQueryResumeIds(const QString& ownerId,
                            std::map<std::string, TalentCatalogPoolRecord>& out) override;
    bool syncUpdateResumes(const QString& ownerId, const QVector<TalentCatalogPoolRecord>& relations) override;
    bool syncQueryResumeById(const QString& ownerId, const QStringList& ids, QVector<ResumeRecord>& out) override;
    void syncQueryHrResumeByTprIds(const QString& hrId, QVector<ResumeRecord>& resumes) override;
    // The push and print services have no call group yet: these report a
    // failed call.
    bool pushGetRecommendResumeMessage(const UserRecord& user, const QString& date, QString& message) override;
    void clearUserNameHeader() override;
    bool printGetPrintDocument(const QString& resumeIds, QVector<QString>& paths) override;
    TalentpoolCalls* talentpoolCalls() override { return &m_talentpool; }
    CommentCalls* commentCalls() override { return &m_comment; }
    SearchResumeCalls* searchResumeCalls() override { return &m_searchResume; }
    VdManagerCalls* vdManagerCalls() override { return &m_vdManager; }
    UpdatableResumeCalls* updatableResumeCalls() override { return &m_updatableResume; }
    FavoritesCalls* favoritesCalls() override { return &m_favorites; }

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
};
