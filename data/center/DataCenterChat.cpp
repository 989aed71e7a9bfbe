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

// Every operation: -1 without an online user, 1 when the call fails.
#define QK_CHAT_OPERATION(call) QK_REMOTE_OPERATION(ChatCalls, chatCalls, -1, 1, call)

int DataCenterOpt::findFriendByUser(QVector<FriendRecord>& out)
{
    QK_CHAT_OPERATION(findFriendByUser(user.id, out))
}

int DataCenterOpt::findFriendInfoById(const QString& friendId, FriendInfoRecord& out)
{
    QK_CHAT_OPERATION(findFriendInfoById(user.id, toStdString(friendId), out))
}

int DataCenterOpt::saveFriendRelationShip(const QString& friendAccountId)
{
    QK_CHAT_OPERATION(saveFriendRelationShip(user.id, toStdString(friendAccountId)))
}

int DataCenterOpt::sendAddFriendNotice(const QString& friendId)
{
    QK_CHAT_OPERATION(sendAddFriendNotice(user.id, toStdString(friendId)))
}

int DataCenterOpt::deleteFriend(const QString& friendAccountId)
{
    QK_CHAT_OPERATION(deleteFriend(user.id, toStdString(friendAccountId)))
}

int DataCenterOpt::addBlackList(const QString& friendAccountId)
{
    QK_CHAT_OPERATION(addBlackList(user.id, toStdString(friendAccountId)))
}

int DataCenterOpt::inviteFriendByEmailorPhone(const QString& email, const QString& phone)
{
    QK_CHAT_OPERATION(inviteFriendByEmailorPhone(user.userInfoVo.id, toStdString(email), toStdString(phone)))
}

int DataCenterOpt::findUserBy(const QStringList& texts, QVector<UserRecord>& out)
{
    if (texts.size() != 4)
        return -1;
    QK_CHAT_OPERATION(findUserBy(user.id, toStdString(texts[0]), toStdString(texts[1]), toStdString(texts[2]),
                                 toStdString(texts[3]), out))
}

int DataCenterOpt::getChatGroupList(QVector<ChatGroupRecord>& out)
{
    QK_CHAT_OPERATION(getChatGroupList(user.id, out))
}

int DataCenterOpt::getChatGroupVoByGroId(const QString& groupId, ChatGroupRecord& out)
{
    QK_CHAT_OPERATION(getChatGroupVoByGroId(toStdString(groupId), out))
}

int DataCenterOpt::createChatGroup(const QString& groupId, const QString& groupName, const QStringList& accountIds)
{
    QK_CHAT_OPERATION(createChatGroup(user.id, toStdString(groupId), toStdString(groupName), accountIdList(accountIds)))
}

int DataCenterOpt::updateGroupDetail(const QString& groupId, const QString& logo, const QString& groupName,
                                     const QStringList& accountIds)
{
    QK_CHAT_OPERATION(
        updateGroupDetail(toStdString(groupId), toStdString(logo), toStdString(groupName), accountIdList(accountIds)))
}

int DataCenterOpt::addUsersToChatGroup(const QString& groupId, const QStringList& accountIds)
{
    QK_CHAT_OPERATION(addUsersToChatGroup(toStdString(groupId), accountIdList(accountIds)))
}

int DataCenterOpt::deleteChatGroupUser(const QString& groupId, const QString& accountId)
{
    QK_CHAT_OPERATION(deleteChatGroupUser(toStdString(groupId), toStdString(accountId)))
}

int DataCenterOpt::deleteChatGroupByGroId(const QString& groupId)
{
    QK_CHAT_OPERATION(deleteChatGroupByGroId(toStdString(groupId)))
}

int DataCenterOpt::getGroupNoticeVos(const QString& groupId, QVector<GroupNoticeRecord>& out)
{
    QK_CHAT_OPERATION(getGroupNoticeVos(toStdString(groupId), out))
}

int DataCenterOpt::sendGroupPosNotice(const QString& groupIds, const QString& content, const QString& positionId)
{
    QK_CHAT_OPERATION(sendGroupPosNotice(user.id, toStdString(groupIds), toStdString(content), toStdString(positionId)))
}

#undef QK_CHAT_OPERATION
