// The import's HTML-to-text step on hostile pages: every page of up to the
// client's upload limit is read in one pass. The test's time limit (a few
// seconds, see CMakeLists.txt) is what fails a step that rescans the page
// for every unclosed tag: on these pages that took minutes.
#include "standin/ResumeFiles.h"

#include <QByteArray>
#include <QString>
#include <gtest/gtest.h>

using namespace qk::standin;

namespace {

constexpr int kPageBytes = 2 * 1024 * 1024;

QByteArray repeated(const QByteArray& piece, const QByteArray& tail = QByteArray())
{
    QByteArray page;
    page.reserve(kPageBytes + tail.size());
    while (page.size() + piece.size() <= kPageBytes)
        page += piece;
    return page + tail;
}

} // namespace

TEST(HtmlTextOnHostilePages, UnclosedTagsAndCommentsTakeOnePass)
{
    struct Case
    {
        const char* what;
        QByteArray page;
        QString text; // what is left
    };
    const QString visible = QStringLiteral("seen");
    const Case cases[] = {
        // Unclosed elements keep their content; their tags go.
        {"unclosed scripts", repeated("<script>"), QString()},
        {"unclosed styles with content", repeated("<style>a"), QString(kPageBytes / 8, QLatin1Char('a'))},
        {"unclosed titles and heads", repeated("<title><head>"), QString()},
        {"almost closed scripts", repeated("<script>x</scrip"),
         QString(kPageBytes / 16, QLatin1Char('x')) + QStringLiteral("</scrip")},
        {"closing tags that never end", repeated("<script></script "), QStringLiteral("</script")},
        // Without a ">" nothing is a tag: the text stays as it is.
        {"unclosed comments", repeated("<!--"), QString::fromLatin1(repeated("<!--"))},
        {"lone angle brackets", repeated("<"), QString::fromLatin1(repeated("<"))},
        {"unfinished line breaks", repeated("<br "), QString::fromLatin1(repeated("<br ")).trimmed()},
        {"unfinished entities", repeated("&#"), QString::fromLatin1(repeated("&#"))},
        // What does close is still dropped, however much came before.
        {"unclosed scripts, then a closed one", repeated("<script>", "</script><p>seen</p>"), visible},
        {"unclosed comments, then a closed one", repeated("<!--", "--><p>seen</p>"), visible},
    };
    for (const Case& c : cases) {
        const QString text = htmlText(c.page);
        EXPECT_EQ(text.size(), c.text.size()) << c.what;
        EXPECT_TRUE(text == c.text) << c.what << ": " << text.left(80).toStdString();
    }
}

// The passes keep what the page shows, in the order it shows it.
TEST(HtmlTextOnHostilePages, SmallPagesReadAsBefore)
{
    const struct
    {
        const char* page;
        const char* text;
    } cases[] = {
        {"<SCRIPT type=x>a<b>c</Script >d", "d"},
        {"<scripts>a</scripts>", "a"},
        {"a<!-- <p>b --><p>c", "a\nc"},
        {"<script>a</script><style>b</style>c", "c"},
        {"<script>a<!-- </script> -->b", "-->b"},
        {"x<br/>y</br>z", "x\nyz"},
        {"<td>a</td ><td>b</td>c", "a  b  c"},
        {"<track>a</tr>b<header>c</header>", "a\nbc"},
        {"a < b > c", "a  c"},
        {"1 < 2", "1 < 2"},
        {"<h1>T</h1>x<H6>u</h6>", "T\nx\nu"},
        // A word processor's table: each cell a paragraph, a row one line;
        // a cell of two paragraphs keeps its own second line; a row of
        // cells the page leaves unclosed ends with its row.
        {"<table><tr><td><p>姓名</p></td><td><p>卫青</p></td></tr><tr><td><p>性别</p></td><td><p>男</p></td></tr>"
         "</table>",
         "姓名  卫青\n性别  男"},
        {"<tr><td><p>描述</p></td><td><p>一</p><p>二</p></td></tr>", "描述  一\n二"},
        {"<table><tr><td>a<td>b<tr><td>c</table>d", "a  b\nc\nd"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(htmlText(c.page), QString::fromUtf8(c.text)) << c.page;
}
