// The data center's position, applicant and recruitment operations end to
// end: DataCenterOpt with the real call layer (ServiceCallOpt) and a real
// local database file, against the stand-in server on its seed data. A
// position through its whole life, templates and contacts, an applicant
// through every recruitment stage with its history and the statistics
// following, interview and entry notices, pushes and recommendations.
// Each test starts its own server on a fresh database.

#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlRecord>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>

#include "CenterStandin.h"
#include "convert/Records.h"
#include "soap/common/Envelope.h"
#include "data/center/ConfigOpt.h"

namespace {

// Seed data (standin/sql/01_seed.sql, 40_userinfo.sql, 62_position.sql,
// 70_applicant.sql, 71_push.sql).
const char* const kCppPosition = "p0000000-0000-4000-8000-000000000001";
const char* const kJavaPosition = "p0000000-0000-4000-8000-000000000605";
const char* const kFrontEndPosition = "p0000000-0000-4000-8000-000000000606";
const char* const kRivalPosition = "p0000000-0000-4000-8000-000000000661";
// At the Java position: 冯雪 applied, 韩梅 is a candidate, 高峰 was hired.
const char* const kApplied = "r0000000-0000-4000-8000-000000000607";
const char* const kCandidate = "r0000000-0000-4000-8000-000000000608";
const char* const kHired = "r0000000-0000-4000-8000-000000000612";
// Applied at the front-end position.
const char* const kFrontEndApplied = "r0000000-0000-4000-8000-000000000601";

QString today()
{
    return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
}

class RecruitStandin : public qk::test::CenterStandin
{
protected:
    void SetUp() override
    {
        const qk::test::Endpoint endpoints[] = {
            {"AccountInfo", "/common/services/AccountService"},
            {"UserInfoService", "/hr/services/UserInfoService.UserInfoServiceHttpSoap11Endpoint/"},
            {"SystemConfigService", "/hr/services/SystemConfigService.SystemConfigServiceHttpSoap11Endpoint/"},
            {"PositionService", "/hr/services/PositionService.PositionServiceHttpSoap11Endpoint/"},
            {"ApplicantResumeService", "/hr/services/ApplicantResumeService.ApplicantResumeServiceHttpSoap11Endpoint/"},
            {"PushPositionsService", "/hr/services/PushPositionsService.PushPositionsServiceHttpSoap11Endpoint/"},
            {"InterviewMessageService",
             "/hr/services/InterviewMessageService.InterviewMessageServiceHttpSoap11Endpoint/"},
            {"RewardService", "/services/RewardService.RewardServiceHttpSoap11Endpoint/"},
            {"SearchResumeService", "/hr/services/SearchResumeService.SearchResumeServiceHttpSoap11Endpoint/"},
            {"VdManager", "/services/VdManagerService.VdManagerHttpSoap11Endpoint/"},
            {"PrintService", "/hr/services/PrintService.PrintServiceHttpSoap11Endpoint/"},
            {"PackageConsumeDetailService",
             "/hr/services/PackageConsumeDetailService.PackageConsumeDetailServiceHttpSoap11Endpoint/"},
        };
        ASSERT_NO_FATAL_FAILURE(prepareAppDir(
            server, QStringLiteral("version=1.0\nforumGetTopics=http://forum.example.com/topics\n"), endpoints));
        ASSERT_NO_FATAL_FAILURE(startOnline("hr_demo", "demo1234"));
        ASSERT_EQ(0, center->loadCompanyInfo());
    }

    PositionRecord position(const char* id)
    {
        PositionRecord p;
        EXPECT_EQ(0, center->findPosition(QString::fromUtf8(id), p)) << id;
        return p;
    }
    // The ids of the company's positions in one state kind.
    QStringList positionIds(int stateKind)
    {
        SearcherRecord searcher;
        SearcherQueryParam page;
        page.pageSize = 100;
        QVector<PositionRecord> list;
        EXPECT_EQ(0, center->getPositionListInfos(searcher, page, stateKind, list));
        QStringList ids;
        for (const PositionRecord& p : list)
            ids << QString::fromStdString(p.id);
        return ids;
    }
    QVector<ResumeRecord> candidates(const char* positionId, const char* stage)
    {
        SearcherConditionRecord condition;
        SearcherQueryParam page;
        QVector<ResumeRecord> list;
        EXPECT_EQ(0, center->searchCandidateResumes(QString::fromUtf8(positionId), QString::fromUtf8(stage), condition,
                                                    page, list, false));
        return list;
    }
    static bool holds(const QVector<ResumeRecord>& list, const char* resumeId)
    {
        return std::any_of(list.begin(), list.end(), [&](const ResumeRecord& r) { return r.id == resumeId; });
    }
    QStringList history(const char* positionId, const char* resumeId)
    {
        QVector<ApplicantLogRecord> log;
        EXPECT_EQ(0, center->getApplicantLog(QString::fromUtf8(positionId), QString::fromUtf8(resumeId), log));
        QStringList steps;
        for (const ApplicantLogRecord& l : log)
            steps << QString::fromStdString(l.applicantStatus + " " + l.description);
        return steps;
    }
    PositionRecord totals()
    {
        PositionRecord t;
        EXPECT_EQ(0, center->getPositionStaticsCount(t));
        return t;
    }
    PositionRecord statisticOf(const char* positionId)
    {
        SearcherRecord searcher;
        SearcherQueryParam page;
        page.pageSize = 100;
        QVector<PositionRecord> list;
        EXPECT_EQ(0, center->getRecruitStatistic(searcher, page, list));
        for (const PositionRecord& p : list)
            if (p.id == positionId)
                return p;
        ADD_FAILURE() << "no statistics of " << positionId;
        return PositionRecord();
    }

    // Rows of a statement on the server's own file, columns joined by "|".
    QStringList serverRows(const QString& sql, const QVariantList& values = {})
    {
        QStringList out;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("server-rows"));
            db.setDatabaseName(server.databasePath());
            if (db.open()) {
                QSqlQuery q(db);
                q.prepare(sql);
                for (const QVariant& v : values)
                    q.addBindValue(v);
                if (!q.exec())
                    ADD_FAILURE() << q.lastError().text().toStdString();
                while (q.next()) {
                    QStringList row;
                    for (int c = 0; c < q.record().count(); ++c)
                        row << q.value(c).toString();
                    out << row.join(QLatin1Char('|'));
                }
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("server-rows"));
        return out;
    }

    // The file server's folder, where imports find the uploaded files.
    QTemporaryDir files;
    qk::test::StandinProcess server{{QStringLiteral("--files"), files.path()}};
};

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace

TEST_F(RecruitStandin, APositionThroughItsWholeLife)
{
    const int released = center->getReleasePositionCount();
    const int paused = center->getPausePositionCount();
    const int expired = center->getExpiredPositionCount();
    EXPECT_EQ(4, released);

    // Saved without releasing: the server gives it an id.
    PositionRecord p;
    p.positionName = "桌面客户端工程师 &quot;Qt&quot;"; // page-safe text from the page
    p.positionDesc = "负责客户端<br/>维护插件";
    p.recruitNum = 2;
    LabelRecord welfare;
    welfare.name = "双休";
    welfare.createType = "1";
    p.positionWelfares.push_back(welfare);
    LabelRecord unticked; // shown by the editor, not chosen
    unticked.name = "弹性工作";
    unticked.isSelected = "0";
    p.positionWelfares.push_back(unticked);
    QVector<PosAndMsgRecord> results;
    ASSERT_EQ(0, center->savePositionUnreleased(p, QString(), {}, results));
    ASSERT_FALSE(p.id.empty());
    ASSERT_EQ(1, results.size());
    EXPECT_EQ(0, results[0].type);
    const QString id = QString::fromStdString(p.id);

    PositionRecord found = position(p.id.c_str());
    EXPECT_EQ(p.positionName, found.positionName) << "the text round trip keeps it page-safe, escaped once";
    EXPECT_EQ(p.positionDesc, found.positionDesc);
    EXPECT_EQ("0", found.positionStatus);
    ASSERT_EQ(1u, found.positionWelfares.size());
    EXPECT_EQ("双休", found.positionWelfares[0].name);
    EXPECT_TRUE(positionIds(1).contains(id)) << "listed among the saved ones";

    // Released, paused, restored, refreshed, ended, released again.
    ASSERT_EQ(0, center->releasePosition(id));
    EXPECT_EQ("1", position(p.id.c_str()).positionStatus);
    EXPECT_EQ(released + 1, center->getReleasePositionCount());
    EXPECT_EQ(-1, center->releasePosition(id)) << "already released";
    ASSERT_EQ(0, center->pausePosition(id));
    EXPECT_EQ("2", position(p.id.c_str()).positionStatus);
    EXPECT_EQ(paused + 1, center->getPausePositionCount());
    EXPECT_TRUE(positionIds(3).contains(id));
    ASSERT_EQ(0, center->restorePosition(id));
    EXPECT_EQ(-1, center->refreshPosition(QStringLiteral("p-none"), {}));
    ASSERT_EQ(0, center->refreshPosition(id, {}));
    ASSERT_EQ(0, center->endPosition(id));
    EXPECT_EQ("3", position(p.id.c_str()).positionStatus);
    EXPECT_EQ(expired + 1, center->getExpiredPositionCount());
    PositionRecord again;
    again.effectiveDays = 30;
    again.recruitNum = 5;
    ASSERT_EQ(0, center->reReleasePosition(id, again, true));
    found = position(p.id.c_str());
    EXPECT_EQ("1", found.positionStatus);
    EXPECT_EQ(30, found.effectiveDays);
    EXPECT_EQ(5, found.recruitNum);
    // Released again without 同时刷新职位 ticked: its refresh time stays.
    const auto refreshed = [&] {
        return serverRows(QStringLiteral("SELECT refresh_time FROM position WHERE id = ?"), {id}).value(0);
    };
    for (const bool refresh : {false, true}) {
        ASSERT_EQ(0, center->endPosition(id));
        serverRows(QStringLiteral("UPDATE position SET refresh_time = '2020-01-01 00:00:00' WHERE id = ?"), {id});
        ASSERT_EQ(0, center->reReleasePosition(id, again, refresh));
        EXPECT_EQ(!refresh, refreshed() == QStringLiteral("2020-01-01 00:00:00")) << refresh;
    }

    // Edited and saved with its state: published again under its id.
    found.positionName = "桌面客户端工程师";
    found.positionStatus = "2";
    ASSERT_EQ(0, center->savePositionAndRelease(found, QString(), {}, results));
    EXPECT_EQ(p.id, found.id);
    EXPECT_EQ("1", found.positionStatus);
    EXPECT_EQ("桌面客户端工程师", position(p.id.c_str()).positionName);

    // Deleted: gone from the lists; another company's position is refused.
    ASSERT_EQ(0, center->deletePosition(id));
    PositionRecord gone;
    EXPECT_EQ(-1, center->findPosition(id, gone));
    EXPECT_FALSE(positionIds(0).contains(id));
    EXPECT_EQ(released, center->getReleasePositionCount());
    EXPECT_EQ(-1, center->pausePosition(QString::fromUtf8(kRivalPosition)));
    EXPECT_EQ(-1, center->deletePosition(QString::fromUtf8(kRivalPosition)));
}

