// The chat's records on the page object's side: messages kept in the
// history, the unsent store and its set-aside messages, and the archive
// marks the catch-up starts from.
#include "pages/social/Obj_Social.h"

#include "app/framework/PageText.h"
#include "app/framework/FormatStr.h"
#include "app/widgets/MsgBox.h"
#include "convert/ColleagueName.h"
#include "convert/LoginUserRecord.h"
#include "data/SharedHelpers.h"
#include "data/center/DataCenterOpt.h"
#include "pages/social/ChatMain.h"
#include "pages/social/SocialText.h"
#include "pages/social/ZQConn.h"


#include <QDateTime>
#include <QWebFrame>
#include <QWebView>

#include <algorithm>

using social::loginUserId;

// --- chat records -----------------------------------------------------------------

void Obj_Social::addChatRecord(QString direction, QString fromId, QString toId, QString message, QString personOrGroup,
                               QString shown, QString msgType, QString sentAt, QString messageId, QString serverId)
{
    takeChatRecord(direction, fromId, toId, message, personOrGroup, shown, msgType, sentAt, messageId, serverId, false);
}

void Obj_Social::addArchivedChatRecord(QString fromId, QString toId, QString message, QString personOrGroup,
                                       QString shown, QString msgType, QString sentAt, QString messageId,
                                       QString serverId)
{
    takeChatRecord(QStringLiteral("0"), fromId, toId, message, personOrGroup, shown, msgType, sentAt, messageId,
                   serverId, true);
}

void Obj_Social::takeChatRecord(const QString& direction, const QString& fromId, const QString& toId,
                                const QString& message, const QString& personOrGroup, const QString& shown,
                                QString msgType, const QString& sentAt, const QString& messageId,
                                const QString& serverId, bool fromArchive)
{
    if (message.isEmpty())
        return;
    if (msgType == QLatin1String("gap")) {
        // The chat link's own line in a group's conversation; nobody else writes one.
        if (!fromId.isEmpty() || personOrGroup == QLatin1String("1")) {
            msgType = QStringLiteral("txt");
        } else if (recordsWaiting == 0) {
            storeChatRecord(direction, fromId, toId, message, personOrGroup, shown, msgType, sentAt, messageId,
                            serverId, fromArchive, FriendInfoRecord());
            return;
        }
    }
    // The other person's profile may come from the platform: it is looked up
    // off the GUI thread, and the messages are taken in the order they came.
    struct Run
    {
        QStringList args;
        QString profileId;
        FriendInfoRecord profile;
    };
    const bool outgoing = direction == QLatin1String("1") && personOrGroup == QLatin1String("1");
    const QString profileId = outgoing ? toId : fromId;
    FriendInfoRecord known;
    if (recordsWaiting == 0 && social::knownProfile(profileId, known)) {
        storeChatRecord(direction, fromId, toId, message, personOrGroup, shown, msgType, sentAt, messageId, serverId,
                        fromArchive, known);
        return;
    }
    ++recordsWaiting;
    startAction(
        Run{{direction, fromId, toId, message, personOrGroup, shown, msgType, sentAt, messageId, serverId},
            profileId,
            {}},
        [](Run& r) {
            if (!r.profileId.isEmpty())
                r.profile = social::profileOf(r.profileId);
        },
        [this, fromArchive](Run& r, const QString&) {
            --recordsWaiting;
            const QStringList& a = r.args;
            storeChatRecord(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9], fromArchive, r.profile);
        },
        WhenBusy::Queue);
}

