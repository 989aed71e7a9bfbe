#pragma once
#include "pages/positions/Obj_PositionList.h"

// Page object of the unreleased positions ("unReleasingPos"): saved
// positions never released, to release, delete, edit or look at.
class Obj_UnReleasePosition : public Obj_PositionList
{
    Q_OBJECT
public:
    struct Contract : PageContract
    {
        Contract() : PageContract({"unReleasingPos"}, "unReleasePosition", {"unReleasingPos.html"}) {}
        const PageFunction setData{this, "setData"};
        const PageFunction setOffline{this, "setOffline"};
    };
    static const Contract contract;

    Obj_UnReleasePosition();

public slots:
    void releasePosition(QString p1);
    void editPosition(QString p1);
    void deletePosition(QString p1);
    void showOnlyOneSelect();
    void showNoSelect();
    void searchUnReleasePosition(QString p1, QString p2, QString p3);
    void showPositionDetail(QString p1);

private:
    static int fetchPage(ListRun& r); // worker thread
    static QString rowText(RowNames& names, const PositionRecord& record, qint64 number);
};
