// Stand-in user information service: the operations that the client calls,
// answered from the stand-in's database (account, company and the tables of
// sql/40_userinfo.sql). Operations not defined here answer with a fault.
// The three operations without a request element (getAllProvince,
// getBalanceCreditsRate, getSystemAuthority) are told apart by their SOAP
// action.

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include "UserInfoServiceServer.h"
#include "standin/HandlerSupport.h"
#include "standin/handlers/ResumeExchange.h"

// The platform's own endpoint path, and a short one for hand-made settings.
QK_STANDIN_SERVICE(UserInfoService::UserInfoServiceSoap11BindingService, UserInfoService::serviceDescription,
                   "/hr/services/UserInfoService.UserInfoServiceHttpSoap11Endpoint/")
QK_STANDIN_SERVICE(UserInfoService::UserInfoServiceSoap11BindingService, UserInfoService::serviceDescription,
                   "/hr/services/UserInfoService")

namespace UserInfoService {
namespace {

using namespace qk::standin;
using Service = UserInfoServiceSoap11BindingService;

// The largest head picture the client lets a user choose (65 KB).
constexpr int kMaxHeadPictureBytes = 66560;

// Turns one row of kLabels into a label. Values are taken by position, so the column order of that
// SELECT and the indexes here must change together. The object is allocated in the soap context,
// which owns it and releases it with the rest of the response; callers must not delete it.
ns4__LabelVo* labelOf(struct soap* soap, const QSqlQuery& q)
{
    auto* l = soap_new_ns4__LabelVo(soap);
    l->id = dupOrNull(soap, q.value(0));
    l->name = dupOrNull(soap, q.value(1));
    l->type = dupOrNull(soap, q.value(2));
    l->detail = dupOrNull(soap, q.value(3));
    l->isSelected = dupOrNull(soap, q.value(4));
    l->createType = dupOrNull(soap, q.value(5));
    l->delFlag = dupOrNull(soap, q.value(6));
    return l;
}

// Takes one parameter, the company id, and leaves deleted labels out. sort_no holds the order in
// which saveLastCompany received the labels; the id settles rows with equal numbers, so that the
// list comes out the same each time.
const QString kLabels = QStringLiteral(
    "SELECT id, name, type, detail, is_selected, create_type, del_flag FROM company_label "
    "WHERE company_id = ? AND del_flag = '0' ORDER BY sort_no, id");

// Expects the nine columns in the order groupMembers selects them. A column added there in the
// middle shifts each later index here.
ns8__GroupMemberVo* memberOf(struct soap* soap, const QSqlQuery& q)
{
    auto* m = soap_new_ns8__GroupMemberVo(soap);
    m->id = dupOrNull(soap, q.value(0));
    m->groupId = dupOrNull(soap, q.value(1));
    m->memberId = dupOrNull(soap, q.value(2));
    m->memberName = dupOrNull(soap, q.value(3));
    m->grade = dupOrNull(soap, q.value(4));
    m->canShare = dupOrNull(soap, q.value(5));
    m->isSearch = dupOrNull(soap, q.value(6));
    m->joinDate = dupOrNull(soap, q.value(7));
    m->shareMaxNumber = dupOrNull(soap, q.value(8));
    return m;
}

/// The members of the group that the HR user administers or belongs to.
int groupMembers(struct soap* soap, const char* hrId, ns8__GroupMemberVo*** out)
{
    // The inner SELECT finds the groups and the outer one lists their rows, so a member gets his
    // colleagues too and not just his own row. With rows (g1, member A, admin X) and (g1, member
    // B, admin X), asking for A or for X gives both. The id is bound twice, once for each side of
    // the OR, and the returned count goes into the response's size field beside the array.
    return collect<ns8__GroupMemberVo>(
        soap,
        QStringLiteral("SELECT id, group_id, member_id, member_name, grade, can_share, is_search, join_date, "
                       "share_max_number FROM group_member WHERE del_flag = '0' AND group_id IN "
                       "(SELECT group_id FROM group_member WHERE del_flag = '0' AND "
                       "(admin_hr_id = ? OR member_id = ?)) ORDER BY join_date, id"),
        {toQString(hrId), toQString(hrId)}, out, [soap](const QSqlQuery& q) { return memberOf(soap, q); });
}

// Reads a row of kApplyColumns: columns 0 to 5 are the application, 6 and 7 the person who
// applied. The nested user is built for every row; when the join finds no account, its id is still
// there and its name stays unset.
ns4__ApplyBePaidVo* applyOf(struct soap* soap, const QSqlQuery& q)
{
    auto* a = soap_new_ns4__ApplyBePaidVo(soap);
    a->id = dupOrNull(soap, q.value(0));
    a->applyAmount = doubleOrNull(soap, q.value(1));
    a->appliedAmount = doubleOrNull(soap, q.value(2));
    a->approvedAmount = doubleOrNull(soap, q.value(3));
    a->status = dupOrNull(soap, q.value(4));
    a->approvedTime = dupOrNull(soap, q.value(5));
    auto* u = soap_new_ns4__UserInfoVo(soap);
    u->id = dupOrNull(soap, q.value(6));
    u->name = dupOrNull(soap, q.value(7));
    a->userInfoVo = u;
    return a;
}

// The order is the one applyOf reads by index. The a.real_name column needs the join in
// kApplyFrom, so the two strings belong together.
const QString kApplyColumns = QStringLiteral(
    "p.id, p.apply_amount, p.applied_amount, p.approved_amount, p.status, p.approved_time, p.apply_hr_id, "
    "a.real_name");
// Ends in WHERE on purpose: users append their condition straight after it, and an empty condition
// would leave broken SQL. The LEFT JOIN keeps an application in the list even when its applicant
// has no account row.
const QString kApplyFrom = QStringLiteral("apply_pay p LEFT JOIN account a ON a.hr_user_id = p.apply_hr_id WHERE ");

/// One page of payment applications matching a condition on apply_pay (p).
ns11__HrPageVo* applyPage(struct soap* soap, const ns11__HrPageVo* asked, const QString& where,
                          const QVariantList& values)
{
    // The condition follows the WHERE that ends kApplyFrom, and values must hold one entry for
    // each of its question marks, in the same order. The newest application comes first. The total
    // from readPage goes with the requested paging into setPaging, so the answer tells the client
    // where its page lies.
    const Paging p = pagingOf(asked);
    auto* page = soap_new_ns11__HrPageVo(soap);
    const qint64 total = readPage<ns4__ApplyBePaidVo>(
        soap, {kApplyColumns, kApplyFrom + where, QStringLiteral("p.apply_time DESC"), values}, p,
        &page->applyBePaidVos, &page->__sizeapplyBePaidVos, [soap](const QSqlQuery& q) { return applyOf(soap, q); });
    setPaging(soap, page, p, total);
    return page;
}


/// Why making the resume a candidate of the position would change nothing
/// ("" when it would): a candidate there already or further along, or an
/// application that has ended.
QString unchangedAsCandidate(const recruit::Position& target, const QString& resumeId)
{
    // No application at all, or one that has only reached kApplied, gives the empty string, which
    // callers read as "go ahead". The stage is looked at only after applicationOf has reported a
    // find, since past is filled by that call.
    recruit::Application past;
    if (!recruit::applicationOf(target.id, resumeId, &past) || past.stage == recruit::kApplied)
        return QString();
    // The two ended stages are tested first and have wordings of their own, without the "status
    // not changed" ending that the running stages get.
    if (past.stage == QLatin1String("90"))
        return QStringLiteral("在此职位已被淘汰");
    if (past.stage == QLatin1String("91"))
        return QStringLiteral("在此职位已录用入职");
    // Already exactly the stage that was asked for, so a second exchange would gain nothing.
    if (past.stage == recruit::kCandidate)
        return QStringLiteral("已是此职位的候选人，状态未改变");
    // Any other stage counts as further along. Its text is put between a prefix and the ending:
    // for a stage text S the cause reads "在此职位已S，状态未改变". A stage without a text falls back to a
    // general "already in the recruitment process" wording, so the cause is never empty here; an
    // empty one would be taken as permission to go on.
    const QString stage = recruit::stageText(past.stage);
    return (stage.isEmpty() ? QStringLiteral("已在此职位的招聘流程中") : QStringLiteral("在此职位已") + stage)
           + QStringLiteral("，状态未改变");
}

/// Where a resume that becomes a candidate was taken from, for its history:
/// the talent pool of the data owner when it is kept there, else a search.
QString originOf(const QString& owner, const QString& resumeId)
{
    // An entry whose del_flag is set no longer counts as being in the pool, so a resume that was
    // removed from the catalogue is recorded as found by search.
    return exists(QStringLiteral("SELECT 1 FROM catalog_resume WHERE owner_id = ? AND resume_id = ? "
                                 "AND del_flag = '0'"),
                  {owner, resumeId})
               ? recruit::kPoolOrigin
               : QStringLiteral("简历搜索");
}
} // namespace

// ---- login road ----------------------------------------------------------

int Service::loginSuccCallback(_ns1__loginSuccCallback* req, _ns1__loginSuccCallbackResponse& resp)
{
    // The report of the caller's own login.
    const ns4__UserVo* reported = req ? req->userVo : nullptr;
    // The user id may stand in either of two places in the report: userId itself, or the id of the
    // nested user information when userId is empty. The permission check uses this value, and it
    // comes before the first write.
    QString reportedId = reported ? toQString(reported->userId) : QString();
    if (reportedId.isEmpty() && reported && reported->userInfoVo)
        reportedId = toQString(reported->userInfoVo->id);
    if (!mayActFor(this, reportedId))
        return notYours(this);
    // Read again from the same two fields in the same order, so the id written below is the one
    // that was checked above. If one of the two readings changes, the other has to follow.
    QString hrId;
    if (req && req->userVo)
        hrId = toQString(req->userVo->userId);
    if (hrId.isEmpty() && req && req->userVo && req->userVo->userInfoVo)
        hrId = toQString(req->userVo->userInfoVo->id);
    // An id without a live account writes nothing and is answered with false, not with a fault.
    const bool known = isLiveHr(hrId);
    if (known) {
        // The profile row has to exist before the UPDATE, which would otherwise match nothing and
        // lose the first login. OR IGNORE leaves an existing row and its balances untouched, so
        // this can run at every login.
        changed(QStringLiteral("INSERT OR IGNORE INTO hr_profile (hr_user_id) VALUES (?)"), {hrId});
        changed(QStringLiteral("UPDATE hr_profile SET client_id = ?, last_login_time = ? WHERE hr_user_id = ?"),
                {toQString(req->ClientId), now(), hrId});
    }
    // Reports whether the account is known; the row counts of the two statements above do not
    // enter into it.
    resp.return_ = value(this, known);
    return SOAP_OK;
}

int Service::getNewestTakeOfficeRecord(_ns1__getNewestTakeOfficeRecord* req,
                                       _ns1__getNewestTakeOfficeRecordResponse& resp)
{
    if (namesAnotherUser(this, toQString(req ? req->hrId : nullptr)))
        return notYours(this);
    // The id read here is the one saveLastCompany gives an account the first time it saves a
    // company. Before that, and for a deleted or unknown account, the answer stays unset.
    QVariant v = scalar(QStringLiteral("SELECT take_office_id FROM account WHERE hr_user_id = ? AND del_flag = '0'"),
                        {toQString(req ? req->hrId : nullptr)});
    resp.return_ = dupOrNull(this, v);
    return SOAP_OK;
}

int Service::findUserGroupAdminId(_ns1__findUserGroupAdminId* req, _ns1__findUserGroupAdminIdResponse& resp)
{
    if (namesAnotherUser(this, toQString(req ? req->hrId : nullptr)))
        return notYours(this);
    const QString hrId = toQString(req ? req->hrId : nullptr);
    // When the user is in several groups, the membership joined first decides. applyPay looks in
    // the same two places in the same order to judge whom a member may ask, so a change to one
    // lookup needs the same change in the other.
    QVariant v = scalar(QStringLiteral("SELECT admin_hr_id FROM group_member WHERE member_id = ? AND del_flag = '0' "
                                       "ORDER BY join_date LIMIT 1"),
                        {hrId});
    // Reached both when there is no membership row and when the row holds no admin, because a null
    // value is returned for either. The profile's group_admin_id is the second source.
    if (v.isNull())
        v = scalar(QStringLiteral("SELECT group_admin_id FROM hr_profile WHERE hr_user_id = ?"), {hrId});
    resp.return_ = dupOrNull(this, v);
    return SOAP_OK;
}

// ---- user ----------------------------------------------------------------

int Service::saveUser(_ns1__saveUser* req, _ns1__saveUserResponse& resp)
{
    // Only the caller's own account; every name it gives must be the caller's.
    const ns4__UserVo* own = req ? req->userVo : nullptr;
    // Three identities are compared below, each only when the request gives it: account id,
    // account name and HR user id. One that is given and differs refuses the request, even if the
    // other two are right.
    const QString ownAccount = requestAccountId(this);
    if (own
        && ((own->id && toQString(own->id) != ownAccount)
            || (own->accountName && toQString(own->accountName) != requestUserName(this))
            || (own->userId && !mayActFor(this, toQString(own->userId)))))
        return notYours(this);
    // The result travels in this object and not as a SOAP fault: errorNumber "0" means saved, "1"
    // means refused, with the reason in errorMessage. Since resp.return_ holds the pointer, the
    // fields filled in further down still reach the client, and every path after this point
    // returns SOAP_OK.
    auto* e = soap_new_ns6__SoapException(this);
    e->errorSource = dup(this, QStringLiteral("UserInfoService"));
    resp.return_ = e;
    const ns4__UserVo* u = req ? req->userVo : nullptr;
    if (!u) {
        e->errorNumber = dup(this, QStringLiteral("1"));
        e->errorMessage = dup(this, QStringLiteral("no user given"));
        return SOAP_OK;
    }
    // A refused picture refuses the whole save: nothing of it is kept.
    if (req->photo && req->photo->__ptr && req->photo->__size > kMaxHeadPictureBytes) {
        // The limit itself still passes: a picture of 66560 bytes is accepted and one of 66561 is
        // refused. The test stands before the transaction, so no field has been written yet.
        e->errorNumber = dup(this, QStringLiteral("1"));
        e->errorMessage = dup(this, QStringLiteral("头像图片过大!"));
        return SOAP_OK;
    }
    // May be null. Each field taken from it is then bound as NULL, and coalesce(?, column) keeps
    // the stored value, so a request carrying only a nickname changes only the nickname.
    const ns4__UserInfoVo* i = u->userInfoVo;
    // The fields and the head picture are kept together or not at all.
    bool found = true; // an account row to save into
    // The lambda sets found through its reference capture, and its return value decides whether
    // the transaction is kept. The WHERE clause binds the caller's own account id first and then
    // asks that one of the three identities in the request names that same row; a request that
    // gives none of them matches nothing.
    const bool kept = inTransaction([&] {
        // Unset fields keep their stored values.
        Statement update(
            QStringLiteral(
                "UPDATE account SET real_name = coalesce(?, real_name), nick_name = coalesce(?, nick_name), "
                "gender = coalesce(?, gender), email = coalesce(?, email), mobile_phone = coalesce(?, mobile_phone), "
                "birthday = coalesce(?, birthday), id_card = coalesce(?, id_card), address = coalesce(?, address), "
                "post_code = coalesce(?, post_code), now_address = coalesce(?, now_address) "
                "WHERE del_flag = '0' AND id = ? AND (id = ? OR account_name = ? OR hr_user_id = ?)"),
            {orNull(i ? i->name : nullptr), orNull(u->nickname), orNull(i ? i->gender : nullptr),
             // The personal e-mail is the user information's; the account's is the fallback.
             orNull(i && i->email ? i->email : u->email), orNull(i ? i->mobilePhone : nullptr),
             orNull(i ? i->birthday : nullptr), orNull(i ? i->idCard : nullptr), orNull(i ? i->address : nullptr),
             orNull(i ? i->postCode : nullptr), orNull(i ? i->nowAddress : nullptr), requestAccountId(this),
             toQString(u->id), toQString(u->accountName), toQString(u->userId)});
        // A statement that failed counts as "found", so that the two failures get different
        // messages. Failed statement: found is true, kept is false, and the user is asked to try
        // again later. Statement fine but no row hit: found is false and the answer is "unknown
        // user".
        found = !update.ok() || update.query().numRowsAffected() > 0;
        if (!update.ok() || !found)
            return false;
        // The head picture sent with it is the one the account shows from
        // now on: at its next login and to its friends.
        const xsd__base64Binary* photo = req->photo;
        // Without a picture, or with one of zero length, the stored picture is left alone and the
        // save still succeeds.
        if (photo && photo->__ptr && photo->__size > 0) {
            // The constructor copies the bytes, so the bound value does not depend on the
            // request's buffer.
            const QByteArray bytes(reinterpret_cast<const char*>(photo->__ptr), photo->__size);
            // Inserts the social profile row or, when there is one, replaces just its photo. The
            // key is the HR id of the request's caller, not an id out of the request body. Any
            // count other than 1 returns false, which gives up the account fields written above as
            // well.
            return changed(QStringLiteral("INSERT INTO hr_social_profile (hr_user_id, photo) VALUES (?, ?) "
                                          "ON CONFLICT (hr_user_id) DO UPDATE SET photo = excluded.photo"),
                           {requestHrId(this), bytes})
                   == 1;
        }
        return true;
    });
    e->errorNumber = dup(this, kept ? QStringLiteral("0") : QStringLiteral("1"));
    // Three outcomes from two flags: kept alone means saved; otherwise found tells a write that
    // failed from an account that was not there.
    e->errorMessage = dup(this, kept    ? QStringLiteral("saved")
                                : found ? QStringLiteral("信息未能保存，请稍后再试!")
                                        : QStringLiteral("unknown user"));
    return SOAP_OK;
}

int Service::getAutoImportResumeFlag(_ns1__getAutoImportResumeFlag* req, _ns1__getAutoImportResumeFlagResponse& resp)
{
    if (namesAnotherUser(this, toQString(req ? req->hrId : nullptr)))
        return notYours(this);
    QVariant v = scalar(QStringLiteral("SELECT auto_import FROM hr_profile WHERE hr_user_id = ?"),
                        {toQString(req ? req->hrId : nullptr)});
    // Three answers are possible: true, false, and unset when the user has no profile row or the
    // flag was never stored. A client can thus tell "switched off" from "not known".
    resp.return_ = v.isNull() ? nullptr : value(this, v.toInt() != 0);
    return SOAP_OK;
}

int Service::findCanSearch(_ns1__findCanSearch* req, _ns1__findCanSearchResponse& resp)
{
    if (namesAnotherUser(this, toQString(req ? req->hrId : nullptr)))
        return notYours(this);
    // Hands the stored text through as it is, unlike the boolean of getAutoImportResumeFlag; a
    // missing profile leaves the answer unset.
    resp.return_ = dupOrNull(this, scalar(QStringLiteral("SELECT can_search FROM hr_profile WHERE hr_user_id = ?"),
                                          {toQString(req ? req->hrId : nullptr)}));
    return SOAP_OK;
}

// ---- company -------------------------------------------------------------

int Service::getLastOfficeCompany(_ns1__getLastOfficeCompany* req, _ns1__getLastOfficeCompanyResponse& resp)
{
    if (namesAnotherUser(this, toQString(req ? req->hrId : nullptr)))
        return notYours(this);
    QSqlQuery q(database());
    // The inner join needs both a live account and a company linked to it. A user who has not
    // saved a company yet gets no row, and that is answered with an empty result and SOAP_OK
    // rather than a fault. The columns are read by index below, so new ones belong at the end of
    // the list.
    if (!runQuery(q,
                  QStringLiteral("SELECT c.id, c.name, c.industry, c.scale, c.nature, c.address, c.phone, c.email, "
                                 "c.homepage, c.description, a.take_office_id, c.industry_kind, c.post_code, "
                                 "c.linkman, c.of_mobile, c.of_telephone, c.company_map, c.company_logo, "
                                 "c.business_lic FROM account a "
                                 "JOIN company c ON c.id = a.company_id WHERE a.hr_user_id = ? AND a.del_flag = '0'"),
                  {toQString(req ? req->hrId : nullptr)})
        || !q.next()) {
        resp.return_ = nullptr;
        return SOAP_OK;
    }
    auto* c = soap_new_ns8__CompanyVo(this);
    c->id = dupOrNull(this, q.value(0));
    c->companyName = dupOrNull(this, q.value(1));
    c->ofIndustry = dupOrNull(this, q.value(2));
    // The value and its text are the same pointer, here and for scale and nature below, because
    // one column serves as both. Writing into one string in place would change the other too.
    c->ofIndustryText = c->ofIndustry;
    c->companyScale = dupOrNull(this, q.value(3));
    c->companyScaleText = c->companyScale;
    c->companyProperty = dupOrNull(this, q.value(4));
    c->companyPropertyText = c->companyProperty;
    c->address = dupOrNull(this, q.value(5));
    c->companyTelephone = dupOrNull(this, q.value(6));
    c->ofEmail = dupOrNull(this, q.value(7));
    c->homepage = dupOrNull(this, q.value(8));
    c->companyProfile = dupOrNull(this, q.value(9));
    // This one comes from the account and not from the company: two recruiters of the same company
    // have different take-office ids.
    c->takeOfficeId = dupOrNull(this, q.value(10));
    c->industryKind = dupOrNull(this, q.value(11));
    c->postCode = dupOrNull(this, q.value(12));
    c->linkman = dupOrNull(this, q.value(13));
    c->ofMobilePhone = dupOrNull(this, q.value(14));
    c->ofTelephone = dupOrNull(this, q.value(15));
    c->companyMap = dupOrNull(this, q.value(16));
    c->companyLogo = dupOrNull(this, q.value(17));
    c->businessLic = dupOrNull(this, q.value(18));
    // A constant, the same for each company; no column stands behind it.
    c->status = dup(this, QStringLiteral("1"));
    // A second query for the labels, keyed by the company id of the row just read. collect fills
    // the array and returns its length, and the two must stay together because the serializer goes
    // by the size field.
    c->__sizecompanyWelfares = collect<ns4__LabelVo>(this, kLabels, {q.value(0)}, &c->companyWelfares,
                                                     [this](const QSqlQuery& r) { return labelOf(this, r); });
    resp.return_ = c;
    return SOAP_OK;
}

int Service::saveLastCompany(_ns1__saveLastCompany* req, _ns1__saveLastCompanyResponse& resp)
{
    if (namesAnotherUser(this, toQString(req ? req->hrId : nullptr)))
        return notYours(this);
    // Set first so that the early return below answers "nothing saved" with an empty result. That
    // covers a request without a company and a user without a live account; a save that fails
    // later is reported by a fault instead.
    resp.return_ = nullptr;
    const ns8__CompanyVo* c = req ? req->companyVo : nullptr;
    const QString hrId = toQString(req ? req->hrId : nullptr);
    if (!c || !isLiveHr(hrId))
        return SOAP_OK;
    // Declared outside the lambda because the answer needs it after the transaction has ended.
    QString id;
    // Company row, account link, take-office id, company fields and labels are one unit: each
    // return false inside gives up all that came before it. The take-office update is the one
    // write whose row count is not looked at, since matching no row is normal once the account has
    // an id.
    const bool saved = inTransaction([&] {
        id = companyOfHr(hrId);
        // A first save creates a bare company with an empty name and links the account to it, so
        // that the one UPDATE further down serves new and existing companies alike. If the request
        // gives no name, coalesce keeps that empty string. Should the link not land, the new
        // company row is given up with it.
        if (id.isEmpty()) {
            id = newId();
            if (changed(QStringLiteral("INSERT INTO company (id, name, create_time) VALUES (?, '', ?)"), {id, now()})
                    != 1
                || changed(QStringLiteral("UPDATE account SET company_id = ? WHERE hr_user_id = ?"), {id, hrId}) != 1)
                return false;
        }
        // Taking office at the company: the record the positions and
        // applicants of the recruiter are asked for by.
        changed(QStringLiteral("UPDATE account SET take_office_id = ? WHERE hr_user_id = ? "
                               "AND ifnull(take_office_id, '') = ''"),
                {newId(), hrId});
        // A field the request leaves out keeps its stored value; an empty
        // one clears it. A write that did not land saves nothing.
        if (changed(
                QStringLiteral("UPDATE company SET name = coalesce(?, name), industry = coalesce(?, industry), "
                               "scale = coalesce(?, scale), nature = coalesce(?, nature), "
                               "address = coalesce(?, address), phone = coalesce(?, phone), "
                               "email = coalesce(?, email), homepage = coalesce(?, homepage), "
                               "description = coalesce(?, description), industry_kind = coalesce(?, industry_kind), "
                               "post_code = coalesce(?, post_code), linkman = coalesce(?, linkman), "
                               "of_mobile = coalesce(?, of_mobile), of_telephone = coalesce(?, of_telephone), "
                               "company_map = coalesce(?, company_map), company_logo = coalesce(?, company_logo), "
                               "business_lic = coalesce(?, business_lic) WHERE id = ?"),
                {orNull(c->companyName), orNull(c->ofIndustry), orNull(c->companyScale), orNull(c->companyProperty),
                 orNull(c->address), orNull(c->companyTelephone), orNull(c->ofEmail), orNull(c->homepage),
                 orNull(c->companyProfile), orNull(c->industryKind), orNull(c->postCode), orNull(c->linkman),
                 orNull(c->ofMobilePhone), orNull(c->ofTelephone), orNull(c->companyMap), orNull(c->companyLogo),
                 orNull(c->businessLic), id})
            != 1)
            return false;
        // The labels sent are the company's list from now on. The client
        // offers no way to remove one, so a request without labels keeps
        // them; a label sent again by its id keeps what it leaves out.
        QList<const ns4__LabelVo*> sent;
        // Null entries are dropped and a null array is never indexed. The list therefore holds
        // usable labels only, and an array consisting of nulls counts as no labels at all.
        for (int i = 0; c->companyWelfares && i < c->__sizecompanyWelfares; ++i)
            if (c->companyWelfares[i])
                sent << c->companyWelfares[i];
        // Must come before the DELETE below, or saving just an address would wipe the labels.
        // Returning true keeps the company fields already written.
        if (sent.isEmpty())
            return true;
        // The old labels have to be read before they are deleted, as they supply the fields a
        // resent label leaves out. Each entry holds five values, in the order name, type, detail,
        // is_selected, create_type; the indexes 0 to 4 used with field() below refer to that
        // order.
        QHash<QString, QVariantList> stored;
        QSqlQuery old(database());
        if (runQuery(old,
                     QStringLiteral("SELECT id, name, type, detail, is_selected, create_type FROM company_label "
                                    "WHERE company_id = ? AND del_flag = '0'"),
                     {id}))
            while (old.next())
                stored.insert(old.value(0).toString(),
                              {old.value(1), old.value(2), old.value(3), old.value(4), old.value(5)});
        // Tested by ok() and not by a row count: a company without labels deletes zero rows, and
        // that is no failure. The old rows must be gone before labels with the same ids are
        // inserted again.
        if (!Statement(QStringLiteral("DELETE FROM company_label WHERE company_id = ?"), {id}).ok())
            return false;
        // Raised only as a label is inserted, so the numbers start at 1 and a skipped duplicate
        // leaves no gap. Sending A, B, A stores A with 1 and B with 2.
        int sortNo = 0;
        QSet<QString> taken;
        for (const ns4__LabelVo* l : qAsConst(sent)) {
            // A label without an id is new and gets a fresh one, so two new labels with the same
            // name are both kept; the duplicate test goes by id, not by name.
            const QString labelId = l->id && *l->id ? toQString(l->id) : newId();
            // A label sent twice is kept once, as sent first.
            if (taken.contains(labelId))
                continue;
            // Noted before the insert so that a later copy of the same id is recognised by the
            // test above.
            taken.insert(labelId);
            // An id that is not among the stored labels gets five null values, which keeps the
            // indexing in field() within range and stores NULL for whatever the request omits.
            const QVariantList before = stored.value(labelId, QVariantList{{}, {}, {}, {}, {}});
            // Null and empty mean different things: an omitted field takes the stored value, while
            // an empty string is stored as empty. A label resent with just its id and a new name
            // keeps its type, detail, selection and create type.
            const auto field = [&](const char* given, int i) { return given ? QVariant(toQString(given)) : before[i]; };
            if (changed(QStringLiteral("INSERT INTO company_label (id, company_id, name, type, detail, is_selected, "
                                       "create_type, sort_no) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                        {labelId, id, field(l->name, 0), field(l->type, 1), field(l->detail, 2),
                         field(l->isSelected, 3), field(l->createType, 4), ++sortNo})
                != 1)
                return false;
        }
        return true;
    });
    // The check has to stand before the answer is built: after a failed first save, id may hold a
    // freshly made value whose company row was given up.
    if (!saved)
        return soap_receiverfault("The company could not be saved", nullptr);
    resp.return_ = dup(this, id);
    return SOAP_OK;
}

int Service::getCompanyLabelVo(_ns1__getCompanyLabelVo* req, _ns1__getCompanyLabelVoResponse& resp)
{
    // The caller's own company (named by its id, or by the caller's ids).
    const QString given = toQString(req ? req->companyId : nullptr);
    // Turns whichever id was given into a company id. The comparison that follows uses the
    // resolved id, so a company named by a user's id and one named by its own id are judged alike.
    const QString company = companyOfId(given);
    // The isEmpty test matters when the given id resolves to nothing and the caller has no company
    // either: both sides would then be empty strings, would compare equal, and the request would
    // pass.
    if (!given.isEmpty() && (company.isEmpty() || company != companyOfHr(requestHrId(this))))
        return notYours(this);
    // The same query and row reader as in getLastOfficeCompany, so both operations give the labels
    // in the same order. No labels gives a size of zero.
    resp.__sizereturn_ = collect<ns4__LabelVo>(this, kLabels, {company}, &resp.return_,
                                               [this](const QSqlQuery& q) { return labelOf(this, q); });
    return SOAP_OK;
}

int Service::getQkCompanyId(_ns1__getQkCompanyId* req, _ns1__getQkCompanyIdResponse& resp)
{
    // The caller's own company (named by its id, or by the caller's ids).
    const QString given = toQString(req ? req->companyId : nullptr);
    // Resolved and compared exactly as in getCompanyLabelVo; the two checks should stay alike.
    const QString company = companyOfId(given);
    if (!given.isEmpty() && (company.isEmpty() || company != companyOfHr(requestHrId(this))))
        return notYours(this);
    // A company without a company_platform row leaves the answer unset.
    resp.return_ = dupOrNull(
        this, scalar(QStringLiteral("SELECT qk_company_id FROM company_platform WHERE company_id = ?"), {company}));
    return SOAP_OK;
}

// ---- credits, balance and payments --------------------------------------

int Service::getUserCredits(_ns1__getUserCredits* req, _ns1__getUserCreditsResponse& resp)
{
    if (namesAnotherUser(this, toQString(req ? req->hrId : nullptr)))
        return notYours(this);
    // An unknown account leaves the answer unset, which differs from an account that has zero
    // credits.
    resp.return_ = doubleOrNull(
        this, scalar(QStringLiteral("SELECT credits FROM account WHERE hr_user_id = ? AND del_flag = '0'"),
                     {toQString(req ? req->hrId : nullptr)}));
    return SOAP_OK;
}

int Service::checkCredits(_ns1__checkCredits* req, _ns1__checkCreditsResponse& resp)
{
    if (namesAnotherUser(this, toQString(req ? req->hrId : nullptr)))
        return notYours(this);
    QVariant credits = scalar(QStringLiteral("SELECT credits FROM account WHERE hr_user_id = ? AND del_flag = '0'"),
                              {toQString(req ? req->hrId : nullptr)});
    // One credit is reckoned for each id in the comma-separated list. Empty parts are skipped, so
    // "a,b,,c" wants 3, while an id named twice counts twice. An empty list wants 0, and any
    // account whose credits are not negative passes.
    const int wanted = toQString(req ? req->resIds : nullptr).split(QLatin1Char(','), Qt::SkipEmptyParts).size();
    // Only compares and takes nothing off the account. An account that is missing or has no
    // credits value is answered with false, even for an empty list.
    resp.return_ = value(this, !credits.isNull() && credits.toInt() >= wanted);
    return SOAP_OK;
}

int Service::purchaseCredits(_ns1__purchaseCredits* req, _ns1__purchaseCreditsResponse& resp)
{
    // This operation names the user by account name; the HR id that the writes need is looked up
    // from it below.
    const QString named = toQString(req ? req->username : nullptr);
    if (!named.isEmpty() && named != requestUserName(this))
        return notYours(this);
    // A missing amount becomes 0, which the credits > 0 test below turns away together with
    // negative amounts.
    const int credits = req && req->credits ? *req->credits : 0;
    const QString hrId = scalar(
                             QStringLiteral("SELECT hr_user_id FROM account WHERE account_name = ? AND del_flag = '0'"),
                             {toQString(req ? req->username : nullptr)})
                             .toString();
    // Points are paid from the account's money at the platform's rate
    // (points per yuan); a balance that does not cover them buys nothing.
    const int rate =
        scalar(QStringLiteral("SELECT value FROM standin_meta WHERE key = 'balance_credits_rate'"), {}).toInt();
    // Stays false unless all conditions hold. toInt() gives 0 when no rate is stored or it is no
    // number, so rate > 0 also guards the division.
    bool ok = false;
    if (credits > 0 && rate > 0 && !hrId.isEmpty()) {
        // The cast makes this a floating-point division: 25 points at a rate of 10 cost 2.5, where
        // whole numbers would give 2.
        const double price = double(credits) / rate;
        // The order matters. The first UPDATE checks and takes the money in one statement: with a
        // balance of 2.00 and a price of 2.50 its WHERE matches no row, the && chain stops, and
        // neither the points nor the history row are written. Failure of a later step gives up the
        // payment too. The new balance is rounded to two places, so 10 less a third becomes 9.67.
        ok = inTransaction([&] {
            return changed(QStringLiteral("UPDATE hr_profile SET balance = round(balance - ?, 2) "
                                          "WHERE hr_user_id = ? AND balance >= ?"),
                           {price, hrId, price})
                       == 1
                   && changed(QStringLiteral("UPDATE account SET credits = credits + ? WHERE hr_user_id = ?"),
                              {credits, hrId})
                          == 1
                   && changed(QStringLiteral("INSERT INTO transaction_detail (id, hr_user_id, change_credits, "
                                             "remark, trade_time, trade_way) VALUES (?, ?, ?, ?, ?, '1')"),
                              {newId(), hrId, credits,
                               QStringLiteral("购买积分，支付 %1 元").arg(QString::number(price, 'f', 2)), now()})
                          == 1;
        });
    }
    resp.return_ = value(this, ok);
    return SOAP_OK;
}

int Service::getBalanceCreditsRate(_ns1__getBalanceCreditsRateResponse& resp)
{
    // Reads the same key as purchaseCredits, so the rate shown to the user is the one he is
    // charged at. A missing rate is unset here, while purchaseCredits treats it as 0 and sells
    // nothing.
    QVariant v = scalar(QStringLiteral("SELECT value FROM standin_meta WHERE key = 'balance_credits_rate'"), {});
    resp.return_ = v.isNull() ? nullptr : value(this, v.toInt());
    return SOAP_OK;
}

int Service::getPurchaseResumeCount(_ns1__getPurchaseResumeCount* req, _ns1__getPurchaseResumeCountResponse& resp)
{
    if (namesAnotherUser(this, toQString(req ? req->hrId : nullptr)))
        return notYours(this);
    // Unset when there is no profile row or no stored count; a stored 0 is returned as 0.
    QVariant v = scalar(QStringLiteral("SELECT purchase_resume_count FROM hr_profile WHERE hr_user_id = ?"),
                        {toQString(req ? req->hrId : nullptr)});
    resp.return_ = v.isNull() ? nullptr : value(this, v.toInt());
    return SOAP_OK;
}

int Service::getBalance(_ns1__getBalance* req, _ns1__getBalanceResponse& resp)
{
    const QString named = toQString(req ? req->username : nullptr);
    if (!named.isEmpty() && named != requestUserName(this))
        return notYours(this);
    // The balance lives in the profile but the request carries an account name, hence the join.
    // This is the money that purchaseCredits draws on.
    resp.return_ = doubleOrNull(this, scalar(QStringLiteral("SELECT p.balance FROM hr_profile p JOIN account a ON "
                                                            "a.hr_user_id = p.hr_user_id WHERE a.account_name = ?"),
                                             {toQString(req ? req->username : nullptr)}));
    return SOAP_OK;
}

int Service::getUserBalanceCash(_ns1__getUserBalanceCash* req, _ns1__getUserBalanceCashResponse& resp)
{
    if (namesAnotherUser(this, toQString(req ? req->hrId : nullptr)))
        return notYours(this);
    // A column of its own: buying points lowers balance and leaves balance_cash as it was.
    resp.return_ = doubleOrNull(this, scalar(QStringLiteral("SELECT balance_cash FROM hr_profile WHERE hr_user_id = ?"),
                                             {toQString(req ? req->hrId : nullptr)}));
    return SOAP_OK;
}

int Service::applyPay(_ns1__applyPay* req, _ns1__applyPayResponse& resp)
{
    if (namesAnotherUser(this, toQString(req ? req->applyHrId : nullptr)))
        return notYours(this);
    // The pointer tests also protect the reads of *req->amount and of the other request fields
    // further down, which happen only while ok is true. An amount of zero or less is refused.
    bool ok = req && req->applyHrId && *req->applyHrId && req->amount && *req->amount > 0;
    // A member asks his group's admin to pay, nobody else: an application
    // to any other account would stand in that account's pending list.
    if (ok) {
        const QString applicant = toQString(req->applyHrId);
        const QString respondent = toQString(req->RespondentHrId);
        // The admin is worked out from the stored data and not taken from the request: the
        // earliest live membership first, then the profile.
        QString admin = scalar(QStringLiteral("SELECT admin_hr_id FROM group_member WHERE member_id = ? "
                                              "AND del_flag = '0' ORDER BY join_date LIMIT 1"),
                               {applicant})
                            .toString();
        if (admin.isEmpty())
            admin = scalar(QStringLiteral("SELECT group_admin_id FROM hr_profile WHERE hr_user_id = ?"), {applicant})
                        .toString();
        // Three things must hold: somebody is named, he is not the applicant, and he is the admin
        // found above. An admin listed as a member of his own group is thus refused when he asks
        // himself. Where no admin is known, admin is empty and no named respondent can equal it.
        ok = !respondent.isEmpty() && respondent != applicant && respondent == admin;
    }
    // The status '0' written here marks the application as pending: findPendingApplyPay lists it
    // by that value and auditApplyPay decides it only while it has it.
    if (ok)
        ok = changed(QStringLiteral("INSERT INTO apply_pay (id, apply_hr_id, respondent_hr_id, apply_amount, "
                                    "approvaled_id, status, apply_time) VALUES (?, ?, ?, ?, ?, '0', ?)"),
                     {newId(), toQString(req->applyHrId), toQString(req->RespondentHrId), *req->amount,
                      toQString(req->approvaledId), now()})
             == 1;
    resp.return_ = value(this, ok);
    return SOAP_OK;
}

int Service::auditApplyPay(_ns1__auditApplyPay* req, _ns1__auditApplyPayResponse& resp)
{
    // Only the one asked to pay decides.
    const ns4__ApplyBePaidVo* asked = req ? req->applyBePaidVo : nullptr;
    // The respondent is read from the stored application, so the request cannot choose who is
    // entitled to decide. The id is all that is needed from the request for this check.
    if (asked && asked->id
        && !mayActFor(
            this, scalar(QStringLiteral("SELECT respondent_hr_id FROM apply_pay WHERE id = ?"), {toQString(asked->id)})
                      .toString()))
        return notYours(this);
    // Whether the decision was taken is read from the row count of the UPDATE. Of two decisions on
    // the same application, the first changes the status and the second matches zero rows, so its
    // answer is false. An approved amount that was left out is stored as a null number, and a
    // missing approval time is replaced by the current time.
    const ns4__ApplyBePaidVo* a = req ? req->applyBePaidVo : nullptr;
    // Only a pending application is decided: one decided before keeps its
    // decision and amount, and a second decision is refused.
    bool ok = a && a->id
              && changed(QStringLiteral("UPDATE apply_pay SET status = coalesce(?, status), approved_amount = ?, "
                                        "approved_time = ? WHERE id = ? AND status = '0'"),
                         {orNull(a->status),
                          a->approvedAmount ? QVariant(*a->approvedAmount) : QVariant(QVariant::Double),
                          a->approvedTime ? toQString(a->approvedTime) : now(), toQString(a->id)})
                     == 1;
    resp.return_ = value(this, ok);
    return SOAP_OK;
}

int Service::findApplyPayDetail(_ns1__findApplyPayDetail* req, _ns1__findApplyPayDetailResponse& resp)
{
    if (namesAnotherUser(this, toQString(req ? req->hrId : nullptr)))
        return notYours(this);
    // Lists both sides, the applications the user made and those he is asked to pay, whatever
    // their status. The condition has two question marks, hence the id twice.
    resp.return_ = applyPage(this, req ? req->hrPageVo : nullptr,
                             QStringLiteral("(p.apply_hr_id = ? OR p.respondent_hr_id = ?)"),
                             {toQString(req ? req->hrId : nullptr), toQString(req ? req->hrId : nullptr)});
    return SOAP_OK;
}

int Service::findPendingApplyPay(_ns1__findPendingApplyPay* req, _ns1__findPendingApplyPayResponse& resp)
{
    if (namesAnotherUser(this, toQString(req ? req->hrId : nullptr)))
        return notYours(this);
    // Only the side that is asked to pay, and only while undecided: once auditApplyPay has set
    // another status, the application disappears from this list but stays in findApplyPayDetail.
    resp.return_ = applyPage(this, req ? req->hrPageVo : nullptr,
                             QStringLiteral("p.respondent_hr_id = ? AND p.status = '0'"),
                             {toQString(req ? req->hrId : nullptr)});
    return SOAP_OK;
}

int Service::findApprovaledApplyPayRecord(_ns1__findApprovaledApplyPayRecord* req,
                                          _ns1__findApprovaledApplyPayRecordResponse& resp)
{
    if (namesAnotherUser(this, toQString(req ? req->hrId : nullptr)))
        return notYours(this);
    const QString hrId = toQString(req ? req->hrId : nullptr);
    // No second WHERE is needed, since kApplyFrom, put in for %2, already ends with it. Of the
    // approved applications that the user made or was asked to pay, the one with the latest
    // approval time is taken.
    const std::vector<ns4__ApplyBePaidVo*> last = rows<ns4__ApplyBePaidVo>(
        QStringLiteral("SELECT %1 FROM %2 p.status = '1' AND (p.apply_hr_id = ? OR p.respondent_hr_id = ?) "
                       "ORDER BY p.approved_time DESC LIMIT 1")
            .arg(kApplyColumns, kApplyFrom),
        {hrId, hrId}, [this](const QSqlQuery& q) { return applyOf(this, q); });
    // At most one row comes back because of LIMIT 1; none leaves the answer unset.
    resp.return_ = last.empty() ? nullptr : last.front();
    return SOAP_OK;
}

int Service::findTransactionDetails(_ns1__findTransactionDetails* req, _ns1__findTransactionDetailsResponse& resp)
{
    if (namesAnotherUser(this, toQString(req ? req->hrId : nullptr)))
        return notYours(this);
    const Paging p = pagingOf(req ? req->pageVo : nullptr);
    // The statement is put together piece by piece, and values must grow in the same order as the
    // question marks in the text: user id, then the optional type, then whatever dateRange
    // appends. The id in the ordering keeps entries of the same time from moving between pages.
    PageSql sql{QStringLiteral("id, hr_user_id, change_credits, remark, trade_time, trade_way"),
                QStringLiteral("transaction_detail WHERE hr_user_id = ?"),
                QStringLiteral("trade_time DESC, id"),
                {toQString(req ? req->hrId : nullptr)}};
    const QString type = toQString(req ? req->transationType : nullptr);
    // An empty type means all kinds of entries, so the condition is left out rather than compared
    // with an empty string. The type "1" finds the purchases that purchaseCredits records.
    if (!type.isEmpty()) {
        sql.from += QStringLiteral(" AND trade_way = ?");
        sql.values << type;
    }
    // The text of dateRange is joined with AND whether or not dates were given, so it has to be a
    // complete condition in each case. It receives sql.values to add its own parameters, which is
    // why this must come after the type has been added.
    sql.from += QStringLiteral(" AND ")
                + dateRange(QStringLiteral("trade_time"), toQString(req ? req->startDate : nullptr),
                            toQString(req ? req->endDate : nullptr), sql.values);
    auto* page = soap_new_ns11__HrPageVo(this);
    const qint64 total = readPage<ns4__TransactionDetailVo>(
        this, sql, p, &page->transactionDetailVos, &page->__sizetransactionDetailVos, [this](const QSqlQuery& q) {
            auto* t = soap_new_ns4__TransactionDetailVo(this);
            t->id = dupOrNull(this, q.value(0));
            t->hrId = dupOrNull(this, q.value(1));
            t->changeCredits = doubleOrNull(this, q.value(2));
            t->remark = dupOrNull(this, q.value(3));
            t->tradeTime = dupOrNull(this, q.value(4));
            t->tradeWay = dupOrNull(this, q.value(5));
            return t;
        });
    setPaging(this, page, p, total);
    resp.return_ = page;
    return SOAP_OK;
}

// ---- notices and messages -----------------------------------------------

int Service::getSystemNotice(_ns1__getSystemNotice* req, _ns1__getSystemNoticeResponse& resp)
{
    if (namesAnotherUser(this, toQString(req ? req->hrId : nullptr)))
        return notYours(this);
    const Paging p = pagingOf(req ? req->pageVo : nullptr);
    // The last column counts the resumes attached to each notice with a subquery, so a notice
    // without any still appears, with 0. The FROM text ends in "AND " because the date condition
    // is appended directly below.
    PageSql sql{QStringLiteral("id, title, content, msg_kind, send_account_id, send_account_name, send_id, "
                               "receive_account_id, receive_time, view_time, read_flag, "
                               "(SELECT count(*) FROM share_message_resume r WHERE r.msg_id = system_notice.id)"),
                QStringLiteral("system_notice WHERE receive_account_id = ? AND del_flag = '0' AND "),
                QStringLiteral("receive_time DESC, id"),
                {toQString(req ? req->hrId : nullptr)}};
    sql.from += dateRange(QStringLiteral("receive_time"), toQString(req ? req->startDate : nullptr),
                          toQString(req ? req->endDate : nullptr), sql.values);
    auto* page = soap_new_ns15__PageVo(this);
    const qint64 total = readPage<ns4__ReceiveMessageVo>(this, sql, p, &page->receiveMessages,
                                                         &page->__sizereceiveMessages, [this](const QSqlQuery& q) {
                                                             auto* m = soap_new_ns4__ReceiveMessageVo(this);
                                                             m->id = dupOrNull(this, q.value(0));
                                                             // Both fields point to the same string; the id a
                                                             // client sends back to delete, read or answer a
                                                             // notice is this one.
                                                             m->msgId = m->id;
                                                             m->title = dupOrNull(this, q.value(1));
                                                             m->content = dupOrNull(this, q.value(2));
                                                             m->msgKind = dupOrNull(this, q.value(3));
                                                             m->sendAccountId = dupOrNull(this, q.value(4));
                                                             m->sendAccountName = dupOrNull(this, q.value(5));
                                                             m->sendId = dupOrNull(this, q.value(6));
                                                             m->receiveAccountId = dupOrNull(this, q.value(7));
                                                             m->receiveTime = dupOrNull(this, q.value(8));
                                                             m->viewTime = dupOrNull(this, q.value(9));
                                                             m->readFlag = dupOrNull(this, q.value(10));
                                                             // The number of attached resumes from the subquery,
                                                             // the twelfth column and so index 11.
                                                             m->relTotal = intOrNull(this, q.value(11));
                                                             return m;
                                                         });
    setPaging(this, page, p, total);
    resp.return_ = page;
    return SOAP_OK;
}

int Service::getSystemNoticeCount(_ns1__getSystemNoticeCount* req, _ns1__getSystemNoticeCountResponse& resp)
{
    if (namesAnotherUser(this, toQString(req ? req->hrId : nullptr)))
        return notYours(this);
    // Unread notices.
    resp.return_ = value(this, scalar(QStringLiteral("SELECT count(*) FROM system_notice WHERE receive_account_id = ? "
                                                     "AND del_flag = '0' AND read_flag = '0'"),
                                      {toQString(req ? req->hrId : nullptr)})
                                   .toInt());
    return SOAP_OK;
}

// One notice or several joined by ";", all of the caller's own or none.
int Service::deleteSystemNotice(_ns1__deleteSystemNotice* req, _ns1__deleteSystemNoticeResponse& resp)
{
    // Empty parts are dropped, so "a;;b" names two notices. A list that is empty after that is
    // answered with false and no transaction is opened.
    const QStringList ids = toQString(req ? req->msgId : nullptr).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    const bool ok = !ids.isEmpty() && inTransaction([&] {
        // Any return false in the loop gives up the deletions made for earlier ids. The same id
        // twice fails the whole request: with "a;a" the first round deletes a, and the second no
        // longer finds it in either table.
        for (const QString& id : ids) {
            // A friend's new-position message is deleted the same way once
            // shown (getNewMessage hands out the newest until then).
            const QString reader =
                scalar(QStringLiteral("SELECT hr_user_id FROM friend_position_message WHERE id = ?"), {id}).toString();
            // A reader was found, so the id belongs to a friend's message. Those rows are really
            // deleted, while a system notice is only marked with del_flag.
            if (!reader.isEmpty()) {
                if (!mayActFor(this, reader)
                    || changed(QStringLiteral("DELETE FROM friend_position_message WHERE id = ?"), {id}) != 1)
                    return false;
                // Without this the id would also be looked up among the system notices, found to
                // have no owner there, and fail the request.
                continue;
            }
            const QString owner =
                scalar(QStringLiteral("SELECT receive_account_id FROM system_notice WHERE id = ? AND del_flag = '0'"),
                       {id})
                    .toString();
            // An empty owner means that the notice does not exist or was deleted before; both
            // count as failure.
            if (owner.isEmpty() || !mayActFor(this, owner)
                || changed(QStringLiteral("UPDATE system_notice SET del_flag = '1' WHERE id = ?"), {id}) != 1)
                return false;
        }
        return true;
    });
    resp.return_ = value(this, ok);
    return SOAP_OK;
}

int Service::modifyReadFlag(_ns1__modifyReadFlag* req, _ns1__modifyReadFlagResponse& resp)
{
    // The owner is looked up whether or not the notice is deleted, while the UPDATE below asks for
    // a live one. The owner of a deleted notice therefore gets false and not a refusal.
    if (!mayActFor(this, scalar(QStringLiteral("SELECT receive_account_id FROM system_notice WHERE id = ?"),
                                {toQString(req ? req->id : nullptr)})
                             .toString()))
        return notYours(this);
    // coalesce keeps the time of the first view when a notice is marked again. Marking it twice
    // still gives true, as the row count goes by rows matched and not by values changed.
    resp.return_ = value(this, changed(QStringLiteral("UPDATE system_notice SET read_flag = '1', view_time = "
                                                      "coalesce(view_time, ?) WHERE id = ? AND del_flag = '0'"),
                                       {now(), toQString(req ? req->id : nullptr)})
                                   == 1);
    return SOAP_OK;
}

int Service::replyInvitation(_ns1__replyInvitation* req, _ns1__replyInvitationResponse& resp)
{
    if (!mayActFor(this, scalar(QStringLiteral("SELECT receive_account_id FROM system_notice WHERE id = ?"),
                                {toQString(req ? req->msgId : nullptr)})
                             .toString())
        || (req->accountId && *req->accountId && !mayActForAccount(this, toQString(req->accountId))))
        return notYours(this);
    // Answering also marks the notice as read, so it drops out of getSystemNoticeCount, but
    // view_time is not touched. A second answer replaces the first.
    resp.return_ = value(this,
                         changed(QStringLiteral("UPDATE system_notice SET reply = ?, read_flag = '1' WHERE id = ? "
                                                "AND del_flag = '0'"),
                                 {toQString(req ? req->result : nullptr), toQString(req ? req->msgId : nullptr)})
                             == 1);
    return SOAP_OK;
}

int Service::getNewMessage(_ns1__getNewMessage* req, _ns1__getNewMessageResponse& resp)
{
    if (namesAnotherUser(this, toQString(req ? req->hrId : nullptr)))
        return notYours(this);
    QSqlQuery q(database());
    // Stays unset when the user has no waiting message or the query fails; the client sees the
    // same empty answer for both.
    resp.return_ = nullptr;
    if (runQuery(q,
                 QStringLiteral("SELECT id, com_id, friend_id, friend_name, position_id, position_name FROM "
                                "friend_position_message WHERE hr_user_id = ? ORDER BY create_time DESC LIMIT 1"),
                 {toQString(req ? req->hrId : nullptr)})
        && q.next()) {
        // Reading changes nothing in the table. The message comes back at each call until
        // deleteSystemNotice is called with its msgId, after which the next older one takes its
        // place.
        auto* m = soap_new_ns12__FriendNewPositionMessageVo(this);
        m->msgId = dupOrNull(this, q.value(0));
        m->comId = dupOrNull(this, q.value(1));
        m->friendId = dupOrNull(this, q.value(2));
        m->friendName = dupOrNull(this, q.value(3));
        m->positionId = dupOrNull(this, q.value(4));
        m->positionName = dupOrNull(this, q.value(5));
        resp.return_ = m;
    }
    return SOAP_OK;
}

// ---- resume exchange -----------------------------------------------------

int Service::findExcangeResumes(_ns1__findExcangeResumes* req, _ns1__findExcangeResumesResponse& resp)
{
    if (namesAnotherUser(this, toQString(req ? req->hrId : nullptr)))
        return notYours(this);
    const Paging p = pagingOf(req ? req->pageVo : nullptr);
    auto* page = soap_new_ns11__HrPageVo(this);
    // Covers the user's own live resumes, oldest first. The id settles equal creation times;
    // without it, a resume could show up on two pages or on none.
    const qint64 total = readPage<ns5__HrResumeVo>(
        this,
        {QStringLiteral("id, js_id, resume_name, max_edu, work_long, hope_professional, hope_industry, "
                        "work_locations, mobile_phone, source_from, create_time, last_modify_time"),
         QStringLiteral("resume WHERE owner_id = ? AND del_flag = '0'"),
         QStringLiteral("create_time, id"),
         {toQString(req ? req->hrId : nullptr)}},
        p, &page->resumeVos, &page->__sizeresumeVos, [this](const QSqlQuery& q) {
            auto* r = soap_new_ns5__HrResumeVo(this);
            r->id = dupOrNull(this, q.value(0));
            r->jsId = dupOrNull(this, q.value(1));
            r->resumeName = dupOrNull(this, q.value(2));
            r->maxEdu = dupOrNull(this, q.value(3));
            r->workLong = dupOrNull(this, q.value(4));
            r->hopeProfessional = dupOrNull(this, q.value(5));
            r->hopeIndustry = dupOrNull(this, q.value(6));
            r->workLocations = dupOrNull(this, q.value(7));
            r->mobilePhone = dupOrNull(this, q.value(8));
            r->sourceFrom = dupOrNull(this, q.value(9));
            r->createTime = dupOrNull(this, q.value(10));
            r->lastModifyTime = dupOrNull(this, q.value(11));
            // Set for each resume in this list, not read from a column.
            r->isShareResume = dup(this, QStringLiteral("1"));
            return r;
        });
    setPaging(this, page, p, total);
    resp.return_ = page;
    return SOAP_OK;
}

int Service::exchangeShareResumes(_ns1__exchangeShareResumes* req, _ns1__exchangeShareResumesResponse& resp)
{
    // One result per resume id named by the parameters (joined with ";",
    // "," taken too), "成功" or "失败" with the cause. An exchanged resume
    // costs a resource point once; it then goes into the talent-pool
    // catalogue (tcId) or becomes a candidate of the position (relId).
    const ns4__ExcangeResumeParameterVo* p = req ? req->excangeResumeParameterVo : nullptr;
    // Trimmed once here, so that the checks, the charge and the history below all work with the
    // same id.
    const QString hrId = toQString(p ? p->hrId : nullptr).trimmed();
    if (!p || hrId.isEmpty() || !mayActFor(this, hrId) || !isLiveHr(hrId))
        return soap_senderfault("The exchange names another user", nullptr);
    // Keeps the order of the request, so the results come back in that order too. "a; b,,c" gives
    // a, b and c: empty parts are skipped and spaces around an id removed.
    QStringList ids;
    for (const QString& raw :
         toQString(p->resId).split(QRegularExpression(QStringLiteral("[;,]")), Qt::SkipEmptyParts)) {
        if (!raw.trimmed().isEmpty())
            ids << raw.trimmed();
    }
    std::vector<ns4__ExchangeResumeVo*> results;
    // The cause alone decides the status: an empty one means success and leaves failureCause
    // unset. Code below must therefore give a text for each failure.
    auto result = [&](const QString& id, const QString& cause) {
        auto* r = soap_new_ns4__ExchangeResumeVo(this);
        r->resId = dup(this, id);
        r->status = dup(this, cause.isEmpty() ? QStringLiteral("成功") : QStringLiteral("失败"));
        if (!cause.isEmpty())
            r->failureCause = dup(this, cause);
        results.push_back(r);
    };
    // A catalogue takes precedence: when both ids are sent, toPosition below is false and the
    // position is ignored. With neither, the resume is exchanged for its contact data only.
    const QString catalog = toQString(p->tcId).trimmed();
    const QString position = toQString(p->relId).trimmed();
    // The talent pool belongs to the data owner (a group member's admin).
    QString owner = toQString(p->parentHrId).trimmed();
    // A parent that is missing or has no live account falls back to the user's own pool. A live
    // one is used only if the check that follows lets the caller act for it.
    if (owner.isEmpty() || !isLiveHr(owner))
        owner = hrId;
    if (!mayActForOwner(this, owner))
        return soap_senderfault("The exchange names another user's talent pool", nullptr);
    // Filled by usablePosition below, and only when the exchange goes to a position. Every later
    // use therefore stands behind toPosition.
    recruit::Position target;
    const bool toPool = !catalog.isEmpty();
    const bool toPosition = !toPool && !position.isEmpty();
    // The target is checked once, before any resume is touched. A bad target does not end the
    // request here; each resume gets its own failure result in the loop below.
    const bool targetOk = toPool       ? ownsRow("talent_catalog", "owner_id", catalog, owner)
                          : toPosition ? recruit::usablePosition(this, position, &target)
                                       : true; // the contact alone
    // A resume that is a candidate there already, or further along, stays
    // as it is: nothing is exchanged for it and nothing is charged.
    QHash<QString, QString> unchanged;
    // The resumes for which an exchange would really happen. Only these enter the reckoning of
    // points, while the loop below still goes through ids, so that the unchanged ones are reported
    // too.
    QStringList acting;
    for (const QString& id : ids) {
        // Looked up only for a usable position, as target is not meaningful otherwise. For the
        // pool and for contact data the text is empty and each id goes into acting.
        const QString why = toPosition && targetOk ? unchangedAsCandidate(target, id) : QString();
        if (why.isEmpty())
            acting << id;
        else
            unchanged.insert(id, why);
    }
    // Points are judged for the whole request before anything is written. If the acting resumes
    // need 2 points and the user has 1, no resume is exchanged, not even the first, and the answer
    // is a single result without a resume id.
    if (exchange::pointsNeeded(hrId, acting) > exchange::pointsOf(hrId)) {
        result(QString(), exchange::noPointsText());
    } else {
        // The recruiter's name for the candidate history, looked up once for all resumes.
        const QString who = recruit::hrName(hrId);
        for (const QString& id : ids) {
            QString cause;
            // The first test that fails names the cause. The checks come before the transaction,
            // so a resume refused by one of them is not exchanged and costs nothing.
            if (!mayUseResume(hrId, id))
                cause = QStringLiteral("简历不存在");
            else if (!targetOk)
                cause = toPool ? QStringLiteral("人才库目录不存在") : QStringLiteral("职位不存在");
            else if (unchanged.contains(id))
                cause = unchanged.value(id);
            else if (!inTransaction([&] {
                         // Recording the exchange and storing the resume share one transaction per
                         // resume: if the pool or the position does not take it, the exchange is
                         // given up as well. Results already reached for earlier resumes stand, so
                         // one request may return successes and failures side by side.
                         return exchange::recordExchange(hrId, id)
                                && (toPool       ? exchange::keepInPool(owner, catalog, id)
                                    : toPosition ? recruit::makeCandidate(target, id, who, hrId, originOf(owner, id))
                                                 : true);
                     }))
                cause = toPool ? QStringLiteral("保存失败") : QStringLiteral("设置失败");
            result(id, cause);
        }
    }
    // Copies the collected pointers into the response array and returns its length. A request
    // without any resume id gives an empty list.
    resp.__sizereturn_ = fillArray(this, results, &resp.return_);
    return SOAP_OK;
}

// ---- groups --------------------------------------------------------------

int Service::findGroupMember(_ns1__findGroupMember* req, _ns1__findGroupMemberResponse& resp)
{
    if (namesAnotherUser(this, toQString(req ? req->hrId : nullptr)))
        return notYours(this);
    // Answers with the whole group, colleagues included; groupMembers fills the array and the
    // returned count becomes its size.
    resp.__sizereturn_ = groupMembers(this, req ? req->hrId : nullptr, &resp.return_);
    return SOAP_OK;
}

int Service::getGroupMemberArray(_ns1__getGroupMemberArray* req, _ns1__getGroupMemberArrayResponse& resp)
{
    if (namesAnotherUser(this, toQString(req ? req->hrId : nullptr)))
        return notYours(this);
    // The same list as findGroupMember under another response type. Both go through groupMembers,
    // so a change there shows in both.
    resp.__sizereturn_ = groupMembers(this, req ? req->hrId : nullptr, &resp.return_);
    return SOAP_OK;
}

int Service::isGroupMember(_ns1__isGroupMember* req, _ns1__isGroupMemberResponse& resp)
{
    if (namesAnotherUser(this, toQString(req ? req->hrId : nullptr)))
        return notYours(this);
    // Looks at member_id only. An admin who has no member row of his own is answered with false
    // here, although groupMembers lists his group for him.
    resp.return_ = value(this,
                         exists(QStringLiteral("SELECT 1 FROM group_member WHERE member_id = ? AND del_flag = '0'"),
                                {toQString(req ? req->hrId : nullptr)}));
    return SOAP_OK;
}

} // namespace UserInfoService
