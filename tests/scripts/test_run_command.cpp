// The run command (scripts/run.sh) as a person uses it, driven through a
// real client on a virtual display: it starts the servers and the client,
// the user logs in, logs out (注销: the client ends and the launcher starts
// a new one at the login window), logs in again, and exits. The servers
// stay up while any client of the run lives and stop once the last one has
// ended; the run's data folder is the owner's alone.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace {

bool listening(int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(uint16_t(port));
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    ::close(fd);
    return ok;
}

int portOf(const QString& output, const char* pattern)
{
    const QRegularExpressionMatch m = QRegularExpression(QString::fromLatin1(pattern)).match(output);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// The run, in a session of its own so that whatever it leaves can be ended.
class RunProcess : public QProcess
{
protected:
    void setupChildProcess() override { ::setsid(); }
};

// A database in WAL mode whose newest rows are in its log only, as a
// client that was ended leaves it: its three files are copied to `into`
// while the connection still holds the log.
void leaveDatabase(const QString& into, const QStringList& rows)
{
    QTemporaryDir scratch;
    const QString path = scratch.filePath(QStringLiteral("qk_db_local.db"));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("left"));
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA journal_mode=WAL")));
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE chat_history (detail TEXT)")));
        ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")));
        for (const QString& row : rows) {
            q.prepare(QStringLiteral("INSERT INTO chat_history VALUES (?)"));
            q.addBindValue(row);
            ASSERT_TRUE(q.exec());
        }
        QDir().mkpath(into);
        for (const char* suffix : {"", "-wal", "-shm"}) {
            const QString name = QStringLiteral("qk_db_local.db") + QLatin1String(suffix);
            QFile::remove(QDir(into).filePath(name));
            ASSERT_TRUE(QFile::copy(path + QLatin1String(suffix), QDir(into).filePath(name))) << suffix;
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("left"));
}

QStringList storedRows(const QString& folder)
{
    QStringList out;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("read"));
        db.setDatabaseName(QDir(folder).filePath(QStringLiteral("qk_db_local.db")));
        if (db.open()) {
            QSqlQuery q(db);
            q.exec(QStringLiteral("SELECT detail FROM chat_history ORDER BY rowid"));
            while (q.next())
                out << q.value(0).toString();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("read"));
    return out;
}

} // namespace

// Refreshes `target` from `build` as the run scripts do; `path` goes before
// the PATH of the refresh (programs that stand in for the system's).
static bool refreshAppDir(const QString& build, const QString& target, const QString& path = QString())
{
    QProcess sh;
    if (!path.isEmpty()) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PATH"), path + QLatin1Char(':') + env.value(QStringLiteral("PATH")));
        sh.setProcessEnvironment(env);
    }
    sh.start(QStringLiteral("bash"),
             {QStringLiteral("-c"), QStringLiteral(". \"$1\" && copy_appdir \"$2\" \"$3\""), QStringLiteral("sh"),
              qEnvironmentVariable("QK_SOURCE_DIR") + QStringLiteral("/scripts/appdir.sh"), build, target});
    return sh.waitForFinished(60000) && sh.exitStatus() == QProcess::NormalExit && sh.exitCode() == 0;
}

// The build's application folder: its database holds "shipped", and one
// page.
static void layBuild(const QString& build)
{
    leaveDatabase(build, {QStringLiteral("shipped")});
    QDir().mkpath(build + QStringLiteral("/html"));
    QFile page(build + QStringLiteral("/html/page.html"));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("new");
    page.close();
}

// A run refreshes the client's folder from the build's application folder:
// the client's database comes through whole (the rows it wrote last are in
// its write-ahead log), and a folder without one takes the build's.
TEST(RunCommand, RefreshingTheApplicationFolderKeepsTheClientsDatabase)
{
    QTemporaryDir temp;
    const QString build = temp.filePath(QStringLiteral("build-appdir"));
    const QString client = temp.filePath(QStringLiteral("client"));
    const QString fresh = temp.filePath(QStringLiteral("fresh"));
    ASSERT_NO_FATAL_FAILURE(layBuild(build));
    leaveDatabase(client, {QStringLiteral("你好"), QStringLiteral("unsent")});

    const auto refresh = [&](const QString& target) { return refreshAppDir(build, target); };
    ASSERT_TRUE(refresh(client));
    EXPECT_TRUE(QFile::exists(client + QStringLiteral("/html/page.html")));
    EXPECT_EQ("你好,unsent", storedRows(client).join(QLatin1Char(',')).toStdString());
    // Twice: nothing of the build's database reaches it on a second run either.
    ASSERT_TRUE(refresh(client));
    EXPECT_EQ("你好,unsent", storedRows(client).join(QLatin1Char(',')).toStdString());

    ASSERT_TRUE(refresh(fresh));
    EXPECT_EQ("shipped", storedRows(fresh).join(QLatin1Char(',')).toStdString());
}

