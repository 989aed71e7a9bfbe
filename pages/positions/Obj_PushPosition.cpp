/*
 * Leads the user through pushing one position to chosen resumes: pick a position, pick resumes,
 * check the contact details, read the letter, push, see the result. The choices gather in
 * selectedPosition and selectedResumes, which outlive the page switches and are what the push
 * finally sends. curTag decides what a shared slot such as goToPage or nextStep does. Lists and
 * the letter are made on a worker from a copied LoadRun, then takeLoad stores the records and runs
 * the page script. Catalogue changes and the push itself run as actions with their own copied
 * data.
 */
#include "pages/positions/Obj_PushPosition.h"

#include "pages/common/Offline.h"

#include "pages/common/Obj_CatalogResumeList.h"

#include "app/framework/AppContext.h"
#include "app/framework/CatalogueTrees.h"
#include "pages/resumes/DetailDialogs.h"
#include "app/framework/FormatStr.h"
#include "app/framework/InputChecks.h"
#include "app/framework/PageText.h"
#include "app/widgets/MsgBox.h"
#include "convert/AccountRecords.h"
#include "convert/QtText.h"
#include "convert/RecordText.h"
#include "data/center/DataCenterOpt.h"
#include "pages/common/ListRows.h"
#include "pages/common/PagedLists.h"
#include "pages/common/ResumeRows.h"
#include "pages/positions/PositionLists.h"

using qk::toQString;
using qk::toStdString;

namespace {

// The numbers matter, not just the names: showPage sends them as page indexes and curTag is
// compared with them, so the order here has to agree with the order of the view's pages.
enum Page {
    PositionsPage = 0,
    ResumesPage = 1,
    AdvancedPage = 2,
    ContactPage = 3,
    LetterPage = 4,
    ResultPage = 5,
};

// What one successful push by text message costs, in the platform's
// currency (yuan).
constexpr double kPushPrice = 0.1;

DataCenterOpt* center()
{
    return DataCenterOpt::instance();
}

// The letter arrives as page-safe record text; a line feed left in it
// becomes a line break too.
QString letterAsHtml(const QString& letter)
{
    QString html = letter;
    html.replace(QLatin1Char('\n'), QStringLiteral("<br />"));
    return html;
}

} // namespace

const Obj_PushPosition::Contract Obj_PushPosition::contract;

// The pickers get a function instead of a condition, because which condition is meant depends on
// curTag at the moment a picker asks.
Obj_PushPosition::Obj_PushPosition()
    : Obj_Base(contract, nullptr),
      m_pickers(
          *this, [this](const QString&) { return form.conditionOfPage(curTag); }, 1)
{
    // One object carries the flow over all pages of the view.
    keepOnRelease = true;
    // The two lists page independently, so going back from the resumes finds the position list on
    // the page it was left at. The size of 10 is a start value that is set again in each load.
    positionPage.pageNo = 1;
    positionPage.pageSize = 10;
    resumePage.pageNo = 1;
    resumePage.pageSize = 10;
}

// --- hooks -----------------------------------------------------------------------

void Obj_PushPosition::pageLoaded()
{
    // Only the two pages with a resume search form get their choices here, each through a
    // different page function. Lists and other content wait for pageShown.
    if (curTag == ResumesPage)
        callPage(contract.setEducation, ResumeSearchForm::simpleCombos());
    else if (curTag == AdvancedPage)
        callPage(contract.setData, ResumeSearchForm::advancedCombos());
}

void Obj_PushPosition::pageShown()
{
    switch (curTag) {
    case PositionsPage:
    case LetterPage: loadData(0); break;
    case ResumesPage: showCatalogueTree(); break;
    case ContactPage: {
        // The telephone is stored as one text but edited in two fields. It is split here and
        // joined again in the nextStep that takes five arguments, so both must keep the same form.
        QString area, number;
        splitRange(toQString(selectedPosition.telephone), area, number);
        callPage(contract.setData, {toQString(selectedPosition.contactPerson), toQString(selectedPosition.mobilePhone),
                                    area, number, toQString(selectedPosition.email)});
        break;
    }
    case ResultPage: showResult(); break;
    default: break;
    }
}

