// Requests of the user information binding, one or two per operation
// family, compared element by element with XML written by hand from the
// element tables: order, namespaces, left-out unset fields, empty texts and
// empty bodies; plus the SOAP action and path. Every nested value object
// names its own type in xsi:type; the request element names none.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "SoapTestPeer.h"
#include "UserInfoWire.h"

using qk::test::SoapTestPeer;
using namespace UserInfoService;
using qk::test::userinfo::Binding;
using qk::test::userinfo::bodyElements;
using qk::test::userinfo::handEnvelope;

namespace {

// The request fields are plain char*, so string literals lose their const here. The result may
// only be read, since writing through it would be undefined behaviour; it therefore suits data
// that is sent and not changed.
char* s(const char* text)
{
    return const_cast<char*>(text);
}

// What one call left behind: its return code and copies of the recorded request. Because these are
// copies, a test can compare them after the binding that made the call is gone.
struct Sent
{
    // Starts at a value other than SOAP_OK (0), so a result that was not filled in cannot pass as
    // success.
    int rc = -1;
    std::string action;
    std::string path;
    // The body's content in the form bodyElements gives it. An empty vector means that the body
    // held no element, which differs from a bare request element.
    std::vector<std::string> body;
};

// GoogleTest builds a new fixture for each test, so every test has its own peer and starts without
// recorded requests.
class Requests : public ::testing::Test
{
protected:
    /// Runs one call against the peer, which answers with an empty
    /// response element of the operation.
    Sent send(const std::string& op, const std::function<int(UserInfoServiceSoap11BindingProxy&)>& call)
    {
        // Without this, a call that sent nothing would be judged by the request of the call before
        // it.
        peer.clearRequests();
        // The reply's name is built from op, so op must name the same operation that the lambda
        // calls. For "applyPay" the peer answers with <u:applyPayResponse/>, which lets the proxy
        // finish with SOAP_OK while its response fields stay unset.
        peer.setReply(handEnvelope("<u:" + op + "Response/>"));
        // Each call gets a new binding, so neither an error nor an endpoint from one call reaches
        // the next within a test. It lives until send returns, hence the lambda may use the proxy
        // only during the call.
        Binding b(peer.url("/hr/services/UserInfoService"));
        Sent out;
        out.rc = call(b.proxy);
        auto req = peer.lastRequest();
        out.action = req.header("SOAPAction");
        out.path = req.path();
        out.body = bodyElements(req.body);
        return out;
    }

    // Sends the hand-written XML through the same envelope and the same bodyElements as the
    // recorded request, so both sides are compared in one form. The prefixes here (u, usr, pg) are
    // not those of the binding's namespace table (ns1, ns4, ns15); a comparison of the raw text
    // would fail on that alone.
    static std::vector<std::string> expected(const std::string& body) { return bodyElements(handEnvelope(body)); }

