#include "calls/ServiceCallOpt.h"

#include "convert/RecordText.h"
#include "convert/Records.h"
#include "soap/common/Binding.h"
#include "soap/common/Envelope.h"

#include <QUrl>

using qk::toQString;
using qk::toStdString;

ServiceCallOpt::ServiceCallOpt(CallSettings& settings, CallFileStore& files)
    : m_context{&settings, &files},
      m_userInfo(m_context),
      m_account(m_context, m_userInfo),
      m_systemConfig(m_context),
      m_sync(m_context),
      m_talentpool(m_context),
      m_comment(m_context),
      m_searchResume(m_context),
      m_vdManager(m_context),
      m_workBench(m_context),
      m_updatableResume(m_context),
      m_favorites(m_context),
      m_shareResume(m_context),
      m_webBindResume(m_context),
      m_webLogin(m_context),
      m_chat(m_context),
      m_position(m_context),
      m_applicantResume(m_context),
      m_pushPositions(m_context),
      m_interviewMessage(m_context),
      m_reward(m_context),
      m_print(m_context),
      m_package(m_context)
{
}

void ServiceCallOpt::settingsLoaded()
{
    // An endpoint setting may list several addresses; the first names the
    // platform. Only its scheme, host and port are taken.
    const QString account = QString::fromStdString(m_context.endpoint("AccountInfo")).trimmed();
    const QUrl platform(account.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty), QUrl::StrictMode);
    const QString scheme = platform.scheme().toLower();
    qk::soap::BindingOptions options = qk::soap::defaultBindingOptions();
    if (platform.isValid() && !platform.host().isEmpty()
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https")))
        options.serviceHost = platform
                                  .adjusted(QUrl::RemoveUserInfo | QUrl::RemovePath | QUrl::RemoveQuery
                                            | QUrl::RemoveFragment)
                                  .toString()
                                  .toStdString();
    else
        options.serviceHost = qk::soap::builtinBindingOptions().serviceHost;
    qk::soap::setDefaultBindingOptions(options);
}

bool ServiceCallOpt::getHrClientSystemConfig()
{
    return m_systemConfig.getHrClientSystemConfig();
}

bool ServiceCallOpt::accountLoginUser(const QString& userName, const QString& password, const QString& userType,
                                      const QString& accountType, const ClientInfoRecord& client, UserRecord& user,
                                      QString& message, int& code)
{
    std::string text = toStdString(message);
    const bool ok = m_account.loginUser(toStdString(userName), toStdString(password), toStdString(userType),
                                        toStdString(accountType), client, user, text, code);
    message = toQString(text);
    return ok;
}

bool ServiceCallOpt::accountLogout(const QString& userName, const QString& password)
{
    return m_account.logout(toStdString(userName), toStdString(password));
}

bool ServiceCallOpt::accountRegisterUser(const UserRecord& user, SoapExceptionRecord& answer)
{
    return m_account.registerUser(user, answer);
}

bool ServiceCallOpt::accountSendActivateEmail(const QString& accountId, const QString& email)
{
    return m_account.sendActivateEmail(toStdString(accountId), toStdString(email));
}

bool ServiceCallOpt::accountFindUserByEmail(const QString& email, const QString& accountType, bool& found)
{
    return m_account.findUserByEmail(toStdString(email), toStdString(accountType), found);
}

bool ServiceCallOpt::accountModifyPassword(const UserRecord& user, const QString& newPassword)
{
    return m_account.modifyPassword(user, toStdString(newPassword));
}

bool ServiceCallOpt::accountValidateUser(const QString& name, const QString& password, bool* right)
{
    return m_account.validateUser(toStdString(name), toStdString(password), right);
}

bool ServiceCallOpt::userInfoGetNewestTakeOfficeRecord(const QString& hrId, QString& takeOfficeId)
{
    std::string id;
    if (!m_userInfo.getNewestTakeOfficeRecord(toStdString(hrId), id))
        return false;
    takeOfficeId = toQString(id);
    return true;
}

QString ServiceCallOpt::userInfoFindUserGroupAdminId(const QString& hrId)
{
    return toQString(m_userInfo.findUserGroupAdminId(toStdString(hrId)));
}

