// The stand-in server starts on a free port, seeds its database and answers
// requests by path.

#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTcpSocket>

#include "SampleServiceClient.h"
#include "StandinProcess.h"
#include "soap/common/Binding.h"

namespace {

QByteArray httpGet(int port, const QByteArray& path)
{
    QTcpSocket s;
    s.connectToHost(QStringLiteral("127.0.0.1"), quint16(port));
    if (!s.waitForConnected(5000))
        return QByteArray();
    s.write("GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
    QByteArray all;
    while (s.waitForReadyRead(5000))
        all += s.readAll();
    return all + s.readAll();
}

} // namespace

TEST(StandinServer, StartsSeedsAndAnswers)
{
    qk::test::StandinProcess server;
    ASSERT_TRUE(server.ok()) << server.errorOutput().constData();

    QByteArray index = httpGet(server.port(), "/");
    EXPECT_TRUE(index.startsWith("HTTP/1.1 200")) << index.constData();
    EXPECT_TRUE(index.contains("stand-in platform server"));

    // A SOAP call to a path without a service fails with the HTTP status.
    std::string url = server.url("/hr/services/NoSuchService");
    SampleService::SampleServiceSoap11BindingProxy proxy;
    qk::soap::prepareProxy(proxy, SampleService::serviceDescription(), url.c_str());
    SampleService::_ns1__ping req;
    SampleService::_ns1__pingResponse resp;
    EXPECT_EQ(404, proxy.ping(&req, resp));
    EXPECT_EQ("HTTP 404", qk::soap::errorCodeName(proxy.error));

    // The seed data is in the server's own file.
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("standin-check"));
        db.setDatabaseName(server.databasePath());
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT account_name, company_id FROM account")));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(QStringLiteral("hr_demo"), q.value(0).toString());
        for (const char* table : {"company", "talent_catalog", "resume", "position", "applicant"}) {
            QSqlQuery c(db);
            ASSERT_TRUE(c.exec(QStringLiteral("SELECT count(*) FROM %1").arg(QString::fromUtf8(table))));
            ASSERT_TRUE(c.next());
            EXPECT_GT(c.value(0).toInt(), 0) << table;
        }
        // Every person of a resume can be chatted with: a live account
        // marked as a job seeker's, with a password of its own.
        QSqlQuery seekers(db);
        ASSERT_TRUE(seekers.exec(QStringLiteral(
            "SELECT r.id FROM resume r WHERE coalesce(r.js_id, '') <> '' AND NOT EXISTS (SELECT 1 FROM account a "
            "JOIN chat_job_seeker j ON j.account_id = a.id WHERE a.id = r.js_id AND a.del_flag = '0' "
            "AND a.password_hash <> '' AND a.hr_user_id <> '')")));
        EXPECT_FALSE(seekers.next()) << "no chat account for the person of resume "
                                     << seekers.value(0).toString().toStdString();
        // A friend's new-position notice names a position of that friend's
        // that exists, so that its buttons lead somewhere.
        QSqlQuery notices(db);
        ASSERT_TRUE(notices.exec(QStringLiteral(
            "SELECT m.position_name FROM friend_position_message m LEFT JOIN position p ON p.id = m.position_id "
            "AND p.hr_id = m.friend_id AND p.company_id = m.com_id AND p.name = m.position_name WHERE p.id IS NULL")));
        EXPECT_FALSE(notices.next()) << notices.value(0).toString().toStdString();
        // No outcome is on file before its round took place.
        QSqlQuery rounds(db);
        ASSERT_TRUE(rounds.exec(QStringLiteral("SELECT interview_time, outcome_time FROM interview_message "
                                               "WHERE outcome_time IS NOT NULL AND outcome_time < interview_time")));
        EXPECT_FALSE(rounds.next()) << rounds.value(0).toString().toStdString() << " recorded "
                                    << rounds.value(1).toString().toStdString();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("standin-check"));
}

