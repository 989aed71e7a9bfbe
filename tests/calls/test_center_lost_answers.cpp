// The data center's writes whose answer is lost after the platform did them
// (a relay cuts the answer): each is told unknown, never failed, and done
// again as the recruiter is invited to, the platform recognises the same
// write and does it once, a payment included.

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <functional>

#include "CenterStandin.h"
#include "StandinLogin.h"
#include "convert/Records.h"
#include "tests/data/center/FtpTestServer.h"
#include "soap/common/Binding.h"
#include "tests/support/DelayingProxy.h"
#include "tests/support/WaitUntil.h"

namespace {

const char* const kDemoResume = "r0000000-0000-4000-8000-000000000001";
const char* const kCandidate = "r0000000-0000-4000-8000-000000000608";
const char* const kChenAccount = "a0000000-0000-4000-8000-000000000002";
const char* const kDemoPosition = "p0000000-0000-4000-8000-000000000001";
const char* const kDemoHr = "h0000000-0000-4000-8000-000000000001";
const char* const kPos606 = "p0000000-0000-4000-8000-000000000606";
const char* const kPos607 = "p0000000-0000-4000-8000-000000000607";
const char* const kPos608 = "p0000000-0000-4000-8000-000000000608";
const char* const kResume604 = "r0000000-0000-4000-8000-000000000604";
const char* const kResume610 = "r0000000-0000-4000-8000-000000000610";
const char* const kImportToPool = "/import/2030-1-2(3-4-5-6)/";
const char* const kImportToPosition = "/import/2030-1-2(3-4-5-7)/";
// The web login's outcomes (DataCenterOpt::webLogin).
constexpr int kWebLoggedIn = 6;
constexpr int kWebCheckCodeWanted = 8;
const char* const kDemoAccount = "a0000000-0000-4000-8000-000000000001";
const char* const kZhouAccount = "a0000000-0000-4000-8000-000000000003";
const char* const kSunAccount = "a0000000-0000-4000-8000-000000000004";
const char* const kRivalAccount = "a0000000-0000-4000-8000-000000000601";
const char* const kGroup = "171006120000821"; // hr_demo's
const char* const kJavaPosition = "p0000000-0000-4000-8000-000000000605";
const char* const kJavaApplicant = "r0000000-0000-4000-8000-000000000607";
const char* const kFavourites = "fc000000-0000-4000-8000-000000000812";

class LostAnswers : public qk::test::CenterStandin
{
protected:
    void SetUp() override
    {
        ASSERT_GT(ftp.port(), 0);
        ftp.usePlatformDatabase(server.databasePath());
        ASSERT_NO_FATAL_FAILURE(prepareAppDir(server));
        ASSERT_TRUE(relay.ok());
        // Every service through the relay.
        QString settings = server.endpointSettings();
        settings.replace(QStringLiteral("127.0.0.1:%1/").arg(server.port()),
                         QStringLiteral("127.0.0.1:%1/").arg(relay.port()));
        ASSERT_TRUE(app.writeFile(QStringLiteral("ini/system.ini"),
                                  (settings
                                   + QStringLiteral("version=1.0\nftp_addr=127.0.0.1\nftp_user=hrftp\nftp_pwd=ftp-pw\n"
                                                    "ftp_port=%1\n")
                                         .arg(ftp.port()))
                                      .toUtf8()));
        ASSERT_NO_FATAL_FAILURE(startOnline("hr_demo", "demo1234"));
    }

    // The first value of a statement on the platform's database.
    QString platformValue(const QString& sql)
    {
        QString value;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("lost"));
            db.setDatabaseName(server.databasePath());
            if (db.open()) {
                QSqlQuery q(db);
                if (q.exec(sql) && q.next())
                    value = q.value(0).toString();
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("lost"));
        return value;
    }

    // Resumes to import are uploaded here; the stand-in reads them.
    FtpTestServer ftp{QStringLiteral("hrftp"), QStringLiteral("ftp-pw"), {QStringLiteral("--platform-rules")}};
    qk::test::StandinProcess server{{QStringLiteral("--files"), ftp.root()}};
    qk::test::DelayingProxy relay{server.port(), 0};
};

