#pragma once
// Starts the stand-in platform server (build/appdir/standin_server) on a
// free loopback port with a fresh database file, for tests that talk to it
// over real HTTP; stops it when the object goes away.

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <string>

namespace qk::test {

class StandinProcess
{
public:
    /// Starts the server; ok() tells whether it came up within the time-out.
    /// extraArgs are passed on (for example --domain); program: another
    /// copy of the server (empty: the build's).
    explicit StandinProcess(const QStringList& extraArgs = QStringList(), int timeoutMs = 60000,
                            const QString& program = QString());
    ~StandinProcess();

    bool ok() const { return m_port > 0; }
    /// Stops the server and keeps its database file (calls now fail as on a
    /// dead network).
    void stop();
    /// Stops the server and starts it again on the same port and database:
    /// what it stored stays, the sessions it issued are gone. False when it
    /// did not come back on that port.
    bool restart(int timeoutMs = 60000);
    int port() const { return m_port; }
    qint64 pid() const { return m_process.processId(); }
    QString databasePath() const { return m_dir.filePath(QStringLiteral("standin.db")); }
    /// "http://127.0.0.1:<port><path>"
    std::string url(const std::string& path) const;
    /// What the server wrote to its error output so far.
    QByteArray errorOutput();
    static QString programPath();
    /// The client's settings lines naming this server's endpoint of every
    /// service it serves, under the names the client looks them up by.
    QString endpointSettings() const;
    /// Grows the demo account's talent pool to `resumes` resumes, copying
    /// its first resume's rows (resume, catalogue entry and relation) under
    /// new ids; false when it could not.
    bool growDemoPool(int resumes);

private:
    void start(int port, int timeoutMs);

    QStringList m_extraArgs;
    QString m_program;
    QTemporaryDir m_dir;
    QProcess m_process;
    int m_port = 0;
};

} // namespace qk::test
