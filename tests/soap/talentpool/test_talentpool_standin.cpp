// The talent-pool, assessment-model and work-bench operations against the
// stand-in server, through the generated proxies as a client uses them:
// the seeded pool is listed, catalogues and resumes are created, renamed,
// moved and deleted, and later reads (of these services and of the
// synchronisation service) see every change; another owner's data is
// never changed.

#include <gtest/gtest.h>

#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "StandinLogin.h"
#include "StandinProcess.h"
#include "SyncServiceClient.h"
#include "TalentpoolServiceClient.h"
#include "TalentpoolWire.h"
#include "VdManagerServiceClient.h"
#include "WorkBenchServiceClient.h"
#include "soap/common/Binding.h"
#include "soap/common/Envelope.h"

using namespace TalentpoolService;

namespace {

// These ids are plain character constants because the requests take char pointers; s() hands them
// over without a copy. accountOf() knows a login for kHr and for kOther only, so a test that acts
// for a further owner has to extend that function first.
const char* const kHr = "h0000000-0000-4000-8000-000000000001";    // hr_demo
const char* const kOther = "h0000000-0000-4000-8000-000000000002"; // 陈静, another owner
const char* const kCompany = "c0000000-0000-4000-8000-000000000001";
const char* const kRoot = "k0000000-0000-4000-8000-000000000001";  // 我的人才库
const char* const kRnd = "k0000000-0000-4000-8000-000000000002";   // 研发
const char* const kSales = "k0000000-0000-4000-8000-000000000003"; // 销售

// The account whose login names the owner in the user-name header.
const char* accountOf(const char* owner)
{
    return std::strcmp(owner, kOther) == 0 ? "hr_chen" : "hr_demo";
}

// The server of the running test.
std::string g_server;

// Requests as the owner's own client makes them (logged in as the owner),
// back to the demo account's afterwards; no owner: the login as it is.
struct AsOwner
{
    explicit AsOwner(const char* owner) : set(owner != nullptr)
    {
        if (set) {
            // EXPECT and not ASSERT, here and in the destructor: a fatal assertion returns from
            // the function, which gtest does not allow in constructors and destructors.
            EXPECT_TRUE(qk::test::loginAs(g_server, accountOf(owner)));
        }
    }
    ~AsOwner()
    {
        if (set) {
            EXPECT_TRUE(qk::test::loginAs(g_server, "hr_demo"));
        }
    }
    // Remembers that the constructor logged in. Without it the destructor would log hr_demo in
    // even after a null owner, and a test that had dropped its login on purpose would silently get
    // it back.
    bool set;
};

// Builds a catalogue id from its number, padded with zeros to twelve digits: cat(2) is
// "k5000000-0000-4000-8000-000000000002". That is 36 characters and the terminator, which fits the
// buffer of 40. The result is a temporary, so store it in a named string before s() puts its
// pointer into a request that is used in a later statement.
std::string cat(int n)
{
    char b[40];
    std::snprintf(b, sizeof b, "k5000000-0000-4000-8000-%012d", n);
    return b;
}
// The same scheme for resume ids. Resumes whose id begins with r0000000 are not reachable through
// this function and are spelled out where a test needs one.
std::string res(int n)
{
    char b[40];
    std::snprintf(b, sizeof b, "r5000000-0000-4000-8000-%012d", n);
    return b;
}
// The same scheme for the relations that place a resume in a catalogue. A resume can have several:
// res(9) is placed by rel(9) and by rel(109).
std::string rel(int n)
{
    char b[40];
    std::snprintf(b, sizeof b, "q5000000-0000-4000-8000-%012d", n);
    return b;
}

// The generated request types hold char pointers that are not const, hence the cast. Nothing is
// copied: the pointer is good only while the string lives and is not changed, so s(res(1)) stored
// in a request would dangle as soon as that statement ends.
char* s(const std::string& text)
{
    return const_cast<char*>(text.c_str());
}
// For literals and id constants. A null pointer passes through unchanged and leaves the field
// absent from the request; without this overload it would be turned into a std::string, which is
// undefined for null.
char* s(const char* text)
{
    return const_cast<char*>(text);
}
// Keeps an absent element apart from an empty one: a missing string compares as "<null>", so an
// expectation of "" holds only if the server really sent an empty element.
std::string str(const char* p)
{
    return p ? std::string(p) : std::string("<null>");
}
// A missing answer counts as false. EXPECT_FALSE(yes(...)) therefore does not tell a refusal from
// an absent element, while EXPECT_TRUE(yes(...)) needs an element that is present and true.
bool yes(const bool* b)
{
    return b && *b;
}

// Each test runs against a server process and an upload folder of its own. The numbers expected
// below, such as 11 catalogues and 33 resumes, are those of the seed, so a test may change data
// freely but must not build on what another test did.
class PoolStandin : public ::testing::Test
{
protected:
    // The order matters: the folder's path is an argument of the server process, the addresses
    // come from the running server, and the login needs g_server. A failed ASSERT here leaves
    // SetUp() early, and gtest then skips the test body.
    void SetUp() override
    {
        files = std::make_unique<QTemporaryDir>();
        server = std::make_unique<qk::test::StandinProcess>(QStringList{QStringLiteral("--files"), files->path()});
        ASSERT_TRUE(server->ok()) << server->errorOutput().constData();
        poolUrl = server->url("/hr/services/TalentpoolService.TalentpoolServiceHttpSoap11Endpoint/");
        g_server = server->url("/");
        ASSERT_TRUE(qk::test::loginAs(g_server, "hr_demo")); // as the client's login
    }
    // The user name for the request header is held outside the fixture, so it would otherwise
    // still be set when the next test in this process begins.
    void TearDown() override { qk::soap::resetHeaderUserNameForTests(); }

    /// A fresh binding per call, as the call layer builds one.
    struct Pool
    {
        explicit Pool(const std::string& url) { qk::soap::prepareProxy(proxy, serviceDescription(), url.c_str()); }
        TalentpoolServiceSoap11BindingProxy proxy;
        // Reads the error from the same proxy that made the call. In the assertions it is streamed
        // after the macro, so it is evaluated only when the check has failed, and after the call
        // has run.
        std::string why() { return qk::soap::errorText(&proxy); }
    };
    // What a response points to is allocated in the proxy's gSOAP context. Keep the returned Pool
    // alive until the last read of the response; the helpers below copy into std::string before
    // they let it go.
    std::unique_ptr<Pool> pool() { return std::make_unique<Pool>(poolUrl); }

    /// Whether the helpers below look at an owner's data from that owner's
    /// own client (else always as hr_demo).
    bool ownersClient = true;
    /// Whether the helpers' calls are to be refused (no proven caller).
    bool refusing = false;
    // The code expected from the proxy call itself; a refusal arrives as a client fault. Only
    // catalogues(), inPool() and saveCatalog() consult it, while resumesIn() and deleteCatalog()
    // expect SOAP_OK in any case. When refusing is set, ownersClient must be false as well, or the
    // guard in the first two would log in just before the call that is to be refused.
    int answered() const { return refusing ? SOAP_CLI_FAULT : SOAP_OK; }

    /// Names of the owner's live catalogues by id.
    std::map<std::string, std::pair<std::string, std::string>> catalogues(const char* owner)
    {
        // Comes before the request so that it goes out under the owner's login. With ownersClient
        // off, the guard gets null and the login in force is kept, whoever that is.
        AsOwner as(ownersClient ? owner : nullptr);
        auto p = pool();
        _ns1__getTalentCatalogListAll req;
        req.hrId = s(owner);
        _ns1__getTalentCatalogListAllResponse resp;
        std::map<std::string, std::pair<std::string, std::string>> out;
        EXPECT_EQ(answered(), p->proxy.getTalentCatalogListAll(&req, resp)) << p->why();
        // A refused call brings no list, so the caller gets an empty map; an owner without
        // catalogues looks the same, and only the check of the return code above separates the
        // two.
        if (!resp.return_)
            return out;
        for (int i = 0; i < resp.return_->__sizetalentCatalogVos; ++i) {
            const ns16__TalentCatalogVo* c = resp.return_->talentCatalogVos[i];
            // Copies the name and the parent's id out of the response. A top-level catalogue
            // without a parent shows "<null>" as its second value.
            out[str(c->id)] = {str(c->catalogName), str(c->fatherCatalogId)};
        }
        return out;
    }

