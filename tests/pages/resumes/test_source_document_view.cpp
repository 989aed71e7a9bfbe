// The view that shows a resume's source document beside the editor: a
// hostile document (scripts, an onerror handler, links, a form, a frame, a
// refresh, pictures and style sheets from elsewhere) shows, runs nothing and
// loads nothing; a picture folded into the document still shows. A local
// HTTP listener counts every connection the view might make.
#include "pages/resumes/SourceDocumentView.h"
#include "tests/support/WaitUntil.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTcpServer>
#include <QTest>
#include <QWebElement>
#include <QWebFrame>
#include <QWebPage>

#include <gtest/gtest.h>

namespace {

// One pixel, as a converted web archive folds its pictures into the page.
const char* const kFoldedPicture =
    "data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==";

QByteArray hostileDocument(int port, const QString& secret)
{
    const QByteArray at = "http://127.0.0.1:" + QByteArray::number(port);
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>原文</title>"
           "<meta http-equiv=\"refresh\" content=\"0;url="
           + at
           + "/refresh\">"
             "<link rel=\"stylesheet\" href=\""
           + at
           + "/style.css\">"
             "<style>body{background:url("
           + at
           + "/bg.png)}</style>"
             "<script>document.title='ran';new Image().src='"
           + at
           + "/script';</script></head><body>"
             "<h1 id=\"name\">张三的简历</h1>"
             "<img id=\"broken\" src=\"nothing.png\" onerror=\"document.title='onerror';location='"
           + at
           + "/onerror'\">"
             "<img id=\"remote\" src=\""
           + at
           + "/track.png\">"
             "<img id=\"local\" src=\"file://"
           + secret.toUtf8()
           + "\">"
             "<img id=\"folded\" src=\""
           + kFoldedPicture
           + "\" width=\"20\" height=\"20\">"
             "<p><a id=\"link\" href=\""
           + at
           + "/link\" style=\"display:inline-block;width:200px;height:30px\">链接</a></p>"
             "<form action=\""
           + at
           + "/form\" method=\"post\"><input name=\"q\" value=\"1\">"
             "<input id=\"submit\" type=\"submit\" value=\"提交\" style=\"width:120px;height:30px\"></form>"
             "<iframe id=\"frame\" src=\""
           + at
           + "/frame\"></iframe>"
             "<object data=\""
           + at
           + "/plugin.swf\" type=\"application/x-shockwave-flash\"></object>"
             "</body></html>";
}

void clickAt(QWebView& view, const QString& selector)
{
    const QWebElement el = view.page()->mainFrame()->findFirstElement(selector);
    ASSERT_FALSE(el.isNull()) << selector.toStdString();
    const QPoint p = el.geometry().center() - view.page()->mainFrame()->scrollPosition();
    QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, p);
}

} // namespace

TEST(SourceDocumentView, HostileDocumentRunsAndLoadsNothing)
{
    QTcpServer listener;
    ASSERT_TRUE(listener.listen(QHostAddress::LocalHost));
    int connections = 0;
    QObject::connect(&listener, &QTcpServer::newConnection, [&] {
        while (QTcpSocket* s = listener.nextPendingConnection()) {
            ++connections;
            s->close();
        }
    });
    QTemporaryDir dir;
    const QString secret = dir.filePath(QStringLiteral("system.ini"));
    {
        QFile f(secret);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("ftp_pwd=secret\n");
    }
    const QString path = dir.filePath(QStringLiteral("简历.htm"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(hostileDocument(listener.serverPort(), secret));
    }

    SourceDocumentView view;
    view.resize(600, 700);
    view.show();
    bool finished = false;
    QObject::connect(&view, &QWebView::loadFinished, [&](bool) { finished = true; });
    ASSERT_TRUE(view.showDocument(path));
    ASSERT_TRUE(waitUntil([&] { return finished; }));
    QWebFrame* frame = view.page()->mainFrame();
    // Shows as written.
    EXPECT_EQ(QStringLiteral("张三的简历"), frame->findFirstElement(QStringLiteral("#name")).toPlainText());
    EXPECT_EQ(QStringLiteral("原文"), view.title()) << "no script and no onerror handler ran";
    // The folded picture shows; the broken one does not run its handler.
    EXPECT_EQ(20, frame->findFirstElement(QStringLiteral("#folded")).geometry().width());
    // No page object and no script at all: evaluating script gives nothing.
    EXPECT_FALSE(frame->evaluateJavaScript(QStringLiteral("1+1")).isValid());

    // A user's clicks follow nothing.
    clickAt(view, QStringLiteral("#link"));
    clickAt(view, QStringLiteral("#submit"));
    QTest::qWait(300);
    EXPECT_EQ(QUrl::fromLocalFile(path), frame->url());
    EXPECT_EQ(QStringLiteral("张三的简历"), frame->findFirstElement(QStringLiteral("#name")).toPlainText());

    QCoreApplication::processEvents();
    EXPECT_EQ(0, connections) << "nothing reached the network";
    const QStringList refused = view.refusedUrls();
    EXPECT_TRUE(refused.contains(QUrl::fromLocalFile(secret).toString())) << "other local files are refused";
    for (const char* what : {"/style.css", "/bg.png", "/track.png"}) {
        EXPECT_TRUE(std::any_of(refused.begin(), refused.end(), [&](const QString& u) {
            return u.endsWith(QLatin1String(what));
        })) << what;
    }
}

TEST(SourceDocumentView, MissingFileShowsNothing)
{
    SourceDocumentView view;
    EXPECT_FALSE(view.showDocument(QStringLiteral("/nonexistent/简历.htm")));
    EXPECT_TRUE(view.documentPath().isEmpty());
}
