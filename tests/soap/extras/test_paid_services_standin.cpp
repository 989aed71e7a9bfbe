// The print, package consumption and rebate operations that the client
// calls, against the stand-in server: printable documents of the seeded
// resumes, package checks and the consumption a received message charges,
// and the rebate way read and changed.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <string>

#include "ExtrasStandin.h"
#include "PackageConsumeDetailServiceClient.h"
#include "PrintServiceClient.h"
#include "RewardServiceClient.h"

using namespace qk::test::extras;

namespace {

const char* const kHr = "h0000000-0000-4000-8000-000000000001";
const char* const kResume1 = "r0000000-0000-4000-8000-000000000001";
const char* const kResume2 = "r0000000-0000-4000-8000-000000000002";
const char* const kMessage = "91200000-0000-4000-8000-000000000001";

using PaidServicesStandin = ExtrasStandinTest;

/// One number from the stand-in's database.
qint64 count(const QString& sql)
{
    qint64 n = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("peek"));
        db.setDatabaseName(ExtrasStandinTest::server->databasePath());
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(sql) && q.next())
                n = q.value(0).toLongLong();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("peek"));
    return n;
}

/// Runs statements on one connection to the stand-in's database.
bool exec(const QStringList& statements)
{
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("write"));
        db.setDatabaseName(ExtrasStandinTest::server->databasePath());
        ok = db.open();
        QSqlQuery q(db);
        for (const QString& sql : statements)
            ok = ok && q.exec(sql);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("write"));
    return ok;
}

/// The document of a print answer, empty when there is none; the call
/// ends with `expected`.
QByteArray printDocument(const char* ids, std::string* printed = nullptr, int expected = SOAP_OK)
{
    using namespace PrintService;
    On<PrintServiceSoap11BindingProxy> b(serviceDescription(),
                                         "/hr/services/PrintService.PrintServiceHttpSoap11Endpoint/");
    _ns1__getPrintDocument req;
    req.resIds = t(ids);
    _ns1__getPrintDocumentResponse resp;
    EXPECT_EQ(expected, b.proxy.getPrintDocument(&req, resp)) << b.why();
    if (!resp.return_)
        return QByteArray();
    if (printed)
        *printed = str(resp.return_->id);
    const xsd__base64Binary* doc = resp.return_->printDocument;
    return doc ? QByteArray(reinterpret_cast<const char*>(doc->__ptr), doc->__size) : QByteArray();
}

/// What a PDF reader makes of a document: its text (pdftotext) and its
/// fonts (pdffonts: one line per font, "name type encoding emb sub uni").
struct ReadBack
{
    QString text;
    QStringList fonts;
    int pages = 0;
};

ReadBack readBack(const QByteArray& pdf)
{
    ReadBack out;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("print.pdf"));
    QFile f(file);
    if (!dir.isValid() || !f.open(QIODevice::WriteOnly) || f.write(pdf) != pdf.size())
        return out;
    f.close();
    const auto run = [](const QString& program, const QStringList& args) {
        QProcess p;
        p.start(program, args);
        p.waitForFinished(60000);
        return QString::fromUtf8(p.readAllStandardOutput());
    };
    out.text = run(QStringLiteral("pdftotext"),
                   {QStringLiteral("-enc"), QStringLiteral("UTF-8"), file, QStringLiteral("-")});
    out.pages = out.text.count(QLatin1Char('\f'));
    // The two heading lines go; a font per line is left.
    out.fonts = run(QStringLiteral("pdffonts"), {file}).split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
    return out;
}

/// The document's text with the line breaks and blanks a reader puts in
/// taken out, so a phrase is found across them.
QString flat(const QString& text)
{
    QString out = text;
    out.remove(QRegularExpression(QStringLiteral("\\s+")));
    return out;
}

