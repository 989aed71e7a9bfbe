#include "app/widgets/UpdateW.h"
#include "data/center/DataCenterOpt.h"
#include "tests/data/center/FtpTestServer.h"
#include "tests/support/TempAppDir.h"
#include "ui_UpdateW.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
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
        QFile::remove(onServer("/update/version.txt"));
        QFile::remove(onServer("/update/Quorlent_update.zip"));
        QFile::remove(onServer("/update/Quorlent_update.zip.sig"));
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

    // Runs the check the way the main window does.
    int run(UpdateW& dlg)
    {
        dlg.beginAndExec();
        return dlg.updateResult;
    }

    TempAppDir app;
    static FtpTestServer* server;
};

FtpTestServer* UpdateWTest::server = nullptr;

TEST_F(UpdateWTest, VersionComparisons)
{
    struct Case
    {
        QByteArray serverText;
        QString local;
        int result;
        bool package;
    };
    const QList<Case> cases = {
        {"1.0.2.4\n", "1.0.2.4", 0, false},
        {"1.1.0.0\n", "1.0.9.9", 3, false},
        {"1.0.2.5", "1.0.2.4", 1, true},
        {"1.0.3.0", "1.0.2.9", 1, true},
        // The first part that differs decides: an older server is no update.
        {"1.0.4.9", "1.0.5.0", 0, false},
        {"1.5.0.0", "2.0.0.0", 0, false},
        {"1.2.0.9", "1.3.0.1", 0, false},
        {"0.9.9.9", "1.0.0.0", 0, false},
        {"1.0.2", "1.0.2.4", 2, false},
        {"", "1.0.2.4", 2, false},
        {"1.0.2.5", "", 2, false},        // no local version
        {"1.0.2.x", "1.0.2.4", 0, false}, // not a number reads as 0
        {"1.0.x.5", "1.0.2.4", 0, false}, // ... so this one is older
        {"1.0.x.5", "1.0.0.4", 1, true},
    };
    ASSERT_TRUE(writeFile(onServer("/update/Quorlent_update.zip"), QByteArray(1000, 'z')));
    ASSERT_TRUE(writeFile(onServer("/update/Quorlent_update.zip.sig"), QByteArray(64, 's')));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.serverText.toStdString() + " vs " + c.local.toStdString());
        configure(c.local);
        ASSERT_TRUE(writeFile(onServer("/update/version.txt"), c.serverText));
        UpdateW dlg;
        EXPECT_EQ(run(dlg), c.result);
        EXPECT_EQ(dlg.newVersion, QString::fromUtf8(c.serverText));
        EXPECT_FALSE(QFileInfo::exists(app.filePath("version.txt")));
        EXPECT_EQ(QFileInfo::exists(app.filePath("Quorlent_update.zip")), c.package);
        EXPECT_EQ(QFileInfo::exists(app.filePath("Quorlent_update.zip.sig")), c.package);
        EXPECT_FALSE(dlg.isVisible()); // gone once the check ends
        QFile::remove(app.filePath("Quorlent_update.zip"));
        QFile::remove(app.filePath("Quorlent_update.zip.sig"));
        DataCenterOpt::instance()->shutdown();
    }
}

TEST_F(UpdateWTest, MinorUpdateDownloadsThePackageWithProgress)
{
    configure(QStringLiteral("1.0.2.4"));
    ASSERT_TRUE(writeFile(onServer("/update/version.txt"), "1.0.2.5\r\n"));
    const QByteArray package(3 * 1024 * 1024, 'p');
    ASSERT_TRUE(writeFile(onServer("/update/Quorlent_update.zip"), package));
    ASSERT_TRUE(writeFile(onServer("/update/Quorlent_update.zip.sig"), QByteArray(64, 's')));
    UpdateW dlg;
    QList<int> seen;
    QObject::connect(dlg.form()->progressBar, &QProgressBar::valueChanged, [&](int v) { seen << v; });
    EXPECT_EQ(run(dlg), 1);
    EXPECT_EQ(dlg.newVersion, QStringLiteral("1.0.2.5\n"));
    QFile f(app.filePath("Quorlent_update.zip"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), package);
    QFile sig(app.filePath("Quorlent_update.zip.sig"));
    ASSERT_TRUE(sig.open(QIODevice::ReadOnly));
    EXPECT_EQ(sig.readAll(), QByteArray(64, 's'));
    ASSERT_FALSE(seen.isEmpty());
    EXPECT_EQ(seen.last(), 100);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    // Shown in the middle of the screen while downloading.
    EXPECT_NE(dlg.pos(), QPoint(-1000, -1000));
    EXPECT_FALSE(dlg.form()->pushButton->isEnabled());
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
    ASSERT_TRUE(writeFile(onServer("/update/version.txt"), "1.0.2.5"));
    {
        UpdateW dlg;
        EXPECT_EQ(run(dlg), 2);
        EXPECT_FALSE(QFileInfo::exists(app.filePath("Quorlent_update.zip")));
        EXPECT_FALSE(QFileInfo::exists(app.filePath("version.txt")));
    }
    DataCenterOpt::instance()->shutdown();

    // The package is there but its signature file is not: neither stays.
    configure(QStringLiteral("1.0.2.4"));
    ASSERT_TRUE(writeFile(onServer("/update/Quorlent_update.zip"), "package"));
    {
        UpdateW dlg;
        EXPECT_EQ(run(dlg), 2);
        EXPECT_FALSE(QFileInfo::exists(app.filePath("Quorlent_update.zip")));
        EXPECT_FALSE(QFileInfo::exists(app.filePath("Quorlent_update.zip.sig")));
    }
}

TEST_F(UpdateWTest, AFileWithoutANameIsRefusedBeforeAnythingIsWritten)
{
    ASSERT_TRUE(writeFile(onServer("/update/version.txt"), "1.0.2.5"));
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
    ASSERT_TRUE(writeFile(onServer("/update/version.txt"), "1.0.2.5"));
    ASSERT_TRUE(writeFile(onServer("/update/Quorlent_update.zip"), QByteArray(8 * 1024 * 1024, 'q')));
    auto* dlg = new UpdateW;
    // Close as soon as the package download has been queued.
    QObject::connect(dlg, &UpdateW::done_, dlg, [dlg](const QString& path, bool) {
        if (path == dlg->versionFile())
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
