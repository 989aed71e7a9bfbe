#include "pages/resumes/Obj_RsmShow.h"

#include "app/framework/AppContext.h"
#include "app/framework/DesktopOpen.h"
#include "app/framework/FileActions.h"
#include "app/framework/HtmlWidgetModel.h"
#include "app/framework/PageText.h"
#include "app/widgets/MsgBox.h"
#include "convert/QtText.h"
#include "convert/RecordText.h"
#include "data/SharedHelpers.h"
#include "data/center/DataCenterOpt.h"
#include "data/localdb/CodeItem.h"
#include "pages/account/Obj_BuyRsmCfg.h"
#include "pages/account/Obj_NormalNotify.h"
#include "pages/common/Obj_Normal.h"
#include "pages/common/Offline.h"
#include "pages/common/Unanswered.h"
#include "pages/sharing/Obj_ShareDialogs.h"
#include "pages/common/Obj_OutOfView_dlg.h"
#include "pages/positions/Obj_InterviewNotify.h"
#include "pages/positions/Obj_PosSel.h"
#include "pages/positions/Obj_RecruitStatus.h"
#include "pages/positions/Obj_Retransmission.h"
#include "pages/resumes/PoolResumeEditing.h"
#include "pages/resumes/RecruitSteps.h"
#include "pages/resumes/ResumeActions.h"
#include "pages/resumes/ResumeSections.h"
#include "pages/common/ResumeRows.h"
#include "pages/social/SocialText.h"

#include <QUrl>
#include <QWebFrame>
#include <QVariant>

using qk::toQString;

namespace {

DataCenterOpt& center()
{
    return *DataCenterOpt::instance();
}

} // namespace

const Obj_RsmShow::Contract Obj_RsmShow::contract;

Obj_RsmShow::Obj_RsmShow() : Obj_Base(contract, nullptr) {}

void Obj_RsmShow::pageLoaded()
{
    m_pageReady = true;
    fetch();
}

void Obj_RsmShow::fetch()
{
    // The resume as the platform has it, whether its contact is visible
    // (decided on the record as handed over), whether it is in the user's
    // talent pool (the resumes a share takes), the positions it applied
    // to and the balance shown in the header.
    struct DetailRun
    {
        ResumeRecord resume;
        QString positionId;
        bool bought = false;
        QVector<CookieRecord> cookies;
        bool inPool = false;                   // out
        QVector<ResumeStatusRecord> positions; // out
        double credits = 0;                    // out
    };
    DetailRun run;
    run.resume = resume;
    run.positionId = toQString(position.id);
    run.bought = bought || !position.id.empty();
    run.cookies = ResumeActions::siteCookies(resume.webFrom);
    startLoad(
        std::move(run),
        [](DetailRun& r) {
            DataCenterOpt& dc = center();
            const QString id = toQString(r.resume.id);
            r.inPool = dc.findTalentPoolResume(id);
            if (!r.bought) {
                r.bought = r.inPool;
                if (!r.bought)
                    r.bought = ResumeActions::isOutsideResume(r.resume) && ResumeActions::contactVisible(r.resume);
            }
            dc.saveResumeReadFlag(id);
            ResumeRecord fetched;
            if (dc.getResumeDetail(id, r.positionId, toQString(r.resume.webFrom), toQString(r.resume.suffix), r.cookies,
                                   fetched)
                == ResultOk)
                r.resume = fetched;
            else if (dc.getLoginMode() != LoginModeOnline)
                r.resume.commentResumeVos = dc.keptEvaluations(id); // as last read online
            if (r.bought)
                dc.findResumeStatus(id, r.positions);
            r.credits = dc.getUserCredits();
        },
        [this](DetailRun& r) {
            resume = std::move(r.resume);
            bought = r.bought;
            // A share takes the resumes of the user's own pool.
            shareable = r.inPool;
            recruitPositions = std::move(r.positions);
            credits = r.credits;
            // 存入人才库 only for a resume not in the user's pool yet.
            buttonFlags = 0x1 | 0x4 | 0x10;
            if (!r.inPool)
                buttonFlags |= 0x2;
            if (!bought)
                buttonFlags |= 0x8;
            callPage(contract.isShowBought, {bought ? QStringLiteral("1") : QStringLiteral("0")});
            if (!resume.accountId.empty())
                buttonFlags |= 0x20;
            m_fetched = true;
            // The read back after a pool save: the lists that show the
            // resume follow once it is bought.
            if (m_tellBought) {
                m_tellBought = false;
                if (bought)
                    ResumeActions::tellResumesTaken({resume});
            }
            if (!resume.id.empty())
                loadData(0);
        });
}

