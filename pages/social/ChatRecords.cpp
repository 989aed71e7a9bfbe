/*
 * Turns chat records into the row text the chat page draws, and keeps the user's unacknowledged
 * messages in the personal settings as one JSON text. A message enters the list through add(), may
 * be marked by setAside(), and leaves through take(); each of these writes the whole list back at
 * once. load() has to run for the logged-in user before the earlier list can be seen, and
 * linkText() and inConversation() then read the same rows for sending and for display.
 */
#include "pages/social/ChatRecords.h"

#include "app/framework/FormatStr.h"
#include "app/framework/PageText.h"
#include "convert/QtText.h"
#include "data/center/DataCenterOpt.h"
#include "pages/social/SocialText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace social {

namespace {

// Lists already stored are found by this key alone, so changing it would leave them unread.
const char* const kUnsentKey = "chat_unsent";

// Backslashes go first: "a|b" becomes "a\|b". With the order reversed, the backslash just added
// would be doubled, and the bar would read as a separator again.
QString escapedField(QString field)
{
    return field.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('|'), QLatin1String("\\|"));
}

} // namespace

// Walks the UTF-16 units. A surrogate pair is copied whole and a lone half is dropped; tab, line
// feed and carriage return are the control characters below 0x20 that stay. For example "A",
// U+0001, "B" gives "AB".
QString withoutForbiddenCharacters(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const ushort c = text.at(i).unicode();
        if (QChar::isHighSurrogate(c)) {
            // After a lone high half only that half is skipped: the unit behind it is judged by
            // itself in the next round.
            if (i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
                out += text.at(i);
                out += text.at(++i);
            }
        } else if ((c >= 0x20 || c == 0x09 || c == 0x0A || c == 0x0D) && c != 0xFFFE && c != 0xFFFF
                   && !QChar::isLowSurrogate(c)) {
            out += text.at(i);
        }
    }
    return out;
}

// The own-message fields depend on msgId: without it asideFor is ignored, and the row looks like
// any message the server already has.
QString chatRecordRow(const ChatHistoryRecord& r, const QString& photo, const QString& msgId, const QString& asideFor)
{
    const QString type = qk::toQString(r.msgType);
    FormatStr_ListLine row;
    row.addField(QStringLiteral("accId"), r.fromId, true);
    row.addField(QStringLiteral("name"), r.fromName, true);
    row.addField(QStringLiteral("time"), r.createtime, true);
    // A voice message shows as its link: its file is fetched when played.
    row.addField(QStringLiteral("content"),
                 type == QLatin1String("audio") ? qk::toQString(r.detail) : toPageText(type, qk::toQString(r.detail)),
                 true);
    row.addField(QStringLiteral("photo"), photo, true);
    row.addField(QStringLiteral("msgType"), type, true);
    if (!msgId.isEmpty()) {
        row.addField(QStringLiteral("own"), QStringLiteral("1"), true);
        row.addField(QStringLiteral("msgId"), msgId, true);
        if (!asideFor.isEmpty()) {
            row.addField(QStringLiteral("state"), QStringLiteral("aside"), true);
            row.addField(QStringLiteral("cause"), asideFor, true);
        }
    }
    row.format();
    return row.text;
}

// The result has five fields whatever the input: missing ones become empty and extra ones are
// dropped. The two fields "Welder" and "2" give "Welder|2|||" between the tags.
QString noticeText(const QStringList& fields)
{
    QStringList parts;
    for (int i = 0; i < 5; ++i)
        parts << escapedField(fields.value(i));
    return QStringLiteral("<notice>") + parts.join(QLatin1Char('|')) + QStringLiteral("</notice>");
}

// Clears first, so that after a change of user, or with nobody logged in, no rows of the previous
// user remain. Stored text that is empty or no JSON array gives an empty list.
void UnsentMessages::load()
{
    rows.clear();
    order.clear();
    aside.clear();
    owner = loginUserId();
    if (owner.isEmpty())
        return;
    const QJsonArray list = QJsonDocument::fromJson(
                                DataCenterOpt::instance()->getPersonalConfig(QString::fromLatin1(kUnsentKey)).toUtf8())
                                .array();
    for (const QJsonValue& v : list) {
        const QJsonObject o = v.toObject();
        const QString id = o.value(QStringLiteral("id")).toString();
        // An entry without an id could never be taken or set aside; of two with the same id the
        // first one counts, which keeps order and rows in step.
        if (id.isEmpty() || rows.contains(id))
            continue;
        ChatHistoryRecord r;
        r.toId = o.value(QStringLiteral("toId")).toString().toStdString();
        r.toName = o.value(QStringLiteral("toName")).toString().toStdString();
        r.fromId = o.value(QStringLiteral("fromId")).toString().toStdString();
        r.fromName = o.value(QStringLiteral("fromName")).toString().toStdString();
        r.detail = withoutForbiddenCharacters(o.value(QStringLiteral("detail")).toString()).toStdString();
        r.createtime = o.value(QStringLiteral("createtime")).toString().toStdString();
        r.msgType = o.value(QStringLiteral("msgType")).toString().toStdString();
        r.personOrGroup = o.value(QStringLiteral("personOrGroup")).toString().toStdString();
        // These two flags are not stored by save(), so they are set again for each row read.
        r.readFlag = "1";
        r.delFlag = "0";
        rows.insert(id, r);
        order << id;
        const QJsonValue cause = o.value(QStringLiteral("aside"));
        if (cause.isString() && !cause.toString().isEmpty())
            aside.insert(id, cause.toString());
    }
}

