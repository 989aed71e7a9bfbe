#include "calls/ChatCall.h"

#include "ChatServiceClient.h"
#include "convert/ChatServiceConvert.h"
#include "convert/Records.h"
#include "data/center/CallSettings.h"

#include <vector>

using namespace ChatService;
using qk::soapText;
using qk::calls::appendRecords;
using qk::calls::RequestText;
using qk::calls::storeAnswerFile;

namespace {

constexpr char kEndpointKey[] = "ChatService";
using Proxy = ChatServiceSoap11BindingProxy;
using Call = qk::calls::Call<Proxy, kEndpointKey, serviceDescription>;

/// The identifiers of a request: pointers to the caller's texts, in order.
class IdList
{
public:
    explicit IdList(const QVector<std::string>& ids)
    {
        for (const std::string& id : ids)
            m_ids.push_back(soapText(id));
    }
    template <class Request>
    void pointAt(Request& req)
    {
        req.__sizeaccIds = int(m_ids.size());
        req.accIds = m_ids.empty() ? nullptr : m_ids.data();
    }

private:
    std::vector<char*> m_ids;
};

/// A user found, with the head picture named after the user id.
auto userRecord(const qk::calls::CallContext& context)
{
    return [&context](UserRecord& user, const ns2__UserVo* vo) {
        convertUserVoToRecord(user, vo);
        if (vo->userInfoVo)
            storeAnswerFile(context, vo->userInfoVo->photo, user.userId, SavedHeadPicture, user.userInfoVo.photo);
    };
}

/// A friend or group member, with the head picture named after the account.
auto friendRecord(const qk::calls::CallContext& context)
{
    return [&context](FriendRecord& member, const ns3__FriendVo* vo) {
        convertFriendVoToRecord(member, vo);
        storeAnswerFile(context, vo->hrHead, member.accountId, SavedHeadPicture, member.hrHead);
    };
}

/// A user's information with the head picture named after its id.
void readUserInfo(const qk::calls::CallContext& context, const ns2__UserInfoVo* vo, UserInfoRecord& info)
{
    convertUserInfoVoToRecord(info, vo);
    storeAnswerFile(context, vo->photo, info.id, SavedHeadPicture, info.photo);
}

/// The users of a search answer; true when it held any.
template <class Response>
auto usersOf(const qk::calls::CallContext& context, QVector<UserRecord>& users, bool& any)
{
    return [&context, &users, &any](const Response& r) {
        any = r.return_ && r.__sizereturn_ > 0;
        appendRecords(users, r.__sizereturn_, r.return_, userRecord(context));
    };
}

} // namespace

// --- friends and user search ---------------------------------------------------

bool ChatCall::addBlackList(const std::string& accId, const std::string& friendAccId)
{
    _ns1__addBlackList req;
    req.accId = soapText(accId);
    req.friendAccId = soapText(friendAccId);
    return Call(m_context).flag(&Proxy::addBlackList, req);
}

bool ChatCall::deleteFriend(const std::string& accId, const std::string& friendAccId)
{
    _ns1__deleteFriend req;
    req.accId = soapText(accId);
    req.friendAccId = soapText(friendAccId);
    return Call(m_context).flag(&Proxy::deleteFriend, req);
}

bool ChatCall::sendAddFriendNotice(const std::string& accId, const std::string& friendId)
{
    _ns1__sendAddFriendNotice req;
    req.accId = soapText(accId);
    req.friendId = soapText(friendId);
    return Call(m_context).flag(&Proxy::sendAddFriendNotice, req);
}

bool ChatCall::saveFriendRelationShip(const std::string& accId, const std::string& friendAccId)
{
    _ns1__saveFriendRelationShip req;
    req.accId = soapText(accId);
    req.friendAccId = soapText(friendAccId);
    return Call(m_context).flag(&Proxy::saveFriendRelationShip, req);
}

