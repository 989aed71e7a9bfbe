// Messages arriving in an open chat conversation: another user's client
// sends N messages at once (QK_BENCH_CHAT_MESSAGES, default 500); each
// iteration is the time from the send to the last of them shown in the
// chat page (kept in the history, announced nowhere). The second case first
// fills the user's archive (QK_BENCH_CHAT_ARCHIVE items, default 10,000)
// and then sends 2,000. The third floods the open conversation from a
// standard XMPP client (QK_BENCH_CHAT_FLOOD messages, default 9,000) while
// a second standard client of the user's own account takes the same
// messages beside the client: its time is the server's delivery time, and
// "ratio" the client's time over it; "client_cores" is the client's CPU
// time over its time, all its threads. Run with
// QT_QPA_PLATFORM=offscreen (or under Xvfb); starts the stand-in server and
// a loopback chat server of its own.
#include "tests/pages/social/ChatFixture.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTimer>

#include <memory>

#include <sys/resource.h>

using namespace qk::test;

namespace {

int messages()
{
    const int n = qEnvironmentVariableIntValue("QK_BENCH_CHAT_MESSAGES");
    return n > 0 ? n : 500;
}

// A logged-in client beside a chat server, with the probe page laid in its
// application folder for the other clients.
struct ChatRig
{
    QuietDialogs quiet;
    OnlineClient client;
    std::unique_ptr<ChatServer> chat;
    QString probePage;

    ChatRig()
    {
        if (!client.ok())
            return;
        chat = std::make_unique<ChatServer>(client.server().databasePath());
        if (!chat->ok())
            return;
        QFile probe(TempAppDir::sourceDir() + QStringLiteral("/tests/pages/social/chatLinkProbe.html"));
        probe.open(QIODevice::ReadOnly);
        client.appDir().writeFile(QStringLiteral("html/chatLinkProbe.html"), probe.readAll());
        probePage = client.appDir().filePath(QStringLiteral("html/chatLinkProbe.html"));
    }
    // The client's chat window, at the rig's chat server.
    std::unique_ptr<ChatMain> openWindow()
    {
        ConfigOpt& config = client.center()->config();
        config.setValue(QStringLiteral("chatServerUrl"), chat->url());
        config.setValue(QStringLiteral("chatDomain"), chat->domain());
        ChatMain::popMenus = false;
        auto window = std::make_unique<ChatMain>(nullptr);
        window->show();
        return window;
    }
    // Empty when the rig stands.
    QString error() const { return !client.ok() ? client.error() : chat->ok() ? QString() : chat->error(); }
};

void BM_FloodIntoAnOpenConversation(benchmark::State& state)
{
    ChatRig rig;
    if (!rig.error().isEmpty()) {
        state.SkipWithError(rig.error().toUtf8().constData());
        return;
    }
    ChatServer& chat = *rig.chat;
    auto window = rig.openWindow();
    ChatDriver page(window->connection()->view);
    ChatPeer chen(rig.probePage, chat, kChen);
    if (!page.waitFor(QStringLiteral("typeof ChatLink === 'object' && ChatLink.isOnline()"), 30000)) {
        state.SkipWithError("the chat page did not come online");
        return;
    }
    if (!chen.waitFor(QStringLiteral("last('status') === 'online'"), 30000)) {
        state.SkipWithError("the other client did not come online");
        return;
    }
    window->showChatDlg(kChen);
    const int n = messages();
    int round = 0;
    for (auto _ : state) {
        ++round;
        const int before = page.count(QStringLiteral("#msgs .msg:not(.mine)"));
        QElapsedTimer timer;
        timer.start();
        chen.js(QStringLiteral("for (var i = 1; i <= %1; i++) { ChatLink.sendChat('%2', 'r%3-' + i, 'txt'); }")
                    .arg(n)
                    .arg(kDemo)
                    .arg(round));
        const bool shown = waitUntil([&] { return page.count(QStringLiteral("#msgs .msg:not(.mine)")) >= before + n; },
                                     600000);
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
        if (!shown) {
            state.SkipWithError("not every message was shown");
            return;
        }
    }
    state.counters["messages"] = n;
}
BENCHMARK(BM_FloodIntoAnOpenConversation)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

int archiveItems()
{
    const int n = qEnvironmentVariableIntValue("QK_BENCH_CHAT_ARCHIVE");
    return n > 0 ? n : 10000;
}

// 2,000 messages to a user whose archive already holds many: what the
// server's archive costs per message once it is large.
void BM_FloodIntoAFullArchive(benchmark::State& state)
{
    ChatRig rig;
    if (!rig.error().isEmpty()) {
        state.SkipWithError(rig.error().toUtf8().constData());
        return;
    }
    ChatServer& chat = *rig.chat;
    const QString& page = rig.probePage;
    const int fill = archiveItems();
    {
        // The user's own messages to someone offline fill the user's archive.
        ChatPeer own(page, chat, kDemo);
        if (!own.waitFor(QStringLiteral("last('status') === 'online'"), 30000)) {
            state.SkipWithError("the filling client did not come online");
            return;
        }
        own.js(QStringLiteral("for (var i = 1; i <= %1; i++) { ChatLink.sendChat('%2', 'fill-' + i, 'txt'); }")
                   .arg(fill)
                   .arg(kZhou));
        if (!own.waitFor(QStringLiteral("count('sent') >= %1").arg(fill), 1800000)) {
            state.SkipWithError("the archive was not filled");
            return;
        }
    }
    ChatPeer demo(page, chat, kDemo), chen(page, chat, kChen);
    if (!demo.waitFor(QStringLiteral("last('status') === 'online'"), 30000)
        || !chen.waitFor(QStringLiteral("last('status') === 'online'"), 30000)) {
        state.SkipWithError("the clients did not come online");
        return;
    }
    const int n = 2000;
    int round = 0;
    for (auto _ : state) {
        ++round;
        const int before = demo.js(QStringLiteral("count('message')")).toInt();
        QElapsedTimer timer;
        timer.start();
        chen.js(QStringLiteral("for (var i = 1; i <= %1; i++) { ChatLink.sendChat('%2', 'f%3-' + i, 'txt'); }")
                    .arg(n)
                    .arg(kDemo)
                    .arg(round));
        const bool all = demo.waitFor(QStringLiteral("count('message') >= %1").arg(before + n), 1800000);
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
        if (!all) {
            state.SkipWithError("not every message arrived");
            return;
        }
    }
    state.counters["archived"] = fill;
    state.counters["messages"] = n;
}
BENCHMARK(BM_FloodIntoAFullArchive)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

int floodSize()
{
    const int n = qEnvironmentVariableIntValue("QK_BENCH_CHAT_FLOOD");
    return n > 0 ? n : 9000;
}

// A standard XMPP client (tests/support/xmpp_peer.py) running beside the
// benchmark; each line it prints is heard with the time it came.
struct RawPeer
{
    QProcess process;
    QByteArray pending;
    std::function<void(const QVariantMap&)> onLine;

