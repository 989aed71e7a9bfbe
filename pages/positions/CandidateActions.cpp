// Position manager: what is done to the resumes chosen in a position's lists (stages, candidates, removals, saves).
#include "pages/positions/CandidateActions.h"

#include "app/framework/HtmlWidgetModel.h"
#include "app/widgets/MsgBox.h"
#include "convert/AccountRecords.h"
#include "convert/QtText.h"
#include "convert/RecordText.h"
#include "data/center/DataCenterOpt.h"
#include "pages/common/Obj_OutOfView_dlg.h"
#include "pages/common/Offline.h"
#include "pages/common/Unanswered.h"
#include "pages/positions/Obj_PosMgr.h"
#include "pages/positions/PositionLists.h"
#include "pages/resumes/Obj_FavoriteSel.h"
#include "pages/talentpool/Obj_TalentStockSel.h"

namespace {

// A candidate's step back whose answer did not come.
QString unknownStepBack()
{
    return QStringLiteral("平台没有应答，不知道是否已回退");
}

} // namespace

void CandidateActions::askToSeeStatus(const QString& text, const QString& status)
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
            m_page.loadData(0);
        } else if (v.stage < 0) {
            m_page.showPage(1);
        } else {
            m_page.candidateStage = v.stage;
            m_page.pageShown();
        }
        return;
    }
}

// A change of the chosen candidates, with everything its work needs
// copied in.
struct CandidateActions::CandidateChange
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

void CandidateActions::changeCandidates(CandidateChange& r)
{
    DataCenterOpt* dc = DataCenterOpt::instance();
    switch (r.op) {
    case CandidateOp::Stage: r.result = dc->setRecruitStatus(r.positionId, r.ids, r.reason, r.code); break;
    case CandidateOp::Candidate: r.result = dc->setToARPositionCandidate(r.positionId, r.ids); break;
    case CandidateOp::Back:
        // Each candidate on his own: one with no step back keeps no other
        // from his, and is named with the reason.
        r.result = 0;
        for (const ResumeRecord& resume : qAsConst(r.resumes)) {
            QStringList reached;
            OptResultItem item;
            item.name = fromRecordTextToQString(resume.jobSeekerVo.name);
            const int status = dc->updateBackRecruitStatus(r.positionId, qk::toQString(resume.id), reached,
                                                           qk::toQString(resume.recruitmentStatus));
            item.success = status == 0 && !reached.isEmpty();
            if (item.success && r.answer.isEmpty())
                r.answer = reached;
            if (!item.success) {
                item.message = status == ResultUnanswered ? unknownStepBack() : dc->getLastError();
                r.result = 1;
            }
            r.outcomes << item;
        }
        break;
    case CandidateOp::DeleteApplicant: r.result = dc->deleteApplicantResume(r.positionId, r.ids); break;
    case CandidateOp::DeleteCandidate: r.result = dc->deletePositionCandidate(r.positionId, r.ids); break;
    case CandidateOp::DeletePushed: r.result = dc->deletePushResume(r.positionId, r.resumes, r.outcomes); break;
    case CandidateOp::SaveToFavourites:
        r.result = dc->saveToFavoritesFolder(r.resumes, r.catalogId, r.cookies, r.outcomes);
        break;
    case CandidateOp::SaveToPool: r.result = dc->saveApplicantsToTalentPool(r.resumes, r.catalogId, r.outcomes); break;
    }
}

bool CandidateActions::startCandidateChange(CandidateChange change,
                                            std::function<void(CandidateChange&, const QString&)> done)
{
    change.positionId = m_page.currentPositionId();
    return m_page.startAction(std::move(change), &CandidateActions::changeCandidates, std::move(done));
}