bool ChatCall::inviteFriendByEmailorPhone(const std::string& hrId, const std::string& email, const std::string& phone)
{
    _ns1__inviteFriendByEmailorPhone req;
    req.hrId = soapText(hrId);
    req.email = soapText(email);
    req.phone = soapText(phone);
    return Call(m_context).flag(&Proxy::inviteFriendByEmailorPhone, req);
}

bool ChatCall::findUserBy(const std::string& accountId, const std::string& accountName, const std::string& companyName,
                          const std::string& industry, const std::string& nowAddress, QVector<UserRecord>& users)
{
    const RequestText name(accountName), company(companyName), trade(industry), address(nowAddress);
    _ns1__findUserBy req;
    req.accountId = soapText(accountId);
    req.accountName = name.get();
    req.companyName = company.get();
    req.industry = trade.get();
    req.nowAddress = address.get();
    // Nobody found is a good answer too.
    bool any = false;
    return Call(m_context).read(&Proxy::findUserBy, req, usersOf<_ns1__findUserByResponse>(m_context, users, any));
}

bool ChatCall::findUserVoByHrSearch(const std::string& companyName, const std::string& industry,
                                    const std::string& nowAddress, QVector<UserRecord>& users)
{
    const RequestText company(companyName), trade(industry), address(nowAddress);
    _ns1__findUserVoByHrSearch req;
    req.industry = trade.get();
    req.nowAddress = address.get();
    req.companyName = company.get();
    bool any = false;
    return Call(m_context).read(&Proxy::findUserVoByHrSearch, req,
                                usersOf<_ns1__findUserVoByHrSearchResponse>(m_context, users, any))
           && any;
}

bool ChatCall::findUserVoByName(const std::string& name, QVector<UserRecord>& users)
{
    const RequestText sought(name);
    _ns1__findUserVoByName req;
    req.name = sought.get();
    bool any = false;
    return Call(m_context).read(&Proxy::findUserVoByName, req,
                                usersOf<_ns1__findUserVoByNameResponse>(m_context, users, any))
           && any;
}

bool ChatCall::findFriendInfoById(const std::string& accountId, const std::string& friendId, FriendInfoRecord& profile)
{
    _ns1__findFriendInfoById req;
    req.friendId = soapText(friendId);
    req.accountId = soapText(accountId);
    // Fields missing from the answer leave the record's fields as they were.
    return Call(m_context).present(&Proxy::findFriendInfoById, req, [&](const ns5__FriendInfoVo* vo) {
        convertFriendInfoVoToRecord(profile, vo);
        if (const ns4__JobSeekerVo* seeker = vo->jobSeekerVo) {
            convertJobSeekerVoToRecord(profile.jobSeekerVo, seeker);
            if (seeker->photoPath)
                profile.jobSeekerVo.photoPath = toRecordPathText(seeker->photoPath);
        }
        if (vo->educationalExperienceVo)
            convertEducationalExperienceVoToRecord(profile.educationalExperienceVo, vo->educationalExperienceVo);
        if (vo->userInfoVo)
            readUserInfo(m_context, vo->userInfoVo, profile.userInfoVo);
    });
}

bool ChatCall::findFriendByUser(const std::string& accId, QVector<FriendRecord>& friends)
{
    _ns1__findFriendByUser req;
    req.accId = soapText(accId);
    // An answer without friends is an empty list, read: not a failure.
    return Call(m_context).read(&Proxy::findFriendByUser, req, [&](const _ns1__findFriendByUserResponse& r) {
        appendRecords(friends, r.__sizereturn_, r.return_, friendRecord(m_context));
    });
}

// --- groups and group notices -------------------------------------------------------

bool ChatCall::createChatGroup(const std::string& accId, const std::string& groupId, const std::string& groupName,
                               const QVector<std::string>& accIds)
{
    const RequestText name(groupName);
    IdList members(accIds);
    _ns1__createChatGroup req;
    req.groupId = soapText(groupId);
    req.groupName = name.get();
    req.accId = soapText(accId);
    members.pointAt(req);
    return Call(m_context).flag(&Proxy::createChatGroup, req);
}

