#pragma once
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A pyftpdlib server on 127.0.0.1 with a temporary root, started for one test.
// It admits the settings' account, and each login's upload identity once
// it is told the platform's database (usePlatformDatabase).
class FtpTestServer
{
public:
    FtpTestServer(const QString& user, const QString& password, const QStringList& extraArgs = {})
    {
        QStringList args{
            QStringLiteral(QK_FTP_SERVER_SCRIPT), "--root", m_root.path(), "--user", user, "--password", password};
        args << "--scratch" << m_scratch.path() << "--platform-db" << m_scratch.filePath("platform.db");
        args += extraArgs;
        // A root of the caller's (a small disk): the last "--root" holds.
        const int root = extraArgs.lastIndexOf(QStringLiteral("--root"));
        if (root >= 0 && root + 1 < extraArgs.size())
            m_rootPath = extraArgs.at(root + 1);
        m_proc.setProcessChannelMode(QProcess::SeparateChannels);
        // Into a file: a pipe nobody reads fills with the server's warnings
        // (one per refused connection) and then holds the server still.
        m_proc.setStandardErrorFile(m_scratch.filePath("ftp.log"));
        m_proc.start(QStringLiteral("/usr/bin/python3"), args);
        // Generous: a loaded machine may take long to start the interpreter;
        // a server that fails ends its process, which ends the wait at once.
        if (!m_proc.waitForStarted(60000))
            return;
        QByteArray line;
        QDeadlineTimer deadline(60000);
        while (!line.contains('\n') && !deadline.hasExpired() && m_proc.state() == QProcess::Running) {
            m_proc.waitForReadyRead(100);
            line += m_proc.readAllStandardOutput();
        }
        const int eol = line.indexOf('\n');
        m_port = line.left(eol).trimmed().toInt();
        m_out = QString::fromUtf8(line.mid(eol + 1));
    }
    ~FtpTestServer() { stop(); }

    void stop()
    {
        if (m_proc.state() != QProcess::NotRunning) {
            m_proc.kill();
            m_proc.waitForFinished(5000);
        }
    }
    int port() const { return m_port; }
    // The stand-in database whose upload identities the server checks
    // (the server was started before the stand-in that made it).
    bool usePlatformDatabase(const QString& path) { return QFile::link(path, m_scratch.filePath("platform.db")); }
    // Lets the downloads held back by "--hold" go.
    void release()
    {
        m_proc.write("go\n");
        m_proc.waitForBytesWritten(60000);
    }
    QString root() const { return m_rootPath.isEmpty() ? m_root.path() : m_rootPath; }
    // What the server printed after its port line (cuts and resumes).
    QString output()
    {
        m_proc.waitForReadyRead(50);
        m_out += QString::fromUtf8(m_proc.readAllStandardOutput());
        return m_out;
    }

private:
    QTemporaryDir m_root;
    QTemporaryDir m_scratch;
    QString m_rootPath;
    QProcess m_proc;
    int m_port = 0;
    QString m_out;
};
