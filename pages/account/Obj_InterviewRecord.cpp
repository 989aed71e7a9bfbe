#include "pages/account/Obj_InterviewRecord.h"

#include "app/framework/FormatStr.h"
#include "app/framework/InputChecks.h"
#include "app/widgets/MsgBox.h"
#include "convert/LoginUserRecord.h"
#include "convert/OtherRecords.h"
#include "convert/QtText.h"
#include "convert/RecordText.h"
#include "data/SharedHelpers.h"
#include "data/center/DataCenterOpt.h"
#include "pages/common/Unanswered.h"
#include "soap/common/Envelope.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>

using qk::toQString;

namespace {
// The longest reason a list shows whole.
const int kReasonLength = 200;

// The date and the time ("hh:mm") of a stored time such as
// "2027-01-05 09:30" or "2027-01-05 09:30:00"; empty parts when it holds
// none.
void splitTime(const QString& stored, QDate& date, QString& time)
{
    static const QRegularExpression re(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})(?:[ T](\\d{1,2}):(\\d{2}))?"));
    const QRegularExpressionMatch m = re.match(stored.trimmed());
    date = QDate();
    time.clear();
    if (!m.hasMatch())
        return;
    date = QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (date.isValid() && !m.captured(4).isEmpty())
        time = QStringLiteral("%1:%2").arg(m.captured(4).toInt(), 2, 10, QLatin1Char('0')).arg(m.captured(5));
}

QString dayText(const QDate& date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

// A message of this applicant: its own id kept, a new one made for a first.
InterviewMessageRecord messageOf(const ResumeRecord& resume)
{
    InterviewMessageRecord message = resume.interviewMessageVo;
    message.pcId = resume.applicantResumeId;
    if (message.id.empty())
        message.id = createUuidString().toStdString();
    return message;
}

// Out or hired (the stage's code), the record stands until the step is
// rolled back: the refusal said, else empty.
QString finalStageRefusal(const ResumeRecord& resume, const std::string& stage)
{
    const QString name = fromRecordTextToQString(resume.jobSeekerVo.name);
    if (stage == "90")
        return QStringLiteral("%1已淘汰，面试记录不能再修改；如需更改，请先回退。").arg(name);
    if (stage == "91")
        return QStringLiteral("%1已录用入职，面试记录不能再修改；如需更改，请先回退。").arg(name);
    return QString();
}
QString finalStageRefusal(const ResumeRecord& resume)
{
    return finalStageRefusal(resume, resume.recruitmentStatus);
}

// The arranged round's time, when it has one.
QDateTime arrangedAt(const ResumeRecord& resume)
{
    QDate date;
    QString time;
    splitTime(toQString(resume.interviewMessageVo.interviewTime), date, time);
    if (!date.isValid())
        return QDateTime();
    return QDateTime(date, time.isEmpty() ? QTime(0, 0) : QTime::fromString(time, QStringLiteral("hh:mm")));
}

// The arranged round's time, when it has one and it is still to come.
QDateTime arrangedAhead(const ResumeRecord& resume)
{
    const QDateTime at = arrangedAt(resume);
    return at > DataCenterOpt::instance()->platformNow() ? at : QDateTime();
}

// A round whose time has come keeps it; `at` is that time.
QString roundTimeCameText(const QString& at)
{
    return QStringLiteral("原定的面试时间 %1 已经到了,不能改为其他时间;另行安排的面试请发送面试通知。").arg(at);
}
} // namespace

QString Obj_InterviewRecord::refusalText(const ResumeRecord& resume, const QString& refusal, const QString& detail)
{
    const std::string fault = refusal.toStdString();
    if (fault == qk::soap::kRoundStillToComeFault) {
        QDate date;
        QString time;
        splitTime(detail, date, time);
        if (date.isValid())
            return QStringLiteral("设置失败：面试时间 %1 还没有到,不能记录面试结果!")
                .arg((dayText(date) + QLatin1Char(' ') + time).trimmed());
        return QStringLiteral("设置失败：面试时间还没有到,不能记录面试结果!");
    }
    if (fault == qk::soap::kStageDecidedFault) {
        const QString said = finalStageRefusal(resume, detail.toStdString());
        return said.isEmpty()
                   ? QStringLiteral("设置失败：候选人已淘汰或已录用入职，面试记录不能再修改；如需更改，请先回退。")
                   : said;
    }
    if (fault == qk::soap::kRoundTimeCameFault) {
        QDate date;
        QString time;
        splitTime(detail, date, time);
        if (date.isValid())
            return QStringLiteral("设置失败：")
                   + roundTimeCameText((dayText(date) + QLatin1Char(' ') + time).trimmed());
        return QStringLiteral("设置失败：原定的面试时间已经到了,不能改为其他时间;另行安排的面试请发送面试通知。");
    }
    if (fault == qk::soap::kBeforeApplicationFault) {
        QDate applied;
        QString unused;
        splitTime(detail, applied, unused);
        return applied.isValid() ? QStringLiteral("面试日期不能早于应聘日期(%1)!").arg(dayText(applied))
                                 : QStringLiteral("面试日期不能早于应聘日期!");
    }
    // Words of the platform's own are shown; a code or an English text is not.
    for (const QChar c : refusal) {
        if (c.script() == QChar::Script_Han)
            return QStringLiteral("设置失败：") + refusal.trimmed();
    }
    return QStringLiteral("设置失败!");
}

