// The resume search's screens under a virtual X server with the stand-in's
// seed data: the advanced form with its saved searchers, one page of
// results, the searcher list and the searcher editor. Each is painted, not
// blank, and kept as a picture under the build tree (tests/screenshots/).
#include "tests/pages/PageHarness.h"

#include "app/framework/HtmlWidget.h"
#include "pages/resumes/Obj_RsmSearchMgr.h"
#include "tests/support/Screens.h"
#include "tests/support/TestText.h"
#include "tests/support/WaitUntil.h"

#include <gtest/gtest.h>

using namespace qk::test;

TEST(ResumeSearchScreens, TheFormTheResultsAndTheSearchersArePainted)
{
    QuietDialogs quiet;
    OnlineClient client;
    ASSERT_TRUE(client.ok()) << client.error().toStdString();
    PageView page(u("rsmSearch"), QSize(930, 490));
    ASSERT_TRUE(page.waitLoaded());
    ASSERT_TRUE(page.waitFor(u("document.querySelectorAll('#searcherSel option').length == 3")));
    ASSERT_TRUE(page.choose(u("#searcherSel"), u("0")));
    ASSERT_TRUE(page.waitFor(u("document.getElementById('keyWord').value == 'C++'")));
    keep(page.widget(), "resume_search_form");

    auto onPage = [&](int index) {
        return waitUntil([&] { return page.widget()->currentPage == index; }) && page.waitLoaded() && page.waitIdle();
    };
    ASSERT_TRUE(page.click(u("#btnResults")));
    ASSERT_TRUE(onPage(Obj_RsmSearchMgr::ResultPage));
    ASSERT_TRUE(page.waitFor(u("document.querySelectorAll('#list tr.row').length == 10")));
    keep(page.widget(), "resume_search_results");

    ASSERT_TRUE(page.click(u("#btnAdvanced")));
    ASSERT_TRUE(onPage(Obj_RsmSearchMgr::AdvancedPage));
    ASSERT_TRUE(page.click(u("#btnManage")));
    ASSERT_TRUE(onPage(Obj_RsmSearchMgr::ListPage));
    ASSERT_TRUE(page.waitFor(u("document.querySelectorAll('#list tr.row').length == 2")));
    keep(page.widget(), "resume_searchers");

    ASSERT_TRUE(page.click(u("#list tr.row:nth-child(1) a.name")));
    ASSERT_TRUE(onPage(Obj_RsmSearchMgr::EditorPage));
    ASSERT_TRUE(page.waitFor(u("document.getElementById('keyWord').value == 'C++'")));
    keep(page.widget(), "resume_searcher_editor");
}
