// The stand-in's reading of uploaded resume files: the text of each file
// kind (word-processor files and web archives through the real tool of the
// application folder) and the resume parts found in it.
#include "standin/ResumeFiles.h"
#include "standin/HandlerSupport.h"
#include "standin/StandinDb.h"
#include "tests/support/LoopbackListener.h"
#include "tests/support/TestText.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextCodec>
#include <gtest/gtest.h>

using namespace qk::standin;

namespace {

// Succeeds only if the file opens and takes the whole array, since write gives the number of bytes
// taken or -1. An existing file is emptied first by WriteOnly. The QFile closes itself on return,
// so a child process started afterwards finds the finished file.
bool writeFile(const QString& path, const QByteArray& data)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

// Two tests share this resume, one parsing it directly and one through seven files, so a change
// here has to be matched in the expectations of both. It mixes the shapes the reading must cope
// with: headings bare, in 【】 or between ■, several keys on one line, and ranges such as 2019.07 -
// 至今, 2015/07 ~ 2019/06 and 2020年3月-2021年1月.
const char* const kResume = "张伟\n"
                            "【基本信息】\n"
                            "姓名：张伟   性别：男   出生日期：1990年5月8日\n"
                            "手机号码：138-0013-8000 | 电子邮箱：zhang.wei@example.com\n"
                            "身高：175cm  工作年限：8年  最高学历：本科\n"
                            "联系地址：北京市海淀区中关村大街1号\n"
                            "自我评价\n"
                            "踏实肯干，善于沟通。\n"
                            "有团队精神。\n"
                            "■ 工作经历 ■\n"
                            "2019.07 - 至今  北京某科技有限公司 | 高级Java工程师\n"
                            "部门：研发中心\n"
                            "负责订单系统的设计与开发。\n"
                            "2015/07 ~ 2019/06 上海某网络公司 Java工程师\n"
                            "维护支付模块。\n"
                            "项目经验\n"
                            "2020年3月-2021年1月 订单中心重构\n"
                            "项目描述：拆分单体应用。\n"
                            "责任描述：负责架构设计。\n"
                            "带领三人小组。\n"
                            "教育经历\n"
                            "2011.09-2015.06 北京理工大学 计算机科学与技术 本科\n"
                            "2015.09-2018.06 清华大学 软件工程 硕士\n"
                            "语言能力\n"
                            "英语：熟练\n";

} // namespace

TEST(ResumeText, FindsTheBaseInformationSectionsAndEntries)
{
    // One parse fills the whole result, and the checks below go through it section by section.
    // Values come back normalised rather than as typed: 男 becomes the code 1, 1990年5月8日 becomes
    // 1990-05-08, 138-0013-8000 loses its dashes, and 175cm and 8年 lose their units.
    const ParsedResume r = parseResumeText(u(kResume));
    EXPECT_EQ(r.name, u("张伟"));
    EXPECT_EQ(r.gender, u("1"));
    EXPECT_EQ(r.birthday, u("1990-05-08"));
    EXPECT_EQ(r.mobilePhone, u("13800138000"));
    EXPECT_EQ(r.email, u("zhang.wei@example.com"));
    EXPECT_DOUBLE_EQ(r.height, 175.0);
    EXPECT_EQ(r.workYears, u("8"));
    EXPECT_EQ(r.address, u("北京市海淀区中关村大街1号"));
    // Both lines under the heading are joined by one line break, with none at the end. The
    // decorated heading ■ 工作经历 ■ has to be recognised here, or it and the work entries would run
    // on into this text.
    EXPECT_EQ(r.selfEvaluation, u("踏实肯干，善于沟通。\n有团队精神。"));

    // The count is asserted, not just expected, because the lines below index into the list and
    // would read past its end if an entry were missing.
    ASSERT_EQ(r.work.size(), 2);
    // A date given only to the month gets the first day, so 2019.07 becomes 2019-07-01 and 2015/07
    // becomes 2015-07-01.
    EXPECT_EQ(r.work[0].startDate, u("2019-07-01"));
    // An open range leaves the end date without text. QString compares null and empty as equal, so
    // this check does not tell the two apart.
    EXPECT_EQ(r.work[0].endDate, QString()); // until now
    EXPECT_EQ(r.work[0].companyName, u("北京某科技有限公司"));
    EXPECT_EQ(r.work[0].position, u("高级Java工程师"));
    // The line 部门：研发中心 goes to its own field and must not show up in the description checked next,
    // which holds only the free line after it.
    EXPECT_EQ(r.work[0].department, u("研发中心"));
    EXPECT_EQ(r.work[0].description, u("负责订单系统的设计与开发。"));
    EXPECT_EQ(r.work[1].startDate, u("2015-07-01"));
    EXPECT_EQ(r.work[1].endDate, u("2019-06-01"));
    EXPECT_EQ(r.work[1].companyName, u("上海某网络公司"));
    EXPECT_EQ(r.work[1].position, u("Java工程师"));

    ASSERT_EQ(r.projects.size(), 1);
    EXPECT_EQ(r.projects[0].projectName, u("订单中心重构"));
    EXPECT_EQ(r.projects[0].startDate, u("2020-03-01"));
    EXPECT_EQ(r.projects[0].description, u("拆分单体应用。"));
    // The line 带领三人小组。 has no key, so it continues the field opened last. That is the one of 责任描述,
    // which is why it lands here and not in the description.
    EXPECT_EQ(r.projects[0].responsibilities, u("负责架构设计。\n带领三人小组。"));

    ASSERT_EQ(r.education.size(), 2);
    EXPECT_EQ(r.education[0].schoolName, u("北京理工大学"));
    EXPECT_EQ(r.education[0].major, u("计算机科学与技术"));
    // Degrees are stored as codes: 本科 is 5 and 硕士 is 6. The base line says 本科, so the 6 expected
    // as the highest degree can only come from the second entry.
    EXPECT_EQ(r.education[0].education, u("5"));
    EXPECT_EQ(r.education[1].education, u("6"));
    EXPECT_EQ(r.highestEducation, u("6")); // the degree of the entries wins over the line
}

