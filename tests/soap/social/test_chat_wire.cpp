// The chat binding on the wire (SOAP 1.2): every request compared element
// by element with hand-written XML, hand-written answers read into the
// right fields (groups with interleaved members, friends with head
// pictures, notices, users and friend profiles with the talent-pool form
// of the resume), failing peers and the namespace table.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "ChatServiceClient.h"
#include "SocialWire.h"

using namespace ChatService;
using namespace qk::test::social;
using qk::test::bodyElements;
using qk::test::expectedElements;
using qk::test::SoapTestPeer;

namespace {

const char* const kPath = "/hr/services/ChatService.ChatServiceHttpSoap11Endpoint/";

struct Chat : qk::test::PeerBinding<ChatServiceSoap11BindingProxy>
{
    explicit Chat(SoapTestPeer& peer) : PeerBinding(peer, serviceDescription(), kPath) {}
};

void answer(SoapTestPeer& peer, const std::string& body)
{
    reply(peer, kChatSvc, body, 2);
}

TEST(ChatWire, RequestsOfEachFamily)
{
    char* members[] = {t("a1"), t("a2")};

    struct Case
    {
        const char* op;
        std::function<int(ChatServiceSoap11BindingProxy&)> send;
        std::string body;
    };
    const std::vector<Case> cases = {
        // The creator's id first among the members.
        {"createChatGroup",
         [&](ChatServiceSoap11BindingProxy& p) {
             _ns1__createChatGroup r;
             r.groupId = t("g1");
             r.groupName = t("招聘 & 交流");
             r.accId = t("a1");
             r.__sizeaccIds = 2;
             r.accIds = members;
             _ns1__createChatGroupResponse a;
             return p.createChatGroup(&r, a);
         },
         "<s:groupId>g1</s:groupId><s:groupName>招聘 &amp; 交流</s:groupName><s:accId>a1</s:accId>"
         "<s:accIds>a1</s:accIds><s:accIds>a2</s:accIds>"},
        // No members, no accIds; an empty name is an empty element, a null
        // one is left out.
        {"createChatGroup",
         [&](ChatServiceSoap11BindingProxy& p) {
             _ns1__createChatGroup r;
             r.groupId = t("g2");
             r.groupName = t("");
             r.accId = t("a1");
             _ns1__createChatGroupResponse a;
             return p.createChatGroup(&r, a);
         },
         "<s:groupId>g2</s:groupId><s:groupName/><s:accId>a1</s:accId>"},
        {"addUsersToChatGroup",
         [&](ChatServiceSoap11BindingProxy& p) {
             _ns1__addUsersToChatGroup r;
             r.groupId = t("g1");
             r.__sizeaccIds = 2;
             r.accIds = members;
             _ns1__addUsersToChatGroupResponse a;
             return p.addUsersToChatGroup(&r, a);
         },
         "<s:groupId>g1</s:groupId><s:accIds>a1</s:accIds><s:accIds>a2</s:accIds>"},
        {"deleteChatGroupUser",
         [&](ChatServiceSoap11BindingProxy& p) {
             _ns1__deleteChatGroupUser r;
             r.groupId = t("g1");
             r.accId = t("a2");
             _ns1__deleteChatGroupUserResponse a;
             return p.deleteChatGroupUser(&r, a);
         },
         "<s:groupId>g1</s:groupId><s:accId>a2</s:accId>"},
        {"deleteChatGroupByGroId",
         [&](ChatServiceSoap11BindingProxy& p) {
             _ns1__deleteChatGroupByGroId r;
             r.groupId = t("g1");
             _ns1__deleteChatGroupByGroIdResponse a;
             return p.deleteChatGroupByGroId(&r, a);
         },
         "<s:groupId>g1</s:groupId>"},
        // The logo between the id and the name, the members last.
        {"updateGroupDetail",
         [&](ChatServiceSoap11BindingProxy& p) {
             _ns1__updateGroupDetail r;
             r.groupId = t("g1");
             r.logo = t("/upload/g1.png");
             r.groupName = t("新名字");
             r.__sizeaccIds = 1;
             r.accIds = members;
             _ns1__updateGroupDetailResponse a;
             return p.updateGroupDetail(&r, a);
         },
         "<s:groupId>g1</s:groupId><s:logo>/upload/g1.png</s:logo><s:groupName>新名字</s:groupName>"
         "<s:accIds>a1</s:accIds>"},
        {"getChatGroupVoByGroId",
         [&](ChatServiceSoap11BindingProxy& p) {
             _ns1__getChatGroupVoByGroId r;
             r.groupId = t("g1");
             _ns1__getChatGroupVoByGroIdResponse a;
             return p.getChatGroupVoByGroId(&r, a);
         },
         "<s:groupId>g1</s:groupId>"},
        {"getChatGroupList",
         [&](ChatServiceSoap11BindingProxy& p) {
             _ns1__getChatGroupList r;
             r.accId = t("a1");
             _ns1__getChatGroupListResponse a;
             return p.getChatGroupList(&r, a);
         },
         "<s:accId>a1</s:accId>"},
        {"getGroupNoticeVos",
         [&](ChatServiceSoap11BindingProxy& p) {
             _ns1__getGroupNoticeVos r;
             r.groupId = t("g1");
             _ns1__getGroupNoticeVosResponse a;
             return p.getGroupNoticeVos(&r, a);
         },
         "<s:groupId>g1</s:groupId>"},
        // Several groups in one text.
        {"sendGroupPosNotice",
         [&](ChatServiceSoap11BindingProxy& p) {
             _ns1__sendGroupPosNotice r;
             r.accountId = t("a1");
             r.groupIds = t("g1;g2;");
             r.content = t("招聘 <产品经理>");
             r.relId = t("p1");
             _ns1__sendGroupPosNoticeResponse a;
             return p.sendGroupPosNotice(&r, a);
         },
         "<s:accountId>a1</s:accountId><s:groupIds>g1;g2;</s:groupIds><s:content>招聘 &lt;产品经理&gt;</s:content>"
         "<s:relId>p1</s:relId>"},
        {"addBlackList",
         [&](ChatServiceSoap11BindingProxy& p) {
             _ns1__addBlackList r;
             r.accId = t("a1");
             r.friendAccId = t("a2");
             _ns1__addBlackListResponse a;
             return p.addBlackList(&r, a);
         },
         "<s:accId>a1</s:accId><s:friendAccId>a2</s:friendAccId>"},
        {"deleteFriend",
         [&](ChatServiceSoap11BindingProxy& p) {
             _ns1__deleteFriend r;
             r.accId = t("a1");
             r.friendAccId = t("a2");
             _ns1__deleteFriendResponse a;
             return p.deleteFriend(&r, a);
         },
         "<s:accId>a1</s:accId><s:friendAccId>a2</s:friendAccId>"},
        {"saveFriendRelationShip",
         [&](ChatServiceSoap11BindingProxy& p) {
             _ns1__saveFriendRelationShip r;
             r.accId = t("a1");
             r.friendAccId = t("a2");
             _ns1__saveFriendRelationShipResponse a;
             return p.saveFriendRelationShip(&r, a);
         },
         "<s:accId>a1</s:accId><s:friendAccId>a2</s:friendAccId>"},
        {"sendAddFriendNotice",
         [&](ChatServiceSoap11BindingProxy& p) {
             _ns1__sendAddFriendNotice r;
             r.accId = t("a1");
             r.friendId = t("a2");
             _ns1__sendAddFriendNoticeResponse a;
             return p.sendAddFriendNotice(&r, a);
         },
         "<s:accId>a1</s:accId><s:friendId>a2</s:friendId>"},
        {"inviteFriendByEmailorPhone",
         [&](ChatServiceSoap11BindingProxy& p) {
             _ns1__inviteFriendByEmailorPhone r;
             r.hrId = t("h1");
             r.email = t("x@example.org");
             r.phone = t("");
             _ns1__inviteFriendByEmailorPhoneResponse a;
             return p.inviteFriendByEmailorPhone(&r, a);
         },
         "<s:hrId>h1</s:hrId><s:email>x@example.org</s:email><s:phone/>"},
        {"findFriendByUser",
         [&](ChatServiceSoap11BindingProxy& p) {
             _ns1__findFriendByUser r;
             r.accId = t("a1");
             _ns1__findFriendByUserResponse a;
             return p.findFriendByUser(&r, a);
         },
         "<s:accId>a1</s:accId>"},
        {"findFriendInfoById",
         [&](ChatServiceSoap11BindingProxy& p) {
             _ns1__findFriendInfoById r;
             r.friendId = t("a2");
             r.accountId = t("a1");
             _ns1__findFriendInfoByIdResponse a;
             return p.findFriendInfoById(&r, a);
         },
         "<s:friendId>a2</s:friendId><s:accountId>a1</s:accountId>"},
        {"findUserBy",
         [&](ChatServiceSoap11BindingProxy& p) {
             _ns1__findUserBy r;
             r.accountId = t("a1");
             r.accountName = t("hr_");
             r.companyName = t("");
             r.industry = t("互联网");
             r.nowAddress = t("上海");
             _ns1__findUserByResponse a;
             return p.findUserBy(&r, a);
         },
         "<s:accountId>a1</s:accountId><s:accountName>hr_</s:accountName><s:companyName/>"
         "<s:industry>互联网</s:industry><s:nowAddress>上海</s:nowAddress>"},
        {"findUserVoByHrSearch",
         [&](ChatServiceSoap11BindingProxy& p) {
             _ns1__findUserVoByHrSearch r;
             r.industry = t("i");
             r.nowAddress = t("n");
             r.companyName = t("c");
             _ns1__findUserVoByHrSearchResponse a;
             return p.findUserVoByHrSearch(&r, a);
         },
         "<s:industry>i</s:industry><s:nowAddress>n</s:nowAddress><s:companyName>c</s:companyName>"},
        {"findUserVoByName",
         [&](ChatServiceSoap11BindingProxy& p) {
             _ns1__findUserVoByName r;
             r.name = t("陈");
             _ns1__findUserVoByNameResponse a;
             return p.findUserVoByName(&r, a);
         },
         "<s:name>陈</s:name>"},
    };
    std::vector<qk::test::RequestCase<ChatServiceSoap11BindingProxy>> requests;
    for (const Case& c : cases)
        requests.push_back({c.op, c.send, "<s:" + std::string(c.op) + ">" + c.body + "</s:" + c.op + ">"});
    qk::test::expectRequests(serviceDescription(), kPath, handNamespaces(kChatSvc), "s", requests);
}

TEST(ChatWire, GroupsAndNoticesAreRead)
{
    SoapTestPeer peer;
    Chat b(peer);
    // Members interleaved with the other children, one nil; flags as
    // words and as digits.
    answer(peer, "<s:getChatGroupVoByGroIdResponse><s:return xsi:type=\"zq:ChatGroupVo\">"
                 "<zq:members><zq:accountId>a1</zq:accountId><zq:hrHead>AQID</zq:hrHead>"
                 "<zq:jsHead>head.png</zq:jsHead></zq:members>"
                 "<zq:public>true</zq:public><zq:members xsi:nil=\"true\"/><zq:groupName>招聘群</zq:groupName>"
                 "<zq:members><zq:accountId>a3</zq:accountId></zq:members><zq:approval>0</zq:approval>"
                 "<zq:maxusers>50</zq:maxusers></s:return></s:getChatGroupVoByGroIdResponse>");
    _ns1__getChatGroupVoByGroId one;
    _ns1__getChatGroupVoByGroIdResponse oneResp;
    ASSERT_EQ(SOAP_OK, b.proxy.getChatGroupVoByGroId(&one, oneResp)) << b.why();
    ASSERT_NE(nullptr, oneResp.return_);
    const ns3__ChatGroupVo& g = *oneResp.return_;
    EXPECT_EQ("招聘群", str(g.groupName));
    EXPECT_TRUE(*g.public_);
    EXPECT_FALSE(*g.approval);
    EXPECT_EQ(50, *g.maxusers);
    EXPECT_EQ(nullptr, g.nowusers);
    ASSERT_EQ(3, g.__sizemembers);
    EXPECT_EQ(nullptr, g.members[1]);
    EXPECT_EQ("a3", str(g.members[2]->accountId));
    ASSERT_NE(nullptr, g.members[0]->hrHead);
    EXPECT_EQ(3, g.members[0]->hrHead->__size);
    EXPECT_EQ("head.png", str(g.members[0]->jsHead));

    // A number that is not one fails the whole answer.
    answer(peer, "<s:getChatGroupVoByGroIdResponse><s:return><zq:maxusers>many</zq:maxusers></s:return>"
                 "</s:getChatGroupVoByGroIdResponse>");
    EXPECT_EQ(SOAP_TYPE, b.proxy.getChatGroupVoByGroId(&one, oneResp));

    // A first child that no member knows is kept, with what follows it,
    // as the group's literal content (stock reader of a value object).
    answer(peer, "<s:getChatGroupVoByGroIdResponse><s:return><zq:extra>1</zq:extra>"
                 "<zq:groupName>late</zq:groupName></s:return></s:getChatGroupVoByGroIdResponse>");
    ASSERT_EQ(SOAP_OK, b.proxy.getChatGroupVoByGroId(&one, oneResp)) << b.why();
    ASSERT_NE(nullptr, oneResp.return_);
    ASSERT_NE(nullptr, oneResp.return_->__item);
    EXPECT_NE(nullptr, std::strstr(oneResp.return_->__item, "extra"));

    // Lists: no entry at all, and notices with a nil entry.
    answer(peer, "<s:getChatGroupListResponse/>");
    _ns1__getChatGroupList list;
    _ns1__getChatGroupListResponse listResp;
    ASSERT_EQ(SOAP_OK, b.proxy.getChatGroupList(&list, listResp)) << b.why();
    EXPECT_EQ(0, listResp.__sizereturn_);
    EXPECT_EQ(nullptr, listResp.return_);
    answer(peer, "<s:getGroupNoticeVosResponse><s:return><zq:content>c1</zq:content><zq:recruitNum>3</zq:recruitNum>"
                 "<zq:userInfoVo><u:name>陈静</u:name><u:photo>AAE=</u:photo></zq:userInfoVo></s:return>"
                 "<s:return xsi:nil=\"true\"/><s:return><zq:id>n3</zq:id></s:return></s:getGroupNoticeVosResponse>");
    _ns1__getGroupNoticeVos notices;
    _ns1__getGroupNoticeVosResponse noticesResp;
    ASSERT_EQ(SOAP_OK, b.proxy.getGroupNoticeVos(&notices, noticesResp)) << b.why();
    ASSERT_EQ(3, noticesResp.__sizereturn_);
    EXPECT_EQ(3, *noticesResp.return_[0]->recruitNum);
    ASSERT_NE(nullptr, noticesResp.return_[0]->userInfoVo);
    EXPECT_EQ("陈静", str(noticesResp.return_[0]->userInfoVo->name));
    EXPECT_EQ(2, noticesResp.return_[0]->userInfoVo->photo->__size);
    EXPECT_EQ(nullptr, noticesResp.return_[1]);
    EXPECT_EQ("n3", str(noticesResp.return_[2]->id));

    // Truth values of the action answers.
    qk::test::expectFlagAnswers({{"<s:return>true</s:return>", SOAP_OK, 1},
                                 {"<s:return>0</s:return>", SOAP_OK, 0},
                                 {"", SOAP_OK, -1},
                                 {"<s:return xsi:nil=\"true\"/>", SOAP_OK, -1},
                                 {"<s:return>1</s:return><s:return>false</s:return>", SOAP_OK, 1},
                                 {"<s:return>yes</s:return>", SOAP_TYPE, -1}},
                                [&](const std::string& content, int* value) {
                                    answer(peer,
                                           "<s:createChatGroupResponse>" + content + "</s:createChatGroupResponse>");
                                    _ns1__createChatGroup req;
                                    _ns1__createChatGroupResponse resp;
                                    const int rc = b.proxy.createChatGroup(&req, resp);
                                    *value = resp.return_ ? int(*resp.return_) : -1;
                                    return rc;
                                });
}

TEST(ChatWire, FriendsUsersAndProfilesAreRead)
{
    SoapTestPeer peer;
    Chat b(peer);
    answer(peer, "<s:findFriendByUserResponse><s:return><zq:nickName>Chen</zq:nickName><zq:userId>h2</zq:userId>"
                 "<zq:accountId>a2</zq:accountId><zq:hrHead>iVBORw==</zq:hrHead></s:return>"
                 "<s:return><zq:accountId>a3</zq:accountId></s:return></s:findFriendByUserResponse>");
    _ns1__findFriendByUser friends;
    _ns1__findFriendByUserResponse friendsResp;
    ASSERT_EQ(SOAP_OK, b.proxy.findFriendByUser(&friends, friendsResp)) << b.why();
    ASSERT_EQ(2, friendsResp.__sizereturn_);
    EXPECT_EQ("h2", str(friendsResp.return_[0]->userId));
    EXPECT_EQ(4, friendsResp.return_[0]->hrHead->__size);
    EXPECT_EQ(nullptr, friendsResp.return_[1]->hrHead);

    // A user with its information and picture; the open-typed role names
    // keep their literal content.
    answer(peer, "<s:findUserByResponse><s:return><u:accountName>hr_chen</u:accountName><u:balance>1.5</u:balance>"
                 "<u:enabled>true</u:enabled><u:roleNames><x>hr</x></u:roleNames>"
                 "<u:userInfoVo><u:id>h2</u:id><u:photo>AAEC</u:photo><u:workLong>6</u:workLong></u:userInfoVo>"
                 "<u:userId>h2</u:userId></s:return></s:findUserByResponse>");
    _ns1__findUserBy users;
    _ns1__findUserByResponse usersResp;
    ASSERT_EQ(SOAP_OK, b.proxy.findUserBy(&users, usersResp)) << b.why();
    ASSERT_EQ(1, usersResp.__sizereturn_);
    const ns2__UserVo* u = usersResp.return_[0];
    EXPECT_EQ("hr_chen", str(u->accountName));
    EXPECT_DOUBLE_EQ(1.5, *u->balance);
    EXPECT_TRUE(*u->enabled);
    ASSERT_NE(nullptr, u->roleNames);
    EXPECT_NE(nullptr, std::strstr(u->roleNames->__item, "hr"));
    ASSERT_NE(nullptr, u->userInfoVo);
    EXPECT_EQ(6, *u->userInfoVo->workLong);
    EXPECT_EQ(3, u->userInfoVo->photo->__size);

    // A profile with its job seeker, whose resumes are the talent-pool form.
    answer(peer, "<s:findFriendInfoByIdResponse><s:return xsi:type=\"f:FriendInfoVo\"><f:accountId>a2</f:accountId>"
                 "<f:isFriend>1</f:isFriend><f:worklong>6</f:worklong>"
                 "<f:jobSeekerVo><r:name>王芳</r:name><r:resumes><r:template>t1</r:template>"
                 "<r:skills><r:skillName>SQL</r:skillName></r:skills><r:skills><r:skillName>Qt</r:skillName></r:skills>"
                 "</r:resumes></f:jobSeekerVo><f:userInfoVo><u:id>h2</u:id></f:userInfoVo></s:return>"
                 "</s:findFriendInfoByIdResponse>");
    _ns1__findFriendInfoById info;
    _ns1__findFriendInfoByIdResponse infoResp;
    ASSERT_EQ(SOAP_OK, b.proxy.findFriendInfoById(&info, infoResp)) << b.why();
    ASSERT_NE(nullptr, infoResp.return_);
    const ns5__FriendInfoVo& f = *infoResp.return_;
    EXPECT_TRUE(*f.isFriend);
    EXPECT_EQ("6", str(f.worklong));
    ASSERT_TRUE(f.jobSeekerVo && f.jobSeekerVo->__sizeresumes == 1);
    const ns4__ResumeVo* resume = f.jobSeekerVo->resumes[0];
    EXPECT_EQ("t1", str(resume->template_));
    ASSERT_EQ(2, resume->__sizeskills);
    EXPECT_EQ("Qt", str(resume->skills[1]->skillName));
    EXPECT_EQ("h2", str(f.userInfoVo->id));
}

TEST(ChatWire, FailingPeersAndNamespaces)
{
    qk::test::expectPeerFailures(serviceDescription(), &ChatServiceSoap11BindingProxy::getChatGroupList, kPath,
                                 "<s:getChatGroupListResponse xmlns:s=\"" + kChatSvc + "\"/>");
    // A SOAP 1.1 answer: stock gSOAP reports the tag mismatch of its
    // envelope rather than a version mismatch.
    SoapTestPeer peer;
    reply(peer, kChatSvc, "<s:getChatGroupListResponse/>", 1);
    Chat b(peer);
    _ns1__getChatGroupList req;
    _ns1__getChatGroupListResponse resp;
    EXPECT_EQ(SOAP_TAG_MISMATCH, b.proxy.getChatGroupList(&req, resp)) << b.why();

    ChatServiceSoap11BindingProxy proxy;
    qk::test::prepareUnderDomain(proxy, serviceDescription());
    const std::string svc = "http://impl.service.zq.hr.corp.test";
    EXPECT_EQ(
        qk::test::soap12Table(ownRows(
            {"ns2 " + pkg("user.vo.business.qk", "corp.test"), "ns3 " + pkg("vo.zq.hr", "corp.test"),
             "ns4 " + pkg("resume.vo.business.qk", "corp.test"), "ns5 " + pkg("friend.vo.business.qk", "corp.test"),
             "ns6 " + svc + "/ChatServiceSoap11Binding", "ns1 " + svc, "ns7 " + svc + "/ChatServiceSoap12Binding"})),
        qk::test::namespaceRows(proxy));
    EXPECT_EQ(2, proxy.version);
}

} // namespace

namespace {

// The SOAP 1.2 twin binding (ns7) sends through its own wrappers, to the
// default endpoint when given none, the same message as the first.
TEST(ChatWire, TwinBindingSendsTheSameMessage)
{
    char* members[] = {t("a1"), t("a2")};
    qk::test::expectTwinSendsAlike<ChatServiceSoap11BindingProxy, ChatServiceSoap12BindingProxy>(
        serviceDescription(),
        SoapTestPeer::envelope("<s:createChatGroupResponse><s:return>true</s:return></s:createChatGroupResponse>", 2,
                               handNamespaces(kChatSvc)),
        200, [&](auto& proxy) {
            _ns1__createChatGroup r;
            r.groupId = t("g1");
            r.groupName = t("招聘");
            r.accId = t("a1");
            r.__sizeaccIds = 2;
            r.accIds = members;
            _ns1__createChatGroupResponse a;
            const int rc = proxy.createChatGroup(&r, a);
            return rc == SOAP_OK && !(a.return_ && *a.return_) ? SOAP_NO_DATA : rc;
        });
}

} // namespace
