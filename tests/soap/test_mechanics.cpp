// How value objects are read and written: member matching, lists, nil,
// xsi:type, literal capture into __item, conversion errors, the writer's
// output form.

#include <gtest/gtest.h>

#include <cstring>

#include "SampleServiceClient.h"
#include "SoapTestPeer.h"
#include "SoapTestUtil.h"

using qk::test::SoapTestPeer;
using namespace SampleService;

namespace {

class Mechanics : public ::testing::Test
{
protected:
    Mechanics() : url(peer.url()) { qk::soap::prepareProxy(proxy, serviceDescription(), url.c_str()); }

    // Reads a resume that the peer sends as the echo answer.
    ns11__ResumeVo* readResume(const std::string& resumeXml, int* rc = nullptr)
    {
        peer.setReply(SoapTestPeer::envelope("<ns1:echoResumeResponse>" + resumeXml + "</ns1:echoResumeResponse>", 1,
                                             qk::test::sampleNamespaces()));
        _ns1__echoResume req;
        resp = _ns1__echoResumeResponse();
        int r = proxy.echoResume(&req, resp);
        if (rc)
            *rc = r;
        else
            EXPECT_EQ(SOAP_OK, r) << qk::soap::errorText(&proxy);
        return r == SOAP_OK ? resp.return_ : nullptr;
    }

    // The request body the client writes for a resume.
    std::string writeResume(ns11__ResumeVo* r)
    {
        peer.setReply(SoapTestPeer::envelope("<ns1:echoResumeResponse/>", 1, qk::test::sampleNamespaces()));
        _ns1__echoResume req;
        req.resume = r;
        _ns1__echoResumeResponse out;
        EXPECT_EQ(SOAP_OK, proxy.echoResume(&req, out)) << qk::soap::errorText(&proxy);
        return peer.lastRequest().body;
    }

    SoapTestPeer peer;
    std::string url;
    SampleServiceSoap11BindingProxy proxy;
    _ns1__echoResumeResponse resp;
};

} // namespace

TEST_F(Mechanics, ChildrenInAnyOrderAndRepeatedSingles)
{
    ns11__ResumeVo* r = readResume("<ns1:return>"
                                   "<ns11:yearSalary>30w</ns11:yearSalary>"
                                   "<ns11:resumeName>first</ns11:resumeName>"
                                   "<ns11:completeness>85%</ns11:completeness>"
                                   "<ns11:resumeName>second</ns11:resumeName>"
                                   "<ns11:annualBonus>2 months</ns11:annualBonus>"
                                   "<ns11:tmpDovraId>T1</ns11:tmpDovraId><ns11:voskelResId>V1</ns11:voskelResId>"
                                   "<ns11:createTime>not a date</ns11:createTime>"
                                   "</ns1:return>");
    ASSERT_NE(nullptr, r);
    EXPECT_STREQ("30w", r->yearSalary);
    EXPECT_STREQ("first", r->resumeName);
    EXPECT_STREQ("85%", r->completeness); // texts are stored unparsed
    EXPECT_STREQ("2 months", r->annualBonus);
    EXPECT_STREQ("T1", r->tmpDovraId);
    EXPECT_STREQ("V1", r->voskelResId);
    EXPECT_STREQ("not a date", r->createTime);
    // The second occurrence is not taken by the member; it lands in __item.
    ASSERT_NE(nullptr, r->__item);
    EXPECT_NE(nullptr, std::strstr(r->__item, "second")) << r->__item;

    // Written back, the members come out in declaration order.
    r->__item = nullptr;
    const std::string body = writeResume(r);
    const char* order[] = {"ns11:annualBonus>", "ns11:completeness>", "ns11:createTime>", "ns11:resumeName>",
                           "ns11:voskelResId>", "ns11:tmpDovraId>",   "ns11:yearSalary>"};
    size_t last = 0;
    for (const char* tag : order) {
        size_t at = body.find(std::string("<") + tag);
        ASSERT_NE(std::string::npos, at) << tag;
        EXPECT_GT(at, last) << tag;
        last = at;
    }
}

