#pragma once
#include "app/framework/Obj_Base.h"
#include "convert/SocialRecords.h"

#include <QDate>
#include <QVector>

// Page object of the day's shareable resumes ("canShare"): friends' positions
// that the platform recommends the user's own resumes for, in day groups
// (today, and the two latest earlier days with any in the five days before
// each), at most three friends shown per group. Today's friends can be
// given every proposed resume at once (shareAll) or one by one in the
// shareable-resume dialog (share).
class Obj_CanShare : public Obj_Base
{
    Q_OBJECT
public:
    struct Contract : PageContract
    {
        Contract() : PageContract({"canShare"}, "canShare", {"canShare.html"}) {}
        const PageFunction showNoRsmTooltips{this, "showNoRsmTooltips"};
        const PageFunction showNofriendTooltips{this, "showNofriendTooltips"};
        const PageFunction showOffline{this, "showOffline"};
        const PageFunction setData{this, "setData"};
        const PageFunction addPosLst{this, "addPosLst"};
        const PageFunction showNote{this, "showNote"};
    };
    static const Contract contract;

    Obj_CanShare();

    void pageShown() override;

    const QVector<RecommendFriendsAndPositionRecord>& today() const { return todayRecommends; }

public slots:
    void addFriend();
    void importRsm();
    void shareAll(QString p1);
    void share(int iIndex);

private:
    struct LoadRun
    {
        QDate today; // in
        // in: the lists of the last load; out: as the calls left them
        QVector<RecommendFriendsAndPositionRecord> today_, earlier, earliest;
        QString setDataScript, addPosLstScript;    // out
        bool noResumes = false, noFriends = false; // out: nothing to recommend from or to
        int left = 0;                              // out: shares left of the day's allowance
        QString failure;                           // out: why the platform's lists are not shown
    };
    static void load(LoadRun& run); // worker thread
    void startLoading();

    QVector<RecommendFriendsAndPositionRecord> todayRecommends;
    QVector<RecommendFriendsAndPositionRecord> earlierRecommends;
    QVector<RecommendFriendsAndPositionRecord> earliestRecommends;
};
