/*
 * Keeps the chat's friend, group and session lists and answers the chat page's calls. Requests for
 * a list are queued by kind (0 friends, 1 groups, 2 sessions). startLists hands the queue to
 * buildLists on the worker, takeLists stores the answers and sends the finished scripts to the
 * panes, and ThreadRunEnd starts again for whatever was queued meanwhile. The mutex guards the
 * cached lists, the queue and the token. Most remaining slots pass an event on to the chat window,
 * reading a profile or group first where the pop-up needs one.
 */
#include "pages/social/Obj_Social.h"

#include "app/framework/AppContext.h"
#include "app/framework/DesktopOpen.h"
#include "pages/resumes/DetailDialogs.h"
#include "app/framework/FormatStr.h"
#include "app/framework/PageText.h"
#include "app/widgets/MsgBox.h"
#include "convert/ColleagueName.h"
#include "convert/LoginUserRecord.h"
#include "data/SharedHelpers.h"
#include "data/center/DataCenterOpt.h"
#include "data/localdb/LocalDbOpt.h"
#include "pages/common/Offline.h"
#include "pages/social/ChatMain.h"
#include "pages/social/SocialText.h"
#include "pages/social/VoiceFile.h"
#include "pages/social/ZQConn.h"

#include <QDateTime>
#include <QMap>
#include <QMutexLocker>
#include <QTimer>
#include <QUrl>
#include <QWebFrame>
#include <QWebPage>
#include <QWebView>

#include <algorithm>


const Obj_Social::Contract Obj_Social::contract;

using social::loginUserId;

namespace {

// Wraps finished rows and their count into a script that calls the pane's setData with one
// argument. A `total` that is not a number counts as 0.
QString listCall(const QString& total, const QStringList& rows)
{
    FormatStr_TotalList list;
    list.total = total.toInt();
    list.rows = rows;
    list.format();
    return Obj_Base::pageCallText(ChatMain::paneContract.setData, {list.text});
}

} // namespace

Obj_Social::Obj_Social() : Obj_Base(contract, nullptr) {}

Obj_Social::~Obj_Social()
{
    // Stopped here, while this class's members still exist: the base destructor runs only after
    // they are gone.
    stopWorker();
}

QVector<FriendRecord> Obj_Social::friendList() const
{
    // The lock is held only while the copy is made. QVector shares its data until one side writes,
    // so this is cheap even for a long list.
    QMutexLocker hold(&lock);
    return friends;
}

bool Obj_Social::friendsRead() const
{
    QMutexLocker hold(&lock);
    return friendsAnswered;
}

QVector<ChatGroupRecord> Obj_Social::groupList() const
{
    QMutexLocker hold(&lock);
    return groups;
}

QString Obj_Social::token() const
{
    QMutexLocker hold(&lock);
    return accessToken;
}

// --- the pane lists ---------------------------------------------------------------

void Obj_Social::socialAction(quint32 kind, QStringList)
{
    // The kind is unsigned, so this one test leaves just 0, 1 and 2, the values buildLists and
    // takeLists tell apart.
    if (kind > 2)
        return;
    {
        // A burst of messages asks for the same list many times: once is
        // enough for a run that has not started.
        QMutexLocker hold(&lock);
        // startLists empties the queue when a run begins, so a kind asked for during its own run
        // is queued again and not lost: the running fetch may have missed the change.
        if (!actionQueue.contains(int(kind)))
            actionQueue.append(int(kind));
    }
    // A run under way is not superseded: the queue waits for its end.
    if (!loading())
        startLists();
}

