// Responses of the user information binding written by hand from the
// element tables and read into the right fields: lists with nil entries,
// optional numbers absent and present, repeated and unknown children,
// open-typed values; failures (server fault, unexpected body element,
// refused connection); the endpoint rule; creation by type id.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "SoapTestPeer.h"
#include "UserInfoWire.h"

using qk::test::SoapTestPeer;
using namespace UserInfoService;
using qk::test::userinfo::Binding;
using qk::test::userinfo::handEnvelope;

namespace {

// Takes the const off a literal for the char* request fields. The text must not be written to.
char* s(const char* text)
{
    return const_cast<char*>(text);
}

// Turns a null text into "<null>", because building a std::string from null is undefined. An
// absent element thus stays distinct from an empty one, which gives "", and a failed check prints
// which of the two it was.
std::string str(const char* p)
{
    return p ? std::string(p) : std::string("<null>");
}

// Members are destroyed in reverse order of declaration, so the binding goes before the peer that
// it talks to.
class Responses : public ::testing::Test
{
protected:
    /// A binding whose next answer is the given body content.
    Binding& answer(const std::string& body)
    {
        // The reply must be in place before the test makes its call, as the peer sends whatever
        // was set last, regardless of what the request holds.
        peer.setReply(handEnvelope(body));
        // Replaces the binding and ends the previous one. A reference from an earlier answer()
        // dangles from here on, and data read through that binding should be treated as gone too.
        // Tests with several answers therefore finish checking one before they ask for the next.
        binding.reset(new Binding(peer.url("/hr/services/UserInfoService")));
        return *binding;
    }
    SoapTestPeer peer;
    std::unique_ptr<Binding> binding;
};

TEST_F(Responses, NoticePageWithNilEntryUnknownChildAndCounts)
{
    // The three receiveMessages are split up by pageNo and an unknown element with a child of its
    // own. The reader has to gather the list across these gaps and skip the unknown element with
    // everything inside it.
    auto& b = answer("<u:getSystemNoticeResponse><u:return xsi:type=\"pg:PageVo\">"
                     "<pg:receiveMessages xsi:type=\"usr:ReceiveMessageVo\"><usr:title>欢迎</usr:title>"
                     "<usr:relTotal>3</usr:relTotal><usr:id>m-1</usr:id></pg:receiveMessages>"
                     "<pg:pageNo>1</pg:pageNo>"
                     "<pg:receiveMessages xsi:nil=\"true\"/>"
                     "<pg:unknown><pg:inner>1</pg:inner></pg:unknown>"
                     "<pg:receiveMessages><usr:content>a &amp; b</usr:content></pg:receiveMessages>"
                     "<pg:totalCount>12345678901</pg:totalCount>"
                     "</u:return></u:getSystemNoticeResponse>");
    _ns1__getSystemNotice req;
    _ns1__getSystemNoticeResponse resp;
    // The error text is built only when the call fails; without it the test log would show no more
    // than a number.
    ASSERT_EQ(SOAP_OK, b.proxy.getSystemNotice(&req, resp)) << qk::soap::errorText(&b.proxy);
    ASSERT_NE(nullptr, resp.return_);
    const ns15__PageVo* page = resp.return_;
    // The nil entry counts, so the positions in the array match those in the document: message,
    // null, message.
    ASSERT_EQ(3, page->__sizereceiveMessages);
    ASSERT_NE(nullptr, page->receiveMessages[0]);
    EXPECT_EQ("欢迎", str(page->receiveMessages[0]->title));
    EXPECT_EQ("m-1", str(page->receiveMessages[0]->id));
    // Optional numbers must be checked for null before they are read. ASSERT stops this test
    // there, whereas reading through null would end the whole test program.
    ASSERT_NE(nullptr, page->receiveMessages[0]->relTotal);
    EXPECT_EQ(3, *page->receiveMessages[0]->relTotal);
    EXPECT_EQ(nullptr, page->receiveMessages[1]);
    ASSERT_NE(nullptr, page->receiveMessages[2]);
    // This entry carries no xsi:type, so it is read as the class declared for the list. Its &amp;
    // is turned back into a single character.
    EXPECT_EQ("a & b", str(page->receiveMessages[2]->content));
    ASSERT_NE(nullptr, page->pageNo);
    EXPECT_EQ(1, *page->pageNo);
    ASSERT_NE(nullptr, page->totalCount);
    // Larger than a 32-bit integer can hold (at most 2147483647 signed), so a reader that used int
    // for this field would fail or cut the value.
    EXPECT_EQ(12345678901LL, *page->totalCount);
    // Elements that the answer lacks leave their pointers null. The caller can tell "not sent"
    // from a page size of 0.
    EXPECT_EQ(nullptr, page->pageSize);
    EXPECT_EQ(nullptr, page->totalPages);
}

TEST_F(Responses, OptionalScalarsAbsentNilPresentRepeatedAndMalformed)
{
    // One answer with its expected outcome. When set is false, value means nothing and is not
    // looked at; when rc is not SOAP_OK, neither of the two is.
    struct Case
    {
        const char* what;
        std::string body;
        int rc;
        bool set;
        int value;
    };
    // For "first of two kept" the reader stores 7 at the first return element and passes over the
    // 9 as it would an unknown child. An absent and a nil return both end as a null pointer, while
    // "seven" fails the call with SOAP_TYPE instead of giving 0.
    const Case cases[] = {
        {"empty element", "<u:getSystemNoticeCountResponse/>", SOAP_OK, false, 0},
        {"nil return", "<u:getSystemNoticeCountResponse><u:return xsi:nil=\"true\"/></u:getSystemNoticeCountResponse>",
         SOAP_OK, false, 0},
        {"value", "<u:getSystemNoticeCountResponse><u:return>7</u:return></u:getSystemNoticeCountResponse>", SOAP_OK,
         true, 7},
        {"first of two kept",
         "<u:getSystemNoticeCountResponse><u:return>7</u:return><u:return>9</u:return></u:getSystemNoticeCountResponse>",
         SOAP_OK, true, 7},
        {"unknown child skipped",
         "<u:getSystemNoticeCountResponse><u:extra><u:deep/></u:extra><u:return>4</u:return>"
         "</u:getSystemNoticeCountResponse>",
         SOAP_OK, true, 4},
        {"not a number", "<u:getSystemNoticeCountResponse><u:return>seven</u:return></u:getSystemNoticeCountResponse>",
         SOAP_TYPE, false, 0},
    };
    for (const Case& c : cases) {
        // A new binding per case, so the error state that the failing case leaves cannot colour
        // another one.
        auto& b = answer(c.body);
        _ns1__getSystemNoticeCount req;
        _ns1__getSystemNoticeCountResponse resp;
        ASSERT_EQ(c.rc, b.proxy.getSystemNoticeCount(&req, resp)) << c.what;
        // After a failed call the response has no promised content, so nothing in it is checked.
        if (c.rc != SOAP_OK)
            continue;
        ASSERT_EQ(c.set, resp.return_ != nullptr) << c.what;
        if (c.set) {
            EXPECT_EQ(c.value, *resp.return_) << c.what;
        }
    }

    // Truth values: "1", "false"; "yes" is no truth value.
    for (auto [text, rc, want] : {std::tuple<const char*, int, bool>{"1", SOAP_OK, true},
                                  {"false", SOAP_OK, false},
                                  {"yes", SOAP_TYPE, false}}) {
        // The std::string at the front makes the + operators work, since two char pointers cannot
        // be added.
        auto& b = answer(std::string("<u:modifyReadFlagResponse><u:return>") + text
                         + "</u:return></u:modifyReadFlagResponse>");
        _ns1__modifyReadFlag req;
        _ns1__modifyReadFlagResponse resp;
        ASSERT_EQ(rc, b.proxy.modifyReadFlag(&req, resp)) << text;
        // Only "1" and "false" get this far. For "yes" the expected SOAP_TYPE is the whole result.
        if (rc == SOAP_OK) {
            ASSERT_NE(nullptr, resp.return_) << text;
            EXPECT_EQ(want, *resp.return_) << text;
        }
    }

    // A double, and the empty-body operation's integer.
    auto& credits = answer("<u:getUserCreditsResponse><u:return>1200.5</u:return></u:getUserCreditsResponse>");
    _ns1__getUserCredits creq;
    _ns1__getUserCreditsResponse cresp;
    ASSERT_EQ(SOAP_OK, credits.proxy.getUserCredits(&creq, cresp));
    ASSERT_NE(nullptr, cresp.return_);
    EXPECT_DOUBLE_EQ(1200.5, *cresp.return_);

    // From here the credits reference and the data behind cresp must not be used any more, since
    // answer() has replaced their binding.
    auto& rate = answer("<u:getBalanceCreditsRateResponse><u:return>3</u:return></u:getBalanceCreditsRateResponse>");
    _ns1__getBalanceCreditsRateResponse rresp;
    ASSERT_EQ(SOAP_OK, rate.proxy.getBalanceCreditsRate(rresp));
    ASSERT_NE(nullptr, rresp.return_);
    EXPECT_EQ(3, *rresp.return_);

    // An empty text answer is an answer.
    auto& office = answer("<u:getNewestTakeOfficeRecordResponse><u:return/></u:getNewestTakeOfficeRecordResponse>");
    _ns1__getNewestTakeOfficeRecord oreq;
    _ns1__getNewestTakeOfficeRecordResponse oresp;
    ASSERT_EQ(SOAP_OK, office.proxy.getNewestTakeOfficeRecord(&oreq, oresp));
    ASSERT_NE(nullptr, oresp.return_);
    // <u:return/> gives a pointer to an empty string. Had the reader left the pointer null, str
    // would give "<null>" and the check would fail.
    EXPECT_EQ("", str(oresp.return_));
}

TEST_F(Responses, ListResultsKeepDocumentOrderAndCountNilEntries)
{
    auto& b = answer("<u:exchangeShareResumesResponse>"
                     "<u:return xsi:type=\"usr:ExchangeResumeVo\"><usr:resId>r-1</usr:resId><usr:status>1</usr:status>"
                     "</u:return><u:return xsi:nil=\"true\"/>"
                     "<u:return><usr:failureCause>简历不存在</usr:failureCause><usr:resId>r-3</usr:resId>"
                     "<usr:status>0</usr:status></u:return></u:exchangeShareResumesResponse>");
    _ns1__exchangeShareResumes req;
    _ns1__exchangeShareResumesResponse resp;
    ASSERT_EQ(SOAP_OK, b.proxy.exchangeShareResumes(&req, resp));
    // Here the list lies directly in the response: repeated return elements become an array of
    // pointers with its length in __sizereturn_, and the nil one takes a slot as null.
    ASSERT_EQ(3, resp.__sizereturn_);
    ASSERT_NE(nullptr, resp.return_[0]);
    EXPECT_EQ("r-1", str(resp.return_[0]->resId));
    EXPECT_EQ("1", str(resp.return_[0]->status));
    // The first entry has no failureCause, so the field stays null and does not take over the text
    // of a later entry.
    EXPECT_EQ(nullptr, resp.return_[0]->failureCause);
    EXPECT_EQ(nullptr, resp.return_[1]);
    ASSERT_NE(nullptr, resp.return_[2]);
    EXPECT_EQ("简历不存在", str(resp.return_[2]->failureCause));

    // No "return" at all: count 0 and no array.
    auto& none = answer("<u:getCityVosResponse><u:other>x</u:other></u:getCityVosResponse>");
    _ns1__getCityVos creq;
    _ns1__getCityVosResponse cresp;
    ASSERT_EQ(SOAP_OK, none.proxy.getCityVos(&creq, cresp));
    // The unknown child is skipped without being counted. Callers must go by the count, because
    // there is no array to look into.
    EXPECT_EQ(0, cresp.__sizereturn_);
    EXPECT_EQ(nullptr, cresp.return_);

    // A single district: the first of two is kept.
    auto& one = answer("<u:getDistrictVoResponse><u:return><usr:districtCode>110108</usr:districtCode></u:return>"
                       "<u:return><usr:districtCode>999999</usr:districtCode></u:return></u:getDistrictVoResponse>");
    _ns1__getDistrictVo dreq;
    _ns1__getDistrictVoResponse dresp;
    ASSERT_EQ(SOAP_OK, one.proxy.getDistrictVo(&dreq, dresp));
    ASSERT_NE(nullptr, dresp.return_);
    // return_ is a pointer to one object here, not an array. The repeated element is therefore
    // dropped: 110108 stays and 999999 is lost without an error.
    EXPECT_EQ("110108", str(dresp.return_->districtCode));

    // The empty-body operation's list.
    auto& all = answer("<u:getAllProvinceResponse><u:return><usr:provinceName>北京</usr:provinceName></u:return>"
                       "<u:return><usr:provinceName>上海</usr:provinceName></u:return></u:getAllProvinceResponse>");
    _ns1__getAllProvinceResponse aresp;
    ASSERT_EQ(SOAP_OK, all.proxy.getAllProvince(aresp));
    // The same repetition as in the district answer, but the response declares a list, so both
    // entries are kept. The size is asserted first because the next line reads index 1.
    ASSERT_EQ(2, aresp.__sizereturn_);
    EXPECT_EQ("上海", str(aresp.return_[1]->provinceName));

    // Group members, with a label list inside a company further below.
    auto& members = answer("<u:findGroupMemberResponse>"
                           "<u:return><grp:memberName>陈静</grp:memberName><grp:canShare>1</grp:canShare></u:return>"
                           "<u:return><grp:memberName>周杰</grp:memberName></u:return></u:findGroupMemberResponse>");
    _ns1__findGroupMember greq;
    _ns1__findGroupMemberResponse gresp;
    ASSERT_EQ(SOAP_OK, members.proxy.findGroupMember(&greq, gresp));
    ASSERT_EQ(2, gresp.__sizereturn_);
    EXPECT_EQ("陈静", str(gresp.return_[0]->memberName));
    // canShare is a text in this class, so "1" comes back as "1". In the managerMember request the
    // field of the same name is a bool.
    EXPECT_EQ("1", str(gresp.return_[0]->canShare));
    EXPECT_EQ("周杰", str(gresp.return_[1]->memberName));
}

TEST_F(Responses, CompanyWithWelfareListAndOpenTypedLabels)
{
    // The welfares appear at three places among other children, the second one nil. The labelVos
    // element between them belongs to a different field and must not end up in the list.
    auto& b = answer("<u:getLastOfficeCompanyResponse><u:return xsi:type=\"grp:CompanyVo\">"
                     "<grp:companyName>示例科技</grp:companyName>"
                     "<grp:companyWelfares><usr:name>五险一金</usr:name></grp:companyWelfares>"
                     "<grp:latitude>39.98</grp:latitude>"
                     "<grp:companyWelfares xsi:nil=\"true\"/>"
                     "<grp:labelVos xsi:type=\"usr:LabelVo\"><usr:name>弹性工作</usr:name></grp:labelVos>"
                     "<grp:companyWelfares><usr:name>年终奖</usr:name></grp:companyWelfares>"
                     "<grp:nameModified>true</grp:nameModified>"
                     "</u:return></u:getLastOfficeCompanyResponse>");
    _ns1__getLastOfficeCompany req;
    // The answer is already fixed, so this id has no influence on what comes back.
    req.hrId = s("h-1");
    _ns1__getLastOfficeCompanyResponse resp;
    ASSERT_EQ(SOAP_OK, b.proxy.getLastOfficeCompany(&req, resp)) << qk::soap::errorText(&b.proxy);
    ASSERT_NE(nullptr, resp.return_);
    const ns8__CompanyVo* c = resp.return_;
    EXPECT_EQ("示例科技", str(c->companyName));
    // Expected as five-letter-free document order: first text, null, second text. Index 1 has to
    // be null, so code walking this list must test each entry before use.
    ASSERT_EQ(3, c->__sizecompanyWelfares);
    EXPECT_EQ("五险一金", str(c->companyWelfares[0]->name));
    EXPECT_EQ(nullptr, c->companyWelfares[1]);
    EXPECT_EQ("年终奖", str(c->companyWelfares[2]->name));
    ASSERT_NE(nullptr, c->latitude);
    // 39.98 has no exact binary form. EXPECT_DOUBLE_EQ allows a few units in the last place, so
    // the check does not rest on how the text was converted.
    EXPECT_DOUBLE_EQ(39.98, *c->latitude);
    ASSERT_NE(nullptr, c->nameModified);
    EXPECT_TRUE(*c->nameModified);
    // The field's declared class is a general base, so the reader picks the real class from
    // xsi:type. The cast gives null if the field is absent or was made as another class, which is
    // why its result is asserted before use.
    auto* label = dynamic_cast<ns4__LabelVo*>(c->labelVos);
    ASSERT_NE(nullptr, label) << "labelVos is read as the class its xsi:type names";
    EXPECT_EQ("弹性工作", str(label->name));
}

TEST_F(Responses, UserFamilyEntitiesAndOpenTypedAuthority)
{
    // The class is called an exception, but here it is the ordinary return value of a successful
    // call. It arrives inside saveUserResponse, so the result is SOAP_OK and no fault is set;
    // callers have to read its fields themselves.
    auto& saved = answer("<u:saveUserResponse><u:return xsi:type=\"exc:SoapException\">"
                         "<exc:errorMessage>saved</exc:errorMessage><exc:errorNumber>0</exc:errorNumber>"
                         "</u:return></u:saveUserResponse>");
    _ns1__saveUser sreq;
    _ns1__saveUserResponse sresp;
    ASSERT_EQ(SOAP_OK, saved.proxy.saveUser(&sreq, sresp));
    ASSERT_NE(nullptr, sresp.return_);
    // The number is kept as text, hence the comparison with "0" as a string.
    EXPECT_EQ("0", str(sresp.return_->errorNumber));
    EXPECT_EQ("saved", str(sresp.return_->errorMessage));

    // The account entity: base elements in the entity namespace, its own
    // elements in the system entity namespace, a nested user entity.
    auto& account = answer("<u:findUserByLoginNameResponse><u:return xsi:type=\"sys:AccountInfo\">"
                           "<ent:delFlag>0</ent:delFlag><ent:id>a-1</ent:id>"
                           "<ent:createTime>2024-01-02T09:05:00Z</ent:createTime>"
                           "<sys:accountName>hr_demo</sys:accountName><sys:balance>12.25</sys:balance>"
                           "<sys:userInfo xsi:type=\"ue:UserInfo\"><ent:id>h-1</ent:id><ue:name>王敏</ue:name>"
                           "</sys:userInfo></u:return></u:findUserByLoginNameResponse>");
    _ns1__findUserByLoginName freq;
    _ns1__findUserByLoginNameResponse fresp;
    ASSERT_EQ(SOAP_OK, account.proxy.findUserByLoginName(&freq, fresp)) << qk::soap::errorText(&account.proxy);
    ASSERT_NE(nullptr, fresp.return_);
    const ns9__AccountInfo* a = fresp.return_;
    EXPECT_EQ("a-1", str(a->id));
    ASSERT_NE(nullptr, a->delFlag);
    // The flag was sent as 0, so the pointer is set and leads to 0. An absent flag would leave the
    // pointer null.
    EXPECT_EQ(0, *a->delFlag);
    ASSERT_NE(nullptr, a->createTime);
    // The Z marks UTC, so the result does not depend on the machine's time zone. 2024-01-02 00:00
    // UTC is 1704153600, and 9 hours 5 minutes add 32700 seconds, which gives 1704186300.
    EXPECT_EQ(1704186300, static_cast<long long>(*a->createTime));
    EXPECT_EQ("hr_demo", str(a->accountName));
    ASSERT_NE(nullptr, a->balance);
    EXPECT_DOUBLE_EQ(12.25, *a->balance);
    ASSERT_NE(nullptr, a->userInfo);
    // The nested user follows the same split as the account: its inherited id is in the entity
    // namespace and its name in the namespace of its own class. A reader that looked for both in
    // one namespace would leave one of them null.
    EXPECT_EQ("h-1", str(a->userInfo->id));
    EXPECT_EQ("王敏", str(a->userInfo->name));

    // getSystemAuthority: no request element; the open-typed return is
    // created as the class that its xsi:type names.
    auto& auth = answer("<u:getSystemAuthorityResponse><u:return xsi:type=\"usr:UserVo\">"
                        "<usr:accountName>hr_demo</usr:accountName><usr:viewNumber>3</usr:viewNumber>"
                        "</u:return></u:getSystemAuthorityResponse>");
    _ns1__getSystemAuthorityResponse aresp;
    ASSERT_EQ(SOAP_OK, auth.proxy.getSystemAuthority(aresp));
    // As with labelVos, the static type of return_ says nothing about the fields sent. Only after
    // this cast can accountName and viewNumber be reached.
    auto* user = dynamic_cast<ns4__UserVo*>(aresp.return_);
    ASSERT_NE(nullptr, user);
    EXPECT_EQ("hr_demo", str(user->accountName));
    ASSERT_NE(nullptr, user->viewNumber);
    EXPECT_EQ(3, *user->viewNumber);
}

TEST_F(Responses, TransactionPageFillsTypedListAndPaging)
{
    auto& b = answer("<u:findTransactionDetailsResponse><u:return xsi:type=\"rv:HrPageVo\">"
                     "<rv:pageNo>1</rv:pageNo><rv:pageSize>10</rv:pageSize><rv:totalCount>2</rv:totalCount>"
                     "<rv:totalPages>1</rv:totalPages>"
                     "<rv:transactionDetailVos><usr:changeCredits>500</usr:changeCredits>"
                     "<usr:remark>购买积分</usr:remark><usr:tradeTime>2024-03-01 10:00:00</usr:tradeTime>"
                     "</rv:transactionDetailVos>"
                     "<rv:transactionDetailVos><usr:changeCredits>-20.5</usr:changeCredits></rv:transactionDetailVos>"
                     "</u:return></u:findTransactionDetailsResponse>");
    _ns1__findTransactionDetails req;
    _ns1__findTransactionDetailsResponse resp;
    ASSERT_EQ(SOAP_OK, b.proxy.findTransactionDetails(&req, resp)) << qk::soap::errorText(&b.proxy);
    ASSERT_NE(nullptr, resp.return_);
    const ns11__HrPageVo* page = resp.return_;
    // The length comes from the elements actually read. totalCount below is a separate number sent
    // by the server; both are 2 in this answer, but nothing ties them together.
    ASSERT_EQ(2, page->__sizetransactionDetailVos);
    EXPECT_DOUBLE_EQ(500, *page->transactionDetailVos[0]->changeCredits);
    EXPECT_EQ("购买积分", str(page->transactionDetailVos[0]->remark));
    // The amount is signed and may have a fraction. The first entry was sent as "500" without a
    // decimal point and is read into the same double field.
    EXPECT_DOUBLE_EQ(-20.5, *page->transactionDetailVos[1]->changeCredits);
    EXPECT_EQ(2, *page->totalCount);
    EXPECT_EQ(1, *page->totalPages);
    // The page class also has a list that this answer does not mention. Its count must be 0, not
    // an undefined value, or a loop over it would run into nowhere.
    EXPECT_EQ(0, page->__sizeresumeVos);
}

TEST_F(Responses, FaultsUnexpectedElementsAndRefusedConnections)
{
    // A server fault sent with HTTP 500: its code and text.
    peer.setReply(handEnvelope("<soapenv:Fault><faultcode>soapenv:Server</faultcode>"
                               "<faultstring>credits locked</faultstring>"
                               "<detail><u:why>audit</u:why></detail></soapenv:Fault>"),
                  500);
    // Built directly and not through answer(), which sets its reply without an HTTP status, while
    // this case needs the 500 given above.
    Binding fault(peer.url());
    _ns1__getUserCredits req;
    _ns1__getUserCreditsResponse resp;
    // Stock 2.8.124 reports every received fault as SOAP_FAULT; the code
    // stays readable in the fault.
    EXPECT_EQ(SOAP_FAULT, fault.proxy.getUserCredits(&req, resp));
    // The server wrote the prefix soapenv, yet the code is reported with SOAP-ENV. The prefix is
    // translated through the namespace to the one in the binding's own table, so code may compare
    // against the fixed text whatever prefix a server chose.
    EXPECT_STREQ("SOAP-ENV:Server", *soap_faultcode(&fault.proxy));
    EXPECT_STREQ("credits locked", fault.proxy.soap_fault_string());
    ASSERT_NE(nullptr, fault.proxy.soap_fault_detail());
    // The detail is searched for the word and not compared as a whole, so the check does not
    // depend on how the markup around it is kept.
    EXPECT_NE(nullptr, std::strstr(fault.proxy.soap_fault_detail(), "audit"));
    ASSERT_NE(nullptr, fault.proxy.soap_fault());
    // A fault takes the place of the response, so no return value is set. Callers must look at the
    // result code before they read return_.
    EXPECT_EQ(nullptr, resp.return_);

    // Another element than the response in the body: a client-side fault
    // whose code is, in stock 2.8.124, the HTTP status of the answer (200)
    // rather than the reading's tag error.
    auto& other = answer("<u:somethingElse><u:return>1</u:return></u:somethingElse>");
    EXPECT_EQ(200, other.proxy.getUserCredits(&req, resp));
    // The server sent no fault here; the client side made this one itself, and the Client code in
    // the next check tells it apart from a received one.
    ASSERT_NE(nullptr, other.proxy.fault);
    EXPECT_STREQ("SOAP-ENV:Client", *soap_faultcode(&other.proxy));

    // A response followed by an element no type of the service knows: the
    // stock literal reader skips it, and the call succeeds.
    auto& trailing = answer("<u:getUserCreditsResponse><u:return>1</u:return></u:getUserCreditsResponse>"
                            "<u:stray><u:x/></u:stray>");
    EXPECT_EQ(SOAP_OK, trailing.proxy.getUserCredits(&req, resp));
    ASSERT_NE(nullptr, resp.return_);
    EXPECT_DOUBLE_EQ(1, *resp.return_);

    // A binding that received no fault has no fault text.
    Binding fresh(peer.url());
    // Null and not an empty text, so callers have to test the pointer before printing it. This
    // binding has made no call at all.
    EXPECT_EQ(nullptr, fresh.proxy.soap_fault_string());

    // A refused connection: the runtime's connection error, nothing sent.
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // Zeroed, so the port is 0, which asks the system to pick a free one at bind.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(0, ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a));
    socklen_t len = sizeof a;
    // The port chosen is known only after bind and is read back here. len goes in as the size of
    // the buffer and comes out as the size of the address.
    ASSERT_EQ(0, ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len));
    // The port is stored in network byte order. Without ntohs a little-endian machine would swap
    // its bytes and the URL would name another port.
    const int closedPort = ntohs(a.sin_port);
    ::close(fd); // bound but never listening, now released: connections are refused
    // Empties the record of the calls made above, so that the last check speaks of the refused
    // call alone.
    peer.clearRequests();
    Binding refused("http://127.0.0.1:" + std::to_string(closedPort) + "/hr/services/UserInfoService");
    EXPECT_EQ(SOAP_TCP_ERROR, refused.proxy.getUserCredits(&req, resp));
    EXPECT_TRUE(peer.requests().empty());
}

