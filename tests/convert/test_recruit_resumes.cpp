// The resume conversions of the applicant resume, resume update and
// position push services over their generated classes: a full resume goes
// through a loopback SOAP round trip, and the decoded answer is converted
// and checked field by field with each service's steps.
#include <gtest/gtest.h>

#include "ApplicantResumeServiceClient.h"
#include "ApplicantResumeServiceServer.h"
#include "PushPositionsServiceClient.h"
#include "PushPositionsServiceServer.h"
#include "ResumeFixtures.h"
#include "SampleServer.h"
#include "UpdatableResumeServiceClient.h"
#include "UpdatableResumeServiceServer.h"
#include "convert/ApplicantResumeConvert.h"
#include "convert/PushPositionsResumeConvert.h"
#include "convert/UpdatableResumeConvert.h"
#include "tests/support/TempAppDir.h"

using namespace resume_fixtures;

namespace {
ApplicantResumeService::ns6__HrResumeVo* g_applicantHr = nullptr;
ApplicantResumeService::ns12__ResumeVo* g_interviewResume = nullptr;
UpdatableResumeService::ns10__HrPageVo* g_updatablePage = nullptr;
PushPositionsService::ns6__HrResumeVo* g_pushedHr = nullptr;
} // namespace

int ApplicantResumeService::ApplicantResumeServiceSoap11BindingService::getPositionResume(
    _ns1__getPositionResume*, _ns1__getPositionResumeResponse& resp)
{
    resp.return_ = g_applicantHr;
    return SOAP_OK;
}

int ApplicantResumeService::ApplicantResumeServiceSoap11BindingService::getInterviewResumeVos(
    _ns1__getInterviewResumeVos*, _ns1__getInterviewResumeVosResponse& resp)
{
    auto* entry = soap_new_ns13__InterviewResumeVo(this);
    entry->resumeVo = g_interviewResume;
    resp.__sizereturn_ = 1;
    resp.return_ = static_cast<ns13__InterviewResumeVo**>(soap_malloc(this, sizeof(ns13__InterviewResumeVo*)));
    resp.return_[0] = entry;
    return SOAP_OK;
}

int UpdatableResumeService::UpdatableResumeServiceSoap11BindingService::getUpdatableResume(
    _ns1__getUpdatableResume*, _ns1__getUpdatableResumeResponse& resp)
{
    resp.return_ = g_updatablePage;
    return SOAP_OK;
}

int PushPositionsService::PushPositionsServiceSoap11BindingService::getHrResumeVos(_ns1__getHrResumeVos*,
                                                                                   _ns1__getHrResumeVosResponse& resp)
{
    resp.__sizereturn_ = 1;
    resp.return_ = static_cast<ns6__HrResumeVo**>(soap_malloc(this, sizeof(ns6__HrResumeVo*)));
    resp.return_[0] = g_pushedHr;
    return SOAP_OK;
}

namespace {

const QStringList kCertificates = {"/files/cert/first.jpg", "/files/R&D/second.png"};

class RecruitResumes : public ::testing::Test
{
protected:
    void SetUp() override { setResumeFileStore(&store); }
    void TearDown() override { setResumeFileStore(nullptr); }

    // One call of a generated proxy against its own skeleton on loopback.
    template <class Service, class Proxy, class Call>
    void callOnce(const qk::soap::ServiceDescription& description, Call call)
    {
        qk::test::SampleServer<Service> server(description);
        const std::string url = server.url();
        Proxy proxy;
        qk::soap::prepareProxy(proxy, description, url.c_str());
        call(proxy);
        proxy.destroy();
    }

