#include "pages/sharing/Obj_WebRelated.h"

#include "app/framework/AppContext.h"
#include "app/framework/FormatStr.h"
#include "app/framework/HtmlWidgetModel.h"
#include "app/widgets/MsgBox.h"
#include "convert/QtText.h"
#include "convert/RecordText.h"
#include "data/center/DataCenterOpt.h"
#include "pages/common/Obj_Normal.h"
#include "pages/sharing/Obj_WebBindUnBind.h"

#include <QDate>
#include <QDebug>
#include <QMap>

#include <utility>

using qk::toQString;

const Obj_WebRelated::Contract Obj_WebRelated::contract;
int Obj_WebRelated::pollIntervalMs = 3000;

namespace {

constexpr quint32 kDrainBit = 1;
// webLogin's answers.
constexpr int kLoggedIn = 6;
constexpr int kCheckCodeWanted = 8;
// The most exception entries one pass reads: the server hands them out
// while it keeps them.
constexpr int kDrainLimit = 16;

struct Site
{
    const char* key;
    int number;
    quint32 loginBit;
    quint32 pullBit;
    const char* loginStart;
    const char* loginEnd;
    const char* pullStart;
    const char* pullEnd;
};

// In pass order; index = site number - 1.
const Site kSites[3] = {
    {"cjol", 1, 8, 16, "run login_cjol", "login_cjol end", "run cjol_rsm_download", "run cjol_rsm_download end"},
    {"zhaopin", 2, 4, 32, "run login_zhaopin", "login_zhaopin end", "run zhaopin_rsm_download",
     "run zhaopin_rsm_download end"},
    {"51job", 3, 2, 64, "run login_51job", "login_51job end", "run 51job_rsm_download_rsm_download",
     "run 51job_rsm_download_rsm_download end"},
};

const Site* siteOf(const QString& key)
{
    for (const Site& s : kSites) {
        if (key == QLatin1String(s.key))
            return &s;
    }
    return nullptr;
}

const Site* siteOf(int number)
{
    return number >= 1 && number <= 3 ? &kSites[number - 1] : nullptr;
}

QString siteName(const Site& site)
{
    static const char* const names[3] = {"中国人才热线", "智联招聘", "前程无忧"};
    return QString::fromUtf8(names[site.number - 1]);
}

QString loginFailure(const Site& site, const QString& reason)
{
    if (reason.isEmpty() || reason.startsWith(QStringLiteral("登录失败")))
        return QStringLiteral("%1登录失败!").arg(siteName(site));
    return QStringLiteral("%1登录失败,%2").arg(siteName(site), reason);
}

WebSiteState& stateOf(const Site& site)
{
    AppContext& ctx = AppContext::instance();
    return site.number == 1 ? ctx.cjolBinding : site.number == 2 ? ctx.zhaopinBinding : ctx.qcwyBinding;
}

// The account as the page shows it (record text, page-safe); never the
// password.
QString accountText(const RelatedUserInfoRecord& a)
{
    FormatStr_Json json;
    json.setValue(QStringLiteral("downLoadRsm"), toQString(a.downloadResume));
    json.setValue(QStringLiteral("effectiveDate"), toQString(a.accountValid));
    json.setValue(QStringLiteral("rePos"), toQString(a.surplusJobPosition));
    json.setValue(QStringLiteral("reRsm"), toQString(a.surplusResume));
    json.setValue(QStringLiteral("relatedAcc"), toQString(a.username));
    json.setValue(QStringLiteral("release"), toQString(a.publishJobPosition));
    // A logged-in account past its term publishes and downloads nothing:
    // the page warns of it.
    const QDate until = QDate::fromString(toQString(a.accountValid).left(10), QStringLiteral("yyyy-MM-dd"));
    json.setValue(QStringLiteral("expired"), until.isValid() && until < QDate::currentDate() ? "1" : "0");
    json.format();
    return json.text;
}

// The lists online, oldest first: the main window keeps one behind the one
// the recruiter opens. The newest polls and asks for the check codes; the
// others hand it what they learn.
QVector<Obj_WebRelated*>& onlineLists()
{
    static QVector<Obj_WebRelated*> lists;
    return lists;
}

Obj_WebRelated* frontList()
{
    return onlineLists().isEmpty() ? nullptr : onlineLists().last();
}

QString setWebInfoText(const Site& site, const QString& state, const QString& info)
{
    return Obj_Base::pageCallText(Obj_WebRelated::contract.setWebInfo, {QString::fromLatin1(site.key), state, info});
}

} // namespace

