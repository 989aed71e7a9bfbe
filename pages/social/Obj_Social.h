#pragma once
#include "app/framework/Obj_Base.h"
#include "convert/SocialRecords.h"
#include "pages/social/ChatRecords.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QSet>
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
        const PageFunction setClock{this, "setClock"};
        const PageFunction login{this, "login"};
        const PageFunction logout{this, "logout"};
        const PageFunction endSessionRequest{this, "endSessionRequest"};
        const PageFunction createChatDiv{this, "createChatDiv"};
        const PageFunction appendChatRecord{this, "appendChatRecord"};
        const PageFunction setGroups{this, "setGroups"};
        const PageFunction sendGroupNotice{this, "sendGroupNotice"};
        const PageFunction addNotictData{this, "addNotictData"};
        const PageFunction addFriend{this, "addFriend"};
        const PageFunction agreeAddFriend{this, "agreeAddFriend"};
        const PageFunction rejectAddFriend{this, "rejectAddFriend"};
        const PageFunction deleteFriend{this, "deleteFriend"};
        const PageFunction blockFriend{this, "blockFriend"};
        const PageFunction setBlocked{this, "setBlocked"};
        const PageFunction delGroupMember{this, "delGroupMember"};
        const PageFunction setGroupMembers{this, "setGroupMembers"};
        const PageFunction inviteToGroup{this, "inviteToGroup"};
        const PageFunction unsentText{this, "unsentText"};
        const PageFunction tellGroupChanged{this, "tellGroupChanged"};
        const PageFunction setGroupName{this, "setGroupName"};
        const PageFunction chatLoginRenewed{this, "chatLoginRenewed"};
    };
    static const Contract contract;

    Obj_Social();
    ~Obj_Social() override;

    void setOwner(ChatMain* chatWindow) { owner = chatWindow; }
    // The chat window's actions on the platform run through this object.
    using Obj_Base::startAction;
    // Calls a function of the chat page (the chat window's road to it).
    void callChatPage(const PageFunction& function, const QStringList& args) { callPage(function, args); }
    // The people this user blocked in this run.
    QStringList blockedIds() const;
    void addBlocked(const QString& accountId);
    // Own messages the server has not acknowledged yet (not in the history).
    int unsentCount() const { return unsent.size(); }
    // The own messages not yet sent in one conversation (ids and rows).
    QVector<QPair<QString, ChatHistoryRecord>> unsentIn(const QString& id) const { return unsent.inConversation(id); }
    QString unsentAsideCause(const QString& messageId) const { return unsent.asideCause(messageId); }
    // Copies for the GUI thread's readers.
    QVector<FriendRecord> friendList() const;
    // Whether the last read of the friends answered (none yet: false).
    bool friendsRead() const;
    QVector<ChatGroupRecord> groupList() const;
    QString token() const;

    // The pane texts (any thread; no member is touched).
    static QString buildFriendListText(QVector<FriendRecord>& friends, bool& fetched);
    static QString buildGroupListText(QVector<ChatGroupRecord>& groups, bool& fetched);
    static QString buildSessionListText(const QString& userId, const QVector<ChatGroupRecord>& groups);

    // Quitting or logging out with a message typed and not sent: the
    // recruiter is asked first, as it would be lost.
    bool mayLeave(const std::function<void()>& then) override;