void Obj_PushPosition::loadData(int)
{
    // The run carries everything the worker needs, since the members may change while it works.
    // The tag records which page asked, because curTag may be another one when the result arrives.
    LoadRun run;
    run.tag = curTag;
    run.maximized = AppContext::instance().maximized;
    switch (curTag) {
    case PositionsPage:
        run.positionSearch = positionSearch;
        run.page = positionPage;
        startLoad(std::move(run), &Obj_PushPosition::loadPositions, [this](LoadRun& r) { takeLoad(r); });
        break;
    case ResumesPage:
        // Nothing chosen in the tree yet: the first top catalogue.
        if (selectedCatalogueIds.isEmpty()) {
            // A catalogue without a father id is a top one. If there is none, the selection stays
            // empty and the load runs with no catalogue ids.
            for (const TalentCatalogRecord& c : catalogues) {
                if (c.fatherCatalogId.empty()) {
                    currentCatalogueId = toQString(c.id);
                    selectedCatalogueIds = {currentCatalogueId};
                    break;
                }
            }
        }
        run.catalogueIds = selectedCatalogueIds;
        run.condition = form.activeCondition;
        run.advanced = form.advancedActive;
        run.page = resumePage;
        // The revision is taken before the resumes are read. If the pool changes during the load,
        // the stored number is then the older one and the next showing reads again; taken
        // afterwards, it would hide that change.
        run.poolRevision = center()->poolRevision();
        startLoad(std::move(run), &Obj_PushPosition::loadResumes, [this](LoadRun& r) { takeLoad(r); });
        break;
    case LetterPage:
        run.position = selectedPosition;
        startLoad(std::move(run), &Obj_PushPosition::loadLetter, [this](LoadRun& r) { takeLoad(r); });
        break;
    default: break;
    }
}

void Obj_PushPosition::takeLoad(LoadRun& run)
{
    if (run.tag == PositionsPage) {
        // Records and paging are replaced together, even when the user has moved to another page
        // by now. The slots translate row numbers with both, so updating only one could select the
        // wrong record.
        positions = std::move(run.positions);
        positionPage = run.page;
    } else if (run.tag == ResumesPage) {
        resumes = std::move(run.resumes);
        resumePage = run.page;
        shownPoolRevision = run.poolRevision;
    }
    // Only the page the text was made for gets it.
    if (run.tag == curTag)
        evaluateScript(run.script);
}

// --- loads (worker thread) ---------------------------------------------------------

void Obj_PushPosition::loadPositions(LoadRun& r)
{
    // The positions are the platform's: offline the list says so instead of
    // "没有发布中的职位".
    if (workingOffline()) {
        // r.positions is still empty here, so takeLoad also empties the member list and no row
        // from an earlier load can be chosen behind the note.
        r.script = pageCallText(contract.setOffline, {QStringLiteral("离线模式下无法推送职位，请在线登录后再试。")});
        return;
    }
    // The page size follows the window: 15 rows when maximized, otherwise 10. This has to come
    // before the read, which asks for a page of that size, and before the row numbers are worked
    // out.
    resizePages(r.page, r.maximized ? 15 : 10);
    int read = center()->getPositionListInfos(r.positionSearch, r.page, 2, r.positions);
    // A page past the end (positions gone since it was shown) shows the last.
    if (read == ResultOk && pastTheLastPage(r.page, r.positions.size()))
        read = center()->getPositionListInfos(r.positionSearch, r.page, 2, r.positions);
    // A list the platform did not give is not an empty one.
    if (read != ResultOk) {
        // The call may have filled in part of the list before it failed. Those rows are dropped,
        // so the records match the note that is shown in their place.
        r.positions.clear();
        r.script = pageCallText(contract.setOffline, {listNotReadNote(QStringLiteral("发布中的职位"))});
        return;
    }
    const QStringList rows = buildRows(
        r.positions, rowNumber(r.page, 0), [](RowNames& names, const PositionRecord& p, qint64 number) {
            FormatStr_ListLine line;
            line.addField(QStringLiteral("no"), QString::number(number), true);
            line.addField(QStringLiteral("positionName"), p.positionName, true);
            line.addField(QStringLiteral("recPosNum"), QString::number(p.pushCount), true);
            line.addField(QStringLiteral("releaseDistrict"), names.names(CodeDistrict, p.workLocations), true);
            line.addField(QStringLiteral("releaseDate"), p.startDate, true);
            line.addField(QStringLiteral("releaseEndDate"), p.endDate, true);
            line.format();
            return line.text;
        });
    r.script = pageCallText(contract.setData, {pageListText(r.page, rows)});
}

