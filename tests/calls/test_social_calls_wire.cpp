// The resume sharing and chat calls against the recording peer: what they
// send, what they make of canned answers (pictures stored in the head
// folder), and their failures.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "ChatServiceClient.h"
#include "ShareResumeServiceClient.h"
#include "WireTestSupport.h"
#include "convert/Records.h"

using qk::test::CallsWire;
using qk::test::elementCount;
using qk::test::elementText;
using qk::test::elementTexts;
using qk::test::returnList;
using qk::test::Service;
using qk::test::t;

namespace {

using Share = Service<ShareResumeService::ShareResumeServiceSoap11BindingProxy, ShareResumeService::serviceDescription>;
using Chat = Service<ChatService::ChatServiceSoap11BindingProxy, ChatService::serviceDescription>;

// Optional elements of a generated answer are pointers, so a present flag or number needs an
// object to point at, and a null pointer stands for an element the server left out. These objects
// live at file scope so they outlast every response built in a test.
bool g_true = true, g_false = false;
int g_zero = 0, g_two = 2, g_three = 3, g_seven = 7;
// The page's total is set through a 64-bit pointer, unlike the page number and size, which point
// at int objects. With 2, 3 and 23 in the three paging fields, a value read from the wrong one
// would show.
LONG64 g_total = 23;

// Built from a list of characters, not a string literal, so there is no terminating zero and
// sizeof gives exactly the 4 bytes that should end up in the stored file.
unsigned char g_png[] = {0x89, 'P', 'N', 'G'};

/// A picture field of a generated answer (the service's own base64 class).
template <class Binary>
Binary picture(unsigned char* bytes = g_png, int size = sizeof g_png)
{
    // The object borrows the buffer and copies nothing, so the bytes must live until the answer
    // has been sent. By default it carries the 4 bytes of g_png; called with nullptr and 0 it
    // makes a picture that is present but has no bytes, which the calls treat differently from a
    // picture that is absent.
    Binary b;
    b.__ptr = bytes;
    b.__size = size;
    return b;
}

// The fixture adds a view of the head folder to what CallsWire provides. The tests follow one
// pattern: respond sets the canned answer, a call on calls.shareResumeCall() or calls.chatCall()
// is made, then its result, its output records, the request in sentBody and the files in the head
// folder are checked. An answer is set before each call, even when the same response object is
// used again.
class SocialWire : public CallsWire
{
protected:
    // Gives the full path without any extension. The tests compare it with the photo and hrHead
    // fields, so it also states the form in which a stored picture's path reaches a record.
    QString headFile(const char* name) const
    {
        return appDir.filePath(QStringLiteral("downloads/head/") + QString::fromUtf8(name));
    }
    // The marker text keeps a file that is not there apart from a file that is there but empty. An
    // empty byte array would otherwise mean both, and the check on a picture of no bytes would
    // prove nothing.
    QByteArray headBytes(const char* name) const
    {
        QFile f(headFile(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // Subfolders are left out, and a folder that does not exist gives an empty list, so a check
    // for no pictures holds whether or not the folder was made. QDir sorts by name by default,
    // which lets the tests compare with a list in fixed order.
    QStringList headFiles() const
    {
        return QDir(appDir.filePath(QStringLiteral("downloads/head"))).entryList(QDir::Files);
    }
};

} // namespace

// --- sending shares and counters ------------------------------------------------

TEST_F(SocialWire, SharesGoOutAsTheCallerBuiltThem)
{
    using namespace ShareResumeService;
    ShareResumeCall& share = calls.shareResumeCall();
    _ns1__shareAccountResumesResponse flag;
    flag.return_ = &g_true;
    respond<Share>(flag, "ns1:shareAccountResumesResponse");
    // An ASSERT, because the checks that follow read the request this call sent; after a failed
    // call they would report on something else.
    ASSERT_TRUE(share.shareAccountResumes("r1;r2", "a1;a2;a3", "h1", ""));
    const std::string body = sentBody();
    EXPECT_EQ("r1;r2", elementText(body, "resIds"));
    EXPECT_EQ("a1;a2;a3", elementText(body, "accountIds"));
    // elementText tells two cases apart: "<empty>" for an element sent without text and "<absent>"
    // for one not sent. An empty argument must give the first, while the calls without arguments
    // further down give the second.
    EXPECT_EQ("<empty>", elementText(body, "relId")) << "no recommendation: an empty element, not none";
    EXPECT_NE(std::string::npos, peer.lastRequest().header("SOAPAction").find("urn:shareAccountResumes"));

    // The answer flag: false, absent and true.
    const struct
    {
        // A pointer gives the flag its third state: true, false, or null for an answer that has no
        // flag at all, which has to count as a refusal.
        bool* answer;
        bool result;
    } flags[] = {{&g_false, false}, {nullptr, false}, {&g_true, true}};
    for (const auto& f : flags) {
        flag.return_ = f.answer;
        respond<Share>(flag, "ns1:shareAccountResumesResponse");
        EXPECT_EQ(f.result, share.shareAccountResumes("r1", "a1", "h1", "rel1"));
        _ns1__shareResumesToFriendResponse toFriend;
        toFriend.return_ = f.answer;
        respond<Share>(toFriend, "ns1:shareResumesToFriendResponse");
        EXPECT_EQ(f.result, share.shareResumesToFriend("h1", "a2", "p1:r1,r2;p2:r3;"));
    }
    // sentBody shows the latest request, here shareResumesToFriend from the loop's last pass. The
    // list of positions and resume ids goes out as one string with its separators unchanged,
    // including the final semicolon.
    EXPECT_EQ("p1:r1,r2;p2:r3;", elementText(sentBody(), "positionResumeIds"));

    // This call returns a number where its neighbours return a flag. An answer without the number
    // gives 0, the same result as a failed call in the failure test, so 0 alone does not tell a
    // caller which of the two happened.
    _ns1__shareResumesResponse shared;
    respond<Share>(shared, "ns1:shareResumesResponse");
    EXPECT_EQ(0, share.shareResumes("h1", "r1;r2;"));
    shared.return_ = &g_two;
    respond<Share>(shared, "ns1:shareResumesResponse");
    EXPECT_EQ(2, share.shareResumes("h1", "r1;r2;"));
    EXPECT_EQ("r1;r2;", elementText(sentBody(), "resIds"));

    // Kept without a caller: every field absent.
    _ns1__shareSendResumeResponse forwarded;
    respond<Share>(forwarded, "ns1:shareSendResumeResponse");
    // Here an answer with nothing in it is enough for true. That differs from the flag calls
    // above, where a missing return value gives false.
    EXPECT_TRUE(share.shareSendResume());
    EXPECT_EQ("<absent>", elementText(sentBody(), "resId"));
    EXPECT_EQ("<absent>", elementText(sentBody(), "hrId"));
    _ns1__getGroupMemberMessageResponse message;
    respond<Share>(message, "ns1:getGroupMemberMessageResponse");
    EXPECT_TRUE(share.getGroupMemberMessage());
    EXPECT_EQ("<absent>", elementText(sentBody(), "receiveMessageId"));
}

TEST_F(SocialWire, CountersAndTheResumesAlreadyShared)
{
    using namespace ShareResumeService;
    ShareResumeCall& share = calls.shareResumeCall();
    // Starts at 11, a value no answer here contains, so a counter left alone can be told from one
    // that was set to zero.
    int count = 11;
    _ns1__getShareResumeRecordCountResponse records;
    respond<Share>(records, "ns1:getShareResumeRecordCountResponse");
    EXPECT_TRUE(share.getShareResumeRecordCount("h1", count));
    EXPECT_EQ(11, count) << "no number: the counter as it was";
    _ns1__getCanShareResumeCountResponse canShare;
    canShare.return_ = &g_seven;
    respond<Share>(canShare, "ns1:getCanShareResumeCountResponse");
    EXPECT_TRUE(share.getCanShareResumeCount("a1", "2024-3-1", count));
    EXPECT_EQ(7, count);
    EXPECT_EQ("2024-3-1", elementText(sentBody(), "date")) << "the date as the caller wrote it";
    EXPECT_EQ("a1", elementText(sentBody(), "accountId"));
    _ns1__getShareFriendResumeRecordCountResponse friends;
    // A zero that is present is a real answer and must overwrite the counter, which goes from 7 to
    // 0. Treating zero like a missing number would leave the 7 in place.
    friends.return_ = &g_zero;
    respond<Share>(friends, "ns1:getShareFriendResumeRecordCountResponse");
    EXPECT_TRUE(share.getShareFriendResumeRecordCount("a1", count));
    EXPECT_EQ(0, count);

    char* ids[] = {t("r1"), nullptr, t("r2")};
    ns17__SendResumeVo sent;
    // The size counts slots, not strings, so the null in the middle is included. The call has to
    // step over it: the list starts with r0, gains r1 and r2, and ends with three entries.
    sent.__sizeresId = 3;
    sent.resId = ids;
    sent.sharedNumber = t("9");
    _ns1__getHasSharedResumesResponse has;
    has.return_ = &sent;
    respond<Share>(has, "ns1:getHasSharedResumesResponse");
    QVector<std::string> shared = {"r0"};
    ASSERT_TRUE(share.getHasSharedResumes("h1", shared));
    EXPECT_EQ((QVector<std::string>{"r0", "r1", "r2"}), shared);
    // An answer without any object still succeeds and adds nothing, so the list keeps its three
    // ids from the call before.
    _ns1__getHasSharedResumesResponse none;
    respond<Share>(none, "ns1:getHasSharedResumesResponse");
    EXPECT_TRUE(share.getHasSharedResumes("h1", shared));
    EXPECT_EQ(3, shared.size());
}

// --- share records, shared resumes and friends' positions ---------------------------

TEST_F(SocialWire, ShareRecordsAreReplacedAndReceivedSharesAppended)
{
    using namespace ShareResumeService;
    ShareResumeCall& share = calls.shareResumeCall();
    // Both messages share one picture, so the different results for m1 and m/2 below come from the
    // message ids alone.
    auto photo = picture<xsd__base64Binary>();
    ns14__ShareFriendResumeRecordVo m1, m2;
    m1.msgId = t("m1");
    m1.shareNickName = t("陈'静");
    m1.photo = &photo;
    m1.resNum = &g_two;
    m2.msgId = t("m/2");
    m2.photo = &photo;
    ns14__ShareFriendResumeRecordVo* messages[] = {&m1, nullptr, &m2};
    ns15__PageVo page;
    page.pageNo = &g_two;
    page.pageSize = &g_three;
    page.totalCount = &g_total;
    // Three slots with a null between two messages: each call below must produce two rows from
    // them, not three, and must not read through the null.
    page.__sizeshareFriendResumeRecordVos = 3;
    page.shareFriendResumeRecordVos = messages;

    // The user's own records: replaced, no pictures stored.
    _ns1__getShareRecordVosResponse own;
    own.return_ = &page;
    respond<Share>(own, "ns1:getShareRecordVosResponse");
    // The four rows already there make replacing visible. Two rows are expected afterwards;
    // appending would give six.
    QVector<ShareFriendResumeRecord> records(4);
    // The paging object works in both directions. Its page number and size go out with the
    // request, and the answer's numbers are written back into it, so totalCount is 23 after the
    // call.
    SearcherQueryParam paging;
    paging.pageNo = 2;
    paging.pageSize = 3;
    // Callers pass text in the escaped form that records use. The call turns it back into R&D, and
    // building the XML escapes it once, so the body holds R&amp;D. Sent without that first step it
    // would read R&amp;amp;D.
    const std::string keyword = "R&amp;D";
    ASSERT_TRUE(share.getShareRecordVos("h1", "2024-01-01", "2024-12-31", keyword, paging, records));
    std::string body = sentBody();
    EXPECT_EQ("R&amp;D", elementText(body, "keyWord")) << "sent plain: R&D";
    // The unescaping must work on a copy: the caller's own string still has its escaped form after
    // the call.
    EXPECT_EQ("R&amp;D", keyword);
    EXPECT_EQ("2", elementText(body, "pageNo"));
    EXPECT_EQ("3", elementText(body, "pageSize"));
    ASSERT_EQ(2, records.size());
    // Incoming text goes the other way, from plain to escaped, so the apostrophe becomes &#039; in
    // the record.
    EXPECT_EQ("陈&#039;静", records[0].shareNickName);
    // The answer does carry a picture for this message. The empty path, together with the empty
    // folder checked below, shows that this call ignores it.
    EXPECT_EQ("", records[0].photo);
    EXPECT_EQ(23, paging.totalCount);
    EXPECT_TRUE(headFiles().isEmpty());

    // Received shares: appended, each sender's picture stored under the
    // message id (a message id with "/" stores nothing).
    _ns1__getShareResumeRecordVosResponse received;
    received.return_ = &page;
    respond<Share>(received, "ns1:getShareResumeRecordVosResponse");
    // The same page and the same vector are used again, so the two rows of the first call stay in
    // front and the received ones land at indexes 2 and 3.
    ASSERT_TRUE(share.getShareResumeRecordVos("", "", "hr_&lt;chen&gt;", "a1", paging, records));
    EXPECT_EQ("hr_&lt;chen&gt;", elementText(sentBody(), "sendAccountName")) << "sent plain: hr_<chen>";
    ASSERT_EQ(4, records.size());
    EXPECT_EQ(headFile("m1").toStdString(), records[2].photo);
    // The hex escape ends before the P, which is not a hex digit, so this literal is the same four
    // bytes as g_png.
    EXPECT_EQ(QByteArray("\x89PNG"), headBytes("m1"));
    // The row for m/2 is still added; it just has no path. The slash would have made the id a path
    // into another folder instead of a file name.
    EXPECT_EQ("", records[3].photo);
    EXPECT_EQ(QStringList{QStringLiteral("m1")}, headFiles());

    // An empty page: own records emptied, received ones kept. No page at
    // all: own records true (emptied), received ones false.
    ns15__PageVo empty;
    own.return_ = &empty;
    respond<Share>(own, "ns1:getShareRecordVosResponse");
    QVector<ShareFriendResumeRecord> kept(2);
    ASSERT_TRUE(share.getShareRecordVos("h1", "", "", "", paging, kept));
    EXPECT_TRUE(kept.isEmpty());
    EXPECT_EQ(0, paging.pageNo) << "no total count: no page";
    EXPECT_EQ(0, paging.totalPages);
    received.return_ = &empty;
    respond<Share>(received, "ns1:getShareResumeRecordVosResponse");
    ASSERT_TRUE(share.getShareResumeRecordVos("", "", "", "a1", paging, records));
    EXPECT_EQ(4, records.size());
    own.return_ = nullptr;
    respond<Share>(own, "ns1:getShareRecordVosResponse");
    // The call before has already emptied the list, so a row is put back; without it the check for
    // emptiness would pass even if the call did nothing.
    kept.resize(1);
    EXPECT_TRUE(share.getShareRecordVos("h1", "", "", "", paging, kept));
    EXPECT_TRUE(kept.isEmpty());
    received.return_ = nullptr;
    respond<Share>(received, "ns1:getShareResumeRecordVosResponse");
    EXPECT_FALSE(share.getShareResumeRecordVos("", "", "", "a1", paging, records));
    EXPECT_EQ(4, records.size());
}

TEST_F(SocialWire, ResumesOfAShareMessage)
{
    using namespace ShareResumeService;
    ShareResumeCall& share = calls.shareResumeCall();
    ns10__HrResumeVo r1;
    r1.id = t("r1");
    // The null comes first here, so skipping must also work before any row has been read.
    ns10__HrResumeVo* list[] = {nullptr, &r1};
    ns14__HrPageVo page;
    page.totalCount = &g_total;
    page.__sizeresumeVos = 2;
    page.resumeVos = list;
    _ns1__getShareAccResumeResponse r;
    r.return_ = &page;
    respond<Share>(r, "ns1:getShareAccResumeResponse");
    SearcherQueryParam paging;
    paging.pageNo = 1;
    paging.pageSize = 10;
    // One row is there before the call and the answer adds one, so the new resume is expected at
    // index 1.
    QVector<ResumeRecord> resumes(1);
    ASSERT_TRUE(share.getShareAccResume("m1", paging, resumes));
    EXPECT_EQ("m1", elementText(sentBody(), "msgId"));
    ASSERT_EQ(2, resumes.size());
    EXPECT_EQ("r1", resumes[1].id);
    EXPECT_EQ(23, paging.totalCount);
    // The request went out with a size of 10, but the answer names only the total, and the missing
    // size overwrites the caller's value with 0. Code that goes on to ask for the next page has to
    // set the size again.
    EXPECT_EQ(0, paging.pageSize) << "the answer's page numbers, absent ones as 0";

    _ns1__getShareAccResumeResponse none;
    respond<Share>(none, "ns1:getShareAccResumeResponse");
    // Unlike the user's own share records, a missing page counts as failure here, and the rows
    // read earlier stay.
    EXPECT_FALSE(share.getShareAccResume("m1", paging, resumes));
    EXPECT_EQ(2, resumes.size());
}

TEST_F(SocialWire, FriendPositionsWithEscapedTextsAndThePicture)
{
    using namespace ShareResumeService;
    ShareResumeCall& share = calls.shareResumeCall();
    auto photo = picture<xsd__base64Binary>();
    ns16__PositionVo position;
    position.id = t("p1");
    position.positionName = t("测试\"工程师\"");
    ns10__HrResumeVo r1, r2;
    r1.id = t("r1");
    r2.id = t("r2");
    ns10__HrResumeVo* resumes[] = {&r1, nullptr, &r2};
    ns14__PositionAndResumesVo withPosition, withoutPosition;
    withPosition.positionVo = &position;
    withPosition.__sizeresumeVos = 3;
    withPosition.resumeVos = resumes;
    // The same array with a size of 1: reading must stop after r1, which is why the second entry
    // is expected to have one resume and not two.
    withoutPosition.__sizeresumeVos = 1;
    withoutPosition.resumeVos = resumes;
    ns14__PositionAndResumesVo* entries[] = {&withPosition, nullptr, &withoutPosition};
    ns14__FriendsPositionVo vo;
    vo.accountId = t("a'2");
    vo.comName = t("远航\r\n人力");
    vo.nikeName = t("陈'静");
    vo.photo = &photo;
    vo.shareCount = &g_three;
    vo.__sizepositionAndResumesVos = 3;
    vo.positionAndResumesVos = entries;

    _ns1__getFriendsPositionVoByResponse r;
    r.return_ = &vo;
    respond<Share>(r, "ns1:getFriendsPositionVoByResponse");
    FriendsPositionRecord friendPositions;
    // Five entries are put in first, so that finding two afterwards proves the list was replaced.
    friendPositions.positionAndResumesVos.resize(5);
    ASSERT_TRUE(share.getFriendsPositionVoBy("h1", "a2", friendPositions));
    EXPECT_EQ("a2", elementText(sentBody(), "friendId"));
    // Each text field is converted for display: the apostrophe is escaped here, and in the company
    // name below the pair \r\n becomes a single <br/>, not two.
    EXPECT_EQ("a&#039;2", friendPositions.accountId);
    EXPECT_EQ("远航<br/>人力", friendPositions.comName);
    EXPECT_EQ("陈&#039;静", friendPositions.nikeName);
    EXPECT_EQ(3, friendPositions.shareCount);
    // The answer leaves this number out, and it reads as 0 in the record.
    EXPECT_EQ(0, friendPositions.relTotal);
    ASSERT_EQ(2u, friendPositions.positionAndResumesVos.size()) << "replaced, the absent entry skipped";
    const auto& first = friendPositions.positionAndResumesVos[0];
    EXPECT_EQ("测试&quot;工程师&quot;", first.positionVo.positionName);
    ASSERT_EQ(2u, first.resumeVos.size());
    EXPECT_EQ("r2", first.resumeVos[1].id);
    const auto& second = friendPositions.positionAndResumesVos[1];
    EXPECT_EQ("", second.positionVo.id) << "no position: a new one";
    EXPECT_EQ(1u, second.resumeVos.size());
    // The picture is named after the account id as received (a'2).
    EXPECT_EQ(headFile("a'2").toStdString(), fromRecordText(friendPositions.photo));
    // The file name holds the plain apostrophe while the path in the record is escaped, hence the
    // fromRecordText in the comparison above. Code that opens the picture from a record needs the
    // same conversion first.
    EXPECT_EQ(QByteArray("\x89PNG"), headBytes("a'2"));

    // An account id with "/" stores no picture; the path stays.
    vo.accountId = t("../a3");
    _ns1__getPositionAndResumeVoByResponse byMessage;
    byMessage.return_ = &vo;
    respond<Share>(byMessage, "ns1:getPositionAndResumeVoByResponse");
    // The record still holds the first friend and is filled in place. Its path is saved here so
    // the check can show that it stays the same although the account id changes to ../a3.
    const std::string path = friendPositions.photo;
    ASSERT_TRUE(share.getPositionAndResumeVoBy("m1", friendPositions));
    EXPECT_EQ("m1", elementText(sentBody(), "msgId"));
    EXPECT_EQ(path, friendPositions.photo);
    EXPECT_EQ(QStringList{QStringLiteral("a'2")}, headFiles());

    // No friend in the answer: the positions emptied, the rest kept.
    _ns1__getPositionAndResumesByResponse none;
    respond<Share>(none, "ns1:getPositionAndResumesByResponse");
    ASSERT_TRUE(share.getPositionAndResumesBy("h1", "rel1", friendPositions));
    EXPECT_EQ("rel1", elementText(sentBody(), "relId"));
    EXPECT_TRUE(friendPositions.positionAndResumesVos.empty());
    EXPECT_EQ("../a3", friendPositions.accountId);
}

// --- chat: friends and user search ------------------------------------------------------

TEST_F(SocialWire, FriendActionsUseTheAnswerFlag)
{
    using namespace ChatService;
    ChatCall& chat = calls.chatCall();
    const struct
    {
        bool* answer;
        bool result;
    } flags[] = {{&g_true, true}, {&g_false, false}, {nullptr, false}};
    // The five actions differ in their request but share one rule for the result: true needs a
    // flag that is present and true.
    for (const auto& f : flags) {
        _ns1__addBlackListResponse black;
        black.return_ = f.answer;
        respond<Chat>(black, "ns1:addBlackListResponse");
        EXPECT_EQ(f.result, chat.addBlackList("a1", "a2"));
        _ns1__deleteFriendResponse deleted;
        deleted.return_ = f.answer;
        respond<Chat>(deleted, "ns1:deleteFriendResponse");
        EXPECT_EQ(f.result, chat.deleteFriend("a1", "a2"));
        _ns1__saveFriendRelationShipResponse saved;
        saved.return_ = f.answer;
        respond<Chat>(saved, "ns1:saveFriendRelationShipResponse");
        EXPECT_EQ(f.result, chat.saveFriendRelationShip("a1", "a2"));
        _ns1__sendAddFriendNoticeResponse notice;
        notice.return_ = f.answer;
        respond<Chat>(notice, "ns1:sendAddFriendNoticeResponse");
        EXPECT_EQ(f.result, chat.sendAddFriendNotice("a1", "a2"));
        _ns1__inviteFriendByEmailorPhoneResponse invited;
        invited.return_ = f.answer;
        respond<Chat>(invited, "ns1:inviteFriendByEmailorPhoneResponse");
        EXPECT_EQ(f.result, chat.inviteFriendByEmailorPhone("h1", "x@example.com", ""));
    }
    // The latest request is the invitation from the third pass. Its answer had no flag, so the
    // call returned false, yet the request had gone out and can be checked.
    const std::string body = sentBody();
    EXPECT_EQ("x@example.com", elementText(body, "email"));
    EXPECT_EQ("<empty>", elementText(body, "phone"));
}

TEST_F(SocialWire, UsersFoundWithTheirHeadPictures)
{
    using namespace ChatService;
    ChatCall& chat = calls.chatCall();
    auto photo = picture<xsd__base64Binary>();
    // A picture element that is there but holds no data. It must lead to an empty file and a path,
    // where a missing picture leads to neither.
    auto noBytes = picture<xsd__base64Binary>(nullptr, 0);
    ns2__UserInfoVo withPhoto, emptyPhoto, noPhoto;
    withPhoto.name = t("周杰");
    withPhoto.photo = &photo;
    emptyPhoto.photo = &noBytes;
    ns2__UserVo u1, u2, u3, u4, u5;
    u1.userId = t("u1");
    u1.userInfoVo = &withPhoto;
    u2.userId = t("u1"); // the same user twice: one file, one path
    u2.userInfoVo = &withPhoto;
    u3.userId = t("u3"); // no user information
    u4.userId = t("u4"); // information without a picture
    u4.userInfoVo = &noPhoto;
    u5.userId = t("u5"); // a picture of no bytes: an empty file
    u5.userInfoVo = &emptyPhoto;
    // Six slots with five users. The list already holds one row, so the users land at indexes 1 to
    // 5, one off from the numbers in their names only after the null is skipped.
    ns2__UserVo* users[] = {&u1, nullptr, &u2, &u3, &u4, &u5};
    _ns1__findUserByResponse r;
    returnList(r, users);
    respond<Chat>(r, "ns1:findUserByResponse");
    QVector<UserRecord> found(1);
    ASSERT_TRUE(chat.findUserBy("a1", "hr_&lt;zhou&gt;", "星河", "", "上海", found));
    const std::string body = sentBody();
    EXPECT_EQ("hr_&lt;zhou&gt;", elementText(body, "accountName")) << "sent plain: hr_<zhou>";
    EXPECT_EQ("<empty>", elementText(body, "industry"));
    ASSERT_EQ(6, found.size());
    EXPECT_EQ("周杰", found[1].userInfoVo.name);
    EXPECT_EQ(headFile("u1").toStdString(), found[1].userInfoVo.photo);
    EXPECT_EQ(found[1].userInfoVo.photo, found[2].userInfoVo.photo);
    EXPECT_EQ("", found[3].userInfoVo.photo);
    EXPECT_EQ("", found[4].userInfoVo.photo);
    EXPECT_EQ(headFile("u5").toStdString(), found[5].userInfoVo.photo);
    // An empty array means the file exists with no content; had it not been written, headBytes
    // would give its marker text.
    EXPECT_EQ(QByteArray(), headBytes("u5"));
    EXPECT_EQ((QStringList{QStringLiteral("u1"), QStringLiteral("u5")}), headFiles());

    // Nobody found: findUserBy succeeds, the other two searches do not.
    _ns1__findUserByResponse none;
    respond<Chat>(none, "ns1:findUserByResponse");
    EXPECT_TRUE(chat.findUserBy("a1", "", "", "", "", found));
    EXPECT_EQ(6, found.size());
    _ns1__findUserVoByNameResponse noName;
    respond<Chat>(noName, "ns1:findUserVoByNameResponse");
    // The three searches share a result list but not a rule for an empty answer, so a caller
    // cannot handle them alike: false here may simply mean that nobody matched.
    EXPECT_FALSE(chat.findUserVoByName("nobody", found));
    _ns1__findUserVoByHrSearchResponse noSearch;
    respond<Chat>(noSearch, "ns1:findUserVoByHrSearchResponse");
    EXPECT_FALSE(chat.findUserVoByHrSearch("", "", "", found));
    _ns1__findUserVoByNameResponse one;
    ns2__UserVo* single[] = {&u4};
    returnList(one, single);
    respond<Chat>(one, "ns1:findUserVoByNameResponse");
    EXPECT_TRUE(chat.findUserVoByName("周", found));
    // Six rows plus the one just found. The count also shows that the two searches returning false
    // added nothing.
    EXPECT_EQ(7, found.size());
}

TEST_F(SocialWire, FriendListAndProfile)
{
    using namespace ChatService;
    ChatCall& chat = calls.chatCall();
    auto head = picture<xsd__base64Binary>();
    ns3__FriendVo f1, f2, f3;
    f1.accountId = t("a2");
    f1.nickName = t("陈静");
    f1.hrHead = &head;
    f2.accountId = t("a3");   // no picture
    // In the source this is a single backslash. Like the slash elsewhere it keeps the id from
    // being used as a file name: the friend stays in the list with an empty picture path and no
    // file is written.
    f3.accountId = t("a\\4"); // not a plain name
    f3.hrHead = &head;
    ns3__FriendVo* friendList[] = {&f1, nullptr, &f2, &f3};
    _ns1__findFriendByUserResponse r;
    returnList(r, friendList);
    respond<Chat>(r, "ns1:findFriendByUserResponse");
    QVector<FriendRecord> friends;
    ASSERT_TRUE(chat.findFriendByUser("a1", friends));
    EXPECT_EQ("a1", elementText(sentBody(), "accId"));
    ASSERT_EQ(3, friends.size());
    EXPECT_EQ(headFile("a2").toStdString(), friends[0].hrHead);
    EXPECT_EQ("", friends[1].hrHead);
    EXPECT_EQ("", friends[2].hrHead);
    EXPECT_EQ(QStringList{QStringLiteral("a2")}, headFiles());
    _ns1__findFriendByUserResponse none;
    respond<Chat>(none, "ns1:findFriendByUserResponse");
    // A list of its own, because the one above already has friends in it and could not show that
    // the answer gave none.
    QVector<FriendRecord> noFriends;
    EXPECT_TRUE(chat.findFriendByUser("a1", noFriends)) << "no friends: an empty list, read";
    EXPECT_TRUE(noFriends.isEmpty());

    // A profile without a job seeker: the other parts converted.
    auto photo = picture<xsd__base64Binary>();
    ns2__UserInfoVo info;
    info.id = t("h2");
    info.photo = &photo;
    ns4__EducationalExperienceVo education;
    education.schoolName = t("示例大学");
    ns5__FriendInfoVo profile;
    profile.accountId = t("a2");
    profile.comName = t("远航");
    profile.userInfoVo = &info;
    profile.educationalExperienceVo = &education;
    _ns1__findFriendInfoByIdResponse p;
    p.return_ = &profile;
    respond<Chat>(p, "ns1:findFriendInfoByIdResponse");
    FriendInfoRecord record;
    // A mark to see whether the job seeker part is touched. The same record goes through all the
    // profile calls below, so what one call leaves behind is what the next one starts with.
    record.jobSeekerVo.photoPath = "keep";
    ASSERT_TRUE(chat.findFriendInfoById("a1", "a2", record));
    EXPECT_EQ("a2", elementText(sentBody(), "friendId"));
    EXPECT_EQ("a1", elementText(sentBody(), "accountId"));
    EXPECT_EQ("远航", record.comName);
    EXPECT_EQ("示例大学", record.educationalExperienceVo.schoolName);
    // The picture is named after the id of the user information, h2, and not after the friend's
    // account id, a2.
    EXPECT_EQ(headFile("h2").toStdString(), record.userInfoVo.photo);
    EXPECT_EQ("keep", record.jobSeekerVo.photoPath);

    // With a job seeker: its photo path escaped; one without a path keeps it.
    ns4__JobSeekerVo seeker;
    seeker.name = t("陈静");
    seeker.photoPath = t("/httpd/head/it's.png");
    // The response points at the profile and the profile at the seeker, so changes made here and
    // below reach the next answer without building a new response.
    profile.jobSeekerVo = &seeker;
    respond<Chat>(p, "ns1:findFriendInfoByIdResponse");
    ASSERT_TRUE(chat.findFriendInfoById("a1", "a2", record));
    EXPECT_EQ("/httpd/head/it&#039;s.png", record.jobSeekerVo.photoPath);
    EXPECT_EQ("陈静", record.jobSeekerVo.name);
    seeker.photoPath = nullptr;
    respond<Chat>(p, "ns1:findFriendInfoByIdResponse");
    ASSERT_TRUE(chat.findFriendInfoById("a1", "a2", record));
    // The stored path is left exactly as it was. Escaping it a second time would have turned it
    // into it&amp;#039;s.png.
    EXPECT_EQ("/httpd/head/it&#039;s.png", record.jobSeekerVo.photoPath);

    _ns1__findFriendInfoByIdResponse noProfile;
    respond<Chat>(noProfile, "ns1:findFriendInfoByIdResponse");
    EXPECT_FALSE(chat.findFriendInfoById("a1", "a2", record));
}

// --- chat: groups and group notices -------------------------------------------------------

TEST_F(SocialWire, GroupChangesSendTheirMemberLists)
{
    using namespace ChatService;
    ChatCall& chat = calls.chatCall();
    _ns1__createChatGroupResponse created;
    created.return_ = &g_true;
    respond<Chat>(created, "ns1:createChatGroupResponse");
    // Members go out as one accIds element per person. An empty list therefore sends none at all,
    // not an empty element.
    ASSERT_TRUE(chat.createChatGroup("a1", "g1", "招聘&amp;交流", {}));
    std::string body = sentBody();
    EXPECT_EQ(0u, elementCount(body, "accIds"));
    EXPECT_EQ("g1", elementText(body, "groupId"));
    EXPECT_EQ("招聘&amp;交流", elementText(body, "groupName")) << "sent plain: 招聘&交流";
    EXPECT_EQ("a1", elementText(body, "accId"));

    _ns1__addUsersToChatGroupResponse added;
    added.return_ = &g_true;
    respond<Chat>(added, "ns1:addUsersToChatGroupResponse");
    ASSERT_TRUE(chat.addUsersToChatGroup("g1", {"a2", "a3"}));
    EXPECT_EQ((std::vector<std::string>{"a2", "a3"}), elementTexts(sentBody(), "accIds"));

    _ns1__updateGroupDetailResponse updated;
    respond<Chat>(updated, "ns1:updateGroupDetailResponse");
    // A missing flag gives false, but the request was sent, so its logo can still be checked
    // below.
    EXPECT_FALSE(chat.updateGroupDetail("g1", "/httpd/logo.png", "新名", {"a2"})) << "no answer";
    EXPECT_EQ("/httpd/logo.png", elementText(sentBody(), "logo"));

    _ns1__sendGroupPosNoticeResponse notice;
    notice.return_ = &g_true;
    respond<Chat>(notice, "ns1:sendGroupPosNoticeResponse");
    ASSERT_TRUE(chat.sendGroupPosNotice("a1", "g1;g2", "急招 <C++> 工程师", "p1"));
    body = sentBody();
    EXPECT_EQ("g1;g2", elementText(body, "groupIds"));
    // This text was passed with plain angle brackets and the group name above with an escaped
    // ampersand. Both end up escaped exactly once in the body.
    EXPECT_EQ("急招 &lt;C++&gt; 工程师", elementText(body, "content"));
    EXPECT_EQ("p1", elementText(body, "relId"));

    _ns1__deleteChatGroupUserResponse removed;
    removed.return_ = &g_false;
    respond<Chat>(removed, "ns1:deleteChatGroupUserResponse");
    EXPECT_FALSE(chat.deleteChatGroupUser("g1", "a3"));
    _ns1__deleteChatGroupByGroIdResponse dropped;
    dropped.return_ = &g_true;
    respond<Chat>(dropped, "ns1:deleteChatGroupByGroIdResponse");
    EXPECT_TRUE(chat.deleteChatGroupByGroId("g1"));
}

TEST_F(SocialWire, GroupsGetTheirLogoBaseAndMembersTheirPictures)
{
    using namespace ChatService;
    ChatCall& chat = calls.chatCall();
    config.setValue(QStringLiteral("ftpFileServerPath"), QStringLiteral("ftp://files.example"));
    ns3__ChatGroupVo withLogo, withoutLogo;
    withLogo.id = t("g1");
    withLogo.groupName = t("HR'交流");
    withLogo.logo = t("/httpd/group/g1.png");
    withLogo.maxusers = &g_seven;
    withoutLogo.id = t("g2");
    ns3__ChatGroupVo* groups[] = {&withLogo, nullptr, &withoutLogo};
    _ns1__getChatGroupListResponse list;
    returnList(list, groups);
    respond<Chat>(list, "ns1:getChatGroupListResponse");
    QVector<ChatGroupRecord> mine;
    ASSERT_TRUE(chat.getChatGroupList("a1", mine));
    ASSERT_EQ(2, mine.size());
    EXPECT_EQ("ftp://files.example/httpd/group/g1.png", mine[0].logo);
    EXPECT_EQ("HR&#039;交流", mine[0].groupName);
    EXPECT_EQ(7, mine[0].maxusers);
    EXPECT_EQ("", mine[1].logo);
    _ns1__getChatGroupListResponse none;
    respond<Chat>(none, "ns1:getChatGroupListResponse");
    EXPECT_TRUE(chat.getChatGroupList("a1", mine));
    EXPECT_EQ(2, mine.size());

    // One group: its members appended with their pictures; an unset base
    // leaves the logo as it came.
    config.setValue(QStringLiteral("ftpFileServerPath"), QString());
    auto head = picture<xsd__base64Binary>();
    ns3__FriendVo m1, m2;
    m1.accountId = t("a2");
    m1.hrHead = &head;
    m2.accountId = t("a3");
    ns3__FriendVo* members[] = {&m1, nullptr, &m2};
    // The group object from the list is used again, now with members: three slots, of which two
    // are filled.
    withLogo.__sizemembers = 3;
    withLogo.members = members;
    _ns1__getChatGroupVoByGroIdResponse one;
    one.return_ = &withLogo;
    respond<Chat>(one, "ns1:getChatGroupVoByGroIdResponse");
    ChatGroupRecord group;
    group.members.resize(1);
    // One member is there beforehand, so the two from the answer are expected at indexes 1 and 2,
    // behind a0.
    group.members[0].accountId = "a0";
    ASSERT_TRUE(chat.getChatGroupVoByGroId("g1", group));
    EXPECT_EQ("/httpd/group/g1.png", group.logo);
    ASSERT_EQ(3u, group.members.size());
    EXPECT_EQ("a0", group.members[0].accountId);
    EXPECT_EQ(headFile("a2").toStdString(), group.members[1].hrHead);
    EXPECT_EQ("", group.members[2].hrHead);
    EXPECT_EQ(QStringList{QStringLiteral("a2")}, headFiles());

    _ns1__getChatGroupVoByGroIdResponse noGroup;
    respond<Chat>(noGroup, "ns1:getChatGroupVoByGroIdResponse");
    // No group in the answer still gives true and leaves the record alone. A caller that needs to
    // know whether the group exists must look at the record, not at the result.
    EXPECT_TRUE(chat.getChatGroupVoByGroId("g1", group));
    EXPECT_EQ("g1", group.id);
    EXPECT_EQ(3u, group.members.size());
}

TEST_F(SocialWire, GroupNoticesWithTheirSenders)
{
    using namespace ChatService;
    ChatCall& chat = calls.chatCall();
    auto photo = picture<xsd__base64Binary>();
    ns2__UserInfoVo sender;
    sender.id = t("h2");
    sender.name = t("陈静");
    sender.photo = &photo;
    ns3__GroupNoticeVo n1, n2;
    n1.id = t("n1");
    n1.content = t("急招\"测试\"");
    n1.recruitNum = &g_two;
    n1.userInfoVo = &sender;
    // The second notice has no sender. Its row must still appear, with empty sender fields and no
    // picture file.
    n2.id = t("n2");
    ns3__GroupNoticeVo* notices[] = {&n1, nullptr, &n2};
    _ns1__getGroupNoticeVosResponse r;
    returnList(r, notices);
    respond<Chat>(r, "ns1:getGroupNoticeVosResponse");
    QVector<GroupNoticeRecord> list;
    ASSERT_TRUE(chat.getGroupNoticeVos("g1", list));
    ASSERT_EQ(2, list.size());
    EXPECT_EQ("急招&quot;测试&quot;", list[0].content);
    EXPECT_EQ(2, list[0].recruitNum);
    EXPECT_EQ("陈静", list[0].userInfoVo.name);
    EXPECT_EQ(headFile("h2").toStdString(), list[0].userInfoVo.photo);
    EXPECT_EQ("", list[1].userInfoVo.id);
    EXPECT_EQ("", list[1].userInfoVo.photo);
    EXPECT_EQ(QStringList{QStringLiteral("h2")}, headFiles());
}

// --- failures -------------------------------------------------------------------------

TEST_F(SocialWire, SharingAndChatCallsFailWithoutTouchingTheirOutputs)
{
    ShareResumeCall& share = calls.shareResumeCall();
    ChatCall& chat = calls.chatCall();
    // The outputs are created inside the probe, so every run starts from the same known values and
    // cannot be helped by what an earlier run left.
    auto shareProbe = [&] {
        EXPECT_FALSE(share.shareAccountResumes("r1", "a1", "h1", ""));
        EXPECT_EQ(0, share.shareResumes("h1", "r1;"));
        int count = 5;
        EXPECT_FALSE(share.getCanShareResumeCount("a1", "2024-01-01", count));
        EXPECT_EQ(5, count);
        SearcherQueryParam page;
        page.pageNo = 3;
        page.pageSize = 10;
        QVector<ShareFriendResumeRecord> records(2);
        EXPECT_FALSE(share.getShareRecordVos("h1", "", "", "", page, records));
        EXPECT_EQ(2, records.size());
        // The paging object is the exception to untouched outputs: the page number drops from 3 to
        // 0 after a failure while the size stays at 10.
        EXPECT_EQ(0, page.pageNo) << "no rows, no page, also after a failure";
        EXPECT_EQ(10, page.pageSize);
        QVector<ResumeRecord> resumes;
        EXPECT_FALSE(share.getShareAccResume("m1", page, resumes));
        FriendsPositionRecord friendPositions;
        friendPositions.positionAndResumesVos.resize(1);
        EXPECT_FALSE(share.getFriendsPositionVoBy("h1", "a2", friendPositions));
        EXPECT_EQ(1u, friendPositions.positionAndResumesVos.size());
    };
    auto chatProbe = [&] {
        EXPECT_FALSE(chat.addBlackList("a1", "a2"));
        QVector<UserRecord> users(1);
        EXPECT_FALSE(chat.findUserBy("a1", "", "", "", "", users));
        EXPECT_EQ(1, users.size());
        ChatGroupRecord group;
        // A success would have put the server's id here, so the marker shows that a failed call
        // does not write to the record.
        group.id = "keep";
        EXPECT_FALSE(chat.getChatGroupVoByGroId("g1", group));
        EXPECT_EQ("keep", group.id);
        QVector<GroupNoticeRecord> notices;
        EXPECT_FALSE(chat.getGroupNoticeVos("g1", notices));
        EXPECT_FALSE(chat.createChatGroup("a1", "g1", "n", {"a2"}));
    };
    forEachFailure(1, shareProbe);
    forEachFailure(2, chatProbe);
    // With a peer that stays silent there is no answer to read at all. One call of each service is
    // tried, and both must return false with their outputs unchanged.
    withSilentPeer([&] {
        QVector<FriendRecord> friends;
        EXPECT_FALSE(chat.findFriendByUser("a1", friends));
        int count = 5;
        EXPECT_FALSE(share.getShareResumeRecordCount("h1", count));
        EXPECT_EQ(5, count);
    });
    // Checked once at the end for all the failures above: none of them may leave a picture file
    // behind.
    EXPECT_TRUE(headFiles().isEmpty());
}
