// The position service's calls against a recording peer: what each puts on
// the wire, what it makes of canned answers, and how it fails.

#include <gtest/gtest.h>

#include "PositionServiceClient.h"
#include "SoapActionCheck.h"
#include "WireTestSupport.h"
#include "convert/Records.h"

using namespace PositionService;
using qk::test::cookie;
using qk::test::elementCount;
using qk::test::elementText;
using qk::test::elementTexts;
using qk::test::kFalse;
using qk::test::kTrue;
using qk::test::returnList;
using qk::test::t;

namespace {

using PositionSvc = qk::test::Service<PositionServiceSoap11BindingProxy, serviceDescription>;

class PositionWire : public qk::test::ServiceWire<PositionSvc>
{
protected:
    PositionCall& position() { return calls.positionCall(); }
};

} // namespace

// --- life cycle -----------------------------------------------------------------

TEST_F(PositionWire, LifeCycleStepsSendTheIdsAndReadTheAnswerFlag)
{
    struct Step
    {
        const char* op;
        std::function<bool()> call;
        std::function<void(const bool*)> answer;
    };
    const std::vector<Step> steps = {
        {"releasePosition", [&] { return position().releasePosition("c1", "p1;p2"); },
         [&](const bool* f) { answerFlag<_ns1__releasePositionResponse>("releasePosition", f); }},
        {"pausePosition", [&] { return position().pausePosition("c1", "p1;p2"); },
         [&](const bool* f) { answerFlag<_ns1__pausePositionResponse>("pausePosition", f); }},
        {"endPosition", [&] { return position().endPosition("c1", "p1;p2"); },
         [&](const bool* f) { answerFlag<_ns1__endPositionResponse>("endPosition", f); }},
        {"restorePosition", [&] { return position().restorePosition("c1", "p1;p2"); },
         [&](const bool* f) { answerFlag<_ns1__restorePositionResponse>("restorePosition", f); }},
        {"refreshPosition", [&] { return position().refreshPosition("c1", "p1;p2", {}, "00-11"); },
         [&](const bool* f) { answerFlag<_ns1__refreshPositionResponse>("refreshPosition", f); }},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.op);
        const struct
        {
            const bool* flag;
            bool result;
        } answers[] = {{&kTrue, true}, {&kFalse, false}, {nullptr, false}};
        for (const auto& a : answers) {
            s.answer(a.flag);
            EXPECT_EQ(a.result, s.call());
        }
        const std::string body = sentBody();
        qk::test::expectSoap12Action(peer.lastRequest(), std::string("\"urn:") + s.op + "\"");
        EXPECT_EQ("p1;p2", elementText(body, "id"));
        EXPECT_EQ(std::string::npos, body.find("c1")) << "the company id is not sent";
    }
    // A refresh always sends the MAC address it is given; no cookie element
    // for an empty list.
    EXPECT_EQ("00-11", elementText(sentBody(), "macAdd"));
    EXPECT_EQ(0u, elementCount(sentBody(), "cookies"));

    // Deleting names the company as hrId and the positions as relId.
    answerFlag<_ns1__deletePositionResponse>("deletePosition", &kTrue);
    EXPECT_TRUE(position().deletePosition("c1", "p3"));
    EXPECT_EQ("c1", elementText(sentBody(), "hrId"));
    EXPECT_EQ("p3", elementText(sentBody(), "relId"));
    answerFlag<_ns1__addPopularityResponse>("addPopularity", &kTrue);
    EXPECT_TRUE(position().addPopularity("d1"));
    EXPECT_EQ("d1", elementText(sentBody(), "relId"));
    // An operation nothing calls sends an empty request.
    answerFlag<_ns1__updatePositionResponse>("updatePosition", &kTrue);
    EXPECT_TRUE(position().updatePosition());
    EXPECT_EQ(0u, elementCount(sentBody(), "positionVo"));
}

