/*
 * Hosts real pages in HtmlWidget and its dialogs and checks how view, page object and script work
 * together. A case writes a view registry and pages into a temporary application folder, builds
 * the widget, and follows the load through the events that a RecordingObj keeps and through values
 * read back from the page's JavaScript. Loads and worker runs end asynchronously, so a case waits
 * for an event or a counter before it asserts. Messages sent by a page object move, resize, close
 * or switch its host. The last case holds work on latches to fix the moment at which AppContext
 * shuts down.
 */
#include "FrameworkTestSupport.h"

#include "app/framework/HtmlWidget.h"
#include "app/framework/HtmlWidgetModel.h"
#include "app/framework/ObjMsgType.h"
#include "tests/support/TestText.h"

#include <QScreen>
#include <QApplication>
#include <QDesktopWidget>
#include <QDir>
#include <QMimeData>
#include <QTest>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWebFrame>
#include <QWebView>
#include <gtest/gtest.h>

namespace {

// The cast is valid because TestFactory makes these objects; a page that has no object yet gives
// null, which callers check where it matters. The index must exist.
RecordingObj* objOf(HtmlWidget& w, int page)
{
    return static_cast<RecordingObj*>(w.pages.at(page)->pageObject);
}

// Runs the script at once and gives back the value of its last expression, so it serves both to
// act on a page and to read its state.
QVariant js(QWebView* view, const QString& script)
{
    return view->page()->mainFrame()->evaluateJavaScript(script);
}

// Work that a test holds until it opens the latch.
struct Latch
{
    // Atomic, because the test sets it while a worker thread polls it.
    std::atomic<bool> open{false};
    // Counts the bodies that have begun, so that a test can wait until work is really under way
    // before it shuts down or deletes something.
    std::atomic<int> entered{0};
};

// A page object whose load ends when it is stopped or, heedless, only when
// its latch opens; its actions end when their latch opens.
class HeldWorkObj : public Obj_Base
{
public:
    HeldWorkObj() : Obj_Base(u("held"), nullptr) {}
    // The latch is passed as a bare pointer to the worker, so it has to live until the work has
    // ended.
    void load(Latch* latch, bool heedless)
    {
        startLoad(
            latch,
            [heedless](Latch* l, const StopFlag& stop) {
                ++l->entered;
                // A heedless load does not even ask for the stop flag, so opening the latch is the
                // one way to end it. An ordinary load leaves on whichever comes first.
                while (!l->open && (heedless || !stop()))
                    QThread::msleep(2);
            },
            [this](Latch*) { ++handed; });
    }
    // The result tells whether the action was taken on. By default a second one is refused while
    // the first runs; with Queue it waits behind it.
    bool act(Latch* latch, WhenBusy whenBusy = WhenBusy::Refuse)
    {
        return startAction(
            latch,
            [](Latch* l) {
                ++l->entered;
                while (!l->open)
                    QThread::msleep(2);
            },
            [this](Latch*, const QString&) { ++handed; }, whenBusy);
    }
    // Shared by loads and actions: one more for each end handed back to the object. A plain int is
    // enough, as the ends arrive through the event loop of the test's own thread.
    int handed = 0;
};

class PageHosting : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Has to come before the first HtmlWidget is built, since the factory supplies its page
        // objects.
        TestFactory::install();
        // The keys are static and some tests add to them; left over, they would make a later test
        // share objects unexpectedly.
        TestFactory::sharedKeys().clear();
        dir.writeFile(u("html/a.html"), recordingPage(u("rec")));
        dir.writeFile(u("html/b.html"), recordingPage(u("rec")));
        dir.writeFile(u("html/c.html"), recordingPage(u("rec")));
    }
    // A fresh folder for each test, made before SetUp() writes the pages into it.
    TempAppDir dir;
};

} // namespace