// A recruiter who registers, saves a company and releases a position finds
// it among the company's released positions and in their count: saving the
// company is where the platform records the recruiter's office there.
TEST_F(RecruitStandin, ANewRecruitersFirstPositionIsListedAndCounted)
{
    UserRecord fresh;
    fresh.accountName = "hr_newcomer";
    fresh.userInfoVo.name = "新来的";
    fresh.password = "newcomer12";
    fresh.email = "hr_newcomer@example.com";
    SoapExceptionRecord error;
    ASSERT_TRUE(calls->accountCall().registerUser(fresh, error)) << error.errorMessage;
    stopCenter();
    ASSERT_NO_FATAL_FAILURE(startOnline("hr_newcomer", "newcomer12"));
    EXPECT_EQ(-1, center->getReleasePositionCount()) << "no company yet, nothing to count";

    CompanyRecord company;
    company.companyName = "新开张科技";
    company.ofIndustry = "计算机软件";
    company.address = "北京市朝阳区";
    company.companyProfile = "一家新公司";
    company.ofTelephone = "010-12345678";
    ASSERT_EQ(0, center->saveCompanyInfo(company));
    EXPECT_EQ(0, center->getReleasePositionCount());

    PositionRecord p;
    p.positionName = "测试工程师";
    p.positionDesc = "负责软件测试";
    p.recruitNum = 2;
    p.effectiveDays = 30;
    QVector<PosAndMsgRecord> results;
    ASSERT_EQ(0, center->savePositionAndRelease(p, QString(), {}, results));
    ASSERT_FALSE(p.id.empty());
    EXPECT_EQ(1, center->getReleasePositionCount());
    EXPECT_EQ(QStringList{QString::fromStdString(p.id)}, positionIds(2));

    // The next login reads the same office.
    stopCenter();
    ASSERT_NO_FATAL_FAILURE(startOnline("hr_newcomer", "newcomer12"));
    EXPECT_EQ(1, center->getReleasePositionCount());
    ASSERT_EQ(0, center->saveCompanyInfo(company));
    EXPECT_EQ(QStringList{QString::fromStdString(p.id)}, positionIds(2)) << "saved again, the office stays";

    // A platform file written before the office was recorded gets it when
    // the platform starts.
    stopCenter();
    serverRows(QStringLiteral("UPDATE account SET take_office_id = NULL WHERE account_name = 'hr_newcomer'"));
    ASSERT_TRUE(server.restart());
    ASSERT_NO_FATAL_FAILURE(startOnline("hr_newcomer", "newcomer12"));
    EXPECT_EQ(1, center->getReleasePositionCount());
    EXPECT_EQ(QStringList{QString::fromStdString(p.id)}, positionIds(2));
}

TEST_F(RecruitStandin, TemplatesContactsAndNoticeTemplates)
{
    // The company's templates, kept until one changes.
    QVector<PositionRecord> templates;
    ASSERT_EQ(0, center->getCachedPositionTemplates(templates));
    EXPECT_EQ(3, templates.size());
    PositionRecord tpl;
    tpl.positionName = "运维工程师模板 &amp; 值班";
    tpl.positionDesc = "负责发布";
    ASSERT_EQ(0, center->saveOrUpdatePositionTemplate(tpl));
    ASSERT_EQ(0, center->getCachedPositionTemplates(templates));
    ASSERT_EQ(4, templates.size());
    const auto added = std::find_if(templates.begin(), templates.end(),
                                    [&](const PositionRecord& t) { return t.positionName == tpl.positionName; });
    ASSERT_NE(templates.end(), added);
    ASSERT_EQ(0, center->deletePositionTemplate(QString::fromStdString(added->id)));
    ASSERT_EQ(0, center->getCachedPositionTemplates(templates));
    EXPECT_EQ(3, templates.size());
    SearcherRecord searcher;
    SearcherQueryParam page;
    page.pageNo = 1;
    page.pageSize = 2;
    QVector<PositionRecord> paged;
    ASSERT_EQ(0, center->getPositionTemplates(searcher, page, paged));
    EXPECT_EQ(2, paged.size());
    EXPECT_EQ(3, page.totalCount);
    EXPECT_EQ(2, page.totalPages);

    // Contact persons of the HR user.
    SearcherQueryParam contactPage;
    QVector<ContactPersonRecord> contacts;
    ASSERT_EQ(0, center->getContactPersons(contactPage, contacts));
    EXPECT_EQ(3, contacts.size());
    ContactPersonRecord contact;
    contact.name = "O&#039;Neil";
    contact.email = "oneil@company.example.com";
    ASSERT_EQ(0, center->saveOrUpdateContactPerson(contact));
    contacts.clear();
    contactPage = SearcherQueryParam();
    ASSERT_EQ(0, center->getContactPersons(contactPage, contacts));
    ASSERT_EQ(4, contacts.size());
    EXPECT_EQ("O&#039;Neil", contacts.last().name);
    ASSERT_EQ(0, center->delContactPerson(QString::fromStdString(contacts.last().id)));
    EXPECT_EQ(-1, center->delContactPerson(QString::fromStdString(contacts.last().id)));

    // Interview-notice templates of the data owner.
    QVector<InterviewInformTemplateRecord> notices;
    ASSERT_EQ(0, center->getInterviewInformTemplatesByHrId(QStringLiteral("1"), notices));
    EXPECT_EQ(2, notices.size());
    InterviewInformTemplateRecord notice;
    notice.name = "终面通知";
    notice.type = "1";
    notice.content = "请于{time}到{address}参加终面。";
    ASSERT_EQ(0, center->saveOrUpdateInterviewInformTemplate(notice));
    notices.clear();
    ASSERT_EQ(0, center->getInterviewInformTemplatesByHrId(QStringLiteral("1"), notices));
    ASSERT_EQ(3, notices.size());
    EXPECT_EQ("终面通知", notices.last().name);
    ASSERT_EQ(0, center->deleteInterviewInformTemplate(QString::fromStdString(notices.last().id)));
    // The one nothing calls reads a template back.
    InterviewInformTemplateRecord one;
    ASSERT_TRUE(calls->positionCall().getInterviewInformTemplate(notices.first().id, one));
    EXPECT_EQ(notices.first().name, one.name);
}