// Once the settings are read, a binding given no endpoint posts to its
// service's path at the platform's address (the account service's); a call
// still takes its own endpoint setting, and an empty one reaches no server.
TEST_F(PositionWire, ABindingGivenNoEndpointPostsToItsPathAtThePlatformsAddress)
{
    struct Restore
    {
        qk::soap::BindingOptions saved = qk::soap::defaultBindingOptions();
        ~Restore() { qk::soap::setDefaultBindingOptions(saved); }
    } restore;
    config.setValue(QStringLiteral("AccountInfo"),
                    QString::fromStdString(peer.url("/common/services/AccountService") + " http://127.0.0.1:1/x"));
    calls.settingsLoaded();
    answerFlag<_ns1__addPopularityResponse>("addPopularity", &kTrue);
    PositionServiceSoap11BindingProxy proxy;
    qk::soap::prepareProxy(proxy, serviceDescription(), nullptr);
    _ns1__addPopularity req;
    _ns1__addPopularityResponse resp;
    ASSERT_EQ(SOAP_OK, proxy.addPopularity(&req, resp)) << qk::soap::errorText(&proxy);
    EXPECT_EQ("/hr/services/PositionService.PositionServiceHttpSoap11Endpoint/", peer.lastRequest().path());
    qk::test::expectSoap12Action(peer.lastRequest(), "\"urn:addPopularity\"");

    peer.clearRequests();
    config.setValue(QStringLiteral("PositionService"), QString());
    EXPECT_FALSE(position().addPopularity("d1"));
    EXPECT_TRUE(peer.requests().empty());
}

TEST_F(PositionWire, RefreshSendsEveryCookieWithItsTypeAndKeepsTheCallersList)
{
    answerFlag<_ns1__refreshPositionResponse>("refreshPosition", &kTrue);
    const QVector<CookieRecord> cookies = {cookie("sid", "a&b", 1), cookie("会话", "值", 0), cookie("z", "", 3)};
    const QVector<CookieRecord> before = cookies;
    ASSERT_TRUE(position().refreshPosition("c1", "p1", cookies, "AA-BB"));
    const std::string body = sentBody();
    EXPECT_EQ((std::vector<std::string>{"sid", "会话", "z"}), elementTexts(body, "name"));
    EXPECT_EQ((std::vector<std::string>{"a&amp;b", "值", "<empty>"}), elementTexts(body, "value"));
    EXPECT_EQ((std::vector<std::string>{"1", "0", "3"}), elementTexts(body, "type")) << "type 0 is sent too";
    ASSERT_EQ(before.size(), cookies.size());
    for (int i = 0; i < cookies.size(); ++i)
        EXPECT_EQ(before[i].name, cookies[i].name);
}

TEST_F(PositionWire, SavingSendsThePositionWithItsWelfaresAndTakesThePlatformsId)
{
    PositionRecord p;
    p.positionName = "C++ &quot;高级&quot;<br/>工程师"; // page-safe text goes out plain
    p.recruitNum = 3;
    for (const char* name : {"五险一金", "双休"}) {
        LabelRecord l;
        l.name = name;
        p.positionWelfares.push_back(l);
    }
    const PositionRecord before = p;

    ns8__PosAndMsgVo platform, site, untyped;
    platform.posId = t("p-new");
    platform.type = new int(0);
    site.posId = t("p-new");
    site.type = new int(2);
    site.errorCode = t("1");
    site.errorMessage = t("站点 \"忙\"");
    site.webPosId = t("w9");
    ns8__PosAndMsgVo* entries[] = {&platform, nullptr, &site};
    _ns1__savePositionResponse r;
    returnList(r, entries);
    answer(r, "savePosition");

    QVector<PosAndMsgRecord> results(1);
    const QVector<CookieRecord> cookies = {cookie("c", "v", 2)};
    ASSERT_TRUE(position().savePosition(p, "2", cookies, results));
    EXPECT_EQ("p-new", p.id);
    ASSERT_EQ(2, results.size()) << "emptied first, the absent entry skipped";
    EXPECT_EQ(0, results[0].type);
    EXPECT_EQ(2, results[1].type);
    EXPECT_EQ("站点 &quot;忙&quot;", results[1].errorMessage);
    EXPECT_EQ("w9", results[1].webPosId);
    EXPECT_EQ(before.positionName, p.positionName) << "only the id is written back";

    const std::string body = sentBody();
    EXPECT_EQ("C++ \"高级\"\n工程师", elementText(body, "positionName"));
    EXPECT_EQ("3", elementText(body, "recruitNum"));
    EXPECT_EQ((std::vector<std::string>{"五险一金", "双休", "c"}), elementTexts(body, "name"));
    EXPECT_EQ((std::vector<std::string>{"<empty>", "<empty>", "2", "2"}), elementTexts(body, "type"))
        << "the labels' types, the sites, the cookie's type";
    EXPECT_EQ("<absent>", elementText(body, "macAdd"));

    // An entry without a type counts as the platform's.
    ns8__PosAndMsgVo noType;
    noType.posId = t("p-other");
    ns8__PosAndMsgVo* one[] = {&noType};
    returnList(r, one);
    answer(r, "savePosition");
    ASSERT_TRUE(position().savePosition(p, "", {}, results));
    EXPECT_EQ("p-other", p.id);
    EXPECT_EQ(0u, elementCount(sentBody(), "cookies"));

    // No entry at all: false, the list empty, the id kept.
    _ns1__savePositionResponse none;
    answer(none, "savePosition");
    EXPECT_FALSE(position().savePosition(p, "", {}, results));
    EXPECT_TRUE(results.isEmpty());
    EXPECT_EQ("p-other", p.id);
    delete platform.type;
    delete site.type;
}

