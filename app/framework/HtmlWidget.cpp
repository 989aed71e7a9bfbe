/*
 * Hosts the pages of one registered view, each in its own WebView, and puts one of them on screen
 * at a time. createPages() makes the views hidden; showPage() loads a page the first time it is
 * wanted and later only shows it again. While a page loads, its WebView passes the engine's
 * signals on with its tag, which is the index into `pages`: loadObj() exposes the page object to
 * the script, and loadFinished() then tells the object that its page is there. ViewPage limits
 * which addresses load, and loadObj() checks the address again before exposing anything. Page
 * objects can be shared between widgets, so releasePages() deletes a shared one only with its last
 * host.
 */
#include "app/framework/HtmlWidget.h"

#include "app/framework/AppContext.h"
#include "app/framework/Obj_Base.h"
#include "app/framework/PageContract.h"
#include "data/GuiThreadCalls.h"
#include "platform/AppDir.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHash>
#include <QSet>
#include <QMenu>
#include <QMetaObject>
#include <QNetworkRequest>
#include <QWebFrame>
#include <QWebHitTestResult>
#include <QWebPage>

namespace {
// An address as two spellings of it compare equal; the fragment is a place
// inside the page, not another page.
QUrl sameAddress(const QUrl& url)
{
    // So "html/./a.htm#top" and "html/a.htm" come out the same.
    return url.adjusted(QUrl::RemoveFragment | QUrl::NormalizePathSegments | QUrl::StripTrailingSlash);
}

class ViewPage : public QWebPage
{
public:
    explicit ViewPage(QObject* parent) : QWebPage(parent) {}

    // Must be in the form sameAddress() gives, since only the requested address is normalized at
    // the comparison. While it is empty, the main frame loads nothing.
    QUrl address;

protected:
    bool acceptNavigationRequest(QWebFrame* frame, const QNetworkRequest& request, NavigationType) override
    {
        const QUrl url = request.url();
        bool accepted = false;
        // The main frame keeps to its one address: a reload or a jump to a fragment passes, but a
        // link to another page is refused even when that page is local. Inner frames may load any
        // local page, and a request without a frame stays refused.
        if (frame == mainFrame())
            accepted = !address.isEmpty() && sameAddress(url) == address;
        else if (frame) // a frame inside the page; none: a new window
            accepted = HtmlWidget::isLocalPageUrl(url);
        if (!accepted)
            AppContext::instance().log(QStringLiteral("view refused to load ") + url.toString());
        return accepted;
    }
    // Null tells the engine that there is no new window, so window.open() in a page opens nothing.
    QWebPage* createWindow(WebWindowType) override { return nullptr; }
};
} // namespace

WebView::WebView(int tag_, QWidget* parent) : QWebView(parent), tag(tag_)
{
    // The page is replaced before its main frame is fetched; connections made to the former page's
    // frame would hear nothing of this one.
    setPage(new ViewPage(this));
    QWebFrame* frame = page()->mainFrame();
    PageScripts::watch(page());
    connect(frame, &QWebFrame::javaScriptWindowObjectCleared, this, &WebView::loadObj);
    connect(frame, &QWebFrame::loadFinished, this, &WebView::loadFinished);
}

bool WebView::event(QEvent* event)
{
    // A click or a key runs the page's handlers, and through them the
    // object's slots, within this call.
    qk::PageInCharge inCharge(m_pageObject);
    return QWebView::event(event);
}

std::function<void(QMenu&)>& WebView::menuSeam()
{
    static std::function<void(QMenu&)> seam;
    return seam;
}

