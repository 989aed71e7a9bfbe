#pragma once
#include "app/framework/Obj_Base.h"
#include "convert/PositionRecords.h"
#include "convert/ResumeRecords.h"
#include "convert/SearchRecords.h"
#include "pages/common/SearchFormPickers.h"
#include "pages/positions/ResumeSearchForm.h"

#include <QVector>

#include <functional>


// Page object of the position manager ("releasingPos", "pausePos",
// "stopPos"; script name "posMgr"): one object per view key, the key's
// position state in listState. Page 0 lists the positions; pages 1, 3 and
// 4 list the applicants, the recommended resumes and the candidates of
// one stage of the position chosen there (pages 2 and 5 hold the search
// forms).
//
// Lists load on the object's thread from a copy of what they need (`run`);
// startLoad hands the results over on the GUI thread, so the rows the
// slots resolve are always the rows the page shows. The outside-site
// fetches run in the background (startBackground), one at a time.
class Obj_PosMgr : public Obj_Base
{
    Q_OBJECT
public:
    // Page 0's file is the view's own (releasing, paused or ended).
    struct Contract : PageContract
    {
        Contract() : PageContract({"releasingPos", "pausePos", "stopPos"}, "posMgr", {}) {}
        const PageFunction setData{this, "setData"};
        const PageFunction setOffline{this, "setOffline", {0}};
        const PageFunction setEducation{this, "setEducation", {1, 4}};
        const PageFunction showTbExportExcel{this, "showTbExportExcel", {4}};
        const PageFunction setJobseekerName{this, "setJobseekerName", {1, 2}};
        const PageFunction setCandicateName{this, "setCandicateName", {4, 5}};
        const PageFunction setRecPosName{this, "setRecPosName", {3}};
        const PageFunction showCandidateDiv{this, "showCandidateDiv", {4}};
        const PageFunction showFristInterviewDiv{this, "showFristInterviewDiv", {4}};
        const PageFunction showSecondInterviewDiv{this, "showSecondInterviewDiv", {4}};
        const PageFunction showInjobDiv{this, "showInjobDiv", {4}};
        const PageFunction showOutInterviewDiv{this, "showOutInterviewDiv", {4}};
    };
    static const Contract contract;

    Obj_PosMgr();

    void pageLoaded() override;
    void loadData(int) override;
    void pageShown() override;

    int listState = 2;                                  // 2 releasing, 3 paused, 4 ended
    void setListState(int state) { listState = state; } // by the factory, per key
    int candidateStage = 0;
    QVector<PositionRecord> positions;
    SearcherQueryParam positionPage;
    SearcherRecord positionSearch;
    int selectedPosition = -1;
    SearcherRecord pushSearch;
    QVector<ResumeRecord> candidates;
    SearcherQueryParam candidatePage;
    // The search form of the applicant and candidate lists; its active
    // condition goes with every fetch of them, with searchActive once any
    // search ran.
    ResumeSearchForm form{ResumeSearchForm::PositionManager};
    bool searchActive = false;
    bool interviewTipShown = false;
    QString scriptText;
    bool fetchingPositions = false;
    bool fetchingResumes = false;
    bool fetchingPositionResumes = false;

