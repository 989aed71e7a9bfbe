#include "pages/common/Obj_CatalogResumeList.h"
#include "platform/StepTrace.h"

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
#include "pages/common/AutoImportFolders.h"
#include "pages/common/Offline.h"
#include "pages/common/PagedLists.h"
#include "pages/common/ResumeRows.h"
#include "pages/common/Unanswered.h"
#include "pages/resumes/ResumeActions.h"
#include "pages/talentpool/Obj_RsmMove.h"
#include "platform/AppDir.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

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
            qk::stepTrace("list: rows handed back");
            evaluateScript(listScript);
            qk::stepTrace("list: rows in the page");
        });
}

void Obj_CatalogResumeList::loadTreeAndList(ListRun& run, const StopFlag& stop, ListLoader loadList)
{
    qk::stepTrace("list: load runs");
    if (run.readTree) {
        run.treeRead = fetchCatalogsOf(run.where, run.catalogs) == ResultOk;
        NothingChosen nothingChosen = run.nothingChosen;
        if (run.treeRead && !run.catalogIds.isEmpty()) {
            // Deleted catalogues are listed no more; those made below the
            // chosen ones since (here or in another view) are listed with
            // them.
            QStringList kept;
            for (const TalentCatalogRecord& c : qAsConst(run.catalogs))
                if (run.catalogIds.contains(toQString(c.id)))
                    kept << toQString(c.id);
            QStringList ids = kept;
            if (run.includeSub)
                for (const QString& id : qAsConst(kept))
                    collectChildCodes(id, run.catalogs, ids);
            ids.removeDuplicates();
            run.catalogIds = ids.toVector();
            // The one chosen alone went: the tree now shows the top one
            // chosen, and without those below it lists that one alone.
            if (ids.isEmpty() && !run.includeSub)
                nothingChosen = NothingChosen::Top;
        }
        if (run.treeRead && run.catalogIds.isEmpty()) {
            if (nothingChosen == NothingChosen::WholeTree) {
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
    if (!run.search || stop())
        return;
    loadList(run, stop);
    // A page past the end (its rows gone since it was shown) shows the last.
    if (!stop() && pastTheLastPage(run.paging, run.resumes.size()))
        loadList(run, stop);
}

bool Obj_CatalogResumeList::notify(int kind, void* arg)
{
    // Offered under the registry's lock: the load starts once it is free.
    bool reload = kind == NoticeWindowResized || (kind == NoticePoolImported && catalogs() == Catalogs::TalentPool);
    // A resume shown here got an evaluation or was edited: its row shows
    // it as it is now.
    if ((kind == NoticeResumeEvaluated || kind == NoticeResumeSaved) && arg) {
        const std::string id = toStdString(*static_cast<const QString*>(arg));
        for (const ResumeRecord& r : qAsConst(resumeList))
            reload = reload || r.id == id;
    }
    // Resumes shown here were bought: their rows bring the contact.
    reload = reload || ResumeActions::resumesTakenAmong(kind, arg, resumeList);
    if (reload)
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (curWebView() && !onSearchPage())
                    loadData(0);
            },
            Qt::QueuedConnection);
    // A synchronisation changed the store under the open view: its tree
    // (and so the move dialog's), its rows and its count follow.
    if (kind == NoticePoolSynchronised && catalogs() == Catalogs::TalentPool)
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (curWebView() && !onSearchPage())
                    reloadTreeAndList();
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
    qk::stepTrace("list: search asked");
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
    keywordChanged = false;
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

void Obj_CatalogResumeList::keywordShown(QString p1)
{
    const auto shown = toRecordText(p1);
    if (shown == searchCondition.keyWord)
        return;
    searchCondition.keyWord = shown;
    simpleCondition.keyWord = shown;
    keywordChanged = true;
}

void Obj_CatalogResumeList::selTalLogId(QString p1)
{
    // The same catalogue again lists anew only for a keyword changed.
    if (p1 == currentCatalogId && !keywordChanged)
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
    if (p1.isEmpty()) {
        // No tree to put it in: offline the favourites have none.
        MsgBox::showTip(catalogs() == Catalogs::Favourites && workingOffline()
                            ? QStringLiteral("离线模式下无法新建收藏夹目录，请在线登录后再试。")
                            : QStringLiteral("请先选择上级目录!"));
        return QString();
    }
    if (p2.size() == 3) {
        MsgBox::showTip(QStringLiteral("最多只能有三级目录!"));
        return QString();
    }
    // Nothing is made yet: the page names the new catalogue first.
    return p1.isEmpty() ? QString() : QStringLiteral("1");
}

// A new catalogue stored with its name, and its local folder made where
// the tree puts it when the user wants them.
struct Obj_CatalogResumeList::CreateRun
{
    Catalogs where;
    TalentCatalogRecord catalog; // in and out
    QVector<TalentCatalogRecord> tree;
    bool makeFolder = false;
    int result = -1;    // out
    QString localCause; // out: why the local store refused it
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
    run.makeFolder = foldersOnRename() && catalogueFoldersWanted();
    run.tree = catalogList;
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
            } else if (c.result == ResultUnanswered) {
                MsgBox::showTip(unansweredWriteText(QStringLiteral("创建目录"), QStringLiteral("请查看刷新后的目录"),
                                                    QStringLiteral("创建一次")));
            } else {
                // Written here first: a refusal is the local store's.
                const QString local = localFailureNotice(c.result, QStringLiteral("目录创建"), c.localCause);
                MsgBox::showTip(local.isEmpty() ? QStringLiteral("网络不稳定,目录创建失败!") : local);
            }
            afterCreate(saved);
            callPage(m_list.catalogCreated, {p1, pending, saved ? toQString(c.catalog.id) : QString()});
            // Unknown: the tree shows what the platform holds.
            if (c.result == ResultUnanswered)
                startListLoad(true, false);
        },
        WhenBusy::Queue);
    return p3;
}

