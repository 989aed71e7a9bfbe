// Quorlent: the program users start. Applies a downloaded "update.zip" over
// the application folder and records its version, then starts Main ("yes"
// when an update was laid, else "no") and exits.
#include "launcher/UpdateArchive.h"
#include "launcher/UpdateManifest.h"
#include "launcher/UpdateSignature.h"
#include "platform/AppDir.h"
#include "platform/ProcessControl.h"

#include <QBuffer>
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

// A package is held whole in memory while it is checked and laid; a release
// is a few tens of megabytes.
constexpr quint64 kMaxPackageBytes = quint64(1) << 30;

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
    if (note.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        note.write(text.toUtf8());
        note.commit();
    }
    std::fprintf(stderr, "Quorlent: %s\n", text.toUtf8().constData());
}

void reportFailure(const QString& appDir, const QString& why, bool removed)
{
    leaveNote(appDir, QStringLiteral("软件更新失败:%1。\n%2,当前仍使用原来的版本。\n"
                                     "请从软件下载页面下载安装最新版本,或联系客服。")
                          .arg(why, removed ? QStringLiteral("更新包已删除")
                                            : QStringLiteral("更新包无法删除(程序文件夹没有写入权限)")));
}

// A release laid whose version could not be recorded keeps its signed
// version file under this name until the version is recorded.
QString laidManifestPath(const QString& appDir)
{
    return appDir + QStringLiteral("/") + QLatin1String(kLaidManifestName);
}

void keepAsLaid(const QString& appDir, const QString& manifestPath)
{
    const QString kept = laidManifestPath(appDir);
    QFile::remove(kept);
    QFile::remove(signaturePathFor(kept));
    // Renamed, not copied: a full disk takes a rename.
    if (QFile::rename(signaturePathFor(manifestPath), signaturePathFor(kept)))
        QFile::rename(manifestPath, kept);
}

// The version that is laid here: the recorded one, or a newer release laid
// whose version could not be recorded.
bool installedVersion(const QString& appDir, const QString& settings, Version* out)
{
    if (!readInstalledVersion(settings, out))
        return false;
    UpdateManifest laid;
    if (readSignedManifest(laidManifestPath(appDir), updatePublicKeyPath(appDir), &laid) == ManifestRead::Ok
        && compareVersions(laid.version, *out) > 0)
        *out = laid.version;
    return true;
}

// Records the version of a release laid earlier once the settings take it;
// the kept version file goes then, or when a newer version is recorded.
void recordLaidRelease(const QString& appDir, const QString& settings)
{
    const QString kept = laidManifestPath(appDir);
    if (!QFileInfo::exists(kept))
        return;
    UpdateManifest laid;
    Version recorded{};
    const bool genuine = readSignedManifest(kept, updatePublicKeyPath(appDir), &laid) == ManifestRead::Ok;
    const bool done = !genuine || !readInstalledVersion(settings, &recorded)
                      || compareVersions(recorded, laid.version) >= 0 || writeInstalledVersion(settings, laid.version);
    if (done) {
        QFile::remove(kept);
        QFile::remove(signaturePathFor(kept));
    }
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
    const QString settings = appDir + QStringLiteral("/ini/system.ini");
    const QStringList releaseFiles = {archive, signaturePathFor(archive), manifestPath, signaturePathFor(manifestPath)};
    recordLaidRelease(appDir, settings);
    QString answer = QStringLiteral("no");
    if (QFileInfo::exists(archive)) {
        platform::stopProgram(QStringLiteral("Main"));
        pause(1000);
        // No client of the folder fetches an update while this one is laid;
        // a client that held the download was stopped above.
        QLockFile updating(appDir + QStringLiteral("/.update.lock"));
        updating.setStaleLockTime(0);
        updating.tryLock(5000);

        UpdateManifest manifest;
        Version installed{};
        QString why;
        QString problem;
        bool laidBefore = false;
        // Nothing is laid unless the release key signed its version with
        // these very bytes, and that version is newer than the one here.
        // With no version here to compare with, any genuine release could
        // be an older one: the program has no version of its own to stand
        // in, so nothing is laid.
        const ManifestRead read = readSignedManifest(manifestPath, updatePublicKeyPath(appDir), &manifest, &problem);
        // The package is read once, whole, into memory, and those bytes are
        // hashed and laid: what any program writes into the file (or puts
        // under its name) once it has been read is never laid.
        QByteArray packageBytes;
        bool tooLarge = false;
        if (read == ManifestRead::Ok) {
            QFile file(archive);
            tooLarge = manifest.size > kMaxPackageBytes;
            if (!tooLarge && file.open(QIODevice::ReadOnly))
                packageBytes = file.read(qint64(manifest.size) + 1);
        }
        QBuffer package(&packageBytes);
        package.open(QIODevice::ReadOnly);
        if (read == ManifestRead::Malformed)
            why = QStringLiteral("更新包的版本文件有正确的签名,但内容不对:%1").arg(problem);
        else if (tooLarge)
            why = QStringLiteral("更新包过大(%1 MB),超过了可以安装的%2 MB")
                      .arg(manifest.size >> 20)
                      .arg(kMaxPackageBytes >> 20);
        else if (read != ManifestRead::Ok || !packageMatches(package, manifest))
            why = QStringLiteral("更新包的签名无法验证(不是官方发布的更新包或下载不完整)");
        else if (!installedVersion(appDir, settings, &installed))
            why = QStringLiteral("设置文件ini/system.ini中没有可读的当前版本号,无法确认更新包的版本%1比当前版本新")
                      .arg(versionText(manifest.version));
        else if (compareVersions(manifest.version, installed) == 0)
            // The run that laid it was ended after recording its version and
            // before the package went: it is what is installed.
            laidBefore = true;
        else if (compareVersions(manifest.version, installed) < 0)
            why = QStringLiteral("更新包的版本%1不比当前版本%2新")
                      .arg(versionText(manifest.version), versionText(installed));
        else if (extractZip(package, appDir, &why)) {
            answer = QStringLiteral("yes");
            // Recorded once the files are there, never before. Unrecorded,
            // the release is remembered as laid (its signed version file
            // kept), so the client fetches it no more; the version is
            // recorded at a later start that can write it. The note says so
            // once.
            if (!writeInstalledVersion(settings, manifest.version)) {
                keepAsLaid(appDir, manifestPath);
                leaveNote(appDir, QStringLiteral("软件已更新到%1,但版本号无法写入设置文件ini/system.ini"
                                                 "(没有写入权限或磁盘空间不足),请检查程序文件夹。"
                                                 "能写入后,下次启动时会自动补写版本号。")
                                      .arg(versionText(manifest.version)));
            }
        }
        package.close();
        packageBytes.clear();
        // A package that was refused goes too: it would be refused again at
        // every start.
        bool removed = true;
        for (const QString& path : releaseFiles)
            removed = (QFile::remove(path) || !QFileInfo::exists(path)) && removed;
        if (answer != QLatin1String("yes") && !laidBefore)
            reportFailure(appDir, why, removed);
    } else {
        // What a run ended before its end left of a release: its version
        // file and signatures, of no use without the package.
        for (const QString& path : releaseFiles)
            QFile::remove(path);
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