void Obj_PushPosition::loadResumes(LoadRun& r)
{
    resizePages(r.page, r.maximized ? 15 : 10);
    center()->searchTalentPoolResumes(r.catalogueIds, QString(), r.condition, r.page, r.resumes);
    // A page past the end (resumes gone since it was shown) shows the last.
    if (pastTheLastPage(r.page, r.resumes.size()))
        center()->searchTalentPoolResumes(r.catalogueIds, QString(), r.condition, r.page, r.resumes);
    const QStringList rows = buildRows(
        r.resumes, firstRowNumber(r.page.pageNo, r.page.pageSize), [](RowNames& names, ResumeRecord& resume, int no) {
            // School and education names are looked up once and used twice, in their own columns
            // and inside the combined education line, so the two cannot differ.
            const EducationalExperienceRecord& edu = highestEducation(resume);
            const QString schools = names.names(CodeSchool, edu.schoolName);
            const QString education = names.names(CodeEducation, edu.education);
            FormatStr_ListLine row;
            addPersonFields(row, no, resume);
            row.addField(QStringLiteral("mobilephone"), resume.mobilePhone, true);
            row.addField(QStringLiteral("worklong"), names.names(CodeWorkYears, resume.workLong), true);
            row.addField(QStringLiteral("importdate"), dayOf(resume.importDate), true);
            row.addField(QStringLiteral("collectdate"), dayOf(resume.collectDate), true);
            row.addField(QStringLiteral("headimg"), QStringLiteral("../downloads/default/hr_head.png"), true);
            row.addField(QStringLiteral("schoolname"), schools, true);
            row.addField(QStringLiteral("education"), education, true);
            row.addField(QStringLiteral("educational"), educationLine(resume, schools, education), true);
            row.addField(QStringLiteral("selfEvaluation"), evaluationLine(resume.selfEvaluation), true);
            row.addField(QStringLiteral("work"), workLine(names, resume), true);
            row.format();
            return row.text;
        });
    // The list says when it shows the advanced search rather than the filter.
    r.script = pageCallText(contract.setData, {pageListText(r.page, rows)})
               + pageCallText(contract.showSearchNote, {r.advanced ? QStringLiteral("1") : QStringLiteral("0")});
}

void Obj_PushPosition::loadLetter(LoadRun& r)
{
    // r.position is the copy of selectedPosition, which by now holds the contact details accepted
    // on the contact page, so the letter is made from the edited values and not from the listed
    // row.
    r.script = pageCallText(contract.setRecLetter, {letterAsHtml(center()->applicationLetter(r.position))});
}

// --- navigation ---------------------------------------------------------------------

void Obj_PushPosition::showPage(int index)
{
    // Only sends the request. curTag is not set here, so code after a showPage call must not
    // assume that the page has or has not changed yet.
    emit ObjMsg(ShowPage{index});
}

void Obj_PushPosition::preStep()
{
    // The first page has nothing before it. The advanced form and the result page have no case
    // either: the form is left through collapseSearch or a search, the result through
    // continuePushPosition.
    switch (curTag) {
    case ResumesPage: showPage(PositionsPage); break;
    case ContactPage: showPage(ResumesPage); break;
    case LetterPage: showPage(ContactPage); break;
    default: break;
    }
}

void Obj_PushPosition::nextStep(QString p1)
{
    if (curTag == PositionsPage) {
        const int i = rowIndex(p1, positionPage, positions.size());
        if (i < 0)
            return;
        // The position is copied, so a later reload of the list or an edit on the contact page
        // does not affect the other.
        selectedPosition = positions.at(i);
        showPage(ResumesPage);
    } else if (curTag == ResumesPage) {
        // The old choice is dropped first. Otherwise going back and choosing again would add to
        // it, and a resume could be pushed twice.
        selectedResumes.clear();
        for (int i : rowIndexes(p1, resumePage, resumes.size()))
            selectedResumes << resumes.at(i);
        showPage(ContactPage);
    }
}

