#include "app/widgets/UpdateW.h"
#include "app/widgets/DesktopLooks.h"
#include "data/center/DataCenterOpt.h"
#include "launcher/UpdateSignature.h"
#include "platform/AppDir.h"
#include "ui_UpdateW.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMutex>
#include <QPainter>
#include <QSaveFile>
#include <QScreen>
#include <QStorageInfo>

// The listener handed to the file transfer. The transfer keeps it for as
// long as its jobs exist, possibly longer than the dialog, so it is never
// freed; the dialog detaches itself when it ends and later reports go
// nowhere.
class UpdateListener : public FileOptObj
{
public:
    explicit UpdateListener(UpdateW* target) : m_target(target) {}

    void progress(const QString& localPath, quint32 percent) override
    {
        QMutexLocker lock(&m_lock);
        if (m_target)
            m_target->progress(localPath, percent);
    }
    void finished(const QString& localPath, bool ok) override
    {
        QMutexLocker lock(&m_lock);
        if (m_target)
            m_target->finished(localPath, ok);
    }
    void detach()
    {
        QMutexLocker lock(&m_lock);
        m_target = nullptr;
    }

private:
    QMutex m_lock;
    UpdateW* m_target;
};

namespace {
QString fileNamePart(const QString& serverPath)
{
    return QFileInfo(serverPath).fileName();
}

// The package arrives under this name beside the one it is handed over by.
QString arrivingPath(const QString& packagePath)
{
    return packagePath + QStringLiteral(".download");
}

// Tells one offered version file from another.
QByteArray offerDigest(const QString& versionFile)
{
    QFile version(versionFile);
    if (!version.open(QIODevice::ReadOnly))
        return QByteArray();
    return QCryptographicHash::hash(version.read(kManifestMaxBytes + 1), QCryptographicHash::Sha256);
}

// Tells one fault of an offer from another, so each is told once.
QByteArray faultOf(const QByteArray& offer, const char* fault)
{
    return QCryptographicHash::hash(offer + fault, QCryptographicHash::Sha256);
}

// An offer whose package did not match its signed version file is fetched
// again only after this long: the server's files may be mended meanwhile
// under the same signed version file.
constexpr qint64 kUnusableOfferSeconds = 24 * 3600;

QString unusableOfferMark()
{
    return platform::appDirPath() + QStringLiteral("/update_unusable_offer");
}

bool offerKnownUnusable(const QByteArray& offer)
{
    QFile mark(unusableOfferMark());
    if (offer.isEmpty() || !mark.open(QIODevice::ReadOnly))
        return false;
    const QList<QByteArray> lines = mark.read(256).split('\n');
    bool ok = false;
    const qint64 since = lines.size() > 1 ? lines.at(1).trimmed().toLongLong(&ok) : 0;
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    return lines.first().trimmed() == offer.toHex() && ok && now >= since && now - since < kUnusableOfferSeconds;
}

void markOfferUnusable(const QByteArray& offer)
{
    QSaveFile mark(unusableOfferMark());
    if (mark.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        mark.write(offer.toHex() + '\n' + QByteArray::number(QDateTime::currentSecsSinceEpoch()) + '\n');
        mark.commit();
    }
}

const char* const kMismatchText =
    "服务器上的更新包与签名的版本文件不符(上传不完整或被替换),无法使用,当前仍使用原来的版本。";
} // namespace

UpdateW::UpdateW(QWidget* parent) : QDialogEx(parent), ui(new Ui_UpdateW), listener(new UpdateListener(this))
{
    newVersion = QStringLiteral("1.0.0.1");
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setTranslucentWhenComposited(this);
    ui->setupUi(this);
    connect(ui->pushButton, &QPushButton::clicked, this, &UpdateW::exit);
    connect(ui->pushButton_2, &QPushButton::clicked, this, &UpdateW::begin);
    connect(this, &UpdateW::progress_, this, &UpdateW::progress__);
    connect(this, &UpdateW::done_, this, &UpdateW::done__);
    background = QPixmap(QStringLiteral(":/img/update_bk.png"));
    move(-1000, -1000);
}

UpdateW::~UpdateW()
{
    listener->detach(); // intentionally not freed, see UpdateListener
    delete ui;
}

int UpdateW::beginAndExec()
{
    if (const std::optional<int> answer = Seam::take(this)) {
        updateResult = *answer;
        return QDialog::Rejected;
    }
    begin();
    return QDialog::exec();
}

void UpdateW::done(int r)
{
    // Once the dialog has ended no transfer reaches it any more.
    listener->detach();
    QDialogEx::done(r);
}

void UpdateW::centre()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect desk = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    move((desk.width() - width()) / 2, (desk.height() - height()) / 2);
}

