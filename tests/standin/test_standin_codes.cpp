// The codes the stand-in platform stores are the client's codes: every
// coded value of its seed (and so every value its handlers write, which
// the seed holds in each state) has a name in the client's code lists, as
// the client's own database names codes. The positions' categories and
// the resumes' wished industries and positions are keys of the client's
// lists.
#include "data/localdb/LocalDbOpt.h"
#include "standin/StandinDb.h"
#include "tests/support/TempAppDir.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct Column
{
    const char* table;
    const char* column;
    int kind;  // the client's code kind
    bool list; // ";"-separated codes
};

QStringList distinctValues(QSqlDatabase& db, const Column& c)
{
    QStringList out;
    QSqlQuery q(db);
    EXPECT_TRUE(q.exec(QStringLiteral("SELECT DISTINCT %1 FROM %2 WHERE %1 IS NOT NULL AND %1 <> ''")
                           .arg(QLatin1String(c.column), QLatin1String(c.table))))
        << c.table << "." << c.column;
    while (q.next())
        out << q.value(0).toString();
    return out;
}

} // namespace

TEST(StandinCodes, EveryStoredCodeHasANameInTheClientsLists)
{
    QTemporaryDir serverDir;
    QString error;
    ASSERT_TRUE(qk::standin::openDatabase(serverDir.filePath(QStringLiteral("s.db")), &error)) << error.toStdString();
    qk::standin::closeDatabase();
    QSqlDatabase server = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("standin-codes"));
    server.setDatabaseName(serverDir.filePath(QStringLiteral("s.db")));
    ASSERT_TRUE(server.open());

    TempAppDir app;
    ASSERT_TRUE(app.copyFromBuild(QStringLiteral("qk_db_local.db")));
    LocalDbOpt client;
    ASSERT_TRUE(client.open(QStringLiteral("2.1.0.5")));

    const Column columns[] = {
        {"position", "kind", 4, false},
        {"position", "work_location", 3, true},
        {"position", "salary", 12, false},
        {"position", "education", 8, false},
        {"position", "work_long", 9, false},
        {"position", "state", 33, false},
        {"position_detail", "nature", 22, false},
        {"position_detail", "required_age", 7, false},
        {"position_detail", "first_language", 10, true},
        {"position_detail", "second_language", 10, true},
        {"position_detail", "computer_ability", 11, false},
        {"position_detail", "professional", 6, true},
        {"position_detail", "household", 3, true},
        {"position_template", "kind", 4, false},
        {"position_template", "work_location", 3, true},
        {"position_template", "salary", 12, false},
        {"applicant", "recruit_status", 25, false},
        {"applicant_log", "applicant_status", 25, false},
        {"resume", "work_long", 9, false},
        // The wishes of every seeded resume, in the forms the search
        // pickers give: industry and position keys, district codes.
        {"resume", "hope_industry", 1, true},
        {"resume", "hope_professional", 4, true},
        {"resume", "work_locations", 3, true},
        // Every company's profile as its page and the friend cards read it.
        {"company", "industry_kind || ':' || industry", 1, false},
        {"company", "scale", 23, false},
        {"company", "nature", 24, false},
    };
    int checked = 0;
    for (const Column& c : columns) {
        for (const QString& value : distinctValues(server, c)) {
            const QStringList codes = c.list ? value.split(QLatin1Char(';'), Qt::SkipEmptyParts) : QStringList{value};
            for (const QString& code : codes) {
                // Districts and majors fall back on the code itself: a name
                // is one that differs from it.
                const QString name = client.codeName(c.kind, code);
                EXPECT_FALSE(name.isEmpty() || name == code)
                    << c.table << "." << c.column << " stores " << code.toStdString() << ", which has no name";
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 60);
    // Every state the position service writes is seeded, so the names above
    // cover them; and they read as the recruiter expects.
    EXPECT_EQ(client.codeName(33, QStringLiteral("0")), QStringLiteral("未发布"));
    EXPECT_EQ(client.codeName(33, QStringLiteral("1")), QStringLiteral("招聘中"));
    EXPECT_EQ(client.codeName(33, QStringLiteral("2")), QStringLiteral("已暂停"));
    EXPECT_EQ(client.codeName(33, QStringLiteral("3")), QStringLiteral("已结束"));
    server.close();
}
