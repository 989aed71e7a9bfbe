// The resume section editor shared by the resume editor pages: the section
// saves with their checks, the texts written into the page and the blank
// entries, against the shipped local database's code lists.
#include "pages/common/ResumeSectionEditor.h"

#include "app/framework/AppContext.h"
#include "app/widgets/MsgBox.h"
#include "convert/QtText.h"
#include "convert/RecordText.h"
#include "convert/ResumeRecords.h"
#include "data/center/DataCenterOpt.h"
#include "tests/support/TempAppDir.h"
#include "tests/support/TestText.h"

#include <QFile>
#include <QMetaMethod>
#include <QRegularExpression>
#include <QWebFrame>
#include <QWebPage>
#include <gtest/gtest.h>

namespace {

std::string s8(const char* s)
{
    return std::string(s);
}

struct Call
{
    QString function;
    QStringList args;
};

class SectionEditor : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        dir = new TempAppDir;
        ASSERT_TRUE(dir->copyFromBuild(u("qk_db_local.db")));
        ASSERT_TRUE(dir->copyFromBuild(u("ini/ui.xml")));
        ASSERT_TRUE(AppContext::instance().init());
        DataCenterOpt::instance()->loadCodeTables();
    }
    static void TearDownTestSuite()
    {
        AppContext::instance().shutdown();
        delete dir;
    }
    void SetUp() override
    {
        MsgBox::clearShownBoxes();
        MsgBox::Seam::setAutoAnswer(1);
        resume.id = "r-1";
        editor.resume = &resume;
    }
    void TearDown() override { MsgBox::Seam::clearAutoAnswer(); }

    QStringList tips() const
    {
        QStringList out;
        for (const MsgBoxRecord& b : MsgBox::shownBoxes())
            out << b.text;
        return out;
    }
    // The last call of a function; its arguments.
    QStringList lastArgs(const QString& function) const
    {
        for (int i = calls.size() - 1; i >= 0; --i) {
            if (calls[i].function == function)
                return calls[i].args;
        }
        return {};
    }
    // A list text read as the page reads it (an object literal).
    static QVariant field(const QString& listText, const QString& expr)
    {
        QWebPage page;
        return page.mainFrame()->evaluateJavaScript(u("(function(){var d=") + listText + u(";return ") + expr
                                                    + u(";})()"));
    }

    static TempAppDir* dir;
    QVector<Call> calls;
    ResumeRecord resume;
    ResumeSectionEditor editor{[this](const QString& f, const QStringList& a) { calls.append({f, a}); }};
};
TempAppDir* SectionEditor::dir = nullptr;

} // namespace

TEST_F(SectionEditor, FormTextsAreCutIntoEntriesAndFields)
{
    QMap<QString, QString> f;
    ResumeSectionEditor::parseFields(u("name:王^*^time:10:30^*^:x^*^bad^*^name:李^*^empty:"), f);
    EXPECT_EQ(f.value(u("name")), u("李"));
    EXPECT_EQ(f.value(u("time")), u("10:30"));
    EXPECT_TRUE(f.contains(u("empty")));
    EXPECT_EQ(f.size(), 3);

    QStringList entries{u("kept")};
    ResumeSectionEditor::splitEntries(u("@*@a@*@@*@b"), entries);
    EXPECT_EQ(entries, (QStringList{u("kept"), u("a"), u("b")}));
}