const Obj_InterviewRecord::Contract Obj_InterviewRecord::contract;

Obj_InterviewRecord::Obj_InterviewRecord() : Obj_Base(contract, nullptr) {}

void Obj_InterviewRecord::pageLoaded()
{
    QDate applied;
    QString unused;
    splitTime(toQString(resume.putInTime), applied, unused);
    appliedDate = applied.isValid() ? dayText(applied) : QString();
    showForm();
    if (!appliedDate.isEmpty() || resume.id.empty() || resume.positionId.empty())
        return;
    // Opened without the application's time (the work bench's entries):
    // the resume's applications tell it.
    struct Lookup
    {
        QString resumeId, positionId;          // in
        QVector<ResumeStatusRecord> positions; // out
    };
    startLoad(
        Lookup{toQString(resume.id), toQString(resume.positionId), {}},
        [](Lookup& l) { DataCenterOpt::instance()->findResumeStatus(l.resumeId, l.positions); },
        [this](Lookup& l) {
            for (const ResumeStatusRecord& s : qAsConst(l.positions)) {
                QDate date;
                QString unused;
                splitTime(toQString(s.applicantTime), date, unused);
                if (toQString(s.relId) == l.positionId && date.isValid())
                    appliedDate = dayText(date);
            }
            showForm();
        });
}

void Obj_InterviewRecord::showForm()
{
    // The arranged interview fills the form: what a record replaces is seen.
    QDate date;
    QString time;
    splitTime(toQString(resume.interviewMessageVo.interviewTime), date, time);
    const QString arranged = date.isValid() ? (dayText(date) + QLatin1Char(' ') + time).trimmed() : QString();
    callPage(contract.setData, {date.isValid() ? dayText(date) : QString(), time, arranged, appliedDate});
}

void Obj_InterviewRecord::interview(QString p1, QString p2)
{
    const QString refusal = finalStageRefusal(resume);
    if (!refusal.isEmpty()) {
        MsgBox::showTip(refusal);
        return;
    }
    if (p1.isEmpty()) {
        MsgBox::showTip(QStringLiteral("请选择面试日期!"));
        return;
    }
    if (!isValidDate(p1)) {
        MsgBox::showTip(QStringLiteral("面试日期有误,请按 年-月-日 输入!"));
        return;
    }
    if (!isValidTime(p2)) {
        MsgBox::showTip(QStringLiteral("请输入正确的面试时间!"));
        return;
    }
    // The date as the lists sort and compare it: two-digit month and day.
    const QDate date = QDate::fromString(p1.trimmed(), QStringLiteral("yyyy-M-d"));
    if (!appliedDate.isEmpty() && dayText(date) < appliedDate) {
        MsgBox::showTip(QStringLiteral("面试日期不能早于应聘日期(%1)!").arg(appliedDate));
        return;
    }
    // An interview not yet held has no outcome: its date and its time, by
    // the platform's clock, which decides.
    const QDateTime now = DataCenterOpt::instance()->platformNow();
    const QStringList hm = p2.trimmed().split(QLatin1Char(':'));
    const QDateTime at(date, QTime(hm.value(0).toInt(), hm.value(1).toInt()));
    if (date > now.date() || (at.isValid() && at > now)) {
        MsgBox::showTip(QStringLiteral("面试时间 %1 还没有到,不能记录为已面试!")
                            .arg(at.isValid() ? at.toString(QStringLiteral("yyyy-MM-dd HH:mm")) : dayText(date)));
        return;
    }
    // A round whose time has come keeps it: its outcome goes on file at that
    // time, and an interview held at another is a round a notice arranges.
    const QDateTime arranged = arrangedAt(resume);
    if (arranged.isValid() && arranged <= now && at != arranged) {
        MsgBox::showTip(roundTimeCameText(arranged.toString(QStringLiteral("yyyy-MM-dd HH:mm"))));
        return;
    }
    // Another time than an arranged round still to come replaces it: asked,
    // naming the arranged one.
    const QDateTime ahead = arrangedAhead(resume);
    if (ahead.isValid() && at != ahead) {
        if (MsgBox::askYesNo(QStringLiteral("原定的面试时间 %1 还没有到。\n确定改为 %2 并记录为已面试吗?")
                                 .arg(ahead.toString(QStringLiteral("yyyy-MM-dd HH:mm")),
                                      at.toString(QStringLiteral("yyyy-MM-dd HH:mm"))))
            != 1)
            return;
    } else if (!arranged.isValid() && date < now.date()) {
        // A day gone by, with no round arranged, is asked about.
        if (MsgBox::askYesNo(QStringLiteral("面试日期 %1 已经过去。\n确定记录为 %1 已面试吗?").arg(dayText(date))) != 1)
            return;
    }
    InterviewMessageRecord message = messageOf(resume);
    message.interviewTime = QStringLiteral("%1 %2").arg(date.toString(QStringLiteral("yyyy-MM-dd")), p2).toStdString();
    // "0": the interview took place.
    message.interviewedFlag = "0";
    save(message);
}

