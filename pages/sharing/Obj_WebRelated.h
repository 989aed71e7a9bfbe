#pragma once
#include "app/framework/Obj_Base.h"
#include "convert/OtherRecords.h"
#include "convert/SearchRecords.h"

#include <QTimer>
#include <QVector>

// Page object of the outside job-site accounts ("webRelated"): the
// recruiter's accounts on cjol, zhaopin and 51job, bound, unbound, logged
// in and pulled through the platform's services, never by contacting the
// sites. The sites' state lives in the application context's three
// WebSiteState records, which this object alone writes, on the GUI thread.
//
// Logins and pulls run on the object's worker in one pass that takes every
// pending request; a check code that a site asks for is polled every
// pollIntervalMs in the background (startBackground) and typed in the
// "checkCode" dialog, which queues a new login.
class Obj_WebRelated : public Obj_Base
{
    Q_OBJECT
public:
    struct Contract : PageContract
    {
        Contract() : PageContract({"webRelated"}, "webRelated", {"webRelated.html"}) {}
        // (site, state, information): state "1" logging in or logged in,
        // "0" unbound or refused, at page load the site's status number;
        // information empty, the login message or the account text.
        const PageFunction setWebInfo{this, "setWebInfo"};
    };
    static const Contract contract;

    Obj_WebRelated();
    ~Obj_WebRelated() override;

    void pageLoaded() override;

    // Interval of the check-code poll (tests shorten it).
    static int pollIntervalMs;

public slots:
    void onTimer();
    void bind(QString site);
    void unBind(QString site);
    void login(QString site);
    void downloadRsm(QString site);

private:
    struct SiteStep
    {
        bool login = false;
        bool pull = false;
        QString checkCode;             // in
        QString loginMessage;          // in and out
        QVector<CookieRecord> cookies; // in and out
        int result = 0;                // out: webLogin's
        int pullResult = 0;            // out: the library pull's
        RelatedUserInfoRecord account; // out, after a login
        QString script;                // out: the page's setWebInfo
    };
    struct PassRun
    {
        bool drain = false;                 // read the waiting exception entries first
        SiteStep sites[3];                  // cjol, zhaopin, 51job (site number - 1)
        QVector<MyExceptionRecord> drained; // out
    };

    static void runPass(PassRun& run, const std::function<bool()>& stop);
    void startPass();
    void takePass(PassRun& run);
    // Asks the check codes queued, one dialog at a time, then starts the
    // pass that a typed code or a late request asked for.
    void runCheckCodes();
    // A check-code request read from the server (a pass or the poll).
    void takeEntry(const MyExceptionRecord& entry);
    void queueCheckCode(int site);
    void checkCodeStep(int site);
    void showState(int site, const QString& state, const QString& info);
    // What the pass did of what the recruiter asked for, told once.
    void tellOutcomes(const PassRun& run);
    static void pollStep(MyExceptionRecord& entry);

    quint32 pending = 0;  // requests for the next pass
    quint32 inFlight = 0; // pulls of the pass running
    quint32 asked = 0;    // logins and pulls the recruiter asked for: their outcome is told
    QTimer pollTimer;
    bool rerun = false;
    QVector<int> checkQueue; // sites whose check code is to be asked
    bool askingCheckCode = false;
    // What the passes ended with, told before any check code is asked: a
    // refused code is said before the site asks again, never behind it.
    QStringList toldGood, toldBad;
    QStringList takenEntries; // ids of the latest requests taken
};