TEST_F(PositionWire, ReReleaseSendsTheFlagAlwaysAndNoWelfares)
{
    PositionRecord p;
    p.effectiveDays = 30;
    LabelRecord l;
    l.name = "五险一金";
    p.positionWelfares.push_back(l);
    for (bool flag : {false, true}) {
        answerFlag<_ns1__reReleasePositionResponse>("reReleasePosition", &kTrue);
        EXPECT_TRUE(position().reReleasePosition("p1;p2", p, flag));
        const std::string body = sentBody();
        EXPECT_EQ(flag ? "true" : "false", elementText(body, "flag"));
        EXPECT_EQ("p1;p2", elementText(body, "relIds"));
        EXPECT_EQ("30", elementText(body, "effectiveDays"));
        EXPECT_NE(0u, elementCount(body, "positionVo"));
        EXPECT_EQ(0u, elementCount(body, "positionWelfares"));
    }
}

TEST_F(PositionWire, FindPositionFillsTheRecordWithItsWelfaresOrLeavesIt)
{
    ns3__LabelVo label;
    label.name = t("弹性工作");
    ns3__LabelVo* labels[] = {nullptr, &label};
    ns12__PositionVo vo;
    vo.id = t("p1");
    vo.positionName = t("Java 'senior'");
    vo.__sizepositionWelfares = 2;
    vo.positionWelfares = labels;
    _ns1__findPositionResponse r;
    r.return_ = &vo;
    answer(r, "findPosition");
    PositionRecord p;
    p.positionWelfares.resize(3);
    ASSERT_TRUE(position().findPosition("p1", p));
    EXPECT_EQ("p1", elementText(sentBody(), "relId"));
    EXPECT_EQ("Java &#039;senior&#039;", p.positionName);
    ASSERT_EQ(1u, p.positionWelfares.size()) << "the labels are the answer's";
    EXPECT_EQ("弹性工作", p.positionWelfares[0].name);

    _ns1__findPositionResponse none;
    answer(none, "findPosition");
    PositionRecord untouched;
    untouched.positionName = "keep";
    EXPECT_FALSE(position().findPosition("p1", untouched));
    EXPECT_EQ("keep", untouched.positionName);
}

// --- paged lists ------------------------------------------------------------------

