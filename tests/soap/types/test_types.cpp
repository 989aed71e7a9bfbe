// Shared types with something of their own beyond the common value-object
// mechanics: the element-less manager types (literal XML), text lists, a
// reserved-word element, an element name that differs only in case, and
// the variants of the page, the search condition and the position.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "SampleServiceClient.h"
#include "SampleVariantServiceClient.h"
#include "SoapTestPeer.h"
#include "SoapTestUtil.h"

using qk::test::countOf;
using qk::test::SoapTestPeer;

namespace {

// xmlns declarations for the given prefix/package pairs (test domain).
std::string declare(const std::vector<std::pair<const char*, const char*>>& prefixes)
{
    std::string out = std::string("xmlns:ns1=\"") + qk::test::sampleNs() + "\"";
    for (const auto& p : prefixes)
        out += std::string(" xmlns:") + p.first + "=\"http://" + p.second + ".example.com/xsd\"";
    return out;
}

const std::string kSampleNs = declare({{"ns3", "talentpool.vo.business.qk"},
                                       {"ns4", "user.vo.business.qk"},
                                       {"ns8", "comandgroup.vo.business.qk"},
                                       {"ns11", "resume.vo.business.qk"},
                                       {"ns12", "friend.vo.business.qk"},
                                       {"ns20", "recruitment.vo.business.qk"},
                                       {"ns26", "manager.talentpool.hr"},
                                       {"ns27", "manager.recruitment.hr"}});

// Any-type echo of the sample service: reads what the peer answers, writes
// what the test passes.
class AnyEcho : public ::testing::Test
{
protected:
    AnyEcho() : url(peer.url()) { qk::soap::prepareProxy(proxy, SampleService::serviceDescription(), url.c_str()); }

    SampleService::xsd__anyType* read(const std::string& returnXml, int* rc = nullptr)
    {
        peer.setReply(
            SoapTestPeer::envelope("<ns1:echoAnyResponse>" + returnXml + "</ns1:echoAnyResponse>", 1, kSampleNs));
        SampleService::_ns1__echoAny req;
        resp = SampleService::_ns1__echoAnyResponse();
        int r = proxy.echoAny(&req, resp);
        if (rc)
            *rc = r;
        else
            EXPECT_EQ(SOAP_OK, r) << qk::soap::errorText(&proxy);
        return r == SOAP_OK ? resp.return_ : nullptr;
    }

    // The request body the client writes for a value.
    std::string write(SampleService::xsd__anyType* value)
    {
        peer.setReply(SoapTestPeer::envelope("<ns1:echoAnyResponse/>", 1, kSampleNs));
        SampleService::_ns1__echoAny req;
        req.value = value;
        SampleService::_ns1__echoAnyResponse out;
        EXPECT_EQ(SOAP_OK, proxy.echoAny(&req, out)) << qk::soap::errorText(&proxy);
        return peer.lastRequest().body;
    }

    SoapTestPeer peer;
    std::string url;
    SampleService::SampleServiceSoap11BindingProxy proxy;
    SampleService::_ns1__echoAnyResponse resp;
};

} // namespace

