#pragma once
#include "app/framework/Obj_Base.h"
#include "app/widgets/ModalSeam.h"
#include "convert/PositionRecords.h"
#include "convert/OtherRecords.h"
#include "convert/ResumeRecords.h"
#include "convert/SearchRecords.h"

#include <QPrintDialog>

// Opens a page of the platform's web sites in the default browser; the
// host is the setting hostKey (fallbackHost when it has none), the path fixed.
void openPlatformSitePage(const char* hostKey, const char* fallbackHost, const char* path);

// The printer choice of a printable page; a test answers it through Seam.
class PagePrintDialog : public QPrintDialog
{
    Q_OBJECT
public:
    using Seam = ModalSeam<PagePrintDialog>;
    using QPrintDialog::QPrintDialog;
    int exec() override;
};

// Page object of the plain pages (the view keys of its contract): a page
// that uses only the slots of the base (move, close, message box), the
// account look-up of the forgotten-password page, and the small dialogs of
// the outside job sites, told apart by a kind:
//   1 "checkCode"     the check code a site asks for at login (arguments:
//                     the site, the picture's address; answer: the code)
//   2 "cjol_pos_sel"  a cjol department and position folder (three answers)
//   6 "web_buyType1"  a zhaopin resume folder (one answer)
//   7 "web_buyType3"  the 51job notice, with "don't show again" ("1")
// The factory sets 1 and 2 by the view key, the opener 6 and 7. The
// lists these dialogs offer load on the object's worker.
class Obj_Normal : public Obj_Base
{
    Q_OBJECT
public:
    // The plain pages: any page the registry gives the view; only the
    // base's calls. The job-site dialogs below are views of this class too.
    inline static const PageContract contract{
        {"unRelatedAny", "lineService", "getpwd", "personService", "addmirt", "web_buyType3"}, "normal", {}};
    // The job-site dialogs' pages and what they are called with.
    struct CheckCodeContract : PageContract
    {
        CheckCodeContract() : PageContract({"checkCode"}, "normal", {"checkCode.html"}) {}
        const PageFunction setAttr{this, "setAttr"}; // (site, picture address)
    };
    struct CjolPosContract : PageContract
    {
        CjolPosContract() : PageContract({"cjol_pos_sel"}, "normal", {"cjol_pos_sel.html"}) {}
        const PageFunction setDepartmentLst{this, "setDepartmentLst"};
        const PageFunction setPosLst{this, "setPosLst"};
    };
    struct FolderContract : PageContract
    {
        FolderContract() : PageContract({"web_buyType1"}, "normal", {"web_buyType1.html"}) {}
        const PageFunction setRsmLst{this, "setRsmLst"};
    };
    static const CheckCodeContract checkCodeContract;
    static const CjolPosContract cjolPosContract;
    static const FolderContract folderContract;

    explicit Obj_Normal(const PageContract& pageContract = contract) : Obj_Base(pageContract, nullptr) {}

    void pageLoaded() override;
    void pageShown() override;

    // Before execPage().
    void setKind(int kind) { m_kind = kind; }
    int kind() const { return m_kind; }
    void setArguments(const QStringList& arguments) { m_arguments = arguments; }
    // What the job-site dialog answered; empty when it was closed without.
    const QStringList& answers() const { return m_answers; }

    // The check code's picture when none came.
    static const char* const kNoPicture;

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
    // The recharge view's way on: the account site's recharge page, in the
    // default browser (credit bought there shows in the balance).
    void openRecharge();
    // Prints the page shown (the service agreement) on the printer chosen.
    void printPage();

    // The job-site dialogs. A slot does nothing in the kinds it is not for.
    void sure(QString p1);                         // 1, 6: the code or the folder
    void sure();                                   // 7: keeps the choice, answers "1"
    void reloadCheckCode();                        // all but 2: the page shown again
    void toViewWebRelated();                       // the accounts page, and close
    void getWebPos() {}                            // none
    void toViewAddPos() {}                         // none
    void sure(QString p1, QString p2, QString p3); // 2: department, folder, folder name
    void departmentSel(QString code);              // the folders of that department
    void sel(bool b);                              // 7: don't show the notice again

signals:
    // Pages connect to it: only the pages that look up an address listen,
    // so the other pages of this object need no function for it.
    void emailLookedUp(int answer, QString message);

private:
    int m_kind = 0;
    QStringList m_arguments;
    QStringList m_answers;
    QStringList m_choice;
    QVector<CjolDepartmentRecord> m_departments;

    struct SiteRun
    {
        int kind = 0;                              // in
        QStringList arguments;                     // in
        QVector<CookieRecord> cookies;             // in: the site's login
        QString script;                            // out: the page call, empty when nothing came
        QVector<CjolDepartmentRecord> departments; // out (kind 2)
        QString folders;                           // out (kind 6)
    };
    static void loadSite(SiteRun& run);
    void takeSite(SiteRun& run);
    void startSiteLoad();
    // Closes once the worker has returned (the dialog refuses before).
    void closeWhenIdle();
    QString folderList(const CjolDepartmentRecord& department) const;

    struct EmailRun
    {
        QString email;              // in
        int answer = EmailNoAnswer; // out
    };
};
