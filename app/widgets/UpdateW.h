#pragma once
#include "app/widgets/ModalSeam.h"
#include "app/widgets/QDialogEx.h"
#include "data/center/FileOptObj.h"

#include <QPixmap>
#include <QString>

class Ui_UpdateW;
class UpdateListener;

// The update check: fetches the version file, compares it with the version
// setting and, for a minor update, downloads the package with a progress bar
// and then its signature file ("<package>.sig").
class UpdateW : public QDialogEx, public FileOptObj
{
    Q_OBJECT
public:
    explicit UpdateW(QWidget* parent = nullptr);
    ~UpdateW() override;

    int updateResult = 0;
    QString newVersion;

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
    void centre();

    Ui_UpdateW* ui = nullptr;
    QString packagePath;
    QString packageServerPath;
    QString signaturePath; // the package's signature, fetched after it
    QString versionFilePath;
    QPixmap background;
    UpdateListener* listener = nullptr; // what the transfer jobs call
};
