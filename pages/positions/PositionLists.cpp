#include "pages/positions/PositionLists.h"

#include "app/framework/AppContext.h"
#include "app/framework/FileActions.h"
#include "app/framework/HtmlWidgetModel.h"
#include "app/framework/FormatStr.h"
#include "app/framework/PageText.h"
#include "app/widgets/MsgBox.h"
#include "convert/QtText.h"
#include "convert/RecordText.h"
#include "data/center/DataCenterOpt.h"
#include "data/localdb/CodeItem.h"
#include "pages/account/Obj_Preview.h"
#include "pages/common/ListRows.h"
#include "pages/common/Offline.h"
#include "pages/common/ResumeRows.h"

#include <QDir>
#include <algorithm>
#include <QFileInfo>

using qk::toQString;

int positionPageSize()
{
    return AppContext::instance().maximized ? 15 : 10;
}

int rowIndex(const QString& number, const SearcherQueryParam& page, int count)
{
    bool ok = false;
    const qint64 n = number.toLongLong(&ok);
    if (!ok)
        return -1;
    const qint64 index = n - 1 - qint64(page.pageNo - 1) * page.pageSize;
    return index >= 0 && index < count ? int(index) : -1;
}

QVector<int> rowIndexes(const QString& numbers, const SearcherQueryParam& page, int count)
{
    QVector<int> out;
    for (const QString& part : numbers.split(QLatin1Char(';'))) {
        const int i = rowIndex(part, page, count);
        if (i >= 0)
            out << i;
    }
    return out;
}

qint64 rowNumber(const SearcherQueryParam& page, int index)
{
    return qint64(page.pageSize) * (page.pageNo - 1) + 1 + index;
}

int applicationCount(const PositionRecord& p)
{
    if (p.applicantResumeNums >= 0)
        return p.applicantResumeNums;
    return qMax(0, p.importCount) + qMax(0, p.deliverCount);
}

QString pageListText(const SearcherQueryParam& page, const QStringList& rows)
{
    FormatStr_List list;
    list.pageSize = page.pageSize;
    list.pageNo = page.pageNo;
    list.total = int(page.totalCount);
    list.totalPages = int(page.totalPages);
    list.rows = rows;
    list.format();
    return list.text;
}

PositionRecord wholePosition(const PositionRecord& listed, bool* read)
{
    return wholePosition(listed, read, nullptr);
}

PositionRecord wholePosition(const PositionRecord& listed, bool* read, PositionReadGaps* gaps)
{
    DataCenterOpt* dc = DataCenterOpt::instance();
    const QString id = toQString(listed.id.empty() ? listed.posId : listed.id);
    PositionRecord whole;
    bool found = true;
    if (id.isEmpty() || dc->findPosition(id, whole) != 0 || whole.id.empty()) {
        whole = listed;
        found = false;
    }
    // Said now: the next read leaves its own cause.
    QString note;
    if (!found)
        note = listNotReadNote(QStringLiteral("这个职位的全部内容"));
    QVector<LabelRecord> labels;
    const bool labelsRead = !id.isEmpty() && dc->getPositionWelfare(id, labels) == 0;
    if (labelsRead)
        whole.positionWelfares.assign(labels.begin(), labels.end());
    else if (found)
        note = listNotReadNote(QStringLiteral("这个职位的福利"));
    if (read)
        *read = found && labelsRead;
    if (gaps) {
        gaps->record = !found;
        gaps->welfare = !labelsRead;
        gaps->note = note;
    }
    return whole;
}

QString positionNotReadText()
{
    return QStringLiteral("没能从平台读到这个职位的全部内容，现在修改会丢失没读到的内容。请检查网络后再修改。");
}

void fetchPrintDocument(ResumePrint& print)
{
    print.result = DataCenterOpt::instance()->getPrintDocument(print.resumes, print.paths);
}