TEST_F(SectionEditor, BaseInformationIsCheckedInOrderAndStoredWhole)
{
    const QString good = u("resumeName:张伟的简历^*^jsName:张伟^*^nowAddress:0101^*^mobilephone:13800138000"
                           "^*^email:zw@example.com^*^gender:1");
    struct Case
    {
        const char* change;
        const char* message;
    };
    const Case cases[] = {
        {"^*^resumeName:", "请输入简历名称!"},
        {"^*^jsName:", "请输入姓名!"},
        {"^*^nowAddress:", "请输入现居地!"},
        {"^*^mobilephone:", "请输入手机号码!"},
        {"^*^mobilephone:12345", "手机号码输入有误,请重新输入!"},
        {"^*^email:", "请输入电子邮箱!"},
        {"^*^email:zw@", "邮箱输入有误,请重新输入!"},
    };
    for (const Case& c : cases) {
        MsgBox::clearShownBoxes();
        calls.clear();
        EXPECT_FALSE(editor.saveBaseInfo(good + u(c.change), true)) << c.change;
        EXPECT_EQ(tips(), QStringList{u(c.message)}) << c.change;
        // The page is told the field to show the recruiter.
        const QString key = u(c.change).mid(3).section(QLatin1Char(':'), 0, 0);
        EXPECT_EQ(lastArgs(u("markField")), (QStringList{u("base"), u("0"), key})) << c.change;
        EXPECT_TRUE(resume.resumeName.empty()) << "nothing stored after a failed check";
    }

    MsgBox::clearShownBoxes();
    EXPECT_TRUE(editor.saveBaseInfo(u("mobilephone:12345^*^height:172.5^*^blog:http://a.b/c?x=1:2"), false));
    EXPECT_TRUE(tips().isEmpty());
    EXPECT_EQ(resume.mobilePhone, "12345");
    EXPECT_EQ(resume.jobSeekerVo.mobilePhone, "12345");
    EXPECT_DOUBLE_EQ(resume.jobSeekerVo.high, 172.5);
    EXPECT_EQ(resume.jobSeekerVo.homepage, "http://a.b/c?x=1:2");
    EXPECT_EQ(resume.jobSeekerVo.gender, ""); // every key is written, missing ones empty
    EXPECT_TRUE(editor.saveBaseInfo(u("height:abc"), false));
    EXPECT_DOUBLE_EQ(resume.jobSeekerVo.high, 0.0);
}

// An imported number of years that no range names stands in its order in
// the 工作年限 choice, not after "10年以上"; another text goes last.
// A number of years kept as it was imported is the range that holds it,
// as the window, the print and the statistics name it, and goes back as
// it is stored; a text of no number stays, last.
TEST_F(SectionEditor, AnImportedNumberOfYearsIsTheRangeThatHoldsIt)
{
    struct Case
    {
        const char* workLong;
        const char* shown; // the choice selected
        const char* names; // every choice
    };
    const char* const ranges = "无工作经验|1年|2年|3-4年|5-7年|8-9年|10年以上";
    for (const Case& c : {Case{"6", "5-7年", ranges}, Case{"9", "8-9年", ranges}, Case{"12", "10年以上", ranges},
                          Case{"约五年", "约五年", "无工作经验|1年|2年|3-4年|5-7年|8-9年|10年以上|约五年"}}) {
        calls.clear();
        resume.workLong = c.workLong;
        editor.writeBasicInfo();
        const QString list = lastArgs(u("setBasicInfo1")).value(8);
        const auto rows = [&](const char* what) {
            return field(list, u("d.rows.map(function (r) { return %1; }).join('|')").arg(u(what))).toString();
        };
        EXPECT_EQ(u(c.names), rows("r.name")) << c.workLong;
        EXPECT_EQ(u(c.shown), field(list, u("d.rows.filter(function (r) { return r.selected; })[0].name")).toString())
            << c.workLong;
        EXPECT_EQ(u(c.workLong), field(list, u("d.rows.filter(function (r) { return r.selected; })[0].key")).toString())
            << c.workLong;
    }
}

TEST_F(SectionEditor, TypedTextIsKeptPageSafeAndComesBackAsTyped)
{
    const QString hostile = u("<script>alert(\"x\")</script> O'Neil \\ a&b\xe2\x80\xa8z");
    ASSERT_TRUE(editor.saveBaseInfo(u("resumeName:") + hostile, false));
    ASSERT_TRUE(editor.saveSelfEvaluation(u("selfEvlation:") + hostile));
    // Stored as the converters store record text: markup escaped.
    EXPECT_EQ(qk::toQString(resume.resumeName).indexOf(u("<script")), -1);
    EXPECT_EQ(fromRecordTextToQString(resume.resumeName), hostile);

    editor.writeBasicInfo();
    editor.writeSelfEvaluation();
    // What the page receives is the record text, and a script string of it
    // ends nowhere early.
    EXPECT_EQ(lastArgs(u("setBasicInfo1")).value(0), qk::toQString(resume.resumeName));
    EXPECT_EQ(lastArgs(u("setSelfEvlation")).value(0), qk::toQString(resume.selfEvaluation));
}

