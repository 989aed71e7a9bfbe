// Settings, read marks, form input history, chat history, accounts and the
// offline login.
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>

#include "data/SharedHelpers.h"
#include "data/localdb/LocalDbPrivate.h"
#include "data/localdb/PasswordHash.h"

using namespace localdb;

namespace {
using Lock = std::lock_guard<localdb::TurnLock>;
const char kWrongLogin[] = "用户名或密码错误!";
const char kNeverOnline[] = "该账号还没有在本机在线登录过,请先在线登录一次,之后才能离线登录。";
} // namespace

// ---- per-user settings ---------------------------------------------------------------------------

QString LocalDbOpt::queryPersonCfgValue(const QString& id, const QString& key)
{
    Lock lock(d->mutex);
    QString value;
    bool found = false;
    d->select(QStringLiteral("SELECT value FROM personCfg WHERE id = ? AND \"key\" = ? AND delFlag = '0'"), {id, key},
              [&](QSqlQuery& q) {
                  if (!found)
                      value = q.value(0).toString();
                  found = true;
              });
    return value;
}

bool LocalDbOpt::savePersonCfg(const QString& id, const QString& key, const QString& value)
{
    Lock lock(d->mutex);
    SqlReplaceRow row(QStringLiteral("personCfg"));
    row.setValue(QStringLiteral("id"), id);
    row.setValue(QStringLiteral("key"), key);
    row.setValue(QStringLiteral("value"), value);
    row.setValue(QStringLiteral("delFlag"), QStringLiteral("0"));
    return execSql(row);
}

QHash<QString, QString> LocalDbOpt::queryPersonCfgValues(const QString& id, const QStringList& keys)
{
    Lock lock(d->mutex);
    QHash<QString, QString> values;
    const int kPerStatement = 200;
    for (int from = 0; from < keys.size(); from += kPerStatement) {
        const QStringList part = keys.mid(from, kPerStatement);
        QVariantList bound{id};
        for (const QString& key : part)
            bound << key;
        QStringList marks;
        for (int i = 0; i < part.size(); ++i)
            marks << QStringLiteral("?");
        d->select(
            QStringLiteral("SELECT \"key\", value FROM personCfg WHERE id = ? AND delFlag = '0' AND \"key\" IN (%1)")
                .arg(marks.join(QLatin1Char(','))),
            bound, [&](QSqlQuery& q) {
                const QString key = q.value(0).toString();
                if (!values.contains(key))
                    values.insert(key, q.value(1).toString());
            });
    }
    return values;
}

bool LocalDbOpt::savePersonCfgValues(const QString& id, const QHash<QString, QString>& values)
{
    Lock lock(d->mutex);
    bool ok = true;
    for (auto it = values.begin(); it != values.end(); ++it)
        ok = savePersonCfg(id, it.key(), it.value()) && ok;
    return ok;
}

// ---- read marks -------------------------------------------------------------------------------------

bool LocalDbOpt::isResumeReadRecently(const QString& resId)
{
    Lock lock(d->mutex);
    if (!d->hasUser)
        return false;
    bool found = false;
    d->select(QStringLiteral("SELECT 1 FROM Rsm_ReadFlag WHERE hr_id = ? AND rsm_id = ? "
                             "AND julianday(datetime('now','localtime')) - julianday(readtime) < 7 LIMIT 1"),
              {d->user.hrUserId, resId}, [&](QSqlQuery&) { found = true; });
    return found;
}

bool LocalDbOpt::saveResumeReadFlag(const QString& resId)
{
    Lock lock(d->mutex);
    if (!d->hasUser)
        return false;
    SqlReplaceRow row(QStringLiteral("Rsm_ReadFlag"));
    row.setValue(QStringLiteral("hr_id"), d->user.hrUserId);
    row.setValue(QStringLiteral("rsm_id"), resId);
    row.setValue(QStringLiteral("readtime"), currentDateTimeString());
    return execSql(row);
}

// ---- form input history --------------------------------------------------------------------------

