// The library's C interface, loaded at run time by the print and conversion
// tool: each export converts one document and says whether it worked;
// ConversionTimedOut says whether the last one that failed on this thread
// was stopped for its time.
#include "docconv/DocConvert.h"

#include <QString>
#include <QtGlobal>

#define DOCCONV_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

thread_local bool t_timedOut = false;

// The word processor's time bound; QK_CONVERSION_TIMEOUT_MS shortens it
// (tests of a conversion that never ends).
docconv::OfficeOptions libraryOptions()
{
    docconv::OfficeOptions options;
    bool ok = false;
    const int bound = qEnvironmentVariableIntValue("QK_CONVERSION_TIMEOUT_MS", &ok);
    if (ok && bound > 0)
        options.timeoutMs = bound;
    return options;
}

bool convert(const wchar_t* source, const wchar_t* target, docconv::Format format)
{
    t_timedOut = false;
    if (!source || !target)
        return false;
    return docconv::convertDocument(QString::fromWCharArray(source), QString::fromWCharArray(target), format,
                                    libraryOptions(), &t_timedOut);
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

DOCCONV_EXPORT bool ConversionTimedOut()
{
    return t_timedOut;
}