// A catalogue renamed on the platform; its local folder follows the new
// name (made when the user wants them).
struct Obj_CatalogResumeList::RenameRun
{
    Catalogs where;
    TalentCatalogRecord catalog;
    std::string oldName;
    QVector<TalentCatalogRecord> before; // the tree with the old name
    QVector<TalentCatalogRecord> after;  // and with the new one
    bool followFolders = false;
    bool makeFolder = false;
    int result = -1;    // out
    QString localCause; // out: why the local store refused it
};

namespace {
// The automatic import's settings: the switch, the root folder as stored
// and the catalogues with a folder of their own.
struct FolderSettings
{
    bool known = false;
    bool autoImport = false;
    QString stored;
    QVector<TalentCatalogRecord> registered;
    QString root;
};

// Read and written by the actions' work only: both go to the platform.
FolderSettings readFolderSettings()
{
    FolderSettings s;
    s.known = DataCenterOpt::instance()->getAutoImportResumeCatalogVo(s.autoImport, s.stored, s.registered) == ResultOk;
    s.root = poolRootFolder(s.stored);
    return s;
}

// The platform keeps the whole list it is sent: always all of it.
void saveFolderSettings(const FolderSettings& s)
{
    if (s.known)
        DataCenterOpt::instance()->saveAutoImportResumeCatalogVo(s.autoImport, s.stored, s.registered);
}

QString cleanFolder(const QString& path)
{
    return QDir::cleanPath(path);
}
} // namespace

QString Obj_CatalogResumeList::editdirname(QString p1, QString p2)
{
    if (p1.isEmpty()) {
        // No tree to rename in: offline the favourites have none.
        MsgBox::showTip(catalogs() == Catalogs::Favourites && workingOffline()
                            ? QStringLiteral("离线模式下无法重命名收藏夹目录，请在线登录后再试。")
                            : QStringLiteral("请先选择目录!"));
        return QString();
    }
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
    run.followFolders = foldersOnRename();
    run.makeFolder = run.followFolders && catalogueFoldersWanted();
    run.after = catalogList;
    run.before = catalogList;
    for (TalentCatalogRecord& c : run.before)
        if (c.id == catalog->id)
            c.catalogName = oldName;
    // The tree shows the new name at once; a refused one is taken back.
    startAction(
        std::move(run), &Obj_CatalogResumeList::rename,
        [this](RenameRun& r, const QString&) {
            if (r.result == ResultOk)
                return;
            if (r.result == ResultUnanswered) {
                MsgBox::showTip(unansweredWriteText(QStringLiteral("修改名称"), QStringLiteral("请查看刷新后的目录"),
                                                    QStringLiteral("修改一次")));
                startListLoad(true, false);
                return;
            }
            const QString local = localFailureNotice(r.result, QStringLiteral("修改名称"), r.localCause);
            MsgBox::showTip(local.isEmpty() ? QStringLiteral("修改名称失败!") : local);
            for (TalentCatalogRecord& c : catalogList)
                if (c.id == r.catalog.id)
                    c.catalogName = r.oldName;
            callPage(m_list.setTalentlog, {formatCodeTree(catalogList)});
        },
        WhenBusy::Queue);
    return p2;
}

void Obj_CatalogResumeList::create(CreateRun& run)
{
    run.result = storeCatalogOf(run.where, run.catalog);
    if (run.result == ResultLocalStoreFailed)
        run.localCause = DataCenterOpt::localStoreFailure();
    if (run.result != ResultOk || !run.makeFolder)
        return;
    const FolderSettings settings = readFolderSettings();
    QVector<TalentCatalogRecord> tree = run.tree;
    tree.append(run.catalog);
    makeImportFolder(defaultCatalogueFolder(settings.root, tree, toQString(run.catalog.id)));
}

