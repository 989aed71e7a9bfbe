#include "pages/resumes/ResumeActions.h"

#include "app/framework/AppContext.h"
#include "app/framework/HtmlWidgetModel.h"
#include "app/framework/Obj_Base.h"
#include "app/widgets/MsgBox.h"
#include "convert/AccountRecords.h"
#include "convert/LoginUserRecord.h"
#include "convert/RecordText.h"
#include "data/center/DataCenterOpt.h"
#include "pages/common/Offline.h"
#include "pages/positions/Obj_PosSel.h"
#include "pages/account/Obj_Preview.h"
#include "pages/common/Obj_Normal.h"
#include "pages/resumes/Obj_FavoriteSel.h"
#include "pages/talentpool/Obj_TalentStockSel.h"

#include <algorithm>

namespace ResumeActions {

bool contactVisible(const ResumeRecord& resume)
{
    return !resume.jobSeekerVo.mobilePhone.empty();
}

bool isOutsideResume(const ResumeRecord& resume)
{
    return resume.webFrom == "1" || resume.webFrom == "2" || resume.webFrom == "3";
}

bool cameByFriendsShare(const ResumeRecord& resume)
{
    return resume.sourceFrom == "5";
}

int exchangePrice(const QVector<ResumeRecord>& resumes)
{
    // Resumes shown with their contact, or taken over since the list was
    // fetched, cost nothing again.
    const DataCenterOpt* dc = DataCenterOpt::instance();
    int points = 0;
    for (const ResumeRecord& r : resumes) {
        if (!isOutsideResume(r) && !contactVisible(r) && r.isShowContact != "1" && !dc->tookOver(r.id))
            ++points;
    }
    return points;
}

bool confirmExchange(const QVector<ResumeRecord>& resumes, const QString& action)
{
    const int price = exchangePrice(resumes);
    if (price == 0)
        return true;
    // The points as the status refresh keeps them: no call here.
    const LoginUserRecord* user = DataCenterOpt::instance()->loginUserRecord();
    const double credits = user ? user->user.userInfoVo.credits : 0.0;
    const QString left = QString::number(credits, 'f', 0);
    if (credits < price) {
        MsgBox::showTip(QStringLiteral("资源点不足:%1需要 %2 个资源点,当前资源点 %3 个,请先购买资源点。")
                            .arg(action)
                            .arg(price)
                            .arg(left));
        return false;
    }
    return MsgBox::askYesNo(QStringLiteral("%1将扣除 %2 个资源点(每份未获取联系方式的简历 1 个),当前资源点 %3 "
                                           "个。\n确定继续吗?")
                                .arg(action)
                                .arg(price)
                                .arg(left))
           == 1;
}

QVector<CookieRecord> siteCookies(const std::string& webFrom)
{
    AppContext& ctx = AppContext::instance();
    if (webFrom == "1")
        return ctx.cjolBinding.cookies;
    if (webFrom == "2")
        return ctx.zhaopinBinding.cookies;
    if (webFrom == "3")
        return ctx.qcwyBinding.cookies;
    return {};
}

QVector<ResumeRecord> selectRows(const QString& rowNumbers, int pageNo, int pageSize,
                                 const QVector<ResumeRecord>& pageResumes)
{
    QVector<ResumeRecord> out;
    for (const QString& part : rowNumbers.split(QLatin1Char(';'))) {
        const int index = part.toInt() - 1 - (pageNo - 1) * pageSize;
        if (index >= 0 && index < pageResumes.size())
            out.append(pageResumes.at(index));
    }
    return out;
}

namespace {

// Runs one of the outside sites' dialogs; false when the user closed it
// without the number of answers the site needs. No page object: go on.
bool runSiteDialog(const char* viewKey, int kind, int answerCount, QStringList& answers)
{
    PageDialogEx<Obj_Normal> dialog(viewKey);
    Obj_Normal* normal = dialog.page();
    if (!normal)
        return true;
    if (kind)
        normal->setKind(kind);
    dialog.execPage();
    answers = normal->answers();
    return answers.size() == answerCount;
}

} // namespace

bool askSiteChoice(const ResumeRecord& resume, QString& posFolder, QString& resumeFolder,
                   QVector<CookieRecord>* cookies)
{
    QStringList answers;
    if (resume.webFrom == "1") {
        if (!runSiteDialog("cjol_pos_sel", 0, 3, answers))
            return false;
        if (answers.size() == 3)
            posFolder = answers.at(1);
    } else if (resume.webFrom == "2") {
        if (!runSiteDialog("web_buyType1", 6, 1, answers))
            return false;
        if (answers.size() == 1)
            resumeFolder = answers.at(0);
    } else if (resume.webFrom == "3") {
        if (DataCenterOpt::instance()->getPersonalConfig(QStringLiteral("hideqcwyBuyTips")) != QLatin1String("1")
            && !runSiteDialog("web_buyType3", 7, 1, answers))
            return false;
    } else {
        return true;
    }
    if (cookies)
        *cookies += siteCookies(resume.webFrom);
    return true;
}

QVector<CookieRecord> collectCookies(const QVector<ResumeRecord>& resumes)
{
    if (resumes.size() == 1 && !contactVisible(resumes.first()))
        return siteCookies(resumes.first().webFrom);
    return {};
}

bool reportSaveResult(int result, const QString& error, Obj_Base* page, HtmlWidgetModelEx& resultDialog,
                      const QVector<OptResultItem>& results, bool reload, bool closePage)
{
    // A pool save may have bought contacts (also one whose answer was lost):
    // the pool and the header's points follow the platform at once.
    if (reload && page && poolSaveMayHaveKept(result)) {
        emit page->ObjMsg(ObjMessage(OM_UserDataReload));
        emit page->ObjMsg(ObjMessage(OM_RefreshStatus));
    }
    if (result == 0) {
        MsgBox::showSuccess(QStringLiteral("保存成功!"));
        if (closePage && page)
            page->close();
        return true;
    }
    if (result == 1) {
        if (results.size() == 1) {
            MsgBox::showTip(plainText(results.first().message));
        } else if (auto* list = resultDialog.pageObject<Obj_DataOptRst>()) {
            list->setInputs({results});
            resultDialog.execPage();
        }
        return false;
    }
    MsgBox::showTip(error);
    return false;
}

bool setCandicate(const QVector<ResumeRecord>& resumes, bool detailPage)
{
    if (refusedOffline(QStringLiteral("设为候选人")))
        return false;
    QString posFolder, resumeFolder;
    const bool ask = detailPage ? !resumes.isEmpty() : (resumes.size() == 1 && !contactVisible(resumes.first()));
    if (ask && !askSiteChoice(resumes.first(), posFolder, resumeFolder, nullptr))
        return false;
    PageDialog<Obj_PosSel> dialog;
    auto* choice = dialog.page();
    if (!choice)
        return false;
    choice->setInputs({resumes, 1, posFolder, resumeFolder});
    dialog.execPage();
    return choice->results().placed;
}

bool askPoolSave(const QVector<ResumeRecord>& resumes, bool detailPage, bool priceConfirmed, PoolSave& run)
{
    if (refusedOffline(QStringLiteral("保存简历到人才库")))
        return false;
    run.resumes = resumes;
    const bool ask = resumes.size() == 1 && !contactVisible(resumes.first());
    if (!detailPage && ask && !askSiteChoice(resumes.first(), run.posFolder, run.resumeFolder, &run.cookies))
        return false;
    {
        PageDialog<Obj_TalentStockSel> picker;
        auto* sel = picker.page();
        if (!sel)
            return false;
        picker.execPage();
        run.catalogId = sel->results().selectedCatalogId;
    }
    if (run.catalogId.isEmpty())
        return false;
    if (detailPage && ask && !askSiteChoice(resumes.first(), run.posFolder, run.resumeFolder, &run.cookies))
        return false;
    return priceConfirmed || confirmExchange(resumes, QStringLiteral("保存到人才库"));
}

void runPoolSave(PoolSave& run)
{
    run.result = DataCenterOpt::instance()->exchangeShareResumesToTalentPool(
        run.resumes, run.catalogId, run.posFolder, run.resumeFolder, run.cookies, run.results);
}

bool poolSaveMayHaveKept(int result)
{
    return result == 0 || result == 1 || result == ResultUnanswered;
}

void tellResumesTaken(const QVector<ResumeRecord>& resumes)
{
    QStringList ids;
    for (const ResumeRecord& r : resumes)
        ids << QString::fromStdString(r.id);
    if (!ids.isEmpty())
        AppContext::instance().notifyPageObjects(NoticeResumesTaken, &ids);
}

bool resumesTakenAmong(int kind, void* arg, const QVector<ResumeRecord>& rows)
{
    if (kind != NoticeResumesTaken || !arg)
        return false;
    const QStringList& ids = *static_cast<const QStringList*>(arg);
    return std::any_of(rows.begin(), rows.end(),
                       [&](const ResumeRecord& r) { return ids.contains(QString::fromStdString(r.id)); });
}

void readAgainWhenTaken(Obj_Base* page, int kind, void* arg, const QVector<ResumeRecord>& rows)
{
    if (resumesTakenAmong(kind, arg, rows))
        QMetaObject::invokeMethod(
            page,
            [page] {
                if (page->curWebView())
                    page->loadData(0);
            },
            Qt::QueuedConnection);
}

bool reportPoolSave(const PoolSave& run, const QString& error, Obj_Base* page, bool detailPage)
{
    PageDialogEx<Obj_DataOptRst> resultDialog;
    const bool reported = resultDialog.pageObject()
                          && reportSaveResult(run.result, error, page, resultDialog, run.results, true, !detailPage);
    // Bought ones bring their contact: the lists that show them read their
    // rows again (the resume window tells once its read back finds it
    // bought).
    if (!detailPage && poolSaveMayHaveKept(run.result))
        tellResumesTaken(run.resumes);
    return reported;
}

bool askFavouriteSave(const QVector<ResumeRecord>& resumes, FavouriteSave& run)
{
    if (refusedOffline(QStringLiteral("收藏简历")))
        return false;
    run.resumes = resumes;
    run.cookies = collectCookies(resumes);
    {
        PageDialog<Obj_FavoriteSel> picker;
        auto* sel = picker.page();
        if (!sel)
            return false;
        picker.execPage();
        run.catalogId = sel->chosenCatalogId;
    }
    return !run.catalogId.isEmpty();
}

void runFavouriteSave(FavouriteSave& run)
{
    run.result = DataCenterOpt::instance()->saveToFavoritesFolder(run.resumes, run.catalogId, run.cookies, run.results);
}

bool reportFavouriteSave(const FavouriteSave& run, const QString& error, Obj_Base* page)
{
    PageDialogEx<Obj_DataOptRst> resultDialog;
    if (!resultDialog.pageObject())
        return false;
    return reportSaveResult(run.result, error, page, resultDialog, run.results, false, false);
}

} // namespace ResumeActions