TEST_F(PaidServicesStandin, PrintDocumentHasAPagePerPrintableResume)
{
    std::string printed;
    const QByteArray pdf = printDocument(
        "r0000000-0000-4000-8000-000000000001;nope;r0000000-0000-4000-8000-000000000002", &printed);
    ASSERT_FALSE(pdf.isEmpty());
    EXPECT_EQ(std::string(kResume1) + ";" + kResume2, printed);
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    const ReadBack read = readBack(pdf);
    EXPECT_EQ(2, read.pages) << read.text.toStdString();
    const QString text = flat(read.text);
    EXPECT_TRUE(text.contains(QStringLiteral("张伟的简历"))) << read.text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("李娜的简历")));
    // Markup in a resume is text in the document, not PDF syntax.
    EXPECT_TRUE(text.contains(flat(QStringLiteral("自动化测试 & 持续集成 <CI>"))));
    // Every font it uses travels with it: a print chain without the font
    // draws the same glyphs.
    ASSERT_FALSE(read.fonts.isEmpty());
    for (const QString& font : read.fonts) {
        const QStringList columns = font.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        ASSERT_GE(columns.size(), 5) << font.toStdString();
        EXPECT_EQ(QStringLiteral("yes"), columns.at(columns.size() - 5)) << font.toStdString();
        EXPECT_FALSE(font.contains(QStringLiteral("STSong"))) << font.toStdString();
    }

    // The whole resume as its window shows it: every section, in the
    // window's order, each code by its name.
    const QString coded = flat(readBack(printDocument("r5000000-0000-4000-8000-000000000001")).text);
    EXPECT_TRUE(coded.contains(QStringLiteral("学历：硕士"))) << coded.toStdString();
    EXPECT_FALSE(coded.contains(QStringLiteral("学历：6")));
    const QStringList inOrder = {QStringLiteral("赵敏的简历"),
                                 QStringLiteral("简历编号：QK2024030001"),
                                 QStringLiteral("身高：165cm"),
                                 QStringLiteral("婚姻状况：未婚"),
                                 QStringLiteral("政治面貌：共青团员"),
                                 QStringLiteral("求职意向"),
                                 QStringLiteral("工作性质：全职"),
                                 QStringLiteral("期望地点：北京市"),
                                 QStringLiteral("期望行业：计算机软件"),
                                 QStringLiteral("期望职位：C/C++开发工程师"),
                                 QStringLiteral("期望月薪：10000-14999元"),
                                 QStringLiteral("到岗时间：1个月以内"),
                                 QStringLiteral("自我评价"),
                                 QStringLiteral("工作经历"),
                                 QStringLiteral("2018-04-01至今甲科技C/C++开发工程师"),
                                 QStringLiteral("公司：计算机软件|500-1000人|民营公司"),
                                 QStringLiteral("所在部门：研发部"),
                                 QStringLiteral("月薪：18000"),
                                 QStringLiteral("负责桌面客户端的架构与性能优化"),
                                 QStringLiteral("项目经验"),
                                 QStringLiteral("招聘客户端3.0"),
                                 QStringLiteral("软件环境：Qt5/QtWebKit"),
                                 QStringLiteral("教育经历"),
                                 QStringLiteral("2014-09-01至2017-07-01清华大学软件工程|硕士"),
                                 QStringLiteral("研究方向：分布式系统。"),
                                 QStringLiteral("培训经历"),
                                 QStringLiteral("示例培训中心现代C++高级课程"),
                                 QStringLiteral("证书：结业证书"),
                                 QStringLiteral("语言能力"),
                                 QStringLiteral("英语熟练"),
                                 QStringLiteral("IT技能"),
                                 QStringLiteral("C++编程语言|72个月"),
                                 QStringLiteral("证书"),
                                 QStringLiteral("2012-06-15大学英语六级"),
                                 QStringLiteral("成绩560。"),
                                 QStringLiteral("附加信息"),
                                 QStringLiteral("获奖情况：2020年公司年度技术奖。"),
                                 QStringLiteral("兴趣爱好：长跑、摄影。"),
                                 QStringLiteral("音视频"),
                                 QStringLiteral("音频自我介绍(赵敏)"),
                                 QStringLiteral("作品与图片"),
                                 QStringLiteral("作品：客户端主界面"),
                                 QStringLiteral("作品：数据同步示意")};
    int at = 0;
    for (const QString& part : inOrder) {
        const int found = coded.indexOf(part, at);
        EXPECT_GE(found, 0) << part.toStdString() << " not after " << at << " in: " << coded.toStdString();
        if (found >= 0)
            at = found + part.size();
    }

    // A resume that states little: what holds nothing is left out, no bare
    // heading or label; a salary nobody stated is no secret, one kept
    // secret is.
    ASSERT_TRUE(exec(
        {QStringLiteral("CREATE TEMP TABLE sparse AS SELECT * FROM resume WHERE id = '%1'").arg(kResume1),
         QStringLiteral(
             "UPDATE sparse SET id = 'r9000000-0000-4000-8000-000000000001', work_locations = '', hope_industry = '', "
             "hope_professional = '', self_evaluation = '', vo_xml = '<resume><jobSeekerVo><married></married>"
             "<politicalIdentity></politicalIdentity><certNo></certNo></jobSeekerVo>"
             "<workExperiences><companyName>甲公司</companyName><monthlySalary>0</monthlySalary><isSecrecy>0</isSecrecy>"
             "</workExperiences><workExperiences><companyName>乙公司</companyName><monthlySalary>9000</monthlySalary>"
             "<isSecrecy>1</isSecrecy></workExperiences><others><topicKind>1</topicKind><content>不展示</content>"
             "<isShow>0</isShow></others></resume>'"),
         QStringLiteral("INSERT INTO resume SELECT * FROM sparse")}));
    const QString sparse = flat(readBack(printDocument("r9000000-0000-4000-8000-000000000001")).text);
    for (const char* absent : {"求职意向", "自我评价", "婚姻状况", "政治面貌", "证件号码", "附加信息", "不展示", "无"})
        EXPECT_FALSE(sparse.contains(QString::fromUtf8(absent))) << absent << " in: " << sparse.toStdString();
    EXPECT_EQ(1, sparse.count(QStringLiteral("月薪：保密"))) << sparse.toStdString();
    EXPECT_TRUE(sparse.contains(QStringLiteral("工作经历"))) << sparse.toStdString();

    // Nothing printable: an answer without a document.
    EXPECT_TRUE(printDocument("nope;;").isEmpty());
    EXPECT_TRUE(printDocument("").isEmpty());
}