void Obj_Social::storeChatRecord(const QString& direction, const QString& fromId, const QString& toId,
                                 const QString& message, const QString& personOrGroup, const QString& shown,
                                 QString msgType, const QString& sentAt, const QString& messageId,
                                 const QString& serverId, bool archived, FriendInfoRecord profile)
{
    DataCenterOpt* center = DataCenterOpt::instance();
    const LoginUserRecord* user = center->loginUserRecord();
    const bool mine = direction == QLatin1String("1");
    const bool isGroup = personOrGroup != QLatin1String("1");
    const QString me = user ? qk::toQString(user->user.id) : QString();
    // A person's message claims nothing beyond its text: a notice card is
    // a group room's road only.
    if (!isGroup && msgType == QLatin1String("notice"))
        msgType = QStringLiteral("txt");
    if (!mine && !isGroup && blocked.contains(fromId))
        return;
    // A message is kept and shown once: one its sender sent again (it
    // missed the server's acknowledgement) comes with the id and text it
    // had, in this connection or at a later login, in its conversation.
    // Times read by the platform's clock, as the chat page's.
    QString at = sentAt.isEmpty() ? center->platformNow().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) : sentAt;
    if (!mine && center->hasChatMessage(fromId, toId, personOrGroup, messageId, message, serverId))
        return;
    // A time a live message claims (the sender's delay stamp on a message
    // it sent again late, or one kept by the server) places it among what
    // is here already, never above it: a later claim stays, an earlier one
    // goes after the conversation's newest message. The archive's time is
    // the server's: its messages keep it, and their place by it.
    if (!mine && !sentAt.isEmpty() && !archived) {
        const QString newest = center->newestChatTime(isGroup ? toId : fromId, isGroup ? QString() : me);
        if (at < newest)
            at = newest;
    }
    // The conversation may have come on screen since the message arrived.
    QString shownAs = shown;
    if (!mine && !conversationOnScreen.isEmpty() && conversationOnScreen == (isGroup ? toId : fromId))
        shownAs = QStringLiteral("1");
    ChatHistoryRecord row;
    row.toId = toId.toStdString();
    row.fromId = fromId.toStdString();
    row.detail = message.toStdString();
    row.msgType = msgType.toStdString();
    row.personOrGroup = personOrGroup.toStdString();
    row.createtime = at.toStdString();
    row.readFlag = "1";
    row.delFlag = "0";
    row.msgId = messageId.toStdString();
    row.serverId = serverId.toStdString();

    ChatGroupRecord group;
    if (!isGroup && mine) {
        row.fromName = user ? qk::colleagueName(user->user.userInfoVo) : std::string();
        row.toName = social::displayName(profile).toStdString();
        // The portrait of one's own message is one's own.
        profile.jobSeekerVo.id.clear();
        profile.userInfoVo.photo = user ? user->user.userInfoVo.photo : std::string();
    } else if (!isGroup) {
        row.toName = user ? qk::colleagueName(user->user.userInfoVo) : std::string();
        row.fromName = social::displayName(profile).toStdString();
    } else {
        for (const ChatGroupRecord& g : groupList()) {
            if (qk::toQString(g.id) == toId) {
                group = g;
                break;
            }
        }
        row.toName = group.groupName;
        row.fromName = social::displayName(profile).toStdString();
        if (mine)
            profile.userInfoVo.photo = user ? user->user.userInfoVo.photo : std::string();
    }
    const QString portrait = social::profilePortrait(profile);

    if (shownAs == QLatin1String("1")) {
        // A voice message shows as its link; its file is fetched when played.
        const QString content = msgType == QLatin1String("audio") ? message : toPageText(msgType, message);
        callPage(contract.appendChatRecord, {direction, fromId, toId, qk::toQString(row.fromName), portrait, content,
                                             qk::toQString(row.createtime), msgType, mine ? messageId : QString()});
    } else if (!mine && shownAs == QLatin1String("2")) {
        // Its conversation is open in the chat page, which marks it: kept
        // unread until the conversation is shown.
        row.readFlag = "0";
    } else if (!mine && msgType == QLatin1String("gap")) {
        row.readFlag = "0"; // a line of the conversation, nobody's message to announce
    } else if (!mine) {
        // Kept unread; announced as the user's settings say, by the pop-up.
        // A stranger's message is kept too when it is not announced.
        bool announce = false;
        auto on = [&](const char* key) {
            const QString v = center->getPersonalConfig(QString::fromLatin1(key));
            return v.isEmpty() || v == QLatin1String("1");
        };
        if (isGroup)
            announce = on("groupNty_msg");
        else if (profile.isFriend)
            announce = on("chatting_msg");
        else
            announce = on("tempchatting_msg");
        row.readFlag = "0";
        if (announce && owner) {
            SocialActionParam item;
            item.kind = 5;
            item.key = isGroup ? qk::toQString(group.id) : fromId;
            auto& v = item.values;
            v[QStringLiteral("time")] = qk::toQString(row.createtime);
            v[QStringLiteral("msgType")] = msgType;
            v[QStringLiteral("detail")] = msgType == QLatin1String("notice") ? QString::fromUtf8("[职位公告]")
                                                                             : message;
            v[QStringLiteral("type")] = personOrGroup;
            v[QStringLiteral("count")] = QStringLiteral("1");
            v[QStringLiteral("name")] = qk::toQString(row.fromName);
            if (isGroup) {
                v[QStringLiteral("headpath")] = social::groupLogo(group.logo);
                v[QStringLiteral("groupname")] = qk::toQString(group.groupName);
            } else {
                v[QStringLiteral("headpath")] = portrait;
                v[QStringLiteral("accountType")] = profile.jobSeekerVo.id.empty() ? QStringLiteral("2")
                                                                                  : QStringLiteral("3");
            }
            owner->popup().addMessage(item);
            owner->popup().showIfHidden();
        }
    }
    if (mine && !messageId.isEmpty()) {
        // In the history once the server has it; in the local store meanwhile.
        unsent.add(messageId, row);
        return;
    }
    center->saveChatRecord(row);
    if (owner)
        emit owner->socialAction(2, QStringList());
}

void Obj_Social::afterRecords(const QString& messageId, void (Obj_Social::*step)(const QString&))
{
    // After the message's own record was taken (addChatRecord's queue).
    if (recordsWaiting == 0) {
        (this->*step)(messageId);
        return;
    }
    startAction(
        messageId, [](QString&) {}, [this, step](QString& id, const QString&) { (this->*step)(id); }, WhenBusy::Queue);
}

void Obj_Social::messageSent(QString messageId, QString takenAt)
{
    if (QDateTime::fromString(takenAt, QStringLiteral("yyyy-MM-dd hh:mm:ss")).isValid())
        sentTimes.insert(messageId, takenAt);
    afterRecords(messageId, &Obj_Social::storeSent);
}