TEST_F(RecruitStandin, LabelsImportCatalogueAndTopics)
{
    QVector<LabelRecord> labels;
    ASSERT_EQ(0, center->getPositionWelfare(QString::fromUtf8(kCppPosition), labels));
    ASSERT_FALSE(labels.isEmpty());
    const auto selected = std::count_if(labels.begin(), labels.end(),
                                        [](const LabelRecord& l) { return l.isSelected == "1"; });
    EXPECT_GE(selected, 2) << "the position's own labels and the company's it ticked";

    QString catalog;
    QVector<PositionRecord> positions;
    ASSERT_EQ(0, center->getAutoImportPositionResumeCatalogVo(catalog, positions));
    EXPECT_EQ(QStringLiteral("k0000000-0000-4000-8000-000000000002"), catalog);
    EXPECT_TRUE(positions.isEmpty()) << "no position folder is chosen for the recruiter";
    // A folder of the recruiter's own choice, saved as the settings page does.
    QTemporaryDir mine;
    const std::string base = mine.path().toStdString();
    positions = {position(kCppPosition)};
    positions[0].localPath = base + "/cpp";
    ASSERT_EQ(0, center->saveAutoImportPositionResumeCatalog(catalog, positions));
    positions.clear();
    ASSERT_EQ(0, center->getAutoImportPositionResumeCatalogVo(catalog, positions));
    EXPECT_EQ(QStringLiteral("k0000000-0000-4000-8000-000000000002"), catalog);
    ASSERT_EQ(1, positions.size());
    EXPECT_EQ(kCppPosition, positions[0].id);
    EXPECT_EQ(base + "/cpp", positions[0].localPath);

    positions.append(position(kJavaPosition));
    positions.last().localPath = base + "/java";
    ASSERT_EQ(0, center->saveAutoImportPositionResumeCatalog(QStringLiteral("k0000000-0000-4000-8000-000000000003"),
                                                             positions));
    QVector<PositionRecord> readBack;
    ASSERT_EQ(0, center->getAutoImportPositionResumeCatalogVo(catalog, readBack));
    EXPECT_EQ(QStringLiteral("k0000000-0000-4000-8000-000000000003"), catalog);
    ASSERT_EQ(2, readBack.size());
    PositionRecord rival;
    rival.id = kRivalPosition;
    EXPECT_EQ(1, center->saveAutoImportPositionResumeCatalog(catalog, {rival})) << "not the company's position";

    QVector<TopicRecord> topics;
    ASSERT_EQ(0, center->findTopicVoByPosId(QString::fromUtf8(kCppPosition), topics));
    ASSERT_EQ(2, topics.size());
    for (const TopicRecord& t : topics)
        EXPECT_EQ("http://forum.example.com/topics", t.topicTitle);
    EXPECT_EQ(12, topics.last().postNums);

    // The company's assessment models, for the position's picker.
    QVector<AbilityModelRecord> models;
    const QString company = QString::fromStdString(center->loginUserRecord()->company.id);
    ASSERT_EQ(0, center->getModelListByCompanyId(company, models));
    EXPECT_FALSE(models.isEmpty());
    for (const AbilityModelRecord& m : models)
        EXPECT_EQ(company.toStdString(), m.companyId);

    // A ready-made description taken over counts.
    EXPECT_EQ(0, center->addPopularity(QStringLiteral("d0000000-0000-4000-8000-000000000601")));
    EXPECT_EQ(-1, center->addPopularity(QStringLiteral("d-none")));
}

TEST_F(RecruitStandin, AnApplicantThroughEveryRecruitmentStage)
{
    const QString java = QString::fromUtf8(kJavaPosition);
    const QString applied = QString::fromUtf8(kApplied);
    const PositionRecord before = totals();
    const PositionRecord javaBefore = statisticOf(kJavaPosition);
    const int unread = center->getNewApplicantResumesCount();

    // Among the position's applications; reading it marks it seen.
    SearcherConditionRecord condition;
    SearcherQueryParam page;
    QVector<ResumeRecord> applicants;
    ASSERT_EQ(0, center->searchPositionResumes(java, condition, page, applicants, false));
    ASSERT_TRUE(holds(applicants, kApplied));
    EXPECT_EQ(1, page.totalCount);
    ResumeRecord detail;
    ASSERT_EQ(0, center->getResumeDetail(applied, java, QString(), QString(), {}, detail));
    EXPECT_EQ(kApplied, detail.id);
    EXPECT_FALSE(detail.accountId.empty());
    EXPECT_EQ(unread - 1, center->getNewApplicantResumesCount());
    // Without a position the resume comes from the platform's search.
    ResumeRecord platform;
    ASSERT_EQ(0, center->getResumeDetail(applied, QString(), QString(), QString(), {}, platform));
    EXPECT_EQ(detail.resumeName, platform.resumeName);
    EXPECT_EQ(kApplied, platform.id);

    // Candidate, first and second interview, hired.
    ASSERT_EQ(0, center->setToARPositionCandidate(java, applied));
    applicants.clear();
    ASSERT_EQ(0, center->searchPositionResumes(java, condition, page, applicants, false));
    EXPECT_FALSE(holds(applicants, kApplied));
    const QVector<ResumeRecord> asCandidate = candidates(kJavaPosition, "0");
    const auto now = std::find_if(asCandidate.begin(), asCandidate.end(),
                                  [](const ResumeRecord& r) { return r.id == kApplied; });
    ASSERT_NE(asCandidate.end(), now);
    EXPECT_EQ("y7000000-0000-4000-8000-000000060500", now->applicantResumeId) << "the application's id";
    for (const char* stage : {"10", "11", "91"}) {
        SCOPED_TRACE(stage);
        ASSERT_EQ(0, center->setRecruitStatus(java, applied, QString(), QString::fromUtf8(stage)));
        EXPECT_TRUE(holds(candidates(kJavaPosition, stage), kApplied));
        QVector<ResumeStatusRecord> statuses;
        ASSERT_EQ(0, center->findResumeStatus(applied, statuses));
        const auto at = std::find_if(statuses.begin(), statuses.end(),
                                     [](const ResumeStatusRecord& s) { return s.relId == kJavaPosition; });
        ASSERT_NE(statuses.end(), at);
        EXPECT_EQ(stage, at->recruitStatus);
    }
    EXPECT_EQ(-1, center->setRecruitStatus(java, applied, QString(), QStringLiteral("10"))) << "hired is final";

    // The statistics followed: one more interviewed and hired.
    const PositionRecord after = totals();
    EXPECT_EQ(before.injobNums + 1, after.injobNums);
    EXPECT_EQ(before.interviewNums + 1, after.interviewNums);
    EXPECT_EQ(before.applicantResumeNums, after.applicantResumeNums);
    const PositionRecord javaAfter = statisticOf(kJavaPosition);
    EXPECT_EQ(javaBefore.injobCount + 1, javaAfter.injobCount);

    // Taken back to the second interview, then eliminated with a reason.
    QStringList back;
    ASSERT_EQ(0, center->updateBackRecruitStatus(java, applied, back));
    EXPECT_EQ(QStringList{"11"}, back);
    ASSERT_EQ(0,
              center->setRecruitStatus(java, applied, QStringLiteral("经验不足 &amp; 期望过高"), QStringLiteral("90")));
    EXPECT_TRUE(holds(candidates(kJavaPosition, "90"), kApplied));
    const QStringList steps = history(kJavaPosition, kApplied);
    ASSERT_EQ(7, steps.size()) << steps.join(" | ").toStdString();
    EXPECT_EQ(QStringLiteral("-1 投递简历"), steps[0]);
    EXPECT_EQ(QStringLiteral("0 设为候选人"), steps[1]);
    EXPECT_EQ(QStringLiteral("91 录用入职"), steps[4]);
    EXPECT_EQ(QStringLiteral("11 回退到上一状态"), steps[5]);
    EXPECT_EQ(QStringLiteral("90 淘汰：经验不足 &amp; 期望过高"), steps[6]) << "the reason went out plain";
    EXPECT_EQ(before.injobNums, totals().injobNums);

    // Deletions report their split: one applied resume and one unknown.
    EXPECT_EQ(-1, center->deleteApplicantResume(QString::fromUtf8(kFrontEndPosition),
                                                QString::fromUtf8(kFrontEndApplied) + QStringLiteral(";r-none")));
    EXPECT_EQ(QStringLiteral("删除成功1份,删除失败1份"), center->getLastError());
    EXPECT_EQ(0, center->deletePositionCandidate(java, applied));
    EXPECT_FALSE(holds(candidates(kJavaPosition, "90"), kApplied));
    EXPECT_EQ(-1, center->deletePositionCandidate(java, applied));
    EXPECT_EQ(QStringLiteral("删除失败"), center->getLastError());

    // The interview number of the recruiter.
    EXPECT_EQ(2, center->getInterviewNum());
    ASSERT_EQ(0, center->setInterviewNum(3));
    EXPECT_EQ(3, center->getInterviewNum());
    EXPECT_EQ(-1, center->setInterviewNum(0));
}

