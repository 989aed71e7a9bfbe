/*
 * Page functions enter themselves in their contract's list as they are constructed, and find()
 * searches that list by name and page index. The PageScripts half runs program-made script text in
 * a frame and turns the outcome into a bool, a log line and, for real errors, a call to the error
 * sink. That sink is one program-wide function shared behind a mutex. Console messages that
 * watch() picks up take the same way through scriptError().
 */
#include "app/framework/PageContract.h"

#include "app/framework/AppContext.h"

#include <QMutex>
#include <QMutexLocker>
#include <QVariant>
#include <QWebFrame>
#include <QWebPage>
#include <QWebSettings>

PageFunction::PageFunction(PageContract* contract, const char* name_, QVector<int> pages_)
    : name(QString::fromLatin1(name_)), pages(std::move(pages_))
{
    // The list keeps this object's address, which is why a PageFunction cannot be copied. In
    // PageContract, `functions` must stay declared above the PageFunction members: members are
    // built in declaration order, and each of them appends here.
    contract->functions.append(this);
}

namespace {
QStringList textList(std::initializer_list<const char*> texts)
{
    QStringList list;
    for (const char* text : texts)
        list << QString::fromLatin1(text);
    return list;
}
} // namespace

PageContract::PageContract(std::initializer_list<const char*> viewKeys_, const char* scriptName_,
                           std::initializer_list<const char*> pages_)
    : viewKeys(textList(viewKeys_)), scriptName(QString::fromLatin1(scriptName_)), pages(textList(pages_))
{
}

PageContract::PageContract(const QString& scriptName_) : scriptName(scriptName_) {}

PageContract::~PageContract()
{
    // Only the functions made by addNamed() are owned; the others in `functions` are members and
    // go with their contract.
    qDeleteAll(m_named);
}

void PageContract::addNamed(const QStringList& names, const QVector<int>& pages_)
{
    // The Latin-1 bytes are a temporary that lasts until the end of the statement, long enough
    // because the constructor copies them. It also appends to `functions`, so find() sees these
    // too.
    for (const QString& name : names)
        m_named.append(new PageFunction(this, name.toLatin1().constData(), pages_));
}

const PageFunction* PageContract::find(const QString& name, int page) const
{
    // The first match in order of construction wins. One name may be declared twice for different
    // pages: with pages {0} and then {2}, asking for page 2 passes over the first.
    for (const PageFunction* f : functions) {
        if (f->name == name && f->onPage(page))
            return f;
    }
    return nullptr;
}

namespace PageScripts {

namespace {
QMutex g_sinkLock;
ErrorSink& sink()
{
    static ErrorSink s;
    return s;
}
} // namespace

ErrorSink setErrorSink(ErrorSink next)
{
    QMutexLocker locker(&g_sinkLock);
    // The old sink is handed back so that a caller can put it in place again later.
    ErrorSink before = std::move(sink());
    sink() = std::move(next);
    return before;
}

void scriptError(const QString& message)
{
    AppContext::instance().log(QStringLiteral("page script error: ") + message);
    // The sink is copied under the lock and called outside it. The mutex is not recursive, so a
    // sink that itself reports an error or calls setErrorSink() would otherwise block forever.
    ErrorSink s;
    {
        QMutexLocker locker(&g_sinkLock);
        s = sink();
    }
    if (s)
        s(message);
}

void consoleMessage(bool error, const QString& message, int line, const QString& source)
{
    const QString text = QStringLiteral("%1 (%2:%3)").arg(message, source).arg(line);
    if (error)
        scriptError(text);
    else
        AppContext::instance().log(QStringLiteral("page script: ") + text);
}

// The script must not return at its own top level, because its value would replace the empty
// string that stands for success. The newline placed after it keeps a trailing line comment from
// swallowing the rest of the wrapper.
bool evaluate(QWebFrame* frame, const QString& script)
{
    if (!frame)
        return false;
    if (frame->url().isEmpty() && !frame->requestedUrl().isEmpty()) {
        // The frame's page is on its way, nothing shown yet: nowhere to call.
        AppContext::instance().log(QStringLiteral("page script before its page: ") + script.left(120));
        return false;
    }
    // The text runs inside a function that catches what it throws, so a
    // missing page function or a failing one is reported, not dropped. A
    // page still being parsed may not have its functions yet: a call then
    // is only logged, as the page gets its data once it has loaded.
    const QVariant result = frame->evaluateJavaScript(
        QStringLiteral("(function () { try {\n") + script
        + QStringLiteral("\n; return ''; } catch (e) { return (document.readyState === 'loading' ? '~' : '') + "
                         "String(e) + (e.line ? ' (line ' + e.line + ')' : ''); } })()"));
    if (result.type() == QVariant::String && result.toString().isEmpty())
        return true;
    if (result.type() == QVariant::String && result.toString().startsWith(QLatin1Char('~'))) {
        AppContext::instance().log(QStringLiteral("page script before its page loaded: ") + result.toString().mid(1)
                                   + QStringLiteral(" in ") + frame->url().fileName());
        return false;
    }
    // Without a string the wrapper itself did not finish as written, for example because a syntax
    // error in the script kept the whole text from being parsed.
    const QString why = result.type() == QVariant::String ? result.toString() : QStringLiteral("script not run");
    scriptError(why + QStringLiteral(" in ") + frame->url().fileName() + QStringLiteral(": ") + script.left(120));
    return false;
}

bool stillLoading(QWebFrame* frame)
{
    if (!frame)
        return false;
    // With no address yet, only a requested one counts as loading; a frame that was never given a
    // page does not.
    if (frame->url().isEmpty())
        return !frame->requestedUrl().isEmpty();
    return frame->evaluateJavaScript(QStringLiteral("document.readyState")).toString() == QLatin1String("loading");
}

void retire(QWebPage* page, QObject* owner)
{
    if (!page)
        return;
    // The connections go before the stop, since stopping a load can still emit its end signals.
    // The frame and the page are separate senders, so each needs its own disconnect.
    QObject::disconnect(page->mainFrame(), nullptr, owner, nullptr);
    QObject::disconnect(page, nullptr, owner, nullptr);
    page->settings()->setAttribute(QWebSettings::JavascriptEnabled, false);
    page->triggerAction(QWebPage::Stop);
}

void watch(QWebPage* page)
{
    // No receiver is named, so the connection lasts as long as the page. Call this once for a
    // page: a second call would report each message twice.
    QObject::connect(page, &QWebPage::consoleMessageReceived,
                     [](QWebPage::MessageSource source, QWebPage::MessageLevel level, const QString& message, int line,
                        const QString& sourceId) {
                         // Script errors and console.error; a missing image or
                         // style sheet is only logged.
                         const bool error = level == QWebPage::ErrorMessageLevel
                                            && (source == QWebPage::JSMessageSource
                                                || source == QWebPage::ConsoleAPIMessageSource);
                         consoleMessage(error, message, line, sourceId);
                     });
}

} // namespace PageScripts
