#pragma once
#include "app/framework/Obj_Base.h"
#include "convert/SocialRecords.h"

#include <QVector>

// Page object of the friends' positions ("friendPosition"): the open
// positions of the recruiter's friends, narrowed by a release date range
// and a key word, each opening its public page or the dialog that shares
// resumes to it. The list is fetched by a background load each time the
// page is shown and on every accepted search.
class Obj_FriendPosition : public Obj_Base
{
    Q_OBJECT
public:
    struct Contract : PageContract
    {
        Contract() : PageContract({"friendPosition"}, "friendPosition", {"friendPosition.html"}) {}
        const PageFunction setData{this, "setData"};
        // offline: why the list is empty
        const PageFunction setOffline{this, "setOffline"};
    };
    static const Contract contract;

    Obj_FriendPosition();

    void pageShown() override;

    // The positions of the last good fetch, in the server's order; a row's
    // number is its index here.
    const QVector<FriendPositionRecord>& positions() const { return friendPositions; }

public slots:
    void shareRsm(int iIndex);
    void showPosition(QString p1, QString p2);
    void search(QString p1, QString p2, QString p3);

private:
    struct ListRun
    {
        QString keyWord, startDate, endDate;     // in
        QVector<FriendPositionRecord> positions; // in: the last list; out: the new one when the fetch succeeded
        QString script;                          // out: the setData call
    };
    static void fetch(ListRun& run); // worker thread
    void startLoading();

    QVector<FriendPositionRecord> friendPositions;
    QString startDate;
    QString endDate;
    QString keyWord;
};
