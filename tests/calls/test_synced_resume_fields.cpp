// Every field of a synchronised resume on its way in: the synchronisation
// service's value objects, converted to a record, saved to a real local
// database and loaded again.

#include <gtest/gtest.h>

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <deque>
#include <functional>
#include <string>

#include "SyncServiceClient.h"
#include "convert/SyncResumeConvert.h"
#include "data/localdb/LocalDbOpt.h"
#include "tests/support/TempAppDir.h"

using namespace SyncService;

namespace {

// One id ties the whole test together: it is the resume's own id, the resId of each part, and the
// key used to load the resume again. The generated fields are plain char pointers, hence the
// const_cast where it is assigned; writing through those pointers would be undefined behaviour.
const char* const kResumeId = "res-1";

// One value object of each kind, one entry in each list.
struct Vos
{
    // The resume points at the other members of this same object, so a Vos must not be copied or
    // moved: the copy's resume would still point into the source. The member names matter too,
    // because the row macros use them to reach an element, as in v.work.position.
    ns5__ResumeVo resume;
    ns5__JobSeekerVo seeker;
    ns5__WorkExperienceVo work;
    ns5__EducationalExperienceVo education;
    ns5__ProjectExperienceVo project;
    ns5__TrainExperienceVo train;
    ns5__LanguageSkillVo language;
    ns5__SkillVo skill;
    ns5__CertificateVo certificate;
    ns5__OtherVo other;
    ns5__ExpectIndustryVo industry;
    ns5__ExpectLocationsVo location;
    ns5__ExpectProfessionalVo professional;
    // The arrays the resume's lists point at.
    ns5__WorkExperienceVo* works[1] = {&work};
    // The generated lists are arrays of pointers, not of objects, so each part needs a small array
    // holding its address. As members they live exactly as long as the parts and the resume that
    // refer to them.
    ns5__EducationalExperienceVo* educations[1] = {&education};
    ns5__ProjectExperienceVo* projects[1] = {&project};
    ns5__TrainExperienceVo* trains[1] = {&train};
    ns5__LanguageSkillVo* languages[1] = {&language};
    ns5__SkillVo* skills[1] = {&skill};
    ns5__CertificateVo* certificates[1] = {&certificate};
    ns5__OtherVo* others[1] = {&other};
    ns5__ExpectIndustryVo* industries[1] = {&industry};
    ns5__ExpectLocationsVo* locations[1] = {&location};
    ns5__ExpectProfessionalVo* professionals[1] = {&professional};

