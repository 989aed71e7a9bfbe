// The chat windows call their pages under checked contracts: the chat
// page (the chat page object's), the pop-up's page (MsgWnd's) and the four
// panes (the chat window's). Every function a contract names is defined by
// its pages, every call a page makes on its object is a slot of it, and a
// call outside the contract is a script error.
#include "app/framework/Obj_Base.h"
#include "app/framework/PageContract.h"
#include "pages/social/ChatMain.h"
#include "pages/social/MsgWnd.h"
#include "pages/social/Obj_Social.h"
#include "tests/support/TempAppDir.h"
#include "tests/support/TestText.h"
#include "tests/support/WaitUntil.h"

#include <QColor>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QMetaMethod>
#include <QRegularExpression>
#include <QSet>
#include <QWebFrame>
#include <QWebPage>
#include <gtest/gtest.h>


namespace {

// An unreadable file gives an empty string, just as an empty file does, so the caller simply finds
// no calls in it.
QString readText(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The calls a page and its own scripts make on the object: obj().slot( and
// win().slot( where those accessors name it, and name.slot(.
QSet<QString> callsOnObject(const QString& htmlDir, const QString& file, const QString& scriptName)
{
    // The page and its own scripts are joined into one text, so the search below treats an inline
    // call and one in a script file alike.
    QString text = readText(htmlDir + file);
    const QRegularExpression own(QStringLiteral("<script src=\"(js/(?!qk-)[^\"]+)\""));
    // The iterator keeps the text as it was when matching began, so appending to it here is
    // harmless and script tags inside the added scripts are not followed.
    for (auto it = own.globalMatch(text); it.hasNext();)
        text += readText(htmlDir + it.next().captured(1));
    // As a set, a slot called in several places of one page counts once.
    QSet<QString> calls;
    // The name goes into the pattern unescaped, so it has to be a plain identifier. With a name of
    // chat, "chat . send (" yields send, while "mychat.send(" is passed over by the word boundary.
    QStringList patterns{QStringLiteral("\\b") + scriptName + QStringLiteral("\\s*\\.\\s*(\\w+)\\s*\\(")};
    // obj() and win() count only when the text fetches this very object with qk.obj; otherwise
    // they could stand for another object, whose calls would be checked against the wrong class.
    if (text.contains(QStringLiteral("qk.obj('") + scriptName + QLatin1Char('\'')))
        patterns << QStringLiteral("\\b(?:obj|win)\\(\\)\\s*\\.\\s*(\\w+)\\s*\\(");
    for (const QString& p : patterns) {
        for (auto it = QRegularExpression(p).globalMatch(text); it.hasNext();)
            calls.insert(it.next().captured(1));
    }
    return calls;
}

// Matches by name alone: argument counts and types are not compared. Signals and non-public slots
// are turned away, while public invokable methods pass along with slots.
bool callable(const QMetaObject* meta, const QString& name)
{
    // Counting from 0 takes in the methods inherited from base classes, so an inherited public
    // slot is callable too.
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod m = meta->method(i);
        if (m.access() == QMetaMethod::Public && QString::fromLatin1(m.name()) == name
            && (m.methodType() == QMetaMethod::Slot || m.methodType() == QMetaMethod::Method))
            return true;
    }
    return false;
}

} // namespace

TEST(ChatContracts, EachChatPageDefinesWhatItsWindowCallsAndCallsOnlyItsSlots)
{
    TempAppDir dir;
    ASSERT_TRUE(dir.copyFromBuild(u("html")));
    const QString htmlDir = dir.filePath(u("html/"));
    // Each contract is paired with the class whose methods its pages may call; a further window is
    // checked only once it has a row here.
    const struct
    {
        const PageContract* contract;
        const QMetaObject* object;
    } windows[] = {
        {&Obj_Social::contract, &Obj_Social::staticMetaObject},
        {&MsgWnd::contract, &MsgWnd::staticMetaObject},
        {&ChatMain::paneContract, &ChatMain::staticMetaObject},
    };
    int calls = 0;
    for (const auto& w : windows) {
        // With no pages the loop below would check nothing and pass.
        ASSERT_FALSE(w.contract->pages.isEmpty());
        // The position in the list matters as well as the file name: onPage takes it to tell which
        // functions this page must define.
        for (int index = 0; index < w.contract->pages.size(); ++index) {
            const QString file = w.contract->pages.at(index);
            SCOPED_TRACE(file.toStdString());
            QWebPage page;
            bool loaded = false;
            // Connected before the load starts, so the signal cannot be missed. Its success flag
            // is ignored: a failed load also ends the wait.
            QObject::connect(page.mainFrame(), &QWebFrame::loadFinished, [&](bool) { loaded = true; });
            page.mainFrame()->load(QUrl::fromLocalFile(htmlDir + file));
            ASSERT_TRUE(waitUntil([&] { return loaded; }, 60000));
            for (const PageFunction* f : w.contract->functions) {
                if (!f->onPage(index))
                    continue;
                // typeof on a window property gives 'undefined' for a missing function instead of
                // throwing, so each gap is reported by name and the loop goes on.
                EXPECT_TRUE(
                    page.mainFrame()->evaluateJavaScript(u("typeof window['%1'] === 'function'").arg(f->name)).toBool())
                    << f->name.toStdString();
            }
            // These calls come from the source text, not from running the page, so calls in
            // branches that the load never reaches are checked too.
            for (const QString& call : callsOnObject(htmlDir, file, w.contract->scriptName)) {
                ++calls;
                EXPECT_TRUE(callable(w.object, call)) << "the page calls " << call.toStdString();
            }
        }
    }
    // Guards the search itself: if the patterns stopped matching, the loop above would have
    // nothing to refuse.
    EXPECT_GT(calls, 30);
}

TEST(ChatContracts, APopUpOrPaneCallOutsideItsPageIsAScriptError)
{
    QStringList errors;
    const auto before = PageScripts::setErrorSink([&](const QString& e) { errors << e; });
    QWebPage page;
    bool loaded = false;
    QObject::connect(page.mainFrame(), &QWebFrame::loadFinished, [&](bool) { loaded = true; });
    PageScripts::watch(&page);
    // The page defines setData and nothing else, and keeps the argument for the test to read back.
    page.mainFrame()->setHtml(u("<html><script>function setData(t) { window.got = t; }</script></html>"));
    ASSERT_TRUE(waitUntil([&] { return loaded; }, 60000));
    EXPECT_TRUE(PageScripts::evaluate(page.mainFrame(),
                                      Obj_Base::pageCallText(ChatMain::paneContract.setData, {u("{total:0}")})));
    // The argument must arrive as text. Evaluated as an object literal it would come back as a
    // map, whose toString() is empty.
    EXPECT_EQ(u("{total:0}"), page.mainFrame()->evaluateJavaScript(u("window.got")).toString());
    EXPECT_FALSE(
        PageScripts::evaluate(page.mainFrame(), Obj_Base::pageCallText(MsgWnd::contract.setMessage, {u("x")})));
    EXPECT_FALSE(errors.isEmpty());
    PageScripts::setErrorSink(before);
}

// Emoji with a skin tone and a flag are drawn in colour in a chat bubble
// (a colour emoji font is installed with the set-up), and they keep to the
// bubble's line: it is no taller than one of plain text.
TEST(ChatContracts, EmojiInAMessageAreDrawnInColourWithinTheLine)
{
    TempAppDir dir;
    ASSERT_TRUE(dir.copyFromBuild(u("html")));
    QWebPage page;
    // The same size is used for the image below, so element positions in the page are pixel
    // positions in the image.
    page.setViewportSize(QSize(600, 400));
    bool loaded = false;
    QObject::connect(page.mainFrame(), &QWebFrame::loadFinished, [&](bool) { loaded = true; });
    page.mainFrame()->load(QUrl::fromLocalFile(dir.filePath(u("html/chatDialog.html"))));
    ASSERT_TRUE(waitUntil([&] { return loaded; }, 60000));
    // Only the body is replaced, so the page's style sheets still apply. The doubled backslashes
    // leave the escapes for JavaScript to read.
    page.mainFrame()->evaluateJavaScript(
        u("document.body.innerHTML = '<div id=\"msgs\"><div class=\"msg\"><div class=\"bubble\" id=\"plain\">"
          "好的</div></div><div class=\"msg\"><div class=\"bubble\" id=\"emoji\">好的 \\ud83d\\udc4d\\ud83c"
          "\\udffd \\ud83c\\udde8\\ud83c\\uddf3</div></div></div>';"));
    const auto rect = [&](const QString& id) {
        const QVariantMap r = page.mainFrame()
                                  ->evaluateJavaScript(u("(function () { var r = document.getElementById('%1')"
                                                         ".getBoundingClientRect(); return {x: r.left, y: r.top, "
                                                         "w: r.width, h: r.height}; })()")
                                                           .arg(id))
                                  .toMap();
        return QRect(r.value("x").toInt(), r.value("y").toInt(), r.value("w").toInt(), r.value("h").toInt());
    };
    const QRect plain = rect(u("plain"));
    const QRect emoji = rect(u("emoji"));
    // An id that is not found ends as an empty map and so an empty rectangle, which would make the
    // height check below pass for nothing.
    ASSERT_FALSE(emoji.isEmpty());
    EXPECT_LE(emoji.height(), plain.height() + 2);
    QImage image(page.viewportSize(), QImage::Format_ARGB32);
    // A new QImage has undefined pixels; without the fill, unpainted ones could count as coloured.
    image.fill(Qt::white);
    QPainter painter(&image);
    page.mainFrame()->render(&painter);
    painter.end();
    int coloured = 0;
    // Greys have saturation 0. The value limit drops near-black pixels, where a tiny difference
    // looks saturated: rgb(10,0,0) has saturation 255 but value 10. bottom() and right() are
    // inside the rectangle, hence <=.
    for (int y = emoji.top(); y <= emoji.bottom(); ++y)
        for (int x = emoji.left(); x <= emoji.right(); ++x)
            if (QColor(image.pixel(x, y)).hsvSaturation() > 120 && QColor(image.pixel(x, y)).value() > 60)
                ++coloured;
    // Nothing of the emoji is drawn outside its bubble.
    int outside = 0;
    // Searches the full width of the rows below the bubble, starting one past bottom(): a bubble
    // with top 10 and height 20 ends at row 29, so this starts at 30. Dark saturated pixels count
    // here too.
    for (int y = emoji.bottom() + 1; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (QColor(image.pixel(x, y)).hsvSaturation() > 120)
                ++outside;
    EXPECT_GT(coloured, 20);
    EXPECT_EQ(outside, 0);
}
