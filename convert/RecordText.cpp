#include "convert/RecordText.h"

#include <cstring>

#include "convert/QtText.h"

namespace {

// The page-safe rule in one pass, over UTF-8 bytes or UTF-16 units alike:
// the same result as replacing `&` first, then `<`, `>`, `"`, `'`, then
// every CR LF, then every LF CR left, then every lone CR and LF, and last,
// for a received text that is no path, every written-out backslash-n.
struct Rule
{
    bool oneLine = false;    // line breaks are dropped, not marked
    bool backslashN = false; // the two characters backslash and n are a break
};

// Only these ASCII characters may change; every other unit is copied.
inline bool touched(unsigned unit)
{
    switch (unit) {
    case '&':
    case '<':
    case '>':
    case '"':
    case '\'':
    case '\r':
    case '\n':
    case '\\': return true;
    default: return false;
    }
}

// What the touched unit at i becomes and how many units it takes (a line
// break may take two), or null when it stays. A CR LF pair is always one
// break; an LF CR pair is one only when neither of its characters belongs
// to a CR LF pair, which the left-to-right scan leaves to the CR's right
// neighbour. A backslash directly before n is a break with it (so of "\\n"
// the first backslash stays). A one-line text drops its breaks.
template <class Unit>
const char* replacementAt(const Unit* text, size_t i, size_t size, Rule rule, size_t& taken)
{
    taken = 1;
    switch (unsigned(text[i])) {
    case '&': return "&amp;";
    case '<': return "&lt;";
    case '>': return "&gt;";
    case '"': return "&quot;";
    case '\'': return "&#039;";
    case '\\':
        if (!rule.backslashN || !(i + 1 < size && text[i + 1] == Unit('n')))
            return nullptr;
        taken = 2;
        break;
    case '\r':
        if (i + 1 < size && text[i + 1] == Unit('\n'))
            taken = 2;
        break;
    default: // '\n'; the CR before it, if any, took it already
        if (i + 1 < size && text[i + 1] == Unit('\r') && !(i + 2 < size && text[i + 2] == Unit('\n')))
            taken = 2;
        break;
    }
    return rule.oneLine ? "" : "<br/>";
}

// The length of the well-formed UTF-8 sequence that starts with the lead
// byte at text (>= 0x80); 0 when it is malformed or cut short.
size_t sequenceLength(const unsigned char* text, size_t left)
{
    const unsigned lead = text[0];
    size_t length;
    unsigned low = 0x80, high = 0xbf; // the range of the second byte
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        if (lead == 0xe0)
            low = 0xa0; // no overlong forms
        else if (lead == 0xed)
            high = 0x9f; // no surrogates
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        if (lead == 0xf0)
            low = 0x90;
        else if (lead == 0xf4)
            high = 0x8f; // nothing past U+10FFFF
    } else {
        return 0;
    }
    if (left < length || text[1] < low || text[1] > high)
        return 0;
    for (size_t k = 2; k < length; ++k) {
        if ((text[k] & 0xc0) != 0x80)
            return 0;
    }
    return length;
}

// Page-safe UTF-8 from well-formed UTF-8, or false when text is not (so
// that the caller decodes it the one way the rest of the code does). Text
// with nothing to escape is copied once as it is.
bool pageSafeUtf8(const char* data, size_t size, Rule rule, std::string& out)
{
    const auto* text = reinterpret_cast<const unsigned char*>(data);
    // Qt drops a leading byte-order mark; leave that to the decoding path.
    if (size >= 3 && text[0] == 0xef && text[1] == 0xbb && text[2] == 0xbf)
        return false;
    size_t copied = 0; // bytes of text already in out
    bool escaped = false;
    for (size_t i = 0; i < size;) {
        const unsigned unit = text[i];
        if (unit >= 0x80) {
            const size_t length = sequenceLength(text + i, size - i);
            if (length == 0)
                return false;
            i += length;
            continue;
        }
        size_t taken;
        const char* replacement = touched(unit) ? replacementAt(text, i, size, rule, taken) : nullptr;
        if (!replacement) {
            ++i;
            continue;
        }
        if (!escaped) {
            escaped = true;
            out.clear();
            out.reserve(size + size / 4 + 16);
        }
        out.append(data + copied, i - copied);
        out.append(replacement);
        i += taken;
        copied = i;
    }
    if (!escaped)
        out.assign(data, size);
    else
        out.append(data + copied, size - copied);
    return true;
}

