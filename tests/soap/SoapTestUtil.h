#pragma once
// Small helpers shared by the SOAP layer's tests.

#include <string>

#include "SampleServiceClient.h"
#include "soap/common/Binding.h"

namespace qk::test {

inline const char* sampleNs()
{
    return "http://sample.service.business.qk.example.com";
}
inline const char* resumeNs()
{
    return "http://resume.vo.business.qk.example.com/xsd";
}

/// xmlns declarations for the sample service's prefixes.
inline std::string sampleNamespaces()
{
    return std::string("xmlns:ns1=\"") + sampleNs() + "\" xmlns:ns11=\"" + resumeNs()
           + "\" xmlns:ns4=\"http://user.vo.business.qk.example.com/xsd\""
             " xmlns:ns16=\"http://resume.entity.business.qk.example.com/xsd\""
             " xmlns:ns17=\"http://entity.business.qk.example.com/xsd\"";
}

/// Counts the occurrences of a text.
inline int countOf(const std::string& haystack, const std::string& needle)
{
    int n = 0;
    for (auto at = haystack.find(needle); at != std::string::npos; at = haystack.find(needle, at + 1))
        ++n;
    return n;
}

} // namespace qk::test
