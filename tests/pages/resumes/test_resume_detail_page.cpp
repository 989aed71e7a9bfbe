// The resume window ("rsmDetail") with its page object, logged in as
// hr_demo against the stand-in server and its file server: opened as the
// lists open it, every section of a whole resume, media played from a local
// copy, the source file opened by the desktop, evaluations, the recruitment
// steps of an applicant, hostile texts as text, and the shared resume
// actions (favourites, talent pool, the outside sites' questions).
#include "tests/pages/PageHarness.h"

#include "StandinRecord.h"
#include "app/framework/DesktopOpen.h"
#include "pages/resumes/DetailDialogs.h"
#include "app/framework/HtmlWidget.h"
#include "app/framework/PageText.h"
#include "app/framework/HtmlWidgetModel.h"
#include "app/widgets/MsgBox.h"
#include "app/widgets/NormalButton.h"
#include "convert/ColleagueName.h"
#include "data/center/DataCenterOpt.h"
#include "pages/common/Obj_Normal.h"
#include "pages/common/ResumeRows.h"
#include "convert/QtText.h"
#include "convert/RecordText.h"
#include "convert/SearchRecords.h"
#include "data/localdb/CodeItem.h"
#include "pages/account/Obj_Preview.h"
#include "pages/positions/Obj_PosInfo.h"
#include "pages/positions/Obj_PosSel.h"
#include "pages/resumes/Obj_FavoriteSel.h"
#include "pages/resumes/Obj_RsmEdit.h"
#include "pages/resumes/Obj_RsmShow.h"
#include "pages/resumes/PoolResumeEditing.h"
#include "pages/resumes/ResumeActions.h"
#include "tests/pages/positions/RelayedPlatform.h"
#include "platform/ProcessControl.h"
#include "tests/support/TestText.h"

#include <QApplication>
#include <QClipboard>
#include <QMouseEvent>
#include <QWebView>
#include <algorithm>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace qk::test;
using qk::toQString;

namespace {
const char* const kOwner = "h0000000-0000-4000-8000-000000000001";
const char* const kZhaoMin = "r5000000-0000-4000-8000-000000000001";  // hr_demo's pool, every section
const char* const kChenJing = "r0000000-0000-4000-8000-000000000601"; // the platform's, contact hidden
const char* const kFengXue = "r0000000-0000-4000-8000-000000000607";  // applied to the Java position
const char* const kWuHao = "r0000000-0000-4000-8000-000000000604";    // the platform's, 男, 广州市
const char* const kJavaPosition = "p0000000-0000-4000-8000-000000000605";
const char* const kSpare = "k5000000-0000-4000-8000-000000000007";     // 备用
const char* const kFavourite = "fc000000-0000-4000-8000-000000000812"; // 技术 & 研发

ResumeRecord resumeWithId(const char* id)
{
    ResumeRecord r;
    r.id = id;
    return r;
}

// The text of the resume's print document as 打印 and 导出 PDF fetch it,
// white space dropped (the page's line breaks fall anywhere); empty when
// there is none.
QString printedText(DataCenterOpt* dc, const ResumeRecord& resume)
{
    QVector<QString> paths;
    if (dc->getPrintDocument({resume}, paths) != 0 || paths.isEmpty())
        return QString();
    QProcess pdftotext;
    pdftotext.start(u("pdftotext"), {u("-enc"), u("UTF-8"), paths.first(), u("-")});
    pdftotext.waitForFinished(60000);
    QFile::remove(paths.first());
    return QString::fromUtf8(pdftotext.readAllStandardOutput()).remove(QRegularExpression(u("\\s+")));
}

class ResumeDetail : public ::testing::Test
{
protected:
    void SetUp() override
    {
        HtmlWidgetModelEx::Seam::setAutoAnswer(0); // a window nobody drives is skipped
        ASSERT_TRUE(files.ok());
        ASSERT_TRUE(client.ok()) << client.error().toStdString();
    }
    void TearDown() override
    {
        if (resumeDetailWindow())
            resumeDetailWindow()->OnClose();
        HtmlWidgetModelEx::Seam::clearQueue();
        HtmlWidgetModelEx::Seam::clearAutoAnswer();
        platform::stopProgram(u("vidra_Player"), 1000, 2000);
    }
    // Drives a dialog as a user would; it is closed afterwards whatever the
    // checks found, so a failure never leaves a modal loop waiting.
    template <class Dialog>
    static std::function<void(Dialog*)> drive(std::function<void(PageView&)> steps)
    {
        return [steps](Dialog* dlg) {
            {
                PageView page(dlg->widget());
                if (page.waitLoaded())
                    steps(page);
                else
                    ADD_FAILURE() << "the dialog's page did not load";
            }
            if (dlg->isVisible())
                dlg->OnClose();
        };
    }
    // The modeless window as the lists open it, and its page.
    std::unique_ptr<PageView> open(const ResumeRecord& resume)
    {
        showResumeDetail(resume);
        if (!resumeDetailWindow())
            return nullptr;
        std::unique_ptr<PageView> page(new PageView(resumeDetailWindow()->widget()));
        if (!page->waitLoaded() || !page->waitFor(u("document.getElementById('name').textContent != ''")))
            return nullptr;
        return page;
    }
    QStringList shownSince(int from) const { return QuietDialogs::shownTexts().mid(from); }

    QuietDialogs quiet;
    FileServer files;
    OnlineClient client{OnlineClient::LoggedIn, u("hr_demo"), u("demo1234"), &files};
};
} // namespace

TEST_F(ResumeDetail, AWholeResumeShowsEverySectionWithItsFilesFetchedLocally)
{
    auto page = open(resumeWithId(kZhaoMin));
    ASSERT_TRUE(page);
    auto* obj = page->object<Obj_RsmShow>();
    ASSERT_NE(nullptr, obj);
    // In hr_demo's pool: bought, the contact shown, the fetched record kept.
    EXPECT_TRUE(obj->bought);
    EXPECT_EQ("QK2024030001", obj->resume.resumeNo);
    EXPECT_EQ(u("赵敏"), page->text(u("#name")));
    EXPECT_TRUE(page->text(u("#basic")).contains(u("13700000001")));
    EXPECT_TRUE(page->text(u("#basic")).contains(u("user01@mail.example.com")));
    EXPECT_TRUE(page->text(u("#facts1")).contains(u("165cm")));
    EXPECT_TRUE(page->text(u("#facts1")).startsWith(u("女"))) << obj->resume.jobSeekerVo.gender;
    // Codes by their names, never raw.
    EXPECT_FALSE(page->text(u("#expect")).contains(u("110000")));
    EXPECT_FALSE(page->text(u("#expect")).isEmpty());

    EXPECT_EQ(2, page->count(u("#work .entry")));
    EXPECT_TRUE(page->text(u("#work .entry:nth-child(2)")).contains(u("保密")));
    // A company known only by its nature, as an imported resume's often is:
    // no separator where the industry and the scale are not on file.
    page->js(u("setWorklongExperience('3', '2017-07-01至今', '某科技公司', '|外资(欧美)', '软件工程师', '保密', '')"));
    EXPECT_EQ(u("公司外资(欧美)"), page->text(u("#work .entry:nth-child(3) .pair")));
    // Each entry names its department as the editor holds it; none on file
    // shows no line; record text shows as text.
    EXPECT_TRUE(page->text(u("#work .entry:nth-child(1)")).contains(u("所在部门研发部")))
        << page->text(u("#work .entry:nth-child(1)")).toStdString();
    EXPECT_TRUE(page->text(u("#work .entry:nth-child(2)")).contains(u("所在部门平台组")));
    EXPECT_FALSE(page->text(u("#work .entry:nth-child(3)")).contains(u("所在部门")));
    page->js(u("setWorklongExperience('4', '2012-07-01至2017-06-30', '某公司', '', '测试', '保密', '', "
               "'&lt;b&gt;质量&amp;测试部&lt;/b&gt;')"));
    EXPECT_TRUE(page->text(u("#work .entry:nth-child(4)")).contains(u("所在部门<b>质量&测试部</b>")))
        << page->text(u("#work .entry:nth-child(4)")).toStdString();
    EXPECT_EQ(0, page->count(u("#work .entry:nth-child(4) .pair b")));
    page->js(u("setWorklongExperience('5', '2010-07-01至2012-06-30', '某公司', '', '测试', '保密', '', '')"));
    EXPECT_FALSE(page->text(u("#work .entry:nth-child(5)")).contains(u("所在部门")));
    EXPECT_EQ(2, page->count(u("#project .entry")));
    EXPECT_EQ(2, page->count(u("#edu .entry")));
    EXPECT_EQ(2, page->count(u("#train .entry"))) << "the hidden training stays hidden";
    EXPECT_FALSE(page->text(u("#train")).contains(u("不公开的机构")));
    EXPECT_EQ(2, page->count(u("#lang .entry")));
    EXPECT_EQ(3, page->count(u("#skill .entry")));
    EXPECT_EQ(2, page->count(u("#cert .entry")));
    EXPECT_EQ(2, page->count(u("#evals .entry")));
    EXPECT_EQ(1, page->count(u("#media .entry")));
    EXPECT_TRUE(page->text(u("#media")).contains(u("音频 自我介绍 (赵敏)")));
    // The additional information, each entry by its topic's name, after
    // the certificates.
    EXPECT_TRUE(page->visible(u("#otherSec")));
    EXPECT_EQ((QStringList{u("获奖情况2020 年公司年度技术奖。"), u("兴趣爱好长跑、摄影。")}),
              page->texts(u("#other .entry")));
    EXPECT_TRUE(page->js(u("document.getElementById('certSec').compareDocumentPosition("
                           "document.getElementById('otherSec')) & Node.DOCUMENT_POSITION_FOLLOWING"))
                    .toBool());
    // Pictures come over FTP into the application folder, never from an address.
    ASSERT_EQ(2, page->count(u("#pictures figure")));
    for (const QString& src : {page->js(u("document.getElementById('photo').getAttribute('src')")).toString(),
                               page->js(u("document.querySelector('#pictures img').getAttribute('src')")).toString()}) {
        EXPECT_TRUE(src.startsWith(u("../downloads/temp/rsm/"))) << src.toStdString();
        EXPECT_TRUE(QFile::exists(client.appDir().filePath(src.mid(3)))) << src.toStdString();
    }
    EXPECT_TRUE(page->js(u("document.getElementById('photo').naturalWidth > 0")).toBool());
    // The header offers the actions and the balance of the account.
    EXPECT_TRUE(page->visible(u("#firstBlock")));
    EXPECT_FALSE(page->visible(u("#stepBlock")));
    EXPECT_FALSE(page->visible(u("#btnBuy")));
    // In the pool already: not offered to be saved there again.
    EXPECT_FALSE(page->visible(u("#btnTalent")));
    EXPECT_TRUE(page->visible(u("#btnFavorite")));
    // Marked as read.
    EXPECT_TRUE(client.center()->isResumeReadRecently(u(kZhaoMin)));

    // The audio is played by the player from a local copy.
    ASSERT_TRUE(standin::install(u(QK_STANDIN_V1), client.appDir().filePath(u("vidra_Player"))));
    ASSERT_TRUE(page->clickAndWait(u("#media .play")));
    const QStringList started = standin::waitForRecords(client.appDir().filePath(u("vidra_Player")), 1);
    ASSERT_EQ(1, started.size());
    const QStringList args = standin::argumentsOf(started.first());
    ASSERT_EQ(3, args.size());
    EXPECT_EQ(client.appDir().filePath(u("downloads/temp/rsm/media/zhaomin-intro.wav")), args.at(0));
    EXPECT_EQ(u("2"), args.at(1));
    EXPECT_TRUE(QFile::exists(args.at(0)));

    // The source file is fetched and handed to the desktop.
    OpenedUrls opened;
    ASSERT_TRUE(page->clickAndWait(u("#btnSource")));
    ASSERT_EQ(1, opened.paths.size());
    EXPECT_EQ(client.appDir().filePath(u("downloads/rsm/赵敏简历.html")), opened.paths.first());
    EXPECT_TRUE(QFile::exists(opened.paths.first()));

    // A source file the server names as a launcher, or as a program with a
    // document's name, is fetched but never handed to the desktop: the user
    // is told why.
    const QString source = files.root() + u("/httpd/rsm/source/");
    QFile launcher(source + u("赵敏简历.desktop"));
    ASSERT_TRUE(launcher.open(QIODevice::WriteOnly));
    launcher.write("[Desktop Entry]\nType=Application\nExec=touch /tmp/owned\n");
    launcher.close();
    // The platform stores it as the resume's file: its file server lets the
    // recruiter fetch the files of a resume of his.
    ASSERT_TRUE(client.serverExec(u("UPDATE resume SET vo_xml = replace(vo_xml, '<filePath>/httpd/rsm/source/"
                                    "赵敏简历.html<', '<filePath>/httpd/rsm/source/赵敏简历.desktop<') WHERE id = ?"),
                                  {u(kZhaoMin)}));
    ASSERT_TRUE(client.serverExec(
        u("INSERT INTO resume_file (path, resume_id) VALUES ('rsm/source/赵敏简历.desktop', ?)"), {u(kZhaoMin)}));
    const int before = QuietDialogs::shownTexts().size();
    obj->resume.filePath = "/httpd/rsm/source/赵敏简历.desktop";
    ASSERT_TRUE(page->clickAndWait(u("#btnSource")));
    EXPECT_EQ(QStringList{u(
                  "只能打开文档文件(doc、docx、htm、html、mht、mhtml、pdf、rtf、txt、wps、zip、rar),此文件不能打开!")},
              shownSince(before));
    EXPECT_EQ(1, opened.paths.size());
    // No file there at all: said too.
    obj->resume.filePath = "/httpd/rsm/source/没有.doc";
    ASSERT_TRUE(page->clickAndWait(u("#btnSource")));
    EXPECT_EQ(u("源文件下载失败!"), QuietDialogs::shownTexts().last());
    EXPECT_EQ(1, opened.paths.size());

    // 发邮件: a new mail to the candidate, subject and body left to the recruiter.
    QList<QUrl> mails;
    desktop::setLauncher([&](const QUrl& url) {
        mails << url;
        return true;
    });
    ASSERT_TRUE(page->clickAndWait(u("#btnEmail")));
    desktop::setLauncher({});
    EXPECT_EQ(QList<QUrl>{QUrl(u("mailto:user01@mail.example.com"))}, mails);
}

