#pragma once
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A private CUPS scheduler for the print tests: its own configuration, spool
// and socket in a temporary folder, PDF queues on the CUPS-PDF backend.
// The process's CUPS clients (libcups) are pointed at it through the
// environment, so the machine's printers and options are never touched.
// Stopped (with everything it started) when the object goes.
class CupsServer
{
public:
    CupsServer() = default;
    ~CupsServer();

    // The CUPS-PDF backend only runs under a scheduler that runs as root.
    static bool canRun();

    bool start(QString* error);
    void stop();

    // Adds an enabled queue that turns every job into a PDF file.
    bool addPdfQueue(const QString& name, QString* error);

    // Stops a queue (its jobs wait) or starts it again.
    bool setQueueEnabled(const QString& name, bool enabled);

    // Waits until no job of the queue is pending or printing.
    bool waitUntilIdle(const QString& queue, int ms);

    // Where CUPS-PDF writes the files of this user's jobs.
    static QString pdfFolder();

private:
    QTemporaryDir m_root;
    QProcess m_cupsd;
};
