// Quorlent: the program users start. Applies a downloaded "update.zip" over
// the application folder, then starts Main ("yes" when an update was laid,
// else "no") and exits.
#include "launcher/UpdateArchive.h"
#include "launcher/UpdateSignature.h"
#include "platform/AppDir.h"
#include "platform/ProcessControl.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QStringList>
#include <QTimer>

#include <cstdio>

namespace {

void pause(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// The client shows this note at its next start (the launcher has no
// window of its own); stderr gets it too.
void reportFailure(const QString& appDir, const QString& why)
{
    const QString text = QStringLiteral("软件更新失败:%1。\n更新包已删除,当前仍使用原来的版本。\n"
                                        "请从软件下载页面下载安装最新版本,或联系客服。")
                             .arg(why);
    QSaveFile note(appDir + QStringLiteral("/update_error.txt"));
    if (note.open(QIODevice::WriteOnly)) {
        note.write(text.toUtf8());
        note.commit();
    }
    std::fprintf(stderr, "Quorlent: %s\n", text.toUtf8().constData());
}

} // namespace

int main(int argc, char** argv)
{
    // No window: a core application also runs where there is no display.
    QCoreApplication app(argc, argv);
    const QString appDir = platform::appDirPath();

    // One launcher at a time: a second one started meanwhile leaves, so the
    // update is applied once and one client starts.
    QLockFile lock(appDir + QStringLiteral("/.Quorlent.lock"));
    lock.setStaleLockTime(0);
    if (!lock.tryLock(0) && lock.error() == QLockFile::LockFailedError) {
        std::fprintf(stderr, "Quorlent: another launcher is running\n");
        return 0;
    }

    pause(500);

    // The archive in the working folder means the client that downloaded
    // it may still run: stop it before its files are replaced.
    if (QFileInfo::exists(QStringLiteral("update.zip"))) {
        platform::stopProgram(QStringLiteral("Main"));
        pause(1000);
    }

    const QString archive = appDir + QStringLiteral("/update.zip");
    const QString signature = signaturePathFor(archive);
    QString answer = QStringLiteral("no");
    if (QFileInfo::exists(archive)) {
        // Nothing downloaded is laid unless the release key signed it.
        QString why;
        if (!verifyPackageSignature(archive, signature, updatePublicKeyPath(appDir)))
            why = QStringLiteral("更新包的签名无法验证(不是官方发布的更新包或下载不完整)");
        else if (extractZip(archive, appDir, &why))
            answer = QStringLiteral("yes");
        // A package that was refused goes too: it would be refused again at
        // every start.
        QFile::remove(archive);
        QFile::remove(signature);
        if (answer != QLatin1String("yes"))
            reportFailure(appDir, why);
    }

    // The client of this application folder, never a "Main" of the folder
    // the launcher was started from.
    const QString client = appDir + QStringLiteral("/Main");
    if (!platform::startDetached(client, {answer})) {
        std::fprintf(stderr, "Quorlent: %s could not be started\n", client.toUtf8().constData());
        return 1;
    }
    return 0;
}
