#include "pages/positions/Obj_WorkBench.h"
#include "pages/common/Unanswered.h"
#include "pages/positions/PositionLists.h"

#include "app/framework/AppContext.h"
#include "pages/resumes/DetailDialogs.h"
#include "pages/common/ResumeRows.h"
#include "app/framework/FormatStr.h"
#include "app/framework/HtmlWidgetModel.h"
#include "convert/ColleagueName.h"
#include "app/framework/PageText.h"
#include "app/widgets/DesktopLooks.h"
#include "app/widgets/MsgBox.h"
#include "convert/LoginUserRecord.h"
#include "convert/QtText.h"
#include "convert/SocialRecords.h"
#include "data/center/DataCenterOpt.h"
#include "data/localdb/CodeItem.h"
#include "pages/account/Obj_InterviewRecord.h"
#include "pages/account/SystemMessages.h"
#include "pages/common/Obj_OutOfView_dlg.h"
#include "pages/common/Offline.h"
#include "pages/positions/Obj_InterviewNotify.h"
#include "pages/positions/Obj_PosMgr.h"
#include "pages/positions/Obj_Retransmission.h"
#include "pages/resumes/Obj_RsmSearchMgr.h"
#include "pages/sharing/ColleagueCards.h"
#include "pages/sharing/Obj_ShareRsm_SysRec.h"

#include <QDate>
#include <QWebView>

using qk::toQString;

namespace {

// Whether a recommended resume has reached a stage at its position (a
// candidate or beyond): "-1" applied and "" not there yet do not count.
bool alreadyInStage(const ResumeRecord& resume)
{
    return !resume.recruitmentStatus.empty() && resume.recruitmentStatus != "-1";
}
// The platform's day: its lists are of its clock's days.
QString today()
{
    const QDate d = DataCenterOpt::instance()->platformToday();
    return QString::asprintf("%4d-%02d-%02d", d.year(), d.month(), d.day());
}
} // namespace

const Obj_WorkBench::Contract Obj_WorkBench::contract;

Obj_WorkBench::Obj_WorkBench() : Obj_Base(contract, nullptr)
{
    makeImportLink();
    connect(&checkTimer, &QTimer::timeout, this, &Obj_WorkBench::checkFun);
}

Obj_WorkBench::~Obj_WorkBench()
{
    // A menu open as the page goes holds the notices off no more.
    keepNoticesOff(QRect());
    stopImports();
    stopWorker();
}

void Obj_WorkBench::pageLoaded()
{
    // A page loaded anew shows nothing yet (no menu either): everything is
    // drawn.
    for (QString& text : scriptTexts)
        text.clear();
    keepNoticesOff(QRect());
    requestFeeds(AllFeeds);
    // Offline nothing is checked; a reload restarts the interval.
    if (DataCenterOpt::instance()->getLoginMode() != 2 && !stopping)
        checkTimer.start(CheckIntervalMs);
}

bool Obj_WorkBench::notify(int kind, void* arg)
{
    if (kind == NoticeSystemMessages && !stopping) {
        // The messages first; a share read or received changes the unread
        // count beside the received shares too, read by the pass after.
        requestFeeds(WF_SystemMessages);
        startWork();
        requestFeeds(WF_Counts);
        startWork();
    }
    if (kind == NoticeShutdown)
        stopImports();
    if (kind == NoticeRecruitStepTaken && !stopping) {
        // A step taken in a resume window (opened here or elsewhere) moves
        // or takes her off both interview lists, and a recommendation shows
        // the stage she reached: the one reload of that step.
        requestFeeds(WF_TodayInterviews | WF_PendingInterviews | WF_Recommended);
        startWork();
    }
    if (kind == NoticePoolSynchronised && !stopping) {
        // The pool count follows the synchronisation that changed it.
        requestFeeds(WF_Counts);
        startWork();
    }
    return Obj_Base::notify(kind, arg);
}

void Obj_WorkBench::pageShown()
{
    requestFeeds(AllFeeds);
    startWork();
}

void Obj_WorkBench::requestFeeds(int bits)
{
    refreshMask.fetch_or(bits);
}

