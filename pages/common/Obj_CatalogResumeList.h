#pragma once
#include "app/framework/Obj_Base.h"
#include "data/localdb/CodeItem.h"
#include "convert/ResumeRecords.h"
#include "convert/SearchRecords.h"
#include "pages/common/SearchFormPickers.h"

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
        // A catalogue made by createNamedDir: its parent, the page's
        // placeholder for it and its id (empty: none was made).
        const PageFunction catalogCreated{this, "catalogCreated", {0}};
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

    // Why `name` (plain text) cannot be the name of `catalog` among the
    // catalogues of `list`: empty, a character a folder name cannot hold,
    // too long, or the name of a sibling. Empty when it can.
    static QString nameRefusal(const QVector<TalentCatalogRecord>& list, const TalentCatalogRecord& catalog,
                               const QString& name);

    // Starts a list load; it supersedes one still running.
    void loadData(int) override;
    // The main window changed its size: the page size with it.
    bool notify(int kind, void* arg) override;

public slots:
    // The code pickers of the form shown (page 1: advanced, else compact),
    // a script object of their own.
    QObject* searchPickers() { return &m_pickers; }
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
    // The keyword the page's box shows as a catalogue is chosen: one other
    // than the search's takes its place, so the list applies what the box
    // says (a box emptied lists every resume of the catalogue).
    void keywordShown(QString p1);
    // Whether a new catalogue may go below p1 (p2: the parent's depth
    // marker; three marks: the tree is full, which is said): "1" or empty.
    // Nothing is made: the page names it first (createNamedDir).
    QString createDir(QString p1, QString p2);
    // A new catalogue named p3 (plain text) below p1, for the page's
    // placeholder p2: a name the catalogue cannot have is refused (said,
    // and the answer is empty) before anything is made; else it is saved
    // off the GUI thread, the page hears of it through catalogCreated, and
    // the answer is the name to show.
    QString createNamedDir(QString p1, QString p2, QString p3);
    // Renames catalogue p1 to p2 (plain text); the name the tree is to show.
    // The tree shows it at once; one the platform refuses is taken back.
    QString editdirname(QString p1, QString p2);
    bool question();
    void deleteDir(QString p1);
    void showResumeDetail(QString p1);

protected:
    // The longest catalogue name a tree row shows whole.
    static constexpr int kMaxCatalogNameLength = 30;
    // Why `name` (plain text) cannot be the name of `catalog` here
    // (nameRefusal on catalogList). Empty when it can.
    virtual QString catalogNameRefusal(const TalentCatalogRecord& catalog, const QString& name) const;
    // After createNamedDir's save (GUI thread, before the page hears of it).
    virtual void afterCreate(bool /*saved*/) {}
    // A new or renamed catalogue gets its local folder when the user wants
    // them; a renamed or deleted one's folder follows it.
    virtual bool foldersOnRename() const { return false; }
    // Where the catalogues live: the talent pool's (its local copy, then the
    // platform) or the favourites' (the platform).
    enum class Catalogs { TalentPool, Favourites };
    // What a load chooses when no catalogue is chosen: every catalogue with
    // those below (the last top one shown as current), or the top one alone.
    enum class NothingChosen { WholeTree, Top };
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
        // The tree read with the list: where from, whether to search too,
        // and what to choose when nothing is chosen.
        Catalogs where = Catalogs::TalentPool;
        bool readTree = false;
        bool search = true;
        NothingChosen nothingChosen = NothingChosen::WholeTree;
        QString currentId;                     // in and out
        bool treeRead = false;                 // out
        QVector<TalentCatalogRecord> catalogs; // out
        QVector<ResumeRecord> resumes;
        QString script;
    };
    // The search and the row texts of one load (worker thread): sets the
    // page size, searches, fills run.resumes, run.paging and run.script.
    // Each list class gives its own, a static function (the work never
    // meets the object).
    using ListLoader = void (*)(ListRun& run, const StopFlag& stop);
    Obj_CatalogResumeList(const ListContract& contract, ListLoader loadList);
    virtual Catalogs catalogs() const { return Catalogs::TalentPool; }
    virtual NothingChosen nothingChosen() const { return NothingChosen::WholeTree; }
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
    // Re-reads the catalogues off the GUI thread and sends the tree (nothing
    // when they cannot be read); the list comes with them when a search
    // waits, nothing is chosen, the rows are not a full page of ten, or an
    // import changed the pool since the rows were read. Clears the waiting
    // search.
    void reloadTreeAndList();
    // The selection for a catalogue: it alone, or with its descendants.
    void selectCatalog(const QString& id);
    QVector<ResumeRecord> resumesOfRows(const QString& rowNumbers) const;
    // The move dialog for the rows given (kind: 0 talent-pool, 1 favourites
    // catalogues); the list reloads when the move went through.
    void moveRowsToCatalog(const QString& rowNumbers, int moveKind);
    // The row list text of a load: page counts and the rows given.
    static QString listText(const SearcherQueryParam& paging, const QStringList& rows);

    // Starts a load: the tree when asked for or nothing is chosen, the list
    // when `search` or nothing is chosen.
    void startListLoad(bool readTree, bool search);

private:
    static void loadTreeAndList(ListRun& run, const StopFlag& stop, ListLoader loadList);
    struct RenameRun;
    static void rename(RenameRun& run);
    struct CreateRun;
    static void create(CreateRun& run);
    // Removes the empty local folders of deleted catalogues (as the tree
    // placed them) and their folders in the settings; the folders left for
    // the files in them.
    static QStringList removeFoldersOf(const QVector<TalentCatalogRecord>& doomed, QVector<TalentCatalogRecord> tree);
    const ListContract& m_list;
    const ListLoader m_loadList;
    SearchFormPickers m_pickers;

    int shownPoolRevision = -1; // of the rows shown
    bool treeWanted = false;    // a load that reads the tree has not come back
    // The box's keyword replaced the search's since the last choice.
    bool keywordChanged = false;
};
