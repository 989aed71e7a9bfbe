#include "calls/WebBindResumeCall.h"

#include "WebBindResumeServiceClient.h"
#include "calls/RecruitRequest.h"
#include "convert/Records.h"
#include "convert/WebBindResumeServiceConvert.h"

using namespace WebBindResumeService;
using qk::soapText;
using qk::calls::CookieArray;
using qk::calls::RequestText;

namespace {

constexpr char kEndpointKey[] = "WebBindResumeService";
using Proxy = WebBindResumeServiceSoap11BindingProxy;
using Call = qk::calls::Call<Proxy, kEndpointKey, serviceDescription>;
using Cookies = CookieArray<ns5__CookieVo>;

/// A request's `cookies`, pointing at the cookie objects.
template <class Request>
void pointCookies(Request& req, Cookies& cookies)
{
    req.__sizecookies = cookies.size();
    req.cookies = cookies.data();
}

/// The "success" rule: the answer's text (page-safe) replaces the caller's
/// whenever the server sent one, and the call succeeded when it reads
/// "success".
template <class Request, class Response>
bool successAnswer(Call&& call, int (Proxy::*op)(const char*, const char*, Request*, Response&), Request& req,
                   std::string& answer)
{
    const bool ok = call.read(op, req, [&](const Response& r) {
        if (r.return_)
            answer = toRecordText(r.return_);
    });
    return ok && answer == "success";
}

} // namespace

// --- binding, status and exception entries ---------------------------------

bool WebBindResumeCall::webBind(const std::string& hrId, int type, const std::string& user, const std::string& username,
                                const std::string& password, std::string& answer)
{
    // The account texts go from private copies; the password only into the request.
    const RequestText siteUser(user), siteUserName(username), sitePassword(password);
    _ns1__webBind req;
    req.hrId = soapText(hrId);
    req.type = &type;
    req.user = siteUser.get();
    req.username = siteUserName.get();
    req.password = sitePassword.get();
    return successAnswer(Call(m_context), &Proxy::webBind, req, answer);
}

bool WebBindResumeCall::webUnBind(const std::string& hrId, int type, std::string& answer)
{
    _ns1__webUnBind req;
    req.hrId = soapText(hrId);
    req.type = &type;
    return successAnswer(Call(m_context), &Proxy::webUnBind, req, answer);
}

bool WebBindResumeCall::getRelatedWebStatus(const std::string& hrId, QMap<QString, int>& status)
{
    status.clear();
    _ns1__getRelatedWebStatus req;
    req.hrId = soapText(hrId);
    return Call(m_context).read(&Proxy::getRelatedWebStatus, req, [&](const _ns1__getRelatedWebStatusResponse& r) {
        const ns5__WebUserStatusVo* vo = r.return_;
        if (!vo)
            return;
        if (vo->cjolStatus)
            status.insert(QStringLiteral("cjol"), *vo->cjolStatus);
        if (vo->wyJobStatus)
            status.insert(QStringLiteral("51job"), *vo->wyJobStatus);
        if (vo->zhaopinStatus)
            status.insert(QStringLiteral("zhaopin"), *vo->zhaopinStatus);
    });
}

bool WebBindResumeCall::getUserinfo(const std::string& hrId, int type, const std::string& macAdd,
                                    const QVector<CookieRecord>& cookies, RelatedUserInfoRecord& info)
{
    Cookies cookieVos(cookies);
    _ns1__getUserinfo req;
    req.hrId = soapText(hrId);
    req.__sizecookieVos = cookieVos.size();
    req.cookieVos = cookieVos.data();
    req.type = &type;
    req.macAdd = soapText(macAdd);
    return Call(m_context).read(&Proxy::getUserinfo, req, [&](const _ns1__getUserinfoResponse& r) {
        if (r.return_)
            convertRelatedUserInfoVoToRecord(info, r.return_);
    });
}

bool WebBindResumeCall::loadMyException(const std::string& hrId, const std::string& macAdd, MyExceptionRecord& entry)
{
    _ns1__loadMyException req;
    req.hrId = soapText(hrId);
    req.macadd = soapText(macAdd);
    // An entry without an address counts as none, although it is kept.
    return Call(m_context).present(&Proxy::loadMyException, req, [&](const ns5__ExceptionVo* vo) {
        convertExceptionVoToRecord(entry, vo);
    }) && !entry.url.empty();
}

bool WebBindResumeCall::deleteMyExceptionById(const std::string& id)
{
    _ns1__deleteMyExceptionById req;
    req.eId = soapText(id);
    return Call(m_context).flag(&Proxy::deleteMyExceptionById, req);
}

// --- positions and departments ----------------------------------------------

bool WebBindResumeCall::getRelatedWebPos(const std::string& hrId, const std::string& macAdd,
                                         const QVector<CookieRecord>& cookies, QVector<PositionRecord>& positions)
{
    Cookies cookieVos(cookies);
    _ns1__getRelatedWebPos req;
    req.hrId = soapText(hrId);
    pointCookies(req, cookieVos);
    req.macAdd = soapText(macAdd);
    QVector<PositionRecord> fetched;
    const bool ok = Call(m_context).read(&Proxy::getRelatedWebPos, req, [&](const _ns1__getRelatedWebPosResponse& r) {
        qk::calls::appendRecords(fetched, r.__sizereturn_, r.return_, qk::calls::positionToRecord<ns8__PositionVo>);
    });
    positions += fetched;
    return ok && !fetched.isEmpty();
}

