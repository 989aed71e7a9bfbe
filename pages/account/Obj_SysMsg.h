#pragma once
#include "app/framework/Obj_Base.h"
#include "convert/SearchRecords.h"
#include "convert/SocialRecords.h"

#include <QVector>

// Page object of the system messages page ("systemMsg"): the platform's
// notices to the recruiter, page by page within an optional date range,
// read on the object's thread; opening a message shows its detail dialog
// and marks it read, several can be deleted at once (actions).
class Obj_SysMsg : public Obj_Base
{
    Q_OBJECT
public:
    struct Contract : PageContract
    {
        Contract() : PageContract({"systemMsg"}, "sysMsg", {"systemMsg.html"}) {}
        const PageFunction setData{this, "setData"};
        // offline: why the list is empty
        const PageFunction setOffline{this, "setOffline"};
    };
    static const Contract contract;

    Obj_SysMsg();

    void pageShown() override;
    // The count of unread messages changed: the list is read again.
    bool notify(int kind, void* arg) override;

    const QVector<ReceiveMessageRecord>& noticeList() const { return notices; }
    const SearcherQueryParam& pageState() const { return paging; }

public slots:
    void searchsystemMsg(QString p1, QString p2);
    void goToPage(QString p1);
    // Opens the message of row p1 (its running number).
    void showDetail(QString p1);
    // Deletes the messages of the rows listed in p1 (";"-separated).
    void deleteMsg(QString p1);

private:
    struct ListRun
    {
        QString startDate, endDate;            // in
        SearcherQueryParam paging;             // in and out
        QVector<ReceiveMessageRecord> notices; // in: the rows shown; out: the rows read
        QString script;                        // out
    };
    static void readList(ListRun& run);
    void startListLoad();
    const ReceiveMessageRecord* noticeOfRow(const QString& row) const;
    void markRead(const ReceiveMessageRecord& notice);

    SearcherQueryParam paging;
    QVector<ReceiveMessageRecord> notices;
    QString startDate;
    QString endDate;
};
