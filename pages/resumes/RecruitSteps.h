#pragma once
#include <QString>
#include <QStringList>

// The recruitment steps the resume window takes for an applicant of one of
// the user's positions: the stages the header shows, a step set or taken
// back on the platform, and why the platform refused one. The work runs in
// the window's page actions; the window shows the outcome.
namespace RecruitSteps {

// The window's page function that shows a stage's header, and the stage's
// name ("-1" 应聘, "0" 候选人, "10" 初试, "11" 复试, "91" 入职, "90"
// 淘汰); false for a code that is no stage.
bool stage(const QString& code, QString* pageFunction, QString* label);

// A stage set on the platform (a reason for 淘汰); after a refusal, the
// stage on file now.
struct StepRun
{
    QString positionId, resumeId, reason, code;
    int result = -1;    // out
    bool known = false; // out, after a refusal: the stage could be read
    QString current;    // out, "" when the resume is no longer at the position
};
void runStep(StepRun& run);
// Why the platform refused the step.
QString refusal(const StepRun& run);

// The step back: the platform answers with the stage it went back to.
struct BackRun
{
    QString positionId, resumeId;
    QString from;      // the stage it leaves, to read the platform back by
    QStringList codes; // out
    int result = -1;   // out
};
void runBack(BackRun& run);

} // namespace RecruitSteps