bool Obj_RsmShow::notify(int kind, void* arg)
{
    // Offered under the registry's lock: the window reads it once it is free.
    if (kind == NoticeResumeSaved && arg && !resume.id.empty()
        && qk::toStdString(*static_cast<const QString*>(arg)) == resume.id)
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (m_fetched && !resume.id.empty())
                    fetch();
            },
            Qt::QueuedConnection);
    return false;
}

void Obj_RsmShow::pageShown()
{
    // A modal window is shown while its page is still loading: the page is
    // filled once it has loaded and the resume has come (pageLoaded's load),
    // and again each time it is shown after that.
    if (!m_pageReady || !m_fetched || loading())
        return;
    if (!resume.id.empty())
        loadData(0);
}

void Obj_RsmShow::showStatusBlock()
{
    if (!position.id.empty() && !statusCode.isEmpty()) {
        QString function, label;
        if (RecruitSteps::stage(statusCode, &function, &label))
            callPageNamed(function, {label});
        return;
    }
    auto bit = [this](unsigned b) { return (buttonFlags & b) ? QStringLiteral("1") : QStringLiteral("0"); };
    callPage(contract.setFirstBlock, {QString::number(credits, 'f', 2), bit(0x1), bit(0x2), bit(0x4), bit(0x10),
                                      bit(0x8), bought ? QStringLiteral("0") : QStringLiteral("1"), bit(0x20)});
}

void Obj_RsmShow::showRecruitPositions()
{
    callPage(contract.clearRecruitPosition);
    for (int i = 0; i < recruitPositions.size(); ++i) {
        const ResumeStatusRecord& r = recruitPositions.at(i);
        callPage(contract.setRecruitPosition,
                 {toQString(r.positionName), center().getCodeNames(CodeRecruitStatus, toQString(r.recruitStatus)),
                  toQString(r.applicantTime), toQString(r.hrName), interviewTimeText(toQString(r.description)),
                  QString::number(i)});
    }
}

void Obj_RsmShow::refreshRecruitPositions()
{
    struct PositionsRun
    {
        QString resumeId;
        QVector<ResumeStatusRecord> positions; // out
    };
    startLoad(
        PositionsRun{toQString(resume.id), {}},
        [](PositionsRun& r) { center().findResumeStatus(r.resumeId, r.positions); },
        [this](PositionsRun& r) {
            recruitPositions = std::move(r.positions);
            showRecruitPositions();
        });
}

void Obj_RsmShow::appendEvaluation(const CommentResumeRecord& c)
{
    ResumeSections::appendEvaluation(*this, c);
}

void Obj_RsmShow::loadData(int)
{
    const JobSeekerRecord& js = resume.jobSeekerVo;
    showStatusBlock();
    callPage(contract.showShare, {shareable ? QStringLiteral("1") : QStringLiteral("0")});
    // A resume of the user's pool with its source file is corrected beside
    // it; a friend's share stays the sharer's.
    callPage(contract.showEdit, {shareable && !resume.filePath.empty() && !ResumeActions::cameByFriendsShare(resume)
                                     ? QStringLiteral("1")
                                     : QStringLiteral("0")});
    if (bought)
        showRecruitPositions();
    if (js.mobilePhone.empty() && ResumeActions::isOutsideResume(resume))
        callPage(contract.setBtnStyle, {QStringLiteral("0"), QStringLiteral("0")});

    ResumeSections::show(*this);
}

void Obj_RsmShow::showComments()
{
    ResumeSections::showComments(*this);
}

void Obj_RsmShow::goToPage(QString p1)
{
    commentPageNo = p1.toInt();
    showComments();
}

void Obj_RsmShow::ThreadRunEnd()
{
    callPage(contract.setTopComment);
}

// --- actions --------------------------------------------------------------------

