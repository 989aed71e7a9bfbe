#pragma once
#include "app/framework/Obj_Base.h"
#include "convert/PositionRecords.h"

// Page object of the dialog that creates or edits one contact person
// ("relativeAdd", script name "retransAddPerson"): name and e-mail are
// edited, the other fields travel unchanged.
class Obj_AddLinkman : public Obj_Base
{
    Q_OBJECT
public:
    struct Contract : PageContract
    {
        Contract() : PageContract({"relativeAdd"}, "retransAddPerson", {"relativeAdd.html"}) {}
    };
    static const Contract contract;

    // The contact person to edit; an empty one (no id) is a new one.
    struct Inputs
    {
        ContactPersonRecord contact;
    };
    struct Results
    {
        bool saved = false;
    };

    Obj_AddLinkman();

    void setInputs(const Inputs& inputs) { m_contact = inputs.contact; }
    const Results& results() const { return m_results; }

    void pageLoaded() override {}
    void pageShown() override { loadData(0); }
    void loadData(int) override;

public slots:
    // p1 name, p2 e-mail.
    void confirm(QString p1, QString p2);

private:
    ContactPersonRecord m_contact;
    Results m_results;
};
