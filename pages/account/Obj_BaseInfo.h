#pragma once
#include "app/framework/Obj_Base.h"
#include "convert/AccountRecords.h"

// Page object of the user's base information page ("baseInfo", script
// name "baseinfo"): the personal data kept with the account and a head
// picture, edited on a copy of the logged-in user's record.
class Obj_BaseInfo : public Obj_Base
{
    Q_OBJECT
public:
    struct Contract : PageContract
    {
        Contract() : PageContract({"baseInfo"}, "baseinfo", {"baseInfo.html"}) {}
        // account name, nickname, "无", gender, birthday, identity card, mobile, e-mail, address
        const PageFunction setUserinfo1{this, "setUserinfo1"};
        // post code, head picture address
        const PageFunction setUserinfo2{this, "setUserinfo2"};
        const PageFunction setHeadImage{this, "setHeadImage"};
        const PageFunction setOffline{this, "setOffline"}; // a note, "" for none
    };
    static const Contract contract;

    // The largest head picture taken, in bytes.
    static constexpr qint64 kMaxHeadPictureBytes = 66560;

    Obj_BaseInfo();

    // Refreshes the user's record off the GUI thread, then shows it.
    void pageLoaded() override;
    // Fills the page from the record.
    void loadData(int) override;

public slots:
    // p1 name, p2 gender, p3 birthday, p4 identity card number, p5 mobile,
    // p6 e-mail, p7 address, p8 post code.
    void userEdit(QString p1, QString p2, QString p3, QString p4, QString p5, QString p6, QString p7, QString p8);
    void cleanEdit();
    void showDistrict();
    void selectFile_Pic();

private:
    UserRecord m_user;
    QString m_headPending; // the chosen picture's copy until a save
    QString m_headTarget;  // where the head picture is kept
};
