// Position manager: the dialogs it opens over its resume lists (notices, hand-overs, detail, imports).
#include "pages/positions/PositionManagerDialogs.h"

#include "app/framework/HtmlWidgetModel.h"
#include "app/widgets/MsgBox.h"
#include "convert/RecordText.h"
#include "pages/account/Obj_InterviewRecord.h"
#include "pages/account/Obj_NormalNotify.h"
#include "pages/common/Offline.h"
#include "pages/positions/Obj_AutoImportSetPos.h"
#include "pages/positions/Obj_EnterNotify.h"
#include "pages/positions/Obj_InterviewNotify.h"
#include "pages/positions/Obj_PosMgr.h"
#include "pages/positions/Obj_Pos_ImportRsm.h"
#include "pages/positions/Obj_Retransmission.h"
#include "pages/positions/PositionLists.h"
#include "pages/resumes/DetailDialogs.h"
#include "pages/sharing/Obj_ShareDialogs.h"

// --- a resume and its interviews -----------------------------------------------

void PositionManagerDialogs::showResumeDetail(const QString& row)
{
    const int i = rowIndex(row, m_page.candidatePage, m_page.candidates.size());
    const PositionRecord* p = m_page.currentPosition();
    if (i < 0 || !p)
        return;
    const QString status = m_page.curTag == 1 || m_page.curTag == 3 ? QStringLiteral("-1")
                                                                    : stageStatusCode(m_page.candidateStage);
    // A step or a deletion in the window reloads the list by its notice.
    execPositionResumeDetail(m_page.candidates.at(i), *p, status);
}

void PositionManagerDialogs::showInterviewRecord(const QString& row)
{
    const int i = rowIndex(row, m_page.candidatePage, m_page.candidates.size());
    if (i < 0)
        return;
    // Out or hired, the record stands until the step is rolled back.
    const ResumeRecord& r = m_page.candidates.at(i);
    if (r.recruitmentStatus == "90" || r.recruitmentStatus == "91") {
        MsgBox::showTip(QStringLiteral("%1%2，面试记录不能再修改；如需更改，请先回退。")
                            .arg(fromRecordTextToQString(r.jobSeekerVo.name), r.recruitmentStatus == "90"
                                                                                  ? QStringLiteral("已淘汰")
                                                                                  : QStringLiteral("已录用入职")));
        return;
    }
    PageDialog<Obj_InterviewRecord> dialog;
    auto* record = dialog.page();
    if (record) {
        // With its position the dialog reads the round before it records it.
        ResumeRecord copy = r;
        if (const PositionRecord* p = m_page.currentPosition())
            copy.positionId = p->id;
        record->setInputs({copy});
    }
    dialog.execPage();
    if (record && record->results().changed)
        m_page.loadData(0);
}

void PositionManagerDialogs::showInterviewComment(const QString& row)
{
    const int i = rowIndex(row, m_page.candidatePage, m_page.candidates.size());
    if (i < 0)
        return;
    PageDialog<Obj_InterviewComm> dialog;
    auto* comm = dialog.page();
    if (comm)
        comm->setInputs({m_page.candidates.at(i)});
    dialog.execPage();
    if (comm && comm->results().changed)
        m_page.loadData(0);
}

// --- hand-over and notices -------------------------------------------------------

void PositionManagerDialogs::share(const QString& rows)
{
    PageDialog<Obj_RsmShare> dialog;
    if (auto* share = dialog.page())
        share->setInputs({m_page.chosenResumes(rows)});
    dialog.execPage();
}

void PositionManagerDialogs::sendNotice(const QString& rows)
{
    if (refusedOffline(QStringLiteral("发送通知")))
        return;
    PageDialog<Obj_NormalNotify> dialog;
    if (auto* notice = dialog.page())
        notice->setInputs({m_page.chosenResumes(rows)});
    dialog.execPage();
}

void PositionManagerDialogs::interviewNotice(const QString& rows)
{
    PageDialog<Obj_InterviewNotify> dialog;
    auto* notice = dialog.page();
    if (notice) {
        const PositionRecord* p = m_page.currentPosition();
        notice->setInputs({p ? *p : PositionRecord(), m_page.chosenResumes(rows), false});
    }
    dialog.execPage();
    // A notice sent sets the interview's time (and may move the candidate
    // on): the list shows it, also for one that may have gone.
    if (notice && (notice->results().sent || notice->results().maybeSent))
        m_page.loadData(0);
}

void PositionManagerDialogs::inductionNotice(const QString& rows)
{
    PageDialog<Obj_EnterNotify> dialog;
    if (auto* notice = dialog.page()) {
        const PositionRecord* p = m_page.currentPosition();
        notice->setInputs({p ? *p : PositionRecord(), m_page.chosenResumes(rows)});
    }
    dialog.execPage();
}

void PositionManagerDialogs::forward(const QString& rows)
{
    PageDialog<Obj_Retransmission> dialog;
    if (auto* page = dialog.page()) {
        const PositionRecord* p = m_page.currentPosition();
        page->setInputs({m_page.chosenResumes(rows), p ? *p : PositionRecord(), false});
    }
    dialog.execPage();
}

// --- imports ---------------------------------------------------------------------

void PositionManagerDialogs::importResumes()
{
    const PositionRecord* p = m_page.currentPosition();
    if (!p)
        return;
    PageDialog<Obj_Pos_ImportRsm> dialog;
    auto* page = dialog.page();
    if (page)
        page->setInputs({*p});
    dialog.execPage();
    if (page && page->results().importedAny)
        m_page.loadData(0);
}

void PositionManagerDialogs::autoImportSettings()
{
    PageDialog<Obj_AutoImportSetPos> dialog;
    dialog.execPage();
}
