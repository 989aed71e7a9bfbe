#pragma once
// The raw side of the call-layer benchmarks: one libcurl POST of request
// bytes the call layer was seen to send, and a timer over repeated runs.

#include <curl/curl.h>

#include <chrono>
#include <string>

#include "SoapTestPeer.h"

namespace qk::bench {

inline size_t collectAnswer(char* data, size_t size, size_t n, void* out)
{
    static_cast<std::string*>(out)->append(data, size * n);
    return size * n;
}

/// Posts the recorded request (its body, content type, SOAP action and the
/// session cookie of its login) to url on a new connection; the answer's
/// bytes into answer.
inline bool postRecorded(const std::string& url, const qk::test::SoapTestPeer::Request& request, std::string& answer)
{
    CURL* curl = curl_easy_init();
    curl_slist* headers = nullptr;
    headers = curl_slist_append(headers, ("Content-Type: " + request.header("Content-Type")).c_str());
    // A SOAP 1.2 request has its action in the content type only.
    if (!request.header("SOAPAction").empty())
        headers = curl_slist_append(headers, ("SOAPAction: " + request.header("SOAPAction")).c_str());
    if (!request.header("Cookie").empty())
        headers = curl_slist_append(headers, ("Cookie: " + request.header("Cookie")).c_str());
    headers = curl_slist_append(headers, "Expect:");
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, long(request.body.size()));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collectAnswer);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &answer);
    const bool ok = curl_easy_perform(curl) == CURLE_OK;
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return ok;
}

/// Seconds that n runs of one take.
inline double secondsFor(bool (*one)(), int n)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < n; ++i)
        one();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace qk::bench
