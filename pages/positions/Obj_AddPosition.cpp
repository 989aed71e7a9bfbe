// Position editor: the release wizard's pages, their checks and pickers, release and save.
#include "pages/positions/Obj_AddPosition.h"

#include "app/framework/AppContext.h"
#include "app/framework/CodeLists.h"
#include "pages/common/Unanswered.h"
#include "pages/resumes/DetailDialogs.h"
#include "app/framework/FormatStr.h"
#include "app/framework/HtmlWidgetModel.h"
#include "app/framework/InputChecks.h"
#include "app/framework/PageText.h"
#include "app/widgets/MsgBox.h"
#include "convert/AccountRecords.h"
#include "convert/LoginUserRecord.h"
#include "convert/QtText.h"
#include "convert/RecordText.h"
#include "data/center/DataCenterOpt.h"
#include "data/localdb/CodeItem.h"
#include "data/SharedHelpers.h"
#include "pages/common/LabelRows.h"
#include "pages/common/Obj_Normal.h"
#include "pages/common/Offline.h"
#include "pages/positions/Obj_PositionDesc.h"
#include "pages/positions/Obj_PositionLabelSel.h"
#include "pages/account/Obj_NoCompanyToolTips.h"
#include "pages/positions/PositionLists.h"

#include <QWebView>

using qk::toQString;
using qk::toStdString;

namespace {

DataCenterOpt* center()
{
    return DataCenterOpt::instance();
}

int byteLength(const std::string& recordText)
{
    return int(fromRecordText(recordText).size());
}

QString numberOrEmpty(int n)
{
    return n == -1 ? QString() : QString::number(n);
}

QString categoryKey(const PositionRecord& p)
{
    return QStringLiteral("%1:%2").arg(toQString(p.positionKind), toQString(p.position));
}

// The outside sites ticked (p8, p9, p10 "1"): their numbers joined by ","
// and their cookies, cjol, zhaopin and qcwy in this order.
void sitesOf(const QString& cjol, const QString& zhaopin, const QString& qcwy, QString& sites,
             QVector<CookieRecord>& cookies)
{
    AppContext& ctx = AppContext::instance();
    QStringList numbers;
    const struct
    {
        const QString& ticked;
        const char* number;
        const WebSiteState& binding;
    } all[] = {{cjol, "1", ctx.cjolBinding}, {zhaopin, "2", ctx.zhaopinBinding}, {qcwy, "3", ctx.qcwyBinding}};
    for (const auto& site : all) {
        if (site.ticked == QLatin1String("1")) {
            numbers << QString::fromLatin1(site.number);
            cookies += site.binding.cookies;
        }
    }
    sites = numbers.join(QLatin1Char(','));
}

} // namespace

const Obj_AddPosition::Contract Obj_AddPosition::contract;

Obj_AddPosition::Obj_AddPosition() : Obj_Base(contract, nullptr)
{
    keepOnRelease = true;
}

void Obj_AddPosition::showPage(int index)
{
    emit ObjMsg(ShowPage{index});
}

namespace {

// A template in the editor carries its id but no state. Released or saved
// from there it becomes a position of its own, with the id the platform
// gives it; the template stays as it is.
PositionRecord asOwnPosition(PositionRecord position)
{
    if (!position.id.empty() && position.positionStatus.empty()) {
        position.id.clear();
        position.posId.clear();
    }
    return position;
}

} // namespace

// A hand-over holds a position when it names one or carries its content
// (a template to start from has no id but a name).
bool Obj_AddPosition::takePending()
{
    PositionRecord& pending = AppContext::instance().currentPosition;
    if (pending.id.empty() && pending.positionName.empty())
        return false;
    position = pending;
    pending.reset();
    pending.positionName.clear();
    pending.id.clear();
    return true;
}

void Obj_AddPosition::pageLoaded() {}

void Obj_AddPosition::pageHidden()
{
    // Hidden with its whole view (not by a switch between its pages).
    QWebView* view = curWebView();
    if (view && view->parentWidget() && !view->parentWidget()->isVisible())
        viewLeft = true;
}

