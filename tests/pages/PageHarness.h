#pragma once
// Page tests: the client logged in online against the stand-in platform
// server, and views hosted as the client hosts them, with their real page
// objects, driven by script as a user would.
//
//   OnlineClient client;                      // server, app folder, login, sync
//   ASSERT_TRUE(client.ok()) << client.error();
//   PageView pool(QStringLiteral("talentStock"));
//   ASSERT_TRUE(pool.waitFor("document.querySelectorAll('tr.row').length > 0"));
//   pool.click("#btnDelete");                 // a real mouse click
//   client.serverValue("SELECT del_flag FROM talent_pool_relation WHERE ...");
//
// A script error in any page (an exception, a call to a function the page
// lacks, a call the object's contract does not declare) fails the test: the
// client, every view and scriptErrors() check for them. So does a service
// call that a page object makes on the GUI thread (data/GuiThreadCalls.h:
// while its page takes an event or a script call of the test, or its hook
// or result runs); one of an object of a page folder still listed in
// scripts/gui-thread-calls.pending is only logged. The test's own calls
// are its business.
//
// Modal dialogs never wait for a person here: message boxes and code
// pickers answer at once (MsgBox::shownBoxes() keeps what was shown), page
// dialogs run through HtmlWidgetModel::Seam (queueAction drives the dialog
// with a PageView attached to its page, queueAnswer skips it), and file
// choosers through FileChooser::queueAnswer.

#include "StandinProcess.h"
#include "tests/support/TempAppDir.h"
#include "tests/support/WaitUntil.h"

#include <QImage>
#include <QObject>
#include <QUrl>
#include <QProcess>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

#include <functional>
#include <memory>
#include <ostream>

class DataCenterOpt;
class HtmlWidget;
class HtmlWidgetModel;
class Obj_Base;
class QWebFrame;
class QWebView;
class ServiceCallOpt;

namespace qk::test {

// The client's file server: a loopback FTP server (pyftpdlib) on a
// temporary folder, which a stand-in server started with it also reads
// (resume imports take the uploaded files from there).
class FileServer
{
public:
    FileServer();
    ~FileServer();
    bool ok() const { return m_port > 0; }
    QString root() const { return m_root.path(); }
    qint64 pid() const { return m_process.processId(); }
    // The upload folder of a recruiter's own upload identity (by HR id; the
    // seeded account's when none is named): where his "/import/..." lands.
    QString uploadsOf(const QString& hrId = QStringLiteral("h0000000-0000-4000-8000-000000000001")) const
    {
        return m_root.path() + QStringLiteral("/users/") + hrId;
    }
    // The client's settings lines for this server.
    QString settings() const;
    void stop();
    // Started again on the same port and folder after stop(): the client's
    // settings still name it.
    bool start();
    // The stand-in database whose upload identities the server checks.
    bool usePlatformDatabase(const QString& path);

private:
    QTemporaryDir m_root;
    QTemporaryDir m_scratch;
    QProcess m_process;
    int m_port = 0;
};

// The client's data layer logged in as the seeded account: a fresh stand-in
// server with its seed data, a temporary application folder with the
// build's pages, view registry and database, the real page factory, the
// data center with the real call layer, an online login and the talent
// pool synchronised into the local database file.
class OnlineClient
{
public:
    enum Start { LoggedIn, StartedOnly };
    // StartedOnly stops after the start-up check, for a test that logs in
    // through the login window itself.
    // With files, the client and the server share that file server.
    explicit OnlineClient(Start start = LoggedIn, const QString& account = QStringLiteral("hr_demo"),
                          const QString& password = QStringLiteral("demo1234"), FileServer* files = nullptr);
    ~OnlineClient();

    bool ok() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }
    const TempAppDir& appDir() const { return m_app; }
    StandinProcess& server() { return *m_server; }
    DataCenterOpt* center() const;

    // First column of the first row, and first column of every row, of a
    // query on the server's database file or the client's local one.
    QVariant serverValue(const QString& sql, const QVariantList& values = {}) const;
    QStringList serverColumn(const QString& sql, const QVariantList& values = {}) const;
    QVariant localValue(const QString& sql, const QVariantList& values = {}) const;
    QStringList localColumn(const QString& sql, const QVariantList& values = {}) const;
    // Changes the server's data behind the client's back.
    bool serverExec(const QString& sql, const QVariantList& values = {}) const;

