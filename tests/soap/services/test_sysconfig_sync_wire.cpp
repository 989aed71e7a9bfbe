// System configuration and synchronisation services on the wire (SOAP
// 1.2): requests compared element by element with hand-written XML,
// hand-written answers read into the right fields, SOAP 1.1 answers refused.

#include <gtest/gtest.h>

#include "SoapTestPeer.h"
#include "SyncServiceClient.h"
#include "SystemConfigServiceClient.h"
#include "WireChecks.h"
#include "WireXml.h"
#include "soap/sysconfig/ConfigKeys.h"

using qk::test::bodyElements;
using qk::test::expectedElements;
using qk::test::SoapTestPeer;

namespace {

const std::string kCfgNs = "http://impl.service.system.hr.example.com";
const std::string kCfgVo = "http://system.vo.business.qk.example.com/xsd";
const std::string kSyncNs = "http://impl.service.sychronous.hr.example.com";
const std::string kPool = "http://talentpool.vo.business.qk.example.com/xsd";
const std::string kResume = "http://resume.vo.business.qk.example.com/xsd";
const std::string kSync = "http://sychronous.vo.business.qk.example.com/xsd";
const std::string kXsd = "http://www.w3.org/2001/XMLSchema";

char* t(const char* s)
{
    return const_cast<char*>(s);
}

std::string syncAnswer(const std::string& content, int version = 2)
{
    return SoapTestPeer::envelope(content, version,
                                  "xmlns:s=\"" + kSyncNs + "\" xmlns:p=\"" + kPool + "\" xmlns:r=\"" + kResume
                                      + "\" xmlns:y=\"" + kSync + "\"");
}

struct Sync
{
    explicit Sync(SoapTestPeer& peer) : url(peer.url("/hr/services/SyncService.SyncServiceHttpSoap11Endpoint/"))
    {
        qk::soap::prepareProxy(proxy, SyncService::serviceDescription(), url.c_str());
    }
    std::string url;
    SyncService::SyncServiceSoap11BindingProxy proxy;
};

} // namespace

TEST(SystemConfigWire, EmptyRequestBodyAndEntriesRead)
{
    using namespace SystemConfigService;
    SoapTestPeer peer;
    // Second entry nil; third with its children reversed, a repeated name
    // and an unknown child.
    peer.setReply(SoapTestPeer::envelope(
        "<c:getHrClientSystemConfigResponse xmlns:c=\"" + kCfgNs + "\" xmlns:v=\"" + kCfgVo
            + "\">"
              "<c:return><v:configName>posNotice</v:configName><v:configValue>1</v:configValue>"
              "<v:configType>switch</v:configType></c:return>"
              "<c:return xsi:nil=\"true\"/>"
              "<c:other>skipped</c:other>"
              "<c:return><v:configValue>0</v:configValue><v:extra>x</v:extra><v:configName>applyPosition</v:configName>"
              "<v:configName>second</v:configName></c:return>"
              "</c:getHrClientSystemConfigResponse>",
        2));
    const std::string url = peer.url("/hr/services/SystemConfigService.SystemConfigServiceHttpSoap11Endpoint/");
    SystemConfigServiceSoap11BindingProxy proxy;
    qk::soap::prepareProxy(proxy, serviceDescription(), url.c_str());
    _ns1__getHrClientSystemConfigResponse resp;
    ASSERT_EQ(SOAP_OK, proxy.getHrClientSystemConfig(resp)) << qk::soap::errorText(&proxy);

    const auto sent = peer.lastRequest();
    EXPECT_TRUE(bodyElements(sent.body).empty()) << sent.body; // nothing names the operation
    EXPECT_NE(std::string::npos, sent.body.find("http://www.w3.org/2003/05/soap-envelope"));
    EXPECT_NE(std::string::npos, sent.header("Content-Type").find("application/soap+xml"));
    EXPECT_NE(std::string::npos, sent.header("Content-Type").find("action=\"urn:getHrClientSystemConfig\""));

    ASSERT_EQ(3, resp.__sizereturn_);
    EXPECT_STREQ("posNotice", resp.return_[0]->configName);
    EXPECT_STREQ("switch", resp.return_[0]->configType);
    EXPECT_EQ(nullptr, resp.return_[0]->configDesc);
    EXPECT_EQ(nullptr, resp.return_[1]);
    EXPECT_STREQ("applyPosition", resp.return_[2]->configName);
    EXPECT_STREQ("0", resp.return_[2]->configValue);
}

