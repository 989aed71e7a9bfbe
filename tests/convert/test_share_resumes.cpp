// The resume conversions of the resume sharing and favourites services,
// over their generated classes: a full HR resume inside a friend's position
// and inside a favourites search page goes through a loopback SOAP round
// trip, and the decoded answer is converted and checked field by field.
// A resume whose id is not a plain file name stores no photo.
#include <gtest/gtest.h>

#include "FavoritesServiceClient.h"
#include "FavoritesServiceServer.h"
#include "ResumeFixtures.h"
#include "SampleServer.h"
#include "ShareResumeServiceClient.h"
#include "ShareResumeServiceServer.h"
#include "convert/FavoritesResumeConvert.h"
#include "convert/ShareResumeConvert.h"
#include "tests/support/TempAppDir.h"

using namespace resume_fixtures;

namespace {
ShareResumeService::ns14__FriendsPositionVo* g_friend = nullptr;
FavoritesService::ns10__HrPageVo* g_favorites = nullptr;
} // namespace

int ShareResumeService::ShareResumeServiceSoap11BindingService::getFriendsPositionVoBy(
    _ns1__getFriendsPositionVoBy*, _ns1__getFriendsPositionVoByResponse& resp)
{
    resp.return_ = g_friend;
    return SOAP_OK;
}

int FavoritesService::FavoritesServiceSoap11BindingService::searchFavoritesResumes(
    _ns1__searchFavoritesResumes*, _ns1__searchFavoritesResumesResponse& resp)
{
    resp.return_ = g_favorites;
    return SOAP_OK;
}

namespace {

class ShareResumes : public ::testing::Test
{
protected:
    void SetUp() override { setResumeFileStore(&store); }
    void TearDown() override { setResumeFileStore(nullptr); }

    template <class Vo>
    void givePhoto(Vo* vo)
    {
        vo->photo = build.a.make<std::remove_pointer_t<decltype(vo->photo)>>();
        vo->photo->__ptr = photo;
        vo->photo->__size = sizeof photo;
    }
    void expectPhotoStored(const ResumeRecord& r)
    {
        const QString file = appDir.path() + "/downloads/head/" + QString::fromStdString(sent("hr.id"));
        EXPECT_EQ(QString::fromStdString(r.photoPath), file);
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray(reinterpret_cast<const char*>(photo), sizeof photo));
    }

    ResumeBuilder build{false};
    TestFileStore store;
    TempAppDir appDir;
    unsigned char photo[4] = {0x89, 'P', 0, 7};
};

TEST_F(ShareResumes, ResumeOfAFriendsPosition)
{
    using namespace ShareResumeService;
    ns10__HrResumeVo* vo = build.fullHrResume<ns10__HrResumeVo>();
    givePhoto(vo);
    auto* entry = build.a.make<ns14__PositionAndResumesVo>();
    entry->__sizeresumeVos = 1;
    entry->resumeVos = build.a.array<ns10__HrResumeVo>({vo});
    ns14__FriendsPositionVo answer;
    answer.__sizepositionAndResumesVos = 1;
    answer.positionAndResumesVos = build.a.array<ns14__PositionAndResumesVo>({entry});
    g_friend = &answer;

    qk::test::SampleServer<ShareResumeServiceSoap11BindingService> server(serviceDescription());
    const std::string url = server.url();
    ShareResumeServiceSoap11BindingProxy proxy;
    qk::soap::prepareProxy(proxy, serviceDescription(), url.c_str());
    _ns1__getFriendsPositionVoBy req;
    _ns1__getFriendsPositionVoByResponse resp;
    ASSERT_EQ(SOAP_OK, proxy.getFriendsPositionVoBy(&req, resp)) << qk::soap::errorText(&proxy);
    ASSERT_TRUE(resp.return_ && resp.return_->__sizepositionAndResumesVos == 1);
    const ns14__PositionAndResumesVo* got = resp.return_->positionAndResumesVos[0];
    ASSERT_TRUE(got && got->__sizeresumeVos == 1 && got->resumeVos[0]);

    ResumeRecord r;
    convertHrResumeVoToRecord(r, got->resumeVos[0]);
    proxy.destroy();

    expectPhotoStored(r);
    r.photoPath = received("hr.photoPath");
    // Comments yes; pictures, interview and certificate downloads not.
    expectFullHrResume<ns10__HrResumeVo>(r, false, true, false);
    EXPECT_TRUE(store.queued.isEmpty());
}

TEST_F(ShareResumes, FavouritesPageAndUnsafePhotoNames)
{
    using namespace FavoritesService;
    ns7__HrResumeVo* full = build.fullHrResume<ns7__HrResumeVo>();
    givePhoto(full);
    // Ids a server could send to escape the head-picture folder.
    std::vector<ns7__HrResumeVo*> resumes{full};
    for (const char* id : {"../../ini/system.ini", "/tmp/evil", "..", "a\\b"}) {
        auto* vo = build.a.make<ns7__HrResumeVo>();
        vo->id = build.a.text(id);
        givePhoto(vo);
        resumes.push_back(vo);
    }
    ns10__HrPageVo page;
    page.__sizeresumeVos = int(resumes.size());
    page.resumeVos = build.a.array<ns7__HrResumeVo>(resumes);
    g_favorites = &page;

    qk::test::SampleServer<FavoritesServiceSoap11BindingService> server(serviceDescription());
    const std::string url = server.url();
    FavoritesServiceSoap11BindingProxy proxy;
    qk::soap::prepareProxy(proxy, serviceDescription(), url.c_str());
    _ns1__searchFavoritesResumes req;
    _ns1__searchFavoritesResumesResponse resp;
    ASSERT_EQ(SOAP_OK, proxy.searchFavoritesResumes(&req, resp)) << qk::soap::errorText(&proxy);
    ASSERT_TRUE(resp.return_ && resp.return_->__sizeresumeVos == int(resumes.size()));

    std::vector<ResumeRecord> records(resumes.size());
    for (size_t i = 0; i < resumes.size(); ++i)
        convertHrResumeVoToRecord(records[i], resp.return_->resumeVos[i]);
    proxy.destroy();

    expectPhotoStored(records[0]);
    records[0].photoPath = received("hr.photoPath");
    expectFullHrResume<ns7__HrResumeVo>(records[0], false, true, false);
    for (size_t i = 1; i < records.size(); ++i) {
        EXPECT_TRUE(records[i].photoPath.empty()) << records[i].id;
    }
    // Only the plain name reached the store; nothing was written elsewhere.
    EXPECT_EQ(store.saved.size(), 1);
    EXPECT_FALSE(QFile::exists(appDir.path() + "/ini/system.ini"));
    EXPECT_EQ(QDir(appDir.path() + "/downloads/head").entryList(QDir::Files).size(), 1);
}

} // namespace
