#pragma once
#include "app/framework/Obj_Base.h"
#include "convert/SearchRecords.h"

#include <QVector>

// Page object of the catalogue picker ("talentStockSel"): the recruiter's
// catalogues as a tree; the opener reads the catalogue confirmed from the
// results (selectedCatalogId empty: nothing chosen). All work on the GUI
// thread.
class Obj_TalentStockSel : public Obj_Base
{
    Q_OBJECT
public:
    struct Contract : PageContract
    {
        Contract() : PageContract({"talentStockSel"}, "talentStockSel", {"talentStockSel.html"}) {}
        const PageFunction setTalentlog{this, "setTalentlog"};
        // No catalogue yet: the name of the one the page offers to make.
        const PageFunction offerCatalog{this, "offerCatalog"};
    };
    static const Contract contract;

    Obj_TalentStockSel();

    void pageLoaded() override;
    void loadData(int) override;

    struct Results
    {
        QString selectedCatalogId;
        TalentCatalogRecord selectedCatalog;
    };
    const Results& results() const { return m_results; }

    QVector<TalentCatalogRecord> catalogList;

public slots:
    void noSelect();
    void confirm(QString p1);
    // Makes the offered catalogue and confirms it.
    void createCatalog();

private:
    Results m_results;
};
