// The resume conversions of the services that exist, over their generated
// classes: a full resume goes through a loopback SOAP round trip and the
// decoded answer is converted and checked field by field.
#include <gtest/gtest.h>

#include "ResumeFixtures.h"
#include "SampleServer.h"
#include "SearchResumeServiceClient.h"
#include "SearchResumeServiceServer.h"
#include "SyncServiceClient.h"
#include "SyncServiceServer.h"
#include "TalentpoolServiceClient.h"
#include "TalentpoolServiceServer.h"
#include "UserInfoServiceClient.h"
#include "UserInfoServiceServer.h"
#include "convert/SearchResumeConvert.h"
#include "convert/SyncResumeConvert.h"
#include "convert/TalentpoolResumeConvert.h"
#include "convert/UserInfoResumeConvert.h"
#include "tests/support/TempAppDir.h"

using namespace resume_fixtures;

namespace {
UserInfoService::ns11__HrPageVo* g_page = nullptr;
SyncService::ns5__ResumeVo* g_syncResume = nullptr;
SearchResumeService::ns6__HrResumeVo* g_searchResume = nullptr;
TalentpoolService::ns10__ResumeVo* g_poolResume = nullptr;
} // namespace

int TalentpoolService::TalentpoolServiceSoap11BindingService::saveResumeByImport(_ns1__saveResumeByImport*,
                                                                                 _ns1__saveResumeByImportResponse& resp)
{
    resp.return_ = soap_new_ns10__ImportResumeRecordVo(this);
    resp.return_->resumeVo = g_poolResume;
    return SOAP_OK;
}

int UserInfoService::UserInfoServiceSoap11BindingService::findExcangeResumes(_ns1__findExcangeResumes*,
                                                                             _ns1__findExcangeResumesResponse& resp)
{
    resp.return_ = g_page;
    return SOAP_OK;
}

int SyncService::SyncServiceSoap11BindingService::queryResumeById(_ns1__queryResumeById*,
                                                                  _ns1__queryResumeByIdResponse& resp)
{
    auto* entry = soap_new_ns7__SyncResumeVo(this);
    entry->resumeVo = g_syncResume;
    resp.__sizereturn_ = 1;
    resp.return_ = static_cast<ns7__SyncResumeVo**>(soap_malloc(this, sizeof(ns7__SyncResumeVo*)));
    resp.return_[0] = entry;
    return SOAP_OK;
}

int SearchResumeService::SearchResumeServiceSoap11BindingService::getResumeVoById(_ns1__getResumeVoById*,
                                                                                  _ns1__getResumeVoByIdResponse& resp)
{
    resp.return_ = g_searchResume;
    return SOAP_OK;
}

namespace {

class ServiceResumes : public ::testing::Test
{
protected:
    void SetUp() override { setResumeFileStore(&store); }
    void TearDown() override { setResumeFileStore(nullptr); }

    // A SOAP answer cannot carry null array entries; the fakes cover those.
    ResumeBuilder build{false};
    TestFileStore store;
    TempAppDir appDir;
};

TEST_F(ServiceResumes, UserInfoHrResume)
{
    using namespace UserInfoService;
    ns5__HrResumeVo* vo = build.fullHrResume<ns5__HrResumeVo>();
    unsigned char bytes[] = {1, 2, 3, 0, 4};
    vo->photo = build.a.make<xsd__base64Binary>();
    vo->photo->__ptr = bytes;
    vo->photo->__size = sizeof bytes;
    ns11__HrPageVo page;
    page.__sizeresumeVos = 1;
    page.resumeVos = build.a.array<ns5__HrResumeVo>({vo});
    g_page = &page;

    qk::test::SampleServer<UserInfoServiceSoap11BindingService> server(serviceDescription());
    const std::string url = server.url();
    UserInfoServiceSoap11BindingProxy proxy;
    qk::soap::prepareProxy(proxy, serviceDescription(), url.c_str());
    _ns1__findExcangeResumes req;
    _ns1__findExcangeResumesResponse resp;
    ASSERT_EQ(SOAP_OK, proxy.findExcangeResumes(&req, resp)) << qk::soap::errorText(&proxy);
    ASSERT_TRUE(resp.return_ && resp.return_->__sizeresumeVos == 1 && resp.return_->resumeVos[0]);

    ResumeRecord r;
    convertHrResumeVoToRecord(r, resp.return_->resumeVos[0]);
    proxy.destroy();

    // The photo is stored under the plain (decoded) resume id and its path
    // replaces the service's photoPath.
    const QString photoFile = appDir.path() + "/downloads/head/" + QString::fromStdString(sent("hr.id"));
    EXPECT_EQ(QString::fromStdString(r.photoPath), photoFile);
    QFile f(photoFile);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray(reinterpret_cast<const char*>(bytes), sizeof bytes));
    r.photoPath = received("hr.photoPath");

    // Comments yes; pictures, interview and certificate downloads not for this service.
    expectFullHrResume<ns5__HrResumeVo>(r, false, true, false);
    EXPECT_TRUE(store.queued.isEmpty());
}

