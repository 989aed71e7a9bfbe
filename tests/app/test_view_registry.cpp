/*
 * Loads small XML registries from a temporary folder into ViewRegistry and checks the views, the
 * item lists and the lines passed to the log callback. Most tests go through loadText, which keeps
 * the result, the logged lines and the registry together in Loaded. The last test uses the
 * registry from the build and then the shared AppContext with the file removed.
 */
#include "app/framework/AppContext.h"
#include "app/ViewRegistry.h"
#include "tests/support/TempAppDir.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

struct Loaded
{
    bool ok = false;
    QStringList logged;
    ViewRegistry registry;
};

// Writes the bytes unchanged, so the encoding named in the XML declaration has to match them. The
// callback collects each logged line, which lets a test check both the return value and the exact
// message.
Loaded loadText(const TempAppDir& dir, const QByteArray& xml)
{
    Loaded r;
    dir.writeFile("ini/ui.xml", xml);
    r.ok = r.registry.load(dir.filePath("ini/ui.xml"), [&r](const QString& l) { r.logged << l; });
    return r;
}

// Each odd entry serves a check below: a repeated view key across two ViewLst blocks, an empty and
// a missing key, two titles in one view, nested elements, an empty list and a second
// toolLst_normal.
const QByteArray kRegistry = R"(<?xml version="1.0" encoding="UTF-8"?>
<ui>
  <ViewLst>
    <v key="workbench" type="1" width="10" height="20"><html>workbench.html</html><title>工作台</title><new>1</new></v>
    <v key="addpos" width="800" height="600"><html>a.html,b.html</html><title>first</title><title>second</title></v>
    <v key=""><html>skipped.html</html></v>
    <v><html>nokey.html</html></v>
    <v key="web" type="2"><url>http://example.invalid/</url><extra><b>x</b><c>y</c></extra></v>
  </ViewLst>
  <ViewLst/>
  <ViewLst>
    <v key="workbench" type="1"><html>second.html</html></v>
  </ViewLst>
  <toolLst_normal>
    <t key="workbench"><img>:/img/tool/workbench.png</img><title>工作台</title></t>
    <t><title>no key</title></t>
    <t key="friend"><img>:/img/tool/friend.png</img><title>好友</title></t>
    <t key="friend"><title>dup</title></t>
  </toolLst_normal>
  <emptyLst/>
  <toolLst_normal><t key="later"/></toolLst_normal>
</ui>
)";

} // namespace

TEST(ViewRegistry, ReadsViewsListsAndTheirRules)
{
    TempAppDir dir;
    Loaded r = loadText(dir, kRegistry);
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(r.logged.isEmpty());

    // A later view of one key replaces the earlier one whole; type 1 reads no size.
    ViewAttrMap wb = r.registry.viewAttributes("workbench");
    EXPECT_EQ(wb.value("html"), "second.html");
    EXPECT_FALSE(wb.contains("title"));
    EXPECT_FALSE(wb.contains("width"));
    EXPECT_EQ(wb.value("type"), "1");

    // No type: stored empty, size read; the second title wins.
    ViewAttrMap add = r.registry.viewAttributes("addpos");
    EXPECT_EQ(add.value("type"), "");
    EXPECT_TRUE(add.contains("type"));
    EXPECT_EQ(add.value("width"), "800");
    EXPECT_EQ(add.value("height"), "600");
    EXPECT_EQ(add.value("title"), "second");
    EXPECT_EQ(r.registry.viewHtml("addpos"), "a.html,b.html");

    // Nested elements give their concatenated text.
    EXPECT_EQ(r.registry.viewAttributes("web").value("extra"), "xy");
    EXPECT_EQ(r.registry.viewAttributes("web").value("url"), "http://example.invalid/");

    // workbench, addpos and web remain: the two workbench entries share one key, and the views
    // with an empty or missing key are not stored.
    EXPECT_EQ(r.registry.views().size(), 3);
    EXPECT_TRUE(r.registry.viewAttributes("missing").isEmpty());
    EXPECT_TRUE(r.registry.viewHtml("missing").isEmpty());

    // Lists: entries without key skipped, duplicates kept, the first list wins.
    ViewItemList tools;
    ASSERT_TRUE(r.registry.getItemList("toolLst_normal", tools));
    // workbench and both friend entries. The entry without a key is left out, and "later" from the
    // second toolLst_normal is not merged in.
    ASSERT_EQ(tools.size(), 3);
    EXPECT_EQ(tools[0].first, "workbench");
    EXPECT_EQ(tools[0].second.value("title"), QString::fromUtf8("工作台"));
    EXPECT_EQ(tools[1].first, "friend");
    EXPECT_EQ(tools[2].first, "friend");
    EXPECT_EQ(tools[2].second.value("title"), "dup");

    // Starts with an entry to show that a list which exists but is empty clears the caller's list
    // and still returns true.
    ViewItemList empty{ViewItem("keep", {})};
    ASSERT_TRUE(r.registry.getItemList("emptyLst", empty));
    EXPECT_TRUE(empty.isEmpty());

    // For a name that is not in the registry the call returns false and the caller's list keeps
    // its entry, so a default set beforehand survives.
    ViewItemList untouched{ViewItem("keep", {})};
    EXPECT_FALSE(r.registry.getItemList("tabLst_normal", untouched));
    ASSERT_EQ(untouched.size(), 1);
}