void Obj_RsmShow::playMedia(QString p1)
{
    const int wanted = p1.toInt();
    int counter = 0;
    for (const AppendixRecord& a : resume.appendixVos) {
        if (!ResumeSections::isMedia(a) || ++counter != wanted)
            continue;
        // The player gets a local copy fetched over FTP, never an address.
        const QString remote = mapServerPathToLocal(toFileServerPath(toQString(a.url_)));
        if (remote.isEmpty())
            return;
        struct MediaRun
        {
            QString remote;
            int kind = 1;
            QString local;   // out
            int result = -1; // out
        };
        startAction(
            MediaRun{remote, a.appendixType == "5" ? 1 : 2, {}, -1},
            [](MediaRun& r) { r.result = center().downloadFile(r.remote, r.local, TransferServerFile, nullptr); },
            [](MediaRun& r, const QString&) {
                if (r.result == ResultOk)
                    ::playMedia(r.kind, r.local);
            });
        return;
    }
}

namespace {
// One file of the file server fetched into the download folder.
struct FetchRun
{
    QString remote;
    QString local;   // out
    int result = -1; // out
};
} // namespace

void Obj_RsmShow::sendEmail()
{
    desktop::openMail(plainText(toQString(resume.jobSeekerVo.email)), QString(), QString());
}

void Obj_RsmShow::shareRsm()
{
    if (refusedOffline(QStringLiteral("分享简历")))
        return;
    // The platform takes shares of the resumes in the user's talent pool
    // only: any other would fail whatever the friend.
    if (!shareable) {
        MsgBox::showTip(QStringLiteral("只能分享您人才库中的简历!"));
        return;
    }
    PageDialog<Obj_ShareRsm> dialog;
    auto* share = dialog.page();
    if (!share)
        return;
    share->setInputs({toQString(resume.id)});
    dialog.execPage();
}

void Obj_RsmShow::viewResource()
{
    if (resume.filePath.empty()) {
        MsgBox::showTip(QStringLiteral("无源文件!"));
        return;
    }
    // The file's name is the server's word: only a document that landed in
    // the download folder is opened.
    startAction(
        FetchRun{fromRecordTextToQString(resume.filePath), {}, -1},
        [](FetchRun& r) { r.result = center().downloadFile(r.remote, r.local, TransferResumeFile, nullptr); },
        [](FetchRun& r, const QString&) {
            if (r.result != ResultOk) {
                MsgBox::showTip(QStringLiteral("源文件下载失败!"));
                return;
            }
            desktop::openDocument(r.local);
        });
}

void Obj_RsmShow::editResume()
{
    // The editor saves to the platform.
    if (refusedOffline(QStringLiteral("编辑简历")))
        return;
    if (shareable && ResumeActions::cameByFriendsShare(resume)) {
        MsgBox::showTip(QStringLiteral("好友分享的简历不能编辑!"));
        return;
    }
    if (!shareable || resume.filePath.empty()) {
        MsgBox::showTip(QStringLiteral("无源文件!"));
        return;
    }
    PoolResumeEdit edit;
    edit.resumeId = toQString(resume.id);
    edit.resume = resume;
    // What was saved is what the window shows now (by the editor's notice).
    startAction(std::move(edit), &preparePoolResumeEdit,
                [](PoolResumeEdit& e, const QString&) { execPoolResumeEdit(e); });
}

void Obj_RsmShow::deleteResume()
{
    if (MsgBox::askYesNo(QStringLiteral("确定删除此份简历吗?")) != 1)
        return;
    struct DeleteRun
    {
        bool applicant = false;
        QString positionId, resumeId;
        int result = -1; // out
    };
    startAction(
        DeleteRun{statusCode == QLatin1String("-1"), toQString(position.id), toQString(resume.id), -1},
        [](DeleteRun& r) {
            r.result = r.applicant ? center().deleteApplicantResume(r.positionId, r.resumeId)
                                   : center().deletePositionCandidate(r.positionId, r.resumeId);
        },
        [this](DeleteRun& r, const QString& error) {
            if (r.result != ResultOk) {
                MsgBox::showTip(error.isEmpty() ? QStringLiteral("删除失败!") : error);
                return;
            }
            MsgBox::showSuccess(QStringLiteral("删除成功!"));
            resultFlag = 1;
            // She leaves the position's lists, on every screen that shows them.
            QString id = toQString(resume.id);
            AppContext::instance().notifyPageObjects(NoticeRecruitStepTaken, &id);
            close();
        });
}

