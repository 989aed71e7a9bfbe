#pragma once
#include <QVector>

#include <string>

struct UserRecord;
struct FriendRecord;
struct FriendInfoRecord;
struct ChatGroupRecord;
struct GroupNoticeRecord;

// What the data center needs of the chat service's calls: friends and the
// search for users, chat groups and their position notices. Head pictures
// that come as bytes are stored and their local paths put into the
// records; lists are appended to.
class ChatCalls
{
public:
    virtual ~ChatCalls() = default;

    // Friends: the answer's boolean.
    virtual bool addBlackList(const std::string& accId, const std::string& friendAccId) = 0;
    virtual bool deleteFriend(const std::string& accId, const std::string& friendAccId) = 0;
    virtual bool sendAddFriendNotice(const std::string& accId, const std::string& friendId) = 0;
    virtual bool saveFriendRelationShip(const std::string& accId, const std::string& friendAccId) = 0;
    virtual bool inviteFriendByEmailorPhone(const std::string& hrId, const std::string& email,
                                            const std::string& phone) = 0;
    // Users matching the four texts; an answer without users is a success.
    virtual bool findUserBy(const std::string& accountId, const std::string& accountName,
                            const std::string& companyName, const std::string& industry, const std::string& nowAddress,
                            QVector<UserRecord>& users) = 0;
    // A friend's profile: true only when the answer has one.
    virtual bool findFriendInfoById(const std::string& accountId, const std::string& friendId,
                                    FriendInfoRecord& profile) = 0;
    // The friend list: true only when the answer holds friends.
    virtual bool findFriendByUser(const std::string& accId, QVector<FriendRecord>& friends) = 0;

    // Groups: the answer's boolean for the changes.
    virtual bool createChatGroup(const std::string& accId, const std::string& groupId, const std::string& groupName,
                                 const QVector<std::string>& accIds) = 0;
    virtual bool updateGroupDetail(const std::string& groupId, const std::string& logo, const std::string& groupName,
                                   const QVector<std::string>& accIds) = 0;
    virtual bool addUsersToChatGroup(const std::string& groupId, const QVector<std::string>& accIds) = 0;
    virtual bool deleteChatGroupUser(const std::string& groupId, const std::string& accId) = 0;
    virtual bool deleteChatGroupByGroId(const std::string& groupId) = 0;
    virtual bool sendGroupPosNotice(const std::string& accountId, const std::string& groupIds,
                                    const std::string& content, const std::string& relId) = 0;
    // The user's groups; one group with its members (the record is left as
    // it was when the answer has none); a group's position notices.
    virtual bool getChatGroupList(const std::string& accId, QVector<ChatGroupRecord>& groups) = 0;
    virtual bool getChatGroupVoByGroId(const std::string& groupId, ChatGroupRecord& group) = 0;
    virtual bool getGroupNoticeVos(const std::string& groupId, QVector<GroupNoticeRecord>& notices) = 0;
};
