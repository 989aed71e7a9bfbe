// The page-object factory's rules and the application's key table.
#include "tests/app/framework/FrameworkTestSupport.h"

#include "app/framework/Obj_UserDataLoading.h"
#include "app/framework/PageContract.h"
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
int g_lastIndex = -1;
Obj_Base* makeRec()
{
    return new RecordingObj;
}
void countApply(Obj_Base*, int keyIndex)
{
    ++g_applied;
    g_lastIndex = keyIndex;
}
const QVector<PageFactoryRow> kTestRows = {
    {u("single"), true, makeRec, countApply, 1},
    {u("multi"), false, makeRec, countApply, 0},
    {u("hosted"), false, nullptr, nullptr, 0},
    {u("plain"), false, makeRec, nullptr, 0, true},
};
Obj_Base* fromTestTable(const QString& key)
{
    return createFromTable(AppContext::instance(), key, kTestRows);
}
const PageFactoryRow* rowOf(const char* key)
{
    for (const PageFactoryRow& row : pageFactoryTable()) {
        if (row.key == u(key))
            return &row;
    }
    return nullptr;
}
} // namespace

TEST(PageFactory, RulesForSingleMultiHostedAndUnknownKeys)
{
    AppContext& ctx = AppContext::instance();
    QStringList errors;
    const auto before = PageScripts::setErrorSink([&](const QString& e) { errors << e; });
    g_applied = 0;
    Obj_Base* a = fromTestTable(u("single"));
    Obj_Base* b = fromTestTable(u("single"));
    EXPECT_EQ(a, b);
    EXPECT_EQ(g_applied, 2); // written on every request
    EXPECT_EQ(g_lastIndex, 1);
    EXPECT_EQ(ctx.registeredPageObject(u("single")), a);

    Obj_Base* m1 = fromTestTable(u("multi"));
    Obj_Base* m2 = fromTestTable(u("multi"));
    EXPECT_NE(m1, m2);
    EXPECT_EQ(ctx.registeredPageObject(u("multi")), m1); // the first stays

    // The plain pages' keys register the newest object.
    Obj_Base* p1 = fromTestTable(u("plain"));
    Obj_Base* p2 = fromTestTable(u("plain"));
    EXPECT_NE(p1, p2);
    EXPECT_EQ(ctx.registeredPageObject(u("plain")), p2);

    // A view its window hosts builds nothing; a key without a row is a plain
    // page of kind 0, and a second request replaces the registered one.
    EXPECT_EQ(fromTestTable(u("hosted")), nullptr);
    Obj_Base* n1 = fromTestTable(u("unlisted"));
    Obj_Base* n2 = fromTestTable(u("unlisted"));
    for (Obj_Base* n : {n1, n2}) {
        auto* normal = qobject_cast<Obj_Normal*>(n);
        ASSERT_NE(normal, nullptr);
        EXPECT_EQ(normal->kind(), 0);
        EXPECT_EQ(n->name, u("normal"));
    }
    EXPECT_NE(n1, n2);
    EXPECT_EQ(ctx.registeredPageObject(u("unlisted")), n2);
    EXPECT_TRUE(errors.isEmpty());

    ctx.removePageObject(u("single"));
    Obj_Base* c = fromTestTable(u("single"));
    EXPECT_NE(c, a);

    for (Obj_Base* o : {a, m1, m2, c, p1, p2, n1, n2})
        delete o;
    for (const char* k : {"single", "multi", "plain", "unlisted"})
        ctx.removePageObject(u(k));
    PageScripts::setErrorSink(before);
}