// What holds nothing is left out: labels without a value, a salary nobody
// stated (no secret), an entry kept from the resume, and sections with
// nothing in them.
TEST_F(ResumeDetail, WhatHoldsNothingIsLeftOut)
{
    ASSERT_TRUE(client.serverExec(
        u("UPDATE resume SET vo_xml = replace(replace(replace(replace(replace(vo_xml, '<married>1</married>', "
          "'<married></married>'), '<politicalIdentity>3</politicalIdentity>', '<politicalIdentity></politicalIdentity>'), "
          "'<certNo>110108199203140022</certNo>', '<certNo></certNo>'), "
          "'<monthlySalary>12000</monthlySalary><isSecrecy>1</isSecrecy>', "
          "'<monthlySalary>0</monthlySalary><isSecrecy>0</isSecrecy>'), '<content>长跑、摄影。</content><isShow>1</isShow>', "
          "'<content>长跑、摄影。</content><isShow>0</isShow>') WHERE id = ?"),
        {u(kZhaoMin)}));
    auto page = open(resumeWithId(kZhaoMin));
    ASSERT_TRUE(page);
    const QString basic = page->text(u("#basic"));
    for (const char* label : {"婚姻状况", "政治面貌", "证件号码"})
        EXPECT_FALSE(basic.contains(u(label))) << label << " in " << basic.toStdString();
    EXPECT_TRUE(basic.contains(u("手机")));
    EXPECT_TRUE(page->text(u("#work .entry:nth-child(1)")).contains(u("月薪18000")));
    EXPECT_FALSE(page->text(u("#work .entry:nth-child(2)")).contains(u("月薪")))
        << page->text(u("#work .entry:nth-child(2)")).toStdString();
    EXPECT_EQ(QStringList{u("获奖情况2020 年公司年度技术奖。")}, page->texts(u("#other .entry")));

    // A resume without expectations, self-evaluation or work: no bare heading.
    page->js(u("setBasicInfo1('2', '', '某人', '男', '', '0cm', '', '', '', ''); expectIntent('', '', '', '', '', ''); "
               "setSelfEvlation('')"));
    for (const char* section : {"#expectSec", "#selfSec", "#workSec", "#projectSec", "#eduSec", "#otherSec"})
        EXPECT_FALSE(page->visible(u(section))) << section;
}

// A resume imported a moment ago shows online what the platform holds of
// it (every job with its position and time, the project, the education
// with its time and major), and 源文件 opens the file it was imported from.
// The recruitment records name the last step's interview time as the lists
// do, though the notice stored it as typed.
TEST_F(ResumeDetail, TheRecruitmentRecordsNameTheInterviewTimeAsTheListsDo)
{
    const QString application =
        client.serverValue(u("SELECT id FROM applicant WHERE resume_id = ? AND del_flag = '0' LIMIT 1"), {u(kZhaoMin)})
            .toString();
    ASSERT_FALSE(application.isEmpty());
    ASSERT_TRUE(client.serverExec(u("INSERT INTO applicant_log (id, applicant_id, applicant_status, candidate_flag, "
                                    "description, operator, create_time) VALUES ('l-typed', ?, '10', '1', ?, '王敏', "
                                    "'2099-01-01 00:00:00')"),
                                  {application, u("发送面试通知：2026-12-21 9:30")}));
    auto page = open(resumeWithId(kZhaoMin));
    ASSERT_TRUE(page);
    ASSERT_TRUE(page->waitFor(u("document.querySelectorAll('#recruit tr.row').length > 0")));
    EXPECT_TRUE(page->text(u("#recruit")).contains(u("发送面试通知：2026-12-21 09:30")))
        << page->text(u("#recruit")).toStdString();
}

// Made a candidate from its own window, the resume's positions table there
// shows the new application at once.
TEST_F(ResumeDetail, ThePositionsTableFollowsTheWindowsOwnCandidateStep)
{
    auto page = open(resumeWithId(kZhaoMin));
    ASSERT_TRUE(page);
    ASSERT_TRUE(page->waitFor(u("document.querySelectorAll('#recruit tr.row').length > 0")));
    const int before = page->count(u("#recruit tr.row"));
    EXPECT_FALSE(page->text(u("#recruit")).contains(u("Java开发工程师")));
    HtmlWidgetModel::Seam::queueAction(drive<HtmlWidgetModel>([&](PageView& picker) {
        ASSERT_TRUE(picker.waitFor(u("document.querySelectorAll('#list tr.row').length > 0")));
        const QStringList rows = picker.texts(u("#list tr.row"));
        int at = -1;
        for (int i = 0; i < rows.size() && at < 0; ++i)
            if (rows.at(i).contains(u("Java开发工程师")))
                at = i;
        ASSERT_GE(at, 0);
        MsgBox::queueAnswer(MsgBtnYes); // a price, if one is asked
        picker.object<Obj_PosSel>()->confirm(QString::number(at + 1));
        ASSERT_TRUE(picker.waitIdle());
    }));
    page->object<Obj_RsmShow>()->setCandicate();
    EXPECT_TRUE(QuietDialogs::shownTexts().contains(u("设置成功!")))
        << QuietDialogs::shownTexts().join(u("|")).toStdString();
    ASSERT_TRUE(page->waitFor(u("document.querySelectorAll('#recruit tr.row').length > %1").arg(before)));
    EXPECT_TRUE(page->text(u("#recruit")).contains(u("Java开发工程师")));
}

TEST_F(ResumeDetail, AFreshlyImportedResumeShowsWholeOpensItsFileAndIsCorrectedFromItsWindow)
{
    QTemporaryDir local;
    const QString file = local.filePath(u("欧阳华.html"));
    QFile html(file);
    ASSERT_TRUE(html.open(QIODevice::WriteOnly));
    html.write(u("<html><head><meta charset=\"utf-8\"></head><body><p>姓名：欧阳华 性别：男</p>"
                 "<p>手机：13600006661 邮箱：oyh@example.com</p><h3>工作经历</h3>"
                 "<p>2018.03 - 至今 华南某科技公司 | 研发经理</p><p>负责研发。</p>"
                 "<p>2014.07 - 2018.02 华北某软件公司 | 软件工程师</p><p>写代码。</p>"
                 "<h3>项目经验</h3><p>2019.05 - 2019.12 渠道数字化</p><p>项目描述：搭建经销商系统。</p>"
                 "<h3>教育经历</h3><p>2010.09 - 2014.06 复旦大学 市场营销 本科</p></body></html>")
                   .toUtf8());
    html.close();
    const QString folder = u("/import/2030-5-6(7-8-9-10)/");
    QString unused;
    ASSERT_EQ(0, client.center()->uploadFile(folder + u("欧阳华.html"), file, TransferResumeFile, nullptr, unused));
    ImportJobRecord batch;
    ASSERT_EQ(0, client.center()->importResumeCatalog(u(kSpare), folder, batch));
    ASSERT_EQ(1u, batch.resumeRecordVos.size());
    ASSERT_TRUE(batch.resumeRecordVos[0].importState);

    auto page = open(resumeWithId(batch.resumeRecordVos[0].resumeVo.id.c_str()));
    ASSERT_TRUE(page);
    const QString work = page->text(u("#work"));
    for (const char* shown : {"华南某科技公司", "研发经理", "2018", "华北某软件公司", "软件工程师", "2014"})
        EXPECT_TRUE(work.contains(u(shown))) << shown << " in " << work.toStdString();
    EXPECT_TRUE(page->text(u("#project")).contains(u("渠道数字化"))) << page->text(u("#project")).toStdString();
    const QString education = page->text(u("#edu"));
    for (const char* shown : {"复旦大学", "市场营销", "2010", "2014"})
        EXPECT_TRUE(education.contains(u(shown))) << shown << " in " << education.toStdString();

    OpenedUrls opened;
    const int before = QuietDialogs::shownTexts().size();
    ASSERT_TRUE(page->clickAndWait(u("#btnSource")));
    EXPECT_EQ(QStringList(), shownSince(before));
    ASSERT_EQ(1, opened.paths.size());
    EXPECT_TRUE(opened.paths.first().endsWith(u("/欧阳华.html"))) << opened.paths.first().toStdString();
    EXPECT_TRUE(QFile::exists(opened.paths.first()));

    // It is corrected from its window, beside its source, into its own
    // pool entry (its catalogue, relation and import), and the window shows
    // what was saved.
    const QString resumeId = u(batch.resumeRecordVos[0].resumeVo.id.c_str());
    const auto entries = [&] {
        return client.localColumn(
            u("SELECT id || '|' || tc_id || '|' || ir_id || '|' || del_flag FROM HR_Talent_Pool_Resume "
              "WHERE res_id = ? ORDER BY id"),
            {resumeId});
    };
    const QStringList imported{
        u("%1|%2|%3|0").arg(u(batch.resumeRecordVos[0].tprId.c_str()), u(kSpare), u(batch.irId.c_str()))};
    ASSERT_FALSE(batch.irId.empty());
    ASSERT_EQ(imported, entries());
    const auto relations = [&] {
        return client.serverColumn(u("SELECT id || '|' || catalog_id || '|' || ifnull(ir_id, '') || '|' || del_flag "
                                     "FROM talent_pool_relation WHERE resume_id = ? ORDER BY id"),
                                   {resumeId});
    };
    EXPECT_EQ(imported, relations());
    ASSERT_TRUE(page->visible(u("#btnEdit")));
    bool edited = false;
    HtmlWidgetModel::Seam::queueAction([&](HtmlWidgetModel* dialog) {
        auto* editor = qobject_cast<Obj_RsmEdit*>(dialog->pageObject());
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ("欧阳华", editor->resume.jobSeekerVo.name);
        EXPECT_TRUE(QFileInfo(editor->sourcePath).isFile()) << editor->sourcePath.toStdString();
        EXPECT_EQ(u(kSpare), editor->tcId);
        EXPECT_EQ(u(batch.resumeRecordVos[0].tprId.c_str()), editor->tprId);
        EXPECT_EQ(u(batch.irId.c_str()), editor->irId);
        editor->resume.selfEvaluation = "从简历窗口改过。";
        editor->saveResume();
        edited = true;
    });
    ASSERT_TRUE(page->clickAndWait(u("#btnEdit")));
    ASSERT_TRUE(edited);
    EXPECT_TRUE(QuietDialogs::shownTexts().contains(u("简历保存成功!")))
        << shownSince(before).join(u("|")).toStdString();
    EXPECT_TRUE(page->waitFor(u("document.getElementById('self').textContent == '从简历窗口改过。'")))
        << page->text(u("#self")).toStdString();
    EXPECT_EQ(u("从简历窗口改过。"), client
                                         .serverValue(u("SELECT self_evaluation FROM resume WHERE id = ?"),
                                                      {u(batch.resumeRecordVos[0].resumeVo.id.c_str())})
                                         .toString());
    EXPECT_EQ(u("从简历窗口改过。"),
              client.localValue(u("SELECT self_evaluation FROM JS_Resume WHERE id = ?"), {resumeId}).toString());
    EXPECT_EQ(imported, entries());
    EXPECT_EQ(imported, relations());
    resumeDetailWindow()->OnClose();
    // A resume of no pool of the user's is not his to correct.
    auto other = open(resumeWithId(kChenJing));
    ASSERT_TRUE(other);
    ASSERT_TRUE(other->waitIdle());
    EXPECT_FALSE(other->visible(u("#btnEdit")));
}

// A resume corrected from its window shows corrected in the pool's list
// behind it at once, as an evaluation does; corrected from the import
// records, its open window follows as well.
TEST_F(ResumeDetail, AnEditedResumeShowsEditedInThePoolListAndItsOpenWindow)
{
    PageView pool(u("talentStock"));
    ASSERT_TRUE(pool.waitLoaded());
    ASSERT_TRUE(pool.waitFor(u("document.querySelectorAll('#list tr.row').length > 0")));
    ASSERT_TRUE(pool.waitIdle());
    ASSERT_TRUE(pool.type(u("#keyword"), u("赵敏")));
    ASSERT_TRUE(pool.click(u("#btnSearch")));
    ASSERT_TRUE(pool.waitIdle());
    ASSERT_EQ(1, pool.count(u("#list tr.row")));
    ASSERT_TRUE(pool.click(u("#list tr.row a.name")));
    ASSERT_NE(nullptr, resumeDetailWindow());
    PageView detail(resumeDetailWindow()->widget());
    ASSERT_TRUE(detail.waitLoaded());
    ASSERT_TRUE(detail.waitFor(u("document.getElementById('name').textContent == '赵敏'")));
    ASSERT_TRUE(detail.waitIdle());
    ASSERT_TRUE(detail.visible(u("#btnEdit")));
    bool edited = false;
    HtmlWidgetModel::Seam::queueAction([&](HtmlWidgetModel* dialog) {
        auto* editor = qobject_cast<Obj_RsmEdit*>(dialog->pageObject());
        ASSERT_NE(editor, nullptr);
        editor->resume.jobSeekerVo.name = "赵敏娜";
        editor->saveResume();
        edited = true;
    });
    ASSERT_TRUE(detail.clickAndWait(u("#btnEdit")));
    ASSERT_TRUE(edited);
    EXPECT_TRUE(QuietDialogs::shownTexts().contains(u("简历保存成功!")))
        << QuietDialogs::shownTexts().join(u("|")).toStdString();
    EXPECT_TRUE(detail.waitFor(u("document.getElementById('name').textContent == '赵敏娜'")));
    // The row behind the window, without searching again.
    EXPECT_TRUE(pool.waitFor(u("document.querySelector('#list tr.row .card .name').textContent == '赵敏娜'")))
        << pool.text(u("#list tr.row .card .name")).toStdString();

    // Edited from the import records instead, the open window follows too.
    PoolResumeEdit fromRecords;
    fromRecords.resumeId = u(kZhaoMin);
    fromRecords.fetch = true;
    preparePoolResumeEdit(fromRecords);
    ASSERT_EQ(QString(), fromRecords.refusal);
    HtmlWidgetModel::Seam::queueAction([&](HtmlWidgetModel* dialog) {
        auto* editor = qobject_cast<Obj_RsmEdit*>(dialog->pageObject());
        ASSERT_NE(editor, nullptr);
        editor->resume.jobSeekerVo.name = "赵敏";
        editor->saveResume();
    });
    EXPECT_TRUE(execPoolResumeEdit(fromRecords));
    EXPECT_TRUE(detail.waitFor(u("document.getElementById('name').textContent == '赵敏'")))
        << detail.text(u("#name")).toStdString();
}

