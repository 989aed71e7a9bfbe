// Stand-in resume sharing service: the operations that the client calls,
// on the tables of sql/80_share.sql (friendships of sql/82_chat.sql).
//
// A share is one message per receiver with its resumes; the receiver also
// gets a system notice of the same id and kind "22", which is where its
// read mark lives. The sender lists its messages with getShareRecordVos,
// the receiver with getShareResumeRecordVos. Only the sharer's own
// resumes and those of its talent pool may be shared, only with friends,
// and only up to the daily quota. A request
// whose user-name header names another user than the one it acts for is
// refused with a fault; the one-way setters answer with the default fault.

#include <QSqlDatabase>
#include <QSqlQuery>

#include <algorithm>
#include <map>
#include <vector>

#include "ShareResumeServiceServer.h"

#include "ResumeExchange.h"
#include "SocialSupport.h"
#include "StoredResume.h"

QK_STANDIN_SERVICE(ShareResumeService::ShareResumeServiceSoap11BindingService, ShareResumeService::serviceDescription,
                   "/hr/services/ShareResumeService.ShareResumeServiceHttpSoap11Endpoint/")
QK_STANDIN_SERVICE(ShareResumeService::ShareResumeServiceSoap11BindingService, ShareResumeService::serviceDescription,
                   "/hr/services/ShareResumeService")