void UnsentMessages::save() const
{
    // Only into the settings of the user the list belongs to.
    if (owner.isEmpty() || owner != loginUserId())
        return;
    QJsonArray list;
    for (const QString& id : order) {
        // In a const method QMap's operator[] returns a copy and inserts nothing; the const
        // reference keeps that copy alive for the round.
        const ChatHistoryRecord& r = rows[id];
        QJsonObject o{{QStringLiteral("id"), id},
                      {QStringLiteral("toId"), qk::toQString(r.toId)},
                      {QStringLiteral("toName"), qk::toQString(r.toName)},
                      {QStringLiteral("fromId"), qk::toQString(r.fromId)},
                      {QStringLiteral("fromName"), qk::toQString(r.fromName)},
                      {QStringLiteral("detail"), qk::toQString(r.detail)},
                      {QStringLiteral("createtime"), qk::toQString(r.createtime)},
                      {QStringLiteral("msgType"), qk::toQString(r.msgType)},
                      {QStringLiteral("personOrGroup"), qk::toQString(r.personOrGroup)}};
        if (aside.contains(id))
            o.insert(QStringLiteral("aside"), aside.value(id));
        list.append(o);
    }
    DataCenterOpt::instance()->setPersonalConfig(
        QString::fromLatin1(kUnsentKey),
        list.isEmpty() ? QString() : QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact)));
}

void UnsentMessages::add(const QString& id, const ChatHistoryRecord& row)
{
    // Without a load() before it, the list is given to whoever is logged in now, since save()
    // writes nothing for an empty owner.
    if (owner.isEmpty())
        owner = loginUserId();
    // An id added twice gets the new row but keeps its first place in the order.
    if (!rows.contains(id))
        order << id;
    rows.insert(id, row);
    save();
}

// The row is copied out before the erase, and the shortened list is saved before returning, so
// from then on the caller holds the message. When the id is unknown, the caller's row is left as
// it was.
bool UnsentMessages::take(const QString& id, ChatHistoryRecord& row)
{
    const auto found = rows.find(id);
    if (found == rows.end())
        return false;
    row = found.value();
    rows.erase(found);
    order.removeAll(id);
    aside.remove(id);
    save();
    return true;
}

bool UnsentMessages::setAside(const QString& id, const QString& cause)
{
    if (!rows.contains(id))
        return false;
    // The cause must not be empty: asideCause() gives empty for a message that still goes, and
    // load() would drop the mark at the next start.
    aside.insert(id, cause.isEmpty() ? QStringLiteral("server") : cause);
    save();
    return true;
}

QString UnsentMessages::linkText() const
{
    QJsonArray list;
    for (const QString& id : order) {
        if (aside.contains(id))
            continue;
        const ChatHistoryRecord& r = rows[id];
        list.append(QJsonObject{{QStringLiteral("id"), id},
                                {QStringLiteral("to"), qk::toQString(r.toId)},
                                {QStringLiteral("group"), r.personOrGroup != "1"},
                                {QStringLiteral("text"), qk::toQString(r.detail)},
                                {QStringLiteral("kind"), qk::toQString(r.msgType)},
                                {QStringLiteral("time"), qk::toQString(r.createtime)}});
    }
    return QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact));
}

// Compares the receiver's id only, and includes the messages set aside, which linkText() leaves
// out.
QVector<QPair<QString, ChatHistoryRecord>> UnsentMessages::inConversation(const QString& id) const
{
    QVector<QPair<QString, ChatHistoryRecord>> out;
    for (const QString& key : order) {
        const ChatHistoryRecord& r = rows[key];
        if (qk::toQString(r.toId) == id)
            out.append({key, r});
    }
    return out;
}

} // namespace social