TEST_F(SectionEditor, JobIntentSplitsCodedValuesAndRenewsIds)
{
    ASSERT_TRUE(editor.saveJobIntent(u("expectIndustry:12:3405;;abc;x:3405;:3405^*^expectPosition:4:1203"
                                       "^*^expectWorkDistrict:0101;0202;^*^expectSalary:3^*^workTime:2")));
    ASSERT_EQ(resume.expectIndustrys.size(), 4u);
    const std::pair<int, const char*> expected[] = {{12, "3405"}, {-1, "abc"}, {0, "3405"}, {-1, ":3405"}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(resume.expectIndustrys[i].industryKind, expected[i].first) << i;
        EXPECT_EQ(resume.expectIndustrys[i].expectIndustry, s8(expected[i].second)) << i;
        EXPECT_EQ(resume.expectIndustrys[i].resId, "r-1");
    }
    ASSERT_EQ(resume.expectLocations.size(), 2u);
    EXPECT_EQ(resume.expectProfessionals.at(0).professionalKind, 4);
    EXPECT_EQ(resume.salaryExpectations, "3");
    EXPECT_EQ(resume.dutyTime, "2");
    const std::string firstId = resume.expectLocations[0].id;
    ASSERT_TRUE(editor.saveJobIntent(u("expectWorkDistrict:0101")));
    EXPECT_NE(resume.expectLocations.at(0).id, firstId);
    EXPECT_TRUE(resume.expectIndustrys.empty());

    // Back to the page: free text as "|text;", coded entries as pairs.
    resume.expectProfessionals.clear();
    ExpectProfessionalRecord free;
    free.expectProfessional = "X";
    resume.expectProfessionals.push_back(free);
    editor.writeJobIntent();
    EXPECT_EQ(lastArgs(u("expectIntent")).value(0), u("|X;"));
    EXPECT_EQ(lastArgs(u("expectIntent")).value(2), QString());
    EXPECT_EQ(lastArgs(u("expectIntent")).size(), 6);
}

TEST_F(SectionEditor, ListSavesCheckEveryEntryAndNameEveryMissingFieldAtOnce)
{
    auto work = [](int n, bool dept) {
        QString t = QStringLiteral("id:w%1^*^workStartTime:2020-01-01^*^companyName:C%1^*^workComNature:1"
                                   "^*^workDesc:d:e")
                        .arg(n);
        return dept ? t + u("^*^workDept:D") : t;
    };
    const QString five = QStringList{work(1, true), work(2, true), work(3, false), work(4, true), work(5, true)}.join(
        u("@*@"));
    EXPECT_FALSE(editor.saveWork(five, true));
    EXPECT_EQ(tips(), QStringList{u("请填写所在部门!")});
    // The page marks the field of the third entry (index 2); the record
    // keeps every entry as typed.
    EXPECT_EQ(lastArgs(u("markField")), (QStringList{u("work"), u("2"), u("workDept")}));
    ASSERT_EQ(resume.workExperiences.size(), 5u);
    EXPECT_EQ(resume.workExperiences[1].id, "w2");
    EXPECT_EQ(resume.workExperiences[0].workDesc, "d:e");

    // An entry lacking three fields names all three at once, the first marked.
    calls.clear();
    MsgBox::clearShownBoxes();
    EXPECT_FALSE(editor.saveWork(u("id:w1^*^workStartTime:2020-01-01^*^companyName:C"), true));
    EXPECT_EQ(lastArgs(u("markField")), (QStringList{u("work"), u("0"), u("workComNature")}));
    EXPECT_EQ(tips(), QStringList{u("请完善公司信息：请选择公司性质!\n请填写所在部门!\n请输入工作描述!")});
    // Several entries lacking something: each named by its number, in one
    // message, the first of them marked.
    calls.clear();
    MsgBox::clearShownBoxes();
    EXPECT_FALSE(editor.saveWork(
        QStringList{work(1, true), u("id:w2^*^workStartTime:2020-01-01^*^companyName:C"), work(3, false)}.join(
            u("@*@")),
        true));
    EXPECT_EQ(lastArgs(u("markField")), (QStringList{u("work"), u("1"), u("workComNature")}));
    EXPECT_EQ(tips(), QStringList{u("第2条：请完善公司信息：请选择公司性质! 请填写所在部门! 请输入工作描述!\n"
                                    "第3条：请填写所在部门!")});

    // Unchecked, an entry without fields keeps the record's defaults but
    // the keys it lacks; an empty text empties the list.
    ASSERT_TRUE(editor.saveWork(u("nothing"), false));
    ASSERT_EQ(resume.workExperiences.size(), 1u);
    const WorkExperienceRecord& blank = resume.workExperiences[0];
    EXPECT_EQ(blank.resId, "r-1");
    EXPECT_EQ(blank.isSecrecy, "0");
    EXPECT_EQ(blank.isOverseas, "");
    EXPECT_EQ(blank.industryKind, -1);
    EXPECT_EQ(blank.positionKind, -1);
    EXPECT_DOUBLE_EQ(blank.monthlySalary, 0.0);
    EXPECT_TRUE(editor.saveWork(QString(), true));
    EXPECT_TRUE(resume.workExperiences.empty());

    // The position: a picked "category:code" wins over the text typed.
    struct Case
    {
        const char* fields;
        int kind;
        const char* position;
    };
    for (const Case& c : {Case{"workPositionType:4:1203^*^workPosition:typed", 4, "1203"},
                          Case{"workPositionType:^*^workPosition:typed", -1, "typed"},
                          Case{"workPositionType:1203^*^workPosition:typed", -1, "typed"}}) {
        ASSERT_TRUE(editor.saveWork(u(c.fields), false));
        EXPECT_EQ(resume.workExperiences.at(0).positionKind, c.kind) << c.fields;
        EXPECT_EQ(resume.workExperiences.at(0).position, s8(c.position)) << c.fields;
    }
}

