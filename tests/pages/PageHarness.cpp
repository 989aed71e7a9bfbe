#include "PageHarness.h"

#include "app/framework/AppContext.h"
#include "app/framework/HtmlWidget.h"
#include "app/framework/HtmlWidgetModel.h"
#include "app/framework/Obj_Base.h"
#include "app/framework/PageContract.h"
#include "app/framework/ScriptText.h"
#include "app/widgets/FileChooser.h"
#include "app/widgets/MsgBox.h"
#include "app/widgets/SelBox.h"
#include "app/widgets/WidgetResources.h"
#include "calls/ServiceCallOpt.h"
#include "data/GuiThreadCalls.h"
#include "data/center/DataCenterOpt.h"
#include "pages/PageFactory.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QInputMethodEvent>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QThread>
#include <QUuid>
#include <QWebFrame>
#include <QWebView>
#include <gtest/gtest.h>

namespace qk::test {

// --- script errors -----------------------------------------------------------------

namespace {
QMutex g_errorsLock;
QStringList g_errors;

void collectScriptErrors()
{
    // The initialiser of a static local runs once per process, so every client and view can call
    // this while the sink is set a single time.
    static const bool installed = [] {
        PageScripts::setErrorSink([](const QString& error) {
            QMutexLocker locker(&g_errorsLock);
            g_errors << error;
        });
        return true;
    }();
    Q_UNUSED(installed);
}
} // namespace

QStringList takeScriptErrors()
{
    QMutexLocker locker(&g_errorsLock);
    QStringList out;
    // The swap empties the shared list under the lock, so each error is handed out once. A test
    // that takes the errors it expects is not failed for them later by a destructor.
    out.swap(g_errors);
    return out;
}

// ADD_FAILURE records a failure without leaving the function, so this works in destructors and
// reports all gathered errors, not just the first.
void failOnScriptErrors()
{
    for (const QString& error : takeScriptErrors())
        ADD_FAILURE() << "page script error: " << error.toStdString();
}

// --- service calls on the GUI thread ------------------------------------------------

namespace {
// Guards g_guiCalls, which the hook appends to and takeGuiThreadCalls() empties.
QMutex g_callsLock;
QStringList g_guiCalls;

// The page folders, and the headers of the single page files, listed in
// scripts/gui-thread-calls.pending ("path:function" lines name a file).
QStringList pendingHeaders()
{
    QStringList headers;
    QFile file(QStringLiteral(QK_GUI_CALLS_PENDING));
    // Without a readable list nothing counts as pending, so every recorded page call becomes a
    // failure.
    if (!file.open(QIODevice::ReadOnly))
        return headers;
    for (const QByteArray& raw : file.readAll().split('\n')) {
        // Anything from '#' on is a remark; a line holding only a remark becomes empty and fails
        // the prefix test below.
        const QString line = QString::fromUtf8(raw).section(QLatin1Char('#'), 0, 0).trimmed();
        if (!line.startsWith(QLatin1String("pages/")))
            continue;
        // "pages/" is 6 characters. "pages/home/Home.cpp:load" loses the prefix and the part from
        // the colon on, leaving home/Home.cpp below QK_PAGES_DIR.
        const QString path = QStringLiteral(QK_PAGES_DIR "/") + line.mid(6).section(QLatin1Char(':'), 0, 0);
        if (!line.contains(QLatin1Char(':'))) {
            // A line without a colon names a folder. Only headers directly in it are taken; a
            // subfolder needs a line of its own.
            QDirIterator it(path, {QStringLiteral("*.h")}, QDir::Files);
            while (it.hasNext())
                headers << it.next();
        } else if (path.endsWith(QLatin1String(".cpp"))) {
            // Dropping the 4 characters of ".cpp" turns home/Home.cpp into home/Home.h. The
            // function name is not used, so one such line covers the page classes declared in that
            // header.
            headers << path.left(path.size() - 4) + QStringLiteral(".h");
        }
    }
    return headers;
}

// Whether a page class is declared in a pending folder's or file's headers.
bool ofPendingArea(const QString& pageClass)
{
    // Headers are read on the first call and the set is kept for the process, so the hook does not
    // search files for each service call.
    static const QSet<QString> pending = [] {
        QSet<QString> classes;
        // Matches "class Foo : public Bar" and "class Foo final : public Bar", capturing Foo. A
        // class without a public base right after the colon is not found, and its calls would
        // count as failures.
        const QRegularExpression declared(QStringLiteral("\\bclass\\s+(\\w+)\\s*(?:final\\s*)?:\\s*public"));
        for (const QString& path : pendingHeaders()) {
            QFile header(path);
            if (!header.open(QIODevice::ReadOnly))
                continue;
            for (auto m = declared.globalMatch(QString::fromUtf8(header.readAll())); m.hasNext();)
                classes.insert(m.next().captured(1));
        }
        return classes;
    }();
    return pending.contains(pageClass);
}

void watchGuiThreadCalls()
{
    static const bool installed = [] {
        qk::setGuiThreadCallHook([](const QString& what, const QString& pageClass) {
            // Null when no test is running, for instance during set-up outside a test, hence the
            // "no test" text.
            const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
            const QString where = test ? QString::fromUtf8(test->test_suite_name()) + QLatin1Char('.')
                                             + QString::fromUtf8(test->name())
                                       : QStringLiteral("no test");
            const QString text = what + QStringLiteral(" by ") + pageClass + QStringLiteral(" in ") + where;
            if (pageClass.isEmpty())
                return; // the test's own
            // Pages on the pending list only log a warning; calls by any other page class are kept
            // and fail the test.
            if (ofPendingArea(pageClass)) {
                qWarning().noquote() << "service call on the GUI thread:" << text;
                return;
            }
            QMutexLocker locker(&g_callsLock);
            g_guiCalls << text;
        });
        return true;
    }();
    Q_UNUSED(installed);
}
} // namespace

QStringList takeGuiThreadCalls()
{
    QMutexLocker locker(&g_callsLock);
    QStringList out;
    out.swap(g_guiCalls);
    return out;
}

void failOnGuiThreadCalls()
{
    // Taking empties the list, so a call reported by a PageView's destructor is not reported again
    // by the client's.
    for (const QString& call : takeGuiThreadCalls())
        ADD_FAILURE() << "service call on the GUI thread (a page action outside Obj_Base::startAction, or a "
                         "load outside startLoad): "
                      << call.toStdString();
}

DataCenterOpt* OnlineClient::center() const
{
    return DataCenterOpt::instance();
}

// --- the logged-in client ---------------------------------------------------------

namespace {
// Runs a query on a database file through a connection of its own.
template <class Fn>
bool onDatabase(const QString& file, Fn fn)
{
    // Qt keeps connections in a registry by name. A fresh name keeps this one apart from the
    // application's connections and from other calls of this helper.
    const QString name = QUuid::createUuid().toString();
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(file);
        // Another process may hold a lock on the file; SQLite then retries for up to 5 seconds
        // instead of failing at once.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
        if (db.open()) {
            QSqlQuery q(db);
            // Runs only on an open database, so a file that cannot be opened gives false without
            // calling fn.
            ok = fn(q);
        }
        db.close();
    }
    // Must follow the inner block: the database and query objects have to be destroyed before
    // their connection is removed, or Qt warns that it is still in use.
    QSqlDatabase::removeDatabase(name);
    return ok;
}

// Gives the first column of each row as text. A failed open or query gives an empty list, just as
// a query without rows does, and SQL NULL becomes an empty string.
QStringList column(const QString& file, const QString& sql, const QVariantList& values)
{
    QStringList out;
    onDatabase(file, [&](QSqlQuery& q) {
        q.prepare(sql);
        for (const QVariant& v : values)
            q.addBindValue(v);
        if (!q.exec())
            return false;
        while (q.next())
            out << q.value(0).toString();
        return true;
    });
    return out;
}
} // namespace