// A friend's shared resume kept in the pool stays the sharer's: the
// platform takes no change to it, so the window offers no 编辑 to lose
// work in, while the recruiter's own resume beside it keeps its 编辑.
TEST_F(ResumeDetail, AFriendsSharedResumeInThePoolOffersNoEdit)
{
    const char* const shared = "r0000000-0000-4000-8000-000000000803"; // 孙丽, shared by 周杰
    ASSERT_TRUE(client.serverExec(u("UPDATE resume SET vo_xml = '<resume><id>r0000000-0000-4000-8000-000000000803</id>"
                                    "<filePath>/httpd/rsm/source/孙丽简历.html</filePath></resume>' WHERE id = ?"),
                                  {u(shared)}));
    QVector<OptResultItem> results;
    ASSERT_EQ(0, client.center()->exchangeShareResumesToTalentPool({resumeWithId(shared)}, u(kSpare), QString(),
                                                                   QString(), {}, results));
    ASSERT_EQ(1, results.size());
    ASSERT_TRUE(results[0].success);

    auto page = open(resumeWithId(shared));
    ASSERT_TRUE(page);
    ASSERT_TRUE(page->waitIdle());
    // In the pool (it may be shared on) and with its source, yet not his.
    EXPECT_TRUE(page->object<Obj_RsmShow>()->shareable);
    EXPECT_FALSE(page->object<Obj_RsmShow>()->resume.filePath.empty());
    EXPECT_FALSE(page->visible(u("#btnEdit")));
    // As the platform would have answered its save.
    ResumeRecord edited = page->object<Obj_RsmShow>()->resume;
    edited.selfEvaluation = "改过";
    QString refusal;
    EXPECT_NE(0, client.center()->saveResumeByImport(u(kSpare), QString(), QString(), QString(), refusal, edited));
    EXPECT_EQ(u("无权修改该简历"), refusal);
    resumeDetailWindow()->OnClose();

    auto own = open(resumeWithId(kZhaoMin));
    ASSERT_TRUE(own);
    ASSERT_TRUE(own->waitIdle());
    EXPECT_TRUE(own->visible(u("#btnEdit")));
}

TEST_F(ResumeDetail, EvaluationsAreSavedAndShown)
{
    auto page = open(resumeWithId(kZhaoMin));
    ASSERT_TRUE(page);
    const int before = QuietDialogs::shownTexts().size();
    // Without content nothing is saved, whatever the scores.
    ASSERT_TRUE(page->clickAndWait(u("#btnEval")));
    EXPECT_EQ(QStringList{u("请输入评价内容!")}, shownSince(before));

    const QString text = u("沟通 <b>好</b> \"引号\" & 'x'") + escapes();
    ASSERT_TRUE(page->type(u("#evalContent"), text));
    ASSERT_TRUE(page->choose(u("#score0"), u("3")));
    ASSERT_TRUE(page->clickAndWait(u("#btnEval")));
    EXPECT_EQ((QStringList{u("请输入评价内容!"), u("保存成功!")}), shownSince(before));
    EXPECT_EQ(3, page->count(u("#evals .entry")));
    // Newest first, as a reopened window lists them, and signed by the user.
    EXPECT_TRUE(page->text(u("#evals .entry:first-child")).contains(text));
    EXPECT_EQ(u("王敏"), page->text(u("#evals .entry:first-child .head b")));
    EXPECT_EQ(text, client
                        .serverValue(u("SELECT content FROM resume_comment WHERE resume_id = ? AND hr_id = ? "
                                       "ORDER BY comment_time DESC LIMIT 1"),
                                     {u(kZhaoMin), u(kOwner)})
                        .toString());
    EXPECT_EQ(u("3"),
              client.serverValue(u("SELECT attitude FROM resume_comment WHERE content = ?"), {text}).toString());

    // Saved: the form is empty again for the next one.
    EXPECT_EQ(QString(), page->js(u("document.getElementById('evalContent').value")).toString());
    EXPECT_EQ(u("5"), page->js(u("document.getElementById('score0').value")).toString());

    // A dead network: the save fails with the page's message, and the text
    // stays to be saved again.
    ASSERT_TRUE(page->type(u("#evalContent"), u("第二条")));
    client.stopServer();
    ASSERT_TRUE(page->clickAndWait(u("#btnEval")));
    EXPECT_EQ(u("保存失败!"), QuietDialogs::shownTexts().last());
    EXPECT_EQ(3, page->count(u("#evals .entry")));
    EXPECT_EQ(u("第二条"), page->js(u("document.getElementById('evalContent').value")).toString());
}

// An evaluation typed and not saved keeps the window open until the
// recruiter agrees to drop it (Escape or the close button); a window with
// nothing typed closes at once.
TEST_F(ResumeDetail, ATypedEvaluationIsDroppedOnlyWhenTheRecruiterSaysSo)
{
    const QString question = u("评价尚未保存,确定关闭吗?");
    auto page = open(resumeWithId(kZhaoMin));
    ASSERT_TRUE(page);
    ASSERT_TRUE(page->type(u("#evalContent"), u("待保存的评价")));
    QPointer<HtmlWidgetModelEx> window = resumeDetailWindow();
    MsgBox::clearShownBoxes();
    QTest::keyClick(window.data(), Qt::Key_Escape); // answered 否
    EXPECT_EQ(QStringList{question}, QuietDialogs::shownTexts());
    ASSERT_TRUE(window && window->isVisible());
    EXPECT_EQ(u("待保存的评价"), page->js(u("document.getElementById('evalContent').value")).toString());
    MsgBox::queueAnswer(MsgBtnYes);
    QTest::mouseClick(window->closeBtn(), Qt::LeftButton);
    EXPECT_EQ((QStringList{question, question}), QuietDialogs::shownTexts());
    EXPECT_TRUE(waitUntil([&] { return !window || !window->isVisible(); }));

    page = open(resumeWithId(kZhaoMin));
    ASSERT_TRUE(page);
    window = resumeDetailWindow();
    MsgBox::clearShownBoxes();
    QTest::keyClick(window.data(), Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return !window || !window->isVisible(); }));
    EXPECT_EQ(QStringList(), QuietDialogs::shownTexts());
}

// Offline the evaluations are those last read online: the resume window
// lists them and the pool's row shows the newest; saving one, and a print,
// say that they need the platform.
TEST_F(ResumeDetail, EvaluationsReadOnlineAreShownOffline)
{
    {
        auto page = open(resumeWithId(kZhaoMin));
        ASSERT_TRUE(page);
        ASSERT_TRUE(page->waitIdle());
        ASSERT_EQ(2, page->count(u("#evals .entry")));
        ASSERT_TRUE(page->type(u("#evalContent"), u("离线前的评价")));
        ASSERT_TRUE(page->clickAndWait(u("#btnEval")));
        ASSERT_EQ(u("保存成功!"), QuietDialogs::shownTexts().last());
        resumeDetailWindow()->OnClose();
    }
    DataCenterOpt* center = client.center();
    center->setLoginMode(LoginModeOffline);
    SearcherConditionRecord condition;
    SearcherQueryParam paging;
    paging.pageSize = -1;
    QVector<ResumeRecord> rows;
    ASSERT_EQ(0, center->searchTalentPoolResumes({u("k5000000-0000-4000-8000-000000000002")}, QString(), condition,
                                                 paging, rows));
    const auto row = std::find_if(rows.begin(), rows.end(), [](const ResumeRecord& r) { return r.id == kZhaoMin; });
    ASSERT_NE(rows.end(), row);
    EXPECT_EQ("离线前的评价", row->commentResumeVo.content) << "the pool's 评语";

    auto page = open(*row);
    ASSERT_TRUE(page);
    ASSERT_TRUE(page->waitIdle());
    EXPECT_EQ(3, page->count(u("#evals .entry")));
    EXPECT_TRUE(page->text(u("#evals .entry:first-child")).contains(u("离线前的评价")));
    const int before = QuietDialogs::shownTexts().size();
    ASSERT_TRUE(page->type(u("#evalContent"), u("离线写的评价")));
    ASSERT_TRUE(page->clickAndWait(u("#btnEval")));
    EXPECT_EQ(QStringList{u("离线模式下无法保存评价!")}, shownSince(before));
    EXPECT_EQ(3, page->count(u("#evals .entry")));
    ASSERT_TRUE(page->clickAndWait(u("#btnPrint")));
    EXPECT_EQ(QStringList{u("离线模式下无法打印简历!")}, shownSince(before + 1));
}