void Obj_RsmShow::showRecruitStatus(QString p1)
{
    const int i = p1.toInt();
    if (i < 0 || i >= recruitPositions.size())
        return;
    PageDialog<Obj_RecruitStatus> dialog;
    auto* status = dialog.page();
    if (!status)
        return;
    const QString relId = qk::toQString(recruitPositions.at(i).relId);
    ResumeRecord shown = resume;
    shown.recruitmentStatus = recruitPositions.at(i).recruitStatus;
    status->setInputs({shown, relId, !relId.isEmpty()});
    // A stage set in the dialog shows here as soon as it is set, while the
    // dialog stays open: in the list of positions, and in the header when it
    // is this window's position.
    connect(status, &Obj_RecruitStatus::statusSet, this, [this, relId](const QString& code) {
        if (!relId.isEmpty() && relId == toQString(position.id)) {
            stepTaken(code);
            return;
        }
        refreshRecruitPositions();
        // A step at another position: the lists that show her there follow.
        QString id = toQString(resume.id);
        AppContext::instance().notifyPageObjects(NoticeRecruitStepTaken, &id);
    });
    dialog.execPage();
}

void Obj_RsmShow::sendNotice()
{
    if (refusedOffline(QStringLiteral("发送通知")))
        return;
    PageDialog<Obj_NormalNotify> dialog;
    auto* notice = dialog.page();
    if (!notice)
        return;
    notice->setInputs({{resume}});
    dialog.execPage();
}

void Obj_RsmShow::sendToPosition(bool interview)
{
    if (refusedOffline(interview ? QStringLiteral("发送面试通知") : QStringLiteral("转发简历")))
        return;
    PositionRecord target;
    if (!position.id.empty()) {
        target = position;
    } else {
        PageDialog<Obj_PosSel> picker;
        auto* choice = picker.page();
        if (!choice)
            return;
        Obj_PosSel::Inputs mode;
        mode.selectMode = 2;
        choice->setInputs(mode);
        picker.execPage();
        const PositionRecord chosen = choice->results().position;
        if (!chosen.id.empty())
            target = chosen;
    }
    if (target.id.empty())
        return;
    // Hired or out at this position: no interview until it is rolled back.
    if (interview && !position.id.empty() && (statusCode == QLatin1String("90") || statusCode == QLatin1String("91"))) {
        MsgBox::showTip(statusCode == QLatin1String("90")
                            ? QStringLiteral("%1已淘汰，不能再安排面试；如需更改，请先回退。")
                                  .arg(fromRecordTextToQString(resume.jobSeekerVo.name))
                            : QStringLiteral("%1已录用入职，不能再安排面试；如需更改，请先回退。")
                                  .arg(fromRecordTextToQString(resume.jobSeekerVo.name)));
        return;
    }
    if (interview) {
        PageDialog<Obj_InterviewNotify> dialog;
        auto* notice = dialog.page();
        if (!notice)
            return;
        notice->setInputs({target, {resume}, !position.id.empty()});
        dialog.execPage();
        refreshRecruitPositions();
        // A notice arranges a round (and takes a candidate into the first):
        // the interview lists follow, also for one that may have gone.
        if (notice->results().sent || notice->results().maybeSent) {
            QString id = toQString(resume.id);
            AppContext::instance().notifyPageObjects(NoticeRecruitStepTaken, &id);
        }
        return;
    }
    PageDialog<Obj_Retransmission> dialog;
    auto* forward = dialog.page();
    if (!forward)
        return;
    // Opened from a position's applicant: sent as that position's applicant.
    forward->setInputs({{resume}, target, !position.id.empty()});
    dialog.execPage();
}

void Obj_RsmShow::forwardResume()
{
    sendToPosition(false);
}

void Obj_RsmShow::interviewNotice()
{
    sendToPosition(true);
}

void Obj_RsmShow::chatWithSeeker()
{
    // The chat shows the person as the resume does, also where the chat
    // service has no card of the account.
    FriendInfoRecord card;
    card.accountId = resume.accountId;
    card.jobSeekerVo = resume.jobSeekerVo;
    card.jobSeekerVo.id = resume.accountId;
    card.educationalExperienceVo = highestEducation(resume);
    card.worklong = resume.workLong;
    card.resId = resume.id;
    social::keepSeekerCard(card);
    emit socialAction(7, QStringList{toQString(resume.accountId)});
}