// A step back goes to the stage reached before the current one, along the
// stages really passed: a step back is no stage of its own, so a second one
// goes further back instead of undoing the first.
TEST_F(RecruitStandin, AStepBackGoesAlongTheStagesReached)
{
    const QString java = QString::fromUtf8(kJavaPosition);
    // In the second round: applied, candidate, first and second interview.
    const QString second = QStringLiteral("r0000000-0000-4000-8000-000000000610");
    const auto stageOf = [&](const QString& resumeId) {
        return serverRows(QStringLiteral("SELECT recruit_status FROM applicant WHERE position_id = ? AND "
                                         "resume_id = ? AND del_flag = '0'"),
                          {java, resumeId})
            .value(0);
    };
    const auto stepBack = [&](const QString& resumeId) {
        QStringList back;
        return center->updateBackRecruitStatus(java, resumeId, back) == 0 ? back.join(QLatin1Char(';'))
                                                                          : QStringLiteral("none");
    };
    ASSERT_EQ(0, center->setRecruitStatus(java, second, QStringLiteral("经验不足"), QStringLiteral("90")));
    EXPECT_EQ(QStringLiteral("11"), stepBack(second));
    EXPECT_EQ(QStringLiteral("10"), stepBack(second)) << "not eliminated again";
    EXPECT_EQ(QStringLiteral("10"), stageOf(second));
    EXPECT_TRUE(holds(candidates(kJavaPosition, "10"), second.toUtf8().constData()));
    EXPECT_EQ(QStringLiteral("0"), stepBack(second));
    EXPECT_EQ(QStringLiteral("-1"), stepBack(second));
    EXPECT_EQ(QStringLiteral("none"), stepBack(second)) << "at the first stage";
    EXPECT_EQ(QStringLiteral("-1"), stageOf(second));
    // On again after the step backs: the way back is the new way.
    ASSERT_EQ(0, center->setRecruitStatus(java, second, QString(), QStringLiteral("0")));
    ASSERT_EQ(0, center->setRecruitStatus(java, second, QString(), QStringLiteral("11")));
    EXPECT_EQ(QStringLiteral("0"), stepBack(second));

    // Taken from the pool as a candidate, then into the first round: two
    // step backs end at the pool's candidate, not up in the first round.
    const QString pooled = QStringLiteral("r0000000-0000-4000-8000-000000000601");
    serverRows(QStringLiteral("INSERT INTO applicant (id, position_id, resume_id, recruit_status, apply_time, "
                              "status_time) VALUES ('y-pooled', ?, ?, '0', '2024-04-01 09:00:00', "
                              "'2024-04-01 09:00:00')"),
               {java, pooled});
    serverRows(QStringLiteral("INSERT INTO applicant_log (id, applicant_id, applicant_status, candidate_flag, "
                              "description, operator, create_time) VALUES ('g-pooled', 'y-pooled', '0', '1', "
                              "'从人才库推荐', '王敏', '2024-04-01 09:00:00')"));
    ASSERT_EQ(0, center->setRecruitStatus(java, pooled, QString(), QStringLiteral("10")));
    EXPECT_EQ(QStringLiteral("0"), stepBack(pooled));
    EXPECT_EQ(QStringLiteral("none"), stepBack(pooled));
    EXPECT_TRUE(center->getLastError().contains(QStringLiteral("没有可回退的上一步")));
    EXPECT_EQ(QStringLiteral("0"), stageOf(pooled));
}

// A resume of the recruiter's talent pool made a candidate says it came
// from the pool, by the pool list's road as by the pool window's.
TEST_F(RecruitStandin, ACandidateFromThePoolSaysSoInItsHistory)
{
    const QStringList pooled = serverRows(
        QStringLiteral("SELECT c.resume_id FROM catalog_resume c WHERE c.owner_id = "
                       "'h0000000-0000-4000-8000-000000000001' AND c.del_flag = '0' AND NOT EXISTS "
                       "(SELECT 1 FROM applicant a WHERE a.resume_id = c.resume_id) ORDER BY c.resume_id LIMIT 1"));
    ASSERT_EQ(1, pooled.size());
    ASSERT_EQ(0, center->setToARPositionCandidate(QString::fromUtf8(kJavaPosition), pooled.first()));
    EXPECT_EQ(QStringList{QStringLiteral("0 从人才库推荐")},
              history(kJavaPosition, pooled.first().toUtf8().constData()));
}

// Weeks in recruitment run to a position's end or pause, not to today;
// the completion rate is rounded.
TEST_F(RecruitStandin, RecruitingWeeksStopAtTheEndOrPauseAndTheRateIsRounded)
{
    // A month in 2024, ended.
    serverRows(QStringLiteral("UPDATE position SET state = '3', release_time = '2024-03-01 09:00:00', "
                              "end_time = '2024-04-01 09:00:00', head_count = 3 WHERE id = ?"),
               {QString::fromUtf8(kJavaPosition)});
    // 2 hired of 3.
    ASSERT_EQ(0, center->setRecruitStatus(QString::fromUtf8(kJavaPosition), QString::fromUtf8(kCandidate), QString(),
                                          QStringLiteral("91")));
    const PositionRecord ended = statisticOf(kJavaPosition);
    EXPECT_EQ(5, ended.recruitWeek);
    EXPECT_EQ(2, ended.injobCount);
    EXPECT_EQ(67, ended.completionRate);

    // Paused a week after its release, looked at a week later.
    const QString frontEnd = QString::fromUtf8(kFrontEndPosition);
    ASSERT_EQ(0, center->pausePosition(frontEnd));
    ASSERT_EQ(QStringList{QStringLiteral("1")},
              serverRows(QStringLiteral("SELECT pause_time IS NOT NULL FROM position WHERE id = ?"), {frontEnd}));
    serverRows(QStringLiteral("UPDATE position SET release_time = datetime(pause_time, '-17 days'), "
                              "pause_time = datetime(pause_time, '-8 days'), end_time = '2099-01-01 00:00:00' "
                              "WHERE id = ?"),
               {frontEnd});
    EXPECT_EQ(2, statisticOf(kFrontEndPosition).recruitWeek);
}

