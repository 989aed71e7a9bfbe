#include "pages/social/ChatContactActions.h"

#include "app/widgets/MsgBox.h"
#include "convert/ColleagueName.h"
#include "convert/QtText.h"
#include "convert/RecordText.h"
#include "data/center/DataCenterOpt.h"
#include "pages/common/Unanswered.h"
#include "pages/social/MsgWnd.h"
#include "pages/social/Obj_Social.h"
#include "pages/social/SocialText.h"
#include "soap/common/Envelope.h"

#include <QCoreApplication>
#include <QDateTime>

#include <algorithm>

using social::loginUserId;

ChatContactActions::ChatContactActions(Obj_Social& chat, MsgWnd& popup) : chatObject(chat), msgShow(popup) {}

namespace {

// The friend's name as the friend list shows it (its profile when known,
// asked for nothing here), as plain text for a question; empty when not
// listed.
QString friendName(const QVector<FriendRecord>& friends, const QString& accountId)
{
    for (const FriendRecord& f : friends) {
        if (qk::toQString(f.accountId) != accountId)
            continue;
        FriendInfoRecord known;
        if (social::knownProfile(accountId, known))
            return fromRecordTextToQString(social::displayName(known).toStdString());
        return fromRecordTextToQString(qk::colleagueName(f));
    }
    return QString();
}

} // namespace