// A refresh killed mid-way leaves the client's database where the next run
// finds it; the files an earlier refresh set aside in a hidden folder next
// to the client's folder go back at the next run, into the folder whose
// database is only the build's, never over one a client wrote.
TEST(RunCommand, ARefreshKilledMidWayLeavesTheClientsDatabase)
{
    QTemporaryDir temp;
    const QString build = temp.filePath(QStringLiteral("build-appdir"));
    const QString client = temp.filePath(QStringLiteral("run/appdir"));
    const QString peer = temp.filePath(QStringLiteral("run/appdir-peer"));
    ASSERT_NO_FATAL_FAILURE(layBuild(build));
    leaveDatabase(client, {QStringLiteral("你好"), QStringLiteral("unsent")});

    // A cp that kills the refresh the first time it copies from the build.
    const QString bin = temp.filePath(QStringLiteral("bin"));
    QDir().mkpath(bin);
    QFile cp(bin + QStringLiteral("/cp"));
    ASSERT_TRUE(cp.open(QIODevice::WriteOnly));
    cp.write(QStringLiteral("#!/bin/sh\ncase \"$*\" in *'%1'*) [ -e '%2' ] || { : > '%2'; kill -9 $PPID; exit 1; };; "
                            "esac\nexec /bin/cp \"$@\"\n")
                 .arg(build, temp.filePath(QStringLiteral("killed")))
                 .toUtf8());
    cp.close();
    cp.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_FALSE(refreshAppDir(build, client, bin));
    ASSERT_TRUE(QFile::exists(temp.filePath(QStringLiteral("killed"))));
    ASSERT_TRUE(refreshAppDir(build, client));
    EXPECT_TRUE(QFile::exists(client + QStringLiteral("/html/page.html")));
    EXPECT_EQ("你好,unsent", storedRows(client).join(QLatin1Char(',')).toStdString());

    // What an earlier refresh set aside when it was killed: the client's
    // folder holds a copy of the build's database cut short, the peer's a
    // database of its own.
    const QString aside = temp.filePath(QStringLiteral("run/.db.Ab12Cd"));
    leaveDatabase(aside, {QStringLiteral("留下的"), QStringLiteral("最后一条")});
    leaveDatabase(peer, {QStringLiteral("peer")});
    for (const char* suffix : {"", "-wal", "-shm"})
        QFile::remove(client + QStringLiteral("/qk_db_local.db") + QLatin1String(suffix));
    {
        QFile shipped(build + QStringLiteral("/qk_db_local.db"));
        ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
        QFile cut(client + QStringLiteral("/qk_db_local.db"));
        ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
        cut.write(shipped.read(1024));
    }
    ASSERT_TRUE(refreshAppDir(build, peer));
    EXPECT_EQ("peer", storedRows(peer).join(QLatin1Char(',')).toStdString());
    ASSERT_TRUE(refreshAppDir(build, client));
    EXPECT_EQ("留下的,最后一条", storedRows(client).join(QLatin1Char(',')).toStdString());
    EXPECT_FALSE(QFile::exists(aside));
    EXPECT_EQ(QStringList(), QDir(client).entryList({QStringLiteral(".db*")}, QDir::AllEntries | QDir::Hidden));
    ASSERT_TRUE(refreshAppDir(build, client));
    EXPECT_EQ("留下的,最后一条", storedRows(client).join(QLatin1Char(',')).toStdString());
}

