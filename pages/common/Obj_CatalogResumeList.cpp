#include "pages/common/Obj_CatalogResumeList.h"

#include "app/framework/AppContext.h"
#include "app/framework/CatalogueTrees.h"
#include "app/framework/CodeLists.h"
#include "pages/resumes/DetailDialogs.h"
#include "app/framework/FormatStr.h"
#include "app/framework/HtmlWidgetModel.h"
#include "app/framework/InputChecks.h"
#include "app/widgets/MsgBox.h"
#include "convert/QtText.h"
#include "convert/RecordText.h"
#include "data/center/DataCenterOpt.h"
#include "pages/common/ResumeRows.h"
#include "pages/talentpool/Obj_RsmMove.h"
#include "platform/AppDir.h"

#include <QDir>

using qk::toQString;
using qk::toStdString;

namespace {
// A range bound of a form: empty is no bound (-1), anything else its
// number (0 when it is none).
int boundOf(const QString& text)
{
    return text.isEmpty() ? -1 : text.toInt();
}
} // namespace

Obj_CatalogResumeList::Obj_CatalogResumeList(const ListContract& contract, ListLoader loadList)
    : Obj_Base(contract, nullptr),
      m_list(contract),
      m_loadList(loadList),
      // Both forms' fields edit the condition of the form shown.
      m_pickers(
          *this, [this](const QString&) { return &formCondition(); }, 1)
{
    // One object serves both pages of the view and every later opening.
    keepOnRelease = true;
    paging.pageNo = 1;
    paging.pageSize = 10;
}

void Obj_CatalogResumeList::loadData(int)
{
    startListLoad(false, true);
}

void Obj_CatalogResumeList::startListLoad(bool readTree, bool search)
{
    ListRun run;
    run.catalogIds = selectedCatalogIds;
    run.includeSub = includeSubCatalogs;
    run.condition = searchCondition;
    run.paging = paging;
    run.maximized = AppContext::instance().maximized;
    run.poolRevision = DataCenterOpt::instance()->poolRevision();
    run.advanced = advancedInForce;
    run.where = catalogs();
    // Nothing chosen yet, or the chosen catalogue was deleted: the tree
    // decides what is.
    run.readTree = readTree || treeWanted || selectedCatalogIds.isEmpty();
    // A later load supersedes this one: it reads the tree in its place.
    treeWanted = run.readTree;
    run.search = search || selectedCatalogIds.isEmpty();
    run.nothingChosen = nothingChosen();
    run.currentId = currentCatalogId;
    const ListLoader loadList = m_loadList;
    startLoad(
        std::move(run), [loadList](ListRun& r, const StopFlag& stop) { loadTreeAndList(r, stop, loadList); },
        [this](ListRun& r) {
            treeWanted = false;
            if (r.treeRead) {
                catalogList = std::move(r.catalogs);
                selectedCatalogIds = r.catalogIds;
                includeSubCatalogs = r.includeSub;
                currentCatalogId = r.currentId;
                callPage(m_list.setTalentlog, {formatCodeTree(catalogList)});
            }
            if (!r.search)
                return;
            resumeList = std::move(r.resumes);
            paging = r.paging;
            shownPoolRevision = r.poolRevision;
            listScript = r.script;
            evaluateScript(listScript);
        });
}

void Obj_CatalogResumeList::loadTreeAndList(ListRun& run, const StopFlag& stop, ListLoader loadList)
{
    if (run.readTree) {
        run.treeRead = fetchCatalogsOf(run.where, run.catalogs) == ResultOk;
        if (run.treeRead && run.includeSub && !run.catalogIds.isEmpty()) {
            // Catalogues made below the chosen ones since (here or in
            // another view) are listed with them; deleted ones are not.
            QStringList kept;
            for (const TalentCatalogRecord& c : qAsConst(run.catalogs))
                if (run.catalogIds.contains(toQString(c.id)))
                    kept << toQString(c.id);
            QStringList ids = kept;
            for (const QString& id : qAsConst(kept))
                collectChildCodes(id, run.catalogs, ids);
            ids.removeDuplicates();
            run.catalogIds = ids.toVector();
        }
        if (run.treeRead && run.catalogIds.isEmpty()) {
            if (run.nothingChosen == NothingChosen::WholeTree) {
                run.includeSub = true;
                for (const TalentCatalogRecord& c : qAsConst(run.catalogs)) {
                    run.catalogIds.append(toQString(c.id));
                    if (c.fatherCatalogId.empty())
                        run.currentId = toQString(c.id);
                }
            } else {
                for (const TalentCatalogRecord& c : qAsConst(run.catalogs)) {
                    if (c.fatherCatalogId.empty()) {
                        run.currentId = toQString(c.id);
                        run.catalogIds = {run.currentId};
                        break;
                    }
                }
            }
        }
    }
    if (run.search && !stop())
        loadList(run, stop);
}