void WebView::contextMenuEvent(QContextMenuEvent* event)
{
    // The page sees the event first; a menu of its own takes it there.
    if (page()->swallowContextMenuEvent(event))
        return;
    const QWebHitTestResult hit = page()->mainFrame()->hitTestContent(event->pos());
    const bool selected = !page()->selectedText().isEmpty();
    if (!hit.isContentEditable() && !selected)
        return;
    // This refreshes the engine's actions for the clicked spot and must come before add(), which
    // copies their enabled state only once.
    page()->updatePositionDependentActions(event->pos());
    QMenu menu(this);
    const auto add = [&](QWebPage::WebAction kind, const QString& text) {
        QAction* engine = page()->action(kind);
        // The menu gets items of its own with the Chinese texts, and each passes its click on to
        // the engine's action, whose own text stays as it is.
        QAction* item = menu.addAction(text);
        item->setEnabled(engine->isEnabled());
        connect(item, &QAction::triggered, engine, &QAction::trigger);
    };
    if (hit.isContentEditable()) {
        add(QWebPage::Cut, QStringLiteral("剪切"));
        add(QWebPage::Copy, QStringLiteral("复制"));
        add(QWebPage::Paste, QStringLiteral("粘贴"));
        menu.addSeparator();
        add(QWebPage::SelectAll, QStringLiteral("全选"));
    } else {
        add(QWebPage::Copy, QStringLiteral("复制"));
    }
    // With a seam set, the menu is handed over instead of run, so the call does not wait for a
    // user.
    if (menuSeam())
        menuSeam()(menu);
    else
        menu.exec(event->globalPos());
}

void WebView::loadFinished(bool bSucc)
{
    emit loadFinisheds(bSucc, tag);
}
void WebView::loadObj()
{
    emit loadObjs(tag);
}

void WebView::showOnly(const QUrl& address)
{
    // The cast relies on the constructor having installed a ViewPage; a page of another class must
    // not be set on this view.
    static_cast<ViewPage*>(page())->address = address.isEmpty() ? QUrl() : sameAddress(address);
}

HtmlWidget::HtmlWidget(const QString& key, bool showFirstPage, QWidget* parent)
    : QWidget(parent), viewKey(key), hostDialog(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    // Must be read before createPages(), which takes the list of pages from it.
    attributes = AppContext::instance().viewAttributes(viewKey);
    qDebug().noquote() << "init html \"" + viewKey + "\"";
    createPages();
    if (showFirstPage)
        showPage(0);
}

HtmlWidget::~HtmlWidget()
{
    releasePages();
}

QString HtmlWidget::attribute(const QString& name)
{
    return attributes[name]; // a missing attribute reads empty
}

int HtmlWidget::viewType()
{
    return attribute(QStringLiteral("type")).toInt();
}

void HtmlWidget::createPages()
{
    releasePages();
    // Empty parts are kept so that positions hold: "a.htm,,c.htm" makes three pages, with c.htm at
    // index 2.
    const QStringList names = attribute(QStringLiteral("html")).split(QLatin1Char(','), Qt::KeepEmptyParts);
    const QString htmlDir = platform::appDirPath() + QStringLiteral("/html/");
    for (int i = 0; i < names.size(); ++i) {
        auto* page = new HtmlPage;
        page->path = htmlDir + names.at(i);
        page->index = i;
        auto* view = new (std::nothrow) WebView(i, this);
        if (!view) {
            AppContext::instance().log(QStringLiteral("load html memery less"));
            delete page;
            return;
        }
        page->view = view;
        view->setObjectName(QStringLiteral("webView2"));
        view->setEnabled(true);
        view->setAcceptDrops(false);
        view->setLayoutDirection(Qt::LeftToRight);
        view->setAutoFillBackground(false);
        layout()->addWidget(view);
        view->hide();
        connect(view, &WebView::loadObjs, this, &HtmlWidget::loadObj);
        connect(view, &WebView::loadFinisheds, this, &HtmlWidget::loadFinished);
        view->setContextMenuPolicy(Qt::DefaultContextMenu);
        QAction* copy = view->pageAction(QWebPage::Copy);
        copy->setShortcut(QKeySequence::Copy);
        // A shortcut works only for an action that has been added to a widget, so the copy action
        // is added to the view itself.
        view->addAction(copy);
        pages.append(page);
    }
}

