// Position manager: what is done to the positions chosen on its first page (state changes, re-release, edit, detail).
#include "pages/positions/PositionActions.h"

#include "app/framework/AppContext.h"
#include "app/framework/HtmlWidgetModel.h"
#include "app/widgets/MsgBox.h"
#include "convert/QtText.h"
#include "data/center/DataCenterOpt.h"
#include "convert/RecordText.h"
#include "pages/common/AutoImportFolders.h"
#include "pages/positions/Obj_PosMgr.h"
#include "pages/positions/Obj_ReReleasePosition.h"
#include "pages/positions/PositionLists.h"
#include "pages/resumes/DetailDialogs.h"

#include "platform/AppDir.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

using qk::toQString;

// A change of state of the positions chosen, with everything its work
// needs copied in.
struct PositionActions::PositionChange
{
    PositionOp op = PositionOp::Pause;
    QString ids;
    QVector<CookieRecord> cookies;  // the outside sites', for a refresh
    QVector<PositionRecord> chosen; // a delete's positions
    QStringList folders;            // out: their import folders still there
    int result = -1;
};

namespace {
// The import folders of positions as the automatic import watches them:
// the one the settings name, else the like-named one below the base
// folder; only those there, never the base folder itself.
QStringList importFoldersOf(const QVector<PositionRecord>& chosen)
{
    QString stored;
    QVector<PositionRecord> watched;
    if (DataCenterOpt::instance()->getAutoImportPositionResumeCatalogVo(stored, watched) != ResultOk)
        watched.clear();
    QString base = usableRootDir(plainText(stored));
    if (base.isEmpty())
        base = platform::appDirPath() + QStringLiteral("/招聘/");
    QStringList out;
    for (const PositionRecord& p : chosen) {
        const auto set = std::find_if(watched.cbegin(), watched.cend(), [&p](const PositionRecord& w) {
            return w.id == p.id || (!p.posId.empty() && w.id == p.posId);
        });
        QString folder = set == watched.cend() ? QString() : usableRootDir(fromRecordTextToQString(set->localPath));
        if (folder.isEmpty())
            folder = folderBelow(base, fromRecordTextToQString(p.positionName));
        folder = QDir::cleanPath(folder);
        if (QFileInfo(folder).isDir() && folder != QDir::cleanPath(base) && !out.contains(folder))
            out << folder;
    }
    return out;
}
} // namespace

void PositionActions::changePositions(PositionChange& r)
{
    DataCenterOpt* dc = DataCenterOpt::instance();
    switch (r.op) {
    case PositionOp::Refresh: r.result = dc->refreshPosition(r.ids, r.cookies); break;
    case PositionOp::Pause: r.result = dc->pausePosition(r.ids); break;
    case PositionOp::End: r.result = dc->endPosition(r.ids); break;
    case PositionOp::Restore: r.result = dc->restorePosition(r.ids); break;
    case PositionOp::Delete:
        // Read before the positions go, while the settings still name them.
        r.folders = importFoldersOf(r.chosen);
        r.result = dc->deletePosition(r.ids);
        break;
    }
}

void PositionActions::bulkOperation(const QString& rows, PositionOp op, const char* success, const char* failure)
{
    PositionChange change;
    change.op = op;
    change.ids = m_page.positionIds(rows, false);
    if (change.ids.isEmpty())
        return;
    if (op == PositionOp::Refresh)
        change.cookies = allSiteCookies();
    m_page.startAction(std::move(change), &PositionActions::changePositions,
                       [this, success, failure](PositionChange& r, const QString&) {
                           if (r.result == ResultUnanswered) {
                               MsgBox::showTip(unknownChangeText());
                           } else if (r.result != 0) {
                               MsgBox::showTip(QString::fromUtf8(failure));
                               return;
                           } else {
                               MsgBox::showSuccess(QString::fromUtf8(success));
                           }
                           m_page.positionPage.pageNo = 1;
                           m_page.loadData(0);
                       });
}

void PositionActions::refresh(const QString& rows)
{
    bulkOperation(rows, PositionOp::Refresh, "职位刷新成功!", "职位刷新失败!");
}

void PositionActions::pause(const QString& rows)
{
    bulkOperation(rows, PositionOp::Pause, "职位暂停成功!", "职位暂停失败!");
}

void PositionActions::end(const QString& rows)
{
    // Ending stops the recruitment: asked first.
    if (m_page.positionIds(rows, false).isEmpty()
        || MsgBox::askYesNo(QStringLiteral("确定结束选中的职位吗?结束后职位将停止招聘。")) != MsgBtnYes)
        return;
    bulkOperation(rows, PositionOp::End, "职位结束成功!", "职位结束失败!");
}

void PositionActions::restore(const QString& rows)
{
    bulkOperation(rows, PositionOp::Restore, "职位重新发布成功!", "职位重新发布失败!");
}