bool Obj_CatalogResumeList::notify(int kind, void* arg)
{
    // Offered under the registry's lock: the load starts once it is free.
    bool reload = kind == NoticeWindowResized;
    // A resume shown here got an evaluation: its row shows the new one.
    if (kind == NoticeResumeEvaluated && arg) {
        const std::string id = toStdString(*static_cast<const QString*>(arg));
        for (const ResumeRecord& r : qAsConst(resumeList))
            reload = reload || r.id == id;
    }
    if (reload)
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (curWebView() && !onSearchPage())
                    loadData(0);
            },
            Qt::QueuedConnection);
    return false;
}

QString Obj_CatalogResumeList::listText(const SearcherQueryParam& page, const QStringList& rows)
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

void Obj_CatalogResumeList::search(const SearcherConditionRecord& condition)
{
    searchCondition = condition;
    advancedInForce = false;
    paging.pageNo = 1;
    loadData(0);
}

void Obj_CatalogResumeList::writeCompactForm(const QString& education, const QString& withHigher, std::string& dateFrom,
                                             const QString& from, std::string& dateTo, const QString& to,
                                             const QString& ageMin, const QString& ageMax, const QString& workMin,
                                             const QString& workMax, const QString& keyWord, const QString& resumeNo)
{
    SearcherConditionRecord& c = simpleCondition;
    c.education = toRecordText(education);
    c.withHigher = short(withHigher.toInt());
    dateFrom = toRecordText(from);
    dateTo = toRecordText(to);
    c.ageMin = boundOf(ageMin);
    c.ageMax = boundOf(ageMax);
    c.workLongMin = boundOf(workMin);
    c.workLongMax = boundOf(workMax);
    c.keyWord = toRecordText(keyWord);
    c.resumeNo = toRecordText(resumeNo);
}

void Obj_CatalogResumeList::reset()
{
    QStringList emptied{QStringLiteral("nowAddress"), QStringLiteral("position")};
    if (onSearchPage()) {
        advancedCondition.reset();
        emptied = SearchFormPickers::fieldIds();
    } else {
        // The filter emptied, the keyword kept: the list shows at once what
        // it now selects.
        const std::string keyWord = simpleCondition.keyWord;
        simpleCondition.reset();
        simpleCondition.keyWord = keyWord;
    }
    for (const QString& id : emptied)
        setElementValue(id, QString());
    if (!onSearchPage())
        search(simpleCondition);
}

// --- search ------------------------------------------------------------------

void Obj_CatalogResumeList::toSupersearch()
{
    emit ObjMsg(ShowPage{1});
}

void Obj_CatalogResumeList::goToPage(QString p1)
{
    paging.pageNo = p1.toInt();
    loadData(0);
}

void Obj_CatalogResumeList::supersearch(QString p1, QString p2, QString p3, QString p4, QString p5, QString p6,
                                        QString p7, QString p8, QString p9, QString p10)
{
    if (!onSearchPage())
        return;
    SearcherConditionRecord& c = advancedCondition;
    c.hasComment = toRecordText(p1);
    c.education = toRecordText(p2);
    c.withHigher = short(p3.toInt());
    c.workLongMin = boundOf(p4);
    c.workLongMax = boundOf(p5);
    c.languageKind = toRecordText(p6);
    c.ageMin = boundOf(p7);
    c.ageMax = boundOf(p8);
    c.collectStartDate = toRecordText(p9);
    c.collectEndDate = toRecordText(p10);
}

void Obj_CatalogResumeList::supersearch2(QString p1, QString p2, QString p3, QString p4, QString p5, QString p6,
                                         QString p7, QString p8, QString p9, QString p10)
{
    if (!onSearchPage())
        return;
    SearcherConditionRecord& c = advancedCondition;
    c.updateStartDate = toRecordText(p1);
    c.updateEndDate = toRecordText(p2);
    c.keyWord = toRecordText(p3);
    c.resumeNo = toRecordText(p4);
    c.skillLevel = toRecordText(p5);
    c.name = toRecordText(p6);
    c.gender = toRecordText(p7);
    c.isOverseas = toRecordText(p8);
    c.lastCompany = toRecordText(p9);
    c.workKind = toRecordText(p10);
}

