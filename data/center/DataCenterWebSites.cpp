// The outside-site pages' remote operations: binding accounts of outside job
// sites, logging in to them through the platform, their state and exception
// entries, their positions and departments, and their resumes. The site
// passwords and login cookies only pass through to the calls: nothing here
// keeps or logs them.

#include "data/center/DataCenterOpt.h"

#include "convert/AccountRecords.h"
#include "convert/OtherRecords.h"
#include "convert/PositionRecords.h"
#include "convert/QtText.h"
#include "convert/ResumeRecords.h"
#include "convert/SearchRecords.h"
#include "data/center/DataCenterGroups.h"
#include "data/center/WebBindResumeCalls.h"
#include "data/center/WebLoginCalls.h"
#include "data/localdb/LocalDbOpt.h"

using qk::toQString;
using qk::toStdString;

namespace {

// Results of webLogin.
constexpr int kWebLoggedIn = 6;
constexpr int kWebNotBound = 7;
constexpr int kWebCheckCodeWanted = 8;
constexpr int kWebLoginRefused = 10;
// The site's codes for the two refusals the pages tell apart.
constexpr int kSiteCheckCodeWanted = -44;
constexpr int kSiteNotBound = -55;

} // namespace

std::string DataCenterOpt::macAddress() const
{
    return m_localDb->clientRecord().physicalIp;
}

// Every operation: -1 without an online user, 1 when the call fails. Those
// with an answer text hand it back in both outcomes of the call.
int DataCenterOpt::webAnswer(QString& answer,
                             const std::function<bool(WebBindResumeCalls&, const UserRecord&, std::string&)>& call)
{
    std::string text;
    const int rc = remoteOperation(
        &DataCenterCalls::webBindResumeCalls, -1, 1,
        [&](WebBindResumeCalls& web, const UserRecord& user) { return call(web, user, text); });
    if (rc != -1)
        answer = toQString(text);
    return rc;
}

// A binding or unbinding whose call failed: unknown (ResultUnanswered)
// when its request went and no answer came.
int DataCenterOpt::webWriteAnswer(QString& answer,
                                  const std::function<bool(WebBindResumeCalls&, const UserRecord&, std::string&)>& call)
{
    bool went = false;
    const int rc = webAnswer(answer, [&](WebBindResumeCalls& web, const UserRecord& user, std::string& text) {
        went = true;
        return call(web, user, text);
    });
    return rc == 1 && went ? unansweredOr(false, m_serviceCall, rc) : rc;
}

int DataCenterOpt::webBind(int type, const QString& member, const QString& userName, const QString& password,
                           QString& answer)
{
    const std::string siteUser = toStdString(member), siteUserName = toStdString(userName);
    const std::string sitePassword = toStdString(password);
    return webWriteAnswer(answer, [&](WebBindResumeCalls& web, const UserRecord& user, std::string& text) {
        return web.webBind(user.userInfoVo.id, type, siteUser, siteUserName, sitePassword, text);
    });
}

int DataCenterOpt::webUnBind(int type, QString& answer)
{
    return webWriteAnswer(answer, [&](WebBindResumeCalls& web, const UserRecord& user, std::string& text) {
        return web.webUnBind(user.userInfoVo.id, type, text);
    });
}

int DataCenterOpt::getRelatedWebStatus(QMap<QString, int>& status)
{
    return remoteOperation(&DataCenterCalls::webBindResumeCalls, -1, 1,
                           [&](WebBindResumeCalls& web, const UserRecord& user) {
                               return web.getRelatedWebStatus(user.userInfoVo.id, status);
                           });
}

int DataCenterOpt::getUserinfo(int type, const QVector<CookieRecord>& cookies, RelatedUserInfoRecord& out)
{
    return remoteOperation(&DataCenterCalls::webBindResumeCalls, -1, 1,
                           [&](WebBindResumeCalls& web, const UserRecord& user) {
                               return web.getUserinfo(user.userInfoVo.id, type, macAddress(), cookies, out);
                           });
}

int DataCenterOpt::getRelatedWebPos(const QVector<CookieRecord>& cookies, QVector<PositionRecord>& positions)
{
    return remoteOperation(&DataCenterCalls::webBindResumeCalls, -1, 1,
                           [&](WebBindResumeCalls& web, const UserRecord& user) {
                               return web.getRelatedWebPos(user.userInfoVo.id, macAddress(), cookies, positions);
                           });
}

int DataCenterOpt::getRelatedWebRsm(const QVector<CookieRecord>& cookies, QString& answer)
{
    return webAnswer(answer, [&](WebBindResumeCalls& web, const UserRecord& user, std::string& text) {
        return web.getRelatedWebRsm(user.userInfoVo.id, cookies, macAddress(), text);
    });
}

