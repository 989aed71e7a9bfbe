// The talent-pool merge on its own: the scripted call layer against a real
// local database file.

#include "data/center/TalentPoolSync.h"
#include "data/localdb/LocalDbOpt.h"
#include "tests/data/center/FakeCalls.h"
#include "tests/data/center/PoolRecords.h"
#include "tests/support/TempAppDir.h"

#include <gtest/gtest.h>

namespace {

class TalentPoolSyncTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(app.copyFromBuild("qk_db_local.db"));
        ASSERT_TRUE(db.open());
    }
    void TearDown() override { db.close(); }

    TempAppDir app;
    LocalDbOpt db;
    FakeCalls calls;
};

} // namespace

// A deletion on either side travels with the newer copy, for catalogues and
// relations alike.
TEST_F(TalentPoolSyncTest, DeletionsFollowTheNewerCopy)
{
    struct Case
    {
        const char* id;
        const char* localTime;
        char localFlag;
        const char* serverTime;
        char serverFlag;
        bool deletedAfter;
        bool sent;
    } cases[] = {
        {"1", "2021-01-01 00:00:00", 'U', "2022-01-01 00:00:00", 'D', true, false},  // deleted there later
        {"2", "2023-01-01 00:00:00", 'U', "2022-01-01 00:00:00", 'D', false, true},  // changed here later
        {"3", "2021-01-01 00:00:00", 'D', "2022-01-01 00:00:00", 'U', false, false}, // restored there later
        {"4", "2023-01-01 00:00:00", 'D', "2022-01-01 00:00:00", 'U', true, true},   // deleted here later
    };
    QVector<TalentCatalogRecord> localCatalogList;
    QVector<TalentCatalogPoolRecord> localRelations;
    QStringList sentCatalogs, sentRelations;
    for (const Case& c : cases) {
        const std::string k = std::string("k") + c.id, q = std::string("q") + c.id, r = std::string("r") + c.id;
        localCatalogList.append(catalog(k.c_str(), "here", c.localTime, c.localFlag));
        calls.serverCatalogs.append(catalog(k.c_str(), "there", c.serverTime, c.serverFlag));
        localRelations.append(relation(q.c_str(), r.c_str(), c.localTime, "", c.localFlag));
        calls.serverRelations[q] = relation(q.c_str(), r.c_str(), c.serverTime, "", c.serverFlag);
        if (c.sent) {
            const QString flag = QChar(c.localFlag);
            sentCatalogs << QString::fromStdString(k) + ":" + flag;
            sentRelations << QString::fromStdString(q) + ":" + flag;
        }
    }
    db.saveTalentCatalogs(localCatalogList);
    db.savePoolResumes(localRelations);

    TalentPoolSync(&calls, db, "hr-1", nullptr).run();

    EXPECT_EQ(ids(calls.sentCatalogs), sentCatalogs);
    EXPECT_EQ(ids(calls.sentRelations), sentRelations);
    const auto catalogsAfter = localCatalogs(db);
    std::map<std::string, TalentCatalogPoolRecord> relationsAfter;
    db.queryPoolResumeMap("hr-1", relationsAfter, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const char* expected = c.deletedAfter ? "1" : "0";
        const QString k = QStringLiteral("k") + c.id;
        ASSERT_TRUE(catalogsAfter.contains(k));
        EXPECT_EQ(catalogsAfter.value(k).delFlag, expected);
        EXPECT_EQ(catalogsAfter.value(k).catalogName, c.sent ? "here" : "there");
        const std::string q = std::string("q") + c.id;
        ASSERT_EQ(relationsAfter.count(q), 1u);
        EXPECT_EQ(relationsAfter[q].delFlag, expected);
    }
}
