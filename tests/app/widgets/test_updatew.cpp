#include "app/widgets/UpdateW.h"
#include "data/center/DataCenterOpt.h"
#include "launcher/UpdateSignature.h"
#include "tests/data/center/FtpTestServer.h"
#include "tests/launcher/SigningFixture.h"
#include "tests/support/TempAppDir.h"
#include "ui_UpdateW.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QLockFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <atomic>
#include <functional>
#include <memory>

namespace {

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The update check against a real FTP server on loopback.
class UpdateWTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        server = new FtpTestServer(QStringLiteral("upftp"), QStringLiteral("up-pw"));
        ASSERT_GT(server->port(), 0);
    }
    static void TearDownTestSuite()
    {
        delete server;
        server = nullptr;
    }
    void SetUp() override
    {
        UpdateW::Seam::clearQueue();
        ASSERT_TRUE(app.copyFromBuild(QStringLiteral("qk_db_local.db")));
        for (const char* name : {"version.txt", "version.txt.sig", "Quorlent_update.zip", "Quorlent_update.zip.sig"})
            QFile::remove(onServer(QStringLiteral("/update/") + QLatin1String(name)));
        ASSERT_TRUE(keys.installPublicKey(app.path()));
    }
    void TearDown() override { DataCenterOpt::instance()->shutdown(); }

    void configure(const QString& localVersion, const QString& versionFile = QStringLiteral("/update/version.txt"),
                   const QString& package = QStringLiteral("/update/Quorlent_update.zip"))
    {
        const QString ini = QStringLiteral("ftp_addr=127.0.0.1\nftp_user=upftp\nftp_pwd=up-pw\nftp_port=%1\n"
                                           "version=%2\nversionfilepath=%3\nupdatebagpath=%4\n")
                                .arg(server->port())
                                .arg(localVersion, versionFile, package);
        ASSERT_TRUE(app.writeFile("ini/system.ini", ini.toUtf8()));
        ASSERT_EQ(DataCenterOpt::instance()->init(), 0);
    }
    static QString onServer(const QString& path) { return server->root() + path; }

    // The release on the server: the package and its version file, signed.
    void offer(const QByteArray& version, const QByteArray& package)
    {
        ASSERT_TRUE(writeFile(onServer("/update/Quorlent_update.zip"), package));
        ASSERT_TRUE(keys.writeSigned(onServer("/update/version.txt"), signing::versionFile(version, package)));
    }
    // No file of the check is left in the application folder.
    void expectNothingLeft(const char* what)
    {
        for (const char* name : {"version.txt", "version.txt.sig", "Quorlent_update.zip",
                                 "Quorlent_update.zip.manifest", "Quorlent_update.zip.manifest.sig"})
            EXPECT_FALSE(QFileInfo::exists(app.filePath(QLatin1String(name)))) << what << ": " << name;
    }

    // Runs the check the way the main window does.
    int run(UpdateW& dlg)
    {
        dlg.beginAndExec();
        return dlg.updateResult;
    }

    TempAppDir app;
    signing::KeyPair keys;
    static FtpTestServer* server;
};

FtpTestServer* UpdateWTest::server = nullptr;