TEST_F(PageHosting, HooksRunInOrderAndScriptsReachTheObject)
{
    // The empty entry between the commas still takes an index, so b.html is page 2. The path of
    // page 1 is then the bare html folder.
    writeViews(dir, u("<view key='v'><html>a.html,,b.html</html></view>"));
    HtmlWidget w(u("v"), false, nullptr);
    ASSERT_EQ(w.pages.size(), 3);
    EXPECT_EQ(w.pages.at(1)->path, dir.path() + u("/html/"));
    EXPECT_EQ(w.pages.at(2)->path, dir.path() + u("/html/b.html"));
    EXPECT_EQ(w.pages.at(0)->pageObject, nullptr); // nothing before showPage

    // An index below the range selects page 0, as one above it does further down.
    w.showPage(-1);
    RecordingObj* obj0 = objOf(w, 0);
    ASSERT_NE(obj0, nullptr);
    ASSERT_TRUE(waitUntil([&] { return obj0->events.contains(u("pageShown:0")); }));
    // Exposed before its scripts ran; the page's call returned a value.
    EXPECT_EQ(obj0->events, (QStringList{u("beforeExpose"), u("echo:hi"), u("pageLoaded"), u("pageShown:0")}));
    EXPECT_EQ(js(w.pages.at(0)->view, u("answer")).toString(), u("hi!"));

    // Page 2, then back to 0: no reload, curTag follows, the others hidden.
    w.showPage(2);
    RecordingObj* obj2 = objOf(w, 2);
    ASSERT_TRUE(waitUntil([&] { return obj2->events.contains(u("pageShown:2")); }));
    EXPECT_NE(obj0, obj2);
    // Showing another page tells the former one's object that it is hidden.
    EXPECT_EQ(obj0->events.last(), u("pageHidden"));
    obj0->events.clear();
    obj2->events.clear();
    w.showPage(0);
    // Neither beforeExpose nor pageLoaded comes again, which is how a reload would show.
    EXPECT_EQ(obj0->events, (QStringList{u("pageShown:0")}));
    EXPECT_EQ(obj2->events, (QStringList{u("pageHidden")}));
    EXPECT_FALSE(w.pages.at(2)->view->isVisibleTo(&w));

    // Out of range selects page 0.
    w.showPage(5);
    EXPECT_EQ(w.currentPage, 0);

    // Element access goes to the current view.
    EXPECT_EQ(obj0->getElementValue(u("f")), u("start"));
    // The bytes are the UTF-8 form of the character expected on the next line, so the std::string
    // variant must decode them as UTF-8.
    obj0->setElementValue(std::string("f"), std::string("\xe6\x96\xb0"));
    EXPECT_EQ(obj0->getElementValue(u("f")), u("新"));
    // An element that does not exist reads as empty and raises no error.
    EXPECT_EQ(obj0->getElementValue(u("missing")), u(""));
}

TEST_F(PageHosting, CallsMadeWhileThePageLoadsReachItAfterTheLoadInOrder)
{
    // The page calls its object while it is parsed, and the object calls a
    // function the page defines only further down.
    dir.writeFile(u("html/late.html"),
                  QByteArray("<html><head><script>var log=[];function got(v){log.push('got:'+v);}</script></head>"
                             "<body><script>rec.tell(\"late('parsing')\");</script>"
                             "<script>function late(v){log.push('late:'+v);}</script></body></html>"));
    writeViews(dir, u("<view key='v'><html>late.html</html></view>"));
    QStringList errors;
    // A call that reached the page too early would fail inside the script, where no assertion sees
    // it, so script errors are collected here. The former sink is put back at the end because this
    // one refers to a local list.
    PageScripts::ErrorSink before = PageScripts::setErrorSink([&](const QString& e) { errors << e; });
    HtmlWidget w(u("v"), false, nullptr);
    w.showPage(0);
    RecordingObj* obj = objOf(w, 0);
    ASSERT_NE(obj, nullptr);
    // Before the page has arrived.
    obj->tell(u("got('a')"));
    obj->tell(u("late('b')"));
    ASSERT_TRUE(waitUntil([&] { return obj->events.contains(u("pageShown:0")); }));
    // The two calls made before the page arrived come first, and the one made during parsing comes
    // last, although late was not yet defined when it was asked for.
    EXPECT_EQ(js(w.pages.at(0)->view, u("log.join(',')")).toString(), u("got:a,late:b,late:parsing"));
    // Once loaded, a call runs at once.
    obj->tell(u("got('c')"));
    EXPECT_EQ(js(w.pages.at(0)->view, u("log.join(',')")).toString(), u("got:a,late:b,late:parsing,got:c"));
    PageScripts::setErrorSink(before);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u("\n")).toStdString();
}

