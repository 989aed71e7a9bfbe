#pragma once
#include "app/framework/Obj_Base.h"
#include "convert/PositionRecords.h"
#include "convert/ResumeRecords.h"

#include <QVector>

// Page object of the simple notice dialog ("sendSimpleNotice"): a title and
// a text sent to the persons of the resumes the opener hands over, by
// e-mail, short message or both, optionally from a notice template. The
// templates are read off the GUI thread, the notice sent as an action.
class Obj_NormalNotify : public Obj_Base
{
    Q_OBJECT
public:
    struct Contract : PageContract
    {
        Contract() : PageContract({"sendSimpleNotice"}, "simpleNotice", {"sendSimpleNotice.html"}) {}
        const PageFunction setData{this, "setData"};
        const PageFunction setDataTemp{this, "setDataTemp"};
    };
    static const Contract contract;

    Obj_NormalNotify();

    struct Inputs
    {
        QVector<ResumeRecord> receivers;
    };
    // Before execPage(); the receivers are added to any handed before.
    void setInputs(const Inputs& inputs) { receivers += inputs.receivers; }
    const QVector<ResumeRecord>& receiverList() const { return receivers; }
    const QString& sentResumeIds() const { return resumeIds; }

    void pageLoaded() override;
    void loadData(int) override;

public slots:
    // p1 the receivers' numbers joined by ";", p2/p3 the two sending ways
    // ("-1": not chosen), p4 the title, p5 the text.
    void confirm(QString p1, QString p2, QString p3, QString p4, QString p5);
    void simpleNoticeTempSet();
    // The content of the template at that place of the offered list.
    QString changeTemplate(QString p1);

private:
    void loadTemplates();
    void showTemplates();

    QVector<ResumeRecord> receivers;
    QString resumeIds;
    QVector<InterviewInformTemplateRecord> templates; // the placeholder first
    QString templatesNote;                            // why the platform's are missing; empty when read
};
