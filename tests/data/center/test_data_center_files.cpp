#include "convert/ResumeRecords.h"
#include "data/center/FtpOpt.h"
#include "tests/data/center/DataCenterFixture.h"
#include "tests/data/center/FtpTestServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

namespace {

bool writeFile(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

bool waitForFile(const QString& path, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!QFileInfo::exists(path) && t.elapsed() < ms) {
        QCoreApplication::processEvents();
        QThread::msleep(20);
    }
    return QFileInfo::exists(path);
}

struct EndListener : FileOptObj
{
    std::atomic<int> ends{0};
    std::atomic<bool> lastOk{false};
    void finished(const QString&, bool ok) override
    {
        lastOk = ok;
        ++ends;
    }
};

} // namespace

// The data center's transfer requests against a real FTP server.
class DataCenterFilesTest : public DataCenterTest
{
protected:
    std::unique_ptr<FtpTestServer> server;

    void SetUp() override
    {
        DataCenterTest::SetUp();
        server.reset(new FtpTestServer("hrftp", "ftp-pw"));
        ASSERT_GT(server->port(), 0);
        app.writeFile("ini/system.ini",
                      QStringLiteral("ftp_addr=127.0.0.1\nftp_user=hrftp\nftp_pwd=ftp-pw\nftp_port=%1\n")
                          .arg(server->port())
                          .toUtf8());
        restart(&calls);
    }
    QString onServer(const QString& path) const { return server->root() + path; }
};

TEST_F(DataCenterFilesTest, ServerFilesAreMirroredBelowDownloads)
{
    ASSERT_TRUE(writeFile(onServer("/httpd/pics/a b.png"), "png-bytes"));
    QString local;
    EXPECT_EQ(center->downloadFile("/httpd/pics/a b.png", local, TransferServerFile, nullptr), 0);
    EXPECT_EQ(local, app.filePath("downloads/temp/pics/a b.png"));
    EXPECT_EQ(readFile(local), QByteArray("png-bytes"));

    // Paths that would leave "downloads/" are refused without a transfer.
    for (const char* bad : {"/httpd/../../../etc/passwd", "/httpd/pics/../../../x", "/etc/passwd", "/httpd/"}) {
        SCOPED_TRACE(bad);
        QString out = "unchanged";
        EXPECT_EQ(center->downloadFile(bad, out, TransferServerFile, nullptr), -1);
        EXPECT_EQ(out, "unchanged");
    }
    for (TransferKind kind : {TransferResumeFile, TransferCompanyMap, TransferCertificate}) {
        SCOPED_TRACE(kind);
        QString serverPath = "/rsm/..";
        EXPECT_EQ(center->downloadFile(serverPath, serverPath, kind, nullptr), -1);
    }
    EXPECT_FALSE(QFileInfo::exists(app.filePath("etc")));
    EXPECT_FALSE(QFileInfo::exists(app.filePath("x")));
}

