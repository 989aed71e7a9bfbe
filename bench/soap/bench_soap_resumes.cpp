// bench_soap_resumes: a response carrying 100 resumes with every member
// filled (their parts, job seekers and attachments included), written and
// read by the generated serializers, and the same bytes parsed into a tree
// by libxml2 as the yardstick. Ratio = serializer time / libxml2 time.

#include <benchmark/benchmark.h>
#include <libxml/parser.h>

#include <sstream>
#include <string>

#include "SampleServiceClient.h"
#include "SampleServiceReflect.h"

using namespace SampleService;

namespace {

constexpr int kResumes = 100;

// Owns the response that is written and the text both read benchmarks parse. The pointer array and
// the resumes belong to ctx, so response is usable only until the destructor clears that context.
struct Fixture
{
    soap ctx;
    _ns1__echoResumesResponse response;
    std::string xml;

    Fixture()
    {
        soap_init(&ctx);
        qk::soap::prepareBinding(&ctx, serviceDescription());
        response.soap_default(&ctx);
        // Must equal the number of slots filled below: soap_malloc leaves the array uninitialised,
        // so a larger count would make the serializer follow garbage pointers.
        response.__sizereturn_ = kResumes;
        response.return_ = static_cast<ns11__ResumeVo**>(soap_malloc(&ctx, kResumes * sizeof(ns11__ResumeVo*)));
        for (int i = 0; i < kResumes; ++i) {
            response.return_[i] = soap_new_ns11__ResumeVo(&ctx);
            reflect::fill(&ctx, response.return_[i], i, 2);
        }
        // Comes last because it serializes the filled response; the size of this text is also the
        // byte count per iteration in all three benchmarks.
        xml = write();
    }
    ~Fixture()
    {
        soap_destroy(&ctx);
        soap_end(&ctx);
        soap_done(&ctx);
    }
    std::string write()
    {
        std::ostringstream out;
        ctx.os = &out;
        soap_write__ns1__echoResumesResponse(&ctx, &response);
        // The stream is local, so the context must not keep its address after the return.
        ctx.os = nullptr;
        return out.str();
    }
};

Fixture& fixture()
{
    // Built on the first call, which each benchmark makes before its loop, so filling the resumes
    // is never timed.
    static Fixture f;
    return f;
}

void BM_SoapWriteResumes(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        std::string s = f.write();
        benchmark::DoNotOptimize(s.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(f.xml.size()));
}

void BM_SoapReadResumes(benchmark::State& state)
{
    Fixture& f = fixture();
    soap in;
    soap_init(&in);
    qk::soap::prepareBinding(&in, serviceDescription());
    for (auto _ : state) {
        std::istringstream is(f.xml);
        in.is = &is;
        _ns1__echoResumesResponse r;
        // The count check catches a read that reports success but yields fewer or more than 100
        // resumes.
        if (soap_read__ns1__echoResumesResponse(&in, &r) != SOAP_OK || r.__sizereturn_ != kResumes)
            state.SkipWithError("read failed");
        // Runs inside the timed loop, so freeing counts towards the read time, as xmlFreeDoc does
        // in the libxml2 case, and memory does not grow with the iterations.
        soap_destroy(&in);
        soap_end(&in);
    }
    in.is = nullptr;
    soap_done(&in);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(f.xml.size()));
}

void BM_Libxml2ParseTree(benchmark::State& state)
{
    Fixture& f = fixture();
    xmlInitParser();
    for (auto _ : state) {
        xmlDocPtr doc = xmlReadMemory(f.xml.data(), int(f.xml.size()), "resumes.xml", nullptr, XML_PARSE_NONET);
        if (!doc)
            state.SkipWithError("libxml2 parse failed");
        xmlFreeDoc(doc);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(f.xml.size()));
}

} // namespace

BENCHMARK(BM_SoapWriteResumes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SoapReadResumes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Libxml2ParseTree)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