TEST_F(PositionWire, PagedListsSendThePageAndFollowTheAnswersPage)
{
    // Templates and contacts share the paging exchange; each case runs both.
    struct PageAnswer
    {
        const char* name;
        int* pageNo;
        int* pageSize;
        LONG64* total;
        LONG64* pages;
        int expectNo, expectSize;
        LONG64 expectTotal, expectPages;
    };
    int three = 3, ten = 10, one = 1;
    LONG64 zero64 = 0, twelve = 12, two = 2;
    const PageAnswer cases[] = {
        {"empty list", &three, &ten, &zero64, &two, 0, 10, 0, 0},
        {"no total", &three, &ten, nullptr, &two, 0, 10, 0, 0},
        {"no page size", &one, nullptr, &twelve, &two, 1, 0, 12, 2},
        {"full", &one, &ten, &twelve, &two, 1, 10, 12, 2},
    };
    ns12__PositionVo tpl;
    tpl.positionName = t("模板");
    ns12__PositionVo* templates[] = {&tpl, nullptr};
    ns2__ContactPersonVo contact;
    contact.name = t("王敏");
    ns2__ContactPersonVo* contacts[] = {&contact};

    for (const PageAnswer& c : cases) {
        SCOPED_TRACE(c.name);
        ns11__HrPageVo page;
        page.pageNo = c.pageNo;
        page.pageSize = c.pageSize;
        page.totalCount = c.total;
        page.totalPages = c.pages;
        page.__sizepositionVos = 2;
        page.positionVos = templates;
        page.__sizecontactPersonVos = 1;
        page.contactPersonVos = contacts;

        _ns1__getPositionTemplatesResponse tr;
        tr.return_ = &page;
        answer(tr, "getPositionTemplates");
        SearcherRecord searcher;
        searcher.hrId = "t1";
        searcher.searcherConditionVo.keyWord = "C++";
        SearcherQueryParam paging;
        paging.pageNo = 1;
        paging.pageSize = -1;
        QVector<PositionRecord> list(1);
        ASSERT_TRUE(position().getPositionTemplates(searcher, paging, list));
        EXPECT_EQ(c.expectNo, paging.pageNo);
        EXPECT_EQ(c.expectSize, paging.pageSize);
        EXPECT_EQ(c.expectTotal, paging.totalCount);
        EXPECT_EQ(c.expectPages, paging.totalPages);
        ASSERT_EQ(2, list.size()) << "appended to";
        EXPECT_EQ("模板", list[1].positionName);
        const std::string body = sentBody();
        EXPECT_EQ("1", elementText(body, "pageNo"));
        EXPECT_EQ("-1", elementText(body, "pageSize"));
        EXPECT_EQ("t1", elementText(body, "hrId"));
        EXPECT_EQ("C++", elementText(body, "keyWord")) << "the condition travels inside the searcher";

        _ns1__getContactPersonsResponse cr;
        cr.return_ = &page;
        answer(cr, "getContactPersons");
        SearcherQueryParam contactPaging;
        QVector<ContactPersonRecord> people;
        ASSERT_TRUE(position().getContactPersons("h1", contactPaging, people));
        EXPECT_EQ(c.expectNo, contactPaging.pageNo);
        EXPECT_EQ(c.expectPages, contactPaging.totalPages);
        ASSERT_EQ(1, people.size());
        EXPECT_EQ("王敏", people[0].name);
        EXPECT_EQ("h1", elementText(sentBody(), "hrId"));
    }

    // A failed call zeroes the page only of an empty list.
    peer.setReply("not soap", 500);
    for (LONG64 total : {LONG64(0), LONG64(5)}) {
        SearcherQueryParam paging;
        paging.pageNo = 2;
        paging.totalCount = total;
        paging.totalPages = 3;
        QVector<ContactPersonRecord> people;
        EXPECT_FALSE(position().getContactPersons("h1", paging, people));
        EXPECT_EQ(total ? 2 : 0, paging.pageNo);
        EXPECT_EQ(total ? 3 : 0, paging.totalPages);
        EXPECT_TRUE(people.isEmpty());
    }
}

// --- templates, labels, automatic import, topics --------------------------------------