Obj_WebRelated::Obj_WebRelated() : Obj_Base(contract, nullptr)
{
    connect(&pollTimer, &QTimer::timeout, this, &Obj_WebRelated::onTimer);
}

Obj_WebRelated::~Obj_WebRelated()
{
    onlineLists().removeAll(this);
    pollTimer.stop();
    stopWorker();
}

void Obj_WebRelated::showState(int number, const QString& state, const QString& info)
{
    if (const Site* site = siteOf(number))
        callPage(contract.setWebInfo, {QString::fromLatin1(site->key), state, info});
}

void Obj_WebRelated::pageLoaded()
{
    // The bindings are the platform's: offline no row claims 未绑定.
    if (DataCenterOpt::instance()->getLoginMode() != LoginModeOnline) {
        for (const Site& site : kSites)
            showState(site.number, QStringLiteral("offline"),
                      QStringLiteral("离线模式下无法查看和绑定招聘网站账号，请在线登录后再试。"));
        return;
    }
    // The bound sites first; the login passes and the poll start from them.
    struct StatusRun
    {
        QMap<QString, int> status;
    };
    startLoad(
        StatusRun(),
        [](StatusRun& r) {
            if (DataCenterOpt::instance()->getRelatedWebStatus(r.status) != 0)
                r.status.clear();
        },
        [this](StatusRun& r) {
            for (int number : {3, 2, 1}) {
                const Site& site = *siteOf(number);
                const QString key = QString::fromLatin1(site.key);
                if (!r.status.contains(key))
                    continue; // the row and the bound flag stay as they are
                const int n = r.status.value(key);
                showState(number, QString::number(n), QString());
                if (n == 1)
                    pending |= site.loginBit;
                stateOf(site).related = n != 0;
            }
            if (DataCenterOpt::instance()->getLoginMode() != LoginModeOnline)
                return;
            onlineLists().removeAll(this);
            onlineLists().append(this);
            startPass();
            pollTimer.start(pollIntervalMs);
        });
}

void Obj_WebRelated::startPass()
{
    if (loading())
        return; // the pass running takes what is pending when it ends
    PassRun run;
    run.drain = pending & kDrainBit;
    bool work = run.drain;
    for (const Site& site : kSites) {
        SiteStep& step = run.sites[site.number - 1];
        step.login = pending & site.loginBit;
        step.pull = pending & site.pullBit;
        if (!step.login && !step.pull)
            continue;
        pending &= ~(site.loginBit | site.pullBit);
        if (step.pull)
            inFlight |= site.pullBit;
        const WebSiteState& state = stateOf(site);
        step.checkCode = state.checkCode;
        step.loginMessage = state.loginMessage;
        step.cookies = state.cookies;
        work = true;
    }
    if (!work)
        return;
    startLoad(std::move(run), &Obj_WebRelated::runPass, [this](PassRun& r) { takePass(r); });
}

void Obj_WebRelated::runPass(PassRun& run, const std::function<bool()>& stop)
{
    DataCenterOpt* dc = DataCenterOpt::instance();
    if (run.drain) {
        qDebug() << "run WebRelatedJob_getExcep";
        QStringList seen;
        for (int i = 0; i < kDrainLimit && !stop(); ++i) {
            MyExceptionRecord entry;
            if (dc->loadMyException(entry) != 0)
                break;
            const QString id = toQString(entry.id);
            if (seen.contains(id))
                break; // its deletion did not hold
            seen << id;
            if (entry.type >= 1 && entry.type <= 3)
                run.drained.append(std::move(entry));
            if (dc->deleteMyExceptionById(id) != 0)
                break;
        }
    }
    for (const Site& site : kSites) {
        SiteStep& step = run.sites[site.number - 1];
        if (!step.login || stop())
            continue;
        qDebug() << site.loginStart;
        step.result = dc->webLogin(site.number, step.checkCode, step.loginMessage, step.cookies);
        if (step.result == kCheckCodeWanted) {
            step.script = setWebInfoText(site, QStringLiteral("1"), QString());
        } else if (step.result == kLoggedIn) {
            step.account = RelatedUserInfoRecord();
            dc->getUserinfo(site.number, step.cookies, step.account);
            step.account.password.clear();
            step.script = setWebInfoText(site, QStringLiteral("1"), accountText(step.account));
        } else {
            if (step.loginMessage.isEmpty())
                step.loginMessage = QStringLiteral("登录失败!");
            step.script = setWebInfoText(site, QStringLiteral("0"), step.loginMessage);
        }
    }
    for (const Site& site : kSites) {
        SiteStep& step = run.sites[site.number - 1];
        if (!step.pull || stop())
            continue;
        qDebug() << site.pullStart;
        // The server pulls the library on its side; nothing comes back.
        step.pullResult = dc->getRelatedWebRsmByLibary(site.number, step.cookies);
        qDebug() << site.pullEnd;
    }
}

