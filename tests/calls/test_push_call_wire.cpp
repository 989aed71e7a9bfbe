// The position push service's calls against a recording peer: pushes and
// their outcomes, recommendation texts and lists, recommended friends with
// their pictures, the paged resume lists, and failures.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "WireTestSupport.h"
#include "PushPositionsServiceClient.h"
#include "convert/Records.h"

using namespace PushPositionsService;
using qk::test::elementText;
using qk::test::elementTexts;
using qk::test::kFalse;
using qk::test::kTrue;
using qk::test::returnList;
using qk::test::t;

namespace {

using PushSvc = qk::test::Service<PushPositionsServiceSoap11BindingProxy, serviceDescription>;

class PushWire : public qk::test::ServiceWire<PushSvc>
{
protected:
    PushPositionsCall& push() { return calls.pushPositionsCall(); }

    UserRecord user()
    {
        UserRecord u;
        u.id = "acc-1";
        u.userInfoVo.id = "hr-1";
        return u;
    }
};

} // namespace

TEST_F(PushWire, PushingAndTakingBackAppendOneOutcomePerAnswer)
{
    ns3__ExchangeResumeVo a, b, c;
    a.resId = t("r1");
    a.status = t("成功");
    b.resId = t("r2");
    b.status = t("失败");
    b.failureCause = t("无邮箱 <none>");
    c.resId = t("r3");
    c.status = t("成功");
    ns3__ExchangeResumeVo* outcomes[] = {&a, &b, nullptr, &c};

    PositionRecord position;
    position.id = "p1";
    position.positionName = "运维 &amp; 开发";
    _ns1__pushPositionResponse pr;
    returnList(pr, outcomes);
    answer(pr, "pushPosition");
    QVector<ExchangeResumeRecord> results(1);
    ASSERT_TRUE(push().pushPosition(position, "3", "r1;r2;r3", results));
    ASSERT_EQ(4, results.size()) << "appended";
    EXPECT_EQ("r2", results[2].resId);
    EXPECT_EQ("无邮箱 &lt;none&gt;", results[2].failureCause);
    std::string body = sentBody();
    EXPECT_EQ("r1;r2;r3", elementText(body, "resIds"));
    EXPECT_EQ("3", elementText(body, "sendType"));
    EXPECT_EQ("运维 &amp; 开发", elementText(body, "positionName")) << "sent as 运维 & 开发";
    EXPECT_EQ("运维 &amp; 开发", position.positionName);

    _ns1__deletePushResumeResponse dr;
    returnList(dr, outcomes);
    answer(dr, "deletePushResume");
    ASSERT_TRUE(push().deletePushResume("p1", "r1;r3", results));
    EXPECT_EQ(7, results.size());
    body = sentBody();
    EXPECT_EQ("p1", elementText(body, "relId"));
    EXPECT_EQ("r1;r3", elementText(body, "resId"));
}

TEST_F(PushWire, TextsComeBackAsTheirCallsSay)
{
    const char* server = "推荐 \"3\" 份\n简历";
    _ns1__applicationLetterResponse letter;
    letter.return_ = t(server);
    answer(letter, "applicationLetter");
    PositionRecord position;
    position.id = "p1";
    EXPECT_EQ("推荐 &quot;3&quot; 份<br/>简历", push().applicationLetter(position)) << "page-safe";
    _ns1__applicationLetterResponse noLetter;
    answer(noLetter, "applicationLetter");
    EXPECT_EQ("", push().applicationLetter(position));

    _ns1__recommendPositionResumeResponse recommend;
    recommend.return_ = t(server);
    answer(recommend, "recommendPositionResume");
    EXPECT_EQ(server, push().recommendPositionResume("rel-1", "tor-1")) << "as received";
    EXPECT_EQ("tor-1", elementText(sentBody(), "hrId"));
    EXPECT_EQ("rel-1", elementText(sentBody(), "relId"));

    _ns1__getRecommendResumeMessageResponse message;
    message.return_ = t(server);
    answer(message, "getRecommendResumeMessage");
    std::string text = "old";
    ASSERT_TRUE(push().getRecommendResumeMessage(user(), "2024-04-01", text));
    EXPECT_EQ(server, text);
    EXPECT_EQ("acc-1", elementText(sentBody(), "accId"));
    EXPECT_EQ("2024-04-01", elementText(sentBody(), "date"));
    _ns1__getRecommendResumeMessageResponse none;
    answer(none, "getRecommendResumeMessage");
    EXPECT_FALSE(push().getRecommendResumeMessage(user(), "2024-04-01", text));
    EXPECT_EQ(server, text);

    bool yes = true;
    _ns1__updateRecommendResponse updated;
    updated.return_ = &yes;
    answer(updated, "updateRecommend");
    EXPECT_TRUE(push().updateRecommend("rec-1"));
    EXPECT_EQ("rec-1", elementText(sentBody(), "recommendId"));
}