// Each write once with its answer cut, then once more: unknown first, done
// after, and the platform holds it once.
TEST_F(LostAnswers, AWriteWhoseAnswerIsLostIsUnknownAndDoneOnceWhenTriedAgain)
{
    QVector<CookieRecord> zhaopin; // its login's, for the position sent to it
    QString exception;             // cjol's entry asking for a check code
    const struct
    {
        const char* what;
        const char* operation; // its action, as the relay sees it
        std::function<int(DataCenterOpt&)> write;
        QString count;               // what the platform holds of it
        int lost = ResultUnanswered; // told with its answer lost (a read back may settle it)
        int again = ResultOk;        // tried again
        bool settled = false;        // told done by its read back: the same again is a new write
    } writes[] = {
        {"updateBackRecruitStatus", "urn:updateBackRecruitStatus\"",
         [](DataCenterOpt& c) {
             // 复试 at 高级Java工程师's sister position: back to 初试 once,
             // never twice.
             QStringList reached;
             return c.updateBackRecruitStatus(QString::fromUtf8(kPos606), QString::fromUtf8(kResume604), reached);
         },
         QStringLiteral("SELECT recruit_status FROM applicant WHERE id = 'y7000000-0000-4000-8000-000000060603'")},
        {"updateBackRecruitStatus read back", "urn:updateBackRecruitStatus\"",
         [tries = 0](DataCenterOpt& c) mutable {
             // Given the stage it leaves, the stage on file tells. Told
             // done, the same again is one step further back.
             QStringList reached;
             const int rc = c.updateBackRecruitStatus(QString::fromUtf8(kPos607), QString::fromUtf8(kResume610),
                                                      reached, QStringLiteral("11"));
             const QString stage = ++tries == 1 ? QStringLiteral("10") : QStringLiteral("0");
             return rc == ResultOk && reached != QStringList{stage} ? -100 : rc;
         },
         QStringLiteral("SELECT recruit_status FROM applicant WHERE id = 'y7000000-0000-4000-8000-000000060703'"),
         ResultOk, ResultOk, true},
        {"saveInterviewMessage", "urn:saveInterviewMessage\"",
         [](DataCenterOpt& c) {
             InterviewMessageRecord m;
             m.id = "v7000000-0000-4000-8000-000000060702";
             m.pcId = "y7000000-0000-4000-8000-000000060702";
             m.interviewedFlag = "1";
             m.unInterviewReason = "断线未面试";
             return c.saveInterviewMessage(m);
         },
         QStringLiteral("SELECT interviewed_flag || ' ' || un_interview_reason FROM interview_message "
                        "WHERE id = 'v7000000-0000-4000-8000-000000060702'")},
        {"sendInJobInform", "urn:sendInJobInform\"",
         [](DataCenterOpt& c) {
             NoticeRecord n;
             n.sendType = "1";
             n.officeTime = "2031-06-02 09:00";
             n.address = "断线入职地点";
             return c.sendInJobInform(QString::fromUtf8(kPos608), QString::fromUtf8(kResume604), n);
         },
         QStringLiteral("SELECT count(*) FROM applicant_notice WHERE notice_kind = '2' AND address = '断线入职地点'")},
        {"setInterviewNum", "urn:setInterviewNum\"", [](DataCenterOpt& c) { return c.setInterviewNum(3); },
         QStringLiteral("SELECT interview_num FROM applicant_setting WHERE hr_id = '%1'").arg(QLatin1String(kDemoHr))},
        {"deleteInterviewInformTemplate", "urn:deleteInterviewInformTemplate\"",
         [](DataCenterOpt& c) {
             return c.deleteInterviewInformTemplate(QStringLiteral("i0000000-0000-4000-8000-000000000602"));
         },
         QStringLiteral("SELECT del_flag FROM interview_template WHERE id = 'i0000000-0000-4000-8000-000000000602'")},
        {"deletePositionTemplate", "urn:deletePositionTemplate\"",
         [](DataCenterOpt& c) {
             return c.deletePositionTemplate(QStringLiteral("m0000000-0000-4000-8000-000000000602"));
         },
         QStringLiteral("SELECT del_flag FROM position_template WHERE id = 'm0000000-0000-4000-8000-000000000602'")},
        {"updateRecommend", "urn:updateRecommend\"",
         [](DataCenterOpt& c) { return c.updateRecommend(QStringLiteral("e7000000-0000-4000-8000-000000000002")); },
         QStringLiteral("SELECT read_flag FROM recommend_event WHERE id = 'e7000000-0000-4000-8000-000000000002'")},
        {"saveCompanyInfo", "urn:saveLastCompany\"",
         [](DataCenterOpt& c) {
             CompanyRecord company = c.loginUserRecord()->company;
             company.companyProfile = "断线公司介绍";
             return c.saveCompanyInfo(company);
         },
         QStringLiteral("SELECT description FROM company WHERE id = 'c0000000-0000-4000-8000-000000000001'")},
        {"importResumeCatalog", "urn:importResumeCatalog\"",
         [](DataCenterOpt& c) {
             ImportJobRecord batch;
             return c.importResumeCatalog(QStringLiteral("k0000000-0000-4000-8000-000000000002"),
                                          QLatin1String(kImportToPool), batch, 1);
         },
         QStringLiteral("SELECT count(*) FROM resume WHERE name = '断线甲'")},
        {"importPositinResume", "urn:importPositinResume\"",
         [](DataCenterOpt& c) {
             ImportJobRecord batch;
             return c.importPositinResume(QString::fromUtf8(kPos606), QLatin1String(kImportToPosition), batch);
         },
         QStringLiteral("SELECT count(*) FROM resume WHERE name = '断线乙'")},
        {"webBind", "urn:webBind\"",
         [](DataCenterOpt& c) {
             QString answer;
             return c.webBind(2, QString(), QStringLiteral("demo_zp"), QStringLiteral("Zp#2024"), answer);
         },
         QStringLiteral("SELECT count(*) FROM web_bind WHERE site_type = 2")},
        {"webLogin", "urn:login\"",
         [&zhaopin](DataCenterOpt& c) {
             QString message;
             return c.webLogin(2, QString(), message, zhaopin);
         },
         QStringLiteral("SELECT count(*) FROM web_session WHERE site_type = 2"), ResultUnanswered, kWebLoggedIn},
        {"sendPosToRelatedWebRedo", "urn:sendPosToRelatedWebRedo\"",
         [&zhaopin](DataCenterOpt& c) {
             PositionRecord p;
             p.positionName = "断线网站职位";
             p.recruitNum = 1;
             PosAndMsgRecord out;
             return c.sendPosToRelatedWebRedo(p, 2, zhaopin, out);
         },
         QStringLiteral("SELECT count(*) FROM web_position WHERE position_name = '断线网站职位'")},
        {"webUnBind", "urn:webUnBind\"",
         [](DataCenterOpt& c) {
             QString answer;
             return c.webUnBind(2, answer);
         },
         QStringLiteral("SELECT count(*) FROM web_bind WHERE site_type = 2")},
        {"deleteMyExceptionById", "urn:deleteMyExceptionById\"",
         [&exception](DataCenterOpt& c) { return c.deleteMyExceptionById(exception); },
         QStringLiteral("SELECT group_concat(del_flag) FROM web_exception WHERE type = 1")},
        // The account service's requests name no action: their body does.
        {"sendActivateEmail", "<ns1:sendActivateEmail", [](DataCenterOpt& c) { return c.sendActivateEmail(); },
         QString()},
        {"registerUser", "<ns1:registerUser",
         [](DataCenterOpt& c) {
             // Read back with a password check: registered. Again: the
             // name is refused as taken, no second account.
             QString answer;
             return c.registerUser(QStringLiteral("lost_reg_a"), QStringLiteral("断线注册"),
                                   QStringLiteral("Reg#2030x"), QStringLiteral("lostreg@example.com"), QString(),
                                   answer);
         },
         QStringLiteral("SELECT count(*) FROM account WHERE account_name = 'lost_reg_a'"), ResultOk, -1},
        {"purchaseCredits", "urn:purchaseCredits\"", [](DataCenterOpt& c) { return c.purchaseCredits(10); },
         QStringLiteral("SELECT credits || ' ' || (SELECT balance FROM hr_profile WHERE hr_user_id = a.hr_user_id) "
                        "FROM account a WHERE account_name = 'hr_demo'")},
        {"saveOrUpdateSearcher", "urn:saveOrUpdateSearcher\"",
         [](DataCenterOpt& c) {
             SearcherRecord s;
             s.searcherName = "断线搜索器";
             return c.saveOrUpdateSearcher(s);
         },
         QStringLiteral("SELECT count(*) FROM searcher WHERE name = '断线搜索器'")},
        {"sendNotice", "urn:sendNotice\"",
         [](DataCenterOpt& c) {
             return c.sendNotice(QString::fromUtf8(kCandidate), QStringLiteral("3"), QStringLiteral("断线通知"),
                                 QStringLiteral("请回复"));
         },
         QStringLiteral("SELECT count(*) FROM applicant_notice WHERE title = '断线通知'")},
        {"shareAccountResumes", "urn:shareAccountResumes\"",
         [](DataCenterOpt& c) {
             return c.shareAccountResumes(QString::fromUtf8(kDemoResume), QString::fromUtf8(kChenAccount), QString());
         },
         QStringLiteral("SELECT count(*) FROM share_message")},
        {"shareResumesToFriend", "urn:shareResumesToFriend\"",
         [](DataCenterOpt& c) {
             // hr_chen's position, one of hr_demo's resumes.
             return c.shareResumesToFriend(
                 QString::fromUtf8(kChenAccount),
                 QStringLiteral("p0000000-0000-4000-8000-000000000805:%1;").arg(QLatin1String(kDemoResume)));
         },
         QStringLiteral("SELECT count(*) FROM share_message")},
        {"savePositionAndRelease", "urn:savePosition\"",
         [](DataCenterOpt& c) {
             PositionRecord p;
             p.positionName = "断线职位";
             p.recruitNum = 1;
             QVector<PosAndMsgRecord> results;
             return c.savePositionAndRelease(p, QString(), {}, results);
         },
         QStringLiteral("SELECT count(*) FROM position WHERE name = '断线职位'")},
        {"savePositionUnreleased", "urn:savePosition\"",
         [](DataCenterOpt& c) {
             PositionRecord p;
             p.positionName = "断线未发布职位";
             p.recruitNum = 1;
             QVector<PosAndMsgRecord> results;
             return c.savePositionUnreleased(p, QString(), {}, results);
         },
         QStringLiteral("SELECT count(*) FROM position WHERE name = '断线未发布职位'")},
        {"reReleasePosition", "urn:reReleasePosition\"",
         [](DataCenterOpt& c) {
             PositionRecord p;
             p.recruitNum = 3;
             p.endDate = "2031-12-31";
             return c.reReleasePosition(QString::fromUtf8(kDemoPosition), p, false);
         },
         QStringLiteral("SELECT state || ' ' || release_time FROM position WHERE id = '%1'")
             .arg(QLatin1String(kDemoPosition))},
        {"exchangeShareResumes", "urn:exchangeShareResumes\"",
         [](DataCenterOpt& c) {
             // One of the platform's resumes into hr_demo's 研发: its contacts are paid for.
             QVector<ResumeRecord> resumes(1);
             resumes[0].id = "r0000000-0000-4000-8000-000000000601";
             QVector<OptResultItem> out;
             return c.exchangeShareResumesToTalentPool(resumes, QStringLiteral("k0000000-0000-4000-8000-000000000002"),
                                                       QString(), QString(), {}, out);
         },
         QStringLiteral("SELECT credits || ' ' || (SELECT count(*) FROM transaction_detail) FROM account "
                        "WHERE account_name = 'hr_demo'")},
        {"pushPosition", "urn:pushPosition\"",
         [](DataCenterOpt& c) {
             PositionRecord position;
             if (c.findPosition(QString::fromUtf8(kDemoPosition), position) != 0)
                 return -100;
             QVector<ResumeRecord> resumes(1);
             resumes[0].id = kDemoResume;
             QVector<OptResultItem> out;
             return c.pushPosition(position, resumes, QStringLiteral("1"), out);
         },
         QStringLiteral("SELECT count(*) || ' ' || (SELECT count(*) FROM transaction_detail) FROM position_push")},
        {"saveCommentResume", "urn:saveCommentResume\"",
         [](DataCenterOpt& c) {
             // A new evaluation each time, as the page makes it.
             CommentResumeRecord comment;
             comment.resId = kDemoResume;
             comment.content = "断线评价";
             return c.saveCommentResume(comment);
         },
         QStringLiteral("SELECT count(*) FROM resume_comment WHERE content = '断线评价'")},
        {"setRecruitStatus", "urn:setRecruitStatus\"",
         [](DataCenterOpt& c) {
             // An application to 高级Java工程师 asked to its first interview.
             return c.setRecruitStatus(QStringLiteral("p0000000-0000-4000-8000-000000000605"),
                                       QStringLiteral("r0000000-0000-4000-8000-000000000607"), QString(),
                                       QStringLiteral("10"));
         },
         QStringLiteral("SELECT count(*) FROM applicant_log")},
        {"saveUser", "urn:saveUser\"",
         [](DataCenterOpt& c) {
             UserRecord user = c.loginUserRecord()->user;
             user.userInfoVo.postCode = "200001";
             return c.saveUser(user);
         },
         QString()},
        {"saveAutoImportResumeCatalogVo", "urn:saveAutoImportResumeCatalogVo\"",
         [](DataCenterOpt& c) { return c.saveAutoImportResumeCatalogVo(true, QString(), {}); }, QString()},
        // Social, chat groups, sharing, favourites and comments.
        {"sendGroupPosNotice", "urn:sendGroupPosNotice\"",
         [](DataCenterOpt& c) {
             return c.sendGroupPosNotice(QString::fromUtf8(kGroup), QStringLiteral("断线群通知"), QString());
         },
         QStringLiteral("SELECT count(*) || ' ' || (SELECT count(*) FROM chat_record) FROM group_notice "
                        "WHERE content = '断线群通知'")},
        {"updateGroupDetail", "urn:updateGroupDetail\"",
         [](DataCenterOpt& c) {
             return c.updateGroupDetail(QString::fromUtf8(kGroup), QString(), QStringLiteral("断线群名"),
                                        {QString::fromUtf8(kDemoAccount), QString::fromUtf8(kChenAccount)});
         },
         QStringLiteral("SELECT name || ' ' || (SELECT count(*) FROM chat_group_member WHERE group_id = g.id) "
                        "FROM chat_group g WHERE id = '%1'")
             .arg(QLatin1String(kGroup))},
        {"addUsersToChatGroup", "urn:addUsersToChatGroup\"",
         [](DataCenterOpt& c) {
             return c.addUsersToChatGroup(QString::fromUtf8(kGroup), {QString::fromUtf8(kRivalAccount)});
         },
         QStringLiteral("SELECT count(*) FROM chat_group_member WHERE group_id = '%1'").arg(QLatin1String(kGroup)),
         ResultOk},
        {"deleteChatGroupUser", "urn:deleteChatGroupUser\"",
         [](DataCenterOpt& c) {
             return c.deleteChatGroupUser(QString::fromUtf8(kGroup), QString::fromUtf8(kRivalAccount));
         },
         QStringLiteral("SELECT count(*) FROM chat_group_member WHERE group_id = '%1'").arg(QLatin1String(kGroup)),
         ResultOk, 1}, // read back as done: again, there is no member to remove
        {"deleteChatGroupByGroId", "urn:deleteChatGroupByGroId\"",
         [](DataCenterOpt& c) { return c.deleteChatGroupByGroId(QString::fromUtf8(kGroup)); },
         QStringLiteral("SELECT del_flag FROM chat_group WHERE id = '%1'").arg(QLatin1String(kGroup))},
        {"deleteFriend", "urn:deleteFriend\"",
         [](DataCenterOpt& c) { return c.deleteFriend(QString::fromUtf8(kZhouAccount)); },
         QStringLiteral("SELECT count(*) FROM friend WHERE del_flag = '0' AND '%1' IN (account_id, friend_account_id)")
             .arg(QLatin1String(kZhouAccount)),
         ResultOk, 1}, // read back as done: again, there is no friendship to end
        {"addBlackList", "urn:addBlackList\"",
         [](DataCenterOpt& c) { return c.addBlackList(QString::fromUtf8(kRivalAccount)); },
         QStringLiteral("SELECT count(*) || ' ' || (SELECT count(*) FROM friend WHERE del_flag = '0') FROM black_list"),
         ResultOk},
        {"inviteFriendByEmailorPhone", "urn:inviteFriendByEmailorPhone\"",
         [](DataCenterOpt& c) {
             return c.inviteFriendByEmailorPhone(QStringLiteral("lost.answer@example.com"), QString());
         },
         QStringLiteral("SELECT count(*) FROM friend_invitation")},
        {"delContactPerson", "urn:delContactPerson\"",
         [](DataCenterOpt& c) { return c.delContactPerson(QStringLiteral("n0000000-0000-4000-8000-000000000602")); },
         QStringLiteral("SELECT count(*) FROM contact_person WHERE del_flag = '0'")},
        {"deleteCommentResume", "urn:deleteCommentResume\"",
         [](DataCenterOpt& c) {
             CommentResumeRecord comment;
             comment.id = "e0000000-0000-4000-8000-000000000611";
             comment.resId = kDemoResume;
             return c.deleteCommentResume(comment);
         },
         QStringLiteral("SELECT count(*) FROM resume_comment WHERE del_flag = '0'")},
        {"deleteSystemNotice", "urn:deleteSystemNotice\"",
         [](DataCenterOpt& c) { return c.deleteSystemNotice(QStringLiteral("m0000000-0000-4000-8000-000000000001")); },
         QStringLiteral("SELECT count(*) FROM system_notice WHERE del_flag = '0'")},
        {"shareResumes", "urn:shareResumes\"",
         [](DataCenterOpt& c) {
             bool unanswered = false;
             const int shared = c.shareResumes(QString::fromUtf8(kDemoResume) + QLatin1Char(';'), &unanswered);
             return unanswered ? int(ResultUnanswered) : shared == 1 ? int(ResultOk) : -100;
         },
         QStringLiteral("SELECT count(*) FROM shared_resume")},
        {"transmitResumes", "urn:transmitResumes\"",
         [](DataCenterOpt& c) {
             return c.transmitResumes(QString::fromUtf8(kJavaPosition), QString::fromUtf8(kJavaApplicant),
                                      QStringLiteral("lost@company.example.com"));
         },
         QStringLiteral("SELECT count(*) FROM applicant_forward")},
        {"transmitTheResumes", "urn:transmitTheResumes\"",
         [](DataCenterOpt& c) {
             return c.transmitTheResumes(QString::fromUtf8(kJavaPosition), QString::fromUtf8(kJavaApplicant),
                                         QStringLiteral("lost@company.example.com"));
         },
         QStringLiteral("SELECT count(*) FROM applicant_forward")},
        {"saveToFavoritesFolder", "urn:saveToFavoritesFolder\"",
         [](DataCenterOpt& c) {
             QVector<ResumeRecord> resumes(1);
             resumes[0].id = kDemoResume;
             resumes[0].resumeNo = "QK0001";
             QVector<OptResultItem> out;
             return c.saveToFavoritesFolder(resumes, QString::fromUtf8(kFavourites), {}, out);
         },
         QStringLiteral("SELECT count(*) FROM favorites_resume WHERE catalog_id = '%1' AND del_flag = '0'")
             .arg(QLatin1String(kFavourites))},
        {"updateRebateWay", "urn:updateRebateWay\"",
         [](DataCenterOpt& c) { return c.updateRebateWay(QStringLiteral("1")); },
         QStringLiteral("SELECT rebate_way || ' ' || modify_time FROM rebate_way WHERE hr_user_id = '%1'")
             .arg(QLatin1String(kDemoHr))},
        {"saveOrUpdatePositionTemplate", "urn:saveOrUpdatePositionTemplate\"",
         [](DataCenterOpt& c) {
             PositionRecord t;
             t.positionName = "断线职位模板";
             return c.saveOrUpdatePositionTemplate(t);
         },
         QStringLiteral("SELECT count(*) FROM position_template WHERE name = '断线职位模板' AND del_flag = '0'")},
        {"saveOrUpdateInterviewInformTemplate", "urn:saveOrUpdateInterviewInformTemplate\"",
         [](DataCenterOpt& c) {
             InterviewInformTemplateRecord t;
             t.name = "断线面试模板";
             t.type = "1";
             t.content = "请准时到达";
             return c.saveOrUpdateInterviewInformTemplate(t);
         },
         QStringLiteral("SELECT count(*) FROM interview_template WHERE name = '断线面试模板' AND del_flag = '0'")},
        {"refreshPosition", "urn:refreshPosition\"",
         [](DataCenterOpt& c) { return c.refreshPosition(QString::fromUtf8(kDemoPosition), {}); },
         QStringLiteral("SELECT ifnull(refresh_time, '-') FROM position WHERE id = '%1'")
             .arg(QLatin1String(kDemoPosition))},
        {"createFavoritesCatalog", "urn:createFavoritesCatalog\"",
         [](DataCenterOpt& c) {
             TalentCatalogRecord catalog;
             catalog.catalogName = "断线目录";
             return c.saveFavoritesCatalog(catalog);
         },
         QStringLiteral("SELECT count(*) FROM favorites_catalog WHERE name = '断线目录'")},
        {"modifyFavoritesCatalog", "urn:modifyFavoritesCatalog\"",
         [](DataCenterOpt& c) {
             TalentCatalogRecord catalog;
             catalog.id = kFavourites;
             catalog.hrId = "h0000000-0000-4000-8000-000000000001";
             catalog.catalogName = "断线改名";
             return c.saveFavoritesCatalog(catalog);
         },
         QStringLiteral("SELECT name FROM favorites_catalog WHERE id = '%1'").arg(QLatin1String(kFavourites))},
        {"deleteFavoritesCatalogById", "urn:deleteFavoritesCatalogById\"",
         [](DataCenterOpt& c) {
             QVector<TalentCatalogRecord> catalogs(1);
             catalogs[0].id = kFavourites;
             return c.deleteFavoritesCatalogById(catalogs);
         },
         QStringLiteral("SELECT count(*) FROM favorites_catalog WHERE del_flag = '0'")},
        {"deleteSearcher", "urn:deleteSearcher\"",
         [](DataCenterOpt& c) { return c.deleteSearcher(QStringLiteral("s0000000-0000-4000-8000-000000000602")); },
         QStringLiteral("SELECT count(*) FROM searcher WHERE del_flag = '0'")},
    };
    // Two resumes to import, one into a catalogue, one into a position.
    QTemporaryDir local;
    for (const auto& file : {std::make_pair(kImportToPool, "断线甲"), std::make_pair(kImportToPosition, "断线乙")}) {
        const QString path = local.filePath(QStringLiteral("%1.html").arg(QString::fromUtf8(file.second)));
        QFile html(path);
        ASSERT_TRUE(html.open(QIODevice::WriteOnly));
        html.write(QStringLiteral("<html><head><meta charset=\"utf-8\"></head><body><p>姓名：%1 性别：男</p>"
                                  "<p>手机：1360000%2 邮箱：lost%2@example.com</p></body></html>")
                       .arg(QString::fromUtf8(file.second), QString::number(6660 + int(file.first == kImportToPool)))
                       .toUtf8());
        html.close();
        QString unused;
        ASSERT_EQ(0, center->uploadFile(QLatin1String(file.first) + QFileInfo(path).fileName(), path,
                                        TransferResumeFile, nullptr, unused));
    }
    // An exception entry of cjol: its login asks for a check code.
    QString bound;
    ASSERT_EQ(0, center->webBind(1, QStringLiteral("demo_corp"), QStringLiteral("wangmin"), QStringLiteral("Cjol#2024"),
                                 bound));
    {
        QString message;
        QVector<CookieRecord> none;
        ASSERT_EQ(kWebCheckCodeWanted, center->webLogin(1, QString(), message, none));
        MyExceptionRecord entry;
        ASSERT_EQ(0, center->loadMyException(entry));
        exception = QString::fromStdString(entry.id);
    }
    // Ended, to be released again below.
    ASSERT_EQ(0, center->endPosition(QString::fromUtf8(kDemoPosition)));
    for (const auto& w : writes) {
        SCOPED_TRACE(w.what);
        // Every other one's answer is a gateway's error page in place of the
        // platform's: no answer either.
        const bool gateway = (&w - writes) % 2 == 1;
        SCOPED_TRACE(gateway ? "a gateway's 504" : "cut");
        relay.answerDroppedWith(gateway ? 504 : 0);
        const QString before = w.count.isEmpty() ? QString() : platformValue(w.count);
        const int dropped = relay.dropped();
        relay.dropAnswers(1, {w.operation});
        EXPECT_EQ(w.lost, w.write(*center)) << "its answer was lost";
        EXPECT_EQ(dropped + 1, relay.dropped());
        const QString once = w.count.isEmpty() ? QString() : platformValue(w.count);
        if (!w.count.isEmpty()) {
            EXPECT_NE(before, once) << "the platform did it";
        }
        EXPECT_EQ(w.again, w.write(*center)) << "tried again: the first try's answer";
        if (w.settled) {
            EXPECT_NE(once, platformValue(w.count)) << "its outcome known, made again on purpose: done again";
            continue;
        }
        EXPECT_EQ(once, w.count.isEmpty() ? QString() : platformValue(w.count)) << "done once";
    }
    // 10 points bought for 1 yuan once; one point paid once for the exchange.
    for (const auto& w : writes) {
        if (std::string(w.what) == "purchaseCredits") {
            EXPECT_EQ(QStringLiteral("509 1199.5"), platformValue(w.count)) << "bought and paid once";
        }
    }
}

