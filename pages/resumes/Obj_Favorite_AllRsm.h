#pragma once
#include "pages/common/Obj_CatalogResumeList.h"

// Page object of the favourites ("favouriteRsm", script name
// "favorite_AllRsm"): page 0 "favouriteRsm.html" lists the favourite
// resumes by favourites catalogue, page 1 "favouriteSearch.html" is the
// advanced search. Online only: the catalogues and the resumes live on the
// platform. Besides the list it creates, renames and deletes catalogues and
// acts on the resumes ticked in the list.
class Obj_Favorite_AllRsm : public Obj_CatalogResumeList
{
    Q_OBJECT
public:
    struct Contract : ListContract
    {
        Contract() : ListContract({"favouriteRsm"}, "favorite_AllRsm", {"favouriteRsm.html", "favouriteSearch.html"}) {}
        const PageFunction setData{this, "setData", {0}};
        const PageFunction setSearchCodes{this, "setData_h", {1}};
        // Offline: the list gives way to this note.
        const PageFunction setOffline{this, "setOffline", {0}};
    };
    static const Contract contract;

    Obj_Favorite_AllRsm();

    void pageLoaded() override;
    void pageShown() override;

public slots:
    void searchByKeyword(QString p1);
    void simpleSearch(QString p1, QString p2, QString p3, QString p4, QString p5, QString p6, QString p7, QString p8,
                      QString p9, QString p10);
    // The second half of the advanced form; starts the search.
    void supersearch2(QString p1, QString p2, QString p3, QString p4, QString p5, QString p6, QString p7, QString p8,
                      QString p9);
    void selFavorLogId(QString p1);
    // 统计: the favourites statistics dialog.
    void showStatistics();
    void showNoSelect();
    void setCandicate(QString p1);
    void saveTalentlog(QString p1);
    void printResume(QString p1);
    void deleteResume(QString p1);
    void moveResume(QString p1);

protected:
    static void loadList(ListRun& run, const StopFlag& stop);
    static QString sourceOf(const ResumeRecord& resume);
    Catalogs catalogs() const override { return Catalogs::Favourites; }
    bool firstPageOnSelect() const override { return false; }
};
