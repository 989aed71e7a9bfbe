#pragma once
#include "pages/positions/Obj_PositionList.h"

// Page object of the recruitment statistics ("recruitStatusCount", script
// name "recruitStatics"): per position how far its recruitment has come;
// printed or exported as the file the service makes.
class Obj_RecruitStatusCount : public Obj_PositionList
{
    Q_OBJECT
public:
    struct Contract : PageContract
    {
        Contract() : PageContract({"recruitStatusCount"}, "recruitStatics", {"recruitStatusCount.html"}) {}
        const PageFunction setData{this, "setData"};
        const PageFunction setOffline{this, "setOffline"};
    };
    static const Contract contract;

    Obj_RecruitStatusCount();

public slots:
    void exportExcel();
    void print();
    void searchRecruitStatics(QString p1, QString p2, QString p3);

private:
    static void fetchPage(ListRun& r); // worker thread
    static QString rowText(RowNames& names, const PositionRecord& record, qint64 number);
};