void Obj_WorkBench::startWork()
{
    // A request made while a pass runs is picked up by the next one,
    // started when this one is handed back.
    if (loading() || refreshMask.load() == 0)
        return;
    FeedRun run;
    run.bits = refreshMask.exchange(0);
    // A failed fetch leaves the lists as they were.
    run.todayInterviews = todayInterviews;
    run.pendingInterviews = pendingInterviews;
    run.friendPositions = friendPositions;
    run.systemMessages = systemMessages;
    run.newSystemResumes = newSystemResumes;
    startLoad(
        std::move(run), [](FeedRun& r) { buildFeeds(r); }, [this](FeedRun& r) { feedsBuilt(r); });
}

void Obj_WorkBench::feedsBuilt(FeedRun& r)
{
    if (!r.newMessage.friendId.empty()) {
        const FriendNewPositionMessageRecord& m = r.newMessage;
        emit socialAction(18, {toQString(m.friendId), toQString(m.friendName), toQString(m.positionName),
                               toQString(m.positionId), toQString(m.comId)});
    }
    if (r.bits & WF_Counts) {
        hasReleasedPositions = r.hasReleasedPositions;
        newSystemResumes = r.newSystemResumes;
    }
    if (r.bits & WF_TodayInterviews) {
        todayInterviews = std::move(r.todayInterviews);
        todayFailure = r.todayFailure;
    }
    if (r.bits & WF_PendingInterviews) {
        pendingInterviews = std::move(r.pendingInterviews);
        pendingFailure = r.pendingFailure;
    }
    if (r.bits & WF_FriendPositions)
        friendPositions = std::move(r.friendPositions);
    if (r.bits & WF_SystemMessages)
        systemMessages = std::move(r.systemMessages);
    if (r.bits & WF_Recommended)
        recommendedResumes = std::move(r.recommended);
    for (int feed = 0; feed < FeedCount; ++feed) {
        if (r.scripts[feed].isEmpty())
            continue;
        // Drawn again only when it changed, so that an open menu of the
        // list stays with its row.
        const bool same = scriptTexts[feed] == r.scripts[feed];
        scriptTexts[feed] = r.scripts[feed];
        if (same && (feed == 1 || feed == 2))
            continue;
        dataRefresh(feed);
    }
    startWork();
}

void Obj_WorkBench::buildFeeds(FeedRun& r)
{
    DataCenterOpt* dc = DataCenterOpt::instance();
    if (r.bits & WF_NewMessageCheck)
        newMessageCheck(r);
    if (r.bits & WF_Counts) {
        // The received shares as their list counts them, the unread ones
        // beside: the platform counts only the unread.
        SearcherQueryParam received;
        received.pageNo = 1;
        received.pageSize = 1;
        QVector<ShareFriendResumeRecord> firstShare;
        // Offline only the pool is at hand: the platform's counts are
        // unknown, not 0.
        const bool online = dc->getLoginMode() == LoginModeOnline;
        const bool sharesRead = online
                                && dc->getShareResumeRecordVos(QString(), QString(), QString(), received, firstShare)
                                       == 0;
        const int unreadShares = sharesRead ? dc->getShareFriendResumeRecordCount() : -1;
        if (online && ((r.bits & WF_NewResumeCount) || r.newSystemResumes < 0))
            r.newSystemResumes = dc->countNewSystemResume();
        const int counts[] = {online ? dc->getReleasePositionCount() : -1,
                              sharesRead ? int(received.totalCount) : -1,
                              online ? r.newSystemResumes : -1,
                              dc->getTalentPoolResumeCount(),
                              online ? dc->getCanShareResumeCount() : -1,
                              online ? dc->getShareResumeRecordCount() : -1};
        // Unknown is not none: the hint to release one needs a read 0.
        r.hasReleasedPositions = counts[0] != 0;
        QStringList args;
        for (int n : counts)
            args << (n == -1 ? QString() : QString::number(n));
        args << (unreadShares > 0 ? QString::number(unreadShares) : QString());
        r.scripts[0] = pageCallText(contract.setData, args);
    }
    if (r.bits & WF_TodayInterviews)
        buildInterviews(r, false);
    if (r.bits & WF_PendingInterviews)
        buildInterviews(r, true);
    if (r.bits & WF_FriendPositions)
        buildFriendPositions(r);
    if (r.bits & WF_SystemMessages)
        buildSystemMessages(r);
    if (r.bits & WF_Recommended)
        buildRecommended(r);
}

void Obj_WorkBench::newMessageCheck(FeedRun& r)
{
    DataCenterOpt::instance()->getNewMessage(r.newMessage);
    // Shown once: the server forgets the notice.
    if (!r.newMessage.friendId.empty())
        DataCenterOpt::instance()->deleteSystemNotice(toQString(r.newMessage.msgId));
}

