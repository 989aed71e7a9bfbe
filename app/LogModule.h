#pragma once
#include <QMutex>
#include <QString>

// Writer of the program's log: one file per start date under "log/" in the
// application folder, one stamped line per call, reopened for every line so
// each line is on disk when write() returns. The log names people and
// accounts: the folder and its files are the owner's alone.
class LogModule
{
public:
    LogModule();
    virtual ~LogModule();

    // Appends "Y-M-D h-m-s:" + text + line end. False when the file cannot
    // be opened; callers go on either way.
    bool write(const QString& text);

    QString path() const { return m_path; }

private:
    QString m_path;
    QMutex m_lock;
    bool m_private = false; // the file is made the owner's alone
};
