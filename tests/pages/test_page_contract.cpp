// Every registered view's pages against the contract of their page object:
// every view has a page class whose contract names the view, the page files
// the class names are the ones the registry gives, every page function the
// object may call exists in its page, and every call a page makes on its
// object names a public slot or invokable of the class. Every slot of a
// page object, and of the script objects it hands out, is called by some
// page. Every key a dialog is opened by in the sources is a view of the
// registry.
#include "app/framework/AppContext.h"
#include "app/framework/Obj_Base.h"
#include "app/framework/PageContract.h"
#include "app/ViewRegistry.h"
#include "pages/PageFactory.h"
#include "tests/support/TempAppDir.h"
#include "tests/support/TestText.h"
#include "tests/support/WaitUntil.h"

#include <QDir>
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

// The names a script text may call on an object: every ".name(" (also
// ".name.apply(" and ".name.call(") and every quoted name, bare or with
// its parameter types (pages that dispatch by name, obj()[name](), or
// pick an overload, obj()['name(QString)']()).
QSet<QString> accessorCalls(const QString& text)
{
    QSet<QString> calls;
    static const QRegularExpression call(
        QStringLiteral("\\.\\s*(\\w+)\\s*(?:\\.\\s*(?:apply|call)\\s*)?\\(|'(\\w+)(?:\\([^']*\\))?'|"
                       "\"(\\w+)(?:\\([^\"]*\\))?\""));
    for (auto it = call.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        for (int i = 1; i <= 3; ++i)
            if (!m.captured(i).isEmpty())
                calls.insert(m.captured(i));
    }
    return calls;
}

// The slots each helper of the shared scripts (qk.name = function ...)
// calls on the object a page hands it, with those of the helpers it uses.
QMap<QString, QSet<QString>> sharedHelperCalls(const QString& htmlDir)
{
    QMap<QString, QSet<QString>> called;
    QMap<QString, QSet<QString>> uses;
    static const QRegularExpression head(QStringLiteral("^qk\\.(\\w+)\\s*=\\s*function"),
                                         QRegularExpression::MultilineOption);
    static const QRegularExpression use(QStringLiteral("\\bqk\\.(\\w+)\\s*\\("));
    for (const QString& name : QDir(htmlDir + QStringLiteral("js")).entryList({QStringLiteral("qk-*.js")})) {
        const QString text = readText(htmlDir + QStringLiteral("js/") + name);
        QList<QRegularExpressionMatch> heads;
        for (auto it = head.globalMatch(text); it.hasNext();)
            heads << it.next();
        for (int i = 0; i < heads.size(); ++i) {
            const int end = i + 1 < heads.size() ? heads.at(i + 1).capturedStart() : text.size();
            const QString block = text.mid(heads.at(i).capturedStart(), end - heads.at(i).capturedStart());
            const QString helper = heads.at(i).captured(1);
            called[helper] += accessorCalls(block);
            for (auto it = use.globalMatch(block); it.hasNext();)
                uses[helper].insert(it.next().captured(1));
        }
    }
    // Helpers that use helpers call what those call.
    for (bool grew = true; grew;) {
        grew = false;
        for (auto it = uses.constBegin(); it != uses.constEnd(); ++it) {
            for (const QString& used : it.value()) {
                const int before = called[it.key()].size();
                called[it.key()] += called.value(used);
                grew = grew || called[it.key()].size() != before;
            }
        }
    }
    return called;
}

// The slots a page's controls call on its object: its own calls and
// those of the shared helpers it uses.
QSet<QString> slotsReached(const QString& htmlDir, const QString& file, const QString& scriptName,
                           const QMap<QString, QSet<QString>>& helpers)
{
    QString text = readText(htmlDir + file);
    const QRegularExpression own(QStringLiteral("<script src=\"(js/(?!qk-)[^\"]+)\""));
    for (auto it = own.globalMatch(text); it.hasNext();)
        text += readText(htmlDir + it.next().captured(1));
    QSet<QString> reached = callsOnObject(htmlDir, file, scriptName) + accessorCalls(text);
    static const QRegularExpression use(QStringLiteral("\\bqk\\.(\\w+)\\s*\\("));
    for (auto it = use.globalMatch(text); it.hasNext();)
        reached += helpers.value(it.next().captured(1));
    return reached;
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
    // A window's title is what the recruiter reads in the task bar: words,
    // not a key.
    for (auto it = views.cbegin(); it != views.cend(); ++it) {
        const QString title = it.value().value(u("title"));
        EXPECT_FALSE(title.contains(QRegularExpression(u("[A-Za-z]"))))
            << it.key().toStdString() << ": " << title.toStdString();
        EXPECT_FALSE(title.contains(u("模版"))) << it.key().toStdString();
    }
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
            ASSERT_TRUE(waitUntil([&] { return loaded; }, 60000));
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
    ASSERT_TRUE(waitUntil([&] { return loaded; }, 60000));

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
    ASSERT_TRUE(waitUntil([&] { return !errors.isEmpty(); }, 60000));
    EXPECT_TRUE(errors.first().contains(u("undefinedThing"))) << errors.first().toStdString();
    PageScripts::setErrorSink(before);
}

