/*
 * Runs a private cupsd out of a temporary folder and points this process's CUPS clients at it
 * through environment variables. start() writes the configuration, sets the environment, launches
 * the scheduler and returns once its socket accepts a connection. The queue methods then run
 * CUPS's own command line tools, which inherit that environment and so reach the same scheduler,
 * while waitUntilIdle() asks it through libcups. start() therefore has to succeed before queues
 * are added or jobs awaited.
 */
#include "CupsServer.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTextStream>
#include <QThread>

#include <cups/cups.h>
#include <pwd.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>

namespace {

// The scheduler dies with the test process, even when that one crashes.
class ChildProcess : public QProcess
{
protected:
    void setupChildProcess() override { ::prctl(PR_SET_PDEATHSIG, SIGTERM); }
};

bool writeFile(const QString& path, const QString& text)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(text.toUtf8());
    return true;
}

// Searches only these folders, in this order, and not PATH, which often lacks the sbin ones. The
// result is empty when the program is in none of them.
QString sbin(const QString& name)
{
    return QStandardPaths::findExecutable(name,
                                          {"/usr/sbin", "/usr/bin", "/sbin", "/usr/local/sbin", "/usr/local/bin"});
}

} // namespace

CupsServer::~CupsServer()
{
    // Runs before the members are destroyed, so the scheduler is told to end before m_root removes
    // the folder with its spool and socket.
    stop();
}

bool CupsServer::canRun()
{
    return ::geteuid() == 0;
}

