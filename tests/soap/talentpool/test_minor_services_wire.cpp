// The three small bindings on the wire: the assessment-model service
// (SOAP 1.1, message namespace ns2, a model without a common root), the
// work-bench service (SOAP 1.2, its user information without the company
// id) and the function-usage service (SOAP 1.2, a usage record derived
// from the entity base). Requests against hand-written XML, hand-written
// answers, faults, versions and namespace tables.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "SoapTestPeer.h"
#include "UsedFunctionServiceClient.h"
#include "VdManagerServiceClient.h"
#include "WorkBenchServiceClient.h"
#include "WireChecks.h"
#include "services/WireXml.h"
#include "soap/common/Binding.h"

using qk::test::bodyElements;
using qk::test::namespaceRows;
using qk::test::SoapTestPeer;

namespace {

// The message classes hold their texts as plain char*, while string literals are const, so the
// cast bridges the two. The result must not be written through, because changing a literal is
// undefined behaviour. Nothing has to be freed: literals live as long as the program.
char* s(const char* text)
{
    return const_cast<char*>(text);
}
// Building a std::string from a null pointer is undefined, so an absent member becomes the visible
// text "<null>". A missing modelId then shows up as a readable mismatch instead of a crash.
std::string str(const char* p)
{
    return p ? std::string(p) : std::string("<null>");
}

// ---------------------------------------------------------------- VdManager

namespace vd {
using namespace VdManagerService;

const std::string kMessages = "http://example.com/services/messages/vd";
const std::string kModel = "http://example.com/services/messages/vd/AbilityModelVo";

// Wraps a body in a SOAP 1.1 envelope with the prefixes m and a. It builds both the replies and
// the expected requests. The expected XML can use m where the binding's table has ns2, because the
// comparison goes by namespace and not by prefix.
std::string answer(const std::string& body)
{
    return SoapTestPeer::envelope(body, 1, "xmlns:m=\"" + kMessages + "\" xmlns:a=\"" + kModel + "\"");
}

// Keeps the address text beside the proxy that uses it. prepareProxy receives a bare character
// pointer, and as a member the string outlives the proxy: members are destroyed in reverse order,
// so the proxy goes first. Keep endpoint declared before proxy.
struct Binding
{
    explicit Binding(const std::string& url) : endpoint(url)
    {
        qk::soap::prepareProxy(proxy, serviceDescription(), endpoint.c_str());
    }
    std::string endpoint;
    VdManagerSoap11BindingProxy proxy;
};

TEST(VdManagerWire, RequestAndAnswer)
{
    SoapTestPeer peer;
    // The unknown a:extra has a child, so skipping it must consume a whole subtree and still find
    // companyId after it. m:other stands between two items, so the list must go on after an
    // interruption. The members also arrive out of schema order, with detail ahead of modelId.
    peer.setReply(answer(
        "<m:getModelListByCompanyIdResponse>"
        "<m:modelInfoList><a:detail>沟通, 协作</a:detail><a:modelId>m-1</a:modelId><a:modelName>通用能力</a:modelName>"
        "<a:extra><a:x/></a:extra><a:companyId>c-1</a:companyId></m:modelInfoList>"
        "<m:other>skipped</m:other>"
        "<m:modelInfoList xsi:nil=\"true\"/>"
        "<m:modelInfoList><a:modelId>m-3</a:modelId><a:positionId>p-1</a:positionId><a:modelId>dup</a:modelId>"
        "</m:modelInfoList></m:getModelListByCompanyIdResponse>"));
    Binding b(peer.url("/services/VdManagerService.VdManagerHttpSoap11Endpoint/"));
    _ns2__getModelListByCompanyId req;
    req.companyId = s("c-1");
    _ns2__getModelListByCompanyIdResponse resp;
    // Fatal on failure, since the checks below rely on a filled response.
    ASSERT_EQ(SOAP_OK, b.proxy.getModelListByCompanyId(&req, resp)) << qk::soap::errorText(&b.proxy);

    const auto sent = peer.lastRequest();
    // SOAP 1.1 carries the action in a header of its own, and the quotation marks are part of the
    // header's value. The text/xml content type belongs to the same version.
    EXPECT_EQ("\"urn:getModelListByCompanyId\"", sent.header("SOAPAction"));
    EXPECT_NE(std::string::npos, sent.header("Content-Type").find("text/xml"));
    EXPECT_EQ(bodyElements(answer("<m:getModelListByCompanyId><m:companyId>c-1</m:companyId>"
                                  "</m:getModelListByCompanyId>")),
              bodyElements(sent.body));

    // Items in order, the nil one counted; strangers skipped (the model
    // has no __item), a repeated member keeps its first value.
    ASSERT_EQ(3, resp.__sizemodelInfoList);
    // The fatal count check before this makes the indexes 0 to 2 valid.
    const ns3__AbilityModelVo* m = resp.modelInfoList[0];
    ASSERT_NE(nullptr, m);
    EXPECT_EQ("m-1", str(m->modelId));
    EXPECT_EQ("通用能力", str(m->modelName));
    EXPECT_EQ("c-1", str(m->companyId));
    EXPECT_EQ("沟通, 协作", str(m->detail));
    // The first item has no positionId, so its pointer stays null, which differs from an empty
    // text.
    EXPECT_EQ(nullptr, m->positionId);
    // A nil item keeps its slot as a null pointer. Positions therefore match the wire: "m-3" is at
    // index 2, and code walking the list must test each entry before using it.
    EXPECT_EQ(nullptr, resp.modelInfoList[1]);
    EXPECT_EQ("m-3", str(resp.modelInfoList[2]->modelId));

    // A null company id: the bare request element. No models: a count of 0.
    peer.setReply(answer("<m:getModelListByCompanyIdResponse/>"));
    _ns2__getModelListByCompanyId bare;
    // resp still holds the three models of the first call. The call has to reset it, otherwise the
    // count below would stay 3.
    ASSERT_EQ(SOAP_OK, b.proxy.getModelListByCompanyId(&bare, resp));
    EXPECT_EQ(bodyElements(answer("<m:getModelListByCompanyId/>")), bodyElements(peer.lastRequest().body));
    EXPECT_EQ(0, resp.__sizemodelInfoList);
    EXPECT_EQ(nullptr, resp.modelInfoList);
}

TEST(VdManagerWire, AnswersInAnotherNamespaceOrFaultsFail)
{
    SoapTestPeer peer;
    _ns2__getModelListByCompanyId req;
    _ns2__getModelListByCompanyIdResponse resp;

    // The response element under another namespace is not the answer.
    peer.setReply(SoapTestPeer::envelope("<o:getModelListByCompanyIdResponse xmlns:o=\"urn:other\"/>"));
    // Each failing call gets its own proxy, so error state left by one cannot colour the next.
    Binding wrong(peer.url());
    // With neither the expected answer nor a Fault in the body, gSOAP reports the HTTP status as
    // the result. A code of 200 is thus a failure here; success is SOAP_OK, which is 0, so callers
    // must compare with that and not look for an HTTP code.
    EXPECT_EQ(200, wrong.proxy.getModelListByCompanyId(&req, resp));

    // SOAP 1.1 over HTTP sends faults with status 500. The body must still be read in spite of
    // that status, so the result is SOAP_FAULT with its text and not the number 500.
    peer.setReply(answer("<soapenv:Fault><faultcode>soapenv:Client</faultcode><faultstring>no company</faultstring>"
                         "</soapenv:Fault>"),
                  500);
    Binding fault(peer.url());
    EXPECT_EQ(SOAP_FAULT, fault.proxy.getModelListByCompanyId(&req, resp));
    EXPECT_STREQ("no company", fault.proxy.soap_fault_string());
}

} // namespace vd

// ---------------------------------------------------------------- WorkBench

namespace wb {
using namespace WorkBenchService;

const std::string kService = "http://impl.service.workbench.hr.example.com";
const std::string kUser = "http://user.vo.business.qk.example.com/xsd";
const std::string kGrant = "http://manager.userinfo.hr.example.com/xsd";

// SOAP 1.2 is the default here. Version 1 puts the same body into a SOAP 1.1 envelope, which lets
// a test change the envelope and nothing else.
std::string answer(const std::string& body, int version = 2)
{
    return SoapTestPeer::envelope(body, version,
                                  "xmlns:w=\"" + kService + "\" xmlns:u=\"" + kUser + "\" xmlns:g=\"" + kGrant + "\"");
}

// As in the namespace above, the string is a member so that the pointer given to prepareProxy
// stays valid for the proxy's whole life.
struct Binding
{
    explicit Binding(const std::string& url) : endpoint(url)
    {
        qk::soap::prepareProxy(proxy, serviceDescription(), endpoint.c_str());
    }
    std::string endpoint;
    // The class name says Soap11, yet its requests are expected in a SOAP 1.2 envelope. Replies
    // must be built for version 2, whatever the name suggests.
    WorkBenchServiceSoap11BindingProxy proxy;
};

TEST(WorkBenchWire, RequestsAreSoap12WithActions)
{
    SoapTestPeer peer;
    Binding b(peer.url("/services/WorkBenchService.WorkBenchServiceHttpSoap11Endpoint/"));

    // The response type has room for one value, while this reply carries two, true and then false.
    // The order matters for the check below: a reader that kept the last one would give false.
    peer.setReply(answer("<w:shareTalentPoolResponse><w:return>true</w:return><w:return>false</w:return>"
                         "</w:shareTalentPoolResponse>"));
    _ns1__shareTalentPool share;
    share.hrId = s("h-1");
    share.canAccessIds = s("h-2;h-3");
    _ns1__shareTalentPoolResponse shared;
    ASSERT_EQ(SOAP_OK, b.proxy.shareTalentPool(&share, shared)) << qk::soap::errorText(&b.proxy);
    // auto makes a copy, so later traffic does not change it, and it has to be fetched again after
    // each further call.
    auto sent = peer.lastRequest();
    // The envelope namespace is what marks the version. SOAP 1.2 has no SOAPAction header and
    // carries the action as a parameter of the content type, hence the helper in the next check.
    EXPECT_NE(std::string::npos, sent.body.find("http://www.w3.org/2003/05/soap-envelope"));
    qk::test::expectSoap12Action(sent, "\"urn:shareTalentPool\"");
    EXPECT_EQ(bodyElements(answer("<w:shareTalentPool><w:hrId>h-1</w:hrId><w:canAccessIds>h-2;h-3</w:canAccessIds>"
                                  "</w:shareTalentPool>")),
              bodyElements(sent.body));
    ASSERT_NE(nullptr, shared.return_);
    EXPECT_TRUE(*shared.return_); // the first of two

    peer.setReply(answer("<w:findShareTalentPoolResponse/>"));
    // hrId stays null, so the request element goes out without a child.
    _ns1__findShareTalentPool find;
    _ns1__findShareTalentPoolResponse found;
    ASSERT_EQ(SOAP_OK, b.proxy.findShareTalentPool(&find, found));
    sent = peer.lastRequest();
    qk::test::expectSoap12Action(sent, "\"urn:findShareTalentPool\"");
    EXPECT_EQ(bodyElements(answer("<w:findShareTalentPool/>")), bodyElements(sent.body));
    // No return elements give a count of 0 together with a null array, so a loop over the count
    // needs no separate null test.
    EXPECT_EQ(0, found.__sizereturn_);
    EXPECT_EQ(nullptr, found.return_);

    // The one-way grant: an empty manager element; HTTP 202 is success.
    peer.setReply("", 202);
    // The request only points at this object, so it has to live until the call returns. An object
    // without content still writes its element; a null pointer would leave the element out.
    ns3__GrantAccessManager grant;
    _ns1__setGrantAccessManager set;
    set.grantAccessManager = &grant;
    ASSERT_EQ(SOAP_OK, b.proxy.setGrantAccessManager(&set)) << qk::soap::errorText(&b.proxy);
    sent = peer.lastRequest();
    qk::test::expectSoap12Action(sent, "\"urn:setGrantAccessManager\"");
    EXPECT_EQ(bodyElements(answer("<w:setGrantAccessManager><w:grantAccessManager/></w:setGrantAccessManager>")),
              bodyElements(sent.body));
}

TEST(WorkBenchWire, SharedUsersAreReadWithoutTheCompanyId)
{
    SoapTestPeer peer;
    // The first user mixes the order of its members and carries a companyId, which this service's
    // user type does not have and so must skip. w:note and the nil entry then test that the list
    // goes on and keeps its positions.
    peer.setReply(answer("<w:findShareTalentPoolResponse>"
                         "<w:return><u:workLong>6</u:workLong><u:name>李娜</u:name><u:companyId>c-9</u:companyId>"
                         "<u:credits>12.5</u:credits><u:id>h-2</u:id><u:photo>UE5H</u:photo></w:return>"
                         "<w:note>between</w:note>"
                         "<w:return xsi:nil=\"true\"/>"
                         "<w:return><u:id>h-3</u:id><u:companyName>乙公司</u:companyName></w:return>"
                         "</w:findShareTalentPoolResponse>"));
    Binding b(peer.url());
    _ns1__findShareTalentPool req;
    req.hrId = s("h-1");
    _ns1__findShareTalentPoolResponse resp;
    ASSERT_EQ(SOAP_OK, b.proxy.findShareTalentPool(&req, resp)) << qk::soap::errorText(&b.proxy);
    ASSERT_EQ(3, resp.__sizereturn_);
    const ns2__UserInfoVo* u = resp.return_[0];
    EXPECT_EQ("h-2", str(u->id));
    EXPECT_EQ("李娜", str(u->name));
    // Numbers are pointers too, so that an absent value can be told from 0. They need a null check
    // before they are read.
    ASSERT_NE(nullptr, u->workLong);
    EXPECT_EQ(6, *u->workLong);
    ASSERT_NE(nullptr, u->credits);
    EXPECT_DOUBLE_EQ(12.5, *u->credits);
    ASSERT_NE(nullptr, u->photo);
    // The size counts decoded bytes and not characters: four base64 characters without padding
    // carry 4 x 6 = 24 bits, which is 3 bytes.
    EXPECT_EQ(3, u->photo->__size);
    EXPECT_EQ(nullptr, resp.return_[1]);
    EXPECT_EQ("乙公司", str(resp.return_[2]->companyName));
}

TEST(WorkBenchWire, Soap11AnswersAreRefusedAndReceiveFormsCheckTheElement)
{
    SoapTestPeer peer;
    // Version 1 changes just the envelope; the body would be a valid answer to this operation.
    peer.setReply(answer("<w:shareTalentPoolResponse><w:return>true</w:return></w:shareTalentPoolResponse>", 1));
    Binding b(peer.url());
    _ns1__shareTalentPool req;
    _ns1__shareTalentPoolResponse resp;
    // Stock: the 1.1 envelope does not match, read as a tag mismatch.
    EXPECT_EQ(SOAP_TAG_MISMATCH, b.proxy.shareTalentPool(&req, resp));

    // The receive form of the one-way operation on another operation's
    // element: no such method, nothing read.
    peer.setReply(answer("<w:shareTalentPool><w:hrId>h-1</w:hrId></w:shareTalentPool>"));
    Binding r(peer.url());
    _ns1__setGrantAccessManager set;
    // The operation is driven in two halves here. The send half posts the request, and the receive
    // half then reads the peer's reply as if it were an incoming request message. This is how the
    // test feeds any element it likes to the receive form.
    ASSERT_EQ(SOAP_OK, r.proxy.send_setGrantAccessManager(&set));
    __ns4__setGrantAccessManager got;
    EXPECT_EQ(SOAP_NO_METHOD, r.proxy.recv_setGrantAccessManager(got));
    EXPECT_EQ(nullptr, got.ns1__setGrantAccessManager);

    // Its own element is read.
    peer.setReply(answer("<w:setGrantAccessManager><w:grantAccessManager><g:x>skipped</g:x></w:grantAccessManager>"
                         "</w:setGrantAccessManager>"));
    // A new proxy again, because the refused receive left r in an error state. The request object
    // set was not touched and can be sent once more.
    Binding own(peer.url());
    ASSERT_EQ(SOAP_OK, own.proxy.send_setGrantAccessManager(&set));
    ASSERT_EQ(SOAP_OK, own.proxy.recv_setGrantAccessManager(got)) << qk::soap::errorText(&own.proxy);
    ASSERT_NE(nullptr, got.ns1__setGrantAccessManager);
    // The unknown g:x inside is skipped, but the manager element itself was present, so the
    // pointer is set. Presence, not content, decides this.
    EXPECT_NE(nullptr, got.ns1__setGrantAccessManager->grantAccessManager);
}

} // namespace wb

// ------------------------------------------------------------- UsedFunction

namespace uf {
using namespace UsedFunctionService;

const std::string kService = "http://impl.service.om.hr.example.com";
const std::string kRecord = "http://om.entity.business.qk.example.com/xsd";
const std::string kEntity = "http://entity.business.qk.example.com/xsd";
const std::string kManager = "http://manager.om.hr.example.com/xsd";

// Four namespaces are needed because a usage record is split over two of them: the entity base's
// members under e, the record's own under r. The service elements use f and the managers m.
std::string envelope(const std::string& body)
{
    return SoapTestPeer::envelope(body, 2,
                                  "xmlns:f=\"" + kService + "\" xmlns:r=\"" + kRecord + "\" xmlns:e=\"" + kEntity
                                      + "\" xmlns:m=\"" + kManager + "\"");
}

// Holds the address text for as long as the proxy, for the same reason as the two structs of this
// name above.
struct Binding
{
    explicit Binding(const std::string& url) : endpoint(url)
    {
        qk::soap::prepareProxy(proxy, serviceDescription(), endpoint.c_str());
    }
    std::string endpoint;
    UsedFunctionServiceSoap11BindingProxy proxy;
};

TEST(UsedFunctionWire, RecordsWriteBaseMembersFirst)
{
    SoapTestPeer peer;
    peer.setReply(envelope("<f:saveOrUpdateUsedFunctionResponse><f:return>true</f:return><f:return>false</f:return>"
                           "</f:saveOrUpdateUsedFunctionResponse>"));
    Binding b(peer.url("/services/UsedFunctionService.UsedFunctionServiceHttpSoap11Endpoint/"));
    // Optional values are passed by address, so these locals must outlive the call. A pointer to 0
    // is a set value: delFlag is written as 0, whereas the second record leaves its pointer null
    // and writes no delFlag.
    short del = 0;
    int up = 3, used = 12;
    // Seconds since 1970, written as UTC whatever the machine's time zone. 1700000000 is 19675
    // days of 86400 seconds and 80000 more, and 80000 seconds are 22 hours, 13 minutes and 20
    // seconds.
    time_t when = 1700000000; // 2023-11-14T22:13:20Z
    ns3__UsedFunction a, c;
    a.createBy = s("h-1");
    a.createTime = &when;
    a.delFlag = &del;
    a.id = s("u-1");
    a.pfId = s("talentStock");
    a.upId = &up;
    a.usedNum = &used;
    c.id = s("u-2");
    c.pfId = s("rsmSearch");
    // The list is an array of pointers with a separate count set by hand. The count must not
    // exceed the number of slots, or the writer would read past the end.
    ns3__UsedFunction* records[] = {&a, &c};
    _ns1__saveOrUpdateUsedFunction req;
    req.__sizeusedFunctions = 2;
    req.usedFunctions = records;
    _ns1__saveOrUpdateUsedFunctionResponse resp;
    ASSERT_EQ(SOAP_OK, b.proxy.saveOrUpdateUsedFunction(&req, resp)) << qk::soap::errorText(&b.proxy);
    qk::test::expectSoap12Action(peer.lastRequest(), "\"urn:saveOrUpdateUsedFunction\"");
    // Every record names its own type, so a platform that picks the class
    // by the attribute reads a usage record, not a bare entity.
    EXPECT_EQ(bodyElements(
                  envelope("<f:saveOrUpdateUsedFunction><f:usedFunctions xsi:type=\"r:UsedFunction\">"
                           "<e:createBy>h-1</e:createBy>"
                           "<e:createTime>2023-11-14T22:13:20Z</e:createTime><e:delFlag>0</e:delFlag><e:id>u-1</e:id>"
                           "<r:pfId>talentStock</r:pfId><r:upId>3</r:upId><r:usedNum>12</r:usedNum></f:usedFunctions>"
                           "<f:usedFunctions xsi:type=\"r:UsedFunction\"><e:id>u-2</e:id><r:pfId>rsmSearch</r:pfId>"
                           "</f:usedFunctions>"
                           "</f:saveOrUpdateUsedFunction>")),
              bodyElements(peer.lastRequest().body));
    ASSERT_NE(nullptr, resp.return_);
    EXPECT_TRUE(*resp.return_);

    // An empty list: the bare element; the one-way manager: one empty child.
    peer.setReply(envelope("<f:saveOrUpdateUsedFunctionResponse/>"));
    _ns1__saveOrUpdateUsedFunction empty;
    // resp is used again and still has the value of the first call, so the null check below also
    // shows that an answer without a return element clears it.
    ASSERT_EQ(SOAP_OK, b.proxy.saveOrUpdateUsedFunction(&empty, resp));
    EXPECT_EQ(nullptr, resp.return_);
    EXPECT_EQ(bodyElements(envelope("<f:saveOrUpdateUsedFunction/>")), bodyElements(peer.lastRequest().body));
    peer.setReply("", 202);
    ns2__UsedFunctionManager manager;
    _ns1__setUsedFunctionManager set;
    set.usedFunctionManager = &manager;
    ASSERT_EQ(SOAP_OK, b.proxy.setUsedFunctionManager(&set)) << qk::soap::errorText(&b.proxy);
    qk::test::expectSoap12Action(peer.lastRequest(), "\"urn:setUsedFunctionManager\"");
    EXPECT_EQ(bodyElements(envelope("<f:setUsedFunctionManager><f:usedFunctionManager/></f:setUsedFunctionManager>")),
              bodyElements(peer.lastRequest().body));
}

/// Reads one element from text with the service's namespaces.
struct Reader
{
    // The stream is attached after prepareBinding, so that nothing in the set-up can replace it.
    // The context then points into this object, and a copied or moved Reader would still refer to
    // the first one's stream.
    explicit Reader(const std::string& xml) : in(xml)
    {
        qk::soap::prepareBinding(&ctx, serviceDescription());
        ctx.is = &in;
    }
    // The usual gSOAP order: class instances first, then the remaining data, then the context
    // itself. Whatever was read through ctx dies here, so a Reader must outlive the use of its
    // results.
    ~Reader()
    {
        soap_destroy(&ctx);
        soap_end(&ctx);
        soap_done(&ctx);
    }
    std::istringstream in;
    struct soap ctx;
};

// Items read in any order (own members before the base's); the entity
// base made from an element whose xsi:type names the usage record is one.
TEST(UsedFunctionWire, RecordsAreReadInAnyOrderAndTheBaseMakesTheDerivedClass)
{
    // There is no envelope around these elements, so the test has to declare xsi itself; otherwise
    // xsi:nil and xsi:type would have no namespace.
    const std::string ns = "xmlns:f=\"" + kService + "\" xmlns:r=\"" + kRecord + "\" xmlns:e=\"" + kEntity
                           + "\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"";
    Reader list("<f:saveOrUpdateUsedFunction " + ns
                + "><f:usedFunctions><r:usedNum>5</r:usedNum>"
                  "<r:pfId>x</r:pfId><e:id>u-9</e:id><e:delFlag>1</e:delFlag></f:usedFunctions>"
                  "<f:usedFunctions xsi:nil=\"true\"/></f:saveOrUpdateUsedFunction>");
    // Declared after its Reader and so destroyed before it, while the items it points to still
    // exist.
    _ns1__saveOrUpdateUsedFunction req;
    ASSERT_EQ(SOAP_OK, soap_read__ns1__saveOrUpdateUsedFunction(&list.ctx, &req)) << qk::soap::errorText(&list.ctx);
    ASSERT_EQ(2, req.__sizeusedFunctions);
    ASSERT_NE(nullptr, req.usedFunctions[0]);
    EXPECT_EQ("u-9", str(req.usedFunctions[0]->id));
    EXPECT_EQ("x", str(req.usedFunctions[0]->pfId));
    EXPECT_EQ(5, *req.usedFunctions[0]->usedNum);
    EXPECT_EQ(1, *req.usedFunctions[0]->delFlag);
    EXPECT_EQ(nullptr, req.usedFunctions[1]);

    Reader typed("<e:IdEntity " + ns + " xsi:type=\"r:UsedFunction\"><r:pfId>y</r:pfId><e:id>u-1</e:id></e:IdEntity>");
    // soap_read, used for the list above, prepares the input by itself. The plain soap_get
    // function does not, so receiving must be started by hand.
    ASSERT_EQ(SOAP_OK, soap_begin_recv(&typed.ctx));
    // The null target lets gSOAP allocate the object, which is what allows a derived class: an
    // existing base object could not change its type. The tag is given with the binding's own
    // prefix ns4 and still matches e:IdEntity, since both stand for the same namespace.
    ns4__IdEntity* entity = soap_get_ns4__IdEntity(&typed.ctx, nullptr, "ns4:IdEntity", nullptr);
    ASSERT_NE(nullptr, entity) << qk::soap::errorText(&typed.ctx);
    // Gives null if a bare base object had been made, so the next check is the actual proof that
    // xsi:type chose the class. The two values after it cover one member of the record and one of
    // its base.
    auto* record = dynamic_cast<ns3__UsedFunction*>(entity);
    ASSERT_NE(nullptr, record);
    EXPECT_EQ("y", str(record->pfId));
    EXPECT_EQ("u-1", str(record->id));
}

// The SOAP 1.2 twin binding sends through its own wrappers; a binding
// given no endpoint posts to the service's default path on the service
// host, and fails at once when there is none.
TEST(UsedFunctionWire, TwinBindingAndDefaultEndpoint)
{
    SoapTestPeer peer;
    peer.setReply(envelope("<f:saveOrUpdateUsedFunctionResponse><f:return>true</f:return>"
                           "</f:saveOrUpdateUsedFunctionResponse>"));
    qk::soap::BindingOptions options = qk::soap::defaultBindingOptions();
    const std::string root = peer.url("/");
    // Drops the closing slash of the root address. The default path starts with a slash itself,
    // and keeping both would give a double slash that the path check below would not accept.
    options.serviceHost = root.substr(0, root.size() - 1);
    ns3__UsedFunction record;
    record.pfId = s("talentStock");
    ns3__UsedFunction* records[] = {&record};
    _ns1__saveOrUpdateUsedFunction req;
    req.__sizeusedFunctions = 1;
    req.usedFunctions = records;
    const auto sentBody = bodyElements(
        envelope("<f:saveOrUpdateUsedFunction><f:usedFunctions xsi:type=\"r:UsedFunction\">"
                 "<r:pfId>talentStock</r:pfId></f:usedFunctions>"
                 "</f:saveOrUpdateUsedFunction>"));

    UsedFunctionServiceSoap12BindingProxy twin;
    // The null endpoint asks for the default path, and options names the host to put before it.
    qk::soap::prepareProxy(twin, serviceDescription(), nullptr, options);
    _ns1__saveOrUpdateUsedFunctionResponse resp;
    ASSERT_EQ(SOAP_OK, twin.saveOrUpdateUsedFunction(&req, resp)) << qk::soap::errorText(&twin);
    // The default path names the Soap11 endpoint for the twin binding as well, so the path does
    // not tell which of the two classes sent the request.
    EXPECT_EQ("/services/UsedFunctionService.UsedFunctionServiceHttpSoap11Endpoint/", peer.lastRequest().path());
    EXPECT_EQ(sentBody, bodyElements(peer.lastRequest().body));
    ASSERT_NE(nullptr, resp.return_);
    EXPECT_TRUE(*resp.return_);

    peer.setReply("", 202);
    // The manager pointer is left null, so the request element is bare, unlike the earlier one-way
    // call with an empty manager child.
    _ns1__setUsedFunctionManager set;
    ASSERT_EQ(SOAP_OK, twin.setUsedFunctionManager(&set)) << qk::soap::errorText(&twin);
    EXPECT_EQ(bodyElements(envelope("<f:setUsedFunctionManager/>")), bodyElements(peer.lastRequest().body));

    // Forgets the earlier calls; otherwise the final check could not show that the last one sent
    // nothing.
    peer.clearRequests();
    // Without an explicit endpoint and without a host there is nothing to build an address from.
    // The call must end with a readable error before any connection is made.
    options.serviceHost.clear();
    UsedFunctionServiceSoap11BindingProxy none;
    qk::soap::prepareProxy(none, serviceDescription(), nullptr, options);
    EXPECT_NE(SOAP_OK, none.saveOrUpdateUsedFunction(&req, resp));
    EXPECT_NE(std::string::npos, qk::soap::errorText(&none).find("No service endpoint")) << qk::soap::errorText(&none);
    EXPECT_TRUE(peer.requests().empty());
}

} // namespace uf

// The run-time namespace tables under a configured domain: the assessment
// model's URIs are paths under it and its envelope SOAP 1.1; the other two
// speak SOAP 1.2 and refuse SOAP 1.1 envelopes (no input patterns).
TEST(MinorServices, NamespaceTablesUnderTheConfiguredDomain)
{
    VdManagerService::VdManagerSoap11BindingProxy vd;
    // The domain is chosen at run time and replaces the one used in the XML above. Just that part
    // of each URI changes: the model keeps its path services/messages/vd/AbilityModelVo behind the
    // new host.
    qk::test::prepareUnderDomain(vd, VdManagerService::serviceDescription());
    EXPECT_EQ(
        qk::test::soap11Table({{"ns3", "http://corp.test/services/messages/vd/AbilityModelVo", ""},
                               {"ns4", "http://corp.test/services/vd/VdManagerService/VdManagerSoap11Binding", ""},
                               {"ns2", "http://corp.test/services/messages/vd", ""},
                               {"ns5", "http://corp.test/services/vd/VdManagerService/VdManagerSoap12Binding", ""}}),
        namespaceRows(vd));
    // gSOAP's version field: 1 stands for SOAP 1.1 and 2 for SOAP 1.2.
    EXPECT_EQ(1, vd.version);

    // Here the domain is the tail of a longer host name, not the whole host, so the part before it
    // must be kept.
    const std::string bench = "http://impl.service.workbench.hr.corp.test";
    WorkBenchService::WorkBenchServiceSoap11BindingProxy wb;
    qk::test::prepareUnderDomain(wb, WorkBenchService::serviceDescription());
    EXPECT_EQ(qk::test::soap12Table({{"ns2", "http://user.vo.business.qk.corp.test/xsd", ""},
                                     {"ns3", "http://manager.userinfo.hr.corp.test/xsd", ""},
                                     {"ns4", bench + "/WorkBenchServiceSoap11Binding", ""},
                                     {"ns1", bench, ""},
                                     {"ns5", bench + "/WorkBenchServiceSoap12Binding", ""}}),
              namespaceRows(wb));
    EXPECT_EQ(2, wb.version);

    const std::string usage = "http://impl.service.om.hr.corp.test";
    UsedFunctionService::UsedFunctionServiceSoap11BindingProxy uf;
    qk::test::prepareUnderDomain(uf, UsedFunctionService::serviceDescription());
    // Prefix numbers are local to a service: ns2 is the manager namespace here, the user namespace
    // in the work-bench table and the message namespace in the assessment-model one. Code or
    // literals using a prefix cannot be carried from one binding to another.
    EXPECT_EQ(qk::test::soap12Table({{"ns2", "http://manager.om.hr.corp.test/xsd", ""},
                                     {"ns3", "http://om.entity.business.qk.corp.test/xsd", ""},
                                     {"ns4", "http://entity.business.qk.corp.test/xsd", ""},
                                     {"ns5", usage + "/UsedFunctionServiceSoap11Binding", ""},
                                     {"ns1", usage, ""},
                                     {"ns6", usage + "/UsedFunctionServiceSoap12Binding", ""}}),
              namespaceRows(uf));
    EXPECT_EQ(2, uf.version);
}

} // namespace
