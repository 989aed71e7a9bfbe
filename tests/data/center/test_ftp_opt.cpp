/*
 * Runs real FtpOpt transfers against an FtpTestServer that the test starts itself, with settings,
 * downloads and upload sources kept in a temporary application folder. A typical test puts a file
 * under the server's root, builds a job with downloadJob or uploadJob and hands it to addJob. It
 * then judges the result by the job's status (0 while pending, 1 done, -1 failed), the bytes on
 * disk and what a listener recorded. FtpOpt keeps the settings it has read until reset(), so a
 * test that needs other settings uses a new FtpOpt or resets the old one. Tests that check the
 * trace route Qt's messages into a list through one global pointer, which has to be cleared before
 * that list goes out of scope.
 */
#include "app/framework/ThreadEndMark.h"
#include "data/center/ConfigOpt.h"
#include "data/center/FtpOpt.h"
#include "tests/data/center/FtpTestServer.h"
#include "tests/support/FullDisk.h"
#include "tests/support/TempAppDir.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QMutex>
#include <QThread>
#include <QTimer>
#include <QVector>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Server and settings file share these two values. CredentialsNeverReachTheDebugOutput searches
// the whole trace for both, so neither may also occur in a file name or message used there, or
// that test would fail without a leak.
const char kUser[] = "hrftp";
const char kPassword[] = "Secr3t-Pa55";

// Keeps every call as it came, repeats included, so a test can tell one report from two. The calls
// may come from the transfer thread, hence the lock, which the tests also take before they read
// the vectors.
struct RecordingListener : FileOptObj
{
    QMutex lock;
    QVector<quint32> percents;
    QVector<QPair<QString, bool>> ends;

    void progress(const QString&, quint32 percent) override
    {
        QMutexLocker l(&lock);
        percents.append(percent);
    }
    void finished(const QString& path, bool ok) override
    {
        QMutexLocker l(&lock);
        ends.append(qMakePair(path, ok));
    }
};

// Byte i is the low byte of i * 131 + i / 7: byte 6 is 786 & 255 = 18, byte 7 is 918 & 255 = 150.
// The i / 7 part breaks the period of 256 (byte 0 is 0, byte 256 is 36), so a block that is lost,
// doubled or joined at the wrong offset shows in a comparison. The product stays within an int up
// to about 16 million bytes.
QByteArray patternBytes(int size)
{
    QByteArray b(size, '\0');
    for (int i = 0; i < size; ++i)
        b[i] = char((i * 131 + i / 7) & 0xff);
    return b;
}

// Creates the parent folders first, since QFile does not. A short write counts as failure, and the
// file is closed on return, so the server or a job can read it at once.
bool writeFile(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

// The marker text keeps a missing file apart from an empty one: a comparison with empty content
// would otherwise pass when nothing was downloaded.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Application folder with the file-server settings and a loaded ConfigOpt.
struct FtpFixture
{
    // Declared before config, so the folder exists when config is built and is still there when
    // config is destroyed.
    TempAppDir app;
    ConfigOpt config;

    // portText replaces the number only when it is not null. FtpFixture(1) writes "ftp_port=1",
    // while QString("") is empty but not null and writes "ftp_port=" with nothing after it.
    explicit FtpFixture(int port, const QString& password = QString::fromUtf8(kPassword),
                        const QString& portText = QString())
    {
        const QString portValue = portText.isNull() ? QString::number(port) : portText;
        // The file has to be written before load() reads it. The three values go in with a single
        // arg() call, so a "%1" inside a password would not be filled in a second time.
        app.writeFile("ini/system.ini", QStringLiteral("ftp_addr=127.0.0.1\nftp_user=%1\nftp_pwd=%2\nftp_port=%3\n")
                                            .arg(QString::fromUtf8(kUser), password, portValue)
                                            .toUtf8());
        config.load();
    }
};

// The waits are generous: they only end a test whose transfer is broken.
FtpOptParam* downloadJob(const QString& remote, const QString& local, FileOptObj* listener, bool wait = true,
                         int timeoutMs = 60000)
{
    // The tests pass this pointer to addJob and never delete it. The download flag stays at its
    // default here; uploadJob has to switch it off.
    auto* job = new FtpOptParam;
    job->remotePath = remote;
    job->localPath = local;
    job->listener = listener;
    job->wait = wait;
    job->timeoutMs = timeoutMs;
    return job;
}

// sourcePath is the file that is read, localPath the name under which the job is reported and
// looked up. Both are the same here; a test that needs them to differ changes localPath before
// addJob.
FtpOptParam* uploadJob(const QString& remote, const QString& source, FileOptObj* listener = nullptr)
{
    auto* job = new FtpOptParam;
    job->remotePath = remote;
    job->localPath = source;
    job->sourcePath = source;
    job->download = false;
    job->listener = listener;
    job->wait = true;
    job->timeoutMs = 60000;
    return job;
}

// For jobs that addJob does not see through to the end, because they do not wait or their time-out
// passed. Events are processed between polls so that work queued for this thread can run. The last
// load decides, so a job that ends right at the limit still counts as ended.
bool waitForStatus(FtpOptParam* job, int ms)
{
    QElapsedTimer t;
    t.start();
    while (job->status.load() == 0 && t.elapsed() < ms) {
        QCoreApplication::processEvents();
        QThread::msleep(20);
    }
    return job->status.load() != 0;
}

} // namespace

