// The outside-site binding service's resume conversion over its generated
// class: a full resume goes through a loopback SOAP round trip as an answer
// of searchWebResume, and the decoded answer is converted and checked field
// by field, its pictures (resumeImages) included.
#include <gtest/gtest.h>

#include "ResumeFixtures.h"
#include "SampleServer.h"
#include "WebBindResumeServiceClient.h"
#include "WebBindResumeServiceServer.h"
#include "convert/WebBindResumeConvert.h"
#include "tests/support/TempAppDir.h"

using namespace resume_fixtures;

namespace {
WebBindResumeService::ns7__ResumeVo* g_found = nullptr;
} // namespace

int WebBindResumeService::WebBindResumeServiceSoap11BindingService::searchWebResume(_ns1__searchWebResume*,
                                                                                    _ns1__searchWebResumeResponse& resp)
{
    resp.__sizereturn_ = 1;
    resp.return_ = static_cast<ns7__ResumeVo**>(soap_malloc(this, sizeof(ns7__ResumeVo*)));
    resp.return_[0] = g_found;
    return SOAP_OK;
}

namespace {

TEST(WebBindResume, FullResumeWithItsPictures)
{
    using namespace WebBindResumeService;
    TestFileStore store;
    TempAppDir appDir;
    setResumeFileStore(&store);
    ResumeBuilder build{false}; // a SOAP answer cannot carry null array entries
    g_found = build.fullResume<ns7__ResumeVo>();

    qk::test::SampleServer<WebBindResumeServiceSoap11BindingService> server(serviceDescription());
    const std::string url = server.url();
    WebBindResumeServiceSoap11BindingProxy proxy;
    qk::soap::prepareProxy(proxy, serviceDescription(), url.c_str());
    _ns1__searchWebResume req;
    _ns1__searchWebResumeResponse resp;
    ASSERT_EQ(SOAP_OK, proxy.searchWebResume(&req, resp)) << qk::soap::errorText(&proxy);
    ASSERT_TRUE(resp.__sizereturn_ == 1 && resp.return_[0]);

    ResumeRecord r;
    convertResumeVoToRecord(r, resp.return_[0]);
    proxy.destroy();

    expectFields(r, resumeScalarFields<ns7__ResumeVo>(), "res");
    expectParts<ns7__ResumeVo>(r);
    expectList(r.resumeImages, appendixFields<EntryOf<decltype(ns7__ResumeVo::resumeImages)>>(), "image");
    // No certificate pictures are fetched for this service.
    EXPECT_TRUE(store.queued.isEmpty());
    setResumeFileStore(nullptr);
}

} // namespace
