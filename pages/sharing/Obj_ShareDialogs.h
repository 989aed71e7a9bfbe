#pragma once
#include "app/framework/Obj_Base.h"
#include "convert/ResumeRecords.h"
#include "convert/SocialRecords.h"

#include <QVector>

// The small dialogs around a share with friends: share resumes chosen in a
// list ("rsmShareTck"), share the resume shown ("shareRsm"), and the result
// of a share ("shareRst").

// "rsmShareTck" (script name "rsmShare"): the resumes handed over and the
// user's friends, each ticked in the page; confirm shares them.
class Obj_RsmShare : public Obj_Base
{
    Q_OBJECT
public:
    struct Contract : PageContract
    {
        Contract() : PageContract({"rsmShareTck"}, "rsmShare", {"rsmShareTck.html"}) {}
        const PageFunction setData{this, "setData"};
        const PageFunction setFriendData{this, "setFriendData"};
        const PageFunction setFriendNote{this, "setFriendNote"};
    };
    static const Contract contract;

    struct Inputs
    {
        QVector<ResumeRecord> resumes;
    };

    Obj_RsmShare();
    // Before execPage(); the resumes are added to any given before.
    void setInputs(const Inputs& inputs) { resumes += inputs.resumes; }

    void pageLoaded() override;
    void loadData(int) override;

    QVector<ResumeRecord> resumes;
    QVector<FriendRecord> friends; // recruiters only

public slots:
    // Row numbers (from 1) of the resume list and of the friend list.
    void confirm(QString p1, QString p2);

private:
    struct FriendRun
    {
        QVector<FriendRecord> friends;
        QString script;
    };
};

// "shareRsm" (script name "shareRsm"): the resume of the detail page with
// the friends the user ticks.
class Obj_ShareRsm : public Obj_Base
{
    Q_OBJECT
public:
    struct Contract : PageContract
    {
        Contract() : PageContract({"shareRsm"}, "shareRsm", {"shareRsm.html"}) {}
        // account id, picture, name, "HR", "1" for a friend that comes ticked
        // (none does)
        const PageFunction addData{this, "add_data"};
        const PageFunction setNote{this, "setNote"};
    };
    static const Contract contract;

    struct Inputs
    {
        QString resumeIds; // joined by ";"
    };

    Obj_ShareRsm();
    void setInputs(const Inputs& inputs) { resumeIds = inputs.resumeIds; }

    void pageLoaded() override;

    QString resumeIds;
    QVector<FriendRecord> friends;

public slots:
    void showNoSelect();
    // Account ids of the ticked friends joined by ";".
    void sure(QString p1);
};

// "shareRst" (script name "shareRst"): whether a share went through, with
// the friend's name and the number of resumes.
class Obj_ShareRst : public Obj_Base
{
    Q_OBJECT
public:
    struct Contract : PageContract
    {
        Contract() : PageContract({"shareRst"}, "shareRst", {"shareRst.html"}) {}
        const PageFunction rst{this, "rst"};
        const PageFunction setDataSucc{this, "setData_Succ"};
    };
    static const Contract contract;

    struct Inputs
    {
        bool succeeded = false;
        QString text;         // the friend's name, on success
        int resumeCount = -1; // -1: none given
    };

    Obj_ShareRst();
    void setInputs(const Inputs& inputs) { m_inputs = inputs; }

    void pageShown() override;

private:
    Inputs m_inputs;
};
