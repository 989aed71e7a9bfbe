#pragma once
#include "app/framework/Obj_Base.h"
#include "convert/PositionRecords.h"
#include "convert/SearchRecords.h"

#include <QVector>

#include <functional>

// Page object of the add-position view ("addpos", script name
// "addposition"): one object for the view's four pages. Pages 0 and 1
// take the position's name, description, category, places and
// requirements, page 2 its salary, welfare labels and contact, and ends in
// release, save, preview or save as template; page 3 shows the release's
// outcome per target. A position to edit arrives through
// AppContext::currentPosition.
class Obj_AddPosition : public Obj_Base
{
    Q_OBJECT
public:
    struct Contract : PageContract
    {
        Contract()
            : PageContract({"addpos"}, "addposition", {"addPos0.html", "addPos1.html", "addPos2.html", "addPos3.html"})
        {
        }
        const PageFunction setData{this, "setData"};
        const PageFunction setPositionTemplate{this, "setPositionTemplate", {0}};
        const PageFunction setLabel{this, "setLabel", {0}};
        const PageFunction setDesc{this, "setDesc", {0}};
        const PageFunction setPositionNameDisable{this, "setPositionNameDisable", {0}};
        const PageFunction setPositionNameEnable{this, "setPositionNameEnable", {0}};
        const PageFunction showSaveBtn{this, "showSaveBtn", {2}};
        const PageFunction setWelfares{this, "setWelfares", {2}};
        const PageFunction setWelfareNote{this, "setWelfareNote", {2}};
        const PageFunction setWebRelatedAttr{this, "setWebRelatedAttr", {2}};
    };
    static const Contract contract;

    Obj_AddPosition();

    void pageLoaded() override;
    void pageShown() override;
    void pageHidden() override;

    PositionRecord position;
    QVector<LabelRecord> defaultWelfares;
    QVector<PositionRecord> templates;
    // Why the platform's welfare labels or templates are not offered; empty
    // when they were read.
    QString welfaresNote, templatesNote;
    QString recommendText;
    QVector<PosAndMsgRecord> releaseResults;
    // The last release was an edit of a released position.
    bool releasedAsEdit = false;
    bool recommendChecked = true;
    // The view was left (another tab shown) since the last page was shown.
    bool viewLeft = false;

public slots:
    void showPositionLabel();
    void showPosition();
    void showDistrict();
    void showMajor();
    void showPositionDesc();
    void changePositionTemplate(QString p1);
    void nextStep1(QString p1, QString p3, QString p4, QString p5, QString p6, QString p7);
    void preStep0(QString p1, QString p2, QString p3, QString p4, QString p5, QString p6, QString p7, QString p8,
                  QString p9);
    void nextStep2(QString p1, QString p2, QString p3, QString p4, QString p5, QString p6, QString p7, QString p8,
                   QString p9);
    void preStep1(QString p1, QString p2, QString p3, QString p4, QString p5, QString p6, QString p7);
    void releasePosition(QString p1, QString p2, QString p3, QString p4, QString p5, QString p6, QString p7, QString p8,
                         QString p9, QString p10);
    void saveReleasePosition(QString p1, QString p2, QString p3, QString p4, QString p5, QString p6, QString p7,
                             QString p8, QString p9, QString p10);
    void previewPosition(QString p1, QString p2, QString p3, QString p4, QString p5, QString p6, QString p7);
    void savePositionTemplate(QString p1, QString p2, QString p3, QString p4, QString p5, QString p6, QString p7);
    void continueReleasePosition();
    void sendNow();
    void searchResume();
    void viewPosition();
    void showGrpChat();
    void reReleasePos(quint32 type);
    // The template manager ("posTemplate") as a dialog; a template chosen
    // there to start from or to edit fills the form, and the chooser lists
    // the templates as they are now.
    void manageTemplates();

private:
    // The background checks, through startLoad: page 0 without a company
    // (nothing to do off the GUI thread; the tip once it is handed back),
    // and the resumes recommended for a released position.
    struct RecommendRun
    {
        QString positionId;
        QString text;
        bool asked = false;
    };
    // A save of the position, with everything its work needs copied in.
    struct SaveRun
    {
        enum Op { Release, Keep, Template, Resend } op = Release;
        PositionRecord position;
        QString sites;
        QVector<CookieRecord> cookies;
        int site = 0;        // Resend: the outside site
        QString renamedFrom; // Template: the edited template, gone once its content took another's name
        QVector<PosAndMsgRecord> results;
        int result = -1;
    };
    static void save(SaveRun& r); // worker
    bool startSave(SaveRun run, std::function<void(SaveRun&, const QString&)> done);
    void loadPage0(bool refill);
    bool refillPage0 = false; // a page-0 load owes the form its refill
    void noCompanyTip();
    void startRecommendCheck();
    void showPage(int index);
    bool takePending();
    void fillPage();
    void fillPage0();
    void fillTemplates();
    void fillPage1();
    void fillPage2();
    void fillPage3();
    void storePage2(const QString& p1, const QString& p2, const QString& p3, const QString& p4, const QString& p5,
                    const QString& p6, const QString& p7);
    bool contactChecks(const QString& p4, const QString& p5, const QString& p6, const QString& p7);
};