void ChatContactActions::askFriend(const QString& accountId)
{
    // Someone the user blocked: no request could make a friendship.
    if (chatObject.blockedIds().contains(accountId)) {
        MsgBox::showTip(QString::fromUtf8("您已屏蔽对方，不能加为好友!"));
        return;
    }
    // The platform keeps the request first: the chat server hands a
    // request on only when the platform holds it, and the other side's
    // acceptance makes the friendship there only from a request it knows.
    // One it does not take (a block on either side) could make none: the
    // user hears so, and nothing goes through the chat.
    struct Run
    {
        QString id;
        int result = -1;
        QString refusal;
        QString detail;
    };
    chatObject.startAction(
        Run{accountId, -1, QString(), QString()},
        [](Run& r) { r.result = DataCenterOpt::instance()->sendAddFriendNotice(r.id, &r.refusal, &r.detail); },
        [this](Run& r, const QString&) {
            if (r.result == 0) {
                chatObject.callChatPage(Obj_Social::contract.addFriend, {r.id});
                // Said only of a request that went.
                SocialActionParam sent;
                sent.kind = 2;
                sent.key = r.id;
                sent.values[QStringLiteral("txt")] = QString::fromUtf8("已发送添加请求,请等待验证通知!");
                // Goes once the answer came.
                sent.values[QStringLiteral("awaitsAnswer")] = QStringLiteral("1");
                msgShow.addMessage(sent);
            } else if (r.refusal.toStdString() == qk::soap::kAskedAgainTooSoonFault) {
                // Said to the minute, rounded up: asked at the minute said, it goes.
                QDateTime again = QDateTime::fromString(r.detail, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
                if (again.isValid() && again.time().second() > 0)
                    again = again.addSecs(60 - again.time().second());
                MsgBox::showTip(
                    again.isValid()
                        ? QString::fromUtf8("好友请求未能发出：对方拒绝过您的好友请求，被拒绝后一天内不能再次请求，"
                                            "请于%1以后再试!")
                              .arg(again.toString(QStringLiteral("yyyy-MM-dd hh:mm")))
                        : QString::fromUtf8("好友请求未能发出：对方拒绝过您的好友请求，被拒绝后一天内不能再次请求!"));
            } else if (r.refusal.toStdString() == qk::soap::kFriendRequestsPerDayFault) {
                bool counted = false;
                const int bound = r.detail.toInt(&counted);
                MsgBox::showTip(counted && bound > 0
                                    ? QString::fromUtf8("好友请求未能发出：每个账号一天之内最多发出%1个好友请求，"
                                                        "请明天再试!")
                                          .arg(bound)
                                    : QString::fromUtf8("好友请求未能发出：今天发出的好友请求已经太多，请明天再试!"));
            } else if (r.result == 1)
                MsgBox::showTip(QString::fromUtf8("好友请求未能发出：对方目前无法加为好友!"));
            else if (r.result == ResultUnanswered)
                MsgBox::showTip(unansweredWriteText(QStringLiteral("发出好友请求"), QStringLiteral("请稍后查看"),
                                                    QStringLiteral("发一次")));
            else
                MsgBox::showTip(QString::fromUtf8("好友请求未能发出：暂时无法连接平台，请稍后再试!"));
        },
        Obj_Base::WhenBusy::Queue);
}

void ChatContactActions::agreeFriend(const QString& accountId)
{
    // The platform makes the friendship; the other side hears of the
    // acceptance only when it did. The list is read again either way.
    struct Run
    {
        QString id;
        int result = -1;
        bool unreached = false; // nothing reached the platform
    };
    chatObject.startAction(
        Run{accountId},
        [](Run& r) {
            DataCenterOpt* dc = DataCenterOpt::instance();
            r.result = dc->saveFriendRelationShip(r.id);
            r.unreached = r.result != 0 && r.result != ResultUnanswered && dc->lastCallUnreached();
        },
        [this](Run& r, const QString&) {
            // An acceptance whose answer did not come was read back from the
            // friend list: what it still could not tell is unknown.
            if (r.result == 0)
                chatObject.callChatPage(Obj_Social::contract.agreeAddFriend, {r.id});
            else if (r.result == ResultUnanswered)
                MsgBox::showTip(unansweredWriteText(QString::fromUtf8("加为好友"),
                                                    QString::fromUtf8("请稍后在好友列表中查看"),
                                                    QString::fromUtf8("接受一次")));
            else if (r.unreached)
                // Nothing was asked: the request may still be accepted.
                MsgBox::showTip(QString::fromUtf8("未能加为好友：暂时无法连接平台，请稍后再试!"));
            else
                MsgBox::showTip(QString::fromUtf8("未能加为好友：这个好友请求已不能接受!"));
            emit socialAction(0, QStringList());
        },
        Obj_Base::WhenBusy::Queue);
}

void ChatContactActions::rejectFriend(const QString& accountId)
{
    // A friend's request (both had asked, and the other one was accepted)
    // is only dropped here: nothing of the friendship ends.
    const QVector<FriendRecord> friends = chatObject.friendList();
    if (std::any_of(friends.begin(), friends.end(),
                    [&](const FriendRecord& f) { return qk::toQString(f.accountId) == accountId; })) {
        chatObject.callChatPage(Obj_Social::contract.rejectAddFriend, {accountId});
        return;
    }
    // The platform turns his waiting request down first (its deleteFriend,
    // for one who is no friend), so it waits no more; the chat server hands
    // the refusal on to the requester only then.
    struct Run
    {
        QString id;
        int result = -1;
        bool answering = true;
    };
    chatObject.startAction(
        Run{accountId},
        [](Run& r) {
            r.result = DataCenterOpt::instance()->refuseFriendRequest(r.id);
            r.answering = DataCenterOpt::instance()->platformAnswering();
        },
        [this](Run& r, const QString&) {
            chatObject.callChatPage(Obj_Social::contract.rejectAddFriend, {r.id});
            if (r.result == ResultUnanswered)
                MsgBox::showTip(unansweredWriteText(QString::fromUtf8("拒绝这个好友请求"),
                                                    QString::fromUtf8("请求若仍在等待，会再次送到您这里"),
                                                    QString::fromUtf8("拒绝一次")));
            // A platform that holds no waiting request has nothing to record.
            else if (r.result != 0 && !r.answering)
                MsgBox::showTip(
                    QString::fromUtf8("暂时无法连接平台，平台未能记下这次拒绝，对方的好友请求仍在等待，请稍后再试!"));
        },
        Obj_Base::WhenBusy::Queue);
}

void ChatContactActions::deleteFriend(const QString& friendId)
{
    // The question names the person, as 退出群 names the group.
    const QString name = friendName(chatObject.friendList(), friendId);
    if (MsgBox::askYesNo(name.isEmpty() ? QString::fromUtf8("您确定要删除此好友吗?")
                                        : QString::fromUtf8("您确定要删除好友 %1 吗?").arg(name),
                         Qt::PlainText)
        != MsgBtnYes)
        return;
    struct Run
    {
        QString friendId;
        int result = -1;
    };
    chatObject.startAction(
        Run{friendId}, [](Run& r) { r.result = DataCenterOpt::instance()->deleteFriend(r.friendId); },
        [this](Run& r, const QString&) {
            // Unknown: the list shows what the platform holds.
            if (r.result == ResultUnanswered) {
                MsgBox::showTip(unansweredWriteText(QString::fromUtf8("删除好友"),
                                                    QString::fromUtf8("请稍后在好友列表中查看"),
                                                    QString::fromUtf8("删除一次")));
                emit socialAction(0, QStringList());
                return;
            }
            if (r.result != 0) {
                MsgBox::showTip(QString::fromUtf8("删除失败!"));
                return;
            }
            chatObject.callChatPage(Obj_Social::contract.deleteFriend, {loginUserId(), r.friendId});
            MsgBox::showSuccess(QString::fromUtf8("删除成功!"));
            emit socialAction(0, QStringList());
        },
        Obj_Base::WhenBusy::Queue);
}

void ChatContactActions::block(const QString& accountId)
{
    // The client has no way to lift a block: the question says it lasts.
    const QString name = friendName(chatObject.friendList(), accountId);
    if (MsgBox::askYesNo(
            QString::fromUtf8("确定屏蔽%1吗?\n屏蔽后将不再收到TA的消息，也不能再加TA为好友；"
                              "屏蔽会一直有效，不能解除。")
                .arg(name.isEmpty() ? QString::fromUtf8("TA") : QLatin1Char(' ') + name + QLatin1Char(' ')),
            Qt::PlainText)
        != MsgBtnYes)
        return;
    struct Run
    {
        QString id;
        int result = -1;
    };
    chatObject.startAction(
        Run{accountId}, [](Run& r) { r.result = DataCenterOpt::instance()->addBlackList(r.id); },
        [this](Run& r, const QString&) {
            if (r.result == ResultUnanswered) {
                MsgBox::showTip(unansweredWriteText(QString::fromUtf8("屏蔽"),
                                                    QString::fromUtf8("请稍后在好友列表中查看"),
                                                    QString::fromUtf8("屏蔽一次")));
                emit socialAction(0, QStringList());
                return;
            }
            if (r.result != 0) {
                MsgBox::showTip(QString::fromUtf8("屏蔽失败!"));
                return;
            }
            // The chat server blocks the person too, and nothing of theirs waits here.
            chatObject.addBlocked(r.id);
            msgShow.removeAllOf(r.id);
            MsgBox::showSuccess(QString::fromUtf8("屏蔽成功!"));
            emit socialAction(0, QStringList());
        },
        Obj_Base::WhenBusy::Queue);
}

QString ChatContactActions::leaveQuestion(const QString& groupId) const
{
    // The group by the name on file, so the one about to be left is plain.
    for (const ChatGroupRecord& g : chatObject.groupList())
        if (qk::toQString(g.id) == groupId && !g.groupName.empty())
            return QString::fromUtf8("您确定要退出群“%1”吗?").arg(fromRecordTextToQString(g.groupName));
    return QCoreApplication::translate("ChatMain", "您确定要退出此群吗?");
}

void ChatContactActions::leaveGroup(const QString& groupId)
{
    if (MsgBox::askYesNo(leaveQuestion(groupId), Qt::PlainText) != MsgBtnYes)
        return;
    struct Run
    {
        QString group;
        QString member;
        int result = -1;
    };
    chatObject.startAction(
        Run{groupId, loginUserId()},
        [](Run& r) { r.result = DataCenterOpt::instance()->deleteChatGroupUser(r.group, r.member); },
        [this](Run& r, const QString&) {
            // Unknown: the group is read again, here and by its members.
            if (r.result == ResultUnanswered) {
                MsgBox::showTip(unansweredWriteText(QString::fromUtf8("退出此群"),
                                                    QString::fromUtf8("请稍后在群列表中查看"),
                                                    QString::fromUtf8("退出一次")));
                emit socialAction(20, {r.group});
                emit socialAction(1, QStringList());
                return;
            }
            if (r.result != 0) {
                MsgBox::showTip(QString::fromUtf8("退群失败!"));
                return;
            }
            // The room tells the other members before the box waits for an answer.
            emit socialAction(20, {r.group});
            emit socialAction(1, QStringList());
            MsgBox::showSuccess(QString::fromUtf8("您已成功退出此群!"));
        },
        Obj_Base::WhenBusy::Queue);
}

void ChatContactActions::removeMember(const QString& groupId, const QString& member, const QByteArray& memberName)
{
    if (member == loginUserId()) {
        MsgBox::showTip(QString::fromUtf8("不能删除自己!"));
        return;
    }
    // The page hands the member's name as record text; the question shows it as written.
    if (MsgBox::askYesNo(
            QString::fromUtf8("您确定将 %1 从本群中删除吗?").arg(fromRecordTextToQString(memberName.toStdString())),
            Qt::PlainText)
        != MsgBtnYes)
        return;
    struct Run
    {
        QString group;
        QString member;
        int result = -1;
    };
    chatObject.startAction(
        Run{groupId, member},
        [](Run& r) { r.result = DataCenterOpt::instance()->deleteChatGroupUser(r.group, r.member); },
        [this](Run& r, const QString&) {
            if (r.result == ResultUnanswered) {
                MsgBox::showTip(unansweredWriteText(QString::fromUtf8("将TA从本群中删除"),
                                                    QString::fromUtf8("请稍后在群成员中查看"),
                                                    QString::fromUtf8("删除一次")));
                emit socialAction(20, {r.group});
                emit socialAction(1, QStringList());
                return;
            }
            if (r.result != 0) {
                MsgBox::showTip(QString::fromUtf8("删除失败!"));
                return;
            }
            chatObject.callChatPage(Obj_Social::contract.delGroupMember, {r.group, r.member});
            emit socialAction(20, {r.group});
            emit socialAction(1, QStringList());
            MsgBox::showSuccess(QString::fromUtf8("删除成功!"));
        },
        Obj_Base::WhenBusy::Queue);
}