// Script-visible slots that no control of a page calls, because a timer,
// another object or nothing at all calls them: each with the reason. Any other slot that no page
// of its object's views calls fails the check.
const struct
{
    const char* slot; // "Class::name", or "*::name" for every class
    const char* reason;
} kWithoutOpener[] = {
    {"*::ThreadRunEnd", "the hook that hands a thread's end to the GUI thread, a slot for the queued call only"},
    {"Obj_WorkBench::checkFun", "the 30-second timer's slot"},
    {"Obj_WebRelated::onTimer", "the job sites page's timer"},
    {"Obj_ResumeImport::progressTotal", "the file transfer reports the import's progress"},
    {"Obj_ResumeImport::progressFile", "the file transfer reports a file's progress"},
    {"Obj_UserDataLoading::ReLoad", "the main window runs the synchronisation again"},
    {"Obj_UserDataLoading::ShowProgress", "the synchronisation reports its progress"},
    {"Obj_Social::socialAction", "the main view relays the pages' social actions"},
    {"Obj_Social::showChatDlg", "social actions 7 and 8 open a conversation"},
    {"Obj_Social::setAccssToken", "the chat window hands its login over"},
    {"Obj_Menu::showCatalogueSetting", "the main view opens nothing for the catalogue settings"},
    {"Obj_Menu::showRecruitSetting", "the main view opens nothing for the recruiting settings"},
    {"Obj_Menu::showSystemSetting", "the main view opens nothing for the system settings"},
    {"Obj_Normal::getWebPos", "has no behaviour in the job-site dialogs"},
    {"Obj_Normal::toViewAddPos", "has no behaviour in the job-site dialogs"},
    {"Obj_Normal::toViewWebRelated",
     "the no-bound-site notice opens the accounts page over the page it came from (openSiteAccounts)"},
    {"Obj_Register::submit", "has no effect"},
    {"Obj_PosMgr::back", "the same move as collapseSearch, which the search pages' 返回 calls"},
    {"Obj_RsmEdit::back", "shows page 4 of its view: none of the editor's one-page views has one"},
    {"Obj_FriendInfo::addFriend", "does nothing"},
};

bool withoutOpener(const QString& cls, const QString& slot)
{
    for (const auto& e : kWithoutOpener) {
        const QString key = QString::fromLatin1(e.slot);
        if (key == cls + u("::") + slot || key == u("*::") + slot)
            return true;
    }
    return false;
}

// The class of a method: the most derived class in the chain whose own
// methods begin at or before its index.
const QMetaObject* declaringClass(const QMetaObject* meta, int index)
{
    while (meta && meta->methodOffset() > index)
        meta = meta->superClass();
    return meta;
}

TEST(PageContract, EverySlotHasARoad)
{
    TempAppDir dir;
    ASSERT_TRUE(dir.copyFromBuild(u("ini/ui.xml")));
    ASSERT_TRUE(dir.copyFromBuild(u("html")));
    ASSERT_TRUE(AppContext::instance().loadViewConfig());
    const QString htmlDir = dir.filePath(u("html/"));
    const QMap<QString, QSet<QString>> helpers = sharedHelperCalls(htmlDir);
    const QMap<QString, ViewAttrMap> views = ViewRegistry::shared().views();
    // Per declaring class: its page slots, and the names the pages of every
    // view served by it (or a class derived from it) call.
    QMap<QString, QSet<QString>> slotsOf;
    QMap<QString, QSet<QString>> called;
    for (auto view = views.constBegin(); view != views.constEnd(); ++view) {
        const QString key = view.key();
        if (view.value().value(u("type")) == u("2"))
            continue;
        const QStringList files = view.value().value(u("html")).split(QLatin1Char(','));
        const PageFactoryRow* row = rowOf(key);
        if (!row || !row->make)
            continue; // a key no class serves: the registry check reports it
        std::unique_ptr<Obj_Base> obj(row->make());
        QSet<QString> reached;
        for (const QString& file : files)
            reached += slotsReached(htmlDir, file, obj->pageContract().scriptName, helpers);
        const QMetaObject* meta = obj->metaObject();
        for (const QMetaObject* c = meta; c && c != &Obj_Base::staticMetaObject; c = c->superClass())
            called[QString::fromLatin1(c->className())] += reached;
        for (int i = Obj_Base::staticMetaObject.methodCount(); i < meta->methodCount(); ++i) {
            const QMetaMethod m = meta->method(i);
            if (m.access() != QMetaMethod::Public
                || (m.methodType() != QMetaMethod::Slot && m.methodType() != QMetaMethod::Method))
                continue;
            slotsOf[QString::fromLatin1(declaringClass(meta, i)->className())].insert(QString::fromLatin1(m.name()));
            // A script object the page object hands out (the search form's
            // pickers, the section editor): its slots are reached from the
            // same pages.
            QObject* part = nullptr;
            if (m.parameterCount() != 0 || m.returnType() != QMetaType::QObjectStar
                || !m.invoke(obj.get(), Qt::DirectConnection, Q_RETURN_ARG(QObject*, part)) || !part)
                continue;
            const QMetaObject* partMeta = part->metaObject();
            called[QString::fromLatin1(partMeta->className())] += reached;
            for (int j = QObject::staticMetaObject.methodCount(); j < partMeta->methodCount(); ++j) {
                const QMetaMethod s = partMeta->method(j);
                if (s.access() == QMetaMethod::Public
                    && (s.methodType() == QMetaMethod::Slot || s.methodType() == QMetaMethod::Method))
                    slotsOf[QString::fromLatin1(partMeta->className())].insert(QString::fromLatin1(s.name()));
            }
        }
    }
    QStringList roadless;
    int checked = 0;
    for (auto it = slotsOf.constBegin(); it != slotsOf.constEnd(); ++it) {
        for (const QString& slot : it.value()) {
            ++checked;
            if (!called.value(it.key()).contains(slot) && !withoutOpener(it.key(), slot))
                roadless << it.key() + u("::") + slot;
        }
    }
    roadless.sort();
    EXPECT_TRUE(roadless.isEmpty()) << "slots no page calls: " << roadless.join(u(", ")).toStdString();
    EXPECT_GT(checked, 300);
}
