#include "pages/positions/Obj_PosMgr.h"

#include "app/framework/AppContext.h"
#include "app/framework/HtmlWidgetModel.h"
#include "app/widgets/MsgBox.h"
#include "convert/QtText.h"
#include "convert/RecordText.h"
#include "data/center/DataCenterOpt.h"
#include "pages/account/Obj_InterviewToolTips.h"
#include "pages/common/Offline.h"
#include "pages/positions/PositionLists.h"
#include "pages/resumes/ResumeActions.h"

using qk::toQString;

namespace {

DataCenterOpt* center()
{
    return DataCenterOpt::instance();
}

} // namespace

const Obj_PosMgr::Contract Obj_PosMgr::contract;

Obj_PosMgr::Obj_PosMgr()
    : Obj_Base(contract, nullptr),
      m_pickers(
          *this, [this](const QString&) { return form.conditionOfPage(curTag); }, 1)
{
    keepOnRelease = true;
    positionPage.pageNo = 1;
    candidatePage.pageNo = 1;
}

// --- hooks -------------------------------------------------------------------

void Obj_PosMgr::pageLoaded()
{
    if (curTag == 0) {
        loadData(0);
    } else if (curTag == 2 || curTag == 5) {
        callPage(contract.setData, ResumeSearchForm::advancedCombos());
    } else if (curTag == 1 || curTag == 4) {
        callPage(contract.setEducation, ResumeSearchForm::simpleCombos());
        if (curTag == 4)
            callPage(contract.showTbExportExcel, {QStringLiteral("1")});
    }
}

void Obj_PosMgr::pageShown()
{
    // The position list is fetched again whenever it is shown, so that a
    // change made in another view (a release, an edit) shows.
    if (curTag == 0)
        loadData(0);
    if (curTag == 1 || curTag == 3 || curTag == 4) {
        candidatePage.pageNo = 1;
        loadData(0);
    }
    if (const PositionRecord* p = currentPosition()) {
        const QString name = toQString(p->positionName);
        if (curTag == 1 || curTag == 2) {
            callPage(contract.setJobseekerName, {name});
        } else if (curTag == 4 || curTag == 5) {
            QStringList args{name};
            if (!stageWord(candidateStage).isEmpty())
                args << stageWord(candidateStage);
            callPage(contract.setCandicateName, args);
        } else if (curTag == 3) {
            callPage(contract.setRecPosName, {name});
        }
    }
    const PageFunction* const divs[] = {&contract.showCandidateDiv, &contract.showFristInterviewDiv,
                                        &contract.showSecondInterviewDiv, &contract.showInjobDiv,
                                        &contract.showOutInterviewDiv};
    if (curTag == 4 && candidateStage >= 0 && candidateStage < 5)
        callPage(*divs[candidateStage]);
}

bool Obj_PosMgr::notify(int kind, void* arg)
{
    // A step taken in a resume window: the candidates' lists show her
    // stage as it is now.
    if (kind == NoticeRecruitStepTaken && (curTag == 1 || curTag == 3 || curTag == 4))
        loadData(0);
    // Resumes of the rows shown were bought: their rows bring the contact.
    // Offered under the registry's lock: the list is read once it is free.
    if ((curTag == 1 || curTag == 3 || curTag == 4) && ResumeActions::resumesTakenAmong(kind, arg, candidates))
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (curTag == 1 || curTag == 3 || curTag == 4)
                    loadData(0);
            },
            Qt::QueuedConnection);
    return Obj_Base::notify(kind, arg);
}

void Obj_PosMgr::loadData(int)
{
    ListRun run;
    run.tag = curTag;
    run.listState = listState;
    run.stage = candidateStage;
    run.maximized = AppContext::instance().maximized;
    run.positionSearch = positionSearch;
    run.pushSearch = pushSearch;
    run.condition = form.activeCondition;
    run.searchActive = searchActive;
    run.positionId = currentPositionId();
    run.page = curTag == 0 ? positionPage : candidatePage;
    startLoad(
        std::move(run),
        [](ListRun& r) {
            if (r.tag == 0)
                PositionManagerLists::loadPositionList(r);
            else
                PositionManagerLists::loadCandidateList(r);
        },
        [this](ListRun& r) { takeList(r); });
}