// The signed version against the installed one. A version part that is no
// number of at most nine ASCII digits is never an update or a silent
// "none": an offer that cannot be used (4), or a check that failed (2) for
// the installed one.
TEST_F(UpdateWTest, VersionComparisons)
{
    struct Case
    {
        QByteArray serverVersion;
        QString local;
        int result;
    };
    const QList<Case> cases = {
        {"1.0.2.4", "1.0.2.4", 0},
        {"1.1.0.0", "1.0.9.9", 3},
        {"1.0.2.5", "1.0.2.4", 1},
        {"1.0.3.0", "1.0.2.9", 1},
        // The first part that differs decides: an older server is no update.
        {"1.0.4.9", "1.0.5.0", 0},
        {"1.5.0.0", "2.0.0.0", 0},
        {"1.2.0.9", "1.3.0.1", 0},
        {"0.9.9.9", "1.0.0.0", 0},
        // A signed version file whose version is none cannot be used (4).
        {"1.0.2", "1.0.2.4", 4},
        {"", "1.0.2.4", 4},
        {"1.0.2.5", "", 2}, // no local version
        {"1.0.2.x", "1.0.2.4", 4},
        {"1.0.x.5", "1.0.0.4", 4},
        {"1.0.5.99999999999", "1.0.5.0", 4},
        {"1.0.\xef\xbc\x96.0", "1.0.5.0", 4}, // a full-width digit
        {"1.0.-6.0", "1.0.5.0", 4},
        {"1.0.2.5", "1.0.2.x", 2},
    };
    const QByteArray package(1000, 'z');
    for (const Case& c : cases) {
        SCOPED_TRACE(c.serverVersion.toStdString() + " vs " + c.local.toStdString());
        configure(c.local);
        offer(c.serverVersion, package);
        UpdateW dlg;
        EXPECT_EQ(run(dlg), c.result);
        EXPECT_EQ(dlg.newVersion,
                  c.result != 2 && c.result != 4 ? QString::fromUtf8(c.serverVersion) : QStringLiteral("1.0.0.1"));
        EXPECT_FALSE(QFileInfo::exists(app.filePath("version.txt")));
        EXPECT_FALSE(QFileInfo::exists(app.filePath("version.txt.sig")));
        // Downloaded, and kept for the launcher with the version file that
        // names it.
        const bool ready = c.result == 1;
        EXPECT_EQ(QFileInfo::exists(app.filePath("Quorlent_update.zip")), ready);
        EXPECT_EQ(QFileInfo::exists(app.filePath("Quorlent_update.zip.manifest")), ready);
        if (ready) {
            EXPECT_EQ(signing::fileBytes(app.filePath("Quorlent_update.zip.manifest")),
                      signing::fileBytes(onServer("/update/version.txt")));
            EXPECT_EQ(signing::fileBytes(app.filePath("Quorlent_update.zip.manifest.sig")),
                      signing::fileBytes(onServer("/update/version.txt.sig")));
        }
        EXPECT_FALSE(dlg.isVisible()); // gone once the check ends
        for (const char* name :
             {"Quorlent_update.zip", "Quorlent_update.zip.manifest", "Quorlent_update.zip.manifest.sig"})
            QFile::remove(app.filePath(QLatin1String(name)));
        DataCenterOpt::instance()->shutdown();
    }
}