TEST_F(Responses, ServerFaultWithHttpOkAndSoap12Answers)
{
    // The same server fault sent with HTTP 200 gives the same result.
    auto& b = answer("<soapenv:Fault><faultcode>soapenv:Server</faultcode><faultstring>down</faultstring>"
                     "</soapenv:Fault>");
    _ns1__getBalance req;
    _ns1__getBalanceResponse resp;
    int rc = b.proxy.getBalance(&req, resp);
    // The proxy recognises the fault from the body. A caller that went by the HTTP status would
    // take this answer for a success.
    EXPECT_EQ(SOAP_FAULT, rc);
    EXPECT_STREQ("down", b.proxy.soap_fault_string());

    // An answer in a SOAP 1.2 envelope is accepted.
    peer.setReply(SoapTestPeer::envelope("<u:getBalanceResponse><u:return>2.5</u:return></u:getBalanceResponse>", 2,
                                         qk::test::userinfo::handNamespaces()));
    Binding twelve(peer.url());
    ASSERT_EQ(SOAP_OK, twelve.proxy.getBalance(&req, resp)) << qk::soap::errorText(&twelve.proxy);
    ASSERT_NE(nullptr, resp.return_);
    EXPECT_DOUBLE_EQ(2.5, *resp.return_);
}

TEST_F(Responses, EndpointArgumentIsKeptForLaterCalls)
{
    // Two peers with separate records make it visible which address each call went to.
    SoapTestPeer second;
    second.setReply(handEnvelope("<u:getBalanceResponse/>"));
    peer.setReply(handEnvelope("<u:getBalanceResponse/>"));
    Binding b(peer.url("/first"));
    _ns1__getBalance req;
    _ns1__getBalanceResponse resp;
    ASSERT_EQ(SOAP_OK, b.proxy.getBalance(&req, resp));
    EXPECT_EQ("/first", peer.lastRequest().path());
    // The proxy receives only a char pointer and uses the address again in later calls. Keeping
    // the string in a named variable holds it valid to the end of the test; a temporary would die
    // with the statement.
    const std::string other = second.url("/second");
    // The longer overload takes endpoint and action first. A null action lets the proxy use the
    // operation's own.
    ASSERT_EQ(SOAP_OK, b.proxy.getBalance(other.c_str(), nullptr, &req, resp));
    // Names no endpoint and still reaches the second peer. The tally below shows it: one request
    // at the first peer, two at the second.
    ASSERT_EQ(SOAP_OK, b.proxy.getBalance(&req, resp));
    ASSERT_EQ(2u, second.requests().size());
    EXPECT_EQ(1u, peer.requests().size());

    // A given action goes out unchanged.
    ASSERT_EQ(SOAP_OK, b.proxy.getBalance(nullptr, "urn:custom", &req, resp));
    // The action was passed without quotes and arrives with them, so callers should not add their
    // own.
    EXPECT_EQ("\"urn:custom\"", second.lastRequest().header("SOAPAction"));

    // Data of one response stay valid across the next call on the binding.
    second.setReply(handEnvelope("<u:getBalanceResponse><u:return>7</u:return></u:getBalanceResponse>"));
    ASSERT_EQ(SOAP_OK, b.proxy.getBalance(&req, resp));
    // Keeps the address of the first result, while the next call fills a separate response object.
    // Reusing resp would only replace its pointer and say nothing about the older data.
    double* first = resp.return_;
    _ns1__getBalanceResponse again;
    ASSERT_EQ(SOAP_OK, b.proxy.getBalance(&req, again));
    EXPECT_DOUBLE_EQ(7, *first);

    // Stock proxies take the response by reference; sending without reading
    // an answer is their send_ half alone.
    const size_t before = second.requests().size();
    ASSERT_EQ(SOAP_OK, b.proxy.send_getBalance(nullptr, nullptr, &req));
    // The peer's answer to the lone send_ half is left unread. Closing the connection drops it, so
    // that it cannot be mistaken for the answer to a later call.
    b.proxy.soap_close_socket();
    // send_ returns without waiting for an answer, so the peer may not have recorded the request
    // yet. The loop waits in steps of 10 ms, for about one second at most, and stops as soon as
    // the count rises.
    for (int i = 0; i < 100 && second.requests().size() == before; ++i)
        usleep(10000);
    EXPECT_EQ(before + 1, second.requests().size());

    // Without any endpoint the call fails at once; nothing is sent.
    UserInfoServiceSoap11BindingProxy bare;
    qk::soap::prepareProxy(bare, serviceDescription(), nullptr);
    // Checks only that the call fails and leaves the exact code open.
    EXPECT_NE(SOAP_OK, bare.getBalance(&req, resp));
}