void showPrintOutcome(const ResumePrint& print)
{
    switch (print.result) {
    case 0:
        if (print.paths.isEmpty() || !printFile(print.paths.first()))
            MsgBox::showTip(QStringLiteral("打印文件未能保存,请重试!"));
        return;
    default: MsgBox::showTip(printDocumentFailure(print.result, QStringLiteral("打印"))); return;
    }
}

void printResumes(const QVector<ResumeRecord>& resumes)
{
    ResumePrint print{resumes, {}, 1};
    fetchPrintDocument(print);
    showPrintOutcome(print);
}

QVector<CookieRecord> allSiteCookies()
{
    AppContext& ctx = AppContext::instance();
    return ctx.cjolBinding.cookies + ctx.zhaopinBinding.cookies + ctx.qcwyBinding.cookies;
}

QStringList fetchSitePositions(const QVector<CookieRecord> (&cookies)[3])
{
    static const char* const siteNames[3] = {"中国人才热线", "智联招聘", "前程无忧"};
    // Lines beyond these stand as a count: the pop-up is no list view.
    const int kShown = 8;
    DataCenterOpt* dc = DataCenterOpt::instance();
    // Where each one is: a site position made from one of the platform's
    // is that position of the list; the others are the site's alone.
    QStringList linked, siteOnly;
    bool offline = true;
    for (int i = 0; i < 3; ++i) {
        QVector<PositionRecord> positions;
        if (dc->getRelatedWebPos(cookies[i], positions) != -1)
            offline = false;
        for (const PositionRecord& p : qAsConst(positions))
            (p.posId.empty() ? siteOnly : linked)
                << QString::fromUtf8(siteNames[i]) + QStringLiteral("：") + fromRecordTextToQString(p.positionName);
    }
    if (offline)
        return {QStringLiteral("获取职位失败,请确认已登录平台并连接网络!")};
    const int total = linked.size() + siteOnly.size();
    if (total == 0)
        return {QStringLiteral("获取职位结束,网站上没有可获取的职位!")};
    QStringList lines{QStringLiteral("获取职位结束,共获取 %1 个网站职位:").arg(total)};
    int room = kShown;
    const auto group = [&](const QStringList& names, const QString& head) {
        if (names.isEmpty())
            return;
        lines << head.arg(names.size());
        lines += names.mid(0, qMax(0, room));
        if (names.size() > room)
            lines << QStringLiteral("……等 %1 个").arg(names.size());
        room -= names.size();
    };
    group(linked, QStringLiteral("%1 个是本平台职位列表中的职位在网站上的发布，其应聘简历用“获取网站简历”取回:"));
    group(siteOnly, QStringLiteral("%1 个只在网站上发布，本平台没有对应的职位，不列入职位列表:"));
    return lines;
}

QString siteResumesOutcome(int result, const QString& answer)
{
    if (result == 0)
        return QStringLiteral("succ");
    if (result == -1)
        return QStringLiteral("fail\n请确认已登录平台并连接网络。");
    const QString reason = plainText(answer).simplified();
    return QStringLiteral("fail\n") + (reason.isEmpty() ? QStringLiteral("平台没有回答,请稍后重试。") : reason);
}

QStringList siteResumesReport(const QString& outcome, const QVector<ApplicationGain>& gains)
{
    if (outcome == QLatin1String("succ")) {
        if (gains.isEmpty())
            return {QStringLiteral("获取简历成功,没有新的应聘简历。"),
                    QStringLiteral("网站上的简历都已获取过，或不属于由本平台发布的职位。")};
        int total = 0;
        QStringList each;
        for (const ApplicationGain& g : gains) {
            total += g.second;
            each << QStringLiteral("%1：%2 份").arg(g.first).arg(g.second);
        }
        return QStringList{QStringLiteral("获取简历成功,新增 %1 份应聘简历，已列入对应职位的应聘简历:").arg(total)}
               + each;
    }
    QStringList lines{QStringLiteral("获取简历失败!")};
    const int cut = outcome.indexOf(QLatin1Char('\n'));
    if (cut >= 0)
        lines << outcome.mid(cut + 1);
    return lines;
}

