// The resume sharing binding on the wire (SOAP 1.1): every request
// compared element by element with hand-written XML, hand-written answers
// read into the right fields (pages of share records, the shared-resume
// list, forwarding statuses, friends' positions with the search form of
// the position, references to independent elements), the one-way
// setters, failing peers, the namespace table and creation by type id.

#include <gtest/gtest.h>

#include <functional>

#include "ShareResumeServiceClient.h"
#include "SocialWire.h"

using namespace ShareResumeService;
using namespace qk::test::social;
using qk::test::bodyElements;
using qk::test::expectedElements;
using qk::test::SoapTestPeer;

namespace {

const char* const kPath = "/hr/services/ShareResumeService.ShareResumeServiceHttpSoap11Endpoint/";

struct Share : qk::test::PeerBinding<ShareResumeServiceSoap11BindingProxy>
{
    explicit Share(SoapTestPeer& peer) : PeerBinding(peer, serviceDescription(), kPath) {}
};

void answer(SoapTestPeer& peer, const std::string& body)
{
    reply(peer, kShareSvc, body, 1);
}

TEST(ShareWire, RequestsOfEachFamily)
{
    SoapTestPeer peer;
    Share b(peer);
    int pageNo = 2, pageSize = 15;
    LONG64 totalCount = 31, totalPages = 3;
    ns15__PageVo pageVo;
    pageVo.pageNo = &pageNo;
    pageVo.pageSize = &pageSize;
    pageVo.totalCount = &totalCount;
    pageVo.totalPages = &totalPages;
    ns14__HrPageVo hrPage;
    hrPage.pageNo = &pageNo;
    hrPage.pageSize = &pageSize;
    hrPage.totalCount = &totalCount;
    hrPage.totalPages = &totalPages;
    const std::string paging = "<c:pageNo>2</c:pageNo><c:pageSize>15</c:pageSize><c:totalCount>31</c:totalCount>"
                               "<c:totalPages>3</c:totalPages>";
    const std::string hrPaging = "<r:pageNo>2</r:pageNo><r:pageSize>15</r:pageSize><r:totalCount>31</r:totalCount>"
                                 "<r:totalPages>3</r:totalPages>";

    struct Case
    {
        const char* op;
        std::function<int()> send;
        std::string body; // the request element's content
    };
    const std::vector<Case> cases = {
        // Id lists travel as one text each, unchanged; an empty relation id
        // is an empty element.
        {"shareAccountResumes",
         [&] {
             _ns1__shareAccountResumes r;
             r.resIds = t("r1;r2");
             r.accountIds = t("a1;a2;a3");
             r.hrId = t("h1");
             r.relId = t("");
             _ns1__shareAccountResumesResponse a;
             return b.proxy.shareAccountResumes(&r, a);
         },
         "<s:resIds>r1;r2</s:resIds><s:accountIds>a1;a2;a3</s:accountIds><s:hrId>h1</s:hrId><s:relId/>"},
        {"shareResumes",
         [&] {
             _ns1__shareResumes r;
             r.hrId = t("h1");
             r.resIds = t("r1;r2;r3;");
             _ns1__shareResumesResponse a;
             return b.proxy.shareResumes(&r, a);
         },
         "<s:hrId>h1</s:hrId><s:resIds>r1;r2;r3;</s:resIds>"},
        {"shareResumesToFriend",
         [&] {
             _ns1__shareResumesToFriend r;
             r.hrId = t("h1");
             r.friendAccountId = t("a2");
             r.positionResumeIds = t("p1:r1,r2;p2:r3;");
             _ns1__shareResumesToFriendResponse a;
             return b.proxy.shareResumesToFriend(&r, a);
         },
         "<s:hrId>h1</s:hrId><s:friendAccountId>a2</s:friendAccountId>"
         "<s:positionResumeIds>p1:r1,r2;p2:r3;</s:positionResumeIds>"},
        // As the call layer sends it: no field at all.
        {"shareSendResume",
         [&] {
             _ns1__shareSendResume r;
             _ns1__shareSendResumeResponse a;
             return b.proxy.shareSendResume(&r, a);
         },
         ""},
        {"getHasSharedResumes",
         [&] {
             _ns1__getHasSharedResumes r;
             r.hrId = t("h1");
             _ns1__getHasSharedResumesResponse a;
             return b.proxy.getHasSharedResumes(&r, a);
         },
         "<s:hrId>h1</s:hrId>"},
        {"getCanShareResumeCount",
         [&] {
             _ns1__getCanShareResumeCount r;
             r.accountId = t("a1");
             r.date = t("2024-04-01");
             _ns1__getCanShareResumeCountResponse a;
             return b.proxy.getCanShareResumeCount(&r, a);
         },
         "<s:accountId>a1</s:accountId><s:date>2024-04-01</s:date>"},
        {"getShareResumeRecordCount",
         [&] {
             _ns1__getShareResumeRecordCount r;
             r.hrId = t("h1");
             _ns1__getShareResumeRecordCountResponse a;
             return b.proxy.getShareResumeRecordCount(&r, a);
         },
         "<s:hrId>h1</s:hrId>"},
        {"getShareFriendResumeRecordCount",
         [&] {
             _ns1__getShareFriendResumeRecordCount r;
             r.accountId = t("a1");
             _ns1__getShareFriendResumeRecordCountResponse a;
             return b.proxy.getShareFriendResumeRecordCount(&r, a);
         },
         "<s:accountId>a1</s:accountId>"},
        // The paging object first, with exactly its four numbers and its
        // own type name.
        {"getShareRecordVos",
         [&] {
             _ns1__getShareRecordVos r;
             r.pageVo = &pageVo;
             r.hrId = t("h1");
             r.keyWord = t("");
             r.startTime = t("2024-03-01");
             r.endTime = t("2024-03-31");
             _ns1__getShareRecordVosResponse a;
             return b.proxy.getShareRecordVos(&r, a);
         },
         "<s:pageVo xsi:type=\"c:PageVo\">" + paging
             + "</s:pageVo><s:hrId>h1</s:hrId><s:keyWord/><s:startTime>2024-03-01</s:startTime>"
               "<s:endTime>2024-03-31</s:endTime>"},
        {"getShareResumeRecordVos",
         [&] {
             _ns1__getShareResumeRecordVos r;
             r.pageVo = &pageVo;
             r.accountId = t("a1");
             r.startTime = t("");
             r.endTime = t("");
             r.sendAccountName = t("陈 & <静>");
             _ns1__getShareResumeRecordVosResponse a;
             return b.proxy.getShareResumeRecordVos(&r, a);
         },
         "<s:pageVo xsi:type=\"c:PageVo\">" + paging
             + "</s:pageVo><s:accountId>a1</s:accountId><s:startTime/><s:endTime/>"
               "<s:sendAccountName>陈 &amp; &lt;静&gt;</s:sendAccountName>"},
        {"getShareAccResume",
         [&] {
             _ns1__getShareAccResume r;
             r.page = &hrPage;
             r.msgId = t("m1");
             _ns1__getShareAccResumeResponse a;
             return b.proxy.getShareAccResume(&r, a);
         },
         "<s:page xsi:type=\"r:HrPageVo\">" + hrPaging + "</s:page><s:msgId>m1</s:msgId>"},
        {"getGroupMemberMessage",
         [&] {
             _ns1__getGroupMemberMessage r;
             _ns1__getGroupMemberMessageResponse a;
             return b.proxy.getGroupMemberMessage(&r, a);
         },
         ""},
        {"getPositionAndResumesBy",
         [&] {
             _ns1__getPositionAndResumesBy r;
             r.hrId = t("h1");
             r.relId = t("p1");
             _ns1__getPositionAndResumesByResponse a;
             return b.proxy.getPositionAndResumesBy(&r, a);
         },
         "<s:hrId>h1</s:hrId><s:relId>p1</s:relId>"},
        {"getFriendsPositionVoBy",
         [&] {
             _ns1__getFriendsPositionVoBy r;
             r.hrId = t("h1");
             r.friendId = t("a2");
             _ns1__getFriendsPositionVoByResponse a;
             return b.proxy.getFriendsPositionVoBy(&r, a);
         },
         "<s:hrId>h1</s:hrId><s:friendId>a2</s:friendId>"},
        {"getPositionAndResumeVoBy",
         [&] {
             _ns1__getPositionAndResumeVoBy r;
             r.msgId = t("m1");
             _ns1__getPositionAndResumeVoByResponse a;
             return b.proxy.getPositionAndResumeVoBy(&r, a);
         },
         "<s:msgId>m1</s:msgId>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.op);
        answer(peer, "<s:" + std::string(c.op) + "Response/>");
        ASSERT_EQ(SOAP_OK, c.send()) << b.why();
        const auto sent = peer.lastRequest();
        EXPECT_EQ(kPath, sent.path());
        EXPECT_EQ("\"urn:" + std::string(c.op) + "\"", sent.header("SOAPAction"));
        EXPECT_EQ(0u, sent.header("Content-Type").find("text/xml; charset=utf-8"));
        EXPECT_NE(std::string::npos, sent.body.find("http://schemas.xmlsoap.org/soap/envelope/"));
        EXPECT_EQ(
            expectedElements("<s:" + std::string(c.op) + ">" + c.body + "</s:" + c.op + ">", handNamespaces(kShareSvc)),
            bodyElements(sent.body));
    }
    // The envelope declares every prefix of the table, the binding's ns18
    // before the service's ns1 and the SOAP 1.2 binding's ns19 last.
    const std::string body = peer.lastRequest().body;
    const auto at = [&](const char* decl) { return body.find(decl); };
    EXPECT_LT(at("xmlns:ns17="), at("xmlns:ns18="));
    EXPECT_LT(at("xmlns:ns18="), at("xmlns:ns1="));
    EXPECT_LT(at("xmlns:ns1="), at("xmlns:ns19="));
}

TEST(ShareWire, ShareRecordsAndSharedResumesAreRead)
{
    SoapTestPeer peer;
    Share b(peer);
    // A page whose records come between other children, one nil, one with
    // its photo and numbers, one with an unknown child.
    answer(peer, "<s:getShareRecordVosResponse><s:other>skipped</s:other><s:return xsi:type=\"c:PageVo\">"
                 "<c:shareFriendResumeRecordVos><r:msgId>m1</r:msgId><r:photo>iVBORw==</r:photo>"
                 "<r:resNum>2</r:resNum><r:relTotal>1</r:relTotal><r:resIds>r1;r2</r:resIds>"
                 "<r:shareNickName>Chen &amp; Jing</r:shareNickName><r:readFlag>0</r:readFlag>"
                 "<r:msgKind>22</r:msgKind></c:shareFriendResumeRecordVos>"
                 "<c:pageNo>1</c:pageNo><c:shareFriendResumeRecordVos xsi:nil=\"true\"/>"
                 "<c:totalCount>12</c:totalCount><c:pageSize>10</c:pageSize>"
                 "<c:shareFriendResumeRecordVos><r:unknown><r:x/></r:unknown><r:msgId>m3</r:msgId>"
                 "</c:shareFriendResumeRecordVos><c:totalPages>2</c:totalPages></s:return>"
                 "<s:return><c:pageNo>9</c:pageNo></s:return></s:getShareRecordVosResponse>");
    _ns1__getShareRecordVos req;
    _ns1__getShareRecordVosResponse resp;
    ASSERT_EQ(SOAP_OK, b.proxy.getShareRecordVos(&req, resp)) << b.why();
    ASSERT_NE(nullptr, resp.return_);
    const ns15__PageVo& page = *resp.return_;
    EXPECT_EQ(1, *page.pageNo); // the second return is skipped
    EXPECT_EQ(10, *page.pageSize);
    EXPECT_EQ(12, *page.totalCount);
    EXPECT_EQ(2, *page.totalPages);
    ASSERT_EQ(3, page.__sizeshareFriendResumeRecordVos);
    const ns14__ShareFriendResumeRecordVo* first = page.shareFriendResumeRecordVos[0];
    EXPECT_EQ("m1", str(first->msgId));
    ASSERT_NE(nullptr, first->photo);
    EXPECT_EQ(std::string("\x89PNG", 4), std::string(reinterpret_cast<char*>(first->photo->__ptr), 4));
    EXPECT_EQ(2, *first->resNum);
    EXPECT_EQ(1, *first->relTotal);
    EXPECT_EQ("Chen & Jing", str(first->shareNickName));
    EXPECT_EQ(nullptr, first->viewTime);
    EXPECT_EQ(nullptr, page.shareFriendResumeRecordVos[1]);
    EXPECT_EQ("m3", str(page.shareFriendResumeRecordVos[2]->msgId));

    // The shared-resume list: a nil entry counts and holds no text.
    answer(peer, "<s:getHasSharedResumesResponse><s:return xsi:type=\"tp:SendResumeVo\">"
                 "<tp:resId>r1</tp:resId><tp:ifSend>1</tp:ifSend><tp:resId xsi:nil=\"true\"/><tp:resId>r3</tp:resId>"
                 "<tp:sharedNumber>3</tp:sharedNumber><tp:shareMaxNumber>20</tp:shareMaxNumber></s:return>"
                 "</s:getHasSharedResumesResponse>");
    _ns1__getHasSharedResumes has;
    _ns1__getHasSharedResumesResponse hasResp;
    ASSERT_EQ(SOAP_OK, b.proxy.getHasSharedResumes(&has, hasResp)) << b.why();
    ASSERT_NE(nullptr, hasResp.return_);
    ASSERT_EQ(3, hasResp.return_->__sizeresId);
    EXPECT_EQ("r1", str(hasResp.return_->resId[0]));
    EXPECT_EQ(nullptr, hasResp.return_->resId[1]);
    EXPECT_EQ("r3", str(hasResp.return_->resId[2]));
    EXPECT_EQ("20", str(hasResp.return_->shareMaxNumber));

    // Forwarding statuses: a list whose nil entry counts.
    answer(peer, "<s:shareSendResumeResponse><s:return><tp:accountName>hr_chen</tp:accountName>"
                 "<tp:status>true</tp:status></s:return><s:return xsi:nil=\"true\"/>"
                 "<s:return><tp:status>0</tp:status></s:return></s:shareSendResumeResponse>");
    _ns1__shareSendResume send;
    _ns1__shareSendResumeResponse sent;
    ASSERT_EQ(SOAP_OK, b.proxy.shareSendResume(&send, sent)) << b.why();
    ASSERT_EQ(3, sent.__sizereturn_); // stock gSOAP names the count __sizereturn_
    EXPECT_TRUE(*sent.return_[0]->status);
    EXPECT_EQ(nullptr, sent.return_[1]);
    EXPECT_FALSE(*sent.return_[2]->status);
    EXPECT_EQ(nullptr, sent.return_[2]->accountName);
}

TEST(ShareWire, ResultValuesAbsentNilRepeatedAndMalformed)
{
    SoapTestPeer peer;
    Share b(peer);
    struct Case
    {
        std::string answer;
        int status;
        int value; // -1: no value
    } cases[] = {
        {"<s:shareResumesResponse><s:return>3</s:return></s:shareResumesResponse>", SOAP_OK, 3},
        {"<s:shareResumesResponse/>", SOAP_OK, -1},
        {"<s:shareResumesResponse><s:return xsi:nil=\"true\"/></s:shareResumesResponse>", SOAP_OK, -1},
        {"<s:shareResumesResponse><s:return>4</s:return><s:return>5</s:return></s:shareResumesResponse>", SOAP_OK, 4},
        {"<s:shareResumesResponse><s:x/><s:return>6</s:return></s:shareResumesResponse>", SOAP_OK, 6},
        {"<s:shareResumesResponse><s:return>three</s:return></s:shareResumesResponse>", SOAP_TYPE, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        answer(peer, c.answer);
        _ns1__shareResumes req;
        _ns1__shareResumesResponse resp;
        EXPECT_EQ(c.status, b.proxy.shareResumes(&req, resp)) << b.why();
        if (c.status == SOAP_OK) {
            EXPECT_EQ(c.value < 0, resp.return_ == nullptr);
            if (resp.return_) {
                EXPECT_EQ(c.value, *resp.return_);
            }
        }
    }
    // Truth values: "1" is true, "yes" is not a truth value.
    answer(peer, "<s:shareAccountResumesResponse><s:return>1</s:return></s:shareAccountResumesResponse>");
    _ns1__shareAccountResumes share;
    _ns1__shareAccountResumesResponse shared;
    ASSERT_EQ(SOAP_OK, b.proxy.shareAccountResumes(&share, shared)) << b.why();
    EXPECT_TRUE(*shared.return_);
    answer(peer, "<s:shareAccountResumesResponse><s:return>yes</s:return></s:shareAccountResumesResponse>");
    EXPECT_EQ(SOAP_TYPE, b.proxy.shareAccountResumes(&share, shared));
}

TEST(ShareWire, FriendsPositionsWithTheirResumesAndReferences)
{
    SoapTestPeer peer;
    Share b(peer);
    // Two positions, the second absent; the first carries the search form
    // of the position (with its cjol folder name) and two resumes.
    answer(peer, "<s:getFriendsPositionVoByResponse><s:return xsi:type=\"r:FriendsPositionVo\">"
                 "<r:nikeName>Chen &apos;Jing&apos;</r:nikeName><r:relTotal>2</r:relTotal>"
                 "<r:positionAndResumesVos><r:positionVo><rc:positionName>产品经理</rc:positionName>"
                 "<rc:cjolFolderName>folder &amp; co</rc:cjolFolderName><rc:recruitNum>2</rc:recruitNum>"
                 "<rc:id>p1</rc:id></r:positionVo>"
                 "<r:resumeVos><sy:id>r1</sy:id><sy:resumeName>王芳</sy:resumeName></r:resumeVos>"
                 "<r:resumeVos><sy:id>r2</sy:id></r:resumeVos></r:positionAndResumesVos>"
                 "<r:accountId>a2</r:accountId><r:photo>AAEC</r:photo>"
                 "<r:positionAndResumesVos xsi:nil=\"true\"/><r:shareCount>5</r:shareCount>"
                 "</s:return></s:getFriendsPositionVoByResponse>");
    _ns1__getFriendsPositionVoBy req;
    _ns1__getFriendsPositionVoByResponse resp;
    ASSERT_EQ(SOAP_OK, b.proxy.getFriendsPositionVoBy(&req, resp)) << b.why();
    ASSERT_NE(nullptr, resp.return_);
    const ns14__FriendsPositionVo& f = *resp.return_;
    EXPECT_EQ("a2", str(f.accountId));
    EXPECT_EQ("Chen 'Jing'", str(f.nikeName));
    EXPECT_EQ(5, *f.shareCount);
    EXPECT_EQ(nullptr, f.relCount);
    ASSERT_NE(nullptr, f.photo);
    EXPECT_EQ(3, f.photo->__size);
    ASSERT_EQ(2, f.__sizepositionAndResumesVos);
    EXPECT_EQ(nullptr, f.positionAndResumesVos[1]);
    const ns14__PositionAndResumesVo* e = f.positionAndResumesVos[0];
    ASSERT_TRUE(e && e->positionVo);
    EXPECT_EQ("folder & co", str(e->positionVo->cjolFolderName));
    EXPECT_EQ(2, *e->positionVo->recruitNum);
    ASSERT_EQ(2, e->__sizeresumeVos);
    EXPECT_EQ("王芳", str(e->resumeVos[0]->resumeName));
    EXPECT_EQ("r2", str(e->resumeVos[1]->id));

    // SOAP 1.1 multi-reference: the result refers to an independent
    // element after the response element, which is read and linked.
    answer(peer, "<s:getPositionAndResumeVoByResponse><s:return href=\"#f1\"/></s:getPositionAndResumeVoByResponse>"
                 "<r:FriendsPositionVo id=\"f1\" xsi:type=\"r:FriendsPositionVo\"><r:accountId>a3</r:accountId>"
                 "<r:relCount>1</r:relCount></r:FriendsPositionVo>");
    _ns1__getPositionAndResumeVoBy byMsg;
    _ns1__getPositionAndResumeVoByResponse byMsgResp;
    ASSERT_EQ(SOAP_OK, b.proxy.getPositionAndResumeVoBy(&byMsg, byMsgResp)) << b.why();
    ASSERT_NE(nullptr, byMsgResp.return_);
    EXPECT_EQ("a3", str(byMsgResp.return_->accountId));
    EXPECT_EQ(1, *byMsgResp.return_->relCount);

    // An element after the response that no type knows is skipped by the
    // stock runtime: the call succeeds.
    answer(peer, "<s:getPositionAndResumesByResponse/><s:stray><s:x/></s:stray>");
    _ns1__getPositionAndResumesBy byRel;
    _ns1__getPositionAndResumesByResponse byRelResp;
    EXPECT_EQ(SOAP_OK, b.proxy.getPositionAndResumesBy(&byRel, byRelResp)) << b.why();
    EXPECT_EQ(nullptr, byRelResp.return_);

    // The group member message with its list of texts and resumes.
    answer(peer, "<s:getGroupMemberMessageResponse><s:return><g:id>m1</g:id><g:isTalent>1</g:isTalent>"
                 "<g:isTalent>0</g:isTalent><g:resumeVo><r:id>r1</r:id></g:resumeVo><g:title>t</g:title>"
                 "</s:return></s:getGroupMemberMessageResponse>");
    _ns1__getGroupMemberMessage msg;
    _ns1__getGroupMemberMessageResponse msgResp;
    ASSERT_EQ(SOAP_OK, b.proxy.getGroupMemberMessage(&msg, msgResp)) << b.why();
    ASSERT_NE(nullptr, msgResp.return_);
    ASSERT_EQ(2, msgResp.return_->__sizeisTalent);
    EXPECT_EQ("0", str(msgResp.return_->isTalent[1]));
    ASSERT_EQ(1, msgResp.return_->__sizeresumeVo);
    EXPECT_EQ("r1", str(msgResp.return_->resumeVo[0]->id));
}

TEST(ShareWire, OneWaySettersSendTheirManagerAndTakeAnEmptyReply)
{
    SoapTestPeer peer;
    Share b(peer);
    ns8__GroupMemberManager manager;
    manager.__item = t("abc");
    _ns1__setGroupMemberManager req;
    req.groupMemberManager = &manager;
    struct Case
    {
        int status;
        std::string reply;
        int expect;
    } cases[] = {{202, "", SOAP_OK}, {200, "", SOAP_OK}, {404, "gone", 404}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        peer.setReply(c.reply, c.status, "text/plain");
        EXPECT_EQ(c.expect, b.proxy.setGroupMemberManager(&req)) << b.why();
        const auto sent = peer.lastRequest();
        EXPECT_EQ("\"urn:setGroupMemberManager\"", sent.header("SOAPAction"));
        // The manager is literal content: its text goes out unescaped, its
        // element with the schema type of the manager.
        EXPECT_EQ(expectedElements("<s:setGroupMemberManager><s:groupMemberManager xsi:type=\"gm:GroupMemberManager\">"
                                   "abc</s:groupMemberManager></s:setGroupMemberManager>",
                                   handNamespaces(kShareSvc) + " xmlns:gm=\"" + pkg("manager.group.hr") + "\""),
                  bodyElements(sent.body));
        // Stock gSOAP keeps the field's prefixed name rather than a local
        // name under a default namespace: the same element either way.
        EXPECT_NE(
            std::string::npos,
            sent.body.find("<ns1:groupMemberManager xsi:type=\"ns8:GroupMemberManager\">abc</ns1:groupMemberManager>"));
    }
    // A null manager sends the bare request element; the send and the
    // empty-reply halves can run apart.
    peer.setReply("", 202, "text/plain");
    _ns1__setUserInfoManager bare;
    ASSERT_EQ(SOAP_OK, b.proxy.send_setUserInfoManager(nullptr, nullptr, &bare)) << b.why();
    EXPECT_EQ(SOAP_OK, soap_recv_empty_response(&b.proxy));
    EXPECT_EQ(expectedElements("<s:setUserInfoManager/>", handNamespaces(kShareSvc)),
              bodyElements(peer.lastRequest().body));
    EXPECT_EQ("\"urn:setUserInfoManager\"", peer.lastRequest().header("SOAPAction"));
}

TEST(ShareWire, FailingPeers)
{
    // SOAP 1.1 faults and peers that fail; a SOAP 1.2 answer is accepted.
    qk::soap::BindingOptions quick = qk::soap::defaultBindingOptions();
    quick.ioTimeoutSeconds = 1;
    const std::string ok = "<s:getShareResumeRecordCountResponse><s:return>7</s:return>"
                           "</s:getShareResumeRecordCountResponse>";
    struct Case
    {
        const char* what;
        std::function<std::string(SoapTestPeer&)> arrange;
        int status; // -2: any failure
        const char* inError;
    } cases[] = {
        // Stock 2.8.124 maps Client and Server only for the "SOAP-ENV" prefix.
        {"server fault",
         [&](SoapTestPeer& p) {
             p.setReply(SoapTestPeer::envelope("<soapenv:Fault><faultcode>soapenv:Server</faultcode>"
                                               "<faultstring>share store down</faultstring></soapenv:Fault>"),
                        500);
             return p.url(kPath);
         },
         SOAP_FAULT, "share store down"},
        {"HTTP 404",
         [&](SoapTestPeer& p) {
             p.setReply("no such service", 404, "text/plain");
             return p.url(kPath);
         },
         404, ""},
        {"SOAP 1.2 answer",
         [&](SoapTestPeer& p) {
             p.setReply(SoapTestPeer::envelope(ok, 2, handNamespaces(kShareSvc)), 200,
                        "application/soap+xml; charset=utf-8");
             return p.url(kPath);
         },
         SOAP_OK, ""},
        {"another element",
         [&](SoapTestPeer& p) {
             answer(p, "<s:getShareRecordVosResponse/>");
             return p.url(kPath);
         },
         200, ""},
        {"closed without answer",
         [&](SoapTestPeer& p) {
             p.setMode(SoapTestPeer::Mode::Close);
             return p.url(kPath);
         },
         -2, ""},
        {"silent peer",
         [&](SoapTestPeer& p) {
             p.setMode(SoapTestPeer::Mode::Silent);
             return p.url(kPath);
         },
         -2, ""},
        {"refused connection",
         [&](SoapTestPeer&) { return "http://127.0.0.1:" + std::to_string(qk::test::closedPort()) + kPath; },
         SOAP_TCP_ERROR, "SOAP_TCP_ERROR"},
        {"empty endpoint", [&](SoapTestPeer&) { return std::string(); }, SOAP_TCP_ERROR, "endpoint"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SoapTestPeer peer;
        const std::string endpoint = c.arrange(peer);
        ShareResumeServiceSoap11BindingProxy proxy;
        qk::soap::prepareProxy(proxy, serviceDescription(), endpoint.c_str(), quick);
        _ns1__getShareResumeRecordCount req;
        _ns1__getShareResumeRecordCountResponse resp;
        const int rc = proxy.getShareResumeRecordCount(&req, resp);
        const std::string error = qk::soap::errorText(&proxy);
        if (c.status == -2) {
            EXPECT_NE(SOAP_OK, rc) << error;
        } else {
            EXPECT_EQ(c.status, rc) << error;
        }
        if (rc == SOAP_OK) {
            ASSERT_NE(nullptr, resp.return_);
            EXPECT_EQ(7, *resp.return_);
        } else {
            EXPECT_EQ(nullptr, resp.return_);
            EXPECT_NE(std::string::npos, error.find(c.inError)) << error;
        }
    }
}

TEST(ShareWire, NamespaceTableAndCreationByTypeId)
{
    ShareResumeServiceSoap11BindingProxy proxy;
    qk::test::prepareUnderDomain(proxy, serviceDescription());
    const std::string svc = "http://impl.service.talentpool.hr.corp.test";
    const auto p = [](const char* package) { return pkg(package, "corp.test"); };
    EXPECT_EQ(soap11Table(ownRows({"ns2 " + p("manager.talentpool.hr"), "ns3 " + p("system.vo.business.qk"),
                                   "ns4 " + p("user.vo.business.qk"), "ns5 " + p("resume.entity.business.qk"),
                                   "ns6 " + p("position.vo.business.qk"), "ns7 " + p("userinfo.manager.business.qk"),
                                   "ns8 " + p("manager.group.hr"), "ns9 " + p("logintrack.vo.business.qk"),
                                   "ns10 " + p("sychronous.vo.business.qk"), "ns11 " + p("comandgroup.vo.business.qk"),
                                   "ns12 " + p("favoritesCatalog.vo.business.qk"), "ns13 " + p("entity.business.qk"),
                                   "ns14 " + p("resume.vo.business.qk"), "ns15 " + p("common.vo.business.qk"),
                                   "ns16 " + p("recruitment.vo.business.qk"), "ns17 " + p("talentpool.vo.business.qk"),
                                   "ns18 " + svc + "/ShareResumeServiceSoap11Binding", "ns1 " + svc,
                                   "ns19 " + svc + "/ShareResumeServiceSoap12Binding"})),
              qk::test::namespaceRows(proxy));
    EXPECT_EQ(1, proxy.version);

    // Stock soapcpp2: the factory is ShareResumeService_instantiate over
    // hashed type ids; an object made by id has its defaults and context.
    size_t size = 0;
    auto* resp = static_cast<_ns1__getShareRecordVosResponse*>(ShareResumeService_instantiate(
        &proxy, SOAP_TYPE_ShareResumeService__ns1__getShareRecordVosResponse, nullptr, nullptr, &size));
    ASSERT_NE(nullptr, resp);
    EXPECT_EQ(sizeof(_ns1__getShareRecordVosResponse), size);
    EXPECT_EQ(nullptr, resp->return_);
    EXPECT_EQ(&proxy, resp->soap);
    EXPECT_EQ(SOAP_TYPE_ShareResumeService__ns1__getShareRecordVosResponse, resp->soap_type());
    // Without an xsi:type a base creates itself; an unknown id nothing.
    auto* entity = static_cast<ns13__IdEntity*>(
        ShareResumeService_instantiate(&proxy, SOAP_TYPE_ShareResumeService_ns13__IdEntity, nullptr, nullptr, nullptr));
    ASSERT_NE(nullptr, entity);
    EXPECT_EQ(SOAP_TYPE_ShareResumeService_ns13__IdEntity, entity->soap_type());
    EXPECT_EQ(nullptr, ShareResumeService_instantiate(&proxy, 0, nullptr, nullptr, nullptr));
    proxy.destroy();
    EXPECT_EQ(nullptr, proxy.clist);
}

} // namespace

namespace {

// The SOAP 1.2 twin binding (ns19) sends through its own wrappers, to the
// default endpoint when given none, the same messages as the first, a
// one-way setter with its literal manager included.
TEST(ShareWire, TwinBindingSendsTheSameMessages)
{
    qk::test::expectTwinSendsAlike<ShareResumeServiceSoap11BindingProxy, ShareResumeServiceSoap12BindingProxy>(
        serviceDescription(),
        SoapTestPeer::envelope(
            "<s:shareAccountResumesResponse><s:return>true</s:return></s:shareAccountResumesResponse>", 1,
            handNamespaces(kShareSvc)),
        200, [](auto& proxy) {
            _ns1__shareAccountResumes r;
            r.resIds = t("r1,r2");
            r.accountIds = t("a9");
            r.hrId = t("h1");
            r.relId = t("p1");
            _ns1__shareAccountResumesResponse a;
            const int rc = proxy.shareAccountResumes(&r, a);
            return rc == SOAP_OK && !(a.return_ && *a.return_) ? SOAP_NO_DATA : rc;
        });
    qk::test::expectTwinSendsAlike<ShareResumeServiceSoap11BindingProxy, ShareResumeServiceSoap12BindingProxy>(
        serviceDescription(), "", 202, [](auto& proxy) {
            ns8__GroupMemberManager manager;
            manager.__item = t("abc");
            _ns1__setGroupMemberManager r;
            r.groupMemberManager = &manager;
            return proxy.setGroupMemberManager(&r);
        });
}

} // namespace