// Takes the whole queue into one run, or puts it off when only the session list is due and was
// built a moment ago. Call it only when no load is under way, as its callers check.
void Obj_Social::startLists()
{
    ListsRun run;
    {
        QMutexLocker hold(&lock);
        // Only a queue of exactly {2} waits; a friend or group request starts at once and takes a
        // queued session list along. The first build never waits, as the timer is not valid yet.
        // With a last cost of 300 ms and 500 ms gone by, the wait is 1200 - 500 = 700 ms; a cost
        // of 800 ms would give 3200, cut to 2000.
        if (actionQueue == QVector<int>{2} && sessionsBuilt.isValid()) {
            const qint64 wait = std::min<qint64>(2000, 4 * sessionsCostMs) - sessionsBuilt.elapsed();
            if (wait > 0) {
                // One timer serves all requests made during the pause. The queue is left as it is,
                // so the request is still there when the timer fires.
                if (!sessionsPaused) {
                    sessionsPaused = true;
                    QTimer::singleShot(int(wait), this, [this] {
                        sessionsPaused = false;
                        // If a run is under way by now, its ThreadRunEnd finds the queue and
                        // starts the next one.
                        if (!loading())
                            startLists();
                    });
                }
                return;
            }
        }
        run.kinds = actionQueue;
        actionQueue.clear();
        // The session list needs the groups even when kind 1 is not queued, so the run begins with
        // those known.
        run.groups = groups;
    }
    // The pause timer can find nothing to do: a run started for another kind may already have
    // taken the session request.
    if (run.kinds.isEmpty())
        return;
    run.userId = loginUserId();
    // Read before the fetch starts and handed to keepFriendsOnly with the answer, so it tells how
    // far the pop-up's notices had come when the friends were asked for.
    run.askedAt = MsgWnd::noticeCount();
    startLoad(std::move(run), &Obj_Social::buildLists, [this](ListsRun& r) { takeLists(r); });
}

// Works on the run alone, as it is on the worker thread. Kinds are built in queue order: with {1,
// 2} the session list uses the groups just fetched, with {2, 1} those known before.
void Obj_Social::buildLists(ListsRun& run)
{
    for (int kind : run.kinds) {
        QString text;
        if (kind == 0) {
            text = buildFriendListText(run.friends, run.friendsOk);
            // Set even when the fetch failed: takeLists then empties the stored friends and
            // friendsRead() turns false.
            run.friendsFetched = true;
        } else if (kind == 1) {
            // A list the platform did not give keeps the groups known: the
            // chat page stays in their rooms.
            bool fetched = false;
            text = buildGroupListText(run.groups, fetched);
            run.groupsFetched = fetched;
        } else {
            QElapsedTimer cost;
            cost.start();
            text = buildSessionListText(run.userId, run.groups);
            run.sessionsCostMs = cost.elapsed();
        }
        // Appended even when empty, so that texts[i] stays the text of kinds[i] for takeLists.
        run.texts.append(text);
    }
}

void Obj_Social::takeLists(ListsRun& run)
{
    if (run.kinds.contains(2)) {
        sessionsCostMs = run.sessionsCostMs;
        // The pause counts from here, when the list has been taken over, and not from the start of
        // the build.
        sessionsBuilt.start();
    }
    {
        QMutexLocker hold(&lock);
        if (run.friendsFetched) {
            friends = run.friends;
            friendsAnswered = run.friendsOk;
        }
        if (run.groupsFetched)
            groups = run.groups;
    }
    if (run.friendsOk) {
        // Only after an answered read; a failed one must not look like a user without friends. The
        // pointer leads into this run, so a receiver has to copy what it wants to keep.
        AppContext::instance().notifyPageObjects(NoticeFriendList, &run.friends);
        if (owner)
            owner->popup().keepFriendsOnly(run.friends, run.askedAt);
    }
    if (run.groupsFetched && owner && owner->connection()) {
        // The chat page is present in the rooms of the user's groups.
        QStringList ids;
        // The page gets the ids as one text, such as "12,15", and an empty text when the user is
        // in no group.
        for (const ChatGroupRecord& g : run.groups)
            ids << qk::toQString(g.id);
        callPage(contract.setGroups, {ids.join(QLatin1Char(','))});
    }
    if (!owner)
        return;
    for (int i = 0; i < run.kinds.size(); ++i) {
        const QString& text = run.texts.value(i);
        // A session list built without a logged-in user is empty; its pane then keeps what it
        // shows.
        if (text.isEmpty())
            continue;
        switch (run.kinds[i]) {
        case 0:
            PageScripts::evaluate(owner->paneFrame(4), text);
            PageScripts::evaluate(owner->paneFrame(1), text);
            break;
        case 1: PageScripts::evaluate(owner->paneFrame(2), text); break;
        default: PageScripts::evaluate(owner->paneFrame(3), text); break;
        }
    }
}

