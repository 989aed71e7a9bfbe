// The interview message, reward, print and package consumption calls
// against a recording peer: requests, answers and failures.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "WireTestSupport.h"
#include "InterviewMessageServiceClient.h"
#include "PackageConsumeDetailServiceClient.h"
#include "PrintServiceClient.h"
#include "RewardServiceClient.h"
#include "convert/Records.h"

using qk::test::elementCount;
using qk::test::elementText;
using qk::test::kFalse;
using qk::test::kTrue;
using qk::test::t;

namespace {

using InterviewSvc = qk::test::Service<InterviewMessageService::InterviewMessageServiceSoap11BindingProxy,
                                       InterviewMessageService::serviceDescription>;
using RewardSvc = qk::test::Service<RewardService::RewardServiceSoap11BindingProxy, RewardService::serviceDescription>;
using PrintSvc = qk::test::Service<PrintService::PrintServiceSoap11BindingProxy, PrintService::serviceDescription>;
using PackageSvc = qk::test::Service<PackageConsumeDetailService::PackageConsumeDetailServiceSoap11BindingProxy,
                                     PackageConsumeDetailService::serviceDescription>;

class SmallCallsWire : public qk::test::CallsWire
{
protected:
    template <class Svc, class Response>
    void answer(const Response& r, const char* operation)
    {
        respond<Svc>(r, (std::string("ns1:") + operation + "Response").c_str());
    }
};

} // namespace

TEST_F(SmallCallsWire, InterviewOutcomeGoesOutPlainFromACopy)
{
    using namespace InterviewMessageService;
    InterviewMessageRecord outcome;
    outcome.pcId = "y1";
    outcome.interviewedFlag = "0";
    outcome.unInterviewReason = "临时出差 &amp; 改期<br/>下周再约";
    const InterviewMessageRecord before = outcome;
    const struct
    {
        const bool* flag;
        bool result;
    } answers[] = {{&kTrue, true}, {&kFalse, false}, {nullptr, false}};
    for (const auto& a : answers) {
        _ns1__saveInterviewMessageResponse r;
        r.return_ = const_cast<bool*>(a.flag);
        answer<InterviewSvc>(r, "saveInterviewMessage");
        EXPECT_EQ(a.result, calls.interviewMessageCall().saveInterviewMessage(outcome));
    }
    const std::string body = sentBody();
    EXPECT_EQ("临时出差 &amp; 改期\n下周再约", elementText(body, "unInterviewReason")) << "sent as 临时出差 & 改期";
    EXPECT_EQ("y1", elementText(body, "pcId"));
    EXPECT_EQ("<empty>", elementText(body, "interviewTime")) << "every field goes out";
    EXPECT_EQ(before.unInterviewReason, outcome.unInterviewReason);
}

TEST_F(SmallCallsWire, RebateWayTextAndChange)
{
    using namespace RewardService;
    RewardCall& reward = calls.rewardCall();
    _ns1__getRebateWayResponse way;
    way.return_ = t("2");
    answer<RewardSvc>(way, "getRebateWay");
    EXPECT_EQ("2", reward.getRebateWay("h1"));
    EXPECT_EQ("h1", elementText(sentBody(), "hrId"));
    way.return_ = t("");
    answer<RewardSvc>(way, "getRebateWay");
    EXPECT_EQ("", reward.getRebateWay("h1")) << "an empty answer is not the default";
    _ns1__getRebateWayResponse none;
    answer<RewardSvc>(none, "getRebateWay");
    EXPECT_EQ("1", reward.getRebateWay("h1"));
    std::string read;
    answer<RewardSvc>(none, "getRebateWay");
    EXPECT_TRUE(reward.readRebateWay("h1", read));
    EXPECT_EQ("1", read) << "an account without a way has the default";

    _ns1__updateRebateWayResponse changed;
    changed.return_ = const_cast<bool*>(&kTrue);
    answer<RewardSvc>(changed, "updateRebateWay");
    EXPECT_TRUE(reward.updateRebateWay("h1", "2"));
    EXPECT_EQ("2", elementText(sentBody(), "rebateWay"));
    changed.return_ = nullptr;
    answer<RewardSvc>(changed, "updateRebateWay");
    EXPECT_FALSE(reward.updateRebateWay("h1", "2"));
}

