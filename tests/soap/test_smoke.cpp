#include <gtest/gtest.h>
#include "SampleServiceClient.h"
#include "SampleServiceServer.h"
#include "SampleServer.h"

using namespace SampleService;

int SampleServiceSoap11BindingService::echoResume(_ns1__echoResume *req, _ns1__echoResumeResponse &resp)
{
    resp.return_ = req->resume;
    return SOAP_OK;
}
int SampleServiceSoap11BindingService::echoAny(_ns1__echoAny *req, _ns1__echoAnyResponse &resp)
{
    resp.return_ = req->value;
    return SOAP_OK;
}

TEST(SoapSmoke, EchoResume)
{
    qk::test::SampleServer<SampleServiceSoap11BindingService> server(serviceDescription());
    std::string url = server.url();
    SampleServiceSoap11BindingProxy proxy;
    qk::soap::prepareProxy(proxy, serviceDescription(), url.c_str());
    ns11__ResumeVo r;
    char name[] = "Zhang & <San>";
    r.resumeName = name;
    short d = 3;
    r.delFlag = &d;
    ns11__SkillVo s1, s2;
    char sn[] = "C++";
    s1.skillName = sn;
    ns11__SkillVo *skills[] = {&s1, &s2};
    r.__sizeskills = 2;
    r.skills = skills;
    xsd__int wrapped;
    wrapped.__item = 42;
    r.candidateFlags = &wrapped;
    ns11__SkillVo polySkill;
    polySkill.skillName = sn;
    r.favoriteHrIds = &polySkill;
    _ns1__echoResume req;
    req.resume = &r;
    _ns1__echoResumeResponse resp;
    ASSERT_EQ(SOAP_OK, proxy.echoResume(&req, resp)) << qk::soap::errorText(&proxy);
    ASSERT_NE(nullptr, resp.return_);
    EXPECT_STREQ("Zhang & <San>", resp.return_->resumeName);
    ASSERT_EQ(2, resp.return_->__sizeskills);
    EXPECT_STREQ("C++", resp.return_->skills[0]->skillName);
    ASSERT_NE(nullptr, resp.return_->candidateFlags);
    EXPECT_EQ(SOAP_TYPE_SampleService_xsd__int, resp.return_->candidateFlags->soap_type());
    ASSERT_NE(nullptr, resp.return_->favoriteHrIds);
    EXPECT_EQ(SOAP_TYPE_SampleService_ns11__SkillVo, resp.return_->favoriteHrIds->soap_type());
}