// Picks up the kinds queued during the run. The lock is released before startLists, which takes
// the same non-recursive mutex and would otherwise block for good.
void Obj_Social::ThreadRunEnd()
{
    bool waiting = false;
    {
        QMutexLocker hold(&lock);
        waiting = !actionQueue.isEmpty();
    }
    if (waiting && !loading())
        startLists();
}

// Returns the script for the panes: the rows when the platform answered (0), else a note that the
// friends could not be read, with `out` emptied.
QString Obj_Social::buildFriendListText(QVector<FriendRecord>& out, bool& fetched)
{
    QVector<FriendRecord> list;
    fetched = DataCenterOpt::instance()->findFriendByUser(list) == 0;
    if (!fetched) {
        out.clear();
        return pageCallText(ChatMain::paneContract.setNote, {listNotReadNote(QStringLiteral("好友"))});
    }
    out = list;
    QStringList rows;
    for (const FriendRecord& f : list) {
        FormatStr_ListLine row;
        row.addField(QStringLiteral("id"), f.accountId, true);
        row.addField(QStringLiteral("portrait"), social::memberPortrait(f), true);
        row.addField(QStringLiteral("name"), social::displayName(f), true);
        row.addField(QStringLiteral("accountType"), f.accountType, true);
        row.addField(QStringLiteral("brifinfo"), f.desc, true);
        row.format();
        rows << row.text;
    }
    return listCall(QString::number(list.size()), rows);
}

QString Obj_Social::buildGroupListText(QVector<ChatGroupRecord>& out, bool& fetched)
{
    QVector<ChatGroupRecord> list;
    fetched = DataCenterOpt::instance()->getChatGroupList(list) == 0;
    // `out` is not touched here, so a session list built later in the same run still has the
    // groups known before.
    if (!fetched)
        return pageCallText(ChatMain::paneContract.setNote, {listNotReadNote(QStringLiteral("群组"))});
    out = list;
    QStringList rows;
    for (const ChatGroupRecord& g : list) {
        FormatStr_ListLine row;
        row.addField(QStringLiteral("id"), g.id, true);
        row.addField(QStringLiteral("groupName"), g.groupName, true);
        row.addField(QStringLiteral("nowusers"), QString::number(g.nowusers), true);
        row.addField(QStringLiteral("logo"), social::groupLogo(g.logo), true);
        row.format();
        rows << row.text;
    }
    return listCall(QString::number(list.size()), rows);
}