void Obj_InterviewRecord::unInterview(QString p1)
{
    const QString refusal = finalStageRefusal(resume);
    if (!refusal.isEmpty()) {
        MsgBox::showTip(refusal);
        return;
    }
    // Not attended is known only once the arranged time has come.
    const QDateTime ahead = arrangedAhead(resume);
    if (ahead.isValid()) {
        MsgBox::showTip(QStringLiteral("面试时间 %1 还没有到,不能记录为未面试!")
                            .arg(ahead.toString(QStringLiteral("yyyy-MM-dd HH:mm"))));
        return;
    }
    if (p1.trimmed().isEmpty()) {
        MsgBox::showTip(QStringLiteral("请输入未面试原因!"));
        return;
    }
    if (p1.size() > kReasonLength) {
        MsgBox::showTip(QStringLiteral("未面试原因不能超过%1字!").arg(kReasonLength));
        return;
    }
    InterviewMessageRecord message = messageOf(resume);
    message.interviewedFlag = "1";
    message.unInterviewReason = toRecordText(p1);
    save(message);
}

void Obj_InterviewRecord::save(const InterviewMessageRecord& message)
{
    struct Save
    {
        InterviewMessageRecord message; // in
        InterviewMessageRecord known;   // in: the round as this copy holds it
        QString resumeId, positionId;   // in
        int result = -1;                // out
        QString refusal, detail;        // out: the platform's, when it refused
        bool moved = false;             // out: the round is at another time now
        InterviewMessageRecord onFile;  // out: the round as the platform holds it
    };
    startAction(
        Save{message,
             resume.interviewMessageVo,
             toQString(resume.id),
             toQString(resume.positionId),
             -1,
             {},
             {},
             false,
             {}},
        [](Save& s) {
            DataCenterOpt* dc = DataCenterOpt::instance();
            // A held interview at this copy's time would move a round still
            // to come back to it: moved meanwhile (another window or
            // session), the recruiter decides again on its time now.
            if (s.message.interviewedFlag == "0" && !s.positionId.isEmpty()) {
                ResumeRecord fresh;
                if (dc->getResumeDetail(s.resumeId, s.positionId, QString(), QString(), {}, fresh) == 0) {
                    const InterviewMessageRecord& m = fresh.interviewMessageVo;
                    const QString at = toQString(m.interviewTime).trimmed().left(16);
                    if (!m.id.empty() && (s.known.id.empty() || s.known.id == m.id)
                        && at != toQString(s.known.interviewTime).trimmed().left(16)
                        && at > dc->platformNow().toString(QStringLiteral("yyyy-MM-dd HH:mm"))) {
                        s.moved = true;
                        s.onFile = m;
                        return;
                    }
                }
            }
            s.result = dc->saveInterviewMessage(s.message, &s.refusal, &s.detail);
            // Its clock says the round is still to come, whatever this
            // client took its time for: read again for the next checks.
            if (s.refusal.toStdString() == qk::soap::kRoundStillToComeFault)
                dc->checkServerConnection();
        },
        [this](Save& s, const QString&) {
            if (s.moved) {
                resume.interviewMessageVo = s.onFile;
                showForm();
                QDate date;
                QString time;
                splitTime(toQString(s.onFile.interviewTime), date, time);
                MsgBox::showTip(QStringLiteral("面试安排已有变动：面试时间现为 %1,还没有到。请核对后再记录。")
                                    .arg((dayText(date) + QLatin1Char(' ') + time).trimmed()));
                return;
            }
            if (s.result == 0) {
                MsgBox::showSuccess(QStringLiteral("设置成功!"));
                m_results.changed = true;
                close();
                return;
            }
            if (s.result == ResultUnanswered) {
                // The opener reads its list again when the dialog closes.
                m_results.changed = true;
                MsgBox::showTip(unansweredWriteText(QStringLiteral("设置"), QStringLiteral("请稍后在面试记录中查看"),
                                                    QStringLiteral("设置一次")));
                return;
            }
            MsgBox::showTip(refusalText(resume, s.refusal, s.detail));
            // The round's time on file, which the form shows from now on: a
            // not attended is refused as still to come with the round's own
            // time, which a notice may have moved since this copy was read.
            const std::string fault = s.refusal.toStdString();
            if ((fault == qk::soap::kRoundTimeCameFault
                 || (fault == qk::soap::kRoundStillToComeFault && s.message.interviewedFlag == "1"))
                && !s.detail.isEmpty()) {
                resume.interviewMessageVo.interviewTime = s.detail.toStdString();
                showForm();
            }
        });
}

