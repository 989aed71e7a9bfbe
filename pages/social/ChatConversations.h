#pragma once
#include "convert/PositionRecords.h"
#include "convert/SocialRecords.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>

class MsgWnd;
class Obj_Social;
class QWidget;

// The chat page's conversations as the chat window opens and feeds them: a
// person's or a group's conversation with what waits for it, a group's
// position notices and members, a position notice the user sent. What comes
// from the platform is fetched by the chat page object's actions.
class ChatConversations : public QObject
{
    Q_OBJECT
public:
    ChatConversations(Obj_Social& chat, MsgWnd& popup);
    // The chat page's window, brought to the front with a conversation.
    void setChatDialog(QWidget* dialog) { chatConn = dialog; }

    // A person's conversation (never the user's own), once the person's
    // profile and a recruiter's latest positions are in.
    void openPerson(const QString& accountId);
    // A group's conversation, with the group and its members as the
    // platform has them now.
    void openGroup(const QString& groupId);
    // The group's position notices, for its open conversation.
    void loadGroupNotices(const QString& groupId);
    // A position notice the user sent (the notice page's ten fields): kept
    // in the local history, then sent to the groups by the chat page.
    void recordGroupNotice(const QStringList& lst);
    // The platform made a group or added members: its room tells them, and
    // a conversation of the group that is open lists them.
    void membersAdded(const QString& groupId, const QString& groupName, const QString& members);
    // The group's open conversation shows its name and members as the
    // platform has them now.
    void refreshGroup(const QString& groupId);

signals:
    // The window's social actions (the conversation list to read again).
    void socialAction(quint32 a, QStringList param);

private:
    // openPerson once the person's profile and positions are in.
    void openPersonConversation(const QString& p2, const FriendInfoRecord& profile,
                                const QVector<PositionRecord>& positions, const QString& positionsNote);

    Obj_Social& chatObject;
    MsgWnd& msgShow;
    QWidget* chatConn = nullptr;
};
