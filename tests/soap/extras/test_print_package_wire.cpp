// The print and package consumption bindings on the wire (SOAP 1.2):
// requests compared element by element with hand-written XML, hand-written
// answers read into the print form of the resume and the group-member
// message, truth values, the literal manager records of the one-way
// setters, failures and the namespace tables.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "PackageConsumeDetailServiceClient.h"
#include "ExtrasWire.h"
#include "PrintServiceClient.h"

using namespace qk::test::extras;

namespace {

const char* const kPrintPath = "/hr/services/PrintService.PrintServiceHttpSoap11Endpoint/";
const char* const kPackagePath =
    "/hr/services/PackageConsumeDetailService.PackageConsumeDetailServiceHttpSoap11Endpoint/";

using Print = Binding<PrintService::PrintServiceSoap11BindingProxy>;
using Package = Binding<PackageConsumeDetailService::PackageConsumeDetailServiceSoap11BindingProxy>;

// ------------------------------------------------------------------ print

// The ids travel as one text: an empty text is an empty element, none no
// element at all.
TEST(PrintWire, IdsTravelAsOneText)
{
    using namespace PrintService;
    auto print = [](const char* ids) {
        return [ids](PrintServiceSoap11BindingProxy& p) {
            _ns1__getPrintDocument req;
            req.resIds = t(ids);
            _ns1__getPrintDocumentResponse resp;
            return p.getPrintDocument(&req, resp);
        };
    };
    qk::test::expectRequests<PrintServiceSoap11BindingProxy>(
        serviceDescription(), kPrintPath, handNamespaces(kPrintNs), "s",
        {{"getPrintDocument", print("r1;r2;r3"),
          "<s:getPrintDocument><s:resIds>r1;r2;r3</s:resIds></s:getPrintDocument>"},
         {"getPrintDocument", print(""), "<s:getPrintDocument><s:resIds/></s:getPrintDocument>"},
         {"getPrintDocument", print(nullptr), "<s:getPrintDocument/>"}});
}

// The print form of the resume: its members, any-typed members chosen by
// xsi:type, the first foreign child kept as literal XML, nested job seeker
// with resumes, interleaved lists in document order.
TEST(PrintWire, DocumentAnswerIsReadIntoThePrintFormOfTheResume)
{
    using namespace PrintService;
    SoapTestPeer peer;
    peer.setReply(answer(
        kPrintNs, "<s:getPrintDocumentResponse><s:return xsi:type=\"r:ResumeVo\">"
                  "<r:resumeName>张伟的简历</r:resumeName>"
                  "<r:certificates><r:certName>CET-6</r:certName></r:certificates>"
                  "<r:webFrom>1</r:webFrom>"
                  "<r:printDocument>JVBERi0xLjQK</r:printDocument>"
                  "<r:certificates xsi:nil=\"true\"/>"
                  "<r:resumeName>second</r:resumeName>"
                  "<r:certificates><r:certName>PMP</r:certName></r:certificates>"
                  "<r:favoriteTime xsi:type=\"xsd:string\">2024-05-01</r:favoriteTime>"
                  "<r:candidateFlags xsi:type=\"r:ResumeVo\"><r:id>inner</r:id></r:candidateFlags>"
                  "<r:positionHrIds><r:x>1</r:x></r:positionHrIds>"
                  "<r:favoriteHrIds xsi:type=\"xsd:base64Binary\">AAE=</r:favoriteHrIds>"
                  "<r:delFlag>1</r:delFlag>"
                  "<r:appendixVos><u:filename>a.doc</u:filename></r:appendixVos>"
                  "<r:jobSeekerVo><r:name>张伟</r:name><r:high>172.5</r:high><r:company>丁公司</r:company>"
                  "<r:resumes><r:id>nested</r:id><r:jobSeekerVo><r:name>deeper</r:name></r:jobSeekerVo></r:resumes>"
                  "</r:jobSeekerVo>"
                  "</s:return><s:return><r:id>second return</r:id></s:return><s:extra/></s:getPrintDocumentResponse>"));
    Print b(serviceDescription(), peer.url(kPrintPath));
    _ns1__getPrintDocument req;
    _ns1__getPrintDocumentResponse resp;
    ASSERT_EQ(SOAP_OK, b.proxy.getPrintDocument(&req, resp)) << b.why();
    const ns4__ResumeVo* r = resp.return_;
    ASSERT_NE(nullptr, r);
    EXPECT_STREQ("张伟的简历", r->resumeName);
    EXPECT_EQ(nullptr, r->id); // the second "return" is skipped
    ASSERT_NE(nullptr, r->printDocument);
    ASSERT_EQ(9, r->printDocument->__size);
    EXPECT_EQ(0, std::memcmp("%PDF-1.4\n", r->printDocument->__ptr, 9));
    ASSERT_EQ(3, r->__sizecertificates);
    EXPECT_STREQ("CET-6", r->certificates[0]->certName);
    EXPECT_EQ(nullptr, r->certificates[1]);
    EXPECT_STREQ("PMP", r->certificates[2]->certName);
    // webFrom is not part of the print form: the first foreign child stays
    // whole in __item; the repeated resumeName is skipped.
    ASSERT_NE(nullptr, r->__item);
    EXPECT_NE(nullptr, std::strstr(r->__item, "webFrom")) << r->__item;
    EXPECT_EQ(nullptr, std::strstr(r->__item, "second")) << r->__item;
    auto* time = dynamic_cast<xsd__string*>(r->favoriteTime);
    ASSERT_NE(nullptr, time);
    EXPECT_STREQ("2024-05-01", time->__item);
    auto* flags = dynamic_cast<ns4__ResumeVo*>(r->candidateFlags);
    ASSERT_NE(nullptr, flags);
    EXPECT_STREQ("inner", flags->id);
    ASSERT_NE(nullptr, r->positionHrIds);
    EXPECT_EQ(SOAP_TYPE_PrintService_xsd__anyType, r->positionHrIds->soap_type());
    EXPECT_NE(nullptr, std::strstr(str(r->positionHrIds->__item).c_str(), ">1<"));
    auto* bytes = dynamic_cast<xsd__base64Binary_*>(r->favoriteHrIds);
    ASSERT_NE(nullptr, bytes); // never the plain base64 class
    EXPECT_EQ(2, bytes->__item.__size);
    ASSERT_NE(nullptr, r->delFlag);
    EXPECT_EQ(1, *r->delFlag);
    ASSERT_EQ(1, r->__sizeappendixVos);
    EXPECT_STREQ("a.doc", r->appendixVos[0]->filename);
    ASSERT_NE(nullptr, r->jobSeekerVo);
    EXPECT_STREQ("张伟", r->jobSeekerVo->name);
    ASSERT_NE(nullptr, r->jobSeekerVo->high);
    EXPECT_DOUBLE_EQ(172.5, *r->jobSeekerVo->high);
    EXPECT_NE(nullptr, std::strstr(str(r->jobSeekerVo->__item).c_str(), "company")); // not in the print form
    ASSERT_EQ(1, r->jobSeekerVo->__sizeresumes);
    EXPECT_STREQ("nested", r->jobSeekerVo->resumes[0]->id);
    ASSERT_NE(nullptr, r->jobSeekerVo->resumes[0]->jobSeekerVo);
    EXPECT_STREQ("deeper", r->jobSeekerVo->resumes[0]->jobSeekerVo->name);
}

TEST(PrintWire, EmptyDocumentsAndUnreadableNumbers)
{
    using namespace PrintService;
    struct Case
    {
        const char* content;
        int rc;
        int bytes; // -1: no document
    } cases[] = {
        {"<r:printDocument></r:printDocument>", SOAP_OK, 0},
        {"<r:printDocument/>", SOAP_OK, 0},
        {"", SOAP_OK, -1},
        {"<r:delFlag xsi:nil=\"true\"/>", SOAP_OK, -1},
        {"<r:delFlag>abc</r:delFlag>", SOAP_TYPE, -1},
        {"<r:delFlag>40000</r:delFlag>", SOAP_TYPE, -1},
        // Stock 2.8.124: empty content is its own error, not a type error.
        {"<r:delFlag></r:delFlag>", SOAP_EMPTY, -1},
        {"<r:delFlag/>", SOAP_EMPTY, -1},
        {"<r:jobSeekerVo><r:highInt>1.5</r:highInt></r:jobSeekerVo>", SOAP_TYPE, -1},
    };
    for (const Case& c : cases) {
        SoapTestPeer peer;
        peer.setReply(answer(kPrintNs, std::string("<s:getPrintDocumentResponse><s:return>") + c.content
                                           + "</s:return></s:getPrintDocumentResponse>"));
        Print b(serviceDescription(), peer.url(kPrintPath));
        _ns1__getPrintDocument req;
        _ns1__getPrintDocumentResponse resp;
        EXPECT_EQ(c.rc, b.proxy.getPrintDocument(&req, resp)) << c.content << ": " << b.why();
        if (c.rc != SOAP_OK)
            continue;
        ASSERT_NE(nullptr, resp.return_) << c.content;
        if (c.bytes < 0) {
            EXPECT_EQ(nullptr, resp.return_->printDocument) << c.content;
        } else {
            ASSERT_NE(nullptr, resp.return_->printDocument) << c.content;
            EXPECT_EQ(c.bytes, resp.return_->printDocument->__size) << c.content;
        }
    }
}

// The one-way setters: the manager records travel as literal XML, and the
// HTTP reply alone decides the outcome.
TEST(PrintWire, OneWaySettersSendLiteralManagersAndTakeTheEmptyReply)
{
    using namespace PrintService;
    SoapTestPeer peer;
    peer.setReply("", 202);
    Print b(serviceDescription(), peer.url(kPrintPath));
    ns3__ExportResumeManager manager;
    manager.__item = t("<m:template id=\"7\">A &amp; B</m:template>");
    _ns1__setExportResumeManager req;
    req.exportResumeManager = &manager;
    ASSERT_EQ(SOAP_OK, b.proxy.setExportResumeManager(&req)) << b.why();
    auto sent = peer.lastRequest();
    EXPECT_NE(std::string::npos, sent.header("Content-Type").find("action=\"urn:setExportResumeManager\""));
    EXPECT_NE(std::string::npos, sent.body.find(">" + std::string(manager.__item) + "</")) << sent.body;
    const auto lines = bodyElements(sent.body);
    ASSERT_GE(lines.size(), 2u) << sent.body;
    EXPECT_EQ("1 {" + kPrintNs + "}setExportResumeManager", lines[0]);
    EXPECT_EQ("2 {" + kPrintNs + "}exportResumeManager xsi:type={" + pkg("resume.manager.business.qk")
                  + "}ExportResumeManager",
              lines[1]);

    // The resume manager with its two counters; a server that answers with
    // an error status fails the call.
    LONG64 total = 12, shared = 3;
    ns3__ResumeManager resumes;
    resumes.resumeTotal = &total;
    resumes.shareTotal = &shared;
    _ns1__setResumeManager set;
    set.resumeManager = &resumes;
    ASSERT_EQ(SOAP_OK, b.proxy.setResumeManager(&set)) << b.why();
    EXPECT_EQ(
        expected(kPrintNs,
                 "<s:setResumeManager><s:resumeManager xsi:type=\"m:ResumeManager\"><m:resumeTotal>12</m:resumeTotal>"
                 "<m:shareTotal>3</m:shareTotal></s:resumeManager></s:setResumeManager>"),
        bodyElements(peer.lastRequest().body));
    peer.setReply("busy", 503, "text/plain");
    EXPECT_EQ(503, b.proxy.setResumeManager(&set));
}

// ---------------------------------------------------------------- package

TEST(PackageWire, ChecksSendTheIdAndTheMessageRequestGoesEmpty)
{
    using namespace PackageConsumeDetailService;
    using Proxy = PackageConsumeDetailServiceSoap11BindingProxy;
#define QK_CHECK(op, id)                                                                                               \
    [](Proxy& p) {                                                                                                     \
        _ns1__##op req;                                                                                                \
        req.hrId = t(id);                                                                                              \
        _ns1__##op##Response resp;                                                                                     \
        return p.op(&req, resp);                                                                                       \
    }
    auto take = [](const char* id) {
        return [id](Proxy& p) {
            _ns1__getPackageConsumeToResume req;
            req.receiveMessageId = t(id);
            _ns1__getPackageConsumeToResumeResponse resp;
            return p.getPackageConsumeToResume(&req, resp);
        };
    };
    qk::test::expectRequests<Proxy>(
        serviceDescription(), kPackagePath, handNamespaces(kPackageNs), "s",
        {{"isExportExcelService", QK_CHECK(isExportExcelService, "owner-1"),
          "<s:isExportExcelService><s:hrId>owner-1</s:hrId></s:isExportExcelService>"},
         {"isExportExcelService", QK_CHECK(isExportExcelService, ""),
          "<s:isExportExcelService><s:hrId/></s:isExportExcelService>"},
         {"isVipResumeService", QK_CHECK(isVipResumeService, "h-1"),
          "<s:isVipResumeService><s:hrId>h-1</s:hrId></s:isVipResumeService>"},
         {"isEvaluation", QK_CHECK(isEvaluation, "h-2"), "<s:isEvaluation><s:hrId>h-2</s:hrId></s:isEvaluation>"},
         {"getPackageConsumeToResume", take(nullptr), "<s:getPackageConsumeToResume/>"},
         {"getPackageConsumeToResume", take("msg-1"),
          "<s:getPackageConsumeToResume><s:receiveMessageId>msg-1</s:receiveMessageId></s:getPackageConsumeToResume>"}});
#undef QK_CHECK
}

// Truth values: "true", "false", 1 and 0 in exact case; anything else, or
// a foreign xsi:type, fails the call; absent or nil leaves no value.
TEST(PackageWire, TruthValueAnswers)
{
    using namespace PackageConsumeDetailService;
    qk::test::expectFlagAnswers(
        {
            {"<s:return>true</s:return>", SOAP_OK, 1},
            {"<s:return>false</s:return>", SOAP_OK, 0},
            {"<s:return>1</s:return>", SOAP_OK, 1},
            {"<s:return>0</s:return>", SOAP_OK, 0},
            {"<s:return xsi:type=\"xsd:boolean\">true</s:return>", SOAP_OK, 1},
            {"<s:return>TRUE</s:return>", SOAP_TYPE, -1},
            {"<s:return>yes</s:return>", SOAP_TYPE, -1},
            {"<s:return>2</s:return>", SOAP_TYPE, -1},
            // An empty truth value is no value: stock fails the call with its
            // own code rather than leaving a value nothing set.
            {"<s:return></s:return>", SOAP_EMPTY, -1},
            {"<s:return/>", SOAP_EMPTY, -1},
            {"<s:return xsi:type=\"xsd:string\">true</s:return>", SOAP_TYPE, -1},
            {"", SOAP_OK, -1},
            {"<s:return xsi:nil=\"true\"/>", SOAP_OK, -1},
            // Unknown children skipped, a second return too (the first kept).
            {"<s:note>x</s:note><s:return>false</s:return><s:return>true</s:return>", SOAP_OK, 0},
            // An element of the envelope's namespace inside the answer: refused.
            {"<soapenv:Header/><s:return>true</s:return>", SOAP_TAG_MISMATCH, -1},
        },
        [](const std::string& content, int* value) {
            SoapTestPeer peer;
            peer.setReply(
                answer(kPackageNs, "<s:isVipResumeServiceResponse>" + content + "</s:isVipResumeServiceResponse>"));
            Package b(serviceDescription(), peer.url(kPackagePath));
            _ns1__isVipResumeService req;
            _ns1__isVipResumeServiceResponse resp;
            const int rc = b.proxy.isVipResumeService(&req, resp);
            *value = resp.return_ ? int(*resp.return_) : -1;
            return rc;
        });
}

TEST(PackageWire, GroupMemberMessageCarriesResumesOfThePrintForm)
{
    using namespace PackageConsumeDetailService;
    SoapTestPeer peer;
    peer.setReply(answer(
        kPackageNs,
        "<s:getPackageConsumeToResumeResponse><s:return xsi:type=\"g:GroupMemberMessageVo\">"
        "<g:id>msg-1</g:id><g:isTalent>1</g:isTalent>"
        "<g:resumeVo><r:id>r1</r:id><r:jobSeekerVo><r:name>张伟</r:name></r:jobSeekerVo>"
        "<r:awardsInfoVos><r:awardsName>foreign</r:awardsName></r:awardsInfoVos></g:resumeVo>"
        "<g:title>两份简历 &amp; 附言</g:title>"
        "<g:isTalent>0</g:isTalent>"
        "<g:resumeVo xsi:type=\"r:ResumeVo\"><r:id>r2</r:id><r:appendixVos><u:url>/f/a.doc</u:url></r:appendixVos>"
        "</g:resumeVo>"
        "</s:return></s:getPackageConsumeToResumeResponse>"));
    Package b(serviceDescription(), peer.url(kPackagePath));
    _ns1__getPackageConsumeToResume req;
    req.receiveMessageId = t("msg-1");
    _ns1__getPackageConsumeToResumeResponse resp;
    ASSERT_EQ(SOAP_OK, b.proxy.getPackageConsumeToResume(&req, resp)) << b.why();
    EXPECT_EQ(expected(kPackageNs, "<s:getPackageConsumeToResume><s:receiveMessageId>msg-1</s:receiveMessageId>"
                                   "</s:getPackageConsumeToResume>"),
              bodyElements(peer.lastRequest().body));
    const ns4__GroupMemberMessageVo* m = resp.return_;
    ASSERT_NE(nullptr, m);
    EXPECT_STREQ("msg-1", m->id);
    EXPECT_STREQ("两份简历 & 附言", m->title);
    ASSERT_EQ(2, m->__sizeisTalent);
    EXPECT_STREQ("1", m->isTalent[0]);
    EXPECT_STREQ("0", m->isTalent[1]);
    ASSERT_EQ(2, m->__sizeresumeVo);
    const ns5__ResumeVo* first = m->resumeVo[0];
    EXPECT_STREQ("r1", first->id);
    ASSERT_NE(nullptr, first->jobSeekerVo);
    EXPECT_STREQ("张伟", first->jobSeekerVo->name);
    EXPECT_NE(nullptr, std::strstr(str(first->__item).c_str(), "awardsInfoVos")); // not in the print form
    ASSERT_EQ(1, m->resumeVo[1]->__sizeappendixVos);
    EXPECT_STREQ("/f/a.doc", m->resumeVo[1]->appendixVos[0]->url);
}

// The records of the one-way setters keep their content unparsed: what a
// receive reads is what was sent.
TEST(PackageWire, LiteralRecordsOfTheOneWaySetters)
{
    using namespace PackageConsumeDetailService;
    SoapTestPeer peer;
    peer.setReply("", 202);
    Package b(serviceDescription(), peer.url(kPackagePath));
    ns2__BuyPackageDetailManager buy;
    buy.__item = t("<k:item n=\"2\">VIP &lt;年&gt;</k:item><k:empty/>");
    _ns1__setBuyPackageDetailManager req;
    req.buyPackageDetailManager = &buy;
    ASSERT_EQ(SOAP_OK, b.proxy.setBuyPackageDetailManager(&req)) << b.why();
    const auto sent = peer.lastRequest();
    EXPECT_NE(std::string::npos, sent.header("Content-Type").find("action=\"urn:setBuyPackageDetailManager\""));
    EXPECT_NE(std::string::npos, sent.body.find(std::string(">") + buy.__item + "</")) << sent.body;

    // The receive form reads such a message back (what a server does).
    struct Case
    {
        std::string content;
        const char* item; // nullptr: no record
    } cases[] = {
        {"<s:packageConsumeDetailManager><k:a x=\"1\">b &amp; c</k:a></s:packageConsumeDetailManager>",
         "<k:a x=\"1\">b &amp; c</k:a>"},
        {"<s:packageConsumeDetailManager xsi:type=\"k:BuyPackageDetailManager\"></s:packageConsumeDetailManager>", ""},
        {"<s:packageConsumeDetailManager xsi:nil=\"true\"/>", nullptr},
    };
    for (const Case& c : cases) {
        SoapTestPeer echo;
        echo.setReply(answer(kPackageNs,
                             "<s:setPackageConsumeDetailManager>" + c.content + "</s:setPackageConsumeDetailManager>"));
        Package r(serviceDescription(), echo.url(kPackagePath));
        _ns1__setPackageConsumeDetailManager none;
        ASSERT_EQ(SOAP_OK, r.proxy.send_setPackageConsumeDetailManager(&none)) << r.why();
        __ns6__setPackageConsumeDetailManager got;
        ASSERT_EQ(SOAP_OK, r.proxy.recv_setPackageConsumeDetailManager(got)) << c.content << ": " << r.why();
        ASSERT_NE(nullptr, got.ns1__setPackageConsumeDetailManager);
        const ns2__PackageConsumeDetailManager* m =
            got.ns1__setPackageConsumeDetailManager->packageConsumeDetailManager;
        if (!c.item) {
            EXPECT_EQ(nullptr, m) << c.content;
            continue;
        }
        ASSERT_NE(nullptr, m) << c.content;
        // Stock 2.8.124 reads the record as its own class whatever xsi:type
        // names, and keeps the content with the namespace declarations it
        // needs; the markup itself is unchanged.
        EXPECT_EQ(SOAP_TYPE_PackageConsumeDetailService_ns2__PackageConsumeDetailManager, m->soap_type());
        if (*c.item) {
            EXPECT_NE(nullptr, std::strstr(str(m->__item).c_str(), "b &amp; c</k:a>")) << str(m->__item);
        } else {
            EXPECT_STREQ("", m->__item);
        }
    }
}

// ------------------------------------------------------ shared behaviours

// Failing peers, each with the status stock gSOAP 2.8.124 gives; another
// element than the response is reported with the HTTP status (200).
TEST(PaidServicesWire, FailuresOfThePrintAndPackageCalls)
{
    qk::test::expectPeerFailures(PrintService::serviceDescription(),
                                 &PrintService::PrintServiceSoap11BindingProxy::getPrintDocument, kPrintPath,
                                 "<s:getPrintDocumentResponse xmlns:s=\"" + kPrintNs + "\"/>");
    qk::test::expectPeerFailures(
        PackageConsumeDetailService::serviceDescription(),
        &PackageConsumeDetailService::PackageConsumeDetailServiceSoap11BindingProxy::isEvaluation, kPackagePath,
        "<s:isEvaluationResponse xmlns:s=\"" + kPackageNs + "\"/>");

    SoapTestPeer peer;
    peer.setReply(answer(kPrintNs, "<s:isEvaluationResponse/>"));
    Print b(PrintService::serviceDescription(), peer.url(kPrintPath));
    PrintService::_ns1__getPrintDocument req;
    PrintService::_ns1__getPrintDocumentResponse resp;
    EXPECT_EQ(200, b.proxy.getPrintDocument(&req, resp));
    EXPECT_EQ(nullptr, resp.return_);

    // A one-way setter on a refused connection.
    Package refused(PackageConsumeDetailService::serviceDescription(), refusingUrl(kPackagePath));
    PackageConsumeDetailService::_ns1__setBuyPackageDetailManager oneWay;
    EXPECT_EQ(SOAP_TCP_ERROR, refused.proxy.setBuyPackageDetailManager(&oneWay));
}

TEST(PaidServicesWire, NamespaceTablesUnderTheConfiguredDomain)
{
    auto pkg = [](const char* p) { return qk::test::pkg(p, "corp.test"); };
    const std::string print = "http://impl.service.resume.hr.corp.test";
    const std::vector<NamespaceRow> wantPrint = qk::test::soap12Table(
        {{"ns2", pkg("user.vo.business.qk"), ""},
         {"ns3", pkg("resume.manager.business.qk"), ""},
         {"ns4", pkg("resume.vo.business.qk"), ""},
         {"ns5", print + "/PrintServiceSoap11Binding", ""},
         {"ns1", print, ""},
         {"ns6", print + "/PrintServiceSoap12Binding", ""}});
    PrintService::PrintServiceSoap11BindingProxy p;
    qk::test::prepareUnderDomain(p, PrintService::serviceDescription());
    EXPECT_EQ(wantPrint, namespaceRows(p));
    EXPECT_EQ(2, p.version);

    const std::string pack = "http://impl.service.subscribe.hr.corp.test";
    const std::vector<NamespaceRow> wantPackage = qk::test::soap12Table(
        {{"ns2", pkg("manager.subscribe.hr"), ""},
         {"ns3", pkg("user.vo.business.qk"), ""},
         {"ns4", pkg("comandgroup.vo.business.qk"), ""},
         {"ns5", pkg("resume.vo.business.qk"), ""},
         {"ns6", pack + "/PackageConsumeDetailServiceSoap11Binding", ""},
         {"ns1", pack, ""},
         {"ns7", pack + "/PackageConsumeDetailServiceSoap12Binding", ""}});
    PackageConsumeDetailService::PackageConsumeDetailServiceSoap11BindingProxy k;
    qk::test::prepareUnderDomain(k, PackageConsumeDetailService::serviceDescription());
    EXPECT_EQ(wantPackage, namespaceRows(k));
    EXPECT_EQ(2, k.version);
}

// Stock type ids are hashed negative numbers per namespace, and the same
// class name in the two services has two ids; the factory is
// <namespace>_instantiate.
TEST(PaidServicesWire, StockTypeIdsAndFactories)
{
    EXPECT_LT(SOAP_TYPE_PrintService_ns4__ResumeVo, 0);
    EXPECT_NE(SOAP_TYPE_PrintService_ns4__ResumeVo, SOAP_TYPE_PackageConsumeDetailService_ns5__ResumeVo);
    PrintService::PrintServiceSoap11BindingProxy p;
    qk::soap::prepareProxy(p, PrintService::serviceDescription(), "http://127.0.0.1:1/");
    auto* any = static_cast<PrintService::xsd__anyType*>(
        PrintService_instantiate(&p, SOAP_TYPE_PrintService_xsd__anyType, nullptr, nullptr, nullptr));
    ASSERT_NE(nullptr, any);
    EXPECT_EQ(SOAP_TYPE_PrintService_xsd__anyType, any->soap_type());
    EXPECT_EQ(nullptr, any->__item);
    auto* resume = static_cast<PrintService::ns4__ResumeVo*>(
        PrintService_instantiate(&p, SOAP_TYPE_PrintService_ns4__ResumeVo, nullptr, nullptr, nullptr));
    ASSERT_NE(nullptr, resume);
    EXPECT_EQ(nullptr, resume->printDocument);
    EXPECT_EQ(&p, resume->soap);
    p.destroy();
    EXPECT_EQ(nullptr, p.clist);
}

// ------------------------------------------------------------ twin bindings

// Each service's SOAP 1.2 twin binding (print ns6, package ns7) sends
// through its own wrappers, to the default endpoint when given none, the
// same messages as the first, the one-way setters' literal managers
// included.
TEST(PrintPackageWire, TwinBindingsSendTheSameMessages)
{
    {
        using namespace PrintService;
        qk::test::expectTwinSendsAlike<PrintServiceSoap11BindingProxy, PrintServiceSoap12BindingProxy>(
            serviceDescription(),
            answer(kPrintNs, "<s:getPrintDocumentResponse><s:return><r:resumeName>张三</r:resumeName></s:return>"
                             "</s:getPrintDocumentResponse>"),
            200, [](auto& proxy) {
                _ns1__getPrintDocument req;
                req.resIds = t("r1,r2");
                _ns1__getPrintDocumentResponse resp;
                const int rc = proxy.getPrintDocument(&req, resp);
                return rc == SOAP_OK && !(resp.return_ && str(resp.return_->resumeName) == "张三") ? SOAP_NO_DATA : rc;
            });
        qk::test::expectTwinSendsAlike<PrintServiceSoap11BindingProxy, PrintServiceSoap12BindingProxy>(
            serviceDescription(), "", 202, [](auto& proxy) {
                ns3__ExportResumeManager manager;
                manager.__item = t("<m:template id=\"7\">A</m:template>");
                _ns1__setExportResumeManager req;
                req.exportResumeManager = &manager;
                return proxy.setExportResumeManager(&req);
            });
    }
    {
        using namespace PackageConsumeDetailService;
        using First = PackageConsumeDetailServiceSoap11BindingProxy;
        using Twin = PackageConsumeDetailServiceSoap12BindingProxy;
        qk::test::expectTwinSendsAlike<First, Twin>(
            serviceDescription(),
            answer(kPackageNs, "<s:isEvaluationResponse><s:return>true</s:return></s:isEvaluationResponse>"), 200,
            [](auto& proxy) {
                _ns1__isEvaluation req;
                req.hrId = t("h-1");
                _ns1__isEvaluationResponse resp;
                const int rc = proxy.isEvaluation(&req, resp);
                return rc == SOAP_OK && !(resp.return_ && *resp.return_) ? SOAP_NO_DATA : rc;
            });
        qk::test::expectTwinSendsAlike<First, Twin>(serviceDescription(), "", 202, [](auto& proxy) {
            ns2__BuyPackageDetailManager buy;
            buy.__item = t("<k:item n=\"2\">VIP</k:item>");
            _ns1__setBuyPackageDetailManager req;
            req.buyPackageDetailManager = &buy;
            return proxy.setBuyPackageDetailManager(&req);
        });
    }
}

} // namespace