void Obj_WebRelated::takePass(PassRun& run)
{
    for (const MyExceptionRecord& entry : qAsConst(run.drained))
        takeEntry(entry);
    for (const Site& site : kSites) {
        inFlight &= ~site.pullBit;
        const SiteStep& step = run.sites[site.number - 1];
        if (!step.login)
            continue;
        WebSiteState& state = stateOf(site);
        state.cookies = step.cookies;
        state.loginMessage = step.loginMessage;
        if (step.result == kLoggedIn)
            state.account = step.account;
        if (step.result == kCheckCodeWanted) {
            // The request for the code is among the exception entries now.
            pending |= kDrainBit;
            rerun = true;
        }
        // A result for a site unbound meanwhile is not shown.
        if (state.related)
            evaluateScript(step.script);
        queueCheckCode(site.number);
    }
    for (const Site& site : kSites) {
        if (pending & (site.loginBit | site.pullBit))
            rerun = true; // asked for while this pass ran
    }
    tellOutcomes(run);
    // Dialogs open from the event loop, not from inside the hand-back.
    QMetaObject::invokeMethod(this, &Obj_WebRelated::runCheckCodes, Qt::QueuedConnection);
}

void Obj_WebRelated::tellOutcomes(const PassRun& run)
{
    QStringList good, bad;
    for (const Site& site : kSites) {
        const SiteStep& step = run.sites[site.number - 1];
        // A code typed and refused: said, before the site asks again.
        if (step.login && step.result == kCheckCodeWanted && !step.checkCode.trimmed().isEmpty())
            bad << QStringLiteral("%1验证码错误,请重新输入!").arg(siteName(site));
        // A login waiting for its check code is told when it ends.
        if (step.login && (asked & site.loginBit) && step.result != kCheckCodeWanted) {
            asked &= ~site.loginBit;
            if (step.result == kLoggedIn)
                good << QStringLiteral("%1登录成功!").arg(siteName(site));
            else if (step.result == ResultUnanswered)
                bad << QStringLiteral("%1：%2").arg(siteName(site), step.loginMessage);
            else
                bad << loginFailure(site, plainText(step.loginMessage).simplified());
        }
        if (step.pull && (asked & site.pullBit)) {
            asked &= ~site.pullBit;
            // The platform pulls the library on its side and answers nothing.
            if (step.pullResult == 0)
                good << QStringLiteral("已请平台同步%1的简历库!").arg(siteName(site));
            else
                bad << QStringLiteral("%1简历库同步失败,请确认已登录平台并连接网络!").arg(siteName(site));
        }
    }
    // Said by runCheckCodes, which the hand-back queues next.
    toldGood << good;
    toldBad << bad;
}

void Obj_WebRelated::takeEntry(const MyExceptionRecord& entry)
{
    const Site* site = siteOf(entry.type);
    if (!site)
        return; // entries of other kinds are not kept
    // The poll and a pass may both have read it before it was deleted: one
    // request, one question.
    const QString id = toQString(entry.id);
    if (takenEntries.contains(id))
        return;
    takenEntries << id;
    if (takenEntries.size() > 32)
        takenEntries.removeFirst();
    stateOf(*site).site = entry;
    queueCheckCode(site->number);
}

void Obj_WebRelated::queueCheckCode(int number)
{
    if (siteOf(number) && !checkQueue.contains(number))
        checkQueue << number;
}

void Obj_WebRelated::runCheckCodes()
{
    Obj_WebRelated* front = frontList();
    if (front && front != this) {
        // The list in front says and asks it all, in its one order: no code
        // window of a list behind stands over its message, and the login
        // shows where the recruiter looks.
        front->toldGood << std::exchange(toldGood, {});
        front->toldBad << std::exchange(toldBad, {});
        for (int number : std::exchange(checkQueue, {}))
            front->queueCheckCode(number);
        QMetaObject::invokeMethod(front, &Obj_WebRelated::runCheckCodes, Qt::QueuedConnection);
        if (rerun && !askingCheckCode) {
            rerun = false;
            startPass();
        }
        return;
    }
    if (askingCheckCode)
        return; // the dialog open takes the rest when it closes
    askingCheckCode = true;
    // The outcomes first, and closed before a code window opens: the window
    // never stands over a message about the code before it.
    while (!toldGood.isEmpty() || !toldBad.isEmpty() || !checkQueue.isEmpty()) {
        if (toldGood.isEmpty() && toldBad.isEmpty()) {
            checkCodeStep(checkQueue.takeFirst());
            continue;
        }
        const QStringList good = std::exchange(toldGood, {});
        const QStringList bad = std::exchange(toldBad, {});
        if (!bad.isEmpty())
            MsgBox::showTip((bad + good).join(QLatin1Char('\n')));
        else
            MsgBox::showSuccess(good.join(QLatin1Char('\n')));
    }
    askingCheckCode = false;
    if (rerun) {
        rerun = false;
        startPass();
    }
}