void Obj_AddPosition::pageShown()
{
    const PositionRecord& pending = AppContext::instance().currentPosition;
    const bool handedOver = !pending.id.empty() || !pending.positionName.empty();
    // Coming back to the view: an edit of an existing position and a
    // finished release belong to their visit; the view offers a new, empty
    // position now (a new one being typed is kept). One page at a time:
    // the steps start again on the first.
    if (viewLeft) {
        viewLeft = false;
        if (!handedOver && (!position.id.empty() || curTag == 3)) {
            position.reset();
            releaseResults.clear();
            if (curTag != 0) {
                showPage(0);
                return;
            }
        }
    }
    if (curTag == 0) {
        const LoginUserRecord* user = center()->loginUserRecord();
        if (!user || user->company.id.empty()) {
            if (!loading()) {
                struct NoInputs
                {
                };
                startLoad(
                    NoInputs(), [](NoInputs&) {}, [this](NoInputs&) { noCompanyTip(); });
            }
            return;
        }
        takePending();
        loadPage0(true);
        return;
    }
    if (handedOver) {
        showPage(0);
        return;
    }
    fillPage();
    if (curTag == 2) {
        AppContext& ctx = AppContext::instance();
        // A template edited here is released as a new position.
        const bool editing = !asOwnPosition(position).id.empty();
        FormatStr_Json json;
        // A bound account past its term publishes nothing: not offered, and
        // the page says why.
        QStringList expired;
        const struct
        {
            const char* key;
            const char* name;
            const WebSiteState& state;
        } sites[] = {{"cjol", "中国人才热线", ctx.cjolBinding},
                     {"zhaopin", "智联招聘", ctx.zhaopinBinding},
                     {"qcwy", "前程无忧", ctx.qcwyBinding}};
        for (const auto& site : sites) {
            const QString valid = fromRecordTextToQString(site.state.account.accountValid).left(10);
            const QDate until = QDate::fromString(valid, QStringLiteral("yyyy-MM-dd"));
            const bool lapsed = site.state.related && until.isValid() && until < QDate::currentDate();
            if (lapsed && !editing)
                expired << QStringLiteral("%1账号已过期(有效期至 %2)").arg(QString::fromUtf8(site.name), valid);
            json.setValue(QString::fromLatin1(site.key), !editing && site.state.related && !lapsed ? "1" : "0");
        }
        json.setValue(
            QStringLiteral("expired"),
            expired.isEmpty()
                ? QString()
                : QStringLiteral("（%1，不能同时发布，请先到该网站续期）").arg(expired.join(QStringLiteral("；"))));
        // An edit goes to the platform only: the page says so instead of
        // asking for a binding.
        json.setValue(QStringLiteral("editing"), editing ? "1" : "0");
        json.format();
        callPage(contract.setWebRelatedAttr, {json.text});
    }
}

// Page 0's choices, the company's default welfare labels and its
// templates, fetched at each showing; with `refill` the form shows the
// position again once they are in (a new one with the default labels).
void Obj_AddPosition::loadPage0(bool refill)
{
    // A later load supersedes an earlier one: the refill it owed is kept.
    refillPage0 = refillPage0 || refill;
    struct Run
    {
        QVector<LabelRecord> welfares;
        QVector<PositionRecord> templates;
        QString welfaresNote, templatesNote; // why the platform's list is not there
    };
    startLoad(
        Run{},
        [](Run& r) {
            DataCenterOpt* dc = DataCenterOpt::instance();
            if (dc->getPositionWelfare(QString(), r.welfares) != ResultOk) {
                r.welfares.clear();
                r.welfaresNote = listNotReadNote(QStringLiteral("公司的福利标签"));
            }
            if (dc->getCachedPositionTemplates(r.templates) != ResultOk) {
                r.templates.clear();
                r.templatesNote = listNotReadNote(QStringLiteral("职位模板"));
            }
        },
        [this](Run& r) {
            defaultWelfares = std::move(r.welfares);
            templates = std::move(r.templates);
            welfaresNote = r.welfaresNote;
            templatesNote = r.templatesNote;
            if (curTag != 0)
                return;
            fillTemplates();
            const bool refill = refillPage0;
            refillPage0 = false;
            if (!refill)
                return;
            // A template edited here keeps its own labels; one without gets
            // the company's, as a new position does.
            if (position.id.empty() || (asOwnPosition(position).id.empty() && position.positionWelfares.empty()))
                position.positionWelfares.assign(defaultWelfares.begin(), defaultWelfares.end());
            fillPage0();
        });
}

