// One user information call through the call layer (endpoint lookup,
// binding set-up, request, new connection, answer conversion) against one
// raw libcurl POST of the very same request bytes to the same stand-in
// server. Prints the ratio of the two after the benchmarks.

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <QCoreApplication>

#include <cstdio>
#include <memory>

#include "RawPost.h"
#include "SoapTestPeer.h"
#include "StandinLogin.h"
#include "StandinProcess.h"
#include "calls/ServiceCallOpt.h"
#include "data/center/ConfigOpt.h"
#include "data/center/LocalFileOpt.h"

namespace {

const char* const kOwner = "h0000000-0000-4000-8000-000000000001";
const char* const kPath = "/hr/services/UserInfoService.UserInfoServiceHttpSoap11Endpoint/";

ConfigOpt* g_config = nullptr;
ServiceCallOpt* g_calls = nullptr;
std::string g_url;
qk::test::SoapTestPeer::Request g_request;

bool callOnce()
{
    double credits = 0;
    return g_calls->userInfoCall().getUserCredits(kOwner, credits) && credits > 0;
}

bool postOnce()
{
    std::string answer;
    return qk::bench::postRecorded(g_url, g_request, answer)
           && answer.find("getUserCreditsResponse") != std::string::npos;
}

void BM_ServiceCallOpt(benchmark::State& state)
{
    for (auto _ : state)
        if (!callOnce())
            state.SkipWithError("call failed");
}
BENCHMARK(BM_ServiceCallOpt)->Unit(benchmark::kMicrosecond);

void BM_RawCurlPost(benchmark::State& state)
{
    for (auto _ : state)
        if (!postOnce())
            state.SkipWithError("post failed");
}
BENCHMARK(BM_RawCurlPost)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QK_APP_BUILD_DIR"))
        qputenv("QK_APP_BUILD_DIR", QK_BENCH_APP_DIR); // where the stand-in server is built
    QCoreApplication app(argc, argv);
    curl_global_init(CURL_GLOBAL_DEFAULT);
    ConfigOpt config;
    LocalFileOpt files;
    ServiceCallOpt calls(config, files);
    g_config = &config;
    g_calls = &calls;

    // The request bytes the call layer sends after the owner's login,
    // recorded once.
    qk::test::StandinProcess server;
    if (!server.ok() || !qk::test::loginAs(server.url("/"), "hr_demo")) {
        std::fprintf(stderr, "stand-in server or login missing\n");
        return 1;
    }
    {
        qk::test::SoapTestPeer peer;
        config.setValue(QStringLiteral("UserInfoService"), QString::fromStdString(peer.url(kPath)));
        double credits = 0;
        calls.userInfoCall().getUserCredits(kOwner, credits);
        g_request = peer.lastRequest();
    }
    if (g_request.body.empty()) {
        std::fprintf(stderr, "stand-in server or recorded request missing\n");
        return 1;
    }
    g_url = server.url(kPath);
    config.setValue(QStringLiteral("UserInfoService"), QString::fromStdString(g_url));

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();

    const int n = 300;
    const double viaCalls = qk::bench::secondsFor(callOnce, n);
    const double raw = qk::bench::secondsFor(postOnce, n);
    std::printf("getUserCredits through ServiceCallOpt / raw libcurl POST of the same bytes: %.2f "
                "(%.1f us vs %.1f us per call)\n",
                viaCalls / raw, viaCalls / n * 1e6, raw / n * 1e6);
    curl_global_cleanup();
    return 0;
}
