#pragma once
#include "app/framework/Obj_Base.h"
#include "convert/SearchRecords.h"

#include <QVector>

// Page object of the talent pool's automatic import settings
// ("autoImportSet", a dialog of two pages): page 0 the switch and the root
// folder, page 1 the folder of each catalogue. The settings live on the
// server only; the folders shown are made on disk. GUI thread only.
class Obj_AutoImportSet : public Obj_Base
{
    Q_OBJECT
public:
    struct Contract : PageContract
    {
        Contract()
            : PageContract({"autoImportSet"}, "autoImportSet", {"autoImportSet.html", "autoImportSetFolders.html"})
        {
        }
        const PageFunction setData{this, "setData"};
    };
    static const Contract contract;

    Obj_AutoImportSet();

    void pageLoaded() override;
    void pageShown() override;

    QString storedRootDir; // as the server gave it or the user chose it; "" = default
    QString rootDir;       // the root folder in effect
    bool autoImportFlag = false;
    QVector<TalentCatalogRecord> catalogList; // localPath: record text
    int basicPageWidth = 662;
    int basicPageHeight = 384;
    int catalogPageWidth = 662;
    int catalogPageHeight = 471;

    // The application folder's "我的人才库/".
    static QString defaultRootDir();

public slots:
    void setDir();
    void setDir(QString p1);
    void openDir(QString p1);
    void openDir(QString p1, QString p2);
    void highFunction();
    void autoImportSet(bool bCheck);
    void confirm();
    void cancle();
    void back();
    void backDefault();

private:
    void sendTree();
    void sendBasic();
};
