#pragma once
#include "app/framework/Obj_Base.h"
#include "convert/PositionRecords.h"
#include "convert/SearchRecords.h"

#include <QVector>

// Page object of the description picker ("postDesc"): searches positions
// of the category the opener set for a description to reuse; the opener
// reads chosenDesc back. GUI thread only.
class Obj_PositionDesc : public Obj_Base
{
    Q_OBJECT
public:
    struct Contract : PageContract
    {
        Contract() : PageContract({"postDesc"}, "positionDesc", {"postDesc.html"}) {}
        const PageFunction setData{this, "setData"};
    };
    static const Contract contract;

    Obj_PositionDesc();

    void pageLoaded() override {}

    SearcherRecord searcher;
    QString chosenDesc;
    SearcherQueryParam paging;
    QVector<PositionRecord> results;

public slots:
    void searchPositionDesc(QString p1);
    void usePositionDesc(QString p1);

private:
    void showResults(QVector<PositionRecord> found, const QString& failure);
};
