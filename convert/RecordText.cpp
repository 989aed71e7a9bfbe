#include "convert/RecordText.h"

#include <cstring>

#include "convert/QtText.h"

QString pageSafeText(const QString& text)
{
    QString s = text;
    // The ampersand goes first so the references added below stay single.
    s.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    s.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    s.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    s.replace(QLatin1Char('"'), QLatin1String("&quot;"));
    s.replace(QLatin1Char('\''), QLatin1String("&#039;"));
    // Pairs before single characters: CR LF and LF CR count as one break.
    s.replace(QLatin1String("\r\n"), QLatin1String("<br/>"));
    s.replace(QLatin1String("\n\r"), QLatin1String("<br/>"));
    s.replace(QLatin1Char('\r'), QLatin1String("<br/>"));
    s.replace(QLatin1Char('\n'), QLatin1String("<br/>"));
    return s;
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
    return qk::toStdString(pageSafeText(text));
}

std::string toRecordText(const char* utf8)
{
    if (!utf8 || !*utf8)
        return std::string();
    return toRecordText(qk::toQString(utf8));
}

std::string toRecordTextOneLine(const char* utf8)
{
    if (!utf8 || !*utf8)
        return std::string();
    QString text = qk::toQString(utf8);
    text.remove(QLatin1Char('\r'));
    text.remove(QLatin1Char('\n'));
    return toRecordText(text);
}

std::string toRecordText(const std::string& utf8)
{
    if (utf8.empty())
        return std::string();
    return toRecordText(qk::toQString(utf8));
}

std::string fromRecordText(const std::string& recordText)
{
    return decode(recordText.data(), recordText.size());
}

QString fromRecordTextToQString(const std::string& recordText)
{
    return qk::toQString(fromRecordText(recordText));
}
