#pragma once
#include "app/framework/Obj_Base.h"
#include "convert/OtherRecords.h"
#include "convert/SearchRecords.h"

#include <QVector>

// The text of a transaction list page: the paging values and one row per
// transaction (running number, time, credits with two decimals, way,
// remark). Shared by the currency page and the charge records.
QString transactionListText(const SearcherQueryParam& paging, const QVector<TransactionDetailRecord>& records);

// Page object of the platform currency page ("mirt"): credits, balance,
// rebate way and the ten newest transactions, read on the object's thread;
// buying resource points and changing the rebate way are its actions.
class Obj_Mirt : public Obj_Base
{
    Q_OBJECT
public:
    struct Contract : PageContract
    {
        Contract() : PageContract({"mirt"}, "Mirt", {"mirt.html"}) {}
        const PageFunction setRecord{this, "setRecord"};
        const PageFunction setData{this, "setData"};
        const PageFunction setOffline{this, "setOffline"};
        const PageFunction setRecordNote{this, "setRecordNote"};
    };
    static const Contract contract;

    Obj_Mirt();

    void pageShown() override;

public slots:
    void chargeMirt();
    void showWhatIsReward();
    // p1: the number of resource points typed.
    void buyBalance(QString p1);
    // p1: the rebate way chosen.
    void modifyMoneyType(QString p1);
    void showMoreDetail();

private:
    struct LoadRun
    {
        QString recordScript; // out
        QString recordNote;   // out: why the transactions were not read
        double credits = 0;   // out
        double balance = 0;   // out: yuan
        bool online = false;  // out: false: the values kept from the last online session
        QString rebateWay;    // out
    };
    static void readAll(LoadRun& run);
    struct Change
    {
        QString value;   // in
        int result = -1; // out
    };
};

// Page object of the charge records page ("mirtTradeRecord"): every credit
// transaction, page by page within an optional date range, read off the
// GUI thread.
class Obj_MirtRec : public Obj_Base
{
    Q_OBJECT
public:
    struct Contract : PageContract
    {
        Contract() : PageContract({"mirtTradeRecord"}, "MirtRec", {"mirtTradeRecord.html"}) {}
        const PageFunction setData{this, "setData"};
        const PageFunction setOffline{this, "setOffline"};
    };
    static const Contract contract;

    Obj_MirtRec();

    void pageShown() override;
    void loadData(int) override;

    const SearcherQueryParam& pageState() const { return paging; }

public slots:
    void searchChargeRecord(QString p1, QString p2);
    void goToPage(QString p1);

private:
    struct ListRun
    {
        QString startDate, endDate;               // in
        SearcherQueryParam paging;                // in and out
        QVector<TransactionDetailRecord> records; // out
        QString failure;                          // out: why the platform gave no list
    };
    SearcherQueryParam paging;
    QVector<TransactionDetailRecord> records;
    QString startDate;
    QString endDate;
};
