#include "data/center/FtpOpt.h"

#include "data/center/ConfigOpt.h"

#include <QDebug>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QUrl>

#include <curl/curl.h>

#include <cstdio>
#include <mutex>

#include <stdio.h>

namespace {

void ensureCurlGlobal()
{
    // libcurl's global state is not thread-safe to set up; do it once.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_ALL); });
}

// libcurl's verbose trace, with the login lines masked. The server's last
// reply line goes into lastReply when one is given.
int curlTrace(CURL*, curl_infotype type, char* data, size_t size, void* lastReply)
{
    if (type != CURLINFO_TEXT && type != CURLINFO_HEADER_IN && type != CURLINFO_HEADER_OUT)
        return 0;
    QByteArray text(data, int(size));
    while (text.endsWith('\n') || text.endsWith('\r'))
        text.chop(1);
    if (type == CURLINFO_HEADER_IN && lastReply) {
        // A refusal that says why stays over the lines after it (a folder
        // refused is looked for once more, "550 No such file").
        auto* kept = static_cast<QByteArray*>(lastReply);
        const auto tells = [](const QByteArray& line) {
            return line.startsWith("421") || line.startsWith("426") || line.startsWith("530") || line.startsWith("552");
        };
        if (tells(text) || !tells(*kept))
            *kept = text.left(512);
    }
    if (type == CURLINFO_HEADER_OUT) {
        const QByteArray upper = text.left(5).toUpper();
        if (upper.startsWith("PASS ") || upper.startsWith("USER ") || upper.startsWith("ACCT "))
            text = text.left(5) + "****";
    }
    const char* tag = type == CURLINFO_HEADER_OUT ? "> " : type == CURLINFO_HEADER_IN ? "< " : "* ";
    qDebug().noquote() << tag + QString::fromUtf8(text);
    return 0;
}

size_t discardBody(char*, size_t size, size_t nmemb, void*)
{
    return size * nmemb;
}

size_t writeToFile(char* data, size_t size, size_t nmemb, void* userp)
{
    QFile* f = static_cast<QFile*>(userp);
    const qint64 n = qint64(size * nmemb);
    return f->write(data, n) == n ? size_t(n) : 0;
}

size_t readFromFile(char* buffer, size_t size, size_t nmemb, void* userp)
{
    std::printf("size:%d,nmemb:%d\n", int(size), int(nmemb));
    std::fflush(stdout);
    QFile* f = static_cast<QFile*>(userp);
    const qint64 n = f->read(buffer, qint64(size * nmemb));
    if (n < 0)
        return CURL_READFUNC_ABORT;
    return size_t(n);
}

} // namespace

struct FtpCurlGlue
{
    static int progress(void* clientp, curl_off_t dltotal, curl_off_t dlnow, curl_off_t ultotal, curl_off_t ulnow)
    {
        FtpOpt* self = static_cast<FtpOpt*>(clientp);
        if (self->m_aborting.load())
            return 1; // the program is ending
        // An upload reports the bytes sent (an import shows each file's share).
        const FtpOptParam* job = self->m_currentJob.load();
        const bool upload = job && !job->download;
        self->reportProgress(double(upload ? ultotal : dltotal), double(upload ? ulnow : dlnow));
        return 0;
    }
};

FtpOpt::FtpOpt(ConfigOpt* config, QObject* parent) : QThread(parent), m_config(config) {}

FtpOpt::~FtpOpt()
{
    {
        std::lock_guard<std::mutex> lock(m_queueLock);
        qDeleteAll(m_pendingJobs);
        m_pendingJobs.clear();
    }
    // A running transfer is aborted from its progress callback.
    m_aborting = true;
    wait();
    std::lock_guard<std::mutex> lock(m_queueLock);
    qDeleteAll(m_finishedJobs);
    m_finishedJobs.clear();
    qDeleteAll(m_droppedJobs);
    m_droppedJobs.clear();
}

