#pragma once
#include "app/framework/Obj_Base.h"
#include "convert/SearchRecords.h"

#include <QVector>

// Page object of the catalogue picker ("talentStockSel"): the recruiter's
// catalogues as a tree; the catalogue confirmed is read by the opener from
// selectedCatalogId (empty: nothing chosen). All work on the GUI thread.
class Obj_TalentStockSel : public Obj_Base
{
    Q_OBJECT
public:
    struct Contract : PageContract
    {
        Contract() : PageContract("talentStockSel", {"talentStockSel.html"}) {}
        const PageFunction setTalentlog{this, "setTalentlog"};
    };
    static const Contract contract;

    Obj_TalentStockSel();

    void pageLoaded() override;
    void loadData(int) override;

    QString selectedCatalogId;
    QVector<TalentCatalogRecord> catalogList;
    TalentCatalogRecord selectedCatalog;

public slots:
    void noSelect();
    void confirm(QString p1);
};