void Obj_PushPosition::nextStep(QString p1, QString p2, QString p3, QString p4, QString p5)
{
    // The checks run from the first field to the last and stop at the first failure, so the user
    // sees one message at a time. Each field is tested for being empty before its format, which
    // gives the more exact message. A name of 50 characters passes, one of 51 is refused.
    const char* message = nullptr;
    if (p1.isEmpty())
        message = "联系人输入不能为空!";
    else if (p1.size() > 50)
        message = "联系人长度过长(1-50字符)!";
    else if (p2.isEmpty())
        message = "手机号码不能为空!";
    else if (!isValidMobile(p2))
        message = "手机输入有误,正确格式为:186 xxxx xxxx!";
    else if (p3.isEmpty() || p4.isEmpty())
        message = "电话区号不能为空,正确格式为:区号+xxxx xxxx!";
    else if (!isValidPhone(p3, p4))
        message = "电话输入有误,正确格式为:区号+xxxx xxxx!";
    else if (p5.isEmpty())
        message = "邮箱内容不能为空,正确格式为:hr@example.com!";
    else if (!isValidEmail(p5))
        message = "邮箱输入有误,正确格式为:hr@example.com!";
    if (message) {
        MsgBox::showTip(tr(message));
        return;
    }
    // Nothing is stored before all five fields have passed, so a refused form leaves
    // selectedPosition unchanged. The name goes through the one-line conversion, the other fields
    // through the plain one.
    selectedPosition.contactPerson = toRecordTextOneLine(p1.toUtf8().constData());
    selectedPosition.mobilePhone = toRecordText(p2);
    joinRangeStd(selectedPosition.telephone, toStdString(p3), toStdString(p4));
    selectedPosition.email = toRecordText(p5);
    showPage(LetterPage);
}

void Obj_PushPosition::continuePushPosition()
{
    showPage(PositionsPage);
}

void Obj_PushPosition::rechargeBalane()
{
    emit ObjMsg(ObjMessage(OM_ViewMirt));
}

void Obj_PushPosition::viewReleasePosition()
{
    emit ObjMsg(ObjMessage(OM_ViewReleasingPos));
}

void Obj_PushPosition::searchResume()
{
    emit ObjMsg(ObjMessage(OM_ViewRsmSearch));
}

// --- position list ------------------------------------------------------------------

void Obj_PushPosition::searchReleasePosition(QString p1, QString p2, QString p3)
{
    // A refused range returns before the condition is touched, so paging on continues with the
    // last accepted search.
    if (!acceptDateRange(p1, p2))
        return;
    positionSearch.createTimeStart = toRecordText(p1);
    positionSearch.createTimeEnd = toRecordText(p2);
    positionSearch.searcherName = toRecordText(p3);
    positionPage.pageNo = 1;
    loadData(0);
}

void Obj_PushPosition::goToPage(QString p1)
{
    // Both lists share this slot, and each keeps its own page number. On the other pages there is
    // nothing to turn, so the call is ignored.
    if (curTag == PositionsPage)
        positionPage.pageNo = p1.toInt();
    else if (curTag == ResumesPage)
        resumePage.pageNo = p1.toInt();
    else
        return;
    loadData(0);
}

void Obj_PushPosition::showPositionDetail(QString p1)
{
    const int i = rowIndex(p1, positionPage, positions.size());
    if (i < 0)
        return;
    // A row holds only what the list shows: the position is read whole.
    struct Run
    {
        PositionRecord listed;
        PositionRecord whole;
        PositionReadGaps gaps;
    };
    // The whole position is read on the worker and the gaps of that read travel with it to the
    // dialog. The closing function uses nothing but the run, so it captures no object.
    startAction(
        Run{positions.at(i), PositionRecord(), {}}, [](Run& r) { r.whole = wholePosition(r.listed, nullptr, &r.gaps); },
        [](Run& r, const QString&) { showPositionInfo(r.whole, r.gaps); });
}

void Obj_PushPosition::showNoSelect()
{
    // Offline no position is shown to choose.
    if (refusedOffline(QStringLiteral("推送职位")))
        return;
    MsgBox::showTip(QStringLiteral("请至少选择一个项目进行操作!"));
}

void Obj_PushPosition::showResumeDetail(QString p1)
{
    // The leading :: below is needed: inside the class the plain name means this slot and hides
    // the free function that opens the dialog.
    const int i = rowIndex(p1, resumePage, resumes.size());
    if (i >= 0)
        ::showResumeDetail(resumes.at(i));
}

