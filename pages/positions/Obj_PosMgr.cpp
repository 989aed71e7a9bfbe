#include "pages/positions/Obj_PosMgr.h"

#include "app/framework/AppContext.h"
#include "app/framework/CodeLists.h"
#include "pages/resumes/DetailDialogs.h"
#include "app/framework/FileActions.h"
#include "app/framework/FormatStr.h"
#include "app/framework/HtmlWidgetModel.h"
#include "app/widgets/FileChooser.h"
#include "app/widgets/MsgBox.h"
#include "convert/AccountRecords.h"
#include "convert/QtText.h"
#include "convert/RecordText.h"
#include "data/center/DataCenterOpt.h"
#include "data/localdb/CodeItem.h"
#include "pages/account/Obj_InterviewRecord.h"
#include "pages/account/Obj_NormalNotify.h"
#include "pages/common/Obj_Normal.h"
#include "pages/common/Offline.h"
#include "pages/sharing/Obj_ShareDialogs.h"
#include "pages/common/Obj_OutOfView_dlg.h"
#include "pages/positions/Obj_EnterNotify.h"
#include "pages/positions/Obj_InterviewNotify.h"
#include "pages/positions/Obj_Pos_ImportRsm.h"
#include "pages/positions/Obj_ReReleasePosition.h"
#include "pages/positions/Obj_Retransmission.h"
#include "pages/positions/PositionLists.h"
#include "pages/resumes/Obj_FavoriteSel.h"
#include "pages/talentpool/Obj_TalentStockSel.h"
#include "pages/common/ListRows.h"
#include "pages/account/Obj_InterviewToolTips.h"
#include "pages/positions/Obj_AutoImportSetPos.h"

#include <QDebug>
#include <QVariant>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>

using qk::toQString;

namespace {

DataCenterOpt* center()
{
    return DataCenterOpt::instance();
}

// The outside sites' cookies, cjol, zhaopin and qcwy in this order.
QVector<CookieRecord> allSiteCookies()
{
    AppContext& ctx = AppContext::instance();
    return ctx.cjolBinding.cookies + ctx.zhaopinBinding.cookies + ctx.qcwyBinding.cookies;
}

} // namespace

// A fetch from the outside sites, with everything its work needs copied
// when it starts: the work touches nothing of the page object.
struct Obj_PosMgr::WebJob
{
    int kind = 0; // 1 positions, 2 resumes, 3 the resumes of one position
    QString positionId;
    QVector<CookieRecord> cookies[3]; // cjol, zhaopin, qcwy
    QString outcome;                  // "succ" or "fail" (kinds 2 and 3)
    QVector<ApplicationGain> gains;   // kinds 2 and 3: the positions that gained applicants
};

void Obj_PosMgr::runWebJob(WebJob& job)
{
    DataCenterOpt* dc = DataCenterOpt::instance();
    const QVector<CookieRecord> all = job.cookies[0] + job.cookies[1] + job.cookies[2];
    QString message;
    switch (job.kind) {
    case 1:
        qDebug() << "run getpos";
        job.outcome = fetchSitePositions(job.cookies).join(QLatin1Char('\n'));
        break;
    case 2:
    case 3: {
        qDebug() << (job.kind == 2 ? "run getrsm1" : "run getrsm2");
        // The answer says only that it worked: what came is told by the
        // positions' applications before and after.
        const ApplicationCounts before = releasedApplicationCounts();
        job.outcome = siteResumesOutcome(job.kind == 2 ? dc->getRelatedWebRsm(all, message)
                                                       : dc->getRelatedWebRsmByPos(job.positionId, all, message),
                                         message);
        if (job.outcome == QLatin1String("succ"))
            job.gains = applicationGains(before, releasedApplicationCounts(),
                                         job.kind == 3 ? job.positionId : QString());
        break;
    }
    default: break;
    }
}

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
                loadPositionList(r);
            else
                loadCandidateList(r);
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

