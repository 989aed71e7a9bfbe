// Listing a favourites catalogue of 1,000 resumes through the call layer
// (endpoint lookup, binding, request, new connection, the answer read into
// 1,000 ResumeRecords with every text made page-safe) against a raw libcurl
// POST of the same request bytes to the same stand-in server plus a libxml2
// parse of the answer into a tree. Prints the ratio after the benchmarks.

#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <cstdio>
#include <cstring>

#include "RawPost.h"
#include "SoapTestPeer.h"
#include "StandinProcess.h"
#include "calls/ServiceCallOpt.h"
#include "convert/Records.h"
#include "data/center/ConfigOpt.h"
#include "data/center/LocalFileOpt.h"
#include "soap/common/Envelope.h"

namespace {

const char* const kOwner = "h0000000-0000-4000-8000-000000000001";
const char* const kPath = "/hr/services/FavoritesService.FavoritesServiceHttpSoap11Endpoint/";
const char* const kCatalogue = "fc900000-0000-4000-8000-000000000001";
constexpr int kResumes = 1000;

ServiceCallOpt* g_calls = nullptr;
std::string g_url;
qk::test::SoapTestPeer::Request g_request;

// A catalogue of kResumes platform resumes kept by the demo recruiter,
// written straight into the stand-in's database.
bool fillCatalogue(const QString& databasePath)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench"));
    db.setDatabaseName(databasePath);
    if (!db.open())
        return false;
    QSqlQuery q(db);
    bool ok = db.transaction()
              && q.exec(QStringLiteral("INSERT INTO favorites_catalog (id, hr_id, name, create_time) VALUES ('%1', "
                                       "'%2', '千份简历', '2030-01-01 00:00:00')")
                            .arg(QLatin1String(kCatalogue), QLatin1String(kOwner)));
    QSqlQuery resume(db), kept(db);
    ok = ok
         && resume.prepare(QStringLiteral(
             "INSERT INTO resume (id, js_id, resume_name, name, gender, birthday, mobile_phone, email, max_edu, "
             "max_school, work_long, last_company, hope_professional, hope_industry, work_locations, "
             "self_evaluation, source_from, create_time, last_modify_time) VALUES (?, ?, ?, ?, '男', "
             "'1990-01-01', ?, ?, '本科', '示例大学', '5', ?, 'C/C++开发工程师', '计算机软件', '北京;上海', ?, '1', "
             "'2030-01-01 00:00:00', '2030-01-01 00:00:00')"))
         && kept.prepare(QStringLiteral("INSERT INTO favorites_resume (id, catalog_id, hr_id, resume_id, resume_no, "
                                        "collect_time) VALUES (?, ?, ?, ?, ?, ?)"));
    for (int i = 0; ok && i < kResumes; ++i) {
        const QString n = QString::number(i).rightJustified(6, QLatin1Char('0'));
        const QString id = QStringLiteral("r9000000-0000-4000-8000-000000") + n;
        resume.addBindValue(id);
        resume.addBindValue(QStringLiteral("j9000000-0000-4000-8000-000000") + n);
        resume.addBindValue(QStringLiteral("候选人%1的简历").arg(i));
        resume.addBindValue(QStringLiteral("候选人%1").arg(i));
        resume.addBindValue(QStringLiteral("139") + n + QStringLiteral("00"));
        resume.addBindValue(QStringLiteral("c%1@mail.example.com").arg(i));
        resume.addBindValue(QStringLiteral("\"示例\" & 公司 %1").arg(i));
        resume.addBindValue(QStringLiteral("五年 C++ 与 Qt 开发，熟悉网络与数据库。\n带过 5 人团队。"));
        kept.addBindValue(QStringLiteral("fr900000-0000-4000-8000-000000") + n);
        kept.addBindValue(QLatin1String(kCatalogue));
        kept.addBindValue(QLatin1String(kOwner));
        kept.addBindValue(id);
        kept.addBindValue(QStringLiteral("BENCH") + n);
        kept.addBindValue(QStringLiteral("2030-01-01 00:00:00"));
        ok = resume.exec() && kept.exec();
    }
    ok = ok && db.commit();
    if (!ok)
        std::fprintf(stderr, "filling the catalogue: %s\n", qPrintable(db.lastError().text()));
    db.close();
    return ok;
}