bool FtpOpt::connectServer()
{
    std::lock_guard<std::mutex> lock(m_settingsLock);
    if (m_settingsLoaded)
        return true;
    if (m_config) {
        m_serverAddress = m_config->getValue(QStringLiteral("ftp_addr"));
        m_userName = m_config->getValue(QStringLiteral("ftp_user"));
        m_password = m_config->getValue(QStringLiteral("ftp_pwd"));
        m_port = m_config->getValue(QStringLiteral("ftp_port"));
        m_epsvAddress = m_config->getValue(QStringLiteral("ftp_epsv_addr"));
    }
    // The account name is a credential too: only whether it is set shows.
    qDebug().noquote() << QStringLiteral("\"%1\";\"%2\";\"%3\"")
                              .arg(m_serverAddress, m_userName.isEmpty() ? QString() : QStringLiteral("****"), m_port);
    if (m_port.isEmpty())
        m_port = QStringLiteral("21");
    m_settingsLoaded = true;
    return true;
}

bool FtpOpt::connectToServer()
{
    connectServer();
    return true;
}

QString FtpOpt::uploadRefusal(long reply, const QByteArray& line)
{
    // The last line the server said rules (a folder it would not make
    // comes after the first refusal of the file).
    bool said = false;
    const long code = line.left(3).toLong(&said);
    if (said)
        reply = code;
    const QByteArray text = line.toLower();
    if (reply == 552 && text.contains("disk"))
        return QStringLiteral("平台存储空间不足，暂不接收上传，请稍后再试");
    if (reply == 552 && text.contains("too large"))
        return QStringLiteral("文件超过平台允许的大小");
    if (reply == 552)
        return QStringLiteral("您在平台上的文件空间已满，请删除不用的文件后再试");
    if (reply == 421 && text.contains("too many connections of this login"))
        return QStringLiteral("本次登录打开的文件连接过多，请稍后再试");
    if (reply == 421 && text.contains("too many connections"))
        return QStringLiteral("文件服务器连接已满，请稍后再试");
    if ((reply == 421 || reply == 426) && text.contains("login ended"))
        return QStringLiteral("本次登录已结束，请重新登录后再试");
    if (reply == 530)
        return QStringLiteral("文件服务器不认可本次登录，请重新登录后再试");
    if (reply == 550 || reply == 553)
        return QStringLiteral("平台不允许写入这个文件");
    return QString();
}

int FtpOpt::addJob(FtpOptParam* job, QString* failure)
{
    if (!job)
        return 0;
    connectServer();
    const bool waits = job->wait;
    bool needStart = false;
    {
        std::lock_guard<std::mutex> lock(m_queueLock);
        if (waits)
            m_waitedJobs.append(job);
        m_pendingJobs.append(job);
        if (!m_threadActive) {
            m_threadActive = true;
            needStart = true;
        }
    }
    if (needStart) {
        std::lock_guard<std::mutex> startLock(m_startLock);
        // The previous run may still be returning after it found the queue
        // empty; let it finish before starting again.
        if (QThread::currentThread() != this)
            wait();
        start();
    }
    if (!waits)
        return 0;

    // The job stays alive while it is polled here even if reset() runs
    // meanwhile (from the event loop below or from another thread).
    const QString localPath = job->localPath;
    const QString remotePath = job->remotePath;
    const int timeoutMs = job->timeoutMs;
    int status = 0;
    int elapsed = 0;
    for (;;) {
        QEventLoop loop;
        QTimer::singleShot(100, &loop, &QEventLoop::quit);
        loop.exec();
        elapsed += 100;
        status = job->status.load();
        if (timeoutMs != -1 && elapsed >= timeoutMs) {
            qDebug().noquote()
                << QStringLiteral("get or put file timeout local:%1,remote:%2").arg(localPath, remotePath);
            break;
        }
        if (status == -1) {
            qDebug().noquote()
                << QStringLiteral("ftp opt error:%1,local:%2,remote:%3").arg(status).arg(localPath, remotePath);
            break;
        }
        if (status == 1) {
            qDebug().noquote() << QStringLiteral("ftp opt succ local:%2,remote:%3").arg(localPath, remotePath);
            break;
        }
    }
    std::lock_guard<std::mutex> lock(m_queueLock);
    if (failure && status == -1)
        *failure = job->failure;
    m_waitedJobs.removeOne(job);
    if (m_droppedJobs.removeOne(job))
        delete job;
    return status;
}