FileServer::FileServer()
{
    start();
}

// The first start passes no port and learns it from the first line the script prints. A start
// after stop() asks for the same port again, so settings already written from settings() stay
// valid.
bool FileServer::start()
{
    if (m_process.state() != QProcess::NotRunning)
        return true;
    // The platform database path need not exist yet: usePlatformDatabase() puts the link there
    // after the server has started.
    QStringList args{QStringLiteral(QK_FTP_SERVER_SCRIPT),
                     QStringLiteral("--root"),
                     m_root.path(),
                     QStringLiteral("--user"),
                     QStringLiteral("hrftp"),
                     QStringLiteral("--password"),
                     QStringLiteral("page-test"),
                     QStringLiteral("--platform-db"),
                     m_scratch.filePath(QStringLiteral("platform.db")),
                     QStringLiteral("--platform-rules")};
    if (m_port > 0)
        args << QStringLiteral("--port") << QString::number(m_port);
    m_process.start(QStringLiteral("/usr/bin/python3"), args);
    if (!m_process.waitForStarted(5000))
        return false;
    QByteArray line;
    waitUntil(
        [&] {
            // The line may arrive in pieces, so output is gathered until a newline is seen. Each
            // round blocks for at most 20 ms, the whole wait for 10 seconds.
            m_process.waitForReadyRead(20);
            line += m_process.readAllStandardOutput();
            return line.contains('\n');
        },
        10000);
    // Text that is no number, or no output at all, becomes 0 and makes start() return false.
    const int port = line.trimmed().toInt();
    // On a restart a different port is a failure, and m_port keeps the old value.
    if (m_port > 0 && port != m_port)
        return false;
    m_port = port;
    return m_port > 0;
}