// The history sorts by when each line happened, also when the platform
// ran in one zone for some steps and in another for the next.
TEST_F(RecruitStandin, TheHistorySortsByWhenItHappenedWhateverZoneThePlatformRanIn)
{
    const QString java = QString::fromUtf8(kJavaPosition);
    const QByteArray zone = qgetenv("TZ");
    const auto restartIn = [&](const char* tz) {
        qputenv("TZ", tz);
        const bool ok = server.restart();
        if (zone.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", zone);
        return ok;
    };
    ASSERT_TRUE(restartIn("Asia/Shanghai")) << server.errorOutput().constData();
    ASSERT_EQ(0, center->setRecruitStatus(java, QString::fromUtf8(kCandidate), QString(), QStringLiteral("10")));
    ASSERT_TRUE(restartIn("UTC")) << server.errorOutput().constData();
    ASSERT_EQ(0, center->setRecruitStatus(java, QString::fromUtf8(kCandidate), QString(), QStringLiteral("11")));
    const QStringList steps = history(kJavaPosition, kCandidate);
    ASSERT_GE(steps.size(), 2);
    EXPECT_EQ((QStringList{QStringLiteral("10 进入初试"), QStringLiteral("11 进入复试")}), steps.mid(steps.size() - 2))
        << steps.join(QStringLiteral(" | ")).toStdString();
    QVector<ResumeStatusRecord> statuses;
    ASSERT_EQ(0, center->findResumeStatus(QString::fromUtf8(kCandidate), statuses));
    const auto at = std::find_if(statuses.begin(), statuses.end(),
                                 [](const ResumeStatusRecord& s) { return s.relId == kJavaPosition; });
    ASSERT_NE(statuses.end(), at);
    EXPECT_EQ("进入复试", at->description) << "the newest line";
}

// A notice sent while the platform ran in Asia/Shanghai names its time,
// after the platform moved to UTC, as the platform's clock reads it: the
// round, the history line and the letter alike; a deadline is still its day.
TEST_F(RecruitStandin, ANoticeNamesItsTimeInThePlatformsZoneAfterAMove)
{
    const QString java = QString::fromUtf8(kJavaPosition);
    const QByteArray zone = qgetenv("TZ");
    const auto restartIn = [&](const char* tz) {
        qputenv("TZ", tz);
        const bool ok = server.restart();
        if (zone.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", zone);
        return ok;
    };
    ASSERT_TRUE(restartIn("Asia/Shanghai")) << server.errorOutput().constData();
    serverRows(QStringLiteral("UPDATE position SET end_time = '2024-06-14 00:00:00' WHERE id = ?"), {java});
    NoticeRecord notice;
    notice.address = "北京市海淀区示例路1号";
    notice.officeTime = "2030-05-06 15:00";
    notice.sendType = "1";
    ASSERT_EQ(0, center->sendInterviewInform(java, QString::fromUtf8(kCandidate), notice));
    ASSERT_TRUE(restartIn("UTC")) << server.errorOutput().constData();

    const QString at = QStringLiteral("2030-05-06 07:00");
    QVector<InterviewResumeRecord> onThatDay;
    ASSERT_EQ(0, center->getInterviewResumeVos(QStringLiteral("2030-05-06"), onThatDay));
    ASSERT_EQ(1, onThatDay.size());
    EXPECT_EQ(at.toStdString(), onThatDay[0].interviewMessageVo.interviewTime);
    EXPECT_EQ(QStringLiteral("10 发送面试通知：") + at, history(kJavaPosition, kCandidate).last());
    const QStringList letters = serverRows(
        QStringLiteral("SELECT office_time || '|' || content FROM applicant_notice "
                       "WHERE position_id = ? AND resume_id = ? AND notice_kind = '1'"),
        {java, QString::fromUtf8(kCandidate)});
    ASSERT_EQ(1, letters.size());
    EXPECT_TRUE(letters[0].startsWith(at + QLatin1Char('|'))) << letters[0].toStdString();
    EXPECT_TRUE(letters[0].contains(QStringLiteral("于") + at + QStringLiteral("到"))) << letters[0].toStdString();
    EXPECT_FALSE(letters[0].contains(QStringLiteral("15:00"))) << letters[0].toStdString();
    EXPECT_EQ("2024-06-14", position(kJavaPosition).endDate.substr(0, 10));
}

TEST_F(RecruitStandin, InterviewAndEntryNoticesAreComposedAndSent)
{
    const QString java = QString::fromUtf8(kJavaPosition);
    NoticeRecord notice;
    notice.address = "北京市海淀区示例路1号 <3层>";
    notice.officeTime = "2030-05-06 10:00";
    notice.contact = "王敏";
    notice.sendType = "1";
    NoticeListItemRecord id, degree;
    id.doucments = "1";
    degree.doucments = "2";
    notice.carryDocumentVo = {id, degree};

    // The letters the server composes; what the recruiter typed is inserted
    // page-safe.
    QString letter;
    ASSERT_EQ(0, center->interviewLetter(java, notice, letter));
    EXPECT_TRUE(letter.contains(QStringLiteral("北京市海淀区示例路1号 &lt;3层&gt;"))) << letter.toStdString();
    EXPECT_TRUE(letter.contains(QStringLiteral("请携带：身份证、学历证书"))) << letter.toStdString();
    EXPECT_TRUE(letter.contains(QStringLiteral("<br/>"))) << letter.toStdString();
    EXPECT_FALSE(letter.contains(QLatin1Char('\n')));
    NoticeRecord templated = notice;
    templated.templateId = "i0000000-0000-4000-8000-000000000601";
    ASSERT_EQ(0, center->interviewLetter(java, templated, letter));
    EXPECT_TRUE(letter.startsWith(QStringLiteral("请于2030-05-06 10:00到北京市海淀区示例路1号 &lt;3层&gt;参加初试")))
        << letter.toStdString();
    QString entry = QStringLiteral("unchanged");
    NoticeRecord rival = notice;
    EXPECT_EQ(0, center->injobLetter(QString::fromUtf8(kRivalPosition), rival, entry));
    EXPECT_EQ(QStringLiteral("unchanged"), entry) << "no letter for another company's position";

    // The interview notice arranges the interview.
    ASSERT_EQ(0, center->sendInterviewInform(java, QString::fromUtf8(kCandidate), notice));
    QVector<InterviewResumeRecord> pending;
    ASSERT_EQ(0, center->getPendingInterviewResumeVos(today(), pending));
    const auto arranged = std::find_if(pending.begin(), pending.end(),
                                       [](const InterviewResumeRecord& e) { return e.resumeVo.id == kCandidate; });
    ASSERT_NE(pending.end(), arranged);
    EXPECT_EQ("2030-05-06 10:00", arranged->interviewMessageVo.interviewTime);
    EXPECT_EQ("Java开发工程师", arranged->positionVo.positionName);
    // Invited, the candidate is in the first round.
    EXPECT_EQ((QStringList{QStringLiteral("10 进入初试"), QStringLiteral("10 发送面试通知：2030-05-06 10:00")}),
              history(kJavaPosition, kCandidate).mid(history(kJavaPosition, kCandidate).size() - 2));
    EXPECT_TRUE(holds(candidates(kJavaPosition, "10"), kCandidate));
    EXPECT_EQ(-1, center->sendInterviewInform(java, QStringLiteral("r0000000-0000-4000-8000-000000000001"), notice))
        << "not at the position";
    // Earlier that day, typed as a recruiter types it.
    NoticeRecord early = notice;
    early.officeTime = "2030-05-06 9:30";
    ASSERT_EQ(0, center->sendTheInterviewInform(java, QStringLiteral("r0000000-0000-4000-8000-000000000001"), early))
        << "this form takes the resume in";
    EXPECT_TRUE(holds(candidates(kJavaPosition, "10"), "r0000000-0000-4000-8000-000000000001"));

    // An interview still to come has no result, held or not: it stays pending.
    InterviewMessageRecord outcome = arranged->interviewMessageVo;
    outcome.interviewedFlag = "0";
    outcome.interviewTime.clear();
    EXPECT_EQ(1, center->saveInterviewMessage(outcome));
    outcome.interviewedFlag = "1";
    outcome.unInterviewReason = "候选人另有安排";
    EXPECT_EQ(1, center->saveInterviewMessage(outcome));
    pending.clear();
    ASSERT_EQ(0, center->getPendingInterviewResumeVos(today(), pending));
    EXPECT_TRUE(std::any_of(pending.begin(), pending.end(),
                            [](const InterviewResumeRecord& e) { return e.resumeVo.id == kCandidate; }));
    QVector<InterviewResumeRecord> onThatDay;
    ASSERT_EQ(0, center->getInterviewResumeVos(QStringLiteral("2030-05-06"), onThatDay));
    ASSERT_EQ(2, onThatDay.size()) << "both notices of that day";
    for (const InterviewResumeRecord& e : onThatDay)
        EXPECT_EQ("0", e.interviewMessageVo.interviewedFlag) << e.resumeVo.id;
    // In the order of the day: 9:30 before 10:00, whatever digits were typed.
    EXPECT_EQ("2030-05-06 09:30", onThatDay[0].interviewMessageVo.interviewTime);
    EXPECT_EQ("2030-05-06 10:00", onThatDay[1].interviewMessageVo.interviewTime) << "the time kept";
    InterviewMessageRecord unknown;
    unknown.pcId = "y-none";
    EXPECT_EQ(1, center->saveInterviewMessage(unknown));

    // The entry notice to the hired applicant, a plain message, forwards.
    ASSERT_EQ(0, center->injobLetter(java, notice, entry));
    EXPECT_TRUE(entry.contains(QStringLiteral("报到入职"))) << entry.toStdString();
    ASSERT_EQ(0, center->sendInJobInform(java, QString::fromUtf8(kHired), notice));
    EXPECT_TRUE(history(kJavaPosition, kHired).last().contains(QStringLiteral("发送入职通知")));
    ASSERT_EQ(0, center->sendNotice(QString::fromUtf8(kCandidate), QStringLiteral("3"), QStringLiteral("面试 & 安排"),
                                    QStringLiteral("请准时<br/>参加")));
    EXPECT_EQ(
        -1, center->sendNotice(QString::fromUtf8(kCandidate), QStringLiteral("3"), QString(), QStringLiteral("内容")));
    ASSERT_EQ(0,
              center->transmitResumes(java, QString::fromUtf8(kCandidate), QStringLiteral("lead@company.example.com")));
    EXPECT_TRUE(history(kJavaPosition, kCandidate).last().contains(QStringLiteral("转发给：lead@company.example.com")));
    EXPECT_EQ(0,
              center->transmitTheResumes(java, QString::fromUtf8(kCandidate), QStringLiteral("a@company.example.com")));
    EXPECT_EQ(-1, center->transmitTheResumes(java, QString::fromUtf8(kCandidate), QStringLiteral("not-an-address")));
}

// A notice never overwrites an interview whose outcome is on file: it
// arranges the next round. An outcome needs its day to have come, and no
// interview lies before the application; a candidate who is out or hired
// takes no interview.
TEST_F(RecruitStandin, ARecordedInterviewStaysAndFinalStagesTakeNoInvitation)
{
    const QString java = QString::fromUtf8(kJavaPosition);
    // 杨帆 in the first round (applied 2024-03-21, interviewed today at
    // 10:00); 罗军 out and 高峰 hired there.
    const QString yangFan = QStringLiteral("r0000000-0000-4000-8000-000000000609");
    const QString application = QStringLiteral("y7000000-0000-4000-8000-000000060502");
    const auto rounds = [&] {
        QStringList out;
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("rounds"));
        db.setDatabaseName(server.databasePath());
        if (db.open()) {
            QSqlQuery q(db);
            q.prepare(QStringLiteral("SELECT interview_time, outcome_time IS NOT NULL FROM interview_message "
                                     "WHERE pc_id = ? ORDER BY rowid"));
            q.addBindValue(application);
            if (q.exec())
                while (q.next())
                    out << q.value(0).toString() + (q.value(1).toBool() ? QStringLiteral(" recorded") : QString());
        }
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("rounds"));
        return out;
    };
    // Today's round at the day's first minute: its time has come whatever
    // the hour the test runs.
    serverRows(QStringLiteral("UPDATE interview_message SET interview_time = ? WHERE pc_id = ?"),
               {today() + QStringLiteral(" 00:00"), application});
    const QString held = today() + QStringLiteral(" 00:00");
    ASSERT_EQ(QStringList{held}, rounds());

    InterviewMessageRecord outcome;
    outcome.pcId = application.toStdString();
    outcome.interviewedFlag = "0";
    // Not held yet on a day to come.
    outcome.interviewTime = QDate::currentDate().addDays(30).toString(QStringLiteral("yyyy-MM-dd 10:00")).toStdString();
    EXPECT_EQ(1, center->saveInterviewMessage(outcome));
    // Nor before the application.
    outcome.interviewTime = "2024-01-01 10:00";
    EXPECT_EQ(1, center->saveInterviewMessage(outcome));
    EXPECT_EQ(QStringList{held}, rounds());
    // Its time has come: it keeps it, before its outcome is on file and
    // after, also where the record names the round; the refusal says the
    // round's time.
    const QString round =
        serverRows(QStringLiteral("SELECT id FROM interview_message WHERE pc_id = ?"), {application}).value(0);
    const std::string yesterday =
        QDate::currentDate().addDays(-1).toString(QStringLiteral("yyyy-MM-dd 09:00")).toStdString();
    const auto keepsItsTime = [&](const std::string& id, const QStringList& expected) {
        InterviewMessageRecord moved = outcome;
        moved.id = id;
        moved.interviewTime = yesterday;
        QString refusal, detail;
        EXPECT_EQ(1, center->saveInterviewMessage(moved, &refusal, &detail)) << id;
        EXPECT_EQ(QString::fromUtf8(qk::soap::kRoundTimeCameFault), refusal) << id;
        EXPECT_EQ(held, detail) << id;
        EXPECT_EQ(expected, rounds()) << id;
    };
    keepsItsTime(std::string(), QStringList{held});
    keepsItsTime(round.toStdString(), QStringList{held});
    outcome.interviewTime.clear();
    ASSERT_EQ(0, center->saveInterviewMessage(outcome));
    ASSERT_EQ(QStringList{held + QStringLiteral(" recorded")}, rounds());
    keepsItsTime(round.toStdString(), QStringList{held + QStringLiteral(" recorded")});
    // At its own time its outcome is recorded again.
    InterviewMessageRecord again = outcome;
    again.id = round.toStdString();
    again.interviewTime = held.toStdString();
    EXPECT_EQ(0, center->saveInterviewMessage(again));
    ASSERT_EQ(QStringList{held + QStringLiteral(" recorded")}, rounds());

    NoticeRecord notice;
    notice.address = "北京市海淀区示例路1号";
    notice.contact = "王敏";
    notice.sendType = "1";
    // A day before she applied: refused, the record as it was.
    notice.officeTime = "2024-01-01 10:00";
    EXPECT_EQ(-1, center->sendInterviewInform(java, yangFan, notice));
    EXPECT_EQ(QStringList{held + QStringLiteral(" recorded")}, rounds());
    // The next round: a record of its own, the first one kept.
    const QString next = QDate::currentDate().addDays(3).toString(QStringLiteral("yyyy-MM-dd 09:30"));
    notice.officeTime = next.toStdString();
    ASSERT_EQ(0, center->sendInterviewInform(java, yangFan, notice));
    EXPECT_EQ((QStringList{held + QStringLiteral(" recorded"), next}), rounds());
    QVector<InterviewResumeRecord> pending;
    ASSERT_EQ(0, center->getPendingInterviewResumeVos(today(), pending));
    EXPECT_TRUE(std::any_of(pending.begin(), pending.end(), [&](const InterviewResumeRecord& e) {
        return e.resumeVo.id == yangFan.toStdString() && e.interviewMessageVo.interviewTime == next.toStdString();
    }));
    // Moved again before it is held: the same round at its new time.
    const QString moved = QDate::currentDate().addDays(4).toString(QStringLiteral("yyyy-MM-dd 14:00"));
    notice.officeTime = moved.toStdString();
    ASSERT_EQ(0, center->sendInterviewInform(java, yangFan, notice));
    EXPECT_EQ((QStringList{held + QStringLiteral(" recorded"), moved}), rounds());

    // Out or hired: no interview, by either road, and nothing written.
    for (const char* finalStage : {"r0000000-0000-4000-8000-000000000611", kHired}) {
        const QStringList before = history(kJavaPosition, finalStage);
        EXPECT_EQ(-1, center->sendInterviewInform(java, QString::fromUtf8(finalStage), notice)) << finalStage;
        EXPECT_EQ(-1, center->sendTheInterviewInform(java, QString::fromUtf8(finalStage), notice)) << finalStage;
        EXPECT_EQ(before, history(kJavaPosition, finalStage));
    }
    // The eliminated one gets no entry notice either; the hired one does.
    EXPECT_EQ(-1, center->sendInJobInform(java, QStringLiteral("r0000000-0000-4000-8000-000000000611"), notice));
    EXPECT_EQ(0, center->sendInJobInform(java, QString::fromUtf8(kHired), notice));
}

