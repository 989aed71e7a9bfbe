#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <functional>

#include "FakeResumeVos.h"
#include "ResumeFixtures.h"
#include "tests/support/TempAppDir.h"

using namespace FakeService;
using namespace resume_fixtures;

namespace {

class ResumeConvertTest : public ::testing::Test
{
protected:
    void SetUp() override { setResumeFileStore(&store); }
    void TearDown() override { setResumeFileStore(nullptr); }

    ResumeBuilder build;
    Answer& a = build.a;
    TestFileStore store;
    TempAppDir appDir;
};

TEST_F(ResumeConvertTest, FullHrResumeFillsEveryField)
{
    HrResumeVo* vo = build.fullHrResume<HrResumeVo>();
    vo->suffix = a.text("doc"); // the search service's extra element is not read
    ResumeRecord r;
    convertWholeHrResume<kApplicantHrResumeSteps>(r, vo);

    expectFullHrResume<HrResumeVo>(r, true, true, true);
    EXPECT_TRUE(r.suffix.empty());
    EXPECT_EQ(store.queued, QStringList({"/files/cert/first.jpg", "/files/R&D/second.png"}));
}

TEST_F(ResumeConvertTest, FullResumeFillsItsFieldsOnly)
{
    ResumeVo* vo = build.fullResume<ResumeVo>();
    ResumeRecord r;
    r.pushCount = 5;
    r.email = "kept@example.org";
    convertWholeResume<kApplicantResumeSteps>(r, vo);

    expectFields(r, resumeScalarFields<ResumeVo>(), "res");
    expectParts<ResumeVo>(r);
    EXPECT_EQ(store.queued.size(), 2);
    EXPECT_EQ(r.pushCount, 5);
    EXPECT_EQ(r.email, "someone@example.org") << "the resume's own address replaces the field";
    for (const std::string* hrOnly :
         {&r.putInTime, &r.pushDate, &r.recruitmentStatus, &r.collectDate, &r.hrLastModifyTime, &r.affiliatedPeople,
          &r.sresId, &r.isShareResume, &r.isShowContact, &r.webFrom, &r.webResumeId})
        EXPECT_TRUE(hrOnly->empty());
    EXPECT_EQ(r.transmitNum, 0);
    EXPECT_EQ(r.weightGrade, 0.0);
    EXPECT_TRUE(r.resumeImages.empty());
}

// Which optional steps each service's instance takes.
TEST_F(ResumeConvertTest, ServiceInstancesTakeTheirOwnSteps)
{
    struct Case
    {
        const char* service;
        std::function<void(ResumeRecord&)> convert;
        bool images, comments, download, interview;
    };
    HrResumeVo* hr = build.fullHrResume<HrResumeVo>();
    ResumeVo* res = build.fullResume<ResumeVo>();
    const Case cases[] = {
        {"UserInfo", [&](ResumeRecord& r) { convertWholeHrResume<kUserInfoHrResumeSteps>(r, hr); }, false, true, false,
         false},
        {"Updatable", [&](ResumeRecord& r) { convertWholeHrResume<kUpdatableHrResumeSteps>(r, hr); }, false, true, true,
         false},
        {"Search", [&](ResumeRecord& r) { convertWholeHrResume<kSearchHrResumeSteps>(r, hr); }, true, true, false,
         false},
        {"PushPositions", [&](ResumeRecord& r) { convertWholeHrResume<kPushPositionsHrResumeSteps>(r, hr); }, false,
         true, false, false},
        {"Applicant HR", [&](ResumeRecord& r) { convertWholeHrResume<kApplicantHrResumeSteps>(r, hr); }, true, true,
         true, true},
        {"Share", [&](ResumeRecord& r) { convertWholeHrResume<kShareHrResumeSteps>(r, hr); }, false, true, false,
         false},
        {"Favorites", [&](ResumeRecord& r) { convertWholeHrResume<kFavoritesHrResumeSteps>(r, hr); }, false, true,
         false, false},
        {"Sync", [&](ResumeRecord& r) { convertWholeResume<kSyncResumeSteps>(r, res); }, false, false, false, false},
        {"Talentpool", [&](ResumeRecord& r) { convertWholeResume<kTalentpoolResumeSteps>(r, res); }, false, false,
         false, false},
        {"Applicant", [&](ResumeRecord& r) { convertWholeResume<kApplicantResumeSteps>(r, res); }, false, false, true,
         false},
        {"WebBind", [&](ResumeRecord& r) { convertWholeResume<kWebBindResumeSteps>(r, res); }, true, false, false,
         false},
    };
    for (const Case& c : cases) {
        store.queued.clear();
        ResumeRecord r;
        c.convert(r);
        EXPECT_EQ(r.resumeImages.size(), c.images ? 2u : 0u) << c.service;
        EXPECT_EQ(r.netCommentVos.size(), c.comments ? 2u : 0u) << c.service;
        EXPECT_EQ(r.commentResumeVos.size(), c.comments ? 2u : 0u) << c.service;
        EXPECT_EQ(store.queued.size(), c.download ? 2 : 0) << c.service;
        EXPECT_EQ(r.interviewMessageVo.id.empty(), !c.interview) << c.service;
        EXPECT_EQ(r.certificates.size(), 2u) << c.service;
    }
}

TEST_F(ResumeConvertTest, ConvertingIntoAFilledRecord)
{
    ResumeRecord r;
    r.skills.resize(4);
    r.resumeImages.resize(3);
    r.netCommentVos.resize(1);
    r.jobSeekerVo.name = "old name";
    r.workExperienceVo.companyName = "old company";
    for (std::string* outside : {&r.email, &r.tprId, &r.positionName, &r.accountId, &r.pcId, &r.suffix})
        *outside = "set by a page";
    r.commentResumeVo.id = "c1";
    r.pushCount = 9;
    r.weightGrade = 4.5;

    HrResumeVo* vo = a.make<HrResumeVo>();
    vo->id = a.text("7");
    build.fillList(vo->skills, vo->__sizeskills, skillFields<SkillVo>(), "skill");
    vo->workExperienceVo = a.make<WorkExperienceVo>(); // present but empty
    convertWholeHrResume<kFavoritesHrResumeSteps>(r, vo);

    EXPECT_EQ(r.skills.size(), 2u);            // handled list: only the new entries
    EXPECT_EQ(r.resumeImages.size(), 3u);      // not a step of this service: untouched
    EXPECT_TRUE(r.netCommentVos.empty());      // handled, and the answer has none
    EXPECT_EQ(r.jobSeekerVo.name, "old name"); // sub-object absent: kept
    EXPECT_TRUE(r.workExperienceVo.companyName.empty());
    EXPECT_EQ(r.workExperienceVo.positionKind, -1);
    for (const std::string* outside : {&r.email, &r.tprId, &r.positionName, &r.accountId, &r.pcId, &r.suffix})
        EXPECT_EQ(*outside, "set by a page");
    EXPECT_EQ(r.commentResumeVo.id, "c1");
    // Absent numbers overwrite with zero; absent texts empty their fields.
    EXPECT_EQ(r.pushCount, 0);
    EXPECT_EQ(r.weightGrade, 0.0);
    EXPECT_EQ(r.id, "7");

    ResumeRecord filled;
    convertWholeResume<kSyncResumeSteps>(filled, build.fullResume<ResumeVo>());
    convertWholeResume<kSyncResumeSteps>(filled, a.make<ResumeVo>());
    for (const auto& f : resumeScalarFields<ResumeVo>())
        EXPECT_TRUE((filled.*f.rec).empty()) << f.name;
    EXPECT_TRUE(filled.certificates.empty());
    EXPECT_FALSE(filled.jobSeekerVo.name.empty());
}

TEST_F(ResumeConvertTest, PhotoIsStoredUnderThePlainResumeId)
{
    unsigned char bytes[] = {0x89, 'P', 'N', 'G', 0};
    auto withPhoto = [&](const char* id, int size) {
        HrResumeVo* vo = a.make<HrResumeVo>();
        vo->id = a.text(id);
        vo->photoPath = a.text("/srv/photos/x.jpg");
        vo->photo = a.make<xsd__base64Binary>();
        vo->photo->__ptr = bytes;
        vo->photo->__size = size;
        return vo;
    };

    ResumeRecord r;
    convertWholeHrResume<kFavoritesHrResumeSteps>(r, withPhoto("42", 5));
    const QString expected = appDir.path() + "/downloads/head/42";
    EXPECT_EQ(QString::fromStdString(r.photoPath), expected);
    QFile f(expected);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray(reinterpret_cast<char*>(bytes), 5));
    f.close();

