// The resume sent to the talent pool with its person and part lists, failed
// imports and comments, both ways; and the answers that travel with
// resumes (the job seeker's one-line name, system recommendations, imported
// files, interview outcomes, photos named after resume ids). Through the
// instances of the services built, with round trips through the generated
// XML readers and writers, and on hand-made classes for services not built.

#include <gtest/gtest.h>

#include <utility>

#include "ConvertTables.h"
#include "SampleServiceH.h"
#include "SampleServiceNamespaces.h"
#include "TalentpoolServiceNamespaces.h"
#include "InterviewMessageServiceNamespaces.h"
#include "convert/ApplicantResumeServiceConvert.h"
#include "convert/CommentServiceConvert.h"
#include "convert/InterviewMessageServiceConvert.h"
#include "convert/PushPositionsServiceConvert.h"
#include "convert/FavoritesResumeConvert.h"
#include "convert/SearchResumeConvert.h"
#include "convert/ShareResumeConvert.h"
#include "convert/SyncResumeConvert.h"
#include "convert/TalentpoolServiceConvert.h"
#include "convert/UpdatableResumeConvert.h"
#include "convert/UserInfoResumeConvert.h"
#include "convert/WebBindResumeConvert.h"
#include "tests/support/TempAppDir.h"

using namespace convert_tables;
using namespace resume_fixtures;
using namespace TalentpoolService;

