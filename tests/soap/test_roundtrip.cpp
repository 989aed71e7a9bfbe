// Every shared value class is written by the client side, read by the
// server side, written back and read again, with every member filled
// (nested objects and lists two levels deep) and compared member by member.

#include <gtest/gtest.h>

#include <set>

#include "Sample12ServiceClient.h"
#include "Sample12ServiceServer.h"
#include "SampleServer.h"
#include "SampleServiceClient.h"
#include "SampleServiceReflect.h"
#include "SampleServiceServer.h"

using namespace SampleService;

int SampleServiceSoap11BindingService::echoResume(_ns1__echoResume* req, _ns1__echoResumeResponse& resp)
{
    resp.return_ = req->resume;
    return SOAP_OK;
}

int SampleServiceSoap11BindingService::echoResumes(_ns1__echoResumes* req, _ns1__echoResumesResponse& resp)
{
    resp.__sizereturn_ = req->__sizeresumes;
    resp.return_ = req->resumes;
    return SOAP_OK;
}

int SampleServiceSoap11BindingService::echoAny(_ns1__echoAny* req, _ns1__echoAnyResponse& resp)
{
    resp.return_ = req->value;
    return SOAP_OK;
}

int Sample12Service::Sample12ServiceSoap12BindingService::echoResume(_ns1__echoResume* req,
                                                                     _ns1__echoResumeResponse& resp)
{
    resp.return_ = req->resume;
    return SOAP_OK;
}

namespace {

class RoundTrip : public ::testing::Test
{
protected:
    RoundTrip() : server(serviceDescription()), url(server.url())
    {
        qk::soap::prepareProxy(proxy, serviceDescription(), url.c_str());
    }
    qk::test::SampleServer<SampleServiceSoap11BindingService> server;
    std::string url;
    SampleServiceSoap11BindingProxy proxy;
};

struct EchoEveryClass
{
    SampleServiceSoap11BindingProxy& proxy;
    int count = 0;

    template <class T>
    void operator()(const char* name)
    {
        SCOPED_TRACE(name);
        soap_end(&proxy);
        T* sent = soap_new_req<T>(&proxy);
        reflect::fill(&proxy, sent, 1, 2);
        _ns1__echoAny req;
        req.value = sent;
        _ns1__echoAnyResponse resp;
        ASSERT_EQ(SOAP_OK, proxy.echoAny(&req, resp)) << qk::soap::errorText(&proxy);
        ASSERT_NE(nullptr, resp.return_);
        ASSERT_EQ(sent->soap_type(), resp.return_->soap_type()) << "xsi:type did not select the class";
        std::string why;
        EXPECT_TRUE(reflect::same(sent, static_cast<T*>(resp.return_), name, why)) << why;
        ++count;
    }

    template <class T>
    static T* soap_new_req(struct soap* soap)
    {
        T* t = new T; // the caller's own object, as a request's objects are
        t->soap_default(soap);
        owned().emplace_back(t);
        return t;
    }
    static std::vector<std::unique_ptr<xsd__anyType>>& owned()
    {
        static std::vector<std::unique_ptr<xsd__anyType>> v;
        return v;
    }
};

} // namespace

TEST_F(RoundTrip, EveryValueClassThroughServerAndBack)
{
    EchoEveryClass echo{proxy};
    reflect::forEachClass(echo);
    EXPECT_GT(echo.count, 0);
    EchoEveryClass::owned().clear();
}

TEST_F(RoundTrip, ListOfResumesKeepsOrderAndContent)
{
    std::vector<ns11__ResumeVo*> resumes;
    for (int i = 0; i < 5; ++i) {
        auto* r = soap_new_ns11__ResumeVo(&proxy);
        reflect::fill(&proxy, r, 100 + i, 1);
        resumes.push_back(r);
    }
    _ns1__echoResumes req;
    req.__sizeresumes = int(resumes.size());
    req.resumes = resumes.data();
    _ns1__echoResumesResponse resp;
    ASSERT_EQ(SOAP_OK, proxy.echoResumes(&req, resp)) << qk::soap::errorText(&proxy);
    ASSERT_EQ(5, resp.__sizereturn_);
    for (int i = 0; i < 5; ++i) {
        std::string why;
        EXPECT_TRUE(reflect::same(resumes[i], resp.return_[i], "resume" + std::to_string(i), why)) << why;
    }
}