FtpOptParam* FtpOpt::findJob(const QString& path)
{
    std::lock_guard<std::mutex> lock(m_queueLock);
    for (int i = m_finishedJobs.size() - 1; i >= 0; --i) {
        if (m_finishedJobs.at(i)->localPath == path)
            return m_finishedJobs.at(i);
    }
    return nullptr;
}

QString FtpOpt::finishedFilePath(const QString& path)
{
    std::lock_guard<std::mutex> lock(m_queueLock);
    for (int i = m_finishedJobs.size() - 1; i >= 0; --i) {
        const FtpOptParam* job = m_finishedJobs.at(i);
        if (job->localPath == path)
            return job->sourcePath.isEmpty() ? job->localPath : job->sourcePath;
    }
    return QString();
}

void FtpOpt::setUploadIdentity(const QString& user, const QString& password)
{
    std::lock_guard<std::mutex> lock(m_settingsLock);
    m_uploadUser = user;
    m_uploadPassword = password;
}

void FtpOpt::setIdentityRenewal(std::function<void()> renew)
{
    std::lock_guard<std::mutex> lock(m_settingsLock);
    m_identityRenewal = std::move(renew);
}

bool FtpOpt::renewedIdentity(void* curl, const QString& remotePath, QByteArray& user, QByteArray& password, bool& asked)
{
    // 530: the identity is unknown at login (the platform restarted, or the
    // session ended before); 421 / 426: it ended during the connection.
    long reply = 0;
    curl_easy_getinfo(static_cast<CURL*>(curl), CURLINFO_RESPONSE_CODE, &reply);
    if (reply != 530 && reply != 421 && reply != 426)
        return false;
    std::function<void()> renew;
    {
        std::lock_guard<std::mutex> lock(m_settingsLock);
        if (m_uploadUser.isEmpty() || m_uploadUser.toUtf8() != user || m_uploadPassword.toUtf8() != password)
            return false; // not the login's own identity, or another is already in place
        renew = m_identityRenewal;
    }
    if (!renew || m_aborting.load())
        return false;
    asked = true;
    renew();
    QString newUser, newPassword;
    {
        std::lock_guard<std::mutex> lock(m_settingsLock);
        accountFor(remotePath, newUser, newPassword);
    }
    if (newUser.isEmpty() || (newUser.toUtf8() == user && newPassword.toUtf8() == password))
        return false;
    user = newUser.toUtf8();
    password = newPassword.toUtf8();
    qDebug().noquote() << QStringLiteral("ftp: the login's identity was renewed, trying again");
    return true;
}

bool FtpOpt::isUploadFolderPath(const QString& remotePath)
{
    return remotePath.startsWith(QLatin1String("/import/"));
}

void FtpOpt::accountFor(const QString& remotePath, QString& user, QString& password) const
{
    // The login's own identity for its upload folders and the platform's
    // files, when the platform issued one: the file server gives each login
    // what the platform lets it read. The settings' account for the rest
    // (the version file and the update packages).
    const bool own = !m_uploadUser.isEmpty()
                     && (isUploadFolderPath(remotePath) || remotePath == QLatin1String("/httpd")
                         || remotePath.startsWith(QLatin1String("/httpd/")));
    user = own ? m_uploadUser : m_userName;
    password = own ? m_uploadPassword : m_password;
}

void FtpOpt::reset()
{
    {
        std::lock_guard<std::mutex> lock(m_queueLock);
        for (FtpOptParam* job : qAsConst(m_finishedJobs)) {
            if (m_waitedJobs.contains(job))
                m_droppedJobs.append(job);
            else
                delete job;
        }
        m_finishedJobs.clear();
    }
    std::lock_guard<std::mutex> lock(m_settingsLock);
    m_settingsLoaded = false;
}