void CandidateActions::setStage(const QString& rows, const QString& code, const QString& reason, const char* button,
                                int stage)
{
    CandidateChange change;
    change.op = CandidateOp::Stage;
    change.ids = m_page.selectedResumeIds(rows);
    change.code = code;
    change.reason = reason;
    if (change.ids.isEmpty())
        return;
    startCandidateChange(std::move(change), [this, button, stage](CandidateChange& r, const QString&) {
        if (r.result == ResultUnanswered) {
            // The list, read again, shows what the platform holds.
            MsgBox::showTip(unansweredWriteText(QStringLiteral("设置"), QStringLiteral("列表显示的是平台现有的状态"),
                                                QStringLiteral("设置一次")));
            m_page.loadData(0);
            return;
        }
        if (r.result != 0) {
            MsgBox::showTip(QStringLiteral("设置失败!"));
            return;
        }
        if (MsgBox::askChoice(QStringLiteral("设置成功!"), {QString::fromUtf8(button), QStringLiteral("关闭")}) == 0) {
            m_page.candidateStage = stage;
            m_page.pageShown();
        } else {
            m_page.loadData(0);
        }
    });
}

void CandidateActions::firstInterview(const QString& rows)
{
    setStage(rows, QStringLiteral("10"), QString(), "查看初试", 1);
}

void CandidateActions::secondInterview(const QString& rows)
{
    setStage(rows, QStringLiteral("11"), QString(), "查看复试", 2);
}

void CandidateActions::enterJob(const QString& rows)
{
    if (m_page.selectedResumeIds(rows).isEmpty()
        || MsgBox::askYesNo(QStringLiteral("确定录用选中的简历入职吗?")) != MsgBtnYes)
        return;
    setStage(rows, QStringLiteral("91"), QString(), "查看入职", 3);
}

void CandidateActions::eliminate(const QString& rows)
{
    if (m_page.selectedResumeIds(rows).isEmpty())
        return;
    PageDialog<Obj_OutOfView_dlg> dialog;
    auto* out = dialog.page();
    dialog.execPage();
    const QString reason = out ? out->results().reason : QString();
    if (reason.isEmpty())
        return;
    setStage(rows, QStringLiteral("90"), reason, "查看淘汰", 4);
}

void CandidateActions::makeCandidates(const QString& rows)
{
    CandidateChange change;
    change.op = CandidateOp::Candidate;
    change.ids = m_page.selectedResumeIds(rows);
    if (change.ids.isEmpty())
        return;
    startCandidateChange(std::move(change), [this](CandidateChange& r, const QString&) {
        if (r.result != 0) {
            MsgBox::showTip(r.result == ResultUnanswered
                                ? unansweredWriteText(QStringLiteral("设置"), QStringLiteral("请稍后在候选人中查看"),
                                                      QStringLiteral("设置一次"))
                                : QStringLiteral("设置失败!"));
            // It may have gone: the list, read again, shows what the
            // platform holds.
            if (r.result == ResultUnanswered)
                m_page.loadData(0);
            return;
        }
        emit m_page.ObjMsg(ObjMessage(OM_UserDataReload));
        if (MsgBox::askChoice(QStringLiteral("设置成功!"), {QStringLiteral("查看候选人"), QStringLiteral("关闭")})
            == 0) {
            m_page.candidateStage = 0;
            m_page.showPage(4);
        } else {
            m_page.loadData(0);
        }
    });
}

