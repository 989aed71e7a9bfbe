// The data center's talent-pool and remote operations against scripted
// call groups and a real local database: the outcomes that a server seldom
// gives on purpose, the order of local and remote steps, the kept values.

#include <QDate>

#include "convert/LoginUserRecord.h"
#include "convert/OtherRecords.h"
#include "convert/ResumeRecords.h"
#include "convert/PositionRecords.h"
#include "convert/SocialRecords.h"
#include "data/center/PushPositionsCalls.h"
#include "data/center/SearchResumeCalls.h"
#include "data/localdb/LocalDbOpt.h"
#include "tests/data/center/DataCenterFixture.h"
#include "tests/data/center/FakeGroups.h"
#include "tests/data/center/PoolRecords.h"

namespace {

// Searches and searchers: counts and lists as scripted.
struct FakeSearchCalls : SearchResumeCalls
{
    bool up = true;
    int newResumes = 0;
    int searcherFetches = 0;
    QVector<SearcherRecord> searchers;
    bool countNewSystemResume(const SearcherConditionRecord&, int& count) override
    {
        if (up)
            count = newResumes;
        return up;
    }
    bool saveOrUpdateSearcher(const SearcherRecord&) override { return up; }
    bool deleteSearcher(const std::string&) override { return up; }
    bool getAllSearcher(const SearcherRecord&, SearcherQueryParam& page, QVector<SearcherRecord>& out) override
    {
        ++searcherFetches;
        EXPECT_EQ(1, page.pageNo);
        EXPECT_EQ(-1, page.pageSize);
        if (up)
            out += searchers;
        return up;
    }
    bool searchHunterResume(const SearcherConditionRecord&, SearcherQueryParam&, QVector<ResumeRecord>&) override
    {
        return up;
    }
    bool searchSystemResume(const SearcherConditionRecord&, SearcherQueryParam&, QVector<ResumeRecord>&) override
    {
        return up;
    }
    bool getResumeVoById(const std::string&, const std::string&, const std::string&, const std::string&,
                         const QVector<CookieRecord>&, ResumeRecord&) override
    {
        return up;
    }
    bool disabledOperation(const std::string&, int) override { return false; }
};

ExchangeResumeRecord answer(const char* resId, const char* status, const char* cause = "")
{
    ExchangeResumeRecord r;
    r.resId = resId;
    r.status = status;
    r.failureCause = cause;
    return r;
}

} // namespace

class DataCenterPoolTest : public DataCenterTest
{
protected:
    FakeTalentpoolCalls talentpool;
    FakeSearchCalls search;
    FakePushCalls push;

    void SetUp() override
    {
        DataCenterTest::SetUp();
        calls.talentpool = &talentpool;
        calls.searchResume = &search;
        calls.pushPositions = &push;
        loginOnline();
    }
    std::string hrId() const { return center->loginUserRecord()->user.userInfoVo.id; }
};

