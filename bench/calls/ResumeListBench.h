#pragma once
// The frame of the benchmarks that read a long resume list: the list read
// through the call layer against a raw libcurl POST of the same request
// bytes to the same stand-in server plus a libxml2 parse of the answer.
// Records the request once, starts the stand-in, fills its database, runs
// both benchmarks and prints their ratio.

#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include "RawPost.h"
#include "SoapTestPeer.h"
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
    int resumes;               // how many resumeVos the answer carries
    const char* fills;         // what the stand-in's database is filled with
    const char* callBenchmark; // the name of the call-layer benchmark
    const char* reading;       // one run, for messages ("listing")
    const char* shortfall;     // printf format (%d: resumes) when a list falls short
    const char* ratio;         // printf format (%d: resumes) before the ratio
    bool (*fill)(const QString& databasePath);
    bool (*viaCalls)(ServiceCallOpt& calls); // true when it read every resume
};

namespace detail {
inline const ResumeListBench* g_bench = nullptr;
inline ServiceCallOpt* g_calls = nullptr;
inline std::string g_url;
inline qk::test::SoapTestPeer::Request g_request;

inline bool callOnce()
{
    return g_bench->viaCalls(*g_calls);
}

inline bool postAndParseOnce()
{
    std::string answer;
    if (!postRecorded(g_url, g_request, answer))
        return false;
    xmlDoc* doc = xmlReadMemory(answer.data(), int(answer.size()), "answer.xml", nullptr, XML_PARSE_NONET);
    const bool parsed = doc && countElements(xmlDocGetRootElement(doc), "resumeVos") == g_bench->resumes;
    xmlFreeDoc(doc);
    return parsed;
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
    qk::soap::setHeaderUserName("hr_demo");
    const QString service = QString::fromUtf8(bench.service);

    // The request bytes the call layer sends, recorded once.
    {
        qk::test::SoapTestPeer peer;
        config.setValue(service, QString::fromStdString(peer.url(bench.path)));
        callOnce();
        g_request = peer.lastRequest();
    }
    qk::test::StandinProcess server;
    if (!server.ok() || g_request.body.empty() || !bench.fill(server.databasePath())) {
        std::fprintf(stderr, "stand-in server, its %s or the recorded request missing\n", bench.fills);
        return 1;
    }
    g_url = server.url(bench.path);
    config.setValue(service, QString::fromStdString(g_url));
    if (!callOnce() || !postAndParseOnce()) {
        std::fprintf(stderr, bench.shortfall, bench.resumes);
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

    const int n = 20;
    const double viaCalls = secondsFor(callOnce, n);
    const double raw = secondsFor(postAndParseOnce, n);
    std::printf(bench.ratio, bench.resumes);
    std::printf(" through the call layer / raw libcurl POST + libxml2 parse: %.2f (%.1f ms vs %.1f ms per %s)\n",
                viaCalls / raw, viaCalls / n * 1e3, raw / n * 1e3, bench.reading);
    xmlCleanupParser();
    curl_global_cleanup();
    return 0;
}

} // namespace qk::bench
