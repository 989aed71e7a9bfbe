#pragma once
#include "app/framework/Obj_Base.h"
#include "convert/SocialRecords.h"

// Page object of a chat contact's profile ("friendInfo"): a job seeker with
// personal and education details, or a recruiter with company details.
class Obj_FriendInfo : public Obj_Base
{
    Q_OBJECT
public:
    struct Contract : PageContract
    {
        Contract() : PageContract({"friendInfo"}, "friendInfo", {"friendInfo.html"}) {}
        const PageFunction setUserInfo{this, "setUserInfo"};
    };
    static const Contract contract;

    Obj_FriendInfo();
    // The contact to show; the opener sets it before the page loads and
    // again before calling loadData for another contact.
    void setAccountId(const QString& accountId);
    void pageLoaded() override;
    void loadData(int) override;

    // The profile text the page receives for `contact`.
    static QString profileText(const FriendRecord& contact);

public slots:
    void checkResume(QString p1);
    void addFriend(QString p1);

private:
    FriendRecord friendRecord;
};