void Obj_WorkBench::checkFun()
{
    // The lists and counts follow what another client or the platform
    // changed meanwhile; a list that did not change is not drawn again.
    requestFeeds(WF_NewMessageCheck | WF_Counts | WF_TodayInterviews | WF_PendingInterviews);
    startWork();
    // A scan waits until the imports of the last one have ended: a file is
    // listed again only once it carries its mark.
    if (stopping || backgroundRunning())
        return;
    totalImported = totalFailed = 0;
    notImported.clear();
    // The record as it is: no counters fetched on the GUI thread for this.
    const LoginUserRecord* user = DataCenterOpt::instance()->loginUserRecord();
    startImportJob(AIJ_Scan, QStringList(), user ? toQString(user->user.userInfoVo.id) : QString());
}

void Obj_WorkBench::showImportState(QString text)
{
    if (!stopping)
        callPage(contract.setImportState, {text, QStringLiteral("0")});
}

void Obj_WorkBench::showImportOutcome(const QString& text)
{
    if (!stopping)
        callPage(contract.setImportState, {text, QStringLiteral("1")});
}

void Obj_WorkBench::buildRecommended(FeedRun& r)
{
    DataCenterOpt* dc = DataCenterOpt::instance();
    // Emptied first: after a failed fetch the list stays empty.
    QVector<ResumeRecord>& list = r.recommended;
    list.clear();
    // A list the platform did not give is not "none today".
    const QString failure = workingOffline() ? QStringLiteral("离线模式下无法查看推荐的简历，请在线登录后再试。")
                            : dc->getDailyRecommendResumeBy(today(), list) == ResultOk
                                ? QString()
                                : listNotReadNote(QStringLiteral("今天推荐的简历"));
    if (!failure.isEmpty())
        list.clear();
    FormatStr_Json json;
    for (int i = 0; i < list.size(); ++i) {
        const ResumeRecord& resume = list.at(i);
        const JobSeekerRecord& seeker = resume.jobSeekerVo;
        FormatStr_JsonRecord row;
        row.setValue(QStringLiteral("age"), yearsUntilNow(toQString(seeker.birthday)));
        row.setValue(QStringLiteral("edu"),
                     dc->getCodeNames(CodeEducation, toQString(resume.educationalExperienceVo.education)));
        row.setValue(QStringLiteral("id"), QString::number(i));
        row.setValue(QStringLiteral("name"), toQString(seeker.name));
        row.setValue(QStringLiteral("nowaddr"), dc->getCodeName(CodeDistrict, toQString(seeker.nowAddress)));
        row.setValue(QStringLiteral("opt"), QStringLiteral("设为候选人"));
        // A resume that has reached a stage at the position is no
        // recommendation to act on any more: its stage is shown.
        if (alreadyInStage(resume))
            row.setValue(QStringLiteral("stage"),
                         dc->getCodeName(CodeRecruitStatus, toQString(resume.recruitmentStatus)));
        row.setValue(QStringLiteral("posname"), toQString(resume.positionName));
        row.setValue(QStringLiteral("sex"), personGender(seeker.gender));
        row.setValue(QStringLiteral("workyear"), dc->getCodeNames(CodeWorkYears, toQString(resume.workLong)));
        row.format();
        json.rows << row.text;
    }
    json.format();
    r.scripts[3] = pageCallText(contract.setData_recView, {json.text, failure});
}

void Obj_WorkBench::setCandicate(int iIndex)
{
    QString positionId;
    QString resumeId;
    if (iIndex < 0 || iIndex >= recommendedResumes.size())
        return;
    positionId = toQString(recommendedResumes.at(iIndex).positionId);
    resumeId = toQString(recommendedResumes.at(iIndex).id);
    const bool already = alreadyInStage(recommendedResumes.at(iIndex));
    if (already) {
        MsgBox::showTip(QStringLiteral("该简历已是这个职位的候选人!"));
        return;
    }
    struct Run
    {
        QString positionId, resumeId; // in
        int result = -1;              // out
    };
    startAction(
        Run{positionId, resumeId, -1},
        [](Run& r) { r.result = DataCenterOpt::instance()->setToARPositionCandidate(r.positionId, r.resumeId); },
        [this](Run& r, const QString&) {
            if (r.result != 0) {
                MsgBox::showTip(
                    r.result == ResultUnanswered ? unansweredWriteText(
                        QStringLiteral("设置"), QStringLiteral("请稍后在候选人中查看"), QStringLiteral("设置一次"))
                                                 : QStringLiteral("设置失败!"));
                return;
            }
            emit ObjMsg(ObjMessage(OM_UserDataReload));
            requestFeeds(WF_Recommended);
            MsgBox::showSuccess(QStringLiteral("设置成功!"));
            startWork();
        });
}