TEST_F(PositionWire, TemplatesAndContactsGoOutPlainAndComeBackPageSafe)
{
    ns5__InterviewInformTemplateVo a, b;
    a.name = t("初试");
    a.content = t("请于\"周一\"\n到场");
    b.name = t("复试");
    ns5__InterviewInformTemplateVo* list[] = {&a, nullptr, &b};
    _ns1__getInterviewInformTemplatesByHrIdResponse r;
    returnList(r, list);
    answer(r, "getInterviewInformTemplatesByHrId");
    QVector<InterviewInformTemplateRecord> templates;
    ASSERT_TRUE(position().getInterviewInformTemplatesByHrId("owner", "1", templates));
    EXPECT_EQ("owner", elementText(sentBody(), "hrId"));
    EXPECT_EQ("1", elementText(sentBody(), "type"));
    ASSERT_EQ(2, templates.size());
    EXPECT_EQ("请于&quot;周一&quot;<br/>到场", templates[0].content);
    EXPECT_EQ("复试", templates[1].name);

    // Saving sends the page's text plain, from a copy.
    InterviewInformTemplateRecord notice = templates[0];
    answerFlag<_ns1__saveOrUpdateInterviewInformTemplateResponse>("saveOrUpdateInterviewInformTemplate", &kTrue);
    ASSERT_TRUE(position().saveOrUpdateInterviewInformTemplate(notice));
    EXPECT_EQ("请于\"周一\"\n到场", elementText(sentBody(), "content"));
    EXPECT_EQ("请于&quot;周一&quot;<br/>到场", notice.content);

    ContactPersonRecord contact;
    contact.name = "O&#039;Brien";
    contact.hrId = "h1";
    answerFlag<_ns1__saveOrUpdateResponse>("saveOrUpdate", &kFalse);
    EXPECT_FALSE(position().saveOrUpdate(contact));
    EXPECT_EQ("O'Brien", elementText(sentBody(), "name"));
    EXPECT_EQ("O&#039;Brien", contact.name);

    PositionRecord tpl;
    tpl.positionDesc = "a &lt;b&gt;";
    answerFlag<_ns1__saveOrUpdatePositionTemplateResponse>("saveOrUpdatePositionTemplate", &kTrue);
    EXPECT_TRUE(position().saveOrUpdatePositionTemplate(tpl));
    EXPECT_EQ("a &lt;b&gt;", elementText(sentBody(), "positionDesc")) << "sent as a <b>";

    // The single template nothing calls: false without one.
    _ns1__getInterviewInformTemplateResponse none;
    answer(none, "getInterviewInformTemplate");
    InterviewInformTemplateRecord single;
    single.name = "keep";
    EXPECT_FALSE(position().getInterviewInformTemplate("i1", single));
    EXPECT_EQ("keep", single.name);

    answerFlag<_ns1__deletePositionTemplateResponse>("deletePositionTemplate", &kTrue);
    EXPECT_TRUE(position().deletePositionTemplate("c1", "m1"));
    EXPECT_EQ("c1", elementText(sentBody(), "hrId"));
    EXPECT_EQ("m1", elementText(sentBody(), "id"));
    answerFlag<_ns1__deleteInterviewInformTemplateResponse>("deleteInterviewInformTemplate", &kTrue);
    EXPECT_TRUE(position().deleteInterviewInformTemplate("i1"));
    EXPECT_EQ("i1", elementText(sentBody(), "tId"));
    answerFlag<_ns1__delContactPersonResponse>("delContactPerson", nullptr);
    EXPECT_FALSE(position().delContactPerson("n1"));
    EXPECT_EQ("n1", elementText(sentBody(), "id"));
}

TEST_F(PositionWire, WelfareLabelsAndTopicsAreAppended)
{
    ns3__LabelVo label;
    label.name = t("双休");
    label.isSelected = t("1");
    ns3__LabelVo* labels[] = {&label};
    _ns1__getPositionWelfareResponse lr;
    returnList(lr, labels);
    QVector<LabelRecord> welfares;
    for (int round = 0; round < 2; ++round) {
        answer(lr, "getPositionWelfare");
        ASSERT_TRUE(position().getPositionWelfare("p1", "c1", welfares));
    }
    EXPECT_EQ(2, welfares.size());
    EXPECT_EQ("c1", elementText(sentBody(), "companyId"));
    EXPECT_EQ("p1", elementText(sentBody(), "posId"));

    ns6__TopicVo first, second;
    first.topicId = t("o1");
    first.topicTitle = t("加班多吗？");
    int posts = 12;
    first.postNums = &posts;
    second.topicId = t("o2");
    ns6__TopicVo* topics[] = {&first, &second};
    _ns1__findTopicVoByPosIdResponse tr;
    returnList(tr, topics);

    // Without the setting the titles are empty; with it both carry the address.
    answer(tr, "findTopicVoByPosId");
    QVector<TopicRecord> found;
    ASSERT_TRUE(position().findTopicVoByPosId("p1", found));
    ASSERT_EQ(2, found.size());
    EXPECT_EQ("", found[0].topicTitle);
    EXPECT_EQ(12, found[0].postNums);
    EXPECT_EQ(0, found[1].viewNums);
    config.setValue(QStringLiteral("forumGetTopics"), QStringLiteral("http://forum.example/t?a=1&b=2"));
    answer(tr, "findTopicVoByPosId");
    found.clear();
    ASSERT_TRUE(position().findTopicVoByPosId("p1", found));
    for (const TopicRecord& topic : found)
        EXPECT_EQ("http://forum.example/t?a=1&amp;b=2", topic.topicTitle);
    EXPECT_EQ("o2", found[1].topicId);
}

