#pragma once
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <initializer_list>

class PageContract;
class QWebFrame;
class QWebPage;

// One script function of a page that its page object calls, declared as a
// member of the object's contract. `pages` are the page indexes whose page
// defines it; none given: every page of the view.
class PageFunction
{
public:
    PageFunction(PageContract* contract, const char* name, QVector<int> pages = {});
    PageFunction(const PageFunction&) = delete;
    PageFunction& operator=(const PageFunction&) = delete;

    bool onPage(int page) const { return pages.isEmpty() || pages.contains(page); }

    const QString name;
    const QVector<int> pages;
};

// What a page object and its pages agree on, stated once in the object's
// class: the registry's keys of the views it serves (the first is the one
// its dialog opens by: PageDialog<Class>), the name the pages call it by,
// its page files by page index (none: whatever pages the view registry
// gives, as for the plain pages), and the page functions it calls (members
// of the class's contract). Every page
// loads js/qk-core.js, which defines the functions around a load and an
// action that the base calls. One test loads every registered view's pages and checks
// both directions.
class PageContract
{
public:
    PageContract(std::initializer_list<const char*> viewKeys, const char* scriptName,
                 std::initializer_list<const char*> pages);
    // A contract made at run time: the name only, no view, any pages, the
    // base's functions (objects without a class contract, such as test
    // objects).
    explicit PageContract(const QString& scriptName);
    ~PageContract();
    PageContract(const PageContract&) = delete;
    PageContract& operator=(const PageContract&) = delete;

    const QStringList viewKeys;
    const QString scriptName;
    const QStringList pages;
    // The view a dialog of the class opens by default.
    QString viewKey() const { return viewKeys.value(0); }
    QVector<const PageFunction*> functions; // filled by the members' construction

    const PageFunction dataLoading{this, "dataLoading"};
    const PageFunction dataLoaded{this, "dataLoaded"};
    const PageFunction restoreFocus{this, "restoreFocus"};
    // Around the object's actions that wait for the platform.
    const PageFunction actionBusy{this, "actionBusy"};
    const PageFunction actionDone{this, "actionDone"};

    // Functions named outside the class (helpers that call the page by
    // name, such as the resume section editor), on the pages given.
    void addNamed(const QStringList& names, const QVector<int>& pages);
    // The function of that name declared for the page, or null.
    const PageFunction* find(const QString& name, int page) const;

private:
    QVector<PageFunction*> m_named; // owned, from addNamed
};

// Script messages of the client's pages: every console message and script
// error goes to the client's log; errors also go to the error sink (the
// page tests fail on them).
namespace PageScripts {
void consoleMessage(bool error, const QString& message, int line, const QString& source);
void scriptError(const QString& message);
// Replaces the error sink (empty: none); gives the one before.
using ErrorSink = std::function<void(const QString&)>;
ErrorSink setErrorSink(ErrorSink sink);
// Evaluates program-made script text in a frame (nothing without one). An
// exception it throws, a call to a function the page lacks among them, is
// reported as a script error instead of being lost; false then.
bool evaluate(QWebFrame* frame, const QString& script);
// The frame's page is requested or still being parsed, so its functions may
// not be there yet.
bool stillLoading(QWebFrame* frame);
// Sends the page's console messages and script errors to the log and sink.
void watch(QWebPage* page);
// A page that goes with its window runs no more script: a load still under
// way is cut off without running the page's scripts whose files it never
// got, and its end reaches none of `owner`'s slots.
void retire(QWebPage* page, QObject* owner);
} // namespace PageScripts
