#include "FrameworkTestSupport.h"

#include "app/framework/HtmlWidget.h"
#include "app/framework/HtmlWidgetModel.h"
#include "app/framework/MainViewWidget.h"
#include "app/framework/ObjMsgType.h"
#include "app/framework/Obj_UserDataLoading.h"
#include "app/framework/SysMsgWnd.h"
#include "app/widgets/MsgBox.h"
#include "tests/support/QueuedSpy.h"
#include "tests/support/TestText.h"

#include <QImage>
#include <QCursor>
#include <QSignalSpy>
#include <QTextEdit>
#include <QTimerEvent>
#include <QWebFrame>
#include <QWebView>
#include <gtest/gtest.h>

#include <memory>

namespace {
ObjMessage message(const QList<QList<QVariant>>& spy, int i)
{
    return spy.at(i).at(0).value<ObjMessage>();
}

class AcceptingObj : public RecordingObj
{
public:
    explicit AcceptingObj(int accept) : accept(accept) {}
    bool notify(int kind, void* arg) override
    {
        offered << kind;
        if (kind != accept)
            return false;
        got = *static_cast<QString*>(arg);
        return true;
    }
    int accept;
    QList<int> offered;
    QString got;
};
} // namespace

TEST(AppContextNotices, OfferedInKeyOrderUntilOneAccepts)
{
    AppContext& ctx = AppContext::instance();
    QString text = u("r1,r2");
    EXPECT_FALSE(ctx.notifyPageObjects(2, &text)); // empty map
    AcceptingObj first(9), second(2), third(2);
    ctx.registerPageObject(u("a"), &first, false);
    ctx.registerPageObject(u("b"), &second, false);
    ctx.registerPageObject(u("c"), &third, false);
    EXPECT_TRUE(ctx.notifyPageObjects(2, &text));
    EXPECT_EQ(first.offered, QList<int>{2});
    EXPECT_EQ(second.got, text);
    EXPECT_TRUE(third.offered.isEmpty());
    EXPECT_FALSE(ctx.notifyPageObjects(5, &text));
    for (const char* k : {"a", "b", "c"})
        ctx.removePageObject(u(k));
}

// --- main view -------------------------------------------------------------

class MainViewRouting : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestFactory::install();
        dir.writeFile(u("html/a.html"), recordingPage(u("rec")));
        writeViews(dir, u("<view key='menu' type='4' width='200' height='370'><html>a.html</html></view>"
                          "<view key='systemRec' width='300' height='200'><html>a.html</html></view>"
                          "<view key='rec_share_rsm' type='3' width='300' height='200'><html>a.html</html></view>"));
        MsgBox::clearShownBoxes();
    }
    TempAppDir dir;
};