// A print that cannot be had names why: a document this disk cannot keep,
// or a resume the platform no longer prints, is no unsteady network.
TEST_F(ResumeDetail, APrintThatCannotBeHadSaysWhy)
{
    auto page = open(resumeWithId(kZhaoMin));
    ASSERT_TRUE(page);
    ASSERT_TRUE(page->waitIdle());
    // The downloads' temporary folder taken by a file: nothing is kept there.
    const QString temp = client.appDir().filePath(u("downloads/temp"));
    const QString aside = temp + u(".aside");
    ASSERT_TRUE(!QFileInfo::exists(temp) || QDir().rename(temp, aside));
    {
        QFile blocker(temp);
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    int before = QuietDialogs::shownTexts().size();
    ASSERT_TRUE(page->clickAndWait(u("#btnPrint")));
    EXPECT_EQ(QStringList{u("简历文件未能保存到本机,请检查磁盘空间后重试!")}, shownSince(before));
    ASSERT_TRUE(QFile::remove(temp));
    ASSERT_TRUE(!QFileInfo::exists(aside) || QDir().rename(aside, temp));

    ASSERT_TRUE(client.serverExec(u("UPDATE resume SET del_flag = '1' WHERE id = ?"), {u(kZhaoMin)}));
    before = QuietDialogs::shownTexts().size();
    ASSERT_TRUE(page->clickAndWait(u("#btnPrint")));
    EXPECT_EQ(QStringList{u("所选简历不能打印!")}, shownSince(before));
}

// Evaluations are signed by the colleague's name on file, whatever account
// name an older client signed them with.
TEST_F(ResumeDetail, EvaluationsAreSignedByTheRealNameOnFile)
{
    const QString insert = u(
        "INSERT INTO resume_comment (id, resume_id, hr_id, author, content, comment_time, del_flag) "
        "VALUES (?, ?, ?, ?, ?, ?, '0')");
    ASSERT_TRUE(client.serverExec(
        insert, {u("cm-own"), u(kZhaoMin), u(kOwner), u("hr_demo"), u("自己的旧评价"), u("2024-03-20 10:00:00")}));
    ASSERT_TRUE(client.serverExec(
        insert, {u("cm-chen"), u(kZhaoMin), u(kOwner), u("hr_chen"), u("同事的评价"), u("2024-03-21 10:00:00")}));
    ASSERT_TRUE(client.serverExec(
        insert, {u("cm-blank"), u(kZhaoMin), u(kOwner), u(""), u("没有署名"), u("2024-03-22 10:00:00")}));
    // The client met 陈静's profile earlier (a friend's card).
    qk::rememberColleague("a0000000-0000-4000-8000-000000000002", "hr_chen", "陈静");
    auto page = open(resumeWithId(kZhaoMin));
    ASSERT_TRUE(page);
    auto signature = [&](const char* id) { return page->text(u("#evals .entry[data-id='%1'] .head b").arg(u(id))); };
    EXPECT_EQ(u("王敏"), signature("cm-own"));
    EXPECT_EQ(u("陈静"), signature("cm-chen"));
    EXPECT_EQ(u("王敏"), signature("cm-blank")) << "the user's own, unsigned";
    EXPECT_FALSE(page->text(u("#evals")).contains(u("hr_"))) << page->text(u("#evals")).toStdString();
    qk::forgetColleagues();
}

TEST_F(ResumeDetail, AnApplicantMovesThroughTheRecruitmentSteps)
{
    HtmlWidgetModelEx::Seam::queueAction(drive<HtmlWidgetModelEx>([&](PageView& page) {
        ASSERT_TRUE(page.waitFor(u("document.getElementById('name').textContent != ''")));
        auto* obj = page.object<Obj_RsmShow>();
        ASSERT_NE(nullptr, obj);
        EXPECT_TRUE(obj->bought) << "seen through a position: contact shown";
        EXPECT_TRUE(page.visible(u("#stepBlock")));
        EXPECT_FALSE(page.visible(u("#firstBlock")));
        EXPECT_EQ(u("应聘"), page.text(u("#stepLabel")));

        // Hostile texts as written, nothing run.
        EXPECT_EQ(u("<script>alert(\"项目\")</script>"), page.text(u("#project .entry b")));
        // Her street address stays with the platform until exchanged.
        EXPECT_FALSE(page.text(u("#basic")).contains(u("学院路")));
        EXPECT_TRUE(page.text(u("#project")).contains(u("<img src=x onerror=\"alert(1)\">")));
        EXPECT_EQ(0, page.count(u("#body script, #body img[src='x'], #body b b")));

        // Comments from the net, ten a page.
        ASSERT_EQ(10, page.count(u("#comments .entry")));
        EXPECT_TRUE(page.text(u("#comments")).contains(u("<script>alert(\"评论\")</script>")));
        ASSERT_TRUE(page.clickAndWait(u("#commentPager a.next")));
        EXPECT_EQ(2, page.count(u("#comments .entry")));
        EXPECT_EQ(2, obj->commentPageNo);

        const int before = QuietDialogs::shownTexts().size();
        ASSERT_TRUE(page.clickAndWait(u("#btnFirst")));
        EXPECT_EQ(u("初试"), page.text(u("#stepLabel")));
        EXPECT_EQ(u("10"), client
                               .serverValue(u("SELECT recruit_status FROM applicant WHERE position_id = ? AND "
                                              "resume_id = ? AND del_flag = '0'"),
                                            {u(kJavaPosition), u(kFengXue)})
                               .toString());
        // Hired is asked first: no leaves her where she is.
        MsgBox::queueAnswer(MsgBtnNo);
        ASSERT_TRUE(page.clickAndWait(u("#btnInjob")));
        EXPECT_EQ(u("初试"), page.text(u("#stepLabel")));
        MsgBox::queueAnswer(MsgBtnYes);
        ASSERT_TRUE(page.clickAndWait(u("#btnInjob")));
        EXPECT_EQ(u("入职"), page.text(u("#stepLabel")));
        // One step back: the server's step.
        ASSERT_TRUE(page.clickAndWait(u("#btnBack")));
        EXPECT_EQ(u("初试"), page.text(u("#stepLabel")));
        const QString ask = u("确定录用选中的简历入职吗?");
        EXPECT_EQ((QStringList{u("设置成功!"), ask, ask, u("设置成功!"), u("回退成功!")}),
                  QuietDialogs::shownTexts().mid(before));
        EXPECT_EQ(1, obj->resultFlag);
        // Eliminating without a reason asks the server nothing.
        ASSERT_TRUE(page.clickAndWait(u("#btnOut")));
        EXPECT_EQ(u("初试"), page.text(u("#stepLabel")));
    }));
    PositionRecord java;
    java.id = kJavaPosition;
    EXPECT_EQ(1, execPositionResumeDetail(resumeWithId(kFengXue), java, u("-1")));
}

// The 招聘状态 dialog of a positions table row asks before out and hired, as
// the window's own buttons do, and the window behind follows each status set
// there at once, while the dialog is still open.
TEST_F(ResumeDetail, TheRecruitStatusDialogAsksFirstAndTheWindowFollowsAtOnce)
{
    const auto stageOnFile = [&] {
        return client
            .serverValue(u("SELECT recruit_status FROM applicant WHERE position_id = ? AND resume_id = ? AND "
                           "del_flag = '0'"),
                         {u(kJavaPosition), u(kFengXue)})
            .toString();
    };
    HtmlWidgetModelEx::Seam::queueAction(drive<HtmlWidgetModelEx>([&](PageView& page) {
        ASSERT_TRUE(page.waitFor(u("document.querySelectorAll('#recruit tr.row').length > 0")));
        ASSERT_TRUE(page.clickAndWait(u("#btnFirst")));
        ASSERT_EQ(u("初试"), page.text(u("#stepLabel")));
        const int row = page.texts(u("#recruit tr.row td:first-child")).indexOf(u("Java开发工程师")) + 1;
        ASSERT_GT(row, 0);
        const struct
        {
            const char* status;
            const char* asked;
            const char* label;
        } cases[] = {{"90", "确定淘汰选中的简历吗?", "淘汰"}, {"91", "确定录用选中的简历入职吗?", "入职"}};
        for (const auto& c : cases) {
            SCOPED_TRACE(c.status);
            HtmlWidgetModel::Seam::queueAction(drive<HtmlWidgetModel>([&](PageView& status) {
                ASSERT_TRUE(status.waitIdle());
                ASSERT_TRUE(status.choose(u("#status"), u(c.status)));
                MsgBox::queueAnswer(MsgBtnNo);
                ASSERT_TRUE(status.clickAndWait(u("#btnSet")));
                EXPECT_EQ(u(c.asked), QuietDialogs::shownTexts().last());
                EXPECT_EQ(u("10"), stageOnFile());
                EXPECT_EQ(u("初试"), page.text(u("#stepLabel")));
                MsgBox::queueAnswer(MsgBtnYes);
                ASSERT_TRUE(status.clickAndWait(u("#btnSet")));
                EXPECT_EQ(u("设置成功!"), QuietDialogs::shownTexts().last());
                EXPECT_EQ(u(c.status), stageOnFile());
                // Behind the open dialog: the new stage, and only the step back.
                EXPECT_EQ(u(c.label), page.text(u("#stepLabel")));
                EXPECT_TRUE(page.visible(u("#btnBack")));
                EXPECT_FALSE(page.visible(u("#btnInjob")));
                EXPECT_FALSE(page.visible(u("#btnOut")));
            }));
            ASSERT_TRUE(page.click(u("#recruit tr.row:nth-child(%1) a.record").arg(row + 1)));
            ASSERT_TRUE(page.clickAndWait(u("#btnBack")));
            ASSERT_EQ(u("初试"), page.text(u("#stepLabel")));
        }
    }));
    PositionRecord java;
    java.id = kJavaPosition;
    EXPECT_EQ(1, execPositionResumeDetail(resumeWithId(kFengXue), java, u("-1")));
}

// Each stage offers only the steps that apply to it; a final stage says
// that only the step back is left, and a step the platform refuses says
// why and shows the stage on file.
TEST_F(ResumeDetail, EachStageOffersTheStepsThatApply)
{
    const struct
    {
        const char* code;
        const char* label;
        const char* shown; // the step buttons shown, in the toolbar's order
        bool note;
    } cases[] = {
        {"-1", "应聘", "btnFirst btnOut", false},
        {"0", "候选人", "btnFirst btnOut btnBack", false},
        {"10", "初试", "btnSecond btnInjob btnOut btnBack", false},
        {"11", "复试", "btnInjob btnOut btnBack", false},
        {"91", "入职", "btnBack", true},
        {"90", "淘汰", "btnBack", true},
    };
    const QString shownSteps = u("(function () { var out = [], ids = ['btnFirst', 'btnSecond', 'btnInjob', 'btnOut',"
                                 "'btnBack']; for (var i = 0; i < ids.length; ++i)"
                                 "if (document.getElementById(ids[i]).offsetWidth) out.push(ids[i]);"
                                 "return out.join(' '); })()");
    PositionRecord java;
    java.id = kJavaPosition;
    const auto setOnServer = [&](const char* code) {
        return client.serverExec(u("UPDATE applicant SET recruit_status = ? WHERE position_id = ? AND resume_id = ? "
                                   "AND del_flag = '0'"),
                                 {u(code), u(kJavaPosition), u(kFengXue)});
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(setOnServer(c.code));
        HtmlWidgetModelEx::Seam::queueAction(drive<HtmlWidgetModelEx>([&](PageView& page) {
            ASSERT_TRUE(page.waitFor(u("document.getElementById('name').textContent != ''")));
            EXPECT_EQ(u(c.label), page.text(u("#stepLabel")));
            EXPECT_EQ(u(c.shown), page.js(shownSteps).toString()) << c.code;
            EXPECT_EQ(c.note, page.visible(u("#stepNote"))) << c.code;
            // Out or hired: no interview notice either, not even by the slot.
            EXPECT_EQ(!c.note, page.visible(u("#btnInterview"))) << c.code;
            if (c.note) {
                EXPECT_TRUE(page.text(u("#stepNote")).contains(u("请先回退"))) << c.code;
                MsgBox::clearShownBoxes();
                page.js(u("qk.obj('resumeDetail').interviewNotice()"));
                ASSERT_EQ(1, QuietDialogs::shownTexts().size()) << c.code;
                EXPECT_TRUE(QuietDialogs::shownTexts().first().contains(u("不能再安排面试"))) << c.code;
            }
        }));
        execPositionResumeDetail(resumeWithId(kFengXue), java, u(c.code));
    }

    // A list that still showed 初试 for a resume hired meanwhile: 复试 is
    // refused with the reason, and the window then shows 入职.
    ASSERT_TRUE(setOnServer("91"));
    HtmlWidgetModelEx::Seam::queueAction(drive<HtmlWidgetModelEx>([&](PageView& page) {
        ASSERT_TRUE(page.waitFor(u("document.getElementById('name').textContent != ''")));
        ASSERT_TRUE(page.visible(u("#btnSecond")));
        ASSERT_TRUE(page.clickAndWait(u("#btnSecond")));
        const QString said = QuietDialogs::shownTexts().value(QuietDialogs::shownTexts().size() - 1);
        EXPECT_TRUE(said.contains(u("入职")) && said.contains(u("请先回退"))) << said.toStdString();
        EXPECT_NE(u("设置失败!"), said);
        EXPECT_TRUE(page.waitFor(u("document.getElementById('stepLabel').textContent === '入职'")));
        EXPECT_EQ(u("btnBack"), page.js(shownSteps).toString());
    }));
    execPositionResumeDetail(resumeWithId(kFengXue), java, u("10"));
    EXPECT_EQ(u("91"), client
                           .serverValue(u("SELECT recruit_status FROM applicant WHERE position_id = ? AND "
                                          "resume_id = ? AND del_flag = '0'"),
                                        {u(kJavaPosition), u(kFengXue)})
                           .toString());
}

TEST_F(ResumeDetail, DeletingAnApplicantClosesTheWindowWithItsResult)
{
    HtmlWidgetModelEx::Seam::queueAction(drive<HtmlWidgetModelEx>([&](PageView& page) {
        // "否" keeps it.
        MsgBox::queueAnswer(MsgBtnNo);
        ASSERT_TRUE(page.clickAndWait(u("#btnDelete")));
        EXPECT_TRUE(page.widget()->isVisible());
        MsgBox::queueAnswer(MsgBtnYes);
        ASSERT_TRUE(page.clickAndWait(u("#btnDelete")));
        EXPECT_EQ(u("删除成功!"), QuietDialogs::shownTexts().last());
    }));
    PositionRecord java;
    java.id = kJavaPosition;
    EXPECT_EQ(1, execPositionResumeDetail(resumeWithId(kFengXue), java, u("-1")));
    EXPECT_EQ(u("1"), client
                          .serverValue(u("SELECT del_flag FROM applicant WHERE position_id = ? AND resume_id = ?"),
                                       {u(kJavaPosition), u(kFengXue)})
                          .toString());
}

TEST_F(ResumeDetail, ForwardingAnApplicantHandsTheResumeAndPositionToTheForwardingDialog)
{
    HtmlWidgetModelEx::Seam::queueAction(drive<HtmlWidgetModelEx>([&](PageView& page) {
        ASSERT_TRUE(page.waitFor(u("document.getElementById('name').textContent != ''")));
        bool forwarded = false;
        HtmlWidgetModel::Seam::queueAction(drive<HtmlWidgetModel>([&](PageView& forward) {
            EXPECT_EQ(u("rsmRetransmission"), forward.widget()->viewKey);
            ASSERT_TRUE(forward.waitFor(u("document.querySelectorAll('#list tr.row').length == 1")));
            EXPECT_TRUE(forward.text(u("#list tr.row")).contains(u("冯雪")));
            // Her school, as the window shows it in her education, not a blank.
            const QString school = forward.text(u("#list tr.row td:nth-child(5)"));
            EXPECT_FALSE(school.isEmpty());
            EXPECT_TRUE(page.text(u("#edu")).contains(school)) << school.toStdString();
            ASSERT_TRUE(forward.type(u("#email"), u("boss@company.example.com")));
            ASSERT_TRUE(forward.clickAndWait(u("#btnOk")));
            forwarded = true;
        }));
        ASSERT_TRUE(page.clickAndWait(u("#btnForward")));
        ASSERT_TRUE(forwarded) << "the forwarding dialog was not opened";
        EXPECT_EQ(u("转发成功!"), QuietDialogs::shownTexts().last());
    }));
    PositionRecord java;
    java.id = kJavaPosition;
    execPositionResumeDetail(resumeWithId(kFengXue), java, u("-1"));
    EXPECT_EQ(1, client
                     .serverValue(u("SELECT count(*) FROM applicant_forward WHERE position_id = ? AND resume_id = ? "
                                    "AND email = 'boss@company.example.com'"),
                                  {u(kJavaPosition), u(kFengXue)})
                     .toInt());
}

TEST_F(ResumeDetail, AHiddenContactIsBoughtIntoThePoolAndSavedToTheFavourites)
{
    auto page = open(resumeWithId(kChenJing));
    ASSERT_TRUE(page);
    auto* obj = page->object<Obj_RsmShow>();
    EXPECT_FALSE(obj->bought);
    EXPECT_TRUE(page->text(u("#basic")).contains(u("购买可见")));
    EXPECT_TRUE(page->visible(u("#btnBuy")));
    EXPECT_TRUE(page->visible(u("#btnTalent"))) << "not in the pool yet";
    // The points the contacts are paid in, named as the header names them.
    EXPECT_EQ(u("资源点：500.00"), page->text(u("#balanceBox")));
    EXPECT_FALSE(page->visible(u("#evalSec"))) << "evaluations are for bought resumes";

    // Favourites: the picker's catalogue; the window stays open.
    HtmlWidgetModel::Seam::queueAction(drive<HtmlWidgetModel>([&](PageView& picker) {
        ASSERT_TRUE(picker.waitFor(u("document.querySelectorAll('#tree .node').length == 2")));
        EXPECT_TRUE(picker.text(u("#tree")).contains(u("技术 & 研发")));
        ASSERT_TRUE(picker.click(u("#btnOk")));
        EXPECT_EQ(u("请选择收藏目录"), QuietDialogs::shownTexts().last());
        ASSERT_TRUE(picker.click(u("#tree .node[data-id='%1']").arg(u(kFavourite))));
        ASSERT_TRUE(picker.click(u("#btnOk")));
    }));
    QSignalSpy messages(obj, &Obj_Base::ObjMsg);
    ASSERT_TRUE(page->clickAndWait(u("#btnFavorite")));
    EXPECT_EQ(u("保存成功!"), QuietDialogs::shownTexts().last());
    EXPECT_EQ(1, client
                     .serverValue(u("SELECT count(*) FROM favorites_resume WHERE catalog_id = ? AND resume_id = ?"),
                                  {u(kFavourite), u(kChenJing)})
                     .toInt());
    EXPECT_EQ(0, messages.size()) << "no reload and no close after a favourites save";

    // Buying the contact files the resume in the pool: reload, and the
    // window stays.
    messages.clear();
    HtmlWidgetModel::Seam::queueAction(drive<HtmlWidgetModel>([&](PageView& picker) {
        ASSERT_TRUE(picker.waitFor(u("document.querySelectorAll('#tree .node').length > 0")));
        ASSERT_TRUE(picker.click(u("#tree .node[data-id='%1']").arg(u(kSpare))));
        ASSERT_TRUE(picker.click(u("#btnOk")));
    }));
    // The price is asked first.
    MsgBox::clearShownBoxes();
    MsgBox::queueAnswer(MsgBtnYes);
    ASSERT_TRUE(page->clickAndWait(u("#btnBuy")));
    EXPECT_EQ(
        (QStringList{u("保存到人才库将扣除 1 个资源点(每份未获取联系方式的简历 1 个),当前资源点 500 个。\n确定继续吗?"),
                     u("保存成功!")}),
        QuietDialogs::shownTexts());
    // The pool follows, and the header's points at once.
    ASSERT_EQ(2, messages.size());
    EXPECT_EQ(int(OM_UserDataReload), messages.at(0).first().value<ObjMessage>().type());
    EXPECT_EQ(int(OM_RefreshStatus), messages.at(1).first().value<ObjMessage>().type());
    EXPECT_EQ(499, client.serverValue(u("SELECT credits FROM account WHERE hr_user_id = ?"), {u(kOwner)}).toInt());
    EXPECT_EQ(1, client
                     .serverValue(u("SELECT count(*) FROM catalog_resume WHERE catalog_id = ? AND resume_id = ?"),
                                  {u(kSpare), u(kChenJing)})
                     .toInt());
    // The open window shows what was bought: the contact, no buying and no
    // balance any more, the evaluations, and the share a pool resume allows.
    ASSERT_TRUE(page->waitIdle());
    EXPECT_TRUE(obj->bought);
    EXPECT_FALSE(page->text(u("#basic")).contains(u("购买可见"))) << page->text(u("#basic")).toStdString();
    EXPECT_TRUE(
        page->text(u("#basic"))
            .contains(
                client.serverValue(u("SELECT mobile_phone FROM resume WHERE id = ?"), {u(kChenJing)}).toString()));
    EXPECT_FALSE(page->visible(u("#btnBuy")));
    EXPECT_FALSE(page->visible(u("#balanceBox")));
    EXPECT_TRUE(page->visible(u("#evalSec")));
    EXPECT_TRUE(page->visible(u("#btnShare")));

    // A picker closed without a choice saves nothing and says nothing.
    const int shown = QuietDialogs::shownTexts().size();
    HtmlWidgetModel::Seam::queueAction([](HtmlWidgetModel* dlg) { dlg->OnClose(); });
    obj->saveTalentlog();
    ASSERT_TRUE(page->waitIdle());
    EXPECT_EQ(shown, QuietDialogs::shownTexts().size());
}

// Bought into the pool with its answer lost (cut, or a gateway's 504 in its
// place): told unknown, never failed; the window reads the resume again and
// shows it bought, and the pool and the header's points follow at once.
// Tried again, the same save is paid once.
TEST_F(ResumeDetail, APoolSaveWhoseAnswerIsLostIsReadBackAndPaidOnce)
{
    DelayingProxy relay{client.server().port(), 0};
    ASSERT_TRUE(relay.ok());
    routeThrough(client.center()->config(), u("UserInfoService"), relay);
    const auto held = [&] {
        return client
            .serverValue(u("SELECT credits || ' ' || (SELECT count(*) FROM transaction_detail WHERE hr_user_id = ?) "
                           "FROM account WHERE hr_user_id = ?"),
                         {u(kOwner), u(kOwner)})
            .toString();
    };
    const QString before = held();
    const auto pickSpare = [&] {
        HtmlWidgetModel::Seam::queueAction(drive<HtmlWidgetModel>([&](PageView& picker) {
            ASSERT_TRUE(picker.waitFor(u("document.querySelectorAll('#tree .node').length > 0")));
            ASSERT_TRUE(picker.click(u("#tree .node[data-id='%1']").arg(u(kSpare))));
            ASSERT_TRUE(picker.click(u("#btnOk")));
        }));
    };
    QString once;
    for (const int gateway : {0, 504}) {
        SCOPED_TRACE(gateway ? "a gateway's 504" : "cut");
        const char* const resume = gateway ? kWuHao : kChenJing;
        auto page = open(resumeWithId(resume));
        ASSERT_TRUE(page);
        auto* obj = page->object<Obj_RsmShow>();
        ASSERT_FALSE(obj->bought);
        QSignalSpy messages(obj, &Obj_Base::ObjMsg);
        relay.answerDroppedWith(gateway);
        relay.dropAnswers(1, {"urn:exchangeShareResumes\""});
        pickSpare();
        MsgBox::queueAnswer(MsgBtnYes);
        const int shown = QuietDialogs::shownTexts().size();
        ASSERT_TRUE(page->clickAndWait(u("#btnBuy")));
        ASSERT_TRUE(page->waitIdle());
        const QStringList told = shownSince(shown);
        ASSERT_EQ(2, told.size()) << told.join(u(" | ")).toStdString();
        EXPECT_TRUE(told.last().startsWith(u("平台没有应答，不知道是否已完成"))) << told.last().toStdString();
        once = held();
        EXPECT_NE(before, once) << "the platform kept and charged it";
        // Read back: bought, with no buying left to offer.
        EXPECT_TRUE(page->waitFor(u("document.getElementById('btnBuy').hidden")));
        EXPECT_TRUE(obj->bought);
        EXPECT_FALSE(page->visible(u("#btnTalent")));
        QList<int> asked;
        for (const auto& m : messages)
            asked << m.first().value<ObjMessage>().type();
        EXPECT_TRUE(asked.contains(OM_RefreshStatus)) << "the header's points wait for the next periodic read";
        EXPECT_TRUE(asked.contains(OM_UserDataReload)) << "the pool waits for the next synchronisation";
        resumeDetailWindow()->OnClose();
    }
    EXPECT_EQ(2, relay.dropped());
    // The same save again, as the window's message invites from another
    // list: answered as the first try, charged nothing more.
    QVector<ResumeRecord> again(1);
    again[0].id = kWuHao;
    QVector<OptResultItem> out;
    EXPECT_EQ(0, client.center()->exchangeShareResumesToTalentPool(again, u(kSpare), QString(), QString(), {}, out));
    EXPECT_EQ(once, held()) << "paid once";
}

// An unbought resume shows only what it holds, and what the platform keeps
// back until it is exchanged never reaches the client: a resume shared to
// the user without an identity number shows no row for one, a platform
// resume with one shows it as 购买可见; neither brings its street address.
// Once exchanged the address comes, as written.
TEST_F(ResumeDetail, AnUnboughtResumeShowsWhatItHoldsAndNothingThePlatformKeepsBack)
{
    const struct
    {
        const char* id;
        const char* what;
        bool certificate;
        const char* address;
    } cases[] = {
        {"r0000000-0000-4000-8000-000000000801", "shared by hr_chen, no identity number", false, nullptr},
        {kChenJing, "the platform's, with an identity number", true, "示例路"},
        {kFengXue, "the platform's, her address in markup", true, "学院路"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto page = open(resumeWithId(c.id));
        ASSERT_TRUE(page);
        auto* obj = page->object<Obj_RsmShow>();
        EXPECT_FALSE(obj->bought);
        const QString basic = page->text(u("#basic"));
        EXPECT_EQ(c.certificate, basic.contains(u("证件号码购买可见"))) << basic.toStdString();
        EXPECT_EQ(c.certificate, basic.contains(u("证件号码"))) << basic.toStdString();
        EXPECT_TRUE(basic.contains(u("手机购买可见"))) << basic.toStdString();
        // Not sent at all: the record as it came has none of it.
        const JobSeekerRecord& person = obj->resume.jobSeekerVo;
        EXPECT_TRUE(person.certNo.empty()) << person.certNo;
        EXPECT_TRUE(person.address.empty()) << person.address;
        EXPECT_TRUE(person.mobilePhone.empty()) << person.mobilePhone;
        EXPECT_FALSE(basic.contains(u("地址"))) << basic.toStdString();
        // Nor its print.
        const QString printed = printedText(client.center(), resumeWithId(c.id));
        EXPECT_FALSE(printed.isEmpty());
        EXPECT_FALSE(printed.contains(u("地址"))) << printed.toStdString();
        EXPECT_FALSE(printed.contains(u("证件号码"))) << printed.toStdString();
        if (c.address) {
            EXPECT_TRUE(client.serverValue(u("SELECT vo_xml FROM resume WHERE id = ?"), {u(c.id)})
                            .toString()
                            .contains(u(c.address)))
                << "the resume holds an address";
        }
    }

    // Exchanged: the platform sends what it kept back, markup as text.
    ASSERT_TRUE(client.serverExec(u("INSERT INTO resume_exchange (hr_id, resume_id, exchange_time) VALUES (?, ?, "
                                    "'2024-04-10 10:00:00')"),
                                  {u(kOwner), u(kFengXue)}));
    auto page = open(resumeWithId(kFengXue));
    ASSERT_TRUE(page);
    const JobSeekerRecord& person = page->object<Obj_RsmShow>()->resume.jobSeekerVo;
    EXPECT_EQ("E12345678", person.certNo);
    EXPECT_TRUE(page->text(u("#basic")).contains(u("北京市海淀区 <b>学院路</b> 5 号")))
        << page->text(u("#basic")).toStdString();
    EXPECT_EQ(0, page->count(u("#basic b")));
}

// A resume bought through the search, whatever the platform keeps of it,
// reaches the pool with the gender and city its window shows.
TEST_F(ResumeDetail, ABoughtResumesPoolRowShowsItsGenderAndCity)
{
    const char* const bought[] = {kWuHao, kChenJing};
    for (const char* id : bought) {
        SCOPED_TRACE(id);
        auto page = open(resumeWithId(id));
        ASSERT_TRUE(page);
        const QString basic = page->text(u(".sec.person .facts"));
        HtmlWidgetModel::Seam::queueAction(drive<HtmlWidgetModel>([&](PageView& picker) {
            ASSERT_TRUE(picker.waitFor(u("document.querySelectorAll('#tree .node').length > 0")));
            ASSERT_TRUE(picker.click(u("#tree .node[data-id='%1']").arg(u(kSpare))));
            ASSERT_TRUE(picker.click(u("#btnOk")));
        }));
        MsgBox::queueAnswer(MsgBtnYes);
        ASSERT_TRUE(page->clickAndWait(u("#btnBuy")));
        ASSERT_EQ(u("保存成功!"), QuietDialogs::shownTexts().last());
        ASSERT_EQ(0, client.center()->syncUserData(nullptr, nullptr));
        SearcherConditionRecord condition;
        SearcherQueryParam paging;
        QVector<ResumeRecord> rows;
        ASSERT_EQ(0, client.center()->searchTalentPoolResumes({u(kSpare)}, QString(), condition, paging, rows));
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const ResumeRecord& r) { return r.id == id; });
        ASSERT_NE(rows.end(), row);
        const QString gender = toGenderText(toQString(row->jobSeekerVo.gender));
        const QString city = client.center()->getCodeName(CodeDistrict, toQString(row->jobSeekerVo.nowAddress));
        EXPECT_FALSE(row->jobSeekerVo.gender.empty());
        EXPECT_FALSE(row->jobSeekerVo.nowAddress.empty());
        EXPECT_TRUE(basic.contains(gender)) << gender.toStdString() << " in " << basic.toStdString();
        EXPECT_TRUE(basic.contains(city)) << city.toStdString() << " in " << basic.toStdString();
    }
}