void Obj_AddPosition::startRecommendCheck()
{
    RecommendRun run;
    run.positionId = toQString(position.id);
    // Beside the page's loads: showing page 0 again does not drop it.
    startBackground(
        std::move(run),
        [](RecommendRun& r) {
            QThread::sleep(1);
            r.text = DataCenterOpt::instance()->recommendPositionResume(r.positionId);
            r.asked = true;
        },
        [this](RecommendRun& r, const QString&) {
            if (!r.asked)
                return;
            recommendText = r.text;
            if (!recommendText.isEmpty())
                emit ObjMsg(RecommendTip{recommendText});
            recommendChecked = true;
        });
}

void Obj_AddPosition::noCompanyTip()
{
    if (curTag != 0)
        return;
    const LoginUserRecord* user = center()->loginUserRecord();
    if (user && !user->company.id.empty())
        return;
    PageDialog<Obj_NoCompanyToolTips> tips("noCompanyToolTips2");
    tips.execPage();
    emit ObjMsg(ObjMessage(OM_ShowCompanyInfo));
}

// --- filling the pages ----------------------------------------------------------

void Obj_AddPosition::fillPage()
{
    switch (curTag) {
    case 0: fillPage0(); break;
    case 1: fillPage1(); break;
    case 2: fillPage2(); break;
    case 3: fillPage3(); break;
    default: break;
    }
}

void Obj_AddPosition::fillPage0()
{
    DataCenterOpt* dc = center();
    callPage(contract.setData, {toQString(position.positionName), toQString(position.naturePosition),
                                numberOrEmpty(position.effectiveDays), numberOrEmpty(position.recruitNum)});
    callPage(contract.setLabel, {toQString(position.keywords)});
    callPage(contract.setDesc, {toQString(position.positionDesc)});
    // A category that is no key of the list shows nothing to pick from,
    // never the key itself.
    setElementValue(QStringLiteral("positionKind"),
                    position.positionKind.empty() ? QString() : dc->getCodeName(CodePosition, categoryKey(position)));
    setElementValue(QStringLiteral("positionDistrict"),
                    dc->getCodeNames(CodeDistrict, toQString(position.workLocations)));
    if (!position.id.empty() && position.positionStatus == "1")
        callPage(contract.setPositionNameDisable);
    else
        callPage(contract.setPositionNameEnable);
}

void Obj_AddPosition::fillPage1()
{
    DataCenterOpt* dc = center();
    setElementValue(QStringLiteral("major"), dc->getCodeNames(CodeMajor, toQString(position.professional)));
    setElementValue(QStringLiteral("householdRegistrationIn"),
                    dc->getCodeNames(CodeDistrict, toQString(position.householdRegistrationIn)));
    QString language;
    getLanguageComboString(language, toQString(position.resumeLanguage));
    callPage(contract.setData,
             {getCodeComboString(CodeAgeRequirement, toQString(position.requiredAge)),
              toQString(position.requiredGender),
              getCodeComboString(CodeEducation, toQString(position.requiredEducation)), toQString(position.withHigher),
              getCodeComboString(CodeWorkYears, toQString(position.workExperience)),
              getCodeComboString(CodeLanguage, toQString(position.firstLanguage)),
              getCodeComboString(CodeLanguage, toQString(position.secondLanguage)),
              getCodeComboString(CodeLanguageLevel, toQString(position.computerAbility)), language});
}