FileServer::~FileServer()
{
    // The destructor body runs before the members are destroyed, so the process has been told to
    // end before its folders are removed.
    stop();
}

void FileServer::stop()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        // Waiting lets the state reach NotRunning; until then start() would take the old process
        // for a running server.
        m_process.waitForFinished(5000);
    }
}

bool FileServer::usePlatformDatabase(const QString& path)
{
    return QFile::link(path, m_scratch.filePath(QStringLiteral("platform.db")));
}

QString FileServer::settings() const
{
    // arg() fills both %1 marks: with m_port 2121 the ftp_port line and the server path both carry
    // 2121. User and password must match the arguments given in start().
    return QStringLiteral("ftp_addr=127.0.0.1\nftp_port=%1\nftp_user=hrftp\nftp_pwd=page-test\n"
                          "ftpFileServerPath=ftp://127.0.0.1:%1/httpd\n")
        .arg(m_port);
}

// A failed step sets m_error and returns, skipping the rest, so tests must check for an error
// before using the client. The server's arguments use m_clock, which therefore has to be declared
// before m_server in the class.
OnlineClient::OnlineClient(Start start, const QString& account, const QString& password, FileServer* files)
    : m_server(new StandinProcess(QStringList{QStringLiteral("--clock-file"), m_clock.filePath(QStringLiteral("clock"))}
                                  + (files ? QStringList{QStringLiteral("--files"), files->root()} : QStringList())))
{
    collectScriptErrors();
    watchGuiThreadCalls();
    initWidgetResources();
    if (!m_server->ok()) {
        m_error = QStringLiteral("stand-in server did not start: ") + QString::fromUtf8(m_server->errorOutput());
        return;
    }
    if (files && !files->usePlatformDatabase(m_server->databasePath())) {
        m_error = QStringLiteral("the file server cannot read the stand-in's upload identities");
        return;
    }
    for (const char* part : {"qk_db_local.db", "ini/ui.xml", "html", "downloads"}) {
        if (!m_app.copyFromBuild(QString::fromLatin1(part))) {
            m_error = QStringLiteral("no %1 in the build's application folder").arg(QLatin1String(part));
            return;
        }
    }
    // Written only now because the endpoints are those of the server just started. The file
    // server's lines are added only when there is one.
    m_app.writeFile(QStringLiteral("ini/system.ini"), (m_server->endpointSettings() + QStringLiteral("version=1.0\n")
                                                       + (files ? files->settings() : QString()))
                                                          .toUtf8());
    installPageFactory();
    DataCenterOpt* dc = DataCenterOpt::instance();
    m_calls.reset(new ServiceCallOpt(dc->config(), dc->localFiles()));
    // The singleton gets a plain pointer while m_calls keeps ownership; the destructor has to
    // detach it before deleting the object.
    dc->setServiceCalls(m_calls.get());
    if (!AppContext::instance().init()) {
        m_error = QStringLiteral("start-up check failed: ") + dc->getLastError();
        return;
    }
    if (start == StartedOnly)
        return;
    // As the main window does at start-up.
    dc->loadCodeTables();
    dc->setLoginMode(LoginModeOnline);
    QString message;
    if (dc->login(account, password, message) != ResultOk) {
        m_error = QStringLiteral("login refused: ") + message;
        return;
    }
    // The login stands even if this fails; m_error is what tells the test.
    if (dc->syncUserData(nullptr, nullptr) != ResultOk)
        m_error = QStringLiteral("synchronisation refused");
}