TEST_F(Mechanics, ListsInterleavedNilItemsAndNestedObjects)
{
    ns11__ResumeVo* r = readResume(
        "<ns1:return>"
        "<ns11:workExperiences><ns11:companyName>A</ns11:companyName></ns11:workExperiences>"
        "<ns11:skills><ns11:skillName>S1</ns11:skillName></ns11:skills>"
        "<ns11:workExperienceVo><ns11:companyName>single</ns11:companyName></ns11:workExperienceVo>"
        "<ns11:workExperiences><ns11:companyName>B</ns11:companyName></ns11:workExperiences>"
        "<ns11:resumeImages><ns4:name>img</ns4:name></ns11:resumeImages>"
        "<ns11:certificates xsi:nil=\"true\"/>"
        "<ns11:skills><ns11:skillName>S2</ns11:skillName><ns11:usedMonth>14</ns11:usedMonth></ns11:skills>"
        "<ns11:workExperiences><ns11:companyName>C</ns11:companyName></ns11:workExperiences>"
        "<ns11:appendixVos><ns4:name>file</ns4:name></ns11:appendixVos>"
        "<ns11:jobSeekerVo/>"
        "<ns11:educationalExperienceVo xsi:nil=\"true\"/>"
        "</ns1:return>");
    ASSERT_NE(nullptr, r);
    ASSERT_EQ(3, r->__sizeworkExperiences);
    EXPECT_STREQ("A", r->workExperiences[0]->companyName);
    EXPECT_STREQ("B", r->workExperiences[1]->companyName);
    EXPECT_STREQ("C", r->workExperiences[2]->companyName);
    ASSERT_NE(nullptr, r->workExperienceVo);
    EXPECT_STREQ("single", r->workExperienceVo->companyName);
    ASSERT_EQ(2, r->__sizeskills);
    EXPECT_STREQ("S2", r->skills[1]->skillName);
    ASSERT_NE(nullptr, r->skills[1]->usedMonth);
    EXPECT_EQ(14, *r->skills[1]->usedMonth);
    // The two attachment lists never mix.
    ASSERT_EQ(1, r->__sizeresumeImages);
    EXPECT_STREQ("img", r->resumeImages[0]->name);
    ASSERT_EQ(1, r->__sizeappendixVos);
    EXPECT_STREQ("file", r->appendixVos[0]->name);
    // A nil item counts and is NULL.
    ASSERT_EQ(1, r->__sizecertificates);
    EXPECT_EQ(nullptr, r->certificates[0]);
    // An empty element gives an object with every member NULL; nil gives NULL.
    ASSERT_NE(nullptr, r->jobSeekerVo);
    EXPECT_EQ(nullptr, r->jobSeekerVo->name);
    EXPECT_EQ(0, r->jobSeekerVo->__sizeresumes);
    EXPECT_EQ(nullptr, r->jobSeekerVo->resumes);
    EXPECT_EQ(nullptr, r->educationalExperienceVo);
    // Absent lists: count 0, NULL array.
    EXPECT_EQ(0, r->__sizeothers);
    EXPECT_EQ(nullptr, r->others);
}

