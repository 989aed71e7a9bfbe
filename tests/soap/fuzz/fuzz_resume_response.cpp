// libFuzzer target: arbitrary bytes as the HTTP answer to a call that
// returns a list of resumes. Any input must end in a result code, never in
// a crash, a leak or a hang.
//
//   build/fuzz/fuzz_soap_resume -max_total_time=60 tests/soap/fuzz/corpus

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "SampleServiceClient.h"

// The runtime library (not instrumented) copies an element's id onto itself
// with strncpy when a referenced element is read (identical source and
// destination, so nothing changes); the interceptor reports that as an
// overlap. It is the only report suppressed.
extern "C" const char* __asan_default_suppressions()
{
    return "interceptor_via_fun:soap_id_enter\n";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SampleService::SampleServiceSoap11BindingProxy proxy;
    qk::soap::prepareProxy(proxy, SampleService::serviceDescription(), "http://127.0.0.1:9/fuzz");
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    proxy.is = &in;
    SampleService::_ns1__echoResumesResponse response;
    int rc = proxy.recv_echoResumes(response);
    if (rc == SOAP_OK) {
        // Touch what was read, as a caller would.
        for (int i = 0; i < response.__sizereturn_; ++i) {
            if (response.return_[i] && response.return_[i]->resumeName)
                (void)std::string(response.return_[i]->resumeName);
        }
    } else {
        (void)qk::soap::errorText(&proxy);
    }
    proxy.destroy();
    return 0;
}