    bytes[1] = 'Q'; // a second answer for the same resume replaces the file
    convertWholeHrResume<kFavoritesHrResumeSteps>(r, withPhoto("42", 4));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("\x89QNG", 4));

    // The id is decoded from its page-safe form before it names a file.
    ResumeRecord amp;
    convertWholeHrResume<kFavoritesHrResumeSteps>(amp, withPhoto("R&D", 4));
    EXPECT_EQ(amp.id, "R&amp;D");
    EXPECT_TRUE(store.saved.contains("R&D"));

    // No bytes: the service's path stays.
    for (int size : {0}) {
        ResumeRecord none;
        convertWholeHrResume<kFavoritesHrResumeSteps>(none, withPhoto("43", size));
        EXPECT_EQ(none.photoPath, "/srv/photos/x.jpg");
    }
    HrResumeVo* noPhoto = withPhoto("44", 4);
    noPhoto->photo = nullptr;
    ResumeRecord none;
    convertWholeHrResume<kFavoritesHrResumeSteps>(none, noPhoto);
    EXPECT_EQ(none.photoPath, "/srv/photos/x.jpg");

    // An id that is not one plain file name never names a file.
    for (const char* hostile : {"../../evil", "a/b", "a\\b", "..", ".", ""}) {
        ResumeRecord h;
        convertWholeHrResume<kFavoritesHrResumeSteps>(h, withPhoto(hostile, 4));
        EXPECT_TRUE(h.photoPath.empty()) << hostile;
    }
    EXPECT_EQ(store.saved.keys(), QStringList({"42", "R&D"}));
    EXPECT_FALSE(QFile::exists(appDir.path() + "/evil"));
}

