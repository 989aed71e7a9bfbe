#pragma once
#include "app/framework/Obj_Base.h"
#include "app/widgets/ModalSeam.h"
#include "convert/PositionRecords.h"
#include "convert/ResumeRecords.h"

#include <QPrintDialog>

// The printer choice of a printable page; a test answers it through Seam.
class PagePrintDialog : public QPrintDialog
{
    Q_OBJECT
public:
    using Seam = ModalSeam<PagePrintDialog>;
    using QPrintDialog::QPrintDialog;
    int exec() override;
};

// What a list page hands to a dialog on its ticked resumes whose class is
// not built yet ("sendSimpleNotice", "rsmShareTck", "recruitStatusRecord",
// "interviewNotify", "shareRsm"); the fallback object keeps it so the dialog
// still opens with its data.
struct ResumeHandover
{
    QVector<ResumeRecord> resumes; // appended to the dialog's resumes
    int selectMode = -1;           // none of these dialogs picks a position
    bool loadOnShow = true;        // "recruitStatusRecord": false shows the resume given
    PositionRecord position;       // "interviewNotify": the position
    bool fromPosition = false;     // ... and whether the opener was seen through it
};

// Page object of views the factory has no class for: a plain page that can
// still use every slot of the base (move, close, message box), and the
// account look-up of the forgotten-password page.
class Obj_Normal : public Obj_Base
{
    Q_OBJECT
public:
    // Any page the registry gives the view; only the base's calls.
    inline static const PageContract contract{"normal", {}};

    Obj_Normal() : Obj_Base(contract, nullptr) {}

    // The factory's per-key values for the classes to come.
    void setListState(int state) { listState = state; }
    void setDetailMode(bool on) { detailMode = on; }
    // Before execPage(); the resumes are added to any handed before.
    void setInputs(const ResumeHandover& inputs);

    // What the classes to come give back ("interviewRecord",
    // "interviewComm": changed; "relative": confirmedText; "rsmJsChat":
    // confirmed, showBuyDialog). The fallback never changes them.
    struct Results
    {
        bool changed = false;
        QString confirmedText;
        bool confirmed = false;
        QString showBuyDialog;
    };
    const Results& results() const { return m_results; }

    QStringList answers;       // what the opener reads back
    int kind = 0;              // set by the factory from the view key
    ResumeHandover handedOver; // what an opener handed to the view's class to come
    int listState = 0;
    bool detailMode = false;

    // Answers of the e-mail look-up, as emailLookedUp gives them.
    enum EmailAnswer { EmailFound = 0, EmailUnknown = 1, EmailNoAnswer = 2, EmailMalformed = 3 };

public slots:
    // Whether a recruiter account has that address; the answer comes back
    // through emailLookedUp. A malformed address is answered at once.
    void findUserByEmail(QString email);
    // The customer service contacts as name/value pairs: phone, QQ, e-mail,
    // hours, each from the settings where they hold it, else from
    // "ini/service.ini". A contact without a value is left out.
    QStringList serviceContacts();
    // The no-bound-site notice's way on: the outside-site accounts page,
    // modally; the notice closes when it does.
    void openSiteAccounts();
    // Prints the page shown (the service agreement) on the printer chosen.
    void printPage();

signals:
    // Pages connect to it: only the pages that look up an address listen,
    // so the other pages of this object need no function for it.
    void emailLookedUp(int answer, QString message);

private:
    Results m_results;

    struct EmailRun
    {
        QString email;              // in
        int answer = EmailNoAnswer; // out
    };
};
