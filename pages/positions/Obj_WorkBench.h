#pragma once
#include "app/framework/Obj_Base.h"
#include "convert/OtherRecords.h"
#include "convert/SocialRecords.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QTimer>

#include <atomic>
#include <memory>

// Page object of the home page ("workbench", script name "workBench"): the
// account's counters and lists, built on the object's thread and handed to
// the page feed by feed; the entry links that switch to the other views;
// the actions on the lists' entries; and a check every 30 seconds that
// shows friends' new positions and imports the resume files dropped into
// the watched folders (in the background, one scan or import at a time).
class Obj_WorkBench : public Obj_Base
{
    Q_OBJECT
public:
    struct Contract : PageContract
    {
        Contract() : PageContract({"workbench"}, "workBench", {"workbench.html"}) {}
        const PageFunction setData{this, "setData"};
        const PageFunction setData_todayView{this, "setData_todayView"};
        const PageFunction setData_readyView{this, "setData_readyView"};
        const PageFunction setData_recView{this, "setData_recView"};
        const PageFunction setData_friendPos{this, "setData_friendPos"};
        const PageFunction setData_sysmsg{this, "setData_sysmsg"};
        const PageFunction showNoCompany{this, "showNoCompany"};
        const PageFunction showOffline{this, "showOffline"};
        const PageFunction showNoPos{this, "showNoPos"};
        const PageFunction showNoRsm{this, "showNoRsm"};
        const PageFunction showData{this, "showData"};
        const PageFunction setImportState{this, "setImportState"};
    };
    static const Contract contract;

    // Bits of refreshMask: the feeds still to build.
    enum WorkBenchFeed {
        WF_Counts = 0x01,
        WF_TodayInterviews = 0x02,
        WF_PendingInterviews = 0x04,
        WF_Recommended = 0x08,
        WF_FriendPositions = 0x10,
        WF_SystemMessages = 0x20,
        WF_NewMessageCheck = 0x40,
        // With WF_Counts: the platform's count of new resumes is asked
        // again; without, the last one is shown (the pool's pass and the
        // messages change other counts only).
        WF_NewResumeCount = 0x80
    };
    static constexpr int FeedCount = 6;
    static constexpr int AllFeeds = 0x3F | WF_NewResumeCount;

    // The check's interval, and how long a file must have been left alone
    // before it is taken (one still being copied is not).
    static constexpr int CheckIntervalMs = 30000;
    static int settleSeconds;

    // Kinds of the automatic-import jobs.
    enum AutoImportJobKind { AIJ_Scan = 1, AIJ_Catalog = 2, AIJ_Position = 3 };

    Obj_WorkBench();
    ~Obj_WorkBench() override;
    void pageLoaded() override;
    void pageShown() override;
    // The client shuts down: the check ends and the running import stops
    // after its current file.
    bool notify(int kind, void* arg) override;

    bool checkRunning() const { return checkTimer.isActive(); }
    // No scan or import is running or waiting (GUI thread).
    bool importIdle() const { return !backgroundRunning(); }

