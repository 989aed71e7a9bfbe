#include "convert/ResumeRecords.h"
#include "convert/SearchRecords.h"
#include "data/SharedHelpers.h"
#include "data/localdb/LocalDbOpt.h"
#include "tests/data/center/DataCenterFixture.h"
#include "tests/data/center/PoolRecords.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace {

struct Report
{
    int percent;
    QString count;
    QString message;
};
QVector<Report> g_reports;
void recordReport(QObject*, int percent, const QString& count, const QString& message)
{
    g_reports.append({percent, count, message});
}

QString collectDateOf(const QString& dbFile, const QString& resId)
{
    QString value = "<none>";
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "probe");
        db.setDatabaseName(dbFile);
        if (db.open()) {
            QSqlQuery q(db);
            q.prepare("SELECT collectDate FROM JS_Resume_Simple WHERE id = ?");
            q.addBindValue(resId);
            if (q.exec() && q.next())
                value = q.value(0).toString();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase("probe");
    return value;
}

} // namespace

TEST_F(DataCenterTest, FullSynchronisationThroughTheDataCenter)
{
    loginOnline();
    LocalDbOpt& db = center->localDb();

    // Catalogues: both sides (server newer, local newer, a tie), local only
    // (live and deleted), server only (deleted and live).
    db.saveTalentCatalogs(
        {catalog("c1", "local c1", "2020-01-01 00:00:00"), catalog("c2", "local c2", "2022-01-01 00:00:00"),
         catalog("c3", "local c3", "2021-05-05 05:05:05"), catalog("c4", "local only", "2021-01-01 00:00:00"),
         catalog("c5", "local deleted", "2021-01-01 00:00:00", 'D')});
    calls.serverCatalogs = {
        catalog("c1", "server c1", "2021-01-01 00:00:00"), catalog("c2", "server c2", "2021-01-01 00:00:00"),
        catalog("c3", "server c3", "2021-05-05 05:05:05"), catalog("c6", "server deleted", "2021-01-01 00:00:00", 'D'),
        catalog("c7", "server only", "2021-01-01 00:00:00")};

    // Relations: p1..p3 and p9 on the server, p4 only here, p5 on both
    // with the local copy newer.
    db.savePoolResumes(
        {relation("p4", "r4", "2021-01-01 00:00:00", ""), relation("p5", "r1", "2023-01-01 00:00:00", "")});
    calls.serverRelations["p1"] = relation("p1", "r1", "2021-01-01 00:00:00", "2019-03-04 05:06:07");
    calls.serverRelations["p2"] = relation("p2", "r2", "2021-01-01 00:00:00", "2019-04-04 00:00:00");
    calls.serverRelations["p3"] = relation("p3", "r3", "2021-01-01 00:00:00", "2019-05-05 00:00:00");
    calls.serverRelations["p5"] = relation("p5", "r1", "2021-01-01 00:00:00", "2018-01-01 01:01:01");
    calls.serverRelations["p9"] = relation("p9", "r9", "2021-01-01 00:00:00", "2017-01-01 00:00:00", 'D');

    // Resumes: r2's request fails; r3's answer also carries a resume that no
    // relation names.
    calls.serverResumes["r1"] = {resume("r1")};
    calls.serverResumes["r3"] = {resume("r3"), resume("rX")};
    calls.failingResumeIds = QStringList{"r2"};

    // A local copy made anew after damage waits for a whole run.
    const QString marker = LocalDbOpt::rebuildMarkerPath(db.filePath());
    {
        QFile file(marker);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    g_reports.clear();
    // r2 is missing: the run says so, and so does the last error.
    ASSERT_EQ(center->syncUserData(nullptr, recordReport), 1);
    EXPECT_EQ(center->getLastError(), QString::fromUtf8("同步未完成,此次同步了2份简历,未能同步:1份简历!"));
    EXPECT_TRUE(QFileInfo::exists(marker)) << "an incomplete run leaves the copy being rebuilt";

    // Catalogues.
    EXPECT_EQ(ids(calls.sentCatalogs), (QStringList{"c2:U", "c4:C"}));
    const auto cats = localCatalogs(db);
    EXPECT_EQ(cats.value("c1").catalogName, "server c1");
    EXPECT_EQ(cats.value("c2").catalogName, "local c2");
    EXPECT_EQ(cats.value("c3").catalogName, "server c3"); // a tie goes to the server
    EXPECT_TRUE(cats.contains("c7"));
    EXPECT_FALSE(cats.contains("c6"));
    EXPECT_EQ(cats.value("c5").delFlag, "1");

    // Relations.
    EXPECT_EQ(ids(calls.sentRelations), (QStringList{"p5:U"}));
    std::map<std::string, TalentCatalogPoolRecord> rel;
    db.queryPoolResumeMap("hr-1", rel, true);
    EXPECT_EQ(rel.count("p9"), 0u);
    ASSERT_EQ(rel.count("p3"), 1u);
    EXPECT_EQ(rel["p3"].delFlag, "0");
    ASSERT_EQ(rel.count("p4"), 1u);
    EXPECT_EQ(rel["p4"].delFlag, "1"); // gone on the server

    // Resumes: every missing one asked for (those of a failed request once
    // more on their own), the failed one not counted.
    QStringList requested = calls.requestedResumeIds;
    requested.removeDuplicates();
    requested.sort();
    EXPECT_EQ(requested, (QStringList{"r1", "r2", "r3"}));
    EXPECT_EQ(collectDateOf(app.filePath("qk_db_local.db"), "r1"), "2018-01-01"); // later key wins
    EXPECT_EQ(collectDateOf(app.filePath("qk_db_local.db"), "r3"), "2019-05-05");
    EXPECT_EQ(collectDateOf(app.filePath("qk_db_local.db"), "rX"), "");
    EXPECT_EQ(collectDateOf(app.filePath("qk_db_local.db"), "r2"), "<none>");

    // Progress.
    const QStringList phases = {"开始同步目录数据...",     "同步用户数据,目录简历关系同步完成!",
                                "目录数据同步完成!",       "正在获取服务端简历数据...",
                                "正在匹配本地简历数据...", "开始同步简历数据..."};
    ASSERT_EQ(g_reports.size(), phases.size() + 5);
    for (int i = 0; i < phases.size(); ++i) {
        EXPECT_EQ(g_reports[i].percent, 100);
        EXPECT_EQ(g_reports[i].count, "");
        EXPECT_EQ(g_reports[i].message, phases[i]);
    }
    const int base = phases.size();
    EXPECT_EQ(g_reports[base].percent, 0);
    EXPECT_EQ(g_reports[base].count, "0/3");
    EXPECT_EQ(g_reports[base].message, QString::fromUtf8("正在同步简历数据0/3份"));
    EXPECT_EQ(g_reports[base + 1].percent, 33);
    EXPECT_EQ(g_reports[base + 2].percent, 66);
    EXPECT_EQ(g_reports[base + 3].percent, 99);
    EXPECT_EQ(g_reports[base + 3].count, "2/3");
    EXPECT_EQ(g_reports[base + 3].message, QString::fromUtf8("正在同步简历数据2/3份"));
    // No count: the count is what announces a finished synchronisation.
    EXPECT_EQ(g_reports[base + 4].percent, 100);
    EXPECT_EQ(g_reports[base + 4].count, "");
    EXPECT_EQ(g_reports[base + 4].message, QString::fromUtf8("同步未完成,此次同步了2份简历,未能同步:1份简历!"));

    // The next run fetches what the first one lost, and then nothing is left.
    g_reports.clear();
    calls.failingResumeIds.clear();
    calls.requestedResumeIds.clear();
    calls.serverResumes["r2"] = {resume("r2")};
    ASSERT_EQ(center->syncUserData(nullptr, recordReport), 0);
    EXPECT_FALSE(QFileInfo::exists(marker)) << "a whole run ends the rebuild";
    EXPECT_EQ(calls.requestedResumeIds, QStringList{"r2"});
    EXPECT_EQ(g_reports.last().count, "1");
    EXPECT_EQ(g_reports.last().message, QString::fromUtf8("同步完成,此次一共同步了1份简历!"));
    g_reports.clear();
    calls.requestedResumeIds.clear();
    ASSERT_EQ(center->syncUserData(nullptr, recordReport), 0);
    EXPECT_TRUE(calls.requestedResumeIds.isEmpty());
    ASSERT_GE(g_reports.size(), 2);
    EXPECT_EQ(g_reports[g_reports.size() - 2].percent, 0);
    EXPECT_EQ(g_reports[g_reports.size() - 2].count, "");
    EXPECT_EQ(g_reports[g_reports.size() - 2].message, QString::fromUtf8("正在同步简历数据0/0份"));
    EXPECT_EQ(g_reports.last().count, "");
    EXPECT_EQ(g_reports.last().message, QString::fromUtf8("同步完成,此次一共同步了0份简历!"));
}

TEST_F(DataCenterTest, SynchronisationWhenTheServerListsDoNotArrive)
{
    loginOnline();
    LocalDbOpt& db = center->localDb();
    db.saveTalentCatalogs(
        {catalog("c1", "mine", "2021-01-01 00:00:00"), catalog("c2", "gone", "2021-01-01 00:00:00", 'D')});
    db.savePoolResumes({relation("p8", "r8", "2021-01-01 00:00:00", "")});
    calls.catalogsUp = false;
    calls.relationsUp = false;
    calls.serverResumes["r8"] = {resume("r8")};

    // No callback is fine; the failed fetches are reported.
    ASSERT_EQ(center->syncUserData(nullptr, nullptr), 1);
    EXPECT_EQ(center->getLastError(),
              QString::fromUtf8("同步未完成,此次同步了1份简历,未能同步:目录数据、目录简历关系!"));
    EXPECT_EQ(ids(calls.sentCatalogs), QStringList{"c1:C"});
    std::map<std::string, TalentCatalogPoolRecord> rel;
    db.queryPoolResumeMap("hr-1", rel, true);
    ASSERT_EQ(rel.count("p8"), 1u);
    EXPECT_EQ(rel["p8"].delFlag, "0"); // not marked deleted on a failed fetch
    EXPECT_EQ(calls.requestedResumeIds, QStringList{"r8"});

    // The progress never calls the failed catalogues done.
    g_reports.clear();
    ASSERT_EQ(center->syncUserData(nullptr, recordReport), 1);
    QStringList messages;
    for (const auto& r : g_reports)
        messages << r.message;
    EXPECT_FALSE(messages.contains(QString::fromUtf8("目录数据同步完成!"))) << messages.join("\n").toStdString();
    EXPECT_TRUE(messages.contains(QString::fromUtf8("目录数据同步失败!"))) << messages.join("\n").toStdString();
}

// Changes made offline and the relations a synchronisation settles are
// dated by the platform's clock as the login read it, in the pool's text,
// without asking the platform for its time again.
TEST_F(DataCenterTest, PoolChangesAndTheirSettlementFollowThePlatformsClock)
{
    loginOnline();
    // A platform that would tell no time now: the clock is the one read at the login.
    calls.serverTime.clear();
    const int asked = calls.count("getServerCurrTime");
    LocalDbOpt& db = center->localDb();
    const QVector<TalentCatalogRecord> catalogues{catalog("c1", "a", "2020-01-01 00:00:00"),
                                                  catalog("c2", "b", "2020-01-01 00:00:00"),
                                                  catalog("c3", "c", "2020-01-01 00:00:00")};
    ASSERT_TRUE(db.saveTalentCatalogs(catalogues));
    const TalentCatalogPoolRecord entry = relation("p1", "r1", "2020-01-01 00:00:00", "2020-01-01 00:00:00");
    ASSERT_TRUE(db.savePoolResumes({entry}));

    center->setLoginMode(LoginModeOffline);
    ASSERT_EQ(ResultKeptOffline, center->moveTalentPoolResumes({resume("r1")}, "c2"));
    QVector<TalentCatalogRecord> doomed{catalogues[2]};
    ASSERT_EQ(ResultKeptOffline, center->deleteTalentCatalog(doomed));
    QVector<LocalDbOpt::PendingPoolChange> pending;
    ASSERT_TRUE(db.queryPendingPoolChanges("hr-1", pending));
    ASSERT_EQ(pending.size(), 2);
    for (const LocalDbOpt::PendingPoolChange& c : pending)
        EXPECT_TRUE(onFakePlatformClock(c.time.toStdString())) << c.id.toStdString() << " " << c.time.toStdString();

    center->setLoginMode(LoginModeOnline);
    calls.serverCatalogs = catalogues;
    calls.serverRelations["p1"] = entry;
    ASSERT_EQ(0, center->syncUserData(nullptr, nullptr)) << center->getLastError().toStdString();
    ASSERT_EQ(ids(calls.sentRelations), QStringList{"p1:U"});
    EXPECT_EQ(calls.sentRelations[0].tcId, "c2");
    EXPECT_TRUE(onFakePlatformClock(calls.sentRelations[0].lastModifyTime)) << calls.sentRelations[0].lastModifyTime;
    EXPECT_EQ(calls.sentRelations[0].createTime, calls.sentRelations[0].lastModifyTime);
    EXPECT_EQ(calls.count("getServerCurrTime"), asked);
}

// Started again without the platform, an offline login keeps to the clock
// the last online login read: its pool changes are dated by it, and its
// "today" is the platform's.
TEST_F(DataCenterTest, AnOfflineLoginAfterARestartKeepsThePlatformsClockLastRead)
{
    loginOnline();
    LocalDbOpt& db = center->localDb(); // until the restart
    const QVector<TalentCatalogRecord> catalogues{catalog("c1", "a", "2020-01-01 00:00:00"),
                                                  catalog("c2", "b", "2020-01-01 00:00:00")};
    ASSERT_TRUE(db.saveTalentCatalogs(catalogues));
    ASSERT_TRUE(db.savePoolResumes({relation("p1", "r1", "2020-01-01 00:00:00", "2020-01-01 00:00:00")}));
    // A later online login that read no time leaves the kept clock alone.
    const QString told = calls.serverTime;
    calls.serverTime.clear();
    restart(&calls);
    setPlatformClockOffset(0);
    loginOnline();
    calls.serverTime = told;
    FakeCalls offlineCalls;
    offlineCalls.serverTime.clear();
    restart(&offlineCalls);
    // A new program: nothing read of the platform's clock yet.
    setPlatformClockOffset(0);
    center->setLoginMode(LoginModeOffline);
    QString message;
    ASSERT_EQ(center->login("hr01", "right-pw", message), 0) << message.toStdString();

    ASSERT_EQ(ResultKeptOffline, center->moveTalentPoolResumes({resume("r1")}, "c2"));
    QVector<TalentCatalogRecord> doomed{catalogues[0]};
    ASSERT_EQ(ResultKeptOffline, center->deleteTalentCatalog(doomed));
    QVector<LocalDbOpt::PendingPoolChange> pending;
    ASSERT_TRUE(center->localDb().queryPendingPoolChanges("hr-1", pending));
    ASSERT_EQ(pending.size(), 2);
    for (const LocalDbOpt::PendingPoolChange& c : pending)
        EXPECT_TRUE(onFakePlatformClock(c.time.toStdString())) << c.id.toStdString() << " " << c.time.toStdString();
    EXPECT_EQ(platformDate(), QDate(2030, 1, 2));
    EXPECT_TRUE(offlineCalls.calls.isEmpty()) << offlineCalls.calls.join(",").toStdString();
}

// A member of a group works in the group's pool, as the synchronisation
// keeps it under the group's owner: offline, moving and deleting its
// resumes change it here, and the next pass sends them as made, meeting
// nothing on the platform.
TEST_F(DataCenterTest, AGroupMembersOfflineChangesChangeTheGroupsPool)
{
    calls.account.userInfoVo.userType = "2";
    loginOnline();
    ASSERT_EQ(center->getLoginUser()->user.dataOwnerId, "admin-hr");
    QVector<TalentCatalogRecord> catalogues{catalog("c1", "a", "2020-01-01 00:00:00"),
                                            catalog("c2", "b", "2020-01-01 00:00:00")};
    QVector<TalentCatalogPoolRecord> entries{relation("p1", "r1", "2020-01-01 00:00:00", "2020-01-01 00:00:00"),
                                             relation("p2", "r2", "2020-01-01 00:00:00", "2020-01-01 00:00:00")};
    for (TalentCatalogRecord& c : catalogues)
        c.hrId = c.lastModifyBy = "admin-hr";
    for (TalentCatalogPoolRecord& r : entries)
        r.lastModifyBy = "admin-hr";
    LocalDbOpt& db = center->localDb();
    ASSERT_TRUE(db.saveTalentCatalogs(catalogues));
    ASSERT_TRUE(db.savePoolResumes(entries));
    calls.serverCatalogs = catalogues;
    for (const TalentCatalogPoolRecord& r : entries)
        calls.serverRelations[r.id] = r;

    center->setLoginMode(LoginModeOffline);
    ASSERT_EQ(ResultKeptOffline, center->moveTalentPoolResumes({resume("r1")}, "c2"));
    ASSERT_EQ(ResultKeptOffline, center->deleteTalentPoolResumes({resume("r2")}));
    TalentCatalogPoolRecord moved;
    ASSERT_TRUE(center->localPoolEntryOfResume("r1", moved));
    EXPECT_EQ(moved.tcId, "c2");
    EXPECT_FALSE(center->inLocalTalentPool("r2"));

    center->setLoginMode(LoginModeOnline);
    ASSERT_EQ(0, center->syncUserData(nullptr, nullptr)) << center->getLastError().toStdString();
    const DataCenterOpt::SyncSummary summary = center->lastSyncSummary();
    EXPECT_TRUE(summary.conflicts.isEmpty()) << summary.conflictReport.toStdString();
    EXPECT_EQ(summary.changesSettled, 2);
}

// A local copy whose search rows older builds saved with a new id each time
// is renumbered after the login's run, which says so while it works and
// ends on its own result; the next run finds nothing to do.
TEST_F(DataCenterTest, SearchRowsGrownByOlderSavesAreNumberedAfterTheRun)
{
    loginOnline();
    LocalDbOpt& db = center->localDb();
    ASSERT_TRUE(
        db.execSql(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 600) "
                                  "INSERT INTO JS_Resume_Simple (rowid, id, collectDate, \"desc\") "
                                  "SELECT 20000 + i * 9, printf('g%04d', i), '2024-01-01', '财务 ' || i FROM n")));
    const auto number = [&](const char* sql) {
        QSqlQuery q;
        return db.execQuery(QString::fromLatin1(sql), {}, q) && q.next() ? q.value(0).toLongLong() : -1;
    };
    const char* order = "SELECT group_concat(id) FROM (SELECT id FROM JS_Resume_Simple ORDER BY rowid)";
    QSqlQuery before;
    ASSERT_TRUE(db.execQuery(QString::fromLatin1(order), {}, before) && before.next());
    const QString ids = before.value(0).toString();
    before.finish();
    const qint64 rows = number("SELECT COUNT(*) FROM JS_Resume_Simple");

    g_reports.clear();
    ASSERT_EQ(center->syncUserData(nullptr, recordReport), 0);
    QStringList tidying;
    for (const Report& r : g_reports)
        if (r.message.startsWith(QString::fromUtf8("正在整理本地检索数据"))) {
            tidying << r.message;
            EXPECT_GT(r.percent, 0);
            EXPECT_LT(r.percent, 100);
            EXPECT_TRUE(r.count.isEmpty());
        }
    ASSERT_FALSE(tidying.isEmpty());
    EXPECT_EQ(tidying.last(), QString::fromUtf8("正在整理本地检索数据 %1/%1").arg(rows));
    EXPECT_EQ(g_reports.last().percent, 100);
    EXPECT_TRUE(g_reports.last().count.isEmpty());
    EXPECT_EQ(g_reports.last().message, QString::fromUtf8("同步完成,此次一共同步了0份简历!"));
    EXPECT_EQ(number("SELECT MAX(rowid) FROM JS_Resume_Simple"), rows);
    QSqlQuery after;
    ASSERT_TRUE(db.execQuery(QString::fromLatin1(order), {}, after) && after.next());
    EXPECT_EQ(after.value(0).toString(), ids);
    after.finish();
    // Each text entry went with its row, once the keyword indexes are made.
    ASSERT_TRUE(db.waitForSearchText(120 * 1000));
    EXPECT_EQ(number("SELECT COUNT(*) FROM JS_Resume_Simple s JOIN JS_Resume_Simple_Text t ON t.rowid = s.rowid "
                     "WHERE t.search_text = s.\"desc\""),
              rows);

    g_reports.clear();
    ASSERT_EQ(center->syncUserData(nullptr, recordReport), 0);
    for (const Report& r : g_reports)
        EXPECT_FALSE(r.message.startsWith(QString::fromUtf8("正在整理本地检索数据"))) << r.message.toStdString();
}
