#pragma once
#include "app/framework/Obj_Base.h"
#include "convert/ResumeRecords.h"
#include "convert/SearchRecords.h"
#include "data/localdb/CodeItem.h"
#include "pages/common/SearchFormPickers.h"

#include <QStringList>
#include <QVector>

// Page object of the resume search ("rsmSearch", and "vip_rsmSearch" for
// the hunter search; script name "rsmSearch"). One object serves every page
// of its view:
//   0 the advanced search form with the chooser of saved searchers,
//   1 the result list with a compact form and per-source filters,
//   2 the list of saved searchers,
//   3 the editor of one saved searcher,
//   4 the start page of the hunter search (vip only).
// The result search and the searcher list load on the object's thread
// through startLoad; the GUI thread takes their results over whole, so the
// rows the slots read are always the rows the page shows.
class Obj_RsmSearchMgr : public Obj_Base
{
    Q_OBJECT
public:
    enum Page { AdvancedPage = 0, ResultPage = 1, ListPage = 2, EditorPage = 3, VipPage = 4 };
    // The longest name of a saved search.
    static constexpr int kMaxSearcherNameLength = 20;

    struct Contract : PageContract
    {
        Contract()
            : PageContract({"rsmSearch", "vip_rsmSearch"}, "rsmSearch",
                           {"rsmSearchAdvanced.html", "rsmSearchResult.html", "rsmSearcherList.html",
                            "rsmSearcherEdit.html", "rsmSearchVip.html"})
        {
        }
        const PageFunction setData{this, "setData", {ResultPage, ListPage}};
        const PageFunction setEducation{this, "setEducation", {ResultPage}};
        const PageFunction setRelated{this, "setRelated", {AdvancedPage, ResultPage}};
        const PageFunction setSearcher{this, "setSearcher", {AdvancedPage}};
        // Offline: the searches and the saved searchers are the platform's.
        const PageFunction setOffline{this, "setOffline", {ResultPage, ListPage}};
        const PageFunction setSearcherOffline{this, "setSearcherOffline", {AdvancedPage}};
        const PageFunction setSelectData{this, "setSelectData", {AdvancedPage}};
        const PageFunction setData1{this, "setData1", {AdvancedPage, EditorPage}};
        const PageFunction setData2{this, "setData2", {AdvancedPage, EditorPage}};
        const PageFunction setDataCombox{this, "setDataCombox", {EditorPage}};
    };
    static const Contract contract;

    Obj_RsmSearchMgr();

    // The factory's value for "vip_rsmSearch": the hunter search.
    void setVip(bool on) { vip = on; }
    // The platform's resumes that came in during the last seven days (those
    // the work bench counts as new), on the result page.
    void showNewResumes();

    void pageLoaded() override;
    void pageShown() override;
    // Resumes of the rows shown were bought: the rows are read again.
    bool notify(int kind, void* arg) override;

    bool vip = false;
    SearcherQueryParam resultPaging;
    SearcherConditionRecord activeCondition; // what the next result search runs
    SearcherConditionRecord simpleCondition; // the compact form of page 1
    SearcherRecord advancedSearcher;         // page 0: the form and the name to save under
    SearcherRecord editedSearcher;           // page 3
    SearcherRecord listFilter;               // page 2
    QVector<ResumeRecord> resumes;           // the rows of the result page shown
    QVector<SearcherRecord> savedSearchers;  // the chooser of page 0, by index
    QVector<SearcherRecord> listedSearchers; // the rows of page 2
    SearcherQueryParam listPaging;
    bool showCjol = true;
    bool showZhaopin = true;
    bool showQcwy = true;
    bool showHr = true;
    bool searchCjol = true;
    bool searchZhaopin = true;
    bool searchQcwy = true;

public slots:
    void searchByKeyword(QString p1);
    void goToPage(QString p1);
    void showNoSelect();
    void setCandicate(QString p1);
    void saveTalentlog(QString p1);
    void saveFavorites(QString p1);
    void simpleSearch(QString p1, QString p2, QString p3, QString p4, QString p5, QString p6, QString p7, QString p8,
                      QString p9, QString p10);
    void onchangeSearcher(QString p1);
    void managerResearcher();
    void refreshResearcher();
    // The forms' code pickers, a script object of their own.
    QObject* searchPickers() { return &m_pickers; }
    void reset();
    void back();
    void supersearch();
    void showResumeDetail(QString p1);
    void collapseSearch();
    void setWebSel(QString p1, QString p2, QString p3);
    void showSel(QString p1, bool bShow);
    void supersearch(QString p1, QString p2, QString p3, QString p4, QString p5, QString p6, QString p7, QString p8,
                     QString p9, QString p10);
    void supersearch2(QString p1, QString p2, QString p3, QString p4, QString p5, QString p6, QString p7, QString p8,
                      QString p9);
    void savesearcher(QString p1, QString p2, QString p3, QString p4, QString p5, QString p6, QString p7, QString p8,
                      QString p9, QString p10);
    void savesearcher2(QString p1, QString p2, QString p3, QString p4, QString p5, QString p6, QString p7, QString p8,
                       QString p9, QString p10);
    void createSearcher(QString p1);
    void edit(QString p1);
    void selOvermuch();
    void deleteSearcher(QString p1);
    void search(QString p1, QString p2, QString p3);

private:
    // Searches the advanced form's condition on the result page.
    void showAdvancedResults(const SearcherConditionRecord& condition);
    // One result search: the inputs copied at its start and what it found.
    struct ResultRun
    {
        bool vip = false;
        bool maximized = false;
        SearcherConditionRecord condition;
        SearcherQueryParam paging;
        QVector<ResumeRecord> resumes;
        QStringList rows;    // one list row per resume
        QStringList sources; // "cjol", "zhaopin", "qcwy" or "hr" per resume
        QString failure;     // why the platform gave no list, else empty
    };
    // One load of the searcher list.
    struct ListRun
    {
        SearcherRecord filter;
        SearcherQueryParam paging;
        QVector<SearcherRecord> searchers;
        QString script;
    };
    static void runSearch(ResultRun& run);
    static void runList(ListRun& run);

    // Starts the load the page shown asks for (results or searchers).
    void startWorker();
    void newSearch(const SearcherConditionRecord& condition);
    void drawResults();
    void fillForm(const SearcherRecord& searcher, bool editor);
    // The searcher whose form the page shown edits (page 0 or 3), or null.
    SearcherRecord* formSearcher();
    int listIndex(const QString& rowNumber) const;
    QVector<ResumeRecord> selectedResumes(const QString& rowNumbers) const;

    QStringList m_rows;              // row texts of `resumes`
    QStringList m_sources;           // source key of each of `resumes`
    QString m_searchFailure;         // the result page's note instead of its rows
    bool m_vipSearchPending = false; // the hunter search's advanced form asked for a search
    bool m_simpleFormStale = false;  // the compact form still shows an older search
    SearchFormPickers m_pickers;
};
