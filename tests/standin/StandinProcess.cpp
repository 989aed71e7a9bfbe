#include "StandinProcess.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

namespace qk::test {

QString StandinProcess::programPath()
{
    return QDir(qEnvironmentVariable("QK_APP_BUILD_DIR")).filePath(QStringLiteral("standin_server"));
}

StandinProcess::StandinProcess(const QStringList& extraArgs, int timeoutMs, const QString& program)
{
    QStringList args;
    args << QStringLiteral("--port") << QStringLiteral("0") << QStringLiteral("--db") << databasePath();
    args << extraArgs;
    m_process.start(program.isEmpty() ? programPath() : program, args);
    if (!m_process.waitForStarted(timeoutMs))
        return;
    QByteArray out;
    QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired() && m_process.state() == QProcess::Running) {
        m_process.waitForReadyRead(100);
        out += m_process.readAllStandardOutput();
        int at = out.indexOf("listening on ");
        int eol = out.indexOf('\n', at);
        if (at >= 0 && eol > at) {
            m_port = out.mid(at + 13, eol - at - 13).trimmed().toInt();
            break;
        }
    }
}

StandinProcess::~StandinProcess()
{
    stop();
}

void StandinProcess::stop()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(2000);
        }
    }
}

std::string StandinProcess::url(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

QString StandinProcess::endpointSettings() const
{
    QString out;
    const QRegularExpression re(QStringLiteral("QK_STANDIN_SERVICE\\(\\s*(\\w+)::\\w+\\s*,[^,]*,\\s*\"([^\"]+)\""));
    QDirIterator it(qEnvironmentVariable("QK_SOURCE_DIR") + QStringLiteral("/standin/handlers"),
                    {QStringLiteral("*.cpp")});
    while (it.hasNext()) {
        QFile f(it.next());
        if (!f.open(QIODevice::ReadOnly))
            continue;
        auto m = re.globalMatch(QString::fromUtf8(f.readAll()));
        while (m.hasNext()) {
            const auto match = m.next();
            QString name = match.captured(1);
            if (name == QLatin1String("AccountService"))
                name = QStringLiteral("AccountInfo");
            else if (name == QLatin1String("VdManagerService"))
                name = QStringLiteral("VdManager");
            out += name + QStringLiteral("=http://127.0.0.1:") + QString::number(m_port) + match.captured(2)
                   + QLatin1Char('\n');
        }
    }
    return out;
}

QByteArray StandinProcess::errorOutput()
{
    return m_process.readAllStandardError();
}

} // namespace qk::test