void UpdateW::begin()
{
    // The check is on screen from its start: a server that does not answer
    // keeps it waiting, and it can be left (退出) to go on to the login.
    ui->label->setText(QStringLiteral("正在检查更新,请稍候..."));
    ui->pushButton->setEnabled(true);
    ui->pushButton_2->setEnabled(false);
    centre();
    // One client of the folder at a time: another one's version file,
    // signature and package are never overwritten or removed here.
    if (!updateLock) {
        updateLock = std::make_unique<QLockFile>(platform::appDirPath() + QStringLiteral("/.update.lock"));
        updateLock->setStaleLockTime(0);
    }
    // A folder where no lock can be made is no other client's: the check
    // goes on and meets what the folder allows.
    if (!updateLock->isLocked() && !updateLock->tryLock(0) && updateLock->error() == QLockFile::LockFailedError) {
        qDebug() << "update held by another client";
        updateResult = 5;
        QMetaObject::invokeMethod(this, &UpdateW::close, Qt::QueuedConnection);
        return;
    }
    QString serverPath;
    DataCenterOpt::instance()->getSetting(SettingVersionFilePath, serverPath);
    versionServerPath = serverPath;
    versionFilePath = platform::appDirPath() + QLatin1Char('/') + fileNamePart(serverPath);
    // What a check ended before its end left.
    if (!fileNamePart(serverPath).isEmpty()) {
        QFile::remove(versionFilePath);
        QFile::remove(signaturePathFor(versionFilePath));
    }
    QString packageServerPath;
    DataCenterOpt::instance()->getSetting(SettingUpdateBagPath, packageServerPath);
    if (!fileNamePart(packageServerPath).isEmpty())
        QFile::remove(arrivingPath(platform::appDirPath() + QLatin1Char('/') + fileNamePart(packageServerPath)));
    // A request refused at once never reaches the listener: report the
    // failure through the event loop, which runs once exec() has started.
    if (DataCenterOpt::instance()->downloadFile(serverPath, versionFilePath, TransferVersionFile, listener) != ResultOk)
        emitLater(versionFilePath);
}

void UpdateW::emitLater(const QString& path)
{
    QMetaObject::invokeMethod(
        this, [this, path] { done__(path, false); }, Qt::QueuedConnection);
}

void UpdateW::exit()
{
    for (const QString& path : {downloadPath, versionFilePath}) {
        if (!path.isEmpty()) {
            QFile::remove(path);
            QFile::remove(signaturePathFor(path));
        }
    }
    close();
}

void UpdateW::progress(const QString& localPath, quint32 percent)
{
    emit progress_(localPath, percent);
}

void UpdateW::finished(const QString& localPath, bool ok)
{
    emit done_(localPath, ok);
}

void UpdateW::progress__(const QString& filepath, quint32 percent)
{
    if (filepath == downloadPath)
        ui->progressBar->setValue(int(percent));
}

void UpdateW::done__(const QString& filepath, bool bSucc)
{
    QString versionSignature = signaturePathFor(versionFilePath);
    // A signature that did not arrive (not there yet, or the connection
    // failed) is a check that failed, not an offer found invalid.
    if (!bSucc) {
        qDebug() << "update fail";
        ui->pushButton->setEnabled(true);
        ui->pushButton_2->setEnabled(true);
        updateResult = 2;
        exit();
        return;
    }
    if (filepath == versionFilePath) {
        // Nothing in the version file is believed before its signature.
        if (DataCenterOpt::instance()->downloadFile(signaturePathFor(versionServerPath), versionSignature,
                                                    TransferVersionFile, listener)
            != ResultOk)
            emitLater(versionSignature);
        return;
    }
    if (filepath == versionSignature) {
        const bool newer = compareVersions();
        QString serverPath;
        DataCenterOpt::instance()->getSetting(SettingUpdateBagPath, serverPath);
        packagePath = platform::appDirPath() + QLatin1Char('/') + fileNamePart(serverPath);
        if (newer && !fileNamePart(serverPath).isEmpty() && keepWaitingPackage()) {
            qDebug() << "update package already here";
            updateResult = 1;
            close();
            return;
        }
        if (newer && usable()) {
            qDebug() << "need update";
            ui->label->setText(QStringLiteral("正在下载最新程序,请稍后..."));
            ui->pushButton->setEnabled(false);
            downloadPath = arrivingPath(packagePath);
            packageFetched = true;
            if (DataCenterOpt::instance()->downloadFile(serverPath, downloadPath, TransferUpdatePackage, listener)
                != ResultOk)
                emitLater(downloadPath);
        } else {
            if (updateResult == 0)
                qDebug() << "don't need update";
            exit();
        }
        return;
    }
    if (filepath == downloadPath) {
        // A cut or substituted download is not handed over: the launcher
        // would refuse it, and the next start tries again.
        const QString kept = packagePath + QStringLiteral(".manifest");
        QFile::remove(kept);
        QFile::remove(signaturePathFor(kept));
        if (!packageMatches(downloadPath, manifest)) {
            // Not what was signed: said once, and not fetched again soon.
            qDebug() << "update package does not match its version file";
            markOfferUnusable(offer);
            refusedOffer = faultOf(offer, "package");
            refusedWhy = QString::fromUtf8(kMismatchText);
            updateResult = 4;
            exit();
            return;
        }
        // The version file first, the package's own name last: a client
        // ended in between leaves a version file without a package, which
        // the launcher clears, never a package it would refuse.
        QFile::remove(packagePath);
        if (!QFile::rename(versionFilePath, kept) || !QFile::rename(versionSignature, signaturePathFor(kept))
            || !QFile::rename(downloadPath, packagePath)) {
            qDebug() << "update files cannot be kept";
            QFile::remove(kept);
            QFile::remove(signaturePathFor(kept));
            updateResult = 2;
            exit();
            return;
        }
        updateResult = 1;
        close();
    }
}

