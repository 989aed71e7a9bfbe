#pragma once
// Scripted call groups of the sharing, user information, reward, package,
// chat and outside site operations: each records the operation with the identifiers it was
// given and answers from its fields (`up` false: every call fails).

#include "convert/AccountRecords.h"
#include "convert/OtherRecords.h"
#include "convert/SearchRecords.h"
#include "convert/SocialRecords.h"
#include "data/center/ChatCalls.h"
#include "data/center/PackageConsumeDetailCalls.h"
#include "data/center/RewardCalls.h"
#include "data/center/ShareResumeCalls.h"
#include "data/center/UserInfoCalls.h"
#include "data/center/WebBindResumeCalls.h"
#include "data/center/WebLoginCalls.h"

#include <QStringList>

struct FakeGroup
{
    QStringList calls; // operation and its arguments, in order
    bool up = true;

    template <class... Args>
    bool note(const char* op, const Args&... args)
    {
        QString line = QString::fromLatin1(op);
        ((line += QLatin1Char(' ') + QString::fromStdString(args)), ...);
        calls << line;
        return up;
    }
};

struct FakeShareResumeCalls : ShareResumeCalls, FakeGroup
{
    int count = 0;  // every counter's answer
    int shared = 0; // shareResumes' number
    QVector<std::string> sharedIds;
    bool shareAccountResumes(const std::string& resIds, const std::string& accountIds, const std::string& hrId,
                             const std::string& relId) override
    {
        return note("shareAccountResumes", resIds, accountIds, hrId, relId);
    }
    bool shareResumesToFriend(const std::string& hrId, const std::string& friendId, const std::string& ids) override
    {
        return note("shareResumesToFriend", hrId, friendId, ids);
    }
    int shareResumes(const std::string& hrId, const std::string& resIds) override
    {
        return note("shareResumes", hrId, resIds) ? shared : 0;
    }
    bool getHasSharedResumes(const std::string& hrId, QVector<std::string>& ids) override
    {
        if (!note("getHasSharedResumes", hrId))
            return false;
        ids += sharedIds;
        return true;
    }
    bool counter(int& out)
    {
        if (up)
            out = count;
        return up;
    }
    bool getShareResumeRecordCount(const std::string& hrId, int& out) override
    {
        note("getShareResumeRecordCount", hrId);
        return counter(out);
    }
    bool getShareFriendResumeRecordCount(const std::string& accountId, int& out) override
    {
        note("getShareFriendResumeRecordCount", accountId);
        return counter(out);
    }
    bool getCanShareResumeCount(const std::string& accountId, const std::string& date, int& out) override
    {
        note("getCanShareResumeCount", accountId, date);
        return counter(out);
    }
    bool getShareRecordVos(const std::string& hrId, const std::string& start, const std::string& end,
                           const std::string& keyword, SearcherQueryParam&, QVector<ShareFriendResumeRecord>&) override
    {
        return note("getShareRecordVos", hrId, start, end, keyword);
    }
    bool getShareResumeRecordVos(const std::string& start, const std::string& end, const std::string& sender,
                                 const std::string& accountId, SearcherQueryParam&,
                                 QVector<ShareFriendResumeRecord>&) override
    {
        return note("getShareResumeRecordVos", start, end, sender, accountId);
    }
    bool getShareAccResume(const std::string& msgId, SearcherQueryParam&, QVector<ResumeRecord>&) override
    {
        return note("getShareAccResume", msgId);
    }
    bool getPositionAndResumesBy(const std::string& hrId, const std::string& relId, ShareRecordPageState&) override
    {
        return note("getPositionAndResumesBy", hrId, relId);
    }
    bool getFriendsPositionVoBy(const std::string& hrId, const std::string& friendId, ShareRecordPageState&) override
    {
        return note("getFriendsPositionVoBy", hrId, friendId);
    }
    bool getPositionAndResumeVoBy(const std::string& msgId, ShareRecordPageState&) override
    {
        return note("getPositionAndResumeVoBy", msgId);
    }
};

