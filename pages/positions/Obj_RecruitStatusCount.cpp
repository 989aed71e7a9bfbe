#include "pages/positions/Obj_RecruitStatusCount.h"

#include "app/framework/FileActions.h"
#include "app/framework/FormatStr.h"
#include "app/widgets/FileChooser.h"
#include "app/widgets/MsgBox.h"
#include "convert/QtText.h"
#include "data/center/DataCenterOpt.h"
#include "data/localdb/CodeItem.h"
#include "platform/AppDir.h"
#include "pages/common/ListRows.h"
#include "pages/positions/PositionLists.h"

#include <QDir>

const Obj_RecruitStatusCount::Contract Obj_RecruitStatusCount::contract;

Obj_RecruitStatusCount::Obj_RecruitStatusCount()
    : Obj_PositionList(contract, contract.setData,
                       {&Obj_RecruitStatusCount::fetchPage, &Obj_RecruitStatusCount::rowText})
{
}

void Obj_RecruitStatusCount::fetchPage(ListRun& r)
{
    r.paging.pageSize = r.maximized ? 15 : 10;
    DataCenterOpt::instance()->getRecruitStatistic(r.condition, r.paging, r.records);
}

QString Obj_RecruitStatusCount::rowText(RowNames& names, const PositionRecord& p, qint64 number)
{
    FormatStr_ListLine line;
    line.addField(QStringLiteral("no"), QString::number(number), true);
    line.addField(QStringLiteral("positionName"), p.positionName, true);
    line.addField(QStringLiteral("releaseDate"), p.startDate, true);
    line.addField(QStringLiteral("status"), names.names(CodePositionStatus, p.positionStatus), true);
    line.addField(QStringLiteral("planRecruitNum"),
                  p.recruitNum < 1 ? QStringLiteral("不限") : QString::number(p.recruitNum), true);
    line.addField(QStringLiteral("resumeNum"), QString::number(p.applicantResumeNums), true);
    line.addField(QStringLiteral("interviewNum"), QString::number(p.interviewNums), true);
    line.addField(QStringLiteral("employedNum"), QString::number(p.injobCount), true);
    line.addField(QStringLiteral("completePercent"), QString::number(p.completionRate), true);
    line.addField(QStringLiteral("recruitWeek"),
                  p.recruitWeek < 1 ? QStringLiteral("0") : QString::number(p.recruitWeek), true);
    line.format();
    return line.text;
}

namespace {
// The statistics written to a file on the platform's side of the client.
struct StatisticFile
{
    SearcherRecord condition; // in
    QString fileName;         // in
    int result = -1;          // out
};
void writeStatisticFile(StatisticFile& r)
{
    r.result = DataCenterOpt::instance()->getRecruitStatisticFile(r.condition, r.fileName);
}
} // namespace

void Obj_RecruitStatusCount::print()
{
    startAction(StatisticFile{condition, QStringLiteral("temp.csv"), -1}, &writeStatisticFile,
                [](StatisticFile& r, const QString&) {
                    if (r.result != 0) {
                        MsgBox::showTip(QStringLiteral("网络不稳定,请稍后重试!"));
                        return;
                    }
                    if (!printFile(QDir(platform::appDirPath()).filePath(QStringLiteral("downloads/temp/temp.csv"))))
                        MsgBox::showTip(QStringLiteral("打印文件未能保存,请重试!"));
                });
}

void Obj_RecruitStatusCount::exportExcel()
{
    const QString chosen = FileChooser::saveFileName(QStringLiteral("请输入导出的文件名"), QStringLiteral("."),
                                                     QStringLiteral("CSV 表格 (*.csv)"));
    if (chosen.isEmpty())
        return;
    startAction(StatisticFile{condition, csvFileName(chosen), -1}, &writeStatisticFile,
                [](StatisticFile& r, const QString&) {
                    if (r.result == 0)
                        MsgBox::showSuccess(QStringLiteral("导出成功!"));
                    else
                        MsgBox::showTip(QStringLiteral("导出失败!"));
                });
}

void Obj_RecruitStatusCount::searchRecruitStatics(QString p1, QString p2, QString p3)
{
    search(p1, p2, p3);
}
