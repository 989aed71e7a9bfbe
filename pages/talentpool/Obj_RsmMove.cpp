#include "pages/talentpool/Obj_RsmMove.h"

#include "app/framework/CatalogueTrees.h"
#include "app/framework/FormatStr.h"
#include "app/widgets/MsgBox.h"
#include "data/center/DataCenterOpt.h"
#include "pages/common/ResumeRows.h"

const Obj_RsmMove::Contract Obj_RsmMove::contract;

Obj_RsmMove::Obj_RsmMove() : Obj_Base(contract, nullptr) {}

void Obj_RsmMove::pageLoaded()
{
    loadData(0);
}

void Obj_RsmMove::loadData(int)
{
    callPage(contract.setCatalog, {formatCodeTree(catalogList)});
    FormatStr_List list;
    list.pageSize = 1000;
    list.pageNo = 1;
    list.total = resumeList.size();
    list.totalPages = 1;
    for (int i = 0; i < resumeList.size(); ++i) {
        FormatStr_ListLine row;
        row.addField(QStringLiteral("no"), QString::number(i + 1), true);
        row.addField(QStringLiteral("resumename"), resumeList.at(i).jobSeekerVo.name, true);
        row.format();
        list.rows << row.text;
    }
    list.format();
    callPage(contract.setData, {list.text});
}

void Obj_RsmMove::showNoSelectDir()
{
    MsgBox::showTip(QStringLiteral("请选择操作目录!"));
}

void Obj_RsmMove::showNoSelect()
{
    MsgBox::showTip(QStringLiteral("请选择操作简历!"));
}

void Obj_RsmMove::moveResume(QString p1, QString p2)
{
    targetCatalogId = p2;
    movedResumes.clear();
    for (int index : pageRowIndexes(p1, 1, resumeList.size(), resumeList.size()))
        movedResumes.append(resumeList.at(index));
    if (targetCatalogId.isEmpty() || movedResumes.isEmpty())
        return;
    DataCenterOpt* dc = DataCenterOpt::instance();
    moveResult = moveKind == 1 ? dc->moveFavoritesResumes(movedResumes, targetCatalogId)
                               : dc->moveTalentPoolResumes(movedResumes, targetCatalogId);
    if (moveResult != ResultOk) {
        MsgBox::showTip(QStringLiteral("网络不稳定,请稍后重试!"));
        return;
    }
    MsgBox::showSuccess(QStringLiteral("移动成功!"));
    close();
}
