#pragma once
#include "app/framework/Obj_Base.h"
#include "convert/PositionRecords.h"
#include "convert/SearchRecords.h"

#include <QVector>

#include <functional>

class RowNames;
struct PositionReadGaps;

// What the paged position lists share (unreleased positions, templates,
// recruitment statistics): the paging, the date-and-name condition, one
// page of records, the row numbers, and the load on the object's thread.
//
// A load goes through startLoad: it works on copies taken when it starts
// and the new page is handed over on the GUI thread, so the slots never see
// a half-built list and the worker never reads a condition being changed.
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
    void goToPage(QString p1);

protected:
    struct ListRun;
    // What a list fetches and how it shows a row: static functions of the
    // subclass, so the load's work never needs the object.
    struct Lister
    {
        // The fetch of one page into r.records (and r.paging), on the worker:
        // the data center's result.
        int (*fetchPage)(ListRun& r) = nullptr;
        // One row of the list text.
        QString (*row)(RowNames& names, const PositionRecord& record, qint64 number) = nullptr;
        // Platform lists: offline, this page function shows the note
        // instead of an empty list.
        const PageFunction* offline = nullptr;
        const char* offlineNote = nullptr;
        // What the list holds ("未发布的职位"), for the note the same page
        // function shows when the platform did not give the list.
        const char* what = nullptr;
    };
    // The page's list function comes from the subclass's contract.
    Obj_PositionList(const PageContract& contract, const PageFunction& setData, Lister lister);

    struct ListRun
    {
        SearcherRecord condition;
        SearcherQueryParam paging;
        bool maximized = false;
        QVector<PositionRecord> records;
        QString script;
    };


    // The search slots: dates checked, then page 1 under the new condition.
    void search(const QString& from, const QString& to, const QString& name);
    // The records named by row numbers joined by ";", in their order.
    QVector<int> rowsOf(const QString& numbers) const;
    QString joinedPosIds(const QString& numbers) const;
    // After an action on the rows: its message, and on success page 1 of
    // the list as it is now.
    void showChange(bool ok, const QString& success, const QString& failure);
    // A data center result: a change whose outcome the platform did not
    // tell is said so, and the list shows what the platform holds.
    void showChangeResult(int result, const QString& success, const QString& failure,
                          const QString& unknown = QString());
    // The row's position as stored, with its labels, fetched off the GUI
    // thread and handed to `then` on it.
    // `forEdit`: nothing but the whole position will do.
    void withWholePosition(int row, std::function<void(const PositionRecord&, const PositionReadGaps&)> then,
                           bool forEdit = false);

private:
    static void loadPage(ListRun& r, const Lister& lister, const PageFunction& setData); // worker thread
    void takePage(ListRun& r);

    const PageFunction& m_setData;
    const Lister m_lister;
};