TEST(SystemConfigWire, RefusesSoap11AndOtherElements)
{
    using namespace SystemConfigService;
    const std::string good = "<c:getHrClientSystemConfigResponse xmlns:c=\"" + kCfgNs + "\"/>";
    struct Case
    {
        std::string answer;
        bool ok;
    } cases[] = {
        {SoapTestPeer::envelope(good, 2), true},
        {SoapTestPeer::envelope(good, 1), false},
        {SoapTestPeer::envelope("<c:other xmlns:c=\"" + kCfgNs + "\"/>", 2), false},
    };
    for (const auto& c : cases) {
        SoapTestPeer peer;
        peer.setReply(c.answer, 200, "application/soap+xml; charset=utf-8");
        const std::string url = peer.url("/cfg");
        SystemConfigServiceSoap11BindingProxy proxy;
        qk::soap::prepareProxy(proxy, serviceDescription(), url.c_str());
        _ns1__getHrClientSystemConfigResponse resp;
        const int rc = proxy.getHrClientSystemConfig(resp);
        EXPECT_EQ(c.ok, rc == SOAP_OK) << c.answer << ": " << qk::soap::errorText(&proxy);
        if (c.ok) {
            EXPECT_EQ(0, resp.__sizereturn_);
        }
    }
}

TEST(SystemConfigWire, OnlyPlatformPathsMayBecomeSettings)
{
    for (const char* key : qk::sysconfig::kSettableKeys)
        EXPECT_TRUE(qk::sysconfig::maySetSetting(key)) << key;
    // Endpoints, credentials, version, the remembered login, the switches
    // and unknown or near-miss names are never written.
    for (const char* key : {"SyncService",
                            "AccountInfo",
                            "VdManager",
                            "ftp_addr",
                            "ftp_user",
                            "ftp_pwd",
                            "ftp_port",
                            "clientId",
                            "clientSecret",
                            "appKey",
                            "TransferToMp3",
                            "version",
                            "user",
                            "pwd",
                            "rememberUser",
                            "updatebagpath",
                            "versionfilepath",
                            "posNotice",
                            "",
                            "ftpfileserverpath",
                            "ftpFileServerPath "})
        EXPECT_FALSE(qk::sysconfig::maySetSetting(key)) << key;
    EXPECT_FALSE(qk::sysconfig::maySetSetting(nullptr));
    for (const char* key : qk::sysconfig::kClientSwitchKeys)
        EXPECT_TRUE(qk::sysconfig::isClientSwitch(key)) << key;
}

