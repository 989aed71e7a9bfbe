// The resume sharing, favourites and chat services against the stand-in
// server over loopback HTTP, used through the generated proxies by two and
// three seeded recruiters who log in through the account service: a share
// sent by one is seen by the other, favourites are kept and listed, a chat
// group is made and a position notice reaches its members; writes change
// the store, and another owner's data is refused.

#include <gtest/gtest.h>

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>
#include <QVariant>

#include <map>
#include <memory>
#include <set>

#include "AccountServiceClient.h"
#include "ChatServiceClient.h"
#include "FavoritesServiceClient.h"
#include "ShareResumeServiceClient.h"
#include "StandinProcess.h"
#include "StandinSession.h"
#include "UserInfoServiceClient.h"
#include "soap/common/Envelope.h"

using qk::test::StandinProcess;

namespace {

// The generated request structs take char*, so constant text is cast here. The cast copies
// nothing: a string passed through must outlive the call that sends it, and literals must not be
// written through the result. That is why joined id lists are first put into a named std::string.
char* t(const char* s)
{
    return const_cast<char*>(s);
}
// A missing element arrives as a null pointer, and building a std::string from null is undefined.
// The marker text keeps a comparison going and shows in the failure message that the field was
// absent rather than empty.
std::string str(const char* p)
{
    return p ? std::string(p) : std::string("<null>");
}
// A new group's id of the form the clients make: 15 digits.
std::string newGroupId()
{
    // The last 13 digits of the millisecond clock are followed by a two-digit counter, which tells
    // apart ids made within the same millisecond. The first call in a process ends in 01; the
    // counter wraps after 99, so 100 ids in a row differ.
    static int made = 0;
    return QString::number(QDateTime::currentMSecsSinceEpoch()).right(13).toStdString()
           + QString::number(++made % 100).rightJustified(2, QLatin1Char('0')).toStdString();
}

// These ids name rows the server holds before a test writes anything. The tests depend on who owns
// them: the refusal cases work only because the kChen and kZhou rows belong to someone other than
// hr_demo.
const char* const kDemoResume1 = "r0000000-0000-4000-8000-000000000001";
const char* const kDemoResume3 = "r0000000-0000-4000-8000-000000000003";
const char* const kChenResume = "r0000000-0000-4000-8000-000000000801";
const char* const kZhouResume = "r0000000-0000-4000-8000-000000000803";
const char* const kDemoPosition = "p0000000-0000-4000-8000-000000000001";
const char* const kChenPosition = "p0000000-0000-4000-8000-000000000801";
const char* const kDemoCatalog = "fc000000-0000-4000-8000-000000000811";
// This catalogue lies inside kDemoCatalog, so a listing of the parent that includes children also
// shows what is saved here.
const char* const kDemoSubCatalog = "fc000000-0000-4000-8000-000000000812";
// This group has 15 digits, the same form newGroupId makes, and starts with three members, hr_demo
// among them.
const char* const kSeedGroup = "171006120000821";

/// A seeded recruiter as the client knows it after its login.
struct Recruiter
{
    const char* name;
    const char* password;
    std::string accountId;
    std::string hrId;
    // The default initializer lets the recruiters be written with four values; the session stays
    // empty until login() succeeds.
    std::string session = {};
};

// One wrapper serves the four services and the account service. The tests call next() to get the
// proxy for each request, and why() supplies the reason printed when a call did not end as
// expected.
template <class Proxy>
using Bound = qk::test::ReusedProxy<Proxy>;

using Share = Bound<ShareResumeService::ShareResumeServiceSoap11BindingProxy>;
using Favorites = Bound<FavoritesService::FavoritesServiceSoap11BindingProxy>;
using Chat = Bound<ChatService::ChatServiceSoap11BindingProxy>;
using UserInfo = Bound<UserInfoService::UserInfoServiceSoap11BindingProxy>;

// Each test gets its own fixture object and so its own server process, which lets a test state
// exact counts without regard to what other tests wrote. Helpers build the proxies and repeat the
// longer requests; as() chooses who is calling.
class SocialStandin : public ::testing::Test
{
protected:
    // The header user name outlives a single fixture, so it is cleared before the first login. A
    // fatal assertion here makes gtest skip the test body, so the bodies can rely on three
    // filled-in recruiters. No recruiter is chosen yet: a test calls as() before its first
    // request.
    void SetUp() override
    {
        qk::soap::resetHeaderUserNameForTests();
        server = std::make_unique<StandinProcess>();
        ASSERT_TRUE(server->ok()) << server->errorOutput().constData();
        ASSERT_TRUE(login(demo));
        ASSERT_TRUE(login(chen));
        ASSERT_TRUE(login(zhou));
    }
    void TearDown() override { qk::soap::resetHeaderUserNameForTests(); }

    /// Logs the recruiter in through the account service; its ids then
    /// come from the answer, as the client takes them.
    bool login(Recruiter& r)
    {
        Bound<AccountService::AccountServiceImplServiceSoapBindingProxy> account(
            server->url("/common/services/AccountService"), AccountService::serviceDescription());
        AccountService::ns1__loginUser req;
        req.username = t(r.name);
        req.password = t(r.password);
        req.accountType = t("2");
        req.userType = t("1");
        AccountService::ns1__loginUserResponse resp;
        if (account.next().loginUser(&req, resp) != SOAP_OK || !resp.return_ || !resp.return_->id)
            return false;
        r.accountId = resp.return_->id;
        r.hrId = str(resp.return_->userId);
        // The cookie is read from the proxy that made the login call, so this has to happen while
        // that proxy still exists, before the function returns.
        r.session = qk::soap::receivedSessionCookie(&account.proxy);
        return !r.session.empty();
    }

    /// Later requests carry this recruiter's user-name header and session,
    /// as after its login in the client.
    void as(const Recruiter& r)
    {
        qk::soap::setSessionProof(r.session);
        qk::soap::setHeaderUserName(r.name);
    }

    // The caller owns the new proxy and must keep it while it reads an answer, because gSOAP
    // manages the memory of what it deserialises through the proxy's soap context.
    std::unique_ptr<Share> share()
    {
        return std::make_unique<Share>(
            server->url("/hr/services/ShareResumeService.ShareResumeServiceHttpSoap11Endpoint/"),
            ShareResumeService::serviceDescription());
    }
    std::unique_ptr<Favorites> favorites()
    {
        return std::make_unique<Favorites>(
            server->url("/hr/services/FavoritesService.FavoritesServiceHttpSoap11Endpoint/"),
            FavoritesService::serviceDescription());
    }
    std::unique_ptr<Chat> chat()
    {
        return std::make_unique<Chat>(server->url("/hr/services/ChatService.ChatServiceHttpSoap11Endpoint/"),
                                      ChatService::serviceDescription());
    }
    std::unique_ptr<UserInfo> userInfo()
    {
        return std::make_unique<UserInfo>(
            server->url("/hr/services/UserInfoService.UserInfoServiceHttpSoap11Endpoint/"),
            UserInfoService::serviceDescription());
    }

    // ---- calls used by several tests ---------------------------------------

    int shareAccountResumes(const Recruiter& from, const std::string& resumes, const std::string& accounts, bool* ok)
    {
        using namespace ShareResumeService;
        auto b = share();
        _ns1__shareAccountResumes req;
        req.resIds = t(resumes.c_str());
        req.accountIds = t(accounts.c_str());
        req.hrId = t(from.hrId.c_str());
        req.relId = t("");
        _ns1__shareAccountResumesResponse resp;
        const int rc = b->next().shareAccountResumes(&req, resp);
        *ok = rc == SOAP_OK && resp.return_ && *resp.return_;
        return rc;
    }