TEST(FtpOpt, DownloadReportsProgressAndCompletion)
{
    FtpTestServer server(kUser, kPassword);
    ASSERT_GT(server.port(), 0);
    const QByteArray content = patternBytes(300 * 1024);
    // The space in the name has to survive the request to the server, the local file name and the
    // path told to the listener.
    ASSERT_TRUE(writeFile(server.root() + "/httpd/rsm/cv one.doc", content));

    FtpFixture fx(server.port());
    FtpOpt ftp(&fx.config);
    RecordingListener listener;
    const QString local = fx.app.filePath("downloads/cv one.doc");
    FtpOptParam* job = downloadJob("/httpd/rsm/cv one.doc", local, &listener);
    ftp.addJob(job);

    EXPECT_EQ(job->status.load(), 1);
    EXPECT_EQ(readFile(local), content);
    EXPECT_FALSE(QFileInfo::exists(local + ".part"));
    QMutexLocker l(&listener.lock);
    ASSERT_EQ(listener.ends.size(), 1);
    EXPECT_EQ(listener.ends[0], qMakePair(local, true));
    ASSERT_FALSE(listener.percents.isEmpty());
    // Strictly rising values mean that each percentage is told at most once, and a transfer that
    // started over from 0 would fail here.
    for (int i = 0; i < listener.percents.size(); ++i) {
        EXPECT_LE(listener.percents[i], 100u);
        if (i > 0) {
            EXPECT_GT(listener.percents[i], listener.percents[i - 1]);
        }
    }
    EXPECT_EQ(listener.percents.last(), 100u);
    EXPECT_EQ(ftp.findJob(local), job);
}

TEST(FtpOpt, DownloadCutShortResumesWhereItStopped)
{
    FtpTestServer server(kUser, kPassword, {"--cut", "big.bin"});
    ASSERT_GT(server.port(), 0);
    // The odd size makes the expected offset exact: 204817 / 2 is 102408 in whole numbers, so the
    // log has to show "REST 102408 big.bin". The comparison of the content then proves that the
    // second half was joined at that very byte.
    const QByteArray content = patternBytes(200 * 1024 + 17);
    ASSERT_TRUE(writeFile(server.root() + "/big.bin", content));

    FtpFixture fx(server.port());
    FtpOpt ftp(&fx.config);
    RecordingListener listener;
    const QString local = fx.app.filePath("downloads/big.bin");
    FtpOptParam* job = downloadJob("/big.bin", local, &listener);
    ftp.addJob(job);

    EXPECT_EQ(job->status.load(), 1);
    EXPECT_EQ(readFile(local), content);
    const QString log = server.output();
    EXPECT_TRUE(log.contains("CUT big.bin")) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("REST %1 big.bin").arg(content.size() / 2))) << log.toStdString();
    QMutexLocker l(&listener.lock);
    // Two connections, but one job: the cut itself must not be reported as an end.
    ASSERT_EQ(listener.ends.size(), 1);
    EXPECT_TRUE(listener.ends[0].second);
}