bool LocalDbOpt::queryTempData(const QString& type, const QString& key, const QString& prefix,
                               QVector<TempDataRecord>& out)
{
    Lock lock(d->mutex);
    // The typed prefix is matched literally ("%" and "_" are not wildcards).
    return d->select(QStringLiteral("SELECT type, \"key\", value, createtime FROM TempData "
                                    "WHERE type = ? AND \"key\" = ? AND value LIKE ? ESCAPE '\\' AND delFlag = '0' "
                                    "ORDER BY createtime DESC LIMIT 10"),
                     {type, key, likeLiteral(prefix) + QLatin1Char('%')}, [&](QSqlQuery& q) {
                         TempDataRecord r;
                         r.type = textOf(q.value(0));
                         r.key = textOf(q.value(1));
                         r.value = textOf(q.value(2));
                         r.createtime = textOf(q.value(3));
                         out << r;
                     });
}

bool LocalDbOpt::hasTempData(const QString& type, const QString& key, const QString& value)
{
    Lock lock(d->mutex);
    bool found = false;
    d->select(QStringLiteral("SELECT 1 FROM TempData WHERE type = ? AND \"key\" = ? AND value = ? AND delFlag = '0' "
                             "LIMIT 1"),
              {type, key, value}, [&](QSqlQuery&) { found = true; });
    return found;
}

namespace {
// A temporary record's row, written now.
SqlReplaceRow tempDataRow(const TempDataRecord& r)
{
    SqlReplaceRow row(QStringLiteral("TempData"));
    row.setValue(QStringLiteral("type"), r.type);
    row.setValue(QStringLiteral("key"), r.key);
    row.setValue(QStringLiteral("value"), r.value);
    row.setValue(QStringLiteral("createtime"), currentDateTimeString());
    row.setValue(QStringLiteral("delFlag"), QStringLiteral("0"));
    return row;
}
} // namespace

bool LocalDbOpt::saveTempData(const QVector<TempDataRecord>& records)
{
    Lock lock(d->mutex);
    for (const TempDataRecord& r : records)
        execSql(tempDataRow(r));
    return true;
}

bool LocalDbOpt::replaceTempData(const TempDataRecord& record, const QString& prefix)
{
    Lock lock(d->mutex);
    return writeTogether([&] {
        return execSql(
                   QStringLiteral("DELETE FROM TempData WHERE type = ? AND \"key\" = ? AND value LIKE ? ESCAPE '\\'"),
                   {QString::fromStdString(record.type), QString::fromStdString(record.key),
                    likeLiteral(prefix) + QLatin1Char('%')})
               && execSql(tempDataRow(record));
    });
}

// ---- chat history -----------------------------------------------------------------------------------

bool LocalDbOpt::saveChatRecord(const ChatHistoryRecord& r)
{
    Lock lock(d->mutex);
    SqlReplaceRow row(QStringLiteral("chat_history"));
    row.setValue(QStringLiteral("to_id"), r.toId);
    row.setValue(QStringLiteral("to_name"), r.toName);
    row.setValue(QStringLiteral("from_id"), r.fromId);
    row.setValue(QStringLiteral("from_name"), r.fromName);
    row.setValue(QStringLiteral("detail"), r.detail);
    row.setValue(QStringLiteral("msgType"), r.msgType);
    row.setValue(QStringLiteral("createtime"), r.createtime);
    row.setValue(QStringLiteral("personOrGroup"), r.personOrGroup);
    row.setValue(QStringLiteral("readFlag"), r.readFlag.empty() ? std::string("1") : r.readFlag);
    if (!r.delFlag.empty())
        row.setValue(QStringLiteral("delFlag"), r.delFlag);
    row.setValue(QStringLiteral("msg_id"), r.msgId);
    row.setValue(QStringLiteral("server_id"), r.serverId);
    return execSql(row);
}

bool LocalDbOpt::hasChatMessage(const QString& fromId, const QString& toId, const QString& personOrGroup,
                                const QString& msgId, const QString& text, const QString& serverId)
{
    // Its archive id, or its sender's id and text in the same conversation:
    // a copy sent again, whenever it came. The same id and text in another
    // conversation (a person message beside the sender's group line) is a
    // message of its own.
    Lock lock(d->mutex);
    bool found = false;
    if (!serverId.isEmpty())
        d->select(QStringLiteral("SELECT 1 FROM chat_history WHERE server_id = ? LIMIT 1"), {serverId},
                  [&](QSqlQuery&) { found = true; });
    if (found || msgId.isEmpty())
        return found;
    d->select(QStringLiteral("SELECT 1 FROM chat_history WHERE from_id = ? AND msg_id = ? AND detail = ? AND to_id = ? "
                             "AND personOrGroup = ? LIMIT 1"),
              {fromId, msgId, text, toId, personOrGroup}, [&](QSqlQuery&) { found = true; });
    return found;
}