public slots:
    void ThreadRunEnd() override;
    void socialAction(quint32 kind, QStringList args);
    void showAddFriend(QString eventKind, QString accountId);
    void showAddGroup(QString groupName, QString groupId);
    void setAccssToken(QString token);
    // sentAt: the server's delivery time of a message kept for the user
    // (its delay stamp), else now; serverId: the archive's id of the
    // message, by which it is kept once;
    // msgType "gap": the line that says older messages of the group are
    // no longer on the server (from nobody); messageId: an own message's id, kept
    // out of the history until the server has it (messageSent) and in the
    // local store meanwhile. shown: "1" the conversation on screen shows
    // it; "2" its conversation is open in the chat page but not shown (kept
    // unread, marked there, not announced); anything else: kept unread and
    // announced as the user's settings say.
    void addChatRecord(QString direction, QString fromId, QString toId, QString message, QString personOrGroup,
                       QString shown, QString msgType, QString sentAt = QString(), QString messageId = QString(),
                       QString serverId = QString());
    // A message the chat link fetched from the server's archive: sentAt is
    // the archive's time, kept as it is (in its place by it).
    void addArchivedChatRecord(QString fromId, QString toId, QString message, QString personOrGroup, QString shown,
                               QString msgType, QString sentAt, QString messageId, QString serverId);
    // The server has the own message; takenAt: when it took it, by the
    // platform's clock ("yyyy-MM-dd hh:mm:ss", the time its receiver is
    // given), else now.
    void messageSent(QString messageId, QString takenAt = QString());
    // The server turned the message away, or could not take it: it is not
    // sent again by itself, and stays set aside in the local store until
    // the user sends it again or deletes it (unsentDeleted); cause: the
    // chat page's word for why, shown with it after a restart too.
    void messageRefused(QString messageId, QString cause = QString());
    // The user deleted a message set aside, or sent its text again as a
    // new message: the old one leaves the local store.
    void unsentDeleted(QString messageId);
    // The own messages not yet sent, for the chat link at its login (its
    // own text, read from the local store).
    QString chatUnsent();
    // The chat page now shows this conversation (empty: none). Returns what
    // came for it meanwhile, kept unread (now read), as the page's list of
    // records.
    QString conversationShown(QString id);
    // The chat connection's state ("online", "connecting", "unstable",
    // "retrying", "offline", "refused"), shown by the chat window.
    void chatState(QString state, QString cause);
    // What the chat page fetched from the server's archives so far (its
    // own text), kept per user from one login to the next.
    QString chatMarks();
    void keepChatMarks(QString text);
    // The group's room says the user is no longer a member.
    void groupLeft(QString groupId);
    // The group's room says the group changed (its name, its members): the
    // lists and its open conversation read it again.
    void groupChanged(QString groupId);
    // A position notice came for a group whose conversation is open: its
    // notices are read again for the side pane.
    void groupNoticeCame(QString groupId);
    // A person ended the friendship: the friend list is read again.
    void friendRemoved(QString accountId);
    // A person turned down the user's friend request: the pop-up says so.
    void friendRefused(QString accountId);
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
    // The chat credential of the login's session as it is now, asked by
    // the chat link for each connection: a renewed session brings its own.
    QString chatCredential();
    // The chat server refused the link's credential as ended or unknown:
    // the session is renewed if the platform no longer knows it (never one
    // newer logins ended), and the page's chatLoginRenewed() is told the
    // new credential, or '' when there is none.
    void renewChatLogin();
    // Plays a voice message: its audio file on the file server is fetched
    // now, into the local mirror, and played; a path that names no audio
    // file under the server's folders is refused. True when it played.
    bool playVoice(QString serverPath);

private:
    // The credential the chat link was last given (GUI thread).
    QString handedCredential;
    // addChatRecord once the other person's profile is in.
    void storeChatRecord(const QString& direction, const QString& fromId, const QString& toId, const QString& message,
                         const QString& personOrGroup, const QString& shown, QString msgType, const QString& sentAt,
                         const QString& messageId, const QString& serverId, bool archived, FriendInfoRecord profile);
    void storeMarks(const QString& text);
    void takeChatRecord(const QString& direction, const QString& fromId, const QString& toId, const QString& message,
                        const QString& personOrGroup, const QString& shown, QString msgType, const QString& sentAt,
                        const QString& messageId, const QString& serverId, bool fromArchive);
    void storeSent(const QString& messageId);
    void keepAside(const QString& messageId);
    void dropUnsent(const QString& messageId);
    // Runs after the records queued before it were taken.
    void afterRecords(const QString& messageId, void (Obj_Social::*step)(const QString&));
    // Messages waiting for a profile: later ones wait behind them.
    int recordsWaiting = 0;
    void announceFriendEvent(const QString& eventKind, const QString& accountId, const FriendInfoRecord& profile);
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
        quint64 askedAt = 0;             // in: the pop-up's notice count then
        qint64 sessionsCostMs = 0;       // out: what building the session list took
    };
    static void buildLists(ListsRun& run);
    void startLists();
    // A burst of messages asks for the session list again and again: each
    // build reads the whole history, so the next waits four times as long
    // as the last took (at most two seconds), and the builder takes at most
    // a fifth of a core however long the history is.
    QElapsedTimer sessionsBuilt; // since the last session list was built
    qint64 sessionsCostMs = 0;
    bool sessionsPaused = false;
    void takeLists(ListsRun& run);

    ChatMain* owner = nullptr;
    mutable QMutex lock;
    QVector<FriendRecord> friends;
    bool friendsAnswered = false;
    QVector<ChatGroupRecord> groups;
    QVector<int> actionQueue; // kinds waiting for the next run
    QString accessToken;
    social::UnsentMessages unsent; // own messages by id, until the server has them
    QString conversationOnScreen;  // the conversation the chat page shows; empty: none
    QSet<QString> blocked;
    QMap<QString, QString> asideCauses; // message id -> cause, until it is kept aside
    QMap<QString, QString> sentTimes;   // message id -> when the server took it, until it is stored
    // The latest own messages of this run stored as sent (ids oldest
    // first): a refusal that follows the server's acknowledgement takes
    // one back.
    QMap<QString, ChatHistoryRecord> keptAsSent;
    QStringList keptAsSentOrder;
    static constexpr int kKeptAsSent = 200;
};