// The namespace table installed on the binding: 26 entries in the
// service's order, every schema package and the service namespace under
// the configured platform domain.
TEST(UserInfoNamespaces, TableFollowsTheServiceOrderUnderTheConfiguredDomain)
{
    qk::soap::BindingOptions options = qk::soap::builtinBindingOptions();
    // Only the domain is replaced; the other options keep their built-in values. The expected
    // names below can then be written out for corp.test, whatever domain is configured by default.
    options.domain = "corp.test";
    UserInfoServiceSoap11BindingProxy proxy;
    // The address serves only to fill the endpoint. This test makes no call, so nothing connects
    // to it.
    qk::soap::prepareProxy(proxy, serviceDescription(), "http://127.0.0.1:1/", options);
    auto pkg = [](const char* p) { return std::string("http://") + p + ".corp.test/xsd"; };
    const std::string svc = "http://impl.service.userinfo.hr.corp.test";
    // Each row holds prefix, namespace and the pattern also accepted when reading. The order is
    // part of the check: the runtime expects the envelope, encoding, xsi and xsd entries first,
    // and ns1 stands between ns21 and ns22. The java rows keep fixed names, as they do not lie
    // under the configured domain.
    const std::vector<std::tuple<std::string, std::string, std::string>> want = {
        {"SOAP-ENV", "http://schemas.xmlsoap.org/soap/envelope/", "http://www.w3.org/*/soap-envelope"},
        {"SOAP-ENC", "http://schemas.xmlsoap.org/soap/encoding/", "http://www.w3.org/*/soap-encoding"},
        {"xsi", "http://www.w3.org/2001/XMLSchema-instance", "http://www.w3.org/*/XMLSchema-instance"},
        {"xsd", "http://www.w3.org/2001/XMLSchema", "http://www.w3.org/*/XMLSchema"},
        {"ns2", pkg("user.entity.business.qk"), ""},
        {"ns3", pkg("talentpool.vo.business.qk"), ""},
        {"ns4", pkg("user.vo.business.qk"), ""},
        {"ns5", pkg("sychronous.vo.business.qk"), ""},
        {"ns6", pkg("exception.qk"), ""},
        {"ns7", "http://io.java/xsd", ""},
        {"ns8", pkg("comandgroup.vo.business.qk"), ""},
        {"ns9", pkg("system.entity.business.qk"), ""},
        {"ns10", pkg("logintrack.vo.business.qk"), ""},
        {"ns11", pkg("resume.vo.business.qk"), ""},
        {"ns12", pkg("friend.vo.business.qk"), ""},
        {"ns13", pkg("favoritesCatalog.vo.business.qk"), ""},
        {"ns14", pkg("position.vo.business.qk"), ""},
        {"ns15", pkg("common.vo.business.qk"), ""},
        {"ns16", pkg("resume.entity.business.qk"), ""},
        {"ns17", pkg("entity.business.qk"), ""},
        {"ns18", "http://sql.java/xsd", ""},
        {"ns19", pkg("system.vo.business.qk"), ""},
        {"ns20", pkg("recruitment.vo.business.qk"), ""},
        {"ns21", svc + "/UserInfoServiceSoap11Binding", ""},
        {"ns1", svc, ""},
        {"ns22", svc + "/UserInfoServiceSoap12Binding", ""},
    };
    std::vector<std::tuple<std::string, std::string, std::string>> got;
    // The table ends at the entry whose id is null. Missing namespaces or patterns become empty
    // strings, because a std::string cannot be built from null.
    for (const Namespace* n = proxy.namespaces; n && n->id; ++n)
        got.emplace_back(n->id, n->ns ? n->ns : "", n->in ? n->in : "");
    EXPECT_EQ(want, got);
    // 1 stands for SOAP 1.1, in keeping with the Soap11 binding and the xmlsoap.org envelope in
    // the first row.
    EXPECT_EQ(1, proxy.version);
}