// Only a version file the release key signed is believed: with another
// key's signature, with a signature of another version file, or in a
// folder that ships no key, nothing is fetched and no major version ends
// the start (4: no valid offer).
TEST_F(UpdateWTest, AnUnsignedVersionFileOffersNothing)
{
    signing::KeyPair stranger;
    const QByteArray package(1000, 'p');
    const QString version = onServer("/update/version.txt");
    struct Case
    {
        const char* what;
        QByteArray announced;
        std::function<bool()> sign;
    };
    const QList<Case> cases = {
        {"another key", "1.0.9.0", [&] { return stranger.signFile(version); }},
        {"the signature of an older release's version file", "1.0.9.0",
         [&] {
             QFile sig(version + ".sig");
             return sig.open(QIODevice::WriteOnly)
                    && sig.write(keys.sign(signing::versionFile("1.0.5.1", package))) == 64;
         }},
        {"no key here", "1.0.9.0",
         [&] { return keys.signFile(version) && QFile::remove(app.filePath("ini/update_public.pem")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(keys.installPublicKey(app.path()));
        configure(QStringLiteral("1.0.5.0"));
        ASSERT_TRUE(writeFile(onServer("/update/Quorlent_update.zip"), package));
        ASSERT_TRUE(writeFile(version, signing::versionFile(c.announced, package)));
        ASSERT_TRUE(c.sign());
        UpdateW dlg;
        EXPECT_EQ(run(dlg), 4);
        EXPECT_EQ(dlg.refusedOffer.size(), 32);
        expectNothingLeft(c.what);
        DataCenterOpt::instance()->shutdown();
    }
}

// What was signed is what is handed over: a package that is not the one the
// version file names (cut short, or an older build in its place) is
// removed, said once (4) and not fetched again at the next start; a version
// file longer than a version file is fails the check.
TEST_F(UpdateWTest, APackageOtherThanTheSignedOneIsNotHandedOver)
{
    const QByteArray package(64 * 1024, 'n');
    struct Case
    {
        const char* what;
        QByteArray served;
        QByteArray versionFile;
        int result;
    };
    const QList<Case> cases = {
        {"cut short", package.left(1000), signing::versionFile("1.0.5.1", package), 4},
        {"another build", QByteArray(64 * 1024, 'o'), signing::versionFile("1.0.5.2", package), 4},
        {"a long version file", package, signing::versionFile("1.0.5.1", package) + QByteArray(kManifestMaxBytes, ' '),
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(writeFile(onServer("/update/Quorlent_update.zip"), c.served));
        ASSERT_TRUE(keys.writeSigned(onServer("/update/version.txt"), c.versionFile));
        QByteArray told;
        for (int start = 0; start < 2; ++start) {
            configure(QStringLiteral("1.0.5.0"));
            UpdateW dlg;
            EXPECT_EQ(run(dlg), c.result);
            expectNothingLeft(c.what);
            if (c.result == 4) {
                // Fetched at the first start only, the same fault both times.
                EXPECT_EQ(dlg.packageFetched, start == 0);
                EXPECT_TRUE(dlg.refusedWhy.contains(QStringLiteral("与签名的版本文件不符")))
                    << dlg.refusedWhy.toStdString();
                if (start == 0)
                    told = dlg.refusedOffer;
                EXPECT_EQ(dlg.refusedOffer, told);
                EXPECT_EQ(told.size(), 32);
            }
            DataCenterOpt::instance()->shutdown();
        }
    }
}

// An offer that cannot be used says why and fetches nothing: a version file
// the release key signed that is not one (a NUL after the version, no
// checksum), or a package the disk has no room for.
TEST_F(UpdateWTest, AnOfferThatCannotBeUsedSaysWhyAndFetchesNothing)
{
    const QByteArray package(1000, 'u');
    const QByteArray good = signing::versionFile("1.0.5.1", package);
    struct Case
    {
        const char* what;
        QByteArray versionFile;
        QString said;
    };
    const QList<Case> cases = {
        {"a NUL after the version", QByteArray("1.0.5.1\0", 8) + good.mid(7), QStringLiteral("第一行不是版本号")},
        {"no checksum", good.left(good.indexOf("sha256=")), QStringLiteral("没有可读的更新包校验值")},
        {"no room on the disk", "1.0.5.1\r\nsize=999999999999999\r\nsha256=" + QByteArray(64, 'a') + "\r\n",
         QStringLiteral("磁盘空间不足")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        configure(QStringLiteral("1.0.5.0"));
        ASSERT_TRUE(writeFile(onServer("/update/Quorlent_update.zip"), package));
        ASSERT_TRUE(keys.writeSigned(onServer("/update/version.txt"), c.versionFile));
        UpdateW dlg;
        EXPECT_EQ(run(dlg), 4);
        EXPECT_FALSE(dlg.packageFetched);
        EXPECT_TRUE(dlg.refusedWhy.contains(c.said)) << dlg.refusedWhy.toStdString();
        EXPECT_EQ(dlg.refusedOffer.size(), 32);
        expectNothingLeft(c.what);
        DataCenterOpt::instance()->shutdown();
    }
}

// A release the launcher laid but whose version it could not record is
// installed: it is not fetched again; a newer one is.
TEST_F(UpdateWTest, AReleaseLaidWithoutItsVersionRecordedIsNotFetchedAgain)
{
    const QByteArray package(1000, 'l');
    ASSERT_TRUE(keys.writeSigned(app.filePath(kLaidManifestName), signing::versionFile("1.0.5.1", package)));
    configure(QStringLiteral("1.0.5.0"));
    offer("1.0.5.1", package);
    {
        UpdateW dlg;
        EXPECT_EQ(run(dlg), 0);
        EXPECT_FALSE(dlg.packageFetched);
    }
    DataCenterOpt::instance()->shutdown();
    configure(QStringLiteral("1.0.5.0"));
    offer("1.0.5.2", package);
    UpdateW dlg;
    EXPECT_EQ(run(dlg), 1);
    EXPECT_TRUE(dlg.packageFetched);
}

// Two clients of one folder: while one holds the update, the other checks
// nothing and leaves the first one's files alone (5); once it is free, the
// check runs and clears what an ended check left.
TEST_F(UpdateWTest, ASecondClientOfTheFolderLeavesTheUpdateToTheFirst)
{
    configure(QStringLiteral("1.0.5.0"));
    offer("1.0.5.1", QByteArray(1000, 's'));
    ASSERT_TRUE(writeFile(app.filePath("version.txt"), "the other client's"));
    ASSERT_TRUE(writeFile(app.filePath("version.txt.sig"), "the other client's"));
    {
        QLockFile first(app.filePath(".update.lock"));
        ASSERT_TRUE(first.tryLock(0));
        UpdateW dlg;
        EXPECT_EQ(run(dlg), 5);
        EXPECT_FALSE(dlg.packageFetched);
        EXPECT_EQ(signing::fileBytes(app.filePath("version.txt")), "the other client's");
        EXPECT_EQ(signing::fileBytes(app.filePath("version.txt.sig")), "the other client's");
    }
    // The first one ended before its end: what it left goes.
    ASSERT_TRUE(writeFile(onServer("/update/version.txt"), "1.0.5.1\r\n")); // its signature missing
    QFile::remove(onServer("/update/version.txt.sig"));
    UpdateW dlg;
    EXPECT_EQ(run(dlg), 2);
    expectNothingLeft("after a check that failed");
}

TEST_F(UpdateWTest, MinorUpdateDownloadsThePackageWithProgress)
{
    configure(QStringLiteral("1.0.2.4"));
    const QByteArray package(3 * 1024 * 1024, 'p');
    offer("1.0.2.5", package);
    UpdateW dlg;
    QList<int> seen;
    QObject::connect(dlg.form()->progressBar, &QProgressBar::valueChanged, [&](int v) { seen << v; });
    EXPECT_EQ(run(dlg), 1);
    EXPECT_EQ(dlg.newVersion, QStringLiteral("1.0.2.5"));
    EXPECT_EQ(signing::fileBytes(app.filePath("Quorlent_update.zip")), package);
    EXPECT_TRUE(QFileInfo::exists(app.filePath("Quorlent_update.zip.manifest.sig")));
    ASSERT_FALSE(seen.isEmpty());
    EXPECT_EQ(seen.last(), 100);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    // Shown in the middle of the screen while downloading.
    EXPECT_NE(dlg.pos(), QPoint(-1000, -1000));
    EXPECT_FALSE(dlg.form()->pushButton->isEnabled());
}

// The package stands under its name only once its signed version file is
// beside it: a client ended between the download and the hand-over leaves
// nothing the launcher would take for a package that was handed over and
// refuse at the next start.
TEST_F(UpdateWTest, ThePackageIsNamedOnlyWithItsVersionFileBesideIt)
{
    configure(QStringLiteral("1.0.2.4"));
    const QByteArray package(256 * 1024, 'p');
    offer("1.0.2.5", package);
    UpdateW dlg;
    const QString named = app.filePath("Quorlent_update.zip");
    std::atomic<int> finished{0}, namedAlone{0};
    // Right where the transfer ends, before the dialog has seen it.
    QObject::connect(
        &dlg, &UpdateW::done_, &dlg,
        [&](const QString&, bool) {
            ++finished;
            if (QFileInfo::exists(named) && !QFileInfo::exists(named + QStringLiteral(".manifest")))
                ++namedAlone;
        },
        Qt::DirectConnection);
    EXPECT_EQ(run(dlg), 1);
    EXPECT_EQ(finished.load(), 3);
    EXPECT_EQ(namedAlone.load(), 0);
    EXPECT_EQ(signing::fileBytes(named), package);
    EXPECT_TRUE(QFileInfo::exists(named + QStringLiteral(".manifest")));
    EXPECT_TRUE(QFileInfo::exists(named + QStringLiteral(".manifest.sig")));
    const QStringList left = QDir(app.path()).entryList({QStringLiteral("Quorlent_update.zip*")}, QDir::Files);
    EXPECT_EQ(left, (QStringList{QStringLiteral("Quorlent_update.zip"), QStringLiteral("Quorlent_update.zip.manifest"),
                                 QStringLiteral("Quorlent_update.zip.manifest.sig")}));
}

TEST_F(UpdateWTest, FailuresGiveTwoAndLeaveNoFiles)
{
    // The version file is missing on the server.
    configure(QStringLiteral("1.0.2.4"));
    {
        UpdateW dlg;
        EXPECT_EQ(run(dlg), 2);
        EXPECT_EQ(dlg.newVersion, QStringLiteral("1.0.0.1"));
        EXPECT_TRUE(dlg.form()->pushButton->isEnabled());
        EXPECT_TRUE(dlg.form()->pushButton_2->isEnabled());
        EXPECT_FALSE(QFileInfo::exists(app.filePath("version.txt")));
    }
    DataCenterOpt::instance()->shutdown();

    // The package is missing.
    configure(QStringLiteral("1.0.2.4"));
    offer("1.0.2.5", "package");
    QFile::remove(onServer("/update/Quorlent_update.zip"));
    {
        UpdateW dlg;
        EXPECT_EQ(run(dlg), 2);
        expectNothingLeft("no package");
    }
}

// A signature that cannot be fetched is a check that failed (2), not an
// offer found invalid: nothing is fetched, no major version ends the start,
// and no refused offer is told.
TEST_F(UpdateWTest, ASignatureThatCannotBeFetchedIsAFailedCheck)
{
    const QByteArray package(1000, 'p');
    for (const QByteArray& announced : {QByteArray("1.0.9.0"), QByteArray("2.0.0.0")}) {
        SCOPED_TRACE(announced.toStdString());
        configure(QStringLiteral("1.0.5.0"));
        ASSERT_TRUE(writeFile(onServer("/update/Quorlent_update.zip"), package));
        ASSERT_TRUE(writeFile(onServer("/update/version.txt"), signing::versionFile(announced, package)));
        UpdateW dlg;
        EXPECT_EQ(run(dlg), 2);
        EXPECT_TRUE(dlg.refusedOffer.isEmpty());
        expectNothingLeft(announced.constData());
        DataCenterOpt::instance()->shutdown();
    }
}

TEST_F(UpdateWTest, AFileWithoutANameIsRefusedBeforeAnythingIsWritten)
{
    ASSERT_TRUE(keys.writeSigned(onServer("/update/version.txt"), signing::versionFile("1.0.2.5", "package")));
    // The version file, then the package, named by a folder alone or not at all.
    const QStringList setups[] = {{QStringLiteral("/update/"), QStringLiteral("/update/Quorlent_update.zip")},
                                  {QString(), QStringLiteral("/update/Quorlent_update.zip")},
                                  {QStringLiteral("/update/version.txt"), QStringLiteral("/update/")},
                                  {QStringLiteral("/update/version.txt"), QString()}};
    // A file of the name the transfer's temporary file would get there.
    const QString bystander = app.filePath(".part");
    ASSERT_TRUE(writeFile(bystander, "not the client's"));
    for (const QStringList& setup : setups) {
        configure(QStringLiteral("1.0.2.4"), setup.at(0), setup.at(1));
        {
            UpdateW dlg;
            EXPECT_EQ(run(dlg), 2) << setup.join(QLatin1Char(' ')).toStdString();
        }
        EXPECT_TRUE(QFileInfo(app.path()).isDir());
        QFile kept(bystander);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ("not the client's", kept.readAll());
        DataCenterOpt::instance()->shutdown();
    }
}

TEST_F(UpdateWTest, ASilentServerShowsTheCheckWhichCanBeLeft)
{
    // A file server that takes the connection and never says a word.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    QList<QTcpSocket*> held;
    QObject::connect(&silent, &QTcpServer::newConnection, [&] { held << silent.nextPendingConnection(); });
    const QString ini = QStringLiteral("ftp_addr=127.0.0.1\nftp_user=u\nftp_pwd=p\nftp_port=%1\nversion=1.0.2.4\n"
                                       "versionfilepath=/update/version.txt\nupdatebagpath=/update/p.zip\n")
                            .arg(silent.serverPort());
    ASSERT_TRUE(app.writeFile("ini/system.ini", ini.toUtf8()));
    ASSERT_EQ(DataCenterOpt::instance()->init(), 0);

    UpdateW dlg;
    bool shown = false, leavable = false;
    QString said;
    QTimer::singleShot(300, &dlg, [&] {
        shown = dlg.isVisible() && dlg.pos() != QPoint(-1000, -1000);
        said = dlg.form()->label->text();
        leavable = dlg.form()->pushButton->isEnabled();
        QTest::mouseClick(dlg.form()->pushButton, Qt::LeftButton);
    });
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(run(dlg), 0);
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_TRUE(shown);
    EXPECT_EQ(QStringLiteral("正在检查更新,请稍候..."), said);
    EXPECT_TRUE(leavable);
}

TEST_F(UpdateWTest, ClosedDuringTheDownloadHearsNothingMore)
{
    configure(QStringLiteral("1.0.2.4"));
    offer("1.0.2.5", QByteArray(8 * 1024 * 1024, 'q'));
    auto* dlg = new UpdateW;
    // Close as soon as the package download has been queued.
    QObject::connect(dlg, &UpdateW::done_, dlg, [dlg](const QString& path, bool) {
        if (path == signaturePathFor(dlg->versionFile()))
            QMetaObject::invokeMethod(
                dlg,
                [dlg] {
                    QMouseEvent press(QEvent::MouseButtonPress, QPoint(50, 50), dlg->mapToGlobal(QPoint(50, 50)),
                                      Qt::RightButton, Qt::RightButton, Qt::NoModifier);
                    QApplication::sendEvent(dlg, &press);
                },
                Qt::QueuedConnection);
    });
    dlg->beginAndExec();
    EXPECT_EQ(dlg->updateResult, 0);
    delete dlg;
    // The transfer finishes without a dialog to report to.
    QTest::qWait(500);
}

TEST_F(UpdateWTest, SeamAnswersWithoutTransfer)
{
    UpdateW::Seam::queueAnswer(3);
    UpdateW dlg;
    EXPECT_EQ(run(dlg), 3);
    EXPECT_EQ(dlg.newVersion, QStringLiteral("1.0.0.1"));
    EXPECT_TRUE(dlg.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(dlg.size(), QSize(486, 304));
}

} // namespace
