#include "app/framework/MainViewWidget.h"

#include <QFileInfo>

#include "app/framework/AppContext.h"
#include "app/framework/HtmlWidget.h"
#include "app/framework/HtmlWidgetModel.h"
#include "app/framework/TabWidget.h"
#include "app/widgets/MsgBox.h"
#include "data/center/DataCenterOpt.h"

#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QTimerEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>

namespace {
// What the social tools and a page's social request say offline.
QString noSocialOffline()
{
    return QString::fromUtf8("离线模式不提供社交功能!");
}
} // namespace

MainViewWidget::MainViewWidget(QWidget* parent) : QWidget(parent), sysMsgWnd(nullptr)
{
    AppContext& ctx = AppContext::instance();
    ctx.ensureRsmSharePageObject();
    ctx.setHub(this);

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    tabs = new TabWidget(this);
    connect(tabs, &TabWidget::tabChange, this, &MainViewWidget::toolFocus);
    layout->addWidget(tabs);

    menuView = new HtmlWidget(QStringLiteral("menu"), false, nullptr);
    menuView->setFixedSize(200, 370);
    menuView->hideView();

    // The chat window: built once, hidden, for an online login; every
    // social action of the pages reaches it.
    if (ctx.chatWindowFactory() && DataCenterOpt::instance()->getLoginMode() == LoginModeOnline) {
        chatMain = ctx.chatWindowFactory()();
        if (chatMain)
            connect(this, SIGNAL(socialAction(quint32, QStringList)), chatMain,
                    SIGNAL(socialAction(quint32, QStringList)));
    } else if (DataCenterOpt::instance()->getLoginMode() != LoginModeOnline) {
        // Offline a page's chat or friend request has nowhere to go: said
        // as the chat tool says it. The header refreshes and the feed's
        // notices ask for nothing.
        connect(this, &MainViewWidget::socialAction, this, [](quint32 kind, const QStringList&) {
            static const quint32 asked[] = {4, 5, 6, 7, 8, 9, 10, 15, 17};
            if (std::find(std::begin(asked), std::end(asked), kind) != std::end(asked))
                MsgBox::showTip(noSocialOffline());
        });
    }
    connect(&sysMsgWnd, &SysMsgWnd::msgClicked, this, &MainViewWidget::ObjMsgToW);
    reloadTimerId = startTimer(60000);
}

MainViewWidget::~MainViewWidget()
{
    delete menuView;
    menuView = nullptr;
    delete chatMain;
    chatMain = nullptr;
    if (reloadTimerId)
        killTimer(reloadTimerId);
    // Page objects built later must not connect to a main view that is gone.
    if (AppContext::instance().hub() == this)
        AppContext::instance().setHub(nullptr);
}

void MainViewWidget::timerEvent(QTimerEvent* e)
{
    if (e->timerId() == reloadTimerId)
        emit userDataReLoad();
}

void MainViewWidget::tabClicked(QString key)
{
    menuView->hideView();
    // A view the registry makes a dialog (the recharge view) has no tab.
    if (AppContext::instance().viewAttributes(key).value(QStringLiteral("type")) == QLatin1String("3")) {
        HtmlWidgetModel dialog(key, nullptr);
        dialog.execPage();
        return;
    }
    tabs->showTab(key);
}

void MainViewWidget::toolClicked(QString key)
{
    tabs->showGroup(key, -1);
    menuView->hideView();
}

void MainViewWidget::toolClickedSpecial(QString key)
{
    if (DataCenterOpt::instance()->getLoginMode() != LoginModeOnline) {
        MsgBox::showTip(noSocialOffline());
        return;
    }
    if (key == QLatin1String("friend")) {
        if (chatMain)
            chatMain->setVisible(true);
        return;
    }
    tabs->showGroup(key, -1);
}

void MainViewWidget::HeadClicked()
{
    menuView->move(mapToGlobal(QPoint(0, 0)));
    menuView->setWindowFlags(Qt::Popup);
    menuView->showPage(-1);
}

void MainViewWidget::showUserinfo()
{
    tabClicked(QStringLiteral("baseInfo"));
}
void MainViewWidget::showCompanyInfo()
{
    tabClicked(QStringLiteral("companyIntro"));
}
void MainViewWidget::showNrmLinkManSetting()
{
    tabClicked(QStringLiteral("normalRelative"));
}
void MainViewWidget::showCatalogueSetting() {}
void MainViewWidget::showRecruitSetting() {}
void MainViewWidget::showBalance()
{
    tabClicked(QStringLiteral("mirt"));
}
void MainViewWidget::showRecharge()
{
    tabClicked(QStringLiteral("addmirt"));
}
void MainViewWidget::showTransactionDetail()
{
    tabClicked(QStringLiteral("mirtTradeRecord"));
}
void MainViewWidget::showSystemSetting() {}

void MainViewWidget::showModifyPwd()
{
    if (DataCenterOpt::instance()->getLoginMode() != LoginModeOnline) {
        MsgBox::showTip(QString::fromUtf8("离线模式下无法修改密码!"));
        return;
    }
    HtmlWidgetModel dlg(QStringLiteral("pwdModify"), nullptr);
    dlg.execPage();
}

