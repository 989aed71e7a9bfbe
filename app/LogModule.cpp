/*
 * Appends stamped lines to a text file whose path the constructor fixes once, so a process that
 * runs past midnight goes on in the same file. Each write() opens and closes the file under one
 * mutex, which keeps lines from several threads apart.
 */
#include "app/LogModule.h"

#include "platform/AppDir.h"
#include "platform/PrivateFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMutexLocker>
#include <QTextStream>

LogModule::LogModule()
{
    const QString folder = platform::appDirPath() + "/log/";
    QDir().mkpath(folder);
    platform::makePrivateFolder(folder);
    const QDate today = QDate::currentDate();
    // The numbers are not zero-padded: 5 March 2024 gives "2024-3-5.txt", so names do not sort by
    // date.
    m_path = folder + QString("%1-%2-%3").arg(today.year()).arg(today.month()).arg(today.day()) + ".txt";
}

LogModule::~LogModule() = default;

bool LogModule::write(const QString& text)
{
    QMutexLocker locker(&m_lock);
    // After a failed try m_private stays false and the next line tries again; the line is written
    // in either case.
    if (!m_private)
        m_private = platform::createPrivateFile(m_path);
    QFile file(m_path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return false;
    const QDateTime now = QDateTime::currentDateTime();
    const QDate d = now.date();
    const QTime t = now.time();
    const QString prefix = QString("%1-%2-%3 %4-%5-%6:")
                               .arg(d.year())
                               .arg(d.month())
                               .arg(d.day())
                               .arg(t.hour())
                               .arg(t.minute())
                               .arg(t.second());
    // Build the whole line first so it reaches the file in one write.
    QByteArray line = (prefix + text).toUtf8();
    line.append('\n');
    // A partial write also counts as failure.
    const bool ok = file.write(line) == line.size();
    file.close();
    return ok;
}
