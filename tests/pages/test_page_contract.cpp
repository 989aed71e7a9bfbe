// Every registered view's pages against the contract of their page object:
// the page files the class names are the ones the registry gives, every
// page function the object may call exists in its page, and every call a
// page makes on its object names a public slot or invokable of the class.
#include "app/framework/AppContext.h"
#include "app/framework/Obj_Base.h"
#include "app/framework/PageContract.h"
#include "app/ViewRegistry.h"
#include "pages/PageFactory.h"
#include "tests/support/TempAppDir.h"
#include "tests/support/TestText.h"
#include "tests/support/WaitUntil.h"

#include <QFile>
#include <QMetaMethod>
#include <QRegularExpression>
#include <QSet>
#include <QWebFrame>
#include <QWebPage>
#include <gtest/gtest.h>

#include <memory>

namespace {

QString readText(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The calls a page's own text makes on the object: "<script name>.slot("
// and, where the page's accessor obj() names the object, "obj().slot(".
// The page's own scripts under js/ count as its text; the shared qk-*.js
// are called by the pages and take the object from them.
QSet<QString> callsOnObject(const QString& htmlDir, const QString& file, const QString& scriptName)
{
    QString text = readText(htmlDir + file);
    const QRegularExpression own(QStringLiteral("<script src=\"(js/(?!qk-)[^\"]+)\""));
    for (auto it = own.globalMatch(text); it.hasNext();)
        text += readText(htmlDir + it.next().captured(1));
    QSet<QString> calls;
    const QString name = QRegularExpression::escape(scriptName);
    QStringList patterns{QStringLiteral("\\b") + name + QStringLiteral("\\s*\\.\\s*(\\w+)\\s*\\(")};
    if (text.contains(QStringLiteral("qk.obj('") + scriptName + QLatin1Char('\''))
        || text.contains(QStringLiteral("qk.obj(objName)")))
        patterns << QStringLiteral("\\bobj\\(\\)\\s*\\.\\s*(\\w+)\\s*\\(");
    for (const QString& p : patterns) {
        for (auto it = QRegularExpression(p).globalMatch(text); it.hasNext();)
            calls.insert(it.next().captured(1));
    }
    return calls;
}

bool scriptCallable(const QMetaObject* meta, const QString& name)
{
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod m = meta->method(i);
        if (m.access() == QMetaMethod::Public && QString::fromLatin1(m.name()) == name
            && (m.methodType() == QMetaMethod::Slot || m.methodType() == QMetaMethod::Method))
            return true;
    }
    return false;
}

const PageFactoryRow* rowOf(const QString& key)
{
    int count = 0;
    const PageFactoryRow* rows = pageFactoryTable(&count);
    for (int i = 0; i < count; ++i) {
        if (key == QLatin1String(rows[i].key))
            return &rows[i];
    }
    return nullptr;
}

} // namespace

TEST(PageContract, EveryRegisteredViewKeepsItsObjectsContract)
{
    TempAppDir dir;
    ASSERT_TRUE(dir.copyFromBuild(u("ini/ui.xml")));
    ASSERT_TRUE(dir.copyFromBuild(u("html")));
    ASSERT_TRUE(AppContext::instance().loadViewConfig());
    const QString htmlDir = dir.filePath(u("html/"));
    const QMap<QString, ViewAttrMap> views = ViewRegistry::shared().views();
    ASSERT_FALSE(views.isEmpty());
    int pagesChecked = 0;
    int callsChecked = 0;
    for (auto view = views.constBegin(); view != views.constEnd(); ++view) {
        const QString key = view.key();
        if (view.value().value(u("type")) == u("2"))
            continue; // an outside address, no page object
        const QStringList files = view.value().value(u("html")).split(QLatin1Char(','));
        const PageFactoryRow* row = rowOf(key);
        std::unique_ptr<Obj_Base> obj(row && row->make ? row->make() : createNormalPageObject(key));
        const PageContract& contract = obj->pageContract();
        if (!contract.pages.isEmpty()) {
            EXPECT_EQ(contract.pages, files) << key.toStdString();
        }
        for (int index = 0; index < files.size(); ++index) {
            const QString file = files.at(index);
            SCOPED_TRACE((key + u(" page ") + file).toStdString());
            // Every view has a real page of its own in the application folder.
            ASSERT_TRUE(QFile::exists(htmlDir + file));
            QWebPage page;
            bool loaded = false;
            QObject::connect(page.mainFrame(), &QWebFrame::loadFinished, [&](bool) { loaded = true; });
            page.mainFrame()->load(QUrl::fromLocalFile(htmlDir + file));
            ASSERT_TRUE(waitUntil([&] { return loaded; }, 10000));
            EXPECT_FALSE(page.mainFrame()->toPlainText().contains(u("尚未提供")));
            for (const PageFunction* f : contract.functions) {
                if (!f->onPage(index))
                    continue;
                EXPECT_TRUE(
                    page.mainFrame()->evaluateJavaScript(u("typeof window['%1'] === 'function'").arg(f->name)).toBool())
                    << "the object calls " << f->name.toStdString() << ", the page lacks it";
            }
            for (const QString& call : callsOnObject(htmlDir, file, contract.scriptName)) {
                ++callsChecked;
                EXPECT_TRUE(scriptCallable(obj->metaObject(), call))
                    << "the page calls " << call.toStdString() << ", " << obj->metaObject()->className()
                    << " has no such slot";
            }
            ++pagesChecked;
        }
    }
    // The scan finds the pages' calls at all.
    EXPECT_GT(pagesChecked, 20);
    EXPECT_GT(callsChecked, 40);
}

TEST(PageContract, ACallTheContractOrThePageLacksIsAScriptError)
{
    QStringList errors;
    const auto before = PageScripts::setErrorSink([&](const QString& e) { errors << e; });
    QWebPage page;
    bool loaded = false;
    QObject::connect(page.mainFrame(), &QWebFrame::loadFinished, [&](bool) { loaded = true; });
    PageScripts::watch(&page);
    page.mainFrame()->setHtml(u("<html><script>function present(a) { window.got = a; }"
                                "function broken() { null.x = 1; }</script>"
                                "<body><button id='b' onclick='undefinedThing()'>b</button></body></html>"));
    ASSERT_TRUE(waitUntil([&] { return loaded; }, 10000));

    struct Case
    {
        const char* script;
        bool ok;
        const char* error;
    };
    const Case cases[] = {
        {"present(\"x\");", true, ""},
        {"missing(\"x\");", false, "missing"},
        {"broken();", false, "TypeError"},
        {"present(\"unended);", false, "not run"},
    };
    for (const Case& c : cases) {
        errors.clear();
        EXPECT_EQ(PageScripts::evaluate(page.mainFrame(), u(c.script)), c.ok) << c.script;
        if (c.ok) {
            EXPECT_TRUE(errors.isEmpty()) << c.script;
        } else {
            // A syntax error also reaches the console.
            ASSERT_GE(errors.size(), 1) << c.script;
            EXPECT_TRUE(errors.join(u(" | ")).contains(u(c.error))) << errors.join(u(" | ")).toStdString();
        }
    }
    EXPECT_EQ(page.mainFrame()->evaluateJavaScript(u("window.got")).toString(), u("x"));

    // An error in an event handler reaches the sink through the console.
    errors.clear();
    page.mainFrame()->evaluateJavaScript(u("document.getElementById('b').click()"));
    ASSERT_TRUE(waitUntil([&] { return !errors.isEmpty(); }, 5000));
    EXPECT_TRUE(errors.first().contains(u("undefinedThing"))) << errors.first().toStdString();
    PageScripts::setErrorSink(before);
}
