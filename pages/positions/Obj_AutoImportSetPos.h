#pragma once
#include "app/framework/Obj_Base.h"
#include "convert/PositionRecords.h"

#include <QVector>

// Page object of the positions' automatic import settings
// ("autoImportSet_pos"): the root folder and the folder of each position
// in recruitment (and of any other one set up before), kept by the
// position service; the folders shown are made on disk. GUI thread only.
class Obj_AutoImportSetPos : public Obj_Base
{
    Q_OBJECT
public:
    struct Contract : PageContract
    {
        Contract() : PageContract({"autoImportSet_pos"}, "autoImportSetPos", {"autoImportSetPos.html"}) {}
        const PageFunction setRootDir{this, "setRootDir"};
        const PageFunction addSet{this, "addSet"};
        const PageFunction setDir{this, "setDir"};
        const PageFunction delAllSet{this, "delAllSet"};
    };
    static const Contract contract;

    Obj_AutoImportSetPos();

    void pageLoaded() override;

    QString storedRootDir;             // as the server gave it or the user chose it; "" = default
    QString rootDir;                   // the root folder in effect
    QVector<PositionRecord> positions; // localPath: record text, "" = default folder

    // The application folder's "招聘/".
    static QString defaultRootDir();

public slots:
    void setDir();
    void setDir(QString p1);
    void openDir(QString p1);
    void openDir(QString p1, QString p2);
    void backDefault();
    void confirm();
    void cancle();

private:
    void sendPositions();
    // The folder a position shows: its own, or its default below the root.
    QString folderOf(const PositionRecord& position) const;
    int indexOf(const QString& text) const;
};