bool LocalDbOpt::deleteChatMessage(const QString& fromId, const QString& msgId)
{
    if (msgId.isEmpty())
        return false;
    Lock lock(d->mutex);
    return execSql(QStringLiteral("DELETE FROM chat_history WHERE from_id = ? AND msg_id = ?"), {fromId, msgId});
}

QString LocalDbOpt::newestChatTime(const QString& conversationId, const QString& ownId)
{
    Lock lock(d->mutex);
    QString newest;
    const auto keep = [&](QSqlQuery& q) { newest = std::max(newest, q.value(0).toString()); };
    if (ownId.isEmpty()) {
        d->select(QStringLiteral("SELECT max(createtime) FROM chat_history WHERE to_id = ? AND delFlag = '0'"),
                  {conversationId}, keep);
    } else {
        d->select(QStringLiteral("SELECT max(createtime) FROM chat_history WHERE from_id = ? AND to_id = ? AND "
                                 "delFlag = '0'"),
                  {conversationId, ownId}, keep);
        d->select(QStringLiteral("SELECT max(createtime) FROM chat_history WHERE from_id = ? AND to_id = ? AND "
                                 "delFlag = '0'"),
                  {ownId, conversationId}, keep);
    }
    return newest;
}

static const QString kChatColumns = QStringLiteral(
    "SELECT to_id, to_name, from_id, from_name, detail, createtime, msgType, personOrGroup, readFlag "
    "FROM chat_history ");

static ChatHistoryRecord chatRow(const QSqlQuery& q, bool withReadFlag)
{
    ChatHistoryRecord r;
    r.toId = textOf(q.value(0));
    r.toName = textOf(q.value(1));
    r.fromId = textOf(q.value(2));
    r.fromName = textOf(q.value(3));
    r.detail = textOf(q.value(4));
    r.createtime = textOf(q.value(5));
    r.msgType = textOf(q.value(6));
    r.personOrGroup = textOf(q.value(7));
    if (withReadFlag)
        r.readFlag = textOf(q.value(8));
    return r;
}

bool LocalDbOpt::fetchUnreadChatRecords(const QString& conversationId, const QString& ownId,
                                        QVector<ChatHistoryRecord>& out)
{
    Lock lock(d->mutex);
    const bool person = !ownId.isEmpty();
    if (person)
        d->select(kChatColumns + QStringLiteral("WHERE from_id = ? AND to_id = ? AND readFlag = '0' ORDER BY rowid"),
                  {conversationId, ownId}, [&](QSqlQuery& q) { out << chatRow(q, false); });
    else
        d->select(kChatColumns + QStringLiteral("WHERE to_id = ? AND readFlag = '0' ORDER BY rowid"), {conversationId},
                  [&](QSqlQuery& q) { out << chatRow(q, false); });
    if (person)
        return execSql(QStringLiteral("UPDATE chat_history SET readFlag = '1' "
                                      "WHERE (from_id = ? AND to_id = ?) OR (from_id = ? AND to_id = ?)"),
                       {conversationId, ownId, ownId, conversationId});
    return execSql(QStringLiteral("UPDATE chat_history SET readFlag = '1' WHERE to_id = ?"), {conversationId});
}

bool LocalDbOpt::searchChatHistory(const QString& firstId, const QString& secondId, QVector<ChatHistoryRecord>& out,
                                   const QString& personOrGroup, const QString& keyword)
{
    Lock lock(d->mutex);
    // The keyword is matched literally: "%" and "_" typed by the user are
    // characters, not wildcards.
    const QString pattern = QLatin1Char('%') + likeLiteral(keyword) + QLatin1Char('%');
    const QString base = kChatColumns
                         + QStringLiteral(
                             "WHERE delFlag = '0' AND personOrGroup = ? AND detail LIKE ? ESCAPE '\\' AND ");
    if (!secondId.isEmpty())
        d->select(base
                      + QStringLiteral("((from_id = ? AND to_id = ?) OR (from_id = ? AND to_id = ?)) "
                                       "ORDER BY createtime DESC, rowid DESC"),
                  {personOrGroup, pattern, firstId, secondId, secondId, firstId},
                  [&](QSqlQuery& q) { out << chatRow(q, true); });
    else
        d->select(base + QStringLiteral("(from_id = ? OR to_id = ?) ORDER BY createtime DESC, rowid DESC"),
                  {personOrGroup, pattern, firstId, firstId}, [&](QSqlQuery& q) { out << chatRow(q, true); });
    return true;
}