TEST_F(MainViewRouting, MessagesReachTheirReceivers)
{
    AppContext& ctx = AppContext::instance();
    TestFactory::sharedKeys() = QStringList{u("rsmShare_")};
    MainViewWidget view(nullptr);
    EXPECT_EQ(ctx.hub(), &view);
    // The sharing object exists before any notice and is not on the hub.
    Obj_Base* share = ctx.registeredPageObject(u("rsmShare_"));
    ASSERT_NE(share, nullptr);
    EXPECT_EQ(ctx.createPageObject(u("rsmShare_"), 0), share);

    QSignalSpy passed(&view, &MainViewWidget::ObjMsg);
    QSignalSpy logout(&view, &MainViewWidget::logout);
    QSignalSpy reload(&view, &MainViewWidget::userDataReLoad);
    QSignalSpy top(&view, &MainViewWidget::showTop);

    // Built after the hub: its messages reach the main view.
    RecordingObj obj;
    for (int type : {4, 5, 9, 30, 46})
        emit obj.ObjMsg(ObjMessage(type));
    EXPECT_EQ(passed.size(), 0);
    EXPECT_EQ(top.size(), 0);
    emit obj.ObjMsg(OM_ViewRsmImport);
    emit obj.ObjMsg(OM_ViewRsmShare);
    EXPECT_EQ(top.size(), 2);
    emit obj.ObjMsg(OM_Logout);
    emit obj.ObjMsg(OM_UserDataReload);
    EXPECT_EQ(logout.size(), 1);
    EXPECT_EQ(reload.size(), 1);
    // A view that the registry makes a dialog runs as one.
    QString opened;
    HtmlWidgetModel::Seam::queueAction([&](HtmlWidgetModel* dlg) {
        opened = dlg->widget()->viewKey;
        dlg->OnClose();
    });
    emit obj.ObjMsg(OM_ViewRecShareRsm);
    EXPECT_EQ(opened, u("rec_share_rsm"));
    EXPECT_EQ(passed.size(), 0);

    // Everything else goes on unchanged to the main window, data included.
    const QList<ObjMessage> onward = {RegisteredAccount{u("hr1"), u("pw")},
                                      ObjMessage(12),
                                      MoveBy{3, -4},
                                      ObjMessage(OM_SyncClosed),
                                      TrayTip{u("tip")},
                                      ShowPage{1},
                                      ObjMessage(51),
                                      ObjMessage(200)};
    for (const ObjMessage& m : onward)
        emit obj.ObjMsg(m);
    ASSERT_EQ(passed.size(), onward.size());
    QList<int> types;
    for (const auto& args : passed)
        types << args.at(0).value<ObjMessage>().type();
    EXPECT_EQ(types, (QList<int>{0, 12, 20, 23, 24, 41, 51, 200}));
    const ObjMessage account = message(passed, 0);
    ASSERT_NE(account.data<RegisteredAccount>(), nullptr);
    EXPECT_EQ(account.data<RegisteredAccount>()->userName, u("hr1"));
    const ObjMessage step = message(passed, 2);
    ASSERT_NE(step.data<MoveBy>(), nullptr);
    EXPECT_EQ(step.data<MoveBy>()->dy, -4);
    EXPECT_EQ(message(passed, 4).data<TrayTip>()->text, u("tip"));

    // 42: a recommendation notice with its key (empty without one).
    emit obj.ObjMsg(RecommendTip{u("rec-key")});
    emit obj.ObjMsg(OM_NewRecommendTip);
    ASSERT_EQ(view.sysMsgWnd.messages.size(), 2);
    EXPECT_EQ(view.sysMsgWnd.messages.at(0).kind, 1);
    EXPECT_EQ(view.sysMsgWnd.messages.at(0).extra, u("rec-key"));
    EXPECT_EQ(view.sysMsgWnd.messages.at(1).extra, u(""));
    view.sysMsgWnd.hide();

    // From a worker thread the message is queued and keeps its data.
    passed.clear();
    std::unique_ptr<QThread> worker(QThread::create([&] { emit obj.ObjMsg(TrayTip{u("同步中")}); }));
    worker->start();
    ASSERT_TRUE(worker->wait(5000));
    EXPECT_EQ(passed.size(), 0);
    ASSERT_TRUE(waitUntil([&] { return passed.size() == 1; }));
    EXPECT_EQ(message(passed, 0).data<TrayTip>()->text, u("同步中"));

    // The repeating timer asks for a new synchronisation.
    QTimerEvent tick(view.reloadTimerId);
    QCoreApplication::sendEvent(&view, &tick);
    EXPECT_EQ(reload.size(), 2);

    // The chat tool offline: only the tip.
    MsgBox::queueAnswer(4);
    view.toolClickedSpecial(u("friend"));
    ASSERT_EQ(MsgBox::shownBoxes().size(), 1);
    EXPECT_EQ(MsgBox::shownBoxes().first().text, u("离线模式不提供社交功能!"));
    // So is the password change: said before its dialog opens.
    MsgBox::queueAnswer(4);
    view.showModifyPwd();
    ASSERT_EQ(MsgBox::shownBoxes().size(), 2);
    EXPECT_EQ(MsgBox::shownBoxes().last().text, u("离线模式下无法修改密码!"));
    // A page's 添加好友, 在线沟通 or group chat has no chat to reach offline:
    // said as the tool says it, not left without an answer. What refreshes
    // the chat's own header or a friend's new position asks for nothing.
    for (quint32 kind : {17u, 7u, 15u}) {
        MsgBox::queueAnswer(4);
        emit obj.socialAction(kind, kind == 17u ? QStringList() : QStringList{u("id")});
        EXPECT_EQ(MsgBox::shownBoxes().last().text, u("离线模式不提供社交功能!")) << kind;
    }
    const int said = MsgBox::shownBoxes().size();
    EXPECT_EQ(5, said);
    emit obj.socialAction(18, {u("f"), u("赵强"), u("C++"), u("p"), u("c")});
    emit obj.socialAction(12, {u("王敏")});
    EXPECT_EQ(said, MsgBox::shownBoxes().size());

    // Social actions of the account refresh.
    QSignalSpy social(&view, &MainViewWidget::socialAction);
    view.updateUserStatus(u("张三"), u("/p.png"));
    ASSERT_EQ(social.size(), 2);
    EXPECT_EQ(social.at(0).at(0).toUInt(), 11u);
    EXPECT_EQ(social.at(0).at(1).toStringList(), QStringList{u("/p.png")});
    EXPECT_EQ(social.at(1).at(1).toStringList(), QStringList{u("张三")});
    ctx.removePageObject(u("rsmShare_"));
    delete share;
    TestFactory::sharedKeys().clear();
}

