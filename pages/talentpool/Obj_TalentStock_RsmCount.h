#pragma once
#include "app/framework/Obj_Base.h"
#include "convert/SearchRecords.h"

#include <QVector>

// Page object of the talent-pool statistics ("talentStockRsmCount", script
// name "talentStock_RsmCount"): the catalogue tree and one statistic of the
// chosen catalogues' resumes (by source, education or work years), counted
// by the data center on the object's thread.
//
// A count goes through startLoad: it works on a copy taken when it starts
// and its results are taken over on the GUI thread; a click during a count
// supersedes it.
class Obj_TalentStock_RsmCount : public Obj_Base
{
    Q_OBJECT
public:
    struct Contract : PageContract
    {
        Contract() : PageContract({"talentStockRsmCount"}, "talentStock_RsmCount", {"talentStockRsmCount.html"}) {}
        const PageFunction setTalentlog{this, "setTalentlog"};
        const PageFunction setSourceFormStatic{this, "setSourceFormStatic"};
        const PageFunction setEducationStatic{this, "setEducationStatic"};
        const PageFunction setWorklongStatic{this, "setWorklongStatic"};
    };
    static const Contract contract;

    Obj_TalentStock_RsmCount();
    void pageShown() override;
    // A synchronisation that changed the pool: the open statistic follows.
    bool notify(int kind, void* arg) override;

    QVector<QString> selectedCatalogIds;
    bool includeSubCatalogs = false;
    QString currentCatalogId;
    QVector<TalentCatalogRecord> catalogList;
    QString catalogTreeText;
    QString educationStatsText;
    QString sourceStatsText;
    QString workLongStatsText;
    int statsKind = 0; // 0 by source, 1 by education, 2 by work years

public slots:
    void selAllTalLog(QString p1);
    void selTalLog(QString p1);
    void clickSouceForm();
    void clickEdu();
    void clickWorkYear();

private:
    struct CountRun
    {
        QVector<QString> selected;
        bool includeSub = false;
        QString current;
        int kind = 0;
        bool catalogsRead = false;
        bool chosenAgain = false; // out: the run made the selection
        QVector<TalentCatalogRecord> catalogs;
        QString statsText;
    };
    static void count(CountRun& run); // worker thread
    void takeCount(const CountRun& run);
    void select(const QString& id);
};
