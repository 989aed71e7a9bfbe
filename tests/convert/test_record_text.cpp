#include <gtest/gtest.h>

#include <climits>
#include <random>

#include "convert/QtText.h"
#include "convert/RecordText.h"

namespace {

// The page-safe rule as it was first written: UTF-8 into a QString, nine
// replace passes, back to UTF-8. The one-pass rule must give the same bytes.
QString ruleInPasses(QString s)
{
    s.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    s.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    s.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    s.replace(QLatin1Char('"'), QLatin1String("&quot;"));
    s.replace(QLatin1Char('\''), QLatin1String("&#039;"));
    s.replace(QLatin1String("\r\n"), QLatin1String("<br/>"));
    s.replace(QLatin1String("\n\r"), QLatin1String("<br/>"));
    s.replace(QLatin1Char('\r'), QLatin1String("<br/>"));
    s.replace(QLatin1Char('\n'), QLatin1String("<br/>"));
    return s;
}

std::string recordTextInPasses(const std::string& utf8)
{
    return qk::toStdString(ruleInPasses(qk::toQString(utf8)));
}

// A received text that is no path: the written-out backslash-n is one more
// pass, after the line breaks.
std::string receivedInPasses(const std::string& utf8)
{
    QString s = ruleInPasses(qk::toQString(utf8));
    s.replace(QLatin1String("\\n"), QLatin1String("<br/>"));
    return qk::toStdString(s);
}

// A one-line text: the received rule without its breaks (a "<br/>" typed in
// the text is escaped, so every one left is a break).
std::string withoutBreaks(std::string s)
{
    for (size_t at; (at = s.find("<br/>")) != std::string::npos;)
        s.erase(at, 5);
    return s;
}

// Every way in gives the bytes of the rule in passes.
void expectSameAsPasses(const std::string& in)
{
    const std::string expected = recordTextInPasses(in);
    const std::string shown = ::testing::PrintToString(in);
    EXPECT_EQ(toRecordText(in), expected) << shown;
    EXPECT_EQ(toRecordText(qk::toQString(in)), expected) << shown;
    EXPECT_EQ(pageSafeText(qk::toQString(in)), ruleInPasses(qk::toQString(in))) << shown;
    if (in.find('\0') == std::string::npos) {
        const std::string received = receivedInPasses(in);
        EXPECT_EQ(toRecordText(in.c_str()), received) << shown;
        EXPECT_EQ(toRecordTextOneLine(in.c_str()), withoutBreaks(received)) << shown;
        EXPECT_EQ(toRecordPathText(in.c_str()), expected) << shown;
    }
}

} // namespace

TEST(RecordText, EncodesForPages)
{
    struct Case
    {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"", ""},
        {"\"", "&quot;"},
        {"'", "&#039;"},
        {"a\r\nb", "a<br/>b"},
        {"a\n\rb", "a<br/>b"},
        {"a\r\n\r\nb", "a<br/><br/>b"},
        {"\n\r\n\r", "<br/><br/><br/>"}, // the CR LF pair in the middle is taken first
        {"a\rb\nc", "a<br/>b<br/>c"},
        {"a & b", "a &amp; b"},
        {"&quot;", "&amp;quot;"}, // an existing reference is escaped, so it decodes back as typed
        {"<b>x</b>", "&lt;b&gt;x&lt;/b&gt;"},
        {"\t", "\t"},
        {"\xe5\xbc\xa0\xe4\xb8\x89", "\xe5\xbc\xa0\xe4\xb8\x89"}, // Chinese passes unchanged
        {"a\xe2\x80\xa8"
         "b",
         "a\xe2\x80\xa8"
         "b"}, // U+2028 is no line break for a page
        {"\xe5\xbc\xa0 & \"\xe4\xb8\x89\"\n", "\xe5\xbc\xa0 &amp; &quot;\xe4\xb8\x89&quot;<br/>"},
        {"a\xff"
         "b",
         "a\xef\xbf\xbd"
         "b"}, // malformed byte -> U+FFFD
    };
    for (const Case& c : cases) {
        EXPECT_EQ(toRecordText(c.in), c.out) << "input: " << c.in;
        EXPECT_EQ(toRecordText(std::string(c.in)), c.out) << "input: " << c.in;
    }
    EXPECT_EQ(toRecordText(static_cast<const char*>(nullptr)), "");
    EXPECT_EQ(toRecordPathText(nullptr), "");
    EXPECT_EQ(pageSafeText(QString::fromUtf8("\"x\"")), QString::fromUtf8("&quot;x&quot;"));
}

