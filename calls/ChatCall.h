#pragma once
// Calls of the chat service (endpoint setting "ChatService"): friends and the
// search for users; chat groups and group notices. Head pictures that come
// as bytes go into the head-picture folder.

#include "calls/CallSupport.h"
#include "data/center/ChatCalls.h"

class ChatCall : public ChatCalls
{
public:
    explicit ChatCall(const qk::calls::CallContext& context) : m_context(context) {}

    // Friends and user search.
    bool addBlackList(const std::string& accId, const std::string& friendAccId) override;
    bool deleteFriend(const std::string& accId, const std::string& friendAccId) override;
    bool sendAddFriendNotice(const std::string& accId, const std::string& friendId) override;
    bool saveFriendRelationShip(const std::string& accId, const std::string& friendAccId) override;
    bool inviteFriendByEmailorPhone(const std::string& hrId, const std::string& email,
                                    const std::string& phone) override;
    bool findUserBy(const std::string& accountId, const std::string& accountName, const std::string& companyName,
                    const std::string& industry, const std::string& nowAddress, QVector<UserRecord>& users) override;
    // Kept without a caller; true only when users came back.
    bool findUserVoByHrSearch(const std::string& companyName, const std::string& industry,
                              const std::string& nowAddress, QVector<UserRecord>& users);
    bool findUserVoByName(const std::string& name, QVector<UserRecord>& users);
    bool findFriendInfoById(const std::string& accountId, const std::string& friendId,
                            FriendInfoRecord& profile) override;
    bool findFriendByUser(const std::string& accId, QVector<FriendRecord>& friends) override;

    // Groups and group notices.
    bool createChatGroup(const std::string& accId, const std::string& groupId, const std::string& groupName,
                         const QVector<std::string>& accIds) override;
    bool updateGroupDetail(const std::string& groupId, const std::string& logo, const std::string& groupName,
                           const QVector<std::string>& accIds) override;
    bool addUsersToChatGroup(const std::string& groupId, const QVector<std::string>& accIds) override;
    bool deleteChatGroupUser(const std::string& groupId, const std::string& accId) override;
    bool deleteChatGroupByGroId(const std::string& groupId) override;
    bool sendGroupPosNotice(const std::string& accountId, const std::string& groupIds, const std::string& content,
                            const std::string& relId) override;
    bool getChatGroupList(const std::string& accId, QVector<ChatGroupRecord>& groups) override;
    bool getChatGroupVoByGroId(const std::string& groupId, ChatGroupRecord& group) override;
    bool getGroupNoticeVos(const std::string& groupId, QVector<GroupNoticeRecord>& notices) override;

private:
    void completeLogo(ChatGroupRecord& group) const;

    const qk::calls::CallContext& m_context;
};
