#pragma once
// How a request names its SOAP action: SOAP 1.2 in its content type only,
// SOAP 1.1 in its SOAPAction field.

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "SoapTestPeer.h"

namespace qk::test {

/// True when the request's header has a field of that name (any case),
/// even an empty one.
inline bool hasHeaderField(const SoapTestPeer::Request& sent, const std::string& name)
{
    std::string lines = "\n" + sent.headers;
    std::string wanted = "\n" + name + ":";
    for (std::string* s : {&lines, &wanted})
        for (char& c : *s)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lines.find(wanted) != std::string::npos;
}

/// A SOAP 1.2 request: the action (quoted) as the content type's action
/// parameter, and no SOAPAction field, which is SOAP 1.1's.
inline void expectSoap12Action(const SoapTestPeer::Request& sent, const std::string& quotedAction)
{
    const std::string type = sent.header("Content-Type");
    EXPECT_NE(std::string::npos, type.find("application/soap+xml; charset=utf-8")) << type;
    EXPECT_NE(std::string::npos, type.find("action=" + quotedAction)) << type;
    EXPECT_FALSE(hasHeaderField(sent, "SOAPAction")) << sent.headers;
}

} // namespace qk::test
