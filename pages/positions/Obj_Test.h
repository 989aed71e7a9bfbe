#pragma once
#include "app/framework/DesktopOpen.h"
#include "app/framework/Obj_Base.h"
#include "convert/OtherRecords.h"

#include <QVector>

// Page object of the assessment page ("test"; script name "test"): the
// company's test results on the assessment site and its ability models,
// of which the chosen one gives the quiz registration link to open in the
// browser or to copy. The models are fetched once per object, on the
// first load while online.
class Obj_Test : public Obj_Base
{
    Q_OBJECT
public:
    struct Contract : PageContract
    {
        Contract() : PageContract({"test"}, "test", {"test.html"}) {}
        const PageFunction setIframe{this, "setIframe"};
        const PageFunction setData{this, "setData"};
        const PageFunction showNoTest{this, "showNoTest"};
        const PageFunction setNote{this, "setNote"};
    };
    static const Contract contract;

    Obj_Test();

    void pageLoaded() override;

    QVector<AbilityModelRecord> models;
    QString companyId;
    bool ready = false;  // a load ran online: the page gets the scripts
    bool loaded = false; // the models were fetched
    QString link;        // of the chosen model; empty: none chosen
    int chosen = -1;     // the chosen model
    QString iframeScript;
    QString listScript;

    // The assessment site's pages (its base address is the setting
    // "testSiteUrl").
    static QString resultPageUrl(const QString& companyId);
    static QString quizLink(const AbilityModelRecord& model);
    static desktop::SitePage quizPage(const AbilityModelRecord& model);

public slots:
    void changePositionModel(QString p1);
    void openLink();
    void copyLink();

private:
    struct FetchRun
    {
        bool loaded = false;
        bool online = false;
        bool failed = false; // the platform did not give the models
        QString companyId;
        QVector<AbilityModelRecord> models;
        QString iframeScript;
        QString listScript;
    };
    static void fetch(FetchRun& run);
    void take(FetchRun& run);
};
