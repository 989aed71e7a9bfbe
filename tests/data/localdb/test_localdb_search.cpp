// The local resume search: conditions, paging and the search row's content.
#include <QDate>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <functional>
#include <set>

#include "convert/RecordText.h"
#include "tests/data/localdb/LocalDbFixture.h"

namespace {

// One test person, filled by position in the tables below, so the order of the members must not
// change. An empty text stands for a field the person has not filled in.
struct Person
{
    std::string id, name, keyWord, workLong, birthday, education, gender, nowAddress, household;
    std::string hopeIndustry, workLocations, company, overseas, collectDate;
    bool comment = false;
};

// Besides copying the fields, it adds for the ids "a" and "b" values that have no member in
// Person. Renaming these ids would therefore leave the search cases for wanted position, kind of
// work, salary and earlier posts without their matches.
ResumeRecord build(const Person& p)
{
    ResumeRecord r = makeResume(p.id, p.name);
    r.keyWord = p.keyWord;
    r.workLong = p.workLong;
    r.jobSeekerVo.birthday = p.birthday;
    r.jobSeekerVo.gender = p.gender;
    r.jobSeekerVo.nowAddress = p.nowAddress;
    r.jobSeekerVo.householdRegistrationIn = p.household;
    r.educationalExperienceVo.education = p.education;
    r.hopeIndustry = p.hopeIndustry;
    r.workLocations = p.workLocations;
    r.collectDate = p.collectDate;
    if (!p.company.empty()) {
        WorkExperienceRecord w;
        w.id = p.id + "-w";
        w.resId = p.id;
        w.companyName = p.company;
        w.isOverseas = p.overseas;
        w.industryKind = 1;
        w.ofIndustry = "101";
        w.positionKind = 10;
        w.position = "1001";
        r.workExperiences = {w};
        // The jobs made here have no start date, and loading picks no current job from undated
        // ones, so the current job is set by hand before the save.
        r.workExperienceVo = w;
        // An earlier post in another position and industry.
        if (p.id == "b") {
            WorkExperienceRecord earlier = w;
            earlier.id = p.id + "-w0";
            earlier.companyName = "旧公司";
            earlier.ofIndustry = "202";
            earlier.position = "2002";
            r.workExperiences.push_back(earlier);
        }
    }
    if (p.comment)
        r.netCommentVos.resize(1);
    if (p.id == "a") {
        r.hopeProfessional = "510110:1001";
        r.workKind = "1";
        r.salaryExpectations = "7";
    }
    return r;
}

// Searches with conditions answered from memory or read from the tables,
// for the life of the object.
struct CacheMode
{
    // The switch is static, so it holds for each store in the process. The destructor sets it back
    // to on, not to the value found before, so two of these objects must not be nested.
    explicit CacheMode(bool cached) { LocalDbOpt::useSearchCache(cached); }
    ~CacheMode() { LocalDbOpt::useSearchCache(true); }
};

} // namespace

// Six people for the search cases. Catalogue c1 holds a, b, c and f, with f entered by another
// user; c2 holds d; c3 holds a once more through a second entry; e has just a deleted entry in c1.
// By collect date the order is d, a, b, c, f, and e would stand first if its deletion were
// overlooked.
class SearchTest : public LocalDbTest
{
protected:
    void SetUp() override
    {
        LocalDbTest::SetUp();
        // Birth years are counted back from today, as fixed dates would drift across the age
        // limits with time. With 1 May as the birthday, a is 35 or 36 and b 25 or 26, on either
        // side of the limit of 30 at any time of the year.
        const int year = QDate::currentDate().year();
        const std::string born36 = std::to_string(year - 36) + "-05-01";
        const std::string born26 = std::to_string(year - 26) + "-05-01";
        const Person people[] = {
            {"a", "张三", "Java Spring", "3", born36, "5", "1", "440305", "110108", "50:1", "110108", "甲公司", "1",
             "2024-03-01 10:00:00", true},
            {"b", "李四", "python 100%", "10", born26, "6", "2", "110108", "440305", "50:2", "440305", "O'Reilly", "0",
             "2024-02-01 00:00:00", false},
            {"c", "王_五", "C++ 50_off", "0", "", "4", "1", "", "", "", "", "", "", "2024-01-01 00:00:00", false},
            {"d", "赵六", "", "", "", "", "1", "", "", "", "", "", "", "2024-04-01 00:00:00", false},
            {"e", "钱七", "", "", "", "", "1", "", "", "", "", "", "", "2024-05-01 00:00:00", false},
            {"f", "孙八", "", "", "", "", "1", "", "", "", "", "", "", "2023-12-01 00:00:00", false},
        };
        for (const Person& p : people)
            ASSERT_TRUE(db->saveResume(build(p), 3)) << p.id;
        TalentCatalogPoolRecord deleted = poolEntry("pe", "e", "c1");
        deleted.opFlag = 'D';
        ASSERT_TRUE(
            db->savePoolResumes({poolEntry("pa", "a", "c1"), poolEntry("pb", "b", "c1"), poolEntry("pc", "c", "c1"),
                                 poolEntry("pd", "d", "c2"), deleted, poolEntry("pf", "f", "c1", "hr-0002", "别人"),
                                 poolEntry("pa2", "a", "c3", "hr-0002", "别人")}));
    }

    // Searches c1 unless told otherwise and gives back the ids in the order of the result. The
    // call's own result is ignored, because a search without a match returns false and several
    // cases expect just that. A page of 20 holds everybody, so totalCount must equal the number of
    // ids.
    std::vector<std::string> search(const std::function<void(SearcherConditionRecord&)>& set,
                                    const QVector<QString>& catalogs = {"c1"})
    {
        SearcherConditionRecord c;
        c.hrId = "hr-0001";
        set(c);
        SearcherQueryParam page;
        page.pageNo = 1;
        page.pageSize = 20;
        QVector<ResumeRecord> out;
        db->searchResumes(catalogs, c, page, out);
        std::vector<std::string> ids;
        for (const auto& r : out)
            ids.push_back(r.id);
        EXPECT_EQ(page.totalCount, qint64(ids.size()));
        return ids;
    }
};

using Ids = std::vector<std::string>;