TEST(RunCommand, LoggingOutKeepsTheServersUntilTheLastClientExits)
{
    QTemporaryDir temp;
    const QString state = temp.filePath(QStringLiteral("run")); // made by the run
    QTemporaryDir robot;
    const QString source = qEnvironmentVariable("QK_SOURCE_DIR");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QK_RUN_NO_SETUP"), QStringLiteral("1"));
    env.insert(QStringLiteral("QK_RUN_NO_BUILD"), QStringLiteral("1"));
    env.insert(QStringLiteral("QK_RUN_STATE"), state);
    env.insert(QStringLiteral("QK_RUN_BUILD"),
               QDir(qEnvironmentVariable("QK_APP_BUILD_DIR")).filePath(QStringLiteral("..")));
    env.insert(QStringLiteral("QT_PLUGIN_PATH"), QStringLiteral(QK_ROBOT_PLUGIN_DIR));
    env.insert(QStringLiteral("QT_QPA_GENERIC_PLUGINS"), QStringLiteral("qkrobot"));
    env.insert(QStringLiteral("QK_ROBOT_DIR"), robot.path());
    // As on a machine without a display: the run starts its own.
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("XAUTHORITY"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    RunProcess run;
    run.setProcessEnvironment(env);
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QStringLiteral("bash"), {source + QStringLiteral("/scripts/run.sh")});
    ASSERT_TRUE(run.waitForStarted(10000));
    const bool ended = run.waitForFinished(240000);
    if (!ended)
        ::kill(-pid_t(run.processId()), SIGKILL);
    const QString output = QString::fromUtf8(run.readAll());
    QFile logFile(robot.filePath(QStringLiteral("robot.log")));
    logFile.open(QIODevice::ReadOnly);
    const QString log = QString::fromUtf8(logFile.readAll());
    ASSERT_TRUE(ended) << "the run did not end\n" << output.toStdString() << log.toStdString();

    // Two clients, one after the other: each logged in online and showed
    // the main window; the first logged out, the second exited.
    QStringList steps;
    QStringList boxes;
    QStringList clients;
    for (const QString& line : log.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QString pid = line.section(QLatin1Char(' '), 0, 0);
        const QString what = line.section(QLatin1Char(' '), 1);
        if (what.startsWith(QLatin1String("box ")))
            boxes << what.mid(4);
        else
            steps << what;
        if (!clients.contains(pid))
            clients << pid;
    }
    EXPECT_EQ("start login main logout start login main exit", steps.join(QLatin1Char(' ')).toStdString())
        << log.toStdString() << output.toStdString();
    EXPECT_EQ(2, clients.size());
    for (const QString& box : boxes)
        EXPECT_FALSE(box.contains(QStringLiteral("异常")) || box.contains(QStringLiteral("失败"))) << box.toStdString();
    EXPECT_TRUE(boxes.filter(QStringLiteral("确定要退出登录吗")).size() == 1) << log.toStdString();

    // Once the last client has gone, so have the servers.
    const int soap = portOf(output, "stand-in platform server on 127\\.0\\.0\\.1:(\\d+)");
    const int ftp = portOf(output, "FTP server on 127\\.0\\.0\\.1:(\\d+)");
    const int chat = portOf(output, "chat server \\(Prosody, BOSH\\) on 127\\.0\\.0\\.1:(\\d+)");
    ASSERT_GT(soap, 0) << output.toStdString();
    ASSERT_GT(ftp, 0);
    ASSERT_GT(chat, 0);
    for (int port : {soap, ftp, chat})
        EXPECT_FALSE(listening(port)) << "port " << port;

    struct stat st;
    ASSERT_EQ(0, ::stat(QFile::encodeName(state).constData(), &st));
    EXPECT_EQ(0700, int(st.st_mode & 07777));
    // The servers' logs and the files the clients downloaded (head
    // pictures, company pictures, resumes) are the owner's alone too; the
    // application folder's own files (downloads/default) are the build's.
    const auto mode = [](const QString& path) {
        struct stat s;
        return ::stat(QFile::encodeName(path).constData(), &s) == 0 ? int(s.st_mode & 07777) : -1;
    };
    for (const char* log : {"standin.out", "standin.err", "ftp.out", "ftp.log", "chat.out", "chat.err",
                            "chat/prosody.log", "chat/prosody.err"})
        EXPECT_EQ(0600, mode(QDir(state).filePath(QLatin1String(log)))) << log;
    int downloaded = 0;
    QDirIterator files(QDir(state).filePath(QStringLiteral("appdir/downloads")), QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        if (file.contains(QLatin1String("/downloads/default/")))
            continue;
        ++downloaded;
        EXPECT_EQ(0600, mode(file)) << file.toStdString();
    }
    EXPECT_GT(downloaded, 0) << "the clients downloaded nothing";
    // The client's folder records the build's version, which the status
    // bar shows and an update is compared with.
    QFile settings(QDir(state).filePath(QStringLiteral("appdir/ini/system.ini")));
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = settings.readAll().split('\n');
    EXPECT_TRUE(lines.contains("version=" QK_PROJECT_VERSION));
    // The platform's site is the stand-in's: 查看职位 and the company's
    // positions open its pages.
    EXPECT_TRUE(lines.contains("publicSiteUrl=http://127.0.0.1:" + QByteArray::number(soap)));
    settings.close();
    // The copied application folder keeps the build's read-only files.
    QProcess::execute(QStringLiteral("chmod"), {QStringLiteral("-R"), QStringLiteral("u+w"), state});
}
