#include "pages/sharing/Obj_RsmShareMsg.h"

#include "pages/resumes/DetailDialogs.h"
#include "app/framework/AppContext.h"
#include "app/framework/FormatStr.h"
#include "app/framework/HtmlWidgetModel.h"
#include "app/widgets/MsgBox.h"
#include "convert/AccountRecords.h"
#include "convert/QtText.h"
#include "data/center/DataCenterOpt.h"
#include "data/localdb/CodeItem.h"
#include "pages/common/ListRows.h"
#include "pages/common/Offline.h"
#include "pages/common/ResumeRows.h"
#include "pages/resumes/Obj_FavoriteSel.h"
#include "pages/resumes/ResumeActions.h"
#include "pages/account/Obj_Preview.h"
#include "pages/talentpool/Obj_TalentStockSel.h"

using qk::toQString;

const Obj_RsmShareMsg::Contract Obj_RsmShareMsg::contract;

Obj_RsmShareMsg::Obj_RsmShareMsg() : Obj_Base(contract, nullptr)
{
    query.pageNo = 1;
    query.pageSize = 10;
}

void Obj_RsmShareMsg::pageLoaded()
{
    loadData(0);
}

void Obj_RsmShareMsg::loadData(int)
{
    LoadRun run;
    run.msgId = m_inputs.msgId;
    run.shareNickName = m_inputs.shareNickName;
    run.query = query;
    startLoad(std::move(run), &Obj_RsmShareMsg::load, [this](LoadRun& r) {
        resumes = std::move(r.resumes);
        query = r.query;
        evaluateScript(r.script);
    });
}

void Obj_RsmShareMsg::load(LoadRun& run)
{
    // Shared resumes the platform did not give are not resumes gone.
    if (DataCenterOpt::instance()->getShareAccResume(run.msgId, run.query, run.resumes) != ResultOk) {
        run.resumes.clear();
        run.script = pageCallText(contract.setOffline,
                                  {workingOffline() ? QStringLiteral("离线模式下无法查看分享的简历，请在线登录后再试。")
                                                    : listNotReadNote(QStringLiteral("这次分享的简历"))});
        return;
    }
    const QStringList rows = buildRows(
        run.resumes, firstRowNumber(run.query.pageNo, run.query.pageSize),
        [](RowNames& names, ResumeRecord& r, int number) {
            const JobSeekerRecord& js = r.jobSeekerVo;
            const EducationalExperienceRecord& edu = r.educationalExperienceVo;
            FormatStr_ListLine row;
            addPersonFields(row, number, r);
            row.addField(QStringLiteral("mobilephone"), r.mobilePhone, true);
            row.addField(QStringLiteral("nowAddress"), names.namesOrText(CodeDistrict, js.nowAddress), true);
            row.addField(QStringLiteral("household"), names.name(CodeDistrict, js.householdRegistrationIn), true);
            row.addField(QStringLiteral("worklong"), names.names(CodeWorkYears, r.workLong), true);
            row.addField(QStringLiteral("schoolname"), names.names(CodeSchool, edu.schoolName), true);
            row.addField(QStringLiteral("education"), names.names(CodeEducation, edu.education), true);
            row.addField(QStringLiteral("major"), names.namesOrText(CodeMajor, edu.professional), true);
            row.format();
            return row.text;
        });
    FormatStr_List list;
    list.total = int(run.query.totalCount);
    list.pageSize = run.query.pageSize;
    list.pageNo = run.query.pageNo;
    list.totalPages = int(run.query.totalPages);
    list.rows = rows;
    list.format();
    run.script = pageCallText(contract.setData, {list.text})
                 + pageCallText(
                     contract.setshareDesc,
                     {QStringLiteral("好友 %1 给你分享了%2份简历!").arg(run.shareNickName).arg(run.query.totalCount)});
}

bool Obj_RsmShareMsg::notify(int kind, void* arg)
{
    ResumeActions::readAgainWhenTaken(this, kind, arg, resumes);
    return false;
}

QVector<ResumeRecord> Obj_RsmShareMsg::chosen(const QString& rows) const
{
    QVector<ResumeRecord> out;
    for (int index : pageRowIndexes(rows, query.pageNo, query.pageSize, resumes.size()))
        out << resumes.at(index);
    return out;
}

