#include "launcher/zip/globalfun_format.h"

#include <QtGlobal>

#include <climits>
#include <cstdarg>
#include <cstdio>

namespace {

// Formats into a 1024-byte buffer; never writes past it. Returns the length
// kept (a longer result is cut at 1023 characters).
int formatBounded(char (&buffer)[1024], const char* format, va_list args)
{
    buffer[0] = '\0';
    if (!format)
        return 0;
    const int wanted = std::vsnprintf(buffer, sizeof(buffer), format, args);
    if (wanted < 0)
        return 0;
    return qMin(wanted, int(sizeof(buffer)) - 1);
}

} // namespace

int printToCharSink(const CharSink& sink, const char* format, ...)
{
    char buffer[1024];
    va_list args;
    va_start(args, format);
    const int length = formatBounded(buffer, format, args);
    va_end(args);
    if (!sink)
        return 0;
    int accepted = 0;
    while (accepted < length && sink(buffer[accepted]))
        ++accepted;
    return accepted;
}

int printToBlockSink(const BlockSink& sink, const char* format, ...)
{
    char buffer[1024];
    va_list args;
    va_start(args, format);
    const int length = formatBounded(buffer, format, args);
    va_end(args);
    return sink ? sink(buffer, length) : 0;
}

int scanFromCharSourceInto(const CharSource& source, const char* format, const std::vector<ScanTarget>& targets)
{
    if (!format || !*format || !source)
        return 0;

    struct Field
    {
        char conversion;
        int delimiter; // -1: the field ends at a blank or a tab
    };
    std::vector<Field> fields;
    for (const char* p = format; *p && fields.size() < 10;) {
        if (*p != '%') {
            ++p;
            continue;
        }
        const char conversion = p[1];
        if (conversion != 'd' && conversion != 's' && conversion != 'c')
            return 0; // unknown conversion, or "%" at the end
        const char next = p[2];
        if (next == '\0' || next == '%') {
            fields.push_back({conversion, -1});
            p += 2;
        } else {
            fields.push_back({conversion, static_cast<unsigned char>(next)});
            p += 3;
        }
    }
    if (fields.empty())
        return 0;

    const int total = int(fields.size());
    std::size_t nextTarget = 0;
    const auto take = [&](ScanTarget::Kind kind) -> const ScanTarget* {
        if (nextTarget >= targets.size() || targets[nextTarget].kind != kind || !targets[nextTarget].ptr)
            return nullptr;
        return &targets[nextTarget++];
    };

    int count = 0;
    bool started = false;
    int* number = nullptr;
    char* word = nullptr;
    std::size_t wordLength = 0, wordCapacity = 0;

    for (;;) {
        const char ch = source();
        const Field& field = fields[std::size_t(count)];
        const bool blank = ch == ' ' || ch == '\t';
        const bool ends = (field.delimiter >= 0 ? static_cast<unsigned char>(ch) == field.delimiter : blank)
                          || ch == '\r' || ch == '\n';
        if (ends) {
            if (started) {
                ++count;
                started = false;
                number = nullptr;
                word = nullptr;
            }
            if (ch == '\n')
                return count;
        } else {
            const bool digit = ch >= '0' && ch <= '9';
            const bool letter = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z');
            switch (field.conversion) {
            case 'd': {
                if (!digit)
                    return count;
                const int value = ch - '0';
                if (!started) {
                    const ScanTarget* t = take(ScanTarget::Number);
                    if (!t)
                        return count;
                    number = static_cast<int*>(t->ptr);
                    *number = value;
                    started = true;
                } else {
                    if (*number > (INT_MAX - value) / 10)
                        return count; // would not fit an int
                    *number = *number * 10 + value;
                }
                break;
            }
            case 's': {
                if (!letter)
                    return count;
                if (!started) {
                    const ScanTarget* t = take(ScanTarget::Word);
                    if (!t || t->capacity < 2)
                        return count;
                    word = static_cast<char*>(t->ptr);
                    wordCapacity = t->capacity;
                    wordLength = 0;
                    started = true;
                }
                if (wordLength + 1 >= wordCapacity)
                    return count; // word longer than its buffer
                word[wordLength++] = ch;
                word[wordLength] = '\0'; // always terminated, even if the read ends here
                break;
            }
            default: { // 'c'
                if (!letter)
                    return count;
                const ScanTarget* t = take(ScanTarget::Letter);
                if (!t)
                    return count;
                *static_cast<char*>(t->ptr) = ch;
                started = true;
                break;
            }
            }
        }
        if (count == total)
            return count;
    }
}
