// Quorlent: the program users start. Applies a downloaded "update.zip" over
// the application folder and records its version, then starts Main ("yes"
// when an update was laid, else "no") and exits.
#include "launcher/UpdateArchive.h"
#include "launcher/UpdateManifest.h"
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
// window of its own) and checks for no update at that start; stderr gets
// it too.
void leaveNote(const QString& appDir, const QString& text)
{
    QSaveFile note(appDir + QStringLiteral("/update_error.txt"));
    if (note.open(QIODevice::WriteOnly)) {
        note.write(text.toUtf8());
        note.commit();
    }
    std::fprintf(stderr, "Quorlent: %s\n", text.toUtf8().constData());
}

void reportFailure(const QString& appDir, const QString& why)
{
    leaveNote(appDir, QStringLiteral("软件更新失败:%1。\n更新包已删除,当前仍使用原来的版本。\n"
                                     "请从软件下载页面下载安装最新版本,或联系客服。")
                          .arg(why));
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

    // An update waits in the application folder: that folder's client may
    // still run, and it is stopped before its files are replaced.
    const QString archive = appDir + QStringLiteral("/update.zip");
    // The release's signed version file, which the client kept beside the
    // package it checked.
    const QString manifestPath = archive + QStringLiteral(".manifest");
    QString answer = QStringLiteral("no");
    if (QFileInfo::exists(archive)) {
        platform::stopProgram(QStringLiteral("Main"));
        pause(1000);

        const QString settings = appDir + QStringLiteral("/ini/system.ini");
        UpdateManifest manifest;
        Version installed{};
        QString why;
        // Nothing is laid unless the release key signed its version with
        // these very bytes, and that version is newer than the one here.
        // With no version here to compare with, any genuine release could
        // be an older one: the program has no version of its own to stand
        // in, so nothing is laid.
        if (readSignedManifest(manifestPath, updatePublicKeyPath(appDir), &manifest) != ManifestRead::Ok
            || !packageMatches(archive, manifest))
            why = QStringLiteral("更新包的签名无法验证(不是官方发布的更新包或下载不完整)");
        else if (!readInstalledVersion(settings, &installed))
            why = QStringLiteral("设置文件ini/system.ini中没有可读的当前版本号,无法确认更新包的版本%1比当前版本新")
                      .arg(versionText(manifest.version));
        else if (compareVersions(manifest.version, installed) <= 0)
            why = QStringLiteral("更新包的版本%1不比当前版本%2新")
                      .arg(versionText(manifest.version), versionText(installed));
        else if (extractZip(archive, appDir, &why)) {
            answer = QStringLiteral("yes");
            // Recorded once the files are there, never before. Unrecorded,
            // the same release would be fetched and laid at every start: the
            // note stops that and says why.
            if (!writeInstalledVersion(settings, manifest.version))
                leaveNote(appDir, QStringLiteral("软件已更新到%1,但版本号无法写入设置文件ini/system.ini"
                                                 "(没有写入权限或磁盘空间不足),请检查程序文件夹。")
                                      .arg(versionText(manifest.version)));
        }
        // A package that was refused goes too: it would be refused again at
        // every start.
        for (const QString& path : {archive, signaturePathFor(archive), manifestPath, signaturePathFor(manifestPath)})
            QFile::remove(path);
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