bool OnlineClient::moveServerClock(qint64 secondsAhead)
{
    // QSaveFile writes a temporary file and renames it on commit, so the server never reads half a
    // number. If the write falls short, commit() is not reached and the old clock file stays.
    QSaveFile file(m_clock.filePath(QStringLiteral("clock")));
    const QByteArray text = QByteArray::number(secondsAhead);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.commit();
}

OnlineClient::~OnlineClient()
{
    // The order matters: gathered failures are reported first, the application shuts down while
    // its service calls still exist, the singleton lets go of them, and only then are they and the
    // server deleted. This also runs for a client whose constructor stopped early.
    failOnScriptErrors();
    failOnGuiThreadCalls();
    AppContext::instance().shutdown();
    DataCenterOpt::instance()->setServiceCalls(nullptr);
    DataCenterOpt::instance()->setLoginMode(LoginModeNone);
    m_calls.reset();
    m_server.reset();
}

QVariant OnlineClient::serverValue(const QString& sql, const QVariantList& values) const
{
    const QStringList all = column(m_server->databasePath(), sql, values);
    // An invalid QVariant means no row was found or the query failed; a row holding NULL gives a
    // valid, empty string.
    return all.isEmpty() ? QVariant() : QVariant(all.first());
}

QStringList OnlineClient::serverColumn(const QString& sql, const QVariantList& values) const
{
    return column(m_server->databasePath(), sql, values);
}

QVariant OnlineClient::localValue(const QString& sql, const QVariantList& values) const
{
    // Reads the copy in the test's own application folder, not the one in the build.
    const QStringList all = column(m_app.filePath(QStringLiteral("qk_db_local.db")), sql, values);
    return all.isEmpty() ? QVariant() : QVariant(all.first());
}

QStringList OnlineClient::localColumn(const QString& sql, const QVariantList& values) const
{
    return column(m_app.filePath(QStringLiteral("qk_db_local.db")), sql, values);
}

bool OnlineClient::serverExec(const QString& sql, const QVariantList& values) const
{
    // Writes straight into the server's database file, past the server itself. False means the
    // file did not open or the statement failed.
    return onDatabase(m_server->databasePath(), [&](QSqlQuery& q) {
        q.prepare(sql);
        for (const QVariant& v : values)
            q.addBindValue(v);
        return q.exec();
    });
}

void OnlineClient::stopServer()
{
    m_server->stop();
}

// --- a hosted view ------------------------------------------------------------------