// --- actions on the lists' entries ---------------------------------------------

bool Obj_WorkBench::interviewAt(int list, int row, InterviewResumeRecord& out)
{
    const QVector<InterviewResumeRecord>* entries = list == 0   ? &todayInterviews
                                                    : list == 1 ? &pendingInterviews
                                                                : nullptr;
    if (!entries || row < 0 || row >= entries->size())
        return false;
    out = entries->at(row);
    return true;
}

void Obj_WorkBench::showPosition(int iIndex, QString image)
{
    if (iIndex < 0 || iIndex >= friendPositions.size())
        return;
    const FriendPositionRecord entry = friendPositions.at(iIndex);
    PageDialog<Obj_ShareRsm_SysRec> dialog;
    auto* share = dialog.page();
    if (!share)
        return;
    Obj_ShareRsm_SysRec::Inputs inputs;
    inputs.position = entry.positionVo;
    inputs.friendAccountId = toQString(entry.friendInfoVo.accountId);
    inputs.friendCompanyId = toQString(entry.friendInfoVo.comId);
    inputs.friendName = toQString(qk::colleagueName(entry.friendInfoVo));
    inputs.friendPicture = image; // the picture the bench shows, already an address the page loads
    share->setInputs(inputs);
    dialog.execPage();
}

void Obj_WorkBench::showSysMsg(QString p1)
{
    const int i = p1.toInt();
    if (i < 0 || i >= systemMessages.size())
        return;
    const ReceiveMessageRecord message = systemMessages.at(i);
    openSystemMessage(this, message);
    if (message.readFlag == "1")
        return;
    for (ReceiveMessageRecord& m : systemMessages) {
        if (m.id == message.id)
            m.readFlag = "1";
    }
    // The header's unread count follows the read at once.
    startAction(
        toQString(message.id), [](QString& id) { DataCenterOpt::instance()->modifyReadFlag(id); },
        [this](QString&, const QString&) { emit ObjMsg(OM_RefreshStatus); }, WhenBusy::Queue);
}

void Obj_WorkBench::showInterviewNty(int iIndex, QString p1)
{
    InterviewResumeRecord entry;
    if (!interviewAt(iIndex, p1.toInt(), entry))
        return;
    PageDialog<Obj_InterviewRecord> dialog;
    auto* record = dialog.page();
    if (!record)
        return;
    ResumeRecord resume = entry.resumeVo;
    resume.interviewMessageVo = entry.interviewMessageVo;
    if (resume.applicantResumeId.empty())
        resume.applicantResumeId = entry.interviewMessageVo.pcId;
    // The dialog looks the application's date up at this position.
    if (resume.positionId.empty())
        resume.positionId = entry.positionVo.id;
    record->setInputs({resume});
    dialog.execPage();
    if (record->results().changed) {
        requestFeeds(WF_TodayInterviews | WF_PendingInterviews);
        startWork();
    }
}

void Obj_WorkBench::showRsmDetail_today(int iIndex)
{
    InterviewResumeRecord entry;
    if (!interviewAt(0, iIndex, entry))
        return;
    // What the window changes comes back by its notice.
    execPositionResumeDetail(entry.resumeVo, entry.positionVo, toQString(entry.resumeVo.recruitmentStatus));
}

void Obj_WorkBench::showRsmDetail_history(int iIndex)
{
    InterviewResumeRecord entry;
    if (!interviewAt(1, iIndex, entry))
        return;
    // What the window changes comes back by its notice.
    execPositionResumeDetail(entry.resumeVo, entry.positionVo, toQString(entry.resumeVo.recruitmentStatus));
}

QString Obj_WorkBench::getMenuItemLst(int iLst, int iRow)
{
    InterviewResumeRecord entry;
    if (interviewAt(iLst, iRow, entry)) {
        if (entry.resumeVo.recruitmentStatus == "10")
            return QStringLiteral("0:1:2:3:4:5");
        if (entry.resumeVo.recruitmentStatus == "11")
            return QStringLiteral("1:2:3:4:5");
        // Hired or out takes no interview until it is rolled back.
        if (entry.resumeVo.recruitmentStatus == "90" || entry.resumeVo.recruitmentStatus == "91")
            return QStringLiteral("3:5");
    }
    return QStringLiteral("3:4:5");
}

