// The add-position wizard in the real main window at its default size under
// a virtual X server: on every step the buttons of the bottom bar are on
// screen without scrolling or enlarging the window, and each step is kept
// as a picture (tests/screenshots/add_position_step*.png).
#include "tests/pages/PageHarness.h"

#include "app/framework/HtmlWidget.h"
#include "app/framework/HtmlWidgetModel.h"
#include "app/framework/MainWnd.h"
#include "tests/support/Screens.h"
#include "tests/support/TestText.h"

#include <QWebView>
#include <gtest/gtest.h>

using namespace qk::test;

namespace {

// Where each button of the page's bottom bar shows inside the window, as
// the page lays it out before any scrolling; a button that lies outside
// the page's view or the window, or under another widget, is named.
QStringList offScreen(MainWnd& window, const PageView& page, const QString& bar)
{
    QStringList out;
    const QStringList boxes = page.js(QStringLiteral(
                                          "Array.prototype.map.call(document.querySelectorAll('%1'), function (b) {"
                                          "  var r = b.getBoundingClientRect();"
                                          "  var x = window.pageXOffset, y = window.pageYOffset;"
                                          "  return [b.id, r.left + x, r.top + y, r.right + x, r.bottom + y].join(',');"
                                          "}).join(';')")
                                          .arg(bar + u(" a.btn")))
                                  .toString()
                                  .split(u(";"), Qt::SkipEmptyParts);
    const QSize viewport(page.js(u("window.innerWidth")).toInt(), page.js(u("window.innerHeight")).toInt());
    for (const QString& box : boxes) {
        const QStringList f = box.split(u(","));
        const QRect r(QPoint(qRound(f.at(1).toDouble()), qRound(f.at(2).toDouble())),
                      QPoint(qRound(f.at(3).toDouble()) - 1, qRound(f.at(4).toDouble()) - 1));
        if (r.isEmpty())
            continue; // a button the step hides
        const QPoint centre = page.view()->mapTo(&window, r.center());
        if (!QRect(QPoint(0, 0), viewport).contains(r) || !window.rect().contains(centre)
            || window.childAt(centre) != page.view())
            out << f.at(0);
    }
    return out;
}

} // namespace

TEST(AddPositionScreen, EveryStepShowsItsButtonsAtTheDefaultWindowSize)
{
    ScreenLogin login;
    ASSERT_TRUE(login.open()) << login.error();
    MainWnd& window = login.window();
    ASSERT_EQ(QSize(935, 650), window.size());
    HtmlWidgetModel::Seam::setAutoAnswer(0);

    // From the work bench's 发布职位, as a user opens it.
    HtmlWidget* bench = waitForView(window, "workbench", 20000);
    ASSERT_NE(nullptr, bench);
    PageView home(bench);
    ASSERT_TRUE(home.waitLoaded());
    ASSERT_TRUE(home.click(u("#lnkAddPos")));
    HtmlWidget* wizardWidget = waitForView(window, "addpos");
    ASSERT_NE(nullptr, wizardWidget);
    PageView wizard(wizardWidget);
    ASSERT_TRUE(onPage(wizard, 0));
    ASSERT_TRUE(wizard.waitFor(u("qk.$('template').options.length > 1")));
    // The step's own bottom bar: the last bar of the page.
    const QString bar = u(".main > .bar:last-child");
    EXPECT_EQ(QStringList(), offScreen(window, wizard, bar));
    keep(&window, "add_position_step1");

    // A template fills the first step; the rest as a user types it.
    ASSERT_TRUE(wizard.choose(u("#template"), u("0")));
    // A name of its own: the template's position is in recruitment already.
    ASSERT_TRUE(wizard.type(u("#positionName"), u("C++开发工程师(校招)")));
    ASSERT_TRUE(wizard.type(u("#positionLabel"), u("C++")));
    ASSERT_TRUE(wizard.type(u("#effectiveDays"), u("30")));
    ASSERT_TRUE(wizard.type(u("#recruitNum"), u("2")));
    ASSERT_TRUE(wizard.click(u("#btnNext")));
    ASSERT_TRUE(onPage(wizard, 1)) << QuietDialogs::shownTexts().join(u(" | ")).toStdString();
    EXPECT_EQ(QStringList(), offScreen(window, wizard, bar));
    keep(&window, "add_position_step2");

    ASSERT_TRUE(wizard.click(u("#btnNext")));
    ASSERT_TRUE(onPage(wizard, 2)) << QuietDialogs::shownTexts().join(u(" | ")).toStdString();
    EXPECT_EQ(QStringList(), offScreen(window, wizard, bar));
    keep(&window, "add_position_step3");

    ASSERT_TRUE(wizard.click(u("#btnRelease")));
    ASSERT_TRUE(onPage(wizard, 3)) << QuietDialogs::shownTexts().join(u(" | ")).toStdString();
    EXPECT_EQ(QStringList(), offScreen(window, wizard, bar));
    keep(&window, "add_position_result");
    HtmlWidgetModel::Seam::clearAutoAnswer();
}
