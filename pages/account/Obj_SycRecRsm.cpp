#include "pages/account/Obj_SycRecRsm.h"

#include "app/framework/AppContext.h"
#include "app/framework/FormatStr.h"
#include "app/framework/HtmlWidgetModel.h"
#include "pages/resumes/DetailDialogs.h"
#include "app/widgets/MsgBox.h"
#include "convert/AccountRecords.h"
#include "convert/RecordText.h"
#include "data/center/DataCenterOpt.h"
#include "data/localdb/CodeItem.h"
#include "pages/account/Obj_Preview.h"
#include "pages/common/ListRows.h"
#include "pages/common/Offline.h"
#include "pages/common/ResumeRows.h"
#include "pages/resumes/Obj_FavoriteSel.h"
#include "pages/resumes/ResumeActions.h"

const Obj_SycRecRsm::Contract Obj_SycRecRsm::contract;

namespace {
QString sourceText(const std::string& keyWord)
{
    if (keyWord == "1")
        return QStringLiteral("我的人才库");
    if (keyWord == "2")
        return QStringLiteral("企业共享库");
    return QStringLiteral("付费简历");
}
} // namespace

Obj_SycRecRsm::Obj_SycRecRsm() : Obj_Base(contract, nullptr)
{
    paging.pageNo = 1;
}

void Obj_SycRecRsm::pageLoaded()
{
    callPage(contract.setCurrentPosition, {m_inputs.positionName});
    loadData(0);
}

void Obj_SycRecRsm::loadData(int reuse)
{
    if (reuse) {
        showRows();
        return;
    }
    ListRun run;
    run.inputs = m_inputs;
    run.startDate = startDate;
    run.endDate = endDate;
    run.paging = paging;
    run.paging.pageSize = 10;
    startLoad(std::move(run), &Obj_SycRecRsm::readList, [this](ListRun& r) {
        resumes = std::move(r.resumes);
        if (!m_inputs.resumeIds.isEmpty())
            callPage(contract.showSearch, {QStringLiteral("0")});
        paging = r.paging;
        showRows();
    });
}

bool Obj_SycRecRsm::notify(int kind, void* arg)
{
    ResumeActions::readAgainWhenTaken(this, kind, arg, resumes);
    return false;
}

void Obj_SycRecRsm::readList(ListRun& run)
{
    DataCenterOpt* center = DataCenterOpt::instance();
    if (!run.inputs.resumeIds.isEmpty()) {
        for (const QString& id : run.inputs.resumeIds.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            QVector<CookieRecord> noCookies;
            ResumeRecord record;
            if (center->getResumeDetail(id, QString(), QString(), QString(), noCookies, record) == 0)
                run.resumes.append(record);
        }
        // The resumes named are one page: the count is what was read.
        run.paging.pageNo = 1;
        run.paging.pageSize = qMax(10, int(run.resumes.size()));
        run.paging.totalCount = run.resumes.size();
        run.paging.totalPages = 1;
    } else {
        center->getResume(run.inputs.relId, run.startDate, run.endDate, run.inputs.eventId, run.paging, run.resumes);
    }
}

void Obj_SycRecRsm::showRows()
{
    FormatStr_List list;
    list.total = int(paging.totalCount);
    list.pageSize = paging.pageSize;
    list.pageNo = paging.pageNo;
    list.totalPages = int(paging.totalPages);
    list.rows = buildRows(resumes, firstRowNumber(paging.pageNo, paging.pageSize),
                          [](RowNames& names, ResumeRecord& r, qint64 no) {
                              FormatStr_ListLine row;
                              row.addField(QStringLiteral("no"), QString::number(no), true);
                              row.addField(QStringLiteral("name"), r.jobSeekerVo.name, true);
                              row.addField(QStringLiteral("schoolname"),
                                           names.names(CodeSchool, r.educationalExperienceVo.schoolName), true);
                              row.addField(QStringLiteral("readFlag"), r.attentionFlag, true);
                              row.addField(QStringLiteral("education"),
                                           names.names(CodeEducation, r.educationalExperienceVo.education), true);
                              row.addField(QStringLiteral("worklong"), names.names(CodeWorkYears, r.workLong), true);
                              row.addField(QStringLiteral("recommendDate"), r.createTime, true);
                              row.addField(QStringLiteral("sourceForm"), sourceText(r.keyWord), true);
                              row.format();
                              return row.text;
                          });
    list.format();
    callPage(contract.setData, {list.text});
}

QVector<ResumeRecord> Obj_SycRecRsm::resumesOfRows(const QString& rows) const
{
    QVector<ResumeRecord> out;
    for (int index : pageRowIndexes(rows, paging.pageNo, paging.pageSize, resumes.size()))
        out.append(resumes.at(index));
    return out;
}

