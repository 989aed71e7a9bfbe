// The resume comment operations against the stand-in server, as the
// logged-in client calls them through the generated proxy: an evaluation
// saved, read back, changed and deleted; another user's evaluations and
// resumes refused; comments from the net.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "CommentServiceClient.h"
#include "StandinSession.h"

using namespace CommentService;

namespace {

const char* const kHr = "h0000000-0000-4000-8000-000000000001";
const char* const kRivalHr = "h0000000-0000-4000-8000-000000000601";
const char* const kPoolResume = "r0000000-0000-4000-8000-000000000601";

char* s(const char* text)
{
    return const_cast<char*>(text);
}
std::string str(const char* p)
{
    return p ? std::string(p) : std::string("<null>");
}

class CommentStandin : public qk::test::StandinSessionTest<CommentServiceSoap11BindingProxy>
{
protected:
    CommentStandin()
        : StandinSessionTest(serviceDescription, "/hr/services/CommentService.CommentServiceHttpSoap11Endpoint/")
    {
    }

    /// The contents of the user's evaluations of a resume, newest first.
    std::vector<std::string> contents(const char* resId)
    {
        _ns1__getCommentResume req;
        req.resId = s(resId);
        req.hrId = s(kHr);
        _ns1__getCommentResumeResponse resp;
        std::vector<std::string> out;
        EXPECT_EQ(SOAP_OK, proxy.getCommentResume(&req, resp)) << why();
        if (resp.return_)
            for (int i = 0; i < resp.return_->__sizecommentResumeVos; ++i)
                out.push_back(str(resp.return_->commentResumeVos[i]->content));
        return out;
    }

    bool save(ns5__CommentResumeVo& vo)
    {
        _ns1__saveCommentResume req;
        req.commentResumeVo = &vo;
        _ns1__saveCommentResumeResponse resp;
        EXPECT_EQ(SOAP_OK, proxy.saveCommentResume(&req, resp)) << why();
        return resp.return_ && *resp.return_;
    }

