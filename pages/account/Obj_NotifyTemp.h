#pragma once
#include "app/framework/Obj_Base.h"
#include "convert/PositionRecords.h"

#include <QVector>

// Page object of the notification templates dialog ("notifyTemplate",
// "interviewNotifyTemplate"): the templates of one type, read on the
// object's thread; one shown for editing, saved or deleted as an action. Type "0" simple notices, "1" interview
// notices; the opener sets it before the dialog runs.
class Obj_NotifyTemp : public Obj_Base
{
    Q_OBJECT
    // The type shown, for the page to save new templates under.
    Q_PROPERTY(QString templateType READ templateType)
public:
    struct Contract : PageContract
    {
        Contract()
            : PageContract({"interviewNotifyTemplate", "notifyTemplate"}, "interviewNotifyTemplate",
                           {"notifyTemplate.html"})
        {
        }
        const PageFunction setTemplateList{this, "setTemplateList"};
        const PageFunction setTemplateNote{this, "setTemplateNote"};
        const PageFunction setTemplateById{this, "setTemplateById"};
        const PageFunction startNew{this, "startNew"};
    };
    static const Contract contract;

    Obj_NotifyTemp();

    void setTemplateType(const QString& type) { m_templateType = type; }
    QString templateType() const { return m_templateType; }
    const QVector<InterviewInformTemplateRecord>& templateList() const { return templates; }

    void pageLoaded() override;
    void loadData(int) override;

public slots:
    void saveOrUpdateTemplate(QString p1, QString p2, QString p3, QString p4);
    void editTemplate(QString p1);
    void delTempLate(QString p1);

private:
    struct ListRun
    {
        QString type;                                 // in
        QVector<InterviewInformTemplateRecord> found; // out
        QString script;                               // out
    };
    static void readList(ListRun& run);
    struct ChangeRun
    {
        InterviewInformTemplateRecord record; // in: the template (its id alone for a deletion)
        int result = -1;                      // out
    };

    QVector<InterviewInformTemplateRecord> templates;
    QString m_templateType = QStringLiteral("0");
};
