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

ResumeRecord makeFullResume(const std::string& id)
{
    ResumeRecord r;
    r.id = id;
    r.resumeNo = "NO-" + id;
    r.resumeName = "Java工程师简历 \"A\" 'B'";
    r.email = "zhang@example.com";
    r.workLong = "5";
    r.yearSalary = "200000";
    r.currency = "CNY";
    r.jobStatus = "2";
    r.mobilePhone = "13800000000";
    r.companyPhone = "010-12345678";
    r.housePhone = "010-87654321";
    r.keyWord = "Java Spring; 50%_off";
    r.photoPath = "/downloads/rsm/photo/" + id + ".jpg";
    r.countryOrRegion = "中国";
    r.qq = "10001";
    r.workKind = "1";
    r.salaryExpectations = "7";
    r.dutyTime = "2";
    r.selfEvaluation = "认真负责\n第二行";
    r.basicSalary = "15000";
    r.annualBonus = "30000";
    r.subsidiesOrGrants = "2000";
    r.stock = "0";
    r.resumeLanguageKind = "1";
    r.hasAppendix = "0";
    r.hasPhoto = "1";
    r.attentionFlag = "0";
    r.sourceFrom = "2";
    r.filePath = "C:/resumes/a.doc";
    r.completeness = "85";
    r.kind = "1";
    r.hopeIndustry = "50:1;5001:101";
    r.hopeProfessional = "510110:1001";
    r.workLocations = "110108;440305";
    r.createTime = "2024-01-02 03:04:05";
    r.lastModifyTime = "2024-02-03 04:05:06";
    r.collectDate = "2024-03-01 10:00:00";
    r.importDate = "2024-03-01 09:00:00";

    JobSeekerRecord& js = r.jobSeekerVo;
    js.id = "js-" + id;
    js.name = "张三";
    js.gender = "1";
    js.email = "zhang@example.com";
    js.mobilePhone = "13800000000";
    js.high = 175.5;
    js.birthday = "1990-05-01";
    js.politicalIdentity = "5";
    js.nation = "汉族";
    js.householdRegistrationIn = "110108";
    js.certKind = "1";
    js.certNo = "110108199005010011";
    js.displayCert = "1";
    js.nowAddress = "440305";
    js.married = "1";
    js.postCode = "518000";
    js.homepage = "https://example.com/zhang";
    js.displayHomepage = "0";
    js.address = "深圳市南山区科技园";

    CertificateRecord c1;
    c1.id = "cert-1-" + id;
    c1.resId = id;
    c1.certKind = "2";
    c1.certName = "PMP";
    c1.certDesc = "项目管理";
    c1.getDate = "2019-06";
    c1.score = "A";
    c1.localPath = "/httpd/cert/1.png";
    CertificateRecord c2 = c1;
    c2.id = "cert-2-" + id;
    c2.certName = "CET-6";
    r.certificates = {c1, c2};

    EducationalExperienceRecord e1;
    e1.id = "edu-1-" + id;
    e1.resId = id;
    e1.schoolName = "10003";
    e1.startDate = "2008-09";
    e1.endDate = "2012-07";
    e1.professional = "080901";
    e1.education = "5";
    e1.professionalDesc = "计算机";
    e1.isOverseas = "0";
    EducationalExperienceRecord e2 = e1;
    e2.id = "edu-2-" + id;
    e2.professional = "080902";
    e2.education = "6";
    r.educationalExperiences = {e1, e2};
    r.educationalExperienceVo = e2;

    LanguageSkillRecord l;
    l.id = "lang-" + id;
    l.resId = id;
    l.languageKind = "1";
    l.proficiency = "3";
    l.readingWriting = "4";
    l.listeningSpeaking = "2";
    r.languageSkills = {l};

    TrainExperienceRecord t;
    t.id = "train-" + id;
    t.resId = id;
    t.trainingOrganization = "某培训中心";
    t.startDate = "2013-01";
    t.endDate = "2013-03";
    t.trainingLocations = "北京";
    t.trainingCourse = "Qt";
    t.getCert = "是";
    t.detailDesc = "desc";
    t.isShow = "1";
    r.trainExperiences = {t};

    OtherRecord o;
    o.id = "other-" + id;
    o.resId = id;
    o.topicKind = "1";
    o.content = "篮球";
    o.isShow = "1";
    r.others = {o};

    ProjectExperienceRecord p;
    p.id = "proj-" + id;
    p.resId = id;
    p.projectName = "招聘客户端";
    p.startDate = "2015-01";
    p.endDate = "2016-01";
    p.projectDesc = "桌面客户端";
    p.projectResponsibilities = "架构";
    p.softSetting = "Linux";
    p.hardwareSetting = "x86";
    p.developTool = "Qt Creator";
    r.projectExperiences = {p};

    SkillRecord s;
    s.id = "skill-" + id;
    s.resId = id;
    s.skillKind = 3;
    s.skillName = "C++";
    s.skillDesc = "modern";
    s.usedMonth = 12;
    s.proficiency = "4";
    r.skills = {s};

    WorkExperienceRecord w1;
    w1.id = "work-1-" + id;
    w1.resId = id;
    w1.companyName = "甲公司";
    w1.companyNature = "5";
    w1.scale = "3";
    w1.industryKind = 1;
    w1.ofIndustry = "101";
    w1.department = "研发部";
    w1.positionKind = 10;
    w1.position = "1001";
    w1.positionDescription = "后端开发";
    w1.workDesc = "开发";
    w1.reportTo = "经理";
    w1.sumOfSubordinate = 4;
    w1.provePeople = "李四";
    w1.reasonForLeaving = "发展";
    w1.mainResults = "上线";
    w1.startDate = "2012-07";
    w1.endDate = "2016-06";
    w1.isOverseas = "0";
    WorkExperienceRecord w2 = w1;
    w2.id = "work-2-" + id;
    w2.companyName = "乙公司";
    w2.startDate = "2016-07";
    w2.endDate = "";
    w2.isOverseas = "1";
    r.workExperiences = {w1, w2};
    r.workExperienceVo = w2;

    ExpectIndustryRecord ei;
    ei.id = "ei-" + id;
    ei.resId = id;
    ei.expectIndustry = "101";
    ei.industryKind = 1;
    ExpectLocationsRecord el;
    el.id = "el-" + id;
    el.resId = id;
    el.expectLocations = "110108";
    ExpectProfessionalRecord ep;
    ep.id = "ep-" + id;
    ep.resId = id;
    ep.expectProfessional = "1001";
    ep.professionalKind = 10;
    r.expectIndustrys = {ei};
    r.expectLocations = {el};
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