TEST_F(ResumeDetail, AGenderNotOnFileIsLeftOut)
{
    ASSERT_TRUE(client.serverExec(u("UPDATE resume SET gender = '', vo_xml = replace(vo_xml, '<gender>2</gender>', "
                                    "'<gender></gender>') WHERE id = ?"),
                                  {u(kChenJing)}));
    ASSERT_TRUE(
        client.serverExec(u("UPDATE resume_search_index SET gender_code = '' WHERE resume_id = ?"), {u(kChenJing)}));
    auto page = open(resumeWithId(kChenJing));
    ASSERT_TRUE(page);
    ASSERT_TRUE(page->waitIdle());
    const QString facts = page->text(u("#facts1"));
    EXPECT_FALSE(facts.contains(u("不限")) || facts.contains(u("男")) || facts.contains(u("女")))
        << facts.toStdString();
    EXPECT_TRUE(facts.startsWith(u("1992-04-18"))) << facts.toStdString();
}

// 分享 is offered for the resumes of the user's own talent pool, the ones the
// platform takes shares of; anywhere else it would fail whatever the friend.
TEST_F(ResumeDetail, ShareIsOfferedForTheResumesOfTheOwnPool)
{
    // 陈静's 赵磊, shared with hr_demo and kept in his pool.
    const char* const kept = "r0000000-0000-4000-8000-000000000802";
    ASSERT_TRUE(client.serverExec(u("INSERT INTO catalog_resume (catalog_id, resume_id, owner_id, create_time) "
                                    "VALUES (?, ?, ?, '2024-04-01 09:00:00')"),
                                  {u(kSpare), u(kept), u(kOwner)}));
    struct Case
    {
        const char* resume;
        bool offered;
        const char* what;
    };
    // 王芳: 陈静's, shared with hr_demo and kept in his favourites only.
    for (const Case& c : {Case{"r0000000-0000-4000-8000-000000000801", false, "a favourite of another's"},
                          Case{kChenJing, false, "the platform's"}, Case{kZhaoMin, true, "his own"},
                          Case{kept, true, "kept in his pool"}}) {
        auto page = open(resumeWithId(c.resume));
        ASSERT_TRUE(page) << c.what;
        ASSERT_TRUE(page->waitIdle());
        EXPECT_EQ(c.offered, page->visible(u("#btnShare"))) << c.what;
        if (!c.offered) {
            MsgBox::clearShownBoxes();
            page->object<Obj_RsmShow>()->shareRsm();
            EXPECT_EQ(QStringList{u("只能分享您人才库中的简历!")}, QuietDialogs::shownTexts()) << c.what;
        }
    }

    // What is offered is taken: the kept resume goes to 周杰.
    auto page = open(resumeWithId(kept));
    ASSERT_TRUE(page);
    ASSERT_TRUE(page->waitIdle());
    const QString zhou = u("a0000000-0000-4000-8000-000000000003");
    auto shareToZhou = [&](PageView& share) {
        ASSERT_TRUE(share.waitFor(u("document.querySelectorAll('.friend').length == 3")));
        EXPECT_EQ(0, share.count(u(".friend.checked"))) << "nobody comes ticked";
        ASSERT_TRUE(share.click(u(".friend[data-no='%1']").arg(zhou)));
        ASSERT_TRUE(share.clickAndWait(u("#btnOk")));
    };
    MsgBox::clearShownBoxes();
    HtmlWidgetModel::Seam::queueAction(drive<HtmlWidgetModel>(shareToZhou));
    ASSERT_TRUE(page->click(u("#btnShare")));
    EXPECT_EQ(QStringList{u("分享成功!")}, QuietDialogs::shownTexts());
    EXPECT_EQ(1, client
                     .serverValue(u("SELECT count(*) FROM share_message s JOIN share_message_resume x ON x.msg_id = "
                                    "s.id WHERE s.send_hr_id = ? AND s.receive_hr_id = ? AND x.resume_id = ?"),
                                  {u(kOwner), u("h0000000-0000-4000-8000-000000000003"), u(kept)})
                     .toInt());

    // The day's allowance used up: the refusal says so.
    ASSERT_TRUE(client.serverExec(u("UPDATE standin_meta SET value = '0' WHERE key = 'daily_share_quota'")));
    MsgBox::clearShownBoxes();
    HtmlWidgetModel::Seam::queueAction(drive<HtmlWidgetModel>(shareToZhou));
    ASSERT_TRUE(page->click(u("#btnShare")));
    EXPECT_EQ(QStringList{u("今天的分享名额已用完,请明天再分享!")}, QuietDialogs::shownTexts());
}

