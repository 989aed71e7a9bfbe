#pragma once
#include "pages/common/Obj_CatalogResumeList.h"

// Page object of the shareable talent pool ("rsmShare", script name
// "talentStock_Share"): page 0 "rsmShare.html" lists the pool's resumes not
// shared yet, page 1 "poolSearch.html" is the advanced search; the ticked
// rows are shared in one request.
class Obj_TalentStock_Share : public Obj_CatalogResumeList
{
    Q_OBJECT
public:
    struct Contract : ListContract
    {
        Contract() : ListContract({"rsmShare"}, "talentStock_Share", {"rsmShare.html", "poolSearch.html"}) {}
        const PageFunction setData{this, "setData"}; // the list, or the search form's codes
    };
    static const Contract contract;

    Obj_TalentStock_Share();

    void pageLoaded() override;
    void pageShown() override;

public slots:
    void searchByKeyword(QString p1);
    void simpleSearch(QString p1, QString p2, QString p3, QString p4, QString p5, QString p6, QString p7, QString p8,
                      QString p9, QString p10);
    void shareResume(QString p1);

protected:
    // Nothing ticked: asked after the offline check, never by the page.
    static void showNoSelect();
    static void loadList(ListRun& run, const StopFlag& stop);
    NothingChosen nothingChosen() const override { return NothingChosen::Top; }
    // Any name but an empty one.
    QString catalogNameRefusal(const TalentCatalogRecord& catalog, const QString& name) const override;
};