TEST(PageFactory, ThePlainPagesAndTheSiteDialogsAreObj_NormalWithTheirKindAndPage)
{
    struct Case
    {
        const char* key;
        int kind;
        const char* page; // "": any page the registry gives
    };
    const Case cases[] = {
        {"checkCode", 1, "checkCode.html"},
        {"cjol_pos_sel", 2, "cjol_pos_sel.html"},
        {"web_buyType1", 0, "web_buyType1.html"},
        {"getpwd", 0, ""},
        {"lineService", 0, ""},
    };
    for (const Case& c : cases) {
        const PageFactoryRow* row = rowOf(c.key);
        ASSERT_NE(row, nullptr) << c.key;
        ASSERT_NE(row->make, nullptr) << c.key;
        std::unique_ptr<Obj_Base> obj(row->make());
        auto* normal = qobject_cast<Obj_Normal*>(obj.get());
        ASSERT_NE(normal, nullptr) << c.key;
        EXPECT_EQ(obj->name, u("normal"));
        EXPECT_EQ(normal->kind(), c.kind) << c.key;
        EXPECT_EQ(obj->pageContract().pages.value(0), u(c.page)) << c.key;
    }
    // Obj_Normal serves only its own keys.
    for (const char* key : {"talentStock", "rsmDetail", "webRelated"})
        EXPECT_EQ(qobject_cast<Obj_Normal*>(std::unique_ptr<Obj_Base>(rowOf(key)->make()).get()), nullptr) << key;
}

TEST(PageFactory, RegistryListsEveryKeyOfTheTableWithItsPages)
{
    TempAppDir dir;
    ASSERT_TRUE(dir.copyFromBuild(u("ini/ui.xml")));
    ASSERT_TRUE(dir.copyFromBuild(u("html")));
    AppContext& ctx = AppContext::instance();
    ASSERT_TRUE(ctx.loadViewConfig());
    for (const PageFactoryRow& row : pageFactoryTable()) {
        const QString html = ctx.viewAttributes(row.key).value(u("html"));
        ASSERT_FALSE(html.isEmpty()) << row.key.toStdString();
        for (const QString& file : html.split(QLatin1Char(',')))
            EXPECT_TRUE(QFile::exists(dir.filePath(u("html/") + file))) << row.key.toStdString();
    }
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
    EXPECT_EQ(v1, v2);
    // The plain search is an object of its own, not the hunter search.
    auto* plain = qobject_cast<Obj_RsmSearchMgr*>(ctx.createPageObject(u("rsmSearch"), 0));
    ASSERT_NE(plain, nullptr);
    EXPECT_NE(static_cast<Obj_Base*>(plain), v1);
    EXPECT_FALSE(plain->vip);
    EXPECT_TRUE(qobject_cast<Obj_RsmSearchMgr*>(v1)->vip);
    // "checkCode" twice: two check-code objects, the second registered.
    Obj_Base* code1 = ctx.createPageObject(u("checkCode"), 0);
    Obj_Base* code2 = ctx.createPageObject(u("checkCode"), 0);
    EXPECT_NE(code1, code2);
    EXPECT_EQ(qobject_cast<Obj_Normal*>(code2)->kind(), 1);
    EXPECT_EQ(ctx.registeredPageObject(u("checkCode")), code2);
    delete code1;
    delete code2;
    delete plain;
    delete sync;
    delete v1;
    for (const char* k : {"rsmSync", "vip_rsmSearch", "rsmSearch", "checkCode"})
        ctx.removePageObject(u(k));
    ctx.setPageFactory(saved);
}

TEST(PageFactory, KeysThatShareAClassWriteTheirValue)
{
    // The class is told which of its contract's keys it was built for.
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
        {"rsmSearch",
         [](Obj_Base* o) {
             auto* p = qobject_cast<Obj_RsmSearchMgr*>(o);
             return p ? int(p->vip) : -1;
         },
         0},
        {"shareRecordDetail",
         [](Obj_Base* o) {
             auto* p = qobject_cast<Obj_ShareRecord*>(o);
             return p ? int(p->detailMode) : -1;
         },
         1},
    };
    for (const Case& c : cases) {
        const PageFactoryRow* row = rowOf(c.key);
        ASSERT_NE(row, nullptr) << c.key;
        ASSERT_NE(row->apply, nullptr) << c.key;
        std::unique_ptr<Obj_Base> obj(row->make());
        row->apply(obj.get(), row->keyIndex);
        EXPECT_EQ(c.read(obj.get()), c.value) << c.key;
        // Another class takes nothing.
        RecordingObj other;
        row->apply(&other, row->keyIndex);
    }
}