void Obj_CatalogResumeList::supersearch3(QString p1)
{
    if (!onSearchPage())
        return;
    advancedCondition.hopeSalary = toRecordText(p1);
    if (!checkSearcherCondition(advancedCondition))
        return;
    searchCondition = advancedCondition;
    advancedInForce = true;
    paging.pageNo = 1;
    searchPending = true;
    emit ObjMsg(ShowPage{0});
}

void Obj_CatalogResumeList::collapseSearch()
{
    searchPending = false;
    emit ObjMsg(ShowPage{0});
}

// --- catalogues ------------------------------------------------------------------

int Obj_CatalogResumeList::fetchCatalogsOf(Catalogs where, QVector<TalentCatalogRecord>& out)
{
    DataCenterOpt* center = DataCenterOpt::instance();
    return where == Catalogs::Favourites ? center->getCachedFavoritesCatalogs(out)
                                         : center->getLocalTalentCatalogs(out);
}

int Obj_CatalogResumeList::storeCatalogOf(Catalogs where, TalentCatalogRecord& catalog)
{
    DataCenterOpt* center = DataCenterOpt::instance();
    return where == Catalogs::Favourites ? center->saveFavoritesCatalog(catalog) : center->saveTalentCatalog(catalog);
}

int Obj_CatalogResumeList::removeCatalogsOf(Catalogs where, QVector<TalentCatalogRecord>& catalogs)
{
    DataCenterOpt* center = DataCenterOpt::instance();
    return where == Catalogs::Favourites ? center->deleteFavoritesCatalogById(catalogs)
                                         : center->deleteTalentCatalog(catalogs);
}

void Obj_CatalogResumeList::reloadTreeAndList()
{
    startListLoad(true, searchPending || resumeList.size() != 10
                            || shownPoolRevision != DataCenterOpt::instance()->poolRevision());
    searchPending = false;
}

void Obj_CatalogResumeList::selectCatalog(const QString& id)
{
    QStringList ids{id};
    if (includeSubCatalogs)
        collectChildCodes(id, catalogList, ids);
    selectedCatalogIds = ids.toVector();
    // A new selection starts at its first page: the page number of the old
    // one may lie beyond the new one's end.
    if (firstPageOnSelect())
        paging.pageNo = 1;
    loadData(0);
}

void Obj_CatalogResumeList::selAllTalLog(QString p1)
{
    includeSubCatalogs = p1.toInt() != 0;
    selectCatalog(currentCatalogId);
}

void Obj_CatalogResumeList::selTalLogId(QString p1)
{
    if (p1 == currentCatalogId)
        return;
    currentCatalogId = p1;
    selectCatalog(p1);
}

bool Obj_CatalogResumeList::question()
{
    return MsgBox::askYesNo(tr("删除当前目录会删除该目录下所有子目录和简历\n     确定删除此目录吗?")) == 1;
}

QString Obj_CatalogResumeList::createDir(QString p1, QString p2)
{
    if (p2.size() == 3) {
        MsgBox::showTip(QStringLiteral("最多只能有三级目录!"));
        return QString();
    }
    // Nothing is made yet: the page names the new catalogue first.
    return p1.isEmpty() ? QString() : QStringLiteral("1");
}

// A new catalogue stored with its name, and its local folder made when
// the user wants them (below: its place under the pool's folder).
struct Obj_CatalogResumeList::CreateRun
{
    Catalogs where;
    TalentCatalogRecord catalog; // in and out
    QString folderBelow;
    bool makeFolder = false;
    int result = -1; // out
};