TEST_F(SmallCallsWire, PrintDocumentsLandUnderNamesOfTheirOwn)
{
    using namespace PrintService;
    unsigned char pdf[] = {'%', 'P', 'D', 'F', '-', '1', '.', '4'};
    xsd__base64Binary document;
    document.__ptr = pdf;
    document.__size = int(sizeof pdf);
    ns4__ResumeVo resume;
    resume.printDocument = &document;
    _ns1__getPrintDocumentResponse r;
    r.return_ = &resume;

    QVector<QString> paths(1);
    for (int round = 0; round < 2; ++round) {
        answer<PrintSvc>(r, "getPrintDocument");
        ASSERT_TRUE(calls.printCall().getPrintDocument("r1;r2", paths, nullptr));
    }
    EXPECT_EQ("r1;r2", elementText(sentBody(), "resIds"));
    ASSERT_EQ(3, paths.size()) << "appended";
    EXPECT_NE(paths[1], paths[2]);
    for (int i = 1; i < 3; ++i) {
        EXPECT_TRUE(paths[i].endsWith(QLatin1String(".PDF"))) << paths[i].toStdString();
        EXPECT_EQ(QDir::cleanPath(appDir.filePath(QStringLiteral("downloads/temp"))),
                  QFileInfo(paths[i]).absolutePath());
        QFile f(paths[i]);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(QByteArray("%PDF-1.4"), f.readAll());
    }

    // No document, an empty one, or no answer: nothing saved or appended;
    // an answer without a document is told from no answer.
    const QStringList before = QDir(appDir.filePath(QStringLiteral("downloads/temp"))).entryList(QDir::Files);
    bool answered = false;
    document.__size = 0;
    answer<PrintSvc>(r, "getPrintDocument");
    EXPECT_FALSE(calls.printCall().getPrintDocument("r1", paths, &answered));
    EXPECT_TRUE(answered);
    resume.printDocument = nullptr;
    answer<PrintSvc>(r, "getPrintDocument");
    EXPECT_FALSE(calls.printCall().getPrintDocument("r1", paths, &answered));
    EXPECT_TRUE(answered);
    _ns1__getPrintDocumentResponse none;
    answer<PrintSvc>(none, "getPrintDocument");
    EXPECT_FALSE(calls.printCall().getPrintDocument("r1", paths, &answered));
    EXPECT_FALSE(answered);
    EXPECT_EQ(3, paths.size());
    EXPECT_EQ(before, QDir(appDir.filePath(QStringLiteral("downloads/temp"))).entryList(QDir::Files));
}

TEST_F(SmallCallsWire, PackageQueriesReadTheAnswerFlag)
{
    using namespace PackageConsumeDetailService;
    PackageConsumeDetailCall& package = calls.packageConsumeDetailCall();
    struct Query
    {
        const char* op;
        std::function<void(const bool*)> answer;
        std::function<bool()> ask;
    };
    const std::vector<Query> queries = {
        {"isExportExcelService",
         [&](const bool* f) {
             _ns1__isExportExcelServiceResponse r;
             r.return_ = const_cast<bool*>(f);
             answer<PackageSvc>(r, "isExportExcelService");
         },
         [&] { return package.isExportExcelService("owner"); }},
        {"isVipResumeService",
         [&](const bool* f) {
             _ns1__isVipResumeServiceResponse r;
             r.return_ = const_cast<bool*>(f);
             answer<PackageSvc>(r, "isVipResumeService");
         },
         [&] { return package.isVipResumeService("owner"); }},
        {"isEvaluation",
         [&](const bool* f) {
             _ns1__isEvaluationResponse r;
             r.return_ = const_cast<bool*>(f);
             answer<PackageSvc>(r, "isEvaluation");
         },
         [&] { return package.isEvaluation("owner"); }},
    };
    for (const Query& q : queries) {
        SCOPED_TRACE(q.op);
        q.answer(&kTrue);
        EXPECT_TRUE(q.ask());
        EXPECT_EQ("owner", elementText(sentBody(), "hrId"));
        q.answer(&kFalse);
        EXPECT_FALSE(q.ask());
        q.answer(nullptr);
        EXPECT_FALSE(q.ask()) << "no answer counts as no";
    }
    answer<PackageSvc>(_ns1__getPackageConsumeToResumeResponse(), "getPackageConsumeToResume");
    EXPECT_TRUE(package.getPackageConsumeToResume());
    EXPECT_NE(0u, elementCount(sentBody(), "getPackageConsumeToResume"));
    EXPECT_EQ(0u, elementCount(sentBody(), "receiveMessageId"));
}

TEST_F(SmallCallsWire, FailedCallsGiveTheirDefaults)
{
    const auto probe = [this] {
        EXPECT_EQ("1", calls.rewardCall().getRebateWay("h1"));
        // Read apart, the failure is told, not passed off as the default.
        std::string way = "kept";
        EXPECT_FALSE(calls.rewardCall().readRebateWay("h1", way));
        EXPECT_EQ("kept", way);
        QVector<QString> paths;
        EXPECT_FALSE(calls.printCall().getPrintDocument("r1", paths, nullptr));
        EXPECT_TRUE(paths.isEmpty());
        EXPECT_FALSE(calls.packageConsumeDetailCall().isVipResumeService("h1"));
        EXPECT_FALSE(calls.interviewMessageCall().saveInterviewMessage(InterviewMessageRecord()));
    };
    forEachFailure(2, probe);
    withSilentPeer(probe);
}