TEST_F(SectionEditor, EachListSectionChecksItsOwnFields)
{
    struct Case
    {
        std::function<bool(const QString&, bool)> save;
        const char* entry;
        const char* message; // "" = no check fails
        const char* field;   // the section and field the page marks
    };
    const Case cases[] = {
        {[this](const QString& t, bool c) { return editor.saveProjects(t, c); }, "projectName:P",
         "请选择项目开始时间!\n请填写项目描述!\n请填写责任描述!", "project proStartTime"},
        {[this](const QString& t, bool c) { return editor.saveEducation(t, c); }, "eduStartTime:2010-09-01",
         "请填写学校名称!\n请填写专业!", "education schoolName"},
        {[this](const QString& t, bool c) { return editor.saveEducation(t, c); }, "schoolName:1",
         "请教育经历开始时间!\n请填写专业!", "education eduStartTime"},
        {[this](const QString& t, bool) { return editor.saveLanguages(t); }, "bad", "", ""},
        {[this](const QString& t, bool c) { return editor.saveTraining(t, c); },
         "tStartTime:2019-01-01^*^trainingOrganization:O^*^trainingCourse:C", "请填写获得的证书!", "training getCert"},
        {[this](const QString& t, bool c) { return editor.saveItSkills(t, c); }, "skillName:5:^*^usedMonth:12",
         "请选择IT技能!", "itSkill skillName"},
        // A skill a file named (no list's) may say no time; one it says is a number.
        {[this](const QString& t, bool c) { return editor.saveItSkills(t, c); },
         "skillName:-1:C++ 精通^*^usedMonth:", "", ""},
        {[this](const QString& t, bool c) { return editor.saveItSkills(t, c); }, "skillName:-1:C++^*^usedMonth:x",
         "IT技能使用时间输入错误!", "itSkill usedMonth"},
        {[this](const QString& t, bool c) { return editor.saveItSkills(t, c); },
         "skillName:^*^usedMonth:", "请选择IT技能!\nIT技能使用时间输入错误!", "itSkill skillName"},
        {[this](const QString& t, bool c) { return editor.saveItSkills(t, c); }, "skillName:5:301^*^usedMonth:abc",
         "IT技能使用时间输入错误!", "itSkill usedMonth"},
        {[this](const QString& t, bool c) { return editor.saveOthers(t, c); }, "topic:1", "请完善附加信息内容!",
         "other content"},
        {[this](const QString& t, bool c) { return editor.saveCertificates(t, c); }, "getDate:2019-01-01",
         "请填写证书名称!", "cert certName"},
    };
    for (const Case& c : cases) {
        MsgBox::clearShownBoxes();
        calls.clear();
        const bool refused = *c.message != '\0';
        EXPECT_EQ(c.save(u(c.entry), true), !refused) << c.entry;
        EXPECT_EQ(tips(), refused ? QStringList{u(c.message)} : QStringList()) << c.entry;
        const QStringList marked = lastArgs(u("markField"));
        EXPECT_EQ(marked.isEmpty() ? QString() : marked.value(0) + u(" ") + marked.value(2), u(c.field)) << c.entry;
        EXPECT_EQ(marked.value(1), refused ? u("0") : QString()) << c.entry;
        EXPECT_TRUE(c.save(u(c.entry), false)) << c.entry; // unchecked it is always kept
    }
    EXPECT_EQ(resume.skills.at(0).usedMonth, 0);
    EXPECT_EQ(resume.skills.at(0).skillKind, 5);
    EXPECT_EQ(resume.languageSkills.size(), 1u);
}

