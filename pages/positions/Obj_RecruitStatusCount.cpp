#include "pages/positions/Obj_RecruitStatusCount.h"

#include "app/framework/FileActions.h"
#include "app/framework/FormatStr.h"
#include "app/widgets/FileChooser.h"
#include "app/widgets/MsgBox.h"
#include "convert/QtText.h"
#include "convert/RecordText.h"
#include "data/center/DataCenterOpt.h"
#include "data/localdb/CodeItem.h"
#include "platform/AppDir.h"
#include "pages/common/ListRows.h"
#include "pages/common/Offline.h"
#include "pages/common/PagedLists.h"
#include "pages/positions/PositionLists.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QTextDocument>

const Obj_RecruitStatusCount::Contract Obj_RecruitStatusCount::contract;

Obj_RecruitStatusCount::Obj_RecruitStatusCount()
    : Obj_PositionList(contract, contract.setData,
                       {&Obj_RecruitStatusCount::fetchPage, &Obj_RecruitStatusCount::rowText, &contract.setOffline,
                        "离线模式下无法查看招聘状态，请在线登录后再试。", "招聘统计"})
{
}

int Obj_RecruitStatusCount::fetchPage(ListRun& r)
{
    resizePages(r.paging, r.maximized ? 15 : 10);
    return DataCenterOpt::instance()->getRecruitStatistic(r.condition, r.paging, r.records);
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

namespace {
// The list's columns, as the page heads them.
const char* const kColumns[] = {"序号",   "职位名称", "发布日期", "状态",   "计划人数",
                                "简历数", "面试数",   "录用数",   "完成率", "招聘周数"};

// Every position of the condition, as the list's rows show them, for the
// printout (table rows of a document).
struct PrintRun
{
    SearcherRecord condition; // in
    QStringList rows;         // out
    int result = -1;          // out
};
void collectPrintRows(PrintRun& r)
{
    QVector<PositionRecord> all;
    SearcherQueryParam page;
    page.pageSize = 100;
    for (int no = 1; no <= 100; ++no) {
        page.pageNo = no;
        QVector<PositionRecord> part;
        r.result = DataCenterOpt::instance()->getRecruitStatistic(r.condition, page, part);
        if (r.result != ResultOk)
            return;
        all += part;
        if (part.isEmpty() || no >= page.totalPages)
            break;
    }
    r.rows = buildRows(all, 1, [](RowNames& names, const PositionRecord& p, qint64 number) {
        const QStringList cells{QString::number(number),
                                fromRecordTextToQString(p.positionName),
                                fromRecordTextToQString(p.startDate).left(10),
                                names.names(CodePositionStatus, p.positionStatus),
                                p.recruitNum < 1 ? QStringLiteral("不限") : QString::number(p.recruitNum),
                                QString::number(p.applicantResumeNums),
                                QString::number(p.interviewNums),
                                QString::number(p.injobCount),
                                QString::number(p.completionRate) + QLatin1Char('%'),
                                QString::number(p.recruitWeek < 1 ? 0 : p.recruitWeek)};
        QString row = QStringLiteral("<tr>");
        for (const QString& c : cells)
            row += QStringLiteral("<td>%1</td>").arg(c.toHtmlEscaped());
        return row + QStringLiteral("</tr>");
    });
}

// The table as a PDF document for the print tool; "" when it cannot be made.
QString printDocument(const QStringList& rows)
{
    QString html = QStringLiteral("<html><head><meta charset=\"utf-8\"></head><body><h3>招聘状态</h3>"
                                  "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\"><tr>");
    for (const char* c : kColumns)
        html += QStringLiteral("<th>%1</th>").arg(QString::fromUtf8(c));
    html += QStringLiteral("</tr>") + rows.join(QString()) + QStringLiteral("</table></body></html>");
    const QString folder = QDir(platform::appDirPath()).filePath(QStringLiteral("downloads/temp"));
    if (!QDir().mkpath(folder))
        return QString();
    const QString path = QDir(folder).filePath(QStringLiteral("招聘状态.pdf"));
    QTextDocument document;
    QFont font = document.defaultFont();
    // The windows' CJK face, or one the system has.
    font.setFamilies(
        {QStringLiteral("微软雅黑"), QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC")});
    font.setPointSize(9);
    document.setDefaultFont(font);
    document.setHtml(html);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setOutputFileName(path);
    document.print(&printer);
    return QFileInfo(path).size() > 0 ? path : QString();
}
} // namespace

void Obj_RecruitStatusCount::print()
{
    if (refusedOffline(QStringLiteral("打印招聘状态")))
        return;
    // The table as the page shows it, every position of the condition: a
    // document of its own, not the export's spreadsheet text.
    startAction(PrintRun{condition, {}, -1}, &collectPrintRows, [](PrintRun& r, const QString&) {
        if (r.result != ResultOk) {
            MsgBox::showTip(QStringLiteral("网络不稳定,请稍后重试!"));
            return;
        }
        const QString document = printDocument(r.rows);
        if (document.isEmpty() || !printFile(document))
            MsgBox::showTip(QStringLiteral("打印文件未能保存,请重试!"));
    });
}

void Obj_RecruitStatusCount::exportExcel()
{
    if (refusedOffline(QStringLiteral("导出招聘状态")))
        return;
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