bool listOnce()
{
    SearcherConditionRecord condition;
    condition.catalogId = kCatalogue;
    condition.isContainChild = "0";
    SearcherQueryParam page;
    page.pageNo = 1;
    page.pageSize = kResumes;
    QVector<ResumeRecord> resumes;
    return g_calls->favoritesCall().searchFavoritesResumes(kOwner, condition, page, resumes, false)
           && resumes.size() == kResumes;
}

int countElements(xmlNode* node, const char* name)
{
    int n = 0;
    for (; node; node = node->next) {
        if (node->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<const char*>(node->name), name) == 0)
            ++n;
        n += countElements(node->children, name);
    }
    return n;
}

bool postAndParseOnce()
{
    std::string answer;
    if (!qk::bench::postRecorded(g_url, g_request, answer))
        return false;
    xmlDoc* doc = xmlReadMemory(answer.data(), int(answer.size()), "answer.xml", nullptr, XML_PARSE_NONET);
    const bool parsed = doc && countElements(xmlDocGetRootElement(doc), "resumeVos") == kResumes;
    xmlFreeDoc(doc);
    return parsed;
}

void BM_ListThroughCallLayer(benchmark::State& state)
{
    for (auto _ : state)
        if (!listOnce())
            state.SkipWithError("listing failed");
}
BENCHMARK(BM_ListThroughCallLayer)->Unit(benchmark::kMillisecond);

void BM_RawPostAndLibxml2Parse(benchmark::State& state)
{
    for (auto _ : state)
        if (!postAndParseOnce())
            state.SkipWithError("post or parse failed");
}
BENCHMARK(BM_RawPostAndLibxml2Parse)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QK_APP_BUILD_DIR"))
        qputenv("QK_APP_BUILD_DIR", QK_BENCH_APP_DIR); // where the stand-in server is built
    QCoreApplication app(argc, argv);
    curl_global_init(CURL_GLOBAL_DEFAULT);
    xmlInitParser();
    ConfigOpt config;
    LocalFileOpt files;
    ServiceCallOpt calls(config, files);
    g_calls = &calls;
    qk::soap::setHeaderUserName("hr_demo");

    // The request bytes the call layer sends, recorded once.
    {
        qk::test::SoapTestPeer peer;
        config.setValue(QStringLiteral("FavoritesService"), QString::fromStdString(peer.url(kPath)));
        listOnce();
        g_request = peer.lastRequest();
    }
    qk::test::StandinProcess server;
    if (!server.ok() || g_request.body.empty() || !fillCatalogue(server.databasePath())) {
        std::fprintf(stderr, "stand-in server, its catalogue or the recorded request missing\n");
        return 1;
    }
    g_url = server.url(kPath);
    config.setValue(QStringLiteral("FavoritesService"), QString::fromStdString(g_url));
    if (!listOnce() || !postAndParseOnce()) {
        std::fprintf(stderr, "the catalogue does not list %d resumes\n", kResumes);
        return 1;
    }

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();

    const int n = 20;
    const double viaCalls = qk::bench::secondsFor(listOnce, n);
    const double raw = qk::bench::secondsFor(postAndParseOnce, n);
    std::printf("a catalogue of %d resumes through the call layer / raw libcurl POST + libxml2 parse: %.2f "
                "(%.1f ms vs %.1f ms per listing)\n",
                kResumes, viaCalls / raw, viaCalls / n * 1e3, raw / n * 1e3);
    xmlCleanupParser();
    curl_global_cleanup();
    return 0;
}
