// Stand-in account service: registration, login, logout, validation and
// password change against the account table. Passwords are only ever
// compared as salted hashes and never written anywhere in clear.

#include <QDateTime>
#include <QSqlDatabase>

#include <string>

#include "AccountServiceServer.h"
#include "standin/HandlerSupport.h"
#include "standin/LoginGuard.h"
#include "standin/Sessions.h"

QK_STANDIN_SERVICE(AccountService::AccountServiceImplServiceSoapBindingService, AccountService::serviceDescription,
                   "/common/services/AccountService")
// What the login window calls; each names and proves its account itself.
QK_STANDIN_OPEN_BEFORE_LOGIN(AccountService::serviceDescription, "loginUser", "validateUser", "logout", "registerUser",
                             "findUserByEmail", "sendActivateEmail")

namespace AccountService {
namespace {

using namespace qk::standin;
using Service = AccountServiceImplServiceSoapBindingService;

/// The live account a login's name names: the one of exactly that name,
/// else the one whose name folds alike (HR_ZHOU names hr_zhou). Accounts
/// stored before names were folded as now may fold alike: each keeps its
/// exact name, and every other spelling names the one stored first, which
/// held the name before any look-alike was let in.
struct NamedAccount
{
    QString id, name, salt, hash;
};

NamedAccount namedAccount(const QString& name)
{
    NamedAccount found;
    if (name.isEmpty())
        return found;
    QSqlQuery q(database());
    if (runQuery(q,
                 QStringLiteral("SELECT id, account_name, password_salt, password_hash FROM account "
                                "WHERE account_name = ? AND del_flag = '0'"),
                 {name})
        && q.next())
        return {q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()};
    if (!runQuery(q,
                  QStringLiteral("SELECT id, account_name, password_salt, password_hash FROM account "
                                 "WHERE folded_name = ? AND del_flag = '0' ORDER BY create_time, rowid LIMIT 1"),
                  {foldedAccountName(name)})
        || !q.next())
        return found;
    return {q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()};
}

/// What a password check answers: the account, or why there is none.
struct Verified
{
    QString id;        // the account's id; empty when refused
    int lockedFor = 0; // seconds until a locked account (or address) may try again
    QString key;       // what the guard counts the check under (LoginGuard.h)
};

/// The password check behind the guard against guessing (LoginGuard.h):
/// while the account (or the caller's network) must wait, no password is
/// checked. Failures count for the account the name names, whatever its
/// spelling, and for a name no account has by its folded form, apart; a
/// caller with the device mark of the account, for itself only. A right
/// login gives a caller without one a mark (its answer's cookie), and one
/// whose mark failed meanwhile a new one. A name longer than any account's
/// is refused before anything but its network's made-up-name failure is
/// kept of it. A login's right password is noted (its mark given) by
/// noteLoggedIn, once the login is whole: a refused one gives nothing and
/// takes no other mark's place.
Verified verify(struct soap* soap, const char* name, const char* password, bool login = false)
{
    const QString account = toQString(name);
    const std::uint32_t address = requestAddress();
    auto* user = static_cast<RequestUser*>(soap->user);
    const QString device = user ? user->device : QString();
    Verified v;
    if (account.size() > kMaxAccountNameLength) {
        // Waits as a made-up name while its network's must wait.
        v.lockedFor = madeUpNameWaitFor(address);
        if (v.lockedFor == 0)
            noteMadeUpNameFailure(address);
        return v;
    }
    const NamedAccount named = namedAccount(account);
    const QString key = named.id.isEmpty() ? unknownNameKey(account) : accountKey(named.name);
    v.key = key;
    v.lockedFor = passwordWaitFor(key, address, device);
    if (v.lockedFor > 0)
        return v;
    const bool right = !named.id.isEmpty() && password
                       && sameHash(saltedHash(named.salt, toQString(password)), named.hash);
    if (right) {
        v.id = named.id;
        if (!login)
            notePasswordSuccess(key, address, device, false);
    } else {
        notePasswordFailure(key, address, device);
    }
    return v;
}

/// A whole login's right password: the guard's note, and the device mark
/// it gives for the answer's cookie.
void noteLoggedIn(struct soap* soap, const Verified& v)
{
    auto* user = static_cast<RequestUser*>(soap->user);
    const QString mark = notePasswordSuccess(v.key, requestAddress(), user ? user->device : QString(), true);
    if (user && !mark.isEmpty())
        user->issuedDevice = mark;
}

/// The answer to a password check that must wait: a Client fault the
/// client knows ("Login locked"), the seconds to wait as its detail.
int lockedAnswer(struct soap* soap, int seconds)
{
    return soap_sender_fault(soap, "Login locked", soap_strdup(soap, std::to_string(seconds).c_str()));
}

bool isJobSeeker(const QString& accountId)
{
    return exists(QStringLiteral("SELECT 1 FROM chat_job_seeker WHERE account_id = ?"), {accountId});
}

ns1__userVo* userVoOf(struct soap* soap, const QString& accountId)
{
    QSqlQuery q(database());
    if (!runQuery(
            q,
            QStringLiteral("SELECT a.id, a.account_name, a.hr_user_id, a.real_name, a.nick_name, a.gender, a.email, "
                           "a.mobile_phone, a.credits, a.create_time, c.name, a.birthday, a.id_card, a.address, "
                           "a.post_code, a.now_address, coalesce(a.user_type, '1'), coalesce(p.balance, 0) "
                           "FROM account a LEFT JOIN company c ON c.id = a.company_id "
                           "LEFT JOIN hr_profile p ON p.hr_user_id = a.hr_user_id WHERE a.id = ?"),
            {accountId})
        || !q.next())
        return nullptr;
    auto* u = soap_new_ns1__userVo(soap);
    u->id = dup(soap, q.value(0).toString());
    u->accountName = dup(soap, q.value(1).toString());
    // A job seeker's account (one with a card in the chat) is not a recruiter's.
    u->accountType = dup(soap, isJobSeeker(accountId) ? QStringLiteral("3") : QStringLiteral("2"));
    u->activated = dup(soap, QStringLiteral("1"));
    u->userId = dup(soap, q.value(2).toString());
    u->nickname = dupOrNull(soap, q.value(4));
    u->email = dupOrNull(soap, q.value(6));
    u->grade = dup(soap, QStringLiteral("1"));
    u->registerTime = dupOrNull(soap, q.value(9));
    u->lastLoginTime = dup(soap, now());
    u->userType = dup(soap, q.value(16).toString());
    // The account's money (元); its resource points are the credits.
    u->balance = value(soap, q.value(17).toDouble());
    u->enabled = value(soap, true);
    u->viewNumber = value(soap, 0);

    auto* i = soap_new_ns1__userInfoVo(soap);
    i->id = u->userId;
    i->accountId = u->id;
    i->accountName = u->accountName;
    i->name = dupOrNull(soap, q.value(3));
    i->nickname = u->nickname;
    i->gender = dupOrNull(soap, q.value(5));
    i->email = u->email;
    i->mobilePhone = dupOrNull(soap, q.value(7));
    i->companyName = dupOrNull(soap, q.value(10));
    i->birthday = dupOrNull(soap, q.value(11));
    i->idCard = dupOrNull(soap, q.value(12));
    i->address = dupOrNull(soap, q.value(13));
    i->postCode = dupOrNull(soap, q.value(14));
    i->nowAddress = dupOrNull(soap, q.value(15));
    i->credits = value(soap, q.value(8).toDouble());
    // The head picture the account shows its friends is its own too.
    i->photo = bytesOrNull(
        soap,
        scalar(QStringLiteral("SELECT photo FROM hr_social_profile WHERE hr_user_id = ?"), {q.value(2).toString()}),
        &soap_new_xsd__base64Binary);
    i->userType = u->userType;
    u->userInfoVo = i;
    return u;
}

ns1__soapException* result(struct soap* soap, const char* number, const QString& message)
{
    auto* e = soap_new_ns1__soapException(soap);
    e->errorNumber = soap_strdup(soap, number);
    e->errorMessage = dup(soap, message);
    e->errorSource = dup(soap, QStringLiteral("AccountService"));
    e->uri = dup(soap, QString());
    return e;
}

/// The account's chat credential for this login: the chat server admits
/// the account with it and keeps only its hash. It is filed under the
/// login's session and lasts as long as that session (endIssuedWith).
char* issueChatCredential(struct soap* soap, const QString& accountId)
{
    const QString secret = randomHex(24);
    const QString session = issuedSessionKey(soap);
    if (changed(QStringLiteral("INSERT INTO chat_credential (account_id, secret_hash, issue_time, session_key) "
                               "VALUES (?, ?, ?, ?)"),
                {accountId, saltedHash(QString(), secret), now(),
                 session.isEmpty() ? QVariant(QVariant::String) : QVariant(session)})
        != 1)
        return nullptr;
    return dup(soap, secret);
}

/// The recruiter's upload identity for this login: the file server admits
/// the HR id as its account name with this secret, to the recruiter's own
/// upload folder only, and keeps only its hash. Filed under the login's
/// session like the chat credential, it lasts as long as that session.
char* issueUploadCredential(struct soap* soap, const QString& hrId)
{
    const QString session = issuedSessionKey(soap);
    if (hrId.isEmpty() || session.isEmpty())
        return nullptr;
    const QString secret = randomHex(24);
    if (changed(QStringLiteral("INSERT INTO upload_credential (hr_id, secret_hash, issue_time, session_key) "
                               "VALUES (?, ?, ?, ?)"),
                {hrId, saltedHash(QString(), secret), now(), session})
        != 1)
        return nullptr;
    return dup(soap, secret);
}

bool setPassword(const QString& accountId, const QString& password)
{
    const QString salt = randomHex(16);
    return changed(QStringLiteral("UPDATE account SET password_salt = ?, password_hash = ? WHERE id = ?"),
                   {salt, saltedHash(salt, password), accountId})
           == 1;
}

} // namespace

// A wrong password or an unknown name answers without "return", as the
// platform does; the client reports it as a wrong account or password.
// A login opens a session, which the answer's cookie hands to the client.
int Service::loginUser(ns1__loginUser* req, ns1__loginUserResponse& resp)
{
    if (!req)
        return soap_senderfault("No login request", nullptr);
    const Verified v = verify(this, req->username, req->password, true);
    if (v.lockedFor > 0)
        return lockedAnswer(this, v.lockedFor);
    const QString& id = v.id;
    if (id.isEmpty())
        return SOAP_OK;
    resp.return_ = userVoOf(this, id);
    if (resp.return_) {
        // A job seeker's login is for the chat only: its session serves
        // no recruiter's service, only her logout, which revokes her chat
        // credential as a recruiter's logout revokes his.
        const bool recruiter = !isJobSeeker(id);
        if (!issueRequestSession(this, toQString(resp.return_->accountName), !recruiter))
            return soap_receiverfault("No session is free", nullptr);
        resp.return_->token = issueChatCredential(this, id);
        if (recruiter)
            resp.return_->auth = issueUploadCredential(this, toQString(resp.return_->userId));
        // A login without its chat or upload identity would look whole and
        // then fail at the first message or file: it is refused instead.
        const bool hasHrId = resp.return_->userId && *resp.return_->userId;
        if (!resp.return_->token || (recruiter && hasHrId && !resp.return_->auth)) {
            withdrawRequestSession(this);
            resp.return_ = nullptr;
            return soap_receiverfault("The login could not be completed; try again", nullptr);
        }
        completeRequestSession(this);
        noteLoggedIn(this, v);
    }
    return SOAP_OK;
}

int Service::validateUser(ns1__validateUser* req, ns1__validateUserResponse& resp)
{
    if (!req)
        return soap_senderfault("No request", nullptr);
    const Verified v = verify(this, req->username, req->password);
    if (v.lockedFor > 0)
        return lockedAnswer(this, v.lockedFor);
    if (!v.id.isEmpty())
        resp.return_ = userVoOf(this, v.id);
    return SOAP_OK;
}

// arg0 is the account name; the password (arg1) is not needed: the session
// the request carries is the proof, and a logout of its own session is
// never refused, whatever the failed logins of the account. It ends that
// session and revokes the chat credential issued with it; the chat server
// then closes the chat sessions that logged in with it.
int Service::logout(ns1__logout* req, ns1__logoutResponse& resp)
{
    const QString session = endRequestSession(this, req ? toQString(req->arg0) : QString());
    resp.return_ = !session.isEmpty();
    if (resp.return_)
        endIssuedWith(session);
    return SOAP_OK;
}

int Service::registerUser(ns1__registerUser* req, ns1__registerUserResponse& resp)
{
    const ns1__userVo* u = req ? req->userVo : nullptr;
    const QString name = u ? toQString(u->accountName).trimmed() : QString();
    const QString password = u ? toQString(u->password) : QString();
    if (name.isEmpty() || password.isEmpty()) {
        resp.return_ = result(this, "1", QStringLiteral("账号和密码不能为空!"));
        return SOAP_OK;
    }
    if (name.size() > kMaxAccountNameLength) {
        resp.return_ = result(this, "1", QStringLiteral("账号过长!"));
        return SOAP_OK;
    }
    // One name per person: a spelling that folds like a taken name (case,
    // full-width letters, invisible characters) is that name.
    const QString folded = foldedAccountName(name);
    if (folded.isEmpty()) {
        resp.return_ = result(this, "1", QStringLiteral("账号和密码不能为空!"));
        return SOAP_OK;
    }
    // A network registers a few accounts an hour: made-up accounts by the
    // thousand would hold sessions by the thousand. Counted before the name
    // is looked at, so that past the bound nobody learns which names are
    // taken.
    if (!mayRegisterFrom(requestAddress())) {
        resp.return_ = result(this, "4", QStringLiteral("注册过于频繁,请稍后再试!"));
        return SOAP_OK;
    }
    if (exists(QStringLiteral("SELECT 1 FROM account WHERE account_name = ? OR folded_name = ?"), {name, folded})) {
        resp.return_ = result(this, "2", QStringLiteral("该账号已被注册!"));
        return SOAP_OK;
    }
    const QString salt = randomHex(16);
    const QString hrId = newId();
    const ns1__userInfoVo* info = u->userInfoVo;
    QSqlQuery q(database());
    if (!runQuery(
            q,
            QStringLiteral("INSERT INTO account (id, account_name, folded_name, password_salt, password_hash, "
                           "hr_user_id, data_owner_id, real_name, nick_name, gender, email, mobile_phone, credits, "
                           "create_time) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?)"),
            {newId(), name, folded, salt, saltedHash(salt, password), hrId, hrId,
             info ? toQString(info->name) : QString(), toQString(u->nickname),
             info ? toQString(info->gender) : QString(),
             info && info->email ? toQString(info->email) : toQString(u->email),
             info ? toQString(info->mobilePhone) : QString(), now()})) {
        resp.return_ = result(this, "3", QStringLiteral("注册失败!"));
        return SOAP_OK;
    }
    noteRegistered(accountKey(name), requestAddress());
    resp.return_ = result(this, "0", QString());
    return SOAP_OK;
}

// The account is named by the user object, the logged-in caller's own; its
// password field must hold the current password.
int Service::modifyPassword(ns1__modifyPassword* req, ns1__modifyPasswordResponse& resp)
{
    resp.return_ = false;
    if (!req || !req->userVo || !req->newPassword || !*req->newPassword)
        return SOAP_OK;
    if (toQString(req->userVo->accountName) != requestUserName(this))
        return soap_senderfault("Not your data", nullptr);
    // The current password is guessed no faster than at the login.
    const Verified v = verify(this, req->userVo->accountName, req->userVo->password);
    if (v.lockedFor > 0)
        return lockedAnswer(this, v.lockedFor);
    if (!v.id.isEmpty())
        resp.return_ = setPassword(v.id, toQString(req->newPassword));
    return SOAP_OK;
}

int Service::findUserByEmail(ns1__findUserByEmail* req, ns1__findUserByEmailResponse& resp)
{
    resp.return_ = false;
    if (!req || !req->email || !*req->email)
        return SOAP_OK;
    // Before login the answer is alike for every address, registered or
    // not: nobody learns whose address has an account.
    if (requestUserName(this).isEmpty()) {
        resp.return_ = true;
        return SOAP_OK;
    }
    // A login asks about a few addresses an hour: no list of addresses is
    // sorted into registered and not through it.
    if (!mayLookUpAddress(requestUserName(this)))
        return soap_sender_fault(this, "Too many look-ups", nullptr);
    resp.return_ = exists(QStringLiteral("SELECT 1 FROM account WHERE email = ? AND del_flag = '0'"),
                          {toQString(req->email)});
    return SOAP_OK;
}

int Service::sendActivateEmail(ns1__sendActivateEmail*, ns1__sendActivateEmailResponse&)
{
    return SOAP_OK; // the stand-in sends no mail
}

} // namespace AccountService