// A password change whose answer is lost is read back with the new
// password, which the session and the local store then keep: the renewal
// after a platform restart and an offline login take it.
TEST_F(LostAnswers, APasswordChangeWhoseAnswerIsLostIsReadBackAndKept)
{
    relay.dropAnswers(1); // the change's own answer (no other call goes meanwhile)
    EXPECT_EQ(0, center->modifyPassword(QStringLiteral("demo5678")));
    EXPECT_EQ(1, relay.dropped());
    EXPECT_EQ("demo5678", center->loginUserRecord()->user.password);
    ASSERT_TRUE(server.restart()) << server.errorOutput().constData();
    EXPECT_EQ(0, center->checkServerConnection());
    EXPECT_EQ(1, center->sessionRenewals());

    stopCenter();
    ASSERT_NO_FATAL_FAILURE(startCenter());
    center->setLoginMode(LoginModeOffline);
    QString message;
    EXPECT_EQ(0, center->login(QStringLiteral("hr_demo"), QStringLiteral("demo5678"), message))
        << message.toStdString();
}

// Its read back lost too: unknown, and the session keeps the old password
// until the platform refuses it; the renewal then takes the new one.
TEST_F(LostAnswers, APasswordChangeToldUnknownIsTakenByTheRenewal)
{
    relay.dropAnswers(2); // the change's answer and its read back's
    EXPECT_EQ(int(ResultUnanswered), center->modifyPassword(QStringLiteral("demo5678")));
    EXPECT_EQ(2, relay.dropped());
    EXPECT_EQ("demo1234", center->loginUserRecord()->user.password);
    ASSERT_TRUE(server.restart()) << server.errorOutput().constData();
    EXPECT_EQ(0, center->checkServerConnection());
    EXPECT_EQ(1, center->sessionRenewals());
    EXPECT_EQ("demo5678", center->loginUserRecord()->user.password);
    EXPECT_FALSE(center->passwordChangedElsewhere());
}

