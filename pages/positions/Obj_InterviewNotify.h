#pragma once
#include "app/framework/Obj_Base.h"
#include "convert/OtherRecords.h"
#include "convert/PositionRecords.h"
#include "convert/ResumeRecords.h"
#include "data/center/DataCenterOpt.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVector>

#include <memory>

// What the interview and entry notices share: the candidates of one
// position, the form checks that fill the notice, the preview and the
// send. The page calls confirm1, confirm2 (and the interview page
// confirm3) for one attempt, then confirm() or previewIndutNotice(). The
// form starts filled with what is on file (the arranged interview time,
// the company's address, telephone and contact); the letter of a preview
// and the send's outcome come back when the platform answered.
class Obj_NoticeBase : public Obj_Base
{
    Q_OBJECT
public:
    struct NoticeContract : PageContract
    {
        using PageContract::PageContract;
        const PageFunction setData{this, "setData"};
        const PageFunction setDefaults{this, "setDefaults"};
        const PageFunction showPreview{this, "showPreview"};
    };

    void loadData(int) override;

    // The notice as the last attempt filled it, and the candidates' ids.
    const NoticeRecord& currentNotice() const { return notice; }
    const QString& chosenResumeIds() const { return resumeIds; }
    // What a failed send says (a text message is paid from the money).
    QString failedText() const;
    bool isValid() const { return valid; }

public slots:
    void confirm1(QString p1, QString p2, QString p3, QString p4, QString p5, QString p6, QString p7, QString p8,
                  QString p9);
    void confirm2(QString p1, QString p2, QString p3, QString p4, QString p5, QString p6, QString p7, QString p8,
                  QString p9);
    // The letter comes back through the page's showPreview.
    void previewIndutNotice();
    void confirm();

protected:
    Obj_NoticeBase(const NoticeContract& contract, bool interview);
    // Sends the notice of a valid attempt (the page's own send).
    virtual void send() = 0;
    void reject(const QString& message);
    // The form's first values from what is on file; `open`, when the
    // platform told them, the rounds of the position not held yet.
    void fillDefaults(const QVector<InterviewResumeRecord>* open = nullptr);

    QVector<ResumeRecord> resumes;
    PositionRecord position;
    NoticeRecord notice;
    QString resumeIds;
    bool valid = true;
    QDate noticeDate;   // of the last valid attempt
    QDateTime noticeAt; // its date and time

private:
    const NoticeContract& m_contract;
    const bool m_interview;
};

// Page object of the interview notice ("interviewNotify", script name
// "interviewNotify"): with templates, input suggestions and the contact
// block; closes itself once sent.
class Obj_InterviewNotify : public Obj_NoticeBase
{
    Q_OBJECT
public:
    struct Contract : NoticeContract
    {
        Contract() : NoticeContract({"interviewNotify"}, "interviewNotify", {"interviewNotify.html"}) {}
        const PageFunction setDataTemp{this, "setDataTemp"};
        const PageFunction hideTemplateSetTip{this, "hideTemplateSetTip"};
        const PageFunction setTips{this, "setTips"};
        const PageFunction setChecking{this, "setChecking"};
    };
    static const Contract contract;

    struct Inputs
    {
        PositionRecord position;
        QVector<ResumeRecord> resumes;
        // true: the candidates' applications get the interview; false: a
        // resume not at the position yet becomes its candidate first.
        bool useSendInterviewInform = false;
    };
    struct Results
    {
        bool sent = false;
        // The platform never told: the notice may have gone, and what it
        // arranged may show.
        bool maybeSent = false;
    };
    // Before execPage(); the resumes are added to those handed before.
    void setInputs(const Inputs& inputs);
    const Results& results() const { return m_results; }

    Obj_InterviewNotify();
    void pageLoaded() override;

public slots:
    void confirm3(QString p1, QString p2, QString p3, QString p4, QString p5);
    void interviewTempSet();
    void GetNearlyTxt(QString type, QString value);

protected:
    void send() override;

private:
    void loadApplications();
    void loadTemplates();
    // The templates and the position's rounds not held yet, then the form's
    // first values.
    void loadForm();
    void showTemplates(const QVector<InterviewInformTemplateRecord>& own, const QString& failure);
    // The user's own templates (worker thread); why they are not there, or "".
    static QString ownTemplates(QVector<InterviewInformTemplateRecord>& own);
    void sent(int result);
    // The platform did not answer the send: its interviews tell whether it
    // has the notice.
    void checkSent();

    bool useSendInterviewInform = false;
    // The note of the last send's unanswered request (null: none).
    std::shared_ptr<const void> unansweredSend;
    // What the platform held of that minute before the last send went.
    DataCenterOpt::NoticeBefore sentBefore;
    Results m_results;
};
