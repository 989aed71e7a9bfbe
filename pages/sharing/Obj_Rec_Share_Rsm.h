#pragma once
#include "app/framework/Obj_Base.h"
#include "convert/SearchRecords.h"
#include "convert/SocialRecords.h"

#include <QVector>

// The messages about shared resumes that the recruiter received
// ("rec_share_rsm", script name "rec_Share_Rsm"): friends' shares and the
// platform's recommendations, page by page, with a search by date range and
// sender; a message opens in the dialog of its kind and is marked read.
class Obj_Rec_Share_Rsm : public Obj_Base
{
    Q_OBJECT
public:
    struct Contract : PageContract
    {
        Contract() : PageContract({"rec_share_rsm"}, "rec_Share_Rsm", {"recShareRsm.html"}) {}
        const PageFunction setData{this, "setData"};
        // The list not read from the platform: why, in place of the rows.
        const PageFunction setOffline{this, "setOffline"};
    };
    static const Contract contract;

    Obj_Rec_Share_Rsm();

    void pageLoaded() override;
    void pageShown() override;

    SearcherQueryParam query;
    QString startTime;
    QString endTime;
    QString sendAccountName;
    QVector<ShareFriendResumeRecord> shareRecords; // the rows shown

public slots:
    void showDetail(QString p1);
    void search(QString p1, QString p2, QString p3);
    void goToPage(QString p1);
    void deleteMsg(QString p1);
    void addFrd();

private:
    struct LoadRun
    {
        QString startTime;
        QString endTime;
        QString sendAccountName;
        SearcherQueryParam query; // in and out
        QVector<ShareFriendResumeRecord> records;
        QString script;
    };
    static void load(LoadRun& run);
    void startLoading();
    // The index into shareRecords of a row number, -1 when it names none.
    int rowIndex(const QString& number) const;
};
