// The data center's position operations over a scripted position group:
// the guard, which of the user's identifiers each request carries, the
// states a save sends, the template list kept in the user record, and the
// results of failed calls.

#include "convert/LoginUserRecord.h"
#include "data/localdb/LocalDbOpt.h"
#include "tests/data/center/RecruitCenterFixture.h"

namespace {

class PositionCenterTest : public RecruitCenterTest
{
protected:
    void SetUp() override
    {
        RecruitCenterTest::SetUp();
        calls.position = &group;
    }

    FakePositionCalls group;
};

// Every position operation once, with the arguments a page would give.
std::vector<CenterOperation> positionOperations()
{
    return {
        {"findTopicVoByPosId",
         [](DataCenterOpt& c) {
             QVector<TopicRecord> l;
             return c.findTopicVoByPosId("p1", l);
         },
         1},
        {"findPosition",
         [](DataCenterOpt& c) {
             PositionRecord p;
             return c.findPosition("p1", p);
         },
         -1},
        {"addPopularity", [](DataCenterOpt& c) { return c.addPopularity("d1"); }, -1},
        {"releasePosition", [](DataCenterOpt& c) { return c.releasePosition("p1;p2"); }, -1},
        {"pausePosition", [](DataCenterOpt& c) { return c.pausePosition("p1"); }, -1},
        {"restorePosition", [](DataCenterOpt& c) { return c.restorePosition("p1"); }, -1},
        {"endPosition", [](DataCenterOpt& c) { return c.endPosition("p1"); }, -1},
        {"deletePosition", [](DataCenterOpt& c) { return c.deletePosition("p1"); }, -1},
        {"refreshPosition", [](DataCenterOpt& c) { return c.refreshPosition("p1", {}); }, -1},
        {"savePositionAndRelease",
         [](DataCenterOpt& c) {
             PositionRecord p;
             QVector<PosAndMsgRecord> r;
             return c.savePositionAndRelease(p, "", {}, r);
         },
         -1},
        {"savePositionUnreleased",
         [](DataCenterOpt& c) {
             PositionRecord p;
             QVector<PosAndMsgRecord> r;
             return c.savePositionUnreleased(p, "", {}, r);
         },
         -1},
        {"reReleasePosition",
         [](DataCenterOpt& c) {
             PositionRecord p;
             return c.reReleasePosition("p1", p, true);
         },
         -1},
        {"getPositionTemplates",
         [](DataCenterOpt& c) {
             SearcherRecord s;
             SearcherQueryParam page;
             QVector<PositionRecord> l;
             return c.getPositionTemplates(s, page, l);
         },
         -1},
        {"getCachedPositionTemplates",
         [](DataCenterOpt& c) {
             QVector<PositionRecord> l;
             return c.getCachedPositionTemplates(l);
         },
         -1},
        {"saveOrUpdatePositionTemplate",
         [](DataCenterOpt& c) {
             PositionRecord p;
             return c.saveOrUpdatePositionTemplate(p);
         },
         -1},
        {"deletePositionTemplate", [](DataCenterOpt& c) { return c.deletePositionTemplate("m1"); }, -1},
        {"getContactPersons",
         [](DataCenterOpt& c) {
             SearcherQueryParam page;
             QVector<ContactPersonRecord> l;
             return c.getContactPersons(page, l);
         },
         -1},
        {"saveOrUpdateContactPerson",
         [](DataCenterOpt& c) {
             ContactPersonRecord r;
             return c.saveOrUpdateContactPerson(r);
         },
         -1},
        {"delContactPerson", [](DataCenterOpt& c) { return c.delContactPerson("n1"); }, -1},
        {"getInterviewInformTemplatesByHrId",
         [](DataCenterOpt& c) {
             QVector<InterviewInformTemplateRecord> l;
             return c.getInterviewInformTemplatesByHrId("1", l);
         },
         -1},
        {"saveOrUpdateInterviewInformTemplate",
         [](DataCenterOpt& c) {
             InterviewInformTemplateRecord r;
             return c.saveOrUpdateInterviewInformTemplate(r);
         },
         -1},
        {"deleteInterviewInformTemplate", [](DataCenterOpt& c) { return c.deleteInterviewInformTemplate("i1"); }, -1},
        {"getPositionWelfare",
         [](DataCenterOpt& c) {
             QVector<LabelRecord> l;
             return c.getPositionWelfare("p1", l);
         },
         -1},
        {"saveAutoImportPositionResumeCatalog",
         [](DataCenterOpt& c) { return c.saveAutoImportPositionResumeCatalog("k1", {}); }, 1},
        {"getAutoImportPositionResumeCatalogVo",
         [](DataCenterOpt& c) {
             QString catalog;
             QVector<PositionRecord> l;
             return c.getAutoImportPositionResumeCatalogVo(catalog, l);
         },
         1},
    };
}

} // namespace

