// Reading the applicants of a position with 1,000 applications through the
// call layer (endpoint lookup, binding, request with its condition and
// page, new connection, the answer read into 1,000 ResumeRecords with every
// text made page-safe) against a raw libcurl POST of the same request bytes
// to the same stand-in server plus a libxml2 parse of the answer into a
// tree. Prints the ratio after the benchmarks.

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

const char* const kTakeOffice = "t0000000-0000-4000-8000-000000000001";
const char* const kCompany = "c0000000-0000-4000-8000-000000000001";
const char* const kPath = "/hr/services/ApplicantResumeService.ApplicantResumeServiceHttpSoap11Endpoint/";
const char* const kPosition = "p9000000-0000-4000-8000-000000000001";
constexpr int kApplicants = 1000;

ServiceCallOpt* g_calls = nullptr;
std::string g_url;
qk::test::SoapTestPeer::Request g_request;

// A released position of the demo company with kApplicants applications of
// their own resumes, written straight into the stand-in's database.
bool fillPosition(const QString& databasePath)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench"));
    db.setDatabaseName(databasePath);
    if (!db.open())
        return false;
    QSqlQuery q(db);
    bool ok = db.transaction()
              && q.exec(
                  QStringLiteral("INSERT INTO position (id, company_id, hr_id, name, kind, work_location, salary, "
                                 "head_count, state, release_time, create_time) VALUES ('%1', '%2', "
                                 "'h0000000-0000-4000-8000-000000000001', '千人应聘的职位', '1', '110000', "
                                 "'15000-25000', 5, '1', '2030-01-01 09:00:00', '2030-01-01 08:00:00')")
                      .arg(QLatin1String(kPosition), QLatin1String(kCompany)));
    QSqlQuery resume(db), applied(db);
    ok = ok
         && resume.prepare(QStringLiteral(
             "INSERT INTO resume (id, js_id, resume_name, name, gender, birthday, mobile_phone, email, max_edu, "
             "max_school, work_long, last_company, hope_professional, hope_industry, work_locations, "
             "self_evaluation, source_from, create_time, last_modify_time) VALUES (?, ?, ?, ?, '女', "
             "'1992-01-01', ?, ?, '本科', '示例大学', '5', ?, 'Java开发工程师', '计算机软件', '北京;上海', ?, '1', "
             "'2030-01-01 00:00:00', '2030-01-01 00:00:00')"))
         && applied.prepare(QStringLiteral("INSERT INTO applicant (id, position_id, resume_id, recruit_status, "
                                           "apply_time, status_time, read_flag) VALUES (?, ?, ?, '-1', ?, ?, '0')"));
    for (int i = 0; ok && i < kApplicants; ++i) {
        const QString n = QString::number(i).rightJustified(6, QLatin1Char('0'));
        const QString id = QStringLiteral("r9100000-0000-4000-8000-000000") + n;
        const QString time = QStringLiteral("2030-01-02 %1:%2:00")
                                 .arg(i / 60 % 24, 2, 10, QLatin1Char('0'))
                                 .arg(i % 60, 2, 10, QLatin1Char('0'));
        resume.addBindValue(id);
        resume.addBindValue(QStringLiteral("j9100000-0000-4000-8000-000000") + n);
        resume.addBindValue(QStringLiteral("应聘者%1的简历").arg(i));
        resume.addBindValue(QStringLiteral("应聘者%1").arg(i));
        resume.addBindValue(QStringLiteral("138") + n + QStringLiteral("00"));
        resume.addBindValue(QStringLiteral("a%1@mail.example.com").arg(i));
        resume.addBindValue(QStringLiteral("\"示例\" & 公司 %1").arg(i));
        resume.addBindValue(QStringLiteral("五年 Java 与 Spring 开发，熟悉数据库。\n带过 3 人团队。"));
        applied.addBindValue(QStringLiteral("y9100000-0000-4000-8000-000000") + n);
        applied.addBindValue(QLatin1String(kPosition));
        applied.addBindValue(id);
        applied.addBindValue(time);
        applied.addBindValue(time);
        ok = resume.exec() && applied.exec();
    }
    ok = ok && db.commit();
    if (!ok)
        std::fprintf(stderr, "filling the position: %s\n", qPrintable(db.lastError().text()));
    db.close();
    return ok;
}

bool readOnce()
{
    SearcherConditionRecord condition;
    condition.hrId = kTakeOffice;
    SearcherQueryParam page;
    page.pageNo = 1;
    page.pageSize = kApplicants;
    QVector<ResumeRecord> resumes;
    return g_calls->applicantResumeCall().searchPositionResumes(kPosition, condition, page, resumes, false)
           && resumes.size() == kApplicants;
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
    const bool parsed = doc && countElements(xmlDocGetRootElement(doc), "resumeVos") == kApplicants;
    xmlFreeDoc(doc);
    return parsed;
}

void BM_ApplicantsThroughCallLayer(benchmark::State& state)
{
    for (auto _ : state)
        if (!readOnce())
            state.SkipWithError("reading failed");
}
BENCHMARK(BM_ApplicantsThroughCallLayer)->Unit(benchmark::kMillisecond);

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
        config.setValue(QStringLiteral("ApplicantResumeService"), QString::fromStdString(peer.url(kPath)));
        readOnce();
        g_request = peer.lastRequest();
    }
    qk::test::StandinProcess server;
    if (!server.ok() || g_request.body.empty() || !fillPosition(server.databasePath())) {
        std::fprintf(stderr, "stand-in server, its applicants or the recorded request missing\n");
        return 1;
    }
    g_url = server.url(kPath);
    config.setValue(QStringLiteral("ApplicantResumeService"), QString::fromStdString(g_url));
    if (!readOnce() || !postAndParseOnce()) {
        std::fprintf(stderr, "the position does not list %d applicants\n", kApplicants);
        return 1;
    }

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();

    const int n = 20;
    const double viaCalls = qk::bench::secondsFor(readOnce, n);
    const double raw = qk::bench::secondsFor(postAndParseOnce, n);
    std::printf("the %d applicants of a position through the call layer / raw libcurl POST + libxml2 parse: %.2f "
                "(%.1f ms vs %.1f ms per reading)\n",
                kApplicants, viaCalls / raw, viaCalls / n * 1e3, raw / n * 1e3);
    xmlCleanupParser();
    curl_global_cleanup();
    return 0;
}