void HtmlWidget::loadPage(int n)
{
    if (n < 0 || n >= pages.size())
        return;
    HtmlPage* page = pages.at(n);
    // `loaded` is set when loading has been started, not when it is done, so a page is sent to the
    // engine once.
    if (page->loaded || !page->view)
        return;
    if (!page->pageObject) {
        if (viewType() == 2) {
            // A remote view: its registered address, and no page object.
            const QUrl remote(attribute(QStringLiteral("url")));
            page->view->showOnly(remote);
            page->view->setUrl(remote);
            page->view->show();
            page->loaded = true;
            return;
        }
        page->pageObject = AppContext::instance().createPageObject(viewKey, page->index);
    }
    page->view->show();
    if (Obj_Base* obj = page->pageObject) {
        // The host is known only as a QWidget, so its slot is connected by name after
        // hostTakesMessages() has found it. UniqueConnection avoids a second connection when the
        // object is already connected.
        if (viewType() != 1 && n == 0 && hostTakesMessages())
            connect(obj, SIGNAL(ObjMsg(ObjMessage)), hostDialog, SLOT(ObjMsg(ObjMessage)), Qt::UniqueConnection);
        connect(obj, &Obj_Base::ObjMsg, this, &HtmlWidget::ObjMsgToW, Qt::UniqueConnection);
        // The object learns its view, and the view its object, before load(), because scripts can
        // call the object while the page is still loading.
        obj->views.insert(page->index, page->view);
        page->view->setPageObject(obj);
        noteHost(obj);
    }
    const QUrl file = QUrl::fromLocalFile(QDir::cleanPath(page->path));
    if (!isLocalPageUrl(file))
        AppContext::instance().log(QStringLiteral("not a page of the client: ") + page->path);
    // Must come before load(), as ViewPage compares the request with this address. A file outside
    // the html folder gets an empty address, and its load is then refused.
    page->view->showOnly(isLocalPageUrl(file) ? file : QUrl());
    page->view->load(file);
    page->loaded = true;
}

void HtmlWidget::showPage(int n)
{
    show();
    // -1 keeps the current page. Any other index out of range falls back to page 0, so showPage(5)
    // with three pages shows the first.
    if (n != -1)
        currentPage = n;
    if (currentPage < 0 || currentPage >= pages.size())
        currentPage = 0;
    if (pages.isEmpty())
        return;
    // The other pages are hidden before the wanted one appears. Their objects get pageHidden()
    // even when they were not on screen.
    for (HtmlPage* page : pages) {
        if (page->index == currentPage)
            continue;
        if (page->view)
            page->view->hide();
        if (page->pageObject) {
            qk::PageInCharge inCharge(page->pageObject);
            page->pageObject->pageHidden();
        }
    }
    HtmlPage* cur = pages.at(currentPage);
    // A page loaded earlier hears pageShown() at once. On a first load, loadFinished() makes that
    // call, when the content is there.
    if (cur->loaded) {
        if (cur->pageObject) {
            qk::PageInCharge inCharge(cur->pageObject);
            cur->pageObject->curTag = currentPage;
            cur->pageObject->pageShown();
        }
        // A page object may have switched to another page while it was
        // shown: that page is the one on screen then, alone.
        if (cur->view && currentPage == cur->index)
            cur->view->show();
    } else {
        loadPage(currentPage);
        // Set after loadPage(), since that call may have just created the object.
        if (cur->pageObject)
            cur->pageObject->curTag = currentPage;
    }
}

void HtmlWidget::hideView()
{
    hide();
    if (!pages.isEmpty() && pages.first()->pageObject) {
        qk::PageInCharge inCharge(pages.first()->pageObject);
        pages.first()->pageObject->pageHidden();
    }
}

bool HtmlWidget::isLocalPageUrl(const QUrl& url)
{
    if (!url.isLocalFile())
        return false;
    // Both paths are canonical, so ".." and links cannot lead out of the folder unseen, and a
    // missing file gives an empty path and false. The slash in the comparison keeps a sibling such
    // as "html2" out.
    const QString htmlDir = QDir(platform::appDirPath() + QStringLiteral("/html")).canonicalPath();
    const QString file = QFileInfo(url.toLocalFile()).canonicalFilePath();
    if (htmlDir.isEmpty() || file.isEmpty())
        return false;
    return file.startsWith(htmlDir + QLatin1Char('/'));
}

void HtmlWidget::loadObj(qint32 tag)
{
    if (tag < 0 || tag >= pages.size())
        return;
    HtmlPage* page = pages.at(tag);
    if (!page->pageObject || !page->view)
        return;
    QWebFrame* frame = page->view->page()->mainFrame();
    // The frame's address is already the one being loaded. A local page
    // that navigates away (or is sent elsewhere) never sees the object.
    QUrl url = frame->requestedUrl();
    if (url.isEmpty())
        url = frame->url();
    if (!isLocalPageUrl(url)) {
        AppContext::instance().log(QStringLiteral("page object not exposed to ") + url.toString());
        return;
    }
    qk::PageInCharge inCharge(page->pageObject);
    // Runs before the script can reach the object, so whatever the object prepares here is ready
    // for the first script call.
    page->pageObject->beforeExpose();
    // The engine clears the window object for each new load, so the object has to be added again
    // each time the signal comes.
    frame->addToJavaScriptWindowObject(page->pageObject->name, page->pageObject);
}

