// The page-object factory's rules and the application's key table.
#include "tests/app/framework/FrameworkTestSupport.h"

#include "app/framework/Obj_UserDataLoading.h"
#include "pages/common/Obj_Normal.h"
#include "pages/PageFactory.h"
#include "pages/sharing/Obj_ShareRecord.h"
#include "pages/positions/Obj_PosMgr.h"
#include "pages/resumes/Obj_RsmSearchMgr.h"
#include "tests/support/TestText.h"

#include <QFile>
#include <QVariant>
#include <gtest/gtest.h>

#include <memory>

namespace {
// A small table exercising every rule of the factory.
int g_applied = 0;
Obj_Base* makeRec()
{
    return new RecordingObj;
}
void countApply(Obj_Base*)
{
    ++g_applied;
}
const PageFactoryRow kTestRows[] = {
    {"single", true, makeRec, countApply},
    {"multi", false, makeRec, countApply},
    {"notBuilt", true, nullptr, nullptr},
};
Obj_Base* fromTestTable(const QString& key)
{
    return createFromTable(AppContext::instance(), key, kTestRows, 3);
}
} // namespace

TEST(PageFactory, RulesForSingleMultiAndMissingKeys)
{
    AppContext& ctx = AppContext::instance();
    g_applied = 0;
    Obj_Base* a = fromTestTable(u("single"));
    Obj_Base* b = fromTestTable(u("single"));
    EXPECT_EQ(a, b);
    EXPECT_EQ(g_applied, 2); // written on every request
    EXPECT_EQ(ctx.registeredPageObject(u("single")), a);

    Obj_Base* m1 = fromTestTable(u("multi"));
    Obj_Base* m2 = fromTestTable(u("multi"));
    EXPECT_NE(m1, m2);
    EXPECT_EQ(ctx.registeredPageObject(u("multi")), m1); // the first stays

    // Missing class or missing key: a new fallback object each time, the
    // latest registered.
    Obj_Base* n1 = fromTestTable(u("notBuilt"));
    Obj_Base* n2 = fromTestTable(u("notBuilt"));
    EXPECT_NE(n1, n2);
    EXPECT_EQ(n1->name, u("normal"));
    EXPECT_EQ(ctx.registeredPageObject(u("notBuilt")), n2);

    ctx.removePageObject(u("single"));
    Obj_Base* c = fromTestTable(u("single"));
    EXPECT_NE(c, a);

    for (Obj_Base* o : {a, m1, m2, n1, n2, c})
        delete o;
    for (const char* k : {"single", "multi", "notBuilt"})
        ctx.removePageObject(u(k));
}

TEST(PageFactory, FallbackKindFollowsTheKey)
{
    struct Case
    {
        const char* key;
        int kind;
    };
    for (const Case& c : {Case{"checkCode", 1}, Case{"cjol_pos_sel", 2}, Case{"web_buyType1", 0}}) {
        Obj_Base* obj = createNormalPageObject(u(c.key));
        ASSERT_NE(obj, nullptr);
        EXPECT_EQ(obj->name, u("normal"));
        EXPECT_EQ(obj->metaObject()->className(), std::string("Obj_Normal"));
        EXPECT_EQ(static_cast<Obj_Normal*>(obj)->kind(), c.kind) << c.key;
        delete obj;
    }
}

TEST(PageFactory, RegistryListsEveryKeyOfTheTableWithItsPages)
{
    TempAppDir dir;
    ASSERT_TRUE(dir.copyFromBuild(u("ini/ui.xml")));
    ASSERT_TRUE(dir.copyFromBuild(u("html")));
    AppContext& ctx = AppContext::instance();
    ASSERT_TRUE(ctx.loadViewConfig());
    int count = 0;
    const PageFactoryRow* rows = pageFactoryTable(&count);
    for (int i = 0; i < count; ++i) {
        const QString key = u(rows[i].key);
        const QString html = ctx.viewAttributes(key).value(u("html"));
        ASSERT_FALSE(html.isEmpty()) << rows[i].key;
        for (const QString& file : html.split(QLatin1Char(',')))
            EXPECT_TRUE(QFile::exists(dir.filePath(u("html/") + file))) << rows[i].key;
    }
    // The synchronisation page object is part of the framework.
    EXPECT_FALSE(pageFactoryFallbackKeys().contains(u("rsmSync")));
}

TEST(PageFactory, RealTableBuildsTheSyncObjectAndSharesSingleKeys)
{
    AppContext& ctx = AppContext::instance();
    const auto saved = ctx.pageFactory();
    installPageFactory();
    Obj_Base* sync = ctx.createPageObject(u("rsmSync"), 0);
    EXPECT_NE(qobject_cast<Obj_UserDataLoading*>(sync), nullptr);
    EXPECT_EQ(sync->name, u("userDataLoading"));
    Obj_Base* v1 = ctx.createPageObject(u("vip_rsmSearch"), 0);
    Obj_Base* v2 = ctx.createPageObject(u("vip_rsmSearch"), 1);
    if (!pageFactoryFallbackKeys().contains(u("vip_rsmSearch")))
        EXPECT_EQ(v1, v2);
    else
        EXPECT_NE(v1, v2); // falls back until its class is built
    // The plain search is an object of its own, not the hunter search.
    auto* plain = qobject_cast<Obj_RsmSearchMgr*>(ctx.createPageObject(u("rsmSearch"), 0));
    ASSERT_NE(plain, nullptr);
    EXPECT_NE(static_cast<Obj_Base*>(plain), v1);
    EXPECT_FALSE(plain->vip);
    EXPECT_TRUE(qobject_cast<Obj_RsmSearchMgr*>(v1)->vip);
    delete plain;
    delete sync;
    if (v1 != v2)
        delete v2;
    delete v1;
    for (const char* k : {"rsmSync", "vip_rsmSearch", "rsmSearch"})
        ctx.removePageObject(u(k));
    ctx.setPageFactory(saved);
}

TEST(PageFactory, KeysThatShareAClassWriteTheirValue)
{
    // The value goes into the page class through its typed setter (the
    // fallback object keeps it while the class is to come).
    struct Case
    {
        const char* key;
        int (*read)(Obj_Base*);
        int value;
    };
    const auto listState = [](Obj_Base* o) {
        auto* p = qobject_cast<Obj_PosMgr*>(o);
        return p ? p->listState : -1;
    };
    const Case cases[] = {
        {"releasingPos", listState, 2},
        {"pausePos", listState, 3},
        {"stopPos", listState, 4},
        {"vip_rsmSearch",
         [](Obj_Base* o) {
             auto* p = qobject_cast<Obj_RsmSearchMgr*>(o);
             return p ? int(p->vip) : -1;
         },
         1},
        {"shareRecordDetail",
         [](Obj_Base* o) {
             auto* p = qobject_cast<Obj_ShareRecord*>(o);
             return p ? int(p->detailMode) : -1;
         },
         1},
    };
    int count = 0;
    const PageFactoryRow* rows = pageFactoryTable(&count);
    for (const Case& c : cases) {
        const PageFactoryRow* row = nullptr;
        for (int i = 0; i < count; ++i) {
            if (u(rows[i].key) == u(c.key))
                row = &rows[i];
        }
        ASSERT_NE(row, nullptr) << c.key;
        ASSERT_NE(row->apply, nullptr) << c.key;
        std::unique_ptr<Obj_Base> obj(row->make ? row->make() : createNormalPageObject(u(c.key)));
        row->apply(obj.get());
        EXPECT_EQ(c.read(obj.get()), c.value) << c.key;
        // Another class takes nothing.
        RecordingObj other;
        row->apply(&other);
    }
}
