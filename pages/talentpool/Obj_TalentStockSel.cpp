/*
 * Fills the page with the local talent catalogues and hands one of them back through m_results.
 * loadData() keeps the records in catalogList, and confirm() looks the chosen id up there.
 * createCatalog() saves a new catalogue as an action and ends in the same confirm(), so both ways
 * fill the results alike.
 */
#include "pages/talentpool/Obj_TalentStockSel.h"

#include "app/framework/CatalogueTrees.h"
#include "app/widgets/MsgBox.h"
#include "convert/QtText.h"
#include "data/center/DataCenterOpt.h"
#include "pages/common/Offline.h"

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
    // Without a catalogue nothing could be chosen: one is offered.
    if (catalogList.isEmpty())
        callPage(contract.offerCatalog, {QStringLiteral("我的人才库")});
}

void Obj_TalentStockSel::createCatalog()
{
    struct Create
    {
        TalentCatalogRecord catalog; // in and out
        int result = -1;             // out
        QString localCause;          // out
    };
    Create run;
    // The same name that loadData() sends with offerCatalog; if the two differed, the page would
    // offer one catalogue and save another.
    run.catalog.catalogName = "我的人才库";
    run.catalog.opFlag = 'C';
    startAction(
        std::move(run),
        [](Create& c) {
            c.result = DataCenterOpt::instance()->saveTalentCatalog(c.catalog);
            if (c.result == ResultLocalStoreFailed)
                c.localCause = DataCenterOpt::localStoreFailure();
        },
        [this](Create& c, const QString&) {
            if (c.result != ResultOk) {
                const QString local = localFailureNotice(c.result, QStringLiteral("目录创建"), c.localCause);
                MsgBox::showTip(local.isEmpty() ? QStringLiteral("目录创建失败!") : local);
                return;
            }
            // confirm() searches catalogList, so the saved record has to be in it first.
            catalogList = {c.catalog};
            confirm(qk::toQString(c.catalog.id));
        });
}

void Obj_TalentStockSel::noSelect()
{
    MsgBox::showTip(QStringLiteral("请选择人才库目录"));
}

void Obj_TalentStockSel::confirm(QString p1)
{
    m_results.selectedCatalogId = p1;
    for (const TalentCatalogRecord& c : catalogList) {
        if (qk::toQString(c.id) == p1) {
            m_results.selectedCatalog = c;
            break;
        }
    }
    // Emptied after the loop that reads it; m_results holds its own copy.
    catalogList.clear();
    close();
}
