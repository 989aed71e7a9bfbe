#pragma once
#include "pages/common/Obj_CatalogResumeList.h"

// Page object of the talent pool ("talentStock", script name
// "talentStock_AllRsm"): page 0 "talentStock.html" lists the pool by
// catalogue, page 1 "poolSearch.html" is the advanced search. Besides the
// list it creates, renames and deletes catalogues and acts on the resumes
// ticked in the list.
class Obj_TalentStock_AllRsm : public Obj_CatalogResumeList
{
    Q_OBJECT
public:
    struct Contract : ListContract
    {
        Contract() : ListContract({"talentStock"}, "talentStock_AllRsm", {"talentStock.html", "poolSearch.html"}) {}
        const PageFunction showData{this, "showData", {0}};
        const PageFunction showPrintResume{this, "showPrintResume", {0}};
        const PageFunction hideDelMoveBtn{this, "hideDelMoveBtn", {0}};
        const PageFunction forbidRightClick{this, "forbidRightClick", {0}};
        const PageFunction setData{this, "setData", {0}};
        const PageFunction setData2{this, "setData2", {0}};
        const PageFunction showSearchNote{this, "showSearchNote", {0}};
        const PageFunction setSearchCodes{this, "setData_h", {1}};
    };
    static const Contract contract;

    Obj_TalentStock_AllRsm();

    void pageLoaded() override;
    void pageShown() override;

public slots:
    void searchByKeyword(QString p1, QString p2);
    void simpleSearch(QString p1, QString p2, QString p3, QString p4, QString p5, QString p6, QString p7, QString p8,
                      QString p9, QString p10);

    void showNoSelect();
    void showOnlyOneSelect();
    void setCandicate(QString p1);
    void exportResume(QString p1);
    void printResume(QString p1);
    void deleteResume(QString p1);
    void moveResume(QString p1);
    void sendNotice(QString p1);
    void showRecrutic(QString p1);
    void shareResume(QString p1);
    void setAutoImport();
    void toViewImport();

protected:
    static void loadList(ListRun& run, const StopFlag& stop);
    // The tip about local folders follows every new catalogue until the
    // user has chosen.
    void afterCreate(bool saved) override;
    bool foldersOnRename() const override { return true; }

private:
    // An action on the platform: offline it says the platform is needed,
    // then asks for a tick when none is given (the page sends no rows).
    bool refusedPlatformAction(const QString& action, const QString& rows);
    // The first document of the resumes from the print service ("" when
    // it has none).
    struct PrintRun
    {
        QVector<ResumeRecord> resumes;
        QString fetched; // out
        int result = 1;  // out: DataCenterOpt::getPrintDocument's
    };
    static void fetchPrintDocument(PrintRun& run);
};