void Obj_RsmShow::onlineChat()
{
    if (resume.accountId.empty())
        return;
    if (bought) {
        chatWithSeeker();
        return;
    }
    if (center().getPersonalConfig(QStringLiteral("isShowBuyDlg")) == QLatin1String("0")) {
        saveToPool(false, true);
        return;
    }
    PageDialog<Obj_BuyRsmCfg> dialog;
    auto* page = dialog.page();
    if (!page)
        return;
    dialog.execPage();
    // The buy confirmation's answers: whether to go on, and whether to ask
    // again next time.
    const bool confirmed = page->results().answered;
    const QString showBuyDialog = page->results().showAgain;
    center().setPersonalConfig(QStringLiteral("isShowBuyDlg"), showBuyDialog);
    // The dialog named the price: it is not asked again.
    if (confirmed)
        saveToPool(true, true);
}

void Obj_RsmShow::saveToPool(bool priceConfirmed, bool chatAfter)
{
    ResumeActions::PoolSave run;
    if (!ResumeActions::askPoolSave(QVector<ResumeRecord>{resume}, true, priceConfirmed, run))
        return;
    startAction(std::move(run), &ResumeActions::runPoolSave,
                [this, chatAfter](ResumeActions::PoolSave& r, const QString& error) {
                    m_tellBought = r.result == 0 || r.result == ResultUnanswered;
                    if (!ResumeActions::reportPoolSave(r, error, this, true)) {
                        // It may have been kept and paid: the window shows
                        // what the platform holds now.
                        if (r.result == ResultUnanswered)
                            fetch();
                        return;
                    }
                    // Bought: the contact, the balance and the actions as
                    // they are now.
                    fetch();
                    if (chatAfter)
                        chatWithSeeker();
                });
}

void Obj_RsmShow::printResume()
{
    // The print document is the platform's.
    if (refusedOffline(QStringLiteral("打印简历")))
        return;
    struct PrintRun
    {
        ResumeRecord resume;
        QVector<QString> files; // out
        int result = -1;        // out
    };
    startAction(
        PrintRun{resume, {}, -1},
        [](PrintRun& r) { r.result = center().getPrintDocument(QVector<ResumeRecord>{r.resume}, r.files); },
        [](PrintRun& r, const QString&) {
            if (r.result != ResultOk) {
                MsgBox::showTip(printDocumentFailure(r.result, QStringLiteral("打印")));
                return;
            }
            if (!r.files.isEmpty())
                printFile(r.files.first());
        });
}

void Obj_RsmShow::saveEvaluation(QString p1, QString p2, QString p3, QString p4, QString p5, QString p6, QString p7,
                                 QString p8, QString p9)
{
    if (refusedOffline(QStringLiteral("保存评价")))
        return;
    if (p1.isEmpty()) {
        MsgBox::showTip(QStringLiteral("请输入评价内容!"));
        return;
    }
    CommentResumeRecord c = resume.commentResumeVo;
    c.resId = resume.id;
    c.content = toRecordText(p1);
    c.attitude = toRecordText(p2);
    c.languageAbility = toRecordText(p3);
    c.leadership = toRecordText(p4);
    c.problemSolvingAbility = toRecordText(p5);
    c.professionalKnowledge = toRecordText(p6);
    c.interest = toRecordText(p7);
    c.challenging = toRecordText(p8);
    c.responsibility = toRecordText(p9);
    struct EvaluationRun
    {
        CommentResumeRecord comment; // in, and out as saved (id, author)
        int result = -1;             // out
    };
    startAction(
        EvaluationRun{c, -1}, [](EvaluationRun& r) { r.result = center().saveCommentResume(r.comment); },
        [this](EvaluationRun& r, const QString&) {
            if (r.result == ResultUnanswered) {
                MsgBox::showTip(unansweredWriteText(QStringLiteral("保存"), QStringLiteral("请稍后查看评价"),
                                                    QStringLiteral("保存一次")));
                return;
            }
            if (r.result != ResultOk) {
                MsgBox::showTip(QStringLiteral("保存失败!"));
                return;
            }
            CommentResumeRecord& saved = r.comment;
            saved.commentTime = qk::toStdString(currentDateTimeString());
            resume.commentResumeVo = saved;
            // The list holds record text, as a fetched resume would.
            resume.commentResumeVos.push_back(saved);
            appendEvaluation(saved);
            callPage(contract.clearEvaluation);
            // The lists that show the resume's latest evaluation read it again.
            QString id = toQString(resume.id);
            AppContext::instance().notifyPageObjects(NoticeResumeEvaluated, &id);
            MsgBox::showSuccess(QStringLiteral("保存成功!"));
        });
}