// A new training or additional-information entry shows in the resume
// unless the recruiter unticks it; a salary or a time not on file is an
// empty field; a skill a file named shows its text and goes back as it is.
TEST_F(SectionEditor, NewEntriesShowAndWhatAFileGaveGoesBackAsItIs)
{
    editor.writeList(ResumeSectionEditor::Other, true);
    editor.writeList(ResumeSectionEditor::Training, true);
    EXPECT_EQ(u("1"), field(lastArgs(u("setOther")).value(0), u("d.rows[0].isShow")).toString());
    EXPECT_EQ(u("1"), field(lastArgs(u("setTrainingExp")).value(0), u("d.rows[0].isShow")).toString());

    resume.workExperiences = {WorkExperienceRecord()};
    editor.writeList(ResumeSectionEditor::Work, false);
    EXPECT_EQ(QString(), field(lastArgs(u("setWorkLong")).value(0), u("d.rows[0].salary")).toString());

    SkillRecord skill;
    skill.id = "s-1";
    skill.skillKind = -1;
    skill.skillName = "C++：精通，5年";
    resume.skills = {skill};
    editor.writeList(ResumeSectionEditor::ItSkill, false);
    const QString pair = field(lastArgs(u("setItTech")).value(0), u("d.rows[0].skillName")).toString();
    EXPECT_EQ(u("-1:C++：精通，5年|C++：精通，5年"), pair);
    // The page sends the choice's key back.
    ASSERT_TRUE(editor.saveItSkills(u("id:s-1^*^skillName:") + pair.section(QLatin1Char('|'), 0, 0)
                                        + u("^*^usedMonth:^*^skillProficiency:"),
                                    true));
    ASSERT_EQ(1u, resume.skills.size());
    EXPECT_EQ(-1, resume.skills[0].skillKind);
    EXPECT_EQ("C++：精通，5年", resume.skills[0].skillName);
}