TEST_F(PositionCenterTest, ResultsOfEveryOperationOfflineFailedAndDone)
{
    // Before a login and after an offline one nothing is called.
    for (const CenterOperation& op : positionOperations())
        EXPECT_EQ(-1, op.run(*center)) << op.name;
    loginWithCompany();
    center->setLoginMode(LoginModeOffline);
    for (const CenterOperation& op : positionOperations())
        EXPECT_EQ(-1, op.run(*center)) << op.name;
    EXPECT_TRUE(group.log.isEmpty()) << group.log.join(' ').toStdString();

    center->setLoginMode(LoginModeOnline);
    for (const CenterOperation& op : positionOperations())
        EXPECT_EQ(0, op.run(*center)) << op.name;
    group.ok = false;
    for (const CenterOperation& op : positionOperations())
        EXPECT_EQ(op.failed, op.run(*center)) << op.name;
    // Without a position group the layer counts as failing.
    calls.position = nullptr;
    const int before = group.log.size();
    for (const CenterOperation& op : positionOperations())
        EXPECT_EQ(op.failed, op.run(*center)) << op.name;
    EXPECT_EQ(before, group.log.size());
}

TEST_F(PositionCenterTest, EachRequestCarriesTheIdentifierItNeeds)
{
    loginWithCompany();
    const std::string mac = center->localDb().clientRecord().physicalIp;
    QVector<TopicRecord> topics;
    QVector<LabelRecord> labels;
    QVector<InterviewInformTemplateRecord> notices;
    QVector<ContactPersonRecord> contacts;
    SearcherQueryParam page;
    ContactPersonRecord contact;
    InterviewInformTemplateRecord notice;
    PositionRecord tpl;
    QVector<CookieRecord> cookies(2);
    cookies[1].name = "sid";

    center->releasePosition("p1;p2");
    center->deletePosition("p3");
    center->refreshPosition("p4", cookies);
    center->deletePositionTemplate("m1");
    center->saveOrUpdatePositionTemplate(tpl);
    center->getContactPersons(page, contacts);
    center->saveOrUpdateContactPerson(contact);
    center->getInterviewInformTemplatesByHrId("2", notices);
    center->saveOrUpdateInterviewInformTemplate(notice);
    center->getPositionWelfare("p5", labels);
    center->saveAutoImportPositionResumeCatalog("目录", {});
    center->findTopicVoByPosId("p6", topics);

    const QStringList expected = {
        "release(tor-1,p1;p2)",
        "delete(tor-1,p3)",
        QString::fromStdString("refresh(tor-1,p4," + mac + ")"),
        "deleteTemplate(tor-1,m1)",
        "saveTemplate(tor-1)",
        "contacts(hr-1)",
        "saveContact(hr-1)",
        "noticeTemplates(owner-1,2)",
        "saveNoticeTemplate(owner-1)",
        "welfare(p5,company-1)",
        "saveAutoImport(tor-1,目录)",
        "topics(p6)",
    };
    EXPECT_EQ(expected, group.log);
    EXPECT_EQ("sid", group.sentCookies.value(1).name);
    EXPECT_EQ("hr-1", contact.hrId) << "written into the caller's record";
    EXPECT_EQ("owner-1", notice.hrId);
    EXPECT_EQ("tor-1", tpl.hrId);
}