TEST_F(SearchTest, ConditionsTable)
{
    struct Case
    {
        const char* what;
        std::function<void(SearcherConditionRecord&)> set;
        Ids expected;
    };
    // Each case starts from a new condition record, so nothing carries over. The expected ids
    // follow from SetUp: up to 5 work years gives a with 3 and c with "0", but not f, whose years
    // are empty; from 2024-02-01 includes b, collected at midnight of that very day.
    const Case cases[] = {
        {"all off, newest first", [](auto&) {}, {"a", "b", "c", "f"}},
        {"resume number", [](auto& c) { c.resumeNo = "NO-b"; }, {"b"}},
        {"with comments", [](auto& c) { c.hasComment = "1"; }, {"a"}},
        {"comments flag other than 1 is off", [](auto& c) { c.hasComment = "0"; }, {"a", "b", "c", "f"}},
        {"work years from 3", [](auto& c) { c.workLongMin = 3; }, {"a", "b"}},
        {"work years up to 5", [](auto& c) { c.workLongMax = 5; }, {"a", "c"}},
        {"age from 30", [](auto& c) { c.ageMin = 30; }, {"a"}},
        {"age up to 30", [](auto& c) { c.ageMax = 30; }, {"b"}},
        {"collected from", [](auto& c) { c.collectStartDate = "2024-02-01"; }, {"a", "b"}},
        {"collected until", [](auto& c) { c.collectEndDate = "2024-01-31"; }, {"c", "f"}},
        {"industry of spaces and semicolons is off", [](auto& c) { c.hopeIndustry = " ; ;"; }, {"a", "b", "c", "f"}},
        {"industry parts lose their spaces", [](auto& c) { c.hopeIndustry = "50 :2;zz"; }, {"b"}},
        {"work places, two alternatives", [](auto& c) { c.hopeWorkCitys = "440305;110108"; }, {"a", "b"}},
        {"position wanted", [](auto& c) { c.hopeProfessional = "1001"; }, {"a"}},
        {"current address", [](auto& c) { c.nowAddress = "440305"; }, {"a"}},
        {"household registration", [](auto& c) { c.householdRegistrationIn = "110108"; }, {"a"}},
        {"name contains", [](auto& c) { c.name = "四"; }, {"b"}},
        {"underscore is a character", [](auto& c) { c.name = "_"; }, {"c"}},
        {"percent is a character", [](auto& c) { c.name = "%"; }, {}},
        {"position as the picker gives it", [](auto& c) { c.position = "10:1001"; }, {"a", "b"}},
        {"position with its separator", [](auto& c) { c.position = "10:1001;"; }, {"a", "b"}},
        {"position of an earlier post", [](auto& c) { c.position = "10:2002"; }, {"b"}},
        {"position is compared whole", [](auto& c) { c.position = "10:100"; }, {}},
        {"position with a pattern character", [](auto& c) { c.position = "10:100_"; }, {}},
        {"industry as the picker gives it", [](auto& c) { c.nowIndustry = "1:101"; }, {"a", "b"}},
        {"industry of an earlier post", [](auto& c) { c.nowIndustry = "1:202;"; }, {"b"}},
        {"education exactly", [](auto& c) { c.education = "5"; }, {"a"}},
        {"education or higher",
         [](auto& c) {
             c.education = "5";
             c.withHigher = 1;
         },
         {"a", "b"}},
        {"gender", [](auto& c) { c.gender = "2"; }, {"b"}},
        {"abroad", [](auto& c) { c.isOverseas = "1"; }, {"a"}},
        {"not abroad", [](auto& c) { c.isOverseas = "2"; }, {"b", "c", "f"}},
        {"last company with a quote", [](auto& c) { c.lastCompany = "O'Reilly"; }, {"b"}},
        {"kind of work", [](auto& c) { c.workKind = "1"; }, {"a"}},
        {"salary", [](auto& c) { c.hopeSalary = "7"; }, {"a"}},
        {"keyword ignores case", [](auto& c) { c.keyWord = "JAVA"; }, {"a"}},
        {"two keywords, two spaces", [](auto& c) { c.keyWord = "java  python"; }, {"a", "b"}},
        {"keyword with a literal percent", [](auto& c) { c.keyWord = "100%"; }, {"b"}},
        {"keyword with a literal underscore", [](auto& c) { c.keyWord = "0_o"; }, {"c"}},
        {"keyword of district names", [](auto& c) { c.keyWord = "南山区"; }, {"a", "b"}},
        {"SQL text in a name is data", [](auto& c) { c.name = "' OR '1'='1"; }, {}},
        {"SQL text in a keyword is data", [](auto& c) { c.keyWord = "') OR 1=1 --"; }, {}},
        {"excluded resumes", [](auto& c) { c.excludedResumeIds = "'a','b'"; }, {"c", "f"}},
        {"creator name", [](auto& c) { c.createByName = "别人"; }, {"f"}},
        {"several criteria together",
         [](auto& c) {
             c.gender = "1";
             c.workLongMin = 1;
         },
         {"a"}},
    };
    // Read from the tables, then answered from memory (the creator's
    // condition is always read from the tables).
    for (const bool cached : {false, true}) {
        SCOPED_TRACE(cached ? "answered from memory" : "read from the tables");
        CacheMode mode(cached);
        // The counter runs on from search to search, so a difference is taken. It proves where the
        // answers came from: with the memory off it must not move, and with it on it must rise by
        // the exact number of searches that can be answered there.
        const quint64 answered = LocalDbOpt::searchCacheAnswers();
        for (const Case& c : cases)
            EXPECT_EQ(search(c.set), c.expected) << c.what;
        // A resume in two of the catalogues is listed once.
        EXPECT_EQ(search([](auto&) {}, {"c1", "c2", "c3"}), (Ids{"d", "a", "b", "c", "f"}));
        EXPECT_EQ(search([](auto& c) { c.gender = "1"; }, {"c1", "c2", "c3"}), (Ids{"d", "a", "c", "f"}));
        // Every search with a condition but the creator's (four cases have
        // none, one names the creator; the search by gender above has one).
        if (cached)
            EXPECT_EQ(LocalDbOpt::searchCacheAnswers() - answered, std::size(cases) - 5 + 1);
        else
            EXPECT_EQ(LocalDbOpt::searchCacheAnswers(), answered);
    }
}

// Checks the fields that come from the pool entry and not from the resume: the name of who entered
// it and the entry's id. For a this is pa and not pa2, because pa2 lies in c3, which is not
// searched.
TEST_F(SearchTest, ResultsCarryTheCreatorsEntry)
{
    SearcherConditionRecord c;
    c.hrId = "hr-0001";
    SearcherQueryParam page;
    page.pageSize = 10;
    QVector<ResumeRecord> out;
    ASSERT_TRUE(db->searchResumes({"c1"}, c, page, out));
    ASSERT_EQ(out.size(), 4);
    EXPECT_EQ(out[0].affiliatedPeople, "王经理");
    EXPECT_EQ(out[0].tprId, "pa");
    EXPECT_EQ(out[0].collectDate, "2024-03-01 10:00:00");
    EXPECT_EQ(out[0].jobSeekerVo.name, "张三");
    EXPECT_EQ(out[3].id, "f");
    EXPECT_EQ(out[3].affiliatedPeople, "") << "created by another user";
}