TEST_F(ResumeDetail, SharedActionsPickRowsAndAskTheOutsideSites)
{
    QVector<ResumeRecord> page;
    for (int i = 0; i < 10; ++i)
        page << resumeWithId(QString::asprintf("r%d", i).toLatin1().constData());
    struct Case
    {
        const char* rows;
        int pageNo;
        QStringList ids;
    };
    for (const Case& c : {Case{"3;3", 1, {u("r2"), u("r2")}}, Case{"12", 1, {}},
                          Case{"12;x;0;11", 2, {u("r1"), u("r0")}}, Case{"", 1, {}}}) {
        QStringList ids;
        for (const ResumeRecord& r : ResumeActions::selectRows(u(c.rows), c.pageNo, 10, page))
            ids << QString::fromStdString(r.id);
        EXPECT_EQ(c.ids, ids) << c.rows;
    }

    // The site dialog each outside resume without contact needs, and what
    // the detail page asks even with contact.
    QStringList opened;
    auto record = [&](HtmlWidgetModelEx* dlg) {
        opened << dlg->widget()->viewKey;
        dlg->OnClose();
    };
    ResumeRecord cjol = resumeWithId(kChenJing);
    cjol.webFrom = "1";
    ResumeRecord qcwy = cjol;
    qcwy.webFrom = "3";
    // A cjol site question closed without its three answers ends the save
    // before the catalogue picker (list pages).
    HtmlWidgetModelEx::Seam::queueAction(record);
    HtmlWidgetModel::Seam::queueAction([&](HtmlWidgetModel* dlg) {
        opened << dlg->widget()->viewKey;
        dlg->OnClose();
    });
    ResumeActions::PoolSave save;
    EXPECT_FALSE(ResumeActions::askPoolSave({cjol}, false, false, save));
    EXPECT_EQ(QStringList{u("cjol_pos_sel")}, opened);
    HtmlWidgetModel::Seam::clearQueue();

    // qcwy with its notice hidden asks nothing; two resumes ask nothing.
    opened.clear();
    ASSERT_EQ(0, client.center()->setPersonalConfig(u("hideqcwyBuyTips"), u("1")));
    QString posFolder, resumeFolder;
    QVector<CookieRecord> cookies;
    EXPECT_TRUE(ResumeActions::askSiteChoice(qcwy, posFolder, resumeFolder, &cookies));
    EXPECT_TRUE(opened.isEmpty());
    // The detail page asks cjol's folder for candidates even with contact.
    cjol.jobSeekerVo.mobilePhone = "13700000601";
    HtmlWidgetModelEx::Seam::queueAction(record);
    ResumeActions::setCandicate({cjol}, true);
    EXPECT_EQ(QStringList{u("cjol_pos_sel")}, opened);
    opened.clear();
    HtmlWidgetModel::Seam::queueAction([&](HtmlWidgetModel* dlg) {
        opened << dlg->widget()->viewKey;
        auto* choice = qobject_cast<Obj_PosSel*>(dlg->pageObject());
        EXPECT_NE(nullptr, choice);
        if (choice) {
            EXPECT_EQ(2, choice->resumes.size());
            EXPECT_EQ(1, choice->mode);
            EXPECT_TRUE(choice->cjolFolderId.isEmpty()) << "two resumes: no site question";
        }
        dlg->OnClose();
    });
    cjol.jobSeekerVo.mobilePhone.clear();
    ResumeActions::setCandicate({cjol, qcwy}, false);
    EXPECT_EQ(QStringList{u("posSel")}, opened);
}

// The resume window and the position information have a title band above
// their pages; it carries the view's title from ui.xml, drawn in dark text.
TEST_F(ResumeDetail, TheResumeAndPositionWindowsShowTheirTitlesInTheTitleBand)
{
    const struct
    {
        const char* view;
        const char* title;
    } cases[] = {{"rsmDetail", "简历详情"}, {"posInfo", "职位信息"}, {"netOptRst", "操作结果"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.view);
        HtmlWidgetModelEx dlg(u(c.view), nullptr);
        EXPECT_EQ(u(c.title), dlg.windowTitle());
        // The band alone names the window: the page draws no second title.
        {
            PageView page(dlg.widget());
            ASSERT_TRUE(page.waitLoaded());
            EXPECT_EQ(0, page.count(u("#dlgBar"))) << "the title twice";
        }
        const int bandTop = 5;
        const int bandBottom = dlg.widget()->geometry().top();
        ASSERT_GT(bandBottom - bandTop, 10);
        const QImage shot = dlg.grab().toImage();
        int dark = 0;
        for (int y = bandTop; y < bandBottom; ++y)
            for (int x = 15; x < 15 + 120; ++x)
                dark += qGray(shot.pixel(x, y)) < 80 ? 1 : 0;
        EXPECT_GT(dark, 30) << "no caption in the title band";
    }
}

// The resume window's buttons stay on one row at the window's size, 打印
// included, whether the window shows the applicant's steps or the shared
// resume actions.
TEST_F(ResumeDetail, TheActionsFitOneRowOfTheToolbar)
{
    const QString rows = u("(function () { var tops = {}, n = 0, b = document.querySelectorAll('#head .btn');"
                           "for (var i = 0; i < b.length; ++i) { if (!b[i].offsetWidth) continue;"
                           "var t = Math.round(b[i].getBoundingClientRect().top);"
                           "if (!tops[t]) { tops[t] = 1; ++n; } } return n; })()");
    HtmlWidgetModelEx::Seam::queueAction(drive<HtmlWidgetModelEx>([&](PageView& page) {
        ASSERT_TRUE(page.waitFor(u("document.getElementById('name').textContent != ''")));
        ASSERT_TRUE(page.visible(u("#stepBlock")));
        EXPECT_TRUE(page.visible(u("#btnPrint")));
        EXPECT_EQ(1, page.js(rows).toInt()) << "the applicant's steps";
    }));
    PositionRecord java;
    java.id = kJavaPosition;
    execPositionResumeDetail(resumeWithId(kFengXue), java, u("-1"));

    std::unique_ptr<PageView> page = open(resumeWithId(kChenJing));
    ASSERT_TRUE(page);
    ASSERT_TRUE(page->waitIdle());
    ASSERT_TRUE(page->visible(u("#firstBlock")));
    EXPECT_TRUE(page->visible(u("#btnPrint")));
    EXPECT_EQ(1, page->js(rows).toInt()) << "a platform resume";
}