// The wished position under 求职意向 is read; the self-evaluation keeps
// its full-width colon, written either under its heading or after its key.
TEST(ResumeText, TheWishedPositionIsReadAndTheSelfEvaluationKeepsItsPunctuation)
{
    // An empty hope or self means the field must stay empty, so each row also checks that its text
    // does not spill into the other field.
    struct Case
    {
        const char* text;
        const char* hope;
        const char* self;
    };
    // In the second row only the first colon ends the key, and the one after 目标 belongs to the
    // value. In the third row the heading 求职意向 is followed by a key on the same line, so both have
    // to be taken off before the position 测试工程师 is left.
    const Case cases[] = {
        {"姓名：王五\n求职意向\n期望职位：Java开发工程师\n期望地点：北京\n自我评价\n优点：细心；缺点：急躁。\n",
         "Java开发工程师", "优点：细心；缺点：急躁。"},
        {"姓名：王五\n自我评价：目标：做架构。\n", "", "目标：做架构。"},
        {"求职意向：期望职位：测试工程师\n", "测试工程师", ""},
    };
    for (const Case& c : cases) {
        const ParsedResume r = parseResumeText(u(c.text));
        EXPECT_EQ(u(c.hope), r.hopeProfessional) << c.text;
        EXPECT_EQ(u(c.self), r.selfEvaluation) << c.text;
    }
}

// With no 姓名 key the first line can serve as the name, but only when it looks like one: the rows
// with 个人简历 and 求职简历 2024 must leave the name empty rather than take the title of the page.
TEST(ResumeText, NameFallsBackToABareFirstLineAndOddTextStaysText)
{
    struct Case
    {
        const char* text;
        const char* name;
        const char* self;
    };
    // In the last row the bytes are the UTF-8 form of the line separator U+2028. A hex escape runs
    // on as long as hex digits follow, so it ends properly here only because the next character is
    // 第. An ASCII letter from a to f or a digit in that place would be swallowed by the escape.
    const Case cases[] = {
        {"李娜\n手机：13900000000\n", "李娜", ""},
        {"个人简历\n手机：13900000000\n", "", ""}, // a heading-like line is no name
        {"求职简历 2024\n", "", ""},
        // Markup, quotes and backslashes are kept as written, never run.
        {"姓名：<script>alert(1)</script>\n自我评价\n\"引号\" 'single' C:\\temp\\x\n", "<script>alert(1)</script>",
         "\"引号\" 'single' C:\\temp\\x"},
        // A line separator inside a line ends it like a line break.
        {"自我评价\n第一行\xe2\x80\xa8第二行\n", "", "第一行\n第二行"},
    };
    for (const Case& c : cases) {
        const ParsedResume r = parseResumeText(u(c.text));
        EXPECT_EQ(r.name, u(c.name)) << c.text;
        EXPECT_EQ(r.selfEvaluation, u(c.self)) << c.text;
    }
}

TEST(ResumeText, FileNamesAndSuffixes)
{
    EXPECT_EQ(nameOfResumeFile(u("张伟_Java开发.doc")), u("张伟"));
    EXPECT_EQ(nameOfResumeFile(u("李娜(2024).docx")), u("李娜"));
    EXPECT_EQ(nameOfResumeFile(u("王芳.简历.html")), u("王芳"));
    // A leading dot has to be skipped before the name is cut at the next one. Cutting at the first
    // dot found would leave nothing.
    EXPECT_EQ(nameOfResumeFile(u(".端木青.docx")), u("端木青"));
    // Suffixes are passed without their dot, and DOCX in capitals shows that case does not matter.
    for (const char* s : {"doc", "DOCX", "htm", "html", "mht", "txt", "rtf"})
        EXPECT_TRUE(isResumeSuffix(u(s))) << s;
    // The empty suffix stands for a file name without an extension, which must be refused like a
    // foreign kind.
    for (const char* s : {"jpg", "zip", "exe", ""})
        EXPECT_FALSE(isResumeSuffix(u(s))) << s;
}

TEST(ResumeFileText, HtmlIsReadInItsCharsetWithoutScriptsAndWithEntitiesDecoded)
{
    // The page names gb2312 but is encoded as GB18030, which extends that set, so its bytes agree
    // with the name it gives. Read as UTF-8 the Chinese text would be garbled and the comparison
    // below would fail.
    const QByteArray body = QTextCodec::codecForName("GB18030")->fromUnicode(
        u("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">"
          "<title>标题不算</title><style>p{color:red}</style></head><body>"
          "<script>document.write('x')</script><!-- 注释 -->"
          "<table><tr><td>姓名：</td><td>王&nbsp;芳</td></tr></table>"
          "<p>邮箱：wang&#64;example.com &lt;b&gt;&amp;</p><div>第二\n行</div></body></html>"));
    // The title, style, script and comment leave no trace. The two table cells are set apart by
    // two spaces, the gap that the parser's cell layouts also use, while &nbsp; becomes a single
    // space inside the name. The row, the paragraph and the block each end a line, but the line
    // break inside the div is only a space. Entities turn into their characters, so &lt;b&gt;
    // shows as text and not as a tag.
    EXPECT_EQ(htmlText(body), u("姓名：  王 芳\n邮箱：wang@example.com <b>&\n第二 行"));
}