TEST_F(LocalDbTest, SearchPaging)
{
    QVector<TalentCatalogPoolRecord> entries;
    // Padding to two digits gives p01 to p25, and each has its own day in January as collect date.
    // With no ties, newest first is exactly p25 down to p01.
    for (int i = 1; i <= 25; ++i) {
        const std::string id = QStringLiteral("p%1").arg(i, 2, 10, QLatin1Char('0')).toStdString();
        ResumeRecord r = makeResume(id, "n");
        r.collectDate = QStringLiteral("2024-01-%1 00:00:00").arg(i, 2, 10, QLatin1Char('0')).toStdString();
        ASSERT_TRUE(db->saveResume(r, 3));
        entries << poolEntry("e" + id, id, "c1");
    }
    ASSERT_TRUE(db->savePoolResumes(entries));
    SearcherConditionRecord c;

    SearcherQueryParam page;
    page.pageNo = 3;
    page.pageSize = 10;
    // The list already holds one resume, to show that a search appends. 25 rows in pages of 10
    // make 3 pages, and the third holds rows 21 to 25, p05 to p01; with the one kept in front the
    // list has 6.
    QVector<ResumeRecord> out{makeResume("keep", "k")};
    ASSERT_TRUE(db->searchResumes({"c1"}, c, page, out));
    EXPECT_EQ(page.totalCount, 25);
    EXPECT_EQ(page.totalPages, 3);
    ASSERT_EQ(out.size(), 6);
    EXPECT_EQ(out[0].id, "keep");
    EXPECT_EQ(out[1].id, "p05");
    EXPECT_EQ(out[5].id, "p01");

    page.pageNo = 0;
    out.clear();
    ASSERT_TRUE(db->searchResumes({"c1"}, c, page, out));
    EXPECT_EQ(page.pageNo, 1);
    ASSERT_EQ(out.size(), 10);
    EXPECT_EQ(out[0].id, "p25");

    page.pageNo = 4;
    out.clear();
    EXPECT_TRUE(db->searchResumes({"c1"}, c, page, out));
    EXPECT_TRUE(out.isEmpty());

    // A resume whose row is gone is counted but not listed.
    exec("DELETE FROM JS_Resume WHERE id = 'p25'");
    // Page 1 would be p25 to p16. With p25 gone it has 9 resumes and is not filled up with p15, so
    // a short page must not be taken as a sign that it is the last.
    page.pageNo = 1;
    out.clear();
    ASSERT_TRUE(db->searchResumes({"c1"}, c, page, out));
    EXPECT_EQ(page.totalCount, 25);
    EXPECT_EQ(out.size(), 9);

    // No catalogue or no match: false, nothing appended.
    SearcherQueryParam untouched;
    // The page is set to 7 and out still holds the 9 resumes from before, so a write to either
    // would show. A failed search leaves the page number alone and reports a count of 0.
    untouched.pageNo = 7;
    EXPECT_FALSE(db->searchResumes({}, c, untouched, out));
    EXPECT_EQ(untouched.pageNo, 7);
    EXPECT_EQ(untouched.totalCount, 0);
    c.name = "nobody";
    EXPECT_FALSE(db->searchResumes({"c1"}, c, untouched, out));
    EXPECT_EQ(untouched.pageNo, 7);
    EXPECT_EQ(out.size(), 9);
}

// ---- plans ---------------------------------------------------------------------------------------------

// A pool of 48 resumes on four collect dates (ties everywhere), in a large,
// a middle and a small catalogue, with two creators and deleted entries:
// every way of reading the list (the pool summary in order or by set, the
// search rows in order, driven by the pool entries or by the full-text
// index) must give the rows the tables define, on every page.
class PlanTest : public LocalDbTest
{
protected:
    void SetUp() override
    {
        LocalDbTest::SetUp();
        QVector<TalentCatalogPoolRecord> entries;
        for (int i = 0; i < 48; ++i) {
            const std::string id = QStringLiteral("t%1").arg(i, 2, 10, QLatin1Char('0')).toStdString();
            ResumeRecord r = makeResume(id, "人员" + std::to_string(i));
            // Words of different frequency: 7 resumes have "Kubernetes" (0, 7 and so on to 42), 8
            // have "财务 Java" and the other 33 have "Java". The test for 7 comes first, so 0 and 35
            // do not count among the multiples of 5.
            r.keyWord = i % 7 == 0 ? "Kubernetes" : i % 5 == 0 ? "财务 Java" : "Java";
            r.jobSeekerVo.gender = i % 2 ? "1" : "2";
            // Twelve resumes share each of the four dates, so the order within a date rests on the
            // tie-break alone, and a way of reading that breaks ties differently would move rows
            // across page borders.
            r.collectDate = "2024-01-0" + std::to_string(1 + i % 4) + " 00:00:00";
            ASSERT_TRUE(db->saveResume(r, 3));
            TalentCatalogPoolRecord main = poolEntry("m" + id, id, "c1", "hr-0001", i % 2 ? "李经理" : "王经理");
            // Every ninth entry in c1 is deleted, which leaves 42 of 48. t00, t18 and t36 are also
            // in c2 and are still found there: a deletion counts for the entry, not for the
            // resume. Over the three catalogues 45 resumes remain.
            if (i % 9 == 0)
                main.opFlag = 'D';
            entries << main;
            if (i % 6 == 0)
                entries << poolEntry("s" + id, id, "c2");
            if (i == 3 || i == 17 || i == 40)
                entries << poolEntry("x" + id, id, "c3");
        }
        ASSERT_TRUE(db->savePoolResumes(entries));
    }
};

// Compares each search with referenceList, which works out the same list from a condition in SQL,
// in both modes and for several page sizes. A wrong, repeated or lost row on one page makes the
// joined pages differ.
TEST_F(PlanTest, EveryPlanGivesTheTablesRowsOnEveryPage)
{
    struct Case
    {
        const char* what;
        QVector<QString> catalogs;
        std::function<void(SearcherConditionRecord&)> set;
        QString condition; // the same on the search row `s`
        QString creator;
    };
    const Case cases[] = {
        {"whole pool", {"c1", "c2", "c3"}, [](auto&) {}, "1", ""},
        {"small catalogue", {"c3"}, [](auto&) {}, "1", ""},
        {"middle catalogue", {"c2"}, [](auto&) {}, "1", ""},
        {"resumes left out",
         {"c1", "c2"},
         [](auto& c) { c.excludedResumeIds = "'t01','t02','t47','none'"; },
         "s.id NOT IN ('t01', 't02', 't47')",
         ""},
        {"condition on the whole pool", {"c1", "c2", "c3"}, [](auto& c) { c.gender = "1"; }, "s.gender = '1'", ""},
        {"condition in a small catalogue", {"c3"}, [](auto& c) { c.gender = "1"; }, "s.gender = '1'", ""},
        {"rare keyword, any case",
         {"c1", "c2"},
         [](auto& c) { c.keyWord = "kubernetes"; },
         "s.\"desc\" LIKE '%kubernetes%'",
         ""},
        {"common keywords",
         {"c1", "c2"},
         [](auto& c) { c.keyWord = "财务 java"; },
         "(s.\"desc\" LIKE '%财务%' OR s.\"desc\" LIKE '%java%')",
         ""},
        {"short keyword", {"c1", "c2"}, [](auto& c) { c.keyWord = "财务"; }, "s.\"desc\" LIKE '%财务%'", ""},
        {"creator", {"c1", "c2", "c3"}, [](auto& c) { c.createByName = "李经理"; }, "1", "李经理"},
        {"creator and rare keyword",
         {"c1"},
         [](auto& c) {
             // 李经理 entered the odd numbers and "Kubernetes" stands at multiples of 7, so in c1 the
             // two together leave t07, t21 and t35.
             c.createByName = "李经理";
             c.keyWord = "Kubernetes";
         },
         "s.\"desc\" LIKE '%kubernetes%'",
         "李经理"},
    };
    for (const bool cached : {false, true}) {
        CacheMode mode(cached);
        for (const Case& c : cases) {
            SearcherConditionRecord condition;
            condition.hrId = "hr-0001";
            c.set(condition);
            QStringList catalogs;
            for (const QString& id : c.catalogs)
                catalogs << id;
            const QStringList expected = referenceList(catalogs, c.condition, {}, c.creator);
            ASSERT_FALSE(expected.isEmpty()) << c.what;
            // A size of 1 puts a page border after every row, 7 leaves a part page at the end (45
            // resumes are 6 pages and 3 rows), 100 holds everything on one page, and 0 asks for no
            // paging at all.
            for (int pageSize : {1, 5, 7, 100, 0}) {
                qint64 total = -1;
                EXPECT_EQ(allPages(c.catalogs, condition, pageSize, &total), expected)
                    << c.what << ", pages of " << pageSize << (cached ? ", from memory" : "");
                EXPECT_EQ(total, expected.size()) << c.what << ", pages of " << pageSize;
            }
        }
    }
}