TEST_F(PositionWire, AutomaticImportCatalogueBothWays)
{
    answerFlag<_ns1__saveAutoImportPositionResumeCatalogResponse>("saveAutoImportPositionResumeCatalog", &kTrue);
    EXPECT_TRUE(position().saveAutoImportPositionResumeCatalog("t1", "默认 &amp; 目录", {}));
    std::string body = sentBody();
    EXPECT_EQ("默认 &amp; 目录", elementText(body, "defaultCatalog")) << "sent as 默认 & 目录";
    EXPECT_EQ("t1", elementText(body, "hrId"));
    EXPECT_NE(0u, elementCount(body, "vo"));
    EXPECT_EQ(0u, elementCount(body, "positionVos"));

    QVector<PositionRecord> positions(2);
    positions[0].id = "p1";
    positions[0].localPath = "/home/hr/cv";
    positions[1].id = "p2";
    answerFlag<_ns1__saveAutoImportPositionResumeCatalogResponse>("saveAutoImportPositionResumeCatalog", nullptr);
    EXPECT_FALSE(position().saveAutoImportPositionResumeCatalog("t1", "k1", positions));
    body = sentBody();
    EXPECT_EQ((std::vector<std::string>{"p1", "p2"}), elementTexts(body, "id"));
    EXPECT_EQ("/home/hr/cv", elementText(body, "localPath"));

    ns12__PositionVo p;
    p.id = t("p1");
    ns12__PositionVo* list[] = {&p};
    ns11__AutoImportPositionResumeCatalogVo vo;
    vo.defaultCatalog = t("第一行\r\n第二行");
    vo.__sizepositionVos = 1;
    vo.positionVos = list;
    _ns1__getAutoImportPositionResumeCatalogVoResponse r;
    r.return_ = &vo;
    answer(r, "getAutoImportPositionResumeCatalogVo");
    std::string catalog = "before";
    QVector<PositionRecord> read;
    ASSERT_TRUE(position().getAutoImportPositionResumeCatalogVo("t1", catalog, read));
    EXPECT_EQ("第一行<br/>第二行", catalog);
    ASSERT_EQ(1, read.size());
    EXPECT_EQ("p1", read[0].id);

    vo.defaultCatalog = nullptr;
    answer(r, "getAutoImportPositionResumeCatalogVo");
    ASSERT_TRUE(position().getAutoImportPositionResumeCatalogVo("t1", catalog, read));
    EXPECT_EQ("第一行<br/>第二行", catalog) << "kept without a catalogue in the answer";
    EXPECT_EQ(2, read.size());

    _ns1__getAutoImportPositionResumeCatalogVoResponse none;
    answer(none, "getAutoImportPositionResumeCatalogVo");
    EXPECT_FALSE(position().getAutoImportPositionResumeCatalogVo("t1", catalog, read));
    EXPECT_EQ(2, read.size());
}

// --- failures -----------------------------------------------------------------------

TEST_F(PositionWire, FailedCallsReportFalseAndLeaveTheOutputs)
{
    auto probe = [this] {
        PositionRecord p;
        p.id = "keep";
        QVector<PosAndMsgRecord> results(1);
        EXPECT_FALSE(position().savePosition(p, "", {}, results));
        EXPECT_EQ("keep", p.id);
        EXPECT_TRUE(results.isEmpty()) << "emptied before the call";
        EXPECT_FALSE(position().releasePosition("c", "p"));
        EXPECT_FALSE(position().findPosition("p", p));
        EXPECT_EQ("keep", p.id);
        QVector<TopicRecord> topics(1);
        EXPECT_FALSE(position().findTopicVoByPosId("p", topics));
        EXPECT_EQ(1, topics.size());
        std::string catalog = "keep";
        QVector<PositionRecord> positions;
        EXPECT_FALSE(position().getAutoImportPositionResumeCatalogVo("t", catalog, positions));
        EXPECT_EQ("keep", catalog);
        QVector<LabelRecord> labels;
        EXPECT_FALSE(position().getPositionWelfare("p", "c", labels));
        EXPECT_TRUE(labels.isEmpty());
    };
    forEachFailure(2, probe);
    withSilentPeer(probe);
}