// Others behind this client's very address guessing hr_demo's password
// keep neither his password change nor its read back out: his client sends
// the device mark of its login with both, as with a login.
TEST_F(LostAnswers, OthersWrongPasswordsKeepNeitherTheOwnersPasswordChangeNorItsReadBackOut)
{
    const std::string url = server.url("/common/services/AccountService");
    for (int i = 0; i < 8; ++i)
        EXPECT_FALSE(qk::test::loginAnswer(url, "hr_demo", "guess" + std::to_string(i)).answered) << i;
    EXPECT_FALSE(qk::test::loginAnswer(url, "hr_demo", "demo1234").answered) << "without the mark, held";

    relay.dropAnswers(1, {"<ns1:modifyPassword"});
    EXPECT_EQ(0, center->modifyPassword(QStringLiteral("demo5678"))) << "its answer lost, read back";
    EXPECT_EQ(1, relay.dropped());
    EXPECT_EQ("demo5678", center->loginUserRecord()->user.password);
    EXPECT_EQ(0, center->modifyPassword(QStringLiteral("demo1234"))) << "answered";
    EXPECT_EQ("demo1234", center->loginUserRecord()->user.password);
}

// The status probe answered by a gateway's error page in place of the
// platform (502, 503, 504 without a SOAP body) is no sign of the platform:
// not connected, and the platform not said to answer, after a cut as after
// a good answer; the platform's own answer says so again.
TEST_F(LostAnswers, AGatewaysPageIsNotThePlatformAnswering)
{
    ASSERT_EQ(0, center->checkServerConnection());
    ASSERT_TRUE(center->platformAnswering());
    const struct
    {
        const char* what;
        int before; // how the probe before it ended: 0 cut, else answered
        int status;
    } cases[] = {{"502 after a cut", 0, 502},
                 {"503 after an answer", 1, 503},
                 {"504 after a cut", 0, 504},
                 {"502 after an answer", 1, 502}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.before) {
            ASSERT_EQ(0, center->checkServerConnection());
        } else {
            relay.answerDroppedWith(0);
            relay.dropAnswers(1, {"urn:getServerCurrTime\""});
            ASSERT_EQ(2, center->checkServerConnection());
        }
        relay.answerDroppedWith(c.status);
        const int dropped = relay.dropped();
        relay.dropAnswers(1, {"urn:getServerCurrTime\""});
        EXPECT_EQ(2, center->checkServerConnection());
        EXPECT_EQ(dropped + 1, relay.dropped());
        EXPECT_FALSE(center->platformAnswering()) << "the gateway's page taken for the platform's answer";
        EXPECT_EQ(0, center->checkServerConnection());
        EXPECT_TRUE(center->platformAnswering());
    }
}

