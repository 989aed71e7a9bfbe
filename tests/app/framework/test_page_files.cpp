// Upload and download of page files through the data center against a real
// FTP server on loopback (python3-pyftpdlib).
#include "FrameworkTestSupport.h"

#include "app/framework/Obj_Base.h"
#include "app/framework/PageText.h"
#include "data/center/DataCenterOpt.h"
#include "tests/support/TestText.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Sends page files to a real FTP server and fetches them back. The server's root is a temporary
// folder, so the test can read a stored file straight from disk. The server must accept
// connections and the settings must name its port before the context starts and the transfers run.
int freePort()
{
    QTcpServer probe;
    // Port 0 lets the system choose a free one. The probe closes on return, leaving the number for
    // the server.
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}
} // namespace

TEST(PageFiles, UploadGetsAFreshServerNameAndComesBackAsALocalUrl)
{
    QTemporaryDir ftpRoot;
    QDir(ftpRoot.path()).mkpath(u("httpd/temp"));
    const int port = freePort();
    QProcess ftp;
    // The system interpreter: python3-pyftpdlib is a Debian package.
    ftp.start(u("/usr/bin/python3"), {u("-m"), u("pyftpdlib"), u("-i"), u("127.0.0.1"), u("-p"), QString::number(port),
                                      u("-u"), u("hrftp"), u("-P"), u("ftp-pw"), u("-d"), ftpRoot.path(), u("-w")});
    ASSERT_TRUE(ftp.waitForStarted(60000));
    // A started process is not yet a listening one, so fresh sockets knock until one connects.
    ASSERT_TRUE(waitUntil([&] {
        QTcpSocket s;
        s.connectToHost(u("127.0.0.1"), quint16(port));
        return s.waitForConnected(100);
    }));

    TempAppDir dir;
    ASSERT_TRUE(dir.copyFromBuild(u("qk_db_local.db")));
    const QString prefix = QStringLiteral("ftp://127.0.0.1:%1/httpd").arg(port);
    dir.writeFile(u("ini/system.ini"), QStringLiteral("ftp_addr=127.0.0.1\nftp_user=hrftp\nftp_pwd=ftp-pw\n"
                                                      "ftp_port=%1\nftpFileServerPath=%2\n")
                                           .arg(port)
                                           .arg(prefix)
                                           .toUtf8());
    ASSERT_TRUE(AppContext::instance().init());

    dir.writeFile(u("note"), QByteArray("no suffix"));
    dir.writeFile(u("head.png"), QByteArray("png"));
    RecordingObj obj;
    EXPECT_EQ(obj.uploadfile(QString()), u(""));
    const QString first = obj.uploadfile(dir.filePath(u("note")));
    const QString second = obj.uploadfile(dir.filePath(u("note")));
    const QString png = uploadToFileServer(dir.filePath(u("head.png")));
    ASSERT_TRUE(first.startsWith(prefix + u("/temp/"))) << first.toStdString();
    EXPECT_TRUE(first.endsWith(u(".")));
    // The part after /temp/ has 33 characters: 32 for the name and the closing dot, which stays
    // although the file has no suffix.
    EXPECT_EQ(first.size(), (prefix + u("/temp/")).size() + 33);
    // The same file sent twice must not overwrite itself.
    EXPECT_NE(first, second);
    EXPECT_TRUE(png.endsWith(u(".png")));
    // Cutting the prefix leaves /temp/ and the name, which lies below httpd in the server's root.
    QFile stored(ftpRoot.path() + u("/httpd") + first.mid(prefix.size()));
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly)) << stored.fileName().toStdString();
    EXPECT_EQ(stored.readAll(), QByteArray("no suffix"));

    // The public path maps back to the FTP folder and downloads below the
    // application folder, which pages reach relative to "html/".
    EXPECT_EQ(mapServerPathToLocal(png), u("/httpd") + png.mid(prefix.size()));
    const QString url = fetchServerFileUrl(png);
    EXPECT_TRUE(url.startsWith(u("../downloads/"))) << url.toStdString();
    EXPECT_EQ(fetchServerFileUrl(prefix + u("/temp/missing.png")), u(""));

    // The context ends while the server and both temporary folders still exist.
    AppContext::instance().shutdown();
    ftp.kill();
    ftp.waitForFinished(3000);
}
