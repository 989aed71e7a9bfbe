#pragma once
#include "app/framework/Obj_Base.h"
#include "convert/PositionRecords.h"
#include "convert/ResumeRecords.h"
#include "convert/SearchRecords.h"
#include "pages/common/SearchFormPickers.h"
#include "pages/positions/ResumeSearchForm.h"

#include <QVector>

struct OptResultItem;

// Page object of the position push ("pushPos"; script name
// "pushPosition"): one object carries the whole flow over the view's six
// pages. 0 the released positions, 1 the talent-pool resumes with the
// catalogue tree and the simple search, 2 the advanced search, 3 the
// position's contact data, 4 the letter and the push buttons, 5 the
// result with its cost.
//
// The lists and the letter load on the object's thread from a copy of
// what they need; startLoad hands the results back on the GUI thread, so
// the rows that the slots resolve are the rows the page shows. The push
// and the catalogue changes run as actions.
class Obj_PushPosition : public Obj_Base
{
    Q_OBJECT
public:
    struct Contract : PageContract
    {
        Contract()
            : PageContract({"pushPos"}, "pushPosition",
                           {"pushPosList.html", "pushPosResumes.html", "pushPosSearch.html", "pushPosContact.html",
                            "pushPosLetter.html", "pushPosResult.html"})
        {
        }
        // 0 positions, 1 resumes, 2 the advanced form's combos, 3 the contact data.
        const PageFunction setData{this, "setData", {0, 1, 2, 3}};
        const PageFunction setTalentlog{this, "setTalentlog", {1}};
        const PageFunction showSearchNote{this, "showSearchNote", {1}};
        const PageFunction setEducation{this, "setEducation", {1}};
        const PageFunction catalogCreated{this, "catalogCreated", {1}};
        const PageFunction setRecLetter{this, "setRecLetter", {4}};
        const PageFunction setSuccessDetail{this, "setSuccessDetail", {5}};
        const PageFunction setPositionInfo{this, "setPositionInfo", {5}};
        const PageFunction showBalanceBlock{this, "showBalanceBlock", {5}};
        const PageFunction setOffline{this, "setOffline", {0}};
    };
    static const Contract contract;

    Obj_PushPosition();

    void pageLoaded() override;
    void loadData(int) override;
    void pageShown() override;

    ResumeSearchForm form{ResumeSearchForm::PushPage};
    bool searchRequested = false; // an advanced search waits for page 1

    SearcherQueryParam positionPage;
    SearcherRecord positionSearch;
    QVector<PositionRecord> positions;
    PositionRecord selectedPosition;
    SearcherQueryParam resumePage;
    QVector<ResumeRecord> resumes;
    QVector<ResumeRecord> selectedResumes;
    QVector<TalentCatalogRecord> catalogues;
    QVector<QString> selectedCatalogueIds;
    QString currentCatalogueId;
    bool includeSubCatalogues = false;
    QVector<OptResultItem> pushResults;
    QString pushKindWord;

public slots:
    void searchReleasePosition(QString p1, QString p2, QString p3);
    void goToPage(QString p1);
    void preStep();
    void nextStep(QString p1);
    void nextStep(QString p1, QString p2, QString p3, QString p4, QString p5);
    void showPositionDetail(QString p1);
    void showNoSelect();
    // The search forms' code pickers, a script object of their own.
    QObject* searchPickers() { return &m_pickers; }
    void reset();
    void searchByKeyword(QString p1);
    void simpleSearch(QString p1, QString p2, QString p3, QString p4, QString p5, QString p6, QString p7, QString p8,
                      QString p9, QString p10);
    void toSupersearch();
    void supersearch(QString p1, QString p2, QString p3, QString p4, QString p5, QString p6, QString p7, QString p8,
                     QString p9, QString p10);
    void supersearch2(QString p1, QString p2, QString p3, QString p4, QString p5, QString p6, QString p7, QString p8,
                      QString p9, QString p10);
    void supersearch3(QString p1);
    void collapseSearch();
    void selAllTalLog(QString p1);
    void selTalLogId(QString p1);
    // As the talent pool's list: createDir says whether a catalogue may go
    // below p1, createNamedDir makes it with its name once the name is one
    // it may have, editdirname gives the name the tree is to show.
    QString createDir(QString p1, QString p2);
    QString createNamedDir(QString p1, QString p2, QString p3);
    QString editdirname(QString p1, QString p2);
    bool question();
    void deleteDir(QString p1);
    void showResumeDetail(QString p1);
    void rechargeBalane();
    void pushByEmail();
    void pushBySms();
    void pushByEmailAndSms();
    void continuePushPosition();
    void viewReleasePosition();
    void searchResume();

private:
    // One load of page 0, 1 or 4: its inputs, copied when it starts, and
    // what it found.
    struct LoadRun
    {
        int tag = 0;
        bool maximized = false;
        SearcherRecord positionSearch;
        SearcherQueryParam page;
        QVector<QString> catalogueIds;
        SearcherConditionRecord condition;
        bool advanced = false; // the condition is the advanced form's
        int poolRevision = 0;
        PositionRecord position;
        QVector<PositionRecord> positions;
        QVector<ResumeRecord> resumes;
        QString script;
    };
    static void loadPositions(LoadRun& run);
    static void loadResumes(LoadRun& run);
    static void loadLetter(LoadRun& run);
    void takeLoad(LoadRun& run);

    void showPage(int index);
    void showCatalogueTree();
    void selectCatalogue(const QString& id);
    void push(const QString& kind);
    void showResult();

    int shownPoolRevision = -1;  // of the resume rows shown
    SearchFormPickers m_pickers; // on the condition of the form shown
};