    // The server goes away: every later call fails as on a dead network.
    void stopServer();
    // The platform's clock runs that many seconds ahead of this machine's
    // from its next request on (0: this machine's).
    bool moveServerClock(qint64 secondsAhead);

private:
    TempAppDir m_app;
    QTemporaryDir m_clock;
    std::unique_ptr<StandinProcess> m_server;
    std::unique_ptr<ServiceCallOpt> m_calls;
    QString m_error;
};

// One view of the view registry hosted as the client hosts it (offscreen):
// a tab view in an HtmlWidget of the main window's page size, a dialog view
// in its HtmlWidgetModel (shown, not run modally). Or attached to a widget
// that someone else hosts (a dialog run by a page object).
class PageView
{
public:
    explicit PageView(const QString& viewKey, const QSize& size = QSize(930, 490));
    explicit PageView(HtmlWidget* hosted);
    ~PageView();
    PageView(const PageView&) = delete;
    PageView& operator=(const PageView&) = delete;

    HtmlWidget* widget() const { return m_widget; }
    HtmlWidgetModel* dialog() const { return m_dialog.get(); }
    // The page object of the page shown.
    Obj_Base* object() const;
    template <class T>
    T* object() const
    {
        return qobject_cast<T*>(object());
    }
    QWebView* view() const;
    QWebFrame* frame() const;

    // Shows a page of the view as the host does (loads it the first time).
    void showPage(int index);
    // The page shown has loaded, its object's load hooks have run and what
    // they started off the GUI thread has come back.
    bool waitLoaded(int ms = 60000);

    // Script in the page shown; waitFor runs the event loop until the
    // condition is true.
    QVariant js(const QString& script) const;
    bool waitFor(const QString& condition, int ms = 60000) const;
    // The object's worker and actions have ended and the page's loading
    // veil is gone.
    bool waitIdle(int ms = 60000) const;
    // As a user: a real mouse click in the middle of the element (scrolled
    // into view). False when the element is missing, hidden, or covered by
    // another element at that point.
    bool click(const QString& selector) const;
    // A click and then waitIdle: what it started has come back.
    bool clickAndWait(const QString& selector, int ms = 60000) const;
    // Clicks a text field, selects its text and types over it.
    bool type(const QString& selector, const QString& text) const;
    // Presses a key in the page (Return ends an edit, Escape drops it).
    void press(Qt::Key key) const;
    // Picks an option of a <select> as the keyboard would.
    bool choose(const QString& selector, const QString& value) const;
    QString text(const QString& selector) const;      // textContent, trimmed
    QStringList texts(const QString& selector) const; // of every match
    int count(const QString& selector) const;         // visible matches
    bool visible(const QString& selector) const;
    QImage grab() const;

private:
    std::unique_ptr<HtmlWidget> m_owned;
    std::unique_ptr<HtmlWidgetModel> m_dialog;
    HtmlWidget* m_widget = nullptr;
};

// The page script errors reported since the last check, taken (a test that
// provokes one takes it so it does not fail the test).
QStringList takeScriptErrors();
// Adds a test failure for every page script error reported since the last
// check (the client's and the views' destructors call it).
void failOnScriptErrors();
// The service calls page objects made on the GUI thread since the last
// check, taken; and a failure for each (the destructors call it).
QStringList takeGuiThreadCalls();
void failOnGuiThreadCalls();

// Answers every message box with its first button and every code picker
// with cancel while the guard lives; clears what was shown first.
class QuietDialogs
{
public:
    QuietDialogs();
    ~QuietDialogs();
    // The texts of the message boxes shown since the guard began.
    static QStringList shownTexts();
};

// Records what the desktop is asked to open (files and folders, and web
// addresses for the browser) while it lives, instead of opening it.
class OpenedUrls : public QObject
{
    Q_OBJECT
public:
    OpenedUrls();
    ~OpenedUrls() override;
    QStringList paths;        // local files and folders, in order
    QList<QUrl> webAddresses; // http and https, in order
public slots:
    void open(const QUrl& url);
    void openWeb(const QUrl& url);
};

// Saves a screenshot under the build tree (tests/screenshots/<name>.png)
// and gives its path.
QString keepScreenshot(const QImage& image, const QString& name);
// The number of different colours of a picture (a blank one has one or two).
int distinctColours(const QImage& image);

} // namespace qk::test

// Texts in failure messages as text.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}
