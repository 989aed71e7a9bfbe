// Position manager: its list loads, run off the GUI thread on a copy of what they need.
#include "pages/positions/PositionManagerLists.h"

#include "app/framework/FormatStr.h"
#include "convert/QtText.h"
#include "data/center/DataCenterOpt.h"
#include "data/localdb/CodeItem.h"
#include "pages/common/ListRows.h"
#include "pages/common/Offline.h"
#include "pages/common/PagedLists.h"
#include "pages/positions/Obj_PosMgr.h"
#include "pages/positions/PositionLists.h"

namespace PositionManagerLists {

namespace {

DataCenterOpt* center()
{
    return DataCenterOpt::instance();
}

} // namespace

void loadPositionList(Run& r)
{
    // The positions are the platform's: offline the list says so instead of
    // "没有职位".
    if (workingOffline()) {
        r.script = Obj_Base::pageCallText(Obj_PosMgr::contract.setOffline,
                                          {QStringLiteral("离线模式下无法查看职位，请在线登录后再试。")});
        return;
    }
    DataCenterOpt* dc = center();
    resizePages(r.page, r.maximized ? 15 : 10);
    int read = dc->getPositionListInfos(r.positionSearch, r.page, r.listState, r.positions);
    // A page past the end (positions gone since it was shown) shows the last.
    if (read == ResultOk && pastTheLastPage(r.page, r.positions.size()))
        read = dc->getPositionListInfos(r.positionSearch, r.page, r.listState, r.positions);
    // A list the platform did not give is not an empty one.
    if (read != ResultOk) {
        r.positions.clear();
        r.script = Obj_Base::pageCallText(Obj_PosMgr::contract.setOffline, {listNotReadNote(QStringLiteral("职位"))});
        return;
    }
    const QStringList rows = buildRows(
        r.positions, rowNumber(r.page, 0), [](RowNames& names, const PositionRecord& p, qint64 number) {
            FormatStr_ListLine line;
            line.addField(QStringLiteral("no"), QString::number(number), true);
            line.addField(QStringLiteral("positionName"), p.positionName, true);
            line.addField(QStringLiteral("updateDate"), p.lastModifyTime, true);
            line.addField(QStringLiteral("hr"), "1", true);
            if (!p.cjolPosId.empty())
                line.addField(QStringLiteral("cjol"), "1", true);
            if (!p.zhaoPinPosId.empty())
                line.addField(QStringLiteral("zhaopin"), "1", true);
            if (!p.wyJobPosId.empty())
                line.addField(QStringLiteral("qcwy"), "1", true);
            line.addField(QStringLiteral("applicantResume"), QString::number(p.applicantResumeNums), true);
            line.addField(QStringLiteral("unread"), QString::number(p.noreadCount), true);
            line.addField(QStringLiteral("recommendPosition"), QString::number(p.pushCount), true);
            line.addField(QStringLiteral("candicateNum"), QString::number(p.candidateCount), true);
            line.addField(QStringLiteral("fristInterviewNum"), QString::number(p.fristInterviewCount), true);
            line.addField(QStringLiteral("secondInterviewNum"), QString::number(p.secondInterviewCount), true);
            line.addField(QStringLiteral("injobNum"), QString::number(p.injobNums), true);
            line.addField(QStringLiteral("outInterviewNum"), QString::number(p.outInterviewCount), true);
            line.addField(QStringLiteral("releaseDistrict"), names.names(CodeDistrict, p.workLocations), true);
            line.addField(QStringLiteral("releaseDate"), p.startDate, true);
            // Released for 0 days (no limit): no deadline, and the list says so.
            line.addField(QStringLiteral("releaseEndDate"),
                          p.endDate.empty() && p.effectiveDays == 0 ? QStringLiteral("不限") : qk::toQString(p.endDate),
                          true);
            line.format();
            return line.text;
        });
    r.script = Obj_Base::pageCallText(Obj_PosMgr::contract.setData, {pageListText(r.page, rows)});
}

void loadCandidateList(Run& r)
{
    DataCenterOpt* dc = center();
    resizePages(r.page, r.maximized ? 15 : 10);
    const auto read = [&] {
        if (r.tag == 1)
            return dc->searchPositionResumes(r.positionId, r.condition, r.page, r.resumes, r.searchActive);
        if (r.tag == 3)
            return dc->getPushPositionResumes(r.positionId, r.pushSearch, r.page, r.resumes);
        if (r.tag == 4)
            return dc->searchCandidateResumes(r.positionId, stageStatusCode(r.stage), r.condition, r.page, r.resumes,
                                              r.searchActive);
        return int(ResultOk);
    };
    // Without a position there is nothing to list. A page past the end
    // (candidates moved on since it was shown) shows the last.
    if (!r.positionId.isEmpty()) {
        int result = read();
        if (result == ResultOk && pastTheLastPage(r.page, r.resumes.size()))
            result = read();
        // Offline and refused alike: not a list without resumes.
        if (result != ResultOk) {
            r.resumes.clear();
            const QString what = r.tag == 1   ? QStringLiteral("这个职位的应聘简历")
                                 : r.tag == 3 ? QStringLiteral("这个职位推送的简历")
                                              : QStringLiteral("这一阶段的简历");
            r.script = Obj_Base::pageCallText(
                Obj_PosMgr::contract.setOffline,
                {workingOffline() ? QStringLiteral("离线模式下无法查看%1，请在线登录后再试。").arg(what)
                                  : listNotReadNote(what)});
            return;
        }
    }
    // A search in force that finds nothing says so: the position may well
    // have resumes in this list.
    if (!r.positionId.isEmpty() && r.searchActive && (r.tag == 1 || r.tag == 4) && r.resumes.isEmpty()) {
        r.script = Obj_Base::pageCallText(Obj_PosMgr::contract.setOffline,
                                          {QStringLiteral("没有符合搜索条件的简历，搜索条件仍在使用中。")});
        return;
    }
    // The stage's facts belong to the candidate pages; applicants and
    // recommendations are shown as fresh resumes, whatever stage was last chosen.
    const int stage = r.tag == 4 ? r.stage : 0;
    const QStringList rows = buildRows(r.resumes, rowNumber(r.page, 0),
                                       [stage](RowNames& names, const ResumeRecord& resume, qint64 number) {
                                           return candidateRow(names, resume, number, stage);
                                       });
    r.script = Obj_Base::pageCallText(Obj_PosMgr::contract.setData, {pageListText(r.page, rows)});
}

} // namespace PositionManagerLists