TEST_F(PageHosting, PageObjectsAreNotExposedOutsideTheApplicationFolder)
{
    QTemporaryDir outside;
    QFile f(outside.filePath(u("x.html")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(recordingPage(u("rec")));
    f.close();
    // Written relative to the html folder, so the registry entry climbs out of it with ".." and
    // leads to a file that does exist.
    const QString rel = QDir(dir.path() + u("/html")).relativeFilePath(outside.filePath(u("x.html")));
    writeViews(dir, u("<view key='out'><html>") + rel + u("</html></view>"));
    // With true the constructor shows page 0 itself, so the object is there without a call of
    // showPage.
    HtmlWidget w(u("out"), true, nullptr);
    RecordingObj* obj = objOf(w, 0);
    ASSERT_NE(obj, nullptr);
    // Not one of the client's pages: the view does not even show it.
    QSignalSpy started(w.pages.at(0)->view->page()->mainFrame(), &QWebFrame::loadStarted);
    // The condition cannot become true, so this waits the full 300 ms and gives a load the time to
    // begin.
    waitUntil([] { return false; }, 300);
    EXPECT_EQ(started.count(), 0);
    EXPECT_TRUE(js(w.pages.at(0)->view, u("typeof answer")).toString() == u("undefined"));
    EXPECT_FALSE(obj->events.contains(u("beforeExpose")));

    // This page is really written, so its refusal below comes from where it lies and not from a
    // missing file.
    dir.writeFile(u("ini/x.html"), recordingPage(u("rec")));
    EXPECT_TRUE(HtmlWidget::isLocalPageUrl(QUrl::fromLocalFile(dir.path() + u("/html/a.html"))));
    // The ".." is resolved before the place is judged, so a detour that ends in the html folder is
    // accepted.
    EXPECT_TRUE(HtmlWidget::isLocalPageUrl(QUrl::fromLocalFile(dir.path() + u("/html/../html/a.html"))));
    EXPECT_FALSE(HtmlWidget::isLocalPageUrl(QUrl::fromLocalFile(dir.path() + u("/html/missing.html"))));
    EXPECT_FALSE(HtmlWidget::isLocalPageUrl(QUrl::fromLocalFile(dir.path() + u("/ini/x.html"))));
    EXPECT_FALSE(HtmlWidget::isLocalPageUrl(QUrl(u("qrc:/html/x.html"))));
    EXPECT_FALSE(HtmlWidget::isLocalPageUrl(QUrl(u("http://127.0.0.1/a.html"))));
    EXPECT_FALSE(HtmlWidget::isLocalPageUrl(QUrl::fromLocalFile(dir.path() + u("/../evil.html"))));
}

namespace {
// Drops local files on a widget as a file manager would.
void dropFiles(QWidget* on, const QStringList& paths)
{
    // May live on the stack, since sendEvent delivers the events before it returns.
    QMimeData mime;
    QList<QUrl> urls;
    for (const QString& p : paths)
        urls << QUrl::fromLocalFile(p);
    mime.setUrls(urls);
    const QPoint at = on->rect().center();
    // Enter and move come before the drop as in a real drag, because the receiver decides on them
    // whether it takes the data.
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(on, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(on, &move);
    QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(on, &drop);
}
} // namespace

TEST_F(PageHosting, AViewShowsItsOwnPageAndNothingElse)
{
    dir.writeFile(u("outside.html"), "<html><body><p id='x'>outside</p></body></html>");
    const QString outside = dir.path() + u("/outside.html");
    // A plain web view loads what is dropped on it: the drop is real.
    {
        QWebView plain;
        plain.resize(400, 300);
        plain.show();
        plain.setHtml(u("<p>plain</p>"));
        dropFiles(&plain, {outside});
        // Proves that the simulated drop works. Without it, a view that ignores the drop below
        // would prove nothing.
        ASSERT_TRUE(waitUntil([&] { return plain.url() == QUrl::fromLocalFile(outside); }));
    }

    writeViews(dir, u("<view key='v'><html>a.html</html></view>"));
    HtmlWidget w(u("v"), true, nullptr);
    // The view needs a size and has to be shown, so that links have positions on which a click can
    // land.
    w.resize(400, 300);
    w.show();
    RecordingObj* obj = objOf(w, 0);
    ASSERT_TRUE(waitUntil([&] { return obj->events.contains(u("pageShown:0")); }));
    QWebView* view = w.pages.at(0)->view;
    QWebFrame* frame = view->page()->mainFrame();
    const QUrl own = frame->url();
    // stillHere lives in the window object and is lost when the document is replaced, so it
    // reveals a reload even of the same address. Each new link is put at the top of the body,
    // where it stays in sight.
    js(view, u("window.stillHere = 1;"
               "function link(id, href, target) {"
               "  var a = document.createElement('a'); a.id = id; a.href = href; a.textContent = id;"
               "  if (target) a.target = target;"
               "  a.style.display = 'block'; a.style.height = '20px';"
               "  document.body.insertBefore(a, document.body.firstChild);"
               "}"));
    // Created after the page's own load, so the count begins at 0.
    QSignalSpy started(frame, &QWebFrame::loadStarted);
    // Waits first, since a navigation would begin later from the event loop. The fragment is taken
    // off the address because a jump inside the page changes it legitimately.
    auto stays = [&](const char* what) {
        waitUntil([] { return false; }, 300);
        EXPECT_EQ(started.count(), 0) << what;
        EXPECT_EQ(frame->url().adjusted(QUrl::RemoveFragment), own) << what;
        EXPECT_EQ(js(view, u("window.stillHere")).toInt(), 1) << what;
    };
    // Asks the page for the link's place and clicks 5 pixels from its left edge at half its
    // height. The page's coordinates serve as the view's because it is not scrolled.
    auto click = [&](const QString& id) {
        const QStringList xy = js(view,
                                  u("(function () { var r = document.getElementById('%1').getBoundingClientRect();"
                                    "return Math.floor(r.left + 5) + ',' + Math.floor(r.top + r.height / 2); })()")
                                      .arg(id))
                                   .toString()
                                   .split(QLatin1Char(','));
        ASSERT_EQ(xy.size(), 2);
        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, QPoint(xy[0].toInt(), xy[1].toInt()));
    };

    dropFiles(view, {outside});
    stays("a dropped file");
    dropFiles(view, {dir.path() + u("/html/b.html")});
    stays("a dropped page of the client");

    // A local file outside the html folder, another page of the client, a network address, and the
    // page's own address with a query added; even the last would be a new load.
    const QStringList targets{QUrl::fromLocalFile(outside).toString(), u("b.html"), u("http://127.0.0.1:9/x.html"),
                              own.toString() + u("?again")};
    for (int i = 0; i < targets.size(); ++i) {
        // The index makes the ids unique, so the lookup finds the link of this round and not an
        // earlier one.
        js(view, u("link('l%1', '%2')").arg(i).arg(targets[i]));
        click(u("l%1").arg(i));
        stays(qPrintable(u("a link to ") + targets[i]));
        js(view, u("link('n%1', '%2', '_blank')").arg(i).arg(targets[i]));
        click(u("n%1").arg(i));
        stays(qPrintable(u("a link to a new window: ") + targets[i]));
        js(view, u("location.href = '%1'").arg(targets[i]));
        stays(qPrintable(u("a change of location to ") + targets[i]));
        // window.open gives null when no window is made, which the script turns into 'none'.
        EXPECT_EQ(
            js(view, u("(function () { var w = window.open('%1'); return w ? typeof w : 'none'; })()").arg(targets[i]))
                .toString(),
            u("none"))
            << targets[i].toStdString();
        stays(qPrintable(u("window.open of ") + targets[i]));
    }
    // Its own page still reaches its object; a jump inside it is no load.
    js(view, u("location.hash = '#down'"));
    stays("a jump inside the page");
    EXPECT_EQ(js(view, u("rec.echo('again')")).toString(), u("again!"));
    // Still one exposure, the one from the first load.
    EXPECT_EQ(obj->events.count(u("beforeExpose")), 1);
}

TEST_F(PageHosting, DataRequestsDuringARunAreDroppedAndResultsReachTheShownPage)
{
    writeViews(dir, u("<view key='v'><html>a.html,b.html</html></view>"));
    // Entered before the widget is built, so that the factory already knows the key when the first
    // page asks for its object.
    TestFactory::sharedKeys() << u("v");
    HtmlWidget w(u("v"), true, nullptr);
    auto* obj = objOf(w, 0);
    ASSERT_TRUE(waitUntil([&] { return obj->events.contains(u("pageShown:0")); }));
    w.showPage(1);
    ASSERT_EQ(objOf(w, 1), obj); // one shared object for both pages
    ASSERT_TRUE(waitUntil([&] { return obj->events.contains(u("pageShown:1")); }));
    QWebView* v0 = w.pages.at(0)->view;
    QWebView* v1 = w.pages.at(1)->view;

    // Two quick calls from the page: one run.
    js(v1, u("rec.requestData(); rec.requestData();"));
    // Switching pages during the run sends the result to the page shown.
    w.showPage(0);
    // The end of the run arrives asynchronously, so the page's own log is polled until the last
    // entry is there.
    ASSERT_TRUE(waitUntil([&] { return js(v0, u("log.join(',')")).toString().contains(u("dataLoaded")); }));
    EXPECT_EQ(obj->runs.load(), 1);
    // The start was told to page 1, which was shown at that time; the result went to page 0, and
    // page 1 got nothing further.
    EXPECT_EQ(js(v1, u("log.join(',')")).toString(), u("dataLoading"));
    EXPECT_EQ(js(v0, u("log.join(',')")).toString(), u("got:end,dataLoaded"));

    // A reload asked for inside ThreadRunEnd starts a new run.
    obj->reloadsFromRunEnd = 1;
    obj->requestData();
    // runs keeps counting: one from before, one asked for here, and one that this run's end asks
    // for make 3. Waiting for the thread as well keeps the widget from being destroyed in the
    // middle of a run.
    ASSERT_TRUE(waitUntil([&] { return obj->runs.load() == 3 && !obj->isRunning(); }));
    QCoreApplication::processEvents();
}

TEST_F(PageHosting, WindowSlotsSendTheirMessages)
{
    RecordingObj obj;
    QSignalSpy spy(&obj, &Obj_Base::ObjMsg);
    struct Case
    {
        const char* dx;
        const char* dy;
        bool sent;
        int x;
        int y;
    };
    // Up to 50 in either direction is passed on, and 51 on one axis drops the whole move. A text
    // that is no number counts as 0, so "abc" with "3" still moves by 3 downwards.
    const Case cases[] = {
        {"50", "-50", true, 50, -50},
        {"51", "0", false, 0, 0},
        {"0", "-51", false, 0, 0},
        {"abc", "3", true, 0, 3},
    };
    for (const Case& c : cases) {
        spy.clear();
        obj.onmousemove(u(c.dx), u(c.dy));
        // Asserted, since the lines below read the first message.
        ASSERT_EQ(spy.size(), c.sent ? 1 : 0) << c.dx << "," << c.dy;
        if (c.sent) {
            const ObjMessage sent = spy.at(0).at(0).value<ObjMessage>();
            EXPECT_EQ(sent.type(), int(OM_MoveBy));
            // data gives null when the message carries another type, so this comes before the
            // fields are read.
            ASSERT_NE(sent.data<MoveBy>(), nullptr);
            EXPECT_EQ(sent.data<MoveBy>()->dx, c.x);
            EXPECT_EQ(sent.data<MoveBy>()->dy, c.y);
        }
    }
    // The last row of the table left a message in the spy.
    spy.clear();
    obj.close();
    obj.small();
    obj.hide();
    ASSERT_EQ(spy.size(), 3);
    EXPECT_EQ(spy.at(0).at(0).value<ObjMessage>().type(), int(OM_Close));
    EXPECT_EQ(spy.at(1).at(0).value<ObjMessage>().type(), int(OM_Minimize));
    EXPECT_EQ(spy.at(2).at(0).value<ObjMessage>().type(), int(OM_Hide));

    // Constructing a page object resets the import start folder.
    Obj_Base::lastImportFilePath = u("/tmp/x");
    RecordingObj other;
    EXPECT_EQ(Obj_Base::lastImportFilePath, u("/"));
}

TEST_F(PageHosting, ShowPageMessageSwitchesOnlyToAnotherValidPage)
{
    writeViews(dir, u("<view key='v'><html>a.html,b.html</html></view>"));
    HtmlWidget w(u("v"), true, nullptr);
    auto* obj0 = objOf(w, 0);
    ASSERT_TRUE(waitUntil([&] { return obj0->events.contains(u("pageShown:0")); }));
    // Drops the events of the first load, so that what follows comes from the switching alone.
    obj0->events.clear();
    emit obj0->ObjMsg(ShowPage{0});
    EXPECT_TRUE(obj0->events.isEmpty()); // current page: nothing
    emit obj0->ObjMsg(ShowPage{7});
    EXPECT_EQ(w.currentPage, 0);    // invalid: ignored
    emit obj0->ObjMsg(OM_ShowPage); // no index: ignored
    EXPECT_EQ(w.currentPage, 0);
    emit obj0->ObjMsg(ShowPage{1});
    EXPECT_EQ(w.currentPage, 1);
    // The switch happened during the emit, so no waiting is needed before this check.
    EXPECT_EQ(obj0->events, (QStringList{u("pageHidden")}));
}

TEST_F(PageHosting, ReleaseDeletesSharedObjectsOnceAndOthersWithTheirPages)
{
    writeViews(dir, u("<view key='shared'><html>a.html,b.html,c.html</html></view>"
                      "<view key='sep'><html>a.html,b.html,c.html</html></view>"));
    TestFactory::sharedKeys() << u("shared");
    AppContext& ctx = AppContext::instance();
    // The counter is static and runs on across tests, so only the differences from here mean
    // anything.
    const int before = RecordingObj::destroyed;
    {
        HtmlWidget w(u("shared"), true, nullptr);
        w.showPage(1);
        w.showPage(2);
        EXPECT_EQ(objOf(w, 0), objOf(w, 2));
        EXPECT_EQ(ctx.registeredPageObject(u("shared")), objOf(w, 0));
        // A second widget showing the same shared object keeps it alive.
        {
            HtmlWidget second(u("shared"), true, nullptr);
            EXPECT_EQ(objOf(second, 0), objOf(w, 0));
        }
        EXPECT_EQ(RecordingObj::destroyed, before);
        EXPECT_EQ(ctx.registeredPageObject(u("shared")), objOf(w, 0));
    }
    // Three pages used the object, yet it is deleted once, and only with the last widget that
    // showed it.
    EXPECT_EQ(RecordingObj::destroyed, before + 1);
    EXPECT_EQ(ctx.registeredPageObject(u("shared")), nullptr);

    {
        HtmlWidget w(u("sep"), true, nullptr);
        w.showPage(1);
        w.showPage(2);
        EXPECT_NE(objOf(w, 0), objOf(w, 1));
        // With separate objects the view's key stands for the object of the first page.
        EXPECT_EQ(ctx.registeredPageObject(u("sep")), objOf(w, 0));
    }
    // One shared object and three separate ones make 4.
    EXPECT_EQ(RecordingObj::destroyed, before + 4);
    EXPECT_EQ(ctx.registeredPageObject(u("sep")), nullptr);
}

TEST_F(PageHosting, UrlViewsHaveNoPageObject)
{
    // The type and url make this a web view: the two html entries still give two pages, but no
    // objects are made for them.
    writeViews(dir, u("<view key='web' type='2' url='about:blank'><html>a.html,b.html</html></view>"));
    HtmlWidget w(u("web"), true, nullptr);
    w.showPage(1);
    w.showPage(0);
    EXPECT_EQ(w.pages.at(0)->pageObject, nullptr);
    EXPECT_EQ(w.pages.at(1)->pageObject, nullptr);
    EXPECT_TRUE(w.pages.at(0)->loaded);
    EXPECT_TRUE(w.pages.at(0)->view->isVisibleTo(&w));
    w.loadFinished(true, 0); // nothing to call
    w.loadObj(0);
}

// --- page dialogs ---------------------------------------------------------

TEST_F(PageHosting, ModelDialogSizesMovesResizesAndClosesOnce)
{
    writeViews(dir, u("<view key='dlg' width='400' height='300'><html>a.html</html><title>T</title></view>"
                      "<view key='chatRecord' width='400' height='300'><html>a.html</html></view>"));
    HtmlWidgetModel dlg(u("dlg"), nullptr);
    // The frame adds 16 pixels in both directions: 400 by 300 becomes 416 by 316. The chatRecord
    // view below gets just 2.
    EXPECT_EQ(dlg.size(), QSize(416, 316));
    const QRect d = QApplication::desktop()->geometry();
    EXPECT_EQ(dlg.pos(), QPoint((d.width() - 416) / 2, (d.height() - 316) / 2));
    EXPECT_TRUE(dlg.testAttribute(Qt::WA_TranslucentBackground));
    EXPECT_EQ(dlg.windowTitle(), u("T"));
    {
        HtmlWidgetModel chat(u("chatRecord"), nullptr);
        EXPECT_EQ(chat.size(), QSize(402, 302));
        EXPECT_FALSE(chat.testAttribute(Qt::WA_TranslucentBackground));
    }

    auto* obj = static_cast<RecordingObj*>(dlg.pageObject());
    ASSERT_NE(obj, nullptr);
    dlg.move(5, 5);
    obj->onmousemove(u("10"), u("10")); // routed by the page host's connection
    EXPECT_EQ(dlg.pos(), QPoint(15, 15));
    dlg.move(5, 5);
    // Would put the left edge at 5 - 10 = -5, so the move is refused and the dialog stays where it
    // is.
    obj->onmousemove(u("-10"), u("0"));
    EXPECT_EQ(dlg.pos(), QPoint(5, 5));

    // One pixel too wide refuses the message as a whole, and the valid height is not taken either.
    // 2048 is still accepted and gives 2048 + 16 = 2064.
    emit obj->ObjMsg(PageSize{2049, 100});
    EXPECT_EQ(dlg.size(), QSize(416, 316));
    emit obj->ObjMsg(PageSize{2048, 100});
    EXPECT_EQ(dlg.size(), QSize(2064, 116));

    QSignalSpy finished(&dlg, &QDialog::finished);
    dlg.show();
    obj->close();
    EXPECT_TRUE(dlg.isClosedOnce());
    EXPECT_FALSE(dlg.isVisible());
    // Shown directly and not through its page's message, so the dialog still counts as closed and
    // the next close is ignored.
    dlg.show();
    obj->close(); // second close does nothing
    EXPECT_TRUE(dlg.isVisible());
    dlg.hide();

    // Shown again by its own page (the synchronisation's dialog after a
    // failed pass), its close button closes it again, every time.
    for (int round = 0; round < 2; ++round) {
        // This message makes the dialog closable again, which a plain show() does not do.
        emit obj->ObjMsg(ObjMessage(OM_CenterShow));
        EXPECT_TRUE(dlg.isVisible());
        obj->close();
        EXPECT_FALSE(dlg.isVisible()) << round;
    }
}

// A dialog its page brings up while the recruiter works is a notice of the
// window: in the lower right corner of the screen, taking its clicks, and
// there until it is closed (its run's end does not hide it).
TEST_F(PageHosting, ADialogBroughtUpByItsPageStandsAsANotice)
{
    writeViews(dir, u("<view key='dlg' width='200' height='100'><html>a.html</html><title>T</title></view>"));
    HtmlWidgetModel dlg(u("dlg"), nullptr);
    auto* obj = static_cast<RecordingObj*>(dlg.pageObject());
    ASSERT_NE(obj, nullptr);
    QWidget window;
    // Has to be set before the page brings the dialog up, as it changes where and how the dialog
    // appears.
    dlg.standAsNoticeOf(&window);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();

    // One window covers the upper left quarter and one the whole area. The dialog must stand in
    // the same corner for both, so its place comes from the screen and not from the window.
    const QRect windows[] = {QRect(area.left(), area.top(), area.width() / 2, area.height() / 2), area};
    for (const QRect& at : windows) {
        SCOPED_TRACE(at.width());
        window.setGeometry(at);
        window.show();
        emit obj->ObjMsg(ObjMessage(OM_CenterShow));
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_FALSE(dlg.windowFlags().testFlag(Qt::WindowTransparentForInput));
        EXPECT_TRUE(area.contains(dlg.frameGeometry()));
        EXPECT_EQ(dlg.frameGeometry().bottomRight(), area.bottomRight());
        // This message must not hide a dialog that stands as a notice.
        emit obj->ObjMsg(ObjMessage(OM_StartTimer));
        EXPECT_TRUE(dlg.isVisible());
        obj->close();
        EXPECT_FALSE(dlg.isVisible());
    }
}

TEST_F(PageHosting, ExDialogRefusesToCloseWhileItsObjectWorks)
{
    writeViews(dir, u("<view key='ex' width='300' height='200'><html>a.html</html></view>"
                      "<view key='tip' type='4' width='120' height='40'><html>a.html</html></view>"));
    {
        // Type 4 gives a tool tip: it has no close button and no frame added, so its size is the
        // registry's 120 by 40.
        HtmlWidgetModelEx tip(u("tip"), nullptr);
        EXPECT_TRUE(tip.isToolTipKind());
        EXPECT_EQ(tip.size(), QSize(120, 40));
        EXPECT_EQ(tip.closeBtn(), nullptr);
        EXPECT_TRUE(tip.windowFlags() & Qt::ToolTip);
    }
    HtmlWidgetModelEx dlg(u("ex"), nullptr);
    auto* obj = static_cast<RecordingObj*>(dlg.pageObject());
    ASSERT_NE(obj, nullptr);
    EXPECT_EQ(dlg.widget()->geometry().size(), QSize(300, 200));
    dlg.show();
    // Set before the run starts, so that the worker sees it and stays busy until it is asked to
    // stop.
    obj->loopUntilStopped = true;
    obj->requestData();
    ASSERT_TRUE(waitUntil([&] { return obj->runs.load() == 1; }));
    // The close request is refused because the worker still runs; closing would take the object
    // away from under it.
    obj->close();
    EXPECT_TRUE(dlg.isVisible());
    obj->requestInterruption();
    // wait gives false when the time runs out, so a worker that ignores the request fails here and
    // does not hang the test.
    ASSERT_TRUE(obj->wait(5000));
    obj->close();
    EXPECT_FALSE(dlg.isVisible());
}

TEST_F(PageHosting, DestroyingADialogStopsItsObjectsWorkerCooperatively)
{
    writeViews(dir, u("<view key='dlg' width='200' height='100'><html>a.html</html></view>"));
    const int before = RecordingObj::destroyed;
    // On the heap, so that the test chooses the moment of destruction.
    auto* dlg = new HtmlWidgetModel(u("dlg"), nullptr);
    auto* obj = static_cast<RecordingObj*>(dlg->pageObject());
    obj->loopUntilStopped = true;
    obj->requestData();
    // The worker must be inside its run by now, or the deletion would have nothing to stop.
    ASSERT_TRUE(waitUntil([&] { return obj->runs.load() == 1; }));
    delete dlg; // returns only after the worker saw the request and ended
    EXPECT_EQ(RecordingObj::destroyed, before + 1);
    // Stopped while the object was whole, before its own destructor ran.
    EXPECT_FALSE(RecordingObj::workerRunningAtDestruction);
}

TEST_F(PageHosting, ModalRunsUseTheTestSeam)
{
    writeViews(dir, u("<view key='dlg' width='200' height='100'><html>a.html</html></view>"));
    // 7 is neither of QDialog's own results, 0 and 1, so it can only come from the queue.
    HtmlWidgetModel::Seam::queueAnswer(7);
    HtmlWidgetModel dlg(u("dlg"), nullptr);
    EXPECT_EQ(dlg.execPage(), 7);
    // A queued action runs inside the modal loop: the page closes it.
    HtmlWidgetModelEx::Seam::queueAction([](HtmlWidgetModelEx* d) { d->pageObject()->close(); });
    HtmlWidgetModelEx ex(u("dlg"), nullptr);
    EXPECT_EQ(ex.execPage(), int(QDialog::Rejected));
}

TEST_F(PageHosting, ShutdownEndsThePageObjectsWorkFirstAndNoneStartsUntilTheNextStartUp)
{
    ASSERT_TRUE(dir.copyFromBuild(u("qk_db_local.db")));
    AppContext& ctx = AppContext::instance();
    ASSERT_TRUE(ctx.init());
    // Loading: a registered page object and one only its dialog knows.
    HeldWorkObj registered, unregistered;
    ctx.registerPageObject(u("held"), &registered, false);
    Latch loads;
    registered.load(&loads, false);
    unregistered.load(&loads, false);
    // Both loads are inside their bodies before the shutdown begins. Their latch is not opened, so
    // the stop request alone can end them.
    ASSERT_TRUE(waitUntil([&] { return loads.entered == 2; }));

    ctx.shutdown();
    // Both were stopped and had ended before the data layer went.
    EXPECT_FALSE(registered.isRunning());
    EXPECT_FALSE(unregistered.isRunning());
    EXPECT_TRUE(AppContext::pageWorkEnded());

    QCoreApplication::processEvents(); // their ends come back, handing nothing

    // Nothing starts afterwards: a late load or action would reach a data
    // layer that is shut down and a service layer about to go.
    Latch late;
    // Opened in advance: work that started wrongly would run through and show up in entered, and
    // would not hang.
    late.open = true;
    unregistered.load(&late, false);
    EXPECT_FALSE(unregistered.loading());
    EXPECT_FALSE(unregistered.act(&late));
    QCoreApplication::processEvents();
    EXPECT_EQ(late.entered.load(), 0);
    EXPECT_EQ(registered.handed + unregistered.handed, 0);
    EXPECT_FALSE(registered.loading());

    // The next start-up opens both roads again.
    ASSERT_TRUE(ctx.init());
    unregistered.load(&late, false);
    ASSERT_TRUE(unregistered.act(&late));
    // One end from the load and one from the action.
    ASSERT_TRUE(waitUntil([&] { return unregistered.handed == 2; }));

    // A work that does not stop holds the shutdown for its bound only, and
    // still counts as running: what it uses must stay.
    Latch heedless;
    unregistered.load(&heedless, true);
    ASSERT_TRUE(waitUntil([&] { return heedless.entered == 1; }));
    // The bound is static and applies to the whole process, so it is put back right after the
    // short shutdown.
    const int bound = AppContext::shutdownWaitMs;
    AppContext::shutdownWaitMs = 50;
    ctx.shutdown();
    AppContext::shutdownWaitMs = bound;
    EXPECT_TRUE(unregistered.isRunning());
    EXPECT_FALSE(AppContext::pageWorkEnded());
    // Lets the load finish while the latch still exists; the worker reads it until then.
    heedless.open = true;
    ASSERT_TRUE(unregistered.wait(60000));
    EXPECT_TRUE(waitUntil([] { return AppContext::pageWorkEnded(); }));
    QCoreApplication::processEvents();

    // An action whose end is still on its way back at shutdown hands
    // nothing back, and the one queued behind it never runs.
    ASSERT_TRUE(ctx.init());
    // Reset, because the earlier load and action were counted here too.
    unregistered.handed = 0;
    Latch queued;
    // The latch is closed, so this action stays in its body and the next one has to line up behind
    // it.
    ASSERT_TRUE(unregistered.act(&queued));
    ASSERT_TRUE(unregistered.act(&queued, Obj_Base::WhenBusy::Queue));
    ASSERT_TRUE(waitUntil([&] { return queued.entered == 1; }));
    queued.open = true;
    ASSERT_TRUE(Obj_Base::waitForActions(60000)); // its end waits in the queue
    // No events were processed since the action ended, so its end is still undelivered when the
    // shutdown begins.
    ctx.shutdown();
    QCoreApplication::processEvents();
    // Waits once more, so that a queued action started by mistake would have entered before the
    // count is read.
    ASSERT_TRUE(Obj_Base::waitForActions(60000));
    QCoreApplication::processEvents();
    EXPECT_EQ(queued.entered.load(), 1);
    EXPECT_EQ(unregistered.handed, 0);
    EXPECT_FALSE(unregistered.actionRunning());
    ASSERT_TRUE(ctx.init()); // open for the tests after this one
}