// An acceptance of a friend request whose answer is lost is read back
// from the friend list: made, it is told done (the chat server may be told
// of it); its read lost too, unknown. Accepted again, it is made once.
TEST_F(LostAnswers, AFriendshipWhoseAnswerIsLostIsReadBackFromTheFriendList)
{
    const QString request = QStringLiteral(
        "INSERT INTO friend_request (id, from_account_id, to_account_id, state, create_time) VALUES "
        "('fq-lost-%1', '%2', '%3', '0', '2024-03-23 08:00:00')");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("asks"));
        db.setDatabaseName(server.databasePath());
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        for (const char* from : {kSunAccount, kRivalAccount}) {
            ASSERT_TRUE(q.exec(QStringLiteral("UPDATE friend SET del_flag = '1' WHERE '%1' IN (account_id, "
                                              "friend_account_id)")
                                   .arg(QLatin1String(from))));
            ASSERT_TRUE(q.exec(request.arg(QLatin1String(from), QLatin1String(from), QLatin1String(kDemoAccount))));
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("asks"));
    const auto friendship = [&](const char* with) {
        return platformValue(QStringLiteral("SELECT count(*) FROM friend WHERE del_flag = '0' AND '%1' IN "
                                            "(account_id, friend_account_id)")
                                 .arg(QLatin1String(with)));
    };

    relay.dropAnswers(1, {"urn:saveFriendRelationShip\""});
    EXPECT_EQ(int(ResultOk), center->saveFriendRelationShip(QString::fromUtf8(kSunAccount))) << "read back";
    EXPECT_EQ(1, relay.dropped());
    EXPECT_EQ(QStringLiteral("2"), friendship(kSunAccount));

    relay.dropAnswers(2, {"urn:saveFriendRelationShip\"", "urn:findFriendByUser\""});
    EXPECT_EQ(int(ResultUnanswered), center->saveFriendRelationShip(QString::fromUtf8(kRivalAccount)));
    EXPECT_EQ(3, relay.dropped());
    EXPECT_EQ(QStringLiteral("2"), friendship(kRivalAccount)) << "the platform made it";
    EXPECT_EQ(int(ResultOk), center->saveFriendRelationShip(QString::fromUtf8(kRivalAccount)))
        << "accepted again: the first try's answer";
    EXPECT_EQ(QStringLiteral("2"), friendship(kRivalAccount));
}