TEST_F(MainViewRouting, MenuPopupOpensAtTheSamePlaceAndHidesOnSelection)
{
    MainViewWidget view(nullptr);
    view.resize(600, 400);
    view.move(30, 40);
    view.show();
    view.HeadClicked();
    const QPoint first = view.menuView->pos();
    EXPECT_TRUE(view.menuView->isVisible());
    view.menuView->hideView();
    view.HeadClicked();
    EXPECT_EQ(view.menuView->pos(), first);
    view.ObjMsgToW(OM_ShowUserinfo);
    EXPECT_FALSE(view.menuView->isVisible());
    AppContext::instance().removePageObject(u("rsmShare_"));
}

// --- system message pop-up -------------------------------------------------

TEST_F(MainViewRouting, SysMsgSlidesStaysFadesAndActsOnTheLastNotice)
{
    SysMsgWnd wnd(nullptr);
    SysMsgRecord rec;
    rec.kind = 2;
    rec.text = u("分享");
    wnd.addMessage(rec);
    EXPECT_TRUE(wnd.isVisible());
    EXPECT_TRUE(wnd.slideTimer.isActive());
    EXPECT_EQ(wnd.pos(), QPoint(wnd.restX, wnd.restY + wnd.height()));
    for (int i = 0; i < wnd.height(); ++i)
        wnd.OnMove();
    EXPECT_EQ(wnd.pos(), QPoint(wnd.restX, wnd.restY));
    EXPECT_FALSE(wnd.slideTimer.isActive());
    EXPECT_TRUE(wnd.stayTimer.isActive());
    for (int i = 0; i < 10; ++i)
        wnd.OnStay();
    EXPECT_TRUE(wnd.fadeTimer.isActive());
    for (int i = 0; i < 9; ++i)
        wnd.OnAlp();
    EXPECT_TRUE(wnd.isVisible());
    wnd.OnAlp(); // the tenth step hides it
    EXPECT_FALSE(wnd.isVisible());

    // The pointer holds the pop-up during the stay and the fade; leaving
    // gives it ten more seconds.
    wnd.addMessage(rec);
    for (int i = 0; i < wnd.height(); ++i)
        wnd.OnMove();
    QEvent enter(QEvent::Enter), leave(QEvent::Leave);
    QCoreApplication::sendEvent(&wnd, &enter);
    EXPECT_TRUE(SysMsgWnd::pointerHeld);
    EXPECT_FALSE(wnd.stayTimer.isActive());
    QCoreApplication::sendEvent(&wnd, &leave);
    EXPECT_FALSE(SysMsgWnd::pointerHeld);
    EXPECT_TRUE(wnd.stayTimer.isActive());
    EXPECT_EQ(wnd.stayTicks, 10);
    for (int i = 0; i < 10; ++i)
        wnd.OnStay();
    wnd.OnAlp();
    QCoreApplication::sendEvent(&wnd, &enter);
    EXPECT_FALSE(wnd.fadeTimer.isActive());
    EXPECT_EQ(wnd.opacity, 1.0);
    QCoreApplication::sendEvent(&wnd, &leave);
    wnd.hide();

    QSignalSpy clicked(&wnd, &SysMsgWnd::msgClicked);
    wnd.OnLook();
    ASSERT_EQ(clicked.size(), 1);
    EXPECT_EQ(message(clicked, 0).type(), int(OM_ViewCanShare));

    // Kind 1 opens the recommendation dialog with its key.
    {
        QStringList opened;
        AppContext::instance().openRecommendation = [&opened](const QString& key) { opened << key; };
        rec.kind = 1;
        rec.extra = u("K-42");
        wnd.addMessage(rec);
        wnd.OnLook();
        AppContext::instance().openRecommendation = nullptr;
        EXPECT_EQ(opened, QStringList{u("K-42")});
        EXPECT_FALSE(wnd.isVisible());
    }

    // Other kinds: nothing, the pop-up stays.
    rec.kind = 5;
    wnd.addMessage(rec);
    wnd.OnLook();
    EXPECT_TRUE(wnd.isVisible());
    wnd.hide();
}