TEST_F(PushWire, RecommendedResumeListsAppendOrReplace)
{
    ns6__HrResumeVo named, unnamed;
    named.id = t("r1");
    named.positionName = t("Java \"高级\"");
    named.positionId = t("p'1");
    unnamed.id = t("r2");
    ns6__HrResumeVo* resumes[] = {&named, nullptr, &unnamed};

    _ns1__getDailyRecommendResumeByResponse daily;
    returnList(daily, resumes);
    answer(daily, "getDailyRecommendResumeBy");
    QVector<ResumeRecord> list(1);
    ASSERT_TRUE(push().getDailyRecommendResumeBy(user(), "2024-04-01", list));
    ASSERT_EQ(3, list.size()) << "appended";
    EXPECT_EQ("Java &quot;高级&quot;", list[1].positionName);
    EXPECT_EQ("p&#039;1", list[1].positionId);
    EXPECT_EQ("", list[2].positionName);
    EXPECT_EQ("acc-1", elementText(sentBody(), "accId"));

    // The resumes of one recommendation replace the list, but not on failure.
    _ns1__getHrResumeVosResponse hr;
    returnList(hr, resumes);
    answer(hr, "getHrResumeVos");
    ASSERT_TRUE(push().getHrResumeVos("hr-1", "rec-1", list));
    EXPECT_EQ(2, list.size());
    peer.setReply("no", 500);
    EXPECT_FALSE(push().getHrResumeVos("hr-1", "rec-1", list));
    EXPECT_EQ(2, list.size());

    ns12__SysRecommendResumeVo event;
    event.eventId = t("e1");
    int total = 12;
    event.total = &total;
    ns12__SysRecommendResumeVo* events[] = {&event};
    _ns1__getSysRecommendResumeResponse sys;
    returnList(sys, events);
    answer(sys, "getSysRecommendResume");
    QVector<SysRecommendResumeRecord> found;
    ASSERT_TRUE(push().getSysRecommendResume("msg-1", found));
    ASSERT_EQ(1, found.size());
    EXPECT_EQ(12, found[0].total);
    EXPECT_EQ(0, found[0].theCount);
    EXPECT_EQ("msg-1", elementText(sentBody(), "receiveMessageId"));
    _ns1__getSysRecommendResumeResponse noEvents;
    answer(noEvents, "getSysRecommendResume");
    EXPECT_TRUE(push().getSysRecommendResume("msg-1", found));
    peer.setReply("no", 500);
    EXPECT_FALSE(push().getSysRecommendResume("msg-1", found));
    EXPECT_EQ(1, found.size());
}

TEST_F(PushWire, RecommendedFriendsBringTheirPicturePositionAndResumes)
{
    unsigned char jpg[] = {0xFF, 0xD8, 0xFF, 0xE0};
    xsd__base64Binary photo;
    photo.__ptr = jpg;
    photo.__size = int(sizeof jpg);
    ns3__UserInfoVo pictured, unpictured;
    pictured.id = t("u-7");
    pictured.photo = &photo;
    unpictured.id = t("u-8");
    ns8__FriendInfoVo f1, f2, f3;
    f1.comName = t("示例公司");
    f1.userInfoVo = &pictured;
    f2.userInfoVo = &unpictured;
    ns12__PositionVo position;
    position.positionName = t("产品经理");
    ns6__HrResumeVo r;
    r.id = t("r1");
    ns6__HrResumeVo* resumes[] = {&r, nullptr};
    ns11__RecommendFriendsAndPositionVo withPicture, withoutPicture, withoutInfo, withoutFriend;
    withPicture.friendInfoVo = &f1;
    withoutPicture.friendInfoVo = &f2;
    withoutInfo.friendInfoVo = &f3;
    withoutFriend.positionVo = &position;
    withoutFriend.__sizeresumeVos = 2;
    withoutFriend.resumeVos = resumes;
    ns11__RecommendFriendsAndPositionVo* entries[] = {&withPicture, &withoutPicture, &withoutInfo, &withoutFriend};
    _ns1__getRecommendFriendsAndPositionResponse answerList;
    returnList(answerList, entries);
    answer(answerList, "getRecommendFriendsAndPosition");

    QVector<RecommendFriendsAndPositionRecord> list(5);
    ASSERT_TRUE(push().getRecommendFriendsAndPosition(user(), "2024-04-01", list));
    ASSERT_EQ(4, list.size()) << "replaced";
    EXPECT_EQ("示例公司", list[0].friendInfoVo.comName);
    const QString stored = appDir.filePath(QStringLiteral("downloads/head/u-7"));
    EXPECT_EQ(stored.toStdString(),
              QDir::cleanPath(QString::fromStdString(list[0].friendInfoVo.userInfoVo.photo)).toStdString());
    EXPECT_TRUE(QFile::exists(stored));
    EXPECT_EQ("u-8", list[1].friendInfoVo.userInfoVo.id);
    EXPECT_EQ("", list[1].friendInfoVo.userInfoVo.photo);
    EXPECT_FALSE(QFile::exists(appDir.filePath(QStringLiteral("downloads/head/u-8"))));
    EXPECT_EQ("", list[2].friendInfoVo.userInfoVo.photo);
    EXPECT_EQ("产品经理", list[3].positionVo.positionName);
    ASSERT_EQ(1u, list[3].resumeVos.size());
    EXPECT_EQ("r1", list[3].resumeVos[0].id);

    peer.setReply("no", 500);
    EXPECT_FALSE(push().getRecommendFriendsAndPosition(user(), "2024-04-01", list));
    EXPECT_EQ(4, list.size());
}