// A resume whose job seeker lists further resumes is read to any depth.
TEST_F(RoundTrip, ResumeJobSeekerRecursion)
{
    auto* top = soap_new_ns11__ResumeVo(&proxy);
    ns11__ResumeVo* r = top;
    for (int level = 0; level < 12; ++level) {
        r->resumeName = soap_strdup(&proxy, ("level " + std::to_string(level)).c_str());
        r->jobSeekerVo = soap_new_ns11__JobSeekerVo(&proxy);
        r->jobSeekerVo->__sizeresumes = 1;
        r->jobSeekerVo->resumes = static_cast<ns11__ResumeVo**>(soap_malloc(&proxy, sizeof(ns11__ResumeVo*)));
        r->jobSeekerVo->resumes[0] = soap_new_ns11__ResumeVo(&proxy);
        r = r->jobSeekerVo->resumes[0];
    }
    _ns1__echoResume req;
    req.resume = top;
    _ns1__echoResumeResponse resp;
    ASSERT_EQ(SOAP_OK, proxy.echoResume(&req, resp)) << qk::soap::errorText(&proxy);
    std::string why;
    EXPECT_TRUE(reflect::same(top, resp.return_, "resume", why)) << why;
}

TEST(RoundTrip12, ResumeOverSoap12)
{
    qk::test::SampleServer<Sample12Service::Sample12ServiceSoap12BindingService> server(
        Sample12Service::serviceDescription());
    std::string url = server.url();
    Sample12Service::Sample12ServiceSoap12BindingProxy proxy;
    qk::soap::prepareProxy(proxy, Sample12Service::serviceDescription(), url.c_str());
    // Fill through the 1.1 sample's helpers would mix namespaces; set a few
    // members of every kind by hand.
    Sample12Service::ns11__ResumeVo r;
    r.resumeName = const_cast<char*>("名字 & <x>");
    short del = 1;
    r.delFlag = &del;
    Sample12Service::ns11__WorkExperienceVo w;
    double salary = 12345.5;
    w.monthlySalary = &salary;
    Sample12Service::ns11__WorkExperienceVo* works[] = {&w, &w};
    r.__sizeworkExperiences = 2;
    r.workExperiences = works;
    Sample12Service::_ns1__echoResume req;
    req.resume = &r;
    Sample12Service::_ns1__echoResumeResponse resp;
    ASSERT_EQ(SOAP_OK, proxy.echoResume(&req, resp)) << qk::soap::errorText(&proxy);
    ASSERT_NE(nullptr, resp.return_);
    EXPECT_STREQ("名字 & <x>", resp.return_->resumeName);
    ASSERT_NE(nullptr, resp.return_->delFlag);
    EXPECT_EQ(1, *resp.return_->delFlag);
    ASSERT_EQ(2, resp.return_->__sizeworkExperiences);
    EXPECT_DOUBLE_EQ(12345.5, *resp.return_->workExperiences[1]->monthlySalary);
}

// Stock type ids: one per class, agreeing with the class's constant, and
// distinct between services (soapcpp2 offsets each namespace's ids; they are
// not dense from 0).
namespace {
struct CollectTypeIds
{
    std::set<long> ids;
    int classes = 0;
    template <class T>
    void operator()(const char* name)
    {
        T object;
        ids.insert(object.soap_type());
        ++classes;
        EXPECT_NE(0, object.soap_type()) << name;
    }
};
} // namespace

TEST(TypeIds, UniquePerClassAndService)
{
    CollectTypeIds collect;
    reflect::forEachClass(collect);
    EXPECT_EQ(size_t(collect.classes), collect.ids.size());
    EXPECT_EQ(SOAP_TYPE_SampleService_ns11__ResumeVo, ns11__ResumeVo().soap_type());
    EXPECT_NE(SOAP_TYPE_SampleService_ns11__ResumeVo, SOAP_TYPE_Sample12Service_ns11__ResumeVo);
    EXPECT_EQ(0u, collect.ids.count(SOAP_TYPE_Sample12Service_ns11__ResumeVo));
}
