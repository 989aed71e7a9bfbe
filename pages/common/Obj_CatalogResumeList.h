#pragma once
#include "app/framework/Obj_Base.h"
#include "data/localdb/CodeItem.h"
#include "convert/ResumeRecords.h"
#include "convert/SearchRecords.h"

#include <QVector>

// What the resume lists filed in catalogues have in common (the talent
// pool, the shareable pool, the favourites): a view of two pages, page 0
// with the catalogue tree, a compact search and one page of rows, page 1
// with the advanced search form; the conditions, the paging, the catalogue
// selection, the code pickers and the list load on the object's thread.
//
// The list load goes through startLoad: loadData() copies what the search
// needs into a ListRun, the worker fills its results, and the GUI thread
// takes them over into resumeList, paging and listScript. The fields that
// the slots read are therefore never written by the worker, and the row
// numbers the page sends always refer to the rows it shows.
class Obj_CatalogResumeList : public Obj_Base
{
    Q_OBJECT
public:
    // What the list pages' contracts have in common: page 0 the list,
    // page 1 the advanced search.
    struct ListContract : PageContract
    {
        using PageContract::PageContract;
        const PageFunction setTalentlog{this, "setTalentlog", {0}};
        const PageFunction setEducation{this, "setEducation", {0}};
    };
    SearcherConditionRecord simpleCondition;   // the compact form of page 0
    SearcherConditionRecord advancedCondition; // the advanced form of page 1
    SearcherConditionRecord searchCondition;   // in force for every load
    SearcherQueryParam paging;
    QVector<ResumeRecord> resumeList;    // the rows shown, in order
    QVector<QString> selectedCatalogIds; // catalogues searched
    QString currentCatalogId;            // chosen in the tree
    bool includeSubCatalogs = false;
    bool searchPending = false;   // an advanced search waits for page 0
    bool advancedInForce = false; // searchCondition came from the advanced form
    QVector<TalentCatalogRecord> catalogList;
    QString listScript; // last list call, evaluated at the end

    // Starts a list load; it supersedes one still running.
    void loadData(int) override;
    // The main window changed its size: the page size with it.
    bool notify(int kind, void* arg) override;

public slots:

    // Code pickers of the form shown (page 1: advanced, else compact).
    void showPosition();
    void showNowAddress();
    void showDistrict();
    void showMajor();
    void showIndustry();
    void showExpectIndustry();
    void showExpectPosition();
    void showExpectDistrict();
    void reset();

    void toSupersearch();
    void goToPage(QString p1);
    void supersearch(QString p1, QString p2, QString p3, QString p4, QString p5, QString p6, QString p7, QString p8,
                     QString p9, QString p10);
    void supersearch2(QString p1, QString p2, QString p3, QString p4, QString p5, QString p6, QString p7, QString p8,
                      QString p9, QString p10);
    void supersearch3(QString p1);
    void collapseSearch();

    void selAllTalLog(QString p1);
    void selTalLogId(QString p1);
    bool question();
    void deleteDir(QString p1);
    void showResumeDetail(QString p1);

protected:
    // One list load: the inputs copied at its start and what it found.
    struct ListRun
    {
        QVector<QString> catalogIds;
        bool includeSub = false;
        SearcherConditionRecord condition;
        SearcherQueryParam paging;
        bool maximized = false;
        int poolRevision = 0;
        bool advanced = false; // the advanced search's condition
        QVector<ResumeRecord> resumes;
        QString script;
    };
    // The search and the row texts of one load (worker thread): sets the
    // page size, searches, fills run.resumes, run.paging and run.script.
    // Each list class gives its own, a static function (the work never
    // meets the object).
    using ListLoader = void (*)(ListRun& run, const StopFlag& stop);
    Obj_CatalogResumeList(const ListContract& contract, ListLoader loadList);
    // GUI thread, before a load starts: the subclass may fix the selection.
    virtual void beforeLoad() {}
    // Where the catalogues live: the talent pool's (its local copy, then the
    // platform) or the favourites' (the platform).
    enum class Catalogs { TalentPool, Favourites };
    virtual Catalogs catalogs() const { return Catalogs::TalentPool; }
    // Read them all, create or rename one, delete the first of a list with
    // those below; on any thread (an action's work calls them).
    static int fetchCatalogsOf(Catalogs where, QVector<TalentCatalogRecord>& out);
    static int storeCatalogOf(Catalogs where, TalentCatalogRecord& catalog);
    static int removeCatalogsOf(Catalogs where, QVector<TalentCatalogRecord>& catalogs);
    // Whether choosing a catalogue starts again at its first page.
    virtual bool firstPageOnSelect() const { return true; }

    bool onSearchPage() const { return curTag == 1; }
    SearcherConditionRecord& formCondition() { return onSearchPage() ? advancedCondition : simpleCondition; }
    // A new search: page 1 of its result.
    void search(const SearcherConditionRecord& condition);
    // Writes the fields of the compact form shared by both lists; the third
    // and fourth texts go to the date range given.
    void writeCompactForm(const QString& education, const QString& withHigher, std::string& dateFrom,
                          const QString& from, std::string& dateTo, const QString& to, const QString& ageMin,
                          const QString& ageMax, const QString& workMin, const QString& workMax, const QString& keyWord,
                          const QString& resumeNo);
    // Re-reads the catalogues and sends the tree; false when they cannot
    // be read (nothing is sent then).
    bool reloadCatalogTree();
    // Loads the list when a search waits, the rows are not a full page of
    // ten, or an import changed the pool since the rows were read; clears
    // the waiting search.
    void reloadIfStale();
    // The selection for a catalogue: it alone, or with its descendants.
    void selectCatalog(const QString& id);
    // A new catalogue "新建节点" below the parent: its id, "" when the
    // depth marker says the tree is full (after the tip) or the save
    // failed (*saved false).
    QString createCatalog(const QString& parentId, const QString& depthMarker, bool* saved);
    QVector<ResumeRecord> resumesOfRows(const QString& rowNumbers) const;
    // The move dialog for the rows given (kind: 0 talent-pool, 1 favourites
    // catalogues); the list reloads when the move went through.
    void moveRowsToCatalog(const QString& rowNumbers, int moveKind);
    // The row list text of a load: page counts and the rows given.
    static QString listText(const SearcherQueryParam& paging, const QStringList& rows);

private:
    const ListContract& m_list;
    const ListLoader m_loadList;
    void pick(CodeKind kind, std::string SearcherConditionRecord::*field, const char* elementId, int maximum);

    int shownPoolRevision = -1; // of the rows shown
};