    /// Ids of the resumes on one page of a catalogue (with the ones below
    /// it when deep).
    std::set<std::string> resumesIn(const std::string& catalogId, bool deep, int* total = nullptr)
    {
        // Asks for kHr's resumes under whatever login is in force. The page size of 100 is well
        // above the 33 resumes of the seed, so one page holds everything; a test that adds many
        // more would need a larger one.
        auto p = pool();
        ns10__HrPageVo page;
        int size = 100;
        page.pageSize = &size;
        _ns1__getTalentCatalogResumesWithPage req;
        req.hrId = s(kHr);
        req.catalogId = s(catalogId);
        req.pageVo = &page;
        req.flag = &deep;
        _ns1__getTalentCatalogResumesWithPageResponse resp;
        std::set<std::string> ids;
        EXPECT_EQ(SOAP_OK, p->proxy.getTalentCatalogResumesWithPage(&req, resp)) << p->why();
        if (!resp.return_)
            return ids;
        for (int i = 0; i < resp.return_->__sizeresumeVos; ++i)
            ids.insert(str(resp.return_->resumeVos[i]->id));
        // Written only when a page came back, so the caller should initialise it. The ids are
        // collected in a set, where duplicates collapse: comparing its size with this total also
        // shows whether a resume was listed twice.
        if (total)
            *total = int(*resp.return_->totalCount);
        return ids;
    }

    // Asks as the owner itself unless ownersClient is off. Tests use it with kOther to prove that
    // data of the other owner survived, which an answer given to hr_demo could not show.
    bool inPool(const std::string& resumeId, const char* owner = kHr)
    {
        AsOwner as(ownersClient ? owner : nullptr);
        auto p = pool();
        _ns1__findTalentPoolResume req;
        req.hrId = s(owner);
        req.resId = s(resumeId);
        _ns1__findTalentPoolResumeResponse resp;
        EXPECT_EQ(answered(), p->proxy.findTalentPoolResume(&req, resp)) << p->why();
        return yes(resp.return_);
    }

    // One operation creates and changes: an id that is already known gets the new name and parent.
    // There is no AsOwner here, so the request goes out under the current login even if owner
    // names someone else; that is how the tests act in another owner's name.
    bool saveCatalog(const std::string& id, const char* name, const char* parent, const char* owner = kHr)
    {
        auto p = pool();
        ns16__TalentCatalogVo vo;
        // An empty id is sent as an absent field, not as an empty element.
        vo.id = id.empty() ? nullptr : s(id);
        vo.catalogName = s(name);
        vo.fatherCatalogId = s(parent);
        vo.hrId = s(owner);
        _ns1__createTalentCatalog req;
        req.talentCatalogVo = &vo;
        _ns1__createTalentCatalogResponse resp;
        EXPECT_EQ(answered(), p->proxy.createTalentCatalog(&req, resp)) << p->why();
        return yes(resp.return_);
    }

    // Also runs under the current login. The server's refusal to delete is an ordinary answer of
    // false, not a fault, so the call is expected to succeed either way.
    bool deleteCatalog(const std::string& id, bool withContent, const char* owner = kHr)
    {
        auto p = pool();
        _ns1__deleteTalentCatalogById req;
        req.hrId = s(owner);
        req.catalogId = s(id);
        req.flag = &withContent;
        _ns1__deleteTalentCatalogByIdResponse resp;
        EXPECT_EQ(SOAP_OK, p->proxy.deleteTalentCatalogById(&req, resp)) << p->why();
        return yes(resp.return_);
    }