ApplicationCounts releasedApplicationCounts()
{
    ApplicationCounts counts;
    SearcherRecord search;
    SearcherQueryParam page;
    page.pageNo = 1;
    page.pageSize = 200;
    QVector<PositionRecord> positions;
    counts.read = DataCenterOpt::instance()->getPositionListInfos(search, page, 2, positions) == 0;
    for (const PositionRecord& p : qAsConst(positions))
        counts.byId.insert(toQString(p.id), qMakePair(fromRecordTextToQString(p.positionName), applicationCount(p)));
    return counts;
}

QVector<ApplicationGain> applicationGains(const ApplicationCounts& before, const ApplicationCounts& after,
                                          const QString& positionId)
{
    QVector<ApplicationGain> gains;
    if (!before.read || !after.read)
        return gains;
    for (auto it = after.byId.constBegin(); it != after.byId.constEnd(); ++it) {
        if (!positionId.isEmpty() && it.key() != positionId)
            continue;
        const int gained = it.value().second - before.byId.value(it.key(), qMakePair(QString(), 0)).second;
        if (gained > 0)
            gains << qMakePair(it.value().first, gained);
    }
    std::sort(gains.begin(), gains.end());
    return gains;
}

void showOutcomes(const QVector<OptResultItem>& results)
{
    if (results.size() == 1) {
        MsgBox::showTip(plainText(results.first().message));
        return;
    }
    HtmlWidgetModelEx dialog(QStringLiteral("netOptRst"), nullptr);
    if (auto* outcome = dialog.pageObject<Obj_DataOptRst>())
        outcome->setInputs({results});
    dialog.execPage();
}

QString csvFileName(const QString& chosen)
{
    const QFileInfo info(chosen);
    if (info.suffix().compare(QLatin1String("csv"), Qt::CaseInsensitive) == 0)
        return chosen;
    if (info.suffix().isEmpty())
        return chosen + QStringLiteral(".csv");
    return info.dir().filePath(info.completeBaseName() + QStringLiteral(".csv"));
}

bool acceptDateRange(const QString& from, const QString& to)
{
    if (!from.isEmpty() && !to.isEmpty() && to < from) {
        MsgBox::showTip(QStringLiteral("日期范围设置有误!"));
        return false;
    }
    return true;
}

int positionFigure(const QString& text)
{
    // A text that is no number is refused rather than read as 0 (no limit).
    const QString t = text.trimmed();
    bool ok = false;
    const int n = t.toInt(&ok);
    return !ok || t.size() > 4 || n < 0 || n > 999 ? -1 : n;
}

QString positionDeleteQuestion(const QVector<PositionRecord>& chosen, int* applications)
{
    int total = 0, candidates = 0, hired = 0, out = 0;
    for (const PositionRecord& p : chosen) {
        total += qMax(0, p.deliverCount);
        candidates += qMax(0, p.candidateCount) + qMax(0, p.fristInterviewCount) + qMax(0, p.secondInterviewCount);
        hired += qMax(0, p.injobCount);
        out += qMax(0, p.outInterviewCount);
    }
    if (applications)
        *applications = total;
    if (total <= 0)
        return QStringLiteral("确定删除选中的职位吗?");
    // The total is every application the positions hold; its first part is
    // what the lists' 应聘简历 column counts, and is named so.
    const QString holds =
        QStringLiteral("选中的职位共有 %1 份简历的应聘记录：应聘简历 %2 份，候选人 %3 位(含初试、复试)，已入职 %4 位，"
                       "已淘汰 %5 位。")
            .arg(total)
            .arg(qMax(0, total - candidates - hired - out))
            .arg(candidates)
            .arg(hired)
            .arg(out);
    const QString fate = QStringLiteral("删除后，这些简历在职位下的应聘和招聘记录随职位删除，不再出现在职位、面试和招聘"
                                        "状态的列表中；简历本身仍在人才库中。");
    return holds + QLatin1Char('\n') + fate + QStringLiteral("\n确定删除选中的职位吗?");
}

