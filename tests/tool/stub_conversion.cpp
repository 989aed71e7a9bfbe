// A stand-in conversion library for the tool's tests: records each call
// ("export<TAB>source<TAB>target") in the file named by QK_STUB_RECORD.
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>

namespace {

// Expects one whole code point per wchar_t, as on Linux, so there are no surrogate pairs to join.
// Null gives an empty string. U+5F20 takes the three-byte branch: 0xE0|5, 0x80|0x3C, 0x80|0x20,
// that is E5 BC A0.
std::string utf8(const wchar_t* s)
{
    std::string out;
    for (; s && *s; ++s) {
        const unsigned c = unsigned(*s);
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

bool record(const char* name, const wchar_t* source, const wchar_t* target)
{
    // Read on each call, so a test can change or unset the variable after the library is loaded.
    const char* path = std::getenv("QK_STUB_RECORD");
    if (!path)
        return false;
    // Appending keeps earlier calls, so a repeated one shows up as a further line.
    if (FILE* f = std::fopen(path, "a")) {
        std::fprintf(f, "%s\t%s\t%s\n", name, utf8(source).c_str(), utf8(target).c_str());
        std::fclose(f);
    }
    return true;
}

} // namespace

// C linkage keeps the plain name for a lookup by symbol.
extern "C" __attribute__((visibility("default"))) bool DocToHtml(const wchar_t* s, const wchar_t* t)
{
    return record("DocToHtml", s, t);
}

extern "C" __attribute__((visibility("default"))) bool MhtToHtml(const wchar_t* s, const wchar_t* t)
{
    return record("MhtToHtml", s, t);
}

extern "C" __attribute__((visibility("default"))) bool DocToRtf(const wchar_t* s, const wchar_t* t)
{
    return record("DocToRtf", s, t);
}
