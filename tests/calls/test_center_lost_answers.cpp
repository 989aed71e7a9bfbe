// The data center's writes whose answer is lost after the platform did them
// (a relay cuts the answer): each is told unknown, never failed, and done
// again as the recruiter is invited to, the platform recognises the same
// write and does it once, a payment included.

#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QSqlQuery>

#include <functional>

#include "CenterStandin.h"
#include "convert/Records.h"
#include "tests/support/DelayingProxy.h"

namespace {

const char* const kDemoResume = "r0000000-0000-4000-8000-000000000001";
const char* const kCandidate = "r0000000-0000-4000-8000-000000000608";
const char* const kChenAccount = "a0000000-0000-4000-8000-000000000002";
const char* const kDemoPosition = "p0000000-0000-4000-8000-000000000001";

class LostAnswers : public qk::test::CenterStandin
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(prepareAppDir(server));
        ASSERT_TRUE(relay.ok());
        // Every service through the relay.
        QString settings = server.endpointSettings();
        settings.replace(QStringLiteral("127.0.0.1:%1/").arg(server.port()),
                         QStringLiteral("127.0.0.1:%1/").arg(relay.port()));
        ASSERT_TRUE(
            app.writeFile(QStringLiteral("ini/system.ini"), (settings + QStringLiteral("version=1.0\n")).toUtf8()));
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

    qk::test::StandinProcess server;
    qk::test::DelayingProxy relay{server.port(), 0};
};

// Each write once with its answer cut, then once more: unknown first, done
// after, and the platform holds it once.
TEST_F(LostAnswers, AWriteWhoseAnswerIsLostIsUnknownAndDoneOnceWhenTriedAgain)
{
    const struct
    {
        const char* what;
        const char* operation; // its action, as the relay sees it
        std::function<int(DataCenterOpt&)> write;
        QString count; // what the platform holds of it
    } writes[] = {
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
    };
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
        EXPECT_EQ(int(ResultUnanswered), w.write(*center)) << "its answer was lost";
        EXPECT_EQ(dropped + 1, relay.dropped());
        const QString once = w.count.isEmpty() ? QString() : platformValue(w.count);
        if (!w.count.isEmpty()) {
            EXPECT_NE(before, once) << "the platform did it";
        }
        EXPECT_EQ(int(ResultOk), w.write(*center)) << "tried again: the first try's answer";
        EXPECT_EQ(once, w.count.isEmpty() ? QString() : platformValue(w.count)) << "done once";
    }
    // 10 points bought for 1 yuan once; one point paid once for the exchange.
    EXPECT_EQ(QStringLiteral("509 1199.5"), platformValue(writes[0].count)) << "bought and paid once";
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

} // namespace