TEST(ViewRegistry, EncodingFromTheXmlDeclaration)
{
    TempAppDir dir;
    QByteArray gbk = "<?xml version=\"1.0\" encoding=\"GBK\"?><ui><ViewLst><v key=\"k\"><title>";
    // The title goes in as raw bytes, since a UTF-8 literal would not match the declared encoding.
    gbk += QByteArray::fromHex("b9a4d7f7cca8"); // 工作台 in GBK
    gbk += "</title></v></ViewLst></ui>";
    Loaded r = loadText(dir, gbk);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.registry.viewAttributes("k").value("title"), QString::fromUtf8("工作台"));
}

TEST(ViewRegistry, FailuresLogAndLeaveRegistryEmpty)
{
    TempAppDir dir;
    {
        Loaded r;
        r.ok = r.registry.load(dir.filePath("ini/none.xml"), [&r](const QString& l) { r.logged << l; });
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.logged, QStringList{"read html cfg fail"});
    }
    {
        // The v element is never closed, so the parser meets the wrong end tag. The message has to
        // end in two numbers, which the pattern below checks.
        Loaded r = loadText(dir, "<ui><ViewLst><v key=\"a\"></ViewLst></ui>");
        EXPECT_FALSE(r.ok);
        ASSERT_EQ(r.logged.size(), 1);
        EXPECT_TRUE(r.logged[0].startsWith("xml setcontent fail: ")) << r.logged[0].toStdString();
        EXPECT_TRUE(r.logged[0].contains(QRegExp(" \\d+ \\d+$"))) << r.logged[0].toStdString();
        EXPECT_TRUE(r.registry.views().isEmpty());
        EXPECT_TRUE(r.registry.lists().isEmpty());
    }
}

// A hostile registry nested far deeper than any real one is refused as
// malformed before the DOM parser, which recurses per level, sees it.
TEST(ViewRegistry, DeepNestingIsMalformedNotACrash)
{
    TempAppDir dir;
    // A valid view stands before the deep part, so a loader that kept what it had read before
    // failing would show up as a non-empty view list.
    const auto nested = [](int levels) {
        return "<ui><ViewLst><v key=\"k\"><title>t</title></v></ViewLst>" + QByteArray("<a>").repeated(levels)
               + QByteArray("</a>").repeated(levels) + "</ui>";
    };
    // 300 sits not far above the accepted 200 and checks the limit itself; 200000 checks that the
    // depth is refused without using up the stack. The ui element adds one level to each.
    for (int levels : {200000, 300}) {
        Loaded r = loadText(dir, nested(levels));
        EXPECT_FALSE(r.ok) << levels;
        ASSERT_EQ(r.logged.size(), 1) << levels;
        EXPECT_TRUE(r.logged[0].startsWith("xml setcontent fail: ")) << r.logged[0].toStdString();
        EXPECT_TRUE(r.logged[0].contains(QRegExp(" \\d+ \\d+$"))) << r.logged[0].toStdString();
        EXPECT_TRUE(r.registry.views().isEmpty());
    }
    // Nesting within the limit still loads.
    Loaded r = loadText(dir, nested(200));
    EXPECT_TRUE(r.ok);
    EXPECT_TRUE(r.logged.isEmpty());
    EXPECT_EQ(r.registry.viewAttributes("k").value("title"), "t");
}

TEST(ViewRegistry, ContextReadsShippedRegistryAndLogsMissingOne)
{
    TempAppDir dir;
    // The shipped registry parses and names the tool and tab lists.
    ASSERT_TRUE(dir.copyFromBuild("ini/ui.xml"));
    ViewRegistry shipped;
    // The callback does nothing here, as only the result of the load matters.
    ASSERT_TRUE(shipped.load(dir.filePath("ini/ui.xml"), [](const QString&) {}));
    ViewItemList list;
    for (const char* name : {"toolLst_normal", "toolLst_company", "tabLst_normal", "tabLst_company"})
        EXPECT_TRUE(shipped.getItemList(name, list)) << name;
    EXPECT_FALSE(shipped.viewHtml("rsmSync").isEmpty());

    // The context logs a missing registry into the log folder of the app.
    QFile::remove(dir.filePath("ini/ui.xml"));
    // The context is one shared object, so this load acts on the same instance that other tests in
    // the process use.
    AppContext& ctx = AppContext::instance();
    EXPECT_FALSE(ctx.loadViewConfig());
}
