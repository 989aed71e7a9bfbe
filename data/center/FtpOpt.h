#pragma once
#include "data/center/FileOptObj.h"

#include <QList>
#include <QString>
#include <QThread>

#include <atomic>
#include <functional>
#include <mutex>

class ConfigOpt;

// One transfer job. Allocated by the caller; owned by FtpOpt from addJob on
// until reset() (or the end of the run). A caller must not read a job once
// reset() may have run; a waiting addJob returns the job's status instead.
struct FtpOptParam
{
    QString localPath;              // download target; key for findJob and listener
    QString remotePath;             // path on the file server, starting with "/"
    QString sourcePath;             // file an upload reads
    bool download = true;           // false: upload
    std::atomic<int> status{0};     // 0 pending, 1 done, -1 failed
    bool overwrite = true;          // false: an existing localPath counts as done
    FileOptObj* listener = nullptr; // not owned
    bool wait = false;              // addJob blocks until the job ends or timeoutMs
    int timeoutMs = 3000;           // -1: no limit
    QString failure;                // a failed upload: why, for the recruiter (empty: not known)
};

// The FTP transfer thread (libcurl). Callers on any thread queue jobs; one
// worker thread runs them in order and ends when the queue is empty.
class FtpOpt : public QThread
{
    Q_OBJECT
public:
    explicit FtpOpt(ConfigOpt* config, QObject* parent = nullptr);
    ~FtpOpt() override;

    // Queues the job (FtpOpt owns it from now on), starts the thread when
    // needed and, for a waiting job, runs a local event loop polled every
    // 100 ms until the job ends or its time-out passes. Returns the job's
    // status as it was when addJob returned (0 for a job that does not wait
    // or is still running).
    // failure: for a waiting job that failed, why (the job's failure).
    int addJob(FtpOptParam* job, QString* failure = nullptr);
    // Why the file server refused an upload, in the recruiter's words, from
    // its reply (code and line); empty when it said nothing the recruiter
    // can act on (or nothing at all).
    static QString uploadRefusal(long reply, const QByteArray& line);
    // Reads the server settings once (again after reset). Always true.
    bool connectServer();
    bool connectToServer();
    // Newest finished job whose localPath equals path; null when none. The
    // job lives until the next reset().
    FtpOptParam* findJob(const QString& path);
    // The file the newest finished job for path read (an upload's source) or
    // wrote; empty when none. Safe against a reset() on another thread.
    QString finishedFilePath(const QString& path);
    // Deletes the finished jobs and makes the next job read the settings again.
    void reset();
    // The file identity the platform issued with the login (empty: none):
    // transfers of the upload folders ("/import/...") and of the platform's
    // files ("/httpd/...") use it instead of the settings' account. Held in
    // memory only; never logged.
    void setUploadIdentity(const QString& user, const QString& password);
    static bool isUploadFolderPath(const QString& remotePath);
    // Run on the transfer thread when the file server refuses the login's
    // identity (its session ended): it may put a renewed identity in place
    // (setUploadIdentity), with which the transfer is tried once more. An
    // empty function: the refusal stands.
    void setIdentityRenewal(std::function<void()> renew);

    // Number of attempts of one transfer (uploads, and downloads cut short).
    static constexpr int kAttempts = 3;

protected:
    void run() override;

private:
    bool transfer(FtpOptParam* job);
    void finish(FtpOptParam* job, bool ok);
    bool downloadOne(FtpOptParam* job);
    bool uploadOne(FtpOptParam* job);
    void reportProgress(double expected, double received);
    // The account for a transfer of that server path; m_settingsLock held.
    void accountFor(const QString& remotePath, QString& user, QString& password) const;
    // After a failed transfer with the login's identity (user, password):
    // true, with the renewed identity in them, when the server refused that
    // identity and a renewal put another in place. asked: set when the
    // renewal was run (once per transfer).
    bool renewedIdentity(void* curl, const QString& remotePath, QByteArray& user, QByteArray& password, bool& asked);

    friend struct FtpCurlGlue;

    ConfigOpt* m_config;
    QList<FtpOptParam*> m_pendingJobs;
    QList<FtpOptParam*> m_finishedJobs;
    // Jobs a waiting addJob still polls, and those of them that reset()
    // gave up meanwhile: the waiting addJob deletes these when it returns.
    QList<FtpOptParam*> m_waitedJobs;
    QList<FtpOptParam*> m_droppedJobs;
    // std::mutex rather than QMutex: ThreadSanitizer sees its hand-overs.
    std::mutex m_queueLock;
    std::mutex m_startLock;
    bool m_threadActive = false; // guarded by m_queueLock
    std::atomic<FtpOptParam*> m_currentJob{nullptr};
    std::atomic<bool> m_aborting{false};
    qint64 m_resumeOffset = 0; // transfer thread only
    int m_lastPercent = -1;    // transfer thread only

    std::mutex m_settingsLock;
    QString m_serverAddress;
    QString m_userName;
    QString m_password;
    QString m_port;
    QString m_epsvAddress;
    QString m_uploadUser;
    QString m_uploadPassword;
    std::function<void()> m_identityRenewal;
    bool m_settingsLoaded = false;
};