namespace {

// The part tables: the texts of the resume fixtures, and the numbers.
template <class Vo, class Rec = JobSeekerRecord>
Table<Vo, Rec> jobSeekerTable()
{
    // The texts come from the shared resume fixtures, so a field added there is checked here in
    // both directions without a change to this table. Only the height is added by hand.
    Table<Vo, Rec> t;
    t.texts = jobSeekerFields<Vo>();
    // A height nobody gave (0 or less) goes out as none.
    t.doubles = {{"high", &Vo::high, &Rec::high, 0.0, true}};
    return t;
}

template <class Vo, class Rec = WorkExperienceRecord>
Table<Vo, Rec> workTable()
{
    Table<Vo, Rec> t;
    t.texts = workFields<Vo>();
    // An answer that does not state the number of subordinates is expected to leave 0 in the
    // record.
    t.ints = {QKT_KIND(industryKind), QKT_KIND(positionKind), QKT_NUM(sumOfSubordinate, 0)};
    // A salary nobody stated (0 or less) goes out as none.
    t.doubles = {{"monthlySalary", &Vo::monthlySalary, &Rec::monthlySalary, 0.0, true}};
    return t;
}

// An absent skill kind converts to 0; a kind of -1 is not sent.
template <class Vo, class Rec = SkillRecord>
Table<Vo, Rec> skillTable()
{
    Table<Vo, Rec> t;
    t.texts = skillFields<Vo>();
    // The two rules do not mirror each other. A kind missing from an answer becomes 0 in the
    // record, and sending that record then states 0, because only -1 is held back. The row is
    // written out in full for that reason.
    t.ints = {{"skillKind", &Vo::skillKind, &Rec::skillKind, 0, true}, QKT_NUM(usedMonth, 0)};
    return t;
}

template <class Vo, class Rec = ExpectIndustryRecord>
Table<Vo, Rec> industryTable()
{
    Table<Vo, Rec> t;
    t.texts = expectIndustryFields<Vo>();
    t.ints = {QKT_KIND(industryKind)};
    return t;
}

template <class Vo, class Rec = ExpectProfessionalRecord>
Table<Vo, Rec> professionTable()
{
    Table<Vo, Rec> t;
    t.texts = expectProfessionalFields<Vo>();
    // The kind of profession is the only number; everything else in this part is text from the
    // fixtures.
    t.ints = {QKT_KIND(professionalKind)};
    return t;
}

// This wraps a ready list of text rows for parts that have no numbers. Vo and Rec follow from the
// list, so callers do not have to name them.
template <class Vo, class Rec>
Table<Vo, Rec> textTable(const Fields<Vo, Rec>& texts)
{
    Table<Vo, Rec> t;
    t.texts = texts;
    return t;
}

template <class Vo, class Rec = CommentResumeRecord>
Table<Vo, Rec> commentTable()
{
    Table<Vo, Rec> t;
    t.texts = commentFields<Vo>();
    // A comment that arrives without a score is expected to read 0.
    t.ints = {QKT_NUM(score, 0)};
    return t;
}

template <class Vo, class Rec = ImportFailureRecord>
Table<Vo, Rec> importFailureTable()
{
    Table<Vo, Rec> t;
    t.texts = {QKT_TEXT(hrId), QKT_TEXT(sourceFrom), QKT_TEXT(importTime),
               QKT_TEXT(file), QKT_TEXT(localFile),  QKT_TEXT(reason)};
    // The file size of a failed import is a number, while the imported files in importTable carry
    // theirs as text. The two rows are not interchangeable.
    t.doubles = {QKT_NUM(fileSize, 0.0)};
    return t;
}

TEST(ResumeRequest, ResumeTextsGoOutAndOnlyThey)
{
    // Each of these fields is filled so that its absence from the request proves something. The
    // conversion of the resume itself must pass over the email, the lists and the education even
    // when the record has them.
    ResumeRecord withParts;
    withParts.email = "kept@example.org";
    withParts.certificates.resize(1);
    withParts.appendixVos.resize(1);
    withParts.skills.resize(2);
    withParts.educationalExperienceVo.id = "e";
    expectToRequest(
        textTable(resumeScalarFields<ns10__ResumeVo>()), TalentpoolService::convertRecordToResumeVo, "res",
        [](const ns10__ResumeVo& vo) {
            // The call function sets the template, links the
            // person and builds the lists; the rest never goes.
            for (char* notSent : {vo.template_, vo.email, vo.recruitStatus, vo.cliId, vo.jsId, vo.lastCompany,
                                  vo.selfEvaluationText, vo.maxEdu})
                EXPECT_EQ(notSent, nullptr);
            // The parts hang on the resume by pointers, which stay null at this stage even though
            // the record has an education with an id.
            EXPECT_TRUE(!vo.jobSeekerVo && !vo.educationalExperienceVo && !vo.workExperienceVo);
            EXPECT_TRUE(!vo.photo && !vo.delFlag && !vo.candidateFlags);
            // The record holds one certificate, one attachment and two skills. A conversion that
            // copied only the counts would leave the generated writer with sizes but no elements.
            for (int size : {vo.__sizecertificates, vo.__sizeappendixVos, vo.__sizeresumeImages, vo.__sizeskills,
                             vo.__sizeworkExperiences, vo.__sizepracticeInSchools})
                EXPECT_EQ(size, 0);
        },
        withParts);
}

TEST(ResumeRequest, PartsBothWays)
{
    // These three have values in the record and still must stay out of the request. The generated
    // class spells two of them displaycert and displayhomepage, so a search for the record's
    // spelling will not find them.
    JobSeekerRecord local;
    local.displayCert = "1";
    local.displayHomepage = "0";
    local.photoPath = "/local/head.jpg";
    expectToRequest(
        jobSeekerTable<ns10__JobSeekerVo>(), TalentpoolService::convertRecordToJobSeekerVo, "js",
        [](const ns10__JobSeekerVo& vo) {
            for (char* notSent :
                 {vo.displaycert, vo.displayhomepage, vo.photoPath, vo.nickName, vo.createTime, vo.birthdayText})
                EXPECT_EQ(notSent, nullptr);
            // A person can also carry a photo and a list of resumes in the generated class; none
            // of them is filled from the record.
            EXPECT_TRUE(!vo.photo && !vo.highInt && !vo.delFlag && vo.__sizeresumes == 0);
        },
        local);
    // The name goes out like any text; a new person sends gender "1" and no height.
    JobSeekerRecord person;
    // The markup for a line break in the record turns into a real line break on the way out. This
    // is the sending half only; the reading half drops line breaks from names.
    person.name = "Li<br/>Lei";
    ns10__JobSeekerVo vo;
    convertRecordToJobSeekerVo(person, &vo);
    EXPECT_STREQ(vo.name, "Li\nLei");
    // Neither the gender nor the height was set on this record, so the expected gender is its
    // default. The height is left out because nobody gave one.
    EXPECT_STREQ(vo.gender, "1");
    EXPECT_EQ(nullptr, vo.high);

    WorkExperienceRecord work;
    // The record calls this text positionDescription and the generated class has a positionDesc.
    // Filling the first shows that it does not end up in the second.
    work.positionDescription = "local only";
    expectToRequest(
        workTable<ns10__WorkExperienceVo>(), TalentpoolService::convertRecordToWorkExperienceVo, "work",
        [](const ns10__WorkExperienceVo& vo) { EXPECT_TRUE(!vo.positionDesc && !vo.positionName && !vo.createTime); },
        work);
    expectToRequest(textTable(projectFields<ns10__ProjectExperienceVo>()),
                    TalentpoolService::convertRecordToProjectExperienceVo, "project",
                    [](const ns10__ProjectExperienceVo& vo) { EXPECT_EQ(vo.createTime, nullptr); });
    expectToRequest(textTable(educationFields<ns10__EducationalExperienceVo>()),
                    TalentpoolService::convertRecordToEducationalExperienceVo, "edu",
                    [](const ns10__EducationalExperienceVo& vo) {
                        // The class has readable forms next to the codes of the subject and the
                        // school. Requests leave them null.
                        EXPECT_TRUE(!vo.createTime && !vo.professionalText && !vo.schoolNameText);
                    });
    expectToRequest(textTable(languageFields<ns10__LanguageSkillVo>()),
                    TalentpoolService::convertRecordToLanguageSkillVo, "lang");
    expectToRequest(textTable(trainFields<ns10__TrainExperienceVo>()),
                    TalentpoolService::convertRecordToTrainExperienceVo, "train");
    expectToRequest(skillTable<ns10__SkillVo>(), TalentpoolService::convertRecordToSkillVo, "skill",
                    [](const ns10__SkillVo& vo) {
                        // The skill's readable names and the text for its time of use stay null as
                        // well; only the rows of skillTable are sent.
                        EXPECT_TRUE(!vo.skillKindText && !vo.skillNameText && !vo.usedTime && !vo.createTime);
                    });
    expectToRequest(textTable(otherFields<ns10__OtherVo>()), TalentpoolService::convertRecordToOtherVo, "other");
    expectToRequest(industryTable<ns10__ExpectIndustryVo>(), TalentpoolService::convertRecordToExpectIndustryVo,
                    "industry");
    expectToRequest(textTable(expectLocationFields<ns10__ExpectLocationsVo>()),
                    TalentpoolService::convertRecordToExpectLocationsVo, "location");
    expectToRequest(professionTable<ns10__ExpectProfessionalVo>(),
                    TalentpoolService::convertRecordToExpectProfessionalVo, "prof");

    // Failed imports and comments both ways.
    expectToRecord(importFailureTable<ns16__ImportFailureRecordVo>(),
                   TalentpoolService::convertImportFailureRecordVoToRecord, "fail");
    // The same table serves both directions for failed imports, including the size as a number.
    expectToRequest(importFailureTable<ns16__ImportFailureRecordVo>(),
                    TalentpoolService::convertRecordToImportFailureRecordVo, "fail");
    using Comment = CommentService::ns5__CommentResumeVo;
    expectToRecord(commentTable<Comment>(), CommentService::convertCommentResumeVoToRecord, "comment");
    expectToRequest(commentTable<Comment>(), CommentService::convertRecordToCommentResumeVo, "comment");
}

// Each part makes the full trip from record to generated class, through XML, and back to a record.
// The writing half is the talent pool's own function; the reading half is, with one exception, a
// template made for the same class.
TEST(ResumeRequest, OverTheWire)
{
    XmlPeer peer(TalentpoolService::serviceDescription());
    // The reading half is convertResumeVoFieldsToRecord and not the convertResumeVoToRecord that
    // the photo test runs, which also sets the path of a stored photo. The trip covers the plain
    // fields alone.
    expectRoundTrip(peer, textTable(resumeScalarFields<ns10__ResumeVo>()), TalentpoolService::convertRecordToResumeVo,
                    convertResumeVoFieldsToRecord<ns10__ResumeVo>, "res");
    expectRoundTrip(peer, jobSeekerTable<ns10__JobSeekerVo>(), TalentpoolService::convertRecordToJobSeekerVo,
                    convertJobSeekerVoToRecord<ns10__JobSeekerVo>, "js");
    expectRoundTrip(peer, workTable<ns10__WorkExperienceVo>(), TalentpoolService::convertRecordToWorkExperienceVo,
                    convertWorkExperienceVoToRecord<ns10__WorkExperienceVo>, "work");
    expectRoundTrip(peer, textTable(projectFields<ns10__ProjectExperienceVo>()),
                    TalentpoolService::convertRecordToProjectExperienceVo,
                    convertProjectExperienceVoToRecord<ns10__ProjectExperienceVo>, "project");
    expectRoundTrip(peer, textTable(educationFields<ns10__EducationalExperienceVo>()),
                    TalentpoolService::convertRecordToEducationalExperienceVo,
                    convertEducationalExperienceVoToRecord<ns10__EducationalExperienceVo>, "edu");
    expectRoundTrip(peer, textTable(languageFields<ns10__LanguageSkillVo>()),
                    TalentpoolService::convertRecordToLanguageSkillVo,
                    convertLanguageSkillVoToRecord<ns10__LanguageSkillVo>, "lang");
    expectRoundTrip(peer, textTable(trainFields<ns10__TrainExperienceVo>()),
                    TalentpoolService::convertRecordToTrainExperienceVo,
                    convertTrainExperienceVoToRecord<ns10__TrainExperienceVo>, "train");
    expectRoundTrip(peer, skillTable<ns10__SkillVo>(), TalentpoolService::convertRecordToSkillVo,
                    convertSkillVoToRecord<ns10__SkillVo>, "skill");
    expectRoundTrip(peer, textTable(otherFields<ns10__OtherVo>()), TalentpoolService::convertRecordToOtherVo,
                    convertOtherVoToRecord<ns10__OtherVo>, "other");
    expectRoundTrip(peer, industryTable<ns10__ExpectIndustryVo>(), TalentpoolService::convertRecordToExpectIndustryVo,
                    convertExpectIndustryVoToRecord<ns10__ExpectIndustryVo>, "industry");
    expectRoundTrip(peer, textTable(expectLocationFields<ns10__ExpectLocationsVo>()),
                    TalentpoolService::convertRecordToExpectLocationsVo,
                    convertExpectLocationsVoToRecord<ns10__ExpectLocationsVo>, "location");
    expectRoundTrip(peer, professionTable<ns10__ExpectProfessionalVo>(),
                    TalentpoolService::convertRecordToExpectProfessionalVo,
                    convertExpectProfessionalVoToRecord<ns10__ExpectProfessionalVo>, "prof");
    // This is the exception: failed imports are read back with the talent pool's own function.
    expectRoundTrip(peer, importFailureTable<ns16__ImportFailureRecordVo>(),
                    TalentpoolService::convertRecordToImportFailureRecordVo,
                    TalentpoolService::convertImportFailureRecordVoToRecord, "fail");

    // A name sent on two lines comes back as one.
    JobSeekerRecord person;
    // The name leaves with a plain apostrophe and a real line break. On the way back the
    // apostrophe is escaped again but the break is dropped, with no space put in its place. Names
    // are therefore not a perfect round trip, unlike the texts in the tables.
    person.name = "O&#039;Neil<br/>Li";
    ns10__JobSeekerVo vo;
    convertRecordToJobSeekerVo(person, &vo);
    const ns10__JobSeekerVo* back = peer.echo(&vo);
    // Without a result there is nothing to convert, so the test stops here before using the
    // pointer.
    ASSERT_NE(back, nullptr);
    JobSeekerRecord again;
    convertJobSeekerVoToRecord(again, back);
    EXPECT_EQ(again.name, "O&#039;NeilLi");
}

// The answers that travel with resumes.
template <class Vo, class Rec = SysRecommendResumeRecord>
Table<Vo, Rec> recommendTable()
{
    Table<Vo, Rec> t;
    t.texts = {QKT_TEXT(relId),     QKT_TEXT(positionName), QKT_TEXT(workLocation),
               QKT_TEXT(startTime), QKT_TEXT(endTime),      QKT_TEXT(eventId)};
    // Both counts read 0 when the answer leaves them out.
    t.ints = {QKT_NUM(total, 0), QKT_NUM(theCount, 0)};
    return t;
}

template <class Vo, class Rec = ImportResumeResultRecord>
Table<Vo, Rec> importTable()
{
    Table<Vo, Rec> t;
    t.texts = {QKT_TEXT(fileName), QKT_TEXT(resumeId), QKT_TEXT(fileSize), QKT_TEXT(description), QKT_TEXT(sourceFrom)};
    // An imported file whose answer states no result is expected to read as false.
    t.bools = {QKT_NUM(importState, false)};
    return t;
}

TEST(ResumeAnswers, RecommendationsImportsAndInterviews)
{
    expectToRecord(recommendTable<PushPositionsService::ns12__SysRecommendResumeVo>(),
                   PushPositionsService::convertSysRecommendResumeVoToRecord, "rec");

    // The embedded resume, the import time and the pool id are the caller's.
    ImportResumeResultRecord callers;
    // These three values must still be there after each conversion, because the conversion fills
    // only the rows of importTable and leaves the rest to the function that calls it.
    callers.resumeVo.id = "r1";
    callers.importTime = "2026-01-02 03:04:05";
    callers.tprId = "tpr";
    Answer a;
    ns10__ImportResumeRecordVo* withResume = a.make<ns10__ImportResumeRecordVo>();
    withResume->resumeVo = a.make<ns10__ResumeVo>();
    // The embedded resume and the pool id differ from what the record holds, so a conversion that
    // copied them would change r1 or tpr and fail the checks below.
    withResume->resumeVo->id = a.text("other");
    withResume->tprId = a.text("tpr2");
    const auto out = expectToRecord(importTable<ns10__ImportResumeRecordVo>(),
                                    TalentpoolService::convertImportResumeRecordVoToRecord, "imp", callers);
    // The table has no row for an embedded resume, so this answer is converted by hand, on a fresh
    // copy of the caller's record.
    ImportResumeResultRecord withResumeRecord = callers;
    convertImportResumeRecordVoToRecord(withResumeRecord, withResume);
    // The braces need elements of one single type. The first two are pointers to const because out
    // is const, so the third record has to be made const too or the loop would not compile.
    for (const ImportResumeResultRecord* rec : {&out.full, &out.absent, &std::as_const(withResumeRecord)}) {
        EXPECT_EQ(rec->resumeVo.id, "r1");
        EXPECT_EQ(rec->importTime, "2026-01-02 03:04:05");
        EXPECT_EQ(rec->tprId, "tpr");
    }

    // Interview outcomes come from the applicant service and go back
    // through the interview message service.
    using Answered = ApplicantResumeService::ns13__InterviewMessageVo;
    using Sent = InterviewMessageService::ns2__InterviewMessageVo;
    expectToRecord(textTable(interviewFields<Answered>()), ApplicantResumeService::convertInterviewMessageVoToRecord,
                   "interview");
    // The two services have separate generated classes for an interview outcome. The same list of
    // texts is made for each, which also keeps their field names in step.
    expectToRequest(textTable(interviewFields<Sent>()), InterviewMessageService::convertRecordToInterviewMessageVo,
                    "interview");
    XmlPeer peer(InterviewMessageService::serviceDescription());
    // The message service supplies the writing half; the reading half is the template made for the
    // class that is sent.
    expectRoundTrip(peer, textTable(interviewFields<Sent>()),
                    InterviewMessageService::convertRecordToInterviewMessageVo, convertInterviewMessageVoToRecord<Sent>,
                    "interview");

    // The applicant service's imported files convert like the talent pool's.
    expectToRecord(importTable<ApplicantResumeService::ns12__ImportResumeRecordVo>(),
                   ApplicantResumeService::convertImportResumeRecordVoToRecord, "imp");
}

TEST(ResumeAnswers, JobSeekerNameIsOneLine)
{
    struct Case
    {
        const char *sent, *kept;
    };
    // Carriage returns and line feeds vanish in any order, paired or alone, and nothing replaces
    // them. Quotes, angle brackets and ampersands are escaped, and bytes outside ASCII pass
    // unchanged. In the fourth case the input holds a backslash and an n, and both characters go,
    // which leaves C:ew.
    const Case cases[] = {
        {"Li\r\nLei", "LiLei"},
        {"Li\n\rLei\rX\nY", "LiLeiXY"},
        {"O'Neil \"Jr\"", "O&#039;Neil &quot;Jr&quot;"},
        {"C:\\new", "C:ew"}, // a written-out line break is dropped too
        {"<b>A&B</b>\n", "&lt;b&gt;A&amp;B&lt;/b&gt;"},
        {"\xe5\xbc\xa0\xe4\xb8\x89", "\xe5\xbc\xa0\xe4\xb8\x89"},
        {"", ""},
    };
    for (const Case& c : cases) {
        ns10__JobSeekerVo vo;
        vo.name = const_cast<char*>(c.sent);
        // The address gets the same input as the name, so one conversion shows both rules side by
        // side.
        vo.address = const_cast<char*>(c.sent);
        JobSeekerRecord r;
        convertJobSeekerVoToRecord(r, &vo);
        EXPECT_EQ(r.name, c.kept) << c.sent;
        // The expected address is the ordinary conversion of a text, so only the name has the
        // one-line rule.
        EXPECT_EQ(r.address, toRecordText(c.sent)) << "other fields keep their line breaks";
    }
}

// Every service's resume conversion stores the photo under the resume id
// only when the id is one plain file name.
template <class Vo>
void checkPhotoNames(const char* service, void (*convert)(ResumeRecord&, const Vo*))
{
    // Every service runs through these same checks, so a failure needs the service's name to tell
    // which one it was.
    SCOPED_TRACE(service);
    TempAppDir appDir;
    TestFileStore store;
    // The conversions reach the store through this shared setting, not through a parameter. The
    // store lives on the stack, so the setting must be cleared before the function returns.
    setResumeFileStore(&store);
    Answer a;
    // The photos of all the cases point at this one array and do not copy it, so it has to outlast
    // the loop.
    unsigned char bytes[] = {0xff, 0xd8, 0xff};
    struct Case
    {
        const char* id;
        const char* file; // null: refused
    };
    // An ampersand and a space are fine in a name and stay as they are. Refused are the empty id,
    // the two dot names and any id with a slash or a backslash, since such an id would mean a
    // folder or a path and not one file.
    const Case cases[] = {{"r1", "r1"},    {"R&D 7", "R&D 7"}, {"", nullptr},     {".", nullptr},
                          {"..", nullptr}, {"a/b", nullptr},   {"a\\b", nullptr}, {"../../escape", nullptr}};
    for (const Case& c : cases) {
        Vo* vo = a.make<Vo>();
        vo->id = a.text(c.id);
        // The server's path is set in the refused cases too. The record's path must then be empty,
        // which shows that the server's one is not kept in its place.
        vo->photoPath = a.text("/srv/p.jpg");
        // Each service has its own generated class for binary data. Taking the type from the photo
        // member spares the template a second parameter.
        auto* photo = a.make<std::remove_pointer_t<decltype(vo->photo)>>();
        photo->__ptr = bytes;
        photo->__size = sizeof bytes;
        vo->photo = photo;
        ResumeRecord r;
        convert(r, vo);
        // For the id r1 the path ends in /downloads/head/r1, with no extension added. A refused id
        // gives an empty path.
        const QString expected = c.file ? appDir.path() + "/downloads/head/" + QString::fromUtf8(c.file) : QString();
        EXPECT_EQ(QString::fromStdString(r.photoPath), expected) << c.id;
    }
    // Two of the eight ids reached the store. The list is compared in order, with the capital R
    // before the small r.
    EXPECT_EQ(store.saved.keys(), QStringList({"R&D 7", "r1"}));
    // Taken from downloads/head, the last id would climb two folders and land right in the
    // application folder, so that is where a stray file is looked for.
    EXPECT_FALSE(QFile::exists(appDir.path() + "/escape"));
    // Clearing the setting keeps later conversions from using a store that no longer exists. The
    // checks above are all non-fatal, so this line is reached even after a failure; a fatal one
    // would return early and skip it.
    setResumeFileStore(nullptr);
}

TEST(ResumeAnswers, PhotosAreStoredOnlyUnderPlainResumeIds)
{
    // The generated class is deduced from the converter, so covering another resume conversion
    // takes one more line. Each call has its own folder and store, so no service sees the files of
    // the one before.
    checkPhotoNames("user information", UserInfoService::convertHrResumeVoToRecord);
    checkPhotoNames("synchronisation", SyncService::convertResumeVoToRecord);
    checkPhotoNames("talent pool", TalentpoolService::convertResumeVoToRecord);
    checkPhotoNames("resume search", SearchResumeService::convertHrResumeVoToRecord);
    // The applicant service appears twice because it has two resume classes, each with its own
    // conversion.
    checkPhotoNames("applicant HR resume", ApplicantResumeService::convertHrResumeVoToRecord);
    checkPhotoNames("applicant resume", ApplicantResumeService::convertResumeVoToRecord);
    checkPhotoNames("position push", PushPositionsService::convertHrResumeVoToRecord);
    checkPhotoNames("resume update", UpdatableResumeService::convertHrResumeVoToRecord);
    checkPhotoNames("resume sharing", ShareResumeService::convertHrResumeVoToRecord);
    checkPhotoNames("favourites", FavoritesService::convertHrResumeVoToRecord);
    checkPhotoNames("outside sites", WebBindResumeService::convertResumeVoToRecord);
}

} // namespace
