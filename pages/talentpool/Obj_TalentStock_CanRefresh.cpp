/*
 * Lists the resumes that can be updated from the platform and updates the ticked ones. loadData()
 * copies paging into a ListRun, readList() fills it on the worker thread, and the closing function
 * puts paging and records back into the members before it writes to the page. updateResume() finds
 * its records through those two members, so they have to describe the page on show. After an
 * update the list is read again.
 */
#include "pages/talentpool/Obj_TalentStock_CanRefresh.h"

#include "app/framework/AppContext.h"
#include "app/framework/FormatStr.h"
#include "app/framework/PageText.h"
#include "app/widgets/MsgBox.h"
#include "convert/QtText.h"
#include "convert/ResumeRecords.h"
#include "data/center/DataCenterOpt.h"
#include "data/localdb/CodeItem.h"
#include "pages/common/ListRows.h"
#include "pages/common/Offline.h"
#include "pages/common/PagedLists.h"
#include "pages/common/Unanswered.h"
#include "pages/common/ResumeRows.h"

using qk::toQString;

const Obj_TalentStock_CanRefresh::Contract Obj_TalentStock_CanRefresh::contract;

Obj_TalentStock_CanRefresh::Obj_TalentStock_CanRefresh() : Obj_Base(contract, nullptr)
{
    // The first load starts here; loadData() then sets the page size by the window, 15 rows when
    // maximized and 10 otherwise.
    paging.pageNo = 1;
    paging.pageSize = 10;
}

void Obj_TalentStock_CanRefresh::pageShown()
{
    loadData(0);
}

void Obj_TalentStock_CanRefresh::loadData(int)
{
    ListRun run;
    // The worker gets its own copy, so the members are not touched while it reads.
    run.paging = paging;
    resizePages(run.paging, AppContext::instance().maximized ? 15 : 10);
    startLoad(std::move(run), &Obj_TalentStock_CanRefresh::readList, [this](ListRun& r) {
        // Taken back because the read can change it: the totals come with the answer, and the page
        // number may have moved to the last page.
        paging = r.paging;
        updatableList = std::move(r.list);
        if (r.note.isEmpty())
            callPage(contract.setData, {r.text});
        else
            callPage(contract.setNote, {r.note});
    });
}

void Obj_TalentStock_CanRefresh::readList(ListRun& run)
{
    // Names the run's paging; the method is static and has no access to the member of the same
    // name.
    SearcherQueryParam& paging = run.paging;
    DataCenterOpt* dc = DataCenterOpt::instance();
    // The platform keeps the list: without it there is none to show, which
    // is not to say that there is none.
    if (workingOffline()) {
        // A filled note makes loadData() call setNote instead of setData, so the reason stands
        // where the list would be.
        run.note = QStringLiteral("离线模式下无法查看可更新的简历，请在线登录后再试。");
        return;
    }
    // Zero is success. There is at most one second read, and its result replaces the first, so the
    // test below judges whichever came last.
    int read = dc->getUpdatableResume(paging, run.list);
    // A page past the end (resumes updated since it was shown) shows the last.
    if (read == 0 && pastTheLastPage(paging, run.list.size()))
        read = dc->getUpdatableResume(paging, run.list);
    if (read != 0) {
        // Dropped because the closing function stores run.list even when there is a note; rows
        // that are not shown must not remain to be picked.
        run.list.clear();
        // Asked for directly after the failed read; an empty reason gives the text without
        // brackets.
        const QString why = dc->lastCallReason();
        run.note = why.isEmpty() ? QStringLiteral("未能从平台读取可更新的简历，请稍后再试。")
                                 : QStringLiteral("未能从平台读取可更新的简历(%1)，请稍后再试。").arg(why);
        return;
    }
    FormatStr_List list;
    list.total = int(paging.totalCount);
    list.pageSize = paging.pageSize;
    list.pageNo = paging.pageNo;
    list.totalPages = int(paging.totalPages);
    const int first = firstRowNumber(paging.pageNo, paging.pageSize);
    list.rows = buildRows(run.list, first, [](RowNames& names, UpdatableResumeRecord& u, int number) {
        ResumeRecord& r = u.needUpdateResumeVo;
        // The resume's own education entry, as the server sends it.
        const EducationalExperienceRecord& edu = r.educationalExperienceVo;
        const QString schools = names.names(CodeSchool, edu.schoolName);
        const QString education = names.names(CodeEducation, edu.education);
        FormatStr_ListLine row;
        addPersonFields(row, number, r);
        row.addField(QStringLiteral("mobilephone"), r.mobilePhone, true);
        row.addField(QStringLiteral("worklong"), names.names(CodeWorkYears, r.workLong), true);
        row.addField(QStringLiteral("importdate"), r.importDate, true);
        row.addField(QStringLiteral("headimg"), QStringLiteral("../downloads/default/hr_head.png"), true);
        row.addField(QStringLiteral("schoolname"), schools, true);
        row.addField(QStringLiteral("education"), education, true);
        // Without a school the field is empty. Otherwise it has four parts with "|" between them,
        // and an empty part keeps its place: no major gives "school|education||period".
        row.addField(QStringLiteral("educational"),
                     edu.schoolName.empty() ? QString()
                                            : QStringList{schools, education, toQString(edu.professional),
                                                          periodText(edu.startDate, edu.endDate)}
                                                  .join(QLatin1Char('|')),
                     true);
        row.addField(QStringLiteral("selfEvaluation"), evaluationLine(r.selfEvaluation), true);
        row.addField(QStringLiteral("work"), workLine(names, r), true);
        row.format();
        return row.text;
    });
    list.format();
    run.text = list.text;
}

void Obj_TalentStock_CanRefresh::goToPage(QString p1)
{
    // Kept in the member, from which loadData() takes its copy.
    paging.pageNo = p1.toInt();
    loadData(0);
}

void Obj_TalentStock_CanRefresh::updateResume(QString p1)
{
    QVector<UpdatableResumeRecord> picked;
    // The ticked rows are turned into positions in updatableList, with its size given as the limit
    // because at() needs an index within the list.
    for (int index : pageRowIndexes(p1, paging.pageNo, paging.pageSize, updatableList.size()))
        picked.append(updatableList.at(index));
    if (picked.isEmpty())
        return;
    struct Update
    {
        // Copies of the records: the action does not depend on updatableList, which a reload may
        // replace meanwhile.
        QVector<UpdatableResumeRecord> picked;
        int result = -1; // out
    };
    startAction(
        Update{picked, -1}, [](Update& u) { u.result = DataCenterOpt::instance()->updateResume(u.picked); },
        [this](Update& u, const QString&) {
            // Unknown: the list read again shows what is left to update.
            if (u.result == ResultUnanswered) {
                MsgBox::showTip(unansweredWriteText(QStringLiteral("更新"), QStringLiteral("请查看刷新后的列表"),
                                                    QStringLiteral("更新一次")));
                loadData(0);
                return;
            }
            if (u.result != ResultOk) {
                // A plain failure leaves the list as shown, so the same rows can be tried again.
                MsgBox::showWarning(QStringLiteral("更新失败"));
                return;
            }
            MsgBox::showSuccess(QStringLiteral("更新成功!"));
            // The updated resumes should leave the list, which may then have fewer pages; page 1
            // exists in any case.
            paging.pageNo = 1;
            loadData(0);
        });
}

void Obj_TalentStock_CanRefresh::showNoSelect()
{
    // Offline no list is shown to tick in.
    if (refusedOffline(QStringLiteral("更新简历")))
        return;
    // As every resume list says it.
    MsgBox::showTip(QStringLiteral("请选择需要操作的简历!"));
}