void PositionActions::remove(const QString& rows)
{
    QVector<PositionRecord> chosen;
    for (int i : rowIndexes(rows, m_page.positionPage, m_page.positions.size()))
        chosen.append(m_page.positions.at(i));
    int total = 0;
    if (MsgBox::askYesNo(positionDeleteQuestion(chosen, &total)) != 1)
        return;
    PositionChange change;
    change.op = PositionOp::Delete;
    change.ids = m_page.positionIds(rows, false);
    change.chosen = chosen;
    if (change.ids.isEmpty())
        return;
    m_page.startAction(std::move(change), &PositionActions::changePositions,
                       [this, total](PositionChange& r, const QString&) {
                           if (r.result == ResultUnanswered) {
                               // It may still go: the list, read again, shows it.
                               MsgBox::showTip(unknownChangeText());
                               m_page.positionPage.pageNo = 1;
                               m_page.loadData(0);
                               return;
                           }
                           if (r.result != 0) {
                               MsgBox::showTip(QStringLiteral("职位删除失败!"));
                               return;
                           }
                           // Its import folder no position owns now: the
                           // recruiter says what becomes of it.
                           QString folderFate;
                           if (!r.folders.isEmpty()) {
                               QStringList shown;
                               for (const QString& f : qAsConst(r.folders))
                                   shown << QDir::toNativeSeparators(f);
                               const int choice = MsgBox::askChoice(
                                   QStringLiteral("职位的导入文件夹还在：\n%1\n职位删除后，放进去的简历不会再导入。"
                                                  "要删除这个文件夹和其中的文件吗?")
                                       .arg(shown.join(QLatin1Char('\n'))),
                                   {QStringLiteral("删除文件夹"), QStringLiteral("保留文件夹")});
                               bool removed = choice == 0;
                               for (const QString& f : qAsConst(r.folders))
                                   removed = choice == 0 && QDir(f).removeRecursively() && removed;
                               folderFate = choice != 0 ? QStringLiteral("\n导入文件夹已保留，其中的文件不会再导入。")
                                            : removed ? QStringLiteral("\n导入文件夹已删除。")
                                                      : QStringLiteral("\n导入文件夹没能全部删除，请到文件夹里查看。");
                           }
                           MsgBox::showSuccess(positionsDeletedText(total) + folderFate);
                           m_page.positionPage.pageNo = 1;
                           m_page.loadData(0);
                       });
}

void PositionActions::releaseAgain(const QString& rows)
{
    const QStringList parts = rows.split(QLatin1Char(';'));
    int recruitNum = -1;
    QString ids;
    for (const QString& part : parts) {
        const int i = rowIndex(part, m_page.positionPage, m_page.positions.size());
        if (i < 0)
            continue;
        const PositionRecord& p = m_page.positions.at(i);
        ids += QLatin1Char(';') + toQString(p.posId.empty() ? p.id : p.posId);
        recruitNum = p.recruitNum;
    }
    if (parts.size() > 1)
        recruitNum = -1;
    PageDialog<Obj_ReReleasePosition> dialog;
    auto* page = qobject_cast<Obj_ReReleasePosition*>(dialog.pageObject());
    if (!page)
        return;
    page->recruitNum = recruitNum;
    page->positionIds = ids;
    dialog.execPage();
    // One that may have gone shows as the platform holds it.
    if (page->succeeded || page->maybeDone) {
        m_page.positionPage.pageNo = 1;
        m_page.loadData(0);
    }
}

void PositionActions::withWholePosition(const QString& row,
                                        std::function<void(const PositionRecord&, const PositionReadGaps&)> then,
                                        bool forEdit)
{
    const int i = rowIndex(row, m_page.positionPage, m_page.positions.size());
    if (i < 0)
        return;
    struct Run
    {
        PositionRecord listed;
        PositionRecord whole;
        bool read = false;
        PositionReadGaps gaps;
    };
    m_page.startAction(
        Run{m_page.positions.at(i), PositionRecord(), false, {}},
        [](Run& r) { r.whole = wholePosition(r.listed, &r.read, &r.gaps); },
        [then, forEdit](Run& r, const QString&) {
            if (forEdit && !r.read) {
                MsgBox::showTip(positionNotReadText());
                return;
            }
            then(r.whole, r.gaps);
        });
}

void PositionActions::edit(const QString& row)
{
    withWholePosition(
        row,
        [this](const PositionRecord& whole, const PositionReadGaps&) {
            AppContext::instance().currentPosition = whole;
            emit m_page.ObjMsg(ObjMessage(OM_EditPosition));
        },
        true);
}

void PositionActions::showDetail(const QString& row)
{
    withWholePosition(row,
                      [](const PositionRecord& whole, const PositionReadGaps& gaps) { showPositionInfo(whole, gaps); });
}