bool UpdateW::keepWaitingPackage()
{
    // A package fetched and checked at an earlier start that was never laid
    // (the launcher could not be started): the same signed release is handed
    // over again without another download.
    if (!QFileInfo(packagePath).isFile() || !packageMatches(packagePath, manifest))
        return false;
    const QString kept = packagePath + QStringLiteral(".manifest");
    QFile::remove(kept);
    QFile::remove(signaturePathFor(kept));
    if (QFile::rename(versionFilePath, kept)
        && QFile::rename(signaturePathFor(versionFilePath), signaturePathFor(kept)))
        return true;
    QFile::remove(kept);
    QFile::remove(signaturePathFor(kept));
    return false;
}

bool UpdateW::compareVersions()
{
    QString local;
    DataCenterOpt::instance()->getSetting(SettingVersion, local);

    UpdateManifest offered;
    QString problem;
    const QString key = updatePublicKeyPath(platform::appDirPath());
    const ManifestRead read = readSignedManifest(versionFilePath, key, &offered, &problem);
    offer = offerDigest(versionFilePath);
    if (read == ManifestRead::BadSignature) {
        refusedOffer = offer;
        refusedWhy = QStringLiteral("服务器上没有有效的更新(更新文件的签名无法验证),当前仍使用原来的版本。");
        qDebug() << "update not validly signed";
        updateResult = 4;
        return false;
    }
    if (read == ManifestRead::Malformed) {
        refusedOffer = faultOf(offer, "malformed");
        refusedWhy = QStringLiteral("服务器上的更新文件签名正确,但内容不对:%1。当前仍使用原来的版本。").arg(problem);
        qDebug() << "update version file malformed";
        updateResult = 4;
        return false;
    }
    Version mine{};
    if (read != ManifestRead::Ok || !parseVersion(local, &mine)) {
        updateResult = 2;
        qDebug() << "update error";
        return false;
    }
    // A release laid whose version could not be recorded is installed.
    UpdateManifest laid;
    if (readSignedManifest(platform::appDirPath() + QLatin1Char('/') + QLatin1String(kLaidManifestName), key, &laid)
            == ManifestRead::Ok
        && ::compareVersions(laid.version, mine) > 0)
        mine = laid.version;
    manifest = offered;
    newVersion = versionText(offered.version);
    // An older or equal server version is no update; a newer one in either
    // of the first two parts is a major one.
    if (::compareVersions(offered.version, mine) <= 0)
        return false;
    if (offered.version[0] != mine[0] || offered.version[1] != mine[1]) {
        updateResult = 3;
        qDebug() << "update error";
        return false;
    }
    return true;
}

bool UpdateW::usable()
{
    if (offerKnownUnusable(offer)) {
        qDebug() << "update package known not to match";
        refusedOffer = faultOf(offer, "package");
        refusedWhy = QString::fromUtf8(kMismatchText);
        updateResult = 4;
        return false;
    }
    // The package and what the launcher stages of it beside the files.
    const QStorageInfo disk(platform::appDirPath());
    const qint64 needed = qint64(manifest.size) * 2;
    if (disk.isValid() && disk.bytesAvailable() >= 0 && disk.bytesAvailable() < needed) {
        qDebug() << "update needs more disk space";
        refusedOffer = faultOf(offer, "disk");
        refusedWhy = QStringLiteral("磁盘空间不足,无法下载更新%1:需要约%2 MB,程序所在磁盘只剩%3 MB。"
                                    "当前仍使用原来的版本,清理磁盘后重新启动软件即可更新。")
                         .arg(newVersion)
                         .arg((needed + (1 << 20) - 1) >> 20)
                         .arg(disk.bytesAvailable() >> 20);
        updateResult = 4;
        return false;
    }
    return true;
}

void UpdateW::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawPixmap(QRect(0, 0, width(), height()), background);
}
