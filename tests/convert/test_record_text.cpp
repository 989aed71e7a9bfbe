#include <gtest/gtest.h>

#include <climits>

#include "convert/RecordText.h"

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
