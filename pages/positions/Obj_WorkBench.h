#pragma once
#include "app/framework/Obj_Base.h"
#include "convert/OtherRecords.h"
#include "convert/SocialRecords.h"

#include <QMutex>
#include <QString>

#include <atomic>

// Page object of the home page ("workbench", script name "workBench"): the
// account's counters, built on the object's thread and handed to the page
// feed by feed, and the entry links that switch to the other views.
class Obj_WorkBench : public Obj_Base
{
    Q_OBJECT
public:
    struct Contract : PageContract
    {
        Contract() : PageContract("workBench", {"workbench.html"}) {}
        const PageFunction setData{this, "setData"};
        const PageFunction setData_todayView{this, "setData_todayView"};
        const PageFunction setData_readyView{this, "setData_readyView"};
        const PageFunction setData_recView{this, "setData_recView"};
        const PageFunction setData_friendPos{this, "setData_friendPos"};
        const PageFunction setData_sysmsg{this, "setData_sysmsg"};
        const PageFunction showNoCompany{this, "showNoCompany"};
        const PageFunction showNoPos{this, "showNoPos"};
        const PageFunction showNoRsm{this, "showNoRsm"};
        const PageFunction showData{this, "showData"};
    };
    static const Contract contract;

    // Bits of refreshMask: the feeds still to build.
    enum WorkBenchFeed {
        WF_Counts = 0x01,
        WF_TodayInterviews = 0x02,
        WF_PendingInterviews = 0x04,
        WF_Recommended = 0x08,
        WF_FriendPositions = 0x10,
        WF_SystemMessages = 0x20
    };
    static constexpr int FeedCount = 6;
    static constexpr int AllFeeds = 0x3F;

    Obj_WorkBench();
    ~Obj_WorkBench() override;
    void pageLoaded() override;
    void pageShown() override;

signals:
    void dataRefresh_s(int iIndex);

public slots:
    void dataRefresh(int iIndex);
    void viewApplyResume();
    void viewUpdateResume();
    void viewSysMsg();
    void rechargeBalance();
    void searchResume();
    void pushPosition();
    void viewRecruitStatus();
    void viewResumeStatics();
    void viewReleasingPosition();
    void viewStopPosition();
    void viewToEndPosition();
    void viewToRec_share_rsm();
    void viewToTalentStock();
    void viewToCanShare();
    void viewToFriendPosition();
    void viewToEditCompany();
    void viewToAddpos();
    void viewToImport();
    void viewToAddFrd();
    void viewToShareRecord();
    void viewFocus(int iIndex);
    void setCandicate(int iIndex);

private:
    void requestFeeds(int bits);
    void startWork();
    void buildFeeds(); // worker thread: the feeds whose bits are set
    void updateHint();
    void view(ObjMsgType type);
    void buildInterviews(int bit, int feed, bool pending);
    void buildFriendPositions();
    void buildSystemMessages();
    void buildRecommended();
    void handOver(int bit, int feed, const QString& script);

    // Written by the worker, read on the GUI thread: each replaced as a
    // whole under the lock.
    QMutex textLock;
    QString scriptTexts[FeedCount];
    QVector<InterviewResumeRecord> todayInterviews;
    QVector<InterviewResumeRecord> pendingInterviews;
    QVector<FriendPositionRecord> friendPositions;
    QVector<ReceiveMessageRecord> systemMessages;
    QVector<ResumeRecord> recommendedResumes;
    std::atomic<int> refreshMask{0};
    bool listsLoaded = false;
    std::atomic<bool> hasReleasedPositions{false};
    int focusTab = 0;
};