struct FakeUserInfoCalls : UserInfoCalls, FakeGroup
{
    int purchased = 0;
    bool autoImport = false;
    bool getNewMessage(const std::string& hrId, FriendNewPositionMessageRecord&) override
    {
        return note("getNewMessage", hrId);
    }
    bool getSystemNotice(const std::string& hrId, const std::string& start, const std::string& end, SearcherQueryParam&,
                         QVector<ReceiveMessageRecord>&) override
    {
        return note("getSystemNotice", hrId, start, end);
    }
    bool deleteSystemNotice(const std::string& id) override { return note("deleteSystemNotice", id); }
    bool modifyReadFlag(const std::string& id) override { return note("modifyReadFlag", id); }
    bool findTransactionDetails(const std::string& hrId, const std::string& start, const std::string& end,
                                SearcherQueryParam&, QVector<TransactionDetailRecord>&) override
    {
        return note("findTransactionDetails", hrId, start, end);
    }
    bool purchaseCredits(const std::string& username, int credits) override
    {
        return note("purchaseCredits", username, std::to_string(credits));
    }
    int getPurchaseResumeCount(const std::string& hrId) override
    {
        return note("getPurchaseResumeCount", hrId) ? purchased : 0;
    }
    bool getBalance(const std::string& username, double&) override { return note("getBalance", username); }
    bool getBalanceCreditsRate(int&) override { return note("getBalanceCreditsRate"); }
    bool getAutoImportResumeFlag(const std::string& hrId) override
    {
        return note("getAutoImportResumeFlag", hrId) && autoImport;
    }
    bool findExcangeResumes(const std::string& hrId, SearcherQueryParam&, QVector<ResumeRecord>&) override
    {
        return note("findExcangeResumes", hrId);
    }
};

struct FakeChatCalls : ChatCalls, FakeGroup
{
    bool addBlackList(const std::string& a, const std::string& f) override { return note("addBlackList", a, f); }
    bool deleteFriend(const std::string& a, const std::string& f) override { return note("deleteFriend", a, f); }
    bool sendAddFriendNotice(const std::string& a, const std::string& f) override
    {
        return note("sendAddFriendNotice", a, f);
    }
    bool saveFriendRelationShip(const std::string& a, const std::string& f) override
    {
        return note("saveFriendRelationShip", a, f);
    }
    bool inviteFriendByEmailorPhone(const std::string& hrId, const std::string& email,
                                    const std::string& phone) override
    {
        return note("inviteFriendByEmailorPhone", hrId, email, phone);
    }
    bool findUserBy(const std::string& accountId, const std::string& name, const std::string& company,
                    const std::string& industry, const std::string& address, QVector<UserRecord>&) override
    {
        return note("findUserBy", accountId, name, company, industry, address);
    }
    bool findFriendInfoById(const std::string& accountId, const std::string& friendId, FriendInfoRecord&) override
    {
        return note("findFriendInfoById", accountId, friendId);
    }
    bool findFriendByUser(const std::string& accId, QVector<FriendRecord>&) override
    {
        return note("findFriendByUser", accId);
    }
    static std::string joined(const QVector<std::string>& ids)
    {
        std::string out;
        for (const std::string& id : ids)
            out += (out.empty() ? "" : ",") + id;
        return out;
    }
    bool createChatGroup(const std::string& accId, const std::string& groupId, const std::string& name,
                         const QVector<std::string>& accIds) override
    {
        return note("createChatGroup", accId, groupId, name, joined(accIds));
    }
    bool updateGroupDetail(const std::string& groupId, const std::string& logo, const std::string& name,
                           const QVector<std::string>& accIds) override
    {
        return note("updateGroupDetail", groupId, logo, name, joined(accIds));
    }
    bool addUsersToChatGroup(const std::string& groupId, const QVector<std::string>& accIds) override
    {
        return note("addUsersToChatGroup", groupId, joined(accIds));
    }
    bool deleteChatGroupUser(const std::string& groupId, const std::string& accId) override
    {
        return note("deleteChatGroupUser", groupId, accId);
    }
    bool deleteChatGroupByGroId(const std::string& groupId) override { return note("deleteChatGroupByGroId", groupId); }
    bool sendGroupPosNotice(const std::string& accountId, const std::string& groupIds, const std::string& content,
                            const std::string& relId) override
    {
        return note("sendGroupPosNotice", accountId, groupIds, content, relId);
    }
    bool getChatGroupList(const std::string& accId, QVector<ChatGroupRecord>&) override
    {
        return note("getChatGroupList", accId);
    }
    bool getChatGroupVoByGroId(const std::string& groupId, ChatGroupRecord&) override
    {
        return note("getChatGroupVoByGroId", groupId);
    }
    bool getGroupNoticeVos(const std::string& groupId, QVector<GroupNoticeRecord>&) override
    {
        return note("getGroupNoticeVos", groupId);
    }
};

