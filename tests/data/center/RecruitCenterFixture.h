#pragma once
// The data center with scripted recruitment groups: a group member (his
// data belongs to the administrator "owner-1") whose take-office id is
// "tor-1" and whose company is "company-1", and one remote operation as a
// table row.

#include <functional>

#include "tests/data/center/DataCenterFixture.h"
#include "tests/data/center/FakeRecruitCalls.h"

class RecruitCenterTest : public DataCenterTest
{
protected:
    void SetUp() override
    {
        DataCenterTest::SetUp();
        calls.account.userInfoVo.userType = "2";
        calls.groupAdminId = "owner-1";
        calls.takeOfficeId = "tor-1";
        calls.company.id = "company-1";
    }
    void loginWithCompany()
    {
        loginOnline();
        ASSERT_EQ(0, center->loadCompanyInfo());
    }
};

// One operation run as a page would, and its result when the call fails.
struct CenterOperation
{
    const char* name;
    std::function<int(DataCenterOpt&)> run;
    int failed;
};