QString Obj_CatalogResumeList::createNamedDir(QString p1, QString p2, QString p3)
{
    TalentCatalogRecord catalog;
    catalog.fatherCatalogId = toStdString(p1);
    // A name the catalogue cannot have is refused before anything is made.
    const QString refusal = catalogNameRefusal(catalog, p3);
    if (!refusal.isEmpty()) {
        MsgBox::showTip(refusal);
        return QString();
    }
    CreateRun run;
    run.where = catalogs();
    run.catalog = catalog;
    run.catalog.catalogName = toStdString(pageSafeText(p3));
    run.catalog.opFlag = 'C';
    run.makeFolder = foldersOnRename()
                     && DataCenterOpt::instance()->getPersonalConfig(QStringLiteral("isAutoCreateLocalDir"))
                            == QLatin1String("1");
    if (run.makeFolder)
        run.folderBelow = folderPath(p1, p3);
    const QString pending = p2;
    startAction(
        std::move(run), &Obj_CatalogResumeList::create,
        [this, p1, pending](CreateRun& c, const QString&) {
            const bool saved = c.result == ResultOk;
            if (saved) {
                catalogList.append(c.catalog);
                // A catalogue below one listed with its sub-catalogues is
                // listed too.
                if (includeSubCatalogs && selectedCatalogIds.contains(p1))
                    selectedCatalogIds.append(toQString(c.catalog.id));
            } else {
                MsgBox::showTip(QStringLiteral("网络不稳定,目录创建失败!"));
            }
            afterCreate(saved);
            callPage(m_list.catalogCreated, {p1, pending, saved ? toQString(c.catalog.id) : QString()});
        },
        WhenBusy::Queue);
    return p3;
}

// A catalogue renamed on the platform, and its local folder made when the
// user wants one (below: its place under the pool's folder).
struct Obj_CatalogResumeList::RenameRun
{
    Catalogs where;
    TalentCatalogRecord catalog;
    std::string oldName;
    QString folderBelow;
    bool makeFolder = false;
    int result = -1; // out
};

namespace {
// A catalogue name as one folder name: never a path of its own.
QString folderName(const QString& pageSafeName)
{
    QString name = plainText(pageSafeName);
    for (QChar& c : name) {
        if (QStringLiteral("\\/:*\"?<>|").contains(c) || c.unicode() < 0x20)
            c = QLatin1Char('_');
    }
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        name = QStringLiteral("_");
    return name;
}

void makeLocalFolder(const TalentCatalogRecord& catalog, const QString& below)
{
    DataCenterOpt* center = DataCenterOpt::instance();
    bool autoImport = false;
    QString base;
    QVector<TalentCatalogRecord> registered;
    const bool known = center->getAutoImportResumeCatalogVo(autoImport, base, registered) == ResultOk;
    const QString folder = base.isEmpty() ? platform::appDirPath() + QStringLiteral("/我的人才库/") + below
                                          : QDir(base).filePath(below);
    QDir().mkpath(folder);
    if (!known)
        return;
    TalentCatalogRecord entry = catalog;
    entry.localPath = toStdString(folder);
    center->saveAutoImportResumeCatalogVo(autoImport, base, {entry});
}
} // namespace

QString Obj_CatalogResumeList::editdirname(QString p1, QString p2)
{
    // The tree shows plain text; the records keep page-safe text.
    TalentCatalogRecord* catalog = nullptr;
    for (TalentCatalogRecord& c : catalogList) {
        if (toQString(c.id) == p1) {
            catalog = &c;
            break;
        }
    }
    if (!catalog)
        return p2;
    const std::string oldName = catalog->catalogName;
    const QString oldText = plainText(toQString(oldName));
    if (oldText == p2)
        return p2;
    const QString refusal = catalogNameRefusal(*catalog, p2);
    if (!refusal.isEmpty()) {
        MsgBox::showTip(refusal);
        return oldText;
    }
    catalog->catalogName = toStdString(pageSafeText(p2));
    catalog->opFlag = 'U';
    RenameRun run;
    run.where = catalogs();
    run.catalog = *catalog;
    run.oldName = oldName;
    run.makeFolder = foldersOnRename()
                     && DataCenterOpt::instance()->getPersonalConfig(QStringLiteral("isAutoCreateLocalDir"))
                            == QLatin1String("1");
    if (run.makeFolder)
        run.folderBelow = folderPath(toQString(catalog->fatherCatalogId), p2);
    // The tree shows the new name at once; a refused one is taken back.
    startAction(
        std::move(run), &Obj_CatalogResumeList::rename,
        [this](RenameRun& r, const QString&) {
            if (r.result == ResultOk)
                return;
            MsgBox::showTip(QStringLiteral("修改名称失败!"));
            for (TalentCatalogRecord& c : catalogList)
                if (c.id == r.catalog.id)
                    c.catalogName = r.oldName;
            callPage(m_list.setTalentlog, {formatCodeTree(catalogList)});
        },
        WhenBusy::Queue);
    return p2;
}