// A received text takes the written-out escape backslash-n for a line
// break, after the real ones; a received path, address or file name, and
// text the recruiter typed, keep those two characters.
TEST(RecordText, ReceivedBackslashNIsALineBreakExceptInPaths)
{
    struct Case
    {
        const char* in;
        const char* received;
        const char* oneLine;
    };
    const Case cases[] = {
        {"line one\\nline two", "line one<br/>line two", "line oneline two"},
        {"a\r\n\\nb", "a<br/><br/>b", "ab"},
        {"\\\\n", "\\<br/>", "\\"}, // the first backslash stays
        {"C:\\new\\temp", "C:<br/>ew\\temp", "C:ew\\temp"},
        {"\\N \\t \\", "\\N \\t \\", "\\N \\t \\"}, // any other backslash stays
        {"n\\", "n\\", "n\\"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(toRecordText(c.in), c.received) << "input: " << c.in;
        EXPECT_EQ(toRecordTextOneLine(c.in), c.oneLine) << "input: " << c.in;
        EXPECT_EQ(toRecordPathText(c.in), toRecordText(std::string(c.in))) << "input: " << c.in;
    }
    EXPECT_EQ(toRecordPathText("C:\\new\\n.doc"), "C:\\new\\n.doc");
    EXPECT_EQ(toRecordText(std::string("C:\\new")), "C:\\new");
    EXPECT_EQ(pageSafeText(QStringLiteral("pass\\nword")), QStringLiteral("pass\\nword"));
    // The break decodes as a real one on the way back.
    EXPECT_EQ(fromRecordText(toRecordText("a\\nb")), "a\nb");
}

TEST(RecordText, OnePassGivesTheBytesOfTheRuleInPasses)
{
    const std::string cases[] = {
        "",
        "plain ASCII with nothing to escape",
        "\xe5\xbc\xa0\xe4\xb8\x89 \xe8\xb4\xa2\xe5\x8a\xa1", // Chinese, nothing to escape
        "\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80",              // two-, three- and four-byte characters
        "a\xe2\x80\xa8"
        "b\xe2\x80\xa9"
        "c", // U+2028 and U+2029 stay (they are no line breaks here)
        "\"quoted\" and 'single'",
        "R&D & Co &amp; &#039; &",
        "<script>alert(1)</script> a > b < c",
        "C:\\new\\temp \\\" \\' \\\\", // backslashes stay as they are
        "\r",
        "\n",
        "\r\n",
        "\n\r",
        "\r\r",
        "\n\n",
        "\r\n\r",
        "\n\r\n",
        "\n\r\n\r",
        "\r\n\n\r",
        "\n\r\r\n",
        "\n\n\r\r\n\r",
        "line one\r\nline two\n\rline three\rline four\n",
        "\xe4\xba\x94\xe5\xb9\xb4 C++\n\xe5\xb8\xa6\xe8\xbf\x87 \"5\" \xe4\xba\xba & <\xe5\x9b\xa2\xe9\x98\x9f>",
        std::string("nul\0inside & \"here\"", 19),
        "\xef\xbb\xbf"
        "BOM first & then",
        "a BOM \xef\xbb\xbf inside",
        "\xef\xbf\xbe\xef\xbf\xbf \xf4\x8f\xbf\xbf", // non-characters and the last code point
        // Malformed: stray bytes, overlong forms, surrogates, past U+10FFFF, cut short.
        "a\xff"
        "b & c",
        "\x80",
        "\xc0\xaf",
        "\xe0\x80\xaf",
        "\xed\xa0\x80 <",
        "\xf4\x90\x80\x80",
        "\xf0\x9f\x98",
        "\xe5\xbc",
        "end cut \xe5",
    };
    for (const std::string& in : cases)
        expectSameAsPasses(in);
    // Text with nothing to escape comes back as it went in.
    const QString chinese = QString::fromUtf8("\xe5\xbc\xa0\xe4\xb8\x89");
    EXPECT_TRUE(pageSafeText(chinese).isSharedWith(chinese));
}

TEST(RecordText, OnePassAgreesWithTheRuleInPassesOnRandomText)
{
    // Short texts drawn from the characters that matter and some that do not.
    const std::string pieces[] = {"&",
                                  "<",
                                  ">",
                                  "\"",
                                  "'",
                                  "\r",
                                  "\n",
                                  "\\",
                                  "a",
                                  " ",
                                  "\xe8\xb4\xa2",
                                  "\xe2\x80\xa8",
                                  "\xf0\x9f\x98\x80",
                                  "\xff",
                                  "\xe5",
                                  "\xef\xbb\xbf",
                                  "&amp;",
                                  "<br/>"};
    std::mt19937 random(34);
    std::uniform_int_distribution<size_t> piece(0, std::size(pieces) - 1);
    std::uniform_int_distribution<int> length(0, 12);
    for (int n = 0; n < 3000; ++n) {
        std::string in;
        for (int k = length(random); k > 0; --k)
            in += pieces[piece(random)];
        expectSameAsPasses(in);
    }
}

TEST(RecordText, HostileTextIsPageSafeAndDecodesBack)
{
    const std::string hostile =
        "\"</script><img src=x onerror=alert('x')>\\\" \\' \\\\n \xe6\x9d\x8e&amp;&#039;<br/>\nline2";
    // The only markup left is our own line break, received or not.
    for (const std::string& shown : {toRecordText(hostile.c_str()), toRecordPathText(hostile.c_str())}) {
        const std::string rest = withoutBreaks(shown);
        for (char c : {'"', '\'', '\n', '\r', '<', '>'})
            EXPECT_EQ(rest.find(c), std::string::npos) << "raw '" << c << "' in " << shown;
    }
    const std::string safe = toRecordPathText(hostile.c_str());

    EXPECT_EQ(fromRecordText(safe), hostile);
    EXPECT_EQ(fromRecordTextToQString(safe), QString::fromUtf8(hostile.c_str()));
    EXPECT_EQ(plainText(pageSafeText(QString::fromStdString(hostile))), QString::fromUtf8(hostile.c_str()));
    // Decoding is one pass: an escaped reference comes back as text, never as the character.
    EXPECT_EQ(fromRecordText("&amp;lt;"), "&lt;");
    // Every kind of line break comes back as LF.
    EXPECT_EQ(fromRecordText(toRecordText("a\r\nb\rc\n\rd")), "a\nb\nc\nd");
    // Plain text without escapes passes unchanged, incomplete references included.
    EXPECT_EQ(fromRecordText("R&D <br> &quot"), "R&D <br> &quot");
}

TEST(RecordText, OptionalNumbers)
{
    int i = -7;
    int big = INT_MIN;
    double d = -2.5;
    EXPECT_EQ(toRecordInt(nullptr), 0);
    EXPECT_EQ(toRecordInt(&i), -7);
    EXPECT_EQ(toRecordInt(&big), INT_MIN);
    EXPECT_EQ(toRecordDouble(nullptr), 0.0);
    EXPECT_EQ(toRecordDouble(&d), -2.5);
}
