// Stand-in outside job-site binding service (sql/92_webbind.sql). Binding
// checks the account against the seeded site account and keeps the typed
// password only as a salted hash; unbinding drops the binding and its
// sessions. Everything that acts on a site needs a session cookie from the
// web login service, which names the user, the site and its account; a
// request without one is refused in the operation's own way (no answer, an
// empty list, a text other than "success", an error code). getCities,
// saveMyException and sendPosToRelatedWeb have no caller and keep the
// default fault.

#include <QSqlRecord>

#include "WebBindResumeServiceServer.h"
#include "standin/HandlerSupport.h"
#include "standin/LoginGuard.h"

QK_STANDIN_SERVICE(WebBindResumeService::WebBindResumeServiceSoap11BindingService,
                   WebBindResumeService::serviceDescription,
                   "/hr/services/WebBindResumeService.WebBindResumeServiceHttpSoap11Endpoint/")
QK_STANDIN_SERVICE(WebBindResumeService::WebBindResumeServiceSoap11BindingService,
                   WebBindResumeService::serviceDescription, "/hr/services/WebBindResumeService")

namespace WebBindResumeService {
namespace {

using namespace qk::standin;
using Service = WebBindResumeServiceSoap11BindingService;

const char* const kNotLoggedIn = "未登录该网站";

/// A site login that a request's cookies carry.
struct Session
{
    QString hrId;
    int site = 0;
    QString account; // web_site_account.id
};

/// The session that one of the cookies opens, for that user (when given)
/// and site (when not 0), and that the request may act for.
bool sessionOf(const Service* soap, int count, ns5__CookieVo* const* cookies, const QString& hrId, int site,
               Session* out)
{
    for (int i = 0; cookies && i < count; ++i) {
        if (!cookies[i] || !cookies[i]->value || !*cookies[i]->value)
            continue;
        QSqlQuery q(database());
        if (!runQuery(q,
                      QStringLiteral("SELECT hr_user_id, site_type, site_account_id FROM web_session "
                                     "WHERE cookie_hash = ?"),
                      {saltedHash(QString(), toQString(cookies[i]->value))})
            || !q.next())
            continue;
        Session s{q.value(0).toString(), q.value(1).toInt(), q.value(2).toString()};
        if ((!hrId.isEmpty() && s.hrId != hrId) || (site && s.site != site) || !mayActFor(soap, s.hrId))
            continue;
        *out = s;
        return true;
    }
    return false;
}

int siteOf(const int* type)
{
    return type ? *type : 0;
}

ns8__PositionVo* positionOf(struct soap* soap, int site, const QSqlQuery& q)
{
    auto* p = soap_new_ns8__PositionVo(soap);
    p->id = dupOrNull(soap, q.value(0));
    p->posId = dupOrNull(soap, q.value(2));
    p->positionName = dupOrNull(soap, q.value(3));
    p->workLocations = dupOrNull(soap, q.value(4));
    p->salaryRange = dupOrNull(soap, q.value(5));
    p->requiredEducation = dupOrNull(soap, q.value(6));
    p->workExperience = dupOrNull(soap, q.value(7));
    p->positionDesc = dupOrNull(soap, q.value(8));
    p->recruitNum = intOrNull(soap, q.value(9));
    p->cjolDepartmentId = dupOrNull(soap, q.value(10));
    p->cjolFolderId = dupOrNull(soap, q.value(11));
    p->cjolFolderName = dupOrNull(soap, q.value(12));
    p->releaseDate = dupOrNull(soap, q.value(13));
    p->sourceFrom = dup(soap, QString::number(site));
    char* webPosId = dupOrNull(soap, q.value(1));
    if (site == 1)
        p->cjolPosId = webPosId;
    else if (site == 2)
        p->zhaoPinPosId = webPosId;
    else
        p->wyJobPosId = webPosId;
    return p;
}

ns7__ResumeVo* resumeOf(struct soap* soap, int site, const QSqlRecord& r)
{
    auto* vo = soap_new_ns7__ResumeVo(soap);
    fillResumeHeadline(soap, r, vo, soap_new_ns7__JobSeekerVo(soap));
    vo->id = dupOrNull(soap, r.value(QStringLiteral("id")));
    vo->webFrom = dup(soap, QString::number(site));
    vo->webResumeId = dupOrNull(soap, r.value(QStringLiteral("web_resume_id")));
    vo->lastModifyTime = dupOrNull(soap, r.value(QStringLiteral("update_time")));
    return vo;
}

/// Brings the site account's resumes (those matching the extra condition
/// on the site resume `w`) to the user: each is marked pulled, and one sent
/// to a site position that came from a live position of the user's company
/// becomes an application to that position (once; the platform's copy of
/// the resume keeps the site resume's id).
void pullResumes(const Session& s, const QString& condition = QString(), const QVariantList& values = {})
{
    QVariantList all{s.account};
    all += values;
    const QString company = companyOfHr(s.hrId);
    QSqlQuery q(database());
    runQuery(q,
             QStringLiteral("SELECT w.id, w.resume_name, w.name, w.gender, w.birthday, w.mobile_phone, w.email, "
                            "w.max_edu, w.max_school, w.work_long, w.last_company, w.hope_professional, "
                            "w.work_locations, w.self_evaluation, w.update_time, p.pos_id FROM web_resume w "
                            "LEFT JOIN web_position p ON p.site_account_id = w.site_account_id "
                            "AND p.web_pos_id = w.web_pos_id WHERE w.site_account_id = ?")
                 + condition,
             all);
    const QString at = now();
    while (q.next()) {
        const QString id = q.value(0).toString();
        const QString position = q.value(15).toString();
        inTransaction([&] {
            changed(QStringLiteral("UPDATE web_resume SET fetched_hr_id = ?, fetched_time = ? WHERE id = ?"),
                    {s.hrId, at, id});
            if (position.isEmpty() || company.isEmpty()
                || !exists(QStringLiteral("SELECT 1 FROM position WHERE id = ? AND company_id = ? AND del_flag = '0'"),
                           {position, company}))
                return true;
            QVariantList resume;
            for (int i = 0; i <= 13; ++i)
                resume << q.value(i);
            resume << QString::number(s.site) << s.hrId << at << q.value(14);
            changed(QStringLiteral("INSERT OR IGNORE INTO resume (id, resume_name, name, gender, birthday, "
                                   "mobile_phone, email, max_edu, max_school, work_long, last_company, "
                                   "hope_professional, work_locations, self_evaluation, source_from, owner_id, "
                                   "create_time, last_modify_time) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                   "?, ?, ?, ?, ?)"),
                    resume);
            if (!exists(QStringLiteral("SELECT 1 FROM applicant WHERE position_id = ? AND resume_id = ? "
                                       "AND del_flag = '0'"),
                        {position, id}))
                changed(QStringLiteral("INSERT INTO applicant (id, position_id, resume_id, recruit_status, apply_time, "
                                       "status_time) VALUES (?, ?, ?, '-1', ?, ?)"),
                        {newId(), position, id, q.value(14), at});
            return true;
        });
    }
}

/// A wait as the recruiter reads it: seconds below a minute, else minutes.
QString waitText(int seconds)
{
    return seconds < 60 ? QStringLiteral("%1秒").arg(seconds) : QStringLiteral("%1分钟").arg((seconds + 59) / 60);
}

/// Escapes LIKE's wildcards so a search text matches literally.
QString likeText(const char* text)
{
    QString t = toQString(text);
    t.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
        .replace(QLatin1Char('%'), QLatin1String("\\%"))
        .replace(QLatin1Char('_'), QLatin1String("\\_"));
    return QLatin1Char('%') + t + QLatin1Char('%');
}

} // namespace

// ---- binding --------------------------------------------------------------

int Service::webBind(_ns1__webBind* req, _ns1__webBindResponse& resp)
{
    const QString hrId = toQString(req ? req->hrId : nullptr);
    if (!mayActFor(this, hrId))
        return soap_senderfault("Not your data", nullptr);
    const int site = siteOf(req ? req->type : nullptr);
    auto answer = [this, &resp](const QString& text) {
        resp.return_ = dup(this, text);
        return SOAP_OK;
    };
    if (!isLiveHr(hrId))
        return answer(QStringLiteral("用户不存在"));
    if (!exists(QStringLiteral("SELECT 1 FROM web_site WHERE type = ?"), {site}))
        return answer(QStringLiteral("不支持的网站"));
    const QString member = toQString(req->user).trimmed();
    const QString username = toQString(req->username).trimmed();
    const QString password = toQString(req->password);
    if (username.isEmpty() || password.isEmpty())
        return answer(QStringLiteral("请输入用户名和密码"));

    // The site's password is guessed no faster than a login's, and only the
    // guessers wait for their failures (LoginGuard.h).
    const QString guessed = siteKey(site, username);
    const std::uint32_t address = requestAddress();
    if (username.size() > kMaxAccountNameLength)
        return answer(QStringLiteral("用户名或密码错误"));
    if (const int wait = siteBindWaitFor(guessed, address, hrId))
        return answer(QStringLiteral("密码错误次数过多,请%1后再试").arg(waitText(wait)));

    // The site's own check of the account: its member name (where the site
    // has one), user name and password.
    QSqlQuery q(database());
    runQuery(q,
             QStringLiteral("SELECT id, member, password_salt, password_hash FROM web_site_account "
                            "WHERE site_type = ? AND username = ?"),
             {site, username});
    QString account;
    while (q.next()) {
        const bool memberOk = q.value(1).isNull() || q.value(1).toString() == member;
        if (memberOk && sameHash(saltedHash(q.value(2).toString(), password), q.value(3).toString()))
            account = q.value(0).toString();
    }
    if (account.isEmpty()) {
        noteSiteBindFailure(guessed, address, hrId);
        return answer(QStringLiteral("用户名或密码错误"));
    }
    noteSiteBindSuccess(guessed, address, hrId);

    const QString salt = randomHex(16);
    const bool stored = inTransaction([&] {
        changed(QStringLiteral("DELETE FROM web_session WHERE hr_user_id = ? AND site_type = ?"), {hrId, site});
        return changed(QStringLiteral("INSERT OR REPLACE INTO web_bind (hr_user_id, site_type, site_account_id, "
                                      "member, username, password_salt, password_hash, bind_time) "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                       {hrId, site, account, member.isEmpty() ? QVariant(QVariant::String) : QVariant(member), username,
                        salt, saltedHash(salt, password), now()})
               == 1;
    });
    if (!stored)
        return soap_receiverfault("The binding could not be stored", nullptr);
    return answer(QStringLiteral("success"));
}

int Service::webUnBind(_ns1__webUnBind* req, _ns1__webUnBindResponse& resp)
{
    const QString hrId = toQString(req ? req->hrId : nullptr);
    if (!mayActFor(this, hrId))
        return soap_senderfault("Not your data", nullptr);
    const int site = siteOf(req ? req->type : nullptr);
    if (changed(QStringLiteral("DELETE FROM web_bind WHERE hr_user_id = ? AND site_type = ?"), {hrId, site}) != 1) {
        resp.return_ = dup(this, QStringLiteral("未绑定该网站"));
        return SOAP_OK;
    }
    changed(QStringLiteral("DELETE FROM web_session WHERE hr_user_id = ? AND site_type = ?"), {hrId, site});
    changed(QStringLiteral("DELETE FROM web_check_code WHERE hr_user_id = ? AND site_type = ?"), {hrId, site});
    resp.return_ = dup(this, QStringLiteral("success"));
    return SOAP_OK;
}

// 1 for a bound site, 0 for one that is not; every site is reported.
int Service::getRelatedWebStatus(_ns1__getRelatedWebStatus* req, _ns1__getRelatedWebStatusResponse& resp)
{
    const QString hrId = toQString(req ? req->hrId : nullptr);
    if (!mayActFor(this, hrId))
        return soap_senderfault("Not your data", nullptr);
    auto bound = [&hrId, this](int site) {
        return value(
            this, exists(QStringLiteral("SELECT 1 FROM web_bind WHERE hr_user_id = ? AND site_type = ?"), {hrId, site})
                      ? 1
                      : 0);
    };
    auto* status = soap_new_ns5__WebUserStatusVo(this);
    status->cjolStatus = bound(1);
    status->zhaopinStatus = bound(2);
    status->wyJobStatus = bound(3);
    resp.return_ = status;
    return SOAP_OK;
}

// The site account as the site reports it; its password is never given out.
int Service::getUserinfo(_ns1__getUserinfo* req, _ns1__getUserinfoResponse& resp)
{
    Session s;
    if (!req || !sessionOf(this, req->__sizecookieVos, req->cookieVos, toQString(req->hrId), siteOf(req->type), &s))
        return SOAP_OK;
    QSqlQuery q(database());
    if (!runQuery(q,
                  QStringLiteral("SELECT account_valid, download_resume, publish_job_position, surplus_job_position, "
                                 "surplus_resume, member, username FROM web_site_account WHERE id = ?"),
                  {s.account})
        || !q.next())
        return SOAP_OK;
    auto* info = soap_new_ns5__RelatedUserInfoVo(this);
    info->accountValid = dupOrNull(this, q.value(0));
    info->downloadResume = dupOrNull(this, q.value(1));
    info->publishJobPosition = dupOrNull(this, q.value(2));
    info->surplusJobPosition = dupOrNull(this, q.value(3));
    info->surplusResume = dupOrNull(this, q.value(4));
    info->user = dupOrNull(this, q.value(5));
    info->username = dupOrNull(this, q.value(6));
    info->type = value(this, s.site);
    resp.return_ = info;
    return SOAP_OK;
}

// ---- exception entries --------------------------------------------------

// The oldest waiting entry of the user on that machine (entries filed
// without a machine address count for every machine).
int Service::loadMyException(_ns1__loadMyException* req, _ns1__loadMyExceptionResponse& resp)
{
    const QString hrId = toQString(req ? req->hrId : nullptr);
    if (!mayActFor(this, hrId))
        return soap_senderfault("Not your data", nullptr);
    QSqlQuery q(database());
    if (!runQuery(q,
                  QStringLiteral("SELECT id, hr_user_id, mac_address, type, error_code, url FROM web_exception "
                                 "WHERE hr_user_id = ? AND del_flag = '0' AND (mac_address IS NULL OR mac_address = ?) "
                                 "ORDER BY create_time, rowid LIMIT 1"),
                  {hrId, toQString(req ? req->macadd : nullptr)})
        || !q.next())
        return SOAP_OK;
    auto* e = soap_new_ns5__ExceptionVo(this);
    e->id = dupOrNull(this, q.value(0));
    e->hrId = dupOrNull(this, q.value(1));
    e->macAddress = dupOrNull(this, q.value(2));
    e->type = intOrNull(this, q.value(3));
    e->errorCode = intOrNull(this, q.value(4));
    e->url = dupOrNull(this, q.value(5));
    resp.return_ = e;
    return SOAP_OK;
}

int Service::deleteMyExceptionById(_ns1__deleteMyExceptionById* req, _ns1__deleteMyExceptionByIdResponse& resp)
{
    const QString id = toQString(req ? req->eId : nullptr);
    const QString owner =
        scalar(QStringLiteral("SELECT hr_user_id FROM web_exception WHERE id = ? AND del_flag = '0'"), {id}).toString();
    resp.return_ = value(
        this, !owner.isEmpty() && mayActFor(this, owner)
                  && changed(QStringLiteral("UPDATE web_exception SET del_flag = '1' WHERE id = ?"), {id}) == 1);
    return SOAP_OK;
}

// ---- positions and departments -----------------------------------------

int Service::getRelatedWebPos(_ns1__getRelatedWebPos* req, _ns1__getRelatedWebPosResponse& resp)
{
    Session s;
    if (!req || !sessionOf(this, req->__sizecookies, req->cookies, toQString(req->hrId), 0, &s))
        return SOAP_OK;
    resp.__sizereturn_ = collect<ns8__PositionVo>(
        this,
        QStringLiteral("SELECT p.id, p.web_pos_id, p.pos_id, p.position_name, p.work_locations, p.salary_range, "
                       "p.required_education, p.work_experience, p.position_desc, p.recruit_num, p.cjol_department_id, "
                       "p.cjol_folder_id, f.name, p.release_date FROM web_position p "
                       "LEFT JOIN web_cjol_folder f ON f.code = p.cjol_folder_id "
                       "WHERE p.site_account_id = ? ORDER BY p.release_date, p.id"),
        {s.account}, &resp.return_, [this, &s](const QSqlQuery& q) { return positionOf(this, s.site, q); });
    return SOAP_OK;
}

int Service::getCjolDepartmentVos(_ns1__getCjolDepartmentVos* req, _ns1__getCjolDepartmentVosResponse& resp)
{
    Session s;
    if (!req || !sessionOf(this, req->__sizecookies, req->cookies, toQString(req->hrId), 1, &s))
        return SOAP_OK;
    resp.__sizereturn_ = collect<ns2__CjolDepartmentVo>(
        this,
        QStringLiteral("SELECT code, name FROM web_cjol_department WHERE site_account_id = ? ORDER BY sort_no, code"),
        {s.account}, &resp.return_, [this](const QSqlQuery& q) {
            auto* d = soap_new_ns2__CjolDepartmentVo(this);
            d->code = dupOrNull(this, q.value(0));
            d->name = dupOrNull(this, q.value(1));
            d->__sizecjolPosFolderVos = collect<ns2__CjolPosFolderVo>(
                this,
                QStringLiteral("SELECT code, name FROM web_cjol_folder WHERE department_code = ? "
                               "ORDER BY sort_no, code"),
                {q.value(0)}, &d->cjolPosFolderVos, [this](const QSqlQuery& f) {
                    auto* folder = soap_new_ns2__CjolPosFolderVo(this);
                    folder->code = dupOrNull(this, f.value(0));
                    folder->name = dupOrNull(this, f.value(1));
                    return folder;
                });
            return d;
        });
    return SOAP_OK;
}

// Publishes (or publishes again) a platform position on the site. A refusal
// is an answer with an error code and message.
int Service::sendPosToRelatedWebRedo(_ns1__sendPosToRelatedWebRedo* req, _ns1__sendPosToRelatedWebRedoResponse& resp)
{
    const int site = siteOf(req ? req->type : nullptr);
    const ns8__PositionVo* pos = req ? req->positionVo : nullptr;
    auto* out = soap_new_ns5__PosAndMsgVo(this);
    out->type = value(this, site);
    out->posId = pos && pos->id ? soap_strdup(this, pos->id) : nullptr;
    resp.return_ = out;
    auto refuse = [this, out](const char* code, const QString& message) {
        out->errorCode = soap_strdup(this, code);
        out->errorMessage = dup(this, message);
        return SOAP_OK;
    };
    Session s;
    if (!req || !sessionOf(this, req->__sizecookies, req->cookies, toQString(req->hrId), site, &s))
        return refuse("-1", QString::fromUtf8(kNotLoggedIn));
    if (!pos || toQString(pos->positionName).trimmed().isEmpty())
        return refuse("1", QStringLiteral("职位名称不能为空"));
    if (site == 1
        && !exists(QStringLiteral("SELECT 1 FROM web_cjol_folder f JOIN web_cjol_department d ON d.code = "
                                  "f.department_code WHERE f.code = ? AND d.code = ? AND d.site_account_id = ?"),
                   {toQString(pos->cjolFolderId), toQString(pos->cjolDepartmentId), s.account}))
        return refuse("2", QStringLiteral("请选择职位夹"));

    const QVariant posId = orNull(pos->id);
    QString webPosId;
    if (!posId.isNull())
        webPosId = scalar(
                       QStringLiteral("SELECT web_pos_id FROM web_position WHERE site_account_id = ? AND pos_id = ?"),
                       {s.account, posId})
                       .toString();
    const bool again = !webPosId.isEmpty();
    if (!again)
        webPosId = QStringLiteral("W") + randomHex(4).toUpper();
    const QVariantList fields{toQString(pos->positionName),
                              orNull(pos->workLocations),
                              orNull(pos->salaryRange),
                              orNull(pos->requiredEducation),
                              orNull(pos->workExperience),
                              orNull(pos->positionDesc),
                              pos->recruitNum ? QVariant(*pos->recruitNum) : QVariant(QVariant::Int),
                              orNull(pos->cjolDepartmentId),
                              orNull(pos->cjolFolderId),
                              now()};
    if (again)
        changed(QStringLiteral("UPDATE web_position SET position_name = ?, work_locations = ?, salary_range = ?, "
                               "required_education = ?, work_experience = ?, position_desc = ?, recruit_num = ?, "
                               "cjol_department_id = ?, cjol_folder_id = ?, release_date = ? "
                               "WHERE site_account_id = ? AND web_pos_id = ?"),
                fields + QVariantList{s.account, webPosId});
    else
        changed(QStringLiteral("INSERT INTO web_position (position_name, work_locations, salary_range, "
                               "required_education, work_experience, position_desc, recruit_num, cjol_department_id, "
                               "cjol_folder_id, release_date, id, site_account_id, web_pos_id, pos_id) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                fields + QVariantList{newId(), s.account, webPosId, posId});
    out->webPosId = dup(this, webPosId);
    return SOAP_OK;
}

// ---- resumes --------------------------------------------------------------

// "code:name;code:name" of the site account's resume folders.
int Service::getResumeFolderString(_ns1__getResumeFolderString* req, _ns1__getResumeFolderStringResponse& resp)
{
    Session s;
    if (!req || !sessionOf(this, req->__sizecookies, req->cookies, QString(), 0, &s)) {
        resp.return_ = soap_strdup(this, kNotLoggedIn);
        return SOAP_OK;
    }
    QStringList parts;
    QSqlQuery q(database());
    runQuery(
        q, QStringLiteral("SELECT code, name FROM web_resume_folder WHERE site_account_id = ? ORDER BY sort_no, code"),
        {s.account});
    while (q.next())
        parts << q.value(0).toString() + QLatin1Char(':') + q.value(1).toString();
    resp.return_ = dup(this, parts.join(QLatin1Char(';')));
    return SOAP_OK;
}

int Service::getRelatedWebRsm(_ns1__getRelatedWebRsm* req, _ns1__getRelatedWebRsmResponse& resp)
{
    // Every site whose session came with the request.
    QStringList pulled;
    for (int i = 0; req && req->cookies && i < req->__sizecookies; ++i) {
        Session s;
        if (sessionOf(this, 1, req->cookies + i, toQString(req->hrId), 0, &s) && !pulled.contains(s.account)) {
            pulled << s.account;
            pullResumes(s);
        }
    }
    resp.return_ = soap_strdup(this, pulled.isEmpty() ? kNotLoggedIn : "success");
    return SOAP_OK;
}

// The position is named by the platform's id or the site's own.
int Service::getRelatedWebRsmByPos(_ns1__getRelatedWebRsmByPos* req, _ns1__getRelatedWebRsmByPosResponse& resp)
{
    // The sites whose session came with the request, each for its own copy
    // of the position.
    const QString posId = toQString(req ? req->posId : nullptr);
    bool loggedIn = false;
    bool found = false;
    for (int i = 0; req && req->cookies && i < req->__sizecookies; ++i) {
        Session s;
        if (!sessionOf(this, 1, req->cookies + i, toQString(req->hrId), 0, &s))
            continue;
        loggedIn = true;
        const QString webPosId = scalar(QStringLiteral("SELECT web_pos_id FROM web_position WHERE site_account_id = ? "
                                                       "AND (pos_id = ? OR web_pos_id = ?)"),
                                        {s.account, posId, posId})
                                     .toString();
        if (posId.isEmpty() || webPosId.isEmpty())
            continue;
        found = true;
        pullResumes(s, QStringLiteral(" AND w.web_pos_id = ?"), {webPosId});
    }
    resp.return_ = !loggedIn ? soap_strdup(this, kNotLoggedIn)
                   : found   ? soap_strdup(this, "success")
                             : dup(this, QStringLiteral("职位不存在"));
    return SOAP_OK;
}

// One-way: the site's resume library is pulled when a session of that site
// comes with the request; the answer is the empty acknowledgement either way.
int Service::getRelatedWebRsmByLibary(_ns1__getRelatedWebRsmByLibary* req)
{
    Session s;
    // An account past its term downloads nothing from its site's library.
    if (req && sessionOf(this, req->__sizecookies, req->cookies, toQString(req->hrId), siteOf(req->type), &s)
        && !exists(
            QStringLiteral("SELECT 1 FROM web_site_account WHERE id = ? AND account_valid IS NOT NULL "
                           "AND account_valid <> '' AND substr(account_valid, 1, 10) < date('now', 'localtime')"),
            {s.account}))
        pullResumes(s, QStringLiteral(" AND w.web_pos_id IS NULL"));
    return send_getRelatedWebRsmByLibary_empty_response(202);
}

// The site account's resumes that match the condition's key word (resume
// name, name, company, profession or self-evaluation), name, gender and
// education ("0": any); every match in one answer.
int Service::searchWebResume(_ns1__searchWebResume* req, _ns1__searchWebResumeResponse& resp)
{
    Session s;
    if (!req || !sessionOf(this, req->__sizecookies, req->cookies, toQString(req->hrId), 0, &s))
        return SOAP_OK;
    QString sql = QStringLiteral("SELECT * FROM web_resume WHERE site_account_id = ?");
    QVariantList values{s.account};
    if (const ns7__SearcherConditionVo* c = req->searcher) {
        if (c->keyWord && *c->keyWord) {
            QStringList any;
            for (const char* column : {"resume_name", "name", "last_company", "hope_professional", "self_evaluation"}) {
                any << QStringLiteral("%1 LIKE ? ESCAPE '\\'").arg(QLatin1String(column));
                values << likeText(c->keyWord);
            }
            sql += QStringLiteral(" AND (") + any.join(QStringLiteral(" OR ")) + QLatin1Char(')');
        }
        // A gender or education of "0" asks for any, as the client's own
        // conditions do.
        for (const auto& [field, column] :
             {std::pair<const char*, const char*>{c->name, "name"}, {c->gender, "gender"}, {c->education, "max_edu"}}) {
            if (field && *field && (column == std::string("name") || std::string(field) != "0")) {
                sql += QStringLiteral(" AND %1 = ?").arg(QLatin1String(column));
                values << toQString(field);
            }
        }
    }
    QSqlQuery q(database());
    runQuery(q, sql + QStringLiteral(" ORDER BY update_time DESC, id"), values);
    std::vector<ns7__ResumeVo*> found;
    while (q.next())
        found.push_back(resumeOf(this, s.site, q.record()));
    resp.__sizereturn_ = fillArray(this, found, &resp.return_);
    return SOAP_OK;
}

} // namespace WebBindResumeService