bool LocalDbOpt::chatConversationEnds(const QString& userId, const QStringList& groupIds,
                                      QVector<ChatConversationEnd>& persons, QVector<ChatConversationEnd>& groups)
{
    // The session list asks after every burst of messages: SQLite picks
    // each conversation's newest row and counts its unread ones, instead
    // of the whole history coming out row by row.
    static const QString pick = QStringLiteral(
        "SELECT to_id, to_name, from_id, from_name, detail, createtime, msgType, personOrGroup, unread, k FROM ("
        "SELECT *, ROW_NUMBER() OVER (PARTITION BY k ORDER BY createtime DESC, rid DESC) AS newest, "
        "SUM(readFlag = '0') OVER (PARTITION BY k) AS unread FROM (%1)) WHERE newest = 1");
    const auto take = [](QVector<ChatConversationEnd>& out) {
        return [&out](QSqlQuery& q) {
            ChatConversationEnd e;
            e.last = chatRow(q, false);
            e.unread = q.value(8).toInt();
            e.id = textOf(q.value(9));
            out << e;
        };
    };
    Lock lock(d->mutex);
    bool ok = true;
    if (!userId.isEmpty())
        ok = d->select(pick.arg(QStringLiteral(
                           "SELECT *, rowid AS rid, CASE WHEN from_id = ? THEN to_id ELSE from_id END AS k "
                           "FROM chat_history WHERE delFlag = '0' AND personOrGroup = '1' AND detail IS NOT NULL "
                           "AND (from_id = ? OR to_id = ?)")),
                       {userId, userId, userId}, take(persons));
    for (const QString& group : groupIds) {
        if (group.isEmpty())
            continue;
        ok = d->select(
                 pick.arg(QStringLiteral("SELECT *, rowid AS rid, ? AS k FROM chat_history WHERE delFlag = '0' AND "
                                         "personOrGroup = '2' AND detail IS NOT NULL AND (from_id = ? OR to_id = ?)")),
                 {group, group, group}, take(groups))
             && ok;
    }
    return ok;
}

bool LocalDbOpt::deleteChatHistory(const QString& id)
{
    Lock lock(d->mutex);
    if (id.size() > 19) {
        if (!d->hasUser)
            return false;
        const QString self = d->user.accountId;
        return execSql(QStringLiteral("UPDATE chat_history SET delFlag = '1' "
                                      "WHERE (to_id = ? AND from_id = ?) OR (to_id = ? AND from_id = ?)"),
                       {id, self, self, id});
    }
    return execSql(QStringLiteral("UPDATE chat_history SET delFlag = '1' WHERE to_id = ?"), {id});
}

// ---- accounts ---------------------------------------------------------------------------------------

bool LocalDbOpt::saveAccountInfo(const UserRecord& u, int /*mode*/)
{
    // The hash is slow by design: made before the lock is taken.
    const QString protectedPassword = passwordhash::hashPassword(qk::toQString(u.password));
    if (protectedPassword.isEmpty())
        return false;
    Lock lock(d->mutex);
    const QString now = currentDateTimeString();
    SqlReplaceRow row(QStringLiteral("QK_Account_Info"));
    row.setValue(QStringLiteral("id"), u.id);
    row.setValue(QStringLiteral("account_type"), u.accountType);
    row.setValue(QStringLiteral("grade"), u.grade);
    row.setValue(QStringLiteral("nickname"), u.nickname);
    row.setValue(QStringLiteral("reference_id"), u.referenceId);
    row.setValue(QStringLiteral("account_name"), u.accountName);
    row.setValue(QStringLiteral("password"), protectedPassword);
    row.setValue(QStringLiteral("email"), u.email);
    row.setValue(QStringLiteral("register_time"), u.registerTime);
    row.setValue(QStringLiteral("balance"), numText(u.balance));
    row.setValue(QStringLiteral("last_login_time"), u.lastLoginTime);
    row.setValue(QStringLiteral("view_number"), numText(u.viewNumber));
    row.setValue(QStringLiteral("user_id"), u.userId);
    row.setValue(QStringLiteral("ad_no"), u.adNo);
    row.setValue(QStringLiteral("enabled"), u.enabled ? "1" : "0");
    row.setValue(QStringLiteral("last_modify_by"), QStringLiteral(""));
    row.setValue(QStringLiteral("last_modify_time"), now);
    row.setValue(QStringLiteral("create_by"), u.dataOwnerId);
    row.setValue(QStringLiteral("create_time"), now);
    row.setValue(QStringLiteral("del_flag"), QStringLiteral("0"));
    const bool ok = execSql(row);
    // The account written here is the one logged in (online login, own data
    // or password saved): the row saves stamp its ids.
    if (ok)
        setCurrentUser({qk::toQString(u.id), qk::toQString(u.userInfoVo.id), qk::toQString(u.dataOwnerId)});
    return ok;
}