void FtpOpt::run()
{
    for (;;) {
        FtpOptParam* job = nullptr;
        {
            std::lock_guard<std::mutex> lock(m_queueLock);
            if (m_pendingJobs.isEmpty() || m_aborting.load()) {
                m_threadActive = false;
                return;
            }
            job = m_pendingJobs.takeFirst();
        }
        if (job->download && !job->overwrite && QFileInfo::exists(job->localPath)) {
            qDebug().noquote() << QStringLiteral("file exist \"%1\"").arg(job->localPath);
            finish(job, true);
            continue;
        }
        m_currentJob = job;
        m_lastPercent = -1;
        qDebug() << "ftp opt begin";
        const bool ok = transfer(job);
        m_currentJob = nullptr;
        qDebug() << "ftp opt end";
        // The listener hears of the end before a waiting caller does, which
        // may free the listener as soon as addJob returns.
        if (job->listener)
            job->listener->finished(job->localPath, ok);
        finish(job, ok);
    }
}

void FtpOpt::finish(FtpOptParam* job, bool ok)
{
    // Listed and done at once: a caller that sees the status finds the job
    // among the finished ones.
    std::lock_guard<std::mutex> lock(m_queueLock);
    m_finishedJobs.append(job);
    job->status = ok ? 1 : -1;
}

void FtpOpt::reportProgress(double expected, double received)
{
    if (expected <= 0)
        return;
    FtpOptParam* job = m_currentJob.load();
    if (!job || !job->listener)
        return;
    const double total = expected + double(m_resumeOffset);
    int percent = int((received + double(m_resumeOffset)) * 100.0 / total);
    percent = qBound(0, percent, 100);
    if (percent == m_lastPercent)
        return;
    m_lastPercent = percent;
    job->listener->progress(job->localPath, quint32(percent));
}

bool FtpOpt::transfer(FtpOptParam* job)
{
    {
        // Without a file server there is nothing to ask: no request goes
        // out to an address without a host.
        std::lock_guard<std::mutex> lock(m_settingsLock);
        if (m_serverAddress.trimmed().isEmpty()) {
            qDebug().noquote() << QStringLiteral("ftp: no file server set");
            return false;
        }
    }
    ensureCurlGlobal();
    return job->download ? downloadOne(job) : uploadOne(job);
}

namespace {

struct EasyHandle
{
    CURL* curl = curl_easy_init();
    ~EasyHandle()
    {
        if (curl)
            curl_easy_cleanup(curl);
    }
};

} // namespace

static void setCommonOptions(CURL* curl, const QByteArray& url, const QByteArray& user, const QByteArray& password,
                             void* self)
{
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, password.constData());
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 5L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(curl, CURLOPT_DEBUGFUNCTION, curlTrace);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &FtpCurlGlue::progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, self);
}

static QByteArray buildUrl(const QString& address, const QString& port, const QString& remotePath)
{
    // The path is percent-encoded so that blanks, "#", "?" and non-ASCII
    // names reach the server as they are; libcurl decodes it again.
    return "ftp://" + address.toUtf8() + ":" + port.toUtf8() + QUrl::toPercentEncoding(remotePath, "/");
}