TEST_F(Mechanics, XsiTypeSelectsDerivedAndOpenClasses)
{
    ns11__ResumeVo* r = readResume(
        "<ns1:return>"
        "<ns11:candidateFlags xsi:type=\"ns16:SearchResume\">"
        "<ns17:id>E1</ns17:id><ns17:createTime>2024-03-01T08:30:00Z</ns17:createTime>"
        "<ns17:delFlag>1</ns17:delFlag><ns16:name>Li</ns16:name></ns11:candidateFlags>"
        "<ns11:favoriteHrIds xsi:type=\"xsd:int\">7</ns11:favoriteHrIds>"
        "<ns11:favoriteTime xsi:type=\"xsd:boolean\">true</ns11:favoriteTime>"
        "<ns11:positionHrIds><a>raw</a> text</ns11:positionHrIds>"
        "<ns11:jobSeekerVo xsi:type=\"ns11:SkillVo\"><ns11:name>declared class</ns11:name></ns11:jobSeekerVo>"
        "</ns1:return>");
    ASSERT_NE(nullptr, r);
    auto* sr = dynamic_cast<ns16__SearchResume*>(r->candidateFlags);
    ASSERT_NE(nullptr, sr);
    EXPECT_STREQ("E1", sr->id);
    EXPECT_STREQ("Li", sr->name);
    ASSERT_NE(nullptr, sr->createTime);
    EXPECT_EQ(time_t(1709281800), *sr->createTime);
    ASSERT_NE(nullptr, sr->delFlag);
    EXPECT_EQ(1, *sr->delFlag);
    auto* i = dynamic_cast<xsd__int*>(r->favoriteHrIds);
    ASSERT_NE(nullptr, i);
    EXPECT_EQ(7, i->__item);
    auto* b = dynamic_cast<xsd__boolean*>(r->favoriteTime);
    ASSERT_NE(nullptr, b);
    EXPECT_TRUE(b->__item);
    // Open content without xsi:type is kept as literal XML.
    ASSERT_NE(nullptr, r->positionHrIds);
    EXPECT_EQ(SOAP_TYPE_SampleService_xsd__anyType, r->positionHrIds->soap_type());
    ASSERT_NE(nullptr, r->positionHrIds->__item);
    EXPECT_NE(nullptr, std::strstr(r->positionHrIds->__item, "raw")) << r->positionHrIds->__item;
    // An unrelated xsi:type on a plain value-object element is ignored.
    ASSERT_NE(nullptr, r->jobSeekerVo);
    EXPECT_EQ(SOAP_TYPE_SampleService_ns11__JobSeekerVo, r->jobSeekerVo->soap_type());
    EXPECT_STREQ("declared class", r->jobSeekerVo->name);
}

TEST_F(Mechanics, UnknownChildrenAndCharacterData)
{
    ns11__ResumeVo* r = readResume("<ns1:return>"
                                   "<ns11:futureField a=\"1\">new <b>thing</b></ns11:futureField>"
                                   "<ns11:resumeName>kept</ns11:resumeName>"
                                   "<ns11:otherNew>dropped</ns11:otherNew>"
                                   "<ns11:state>2</ns11:state>"
                                   "</ns1:return>");
    ASSERT_NE(nullptr, r);
    ASSERT_NE(nullptr, r->__item);
    EXPECT_NE(nullptr, std::strstr(r->__item, "futureField")) << r->__item;
    EXPECT_EQ(nullptr, std::strstr(r->__item, "dropped")) << r->__item;
    EXPECT_STREQ("kept", r->resumeName);
    EXPECT_STREQ("2", r->state);

    ns11__ResumeVo* t = readResume("<ns1:return>loose text<ns11:resumeName>late</ns11:resumeName></ns1:return>");
    ASSERT_NE(nullptr, t);
    ASSERT_NE(nullptr, t->__item);
    EXPECT_NE(nullptr, std::strstr(t->__item, "loose text")) << t->__item;
    EXPECT_EQ(nullptr, t->resumeName);
}

