// Messages arriving in an open chat conversation: another user's client
// sends N messages at once (QK_BENCH_CHAT_MESSAGES, default 500); each
// iteration is the time from the send to the last of them shown in the
// chat page (kept in the history, announced nowhere). The second case first
// fills the user's archive (QK_BENCH_CHAT_ARCHIVE items, default 10,000)
// and then sends 2,000. Run with
// QT_QPA_PLATFORM=offscreen (or under Xvfb); starts the stand-in server and
// a loopback chat server of its own.
#include "tests/pages/social/ChatFixture.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>

#include <memory>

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
    OnlineClient& client = rig.client;
    ChatServer& chat = *rig.chat;
    ConfigOpt& config = client.center()->config();
    config.setValue(QStringLiteral("chatServerUrl"), chat.url());
    config.setValue(QStringLiteral("chatDomain"), chat.domain());
    ChatMain::popMenus = false;

    auto window = std::make_unique<ChatMain>(nullptr);
    window->show();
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
