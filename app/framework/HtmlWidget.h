#pragma once
#include "app/ViewRegistry.h"
#include "app/framework/ObjMsgType.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWebView>
#include <QWidget>

#include <functional>

class QMenu;

class Obj_Base;

// One page view of a view: a web view that knows its page index. It shows
// the one address its view loads into it and nothing else: a link, a
// dropped file, a form, a page's change of location or window.open loads
// nothing (frames inside the page may show other files of html/).
class WebView : public QWebView
{
    Q_OBJECT
public:
    WebView(int tag, QWidget* parent);
    int tag;

    // The address the view may show; an empty one: none.
    void showOnly(const QUrl& address);
    // The page object of the view's page: in charge while the view takes
    // an event (data/GuiThreadCalls.h).
    void setPageObject(QObject* object) { m_pageObject = object; }
    // Test seam: when set, the text-field menu is handed to it instead of
    // being run.
    static std::function<void(QMenu&)>& menuSeam();

signals:
    void loadFinisheds(bool bSucc, qint32 tag);
    void loadObjs(qint32 tag);

public slots:
    void loadFinished(bool bSucc);
    void loadObj();

protected:
    bool event(QEvent* event) override;
    // The page's own menus only: the engine's menu (reload, back, inspect)
    // is never offered; a text field keeps cut, copy and paste.
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QPointer<QObject> m_pageObject;
};

struct HtmlPage
{
    QString path;
    Obj_Base* pageObject = nullptr;
    WebView* view = nullptr;
    bool loaded = false;
    int index = 0;
};

// Hosts one view of the registry: one WebView per page file, one page shown
// at a time, each paired with the page object the factory makes for it.
class HtmlWidget : public QWidget
{
    Q_OBJECT
public:
    HtmlWidget(const QString& viewKey, bool showFirstPage, QWidget* parent);
    ~HtmlWidget() override;

    void showPage(int n);
    void hideView();
    void createPages();
    void loadPage(int n);
    void releasePages();

    QString attribute(const QString& name);
    int viewType();

    // True for the client's own pages, the only ones a view shows and a
    // page object is exposed to: an existing file below the application
    // folder's html/.
    static bool isLocalPageUrl(const QUrl& url);

    QList<HtmlPage*> pages;
    ViewAttrMap attributes;
    QString viewKey;
    int currentPage = 0;
    QWidget* hostDialog = nullptr;

public slots:
    void ObjMsgToW(const ObjMessage& message);
    void loadFinished(bool bSucc, qint32 tag);
    void loadObj(qint32 tag);

private:
    bool hostTakesMessages() const;
    void noteHost(Obj_Base* obj);
};