QString unknownChangeText()
{
    return QStringLiteral("平台没有应答，不知道是否已完成；列表显示的是平台现有的职位，请稍后刷新查看。");
}

QString positionsDeletedText(int applications)
{
    return applications > 0 ? QStringLiteral("职位删除成功! 其下 %1 份简历的应聘记录已随职位删除，简历仍在人才库中。")
                                  .arg(applications)
                            : QStringLiteral("职位删除成功!");
}

std::string positionNameOfTemplate(const std::string& templateName)
{
    const QString name = toQString(templateName).trimmed();
    const QString mark = QStringLiteral("模板");
    return name.endsWith(mark) && name.size() > mark.size() ? qk::toStdString(name.left(name.size() - mark.size()))
                                                            : templateName;
}

QVector<PositionRecord> positionsInRecruitment()
{
    QVector<PositionRecord> out;
    SearcherRecord all;
    SearcherQueryParam page;
    page.pageSize = 100;
    for (int no = 1; no <= 100; ++no) {
        page.pageNo = no;
        QVector<PositionRecord> part;
        if (DataCenterOpt::instance()->getPositionListInfos(all, page, 2, part) != ResultOk)
            break;
        out += part;
        if (part.isEmpty() || no >= page.totalPages)
            break;
    }
    return out;
}

QString lineBreaksAsHtml(const std::string& text)
{
    QString out = toQString(text);
    out.remove(QLatin1Char('\r'));
    out.replace(QLatin1Char('\n'), QStringLiteral("<br/>"));
    return out;
}

QString stageStatusCode(int stage)
{
    static const char* const codes[] = {"0", "10", "11", "91", "90"};
    return stage >= 0 && stage < 5 ? QString::fromLatin1(codes[stage]) : QString();
}

QString stageWord(int stage)
{
    static const char* const words[] = {"候选人", "初试", "复试", "入职", "淘汰"};
    return stage >= 0 && stage < 5 ? QString::fromUtf8(words[stage]) : QString();
}

namespace {

QString dateRange(const std::string& start, const std::string& end)
{
    return toQString(start).left(10) + QStringLiteral("至")
           + (end.empty() ? QStringLiteral("今") : toQString(end).left(10));
}

QString firstComment(const ResumeRecord& r)
{
    return r.commentResumeVos.empty() ? QStringLiteral("暂无") : toQString(r.commentResumeVos.front().content);
}

} // namespace

bool interviewClosedByStep(const InterviewMessageRecord& m)
{
    // The platform's own wordings of a round that out or hired closed: one
    // called off, or one gone by whose result was not recorded.
    const QString reason = toQString(m.unInterviewReason);
    return m.interviewedFlag != "0"
           && (reason.startsWith(QStringLiteral("面试已取消")) || reason == QStringLiteral("面试结果未记录"));
}

QString interviewOutcome(const InterviewMessageRecord& m)
{
    if (m.interviewedFlag == "0")
        return QString();
    const QString reason = toQString(m.unInterviewReason);
    if (interviewClosedByStep(m))
        return reason;
    // Not interviewed: said so, never as if the reason were a time.
    if (m.interviewedFlag == "1" || !reason.isEmpty())
        return QStringLiteral("未面试：") + (reason.isEmpty() ? QStringLiteral("暂无原因") : reason);
    return QString();
}

QString interviewNote(const InterviewMessageRecord& m)
{
    const QString outcome = interviewOutcome(m);
    if (outcome.isEmpty())
        return m.interviewedFlag == "0" && !m.interviewTime.empty() ? interviewTimeText(toQString(m.interviewTime))
                                                                    : QStringLiteral("暂无");
    // A round closed by a step keeps the time it had; a missed one says why.
    if (interviewClosedByStep(m) && !m.interviewTime.empty())
        return interviewTimeText(toQString(m.interviewTime)) + QLatin1Char(' ') + outcome;
    return outcome;
}

