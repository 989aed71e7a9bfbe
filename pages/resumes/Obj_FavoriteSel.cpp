#include "pages/resumes/Obj_FavoriteSel.h"

#include "app/framework/CatalogueTrees.h"
#include "app/widgets/MsgBox.h"
#include "convert/SearchRecords.h"
#include "data/center/DataCenterOpt.h"
#include "pages/common/Unanswered.h"

const Obj_FavoriteSel::Contract Obj_FavoriteSel::contract;

Obj_FavoriteSel::Obj_FavoriteSel() : Obj_Base(contract, nullptr) {}

void Obj_FavoriteSel::pageLoaded()
{
    loadData(0);
}

void Obj_FavoriteSel::loadData(int)
{
    struct TreeRun
    {
        QVector<TalentCatalogRecord> catalogs; // out
        int result = -1;                       // out
    };
    startLoad(
        TreeRun(), [](TreeRun& r) { r.result = DataCenterOpt::instance()->getCachedFavoritesCatalogs(r.catalogs); },
        [this](TreeRun& r) {
            if (r.result == ResultOk)
                callPage(contract.setTalentlog, {formatCodeTree(r.catalogs)});
            // Without a catalogue nothing could be chosen: one is offered.
            if (r.result == ResultOk && r.catalogs.isEmpty())
                callPage(contract.offerCatalog, {QStringLiteral("我的收藏")});
        });
}

void Obj_FavoriteSel::createCatalog()
{
    struct Create
    {
        TalentCatalogRecord catalog; // in and out
        int result = -1;             // out
    };
    Create run;
    run.catalog.catalogName = "我的收藏";
    run.catalog.opFlag = 'C';
    startAction(
        std::move(run), [](Create& c) { c.result = DataCenterOpt::instance()->saveFavoritesCatalog(c.catalog); },
        [this](Create& c, const QString&) {
            // Unknown: the tree read again shows the catalogue if it was made.
            if (c.result == ResultUnanswered) {
                MsgBox::showTip(unansweredWriteText(QStringLiteral("创建收藏目录"),
                                                    QStringLiteral("请查看刷新后的目录"), QStringLiteral("创建一次")));
                loadData(0);
                return;
            }
            if (c.result != ResultOk) {
                MsgBox::showTip(QStringLiteral("目录创建失败!"));
                return;
            }
            confirm(QString::fromStdString(c.catalog.id));
        });
}

void Obj_FavoriteSel::noSelect()
{
    MsgBox::showTip(tr("请选择收藏目录"));
}

void Obj_FavoriteSel::confirm(QString p1)
{
    chosenCatalogId = p1;
    close();
}