const Obj_InterviewComm::Contract Obj_InterviewComm::contract;

Obj_InterviewComm::Obj_InterviewComm() : Obj_Base(contract, nullptr) {}

void Obj_InterviewComm::pageLoaded()
{
    showComments();
}

void Obj_InterviewComm::showComments()
{
    FormatStr_Json list;
    for (const CommentResumeRecord& c : resume.commentResumeVos) {
        FormatStr_JsonRecord row;
        row.setValue(QStringLiteral("context"), QString::fromStdString(c.content));
        row.setValue(QStringLiteral("date"), QString::fromStdString(c.commentTime).left(10));
        row.setValue(QStringLiteral("name"), QString::fromStdString(c.author));
        row.format();
        list.rows << row.text;
    }
    list.format();
    callPage(contract.setData, {list.text});
}

void Obj_InterviewComm::sure(QString p1)
{
    if (p1.isEmpty()) {
        MsgBox::showTip(QStringLiteral("请输入评价内容!"));
        return;
    }
    CommentRun run;
    run.comment.resId = resume.id;
    run.comment.content = toRecordText(p1);
    startAction(
        run, [](CommentRun& r) { r.result = DataCenterOpt::instance()->saveCommentResume(r.comment); },
        [this](CommentRun& r, const QString&) {
            if (r.result == 0) {
                MsgBox::showSuccess(QStringLiteral("保存成功!"));
                m_results.changed = true;
                close();
            } else if (r.result == ResultUnanswered) {
                MsgBox::showTip(unansweredWriteText(QStringLiteral("保存"), QStringLiteral("请稍后查看"),
                                                    QStringLiteral("保存一次")));
            } else {
                MsgBox::showTip(QStringLiteral("保存失败!"));
            }
        });
}

void Obj_InterviewComm::del(int iIndex)
{
    std::vector<CommentResumeRecord>& comments = resume.commentResumeVos;
    if (iIndex < 0 || iIndex >= int(comments.size()))
        return;
    // The user's own id; the counters the full record refreshes are not needed.
    UserInfoRecord own;
    int unused = 0;
    if (!DataCenterOpt::instance()->loginUserStatus(own, unused) || own.id != comments.at(iIndex).hrId) {
        MsgBox::showTip(QStringLiteral("只能删除自己的评语!"));
        return;
    }
    if (MsgBox::askYesNo(QStringLiteral("确定删除这条评语吗?")) != 1)
        return;
    CommentRun run;
    run.comment = comments.at(iIndex);
    run.index = iIndex;
    startAction(
        run, [](CommentRun& r) { r.result = DataCenterOpt::instance()->deleteCommentResume(r.comment); },
        [this](CommentRun& r, const QString&) {
            // Unknown: the row stays for a second try, and the opener reads
            // the resume's evaluations again.
            if (r.result == ResultUnanswered) {
                MsgBox::showTip(unansweredWriteText(QStringLiteral("删除这条评语"), QStringLiteral("请稍后查看"),
                                                    QStringLiteral("删除一次")));
                m_results.changed = true;
                return;
            }
            if (r.result != 0) {
                MsgBox::showTip(QStringLiteral("删除失败!"));
                return;
            }
            // No other change of the list can come between: one action at a time.
            std::vector<CommentResumeRecord>& list = resume.commentResumeVos;
            if (r.index < int(list.size()))
                list.erase(list.begin() + r.index);
            MsgBox::showSuccess(QStringLiteral("删除成功!"));
            showComments();
            m_results.changed = true;
        });
}