TEST_F(PlanTest, PagesThatBeginPastTheEnd)
{
    for (const char* keyword : {"", "Java"}) {
        SearcherConditionRecord c;
        c.keyWord = keyword;
        SearcherQueryParam page;
        page.pageSize = 10;
        page.pageNo = 100;
        QVector<ResumeRecord> out;
        EXPECT_TRUE(db->searchResumes({"c1"}, c, page, out)) << keyword;
        EXPECT_TRUE(out.isEmpty()) << keyword;
        EXPECT_EQ(page.totalCount, referenceList({"c1"}, *keyword ? "s.\"desc\" LIKE '%Java%'" : "1").size());
        // Every row on one page, asked for page 2, gives none.
        page.pageSize = 0;
        page.pageNo = 2;
        EXPECT_TRUE(db->searchResumes({"c1"}, c, page, out)) << keyword;
        EXPECT_TRUE(out.isEmpty()) << keyword;
        EXPECT_EQ(page.totalPages, 1);
    }
}

namespace {

// A resume's loaded content: the fields and the entries of every list.
std::string contentOf(const ResumeRecord& r)
{
    // Content is flattened to one text so that two resumes compare with a single check and a
    // difference can be read in the failure message.
    std::string s = r.id + "|" + r.resumeName + "|" + r.jobSeekerVo.id + "|" + r.jobSeekerVo.name + "|"
                    + r.workExperienceVo.id + "|" + r.createTime + "|" + std::to_string(r.jobSeekerVo.high);
    // Generic, because the lists hold different record types that have a member id in common. It
    // appends to s, so the order of the calls and of the entries within a list both count; an
    // empty list still leaves its bar, and the later ones keep their place.
    auto ids = [&](const auto& list) {
        s += "|";
        for (const auto& e : list)
            s += e.id + ",";
    };
    ids(r.certificates);
    ids(r.educationalExperiences);
    ids(r.languageSkills);
    ids(r.others);
    ids(r.projectExperiences);
    ids(r.skills);
    ids(r.trainExperiences);
    ids(r.workExperiences);
    ids(r.expectIndustrys);
    ids(r.expectLocations);
    ids(r.expectProfessionals);
    return s;
}

} // namespace

TEST_F(LocalDbTest, APageHoldsWhatLoadingEachResumeGives)
{
    QVector<TalentCatalogPoolRecord> entries;
    for (const char* id : {"fa", "fb", "fc", "fd"}) {
        ResumeRecord r = makeFullResume(id);
        // fc takes the person id of fa, so both resumes point to js-fa and the page must give that
        // person to each of them, not just to the first.
        r.jobSeekerVo.id = std::string("js-") + (id[1] == 'c' ? "fa" : id); // two resumes of one person
        // The letter ends the date, as in "2024-05-0d". That is no calendar date, but the texts
        // sort, and newest first gives fd, fc, fb, fa.
        r.collectDate = std::string("2024-05-0") + id[1];
        ASSERT_TRUE(db->saveResume(r, 3));
        entries << poolEntry(std::string("e") + id, id, "c1");
    }
    // fb stands between others on the page and has no jobs left. Its list must stay empty and not
    // take over jobs of the resume next to it.
    exec("DELETE FROM JS_Work_Experience WHERE res_id = 'fb'");
    ASSERT_TRUE(db->savePoolResumes(entries));
    SearcherConditionRecord c;
    c.hrId = "hr-0001";
    SearcherQueryParam page;
    page.pageSize = 10;
    QVector<ResumeRecord> out;
    ASSERT_TRUE(db->searchResumes({"c1"}, c, page, out));
    ASSERT_EQ(out.size(), 4);
    for (const ResumeRecord& found : out) {
        ResumeRecord alone;
        ASSERT_TRUE(db->loadResume(QString::fromStdString(found.id), alone));
        EXPECT_EQ(contentOf(found), contentOf(alone));
        EXPECT_EQ(found.tprId, "e" + found.id);
    }
    EXPECT_EQ(out[0].id, "fd");
    EXPECT_EQ(out[2].workExperiences.size(), 0u) << out[2].id;
}

// ---- keyword and text matching ---------------------------------------------------------------------------

class TextMatchTest : public LocalDbTest
{
protected:
    void SetUp() override
    {
        LocalDbTest::SetUp();
        QVector<TalentCatalogPoolRecord> entries;
        // Enough other rows that the rare words are read through the
        // full-text index.
        for (int i = 0; i < 30; ++i) {
            const std::string id = "f" + std::to_string(i);
            ResumeRecord r = makeResume(id, "甲");
            r.keyWord = "filler text";
            ASSERT_TRUE(db->saveResume(r, 3));
            entries << poolEntry("p" + id, id, "c1");
        }
        ASSERT_TRUE(db->savePoolResumes(entries));
    }

    // Saves a resume with a c1 entry named "p" plus its id; without an entry the pool search would
    // not list it. An ASSERT in here leaves the helper and not the test, so a test goes on after a
    // failed add.
    void add(const ResumeRecord& r)
    {
        ASSERT_TRUE(db->saveResume(r, 3));
        ASSERT_TRUE(db->savePoolResume(poolEntry("p" + r.id, r.id, "c1"), 3));
    }

    // Gives the ids as a set, so the order is not checked here. A set also swallows repeats; the
    // comparison with the total is what would show a resume counted twice.
    std::set<std::string> found(const std::function<void(SearcherConditionRecord&)>& set)
    {
        SearcherConditionRecord c;
        set(c);
        qint64 total = -1;
        std::set<std::string> ids;
        for (const QString& id : allPages({"c1"}, c, 100, &total))
            ids.insert(id.toStdString());
        EXPECT_EQ(total, qint64(ids.size()));
        return ids;
    }
};