// --- search form --------------------------------------------------------------------

void Obj_PushPosition::searchByKeyword(QString p1)
{
    form.keywordSearch(p1);
    resumePage.pageNo = 1;
    loadData(0);
}

void Obj_PushPosition::simpleSearch(QString p1, QString p2, QString p3, QString p4, QString p5, QString p6, QString p7,
                                    QString p8, QString p9, QString p10)
{
    if (!form.simpleSearch({p1, p2, p3, p4, p5, p6, p7, p8, p9, p10}))
        return;
    // A narrower result may end before the page shown.
    resumePage.pageNo = 1;
    loadData(0);
}

void Obj_PushPosition::toSupersearch()
{
    showPage(AdvancedPage);
}

// The advanced form's parts are taken only from the page that holds the
// resume list's form flow.
void Obj_PushPosition::supersearch(QString p1, QString p2, QString p3, QString p4, QString p5, QString p6, QString p7,
                                   QString p8, QString p9, QString p10)
{
    if (curTag != ResumesPage)
        return;
    form.advancedFirst({p1, p2, p3, p4, p5, p6, p7, p8, p9, p10});
}

void Obj_PushPosition::supersearch2(QString p1, QString p2, QString p3, QString p4, QString p5, QString p6, QString p7,
                                    QString p8, QString p9, QString p10)
{
    if (curTag != ResumesPage)
        return;
    form.advancedSecond({p1, p2, p3, p4, p5, p6, p7, p8, p9, p10});
}

void Obj_PushPosition::supersearch3(QString p1)
{
    if (curTag != ResumesPage)
        return;
    // The form is complete only with this third part. If it is not accepted, neither the page nor
    // the page number changes.
    if (!form.advancedLast(p1))
        return;
    // Has to be set before showPage. If the switch shows the list at once, showCatalogueTree loads
    // it and clears the flag, and the test below then avoids a second load. If the flag is still
    // set, nothing was shown and pageShown is called directly.
    searchRequested = true;
    resumePage.pageNo = 1;
    showPage(ResumesPage);
    // The form's page sends its parts from the list's page (the gate above),
    // which a switch to itself does not show again: show it here.
    if (searchRequested)
        pageShown();
}

void Obj_PushPosition::collapseSearch()
{
    // Going back without a search must not count as one. The list is then read again only if
    // another condition in showCatalogueTree asks for it.
    searchRequested = false;
    showPage(ResumesPage);
}

void Obj_PushPosition::reset()
{
    form.reset(*this);
}


// --- catalogues ---------------------------------------------------------------------

void Obj_PushPosition::showCatalogueTree()
{
    QVector<TalentCatalogRecord> read;
    // When the catalogues cannot be read, the tree, the selection and the rows stay as they are,
    // and a pending search request stays pending too.
    if (center()->getLocalTalentCatalogs(read) != ResultOk)
        return;
    catalogues = read;
    callPage(contract.setTalentlog, {formatCodeTree(catalogues)});
    // First showing, or after a deletion: the whole pool.
    if (selectedCatalogueIds.isEmpty()) {
        // Selecting everything goes with subcatalogues being included, so the flag is set to
        // match. A later click in the tree then takes the branch below the clicked node as well.
        includeSubCatalogues = true;
        for (const TalentCatalogRecord& c : catalogues) {
            selectedCatalogueIds.append(toQString(c.id));
            if (c.fatherCatalogId.empty())
                currentCatalogueId = toQString(c.id);
        }
    }
    // Also when the pool changed elsewhere since the rows were read.
    if (searchRequested || resumes.size() != 10 || shownPoolRevision != center()->poolRevision())
        loadData(0);
    // The request is used up by this showing. If it stayed set, each return to the page would read
    // the list again, and supersearch3 could not tell that the list has already been shown.
    searchRequested = false;
}

void Obj_PushPosition::selectCatalogue(const QString& id)
{
    // The clicked catalogue comes first and, if wanted, those below it follow. With the option
    // off, the list is just this one id.
    QStringList ids{id};
    if (includeSubCatalogues)
        collectChildCodes(id, catalogues, ids);
    selectedCatalogueIds = ids.toVector();
    // The page number of the old selection may lie beyond the new one's end.
    resumePage.pageNo = 1;
    loadData(0);
}

