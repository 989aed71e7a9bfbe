#pragma once
#include "app/framework/Obj_Base.h"
#include "convert/AccountRecords.h"
#include "convert/ResumeRecords.h"
#include "convert/SearchRecords.h"

#include <QVector>

// Page object of the resumes of one recommendation event, or of a fixed
// list of resume ids ("systemRecRsm"): page by page within an optional
// date range, each shown in the resume detail, saved to a favourites
// folder or set as a candidate of the event's position. The list is read
// off the GUI thread; the saves and the read mark are actions.
class Obj_SycRecRsm : public Obj_Base
{
    Q_OBJECT
public:
    struct Contract : PageContract
    {
        Contract() : PageContract({"systemRecRsm"}, "sycRecRsm", {"systemRecRsm.html"}) {}
        const PageFunction setCurrentPosition{this, "setCurrentPosition"};
        const PageFunction showSearch{this, "showSearch"};
        const PageFunction setData{this, "setData"};
    };
    static const Contract contract;

    struct Inputs
    {
        QString relId;        // the event's position
        QString positionName; // shown at the top
        QString resumeIds;    // ";"-separated: these resumes instead of an event's
        QString eventId;
    };

    Obj_SycRecRsm();
    void setInputs(const Inputs& inputs) { m_inputs = inputs; }
    const QVector<ResumeRecord>& resumeList() const { return resumes; }

    void pageLoaded() override;
    // reuse != 0: the rows held are shown again without a query.
    void loadData(int reuse) override;
    // Resumes of the rows shown were bought: the rows are read again.
    bool notify(int kind, void* arg) override;

public slots:
    void showNoSelect();
    void setCandicate(QString p1);
    void saveFavorites(QString p1);
    void simpleSearch(QString p1, QString p2);
    void showResumeDetail(QString p1);
    void goToPage(QString p1);

private:
    QVector<ResumeRecord> resumesOfRows(const QString& rows) const;
    struct ListRun
    {
        Inputs inputs;                 // in
        QString startDate, endDate;    // in
        SearcherQueryParam paging;     // in and out
        QVector<ResumeRecord> resumes; // out
    };
    static void readList(ListRun& run);
    void showRows();
    // A favourites save or the candidates of the event's position.
    struct SaveRun
    {
        QVector<ResumeRecord> resumes;        // in
        QString target;                       // in: the folder or the position
        QString positionFolder, resumeFolder; // in: the outside sites' choices
        QVector<CookieRecord> sites;          // in
        QVector<OptResultItem> results;       // out
        int result = -1;                      // out
    };

    Inputs m_inputs;
    SearcherQueryParam paging;
    QVector<ResumeRecord> resumes;
    QString startDate;
    QString endDate;
};