void Obj_WorkBench::menuClick(QString p1, QString p2, QString p3)
{
    InterviewResumeRecord entry;
    if (!interviewAt(p1.toInt(), p2.toInt(), entry))
        return;
    // A step moves the candidate in both lists (out or hired leaves both):
    // both are fetched again.
    const int refreshBits = p1 == QLatin1String("0") || p1 == QLatin1String("1")
                                ? WF_TodayInterviews | WF_PendingInterviews
                                : 0;
    const auto refresh = [this, refreshBits] {
        requestFeeds(refreshBits);
        startWork();
    };
    // A step of the candidate on the platform: status "" takes the last
    // step back.
    struct Step
    {
        QString positionId, resumeId, reason, status; // in
        QString from;                                 // in: the stage a step back leaves
        int result = -1;                              // out
    };
    const auto answer = [this, refresh](const QString& status, const QString& reason, const InterviewResumeRecord& e) {
        startAction(
            Step{toQString(e.positionVo.id), toQString(e.resumeVo.id), reason, status,
                 toQString(e.resumeVo.recruitmentStatus), -1},
            [](Step& s) {
                DataCenterOpt* dc = DataCenterOpt::instance();
                QStringList unused;
                s.result = s.status.isEmpty() ? dc->updateBackRecruitStatus(s.positionId, s.resumeId, unused, s.from)
                                              : dc->setRecruitStatus(s.positionId, s.resumeId, s.reason, s.status);
            },
            [refresh](Step& s, const QString& error) {
                if (s.result == ResultOk) {
                    MsgBox::showSuccess(QStringLiteral("设置成功!"));
                    refresh();
                } else if (s.result == ResultUnanswered) {
                    MsgBox::showTip(unansweredWriteText(QStringLiteral("设置"), QStringLiteral("请稍后查看"),
                                                        QStringLiteral("设置一次")));
                    refresh();
                } else {
                    // A step back says why it went nowhere.
                    MsgBox::showTip(s.status.isEmpty() && !error.isEmpty() ? QStringLiteral("设置失败：") + error
                                                                           : QStringLiteral("设置失败!"));
                }
            });
    };
    // Hired is final: asked first, as the candidate lists ask.
    if (p3 == QLatin1String("item1") && MsgBox::askYesNo(QStringLiteral("确定录用选中的简历入职吗?")) != MsgBtnYes)
        return;
    if (p3 == QLatin1String("item0") || p3 == QLatin1String("item1")) {
        answer(p3 == QLatin1String("item0") ? QStringLiteral("11") : QStringLiteral("91"), QString(), entry);
    } else if (p3 == QLatin1String("item2")) {
        QString reason;
        {
            PageDialog<Obj_OutOfView_dlg> dialog;
            auto* out = dialog.page();
            dialog.execPage();
            if (out)
                reason = out->results().reason;
        }
        if (reason.isEmpty())
            return;
        answer(QStringLiteral("90"), reason, entry);
    } else if (p3 == QLatin1String("item3")) {
        answer(QString(), QString(), entry);
    } else if (p3 == QLatin1String("item4")) {
        PageDialog<Obj_InterviewNotify> dialog;
        auto* notice = dialog.page();
        if (!notice)
            return;
        // The entry's interview goes with the candidate: the notice offers its time.
        ResumeRecord candidate = entry.resumeVo;
        candidate.interviewMessageVo = entry.interviewMessageVo;
        notice->setInputs({entry.positionVo, {candidate}, true});
        dialog.execPage();
        if (notice->results().sent || notice->results().maybeSent)
            refresh();
    } else if (p3 == QLatin1String("item5")) {
        PageDialog<Obj_Retransmission> dialog;
        auto* forward = dialog.page();
        if (!forward)
            return;
        forward->setInputs({{entry.resumeVo}, entry.positionVo, true});
        dialog.execPage();
    }
}