void Obj_AddPosition::fillPage2()
{
    const LoginUserRecord* user = center()->loginUserRecord();
    const CompanyRecord company = user ? user->company : CompanyRecord();
    // The company's contact data fill a new position's empty fields (a
    // template's too: it is released as a new one); an edited position
    // shows (and saves) its own.
    const bool isNew = asOwnPosition(position).id.empty();
    auto orCompany = [isNew](const std::string& own, const std::string& fallback) {
        return toQString(own.empty() && isNew ? fallback : own);
    };
    QString area, number;
    splitRange(orCompany(position.telephone, company.ofTelephone), area, number);
    callPage(contract.setData, {getCodeComboString(CodeSalary, toQString(position.salaryRange)),
                                toQString(position.otherBenefits), orCompany(position.contactPerson, company.linkman),
                                orCompany(position.mobilePhone, company.ofMobilePhone), area, number,
                                orCompany(position.email, company.ofEmail)});
    callPage(contract.showSaveBtn,
             {!position.id.empty() && position.positionStatus == "1" ? QStringLiteral("0") : QStringLiteral("1")});
    if (position.positionWelfares.empty()) {
        // Labels the platform did not give are not "none".
        if (!welfaresNote.isEmpty())
            callPage(contract.setWelfareNote, {welfaresNote});
        return;
    }
    // a label without an id shows chosen
    for (LabelRecord& label : position.positionWelfares) {
        if (label.id.empty())
            label.isSelected = "1";
    }
    callPage(contract.setWelfares, {labelsPageText(position.positionWelfares)});
}

void Obj_AddPosition::fillPage3()
{
    FormatStr_Json outcome;
    static const char* const keys[] = {"hr", "cjol", "zhaopin", "qcwy"};
    for (const PosAndMsgRecord& r : releaseResults) {
        if (r.type < 0 || r.type > 3)
            continue;
        outcome.setValue(QString::fromLatin1(keys[r.type]), r.errorCode.empty() ? "1" : "0");
        if (!r.errorCode.empty())
            outcome.setValue(QString::fromLatin1(keys[r.type]) + QStringLiteral("Why"),
                             r.errorMessage.empty() ? QStringLiteral("网站没有说明原因") : toQString(r.errorMessage));
    }
    if (releasedAsEdit)
        outcome.setValue(QStringLiteral("edited"), "1");
    outcome.format();
    callPage(contract.setData,
             {toQString(position.positionName), center()->getCodeNames(CodeDistrict, toQString(position.workLocations)),
              position.recruitNum < 1 ? QStringLiteral("不限") : QString::number(position.recruitNum),
              position.effectiveDays < 1 ? QStringLiteral("不限") : QString::number(position.effectiveDays),
              outcome.text});
    if (!recommendChecked && !backgroundRunning())
        startRecommendCheck();
}

// --- pages 0 and 1 ---------------------------------------------------------------

void Obj_AddPosition::nextStep1(QString p1, QString, QString p4, QString p5, QString p6, QString)
{
    position.positionName = toRecordTextOneLine(p1.toUtf8().constData());
    position.keywords = toRecordText(getElementValue(QStringLiteral("positionLabel")));
    position.naturePosition = toStdString(p4);
    position.positionDesc = toRecordText(getElementValue(QStringLiteral("positionDesc")));
    QString message;
    if (position.positionName.empty())
        message = QStringLiteral("请填写职位名称!");
    else if (position.keywords.empty())
        message = QStringLiteral("职位关键字不能为空!");
    else if (byteLength(position.keywords) > 200)
        message = QStringLiteral("职位关键字超长(0~200字)!");
    else if (position.positionKind.empty())
        message = QStringLiteral("请选择职位类别!");
    else if (positionFigure(p5) < 0)
        message = QStringLiteral("有效期输入示例:0(不限)-999天!");
    else if (positionFigure(p6) < 0)
        message = QStringLiteral("招聘人数输入示例:0(若干)-999人!");
    else if (position.workLocations.empty())
        message = QStringLiteral("请选择工作地区!");
    else if (position.positionDesc.empty())
        message = QStringLiteral("职位描述不能为空!");
    else if (byteLength(position.positionDesc) > 2000)
        message = QStringLiteral("职位描述超出范围0~2000字!");
    if (!message.isEmpty()) {
        MsgBox::showTip(message);
        return;
    }
    position.effectiveDays = positionFigure(p5);
    position.recruitNum = positionFigure(p6);
    showPage(1);
}

void Obj_AddPosition::preStep0(QString, QString, QString, QString, QString, QString, QString, QString, QString)
{
    showPage(0);
}