QString Obj_CatalogResumeList::folderPath(const QString& parentId, const QString& name)
{
    // The catalogue's place below the pool's folder, one folder per name;
    // the top catalogue is the pool's folder itself.
    if (parentId.isEmpty())
        return QString();
    QStringList names;
    for (const QString& part : getCodePathText(catalogList, parentId).split(QLatin1Char('/')))
        if (!part.isEmpty())
            names << folderName(part);
    names << folderName(pageSafeText(name));
    return names.join(QLatin1Char('/'));
}

void Obj_CatalogResumeList::create(CreateRun& run)
{
    run.result = storeCatalogOf(run.where, run.catalog);
    if (run.result == ResultOk && run.makeFolder)
        makeLocalFolder(run.catalog, run.folderBelow);
}

void Obj_CatalogResumeList::rename(RenameRun& run)
{
    run.result = storeCatalogOf(run.where, run.catalog);
    if (run.result == ResultOk && run.makeFolder)
        makeLocalFolder(run.catalog, run.folderBelow);
}

void Obj_CatalogResumeList::deleteDir(QString p1)
{
    QStringList ids{p1};
    collectChildCodes(p1, catalogList, ids);
    QVector<TalentCatalogRecord> doomed;
    for (const TalentCatalogRecord& c : catalogList) {
        if (ids.contains(toQString(c.id)))
            doomed.append(c);
    }
    if (doomed.isEmpty())
        return;
    struct Removal
    {
        Catalogs where;                      // in
        QVector<TalentCatalogRecord> doomed; // in
        int result = -1;                     // out
    };
    startAction(
        Removal{catalogs(), doomed, -1}, [](Removal& r) { r.result = removeCatalogsOf(r.where, r.doomed); },
        [this](Removal& r, const QString&) {
            if (r.result != ResultOk) {
                MsgBox::showTip(QStringLiteral("删除失败!"));
                return;
            }
            MsgBox::showSuccess(QStringLiteral("删除成功!"));
            selectedCatalogIds.clear();
            // The rows shown may be the deleted catalogues': the list is read again.
            searchPending = true;
            pageShown();
        });
}

// --- rows ----------------------------------------------------------------------

QVector<ResumeRecord> Obj_CatalogResumeList::resumesOfRows(const QString& rowNumbers) const
{
    QVector<ResumeRecord> out;
    for (int index : pageRowIndexes(rowNumbers, paging.pageNo, paging.pageSize, resumeList.size()))
        out.append(resumeList.at(index));
    return out;
}

void Obj_CatalogResumeList::showResumeDetail(QString p1)
{
    const QVector<ResumeRecord> rows = resumesOfRows(p1);
    if (rows.size() == 1)
        ::showResumeDetail(rows.first());
}

void Obj_CatalogResumeList::moveRowsToCatalog(const QString& rowNumbers, int moveKind)
{
    PageDialog<Obj_RsmMove> dialog;
    auto* move = dialog.page();
    if (!move)
        return;
    move->setInputs({catalogList, resumesOfRows(rowNumbers), moveKind});
    dialog.execPage();
    if (move->results().moveResult == 0)
        loadData(0);
}

QString Obj_CatalogResumeList::catalogNameRefusal(const TalentCatalogRecord& catalog, const QString& name) const
{
    return nameRefusal(catalogList, catalog, name);
}

QString Obj_CatalogResumeList::nameRefusal(const QVector<TalentCatalogRecord>& catalogList,
                                           const TalentCatalogRecord& catalog, const QString& name)
{
    if (name.trimmed().isEmpty())
        return QStringLiteral("目录名不能为空！");
    if (!isValidFileName(name))
        return QObject::tr("目录中不能含有以下特殊字符： \n          \\/:*\"?<>|");
    if (name.size() > kMaxCatalogNameLength)
        return QStringLiteral("目录名称不能超过%1个字!").arg(kMaxCatalogNameLength);
    for (const TalentCatalogRecord& c : catalogList) {
        if (c.id != catalog.id && c.fatherCatalogId == catalog.fatherCatalogId && c.opFlag != 'D' && c.delFlag != "1"
            && plainText(qk::toQString(c.catalogName)) == name)
            return QStringLiteral("同一目录下已有名为“%1”的目录,请换一个名称!").arg(name);
    }
    return QString();
}