TEST_F(DataCenterPoolTest, FriendsSharesTakenOverReportEachResume)
{
    ResumeRecord a = resume("r1"), b = resume("r2"), c = resume("r3");
    a.webFrom = "2";
    a.webResumeId = "w1";
    const struct
    {
        const char* name;
        QVector<ExchangeResumeRecord> answers;
        int result;
        QStringList messages;
        const char* lastError;
    } cases[] = {
        {"mixed",
         {answer("r1", "成功"), answer("r2", "失败", "已存在"), answer("r3", "失败")},
         1,
         {"", "已存在", "失败"},
         ""},
        {"all taken", {answer("r1", "成功"), answer("r3", "成功")}, 0, {"", ""}, ""},
        {"none answered", {}, 1, {}, "保存失败!"},
        {"out of points", {answer("r1", "失败", "资源点不足!请及时充值...")}, -1, {}, "资源点不足,请及时充值!"},
        {"unknown id", {answer("r9", "失败", "x")}, 1, {"x"}, "保存失败!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        calls.exchangeAnswer = c.answers;
        center->setLastError("before");
        QVector<OptResultItem> items;
        EXPECT_EQ(c.result,
                  center->exchangeShareResumesToTalentPool({a, b, resume("r3")}, "tc-1", "pf", "rf", {}, items));
        EXPECT_EQ(QString::fromUtf8(c.lastError), center->getLastError());
        ASSERT_EQ(c.messages.size(), items.size());
        for (int i = 0; i < items.size(); ++i) {
            EXPECT_EQ(c.messages[i], items[i].message) << i;
            EXPECT_EQ(c.answers[i].status == "成功", items[i].success) << i;
        }
        if (c.result != -1 && !items.isEmpty()) {
            EXPECT_EQ(c.answers[0].resId == "r9" ? QString() : QString::fromStdString(c.answers[0].resId),
                      items[0].name)
                << "the job seeker's name of the resume sent under that id";
        }
    }
    const ExcangeResumeParameterRecord& sent = calls.exchangeSent;
    EXPECT_EQ("r1;r2;r3", sent.resId);
    EXPECT_EQ("tc-1", sent.tcId);
    EXPECT_EQ("", sent.relId);
    EXPECT_EQ("2", sent.webFrom) << "the first resume's site";
    EXPECT_EQ(hrId(), sent.hrId);
    EXPECT_EQ(center->localDb().clientRecord().id, sent.cliId);

    // As candidates the target is the position; a failed call says so.
    calls.exchangeUp = false;
    QVector<OptResultItem> items;
    EXPECT_EQ(-1, center->exchangeShareResumesAsCandidates("pos-1", {a}, "", "", {}, items));
    EXPECT_EQ("pos-1", calls.exchangeSent.relId);
    EXPECT_EQ(QString::fromUtf8("设置失败!"), center->getLastError());
    EXPECT_EQ(-1, center->exchangeShareResumesToTalentPool({}, "tc-1", "", "", {}, items));
    EXPECT_TRUE(items.isEmpty());
}

TEST_F(DataCenterPoolTest, CataloguesDeletedTogetherAndTheTopToldToTheServer)
{
    LocalDbOpt& db = center->localDb();
    // Listed as a tree may sort them: the top is not first.
    QVector<TalentCatalogRecord> tree{catalog("c3", "grandchild", "2020-01-01 00:00:00"),
                                      catalog("c1", "top", "2020-01-01 00:00:00"),
                                      catalog("c2", "child", "2020-01-01 00:00:00")};
    tree[0].fatherCatalogId = "c2";
    tree[2].fatherCatalogId = "c1";
    ASSERT_TRUE(db.saveTalentCatalogs(tree));
    ASSERT_EQ(0, center->deleteTalentCatalog(tree));
    const auto stored = localCatalogs(db);
    for (const char* id : {"c1", "c2", "c3"}) {
        EXPECT_EQ("1", stored[id].delFlag) << id;
        EXPECT_TRUE(onFakePlatformClock(stored[id].lastModifyTime)) << stored[id].lastModifyTime;
        EXPECT_EQ(stored["c1"].lastModifyTime, stored[id].lastModifyTime) << "one time for all";
    }
    EXPECT_EQ(QStringList{"deleteTalentCatalogById hr-1 c1"}, talentpool.calls);

    // Offline only the local rows change.
    talentpool.calls.clear();
    center->setLoginMode(LoginModeOffline);
    QVector<TalentCatalogRecord> other{catalog("c4", "other", "2020-01-01 00:00:00")};
    ASSERT_EQ(ResultKeptOffline, center->deleteTalentCatalog(other));
    EXPECT_TRUE(talentpool.calls.isEmpty());
    QVector<TalentCatalogRecord> none;
    EXPECT_EQ(-1, center->deleteTalentCatalog(none));
}

TEST_F(DataCenterPoolTest, ResumesMovedAndDeletedLocallyFirst)
{
    LocalDbOpt& db = center->localDb();
    ASSERT_TRUE(db.saveTalentCatalogs({catalog("c1", "a", "2020-01-01 00:00:00")}));
    TalentCatalogPoolRecord one = relation("p1", "r1", "2020-01-01 00:00:00", "2020-01-01 00:00:00");
    one.lastModifyBy = hrId();
    ASSERT_TRUE(db.savePoolResumes({one}));
    ASSERT_EQ(0, center->moveTalentPoolResumes({resume("r1"), resume("r2")}, "c9"));
    EXPECT_EQ(QStringList{"moveResumes hr-1 r1;r2 c9"}, talentpool.calls);
    ASSERT_EQ(0, center->deleteTalentPoolResumes({resume("r1")}));
    EXPECT_EQ(QString::fromStdString("deleteResumes hr-1 r1 " + db.clientRecord().id), talentpool.calls.last());

    // A change the platform did not take, or made offline, is kept here and
    // said so: never as taken.
    struct Case
    {
        const char* what;
        bool online;
        bool up;
        int result;
    };
    for (const Case& c :
         {Case{"platform down", true, false, ResultKeptLocally}, Case{"offline", false, true, ResultKeptOffline}}) {
        SCOPED_TRACE(c.what);
        center->setLoginMode(c.online ? LoginModeOnline : LoginModeOffline);
        talentpool.up = c.up;
        EXPECT_EQ(c.result, center->moveTalentPoolResumes({resume("r1")}, "c9"));
        EXPECT_EQ(c.result, center->deleteTalentPoolResumes({resume("r1")}));
        QVector<TalentCatalogRecord> doomed{catalog("c1", "a", "2020-01-01 00:00:00")};
        EXPECT_EQ(c.result, center->deleteTalentCatalog(doomed));
    }
    center->setLoginMode(LoginModeOnline);
    calls.talentpool = nullptr;
    EXPECT_EQ(ResultKeptLocally, center->deleteTalentPoolResumes({resume("r1")}));
    EXPECT_FALSE(center->findTalentPoolResume("r1")) << "online without the group: a failed call";
}

TEST_F(DataCenterPoolTest, ImportedResumeKeptLocallyOnlyWhenTheServerTookIt)
{
    LocalDbOpt& db = center->localDb();
    ResumeRecord edited = resume("r-imp");
    talentpool.saveAnswer.importState = false;
    talentpool.saveAnswer.description = "简历已存在";
    QString message;
    EXPECT_EQ(-1, center->saveResumeByImport("tc-1", "rel-1", "tp-1", "ir-1", message, edited));
    EXPECT_EQ(QString::fromUtf8("简历已存在"), message);
    ResumeRecord stored;
    EXPECT_FALSE(db.loadResume("r-imp", stored));
    EXPECT_EQ(QStringLiteral("saveResumeByImport hr-1 tc-1 rel-1 ir-1 tp-1"), talentpool.calls.last())
        << "the talent-pool record id goes out as the result's relation";

    talentpool.saveAnswer.importState = true;
    talentpool.saveAnswer.tprId = "tpr-server";
    ASSERT_EQ(0, center->saveResumeByImport("tc-1", "rel-1", "tp-1", "ir-1", message, edited));
    EXPECT_EQ(center->loginUserRecord()->user.userInfoVo.nickname, talentpool.sentResume.affiliatedPeople);
    ASSERT_TRUE(db.loadResume("r-imp", stored));
    QVector<TalentCatalogPoolRecord> relations;
    ASSERT_TRUE(db.queryPoolResumeList(QString::fromStdString(hrId()), relations, false));
    ASSERT_EQ(1, relations.size());
    EXPECT_EQ("tp-1", relations[0].id);
    EXPECT_EQ("tc-1", relations[0].tcId);

    // A whole catalogue: the imported files' resumes and relations; files
    // without a resume are skipped.
    ImportResumeResultRecord good, bad;
    good.resumeVo = resume("r-batch");
    good.tprId = "tp-batch";
    talentpool.importAnswer.resumeRecordVos = {good, bad};
    ImportJobRecord batch;
    ASSERT_EQ(0, center->importResumeCatalog("tc-2", "/import/x/", batch));
    EXPECT_EQ(QString::fromStdString("importResumeCatalog " + center->loginUserRecord()->user.dataOwnerId
                                     + " tc-2 /import/x/ " + db.clientRecord().id),
              talentpool.calls.last());
    EXPECT_TRUE(db.loadResume("r-batch", stored));
    relations.clear();
    ASSERT_TRUE(db.queryPoolResumeList(QString::fromStdString(hrId()), relations, false));
    EXPECT_EQ(2, relations.size());
}

TEST_F(DataCenterPoolTest, KeptCountAndCachedSearchers)
{
    search.newResumes = 5;
    EXPECT_EQ(5, center->countNewSystemResume());
    search.up = false;
    EXPECT_EQ(5, center->countNewSystemResume()) << "the last good count";
    center->setLoginMode(LoginModeOffline);
    EXPECT_EQ(0, center->countNewSystemResume());
    center->setLoginMode(LoginModeOnline);

    // A failed fetch is tried again; a good one is kept until a change.
    QVector<SearcherRecord> out;
    EXPECT_EQ(-1, center->getCachedSearchers(out));
    search.up = true;
    search.searchers.resize(2);
    out.resize(7);
    ASSERT_EQ(0, center->getCachedSearchers(out));
    EXPECT_EQ(2, out.size()) << "the list is replaced";
    ASSERT_EQ(0, center->getCachedSearchers(out));
    EXPECT_EQ(2, search.searcherFetches);
    SearcherRecord changed;
    ASSERT_EQ(0, center->saveOrUpdateSearcher(changed));
    EXPECT_EQ(hrId(), changed.hrId);
    search.searchers.resize(3);
    ASSERT_EQ(0, center->getCachedSearchers(out));
    EXPECT_EQ(3, out.size());
    EXPECT_EQ(3, search.searcherFetches);
    ASSERT_EQ(0, center->deleteSearcher("s1"));
    ASSERT_EQ(0, center->getCachedSearchers(out));
    EXPECT_EQ(4, search.searcherFetches);
}

TEST_F(DataCenterPoolTest, PushesReportEachResumeAndRecommendationsNameTheUser)
{
    const PositionRecord position;
    push.outcomes = {answer("r1", "成功"), answer("r2", "失败")};
    center->setLastError("before");
    QVector<OptResultItem> items;
    EXPECT_EQ(1, center->pushPosition(position, {resume("r1"), resume("r2")}, "3", items));
    EXPECT_EQ(QString(), center->getLastError()) << "a push that reached the server clears it";
    ASSERT_EQ(2, items.size());
    EXPECT_EQ(QStringLiteral("r2"), items[1].name);
    EXPECT_EQ(QString::fromUtf8("失败"), items[1].message);
    EXPECT_EQ(QStringLiteral("pushPosition 3 r1;r2"), push.asked.last());

    push.outcomes = {answer("r1", "失败", "已推荐")};
    items.clear();
    EXPECT_EQ(1, center->deletePushResume("pos-1", {resume("r1")}, items));
    EXPECT_EQ(QString::fromUtf8("删除失败!"), center->getLastError());
    EXPECT_EQ(QStringLiteral("deletePushResume pos-1 r1"), push.asked.last());
    push.up = false;
    EXPECT_EQ(-1, center->pushPosition(position, {resume("r1")}, "1", items));
    EXPECT_EQ(QString::fromUtf8("推荐失败!"), center->getLastError());
    EXPECT_EQ(QString(), center->applicationLetter(position));
    QVector<ResumeRecord> resumes;
    EXPECT_EQ(1, center->getHrResumeVos(QString(), "pos-1", resumes));
    SearcherQueryParam page;
    EXPECT_EQ(-1, center->getResume("pos-1", "", "", "", page, resumes));

    // The account id and today's date; the take-office id for a position.
    push.up = true;
    QVector<RecommendFriendsAndPositionRecord> friends;
    ASSERT_EQ(0, center->getTodayRecommendFriendsAndPosition(friends));
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    EXPECT_EQ(QString::fromStdString("getRecommendFriendsAndPosition " + center->loginUserRecord()->user.id + " ")
                  + today,
              push.asked.last());
    EXPECT_EQ(QStringLiteral("ok"), center->recommendPositionResume("pos-2"));
    EXPECT_EQ(QStringLiteral("recommendPositionResume pos-2 tor-1"), push.asked.last());

    // Offline nothing is asked.
    push.asked.clear();
    center->setLoginMode(LoginModeOffline);
    EXPECT_EQ(-1, center->deletePushResume("pos-1", {resume("r1")}, items));
    EXPECT_EQ(QString::fromUtf8("删除失败!"), center->getLastError());
    EXPECT_EQ(-1, center->updateRecommend("rec-1"));
    EXPECT_EQ(QString(), center->recommendPositionResume("pos-2"));
    EXPECT_TRUE(push.asked.isEmpty());
}