void Obj_PushPosition::selAllTalLog(QString p1)
{
    // The text "0" limits the list to the current catalogue, and any other number includes those
    // below it. Text that is no number converts to 0 and so limits it too.
    includeSubCatalogues = p1.toInt() != 0;
    selectCatalogue(currentCatalogueId);
}

void Obj_PushPosition::selTalLogId(QString p1)
{
    // A click on the catalogue that is already current would only repeat the load and throw the
    // user back to page 1.
    if (p1 == currentCatalogueId)
        return;
    currentCatalogueId = p1;
    selectCatalogue(p1);
}

QString Obj_PushPosition::createDir(QString p1, QString p2)
{
    if (p1.isEmpty()) {
        MsgBox::showTip(QStringLiteral("请先选择上级目录!"));
        return QString();
    }
    if (p2.size() == 3) {
        MsgBox::showTip(QStringLiteral("最多只能有三级目录!"));
        return QString();
    }
    // Nothing is made yet: the page names the new catalogue first.
    return p1.isEmpty() ? QString() : QStringLiteral("1");
}

QString Obj_PushPosition::createNamedDir(QString p1, QString p2, QString p3)
{
    // The record goes in with father and name and comes back from the save with its id, which the
    // page needs for the new node. The cause of a local failure is fetched on the worker right
    // after the save and carried along.
    struct Create
    {
        TalentCatalogRecord catalog; // in and out
        int result = -1;             // out
        QString localCause;          // out
    };
    Create run;
    // The father is set before the name check because the check is given the record, and the place
    // in the tree belongs to it.
    run.catalog.fatherCatalogId = toRecordText(p1);
    // A name the catalogue cannot have is refused before anything is made.
    const QString refusal = Obj_CatalogResumeList::nameRefusal(catalogues, run.catalog, p3);
    if (!refusal.isEmpty()) {
        MsgBox::showTip(refusal);
        return QString();
    }
    run.catalog.catalogName = toRecordText(p3);
    run.catalog.opFlag = 'C';
    // The tree hears of the new node once it is stored (catalogCreated).
    startAction(
        std::move(run),
        [](Create& c) {
            c.result = center()->saveTalentCatalog(c.catalog);
            if (c.result == ResultLocalStoreFailed)
                c.localCause = DataCenterOpt::localStoreFailure();
        },
        [this, p1, p2](Create& c, const QString&) {
            if (c.result != ResultOk) {
                // Written here first: a refusal is the local store's.
                const QString local = localFailureNotice(c.result, QStringLiteral("目录创建"), c.localCause);
                MsgBox::showTip(local.isEmpty() ? QStringLiteral("目录创建失败!") : local);
                // The page is told of a failure as well, with an empty id. It already got the name
                // back from this slot, so without the call it could not know that the catalogue
                // was not stored.
                callPage(contract.catalogCreated, {p1, p2, QString()});
                return;
            }
            // The list grows only after a successful save, so a catalogue without a stored record
            // cannot be selected, renamed or deleted.
            catalogues.append(c.catalog);
            callPage(contract.catalogCreated, {p1, p2, toQString(c.catalog.id)});
        },
        WhenBusy::Queue);
    // This only says that the name was accepted. The save may still be waiting in the queue, and
    // its outcome arrives later through catalogCreated.
    return p3;
}