    // Wires up everything but the values. After this the resume is complete but nearly empty, and
    // the rows fill in one element each.
    Vos()
    {
        resume.id = const_cast<char*>(kResumeId);
        resume.jobSeekerVo = &seeker;
        // Each list holds its one entry.
        const auto one = [](int& size, auto*& list, auto* entries) {
            // Size and list are taken by reference, so this writes into the resume's own fields.
            // Both are needed: the size tells a reader how many pointers to follow.
            size = 1;
            list = entries;
        };
        // A new kind of part needs a line here as well as its array. Without it the converted
        // record would have no entry of that kind, and the rows that read at(0) would have nothing
        // to read.
        one(resume.__sizeworkExperiences, resume.workExperiences, works);
        one(resume.__sizeeducationalExperiences, resume.educationalExperiences, educations);
        one(resume.__sizeprojectExperiences, resume.projectExperiences, projects);
        one(resume.__sizetrainExperiences, resume.trainExperiences, trains);
        one(resume.__sizelanguageSkills, resume.languageSkills, languages);
        one(resume.__sizeskills, resume.skills, skills);
        one(resume.__sizecertificates, resume.certificates, certificates);
        one(resume.__sizeothers, resume.others, others);
        one(resume.__sizeexpectIndustrys, resume.expectIndustrys, industries);
        one(resume.__sizeexpectLocations, resume.expectLocations, locations);
        one(resume.__sizeexpectProfessionals, resume.expectProfessionals, professionals);
        // The parts belong to the resume, as the server sends them.
        for (char** resId : {&work.resId, &education.resId, &project.resId, &train.resId, &language.resId, &skill.resId,
                             &certificate.resId, &other.resId, &industry.resId, &location.resId, &professional.resId})
            *resId = const_cast<char*>(kResumeId);
    }
};

// One element and the record field it must reach. The value given to the
// element is the row's own, so a field filled from the wrong element shows.
struct Row
{
    // Serves twice: it is part of the text given to the element, and it names the row when a check
    // fails.
    const char* name;
    // Gets a carrier for each kind of value and uses one of them. The setters store the address
    // they are given and copy nothing, so the caller must keep the values alive until the
    // conversion is done.
    std::function<void(Vos&, const std::string& text, int* number, double* real)> set;
    // Returns text for every kind, so the test can compare strings, numbers and reals in the same
    // way.
    std::function<std::string(const ResumeRecord&)> get;
    // Tells the test which of the three carriers the setter used and so which value to expect. It
    // has to agree with the setter; the macros below set both together.
    enum Kind { Text, Number, Real } kind = Text;
};

// Expected and actual reals pass through the same formatting, which has six decimals: 1.5 becomes
// "1.500000" on both sides. Differences beyond the sixth decimal would not show.
std::string realText(double d)
{
    return std::to_string(d);
}

// Builds a row for a text element. The element and the field are given separately because their
// names can differ, as with displaycert and displayCert, and because the field may be a longer
// path such as workExperiences.at(0).position. The name is joined from the first two arguments,
// here "work.position".
#define QK_TEXT(vo, element, field)                                                                                    \
    Row                                                                                                                \
    {                                                                                                                  \
#vo "." #element,                                                                                              \
            [](Vos & v, const std::string& s, int*,                                                                    \
               double*) { v.vo.element = const_cast<char*>(s.c_str()); }, [](const ResumeRecord&                       \
                                                                                 r) { return r.field; }, Row::Text     \
    }
// The same for whole numbers: the element gets the pointer itself, and the field is turned into
// text for the comparison.
#define QK_NUMBER(vo, element, field)                                                                                  \
    Row                                                                                                                \
    {                                                                                                                  \
#vo "." #element,                                                                                              \
            [](Vos & v, const std::string&, int* n,                                                                    \
               double*) { v.vo.element = n; }, [](const ResumeRecord& r) { return std::to_string(r.field); },          \
                                                                                                           Row::Number \
    }
// The same for reals. The getter must use realText, as the expected value does, or equal numbers
// could differ as text.
#define QK_REAL(vo, element, field)                                                                                    \
    Row                                                                                                                \
    {                                                                                                                  \
#vo "." #element,                                                                                              \
            [](Vos & v, const std::string&, int*,                                                                      \
               double* d) { v.vo.element = d; }, [](const ResumeRecord& r) { return realText(r.field); }, Row::Real    \
    }

// Both loops of the test go through this table, and the expected values are matched to it by
// index. It is built once and returned by const reference, so the order is the same each time.
const std::vector<Row>& rows()
{
    // A new field needs one row here, in any position. Values follow from the position: the first
    // row sends "v1-resume.annualBonus", the second "v2-resume.attentionFlag". As no two rows
    // share a value, a field filled from its neighbour's element fails.
    static const std::vector<Row> table = {
        QK_TEXT(resume, annualBonus, annualBonus),
        QK_TEXT(resume, attentionFlag, attentionFlag),
        QK_TEXT(resume, basicSalary, basicSalary),
        QK_TEXT(resume, companyPhone, companyPhone),
        QK_TEXT(resume, completeness, completeness),
        QK_TEXT(resume, countryOrRegion, countryOrRegion),
        QK_TEXT(resume, createTime, createTime),
        QK_TEXT(resume, currency, currency),
        QK_TEXT(resume, dutyTime, dutyTime),
        QK_TEXT(resume, email, email),
        QK_TEXT(resume, filePath, filePath),
        QK_TEXT(resume, hasAppendix, hasAppendix),
        QK_TEXT(resume, hasPhoto, hasPhoto),
        QK_TEXT(resume, hopeIndustry, hopeIndustry),
        QK_TEXT(resume, hopeProfessional, hopeProfessional),
        QK_TEXT(resume, housePhone, housePhone),
        QK_TEXT(resume, jobStatus, jobStatus),
        QK_TEXT(resume, keyWord, keyWord),
        QK_TEXT(resume, kind, kind),
        QK_TEXT(resume, lastModifyTime, lastModifyTime),
        QK_TEXT(resume, mobilePhone, mobilePhone),
        QK_TEXT(resume, photoPath, photoPath),
        QK_TEXT(resume, qq, qq),
        QK_TEXT(resume, resumeLanguageKind, resumeLanguageKind),
        QK_TEXT(resume, resumeName, resumeName),
        QK_TEXT(resume, resumeNo, resumeNo),
        QK_TEXT(resume, salaryExpectations, salaryExpectations),
        QK_TEXT(resume, selfEvaluation, selfEvaluation),
        QK_TEXT(resume, sourceFrom, sourceFrom),
        QK_TEXT(resume, stock, stock),
        QK_TEXT(resume, subsidiesOrGrants, subsidiesOrGrants),
        QK_TEXT(resume, tmpDovraId, tmpDovraId),
        QK_TEXT(resume, workKind, workKind),
        QK_TEXT(resume, workLocations, workLocations),
        QK_TEXT(resume, workLong, workLong),
        QK_TEXT(resume, yearSalary, yearSalary),

        QK_TEXT(seeker, address, jobSeekerVo.address),
        QK_TEXT(seeker, birthday, jobSeekerVo.birthday),
        QK_TEXT(seeker, certKind, jobSeekerVo.certKind),
        QK_TEXT(seeker, certNo, jobSeekerVo.certNo),
        QK_TEXT(seeker, displaycert, jobSeekerVo.displayCert),
        QK_TEXT(seeker, displayhomepage, jobSeekerVo.displayHomepage),
        QK_TEXT(seeker, email, jobSeekerVo.email),
        QK_TEXT(seeker, gender, jobSeekerVo.gender),
        QK_REAL(seeker, high, jobSeekerVo.high),
        QK_TEXT(seeker, homepage, jobSeekerVo.homepage),
        QK_TEXT(seeker, householdRegistrationIn, jobSeekerVo.householdRegistrationIn),
        QK_TEXT(seeker, id, jobSeekerVo.id),
        QK_TEXT(seeker, married, jobSeekerVo.married),
        QK_TEXT(seeker, mobilePhone, jobSeekerVo.mobilePhone),
        QK_TEXT(seeker, name, jobSeekerVo.name),
        QK_TEXT(seeker, nation, jobSeekerVo.nation),
        QK_TEXT(seeker, nowAddress, jobSeekerVo.nowAddress),
        QK_TEXT(seeker, politicalIdentity, jobSeekerVo.politicalIdentity),
        QK_TEXT(seeker, postCode, jobSeekerVo.postCode),
        QK_TEXT(seeker, tmpDovraId, jobSeekerVo.tmpDovraId),

        QK_TEXT(work, companyName, workExperiences.at(0).companyName),
        QK_TEXT(work, companyNature, workExperiences.at(0).companyNature),
        QK_TEXT(work, department, workExperiences.at(0).department),
        QK_TEXT(work, endDate, workExperiences.at(0).endDate),
        QK_TEXT(work, id, workExperiences.at(0).id),
        QK_NUMBER(work, industryKind, workExperiences.at(0).industryKind),
        QK_TEXT(work, isOverseas, workExperiences.at(0).isOverseas),
        QK_TEXT(work, isSecrecy, workExperiences.at(0).isSecrecy),
        QK_TEXT(work, mainResults, workExperiences.at(0).mainResults),
        QK_REAL(work, monthlySalary, workExperiences.at(0).monthlySalary),
        QK_TEXT(work, ofIndustry, workExperiences.at(0).ofIndustry),
        QK_TEXT(work, position, workExperiences.at(0).position),
        QK_NUMBER(work, positionKind, workExperiences.at(0).positionKind),
        QK_TEXT(work, provePeople, workExperiences.at(0).provePeople),
        QK_TEXT(work, reasonForLeaving, workExperiences.at(0).reasonForLeaving),
        QK_TEXT(work, reportTo, workExperiences.at(0).reportTo),
        QK_TEXT(work, scale, workExperiences.at(0).scale),
        QK_TEXT(work, startDate, workExperiences.at(0).startDate),
        QK_NUMBER(work, sumOfSubordinate, workExperiences.at(0).sumOfSubordinate),
        QK_TEXT(work, workDesc, workExperiences.at(0).workDesc),

        QK_TEXT(education, education, educationalExperiences.at(0).education),
        QK_TEXT(education, endDate, educationalExperiences.at(0).endDate),
        QK_TEXT(education, id, educationalExperiences.at(0).id),
        QK_TEXT(education, isOverseas, educationalExperiences.at(0).isOverseas),
        QK_TEXT(education, professional, educationalExperiences.at(0).professional),
        QK_TEXT(education, professionalDesc, educationalExperiences.at(0).professionalDesc),
        QK_TEXT(education, schoolName, educationalExperiences.at(0).schoolName),
        QK_TEXT(education, startDate, educationalExperiences.at(0).startDate),

        QK_TEXT(project, developTool, projectExperiences.at(0).developTool),
        QK_TEXT(project, endDate, projectExperiences.at(0).endDate),
        QK_TEXT(project, hardwareSetting, projectExperiences.at(0).hardwareSetting),
        QK_TEXT(project, id, projectExperiences.at(0).id),
        QK_TEXT(project, projectDesc, projectExperiences.at(0).projectDesc),
        QK_TEXT(project, projectName, projectExperiences.at(0).projectName),
        QK_TEXT(project, projectResponsibilities, projectExperiences.at(0).projectResponsibilities),
        QK_TEXT(project, softSetting, projectExperiences.at(0).softSetting),
        QK_TEXT(project, startDate, projectExperiences.at(0).startDate),

        QK_TEXT(train, detailDesc, trainExperiences.at(0).detailDesc),
        QK_TEXT(train, endDate, trainExperiences.at(0).endDate),
        QK_TEXT(train, getCert, trainExperiences.at(0).getCert),
        QK_TEXT(train, id, trainExperiences.at(0).id),
        QK_TEXT(train, isShow, trainExperiences.at(0).isShow),
        QK_TEXT(train, startDate, trainExperiences.at(0).startDate),
        QK_TEXT(train, trainingCourse, trainExperiences.at(0).trainingCourse),
        QK_TEXT(train, trainingLocations, trainExperiences.at(0).trainingLocations),
        QK_TEXT(train, trainingOrganization, trainExperiences.at(0).trainingOrganization),

        QK_TEXT(language, id, languageSkills.at(0).id),
        QK_TEXT(language, languageKind, languageSkills.at(0).languageKind),
        QK_TEXT(language, listeningSpeaking, languageSkills.at(0).listeningSpeaking),
        QK_TEXT(language, proficiency, languageSkills.at(0).proficiency),
        QK_TEXT(language, readingWriting, languageSkills.at(0).readingWriting),

        QK_TEXT(skill, id, skills.at(0).id),
        QK_TEXT(skill, proficiency, skills.at(0).proficiency),
        QK_TEXT(skill, skillDesc, skills.at(0).skillDesc),
        QK_NUMBER(skill, skillKind, skills.at(0).skillKind),
        QK_TEXT(skill, skillName, skills.at(0).skillName),
        QK_NUMBER(skill, usedMonth, skills.at(0).usedMonth),

        QK_TEXT(certificate, certDesc, certificates.at(0).certDesc),
        QK_TEXT(certificate, certKind, certificates.at(0).certKind),
        QK_TEXT(certificate, certName, certificates.at(0).certName),
        QK_TEXT(certificate, getDate, certificates.at(0).getDate),
        QK_TEXT(certificate, id, certificates.at(0).id),
        QK_TEXT(certificate, localPath, certificates.at(0).localPath),
        QK_TEXT(certificate, score, certificates.at(0).score),

        QK_TEXT(other, content, others.at(0).content),
        QK_TEXT(other, id, others.at(0).id),
        QK_TEXT(other, isShow, others.at(0).isShow),
        QK_TEXT(other, topicKind, others.at(0).topicKind),

        QK_TEXT(industry, expectIndustry, expectIndustrys.at(0).expectIndustry),
        QK_TEXT(industry, id, expectIndustrys.at(0).id),
        QK_NUMBER(industry, industryKind, expectIndustrys.at(0).industryKind),
        QK_TEXT(location, expectLocations, expectLocations.at(0).expectLocations),
        QK_TEXT(location, id, expectLocations.at(0).id),
        QK_TEXT(professional, expectProfessional, expectProfessionals.at(0).expectProfessional),
        QK_TEXT(professional, id, expectProfessionals.at(0).id),
        QK_NUMBER(professional, professionalKind, expectProfessionals.at(0).professionalKind),
    };
    return table;
}

#undef QK_TEXT
#undef QK_NUMBER
#undef QK_REAL

} // namespace

