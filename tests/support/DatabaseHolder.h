#pragma once
// Another program holding a SQLite database file (BEGIN EXCLUSIVE) until it
// is let go: what the client meets when some other program has the store.

#include <QByteArray>
#include <QProcess>
#include <QString>

#include <string>

namespace qk::test {

class DatabaseHolder
{
public:
    // Starts the holder on the file; true once it holds it.
    bool hold(const QString& path)
    {
        m_process.start(QStringLiteral("python3"),
                        {QStringLiteral("-c"),
                         QStringLiteral("import sqlite3, sys\n"
                                        "c = sqlite3.connect(sys.argv[1], isolation_level=None)\n"
                                        "c.execute('BEGIN EXCLUSIVE')\n"
                                        "print('held', flush=True)\n"
                                        "sys.stdin.readline()\n"),
                         path});
        return m_process.waitForReadyRead(30000) && m_process.readAllStandardOutput().startsWith("held");
    }
    // What the holder said on its error output, for a hold that failed.
    std::string errors() { return m_process.readAllStandardError().toStdString(); }
    // Lets the database go; true once the holder has ended.
    bool release()
    {
        m_process.write("\n");
        m_process.closeWriteChannel();
        return m_process.waitForFinished(30000);
    }

private:
    QProcess m_process;
};

} // namespace qk::test
