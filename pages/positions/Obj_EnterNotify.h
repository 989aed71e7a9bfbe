#pragma once
#include "pages/positions/Obj_InterviewNotify.h"

// Page object of the entry notice ("enterNotify", script name
// "enterNotify"): the interview notice's form without the contact block;
// it stays open after sending.
class Obj_EnterNotify : public Obj_NoticeBase
{
    Q_OBJECT
public:
    struct Contract : NoticeContract
    {
        Contract() : NoticeContract({"enterNotify"}, "enterNotify", {"enterNotify.html"}) {}
    };
    static const Contract contract;

    struct Inputs
    {
        PositionRecord position;
        QVector<ResumeRecord> resumes;
    };
    // Before execPage(); the resumes are added to those handed before.
    void setInputs(const Inputs& inputs);

    Obj_EnterNotify();
    void pageLoaded() override;

protected:
    void send() override;
};