TEST(ResumeFileText, EveryKindOfFileGivesItsText)
{
    // The tool's path is a global shared by the whole test program. Each test that converts
    // documents sets it again for itself, so one can be run alone with a filter and does not
    // depend on the order of the tests.
    conversionTool = QDir(qEnvironmentVariable("QK_APP_BUILD_DIR")).filePath(QStringLiteral("tool"));
    // Stops here when the tool has not been built or the environment variable is not set, instead
    // of failing later with empty texts that do not show the cause.
    ASSERT_TRUE(QFile::exists(conversionTool));
    QTemporaryDir dir;
    const QString sentence = u("姓名：赵敏 手机：13700001111");
    const QString html = u("<html><head><meta charset=\"utf-8\"></head><body><p>") + sentence + u("</p></body></html>");

    ASSERT_TRUE(writeFile(dir.filePath(u("赵敏.txt")), sentence.toUtf8()));
    // A text file has no place to name its charset, so this one has to be recognised from its
    // bytes. Its file name holds no person's name either, so the name checked below must come from
    // the text.
    ASSERT_TRUE(writeFile(dir.filePath(u("gbk.txt")), QTextCodec::codecForName("GB18030")->fromUnicode(sentence)));
    ASSERT_TRUE(writeFile(dir.filePath(u("赵敏.html")), html.toUtf8()));
    // A web archive is a MIME message. Here it has a single part between the b1 boundary lines,
    // and an empty line ends each block of headers. With the 8bit encoding the page's bytes stand
    // in it unchanged, so no base64 or quoted-printable step is needed to write it.
    const QByteArray mht = "MIME-Version: 1.0\r\nContent-Type: multipart/related; boundary=\"b1\"\r\n\r\n--b1\r\n"
                           "Content-Type: text/html; charset=\"utf-8\"\r\nContent-Transfer-Encoding: 8bit\r\n\r\n"
                           + html.toUtf8() + "\r\n--b1--\r\n";
    ASSERT_TRUE(writeFile(dir.filePath(u("赵敏.mht")), mht));
    // A real word-processor document, made by the word processor itself.
    ASSERT_TRUE(writeFile(dir.filePath(u("source.html")), html.toUtf8()));
    QProcess office;
    // The profile lies in the temporary directory, so this run does not meet a word processor the
    // user already has open on the normal profile, and it is deleted together with the test's
    // files.
    office.start(QStringLiteral("soffice"),
                 {QStringLiteral("--headless"),
                  QStringLiteral("-env:UserInstallation=file://") + dir.filePath(u("profile")),
                  QStringLiteral("--convert-to"), QStringLiteral("docx:MS Word 2007 XML"), QStringLiteral("--outdir"),
                  dir.path(), dir.filePath(u("source.html"))});
    // Waits up to three minutes, as a first start also has to create the new profile. The result
    // is false as well when the program could not be started at all.
    ASSERT_TRUE(office.waitForFinished(180000));
    // The converter names its output after the input, so source.html gives source.docx. The rename
    // also serves as the check on the conversion: it fails when no document was written.
    ASSERT_TRUE(QFile::rename(dir.filePath(u("source.docx")), dir.filePath(u("赵敏.docx"))));

    for (const char* name : {"赵敏.txt", "gbk.txt", "赵敏.html", "赵敏.mht", "赵敏.docx"}) {
        const QString text = resumeFileText(dir.filePath(u(name)));
        EXPECT_TRUE(text.contains(sentence)) << name << ": " << text.toStdString();
        const ParsedResume r = parseResumeText(text);
        EXPECT_EQ(r.name, u("赵敏")) << name;
        EXPECT_EQ(r.mobilePhone, u("13700001111")) << name;
    }
    // No file, or a kind the import does not read: no text.
    EXPECT_TRUE(resumeFileText(dir.filePath(u("missing.docx"))).isEmpty());
    // The file exists and has content, so the empty text is due to its kind. The missing.docx
    // above is the opposite case, a known kind without a file.
    ASSERT_TRUE(writeFile(dir.filePath(u("x.jpg")), "JFIF"));
    EXPECT_TRUE(resumeFileText(dir.filePath(u("x.jpg"))).isEmpty());
}

// Pages and web archives that name no charset: UTF-8 when they are, else
// the Chinese national charset a Chinese Windows machine saves in, never
// garbled text.
TEST(ResumeFileText, APageThatNamesNoCharsetIsReadInTheOneItIsIn)
{
    conversionTool = QDir(qEnvironmentVariable("QK_APP_BUILD_DIR")).filePath(QStringLiteral("tool"));
    QTemporaryDir dir;
    const QString sentence = u("姓名：赵敏 手机：13700001111");
    const QString page = u("<html><head><title>简历</title></head><body><p>") + sentence + u("</p></body></html>");
    // The part's Content-Type gives no charset, unlike the archives in the other tests, and the
    // page has no meta line either. Adding one in either place would take away what this test
    // checks.
    const auto archive = [](const QByteArray& html) {
        return "MIME-Version: 1.0\r\nContent-Type: multipart/related; boundary=\"b1\"\r\n\r\n--b1\r\n"
               "Content-Type: text/html\r\nContent-Transfer-Encoding: 8bit\r\n\r\n"
               + html + "\r\n--b1--\r\n";
    };
    // The same page is written in two encodings, each as a bare page and inside an archive. The
    // four files differ only in bytes and wrapping, so all must give the same sentence.
    const QByteArray gbk = QTextCodec::codecForName("GB18030")->fromUnicode(page);
    ASSERT_TRUE(writeFile(dir.filePath(u("gbk.htm")), gbk));
    ASSERT_TRUE(writeFile(dir.filePath(u("gbk.mht")), archive(gbk)));
    ASSERT_TRUE(writeFile(dir.filePath(u("utf8.htm")), page.toUtf8()));
    ASSERT_TRUE(writeFile(dir.filePath(u("utf8.mht")), archive(page.toUtf8())));
    for (const char* name : {"gbk.htm", "gbk.mht", "utf8.htm", "utf8.mht"}) {
        // Declared inside the loop so that a failure message shows the reason for this file and
        // not one left over from the file before.
        QString why;
        const QString text = resumeFileText(dir.filePath(u(name)), &why);
        EXPECT_TRUE(text.contains(sentence)) << name << ": " << text.toStdString() << why.toStdString();
        EXPECT_EQ(u("赵敏"), parseResumeText(text).name) << name;
    }
}

// A Word resume whose picture is linked to an address: the import reads its
// text through the tool, and nothing asks for the picture.
TEST(ResumeFileText, ALinkedPictureIsNeverFetched)
{
    conversionTool = QDir(qEnvironmentVariable("QK_APP_BUILD_DIR")).filePath(QStringLiteral("tool"));
    LoopbackListener listener;
    // A port above zero shows that the listener is really waiting. Without that, the count of zero
    // connections at the end would say nothing.
    ASSERT_GT(listener.port(), 0);
    QTemporaryDir dir;
    const QString source = dir.filePath(u("林照片.docx"));
    QProcess maker;
    // The script writes a document whose picture points to the listener's own port on this
    // machine, so a fetch by the tool or a program it starts would be counted there.
    maker.start(QStringLiteral("/usr/bin/python3"),
                {qEnvironmentVariable("QK_SOURCE_DIR") + u("/tests/support/make_docx.py"), u("linked"),
                 u("http://127.0.0.1:%1/photo.png").arg(listener.port()), source});
    ASSERT_TRUE(maker.waitForFinished(60000));
    // The exit code and the name read from the document come before the connection count on
    // purpose: a file that was never made or never opened would also cause no connection.
    ASSERT_EQ(0, maker.exitCode());
    EXPECT_EQ(parseResumeText(resumeFileText(source)).name, u("林照片"));
    EXPECT_EQ(0, listener.connections());
}