PageView::PageView(const QString& viewKey, const QSize& size)
{
    collectScriptErrors();
    watchGuiThreadCalls();
    // Type "1" is a plain page widget. Any other value, or none, is hosted in a dialog, which
    // keeps its own size: the size argument is not used there.
    if (AppContext::instance().viewAttributes(viewKey).value(QStringLiteral("type")) == QLatin1String("1")) {
        m_owned.reset(new HtmlWidget(viewKey, true, nullptr));
        m_widget = m_owned.get();
        m_widget->resize(size);
        m_widget->show();
    } else {
        m_dialog.reset(new HtmlWidgetModel(viewKey, nullptr));
        m_widget = m_dialog->widget();
        // show() returns at once, unlike a modal exec(), so the test can go on to drive the
        // dialog.
        m_dialog->show();
    }
}

// Neither m_owned nor m_dialog is set, so the hosted widget stays its owner's and is not deleted
// with this view.
PageView::PageView(HtmlWidget* hosted) : m_widget(hosted)
{
    collectScriptErrors();
    watchGuiThreadCalls();
}

PageView::~PageView()
{
    // Checked before the widgets go. Errors raised while they are torn down stay in the list for
    // whoever takes it next, usually the client's destructor.
    failOnScriptErrors();
    failOnGuiThreadCalls();
    // A dialog's page goes with its dialog; an owned widget with itself.
    m_dialog.reset();
    m_owned.reset();
}

Obj_Base* PageView::object() const
{
    // There is no current page before the first one is added; callers get null instead of an index
    // out of range.
    if (!m_widget || m_widget->currentPage >= m_widget->pages.size())
        return nullptr;
    return m_widget->pages.at(m_widget->currentPage)->pageObject;
}

QWebView* PageView::view() const
{
    if (!m_widget || m_widget->currentPage >= m_widget->pages.size())
        return nullptr;
    return m_widget->pages.at(m_widget->currentPage)->view;
}

QWebFrame* PageView::frame() const
{
    QWebView* v = view();
    return v ? v->page()->mainFrame() : nullptr;
}

void PageView::showPage(int index)
{
    m_widget->showPage(index);
}

bool PageView::waitLoaded(int ms)
{
    // Loaded, and the host has run the object's hooks: the object is
    // exposed and the host marked the page loaded before the frame ended;
    // what the hooks started off the GUI thread has come back.
    return waitUntil(
        [&] {
            // Looked up anew on each poll, since the current page can change while waiting. The
            // file: test in the script keeps a blank initial document, which is also "complete",
            // from passing.
            Obj_Base* obj = object();
            return obj && frame()
                   && js(QStringLiteral("location.protocol === 'file:' && document.readyState === 'complete' "
                                        "&& typeof window['%1'] === 'object'")
                             .arg(obj->name))
                          .toBool()
                   && !obj->loading() && !obj->isRunning() && !obj->actionRunning();
        },
        ms);
}

bool PageView::clickAndWait(const QString& selector, int ms) const
{
    // A click that could not be made gives false at once, without waiting.
    return click(selector) && waitIdle(ms);
}

QVariant PageView::js(const QString& script) const
{
    // What the script calls on the object is the page's, as a click's is.
    qk::PageInCharge inCharge(object());
    // inCharge is a named object so that it lasts until the function returns and covers the
    // evaluation. Without a frame the result is an invalid QVariant, which reads as false, 0 or
    // empty text.
    QWebFrame* f = frame();
    return f ? f->evaluateJavaScript(script) : QVariant();
}

bool PageView::waitFor(const QString& condition, int ms) const
{
    // "!!(...)" makes a bool of any value: "rows.length" is true for 3 and false for 0. The
    // condition must be an expression, not a statement.
    return waitUntil([&] { return js(QStringLiteral("!!(") + condition + QLatin1Char(')')).toBool(); }, ms);
}

bool PageView::waitIdle(int ms) const
{
    // The worker posts its end before it stops: once the last load's
    // results are handed back, the thread has gone and no action waits for
    // its result, the page is idle.
    // A view whose page object has gone (a dialog that closed) is idle too.
    if (!waitUntil(
            [&] {
                Obj_Base* obj = object();
                return !obj || (!obj->loading() && !obj->isRunning() && !obj->actionRunning());
            },
            ms))
        return false;
    // Lets events already posted run, as they may still change the page. The wait for the veil
    // then has its own ms, so the whole call can take about twice that.
    QCoreApplication::processEvents();
    return !frame() || waitFor(QStringLiteral("!document.querySelector('.veil:not([hidden])')"), ms);
}