TEST_F(SectionEditor, ListTextsBlankEntriesAndDeletes)
{
    editor.writeList(ResumeSectionEditor::Project, false);
    EXPECT_EQ(lastArgs(u("setProjectExp")), QStringList{u("{total:0,pagesize:0,pageno:1,totalpages:1,rows:[]}")});

    editor.writeList(ResumeSectionEditor::ItSkill, true);
    editor.writeList(ResumeSectionEditor::ItSkill, true);
    ASSERT_EQ(resume.skills.size(), 2u);
    EXPECT_NE(resume.skills[0].id, resume.skills[1].id);
    EXPECT_EQ(resume.skills[1].resId, "r-1");
    const QString skills = lastArgs(u("setItTech")).value(0);
    EXPECT_EQ(field(skills, u("d.total")).toInt(), 2);
    EXPECT_EQ(field(skills, u("d.rows[1].skillName")).toString(), QString()); // no kind: no name
    EXPECT_EQ(field(skills, u("d.rows[1].usedMonth")).toString(), QString()); // none said: an empty field
    EXPECT_TRUE(field(skills, u("d.rows[0].proficiency.rows.length > 0")).toBool());

    // Deleting: an unknown id sends the list unchanged; of two entries with
    // one id, only the first goes.
    resume.skills[1].id = resume.skills[0].id;
    resume.skills[1].usedMonth = 7;
    calls.clear();
    editor.removeEntry(ResumeSectionEditor::ItSkill, u("unknown"));
    EXPECT_EQ(resume.skills.size(), 2u);
    EXPECT_EQ(calls.size(), 1);
    editor.removeEntry(ResumeSectionEditor::ItSkill, qk::toQString(resume.skills[0].id));
    ASSERT_EQ(resume.skills.size(), 1u);
    EXPECT_EQ(resume.skills[0].usedMonth, 7);

    // A work entry without the overseas flag is sent, and kept, as "0";
    // numbers in their page forms.
    WorkExperienceRecord w;
    w.isOverseas.clear();
    w.monthlySalary = 5000.0;
    resume.workExperiences = {w};
    resume.jobSeekerVo.high = 172.6;
    editor.writeList(ResumeSectionEditor::Work, false);
    editor.writeBasicInfo();
    const QString work = lastArgs(u("setWorkLong")).value(0);
    EXPECT_EQ(field(work, u("d.rows[0].wOversea")).toString(), u("0"));
    EXPECT_EQ(field(work, u("d.rows[0].salary")).toString(), u("5000"));
    EXPECT_EQ(resume.workExperiences[0].isOverseas, "0");
    EXPECT_EQ(lastArgs(u("setBasicInfo1")).value(4), u("173"));
    EXPECT_EQ(lastArgs(u("setBasicInfo1")).size(), 9);
    EXPECT_EQ(lastArgs(u("setBasicInfo2")).size(), 8);

    // The whole editor: every section, the other entries too (the page
    // sends back only what it shows).
    calls.clear();
    editor.refresh();
    QStringList order;
    for (const Call& c : calls)
        order << c.function;
    EXPECT_EQ(order, (QStringList{u("setBasicInfo1"), u("setBasicInfo2"), u("expectIntent"), u("setSelfEvlation"),
                                  u("setWorkLong"), u("setProjectExp"), u("setEducationExp"), u("setLangSkill"),
                                  u("setTrainingExp"), u("setItTech"), u("setCertificate"), u("setOther")}));

    // Without a resume nothing is written and nothing is saved.
    editor.resume = nullptr;
    calls.clear();
    editor.refresh();
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_FALSE(editor.saveOthers(u("content:x"), false));
}

// The editor script's calls on the section editor are its slots, with the
// number of arguments the script passes: a renamed slot or a slot the
// script calls by a name the editor lacks fails here, not in front of a
// recruiter.
TEST_F(SectionEditor, TheEditorScriptCallsTheEditorsSlots)
{
    ASSERT_TRUE(dir->copyFromBuild(u("html/js/rsmEditor.js")));
    QFile file(dir->filePath(u("html/js/rsmEditor.js")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString script = QString::fromUtf8(file.readAll());
    // The list sections' slots by name (LISTS: save, add, del) and the
    // single sections' saves.
    QMap<QString, int> called;
    const QRegularExpression table(u("\\b(save|add|del):\\s*'(\\w+)'"));
    for (auto it = table.globalMatch(script); it.hasNext();) {
        const auto m = it.next();
        called[m.captured(2)] = m.captured(1) == u("save") ? 2 : m.captured(1) == u("del") ? 1 : 0;
    }
    const QRegularExpression direct(u("\\bo\\.(save\\w+)\\("));
    for (auto it = direct.globalMatch(script); it.hasNext();)
        called[it.next().captured(1)] = 2;
    EXPECT_EQ(27, called.size()) << QStringList(called.keys()).join(u(",")).toStdString();

    const QMetaObject& meta = ResumeSectionEditor::staticMetaObject;
    for (auto it = called.constBegin(); it != called.constEnd(); ++it) {
        bool found = false;
        for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
            const QMetaMethod m = meta.method(i);
            found = found
                    || (m.methodType() == QMetaMethod::Slot && m.access() == QMetaMethod::Public
                        && QString::fromLatin1(m.name()) == it.key() && m.parameterCount() == it.value());
        }
        EXPECT_TRUE(found) << it.key().toStdString() << " with " << it.value() << " arguments";
    }
}
