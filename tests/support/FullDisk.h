#pragma once
// A small file system mounted over a folder for one test and filled up:
// what the client meets on a full disk. Mounting needs the right to mount
// (root in a container); where it is missing, mounted() is false and the
// test is skipped.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace qk::test {

class FullDisk
{
public:
    // Mounts a file system of `bytes` over `folder` (made when missing).
    FullDisk(const QString& folder, qint64 bytes = 4 << 20) : m_folder(folder)
    {
        QDir().mkpath(folder);
        m_mounted = QProcess::execute(QStringLiteral("mount"),
                                      {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                       QStringLiteral("size=%1").arg(bytes), QStringLiteral("tmpfs"), folder})
                    == 0;
    }
    ~FullDisk()
    {
        if (m_mounted)
            QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), m_folder});
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    bool mounted() const { return m_mounted; }
    // Takes every byte left; emptied() gives them back.
    void fill()
    {
        QFile filler(fillerPath());
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return;
        const QByteArray block(64 * 1024, 'x');
        while (filler.write(block) == block.size()) {
        }
        const QByteArray byte(1, 'x');
        while (filler.write(byte) == 1) {
        }
    }
    void emptied() { QFile::remove(fillerPath()); }
    // Makes the file system read-only, for root too.
    bool makeReadOnly()
    {
        return m_mounted
               && QProcess::execute(QStringLiteral("mount"),
                                    {QStringLiteral("-o"), QStringLiteral("remount,ro"), m_folder})
                      == 0;
    }

private:
    QString fillerPath() const { return m_folder + QStringLiteral("/.filler"); }

    QString m_folder;
    bool m_mounted = false;
};

} // namespace qk::test
