#pragma once
#include "app/widgets/ModalSeam.h"
#include "app/widgets/QDialogEx.h"
#include "data/center/FileOptObj.h"
#include "launcher/UpdateManifest.h"

#include <QLockFile>
#include <QPixmap>
#include <QString>

#include <memory>

class Ui_UpdateW;
class UpdateListener;

// The update check: fetches the version file and its signature, and only
// when the release key signed it compares its version with the installed
// one; for a minor update it downloads the package with a progress bar,
// checks it against the version file and leaves both for the launcher
// ("<package>.manifest" and its ".sig"). updateResult: 0 nothing to do,
// 1 package ready, 2 failed, 3 major version, 4 an offer that cannot be used
// (no valid signature, a malformed version file, a package other than the
// signed one, too little disk space), 5 another client of this folder holds
// the update.
// One client per application folder checks and downloads at a time.
class UpdateW : public QDialogEx, public FileOptObj
{
    Q_OBJECT
public:
    explicit UpdateW(QWidget* parent = nullptr);
    ~UpdateW() override;

    int updateResult = 0;
    QString newVersion;
    // With updateResult 4: what tells this offer and its fault from
    // another, so it is reported once, and what to say.
    QByteArray refusedOffer;
    QString refusedWhy;
    // Whether the package was asked for.
    bool packageFetched = false;

    int beginAndExec();
    bool compareVersions();

    // File-transfer listener; called on the transfer thread.
    void progress(const QString& localPath, quint32 percent) override;
    void finished(const QString& localPath, bool ok) override;

    // Test seam: queueAnswer(r) ends the next beginAndExec() at once with
    // updateResult r, without any transfer.
    using Seam = ModalSeam<UpdateW>;

    Ui_UpdateW* form() const { return ui; }
    QString packageFile() const { return packagePath; }
    QString versionFile() const { return versionFilePath; }

signals:
    void progress_(const QString& filepath, quint32 percent);
    void done_(const QString& filepath, bool bSucc);

public slots:
    void exit();
    void begin();
    void progress__(const QString& filepath, quint32 percent);
    void done__(const QString& filepath, bool bSucc);

protected:
    void paintEvent(QPaintEvent* e) override;
    void done(int r) override;

private:
    void emitLater(const QString& path);
    // False (updateResult 4) for an offer known not to match its package,
    // or one the disk has no room for.
    bool usable();
    // True when the offered package already waits in the folder, checked
    // against the offer, and its version file is kept beside it.
    bool keepWaitingPackage();
    void centre();

    Ui_UpdateW* ui = nullptr;
    QString packagePath;
    // Where the package arrives: named packagePath only once its version
    // file is kept beside it.
    QString downloadPath;
    QString versionFilePath;
    QString versionServerPath;
    UpdateManifest manifest; // what the signed version file says
    QPixmap background;
    UpdateListener* listener = nullptr; // what the transfer jobs call
    std::unique_ptr<QLockFile> updateLock;
    QByteArray offer; // the offered version file's digest
};
