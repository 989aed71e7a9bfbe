#pragma once
#include "app/framework/Obj_Base.h"
#include "convert/PositionRecords.h"
#include "convert/ResumeRecords.h"

#include <QVector>

// Page object of the forwarding dialog ("rsmRetransmission"): sends the
// opener's resumes by e-mail for a position. A list's resume that carries
// no school has it read from the platform off the GUI thread.
class Obj_Retransmission : public Obj_Base
{
    Q_OBJECT
public:
    struct Contract : PageContract
    {
        Contract() : PageContract({"rsmRetransmission"}, "retransmission", {"rsmRetransmission.html"}) {}
        const PageFunction setData{this, "setData"};
    };
    static const Contract contract;

    // What the opener hands over before execPage(): the resumes to send,
    // the position they go out for, and whether they are sent as the
    // position's applicants (work bench) or as chosen resumes.
    struct Inputs
    {
        QVector<ResumeRecord> resumes;
        PositionRecord position;
        bool transmitAsRelated = false;
    };

    Obj_Retransmission();

    void setInputs(const Inputs& inputs) { m_inputs = inputs; }
    const Inputs& inputs() const { return m_inputs; }

    void loadData(int) override;
    void pageShown() override;

public slots:
    void confirm(QString p1, QString p2);
    void showNoSelect();
    void showContactPerson();

private:
    void showRows();

    Inputs m_inputs;
    bool m_schoolsAsked = false;
};
