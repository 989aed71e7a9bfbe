#pragma once
#include "app/framework/Obj_Base.h"
#include "convert/OtherRecords.h"
#include "convert/SearchRecords.h"
#include "convert/SocialRecords.h"

#include <QVector>

// The records of the resumes the recruiter shared (script name
// "shareRecord"), in two views: "shareRecord" lists them page by page with
// a search by time and keyword, "shareRecordDetail" (a dialog, detail mode)
// shows one share: the friend, the company and, position by position, the
// resumes shared.
class Obj_ShareRecord : public Obj_Base
{
    Q_OBJECT
public:
    // Each view has one page of its own ("shareRecord.html",
    // "shareRecordDetail.html").
    struct Contract : PageContract
    {
        Contract() : PageContract({"shareRecord", "shareRecordDetail"}, "shareRecord", {}) {}
        // the list text, or the share's detail text
        const PageFunction setData{this, "setData", {0}};
        // offline: why the list (or the detail) is empty
        const PageFunction setOffline{this, "setOffline", {0}};
    };
    static const Contract contract;

    // What the list hands to the detail dialog.
    struct Inputs
    {
        QString msgId;
        QString shareDate;
    };

    Obj_ShareRecord();

    void setDetailMode(bool on) { detailMode = on; }
    void setInputs(const Inputs& inputs) { m_inputs = inputs; } // before execPage()

    void pageLoaded() override;
    void pageShown() override;

    bool detailMode = false;
    // List mode (GUI thread; the worker sees copies).
    QVector<ShareFriendResumeRecord> shareRecords;
    QString startTime;
    QString endTime;
    QString keyWord;
    SearcherQueryParam query;
    // Detail mode.
    FriendsPositionRecord friendPositions;

public slots:
    void showDetail(QString p1);
    void search(QString p1, QString p2, QString p3);
    void showPos(int iIndex);
    void showRsm(int iIndex);
    void goToPage(QString p1);

private:
    struct LoadRun
    {
        bool detail = false;
        QString startTime;
        QString endTime;
        QString keyWord;
        SearcherQueryParam query; // in and out
        bool maximized = false;
        Inputs inputs;
        QVector<ShareFriendResumeRecord> records; // out
        FriendsPositionRecord positions;          // out
        QString script;                           // out
    };
    static void load(LoadRun& run);
    static void loadList(LoadRun& run);
    static void loadDetail(LoadRun& run);
    void startLoading();

    Inputs m_inputs;
};