void Obj_Social::messageRefused(QString messageId, QString cause)
{
    asideCauses.insert(messageId, cause);
    afterRecords(messageId, &Obj_Social::keepAside);
}

void Obj_Social::unsentDeleted(QString messageId)
{
    afterRecords(messageId, &Obj_Social::dropUnsent);
}

void Obj_Social::storeSent(const QString& messageId)
{
    // One the server turned away stays so, whatever acknowledgement of it
    // comes after.
    const QString takenAt = sentTimes.take(messageId);
    ChatHistoryRecord row;
    if (!unsent.asideCause(messageId).isEmpty() || !unsent.take(messageId, row))
        return;
    row.msgId = messageId.toStdString();
    // Dated when the server took it, by the server's own time as its
    // receiver dates it (one kept from an earlier run goes long after it
    // was written); without the server's word, by this clock.
    row.createtime = (takenAt.isEmpty()
                          ? DataCenterOpt::instance()->platformNow().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))
                          : takenAt)
                         .toStdString();
    DataCenterOpt::instance()->saveChatRecord(row);
    keptAsSent.insert(messageId, row);
    keptAsSentOrder << messageId;
    while (keptAsSentOrder.size() > kKeptAsSent)
        keptAsSent.remove(keptAsSentOrder.takeFirst());
    if (owner)
        emit owner->socialAction(2, QStringList());
}

void Obj_Social::keepAside(const QString& messageId)
{
    const QString cause = asideCauses.take(messageId);
    if (unsent.setAside(messageId, cause))
        return;
    // The server took it, then turned it away (a block): out of the
    // history as sent, back among the unsent, set aside.
    const auto stored = keptAsSent.find(messageId);
    if (stored == keptAsSent.end())
        return;
    const ChatHistoryRecord row = stored.value();
    keptAsSent.erase(stored);
    keptAsSentOrder.removeAll(messageId);
    DataCenterOpt::instance()->deleteChatMessage(qk::toQString(row.fromId), messageId);
    unsent.add(messageId, row);
    unsent.setAside(messageId, cause);
    if (owner)
        emit owner->socialAction(2, QStringList());
}

void Obj_Social::dropUnsent(const QString& messageId)
{
    ChatHistoryRecord row;
    unsent.take(messageId, row);
}

bool Obj_Social::mayLeave(const std::function<void()>& then)
{
    (void)then;
    ZQConn* connection = owner ? owner->connection() : nullptr;
    if (!connection || !connection->view)
        return true;
    const QString typed = connection->view->page()
                              ->mainFrame()
                              ->evaluateJavaScript(QStringLiteral("(function () { try { return ")
                                                   + pageCallText(contract.unsentText, {})
                                                   + QStringLiteral("; } catch (e) { return ''; } })()"))
                              .toString();
    if (typed.trimmed().isEmpty())
        return true;
    return MsgBox::askYesNo(QString::fromUtf8("聊天窗口中还有未发送的消息，离开后将丢失。确定离开吗？")) == MsgBtnYes;
}

QString Obj_Social::chatUnsent()
{
    unsent.load();
    return unsent.linkText();
}

QString Obj_Social::conversationShown(QString id)
{
    conversationOnScreen = id;
    FormatStr_TotalList list;
    if (!id.isEmpty()) {
        // A group's id is short; a person's is an account id.
        const bool group = id.size() <= 19;
        QVector<ChatHistoryRecord> unread;
        DataCenterOpt::instance()->getUnreadChatRecords(id, group ? QString() : loginUserId(), unread);
        for (const ChatHistoryRecord& r : unread)
            list.rows << social::chatRecordRow(r, QString());
        if (owner)
            owner->popup().removeMessage(id);
        if (!unread.isEmpty() && owner)
            emit owner->socialAction(2, QStringList());
    }
    list.total = list.rows.size();
    list.format();
    return list.text;
}

void Obj_Social::chatState(QString state, QString cause)
{
    if (owner)
        owner->showChatState(state, cause);
    // The chat server's word that the account is closed: the status bar
    // says so too, at once.
    if (state == QLatin1String("refused") && cause == QLatin1String("closed")) {
        DataCenterOpt::instance()->noteAccountClosed();
        emit ObjMsg(OM_RefreshStatus);
    }
}

QString Obj_Social::chatMarks()
{
    return DataCenterOpt::instance()->getPersonalConfig(QStringLiteral("chat_archive_marks"));
}

void Obj_Social::keepChatMarks(QString text)
{
    // Over the messages handed on before it only once they are stored: the
    // records still waiting for a profile come first.
    if (recordsWaiting == 0) {
        storeMarks(text);
        return;
    }
    startAction(
        text, [](QString&) {}, [this](QString& kept, const QString&) { storeMarks(kept); }, WhenBusy::Queue);
}

void Obj_Social::storeMarks(const QString& text)
{
    DataCenterOpt::instance()->setPersonalConfig(QStringLiteral("chat_archive_marks"), text);
}