void Obj_AddPosition::nextStep2(QString p1, QString p2, QString p3, QString p4, QString p5, QString p6, QString p7,
                                QString p8, QString p9)
{
    position.requiredAge = toStdString(p1);
    position.requiredGender = toStdString(p2);
    position.requiredEducation = toStdString(p3);
    position.withHigher = p4 == QLatin1String("1") ? "1" : "0";
    position.workExperience = toStdString(p5);
    position.firstLanguage = toStdString(p6);
    position.secondLanguage = toStdString(p7);
    position.computerAbility = toStdString(p8);
    position.resumeLanguage = toStdString(p9);
    showPage(2);
}

void Obj_AddPosition::preStep1(QString, QString, QString, QString, QString, QString, QString)
{
    showPage(1);
}

// --- pickers -----------------------------------------------------------------------

void Obj_AddPosition::showPositionLabel()
{
    position.keywords = toRecordText(getElementValue(QStringLiteral("positionLabel")));
    PageDialog<Obj_PositionLabelSel> dialog;
    if (auto* picker = qobject_cast<Obj_PositionLabelSel*>(dialog.pageObject())) {
        picker->position = position;
        dialog.execPage();
        position.keywords = picker->position.keywords;
    }
    callPage(contract.setLabel, {toQString(position.keywords)});
}

void Obj_AddPosition::showPositionDesc()
{
    if (position.position.empty()) {
        MsgBox::showTip(QStringLiteral("请先选择您的职位类别!"));
        showPosition();
        return;
    }
    position.positionDesc = toRecordText(getElementValue(QStringLiteral("positionDesc")));
    PageDialog<Obj_PositionDesc> dialog;
    auto* picker = qobject_cast<Obj_PositionDesc*>(dialog.pageObject());
    if (!picker)
        return;
    picker->searcher.searcherConditionVo.nowProfessional = toStdString(categoryKey(position));
    picker->chosenDesc = toQString(position.positionDesc);
    dialog.execPage();
    position.positionDesc = toStdString(picker->chosenDesc);
    callPage(contract.setDesc, {toQString(position.positionDesc)});
}

void Obj_AddPosition::showPosition()
{
    pickCode(*this, CodePosition, position.positionKind, position.position, QStringLiteral("positionKind"));
}

void Obj_AddPosition::showDistrict()
{
    if (curTag == 0)
        pickCodes(*this, CodeDistrict, position.workLocations, QStringLiteral("positionDistrict"), 1);
    else if (curTag == 1)
        pickCodes(*this, CodeDistrict, position.householdRegistrationIn, QStringLiteral("householdRegistrationIn"), 1);
}

void Obj_AddPosition::showMajor()
{
    pickCodes(*this, CodeMajor, position.professional, QStringLiteral("major"), 1);
}

// --- page 2 ------------------------------------------------------------------------

void Obj_AddPosition::storePage2(const QString& p1, const QString& p2, const QString& p3, const QString& p4,
                                 const QString& p5, const QString& p6, const QString& p7)
{
    position.salaryRange = toStdString(p1);
    // The page sends what it shows of a label; the rest it carried (its
    // detail, how it was made) stays with it.
    std::vector<LabelRecord> labels = labelsFromPage(p2);
    for (LabelRecord& label : labels) {
        for (const LabelRecord& before : position.positionWelfares) {
            if (!label.id.empty() && label.id == before.id) {
                label.detail = before.detail;
                label.createType = before.createType;
                label.delFlag = before.delFlag;
                break;
            }
        }
    }
    position.positionWelfares = labels;
    position.contactPerson = toRecordTextOneLine(p3.toUtf8().constData());
    position.mobilePhone = toStdString(p4);
    joinRangeStd(position.telephone, toStdString(p5), toStdString(p6));
    position.email = toRecordText(p7);
    position.lastModifyTime = toStdString(currentDateTimeString());
}

bool Obj_AddPosition::contactChecks(const QString& p4, const QString& p5, const QString& p6, const QString& p7)
{
    const QString example = QStringLiteral("hr@example.com!");
    QString message;
    if (position.contactPerson.empty())
        message = QStringLiteral("联系人输入不能为空!");
    else if (byteLength(position.contactPerson) > 50)
        message = QStringLiteral("联系人长度过长(1-50字符)!");
    else if (!p4.isEmpty() && !isValidMobile(p4))
        message = QStringLiteral("手机输入有误,正确格式为:186 xxxx xxxx!");
    else if (p5.isEmpty() || p6.isEmpty())
        message = QStringLiteral("电话区号不能为空,正确格式为:区号+xxxx xxxx!");
    else if (!isValidPhone(p5, p6))
        message = QStringLiteral("电话输入有误,正确格式为:区号+xxxx xxxx!");
    else if (p7.isEmpty())
        message = QStringLiteral("邮箱内容不能为空,正确格式为:") + example;
    else if (!isValidEmail(p7))
        message = QStringLiteral("邮箱输入有误,正确格式为:") + example;
    if (message.isEmpty())
        return true;
    MsgBox::showTip(message);
    return false;
}