TEST(SyncWire, RequestsOfEachFamily)
{
    using namespace SyncService;
    SoapTestPeer peer;
    Sync b(peer);

    // A query: owner id and a list of ids.
    peer.setReply(syncAnswer("<s:queryResumeByIdResponse/>"));
    char* ids[] = {t("r1"), t("r2"), t("r3")};
    _ns1__queryResumeById byId;
    byId.hrId = t("h1");
    byId.resId = ids;
    byId.__sizeresId = 3;
    _ns1__queryResumeByIdResponse byIdResp;
    ASSERT_EQ(SOAP_OK, b.proxy.queryResumeById(&byId, byIdResp)) << qk::soap::errorText(&b.proxy);
    auto sent = peer.lastRequest();
    EXPECT_NE(std::string::npos, sent.header("Content-Type").find("action=\"urn:queryResumeById\""));
    EXPECT_EQ(expectedElements("<s:queryResumeById xmlns:s=\"" + kSyncNs
                               + "\"><s:hrId>h1</s:hrId>"
                                 "<s:resId>r1</s:resId><s:resId>r2</s:resId><s:resId>r3</s:resId></s:queryResumeById>"),
              bodyElements(sent.body));

    // Relation ids come before the owner id.
    peer.setReply(syncAnswer("<s:queryHrResumeByTprIdsResponse/>"));
    char* tprs[] = {t("q1"), t("q2"), t("q3")};
    _ns1__queryHrResumeByTprIds hr;
    hr.tprIds = tprs;
    hr.__sizetprIds = 3;
    hr.hrId = t("h1");
    _ns1__queryHrResumeByTprIdsResponse hrResp;
    ASSERT_EQ(SOAP_OK, b.proxy.queryHrResumeByTprIds(&hr, hrResp)) << qk::soap::errorText(&b.proxy);
    EXPECT_EQ(0, hrResp.__sizereturn_);
    EXPECT_EQ(expectedElements("<s:queryHrResumeByTprIds xmlns:s=\"" + kSyncNs
                               + "\"><s:tprIds>q1</s:tprIds>"
                                 "<s:tprIds>q2</s:tprIds><s:tprIds>q3</s:tprIds><s:hrId>h1</s:hrId>"
                                 "</s:queryHrResumeByTprIds>"),
              bodyElements(peer.lastRequest().body));

    // Catalogues: absent fields and an empty list write nothing; nested
    // value objects name their own type.
    peer.setReply(syncAnswer("<s:updateCatalogsResponse><s:return>true</s:return></s:updateCatalogsResponse>"));
    ns4__TalentCatalogVo c1, c2;
    c1.id = t("k1");
    c1.catalogName = t("研发 & 测试");
    c1.hrId = t("h1");
    c2.id = t("k2");
    c2.fatherCatalogId = t("k1");
    c2.opFlag = t("D");
    ns4__TalentCatalogVo* cats[] = {&c1, &c2};
    _ns1__updateCatalogs upd;
    upd.catalogs = cats;
    upd.__sizecatalogs = 2;
    _ns1__updateCatalogsResponse updResp;
    ASSERT_EQ(SOAP_OK, b.proxy.updateCatalogs(&upd, updResp));
    ASSERT_NE(nullptr, updResp.return_);
    EXPECT_TRUE(*updResp.return_);
    EXPECT_EQ(
        expectedElements("<s:updateCatalogs xmlns:s=\"" + kSyncNs + "\" xmlns:p=\"" + kPool
                         + "\">"
                           "<s:catalogs xsi:type=\"p:TalentCatalogVo\"><p:catalogName>研发 &amp; 测试</p:catalogName>"
                           "<p:hrId>h1</p:hrId><p:id>k1</p:id></s:catalogs>"
                           "<s:catalogs xsi:type=\"p:TalentCatalogVo\"><p:fatherCatalogId>k1</p:fatherCatalogId>"
                           "<p:id>k2</p:id><p:opFlag>D</p:opFlag></s:catalogs></s:updateCatalogs>"),
        bodyElements(peer.lastRequest().body));
    upd.__sizecatalogs = 0;
    ASSERT_EQ(SOAP_OK, b.proxy.updateCatalogs(&upd, updResp));
    EXPECT_EQ(expectedElements("<s:updateCatalogs xmlns:s=\"" + kSyncNs + "\"/>"),
              bodyElements(peer.lastRequest().body));

    // Relations with their resumes: opFlag null is left out; the resume comes
    // before the relation.
    peer.setReply(syncAnswer("<s:updateResumesResponse><s:return>1</s:return></s:updateResumesResponse>"));
    ns5__SkillVo skill;
    skill.skillName = t("Qt");
    ns5__SkillVo* skills[] = {&skill};
    ns5__ResumeVo resume;
    resume.id = t("r9");
    resume.resumeName = t("简历");
    resume.skills = skills;
    resume.__sizeskills = 1;
    ns4__TalentCatalogPoolVo rel;
    rel.id = t("q9");
    rel.resId = t("r9");
    rel.tcId = t("k1");
    rel.lastModifyTime = t("2024-05-06 07:08:09");
    ns7__SyncResumeVo entry;
    entry.resumeVo = &resume;
    entry.talentCatalogPoolVo = &rel;
    ns7__SyncResumeVo* entries[] = {&entry};
    _ns1__updateResumes ur;
    ur.hrId = t("h1");
    ur.resumes = entries;
    ur.__sizeresumes = 1;
    _ns1__updateResumesResponse urResp;
    ASSERT_EQ(SOAP_OK, b.proxy.updateResumes(&ur, urResp));
    ASSERT_NE(nullptr, urResp.return_);
    EXPECT_TRUE(*urResp.return_);
    EXPECT_EQ(expectedElements(
                  "<s:updateResumes xmlns:s=\"" + kSyncNs + "\" xmlns:p=\"" + kPool + "\" xmlns:r=\"" + kResume
                  + "\" xmlns:y=\"" + kSync
                  + "\"><s:hrId>h1</s:hrId>"
                    "<s:resumes xsi:type=\"y:SyncResumeVo\">"
                    "<y:resumeVo xsi:type=\"r:ResumeVo\"><r:id>r9</r:id><r:resumeName>简历</r:resumeName>"
                    "<r:skills xsi:type=\"r:SkillVo\"><r:skillName>Qt</r:skillName></r:skills></y:resumeVo>"
                    "<y:talentCatalogPoolVo xsi:type=\"p:TalentCatalogPoolVo\"><p:id>q9</p:id>"
                    "<p:lastModifyTime>2024-05-06 07:08:09</p:lastModifyTime><p:resId>r9</p:resId><p:tcId>k1</p:tcId>"
                    "</y:talentCatalogPoolVo></s:resumes></s:updateResumes>"),
              bodyElements(peer.lastRequest().body));

    // The server time: an empty body.
    peer.setReply(syncAnswer("<s:getServerCurrTimeResponse><s:return>2024-06-01 12:00:00</s:return>"
                             "</s:getServerCurrTimeResponse>"));
    _ns1__getServerCurrTimeResponse time;
    ASSERT_EQ(SOAP_OK, b.proxy.getServerCurrTime(time));
    EXPECT_STREQ("2024-06-01 12:00:00", time.return_);
    EXPECT_TRUE(bodyElements(peer.lastRequest().body).empty());
}