TEST_F(PositionCenterTest, SavingSendsTheStateItsRoadAsks)
{
    loginOnline();
    struct Case
    {
        const char* name;
        const char* id;
        const char* state;
        bool release;
        const char* sent;
    } cases[] = {
        {"new, released", "", "", true, "1"},
        {"existing with a state, released", "p1", "2", true, "1"},
        {"existing without a state, released", "p1", "", true, ""},
        {"new, kept back", "", "", false, "0"},
        {"existing released, kept back", "p1", "1", false, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        group.log.clear();
        PositionRecord p;
        p.id = c.id;
        p.positionStatus = c.state;
        p.hrId = "someone else";
        QVector<PosAndMsgRecord> results;
        const QVector<CookieRecord> cookies(1);
        const int result = c.release ? center->savePositionAndRelease(p, "1,3", cookies, results)
                                     : center->savePositionUnreleased(p, "", {}, results);
        EXPECT_EQ(0, result);
        EXPECT_EQ(QStringList{QString("save(tor-1,%1,%2)").arg(c.sent, c.release ? "1,3" : "")}, group.log);
        EXPECT_EQ(c.sent, p.positionStatus);
        EXPECT_EQ("p-new", p.id) << "the id the server gave";
        EXPECT_EQ(1, results.size());
        EXPECT_EQ(c.release ? 1 : 0, group.sentCookies.size());
    }

    PositionRecord again;
    again.hrId = "x";
    EXPECT_EQ(0, center->reReleasePosition("p1;p2", again, false));
    EXPECT_EQ("reRelease(p1;p2,tor-1,false)", group.log.last());
}

TEST_F(PositionCenterTest, TheTemplateListIsKeptUntilATemplateChanges)
{
    loginOnline();
    PositionRecord a, b;
    a.positionName = "A";
    b.positionName = "B";
    group.templates = {a, b};

    // A failed first fetch is not kept.
    group.ok = false;
    QVector<PositionRecord> list;
    EXPECT_EQ(-1, center->getCachedPositionTemplates(list));
    group.ok = true;

    list = {PositionRecord()};
    ASSERT_EQ(0, center->getCachedPositionTemplates(list));
    EXPECT_EQ(2, list.size()) << "the list is replaced";
    EXPECT_EQ("tor-1", group.sentSearcher.hrId);
    EXPECT_EQ(1, group.sentPage.pageNo);
    EXPECT_EQ(-1, group.sentPage.pageSize) << "every template on one page";

    group.templates.append(PositionRecord());
    ASSERT_EQ(0, center->getCachedPositionTemplates(list));
    EXPECT_EQ(2, list.size()) << "kept: no second fetch";
    EXPECT_EQ(2, group.count("templates"));
    EXPECT_EQ(2, center->loginUserRecord()->templates.size());

    // A failed save keeps the list; a successful one drops it.
    PositionRecord changed;
    group.ok = false;
    EXPECT_EQ(-1, center->saveOrUpdatePositionTemplate(changed));
    group.ok = true;
    center->getCachedPositionTemplates(list);
    EXPECT_EQ(2, group.count("templates"));
    ASSERT_EQ(0, center->saveOrUpdatePositionTemplate(changed));
    ASSERT_EQ(0, center->getCachedPositionTemplates(list));
    EXPECT_EQ(3, list.size());
    ASSERT_EQ(0, center->deletePositionTemplate("m1"));
    center->getCachedPositionTemplates(list);
    EXPECT_EQ(4, group.count("templates"));

    // The paged road neither reads nor fills the kept list.
    SearcherRecord searcher;
    searcher.hrId = "other";
    SearcherQueryParam page;
    QVector<PositionRecord> paged;
    ASSERT_EQ(0, center->getPositionTemplates(searcher, page, paged));
    EXPECT_EQ("tor-1", searcher.hrId);
    EXPECT_EQ(5, group.count("templates"));
}

TEST_F(PositionCenterTest, TheImportCatalogueTextChangesOnlyOnSuccess)
{
    loginOnline();
    QString catalog = QStringLiteral("mine");
    QVector<PositionRecord> positions;
    group.ok = false;
    EXPECT_EQ(1, center->getAutoImportPositionResumeCatalogVo(catalog, positions));
    EXPECT_EQ("mine", catalog);
    group.ok = true;
    EXPECT_EQ(0, center->getAutoImportPositionResumeCatalogVo(catalog, positions));
    EXPECT_EQ(QStringLiteral("默认目录"), catalog);
    EXPECT_EQ("autoImport(tor-1)", group.log.last());
}