QString Obj_PushPosition::editdirname(QString p1, QString p2)
{
    // The returned text is the name the node should bear: the new one if it is accepted or
    // unchanged, the old one if it is refused. An id that is not in the list gives the new name
    // back and stores nothing.
    for (TalentCatalogRecord& c : catalogues) {
        if (toQString(c.id) != p1)
            continue;
        const QString old = fromRecordTextToQString(c.catalogName);
        if (old == p2)
            return p2;
        const QString refusal = Obj_CatalogResumeList::nameRefusal(catalogues, c, p2);
        if (!refusal.isEmpty()) {
            MsgBox::showTip(refusal);
            return old;
        }
        // Kept in record form, unlike the readable text in old above, so that taking a rename back
        // restores exactly the stored value.
        const std::string oldName = c.catalogName;
        // The list takes the new name before it is stored, so the name check of a following create
        // or rename already counts it. The closing function below undoes this if the save fails.
        c.catalogName = toRecordText(p2);
        c.opFlag = 'U';
        struct Rename
        {
            TalentCatalogRecord catalog; // in
            std::string oldName;         // in
            int result = -1;             // out
            QString localCause;          // out
        };
        // Renames follow one another in the order typed; one the local
        // store refused is said and taken back.
        startAction(
            Rename{c, oldName, -1, QString()},
            [](Rename& r) {
                r.result = center()->saveTalentCatalog(r.catalog);
                if (r.result == ResultLocalStoreFailed)
                    r.localCause = DataCenterOpt::localStoreFailure();
            },
            [this](Rename& r, const QString&) {
                if (r.result == ResultOk)
                    return;
                const QString local = localFailureNotice(r.result, QStringLiteral("修改名称"), r.localCause);
                MsgBox::showTip(local.isEmpty() ? QStringLiteral("修改名称失败!") : local);
                // The record is searched by id and not reached through c: the list may have been
                // read anew or have grown while the save waited, and the reference would then be
                // invalid.
                for (TalentCatalogRecord& t : catalogues)
                    if (t.id == r.catalog.id)
                        t.catalogName = r.oldName;
                callPage(contract.setTalentlog, {formatCodeTree(catalogues)});
            },
            WhenBusy::Queue);
        return p2;
    }
    return p2;
}

bool Obj_PushPosition::question()
{
    return MsgBox::askYesNo(tr("删除当前目录会删除该目录下所有子目录和简历\n     确定删除此目录吗?")) == 1;
}

void Obj_PushPosition::deleteDir(QString p1)
{
    // Subcatalogues are deleted together with their father, otherwise they would be left without a
    // place in the tree. The records are then picked from the list in its own order, and an
    // unknown id finds none, so nothing is started.
    QStringList ids{p1};
    collectChildCodes(p1, catalogues, ids);
    QVector<TalentCatalogRecord> doomed;
    for (const TalentCatalogRecord& c : catalogues) {
        if (ids.contains(toQString(c.id)))
            doomed.append(c);
    }
    if (doomed.isEmpty())
        return;
    struct Removal
    {
        QVector<TalentCatalogRecord> doomed; // in
        int result = -1;                     // out
        QString localCause;                  // out
    };
    startAction(
        Removal{doomed, -1, QString()},
        [](Removal& r) {
            r.result = center()->deleteTalentCatalog(r.doomed);
            if (r.result == ResultLocalStoreFailed)
                r.localCause = DataCenterOpt::localStoreFailure();
        },
        [this](Removal& r, const QString&) {
            // If this is true the user has already been told, so neither message below is shown,
            // and the deletion is treated as done here: the selection and the page are renewed as
            // after a success.
            const bool kept = toldKeptHere(r.result, QStringLiteral("删除"));
            if (!kept && r.result != ResultOk) {
                const QString local = localFailureNotice(r.result, QStringLiteral("删除"), r.localCause);
                MsgBox::showTip(local.isEmpty() ? QStringLiteral("删除失败!") : local);
                return;
            }
            if (!kept)
                MsgBox::showSuccess(QStringLiteral("删除成功!"));
            // The selection may name catalogues that are gone. Empty, it makes showCatalogueTree
            // select the whole pool again from the freshly read list.
            selectedCatalogueIds.clear();
            pageShown();
        });
}

// --- push ---------------------------------------------------------------------------

void Obj_PushPosition::pushByEmail()
{
    push(QStringLiteral("1"));
}

void Obj_PushPosition::pushBySms()
{
    push(QStringLiteral("2"));
}

void Obj_PushPosition::pushByEmailAndSms()
{
    push(QStringLiteral("3"));
}

