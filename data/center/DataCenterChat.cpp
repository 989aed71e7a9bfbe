// The chat window's remote operations: friends, the black list, friend
// requests and invitations, the search for users, chat groups with their
// members and the position notices sent to groups.

#include "data/center/DataCenterOpt.h"

#include "convert/AccountRecords.h"
#include "convert/QtText.h"
#include "convert/SocialRecords.h"
#include "data/center/ChatCalls.h"
#include "data/center/DataCenterGroups.h"

#include <algorithm>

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
    return settleUnansweredWrite(m_serviceCall, [&] { return friendReadBack(friendAccountId, true); });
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
    // 1 is the platform's own no; a platform not reached said nothing.
    if (result == 1 && m_serviceCall && m_serviceCall->lastCallUnreached())
        return ResultNotOnline;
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

ReadBack DataCenterOpt::friendReadBack(const QString& accountId, bool friendAfter)
{
    QVector<FriendRecord> friends;
    if (findFriendByUser(friends) != 0)
        return m_serviceCall && m_serviceCall->lastCallUnanswered() ? ReadBack::NoAnswer : ReadBack::NotThere;
    const std::string id = toStdString(accountId);
    const bool isFriend = std::any_of(friends.begin(), friends.end(),
                                      [&](const FriendRecord& f) { return f.accountId == id; });
    return isFriend == friendAfter ? ReadBack::Done : ReadBack::NotThere;
}

int DataCenterOpt::deleteFriend(const QString& friendAccountId)
{
    const int result = refuseFriendRequest(friendAccountId);
    if (result != ResultUnanswered)
        return result;
    // Its key let go once the friend list shows the friendship ended, so
    // that made friends again and deleted again, it is done again.
    return settleUnansweredWrite(m_serviceCall, [&] { return friendReadBack(friendAccountId, false); });
}

int DataCenterOpt::refuseFriendRequest(const QString& requesterAccountId)
{
    // The same call as deleteFriend, for one who is no friend: the platform
    // shows no waiting requests, so a lost answer stays unknown.
    return remoteWrite(&DataCenterCalls::chatCalls, -1, 1, [&](ChatCalls& chat, const UserRecord& user) {
        return chat.deleteFriend(user.id, toStdString(requesterAccountId));
    });
}

int DataCenterOpt::addBlackList(const QString& friendAccountId)
{
    const int result = remoteWrite(&DataCenterCalls::chatCalls, -1, 1, [&](ChatCalls& chat, const UserRecord& user) {
        return chat.addBlackList(user.id, toStdString(friendAccountId));
    });
    if (result != ResultUnanswered)
        return result;
    // A block ends the friendship (it is offered for friends only), and the
    // platform shows no block list: the friend list tells.
    return settleUnansweredWrite(m_serviceCall, [&] { return friendReadBack(friendAccountId, false); });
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

ReadBack DataCenterOpt::groupMembersReadBack(const QString& groupId, const QStringList& accountIds, bool membersAfter)
{
    const auto unread = [this] {
        return m_serviceCall && m_serviceCall->lastCallUnanswered() ? ReadBack::NoAnswer : ReadBack::NotThere;
    };
    UserRecord user;
    if (!userCopy(user, true))
        return ReadBack::NotThere;
    const std::string group = toStdString(groupId);
    // One who left may read the group no more: his own groups tell.
    if (accountIds == QStringList{QString::fromStdString(user.id)} && !membersAfter) {
        QVector<ChatGroupRecord> groups;
        if (getChatGroupList(groups) != 0)
            return unread();
        return std::none_of(groups.begin(), groups.end(), [&](const ChatGroupRecord& g) { return g.id == group; })
                   ? ReadBack::Done
                   : ReadBack::NotThere;
    }
    ChatGroupRecord read;
    if (getChatGroupVoByGroId(groupId, read) != 0)
        return unread();
    for (const QString& id : accountIds) {
        const std::string account = toStdString(id);
        const bool member = std::any_of(read.members.begin(), read.members.end(),
                                        [&](const FriendRecord& m) { return m.accountId == account; });
        if (member != membersAfter)
            return ReadBack::NotThere;
    }
    return ReadBack::Done;
}

int DataCenterOpt::addUsersToChatGroup(const QString& groupId, const QStringList& accountIds)
{
    const int result = remoteWrite(&DataCenterCalls::chatCalls, -1, 1, [&](ChatCalls& chat, const UserRecord&) {
        return chat.addUsersToChatGroup(toStdString(groupId), accountIdList(accountIds));
    });
    if (result != ResultUnanswered || accountIds.isEmpty())
        return result;
    // Done once all of them are members: the key goes, so that removed and
    // added again they are added again.
    return settleUnansweredWrite(m_serviceCall, [&] { return groupMembersReadBack(groupId, accountIds, true); });
}

int DataCenterOpt::deleteChatGroupUser(const QString& groupId, const QString& accountId)
{
    const int result = remoteWrite(&DataCenterCalls::chatCalls, -1, 1, [&](ChatCalls& chat, const UserRecord&) {
        return chat.deleteChatGroupUser(toStdString(groupId), toStdString(accountId));
    });
    if (result != ResultUnanswered)
        return result;
    return settleUnansweredWrite(m_serviceCall, [&] { return groupMembersReadBack(groupId, {accountId}, false); });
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
