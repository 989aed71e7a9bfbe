#pragma once
// The frame of the benchmarks that read a long resume list: the list read
// through the call layer against a raw libcurl POST of the same request
// bytes to the same stand-in server plus a libxml2 parse of the answer.
// Records the request once, starts the stand-in, fills its database, runs
// both benchmarks, then prints both side by side: medians of rounds in
// which the two take turns, wall time and this process's CPU time (the
// client's share; the stand-in runs in its own process).
//
// Environment: the list's length in the variable the benchmark names
// (1,000, the longest page, when unset), QK_BENCH_ROUNDS (5) and QK_BENCH_ROUND_CALLS (4 calls
// of each per round).

#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "RawPost.h"
#include "SoapTestPeer.h"
#include "StandinLogin.h"
#include "StandinProcess.h"
#include "calls/ServiceCallOpt.h"
#include "data/center/ConfigOpt.h"
#include "data/center/LocalFileOpt.h"
#include "soap/common/Envelope.h"

namespace qk::bench {

/// Writes rows straight into the stand-in's database in one transaction;
/// says what failed while filling `what`.
inline bool fillDatabase(const QString& databasePath, const char* what, const std::function<bool(QSqlDatabase&)>& fill)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench"));
    db.setDatabaseName(databasePath);
    if (!db.open())
        return false;
    const bool ok = db.transaction() && fill(db) && db.commit();
    if (!ok)
        std::fprintf(stderr, "filling the %s: %s\n", what, qPrintable(db.lastError().text()));
    db.close();
    return ok;
}

inline int countElements(xmlNode* node, const char* name)
{
    int n = 0;
    for (; node; node = node->next) {
        if (node->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<const char*>(node->name), name) == 0)
            ++n;
        n += countElements(node->children, name);
    }
    return n;
}

/// One list benchmark: where the list lives and how to read it.
struct ResumeListBench
{
    const char* service;       // the endpoint's setting
    const char* path;          // the service's path on the stand-in
    const char* sizeVariable;  // the environment variable with the list's length
    const char* fills;         // what the stand-in's database is filled with
    const char* callBenchmark; // the name of the call-layer benchmark
    const char* reading;       // one run, for messages ("listing")
    const char* shortfall;     // printf format (%d: resumes) when a list falls short
    const char* title;         // printf format (%d: resumes) of the table's title
    bool (*fill)(const QString& databasePath, int resumes);
    bool (*viaCalls)(ServiceCallOpt& calls, int resumes); // true when it read every resume
};

/// A positive count from the environment, or fallback.
inline int countFromEnvironment(const char* name, int fallback)
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue(name, &ok);
    return ok && n > 0 ? n : fallback;
}

/// The stand-in answers at most this many rows on one page, as the platform does.
constexpr int kLongestPage = 1000;

namespace detail {
inline const ResumeListBench* g_bench = nullptr;
inline ServiceCallOpt* g_calls = nullptr;
inline std::string g_url;
inline qk::test::SoapTestPeer::Request g_request;
inline int g_resumes = 1000;

inline bool callOnce()
{
    return g_bench->viaCalls(*g_calls, g_resumes);
}

inline bool postAndParseOnce()
{
    std::string answer;
    if (!postRecorded(g_url, g_request, answer))
        return false;
    xmlDoc* doc = xmlReadMemory(answer.data(), int(answer.size()), "answer.xml", nullptr, XML_PARSE_NONET);
    const bool parsed = doc && countElements(xmlDocGetRootElement(doc), "resumeVos") == g_resumes;
    xmlFreeDoc(doc);
    return parsed;
}
/// Wall and CPU milliseconds per run, one round of each.
struct Timing
{
    double wallMs = 0;
    double cpuMs = 0;
};

inline double cpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

inline Timing timeRound(bool (*one)(), int calls)
{
    const auto wall = std::chrono::steady_clock::now();
    const double cpu = cpuSeconds();
    for (int i = 0; i < calls; ++i)
        one();
    return {std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall).count() / calls,
            (cpuSeconds() - cpu) * 1e3 / calls};
}

inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