int DataCenterOpt::getRelatedWebRsmByPos(const QString& positionId, const QVector<CookieRecord>& cookies,
                                         QString& answer)
{
    return webAnswer(answer, [&](WebBindResumeCalls& web, const UserRecord& user, std::string& text) {
        return web.getRelatedWebRsmByPos(user.userInfoVo.id, toStdString(positionId), macAddress(), cookies, text);
    });
}

int DataCenterOpt::getRelatedWebRsmByLibary(int type, const QVector<CookieRecord>& cookies)
{
    return remoteOperation(&DataCenterCalls::webBindResumeCalls, -1, 1,
                           [&](WebBindResumeCalls& web, const UserRecord& user) {
                               return web.getRelatedWebRsmByLibary(user.userInfoVo.id, type, macAddress(), cookies);
                           });
}

int DataCenterOpt::getResumeFolderString(const QVector<CookieRecord>& cookies, QString& folders)
{
    UserRecord user;
    WebBindResumeCalls* web = callGroup(m_serviceCall, &DataCenterCalls::webBindResumeCalls);
    if (!userCopy(user, true))
        return -1;
    std::string text;
    if (!web || !web->getResumeFolderString(cookies, text))
        return 1;
    folders = toQString(text);
    return 0;
}

int DataCenterOpt::getCjolDepartmentVos(const QVector<CookieRecord>& cookies, QVector<CjolDepartmentRecord>& out)
{
    return remoteOperation(&DataCenterCalls::webBindResumeCalls, -1, 1,
                           [&](WebBindResumeCalls& web, const UserRecord& user) {
                               return web.getCjolDepartmentVos(user.userInfoVo.id, macAddress(), cookies, out);
                           });
}

int DataCenterOpt::sendPosToRelatedWebRedo(const PositionRecord& position, int type,
                                           const QVector<CookieRecord>& cookies, PosAndMsgRecord& out)
{
    return remoteWrite(&DataCenterCalls::webBindResumeCalls, -1, 1,
                       [&](WebBindResumeCalls& web, const UserRecord& user) {
                           return web.sendPosToRelatedWebRedo(user.userInfoVo.id, position, type, cookies, out);
                       });
}

int DataCenterOpt::searchWebResume(const QVector<CookieRecord>& cookies, SearcherConditionRecord& condition,
                                   SearcherQueryParam& page, int type, QVector<ResumeRecord>& out)
{
    UserRecord user;
    WebBindResumeCalls* web = callGroup(m_serviceCall, &DataCenterCalls::webBindResumeCalls);
    if (!userCopy(user, true))
        return -1;
    condition.hrId = user.userInfoVo.id;
    return callStatus(web && web->searchWebResume(cookies, macAddress(), condition, page, std::to_string(type), out),
                      1);
}

int DataCenterOpt::loadMyException(MyExceptionRecord& out)
{
    return remoteOperation(&DataCenterCalls::webBindResumeCalls, -1, 1,
                           [&](WebBindResumeCalls& web, const UserRecord& user) {
                               return web.loadMyException(user.userInfoVo.id, macAddress(), out);
                           });
}

int DataCenterOpt::deleteMyExceptionById(const QString& id)
{
    return remoteWrite(&DataCenterCalls::webBindResumeCalls, -1, 1, [&](WebBindResumeCalls& web, const UserRecord&) {
        return web.deleteMyExceptionById(toStdString(id));
    });
}

// --- the web login ---------------------------------------------------------------

int DataCenterOpt::getRelatedWebCheckCode(int type, const QString& url, QString& path)
{
    UserRecord user;
    WebLoginCalls* login = callGroup(m_serviceCall, &DataCenterCalls::webLoginCalls);
    if (!userCopy(user, true))
        return -1;
    std::string file;
    if (!login || !login->getRelatedWebCheckCode(user.userInfoVo.id, type, toStdString(url), file))
        return 1;
    path = toQString(file);
    return 0;
}

int DataCenterOpt::webLogin(int type, const QString& checkCode, QString& message, QVector<CookieRecord>& cookies)
{
    UserRecord user;
    WebLoginCalls* login = callGroup(m_serviceCall, &DataCenterCalls::webLoginCalls);
    if (!userCopy(user, true))
        return -1;
    std::string text;
    int code = 0;
    if (login && login->login(user.userInfoVo.id, type, macAddress(), toStdString(checkCode), text, code, cookies))
        return kWebLoggedIn;
    // No answer: the site may have let the recruiter in, or not; no
    // refusal was given.
    if (login && code == 0 && m_serviceCall->lastCallUnanswered()) {
        message = QStringLiteral("平台没有应答，不知道是否已登录；请稍后再登录。");
        return ResultUnanswered;
    }
    message = toQString(text);
    if (code == kSiteCheckCodeWanted)
        return kWebCheckCodeWanted;
    if (code == kSiteNotBound)
        return kWebNotBound;
    return kWebLoginRefused;
}
