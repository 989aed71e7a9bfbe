#pragma once
// A loopback TCP relay that holds every request for a while before passing
// it on to a server: a platform that answers slowly, for tests that check
// what the client does meanwhile. Each connection is relayed byte for byte
// in both directions once the delay after its first bytes has passed. It
// runs on threads of its own, so the test's event loop is free.
//
//   DelayingProxy slow(server.port(), 2000);
//   config.setValue("UserInfoService", slow.url("/hr/services/UserInfoService"));

#include <QString>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace qk::test {

class DelayingProxy
{
public:
    DelayingProxy(int upstreamPort, int delayMs);
    ~DelayingProxy();
    DelayingProxy(const DelayingProxy&) = delete;
    DelayingProxy& operator=(const DelayingProxy&) = delete;

    bool ok() const { return m_port > 0; }
    int port() const { return m_port; }
    // "http://127.0.0.1:<port><path>"
    QString url(const QString& path) const;
    // Connections that sent a request so far.
    int requests() const { return m_requests; }
    // The next `count` requests reach the server, and its answer is thrown
    // away and the connection cut: the work is done, the caller never hears.
    // With operations, only requests holding one of those texts (an action
    // as sent: "urn:<operation>\"") count, so a call the page makes
    // meanwhile takes none of the drops.
    void dropAnswers(int count, std::vector<std::string> operations = {});
    // The answers of requests naming these operations, in this order: the
    // first request naming the first, then the first after it naming the
    // second, and so on; one naming a later operation before its turn (a
    // list the page reads again meanwhile) goes through.
    void dropAnswersInTurn(std::vector<std::string> operations);
    // Answers thrown away so far.
    int dropped() const { return m_dropped; }
    // A dropped answer is replaced by a gateway's error page of this status
    // (502, 503, 504), as a proxy in front of the platform sends; 0: cut.
    void answerDroppedWith(int status) { m_gatewayStatus = status; }
    // The next `count` requests naming one of the operations (as for
    // dropAnswers) are held here, not passed on, until releaseHeld(): a
    // request the platform gets late, after its caller gave up waiting.
    // Released, it reaches the server whether or not its caller still
    // listens.
    void holdRequests(int count, std::vector<std::string> operations);
    void releaseHeld() { m_released = true; }
    // Requests held so far.
    int held() const { return m_held; }
    // Held requests whose caller left before they were released.
    int heldCallersGone() const { return m_heldCallersGone; }
    // Requests that named the operation (its action as sent, counted before
    // the server answers it), on however many connections.
    int requestsOf(const std::string& operation) const;

private:
    void acceptLoop();
    void relay(int client);
    // Takes one of the drops for this request, if it counts.
    bool dropsThis(const std::string& request);
    // Counts the actions the request's bytes name from `from` on; the
    // offset where the next scan starts.
    size_t countOperations(const std::string& request, size_t from);

    int m_upstreamPort;
    int m_delayMs;
    int m_listen = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_requests{0};
    std::atomic<int> m_drops{0};
    std::atomic<int> m_dropped{0};
    std::atomic<int> m_gatewayStatus{0};
    std::atomic<int> m_holds{0};
    std::atomic<int> m_held{0};
    std::atomic<int> m_heldCallersGone{0};
    std::atomic<bool> m_released{false};
    std::vector<std::string> m_holdOnly; // under m_lock
    // Takes one of the holds for this request, if it counts.
    bool holdsThis(const std::string& request);
    std::thread m_acceptor;
    mutable std::mutex m_lock;
    std::vector<std::string> m_dropOnly;
    std::vector<std::string> m_dropTurn;     // dropAnswersInTurn's operations still to come     // under m_lock
    std::map<std::string, int> m_operations; // under m_lock
    std::vector<std::thread> m_relays;
};

} // namespace qk::test