void HtmlWidget::loadFinished(bool bSucc, qint32 tag)
{
    // After a failed load the object hears neither pageLoaded() nor pageShown().
    if (tag < 0 || tag >= pages.size() || !bSucc)
        return;
    HtmlPage* page = pages.at(tag);
    if (!page->pageObject)
        return;
    qk::PageInCharge inCharge(page->pageObject);
    page->pageObject->pageLoaded();
    page->pageObject->pageShown();
}

bool HtmlWidget::hostTakesMessages() const
{
    // The page dialogs take page 0's messages; the tab bar and the main
    // view have no such slot.
    return hostDialog && hostDialog->metaObject()->indexOfSlot("ObjMsg(ObjMessage)") >= 0;
}

void HtmlWidget::ObjMsgToW(const ObjMessage& message)
{
    const ShowPage* page = message.data<ShowPage>();
    // Leaving out the current page ends the circle in which showPage() calls pageShown() and the
    // object answers with the same ShowPage message.
    if (page && page->index >= 0 && page->index < pages.size() && page->index != currentPage)
        showPage(page->index);
}

namespace {
// Widgets that host each shared (keepOnRelease) object, so a release never
// deletes an object that another widget still shows.
QHash<Obj_Base*, QSet<HtmlWidget*>>& sharedHosts()
{
    static QHash<Obj_Base*, QSet<HtmlWidget*>> hosts;
    return hosts;
}
} // namespace

void HtmlWidget::noteHost(Obj_Base* obj)
{
    // Objects without keepOnRelease are not recorded, as releasePages() deletes them with their
    // page. In the set, a widget counts once however many of its pages use the object.
    if (obj && obj->keepOnRelease)
        sharedHosts()[obj].insert(this);
}

void HtmlWidget::releasePages()
{
    AppContext& ctx = AppContext::instance();
    const int type = viewType();
    // Runs from the last page to the first, so the search for an earlier holder below still finds
    // those pages intact.
    for (int i = pages.size() - 1; i >= 0; --i) {
        HtmlPage* page = pages.at(i);
        if (Obj_Base* obj = page->pageObject) {
            if (type == 3 && hostTakesMessages())
                disconnect(obj, SIGNAL(ObjMsg(ObjMessage)), hostDialog, SLOT(ObjMsg(ObjMessage)));
            disconnect(obj, &Obj_Base::ObjMsg, this, &HtmlWidget::ObjMsgToW);
            bool destroy = !obj->keepOnRelease;
            // The entry is removed only if it is this page's view, because another widget sharing
            // the object may have stored its own under the same index.
            if (obj->keepOnRelease && obj->views.value(page->index) == page->view)
                obj->views.remove(page->index);
            bool heldByEarlierPage = false;
            // If pages 0 and 2 share an object, page 2 leaves it alone and page 0 gives it up.
            for (int j = 0; j < i; ++j)
                heldByEarlierPage = heldByEarlierPage || pages.at(j)->pageObject == obj;
            if (obj->keepOnRelease && !heldByEarlierPage) {
                // The first page holding the shared object releases it,
                // unless another widget still shows it.
                QSet<HtmlWidget*>& hosts = sharedHosts()[obj];
                hosts.remove(this);
                // With two widgets showing the object, the first release only takes itself out of
                // the set; the second finds the set empty and deletes the object.
                if (hosts.isEmpty()) {
                    // `hosts` refers into this hash and must not be used after the removal.
                    sharedHosts().remove(obj);
                    obj->views.clear();
                    obj->curTag = 0;
                    destroy = true;
                }
            }
            if (destroy) {
                // The registration goes before the object does, otherwise the context would keep a
                // pointer to a deleted object.
                if (ctx.registeredPageObject(viewKey) == obj)
                    ctx.removePageObject(viewKey);
                // The worker is stopped while the object is still whole.
                obj->stopWorker();
                delete obj;
            }
            page->pageObject = nullptr;
        }
        // The view is only let go of here: it is a child of this widget, and Qt deletes it with
        // its parent.
        page->view = nullptr;
        delete page;
    }
    pages.clear();
}