void MainViewWidget::ObjMsgToW(const ObjMessage& message)
{
    static const struct
    {
        int type;
        const char* key;
    } kViews[] = {
        {OM_ViewPushPos, "pushPos"},
        {OM_ViewReleasingPos, "releasingPos"},
        {OM_ViewRsmSearch, "rsmSearch"},
        {OM_CreateFromTemplate, "addpos"},
        {OM_EditPosition, "addpos"},
        {OM_ViewAddPos, "addpos"},
        {OM_SearchResume, "rsmSearch"},
        {OM_ViewRsmImport, "rsmImport"},
        {OM_AddPosition, "addpos"},
        {OM_ShowReleasingPos, "releasingPos"},
        {OM_ViewPausePos, "pausePos"},
        {OM_ViewStopPos, "stopPos"},
        {OM_ViewRsmCanRefresh, "rsmCanRefresh"},
        {OM_ViewSystemMsg, "systemMsg"},
        {OM_ViewMirt, "mirt"},
        {OM_ViewRecruitStatusCount, "recruitStatusCount"},
        {OM_ViewTalentStockRsmCount, "talentStockRsmCount"},
        {OM_ViewRsmShare, "rsmShare_"},
        {OM_ViewRecShareRsm, "rec_share_rsm"},
        {OM_ViewTalentStock, "talentStock"},
        {OM_ViewCanShare, "canShare"},
        {OM_ViewFriendPosition, "friendPosition"},
        {OM_ViewShareRecord, "shareRecord"},
        {OM_ViewWebRelated, "webRelated"},
    };
    const int iType = message.type();
    switch (iType) {
    case OM_ShowUserinfo: showUserinfo(); return;
    case OM_ShowCompanyInfo: showCompanyInfo(); return;
    case OM_ShowNrmLinkManSetting: showNrmLinkManSetting(); return;
    case OM_ShowCatalogueSetting:
    case OM_ShowRecruitSetting:
    case OM_ShowSystemSetting: return;
    case OM_ShowBalance: showBalance(); return;
    case OM_ShowRecharge: showRecharge(); return;
    case OM_ShowTransactionDetail: showTransactionDetail(); return;
    case OM_ShowModifyPwd: showModifyPwd(); return;
    case OM_Logout: emit logout(); return;
    case OM_UserDataReload: emit userDataReLoad(); return;
    case OM_NewRecommendTip: {
        SysMsgRecord record;
        record.kind = 1;
        record.text = tr("\n\n温馨提示:\n      您发布的职位收到新的简历推荐,请点击页面查看！");
        if (const RecommendTip* tip = message.data<RecommendTip>())
            record.extra = tip->key;
        sysMsgWnd.addMessage(record);
        return;
    }
    default: break;
    }
    for (const auto& v : kViews) {
        if (v.type == iType) {
            const QString key = QString::fromUtf8(v.key);
            // A view the registry makes a dialog has no tab: it runs modally.
            if (AppContext::instance().viewAttributes(key).value(QStringLiteral("type")) == QLatin1String("3")) {
                HtmlWidgetModel dialog(key, nullptr);
                dialog.execPage();
                return;
            }
            tabClicked(key);
            if (iType == OM_ViewRsmImport || iType == OM_ViewRsmShare)
                emit showTop();
            return;
        }
    }
    emit ObjMsg(message);
}

void MainViewWidget::updateUserStatus(const QString& name, const QString& photoPath)
{
    // The chat window hears of a change only: the status is refreshed every
    // few seconds.
    // A new picture saved under the same name is a change too.
    const QFileInfo photo(photoPath);
    const QString photoKey = photoPath + QLatin1Char('|')
                             + QString::number(photo.exists() ? photo.lastModified().toMSecsSinceEpoch() : 0);
    if (statusTold && name == toldName && photoKey == toldPhoto)
        return;
    statusTold = true;
    toldName = name;
    toldPhoto = photoKey;
    emit socialAction(11, QStringList{photoPath});
    emit socialAction(12, QStringList{name});
}

QString MainViewWidget::shareRecommendation()
{
    DataCenterOpt* dc = DataCenterOpt::instance();
    const QDate today = dc->platformToday();
    const QString date = QString::asprintf("%4d-%02d-%02d", today.year(), today.month(), today.day());
    const QString answer = dc->getRecommendResumeMessage(date);
    // Only what is new since the last login's: the same answer again is no
    // news, and pops up nothing.
    const QString key = QStringLiteral("lastShareRecommendation");
    if (answer == dc->getPersonalConfig(key))
        return QString();
    dc->setPersonalConfig(key, answer);
    return answer;
}

void MainViewWidget::showShareRecommendation(const QString& answer)
{
    if (answer.isEmpty())
        return;
    SysMsgRecord record;
    record.kind = 2;
    record.text = tr("\n\n分享简历:\n      您有简历符合好友发布的招聘要求，将简历分享给好友。");
    record.extra = answer;
    sysMsgWnd.addMessage(record);
}
