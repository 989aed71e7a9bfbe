#pragma once
// Changes to the pool made on the platform, as the account's other client
// makes them, for the tests of what a pass brings here.
#include "tests/pages/PageHarness.h"
#include "tests/support/TestText.h"

#include <gtest/gtest.h>

// The catalogue deleted with its resumes, stamped a minute on so that the
// next pass counts it as newer than what this client holds.
inline void deleteCatalogueOnPlatform(const qk::test::OnlineClient& client, const char* catalogueId)
{
    const QString now = u("datetime('now', 'localtime', '+1 minute')");
    ASSERT_TRUE(client.serverExec(
        u("UPDATE talent_catalog SET del_flag = '1', last_modify_time = %1 WHERE id = ?").arg(now), {u(catalogueId)}));
    ASSERT_TRUE(client.serverExec(
        u("UPDATE talent_pool_relation SET del_flag = '1', last_modify_time = %1 WHERE catalog_id = ?").arg(now),
        {u(catalogueId)}));
    ASSERT_TRUE(
        client.serverExec(u("UPDATE catalog_resume SET del_flag = '1' WHERE catalog_id = ?"), {u(catalogueId)}));
}
