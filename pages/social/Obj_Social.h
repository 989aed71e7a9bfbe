#pragma once
#include "app/framework/Obj_Base.h"
#include "convert/SocialRecords.h"

#include <QMutex>
#include <QVector>

class ChatMain;

// The chat's page object: the friend and group lists as last fetched, the
// three pane lists built on its own thread, and the slots the hidden chat
// page calls (under the name "chatDialog") when its client sends, receives
// or is told something.
class Obj_Social : public Obj_Base
{
    Q_OBJECT
public:
    struct Contract : PageContract
    {
        Contract() : PageContract({"chatDialog"}, "chatDialog", {"chatDialog.html"}) {}
        const PageFunction setServiceUrl{this, "setServiceUrl"};
        const PageFunction setChatServer{this, "setChatServer"};
        const PageFunction login{this, "login"};
        const PageFunction logout{this, "logout"};
        const PageFunction createChatDiv{this, "createChatDiv"};
        const PageFunction appendChatRecord{this, "appendChatRecord"};
        const PageFunction setGroups{this, "setGroups"};
        const PageFunction sendGroupNotice{this, "sendGroupNotice"};
        const PageFunction addNotictData{this, "addNotictData"};
    };
    static const Contract contract;

    Obj_Social();
    ~Obj_Social() override;

    void setOwner(ChatMain* chatWindow) { owner = chatWindow; }
    // Copies for the GUI thread's readers.
    QVector<FriendRecord> friendList() const;
    QVector<ChatGroupRecord> groupList() const;
    QString token() const;

    // The pane texts (any thread; no member is touched).
    static QString buildFriendListText(QVector<FriendRecord>& friends, bool& fetched);
    static QString buildGroupListText(QVector<ChatGroupRecord>& groups, bool& fetched);
    static QString buildSessionListText(const QString& userId, const QVector<ChatGroupRecord>& groups);

public slots:
    void ThreadRunEnd() override;
    void socialAction(quint32 kind, QStringList args);
    void showAddFriend(QString eventKind, QString accountId);
    void showAddGroup(QString groupName, QString groupId);
    void setAccssToken(QString token);
    void addChatRecord(QString direction, QString fromId, QString toId, QString message, QString personOrGroup,
                       QString shown, QString msgType);
    void addGroupMember(QString groupId);
    void viewFriendInfo(QString accountId);
    void showChatDlg(QString accountId);
    void viewGroupChatRecord(QString groupId);
    void viewChatRecord(QString accountId);
    void viewResume(QString resumeId);
    void shareResume(QString friendId);
    void shareResume(QString ignored, QString friendId);
    void showGrpContextMenu(QString memberId, QString memberName, QString groupId);
    void showPosition(QString positionId, QString companyId);
    void showAllPosition(QString companyId, QString ignored);
    void forceLogout();
    // Plays a fetched voice message: only a file of the local mirror of the
    // server's files, as the page was given it; anything else is refused.
    // True when the player was started.
    bool playVoice(QString location);

private:
    struct ListsRun
    {
        QVector<int> kinds;              // in: the queued kinds, in order
        QString userId;                  // in
        QVector<ChatGroupRecord> groups; // in and out
        QVector<FriendRecord> friends;   // out
        bool friendsFetched = false;     // out: kind 0 ran
        bool friendsOk = false;          // out: and its fetch answered
        bool groupsFetched = false;      // out: kind 1 ran
        QVector<QString> texts;          // out: one per kind
    };
    static void buildLists(ListsRun& run);
    void startLists();
    void takeLists(ListsRun& run);

    ChatMain* owner = nullptr;
    mutable QMutex lock;
    QVector<FriendRecord> friends;
    QVector<ChatGroupRecord> groups;
    QVector<int> actionQueue; // kinds waiting for the next run
    QString accessToken;
};
