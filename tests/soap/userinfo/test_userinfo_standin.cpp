// The user information operations that the client calls, against the
// stand-in server: answers from its seed data, and the changes that the
// writing operations make visible to the reading ones.

#include <gtest/gtest.h>

#include <string>

#include "StandinLogin.h"
#include "StandinProcess.h"
#include "UserInfoServiceClient.h"
#include "soap/common/Binding.h"
#include "soap/common/Envelope.h"

using namespace UserInfoService;

namespace {

// This is the id of the account that logs in as hr_demo. SetUp logs that account in before each
// test, so requests carrying kHr are the account asking about itself.
const char* const kHr = "h0000000-0000-4000-8000-000000000001";
const char* const kCompany = "c0000000-0000-4000-8000-000000000001";

// The request structs hold plain char* members, so the const of a literal has to be cast away. The
// text must only be read through the result, since writing to a string literal is undefined
// behaviour. No copy is made either: a pointer taken from a std::string is good only while that
// string lives.
char* s(const char* text)
{
    return const_cast<char*>(text);
}
// A std::string built from a null pointer is undefined behaviour, and response members may be
// null. The marker text turns a missing member into a readable mismatch and keeps it distinct from
// one that is present but empty.
std::string str(const char* p)
{
    return p ? std::string(p) : std::string("<null>");
}

// One server process serves the whole suite, while each test gets its own proxy and a new login as
// hr_demo. Nothing here puts the server's data back between tests, so a test that writes should
// not spoil a figure that a later one expects. The credits test, for example, counts on finding
// exactly 500 points.
class Standin : public ::testing::Test
{
protected:
    // Runs once before the first test of the suite, so the cost of starting the process is paid
    // once.
    static void SetUpTestSuite() { server = new qk::test::StandinProcess(); }
    static void TearDownTestSuite()
    {
        delete server;
        server = nullptr;
    }
    void SetUp() override
    {
        // A fatal failure in SetUp makes gtest skip the test body, so a server that did not start
        // shows its own error output instead of a string of failed calls.
        ASSERT_TRUE(server->ok()) << server->errorOutput().constData();
        // Kept in a member because the proxy is set up with a bare pointer into this string. It is
        // declared before the proxy and so outlives it. Assigning to it again during a test could
        // leave that pointer dangling.
        endpoint = server->url("/hr/services/UserInfoService.UserInfoServiceHttpSoap11Endpoint/");
        qk::soap::prepareProxy(proxy, serviceDescription(), endpoint.c_str());
        // Each test therefore starts as hr_demo. A test that logs in as someone else has to switch
        // back before it sends requests for kHr again.
        ASSERT_TRUE(qk::test::loginAs(endpoint, "hr_demo")); // as the client's login
    }
    // gtest runs TearDown even when the body stopped at a failed ASSERT, so the reset does not
    // depend on a test reaching its last line.
    void TearDown() override { qk::soap::resetHeaderUserNameForTests(); }
    // Streamed into the assertions, where gtest evaluates it only on failure. It reads the error
    // from the proxy, so it describes the latest call made on it.
    std::string why() { return qk::soap::errorText(&proxy); }

