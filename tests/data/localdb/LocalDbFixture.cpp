#include "tests/data/localdb/LocalDbFixture.h"

#include <QSqlQuery>
#include <QSqlRecord>

void LocalDbTest::SetUp()
{
    dir = std::make_unique<TempAppDir>();
    ASSERT_TRUE(dir->copyFromBuild(QStringLiteral("qk_db_local.db")));
    db = std::make_unique<LocalDbOpt>();
    ASSERT_TRUE(db->open(QStringLiteral("2.1.0.5")));
    db->setCurrentUser(user);
}

QString LocalDbTest::scalar(const QString& sql, const QVariantList& values)
{
    QSqlQuery q;
    if (!db->execQuery(sql, values, q) || !q.next())
        return QString();
    return q.value(0).toString();
}

QStringList LocalDbTest::rows(const QString& sql, const QVariantList& values)
{
    QStringList out;
    QSqlQuery q;
    if (!db->execQuery(sql, values, q))
        return out;
    while (q.next()) {
        QStringList cols;
        for (int i = 0; i < q.record().count(); ++i)
            cols << q.value(i).toString();
        out << cols.join(QLatin1Char('|'));
    }
    return out;
}

void LocalDbTest::exec(const QString& sql, const QVariantList& values)
{
    ASSERT_TRUE(db->execSql(sql, values)) << sql.toStdString();
}

int LocalDbTest::referencePoolCount(const QString& ownerId)
{
    return scalar("SELECT COUNT(*) FROM JS_Resume r WHERE r.del_flag = '0' AND r.id IN ("
                  "SELECT p.res_id FROM HR_Talent_Pool_Resume p JOIN HR_Talent_Catalog c ON c.id = p.tc_id "
                  "WHERE c.hr_id = ? AND c.del_flag = '0' AND p.del_flag = '0')",
                  {ownerId})
        .toInt();
}

std::map<std::string, int> LocalDbTest::referenceStat(const QString& kind, const QStringList& catalogs)
{
    // Every live resume of state "1" with a live entry in the catalogues,
    // once, under the name of its value's code (work years: the greatest
    // code not above them), else under "其他".
    QVariantList values;
    QStringList marks;
    for (const QString& c : catalogs) {
        values << c;
        marks << QStringLiteral("?");
    }
    const QString type = kind == "work_long" ? "2343" : kind == "source_from" ? "1010" : "1012";
    const QString value = kind == "education"
                              ? QStringLiteral("(SELECT MAX(education) FROM JS_Educational_Experience e "
                                               "WHERE e.res_id = r.id)")
                              : QStringLiteral("r.") + kind;
    const QStringList resumeValues = rows(
        QStringLiteral("SELECT 'v:' || ifnull(%1, '') FROM JS_Resume r WHERE r.del_flag = '0' AND r.state = '1' "
                       "AND r.id IN (SELECT res_id FROM HR_Talent_Pool_Resume WHERE del_flag = '0' "
                       "AND tc_id IN (%2))")
            .arg(value, marks.join(',')),
        values);
    const QStringList codes = rows(
        QStringLiteral("SELECT code, name FROM QK_Code WHERE type_code = '%1' ORDER BY id").arg(type));
    std::map<std::string, int> out;
    for (const QString& row : resumeValues) {
        const QString v = row.mid(2);
        std::string name;
        for (const QString& code : codes) {
            if (code.section('|', 0, 0) == v) {
                name = code.section('|', 1).toStdString();
                break;
            }
        }
        bool number = false;
        const int years = v.toInt(&number);
        if (name.empty() && kind == "work_long" && number) {
            int low = -1;
            for (const QString& code : codes) {
                const int c = code.section('|', 0, 0).toInt();
                if (c <= years && c > low) {
                    low = c;
                    name = code.section('|', 1).toStdString();
                }
            }
        }
        out[name.empty() ? std::string("其他") : name] += 1;
    }
    return out;
}