TEST_F(ServiceResumes, SyncResume)
{
    using namespace SyncService;
    g_syncResume = build.fullResume<ns5__ResumeVo>();

    qk::test::SampleServer<SyncServiceSoap11BindingService> server(serviceDescription());
    const std::string url = server.url();
    SyncServiceSoap11BindingProxy proxy;
    qk::soap::prepareProxy(proxy, serviceDescription(), url.c_str());
    _ns1__queryResumeById req;
    _ns1__queryResumeByIdResponse resp;
    ASSERT_EQ(SOAP_OK, proxy.queryResumeById(&req, resp)) << qk::soap::errorText(&proxy);
    ASSERT_TRUE(resp.__sizereturn_ == 1 && resp.return_[0] && resp.return_[0]->resumeVo);

    ResumeRecord r;
    convertResumeVoToRecord(r, resp.return_[0]->resumeVo);
    proxy.destroy();

    expectFields(r, resumeScalarFields<ns5__ResumeVo>(), "res");
    expectParts<ns5__ResumeVo>(r);
    EXPECT_TRUE(r.resumeImages.empty());
    EXPECT_FALSE(r.email.empty()) << "the resume's e-mail address arrives";
    EXPECT_TRUE(r.recruitmentStatus.empty());
    EXPECT_TRUE(store.queued.isEmpty());
}

TEST_F(ServiceResumes, SearchHrResume)
{
    using namespace SearchResumeService;
    g_searchResume = build.fullHrResume<ns6__HrResumeVo>();
    g_searchResume->suffix = build.a.text("suffix");

    qk::test::SampleServer<SearchResumeServiceSoap11BindingService> server(serviceDescription());
    const std::string url = server.url();
    SearchResumeServiceSoap11BindingProxy proxy;
    qk::soap::prepareProxy(proxy, serviceDescription(), url.c_str());
    _ns1__getResumeVoById req;
    _ns1__getResumeVoByIdResponse resp;
    ASSERT_EQ(SOAP_OK, proxy.getResumeVoById(&req, resp)) << qk::soap::errorText(&proxy);
    ASSERT_NE(nullptr, resp.return_);
    EXPECT_STREQ(g_searchResume->suffix, resp.return_->suffix);

    ResumeRecord r;
    convertHrResumeVoToRecord(r, resp.return_);
    proxy.destroy();

    // Pictures and comments yes; no interview, no certificate downloads.
    expectFullHrResume<ns6__HrResumeVo>(r, true, true, false);
    EXPECT_TRUE(store.queued.isEmpty());
}

// The talent pool's resume comes back inside an import record; its photo
// is saved under the resume id, unless the id could lead out of the photo
// folder.
TEST_F(ServiceResumes, TalentpoolResume)
{
    using namespace TalentpoolService;
    ns10__ResumeVo* vo = build.fullResume<ns10__ResumeVo>();
    unsigned char bytes[] = {0x89, 'P', 'N', 'G', 0};
    vo->photo = build.a.make<xsd__base64Binary>();
    vo->photo->__ptr = bytes;
    vo->photo->__size = sizeof bytes;
    g_poolResume = vo;

    qk::test::SampleServer<TalentpoolServiceSoap11BindingService> server(serviceDescription());
    const std::string url = server.url();
    auto fetch = [&](ResumeRecord& r) {
        TalentpoolServiceSoap11BindingProxy proxy;
        qk::soap::prepareProxy(proxy, serviceDescription(), url.c_str());
        _ns1__saveResumeByImport req;
        _ns1__saveResumeByImportResponse resp;
        ASSERT_EQ(SOAP_OK, proxy.saveResumeByImport(&req, resp)) << qk::soap::errorText(&proxy);
        ASSERT_TRUE(resp.return_ && resp.return_->resumeVo);
        convertResumeVoToRecord(r, resp.return_->resumeVo);
    };

    ResumeRecord r;
    fetch(r);
    const QString photoFile = appDir.path() + "/downloads/head/" + QString::fromStdString(sent("res.id"));
    EXPECT_EQ(QString::fromStdString(r.photoPath), photoFile);
    EXPECT_TRUE(QFile::exists(photoFile));
    r.photoPath = received("res.photoPath");
    expectFields(r, resumeScalarFields<ns10__ResumeVo>(), "res");
    expectParts<ns10__ResumeVo>(r);
    EXPECT_TRUE(r.resumeImages.empty());
    EXPECT_TRUE(store.queued.isEmpty());

    for (const char* id : {"../../escape", "..", "a/b", "a\\b"}) {
        vo->id = build.a.text(id);
        ResumeRecord hostile;
        fetch(hostile);
        EXPECT_TRUE(hostile.photoPath.empty()) << id;
        EXPECT_FALSE(store.saved.contains(QString::fromUtf8(id))) << id;
    }
    EXPECT_FALSE(QFile::exists(appDir.path() + "/escape"));
    EXPECT_FALSE(QFile::exists(appDir.path() + "/downloads/escape"));
}

} // namespace