    /// The first page of share records: sent by the recruiter (its own
    /// records) or received by it.
    std::vector<std::map<std::string, std::string>> records(const Recruiter& r, bool sent, int* rc = nullptr)
    {
        using namespace ShareResumeService;
        auto b = share();
        // Optional numbers are pointers in the generated types, so the page refers to these
        // locals, which live until the call is over.
        int pageNo = 1, pageSize = 10;
        LONG64 zero = 0;
        ns15__PageVo page;
        page.pageNo = &pageNo;
        page.pageSize = &pageSize;
        page.totalCount = &zero;
        page.totalPages = &zero;
        ns15__PageVo* answer = nullptr;
        int status;
        _ns1__getShareRecordVosResponse sentResp;
        _ns1__getShareResumeRecordVosResponse receivedResp;
        if (sent) {
            _ns1__getShareRecordVos req;
            req.pageVo = &page;
            req.hrId = t(r.hrId.c_str());
            req.keyWord = t("");
            req.startTime = t("");
            req.endTime = t("");
            status = b->next().getShareRecordVos(&req, sentResp);
            answer = sentResp.return_;
        } else {
            _ns1__getShareResumeRecordVos req;
            req.pageVo = &page;
            req.accountId = t(r.accountId.c_str());
            req.startTime = t("");
            req.endTime = t("");
            req.sendAccountName = t("");
            status = b->next().getShareResumeRecordVos(&req, receivedResp);
            answer = receivedResp.return_;
        }
        if (rc)
            *rc = status;
        std::vector<std::map<std::string, std::string>> out;
        // A failed status or a missing page ends the loop before it starts. The fields are copied
        // into strings because the answer's memory goes away with the local proxy.
        for (int i = 0; status == SOAP_OK && answer && i < answer->__sizeshareFriendResumeRecordVos; ++i) {
            const auto* v = answer->shareFriendResumeRecordVos[i];
            out.push_back({{"msgId", str(v->msgId)},
                           {"resIds", str(v->resIds)},
                           {"resNum", v->resNum ? std::to_string(*v->resNum) : "<null>"},
                           {"account", str(v->shareAccountName)},
                           {"company", str(v->companyName)},
                           {"readFlag", str(v->readFlag)},
                           {"kind", str(v->msgKind)},
                           {"photo", v->photo ? std::to_string(v->photo->__size) : "0"}});
        }
        return out;
    }

    // Knows "unread" (by account), "sent" (by hrId) and, for any other word, the number of resumes
    // the recruiter may still share. A failed call is reported as a test failure, and -1 is
    // returned when no number came, which no real count equals.
    int counter(const Recruiter& r, const char* which)
    {
        using namespace ShareResumeService;
        auto b = share();
        const std::string w = which;
        int rc = -1;
        int* value = nullptr;
        _ns1__getShareFriendResumeRecordCountResponse unread;
        _ns1__getShareResumeRecordCountResponse sent;
        _ns1__getCanShareResumeCountResponse left;
        if (w == "unread") {
            _ns1__getShareFriendResumeRecordCount req;
            req.accountId = t(r.accountId.c_str());
            rc = b->next().getShareFriendResumeRecordCount(&req, unread);
            value = unread.return_;
        } else if (w == "sent") {
            _ns1__getShareResumeRecordCount req;
            req.hrId = t(r.hrId.c_str());
            rc = b->next().getShareResumeRecordCount(&req, sent);
            value = sent.return_;
        } else {
            _ns1__getCanShareResumeCount req;
            req.accountId = t(r.accountId.c_str());
            req.date = t("");
            rc = b->next().getCanShareResumeCount(&req, left);
            value = left.return_;
        }
        EXPECT_EQ(SOAP_OK, rc) << which << ": " << b->why();
        // The value pointer leads into the answer, so it is read while the proxy b still exists.
        return value ? *value : -1;
    }

    /// The user's favourites (resume id -> resume number) in a catalogue and
    /// its sub-catalogues (all when the catalogue is empty).
    std::map<std::string, std::string> kept(const Recruiter& r, const std::string& catalog, const char* keyWord = "")
    {
        using namespace FavoritesService;
        auto b = favorites();
        ns10__SearcherConditionVo cond;
        cond.catalogId = t(catalog.c_str());
        // Asking for the child catalogues too is what lets one call check a whole tree, such as
        // kDemoCatalog with kDemoSubCatalog.
        cond.isContainChild = t("1");
        cond.keyWord = t(keyWord);
        int pageNo = 1, pageSize = 50;
        ns10__HrPageVo page;
        page.pageNo = &pageNo;
        page.pageSize = &pageSize;
        bool yes = true, no = false;
        _ns1__searchFavoritesResumes req;
        req.hrId = t(r.hrId.c_str());
        req.conditionVo = &cond;
        req.pageVo = &page;
        req.isSearch = &yes;
        req.isSetWeight = &no;
        req.withWeights = &no;
        _ns1__searchFavoritesResumesResponse resp;
        EXPECT_EQ(SOAP_OK, b->next().searchFavoritesResumes(&req, resp)) << b->why();
        std::map<std::string, std::string> out;
        for (int i = 0; resp.return_ && i < resp.return_->__sizeresumeVos; ++i)
            out[str(resp.return_->resumeVos[i]->id)] = str(resp.return_->resumeVos[i]->resumeNo);
        if (resp.return_) {
            EXPECT_EQ(LONG64(out.size()), *resp.return_->totalCount);
        }
        return out;
    }

    /// A value of the stand-in's own store.
    QVariant stored(const QString& sql, const QVariantList& values = {})
    {
        // Qt keeps connections in a registry by name; a fresh name for each query avoids replacing
        // a connection that is in use.
        const QString connection = QUuid::createUuid().toString();
        QVariant result;
        {
            // The inner block ends the lives of the query and the database handle before
            // removeDatabase runs. Qt requires this, and warns that the connection is still in use
            // otherwise.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
            db.setDatabaseName(server->databasePath());
            // The file belongs to the running server process; opening it read-only keeps the test
            // from changing what it checks.
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
            if (db.open()) {
                QSqlQuery q(db);
                q.prepare(sql);
                for (const QVariant& v : values)
                    q.addBindValue(v);
                if (q.exec() && q.next())
                    result = q.value(0);
            }
        }
        QSqlDatabase::removeDatabase(connection);
        return result;
    }