void Obj_WorkBench::buildFriendPositions(FeedRun& r)
{
    DataCenterOpt* dc = DataCenterOpt::instance();
    QVector<FriendPositionRecord>& list = r.friendPositions;
    // Friends' positions are the platform's: offline the block says why it
    // is empty instead of "none".
    if (workingOffline()) {
        list.clear();
        FormatStr_Json none;
        none.format();
        r.scripts[4] = pageCallText(contract.setData_friendPos,
                                    {none.text, QStringLiteral("离线模式下无法查看好友职位，请在线登录后再试。")});
        return;
    }
    // Only a failed call (1) is tried again, five times at most.
    int read = ResultOk;
    for (int attempt = 1; attempt <= 5; ++attempt) {
        read = dc->searchFriendPositions(QString(), QString(), QString(), list);
        if (read != 1)
            break;
        AppContext::instance().log(QStringLiteral("searchFriendPositions fail %1").arg(attempt));
    }
    // A list the platform did not give is not "none".
    if (read != ResultOk) {
        list.clear();
        FormatStr_Json none;
        none.format();
        r.scripts[4] = pageCallText(contract.setData_friendPos,
                                    {none.text, listNotReadNote(QStringLiteral("好友发布的职位"))});
        return;
    }
    FormatStr_Json json;
    for (int i = 0; i < list.size() && i < 3; ++i) {
        const FriendPositionRecord& entry = list.at(i);
        const QString picture = toQString(entry.friendInfoVo.userInfoVo.photo);
        FormatStr_JsonRecord row;
        row.setValue(QStringLiteral("comid"), toQString(entry.friendInfoVo.accountId));
        row.setValue(QStringLiteral("detail"), toQString(entry.positionVo.positionName));
        row.setValue(QStringLiteral("image"),
                     picture.isEmpty() ? QStringLiteral("../downloads/default/hr_head.png") : toLocalFileUrl(picture));
        row.setValue(QStringLiteral("name"), toQString(qk::colleagueName(entry.friendInfoVo)));
        row.setValue(QStringLiteral("posid"), toQString(entry.positionVo.id));
        row.setValue(QStringLiteral("posname"), toQString(entry.positionVo.positionName));
        row.setValue(QStringLiteral("time"), toQString(entry.positionVo.startDate));
        row.format();
        json.rows << row.text;
    }
    json.format();
    r.scripts[4] = pageCallText(contract.setData_friendPos, {json.text});
}

void Obj_WorkBench::buildSystemMessages(FeedRun& r)
{
    DataCenterOpt* dc = DataCenterOpt::instance();
    QVector<ReceiveMessageRecord>& list = r.systemMessages;
    if (workingOffline()) {
        list.clear();
        FormatStr_Json none;
        none.format();
        r.scripts[5] = pageCallText(contract.setData_sysmsg,
                                    {none.text, QStringLiteral("离线模式下无法查看系统消息，请在线登录后再试。")});
        return;
    }
    int read = ResultOk;
    for (int attempt = 1; attempt <= 5; ++attempt) {
        SearcherQueryParam page;
        page.pageNo = 1;
        page.pageSize = 10;
        read = dc->getSystemNotice(QString(), QString(), page, list);
        if (read != 1)
            break;
        AppContext::instance().log(QStringLiteral("GetSysMsg fail %1").arg(attempt));
    }
    if (read != ResultOk) {
        list.clear();
        FormatStr_Json none;
        none.format();
        r.scripts[5] = pageCallText(contract.setData_sysmsg, {none.text, listNotReadNote(QStringLiteral("系统消息"))});
        return;
    }
    QStringList senders;
    for (const ReceiveMessageRecord& message : qAsConst(list))
        senders << toQString(message.sendAccountId);
    learnColleagueNames(senders);
    FormatStr_Json json;
    for (int i = 0; i < list.size(); ++i) {
        const ReceiveMessageRecord& message = list.at(i);
        FormatStr_JsonRecord row;
        row.setValue(QStringLiteral("detail"), toQString(message.content));
        row.setValue(QStringLiteral("id"), QString::number(i));
        row.setValue(QStringLiteral("name"), toQString(qk::colleagueNameOf(message.sendAccountId, std::string(),
                                                                           std::string(), message.sendAccountName)));
        row.setValue(QStringLiteral("time"), toQString(message.receiveTime).left(10));
        row.format();
        json.rows << row.text;
    }
    json.format();
    r.scripts[5] = pageCallText(contract.setData_sysmsg, {json.text});
}

