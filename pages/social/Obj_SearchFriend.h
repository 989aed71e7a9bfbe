#pragma once
#include <QSet>
#include "app/framework/Obj_Base.h"
#include "convert/AccountRecords.h"

#include <QVector>

#include <string>

// Page object of the friend-adding dialog ("searchFriend"): finds users by
// account name, company, industry and district on its worker, and turns
// the page's choice of a found user into a social action for the chat
// window; also invites people by e-mail address or mobile number.
class Obj_SearchFriend : public Obj_Base
{
    Q_OBJECT
public:
    struct Contract : PageContract
    {
        Contract() : PageContract({"searchFriend"}, "searchFriend", {"searchFriend.html"}) {}
        const PageFunction setData{this, "setData"};
        const PageFunction setNote{this, "setNote"};
    };
    static const Contract contract;

    Obj_SearchFriend();
    void pageLoaded() override;
    // The friend list read anew: the results shown follow it (one who
    // became a friend is offered no request, one no longer a friend is).
    bool notify(int kind, void* arg) override;

    // The result text the page receives for `users`; those whose account
    // id is among `friendIds` are marked friends ("friend":"1").
    static QString resultText(const QVector<UserRecord>& users, const QSet<QString>& friendIds = {});

public slots:
    void search(QString p1, QString p2, QString p3, QString p4);
    void showDistrict();
    void showIndustry();
    void addFriend(QString p1);
    void viewFriendInfo(QString p1);
    void chatWithFriend(QString p1);
    void inviteFriend(QString p1, QString p2);

private:
    struct SearchRun
    {
        QStringList criteria;      // in
        QVector<UserRecord> users; // out
        QSet<QString> friendIds;   // out: the user's friends now
        bool usersFound = false;   // out: the search was answered
        bool friendsRead = false;  // out: and the friends too
        QString script;            // out
    };
    static void find(SearchRun& run); // worker thread
    void startSearch();
    // The result at the page's row number; null when out of range.
    const UserRecord* row(const QString& number) const;

    QString accountName;
    QString companyName;
    std::string industryCodes;
    std::string districtCodes;
    QVector<UserRecord> results;
    QSet<QString> friendIds;
    // The results are shown once the friends are known: without them
    // anyone could be offered a request who is a friend already.
    bool usersFound = false;
    bool friendsRead = false;
};