bool LocalDbOpt::saveUserInfo(const UserInfoRecord& u, int /*mode*/)
{
    Lock lock(d->mutex);
    const QString now = currentDateTimeString();
    SqlReplaceRow row(QStringLiteral("HR_User_Info"));
    row.setValue(QStringLiteral("id"), u.id);
    row.setValue(QStringLiteral("name"), u.name);
    row.setValue(QStringLiteral("user_type"), u.userType);
    row.setValue(QStringLiteral("birthday"), u.birthday);
    row.setValue(QStringLiteral("gender"), u.gender);
    row.setValue(QStringLiteral("id_card"), u.idCard);
    row.setValue(QStringLiteral("mobile_phone"), u.mobilePhone);
    row.setValue(QStringLiteral("telephone"), u.telephone);
    row.setValue(QStringLiteral("email"), u.email);
    row.setValue(QStringLiteral("graduated"), u.graduated);
    row.setValue(QStringLiteral("professional"), u.professional);
    row.setValue(QStringLiteral("address"), u.address);
    row.setValue(QStringLiteral("post_code"), u.postCode);
    row.setValue(QStringLiteral("now_address"), u.nowAddress);
    row.setValue(QStringLiteral("photo"), u.photo);
    row.setValue(QStringLiteral("work_long"), numText(u.workLong));
    row.setValue(QStringLiteral("credits"), numText(u.credits));
    row.setValue(QStringLiteral("last_modify_by"), u.id);
    row.setValue(QStringLiteral("last_modify_time"), now);
    row.setValue(QStringLiteral("create_by"), u.id);
    row.setValue(QStringLiteral("create_time"), now);
    row.setValue(QStringLiteral("del_flag"), QStringLiteral("0"));
    return execSql(row);
}

bool LocalDbOpt::keepCredits(const QString& hrUserId, double credits)
{
    return execSql(QStringLiteral("UPDATE HR_User_Info SET credits = ? WHERE id = ?"), {numText(credits), hrUserId});
}

namespace {

// The columns of the stored company, its labels aside.
const std::pair<const char*, std::string CompanyRecord::*> kCompanyColumns[] = {
    {"id", &CompanyRecord::id},
    {"of_industry", &CompanyRecord::ofIndustry},
    {"industry_kind", &CompanyRecord::industryKind},
    {"company_property", &CompanyRecord::companyProperty},
    {"company_scale", &CompanyRecord::companyScale},
    {"company_name", &CompanyRecord::companyName},
    {"company_profile", &CompanyRecord::companyProfile},
    {"homepage", &CompanyRecord::homepage},
    {"company_telephone", &CompanyRecord::companyTelephone},
    {"address", &CompanyRecord::address},
    {"post_code", &CompanyRecord::postCode},
    {"linkman", &CompanyRecord::linkman},
    {"of_mobile_phone", &CompanyRecord::ofMobilePhone},
    {"of_telephone", &CompanyRecord::ofTelephone},
    {"of_email", &CompanyRecord::ofEmail},
    {"authentication", &CompanyRecord::authentication},
    {"company_map", &CompanyRecord::companyMap},
    {"company_logo", &CompanyRecord::companyLogo},
    {"business_lic", &CompanyRecord::businessLic},
};

const std::pair<const char*, std::string LabelRecord::*> kLabelFields[] = {
    {"createType", &LabelRecord::createType},
    {"delFlag", &LabelRecord::delFlag},
    {"detail", &LabelRecord::detail},
    {"id", &LabelRecord::id},
    {"isSelected", &LabelRecord::isSelected},
    {"name", &LabelRecord::name},
    {"type", &LabelRecord::type},
};

// Files made before the table have it made when it is first needed.
const char* const kCompanyTable =
    "CREATE TABLE IF NOT EXISTS HR_Company_Info (hr_id TEXT PRIMARY KEY, id TEXT DEFAULT '', "
    "of_industry TEXT DEFAULT '', industry_kind TEXT DEFAULT '', company_property TEXT DEFAULT '', "
    "company_scale TEXT DEFAULT '', company_name TEXT DEFAULT '', company_profile TEXT DEFAULT '', "
    "homepage TEXT DEFAULT '', company_telephone TEXT DEFAULT '', address TEXT DEFAULT '', "
    "post_code TEXT DEFAULT '', linkman TEXT DEFAULT '', of_mobile_phone TEXT DEFAULT '', "
    "of_telephone TEXT DEFAULT '', of_email TEXT DEFAULT '', authentication TEXT DEFAULT '', "
    "company_map TEXT DEFAULT '', company_logo TEXT DEFAULT '', business_lic TEXT DEFAULT '', "
    "welfares TEXT DEFAULT '', save_time TEXT DEFAULT '')";

} // namespace