QStringList LocalDbTest::referenceList(const QStringList& catalogs, const QString& condition,
                                       const QVariantList& values, const QString& creatorName)
{
    QVariantList all;
    QStringList marks;
    for (const QString& c : catalogs) {
        all << c;
        marks << QStringLiteral("?");
    }
    QString creator;
    if (!creatorName.isEmpty()) {
        creator = QStringLiteral(" AND create_by_name = ?");
        all << creatorName;
    }
    all += values;
    return rows(QStringLiteral("SELECT s.id FROM JS_Resume_Simple s WHERE s.id IN (SELECT res_id FROM "
                               "HR_Talent_Pool_Resume WHERE del_flag = '0' AND tc_id IN (%1)%2) AND (%3) "
                               "ORDER BY s.collectDate DESC, s.id DESC")
                    .arg(marks.join(','), creator, condition),
                all);
}

QStringList LocalDbTest::allPages(const QVector<QString>& catalogs, const SearcherConditionRecord& c, int pageSize,
                                  qint64* total)
{
    QStringList ids;
    *total = 0;
    for (int pageNo = 1;; ++pageNo) {
        SearcherQueryParam page;
        page.pageNo = pageNo;
        page.pageSize = pageSize;
        QVector<ResumeRecord> out;
        if (!db->searchResumes(catalogs, c, page, out))
            break;
        *total = page.totalCount;
        for (const ResumeRecord& r : out)
            ids << QString::fromStdString(r.id);
        if (pageSize < 1 || pageNo >= page.totalPages)
            break;
    }
    return ids;
}

std::map<std::string, int> statMap(const QVector<StatItemRecord>& items)
{
    std::map<std::string, int> m;
    for (const StatItemRecord& i : items)
        m[i.name] += i.count;
    return m;
}

TalentCatalogRecord catalog(const std::string& id, const std::string& owner, char op)
{
    TalentCatalogRecord c;
    c.id = id;
    c.hrId = owner;
    c.catalogName = "目录" + id;
    c.lastModifyTime = "2024-01-01 00:00:00";
    c.opFlag = op;
    return c;
}

namespace {

// One text field of a record and its value.
template <class R>
struct Text
{
    std::string R::*field;
    std::string value;
};

template <class R>
R withTexts(R r, std::initializer_list<Text<R>> texts)
{
    for (const Text<R>& t : texts)
        r.*(t.field) = t.value;
    return r;
}

// An entry of one of the resume's part lists.
template <class R>
R part(const std::string& id, const std::string& resId, std::initializer_list<Text<R>> texts)
{
    R r;
    r.id = id;
    r.resId = resId;
    return withTexts(r, texts);
}

} // namespace