// Each entry of the interview lists is one round with its own time and
// outcome; no outcome before a round's time (to the minute) nor once the
// candidate is out or hired; out or hired by either road ends the pending
// rounds, kept as cancelled, and takes the candidate off every list.
TEST_F(RecruitStandin, EachInterviewListEntryIsOneRoundAndDecidedCandidatesLeaveTheLists)
{
    const QString java = QString::fromUtf8(kJavaPosition);
    const QString yangFan = QStringLiteral("r0000000-0000-4000-8000-000000000609");
    const QString application = QStringLiteral("y7000000-0000-4000-8000-000000060502");
    const QString held = today() + QStringLiteral(" 00:00");
    serverRows(QStringLiteral("UPDATE interview_message SET interview_time = ? WHERE pc_id = ?"), {held, application});
    InterviewMessageRecord outcome;
    outcome.pcId = application.toStdString();
    outcome.interviewedFlag = "0";
    ASSERT_EQ(0, center->saveInterviewMessage(outcome));
    NoticeRecord notice;
    notice.address = "北京市海淀区示例路1号";
    notice.contact = "王敏";
    notice.sendType = "1";
    const QString next = QDate::currentDate().addDays(4).toString(QStringLiteral("yyyy-MM-dd 09:30"));
    notice.officeTime = next.toStdString();
    ASSERT_EQ(0, center->sendInterviewInform(java, yangFan, notice));

    const auto entriesOf = [&](bool pending) {
        QVector<InterviewResumeRecord> list;
        EXPECT_EQ(0, pending ? center->getPendingInterviewResumeVos(today(), list)
                             : center->getInterviewResumeVos(today(), list));
        QStringList out;
        for (const InterviewResumeRecord& e : list)
            if (e.resumeVo.id == yangFan.toStdString() && e.positionVo.id == kJavaPosition)
                out << QString::fromStdString(e.interviewMessageVo.interviewTime + "|"
                                              + e.interviewMessageVo.interviewedFlag);
        return out;
    };
    // Today's list: today's round, not the next one; pending: the next one.
    EXPECT_EQ(QStringList{held + QStringLiteral("|0")}, entriesOf(false));
    EXPECT_EQ(QStringList{next + QStringLiteral("|0")}, entriesOf(true));

    // Neither outcome for the round to come, nor for one later today.
    for (const char* flag : {"0", "1"}) {
        InterviewMessageRecord early;
        early.pcId = application.toStdString();
        early.interviewedFlag = flag;
        early.unInterviewReason = "test";
        EXPECT_EQ(1, center->saveInterviewMessage(early)) << flag;
        early.interviewTime =
            QDateTime::currentDateTime().addSecs(120).toString(QStringLiteral("yyyy-MM-dd HH:mm")).toStdString();
        EXPECT_EQ(1, center->saveInterviewMessage(early)) << flag;
    }
    // Not attended, from a copy that still holds the round's old time (gone
    // by) though a notice moved it since: the round's own time decides, and
    // the refusal names it.
    {
        InterviewMessageRecord stale;
        stale.id = serverRows(QStringLiteral("SELECT id FROM interview_message WHERE pc_id = ? AND interview_time = ?"),
                              {application, next})
                       .value(0)
                       .toStdString();
        ASSERT_FALSE(stale.id.empty());
        stale.pcId = application.toStdString();
        stale.interviewedFlag = "1";
        stale.unInterviewReason = "候选人未到";
        stale.interviewTime =
            QDate::currentDate().addDays(-1).toString(QStringLiteral("yyyy-MM-dd 10:00")).toStdString();
        QString refusal, detail;
        EXPECT_EQ(1, center->saveInterviewMessage(stale, &refusal, &detail));
        EXPECT_EQ(QString::fromUtf8(qk::soap::kRoundStillToComeFault), refusal);
        EXPECT_EQ(next, detail);
    }
    const QStringList rounds = serverRows(
        QStringLiteral("SELECT interview_time, interviewed_flag, outcome_time IS NULL "
                       "FROM interview_message WHERE pc_id = ? ORDER BY rowid"),
        {application});
    EXPECT_EQ((QStringList{held + QStringLiteral("|0|0"), next + QStringLiteral("|0|1")}), rounds);

    // Out from the lists' road, hired from the work bench's: the pending
    // round ends as cancelled and the candidate leaves both lists.
    const QString hanMei = QString::fromUtf8(kCandidate);
    const QString hanMeiApplication =
        serverRows(QStringLiteral("SELECT id FROM applicant WHERE position_id = ? AND resume_id = ?"), {java, hanMei})
            .value(0);
    notice.officeTime = QDate::currentDate().addDays(5).toString(QStringLiteral("yyyy-MM-dd 15:00")).toStdString();
    ASSERT_EQ(0, center->sendInterviewInform(java, hanMei, notice));
    ASSERT_EQ(0, center->setRecruitStatus(java, yangFan, QStringLiteral("不合适"), QStringLiteral("90")));
    ASSERT_EQ(0, center->setRecruitStatus(java, hanMei, QString(), QStringLiteral("91")));
    EXPECT_TRUE(entriesOf(false).isEmpty());
    EXPECT_TRUE(entriesOf(true).isEmpty());
    QVector<InterviewResumeRecord> pending;
    ASSERT_EQ(0, center->getPendingInterviewResumeVos(today(), pending));
    EXPECT_FALSE(std::any_of(pending.begin(), pending.end(),
                             [&](const InterviewResumeRecord& e) { return e.resumeVo.id == hanMei.toStdString(); }));
    EXPECT_EQ(
        (QStringList{held + QStringLiteral("|0|0"), next + QStringLiteral("|1|面试已取消（已淘汰）")}),
        serverRows(QStringLiteral("SELECT interview_time, interviewed_flag, "
                                  "CASE WHEN outcome_time IS NULL THEN '0' ELSE IFNULL(un_interview_reason, '0') END "
                                  "FROM interview_message WHERE pc_id = ? ORDER BY rowid"),
                   {application}));
    EXPECT_EQ(QStringList{QStringLiteral("1|面试已取消（已入职）")},
              serverRows(QStringLiteral("SELECT interviewed_flag, un_interview_reason FROM interview_message "
                                        "WHERE pc_id = ? AND outcome_time IS NOT NULL"),
                         {hanMeiApplication}));
    // The record stands at a final stage.
    InterviewMessageRecord late;
    late.pcId = application.toStdString();
    late.interviewedFlag = "1";
    late.unInterviewReason = "test";
    EXPECT_EQ(1, center->saveInterviewMessage(late));
    EXPECT_EQ((QStringList{held + QStringLiteral("|0|0"), next + QStringLiteral("|1|0")}),
              serverRows(QStringLiteral("SELECT interview_time, interviewed_flag, outcome_time IS NULL "
                                        "FROM interview_message WHERE pc_id = ? ORDER BY rowid"),
                         {application}));
    // A round gone by without a record is among those still to record.
    const QString yesterday = QDate::currentDate().addDays(-1).toString(QStringLiteral("yyyy-MM-dd 10:00"));
    const QString woQiang = QStringLiteral("r0000000-0000-4000-8000-000000000610");
    serverRows(QStringLiteral("UPDATE interview_message SET interview_time = ?, outcome_time = NULL WHERE pc_id = "
                              "(SELECT id FROM applicant WHERE position_id = ? AND resume_id = ?)"),
               {yesterday, java, woQiang});
    pending.clear();
    ASSERT_EQ(0, center->getPendingInterviewResumeVos(today(), pending));
    EXPECT_TRUE(std::any_of(pending.begin(), pending.end(), [&](const InterviewResumeRecord& e) {
        return e.resumeVo.id == woQiang.toStdString() && e.interviewMessageVo.interviewTime == yesterday.toStdString();
    }));
    // Their rows show the last round held, and a round only ever cancelled
    // as cancelled.
    const auto roundOf = [&](const char* stage, const QString& resumeId) {
        for (const ResumeRecord& r : candidates(kJavaPosition, stage))
            if (r.id == resumeId.toStdString())
                return QString::fromStdString(r.interviewMessageVo.interviewTime + "|"
                                              + r.interviewMessageVo.interviewedFlag + "|"
                                              + r.interviewMessageVo.unInterviewReason);
        return QStringLiteral("(not listed)");
    };
    EXPECT_EQ(held + QStringLiteral("|0|"), roundOf("90", yangFan));
    EXPECT_EQ(QDate::currentDate().addDays(5).toString(QStringLiteral("yyyy-MM-dd 15:00"))
                  + QStringLiteral("|1|面试已取消（已入职）"),
              roundOf("91", hanMei));
}