void Obj_PosMgr::takeList(ListRun& run)
{
    if (run.tag == 0) {
        positions = std::move(run.positions);
        positionPage = run.page;
    } else {
        candidates = std::move(run.resumes);
        candidatePage = run.page;
    }
    scriptText = run.script;
    // The page the list was fetched for, even when another is shown now.
    if (views.value(run.tag, nullptr)) {
        const int shown = curTag;
        curTag = run.tag;
        evaluateScript(scriptText);
        curTag = shown;
    }
}

void Obj_PosMgr::ThreadRunEnd()
{
    // After the list's dataLoaded: the interview tip over the list shown.
    if (curTag == 4 && candidateStage == 1 && !candidates.isEmpty() && !interviewTipShown
        && center()->getPersonalConfig(QStringLiteral("hideInterviewToolTips")) != QLatin1String("1")) {
        interviewTipShown = true;
        PageDialog<Obj_InterviewToolTips> tip;
        tip.execPage();
    }
}

// --- helpers -----------------------------------------------------------------

void Obj_PosMgr::showPage(int index)
{
    emit ObjMsg(ShowPage{index});
}

const PositionRecord* Obj_PosMgr::currentPosition() const
{
    return selectedPosition >= 0 && selectedPosition < positions.size() ? &positions.at(selectedPosition) : nullptr;
}

QString Obj_PosMgr::currentPositionId() const
{
    const PositionRecord* p = currentPosition();
    return p ? toQString(p->id) : QString();
}

QString Obj_PosMgr::selectedResumeIds(const QString& rows) const
{
    return joinedResumeIds(chosenResumes(rows));
}

QVector<ResumeRecord> Obj_PosMgr::chosenResumes(const QString& rows) const
{
    QVector<ResumeRecord> out;
    for (int i : rowIndexes(rows, candidatePage, candidates.size()))
        out << candidates.at(i);
    return out;
}

QString Obj_PosMgr::positionIds(const QString& rows, bool leadingSeparator) const
{
    QString ids;
    for (int i : rowIndexes(rows, positionPage, positions.size())) {
        if (leadingSeparator || !ids.isEmpty())
            ids += QLatin1Char(';');
        ids += toQString(positions.at(i).posId.empty() ? positions.at(i).id : positions.at(i).posId);
    }
    return ids;
}

// --- searches, paging and tips ------------------------------------------------

void Obj_PosMgr::showNoSelect()
{
    // Offline no list is shown to tick in: the positions are the platform's.
    if (workingOffline()) {
        MsgBox::showTip(QStringLiteral("离线模式下无法操作职位，请在线登录后再试。"));
        return;
    }
    MsgBox::showTip(QStringLiteral("请至少选择一个项目进行操作!"));
}

void Obj_PosMgr::showOnlyOneSelect()
{
    MsgBox::showTip(QStringLiteral("只能编辑一个职位！"));
}

void Obj_PosMgr::searchPosition(QString p1, QString p2, QString p3)
{
    if (!acceptDateRange(p1, p2))
        return;
    positionSearch.createTimeStart = toRecordText(p1);
    positionSearch.createTimeEnd = toRecordText(p2);
    positionSearch.searcherName = toRecordText(p3);
    positionPage.pageNo = 1;
    loadData(0);
}

void Obj_PosMgr::searchPushRecord(QString p1, QString p2, QString p3)
{
    if (!acceptDateRange(p1, p2))
        return;
    pushSearch.createTimeStart = toRecordText(p1);
    pushSearch.createTimeEnd = toRecordText(p2);
    pushSearch.searcherName = toRecordText(p3);
    candidatePage.pageNo = 1;
    loadData(0);
}

void Obj_PosMgr::goToPage(QString p1)
{
    if (curTag == 0)
        positionPage.pageNo = p1.toInt();
    else
        candidatePage.pageNo = p1.toInt();
    loadData(0);
}

// --- navigation --------------------------------------------------------------

void Obj_PosMgr::back()
{
    showPage(curTag - 1);
}

void Obj_PosMgr::collapseSearch()
{
    showPage(curTag - 1);
}

void Obj_PosMgr::backPos()
{
    showPage(0);
}

void Obj_PosMgr::tosupersearch()
{
    // The advanced form follows the list it narrows: applicants 1 -> 2,
    // candidates 4 -> 5.
    if (curTag == 1 || curTag == 4)
        showPage(curTag + 1);
    else
        showPage(0);
}

void Obj_PosMgr::lookApply()
{
    showPage(1);
}

void Obj_PosMgr::toViewApply()
{
    showPage(1);
}