// Every file below the folder, as paths relative to the application folder.
static QStringList filesBelow(const TempAppDir& app, const QString& folder)
{
    QStringList out;
    QDirIterator it(app.filePath(folder), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << QDir(app.filePath(".")).relativeFilePath(it.next());
    out.sort();
    return out;
}

// Server paths come from answers: whatever they hold, a mirrored file
// lands in the folder of its kind, named after the normalised path, and
// no path climbs above the server's root.
TEST_F(DataCenterFilesTest, HostileServerPathsStayInTheirFolders)
{
    ASSERT_TRUE(writeFile(onServer("/secret.txt"), "secret"));
    ASSERT_TRUE(writeFile(onServer("/rsm/x.doc"), "resume"));
    ASSERT_TRUE(writeFile(onServer("/httpd/b.png"), "b"));
    ASSERT_TRUE(writeFile(onServer("/httpd/x/httpd/y.png"), "y"));
    ASSERT_TRUE(writeFile(onServer("/httpd/pics/c.png"), "c"));

    struct Case
    {
        TransferKind kind;
        const char* remote;
        const char* local; // relative to the application folder; nullptr: refused
        const char* content;
    };
    const Case cases[] = {
        // Mirrored server files stay below "downloads/temp".
        {TransferServerFile, "/httpd/./../secret.txt", nullptr, nullptr},
        {TransferServerFile, "/httpd/../rsm/x.doc", nullptr, nullptr},
        {TransferServerFile, "/httpd/../../etc/passwd", nullptr, nullptr},
        {TransferServerFile, "/httpd\\..\\secret.txt", nullptr, nullptr},
        {TransferServerFile, "/other/httpd/b.png", nullptr, nullptr},
        {TransferServerFile, "/httpdx/b.png", nullptr, nullptr},
        {TransferServerFile, "/httpd", nullptr, nullptr},
        {TransferServerFile, "/httpd/a/../b.png", "downloads/temp/b.png", "b"},
        {TransferServerFile, "/httpd/x/httpd/y.png", "downloads/temp/x/httpd/y.png", "y"},
        {TransferServerFile, "//httpd//pics/./c.png", "downloads/temp/pics/c.png", "c"},
        // Resume files: the name lands in "downloads/rsm"; the server is
        // asked for the normalised path.
        {TransferResumeFile, "/httpd/rsm/../../../etc/passwd", nullptr, nullptr},
        {TransferResumeFile, "../x.doc", nullptr, nullptr},
        {TransferResumeFile, "/httpd/pics/../../rsm/./x.doc", "downloads/rsm/x.doc", "resume"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " " + c.remote);
        QString local = "unchanged";
        const int rc = center->downloadFile(c.remote, local, c.kind, nullptr);
        if (!c.local) {
            EXPECT_EQ(rc, -1);
            EXPECT_EQ(local.toStdString(), "unchanged");
            continue;
        }
        EXPECT_EQ(rc, 0);
        EXPECT_EQ(local.toStdString(), app.filePath(c.local).toStdString());
        EXPECT_EQ(readFile(app.filePath(c.local)).toStdString(), c.content);
    }
    EXPECT_EQ(filesBelow(app, "downloads").join(' ').toStdString(),
              "downloads/rsm/x.doc downloads/temp/b.png downloads/temp/pics/c.png downloads/temp/x/httpd/y.png");

    // Queued kinds refuse a server path that climbs above the root.
    for (TransferKind kind : {TransferCompanyMap, TransferCertificate}) {
        SCOPED_TRACE(kind);
        QString serverPath = "/../company/l.png";
        EXPECT_EQ(center->downloadFile(QString(), serverPath, kind, nullptr), -1);
    }

    // Uploads: the file goes to the normalised path; one above the root is
    // refused before any transfer.
    const QString file = app.filePath("up.txt");
    ASSERT_TRUE(writeFile(file, "up"));
    QString remote = "unchanged";
    EXPECT_EQ(center->uploadFile("/httpd/../../up.txt", file, TransferServerFile, nullptr, remote), -1);
    EXPECT_EQ(center->uploadFile("/httpd/../../up.txt", file, TransferResumeFile, nullptr, remote), -1);
    EXPECT_EQ(remote.toStdString(), "unchanged");
    EXPECT_EQ(center->uploadFile("/httpd/temp/./a/../u.txt", file, TransferServerFile, nullptr, remote), 0);
    EXPECT_EQ(remote.toStdString(), "/httpd/temp/u.txt");
    EXPECT_EQ(readFile(onServer("/httpd/temp/u.txt")), QByteArray("up"));
}

// The settings file of the fixture names the FTP password in clear: the
// data center logs in with it and leaves it protected in the file.
TEST_F(DataCenterFilesTest, ClearFtpPasswordWorksAndIsProtected)
{
    ASSERT_TRUE(writeFile(onServer("/httpd/p.txt"), "served"));
    QString local;
    EXPECT_EQ(center->downloadFile("/httpd/p.txt", local, TransferServerFile, nullptr), 0);
    EXPECT_EQ(readFile(local), QByteArray("served"));
    const QByteArray ini = readFile(app.filePath("ini/system.ini"));
    EXPECT_TRUE(ini.contains("ftp_user=hrftp"));
    EXPECT_FALSE(ini.contains("ftp-pw")) << ini.constData();
}

TEST_F(DataCenterFilesTest, ResumeFilesAreFetchedOnce)
{
    ASSERT_TRUE(writeFile(onServer("/httpd/rsm/cv.doc"), "cv v1"));
    QString local;
    EXPECT_EQ(center->downloadFile("/httpd/rsm/cv.doc", local, TransferResumeFile, nullptr), 0);
    EXPECT_EQ(local, app.filePath("downloads/rsm/cv.doc"));
    EXPECT_EQ(readFile(local), QByteArray("cv v1"));

    // Present already: no transfer, even when the server has a newer copy
    // or lost it.
    ASSERT_TRUE(writeFile(onServer("/httpd/rsm/cv.doc"), "cv v2"));
    EXPECT_EQ(center->downloadFile("/httpd/rsm/cv.doc", local, TransferResumeFile, nullptr), 0);
    EXPECT_EQ(readFile(local), QByteArray("cv v1"));

    QString missing;
    EXPECT_EQ(center->downloadFile("/httpd/rsm/none.doc", missing, TransferResumeFile, nullptr), -1);
    EXPECT_EQ(missing, app.filePath("downloads/rsm/none.doc"));
    EXPECT_FALSE(QFileInfo::exists(missing));

    // Certificates are queued and arrive later.
    ASSERT_TRUE(writeFile(onServer("/httpd/cert/c1.jpg"), "cert"));
    QString serverPath = "/httpd/cert/c1.jpg";
    EXPECT_EQ(center->downloadFile("", serverPath, TransferCertificate, nullptr), 0);
    EXPECT_EQ(serverPath, "/httpd/cert/c1.jpg");
    EXPECT_TRUE(waitForFile(app.filePath("downloads/rsm/cert/c1.jpg"), 10000));
}

TEST_F(DataCenterFilesTest, CompanyPictureUploadAndItsSourcePath)
{
    const QString picture = app.filePath("my logo.png");
    ASSERT_TRUE(writeFile(picture, "logo-bytes"));
    QString remote;
    EXPECT_EQ(center->uploadFile("acc-1", picture, TransferCompanyLogo, nullptr, remote), 0);
    EXPECT_EQ(remote, "/company/acc-1_logo");
    EXPECT_EQ(readFile(onServer("/httpd/company/acc-1_logo")), QByteArray("logo-bytes"));
    EXPECT_EQ(center->getTransferSourcePath(app.filePath("downloads/company/acc-1_logo")), picture);
    EXPECT_EQ(center->getTransferSourcePath(app.filePath("downloads/company/other")), "");
    EXPECT_EQ(center->getTransferSourcePath(""), "");

    // A base name that is a path is refused.
    QString untouched = "same";
    EXPECT_EQ(center->uploadFile("../x", picture, TransferCompanyMap, nullptr, untouched), -1);
    EXPECT_EQ(untouched, "same");

    // A server file upload waits and hands the remote path back; a failure
    // leaves it.
    EXPECT_EQ(center->uploadFile("/httpd/up/a.txt", picture, TransferServerFile, nullptr, remote), 0);
    EXPECT_EQ(remote, "/httpd/up/a.txt");
    EXPECT_EQ(center->uploadFile("/httpd/up/b.txt", app.filePath("missing"), TransferServerFile, nullptr, remote), -1);
    EXPECT_EQ(remote, "/httpd/up/a.txt");

    // The version file returns at once; the listener hears the end.
    EndListener listener;
    EXPECT_EQ(center->uploadFile("/pkg/v.txt", picture, TransferVersionFile, &listener, remote), 0);
    QElapsedTimer t;
    t.start();
    while (listener.ends.load() == 0 && t.elapsed() < 10000)
        QThread::msleep(20);
    EXPECT_TRUE(listener.lastOk.load());
    EXPECT_EQ(readFile(onServer("/pkg/v.txt")), QByteArray("logo-bytes"));
}

TEST_F(DataCenterFilesTest, HtmlResumeUploadLosesItsDoctypeLine)
{
    // The uploaded file lacks the line; the recruiter's own file keeps it and
    // no upload copy is left behind.
    const QString upper = app.filePath("cv.html");
    ASSERT_TRUE(writeFile(upper, "<!DOCTYPE HTML>\n<html>cv</html>\n"));
    QString unused;
    EXPECT_EQ(center->uploadFile("/httpd/rsm/cv.html", upper, TransferResumeFile, nullptr, unused), 0);
    EXPECT_EQ(readFile(upper), QByteArray("<!DOCTYPE HTML>\n<html>cv</html>\n"));
    EXPECT_EQ(readFile(onServer("/httpd/rsm/cv.html")), QByteArray("<html>cv</html>\n"));
    EXPECT_TRUE(QDir(app.filePath("downloads/temp")).entryList(QDir::Files).isEmpty());

    struct Case
    {
        const char* file;
        QByteArray content;
        bool exists;
        int result;
        QByteArray after;
    };
    const Case cases[] = {
        {"lower.htm", "<!doctype html>\n<p/>", true, 0, "<!doctype html>\n<p/>"},
        {"notes.txt", "<!DOCTYPE HTML>\nx", true, -1, "<!DOCTYPE HTML>\nx"},
        {"gone.html", "", false, -1, "<missing>"},
        {"second.html", "<p/>\n<!DOCTYPE HTML>\n", true, 0, "<p/>\n<!DOCTYPE HTML>\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = app.filePath(c.file);
        if (c.exists) {
            ASSERT_TRUE(writeFile(path, c.content));
        }
        EXPECT_EQ(center->removeHtmlDoctypeLine(path), c.result);
        EXPECT_EQ(readFile(path), c.after);
    }
}

TEST_F(DataCenterFilesTest, CompanyDataAfterLogin)
{
    calls.company.id = "com-1";
    calls.company.companyLogo = "/company/l.png";
    calls.company.companyMap = "/company/m.png";
    ASSERT_TRUE(writeFile(onServer("/httpd/company/l.png"), "logo"));
    ASSERT_TRUE(writeFile(onServer("/httpd/company/m.png"), "map"));
    loginOnline();
    EXPECT_EQ(center->loadCompanyInfo(), 0);
    EXPECT_EQ(center->loginUserRecord()->company.id, "com-1");
    EXPECT_TRUE(waitForFile(app.filePath("downloads/company/l.png"), 10000));
    EXPECT_TRUE(waitForFile(app.filePath("downloads/company/m.png"), 10000));
    EXPECT_EQ(center->getQkCompanyId(), "qk-company");

    // Saving: the unchanged logo is not uploaded, the new map is, and the
    // server receives its server path.
    const QString newMap = app.filePath("new map.png");
    ASSERT_TRUE(writeFile(newMap, "new map"));
    CompanyRecord edited = center->loginUserRecord()->company;
    edited.companyMap = newMap.toStdString();
    edited.companyName = "Renamed Ltd";
    calls.takeOfficeId = "tor-2";
    ASSERT_EQ(center->saveCompanyInfo(edited), 0);
    EXPECT_EQ(calls.savedCompany.companyMap, "/company/" + sampleAccount().id + "_map");
    EXPECT_EQ(calls.savedCompany.companyLogo, "/company/l.png");
    EXPECT_EQ(readFile(onServer(QString::fromStdString("/httpd/company/" + sampleAccount().id + "_map"))),
              QByteArray("new map"));
    EXPECT_FALSE(QFileInfo::exists(onServer(QString::fromStdString("/httpd/company/" + sampleAccount().id + "_logo"))));
    EXPECT_EQ(center->loginUserRecord()->company.companyName, "Renamed Ltd");
    EXPECT_EQ(center->loginUserRecord()->user.companyId, "tor-2");

    // A failed upload stops the save before the server call.
    CompanyRecord broken = center->loginUserRecord()->company;
    broken.businessLic = app.filePath("no such licence.png").toStdString();
    calls.calls.clear();
    EXPECT_EQ(center->saveCompanyInfo(broken), -1);
    EXPECT_EQ(calls.count("saveLastCompany"), 0);
}