using IdSet = std::set<std::string>;

TEST_F(TextMatchTest, KeywordsWithFullTextSyntaxAreText)
{
    const std::pair<const char*, const char*> rows[] = {
        {"s1", "say \"hello\" now"}, {"s2", "C* and C++"},         {"s3", "NEAR(alpha beta)"},
        {"s4", "pre-fix -minus"},    {"s5", "x OR y AND z NOT w"}, {"s6", "col:value ^caret (paren)"},
    };
    for (const auto& row : rows) {
        ResumeRecord r = makeResume(row.first, "乙");
        r.keyWord = row.second;
        add(r);
    }
    struct Case
    {
        const char* keyword;
        IdSet expected;
    };
    // A keyword is split at spaces and a resume matches with any of the words. The long case with
    // inner quotes gives three: hello" hits s1, OR hits s5, and "filler hits none, as the filler
    // rows have no quote mark. AND also hits s2 through its small "and", and two quote marks in a
    // row stand in no text.
    const Case cases[] = {
        {"\"hello\"", {"s1"}},
        {"\"hello", {"s1"}},
        {"\"", {"s1"}},
        {"\"\"", {}},
        {"C*", {"s2"}},
        {"*", {"s2"}},
        {"C++", {"s2"}},
        {"NEAR(alpha", {"s3"}},
        {"-minus", {"s4"}},
        {"pre-fix", {"s4"}},
        {"OR", {"s5"}},
        {"AND", {"s2", "s5"}},
        {"NOT", {"s5"}},
        {"col:value", {"s6"}},
        {"^caret", {"s6"}},
        {"(paren)", {"s6"}},
        {"hello\" OR \"filler", {"s1", "s5"}},
        {"NEAR", {"s3"}},
        {"alpha beta", {"s3"}},
    };
    for (const bool cached : {false, true}) {
        CacheMode mode(cached);
        for (const Case& c : cases)
            EXPECT_EQ(found([&](auto& s) { s.keyWord = c.keyword; }), c.expected)
                << c.keyword << (cached ? ", from memory" : "");
    }
}

// A keyword matches what LIKE matches: ASCII letters in any case, every
// other letter only as typed, whatever the full-text indexes know of case;
// a search answered from memory sees a resume saved after it was built.
TEST_F(TextMatchTest, KeywordsMatchAsLikeDoes)
{
    const std::pair<const char*, const char*> rows[] = {
        {"k1", "Éclair crème"}, {"k2", "éclair CRÈME"}, {"k3", "ÉCLAIR"}, {"k4", u8"\u212Aelvin"},
        {"k5", "kelvin"},       {"k6", "ΣΟΦΙΑ"},        {"k7", "σοφια"},  {"k8", "İstanbul"},
        {"k9", "istanbul"},     {"ka", "STRASSE"},      {"kb", "straße"},
    };
    for (const auto& row : rows) {
        ResumeRecord r = makeResume(row.first, "丙");
        r.keyWord = row.second;
        r.jobSeekerVo.gender = "1";
        add(r);
    }
    // For "éclair" just k2 may come at first, since É and é differ; "clair" is plain ASCII and
    // gives k1, k2 and k3. One and two characters are tried as well, because a trigram index holds
    // pieces of three and cannot look them up.
    const char* const keywords[] = {"éclair",        "ÉCLAIR", "clair", "crème", "CRÈME", "kelvin",
                                    u8"\u212Aelvin", "ΣΟΦ",    "σοφ",   "σο",    "İst",   "ist",
                                    "strasse",       "straße", "ss",    "SS",    "è"};
    for (const bool cached : {false, true}) {
        CacheMode mode(cached);
        for (const char* k : keywords) {
            IdSet like;
            for (const QString& id : referenceList(
                     {"c1"}, QStringLiteral("s.\"desc\" LIKE '%%1%' AND s.gender = '1'").arg(QString::fromUtf8(k))))
                like.insert(id.toStdString());
            EXPECT_EQ(found([&](auto& s) {
                          s.keyWord = k;
                          s.gender = "1";
                      }),
                      like)
                << k << (cached ? ", from memory" : "");
        }
        // Saved after the loop above has searched, so in the second round what is kept in memory
        // is already built. "éclair" must then give k2 and the new kc.
        ResumeRecord late = makeResume("kc", "丁");
        late.keyWord = "éclair";
        late.jobSeekerVo.gender = "1";
        add(late);
        EXPECT_EQ(found([](auto& s) {
                      s.keyWord = "éclair";
                      s.gender = "1";
                  }),
                  (IdSet{"k2", "kc"}));
        // Takes kc away again, so the second round starts from the same search rows as the first
        // and saves it as a new one.
        exec("DELETE FROM JS_Resume_Simple WHERE id = 'kc'");
        exec("DELETE FROM JS_Resume WHERE id = 'kc'");
    }
}

