#pragma once
#include "app/framework/Obj_Base.h"
#include "convert/PositionRecords.h"
#include "convert/SearchRecords.h"

#include <QVector>

// Page object of the contact person picker ("relative", script name
// "retransContactPerson") that the resume forwarding page opens: every
// contact person of the user, added, edited and deleted in place; the
// opener takes the chosen text.
class Obj_Linkman : public Obj_Base
{
    Q_OBJECT
public:
    struct Contract : PageContract
    {
        Contract() : PageContract({"relative"}, "retransContactPerson", {"relative.html"}) {}
        const PageFunction setData{this, "setData"};
        const PageFunction setOffline{this, "setOffline"};
    };
    static const Contract contract;

    // selected: the text chosen, "" when the picker was closed otherwise.
    struct Results
    {
        QString selected;
    };

    Obj_Linkman();

    const Results& results() const { return m_results; }

    void pageLoaded() override { loadData(0); }
    void loadData(int) override;

public slots:
    void add();
    void confirm(QString p1);
    void edit(QString p1);
    void del(QString p1);

private:
    Results m_results;
    SearcherQueryParam m_paging;
    QVector<ContactPersonRecord> m_contacts;
};