bool ChatCall::updateGroupDetail(const std::string& groupId, const std::string& logo, const std::string& groupName,
                                 const QVector<std::string>& accIds)
{
    const RequestText name(groupName);
    IdList members(accIds);
    _ns1__updateGroupDetail req;
    req.groupId = soapText(groupId);
    req.logo = soapText(logo);
    req.groupName = name.get();
    members.pointAt(req);
    return Call(m_context).flag(&Proxy::updateGroupDetail, req);
}

bool ChatCall::addUsersToChatGroup(const std::string& groupId, const QVector<std::string>& accIds)
{
    IdList members(accIds);
    _ns1__addUsersToChatGroup req;
    req.groupId = soapText(groupId);
    members.pointAt(req);
    return Call(m_context).flag(&Proxy::addUsersToChatGroup, req);
}

bool ChatCall::deleteChatGroupUser(const std::string& groupId, const std::string& accId)
{
    _ns1__deleteChatGroupUser req;
    req.groupId = soapText(groupId);
    req.accId = soapText(accId);
    return Call(m_context).flag(&Proxy::deleteChatGroupUser, req);
}

bool ChatCall::deleteChatGroupByGroId(const std::string& groupId)
{
    _ns1__deleteChatGroupByGroId req;
    req.groupId = soapText(groupId);
    return Call(m_context).flag(&Proxy::deleteChatGroupByGroId, req);
}

bool ChatCall::sendGroupPosNotice(const std::string& accountId, const std::string& groupIds, const std::string& content,
                                  const std::string& relId)
{
    const RequestText text(content);
    _ns1__sendGroupPosNotice req;
    req.accountId = soapText(accountId);
    req.groupIds = soapText(groupIds);
    req.content = text.get();
    req.relId = soapText(relId);
    return Call(m_context).flag(&Proxy::sendGroupPosNotice, req);
}

// A group's picture path from the server becomes a full location under the
// file server's base; an empty picture stays empty.
void ChatCall::completeLogo(ChatGroupRecord& group) const
{
    if (!group.logo.empty() && m_context.settings)
        group.logo = toRecordText(m_context.settings->getValue(QStringLiteral("ftpFileServerPath"))) + group.logo;
}

bool ChatCall::getChatGroupList(const std::string& accId, QVector<ChatGroupRecord>& groups)
{
    _ns1__getChatGroupList req;
    req.accId = soapText(accId);
    return Call(m_context).list(&Proxy::getChatGroupList, req, groups,
                                [this](ChatGroupRecord& group, const ns3__ChatGroupVo* vo) {
                                    convertChatGroupVoToRecord(group, vo);
                                    completeLogo(group);
                                });
}

bool ChatCall::getChatGroupVoByGroId(const std::string& groupId, ChatGroupRecord& group)
{
    _ns1__getChatGroupVoByGroId req;
    req.groupId = soapText(groupId);
    return Call(m_context).read(&Proxy::getChatGroupVoByGroId, req, [&](const _ns1__getChatGroupVoByGroIdResponse& r) {
        const ns3__ChatGroupVo* vo = r.return_;
        if (!vo)
            return;
        convertChatGroupVoToRecord(group, vo);
        completeLogo(group);
        appendRecords(group.members, vo->__sizemembers, vo->members, friendRecord(m_context));
    });
}

bool ChatCall::getGroupNoticeVos(const std::string& groupId, QVector<GroupNoticeRecord>& notices)
{
    _ns1__getGroupNoticeVos req;
    req.groupId = soapText(groupId);
    return Call(m_context).list(&Proxy::getGroupNoticeVos, req, notices,
                                [this](GroupNoticeRecord& notice, const ns3__GroupNoticeVo* vo) {
                                    convertGroupNoticeVoToRecord(notice, vo);
                                    if (vo->userInfoVo)
                                        readUserInfo(m_context, vo->userInfoVo, notice.userInfoVo);
                                });
}