TEST(StandinServer, RefusesABusyPort)
{
    qk::test::StandinProcess first;
    ASSERT_TRUE(first.ok());
    QProcess second;
    second.start(qk::test::StandinProcess::programPath(),
                 {QStringLiteral("--port"), QString::number(first.port()), QStringLiteral("--db"),
                  first.databasePath() + QStringLiteral(".2")});
    ASSERT_TRUE(second.waitForFinished(10000));
    EXPECT_NE(0, second.exitCode());
    EXPECT_TRUE(second.readAllStandardError().contains("cannot listen"));
}

// The platform's public site: a released position's page names its title,
// company, place, pay, requirements and end date, every text as text; a
// company's page lists its released positions. A position that is not
// released (or not of that company) and any other path under the site
// answer a page that says so. Every friend's new-position notice leads to
// its position's page.
TEST(StandinServer, TheSiteShowsEachReleasedPositionAndItsCompany)
{
    qk::test::StandinProcess server;
    ASSERT_TRUE(server.ok()) << server.errorOutput().constData();
    const auto get = [&](const QString& path) { return QString::fromUtf8(httpGet(server.port(), path.toUtf8())); };
    const QString company = QStringLiteral("c0000000-0000-4000-8000-000000000001");
    const QString cpp = QStringLiteral("p0000000-0000-4000-8000-000000000001");    // released
    const QString intern = QStringLiteral("p0000000-0000-4000-8000-000000000610"); // ended
    QString endDate, notices;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("site-check"));
        db.setDatabaseName(server.databasePath());
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT substr(end_time, 1, 10) FROM position WHERE id = '%1'").arg(cpp)));
        ASSERT_TRUE(q.next());
        endDate = q.value(0).toString();
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT '/findPosAndCom/' || com_id || '/' || position_id || '.html' "
                                          "FROM friend_position_message")));
        while (q.next())
            notices += q.value(0).toString() + QLatin1Char('\n');
    }
    QSqlDatabase::removeDatabase(QStringLiteral("site-check"));

    const QString page = get(QStringLiteral("/findPosAndCom/%1/%2.html").arg(company, cpp));
    EXPECT_TRUE(page.startsWith(QStringLiteral("HTTP/1.1 200"))) << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("text/html; charset=utf-8")));
    for (const QString& part :
         {QStringLiteral("<h1>C++开发工程师</h1>"), QStringLiteral("示例科技有限公司"), QStringLiteral("北京"),
          QStringLiteral("本科"), QStringLiteral("负责桌面客户端开发。"), QStringLiteral("截止日期"), endDate})
        EXPECT_TRUE(page.contains(part)) << part.toStdString() << "\n" << page.toStdString();

    const QString list = get(QStringLiteral("/findPosAndCom/%1.html").arg(company));
    EXPECT_TRUE(list.startsWith(QStringLiteral("HTTP/1.1 200"))) << list.toStdString();
    EXPECT_TRUE(list.contains(QStringLiteral("%1/%2.html").arg(company, cpp)));
    EXPECT_FALSE(list.contains(intern));

    for (const QString& path :
         {QStringLiteral("/findPosAndCom/%1/%2.html").arg(company, intern),
          QStringLiteral("/findPosAndCom/c0000000-0000-4000-8000-000000000801/%1.html").arg(cpp),
          QStringLiteral("/findPosAndCom/%1/..%2F%2E%2E.html").arg(company), QStringLiteral("/findPosAndCom/x")}) {
        const QString missing = get(path);
        EXPECT_TRUE(missing.startsWith(QStringLiteral("HTTP/1.1 404"))) << path.toStdString();
        EXPECT_FALSE(missing.contains(QStringLiteral("C++开发工程师"))) << path.toStdString();
    }

    ASSERT_FALSE(notices.isEmpty());
    for (const QString& path : notices.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QString answer = get(path);
        EXPECT_TRUE(answer.startsWith(QStringLiteral("HTTP/1.1 200"))) << path.toStdString();
        // A friend's texts carry markup: shown as text, never run.
        EXPECT_FALSE(answer.contains(QStringLiteral("<script>"))) << path.toStdString();
        EXPECT_FALSE(answer.contains(QStringLiteral("<img"))) << path.toStdString();
    }
}