// Merges the last message of each person and group conversation into one list, newest first.
// Persons are named from their profile where one is found, groups from the last message.
QString Obj_Social::buildSessionListText(const QString& userId, const QVector<ChatGroupRecord>& groupList)
{
    if (userId.isEmpty())
        return QString();
    DataCenterOpt* center = DataCenterOpt::instance();
    QMap<QString, ChatSessionItem> entries;
    QStringList groupIds;
    for (const ChatGroupRecord& g : groupList)
        groupIds << qk::toQString(g.id);
    QVector<ChatConversationEnd> persons, groups;
    center->chatConversationEnds(userId, groupIds, persons, groups);
    for (const ChatConversationEnd& end : persons) {
        const ChatHistoryRecord& r = end.last;
        // The row is named after the other side: for the user's own message that is the receiver,
        // for a received one the sender.
        const bool mine = qk::toQString(r.fromId) == userId;
        const QString key = qk::toQString(end.id);
        ChatSessionItem& e = entries[key];
        e.name = mine ? qk::toQString(r.toName) : qk::toQString(r.fromName);
        e.detail = qk::toQString(r.detail);
        e.createtime = qk::toQString(r.createtime);
        e.unread = end.unread;
        // One profile lookup per person, so many conversations make the build longer, and with it
        // the pause startLists derives from its cost.
        const FriendInfoRecord profile = social::profileOf(key);
        if (!profile.accountId.empty())
            e.name = social::displayName(profile);
        e.portrait = social::profilePortrait(profile);
        // Told apart by the job seeker id in the profile: "3" when there is one, "2" when not,
        // which includes a person whose profile was not found.
        e.accountType = profile.jobSeekerVo.id.empty() ? QStringLiteral("2") : QStringLiteral("3");
        e.type = QStringLiteral("1");
        e.id = key;
    }
    QMap<QString, ChatGroupRecord> groupById;
    for (const ChatGroupRecord& g : groupList)
        groupById.insert(qk::toQString(g.id), g);
    for (const ChatConversationEnd& end : groups) {
        const QString id = qk::toQString(end.id);
        ChatSessionItem& e = entries[id];
        e.detail = qk::toQString(end.last.detail);
        e.createtime = qk::toQString(end.last.createtime);
        e.unread = end.unread;
        e.type = QStringLiteral("2");
        e.id = id;
        e.name = qk::toQString(end.last.toName);
        // value() gives a default record for a group that is not in groupList, so the row is still
        // built.
        e.portrait = social::groupLogo(groupById.value(id).logo);
    }
    QVector<ChatSessionItem> list = entries.values().toVector();
    // The times are compared as text, which gives the right order only while they are zero-padded
    // with the largest unit first: "09:59:00" sorts below "10:00:00", but "9:59:00" would not.
    // Rows with equal times come in no fixed order.
    std::sort(list.begin(), list.end(),
              [](const ChatSessionItem& a, const ChatSessionItem& b) { return a.createtime > b.createtime; });
    QStringList out;
    for (const ChatSessionItem& e : list) {
        if (e.type.isEmpty())
            continue;
        FormatStr_ListLine row;
        row.addField(QStringLiteral("id"), e.id, true);
        // Group rows carry their logo too: the pane draws every row alike.
        row.addField(QStringLiteral("portrait"), e.portrait, true);
        row.addField(QStringLiteral("name"), e.name, true);
        row.addField(QStringLiteral("type"), e.type, true);
        row.addField(QStringLiteral("accountType"), e.type == QLatin1String("2") ? QString() : e.accountType, true);
        row.addField(QStringLiteral("lastPost"), toPageText(QStringLiteral("txt"), e.detail), true);
        row.addField(QStringLiteral("unread"), QString::number(e.unread), true);
        row.format();
        out << row.text;
    }
    return listCall(QString::number(list.size()), out);
}

void Obj_Social::groupChanged(QString groupId)
{
    if (!owner)
        return;
    // The open conversation is refreshed separately, as the request below covers only the pane's
    // group list.
    owner->openConversations().refreshGroup(groupId);
    emit owner->socialAction(1, QStringList());
}

void Obj_Social::groupLeft(QString groupId)
{
    if (!owner)
        return;
    owner->popup().removeMessage(groupId);
    emit owner->socialAction(1, QStringList());
}

void Obj_Social::groupNoticeCame(QString groupId)
{
    if (owner && !groupId.isEmpty())
        owner->LoadGroupNtyRec(groupId);
}

void Obj_Social::friendRemoved(QString)
{
    if (owner)
        emit owner->socialAction(0, QStringList());
}

// The same news means two things: from a friend it ends the friendship, from anyone else it turns
// down a request. Only the second is announced, once the person's profile has been read for the
// name.
void Obj_Social::friendRefused(QString accountId)
{
    if (!owner || accountId.isEmpty() || blocked.contains(accountId))
        return;
    // Judged by the friends as last read, before the reading asked for below can replace them and
    // drop this person.
    const QVector<FriendRecord> known = friendList();
    const bool isFriend = std::any_of(known.begin(), known.end(),
                                      [&](const FriendRecord& f) { return qk::toQString(f.accountId) == accountId; });
    emit owner->socialAction(0, QStringList());
    // A friend's word ends a friendship: only the list is read again.
    if (isFriend)
        return;
    struct Run
    {
        QString id;
        FriendInfoRecord profile;
    };
    startAction(
        Run{accountId, {}}, [](Run& r) { r.profile = social::profileOf(r.id); },
        [this](Run& r, const QString&) {
            // Checked again, since the user may have blocked this person while the profile was
            // being read.
            if (!owner || blocked.contains(r.id))
                return;
            SocialActionParam item;
            item.kind = 2;
            item.key = r.id;
            const QString name = social::displayName(r.profile);
            // Without a name the text falls back to a general sentence, so it never begins with a
            // blank.
            item.values[QStringLiteral("txt")] = name.isEmpty()
                                                     ? QString::fromUtf8("对方拒绝了您的好友请求。")
                                                     : QString::fromUtf8("%1 拒绝了您的好友请求。").arg(name);
            owner->popup().addMessage(item);
        },
        WhenBusy::Queue);
}