// Record texts are stored page-safe; the search matches what the user reads.
TEST_F(TextMatchTest, WhatTheUserTypesFindsTheTextTheUserSees)
{
    ResumeRecord r = makeResume("m", "");
    // toRecordText turns signs such as & into markup, so the stored text differs from the typed
    // one and a search on the raw text would miss it. The cases below take both sides: what the
    // user reads must be found, and bits of the markup such as amp or quot must not.
    r.resumeName = toRecordText(std::string("R&D 工程师"));
    r.jobSeekerVo.name = toRecordText(std::string("Tom & Jerry"));
    r.keyWord = toRecordText(std::string("C&C++"));
    r.selfEvaluation = toRecordText(std::string("Line one\nit's \"line\" two"));
    WorkExperienceRecord w;
    w.id = "m-w";
    w.resId = "m";
    w.companyName = toRecordText(std::string("<Acme> Labs"));
    r.workExperiences = {w};
    r.workExperienceVo = w;
    ASSERT_NE(r.resumeName, "R&D 工程师") << "stored page-safe";
    add(r);

    struct Case
    {
        const char* what;
        std::function<void(SearcherConditionRecord&)> set;
        IdSet expected;
    };
    const Case cases[] = {
        {"keyword with &", [](auto& c) { c.keyWord = "R&D"; }, {"m"}},
        {"keyword in other case", [](auto& c) { c.keyWord = "r&d"; }, {"m"}},
        {"keyword with < and >", [](auto& c) { c.keyWord = "<Acme>"; }, {"m"}},
        {"keyword with quotes", [](auto& c) { c.keyWord = "\"line\""; }, {"m"}},
        {"keyword with an apostrophe", [](auto& c) { c.keyWord = "it's"; }, {"m"}},
        {"one character", [](auto& c) { c.keyWord = "&"; }, {"m"}},
        {"name", [](auto& c) { c.name = "Tom & Jerry"; }, {"m"}},
        {"last company", [](auto& c) { c.lastCompany = "<Acme>"; }, {"m"}},
        {"escape text is not what the user reads", [](auto& c) { c.keyWord = "amp"; }, {}},
        {"nor is the markup of a line break", [](auto& c) { c.keyWord = "br/"; }, {}},
        {"nor an escaped quote", [](auto& c) { c.keyWord = "quot"; }, {}},
        {"nor an escaped apostrophe", [](auto& c) { c.keyWord = "#039"; }, {}},
        {"nor an escaped bracket", [](auto& c) { c.lastCompany = "lt;"; }, {}},
        {"escaped name", [](auto& c) { c.name = "&amp;"; }, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(found(c.set), c.expected) << c.what;
}

// The full-text index of a file made before it matched as LIKE does (one
// that folded the case of every letter) is made again at open; also in a
// file whose version says 4, which some files reached without it.
TEST_F(TextMatchTest, AnOlderIndexIsMadeAgainAtOpen)
{
    ResumeRecord r = makeResume("o1", "戊");
    r.keyWord = "Éclair";
    add(r);
    for (const char* older : {"3", "4"}) {
        SCOPED_TRACE(older);
        // Builds the index as an older file has it: without the case_sensitive option, and with
        // the text put in as it is. The rowid is taken from the search row, since it is what links
        // the two tables.
        exec("DROP TABLE JS_Resume_Simple_Text");
        exec("CREATE VIRTUAL TABLE JS_Resume_Simple_Text USING fts5 (search_text, tokenize = 'trigram')");
        exec("INSERT INTO JS_Resume_Simple_Text (rowid, search_text) SELECT rowid, \"desc\" FROM JS_Resume_Simple");
        exec(QStringLiteral("PRAGMA user_version = %1").arg(QLatin1String(older)));
        // The path is read before the store is closed. The index is made again in openFile, so a
        // new store object opens the same file; the login belongs to the object and is set again.
        const QString path = db->filePath();
        db->close();
        db = std::make_unique<LocalDbOpt>();
        ASSERT_TRUE(db->openFile(path));
        db->setCurrentUser(user);
        EXPECT_EQ(scalar("PRAGMA user_version"), "7");
        EXPECT_TRUE(
            scalar("SELECT sql FROM sqlite_master WHERE name = 'JS_Resume_Simple_Text'").contains("case_sensitive 1"));
        for (const bool cached : {false, true}) {
            CacheMode mode(cached);
            // É and é are different letters to LIKE, so "éclair" finds nothing, while "ÉCLAIR"
            // differs from the stored text in ASCII letters alone and is found. An index that
            // folds every letter would match the first as well.
            EXPECT_EQ(found([](auto& s) { s.keyWord = "éclair"; }), IdSet{}) << cached;
            EXPECT_EQ(found([](auto& s) { s.keyWord = "Éclair"; }), IdSet{"o1"}) << cached;
            EXPECT_EQ(found([](auto& s) { s.keyWord = "ÉCLAIR"; }), IdSet{"o1"}) << cached;
        }
    }
}

// A long run of writes may leave the keyword indexes for after it: while
// they lag, a keyword finds what LIKE finds (rows added, changed and gone
// meanwhile); they are made on the store's own thread once the run is over,
// also when the store was closed first, and then answer alike, the count of
// a two-character keyword alone included.
TEST_F(TextMatchTest, KeywordsFindEveryRowWhileTheIndexesLagAndOnceTheyAreMade)
{
    const char* const keywords[] = {"engineer", "ENGINEER", "会计", "计", "filler", "fin", "changed", "e"};
    const auto check = [&](const char* when) {
        for (const bool cached : {false, true}) {
            CacheMode mode(cached);
            for (const char* k : keywords) {
                IdSet like;
                for (const QString& id : referenceList({"c1"}, QStringLiteral("s.\"desc\" LIKE ?"),
                                                       {QStringLiteral("%%1%").arg(QString::fromUtf8(k))}))
                    like.insert(id.toStdString());
                EXPECT_FALSE(like.empty()) << k;
                EXPECT_EQ(found([&](auto& s) { s.keyWord = k; }), like)
                    << k << ", " << when << (cached ? ", from memory" : "");
            }
        }
    };
    // The returned handle stands for the run: while it is held the indexes are left behind, and
    // its release further down ends the run. It must be kept in a variable, as a dropped result
    // would end the run at once.
    std::shared_ptr<void> later = db->leaveSearchTextForLater();
    // More rows than a slice of the indexer takes.
    for (int i = 0; i < 700; ++i) {
        ResumeRecord r = makeResume("n" + std::to_string(i), "庚");
        r.keyWord = i % 2 ? "Finance 会计 " + std::to_string(i) : "engineer " + std::to_string(i);
        add(r);
    }
    // Saved before the run and indexed then: changed, its old text must go.
    ResumeRecord changed = makeResume("f3", "甲");
    changed.keyWord = "changed now";
    ASSERT_TRUE(db->saveResume(changed, 3));
    exec("DELETE FROM JS_Resume_Simple WHERE id IN ('n5', 'f4')");
    ASSERT_TRUE(db->refreshSearch());
    // 700 new rows are waiting, and the changed f3 and the deletions come on top. More than 700
    // proves that the indexes do lag, so the check after it is not answered from finished ones.
    EXPECT_GT(scalar("SELECT COUNT(*) FROM QK_Search_Text_Lag").toInt(), 700);
    check("while the indexes lag");

    // The run is over and the store closed before the indexes were made:
    // they are made once it is open again.
    later.reset();
    const QString path = db->filePath();
    db->close();
    db = std::make_unique<LocalDbOpt>();
    ASSERT_TRUE(db->openFile(path));
    db->setCurrentUser(user);
    // The indexes are made on another thread, so the counts below hold only after waiting for it.
    // 30 filler rows and 700 new ones less the two deleted make 728 rows in both tables.
    ASSERT_TRUE(db->waitForSearchText(120 * 1000));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM QK_Search_Text_Lag"), "0");
    const QString rowCount = scalar("SELECT COUNT(*) FROM JS_Resume_Simple");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM JS_Resume_Simple_Text"), rowCount);
    // Equal row counts would not show stale text, so the texts are compared too; f3's old text
    // would break this count. SQLite's lower() changes ASCII letters only, which is the folding
    // LIKE does.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM JS_Resume_Simple s JOIN JS_Resume_Simple_Text t ON t.rowid = s.rowid "
                     "WHERE t.search_text = lower(s.\"desc\")"),
              rowCount);
    check("once the indexes are made");
}