// Out or hired closes the rounds without an outcome: one whose time had
// come is said to have no result recorded (it may have been held), one
// still to come to be called off; the row shows the round gone by.
TEST_F(RecruitStandin, OutOrHiredSaysARoundGoneByHadNoResultRecorded)
{
    const QString java = QString::fromUtf8(kJavaPosition);
    const QString gone = QDate::currentDate().addDays(-2).toString(QStringLiteral("yyyy-MM-dd 10:00"));
    const QString coming = QDate::currentDate().addDays(3).toString(QStringLiteral("yyyy-MM-dd 10:00"));
    const struct
    {
        const char* resume;
        const char* stage;
        const char* reason;
        const char* cancelled;
    } cases[] = {
        {"r0000000-0000-4000-8000-000000000609", "91", "", "面试已取消（已入职）"},
        {"r0000000-0000-4000-8000-000000000610", "90", "不合适", "面试已取消（已淘汰）"},
    };
    for (const auto& c : cases) {
        const QString application = serverRows(QStringLiteral(
                                                   "SELECT id FROM applicant WHERE position_id = ? AND resume_id = ?"),
                                               {java, QString::fromUtf8(c.resume)})
                                        .value(0);
        ASSERT_FALSE(application.isEmpty()) << c.resume;
        serverRows(QStringLiteral("DELETE FROM interview_message WHERE pc_id = ?"), {application});
        serverRows(QStringLiteral("UPDATE applicant SET recruit_status = '10' WHERE id = ?"), {application});
        serverRows(QStringLiteral("INSERT INTO interview_message (id, pc_id, interview_time, interviewed_flag) "
                                  "VALUES (?, ?, ?, '0'), (?, ?, ?, '0')"),
                   {application + QStringLiteral("-gone"), application, gone, application + QStringLiteral("-coming"),
                    application, coming});
        ASSERT_EQ(0, center->setRecruitStatus(java, QString::fromUtf8(c.resume), QString::fromUtf8(c.reason),
                                              QString::fromUtf8(c.stage)))
            << c.stage;
        EXPECT_EQ((QStringList{gone + QStringLiteral("|1|面试结果未记录"),
                               coming + QStringLiteral("|1|") + QString::fromUtf8(c.cancelled)}),
                  serverRows(QStringLiteral("SELECT interview_time, interviewed_flag, un_interview_reason "
                                            "FROM interview_message WHERE pc_id = ? AND outcome_time IS NOT NULL "
                                            "ORDER BY interview_time"),
                             {application}))
            << c.stage;
        bool listed = false;
        for (const ResumeRecord& r : candidates(kJavaPosition, c.stage))
            if (r.id == c.resume) {
                listed = true;
                EXPECT_EQ(gone.toStdString(), r.interviewMessageVo.interviewTime) << c.stage;
                EXPECT_EQ("面试结果未记录", r.interviewMessageVo.unInterviewReason) << c.stage;
            }
        EXPECT_TRUE(listed) << c.stage;
    }
}

// An outcome the platform does not record is refused with its reason and
// what the reason is about, as the interview record dialog tells it.
TEST_F(RecruitStandin, ARefusedInterviewOutcomeNamesItsReason)
{
    const QString java = QString::fromUtf8(kJavaPosition);
    const QString yangFan = QStringLiteral("r0000000-0000-4000-8000-000000000609");
    const QString application = QStringLiteral("y7000000-0000-4000-8000-000000060502");
    const QString applied = serverRows(QStringLiteral("SELECT substr(apply_time, 1, 10) FROM applicant WHERE id = ?"),
                                       {application})
                                .value(0);
    ASSERT_FALSE(applied.isEmpty());
    const QString ahead = QDate::currentDate().addDays(30).toString(QStringLiteral("yyyy-MM-dd 10:00"));
    const struct
    {
        const char* pcId; // null: her application
        QString time;
        const char* stage; // set first, when not null
        const char* refusal;
        QString detail;
    } cases[] = {
        {nullptr, ahead, nullptr, "Round still to come", ahead},
        {nullptr, QStringLiteral("2024-01-01 10:00"), nullptr, "Before the application", applied},
        // None of the company's: no reason beyond the answer.
        {"y7000000-0000-4000-8000-00000000dead", QString(), nullptr, "", QString()},
        {"y7000000-0000-4000-8000-000000066101", QString(), nullptr, "", QString()},
        {nullptr, QString(), "90", "Out or hired", QStringLiteral("90")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refusal);
        if (c.stage) {
            ASSERT_EQ(0, center->setRecruitStatus(java, yangFan, QStringLiteral("不合适"), QString::fromUtf8(c.stage)));
        }
        InterviewMessageRecord outcome;
        outcome.pcId = c.pcId ? c.pcId : application.toStdString();
        outcome.interviewedFlag = "0";
        outcome.interviewTime = c.time.toStdString();
        QString refusal = QStringLiteral("(none)"), detail = QStringLiteral("(none)");
        EXPECT_EQ(1, center->saveInterviewMessage(outcome, &refusal, &detail));
        EXPECT_EQ(QString::fromUtf8(c.refusal), refusal);
        EXPECT_EQ(c.detail, detail);
    }
    // Stepped back, recorded: nothing is said refused.
    QStringList back;
    ASSERT_EQ(0, center->updateBackRecruitStatus(java, yangFan, back));
    InterviewMessageRecord outcome;
    outcome.pcId = application.toStdString();
    outcome.interviewedFlag = "0";
    outcome.interviewTime = (today() + QStringLiteral(" 00:00")).toStdString();
    QString refusal = QStringLiteral("(none)"), detail = QStringLiteral("(none)");
    EXPECT_EQ(0, center->saveInterviewMessage(outcome, &refusal, &detail));
    EXPECT_EQ(QString(), refusal + detail);
}