    RawPeer(const ChatServer& chat, const QString& accountId, const QStringList& actions, int seconds)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QK_PEER_SECRET"), chat.credential(accountId));
        process.setProcessEnvironment(env);
        QObject::connect(&process, &QProcess::readyReadStandardOutput, [this] {
            pending += process.readAllStandardOutput();
            int end;
            while ((end = pending.indexOf('\n')) >= 0) {
                const QJsonDocument doc = QJsonDocument::fromJson(pending.left(end));
                pending.remove(0, end + 1);
                if (doc.isObject() && onLine)
                    onLine(doc.object().toVariantMap());
            }
        });
        process.start(QStringLiteral("/usr/bin/python3"),
                      QStringList{QStringLiteral(QK_XMPP_PEER_SCRIPT), QStringLiteral("--port"),
                                  QString::number(chat.c2sPort()), QStringLiteral("--jid"),
                                  accountId + QLatin1Char('@') + chat.domain(), QStringLiteral("--timeout"),
                                  QString::number(seconds)}
                          + actions);
    }
    ~RawPeer()
    {
        process.kill();
        process.waitForFinished(5000);
    }
};

// The CPU time of this process so far (every thread: the page's, the
// lists' builder, the store's), in seconds.
double processCpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Runs the event loop as the program's own does, looking at cond() every
// tenth of a second; false after ms.
bool runUntil(const std::function<bool()>& cond, int ms)
{
    QElapsedTimer t;
    t.start();
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (cond() || t.elapsed() > ms)
            loop.quit();
    });
    poll.start(100);
    if (!cond())
        loop.exec();
    return cond();
}