// A notice under the pointer does not go by itself, whether or not the
// pointer's arrival was told to it (it slid up under a resting pointer, or
// the pointer came as it was about to go): the click meant for its × or
// 查看 finds it there, not the list behind it.
TEST_F(MainViewRouting, ANoticeUnderThePointerStays)
{
    SysMsgWnd wnd(nullptr);
    SysMsgRecord rec;
    rec.kind = 2;
    rec.text = u("分享");
    wnd.addMessage(rec);
    for (int i = 0; i < wnd.height(); ++i)
        wnd.OnMove();
    const QPoint away = wnd.frameGeometry().topLeft() - QPoint(50, 50);
    QCursor::setPos(wnd.frameGeometry().center());
    ASSERT_TRUE(wnd.frameGeometry().contains(QCursor::pos()));
    for (int i = 0; i < 20; ++i)
        wnd.OnStay();
    EXPECT_FALSE(wnd.fadeTimer.isActive());
    EXPECT_TRUE(wnd.isVisible());

    QCursor::setPos(away);
    wnd.OnStay();
    EXPECT_TRUE(wnd.fadeTimer.isActive());
    for (int i = 0; i < 9; ++i)
        wnd.OnAlp();
    // The pointer comes as it is about to go: it stays, whole again.
    QCursor::setPos(wnd.frameGeometry().center());
    wnd.OnAlp();
    EXPECT_TRUE(wnd.isVisible());
    EXPECT_FALSE(wnd.fadeTimer.isActive());
    EXPECT_EQ(wnd.opacity, 1.0);

    // Once the pointer has gone it goes as usual.
    QCursor::setPos(away);
    for (int i = 0; i < 10 && !wnd.fadeTimer.isActive(); ++i)
        wnd.OnStay();
    ASSERT_TRUE(wnd.fadeTimer.isActive());
    for (int i = 0; i < 10; ++i)
        wnd.OnAlp();
    EXPECT_FALSE(wnd.isVisible());
}

// The two notices the main view raises carry their heading inside the text,
// each with its own wording, and keep what "查看" acts on.
TEST_F(MainViewRouting, TheRecommendationAndShareNoticesReadAsTheirOwnTexts)
{
    MainViewWidget view(nullptr);
    SysMsgWnd* wnd = &view.sysMsgWnd;
    view.ObjMsgToW(ObjMessage(RecommendTip{u("m-1")}));
    ASSERT_TRUE(wnd->isVisible());
    EXPECT_EQ(wnd->textEdit->toPlainText(), u("\n\n温馨提示:\n      您发布的职位收到新的简历推荐,请点击页面查看！"));
    EXPECT_EQ(wnd->messages.last().kind, 1);
    EXPECT_EQ(wnd->messages.last().extra, u("m-1"));

    view.showShareRecommendation(u("3"));
    EXPECT_EQ(wnd->textEdit->toPlainText(),
              u("\n\n分享简历:\n      您有简历符合好友发布的招聘要求，将简历分享给好友。"));
    EXPECT_EQ(wnd->messages.last().kind, 2);
    EXPECT_EQ(wnd->messages.last().extra, u("3"));

    // No answer, no notice.
    view.showShareRecommendation(QString());
    EXPECT_EQ(wnd->messages.size(), 2);
    wnd->hide();
}

// --- synchronisation page object --------------------------------------------

namespace {
struct SyncFixture
{
    SyncFixture()
    {
        Obj_UserDataLoading::resetProgressStateForTest();
        Obj_UserDataLoading::lingerMs = 100;
        view.page()->mainFrame()->setHtml(u("<script>var calls=[];function setTxt(a,b){calls.push('txt:'+a+'|'+b);}"
                                            "function setPercent(p){calls.push('pct:'+p);}</script>"));
        obj.views.insert(0, &view);
    }
    QStringList calls() { return view.page()->mainFrame()->evaluateJavaScript(u("calls")).toStringList(); }
    QWebView view;
    Obj_UserDataLoading obj;
};

QList<int> types(const QList<QList<QVariant>>& spy)
{
    QList<int> out;
    for (const auto& args : spy)
        out << args.at(0).value<ObjMessage>().type();
    return out;
}
} // namespace