TEST_F(RecruitStandin, ListsFilesFriendsAndImports)
{
    // Positions of one state, and the statistics as a file of our choosing.
    EXPECT_EQ(4, positionIds(2).size());
    EXPECT_EQ(2, positionIds(3).size());
    SearcherRecord searcher;
    ASSERT_EQ(0, center->getRecruitStatisticFile(searcher, QStringLiteral("统计.xls")));
    QFile stats(app.filePath(QStringLiteral("downloads/temp/统计.xls")));
    ASSERT_TRUE(stats.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(stats.readAll()).contains(QStringLiteral("Java开发工程师")));
    EXPECT_EQ(-1, center->getRecruitStatisticFile(searcher, QStringLiteral("../escape.xls")));
    EXPECT_FALSE(QFile::exists(app.filePath(QStringLiteral("downloads/escape.xls"))));

    SearcherConditionRecord condition;
    SearcherQueryParam page;
    ASSERT_EQ(0, center->getPositionCandicateFile(QString::fromUtf8(kJavaPosition), QStringLiteral("91"), condition,
                                                  page, QStringLiteral("hired.xls")));
    QFile hired(app.filePath(QStringLiteral("downloads/temp/hired.xls")));
    ASSERT_TRUE(hired.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(hired.readAll()).contains(QStringLiteral("高峰")));

    // Friends' open positions, with their head pictures where they have one.
    QVector<FriendPositionRecord> friends;
    ASSERT_EQ(0, center->searchFriendPositions(QStringLiteral("C++"), QString(), QString(), friends));
    ASSERT_FALSE(friends.isEmpty());
    EXPECT_EQ("C++开发工程师", friends[0].positionVo.positionName);
    EXPECT_FALSE(friends[0].friendInfoVo.userInfoVo.id.empty());

    // A listed position carries its details: the editor opens it from the list.
    {
        SearcherRecord own;
        SearcherQueryParam all;
        all.pageSize = 100;
        QVector<PositionRecord> list;
        ASSERT_EQ(0, center->getPositionListInfos(own, all, 2, list));
        const auto cpp = std::find_if(list.begin(), list.end(),
                                      [](const PositionRecord& p) { return p.id == kCppPosition; });
        ASSERT_NE(list.end(), cpp);
        EXPECT_EQ("C++;Qt", cpp->keywords);
        EXPECT_EQ(90, cpp->effectiveDays);
        EXPECT_EQ("王敏", cpp->contactPerson);
        EXPECT_EQ("010-12345678", cpp->telephone);
    }

    // Another company's released positions are public (the chat shows a
    // friend's); its positions in any other state are not.
    SearcherRecord chen;
    chen.hrId = "h0000000-0000-4000-8000-000000000002";
    SearcherQueryParam pageOfFour;
    pageOfFour.pageSize = 4;
    QVector<PositionRecord> released;
    ASSERT_EQ(0, center->getPositionListInfos(chen, pageOfFour, 2, released));
    ASSERT_FALSE(released.isEmpty());
    EXPECT_TRUE(std::all_of(released.begin(), released.end(),
                            [](const PositionRecord& p) { return p.hrId == "h0000000-0000-4000-8000-000000000002"; }));
    for (int otherState : {0, 1, 3, 4}) {
        SearcherRecord again;
        again.hrId = chen.hrId;
        QVector<PositionRecord> none;
        EXPECT_NE(0, center->getPositionListInfos(again, pageOfFour, otherState, none)) << otherState;
        EXPECT_TRUE(none.isEmpty()) << otherState;
    }

    // A folder without an upload imported into a position: answered,
    // nothing imported or recorded.
    ImportJobRecord batch;
    ASSERT_EQ(0,
              center->importPositinResume(QString::fromUtf8(kJavaPosition), QStringLiteral("/import/batch-1"), batch));
    EXPECT_FALSE(batch.flag);
    EXPECT_TRUE(batch.irId.empty());
    EXPECT_EQ(-1, center->importPositinResume(QString::fromUtf8(kJavaPosition), QStringLiteral("/etc"), batch));
}

TEST_F(RecruitStandin, PushesAndRecommendationsThroughTheCallLayer)
{
    PushPositionsCall& push = calls->pushPositionsCall();
    const LoginUserRecord* login = center->loginUserRecord();
    ASSERT_NE(nullptr, login);
    const UserRecord user = login->user;

    // A position pushed to two resumes of the pool, then one taken back.
    const PositionRecord java = position(kJavaPosition);
    const std::string ids = "r0000000-0000-4000-8000-000000000001;r0000000-0000-4000-8000-000000000002";
    QVector<ExchangeResumeRecord> results;
    ASSERT_TRUE(push.pushPosition(java, "1", ids, results));
    ASSERT_EQ(2, results.size());
    for (const ExchangeResumeRecord& r : results)
        EXPECT_EQ("成功", r.status) << r.resId << " " << r.failureCause;
    SearcherRecord searcher;
    SearcherQueryParam page;
    QVector<ResumeRecord> pushed;
    ASSERT_TRUE(push.getPushPositionResumes(kJavaPosition, searcher, page, pushed));
    EXPECT_TRUE(holds(pushed, "r0000000-0000-4000-8000-000000000001"));
    results.clear();
    ASSERT_TRUE(push.deletePushResume(kJavaPosition, "r0000000-0000-4000-8000-000000000001", results));
    ASSERT_EQ(1, results.size());
    EXPECT_EQ("成功", results[0].status);

    // Recommendations: the day's message through the data center, the
    // resumes the server recommends.
    const QString message = center->getRecommendResumeMessage(today());
    std::string direct;
    EXPECT_TRUE(push.getRecommendResumeMessage(user, today().toStdString(), direct));
    EXPECT_EQ(direct, message.toStdString());
    QVector<ResumeRecord> daily;
    ASSERT_TRUE(push.getDailyRecommendResumeBy(user, today().toStdString(), daily));
    const std::string text = push.recommendPositionResume(kJavaPosition, user.companyId);
    EXPECT_FALSE(text.empty());
    QVector<ResumeRecord> recommended;
    ASSERT_TRUE(push.getHrResumeVos(login->user.userInfoVo.id, kJavaPosition, recommended));
    EXPECT_FALSE(recommended.isEmpty());
    const std::string letter = push.applicationLetter(java);
    EXPECT_NE(std::string::npos, letter.find("Java开发工程师")) << letter;
    QVector<RecommendFriendsAndPositionRecord> friends;
    EXPECT_TRUE(push.getRecommendFriendsAndPosition(user, today().toStdString(), friends));
}

TEST_F(RecruitStandin, RebatesPrintDocumentsAndPackagesThroughTheCallLayer)
{
    const std::string hr = center->loginUserRecord()->user.userInfoVo.id;

    // The rebate way: the seeded one, changed, a code the server does not know.
    RewardCall& reward = calls->rewardCall();
    EXPECT_EQ("2", reward.getRebateWay(hr));
    ASSERT_TRUE(reward.updateRebateWay(hr, "1"));
    EXPECT_EQ("1", reward.getRebateWay(hr));
    EXPECT_FALSE(reward.updateRebateWay(hr, "9"));

    // A printable document of two resumes, through the data center.
    QVector<ResumeRecord> resumes(2);
    resumes[0].id = "r0000000-0000-4000-8000-000000000001";
    resumes[1].id = "r0000000-0000-4000-8000-000000000002";
    QVector<QString> paths;
    ASSERT_EQ(0, center->getPrintDocument(resumes, paths));
    ASSERT_EQ(1, paths.size());
    EXPECT_TRUE(paths[0].endsWith(QLatin1String(".PDF"))) << paths[0].toStdString();
    QFile pdf(paths[0]);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.readAll().startsWith("%PDF"));
    EXPECT_EQ(2, center->getPrintDocument({ResumeRecord()}, paths)) << "nothing printable";
    EXPECT_EQ(1, paths.size());

    // The account's packages: export and VIP resumes, the evaluation ended.
    PackageConsumeDetailCall& package = calls->packageConsumeDetailCall();
    EXPECT_TRUE(package.isExportExcelService(center->loginUserRecord()->user.dataOwnerId));
    EXPECT_TRUE(package.isVipResumeService(hr));
    EXPECT_FALSE(package.isEvaluation(hr));
    EXPECT_TRUE(package.getPackageConsumeToResume());
}

TEST_F(RecruitStandin, AFolderImportedIntoAPositionSaysWhatBecameOfEachFile)
{
    // A readable resume, one under a name that starts with a dot, random
    // bytes named as a document, and a kind the import does not read.
    // hr_demo's own upload folder, where his file identity puts the run.
    const QString folder = files.filePath(QStringLiteral("users/h0000000-0000-4000-8000-000000000001/import/batch-9"));
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(writeFile(folder + QStringLiteral("/cv.txt"),
                          QStringLiteral("姓名：孟凡\n手机：13600009991\n邮箱：mf@example.com\n").toUtf8()));
    ASSERT_TRUE(writeFile(folder + QStringLiteral("/.cv.txt"),
                          QStringLiteral("姓名：白露\n手机：13600009992\n邮箱：bl@example.com\n").toUtf8()));
    QByteArray noise(2000, '\0');
    for (int i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 7919 + 13) % 251);
    ASSERT_TRUE(writeFile(folder + QStringLiteral("/garbage.docx"), noise));
    ASSERT_TRUE(writeFile(folder + QStringLiteral("/cv.pdf"), "%PDF-1.4\n"));

    ImportJobRecord batch;
    ASSERT_EQ(0,
              center->importPositinResume(QString::fromUtf8(kJavaPosition), QStringLiteral("/import/batch-9"), batch));
    EXPECT_EQ(4, batch.count);
    EXPECT_EQ(2, batch.successNum);
    EXPECT_EQ(2, batch.failNum);
    struct Expected
    {
        const char* file;
        bool imported;
        const char* description;
        const char* name;
    };
    const Expected expected[] = {
        {"/import/batch-9/.cv.txt", true, "导入成功", "白露"},
        {"/import/batch-9/cv.pdf", false, "不支持的文件格式", ""},
        {"/import/batch-9/cv.txt", true, "导入成功", "孟凡"},
        {"/import/batch-9/garbage.docx", false, "文件无法转换(已损坏或不是有效的文档)", ""},
    };
    ASSERT_EQ(std::size(expected), batch.resumeRecordVos.size());
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.file);
        const auto found = std::find_if(batch.resumeRecordVos.begin(), batch.resumeRecordVos.end(),
                                        [&](const ImportResumeResultRecord& r) { return r.fileName == e.file; });
        ASSERT_NE(batch.resumeRecordVos.end(), found);
        EXPECT_EQ(e.imported, found->importState);
        EXPECT_EQ(e.description, found->description);
        EXPECT_EQ(e.name, found->resumeVo.jobSeekerVo.name);
        EXPECT_EQ(e.imported, !found->resumeId.empty());
    }
}