bool CupsServer::start(QString* error)
{
    const QString cupsd = sbin("cupsd");
    if (cupsd.isEmpty()) {
        *error = "cupsd is missing (scripts/setup.sh installs cups)";
        return false;
    }
    // QTemporaryDir creates its folder for the owner alone, hence the wider mode set next.
    const QString root = m_root.path();
    // The filters run as the scheduler's user "lp": they must reach the spool.
    QFile::setPermissions(root, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                    | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    for (const char* sub : {"etc", "spool", "cache", "state", "log", "client", "home"})
        QDir(root).mkpath(sub);
    const QString socket = root + "/cups.sock";

    // arg() replaces every %1 at once, so a single root fills all the paths: /tmp/x gives
    // /tmp/x/etc, /tmp/x/spool and so on.
    const bool written = writeFile(root + "/etc/cups-files.conf", QString("ServerRoot %1/etc\n"
                                                                          "RequestRoot %1/spool\n"
                                                                          "CacheDir %1/cache\n"
                                                                          "StateDir %1/state\n"
                                                                          "ErrorLog %1/log/error_log\n"
                                                                          "AccessLog %1/log/access_log\n"
                                                                          "PageLog %1/log/page_log\n"
                                                                          "Printcap %1/printcap\n"
                                                                          "FileDevice No\n"
                                                                          "SystemGroup root\n")
                                                                      .arg(root))
                         && writeFile(root + "/etc/cupsd.conf",
                                      QString("Listen %1\n"
                                              "LogLevel info\n"
                                              "Browsing No\n"
                                              "WebInterface No\n"
                                              "DefaultAuthType None\n"
                                              "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                              "<Location /admin>\n  Order allow,deny\n  Allow all\n</Location>\n"
                                              "<Policy default>\n  <Limit All>\n    Order deny,allow\n"
                                              "  </Limit>\n</Policy>\n")
                                          .arg(socket));
    if (!written) {
        *error = "cannot write the scheduler's configuration";
        return false;
    }

    // Every CUPS client of this process (and its children) talks to this
    // scheduler and keeps its options (the default printer) in here.
    qputenv("CUPS_SERVER", socket.toUtf8());
    qputenv("CUPS_SERVERROOT", (root + "/client").toUtf8());
    qputenv("HOME", (root + "/home").toUtf8());

    m_cupsd.setProgram(cupsd);
    // -f keeps cupsd in the foreground, so the process that m_cupsd watches and terminates is the
    // scheduler itself and not a parent that has already exited.
    m_cupsd.setArguments({"-f", "-c", root + "/etc/cupsd.conf", "-s", root + "/etc/cups-files.conf"});
    m_cupsd.setProcessChannelMode(QProcess::ForwardedChannels);
    m_cupsd.start();
    if (!m_cupsd.waitForStarted(10000)) {
        *error = "cupsd did not start";
        return false;
    }
    // A started process does not listen yet, so the socket is probed until it answers. Each round
    // connects before it looks at the deadline, so a late answer in the last round still counts.
    QDeadlineTimer deadline(20000);
    for (;;) {
        QLocalSocket probe;
        probe.connectToServer(socket);
        if (probe.waitForConnected(200))
            return true;
        if (m_cupsd.state() != QProcess::Running || deadline.hasExpired()) {
            *error = "cupsd is not listening; see " + root + "/log/error_log";
            return false;
        }
        QThread::msleep(50);
    }
}

void CupsServer::stop()
{
    // Makes a second call, or one without a successful launch, do nothing.
    if (m_cupsd.state() == QProcess::NotRunning)
        return;
    m_cupsd.terminate();
    if (!m_cupsd.waitForFinished(15000)) {
        m_cupsd.kill();
        m_cupsd.waitForFinished(5000);
    }
}

bool CupsServer::addPdfQueue(const QString& name, QString* error)
{
    QProcess lpadmin;
    lpadmin.setProcessChannelMode(QProcess::MergedChannels);
    // The place of -E matters: after -p it enables the queue and lets it accept jobs, before it
    // lpadmin would take it as a request for encryption.
    lpadmin.start(sbin("lpadmin"),
                  {"-p", name, "-v", "cups-pdf:/", "-P", "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd", "-E"});
    // waitForFinished() is also false when the program could not be started, so a missing lpadmin
    // ends here too, with no output to add to the message.
    if (!lpadmin.waitForFinished(30000) || lpadmin.exitStatus() != QProcess::NormalExit || lpadmin.exitCode() != 0) {
        *error = "lpadmin failed: " + QString::fromUtf8(lpadmin.readAll());
        return false;
    }
    return true;
}

bool CupsServer::setQueueEnabled(const QString& name, bool enabled)
{
    QProcess run;
    run.start(sbin(enabled ? "cupsenable" : "cupsdisable"), {name});
    return run.waitForFinished(30000) && run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0;
}

bool CupsServer::waitUntilIdle(const QString& queue, int ms)
{
    QDeadlineTimer deadline(ms);
    for (;;) {
        cups_job_t* jobs = nullptr;
        // The 0 asks for the jobs of all users. Jobs waiting on a stopped queue count as active,
        // so they keep this from returning true.
        const int active = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.toUtf8().constData(), 0, CUPS_WHICHJOBS_ACTIVE);
        // A failed query returns -1, which must not be passed on as a count. It is not taken for
        // idle either: the loop asks again until the deadline.
        cupsFreeJobs(qMax(active, 0), jobs);
        if (active == 0)
            return true;
        if (deadline.hasExpired())
            return false;
        QThread::msleep(100);
    }
}

QString CupsServer::pdfFolder()
{
    // The home folder comes from the user database and not from HOME, which start() redirects into
    // the temporary folder.
    const passwd* pw = ::getpwuid(::geteuid());
    const QString home = pw ? QString::fromLocal8Bit(pw->pw_dir) : QString();
    const QString user = pw ? QString::fromLocal8Bit(pw->pw_name) : QString();
    QString out = "${HOME}/PDF";
    QFile conf("/etc/cups/cups-pdf.conf");
    if (conf.open(QIODevice::ReadOnly)) {
        QTextStream in(&conf);
        while (!in.atEnd()) {
            const QString line = in.readLine().trimmed();
            // The last Out line wins, and one commented out with # does not match. For user
            // "demo", "Out /var/pdf/${USER}" gives /var/pdf/demo; without an Out line the default
            // above stays.
            if (line.startsWith("Out ") || line.startsWith("Out\t"))
                out = line.mid(4).trimmed();
        }
    }
    return out.replace("${HOME}", home).replace("${USER}", user);
}
