// The chat window's remote operations: friends, the black list, friend
// requests and invitations, the search for users, chat groups with their
// members and the position notices sent to groups.

#include "data/center/DataCenterOpt.h"

#include "convert/AccountRecords.h"
#include "convert/QtText.h"
#include "convert/SocialRecords.h"
#include "data/center/ChatCalls.h"
#include "data/center/DataCenterGroups.h"

using qk::toStdString;

namespace {

QVector<std::string> accountIdList(const QStringList& ids)
{
    QVector<std::string> out;
    for (const QString& id : ids)
        out.append(toStdString(id));
    return out;
}

} // namespace


int DataCenterOpt::findFriendByUser(QVector<FriendRecord>& out)
{
    return remoteOperation(&DataCenterCalls::chatCalls, -1, 1, [&](ChatCalls& chat, const UserRecord& user) {
        return chat.findFriendByUser(user.id, out);
    });
}

int DataCenterOpt::findFriendInfoById(const QString& friendId, FriendInfoRecord& out)
{
    return remoteOperation(&DataCenterCalls::chatCalls, -1, 1, [&](ChatCalls& chat, const UserRecord& user) {
        return chat.findFriendInfoById(user.id, toStdString(friendId), out);
    });
}

int DataCenterOpt::saveFriendRelationShip(const QString& friendAccountId)
{
    const int result = remoteWrite(&DataCenterCalls::chatCalls, -1, 1, [&](ChatCalls& chat, const UserRecord& user) {
        return chat.saveFriendRelationShip(user.id, toStdString(friendAccountId));
    });
    if (result != ResultUnanswered)
        return result;
    // The chat server is told of an acceptance only when the platform made
    // it: the friend list says whether it did.
    const std::string friendId = toStdString(friendAccountId);
    return settleUnansweredWrite(m_serviceCall, [&] {
        QVector<FriendRecord> friends;
        const int read = findFriendByUser(friends);
        if (read != 0)
            return m_serviceCall && m_serviceCall->lastCallUnanswered() ? ReadBack::NoAnswer : ReadBack::NotThere;
        for (const FriendRecord& f : friends)
            if (f.accountId == friendId)
                return ReadBack::Done;
        return ReadBack::NotThere;
    });
}

int DataCenterOpt::sendAddFriendNotice(const QString& friendId, QString* refusal, QString* detail)
{
    if (refusal)
        refusal->clear();
    if (detail)
        detail->clear();
    const int result = remoteWrite(&DataCenterCalls::chatCalls, -1, 1, [&](ChatCalls& chat, const UserRecord& user) {
        return chat.sendAddFriendNotice(user.id, toStdString(friendId));
    });
    // Read at once: the thread's next call has its own.
    if (result == 1 && m_serviceCall && (refusal || detail)) {
        std::string faultDetail;
        const std::string fault = m_serviceCall->lastCallRefusal(&faultDetail);
        if (refusal)
            *refusal = QString::fromStdString(fault);
        if (detail)
            *detail = QString::fromStdString(faultDetail);
    }
    return result;
}

int DataCenterOpt::deleteFriend(const QString& friendAccountId)
{
    return remoteWrite(&DataCenterCalls::chatCalls, -1, 1, [&](ChatCalls& chat, const UserRecord& user) {
        return chat.deleteFriend(user.id, toStdString(friendAccountId));
    });
}

int DataCenterOpt::addBlackList(const QString& friendAccountId)
{
    return remoteWrite(&DataCenterCalls::chatCalls, -1, 1, [&](ChatCalls& chat, const UserRecord& user) {
        return chat.addBlackList(user.id, toStdString(friendAccountId));
    });
}

int DataCenterOpt::inviteFriendByEmailorPhone(const QString& email, const QString& phone)
{
    return remoteWrite(&DataCenterCalls::chatCalls, -1, 1, [&](ChatCalls& chat, const UserRecord& user) {
        return chat.inviteFriendByEmailorPhone(user.userInfoVo.id, toStdString(email), toStdString(phone));
    });
}

int DataCenterOpt::findUserBy(const QStringList& texts, QVector<UserRecord>& out)
{
    if (texts.size() != 4)
        return -1;
    return remoteOperation(&DataCenterCalls::chatCalls, -1, 1, [&](ChatCalls& chat, const UserRecord& user) {
        return chat.findUserBy(user.id, toStdString(texts[0]), toStdString(texts[1]), toStdString(texts[2]),
                               toStdString(texts[3]), out);
    });
}

int DataCenterOpt::getChatGroupList(QVector<ChatGroupRecord>& out)
{
    return remoteOperation(&DataCenterCalls::chatCalls, -1, 1, [&](ChatCalls& chat, const UserRecord& user) {
        return chat.getChatGroupList(user.id, out);
    });
}

int DataCenterOpt::getChatGroupVoByGroId(const QString& groupId, ChatGroupRecord& out)
{
    return remoteOperation(&DataCenterCalls::chatCalls, -1, 1, [&](ChatCalls& chat, const UserRecord&) {
        return chat.getChatGroupVoByGroId(toStdString(groupId), out);
    });
}

int DataCenterOpt::createChatGroup(const QString& groupId, const QString& groupName, const QStringList& accountIds)
{
    return remoteWrite(&DataCenterCalls::chatCalls, -1, 1, [&](ChatCalls& chat, const UserRecord& user) {
        return chat.createChatGroup(user.id, toStdString(groupId), toStdString(groupName), accountIdList(accountIds));
    });
}

int DataCenterOpt::updateGroupDetail(const QString& groupId, const QString& logo, const QString& groupName,
                                     const QStringList& accountIds)
{
    return remoteWrite(&DataCenterCalls::chatCalls, -1, 1, [&](ChatCalls& chat, const UserRecord&) {
        return chat.updateGroupDetail(toStdString(groupId), toStdString(logo), toStdString(groupName),
                                      accountIdList(accountIds));
    });
}

int DataCenterOpt::addUsersToChatGroup(const QString& groupId, const QStringList& accountIds)
{
    return remoteWrite(&DataCenterCalls::chatCalls, -1, 1, [&](ChatCalls& chat, const UserRecord&) {
        return chat.addUsersToChatGroup(toStdString(groupId), accountIdList(accountIds));
    });
}

int DataCenterOpt::deleteChatGroupUser(const QString& groupId, const QString& accountId)
{
    return remoteWrite(&DataCenterCalls::chatCalls, -1, 1, [&](ChatCalls& chat, const UserRecord&) {
        return chat.deleteChatGroupUser(toStdString(groupId), toStdString(accountId));
    });
}

int DataCenterOpt::deleteChatGroupByGroId(const QString& groupId)
{
    return remoteWrite(&DataCenterCalls::chatCalls, -1, 1, [&](ChatCalls& chat, const UserRecord&) {
        return chat.deleteChatGroupByGroId(toStdString(groupId));
    });
}

int DataCenterOpt::getGroupNoticeVos(const QString& groupId, QVector<GroupNoticeRecord>& out)
{
    return remoteOperation(&DataCenterCalls::chatCalls, -1, 1, [&](ChatCalls& chat, const UserRecord&) {
        return chat.getGroupNoticeVos(toStdString(groupId), out);
    });
}

int DataCenterOpt::sendGroupPosNotice(const QString& groupIds, const QString& content, const QString& positionId)
{
    return remoteWrite(&DataCenterCalls::chatCalls, -1, 1, [&](ChatCalls& chat, const UserRecord& user) {
        return chat.sendGroupPosNotice(user.id, toStdString(groupIds), toStdString(content), toStdString(positionId));
    });
}