// The shared dialogs open their page classes and hand them their data.
TEST_F(ResumeDetail, TheSharedDialogsHandTheirDataToTheirPages)
{
    // The picture preview: sized to fit within 320x240 and 950x640.
    struct Case
    {
        int w, h, pageW, pageH;
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(u("img.png"));
    for (const Case& c : {Case{100, 100, 320, 240}, Case{2000, 1000, 950, 640}, Case{500, 300, 500, 342}}) {
        QImage img(c.w, c.h, QImage::Format_RGB32);
        img.fill(Qt::red);
        ASSERT_TRUE(img.save(path));
        Obj_Preview::Inputs handed;
        HtmlWidgetModel::Seam::queueAction([&](HtmlWidgetModel* dlg) {
            if (auto* preview = dlg->pageObject<Obj_Preview>())
                handed = preview->inputs();
            dlg->OnClose();
        });
        previewImage(path);
        EXPECT_EQ(c.pageW, handed.width);
        EXPECT_EQ(c.pageH, handed.height);
        EXPECT_EQ(path, handed.imagePath);
    }
    const int before = QuietDialogs::shownTexts().size();
    previewImage(dir.filePath(u("missing.png")));
    EXPECT_EQ(QStringList{u("图片不存在!")}, shownSince(before));
    EXPECT_EQ(0, HtmlWidgetModel::Seam::pending());

    // An applicant's resume: the resume, the position and the stage; the
    // answer is what the page decided while it ran.
    PositionRecord position;
    position.id = kJavaPosition;
    HtmlWidgetModelEx::Seam::clearAutoAnswer();
    HtmlWidgetModelEx::Seam::queueAction([&](HtmlWidgetModelEx* dlg) {
        auto* show = dlg->pageObject<Obj_RsmShow>();
        EXPECT_NE(nullptr, show);
        if (show) {
            EXPECT_EQ(kFengXue, show->resume.id);
            EXPECT_EQ(kJavaPosition, show->position.id);
            EXPECT_EQ(u("-1"), show->statusCode);
            show->resultFlag = 3;
        }
        dlg->OnClose();
    });
    EXPECT_EQ(3, execPositionResumeDetail(resumeWithId(kFengXue), position, u("-1")));

    // The position information with the user's company (read after the
    // login, as the main window does).
    ASSERT_EQ(0, client.center()->loadCompanyInfo());
    HtmlWidgetModelEx::Seam::queueAction([&](HtmlWidgetModelEx* dlg) {
        auto* info = dlg->pageObject<Obj_PosInfo>();
        EXPECT_NE(nullptr, info);
        if (info) {
            EXPECT_EQ(kJavaPosition, info->position.id);
            EXPECT_FALSE(info->company.companyName.empty()) << info->company.id;
        }
        dlg->OnClose();
    });
    showPositionInfo(position);
    EXPECT_EQ(0, HtmlWidgetModelEx::Seam::pending());
    HtmlWidgetModelEx::Seam::setAutoAnswer(0);
}

// One modeless resume window: the next resume replaces it.
TEST_F(ResumeDetail, TheResumeWindowIsReplacedByTheNextOne)
{
    auto page = open(resumeWithId(kZhaoMin));
    ASSERT_TRUE(page);
    QPointer<HtmlWidgetModelEx> first = resumeDetailWindow();
    ASSERT_FALSE(first.isNull());
    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(first->isModal());
    page.reset();
    auto next = open(resumeWithId(kFengXue));
    ASSERT_TRUE(next);
    EXPECT_TRUE(first.isNull());
    HtmlWidgetModelEx* shown = resumeDetailWindow();
    ASSERT_NE(nullptr, shown);
    EXPECT_EQ(kFengXue, next->object<Obj_RsmShow>()->resume.id);
    int windows = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        windows += qobject_cast<HtmlWidgetModelEx*>(w) ? 1 : 0;
    EXPECT_EQ(1, windows);
    // Closed by the user, it stays until the next one replaces it.
    shown->OnClose();
    EXPECT_FALSE(shown->isVisible());
    EXPECT_EQ(shown, resumeDetailWindow());
}

namespace {
// What the window shows of the resume itself and its print lacks, as
// "section: text". Every section of the resume counts (the person, the
// expectations, the self-evaluation and each list's entries, each entry
// by every text it shows); the recruiter's own records (applied
// positions, evaluations, comments) and contacts shown as 购买可见 are
// no part of the resume document.
QStringList printLacks(const QString& printed, const PageView& page)
{
    const QVariantList shown =
        page
            .js(u(
                "(function () {"
                "  var out = [], i, j;"
                "  function add(section, text) {"
                "    text = String(text || '').replace(/\\s+/g, '');"
                "    if (text && text !== '购买可见') out.push(section + '\\t' + text);"
                "  }"
                "  var facts = document.getElementById('facts1').textContent.split('|');"
                "  for (i = 0; i < facts.length; i++) add('基本信息', facts[i]);"
                "  var places = document.getElementById('facts2').textContent.split(/现居|户口/);"
                "  for (i = 0; i < places.length; i++) add('现居/户口', places[i]);"
                "  var tables = [['基本信息', 'basic'], ['求职意向', 'expect']];"
                "  for (i = 0; i < tables.length; i++) {"
                "    var rows = document.querySelectorAll('#' + tables[i][1] + ' tr');"
                "    for (j = 0; j < rows.length; j++) {"
                "      var value = rows[j].querySelector('td.v').textContent;"
                "      if (value !== '购买可见') add(tables[i][0], rows[j].querySelector('td.k').textContent + '：' + value);"
                "    }"
                "  }"
                "  add('自我评价', document.getElementById('self').textContent);"
                "  var lists = ['workSec', 'projectSec', 'eduSec', 'trainSec', 'langSec', 'skillSec', 'certSec', 'otherSec',"
                "               'mediaSec', 'pictureSec'];"
                "  for (i = 0; i < lists.length; i++) {"
                "    var sec = document.getElementById(lists[i]), entries = sec.querySelectorAll('.entry');"
                "    var title = sec.querySelector('h3').textContent;"
                "    if (entries.length) add(title, title);"
                "    for (j = 0; j < entries.length; j++) {"
                "      var parts = entries[j].querySelectorAll('.head > *, .pair, .para');"
                "      for (var k = 0; k < parts.length; k++) {"
                "        var key = parts[k].querySelector('.k');"
                "        var text = parts[k].textContent;"
                "        if (key) text = key.textContent + '：' + text.substring(key.textContent.length);"
                "        add(title, text);"
                "      }"
                "    }"
                "  }"
                "  return out;"
                "})()"))
            .toList();
    QStringList lacking;
    for (const QVariant& item : shown) {
        const QString part = item.toString();
        if (!printed.contains(part.section(QLatin1Char('\t'), 1)))
            lacking << part.section(QLatin1Char('\t'), 0, 0) + u(": ") + part.section(QLatin1Char('\t'), 1);
    }
    return lacking;
}

// Over the logged-in account's seeded pool and favourites, as their lists
// list them: each resume's window shows the latest job and the highest
// education its row shows, and the intentions its printout gives (the same
// summary texts), by their names; and its print holds every section and
// text of the resume that its window shows. Returns the names seen.
QStringList expectEachListedResumeShowsItsRow(DataCenterOpt* dc)
{
    QStringList seen;
    auto idsOf = [](const QVector<TalentCatalogRecord>& catalogs) {
        QVector<QString> ids;
        for (const TalentCatalogRecord& c : catalogs)
            ids << toQString(c.id);
        return ids;
    };
    QVector<TalentCatalogRecord> pool, favourites;
    EXPECT_EQ(0, dc->getLocalTalentCatalogs(pool));
    EXPECT_EQ(0, dc->getCachedFavoritesCatalogs(favourites));
    SearcherConditionRecord condition;
    SearcherQueryParam paging;
    paging.pageNo = 1;
    paging.pageSize = 200;
    QVector<ResumeRecord> rows;
    EXPECT_EQ(0, dc->searchTalentPoolResumes(idsOf(pool), QString(), condition, paging, rows));
    const int poolRows = rows.size();
    int poolLacking = 0;
    paging = SearcherQueryParam();
    paging.pageNo = 1;
    paging.pageSize = 200;
    EXPECT_EQ(0, dc->searchFavoritesResumes(idsOf(favourites), true, condition, paging, rows, true));
    EXPECT_GT(rows.size(), poolRows);

    auto named = [dc](CodeKind kind, const std::string& value) {
        const QString n = dc->getCodeNames(kind, toQString(value));
        return plainText(n.isEmpty() ? toQString(value) : n);
    };
    for (int i = 0; i < rows.size(); ++i) {
        const ResumeRecord& row = rows.at(i);
        const QString name = plainText(toQString(row.jobSeekerVo.name));
        SCOPED_TRACE((name + (i < poolRows ? u(" (pool)") : u(" (favourites)"))).toStdString());
        seen << name;
        showResumeDetail(row);
        if (!resumeDetailWindow()) {
            ADD_FAILURE() << "no resume window";
            continue;
        }
        PageView page(resumeDetailWindow()->widget());
        if (!page.waitLoaded() || !page.waitFor(u("document.getElementById('name').textContent != ''"))) {
            ADD_FAILURE() << "the resume window did not fill";
            continue;
        }
        const QString work = page.text(u("#work"));
        const QString education = page.text(u("#edu"));
        EXPECT_FALSE(row.workExperienceVo.companyName.empty() && highestEducation(row).schoolName.empty())
            << "the row shows neither a job nor an education";
        if (!row.workExperienceVo.companyName.empty()) {
            EXPECT_GE(page.count(u("#work .entry")), 1);
            EXPECT_TRUE(work.contains(plainText(toQString(row.workExperienceVo.companyName)))) << work.toStdString();
        }
        const EducationalExperienceRecord& edu = highestEducation(row);
        if (!edu.schoolName.empty()) {
            EXPECT_GE(page.count(u("#edu .entry")), 1);
            EXPECT_TRUE(education.contains(named(CodeSchool, edu.schoolName))) << education.toStdString();
            EXPECT_TRUE(education.contains(named(CodeEducation, edu.education))) << education.toStdString();
        }
        const QString intentions = page.text(u("#expect"));
        // The wishes (codes of the client's lists) by their names.
        const std::pair<CodeKind, std::string> hopes[] = {
            {CodePosition, row.hopeProfessional}, {CodeIndustry, row.hopeIndustry}, {CodeDistrict, row.workLocations}};
        for (const auto& hope : hopes) {
            for (const QString& part : toQString(hope.second).split(QLatin1Char(';'), Qt::SkipEmptyParts))
                EXPECT_TRUE(intentions.contains(named(hope.first, qk::toStdString(part.trimmed()))))
                    << intentions.toStdString() << " / " << hope.second;
        }
        const QString printed = printedText(dc, row);
        EXPECT_FALSE(printed.isEmpty()) << "no print document";
        const QStringList lacking = printLacks(printed, page);
        EXPECT_TRUE(lacking.isEmpty()) << "the print lacks " << lacking.join(u("; ")).toStdString();
        if (i < poolRows && !lacking.isEmpty())
            ++poolLacking;
    }
    if (resumeDetailWindow())
        resumeDetailWindow()->OnClose();
    EXPECT_EQ(0, poolLacking) << poolLacking << " of " << poolRows
                              << " pool resumes print without a section or text their window shows";
    return seen;
}
} // namespace

TEST_F(ResumeDetail, EachListedResumeShowsWhatItsRowAndItsPrintoutShow)
{
    // 何丽 of the platform's pool kept too: a whole resume whose row keeps
    // another school and company than the resume itself.
    ASSERT_TRUE(client.serverExec(
        u("INSERT INTO favorites_resume (id, catalog_id, hr_id, resume_id, resume_no, collect_time) VALUES "
          "('fr-test-610', ?, ?, 'r0000000-0000-4000-8000-000000000610', 'QK2024040610', '2024-04-02 09:00:00')"),
        {u(kFavourite), u(kOwner)}));
    const QStringList seen = expectEachListedResumeShowsItsRow(client.center());
    EXPECT_TRUE(seen.contains(u("吕琳")));
    EXPECT_TRUE(seen.contains(u("王芳")));
    EXPECT_TRUE(seen.contains(u("何丽")));
}

// The same for a second account, whose own resumes keep only their rows'
// summaries: its lists and windows show those.
TEST(ResumeDetailOfAColleague, EachListedResumeShowsWhatItsRowAndItsPrintoutShow)
{
    QuietDialogs quiet;
    HtmlWidgetModelEx::Seam::setAutoAnswer(0);
    OnlineClient client(OnlineClient::LoggedIn, u("hr_chen"), u("chen1234"));
    ASSERT_TRUE(client.ok()) << client.error().toStdString();
    const QStringList seen = expectEachListedResumeShowsItsRow(client.center());
    EXPECT_TRUE(seen.contains(u("戚峰")));

    // His job is kept without its dates: no period is made up for it.
    ResumeRecord qiFeng;
    qiFeng.id = "r5000000-0000-4000-8000-000000000032";
    showResumeDetail(qiFeng);
    ASSERT_NE(nullptr, resumeDetailWindow());
    {
        PageView page(resumeDetailWindow()->widget());
        ASSERT_TRUE(page.waitLoaded());
        ASSERT_TRUE(page.waitFor(u("document.getElementById('name').textContent != ''")));
        const QString work = page.text(u("#work"));
        EXPECT_TRUE(work.contains(u("乙电子"))) << work.toStdString();
        EXPECT_FALSE(work.contains(u("至"))) << work.toStdString();
    }
    resumeDetailWindow()->OnClose();
    HtmlWidgetModelEx::Seam::clearAutoAnswer();
}

// A self-evaluation of more than a page and a long job description print
// whole over the pages they take, as the window shows them, and each
// heading stands on the page of the first lines under it.
TEST_F(ResumeDetail, AParagraphLongerThanAPagePrintsWholeOverItsPages)
{
    QString self, duty;
    for (int i = 1; i <= 120; ++i)
        self += u("第%1句：工作认真负责，善于沟通协作，能在压力下按时交付高质量的成果。").arg(i);
    for (int i = 1; i <= 60; ++i)
        duty += u("职责%1，负责订单系统的设计、开发与上线维护。").arg(i);
    QTemporaryDir local;
    const QString file = local.filePath(u("卫长文.html"));
    QFile html(file);
    ASSERT_TRUE(html.open(QIODevice::WriteOnly));
    html.write((u("<html><head><meta charset=\"utf-8\"></head><body><p>姓名：卫长文 性别：男</p>"
                  "<p>手机：13600006662</p><h3>自我评价</h3><p>")
                + self + u("</p><h3>工作经历</h3><p>2018.03 - 至今 华南某科技公司 | 研发经理</p><p>") + duty
                + u("</p></body></html>"))
                   .toUtf8());
    html.close();
    const QString folder = u("/import/2030-5-6(7-8-9-11)/");
    QString unused;
    ASSERT_EQ(0, client.center()->uploadFile(folder + u("卫长文.html"), file, TransferResumeFile, nullptr, unused));
    ImportJobRecord batch;
    ASSERT_EQ(0, client.center()->importResumeCatalog(u(kSpare), folder, batch));
    ASSERT_EQ(1u, batch.resumeRecordVos.size());
    ASSERT_TRUE(batch.resumeRecordVos[0].importState);

    const ResumeRecord resume = resumeWithId(batch.resumeRecordVos[0].resumeVo.id.c_str());
    auto page = open(resume);
    ASSERT_TRUE(page);
    EXPECT_EQ(self, page->text(u("#self")).remove(QRegularExpression(u("\\s+"))));
    const QString printed = printedText(client.center(), resume);
    const QStringList lacking = printLacks(printed, *page);
    EXPECT_TRUE(lacking.isEmpty()) << "the print lacks " << lacking.join(u("; ")).toStdString();
    EXPECT_TRUE(printed.contains(self));
    EXPECT_TRUE(printed.contains(duty));

    // Page by page: each heading with the start of its text.
    QVector<QString> paths;
    ASSERT_EQ(0, client.center()->getPrintDocument({resume}, paths));
    ASSERT_FALSE(paths.isEmpty());
    QProcess pdftotext;
    pdftotext.start(u("pdftotext"), {u("-enc"), u("UTF-8"), paths.first(), u("-")});
    ASSERT_TRUE(pdftotext.waitForFinished(60000));
    QFile::remove(paths.first());
    const QStringList pages = QString::fromUtf8(pdftotext.readAllStandardOutput()).split(QLatin1Char('\f'));
    EXPECT_GE(pages.size(), 3);
    const std::pair<const char*, QString> starts[] = {{"自我评价", self.left(40)}, {"工作经历", u("华南某科技公司")}};
    for (const auto& [heading, start] : starts) {
        bool together = false;
        for (QString p : pages) {
            p.remove(QRegularExpression(u("\\s+")));
            together = together || (p.contains(u(heading)) && p.contains(start));
        }
        EXPECT_TRUE(together) << heading;
    }
}

// A recruiter drags the mouse over any text of the window and copies it
// with Ctrl+C: the contacts, the facts and every part of every section.
TEST_F(ResumeDetail, EveryTextOfTheWindowIsSelectedWithTheMouseAndCopied)
{
    auto page = open(resumeWithId(kZhaoMin));
    ASSERT_TRUE(page);
    QWebView* view = page->view();
    // The resume's texts; for the one asked, scrolled into view, where its
    // first line starts and ends.
    const QString texts = u("document.querySelectorAll('#body .name, #body .line, #body td.v, #body .para,"
                            " #body .pair, #body .head > *')");
    const int count = page->js(texts + u(".length")).toInt();
    ASSERT_GT(count, 20);
    QStringList notCopied;
    int tried = 0;
    for (int i = 0; i < count; ++i) {
        const QVariantList at =
            page->js(u("(function (e) {"
                       "  if (!e.offsetParent || !e.textContent.replace(/\\s+/g, '')) return [];"
                       "  e.scrollIntoView(false);"
                       "  var range = document.createRange(); range.selectNodeContents(e);"
                       "  var r = range.getClientRects()[0];"
                       "  return [e.textContent, Math.ceil(r.left) + 1, Math.round(r.top + r.height / 2),"
                       "          Math.floor(r.right) - 1];"
                       "})(%1[%2])")
                         .arg(texts)
                         .arg(i))
                .toList();
        if (at.size() != 4)
            continue; // hidden or empty
        ++tried;
        const QString shown = at.at(0).toString().simplified();
        const QPoint from(at.at(1).toInt(), at.at(2).toInt()), to(at.at(3).toInt(), at.at(2).toInt());
        QApplication::clipboard()->clear();
        QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, from);
        for (int step = 1; step <= 4; ++step) {
            const QPoint p = from + (to - from) * step / 4;
            QMouseEvent move(QEvent::MouseMove, p, view->mapToGlobal(p), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(view, &move);
        }
        QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, to);
        QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
        const QString copied = QApplication::clipboard()->text().simplified();
        if (copied.size() < qMin(2, shown.size()) || !shown.contains(copied))
            notCopied << shown + u(" (copied: ") + copied + u(")");
    }
    EXPECT_GT(tried, 20);
    EXPECT_TRUE(notCopied.isEmpty()) << notCopied.size() << " of " << tried
                                     << " texts cannot be copied: " << notCopied.join(u(" | ")).toStdString();
}