    // Owned by the fixture, so the process object lives through the test body and TearDown. The
    // proxies take their addresses from it and stored() its database path.
    std::unique_ptr<StandinProcess> server;
    Recruiter demo{"hr_demo", "demo1234", {}, {}};
    Recruiter chen{"hr_chen", "chen1234", {}, {}};
    Recruiter zhou{"hr_zhou", "zhou1234", {}, {}};
};

// The refused passwords are both valid ones, but for another recruiter. The server must therefore
// match the name with its own password and not just find the password somewhere.
TEST_F(SocialStandin, TheSeededRecruitersLogInWithTheirOwnPasswords)
{
    EXPECT_EQ("a0000000-0000-4000-8000-000000000002", chen.accountId);
    EXPECT_EQ("h0000000-0000-4000-8000-000000000002", chen.hrId);
    EXPECT_EQ("a0000000-0000-4000-8000-000000000003", zhou.accountId);
    EXPECT_EQ("h0000000-0000-4000-8000-000000000003", zhou.hrId);
    Recruiter wrong{"hr_chen", "demo1234", {}, {}};
    EXPECT_FALSE(login(wrong));
    Recruiter swapped{"hr_zhou", "chen1234", {}, {}};
    EXPECT_FALSE(login(swapped));
}

// Two recruiters: a share from one is seen by the other, the receiver
// keeps the shared resume as a favourite, and a chat group gets a
// position notice.
TEST_F(SocialStandin, TwoRecruitersShareKeepFavouritesAndTalkInAGroup)
{
    // hr_demo shares two of its resumes with its friend hr_chen.
    as(demo);
    // Taken before the share so that the checks compare differences and do not depend on how much
    // was shared earlier.
    const int leftBefore = counter(demo, "left");
    const int sentBefore = counter(demo, "sent");
    bool ok = false;
    ASSERT_EQ(SOAP_OK, shareAccountResumes(demo, std::string(kDemoResume1) + ";" + kDemoResume3, chen.accountId, &ok));
    ASSERT_TRUE(ok);
    // The allowance is counted in resumes and the sent records in messages. One message with two
    // resumes lowers the first by 2, for example from 20 to 18, and raises the second by 1.
    EXPECT_EQ(leftBefore - 2, counter(demo, "left"));
    EXPECT_EQ(sentBefore + 1, counter(demo, "sent"));

    // The sender's record of it: the newest, naming the receiver.
    const auto mine = records(demo, true);
    ASSERT_FALSE(mine.empty());
    // The sender's record names the receiver, while the receiver's record of the same message
    // names the sender, as the check for hr_demo further down shows.
    EXPECT_EQ("hr_chen", mine[0].at("account"));
    EXPECT_EQ("远航人力资源有限公司", mine[0].at("company"));
    EXPECT_EQ("2", mine[0].at("resNum"));
    EXPECT_EQ(std::string(kDemoResume1) + ";" + kDemoResume3, mine[0].at("resIds"));
    EXPECT_EQ("0", mine[0].at("readFlag"));
    // The message id ties the rest of the test together: the receiver's record, the resume list,
    // the detail of the other party and the read flag are all looked up by it.
    const std::string msgId = mine[0].at("msgId");

    // hr_chen sees the same message, from hr_demo with its picture, unread.
    as(chen);
    const int unread = counter(chen, "unread");
    // Exactly one unread message means that the share just made is the only one waiting, so the
    // first received record must be it.
    EXPECT_EQ(1, unread);
    const auto received = records(chen, false);
    ASSERT_FALSE(received.empty());
    EXPECT_EQ(msgId, received[0].at("msgId"));
    EXPECT_EQ("hr_demo", received[0].at("account"));
    EXPECT_EQ("22", received[0].at("kind"));
    EXPECT_NE("0", received[0].at("photo"));
    {
        using namespace ShareResumeService;
        auto b = share();
        int pageNo = 1, pageSize = 10;
        ns14__HrPageVo page;
        page.pageNo = &pageNo;
        page.pageSize = &pageSize;
        _ns1__getShareAccResume req;
        req.page = &page;
        req.msgId = t(msgId.c_str());
        _ns1__getShareAccResumeResponse resp;
        ASSERT_EQ(SOAP_OK, b->next().getShareAccResume(&req, resp)) << b->why();
        // The indexing below needs both entries to exist, so a missing answer or another size has
        // to stop the test here.
        ASSERT_TRUE(resp.return_ && resp.return_->__sizeresumeVos == 2);
        EXPECT_EQ(kDemoResume1, str(resp.return_->resumeVos[0]->id));
        EXPECT_EQ("张伟", str(resp.return_->resumeVos[0]->jobSeekerVo->name));
        EXPECT_EQ(2, *resp.return_->totalCount);

        // The message's other party, as the share-record detail shows it.
        _ns1__getPositionAndResumeVoBy who;
        // hr_chen is asking, so the other party is the sender, hr_demo. The share was made without
        // a position; the answer therefore has a single group whose position is null and which
        // holds both resumes.
        who.msgId = t(msgId.c_str());
        _ns1__getPositionAndResumeVoByResponse whoResp;
        ASSERT_EQ(SOAP_OK, b->next().getPositionAndResumeVoBy(&who, whoResp)) << b->why();
        ASSERT_NE(nullptr, whoResp.return_);
        EXPECT_EQ(demo.accountId, str(whoResp.return_->accountId));
        EXPECT_EQ("示例科技有限公司", str(whoResp.return_->comName));
        ASSERT_EQ(1, whoResp.return_->__sizepositionAndResumesVos);
        EXPECT_EQ(nullptr, whoResp.return_->positionAndResumesVos[0]->positionVo);
        EXPECT_EQ(2, whoResp.return_->positionAndResumesVos[0]->__sizeresumeVos);
    }
    // Reading the notice marks the share read for both sides.
    {
        // hr_chen is still the caller here. The read flag is changed through the user-information
        // service, although the message came from the sharing service, so this also shows that the
        // two work on the same record.
        auto b = userInfo();
        UserInfoService::_ns1__modifyReadFlag read;
        read.id = t(msgId.c_str());
        UserInfoService::_ns1__modifyReadFlagResponse readResp;
        ASSERT_EQ(SOAP_OK, b->next().modifyReadFlag(&read, readResp)) << b->why();
        EXPECT_TRUE(readResp.return_ && *readResp.return_);
    }
    EXPECT_EQ(unread - 1, counter(chen, "unread"));
    as(demo);
    // The flag was "0" in the sender's record before; it changes although only the receiver read
    // the message.
    EXPECT_EQ("1", records(demo, true)[0].at("readFlag"));

    // hr_chen keeps the shared resume in her favourites and lists them.
    as(chen);
    {
        using namespace FavoritesService;
        auto b = favorites();
        // No id is given: the server makes one and returns it. It is copied into a string because
        // the later calls on the same proxy need it.
        ns8__FavoritesCatalogVo catalog;
        catalog.catalogName = t("好友推荐");
        catalog.hrId = t(chen.hrId.c_str());
        _ns1__createFavoritesCatalog create;
        create.favoritesCatalogVo = &catalog;
        _ns1__createFavoritesCatalogResponse created;
        ASSERT_EQ(SOAP_OK, b->next().createFavoritesCatalog(&create, created)) << b->why();
        ASSERT_NE(nullptr, created.return_);
        const std::string catalogId = created.return_;

        _ns1__saveToFavoritesFolder save;
        save.hrId = t(chen.hrId.c_str());
        // Ids and resume numbers are two lists joined with ";" and matched by position. The
        // closing ";" adds no empty second entry, which the count of one returned line confirms.
        const std::string ids = std::string(kDemoResume3) + ";";
        save.resIds = t(ids.c_str());
        save.catalogId = t(catalogId.c_str());
        save.resumeNos = t("QK0003;");
        save.webFrom = t("");
        save.webResumeId = t("");
        _ns1__saveToFavoritesFolderResponse saved;
        ASSERT_EQ(SOAP_OK, b->next().saveToFavoritesFolder(&save, saved)) << b->why();
        ASSERT_EQ(1, saved.__sizereturn_);
        // The service answers with one line per resume, so success is read from the line's status
        // as well as from the SOAP status.
        EXPECT_EQ("成功", str(saved.return_[0]->status));

        int pageNo = 1, pageSize = -1;
        LONG64 zero = 0;
        ns10__HrPageVo page;
        page.pageNo = &pageNo;
        page.pageSize = &pageSize;
        page.totalCount = &zero;
        page.totalPages = &zero;
        _ns1__getFavoritesCatalogListAll all;
        all.hrId = t(chen.hrId.c_str());
        all.pageVo = &page;
        _ns1__getFavoritesCatalogListAllResponse list;
        ASSERT_EQ(SOAP_OK, b->next().getFavoritesCatalogListAll(&all, list)) << b->why();
        ASSERT_NE(nullptr, list.return_);
        std::set<std::string> names;
        for (int i = 0; i < list.return_->__sizefavoritesCatalogVos; ++i)
            names.insert(str(list.return_->favoritesCatalogVos[i]->catalogName));
        // The first name is on the list although this test never creates it; hr_chen had that
        // catalogue before. Comparing the whole set also shows that no other recruiter's catalogue
        // is listed.
        EXPECT_EQ((std::set<std::string>{"我的收藏", "好友推荐"}), names);
        EXPECT_EQ((std::map<std::string, std::string>{{kDemoResume3, "QK0003"}}), kept(chen, catalogId));
    }

    // hr_chen makes a chat group with hr_demo and posts a notice of one of
    // her positions; hr_demo reads it.
    const std::string groupId = newGroupId();
    {
        using namespace ChatService;
        auto b = chat();
        // The array holds pointers into the fixture's strings and is itself only referred to by
        // the request, so it must stay in scope until the call returns. The size field has to
        // match its length; the maker is listed as a member too.
        char* members[] = {t(chen.accountId.c_str()), t(demo.accountId.c_str())};
        _ns1__createChatGroup create;
        create.groupId = t(groupId.c_str());
        create.groupName = t("产品招聘");
        create.accId = t(chen.accountId.c_str());
        create.__sizeaccIds = 2;
        create.accIds = members;
        _ns1__createChatGroupResponse created;
        ASSERT_EQ(SOAP_OK, b->next().createChatGroup(&create, created)) << b->why();
        ASSERT_TRUE(created.return_ && *created.return_);

        const std::string groups = groupId + ";";
        _ns1__sendGroupPosNotice notice;
        notice.accountId = t(chen.accountId.c_str());
        notice.groupIds = t(groups.c_str());
        // The ampersand is special in XML. It has to be escaped on the way out and restored on the
        // way back, and the comparison after reading the notice checks the round trip.
        notice.content = t("招聘高级产品经理 & 数据分析师");
        // The request carries only the position's id. The position name checked later is therefore
        // looked up by the server.
        notice.relId = t(kChenPosition);
        _ns1__sendGroupPosNoticeResponse sent;
        ASSERT_EQ(SOAP_OK, b->next().sendGroupPosNotice(&notice, sent)) << b->why();
        ASSERT_TRUE(sent.return_ && *sent.return_);
    }
    as(demo);
    {
        using namespace ChatService;
        auto b = chat();
        _ns1__getChatGroupList list;
        list.accId = t(demo.accountId.c_str());
        _ns1__getChatGroupListResponse groups;
        ASSERT_EQ(SOAP_OK, b->next().getChatGroupList(&list, groups)) << b->why();
        std::set<std::string> ids;
        for (int i = 0; i < groups.__sizereturn_; ++i)
            ids.insert(str(groups.return_[i]->id));
        // hr_demo was in the seeded group already and did not create the new one, so being made a
        // member by hr_chen is enough to see it.
        EXPECT_EQ((std::set<std::string>{kSeedGroup, groupId}), ids);

        _ns1__getGroupNoticeVos get;
        get.groupId = t(groupId.c_str());
        _ns1__getGroupNoticeVosResponse notices;
        ASSERT_EQ(SOAP_OK, b->next().getGroupNoticeVos(&get, notices)) << b->why();
        ASSERT_EQ(1, notices.__sizereturn_);
        // The assertion on the size above makes this index valid. The notice brings its sender
        // along, with name and picture, so the reader needs no second call to show them.
        const ns3__GroupNoticeVo* n = notices.return_[0];
        EXPECT_EQ("招聘高级产品经理 & 数据分析师", str(n->content));
        EXPECT_EQ("高级产品经理", str(n->positionName));
        EXPECT_EQ(chen.accountId, str(n->accountId));
        ASSERT_NE(nullptr, n->userInfoVo);
        EXPECT_EQ("陈静", str(n->userInfoVo->name));
        EXPECT_NE(nullptr, n->userInfoVo->photo);
    }
    // The notice reached hr_demo as an unread chat record of the group.
    EXPECT_EQ(1, stored(QStringLiteral("SELECT count(*) FROM chat_record WHERE group_id = ? AND to_account_id = ? "
                                       "AND read_flag = '0'"),
                        {QString::fromStdString(groupId), QString::fromStdString(demo.accountId)})
                     .toInt());
}

TEST_F(SocialStandin, SharingFollowsFriendshipsOwnershipAndPositions)
{
    using namespace ShareResumeService;
    // Starts as true so that the first expected false must come from the call.
    bool ok = true;
    // Another owner's resume, a stranger, an unknown account: nothing shared.
    as(demo);
    // These refusals come back as SOAP_OK with false. Each case breaks a single condition: here
    // the receiver is a friend but the resume is not the sender's, next the resume is the sender's
    // own but the account does not exist, then both are real but not friends.
    ASSERT_EQ(SOAP_OK, shareAccountResumes(demo, kChenResume, chen.accountId, &ok));
    EXPECT_FALSE(ok);
    ASSERT_EQ(SOAP_OK, shareAccountResumes(demo, kDemoResume1, "a-nobody", &ok));
    EXPECT_FALSE(ok);
    as(chen);
    ASSERT_EQ(SOAP_OK, shareAccountResumes(chen, kChenResume, zhou.accountId, &ok));
    EXPECT_FALSE(ok) << "hr_chen and hr_zhou are not friends";

    // Acting for another recruiter is refused with a fault.
    as(demo);
    // The request would be valid from hr_chen, who owns the resume and is hr_demo's friend. Only
    // the mismatch between the session (hr_demo) and the hrId in the body (hr_chen) can cause the
    // fault.
    EXPECT_EQ(SOAP_CLI_FAULT, shareAccountResumes(chen, kChenResume, demo.accountId, &ok));
    int rc = SOAP_OK;
    // Reading is guarded as well as writing: hr_demo can list neither what hr_chen sent nor what
    // hr_zhou received.
    records(chen, true, &rc);
    EXPECT_EQ(SOAP_CLI_FAULT, rc);
    records(zhou, false, &rc);
    EXPECT_EQ(SOAP_CLI_FAULT, rc);

    // hr_zhou shares one of his resumes for hr_demo's C++ position; the
    // friend's positions show it, and a position of someone who is no
    // friend stays closed.
    as(zhou);
    {
        auto b = share();
        // Here the list pairs each resume with the position it is meant for, as
        // "position:resume;".
        const std::string ids = std::string(kDemoPosition) + ":" + kZhouResume + ";";
        _ns1__shareResumesToFriend req;
        req.hrId = t(zhou.hrId.c_str());
        req.friendAccountId = t(demo.accountId.c_str());
        req.positionResumeIds = t(ids.c_str());
        _ns1__shareResumesToFriendResponse resp;
        ASSERT_EQ(SOAP_OK, b->next().shareResumesToFriend(&req, resp)) << b->why();
        EXPECT_TRUE(resp.return_ && *resp.return_);

        _ns1__getFriendsPositionVoBy get;
        get.hrId = t(zhou.hrId.c_str());
        // The asker is named by hrId but the friend by account id; the field takes no hrId.
        get.friendId = t(demo.accountId.c_str());
        _ns1__getFriendsPositionVoByResponse got;
        ASSERT_EQ(SOAP_OK, b->next().getFriendsPositionVoBy(&get, got)) << b->why();
        ASSERT_NE(nullptr, got.return_);
        EXPECT_NE(nullptr, got.return_->photo);
        // hr_demo's open positions, each with what hr_zhou shared for it:
        // only the C++ position holds a resume.
        const int positions = got.return_->__sizepositionAndResumesVos;
        // Only the inner loop adds keys, so a position without shared resumes leaves no entry. The
        // comparison below can then require exactly one position with exactly one resume, however
        // many positions hr_demo has open.
        std::map<std::string, std::vector<std::string>> shared;
        for (int i = 0; i < positions; ++i) {
            const ns14__PositionAndResumesVo* e = got.return_->positionAndResumesVos[i];
            ASSERT_TRUE(e && e->positionVo);
            for (int k = 0; k < e->__sizeresumeVos; ++k)
                shared[str(e->positionVo->id)].push_back(str(e->resumeVos[k]->id));
            if (str(e->positionVo->id) == kDemoPosition) {
                EXPECT_EQ("C++开发工程师", str(e->positionVo->positionName));
            }
        }
        EXPECT_GE(positions, 1);
        EXPECT_EQ((std::map<std::string, std::vector<std::string>>{{kDemoPosition, {kZhouResume}}}), shared);
        // Resumes shared with the friend, positions listed, and those of them
        // listed with resumes: the counts the share dialog shows.
        EXPECT_EQ(1, *got.return_->shareCount);
        // The total is compared with the number of listed positions and not with a fixed figure,
        // so the test does not depend on how many positions are open.
        EXPECT_EQ(positions, *got.return_->relTotal);
        EXPECT_EQ(1, *got.return_->relCount);

        _ns1__getPositionAndResumesBy byPosition;
        byPosition.hrId = t(zhou.hrId.c_str());
        // hr_zhou and hr_chen are not friends here. The call succeeds with no content instead of
        // ending in a fault, so the answer itself must be checked for null.
        byPosition.relId = t(kChenPosition);
        _ns1__getPositionAndResumesByResponse closed;
        ASSERT_EQ(SOAP_OK, b->next().getPositionAndResumesBy(&byPosition, closed)) << b->why();
        EXPECT_EQ(nullptr, closed.return_);

        // A position that is not the friend's own: refused as a whole.
        const std::string wrong = std::string(kChenPosition) + ":" + kZhouResume + ";";
        // The request still names hr_demo as the friend, while the position now belongs to
        // hr_chen. Only the pair list changes, so the position is the reason for the refusal.
        req.positionResumeIds = t(wrong.c_str());
        ASSERT_EQ(SOAP_OK, b->next().shareResumesToFriend(&req, resp)) << b->why();
        EXPECT_FALSE(*resp.return_);
    }
    as(demo);
    const auto received = records(demo, false);
    ASSERT_FALSE(received.empty());
    EXPECT_EQ("hr_zhou", received[0].at("account"));
    // The record holds only the resume's id, without the position that was in front of it in the
    // request.
    EXPECT_EQ(kZhouResume, received[0].at("resIds"));

    // Talent-pool resumes shared with the platform: only the owner's count,
    // and the shared list holds them with the ones sent to friends.
    {
        auto b = share();
        // One resume belongs to hr_demo and one to hr_chen. The call does not fail as a whole; it
        // returns how many were accepted, here 1 of 2.
        const std::string ids = std::string(kDemoResume1) + ";" + kChenResume + ";";
        _ns1__shareResumes req;
        req.hrId = t(demo.hrId.c_str());
        req.resIds = t(ids.c_str());
        _ns1__shareResumesResponse resp;
        ASSERT_EQ(SOAP_OK, b->next().shareResumes(&req, resp)) << b->why();
        EXPECT_EQ(1, *resp.return_);

        _ns1__getHasSharedResumes has;
        has.hrId = t(demo.hrId.c_str());
        _ns1__getHasSharedResumesResponse hasResp;
        ASSERT_EQ(SOAP_OK, b->next().getHasSharedResumes(&has, hasResp)) << b->why();
        ASSERT_NE(nullptr, hasResp.return_);
        std::set<std::string> ids2;
        for (int i = 0; i < hasResp.return_->__sizeresId; ++i)
            ids2.insert(str(hasResp.return_->resId[i]));
        // Only kDemoResume1 is shared by this test; the other two were shared before it began.
        // hr_chen's resume must not appear, which confirms the count of 1 above.
        EXPECT_EQ((std::set<std::string>{kDemoResume1, "r0000000-0000-4000-8000-000000000002", kDemoResume3}), ids2);
        EXPECT_EQ("20", str(hasResp.return_->shareMaxNumber));
    }
}

TEST_F(SocialStandin, FavouritesAreKeptMovedCountedAndGuarded)
{
    using namespace FavoritesService;
    as(demo);
    auto b = favorites();
    // Its own resume and one shared with it are kept; another owner's
    // resume is not; a resume kept already is not kept twice.
    _ns1__saveToFavoritesFolder save;
    save.hrId = t(demo.hrId.c_str());
    // Four ids go with only two resume numbers, matched by position: the first two get QK0001 and
    // QK0803 and the last two get none. Saving is judged line by line, so the refused third id
    // does not stop the fourth.
    const std::string ids = std::string(kDemoResume1) + ";" + kZhouResume + ";"
                            + "r0000000-0000-4000-8000-000000000804;" + kDemoResume3;
    save.resIds = t(ids.c_str());
    save.catalogId = t(kDemoSubCatalog);
    save.resumeNos = t("QK0001;QK0803");
    _ns1__saveToFavoritesFolderResponse saved;
    ASSERT_EQ(SOAP_OK, b->next().saveToFavoritesFolder(&save, saved)) << b->why();
    ASSERT_EQ(4, saved.__sizereturn_);
    std::vector<std::string> status;
    for (int i = 0; i < 4; ++i)
        status.push_back(str(saved.return_[i]->status));
    EXPECT_EQ((std::vector<std::string>{"成功", "成功", "失败", "成功"}), status);
    EXPECT_NE(nullptr, saved.return_[2]->failureCause);
    // Catalogue and numbers stay as they were, so this repeats the first line of the earlier save.
    // The repeat is reported in the line's failure cause and not as a fault.
    save.resIds = t(kDemoResume1);
    ASSERT_EQ(SOAP_OK, b->next().saveToFavoritesFolder(&save, saved)) << b->why();
    EXPECT_EQ("简历已在该收藏夹中", str(saved.return_[0]->failureCause));

    // The root catalogue with its sub-catalogue, then by key word.
    // (A resume saved without a number goes by its id.)
    EXPECT_EQ((std::map<std::string, std::string>{{"r0000000-0000-4000-8000-000000000002", "QK0002"},
                                                  {kChenResume, "QK0801"},
                                                  {kDemoResume1, "QK0001"},
                                                  {kDemoResume3, kDemoResume3},
                                                  {kZhouResume, "QK0803"}}),
              kept(demo, kDemoCatalog));
    // With no catalogue given, the key word is applied to all of hr_demo's favourites. It finds a
    // resume that belongs to hr_chen, since favourites may hold other owners' resumes.
    EXPECT_EQ((std::map<std::string, std::string>{{kChenResume, "QK0801"}}), kept(demo, "", "王芳"));

    // Counts by education in the whole tree.
    {
        _ns1__getFavoritesStats stats;
        stats.hrId = t(demo.hrId.c_str());
        stats.catalogId = t(kDemoCatalog);
        stats.type = t("2");
        bool yes = true;
        stats.isContainChild = &yes;
        _ns1__getFavoritesStatsResponse lines;
        ASSERT_EQ(SOAP_OK, b->next().getFavoritesStats(&stats, lines)) << b->why();
        std::map<std::string, LONG64> byEducation;
        for (int i = 0; i < lines.__sizereturn_; ++i)
            byEducation[str(lines.return_[i]->educationName)] = *lines.return_[i]->typeCounts;
        // The counts add up to five, the same five resumes listed for the whole tree above.
        // Without the child catalogue, those saved into kDemoSubCatalog would be left out.
        EXPECT_EQ((std::map<std::string, LONG64>{{"本科", 3}, {"硕士", 2}}), byEducation);
    }

    // Moving and deleting by resume number; hr_chen's entries are not hr_demo's.
    _ns1__moveResumes move;
    // QK0001 was saved in the sub-catalogue and goes to the root. This lowers the count of the
    // sub-catalogue checked below but not that of the whole tree.
    move.hrId = t(demo.hrId.c_str());
    move.resumeNos = t("QK0001;");
    move.catalogId = t(kDemoCatalog);
    _ns1__moveResumesResponse moved;
    ASSERT_EQ(SOAP_OK, b->next().moveResumes(&move, moved)) << b->why();
    EXPECT_TRUE(*moved.return_);
    move.resumeNos = t("QK0001;CJ0001"); // the second is hr_chen's: nothing moves
    ASSERT_EQ(SOAP_OK, b->next().moveResumes(&move, moved)) << b->why();
    // The move is all or nothing: the list holds a valid number of hr_demo's own, yet one foreign
    // number makes the whole request fail. This differs from saving, where each line stands alone.
    EXPECT_FALSE(*moved.return_);
    _ns1__deleteResumes del;
    del.hrId = t(demo.hrId.c_str());
    del.resumeNos = t("QK0803");
    _ns1__deleteResumesResponse deleted;
    ASSERT_EQ(SOAP_OK, b->next().deleteResumes(&del, deleted)) << b->why();
    EXPECT_TRUE(*deleted.return_);
    // Five resumes were kept and QK0803 was deleted, which leaves four.
    EXPECT_EQ(4u, kept(demo, "").size());
    // Three resumes were saved here. QK0001 moved out and QK0803 was deleted, which leaves
    // kDemoResume3; the second entry was in the sub-catalogue before the test.
    EXPECT_EQ(2u, kept(demo, kDemoSubCatalog).size());

    // Deleting the sub-catalogue moves what it kept to its target.
    _ns1__deleteFavoritesCatalogById drop;
    drop.catalogId = t(kDemoSubCatalog);
    drop.targetCatalogId = t(kDemoCatalog);
    bool no = false;
    // With the flag false and a target given, the catalogue goes but its resumes stay.
    drop.delflag = &no;
    _ns1__deleteFavoritesCatalogByIdResponse dropped;
    ASSERT_EQ(SOAP_OK, b->next().deleteFavoritesCatalogById(&drop, dropped)) << b->why();
    EXPECT_TRUE(*dropped.return_);
    // The tree held four before the deletion too. The same number afterwards, now that the
    // sub-catalogue is gone, means that its two entries went to the root and were not lost.
    EXPECT_EQ(4u, kept(demo, kDemoCatalog).size());
    // hr_chen's entry appears in no listing of hr_demo's, so it is checked in the store: the
    // refused move and the later deletions left it in place.
    EXPECT_EQ(1, stored(QStringLiteral("SELECT count(*) FROM favorites_resume WHERE resume_no = 'CJ0001' "
                                       "AND del_flag = '0'"))
                     .toInt());

    // hr_chen may not touch hr_demo's catalogue: refused with a fault.
    as(chen);
    ns8__FavoritesCatalogVo rename;
    rename.id = t(kDemoCatalog);
    rename.catalogName = t("mine now");
    // The hrId is the caller's own, so the request passes as far as identity goes. What makes it
    // fail is the owner of the catalogue id.
    rename.hrId = t(chen.hrId.c_str());
    _ns1__modifyFavoritesCatalog modify;
    modify.favoritesCatalogVo = &rename;
    _ns1__modifyFavoritesCatalogResponse modified;
    EXPECT_EQ(SOAP_CLI_FAULT, b->next().modifyFavoritesCatalog(&modify, modified));
    _ns1__getFavoritesCatalog get;
    get.catalogId = t(kDemoCatalog);
    _ns1__getFavoritesCatalogResponse got;
    EXPECT_EQ(SOAP_CLI_FAULT, b->next().getFavoritesCatalog(&get, got));
    // hr_chen may not read this catalogue through the service, so the unchanged name is read from
    // the store.
    EXPECT_EQ("重点候选人", stored(QStringLiteral("SELECT name FROM favorites_catalog WHERE id = ?"),
                                   {QString::fromLatin1(kDemoCatalog)})
                                .toString()
                                .toStdString());
}

TEST_F(SocialStandin, FriendsRequestsSearchesAndBlackLists)
{
    using namespace ChatService;
    // Besides listing friends by account id, this makes r the caller and leaves it so. Code that
    // needs another identity afterwards has to call as() again.
    const auto friendsOf = [&](const Recruiter& r) {
        as(r);
        auto b = chat();
        _ns1__findFriendByUser req;
        req.accId = t(r.accountId.c_str());
        _ns1__findFriendByUserResponse resp;
        EXPECT_EQ(SOAP_OK, b->next().findFriendByUser(&req, resp)) << b->why();
        std::map<std::string, std::string> out; // account id -> nickname
        for (int i = 0; i < resp.__sizereturn_; ++i) {
            out[str(resp.return_[i]->accountId)] = str(resp.return_[i]->nickName);
            EXPECT_NE(nullptr, resp.return_[i]->hrHead);
        }
        return out;
    };
    EXPECT_EQ((std::map<std::string, std::string>{{chen.accountId, "Chen Jing"},
                                                  {zhou.accountId, "Zhou Jie"},
                                                  {"a0000000-0000-4000-8000-000000000601", "Zhao Qiang"}}),
              friendsOf(demo));
    // The only friend is hr_demo, whose own list above contains hr_chen; friendship is seen from
    // both sides.
    EXPECT_EQ(1u, friendsOf(chen).size());

    // hr_chen agrees to hr_zhou's waiting request; agreeing twice finds no
    // request.
    as(chen);
    auto b = chat();
    _ns1__saveFriendRelationShip agree;
    // accId is the one who agrees and must match the session; friendAccId is the one who asked.
    agree.accId = t(chen.accountId.c_str());
    agree.friendAccId = t(zhou.accountId.c_str());
    _ns1__saveFriendRelationShipResponse agreed;
    ASSERT_EQ(SOAP_OK, b->next().saveFriendRelationShip(&agree, agreed)) << b->why();
    EXPECT_TRUE(*agreed.return_);
    ASSERT_EQ(SOAP_OK, b->next().saveFriendRelationShip(&agree, agreed)) << b->why();
    // The first agreement uses up the request, so a repeat is answered with false and creates no
    // second friendship, which the counts below would show.
    EXPECT_FALSE(*agreed.return_);
    EXPECT_EQ(2u, friendsOf(chen).size());
    // hr_zhou's two friends are hr_demo, from before, and hr_chen, although only hr_chen made a
    // call.
    EXPECT_EQ(2u, friendsOf(zhou).size());

    // A profile card with company, title and picture.
    as(demo);
    _ns1__findFriendInfoById info;
    info.friendId = t(zhou.accountId.c_str());
    info.accountId = t(demo.accountId.c_str());
    _ns1__findFriendInfoByIdResponse card;
    ASSERT_EQ(SOAP_OK, b->next().findFriendInfoById(&info, card)) << b->why();
    ASSERT_NE(nullptr, card.return_);
    EXPECT_EQ("星河网络科技有限公司", str(card.return_->comName));
    EXPECT_EQ("HR主管", str(card.return_->position));
    EXPECT_TRUE(*card.return_->isFriend);
    ASSERT_NE(nullptr, card.return_->userInfoVo);
    // The nested user information carries the hrId, not the account id by which the friend was
    // asked for.
    EXPECT_EQ(zhou.hrId, str(card.return_->userInfoVo->id));
    EXPECT_NE(nullptr, card.return_->userInfoVo->photo);

    // User search by company; then hr_zhou blocks hr_demo, who no longer
    // finds him and cannot ask him again.
    const auto search = [&](const Recruiter& r, const char* company, const char* name = "") {
        as(r);
        _ns1__findUserBy req;
        req.accountId = t(r.accountId.c_str());
        req.accountName = t(name);
        req.companyName = t(company);
        req.industry = t("");
        req.nowAddress = t("");
        _ns1__findUserByResponse resp;
        EXPECT_EQ(SOAP_OK, b->next().findUserBy(&req, resp)) << b->why();
        std::set<std::string> names;
        for (int i = 0; i < resp.__sizereturn_; ++i)
            names.insert(str(resp.return_[i]->accountName));
        return names;
    };
    // Part of the company name is enough: the full name on the profile card above is longer.
    EXPECT_EQ((std::set<std::string>{"hr_zhou"}), search(demo, "星河"));
    EXPECT_EQ((std::set<std::string>{"hr_demo"}), search(zhou, "示例"));
    // In an SQL LIKE pattern the percent sign would match any text and find hr_demo again. Taken
    // as a plain character it matches no company name.
    EXPECT_TRUE(search(zhou, "示例%").empty()) << "% is taken literally";
    // By name: colleagues, not the job seekers whose resumes are on file.
    EXPECT_EQ((std::set<std::string>{"hr_chen"}), search(demo, "", "陈"));
    EXPECT_TRUE(search(demo, "", "吕琳").empty());
    as(zhou);
    _ns1__addBlackList block;
    // accId is the one who blocks and friendAccId the one who is blocked.
    block.accId = t(zhou.accountId.c_str());
    block.friendAccId = t(demo.accountId.c_str());
    _ns1__addBlackListResponse blocked;
    ASSERT_EQ(SOAP_OK, b->next().addBlackList(&block, blocked)) << b->why();
    EXPECT_TRUE(*blocked.return_);
    EXPECT_TRUE(search(demo, "星河").empty());
    // Blocking ends the friendship on the other side too: hr_demo had three friends and has lost
    // hr_zhou.
    EXPECT_EQ(2u, friendsOf(demo).size());
    as(demo);
    _ns1__sendAddFriendNotice ask;
    ask.accId = t(demo.accountId.c_str());
    ask.friendId = t(zhou.accountId.c_str());
    _ns1__sendAddFriendNoticeResponse asked;
    ASSERT_EQ(SOAP_OK, b->next().sendAddFriendNotice(&ask, asked)) << b->why();
    // The blocked request is answered with false and not with a fault, since hr_demo is acting for
    // itself.
    EXPECT_FALSE(*asked.return_);

    // Invitations need an address; reading another account's friends is refused.
    _ns1__inviteFriendByEmailorPhone invite;
    invite.hrId = t(demo.hrId.c_str());
    invite.email = t("new.hr@example.org");
    invite.phone = t("");
    _ns1__inviteFriendByEmailorPhoneResponse invited;
    ASSERT_EQ(SOAP_OK, b->next().inviteFriendByEmailorPhone(&invite, invited)) << b->why();
    EXPECT_TRUE(*invited.return_);
    invite.email = t("");
    ASSERT_EQ(SOAP_OK, b->next().inviteFriendByEmailorPhone(&invite, invited)) << b->why();
    // An e-mail address alone was enough above, but with both address fields empty the invitation
    // is turned down.
    EXPECT_FALSE(*invited.return_);
    _ns1__findFriendByUser theirs;
    theirs.accId = t(chen.accountId.c_str());
    _ns1__findFriendByUserResponse theirsResp;
    // hr_demo and hr_chen are friends, yet friendship does not open the other's list; only the
    // account that is logged in may read its own.
    EXPECT_EQ(SOAP_CLI_FAULT, b->next().findFriendByUser(&theirs, theirsResp));
}

TEST_F(SocialStandin, GroupsAreRunByTheirAdminsAndReadByTheirMembers)
{
    using namespace ChatService;
    // Made before any identity is chosen and kept for the whole test. This works because as()
    // affects the next request whichever proxy sends it, so the caller can change between calls.
    auto b = chat();
    const std::string groupId = newGroupId();
    as(demo);
    char* first[] = {t(demo.accountId.c_str()), t(chen.accountId.c_str())};
    _ns1__createChatGroup create;
    create.groupId = t(groupId.c_str());
    create.groupName = t("新群");
    create.accId = t(demo.accountId.c_str());
    create.__sizeaccIds = 2;
    create.accIds = first;
    _ns1__createChatGroupResponse created;
    ASSERT_EQ(SOAP_OK, b->next().createChatGroup(&create, created)) << b->why();
    ASSERT_TRUE(*created.return_);
    ASSERT_EQ(SOAP_OK, b->next().createChatGroup(&create, created)) << b->why();
    EXPECT_FALSE(*created.return_) << "the id is taken";
    // Only an id of a group's form makes one: a longer one would read as a
    // person's on the members' clients, and another form names no room.
    const std::string person = chen.accountId;
    // Each id breaks the form in its own way: a prefix with letters, 20 digits, an account id, 15
    // characters with a letter inside, a leading space, 15 characters ending in "@x", and nothing
    // at all. Two of them have the right length, so a check of the length alone would let them in.
    for (const std::string& bad : {"cg-" + QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString(),
                                   std::string("12345678901234567890"), person, std::string("17100612a000821"),
                                   std::string(" 171006120000822"), std::string("1710061200008@x"), std::string()}) {
        create.groupId = t(bad.c_str());
        ASSERT_EQ(SOAP_OK, b->next().createChatGroup(&create, created)) << b->why();
        EXPECT_FALSE(*created.return_) << "id '" << bad << "'";
        // The trimmed comparison also finds an id that was stored after its spaces were cut: for "
        // 171006120000822" it would find the same digits without the space.
        EXPECT_EQ(0, stored(QStringLiteral("SELECT count(*) FROM chat_group WHERE id = ? OR trim(id) = trim(?)"),
                            {QString::fromStdString(bad), QString::fromStdString(bad)})
                         .toInt())
            << "id '" << bad << "'";
    }
    // Members are kept in a table of their own, so it is checked separately that no rows were left
    // there under the refused id.
    EXPECT_EQ(0, stored(QStringLiteral("SELECT count(*) FROM chat_group_member WHERE group_id = ?"),
                        {QString::fromStdString(person)})
                     .toInt());
    // The seed's group stays its owner's alone.
    create.groupId = t(kSeedGroup);
    ASSERT_EQ(SOAP_OK, b->next().createChatGroup(&create, created)) << b->why();
    EXPECT_FALSE(*created.return_) << "the seed's group id";
    // The maker's member list must not be merged into an existing group, so the three seeded
    // members stay as they were.
    EXPECT_EQ(3, stored(QStringLiteral("SELECT count(*) FROM chat_group_member WHERE group_id = ?"),
                        {QString::fromUtf8(kSeedGroup)})
                     .toInt());
    create.groupId = t(groupId.c_str());
    // A name longer than the pages take is no group's, however it comes.
    const std::string longName = QString(41, QChar(0x7fa4)).toStdString();
    const std::string otherId = newGroupId();
    create.groupId = t(otherId.c_str());
    create.groupName = t(longName.c_str());
    ASSERT_EQ(SOAP_OK, b->next().createChatGroup(&create, created)) << b->why();
    EXPECT_FALSE(*created.return_) << "a name of 41 characters";
    EXPECT_EQ(0,
              stored(QStringLiteral("SELECT count(*) FROM chat_group WHERE id = ?"), {QString::fromStdString(otherId)})
                  .toInt());
    create.groupId = t(groupId.c_str());
    create.groupName = t("新群");

    // Returns the group's member ids as seen by r, who stays the caller afterwards. The stated
    // number of users must equal the number of distinct ids. After a failed call the set is empty,
    // and the status is passed on only if rc is given.
    const auto members = [&](const Recruiter& r, int* rc = nullptr) {
        as(r);
        _ns1__getChatGroupVoByGroId get;
        get.groupId = t(groupId.c_str());
        _ns1__getChatGroupVoByGroIdResponse got;
        const int status = b->next().getChatGroupVoByGroId(&get, got);
        if (rc)
            *rc = status;
        std::set<std::string> ids;
        for (int i = 0; status == SOAP_OK && got.return_ && i < got.return_->__sizemembers; ++i)
            ids.insert(str(got.return_->members[i]->accountId));
        if (status == SOAP_OK && got.return_) {
            EXPECT_EQ(int(ids.size()), *got.return_->nowusers);
        }
        return ids;
    };
    EXPECT_EQ((std::set<std::string>{demo.accountId, chen.accountId}), members(chen));
    int rc = SOAP_OK;
    members(zhou, &rc);
    // The group exists and the request is well formed, so the fault comes from hr_zhou not
    // belonging to it. The same call succeeds for him once he has been added.
    EXPECT_EQ(SOAP_CLI_FAULT, rc) << "not a member";

    // Only an admin adds members or changes the group.
    char* third[] = {t(zhou.accountId.c_str())};
    _ns1__addUsersToChatGroup add;
    add.groupId = t(groupId.c_str());
    add.__sizeaccIds = 1;
    add.accIds = third;
    _ns1__addUsersToChatGroupResponse added;
    as(chen);
    // hr_chen is a member but not an admin: belonging to the group lets her read it but not change
    // it.
    EXPECT_EQ(SOAP_CLI_FAULT, b->next().addUsersToChatGroup(&add, added));
    as(demo);
    ASSERT_EQ(SOAP_OK, b->next().addUsersToChatGroup(&add, added)) << b->why();
    EXPECT_TRUE(*added.return_);
    // hr_zhou reads the group himself, which shows that the addition took effect for him and not
    // just in the list.
    EXPECT_EQ(3u, members(zhou).size());

    _ns1__updateGroupDetail update;
    update.groupId = t(groupId.c_str());
    update.logo = t("/upload/group/new.png");
    update.groupName = t("新名字");
    _ns1__updateGroupDetailResponse updated;
    as(zhou);
    // hr_zhou has just become a member, so this is again the difference between a member and an
    // admin.
    EXPECT_EQ(SOAP_CLI_FAULT, b->next().updateGroupDetail(&update, updated));
    as(demo);
    const std::string hugeName(1024 * 1024, 'g');
    update.groupName = t(hugeName.c_str());
    ASSERT_EQ(SOAP_OK, b->next().updateGroupDetail(&update, updated)) << b->why();
    // The admin is entitled to make the change, so an unusable name is answered with false; faults
    // are for callers without the right.
    EXPECT_FALSE(*updated.return_) << "a name of a megabyte";
    const QString kept = stored(QStringLiteral("SELECT name FROM chat_group WHERE id = ?"),
                                {QString::fromStdString(groupId)})
                             .toString();
    // Compared with EXPECT_TRUE so that a failure prints at most 40 characters and the length, not
    // a name of a megabyte.
    EXPECT_TRUE(kept == QStringLiteral("新群")) << kept.left(40).toStdString() << " (" << kept.size() << ")";
    const std::string fullName = QString(40, QChar(0x7fa4)).toStdString();
    update.groupName = t(fullName.c_str());
    ASSERT_EQ(SOAP_OK, b->next().updateGroupDetail(&update, updated)) << b->why();
    // Exactly 40 characters is the longest name accepted, one less than the name refused at
    // creation.
    EXPECT_TRUE(*updated.return_) << "a name of 40 characters";
    EXPECT_EQ("/upload/group/new.png",
              stored(QStringLiteral("SELECT logo FROM chat_group WHERE id = ?"), {QString::fromStdString(groupId)})
                  .toString()
                  .toStdString());

    // A notice needs a position of the sender's own company; the others'
    // records of it arrive unread.
    _ns1__sendGroupPosNotice notice;
    notice.accountId = t(demo.accountId.c_str());
    // A single group id is accepted without a closing ";", while the earlier test sends one with
    // it.
    notice.groupIds = t(groupId.c_str());
    notice.content = t("C++开发工程师急招");
    notice.relId = t(kChenPosition);
    _ns1__sendGroupPosNoticeResponse sent;
    ASSERT_EQ(SOAP_OK, b->next().sendGroupPosNotice(&notice, sent)) << b->why();
    // The sender is an admin of the group, so only the position, which is hr_chen's, can be the
    // reason for the refusal.
    EXPECT_FALSE(*sent.return_);
    notice.relId = t(kDemoPosition);
    ASSERT_EQ(SOAP_OK, b->next().sendGroupPosNotice(&notice, sent)) << b->why();
    EXPECT_TRUE(*sent.return_);
    // The group has three members and the sender gets no unread record, which leaves two. The
    // query is not limited to one notice, so it also shows that the refused one left no records.
    EXPECT_EQ(2, stored(QStringLiteral("SELECT count(*) FROM chat_record WHERE group_id = ? AND read_flag = '0'"),
                        {QString::fromStdString(groupId)})
                     .toInt());

    // A member leaves; the owner cannot be put out; only the owner deletes.
    _ns1__deleteChatGroupUser leave;
    leave.groupId = t(groupId.c_str());
    // Caller and member are the same here: leaving needs no admin.
    leave.accId = t(zhou.accountId.c_str());
    _ns1__deleteChatGroupUserResponse left;
    as(zhou);
    ASSERT_EQ(SOAP_OK, b->next().deleteChatGroupUser(&leave, left)) << b->why();
    EXPECT_TRUE(*left.return_);
    leave.accId = t(demo.accountId.c_str());
    // hr_zhou has left and is no admin, so he has no right to remove anyone and gets a fault. When
    // the owner tries the same on himself below, the caller is entitled but the request is turned
    // down with false.
    EXPECT_EQ(SOAP_CLI_FAULT, b->next().deleteChatGroupUser(&leave, left));
    as(demo);
    ASSERT_EQ(SOAP_OK, b->next().deleteChatGroupUser(&leave, left)) << b->why();
    EXPECT_FALSE(*left.return_);

    _ns1__deleteChatGroupByGroId drop;
    drop.groupId = t(groupId.c_str());
    _ns1__deleteChatGroupByGroIdResponse dropped;
    as(chen);
    // hr_chen is still a member at this point, so this shows that membership is not enough to
    // delete the group.
    EXPECT_EQ(SOAP_CLI_FAULT, b->next().deleteChatGroupByGroId(&drop, dropped));
    as(demo);
    ASSERT_EQ(SOAP_OK, b->next().deleteChatGroupByGroId(&drop, dropped)) << b->why();
    EXPECT_TRUE(*dropped.return_);
    _ns1__getChatGroupList list;
    list.accId = t(demo.accountId.c_str());
    _ns1__getChatGroupListResponse groups;
    ASSERT_EQ(SOAP_OK, b->next().getChatGroupList(&list, groups)) << b->why();
    // Only the seeded group remains on the owner's list, so the deleted group is gone from it and
    // the neighbouring one was not touched.
    ASSERT_EQ(1, groups.__sizereturn_);
    EXPECT_EQ(kSeedGroup, str(groups.return_[0]->id));
}

} // namespace