bool FtpOpt::downloadOne(FtpOptParam* job)
{
    QString address, port, user, password;
    {
        std::lock_guard<std::mutex> lock(m_settingsLock);
        address = m_serverAddress;
        port = m_port;
        accountFor(job->remotePath, user, password);
    }
    // The file arrives under a temporary name and is renamed into place only
    // when it is whole, so a cut transfer never passes as a finished one.
    // A path without a file name ("folder/") is refused before its ".part"
    // is written into that folder.
    if (QFileInfo(job->localPath).fileName().isEmpty())
        return false;
    const QString partPath = job->localPath + QStringLiteral(".part");
    QFile file(partPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;

    const QByteArray url = buildUrl(address, port, job->remotePath);
    const QByteArray userBytes = user.toUtf8();
    const QByteArray passwordBytes = password.toUtf8();
    CURLcode code = CURLE_OK;
    m_resumeOffset = 0;
    for (int attempt = 1; attempt <= kAttempts; ++attempt) {
        EasyHandle h;
        if (!h.curl) {
            code = CURLE_FAILED_INIT;
            break;
        }
        setCommonOptions(h.curl, url, userBytes, passwordBytes, this);
        curl_easy_setopt(h.curl, CURLOPT_WRITEFUNCTION, writeToFile);
        curl_easy_setopt(h.curl, CURLOPT_WRITEDATA, &file);
        m_resumeOffset = file.size();
        if (m_resumeOffset > 0)
            curl_easy_setopt(h.curl, CURLOPT_RESUME_FROM_LARGE, curl_off_t(m_resumeOffset));
        const qint64 before = file.size();
        code = curl_easy_perform(h.curl);
        file.flush();
        if (code == CURLE_OK || m_aborting.load())
            break;
        // Only a transfer that was cut after bytes arrived is resumed; a
        // refused login or a missing file will not change on a retry.
        if (file.size() <= before)
            break;
        qDebug().noquote() << QStringLiteral("ftp download cut at %1 bytes, resuming").arg(file.size());
    }
    m_resumeOffset = 0;
    file.close();
    if (code != CURLE_OK) {
        std::printf("%s\n", curl_easy_strerror(code));
        std::fflush(stdout);
        QFile::remove(partPath);
        return false;
    }
    if (::rename(QFile::encodeName(partPath).constData(), QFile::encodeName(job->localPath).constData()) != 0) {
        QFile::remove(partPath);
        return false;
    }
    return true;
}

bool FtpOpt::uploadOne(FtpOptParam* job)
{
    QString address, port, user, password, epsvAddress;
    {
        std::lock_guard<std::mutex> lock(m_settingsLock);
        address = m_serverAddress;
        port = m_port;
        accountFor(job->remotePath, user, password);
        epsvAddress = m_epsvAddress;
    }
    QFile file(job->sourcePath);
    if (job->sourcePath.isEmpty() || !file.open(QIODevice::ReadOnly))
        return false;

    const QByteArray url = buildUrl(address, port, job->remotePath);
    QByteArray userBytes = user.toUtf8();
    QByteArray passwordBytes = password.toUtf8();
    CURLcode code = CURLE_OK;
    m_resumeOffset = 0;
    bool renewalAsked = false;
    long reply = 0;
    QByteArray lastReply;
    for (int attempt = 1; attempt <= kAttempts; ++attempt) {
        if (attempt > 1)
            QThread::msleep(200);
        if (!file.seek(0)) {
            code = CURLE_READ_ERROR;
            break;
        }
        EasyHandle h;
        if (!h.curl) {
            code = CURLE_FAILED_INIT;
            break;
        }
        setCommonOptions(h.curl, url, userBytes, passwordBytes, this);
        lastReply.clear();
        curl_easy_setopt(h.curl, CURLOPT_DEBUGDATA, &lastReply);
        curl_easy_setopt(h.curl, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(h.curl, CURLOPT_FTP_CREATE_MISSING_DIRS, long(CURLFTP_CREATE_DIR_RETRY));
        curl_easy_setopt(h.curl, CURLOPT_READFUNCTION, readFromFile);
        curl_easy_setopt(h.curl, CURLOPT_READDATA, &file);
        curl_easy_setopt(h.curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(file.size()));
        curl_easy_setopt(h.curl, CURLOPT_WRITEFUNCTION, discardBody);
        if (epsvAddress.isEmpty() || address != epsvAddress)
            curl_easy_setopt(h.curl, CURLOPT_FTP_USE_EPSV, 0L);
        code = curl_easy_perform(h.curl);
        reply = 0;
        curl_easy_getinfo(h.curl, CURLINFO_RESPONSE_CODE, &reply);
        if (code == CURLE_OK || m_aborting.load())
            break;
        // Once more with the login's identity renewed, outside the count.
        if (!renewalAsked && renewedIdentity(h.curl, job->remotePath, userBytes, passwordBytes, renewalAsked)) {
            --attempt;
            continue;
        }
        // A refusal that stands until something changes is not asked again.
        if (reply == 552 || reply == 550 || reply == 553)
            break;
    }
    file.close();
    if (code != CURLE_OK) {
        std::printf("%s\n", curl_easy_strerror(code));
        std::fflush(stdout);
        job->failure = uploadRefusal(reply, lastReply);
        return false;
    }
    return true;
}
