#pragma once
// 赵强 (kRivalAccount) is hr_demo's chat friend in the seed; the sharing
// tests end and restore that friendship on the stand-in server.
#include "tests/pages/PageHarness.h"
#include "tests/support/TestText.h"

#include <gtest/gtest.h>

namespace qk::test {

inline constexpr const char* kDemoAccount = "a0000000-0000-4000-8000-000000000001";
inline constexpr const char* kRivalAccount = "a0000000-0000-4000-8000-000000000601";

// Both rows of the friendship kept (friends) or deleted, and checked so.
inline void setRivalFriendship(const OnlineClient& client, bool friends)
{
    ASSERT_TRUE(client.serverExec(
        u("UPDATE friend SET del_flag = ? WHERE (account_id = ? AND friend_account_id = ?) "
          "OR (account_id = ? AND friend_account_id = ?)"),
        {friends ? u("0") : u("1"), u(kDemoAccount), u(kRivalAccount), u(kRivalAccount), u(kDemoAccount)}));
    ASSERT_EQ(friends ? 2 : 0, client
                                   .serverColumn(u("SELECT account_id FROM friend WHERE del_flag = '0' AND "
                                                   "((account_id = ? AND friend_account_id = ?) OR "
                                                   "(account_id = ? AND friend_account_id = ?))"),
                                                 {u(kDemoAccount), u(kRivalAccount), u(kRivalAccount), u(kDemoAccount)})
                                   .size());
}

} // namespace qk::test
