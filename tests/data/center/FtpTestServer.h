#pragma once
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A pyftpdlib server on 127.0.0.1 with a temporary root, started for one test.
class FtpTestServer
{
public:
    FtpTestServer(const QString& user, const QString& password, const QStringList& extraArgs = {})
    {
        QStringList args{
            QStringLiteral(QK_FTP_SERVER_SCRIPT), "--root", m_root.path(), "--user", user, "--password", password};
        args += extraArgs;
        m_proc.setProcessChannelMode(QProcess::SeparateChannels);
        m_proc.start(QStringLiteral("/usr/bin/python3"), args);
        if (!m_proc.waitForStarted(5000))
            return;
        QByteArray line;
        for (int i = 0; i < 100 && !line.contains('\n'); ++i) {
            m_proc.waitForReadyRead(100);
            line += m_proc.readAllStandardOutput();
        }
        m_port = line.trimmed().toInt();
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
    QString root() const { return m_root.path(); }
    // What the server printed after its port line (cuts and resumes).
    QString output()
    {
        m_proc.waitForReadyRead(50);
        m_out += QString::fromUtf8(m_proc.readAllStandardOutput());
        return m_out;
    }

private:
    QTemporaryDir m_root;
    QProcess m_proc;
    int m_port = 0;
    QString m_out;
};