QString candidateRow(RowNames& names, const ResumeRecord& r, qint64 number, int stage)
{
    const JobSeekerRecord& seeker = r.jobSeekerVo;
    const EducationalExperienceRecord& edu = r.educationalExperienceVo;
    const WorkExperienceRecord& work = r.workExperienceVo;
    FormatStr_ListLine line;
    line.addField(QStringLiteral("no"), QString::number(number), true);
    line.addField(QStringLiteral("name"), seeker.name, true);
    line.addField(QStringLiteral("gender"), personGender(seeker.gender), true);
    line.addField(QStringLiteral("nowAddress"), names.name(CodeDistrict, seeker.nowAddress), true);
    // A row that says its contact is hidden shows none, whatever it carries.
    if (r.isShowContact != "0") {
        line.addField(QStringLiteral("mobilephone"), r.mobilePhone, true);
        line.addField(QStringLiteral("email"), seeker.email, true);
    }
    if (r.webFrom == "1")
        line.addField(QStringLiteral("cjol"), "1", true);
    else if (r.webFrom == "2")
        line.addField(QStringLiteral("zhaopin"), "1", true);
    else if (r.webFrom == "3")
        line.addField(QStringLiteral("qcwy"), "1", true);
    if (stage >= 1 && stage <= 3) {
        line.addField(QStringLiteral("interviewNty"), interviewNote(r.interviewMessageVo), true);
        line.addField(QStringLiteral("interviewComm"), firstComment(r), true);
    } else if (stage == 4) {
        line.addField(QStringLiteral("outJobDetail"), r.interviewMessageVo.eliminatedReason, true);
        line.addField(QStringLiteral("outJobComm"), firstComment(r), true);
    } else {
        line.addField(QStringLiteral("age"), yearsUntilNow(toQString(seeker.birthday)), true);
        line.addField(QStringLiteral("worklong"), names.names(CodeWorkYears, r.workLong), true);
        line.addField(QStringLiteral("importdate"), r.importDate, true);
        line.addField(QStringLiteral("schoolname"), names.names(CodeSchool, edu.schoolName), true);
        line.addField(QStringLiteral("education"), names.names(CodeEducation, edu.education), true);
        line.addField(QStringLiteral("household"), names.name(CodeDistrict, seeker.householdRegistrationIn), true);
        line.addField(QStringLiteral("major"), names.names(CodeMajor, edu.professional), true);
    }
    line.addField(QStringLiteral("headimg"), "../downloads/default/hr_head.png", true);
    QString educational;
    if (!edu.schoolName.empty()) {
        educational = QStringList{names.names(CodeSchool, edu.schoolName), names.names(CodeEducation, edu.education),
                                  toQString(edu.professional), dateRange(edu.startDate, edu.endDate)}
                          .join(QLatin1Char('|'));
    }
    line.addField(QStringLiteral("educational"), educational, true);
    QString self = toQString(r.selfEvaluation);
    self.replace(QLatin1Char('\r'), QStringLiteral("<br/>"));
    self.remove(QLatin1Char('\n'));
    line.addField(QStringLiteral("selfEvaluation"), self, true);
    QString workText;
    if (!work.companyName.empty()) {
        const QString position = work.positionKind == -1
                                     ? toQString(work.position)
                                     : names.names(
                                         CodePosition,
                                         QStringLiteral("%1:%2").arg(work.positionKind).arg(toQString(work.position)));
        workText = QStringList{dateRange(work.startDate, work.endDate), toQString(work.companyName),
                               toQString(work.department), position}
                       .join(QLatin1Char('|'));
    }
    line.addField(QStringLiteral("work"), workText, true);
    line.format();
    return line.text;
}

QString joinedResumeIds(const QVector<ResumeRecord>& resumes)
{
    QStringList ids;
    for (const ResumeRecord& r : resumes)
        ids << toQString(r.id);
    return ids.join(QLatin1Char(';'));
}