TEST(SyncWire, RelationsAndResumesAreRead)
{
    using namespace SyncService;
    SoapTestPeer peer;
    Sync b(peer);
    // Relations interleaved with another element; the second one has its
    // children in reverse order and no delFlag.
    peer.setReply(syncAnswer(
        "<s:queryResumeIdsResponse>"
        "<s:return><p:createTime>2024-01-01 00:00:00</p:createTime><p:delFlag>U</p:delFlag><p:id>q1</p:id>"
        "<p:lastModifyTime>2024-02-02 10:00:00</p:lastModifyTime><p:resId>r1</p:resId><p:tcId>k1</p:tcId></s:return>"
        "<s:note>skipped</s:note>"
        "<s:return><p:tpId>t2</p:tpId><p:tcId>k2</p:tcId><p:resId>r2</p:resId><p:id>q2</p:id></s:return>"
        "</s:queryResumeIdsResponse>"));
    _ns1__queryResumeIds q;
    q.hrId = t("h1");
    _ns1__queryResumeIdsResponse rel;
    ASSERT_EQ(SOAP_OK, b.proxy.queryResumeIds(&q, rel)) << qk::soap::errorText(&b.proxy);
    ASSERT_EQ(2, rel.__sizereturn_);
    EXPECT_STREQ("q1", rel.return_[0]->id);
    EXPECT_STREQ("U", rel.return_[0]->delFlag);
    EXPECT_STREQ("2024-02-02 10:00:00", rel.return_[0]->lastModifyTime);
    EXPECT_STREQ("k1", rel.return_[0]->tcId);
    EXPECT_STREQ("q2", rel.return_[1]->id);
    EXPECT_STREQ("r2", rel.return_[1]->resId);
    EXPECT_STREQ("t2", rel.return_[1]->tpId);
    EXPECT_EQ(nullptr, rel.return_[1]->delFlag);

    // A resume whose any-typed member names a resume part, with parts and
    // a nil relation.
    peer.setReply(syncAnswer(
        "<s:queryResumeByIdResponse><s:return>"
        "<y:resumeVo xsi:type=\"r:ResumeVo\"><r:candidateFlags xsi:type=\"r:SkillVo\"><r:skillName>flag</r:skillName></r:candidateFlags>"
        "<r:id>r1</r:id><r:jobSeekerVo><r:name>张伟</r:name></r:jobSeekerVo>"
        "<r:workExperiences><r:companyName>甲</r:companyName></r:workExperiences>"
        "<r:workExperiences><r:companyName>乙</r:companyName></r:workExperiences></y:resumeVo>"
        "<y:talentCatalogPoolVo xsi:nil=\"true\"/>"
        "</s:return></s:queryResumeByIdResponse>"));
    char* ids[] = {t("r1")};
    _ns1__queryResumeById byId;
    byId.resId = ids;
    byId.__sizeresId = 1;
    _ns1__queryResumeByIdResponse got;
    ASSERT_EQ(SOAP_OK, b.proxy.queryResumeById(&byId, got)) << qk::soap::errorText(&b.proxy);
    ASSERT_EQ(1, got.__sizereturn_);
    const ns5__ResumeVo* r = got.return_[0]->resumeVo;
    ASSERT_NE(nullptr, r);
    EXPECT_STREQ("r1", r->id);
    ASSERT_NE(nullptr, r->jobSeekerVo);
    EXPECT_STREQ("张伟", r->jobSeekerVo->name);
    ASSERT_EQ(2, r->__sizeworkExperiences);
    EXPECT_STREQ("乙", r->workExperiences[1]->companyName);
    auto* flag = dynamic_cast<ns5__SkillVo*>(r->candidateFlags);
    ASSERT_NE(nullptr, flag);
    EXPECT_STREQ("flag", flag->skillName);
    EXPECT_EQ(nullptr, got.return_[0]->talentCatalogPoolVo);
}

