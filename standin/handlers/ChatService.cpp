// Stand-in chat service: all nineteen operations, on the tables of
// sql/82_chat.sql and the accounts, companies and social profiles of
// sql/80_share.sql. Every id is an account id (account.id) except the
// inviting HR user of inviteFriendByEmailorPhone.
//
// A request whose user-name header names another account than the one it
// acts for is refused with a fault. Groups: the owner and the admins may
// add, remove and change; a member may leave; only the owner deletes the
// group; only members read a group and its notices. A position notice
// reaches every other member of each named group as an unread chat record.

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <vector>

#include "ChatServiceServer.h"
#include "soap/common/Envelope.h"
#include "SocialSupport.h"

QK_STANDIN_SERVICE(ChatService::ChatServiceSoap11BindingService, ChatService::serviceDescription,
                   "/hr/services/ChatService.ChatServiceHttpSoap11Endpoint/")
QK_STANDIN_SERVICE(ChatService::ChatServiceSoap11BindingService, ChatService::serviceDescription,
                   "/hr/services/ChatService")

namespace ChatService {
namespace {

using namespace qk::standin;
using namespace qk::standin::social;
using Service = ChatServiceSoap11BindingService;

QString text(const char* s)
{
    return toQString(s);
}

int refuse(struct soap* soap)
{
    return soap_sender_fault(soap, "Not your data", nullptr);
}

QStringList texts(char** list, int size)
{
    QStringList out;
    for (int i = 0; list && i < size; ++i) {
        const QString id = text(list[i]).trimmed();
        if (!id.isEmpty() && !out.contains(id))
            out << id;
    }
    return out;
}

/// Whether owner put accountId on its black list.
bool blocked(const QString& accountId, const QString& owner)
{
    return exists(QStringLiteral("SELECT 1 FROM black_list WHERE owner_account_id = ? AND blocked_account_id = ?"),
                  {owner, accountId});
}

// The friend requests an account makes in a day (24 hours): enough for a
// recruiter's new contacts, too few to ask every account in turn.
constexpr int kFriendRequestsPerDay = 20;

// ---- people ----------------------------------------------------------------------

const QString kPersonFrom = personRowTables();

ns2__UserInfoVo* userInfoOf(struct soap* soap, const QSqlQuery& q, int at = 0)
{
    return fillUserInfo(soap, soap_new_ns2__UserInfoVo(soap), q, &soap_new_xsd__base64Binary, at);
}

/// Whether the request's user may see a recruiter's mobile and e-mail (a
/// row of personRowColumns()): his own, a friend's or a colleague's.
bool seesRecruiterContacts(const struct soap* soap, const QSqlQuery& q)
{
    const QString viewer = requestAccountId(soap);
    const QString account = q.value(0).toString();
    if (viewer.isEmpty())
        return false;
    if (viewer == account || areFriends(viewer, account))
        return true;
    const QString company = companyOfHr(requestHrId(soap));
    return !company.isEmpty() && company == q.value(9).toString();
}

/// Whether the HR user sees the contacts of a job seeker: those of one of
/// her resumes (the resume rule: his own, or exchanged).
bool seesJobSeekerContacts(const QString& hrId, const QString& jobSeekerId)
{
    if (hrId.isEmpty() || jobSeekerId.isEmpty())
        return false;
    QVariantList values{jobSeekerId};
    values << resumeContactsValues(hrId);
    return exists(QStringLiteral("SELECT 1 FROM resume r WHERE r.js_id = ? AND ") + resumeContactsSql(), values);
}

void hideContacts(ns2__UserInfoVo* u)
{
    u->email = nullptr;
    u->mobilePhone = nullptr;
    u->telephone = nullptr;
}

ns2__UserVo* userOf(struct soap* soap, const QSqlQuery& q)
{
    auto* u = soap_new_ns2__UserVo(soap);
    u->id = dupOrNull(soap, q.value(0));
    u->accountName = dupOrNull(soap, q.value(1));
    u->userId = dupOrNull(soap, q.value(2));
    u->nickname = dupOrNull(soap, q.value(4));
    u->accountType = soap_strdup(soap, "2");
    u->activated = soap_strdup(soap, "1");
    u->enabled = value(soap, true);
    u->userInfoVo = userInfoOf(soap, q);
    if (seesRecruiterContacts(soap, q))
        u->email = dupOrNull(soap, q.value(6));
    else
        hideContacts(u->userInfoVo);
    return u;
}

/// The card of a job seeker's account (table chat_job_seeker): false for a
/// recruiter's. Columns: js_id, resume_id, name, gender, birthday,
/// photo_path, now_address, household, education, school, major, work_long.
bool jobSeekerCard(const QVariant& accountId, QSqlQuery& card)
{
    return runQuery(card,
                    QStringLiteral("SELECT js_id, resume_id, name, gender, birthday, photo_path, now_address, "
                                   "household, education, school, major, work_long FROM chat_job_seeker "
                                   "WHERE account_id = ?"),
                    {accountId})
           && card.next();
}

ns3__FriendVo* friendOf(struct soap* soap, const QSqlQuery& q)
{
    auto* f = soap_new_ns3__FriendVo(soap);
    f->accountId = dupOrNull(soap, q.value(0));
    f->userId = dupOrNull(soap, q.value(2));
    f->nickName = dupOrNull(soap, q.value(4));
    f->desc = dupOrNull(soap, q.value(13));
    QSqlQuery card(database());
    if (jobSeekerCard(q.value(0), card)) {
        // A job seeker's picture is a path on the file server.
        f->accountType = soap_strdup(soap, "3");
        f->jsHead = dupOrNull(soap, card.value(5));
    } else {
        f->accountType = soap_strdup(soap, "2");
        f->hrHead = bytesOrNull(soap, q.value(12), &soap_new_xsd__base64Binary);
    }
    return f;
}

/// Recruiters found by the search conditions (each LIKE when not empty),
/// the searcher, those who blocked it and those it blocked (it can never
/// befriend them) left out; job seekers' accounts are not searched.
int findUsers(struct soap* soap, const QString& searcher, const QString& name, const QString& company,
              const QString& industry, const QString& address, ns2__UserVo*** out)
{
    QString where = QStringLiteral("a.del_flag = '0' AND a.id <> ? AND NOT EXISTS (SELECT 1 FROM black_list b "
                                   "WHERE b.owner_account_id = a.id AND b.blocked_account_id = ?) "
                                   "AND NOT EXISTS (SELECT 1 FROM black_list c WHERE c.owner_account_id = ? AND "
                                   "c.blocked_account_id = a.id) "
                                   "AND NOT EXISTS (SELECT 1 FROM chat_job_seeker j WHERE j.account_id = a.id)");
    QVariantList values{searcher, searcher, searcher};
    const auto like = [&](const QString& condition, const QString& value, int times) {
        if (value.trimmed().isEmpty())
            return;
        where += QStringLiteral(" AND (") + condition + QLatin1Char(')');
        for (int i = 0; i < times; ++i)
            values << containing(value.trimmed());
    };
    like(QStringLiteral("a.account_name LIKE ? ESCAPE '\\' OR a.real_name LIKE ? ESCAPE '\\' "
                        "OR a.nick_name LIKE ? ESCAPE '\\'"),
         name, 3);
    like(QStringLiteral("c.name LIKE ? ESCAPE '\\'"), company, 1);
    // The client's industry keys are the kind, ":" and the industry.
    like(QStringLiteral("c.industry LIKE ? ESCAPE '\\' "
                        "OR (ifnull(c.industry_kind, '') || ':' || ifnull(c.industry, '')) LIKE ? ESCAPE '\\'"),
         industry, 2);
    like(QStringLiteral("s.now_address LIKE ? ESCAPE '\\' OR c.address LIKE ? ESCAPE '\\'"), address, 2);
    return collect<ns2__UserVo>(soap,
                                QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY a.account_name")
                                    .arg(QLatin1String(personRowColumns()), kPersonFrom, where),
                                values, out, [soap](const QSqlQuery& q) { return userOf(soap, q); });
}

// ---- groups ----------------------------------------------------------------------

bool isMember(const QString& groupId, const QString& accountId)
{
    return exists(QStringLiteral("SELECT 1 FROM chat_group_member m JOIN chat_group g ON g.id = m.group_id "
                                 "WHERE m.group_id = ? AND m.account_id = ? AND g.del_flag = '0'"),
                  {groupId, accountId});
}

bool isAdmin(const QString& groupId, const QString& accountId)
{
    return exists(QStringLiteral("SELECT 1 FROM chat_group_member m JOIN chat_group g ON g.id = m.group_id "
                                 "WHERE m.group_id = ? AND m.account_id = ? AND g.del_flag = '0' "
                                 "AND (m.is_admin = 1 OR g.owner_account_id = m.account_id)"),
                  {groupId, accountId});
}

QString ownerOfGroup(const QString& groupId)
{
    return scalar(QStringLiteral("SELECT owner_account_id FROM chat_group WHERE id = ? AND del_flag = '0'"), {groupId})
        .toString();
}

/// Whether the request may manage the group: its header's user is an admin.
bool mayManage(const struct soap* soap, const QString& groupId)
{
    const QString account = requestAccountId(soap);
    return !account.isEmpty() && isAdmin(groupId, account);
}

/// Whether the request may read the group: its header's user is a member.
bool mayRead(const struct soap* soap, const QString& groupId)
{
    const QString account = requestAccountId(soap);
    return !account.isEmpty() && isMember(groupId, account);
}

/// Whether an admin's change of the group goes on; when not, *status is
/// what the call answers: an unknown group answers false, a caller who may
/// not manage the group is refused.
template <class Response>
bool mayChange(struct soap* soap, const QString& groupId, Response& resp, int* status)
{
    if (ownerOfGroup(groupId).isEmpty()) {
        resp.return_ = value(soap, false);
        *status = SOAP_OK;
        return false;
    }
    if (!mayManage(soap, groupId)) {
        *status = refuse(soap);
        return false;
    }
    return true;
}

bool addMembers(const QString& groupId, const QStringList& accounts)
{
    for (const QString& a : accounts) {
        if (!isLiveAccount(a))
            return false;
        changed(QStringLiteral("INSERT OR IGNORE INTO chat_group_member (group_id, account_id, join_time, joined_ms) "
                               "VALUES (?, ?, ?, ?)"),
                {groupId, a, now(), QDateTime::currentMSecsSinceEpoch()});
    }
    const int count =
        scalar(QStringLiteral("SELECT count(*) FROM chat_group_member WHERE group_id = ?"), {groupId}).toInt();
    return count <= scalar(QStringLiteral("SELECT max_users FROM chat_group WHERE id = ?"), {groupId}).toInt();
}

ns3__ChatGroupVo* groupOf(struct soap* soap, const QSqlQuery& q, bool withMembers)
{
    auto* g = soap_new_ns3__ChatGroupVo(soap);
    g->id = dupOrNull(soap, q.value(0));
    g->groupName = dupOrNull(soap, q.value(1));
    g->logo = dupOrNull(soap, q.value(2));
    g->owner = dupOrNull(soap, q.value(3));
    g->approval = value(soap, q.value(4).toInt() != 0);
    g->public_ = value(soap, q.value(5).toInt() != 0);
    g->maxusers = intOrNull(soap, q.value(6));
    g->nowusers = intOrNull(soap, q.value(7));
    if (withMembers)
        g->__sizemembers = collect<ns3__FriendVo>(
            soap,
            QStringLiteral("SELECT %1 FROM chat_group_member m %2 WHERE m.group_id = ? "
                           "ORDER BY m.is_admin DESC, m.join_time, a.id")
                .arg(QLatin1String(personRowColumns()), personRowJoins(QStringLiteral("m.account_id"))),
            {q.value(0)}, &g->members, [soap](const QSqlQuery& r) { return friendOf(soap, r); });
    return g;
}

const QString kGroupColumns = QStringLiteral(
    "g.id, g.name, g.logo, g.owner_account_id, g.approval, g.is_public, g.max_users, "
    "(SELECT count(*) FROM chat_group_member WHERE group_id = g.id)");

} // namespace

// ---- friends ---------------------------------------------------------------------

int Service::findFriendByUser(_ns1__findFriendByUser* req, _ns1__findFriendByUserResponse& resp)
{
    const QString accId = text(req ? req->accId : nullptr);
    if (!mayActForAccount(this, accId))
        return refuse(this);
    resp.__sizereturn_ = collect<ns3__FriendVo>(
        this,
        QStringLiteral("SELECT %1 FROM friend f %2 WHERE f.account_id = ? "
                       "AND f.del_flag = '0' AND a.del_flag = '0' ORDER BY f.create_time, a.id")
            .arg(QLatin1String(personRowColumns()), personRowJoins(QStringLiteral("f.friend_account_id"))),
        {accId}, &resp.return_, [this](const QSqlQuery& q) { return friendOf(this, q); });
    return SOAP_OK;
}

int Service::findFriendInfoById(_ns1__findFriendInfoById* req, _ns1__findFriendInfoByIdResponse& resp)
{
    // Any live account's card; isFriend tells whether it is the asker's friend.
    resp.return_ = nullptr;
    const QString accountId = text(req ? req->accountId : nullptr);
    if (!mayActForAccount(this, accountId))
        return refuse(this);
    const QString friendId = text(req->friendId);
    QSqlQuery q(database());
    if (!runQuery(q,
                  QStringLiteral("SELECT %1, c.address, c.nature, c.scale, c.company_logo, c.industry_kind FROM %2 "
                                 "WHERE a.id = ? AND a.del_flag = '0'")
                      .arg(QLatin1String(personRowColumns()), kPersonFrom),
                  {friendId})
        || !q.next())
        return SOAP_OK;
    auto* f = soap_new_ns5__FriendInfoVo(this);
    f->accountId = dupOrNull(this, q.value(0));
    f->nickName = dupOrNull(this, q.value(4));
    f->comId = dupOrNull(this, q.value(9));
    f->comName = dupOrNull(this, q.value(10));
    // The industry as the client's code lists key it: its kind, ":", the industry.
    const QString kind = q.value(kPersonRowColumnCount + 4).toString();
    const QString industry = q.value(11).toString();
    f->industry = kind.isEmpty() || industry.isEmpty() ? dupOrNull(this, q.value(11))
                                                       : dup(this, kind + QLatin1Char(':') + industry);
    f->position = dupOrNull(this, q.value(13));
    f->companyAddress = dupOrNull(this, q.value(kPersonRowColumnCount));
    f->nature = dupOrNull(this, q.value(kPersonRowColumnCount + 1));
    f->scale = dupOrNull(this, q.value(kPersonRowColumnCount + 2));
    // A path on the file server, without the server's prefix.
    f->companyLogo = dupOrNull(this, q.value(kPersonRowColumnCount + 3));
    f->isFriend = value(this, areFriends(accountId, friendId));
    f->userInfoVo = userInfoOf(this, q);
    QSqlQuery card(database());
    const bool seeker = jobSeekerCard(q.value(0), card);
    // A job seeker's contacts (her account name is her mobile) under the
    // resume rule; a recruiter's for his friends and colleagues.
    if (seeker ? !seesJobSeekerContacts(requestHrId(this), card.value(0).toString())
               : !seesRecruiterContacts(this, q)) {
        hideContacts(f->userInfoVo);
        if (seeker)
            f->userInfoVo->accountName = nullptr;
    }
    if (seeker) {
        auto* js = soap_new_ns4__JobSeekerVo(this);
        js->id = dupOrNull(this, card.value(0));
        js->name = dupOrNull(this, card.value(2));
        js->gender = dupOrNull(this, card.value(3));
        js->birthday = dupOrNull(this, card.value(4));
        js->photoPath = dupOrNull(this, card.value(5));
        js->nowAddress = dupOrNull(this, card.value(6));
        js->householdRegistrationIn = dupOrNull(this, card.value(7));
        auto* edu = soap_new_ns4__EducationalExperienceVo(this);
        edu->education = dupOrNull(this, card.value(8));
        edu->schoolName = dupOrNull(this, card.value(9));
        edu->professional = dupOrNull(this, card.value(10));
        f->jobSeekerVo = js;
        f->educationalExperienceVo = edu;
        f->resId = dupOrNull(this, card.value(1));
        f->worklong = dupOrNull(this, card.value(11));
    }
    resp.return_ = f;
    return SOAP_OK;
}

int Service::sendAddFriendNotice(_ns1__sendAddFriendNotice* req, _ns1__sendAddFriendNoticeResponse& resp)
{
    const QString accId = text(req ? req->accId : nullptr);
    if (!mayActForAccount(this, accId))
        return refuse(this);
    const QString to = text(req->friendId);
    // Neither side's block: an acceptance could make no friendship.
    bool ok = isLiveAccount(accId) && isLiveAccount(to) && to != accId && !areFriends(accId, to) && !blocked(accId, to)
              && !blocked(to, accId);
    if (ok
        && !exists(QStringLiteral("SELECT 1 FROM friend_request WHERE from_account_id = ? AND to_account_id = ? "
                                  "AND state = '0'"),
                   {accId, to})) {
        // Nobody is asked over and over, nor everybody in turn: one who
        // turned the account's last request down is asked again a day after
        // that request at the soonest, and an account makes so many
        // requests a day.
        const QString format = QStringLiteral("yyyy-MM-dd hh:mm:ss");
        const QString dayAgo = QDateTime::fromString(now(), format).addDays(-1).toString(format);
        // The account's latest request to him: its state, then its time.
        const QString latest = scalar(QStringLiteral("SELECT state || ' ' || IFNULL(create_time, '') FROM "
                                                     "friend_request WHERE from_account_id = ? AND to_account_id = ? "
                                                     "ORDER BY rowid DESC LIMIT 1"),
                                      {accId, to})
                                   .toString();
        const QString last = latest.section(QLatin1Char(' '), 1);
        if (latest.startsWith(QLatin1String("2 ")) && last > dayAgo) {
            const QString again = QDateTime::fromString(last, format).addDays(1).toString(format);
            return soap_sender_fault(this, qk::soap::kAskedAgainTooSoonFault,
                                     soap_strdup(this, again.toUtf8().constData()));
        }
        if (scalar(QStringLiteral("SELECT count(*) FROM friend_request WHERE from_account_id = ? AND create_time > ?"),
                   {accId, dayAgo})
                .toInt()
            >= kFriendRequestsPerDay)
            return soap_sender_fault(this, qk::soap::kFriendRequestsPerDayFault,
                                     soap_strdup(this, std::to_string(kFriendRequestsPerDay).c_str()));
        ok = changed(
                 QStringLiteral("INSERT INTO friend_request (id, from_account_id, to_account_id, state, create_time) "
                                "VALUES (?, ?, ?, '0', ?)"),
                 {newId(), accId, to, now()})
             == 1;
    }
    resp.return_ = value(this, ok);
    return SOAP_OK;
}

int Service::saveFriendRelationShip(_ns1__saveFriendRelationShip* req, _ns1__saveFriendRelationShipResponse& resp)
{
    // Agreeing to friendAccId's request: both directions stored. The
    // request travels through the chat server and is kept here as well
    // (sendAddFriendNotice, which the client sends with it): a friendship,
    // and with it the friend's positions, only from a waiting request of
    // the other side, never on one side's word alone. Nothing to agree to
    // with a friend, or with a contact that blocked the user.
    const QString accId = text(req ? req->accId : nullptr);
    if (!mayActForAccount(this, accId))
        return refuse(this);
    const QString other = text(req->friendAccId);
    const bool ok =
        isLiveAccount(accId) && isLiveAccount(other) && other != accId && !areFriends(accId, other)
        && !blocked(accId, other) && inTransaction([&] {
               if (changed(QStringLiteral(
                               "UPDATE friend_request SET state = '1' WHERE from_account_id = ? AND to_account_id = ? "
                               "AND state = '0'"),
                           {other, accId})
                   < 1)
                   return false;
               for (const auto& pair : {QVariantList{accId, other}, QVariantList{other, accId}})
                   if (changed(
                           QStringLiteral("INSERT OR REPLACE INTO friend (account_id, friend_account_id, create_time, "
                                          "del_flag) VALUES (?, ?, ?, '0')"),
                           pair + QVariantList{now()})
                       != 1)
                       return false;
               changed(QStringLiteral("DELETE FROM black_list WHERE owner_account_id = ? AND blocked_account_id = ?"),
                       {accId, other});
               return true;
           });
    resp.return_ = value(this, ok);
    return SOAP_OK;
}

int Service::deleteFriend(_ns1__deleteFriend* req, _ns1__deleteFriendResponse& resp)
{
    const QString accId = text(req ? req->accId : nullptr);
    if (!mayActForAccount(this, accId))
        return refuse(this);
    const QString other = text(req->friendAccId);
    // No friendship with the other: one ends; with one who is no friend, his
    // waiting request is turned down (state "2"), so it waits no more.
    const bool friends = areFriends(accId, other);
    resp.return_ = value(this, friends ? changed(QStringLiteral("UPDATE friend SET del_flag = '1' WHERE "
                                                                "(account_id = ? AND friend_account_id = ?) OR "
                                                                "(account_id = ? AND friend_account_id = ?)"),
                                                 {accId, other, other, accId})
                                             > 0
                                       : changed(QStringLiteral("UPDATE friend_request SET state = '2' WHERE "
                                                                "from_account_id = ? AND to_account_id = ? AND "
                                                                "state = '0'"),
                                                 {other, accId})
                                             > 0);
    return SOAP_OK;
}

int Service::addBlackList(_ns1__addBlackList* req, _ns1__addBlackListResponse& resp)
{
    // The contact is blocked (it no longer finds the user) and the
    // friendship ends.
    const QString accId = text(req ? req->accId : nullptr);
    if (!mayActForAccount(this, accId))
        return refuse(this);
    const QString other = text(req->friendAccId);
    const bool ok =
        isLiveAccount(accId) && isLiveAccount(other) && other != accId && inTransaction([&] {
            changed(
                QStringLiteral("UPDATE friend SET del_flag = '1' WHERE (account_id = ? AND friend_account_id = ?) OR "
                               "(account_id = ? AND friend_account_id = ?)"),
                {accId, other, other, accId});
            return changed(QStringLiteral("INSERT OR REPLACE INTO black_list (owner_account_id, blocked_account_id, "
                                          "create_time) VALUES (?, ?, ?)"),
                           {accId, other, now()})
                   == 1;
        });
    resp.return_ = value(this, ok);
    return SOAP_OK;
}

int Service::inviteFriendByEmailorPhone(_ns1__inviteFriendByEmailorPhone* req,
                                        _ns1__inviteFriendByEmailorPhoneResponse& resp)
{
    const QString hrId = text(req ? req->hrId : nullptr);
    if (!mayActFor(this, hrId))
        return refuse(this);
    const QString email = text(req->email).trimmed();
    const QString phone = text(req->phone).trimmed();
    const bool plausible = (email.isEmpty() || email.contains(QLatin1Char('@')))
                           && (phone.isEmpty()
                               || phone.contains(QRegularExpression(QStringLiteral("^\\+?[0-9 -]{5,20}$"))));
    const bool ok = isLiveHr(hrId) && (!email.isEmpty() || !phone.isEmpty()) && plausible
                    && changed(QStringLiteral("INSERT INTO friend_invitation (id, hr_id, email, phone, create_time) "
                                              "VALUES (?, ?, ?, ?, ?)"),
                               {newId(), hrId, email, phone, now()})
                           == 1;
    resp.return_ = value(this, ok);
    return SOAP_OK;
}

// ---- user search -----------------------------------------------------------------

int Service::findUserBy(_ns1__findUserBy* req, _ns1__findUserByResponse& resp)
{
    const QString accountId = text(req ? req->accountId : nullptr);
    if (!mayActForAccount(this, accountId))
        return refuse(this);
    resp.__sizereturn_ = findUsers(this, accountId, text(req->accountName), text(req->companyName), text(req->industry),
                                   text(req->nowAddress), &resp.return_);
    return SOAP_OK;
}

int Service::findUserVoByHrSearch(_ns1__findUserVoByHrSearch* req, _ns1__findUserVoByHrSearchResponse& resp)
{
    resp.__sizereturn_ = findUsers(this, requestAccountId(this), QString(), text(req ? req->companyName : nullptr),
                                   text(req ? req->industry : nullptr), text(req ? req->nowAddress : nullptr),
                                   &resp.return_);
    return SOAP_OK;
}

int Service::findUserVoByName(_ns1__findUserVoByName* req, _ns1__findUserVoByNameResponse& resp)
{
    // Without a name nobody is found rather than everybody.
    const QString name = text(req ? req->name : nullptr);
    resp.__sizereturn_ = name.trimmed().isEmpty() ? 0
                                                  : findUsers(this, requestAccountId(this), name, QString(), QString(),
                                                              QString(), &resp.return_);
    return SOAP_OK;
}

// ---- groups ------------------------------------------------------------------------

// A group's name as the pages take it (their name box's bound): every
// member's list and window shows it, so a caller that skips the page gets
// no longer one in.
namespace {
constexpr int kMaxGroupNameChars = 40;

bool groupNameOk(const QString& name)
{
    return !name.isEmpty() && name.size() <= kMaxGroupNameChars;
}

// A group's id as the clients make it (digits, the time and a random
// part): their stores tell a group from a person by an id of at most 19
// characters, and it names the group's room, so no other form gets in.
constexpr int kMaxGroupIdChars = 19;

bool groupIdOk(const QString& id)
{
    if (id.isEmpty() || id.size() > kMaxGroupIdChars)
        return false;
    for (const QChar c : id)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}
} // namespace

int Service::createChatGroup(_ns1__createChatGroup* req, _ns1__createChatGroupResponse& resp)
{
    // The creator owns the group and is its first admin; the members must
    // be live accounts; the id is the client's, of a group's form and new.
    const QString accId = text(req ? req->accId : nullptr);
    if (!mayActForAccount(this, accId))
        return refuse(this);
    const QString groupId = text(req->groupId);
    const QString name = text(req->groupName).trimmed();
    QStringList members = texts(req->accIds, req->__sizeaccIds);
    members.removeAll(accId);
    const bool ok =
        isLiveAccount(accId) && groupIdOk(groupId) && groupNameOk(name)
        && !exists(QStringLiteral("SELECT 1 FROM chat_group WHERE id = ?"), {groupId}) && inTransaction([&] {
               return changed(QStringLiteral("INSERT INTO chat_group (id, name, owner_account_id, create_time) "
                                             "VALUES (?, ?, ?, ?)"),
                              {groupId, name, accId, now()})
                          == 1
                      && changed(QStringLiteral("INSERT INTO chat_group_member (group_id, account_id, is_admin, "
                                                "join_time, joined_ms) VALUES (?, ?, 1, ?, ?)"),
                                 {groupId, accId, now(), QDateTime::currentMSecsSinceEpoch()})
                             == 1
                      && addMembers(groupId, members);
           });
    resp.return_ = value(this, ok);
    return SOAP_OK;
}

int Service::addUsersToChatGroup(_ns1__addUsersToChatGroup* req, _ns1__addUsersToChatGroupResponse& resp)
{
    const QString groupId = text(req ? req->groupId : nullptr);
    int status = SOAP_OK;
    if (!mayChange(this, groupId, resp, &status))
        return status;
    const QStringList members = texts(req->accIds, req->__sizeaccIds);
    resp.return_ = value(this, !members.isEmpty() && inTransaction([&] { return addMembers(groupId, members); }));
    return SOAP_OK;
}

int Service::deleteChatGroupUser(_ns1__deleteChatGroupUser* req, _ns1__deleteChatGroupUserResponse& resp)
{
    // A member leaves, or an admin removes one; the owner stays.
    const QString groupId = text(req ? req->groupId : nullptr);
    const QString accId = text(req ? req->accId : nullptr);
    const QString owner = ownerOfGroup(groupId);
    if (!owner.isEmpty() && !mayActForAccount(this, accId) && !mayManage(this, groupId))
        return refuse(this);
    resp.return_ = value(this, !owner.isEmpty() && accId != owner
                                   && changed(QStringLiteral("DELETE FROM chat_group_member WHERE group_id = ? "
                                                             "AND account_id = ?"),
                                              {groupId, accId})
                                          == 1);
    return SOAP_OK;
}

int Service::deleteChatGroupByGroId(_ns1__deleteChatGroupByGroId* req, _ns1__deleteChatGroupByGroIdResponse& resp)
{
    const QString groupId = text(req ? req->groupId : nullptr);
    const QString owner = ownerOfGroup(groupId);
    if (!owner.isEmpty() && !mayActForAccount(this, owner))
        return refuse(this);
    resp.return_ = value(
        this, !owner.isEmpty()
                  && changed(QStringLiteral("UPDATE chat_group SET del_flag = '1' WHERE id = ?"), {groupId}) == 1);
    return SOAP_OK;
}

int Service::updateGroupDetail(_ns1__updateGroupDetail* req, _ns1__updateGroupDetailResponse& resp)
{
    // Name, logo and the member list as the page lists it; the owner and
    // the admins stay members whatever the list says.
    const QString groupId = text(req ? req->groupId : nullptr);
    int status = SOAP_OK;
    if (!mayChange(this, groupId, resp, &status))
        return status;
    const QString name = text(req->groupName).trimmed();
    const QStringList members = texts(req->accIds, req->__sizeaccIds);
    if (!groupNameOk(name)) {
        resp.return_ = value(this, false);
        return SOAP_OK;
    }
    const bool ok = inTransaction([&] {
        if (changed(QStringLiteral("UPDATE chat_group SET name = ?, logo = ? WHERE id = ?"),
                    {name, orNull(req->logo), groupId})
            != 1)
            return false;
        // Every login that sees the group sees its logo.
        showUploadToAll(requestHrId(this), text(req->logo));
        if (members.isEmpty())
            return true;
        QString keep = QStringLiteral("DELETE FROM chat_group_member WHERE group_id = ? AND is_admin = 0 "
                                      "AND account_id <> (SELECT owner_account_id FROM chat_group WHERE id = ?) "
                                      "AND account_id NOT IN (");
        QVariantList values{groupId, groupId};
        for (int i = 0; i < members.size(); ++i) {
            keep += i ? QStringLiteral(", ?") : QStringLiteral("?");
            values << members[i];
        }
        changed(keep + QLatin1Char(')'), values);
        return addMembers(groupId, members);
    });
    resp.return_ = value(this, ok);
    return SOAP_OK;
}

int Service::getChatGroupList(_ns1__getChatGroupList* req, _ns1__getChatGroupListResponse& resp)
{
    const QString accId = text(req ? req->accId : nullptr);
    if (!mayActForAccount(this, accId))
        return refuse(this);
    resp.__sizereturn_ = collect<ns3__ChatGroupVo>(
        this,
        QStringLiteral("SELECT %1 FROM chat_group g JOIN chat_group_member m ON m.group_id = g.id "
                       "WHERE m.account_id = ? AND g.del_flag = '0' ORDER BY g.create_time, g.id")
            .arg(kGroupColumns),
        {accId}, &resp.return_, [this](const QSqlQuery& q) { return groupOf(this, q, false); });
    return SOAP_OK;
}

int Service::getChatGroupVoByGroId(_ns1__getChatGroupVoByGroId* req, _ns1__getChatGroupVoByGroIdResponse& resp)
{
    resp.return_ = nullptr;
    const QString groupId = text(req ? req->groupId : nullptr);
    if (ownerOfGroup(groupId).isEmpty())
        return SOAP_OK;
    if (!mayRead(this, groupId))
        return refuse(this);
    QSqlQuery q(database());
    if (runQuery(q, QStringLiteral("SELECT %1 FROM chat_group g WHERE g.id = ?").arg(kGroupColumns), {groupId})
        && q.next())
        resp.return_ = groupOf(this, q, true);
    return SOAP_OK;
}

// ---- group notices ---------------------------------------------------------------

int Service::getGroupNoticeVos(_ns1__getGroupNoticeVos* req, _ns1__getGroupNoticeVosResponse& resp)
{
    const QString groupId = text(req ? req->groupId : nullptr);
    if (ownerOfGroup(groupId).isEmpty())
        return SOAP_OK;
    if (!mayRead(this, groupId))
        return refuse(this);
    resp.__sizereturn_ = collect<ns3__GroupNoticeVo>(
        this,
        QStringLiteral("SELECT n.id, n.content, n.rel_id, n.notice_time, p.name, p.work_location, p.head_count, %1 "
                       "FROM group_notice n %2 LEFT JOIN position p ON p.id = n.rel_id "
                       "WHERE n.group_id = ? ORDER BY n.notice_time DESC, n.id")
            .arg(QLatin1String(personRowColumns()), personRowJoins(QStringLiteral("n.account_id"))),
        {groupId}, &resp.return_, [this](const QSqlQuery& q) {
            auto* n = soap_new_ns3__GroupNoticeVo(this);
            n->id = dupOrNull(this, q.value(0));
            n->content = dupOrNull(this, q.value(1));
            n->relId = dupOrNull(this, q.value(2));
            n->noticeTime = dupOrNull(this, q.value(3));
            n->positionName = dupOrNull(this, q.value(4));
            n->district = dupOrNull(this, q.value(5));
            n->recruitNum = intOrNull(this, q.value(6));
            n->accountId = dupOrNull(this, q.value(7));
            n->userInfoVo = userInfoOf(this, q, 7);
            return n;
        });
    return SOAP_OK;
}

int Service::sendGroupPosNotice(_ns1__sendGroupPosNotice* req, _ns1__sendGroupPosNoticeResponse& resp)
{
    // The sender must be a member of every named group and the position one
    // of its company's live positions; every other member gets an unread
    // chat record of the notice.
    const QString accountId = text(req ? req->accountId : nullptr);
    if (!mayActForAccount(this, accountId))
        return refuse(this);
    const QStringList groups = idList(text(req->groupIds));
    const QString relId = text(req->relId).trimmed();
    const QString content = text(req->content);
    bool ok = !groups.isEmpty() && !content.trimmed().isEmpty()
              && (relId.isEmpty()
                  || exists(QStringLiteral("SELECT 1 FROM position p JOIN account a ON a.company_id = p.company_id "
                                           "WHERE p.id = ? AND a.id = ? AND p.del_flag = '0'"),
                            {relId, accountId}));
    for (const QString& g : groups)
        ok = ok && isMember(g, accountId);
    ok = ok && inTransaction([&] {
             const QString time = now();
             for (const QString& g : groups) {
                 if (changed(QStringLiteral(
                                 "INSERT INTO group_notice (id, group_id, account_id, content, rel_id, notice_time) "
                                 "VALUES (?, ?, ?, ?, ?, ?)"),
                             {newId(), g, accountId, content,
                              relId.isEmpty() ? QVariant(QVariant::String) : QVariant(relId), time})
                     != 1)
                     return false;
                 QSqlQuery members(database());
                 if (!runQuery(members,
                               QStringLiteral(
                                   "SELECT account_id FROM chat_group_member WHERE group_id = ? AND account_id <> ?"),
                               {g, accountId}))
                     return false;
                 while (members.next())
                     changed(QStringLiteral(
                                 "INSERT INTO chat_record (id, from_account_id, to_account_id, group_id, msg_type, "
                                 "detail, create_time, read_flag) VALUES (?, ?, ?, ?, '3', ?, ?, '0')"),
                             {newId(), accountId, members.value(0), g, content, time});
             }
             return true;
         });
    resp.return_ = value(this, ok);
    return SOAP_OK;
}

} // namespace ChatService