bool ServiceCallOpt::userInfoGetUserCredits(const QString& hrId, double& credits)
{
    return m_userInfo.getUserCredits(toStdString(hrId), credits);
}

bool ServiceCallOpt::userInfoGetSystemNoticeCount(const QString& hrId, int& count)
{
    return m_userInfo.getSystemNoticeCount(toStdString(hrId), count);
}

bool ServiceCallOpt::userInfoSaveUser(const UserRecord& user, SoapExceptionRecord& answer)
{
    return m_userInfo.saveUser(user, answer);
}

bool ServiceCallOpt::userInfoGetLastOfficeCompany(const QString& hrId, CompanyRecord& company)
{
    return m_userInfo.getLastOfficeCompany(toStdString(hrId), company);
}

bool ServiceCallOpt::userInfoGetCompanyLabelVo(CompanyRecord& company)
{
    return m_userInfo.getCompanyLabelVo(fromRecordText(company.id), company.companyWelfares);
}

bool ServiceCallOpt::userInfoSaveLastCompany(const QString& hrId, CompanyRecord& company)
{
    return m_userInfo.saveLastCompany(toStdString(hrId), company);
}

QString ServiceCallOpt::userInfoGetQkCompanyId(const CompanyRecord& company)
{
    return toQString(m_userInfo.getQkCompanyId(fromRecordText(company.id)));
}

bool ServiceCallOpt::userInfoExchangeShareResumes(const QString& parentHrId,
                                                  const ExcangeResumeParameterRecord& parameter,
                                                  const QVector<CookieRecord>& cookies,
                                                  QVector<ExchangeResumeRecord>& results)
{
    return m_userInfo.exchangeShareResumes(toStdString(parentHrId), parameter, cookies, results);
}

bool ServiceCallOpt::syncGetServerCurrTime(QString& time)
{
    std::string text;
    if (!m_sync.getServerCurrTime(text))
        return false;
    time = toQString(text);
    return true;
}

bool ServiceCallOpt::syncQueryCatalogs(const QString& ownerId, QVector<TalentCatalogRecord>& out)
{
    return m_sync.queryCatalogs(toStdString(ownerId), out);
}

bool ServiceCallOpt::syncUpdateCatalogs(const QVector<TalentCatalogRecord>& catalogs)
{
    return m_sync.updateCatalogs(std::string(), catalogs);
}

bool ServiceCallOpt::syncQueryResumeIds(const QString& ownerId, std::map<std::string, TalentCatalogPoolRecord>& out)
{
    return m_sync.queryResumeIds(toStdString(ownerId), out);
}

bool ServiceCallOpt::syncStreamResumeIds(const QString& ownerId,
                                         const std::function<void(TalentCatalogPoolRecord&)>& take, QByteArray* digest)
{
    std::string text;
    if (!m_sync.streamResumeIds(toStdString(ownerId), take, digest ? &text : nullptr))
        return false;
    if (digest)
        *digest = QByteArray::fromStdString(text);
    return true;
}

bool ServiceCallOpt::syncResumeIdsDigest(const QString& ownerId, const QByteArray& known, QByteArray& digest)
{
    std::string text;
    if (!m_sync.resumeIdsDigest(toStdString(ownerId), known.toStdString(), text))
        return false;
    digest = QByteArray::fromStdString(text);
    return true;
}

DataCenterCalls::RelationList
ServiceCallOpt::syncStreamResumeIdsSince(const QString& ownerId, const QByteArray& known,
                                         const std::function<void(TalentCatalogPoolRecord&)>& take, QByteArray* digest,
                                         const std::function<void(RelationList)>& kind)
{
    std::string text;
    const SyncCall::ListAnswer answer = m_sync.streamResumeIdsSince(
        toStdString(ownerId), known.toStdString(), take, &text,
        [&](bool changes) { kind(changes ? RelationList::Changes : RelationList::Whole); });
    if (digest && answer != SyncCall::ListAnswer::Failed)
        *digest = QByteArray::fromStdString(text);
    switch (answer) {
    case SyncCall::ListAnswer::Unchanged: return RelationList::Unchanged;
    case SyncCall::ListAnswer::Changes: return RelationList::Changes;
    case SyncCall::ListAnswer::Whole: return RelationList::Whole;
    default: return RelationList::Failed;
    }
}