// Files of every kind the import reads, each with every section a resume
// has, the facts laid out in a table as Chinese Word resumes are: the
// window of each imported resume shows every value of its file, by the
// code list's name where the file gives a usual other name; what the
// resume cannot hold is named in the import's result.
TEST_F(ResumeDetail, AnImportKeepsEverySectionOfEachKindOfFile)
{
    struct Person
    {
        const char* file;
        const char* name;
        const char* phone;
        const char* nature; // of the second job: one of no list entry
    };
    const Person people[] = {{"卫青.docx", "卫青", "13600007771", nullptr},
                             {"霍去病.doc", "霍去病", "13600007772", nullptr},
                             {"李广.html", "李广", "13600007773", "外商独资"},
                             {"张骞.mht", "张骞", "13600007774", nullptr}};
    // The file's lines; "a | b" is a table row of cells.
    const auto lines = [](const Person& p) {
        QStringList l = {u("个人简历"),
                         u("姓名 | %1 | 性别 | 男").arg(u(p.name)),
                         u("出生日期 | 1988-03-12 | 手机 | %1").arg(u(p.phone)),
                         u("邮箱 | %1@example.com | 现居住地 | 呼和浩特市").arg(u(p.phone)),
                         u("自我评价"),
                         u("善于带队，能吃苦。"),
                         u("工作经历"),
                         u("2016.03 - 至今 北方某能源公司 | 研发经理"),
                         u("公司性质：国有企业"),
                         u("负责调度软件的研发。")};
        if (p.nature)
            l << u("2012.07 - 2016.02 某贸易公司 | 软件工程师") << u("公司性质：%1").arg(u(p.nature));
        l << u("项目经验") << u("2019.05 - 2019.12 电网调度系统") << u("项目描述：调度系统重构。") << u("教育经历")
          << u("2008.09 - 2012.06 内蒙古大学 电气工程 本科") << u("主修课程：电力系统分析") << u("培训经历")
          << u("2017.03 - 2017.06 北方培训中心 项目管理课程") << u("培训地点：包头") << u("语言能力")
          << u("英语 | 熟练，CET-6") << u("普通话 | 精通") << u("专业技能") << u("C++：精通，5年")
          << u("Linux 系统编程") << u("证书") << u("2017.06 PMP项目管理认证") << u("附加信息")
          << u("兴趣爱好：骑马、射箭");
        return l;
    };
    const auto html = [](const QStringList& l) {
        QString body;
        for (const QString& line : l) {
            if (!line.contains(u(" | "))) {
                body += u("<p>") + line.toHtmlEscaped() + u("</p>\n");
                continue;
            }
            body += u("<table><tr>");
            for (const QString& cell : line.split(u(" | ")))
                body += u("<td><p>") + cell.toHtmlEscaped() + u("</p></td>");
            body += u("</tr></table>\n");
        }
        return (u("<html><head><meta charset=\"utf-8\"></head><body>") + body + u("</body></html>")).toUtf8();
    };
    // Values shown as the lists name them.
    const auto values = [](const Person& p) {
        QStringList v = {u(p.name),
                         u("男"),
                         u("1988-03-12"),
                         u(p.phone),
                         u(p.phone) + u("@example.com"),
                         u("呼和浩特"),
                         u("善于带队，能吃苦。"),
                         u("北方某能源公司"),
                         u("研发经理"),
                         u("国企"),
                         u("负责调度软件的研发。"),
                         u("电网调度系统"),
                         u("调度系统重构。"),
                         u("内蒙古大学"),
                         u("电气工程"),
                         u("本科"),
                         u("2008"),
                         u("主修课程：电力系统分析"),
                         u("北方培训中心"),
                         u("项目管理课程"),
                         u("2017-03"),
                         u("培训地点：包头"),
                         u("英语"),
                         u("熟练"),
                         u("CET-6"),
                         u("普通话"),
                         u("精通"),
                         u("C++"),
                         u("Linux 系统编程"),
                         u("PMP项目管理认证"),
                         u("2017-06"),
                         u("骑马、射箭")};
        if (p.nature)
            v << u("某贸易公司") << u("软件工程师") << u("公司性质：%1").arg(u(p.nature));
        return v;
    };

    QTemporaryDir local;
    const QString folder = u("/import/2030-5-6(7-8-9-12)/");
    for (const Person& p : people) {
        const QString path = local.filePath(u(p.file));
        const QString suffix = QFileInfo(path).suffix();
        if (suffix == u("docx")) {
            QFile text(local.filePath(u("table.txt")));
            ASSERT_TRUE(text.open(QIODevice::WriteOnly));
            text.write(lines(p).join(QLatin1Char('\n')).toUtf8());
            text.close();
            QProcess maker;
            maker.start(u("/usr/bin/python3"),
                        {qEnvironmentVariable("QK_SOURCE_DIR") + u("/tests/support/make_docx.py"), u("table"),
                         text.fileName(), path});
            ASSERT_TRUE(maker.waitForFinished(60000) && maker.exitCode() == 0);
        } else if (suffix == u("doc")) {
            // A Word 97 file as the word processor saves one.
            QFile page(local.filePath(u("source.html")));
            ASSERT_TRUE(page.open(QIODevice::WriteOnly));
            page.write(html(lines(p)));
            page.close();
            QProcess office;
            office.start(u("soffice"),
                         {u("--headless"), u("-env:UserInstallation=file://") + local.filePath(u("profile")),
                          u("--convert-to"), u("doc:MS Word 97"), u("--outdir"), local.path(), page.fileName()});
            ASSERT_TRUE(office.waitForFinished(180000));
            ASSERT_TRUE(QFile::rename(local.filePath(u("source.doc")), path));
        } else {
            QFile out(path);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            const QByteArray page = html(lines(p));
            out.write(suffix == u("mht")
                          ? "MIME-Version: 1.0\r\nContent-Type: multipart/related; boundary=\"b1\"\r\n\r\n"
                            "--b1\r\nContent-Type: text/html; charset=\"utf-8\"\r\n\r\n"
                                + page + "\r\n--b1--\r\n"
                          : page);
        }
        QString unused;
        ASSERT_EQ(0, client.center()->uploadFile(folder + u(p.file), path, TransferResumeFile, nullptr, unused));
    }
    ImportJobRecord batch;
    ASSERT_EQ(0, client.center()->importResumeCatalog(u(kSpare), folder, batch));
    ASSERT_EQ(4u, batch.resumeRecordVos.size());

    int all = 0;
    QStringList notStored;
    for (const auto& file : batch.resumeRecordVos) {
        const QString fileName = toQString(file.fileName).section(QLatin1Char('/'), -1);
        SCOPED_TRACE(fileName.toStdString());
        ASSERT_TRUE(file.importState) << file.description;
        const Person* person = nullptr;
        for (const Person& p : people)
            person = fileName == u(p.file) ? &p : person;
        ASSERT_NE(nullptr, person);
        const QString result = toQString(file.description);
        EXPECT_TRUE(result.startsWith(u("导入成功"))) << result.toStdString();
        auto page = open(resumeWithId(file.resumeVo.id.c_str()));
        ASSERT_TRUE(page);
        const QString shown = page->text(u("#body"));
        for (const QString& value : values(*person)) {
            ++all;
            if (!shown.contains(value) && !result.contains(value))
                notStored << fileName + u(": ") + value;
        }
        // Each section in its own list of the resume.
        EXPECT_TRUE(page->text(u("#edu")).contains(u("主修课程：电力系统分析")));
        EXPECT_TRUE(page->text(u("#train")).contains(u("项目管理课程")));
        EXPECT_TRUE(page->text(u("#train")).contains(u("培训地点：包头")));
        EXPECT_TRUE(page->text(u("#lang")).contains(u("英语")));
        EXPECT_TRUE(page->text(u("#skill")).contains(u("Linux 系统编程")));
        EXPECT_TRUE(page->text(u("#cert")).contains(u("PMP项目管理认证")));
        EXPECT_TRUE(page->text(u("#other")).contains(u("骑马、射箭")));
        EXPECT_TRUE(page->text(u("#work")).contains(u("国企"))) << page->text(u("#work")).toStdString();
        EXPECT_EQ(person->nature != nullptr, result.contains(u("公司性质：外商独资"))) << result.toStdString();
        // And the print holds what the window shows.
        const QStringList lacking = printLacks(printedText(client.center(), resumeWithId(file.resumeVo.id.c_str())),
                                               *page);
        EXPECT_TRUE(lacking.isEmpty()) << "the print lacks " << lacking.join(u("; ")).toStdString();
    }
    EXPECT_TRUE(notStored.isEmpty()) << notStored.size() << " of " << all
                                     << " values not stored: " << notStored.join(u(" | ")).toStdString();
}

// A resume file holding every section, imported as an applicant of a
// position: the applicant's window shows each section with every entry,
// as the pool's import does.
TEST_F(ResumeDetail, AResumeImportedForAPositionShowsEverySectionInItsWindow)
{
    const char* const lines[] = {"姓名：欧阳明月   性别：女   出生日期：1992年11月3日",
                                 "手机：13512345678   邮箱：oymy@example.com",
                                 "现居住地：上海市浦东新区",
                                 "工作年限：7年",
                                 "求职意向",
                                 "期望职位：产品经理",
                                 "期望地点：上海、杭州",
                                 "自我评价",
                                 "热爱产品工作。",
                                 "工作经历",
                                 "2020.03 - 至今  上海某电商有限公司 | 高级产品经理",
                                 "负责会员体系设计。",
                                 "2016.07 - 2020.02  杭州某网络科技公司 | 产品助理",
                                 "参与搜索功能迭代。",
                                 "项目经验",
                                 "2021.01 - 2021.12  会员中心改版",
                                 "项目描述：重做会员权益。",
                                 "2018.05 - 2019.03  搜索推荐",
                                 "项目描述：提升搜索转化。",
                                 "教育经历",
                                 "2012.09 - 2016.06  浙江大学  信息管理  本科",
                                 "2016.09 - 2019.06  复旦大学  管理科学  硕士",
                                 "培训经历",
                                 "2019.03 - 2019.05  某产品学院  高级产品课程",
                                 "2017.01 - 2017.02  某数据学院  数据分析课程",
                                 "语言能力",
                                 "英语：熟练",
                                 "日语：良好",
                                 "专业技能",
                                 "Axure：精通",
                                 "SQL：熟练 3年",
                                 "证书",
                                 "2018.06 PMP认证",
                                 "2015.12 英语六级",
                                 "兴趣爱好",
                                 "摄影、长跑"};
    QString body;
    for (const char* line : lines)
        body += u("<p>") + u(line) + u("</p>");
    QTemporaryDir local;
    const QString file = local.filePath(u("欧阳明月.html"));
    QFile html(file);
    ASSERT_TRUE(html.open(QIODevice::WriteOnly));
    html.write((u("<html><head><meta charset=\"utf-8\"></head><body>") + body + u("</body></html>")).toUtf8());
    html.close();
    const QString folder = u("/import/2030-5-6(7-8-9-12)/");
    QString unused;
    ASSERT_EQ(0, client.center()->uploadFile(folder + u("欧阳明月.html"), file, TransferResumeFile, nullptr, unused));
    ImportJobRecord batch;
    ASSERT_EQ(0, client.center()->importPositinResume(u(kJavaPosition), folder, batch));
    ASSERT_EQ(1u, batch.resumeRecordVos.size());
    ASSERT_TRUE(batch.resumeRecordVos[0].importState);
    const std::string id = batch.resumeRecordVos[0].resumeVo.id;

    struct Shown
    {
        const char* section;
        std::vector<const char*> texts;
    };
    const Shown expected[] = {
        {"#body > *:first-child", {"女", "1992-11-03", "硕士", "浦东新区"}},
        {"#expect", {"产品经理"}},
        {"#self", {"热爱产品工作。"}},
        {"#work",
         {"上海某电商有限公司", "高级产品经理", "2020-03", "杭州某网络科技公司", "产品助理", "2016-07",
          "参与搜索功能迭代。"}},
        {"#project", {"会员中心改版", "重做会员权益。", "搜索推荐", "提升搜索转化。"}},
        {"#edu", {"浙江大学", "信息管理", "复旦大学", "管理科学"}},
        {"#train", {"某产品学院", "高级产品课程", "某数据学院", "数据分析课程"}},
        {"#lang", {"英语", "日语"}},
        {"#skill", {"Axure", "SQL"}},
        {"#cert", {"PMP认证", "2018-06", "英语六级", "2015-12"}},
        {"#other", {"摄影、长跑", "期望地点：上海、杭州"}},
    };
    bool shown = false;
    HtmlWidgetModelEx::Seam::queueAction(drive<HtmlWidgetModelEx>([&](PageView& page) {
        ASSERT_TRUE(page.waitFor(u("document.getElementById('name').textContent == '欧阳明月'")));
        for (const Shown& s : expected) {
            const QString text = page.text(u(s.section));
            for (const char* t : s.texts)
                EXPECT_TRUE(text.contains(u(t))) << t << " in " << s.section << ": " << text.toStdString();
        }
        shown = true;
    }));
    PositionRecord java;
    java.id = kJavaPosition;
    execPositionResumeDetail(resumeWithId(id.c_str()), java, u("-1"));
    EXPECT_TRUE(shown);
}