TEST(ResumeText, EntriesInTheLayoutsResumesUse)
{
    // A table of cells (a word-processor template: keys in cells without
    // colons, entries as rows), key lines ("公司：…"), a date range after the
    // company, and a date range alone on its line with the names below.
    struct Case
    {
        // Names the layout in the trace of a failure, since the checks below are the same for
        // every row.
        const char* layout;
        const char* text;
    };
    // Each row tells the same career in another layout, so a new row must carry the same facts:
    // 2018.03, 2018年3月 and 2018/03 all have to end as 2018-03-01. The last row also has 工作经验：5年,
    // which reads like a section heading but is a fact of the person and must not add a work
    // entry.
    const Case cases[] = {
        {"cells", "个人简历\n"
                  "姓名  周文静  性别  女\n"
                  "手机  13600002222  邮箱  zwj@example.com\n"
                  "现居住地  北京市海淀区  出生年月  1991.02\n"
                  "工作经历\n"
                  "2018.03-至今  华东某贸易公司  销售经理\n"
                  "负责华东区渠道。\n"
                  "2014.07-2018.02  上海某科技有限公司  销售代表\n"
                  "教育背景\n"
                  "2010.09-2014.06  复旦大学  市场营销  本科\n"
                  "项目经验\n"
                  "2019.05-2019.12  渠道数字化\n"
                  "项目描述  搭建经销商系统。\n"},
        {"keys", "姓名：周文静\n性别：女\n手机：13600002222\n邮箱：zwj@example.com\n现居住地：北京市海淀区\n"
                 "工作经历\n"
                 "公司名称：华东某贸易公司\n职位：销售经理\n工作时间：2018年3月 - 至今\n工作描述：负责华东区渠道。\n"
                 "公司名称：上海某科技有限公司\n职位：销售代表\n工作时间：2014年7月 - 2018年2月\n"
                 "教育经历\n"
                 "学校：复旦大学\n专业：市场营销\n学历：本科\n时间：2010.09 - 2014.06\n"
                 "项目经验\n"
                 "项目名称：渠道数字化\n项目时间：2019.05 - 2019.12\n项目描述：搭建经销商系统。\n"},
        {"company first", "周文静\n手机：13600002222 邮箱：zwj@example.com\n所在地：北京 海淀区\n"
                          "工作经历\n"
                          "华东某贸易公司 2018/03 ~ 至今 销售经理\n"
                          "负责华东区渠道。\n"
                          "上海某科技有限公司 2014/07 ~ 2018/02 销售代表\n"
                          "教育经历\n"
                          "复旦大学 2010/09 ~ 2014/06 市场营销 本科\n"
                          "项目经验\n"
                          "渠道数字化 2019/05 ~ 2019/12\n"
                          "项目描述：搭建经销商系统。\n"},
        {"range alone", "周文静\n手机：13600002222 邮箱：zwj@example.com\n现居地：北京市海淀区\n"
                        "工作经历\n"
                        "2018.03 - 至今\n华东某贸易公司 | 销售经理\n负责华东区渠道。\n"
                        "2014.07 - 2018.02\n上海某科技有限公司 | 销售代表\n"
                        "教育经历\n"
                        "2010.09 - 2014.06\n复旦大学 市场营销 本科\n"
                        "项目经验\n"
                        "2019.05 - 2019.12\n渠道数字化\n项目描述：搭建经销商系统。\n"},
        {"heading before the entry", "姓名：周文静\n手机：13600002222\n邮箱：zwj@example.com\n"
                                     "工作经验：5年\n现居住地：北京市海淀区\n"
                                     "工作经历：2018.03 - 至今 华东某贸易公司 | 销售经理\n负责华东区渠道。\n"
                                     "2014.07 - 2018.02 上海某科技有限公司 | 销售代表\n"
                                     "教育背景  2010.09 - 2014.06  复旦大学  市场营销  本科\n"
                                     "项目经验：2019.05 - 2019.12 渠道数字化\n项目描述：搭建经销商系统。\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        const ParsedResume r = parseResumeText(u(c.text));
        EXPECT_EQ(r.name, u("周文静"));
        EXPECT_EQ(r.mobilePhone, u("13600002222"));
        EXPECT_EQ(r.email, u("zwj@example.com"));
        // Only a part of the address is compared, because one row writes it with a space as 北京
        // 海淀区. The gender is not checked at all, since some of the rows do not give it.
        EXPECT_TRUE(r.nowAddress.contains(u("海淀"))) << r.nowAddress.toStdString();
        // A failed assertion leaves the whole test, not just this pass of the loop, so the layouts
        // after it are then not tried.
        ASSERT_EQ(r.work.size(), 2);
        EXPECT_EQ(r.work[0].companyName, u("华东某贸易公司"));
        EXPECT_EQ(r.work[0].position, u("销售经理"));
        EXPECT_EQ(r.work[0].startDate, u("2018-03-01"));
        EXPECT_EQ(r.work[0].endDate, QString());
        EXPECT_EQ(r.work[0].description, u("负责华东区渠道。"));
        EXPECT_EQ(r.work[1].companyName, u("上海某科技有限公司"));
        EXPECT_EQ(r.work[1].position, u("销售代表"));
        // The second entry closes with a real month, 2018.02 or one of its other spellings, next
        // to the first entry's 至今, so both kinds of range end are covered in each layout.
        EXPECT_EQ(r.work[1].endDate, u("2018-02-01"));
        ASSERT_EQ(r.education.size(), 1);
        EXPECT_EQ(r.education[0].schoolName, u("复旦大学"));
        EXPECT_EQ(r.education[0].major, u("市场营销"));
        EXPECT_EQ(r.education[0].education, u("5"));
        EXPECT_EQ(r.education[0].startDate, u("2010-09-01"));
        ASSERT_EQ(r.projects.size(), 1);
        EXPECT_EQ(r.projects[0].projectName, u("渠道数字化"));
        EXPECT_EQ(r.projects[0].startDate, u("2019-05-01"));
        EXPECT_EQ(r.projects[0].description, u("搭建经销商系统。"));
    }
}

// A work section whose entries give their department, description and
// company type under labels, in the first line or on a line of their own:
// the type is the platform's code for the name, and nothing for a type
// the platform's list does not name.
TEST(ResumeText, WorkEntriesGiveDepartmentDescriptionAndTheCompanyTypesCode)
{
    QTemporaryDir dir;
    QString error;
    // The database is a new file in an empty directory, so the code list read from it is what
    // opening a fresh database provides. The names are fetched while it is open and used only
    // after it has been closed.
    ASSERT_TRUE(openDatabase(dir.filePath(u("s.db")), &error)) << error.toStdString();
    const CodeNames natures = codeNames(u("2344"));
    closeDatabase();
    ASSERT_FALSE(natures.isEmpty());

    const QString text = resumeFileText(qEnvironmentVariable("QK_SOURCE_DIR")
                                        + u("/tests/standin/data/work-details.txt"));
    const ParsedResume r = parseResumeText(text, natures);
    // The rows are in the order of the entries in the data file, and an empty string means that
    // the field must stay empty.
    struct Expected
    {
        const char* company;
        const char* position;
        const char* nature;
        const char* department;
        const char* description;
    };
    const Expected expected[] = {
        {"北京某科技有限公司", "高级Java工程师", "5", "研发中心", "负责订单系统的设计与开发。\n带领五人小组。"},
        {"上海某网络公司", "Java工程师", "2", "支付组", "维护支付模块。"},
        {"广州某工作室", "实习生", "", "", "参与网站开发。"}, // 个体户: no type of the list
        {"杭州某设计院", "助理", "7", "规划所", ""},
    };
    // Prints the text read when the count is wrong, which shows at once whether the data file was
    // not found or was split differently. The cast avoids comparing a signed with an unsigned
    // number.
    ASSERT_EQ(r.work.size(), int(std::size(expected))) << text.toStdString();
    for (int i = 0; i < r.work.size(); ++i) {
        SCOPED_TRACE(i);
        const ParsedWork& w = r.work[i];
        EXPECT_EQ(w.companyName, u(expected[i].company));
        EXPECT_EQ(w.position, u(expected[i].position));
        EXPECT_EQ(w.companyNature, u(expected[i].nature));
        EXPECT_EQ(w.department, u(expected[i].department));
        EXPECT_EQ(w.description, u(expected[i].description));
    }
    EXPECT_EQ(r.work[1].startDate, u("2015-07-01"));
    ASSERT_EQ(r.education.size(), 1);
    EXPECT_EQ(r.education[0].schoolName, u("浙江大学"));

    // Without the platform's list no type is taken.
    const ParsedResume bare = parseResumeText(text);
    // Checks the count first, because the loop below would pass without comparing anything if no
    // entry had been read.
    ASSERT_EQ(bare.work.size(), r.work.size());
    for (const ParsedWork& w : bare.work)
        EXPECT_TRUE(w.companyNature.isEmpty()) << w.companyName.toStdString();
}

TEST(ResumeFileText, AFileThatCannotBeReadSaysWhy)
{
    conversionTool = QDir(qEnvironmentVariable("QK_APP_BUILD_DIR")).filePath(QStringLiteral("tool"));
    QTemporaryDir dir;
    // The bytes follow a fixed formula, so each run gets the same damaged file: the first is 13,
    // the second (7919 + 13) % 251 = 151, and so on up to at most 250.
    QByteArray noise(2000, '\0');
    for (int i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 7919 + 13) % 251);
    ASSERT_TRUE(writeFile(dir.filePath(u("garbage.docx")), noise));
    ASSERT_TRUE(writeFile(dir.filePath(u("empty.htm")), "<html><body><p> </p></body></html>"));
    ASSERT_TRUE(writeFile(dir.filePath(u("cv.pdf")), "%PDF-1.4\n"));
    struct Case
    {
        const char* file;
        const char* failure;
    };
    // Each file reaches a different reason. The pdf exists but is of a foreign kind, missing.doc
    // is of a known kind but does not exist, and empty.htm can be read but holds only a space. The
    // type is spelled out in each element because a range loop cannot deduce it from bare braces.
    for (const Case& c :
         {Case{"garbage.docx", "文件无法转换(已损坏或不是有效的文档)"}, Case{"empty.htm", "文件中没有可读的文字"},
          Case{"cv.pdf", "不支持的文件格式"}, Case{"missing.doc", "文件无法读取"}}) {
        QString failure;
        // Trimmed because a page without words may still give blanks, and what counts is that
        // nothing readable comes back.
        EXPECT_TRUE(resumeFileText(dir.filePath(u(c.file)), &failure).trimmed().isEmpty()) << c.file;
        EXPECT_EQ(failure, u(c.failure)) << c.file;
    }
    // A web archive the converter refuses, and a conversion that runs past
    // its time: failures, never an empty resume.
    ASSERT_TRUE(writeFile(dir.filePath(u("refused.mht")), noise));
    QString failure;
    EXPECT_TRUE(resumeFileText(dir.filePath(u("refused.mht")), &failure).trimmed().isEmpty());
    // Only asks that some reason is given, so the wording for a refused archive is left open here.
    EXPECT_FALSE(failure.isEmpty());
    // The noise follows the signature that opens a ZIP file. A docx is a ZIP package, so by its
    // first bytes this file looks like a document, unlike garbage.docx.
    ASSERT_TRUE(writeFile(dir.filePath(u("slow.docx")), "PK\x03\x04" + noise));
    // The limit is a global, so the old value is kept and put back right after the call. Otherwise
    // later conversions would also be given a single millisecond. Nothing between the two
    // assignments can leave the test, as a failed EXPECT carries on.
    const int limit = conversionTimeoutMs;
    conversionTimeoutMs = 1;
    EXPECT_TRUE(resumeFileText(dir.filePath(u("slow.docx")), &failure).isEmpty());
    conversionTimeoutMs = limit;
    EXPECT_EQ(failure, u("文件转换超时"));
    // The tool's own word processor out of its time (shortened here) well
    // within the wait: a timeout too, not a damaged file.
    ASSERT_TRUE(QDir().mkpath(dir.filePath(u("bin"))));
    // Stands in for the word processor and does nothing for ten minutes, far longer than the limit
    // set below. With exec the shell is replaced by sleep, so there is one process to end and no
    // sleeping child left behind it.
    ASSERT_TRUE(writeFile(dir.filePath(u("bin/soffice")), "#!/bin/sh\nexec sleep 600\n"));
    ASSERT_TRUE(
        QFile::setPermissions(dir.filePath(u("bin/soffice")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const QByteArray path = qgetenv("PATH");
    // The directory with the substitute comes first, so a program looked up by name is found there
    // before the real one. The system directories stay in the path because the substitute needs
    // sleep from them.
    qputenv("PATH", QFile::encodeName(dir.filePath(u("bin"))) + ":/usr/bin:/bin");
    // Gives the tool half a second for its own step, while the caller's wait is back at its normal
    // length, so this time the limit inside the tool is the one that runs out.
    qputenv("QK_CONVERSION_TIMEOUT_MS", "500");
    // The text still holds the timeout message of the previous call, which is the very one
    // expected below. Without clearing it the last check could pass on the old value.
    failure.clear();
    EXPECT_TRUE(resumeFileText(dir.filePath(u("slow.docx")), &failure).isEmpty());
    // Both variables are restored before the final check, because the tests further down start the
    // real soffice through the same PATH.
    qunsetenv("QK_CONVERSION_TIMEOUT_MS");
    qputenv("PATH", path);
    EXPECT_EQ(failure, u("文件转换超时"));
}

// A resume whose section headings start their first entry's line, as a web
// page, a web archive and a word-processor document: every section and the
// current address reach the resume.
TEST(ResumeFileText, SectionsNamedOnTheirFirstLineInEveryFileKind)
{
    conversionTool = QDir(qEnvironmentVariable("QK_APP_BUILD_DIR")).filePath(QStringLiteral("tool"));
    QTemporaryDir dir;
    // Each section gives its heading and first entry on one line, so the heading must be cut off
    // before the dates are read. The ranges use 至 as the separator, which is also the first
    // character of 至今: 2013-09 至 2017-07 has an end, 2017-07 至今 has none.
    const QString html = u("<html><head><meta charset=\"utf-8\"><title>简历</title></head><body>"
                           "<p>姓名：周文静</p><p>手机：13911112222</p><p>邮箱：zwj@example.com</p>"
                           "<p>现居住地：武汉市洪山区</p>"
                           "<p>教育经历：2013-09 至 2017-07 武汉大学 计算机科学与技术 本科</p>"
                           "<p>工作经历：2017-07 至今 某科技公司 软件工程师</p>"
                           "<p>项目经验：2019.05 - 2019.12 订单系统</p></body></html>");
    ASSERT_TRUE(writeFile(dir.filePath(u("zwj.html")), html.toUtf8()));
    // This archive names no transfer encoding although it holds raw UTF-8 bytes. MIME then assumes
    // 7bit, so the reading has to keep the high bytes even so.
    ASSERT_TRUE(writeFile(dir.filePath(u("zwj.mht")),
                          "MIME-Version: 1.0\r\nContent-Type: multipart/related; boundary=\"b1\"\r\n\r\n--b1\r\n"
                          "Content-Type: text/html; charset=\"utf-8\"\r\n\r\n"
                              + html.toUtf8() + "\r\n--b1--\r\n"));
    ASSERT_TRUE(writeFile(dir.filePath(u("source.html")), html.toUtf8()));
    QProcess office;
    office.start(QStringLiteral("soffice"),
                 {QStringLiteral("--headless"),
                  QStringLiteral("-env:UserInstallation=file://") + dir.filePath(u("profile")),
                  QStringLiteral("--convert-to"), QStringLiteral("docx:MS Word 2007 XML"), QStringLiteral("--outdir"),
                  dir.path(), dir.filePath(u("source.html"))});
    ASSERT_TRUE(office.waitForFinished(180000));
    ASSERT_TRUE(QFile::rename(dir.filePath(u("source.docx")), dir.filePath(u("zwj.docx"))));

    for (const char* name : {"zwj.html", "zwj.mht", "zwj.docx"}) {
        SCOPED_TRACE(name);
        const ParsedResume r = parseResumeText(resumeFileText(dir.filePath(u(name))));
        EXPECT_EQ(r.name, u("周文静"));
        EXPECT_EQ(r.nowAddress, u("武汉市洪山区"));
        ASSERT_EQ(r.work.size(), 1);
        EXPECT_EQ(r.work[0].companyName, u("某科技公司"));
        EXPECT_EQ(r.work[0].position, u("软件工程师"));
        EXPECT_EQ(r.work[0].startDate, u("2017-07-01"));
        EXPECT_EQ(r.work[0].endDate, QString());
        ASSERT_EQ(r.education.size(), 1);
        EXPECT_EQ(r.education[0].schoolName, u("武汉大学"));
        EXPECT_EQ(r.education[0].major, u("计算机科学与技术"));
        EXPECT_EQ(r.education[0].education, u("5"));
        ASSERT_EQ(r.projects.size(), 1);
        EXPECT_EQ(r.projects[0].projectName, u("订单系统"));
    }
}

// One resume written as plain text and as paragraphs, in every kind of
// file: each gives every section. The word processor writes the text of a
// plain-text document as preformatted text, whose line breaks are the
// resume's lines.
TEST(ResumeFileText, PlainTextAndParagraphsGiveEverySectionInEveryFileKind)
{
    conversionTool = QDir(qEnvironmentVariable("QK_APP_BUILD_DIR")).filePath(QStringLiteral("tool"));
    QTemporaryDir dir;
    const QString text = u(kResume);
    // Gives each line of the resume a paragraph of its own. The empty part after the last line
    // break is skipped, and the text is escaped so that none of its characters can be taken for
    // markup.
    QString paragraphs;
    for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        paragraphs += u("<p>") + line.toHtmlEscaped() + u("</p>\n");
    const auto page = [](const QString& body) {
        return (u("<html><head><meta charset=\"utf-8\"></head><body>") + body + u("</body></html>")).toUtf8();
    };
    const auto archive = [](const QByteArray& html) {
        return "MIME-Version: 1.0\r\nContent-Type: multipart/related; boundary=\"b1\"\r\n\r\n--b1\r\n"
               "Content-Type: text/html; charset=\"utf-8\"\r\nContent-Transfer-Encoding: 8bit\r\n\r\n"
               + html + "\r\n--b1--\r\n";
    };
    // Plain text as a text editor saves it (CRLF) and as a page shows it.
    const QByteArray plainPage = page(u("<PRE class=\"western\">") + text.toHtmlEscaped() + u("</PRE>"));
    const QByteArray paragraphPage = page(paragraphs);
    // The sample holds plain line feeds only, so the replacement gives exactly one CRLF for each
    // line and no doubled carriage return.
    ASSERT_TRUE(writeFile(dir.filePath(u("text.txt")), text.toUtf8().replace("\n", "\r\n")));
    ASSERT_TRUE(writeFile(dir.filePath(u("text.html")), plainPage));
    ASSERT_TRUE(writeFile(dir.filePath(u("text.mht")), archive(plainPage)));
    ASSERT_TRUE(writeFile(dir.filePath(u("paragraphs.html")), paragraphPage));
    ASSERT_TRUE(writeFile(dir.filePath(u("paragraphs.mht")), archive(paragraphPage)));
    // Word documents made by the word processor from the text file and
    // from the page of paragraphs.
    QProcess office;
    // One run converts both inputs, each under its own base name, so text.docx and paragraphs.docx
    // appear without a rename.
    office.start(QStringLiteral("soffice"),
                 {QStringLiteral("--headless"),
                  QStringLiteral("-env:UserInstallation=file://") + dir.filePath(u("profile")),
                  QStringLiteral("--convert-to"), QStringLiteral("docx:MS Word 2007 XML"), QStringLiteral("--outdir"),
                  dir.path(), dir.filePath(u("text.txt")), dir.filePath(u("paragraphs.html"))});
    ASSERT_TRUE(office.waitForFinished(180000));

    for (const char* name :
         {"text.txt", "text.html", "text.mht", "text.docx", "paragraphs.html", "paragraphs.mht", "paragraphs.docx"}) {
        SCOPED_TRACE(name);
        // For the two Word documents this is the check that the conversion wrote them, as the run
        // above only had to finish in time.
        ASSERT_TRUE(QFile::exists(dir.filePath(u(name))));
        const ParsedResume r = parseResumeText(resumeFileText(dir.filePath(u(name))));
        EXPECT_EQ(r.name, u("张伟"));
        EXPECT_EQ(r.mobilePhone, u("13800138000"));
        EXPECT_EQ(r.workYears, u("8"));
        EXPECT_EQ(r.selfEvaluation, u("踏实肯干，善于沟通。\n有团队精神。"));
        ASSERT_EQ(r.work.size(), 2);
        EXPECT_EQ(r.work[0].companyName, u("北京某科技有限公司"));
        EXPECT_EQ(r.work[0].position, u("高级Java工程师"));
        EXPECT_EQ(r.work[0].description, u("负责订单系统的设计与开发。"));
        EXPECT_EQ(r.work[1].startDate, u("2015-07-01"));
        ASSERT_EQ(r.projects.size(), 1);
        EXPECT_EQ(r.projects[0].projectName, u("订单中心重构"));
        EXPECT_EQ(r.projects[0].responsibilities, u("负责架构设计。\n带领三人小组。"));
        ASSERT_EQ(r.education.size(), 2);
        EXPECT_EQ(r.education[1].schoolName, u("清华大学"));
        EXPECT_EQ(r.highestEducation, u("6"));
    }
}

// A label the reading does not know, after a known one on the same line
// (性别：女  民族：汉族), is a value of its own: kept as written, with the
// additional information or the entry's description, not swallowed by
// the value before it.
TEST(ResumeText, AnUnknownLabelAfterAKnownOneIsKeptAsWritten)
{
    // Two spaces set the pairs on a line apart, and the unknown labels stand after known ones. The
    // address of the home page has colons of its own, after https and before the final b, which
    // must not be read as the end of a label.
    const ParsedResume r = parseResumeText(u("姓名：欧阳娜娜  性别：女  民族：汉族  籍贯：湖南\n"
                                             "身高：165cm  体重：50kg\n"
                                             "个人主页：https://oyn.example.com/a:b\n"
                                             "自我评价：很好 优点：细心\n"
                                             "工作经历\n"
                                             "2020.07 - 至今 上海某互联网公司 | 高级产品经理\n"
                                             "部门：产品部  下属人数：5人\n"
                                             "培训经历\n"
                                             "2019.03 - 2019.05 某培训机构 产品管理课程\n"
                                             "获得证书：PMP  证书编号：A123\n"));
    EXPECT_EQ(r.name, u("欧阳娜娜"));
    EXPECT_EQ(r.gender, u("2"));
    EXPECT_EQ(r.height, 165);
    EXPECT_EQ(r.homepage, u("https://oyn.example.com/a:b"));
    // The self-evaluation is free text, so 优点：细心 stays part of it even after a space. This is the
    // opposite of 民族：汉族, which must not stay with the gender before it.
    EXPECT_EQ(r.selfEvaluation, u("很好 优点：细心"));
    QStringList others;
    for (const ParsedOther& o : r.others)
        others << o.content;
    // What is left over is gathered in one entry, a line for each label, in the order of the text
    // and without the known values that stood between them.
    EXPECT_EQ(others, QStringList{u("民族：汉族\n籍贯：湖南\n体重：50kg")});
    ASSERT_EQ(r.work.size(), 1);
    EXPECT_EQ(r.work[0].department, u("产品部"));
    // Within a work entry the unknown label goes to that entry's description and not to the
    // additional information, so it stays with the job it belongs to.
    EXPECT_EQ(r.work[0].description, u("下属人数：5人"));
    ASSERT_EQ(r.training.size(), 1);
    EXPECT_EQ(r.training[0].certificate, u("PMP"));
    EXPECT_EQ(r.training[0].description, u("证书编号：A123"));

    // The same in a table's row of cells.
    const ParsedResume cells = parseResumeText(u("个人简历\n"
                                                 "姓名  欧阳娜娜  性别  女  民族  汉族\n"
                                                 "身高  165cm  体重  50kg\n"
                                                 "籍贯  湖南  婚姻状况  未婚\n"));
    EXPECT_EQ(cells.name, u("欧阳娜娜"));
    EXPECT_EQ(cells.gender, u("2"));
    EXPECT_EQ(cells.height, 165);
    // The list is used again for the second resume, and without this the lines of the first would
    // still be in it.
    others.clear();
    for (const ParsedOther& o : cells.others)
        others << o.content;
    EXPECT_EQ(others, QStringList{u("民族：汉族\n体重：50kg\n籍贯 湖南 婚姻状况 未婚")});
}

// A second phone number or e-mail address is kept with the additional
// information, the first one in its field.
TEST(ResumeText, ASecondPhoneOrEmailIsKept)
{
    const ParsedResume r = parseResumeText(u("姓名：欧阳娜娜\n"
                                             "手机：13712345678  电话：021-55556666\n"
                                             "邮箱：a@example.com\n"
                                             "E-mail：b@example.com\n"
                                             "联系电话：137-1234-5678\n"));
    EXPECT_EQ(r.mobilePhone, u("13712345678"));
    EXPECT_EQ(r.email, u("a@example.com"));
    QStringList others;
    for (const ParsedOther& o : r.others)
        others << o.content;
    // The second number and address keep the label they were written with. The third phone line is
    // missing on purpose: without its dashes 137-1234-5678 is the number already in the field, so
    // it is dropped as a repeat.
    EXPECT_EQ(others, QStringList{u("电话：021-55556666\nE-mail：b@example.com")});
}

// What a section says before its first entry's date or name: a key of the
// entry (职位 before 公司) opens the entry, a fact of the person is the
// person's, and a line of neither is kept with the additional information.
TEST(ResumeText, WhatASectionSaysBeforeItsFirstEntryIsKept)
{
    const ParsedResume r = parseResumeText(u("姓名：欧阳娜娜\n"
                                             "工作经历\n"
                                             "（共三段经历）\n"
                                             "工作年限：6年\n"
                                             "职位：产品经理  公司：上海某互联网公司\n"
                                             "工作时间：2020.07 - 至今\n"
                                             "负责会员体系。\n"
                                             "项目经验\n"
                                             "项目描述：重做会员等级。\n"
                                             "项目名称：会员中心\n"
                                             "项目时间：2021.03 - 2021.12\n"
                                             "教育经历\n"
                                             "专业：计算机科学  学校：复旦大学  学历：硕士\n"
                                             "时间：2013.09 - 2016.06\n"));
    // 工作年限 stands inside the work section, yet it is filled in as a fact of the person and opens
    // no entry.
    EXPECT_EQ(r.workYears, u("6"));
    // Exactly one entry: 职位 opens it, and 公司 and 工作时间 then complete it instead of starting others.
    // The project works the same way, with its description coming before its name.
    ASSERT_EQ(r.work.size(), 1);
    EXPECT_EQ(r.work[0].position, u("产品经理"));
    EXPECT_EQ(r.work[0].companyName, u("上海某互联网公司"));
    EXPECT_EQ(r.work[0].startDate, u("2020-07-01"));
    EXPECT_EQ(r.work[0].description, u("负责会员体系。"));
    ASSERT_EQ(r.projects.size(), 1);
    EXPECT_EQ(r.projects[0].projectName, u("会员中心"));
    EXPECT_EQ(r.projects[0].description, u("重做会员等级。"));
    EXPECT_EQ(r.projects[0].startDate, u("2021-03-01"));
    ASSERT_EQ(r.education.size(), 1);
    EXPECT_EQ(r.education[0].schoolName, u("复旦大学"));
    EXPECT_EQ(r.education[0].major, u("计算机科学"));
    EXPECT_EQ(r.education[0].education, u("6"));
    EXPECT_EQ(r.education[0].startDate, u("2013-09-01"));
    QStringList others;
    for (const ParsedOther& o : r.others)
        others << o.content;
    EXPECT_EQ(others, QStringList{u("（共三段经历）")});
}

// A training entry's place is kept in its field and said in its
// description, which the resume's window, editor and print show.
TEST(ResumeText, ATrainingPlaceIsSaidInTheEntrysDescription)
{
    const ParsedResume r = parseResumeText(u("培训经历\n"
                                             "2019.03 - 2019.05 某培训机构 产品管理课程\n"
                                             "培训地点：上海  获得证书：PMP\n"
                                             "结业考核优秀。\n"));
    ASSERT_EQ(r.training.size(), 1);
    EXPECT_EQ(r.training[0].place, u("上海"));
    EXPECT_EQ(r.training[0].certificate, u("PMP"));
    // The place appears both in its field and, with its label, as the first line of the
    // description. The certificate from the same line has only its field and is not repeated here.
    EXPECT_EQ(r.training[0].description, u("培训地点：上海\n结业考核优秀。"));
}

// What the base information or an education entry says beyond the fields
// the resume has for it is kept as written: the base's with the additional
// information, an education entry's as its description.
TEST(ResumeText, WhatTheBaseAndAnEducationEntrySayBeyondTheirFieldsIsKept)
{
    const ParsedResume r = parseResumeText(u("基本信息\n"
                                             "姓名：欧阳娜娜  性别：女\n"
                                             "最高学历：硕士  毕业院校：复旦大学  所学专业：计算机科学\n"
                                             "教育经历\n"
                                             "（由近及远）\n"
                                             "2013.09 - 2016.06 复旦大学 计算机科学 硕士\n"
                                             "主修课程：数据结构、操作系统\n"
                                             "获校级奖学金。\n"
                                             "2009.09 - 2013.06 南京大学 软件工程 本科\n"
                                             "职务：学生会主席\n"));
    EXPECT_EQ(r.name, u("欧阳娜娜"));
    EXPECT_EQ(r.highestEducation, u("6"));
    QStringList others;
    for (const ParsedOther& o : r.others)
        others << o.content;
    // The pieces are joined and searched, so the test does not fix how many blocks of additional
    // information there are or in what order they come.
    const QString kept = others.join(QLatin1Char('\n'));
    EXPECT_TRUE(kept.contains(u("毕业院校：复旦大学"))) << kept.toStdString();
    EXPECT_TRUE(kept.contains(u("所学专业：计算机科学"))) << kept.toStdString();
    EXPECT_TRUE(kept.contains(u("（由近及远）"))) << kept.toStdString();
    // The highest degree has a field of its own, so it must not be kept a second time. The school
    // and major on the same line have no such field in the base information.
    EXPECT_FALSE(kept.contains(u("最高学历"))) << kept.toStdString();
    ASSERT_EQ(r.education.size(), 2);
    EXPECT_EQ(r.education[0].schoolName, u("复旦大学"));
    // The course line keeps its label and the line without one follows it. The next date range
    // ends the description, so 职务：学生会主席 belongs to the second school only.
    EXPECT_EQ(r.education[0].description, u("主修课程：数据结构、操作系统\n获校级奖学金。"));
    EXPECT_EQ(r.education[1].schoolName, u("南京大学"));
    EXPECT_EQ(r.education[1].education, u("5"));
    EXPECT_EQ(r.education[1].description, u("职务：学生会主席"));
}