    std::unique_ptr<QTemporaryDir> files;
    std::unique_ptr<qk::test::StandinProcess> server;
    std::string poolUrl;
};

TEST_F(PoolStandin, SeededTreeIsListedAndCataloguesAreCreatedRenamedMovedAndDeleted)
{
    auto tree = catalogues(kHr);
    // The size is checked before any lookup because operator[] on a map inserts missing keys. A
    // missing id then fails the comparison with an empty pair instead of crashing.
    ASSERT_EQ(11u, tree.size());
    EXPECT_EQ("C++", tree[cat(2)].first);
    EXPECT_EQ(cat(1), tree[cat(2)].second); // C++ under 后端 under 研发 under the root
    EXPECT_EQ(kRnd, tree[cat(1)].second);
    EXPECT_EQ(kRoot, tree[kRnd].second);

    // The children of 研发, and the top level.
    {
        auto p = pool();
        _ns1__getTalentCatalogList req;
        req.hrId = s(kHr);
        req.catalogId = s(kRnd);
        _ns1__getTalentCatalogListResponse resp;
        ASSERT_EQ(SOAP_OK, p->proxy.getTalentCatalogList(&req, resp)) << p->why();
        ASSERT_NE(nullptr, resp.return_);
        ASSERT_EQ(2, resp.return_->__sizetalentCatalogVos);
        EXPECT_EQ("后端", str(resp.return_->talentCatalogVos[0]->catalogName));
        EXPECT_EQ("测试", str(resp.return_->talentCatalogVos[1]->catalogName));
        // The same request without a catalogue id asks for the top level, where the root is the
        // only entry. resp is reused, so the children read above are no longer reachable through
        // it.
        req.catalogId = nullptr;
        ASSERT_EQ(SOAP_OK, p->proxy.getTalentCatalogList(&req, resp));
        ASSERT_EQ(1, resp.return_->__sizetalentCatalogVos);
        EXPECT_EQ(kRoot, str(resp.return_->talentCatalogVos[0]->id));
    }

    // Create, rename, move.
    const std::string fresh = "kt000000-0000-4000-8000-000000000001";
    // The name holds markup characters, so the request stays well-formed XML only if the client
    // escapes them.
    ASSERT_TRUE(saveCatalog(fresh, "新目录 <A&B>", kRoot));
    EXPECT_FALSE(saveCatalog("kt000000-0000-4000-8000-000000000002", "", kRoot)) << "a new catalogue needs a name";
    ASSERT_TRUE(saveCatalog(fresh, "前端", kRnd));
    // The second save used the same id, so the catalogue must show up under 研发 with its new name:
    // rename and move took place in one call.
    tree = catalogues(kHr);
    EXPECT_EQ((std::pair<std::string, std::string>{"前端", kRnd}), tree[fresh]);
    {
        auto p = pool();
        _ns1__getTalentCatalog req;
        req.talentCatalogId = s(fresh);
        _ns1__getTalentCatalogResponse resp;
        ASSERT_EQ(SOAP_OK, p->proxy.getTalentCatalog(&req, resp));
        ASSERT_NE(nullptr, resp.return_);
        EXPECT_EQ("前端", str(resp.return_->catalogName));
        EXPECT_EQ(kHr, str(resp.return_->hrId));
    }

    // A catalogue cannot go below itself, nor under another owner's.
    EXPECT_FALSE(saveCatalog(kRnd, "研发", cat(2).c_str()));
    // The save before this one would have closed a loop: cat(2) lies under cat(1), which lies
    // under kRnd, so kRnd cannot be placed under cat(2).
    EXPECT_FALSE(saveCatalog(fresh, "前端", cat(20).c_str()));
    // Another owner's catalogue is neither renamed nor deleted.
    EXPECT_FALSE(saveCatalog(cat(21), "改名", nullptr));
    EXPECT_FALSE(deleteCatalog(cat(21), true));
    // Read through the other owner's own login, which shows that the rename and the deletion
    // really left the catalogue alone and did not merely answer false.
    EXPECT_EQ("产品", catalogues(kOther)[cat(21)].first);

    // Without the flag only an empty catalogue goes.
    EXPECT_FALSE(deleteCatalog(cat(1), false));
    // cat(1) was kept because it holds cat(2) and resumes of its own. cat(7) holds neither, so the
    // same call without the flag removes it.
    EXPECT_TRUE(deleteCatalog(cat(7), false)); // 备用, empty
    // With it, the catalogue, the ones below and their resumes' places.
    EXPECT_TRUE(inPool(res(1)));
    EXPECT_TRUE(deleteCatalog(cat(1), true));
    tree = catalogues(kHr);
    EXPECT_EQ(0u, tree.count(cat(1)));
    EXPECT_EQ(0u, tree.count(cat(2)));
    EXPECT_EQ(0u, tree.count(cat(7)));
    EXPECT_FALSE(inPool(res(1)));
    // Deleting a catalogue removes places, not resumes. res(1) had its place in the deleted branch
    // and left the pool, while res(9) had a second one in cat(8) and stays.
    EXPECT_TRUE(inPool(res(9))); // also in 猎头推荐
    {
        auto p = pool();
        _ns1__getTalentCatalogFlag req;
        // A named string, because the request keeps the pointer beyond this statement.
        std::string gone = cat(2);
        req.catalogId = s(gone);
        _ns1__getTalentCatalogFlagResponse resp;
        ASSERT_EQ(SOAP_OK, p->proxy.getTalentCatalogFlag(&req, resp));
        EXPECT_FALSE(yes(resp.return_));
        req.catalogId = s(kRnd);
        ASSERT_EQ(SOAP_OK, p->proxy.getTalentCatalogFlag(&req, resp));
        EXPECT_TRUE(yes(resp.return_));
    }

    // The synchronisation service sees the deletion, the new catalogue and
    // the resumes that left the pool.
    SyncService::SyncServiceSoap11BindingProxy sync;
    const std::string syncUrl = server->url("/hr/services/SyncService.SyncServiceHttpSoap11Endpoint/");
    // Each service has its own generated types and its own serviceDescription(), so the
    // description has to match the proxy; hence the qualified names.
    qk::soap::prepareProxy(sync, SyncService::serviceDescription(), syncUrl.c_str());
    SyncService::_ns1__queryCatalogs qc;
    qc.hrId = s(kHr);
    SyncService::_ns1__queryCatalogsResponse qcResp;
    ASSERT_EQ(SOAP_OK, sync.queryCatalogs(&qc, qcResp)) << qk::soap::errorText(&sync);
    std::map<std::string, std::string> flags;
    for (int i = 0; i < qcResp.__sizereturn_; ++i)
        flags[str(qcResp.return_[i]->id)] = str(qcResp.return_[i]->opFlag);
    // Unlike catalogues(), this service still lists what was deleted and marks it D. cat(2) was
    // never deleted by name; it went with cat(1), and the mark must have reached it too.
    EXPECT_EQ("D", flags[cat(2)]);
    EXPECT_EQ("U", flags[fresh]);
    SyncService::_ns1__queryResumeIds qr;
    qr.hrId = s(kHr);
    SyncService::_ns1__queryResumeIdsResponse qrResp;
    ASSERT_EQ(SOAP_OK, sync.queryResumeIds(&qr, qrResp));
    // Keyed by the relation's id, not the resume's: res(9) has one deleted and one live relation,
    // and under a single key one would overwrite the other.
    std::map<std::string, std::string> relations;
    for (int i = 0; i < qrResp.__sizereturn_; ++i)
        relations[str(qrResp.return_[i]->id)] = str(qrResp.return_[i]->delFlag);
    EXPECT_EQ("D", relations[rel(1)]);
    EXPECT_EQ("D", relations[rel(9)]);   // r5…09 in 后端
    EXPECT_EQ("U", relations[rel(109)]); // and in 猎头推荐
}

TEST_F(PoolStandin, ResumesAreListedMovedDeletedAndAdded)
{
    // The C++ catalogue: five resumes with head pictures and comments.
    auto p = pool();
    ns10__HrPageVo page;
    // The page object stores the addresses of these two numbers. Changing them further down
    // changes the next request without touching page again, so they must outlive every call that
    // uses it.
    int pageNo = 1, pageSize = 10;
    page.pageNo = &pageNo;
    page.pageSize = &pageSize;
    bool shallow = false;
    _ns1__getTalentCatalogResumesWithPage req;
    req.hrId = s(kHr);
    std::string cpp = cat(2);
    req.catalogId = s(cpp);
    req.pageVo = &page;
    req.flag = &shallow;
    _ns1__getTalentCatalogResumesWithPageResponse resp;
    ASSERT_EQ(SOAP_OK, p->proxy.getTalentCatalogResumesWithPage(&req, resp)) << p->why();
    ASSERT_NE(nullptr, resp.return_);
    ASSERT_EQ(5, resp.return_->__sizeresumeVos);
    EXPECT_EQ(5, *resp.return_->totalCount);
    int photos = 0;
    const ns8__HrResumeVo* first = nullptr;
    for (int i = 0; i < 5; ++i) {
        const ns8__HrResumeVo* r = resp.return_->resumeVos[i];
        if (r->photo) {
            ++photos;
            // A PNG file starts with a signature of eight bytes, so a real picture is longer than
            // that. The comparison below takes the first four; the hex escape ends before the P,
            // which is no hex digit.
            ASSERT_GT(r->photo->__size, 8);
            EXPECT_EQ(0, std::memcmp(r->photo->__ptr, "\x89PNG", 4));
            EXPECT_EQ("1", str(r->hasPhoto));
        }
        // The resume is searched for by id, so the test does not depend on the order within the
        // page.
        if (str(r->id) == res(1))
            first = r;
    }
    EXPECT_GE(photos, 3);
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, first->jobSeekerVo);
    EXPECT_EQ("赵敏", str(first->jobSeekerVo->name));
    ASSERT_EQ(2, first->__sizecommentResumeVos);
    EXPECT_EQ("二面：对 Qt & 多线程理解深入 <推荐>。", str(first->commentResumeVos[1]->content));

    // Deep counts and paging.
    int total = 0;
    EXPECT_EQ(15u, resumesIn(kRnd, true, &total).size()); // 研发 2 + 后端 4 + C++ 5 + 测试 4
    // The server's own count agrees with the number of distinct ids, so no resume is counted twice
    // across the nested catalogues.
    EXPECT_EQ(15, total);
    pageSize = 4;
    pageNo = 2;
    _ns1__getAllTalentCatalogResumesWithPage all;
    all.hrId = s(kHr);
    all.pageVo = &page;
    _ns1__getAllTalentCatalogResumesWithPageResponse allResp;
    ASSERT_EQ(SOAP_OK, p->proxy.getAllTalentCatalogResumesWithPage(&all, allResp)) << p->why();
    ASSERT_NE(nullptr, allResp.return_);
    // 33 resumes at 4 per page make 8 full pages and one page with a single resume, 9 in all. Page
    // 2 is therefore full and has a page before it.
    EXPECT_EQ(4, allResp.return_->__sizeresumeVos);
    EXPECT_EQ(33, *allResp.return_->totalCount);
    EXPECT_EQ(9, *allResp.return_->totalPages);
    EXPECT_TRUE(*allResp.return_->hasPre);