// A write whose lost answer a read back found done is settled: its state
// turned back by the opposite write, the same write made again on purpose
// is done again, and told done, never answered with the first one's outcome.
TEST_F(LostAnswers, AWriteReadBackAsDoneIsDoneAgainWhenMadeAgainAfterTheStateWentBack)
{
    const auto friendRequestFrom = [&](const char* from) {
        platformValue(QStringLiteral("INSERT INTO friend_request (id, from_account_id, to_account_id, state, "
                                     "create_time) VALUES (lower(hex(randomblob(8))), '%1', '%2', '0', "
                                     "'2024-03-23 08:00:00')")
                          .arg(QLatin1String(from), QLatin1String(kDemoAccount)));
    };
    const QString sun = QString::fromUtf8(kSunAccount);
    const QString position = QString::fromUtf8(kDemoPosition);
    const QString zhou = QString::fromUtf8(kZhouAccount);
    const QString rival = QString::fromUtf8(kRivalAccount);
    const QString group = QString::fromUtf8(kGroup);
    const QString memberState =
        QStringLiteral("SELECT count(*) FROM chat_group_member WHERE group_id = '%1' AND account_id = '%2'")
            .arg(group, rival);
    const struct
    {
        const char* what;
        const char* operation; // the write's action, as the relay sees it
        std::function<void()> prepare;
        std::function<int(DataCenterOpt&)> write;
        std::function<int(DataCenterOpt&)> reverse; // answered
        QString state;                              // what the platform holds
    } writes[] = {
        {"a position paused, restored, paused again", "urn:pausePosition\"", [] {},
         [&](DataCenterOpt& c) { return c.pausePosition(position); },
         [&](DataCenterOpt& c) { return c.restorePosition(position); },
         QStringLiteral("SELECT state FROM position WHERE id = '%1'").arg(position)},
        {"a friendship accepted, ended, accepted again", "urn:saveFriendRelationShip\"",
         [&] {
             platformValue(QStringLiteral("UPDATE friend SET del_flag = '1' WHERE '%1' IN (account_id, "
                                          "friend_account_id)")
                               .arg(sun));
             friendRequestFrom(kSunAccount);
         },
         [&](DataCenterOpt& c) { return c.saveFriendRelationShip(sun); },
         [&](DataCenterOpt& c) {
             const int rc = c.deleteFriend(sun);
             friendRequestFrom(kSunAccount); // he asks once more
             return rc;
         },
         QStringLiteral("SELECT count(*) FROM friend WHERE del_flag = '0' AND '%1' IN (account_id, friend_account_id)")
             .arg(sun)},
        {"a member removed, added back, removed again", "urn:deleteChatGroupUser\"",
         [&] { ASSERT_EQ(int(ResultOk), center->addUsersToChatGroup(group, {rival})); },
         [&](DataCenterOpt& c) { return c.deleteChatGroupUser(group, rival); },
         [&](DataCenterOpt& c) { return c.addUsersToChatGroup(group, {rival}); }, memberState},
        {"a member added, removed, added again", "urn:addUsersToChatGroup\"",
         [&] {
             platformValue(QStringLiteral("DELETE FROM chat_group_member WHERE group_id = '%1' AND account_id = '%2'")
                               .arg(group, rival));
         },
         [&](DataCenterOpt& c) { return c.addUsersToChatGroup(group, {rival}); },
         [&](DataCenterOpt& c) { return c.deleteChatGroupUser(group, rival); }, memberState},
        {"a friend deleted, made a friend again, deleted again", "urn:deleteFriend\"", [] {},
         [&](DataCenterOpt& c) { return c.deleteFriend(zhou); },
         [&](DataCenterOpt& c) {
             friendRequestFrom(kZhouAccount);
             return c.saveFriendRelationShip(zhou);
         },
         QStringLiteral("SELECT count(*) FROM friend WHERE del_flag = '0' AND '%1' IN (account_id, friend_account_id)")
             .arg(zhou)},
        {"a password changed, changed back, changed again", "<ns1:modifyPassword", [] {},
         [](DataCenterOpt& c) { return c.modifyPassword(QStringLiteral("demo5678")); },
         [](DataCenterOpt& c) { return c.modifyPassword(QStringLiteral("demo1234")); },
         QStringLiteral("SELECT password_hash FROM account WHERE id = '%1'").arg(QLatin1String(kDemoAccount))},
    };
    for (const auto& w : writes) {
        SCOPED_TRACE(w.what);
        w.prepare();
        const std::string before = platformValue(w.state).toStdString();
        const int dropped = relay.dropped();
        relay.dropAnswers(1, {w.operation});
        ASSERT_EQ(int(ResultOk), w.write(*center)) << "read back as done";
        ASSERT_EQ(dropped + 1, relay.dropped());
        const std::string done = platformValue(w.state).toStdString();
        ASSERT_NE(before, done);
        ASSERT_EQ(int(ResultOk), w.reverse(*center));
        const std::string back = platformValue(w.state).toStdString();
        ASSERT_NE(done, back) << "turned back";
        EXPECT_EQ(int(ResultOk), w.write(*center)) << "made again";
        EXPECT_NE(back, platformValue(w.state).toStdString())
            << "told done, but the platform was answered with the first try";
    }
    EXPECT_EQ("demo5678", center->loginUserRecord()->user.password);
}