    static qk::test::StandinProcess* server;
    std::string endpoint;
    UserInfoServiceSoap11BindingProxy proxy;
};

// A static data member needs this definition outside the class. It stays null until SetUpTestSuite
// runs and is null again after the teardown.
qk::test::StandinProcess* Standin::server = nullptr;

TEST_F(Standin, LoginRoadAnswersFromTheSeededAccount)
{
    ns4__UserVo user;
    user.userId = s(kHr);
    _ns1__loginSuccCallback login;
    // The request stores the address of the local object, not its content. The object must outlive
    // the call, and a later change to it changes the next request as well.
    login.userVo = &user;
    login.ClientId = s("client-1");
    _ns1__loginSuccCallbackResponse loginResp;
    ASSERT_EQ(SOAP_OK, proxy.loginSuccCallback(&login, loginResp)) << why();
    // Results arrive as pointers, so the null check is an ASSERT: it ends the test before the next
    // line would dereference a missing value.
    ASSERT_NE(nullptr, loginResp.return_);
    EXPECT_TRUE(*loginResp.return_);

    _ns1__getNewestTakeOfficeRecord office;
    office.hrId = s(kHr);
    _ns1__getNewestTakeOfficeRecordResponse officeResp;
    ASSERT_EQ(SOAP_OK, proxy.getNewestTakeOfficeRecord(&office, officeResp)) << why();
    EXPECT_EQ("t0000000-0000-4000-8000-000000000001", str(officeResp.return_));

    // A member of the demo HR's group asks for its administrator.
    ASSERT_TRUE(qk::test::loginAs(endpoint, "hr_chen"));
    _ns1__findUserGroupAdminId admin;
    // This is hr_chen's own id, matching the login just above. The answer expected is kHr, which
    // makes the demo HR the administrator of the group that the payment and group tests rely on.
    admin.hrId = s("h0000000-0000-4000-8000-000000000002");
    _ns1__findUserGroupAdminIdResponse adminResp;
    ASSERT_EQ(SOAP_OK, proxy.findUserGroupAdminId(&admin, adminResp)) << why();
    EXPECT_EQ(kHr, str(adminResp.return_));
    // Back to the first account, so that the refused calls below differ from the accepted ones
    // above in the user id alone.
    ASSERT_TRUE(qk::test::loginAs(endpoint, "hr_demo"));

    // Another user: no take-office record, and no callback in its name.
    office.hrId = s("nobody");
    // A new response object, so the null check below cannot be confused by the record that
    // officeResp already holds.
    _ns1__getNewestTakeOfficeRecordResponse noOffice;
    EXPECT_EQ(SOAP_CLI_FAULT, proxy.getNewestTakeOfficeRecord(&office, noOffice));
    EXPECT_EQ(nullptr, noOffice.return_);
    // The login request still points at this object, so changing the id here is enough to change
    // what is sent.
    user.userId = s("nobody");
    _ns1__loginSuccCallbackResponse noLogin;
    EXPECT_EQ(SOAP_CLI_FAULT, proxy.loginSuccCallback(&login, noLogin));
    EXPECT_EQ(nullptr, noLogin.return_);
}

TEST_F(Standin, CompanyIsReadWithLabelsAndSavedBack)
{
    _ns1__getLastOfficeCompany get;
    get.hrId = s(kHr);
    _ns1__getLastOfficeCompanyResponse got;
    ASSERT_EQ(SOAP_OK, proxy.getLastOfficeCompany(&get, got)) << why();
    ASSERT_NE(nullptr, got.return_);
    EXPECT_EQ(kCompany, str(got.return_->id));
    EXPECT_EQ("示例科技有限公司", str(got.return_->companyName));
    // Fatal because the next line reads index 2, which exists only with at least three labels.
    ASSERT_EQ(3, got.return_->__sizecompanyWelfares);
    // The name contains an ampersand, which XML must escape. The comparison therefore also shows
    // that the text survives the trip through the envelope.
    EXPECT_EQ("年终奖 & 股票", str(got.return_->companyWelfares[2]->name));

    _ns1__getCompanyLabelVo labels;
    labels.companyId = s(kCompany);
    _ns1__getCompanyLabelVoResponse labelsResp;
    ASSERT_EQ(SOAP_OK, proxy.getCompanyLabelVo(&labels, labelsResp)) << why();
    ASSERT_EQ(3, labelsResp.__sizereturn_);
    EXPECT_EQ("五险一金", str(labelsResp.return_[0]->name));

    _ns1__getQkCompanyId qk;
    qk.companyId = s(kCompany);
    _ns1__getQkCompanyIdResponse qkResp;
    ASSERT_EQ(SOAP_OK, proxy.getQkCompanyId(&qk, qkResp)) << why();
    EXPECT_EQ("QK-10001", str(qkResp.return_));

    // Save a new name and one label; read back.
    ns4__LabelVo welfare;
    welfare.name = s("免费午餐");
    // The second slot is null on purpose and is still counted in the size set below. Of the two
    // slots sent, one label is expected back, so a null entry must not turn into an empty label.
    ns4__LabelVo* list[] = {&welfare, nullptr};
    ns8__CompanyVo company;
    company.companyName = s("示例科技（北京）有限公司");
    company.ofEmail = s("jobs@company.example.com");
    company.__sizecompanyWelfares = 2;
    company.companyWelfares = list;
    _ns1__saveLastCompany save;
    save.hrId = s(kHr);
    save.companyVo = &company;
    _ns1__saveLastCompanyResponse saved;
    ASSERT_EQ(SOAP_OK, proxy.saveLastCompany(&save, saved)) << why();
    // The company object carries no id, so the record is found through hrId. Getting kCompany back
    // shows that the existing company was updated and no second one created.
    EXPECT_EQ(kCompany, str(saved.return_));

    ASSERT_EQ(SOAP_OK, proxy.getLastOfficeCompany(&get, got)) << why();
    EXPECT_EQ("示例科技（北京）有限公司", str(got.return_->companyName));
    EXPECT_EQ("jobs@company.example.com", str(got.return_->ofEmail));
    // The company had three labels before and has one now: a list that is sent replaces the stored
    // list and is not added to it.
    ASSERT_EQ(1, got.return_->__sizecompanyWelfares);
    EXPECT_EQ("免费午餐", str(got.return_->companyWelfares[0]->name));

    // No company object: no id comes back.
    save.companyVo = nullptr;
    // The call itself succeeds and only the result is missing. The response object held kCompany
    // from the earlier save, so the null has to come from this answer.
    ASSERT_EQ(SOAP_OK, proxy.saveLastCompany(&save, saved));
    EXPECT_EQ(nullptr, saved.return_);
}

TEST_F(Standin, SavingTheCompanyKeepsWhatTheRequestLeavesOut)
{
    // A whole record first, with a label that has its own text.
    ns4__LabelVo full;
    full.name = s("五险一金");
    full.type = s("1");
    full.detail = s("按国家规定缴纳");
    full.isSelected = s("1");
    full.createType = s("1");
    ns4__LabelVo* fullList[] = {&full};
    ns8__CompanyVo whole;
    whole.companyName = s("示例科技有限公司");
    whole.ofIndustry = s("0101");
    whole.industryKind = s("01");
    whole.companyScale = s("3");
    whole.companyProperty = s("2");
    whole.address = s("北京市海淀区中关村大街1号");
    whole.companyTelephone = s("010-12345678");
    whole.ofEmail = s("hr@company.example.com");
    whole.homepage = s("http://company.example.com");
    whole.companyProfile = s("一家示例公司。");
    whole.postCode = s("100080");
    whole.linkman = s("王经理");
    whole.ofMobilePhone = s("13800000000");
    whole.ofTelephone = s("010-87654321");
    whole.companyLogo = s("/company/logo.png");
    whole.__sizecompanyWelfares = 1;
    whole.companyWelfares = fullList;
    // Saving a full record first gives the test a known starting point, whatever an earlier test
    // of the suite left in the company.
    _ns1__saveLastCompany first;
    first.hrId = s(kHr);
    first.companyVo = &whole;
    _ns1__saveLastCompanyResponse firstSaved;
    ASSERT_EQ(SOAP_OK, proxy.saveLastCompany(&first, firstSaved)) << why();

    _ns1__getLastOfficeCompany get;
    get.hrId = s(kHr);
    _ns1__getLastOfficeCompanyResponse before;
    ASSERT_EQ(SOAP_OK, proxy.getLastOfficeCompany(&get, before)) << why();
    ASSERT_NE(nullptr, before.return_);
    // The strings behind this pointer were deserialized into the proxy's soap context. They are
    // compared again after several more calls, so the proxy must not be cleared in between, and
    // the later reads use response objects of their own.
    const ns8__CompanyVo* was = before.return_;
    // Guards the comparison further down. If the first save had stored nothing, before and after
    // would both be null and would count as equal.
    ASSERT_EQ("北京市海淀区中关村大街1号", str(was->address));
    const int labelCount = was->__sizecompanyWelfares;
    ASSERT_EQ(1, labelCount);

    // A peer sends the name alone, and empties the home page.
    ns8__CompanyVo company;
    // Only the name and the home page are set on this object. Its other members stay null, which
    // is how a request leaves a field out, and its label count stays at its default.
    company.companyName = s("只改名称有限公司");
    company.homepage = s("");
    _ns1__saveLastCompany save;
    save.hrId = s(kHr);
    save.companyVo = &company;
    _ns1__saveLastCompanyResponse saved;
    ASSERT_EQ(SOAP_OK, proxy.saveLastCompany(&save, saved)) << why();

    _ns1__getLastOfficeCompanyResponse after;
    ASSERT_EQ(SOAP_OK, proxy.getLastOfficeCompany(&get, after)) << why();
    const ns8__CompanyVo* now = after.return_;
    ASSERT_NE(nullptr, now);
    EXPECT_EQ("只改名称有限公司", str(now->companyName));
    EXPECT_EQ("", str(now->homepage));
    // Pairs each field that the second request left out with its value before and after. The name
    // and the home page are missing from the table because that request changes them.
    const std::pair<const char*, std::pair<char*, char*>> kept[] = {
        {"address", {was->address, now->address}},
        {"profile", {was->companyProfile, now->companyProfile}},
        {"industry", {was->ofIndustry, now->ofIndustry}},
        {"industryKind", {was->industryKind, now->industryKind}},
        {"scale", {was->companyScale, now->companyScale}},
        {"nature", {was->companyProperty, now->companyProperty}},
        {"telephone", {was->companyTelephone, now->companyTelephone}},
        {"email", {was->ofEmail, now->ofEmail}},
        {"postCode", {was->postCode, now->postCode}},
        {"linkman", {was->linkman, now->linkman}},
        {"mobile", {was->ofMobilePhone, now->ofMobilePhone}},
        {"ofTelephone", {was->ofTelephone, now->ofTelephone}},
        {"logo", {was->companyLogo, now->companyLogo}},
    };
    // Both sides go through str, so a field that got lost shows up as the null marker, and the
    // streamed name tells which one it was.
    for (const auto& field : kept)
        EXPECT_EQ(str(field.second.first), str(field.second.second)) << field.first;
    // Fatal because the next step reads the first label. Together with the company test this fixes
    // the rule: a list that is sent replaces the labels, and a request with no list leaves them
    // alone.
    ASSERT_EQ(labelCount, now->__sizecompanyWelfares) << "a request without labels keeps them";

    // A label sent again by its id with only its choice keeps its text.
    const std::string labelId = str(now->companyWelfares[0]->id);
    // With an id the server merges into the stored label: the choice goes from 1 to 0, while name,
    // type, detail and createType, all unset here, have to come back as first saved.
    ns4__LabelVo choice;
    choice.id = s(labelId.c_str());
    choice.isSelected = s("0");
    ns4__LabelVo* list[] = {&choice};
    // Has labels and no name, the reverse of the previous request, so the company name must now
    // survive as well.
    ns8__CompanyVo labelsOnly;
    labelsOnly.__sizecompanyWelfares = 1;
    labelsOnly.companyWelfares = list;
    save.companyVo = &labelsOnly;
    ASSERT_EQ(SOAP_OK, proxy.saveLastCompany(&save, saved)) << why();
    _ns1__getLastOfficeCompanyResponse chosen;
    ASSERT_EQ(SOAP_OK, proxy.getLastOfficeCompany(&get, chosen)) << why();
    ASSERT_EQ(1, chosen.return_->__sizecompanyWelfares);
    const ns4__LabelVo* label = chosen.return_->companyWelfares[0];
    EXPECT_EQ(labelId, str(label->id));
    EXPECT_EQ("0", str(label->isSelected));
    EXPECT_EQ("五险一金", str(label->name));
    EXPECT_EQ("1", str(label->type));
    EXPECT_EQ("按国家规定缴纳", str(label->detail));
    EXPECT_EQ("1", str(label->createType));
    EXPECT_EQ("只改名称有限公司", str(chosen.return_->companyName));
    // Compared with the very first read, which shows that the address has come through two partial
    // saves.
    EXPECT_EQ(str(was->address), str(chosen.return_->address));
}

TEST_F(Standin, CreditsBalancesAndPurchases)
{
    _ns1__getUserCredits credits;
    credits.hrId = s(kHr);
    _ns1__getUserCreditsResponse creditsResp;
    ASSERT_EQ(SOAP_OK, proxy.getUserCredits(&credits, creditsResp)) << why();
    ASSERT_NE(nullptr, creditsResp.return_);
    // Copied out as a number because the same response object is filled again after the purchase.
    const double before = *creditsResp.return_;
    EXPECT_DOUBLE_EQ(500, before);

    int more = 25;
    _ns1__purchaseCredits buy;
    // The purchase names the account by its login name, while the credits are read by id. Both
    // must lead to the same account for the sum below to work out: 500 + 25 = 525.
    buy.username = s("hr_demo");
    buy.credits = &more;
    _ns1__purchaseCreditsResponse bought;
    ASSERT_EQ(SOAP_OK, proxy.purchaseCredits(&buy, bought)) << why();
    ASSERT_NE(nullptr, bought.return_);
    EXPECT_TRUE(*bought.return_);
    ASSERT_EQ(SOAP_OK, proxy.getUserCredits(&credits, creditsResp));
    EXPECT_DOUBLE_EQ(before + 25, *creditsResp.return_);

    // Nothing to buy, or no such account: refused.
    int none = 0;
    buy.credits = &none;
    // A refused purchase is an ordinary answer carrying false, not a fault, so the call still
    // returns SOAP_OK.
    ASSERT_EQ(SOAP_OK, proxy.purchaseCredits(&buy, bought));
    EXPECT_FALSE(*bought.return_);

    _ns1__checkCredits check; // sent with both members unset, as the call layer does
    _ns1__checkCreditsResponse checked;
    ASSERT_EQ(SOAP_OK, proxy.checkCredits(&check, checked)) << why();
    ASSERT_NE(nullptr, checked.return_);
    EXPECT_FALSE(*checked.return_);

    _ns1__getBalanceCreditsRateResponse rate;
    // This operation takes no input, so the proxy method has only the response as its parameter.
    ASSERT_EQ(SOAP_OK, proxy.getBalanceCreditsRate(rate)) << why();
    ASSERT_NE(nullptr, rate.return_);
    EXPECT_EQ(10, *rate.return_);

    _ns1__getPurchaseResumeCount count;
    count.hrId = s(kHr);
    _ns1__getPurchaseResumeCountResponse countResp;
    ASSERT_EQ(SOAP_OK, proxy.getPurchaseResumeCount(&count, countResp)) << why();
    EXPECT_EQ(4, *countResp.return_);

    _ns1__getBalance balance;
    balance.username = s("hr_demo");
    _ns1__getBalanceResponse balanceResp;
    ASSERT_EQ(SOAP_OK, proxy.getBalance(&balance, balanceResp)) << why();
    // At the rate of 10 points per unit read above, 25 points cost 2.5, which leaves 1198. The
    // literal 25.0 matters: 25 / 10 in integers would give 2. The sum also shows that the refused
    // purchase of zero points took no money, and it holds only after the purchase earlier in this
    // test.
    EXPECT_DOUBLE_EQ(1200.5 - 25.0 / 10, *balanceResp.return_); // the 25 points bought were paid for

    _ns1__getUserBalanceCash cash;
    cash.hrId = s(kHr);
    _ns1__getUserBalanceCashResponse cashResp;
    ASSERT_EQ(SOAP_OK, proxy.getUserBalanceCash(&cash, cashResp)) << why();
    EXPECT_DOUBLE_EQ(300.25, *cashResp.return_);

    // The purchase shows in the transactions, newest first.
    ns11__HrPageVo page;
    // With two entries to a page, the 12 transactions expected below make 6 pages, and a single
    // answer carries just the first two.
    int pageNo = 1, pageSize = 2;
    page.pageNo = &pageNo;
    page.pageSize = &pageSize;
    _ns1__findTransactionDetails tx;
    tx.pageVo = &page;
    tx.hrId = s(kHr);
    tx.startDate = s("");
    tx.endDate = s("");
    tx.transationType = s("");
    _ns1__findTransactionDetailsResponse txResp;
    ASSERT_EQ(SOAP_OK, proxy.findTransactionDetails(&tx, txResp)) << why();
    ASSERT_NE(nullptr, txResp.return_);
    EXPECT_EQ(12, *txResp.return_->totalCount); // with sql/97_account_notices.sql
    EXPECT_EQ(6, *txResp.return_->totalPages);
    ASSERT_EQ(2, txResp.return_->__sizetransactionDetailVos);
    EXPECT_DOUBLE_EQ(25, *txResp.return_->transactionDetailVos[0]->changeCredits);

    // A date range and a type narrow it.
    tx.startDate = s("2024-03-02");
    tx.endDate = s("2024-03-05");
    ASSERT_EQ(SOAP_OK, proxy.findTransactionDetails(&tx, txResp)) << why();
    // The range covers 2 to 5 March 2024 and has to leave one entry. The page object is unchanged,
    // so this is still the first page, now of the narrowed list.
    ASSERT_EQ(1, txResp.return_->__sizetransactionDetailVos);
    EXPECT_EQ("下载简历", str(txResp.return_->transactionDetailVos[0]->remark));
    // The range is taken back before the type is set, so that each filter is tested without the
    // other.
    tx.startDate = s("");
    tx.endDate = s("");
    tx.transationType = s("3");
    ASSERT_EQ(SOAP_OK, proxy.findTransactionDetails(&tx, txResp)) << why();
    ASSERT_EQ(1, txResp.return_->__sizetransactionDetailVos);
    EXPECT_EQ("交换简历", str(txResp.return_->transactionDetailVos[0]->remark));
}

TEST_F(Standin, PaymentApplicationsAreFiledAuditedAndListed)
{
    _ns1__findPendingApplyPay pending;
    pending.hrId = s(kHr);
    _ns1__findPendingApplyPayResponse pendingResp;
    ASSERT_EQ(SOAP_OK, proxy.findPendingApplyPay(&pending, pendingResp)) << why();
    ASSERT_NE(nullptr, pendingResp.return_);
    ASSERT_EQ(1, pendingResp.return_->__sizeapplyBePaidVos);
    // Copied because pendingResp is overwritten by the next listing, while this id is needed for
    // the decisions and the final check.
    const std::string seeded = str(pendingResp.return_->applyBePaidVos[0]->id);

    // A member of the group asks the demo HR to pay.
    ASSERT_TRUE(qk::test::loginAs(endpoint, "hr_chen"));
    int amount = 60;
    _ns1__applyPay apply;
    // The applicant is the account just logged in, and the respondent is its group's
    // administrator. The checks at the end of the test change one of these conditions at a time.
    apply.applyHrId = s("h0000000-0000-4000-8000-000000000002");
    apply.RespondentHrId = s(kHr);
    apply.amount = &amount;
    _ns1__applyPayResponse applied;
    ASSERT_EQ(SOAP_OK, proxy.applyPay(&apply, applied)) << why();
    EXPECT_TRUE(*applied.return_);
    ASSERT_TRUE(qk::test::loginAs(endpoint, "hr_demo"));
    ASSERT_EQ(SOAP_OK, proxy.findPendingApplyPay(&pending, pendingResp)) << why();
    // One application from the seed plus the one just filed.
    EXPECT_EQ(2, pendingResp.return_->__sizeapplyBePaidVos);
    EXPECT_EQ(2, *pendingResp.return_->totalCount);

    // Approving the seeded one takes it off the pending list.
    ns4__ApplyBePaidVo audit;
    double approved = 80;
    audit.id = s(seeded.c_str());
    audit.status = s("1");
    audit.approvedAmount = &approved;
    audit.approvedTime = s("2099-01-01 00:00:00");
    _ns1__auditApplyPay auditReq;
    auditReq.applyBePaidVo = &audit;
    _ns1__auditApplyPayResponse audited;
    ASSERT_EQ(SOAP_OK, proxy.auditApplyPay(&auditReq, audited)) << why();
    EXPECT_TRUE(*audited.return_);
    ASSERT_EQ(SOAP_OK, proxy.findPendingApplyPay(&pending, pendingResp)) << why();
    // Two were waiting and one has been decided. What is left is hr_chen's request for 60.
    EXPECT_EQ(1, pendingResp.return_->__sizeapplyBePaidVos);

    // A decided application stays decided: deciding it again, either way,
    // or another amount, is refused and changes nothing; so is one decided
    // before (the seed's approved one).
    _ns1__getBalance balance;
    balance.username = s("hr_demo");
    _ns1__getBalanceResponse balanceBefore, balanceAfter;
    ASSERT_EQ(SOAP_OK, proxy.getBalance(&balance, balanceBefore)) << why();
    ASSERT_NE(nullptr, balanceBefore.return_);
    // The rows try the same decision with another amount, the opposite decision with the same
    // amount, and a change to an application that was already decided in the seed.
    const struct
    {
        const char *id, *status;
        double amount;
    } again[] = {
        {seeded.c_str(), "1", 500}, {seeded.c_str(), "2", 80}, {"ap000000-0000-4000-8000-000000000001", "2", 10}};
    for (const auto& c : again) {
        SCOPED_TRACE(std::string(c.id) + " as " + c.status);
        ns4__ApplyBePaidVo decided;
        // approvedAmount needs a pointer to a modifiable double, and the table is const, so each
        // round works on a copy. It hides the outer amount only inside the loop; the outer one is
        // still 60 afterwards.
        double amount = c.amount;
        decided.id = s(c.id);
        decided.status = s(c.status);
        decided.approvedAmount = &amount;
        decided.approvedTime = s("2099-02-02 00:00:00");
        _ns1__auditApplyPay decideAgain;
        decideAgain.applyBePaidVo = &decided;
        ASSERT_EQ(SOAP_OK, proxy.auditApplyPay(&decideAgain, audited)) << why();
        ASSERT_NE(nullptr, audited.return_);
        // The shared response last held true from the accepted decision, so false must come from
        // this call. As with the refused purchase, the refusal is a normal answer.
        EXPECT_FALSE(*audited.return_);
    }
    ASSERT_EQ(SOAP_OK, proxy.getBalance(&balance, balanceAfter)) << why();
    ASSERT_NE(nullptr, balanceAfter.return_);
    // The first row asks for 500 and would show up here if a refused decision still moved money.
    EXPECT_DOUBLE_EQ(*balanceBefore.return_, *balanceAfter.return_);
    ASSERT_EQ(SOAP_OK, proxy.findPendingApplyPay(&pending, pendingResp)) << why();
    EXPECT_EQ(1, pendingResp.return_->__sizeapplyBePaidVos);

    _ns1__findApprovaledApplyPayRecord record;
    record.hrId = s(kHr);
    _ns1__findApprovaledApplyPayRecordResponse recordResp;
    ASSERT_EQ(SOAP_OK, proxy.findApprovaledApplyPayRecord(&record, recordResp)) << why();
    ASSERT_NE(nullptr, recordResp.return_);
    // Two applications are approved by now, the seed's and the one decided above, yet the answer
    // holds a single record. It must be the one decided here.
    EXPECT_EQ(seeded, str(recordResp.return_->id));
    ASSERT_NE(nullptr, recordResp.return_->approvedAmount);
    // The amount is the 80 of the accepted decision, not the 500 that was tried afterwards.
    EXPECT_DOUBLE_EQ(80, *recordResp.return_->approvedAmount);

    _ns1__findApplyPayDetail detail;
    detail.hrId = s(kHr);
    _ns1__findApplyPayDetailResponse detailResp;
    ASSERT_EQ(SOAP_OK, proxy.findApplyPayDetail(&detail, detailResp)) << why();
    // This list is not limited to one state: it has the seed's approved application, the one
    // approved in this test and hr_chen's, which is still pending.
    EXPECT_EQ(3, detailResp.return_->__sizeapplyBePaidVos);

    // An application goes to the applicant's group admin only: one to a
    // colleague, to another account or to oneself is filed nowhere.
    const struct
    {
        const char *login, *applicant, *respondent;
    } strays[] = {
        {"hr_chen", "h0000000-0000-4000-8000-000000000002", "h0000000-0000-4000-8000-000000000003"},
        {"hr_zhou", "h0000000-0000-4000-8000-000000000003", "h0000000-0000-4000-8000-000000000002"},
        {"hr_chen", "h0000000-0000-4000-8000-000000000002", "h0000000-0000-4000-8000-000000000002"},
        {"hr_chen", "h0000000-0000-4000-8000-000000000002", ""},
    };
    for (const auto& c : strays) {
        SCOPED_TRACE(std::string(c.login) + " to " + c.respondent);
        ASSERT_TRUE(qk::test::loginAs(endpoint, c.login));
        _ns1__applyPay stray;
        stray.applyHrId = s(c.applicant);
        stray.RespondentHrId = s(c.respondent);
        stray.amount = &amount;
        ASSERT_EQ(SOAP_OK, proxy.applyPay(&stray, applied)) << why();
        ASSERT_NE(nullptr, applied.return_);
        EXPECT_FALSE(*applied.return_);
    }
    // Nothing waits in the colleagues' lists.
    for (const auto& who : {std::make_pair("hr_chen", "h0000000-0000-4000-8000-000000000002"),
                            std::make_pair("hr_zhou", "h0000000-0000-4000-8000-000000000003")}) {
        // Each list is read by its owner, because the id in the request has to belong to the
        // account that is logged in.
        ASSERT_TRUE(qk::test::loginAs(endpoint, who.first));
        _ns1__findPendingApplyPay theirs;
        theirs.hrId = s(who.second);
        ASSERT_EQ(SOAP_OK, proxy.findPendingApplyPay(&theirs, pendingResp)) << why();
        ASSERT_NE(nullptr, pendingResp.return_);
        EXPECT_EQ(0, pendingResp.return_->__sizeapplyBePaidVos) << who.first;
    }

    // An application without an amount is refused; so is one in another's name.
    ASSERT_TRUE(qk::test::loginAs(endpoint, "hr_chen"));
    apply.amount = nullptr;
    ASSERT_EQ(SOAP_OK, proxy.applyPay(&apply, applied));
    EXPECT_FALSE(*applied.return_);
    // The amount is restored first, so that the next refusal can only be due to the applicant's
    // id.
    apply.amount = &amount;
    apply.applyHrId = s(kHr);
    // The two kinds of refusal differ: a request with unusable content gets false in a normal
    // answer, while acting in another account's name gets a client fault.
    EXPECT_EQ(SOAP_CLI_FAULT, proxy.applyPay(&apply, applied));
}

TEST_F(Standin, NoticesAndMessages)
{
    ns15__PageVo page;
    int pageNo = 1, pageSize = 10;
    page.pageNo = &pageNo;
    page.pageSize = &pageSize;
    _ns1__getSystemNotice notices;
    notices.hrId = s(kHr);
    notices.pageVo = &page;
    notices.startDate = s("2024-03-01");
    notices.endDate = s("2024-03-06");
    _ns1__getSystemNoticeResponse noticesResp;
    ASSERT_EQ(SOAP_OK, proxy.getSystemNotice(&notices, noticesResp)) << why();
    ASSERT_NE(nullptr, noticesResp.return_);
    ASSERT_EQ(2, noticesResp.return_->__sizereceiveMessages);
    EXPECT_EQ("简历交换邀请", str(noticesResp.return_->receiveMessages[0]->title));
    EXPECT_EQ(2, *noticesResp.return_->totalCount);

    _ns1__getSystemNoticeCount count;
    count.hrId = s(kHr);
    _ns1__getSystemNoticeCountResponse countResp;
    ASSERT_EQ(SOAP_OK, proxy.getSystemNoticeCount(&count, countResp)) << why();
    // Kept as a number because countResp is filled again. Marking one message as read must then
    // lower the count from 4 to 3.
    const int unread = *countResp.return_;
    EXPECT_EQ(4, unread); // two of them are friends' shares (sql/80_share.sql)

    _ns1__modifyReadFlag read;
    read.id = s("m0000000-0000-4000-8000-000000000001");
    _ns1__modifyReadFlagResponse readResp;
    ASSERT_EQ(SOAP_OK, proxy.modifyReadFlag(&read, readResp)) << why();
    EXPECT_TRUE(*readResp.return_);
    ASSERT_EQ(SOAP_OK, proxy.getSystemNoticeCount(&count, countResp));
    EXPECT_EQ(unread - 1, *countResp.return_);

    _ns1__replyInvitation reply;
    reply.accountId = s("a0000000-0000-4000-8000-000000000001");
    reply.msgId = s("m0000000-0000-4000-8000-000000000002");
    reply.result = s("1");
    _ns1__replyInvitationResponse replied;
    ASSERT_EQ(SOAP_OK, proxy.replyInvitation(&reply, replied)) << why();
    ASSERT_NE(nullptr, replied.return_);
    EXPECT_TRUE(*replied.return_);

    _ns1__deleteSystemNotice del;
    del.msgId = s("m0000000-0000-4000-8000-000000000003");
    _ns1__deleteSystemNoticeResponse deleted;
    ASSERT_EQ(SOAP_OK, proxy.deleteSystemNotice(&del, deleted)) << why();
    EXPECT_TRUE(*deleted.return_);
    // The same request sent a second time: the call succeeds, but there is nothing left to delete
    // and the result turns false.
    ASSERT_EQ(SOAP_OK, proxy.deleteSystemNotice(&del, deleted));
    EXPECT_FALSE(*deleted.return_) << "a deleted notice is gone";
    notices.startDate = s("");
    notices.endDate = s("");
    ASSERT_EQ(SOAP_OK, proxy.getSystemNotice(&notices, noticesResp)) << why();
    // Two of the three above, the push service's recommendation notice,
    // two friends' shares (sql/80_share.sql) and the account's six
    // (sql/97_account_notices.sql): a full first page of ten.
    EXPECT_EQ(11, *noticesResp.return_->totalCount);
    EXPECT_EQ(10, noticesResp.return_->__sizereceiveMessages);

    _ns1__getNewMessage msg;
    msg.hrId = s(kHr);
    _ns1__getNewMessageResponse msgResp;
    ASSERT_EQ(SOAP_OK, proxy.getNewMessage(&msg, msgResp)) << why();
    ASSERT_NE(nullptr, msgResp.return_);
    EXPECT_EQ("赵强", str(msgResp.return_->friendName));
    EXPECT_EQ("C++开发工程师", str(msgResp.return_->positionName));
    // Shown once: deleted as a notice, the next check brings the one before.
    const std::string shown = str(msgResp.return_->msgId);
    del.msgId = s(shown.c_str());
    ASSERT_EQ(SOAP_OK, proxy.deleteSystemNotice(&del, deleted)) << why();
    EXPECT_TRUE(*deleted.return_);
    ASSERT_EQ(SOAP_OK, proxy.getNewMessage(&msg, msgResp)) << why();
    // Two outcomes are accepted: no message left, or a different one. The null test has to come
    // first, because the second half dereferences the result.
    EXPECT_TRUE(msgResp.return_ == nullptr || str(msgResp.return_->msgId) != shown);
    // Another user's messages are refused.
    msg.hrId = s("nobody");
    _ns1__getNewMessageResponse refused;
    EXPECT_EQ(SOAP_CLI_FAULT, proxy.getNewMessage(&msg, refused));
    EXPECT_EQ(nullptr, refused.return_);
}

TEST_F(Standin, ResumeExchangeGroupsAndSwitches)
{
    ns11__HrPageVo page;
    // With two to a page, page 4 holds the seventh and eighth of the 33 resumes, so index 1 below
    // is the eighth.
    int pageNo = 4, pageSize = 2;
    page.pageNo = &pageNo;
    page.pageSize = &pageSize;
    _ns1__findExcangeResumes find;
    find.hrId = s(kHr);
    find.pageVo = &page;
    _ns1__findExcangeResumesResponse found;
    ASSERT_EQ(SOAP_OK, proxy.findExcangeResumes(&find, found)) << why();
    ASSERT_NE(nullptr, found.return_);
    EXPECT_EQ(33, *found.return_->totalCount);    // the demo account's seeded resumes
    ASSERT_EQ(2, found.return_->__sizeresumeVos); // the fourth page, by creation time
    EXPECT_EQ("刘洋的简历", str(found.return_->resumeVos[1]->resumeName));

    ns4__ExcangeResumeParameterVo param;
    param.hrId = s(kHr);
    // Several ids travel in one string, separated by a semicolon. The second one does not exist,
    // to test a request that can only partly succeed.
    param.resId = s("r0000000-0000-4000-8000-000000000001;r-missing");
    _ns1__exchangeShareResumes exchange;
    exchange.excangeResumeParameterVo = &param;
    _ns1__exchangeShareResumesResponse exchanged;
    ASSERT_EQ(SOAP_OK, proxy.exchangeShareResumes(&exchange, exchanged)) << why();
    // Each id gets its own result, in the order sent. The unknown one fails with a reason while
    // the first still succeeds, and the call as a whole returns SOAP_OK.
    ASSERT_EQ(2, exchanged.__sizereturn_);
    EXPECT_EQ("成功", str(exchanged.return_[0]->status));
    EXPECT_EQ("失败", str(exchanged.return_[1]->status));
    EXPECT_EQ("简历不存在", str(exchanged.return_[1]->failureCause));

    _ns1__findGroupMember group;
    group.hrId = s(kHr);
    _ns1__findGroupMemberResponse groupResp;
    ASSERT_EQ(SOAP_OK, proxy.findGroupMember(&group, groupResp)) << why();
    ASSERT_EQ(2, groupResp.__sizereturn_);
    EXPECT_EQ("陈静", str(groupResp.return_[0]->memberName));

    // A member sees the same group; another user's is refused.
    ASSERT_TRUE(qk::test::loginAs(endpoint, "hr_zhou"));
    _ns1__getGroupMemberArray array;
    array.hrId = s("h0000000-0000-4000-8000-000000000003");
    _ns1__getGroupMemberArrayResponse arrayResp;
    ASSERT_EQ(SOAP_OK, proxy.getGroupMemberArray(&array, arrayResp)) << why();
    // The same number as the administrator saw, although the request is made by a member with her
    // own id.
    EXPECT_EQ(2, arrayResp.__sizereturn_);
    array.hrId = s("nobody");
    _ns1__getGroupMemberArrayResponse refused;
    EXPECT_EQ(SOAP_CLI_FAULT, proxy.getGroupMemberArray(&array, refused));
    // After a fault the response stays empty: the count is zero and the array null, so code that
    // loops up to the count reads nothing.
    EXPECT_EQ(0, refused.__sizereturn_);
    EXPECT_EQ(nullptr, refused.return_);

    ASSERT_TRUE(qk::test::loginAs(endpoint, "hr_chen"));
    _ns1__isGroupMember member;
    member.hrId = s("h0000000-0000-4000-8000-000000000002");
    _ns1__isGroupMemberResponse memberResp;
    ASSERT_EQ(SOAP_OK, proxy.isGroupMember(&member, memberResp)) << why();
    EXPECT_TRUE(*memberResp.return_);
    ASSERT_TRUE(qk::test::loginAs(endpoint, "hr_demo"));
    member.hrId = s(kHr);
    ASSERT_EQ(SOAP_OK, proxy.isGroupMember(&member, memberResp));
    // The demo HR is the group's administrator and does not count as one of its members. The
    // response held true from hr_chen's query, so the change to false comes from this call.
    EXPECT_FALSE(*memberResp.return_);

    _ns1__getAutoImportResumeFlag flag;
    flag.hrId = s(kHr);
    _ns1__getAutoImportResumeFlagResponse flagResp;
    ASSERT_EQ(SOAP_OK, proxy.getAutoImportResumeFlag(&flag, flagResp)) << why();
    ASSERT_NE(nullptr, flagResp.return_);
    EXPECT_TRUE(*flagResp.return_);

    _ns1__findCanSearch search;
    search.hrId = s(kHr);
    _ns1__findCanSearchResponse searchResp;
    ASSERT_EQ(SOAP_OK, proxy.findCanSearch(&search, searchResp)) << why();
    EXPECT_EQ("1", str(searchResp.return_));
}

TEST_F(Standin, SavingTheUserChangesOnlyWhatIsSet)
{
    ns4__UserInfoVo info;
    info.name = s("王敏敏");
    ns4__UserVo user;
    user.accountName = s("hr_demo");
    user.email = s("wang@company.example.com");
    // The personal data sits in a nested object, and the request holds only pointers, so both
    // locals have to live until the call returns.
    user.userInfoVo = &info;
    _ns1__saveUser save;
    save.userVo = &user;
    _ns1__saveUserResponse saved;
    ASSERT_EQ(SOAP_OK, proxy.saveUser(&save, saved)) << why();
    ASSERT_NE(nullptr, saved.return_);
    // Success is reported as the text 0 in a result object, not as a boolean like in most of the
    // other writing operations.
    EXPECT_EQ("0", str(saved.return_->errorNumber));

    // Another account is refused.
    user.accountName = s("nobody");
    _ns1__saveUserResponse refused;
    // The request still points at the same user object and now carries the foreign name, so the
    // account name is the only difference from the accepted save.
    EXPECT_EQ(SOAP_CLI_FAULT, proxy.saveUser(&save, refused));
    EXPECT_EQ(nullptr, refused.return_);

    // An operation the stand-in does not serve answers with a fault.
    _ns1__getProvince province;
    _ns1__getProvinceResponse provinceResp;
    // A server fault here, against the client fault above, lets a caller tell an operation that is
    // not served from a request that was refused.
    EXPECT_EQ(SOAP_SVR_FAULT, proxy.getProvince(&province, provinceResp));
}

} // namespace