TEST_F(ResumeConvertTest, CertificatePicturesAreQueuedOnlyForPlainFileNames)
{
    struct Case
    {
        const char* localPath;
        const char* queued; // null: nothing queued
    };
    const Case cases[] = {
        {"", nullptr},
        {"/files/cert/a.jpg", "/files/cert/a.jpg"},
        {"cert\\b.jpg", "cert\\b.jpg"},
        {"D:\\new\\n.jpg", "D:\\new\\n.jpg"},     // a path's backslash-n is part of the name
        {"/files/R&D/c.jpg", "/files/R&D/c.jpg"}, // decoded before it goes back to the server
        {"/files/..", nullptr},
        {"/files/cert/", nullptr},
        {"..", nullptr},
    };
    for (const Case& c : cases) {
        store.queued.clear();
        ResumeVo* vo = a.make<ResumeVo>();
        CertificateVo* cert = a.make<CertificateVo>();
        cert->localPath = a.text(c.localPath);
        cert->certDesc = a.text("\xe4\xb8\x80\\n\xe4\xba\x8c"); // written-out break in a text
        vo->certificates = a.array<CertificateVo>({cert});
        vo->__sizecertificates = 1;
        ResumeRecord r;
        convertWholeResume<kApplicantResumeSteps>(r, vo);
        EXPECT_EQ(store.queued, c.queued ? QStringList({c.queued}) : QStringList()) << c.localPath;
        ASSERT_EQ(r.certificates.size(), 1u);
        EXPECT_EQ(r.certificates[0].localPath, toRecordText(std::string(c.localPath)));
        EXPECT_EQ(r.certificates[0].certDesc, "\xe4\xb8\x80<br/>\xe4\xba\x8c");
    }
    EXPECT_EQ(serverFileName("/files/cert/a.jpg"), "a.jpg");
}

TEST_F(ResumeConvertTest, PartConversionRules)
{
    struct DateCase
    {
        const char* sent;
        const char* kept;
    };
    for (const DateCase& c : {DateCase{"1970", ""}, DateCase{"1970-01", "1970-01"}, DateCase{"2001", "2001"}}) {
        ProjectExperienceVo vo;
        vo.startDate = const_cast<char*>(c.sent);
        vo.endDate = const_cast<char*>(c.sent);
        ProjectExperienceRecord r;
        convertProjectExperienceVoToRecord(r, &vo);
        EXPECT_EQ(r.startDate, c.kept);
        EXPECT_EQ(r.endDate, c.kept);
    }

    struct KindCase
    {
        int* sent;
        int kept;
    };
    int fifty = 50, seven = 7, zero = 0;
    for (const KindCase& c : {KindCase{nullptr, -1}, KindCase{&fifty, -1}, KindCase{&seven, 7}, KindCase{&zero, 0}}) {
        ExpectIndustryVo vo;
        vo.industryKind = c.sent;
        ExpectIndustryRecord r;
        r.industryKind = 3;
        convertExpectIndustryVoToRecord(r, &vo);
        EXPECT_EQ(r.industryKind, c.kept);
    }

    // Fields a part conversion does not name keep their values.
    JobSeekerVo js;
    JobSeekerRecord jr;
    jr.photoPath = "/local/p.jpg";
    jr.displayCert = "1";
    jr.high = 180;
    convertJobSeekerVoToRecord(jr, &js);
    EXPECT_EQ(jr.photoPath, "/local/p.jpg");
    EXPECT_TRUE(jr.displayCert.empty()); // the display switches are carried too
    EXPECT_EQ(jr.high, 0.0);
    EXPECT_TRUE(jr.gender.empty()); // assigned even when absent

    WorkExperienceRecord wr;
    wr.positionDescription = "kept";
    WorkExperienceVo wv;
    convertWorkExperienceVoToRecord(wr, &wv);
    EXPECT_EQ(wr.positionDescription, "kept");
    EXPECT_EQ(wr.monthlySalary, 0.0);
    EXPECT_TRUE(wr.isSecrecy.empty());
}

} // namespace