    // The ids of the candidate rows named, joined by ";".
    QString selectedResumeIds(const QString& rows) const;

public slots:
    void ThreadRunEnd() override;
    void refreshPosition(QString p1);
    void stopPosition(QString p1);
    void editPosition(QString p1);
    void endPosition(QString p1);
    void restorePosition(QString p1);
    void releaseAgainPos(QString p1);
    void deletePosition(QString p1);
    void searchPosition(QString p1, QString p2, QString p3);
    void showPositionDetail(QString p1);
    void forwardAppResume(QString p1);
    void forwardRecPosition(QString p1);
    void forwardCandicate0(QString p1);
    void forwardCandicate1(QString p1);
    void forwardCandicate2(QString p1);
    void forwardCandicate3(QString p1);
    void forwardCandicate4(QString p1);
    void toViewApply();
    void toViewRec();
    void toViewCandidate();
    void toViewFirstInterview();
    void toViewSecondInterview();
    void toViewEnterJob();
    void toViewOutJob();
    void toViewTalent();
    void toViewRecShare();
    void toViewSearch();
    void toViewImport();
    void toViewAddPos();
    void toViewRecPos();
    void searchPushRecord(QString p1, QString p2, QString p3);
    void setCandicate(QString p1);
    void saveTalentlog(QString p1);
    void saveFavorites(QString p1);
    void printResume(QString p1);
    void deleteResume(QString p1);
    void deletePushResume(QString p1);
    void sendNotice(QString p1);
    void importResume();
    void showResumeDetail(QString p1);
    void showInterviewNty(QString p1);
    void showInterviewComm(QString p1);
    void forwardResume(QString p1);
    void interviewNotice(QString p1);
    void inductionNotice(QString p1);
    void exportExcel();
    void shareResume(QString p1);
    void autoImportSet();
    void setFristInterview(QString p1);
    void setSecondInterview(QString p1);
    void setInjob(QString p1);
    void setOutInterview(QString p1);
    void backRecStatus(QString p1);
    void lookCandicate();
    void lookApply();
    void tosupersearch();
    void showOnlyOneSelect();
    void showNoSelect();
    void goToPage(QString p1);
    void backPos();
    void back();
    void collapseSearch();
    void getWebPos();
    void getWebRsm();
    void getWebRsmSingle();

    // The resume search form (pages 1 and 4, advanced on 2 and 5).
    void simpleSearch(QString p1, QString p2, QString p3, QString p4, QString p5, QString p6, QString p7, QString p8,
                      QString p9, QString p10);
    void supersearch(QString p1, QString p2, QString p3, QString p4, QString p5, QString p6, QString p7, QString p8,
                     QString p9, QString p10);
    void supersearch2(QString p1, QString p2, QString p3, QString p4, QString p5, QString p6, QString p7, QString p8,
                      QString p9);
    void search(QString p1);
    void reset();
    // The advanced forms' code pickers, a script object of their own.
    QObject* searchPickers() { return &m_pickers; }

private:
    // One list load: what it needs, copied when it starts, and its results.
    struct ListRun
    {
        int tag = 0;
        int listState = 2;
        int stage = 0;
        bool maximized = false;
        SearcherRecord positionSearch;
        SearcherRecord pushSearch;
        SearcherConditionRecord condition;
        bool searchActive = false;
        QString positionId;
        SearcherQueryParam page;
        QVector<PositionRecord> positions;
        QVector<ResumeRecord> resumes;
        QString script;
    };
    void takeList(ListRun& r);

    static void loadPositionList(ListRun& r);
    static void loadCandidateList(ListRun& r);
    // A fetch from the outside sites (kinds 1 positions, 2 resumes, 3 the
    // resumes of one position).
    struct WebJob;
    static void runWebJob(WebJob& job);
    void webJobDone(const WebJob& job);

    void showPage(int index);
    const PositionRecord* currentPosition() const;
    QString currentPositionId() const;
    QVector<ResumeRecord> chosenResumes(const QString& rows) const;
    QString positionIds(const QString& rows, bool leadingSeparator) const;
    enum class PositionOp { Refresh, Pause, End, Restore, Delete };
    struct PositionChange;
    static void changePositions(PositionChange& r); // worker
    void bulkOperation(const QString& rows, PositionOp op, const char* success, const char* failure);
    void withWholePosition(const QString& row, std::function<void(const PositionRecord&)> then);
    enum class CandidateOp {
        Stage,
        Candidate,
        Back,
        DeleteApplicant,
        DeleteCandidate,
        DeletePushed,
        SaveToFavourites,
        SaveToPool
    };
    struct CandidateChange;
    static void changeCandidates(CandidateChange& r); // worker
    bool startCandidateChange(CandidateChange change, std::function<void(CandidateChange&, const QString&)> done);
    struct ExportRun;
    static void exportCandidates(ExportRun& r); // worker
    void selectAndShow(const QString& rows, int page, int stage);
    void setStage(const QString& rows, const QString& code, const QString& reason, const char* button, int stage);
    void askToSeeStatus(const QString& text, const QString& status);
    bool siteBound();
    void postWebJob(int kind, const QString& positionId);
    void saveChosen(const QString& rows, bool favourites);
    // A search was taken: the list shown fetches its first page with it.
    void searchTaken();

    SearchFormPickers m_pickers; // on the condition of the form shown
};