    bool remove(const char* id, const char* hrId)
    {
        ns5__CommentResumeVo vo;
        vo.id = s(id);
        vo.hrId = s(hrId);
        _ns1__deleteCommentResume req;
        req.commentResumeVo = &vo;
        _ns1__deleteCommentResumeResponse resp;
        EXPECT_EQ(SOAP_OK, proxy.deleteCommentResume(&req, resp)) << why();
        return resp.return_ && *resp.return_;
    }
};

TEST_F(CommentStandin, EvaluationIsSavedReadChangedAndDeleted)
{
    // The seeded evaluation; the other company's one on the same resume
    // is not the user's.
    EXPECT_EQ((std::vector<std::string>{"可约二面；期望薪资\"偏高\"。"}), contents(kPoolResume));

    int score = 5;
    ns5__CommentResumeVo vo;
    vo.id = s("e0000000-0000-4000-8000-000000000699");
    vo.hrId = s(kHr);
    vo.author = s("hr_demo");
    vo.resId = s(kPoolResume);
    vo.content = s("<b>强烈推荐</b> & 'O'Brien' \"式\"");
    vo.attitude = s("5");
    vo.score = &score;
    ASSERT_TRUE(save(vo));
    // Newest first, the text as written.
    EXPECT_EQ((std::vector<std::string>{"<b>强烈推荐</b> & 'O'Brien' \"式\"", "可约二面；期望薪资\"偏高\"。"}),
              contents(kPoolResume));

    _ns1__getCommentArray arr;
    arr.resId = s(kPoolResume);
    arr.hrId = s(kHr);
    _ns1__getCommentArrayResponse all;
    ASSERT_EQ(SOAP_OK, proxy.getCommentArray(&arr, all)) << why();
    ASSERT_EQ(2, all.__sizereturn_);
    EXPECT_EQ("hr_demo", str(all.return_[0]->author));
    ASSERT_NE(nullptr, all.return_[0]->score);
    EXPECT_EQ(5, *all.return_[0]->score);
    EXPECT_EQ("5", str(all.return_[0]->attitude));

    // Changed under its id.
    vo.content = s("改为待定");
    ASSERT_TRUE(save(vo));
    EXPECT_EQ((std::vector<std::string>{"改为待定", "可约二面；期望薪资\"偏高\"。"}), contents(kPoolResume));

    ASSERT_TRUE(remove("e0000000-0000-4000-8000-000000000699", kHr));
    EXPECT_FALSE(remove("e0000000-0000-4000-8000-000000000699", kHr));
    EXPECT_EQ((std::vector<std::string>{"可约二面；期望薪资\"偏高\"。"}), contents(kPoolResume));

    // Without an id the evaluation gets one of the server's.
    ns5__CommentResumeVo fresh;
    fresh.hrId = s(kHr);
    fresh.resId = s("r0000000-0000-4000-8000-000000000001"); // one of the user's own resumes
    fresh.content = s("第二次面试通过");
    ASSERT_TRUE(save(fresh));
    EXPECT_EQ((std::vector<std::string>{"第二次面试通过", "技术扎实，沟通顺畅。"}),
              contents("r0000000-0000-4000-8000-000000000001"));
}

TEST_F(CommentStandin, AnotherUsersEvaluationsAndResumesAreRefused)
{
    // The other company's evaluation: neither taken over nor deleted.
    ns5__CommentResumeVo theirs;
    theirs.id = s("e0000000-0000-4000-8000-000000000661");
    theirs.hrId = s(kHr);
    theirs.resId = s(kPoolResume);
    theirs.content = s("taken over");
    EXPECT_FALSE(save(theirs));
    EXPECT_FALSE(remove("e0000000-0000-4000-8000-000000000661", kHr));
    EXPECT_FALSE(remove("e0000000-0000-4000-8000-000000000661", kRivalHr));
    // Writing in the other user's name.
    theirs.id = nullptr;
    theirs.hrId = s(kRivalHr);
    EXPECT_FALSE(save(theirs));
    // The other company's private resume cannot be commented on.
    ns5__CommentResumeVo onPrivate;
    onPrivate.hrId = s(kHr);
    onPrivate.resId = s("r0000000-0000-4000-8000-000000000661");
    onPrivate.content = s("x");
    EXPECT_FALSE(save(onPrivate));
    onPrivate.resId = s("no such resume");
    EXPECT_FALSE(save(onPrivate));

    // Its owner still sees its evaluation unchanged.
    ASSERT_TRUE(qk::test::loginAs(endpoint, "hr_rival"));
    _ns1__getCommentResume req;
    req.resId = s(kPoolResume);
    req.hrId = s(kRivalHr);
    _ns1__getCommentResumeResponse resp;
    ASSERT_EQ(SOAP_OK, proxy.getCommentResume(&req, resp)) << why();
    ASSERT_NE(nullptr, resp.return_);
    ASSERT_EQ(1, resp.return_->__sizecommentResumeVos);
    EXPECT_EQ("第二家公司的评价。", str(resp.return_->commentResumeVos[0]->content));
    // Reading in another user's name gives nothing.
    req.hrId = s(kHr);
    ASSERT_EQ(SOAP_OK, proxy.getCommentResume(&req, resp)) << why();
    EXPECT_EQ(nullptr, resp.return_);
}

TEST_F(CommentStandin, CommentsFromTheNetAndEmptyRequests)
{
    ns5__NetCommentVo net;
    net.sresId = s("r0000000-0000-4000-8000-000000000602");
    net.author = s("前领导");
    net.comment = s("值得信赖");
    _ns1__saveNetComment req;
    req.netCommentVo = &net;
    _ns1__saveNetCommentResponse resp;
    ASSERT_EQ(SOAP_OK, proxy.saveNetComment(&req, resp)) << why();
    EXPECT_TRUE(*resp.return_);
    // As the client sends them: no comment, no ids.
    _ns1__saveNetComment empty;
    ASSERT_EQ(SOAP_OK, proxy.saveNetComment(&empty, resp)) << why();
    EXPECT_FALSE(*resp.return_);
    _ns1__getCommentArray noIds;
    _ns1__getCommentArrayResponse none;
    ASSERT_EQ(SOAP_OK, proxy.getCommentArray(&noIds, none)) << why();
    EXPECT_EQ(0, none.__sizereturn_);
}

// The one-way setters are acknowledged as the platform does, HTTP 202
// without content, and change no evaluation. Without a login they are
// refused.
TEST_F(CommentStandin, OneWaySettersAreAcknowledged)
{
    ns4__CandidateReviewManager review;
    _ns1__setCandidateReviewManager setReview;
    setReview.candidateReviewManager = &review;
    ns3__CommentResumeManager comments;
    _ns1__setCommentResumeManager setComments;
    setComments.commentResumeManager = &comments;
    ns6__GrantAccessManager grant;
    _ns1__setGrantAccessManager setGrant;
    setGrant.grantAccessManager = &grant;
    ns3__NetCommentManager net;
    _ns1__setNetCommentManager setNet;
    setNet.netCommentManager = &net;
    _ns1__setNetCommentManager setNone; // no manager at all
    const std::vector<std::pair<const char*, std::function<int(CommentServiceSoap11BindingProxy&)>>> calls = {
        {"setCandidateReviewManager", [&](auto& p) { return p.setCandidateReviewManager(&setReview); }},
        {"setCommentResumeManager", [&](auto& p) { return p.setCommentResumeManager(&setComments); }},
        {"setGrantAccessManager", [&](auto& p) { return p.setGrantAccessManager(&setGrant); }},
        {"setNetCommentManager", [&](auto& p) { return p.setNetCommentManager(&setNet); }},
        {"setNetCommentManager without manager", [&](auto& p) { return p.setNetCommentManager(&setNone); }},
    };
    const std::vector<std::string> before = contents(kPoolResume);
    for (const auto& c : calls) {
        SCOPED_TRACE(c.first);
        EXPECT_EQ(SOAP_OK, c.second(proxy)) << why();
        EXPECT_EQ(202, proxy.status);
    }
    EXPECT_EQ(before, contents(kPoolResume));

    // The refusal (a Sender fault, HTTP 400) is reported, not taken for
    // an acknowledgement.
    CommentServiceSoap11BindingProxy anonymous;
    qk::soap::prepareProxy(anonymous, serviceDescription(), endpoint.c_str());
    qk::soap::resetHeaderUserNameForTests();
    EXPECT_EQ(400, anonymous.setGrantAccessManager(&setGrant)) << qk::soap::errorText(&anonymous);
}

} // namespace