void Obj_WorkBench::buildInterviews(FeedRun& r, bool pending)
{
    DataCenterOpt* dc = DataCenterOpt::instance();
    // A failed fetch leaves the list it had.
    QVector<InterviewResumeRecord>& list = pending ? r.pendingInterviews : r.todayInterviews;
    const int read = pending ? dc->getPendingInterviewResumeVos(today(), list)
                             : dc->getInterviewResumeVos(today(), list);
    // A list that could not be read is not an empty one: said, with why.
    QString& failure = pending ? r.pendingFailure : r.todayFailure;
    failure.clear();
    if (read != ResultOk) {
        const QString why = dc->lastCallReason();
        failure = QStringLiteral("%1无法读取%2")
                      .arg(pending ? QStringLiteral("待面试的安排") : QStringLiteral("今天的面试安排"),
                           why.isEmpty() ? QString() : QStringLiteral(":") + why);
    }
    FormatStr_Json json;
    for (int i = 0; i < list.size(); ++i) {
        const InterviewResumeRecord& entry = list.at(i);
        const JobSeekerRecord& seeker = entry.resumeVo.jobSeekerVo;
        const InterviewMessageRecord& message = entry.interviewMessageVo;
        FormatStr_JsonRecord row;
        row.setValue(QStringLiteral("id"), QString::number(i));
        row.setValue(QStringLiteral("name"), toQString(seeker.name));
        row.setValue(QStringLiteral("phone"), toQString(seeker.mobilePhone));
        row.setValue(QStringLiteral("posname"), toQString(entry.positionVo.positionName));
        row.setValue(QStringLiteral("progress"),
                     dc->getCodeNames(CodeRecruitStatus, toQString(entry.resumeVo.recruitmentStatus)));
        row.setValue(QStringLiteral("sex"), personGender(seeker.gender));
        // The time stays the time; a missed interview's reason has its own key.
        row.setValue(QStringLiteral("time"), interviewTimeText(toQString(message.interviewTime)));
        // A round that did not take place, in the position manager's words.
        const QString outcome = interviewOutcome(message);
        if (!outcome.isEmpty())
            row.setValue(QStringLiteral("missed"), outcome);
        row.format();
        json.rows << row.text;
    }
    json.format();
    r.scripts[pending ? 2 : 1] = pageCallText(pending ? contract.setData_readyView : contract.setData_todayView,
                                              {json.text});
}

void Obj_WorkBench::dataRefresh(int iIndex)
{
    if (iIndex < 0 || iIndex >= FeedCount)
        return;
    if (iIndex == 2 || iIndex == 3) {
        listsLoaded = true;
        updateHint();
    }
    evaluateScript(scriptTexts[iIndex]);
}

void Obj_WorkBench::updateHint()
{
    // Offline the company and the positions are not at hand: said so, not
    // taken for missing.
    if (DataCenterOpt::instance()->getLoginMode() != LoginModeOnline) {
        callPage(contract.showOffline);
        return;
    }
    // The record as it is: nothing fetched on the GUI thread for this.
    const LoginUserRecord* user = DataCenterOpt::instance()->loginUserRecord();
    if (!user || user->company.id.empty()) {
        callPage(contract.showNoCompany);
        return;
    }
    if (!listsLoaded)
        return;
    if (!hasReleasedPositions) {
        callPage(contract.showNoPos);
        return;
    }
    const bool empty = focusTab == 0 ? todayInterviews.isEmpty() : pendingInterviews.isEmpty();
    switch (focusTab) {
    case 0:
    case 1:
        if (empty)
            callPage(contract.showNoRsm, {focusTab == 0 ? todayFailure : pendingFailure});
        else
            callPage(contract.showData);
        break;
    case 2: callPage(contract.showData); break;
    default: break;
    }
}

void Obj_WorkBench::menuPlaced(int left, int top, int width, int height)
{
    QWebView* view = curWebView();
    keepNoticesOff(view && width > 0 && height > 0 ? QRect(view->mapToGlobal(QPoint(left, top)), QSize(width, height))
                                                   : QRect());
}

void Obj_WorkBench::viewFocus(int iIndex)
{
    if (iIndex < 0 || iIndex > 3)
        return;
    focusTab = iIndex;
    updateHint();
    // The tab shows what the platform holds now.
    static const int feeds[] = {WF_TodayInterviews, WF_PendingInterviews, WF_Recommended, 0};
    if (feeds[iIndex] && !stopping) {
        requestFeeds(feeds[iIndex]);
        startWork();
    }
}
