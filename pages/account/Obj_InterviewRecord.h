#pragma once
#include "app/framework/Obj_Base.h"
#include "convert/ResumeRecords.h"

// Page objects of an applicant's two small dialogs of the position
// candidate list: the interview record ("interviewRecord": interviewed at a
// date and time, or not interviewed for a reason) and the comments
// ("interviewComm": read, add, delete one's own). The opener hands the
// applicant's resume over, runs the dialog and reloads its list when
// results().changed is set. The saves and the deletion run through
// startAction.

struct ApplicantDialogInputs
{
    ResumeRecord resume; // with applicantResumeId, interviewMessageVo, commentResumeVos
};

struct ApplicantDialogResults
{
    bool changed = false; // a save or delete succeeded
};

class Obj_InterviewRecord : public Obj_Base
{
    Q_OBJECT
public:
    struct Contract : PageContract
    {
        Contract() : PageContract({"interviewRecord"}, "interviewRecord", {"interviewRecord.html"}) {}
        // The form filled: date, time, the arranged time and the date of
        // the application ("" when unknown).
        const PageFunction setData{this, "setData"};
    };
    static const Contract contract;

    using Inputs = ApplicantDialogInputs;
    using Results = ApplicantDialogResults;

    Obj_InterviewRecord();

    // The resume with its application: putInTime is the application's
    // time; without it, positionId names the position whose application is
    // looked up when the page loads.
    void setInputs(const Inputs& inputs) { resume = inputs.resume; }
    const Results& results() const { return m_results; }

    void pageLoaded() override;

    // What the recruiter is told when the platform refused to record an
    // outcome for the resume's candidate: its reason (`refusal`, the
    // fault's `detail`) in the dialog's words, its own words when they are
    // Chinese, else only that it failed.
    static QString refusalText(const ResumeRecord& resume, const QString& refusal, const QString& detail);

public slots:
    // Interviewed on date p1 at time p2 ("hh:mm").
    void interview(QString p1, QString p2);
    // Not interviewed, for reason p1.
    void unInterview(QString p1);

private:
    void save(const InterviewMessageRecord& message);
    void showForm();

    ResumeRecord resume;
    Results m_results;
    QString appliedDate; // "yyyy-MM-dd" of the application, "" when unknown
};

class Obj_InterviewComm : public Obj_Base
{
    Q_OBJECT
public:
    struct Contract : PageContract
    {
        Contract() : PageContract({"interviewComm"}, "interviewComm", {"interviewComm.html"}) {}
        const PageFunction setData{this, "setData"};
    };
    static const Contract contract;

    using Inputs = ApplicantDialogInputs;
    using Results = ApplicantDialogResults;

    Obj_InterviewComm();

    void setInputs(const Inputs& inputs) { resume = inputs.resume; }
    const Results& results() const { return m_results; }
    const std::vector<CommentResumeRecord>& comments() const { return resume.commentResumeVos; }

    void pageLoaded() override;

public slots:
    // A new comment with the text p1.
    void sure(QString p1);
    // Deletes the comment at that place of the list (the user's own only).
    void del(int iIndex);

private:
    void showComments();

    struct CommentRun
    {
        CommentResumeRecord comment; // in
        int index = -1;              // in: the deleted one's place
        int result = -1;             // out
    };

    ResumeRecord resume;
    Results m_results;
};