// With a logged-in header only the user's own resumes print.
TEST_F(PaidServicesStandin, PrintFollowsTheHeaderUser)
{
    ASSERT_TRUE(qk::test::loginAs(server->url("/"), "hr_demo"));
    EXPECT_EQ(1, readBack(printDocument(kResume1)).pages);
    // A header naming another user than the login's: refused whole.
    qk::soap::setHeaderUserName("nobody");
    EXPECT_TRUE(printDocument(kResume1, nullptr, SOAP_CLI_FAULT).isEmpty());
}

TEST_F(PaidServicesStandin, PackageChecksFollowTheSeededPackages)
{
    using namespace PackageConsumeDetailService;
    using Pkg = On<PackageConsumeDetailServiceSoap11BindingProxy>;
    const char* path = "/hr/services/PackageConsumeDetailService.PackageConsumeDetailServiceHttpSoap11Endpoint/";
    auto check = [&](const char* op, const char* hrId) -> int {
        Pkg b(serviceDescription(), path);
        bool* answer = nullptr;
        int rc = -1;
        if (!strcmp(op, "excel")) {
            _ns1__isExportExcelService req;
            req.hrId = t(hrId);
            auto* resp = soap_new__ns1__isExportExcelServiceResponse(&b.proxy);
            rc = b.proxy.isExportExcelService(&req, *resp);
            answer = resp->return_;
        } else if (!strcmp(op, "vip")) {
            _ns1__isVipResumeService req;
            req.hrId = t(hrId);
            auto* resp = soap_new__ns1__isVipResumeServiceResponse(&b.proxy);
            rc = b.proxy.isVipResumeService(&req, *resp);
            answer = resp->return_;
        } else {
            _ns1__isEvaluation req;
            req.hrId = t(hrId);
            auto* resp = soap_new__ns1__isEvaluationResponse(&b.proxy);
            rc = b.proxy.isEvaluation(&req, *resp);
            answer = resp->return_;
        }
        if (rc != SOAP_OK)
            return -2; // refused
        return answer ? int(*answer) : -1;
    };
    struct Case
    {
        const char* op;
        const char* hrId;
        int answer;
    } cases[] = {
        {"excel", kHr, 1},      // no limit
        {"vip", kHr, 1},        // 10, 2 used
        {"evaluation", kHr, 0}, // ended
        // Another user's packages (the header names hr_demo) are refused.
        {"excel", "h-unknown", -2},
        {"vip", "", -2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.answer, check(c.op, c.hrId)) << c.op << " " << c.hrId;

    // Without a message id there is nothing to take.
    Pkg b(serviceDescription(), path);
    _ns1__getPackageConsumeToResume none;
    _ns1__getPackageConsumeToResumeResponse nothing;
    ASSERT_EQ(SOAP_OK, b.proxy.getPackageConsumeToResume(&none, nothing)) << b.why();
    EXPECT_EQ(nullptr, nothing.return_);
}

TEST_F(PaidServicesStandin, TakingAMessageChargesTheVipPackageOnce)
{
    using namespace PackageConsumeDetailService;
    using Pkg = On<PackageConsumeDetailServiceSoap11BindingProxy>;
    const char* path = "/hr/services/PackageConsumeDetailService";
    const QString used = QStringLiteral("SELECT count(*) FROM pkg_consume_record WHERE package_id = "
                                        "'91000000-0000-4000-8000-000000000002'");
    const qint64 before = count(used);
    ASSERT_EQ(2, before);

    // Another user's header may not take it.
    qk::soap::setHeaderUserName("nobody");
    {
        Pkg b(serviceDescription(), path);
        _ns1__getPackageConsumeToResume req;
        req.receiveMessageId = t(kMessage);
        _ns1__getPackageConsumeToResumeResponse resp;
        EXPECT_NE(SOAP_OK, b.proxy.getPackageConsumeToResume(&req, resp));
    }
    ASSERT_TRUE(qk::test::loginAs(server->url("/"), "hr_demo"));
    for (int round = 0; round < 2; ++round) {
        Pkg b(serviceDescription(), path);
        _ns1__getPackageConsumeToResume req;
        req.receiveMessageId = t(kMessage);
        _ns1__getPackageConsumeToResumeResponse resp;
        ASSERT_EQ(SOAP_OK, b.proxy.getPackageConsumeToResume(&req, resp)) << b.why();
        const ns4__GroupMemberMessageVo* m = resp.return_;
        ASSERT_NE(nullptr, m);
        EXPECT_STREQ(kMessage, m->id);
        EXPECT_STREQ("推荐两份研发简历", m->title);
        ASSERT_EQ(2, m->__sizeresumeVo);
        EXPECT_STREQ(kResume1, m->resumeVo[0]->id);
        ASSERT_NE(nullptr, m->resumeVo[0]->jobSeekerVo);
        EXPECT_STREQ("张伟", m->resumeVo[0]->jobSeekerVo->name);
        EXPECT_STREQ(kResume2, m->resumeVo[1]->id);
        ASSERT_EQ(2, m->__sizeisTalent);
        EXPECT_STREQ("1", m->isTalent[0]);
        // Two resumes charged the first time, nothing the second.
        EXPECT_EQ(before + 2, count(used)) << "round " << round;
    }

    Pkg b(serviceDescription(), path);
    _ns1__getPackageConsumeToResume req;
    req.receiveMessageId = t("no-such-message");
    _ns1__getPackageConsumeToResumeResponse resp;
    EXPECT_NE(SOAP_OK, b.proxy.getPackageConsumeToResume(&req, resp));
    EXPECT_EQ(nullptr, resp.return_);
}

TEST_F(PaidServicesStandin, RebateWayIsReadAndChanged)
{
    using namespace RewardService;
    using Rw = On<RewardServiceSoap11BindingProxy>;
    const char* path = "/services/RewardService.RewardServiceHttpSoap11Endpoint/";
    auto way = [&](const char* hrId) {
        Rw b(serviceDescription(), path);
        _ns1__getRebateWay req;
        req.hrId = t(hrId);
        _ns1__getRebateWayResponse resp;
        EXPECT_EQ(SOAP_OK, b.proxy.getRebateWay(&req, resp)) << b.why();
        return str(resp.return_);
    };
    auto change = [&](const char* hrId, const char* to) {
        Rw b(serviceDescription(), path);
        _ns1__updateRebateWay req;
        req.hrId = t(hrId);
        req.rebateWay = t(to);
        _ns1__updateRebateWayResponse resp;
        EXPECT_EQ(SOAP_OK, b.proxy.updateRebateWay(&req, resp)) << b.why();
        return resp.return_ ? int(*resp.return_) : -1;
    };
    EXPECT_EQ("2", way(kHr));

    struct Case
    {
        const char* hrId;
        const char* to;
        int done;
        const char* after;
    } cases[] = {
        {kHr, "1", 1, "1"}, {kHr, "9", 0, "1"}, {kHr, nullptr, 0, "1"}, {kHr, "2' OR '1'='1", 0, "1"},
        {kHr, "2", 1, "2"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.done, change(c.hrId, c.to)) << c.hrId << " " << str(c.to);
        EXPECT_EQ(str(c.after), way(c.hrId)) << c.hrId << " " << str(c.to);
    }

    // A header user may change only the own way.
    qk::soap::setHeaderUserName("nobody");
    Rw b(serviceDescription(), path);
    _ns1__updateRebateWay req;
    req.hrId = t(kHr);
    req.rebateWay = t("1");
    _ns1__updateRebateWayResponse resp;
    EXPECT_NE(SOAP_OK, b.proxy.updateRebateWay(&req, resp));
    // Nor may a call without a header, nor one for an unknown user.
    qk::soap::resetHeaderUserNameForTests();
    Rw anonymous(serviceDescription(), path);
    EXPECT_NE(SOAP_OK, anonymous.proxy.updateRebateWay(&req, resp));
    ASSERT_TRUE(qk::test::loginAs(server->url("/"), "hr_demo"));
    Rw unknown(serviceDescription(), path);
    req.hrId = t("h-unknown");
    req.rebateWay = t("2");
    EXPECT_NE(SOAP_OK, unknown.proxy.updateRebateWay(&req, resp));
    EXPECT_EQ("2", way(kHr));
}

} // namespace