void Obj_RsmShow::setStep(const QString& code, const QString& reason)
{
    RecruitSteps::StepRun run;
    run.positionId = toQString(position.id);
    run.resumeId = toQString(resume.id);
    run.reason = reason;
    run.code = code;
    startAction(std::move(run), &RecruitSteps::runStep, [this](RecruitSteps::StepRun& r, const QString&) {
        if (r.result != ResultOk) {
            MsgBox::showTip(RecruitSteps::refusal(r));
            // The window shows the stage as it is, and the steps it allows.
            if (r.known && !r.current.isEmpty() && r.current != statusCode)
                stepTaken(r.current);
            return;
        }
        stepTaken(r.code);
        MsgBox::showSuccess(QStringLiteral("设置成功!"));
    });
}

void Obj_RsmShow::stepTaken(const QString& code)
{
    // Every part of the window that shows the stage shows the new one, and
    // the opener's list is reloaded when the window closes.
    statusCode = code;
    resultFlag = 1;
    showStatusBlock();
    refreshRecruitPositions();
    // The lists of other screens that show her follow at once.
    QString id = toQString(resume.id);
    AppContext::instance().notifyPageObjects(NoticeRecruitStepTaken, &id);
}

void Obj_RsmShow::fristInterview()
{
    setStep(QStringLiteral("10"), QString());
}

void Obj_RsmShow::secondInterview()
{
    setStep(QStringLiteral("11"), QString());
}

void Obj_RsmShow::injob()
{
    // Hired is final: asked first, as the candidate lists ask.
    if (MsgBox::askYesNo(QStringLiteral("确定录用选中的简历入职吗?")) != MsgBtnYes)
        return;
    setStep(QStringLiteral("91"), QString());
}

void Obj_RsmShow::outInterview()
{
    PageDialog<Obj_OutOfView_dlg> dialog;
    QString reason;
    if (auto* out = dialog.page()) {
        dialog.execPage();
        reason = out->results().reason;
    }
    if (reason.isEmpty())
        return;
    setStep(QStringLiteral("90"), reason);
}

void Obj_RsmShow::backRecruit()
{
    RecruitSteps::BackRun run;
    run.positionId = toQString(position.id);
    run.resumeId = toQString(resume.id);
    run.from = statusCode;
    startAction(std::move(run), &RecruitSteps::runBack, [this](RecruitSteps::BackRun& r, const QString& error) {
        if (r.result == ResultUnanswered) {
            MsgBox::showTip(unansweredWriteText(QStringLiteral("回退"), QStringLiteral("请稍后查看这份简历的招聘状态"),
                                                QStringLiteral("回退一次")));
            return;
        }
        if (r.result != ResultOk || r.codes.size() != 1) {
            MsgBox::showTip(r.result != ResultOk && !error.isEmpty() ? QStringLiteral("回退失败：") + error
                                                                     : QStringLiteral("回退失败!"));
            return;
        }
        stepTaken(r.codes.first());
        MsgBox::showSuccess(QStringLiteral("回退成功!"));
    });
}

// --- the shared resume actions -----------------------------------------------

void Obj_RsmShow::setCandicate()
{
    // The window's own positions table shows the new application.
    if (ResumeActions::setCandicate(QVector<ResumeRecord>{resume}, true))
        refreshRecruitPositions();
}

void Obj_RsmShow::saveTalentlog()
{
    saveToPool(false, false);
}

void Obj_RsmShow::saveFavorites()
{
    ResumeActions::FavouriteSave run;
    if (!ResumeActions::askFavouriteSave(QVector<ResumeRecord>{resume}, run))
        return;
    startAction(std::move(run), &ResumeActions::runFavouriteSave,
                [this](ResumeActions::FavouriteSave& r, const QString& error) {
                    ResumeActions::reportFavouriteSave(r, error, this);
                });
}

bool Obj_RsmShow::mayClose()
{
    QWebFrame* frame = curFrame();
    const bool typed = frame
                       && frame
                              ->evaluateJavaScript(
                                  QStringLiteral("(function(){var e=document.getElementById('evalContent');"
                                                 "return !!e && e.value.replace(/\\s+/g,'') !== '';})()"))
                              .toBool();
    return !typed || MsgBox::askYesNo(QStringLiteral("评价尚未保存,确定关闭吗?")) == MsgBtnYes;
}