// Elements with no field of the record (the list entries' createTime, the
// "...Text" display variants, the resume's headline columns such as
// lastCompany) and the attachment lists, which the local database has no
// table for, are not part of this road.
TEST(SyncedResumeFields, EveryFieldReachesTheRecordAndSurvivesTheLocalDatabase)
{
    Vos vos;
    // The elements keep pointers into these containers while more values are added. A deque leaves
    // existing elements where they are on push_back; a vector could move them as it grows and
    // leave the earlier rows with dangling pointers.
    std::deque<std::string> texts;
    std::deque<int> numbers;
    std::deque<double> reals;
    std::vector<std::string> expected;
    for (const Row& row : rows()) {
        // Counts from 1 and is taken from the size of expected, so it is the row's position only
        // as long as every pass adds exactly one expected value.
        const int n = int(expected.size()) + 1;
        texts.push_back(std::string("v") + std::to_string(n) + "-" + row.name);
        // Every row adds a value of each kind, used or not, which keeps the setter call the same
        // for all of them. The offset of 1000 keeps the whole numbers away from small defaults
        // such as 0 or 1.
        numbers.push_back(1000 + n);
        // Halves have an exact binary form, so the value can go through the database and back
        // without rounding: the first row would be 1.5, the second 2.5.
        reals.push_back(n + 0.5);
        // Must come after the three push_back calls, because it hands over the addresses of the
        // values just added.
        row.set(vos, texts.back(), &numbers.back(), &reals.back());
        expected.push_back(row.kind == Row::Text     ? texts.back()
                           : row.kind == Row::Number ? std::to_string(numbers.back())
                                                     : realText(reals.back()));
    }

    ResumeRecord converted;
    // All setters have run by now. The record made here is used twice: it is checked itself, and
    // it is what gets saved.
    convertResumeVoToRecord(converted, &vos.resume);

    TempAppDir app;
    // The database is a copy in the temporary folder, so saving here does not change the one from
    // the build.
    ASSERT_TRUE(app.copyFromBuild("qk_db_local.db"));
    LocalDbOpt db;
    ASSERT_TRUE(db.open());
    db.setCurrentUser({"acc-1", "hr-1", "hr-1"});
    ASSERT_TRUE(db.saveResume(converted, 3));
    // A new record, not the converted one, so that every value found in it must have come from the
    // database.
    ResumeRecord loaded;
    ASSERT_TRUE(db.loadResume(kResumeId, loaded));
    db.close();

    // Stops the test before the getters reach for entry 0 of a list that may be empty. It also
    // catches a work experience that was saved or loaded twice.
    ASSERT_EQ(loaded.workExperiences.size(), 1u);
    for (size_t i = 0; i < rows().size(); ++i) {
        const Row& row = rows()[i];
        // The two checks tell where a field got lost. If both fail, the conversion missed it; if
        // only the second fails, saving or loading did.
        EXPECT_EQ(row.get(converted), expected[i]) << row.name << " converted";
        EXPECT_EQ(row.get(loaded), expected[i]) << row.name << " saved and loaded";
    }
}

