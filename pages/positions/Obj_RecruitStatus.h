#pragma once
#include "app/framework/Obj_Base.h"
#include "convert/OtherRecords.h"
#include "convert/ResumeRecords.h"

#include <QString>
#include <QVector>

// Page object of the recruitment status dialog ("recruitStatusRecord",
// script name "recruitStatus"). In the status mode it shows a candidate's
// application to a position, the statuses that may follow and the
// application's history, and sets a status; in the history mode it shows
// the resume's history in the talent pool. GUI thread only.
class Obj_RecruitStatus : public Obj_Base
{
    Q_OBJECT
public:
    struct Contract : PageContract
    {
        Contract() : PageContract({"recruitStatusRecord"}, "recruitStatus", {"recruitStatus.html"}) {}
        const PageFunction showSetRecruit{this, "showSetRecruit"};
        const PageFunction setData{this, "setData"};
        const PageFunction setData2{this, "setData2"};
    };
    static const Contract contract;

    struct Inputs
    {
        ResumeRecord resume;
        QString relId; // the position of the application; empty in the history mode
        bool setMode = true;
    };
    // Before execPage().
    void setInputs(const Inputs& inputs);

    Obj_RecruitStatus();
    void pageLoaded() override;
    void loadData(int) override;

    // The candidate as the dialog knows it (after a change, with the new
    // status), and the mode it was opened in.
    const ResumeRecord& candidate() const { return resume; }
    bool statusMode() const { return setMode; }

signals:
    // A status was set on the platform: the opener's views follow at once,
    // while the dialog stays open.
    void statusSet(const QString& code);

public slots:
    void confirm(QString p1);

private:
    void showHistory();
    // The statuses offered after the current one, up to `ceiling` and the
    // final ones.
    QString statusChoice(int ceiling) const;
    QString headingKindText() const;
    QString historyText(bool withPosition) const;

    int currentStatus = 0;
    // A change whose answer did not come: the next showing reads the
    // application's status from the platform.
    bool statusUnknown = false;
    QVector<ApplicantLogRecord> logs;
    QString relId;
    ResumeRecord resume;
    bool setMode = true;
};
