#include "pages/talentpool/Obj_AutoImportSet.h"

#include "app/framework/CatalogueTrees.h"
#include "app/framework/FormatStr.h"
#include "app/widgets/MsgBox.h"
#include "convert/QtText.h"
#include "convert/RecordText.h"
#include "data/center/DataCenterOpt.h"
#include "pages/common/AutoImportFolders.h"
#include "pages/common/Offline.h"
#include "pages/common/Unanswered.h"
#include "platform/AppDir.h"

#include <QDebug>

#include <functional>

using qk::toQString;
using qk::toStdString;

namespace {

DataCenterOpt& center()
{
    return *DataCenterOpt::instance();
}

bool isTop(const TalentCatalogRecord& c)
{
    return c.fatherCatalogId.empty();
}

} // namespace

const Obj_AutoImportSet::Contract Obj_AutoImportSet::contract;

Obj_AutoImportSet::Obj_AutoImportSet() : Obj_Base(contract, nullptr)
{
    // One object serves both pages of the dialog.
    keepOnRelease = true;
}

QString Obj_AutoImportSet::defaultRootDir()
{
    return platform::appDirPath() + QStringLiteral("/我的人才库/");
}

void Obj_AutoImportSet::pageLoaded()
{
    if (curTag == 1) {
        sendTree();
        return;
    }
    if (curTag != 0)
        return;
    struct Stored
    {
        bool flag = false;
        QString stored;
        QVector<TalentCatalogRecord> serviceList;
        bool read = false;
        QString failure; // why the platform gave no settings
    };
    Stored run;
    run.flag = autoImportFlag;
    startLoad(
        std::move(run),
        [](Stored& r) {
            r.read = center().getAutoImportResumeCatalogVo(r.flag, r.stored, r.serviceList) == ResultOk;
            if (!r.read) {
                r.serviceList.clear();
                // Offline too: settings that are on must not look off.
                r.failure = listNotReadNote(QStringLiteral("自动导入设置"));
            }
        },
        [this](Stored& r) {
            takeStored(r.read, r.flag, r.stored, r.serviceList);
            // What the dialog shows then is not what the platform keeps.
            if (!r.failure.isEmpty())
                MsgBox::showTip(defaultsShownNote(r.failure));
            // The basic page was shown before the settings came.
            if (curTag == 0)
                sendBasic();
        });
}

void Obj_AutoImportSet::takeStored(bool read, bool flag, const QString& stored,
                                   const QVector<TalentCatalogRecord>& serviceList)
{
    storedRootDir.clear();
    if (read) {
        autoImportFlag = flag;
        storedRootDir = usableRootDir(stored);
    }
    rootDir = storedRootDir.isEmpty() ? defaultRootDir() : storedRootDir;
    makeImportFolder(rootDir);

    QVector<TalentCatalogRecord> all;
    center().getLocalTalentCatalogs(all);
    catalogList.clear();
    for (const TalentCatalogRecord& c : qAsConst(all)) {
        bool fatherKnown = isTop(c);
        for (const TalentCatalogRecord& f : qAsConst(all))
            fatherKnown = fatherKnown || f.id == c.fatherCatalogId;
        if (fatherKnown)
            catalogList.append(c);
    }
    for (TalentCatalogRecord& c : catalogList) {
        c.localPath.clear();
        if (isTop(c)) {
            c.localPath = toRecordText(rootDir);
            continue;
        }
        for (const TalentCatalogRecord& s : qAsConst(serviceList)) {
            if (s.id == c.id) {
                c.localPath = s.localPath;
                break;
            }
        }
    }
    center().setPersonalConfig(QStringLiteral("autoImportTips"), QStringLiteral("1"));
}

void Obj_AutoImportSet::pageShown()
{
    if (curTag == 0) {
        sendBasic();
        emit ObjMsg(PageSize{basicPageWidth, basicPageHeight});
    } else if (curTag == 1) {
        emit ObjMsg(PageSize{catalogPageWidth, catalogPageHeight});
    }
}

void Obj_AutoImportSet::sendBasic()
{
    callPage(contract.setData, {folderPageText(rootDir), autoImportFlag ? QStringLiteral("1") : QStringLiteral("0")});
}

