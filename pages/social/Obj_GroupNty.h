#pragma once
#include "app/framework/Obj_Base.h"
#include "convert/PositionRecords.h"
#include "convert/SocialRecords.h"

#include <QVector>

// Page object of the group notice dialog ("sendGroupNotice"): announces
// one position to chosen chat groups.
class Obj_GroupNty : public Obj_Base
{
    Q_OBJECT
public:
    struct Contract : PageContract
    {
        Contract() : PageContract({"sendGroupNotice"}, "sendGroupNotice", {"sendGroupNotice.html"}) {}
        const PageFunction setPositionData{this, "setPositionData"};
        const PageFunction setGroupData{this, "setGroupData"};
    };
    static const Contract contract;

    // Set by the opener before the page loads.
    struct Inputs
    {
        QString positionId;
        QVector<ChatGroupRecord> groups; // the user's chat groups
    };
    void setInputs(const Inputs& inputs);

    Obj_GroupNty();
    void pageLoaded() override;
    void loadData(int) override;

    // The group list text the page receives.
    static QString groupListText(const QVector<ChatGroupRecord>& groups);

public slots:
    // p1 the chosen group ids joined by ";", p2 the notice content.
    void confirm(QString p1, QString p2);

private:
    PositionRecord position;
    QVector<ChatGroupRecord> groups;
};
