#pragma once
#include "pages/positions/Obj_PositionList.h"

// Page object of the position templates ("posTemplate"): the company's
// templates, to delete, to edit or to start a new position from.
class Obj_PositionTemplate : public Obj_PositionList
{
    Q_OBJECT
public:
    struct Contract : PageContract
    {
        Contract() : PageContract({"posTemplate"}, "positionTemplate", {"posTemplate.html"}) {}
        const PageFunction setData{this, "setData"};
        const PageFunction setOffline{this, "setOffline"};
    };
    static const Contract contract;

    Obj_PositionTemplate();

public slots:
    void createTemplate(QString p1);
    void editTemplate(QString p1);
    void showNoSelect();
    void selOvermuch();
    void showOnlyOneSelect();
    void deleteTemplate(QString p1);
    void searchpositionTemplate(QString p1, QString p2, QString p3);

private:
    static int fetchPage(ListRun& r); // worker thread
    static QString rowText(RowNames& names, const PositionRecord& record, qint64 number);
};
