/*
 * Lists one position with the resumes proposed for it and shares the ticked ones to the friend in
 * a single call. Each page load runs fetch() on copies of the inputs and the last list, and its
 * callback puts the new list into recommendedResumes. Both share() and showRsm() index that member
 * by the place of a resume in the list, so list and rows must come from the same load. A share
 * ends in a result dialog of its own, or in a tip when no answer came.
 */
#include "pages/sharing/Obj_ShareRsm_SysRec.h"

#include "app/framework/AppContext.h"
#include "pages/resumes/DetailDialogs.h"
#include "app/framework/FormatStr.h"
#include "app/framework/HtmlWidgetModel.h"
#include "app/widgets/MsgBox.h"
#include "convert/QtText.h"
#include "data/center/DataCenterOpt.h"
#include "pages/common/ListRows.h"
#include "pages/common/Offline.h"
#include "pages/sharing/Obj_ShareDialogs.h"
#include "pages/sharing/ShareRows.h"

using qk::toQString;

const Obj_ShareRsm_SysRec::Contract Obj_ShareRsm_SysRec::contract;

namespace {

// The result dialog: on success with the friend's name and the number of
// resumes shared.
void showShareResult(bool succeeded, const QString& friendName, int count)
{
    PageDialog<Obj_ShareRst> result;
    auto* page = result.page();
    // Without a page object there is nothing to fill, and no result is shown.
    if (!page)
        return;
    Obj_ShareRst::Inputs inputs;
    inputs.succeeded = succeeded;
    // A failed share leaves name and count at their defaults.
    if (succeeded) {
        inputs.text = friendName;
        inputs.resumeCount = count;
    }
    page->setInputs(inputs);
    result.execPage();
}

} // namespace

Obj_ShareRsm_SysRec::Obj_ShareRsm_SysRec() : Obj_Base(contract, nullptr) {}

void Obj_ShareRsm_SysRec::pageLoaded()
{
    ListRun run;
    run.positionId = toQString(m_inputs.position.id);
    run.resumes = recommendedResumes;
    run.inputs = m_inputs;
    startLoad(std::move(run), &Obj_ShareRsm_SysRec::fetch, [this](ListRun& r) {
        // Replaced before the script runs, so that a click on a new row finds its resume.
        recommendedResumes = std::move(r.resumes);
        evaluateScript(r.script);
    });
}

void Obj_ShareRsm_SysRec::fetch(ListRun& run)
{
    // Resumes the platform did not give are not "none recommended": the
    // position row stands, with why no resume is listed.
    QString failure;
    if (DataCenterOpt::instance()->getHrResumeVos(run.inputs.friendAccountId, run.positionId, run.resumes)
        != ResultOk) {
        // The callback takes over this emptied list too, so after a failed fetch no resume of an
        // earlier load can be chosen or opened.
        run.resumes.clear();
        failure = workingOffline() ? QStringLiteral("离线模式下无法查看推荐的简历，请在线登录后再试。")
                                   : listNotReadNote(QStringLiteral("为这个职位推荐的简历"));
    }
    QVector<PositionRecord> positions{run.inputs.position};
    FormatStr_Json list;
    list.setValue(QStringLiteral("frdname"), run.inputs.friendName);
    list.setValue(QStringLiteral("image"),
                  run.inputs.friendPicture.isEmpty() ? defaultHeadPicture() : run.inputs.friendPicture);
    // The position gets a buildRows call of its own, which keeps it out of the count of the
    // resumes. The index given to a resume row is thus its place in run.resumes alone.
    QStringList rows = buildRows(positions, 0,
                                 [](RowNames& n, const PositionRecord& p, qint64) { return positionRow(n, p); });
    rows += buildRows(run.resumes, 0, [](RowNames& n, const ResumeRecord& r, qint64 index) {
        return resumeRow(n, r, int(index), UnnamedWish::AsKey);
    });
    for (const QString& row : rows)
        list.rows << row;
    list.format();
    run.script = pageCallText(contract.setData, {list.text});
    // A second statement in the same script: the note is set after the list, which then holds the
    // position row only.
    if (!failure.isEmpty())
        run.script += QLatin1Char(';') + pageCallText(contract.setNote, {failure});
}

void Obj_ShareRsm_SysRec::shareRsm()
{
    // The sharing wizard takes the friend as chosen.
    QString friendIds = m_inputs.friendAccountId;
    // Sent ahead of the view change, so the wizard already has its friend when it comes up.
    AppContext::instance().notifyPageObjects(NoticeShareWithFriends, &friendIds);
    emit ObjMsg(ObjMessage(OM_ViewRsmShare));
    close();
}

void Obj_ShareRsm_SysRec::share(QString p1)
{
    if (p1.isEmpty()) {
        MsgBox::showTip(QStringLiteral("请选择需要分享的简历!"));
        return;
    }
    QStringList ids;
    // The text is read against the size of the current list, and the indexes that result pick the
    // ids in recommendedResumes.
    for (int i : chosenByFlags(p1, recommendedResumes.size()))
        ids << toQString(recommendedResumes.at(i).id);
    struct Share
    {
        QString resumeIds, accountId, positionId, friendName; // in
        int count = 0;                                        // in
        bool succeeded = false;                               // out
        bool unanswered = false;                              // out: no answer came
    };
    // The closing false is succeeded; unanswered keeps its own default. A field added to the
    // struct has to respect this order.
    startAction(
        Share{ids.join(QLatin1Char(';')), m_inputs.friendAccountId, toQString(m_inputs.position.id),
              m_inputs.friendName, int(ids.size()), false},
        [](Share& r) {
            // With no id gathered nothing is sent, and -1 counts as a share that did not succeed.
            // A text that is not empty but ticks no resume ends here.
            const int result = r.count > 0 ? DataCenterOpt::instance()->shareAccountResumes(r.resumeIds, r.accountId,
                                                                                            r.positionId)
                                           : -1;
            r.succeeded = result == 0;
            r.unanswered = result == ResultUnanswered;
        },
        [](Share& r, const QString&) {
            // Asked first, because an unanswered share has succeeded at false as well and would be
            // reported as a failure.
            if (r.unanswered)
                MsgBox::showTip(shareUnansweredText());
            else
                showShareResult(r.succeeded, r.friendName, r.count);
        });
}

// The index is ignored, as the dialog has just the one position.
void Obj_ShareRsm_SysRec::showPos(int)
{
    openPublicPosition(m_inputs.friendCompanyId, toQString(m_inputs.position.id));
}

void Obj_ShareRsm_SysRec::showRsm(int iIndex)
{
    // The index comes from the page and is checked against the list as it is now.
    if (iIndex < 0 || iIndex >= recommendedResumes.size())
        return;
    execResumeDetail(recommendedResumes.at(iIndex));
}