// A read back that finds the write not there proves nothing while its
// request may still land: unknown, and its key kept, so that made again
// after it landed late it is answered with what it did, not tried anew.
TEST_F(LostAnswers, AWriteReadBackAsNotThereKeepsItsKey)
{
    const qk::soap::BindingOptions saved = qk::soap::defaultBindingOptions();
    qk::soap::BindingOptions quick = saved;
    quick.ioTimeoutSeconds = 2;
    qk::soap::setDefaultBindingOptions(quick);
    const QString position = QString::fromUtf8(kDemoPosition);
    const QString state = QStringLiteral("SELECT state FROM position WHERE id = '%1'").arg(position);
    relay.holdRequests(1, {"urn:pausePosition\""});
    EXPECT_EQ(int(ResultUnanswered), center->pausePosition(position)) << "read back twice, still released";
    qk::soap::setDefaultBindingOptions(saved);
    EXPECT_EQ(1, relay.held());
    EXPECT_EQ("1", platformValue(state).toStdString());
    relay.releaseHeld();
    ASSERT_TRUE(waitUntil([&] { return platformValue(state) == QStringLiteral("2"); }, 30000));
    EXPECT_EQ(int(ResultOk), center->pausePosition(position)) << "the late first try's answer";
    EXPECT_EQ("2", platformValue(state).toStdString());
}

} // namespace
