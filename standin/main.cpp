// standin_server: the stand-in recruiting platform for tests and for
// running the client on one machine.
//
//   standin_server --port 8080 --db standin.db [--domain D] [--header-ns URI]
//                  [--files DIR] [--workers N] [--read-timeout S]
//                  [--request-timeout S] [--header-timeout S]
//                  [--login-lock S] [--clock-file F]
//
// Prints "listening on <port>" once it accepts requests (--port 0 picks a
// free port). Stops on SIGINT or SIGTERM.

#include <QCommandLineParser>
#include <QGuiApplication>
#include <sqlite3.h>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <mutex>
#include <thread>

#include "soap/common/Envelope.h"
#include "standin/HandlerSupport.h"
#include "standin/LoginGuard.h"
#include "standin/ParsedResumeVo.h"
#include "standin/SeedFiles.h"
#include "standin/StandinDb.h"
#include "standin/StandinRegistry.h"
#include "standin/StandinServer.h"

namespace {
qk::standin::StandinServer* g_server = nullptr;
void onSignal(int)
{
    if (g_server)
        g_server->stop();
}
} // namespace

int main(int argc, char** argv)
{
    // The serving threads would all take one process-wide lock at every
    // allocation to keep SQLite's memory counters, which nothing reads.
    // Before the library starts, with the first database opened.
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    // No window ever: the platform plugin only serves the fonts the print
    // documents are drawn with.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("standin_server"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Stand-in recruiting platform server (loopback only)"));
    parser.addHelpOption();
    QCommandLineOption portOpt(QStringLiteral("port"), QStringLiteral("TCP port on 127.0.0.1 (0: any free port)."),
                               QStringLiteral("port"), QStringLiteral("8080"));
    QCommandLineOption dbOpt(QStringLiteral("db"), QStringLiteral("SQLite file (created and seeded when new)."),
                             QStringLiteral("file"), QStringLiteral("standin.db"));
    QCommandLineOption domainOpt(QStringLiteral("domain"), QStringLiteral("Platform domain of the schema namespaces."),
                                 QStringLiteral("domain"));
    QCommandLineOption headerOpt(QStringLiteral("header-ns"), QStringLiteral("Namespace of the user-name header."),
                                 QStringLiteral("uri"));
    QCommandLineOption filesOpt(QStringLiteral("files"),
                                QStringLiteral("The file server's folder (uploaded files, such as resumes to import)."),
                                QStringLiteral("folder"));
    QCommandLineOption workersOpt(QStringLiteral("workers"),
                                  QStringLiteral("Requests served at once (default: by the machine's cores, 4 to 8)."),
                                  QStringLiteral("count"));
    QCommandLineOption readTimeoutOpt(QStringLiteral("read-timeout"),
                                      QStringLiteral("Seconds a request may pause before it is refused (default 10)."),
                                      QStringLiteral("seconds"));
    QCommandLineOption requestTimeoutOpt(
        QStringLiteral("request-timeout"),
        QStringLiteral("Seconds a request may take to arrive whole before it is refused (default 30)."),
        QStringLiteral("seconds"));
    QCommandLineOption headerTimeoutOpt(
        QStringLiteral("header-timeout"),
        QStringLiteral("Seconds a request's header may take to arrive before it is refused (default 10)."),
        QStringLiteral("seconds"));
    QCommandLineOption lockOpt(
        QStringLiteral("login-lock"),
        QStringLiteral("The longest wait between password checks after too many failed ones (default 300)."),
        QStringLiteral("seconds"));
    QCommandLineOption clockOpt(
        QStringLiteral("clock-file"),
        QStringLiteral("For tests of another day: a file whose whole seconds put the platform's clock ahead."),
        QStringLiteral("file"));
    parser.addOption(portOpt);
    parser.addOption(dbOpt);
    parser.addOption(domainOpt);
    parser.addOption(headerOpt);
    parser.addOption(filesOpt);
    parser.addOption(workersOpt);
    parser.addOption(readTimeoutOpt);
    parser.addOption(requestTimeoutOpt);
    parser.addOption(headerTimeoutOpt);
    parser.addOption(lockOpt);
    parser.addOption(clockOpt);
    parser.process(app);

    bool ok = false;
    int port = parser.value(portOpt).toInt(&ok);
    if (!ok || port < 0 || port > 65535) {
        std::fprintf(stderr, "standin_server: bad port\n");
        return 2;
    }
    qk::standin::ServerLimits limits;
    const struct
    {
        const QCommandLineOption& option;
        int* value;
        int max;
    } numbers[] = {{workersOpt, &limits.workers, 64},
                   {readTimeoutOpt, &limits.idleSeconds, 3600},
                   {requestTimeoutOpt, &limits.requestSeconds, 3600},
                   {headerTimeoutOpt, &limits.headerSeconds, 3600}};
    for (const auto& n : numbers) {
        if (!parser.isSet(n.option))
            continue;
        *n.value = parser.value(n.option).toInt(&ok);
        if (!ok || *n.value < 1 || *n.value > n.max) {
            std::fprintf(stderr, "standin_server: bad --%s\n", n.option.names().first().toUtf8().constData());
            return 2;
        }
    }
    if (parser.isSet(lockOpt)) {
        const int seconds = parser.value(lockOpt).toInt(&ok);
        if (!ok || seconds < 1 || seconds > 86400) {
            std::fprintf(stderr, "standin_server: bad --login-lock\n");
            return 2;
        }
        qk::standin::setLoginLockSeconds(seconds);
    }
    qk::soap::BindingOptions options = qk::soap::builtinBindingOptions();
    if (parser.isSet(domainOpt))
        options.domain = parser.value(domainOpt).toUtf8().toStdString();
    if (parser.isSet(headerOpt))
        options.headerNamespace = parser.value(headerOpt).toUtf8().toStdString();
    qk::soap::setDefaultBindingOptions(options);
    if (parser.isSet(filesOpt))
        qk::standin::setFileRoot(parser.value(filesOpt));
    if (parser.isSet(clockOpt))
        qk::standin::setClockFile(parser.value(clockOpt));

    QString error;
    if (!qk::standin::openDatabase(parser.value(dbOpt), &error)) {
        std::fprintf(stderr, "standin_server: database: %s\n", error.toUtf8().constData());
        return 1;
    }
    // The file server reads the resume rule from the database.
    qk::standin::publishFileRules();
    // A restart ends every session: the file server and the chat server
    // take none of their credentials any more.
    qk::standin::endEarlierRunsSessions();
    // The files the seed data names, into the file server's folder.
    qk::standin::writeSeedFiles(qk::standin::fileRoot());
    // Earlier imports' source files as the platform keeps a resume's files.
    qk::standin::keepEarlierImportsSourceFiles();
    int rc = 0;
    {
        qk::standin::StandinServer server(options, limits);
        if (!server.listen(port, &error)) {
            std::fprintf(stderr, "standin_server: %s\n", error.toUtf8().constData());
            rc = 1;
        } else {
            g_server = &server;
            std::signal(SIGINT, onSignal);
            std::signal(SIGTERM, onSignal);
            std::signal(SIGPIPE, SIG_IGN);
            std::printf("listening on %d\n", server.port());
            std::fflush(stdout);
            // Sessions that go idle end with what they issued, requests
            // or not.
            std::mutex lock;
            std::condition_variable wake;
            bool stopping = false;
            std::thread sweeper([&] {
                std::unique_lock<std::mutex> held(lock);
                while (!wake.wait_for(held, std::chrono::seconds(1), [&] { return stopping; })) {
                    held.unlock();
                    qk::standin::settleLapsedSessions();
                    held.lock();
                }
                qk::standin::closeThreadDatabase();
            });
            server.run();
            {
                std::lock_guard<std::mutex> held(lock);
                stopping = true;
            }
            wake.notify_all();
            sweeper.join();
            g_server = nullptr;
        }
    }
    qk::standin::closeDatabase();
    return rc;
}
