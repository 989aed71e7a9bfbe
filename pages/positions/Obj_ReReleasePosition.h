#pragma once
#include "app/framework/Obj_Base.h"

// Page object of the re-release dialog ("reReleasingPos"): releases the
// opener's positions again with a new validity and number of people. The
// opener sets recruitNum and positionIds and reads succeeded (and maybeDone)
// afterwards.
class Obj_ReReleasePosition : public Obj_Base
{
    Q_OBJECT
public:
    struct Contract : PageContract
    {
        Contract() : PageContract({"reReleasingPos"}, "reReleasePosition", {"reReleasingPos.html"}) {}
        const PageFunction setDefaultValue{this, "setDefaultValue"};
    };
    static const Contract contract;

    Obj_ReReleasePosition();

    void loadData(int) override;
    void pageShown() override;

    int succeeded = 0;
    // The platform never told: the positions may have been released.
    bool maybeDone = false;
    int recruitNum = -1;
    QString positionIds;

public slots:
    void releaseAgain(QString p1, QString p2, QString p3, QString p4);
    void cancle();
};
