// The library's C interface, loaded at run time by the print and conversion
// tool: each export converts one document and says whether it worked.
#include "docconv/DocConvert.h"

#include <QString>

#define DOCCONV_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

bool convert(const wchar_t* source, const wchar_t* target, docconv::Format format)
{
    if (!source || !target)
        return false;
    return docconv::convertDocument(QString::fromWCharArray(source), QString::fromWCharArray(target), format);
}

} // namespace

DOCCONV_EXPORT bool DocToRtf(const wchar_t* source, const wchar_t* target)
{
    return convert(source, target, docconv::Format::Rtf);
}

DOCCONV_EXPORT bool DocToHtml(const wchar_t* source, const wchar_t* target)
{
    return convert(source, target, docconv::Format::Html);
}

// Web archives and documents take the same road: the source decides.
DOCCONV_EXPORT bool MhtToHtml(const wchar_t* source, const wchar_t* target)
{
    return DocToHtml(source, target);
}