TEST_F(PushWire, PagedResumeListsSendTheirFiltersAndPage)
{
    ns6__HrResumeVo r;
    r.id = t("r1");
    ns6__HrResumeVo* resumes[] = {&r};
    int three = 3, ten = 10;
    LONG64 zero = 0, one = 1;
    ns11__HrPageVo page;
    page.pageNo = &three;
    page.pageSize = &ten;
    page.totalCount = &zero;
    page.totalPages = &one;
    page.__sizeresumeVos = 1;
    page.resumeVos = resumes;

    _ns1__getResumeResponse er;
    er.return_ = &page;
    answer(er, "getResume");
    SearcherQueryParam paging;
    paging.pageNo = 2;
    paging.pageSize = 20;
    QVector<ResumeRecord> list;
    ASSERT_TRUE(push().getResume("rel-1", "2024-01-01", "2024-02-01", "ev-1", paging, list));
    std::string body = sentBody();
    EXPECT_EQ("ev-1", elementText(body, "eventId"));
    EXPECT_EQ("2024-01-01", elementText(body, "startDate"));
    EXPECT_EQ("2024-02-01", elementText(body, "endDate"));
    EXPECT_EQ("2", elementText(body, "pageNo"));
    EXPECT_EQ("20", elementText(body, "pageSize"));
    EXPECT_EQ(0, paging.pageNo) << "an empty total has no page";
    EXPECT_EQ(0, paging.totalPages);
    EXPECT_EQ(10, paging.pageSize);
    EXPECT_EQ(1, list.size());

    LONG64 total = 1;
    page.totalCount = &total;
    _ns1__getPushPositionResumesResponse pr;
    pr.return_ = &page;
    answer(pr, "getPushPositionResumes");
    SearcherRecord searcher;
    searcher.hrId = "tor-1";
    searcher.searcherConditionVo.name = "张";
    ASSERT_TRUE(push().getPushPositionResumes("p1", searcher, paging, list));
    EXPECT_EQ(2, list.size());
    EXPECT_EQ(3, paging.pageNo);
    body = sentBody();
    EXPECT_EQ("p1", elementText(body, "posId"));
    EXPECT_EQ("张", elementText(body, "name")) << "the condition inside the searcher";
}

TEST_F(PushWire, FailedCallsReportFalseAndLeaveTheOutputs)
{
    auto probe = [this] {
        PositionRecord position;
        QVector<ExchangeResumeRecord> results(1);
        EXPECT_FALSE(push().pushPosition(position, "1", "r1", results));
        EXPECT_EQ(1, results.size());
        EXPECT_EQ("", push().applicationLetter(position));
        EXPECT_EQ("", push().recommendPositionResume("a", "b"));
        std::string message = "keep";
        EXPECT_FALSE(push().getRecommendResumeMessage(user(), "d", message));
        EXPECT_EQ("keep", message);
        QVector<ResumeRecord> resumes(2);
        EXPECT_FALSE(push().getDailyRecommendResumeBy(user(), "d", resumes));
        EXPECT_EQ(2, resumes.size());
        SearcherQueryParam paging;
        paging.totalCount = 0;
        paging.pageNo = 4;
        EXPECT_FALSE(push().getResume("r", "", "", "", paging, resumes));
        EXPECT_EQ(0, paging.pageNo) << "an empty list has no page, also after a failure";
    };
    forEachFailure(2, probe);
    withSilentPeer(probe);
}