namespace {
// Makes a script string literal, so selectors and values with quotes in them cannot break the
// script they are put into.
QString quoted(const QString& text)
{
    return QLatin1Char('"') + escapeScriptString(text) + QLatin1Char('"');
}
} // namespace

bool PageView::click(const QString& selector) const
{
    // The script answers with the element's centre as "x,y", or with a word saying why it cannot
    // be clicked. Left 10 and width 25 give x = floor(22.5) = 22. A child at that point counts as
    // the element; anything else there means it is covered.
    const QString where =
        js(QStringLiteral("(function () {"
                          "  var el = document.querySelector(%1);"
                          "  if (!el) return 'missing';"
                          "  if (el.scrollIntoViewIfNeeded) el.scrollIntoViewIfNeeded(); else el.scrollIntoView();"
                          "  var r = el.getBoundingClientRect();"
                          "  if (r.width < 1 || r.height < 1) return 'hidden';"
                          "  var x = Math.floor(r.left + r.width / 2), y = Math.floor(r.top + r.height / 2);"
                          "  var at = document.elementFromPoint(x, y);"
                          "  if (!at || (at !== el && !el.contains(at))) return 'covered';"
                          "  return x + ',' + y;"
                          "})()")
               .arg(quoted(selector)))
            .toString();
    const QStringList xy = where.split(QLatin1Char(','));
    // "120,45" splits into two parts, a word such as "hidden" into one.
    if (xy.size() != 2) {
        qWarning().noquote() << "cannot click" << selector << ":" << where;
        return false;
    }
    // Sent as a real mouse event. True from here on means the click was delivered, not that the
    // page reacted.
    QTest::mouseClick(view(), Qt::LeftButton, Qt::NoModifier, QPoint(xy.at(0).toInt(), xy.at(1).toInt()));
    return true;
}

bool PageView::type(const QString& selector, const QString& text) const
{
    if (!click(selector))
        return false;
    // Selecting everything before Delete clears the field, so the new text replaces the old and an
    // empty text just clears it.
    js(QStringLiteral("document.querySelector(%1).select()").arg(quoted(selector)));
    QTest::keyClick(view(), Qt::Key_Delete);
    // Typed as an input method commits it: Chinese as the user enters it.
    if (!text.isEmpty()) {
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QCoreApplication::sendEvent(view(), &commit);
    }
    // Read back from the page, so a field that refuses or alters the input gives false.
    return js(QStringLiteral("document.querySelector(%1).value").arg(quoted(selector))).toString() == text;
}

void PageView::press(Qt::Key key) const
{
    // The key goes to whatever has the focus in the page, so click or type into the element first.
    QTest::keyClick(view(), key);
}

bool PageView::choose(const QString& selector, const QString& value) const
{
    // Setting a value by script fires no event, so change is dispatched by hand. A select without
    // that option does not take the value, and false is returned before any event. Both texts go
    // into one arg() call, so a "%2" inside the selector is not replaced.
    return js(QStringLiteral("(function () {"
                             "  var el = document.querySelector(%1);"
                             "  if (!el) return false;"
                             "  el.value = %2;"
                             "  if (el.value !== %2) return false;"
                             "  var e = document.createEvent('HTMLEvents');"
                             "  e.initEvent('change', true, false);"
                             "  el.dispatchEvent(e);"
                             "  return true;"
                             "})()")
                  .arg(quoted(selector), quoted(value)))
        .toBool();
}

QString PageView::text(const QString& selector) const
{
    // No match gives an empty string, as an empty element does; count() tells whether a visible
    // one exists.
    return texts(selector).value(0);
}

