#include "pages/account/Obj_InterviewRecord.h"

#include "app/framework/FormatStr.h"
#include "app/framework/InputChecks.h"
#include "app/widgets/MsgBox.h"
#include "convert/LoginUserRecord.h"
#include "convert/RecordText.h"
#include "data/SharedHelpers.h"
#include "data/center/DataCenterOpt.h"

#include <QDate>

namespace {
// The longest reason a list shows whole.
const int kReasonLength = 200;

// A message of this applicant: its own id kept, a new one made for a first.
InterviewMessageRecord messageOf(const ResumeRecord& resume)
{
    InterviewMessageRecord message = resume.interviewMessageVo;
    message.pcId = resume.applicantResumeId;
    if (message.id.empty())
        message.id = createUuidString().toStdString();
    return message;
}
} // namespace

Obj_InterviewRecord::Obj_InterviewRecord() : Obj_Base(contract, nullptr) {}

void Obj_InterviewRecord::interview(QString p1, QString p2)
{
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
    InterviewMessageRecord message = messageOf(resume);
    // The date as the lists sort and compare it: two-digit month and day.
    const QDate date = QDate::fromString(p1.trimmed(), QStringLiteral("yyyy-M-d"));
    message.interviewTime = QStringLiteral("%1 %2").arg(date.toString(QStringLiteral("yyyy-MM-dd")), p2).toStdString();
    // "0": the interview took place.
    message.interviewedFlag = "0";
    save(message);
}

void Obj_InterviewRecord::unInterview(QString p1)
{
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
        int result = -1;                // out
    };
    startAction(
        Save{message, -1}, [](Save& s) { s.result = DataCenterOpt::instance()->saveInterviewMessage(s.message); },
        [this](Save& s, const QString&) {
            if (s.result == 0) {
                MsgBox::showSuccess(QStringLiteral("设置成功!"));
                m_results.changed = true;
                close();
            } else {
                MsgBox::showTip(QStringLiteral("设置失败!"));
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
