// Every registered view's pages against the contract of their page object:
// every view has a page class whose contract names the view, the page files
// the class names are the ones the registry gives, every page function the
// object may call exists in its page, and every call a page makes on its
// object names a public slot or invokable of the class. Every key a dialog
// is opened by in the sources is a view of the registry.
#include "app/framework/AppContext.h"
#include "app/framework/Obj_Base.h"
#include "app/framework/PageContract.h"
#include "app/ViewRegistry.h"
#include "pages/PageFactory.h"
#include "tests/support/TempAppDir.h"
#include "tests/support/TestText.h"
#include "tests/support/WaitUntil.h"

#include <QDirIterator>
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
    for (const PageFactoryRow& row : pageFactoryTable()) {
        if (row.key == key)
            return &row;
    }
    return nullptr;
}

// The registry's views that show pages of the client (an outside address
// has no page object).
QStringList pageViews(const QMap<QString, ViewAttrMap>& views)
{
    QStringList keys;
    for (auto view = views.constBegin(); view != views.constEnd(); ++view) {
        if (view.value().value(u("type")) != u("2"))
            keys << view.key();
    }
    return keys;
}

// What is wrong between the registry's views and the factory's rows: a view
// no class serves, a class's key the registry lacks, a key of two rows.
QStringList viewKeyProblems(const QStringList& views, const QVector<PageFactoryRow>& rows)
{
    QStringList problems;
    QSet<QString> seen;
    for (const PageFactoryRow& row : rows) {
        if (seen.contains(row.key))
            problems << u("two rows for ") + row.key;
        seen.insert(row.key);
        if (!views.contains(row.key))
            problems << u("no view for the key ") + row.key;
    }
    for (const QString& key : views) {
        if (!seen.contains(key))
            problems << u("no page class for the view ") + key;
    }
    return problems;
}

// The keys the sources open dialogs by, each with where it stands:
// PageDialog<..> d("key"), HtmlWidgetModel d(QStringLiteral("key"), ...),
// new HtmlWidgetModelEx(QStringLiteral("key"), ...) and the like.
QList<QPair<QString, QString>> openerKeys(const QString& text, const QString& where)
{
    static const QRegularExpression opener(
        u("(?:PageDialog(?:Ex)?<\\w+>\\s+\\w+\\s*\\(\\s*\"([^\"]+)\"|HtmlWidgetModel(?:Ex)?(?:\\s+\\w+\\s*)?"
          "\\(\\s*QStringLiteral\\(\"([^\"]+)\"\\))"));
    QList<QPair<QString, QString>> keys;
    for (auto it = opener.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString key = m.captured(1).isEmpty() ? m.captured(2) : m.captured(1);
        keys.append({key, where + u(":") + QString::number(text.left(m.capturedStart()).count(QLatin1Char('\n')) + 1)});
    }
    return keys;
}

QStringList openerKeyProblems(const QStringList& views, const QList<QPair<QString, QString>>& keys)
{
    QStringList problems;
    for (const auto& key : keys) {
        if (!views.contains(key.first))
            problems << key.second + u(" opens \"") + key.first + u("\", which the registry lacks");
    }
    return problems;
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
    const QStringList keys = pageViews(views);
    EXPECT_EQ(viewKeyProblems(keys, pageFactoryTable()), QStringList());
    for (const QString& key : keys) {
        const QStringList files = views.value(key).value(u("html")).split(QLatin1Char(','));
        const PageFactoryRow* row = rowOf(key);
        if (!row || !row->make)
            continue; // reported above, or hosted by the chat window
        std::unique_ptr<Obj_Base> obj(row->make());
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

TEST(PageContract, EveryViewHasAClassAndEveryOpenedKeyAView)
{
    TempAppDir dir;
    ASSERT_TRUE(dir.copyFromBuild(u("ini/ui.xml")));
    ASSERT_TRUE(AppContext::instance().loadViewConfig());
    const QStringList views = pageViews(ViewRegistry::shared().views());
    ASSERT_TRUE(views.contains(u("addpos")));

    // Each class's keys are its contract's.
    for (const PageFactoryRow& row : pageFactoryTable()) {
        if (!row.make)
            continue;
        std::unique_ptr<Obj_Base> obj(row.make());
        EXPECT_EQ(obj->pageContract().viewKeys.value(row.keyIndex), row.key) << obj->metaObject()->className();
    }

    // The keys the sources open dialogs by.
    QList<QPair<QString, QString>> opened;
    int files = 0;
    for (const char* folder : {QK_SOURCE_DIR "/app", QK_SOURCE_DIR "/pages"}) {
        QDirIterator it(QString::fromUtf8(folder), {u("*.cpp"), u("*.h")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            opened += openerKeys(readText(path), path.mid(int(qstrlen(QK_SOURCE_DIR)) + 1));
            ++files;
        }
    }
    EXPECT_GT(files, 100);
    EXPECT_GT(opened.size(), 10); // the scan finds the openers at all
    EXPECT_EQ(openerKeyProblems(views, opened), QStringList());
}

TEST(PageContract, TheChecksCatchAViewWithoutClassAndAnOpenedKeyTheRegistryLacks)
{
    const QVector<PageFactoryRow> rows = pageFactoryTable();
    QStringList views;
    for (const PageFactoryRow& row : rows)
        views << row.key;
    ASSERT_EQ(viewKeyProblems(views, rows), QStringList());

    struct Case
    {
        const char* name;
        QStringList views;
        QVector<PageFactoryRow> rows;
        const char* problem;
    };
    QVector<PageFactoryRow> twice = rows;
    twice.append(rows.first());
    const Case cases[] = {
        {"a view no class serves", views + QStringList{u("newView")}, rows, "no page class for the view newView"},
        {"a class's key the registry lacks", QStringList(views.mid(1)), rows, "no view for the key "},
        {"a key of two classes", views, twice, "two rows for "},
    };
    for (const Case& c : cases) {
        const QStringList problems = viewKeyProblems(c.views, c.rows);
        ASSERT_EQ(problems.size(), 1) << c.name;
        EXPECT_TRUE(problems.first().startsWith(u(c.problem))) << c.name << ": " << problems.first().toStdString();
    }

    const QString source = u("void f() {\n"
                             "    PageDialog<Obj_A> a;\n"
                             "    PageDialogEx<Obj_Normal> b(\"cjol_pos_sel\");\n"
                             "    PageDialog<Obj_B> c(\"misspelt\");\n"
                             "    HtmlWidgetModel d(QStringLiteral(\"addpos\"), nullptr);\n"
                             "    auto* e = new HtmlWidgetModelEx(QStringLiteral(\"rsmDetial\"), nullptr);\n"
                             "}\n");
    const auto opened = openerKeys(source, u("x.cpp"));
    ASSERT_EQ(opened.size(), 4);
    EXPECT_EQ(openerKeyProblems({u("cjol_pos_sel"), u("addpos")}, opened),
              (QStringList{u("x.cpp:4 opens \"misspelt\", which the registry lacks"),
                           u("x.cpp:6 opens \"rsmDetial\", which the registry lacks")}));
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