TEST(FtpOpt, UploadCreatesMissingFoldersAndReportsItsProgress)
{
    FtpTestServer server(kUser, kPassword);
    ASSERT_GT(server.port(), 0);
    FtpFixture fx(server.port());
    const QByteArray content = patternBytes(70 * 1024);
    const QString source = fx.app.filePath("pic.png");
    ASSERT_TRUE(writeFile(source, content));

    FtpOpt ftp(&fx.config);
    RecordingListener listener;
    FtpOptParam* job = uploadJob("/httpd/company/x y/z/pic.png", source, &listener);
    ftp.addJob(job);

    EXPECT_EQ(job->status.load(), 1);
    EXPECT_EQ(readFile(server.root() + "/httpd/company/x y/z/pic.png"), content);
    QMutexLocker l(&listener.lock);
    // The bytes sent, each whole percentage once, ending at 100.
    ASSERT_FALSE(listener.percents.isEmpty());
    EXPECT_EQ(listener.percents.last(), 100u);
    // is_sorted alone would let equal neighbours pass; the adjacent_find below excludes them, so
    // the two together ask for strictly rising values.
    EXPECT_TRUE(std::is_sorted(listener.percents.begin(), listener.percents.end()));
    EXPECT_EQ(std::adjacent_find(listener.percents.begin(), listener.percents.end()), listener.percents.end());
    ASSERT_EQ(listener.ends.size(), 1);
    EXPECT_EQ(listener.ends[0], qMakePair(source, true));
}