// A manager without elements keeps its whole content as literal markup and
// sends it back unchanged.
TEST_F(AnyEcho, ManagerContentIsLiteralXml)
{
    using SampleService::ns26__CommentResumeManager;
    using SampleService::ns27__CandidateReviewManager;

    struct Case
    {
        const char* xml;
        const char* item;
    } cases[] = {
        {"<ns1:return xsi:type=\"ns26:CommentResumeManager\"><a>1 &amp; 2</a><b k=\"v\"/></ns1:return>",
         "<a>1 &amp; 2</a><b k=\"v\"/>"},
        {"<ns1:return xsi:type=\"ns26:CommentResumeManager\"></ns1:return>", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        auto* m = dynamic_cast<ns26__CommentResumeManager*>(read(c.xml));
        ASSERT_NE(nullptr, m);
        EXPECT_STREQ(c.item, m->__item);
    }

    // Written back: own xsi:type, content verbatim (not escaped a second time).
    ns27__CandidateReviewManager out;
    out.soap_default(&proxy);
    out.__item = const_cast<char*>("<x>1 &amp; 2</x><y/>");
    const std::string body = write(&out);
    EXPECT_NE(std::string::npos, body.find("CandidateReviewManager\"")) << body;
    EXPECT_NE(std::string::npos, body.find("><x>1 &amp; 2</x><y/></")) << body;
    EXPECT_EQ(std::string::npos, body.find("&amp;amp;")) << body;
}

// Two independent lists, one of texts and one of resumes, collected from
// interleaved children in arrival order and written back grouped per list.
TEST_F(AnyEcho, GroupMessageTextListAndResumeList)
{
    auto* g = dynamic_cast<SampleService::ns8__GroupMemberMessageVo*>(
        read("<ns1:return xsi:type=\"ns8:GroupMemberMessageVo\">"
             "<ns8:isTalent>1</ns8:isTalent>"
             "<ns8:resumeVo xsi:type=\"ns11:ResumeVo\"><ns11:resumeName>A</ns11:resumeName></ns8:resumeVo>"
             "<ns8:title>share</ns8:title>"
             "<ns8:isTalent>0</ns8:isTalent>"
             "<ns8:resumeVo xsi:type=\"ns11:ResumeVo\"><ns11:resumeName>B</ns11:resumeName></ns8:resumeVo>"
             "<ns8:isTalent></ns8:isTalent>"
             "</ns1:return>"));
    ASSERT_NE(nullptr, g);
    ASSERT_EQ(3, g->__sizeisTalent);
    EXPECT_STREQ("1", g->isTalent[0]);
    EXPECT_STREQ("0", g->isTalent[1]);
    EXPECT_STREQ("", g->isTalent[2]);
    ASSERT_EQ(2, g->__sizeresumeVo);
    ASSERT_NE(nullptr, g->resumeVo[0]);
    ASSERT_NE(nullptr, g->resumeVo[1]);
    EXPECT_STREQ("A", g->resumeVo[0]->resumeName);
    EXPECT_STREQ("B", g->resumeVo[1]->resumeName);
    EXPECT_STREQ("share", g->title);

    const std::string body = write(g);
    EXPECT_EQ(3, countOf(body, "<ns8:isTalent")) << body;
    EXPECT_EQ(2, countOf(body, "<ns8:resumeVo")) << body;
    const auto talentEnd = body.rfind("isTalent");
    const auto firstResume = body.find("<ns8:resumeVo");
    const auto titleAt = body.find("title>");
    ASSERT_NE(std::string::npos, firstResume) << body;
    EXPECT_LT(talentEnd, firstResume) << body;
    EXPECT_LT(body.rfind("resumeVo>"), titleAt) << body;
    EXPECT_LT(body.find(">A<"), body.find(">B<")) << body;
}

// The element "operator" is a C++ reserved word: it is carried by the
// member operator_ and still exchanged under its own name.
TEST_F(AnyEcho, ApplicantLogOperatorElement)
{
    auto* log = dynamic_cast<SampleService::ns20__ApplicantLogVo*>(
        read("<ns1:return xsi:type=\"ns20:ApplicantLogVo\">"
             "<ns20:position>dev</ns20:position><ns20:operator>hr1</ns20:operator>"
             "<ns20:candidateFlag>Y?</ns20:candidateFlag><ns20:createTime>yesterday</ns20:createTime>"
             "</ns1:return>"));
    ASSERT_NE(nullptr, log);
    EXPECT_STREQ("hr1", log->operator_);
    EXPECT_STREQ("dev", log->position);
    EXPECT_STREQ("Y?", log->candidateFlag);     // a text, not a flag
    EXPECT_STREQ("yesterday", log->createTime); // a text, not a date

    const std::string body = write(log);
    EXPECT_NE(std::string::npos, body.find(":operator>hr1</")) << body;
    EXPECT_LT(body.find(":operator>"), body.find(":position>")) << body;
}

// "worklong" of the friend record differs from the usual "workLong" only in
// case; the latter fills nothing and is kept as unmatched content.
TEST_F(AnyEcho, FriendWorklongMatchesOnlyItsOwnSpelling)
{
    auto* f = dynamic_cast<SampleService::ns12__FriendInfoVo*>(
        read("<ns1:return xsi:type=\"ns12:FriendInfoVo\">"
             "<ns12:workLong>5</ns12:workLong><ns12:isFriend>true</ns12:isFriend>"
             "</ns1:return>"));
    ASSERT_NE(nullptr, f);
    EXPECT_EQ(nullptr, f->worklong);
    ASSERT_NE(nullptr, f->__item);
    EXPECT_NE(nullptr, std::strstr(f->__item, "workLong")) << f->__item;
    ASSERT_NE(nullptr, f->isFriend);
    EXPECT_TRUE(*f->isFriend);

    f = dynamic_cast<SampleService::ns12__FriendInfoVo*>(
        read("<ns1:return xsi:type=\"ns12:FriendInfoVo\"><ns12:worklong>5</ns12:worklong></ns1:return>"));
    ASSERT_NE(nullptr, f);
    EXPECT_STREQ("5", f->worklong);
    EXPECT_EQ(nullptr, f->userInfoVo);
    EXPECT_EQ(nullptr, f->jobSeekerVo);
    EXPECT_EQ(nullptr, f->educationalExperienceVo);
}

// ---------------------------------------------------------------------------
// Variants

namespace {

const std::string kVariantNs = declare(
    {{"ns10", "logintrack.vo.business.qk"}, {"ns11", "resume.vo.business.qk"}, {"ns20", "recruitment.vo.business.qk"}});

class Variants : public ::testing::Test
{
protected:
    Variants() : url(peer.url())
    {
        qk::soap::prepareProxy(proxy, SampleVariantService::serviceDescription(), url.c_str());
    }

    void reply(const std::string& body) { peer.setReply(SoapTestPeer::envelope(body, 1, kVariantNs)); }

    SoapTestPeer peer;
    std::string url;
    SampleVariantService::SampleVariantServiceSoap11BindingProxy proxy;
};

} // namespace

// The pool page has no job-site page states and its condition no cookies,
// machine address or type: such children fill nothing (the first is kept as
// unmatched content), everything else is read as usual.
TEST_F(Variants, PoolPageAndConditionLackTheSiteElements)
{
    using namespace SampleVariantService;
    reply("<ns1:echoPageResponse><ns1:return>"
          "<ns11:cjolVo><ns11:totalCount>4</ns11:totalCount></ns11:cjolVo>"
          "<ns11:pageNo>2</ns11:pageNo>"
          "<ns11:localVo/><ns11:wyJobVo/><ns11:zhaopinVo/>"
          "<ns11:searcherVos><ns11:searcherName>s</ns11:searcherName><ns11:searcherConditionVo>"
          "<ns11:cookies><ns10:name>c</ns10:name></ns11:cookies>"
          "<ns11:macAdd>00:11</ns11:macAdd><ns11:type>1</ns11:type>"
          "<ns11:withHigher>3</ns11:withHigher><ns11:workLongMin>1</ns11:workLongMin>"
          "</ns11:searcherConditionVo></ns11:searcherVos>"
          "<ns11:totalCount>5000000000</ns11:totalCount>"
          "</ns1:return></ns1:echoPageResponse>");
    _ns1__echoPage req;
    _ns1__echoPageResponse resp;
    ASSERT_EQ(SOAP_OK, proxy.echoPage(&req, resp)) << qk::soap::errorText(&proxy);
    ns11__HrPageVo* page = resp.return_;
    ASSERT_NE(nullptr, page);
    ASSERT_NE(nullptr, page->pageNo);
    EXPECT_EQ(2, *page->pageNo);
    ASSERT_NE(nullptr, page->totalCount);
    EXPECT_EQ(5000000000LL, *page->totalCount);
    ASSERT_NE(nullptr, page->__item);
    EXPECT_NE(nullptr, std::strstr(page->__item, "cjolVo")) << page->__item;

    ASSERT_EQ(1, page->__sizesearcherVos);
    ns11__SearcherConditionVo* cond = page->searcherVos[0]->searcherConditionVo;
    ASSERT_NE(nullptr, cond);
    ASSERT_NE(nullptr, cond->withHigher);
    EXPECT_EQ(3, *cond->withHigher); // a 16-bit number here
    ASSERT_NE(nullptr, cond->workLongMin);
    EXPECT_EQ(1, *cond->workLongMin);
    ASSERT_NE(nullptr, cond->__item);
    EXPECT_NE(nullptr, std::strstr(cond->__item, "cookies")) << cond->__item;

    // The page written back: no site states, no cookies, macAdd or type.
    reply("<ns1:echoPageResponse/>");
    _ns1__echoPage out;
    out.page = page;
    page->__item = nullptr;
    cond->__item = nullptr;
    _ns1__echoPageResponse ignored;
    ASSERT_EQ(SOAP_OK, proxy.echoPage(&out, ignored)) << qk::soap::errorText(&proxy);
    const std::string body = peer.lastRequest().body;
    for (const char* absent : {"cjolVo", "localVo", "wyJobVo", "zhaopinVo", "cookies", "macAdd", ":type>"})
        EXPECT_EQ(std::string::npos, body.find(absent)) << absent << " in " << body;
    EXPECT_NE(std::string::npos, body.find(":withHigher>3<")) << body;
    EXPECT_NE(std::string::npos, body.find(":totalCount>5000000000<")) << body;
}

// The search family's position has cjolFolderName between cjolFolderId and
// cjolPosId; the default position does not know the element.
TEST_F(Variants, SearchPositionCarriesCjolFolderName)
{
    using namespace SampleVariantService;
    const std::string position = "<ns20:cjolPosId>P</ns20:cjolPosId><ns20:cjolFolderName>F</ns20:cjolFolderName>"
                                 "<ns20:cjolFolderId>7</ns20:cjolFolderId>";
    reply("<ns1:echoPositionResponse><ns1:return>" + position + "</ns1:return></ns1:echoPositionResponse>");
    _ns1__echoPosition req;
    _ns1__echoPositionResponse resp;
    ASSERT_EQ(SOAP_OK, proxy.echoPosition(&req, resp)) << qk::soap::errorText(&proxy);
    ns20__PositionVo* p = resp.return_;
    ASSERT_NE(nullptr, p);
    EXPECT_STREQ("F", p->cjolFolderName);
    EXPECT_STREQ("7", p->cjolFolderId);
    EXPECT_STREQ("P", p->cjolPosId);
    EXPECT_TRUE(p->__item == nullptr || !*p->__item) << p->__item; // nothing left unmatched

    reply("<ns1:echoPositionResponse/>");
    _ns1__echoPosition out;
    out.position = p;
    _ns1__echoPositionResponse ignored;
    ASSERT_EQ(SOAP_OK, proxy.echoPosition(&out, ignored)) << qk::soap::errorText(&proxy);
    const std::string body = peer.lastRequest().body;
    const auto folderId = body.find(":cjolFolderId>");
    const auto folderName = body.find(":cjolFolderName>F<");
    const auto posId = body.find(":cjolPosId>");
    ASSERT_NE(std::string::npos, folderName) << body;
    EXPECT_LT(folderId, folderName) << body;
    EXPECT_LT(folderName, posId) << body;
}

TEST_F(AnyEcho, DefaultPositionLeavesCjolFolderNameUnmatched)
{
    auto* p = dynamic_cast<SampleService::ns20__PositionVo*>(
        read("<ns1:return xsi:type=\"ns20:PositionVo\">"
             "<ns20:cjolFolderName>F</ns20:cjolFolderName><ns20:cjolPosId>P</ns20:cjolPosId>"
             "</ns1:return>"));
    ASSERT_NE(nullptr, p);
    EXPECT_STREQ("P", p->cjolPosId);
    ASSERT_NE(nullptr, p->__item);
    EXPECT_NE(nullptr, std::strstr(p->__item, "cjolFolderName")) << p->__item;
}
