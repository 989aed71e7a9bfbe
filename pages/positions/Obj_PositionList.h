#pragma once
#include "app/framework/Obj_Base.h"
#include "convert/PositionRecords.h"
#include "convert/SearchRecords.h"

#include <QVector>

class RowNames;

// What the paged position lists share (unreleased positions, templates,
// recruitment statistics): the paging, the date-and-name condition, one
// page of records, the row numbers, and the load on the object's thread.
//
// A load works on copies taken when it starts (`run`); ThreadRunEnd hands
// the new page over on the GUI thread, so the slots never see a half-built
// list and the worker never reads a condition being changed.
class Obj_PositionList : public Obj_Base
{
    Q_OBJECT
public:
    void pageShown() override;
    void loadData(int) override;

    SearcherQueryParam paging;
    SearcherRecord condition;
    QVector<PositionRecord> records; // the rows shown
    QString scriptText;

public slots:
    void ThreadRunEnd() override;
    void goToPage(QString p1);

protected:
    // The page's list function comes from the subclass's contract.
    Obj_PositionList(const PageContract& contract, const PageFunction& setData);

    struct ListRun
    {
        SearcherRecord condition;
        SearcherQueryParam paging;
        bool maximized = false;
        QVector<PositionRecord> records;
        QString script;
        bool taken = true;
    };

    // The fetch of one page into r.records (and r.paging), on the worker.
    virtual void fetch(ListRun& r) = 0;
    // One row of the list text.
    virtual QString row(RowNames& names, const PositionRecord& record, qint64 number) = 0;

    void threadWork() override;
    // The search slots: dates checked, then page 1 under the new condition.
    void search(const QString& from, const QString& to, const QString& name);
    // The records named by row numbers joined by ";", in their order.
    QVector<int> rowsOf(const QString& numbers) const;
    QString joinedPosIds(const QString& numbers) const;

private:
    const PageFunction& m_setData;
    ListRun run;
};