// The binding service: "success" answers follow `up`, the answer text is
// `answer` either way.
struct FakeWebBindResumeCalls : WebBindResumeCalls, FakeGroup
{
    std::string answer;
    std::string folders;
    bool answered(std::string& out, bool ok)
    {
        out = answer;
        return ok;
    }
    bool webBind(const std::string& hrId, int type, const std::string& user, const std::string& username,
                 const std::string& password, std::string& out) override
    {
        return answered(out, note("webBind", hrId, std::to_string(type), user, username, password));
    }
    bool webUnBind(const std::string& hrId, int type, std::string& out) override
    {
        return answered(out, note("webUnBind", hrId, std::to_string(type)));
    }
    bool getRelatedWebStatus(const std::string& hrId, QMap<QString, int>&) override
    {
        return note("getRelatedWebStatus", hrId);
    }
    bool getUserinfo(const std::string& hrId, int type, const std::string& mac, const QVector<CookieRecord>&,
                     RelatedUserInfoRecord&) override
    {
        return note("getUserinfo", hrId, std::to_string(type), mac);
    }
    bool loadMyException(const std::string& hrId, const std::string& mac, MyExceptionRecord&) override
    {
        return note("loadMyException", hrId, mac);
    }
    bool deleteMyExceptionById(const std::string& id) override { return note("deleteMyExceptionById", id); }
    bool getRelatedWebPos(const std::string& hrId, const std::string& mac, const QVector<CookieRecord>&,
                          QVector<PositionRecord>&) override
    {
        return note("getRelatedWebPos", hrId, mac);
    }
    bool getCjolDepartmentVos(const std::string& hrId, const std::string& mac, const QVector<CookieRecord>&,
                              QVector<CjolDepartmentRecord>&) override
    {
        return note("getCjolDepartmentVos", hrId, mac);
    }
    bool sendPosToRelatedWebRedo(const std::string& hrId, const PositionRecord& position, int type,
                                 const QVector<CookieRecord>&, PosAndMsgRecord&) override
    {
        return note("sendPosToRelatedWebRedo", hrId, position.id, std::to_string(type));
    }
    bool getResumeFolderString(const QVector<CookieRecord>&, std::string& out) override
    {
        out = folders;
        return note("getResumeFolderString");
    }
    bool getRelatedWebRsm(const std::string& hrId, const QVector<CookieRecord>&, const std::string& mac,
                          std::string& out) override
    {
        return answered(out, note("getRelatedWebRsm", hrId, mac));
    }
    bool getRelatedWebRsmByPos(const std::string& hrId, const std::string& posId, const std::string& mac,
                               const QVector<CookieRecord>&, std::string& out) override
    {
        return answered(out, note("getRelatedWebRsmByPos", hrId, posId, mac));
    }
    bool getRelatedWebRsmByLibary(const std::string& hrId, int type, const std::string& mac,
                                  const QVector<CookieRecord>&) override
    {
        return note("getRelatedWebRsmByLibary", hrId, std::to_string(type), mac);
    }
    bool searchWebResume(const QVector<CookieRecord>&, const std::string& mac, const SearcherConditionRecord& c,
                         SearcherQueryParam&, const std::string& type, QVector<ResumeRecord>&) override
    {
        return note("searchWebResume", mac, c.hrId, type);
    }
};

struct FakeWebLoginCalls : WebLoginCalls, FakeGroup
{
    // The site's answer to a login: accepted, or refused with a code (0
    // leaves the caller's code) and a message.
    bool accepted = true;
    int code = 0;
    std::string message;
    std::string picture; // the check-code picture's path
    bool getRelatedWebCheckCode(const std::string& hrId, int type, const std::string& url, std::string& path) override
    {
        path = picture;
        return note("getRelatedWebCheckCode", hrId, std::to_string(type), url);
    }
    bool login(const std::string& hrId, int type, const std::string& mac, const std::string& checkCode,
               std::string& outMessage, int& outCode, QVector<CookieRecord>& cookies) override
    {
        cookies.clear();
        if (!note("login", hrId, std::to_string(type), mac, checkCode))
            return false;
        if (accepted) {
            CookieRecord c;
            c.name = "JSESSIONID";
            c.value = "s1";
            cookies << c;
            return true;
        }
        if (code)
            outCode = code;
        outMessage = message;
        return false;
    }
};

struct FakeRewardCalls : RewardCalls, FakeGroup
{
    std::string way = "2";
    bool updateRebateWay(const std::string& hrId, const std::string& rebateWay) override
    {
        return note("updateRebateWay", hrId, rebateWay);
    }
    std::string getRebateWay(const std::string& hrId) override { return note("getRebateWay", hrId) ? way : "1"; }
};

// Each answer is `has` (when the call works).
struct FakePackageCalls : PackageConsumeDetailCalls, FakeGroup
{
    bool has = true;
    bool isExportExcelService(const std::string& hrId) override { return note("isExportExcelService", hrId) && has; }
    bool isVipResumeService(const std::string& hrId) override { return note("isVipResumeService", hrId) && has; }
    bool isEvaluation(const std::string& hrId) override { return note("isEvaluation", hrId) && has; }
};
