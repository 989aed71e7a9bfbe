#include "pages/positions/Obj_AutoImportSetPos.h"

#include "app/widgets/MsgBox.h"
#include "convert/QtText.h"
#include "convert/RecordText.h"
#include "convert/SearchRecords.h"
#include "data/center/DataCenterOpt.h"
#include "pages/common/AutoImportFolders.h"
#include "pages/common/Offline.h"
#include "pages/common/Unanswered.h"
#include "pages/positions/PositionLists.h"
#include "platform/AppDir.h"

#include <algorithm>

using qk::toQString;

const Obj_AutoImportSetPos::Contract Obj_AutoImportSetPos::contract;

Obj_AutoImportSetPos::Obj_AutoImportSetPos() : Obj_Base(contract, nullptr) {}

QString Obj_AutoImportSetPos::defaultRootDir()
{
    return platform::appDirPath() + QStringLiteral("/招聘/");
}

void Obj_AutoImportSetPos::pageLoaded()
{
    struct Run
    {
        QString stored;                    // out
        QVector<PositionRecord> positions; // out
        bool ok = false;
        QString failure; // out: why the platform gave no settings
    };
    startLoad(
        Run(),
        [](Run& r) {
            DataCenterOpt* dc = DataCenterOpt::instance();
            QVector<PositionRecord> set;
            r.ok = dc->getAutoImportPositionResumeCatalogVo(r.stored, set) == ResultOk;
            if (!r.ok) {
                // Offline too: folders that are set must not look unset.
                r.failure = listNotReadNote(QStringLiteral("职位的自动导入设置"));
                return;
            }
            // The platform answers with the positions that have been set
            // up; every position in recruitment may get a folder, so they
            // are listed first, each with its folder when it has one. One
            // set up that is no longer in recruitment keeps its place.
            r.positions = positionsInRecruitment();
            for (PositionRecord& p : r.positions) {
                for (const PositionRecord& s : qAsConst(set)) {
                    if (s.id == p.id)
                        p.localPath = s.localPath;
                }
            }
            for (const PositionRecord& s : qAsConst(set)) {
                const bool listed = std::any_of(r.positions.cbegin(), r.positions.cend(),
                                                [&s](const PositionRecord& p) { return p.id == s.id; });
                if (!listed)
                    r.positions << s;
            }
        },
        [this](Run& r) {
            storedRootDir = r.ok ? usableRootDir(r.stored) : QString();
            positions = r.ok ? r.positions : QVector<PositionRecord>();
            rootDir = storedRootDir.isEmpty() ? defaultRootDir() : storedRootDir;
            makeImportFolder(rootDir);
            callPage(contract.setRootDir, {folderPageText(rootDir)});
            sendPositions();
            // What the dialog shows then is not what the platform keeps.
            if (!r.failure.isEmpty())
                MsgBox::showTip(defaultsShownNote(r.failure));
        });
}

QString Obj_AutoImportSetPos::folderOf(const PositionRecord& position) const
{
    if (!position.localPath.empty())
        return fromRecordTextToQString(position.localPath);
    // Never a name that leads out of the root.
    return folderBelow(rootDir, fromRecordTextToQString(position.positionName));
}

void Obj_AutoImportSetPos::sendPositions()
{
    for (int i = 0; i < positions.size(); ++i) {
        const QString folder = folderOf(positions.at(i));
        callPage(contract.addSet,
                 {QString::number(i), folderPageText(folder), toQString(positions.at(i).positionName)});
        makeImportFolder(folder);
    }
}

int Obj_AutoImportSetPos::indexOf(const QString& text) const
{
    bool ok = false;
    const int index = text.toInt(&ok);
    return ok && index >= 0 && index < positions.size() ? index : -1;
}

void Obj_AutoImportSetPos::setDir()
{
    const QString chosen = chooseImportFolder(rootDir);
    if (chosen.isEmpty())
        return;
    rootDir = storedRootDir = chosen;
    callPage(contract.setRootDir, {folderPageText(rootDir)});
}

void Obj_AutoImportSetPos::setDir(QString p1)
{
    const int index = indexOf(p1);
    if (index < 0)
        return;
    const QString chosen = chooseImportFolder(rootDir);
    if (chosen.isEmpty())
        return;
    positions[index].localPath = toRecordText(chosen);
    callPage(contract.setDir, {QString::number(index), folderPageText(chosen)});
}

void Obj_AutoImportSetPos::openDir(QString p1)
{
    const int index = indexOf(p1);
    if (index < 0)
        return;
    const PositionRecord& p = positions.at(index);
    openImportFolder(p.localPath.empty() ? folderBelow(rootDir, fromRecordTextToQString(p.positionName))
                                         : fromRecordTextToQString(p.localPath));
}

void Obj_AutoImportSetPos::openDir(QString p1, QString)
{
    openImportFolder(p1);
}

void Obj_AutoImportSetPos::backDefault()
{
    for (PositionRecord& p : positions)
        p.localPath.clear();
    callPage(contract.delAllSet);
    sendPositions();
}

void Obj_AutoImportSetPos::confirm()
{
    // The settings are the platform's: offline there is nowhere to save them.
    if (refusedOffline(QStringLiteral("保存职位的自动导入设置")))
        return;
    struct Run
    {
        QString rootDir;                   // in
        QVector<PositionRecord> positions; // in
        int result = -1;                   // out
        QString refusal;                   // out: the platform's words when it refused
    };
    startAction(
        Run{storedRootDir, positions, -1, QString()},
        [](Run& r) {
            r.result = DataCenterOpt::instance()->saveAutoImportPositionResumeCatalog(r.rootDir, r.positions);
            if (r.result != ResultOk)
                r.refusal = platformRefusalReason();
        },
        [this](Run& r, const QString&) {
            // The setting is replaced whole: saving again after a lost
            // answer keeps it once.
            if (r.result == ResultUnanswered) {
                MsgBox::showTip(unansweredWriteText(QStringLiteral("保存"), QStringLiteral("请稍后再打开设置查看"),
                                                    QStringLiteral("保存一次")));
                return;
            }
            if (r.result != ResultOk) {
                MsgBox::showTip(saveSettingsFailedText(r.refusal));
                return;
            }
            MsgBox::showSuccess(QStringLiteral("保存成功!"));
            close();
        });
}

void Obj_AutoImportSetPos::cancle()
{
    close();
}