void CandidateActions::stepBack(const QString& rows)
{
    CandidateChange change;
    change.op = CandidateOp::Back;
    change.resumes = m_page.chosenResumes(rows);
    if (change.resumes.isEmpty())
        return;
    startCandidateChange(std::move(change), [this](CandidateChange& r, const QString&) {
        if (r.result == 0 && !r.answer.isEmpty()) {
            askToSeeStatus(QStringLiteral("回退成功！"), QString::number(r.answer.first().toInt()));
            return;
        }
        // One alone says why; several say who went back and who did not.
        // One without an answer may have gone back: the list, read again,
        // shows what the platform holds.
        QStringList failed, unknown;
        int done = 0;
        for (const OptResultItem& item : qAsConst(r.outcomes)) {
            const QString who = item.name.isEmpty() ? QString() : item.name + QStringLiteral("：");
            if (item.success)
                ++done;
            else if (item.message == unknownStepBack())
                unknown << who + item.message;
            else
                failed << who + (item.message.isEmpty() ? QStringLiteral("回退失败") : item.message);
        }
        const QString again = unansweredWriteText(QStringLiteral("回退"), QStringLiteral("列表显示的是平台现有的状态"),
                                                  QStringLiteral("回退一次"));
        if (r.outcomes.size() == 1) {
            if (unknown.isEmpty()) {
                MsgBox::showTip(QStringLiteral("回退失败：") + r.outcomes.first().message);
                return;
            }
            MsgBox::showTip(again);
            m_page.loadData(0);
            return;
        }
        QString text = done > 0 ? QStringLiteral("已回退%1份简历；").arg(done) : QString();
        if (!failed.isEmpty())
            text += QStringLiteral("以下%1份简历未回退：\n").arg(failed.size()) + failed.join(QLatin1Char('\n'));
        if (!unknown.isEmpty())
            text += (failed.isEmpty() ? QString() : QStringLiteral("\n"))
                    + QStringLiteral("以下%1份简历平台没有应答，不知道是否已回退：\n").arg(unknown.size())
                    + unknown.join(QLatin1Char('\n'))
                    + QStringLiteral("\n列表显示的是平台现有的状态，再回退一次不会重复。");
        MsgBox::showTip(text);
        m_page.loadData(0);
    });
}

void CandidateActions::remove(const QString& rows)
{
    if (MsgBox::askYesNo(QStringLiteral("确定删除选中的简历吗?")) != 1)
        return;
    CandidateChange change;
    change.ids = m_page.selectedResumeIds(rows);
    if (change.ids.isEmpty())
        return;
    if (m_page.curTag == 1)
        change.op = CandidateOp::DeleteApplicant;
    else if (m_page.curTag == 4)
        change.op = CandidateOp::DeleteCandidate;
    else
        return;
    startCandidateChange(std::move(change), [this](CandidateChange& r, const QString& error) {
        if (r.result != 0)
            MsgBox::showTip(error.isEmpty() ? QStringLiteral("删除失败!") : error);
        else
            MsgBox::showSuccess(QStringLiteral("删除成功!"));
        // Some may have gone (or all, unanswered), and a resume refused may
        // have moved on: the list, read again, shows what the platform holds.
        m_page.loadData(0);
    });
}

void CandidateActions::removePushed(const QString& rows)
{
    if (m_page.curTag != 3)
        return;
    if (MsgBox::askYesNo(QStringLiteral("确定删除选中的简历吗?")) != 1)
        return;
    CandidateChange change;
    change.op = CandidateOp::DeletePushed;
    change.resumes = m_page.chosenResumes(rows);
    startCandidateChange(std::move(change), [this](CandidateChange& r, const QString& error) {
        if (r.result == 0) {
            MsgBox::showSuccess(QStringLiteral("删除成功"));
            m_page.loadData(0);
        } else if (r.result == 1) {
            showOutcomes(r.outcomes);
            m_page.loadData(0);
        } else {
            MsgBox::showTip(error.isEmpty() ? QStringLiteral("删除失败!") : error);
            // It may have gone: the list, read again, shows what the
            // platform holds.
            if (r.result == ResultUnanswered)
                m_page.loadData(0);
        }
    });
}

void CandidateActions::saveChosen(const QString& rows, bool favourites)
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
    change.resumes = m_page.chosenResumes(rows);
    change.catalogId = choice;
    if (favourites)
        change.cookies = allSiteCookies();
    startCandidateChange(std::move(change), [this, favourites](CandidateChange& r, const QString& error) {
        if (r.result == 0) {
            if (!favourites)
                emit m_page.ObjMsg(ObjMessage(OM_UserDataReload));
            MsgBox::showSuccess(QStringLiteral("保存成功!"));
        } else if (r.result == 1 && !r.outcomes.isEmpty()) {
            showOutcomes(r.outcomes);
        } else {
            MsgBox::showTip(error.isEmpty() ? QStringLiteral("保存失败!") : error);
        }
    });
}

void CandidateActions::saveToPool(const QString& rows)
{
    saveChosen(rows, false);
}

void CandidateActions::saveToFavourites(const QString& rows)
{
    saveChosen(rows, true);
}
