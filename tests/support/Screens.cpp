/*
 * Drives the client's windows in a test and keeps pictures of them. open() checks the client,
 * queues the login and then builds the main window; the queued action fills in and clicks the
 * login window. Tools, tabs and views are found among a window's children by key, and
 * waitForView() and onPage() wait for what a click brings about.
 */
#include "tests/support/Screens.h"

#include "app/framework/HtmlWidget.h"
#include "app/framework/LoginWnd.h"
#include "app/framework/MainWnd.h"
#include "app/framework/TabWidget.h"
#include "app/widgets/ToolWidget.h"
#include "app/widgets/UpdateW.h"
#include "tests/support/TestText.h"

#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace qk::test {

namespace {
void keepImage(const QImage& shot, const char* name, int colours)
{
    // Kept before the check, so a failing picture can be looked at. Exactly `colours` colours
    // still fails: with 40, it takes 41.
    const QString path = keepScreenshot(shot, u(name));
    EXPECT_GT(distinctColours(shot), colours) << name << " looks blank: " << path.toStdString();
}
} // namespace

void keep(QWidget* widget, const char* name, int colours)
{
    keepImage(widget->grab().toImage(), name, colours);
}

void keep(const PageView& page, const char* name, int colours)
{
    keepImage(page.grab(), name, colours);
}

ScreenLogin::ScreenLogin(FileServer* files)
    : m_client(OnlineClient::StartedOnly, QStringLiteral("hr_demo"), QStringLiteral("demo1234"), files)
{
}

// Defined here because unique_ptr needs the complete MainWnd to delete it.
ScreenLogin::~ScreenLogin() = default;

bool ScreenLogin::open()
{
    if (!m_client.ok()) {
        m_error = "the client did not start: " + m_client.error().toStdString();
        return false;
    }
    // Must precede the MainWnd, which meets the queued answers as it comes up. window() may be
    // used only once this function has made it.
    queueLogin();
    m_window = std::make_unique<MainWnd>(nullptr);
    if (!waitUntil([&] { return m_window->isVisible(); }, 60000)) {
        m_error = "the main window did not show";
        return false;
    }
    return true;
}

void queueLogin(const char* account, const char* password)
{
    UpdateW::Seam::queueAnswer(0);
    const QString name = u(account);
    const QString pwd = u(password);
    // Runs later, so it holds its own copies of the texts rather than the caller's pointers.
    LoginWnd::Seam::queueAction([name, pwd](LoginWnd* w) {
        w->findChild<QLineEdit*>(u("txtUsername"))->setText(name);
        w->findChild<QLineEdit*>(u("txtPwd"))->setText(pwd);
        w->findChild<QPushButton*>(u("btnOnlineLogin"))->click();
    });
}

void clickTool(QWidget& window, const char* key)
{
    // A key that matches no tool clicks nothing and reports nothing.
    for (ToolButton* b : window.findChildren<ToolButton*>())
        if (b->toolName == QLatin1String(key))
            QTest::mouseClick(b, Qt::LeftButton);
}

void clickTab(QWidget& window, const char* key)
{
    for (TabItem* t : window.findChildren<TabItem*>())
        if (t->viewKey() == QLatin1String(key) && t->isVisible())
            QTest::mouseClick(t, Qt::LeftButton);
}

HtmlWidget* viewOf(QWidget& window, const char* key, bool shownOnly)
{
    for (HtmlWidget* w : window.findChildren<HtmlWidget*>())
        if (w->viewKey == QLatin1String(key) && (!shownOnly || w->isVisible()))
            return w;
    return nullptr;
}

HtmlWidget* waitForView(QWidget& window, const char* key, int ms)
{
    HtmlWidget* view = nullptr;
    waitUntil([&] { return (view = viewOf(window, key, true)) != nullptr; }, ms);
    return view;
}

bool onPage(PageView& view, int n)
{
    // The page number is awaited first, so the other two waits concern page n and not the page
    // being left.
    return waitUntil([&] { return view.widget()->currentPage == n; }, 60000) && view.waitLoaded() && view.waitIdle();
}

} // namespace qk::test