QString pageSafe(const QString& text, Rule rule)
{
    const ushort* units = text.utf16();
    const size_t size = size_t(text.size());
    QString out;
    size_t copied = 0;
    bool escaped = false;
    for (size_t i = 0; i < size;) {
        size_t taken;
        const char* replacement = touched(units[i]) ? replacementAt(units, i, size, rule, taken) : nullptr;
        if (!replacement) {
            ++i;
            continue;
        }
        if (!escaped) {
            escaped = true;
            out.reserve(int(size + size / 4 + 16));
        }
        out.append(text.constData() + copied, int(i - copied));
        out.append(QLatin1String(replacement));
        i += taken;
        copied = i;
    }
    if (!escaped)
        return text; // shared, not copied
    out.append(text.constData() + copied, int(size - copied));
    return out;
}

std::string recordText(const char* utf8, size_t size, Rule rule)
{
    std::string out;
    if (size == 0 || pageSafeUtf8(utf8, size, rule, out))
        return out;
    // Malformed UTF-8: U+FFFD where Qt puts it, then the same rule.
    return qk::toStdString(pageSafe(QString::fromUtf8(utf8, int(size)), rule));
}

// A received text; a path, address or file name keeps its backslash-n.
constexpr Rule kReceived{false, true};
constexpr Rule kReceivedOneLine{true, true};
constexpr Rule kPlain{false, false};

} // namespace

QString pageSafeText(const QString& text)
{
    return pageSafe(text, kPlain);
}

namespace {

struct Escape
{
    const char* text;
    size_t length;
    char plain;
};

const Escape kEscapes[] = {
    {"&amp;", 5, '&'}, {"&lt;", 4, '<'}, {"&gt;", 4, '>'}, {"&quot;", 6, '"'}, {"&#039;", 6, '\''}, {"<br/>", 5, '\n'},
};

// One left-to-right pass, so "&amp;lt;" gives "&lt;" and not "<".
std::string decode(const char* data, size_t size)
{
    std::string out;
    out.reserve(size);
    for (size_t i = 0; i < size;) {
        const char c = data[i];
        bool matched = false;
        if (c == '&' || c == '<') {
            for (const Escape& e : kEscapes) {
                if (e.text[0] == c && size - i >= e.length && std::memcmp(data + i, e.text, e.length) == 0) {
                    out.push_back(e.plain);
                    i += e.length;
                    matched = true;
                    break;
                }
            }
        }
        if (!matched) {
            out.push_back(c);
            ++i;
        }
    }
    return out;
}

} // namespace

QString plainText(const QString& pageSafe)
{
    const std::string bytes = qk::toStdString(pageSafe);
    return qk::toQString(decode(bytes.data(), bytes.size()));
}

std::string toRecordText(const QString& text)
{
    return qk::toStdString(pageSafe(text, kPlain));
}

std::string toRecordText(const char* utf8)
{
    return utf8 ? recordText(utf8, std::strlen(utf8), kReceived) : std::string();
}

std::string toRecordTextOneLine(const char* utf8)
{
    return utf8 ? recordText(utf8, std::strlen(utf8), kReceivedOneLine) : std::string();
}

std::string toRecordPathText(const char* utf8)
{
    return utf8 ? recordText(utf8, std::strlen(utf8), kPlain) : std::string();
}

std::string toRecordText(const std::string& utf8)
{
    return recordText(utf8.data(), utf8.size(), kPlain);
}

std::string fromRecordText(const std::string& recordText)
{
    return decode(recordText.data(), recordText.size());
}

QString fromRecordTextToQString(const std::string& recordText)
{
    return qk::toQString(fromRecordText(recordText));
}