void Obj_AddPosition::releasePosition(QString p1, QString p2, QString p3, QString p4, QString p5, QString p6,
                                      QString p7, QString p8, QString p9, QString p10)
{
    // What was typed stays on the form for a release once online.
    storePage2(p1, p2, p3, p4, p5, p6, p7);
    if (refusedOffline(QStringLiteral("发布职位")))
        return;
    if (!contactChecks(p4, p5, p6, p7))
        return;
    if (p8 == QLatin1String("1") && asOwnPosition(position).id.empty()) {
        PageDialogEx<Obj_Normal> dialog("cjol_pos_sel");
        dialog.execPage();
        if (auto* page = qobject_cast<Obj_Normal*>(dialog.pageObject())) {
            const QStringList& answers = page->answers();
            if (answers.size() != 3)
                return;
            position.cjolDepartmentId = toStdString(answers.at(0));
            position.cjolFolderId = toStdString(answers.at(1));
            position.cjolFolderName = toStdString(answers.at(2));
        }
    }
    SaveRun run;
    run.op = SaveRun::Release;
    run.position = asOwnPosition(position);
    sitesOf(p8, p9, p10, run.sites, run.cookies);
    // Another position in recruitment of the same name is named before the
    // release: two of one name are told apart by nobody.
    struct Lookup
    {
        SaveRun run;          // in
        QStringList sameName; // out: release dates of the others
    };
    Lookup lookup;
    lookup.run = std::move(run);
    startAction(
        std::move(lookup),
        [](Lookup& l) {
            const QString name = fromRecordTextToQString(l.run.position.positionName).trimmed();
            for (const PositionRecord& p : positionsInRecruitment())
                if (p.id != l.run.position.id && fromRecordTextToQString(p.positionName).trimmed() == name)
                    l.sameName << fromRecordTextToQString(p.startDate).left(10);
        },
        [this](Lookup& l, const QString&) {
            if (!l.sameName.isEmpty()
                && MsgBox::askYesNo(QStringLiteral("已有%1个名为“%2”的在招职位(发布于 %3)，求职者和您都难以区分。"
                                                   "\n仍要发布吗?")
                                        .arg(l.sameName.size())
                                        .arg(fromRecordTextToQString(l.run.position.positionName).trimmed(),
                                             l.sameName.join(QStringLiteral("、"))))
                       != MsgBtnYes)
                return;
            // A released position sent again is an edit of it.
            const bool edit = !l.run.position.id.empty() && l.run.position.positionStatus == "1";
            startSave(std::move(l.run), [this, edit](SaveRun& r, const QString&) {
                if (r.result == ResultUnanswered) {
                    MsgBox::showTip(unansweredWriteText(QStringLiteral("发布"),
                                                        QStringLiteral("请稍后在发布中的职位里查看"),
                                                        QStringLiteral("发布一次")));
                    return;
                }
                if (r.result != 0) {
                    MsgBox::showTip(QStringLiteral("发布职位失败!"));
                    return;
                }
                releasedAsEdit = edit;
                position = std::move(r.position);
                releaseResults = std::move(r.results);
                recommendChecked = false;
                showPage(3);
            });
        });
}

