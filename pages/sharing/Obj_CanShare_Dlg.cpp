#include "pages/sharing/Obj_CanShare_Dlg.h"

#include "pages/resumes/DetailDialogs.h"
#include "app/framework/FormatStr.h"
#include "app/framework/PageText.h"
#include "app/widgets/MsgBox.h"
#include "convert/ColleagueName.h"
#include "convert/QtText.h"
#include "convert/RecordText.h"
#include "data/center/DataCenterOpt.h"
#include "pages/common/ListRows.h"
#include "pages/common/ResumeRows.h"
#include "pages/sharing/ShareRows.h"

#include <QStringList>

using qk::toQString;

const Obj_CanShare_Dlg::Contract Obj_CanShare_Dlg::contract;

Obj_CanShare_Dlg::Obj_CanShare_Dlg() : Obj_Base(contract, nullptr) {}

void Obj_CanShare_Dlg::pageLoaded()
{
    DataRun run;
    run.inputs = m_inputs;
    startLoad(std::move(run), &Obj_CanShare_Dlg::build, [this](DataRun& r) { evaluateScript(r.script); });
}

void Obj_CanShare_Dlg::build(DataRun& run)
{
    const Inputs& in = run.inputs;
    RowNames names;
    const QString photo = fromRecordTextToQString(in.friendInfo.userInfoVo.photo);
    FormatStr_Json data;
    data.setValue(QStringLiteral("enddate"), toQString(in.position.endDate));
    data.setValue(QStringLiteral("image"), photo.isEmpty() ? defaultHeadPicture() : photo);
    data.setValue(QStringLiteral("name"), toQString(qk::colleagueName(in.friendInfo)));
    data.setValue(QStringLiteral("pos"), QStringLiteral("1"));
    data.setValue(QStringLiteral("posarea"), names.names(CodeDistrict, in.position.workLocations));
    data.setValue(QStringLiteral("posname"), toQString(in.position.positionName));
    data.setValue(QStringLiteral("recCount"), QString::number(in.resumes.size()));
    QVector<ResumeRecord> resumes(in.resumes.begin(), in.resumes.end());
    const QStringList rows = buildRows(resumes, 0, [&in](RowNames& n, const ResumeRecord& r, qint64) {
        const JobSeekerRecord& person = r.jobSeekerVo;
        FormatStr_JsonRecord row;
        row.setValue(QStringLiteral("age"), yearsUntilNow(toQString(person.birthday)));
        row.setValue(QStringLiteral("area"), n.name(CodeDistrict, person.nowAddress));
        row.setValue(QStringLiteral("edu"), n.names(CodeEducation, highestEducation(r).education));
        row.setValue(QStringLiteral("name"), toQString(person.name));
        row.setValue(QStringLiteral("posname"), toQString(in.position.positionName));
        row.setValue(QStringLiteral("sex"), personGender(person.gender));
        row.setValue(QStringLiteral("workYear"), n.names(CodeWorkYears, r.workLong));
        row.format();
        return row.text;
    });
    for (const QString& row : rows)
        data.rows << row;
    data.format();
    run.script = pageCallText(contract.setData, {data.text});
}

void Obj_CanShare_Dlg::showDetail(int iIndex)
{
    if (iIndex < 0 || iIndex >= int(m_inputs.resumes.size()))
        return;
    // Modal over this modal dialog: a modeless window would take no input
    // until the dialog closed.
    execResumeDetail(m_inputs.resumes.at(size_t(iIndex)));
}

void Obj_CanShare_Dlg::share(QString p1)
{
    // One part per listed resume; a part whose number names a listed row
    // chooses its own resume.
    const int count = int(m_inputs.resumes.size());
    const QStringList parts = p1.split(QLatin1Char(';'));
    QStringList ids;
    for (int i = 0; i < parts.size() && i < count; ++i) {
        const int v = parts.at(i).toInt();
        if (v >= 0 && v < count)
            ids << toQString(m_inputs.resumes.at(size_t(i)).id);
    }
    if (ids.isEmpty())
        return;
    if (positionEnded(m_inputs.position)) {
        MsgBox::showTip(
            QStringLiteral("该职位已于%1截止招聘,不能再分享简历！").arg(toQString(m_inputs.position.endDate).left(10)));
        return;
    }
    FriendShare run;
    run.resumeIds = ids.join(QLatin1Char(';'));
    run.accountIds = toQString(m_inputs.friendInfo.accountId);
    run.relationId = toQString(m_inputs.position.id);
    run.count = ids.size();
    startAction(std::move(run), &runFriendShare, [this](FriendShare& s, const QString&) {
        if (s.result != 0) {
            MsgBox::showTip(friendShareFailure(s, QStringLiteral("分享失败！")));
            return;
        }
        // Shared: the opener shows what is left to share and of the day's
        // allowance; the resumes are not offered here a second time.
        m_shared = true;
        MsgBox::showSuccess(QStringLiteral("分享成功！"));
        close();
    });
}

void Obj_CanShare_Dlg::showNoSelect()
{
    MsgBox::showTip(QStringLiteral("请选择需要分享的简历!"));
}
