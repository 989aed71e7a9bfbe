/*
 * Confines a web view to one local file by checking at two levels. The page object decides about
 * navigation and the network manager about every single request, and both compare with a document
 * address of their own. showDocument() sets the two addresses to the same value and only then
 * loads. What the network manager turns down is noted in a list that refusedUrls() hands out.
 */
#include "pages/resumes/SourceDocumentView.h"

#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QTextCodec>
#include <QWebFrame>
#include <QWebPage>
#include <QWebSettings>

namespace {

// Loads the document's own file and the data folded into it; anything else
// gets an empty address, which fails at once and reaches nothing.
class DocumentNetwork : public QNetworkAccessManager
{
public:
    explicit DocumentNetwork(QObject* parent) : QNetworkAccessManager(parent) {}

    // Empty until showDocument() sets it, and while it is empty no file request passes.
    QUrl document;
    // Grows for as long as the view lives: showing another document does not empty it.
    QStringList refused;

protected:
    QNetworkReply* createRequest(Operation op, const QNetworkRequest& request, QIODevice* data) override
    {
        const QUrl url = request.url();
        // Fragment and query are cut before the comparison, so "page.html#part2" still counts as
        // the document "page.html".
        const bool own = op == GetOperation && url.isLocalFile() && !document.isEmpty()
                         && url.adjusted(QUrl::RemoveFragment | QUrl::RemoveQuery) == document;
        const bool folded = op == GetOperation && url.scheme() == QLatin1String("data");
        if (own || folded)
            return QNetworkAccessManager::createRequest(op, request, data);
        refused << url.toString();
        // The caller needs a reply object in every case, so a refused request is replaced by one
        // without address or data instead of returning null.
        return QNetworkAccessManager::createRequest(op, QNetworkRequest(QUrl()), nullptr);
    }
};

// Follows nothing: the document's first load is the only navigation.
class DocumentPage : public QWebPage
{
public:
    explicit DocumentPage(QObject* parent) : QWebPage(parent) {}

    QUrl document;

protected:
    bool acceptNavigationRequest(QWebFrame* frame, const QNetworkRequest& request, NavigationType type) override
    {
        // A load() from code arrives as NavigationTypeOther; link clicks, forms, reloads and
        // history steps have types of their own and fail here. The main frame test keeps inner
        // frames from loading anything.
        return frame == mainFrame() && type == NavigationTypeOther
               && request.url().adjusted(QUrl::RemoveFragment) == document;
    }
    QWebPage* createWindow(WebWindowType) override { return nullptr; }
    QObject* createPlugin(const QString&, const QUrl&, const QStringList&, const QStringList&) override
    {
        return nullptr;
    }
    void javaScriptAlert(QWebFrame*, const QString&) override {}
    // Answers like a pressed cancel button, without a dialog that would block the window.
    bool javaScriptConfirm(QWebFrame*, const QString&) override { return false; }
    bool javaScriptPrompt(QWebFrame*, const QString&, const QString&, QString*) override { return false; }
};

} // namespace

SourceDocumentView::SourceDocumentView(QWidget* parent) : QWebView(parent)
{
    // The view owns the page and the page owns its network manager, so they go together.
    // showDocument() and refusedUrls() cast back to exactly these two classes: setting another
    // page or manager on this view would break them.
    auto* page = new DocumentPage(this);
    page->setNetworkAccessManager(new DocumentNetwork(page));
    page->setLinkDelegationPolicy(QWebPage::DelegateAllLinks); // clicks go nowhere
    page->setForwardUnsupportedContent(false);
    // These are the settings of this page alone; other web views of the program keep theirs.
    QWebSettings* s = page->settings();
    s->setAttribute(QWebSettings::JavascriptEnabled, false);
    s->setAttribute(QWebSettings::PluginsEnabled, false);
    s->setAttribute(QWebSettings::JavaEnabled, false);
    s->setAttribute(QWebSettings::JavascriptCanOpenWindows, false);
    s->setAttribute(QWebSettings::JavascriptCanAccessClipboard, false);
    s->setAttribute(QWebSettings::LocalContentCanAccessRemoteUrls, false);
    s->setAttribute(QWebSettings::LocalContentCanAccessFileUrls, false);
    s->setAttribute(QWebSettings::LocalStorageEnabled, false);
    s->setAttribute(QWebSettings::OfflineStorageDatabaseEnabled, false);
    s->setAttribute(QWebSettings::OfflineWebApplicationCacheEnabled, false);
    s->setAttribute(QWebSettings::DeveloperExtrasEnabled, false);
    s->setAttribute(QWebSettings::DnsPrefetchEnabled, false);
    s->setAttribute(QWebSettings::WebGLEnabled, false);
    s->setAttribute(QWebSettings::HyperlinkAuditingEnabled, false);
    setPage(page);
    setContextMenuPolicy(Qt::NoContextMenu);
    setAcceptDrops(false);
}

bool SourceDocumentView::showDocument(const QString& path)
{
    const QFileInfo info(path);
    // A folder fails this test as well as a missing file. On false the former document and its
    // path stay as they were.
    if (!info.isFile())
        return false;
    m_path = info.absoluteFilePath();
    // A page that names no charset is read as UTF-8 when it is, else in the
    // Chinese national charset, as the import reads it: never as Latin-1.
    QByteArray encoding("UTF-8");
    QFile file(m_path);
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = file.readAll();
        QTextCodec::ConverterState state;
        // Decoded only to count the errors. The bytes D6 D0, "中" in the national charset, are no
        // valid UTF-8 and switch the encoding; plain ASCII stays UTF-8, and so does a file that
        // cannot be opened.
        QTextCodec::codecForName("UTF-8")->toUnicode(bytes.constData(), bytes.size(), &state);
        if (state.invalidChars > 0)
            encoding = "GB18030";
    }
    settings()->setDefaultTextEncoding(QString::fromLatin1(encoding));
    const QUrl url = QUrl::fromLocalFile(m_path);
    // Both addresses must be in place before load(), which is checked against them; with an old
    // address the new document would be refused.
    static_cast<DocumentPage*>(page())->document = url;
    static_cast<DocumentNetwork*>(page()->networkAccessManager())->document = url;
    load(url);
    return true;
}

QStringList SourceDocumentView::refusedUrls() const
{
    return static_cast<DocumentNetwork*>(page()->networkAccessManager())->refused;
}