TEST(SyncWire, AnswerFormsAndVersions)
{
    using namespace SyncService;
    const std::string ok = "<s:updateResumesResponse><s:return>false</s:return></s:updateResumesResponse>";
    struct Case
    {
        std::string answer;
        int status;
        int rc;
    } cases[] = {
        {syncAnswer(ok), 200, SOAP_OK},
        // A SOAP 1.1 answer to this SOAP 1.2 service is refused: its envelope
        // matches no entry of the namespace table (stock code: tag mismatch).
        {syncAnswer(ok, 1), 200, SOAP_TAG_MISMATCH},
        {syncAnswer("<s:updateResumesResponse><s:return>yes</s:return></s:updateResumesResponse>"), 200, SOAP_TYPE},
        {syncAnswer("<s:updateResumesResponse/>"), 200, SOAP_OK},
        {syncAnswer("<soapenv:Fault><soapenv:Code><soapenv:Value>soapenv:Receiver</soapenv:Value></soapenv:Code>"
                    "<soapenv:Reason><soapenv:Text xml:lang=\"en\">store failed</soapenv:Text></soapenv:Reason>"
                    "</soapenv:Fault>"),
         500, SOAP_FAULT},
    };
    for (const auto& c : cases) {
        SoapTestPeer peer;
        peer.setReply(c.answer, c.status, "application/soap+xml; charset=utf-8");
        Sync b(peer);
        _ns1__updateResumes req;
        _ns1__updateResumesResponse resp;
        EXPECT_EQ(c.rc, b.proxy.updateResumes(&req, resp)) << c.answer << ": " << qk::soap::errorText(&b.proxy);
        if (c.rc == SOAP_FAULT) {
            EXPECT_STREQ("store failed", b.proxy.soap_fault_string());
        }
        if (c.rc == SOAP_OK && c.answer.find("false") != std::string::npos) {
            ASSERT_NE(nullptr, resp.return_);
            EXPECT_FALSE(*resp.return_);
        }
        if (c.rc == SOAP_OK && c.answer.find("false") == std::string::npos) {
            EXPECT_EQ(nullptr, resp.return_);
        }
    }
}

// Each service's SOAP 1.2 twin binding (configuration ns4, synchronisation
// ns9) sends through its own wrappers, to the default endpoint when given
// none, the same messages as the first: the empty configuration request
// named by its action alone, and catalogues naming their type.
TEST(SystemConfigWire, TwinBindingsOfBothServicesSendTheSameMessages)
{
    {
        using namespace SystemConfigService;
        qk::test::expectTwinSendsAlike<SystemConfigServiceSoap11BindingProxy, SystemConfigServiceSoap12BindingProxy>(
            serviceDescription(),
            SoapTestPeer::envelope("<c:getHrClientSystemConfigResponse xmlns:c=\"" + kCfgNs + "\"/>", 2), 200,
            [](auto& proxy) {
                _ns1__getHrClientSystemConfigResponse resp;
                return proxy.getHrClientSystemConfig(resp);
            });
    }
    {
        using namespace SyncService;
        ns4__TalentCatalogVo catalog;
        catalog.id = t("k1");
        catalog.catalogName = t("研发");
        ns4__TalentCatalogVo* cats[] = {&catalog};
        qk::test::expectTwinSendsAlike<SyncServiceSoap11BindingProxy, SyncServiceSoap12BindingProxy>(
            serviceDescription(),
            syncAnswer("<s:updateCatalogsResponse><s:return>true</s:return></s:updateCatalogsResponse>"), 200,
            [&](auto& proxy) {
                _ns1__updateCatalogs req;
                req.catalogs = cats;
                req.__sizecatalogs = 1;
                _ns1__updateCatalogsResponse resp;
                const int rc = proxy.updateCatalogs(&req, resp);
                return rc == SOAP_OK && !(resp.return_ && *resp.return_) ? SOAP_NO_DATA : rc;
            });
        qk::test::expectTwinSendsAlike<SyncServiceSoap11BindingProxy, SyncServiceSoap12BindingProxy>(
            serviceDescription(),
            syncAnswer("<s:getServerCurrTimeResponse><s:return>2024-01-02 03:04:05</s:return>"
                       "</s:getServerCurrTimeResponse>"),
            200, [](auto& proxy) {
                _ns1__getServerCurrTimeResponse resp;
                const int rc = proxy.getServerCurrTime(resp);
                return rc == SOAP_OK && !resp.return_ ? SOAP_NO_DATA : rc;
            });
    }
}