void Obj_PosMgr::loadPositionList(ListRun& r)
{
    // The positions are the platform's: offline the list says so instead of
    // "没有职位".
    if (workingOffline()) {
        r.script = pageCallText(contract.setOffline, {QStringLiteral("离线模式下无法查看职位，请在线登录后再试。")});
        return;
    }
    DataCenterOpt* dc = center();
    r.page.pageSize = r.maximized ? 15 : 10;
    dc->getPositionListInfos(r.positionSearch, r.page, r.listState, r.positions);
    const QStringList rows = buildRows(
        r.positions, rowNumber(r.page, 0), [](RowNames& names, const PositionRecord& p, qint64 number) {
            FormatStr_ListLine line;
            line.addField(QStringLiteral("no"), QString::number(number), true);
            line.addField(QStringLiteral("positionName"), p.positionName, true);
            line.addField(QStringLiteral("updateDate"), p.lastModifyTime, true);
            line.addField(QStringLiteral("hr"), "1", true);
            if (!p.cjolPosId.empty())
                line.addField(QStringLiteral("cjol"), "1", true);
            if (!p.zhaoPinPosId.empty())
                line.addField(QStringLiteral("zhaopin"), "1", true);
            if (!p.wyJobPosId.empty())
                line.addField(QStringLiteral("qcwy"), "1", true);
            line.addField(QStringLiteral("applicantResume"), QString::number(p.applicantResumeNums), true);
            line.addField(QStringLiteral("unread"), QString::number(p.noreadCount), true);
            line.addField(QStringLiteral("recommendPosition"), QString::number(p.pushCount), true);
            line.addField(QStringLiteral("candicateNum"), QString::number(p.candidateCount), true);
            line.addField(QStringLiteral("fristInterviewNum"), QString::number(p.fristInterviewCount), true);
            line.addField(QStringLiteral("secondInterviewNum"), QString::number(p.secondInterviewCount), true);
            line.addField(QStringLiteral("injobNum"), QString::number(p.injobNums), true);
            line.addField(QStringLiteral("outInterviewNum"), QString::number(p.outInterviewCount), true);
            line.addField(QStringLiteral("releaseDistrict"), names.names(CodeDistrict, p.workLocations), true);
            line.addField(QStringLiteral("releaseDate"), p.startDate, true);
            line.addField(QStringLiteral("releaseEndDate"), p.endDate, true);
            line.format();
            return line.text;
        });
    r.script = pageCallText(contract.setData, {pageListText(r.page, rows)});
}

