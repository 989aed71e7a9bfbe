#pragma once
// Stand-in tests of the print, package consumption, rebate, web login and
// outside-site binding services: one server per test suite, bindings made
// per call as the call layer makes them, logged in as the demo account
// unless a test logs in another (reset after each test).

#include <gtest/gtest.h>

#include "ExtrasWire.h"
#include "StandinSession.h"

namespace qk::test::extras {

/// Requests go as the client's do after the demo account's login: with
/// its name in the header and its session.
class ExtrasStandinTest : public StandinSuiteTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StandinSuiteTest::SetUp());
        ASSERT_TRUE(loginAs(server->url("/"), "hr_demo"));
    }
};

/// A binding aimed at a path of the running stand-in.
template <class Proxy>
struct On : Binding<Proxy>
{
    On(const qk::soap::ServiceDescription& service, const char* path)
        : Binding<Proxy>(service, ExtrasStandinTest::server->url(path))
    {
    }
};

} // namespace qk::test::extras