TEST(UserDataLoading, ProgressReportsFeedTheTrayAndPopupsOnce)
{
    SyncFixture f;
    QSignalSpy spy(&f.obj, &Obj_Base::ObjMsg);
    auto report = [&](int pct, const char* count, const char* msg) {
        Obj_UserDataLoading::onSyncProgress(&f.obj, pct, u(count), u(msg));
    };
    report(10, "", "目录");
    report(0, "0/12", "开始");
    report(50, "6/12", "一半");
    report(100, "12", "完成");
    EXPECT_EQ(types(spy), (QList<int>{OM_TrayTip, OM_TrayTip, OM_TrayPopup, OM_TrayTip, OM_TrayTip, OM_TrayPopup}));
    EXPECT_EQ(message(spy, 0).data<TrayTip>()->text, u("目录"));
    EXPECT_EQ(message(spy, 2).data<TrayPopup>()->lines, QStringList{u("正在同步简历:0/12份。")});
    EXPECT_EQ(message(spy, 5).data<TrayPopup>()->lines,
              (QStringList{u("       同步完成！"), u("  此次共同步了12份简历。  ")}));
}

// A run whose reports show nothing under way (no intermediate percentage,
// no count) says nothing: no tool tip, no page. The first report that shows
// a synchronisation under way speaks, and everything after it.
TEST(UserDataLoading, ReportsOfARunThatShowsNothingUnderWayAreHeld)
{
    SyncFixture f;
    QSignalSpy spy(&f.obj, &Obj_Base::ObjMsg);
    QSignalSpy page(&f.obj, &Obj_UserDataLoading::showProgress);
    for (const auto& r :
         {std::make_pair(100, "开始同步目录数据..."), std::make_pair(0, "正在获取服务端简历数据,已收到50条..."),
          std::make_pair(100, "同步完成,此次一共同步了0份简历!")})
        Obj_UserDataLoading::onSyncProgress(&f.obj, r.first, QString(), u(r.second));
    EXPECT_TRUE(types(spy).isEmpty());
    EXPECT_EQ(page.count(), 0);
    int percent = 0;
    QString message;
    Obj_UserDataLoading::progressState(&percent, &message);
    EXPECT_EQ(message, QString());

    Obj_UserDataLoading::onSyncProgress(&f.obj, 0, u("0/3"), u("正在同步简历数据0/3份"));
    Obj_UserDataLoading::onSyncProgress(&f.obj, 100, QString(), u("同步完成"));
    EXPECT_EQ(types(spy), (QList<int>{OM_TrayTip, OM_TrayPopup, OM_TrayTip}));
    Obj_UserDataLoading::progressState(&percent, &message);
    EXPECT_EQ(message, u("同步完成"));
}

TEST(UserDataLoading, ShowProgressWritesThePageAndBringsTheDialogOnce)
{
    SyncFixture f;
    QSignalSpy spy(&f.obj, &Obj_Base::ObjMsg);
    Obj_UserDataLoading::onSyncProgress(nullptr, 37, QString(), u("第3份"));
    f.obj.ShowProgress();
    EXPECT_EQ(f.calls(), (QStringList{u("txt:正在将您的人才库简历与服务器简历进行同步|第3份"), u("pct:37%%")}));
    f.obj.ShowProgress();
    // Offline: never brought into view (and only considered once).
    EXPECT_TRUE(types(spy).isEmpty());
    Obj_UserDataLoading::onSyncProgress(nullptr, 100, QString(), u("完成"));
    f.obj.ShowProgress();
    EXPECT_EQ(f.calls().mid(4), (QStringList{u("txt:完成|"), u("pct:100%%")}));
}

TEST(UserDataLoading, ReloadsDuringARunGiveOneMoreRunAndCloseHidesWhileRunning)
{
    SyncFixture f;
    // The run emits from its worker thread.
    QueuedSpy spy(&f.obj, &Obj_Base::ObjMsg);
    int finished = 0;
    QObject::connect(&f.obj, &QThread::finished, &spy, [&] { ++finished; });
    f.obj.pageLoaded();
    ASSERT_TRUE(f.obj.isRunning());
    f.obj.ReLoad();
    f.obj.ReLoad();
    f.obj.ReLoad();
    f.obj.closeEvent();
    ASSERT_TRUE(waitUntil([&] { return types(spy).count(OM_StartTimer) == 2 && !f.obj.isRunning(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(types(spy).count(OM_StartTimer), 2);
    EXPECT_EQ(finished, 2);
    EXPECT_EQ(types(spy).first(), int(OM_Hide));
    f.obj.closeEvent();
    EXPECT_EQ(types(spy).last(), int(OM_Close));
    EXPECT_EQ(f.calls().first(), u("txt:正在将您的人才库简历与服务器简历进行同步|"));
}