    // Qualifying files directly in `folder` (suffix in `suffixes`, at most
    // 10 MiB, left alone for settleSeconds) without an import mark under
    // `key`, appended to `list` as full paths in name order. The files left
    // alone that never qualify go to `skipped`: a mark that changes with
    // the file, and "name：why".
    static void collectImportFiles(const QString& folder, const QStringList& suffixes, QStringList& list,
                                   const QString& key, QList<QPair<QString, QString>>* skipped = nullptr);
    // The server folder of an import job started at `start`.
    static QString importFolderOf(const QDateTime& start, bool catalogue);
    // What the page says when a round of imports has ended: the resumes
    // added, and each file that brought none with its reason.
    static QString importSummary(int imported, const QStringList& notImported);
    // The same after earlier rounds of the day: this round's resumes, and
    // the day's (resumes and files not imported, the newest named first);
    // `notImported` is this round's number of files not imported.
    static QString importSummary(int imported, int dayImported, const QStringList& dayNotImported, int notImported);

public slots:
    void viewApplyResume();
    void viewUpdateResume();
    void viewSysMsg();
    void rechargeBalance();
    void searchResume();
    // The new platform resumes the counter counts, in the resume search.
    void viewNewSystemResumes();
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
    // The assessment page (the company's ability models and their test
    // results), as a dialog.
    void viewTest();
    void viewFocus(int iIndex);
    void showPosition(int iIndex, QString image);
    void showSysMsg(QString p1);
    void checkFun();
    void showInterviewNty(int iIndex, QString p1);
    QString getMenuItemLst(int iLst, int iRow);
    void menuClick(QString p1, QString p2, QString p3);
    // The entries' menu stands at that place of the view (width 0: it
    // closed): the notices keep off it meanwhile.
    void menuPlaced(int left, int top, int width, int height);
    void showRsmDetail_today(int iIndex);
    void showRsmDetail_history(int iIndex);
    void setCandicate(int iIndex);

private slots:
    void showImportState(QString text);

private:
    struct ImportLink;
    struct ImportJob;
    void makeImportLink();
    static void autoImportScan(ImportJob& scan);
    static void runCatalogImport(ImportJob& job);
    static void runPositionImport(ImportJob& job);
    void startImportJob(int kind, const QStringList& files, const QString& hrId);
    void scanDone(const ImportJob& scan);
    void importDone(const ImportJob& job);
    void stopImports();
    // The round's outcome, which the page shows for a while.
    void showImportOutcome(const QString& text);
    // A copy of an interview entry (selector 0 today's, 1 pending); false
    // when there is none at that row.
    bool interviewAt(int list, int row, InterviewResumeRecord& out);

    // A pass over the feeds asked for: the lists as they are in, the
    // fetched lists and each built feed's page call out.
    struct FeedRun
    {
        int bits = 0;
        QVector<InterviewResumeRecord> todayInterviews;
        QVector<InterviewResumeRecord> pendingInterviews;
        // Why a list could not be read (empty: it was read).
        QString todayFailure;
        QString pendingFailure;
        QVector<FriendPositionRecord> friendPositions;
        QVector<ReceiveMessageRecord> systemMessages;
        QVector<ResumeRecord> recommended;
        bool hasReleasedPositions = false;
        int newSystemResumes = -1; // -1: not asked yet
        FriendNewPositionMessageRecord newMessage;
        QString scripts[FeedCount];
    };
    void requestFeeds(int bits);
    void startWork();
    void feedsBuilt(FeedRun& r);
    void dataRefresh(int iIndex);
    // The pass's work: the feeds whose bits are set.
    static void buildFeeds(FeedRun& r);
    static void newMessageCheck(FeedRun& r);
    static void buildInterviews(FeedRun& r, bool pending);
    static void buildFriendPositions(FeedRun& r);
    static void buildSystemMessages(FeedRun& r);
    static void buildRecommended(FeedRun& r);
    void updateHint();
    void view(ObjMsgType type);

    // The last page call of each feed.
    QString scriptTexts[FeedCount];
    QVector<InterviewResumeRecord> todayInterviews;
    QVector<InterviewResumeRecord> pendingInterviews;
    QString todayFailure; // why the last read of the list failed
    QString pendingFailure;
    QVector<FriendPositionRecord> friendPositions;
    QVector<ReceiveMessageRecord> systemMessages;
    QVector<ResumeRecord> recommendedResumes;
    std::atomic<int> refreshMask{0};
    bool listsLoaded = false;
    bool hasReleasedPositions = false;
    int newSystemResumes = -1;
    int focusTab = 0;

    std::shared_ptr<ImportLink> m_importLink;
    QTimer checkTimer;
    // Set when the client shuts down or the page goes: the import jobs stop
    // between files, and their ends touch the page no more.
    std::atomic<bool> stopping{false};
    // What the automatic import brought in this round of the check, and
    // on the day so far.
    int totalImported = 0;
    int totalFailed = 0;
    QStringList notImported;
    QDate importDay;
    int dayImported = 0;
    QStringList dayNotImported;
    // The local file of each entry of dayNotImported ("" when not known):
    // a file tried again is told once, by its last outcome.
    QStringList dayNotImportedFiles;
    // How many outcomes the day has kept: the last one kept is the day's.
    int dayRound = 0;
    // The files never taken that the page has named (their marks).
    QSet<QString> skippedSaid;
};