/// Rounds in which the two take turns, so that a busy machine weighs on
/// both alike; prints the medians side by side.
inline void printSideBySide(const char* title)
{
    const int rounds = countFromEnvironment("QK_BENCH_ROUNDS", 5);
    const int calls = countFromEnvironment("QK_BENCH_ROUND_CALLS", 4);
    std::vector<double> oursWall, oursCpu, refWall, refCpu, wallRatio, cpuRatio;
    for (int r = 0; r < rounds; ++r) {
        const Timing ours = timeRound(callOnce, calls);
        const Timing ref = timeRound(postAndParseOnce, calls);
        oursWall.push_back(ours.wallMs);
        oursCpu.push_back(ours.cpuMs);
        refWall.push_back(ref.wallMs);
        refCpu.push_back(ref.cpuMs);
        wallRatio.push_back(ours.wallMs / ref.wallMs);
        cpuRatio.push_back(ours.cpuMs / ref.cpuMs);
    }
    const double ow = median(oursWall), oc = median(oursCpu), rw = median(refWall), rc = median(refCpu);
    std::printf("\n");
    std::printf(title, g_resumes);
    std::printf(", medians of %d rounds of %d calls each\n", rounds, calls);
    std::printf("%-44s %12s %16s\n", "", "wall ms", "client CPU ms");
    std::printf("%-44s %12.1f %16.1f\n", "through the call layer (ours)", ow, oc);
    std::printf("%-44s %12.1f %16.1f\n", "raw libcurl POST + libxml2 parse (reference)", rw, rc);
    std::printf("%-44s %11.2fx %15.2fx\n", "ours / reference", ow / rw, oc / rc);
    // A busy machine moves both sides of a round together; the ratio within
    // each round is steadier than the ratio of the medians.
    std::printf("%-44s %11.2fx %15.2fx\n", "median of the rounds' own ratios", median(wallRatio), median(cpuRatio));
    std::printf(
        "%-44s %5.2f-%.2fx %9.2f-%.2fx\n", "range of the rounds' ratios",
        *std::min_element(wallRatio.begin(), wallRatio.end()), *std::max_element(wallRatio.begin(), wallRatio.end()),
        *std::min_element(cpuRatio.begin(), cpuRatio.end()), *std::max_element(cpuRatio.begin(), cpuRatio.end()));
}
} // namespace detail

/// The benchmark program's main.
inline int runResumeListBench(int argc, char** argv, const ResumeListBench& bench)
{
    using namespace detail;
    if (qEnvironmentVariableIsEmpty("QK_APP_BUILD_DIR"))
        qputenv("QK_APP_BUILD_DIR", QK_BENCH_APP_DIR); // where the stand-in server is built
    QCoreApplication app(argc, argv);
    curl_global_init(CURL_GLOBAL_DEFAULT);
    xmlInitParser();
    ConfigOpt config;
    LocalFileOpt files;
    ServiceCallOpt calls(config, files);
    g_bench = &bench;
    g_calls = &calls;
    g_resumes = countFromEnvironment(bench.sizeVariable, kLongestPage);
    if (g_resumes > kLongestPage) {
        std::fprintf(stderr, "%s: one page holds at most %d resumes; reading %d\n", bench.sizeVariable, kLongestPage,
                     kLongestPage);
        g_resumes = kLongestPage;
    }
    const QString service = QString::fromUtf8(bench.service);
    qk::test::StandinProcess server;
    const bool loggedIn = server.ok() && qk::test::loginAs(server.url("/"), "hr_demo");

    // The request bytes the call layer sends after the login, recorded once.
    {
        qk::test::SoapTestPeer peer;
        config.setValue(service, QString::fromStdString(peer.url(bench.path)));
        callOnce();
        g_request = peer.lastRequest();
    }
    if (!loggedIn || g_request.body.empty() || !bench.fill(server.databasePath(), g_resumes)) {
        std::fprintf(stderr, "stand-in server, its %s or the recorded request missing\n", bench.fills);
        return 1;
    }
    g_url = server.url(bench.path);
    config.setValue(service, QString::fromStdString(g_url));
    if (!callOnce() || !postAndParseOnce()) {
        std::fprintf(stderr, bench.shortfall, g_resumes);
        std::fputc('\n', stderr);
        return 1;
    }

    const std::string failed = std::string(bench.reading) + " failed";
    benchmark::RegisterBenchmark(bench.callBenchmark, [&failed](benchmark::State& state) {
        for (auto _ : state)
            if (!callOnce())
                state.SkipWithError(failed.c_str());
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_RawPostAndLibxml2Parse", [](benchmark::State& state) {
        for (auto _ : state)
            if (!postAndParseOnce())
                state.SkipWithError("post or parse failed");
    })->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();

    printSideBySide(bench.title);
    xmlCleanupParser();
    curl_global_cleanup();
    return 0;
}

} // namespace qk::bench