// The pair counters are counted again a slice of resumes at a time once the
// indexes are made: resumes changed, moved or gone between two slices, on
// either side of the counting, are counted as they are.
TEST_F(TextMatchTest, PairCountersCountedAgainInSlicesFollowWhatIsWrittenMeanwhile)
{
    ASSERT_TRUE(db->saveTalentCatalog(catalog("c2", "owner-0001"), 3));
    std::shared_ptr<void> later = db->leaveSearchTextForLater();
    for (int i = 0; i < 700; ++i) {
        ResumeRecord r = makeResume("n" + std::to_string(i), "庚");
        r.keyWord = i % 2 ? "会计 " + std::to_string(i) : "工程 " + std::to_string(i);
        add(r);
    }
    ASSERT_TRUE(db->refreshSearch());
    // After the first slice of the counting: "n1" is counted by then, "n98"
    // not yet (the resumes are counted in the order of their ids).
    std::atomic<int> written{0};
    // The hook is called with the name of a step, on the store's own thread, which is why written
    // is atomic. The exchange from 0 to 1 lets the body run once, however often the step comes
    // round.
    LocalDbOpt::textSliceSeam() = [&](const char* step) {
        int first = 0;
        if (std::strcmp(step, "text: pairs counted") != 0 || !written.compare_exchange_strong(first, 1))
            return;
        // Each of the two resumes trades its word for the other: n1 goes from 会计 to 工程 and n98 the
        // other way. A counter that kept the old text, or counted old and new, would be off by
        // one.
        for (const auto& [id, text] : {std::pair<const char*, const char*>{"n1", "工程 1"}, {"n98", "会计 98"}}) {
            ResumeRecord r = makeResume(id, "庚");
            r.keyWord = text;
            EXPECT_TRUE(db->saveResume(r, 3));
        }
        // The entry ids are those add() used, so this moves n3 and n97 from c1 to c2 and gives
        // them no second entry.
        EXPECT_TRUE(db->savePoolResume(poolEntry("pn3", "n3", "c2"), 3));
        EXPECT_TRUE(db->savePoolResume(poolEntry("pn97", "n97", "c2"), 3));
        EXPECT_TRUE(db->execSql(QStringLiteral("DELETE FROM JS_Resume_Simple WHERE id IN ('n5', 'n99')")));
        written = 2;
    };
    later.reset();
    ASSERT_TRUE(db->waitForSearchText(120 * 1000));
    // The hook refers to written and to the test's store, so it must be taken out before they are
    // destroyed.
    LocalDbOpt::textSliceSeam() = nullptr;
    ASSERT_EQ(written, 2);
    // With the writes counted in, c1 has 346 resumes whose keyWord holds 会计 and 350 with 工程; c2
    // has n3 and n97, both with 会计.
    for (const QStringList& catalogs : {QStringList{"c1"}, QStringList{"c2"}, QStringList{"c1", "c2"}}) {
        CacheMode mode(false);
        for (const char* k : {"会计", "工程", "计"}) {
            SearcherConditionRecord c;
            c.keyWord = k;
            qint64 total = -1;
            QVector<QString> ids;
            for (const QString& id : catalogs)
                ids << id;
            allPages(ids, c, 100, &total);
            EXPECT_EQ(total, referenceList(catalogs, QStringLiteral("s.\"desc\" LIKE ?"),
                                           {QStringLiteral("%%1%").arg(QString::fromUtf8(k))})
                                 .size())
                << k << " in " << catalogs.join(',').toStdString();
        }
    }
}

// Searches answered from memory follow what is written after: a resume
// moved to another catalogue, changed, added, or left without its search
// row gives the answers the tables give.
TEST_F(SearchTest, AnswersFromMemoryFollowTheWrites)
{
    // Runs the same search on the tables and from memory, in separate blocks so that the first
    // mode has ended before the second begins. The two must agree, and the returned list is then
    // compared with ids written out.
    const auto both = [&](const std::function<void(SearcherConditionRecord&)>& set, const QVector<QString>& catalogs) {
        Ids fromTables, fromMemory;
        {
            CacheMode mode(false);
            fromTables = search(set, catalogs);
        }
        {
            CacheMode mode(true);
            fromMemory = search(set, catalogs);
        }
        EXPECT_EQ(fromMemory, fromTables);
        return fromMemory;
    };
    const auto male = [](auto& c) { c.gender = "1"; };
    const auto java = [](auto& c) { c.keyWord = "java"; };
    EXPECT_EQ(both(male, {"c1"}), (Ids{"a", "c", "f"}));
    EXPECT_EQ(both(java, {"c1"}), (Ids{"a"}));

    // The move changes c's catalogue but not its sorting: d stays ahead of c in c2 by collect
    // date, although the move is dated later than both.
    ASSERT_TRUE(db->movePoolResumes("hr-0001", {"c"}, "c2", "2024-06-01 00:00:00"));
    EXPECT_EQ(both(male, {"c1"}), (Ids{"a", "f"}));
    EXPECT_EQ(both(male, {"c2"}), (Ids{"d", "c"}));

    // b changes from woman to man and gets "Java" as a keyword, so it enters two lists that were
    // already answered without it. It keeps its collect date and so stands between a and f.
    ResumeRecord b = build({"b", "李四", "Java python", "10", "1990-01-01", "6", "1", "", "", "", "", "", "",
                            "2024-02-01 00:00:00", false});
    ASSERT_TRUE(db->saveResume(b, 3));
    // The edit brought the summaries and the full-text index along itself:
    // the next search has none of it to do.
    EXPECT_EQ(scalar("SELECT (SELECT COUNT(*) FROM QK_Search_Text_Changed) + (SELECT COUNT(*) FROM QK_Pool_Changed)"),
              "0");
    EXPECT_EQ(both(male, {"c1"}), (Ids{"a", "b", "f"}));
    EXPECT_EQ(both(java, {"c1"}), (Ids{"a", "b"}));

    ResumeRecord g = build(
        {"g", "周九", "JAVA", "2", "", "5", "1", "", "", "", "", "", "", "2024-07-01 00:00:00", false});
    ASSERT_TRUE(db->saveResume(g, 3));
    ASSERT_TRUE(db->savePoolResumes({poolEntry("pg", "g", "c1")}));
    EXPECT_EQ(both(java, {"c1"}), (Ids{"g", "a", "b"}));

    // The resume and its entry stay, but conditions are tested on the search row, so a vanishes
    // from these results.
    exec("DELETE FROM JS_Resume_Simple WHERE id = 'a'");
    EXPECT_EQ(both(java, {"c1"}), (Ids{"g", "b"}));
    EXPECT_EQ(both(male, {"c1", "c2"}), (Ids{"g", "d", "b", "c", "f"}));
}