QStringList PageView::texts(const QString& selector) const
{
    // textContent also covers elements that are not displayed, so the list can be longer than
    // count().
    return js(QStringLiteral("(function () { var all = document.querySelectorAll(%1), out = [];"
                             " for (var i = 0; i < all.length; i++)"
                             "   out.push(all[i].textContent.replace(/^\\s+|\\s+$/g, ''));"
                             " return out; })()")
                  .arg(quoted(selector)))
        .toStringList();
}

// Counts matches that have a box; display:none gives 0 by 0 and is left out. Elements scrolled out
// of view or covered by others still count.
int PageView::count(const QString& selector) const
{
    return js(QStringLiteral("(function () { var all = document.querySelectorAll(%1), n = 0;"
                             " for (var i = 0; i < all.length; i++) {"
                             "   var r = all[i].getBoundingClientRect(); if (r.width > 0 && r.height > 0) n++; }"
                             " return n; })()")
                  .arg(quoted(selector)))
        .toInt();
}

bool PageView::visible(const QString& selector) const
{
    return count(selector) > 0;
}

QImage PageView::grab() const
{
    // A dialog is taken whole, not only the page widget inside it.
    QWidget* top = m_dialog ? static_cast<QWidget*>(m_dialog.get()) : m_widget;
    return top->grab().toImage();
}

// --- dialogs ----------------------------------------------------------------------

QuietDialogs::QuietDialogs()
{
    // The record outlives a test, so it is emptied here for shownTexts() to list only boxes shown
    // since.
    MsgBox::clearShownBoxes();
    MsgBox::Seam::clearQueue();
    MsgBox::Seam::setAutoAnswer(MsgBtnOk); // a question: not "yes"
    SelBox::Seam::setAutoAnswer(SelBox::AnswerCancel);
    HtmlWidgetModel::Seam::clearQueue();
    HtmlWidgetModel::Seam::setAutoAnswer(0); // a dialog nobody drives is skipped
    FileChooser::clearSeam();
}

QuietDialogs::~QuietDialogs()
{
    // These settings are process-wide: an inner QuietDialogs that ends also clears the answers of
    // an outer one. The record of shown boxes is left for the next constructor to clear.
    MsgBox::Seam::clearAutoAnswer();
    MsgBox::Seam::clearQueue();
    SelBox::Seam::clearAutoAnswer();
    HtmlWidgetModel::Seam::clearAutoAnswer();
    HtmlWidgetModel::Seam::clearQueue();
    FileChooser::clearSeam();
}

QStringList QuietDialogs::shownTexts()
{
    QStringList out;
    for (const MsgBoxRecord& box : MsgBox::shownBoxes())
        out << box.text;
    return out;
}

OpenedUrls::OpenedUrls()
{
    // Qt calls the handlers by name, so "open" and "openWeb" must stay slots that take a QUrl.
    // While they are set, these links reach the lists here and start no desktop program.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "openWeb");
    QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "openWeb");
}

OpenedUrls::~OpenedUrls()
{
    // The handlers are process-wide and point at this object, so they have to be removed before it
    // goes.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
}

void OpenedUrls::open(const QUrl& url)
{
    paths << url.toLocalFile();
}

void OpenedUrls::openWeb(const QUrl& url)
{
    webAddresses << url;
}

QString keepScreenshot(const QImage& image, const QString& name)
{
    // Kept beside the build's application folder, not in a temporary one, so the picture outlasts
    // the test. The same name overwrites the earlier picture.
    const QString dir = QDir(TempAppDir::buildAppDir()).absoluteFilePath(QStringLiteral("../tests/screenshots"));
    QDir().mkpath(dir);
    const QString path = dir + QLatin1Char('/') + name + QStringLiteral(".png");
    image.save(path);
    return path;
}

int distinctColours(const QImage& image)
{
    QSet<QRgb> colours;
    // Looks at every third pixel both ways, about a ninth of the image: 900 by 600 gives 300 by
    // 200 samples. An empty image gives 0, and details thinner than the step can be missed.
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3)
            colours.insert(image.pixel(x, y));
    return colours.size();
}

} // namespace qk::test