bool WebBindResumeCall::getCjolDepartmentVos(const std::string& hrId, const std::string& macAdd,
                                             const QVector<CookieRecord>& cookies,
                                             QVector<CjolDepartmentRecord>& departments)
{
    Cookies cookieVos(cookies);
    _ns1__getCjolDepartmentVos req;
    pointCookies(req, cookieVos);
    req.hrId = soapText(hrId);
    req.macAdd = soapText(macAdd);
    bool any = false;
    const bool ok = Call(m_context).read(
        &Proxy::getCjolDepartmentVos, req, [&](const _ns1__getCjolDepartmentVosResponse& r) {
            any = r.return_ && r.__sizereturn_ > 0;
            if (!any)
                return;
            qk::calls::appendRecords(
                departments, r.__sizereturn_, r.return_, [](CjolDepartmentRecord& d, const ns2__CjolDepartmentVo* vo) {
                    d.code = toRecordText(vo->code);
                    d.name = toRecordText(vo->name);
                    qk::calls::appendRecords(d.cjolPosFolderVos, vo->__sizecjolPosFolderVos, vo->cjolPosFolderVos,
                                             [](CjolPosFolderRecord& f, const ns2__CjolPosFolderVo* folder) {
                                                 f.code = toRecordText(folder->code);
                                                 f.name = toRecordText(folder->name);
                                             });
                });
        });
    return ok && any;
}

bool WebBindResumeCall::sendPosToRelatedWebRedo(const std::string& hrId, const PositionRecord& position, int type,
                                                const QVector<CookieRecord>& cookies, PosAndMsgRecord& result)
{
    qk::calls::PositionWithWelfareRequest<ns8__PositionVo, ns3__LabelVo> positionVo(position);
    Cookies cookieVos(cookies);

    _ns1__sendPosToRelatedWebRedo req;
    req.hrId = soapText(hrId);
    req.positionVo = &positionVo.vo;
    req.type = &type;
    pointCookies(req, cookieVos);
    // A refusal is an answer with an error code and its message.
    return Call(m_context).present(&Proxy::sendPosToRelatedWebRedo, req, [&](const ns5__PosAndMsgVo* vo) {
        convertPosAndMsgVoToRecord(result, vo);
    }) && result.errorCode.empty();
}

// --- resumes of the bound sites -----------------------------------------------

bool WebBindResumeCall::getResumeFolderString(const QVector<CookieRecord>& cookies, std::string& folders)
{
    Cookies cookieVos(cookies);
    _ns1__getResumeFolderString req;
    pointCookies(req, cookieVos);
    return Call(m_context).read(&Proxy::getResumeFolderString, req, [&](const _ns1__getResumeFolderStringResponse& r) {
        if (r.return_)
            folders = toRecordText(r.return_);
    });
}

bool WebBindResumeCall::getRelatedWebRsm(const std::string& hrId, const QVector<CookieRecord>& cookies,
                                         const std::string& macAdd, std::string& answer)
{
    Cookies cookieVos(cookies);
    _ns1__getRelatedWebRsm req;
    req.hrId = soapText(hrId);
    pointCookies(req, cookieVos);
    req.macAdd = soapText(macAdd);
    return successAnswer(Call(m_context), &Proxy::getRelatedWebRsm, req, answer);
}

bool WebBindResumeCall::getRelatedWebRsmByPos(const std::string& hrId, const std::string& posId,
                                              const std::string& macAdd, const QVector<CookieRecord>& cookies,
                                              std::string& answer)
{
    Cookies cookieVos(cookies);
    _ns1__getRelatedWebRsmByPos req;
    req.hrId = soapText(hrId);
    req.posId = soapText(posId);
    pointCookies(req, cookieVos);
    req.macAdd = soapText(macAdd);
    return successAnswer(Call(m_context), &Proxy::getRelatedWebRsmByPos, req, answer);
}

bool WebBindResumeCall::getRelatedWebRsmByLibary(const std::string& hrId, int type, const std::string& macAdd,
                                                 const QVector<CookieRecord>& cookies)
{
    Cookies cookieVos(cookies);
    _ns1__getRelatedWebRsmByLibary req;
    req.hrId = soapText(hrId);
    req.type = &type;
    pointCookies(req, cookieVos);
    req.macAdd = soapText(macAdd);
    return Call(m_context).send(&Proxy::getRelatedWebRsmByLibary, req);
}

bool WebBindResumeCall::searchWebResume(const QVector<CookieRecord>& cookies, const std::string& macAdd,
                                        const SearcherConditionRecord& condition, SearcherQueryParam& page,
                                        const std::string& type, QVector<ResumeRecord>& resumes)
{
    qk::calls::ConditionRequest<ns7__SearcherConditionVo> searcher(condition);
    Cookies cookieVos(cookies);

    _ns1__searchWebResume req;
    req.hrId = searcher.vo.hrId; // the searching user, from the condition
    pointCookies(req, cookieVos);
    req.searcher = &searcher.vo;
    req.type = soapText(type);
    req.macAdd = soapText(macAdd);
    const bool ok = Call(m_context).read(&Proxy::searchWebResume, req, [&](const _ns1__searchWebResumeResponse& r) {
        if (!r.return_ || r.__sizereturn_ == 0)
            return;
        qk::calls::appendRecords(resumes, r.__sizereturn_, r.return_, convertResumeVoToRecord);
        // Every resume found is on one page.
        page.pageNo = 1;
        page.pageSize = resumes.size();
        page.totalCount = resumes.size();
        page.totalPages = 1;
    });
    qk::calls::applyEmptyPageRule(page);
    return ok;
}