    SoapTestPeer peer;
};

TEST_F(Requests, NoticeFamilyWritesFieldsInTableOrderAndLeavesUnsetOnesOut)
{
    ns15__PageVo page;
    // Optional numbers are pointers: null leaves the element out, and a pointer to 0 writes "0".
    // The proxy reads through these pointers while it sends, so the locals have to outlive the
    // call.
    int pageNo = 2, pageSize = 20;
    LONG64 total = 0, pages = 0;
    page.pageNo = &pageNo;
    page.pageSize = &pageSize;
    // Points to 0, and the expected XML has <pg:totalCount>0</pg:totalCount>. A writer that
    // treated zero as unset would drop the element.
    page.totalCount = &total;
    page.totalPages = &pages;
    _ns1__getSystemNotice req;
    req.hrId = s("h-1");
    req.pageVo = &page;
    req.startDate = s(""); // an empty text is a value
    // Null, in contrast to the empty startDate above: no endDate element appears in the expected
    // XML, while startDate appears with no content.
    req.endDate = nullptr;
    _ns1__getSystemNoticeResponse resp;
    // The generic lambda takes the proxy as auto&, which spares each test its long class name. req
    // and resp are captured by reference, which is enough because send runs the lambda before it
    // returns.
    Sent sent = send("getSystemNotice", [&](auto& p) { return p.getSystemNotice(&req, resp); });
    ASSERT_EQ(SOAP_OK, sent.rc);
    EXPECT_EQ("\"urn:getSystemNotice\"", sent.action);
    EXPECT_EQ("/hr/services/UserInfoService", sent.path);
    EXPECT_EQ(expected("<u:getSystemNotice><u:hrId>h-1</u:hrId>"
                       "<u:pageVo xsi:type=\"pg:PageVo\"><pg:pageNo>2</pg:pageNo><pg:pageSize>20</pg:pageSize>"
                       "<pg:totalCount>0</pg:totalCount><pg:totalPages>0</pg:totalPages></u:pageVo>"
                       "<u:startDate></u:startDate></u:getSystemNotice>"),
              sent.body);

    // Everything unset: the request element alone.
    _ns1__getSystemNoticeCount count;
    _ns1__getSystemNoticeCountResponse countResp;
    sent = send("getSystemNoticeCount", [&](auto& p) { return p.getSystemNoticeCount(&count, countResp); });
    ASSERT_EQ(SOAP_OK, sent.rc);
    EXPECT_EQ("\"urn:getSystemNoticeCount\"", sent.action);
    EXPECT_EQ(expected("<u:getSystemNoticeCount/>"), sent.body);
}

TEST_F(Requests, ExchangeWritesParameterObjectThenOneCookieElementPerEntry)
{
    ns4__ExcangeResumeParameterVo param;
    param.hrId = s("h-1");
    param.parentHrId = s("h-0");
    // One text holding a comma, not a list. It goes out as a single resId element with the comma
    // unchanged.
    param.resId = s("r-1,r-2");
    ns10__CookieVo a, b;
    // Only the first cookie points to this number. The second leaves type null, so its element
    // holds name and value alone.
    int type = 1;
    a.name = s("JSESSIONID");
    a.type = &type;
    // Holds the characters that XML reserves. The writer must escape them, giving a&amp;b&lt;c&gt;
    // on the wire; unescaped, "<c>" would be read as an element.
    a.value = s("a&b<c>");
    b.name = s("n2");
    b.value = s("v2");
    // The null in the middle stands for a missing entry. It writes no element at all, not even a
    // nil one, so three slots give two cookies elements, and the entry after the gap is still
    // written.
    ns10__CookieVo* cookies[] = {&a, nullptr, &b};
    _ns1__exchangeShareResumes req;
    req.excangeResumeParameterVo = &param;
    // Counts the array's slots, the null one included. It has to match the array: with 2 the last
    // cookie would be lost, and with 4 the writer would read past the end.
    req.__sizecookies = 3;
    req.cookies = cookies;
    _ns1__exchangeShareResumesResponse resp;
    Sent sent = send("exchangeShareResumes", [&](auto& p) { return p.exchangeShareResumes(&req, resp); });
    ASSERT_EQ(SOAP_OK, sent.rc);
    EXPECT_EQ("\"urn:exchangeShareResumes\"", sent.action);
    EXPECT_EQ(expected("<u:exchangeShareResumes>"
                       "<u:excangeResumeParameterVo xsi:type=\"usr:ExcangeResumeParameterVo\">"
                       "<usr:hrId>h-1</usr:hrId><usr:parentHrId>h-0</usr:parentHrId><usr:resId>r-1,r-2</usr:resId>"
                       "</u:excangeResumeParameterVo>"
                       "<u:cookies xsi:type=\"lt:CookieVo\"><lt:name>JSESSIONID</lt:name><lt:type>1</lt:type>"
                       "<lt:value>a&amp;b&lt;c&gt;</lt:value></u:cookies>"
                       "<u:cookies xsi:type=\"lt:CookieVo\"><lt:name>n2</lt:name><lt:value>v2</lt:value></u:cookies>"
                       "</u:exchangeShareResumes>"),
              sent.body);

    // A count without an array, and no parameter object: nothing inside.
    _ns1__exchangeShareResumes empty;
    // The count claims two entries though the array pointer is null. The expected bare element
    // shows that the pointer decides before the count does; a loop trusting the count alone would
    // read through null.
    empty.__sizecookies = 2;
    empty.cookies = nullptr;
    sent = send("exchangeShareResumes", [&](auto& p) { return p.exchangeShareResumes(&empty, resp); });
    ASSERT_EQ(SOAP_OK, sent.rc);
    EXPECT_EQ(expected("<u:exchangeShareResumes/>"), sent.body);
}

TEST_F(Requests, DistrictFamilyAndTheOperationsWithoutRequestElement)
{
    _ns1__getDistrictVo req;
    // The text is UTF-8 and must arrive as the same three characters. If the runtime took each
    // char as a character of its own, the nine bytes would arrive as nine wrong characters.
    req.county = s("海淀区");
    _ns1__getDistrictVoResponse resp;
    Sent sent = send("getDistrictVo", [&](auto& p) { return p.getDistrictVo(&req, resp); });
    ASSERT_EQ(SOAP_OK, sent.rc);
    EXPECT_EQ(expected("<u:getDistrictVo><u:county>海淀区</u:county></u:getDistrictVo>"), sent.body);

    // Empty bodies: the action alone names the operation.
    _ns1__getAllProvinceResponse all;
    // The proxy method takes the response alone, so there is no request object from which an
    // element could be written.
    sent = send("getAllProvince", [&](auto& p) { return p.getAllProvince(all); });
    ASSERT_EQ(SOAP_OK, sent.rc);
    EXPECT_EQ("\"urn:getAllProvince\"", sent.action);
    // The streamed front() is evaluated only when the check fails, and then the vector has at
    // least one element. Calling it on an empty vector would be undefined.
    EXPECT_TRUE(sent.body.empty()) << sent.body.front();

    _ns1__getBalanceCreditsRateResponse rate;
    sent = send("getBalanceCreditsRate", [&](auto& p) { return p.getBalanceCreditsRate(rate); });
    ASSERT_EQ(SOAP_OK, sent.rc);
    EXPECT_EQ("\"urn:getBalanceCreditsRate\"", sent.action);
    EXPECT_TRUE(sent.body.empty());

    // A null request pointer leaves the request element out as well.
    _ns1__getUserCreditsResponse credits;
    // Null and empty differ here. A default-made getUserCredits request, as sent in the operation
    // table at the end of these tests, gives the bare element <u:getUserCredits/>, while a null
    // pointer gives an empty body.
    sent = send("getUserCredits", [&](auto& p) { return p.getUserCredits(nullptr, credits); });
    ASSERT_EQ(SOAP_OK, sent.rc);
    EXPECT_TRUE(sent.body.empty());

    _ns1__getSystemAuthorityResponse authority;
    sent = send("getSystemAuthority", [&](auto& p) { return p.getSystemAuthority(authority); });
    ASSERT_EQ(SOAP_OK, sent.rc);
    EXPECT_EQ("\"urn:getSystemAuthority\"", sent.action);
    EXPECT_TRUE(sent.body.empty());
}

TEST_F(Requests, CreditAndBalanceFamiliesKeepNumbersAndSpellings)
{
    _ns1__purchaseCredits buy;
    int credits = 50;
    buy.username = s("hr_demo");
    buy.credits = &credits;
    _ns1__purchaseCreditsResponse buyResp;
    Sent sent = send("purchaseCredits", [&](auto& p) { return p.purchaseCredits(&buy, buyResp); });
    ASSERT_EQ(SOAP_OK, sent.rc);
    EXPECT_EQ(expected("<u:purchaseCredits><u:username>hr_demo</u:username><u:credits>50</u:credits>"
                       "</u:purchaseCredits>"),
              sent.body);

    // applyPay: capital R, and an amount of 0 is written.
    _ns1__applyPay apply;
    int amount = 0;
    apply.applyHrId = s("h-2");
    apply.RespondentHrId = s("h-1");
    apply.amount = &amount;
    _ns1__applyPayResponse applyResp;
    sent = send("applyPay", [&](auto& p) { return p.applyPay(&apply, applyResp); });
    ASSERT_EQ(SOAP_OK, sent.rc);
    EXPECT_EQ(expected("<u:applyPay><u:applyHrId>h-2</u:applyHrId><u:RespondentHrId>h-1</u:RespondentHrId>"
                       "<u:amount>0</u:amount></u:applyPay>"),
              sent.body);

    // findTransactionDetails: the HR page first, the user id last, an
    // empty transaction type written as an empty element.
    ns11__HrPageVo page;
    int pageNo = 1, pageSize = 10;
    // The figures fit together (25 at 10 a page make 3 pages), but each is written from its own
    // pointer and must be set by the caller.
    LONG64 total = 25, pages = 3;
    page.pageNo = &pageNo;
    page.pageSize = &pageSize;
    page.totalCount = &total;
    page.totalPages = &pages;
    _ns1__findTransactionDetails tx;
    // The element is called pageVo as in getSystemNotice, but the class differs. Its xsi:type and
    // the namespace of its children therefore follow ns11__HrPageVo and not ns15__PageVo.
    tx.pageVo = &page;
    tx.startDate = s("2024-03-01");
    tx.endDate = s("2024-03-31");
    // Empty but not null, so the element is written without content. The element name must keep
    // this spelling, because the receiver matches names letter by letter.
    tx.transationType = s("");
    tx.hrId = s("h-1");
    _ns1__findTransactionDetailsResponse txResp;
    sent = send("findTransactionDetails", [&](auto& p) { return p.findTransactionDetails(&tx, txResp); });
    ASSERT_EQ(SOAP_OK, sent.rc);
    EXPECT_EQ("\"urn:findTransactionDetails\"", sent.action);
    EXPECT_EQ(expected("<u:findTransactionDetails><u:pageVo xsi:type=\"rv:HrPageVo\"><rv:pageNo>1</rv:pageNo>"
                       "<rv:pageSize>10</rv:pageSize><rv:totalCount>25</rv:totalCount><rv:totalPages>3</rv:totalPages>"
                       "</u:pageVo><u:startDate>2024-03-01</u:startDate><u:endDate>2024-03-31</u:endDate>"
                       "<u:transationType></u:transationType><u:hrId>h-1</u:hrId></u:findTransactionDetails>"),
              sent.body);
}

TEST_F(Requests, UserFamilySendsNestedObjectsAndBase64Photo)
{
    ns4__UserInfoVo info;
    info.id = s("h-1");
    info.name = s("王敏");
    // Set after name but written before it: the expected XML has id, mobilePhone, name, workLong.
    // The order on the wire comes from the class's element table, not from the order of
    // assignment.
    info.mobilePhone = s("13800000001");
    int workLong = 6;
    info.workLong = &workLong;
    ns4__UserVo user;
    bool enabled = true;
    user.accountName = s("hr_demo");
    user.enabled = &enabled;
    user.id = s("a-1");
    user.userId = s("h-1");
    // The nested object is linked by pointer, not copied, so info must live as long as user is
    // sent. Each level writes an xsi:type of its own, first usr:UserVo and then usr:UserInfoVo.
    user.userInfoVo = &info;
    // The fourth byte is zero, so the data cannot be handled as a C string. In base64 the bytes 50
    // 4E 47 give "UE5H" and the remaining 00 01 give "AAE=", where one "=" fills the last group.
    static unsigned char bytes[] = {'P', 'N', 'G', 0, 1};
    xsd__base64Binary photo;
    photo.__ptr = bytes;
    // The length comes from this field alone. It must equal the number of bytes at __ptr, since no
    // terminator is looked for.
    photo.__size = 5;
    _ns1__saveUser req;
    req.userVo = &user;
    req.photo = &photo;
    _ns1__saveUserResponse resp;
    Sent sent = send("saveUser", [&](auto& p) { return p.saveUser(&req, resp); });
    ASSERT_EQ(SOAP_OK, sent.rc);
    EXPECT_EQ("\"urn:saveUser\"", sent.action);
    EXPECT_EQ(expected("<u:saveUser><u:userVo xsi:type=\"usr:UserVo\"><usr:accountName>hr_demo</usr:accountName>"
                       "<usr:enabled>true</usr:enabled><usr:id>a-1</usr:id><usr:userId>h-1</usr:userId>"
                       "<usr:userInfoVo xsi:type=\"usr:UserInfoVo\"><usr:id>h-1</usr:id>"
                       "<usr:mobilePhone>13800000001</usr:mobilePhone><usr:name>王敏</usr:name>"
                       "<usr:workLong>6</usr:workLong></usr:userInfoVo></u:userVo>"
                       "<u:photo>UE5HAAE=</u:photo></u:saveUser>"),
              sent.body);

    _ns1__loginSuccCallback login;
    login.userVo = &user;
    login.ClientId = s("cli-1");
    // login.userVo points to this same user object, so clearing the field after linking still
    // affects the request. The expected XML then ends the user after userId, without a userInfoVo
    // element.
    user.userInfoVo = nullptr;
    _ns1__loginSuccCallbackResponse loginResp;
    sent = send("loginSuccCallback", [&](auto& p) { return p.loginSuccCallback(&login, loginResp); });
    ASSERT_EQ(SOAP_OK, sent.rc);
    EXPECT_EQ(
        expected("<u:loginSuccCallback><u:userVo xsi:type=\"usr:UserVo\"><usr:accountName>hr_demo</usr:accountName>"
                 "<usr:enabled>true</usr:enabled><usr:id>a-1</usr:id><usr:userId>h-1</usr:userId></u:userVo>"
                 "<u:ClientId>cli-1</u:ClientId></u:loginSuccCallback>"),
        sent.body);
}

TEST_F(Requests, CompanyFamilyWritesLabelsAsRepeatedWelfares)
{
    ns4__LabelVo l1, l2;
    l1.name = s("五险一金");
    // A text field, not a truth value, so "1" is written as it stands. It is set after name but
    // goes out before it, and the second label leaves it null and has no such element.
    l1.isSelected = s("1");
    l2.name = s("年终奖 & 股票");
    ns4__LabelVo* labels[] = {&l1, &l2};
    ns8__CompanyVo company;
    // 39.5 has an exact binary form and prints as "39.5" at any sufficient precision. A value such
    // as 0.1 printed with 17 significant digits would give 0.10000000000000001 and make the
    // comparison depend on the number format.
    double latitude = 39.5;
    // False is a set value: the pointer is not null, so the element is written with the word
    // "false".
    bool renamed = false;
    company.companyName = s("示例 <Co>");
    // Two entries become two companyWelfares elements side by side, with no wrapper element around
    // them.
    company.__sizecompanyWelfares = 2;
    company.companyWelfares = labels;
    company.latitude = &latitude;
    company.nameModified = &renamed;
    _ns1__saveLastCompany req;
    req.hrId = s("h-1");
    req.companyVo = &company;
    _ns1__saveLastCompanyResponse resp;
    Sent sent = send("saveLastCompany", [&](auto& p) { return p.saveLastCompany(&req, resp); });
    ASSERT_EQ(SOAP_OK, sent.rc);
    EXPECT_EQ(expected("<u:saveLastCompany><u:hrId>h-1</u:hrId><u:companyVo xsi:type=\"grp:CompanyVo\">"
                       "<grp:companyName>示例 &lt;Co&gt;</grp:companyName>"
                       "<grp:companyWelfares xsi:type=\"usr:LabelVo\"><usr:isSelected>1</usr:isSelected>"
                       "<usr:name>五险一金</usr:name></grp:companyWelfares>"
                       "<grp:companyWelfares xsi:type=\"usr:LabelVo\"><usr:name>年终奖 &amp; 股票</usr:name>"
                       "</grp:companyWelfares><grp:latitude>39.5</grp:latitude>"
                       "<grp:nameModified>false</grp:nameModified></u:companyVo></u:saveLastCompany>"),
              sent.body);
}

TEST_F(Requests, GroupFamiliesWriteTruthValuesAndIntegers)
{
    _ns1__managerMember req;
    // Both flags are passed by address, so canShare goes out as "false" instead of vanishing. The
    // words true and false are expected, not 1 and 0.
    bool canSearch = true, canShare = false;
    int amount = 5;
    req.groupMemberId = s("g-1");
    req.canSearch = &canSearch;
    req.canShare = &canShare;
    req.amount = &amount;
    _ns1__managerMemberResponse resp;
    Sent sent = send("managerMember", [&](auto& p) { return p.managerMember(&req, resp); });
    ASSERT_EQ(SOAP_OK, sent.rc);
    EXPECT_EQ("\"urn:managerMember\"", sent.action);
    EXPECT_EQ(expected("<u:managerMember><u:groupMemberId>g-1</u:groupMemberId><u:canSearch>true</u:canSearch>"
                       "<u:canShare>false</u:canShare><u:amount>5</u:amount></u:managerMember>"),
              sent.body);

    _ns1__findInvitationRecord inv;
    int pageNo = 1;
    inv.accountId = s("a-1");
    inv.pageNo = &pageNo;
    inv.username = s("hr_demo");
    _ns1__findInvitationRecordResponse invResp;
    sent = send("findInvitationRecord", [&](auto& p) { return p.findInvitationRecord(&inv, invResp); });
    ASSERT_EQ(SOAP_OK, sent.rc);
    EXPECT_EQ(expected("<u:findInvitationRecord><u:accountId>a-1</u:accountId><u:pageNo>1</u:pageNo>"
                       "<u:username>hr_demo</u:username></u:findInvitationRecord>"),
              sent.body);

    _ns1__manageAuthoritys roles;
    // As with resId above, the comma belongs to the text, and one hrIds element is written for
    // both ids.
    roles.hrIds = s("h-2,h-3");
    roles.roles = s("search");
    _ns1__manageAuthoritysResponse rolesResp;
    sent = send("manageAuthoritys", [&](auto& p) { return p.manageAuthoritys(&roles, rolesResp); });
    ASSERT_EQ(SOAP_OK, sent.rc);
    EXPECT_EQ("\"urn:manageAuthoritys\"", sent.action);
    EXPECT_EQ(expected("<u:manageAuthoritys><u:hrIds>h-2,h-3</u:hrIds><u:roles>search</u:roles></u:manageAuthoritys>"),
              sent.body);
}

TEST_F(Requests, EveryOperationSendsUrnActionAndItsRequestElement)
{
    // A table of all operations with a request element: the default-made
    // request goes out as its bare element under "urn:<operation>".
#define QK_OP(name)                                                                                                    \
    {                                                                                                                  \
#name, [](UserInfoServiceSoap11BindingProxy &p) {                                                \
         _ns1__##name req;                                                                            \
         _ns1__##name##Response resp;                                                                 \
         return p.name(&req, resp);                                                                   \
     }                     \
    }
    // Each entry derives its name, its request and response types and its method from one token,
    // so they cannot disagree. This needs a type _ns1__<name> beside _ns1__<name>Response, and
    // thus getAllProvince, getBalanceCreditsRate and getSystemAuthority, called with a response
    // only, are not listed. A new operation with a request element needs one more QK_OP line.
    const std::vector<std::pair<std::string, std::function<int(UserInfoServiceSoap11BindingProxy&)>>> ops = {
        QK_OP(addGroupMember),
        QK_OP(getTheGroupMember),
        QK_OP(getDistrictVo),
        QK_OP(findUserGroupAdminId),
        QK_OP(findApplyPayDetail),
        QK_OP(getCompanyAppendix),
        QK_OP(getProvince),
        QK_OP(loginSuccCallback),
        QK_OP(saveCompanyInfo),
        QK_OP(getNewMessage),
        QK_OP(modifyReadFlag),
        QK_OP(saveUserInfo),
        QK_OP(checkCompanyOfEmail),
        QK_OP(findTransactionDetails),
        QK_OP(findInvitationRecord),
        QK_OP(saveUser),
        QK_OP(getCountyVosByCityDisCode),
        QK_OP(getUserBalanceCash),
        QK_OP(findGroupMember),
        QK_OP(managerMembers),
        QK_OP(isGroupMember),
        QK_OP(auditApplyPay),
        QK_OP(manageAuthoritys),
        QK_OP(getPurchaseResumeCount),
        QK_OP(getBalance),
        QK_OP(findPendingApplyPay),
        QK_OP(getDistrictVoByDistCode),
        QK_OP(deleteSystemNotice),
        QK_OP(getAutoImportResumeFlag),
        QK_OP(getGroupMembers),
        QK_OP(getLastOfficeCompany),
        QK_OP(getCountyVos),
        QK_OP(replyInvitation),
        QK_OP(isTheGroupMember),
        QK_OP(managerMember),
        QK_OP(invitationBecomeGroupMembers),
        QK_OP(getSystemNoticeCount),
        QK_OP(findExcangeResumes),
        QK_OP(getNewestTakeOfficeRecord),
        QK_OP(findUserByLoginName),
        QK_OP(getUserInfoVoByMemberId),
        QK_OP(getQkCompanyId),
        QK_OP(isGroupAdmin),
        QK_OP(delGroupMember),
        QK_OP(getCompanyLabelVo),
        QK_OP(purchaseCredits),
        QK_OP(checkCredits),
        QK_OP(getCityVos),
        QK_OP(applyPay),
        QK_OP(getUserCredits),
        QK_OP(exchangeShareResumes),
        QK_OP(findApprovaledApplyPayRecord),
        QK_OP(delGroupMembers),
        QK_OP(manageAuthority),
        QK_OP(saveLastCompany),
        QK_OP(getSystemNotice),
        QK_OP(getGroupMemberArray),
        QK_OP(findCanSearch),
    };
#undef QK_OP
    // The checks in this loop are EXPECT, so one failing operation does not hide those after it,
    // and the streamed name tells which one failed.
    for (const auto& op : ops) {
        Sent sent = send(op.first, op.second);
        EXPECT_EQ(SOAP_OK, sent.rc) << op.first;
        EXPECT_EQ("\"urn:" + op.first + "\"", sent.action) << op.first;
        // For getBalance this expects <u:getBalance/> with no children. A field that a
        // default-made request failed to initialise could show up here as an extra element.
        EXPECT_EQ(expected("<u:" + op.first + "/>"), sent.body) << op.first;
    }
}

} // namespace