void Obj_CatalogResumeList::rename(RenameRun& run)
{
    run.result = storeCatalogOf(run.where, run.catalog);
    if (run.result == ResultLocalStoreFailed)
        run.localCause = DataCenterOpt::localStoreFailure();
    if (run.result != ResultOk || !run.followFolders)
        return;
    FolderSettings settings = readFolderSettings();
    const QString id = toQString(run.catalog.id);
    const QString oldFolder = cleanFolder(defaultCatalogueFolder(settings.root, run.before, id));
    const QString newFolder = cleanFolder(defaultCatalogueFolder(settings.root, run.after, id));
    if (oldFolder == newFolder)
        return;
    // A folder the recruiter chose for it elsewhere stays where it is.
    QString own;
    for (const TalentCatalogRecord& r : qAsConst(settings.registered))
        if (r.id == run.catalog.id)
            own = cleanFolder(usableRootDir(fromRecordTextToQString(r.localPath)));
    if (own.isEmpty() || own == oldFolder || own == newFolder) {
        // Files and the folders below go with it.
        if (QFileInfo(oldFolder).isDir() && !QFileInfo::exists(newFolder)) {
            QDir().mkpath(QFileInfo(newFolder).path());
            QDir().rename(oldFolder, newFolder);
        } else if (run.makeFolder) {
            makeImportFolder(newFolder);
        }
    }
    // Folders set at the old place (its own, those below it) follow it.
    bool moved = false;
    for (TalentCatalogRecord& r : settings.registered) {
        const QString path = cleanFolder(usableRootDir(fromRecordTextToQString(r.localPath)));
        if (!path.isEmpty() && (path == oldFolder || path.startsWith(oldFolder + QLatin1Char('/')))) {
            r.localPath = toRecordText(newFolder + path.mid(oldFolder.size()) + QLatin1Char('/'));
            moved = true;
        }
    }
    if (moved)
        saveFolderSettings(settings);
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
        QVector<TalentCatalogRecord> tree;   // in
        bool followFolders = false;          // in
        int result = -1;                     // out
        QStringList kept;                    // out: folders left for the files in them
        QString localCause;                  // out: why the local store refused it
    };
    startAction(
        Removal{catalogs(), doomed, catalogList, foldersOnRename(), -1, {}, {}},
        [](Removal& r) {
            r.result = removeCatalogsOf(r.where, r.doomed);
            if (r.result == ResultLocalStoreFailed)
                r.localCause = DataCenterOpt::localStoreFailure();
            const bool removed = r.result == ResultOk || r.result == ResultKeptLocally || r.result == ResultKeptOffline;
            if (removed && r.followFolders)
                r.kept = removeFoldersOf(r.doomed, r.tree);
        },
        [this](Removal& r, const QString&) {
            if (r.result == ResultUnanswered) {
                MsgBox::showTip(unansweredWriteText(QStringLiteral("删除目录"), QStringLiteral("请查看刷新后的目录"),
                                                    QStringLiteral("删除一次")));
                startListLoad(true, true);
                return;
            }
            const bool kept = toldKeptHere(r.result, QStringLiteral("删除"));
            if (!kept && r.result != ResultOk) {
                const QString local = localFailureNotice(r.result, QStringLiteral("删除"), r.localCause);
                MsgBox::showTip(local.isEmpty() ? QStringLiteral("删除失败!") : local);
                return;
            }
            if (!kept)
                MsgBox::showSuccess(QStringLiteral("删除成功!"));
            if (!r.kept.isEmpty())
                MsgBox::showTip(
                    QStringLiteral("以下文件夹中还有文件,已保留:\n  %1").arg(r.kept.join(QStringLiteral("\n  "))));
            selectedCatalogIds.clear();
            // The rows shown may be the deleted catalogues': the list is read again.
            searchPending = true;
            pageShown();
        });
}

QStringList Obj_CatalogResumeList::removeFoldersOf(const QVector<TalentCatalogRecord>& doomed,
                                                   QVector<TalentCatalogRecord> tree)
{
    FolderSettings settings = readFolderSettings();
    // Deepest first, so a catalogue's folder is empty of its children's.
    QStringList folders;
    for (const TalentCatalogRecord& c : doomed)
        if (!c.fatherCatalogId.empty())
            folders << cleanFolder(defaultCatalogueFolder(settings.root, tree, toQString(c.id)));
    std::sort(folders.begin(), folders.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
    QStringList kept;
    for (const QString& folder : qAsConst(folders)) {
        if (!QFileInfo(folder).isDir() || removeEmptyFolder(folder))
            continue;
        // A folder holding one kept already is said in its place.
        kept.erase(std::remove_if(kept.begin(), kept.end(),
                                  [&folder](const QString& k) { return k.startsWith(folder + QLatin1Char('/')); }),
                   kept.end());
        kept << folder;
    }
    // The deleted catalogues keep no folder in the settings.
    const int before = settings.registered.size();
    settings.registered.erase(std::remove_if(settings.registered.begin(), settings.registered.end(),
                                             [&doomed](const TalentCatalogRecord& r) {
                                                 return std::any_of(
                                                     doomed.cbegin(), doomed.cend(),
                                                     [&r](const TalentCatalogRecord& d) { return d.id == r.id; });
                                             }),
                              settings.registered.end());
    if (settings.registered.size() != before)
        saveFolderSettings(settings);
    return kept;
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
    if (move->results().moveResult == 0 || move->results().moveResult == ResultUnanswered)
        loadData(0);
    else if (move->results().moveResult == ResultCatalogDeleted)
        reloadTreeAndList();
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