    // A SOAP answer cannot carry null array entries; the fakes cover those.
    ResumeBuilder build{false};
    TestFileStore store;
    TempAppDir appDir;
};

TEST_F(RecruitResumes, ApplicantHrResumeTakesEveryStep)
{
    using namespace ApplicantResumeService;
    g_applicantHr = build.fullHrResume<ns6__HrResumeVo>();
    ResumeRecord r;
    callOnce<ApplicantResumeServiceSoap11BindingService, ApplicantResumeServiceSoap11BindingProxy>(
        serviceDescription(), [&](ApplicantResumeServiceSoap11BindingProxy& proxy) {
            _ns1__getPositionResume req;
            _ns1__getPositionResumeResponse resp;
            ASSERT_EQ(SOAP_OK, proxy.getPositionResume(&req, resp)) << qk::soap::errorText(&proxy);
            ASSERT_NE(nullptr, resp.return_);
            convertHrResumeVoToRecord(r, resp.return_);
        });
    // Pictures, comments, the interview message and certificate downloads.
    expectFullHrResume<ns6__HrResumeVo>(r, true, true, true);
    EXPECT_EQ(store.queued, kCertificates);
}

TEST_F(RecruitResumes, ApplicantResumeQueuesCertificatesOnly)
{
    using namespace ApplicantResumeService;
    g_interviewResume = build.fullResume<ns12__ResumeVo>();
    ResumeRecord r;
    callOnce<ApplicantResumeServiceSoap11BindingService, ApplicantResumeServiceSoap11BindingProxy>(
        serviceDescription(), [&](ApplicantResumeServiceSoap11BindingProxy& proxy) {
            _ns1__getInterviewResumeVos req;
            _ns1__getInterviewResumeVosResponse resp;
            ASSERT_EQ(SOAP_OK, proxy.getInterviewResumeVos(&req, resp)) << qk::soap::errorText(&proxy);
            ASSERT_TRUE(resp.__sizereturn_ == 1 && resp.return_[0] && resp.return_[0]->resumeVo);
            EXPECT_STREQ("5", resp.return_[0]->resumeVo->recruitStatus);
            convertResumeVoToRecord(r, resp.return_[0]->resumeVo);
        });
    expectFields(r, resumeScalarFields<ns12__ResumeVo>(), "res");
    expectParts<ns12__ResumeVo>(r);
    EXPECT_TRUE(r.resumeImages.empty());
    // The stage is the call layer's to take over, not the conversion's.
    EXPECT_TRUE(r.recruitmentStatus.empty());
    EXPECT_EQ(store.queued, kCertificates);
}

TEST_F(RecruitResumes, UpdatableHrResumeTakesCommentsAndCertificates)
{
    using namespace UpdatableResumeService;
    auto* pair = build.a.make<ns12__UpdatableResumeVo>();
    pair->canUpdateResumeVo = build.fullHrResume<ns7__HrResumeVo>();
    ns10__HrPageVo page;
    page.__sizeupdatableResumeVos = 1;
    page.updatableResumeVos = build.a.array<ns12__UpdatableResumeVo>({pair});
    g_updatablePage = &page;
    ResumeRecord r;
    callOnce<UpdatableResumeServiceSoap11BindingService, UpdatableResumeServiceSoap11BindingProxy>(
        serviceDescription(), [&](UpdatableResumeServiceSoap11BindingProxy& proxy) {
            _ns1__getUpdatableResume req;
            _ns1__getUpdatableResumeResponse resp;
            ASSERT_EQ(SOAP_OK, proxy.getUpdatableResume(&req, resp)) << qk::soap::errorText(&proxy);
            ASSERT_TRUE(resp.return_ && resp.return_->__sizeupdatableResumeVos == 1);
            ASSERT_NE(nullptr, resp.return_->updatableResumeVos[0]->canUpdateResumeVo);
            convertHrResumeVoToRecord(r, resp.return_->updatableResumeVos[0]->canUpdateResumeVo);
        });
    expectFullHrResume<ns7__HrResumeVo>(r, false, true, false);
    EXPECT_EQ(store.queued, kCertificates);
}

TEST_F(RecruitResumes, PushedHrResumeTakesCommentsOnly)
{
    using namespace PushPositionsService;
    g_pushedHr = build.fullHrResume<ns6__HrResumeVo>();
    ResumeRecord r;
    callOnce<PushPositionsServiceSoap11BindingService, PushPositionsServiceSoap11BindingProxy>(
        serviceDescription(), [&](PushPositionsServiceSoap11BindingProxy& proxy) {
            _ns1__getHrResumeVos req;
            _ns1__getHrResumeVosResponse resp;
            ASSERT_EQ(SOAP_OK, proxy.getHrResumeVos(&req, resp)) << qk::soap::errorText(&proxy);
            ASSERT_TRUE(resp.__sizereturn_ == 1 && resp.return_[0]);
            convertHrResumeVoToRecord(r, resp.return_[0]);
        });
    expectFullHrResume<ns6__HrResumeVo>(r, false, true, false);
    EXPECT_TRUE(store.queued.isEmpty());
}

} // namespace