void Obj_AddPosition::save(SaveRun& r)
{
    DataCenterOpt* dc = DataCenterOpt::instance();
    switch (r.op) {
    case SaveRun::Release: r.result = dc->savePositionAndRelease(r.position, r.sites, r.cookies, r.results); break;
    case SaveRun::Keep: r.result = dc->savePositionUnreleased(r.position, r.sites, r.cookies, r.results); break;
    case SaveRun::Template:
        r.result = dc->saveOrUpdatePositionTemplate(r.position);
        // Renamed to another's name and replacing it: the edited one goes,
        // only once its content is safe under the other's id.
        // Its answer lost, the same deletion again is done once.
        if (r.result == 0 && !r.renamedFrom.isEmpty() && dc->deletePositionTemplate(r.renamedFrom) == ResultUnanswered)
            dc->deletePositionTemplate(r.renamedFrom);
        break;
    case SaveRun::Resend: {
        PosAndMsgRecord result;
        r.result = dc->sendPosToRelatedWebRedo(r.position, r.site, r.cookies, result);
        break;
    }
    }
}

bool Obj_AddPosition::startSave(SaveRun run, std::function<void(SaveRun&, const QString&)> done)
{
    return startAction(std::move(run), &Obj_AddPosition::save, std::move(done));
}

void Obj_AddPosition::saveReleasePosition(QString p1, QString p2, QString p3, QString p4, QString p5, QString p6,
                                          QString p7, QString, QString, QString)
{
    storePage2(p1, p2, p3, p4, p5, p6, p7);
    if (refusedOffline(QStringLiteral("保存职位")))
        return;
    if (!contactChecks(p4, p5, p6, p7))
        return;
    SaveRun run;
    run.op = SaveRun::Keep;
    run.position = asOwnPosition(position);
    startSave(std::move(run), [this](SaveRun& r, const QString&) {
        if (r.result == ResultUnanswered) {
            MsgBox::showTip(unansweredWriteText(QStringLiteral("保存"), QStringLiteral("请稍后在未发布的职位里查看"),
                                                QStringLiteral("保存一次")));
            return;
        }
        if (r.result != 0) {
            MsgBox::showTip(QStringLiteral("职位保存失败!"));
            return;
        }
        releaseResults = std::move(r.results);
        MsgBox::showSuccess(QStringLiteral("职位保存成功!"));
        position.reset();
        showPage(0);
    });
}

void Obj_AddPosition::previewPosition(QString p1, QString p2, QString p3, QString p4, QString p5, QString p6,
                                      QString p7)
{
    storePage2(p1, p2, p3, p4, p5, p6, p7);
    showPositionInfo(position);
}

// --- page 3 ------------------------------------------------------------------------

void Obj_AddPosition::continueReleasePosition()
{
    position.reset();
    showPage(0);
}

void Obj_AddPosition::sendNow()
{
    emit ObjMsg(ObjMessage(OM_ViewPushPos));
}

void Obj_AddPosition::searchResume()
{
    emit ObjMsg(ObjMessage(OM_SearchResume));
}

void Obj_AddPosition::viewPosition()
{
    emit ObjMsg(ObjMessage(OM_ShowReleasingPos));
}

void Obj_AddPosition::showGrpChat()
{
    emit socialAction(15, QStringList{toQString(position.id)});
}

void Obj_AddPosition::reReleasePos(quint32 type)
{
    SaveRun run;
    run.position = position;
    if (type == 0) {
        run.op = SaveRun::Release;
    } else {
        AppContext& ctx = AppContext::instance();
        const WebSiteState& site = type == 1 ? ctx.cjolBinding : type == 2 ? ctx.zhaopinBinding : ctx.qcwyBinding;
        run.op = SaveRun::Resend;
        run.site = int(type);
        run.cookies = site.cookies;
    }
    startSave(std::move(run), [this, type](SaveRun& r, const QString&) {
        if (r.result == ResultUnanswered) {
            MsgBox::showTip(unansweredWriteText(QStringLiteral("重新发布"),
                                                r.op == SaveRun::Release ? QStringLiteral("请稍后在发布中的职位里查看")
                                                                         : QStringLiteral("请稍后在该网站上查看"),
                                                QStringLiteral("发布一次")));
            return;
        }
        if (r.result != 0) {
            MsgBox::showTip(QStringLiteral("重新发布失败!"));
            return;
        }
        if (r.op == SaveRun::Release)
            releaseResults = std::move(r.results);
        MsgBox::showSuccess(QStringLiteral("重新发布成功!"));
        for (PosAndMsgRecord& entry : releaseResults) {
            if (entry.type == int(type)) {
                entry.errorCode.clear();
                fillPage3();
                return;
            }
        }
    });
}