void Obj_PosMgr::loadCandidateList(ListRun& r)
{
    DataCenterOpt* dc = center();
    r.page.pageSize = r.maximized ? 15 : 10;
    // Without a position there is nothing to list.
    if (!r.positionId.isEmpty()) {
        if (r.tag == 1)
            dc->searchPositionResumes(r.positionId, r.condition, r.page, r.resumes, r.searchActive);
        else if (r.tag == 3)
            dc->getPushPositionResumes(r.positionId, r.pushSearch, r.page, r.resumes);
        else if (r.tag == 4)
            dc->searchCandidateResumes(r.positionId, stageStatusCode(r.stage), r.condition, r.page, r.resumes,
                                       r.searchActive);
    }
    // The stage's facts belong to the candidate pages; applicants and
    // recommendations are shown as fresh resumes, whatever stage was last chosen.
    const int stage = r.tag == 4 ? r.stage : 0;
    const QStringList rows = buildRows(r.resumes, rowNumber(r.page, 0),
                                       [stage](RowNames& names, const ResumeRecord& resume, qint64 number) {
                                           return candidateRow(names, resume, number, stage);
                                       });
    r.script = pageCallText(contract.setData, {pageListText(r.page, rows)});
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

// --- position operations -----------------------------------------------------

// A change of state of the positions chosen, with everything its work
// needs copied in.
struct Obj_PosMgr::PositionChange
{
    PositionOp op = PositionOp::Pause;
    QString ids;
    QVector<CookieRecord> cookies; // the outside sites', for a refresh
    int result = -1;
};

void Obj_PosMgr::changePositions(PositionChange& r)
{
    DataCenterOpt* dc = DataCenterOpt::instance();
    switch (r.op) {
    case PositionOp::Refresh: r.result = dc->refreshPosition(r.ids, r.cookies); break;
    case PositionOp::Pause: r.result = dc->pausePosition(r.ids); break;
    case PositionOp::End: r.result = dc->endPosition(r.ids); break;
    case PositionOp::Restore: r.result = dc->restorePosition(r.ids); break;
    case PositionOp::Delete: r.result = dc->deletePosition(r.ids); break;
    }
}

void Obj_PosMgr::bulkOperation(const QString& rows, PositionOp op, const char* success, const char* failure)
{
    PositionChange change;
    change.op = op;
    change.ids = positionIds(rows, false);
    if (change.ids.isEmpty())
        return;
    if (op == PositionOp::Refresh)
        change.cookies = allSiteCookies();
    startAction(std::move(change), &Obj_PosMgr::changePositions,
                [this, success, failure](PositionChange& r, const QString&) {
                    if (r.result != 0) {
                        MsgBox::showTip(QString::fromUtf8(failure));
                        return;
                    }
                    MsgBox::showSuccess(QString::fromUtf8(success));
                    positionPage.pageNo = 1;
                    loadData(0);
                });
}

void Obj_PosMgr::refreshPosition(QString p1)
{
    bulkOperation(p1, PositionOp::Refresh, "职位刷新成功!", "职位刷新失败!");
}

void Obj_PosMgr::stopPosition(QString p1)
{
    bulkOperation(p1, PositionOp::Pause, "职位暂停成功!", "职位暂停失败!");
}

void Obj_PosMgr::endPosition(QString p1)
{
    // Ending stops the recruitment: asked first.
    if (positionIds(p1, false).isEmpty()
        || MsgBox::askYesNo(QStringLiteral("确定结束选中的职位吗?结束后职位将停止招聘。")) != MsgBtnYes)
        return;
    bulkOperation(p1, PositionOp::End, "职位结束成功!", "职位结束失败!");
}

void Obj_PosMgr::restorePosition(QString p1)
{
    bulkOperation(p1, PositionOp::Restore, "职位重新发布成功!", "职位重新发布失败!");
}

void Obj_PosMgr::deletePosition(QString p1)
{
    if (MsgBox::askYesNo(QStringLiteral("确定删除选中的职位吗?")) != 1)
        return;
    bulkOperation(p1, PositionOp::Delete, "职位删除成功!", "职位删除失败!");
}

void Obj_PosMgr::releaseAgainPos(QString p1)
{
    const QStringList parts = p1.split(QLatin1Char(';'));
    int recruitNum = -1;
    QString ids;
    for (const QString& part : parts) {
        const int i = rowIndex(part, positionPage, positions.size());
        if (i < 0)
            continue;
        const PositionRecord& p = positions.at(i);
        ids += QLatin1Char(';') + toQString(p.posId.empty() ? p.id : p.posId);
        recruitNum = p.recruitNum;
    }
    if (parts.size() > 1)
        recruitNum = -1;
    PageDialog<Obj_ReReleasePosition> dialog;
    auto* page = qobject_cast<Obj_ReReleasePosition*>(dialog.pageObject());
    if (!page)
        return;
    page->recruitNum = recruitNum;
    page->positionIds = ids;
    dialog.execPage();
    if (page->succeeded) {
        positionPage.pageNo = 1;
        loadData(0);
    }
}

void Obj_PosMgr::withWholePosition(const QString& row, std::function<void(const PositionRecord&)> then)
{
    const int i = rowIndex(row, positionPage, positions.size());
    if (i < 0)
        return;
    struct Run
    {
        PositionRecord listed;
        PositionRecord whole;
    };
    startAction(
        Run{positions.at(i), PositionRecord()}, [](Run& r) { r.whole = wholePosition(r.listed); },
        [then](Run& r, const QString&) { then(r.whole); });
}

void Obj_PosMgr::editPosition(QString p1)
{
    withWholePosition(p1, [this](const PositionRecord& whole) {
        AppContext::instance().currentPosition = whole;
        emit ObjMsg(ObjMessage(OM_EditPosition));
    });
}

void Obj_PosMgr::showPositionDetail(QString p1)
{
    withWholePosition(p1, [](const PositionRecord& whole) { showPositionInfo(whole); });
}

void Obj_PosMgr::importResume()
{
    const PositionRecord* p = currentPosition();
    if (!p)
        return;
    PageDialog<Obj_Pos_ImportRsm> dialog;
    auto* page = dialog.page();
    if (page)
        page->setInputs({*p});
    dialog.execPage();
    if (page && page->results().importedAny)
        loadData(0);
}

void Obj_PosMgr::autoImportSet()
{
    PageDialog<Obj_AutoImportSetPos> dialog;
    dialog.execPage();
}

void Obj_PosMgr::showNoSelect()
{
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

// --- outside job sites -------------------------------------------------------

bool Obj_PosMgr::siteBound()
{
    AppContext& ctx = AppContext::instance();
    if (ctx.cjolBinding.related || ctx.zhaopinBinding.related || ctx.qcwyBinding.related)
        return true;
    PageDialogEx<Obj_Normal> dialog("unRelatedAny");
    dialog.execPage();
    return false;
}

void Obj_PosMgr::postWebJob(int kind, const QString& positionId)
{
    AppContext& ctx = AppContext::instance();
    WebJob job;
    job.kind = kind;
    job.positionId = positionId;
    job.cookies[0] = ctx.cjolBinding.cookies;
    job.cookies[1] = ctx.zhaopinBinding.cookies;
    job.cookies[2] = ctx.qcwyBinding.cookies;
    // One fetch at a time, in the order asked, beside the user's actions.
    startBackground(std::move(job), &Obj_PosMgr::runWebJob, [this](WebJob& j, const QString&) { webJobDone(j); });
}

void Obj_PosMgr::getWebPos()
{
    if (!siteBound())
        return;
    if (fetchingPositions) {
        MsgBox::showTip(QStringLiteral("正在获取职位,请稍候!"));
        return;
    }
    fetchingPositions = true;
    qDebug() << "do getpos";
    emit ObjMsg(TrayPopup{{QStringLiteral("正在获取职位，请稍候...")}});
    postWebJob(1, QString());
}

void Obj_PosMgr::getWebRsm()
{
    if (positions.isEmpty()) {
        MsgBox::showTip(QStringLiteral("没有正在发布职位!"));
        return;
    }
    if (!siteBound())
        return;
    if (fetchingResumes) {
        MsgBox::showTip(QStringLiteral("正在获取简历,请稍候!"));
        return;
    }
    fetchingResumes = true;
    qDebug() << "do getrsm1";
    emit ObjMsg(TrayPopup{{QStringLiteral("正在获取简历，请稍候...")}});
    postWebJob(2, QString());
}

void Obj_PosMgr::getWebRsmSingle()
{
    if (!siteBound())
        return;
    const PositionRecord* p = currentPosition();
    if (!p)
        return;
    if (p->wyJobPosId.empty() && p->zhaoPinPosId.empty() && p->cjolPosId.empty()) {
        MsgBox::showTip(QStringLiteral("该职位尚未与网站关联,无法获取简历!"));
        return;
    }
    if (fetchingPositionResumes) {
        MsgBox::showTip(QStringLiteral("正在获取简历,请稍候!"));
        return;
    }
    fetchingPositionResumes = true;
    qDebug() << "do getrsm2";
    emit ObjMsg(TrayPopup{{QStringLiteral("正在获取简历，请稍候...")}});
    postWebJob(3, toQString(p->id));
}

void Obj_PosMgr::webJobDone(const WebJob& job)
{
    const bool ok = job.outcome == QLatin1String("succ");
    switch (job.kind) {
    case 1:
        emit ObjMsg(TrayPopup{job.outcome.split(QLatin1Char('\n'))});
        fetchingPositions = false;
        loadData(0);
        qDebug() << "end getpos";
        break;
    case 2:
    case 3:
        emit ObjMsg(TrayPopup{siteResumesReport(job.outcome, job.gains)});
        if (ok)
            loadData(0);
        if (job.kind == 2)
            fetchingResumes = false;
        else
            fetchingPositionResumes = false;
        qDebug() << (job.kind == 2 ? "end getrsm1" : "end getrsm2");
        break;
    default: break;
    }
}

// --- candidate actions -------------------------------------------------------

void Obj_PosMgr::askToSeeStatus(const QString& text, const QString& status)
{
    struct View
    {
        const char* status;
        const char* button;
        int stage;
    };
    static const View views[] = {{"0", "查看候选人", 0}, {"10", "查看初试", 1}, {"11", "查看复试", 2},
                                 {"91", "查看入职", 3},  {"90", "查看淘汰", 4}, {"-1", "查看应聘者", -1}};
    for (const View& v : views) {
        if (status != QLatin1String(v.status))
            continue;
        if (MsgBox::askChoice(text, {QString::fromUtf8(v.button), QStringLiteral("关闭")}) != 0) {
            loadData(0);
        } else if (v.stage < 0) {
            showPage(1);
        } else {
            candidateStage = v.stage;
            pageShown();
        }
        return;
    }
}

// A change of the chosen candidates, with everything its work needs
// copied in.
struct Obj_PosMgr::CandidateChange
{
    CandidateOp op = CandidateOp::Stage;
    QString positionId;
    QString ids;
    QString code, reason;          // a stage's
    QVector<ResumeRecord> resumes; // a push's
    QString catalogId;             // a save's
    QVector<CookieRecord> cookies;
    QStringList answer;
    QVector<OptResultItem> outcomes;
    int result = -1;
};

void Obj_PosMgr::changeCandidates(CandidateChange& r)
{
    DataCenterOpt* dc = DataCenterOpt::instance();
    switch (r.op) {
    case CandidateOp::Stage: r.result = dc->setRecruitStatus(r.positionId, r.ids, r.reason, r.code); break;
    case CandidateOp::Candidate: r.result = dc->setToARPositionCandidate(r.positionId, r.ids); break;
    case CandidateOp::Back: r.result = dc->updateBackRecruitStatus(r.positionId, r.ids, r.answer); break;
    case CandidateOp::DeleteApplicant: r.result = dc->deleteApplicantResume(r.positionId, r.ids); break;
    case CandidateOp::DeleteCandidate: r.result = dc->deletePositionCandidate(r.positionId, r.ids); break;
    case CandidateOp::DeletePushed: r.result = dc->deletePushResume(r.positionId, r.resumes, r.outcomes); break;
    case CandidateOp::SaveToFavourites:
        r.result = dc->saveToFavoritesFolder(r.resumes, r.catalogId, r.cookies, r.outcomes);
        break;
    case CandidateOp::SaveToPool: r.result = dc->saveApplicantsToTalentPool(r.resumes, r.catalogId, r.outcomes); break;
    }
}

bool Obj_PosMgr::startCandidateChange(CandidateChange change,
                                      std::function<void(CandidateChange&, const QString&)> done)
{
    change.positionId = currentPositionId();
    return startAction(std::move(change), &Obj_PosMgr::changeCandidates, std::move(done));
}

void Obj_PosMgr::setStage(const QString& rows, const QString& code, const QString& reason, const char* button,
                          int stage)
{
    CandidateChange change;
    change.op = CandidateOp::Stage;
    change.ids = selectedResumeIds(rows);
    change.code = code;
    change.reason = reason;
    if (change.ids.isEmpty())
        return;
    startCandidateChange(std::move(change), [this, button, stage](CandidateChange& r, const QString&) {
        if (r.result != 0) {
            MsgBox::showTip(QStringLiteral("设置失败!"));
            return;
        }
        if (MsgBox::askChoice(QStringLiteral("设置成功"), {QString::fromUtf8(button), QStringLiteral("关闭")}) == 0) {
            candidateStage = stage;
            pageShown();
        } else {
            loadData(0);
        }
    });
}

void Obj_PosMgr::setFristInterview(QString p1)
{
    setStage(p1, QStringLiteral("10"), QString(), "查看初试", 1);
}

void Obj_PosMgr::setSecondInterview(QString p1)
{
    setStage(p1, QStringLiteral("11"), QString(), "查看复试", 2);
}

void Obj_PosMgr::setInjob(QString p1)
{
    if (selectedResumeIds(p1).isEmpty() || MsgBox::askYesNo(QStringLiteral("确定录用选中的简历入职吗?")) != MsgBtnYes)
        return;
    setStage(p1, QStringLiteral("91"), QString(), "查看入职", 3);
}

void Obj_PosMgr::setOutInterview(QString p1)
{
    if (selectedResumeIds(p1).isEmpty())
        return;
    PageDialog<Obj_OutOfView_dlg> dialog;
    auto* out = dialog.page();
    dialog.execPage();
    const QString reason = out ? out->results().reason : QString();
    if (reason.isEmpty())
        return;
    setStage(p1, QStringLiteral("90"), reason, "查看淘汰", 4);
}

void Obj_PosMgr::setCandicate(QString p1)
{
    CandidateChange change;
    change.op = CandidateOp::Candidate;
    change.ids = selectedResumeIds(p1);
    if (change.ids.isEmpty())
        return;
    startCandidateChange(std::move(change), [this](CandidateChange& r, const QString&) {
        if (r.result != 0) {
            MsgBox::showTip(QStringLiteral("设置失败!"));
            return;
        }
        emit ObjMsg(ObjMessage(OM_UserDataReload));
        if (MsgBox::askChoice(QStringLiteral("设置成功"), {QStringLiteral("查看候选人"), QStringLiteral("关闭")})
            == 0) {
            candidateStage = 0;
            showPage(4);
        } else {
            loadData(0);
        }
    });
}

void Obj_PosMgr::backRecStatus(QString p1)
{
    CandidateChange change;
    change.op = CandidateOp::Back;
    change.ids = selectedResumeIds(p1);
    if (change.ids.isEmpty())
        return;
    startCandidateChange(std::move(change), [this](CandidateChange& r, const QString&) {
        if (r.result != 0) {
            MsgBox::showTip(QStringLiteral("回退失败!"));
            return;
        }
        const int status = r.answer.isEmpty() ? 0 : r.answer.first().toInt();
        askToSeeStatus(QStringLiteral("回退成功！"), QString::number(status));
    });
}

void Obj_PosMgr::deleteResume(QString p1)
{
    if (MsgBox::askYesNo(QStringLiteral("确定删除选中的简历吗?")) != 1)
        return;
    CandidateChange change;
    change.ids = selectedResumeIds(p1);
    if (change.ids.isEmpty())
        return;
    if (curTag == 1)
        change.op = CandidateOp::DeleteApplicant;
    else if (curTag == 4)
        change.op = CandidateOp::DeleteCandidate;
    else
        return;
    startCandidateChange(std::move(change), [this](CandidateChange& r, const QString& error) {
        if (r.result != 0) {
            MsgBox::showTip(error.isEmpty() ? QStringLiteral("删除失败!") : error);
            return;
        }
        MsgBox::showSuccess(QStringLiteral("删除成功!"));
        loadData(0);
    });
}

void Obj_PosMgr::deletePushResume(QString p1)
{
    if (curTag != 3)
        return;
    if (MsgBox::askYesNo(QStringLiteral("确定删除选中的简历吗?")) != 1)
        return;
    CandidateChange change;
    change.op = CandidateOp::DeletePushed;
    change.resumes = chosenResumes(p1);
    startCandidateChange(std::move(change), [this](CandidateChange& r, const QString& error) {
        if (r.result == 0) {
            MsgBox::showSuccess(QStringLiteral("删除成功"));
            loadData(0);
        } else if (r.result == 1) {
            showOutcomes(r.outcomes);
            loadData(0);
        } else {
            MsgBox::showTip(error.isEmpty() ? QStringLiteral("删除失败!") : error);
        }
    });
}

void Obj_PosMgr::showResumeDetail(QString p1)
{
    const int i = rowIndex(p1, candidatePage, candidates.size());
    const PositionRecord* p = currentPosition();
    if (i < 0 || !p)
        return;
    const QString status = curTag == 1 || curTag == 3 ? QStringLiteral("-1") : stageStatusCode(candidateStage);
    if (execPositionResumeDetail(candidates.at(i), *p, status) == 1)
        loadData(0);
}

void Obj_PosMgr::showInterviewNty(QString p1)
{
    const int i = rowIndex(p1, candidatePage, candidates.size());
    if (i < 0)
        return;
    PageDialog<Obj_InterviewRecord> dialog;
    auto* record = dialog.page();
    if (record)
        record->setInputs({candidates.at(i)});
    dialog.execPage();
    if (record && record->results().changed)
        loadData(0);
}

void Obj_PosMgr::showInterviewComm(QString p1)
{
    const int i = rowIndex(p1, candidatePage, candidates.size());
    if (i < 0)
        return;
    PageDialog<Obj_InterviewComm> dialog;
    auto* comm = dialog.page();
    if (comm)
        comm->setInputs({candidates.at(i)});
    dialog.execPage();
    if (comm && comm->results().changed)
        loadData(0);
}

// --- hand-over, export and print ---------------------------------------------

void Obj_PosMgr::shareResume(QString p1)
{
    PageDialog<Obj_RsmShare> dialog;
    if (auto* share = dialog.page())
        share->setInputs({chosenResumes(p1)});
    dialog.execPage();
}

void Obj_PosMgr::sendNotice(QString p1)
{
    if (refusedOffline(QStringLiteral("发送通知")))
        return;
    PageDialog<Obj_NormalNotify> dialog;
    if (auto* notice = dialog.page())
        notice->setInputs({chosenResumes(p1)});
    dialog.execPage();
}

void Obj_PosMgr::interviewNotice(QString p1)
{
    PageDialog<Obj_InterviewNotify> dialog;
    auto* notice = dialog.page();
    if (notice) {
        const PositionRecord* p = currentPosition();
        notice->setInputs({p ? *p : PositionRecord(), chosenResumes(p1), false});
    }
    dialog.execPage();
    // A notice sent sets the interview's time: the list shows it.
    if (notice && notice->results().sent)
        loadData(0);
}

void Obj_PosMgr::inductionNotice(QString p1)
{
    PageDialog<Obj_EnterNotify> dialog;
    if (auto* notice = dialog.page()) {
        const PositionRecord* p = currentPosition();
        notice->setInputs({p ? *p : PositionRecord(), chosenResumes(p1)});
    }
    dialog.execPage();
}

void Obj_PosMgr::forwardResume(QString p1)
{
    PageDialog<Obj_Retransmission> dialog;
    if (auto* page = dialog.page()) {
        const PositionRecord* p = currentPosition();
        page->setInputs({chosenResumes(p1), p ? *p : PositionRecord(), false});
    }
    dialog.execPage();
}

// The candidates' list as a file, and each candidate's resume beside it.
struct Obj_PosMgr::ExportRun
{
    QString positionId, status, fileName;
    SearcherConditionRecord condition;
    SearcherQueryParam page;
    QVector<ResumeRecord> resumes;
    int result = -1;
};

void Obj_PosMgr::exportCandidates(ExportRun& r)
{
    DataCenterOpt* dc = DataCenterOpt::instance();
    r.result = dc->getPositionCandicateFile(r.positionId, r.status, r.condition, r.page, r.fileName);
    if (r.result != 0)
        return;
    const QString folder = QFileInfo(r.fileName).absolutePath() + QLatin1Char('/');
    for (const ResumeRecord& resume : r.resumes) {
        QString local;
        if (!resume.filePath.empty()) {
            if (dc->downloadFile(toQString(resume.filePath), local, TransferResumeFile, nullptr) != 0)
                local.clear();
        } else {
            QVector<QString> paths;
            if (dc->getPrintDocument({resume}, paths) == 0 && !paths.isEmpty())
                local = paths.first();
        }
        if (local.isEmpty())
            continue;
        // Named by the resume number, else by the person's name (a second
        // person of that name gets a number): nothing of it may lead out of
        // the chosen folder.
        const auto plain = [](QString name) {
            name.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
            return name.trimmed() == QLatin1String(".") || name.trimmed() == QLatin1String("..") ? QString()
                                                                                                 : name.trimmed();
        };
        const QString suffix = QLatin1Char('.') + QFileInfo(local).suffix();
        QString base = plain(toQString(resume.resumeNo));
        if (base.isEmpty()) {
            base = plain(fromRecordTextToQString(resume.jobSeekerVo.name));
            if (base.isEmpty())
                base = toQString(resume.id);
            const QString first = base;
            for (int n = 2; QFileInfo::exists(folder + base + suffix); ++n)
                base = QStringLiteral("%1(%2)").arg(first).arg(n);
        }
        QFile::copy(local, folder + base + suffix);
        QFile::remove(local);
    }
}

void Obj_PosMgr::exportExcel()
{
    const QString chosen = FileChooser::saveFileName(QStringLiteral("请输入导出的文件名"), QStringLiteral("/"),
                                                     QStringLiteral("CSV 表格 (*.csv)"));
    if (chosen.isEmpty())
        return;
    ExportRun run;
    run.positionId = currentPositionId();
    run.status = stageStatusCode(candidateStage);
    run.fileName = csvFileName(chosen);
    run.condition = form.activeCondition;
    run.page = candidatePage;
    run.resumes = candidates;
    startAction(std::move(run), &Obj_PosMgr::exportCandidates, [](ExportRun& r, const QString&) {
        if (r.result != 0)
            MsgBox::showTip(QStringLiteral("导出失败!"));
        else
            MsgBox::showSuccess(QStringLiteral("导出成功!"));
    });
}

void Obj_PosMgr::printResume(QString p1)
{
    ResumePrint print;
    print.resumes = chosenResumes(p1);
    startAction(std::move(print), &fetchPrintDocument, [](ResumePrint& r, const QString&) { showPrintOutcome(r); });
}

void Obj_PosMgr::saveChosen(const QString& rows, bool favourites)
{
    if (refusedOffline(favourites ? QStringLiteral("收藏简历") : QStringLiteral("保存简历到人才库")))
        return;
    QString choice;
    if (favourites) {
        PageDialog<Obj_FavoriteSel> dialog;
        dialog.execPage();
        if (Obj_FavoriteSel* folders = dialog.page())
            choice = folders->chosenCatalogId;
    } else {
        PageDialog<Obj_TalentStockSel> dialog;
        dialog.execPage();
        if (Obj_TalentStockSel* pool = dialog.page())
            choice = pool->results().selectedCatalogId;
    }
    if (choice.isEmpty())
        return;
    CandidateChange change;
    change.op = favourites ? CandidateOp::SaveToFavourites : CandidateOp::SaveToPool;
    change.resumes = chosenResumes(rows);
    change.catalogId = choice;
    if (favourites)
        change.cookies = allSiteCookies();
    startCandidateChange(std::move(change), [this, favourites](CandidateChange& r, const QString& error) {
        if (r.result == 0) {
            if (!favourites)
                emit ObjMsg(ObjMessage(OM_UserDataReload));
            MsgBox::showSuccess(QStringLiteral("保存成功!"));
        } else if (r.result == 1 && !r.outcomes.isEmpty()) {
            showOutcomes(r.outcomes);
        } else {
            MsgBox::showTip(error.isEmpty() ? QStringLiteral("保存失败!") : error);
        }
    });
}

void Obj_PosMgr::saveTalentlog(QString p1)
{
    saveChosen(p1, false);
}

void Obj_PosMgr::saveFavorites(QString p1)
{
    saveChosen(p1, true);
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
