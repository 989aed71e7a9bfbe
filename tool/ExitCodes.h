#pragma once
// The tool's exit codes for a conversion besides 0, read by those that run
// it (the resume editor, the platform's import).
namespace tool {

// The library refused or failed the conversion: the document is damaged or
// is none.
constexpr int kConversionRefused = 1;
// The conversion ran out of its time and was stopped: the document may
// convert when tried again.
constexpr int kConversionTimedOut = 2;

} // namespace tool
