#pragma once
#include "docconv/OfficeConvert.h"

#include <QString>

// One document conversion as the library's exports offer it: a word
// processor document or a web archive (".mht") into an HTML or RTF file.
namespace docconv {

enum class Format { Html, Rtf };

// Converts `source` into `target`. Web archives are read by our own code;
// everything else goes through the word processor. False, with the target
// left as it was, when the source is missing, is no document the word
// processor can read, or the word processor is missing or fails;
// *timedOut then says whether it was stopped for its time (runOffice).
bool convertDocument(const QString& source, const QString& target, Format format, const OfficeOptions& options = {},
                     bool* timedOut = nullptr);

} // namespace docconv