void Obj_PushPosition::push(const QString& kind)
{
    // A text message is paid from the account's money: the price is said
    // and agreed before anything goes, as for the notices.
    if (kind != QLatin1String("1")) {
        // For 12 resumes the question names 0.10 for each and 1.20 in all. This is the highest
        // possible price; the result page works out the amount from the text messages that went
        // out.
        const int count = selectedResumes.size();
        if (MsgBox::askYesNo(QStringLiteral("短信推送每份 %1 元，本次 %2 份共 %3 元，从账户余额支付。\n确定推送吗?")
                                 .arg(QString::number(kPushPrice, 'f', 2), QString::number(count),
                                      QString::number(kPushPrice * count, 'f', 2)))
            != MsgBtnYes)
            return;
    }
    // Set only after the user has agreed, since showResult later reads this word to decide whether
    // anything was paid. Its comparisons use the same three words, so a change here has to be made
    // there too.
    pushKindWord = kind == QLatin1String("1")   ? QStringLiteral("邮件")
                   : kind == QLatin1String("2") ? QStringLiteral("短信")
                                                : QStringLiteral("短信和邮件");
    // Cleared before the push starts, so results of an earlier push cannot be taken for this one
    // if no answer comes.
    pushResults.clear();
    // Position and resumes are copied into the action, so going back and choosing others while it
    // runs does not change what is sent.
    struct Push
    {
        PositionRecord position;        // in
        QVector<ResumeRecord> resumes;  // in
        QString kind;                   // in
        QVector<OptResultItem> results; // out
        int result = -1;                // out
    };
    // The service takes or refuses each resume; its answers are the result.
    startAction(
        Push{selectedPosition, selectedResumes, kind, {}},
        [](Push& r) { r.result = center()->pushPosition(r.position, r.resumes, r.kind, r.results); },
        [this](Push& r, const QString& error) {
            // No answer: nothing to list; the same push again goes once.
            if (r.result == ResultUnanswered) {
                // The user stays on the letter page with the choices intact and can start the same
                // push again.
                MsgBox::showTip(error);
                return;
            }
            // Other results, failures included, lead to the result page, where the answer for each
            // resume is shown. The results must be stored before the switch, because showing the
            // page reads them.
            pushResults = std::move(r.results);
            showPage(ResultPage);
        });
}

void Obj_PushPosition::showResult()
{
    int successes = 0;
    QStringList rows;
    for (int i = 0; i < pushResults.size(); ++i) {
        const OptResultItem& item = pushResults.at(i);
        // This counts a push that arrived in either way. The paid text messages are counted
        // separately below, as a success may have gone by e-mail alone.
        if (item.success)
            ++successes;
        FormatStr_ListLine line;
        line.addField(QStringLiteral("no"), QString::number(i + 1), true);
        line.addField(QStringLiteral("resumeName"), item.name, true);
        line.addField(QStringLiteral("status"), item.success ? "1" : "0", true);
        line.addField(QStringLiteral("desc"), item.message, true);
        line.format();
        rows << line.text;
    }
    FormatStr_TotalList list;
    list.rows = rows;
    list.total = resumes.size();
    list.format();
    callPage(contract.setSuccessDetail, {list.text});
    // The count is what the platform sent; it takes the price for the text
    // messages only: an e-mail push costs nothing. Both ways, a push the
    // money could not send by text message went by e-mail alone, and the
    // summary counts each way.
    int texts = 0;
    // Example for a push both ways with five results, four of them successful and one of those
    // marked as sent without its text message: successes is 4 and texts is 3.
    for (const OptResultItem& item : qAsConst(pushResults))
        if (item.success && !item.message.contains(QStringLiteral("短信未发送")))
            ++texts;
    // In that example the kind reads "邮件(其中 3 份同时发了短信)" and the amount is 0.30. If all four texts
    // had gone, the plain word would stay and the amount would be 0.40. An e-mail push shows 0.00
    // although texts counts its successes too.
    const bool paid = pushKindWord != QStringLiteral("邮件");
    const bool bothWays = pushKindWord == QStringLiteral("短信和邮件");
    const QString kind = bothWays && texts < successes ? QStringLiteral("邮件(其中 %1 份同时发了短信)").arg(texts)
                                                       : pushKindWord;
    callPage(contract.setPositionInfo, {toQString(selectedPosition.positionName), kind, QString::number(successes),
                                        QString::number(paid ? kPushPrice * texts : 0.0, 'f', 2)});
    // The balance block is switched on for the kinds that cost money and off for a push by e-mail
    // alone. Both values are sent, since the page may still show the state of an earlier push.
    callPage(contract.showBalanceBlock,
             {pushKindWord == QStringLiteral("邮件") ? QStringLiteral("0") : QStringLiteral("1")});
}