void Obj_PosMgr::toViewRec()
{
    showPage(3);
}

void Obj_PosMgr::lookCandicate()
{
    showPage(4);
}

void Obj_PosMgr::toViewCandidate()
{
    candidateStage = 0;
    curTag == 4 ? pageShown() : showPage(4);
}

void Obj_PosMgr::toViewFirstInterview()
{
    candidateStage = 1;
    curTag == 4 ? pageShown() : showPage(4);
}

void Obj_PosMgr::toViewSecondInterview()
{
    candidateStage = 2;
    curTag == 4 ? pageShown() : showPage(4);
}

void Obj_PosMgr::toViewEnterJob()
{
    candidateStage = 3;
    curTag == 4 ? pageShown() : showPage(4);
}

void Obj_PosMgr::toViewOutJob()
{
    candidateStage = 4;
    curTag == 4 ? pageShown() : showPage(4);
}

void Obj_PosMgr::selectAndShow(const QString& rows, int page, int stage)
{
    const int i = rowIndex(rows, positionPage, positions.size());
    if (i < 0)
        return;
    selectedPosition = i;
    if (stage >= 0)
        candidateStage = stage;
    showPage(page);
}

void Obj_PosMgr::forwardAppResume(QString p1)
{
    selectAndShow(p1, 1, -1);
}

void Obj_PosMgr::forwardRecPosition(QString p1)
{
    selectAndShow(p1, 3, -1);
}

void Obj_PosMgr::forwardCandicate0(QString p1)
{
    selectAndShow(p1, 4, 0);
}

void Obj_PosMgr::forwardCandicate1(QString p1)
{
    selectAndShow(p1, 4, 1);
}

void Obj_PosMgr::forwardCandicate2(QString p1)
{
    selectAndShow(p1, 4, 2);
}

void Obj_PosMgr::forwardCandicate3(QString p1)
{
    selectAndShow(p1, 4, 3);
}

void Obj_PosMgr::forwardCandicate4(QString p1)
{
    selectAndShow(p1, 4, 4);
}

void Obj_PosMgr::toViewRecPos()
{
    emit ObjMsg(ObjMessage(OM_ViewPushPos));
}

void Obj_PosMgr::toViewSearch()
{
    emit ObjMsg(ObjMessage(OM_SearchResume));
}

void Obj_PosMgr::toViewImport()
{
    emit ObjMsg(ObjMessage(OM_ViewRsmImport));
}

void Obj_PosMgr::toViewAddPos()
{
    emit ObjMsg(ObjMessage(OM_AddPosition));
}

void Obj_PosMgr::toViewRecShare()
{
    emit ObjMsg(ObjMessage(OM_ViewRecShareRsm));
}

void Obj_PosMgr::toViewTalent()
{
    emit ObjMsg(ObjMessage(OM_ViewTalentStock));
}

// --- resume search form --------------------------------------------------------

void Obj_PosMgr::searchTaken()
{
    searchActive = true;
    // A narrower result may end before the page shown.
    candidatePage.pageNo = 1;
    loadData(0);
}

void Obj_PosMgr::simpleSearch(QString p1, QString p2, QString p3, QString p4, QString p5, QString p6, QString p7,
                              QString p8, QString p9, QString p10)
{
    if (form.simpleSearch({p1, p2, p3, p4, p5, p6, p7, p8, p9, p10}))
        searchTaken();
}

void Obj_PosMgr::search(QString p1)
{
    form.keywordSearch(p1);
    searchTaken();
}

void Obj_PosMgr::supersearch(QString p1, QString p2, QString p3, QString p4, QString p5, QString p6, QString p7,
                             QString p8, QString p9, QString p10)
{
    form.advancedFirst({p1, p2, p3, p4, p5, p6, p7, p8, p9, p10});
}

void Obj_PosMgr::supersearch2(QString p1, QString p2, QString p3, QString p4, QString p5, QString p6, QString p7,
                              QString p8, QString p9)
{
    form.advancedSecond({p1, p2, p3, p4, p5, p6, p7, p8, p9});
    if (!form.takeAdvanced())
        return;
    searchActive = true;
    // Back to the list the form belongs to (applicants or candidates),
    // whose showing fetches its first page.
    showPage(curTag == 2 || curTag == 5 ? curTag - 1 : 1);
}

void Obj_PosMgr::reset()
{
    form.reset(*this);
}
