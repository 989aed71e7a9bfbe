#pragma once
#include "app/framework/Obj_Base.h"
#include "convert/OtherRecords.h"

#include <QVector>

// Page object of a resume recommendation message's events ("systemRec"):
// one row per position the platform recommended resumes to; a row opens
// the event's resumes ("systemRecRsm"). The events are read off the GUI
// thread.
class Obj_SycRec : public Obj_Base
{
    Q_OBJECT
public:
    struct Contract : PageContract
    {
        Contract() : PageContract({"systemRec"}, "sycRec", {"systemRec.html"}) {}
        const PageFunction setData{this, "setData"};
    };
    static const Contract contract;

    struct Inputs
    {
        QString messageId;
    };

    Obj_SycRec();
    void setInputs(const Inputs& inputs) { messageId = inputs.messageId; }
    const QVector<SysRecommendResumeRecord>& eventList() const { return events; }

    void pageLoaded() override;
    void loadData(int) override;

public slots:
    // Opens the resumes of the event in row p1.
    void showRecommendDetail(QString p1);

private:
    struct EventsRun
    {
        QString messageId;                        // in
        QVector<SysRecommendResumeRecord> events; // out: the events read
    };
    void showEvents();

    QString messageId;
    QVector<SysRecommendResumeRecord> events;
};