// A database file made before the columns of the secrecy flag, the monthly
// salary and the temporary ids gets them when it is opened, and keeps what
// it held.
TEST(SyncedResumeFields, AnOlderDatabaseFileGainsTheColumns)
{
    TempAppDir app;
    ASSERT_TRUE(app.copyFromBuild("qk_db_local.db"));
    {
        // Opened under its own connection name and inside a block: the handle and the query must
        // be gone before removeDatabase is called, since Qt warns about a connection that is still
        // in use.
        QSqlDatabase old = QSqlDatabase::addDatabase("QSQLITE", "older");
        old.setDatabaseName(app.filePath("qk_db_local.db"));
        ASSERT_TRUE(old.open());
        QSqlQuery q(old);
        // The statements run one at a time because the SQLite driver takes a single statement per
        // exec. The last one is not a drop: it adds a row while the columns are missing, so that
        // row really dates from before they are added again.
        for (const char* drop :
             {"ALTER TABLE JS_Resume DROP COLUMN tmp_dovra_id", "ALTER TABLE JS_Job_Seeker DROP COLUMN tmp_dovra_id",
              "ALTER TABLE JS_Work_Experience DROP COLUMN is_secrecy",
              "ALTER TABLE JS_Work_Experience DROP COLUMN monthly_salary",
              "INSERT INTO JS_Work_Experience (id, res_id, company_name) VALUES ('w-old', 'r-old', 'kept')"})
            ASSERT_TRUE(q.exec(drop)) << drop;
        old.close();
    }
    // Drops the connection completely, so from here on the file is used through LocalDbOpt alone.
    QSqlDatabase::removeDatabase("older");

    LocalDbOpt db;
    // This is the step being tested. Opening has to add the dropped columns; the save and the two
    // loads below then show that they can be written and read.
    ASSERT_TRUE(db.open());
    db.setCurrentUser({"acc-1", "hr-1", "hr-1"});
    ResumeRecord r;
    r.id = "r-new";
    r.tmpDovraId = "tmp-1";
    WorkExperienceRecord w;
    w.id = "w-new";
    // The part must carry the id of its resume, since parts are looked up by that id when they are
    // loaded.
    w.resId = "r-new";
    w.isSecrecy = "1";
    w.monthlySalary = 12345.67;
    r.workExperiences.push_back(w);
    ASSERT_TRUE(db.saveResume(r, 3));
    // Two records for two questions: the first shows that new values go through the added columns,
    // the second that the row from before is still there.
    ResumeRecord loaded, older;
    ASSERT_TRUE(db.loadResume("r-new", loaded));
    // The old row was inserted without a resume of its own, so there is no r-old to load as a
    // whole. Reading just its work experiences avoids the need for one.
    db.loadWorkExperiences("r-old", older);
    db.close();
    EXPECT_EQ(loaded.tmpDovraId, "tmp-1");
    ASSERT_EQ(loaded.workExperiences.size(), 1u);
    EXPECT_EQ(loaded.workExperiences[0].isSecrecy, "1");
    // This amount has no exact binary form, so the comparison allows for the last few bits; the
    // halves in the first test did not need that.
    EXPECT_DOUBLE_EQ(loaded.workExperiences[0].monthlySalary, 12345.67);
    // Exactly one entry also shows that the new resume's work experience, which sits in the same
    // table, is not returned for r-old.
    ASSERT_EQ(older.workExperiences.size(), 1u);
    EXPECT_EQ(older.workExperiences[0].companyName, "kept");
    // The row was written when the column did not exist, so its flag was never set. It must read
    // as "0" and not as an empty text.
    EXPECT_EQ(older.workExperiences[0].isSecrecy, "0");
}
