// Requests served at once, in-process, through a sample service's handler:
// readers run side by side and beside the writer, and writes that depend
// on what the request read are never lost, however the requests interleave
// and whatever another program (the file server) writes to the file.

#include <gtest/gtest.h>

#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "InProcessStandin.h"
#include "SampleServiceClient.h"
#include "SampleServiceServer.h"
#include "standin/HandlerSupport.h"

#include <sqlite3.h>

QK_STANDIN_SERVICE(SampleService::SampleServiceSoap11BindingService, SampleService::serviceDescription,
                   "/services/SampleService")
// The requests' timing is the subject here, not their caller.
QK_STANDIN_OPEN_BEFORE_LOGIN(SampleService::serviceDescription, "ping")

namespace {

// Requests that wait for each other: each says it has come and waits
// (at most a few seconds) until `count` of them have.
std::mutex g_meetLock;
std::condition_variable g_met;
int g_arrived = 0;

bool meet(int count)
{
    std::unique_lock<std::mutex> lock(g_meetLock);
    ++g_arrived;
    g_met.notify_all();
    return g_met.wait_for(lock, std::chrono::seconds(5), [count] { return g_arrived >= count; });
}

} // namespace

// text "add": reads the counter and writes it back one higher (the value
// written is the answer); "meet-add" waits for `count` requests between
// the read and the write. "read-meet" / "write-meet": reads (or writes)
// and then waits for `count` requests to be in their handlers at once;
// answers "met" or "alone".
int SampleService::SampleServiceSoap11BindingService::ping(_ns1__ping* req, _ns1__pingResponse& resp)
{
    using namespace qk::standin;
    const QString what = toQString(req ? req->text : nullptr);
    const int count = req && req->count ? *req->count : 2;
    if (what == QLatin1String("add") || what == QLatin1String("meet-add")) {
        const int seen = scalar(QStringLiteral("SELECT credits FROM account WHERE account_name = 'hr_demo'")).toInt();
        if (what == QLatin1String("meet-add"))
            meet(count);
        if (changed(QStringLiteral("UPDATE account SET credits = ? WHERE account_name = 'hr_demo'"), {seen + 1}) != 1)
            return soap_receiverfault("not written", nullptr);
        resp.return_ = dup(this, QString::number(seen + 1));
        return SOAP_OK;
    }
    if (what == QLatin1String("write-meet"))
        changed(QStringLiteral("UPDATE account SET create_time = ? WHERE account_name = 'hr_demo'"), {now()});
    else
        scalar(QStringLiteral("SELECT count(*) FROM resume"));
    resp.return_ = soap_strdup(this, meet(count) ? "met" : "alone");
    return SOAP_OK;
}

namespace {

class Concurrency : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { server = new qk::test::InProcessStandin; }
    static void TearDownTestSuite()
    {
        delete server;
        server = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(server->ok()) << server->error().toStdString(); }

    // One call of ping on a proxy of its own; the answer or the error.
    static std::string ping(const char* text, int count = 2)
    {
        const std::string url = server->url("/services/SampleService");
        SampleService::SampleServiceSoap11BindingProxy proxy;
        qk::soap::prepareProxy(proxy, SampleService::serviceDescription(), url.c_str());
        SampleService::_ns1__ping req;
        req.text = const_cast<char*>(text);
        req.count = &count;
        SampleService::_ns1__pingResponse resp;
        if (proxy.ping(&req, resp) != SOAP_OK)
            return "error: " + qk::soap::errorText(&proxy);
        return resp.return_ ? resp.return_ : "";
    }

    inline static qk::test::InProcessStandin* server = nullptr;
};

TEST_F(Concurrency, ReadersRunTogetherAndBesideTheWriter)
{
    struct Case
    {
        const char* what;
        std::vector<const char*> requests;
    };
    const std::vector<Case> cases = {
        {"two readers", {"read-meet", "read-meet"}},
        {"a writer that has written, and a reader", {"write-meet", "read-meet"}},
    };
    for (const Case& c : cases) {
        {
            std::lock_guard<std::mutex> lock(g_meetLock);
            g_arrived = 0;
        }
        std::vector<std::string> answers(c.requests.size());
        std::vector<std::thread> callers;
        for (std::size_t i = 0; i < c.requests.size(); ++i)
            callers.emplace_back([&, i] { answers[i] = ping(c.requests[i], int(c.requests.size())); });
        for (std::thread& t : callers)
            t.join();
        for (std::size_t i = 0; i < answers.size(); ++i)
            EXPECT_EQ("met", answers[i]) << c.what << ": " << c.requests[i];
    }
}

// Many callers each read the counter and write it back one higher: every
// increment is kept, and no two callers saw the same value.
TEST_F(Concurrency, WritesThatDependOnReadsAreNeverLost)
{
    const int start = std::stoi(ping("add"));
    const int callers = 8;
    const int each = 25;
    std::vector<std::vector<std::string>> answers(callers);
    std::vector<std::thread> threads;
    for (int c = 0; c < callers; ++c)
        threads.emplace_back([&, c] {
            for (int i = 0; i < each; ++i)
                answers[c].push_back(ping("add"));
        });
    for (std::thread& t : threads)
        t.join();
    std::set<int> values;
    for (const auto& list : answers) {
        for (const std::string& a : list) {
            ASSERT_EQ(std::string::npos, a.find("error")) << a;
            values.insert(std::stoi(a));
        }
    }
    EXPECT_EQ(std::size_t(callers * each), values.size()) << "two callers wrote the same value";
    EXPECT_EQ(start + callers * each, std::stoi(ping("add")) - 1);
}

// Another program writes to the file while a request has read and not
// yet written: the request does not lose its write (SQLite refuses a
// stale reader's write at once) nor write on what it read before; it runs
// again and builds on the other program's write.
TEST_F(Concurrency, AWriteOfAnotherProgramBetweenARequestsReadAndWriteIsNotLost)
{
    const int start = std::stoi(ping("add"));
    {
        std::lock_guard<std::mutex> lock(g_meetLock);
        g_arrived = 0;
    }
    std::string answer;
    std::thread caller([&] { answer = ping("meet-add", 2); });
    {
        std::unique_lock<std::mutex> lock(g_meetLock);
        g_met.wait(lock, [] { return g_arrived >= 1; }); // it has read
    }
    sqlite3* other = nullptr;
    EXPECT_EQ(SQLITE_OK,
              sqlite3_open_v2(server->databasePath().toUtf8().constData(), &other, SQLITE_OPEN_READWRITE, nullptr));
    sqlite3_busy_timeout(other, 10000);
    EXPECT_EQ(SQLITE_OK,
              sqlite3_exec(other, "UPDATE account SET credits = credits + 100 WHERE account_name = 'hr_demo'", nullptr,
                           nullptr, nullptr))
        << sqlite3_errmsg(other);
    sqlite3_close(other);
    meet(2);
    caller.join();
    EXPECT_EQ(std::to_string(start + 100 + 1), answer);
    EXPECT_EQ(start + 100 + 2, std::stoi(ping("add")));
}

} // namespace
