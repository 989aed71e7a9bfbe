#include "pages/talentpool/Obj_TalentStockSel.h"

#include "app/framework/CatalogueTrees.h"
#include "app/widgets/MsgBox.h"
#include "convert/QtText.h"
#include "data/center/DataCenterOpt.h"

const Obj_TalentStockSel::Contract Obj_TalentStockSel::contract;

Obj_TalentStockSel::Obj_TalentStockSel() : Obj_Base(contract, nullptr) {}

void Obj_TalentStockSel::pageLoaded()
{
    loadData(0);
}

void Obj_TalentStockSel::loadData(int)
{
    if (DataCenterOpt::instance()->getLocalTalentCatalogs(catalogList) == ResultOk)
        callPage(contract.setTalentlog, {formatCodeTree(catalogList)});
}

void Obj_TalentStockSel::noSelect()
{
    MsgBox::showTip(QStringLiteral("请选择人才库目录"));
}

void Obj_TalentStockSel::confirm(QString p1)
{
    selectedCatalogId = p1;
    for (const TalentCatalogRecord& c : catalogList) {
        if (qk::toQString(c.id) == p1) {
            selectedCatalog = c;
            break;
        }
    }
    catalogList.clear();
    close();
}