// Searches with conditions are answered from each value's rows, the
// keyword's rows and the pool's rows, kept in memory beside the tables.
// Whatever is written, they give what a plain scan of the tables gives: a
// value of many rows and one of few, a value whose rows all change to
// another (one at a time), a value that grows from few rows to many, new
// resumes, entries moved or deleted and search rows gone.
TEST_F(LocalDbTest, RowSetsAnswerAsAScanOfTheTables)
{
    const char* const educations[] = {"3", "4", "5", "6", "7"};
    const char* const keywords[] = {"Java 数据分析", "python", "销售 Java"};
    // Makes resume number i the same way each time, so saving it again with another gender or
    // education changes just that value. Month and day run through 12 and 28 values and stay valid
    // dates; they repeat after 84, so r000 and r084 tie.
    const auto person = [&](int i, const std::string& gender, const std::string& education) {
        char id[8], date[32];
        std::snprintf(id, sizeof id, "r%03d", i);
        std::snprintf(date, sizeof date, "2024-%02d-%02d 10:00:00", 1 + i % 12, 1 + i % 28);
        return build({id, "简历" + std::to_string(i), keywords[i % 3], std::to_string(i % 11), "", education, gender,
                      "", "", "", "", "", "", date, false});
    };
    const auto genderOf = [](int i) { return std::string(i % 5 == 0 ? "2" : "1"); };
    std::map<int, std::string> education;
    QVector<TalentCatalogPoolRecord> entries;
    for (int i = 0; i < 150; ++i) {
        education[i] = educations[i % 5];
        ASSERT_TRUE(db->saveResume(person(i, genderOf(i), education[i]), 3)) << i;
        const std::string id = person(i, "", "").id;
        // c1 and c2 get 75 resumes each, and 22 of them come a second time in c3, which must still
        // be listed once when the three are searched together.
        entries << poolEntry("p" + id, id, i % 2 ? "c1" : "c2");
        if (i % 7 == 0)
            entries << poolEntry("q" + id, id, "c3");
    }
    ASSERT_TRUE(db->savePoolResumes(entries));

    struct Case
    {
        const char* what;
        std::function<void(SearcherConditionRecord&)> set;
        QString scan; // the same condition on the search row `s`
    };
    const Case cases[] = {
        {"men with a keyword",
         [](auto& c) {
             c.gender = "1";
             c.keyWord = "java";
         },
         "s.gender = '1' AND s.\"desc\" LIKE '%java%'"},
        {"women of education 5 or higher, two years or more",
         [](auto& c) {
             c.gender = "2";
             c.education = "5";
             c.withHigher = 1;
             c.workLongMin = 2;
         },
         "s.gender = '2' AND s.education >= '5' AND s.education < '9' AND s.work_long BETWEEN 2 AND 99"},
        {"two keywords, one education",
         [](auto& c) {
             c.keyWord = "python 数据分析";
             c.education = "7";
         },
         "s.education = '7' AND (s.\"desc\" LIKE '%python%' OR s.\"desc\" LIKE '%数据分析%')"},
        {"excluded resumes",
         [](auto& c) {
             c.gender = "1";
             c.excludedResumeIds = "'r001','r002','r149'";
         },
         "s.gender = '1' AND s.id NOT IN ('r001', 'r002', 'r149')"},
    };
    const QVector<QVector<QString>> selections = {{"c1"}, {"c1", "c2", "c3"}};
    const auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        for (const Case& k : cases) {
            for (const QVector<QString>& catalogs : selections) {
                SearcherConditionRecord c;
                c.hrId = "hr-0001";
                k.set(c);
                // Matching the plain scan is not enough: a search that fell back to the tables
                // would give the right rows too, so the counter must also have moved.
                const quint64 answered = LocalDbOpt::searchCacheAnswers();
                qint64 total = -1;
                const QStringList pages = allPages(catalogs, c, 7, &total);
                const QStringList scanned = referenceList(catalogs.toList(), k.scan);
                EXPECT_EQ(pages, scanned) << k.what << " in " << catalogs.size() << " catalogues";
                EXPECT_EQ(total, scanned.size()) << k.what;
                EXPECT_GT(LocalDbOpt::searchCacheAnswers(), answered) << k.what << ": not answered from memory";
            }
        }
    };
    check("as saved");

    // Every woman but the last becomes a man, one at a time, so that the
    // row the value "2" was decided on changes too.
    for (int i = 0; i < 145; i += 5) {
        // r000 to r140 change, 29 of the 30, and the search for women is repeated after each save,
        // so the list shrinks by one each time until r145 is left.
        ASSERT_TRUE(db->saveResume(person(i, "1", education[i]), 3));
        SearcherConditionRecord c;
        c.hrId = "hr-0001";
        c.gender = "2";
        qint64 total = -1;
        EXPECT_EQ(allPages({"c1", "c2", "c3"}, c, 7, &total), referenceList({"c1", "c2", "c3"}, "s.gender = '2'"))
            << "after r" << i;
    }
    check("women changed to men");

    // Education 7 grows from 30 rows to 100.
    for (int i = 0;
         i < 150
         && std::count_if(education.begin(), education.end(), [](const auto& e) { return e.second == "7"; }) < 100;
         ++i) {
        // Growing from 30 to 100 takes 70 changes, four in each run of five because the fifth has
        // education 7 already, so the loop ends after r086.
        if (education[i] == "7")
            continue;
        education[i] = "7";
        // The gender written is the one the resume has by now: of the women just r145 is left, and
        // the others must stay men.
        ASSERT_TRUE(db->saveResume(person(i, i % 5 == 0 && i >= 145 ? "2" : "1", "7"), 3));
    }
    check("education 7 grown");

    QVector<TalentCatalogPoolRecord> more;
    for (int i = 150; i < 170; ++i) {
        education[i] = educations[i % 5];
        ASSERT_TRUE(db->saveResume(person(i, genderOf(i), education[i]), 3));
        const std::string id = person(i, "", "").id;
        more << poolEntry("p" + id, id, "c1");
    }
    ASSERT_TRUE(db->savePoolResumes(more));
    check("resumes added");

    ASSERT_TRUE(db->movePoolResumes("hr-0001", {"r003", "r005", "r010"}, "c3", "2024-08-01 00:00:00"));
    // The same entry id with flag D takes the place of the entry saved before. r007 is also in c3
    // through qr007, so it goes from c1 but is still found over the three catalogues.
    TalentCatalogPoolRecord gone = poolEntry("pr007", "r007", "c1");
    gone.opFlag = 'D';
    ASSERT_TRUE(db->savePoolResumes({gone}));
    check("entries moved and deleted");

    exec("DELETE FROM JS_Resume_Simple WHERE id IN ('r001', 'r011', 'r149', 'r150')");
    check("search rows gone");

    // The rows of education 4 go one at a time, the row its value was
    // decided on among them.
    const QStringList fours = rows("SELECT id FROM JS_Resume_Simple WHERE education = '4'");
    // At this point 16 rows have education 4: r091 to r146 in steps of five, which the growth of
    // education 7 did not reach, and four of the added ones.
    ASSERT_GT(fours.size(), 5);
    // Stops one before the end, so 15 of the 16 rows go and the value keeps a last row.
    for (int i = 0; i + 1 < fours.size(); ++i) {
        exec("DELETE FROM JS_Resume_Simple WHERE id = ?", {fours[i]});
        SearcherConditionRecord c;
        c.hrId = "hr-0001";
        c.education = "4";
        qint64 total = -1;
        EXPECT_EQ(allPages({"c1", "c2", "c3"}, c, 7, &total), referenceList({"c1", "c2", "c3"}, "s.education = '4'"))
            << "after " << fours[i].toStdString();
    }
    check("rows of one value gone");
}
