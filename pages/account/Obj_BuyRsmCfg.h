#pragma once
#include "app/framework/Obj_Base.h"

// Page object of the confirmation shown before a chat with the job seeker
// of a resume that must first be taken over ("rsmJsChat"): the opener reads
// whether the recruiter confirmed, and whether to ask again next time.
class Obj_BuyRsmCfg : public Obj_Base
{
    Q_OBJECT
public:
    inline static const PageContract contract{{"rsmJsChat"}, "rsmJsChat", {"rsmJsChat.html"}};

    Obj_BuyRsmCfg();

    struct Results
    {
        bool answered = false;                   // the recruiter confirmed
        QString showAgain = QStringLiteral("1"); // "0": do not ask again
    };
    const Results& results() const { return m_results; }

public slots:
    // p1 "1": do not ask again.
    void buyResume(QString p1);

private:
    Results m_results;
};
