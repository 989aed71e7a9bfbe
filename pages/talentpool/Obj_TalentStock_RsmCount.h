#pragma once
#include "app/framework/Obj_Base.h"
#include "convert/SearchRecords.h"

#include <QVector>

// Page object of the talent-pool statistics ("talentStockRsmCount", script
// name "talentStock_RsmCount"): the catalogue tree and one statistic of the
// chosen catalogues' resumes (by source, education or work years), counted
// by the data center on the object's thread.
//
// As in the resume lists, a run works on a copy taken when it starts and
// ThreadRunEnd() takes its results over; slots never meet the worker.
class Obj_TalentStock_RsmCount : public Obj_Base
{
    Q_OBJECT
public:
    struct Contract : PageContract
    {
        Contract() : PageContract("talentStock_RsmCount", {"talentStockRsmCount.html"}) {}
        const PageFunction setTalentlog{this, "setTalentlog"};
        const PageFunction setSourceFormStatic{this, "setSourceFormStatic"};
        const PageFunction setEducationStatic{this, "setEducationStatic"};
        const PageFunction setWorklongStatic{this, "setWorklongStatic"};
    };
    static const Contract contract;

    Obj_TalentStock_RsmCount();
    void pageShown() override;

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
    void ThreadRunEnd() override;
    void selAllTalLog(QString p1);
    void selTalLog(QString p1);
    void clickSouceForm();
    void clickEdu();
    void clickWorkYear();

protected:
    void threadWork() override;

private:
    struct CountRun
    {
        QVector<QString> selected;
        bool includeSub = false;
        QString current;
        int kind = 0;
        bool catalogsRead = false;
        QVector<TalentCatalogRecord> catalogs;
        QString statsText;
        bool taken = false;
    };
    void select(const QString& id);
    CountRun run;
};
