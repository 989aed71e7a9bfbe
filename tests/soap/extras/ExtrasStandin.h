#pragma once
// Stand-in tests of the print, package consumption, rebate, web login and
// outside-site binding services: one server per test suite, bindings made
// per call as the call layer makes them, no user-name header unless a test
// sets one (it is reset after each test).

#include <gtest/gtest.h>

#include "ExtrasWire.h"
#include "StandinSession.h"

namespace qk::test::extras {

using ExtrasStandinTest = StandinSuiteTest;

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