bool LocalDbOpt::keepCompany(const QString& hrUserId, const CompanyRecord& company)
{
    Lock lock(d->mutex);
    if (hrUserId.isEmpty() || !execSql(QString::fromLatin1(kCompanyTable)))
        return false;
    SqlReplaceRow row(QStringLiteral("HR_Company_Info"));
    row.setValue(QStringLiteral("hr_id"), hrUserId);
    for (const auto& column : kCompanyColumns)
        row.setValue(QString::fromLatin1(column.first), company.*(column.second));
    // The labels as a JSON list of their fields.
    QJsonArray labels;
    for (const LabelRecord& label : company.companyWelfares) {
        QJsonObject o;
        for (const auto& field : kLabelFields)
            o.insert(QString::fromLatin1(field.first), qk::toQString(label.*(field.second)));
        labels.append(o);
    }
    row.setValue(QStringLiteral("welfares"), QString::fromUtf8(QJsonDocument(labels).toJson(QJsonDocument::Compact)));
    row.setValue(QStringLiteral("save_time"), currentDateTimeString());
    return execSql(row);
}

bool LocalDbOpt::keptCompany(const QString& hrUserId, CompanyRecord& out)
{
    Lock lock(d->mutex);
    if (hrUserId.isEmpty() || !execSql(QString::fromLatin1(kCompanyTable)))
        return false;
    QStringList columns;
    for (const auto& column : kCompanyColumns)
        columns << QString::fromLatin1(column.first);
    bool found = false;
    d->select(QStringLiteral("SELECT %1, welfares FROM HR_Company_Info WHERE hr_id = ?").arg(columns.join(u',')),
              {hrUserId}, [&](QSqlQuery& q) {
                  found = true;
                  CompanyRecord company;
                  int i = 0;
                  for (const auto& column : kCompanyColumns)
                      company.*(column.second) = textOf(q.value(i++));
                  const QJsonArray labels = QJsonDocument::fromJson(q.value(i).toString().toUtf8()).array();
                  for (const QJsonValue& v : labels) {
                      LabelRecord label;
                      for (const auto& field : kLabelFields)
                          label.*(field.second) = qk::toStdString(
                              v.toObject().value(QString::fromLatin1(field.first)).toString());
                      company.companyWelfares.push_back(label);
                  }
                  out = company;
              });
    return found;
}

bool LocalDbOpt::keepBalance(const QString& accountId, double balance)
{
    return execSql(QStringLiteral("UPDATE QK_Account_Info SET balance = ? WHERE id = ?"),
                   {numText(balance), accountId});
}

QString LocalDbOpt::queryLastSyncTime(const QString& accountName)
{
    Lock lock(d->mutex);
    QString value;
    d->select(QStringLiteral("SELECT MAX(last_synchronized_time) FROM QK_Client_Synchronized_Time "
                             "WHERE del_flag = '0' AND acount_name = ?"),
              {accountName}, [&](QSqlQuery& q) { value = q.value(0).toString(); });
    return value.isEmpty() ? QStringLiteral("1970-01-01 00:00:00") : value;
}