// A flood from a standard XMPP client into the open conversation: the
// client's time to show (and keep) all of it against the time the server
// took to hand the same messages to a standard client of the same account.
void BM_RawFloodAgainstTheServersDelivery(benchmark::State& state)
{
    ChatRig rig;
    if (!rig.error().isEmpty()) {
        state.SkipWithError(rig.error().toUtf8().constData());
        return;
    }
    OnlineClient& client = rig.client;
    ChatServer& chat = *rig.chat;
    auto window = rig.openWindow();
    ChatDriver page(window->connection()->view);
    if (!page.waitFor(QStringLiteral("typeof ChatLink === 'object' && ChatLink.isOnline()"), 30000)) {
        state.SkipWithError("the chat page did not come online");
        return;
    }
    // 1: the conversation is open and shown; 0: it is not, and each
    // message is kept unread and announced.
    const bool open = state.range(0) == 1;
    if (open) {
        window->showChatDlg(kChen);
        if (!page.waitFor(QStringLiteral("document.getElementById('title').textContent.length > 0"), 30000)) {
            state.SkipWithError("the conversation did not open");
            return;
        }
    }
    // A history of that many messages before (half with the flooding
    // person, half with another), as a long-used client has.
    const int history = int(state.range(1));
    if (history > 0
        && client.center()->execScriptStatement(
               QStringLiteral("INSERT INTO chat_history (to_id, to_name, from_id, from_name, detail, msgType, "
                              "createtime, personOrGroup, readFlag, delFlag, msg_id, server_id) "
                              "WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < %1) "
                              "SELECT '%2', '', CASE i % 2 WHEN 0 THEN '%3' ELSE '%4' END, '', 'earlier-' || i, "
                              "'txt', datetime('2026-01-01 00:00:00', '+' || i || ' seconds'), '1', '1', '0', "
                              "'h-' || i, 'hs-' || i FROM k")
                   .arg(history)
                   .arg(kDemo, kChen, kZhou))
               != 0) {
        state.SkipWithError("the history was not filled");
        return;
    }
    const int n = floodSize();
    const int limitS = 1800;
    int round = 0;
    double serverS = 0, clientS = 0, cpuS = 0;
    for (auto _ : state) {
        ++round;
        const auto shownOrKept = [&] {
            return open ? page.js(QStringLiteral("document.getElementById('msgs')"
                                                 ".querySelectorAll('.msg:not(.mine)').length"))
                              .toInt()
                        : client
                              .localValue(QStringLiteral("SELECT count(*) FROM chat_history WHERE from_id = ? "
                                                         "AND detail LIKE 'r%'"),
                                          {kChen})
                              .toInt();
        };
        const int before = shownOrKept();
        QElapsedTimer timer;
        qint64 startNs = -1, serverNs = -1;
        bool beside = false, sent = false;
        RawPeer receiver(
            chat, kDemo,
            {QStringLiteral("quiet"), QStringLiteral("count"), QString::number(n), QString::number(limitS)},
            limitS + 60);
        receiver.onLine = [&](const QVariantMap& line) {
            if (line.value(QStringLiteral("login")).toString() == QLatin1String("ok"))
                beside = true;
            if (line.contains(QStringLiteral("counted")) && line.value(QStringLiteral("counted")).toInt() >= n)
                serverNs = timer.nsecsElapsed();
        };
        if (!runUntil([&] { return beside; }, 30000)) {
            state.SkipWithError("the receiving client did not log in");
            return;
        }
        waitUntil([] { return false; }, 1000); // its presence is in
        const double cpuBefore = processCpuSeconds();
        timer.start();
        RawPeer sender(chat, kChen,
                       {QStringLiteral("flood"), kDemo + QLatin1Char('@') + chat.domain(), QString::number(n),
                        QStringLiteral("r%1").arg(round), QStringLiteral("hold")},
                       limitS + 60);
        sender.onLine = [&](const QVariantMap& line) {
            if (line.value(QStringLiteral("login")).toString() == QLatin1String("ok"))
                startNs = timer.nsecsElapsed();
            if (line.contains(QStringLiteral("flood")))
                sent = true;
        };
        int seen = before;
        const bool all = runUntil(
            [&] {
                seen = shownOrKept();
                return seen >= before + n;
            },
            limitS * 1000);
        const qint64 clientNs = timer.nsecsElapsed();
        cpuS = processCpuSeconds() - cpuBefore;
        runUntil([&] { return serverNs >= 0; }, 60000);
        if (!all || serverNs < 0 || startNs < 0) {
            state.SkipWithError(QStringLiteral("not every message came: the client showed %1, sent %2")
                                    .arg(seen - before)
                                    .arg(sent)
                                    .toUtf8()
                                    .constData());
            return;
        }
        serverS = (serverNs - startNs) / 1e9;
        clientS = (clientNs - startNs) / 1e9;
        state.SetIterationTime(clientS);
    }
    state.counters["messages"] = n;
    state.counters["server_s"] = serverS;
    state.counters["client_s"] = clientS;
    // The client's CPU time over the flood, all its threads (1 is a whole core).
    state.counters["client_cores"] = clientS > 0 ? cpuS / clientS : 0;
    state.counters["ratio"] = serverS > 0 ? clientS / serverS : 0;
}
BENCHMARK(BM_RawFloodAgainstTheServersDelivery)
    ->ArgNames({"open", "history"})
    ->Args({1, 0})
    ->Args({0, 0})
    ->Args({1, 50000})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QK_APP_BUILD_DIR"))
        qputenv("QK_APP_BUILD_DIR", QK_BUILD_APP_DIR);
    if (qEnvironmentVariableIsEmpty("QK_SOURCE_DIR"))
        qputenv("QK_SOURCE_DIR", QK_SOURCE_DIR);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