void Obj_WebRelated::checkCodeStep(int number)
{
    const Site* site = siteOf(number);
    if (!site)
        return;
    qDebug() << site->loginEnd;
    WebSiteState& state = stateOf(*site);
    if (state.site.url.empty())
        return;
    {
        PageDialogEx<Obj_Normal> dialog("checkCode");
        if (auto* page = dialog.page()) {
            page->setArguments({QString::fromLatin1(site->key), toQString(state.site.url)});
            dialog.execPage();
            if (page->answers().size() == 1) {
                state.checkCode = page->answers().first();
                pending |= site->loginBit;
                rerun = true;
            }
        }
    }
    // Asked once, whatever the outcome.
    state.site.url.clear();
}

void Obj_WebRelated::bind(QString key)
{
    PageDialogEx<Obj_WebBindUnBind> dialog;
    auto* page = dialog.page();
    if (!page)
        return;
    page->setSite(key);
    dialog.execPage();
    if (page->results().unanswered)
        pageLoaded(); // the rows as the platform holds them
    if (!page->results().success)
        return; // the dialog has told why
    if (const Site* site = siteOf(key)) {
        pending |= site->loginBit;
        showState(site->number, QStringLiteral("1"), QString());
        stateOf(*site).related = true;
    }
    startPass(); // a new binding logs in at once
}

void Obj_WebRelated::unBind(QString key)
{
    PageDialogEx<Obj_WebBindUnBind> dialog("webUnBind");
    auto* page = dialog.page();
    if (!page)
        return;
    page->setSite(key);
    dialog.execPage();
    if (page->results().unanswered)
        pageLoaded();
    if (!page->results().success)
        return;
    if (const Site* site = siteOf(key)) {
        pending &= ~site->loginBit;
        showState(site->number, QStringLiteral("0"), QString());
        stateOf(*site).related = false;
    }
}

void Obj_WebRelated::login(QString key)
{
    const Site* site = siteOf(key);
    if (!site)
        return;
    pending |= site->loginBit;
    asked |= site->loginBit;
    showState(site->number, QStringLiteral("1"), QString());
    startPass();
}

void Obj_WebRelated::downloadRsm(QString key)
{
    const Site* site = siteOf(key);
    if (!site)
        return;
    if ((pending | inFlight) & site->pullBit) {
        MsgBox::showSuccess(QStringLiteral("正在同步简历,请稍候!"));
        return;
    }
    // Past its term the account downloads nothing: refused with the card's
    // own reason, nothing asked of the platform.
    const RelatedUserInfoRecord& account = stateOf(*site).account;
    const QString valid = toQString(account.accountValid).left(10);
    const QDate until = QDate::fromString(valid, QStringLiteral("yyyy-MM-dd"));
    if (until.isValid() && until < QDate::currentDate()) {
        MsgBox::showTip(
            QStringLiteral("%1账号已过期（有效期至 %2），登录后也不能发布职位或下载简历，请先到该网站续期。")
                .arg(siteName(*site), valid));
        return;
    }
    pending |= site->pullBit;
    asked |= site->pullBit;
    startPass();
}

// --- the check-code poll -------------------------------------------------------

void Obj_WebRelated::onTimer()
{
    if (frontList() != this)
        return; // the list in front polls
    if (backgroundRunning())
        return; // polls never overlap
    startBackground(MyExceptionRecord(), &Obj_WebRelated::pollStep, [this](MyExceptionRecord& entry, const QString&) {
        takeEntry(entry);
        runCheckCodes();
    });
}

void Obj_WebRelated::pollStep(MyExceptionRecord& entry)
{
    DataCenterOpt* dc = DataCenterOpt::instance();
    if (dc->loadMyException(entry) != 0) {
        entry.type = 0;
        return;
    }
    dc->deleteMyExceptionById(toQString(entry.id));
}
