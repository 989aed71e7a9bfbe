#pragma once
// The chat page's records: how a kept message reaches the page, the text a
// position notice is kept as, and the user's own messages the chat server
// has not taken yet, kept in the local store from one run to the next.
#include "convert/SocialRecords.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

namespace social {

// One kept message as the chat page draws it (a row of a list text);
// `msgId` names an own message not yet sent, whose state the page shows;
// `asideFor`: why one goes no more by itself (sent again or deleted by the
// user); empty for one that still goes.
QString chatRecordRow(const ChatHistoryRecord& record, const QString& photo, const QString& msgId = QString(),
                      const QString& asideFor = QString());

// The text without the characters XML 1.0 forbids (as the chat link sends it).
QString withoutForbiddenCharacters(const QString& text);

// The text a position notice is kept and handed on as:
// "<notice>position|number|districts|date|last</notice>". Within a field a
// backslash is doubled and a "|" follows a backslash, so that the page
// gives every field back as it was.
QString noticeText(const QStringList& fields);

// The user's own messages the chat server has not acknowledged, by their
// ids, kept in the user's settings ("chat_unsent") so that a logout, a quit
// or a crash loses none: the next connection sends them, dated when they
// were written. Each is the history row it becomes once the server has it.
// One the server turned away, or could not take, is kept set aside: it
// shows in its conversation (also after a restart) until the user sends it
// again or deletes it, and goes no more by itself.
class UnsentMessages
{
public:
    // Reads the logged-in user's list (the one kept before, if any). A
    // text kept by an older client with characters XML forbids is read
    // without them, so the history row it becomes holds what was sent.
    void load();
    void add(const QString& id, const ChatHistoryRecord& row);
    // The row of the message (removed from the list); false when unknown.
    bool take(const QString& id, ChatHistoryRecord& row);
    // The message goes no more by itself, for the cause the chat page
    // named ("server", "tooLong", "notMember", "blocked", ...); false when unknown.
    bool setAside(const QString& id, const QString& cause);
    // Why it was set aside; empty while it still goes.
    QString asideCause(const QString& id) const { return aside.value(id); }
    int size() const { return rows.size(); }
    // The list as the chat link takes it at its connection: a JSON array
    // of {id, to, group, text, kind, time}, without those set aside.
    QString linkText() const;
    // The ids and rows of those in one conversation (a person's, or a
    // group's), oldest first.
    QVector<QPair<QString, ChatHistoryRecord>> inConversation(const QString& id) const;

private:
    void save() const;
    QMap<QString, ChatHistoryRecord> rows;
    QStringList order;            // ids, as written
    QMap<QString, QString> aside; // id -> cause
    QString owner;                // the user the list belongs to
};

} // namespace social
