#pragma once
#include "app/framework/Obj_Base.h"
#include "app/framework/PageContract.h"

// Page object of the favourites catalogue picker ("favouriteSel"): the
// user's favourites catalogues as a tree; the opener reads the confirmed
// catalogue from chosenCatalogId (empty: nothing chosen). GUI thread only.
class Obj_FavoriteSel : public Obj_Base
{
    Q_OBJECT
public:
    struct Contract : PageContract
    {
        Contract() : PageContract({"favouriteSel"}, "favoriteSel", {"favouriteSel.html"}) {}
        const PageFunction setTalentlog{this, "setTalentlog"};
        // No catalogue yet: the name of the one the page offers to make.
        const PageFunction offerCatalog{this, "offerCatalog"};
    };
    static const Contract contract;

    Obj_FavoriteSel();

    void pageLoaded() override;
    void loadData(int) override;

    QString chosenCatalogId;

public slots:
    void noSelect();
    void confirm(QString p1);
    // Makes the offered catalogue and confirms it.
    void createCatalog();
};