ResumeRecord makeFullResume(const std::string& id)
{
    using R = ResumeRecord;
    ResumeRecord r = withTexts<R>({}, {{&R::id, id},
                                       {&R::resumeNo, "NO-" + id},
                                       {&R::resumeName, "Java工程师简历 \"A\" 'B'"},
                                       {&R::email, "zhang@example.com"},
                                       {&R::workLong, "5"},
                                       {&R::yearSalary, "200000"},
                                       {&R::currency, "CNY"},
                                       {&R::jobStatus, "2"},
                                       {&R::mobilePhone, "13800000000"},
                                       {&R::companyPhone, "010-12345678"},
                                       {&R::housePhone, "010-87654321"},
                                       {&R::keyWord, "Java Spring; 50%_off"},
                                       {&R::photoPath, "/downloads/rsm/photo/" + id + ".jpg"},
                                       {&R::countryOrRegion, "中国"},
                                       {&R::qq, "10001"},
                                       {&R::workKind, "1"},
                                       {&R::salaryExpectations, "7"},
                                       {&R::dutyTime, "2"},
                                       {&R::selfEvaluation, "认真负责\n第二行"},
                                       {&R::basicSalary, "15000"},
                                       {&R::annualBonus, "30000"},
                                       {&R::subsidiesOrGrants, "2000"},
                                       {&R::stock, "0"},
                                       {&R::resumeLanguageKind, "1"},
                                       {&R::hasAppendix, "0"},
                                       {&R::hasPhoto, "1"},
                                       {&R::attentionFlag, "0"},
                                       {&R::sourceFrom, "2"},
                                       {&R::filePath, "C:/resumes/a.doc"},
                                       {&R::completeness, "85"},
                                       {&R::kind, "1"},
                                       {&R::hopeIndustry, "50:1;5001:101"},
                                       {&R::hopeProfessional, "510110:1001"},
                                       {&R::workLocations, "110108;440305"},
                                       {&R::createTime, "2024-01-02 03:04:05"},
                                       {&R::lastModifyTime, "2024-02-03 04:05:06"},
                                       {&R::collectDate, "2024-03-01 10:00:00"},
                                       {&R::importDate, "2024-03-01 09:00:00"}});

    using J = JobSeekerRecord;
    r.jobSeekerVo = withTexts<J>({}, {{&J::id, "js-" + id},
                                      {&J::name, "张三"},
                                      {&J::gender, "1"},
                                      {&J::email, "zhang@example.com"},
                                      {&J::mobilePhone, "13800000000"},
                                      {&J::birthday, "1990-05-01"},
                                      {&J::politicalIdentity, "5"},
                                      {&J::nation, "汉族"},
                                      {&J::householdRegistrationIn, "110108"},
                                      {&J::certKind, "1"},
                                      {&J::certNo, "110108199005010011"},
                                      {&J::displayCert, "1"},
                                      {&J::nowAddress, "440305"},
                                      {&J::married, "1"},
                                      {&J::postCode, "518000"},
                                      {&J::homepage, "https://example.com/zhang"},
                                      {&J::displayHomepage, "0"},
                                      {&J::address, "深圳市南山区科技园"}});
    r.jobSeekerVo.high = 175.5;

    using C = CertificateRecord;
    const C c1 = part<C>("cert-1-" + id, id,
                         {{&C::certKind, "2"},
                          {&C::certName, "PMP"},
                          {&C::certDesc, "项目管理"},
                          {&C::getDate, "2019-06"},
                          {&C::score, "A"},
                          {&C::localPath, "/httpd/cert/1.png"}});
    r.certificates = {c1, withTexts(c1, {{&C::id, "cert-2-" + id}, {&C::certName, "CET-6"}})};

    using E = EducationalExperienceRecord;
    const E e1 = part<E>("edu-1-" + id, id,
                         {{&E::schoolName, "10003"},
                          {&E::startDate, "2008-09"},
                          {&E::endDate, "2012-07"},
                          {&E::professional, "080901"},
                          {&E::education, "5"},
                          {&E::professionalDesc, "计算机"},
                          {&E::isOverseas, "0"}});
    const E e2 = withTexts(e1, {{&E::id, "edu-2-" + id}, {&E::professional, "080902"}, {&E::education, "6"}});
    r.educationalExperiences = {e1, e2};
    r.educationalExperienceVo = e2;

    using L = LanguageSkillRecord;
    r.languageSkills = {part<L>(
        "lang-" + id, id,
        {{&L::languageKind, "1"}, {&L::proficiency, "3"}, {&L::readingWriting, "4"}, {&L::listeningSpeaking, "2"}})};

    using T = TrainExperienceRecord;
    r.trainExperiences = {part<T>("train-" + id, id,
                                  {{&T::trainingOrganization, "某培训中心"},
                                   {&T::startDate, "2013-01"},
                                   {&T::endDate, "2013-03"},
                                   {&T::trainingLocations, "北京"},
                                   {&T::trainingCourse, "Qt"},
                                   {&T::getCert, "是"},
                                   {&T::detailDesc, "desc"},
                                   {&T::isShow, "1"}})};

    using O = OtherRecord;
    r.others = {part<O>("other-" + id, id, {{&O::topicKind, "1"}, {&O::content, "篮球"}, {&O::isShow, "1"}})};

    using P = ProjectExperienceRecord;
    r.projectExperiences = {part<P>("proj-" + id, id,
                                    {{&P::projectName, "招聘客户端"},
                                     {&P::startDate, "2015-01"},
                                     {&P::endDate, "2016-01"},
                                     {&P::projectDesc, "桌面客户端"},
                                     {&P::projectResponsibilities, "架构"},
                                     {&P::softSetting, "Linux"},
                                     {&P::hardwareSetting, "x86"},
                                     {&P::developTool, "Qt Creator"}})};

    using S = SkillRecord;
    SkillRecord s = part<S>("skill-" + id, id,
                            {{&S::skillName, "C++"}, {&S::skillDesc, "modern"}, {&S::proficiency, "4"}});
    s.skillKind = 3;
    s.usedMonth = 12;
    r.skills = {s};

    using W = WorkExperienceRecord;
    WorkExperienceRecord w1 = part<W>("work-1-" + id, id,
                                      {{&W::companyName, "甲公司"},
                                       {&W::companyNature, "5"},
                                       {&W::scale, "3"},
                                       {&W::ofIndustry, "101"},
                                       {&W::department, "研发部"},
                                       {&W::position, "1001"},
                                       {&W::positionDescription, "后端开发"},
                                       {&W::workDesc, "开发"},
                                       {&W::reportTo, "经理"},
                                       {&W::provePeople, "李四"},
                                       {&W::reasonForLeaving, "发展"},
                                       {&W::mainResults, "上线"},
                                       {&W::startDate, "2012-07"},
                                       {&W::endDate, "2016-06"},
                                       {&W::isOverseas, "0"}});
    w1.industryKind = 1;
    w1.positionKind = 10;
    w1.sumOfSubordinate = 4;
    const W w2 = withTexts(w1, {{&W::id, "work-2-" + id},
                                {&W::companyName, "乙公司"},
                                {&W::startDate, "2016-07"},
                                {&W::endDate, ""},
                                {&W::isOverseas, "1"}});
    r.workExperiences = {w1, w2};
    r.workExperienceVo = w2;

    ExpectIndustryRecord ei = part<ExpectIndustryRecord>("ei-" + id, id,
                                                         {{&ExpectIndustryRecord::expectIndustry, "101"}});
    ei.industryKind = 1;
    ExpectProfessionalRecord ep = part<ExpectProfessionalRecord>(
        "ep-" + id, id, {{&ExpectProfessionalRecord::expectProfessional, "1001"}});
    ep.professionalKind = 10;
    r.expectIndustrys = {ei};
    r.expectLocations = {
        part<ExpectLocationsRecord>("el-" + id, id, {{&ExpectLocationsRecord::expectLocations, "110108"}})};
    r.expectProfessionals = {ep};

    NetCommentRecord n;
    n.id = "c1";
    r.netCommentVos = {n};
    return r;
}

ResumeRecord makeResume(const std::string& id, const std::string& name)
{
    ResumeRecord r;
    r.id = id;
    r.resumeNo = "NO-" + id;
    r.resumeName = name + "的简历";
    r.jobSeekerVo.id = "js-" + id;
    r.jobSeekerVo.name = name;
    r.collectDate = "2024-01-01 00:00:00";
    return r;
}

TalentCatalogPoolRecord poolEntry(const std::string& id, const std::string& resId, const std::string& tcId,
                                  const std::string& creator, const std::string& creatorName)
{
    TalentCatalogPoolRecord p;
    p.id = id;
    p.resId = resId;
    p.tcId = tcId;
    p.tpId = "tp-" + id;
    p.lastModifyBy = creator;
    p.lastModifyByName = creatorName;
    p.lastModifyTime = "2024-01-01 00:00:00";
    return p;
}
