// The local resume search: conditions, paging and the search row's content.
#include <QDate>
#include <functional>

#include "tests/data/localdb/LocalDbFixture.h"

namespace {

struct Person
{
    std::string id, name, keyWord, workLong, birthday, education, gender, nowAddress, household;
    std::string hopeIndustry, workLocations, company, overseas, collectDate;
    bool comment = false;
};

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
        r.workExperienceVo = w;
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

} // namespace

class SearchTest : public LocalDbTest
{
protected:
    void SetUp() override
    {
        LocalDbTest::SetUp();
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
        ASSERT_TRUE(db->savePoolResumes({poolEntry("pa", "a", "c1"), poolEntry("pb", "b", "c1"),
                                         poolEntry("pc", "c", "c1"), poolEntry("pd", "d", "c2"), deleted,
                                         poolEntry("pf", "f", "c1", "hr-0002", "别人"),
                                         poolEntry("pa2", "a", "c3", "hr-0002", "别人")}));
    }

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
    struct Case { const char* what; std::function<void(SearcherConditionRecord&)> set; Ids expected; };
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
        {"position equals", [](auto& c) { c.position = "10:1001;"; }, {"a", "b"}},
        {"position is compared whole", [](auto& c) { c.position = "10:100"; }, {}},
        {"industry equals", [](auto& c) { c.nowIndustry = "1:101;"; }, {"a", "b"}},
        {"education exactly", [](auto& c) { c.education = "5"; }, {"a"}},
        {"education or higher", [](auto& c) { c.education = "5"; c.withHigher = 1; }, {"a", "b"}},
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
        {"several criteria together", [](auto& c) { c.gender = "1"; c.workLongMin = 1; }, {"a"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(search(c.set), c.expected) << c.what;

    // A resume in two of the catalogues is listed once.
    EXPECT_EQ(search([](auto&) {}, {"c1", "c2", "c3"}), (Ids{"d", "a", "b", "c", "f"}));
}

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
    page.pageNo = 1;
    out.clear();
    ASSERT_TRUE(db->searchResumes({"c1"}, c, page, out));
    EXPECT_EQ(page.totalCount, 25);
    EXPECT_EQ(out.size(), 9);

    // No catalogue or no match: false, nothing appended.
    SearcherQueryParam untouched;
    untouched.pageNo = 7;
    EXPECT_FALSE(db->searchResumes({}, c, untouched, out));
    EXPECT_EQ(untouched.pageNo, 7);
    EXPECT_EQ(untouched.totalCount, 0);
    c.name = "nobody";
    EXPECT_FALSE(db->searchResumes({"c1"}, c, untouched, out));
    EXPECT_EQ(untouched.pageNo, 7);
    EXPECT_EQ(out.size(), 9);
}