// Creation by type id (stock soapcpp2 names the factory
// <namespace>_instantiate and uses hashed type ids). The choice of a
// derived class by xsi:type is covered by the readers above.
TEST(UserInfoTypes, ObjectsMadeByTypeIdHaveDefaultsAndGoWithTheContext)
{
    UserInfoServiceSoap11BindingProxy proxy;
    qk::soap::prepareProxy(proxy, serviceDescription(), "http://127.0.0.1:1/");
    size_t size = 0;
    // The factory returns an untyped pointer, so the cast is right only if it names the same class
    // as the type id. The two null arguments are the xsi:type and array type, neither of which is
    // given here.
    auto* req = static_cast<_ns1__findCanSearch*>(
        UserInfoService_instantiate(&proxy, SOAP_TYPE_UserInfoService__ns1__findCanSearch, nullptr, nullptr, &size));
    ASSERT_NE(nullptr, req);
    // The size reported is that of the real class, which lets a caller without the static type
    // know how much was made.
    EXPECT_EQ(sizeof(_ns1__findCanSearch), size);
    EXPECT_EQ(nullptr, req->hrId);
    // Each object points back to the context that made it and must not be used after that context
    // has let it go.
    EXPECT_EQ(&proxy, req->soap);
    ASSERT_NE(nullptr, proxy.clist);
    // New objects are put at the head of the context's list, so the head describes the object made
    // last.
    EXPECT_EQ(SOAP_TYPE_UserInfoService__ns1__findCanSearch, proxy.clist->type);

    // An array of two, each with its context.
    auto* two = soap_new__ns1__getUserCreditsResponse(&proxy, 2);
    ASSERT_NE(nullptr, two);
    // Looks at the second element on purpose: defaults and context have to be set for the whole
    // array, not just for its first object.
    EXPECT_EQ(nullptr, two[1].return_);
    EXPECT_EQ(&proxy, two[1].soap);
    // One list entry stands for the whole array and records its length. The array must be released
    // as a unit through the context, never element by element.
    EXPECT_EQ(2, proxy.clist->size);

    // Without an xsi:type a base creates itself; an unknown type id nothing.
    EXPECT_NE(nullptr,
              UserInfoService_instantiate(&proxy, SOAP_TYPE_UserInfoService_ns17__IdEntity, nullptr, nullptr, nullptr));
    EXPECT_EQ(SOAP_TYPE_UserInfoService_ns17__IdEntity, proxy.clist->type);
    // An id that fits no class gives null instead of some default object, so callers with an id
    // from outside must check the result.
    EXPECT_EQ(nullptr, UserInfoService_instantiate(&proxy, 0, nullptr, nullptr, nullptr));

    // Everything made is deleted through the context.
    proxy.destroy();
    // An empty list means that nothing is left to delete a second time when the proxy itself ends.
    // req and two dangle from here on.
    EXPECT_EQ(nullptr, proxy.clist);
}

} // namespace
