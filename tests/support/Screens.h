#pragma once
// Screenshot tests of the client's screens: pictures kept under the build
// tree and checked not blank, the main window reached through the login
// window as a user would, and its tools, tabs and views. Linked with the
// page harness (qk_pagetest).
//
//   ScreenLogin login;
//   ASSERT_TRUE(login.open()) << login.error();
//   MainWnd& window = login.window();
//   clickTool(window, "talent");
//   PageView pool(viewOf(window, "talentStock"));
//   keep(&window, "talent_pool");
#include "tests/pages/PageHarness.h"

#include <memory>
#include <string>

class HtmlWidget;
class MainWnd;
class QWidget;

namespace qk::test {

// The page's pictures have all loaded (a condition for PageView::waitFor).
inline constexpr const char* kImagesDone =
    "Array.prototype.every.call(document.images, function (i) { return i.complete; })";

// Keeps the picture of a widget or of a page (tests/screenshots/<name>.png)
// and fails when it has no more than `colours` colours: a blank one has one
// or two.
void keep(QWidget* widget, const char* name, int colours = 40);
void keep(const PageView& page, const char* name, int colours = 40);

// A client started without a login, message boxes answered, and its main
// window come up through the login window as hr_demo logs in.
class ScreenLogin
{
public:
    // With a file server, the client's pictures come from it.
    explicit ScreenLogin(FileServer* files = nullptr);
    ~ScreenLogin();
    // False when the client did not start or the window did not show.
    bool open();
    std::string error() const { return m_error; }
    MainWnd& window() { return *m_window; }
    // The client and its stand-in server.
    OnlineClient& client() { return m_client; }

private:
    QuietDialogs m_quiet;
    OnlineClient m_client;
    std::unique_ptr<MainWnd> m_window;
    std::string m_error;
};

// The next MainWnd finds no update and its login window logs in as the
// account, as a user types and clicks it.
void queueLogin(const char* account = "hr_demo", const char* password = "demo1234");

// Clicks a tool of the main window's tool bar, or a shown tab of its tab
// bar, as a user would.
void clickTool(QWidget& window, const char* key);
void clickTab(QWidget& window, const char* key);

// The view of that key in the window; with shownOnly, only a visible one.
HtmlWidget* viewOf(QWidget& window, const char* key, bool shownOnly = false);

// Waits for a shown view of that key in the window; null when none shows.
HtmlWidget* waitForView(QWidget& window, const char* key, int ms = 60000);

// The view shows page n, loaded, its object idle.
bool onPage(PageView& view, int n);

} // namespace qk::test