    // Moving: the owner's resumes go, another owner's stays where it is.
    const std::string ids = res(1) + ";" + res(2) + ";" + res(31);
    std::string test = cat(3);
    _ns1__moveResumes move;
    // The list separates ids with semicolons and mixes two of hr_demo's resumes with res(31),
    // which belongs to 陈静. The answer is still true: the foreign id is passed over and does not
    // spoil the move.
    move.hrId = s(kHr);
    move.resIds = s(ids);
    move.targetCatalogId = s(test);
    _ns1__moveResumesResponse moveResp;
    ASSERT_EQ(SOAP_OK, p->proxy.moveResumes(&move, moveResp)) << p->why();
    EXPECT_TRUE(yes(moveResp.return_));
    // Two of the five C++ resumes left, so 3 remain, and the four in cat(3) became 6. Had res(31)
    // been moved as well, the second number would be 7.
    EXPECT_EQ(3u, resumesIn(cat(2), false).size());
    const auto testing = resumesIn(cat(3), false);
    EXPECT_EQ(6u, testing.size());
    EXPECT_EQ(1u, testing.count(res(1)));
    EXPECT_TRUE(inPool(res(31), kOther));
    EXPECT_FALSE(inPool(res(31)));
    // Into another owner's catalogue: refused.
    std::string foreign = cat(21);
    // The same request with only the target exchanged, so the refusal can come from nothing but
    // the catalogue's owner.
    move.targetCatalogId = s(foreign);
    ASSERT_EQ(SOAP_OK, p->proxy.moveResumes(&move, moveResp));
    EXPECT_FALSE(yes(moveResp.return_));

    // Deleting: one id alone, then another owner's (refused).
    std::string one = res(3);
    _ns1__deleteResumes del;
    del.hrId = s(kHr);
    del.resIds = s(one);
    del.cliId = s("cli-test");
    _ns1__deleteResumesResponse delResp;
    ASSERT_EQ(SOAP_OK, p->proxy.deleteResumes(&del, delResp));
    EXPECT_TRUE(yes(delResp.return_));
    EXPECT_FALSE(inPool(res(3)));
    // The request keeps a pointer to one until this new string replaces it; both must live until
    // the calls are done.
    std::string theirs = res(32);
    del.resIds = s(theirs);
    ASSERT_EQ(SOAP_OK, p->proxy.deleteResumes(&del, delResp));
    EXPECT_FALSE(yes(delResp.return_));
    EXPECT_TRUE(inPool(res(32), kOther));

    // Whether catalogues hold resumes (with the ones below).
    std::string spare = cat(7);
    _ns1__existResumes exist;
    exist.hrId = s(kHr);
    exist.catalogId = s(spare);
    _ns1__existResumesResponse existResp;
    ASSERT_EQ(SOAP_OK, p->proxy.existResumes(&exist, existResp));
    EXPECT_FALSE(yes(existResp.return_));
    exist.catalogId = s(kRoot);
    ASSERT_EQ(SOAP_OK, p->proxy.existResumes(&exist, existResp));
    EXPECT_TRUE(yes(existResp.return_));

    // Adding to a catalogue: a pool resume, one already there, an unknown id.
    const std::string add = res(1) + ";" + res(30) + ";nobody";
    std::string hunters = cat(8);
    _ns1__saveToTalentPool save;
    save.hrId = s(kHr);
    save.resIds = s(add);
    save.catalogId = s(hunters);
    _ns1__saveToTalentPoolResponse saveResp;
    ASSERT_EQ(SOAP_OK, p->proxy.saveToTalentPool(&save, saveResp)) << p->why();
    // There is one entry for each id sent, in the same order, so the unknown id is reported in its
    // own place and does not stop the two before it.
    ASSERT_EQ(3, saveResp.__sizereturn_);
    EXPECT_EQ("1", str(saveResp.return_[0]->status));
    EXPECT_EQ("1", str(saveResp.return_[1]->status));
    EXPECT_EQ("0", str(saveResp.return_[2]->status));
    ASSERT_EQ(SOAP_OK, p->proxy.saveToTalentPool(&save, saveResp));
    // Repeating the request is no fault: the call succeeds, and the entry says that nothing was
    // added and why.
    EXPECT_EQ("0", str(saveResp.return_[0]->status));
    EXPECT_EQ("简历已在该目录中", str(saveResp.return_[0]->failureCause));
    // cat(8) starts with three resumes; res(1) and res(30) make it five, and the repeated call
    // added none.
    EXPECT_EQ(5u, resumesIn(cat(8), false).size());
}

TEST_F(PoolStandin, StatisticsBySourceEducationAndWorkYears)
{
    // Returns the counts by the name shown for each group. A null catalogId stands for the whole
    // pool, and deep includes the catalogues below the given one.
    auto stats = [&](const char* type, const char* catalogId, bool deep) {
        auto p = pool();
        _ns1__getTalentpoolStats req;
        req.hrId = s(kHr);
        req.catalogId = s(catalogId);
        req.type = s(type);
        req.flag = &deep;
        _ns1__getTalentpoolStatsResponse resp;
        EXPECT_EQ(SOAP_OK, p->proxy.getTalentpoolStats(&req, resp)) << p->why();
        std::map<std::string, LONG64> out;
        for (int i = 0; i < resp.__sizereturn_; ++i) {
            const ns16__TalentpoolStatsVo* r = resp.return_[i];
            // The type's first character picks the field that holds the name: 1 the source, 2 the
            // education, everything else the work years. An unknown type such as "9" reaches this
            // only if the server sends rows, which the test expects it not to.
            const char* name = *type == '1' ? r->sourceFromName : *type == '2' ? r->educationName : r->workLongName;
            // Adds instead of assigning because several rows may carry the same name, and an
            // assignment would keep the last one only. 本科 must come to 6 from four resumes stored
            // by code and two by name.
            out[str(name)] += *r->typeCounts; // codes and names the seed wrote as text
        }
        return out;
    };
    // The whole pool: 33 resumes.
    auto education = stats("2", nullptr, false);
    EXPECT_EQ(3, education["博士"]);
    EXPECT_EQ(4 + 2, education["本科"]); // four by code, two seeded by name
    LONG64 sum = 0;
    for (const auto& e : education)
        sum += e.second;
    // The groups add up to the whole pool, so no resume is left out or counted in two of them.
    EXPECT_EQ(33, sum);
    auto source = stats("1", nullptr, false);
    // Checked before the lookups below, because looking up a missing name would add an entry and
    // change the size.
    EXPECT_EQ(5u, source.size());
    EXPECT_EQ(6, source["好友分享"]);
    EXPECT_EQ(8, source["手工录入"]);
    auto years = stats("3", nullptr, false);
    EXPECT_EQ(7, years["无工作经验"]);
    EXPECT_EQ(10, years["10年以上"]);
    EXPECT_EQ(3, years["3-4年"]);

    // One catalogue, alone and with the ones below it.
    auto shallow = stats("2", kRnd, false);
    sum = 0;
    for (const auto& e : shallow)
        sum += e.second;
    EXPECT_EQ(2, sum);
    auto deep = stats("2", kRnd, true);
    sum = 0;
    for (const auto& e : deep)
        sum += e.second;
    EXPECT_EQ(15, sum);
    // Another owner's catalogue, or an unknown kind: nothing.
    EXPECT_TRUE(stats("2", cat(20).c_str(), true).empty());
    EXPECT_TRUE(stats("9", nullptr, false).empty());

    // A resume 周杰 shared (his own, 招聘网站下载) kept in the pool came by
    // 好友分享 for hr_demo.
    {
        // Writes straight into the database of the running server. The connection has a name of
        // its own, and the inner block makes sure that db and q are destroyed before
        // removeDatabase(), since Qt complains about a connection that is still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("pool-stats"));
        db.setDatabaseName(server->databasePath());
        // Lets the insert wait up to ten seconds for a lock held by the server instead of failing
        // at once.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO catalog_resume (catalog_id, resume_id, owner_id, create_time) "
                                          "VALUES ('%1', 'r0000000-0000-4000-8000-000000000803', '%2', "
                                          "'2024-05-01 09:00:00')")
                               .arg(QLatin1String(kRnd), QLatin1String(kHr))))
            << q.lastError().text().toStdString();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("pool-stats"));
    auto kept = stats("1", nullptr, false);
    // The kept resume raises 好友分享 from 6 to 7, while its own source 招聘网站下载 stays as it was. The
    // source is thus judged from the side of the pool's owner, not copied from the resume.
    EXPECT_EQ(7, kept["好友分享"]);
    EXPECT_EQ(source["招聘网站下载"], kept["招聘网站下载"]);
}