TEST_F(Mechanics, ConversionErrorsFailTheCall)
{
    struct Case
    {
        const char* what;
        std::string xml;
        int rc;
    } cases[] = {
        {"short that is not a number", "<ns11:delFlag>abc</ns11:delFlag>", SOAP_TYPE},
        {"int that is not a number", "<ns11:skills><ns11:usedMonth>x1</ns11:usedMonth></ns11:skills>", SOAP_TYPE},
        {"double that is not a number",
         "<ns11:workExperiences><ns11:monthlySalary>much</ns11:monthlySalary></ns11:workExperiences>", SOAP_TYPE},
        {"reference to nothing", "<ns11:jobSeekerVo href=\"#nowhere\"/>", SOAP_MISSING_ID},
        {"unclosed element", "<ns11:resumeName>x", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int rc = 0;
        readResume("<ns1:return>" + c.xml + "</ns1:return>", &rc);
        EXPECT_NE(SOAP_OK, rc);
        if (c.rc) {
            EXPECT_EQ(c.rc, rc) << qk::soap::errorText(&proxy);
        }
        EXPECT_FALSE(qk::soap::errorText(&proxy).empty());
    }
}

TEST_F(Mechanics, Base64AndDatesRoundTheirValues)
{
    ns11__ResumeVo* r = readResume("<ns1:return><ns11:photo>AAH/PA==</ns11:photo>"
                                   "<ns11:searchResume><ns17:lastModifyTime>2024-01-02T03:04:05+08:00"
                                   "</ns17:lastModifyTime></ns11:searchResume></ns1:return>");
    ASSERT_NE(nullptr, r);
    ASSERT_NE(nullptr, r->photo);
    ASSERT_EQ(4, r->photo->__size);
    EXPECT_EQ(0x00, r->photo->__ptr[0]);
    EXPECT_EQ(0x01, r->photo->__ptr[1]);
    EXPECT_EQ(0xff, r->photo->__ptr[2]);
    EXPECT_EQ('<', r->photo->__ptr[3]);
    ASSERT_NE(nullptr, r->searchResume);
    ASSERT_NE(nullptr, r->searchResume->lastModifyTime);
    EXPECT_EQ(time_t(1704135845), *r->searchResume->lastModifyTime);
}

// Where the stock 2.8.124 reader is more lenient than a strict reading of
// the schema, the lenient behaviour is kept: a base64 element with another
// xsi:type, an end tag whose name differs from its start tag.
TEST_F(Mechanics, StockLeniencyIsKept)
{
    ns11__ResumeVo* r = readResume("<ns1:return><ns11:photo xsi:type=\"xsd:string\">AAEC</ns11:photo>"
                                   "<ns11:resumeName>x</ns11:resumeNameX><ns11:state>s</ns11:state></ns1:return>");
    ASSERT_NE(nullptr, r);
    ASSERT_NE(nullptr, r->photo);
    EXPECT_EQ(3, r->photo->__size);
    EXPECT_STREQ("x", r->resumeName);
    EXPECT_STREQ("s", r->state);
}

// A SOAP 1.1 answer may carry further elements after the response element;
// the stock proxies read the response element and ignore what follows.
TEST_F(Mechanics, TrailingBodyElementsUnderSoap11)
{
    auto answer = [&](const std::string& trailing) {
        peer.setReply(SoapTestPeer::envelope("<ns1:echoResumeResponse><ns1:return><ns11:resumeName>x</ns11:resumeName>"
                                             "</ns1:return></ns1:echoResumeResponse>"
                                                 + trailing,
                                             1, qk::test::sampleNamespaces()));
        _ns1__echoResume req;
        _ns1__echoResumeResponse out;
        return proxy.echoResume(&req, out);
    };
    EXPECT_EQ(SOAP_OK, answer("<ns11:SkillVo><ns11:skillName>x</ns11:skillName></ns11:SkillVo>"))
        << qk::soap::errorText(&proxy);
    EXPECT_EQ(SOAP_OK, answer("<x:Unknown xmlns:x=\"urn:x\">1</x:Unknown>")) << qk::soap::errorText(&proxy);
}

TEST_F(Mechanics, WriterLeavesOutNullsAndRepeatsSharedObjects)
{
    ns11__ResumeVo r;
    r.resumeName = const_cast<char*>("R");
    ns11__SkillVo shared;
    shared.skillName = const_cast<char*>("Qt");
    ns11__SkillVo* skills[] = {&shared, nullptr, &shared};
    r.__sizeskills = 3;
    r.skills = skills;
    r.__sizeothers = 0;
    r.others = nullptr;
    ns11__JobSeekerVo js;
    r.jobSeekerVo = &js;
    const std::string body = writeResume(&r);
    // NULL members and empty lists are not written, not even as nil.
    EXPECT_EQ(std::string::npos, body.find("ns11:annualBonus"));
    EXPECT_EQ(std::string::npos, body.find("ns11:others"));
    EXPECT_EQ(std::string::npos, body.find("nil"));
    // An object that is present but empty is written as an empty element.
    EXPECT_NE(std::string::npos, body.find("<ns11:jobSeekerVo xsi:type=\"ns11:JobSeekerVo\"></ns11:jobSeekerVo>"))
        << body;
    // The same object twice is written twice in full, without id or href;
    // a NULL item writes nothing.
    EXPECT_EQ(2, qk::test::countOf(body, "<ns11:skills xsi:type=\"ns11:SkillVo\"><ns11:skillName>Qt</ns11:skillName>"
                                         "</ns11:skills>"))
        << body;
    EXPECT_EQ(std::string::npos, body.find("href="));
    EXPECT_EQ(std::string::npos, body.find(" id="));
    // Every value object names its own type, whatever its member declares,
    // so a class behind an open (anyType) member does too.
    ns11__SkillVo open;
    r.candidateFlags = &open;
    const std::string withOpen = writeResume(&r);
    EXPECT_NE(std::string::npos, withOpen.find("<ns11:candidateFlags xsi:type=\"ns11:SkillVo\"")) << withOpen;
}

// Captured unknown content is written back verbatim by the stock writer.
TEST_F(Mechanics, CapturedItemIsWrittenBackVerbatim)
{
    ns11__ResumeVo* r = readResume("<ns1:return><ns11:futureField>v</ns11:futureField>"
                                   "<ns11:resumeName>n</ns11:resumeName></ns1:return>");
    ASSERT_NE(nullptr, r);
    ASSERT_NE(nullptr, r->__item);
    const std::string body = writeResume(r);
    EXPECT_NE(std::string::npos, body.find("<ns11:futureField>v</ns11:futureField>")) << body;
}

// Objects that point at each other are written without endless recursion;
// in document/literal mode the stock writer leaves the back reference out
// (no id/href pair).
TEST_F(Mechanics, CyclicObjectsAreWrittenOnce)
{
    ns11__ResumeVo r;
    r.resumeName = const_cast<char*>("cycle");
    ns11__JobSeekerVo js;
    r.jobSeekerVo = &js;
    ns11__ResumeVo* back[] = {&r};
    js.__sizeresumes = 1;
    js.resumes = back;
    const std::string body = writeResume(&r);
    EXPECT_EQ(1, qk::test::countOf(body, "<ns11:resumeName>cycle</ns11:resumeName>")) << body;
    EXPECT_NE(std::string::npos, body.find("<ns11:jobSeekerVo xsi:type=\"ns11:JobSeekerVo\"></ns11:jobSeekerVo>"))
        << body;
    EXPECT_EQ(std::string::npos, body.find("href=")) << body;
}

// Booleans, empty texts and wrapper classes behind open members.
TEST_F(Mechanics, BooleansEmptyTextsAndWrappers)
{
    struct Case
    {
        const char* text;
        int rc;
        bool value;
    } cases[] = {{"true", SOAP_OK, true}, {"false", SOAP_OK, false}, {"1", SOAP_OK, true},
                 {"0", SOAP_OK, false},   {"2", SOAP_TYPE, false},   {"yes", SOAP_TYPE, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        int rc = 0;
        ns11__ResumeVo* r = readResume(std::string("<ns1:return><ns11:candidateFlags xsi:type=\"xsd:boolean\">")
                                           + c.text + "</ns11:candidateFlags></ns1:return>",
                                       &rc);
        EXPECT_EQ(c.rc, rc) << qk::soap::errorText(&proxy);
        if (c.rc == SOAP_OK) {
            ASSERT_NE(nullptr, r);
            auto* b = dynamic_cast<xsd__boolean*>(r->candidateFlags);
            ASSERT_NE(nullptr, b);
            EXPECT_EQ(c.value, b->__item);
        }
    }

    // An empty text element reads as an empty text, not as NULL; nil as NULL.
    ns11__ResumeVo* r = readResume("<ns1:return><ns11:resumeName></ns11:resumeName>"
                                   "<ns11:state xsi:nil=\"true\"/></ns1:return>");
    ASSERT_NE(nullptr, r);
    ASSERT_NE(nullptr, r->resumeName);
    EXPECT_STREQ("", r->resumeName);
    EXPECT_EQ(nullptr, r->state);

    // New wrapper objects start at their zero values.
    xsd__double d;
    xsd__boolean b;
    xsd__string s;
    EXPECT_EQ(0.0, d.__item);
    EXPECT_FALSE(b.__item);
    EXPECT_EQ(nullptr, s.__item);
    EXPECT_EQ(nullptr, s.soap);
    ns11__ResumeVo fresh;
    EXPECT_EQ(nullptr, fresh.__item);
    EXPECT_EQ(nullptr, fresh.resumeName);
    EXPECT_EQ(0, fresh.__sizeskills);
    EXPECT_EQ(nullptr, fresh.skills);
    ns11__ResumeVo* made = soap_new_ns11__ResumeVo(&proxy);
    EXPECT_EQ(&proxy, made->soap);
    EXPECT_EQ(nullptr, made->jobSeekerVo);
}

// References by id: a later element names an earlier one, or an element
// refers forward to an independent element after the response (SOAP 1.1).
TEST_F(Mechanics, ReferencesAreResolved)
{
    peer.setReply(
        SoapTestPeer::envelope("<ns1:echoResumesResponse>"
                               "<ns1:return id=\"r1\"><ns11:resumeName>shared</ns11:resumeName></ns1:return>"
                               "<ns1:return href=\"#r1\"/>"
                               "<ns1:return><ns11:jobSeekerVo href=\"#js1\"/></ns1:return>"
                               "<ns1:return href=\"#r2\"/>"
                               "</ns1:echoResumesResponse>"
                               "<ns11:JobSeekerVo id=\"js1\"><ns11:name>forward</ns11:name></ns11:JobSeekerVo>"
                               "<ns11:ResumeVo id=\"r2\"><ns11:resumeName>later</ns11:resumeName></ns11:ResumeVo>",
                               1, qk::test::sampleNamespaces()));
    _ns1__echoResumes req;
    _ns1__echoResumesResponse out;
    ASSERT_EQ(SOAP_OK, proxy.echoResumes(&req, out)) << qk::soap::errorText(&proxy);
    ASSERT_EQ(4, out.__sizereturn_);
    // A list item that refers ahead is filled in after the list was copied out.
    ASSERT_NE(nullptr, out.return_[3]);
    EXPECT_STREQ("later", out.return_[3]->resumeName);
    EXPECT_EQ(out.return_[0], out.return_[1]);
    EXPECT_STREQ("shared", out.return_[1]->resumeName);
    ASSERT_NE(nullptr, out.return_[2]->jobSeekerVo);
    EXPECT_STREQ("forward", out.return_[2]->jobSeekerVo->name);
}

// A member takes an element by its namespace URI and exact name, whatever
// prefix the answer uses; every other element leaves it alone and reading
// goes on with the next one.
TEST_F(Mechanics, AMemberTakesItsNameInItsNamespaceOnly)
{
    const std::string ns = qk::test::resumeNs();
    struct Case
    {
        const char* what;
        std::string element;
        const char* resumeName; // expected member value, nullptr for none
        const char* inItem;     // a text the captured __item holds, nullptr when not checked
    };
    const Case cases[] = {
        {"another prefix", "<x:resumeName xmlns:x=\"" + ns + "\">A</x:resumeName>", "A", nullptr},
        {"default namespace", "<resumeName xmlns=\"" + ns + "\">B</resumeName>", "B", nullptr},
        {"a known other namespace", "<ns4:resumeName>C</ns4:resumeName>", nullptr, "C"},
        {"an unknown namespace", "<u:resumeName xmlns:u=\"http://unknown.example.org/xsd\">D</u:resumeName>", nullptr,
         "D"},
        {"no namespace", "<resumeName>E</resumeName>", nullptr, "E"},
        {"other case", "<ns11:ResumeName>F</ns11:ResumeName>", nullptr, "F"},
        {"longer name", "<ns11:resumeNameX>G</ns11:resumeNameX>", nullptr, "G"},
        {"shorter name", "<ns11:resume>H</ns11:resume>", nullptr, "H"},
        {"before every member", "<ns11:aaa>I</ns11:aaa>", nullptr, "I"},
        {"after every member", "<ns11:zzz>J</ns11:zzz>", nullptr, "J"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ns11__ResumeVo* r = readResume("<ns1:return><ns11:annualBonus>first</ns11:annualBonus>" + c.element
                                       + "<ns11:yearSalary>last</ns11:yearSalary></ns1:return>");
        ASSERT_NE(nullptr, r);
        if (c.resumeName)
            EXPECT_STREQ(c.resumeName, r->resumeName);
        else
            EXPECT_EQ(nullptr, r->resumeName);
        if (c.inItem) {
            ASSERT_NE(nullptr, r->__item);
            EXPECT_NE(nullptr, std::strstr(r->__item, c.inItem)) << r->__item;
        }
        EXPECT_STREQ("first", r->annualBonus);
        EXPECT_STREQ("last", r->yearSalary);
    }
}
