#include "pages/positions/Obj_RecruitStatus.h"

#include "app/framework/FormatStr.h"
#include "app/framework/PageText.h"
#include "app/widgets/MsgBox.h"
#include "convert/QtText.h"
#include "data/center/DataCenterOpt.h"
#include "data/localdb/CodeItem.h"
#include "pages/common/Offline.h"
#include "pages/common/ResumeRows.h"
#include "pages/common/Unanswered.h"

#include <QSet>

using qk::toQString;
using qk::toStdString;

namespace {

DataCenterOpt& center()
{
    return *DataCenterOpt::instance();
}

// Statuses past this number may always be set, whatever the interview count.
constexpr int kAlwaysOffered = 29;

} // namespace

const Obj_RecruitStatus::Contract Obj_RecruitStatus::contract;

Obj_RecruitStatus::Obj_RecruitStatus() : Obj_Base(contract, nullptr) {}

void Obj_RecruitStatus::setInputs(const Inputs& inputs)
{
    resume = inputs.resume;
    relId = inputs.relId;
    setMode = inputs.setMode;
}

void Obj_RecruitStatus::pageLoaded()
{
    callPage(contract.showSetRecruit, {QStringLiteral("0")});
    if (setMode)
        loadData(0);
    else
        showHistory();
}

QString Obj_RecruitStatus::headingKindText() const
{
    // The resume's own source, as the pool's statistics and the favourites
    // name it: sourceFrom is a code of the 简历来源 list, not a channel.
    return resumeSourceName(resume);
}

QString Obj_RecruitStatus::historyText(bool withPosition) const
{
    FormatStr_List list;
    list.total = list.pageSize = logs.size();
    list.pageNo = list.totalPages = 1;
    for (const ApplicantLogRecord& log : logs) {
        FormatStr_ListLine line;
        line.addField(QStringLiteral("time"), log.createTime, true);
        // A notice's line names the interview time as the lists do.
        line.addField(QStringLiteral("desc"), interviewTimeText(toQString(log.description)), true);
        line.addField(QStringLiteral("operator"), log.operator_, true);
        if (withPosition)
            line.addField(QStringLiteral("position"), log.position, true);
        line.format();
        list.rows << line.text;
    }
    list.format();
    return list.text;
}

void Obj_RecruitStatus::loadData(int)
{
    currentStatus = toQString(resume.recruitmentStatus).toInt();
    struct Run
    {
        QString positionId, resumeId;     // in
        bool readStatus = false;          // in
        int interviews = 0;               // out
        QVector<ApplicantLogRecord> logs; // out
        bool ok = false;
        QString status; // out: the application's, when read
        QString note;   // out: why the history is not there
    };
    startLoad(
        Run{relId, toQString(resume.id), statusUnknown, 0, {}, false, {}, {}},
        [](Run& r) {
            r.interviews = center().getInterviewNum();
            r.ok = center().getApplicantLog(r.positionId, r.resumeId, r.logs) == ResultOk;
            if (!r.ok)
                r.note = listNotReadNote(QStringLiteral("招聘记录"));
            QVector<ResumeStatusRecord> stages;
            if (r.readStatus && center().findResumeStatus(r.resumeId, stages) == ResultOk)
                for (const ResumeStatusRecord& s : qAsConst(stages))
                    if (toQString(s.relId) == r.positionId && !s.recruitStatus.empty())
                        r.status = toQString(s.recruitStatus);
        },
        [this](Run& r) {
            // The status the platform holds now decides what may follow.
            if (!r.status.isEmpty()) {
                statusUnknown = false;
                const bool moved = r.status != toQString(resume.recruitmentStatus);
                resume.recruitmentStatus = toStdString(r.status);
                currentStatus = r.status.toInt();
                if (moved)
                    emit statusSet(r.status);
            }
            logs = r.ok ? r.logs : QVector<ApplicantLogRecord>();
            callPage(contract.setData, {toQString(resume.jobSeekerVo.name), headingKindText(),
                                        statusChoice(r.interviews + 10), historyText(false), r.note});
        });
}

QString Obj_RecruitStatus::statusChoice(int ceiling) const
{
    FormatStr_MultiItem items;
    if (currentStatus == 90 || currentStatus == 91) {
        items.names << QStringLiteral("无状态可设");
        items.keys << QStringLiteral("-1");
        items.format();
        return items.text;
    }
    QVector<CodeItem*> codes;
    if (center().getCodeList(CodeRecruitStatus, codes) != ResultOk)
        return QString();
    QSet<QString> offered;
    for (const CodeItem* code : qAsConst(codes)) {
        const int k = code->key.toInt();
        if (((currentStatus < k && k <= ceiling) || k > kAlwaysOffered) && !offered.contains(code->key)) {
            offered.insert(code->key);
            items.names << code->displayName;
            items.keys << code->key;
        }
    }
    items.format();
    return items.text;
}

void Obj_RecruitStatus::showHistory()
{
    callPage(contract.showSetRecruit, {QStringLiteral("0")});
    struct Run
    {
        QString tprId;                    // in
        QVector<ApplicantLogRecord> logs; // out
        bool ok = false;
        QString note; // out: why the history is not there
    };
    startLoad(
        Run{toQString(resume.tprId), {}, false, {}},
        [](Run& r) {
            r.ok = center().findApplicantLogByTprId(r.tprId, r.logs) == ResultOk;
            if (!r.ok)
                r.note = listNotReadNote(QStringLiteral("招聘记录"));
        },
        [this](Run& r) {
            logs = r.ok ? r.logs : QVector<ApplicantLogRecord>();
            callPage(contract.setData2,
                     {toQString(resume.jobSeekerVo.name), headingKindText(), QString(), historyText(true), r.note});
        });
}

void Obj_RecruitStatus::confirm(QString p1)
{
    if (p1.toInt() == -1)
        return;
    // Hired and out are final: asked first, as on every other road (out
    // here goes without a reason).
    if (p1 == QLatin1String("91") && MsgBox::askYesNo(QStringLiteral("确定录用选中的简历入职吗?")) != MsgBtnYes)
        return;
    if (p1 == QLatin1String("90") && MsgBox::askYesNo(QStringLiteral("确定淘汰选中的简历吗?")) != MsgBtnYes)
        return;
    struct Run
    {
        QString positionId, resumeId, status; // in
        int result = -1;                      // out
    };
    startAction(
        Run{relId, toQString(resume.id), p1, -1},
        [](Run& r) { r.result = center().setRecruitStatus(r.positionId, r.resumeId, QString(), r.status); },
        [this](Run& r, const QString&) {
            if (r.result == ResultUnanswered) {
                MsgBox::showTip(unansweredWriteText(QStringLiteral("设置"), QStringLiteral("请稍后查看"),
                                                    QStringLiteral("设置一次")));
                statusUnknown = true;
                loadData(0);
                return;
            }
            if (r.result != ResultOk) {
                MsgBox::showTip(QStringLiteral("设置失败!"));
                return;
            }
            resume.recruitmentStatus = toStdString(r.status);
            loadData(0);
            emit statusSet(r.status);
            MsgBox::showSuccess(QStringLiteral("设置成功!"));
        });
}
