#pragma once
#include "app/framework/Obj_Base.h"
#include "convert/ResumeRecords.h"
#include "convert/SearchRecords.h"

#include <QVector>

// The resumes a friend shared in one message ("friendShareRec", a dialog;
// script name "rsmShareMsg"), page by page; the recruiter opens one or keeps
// the ticked ones as favourites, in the talent pool or as candidates of a
// position.
class Obj_RsmShareMsg : public Obj_Base
{
    Q_OBJECT
public:
    struct Contract : PageContract
    {
        Contract() : PageContract({"friendShareRec"}, "rsmShareMsg", {"friendShareRec.html"}) {}
        const PageFunction setData{this, "setData"};
        const PageFunction setOffline{this, "setOffline"};
        const PageFunction setshareDesc{this, "setshareDesc"};
    };
    static const Contract contract;

    // What the opener hands over: the message and who shared it.
    struct Inputs
    {
        QString msgId;
        QString shareNickName;
    };

    Obj_RsmShareMsg();

    void setInputs(const Inputs& inputs) { m_inputs = inputs; } // before execPage()

    void pageLoaded() override;
    void loadData(int) override;
    // Resumes of the rows shown were bought: the rows are read again.
    bool notify(int kind, void* arg) override;

    SearcherQueryParam query;
    QVector<ResumeRecord> resumes; // the rows shown

public slots:
    void goToPage(QString p1);
    void showNoSelect();
    void setCandicate(QString p1);
    void saveTalentlog(QString p1);
    void saveFavorites(QString p1);
    void showResumeDetail(QString p1);

private:
    struct LoadRun
    {
        QString msgId;
        QString shareNickName;
        SearcherQueryParam query; // in and out
        QVector<ResumeRecord> resumes;
        QString script;
    };
    static void load(LoadRun& run);
    QVector<ResumeRecord> chosen(const QString& rows) const;

    Inputs m_inputs;
};