// Every way a transfer can fail ends the job with -1, tells the listener
// once, and leaves no file behind that could pass as downloaded later.
TEST(FtpOpt, FailedTransfersEndWithMinusOne)
{
    FtpTestServer server(kUser, kPassword);
    ASSERT_GT(server.port(), 0);
    ASSERT_TRUE(writeFile(server.root() + "/there.txt", "here"));

    struct Case
    {
        const char* name;
        QString password;
        bool download;
        QString remote;
        bool stopServer;
    };
    const QVector<Case> cases = {
        {"missing remote file", kPassword, true, "/nowhere/none.txt", false},
        {"wrong password, download", "wrong", true, "/there.txt", false},
        {"wrong password, upload", "wrong", false, "/up/there.txt", false},
        {"server gone, download", kPassword, true, "/there.txt", true},
        {"server gone, upload", kPassword, false, "/up/there.txt", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The server is not started again, so the cases that stop it have to stay last in the
        // table. A case that needs it belongs above them.
        if (c.stopServer)
            server.stop();
        // A new folder, FtpOpt and listener for each case: the changed password is read, and
        // neither files nor reports of an earlier case count in this one.
        FtpFixture fx(server.port(), c.password);
        FtpOpt ftp(&fx.config);
        RecordingListener listener;
        const QString local = fx.app.filePath("downloads/out.txt");
        const QString source = fx.app.filePath("src.txt");
        ASSERT_TRUE(writeFile(source, "payload"));
        FtpOptParam* job = c.download ? downloadJob(c.remote, local, &listener)
                                      : uploadJob(c.remote, source, &listener);
        ftp.addJob(job);
        EXPECT_EQ(job->status.load(), -1);
        EXPECT_FALSE(QFileInfo::exists(local));
        EXPECT_FALSE(QFileInfo::exists(local + ".part"));
        QMutexLocker l(&listener.lock);
        ASSERT_EQ(listener.ends.size(), 1);
        EXPECT_FALSE(listener.ends[0].second);
    }
    // Both upload cases aim at this one path, so a single check after the loop covers them.
    EXPECT_FALSE(QFileInfo::exists(server.root() + "/up/there.txt"));
}

// A refusal the file server says is told in the recruiter's words: an
// upload refused for the platform's full disk says so (here into a new
// folder, refused the same way); one that fails without a word says
// nothing more than that it failed.
TEST(FtpOpt, AnUploadTheServerRefusesSaysWhy)
{
    QTemporaryDir place;
    const QString small = place.filePath(QStringLiteral("small"));
    // The disk has 4194304 bytes and the server below is told to keep 8388608 free, so even the
    // empty disk is too small. Destruction runs in reverse order: the server goes first, then the
    // disk, and last the folder that holds its mount point.
    qk::test::FullDisk disk(small, 4 << 20);
    if (!disk.mounted())
        GTEST_SKIP() << "no right to mount a small file system here";
    // Its reserve is more than the small disk holds: every upload is refused.
    FtpTestServer server(kUser, kPassword,
                         {QStringLiteral("--root"), small, QStringLiteral("--disk-reserve"), QString::number(8 << 20)});
    ASSERT_GT(server.port(), 0);
    FtpFixture fx(server.port());
    const QString source = fx.app.filePath("src.txt");
    ASSERT_TRUE(writeFile(source, "payload"));
    struct Case
    {
        const char* what;
        QString source;
        QString failure;
    };
    for (const Case& c :
         {Case{"the platform's disk nearly full", source, QStringLiteral("平台存储空间不足，暂不接收上传，请稍后再试")},
          Case{"a file that cannot be read here", fx.app.filePath("none.txt"), QString()}}) {
        SCOPED_TRACE(c.what);
        FtpOpt ftp(&fx.config);
        // Filled beforehand so that the second case proves something: addJob has to empty the text
        // itself, not merely leave it alone.
        QString failure = QStringLiteral("(not set)");
        EXPECT_EQ(-1, ftp.addJob(uploadJob(QStringLiteral("/up/there.txt"), c.source), &failure));
        EXPECT_EQ(c.failure, failure);
    }
    EXPECT_FALSE(QFileInfo::exists(small + QStringLiteral("/up")));
}

TEST(FtpOpt, LocalProblemsFailWithoutTheServer)
{
    // No server at all: these jobs must not need one.
    FtpFixture fx(1);
    FtpOpt ftp(&fx.config);
    RecordingListener listener;

    FtpOptParam* noSource = uploadJob("/a.txt", QString(), &listener);
    ftp.addJob(noSource);
    EXPECT_EQ(noSource->status.load(), -1);

    FtpOptParam* badTarget = downloadJob("/a.txt", fx.app.filePath("no/such/dir/a.txt"), &listener);
    ftp.addJob(badTarget);
    EXPECT_EQ(badTarget->status.load(), -1);

    // An existing file with overwrite off counts as done, silently, and
    // at once: the caller does not sit out its time-out.
    const QString existing = fx.app.filePath("downloads/have.txt");
    ASSERT_TRUE(writeFile(existing, "kept"));
    // The time-out of 60000 ms is twice the limit checked below, so a caller that sat it out
    // cannot pass as one that returned at once.
    FtpOptParam* skip = downloadJob("/have.txt", existing, &listener, true, 60000);
    skip->overwrite = false;
    QElapsedTimer t;
    t.start();
    ftp.addJob(skip);
    EXPECT_EQ(skip->status.load(), 1);
    EXPECT_LT(t.elapsed(), 30000);
    EXPECT_EQ(readFile(existing), QByteArray("kept"));

    QMutexLocker l(&listener.lock);
    EXPECT_EQ(listener.ends.size(), 2); // the skipped job is not reported
}

TEST(FtpOpt, WaitingCallerGivesUpAfterItsTimeOut)
{
    // The server sends nothing of the file until the test lets it go, after
    // addJob has returned: a caller that sat out the transfer would only
    // return once the server lets go by itself, with the job done.
    FtpTestServer server(kUser, kPassword, {"--hold", "held.bin"});
    ASSERT_GT(server.port(), 0);
    const QByteArray content = patternBytes(80 * 1024);
    ASSERT_TRUE(writeFile(server.root() + "/held.bin", content));
    FtpFixture fx(server.port());
    FtpOpt ftp(&fx.config);
    const QString local = fx.app.filePath("downloads/held.bin");
    // Only this caller's patience is 600 ms. The transfer goes on after addJob returns, and the
    // job must stay readable, since the test goes on polling it.
    FtpOptParam* job = downloadJob("/held.bin", local, nullptr, true, 600);

    ftp.addJob(job);
    EXPECT_EQ(job->status.load(), 0);
    // findJob knows only jobs that have ended, so a pending one gives null even though it was
    // queued under this path.
    EXPECT_EQ(ftp.findJob(local), nullptr);

    server.release();
    ASSERT_TRUE(waitForStatus(job, 60000));
    EXPECT_EQ(job->status.load(), 1);
    ftp.wait(60000);
    EXPECT_EQ(ftp.findJob(local), job);
    EXPECT_EQ(readFile(local), content);
}

TEST(FtpOpt, FindJobResetAndSettingsReload)
{
    FtpTestServer server(kUser, kPassword);
    ASSERT_GT(server.port(), 0);
    ASSERT_TRUE(writeFile(server.root() + "/f.txt", "v1"));
    // The first settings name a port where nobody listens.
    FtpFixture fx(1);
    FtpOpt ftp(&fx.config);
    const QString local = fx.app.filePath("downloads/f.txt");

    FtpOptParam* first = downloadJob("/f.txt", local, nullptr);
    ftp.addJob(first);
    EXPECT_EQ(first->status.load(), -1);

    // Settings are read once; a changed port only counts after reset.
    fx.config.setValue("ftp_port", QString::number(server.port()));
    FtpOptParam* second = downloadJob("/f.txt", local, nullptr);
    ftp.addJob(second);
    EXPECT_EQ(second->status.load(), -1);
    EXPECT_EQ(ftp.findJob(local), second); // newest of the two

    // Does two things the test relies on: it forgets the finished jobs, so the path is no longer
    // found, and it makes the next job read the settings again. It has to come after setValue and
    // before the third job. The first two jobs are not touched after it.
    ftp.reset();
    EXPECT_EQ(ftp.findJob(local), nullptr);
    FtpOptParam* third = downloadJob("/f.txt", local, nullptr);
    ftp.addJob(third);
    EXPECT_EQ(third->status.load(), 1);
    EXPECT_EQ(readFile(local), QByteArray("v1"));
}

TEST(FtpOpt, ResetWhileAWaitingJobPollsKeepsItAlive)
{
    FtpTestServer server(kUser, kPassword);
    ASSERT_GT(server.port(), 0);
    ASSERT_TRUE(writeFile(server.root() + "/r.txt", "kept"));
    FtpFixture fx(server.port());
    FtpOpt ftp(&fx.config);
    const QString local = fx.app.filePath("downloads/r.txt");

    // reset() runs from the waiting call's own event loop, between the end
    // of the transfer and the next poll: the job must outlive it. The
    // resetter holds that loop until the transfer has ended (the job stays
    // readable while it is waited for), so the reset always falls there.
    FtpOptParam* waited = downloadJob("/r.txt", local, nullptr);
    bool resetAfterEnd = false;
    QTimer resetter;
    // The timer can fire only while addJob processes events on this thread, which puts the reset
    // inside the waiting call.
    QObject::connect(&resetter, &QTimer::timeout, [&] {
        // The timer repeats, so later ticks have to leave here: a second round would read the job
        // again after reset() has let go of it.
        if (resetAfterEnd)
            return;
        QElapsedTimer t;
        t.start();
        // Sleeps without processing events, so the waiting call underneath cannot poll in the
        // meantime and notice the end before the reset.
        while (waited->status.load() == 0 && t.elapsed() < 60000)
            QThread::msleep(5);
        ftp.reset();
        resetAfterEnd = true;
    });
    resetter.start(5);
    // The result is taken from the return value, because after the reset the job may no longer be
    // read through its pointer.
    EXPECT_EQ(ftp.addJob(waited), 1);
    resetter.stop();
    EXPECT_TRUE(resetAfterEnd);
    EXPECT_EQ(ftp.findJob(local), nullptr);
    EXPECT_TRUE(ftp.finishedFilePath(local).isEmpty());
    EXPECT_EQ(readFile(local), QByteArray("kept"));

    // Without a reset the finished job is found, and with it its file.
    EXPECT_EQ(ftp.addJob(downloadJob("/r.txt", local, nullptr)), 1);
    EXPECT_EQ(ftp.finishedFilePath(local), local);
    FtpOptParam* up = uploadJob("/up/r.txt", local);
    // Different from the source on purpose: the finished upload is looked up by localPath, but the
    // file it answers with is the source that was sent.
    up->localPath = fx.app.filePath("sent/r.txt");
    up->wait = true;
    EXPECT_EQ(ftp.addJob(up), 1);
    EXPECT_EQ(ftp.finishedFilePath(fx.app.filePath("sent/r.txt")), local);
}

// A caller that sees its job done finds it among the finished ones, however
// long the transfer thread takes over the rest (here a slow listener).
TEST(FtpOpt, AJobSeenDoneIsAlreadyListedAsFinished)
{
    // With 400 ms spent in finished(), a job listed only after its listener returns would be
    // missing from the lookup right after addJob.
    struct SlowListener : FileOptObj
    {
        void finished(const QString&, bool) override { QThread::msleep(400); }
    };
    FtpTestServer server(kUser, kPassword);
    ASSERT_GT(server.port(), 0);
    ASSERT_TRUE(writeFile(server.root() + "/s.txt", "slow"));
    FtpFixture fx(server.port());
    FtpOpt ftp(&fx.config);
    SlowListener listener;
    const QString local = fx.app.filePath("downloads/s.txt");

    EXPECT_EQ(ftp.addJob(downloadJob("/s.txt", local, &listener)), 1);
    EXPECT_EQ(ftp.finishedFilePath(local), local);
    // A file already there ends the job at once, listed the same way.
    EXPECT_EQ(ftp.addJob(downloadJob("/s.txt", local, &listener)), 1);
    ASSERT_NE(ftp.findJob(local), nullptr);
    EXPECT_EQ(ftp.findJob(local)->status.load(), 1);
}

TEST(FtpOpt, JobsQueuedFromManyThreadsAllRun)
{
    FtpTestServer server(kUser, kPassword);
    ASSERT_GT(server.port(), 0);
    for (int i = 0; i < 6; ++i)
        ASSERT_TRUE(writeFile(server.root() + QStringLiteral("/m%1.txt").arg(i), QByteArray::number(i)));
    FtpFixture fx(server.port());
    FtpOpt ftp(&fx.config);

    QVector<FtpOptParam*> jobs;
    QVector<QThread*> threads;
    QMutex jobsLock;
    for (int i = 0; i < 6; ++i) {
        // i is captured by value because the loop changes it while the threads run; the rest is
        // shared by reference. Even numbers wait for their transfer and odd ones return at once,
        // so both kinds are in the queue together.
        threads.append(QThread::create([&, i] {
            FtpOptParam* job = downloadJob(QStringLiteral("/m%1.txt").arg(i),
                                           fx.app.filePath(QStringLiteral("downloads/m%1.txt").arg(i)), nullptr,
                                           i % 2 == 0);
            {
                QMutexLocker l(&jobsLock);
                jobs.append(job);
            }
            ftp.addJob(job);
        }));
        QMetaObject::Connection endMark;
        markThreadEnd(threads.last(), endMark);
        threads.last()->start();
    }
    for (QThread* t : threads) {
        ASSERT_TRUE(t->wait(120000));
        threadEndSeen(t);
        delete t;
    }
    // The vector is read without its lock because all the threads that fill it have been joined.
    // The jobs that did not wait may still be running, hence the polling.
    for (FtpOptParam* job : jobs)
        ASSERT_TRUE(waitForStatus(job, 60000));
    // Each file holds its own number, so jobs that mixed up their paths or contents would be
    // noticed.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(readFile(fx.app.filePath(QStringLiteral("downloads/m%1.txt").arg(i))), QByteArray::number(i));
}

namespace {
// A Qt message handler is a plain function and cannot carry a list of its own, so it finds it
// here. Null means that messages are dropped. The lock is needed because messages can come from
// several threads.
QStringList* g_captured = nullptr;
QMutex g_captureLock;
void captureMessages(QtMsgType, const QMessageLogContext&, const QString& msg)
{
    QMutexLocker l(&g_captureLock);
    if (g_captured)
        g_captured->append(msg);
}
} // namespace

TEST(FtpOpt, CredentialsNeverReachTheDebugOutput)
{
    FtpTestServer server(kUser, kPassword);
    ASSERT_GT(server.port(), 0);
    ASSERT_TRUE(writeFile(server.root() + "/c.txt", "c"));
    FtpFixture fx(server.port());

    QStringList captured;
    g_captured = &captured;
    QtMessageHandler previous = qInstallMessageHandler(captureMessages);
    {
        // The inner block ends this FtpOpt while the handler is still installed, so what it writes
        // on its way out is checked too.
        FtpOpt ftp(&fx.config);
        FtpOptParam* job = downloadJob("/c.txt", fx.app.filePath("downloads/c.txt"), nullptr);
        ftp.addJob(job);
        EXPECT_EQ(job->status.load(), 1);
        const QString source = fx.app.filePath("downloads/c.txt");
        FtpOptParam* up = uploadJob("/d/c.txt", source);
        ftp.addJob(up);
        EXPECT_EQ(up->status.load(), 1);
    }
    // The old handler goes back first, then the pointer is cleared under the lock. A thread
    // already inside captureMessages thus either finishes its append or finds null, and cannot
    // write to the local list after it is gone.
    qInstallMessageHandler(previous);
    {
        QMutexLocker l(&g_captureLock);
        g_captured = nullptr;
    }
    const QString all = captured.join('\n');
    // The two checks for expected text come first because an empty trace would pass the two that
    // follow without proving anything.
    EXPECT_TRUE(all.contains("ftp opt begin")); // the trace did run
    EXPECT_TRUE(all.contains("PASS ****"));
    EXPECT_FALSE(all.contains(QString::fromUtf8(kPassword)));
    EXPECT_FALSE(all.contains(QString::fromUtf8(kUser)));
}

TEST(FtpOpt, EmptyPortSettingMeansPort21)
{
    // The port argument 0 has no effect here, as the given text is not null.
    FtpFixture fx(0, QString::fromUtf8(kPassword), QString(""));
    QStringList captured;
    g_captured = &captured;
    QtMessageHandler previous = qInstallMessageHandler(captureMessages);
    {
        FtpOpt ftp(&fx.config);
        FtpOptParam* job = downloadJob("/x.txt", fx.app.filePath("downloads/x.txt"), nullptr, true, 60000);
        ftp.addJob(job);
        // Whether something answers on port 21 depends on the machine, so the job only has to end.
        // The port is proved by the trace instead.
        EXPECT_NE(job->status.load(), 0);
    }
    qInstallMessageHandler(previous);
    {
        QMutexLocker l(&g_captureLock);
        g_captured = nullptr;
    }
    const QString all = captured.join('\n');
    EXPECT_TRUE(all.contains("\"127.0.0.1\";\"****\";\"\"")) << all.toStdString();
    EXPECT_TRUE(all.contains("port 21")) << all.toStdString();
}

// Settings without a file server: a download or an upload fails at once,
// leaves nothing behind and sends no request.
TEST(FtpOpt, WithoutAFileServerNothingIsAsked)
{
    TempAppDir app;
    // Written by hand because FtpFixture always puts an ftp_addr line into the file, and this test
    // needs one without it.
    app.writeFile("ini/system.ini", QByteArray("ftp_user=u\nftp_pwd=p\n"));
    ConfigOpt config;
    config.load();
    QStringList captured;
    g_captured = &captured;
    QtMessageHandler previous = qInstallMessageHandler(captureMessages);
    const QString local = app.filePath("downloads/logo.png");
    // The upload's source does exist, so its failure cannot be put down to a missing file.
    ASSERT_TRUE(writeFile(app.filePath("up.txt"), "u"));
    {
        FtpOpt ftp(&config);
        FtpOptParam* down = downloadJob("/httpd/company/logo", local, nullptr);
        ftp.addJob(down);
        EXPECT_EQ(down->status.load(), -1);
        FtpOptParam* up = uploadJob("/up.txt", app.filePath("up.txt"));
        ftp.addJob(up);
        EXPECT_EQ(up->status.load(), -1);
    }
    qInstallMessageHandler(previous);
    {
        QMutexLocker l(&g_captureLock);
        g_captured = nullptr;
    }
    EXPECT_FALSE(QFile::exists(local));
    EXPECT_FALSE(QFile::exists(local + ".part"));
    const QString all = captured.join('\n');
    EXPECT_TRUE(all.contains("no file server set")) << all.toStdString();
    EXPECT_FALSE(all.contains("Closing connection")) << "no connection was tried";
}
