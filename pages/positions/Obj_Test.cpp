/*
 * Shows the company's test results and a list of its ability models, and opens or copies the quiz
 * link of the chosen model. Each page load runs fetch on a FetchRun, which gathers the models and
 * prepares the script texts, and take then stores them in the object and runs them on the page.
 * Once the models are held, later loads replay the stored scripts. The key of a list entry is its
 * index in models, so the two must stay in the same order.
 */
#include "pages/positions/Obj_Test.h"

#include "app/framework/FormatStr.h"
#include "app/widgets/MsgBox.h"
#include "convert/QtText.h"
#include "data/center/DataCenterOpt.h"
#include "pages/common/Offline.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QUrl>

using qk::toQString;

namespace {

QString siteBase()
{
    return DataCenterOpt::instance()->getConfigValue(QStringLiteral("testSiteUrl"));
}

// An id as one value of the address's query, whatever it holds.
QString queryValue(const QString& text)
{
    // Keeps an id from breaking the query: "a&b" becomes "a%26b".
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

} // namespace

const Obj_Test::Contract Obj_Test::contract;

Obj_Test::Obj_Test() : Obj_Base(contract, nullptr) {}

QString Obj_Test::resultPageUrl(const QString& company)
{
    // Without a usable site address there is no page to name: the page
    // says so instead of showing a bare path.
    const QUrl url = desktop::sitePageUrl({QStringLiteral("testSiteUrl"),
                                           QStringLiteral("/testsearch/testResultSearch.jsp?companyId=%1"),
                                           {company},
                                           QString()});
    return url.isValid() ? url.toString() : QString();
}

QString Obj_Test::quizLink(const AbilityModelRecord& model)
{
    // Both ids go in through one arg call: an encoded "/" is "%2F", and a second, chained arg
    // would take its "%2" for a place marker. As the path is appended to whatever the setting
    // holds, the link of a chosen model is not empty even without a site address.
    return siteBase()
           + QStringLiteral("/quiz/examineAction!regUserToVoskel.action?modelId=%1&companyId=%2")
                 .arg(queryValue(toQString(model.modelId)), queryValue(toQString(model.companyId)));
}

// The same path and ids as in quizLink, but with the ids unencoded and apart from the pattern. A
// change of the path belongs in both.
desktop::SitePage Obj_Test::quizPage(const AbilityModelRecord& model)
{
    return {QStringLiteral("testSiteUrl"),
            QStringLiteral("/quiz/examineAction!regUserToVoskel.action?modelId=%1&companyId=%2"),
            {toQString(model.modelId), toQString(model.companyId)},
            QString()};
}

void Obj_Test::pageLoaded()
{
    FetchRun run;
    run.loaded = loaded;
    startLoad(std::move(run), &Obj_Test::fetch, [this](FetchRun& r) { take(r); });
}

void Obj_Test::fetch(FetchRun& r)
{
    DataCenterOpt* dc = DataCenterOpt::instance();
    r.online = dc->getLoginMode() == LoginModeOnline;
    // online is set before this return because take needs it even when there is nothing to fetch.
    if (!r.online || r.loaded)
        return;
    r.companyId = dc->getQkCompanyId();
    r.iframeScript = pageCallText(contract.setIframe, {resultPageUrl(r.companyId)});
    // Models the platform did not give are not "none": the page says why,
    // and the next showing asks again.
    if (dc->getModelListByCompanyId(r.companyId, r.models) != ResultOk) {
        r.models.clear();
        r.failed = true;
        r.listScript = pageCallText(contract.setNote, {listNotReadNote(QStringLiteral("测评模型"))});
        return;
    }
    FormatStr_List list;
    list.pageSize = 100;
    list.pageNo = 1;
    list.total = r.models.size() + 1;
    list.totalPages = 1;
    FormatStr_ListLine none;
    // The prompt counts as a row in the total. Its key "-1" is out of range for
    // changePositionModel, so picking it clears the choice.
    none.addField(QStringLiteral("key"), "-1", true);
    none.addField(QStringLiteral("name"), QStringLiteral("-请选择-"), true);
    none.format();
    list.rows << none.text;
    for (int i = 0; i < r.models.size(); ++i) {
        FormatStr_ListLine line;
        line.addField(QStringLiteral("key"), QString::number(i), true);
        line.addField(QStringLiteral("name"), r.models.at(i).modelName, true);
        line.format();
        list.rows << line.text;
    }
    list.format();
    r.listScript = pageCallText(contract.setData, {list.text});
}

void Obj_Test::take(FetchRun& r)
{
    if (r.online) {
        ready = true;
        // r.loaded means this run fetched nothing; loaded means another run has stored its models
        // meanwhile. Either way the held models and the choice stay.
        if (!r.loaded && !loaded) {
            loaded = !r.failed;
            companyId = r.companyId;
            models = std::move(r.models);
            // The old choice is an index into the replaced list, so it goes with it.
            link.clear();
            chosen = -1;
            iframeScript = r.iframeScript;
            listScript = r.listScript;
        }
    }
    // ready stays true after one online load, so a reload while offline still shows the stored
    // scripts.
    if (!ready) {
        callPage(contract.showNoTest);
        return;
    }
    evaluateScript(iframeScript);
    evaluateScript(listScript);
}

void Obj_Test::changePositionModel(QString p1)
{
    const int i = p1.toInt();
    chosen = i >= 0 && i < models.size() ? i : -1;
    link = chosen >= 0 ? quizLink(models.at(i)) : QString();
}

void Obj_Test::openLink()
{
    // link and chosen are set together, so a link that is not empty means chosen is a valid index
    // into models.
    if (link.isEmpty()) {
        MsgBox::showTip(QStringLiteral("请先选择模型!"));
        return;
    }
    desktop::openSitePage(quizPage(models.at(chosen)));
}

void Obj_Test::copyLink()
{
    if (link.isEmpty()) {
        MsgBox::showTip(QStringLiteral("请先选择模型!"));
        return;
    }
    // The link as it opens: a site address that is missing or wrong is
    // said, not copied as a bare path.
    QString refusal;
    const QUrl url = desktop::sitePageUrl(quizPage(models.at(chosen)), &refusal);
    if (!url.isValid()) {
        MsgBox::showTip(refusal);
        return;
    }
    QGuiApplication::clipboard()->setText(url.toString());
}
