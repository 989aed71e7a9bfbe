#pragma once
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

class MsgWnd;
class Obj_Social;

// The user's friends and groups as the chat window changes them: a friend
// request sent or answered, a friend deleted or blocked, a group left, a
// member removed. The chat page and the platform both learn of it (the
// platform through the chat page object's actions); each change says what
// happened and has the pane lists read again.
class ChatContactActions : public QObject
{
    Q_OBJECT
public:
    ChatContactActions(Obj_Social& chat, MsgWnd& popup);

    // Friend requests: sent (the pop-up says so), agreed, turned down.
    void askFriend(const QString& accountId);
    void agreeFriend(const QString& accountId);
    void rejectFriend(const QString& accountId);
    // Asks first.
    void deleteFriend(const QString& friendId);
    // Asked first; the chat server blocks the person too; the pop-up drops
    // what waits.
    void block(const QString& accountId);
    // Asks first, naming the group.
    void leaveGroup(const QString& groupId);
    // Never the user; asks first, naming the member (memberName: record
    // text, as the page hands it).
    void removeMember(const QString& groupId, const QString& member, const QByteArray& memberName);

signals:
    // The window's social actions (a pane list to read again).
    void socialAction(quint32 a, QStringList param);

private:
    QString leaveQuestion(const QString& groupId) const;

    Obj_Social& chatObject;
    MsgWnd& msgShow;
};