QString ServiceCallOpt::lastCallFailure(std::string* detail) const
{
    const qk::calls::CallFailure failure = qk::calls::lastFailure();
    if (detail)
        *detail = failure.detail;
    return failure.reason;
}

bool ServiceCallOpt::lastCallUnanswered() const
{
    return qk::calls::lastFailure().unanswered;
}

bool ServiceCallOpt::lastCallAnswered() const
{
    return qk::calls::lastFailure().answered;
}

bool ServiceCallOpt::lastCallUnreached() const
{
    return qk::calls::lastFailure().unreached;
}

void ServiceCallOpt::forgetLastUnansweredWrite()
{
    qk::soap::forgetLastUnansweredRequest();
}

std::shared_ptr<const void> ServiceCallOpt::lastUnansweredWrite() const
{
    return qk::soap::lastUnansweredRequest();
}

void ServiceCallOpt::forgetUnansweredWrite(const std::shared_ptr<const void>& note)
{
    qk::soap::forgetUnansweredRequest(note);
}

ServiceCallOpt::~ServiceCallOpt()
{
    qk::calls::setSessionRenewal(nullptr);
    qk::soap::endCallsForProgramEnd(false);
}

bool ServiceCallOpt::lastCallAlreadyDone() const
{
    return qk::calls::lastFailure().alreadyDone;
}

std::string ServiceCallOpt::lastCallRefusal(std::string* detail) const
{
    const qk::calls::CallFailure failure = qk::calls::lastFailure();
    if (detail)
        *detail = failure.refusalDetail;
    return failure.refusal;
}

bool ServiceCallOpt::lastCallEndedElsewhere() const
{
    return qk::calls::lastFailure().endedElsewhere;
}

bool ServiceCallOpt::platformAnswering() const
{
    return qk::soap::platformAnswering();
}

void ServiceCallOpt::setProgramEnding(bool ending)
{
    qk::soap::endCallsForProgramEnd(ending);
}

void ServiceCallOpt::setSessionRenewal(std::function<int()> renew)
{
    if (!renew) {
        qk::calls::setSessionRenewal(nullptr);
        return;
    }
    qk::calls::setSessionRenewal([renew] {
        switch (renew()) {
        case 0: return qk::calls::Renewal::Renewed;
        case 1: return qk::calls::Renewal::Refused;
        default: return qk::calls::Renewal::NoAnswer;
        }
    });
}

std::shared_ptr<void> ServiceCallOpt::keepConnections()
{
    return std::make_shared<qk::calls::KeepConnections>();
}

std::shared_ptr<void> ServiceCallOpt::stopCallsWhen(std::function<bool()> stop)
{
    return std::make_shared<qk::soap::StopCallsWhen>(std::move(stop));
}

bool ServiceCallOpt::lastCallStopped() const
{
    return qk::calls::lastFailure().stopped;
}

bool ServiceCallOpt::syncUpdateResumes(const QString& ownerId, const QVector<TalentCatalogPoolRecord>& relations)
{
    return m_sync.updateResumes(toStdString(ownerId), relations);
}

bool ServiceCallOpt::syncQueryResumeById(const QString& ownerId, const QStringList& ids, QVector<ResumeRecord>& out)
{
    QVector<std::string> resumeIds;
    for (const QString& id : ids)
        resumeIds.append(toStdString(id));
    return m_sync.queryResumeById(toStdString(ownerId), resumeIds, out);
}

bool ServiceCallOpt::syncQueryHrResumeByTprIds(const QString& hrId, QVector<ResumeRecord>& resumes)
{
    return m_sync.queryHrResumeByTprIds(toStdString(hrId), resumes);
}

void ServiceCallOpt::clearUserNameHeader()
{
    // Back to "nobody logged in": later requests carry no user name.
    qk::soap::clearHeaderUserName();
}
