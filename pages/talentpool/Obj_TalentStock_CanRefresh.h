#pragma once
#include "app/framework/Obj_Base.h"
#include "convert/OtherRecords.h"
#include "convert/SearchRecords.h"

#include <QVector>

// Page object of the refreshable resumes ("rsmCanRefresh", script name
// "talentStock_CanRefresh"): the pool's resumes for which the platform has
// a newer version, one row per pair; the ticked ones are replaced by their
// newer versions. The list is read on the object's thread, the
// replacement runs as a page action.
class Obj_TalentStock_CanRefresh : public Obj_Base
{
    Q_OBJECT
public:
    struct Contract : PageContract
    {
        Contract() : PageContract({"rsmCanRefresh"}, "talentStock_CanRefresh", {"rsmCanRefresh.html"}) {}
        const PageFunction setData{this, "setData"};
        // The list is not at hand (offline, no answer): this note instead.
        const PageFunction setNote{this, "setNote"};
    };
    static const Contract contract;

    Obj_TalentStock_CanRefresh();

    void pageShown() override;
    void loadData(int) override;

    SearcherQueryParam paging;
    QVector<UpdatableResumeRecord> updatableList;

public slots:
    void goToPage(QString p1);
    void updateResume(QString p1);
    void showNoSelect();

private:
    struct ListRun
    {
        SearcherQueryParam paging; // in and out
        QVector<UpdatableResumeRecord> list;
        QString text; // the list for the page
        QString note; // instead of the list: why there is none
    };
    static void readList(ListRun& run); // worker thread
};