TEST_F(PoolStandin, ImportsCreateResumesAndKeepTheirHistory)
{
    // Four files uploaded into one run's folder of hr_demo's own uploads.
    const QString folder = files->path() + QStringLiteral("/users/") + QLatin1String(kHr)
                           + QStringLiteral("/import/2024-5-1(9-0-0-0)");
    // On disk the run's folder lies below users and the owner's id; the request further down names
    // it from /import on, without that part.
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const char* name : {"张三_Java.doc", "李四.pdf", "photo.jpg", "赵敏_C++.doc"}) {
        QFile f(folder + QLatin1Char('/') + QString::fromUtf8(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Fixes the size checked below: 12 bytes, 2048 and 14 make 2074, and 2074 / 1024 is
        // 2.025390625 kilobytes. Changing this text changes that expectation. The file is closed
        // at the end of each pass, so its content is on disk before the import starts.
        f.write("<html><body>" + QByteArray(2048, 'x') + "</body></html>"); // .doc as sites save it
    }
    std::string hunters = cat(8);
    auto p = pool();
    _ns1__importResumeCatalog import;
    import.filePath = s("/import/2024-5-1(9-0-0-0)/");
    import.id = s(hunters);
    import.hrId = s(kHr);
    import.cliId = s("cli-test");
    _ns1__importResumeCatalogResponse importResp;
    ASSERT_EQ(SOAP_OK, p->proxy.importResumeCatalog(&import, importResp)) << p->why();
    ASSERT_NE(nullptr, importResp.return_);
    const ns10__ImportResumeResultVo& batch = *importResp.return_;
    EXPECT_TRUE(yes(batch.flag));
    EXPECT_EQ(4, *batch.count);
    EXPECT_EQ(1, *batch.successNum); // a PDF of no text is no resume
    // The three failures are the picture, the PDF without text and the repeated 赵敏. The repeat is
    // counted here and once more in repeatCount, so successes and failures alone add up to the
    // four files.
    EXPECT_EQ(3, *batch.failNum);
    EXPECT_EQ(1, *batch.repeatCount);
    ASSERT_NE(nullptr, batch.irId);
    ASSERT_EQ(4, batch.__sizeresumeRecordVos);
    // Records are looked up by file name, so their order is left open. A name that is missing
    // yields a null pointer, hence the check on zhang before it is read.
    std::map<std::string, const ns10__ImportResumeRecordVo*> byFile;
    for (int i = 0; i < 4; ++i)
        byFile[str(batch.resumeRecordVos[i]->fileName)] = batch.resumeRecordVos[i];
    const ns10__ImportResumeRecordVo* zhang = byFile["/import/2024-5-1(9-0-0-0)/张三_Java.doc"];
    ASSERT_NE(nullptr, zhang);
    EXPECT_TRUE(yes(zhang->importState));
    ASSERT_NE(nullptr, zhang->resumeVo);
    // The files all have the same body of x characters, so the name can only have come from the
    // file name.
    EXPECT_EQ("张三", str(zhang->resumeVo->jobSeekerVo->name));
    // Kilobytes with their fraction: a small file is no "0".
    EXPECT_EQ("2.025390625", str(zhang->fileSize));
    ASSERT_NE(nullptr, zhang->tprId);
    EXPECT_TRUE(inPool(str(zhang->resumeId)));
    EXPECT_EQ("不支持的文件格式", str(byFile["/import/2024-5-1(9-0-0-0)/photo.jpg"]->description));
    // 赵敏 is already in the pool as res(1), so this file counts as a repeat although its content
    // matches that of the file just imported.
    EXPECT_EQ("简历已存在", str(byFile["/import/2024-5-1(9-0-0-0)/赵敏_C++.doc"]->description));
    EXPECT_FALSE(yes(byFile["/import/2024-5-1(9-0-0-0)/赵敏_C++.doc"]->importState));
    EXPECT_EQ(4u, resumesIn(cat(8), false).size()); // three seeded, one imported

    // A folder outside the file server's, and another owner's catalogue:
    // nothing is read or imported.
    import.filePath = s("/../");
    ASSERT_EQ(SOAP_OK, p->proxy.importResumeCatalog(&import, importResp));
    EXPECT_EQ(0, *importResp.return_->count);
    std::string foreign = cat(21);
    import.filePath = s("/import/2024-5-1(9-0-0-0)/");
    import.id = s(foreign);
    ASSERT_EQ(SOAP_OK, p->proxy.importResumeCatalog(&import, importResp));
    EXPECT_FALSE(yes(importResp.return_->flag));
    // The folder still holds the four files, yet there is not one record: the catalogue's owner is
    // checked before the files are reported on.
    EXPECT_EQ(0, importResp.return_->__sizeresumeRecordVos);

    // One edited resume saved into a catalogue, with its parts.
    ns10__WorkExperienceVo work;
    work.companyName = s("甲公司");
    ns10__WorkExperienceVo* works[] = {&work};
    ns10__JobSeekerVo js;
    js.name = s("王五");
    ns10__ResumeVo resume;
    resume.resumeName = s("王五的简历");
    resume.mobilePhone = s("13911112222");
    resume.template_ = s("3");
    resume.jobSeekerVo = &js;
    // The count and the array must agree, since the serializer reads exactly this many pointers
    // from it.
    resume.__sizeworkExperiences = 1;
    resume.workExperiences = works;
    _ns1__saveResumeByImport save;
    save.resumeVo = &resume;
    save.hrId = s(kHr);
    save.tcId = s(hunters);
    save.relId = s("");
    // batch still refers to the first import's answer, although importResp has been filled twice
    // since. Its memory belongs to the context of p, so p has to live at least until this request
    // is sent.
    save.irId = batch.irId;
    _ns1__saveResumeByImportResponse saveResp;
    ASSERT_EQ(SOAP_OK, p->proxy.saveResumeByImport(&save, saveResp)) << p->why();
    ASSERT_NE(nullptr, saveResp.return_);
    EXPECT_TRUE(yes(saveResp.return_->importState)) << str(saveResp.return_->description);
    // Copied, because saveResp is filled again by the next calls and the id is needed at the end
    // of the test.
    const std::string savedId = str(saveResp.return_->resumeId);
    EXPECT_TRUE(inPool(savedId));
    // The same candidate again under another id: already there.
    ASSERT_EQ(SOAP_OK, p->proxy.saveResumeByImport(&save, saveResp));
    EXPECT_FALSE(yes(saveResp.return_->importState));
    EXPECT_EQ("简历已存在", str(saveResp.return_->description));
    // Another owner's resume is not overwritten.
    std::string theirs = res(31);
    resume.id = s(theirs);
    // resume points to js, so changing the name here is enough to change the next request.
    js.name = s("冒名");
    ASSERT_EQ(SOAP_OK, p->proxy.saveResumeByImport(&save, saveResp));
    EXPECT_FALSE(yes(saveResp.return_->importState));
    EXPECT_TRUE(inPool(res(31), kOther));

    // The synchronisation service hands the saved resume out whole.
    SyncService::SyncServiceSoap11BindingProxy sync;
    const std::string syncUrl = server->url("/hr/services/SyncService.SyncServiceHttpSoap11Endpoint/");
    qk::soap::prepareProxy(sync, SyncService::serviceDescription(), syncUrl.c_str());
    char* want[] = {s(savedId)};
    SyncService::_ns1__queryResumeById byId;
    byId.hrId = s(kHr);
    byId.__sizeresId = 1;
    byId.resId = want;
    SyncService::_ns1__queryResumeByIdResponse byIdResp;
    ASSERT_EQ(SOAP_OK, sync.queryResumeById(&byId, byIdResp)) << qk::soap::errorText(&sync);
    ASSERT_EQ(1, byIdResp.__sizereturn_);
    const SyncService::ns5__ResumeVo* synced = byIdResp.return_[0]->resumeVo;
    ASSERT_NE(nullptr, synced);
    EXPECT_EQ("王五", str(synced->jobSeekerVo->name));
    // The work experience sent with the import comes back through another service, so the parts
    // were stored with the resume and not just its name.
    ASSERT_EQ(1, synced->__sizeworkExperiences);
    EXPECT_EQ("甲公司", str(synced->workExperiences[0]->companyName));
}

TEST_F(PoolStandin, FailureRecordsAreFilteredAndSaved)
{
    // Empty strings mean no filter, so four of them list everything. The helper returns the files'
    // names and reads the list anew each time, which lets the test compare counts before and after
    // a save.
    auto list = [&](const char* name, const char* start, const char* end, const char* status) {
        auto p = pool();
        _ns1__getImportFailureRecordToHr req;
        req.hrId = s(kHr);
        req.resumeName = s(name);
        req.startTime = s(start);
        req.endTime = s(end);
        req.status = s(status);
        _ns1__getImportFailureRecordToHrResponse resp;
        EXPECT_EQ(SOAP_OK, p->proxy.getImportFailureRecordToHr(&req, resp)) << p->why();
        std::vector<std::string> out;
        for (int i = 0; i < resp.__sizereturn_; ++i)
            out.push_back(str(resp.return_[i]->file));
        return out;
    };
    EXPECT_EQ(6u, list("", "", "", "").size());
    EXPECT_EQ(2u, list("", "", "", "3").size()); // already there
    EXPECT_EQ(1u, list("扫描", "", "", "").size());
    EXPECT_TRUE(list("%", "", "", "").empty()); // a wildcard is taken literally
    EXPECT_EQ(3u, list("", "2024-03-06", "2024-03-11", "").size());

    double size = 12.5;
    ns16__ImportFailureRecordVo a, b;
    a.hrId = s(kHr);
    a.file = s("/import/x/新文件.doc");
    a.fileSize = &size;
    a.reason = s("文件已损坏");
    b.hrId = s(kHr);
    b.file = s("/import/x/重复.doc");
    b.reason = s("简历已存在");
    // The gap in the middle is deliberate: the count of 3 includes the null entry, and the server
    // has to skip it and still save the record behind it.
    ns16__ImportFailureRecordVo* records[] = {&a, nullptr, &b};
    auto p = pool();
    _ns1__saveImportFailureRecord save;
    save.__sizevo = 3;
    save.vo = records;
    _ns1__saveImportFailureRecordResponse saveResp;
    ASSERT_EQ(SOAP_OK, p->proxy.saveImportFailureRecord(&save, saveResp)) << p->why();
    EXPECT_TRUE(yes(saveResp.return_));
    // Two real records raise the list from 6 to 8. Only b counts as already there, which takes
    // status 3 from 2 to 3; it was sent without a status, so the server derived that from the
    // reason.
    EXPECT_EQ(8u, list("", "", "", "").size());
    EXPECT_EQ(3u, list("", "", "", "3").size());

    // A user-name header of hr_demo: a record of another user is refused,
    // and the whole batch with it.
    ASSERT_TRUE(qk::test::loginAs(g_server, "hr_demo"));
    // records still points to a, so the next request carries one foreign record and the valid b.
    // If the batch were saved in part, the count below would be 9 instead of 8.
    a.hrId = s(kOther);
    ASSERT_EQ(SOAP_OK, p->proxy.saveImportFailureRecord(&save, saveResp));
    EXPECT_FALSE(yes(saveResp.return_));
    EXPECT_EQ(8u, list("", "", "", "").size());
}

TEST_F(PoolStandin, AutomaticImportSettings)
{
    // Reports through pointers and returns nothing, because ASSERT needs a function without a
    // return value. A failed ASSERT leaves only this lambda, and the caller's variables then keep
    // their old contents.
    auto read = [&](bool* on, std::string* base, std::map<std::string, std::string>* folders) {
        auto p = pool();
        _ns1__getAutoImportResumeCatalogVo req;
        req.hrId = s(kHr);
        _ns1__getAutoImportResumeCatalogVoResponse resp;
        ASSERT_EQ(SOAP_OK, p->proxy.getAutoImportResumeCatalogVo(&req, resp)) << p->why();
        ASSERT_NE(nullptr, resp.return_);
        *on = str(resp.return_->autoImportFlag) == "1";
        *base = str(resp.return_->defaultCatalog);
        // The same map is passed to every read, so folders removed since the last one would
        // otherwise linger.
        folders->clear();
        for (int i = 0; i < resp.return_->__sizetalentCatalogVos; ++i)
            (*folders)[str(resp.return_->talentCatalogVos[i]->catalogName)] = str(
                resp.return_->talentCatalogVos[i]->localPath);
    };
    bool on = false;
    std::string base;
    std::map<std::string, std::string> folders;
    read(&on, &base, &folders);
    EXPECT_TRUE(on);
    // No folder is chosen for the recruiter until they pick one.
    EXPECT_EQ("", base);
    EXPECT_TRUE(folders.empty());

    auto save = [&](const char* flag, std::vector<std::pair<std::string, std::string>> list) {
        // Sized once and never grown, since ptrs holds the addresses of its elements. The list is
        // taken by value, so the strings that s() points into live until the call is over.
        std::vector<ns16__TalentCatalogVo> vos(list.size());
        std::vector<ns16__TalentCatalogVo*> ptrs;
        for (size_t i = 0; i < list.size(); ++i) {
            vos[i].id = s(list[i].first);
            vos[i].localPath = s(list[i].second);
            ptrs.push_back(&vos[i]);
        }
        ns16__HrAutoImportResumeCatalogVo vo;
        vo.autoImportFlag = s(flag);
        vo.defaultCatalog = s("/data/简历");
        vo.hrId = s(kHr);
        vo.__sizetalentCatalogVos = int(ptrs.size());
        vo.talentCatalogVos = ptrs.data();
        auto p = pool();
        _ns1__saveAutoImportResumeCatalogVo req;
        req.vo = &vo;
        _ns1__saveAutoImportResumeCatalogVoResponse resp;
        EXPECT_EQ(SOAP_OK, p->proxy.saveAutoImportResumeCatalogVo(&req, resp)) << p->why();
        return yes(resp.return_);
    };
    ASSERT_TRUE(save("0", {{cat(4), "/data/简历/华南"}}));
    read(&on, &base, &folders);
    EXPECT_FALSE(on);
    EXPECT_EQ("/data/简历", base);
    // Only the id and the path were sent; the name comes from the catalogue itself.
    EXPECT_EQ((std::map<std::string, std::string>{{"华南区", "/data/简历/华南"}}), folders);

    // Another owner's catalogue in the list: refused, nothing changes.
    EXPECT_FALSE(save("1", {{cat(3), "/a"}, {cat(21), "/b"}}));
    // The first entry, cat(3), was hr_demo's own and would have been valid. Neither it nor the
    // flag was stored, so the settings are accepted or refused as a whole.
    read(&on, &base, &folders);
    EXPECT_FALSE(on);
    EXPECT_EQ(1u, folders.size());

    auto p = pool();
    std::string south = cat(4);
    _ns1__deleteAutoImportResumeCatalog del;
    del.hrId = s(kHr);
    del.catalogId = s(south);
    _ns1__deleteAutoImportResumeCatalogResponse delResp;
    ASSERT_EQ(SOAP_OK, p->proxy.deleteAutoImportResumeCatalog(&del, delResp));
    EXPECT_TRUE(yes(delResp.return_));
    ASSERT_EQ(SOAP_OK, p->proxy.deleteAutoImportResumeCatalog(&del, delResp));
    // The second deletion finds nothing to remove and says so with false, not with a fault.
    EXPECT_FALSE(yes(delResp.return_));
    read(&on, &base, &folders);
    EXPECT_TRUE(folders.empty());
}

TEST_F(PoolStandin, ApplicantLogsCommentsAndEntryRecords)
{
    auto p = pool();
    // The relation of r…001 (seeded with the pool) leads to two applications.
    std::string tpr = "q0000000-0000-4000-8000-000000000001";
    _ns1__findApplicantLogByTprId logs;
    logs.tprId = s(tpr);
    _ns1__findApplicantLogByTprIdResponse logsResp;
    ASSERT_EQ(SOAP_OK, p->proxy.findApplicantLogByTprId(&logs, logsResp)) << p->why();
    // The first relation has a single log entry, rel(14) below has three. They are read by
    // position, so the server's order is part of what is checked.
    ASSERT_EQ(1, logsResp.__sizereturn_);
    EXPECT_EQ("C++开发工程师", str(logsResp.return_[0]->position));
    std::string hired = rel(14);
    logs.tprId = s(hired);
    ASSERT_EQ(SOAP_OK, p->proxy.findApplicantLogByTprId(&logs, logsResp));
    ASSERT_EQ(3, logsResp.__sizereturn_);
    EXPECT_EQ("已入职 \"销售总监\"", str(logsResp.return_[2]->description));
    // The trailing underscore is gSOAP's way round names that are C++ keywords, as with return_
    // and template_.
    EXPECT_EQ("王敏", str(logsResp.return_[2]->operator_));

    // Comments: seeded ones, a new one, and none on a resume outside the pool.
    std::string first = res(1);
    _ns1__getCommentResume get;
    get.resId = s(first);
    get.hrId = s(kHr);
    _ns1__getCommentResumeResponse getResp;
    ASSERT_EQ(SOAP_OK, p->proxy.getCommentResume(&get, getResp));
    ASSERT_NE(nullptr, getResp.return_);
    EXPECT_EQ(2, getResp.return_->__sizecommentResumeVos);
    int score = 3;
    ns16__CommentResumeVo comment;
    comment.hrId = s(kHr);
    comment.resId = s(first);
    comment.content = s("三面通过");
    comment.score = &score;
    _ns1__saveCommentResume save;
    save.commentResumeVo = &comment;
    _ns1__saveCommentResumeResponse saveResp;
    ASSERT_EQ(SOAP_OK, p->proxy.saveCommentResume(&save, saveResp));
    EXPECT_TRUE(yes(saveResp.return_));
    ASSERT_EQ(SOAP_OK, p->proxy.getCommentResume(&get, getResp));
    ASSERT_EQ(3, getResp.return_->__sizecommentResumeVos);
    // New comments go to the end, behind the two of the seed.
    EXPECT_EQ("三面通过", str(getResp.return_->commentResumeVos[2]->content));
    std::string theirs = res(31);
    comment.resId = s(theirs);
    ASSERT_EQ(SOAP_OK, p->proxy.saveCommentResume(&save, saveResp));
    EXPECT_FALSE(yes(saveResp.return_));

    // Entry records: a lock of another recruiter stops a second record of a
    // resume both may use (the platform's).
    std::string hiredResume = res(14);
    _ns1__queryInauguralRecord query;
    query.resId = s(hiredResume);
    query.hrId = s(kHr);
    _ns1__queryInauguralRecordResponse queryResp;
    ASSERT_EQ(SOAP_OK, p->proxy.queryInauguralRecord(&query, queryResp));
    ASSERT_EQ(1, queryResp.__sizereturn_);
    EXPECT_EQ("1", str(queryResp.return_[0]->isLocked));
    ns4__InauguralRecordVo mine, blocked, private_;
    std::string next = "r0000000-0000-4000-8000-000000000603";
    mine.hrId = s(kHr);
    mine.resId = s(next);
    mine.isLocked = s("1");
    mine.lockStartDate = s("2024-01-01");
    // Far enough ahead that the lock is in force on whatever day the test runs.
    mine.lockEndDate = s("2999-12-31");
    blocked.hrId = s(kOther);
    blocked.resId = s(next);
    // A single slot that is pointed at another record before each save. saveRecords holds the
    // array's address, so exchanging records[0] is all it takes.
    ns4__InauguralRecordVo* records[] = {&mine};
    _ns1__saveInauguralRecord saveRecords;
    saveRecords.__sizeinauguralRecordVo = 1;
    saveRecords.inauguralRecordVo = records;
    saveRecords.clientId = s("cli-test");
    _ns1__saveInauguralRecordResponse saveRecordsResp;
    ASSERT_EQ(SOAP_OK, p->proxy.saveInauguralRecord(&saveRecords, saveRecordsResp)) << p->why();
    ASSERT_EQ(1, saveRecordsResp.__sizereturn_);
    EXPECT_TRUE(yes(saveRecordsResp.return_[0]->result));
    {
        // The other recruiter, from their own client.
        AsOwner as(kOther);
        // A proxy prepared under the other recruiter's login, not p, which was prepared as
        // hr_demo.
        auto theirs = pool();
        records[0] = &blocked;
        ASSERT_EQ(SOAP_OK, theirs->proxy.saveInauguralRecord(&saveRecords, saveRecordsResp)) << theirs->why();
        ASSERT_EQ(1, saveRecordsResp.__sizereturn_);
        EXPECT_FALSE(yes(saveRecordsResp.return_[0]->result));
        EXPECT_TRUE(yes(saveRecordsResp.return_[0]->verifiyLocked));
        // The refusal names the end of hr_demo's lock, exactly as it was sent in mine.
        EXPECT_EQ("2999-12-31", str(saveRecordsResp.return_[0]->lastDay));
        // hr_demo's own resume is not theirs to record, nor is its lock theirs to see.
        private_.hrId = s(kOther);
        private_.resId = s(hiredResume);
        records[0] = &private_;
        ASSERT_EQ(SOAP_OK, theirs->proxy.saveInauguralRecord(&saveRecords, saveRecordsResp)) << theirs->why();
        ASSERT_EQ(1, saveRecordsResp.__sizereturn_);
        EXPECT_FALSE(yes(saveRecordsResp.return_[0]->result));
        // res(14) is locked, as the query above showed, yet this answer does not mention it. That
        // sets this refusal apart from the one before, which did report a lock.
        EXPECT_FALSE(yes(saveRecordsResp.return_[0]->verifiyLocked));
    }

    _ns1__queryInauguralHistoryRecordVo history;
    history.resId = s(hiredResume);
    history.hrId = s(kHr);
    _ns1__queryInauguralHistoryRecordVoResponse historyResp;
    ASSERT_EQ(SOAP_OK, p->proxy.queryInauguralHistoryRecordVo(&history, historyResp));
    ASSERT_EQ(2, historyResp.__sizereturn_);
    EXPECT_EQ("丑贸易", str(historyResp.return_[0]->purchaser));
}

// The call layer sends these with every field absent; each is answered
// without a fault.
TEST_F(PoolStandin, EmptyRequestsOfTheCallLayerAreAnswered)
{
    const qk::test::talentpool::Operation sent[] = {
        QK_TP_REQUEST_RESPONSE(existResumes),
        QK_TP_REQUEST_RESPONSE(saveToTalentPool),
        QK_TP_REQUEST_RESPONSE(searchShareTalentpoolResumes),
        QK_TP_REQUEST_RESPONSE(getTalentCatalogFlag),
        QK_TP_REQUEST_RESPONSE(saveCommentResume),
        QK_TP_REQUEST_RESPONSE(getCommentResume),
        QK_TP_REQUEST_RESPONSE(queryInauguralRecord),
        QK_TP_REQUEST_RESPONSE(saveInauguralRecord),
        QK_TP_REQUEST_RESPONSE(queryInauguralHistoryRecordVo),
        QK_TP_REQUEST_RESPONSE(updateIsLocked),
    };
    for (const auto& op : sent) {
        // A new proxy for each operation, so the error text belongs to this call alone. EXPECT
        // lets the loop go on after a failure and name every operation that faults.
        auto p = pool();
        EXPECT_EQ(SOAP_OK, op.call(p->proxy)) << op.name << ": " << p->why();
    }
}

// With the user-name header of hr_demo, the stand-in acts for hr_demo only.
TEST_F(PoolStandin, TheLoggedInUserActsOnlyForItself)
{
    // Without this, catalogues(kOther) and inPool(..., kOther) would log in as 陈静 and see her
    // data, and the test would prove nothing about hr_demo.
    ownersClient = false;
    ASSERT_TRUE(qk::test::loginAs(g_server, "hr_demo"));
    EXPECT_TRUE(catalogues(kOther).empty());
    EXPECT_EQ(11u, catalogues(kHr).size());
    EXPECT_FALSE(saveCatalog("kt000000-0000-4000-8000-000000000009", "冒名", nullptr, kOther));
    EXPECT_FALSE(inPool(res(31), kOther));
    auto p = pool();
    std::string theirs = cat(21);
    _ns1__getTalentCatalog get;
    get.talentCatalogId = s(theirs);
    _ns1__getTalentCatalogResponse getResp;
    ASSERT_EQ(SOAP_OK, p->proxy.getTalentCatalog(&get, getResp));
    // The request names no owner, only the catalogue's id, so the login is the only thing that can
    // keep it back. The answer is an empty one, not a fault.
    EXPECT_EQ(nullptr, getResp.return_);
    std::string tpr = rel(31);
    _ns1__findApplicantLogByTprId logs;
    logs.tprId = s(tpr);
    _ns1__findApplicantLogByTprIdResponse logsResp;
    ASSERT_EQ(SOAP_OK, p->proxy.findApplicantLogByTprId(&logs, logsResp));
    EXPECT_EQ(0, logsResp.__sizereturn_);

    // A call without a login acts for no one, not even the owner it names:
    // it is refused; so is one whose header only names the owner.
    refusing = true;
    // refusing is set first, because from here on the helpers must expect a fault. ownersClient is
    // still off, so none of them logs in again.
    qk::soap::resetHeaderUserNameForTests();
    EXPECT_TRUE(catalogues(kHr).empty());
    EXPECT_FALSE(inPool(res(1), kHr));
    EXPECT_FALSE(saveCatalog("kt000000-0000-4000-8000-000000000010", "无名", nullptr, kHr));
    qk::soap::setHeaderUserName("hr_demo");
    EXPECT_TRUE(catalogues(kHr).empty());
    EXPECT_FALSE(inPool(res(1), kHr));
    EXPECT_FALSE(saveCatalog("kt000000-0000-4000-8000-000000000010", "无名", nullptr, kHr));
    refusing = false;
    ASSERT_TRUE(qk::test::loginAs(g_server, "hr_demo"));
    // The same question that was refused above is answered once the login is back, so the resume
    // was there all along.
    EXPECT_TRUE(inPool(res(1), kHr));
}

TEST_F(PoolStandin, SharedPoolsAndAbilityModels)
{
    using namespace WorkBenchService;
    const std::string wbUrl = server->url("/services/WorkBenchService.WorkBenchServiceHttpSoap11Endpoint/");
    // Lists the names of the people the owner shares the pool with, in the order the server gives
    // them. Each call uses a new proxy and so reads the current state.
    auto sharedWith = [&](const char* owner) {
        WorkBenchServiceSoap11BindingProxy wb;
        qk::soap::prepareProxy(wb, WorkBenchService::serviceDescription(), wbUrl.c_str());
        _ns1__findShareTalentPool req;
        req.hrId = s(owner);
        _ns1__findShareTalentPoolResponse resp;
        EXPECT_EQ(SOAP_OK, wb.findShareTalentPool(&req, resp)) << qk::soap::errorText(&wb);
        std::vector<std::string> names;
        for (int i = 0; i < resp.__sizereturn_; ++i)
            names.push_back(str(resp.return_[i]->name));
        return names;
    };
    EXPECT_EQ(std::vector<std::string>{"陈静"}, sharedWith(kHr));

    // 陈静's pool is shared with hr_demo: her resumes, narrowed by key word.
    auto p = pool();
    ns10__SearcherConditionVo cond;
    cond.hrId = s(kHr);
    _ns1__searchShareTalentpoolResumes search;
    search.conditionVo = &cond;
    _ns1__searchShareTalentpoolResumesResponse searchResp;
    ASSERT_EQ(SOAP_OK, p->proxy.searchShareTalentpoolResumes(&search, searchResp)) << p->why();
    ASSERT_NE(nullptr, searchResp.return_);
    EXPECT_EQ(2, searchResp.return_->__sizeresumeVos);
    // cond is already part of the request, so setting the key word narrows the same search from
    // two resumes to one.
    cond.keyWord = s("UI");
    ASSERT_EQ(SOAP_OK, p->proxy.searchShareTalentpoolResumes(&search, searchResp));
    ASSERT_EQ(1, searchResp.return_->__sizeresumeVos);
    EXPECT_EQ(res(31), str(searchResp.return_->resumeVos[0]->id));

    // Sharing with someone else replaces the list; an unknown user refuses it.
    WorkBenchServiceSoap11BindingProxy wb;
    qk::soap::prepareProxy(wb, WorkBenchService::serviceDescription(), wbUrl.c_str());
    _ns1__shareTalentPool share;
    share.hrId = s(kHr);
    share.canAccessIds = s("h0000000-0000-4000-8000-000000000003");
    _ns1__shareTalentPoolResponse shareResp;
    ASSERT_EQ(SOAP_OK, wb.shareTalentPool(&share, shareResp)) << qk::soap::errorText(&wb);
    EXPECT_TRUE(yes(shareResp.return_));
    EXPECT_EQ(std::vector<std::string>{"周杰"}, sharedWith(kHr));
    share.canAccessIds = s("h0000000-0000-4000-8000-000000000003;nobody");
    ASSERT_EQ(SOAP_OK, wb.shareTalentPool(&share, shareResp));
    // One of the two ids is known, but the list is accepted or refused as a whole, and 周杰 stays
    // the only entry.
    EXPECT_FALSE(yes(shareResp.return_));
    EXPECT_EQ(std::vector<std::string>{"周杰"}, sharedWith(kHr));

    // The company's ability models, in their order.
    using namespace VdManagerService;
    const std::string vdUrl = server->url("/services/VdManagerService.VdManagerHttpSoap11Endpoint/");
    VdManagerSoap11BindingProxy vd;
    qk::soap::prepareProxy(vd, VdManagerService::serviceDescription(), vdUrl.c_str());
    _ns2__getModelListByCompanyId models;
    models.companyId = s(kCompany);
    _ns2__getModelListByCompanyIdResponse modelsResp;
    ASSERT_EQ(SOAP_OK, vd.getModelListByCompanyId(&models, modelsResp)) << qk::soap::errorText(&vd);
    ASSERT_EQ(4, modelsResp.__sizemodelInfoList);
    EXPECT_EQ("通用能力模型", str(modelsResp.modelInfoList[0]->modelName));
    EXPECT_EQ("p0000000-0000-4000-8000-000000000001", str(modelsResp.modelInfoList[1]->positionId));
    // The logged-in user of another company sees none of them.
    models.companyId = s("c0000000-0000-4000-8000-000000000009");
    ASSERT_EQ(SOAP_OK, vd.getModelListByCompanyId(&models, modelsResp));
    EXPECT_EQ(0, modelsResp.__sizemodelInfoList);
    ASSERT_TRUE(qk::test::loginAs(g_server, "hr_demo"));
    models.companyId = s(kCompany);
    ASSERT_EQ(SOAP_OK, vd.getModelListByCompanyId(&models, modelsResp));
    // All four models are back with the right company id, so the empty list before was due to the
    // id and not to the login.
    EXPECT_EQ(4, modelsResp.__sizemodelInfoList);
}

} // namespace