void Obj_RsmShareMsg::goToPage(QString p1)
{
    query.pageNo = p1.toInt();
    loadData(0);
}

void Obj_RsmShareMsg::showNoSelect()
{
    MsgBox::showTip(QStringLiteral("请选择需要操作的简历!"));
}

void Obj_RsmShareMsg::setCandicate(QString p1)
{
    const QVector<ResumeRecord> picked = chosen(p1);
    if (!picked.isEmpty())
        ResumeActions::setCandicate(picked, false);
}

void Obj_RsmShareMsg::saveTalentlog(QString p1)
{
    const QVector<ResumeRecord> picked = chosen(p1);
    if (picked.isEmpty())
        return;
    // One resume whose contact is hidden: the site's folders are asked first.
    struct Save
    {
        QVector<ResumeRecord> resumes;
        QString catalogId, posFolder, resumeFolder;
        QVector<CookieRecord> cookies;
        QVector<OptResultItem> results; // out
        int result = -1;                // out
    };
    Save run;
    run.resumes = picked;
    if (picked.size() == 1 && !ResumeActions::contactVisible(picked.first())
        && !ResumeActions::askSiteChoice(picked.first(), run.posFolder, run.resumeFolder, &run.cookies))
        return;
    {
        PageDialog<Obj_TalentStockSel> picker;
        auto* sel = picker.page();
        if (!sel)
            return;
        picker.execPage();
        run.catalogId = sel->results().selectedCatalogId;
    }
    if (run.catalogId.isEmpty())
        return;
    // A resume taken over costs points: the price is asked first.
    if (!ResumeActions::confirmExchange(run.resumes, QStringLiteral("保存到人才库")))
        return;
    startAction(
        std::move(run),
        [](Save& r) {
            r.result = DataCenterOpt::instance()->exchangeShareResumesToTalentPool(
                r.resumes, r.catalogId, r.posFolder, r.resumeFolder, r.cookies, r.results);
        },
        [this](Save& r, const QString& error) {
            PageDialogEx<Obj_DataOptRst> resultDialog;
            if (!resultDialog.pageObject())
                return;
            ResumeActions::reportSaveResult(r.result, error, this, resultDialog, r.results, true, true);
            // Bought ones bring their contact: this list and the others that
            // show them read their rows again.
            if (ResumeActions::poolSaveMayHaveKept(r.result))
                ResumeActions::tellResumesTaken(r.resumes);
        });
}

void Obj_RsmShareMsg::saveFavorites(QString p1)
{
    if (refusedOffline(QStringLiteral("收藏简历")))
        return;
    const QVector<ResumeRecord> picked = chosen(p1);
    if (picked.isEmpty())
        return;
    // One resume from an outside site takes that site's login along.
    const QVector<CookieRecord> cookies = picked.size() == 1 ? ResumeActions::siteCookies(picked.first().webFrom)
                                                             : QVector<CookieRecord>();
    QString catalogId;
    {
        PageDialog<Obj_FavoriteSel> picker;
        auto* sel = picker.page();
        if (!sel)
            return;
        picker.execPage();
        catalogId = sel->chosenCatalogId;
    }
    if (catalogId.isEmpty())
        return;
    struct Save
    {
        QVector<ResumeRecord> resumes;
        QString catalogId;
        QVector<CookieRecord> cookies;
        QVector<OptResultItem> results; // out
        int result = -1;                // out
    };
    Save run;
    run.resumes = picked;
    run.catalogId = catalogId;
    run.cookies = cookies;
    startAction(
        std::move(run),
        [](Save& r) {
            r.result = DataCenterOpt::instance()->saveToFavoritesFolder(r.resumes, r.catalogId, r.cookies, r.results);
        },
        [this](Save& r, const QString& error) {
            PageDialogEx<Obj_DataOptRst> resultDialog;
            if (!resultDialog.pageObject())
                return;
            ResumeActions::reportSaveResult(r.result, error, this, resultDialog, r.results, false, true);
        });
}

void Obj_RsmShareMsg::showResumeDetail(QString p1)
{
    const QVector<int> rows = pageRowIndexes(p1, query.pageNo, query.pageSize, resumes.size());
    if (rows.size() == 1)
        execResumeDetail(resumes.at(rows.first()));
}