void Obj_SycRecRsm::showNoSelect()
{
    MsgBox::showTip(QStringLiteral("请选择需要操作的简历!"));
}

void Obj_SycRecRsm::simpleSearch(QString p1, QString p2)
{
    startDate = p1;
    endDate = p2;
    paging.pageNo = 1;
    loadData(0);
}

void Obj_SycRecRsm::goToPage(QString p1)
{
    paging.pageNo = p1.toInt();
    loadData(0);
}

void Obj_SycRecRsm::showResumeDetail(QString p1)
{
    const QVector<int> index = pageRowIndexes(p1, paging.pageNo, paging.pageSize, resumes.size());
    if (index.isEmpty())
        return;
    struct Mark
    {
        QString resumeNo; // in
        int index = -1;   // in
        int result = -1;  // out
    };
    const int at = index.first();
    startAction(
        Mark{QString::fromStdString(resumes.at(at).resumeNo), at, -1},
        [](Mark& m) { m.result = DataCenterOpt::instance()->updateRecommend(m.resumeNo); },
        [this](Mark& m, const QString&) {
            // The rows stay as they are while an action runs (no reload starts).
            if (m.index >= resumes.size())
                return;
            ResumeRecord& resume = resumes[m.index];
            if (m.result == 0) {
                resume.attentionFlag = "1";
                loadData(1);
            } else if (m.result == ResultUnanswered) {
                loadData(1); // the mark as the platform holds it
            }
            execResumeDetail(resume);
        });
}

void Obj_SycRecRsm::saveFavorites(QString p1)
{
    if (refusedOffline(QStringLiteral("收藏简历")))
        return;
    if (p1.isEmpty())
        return;
    const QVector<ResumeRecord> records = resumesOfRows(p1);
    // One resume of an outside site: that site's binding goes along.
    const QVector<CookieRecord> sites = records.size() == 1 ? ResumeActions::siteCookies(records.first().webFrom)
                                                            : QVector<CookieRecord>();
    QString folder;
    {
        PageDialog<Obj_FavoriteSel> picker;
        auto* sel = picker.page();
        if (!sel)
            return;
        picker.execPage();
        folder = sel->chosenCatalogId;
    }
    if (folder.isEmpty())
        return;
    SaveRun run;
    run.resumes = records;
    run.target = folder;
    run.sites = sites;
    startAction(
        std::move(run),
        [](SaveRun& r) {
            r.result = DataCenterOpt::instance()->saveToFavoritesFolder(r.resumes, r.target, r.sites, r.results);
        },
        [this](SaveRun& r, const QString& error) {
            PageDialogEx<Obj_DataOptRst> resultDialog;
            if (!resultDialog.pageObject())
                return;
            ResumeActions::reportSaveResult(r.result, error, this, resultDialog, r.results, false, true);
        });
}

void Obj_SycRecRsm::setCandicate(QString p1)
{
    const QVector<ResumeRecord> records = resumesOfRows(p1);
    // Only a single resume whose contact is still hidden is taken over here.
    if (records.size() != 1 || !records.first().jobSeekerVo.mobilePhone.empty())
        return;
    QString cjolChoice, zhaopinChoice;
    QVector<CookieRecord> sites;
    if (!ResumeActions::askSiteChoice(records.first(), cjolChoice, zhaopinChoice, &sites))
        return;
    if (!ResumeActions::confirmExchange(records, QStringLiteral("设为候选人")))
        return;
    SaveRun run;
    run.resumes = records;
    run.target = m_inputs.relId;
    run.positionFolder = cjolChoice;
    run.resumeFolder = zhaopinChoice;
    run.sites = sites;
    startAction(
        std::move(run),
        [](SaveRun& r) {
            r.result = DataCenterOpt::instance()->exchangeShareResumesAsCandidates(
                r.target, r.resumes, r.positionFolder, r.resumeFolder, r.sites, r.results);
        },
        [this](SaveRun& r, const QString& error) {
            // Its contact may have been bought (also without an answer): the
            // header's points and the lists that show it follow at once.
            if (r.result == 0 || r.result == 1 || r.result == ResultUnanswered) {
                emit ObjMsg(ObjMessage(OM_RefreshStatus));
                ResumeActions::tellResumesTaken(r.resumes);
            }
            if (r.result == 0) {
                MsgBox::showSuccess(QStringLiteral("设置成功!"));
                close();
            } else if (r.result == 1) {
                if (r.results.size() == 1) {
                    MsgBox::showTip(plainText(r.results.first().message));
                } else {
                    PageDialogEx<Obj_DataOptRst> resultDialog;
                    if (auto* list = resultDialog.page()) {
                        list->setInputs({r.results});
                        resultDialog.execPage();
                    }
                }
                loadData(0);
            } else {
                MsgBox::showTip(error);
            }
        });
}