QStringList Obj_Social::blockedIds() const
{
    return QStringList(blocked.begin(), blocked.end());
}

void Obj_Social::addBlocked(const QString& accountId)
{
    // Inserted first, so that the full list sent by setBlocked already holds the new id when
    // blockFriend names it. Blocking the same person twice leaves one entry.
    blocked.insert(accountId);
    callPage(contract.setBlocked, {blockedIds().join(QLatin1Char(','))});
    callPage(contract.blockFriend, {accountId});
}

// --- the chat page's other calls ----------------------------------------------------

void Obj_Social::setAccssToken(QString text)
{
    QMutexLocker hold(&lock);
    accessToken = text;
}

void Obj_Social::showAddGroup(QString, QString groupId)
{
    // Only the group's room says so, and the group is named as the platform
    // has it, never by a text that came with the news; a group the platform
    // does not show this user is not announced.
    if (!owner || groupId.isEmpty())
        return;
    struct Run
    {
        QString id;
        ChatGroupRecord group;
        bool known = false;
    };
    startAction(
        Run{groupId, {}, false},
        [](Run& r) {
            // Both tests are needed: the call must succeed and the record must carry the id asked
            // for, else an empty or different group would be announced.
            r.known = DataCenterOpt::instance()->getChatGroupVoByGroId(r.id, r.group) == 0
                      && qk::toQString(r.group.id) == r.id;
        },
        [this](Run& r, const QString&) {
            if (!owner)
                return;
            if (r.known) {
                SocialActionParam item;
                item.kind = 4;
                item.key = r.id;
                item.values[QStringLiteral("txt")] =
                    QString::fromUtf8("您已加入群%1!").arg(qk::toQString(r.group.groupName));
                owner->popup().addMessage(item);
            }
            // Asked for even when the group was not confirmed, so the pane follows the platform
            // either way.
            emit owner->socialAction(1, QStringList());
        },
        WhenBusy::Queue);
}

// Reads the person's profile on the worker, then announceFriendEvent builds the pop-up item from
// it on return.
void Obj_Social::showAddFriend(QString eventKind, QString accountId)
{
    if (!owner)
        return;
    if (blocked.contains(accountId))
        return;
    struct Run
    {
        QString kind, id;
        FriendInfoRecord profile;
    };
    startAction(
        Run{eventKind, accountId, {}}, [](Run& r) { r.profile = social::profileOf(r.id); },
        [this](Run& r, const QString&) { announceFriendEvent(r.kind, r.id, r.profile); }, WhenBusy::Queue);
}

// Event "1" becomes pop-up kind 3; event "2" becomes kind 6 and also has the friend list read
// again. Any other event is dropped without a word.
void Obj_Social::announceFriendEvent(const QString& eventKind, const QString& accountId,
                                     const FriendInfoRecord& profile)
{
    if (!owner || blocked.contains(accountId))
        return;
    SocialActionParam item;
    item.key = accountId;
    item.values[QStringLiteral("name")] = social::displayName(profile);
    if (eventKind == QLatin1String("1")) {
        item.kind = 3;
        owner->popup().addMessage(item);
    } else if (eventKind == QLatin1String("2")) {
        item.kind = 6;
        // Taken from the profile, not from accountId, so it is empty when the lookup brought no
        // account id; the item's key is set in either case.
        item.values[QStringLiteral("frdid")] = qk::toQString(profile.accountId);
        owner->popup().addMessage(item);
        emit owner->socialAction(0, QStringList());
    }
}

void Obj_Social::addGroupMember(QString groupId)
{
    if (!owner)
        return;
    // The window's handler takes no argument, so the target has to be in selectedId before the
    // call. The slots below that open a profile, a history or a chat work the same way.
    owner->selectedId = groupId.toUtf8();
    owner->OnAddMember_G();
}

