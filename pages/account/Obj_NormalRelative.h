#pragma once
#include "app/framework/Obj_Base.h"
#include "convert/PositionRecords.h"
#include "convert/SearchRecords.h"

#include <QVector>

// Page object of the contact person settings page ("normalRelative",
// script name "NormalRelative"): the user's contact persons page by page,
// added, edited and deleted.
class Obj_NormalRelative : public Obj_Base
{
    Q_OBJECT
public:
    struct Contract : PageContract
    {
        Contract() : PageContract({"normalRelative"}, "NormalRelative", {"normalRelative.html"}) {}
        const PageFunction setData{this, "setData"};
        const PageFunction setOffline{this, "setOffline"};
    };
    static const Contract contract;

    Obj_NormalRelative();

    // Read on every showing (a load shows the page too), so that changes
    // made in the picker of the forwarding page show here.
    void pageLoaded() override {}
    void pageShown() override { loadData(0); }
    // Reads the page of contact persons off the GUI thread (startLoad).
    void loadData(int) override;

public slots:
    void addContactPerson();
    // Rows are named by their place on the page shown, 1 for the first.
    void edit(QString p1);
    void del(QString p1);
    void goToPage(QString p1);

private:
    SearcherQueryParam m_paging;
    QVector<ContactPersonRecord> m_contacts;
};