bool LocalDbOpt::offlineLogin(const QString& userName, const QString& password, LoginUserRecord* record,
                              QString& message)
{
    Lock lock(d->mutex);
    bool found = false;
    QString stored;
    UserRecord account;
    d->select(QStringLiteral("SELECT id, account_name, account_type, ad_no, balance, email, enabled, grade, "
                             "last_login_time, nickname, register_time, user_id, view_number, create_by, password "
                             "FROM QK_Account_Info WHERE account_name = ? LIMIT 1"),
              {userName}, [&](QSqlQuery& q) {
                  found = true;
                  account.id = textOf(q.value(0));
                  account.accountName = textOf(q.value(1));
                  account.accountType = textOf(q.value(2));
                  account.adNo = textOf(q.value(3));
                  account.balance = toDouble(q.value(4));
                  account.email = textOf(q.value(5));
                  account.enabled = q.value(6).toString().trimmed() == QLatin1String("1")
                                    || q.value(6).toString().trimmed().compare(QLatin1String("true"),
                                                                               Qt::CaseInsensitive)
                                           == 0;
                  account.grade = textOf(q.value(7));
                  account.lastLoginTime = textOf(q.value(8));
                  account.nickname = textOf(q.value(9));
                  account.registerTime = textOf(q.value(10));
                  account.userId = textOf(q.value(11));
                  account.viewNumber = toInt(q.value(12));
                  account.dataOwnerId = textOf(q.value(13));
                  stored = q.value(14).toString();
              });
    if (!found && record) {
        // No account of that name (written any way) was ever kept here: only
        // an online login keeps one.
        bool known = false;
        d->select(QStringLiteral("SELECT 1 FROM QK_Account_Info WHERE lower(trim(account_name)) = lower(trim(?)) "
                                 "LIMIT 1"),
                  {userName}, [&](QSqlQuery&) { known = true; });
        message = QString::fromUtf8(known ? kWrongLogin : kNeverOnline);
        return false;
    }
    if (!record || !found || !passwordhash::verifyPassword(password, stored)) {
        message = QString::fromUtf8(kWrongLogin);
        return false;
    }
    UserRecord& u = record->user;
    u.id = account.id;
    u.accountName = account.accountName;
    u.accountType = account.accountType;
    u.adNo = account.adNo;
    u.balance = account.balance;
    u.email = account.email;
    u.enabled = account.enabled;
    u.grade = account.grade;
    u.lastLoginTime = account.lastLoginTime;
    u.nickname = account.nickname;
    u.password = qk::toStdString(password);
    u.registerTime = account.registerTime;
    u.userId = account.userId;
    u.viewNumber = account.viewNumber;
    u.userInfoVo.id = account.userId;
    u.dataOwnerId = account.dataOwnerId;

    bool hasInfo = false;
    d->select(QStringLiteral("SELECT name, user_type, birthday, gender, id_card, mobile_phone, telephone, email, "
                             "graduated, professional, address, post_code, photo, credits, work_long, now_address "
                             "FROM HR_User_Info WHERE id = ? LIMIT 1"),
              {qk::toQString(u.userInfoVo.id)}, [&](QSqlQuery& q) {
                  hasInfo = true;
                  UserInfoRecord& i = u.userInfoVo;
                  i.name = textOf(q.value(0));
                  i.userType = textOf(q.value(1));
                  i.birthday = textOf(q.value(2));
                  i.gender = textOf(q.value(3));
                  i.idCard = textOf(q.value(4));
                  i.mobilePhone = textOf(q.value(5));
                  i.telephone = textOf(q.value(6));
                  i.email = textOf(q.value(7));
                  i.graduated = textOf(q.value(8));
                  i.professional = textOf(q.value(9));
                  i.address = textOf(q.value(10));
                  i.postCode = textOf(q.value(11));
                  i.photo = textOf(q.value(12));
                  i.credits = toDouble(q.value(13));
                  i.workLong = toInt(q.value(14));
                  i.nowAddress = textOf(q.value(15));
              });
    if (!hasInfo) {
        message = QString::fromUtf8(kWrongLogin);
        return false;
    }
    setCurrentUser({qk::toQString(u.id), qk::toQString(u.userInfoVo.id), qk::toQString(u.dataOwnerId)});
    return true;
}