namespace ShareResumeService {
namespace {

using namespace qk::standin;
using namespace qk::standin::social;
using Service = ShareResumeServiceSoap11BindingService;

/// The stored resumes a list's rows take their summaries from.
XmlStore g_xml(serviceDescription);

QString text(const char* s)
{
    return toQString(s);
}

int refuse(struct soap* soap)
{
    return soap_sender_fault(soap, "Not your data", nullptr);
}

// ---- quota -----------------------------------------------------------------

int dailyQuota()
{
    const QVariant v = scalar(QStringLiteral("SELECT value FROM standin_meta WHERE key = 'daily_share_quota'"));
    return v.isNull() ? 20 : v.toInt();
}

QString today()
{
    return now().left(10);
}

/// Resumes an HR user shared on a day ("yyyy-MM-dd"): one per resume and
/// receiver, and one per resume shared with the platform.
int sharedOn(const QString& hrId, const QString& day)
{
    return scalar(
               QStringLiteral("SELECT (SELECT count(*) FROM share_message_resume x JOIN share_message s "
                              "ON s.id = x.msg_id WHERE s.send_hr_id = ? AND substr(s.share_time, 1, 10) = ?) + "
                              "(SELECT count(*) FROM shared_resume WHERE hr_id = ? AND substr(share_time, 1, 10) = ?)"),
               {hrId, day, hrId, day})
        .toInt();
}

int quotaLeft(const QString& hrId, const QString& day)
{
    return qMax(0, dailyQuota() - sharedOn(hrId, day));
}

// ---- people and resumes ----------------------------------------------------

/// What an HR user may share: its own resumes, and those it keeps in its
/// talent pool (the pool of its data owner). The receiver sees a contact
/// only once it is its own or exchanged.
bool mayShare(const QString& hrId, const QString& resumeId)
{
    return ownsRow("resume", "owner_id", resumeId, hrId)
           || exists(QStringLiteral("SELECT 1 FROM catalog_resume cr JOIN talent_catalog c ON c.id = cr.catalog_id "
                                    "AND c.del_flag = '0' JOIN resume r ON r.id = cr.resume_id AND r.del_flag = '0' "
                                    "WHERE cr.resume_id = ? AND cr.del_flag = '0' AND cr.owner_id IN (?, "
                                    "(SELECT data_owner_id FROM account WHERE hr_user_id = ? AND del_flag = '0'))"),
                     {resumeId, hrId, hrId});
}

/// The display name of an HR user in message texts.
QString nameOfHr(const QString& hrId)
{
    return scalar(QStringLiteral("SELECT coalesce(real_name, account_name) FROM account WHERE hr_user_id = ? "
                                 "AND del_flag = '0'"),
                  {hrId})
        .toString();
}

/// Writes one share message from sender to receiver (HR user ids) with
/// its (resume, position) rows, and the receiver's notice of it.
bool writeMessage(const QString& senderHr, const QString& receiverHr, const QString& relId,
                  const std::vector<std::pair<QString, QString>>& rows, const QString& content)
{
    const QString id = newId();
    const QString time = now();
    bool ok = changed(QStringLiteral("INSERT INTO share_message (id, send_hr_id, receive_hr_id, msg_kind, title, "
                                     "content, rel_id, share_time) VALUES (?, ?, ?, '22', ?, ?, ?, ?)"),
                      {id, senderHr, receiverHr, QStringLiteral("好友分享简历"), content,
                       relId.isEmpty() ? QVariant(QVariant::String) : QVariant(relId), time})
              == 1;
    int sort = 0;
    for (const auto& row : rows)
        ok = ok
             && changed(
                    QStringLiteral("INSERT INTO share_message_resume (msg_id, resume_id, position_id, sort_no) "
                                   "VALUES (?, ?, ?, ?)"),
                    {id, row.first, row.second.isEmpty() ? QVariant(QVariant::String) : QVariant(row.second), ++sort})
                    == 1;
    return ok
           && changed(QStringLiteral("INSERT INTO system_notice (id, receive_account_id, title, content, msg_kind, "
                                     "send_account_id, send_account_name, send_id, receive_time, read_flag) "
                                     "SELECT ?, ?, ?, ?, '22', id, account_name, hr_user_id, ?, '0' FROM account "
                                     "WHERE hr_user_id = ? AND del_flag = '0'"),
                      {id, receiverHr, QStringLiteral("好友分享简历"), content, time, senderHr})
                  == 1;
}

// ---- answers ---------------------------------------------------------------

// A shared resume as the caller may see it: contact details only once it
// is the caller's own or exchanged.
ns10__HrResumeVo* hrResumeOf(struct soap* soap, const QSqlQuery& q)
{
    auto* vo = fillHrResume(soap, soap_new_ns10__HrResumeVo(soap), soap_new_ns14__JobSeekerVo(soap),
                            soap_new_ns14__EducationalExperienceVo(soap), soap_new_ns14__WorkExperienceVo(soap), q);
    keepContactsFor(soap, vo, requestHrId(soap));
    // The coded profile (districts, highest education, last job) as the
    // pool's rows carry it.
    addResumeProfile(soap, vo, &soap_new_ns14__EducationalExperienceVo, &soap_new_ns14__WorkExperienceVo);
    return vo;
}

/// The resumes of a message, optionally only those for one position.
int messageResumes(struct soap* soap, const QString& msgId, const QVariant& positionId, ns10__HrResumeVo*** out)
{
    QString sql = QStringLiteral("SELECT %1 FROM share_message_resume x JOIN resume r ON r.id = x.resume_id "
                                 "WHERE x.msg_id = ? ")
                      .arg(QLatin1String(resumeRowColumns()));
    QVariantList values{msgId};
    if (positionId.isValid()) {
        sql += positionId.isNull() ? QStringLiteral("AND x.position_id IS NULL ")
                                   : QStringLiteral("AND x.position_id = ? ");
        if (!positionId.isNull())
            values << positionId;
    }
    return collect<ns10__HrResumeVo>(soap, sql + QStringLiteral("ORDER BY x.sort_no"), values, out,
                                     [soap](const QSqlQuery& q) { return hrResumeOf(soap, q); });
}

/// The friend part of a FriendsPositionVo for an HR user; null when the
/// user is unknown.
ns14__FriendsPositionVo* friendPart(struct soap* soap, const QString& hrId)
{
    QSqlQuery q(database());
    if (!runQuery(q,
                  QStringLiteral("SELECT a.id, c.id, c.name, a.nick_name, s.photo FROM account a "
                                 "LEFT JOIN company c ON c.id = a.company_id "
                                 "LEFT JOIN hr_social_profile s ON s.hr_user_id = a.hr_user_id "
                                 "WHERE a.hr_user_id = ? AND a.del_flag = '0'"),
                  {hrId})
        || !q.next())
        return nullptr;
    auto* f = soap_new_ns14__FriendsPositionVo(soap);
    f->accountId = dupOrNull(soap, q.value(0));
    f->comId = dupOrNull(soap, q.value(1));
    f->comName = dupOrNull(soap, q.value(2));
    f->nikeName = dupOrNull(soap, q.value(3));
    f->photo = bytesOrNull(soap, q.value(4), &soap_new_xsd__base64Binary);
    return f;
}

ns16__PositionVo* positionOf(struct soap* soap, const QString& positionId)
{
    QSqlQuery q(database());
    if (!runQuery(q,
                  QStringLiteral("SELECT %1 FROM position p WHERE p.id = ?").arg(QLatin1String(positionRowColumns())),
                  {positionId})
        || !q.next())
        return nullptr;
    return fillPosition(soap, soap_new_ns16__PositionVo(soap), q);
}

/// The friend with the given positions, each with the resumes the sharer
/// shared for it; the three counters as the client shows them: resumes
/// shared with the friend, positions listed, and those of them with resumes.
ns14__FriendsPositionVo* friendPositions(struct soap* soap, const QString& friendHr, const QString& sharerHr,
                                         const QStringList& positionIds)
{
    ns14__FriendsPositionVo* f = friendPart(soap, friendHr);
    if (!f)
        return nullptr;
    std::vector<ns14__PositionAndResumesVo*> entries;
    int fitting = 0;
    for (const QString& pid : positionIds) {
        auto* e = soap_new_ns14__PositionAndResumesVo(soap);
        e->positionVo = positionOf(soap, pid);
        e->__sizeresumeVos = collect<ns10__HrResumeVo>(
            soap,
            QStringLiteral("SELECT %1 FROM share_message_resume x JOIN share_message s ON s.id = x.msg_id "
                           "JOIN resume r ON r.id = x.resume_id WHERE s.send_hr_id = ? AND s.receive_hr_id = ? "
                           "AND x.position_id = ? AND s.del_flag = '0' GROUP BY r.id ORDER BY min(s.share_time), r.id")
                .arg(QLatin1String(resumeRowColumns())),
            {sharerHr, friendHr, pid}, &e->resumeVos, [soap](const QSqlQuery& q) { return hrResumeOf(soap, q); });
        fitting += e->__sizeresumeVos > 0 ? 1 : 0;
        entries.push_back(e);
    }
    f->__sizepositionAndResumesVos = fillArray(soap, entries, &f->positionAndResumesVos);
    f->shareCount = value(soap, scalar(QStringLiteral("SELECT count(DISTINCT x.resume_id) FROM share_message_resume x "
                                                      "JOIN share_message s ON s.id = x.msg_id WHERE s.send_hr_id = ? "
                                                      "AND s.receive_hr_id = ? AND s.del_flag = '0'"),
                                       {sharerHr, friendHr})
                                    .toInt());
    f->relTotal = value(soap, int(entries.size()));
    f->relCount = value(soap, fitting);
    return f;
}

/// An HR user's open positions: released and live, newest first.
QStringList openPositions(const QString& hrId)
{
    QStringList ids;
    QSqlQuery q(database());
    if (runQuery(q,
                 QStringLiteral("SELECT id FROM position WHERE hr_id = ? AND state = '1' AND del_flag = '0' "
                                "ORDER BY release_time DESC, id"),
                 {hrId}))
        while (q.next())
            ids << q.value(0).toString();
    return ids;
}

/// The message of that id and whether the request may see it (its sender
/// or its receiver, or any caller without a header).
struct Message
{
    QString id, senderHr, receiverHr;
};

bool messageFor(const struct soap* soap, const QString& msgId, Message* m)
{
    QSqlQuery q(database());
    if (!runQuery(
            q,
            QStringLiteral("SELECT id, send_hr_id, receive_hr_id FROM share_message WHERE id = ? AND del_flag = '0'"),
            {msgId})
        || !q.next())
        return false;
    m->id = q.value(0).toString();
    m->senderHr = q.value(1).toString();
    m->receiverHr = q.value(2).toString();
    return mayActFor(soap, m->senderHr) || mayActFor(soap, m->receiverHr);
}

/// One page of share records. otherHr is the column of the other party
/// (the receiver for the sender's records, the sender for received ones).
ns15__PageVo* recordPage(struct soap* soap, const ns15__PageVo* asked, const QString& otherHr, const QString& where,
                         const QVariantList& values)
{
    const Paging p = pagingOf(asked);
    auto* page = soap_new_ns15__PageVo(soap);
    const PageSql sql{
        QStringLiteral(
            "s.id, s.msg_kind, s.title, s.content, s.share_time, s.rel_id, "
            "(SELECT group_concat(resume_id, ';') FROM (SELECT resume_id FROM share_message_resume "
            "WHERE msg_id = s.id ORDER BY sort_no)), "
            "(SELECT count(*) FROM share_message_resume WHERE msg_id = s.id), "
            "(SELECT count(DISTINCT coalesce(position_id, '')) FROM share_message_resume WHERE msg_id = s.id), "
            "(SELECT name FROM position WHERE id = s.rel_id), "
            "o.account_name, o.nick_name, oc.name, n.read_flag, n.view_time, ps.photo"),
        // A share is a message sent: the other side's account closed since
        // takes it off neither side's list (nor their counts).
        QStringLiteral("share_message s LEFT JOIN system_notice n ON n.id = s.id "
                       "JOIN account o ON o.id = (SELECT id FROM account WHERE hr_user_id = %1 "
                       "ORDER BY del_flag, create_time DESC LIMIT 1) "
                       "LEFT JOIN company oc ON oc.id = o.company_id "
                       "LEFT JOIN hr_social_profile ps ON ps.hr_user_id = o.hr_user_id WHERE s.del_flag = '0' AND ")
                .arg(otherHr)
            + where,
        QStringLiteral("s.share_time DESC, s.id"), values};
    const qint64 total = readPage<ns14__ShareFriendResumeRecordVo>(
        soap, sql, p, &page->shareFriendResumeRecordVos, &page->__sizeshareFriendResumeRecordVos,
        [soap](const QSqlQuery& q) {
            auto* r = soap_new_ns14__ShareFriendResumeRecordVo(soap);
            r->msgId = dupOrNull(soap, q.value(0));
            r->msgKind = dupOrNull(soap, q.value(1));
            r->title = dupOrNull(soap, q.value(2));
            r->content = dupOrNull(soap, q.value(3));
            r->shareTime = dupOrNull(soap, q.value(4));
            r->relId = dupOrNull(soap, q.value(5));
            r->resIds = dupOrNull(soap, q.value(6));
            r->resNum = intOrNull(soap, q.value(7));
            r->relTotal = intOrNull(soap, q.value(8));
            r->positionName = dupOrNull(soap, q.value(9));
            r->shareAccountName = dupOrNull(soap, q.value(10));
            r->shareNickName = dupOrNull(soap, q.value(11));
            r->companyName = dupOrNull(soap, q.value(12));
            r->readFlag = dupOrNull(soap, q.value(13));
            r->viewTime = dupOrNull(soap, q.value(14));
            r->photo = bytesOrNull(soap, q.value(15), &soap_new_xsd__base64Binary);
            return r;
        });
    setPaging(soap, page, p, total);
    return page;
}

} // namespace

// ---- counters --------------------------------------------------------------

int Service::getShareResumeRecordCount(_ns1__getShareResumeRecordCount* req,
                                       _ns1__getShareResumeRecordCountResponse& resp)
{
    const QString hrId = text(req ? req->hrId : nullptr);
    if (!mayActFor(this, hrId))
        return refuse(this);
    resp.return_ = value(this, scalar(QStringLiteral("SELECT count(*) FROM share_message WHERE send_hr_id = ? "
                                                     "AND del_flag = '0'"),
                                      {hrId})
                                   .toInt());
    return SOAP_OK;
}

int Service::getShareFriendResumeRecordCount(_ns1__getShareFriendResumeRecordCount* req,
                                             _ns1__getShareFriendResumeRecordCountResponse& resp)
{
    const QString accountId = text(req ? req->accountId : nullptr);
    if (!mayActForAccount(this, accountId))
        return refuse(this);
    // Unread shares received.
    resp.return_ = value(this,
                         scalar(QStringLiteral("SELECT count(*) FROM system_notice n JOIN share_message s "
                                               "ON s.id = n.id WHERE n.receive_account_id = ? AND n.del_flag = '0' "
                                               "AND n.read_flag = '0' AND s.del_flag = '0'"),
                                {hrIdOfAccountId(accountId)})
                             .toInt());
    return SOAP_OK;
}

int Service::getCanShareResumeCount(_ns1__getCanShareResumeCount* req, _ns1__getCanShareResumeCountResponse& resp)
{
    const QString accountId = text(req ? req->accountId : nullptr);
    if (!mayActForAccount(this, accountId))
        return refuse(this);
    const QString hrId = hrIdOfAccountId(accountId);
    const QString day = text(req ? req->date : nullptr).trimmed();
    resp.return_ = value(this, hrId.isEmpty() ? 0 : quotaLeft(hrId, day.isEmpty() ? today() : day));
    return SOAP_OK;
}

int Service::getHasSharedResumes(_ns1__getHasSharedResumes* req, _ns1__getHasSharedResumesResponse& resp)
{
    const QString hrId = text(req ? req->hrId : nullptr);
    if (!mayActFor(this, hrId))
        return refuse(this);
    auto* vo = soap_new_ns17__SendResumeVo(this);
    std::vector<char*> ids;
    QSqlQuery q(database());
    if (runQuery(
            q,
            QStringLiteral("SELECT resume_id FROM shared_resume WHERE hr_id = ? UNION "
                           "SELECT x.resume_id FROM share_message_resume x JOIN share_message s ON s.id = x.msg_id "
                           "WHERE s.send_hr_id = ? AND s.del_flag = '0' ORDER BY 1"),
            {hrId, hrId}))
        while (q.next())
            ids.push_back(dup(this, q.value(0).toString()));
    vo->__sizeresId = fillArray(this, ids, &vo->resId);
    vo->ifSend = dup(this, ids.empty() ? QStringLiteral("0") : QStringLiteral("1"));
    vo->shareMaxNumber = dup(this, QString::number(dailyQuota()));
    vo->sharedNumber = dup(this, QString::number(sharedOn(hrId, today())));
    resp.return_ = vo;
    return SOAP_OK;
}

// ---- sharing -----------------------------------------------------------------

int Service::shareAccountResumes(_ns1__shareAccountResumes* req, _ns1__shareAccountResumesResponse& resp)
{
    const QString hrId = text(req ? req->hrId : nullptr);
    if (!mayActFor(this, hrId))
        return refuse(this);
    const QStringList resumes = idList(text(req ? req->resIds : nullptr));
    const QStringList receivers = idList(text(req ? req->accountIds : nullptr));
    const QString account = accountIdOfHr(hrId);
    bool ok = !account.isEmpty() && !resumes.isEmpty() && !receivers.isEmpty()
              && resumes.size() * receivers.size() <= quotaLeft(hrId, today());
    for (const QString& r : resumes)
        ok = ok && mayShare(hrId, r);
    for (const QString& a : receivers)
        ok = ok && a != account && areFriends(account, a);
    // A share for a position is for a released position of the receivers'
    // company: the records name it to the sharer.
    const QString relId = text(req->relId).trimmed();
    for (const QString& a : receivers)
        ok = ok
             && (relId.isEmpty()
                 || exists(QStringLiteral("SELECT 1 FROM position p JOIN account r ON r.company_id = p.company_id "
                                          "WHERE p.id = ? AND p.state = '1' AND p.del_flag = '0' AND r.id = ? "
                                          "AND r.del_flag = '0'"),
                           {relId, a}));
    if (ok) {
        std::vector<std::pair<QString, QString>> rows;
        for (const QString& r : resumes)
            rows.emplace_back(r, QString());
        const QString content = QStringLiteral("%1向您分享了%2份简历").arg(nameOfHr(hrId)).arg(resumes.size());
        ok = inTransaction([&] {
            for (const QString& a : receivers)
                if (!writeMessage(hrId, hrIdOfAccountId(a), relId, rows, content))
                    return false;
            return true;
        });
    }
    resp.return_ = value(this, ok);
    return SOAP_OK;
}

int Service::shareResumesToFriend(_ns1__shareResumesToFriend* req, _ns1__shareResumesToFriendResponse& resp)
{
    const QString hrId = text(req ? req->hrId : nullptr);
    if (!mayActFor(this, hrId))
        return refuse(this);
    const QString friendAccount = text(req ? req->friendAccountId : nullptr);
    const QString friendHr = hrIdOfAccountId(friendAccount);
    bool ok = !friendHr.isEmpty() && areFriends(accountIdOfHr(hrId), friendAccount);
    // "position:resume,resume;position:resume;"
    std::vector<std::pair<QString, QString>> rows;
    QStringList positions;
    for (const QString& part :
         text(req ? req->positionResumeIds : nullptr).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const int colon = part.indexOf(QLatin1Char(':'));
        const QString position = part.left(colon).trimmed();
        ok = ok && colon > 0
             && exists(QStringLiteral("SELECT 1 FROM position WHERE id = ? AND hr_id = ? AND state = '1' "
                                      "AND del_flag = '0'"),
                       {position, friendHr});
        for (const QString& r : idList(part.mid(colon + 1))) {
            ok = ok && mayShare(hrId, r);
            rows.emplace_back(r, position);
        }
        if (!positions.contains(position))
            positions << position;
    }
    ok = ok && !rows.empty() && int(rows.size()) <= quotaLeft(hrId, today());
    if (ok) {
        const QString content = positions.size() == 1
                                    ? QStringLiteral("%1为您的职位“%2”分享了%3份简历")
                                          .arg(nameOfHr(hrId),
                                               scalar(QStringLiteral("SELECT name FROM position WHERE id = ?"),
                                                      {positions.first()})
                                                   .toString())
                                          .arg(rows.size())
                                    : QStringLiteral("%1为您的%2个职位分享了%3份简历")
                                          .arg(nameOfHr(hrId))
                                          .arg(positions.size())
                                          .arg(rows.size());
        ok = inTransaction([&] {
            return writeMessage(hrId, friendHr, positions.size() == 1 ? positions.first() : QString(), rows, content);
        });
    }
    resp.return_ = value(this, ok);
    return SOAP_OK;
}

int Service::shareSendResume(_ns1__shareSendResume* req, _ns1__shareSendResumeResponse& resp)
{
    // One resume to each listed account, with a status per account.
    const QString hrId = text(req ? req->hrId : nullptr);
    if (!mayActFor(this, hrId))
        return refuse(this);
    const QString resumeId = text(req ? req->resId : nullptr).trimmed();
    const QString account = accountIdOfHr(hrId);
    std::vector<ns17__ForwardingResumeStatusVo*> results;
    for (const QString& a : idList(text(req ? req->accountId : nullptr))) {
        auto* s = soap_new_ns17__ForwardingResumeStatusVo(this);
        const QVariant name = scalar(QStringLiteral("SELECT account_name FROM account WHERE id = ? AND del_flag = '0'"),
                                     {a});
        s->accountName = dup(this, name.isNull() ? a : name.toString());
        const bool ok = !account.isEmpty() && a != account && areFriends(account, a) && mayShare(hrId, resumeId)
                        && quotaLeft(hrId, today()) > 0 && inTransaction([&] {
                               return writeMessage(hrId, hrIdOfAccountId(a), QString(), {{resumeId, QString()}},
                                                   QStringLiteral("%1向您分享了1份简历").arg(nameOfHr(hrId)));
                           });
        s->status = value(this, ok);
        results.push_back(s);
    }
    resp.__sizereturn_ = fillArray(this, results, &resp.return_);
    return SOAP_OK;
}

int Service::shareResumes(_ns1__shareResumes* req, _ns1__shareResumesResponse& resp)
{
    // Talent-pool resumes shared with the platform; the answer counts the
    // owner's live resumes among the ids, already shared ones included.
    const QString hrId = text(req ? req->hrId : nullptr);
    if (!mayActFor(this, hrId))
        return refuse(this);
    int shared = 0;
    inTransaction([&] {
        for (const QString& r : idList(text(req ? req->resIds : nullptr))) {
            // Only the owner makes a resume the platform's.
            if (!ownsRow("resume", "owner_id", r, hrId))
                continue;
            changed(
                QStringLiteral("INSERT OR IGNORE INTO shared_resume (hr_id, resume_id, share_time) VALUES (?, ?, ?)"),
                {hrId, r, now()});
            ++shared;
        }
        return true;
    });
    resp.return_ = value(this, shared);
    return SOAP_OK;
}

// ---- share records -----------------------------------------------------------

int Service::getShareRecordVos(_ns1__getShareRecordVos* req, _ns1__getShareRecordVosResponse& resp)
{
    // The sender's records; the key word looks at the receiver and the text.
    const QString hrId = text(req ? req->hrId : nullptr);
    if (!mayActFor(this, hrId))
        return refuse(this);
    QVariantList values{hrId};
    QString where = QStringLiteral("s.send_hr_id = ? AND ");
    where += dateRange(QStringLiteral("s.share_time"), text(req->startTime), text(req->endTime), values);
    const QString key = text(req->keyWord).trimmed();
    if (!key.isEmpty()) {
        where += QStringLiteral(" AND (o.account_name LIKE ? ESCAPE '\\' OR o.real_name LIKE ? ESCAPE '\\' "
                                "OR o.nick_name LIKE ? ESCAPE '\\' OR oc.name LIKE ? ESCAPE '\\' "
                                "OR s.content LIKE ? ESCAPE '\\')");
        for (int i = 0; i < 5; ++i)
            values << containing(key);
    }
    resp.return_ = recordPage(this, req->pageVo, QStringLiteral("s.receive_hr_id"), where, values);
    return SOAP_OK;
}

int Service::getShareResumeRecordVos(_ns1__getShareResumeRecordVos* req, _ns1__getShareResumeRecordVosResponse& resp)
{
    // The receiver's shares, as long as its notice is not deleted.
    const QString accountId = text(req ? req->accountId : nullptr);
    if (!mayActForAccount(this, accountId))
        return refuse(this);
    QVariantList values{hrIdOfAccountId(accountId)};
    QString where = QStringLiteral("s.receive_hr_id = ? AND n.del_flag = '0' AND ");
    where += dateRange(QStringLiteral("s.share_time"), text(req->startTime), text(req->endTime), values);
    const QString sender = text(req->sendAccountName).trimmed();
    if (!sender.isEmpty()) {
        where += QStringLiteral(" AND (o.account_name LIKE ? ESCAPE '\\' OR o.real_name LIKE ? ESCAPE '\\')");
        values << containing(sender) << containing(sender);
    }
    resp.return_ = recordPage(this, req->pageVo, QStringLiteral("s.send_hr_id"), where, values);
    return SOAP_OK;
}

int Service::getShareAccResume(_ns1__getShareAccResume* req, _ns1__getShareAccResumeResponse& resp)
{
    Message m;
    if (!messageFor(this, text(req ? req->msgId : nullptr), &m)) {
        if (!m.id.isEmpty())
            return refuse(this);
        resp.return_ = nullptr;
        return SOAP_OK;
    }
    const Paging p = pagingOf(req->page);
    auto* page = soap_new_ns14__HrPageVo(this);
    g_xml.startRequest();
    const qint64 total = readPage<ns10__HrResumeVo>(
        this,
        {QLatin1String(resumeRowColumns()),
         QStringLiteral("share_message_resume x JOIN resume r ON r.id = x.resume_id WHERE x.msg_id = ?"),
         QStringLiteral("x.sort_no"),
         {m.id}},
        p, &page->resumeVos, &page->__sizeresumeVos, [this](const QSqlQuery& q) {
            auto* vo = hrResumeOf(this, q);
            // A resume kept whole gives its row's summary (the place the
            // person lives, the highest education with its major), as the
            // pool's and the favourites' rows show them.
            addStoredResume(g_xml, vo, storedResumeXml(toQString(vo->id)), false, &soap_new_ns10__HrResumeVo, true);
            // For its receiver it came by a friend's share, as his pool and
            // favourites will name it.
            if (cameByShare(requestHrId(this), toQString(vo->id)))
                vo->sourceFrom = soap_strdup(this, sharedResumeSource());
            return vo;
        });
    setPaging(this, page, p, total);
    resp.return_ = page;
    return SOAP_OK;
}

int Service::getGroupMemberMessage(_ns1__getGroupMemberMessage* req, _ns1__getGroupMemberMessageResponse& resp)
{
    resp.return_ = nullptr;
    Message m;
    if (!messageFor(this, text(req ? req->receiveMessageId : nullptr), &m))
        return m.id.isEmpty() ? SOAP_OK : refuse(this);
    QSqlQuery q(database());
    if (!runQuery(q,
                  QStringLiteral("SELECT s.title, s.content, a.id FROM share_message s JOIN account a "
                                 "ON a.hr_user_id = s.send_hr_id WHERE s.id = ?"),
                  {m.id})
        || !q.next())
        return SOAP_OK;
    auto* g = soap_new_ns11__GroupMemberMessageVo(this);
    g->id = dup(this, m.id);
    g->title = dupOrNull(this, q.value(0));
    g->content = dupOrNull(this, q.value(1));
    g->accountId = dupOrNull(this, q.value(2));
    // Each resume, and whether the receiver keeps it in its talent pool.
    std::vector<ns14__ResumeVo*> resumes;
    std::vector<char*> inPool;
    QSqlQuery r(database());
    if (runQuery(r,
                 QStringLiteral("SELECT %1, EXISTS (SELECT 1 FROM catalog_resume c WHERE c.resume_id = r.id AND "
                                "c.owner_id = ? AND c.del_flag = '0') FROM share_message_resume x JOIN resume r "
                                "ON r.id = x.resume_id WHERE x.msg_id = ? ORDER BY x.sort_no")
                     .arg(QLatin1String(resumeRowColumns())),
                 {m.receiverHr, m.id}))
        while (r.next()) {
            resumes.push_back(fillHrResume(this, soap_new_ns14__ResumeVo(this), soap_new_ns14__JobSeekerVo(this),
                                           soap_new_ns14__EducationalExperienceVo(this),
                                           soap_new_ns14__WorkExperienceVo(this), r));
            keepContactsFor(this, resumes.back(), requestHrId(this));
            inPool.push_back(soap_strdup(this, r.value(kResumeRowColumnCount).toBool() ? "1" : "0"));
        }
    g->__sizeresumeVo = fillArray(this, resumes, &g->resumeVo);
    g->__sizeisTalent = fillArray(this, inPool, &g->isTalent);
    resp.return_ = g;
    return SOAP_OK;
}

// ---- friends' positions --------------------------------------------------------

int Service::getFriendsPositionVoBy(_ns1__getFriendsPositionVoBy* req, _ns1__getFriendsPositionVoByResponse& resp)
{
    // The friend's open positions with what the asking user shared for each.
    const QString hrId = text(req ? req->hrId : nullptr);
    if (!mayActFor(this, hrId))
        return refuse(this);
    const QString friendAccount = text(req->friendId);
    resp.return_ = areFriends(accountIdOfHr(hrId), friendAccount) ? friendPositions(
                       this, hrIdOfAccountId(friendAccount), hrId, openPositions(hrIdOfAccountId(friendAccount)))
                                                                  : nullptr;
    return SOAP_OK;
}

int Service::getPositionAndResumesBy(_ns1__getPositionAndResumesBy* req, _ns1__getPositionAndResumesByResponse& resp)
{
    // One position of a friend (relId), with what the asking user shared for it.
    // Only a released position is a friend's to see; one saved, paused or
    // ended stays its company's, and the friend is shown without it.
    const QString hrId = text(req ? req->hrId : nullptr);
    if (!mayActFor(this, hrId))
        return refuse(this);
    const QString positionId = text(req->relId);
    QString owner;
    bool open = false;
    QSqlQuery q(database());
    if (runQuery(q, QStringLiteral("SELECT hr_id, state FROM position WHERE id = ? AND del_flag = '0'"), {positionId})
        && q.next()) {
        owner = q.value(0).toString();
        open = q.value(1).toString() == QLatin1String("1");
    }
    resp.return_ = !owner.isEmpty() && areFriends(accountIdOfHr(hrId), accountIdOfHr(owner))
                       ? friendPositions(this, owner, hrId, open ? QStringList{positionId} : QStringList())
                       : nullptr;
    return SOAP_OK;
}

int Service::getPositionAndResumeVoBy(_ns1__getPositionAndResumeVoBy* req, _ns1__getPositionAndResumeVoByResponse& resp)
{
    // The other party of a message, with its resumes by position (one entry
    // without a position for a plain share).
    resp.return_ = nullptr;
    Message m;
    if (!messageFor(this, text(req ? req->msgId : nullptr), &m))
        return m.id.isEmpty() ? SOAP_OK : refuse(this);
    const QString own = requestHrId(this);
    ns14__FriendsPositionVo* f = friendPart(this, own == m.senderHr ? m.receiverHr : m.senderHr);
    if (!f)
        return SOAP_OK;
    std::vector<ns14__PositionAndResumesVo*> entries;
    int resumes = 0, fitting = 0;
    QSqlQuery q(database());
    if (runQuery(q,
                 QStringLiteral("SELECT position_id FROM share_message_resume WHERE msg_id = ? "
                                "GROUP BY position_id ORDER BY min(sort_no)"),
                 {m.id}))
        while (q.next()) {
            auto* e = soap_new_ns14__PositionAndResumesVo(this);
            const QVariant pid = q.value(0);
            e->positionVo = pid.isNull() ? nullptr : positionOf(this, pid.toString());
            e->__sizeresumeVos = messageResumes(this, m.id, pid.isNull() ? QVariant(QVariant::String) : pid,
                                                &e->resumeVos);
            resumes += e->__sizeresumeVos;
            fitting += e->positionVo && e->__sizeresumeVos > 0 ? 1 : 0;
            entries.push_back(e);
        }
    f->__sizepositionAndResumesVos = fillArray(this, entries, &f->positionAndResumesVos);
    // As for the friend's positions: resumes, positions, positions with resumes.
    f->shareCount = value(this, resumes);
    f->relTotal = value(this, int(std::count_if(entries.begin(), entries.end(),
                                                [](const ns14__PositionAndResumesVo* e) { return e->positionVo; })));
    f->relCount = value(this, fitting);
    resp.return_ = f;
    return SOAP_OK;
}

} // namespace ShareResumeService