void Obj_Social::viewFriendInfo(QString accountId)
{
    if (!owner)
        return;
    owner->selectedId = accountId.toUtf8();
    owner->OnLook_f();
}

void Obj_Social::viewChatRecord(QString accountId)
{
    if (!owner)
        return;
    owner->selectedId = accountId.toUtf8();
    owner->OnMsgHis_f();
}

void Obj_Social::viewGroupChatRecord(QString groupId)
{
    if (!owner)
        return;
    owner->selectedId = groupId.toUtf8();
    owner->OnMsgHis_G();
}

void Obj_Social::showChatDlg(QString accountId)
{
    // There is no conversation with oneself, so the user's own id is ignored like an empty one.
    if (!owner || accountId.isEmpty() || accountId == loginUserId())
        return;
    owner->selectedId = accountId.toUtf8();
    owner->OnSendMsg_f();
}

void Obj_Social::viewResume(QString resumeId)
{
    if (resumeId.isEmpty()) {
        MsgBox::showTip(QString::fromUtf8("该用户暂无简历!"));
        return;
    }
    // Only the id is filled in; the detail view is given nothing else about the resume.
    ResumeRecord resume;
    resume.id = resumeId.toStdString();
    showResumeDetail(resume);
}

void Obj_Social::shareResume(QString friendId)
{
    // The friend is made known before the share view is asked for, so the choice is in place when
    // it opens. The pointer is to this call's own parameter and is good only during the notice.
    AppContext::instance().notifyPageObjects(NoticeShareWithFriends, &friendId);
    emit ObjMsg(OM_ViewRsmShare);
}

void Obj_Social::shareResume(QString, QString friendId)
{
    // Stops only this overload; the one-argument slot it passes on to does not compare the ids.
    if (friendId == loginUserId()) {
        MsgBox::showTip(QString::fromUtf8("不能给自己分享简历!"));
        return;
    }
    shareResume(friendId);
}

void Obj_Social::showGrpContextMenu(QString memberId, QString memberName, QString groupId)
{
    if (owner)
        owner->showGrpContextMenu(memberId, memberName, groupId);
}

void Obj_Social::showPosition(QString positionId, QString companyId)
{
    // The page address takes the company first, the reverse of this slot's parameters.
    desktop::openSitePage(desktop::publicPositionPage(companyId, positionId));
}

void Obj_Social::showAllPosition(QString companyId, QString)
{
    desktop::openSitePage(desktop::publicCompanyPage(companyId));
}

void Obj_Social::forceLogout()
{
    if (owner)
        owner->OnSetOutLine();
}

// Remembers what it hands out, so that renewChatLogin can tell which credential the server
// refused.
QString Obj_Social::chatCredential()
{
    handedCredential = DataCenterOpt::instance()->chatCredential();
    return handedCredential;
}

void Obj_Social::renewChatLogin()
{
    // Copied now, because the link may ask for a credential again and replace the member while the
    // renewal runs; the worker also needs no access to the object this way.
    const QString refused = handedCredential;
    startBackground(
        QString(), [refused](QString& renewed) { renewed = DataCenterOpt::instance()->renewedChatCredential(refused); },
        [this](QString& renewed, const QString&) {
            // Looked up after the renewal, not before, as the connection may have gone in the
            // meantime.
            ZQConn* connection = owner ? owner->connection() : nullptr;
            // Logged out of the chat meanwhile: nothing to connect again.
            if (!connection || !connection->view || !connection->isLoggedIn())
                return;
            // Not through the page-script road: its error report quotes
            // the script, and this one holds the credential.
            connection->view->page()->mainFrame()->evaluateJavaScript(
                QStringLiteral("try{") + pageCallText(contract.chatLoginRenewed, {renewed})
                + QStringLiteral("}catch(e){}"));
        });
}

bool Obj_Social::playVoice(QString serverPath)
{
    // The qualifier is needed: the plain name would find this slot and not the function that plays
    // the file.
    return social::playVoice(social::audioUrl(serverPath));
}
