#include "pages/resumes/RecruitSteps.h"

#include "convert/OtherRecords.h"
#include "convert/QtText.h"
#include "data/center/DataCenterOpt.h"
#include "pages/common/Unanswered.h"

#include <QVector>

using qk::toQString;

namespace {

const char* const kStepCalls[][3] = {
    {"-1", "showApplicantResumeDiv", "应聘"}, {"0", "showCandidateDiv", "候选人"},
    {"10", "showFristInterviewDiv", "初试"},  {"11", "showSecondInterviewDiv", "复试"},
    {"91", "showInjobDiv", "入职"},           {"90", "showOutInterviewDiv", "淘汰"},
};

} // namespace

namespace RecruitSteps {

bool stage(const QString& code, QString* pageFunction, QString* label)
{
    for (const auto& step : kStepCalls) {
        if (code == QLatin1String(step[0])) {
            if (pageFunction)
                *pageFunction = QLatin1String(step[1]);
            if (label)
                *label = QString::fromUtf8(step[2]);
            return true;
        }
    }
    return false;
}

void runStep(StepRun& r)
{
    DataCenterOpt& dc = *DataCenterOpt::instance();
    r.result = dc.setRecruitStatus(r.positionId, r.resumeId, r.reason, r.code);
    if (r.result == ResultOk)
        return;
    QVector<ResumeStatusRecord> stages;
    r.known = dc.findResumeStatus(r.resumeId, stages) == ResultOk;
    for (const ResumeStatusRecord& s : qAsConst(stages))
        if (toQString(s.relId) == r.positionId)
            r.current = toQString(s.recruitStatus);
    // No answer, and the platform shows the stage taken: done.
    if (r.result == ResultUnanswered && r.known && r.current == r.code)
        r.result = ResultOk;
}

QString refusal(const StepRun& r)
{
    if (r.result == ResultUnanswered)
        return unansweredWriteText(QStringLiteral("设置"), QStringLiteral("请稍后查看这份简历的招聘状态"),
                                   QStringLiteral("设置一次"));
    if (!r.known)
        return QStringLiteral("设置失败：网络不稳定，请稍后重试。");
    if (r.current.isEmpty())
        return QStringLiteral("设置失败：该简历已不在这个职位的应聘者中。");
    QString now = r.current, asked = r.code;
    stage(r.current, nullptr, &now);
    stage(r.code, nullptr, &asked);
    if (r.current == QLatin1String("91") || r.current == QLatin1String("90"))
        return QStringLiteral("设置失败：该简历在这个职位已是“%1”，不能再设为“%2”；如需更改，请先回退。")
            .arg(now, asked);
    return QStringLiteral("设置失败：该简历在这个职位现在是“%1”，平台没有接受“%2”，请稍后重试。").arg(now, asked);
}

void runBack(BackRun& r)
{
    r.result = DataCenterOpt::instance()->updateBackRecruitStatus(r.positionId, r.resumeId, r.codes, r.from);
}

} // namespace RecruitSteps
