#pragma once
#include "app/framework/Obj_Base.h"

// Page object of the bind ("webBind") and unbind ("webUnBind") dialogs of
// one outside job site. The opener sets the site before running the
// dialog and reads the success flag afterwards. The service calls run off
// the GUI thread while the dialog stays open; the typed account texts, the
// password among them, only pass through to the call.
class Obj_WebBindUnBind : public Obj_Base
{
    Q_OBJECT
public:
    struct Contract : PageContract
    {
        // Either view's page: webBind.html or webUnBind.html.
        Contract() : PageContract({"webBind", "webUnBind"}, "webBindUnBind", {}) {}
        const PageFunction setAttr{this, "setAttr"};
    };
    static const Contract contract;

    Obj_WebBindUnBind();

    void pageLoaded() override;

    // "cjol", "zhaopin" or "51job"; before execPage().
    void setSite(const QString& site) { m_site = site; }
    struct Results
    {
        bool success = false;    // the service took the bind or unbind
        bool unanswered = false; // no answer came: the platform may have taken it
    };
    const Results& results() const { return m_results; }

    // 1 cjol, 2 zhaopin, 3 51job; 0 for any other text.
    static int siteNumber(const QString& site);

public slots:
    // The site of the first argument is bound, whatever the opener set.
    void bind(QString site, QString user, QString username, QString password);
    void unBind();

private:
    QString m_site;
    Results m_results;
};
