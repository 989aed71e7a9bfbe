// Stand-in position push service: positions pushed to job seekers, resumes
// that the platform recommends for a company's positions (grouped in
// events that a system message announces), friends' positions that the
// recruiter's own talent pool fits, and the letter that goes out with a
// pushed position. Tables of sql/71_push.sql.
//
// A request acts for the user of its header (positions of that user's
// company only); without a header it is taken at its word.

#include "PushPositionsServiceServer.h"
#include "standin/HandlerSupport.h"
#include "standin/handlers/RecruitSupport.h"
#include "standin/handlers/ResumeExchange.h"
#include "standin/handlers/StoredResume.h"

#include <QJsonArray>
#include <QJsonDocument>


QK_STANDIN_SERVICE(PushPositionsService::PushPositionsServiceSoap11BindingService,
                   PushPositionsService::serviceDescription,
                   "/hr/services/PushPositionsService.PushPositionsServiceHttpSoap11Endpoint/")

namespace PushPositionsService {
namespace {

using namespace qk::standin;
using namespace qk::standin::recruit;
using Service = PushPositionsServiceSoap11BindingService;

// The whole resumes kept with the rows, read back for a request's answer.
XmlStore g_xml(serviceDescription);

// Whether a statement ran (whatever rows it changed).
bool runs(const QString& sql, const QVariantList& values)
{
    QSqlQuery q(database());
    return runQuery(q, sql, values);
}

const QString kPushed = QStringLiteral("1");
const QString kRecommended = QStringLiteral("2");

/// The HR user of a live account id, when the request may act for it.
QString hrOfAccount(const struct soap* soap, const char* accountId)
{
    const QString hr = scalar(QStringLiteral("SELECT hr_user_id FROM account WHERE id = ? AND del_flag = '0'"),
                              {toQString(accountId)})
                           .toString();
    return hr.isEmpty() ? QString() : actingHr(soap, hr);
}

/// The note of a push that went by e-mail only, the money being short of
/// the text message.
const QString kSmsNotSent = QStringLiteral("已通过邮件推送；短信未发送：账户余额不足,请充值");

bool paySms(const QString& hrId, const QString& positionName, const QString& resumeId)
{
    const QString name = scalar(QStringLiteral("SELECT name FROM resume WHERE id = ?"), {resumeId}).toString();
    return paySmsFromBalance(
        hrId,
        QStringLiteral("短信推送职位“%1”给%2，支付 %3 元").arg(positionName, name, QString::number(kSmsPrice, 'f', 2)));
}

/// A linked resume: the resume, then the link's time and position id and
/// name, and how often positions were pushed to the resume.
QString linkColumns()
{
    return resumeColumns(QStringLiteral("r"))
           + QStringLiteral(", pp.create_time, p.id, p.name, (SELECT count(*) FROM position_push x "
                            "WHERE x.resume_id = r.id AND x.kind = '1' AND x.del_flag = '0')");
}
const QString kLinkFrom = QStringLiteral(
    "position_push pp JOIN resume r ON r.id = pp.resume_id JOIN position p ON p.id = pp.position_id");

/// A linked resume as `viewer` may see it: the platform's resumes carry
/// their contact only once the viewer has them (its own, or exchanged).
ns6__HrResumeVo* linkedResumeOf(struct soap* soap, const QSqlQuery& q, const QString& viewer)
{
    auto* vo = fillResume(soap, soap_new_ns6__HrResumeVo(soap), soap_new_ns11__JobSeekerVo(soap), q);
    keepContactsFor(soap, vo, viewer);
    vo->pushDate = dupOrNull(soap, q.value(20));
    vo->positionId = dupOrNull(soap, q.value(21));
    vo->positionName = dupOrNull(soap, q.value(22));
    vo->pushCount = intOrNull(soap, q.value(23));
    return vo;
}

/// One page of linked resumes that `where` (on kLinkFrom) picks, newest first.
ns11__HrPageVo* linkedPage(struct soap* soap, const QString& where, const QVariantList& values,
                           const ns11__HrPageVo* asked)
{
    const Paging paging = pagingOf(asked);
    auto* page = soap_new_ns11__HrPageVo(soap);
    const qint64 total = readPage<ns6__HrResumeVo>(
        soap,
        {linkColumns(), kLinkFrom + QStringLiteral(" WHERE ") + where, QStringLiteral("pp.create_time DESC, pp.id"),
         values},
        paging, &page->resumeVos, &page->__sizeresumeVos,
        [soap, viewer = requestHrId(soap)](const QSqlQuery& q) { return linkedResumeOf(soap, q, viewer); });
    setPaging(soap, page, paging, total);
    return page;
}

ns6__HrResumeVo* poolResumeOf(struct soap* soap, const QSqlQuery& q)
{
    auto* vo = fillResume(soap, soap_new_ns6__HrResumeVo(soap), soap_new_ns11__JobSeekerVo(soap), q);
    // The coded education and addresses, as the pool's own rows carry them.
    addResumeProfile(soap, vo, &soap_new_ns11__EducationalExperienceVo, &soap_new_ns11__WorkExperienceVo);
    return vo;
}

ns3__ExchangeResumeVo* resultOf(struct soap* soap, const QString& resumeId, bool ok, const QString& cause = {})
{
    return fillResult(soap, soap_new_ns3__ExchangeResumeVo(soap), resumeId, ok, cause);
}

/// The end of a day given as a date (or a time), for "up to that day".
QString dayEnd(const char* date)
{
    const QString d = toQString(date).left(10);
    return d.isEmpty() ? now() : d + QStringLiteral(" 23:59:59");
}

/// Friends' released positions (up to a day, and not closed before it)
/// that resumes of the HR user's talent pool fit: position id and name.
QList<QPair<QString, QString>> friendPositions(const QString& hr, const QString& until)
{
    QList<QPair<QString, QString>> out;
    QSqlQuery q(database());
    if (runQuery(q,
                 QStringLiteral(
                     "SELECT p.id, p.name FROM recruit_friend f JOIN account a ON a.hr_user_id = f.friend_hr_id "
                     "AND a.del_flag = '0' JOIN position p ON p.company_id = a.company_id "
                     "WHERE f.hr_id = ? AND %1 AND p.state = '1' AND p.del_flag = '0' AND p.release_time <= ? "
                     "AND (p.end_time IS NULL OR p.end_time = '' OR substr(p.end_time, 1, 10) >= substr(?, 1, 10)) "
                     "ORDER BY p.release_time DESC, p.id")
                     .arg(liveFriendsSql(QStringLiteral("f.hr_id"), QStringLiteral("f.friend_hr_id"))),
                 {hr, until, until}))
        while (q.next())
            out << qMakePair(q.value(0).toString(), q.value(1).toString());
    return out;
}

/// The HR user's own talent-pool resumes that fit a position: those
/// of the pool that are the user's own, the only ones a share takes.
const QString kOwnFitting =
    QStringLiteral("FROM resume r WHERE r.del_flag = '0' AND EXISTS (SELECT 1 FROM catalog_resume c "
                   "WHERE c.resume_id = r.id AND c.owner_id = r.owner_id AND c.owner_id = ? AND c.del_flag = '0') AND ")
    + kFitsPosition;

/// After kOwnFitting: leaves out the resumes the user shared for the
/// position by a time (binds the user, the position and the time): they
/// are not proposed again.
const QString kNotSharedFor = QStringLiteral(
    " AND NOT EXISTS (SELECT 1 FROM share_message_resume x JOIN share_message s ON s.id = x.msg_id "
    "WHERE x.resume_id = r.id AND s.send_hr_id = ? AND coalesce(x.position_id, s.rel_id) = ? "
    "AND s.del_flag = '0' AND s.share_time <= ?)");

/// A friend's position as its fit was counted: its id, kind and name.
struct CountedPosition
{
    QString id, kind, name;
    bool operator==(const CountedPosition& o) const { return id == o.id && kind == o.kind && name == o.name; }
};

/// Friends' positions released and not ended by the day (binds the user,
/// the day twice): id, kind and name.
QList<CountedPosition> countedPositions(const QString& hr, const QString& until)
{
    QList<CountedPosition> out;
    QSqlQuery q(database());
    if (runQuery(
            q,
            QStringLiteral(
                "SELECT p.id, p.kind, p.name FROM recruit_friend f JOIN account a ON a.hr_user_id = f.friend_hr_id "
                "AND a.del_flag = '0' JOIN position p ON p.company_id = a.company_id "
                "WHERE f.hr_id = ? AND %1 AND p.state = '1' AND p.del_flag = '0' AND p.release_time <= ? "
                "AND (p.end_time IS NULL OR p.end_time = '' OR substr(p.end_time, 1, 10) >= substr(?, 1, 10)) "
                "ORDER BY p.id")
                .arg(liveFriendsSql(QStringLiteral("f.hr_id"), QStringLiteral("f.friend_hr_id"))),
            {hr, until, until}))
        while (q.next())
            out << CountedPosition{q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
    return out;
}

/// What the recommendation line of a user depends on besides the pool
/// rows (which are noted as they change, in recommend_pending) and the
/// positions it was counted for (kept beside it): his shares, all of them
/// (the resumes he shared are counted one by one, the others by their
/// wish) and those made by the day. Not the day itself: a new day with the
/// same positions counts nothing again.
QString recommendBasis(const QString& hr, const QString& until)
{
    QStringList parts;
    QSqlQuery shares(database());
    if (runQuery(
            shares,
            QStringLiteral("SELECT count(*), max(s.share_time), count(DISTINCT coalesce(x.position_id, s.rel_id)), "
                           "count(DISTINCT x.resume_id), sum(s.share_time <= ?) "
                           "FROM share_message s JOIN share_message_resume x ON x.msg_id = s.id "
                           "WHERE s.send_hr_id = ? AND s.del_flag = '0'"),
            {until, hr})
        && shares.next())
        for (int i = 0; i < 5; ++i)
            parts << shares.value(i).toString();
    return QStringLiteral("shares|") + parts.join(QLatin1Char('|'));
}

QString positionsText(const QList<CountedPosition>& positions)
{
    QJsonArray out;
    for (const CountedPosition& p : positions)
        out.append(QJsonArray{p.id, p.kind, p.name});
    return QString::fromUtf8(QJsonDocument(out).toJson(QJsonDocument::Compact));
}

/// The positions a kept line was counted for; false when it kept none (a
/// line kept before they were).
bool positionsOf(const QVariant& text, QList<CountedPosition>* out)
{
    if (text.isNull())
        return false;
    const QJsonDocument doc = QJsonDocument::fromJson(text.toString().toUtf8());
    if (!doc.isArray())
        return false;
    for (const QJsonValue& v : doc.array()) {
        const QJsonArray a = v.toArray();
        if (a.size() != 3)
            return false;
        out->append(CountedPosition{a[0].toString(), a[1].toString(), a[2].toString()});
    }
    return true;
}

// The last line counted for a user, kept with what it was counted from and
// the count it says (one row per user, so that a restart of the platform
// keeps it too).
struct RecommendMemo
{
    bool found = false;
    QString basis;
    QString answer;
    QVariant fitting;   // null in a line kept before counts were
    QVariant positions; // null in a line kept before they were
};

RecommendMemo recommendMemo(const QString& hr)
{
    RecommendMemo memo;
    QSqlQuery q(database());
    if (runQuery(q, QStringLiteral("SELECT basis, answer, fitting, positions FROM recommend_line WHERE hr_id = ?"),
                 {hr})
        && q.next()) {
        memo.found = true;
        memo.basis = q.value(0).toString();
        memo.answer = q.value(1).toString();
        memo.fitting = q.value(2);
        memo.positions = q.value(3);
    }
    return memo;
}

// The pool rows noted since are counted in with it.
bool keepRecommendMemo(const QString& hr, const QString& basis, const QString& answer, int fitting,
                       const QList<CountedPosition>& positions)
{
    return changed(QStringLiteral("INSERT INTO recommend_line (hr_id, basis, answer, fitting, positions) "
                                  "VALUES (?, ?, ?, ?, ?) ON CONFLICT(hr_id) DO UPDATE SET basis = excluded.basis, "
                                  "answer = excluded.answer, fitting = excluded.fitting, "
                                  "positions = excluded.positions"),
                   // No line is kept too (a null text would be refused).
                   {hr, basis, answer.isNull() ? QStringLiteral("") : answer, fitting, positionsText(positions)})
               == 1
           && runs(QStringLiteral("DELETE FROM recommend_pending WHERE owner_id = ?"), {hr});
}

// Past this many noted rows one pass over the pool costs less.
constexpr int kMostNotedRows = 10000;

// The user's pool resumes with a wish, as they are now (binds the user).
const QString kInPoolNow = QStringLiteral(
    "r.del_flag = '0' AND r.hope_professional <> '' AND EXISTS (SELECT 1 FROM catalog_resume c "
    "WHERE c.resume_id = r.id AND c.owner_id = r.owner_id AND c.owner_id = ? AND c.del_flag = '0')");

// Resume `%1` was shared by the user (binds the user): such resumes are
// counted one by one, as a share takes a resume out for its position.
const QString kSharedByUser = QStringLiteral(
    "EXISTS (SELECT 1 FROM share_message_resume x JOIN share_message s ON s.id = x.msg_id "
    "WHERE x.resume_id = %1 AND s.send_hr_id = ? AND s.del_flag = '0')");

/// "EXISTS (...)": the wish `hope` fits one of `positions` (binds them onto
/// `values`), the fit of kFitsPosition; with `resume`, only a position the
/// resume was not shared for by a time (binds the user and the time).
QString fitsOneOf(const QString& hope, const QStringList& positions, QVariantList& values, const QString& resume = {},
                  const QString& hr = {}, const QString& until = {})
{
    QStringList marks;
    for (const QString& position : positions) {
        marks << QStringLiteral("?");
        values << position;
    }
    QString notShared;
    if (!resume.isEmpty()) {
        values << hr << until;
        notShared = QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM share_message_resume x JOIN share_message s "
                                   "ON s.id = x.msg_id WHERE x.resume_id = %1 AND s.send_hr_id = ? "
                                   "AND coalesce(x.position_id, s.rel_id) = fp.id AND s.del_flag = '0' "
                                   "AND s.share_time <= ?)")
                        .arg(resume);
    }
    return QStringLiteral("EXISTS (SELECT 1 FROM position fp WHERE fp.id IN (%1) "
                          "AND (instr(';' || %2 || ';', ';' || fp.kind || ';') > 0 "
                          "OR instr(%2, fp.name) > 0 OR instr(fp.name, %2) > 0)%3)")
        .arg(marks.join(QLatin1Char(',')), hope, notShared);
}

// The user's pool counted by wish (the resumes he shared left out), once
// over the whole pool.
bool countPoolByWish(const QString& hr)
{
    return runs(QStringLiteral("DELETE FROM recommend_hope WHERE owner_id = ?"), {hr})
           && runs(QStringLiteral("INSERT INTO recommend_hope (owner_id, hope, n) SELECT ?, r.hope_professional, "
                                  "count(*) FROM resume r WHERE ")
                       + kInPoolNow + QStringLiteral(" AND NOT ") + kSharedByUser.arg(QStringLiteral("r.id"))
                       + QStringLiteral(" GROUP BY r.hope_professional"),
                   {hr, hr, hr});
}

// The pool rows noted since the last count moved from the wish they had
// then to the one they have now.
bool countNotedRowsIn(const QString& hr)
{
    const QString add = QStringLiteral(" ON CONFLICT(owner_id, hope) DO UPDATE SET n = n + excluded.n");
    return runs(QStringLiteral("INSERT INTO recommend_hope (owner_id, hope, n) SELECT ?, p.old_hope, -count(*) "
                               "FROM recommend_pending p WHERE p.owner_id = ? AND p.old_hope <> '' AND NOT ")
                    + kSharedByUser.arg(QStringLiteral("p.resume_id")) + QStringLiteral(" GROUP BY p.old_hope") + add,
                {hr, hr, hr})
           && runs(QStringLiteral("INSERT INTO recommend_hope (owner_id, hope, n) SELECT ?, r.hope_professional, "
                                  "count(*) FROM resume r WHERE r.id IN (SELECT resume_id FROM recommend_pending "
                                  "WHERE owner_id = ?) AND ")
                       + kInPoolNow + QStringLiteral(" AND NOT ") + kSharedByUser.arg(QStringLiteral("r.id"))
                       + QStringLiteral(" GROUP BY r.hope_professional") + add,
                   {hr, hr, hr, hr})
           && runs(QStringLiteral("DELETE FROM recommend_hope WHERE owner_id = ? AND n = 0"), {hr});
}

// The user's pool resumes that fit one of the positions (not shared for
// it already): the wishes counted that fit, and the resumes he shared one
// by one.
int fittingResumes(const QString& hr, const QStringList& positions, const QString& until)
{
    if (positions.isEmpty())
        return 0;
    QVariantList byWish{hr};
    const int counted = scalar(QStringLiteral(
                                   "SELECT coalesce(sum(h.n), 0) FROM recommend_hope h WHERE h.owner_id = ? AND ")
                                   + fitsOneOf(QStringLiteral("h.hope"), positions, byWish),
                               byWish)
                            .toInt();
    QVariantList shared{hr, hr};
    const QString sharedSql =
        QStringLiteral("SELECT count(*) FROM resume r WHERE r.id IN (SELECT x.resume_id FROM share_message_resume x "
                       "JOIN share_message s ON s.id = x.msg_id WHERE s.send_hr_id = ? AND s.del_flag = '0') AND ")
        + kInPoolNow + QStringLiteral(" AND ")
        + fitsOneOf(QStringLiteral("r.hope_professional"), positions, shared, QStringLiteral("r.id"), hr, until);
    return counted + scalar(sharedSql, shared).toInt();
}

QStringList idsOf(const QList<CountedPosition>& positions)
{
    QStringList out;
    for (const CountedPosition& p : positions)
        out << p.id;
    return out;
}

/// A released position of one of the HR user's friends (a recruiter friend
/// or a chat friend).
bool friendsPosition(const QString& hr, const QString& positionId, Position* out)
{
    QSqlQuery q(database());
    if (positionId.isEmpty()
        || !runQuery(q,
                     QStringLiteral("SELECT p.id, p.company_id, p.hr_id, p.name, p.state, p.head_count FROM position p "
                                    "WHERE p.id = ? AND p.del_flag = '0' AND p.state = '1' AND (p.hr_id IN "
                                    "(SELECT rf.friend_hr_id FROM recruit_friend rf WHERE rf.hr_id = ? AND ")
                         + liveFriendsSql(QStringLiteral("rf.hr_id"), QStringLiteral("rf.friend_hr_id"))
                         + QStringLiteral(") OR p.hr_id IN "
                                          "(SELECT fa.hr_user_id FROM friend f JOIN account me ON me.id = f.account_id "
                                          "JOIN account fa ON fa.id = f.friend_account_id WHERE me.hr_user_id = ? "
                                          "AND f.del_flag = '0'))"),
                     {positionId, hr, hr})
        || !q.next())
        return false;
    *out = Position{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                    q.value(3).toString(), q.value(4).toString(), q.value(5).toInt()};
    return true;
}

/// The line of work of a position's name, for resumes that hope for work
/// of the same kind: its first two characters after a rank ("高级产品经理"
/// gives "产品").
QString lineOfWork(QString name)
{
    for (const QString& rank : {QStringLiteral("高级"), QStringLiteral("资深"), QStringLiteral("初级")})
        if (name.startsWith(rank))
            name = name.mid(rank.size());
    return name.left(2);
}

} // namespace

// ---- pushing positions ---------------------------------------------------

int Service::pushPosition(_ns1__pushPosition* req, _ns1__pushPositionResponse& resp)
{
    Position p;
    const QString sendType = req ? toQString(req->sendType) : QString();
    const bool usable = req && req->positionVo && usablePosition(this, toQString(req->positionVo->id), &p)
                        && p.state == QLatin1String("1");
    const bool sendable = sendType == QLatin1String("1") || sendType == QLatin1String("2")
                          || sendType == QLatin1String("3");
    const QString hr = requestHrId(this).isEmpty() ? p.hrId : requestHrId(this);
    // A text message is paid from the account's money; an e-mail is free.
    const bool bySms = sendType == QLatin1String("2") || sendType == QLatin1String("3");
    std::vector<ns3__ExchangeResumeVo*> results;
    for (const QString& resumeId : splitIds(req ? req->resIds : nullptr)) {
        if (!usable)
            results.push_back(resultOf(this, resumeId, false, QStringLiteral("职位不存在、未发布或无权操作")));
        else if (!sendable)
            results.push_back(resultOf(this, resumeId, false, QStringLiteral("发送方式无效")));
        else if (!exists(QStringLiteral("SELECT 1 FROM resume WHERE id = ? AND del_flag = '0'"), {resumeId}))
            results.push_back(resultOf(this, resumeId, false, QStringLiteral("简历不存在")));
        else if (!mayUseResume(hr, resumeId))
            results.push_back(resultOf(this, resumeId, false, notYourResumeText()));
        else if (exists(QStringLiteral("SELECT 1 FROM position_push WHERE position_id = ? AND resume_id = ? "
                                       "AND kind = '1' AND del_flag = '0'"),
                        {p.id, resumeId}))
            results.push_back(resultOf(this, resumeId, false, QStringLiteral("已推送过该职位")));
        else if (sendType == QLatin1String("2") && !mayPaySms(hr))
            results.push_back(resultOf(this, resumeId, false, QStringLiteral("账户余额不足,请充值")));
        else {
            // Both ways and the money short of the text message: the free
            // e-mail still goes, and only what went is paid.
            const bool smsToo = bySms && mayPaySms(hr);
            const QString sentAs = bySms && !smsToo ? QStringLiteral("1") : sendType;
            auto* r = resultOf(this, resumeId, inTransaction([&] {
                                   return changed(QStringLiteral("INSERT INTO position_push (id, position_id, "
                                                                 "resume_id, kind, send_type, hr_id, create_time) "
                                                                 "VALUES (?, ?, ?, '1', ?, ?, ?)"),
                                                  {newId(), p.id, resumeId, sentAs, hr, now()})
                                              == 1
                                          && (!smsToo || paySms(hr, p.name, resumeId));
                               }),
                               QStringLiteral("推送失败"));
            if (bySms && !smsToo && r->status && QString::fromUtf8(r->status) == QStringLiteral("成功"))
                r->failureCause = dup(this, kSmsNotSent);
            results.push_back(r);
        }
    }
    resp.__sizereturn_ = fillArray(this, results, &resp.return_);
    return SOAP_OK;
}

int Service::deletePushResume(_ns1__deletePushResume* req, _ns1__deletePushResumeResponse& resp)
{
    Position p;
    const bool usable = req && usablePosition(this, toQString(req->relId), &p);
    std::vector<ns3__ExchangeResumeVo*> results;
    for (const QString& resumeId : splitIds(req ? req->resId : nullptr)) {
        const bool ok = usable
                        && changed(QStringLiteral("UPDATE position_push SET del_flag = '1' WHERE position_id = ? "
                                                  "AND resume_id = ? AND kind = '1' AND del_flag = '0'"),
                                   {p.id, resumeId})
                               > 0;
        results.push_back(resultOf(this, resumeId, ok, QStringLiteral("该职位下没有这份简历")));
    }
    resp.__sizereturn_ = fillArray(this, results, &resp.return_);
    return SOAP_OK;
}

// The resumes a position was pushed to. The platform's own recommendations
// are read through the recommendation operations (getResume, getHrResumeVos).
int Service::getPushPositionResumes(_ns1__getPushPositionResumes* req, _ns1__getPushPositionResumesResponse& resp)
{
    Position p;
    if (!req || !usablePosition(this, toQString(req->posId), &p))
        return soap_senderfault("No such position of yours", nullptr);
    QVariantList values{p.id};
    QString where = QStringLiteral("pp.position_id = ? AND pp.kind = '1' AND pp.del_flag = '0' AND r.del_flag = '0'");
    const QString key = req->searcher && req->searcher->searcherConditionVo
                            ? toQString(req->searcher->searcherConditionVo->keyWord).trimmed()
                            : QString();
    if (!key.isEmpty()) {
        where += QStringLiteral(" AND (instr(r.name, ?) > 0 OR instr(%1, ?) > 0)")
                     .arg(keyNamesSql(QStringLiteral("r.hope_professional")));
        values << key << key;
    }
    resp.return_ = linkedPage(this, where, values, req->page);
    return SOAP_OK;
}

// The letter that goes out with a pushed position; the recruiter's own
// texts go in as they are.
int Service::applicationLetter(_ns1__applicationLetter* req, _ns1__applicationLetterResponse& resp)
{
    if (!req || !req->positionVo)
        return SOAP_OK;
    const ns12__PositionVo* vo = req->positionVo;
    Position p;
    QString name = toQString(vo->positionName), place = toQString(vo->workLocations);
    QString salary = toQString(vo->salaryRange), description = toQString(vo->positionDesc);
    QString company = requestCompany(this);
    if (usablePosition(this, toQString(vo->id), &p)) {
        QSqlQuery q(database());
        if (runQuery(q, QStringLiteral("SELECT name, work_location, salary, description FROM position WHERE id = ?"),
                     {p.id})
            && q.next()) {
            name = q.value(0).toString();
            place = q.value(1).toString();
            salary = q.value(2).toString();
            description = q.value(3).toString();
        }
        company = p.companyId;
    }
    const QString companyName = scalar(QStringLiteral("SELECT name FROM company WHERE id = ?"), {company}).toString();
    QString letter = QStringLiteral("您好！\n%1正在招聘“%2”，我们觉得您很合适。").arg(companyName, name);
    place = districtNames(place);
    if (!codeName(QStringLiteral("2345"), salary).isEmpty())
        salary = codeName(QStringLiteral("2345"), salary);
    if (!place.isEmpty())
        letter += QStringLiteral("\n工作地点：%1").arg(place);
    if (!salary.isEmpty())
        letter += QStringLiteral("\n薪资：%1").arg(salary);
    if (!description.isEmpty())
        letter += QStringLiteral("\n职位描述：%1").arg(description);
    resp.return_ = dup(this, letter + QStringLiteral("\n如有意向，欢迎投递简历。"));
    return SOAP_OK;
}

// ---- recommendations -------------------------------------------------------

// Asks the platform to recommend resumes for a position: the pool's and
// the company's resumes that fit it and are not linked to it yet become
// one new event, announced by a system message to the user. The answer is
// that message's id (what the recommendation pop-up opens); empty when
// nothing was recommended.
int Service::recommendPositionResume(_ns1__recommendPositionResume* req, _ns1__recommendPositionResumeResponse& resp)
{
    // hrId may be the user's take-office id.
    const QString named = req ? toQString(req->hrId) : QString();
    const QString hr = actingHr(
        this, scalar(QStringLiteral("SELECT hr_user_id FROM account WHERE (hr_user_id = ? OR take_office_id = ?) "
                                    "AND del_flag = '0'"),
                     {named, named})
                  .toString());
    Position p;
    if (hr.isEmpty() || !req || !usablePosition(this, toQString(req->relId), &p) || companyOfHr(hr) != p.companyId)
        return soap_senderfault("No such position of yours", nullptr);
    const QString event = newId();
    const QString message = newId();
    int added = 0;
    const bool announced = inTransaction([&] {
        added = changed(
            QStringLiteral("INSERT INTO position_push (id, position_id, resume_id, kind, event_id, create_time) "
                           "SELECT lower(hex(randomblob(16))), ?, r.id, '2', ?, ? FROM resume r "
                           "WHERE r.del_flag = '0' AND (r.owner_id IS NULL OR r.owner_id = ?) AND ")
                + kFitsPosition
                + QStringLiteral(" AND r.id NOT IN (SELECT resume_id FROM position_push WHERE position_id = ? "
                                 "AND del_flag = '0') AND r.id NOT IN (SELECT resume_id FROM applicant "
                                 "WHERE position_id = ? AND del_flag = '0')"),
            {p.id, event, now(), hr, p.id, p.id, p.id});
        return added <= 0
               || (changed(
                       QStringLiteral("INSERT INTO system_notice (id, receive_account_id, title, content, "
                                      "msg_kind, send_account_id, send_account_name, send_id, receive_time, "
                                      "read_flag) VALUES (?, ?, '系统推荐简历', ?, '3', 'system', '系统', "
                                      "'system', ?, '0')"),
                       {message, hr, QStringLiteral("系统为职位“%1”推荐了%2份新简历。").arg(p.name).arg(added), now()})
                       == 1
                   && changed(QStringLiteral("INSERT INTO recommend_event (id, position_id, receive_message_id, "
                                             "start_time, end_time, create_time) VALUES (?, ?, ?, ?, ?, ?)"),
                              {event, p.id, message, now().left(10), now().left(10), now()})
                          == 1);
    });
    resp.return_ = dup(this, announced && added > 0 ? message : QString());
    return SOAP_OK;
}

// The events that a system message of the user announced.
int Service::getSysRecommendResume(_ns1__getSysRecommendResume* req, _ns1__getSysRecommendResumeResponse& resp)
{
    const QString message = req ? toQString(req->receiveMessageId) : QString();
    const QString receiver = scalar(QStringLiteral(
                                        "SELECT receive_account_id FROM system_notice WHERE id = ? AND del_flag = '0'"),
                                    {message})
                                 .toString();
    if (receiver.isEmpty() || actingHr(this, receiver).isEmpty())
        return soap_senderfault("Not your message", nullptr);
    resp.__sizereturn_ = collect<ns12__SysRecommendResumeVo>(
        this,
        QStringLiteral("SELECT e.id, e.position_id, p.name, p.work_location, e.start_time, e.end_time, "
                       "(SELECT count(*) FROM position_push x WHERE x.event_id = e.id), "
                       // Still recommended and not yet read, as the event's list marks its rows.
                       "(SELECT count(*) FROM position_push x WHERE x.event_id = e.id AND x.del_flag = '0' "
                       "AND x.read_flag = '0') "
                       "FROM recommend_event e JOIN position p ON p.id = e.position_id "
                       "WHERE e.receive_message_id = ? ORDER BY e.create_time, e.id"),
        {message}, &resp.return_, [this](const QSqlQuery& q) {
            auto* s = soap_new_ns12__SysRecommendResumeVo(this);
            s->eventId = dupOrNull(this, q.value(0));
            s->relId = dupOrNull(this, q.value(1));
            s->positionName = dupOrNull(this, q.value(2));
            s->workLocation = dupOrNull(this, q.value(3));
            s->startTime = dupOrNull(this, q.value(4));
            s->endTime = dupOrNull(this, q.value(5));
            s->total = intOrNull(this, q.value(6));
            s->theCount = intOrNull(this, q.value(7));
            return s;
        });
    return SOAP_OK;
}

// Marks an event as seen.
// Marks an event seen, or one recommended resume of an event (the number
// getResume gives it).
int Service::updateRecommend(_ns1__updateRecommend* req, _ns1__updateRecommendResponse& resp)
{
    const QString id = req ? toQString(req->recommendId) : QString();
    QString position = scalar(QStringLiteral("SELECT position_id FROM recommend_event WHERE id = ?"), {id}).toString();
    QString table = QStringLiteral("recommend_event");
    if (position.isEmpty()) {
        position = scalar(QStringLiteral("SELECT position_id FROM position_push WHERE id = ? AND kind = '2'"), {id})
                       .toString();
        table = QStringLiteral("position_push");
    }
    resp.return_ = value(
        this, usablePosition(this, position)
                  && changed(QStringLiteral("UPDATE %1 SET read_flag = '1' WHERE id = ?").arg(table), {id}) == 1);
    return SOAP_OK;
}

// The resumes of a position's recommendations, page by page (one event's
// when it is named, recommended between the two dates when they are given).
int Service::getResume(_ns1__getResume* req, _ns1__getResumeResponse& resp)
{
    g_xml.startRequest();
    Position p;
    if (!req || !usablePosition(this, toQString(req->relId), &p))
        return soap_senderfault("No such position of yours", nullptr);
    QVariantList values{p.id};
    QString where = QStringLiteral(
                        "pp.position_id = ? AND pp.kind = '2' AND pp.del_flag = '0' AND r.del_flag = '0' AND ")
                    + dateRange(QStringLiteral("pp.create_time"), toQString(req->startDate), toQString(req->endDate),
                                values);
    if (!toQString(req->eventId).isEmpty()) {
        where += QStringLiteral(" AND pp.event_id = ?");
        values << toQString(req->eventId);
    }
    // Each row also tells its recommendation's number and read mark, and
    // where the resume is kept: "1" the user's talent pool, "2" the
    // company's shared pool, none: a resume to pay for.
    const QString hr = requestHrId(this);
    values.prepend(hr);
    const Paging paging = pagingOf(req->page);
    auto* page = soap_new_ns11__HrPageVo(this);
    const qint64 total = readPage<ns6__HrResumeVo>(
        this,
        {linkColumns()
             + QStringLiteral(", pp.id, pp.read_flag, CASE WHEN mine.resume_id IS NOT NULL THEN '1' "
                              "WHEN EXISTS (SELECT 1 FROM shared_resume s WHERE s.resume_id = r.id) THEN '2' END"),
         kLinkFrom
             + QStringLiteral(
                 " LEFT JOIN (SELECT DISTINCT t.resume_id FROM talent_pool_relation t WHERE t.owner_id = ? "
                 "AND t.del_flag = '0') mine ON mine.resume_id = r.id WHERE ")
             + where,
         QStringLiteral("pp.create_time DESC, pp.id"), values},
        paging, &page->resumeVos, &page->__sizeresumeVos, [this, hr](const QSqlQuery& q) {
            ns6__HrResumeVo* vo = linkedResumeOf(this, q, hr);
            vo->createTime = vo->pushDate; // the recommendation's date
            vo->resumeNo = dupOrNull(this, q.value(24));
            vo->attentionFlag = dupOrNull(this, q.value(25));
            vo->keyWord = dupOrNull(this, q.value(26));
            // The highest education and the last job, as the resume's own
            // window shows them.
            addResumeProfile(this, vo, &soap_new_ns11__EducationalExperienceVo, &soap_new_ns11__WorkExperienceVo);
            addStoredResume(g_xml, vo, storedResumeXml(toQString(vo->id)), false, &soap_new_ns6__HrResumeVo, true);
            return vo;
        });
    setPaging(this, page, paging, total);
    resp.return_ = page;
    return SOAP_OK;
}

// All resumes recommended for a position.
int Service::getHrResumeVos(_ns1__getHrResumeVos* req, _ns1__getHrResumeVosResponse& resp)
{
    const QString hr = req ? actingHr(this, toQString(req->hrId)) : QString();
    Position p;
    if (!hr.isEmpty() && !usablePosition(this, toQString(req->relId))
        && friendsPosition(hr, toQString(req->relId), &p)) {
        // A friend's released position: the resumes of the user's own pool
        // that suit it, to share with the friend.
        const QString line = lineOfWork(p.name);
        resp.__sizereturn_ = collect<ns6__HrResumeVo>(
            this,
            QStringLiteral("SELECT %1 ").arg(resumeColumns(QStringLiteral("r"))) + kOwnFitting
                + QStringLiteral(" OR (r.del_flag = '0' AND EXISTS (SELECT 1 FROM catalog_resume c "
                                 "WHERE c.resume_id = r.id AND c.owner_id = r.owner_id AND c.owner_id = ? "
                                 "AND c.del_flag = '0') AND length(?) > 1 "
                                 "AND instr(%1, ?) > 0) ORDER BY r.id")
                      .arg(keyNamesSql(QStringLiteral("r.hope_professional"))),
            {hr, p.id, hr, line, line}, &resp.return_, [this](const QSqlQuery& q) { return poolResumeOf(this, q); });
        return SOAP_OK;
    }
    if (hr.isEmpty() || !usablePosition(this, toQString(req->relId), &p) || companyOfHr(hr) != p.companyId)
        return soap_senderfault("No such position of yours", nullptr);
    resp.__sizereturn_ = collect<ns6__HrResumeVo>(
        this,
        QStringLiteral("SELECT %1 FROM %2 WHERE pp.position_id = ? AND pp.kind = '2' AND pp.del_flag = '0' "
                       "AND r.del_flag = '0' ORDER BY pp.create_time DESC, pp.id")
            .arg(linkColumns(), kLinkFrom),
        {p.id}, &resp.return_, [this, hr](const QSqlQuery& q) { return linkedResumeOf(this, q, hr); });
    return SOAP_OK;
}

// The day's recommendations for the account's company, each with its position.
int Service::getDailyRecommendResumeBy(_ns1__getDailyRecommendResumeBy* req,
                                       _ns1__getDailyRecommendResumeByResponse& resp)
{
    const QString hr = req ? hrOfAccount(this, req->accId) : QString();
    if (hr.isEmpty())
        return soap_senderfault("Not your account", nullptr);
    // Each with the stage it has reached at that position, if any.
    resp.__sizereturn_ = collect<ns6__HrResumeVo>(
        this,
        QStringLiteral("SELECT %1, (SELECT a.recruit_status FROM applicant a WHERE a.position_id = p.id "
                       "AND a.resume_id = r.id AND a.del_flag = '0') FROM %2 WHERE p.company_id = ? "
                       "AND p.del_flag = '0' AND pp.kind = '2' AND pp.del_flag = '0' AND r.del_flag = '0' "
                       "AND substr(pp.create_time, 1, 10) = ? ORDER BY pp.create_time DESC, pp.id")
            .arg(linkColumns(), kLinkFrom),
        {companyOfHr(hr), toQString(req->date).left(10)}, &resp.return_, [this, hr](const QSqlQuery& q) {
            ns6__HrResumeVo* vo = linkedResumeOf(this, q, hr);
            vo->recruitmentStatus = dupOrNull(this, q.value(24));
            // The coded education and current address, where the client's
            // resume record reads them, as the pool's rows carry them.
            addResumeProfile(this, vo, &soap_new_ns11__EducationalExperienceVo, &soap_new_ns11__WorkExperienceVo);
            return vo;
        });
    return SOAP_OK;
}

// Friends' released positions that the account's own talent pool fits,
// each with the fitting resumes.
int Service::getRecommendFriendsAndPosition(_ns1__getRecommendFriendsAndPosition* req,
                                            _ns1__getRecommendFriendsAndPositionResponse& resp)
{
    const QString hr = req ? hrOfAccount(this, req->accId) : QString();
    if (hr.isEmpty())
        return soap_senderfault("Not your account", nullptr);
    std::vector<ns11__RecommendFriendsAndPositionVo*> entries;
    const QString until = dayEnd(req->date);
    for (const auto& fp : friendPositions(hr, until)) {
        auto* e = soap_new_ns11__RecommendFriendsAndPositionVo(this);
        e->__sizeresumeVos = collect<ns6__HrResumeVo>(
            this,
            QStringLiteral("SELECT %1 ").arg(resumeColumns(QStringLiteral("r"))) + kOwnFitting + kNotSharedFor
                + QStringLiteral(" ORDER BY r.id"),
            {hr, fp.first, hr, fp.first, until}, &e->resumeVos,
            [this](const QSqlQuery& q) { return poolResumeOf(this, q); });
        if (e->__sizeresumeVos == 0)
            continue;
        QSqlQuery q(database());
        if (runQuery(q,
                     QStringLiteral("SELECT %1, %2 FROM position p %3 "
                                    "JOIN account a ON a.hr_user_id = p.hr_id JOIN company c ON c.id = p.company_id "
                                    "WHERE p.id = ?")
                         .arg(QLatin1String(kFriendColumns), QLatin1String(kPositionFigures),
                              QLatin1String(kPositionFigureJoins)),
                     {fp.first})
            && q.next()) {
            e->friendInfoVo = fillFriend(this, soap_new_ns8__FriendInfoVo(this), soap_new_ns3__UserInfoVo(this), q);
            e->positionVo = fillPosition(this, soap_new_ns12__PositionVo(this), RowAt{q, kFriendColumnCount});
            // A friend of another company shows the posting, not its figures.
            if (!mayActForCompany(this, q.value(2).toString()))
                leaveOutFigures(e->positionVo);
        }
        entries.push_back(e);
    }
    resp.__sizereturn_ = fillArray(this, entries, &resp.return_);
    return SOAP_OK;
}

// A line for the main window when friends' positions fit the pool.
int Service::getRecommendResumeMessage(_ns1__getRecommendResumeMessage* req,
                                       _ns1__getRecommendResumeMessageResponse& resp)
{
    const QString hr = req ? hrOfAccount(this, req->accId) : QString();
    if (hr.isEmpty())
        return soap_senderfault("Not your account", nullptr);
    const QString until = dayEnd(req->date);
    // Every login asks. The pool is kept counted by wish: scanned only when
    // the resumes shared changed, or too many of its rows did; rows
    // changed since the last count are counted into it. A day on which a
    // friend's position opens or ends counts only the wishes again.
    const QString basis = recommendBasis(hr, until);
    const QList<CountedPosition> positions = countedPositions(hr, until);
    const RecommendMemo memo = recommendMemo(hr);
    QList<CountedPosition> countedFor;
    const bool sameBasis = memo.found && memo.basis == basis && !memo.fitting.isNull()
                           && positionsOf(memo.positions, &countedFor);
    const int noted = sameBasis ? scalar(QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM recommend_pending "
                                                        "WHERE owner_id = ? LIMIT ?)"),
                                         {hr, kMostNotedRows + 1})
                                      .toInt()
                                : 0;
    QString answer = memo.answer;
    if (!sameBasis || noted > 0 || countedFor != positions) {
        const bool kept = inTransaction([&] {
            if (sameBasis && noted <= kMostNotedRows ? !countNotedRowsIn(hr) : !countPoolByWish(hr))
                return false;
            const int fitting = fittingResumes(hr, idsOf(positions), until);
            answer = fitting == 0 ? QString() : QStringLiteral("您有%1份简历符合好友发布的招聘要求").arg(fitting);
            return keepRecommendMemo(hr, basis, answer, fitting, positions);
        });
        if (!kept)
            return soap_receiverfault("The recommendation line could not be counted", nullptr);
    }
    resp.return_ = dup(this, answer);
    return SOAP_OK;
}

} // namespace PushPositionsService
