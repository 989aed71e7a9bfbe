#pragma once
#include "app/framework/Obj_Base.h"
#include "convert/PositionRecords.h"
#include "convert/ResumeRecords.h"
#include "convert/SearchRecords.h"
#include "pages/common/SearchFormPickers.h"
#include "pages/positions/CandidateActions.h"
#include "pages/positions/CandidateExport.h"
#include "pages/positions/PositionActions.h"
#include "pages/positions/PositionManagerDialogs.h"
#include "pages/positions/PositionManagerLists.h"
#include "pages/positions/PositionSiteFetches.h"
#include "pages/positions/ResumeSearchForm.h"

#include <QVector>


// Page object of the position manager ("releasingPos", "pausePos",
// "stopPos"; script name "posMgr"): one object per view key, the key's
// position state in listState. Page 0 lists the positions; pages 1, 3 and
// 4 list the applicants, the recommended resumes and the candidates of
// one stage of the position chosen there (pages 2 and 5 hold the search
// forms).
//
// Lists load on the object's thread from a copy of what they need (`run`,
// PositionManagerLists); startLoad hands the results over on the GUI
// thread, so the rows the slots resolve are always the rows the page
// shows. The page keeps its lists, the moves between its pages and its
// searches; its slots hand the rest to its parts, each of one concern:
// PositionActions (the positions chosen on page 0), CandidateActions (the
// resumes chosen on a position's lists), PositionManagerDialogs (notices,
// hand-overs, a resume's detail, imports), CandidateExport (export and
// print) and PositionSiteFetches (the outside sites, in the background).
class Obj_PosMgr : public Obj_Base
{
    Q_OBJECT
public:
    // Page 0's file is the view's own (releasing, paused or ended).
    struct Contract : PageContract
    {
        Contract() : PageContract({"releasingPos", "pausePos", "stopPos"}, "posMgr", {}) {}
        const PageFunction setData{this, "setData"};
        const PageFunction setOffline{this, "setOffline", {0, 1, 3, 4}};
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
    bool notify(int kind, void* arg) override;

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

    // Page 0: the positions chosen.
    void refreshPosition(QString p1) { m_positionActions.refresh(p1); }
    void stopPosition(QString p1) { m_positionActions.pause(p1); }
    void editPosition(QString p1) { m_positionActions.edit(p1); }
    void endPosition(QString p1) { m_positionActions.end(p1); }
    void restorePosition(QString p1) { m_positionActions.restore(p1); }
    void releaseAgainPos(QString p1) { m_positionActions.releaseAgain(p1); }
    void deletePosition(QString p1) { m_positionActions.remove(p1); }
    void showPositionDetail(QString p1) { m_positionActions.showDetail(p1); }
    void searchPosition(QString p1, QString p2, QString p3);

    // Moves between the pages and to other views.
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
    void lookCandicate();
    void lookApply();
    void tosupersearch();
    void backPos();
    void back();
    void collapseSearch();
    void searchPushRecord(QString p1, QString p2, QString p3);
    void showOnlyOneSelect();
    void showNoSelect();
    void goToPage(QString p1);

    // The resumes chosen on a position's lists.
    void setCandicate(QString p1) { m_candidateActions.makeCandidates(p1); }
    void setFristInterview(QString p1) { m_candidateActions.firstInterview(p1); }
    void setSecondInterview(QString p1) { m_candidateActions.secondInterview(p1); }
    void setInjob(QString p1) { m_candidateActions.enterJob(p1); }
    void setOutInterview(QString p1) { m_candidateActions.eliminate(p1); }
    void backRecStatus(QString p1) { m_candidateActions.stepBack(p1); }
    void deleteResume(QString p1) { m_candidateActions.remove(p1); }
    void deletePushResume(QString p1) { m_candidateActions.removePushed(p1); }
    void saveTalentlog(QString p1) { m_candidateActions.saveToPool(p1); }
    void saveFavorites(QString p1) { m_candidateActions.saveToFavourites(p1); }
    void exportExcel() { m_export.exportList(); }
    void printResume(QString p1) { m_export.print(p1); }

    // The dialogs over the resume lists.
    void shareResume(QString p1) { m_dialogs.share(p1); }
    void sendNotice(QString p1) { m_dialogs.sendNotice(p1); }
    void interviewNotice(QString p1) { m_dialogs.interviewNotice(p1); }
    void inductionNotice(QString p1) { m_dialogs.inductionNotice(p1); }
    void forwardResume(QString p1) { m_dialogs.forward(p1); }
    void showResumeDetail(QString p1) { m_dialogs.showResumeDetail(p1); }
    void showInterviewNty(QString p1) { m_dialogs.showInterviewRecord(p1); }
    void showInterviewComm(QString p1) { m_dialogs.showInterviewComment(p1); }
    void importResume() { m_dialogs.importResumes(); }
    void autoImportSet() { m_dialogs.autoImportSettings(); }

    // The outside sites.
    void getWebPos() { m_siteFetches.fetchPositions(); }
    void getWebRsm() { m_siteFetches.fetchResumes(); }
    void getWebRsmSingle() { m_siteFetches.fetchPositionResumes(); }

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
    // The parts act on the page's state and start their work on its lanes.
    friend class PositionActions;
    friend class CandidateActions;
    friend class PositionManagerDialogs;
    friend class CandidateExport;
    friend class PositionSiteFetches;

    using ListRun = PositionManagerLists::Run;
    void takeList(ListRun& r);

    void showPage(int index);
    const PositionRecord* currentPosition() const;
    QString currentPositionId() const;
    QVector<ResumeRecord> chosenResumes(const QString& rows) const;
    QString positionIds(const QString& rows, bool leadingSeparator) const;
    void selectAndShow(const QString& rows, int page, int stage);
    // A search was taken: the list shown fetches its first page with it.
    void searchTaken();

    SearchFormPickers m_pickers; // on the condition of the form shown
    PositionActions m_positionActions{*this};
    CandidateActions m_candidateActions{*this};
    PositionManagerDialogs m_dialogs{*this};
    CandidateExport m_export{*this};
    PositionSiteFetches m_siteFetches{*this};
};
