#pragma once
#include "app/framework/Obj_Base.h"
#include "convert/PositionRecords.h"
#include "convert/ResumeRecords.h"

#include <QVector>

// Page object of the forwarding dialog ("rsmRetransmission"): sends the
// opener's resumes by e-mail for a position. GUI thread only.
class Obj_Retransmission : public Obj_Base
{
    Q_OBJECT
public:
    struct Contract : PageContract
    {
        Contract() : PageContract("retransmission", {"rsmRetransmission.html"}) {}
        const PageFunction setData{this, "setData"};
    };
    static const Contract contract;

    Obj_Retransmission();

    void loadData(int) override;
    void pageShown() override;

    QVector<ResumeRecord> resumes;
    PositionRecord position;
    bool transmitAsRelated = false;

public slots:
    void confirm(QString p1, QString p2);
    void showNoSelect();
    void showContactPerson();
};
