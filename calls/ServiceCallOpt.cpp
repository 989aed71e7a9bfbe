#include "calls/ServiceCallOpt.h"

#include "convert/RecordText.h"
#include "convert/Records.h"
#include "data/center/DataCenterOpt.h"
#include "soap/common/Envelope.h"

namespace {

std::string s(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), size_t(bytes.size()));
}
QString q(const std::string& text) { return QString::fromUtf8(text.data(), int(text.size())); }

} // namespace

ServiceCallOpt::ServiceCallOpt(DataCenterOpt& center) : ServiceCallOpt(center.config(), center.localFiles()) {}

ServiceCallOpt::ServiceCallOpt(ConfigOpt& config, LocalFileOpt& files)
    : m_context{&config, &files},
      m_userInfo(m_context),
      m_account(m_context, m_userInfo),
      m_systemConfig(m_context),
      m_sync(m_context)
{
}

bool ServiceCallOpt::getHrClientSystemConfig() { return m_systemConfig.getHrClientSystemConfig(); }

bool ServiceCallOpt::accountLoginUser(const QString& userName, const QString& password, const QString& userType,
                                      const QString& accountType, const ClientInfoRecord& client,
                                      UserRecord& user, QString& message, int& code)
{
    std::string text = s(message);
    const bool ok = m_account.loginUser(s(userName), s(password), s(userType), s(accountType), client, user,
                                        text, code);
    message = q(text);
    return ok;
}

bool ServiceCallOpt::accountRegisterUser(const UserRecord& user, SoapExceptionRecord& answer)
{
    return m_account.registerUser(user, answer);
}

bool ServiceCallOpt::accountSendActivateEmail(const QString& accountId, const QString& email)
{
    return m_account.sendActivateEmail(s(accountId), s(email));
}

bool ServiceCallOpt::accountModifyPassword(const UserRecord& user, const QString& newPassword)
{
    return m_account.modifyPassword(user, s(newPassword));
}

bool ServiceCallOpt::userInfoGetNewestTakeOfficeRecord(const QString& hrId, QString& takeOfficeId)
{
    std::string id;
    if (!m_userInfo.getNewestTakeOfficeRecord(s(hrId), id))
        return false;
    takeOfficeId = q(id);
    return true;
}

QString ServiceCallOpt::userInfoFindUserGroupAdminId(const QString& hrId)
{
    return q(m_userInfo.findUserGroupAdminId(s(hrId)));
}

bool ServiceCallOpt::userInfoGetUserCredits(const QString& hrId, double& credits)
{
    return m_userInfo.getUserCredits(s(hrId), credits);
}

bool ServiceCallOpt::userInfoGetSystemNoticeCount(const QString& hrId, int& count)
{
    return m_userInfo.getSystemNoticeCount(s(hrId), count);
}

bool ServiceCallOpt::userInfoSaveUser(const UserRecord& user, SoapExceptionRecord& answer)
{
    return m_userInfo.saveUser(user, answer);
}

bool ServiceCallOpt::userInfoGetLastOfficeCompany(const QString& hrId, CompanyRecord& company)
{
    return m_userInfo.getLastOfficeCompany(s(hrId), company);
}

bool ServiceCallOpt::userInfoGetCompanyLabelVo(CompanyRecord& company)
{
    return m_userInfo.getCompanyLabelVo(fromRecordText(company.id), company.companyWelfares);
}

bool ServiceCallOpt::userInfoSaveLastCompany(const QString& hrId, const CompanyRecord& company)
{
    CompanyRecord copy = company;
    return m_userInfo.saveLastCompany(s(hrId), copy);
}

QString ServiceCallOpt::userInfoGetQkCompanyId(const CompanyRecord& company)
{
    return q(m_userInfo.getQkCompanyId(fromRecordText(company.id)));
}

bool ServiceCallOpt::syncGetServerCurrTime(QString& time)
{
    std::string text;
    if (!m_sync.getServerCurrTime(text))
        return false;
    time = q(text);
    return true;
}

bool ServiceCallOpt::syncQueryCatalogs(const QString& ownerId, QVector<TalentCatalogRecord>& out)
{
    return m_sync.queryCatalogs(s(ownerId), out);
}

bool ServiceCallOpt::syncUpdateCatalogs(const QVector<TalentCatalogRecord>& catalogs)
{
    return m_sync.updateCatalogs(std::string(), catalogs);
}

bool ServiceCallOpt::syncQueryResumeIds(const QString& ownerId, std::map<std::string, TalentCatalogPoolRecord>& out)
{
    return m_sync.queryResumeIds(s(ownerId), out);
}

bool ServiceCallOpt::syncUpdateResumes(const QString& ownerId, const QVector<TalentCatalogPoolRecord>& relations)
{
    return m_sync.updateResumes(s(ownerId), relations);
}

bool ServiceCallOpt::syncQueryResumeById(const QString& ownerId, const QStringList& ids, QVector<ResumeRecord>& out)
{
    QVector<std::string> resumeIds;
    for (const QString& id : ids)
        resumeIds.append(s(id));
    return m_sync.queryResumeById(s(ownerId), resumeIds, out);
}

bool ServiceCallOpt::talentpoolCreateTalentCatalog(const TalentCatalogRecord&) { return false; }

bool ServiceCallOpt::pushGetRecommendResumeMessage(const UserRecord&, const QString&, QString&) { return false; }

void ServiceCallOpt::clearUserNameHeader()
{
    // Back to "nobody logged in": later requests carry no user name.
    qk::soap::clearHeaderUserName();
}

bool ServiceCallOpt::printGetPrintDocument(const QString&, QVector<QString>&) { return false; }
