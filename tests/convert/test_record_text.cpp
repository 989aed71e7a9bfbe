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

std::string oneLineInPasses(const std::string& utf8)
{
    QString s = qk::toQString(utf8);
    s.remove(QLatin1Char('\r'));
    s.remove(QLatin1Char('\n'));
    return qk::toStdString(ruleInPasses(s));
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
        EXPECT_EQ(toRecordText(in.c_str()), expected) << shown;
        EXPECT_EQ(toRecordTextOneLine(in.c_str()), oneLineInPasses(in)) << shown;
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
        {"C:\\new\\temp", "C:\\new\\temp"}, // backslashes stay, "\n" written out is no line break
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
    EXPECT_EQ(pageSafeText(QString::fromUtf8("\"x\"")), QString::fromUtf8("&quot;x&quot;"));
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
    const std::string safe = toRecordText(hostile.c_str());
    // The only markup left is our own line break.
    std::string withoutBreaks = safe;
    for (size_t at; (at = withoutBreaks.find("<br/>")) != std::string::npos;)
        withoutBreaks.erase(at, 5);
    for (char c : {'"', '\'', '\n', '\r', '<', '>'})
        EXPECT_EQ(withoutBreaks.find(c), std::string::npos) << "raw '" << c << "' in " << safe;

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
