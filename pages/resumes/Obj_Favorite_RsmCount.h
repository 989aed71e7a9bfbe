#pragma once
#include "app/framework/Obj_Base.h"
#include "app/framework/PageContract.h"
#include "convert/SearchRecords.h"

#include <QVector>

// Page object of the favourites statistics ("favouriteRsmCount", script
// name "favorite_RsmCount"): the favourites catalogue tree and the favourite
// resumes of the chosen catalogue (with or without those below it) counted
// by source, education or work years on the object's thread. A count goes
// through startLoad: it works on a copy taken when it starts and its result
// is taken over on the GUI thread; a choice made meanwhile supersedes it.
class Obj_Favorite_RsmCount : public Obj_Base
{
    Q_OBJECT
public:
    struct Contract : PageContract
    {
        Contract() : PageContract({"favouriteRsmCount"}, "favorite_RsmCount", {"favouriteRsmCount.html"}) {}
        const PageFunction setTalentlog{this, "setTalentlog"};
        const PageFunction setSourceFormStatic{this, "setSourceFormStatic"};
        const PageFunction setEducationStatic{this, "setEducationStatic"};
        const PageFunction setWorklongStatic{this, "setWorklongStatic"};
        // Offline: the counts give way to this note.
        const PageFunction setOffline{this, "setOffline"};
    };
    static const Contract contract;

    Obj_Favorite_RsmCount();

    void pageShown() override;

    QVector<QString> catalogIds;
    bool includeChildren = false;
    QString currentCatalogId;
    QVector<TalentCatalogRecord> catalogs;
    QString treeText;
    QString educationText;
    QString sourceText;
    QString workLongText;
    int statsKind = 0; // 0 source, 1 education, 2 work years

public slots:
    void selTalLog(QString p1);
    void selAllTalLog(QString p1);
    void clickSouceForm();
    void clickEdu();
    void clickWorkYear();

private:
    struct CountRun
    {
        QVector<QString> ids;
        QVector<TalentCatalogRecord> catalogs;
        int kind = 0;
        bool firstRun = false; // made the first selection below
        bool includeChildren = false;
        bool offline = false; // the favourites are not at hand
        QString current;
        QString text;
        QString failure; // why the platform gave no counts, else empty
    };
    static void count(CountRun& run); // worker thread
    void takeCount(const CountRun& run);
};