void Obj_AutoImportSet::sendTree()
{
    if (curTag != 1)
        return;
    FormatStr_Json tree;
    const auto node = [&](int index, int parent) {
        const TalentCatalogRecord& c = catalogList.at(index);
        FormatStr_JsonRecord row;
        row.setValue(QStringLiteral("curDir"), folderPageText(fromRecordTextToQString(c.localPath)));
        row.setValue(QStringLiteral("id"), QString::number(index));
        row.setValue(QStringLiteral("name"), toQString(c.catalogName));
        row.setValue(QStringLiteral("parentid"), parent < 0 ? QString() : QString::number(parent));
        row.format();
        tree.rows << row.text;
    };
    int root = -1;
    for (int i = 0; i < catalogList.size() && root < 0; ++i) {
        if (isTop(catalogList.at(i)))
            root = i;
    }
    if (root >= 0) {
        node(root, -1);
        // Every level below the top catalogue, each under its father (a
        // catalogue is listed once, so a loop in the records ends).
        QVector<bool> listed(catalogList.size(), false);
        listed[root] = true;
        const std::function<void(int)> below = [&](int father) {
            for (int i = 0; i < catalogList.size(); ++i) {
                if (listed.at(i) || catalogList.at(i).fatherCatalogId != catalogList.at(father).id)
                    continue;
                listed[i] = true;
                node(i, father);
                below(i);
            }
        };
        below(root);
    }
    tree.format();
    callPage(contract.setData, {tree.text});
}

void Obj_AutoImportSet::setDir()
{
    if (curTag != 0)
        return;
    const QString chosen = chooseImportFolder(rootDir);
    if (chosen.isEmpty())
        return;
    rootDir = storedRootDir = chosen;
    for (TalentCatalogRecord& c : catalogList) {
        if (isTop(c)) {
            c.localPath = toRecordText(chosen);
            break;
        }
    }
    sendBasic();
}

void Obj_AutoImportSet::setDir(QString p1)
{
    bool ok = false;
    const int index = p1.toInt(&ok);
    if (!ok || index < 0 || index >= catalogList.size())
        return;
    const QString chosen = chooseImportFolder(rootDir);
    if (chosen.isEmpty())
        return;
    catalogList[index].localPath = toRecordText(chosen);
    sendTree();
}

void Obj_AutoImportSet::openDir(QString p1)
{
    bool ok = false;
    const int index = p1.toInt(&ok);
    if (!ok || index < 0 || index >= catalogList.size())
        return;
    // A catalogue with no folder of its own is watched in the default one
    // its row names.
    const TalentCatalogRecord& c = catalogList.at(index);
    openImportFolder(c.localPath.empty() ? defaultCatalogueFolder(rootDir, catalogList, toQString(c.id))
                                         : fromRecordTextToQString(c.localPath));
}

void Obj_AutoImportSet::openDir(QString p1, QString)
{
    openImportFolder(p1);
}

void Obj_AutoImportSet::highFunction()
{
    emit ObjMsg(ShowPage{1});
}

void Obj_AutoImportSet::back()
{
    emit ObjMsg(ShowPage{0});
}

void Obj_AutoImportSet::autoImportSet(bool bCheck)
{
    autoImportFlag = bCheck;
}

void Obj_AutoImportSet::backDefault()
{
    for (TalentCatalogRecord& c : catalogList) {
        if (isTop(c))
            continue;
        const QString folder = defaultCatalogueFolder(rootDir, catalogList, toQString(c.id));
        c.localPath = toRecordText(folder);
        makeImportFolder(folder);
    }
    sendTree();
}

void Obj_AutoImportSet::confirm()
{
    // The settings are the platform's: offline there is nowhere to save them.
    if (refusedOffline(QStringLiteral("保存自动导入设置")))
        return;
    QVector<TalentCatalogRecord> list;
    for (const TalentCatalogRecord& c : qAsConst(catalogList)) {
        if (!c.catalogName.empty() && !c.localPath.empty())
            list.append(c);
    }
    struct Save
    {
        bool flag = false;
        QString rootDir;
        QVector<TalentCatalogRecord> list;
        int result = -1; // out
        QString refusal; // out: the platform's words when it refused
    };
    startAction(
        Save{autoImportFlag, storedRootDir, list, -1, QString()},
        [](Save& r) {
            r.result = center().saveAutoImportResumeCatalogVo(r.flag, r.rootDir, r.list);
            if (r.result != ResultOk)
                r.refusal = platformRefusalReason();
        },
        [this](Save& r, const QString&) {
            if (r.result == ResultOk) {
                MsgBox::showSuccess(QStringLiteral("保存成功!"));
                close();
            } else if (r.result == ResultUnanswered) {
                MsgBox::showTip(unansweredWriteText(QStringLiteral("保存"), QStringLiteral("请稍后再打开设置查看"),
                                                    QStringLiteral("保存一次")));
            } else {
                MsgBox::showTip(saveSettingsFailedText(r.refusal));
            }
        });
}

void Obj_AutoImportSet::cancle()
{
    close();
}
