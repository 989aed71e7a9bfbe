// The data center's talent-pool, favourites, comment and search operations
// end to end: DataCenterOpt with the real call layer, a real local database
// file, the stand-in server over loopback HTTP and, for the resume import,
// a real FTP server whose folder the stand-in reads.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QDir>
#include <QDateTime>
#include <QFile>
#include <QMap>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <QUrl>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <deque>
#include <map>
#include <set>
#include <thread>

#include <arpa/inet.h>
#include <curl/curl.h>
#include <netinet/in.h>
#include <poll.h>
#include <cstdio>
#include <sys/socket.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "CenterStandin.h"
#include "StandinLogin.h"
#include "convert/RecordText.h"
#include "convert/Records.h"
#include "data/SharedHelpers.h"
#include "data/center/FileOptObj.h"
#include "data/localdb/CodeItem.h"
#include "data/localdb/LocalDbOpt.h"
#include "tests/data/center/FtpTestServer.h"
#include "tests/support/FullDisk.h"
#include "tests/support/WaitUntil.h"

namespace {

const char* const kOwner = "h0000000-0000-4000-8000-000000000001";
int s_ftpPort = 0; // the suite's file server

QString seeded(char kind, int number)
{
    return QLatin1Char(kind) + QStringLiteral("5000000-0000-4000-8000-%1").arg(number, 12, 10, QLatin1Char('0'));
}

ResumeRecord resumeWithId(const QString& id)
{
    ResumeRecord r;
    r.id = id.toStdString();
    return r;
}

const qk::test::Endpoint kServices[] = {
    {"AccountInfo", "/common/services/AccountService"},
    {"UserInfoService", "/hr/services/UserInfoService.UserInfoServiceHttpSoap11Endpoint/"},
    {"SystemConfigService", "/hr/services/SystemConfigService.SystemConfigServiceHttpSoap11Endpoint/"},
    {"SyncService", "/hr/services/SyncService.SyncServiceHttpSoap11Endpoint/"},
    {"TalentpoolService", "/hr/services/TalentpoolService.TalentpoolServiceHttpSoap11Endpoint/"},
    {"CommentService", "/hr/services/CommentService.CommentServiceHttpSoap11Endpoint/"},
    {"SearchResumeService", "/hr/services/SearchResumeService"},
    {"FavoritesService", "/hr/services/FavoritesService.FavoritesServiceHttpSoap11Endpoint/"},
    {"UpdatableResumeService", "/hr/services/UpdatableResumeService.UpdatableResumeServiceHttpSoap11Endpoint/"},
    {"ApplicantResumeService", "/hr/services/ApplicantResumeService.ApplicantResumeServiceHttpSoap11Endpoint/"},
    {"ChatService", "/hr/services/ChatService"},
};

// Upload progress as the import page would see it.
struct ProgressListener : FileOptObj
{
    std::atomic<int> highest{-1};
    std::atomic<int> reports{0};
    void progress(const QString&, quint32 percent) override
    {
        ++reports;
        if (int(percent) > highest)
            highest = int(percent);
    }
};

void noProgress(QObject*, int, const QString&, const QString&) {}

// One FTP request as an account: a listing (path ending in "/"), a download,
// an upload (data given) or a command (DELE, RMD, RNFR ...) on the root.
struct FtpReply
{
    CURLcode code = CURLE_OK;
    QByteArray body;
    long connects = 0; // new connections the request opened (control and data)
    long response = 0; // the server's last reply code
};

size_t keepBody(char* data, size_t size, size_t count, void* out)
{
    static_cast<QByteArray*>(out)->append(data, int(size * count));
    return size * count;
}

struct Source
{
    QByteArray data;
    int at = 0;
};

size_t giveData(char* buffer, size_t size, size_t count, void* in)
{
    auto* source = static_cast<Source*>(in);
    const int n = std::min(int(size * count), source->data.size() - source->at);
    std::memcpy(buffer, source->data.constData() + source->at, size_t(n));
    source->at += n;
    return size_t(n);
}

// On a handle of the caller's: its connection stays open for the next request.
FtpReply ftpOn(CURL* curl, const QString& user, const QString& password, const QString& path,
               const QByteArray* upload = nullptr, const QString& command = QString(), bool append = false)
{
    FtpReply reply;
    curl_easy_reset(curl);
    const QByteArray url = "ftp://127.0.0.1:" + QByteArray::number(s_ftpPort) + QUrl::toPercentEncoding(path, "/");
    const QByteArray userBytes = user.toUtf8(), passwordBytes = password.toUtf8(), commandBytes = command.toUtf8();
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_USERNAME, userBytes.constData());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, passwordBytes.constData());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, keepBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply.body);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 60L);
    Source source{upload ? *upload : QByteArray()};
    curl_slist* commands = nullptr;
    if (upload) {
        curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(curl, CURLOPT_READFUNCTION, giveData);
        curl_easy_setopt(curl, CURLOPT_READDATA, &source);
        curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(source.data.size()));
        curl_easy_setopt(curl, CURLOPT_APPEND, append ? 1L : 0L);
    }
    if (!command.isEmpty()) {
        commands = curl_slist_append(commands, commandBytes.constData());
        curl_easy_setopt(curl, CURLOPT_QUOTE, commands);
        curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    }
    reply.code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_NUM_CONNECTS, &reply.connects);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply.response);
    curl_slist_free_all(commands);
    return reply;
}

FtpReply ftp(const QString& user, const QString& password, const QString& path, const QByteArray* upload = nullptr,
             const QString& command = QString(), bool append = false)
{
    CURL* curl = curl_easy_init();
    const FtpReply reply = ftpOn(curl, user, password, path, upload, command, append);
    curl_easy_cleanup(curl);
    return reply;
}

class CenterPoolStandin : public qk::test::CenterStandin
{
protected:
    // An FTP server, and the stand-in reading uploads from its folder.
    static void SetUpTestSuite()
    {
        s_ftp = new FtpTestServer(QStringLiteral("hrftp"), QStringLiteral("ftp-pw"),
                                  {QStringLiteral("--platform-rules")});
        s_server = new qk::test::StandinProcess({QStringLiteral("--files"), s_ftp->root()});
        s_ftp->usePlatformDatabase(s_server->databasePath());
    }
    static void TearDownTestSuite()
    {
        delete s_server;
        delete s_ftp;
        s_server = nullptr;
        s_ftp = nullptr;
    }

    void SetUp() override
    {
        ASSERT_GT(s_ftp->port(), 0);
        s_ftpPort = s_ftp->port();
        ASSERT_NO_FATAL_FAILURE(prepareAppDir(
            *s_server,
            QStringLiteral("version=1.0\nftp_addr=127.0.0.1\nftp_user=hrftp\nftp_pwd=ftp-pw\nftp_port=%1\n")
                .arg(s_ftp->port()),
            kServices));
        ASSERT_NO_FATAL_FAILURE(startOnline("hr_demo", "demo1234"));
    }

    QVector<QString> localCatalogIds()
    {
        QVector<TalentCatalogRecord> catalogs;
        EXPECT_EQ(0, center->getLocalTalentCatalogs(catalogs));
        QVector<QString> ids;
        for (const auto& c : catalogs)
            ids << QString::fromStdString(c.id);
        return ids;
    }
    // The server's live relation of a resume, or an empty record.
    TalentCatalogPoolRecord serverRelation(const QString& resumeId)
    {
        QVector<TalentCatalogPoolRecord> relations;
        EXPECT_TRUE(calls->syncCall().queryResumeIdsList(kOwner, relations));
        for (const auto& r : relations)
            if (QString::fromStdString(r.resId) == resumeId && r.opFlag != 'D' && r.opFlag != '1')
                return r;
        return TalentCatalogPoolRecord();
    }

    // Puts a seeded resume into the pool (in 我的人才库) on the platform,
    // whatever earlier cases did with it.
    void intoPool(const QString& resumeId)
    {
        QVector<ExchangeResumeRecord> results;
        ASSERT_TRUE(calls->applicantResumeCall().saveToTalentPool(
            kOwner, resumeId.toStdString(), "k0000000-0000-4000-8000-000000000001", std::string(), results));
    }

    // The catalogue deleted here offline, then a second later a resume moved
    // into it on the platform as another client would, and this client
    // started again and synchronised.
    void deleteOfflineWhileMovedInto(const TalentCatalogRecord& doomed, const QString& resumeId);

    // How often the local search of a catalogue lists a resume (its count
    // agreeing with its rows).
    int listedIn(const QString& catalogId, const QString& resumeId)
    {
        SearcherConditionRecord condition;
        SearcherQueryParam page;
        page.pageSize = -1;
        QVector<ResumeRecord> rows;
        EXPECT_EQ(0, center->searchTalentPoolResumes({catalogId}, QString(), condition, page, rows));
        EXPECT_EQ(rows.size(), page.totalCount);
        return int(std::count_if(rows.begin(), rows.end(),
                                 [&](const ResumeRecord& r) { return r.id == resumeId.toStdString(); }));
    }

    // Rows of the stand-in's own database, every column as text ("<null>"
    // for NULL), one row a line.
    static std::vector<std::string> serverRows(const QString& sql, const QVariantList& values = {})
    {
        std::vector<std::string> rows;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("standin-rows"));
            db.setDatabaseName(s_server->databasePath());
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
            EXPECT_TRUE(db.open());
            QSqlQuery q(db);
            q.prepare(sql);
            for (const QVariant& v : values)
                q.addBindValue(v);
            EXPECT_TRUE(q.exec()) << sql.toStdString();
            while (q.next()) {
                QStringList cells;
                for (int i = 0; i < q.record().count(); ++i)
                    cells << (q.isNull(i) ? QStringLiteral("<null>") : q.value(i).toString());
                rows.push_back(cells.join(QLatin1Char('|')).toStdString());
            }
        }
        QSqlDatabase::removeDatabase(QStringLiteral("standin-rows"));
        return rows;
    }

    // A change of the stand-in's own database, as the platform makes it.
    static bool serverExec(const QString& sql, const QVariantList& values = {})
    {
        bool ok = false;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("standin-exec"));
            db.setDatabaseName(s_server->databasePath());
            db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
            if (db.open()) {
                QSqlQuery q(db);
                q.prepare(sql);
                for (const QVariant& v : values)
                    q.addBindValue(v);
                ok = q.exec();
            }
        }
        QSqlDatabase::removeDatabase(QStringLiteral("standin-exec"));
        return ok;
    }

    // A statement on this client's local file through a connection of its
    // own, as another program would run it.
    bool localExec(const QString& sql)
    {
        bool ok = false;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("local-exec"));
            db.setDatabaseName(center->localDb().filePath());
            db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
            if (db.open()) {
                QSqlQuery q(db);
                ok = q.exec(sql);
                EXPECT_TRUE(ok) << sql.toStdString() << ": " << q.lastError().text().toStdString();
            }
        }
        QSqlDatabase::removeDatabase(QStringLiteral("local-exec"));
        return ok;
    }

    static qk::test::StandinProcess* s_server;
    static FtpTestServer* s_ftp;
};

qk::test::StandinProcess* CenterPoolStandin::s_server = nullptr;
FtpTestServer* CenterPoolStandin::s_ftp = nullptr;

} // namespace

// --- the talent pool -----------------------------------------------------------------

TEST_F(CenterPoolStandin, PoolSearchedMovedAndPrunedLocallyAndOnTheServer)
{
    ASSERT_EQ(0, center->syncUserData(nullptr, noProgress));
    const QVector<QString> catalogs = localCatalogIds();
    ASSERT_TRUE(catalogs.contains(seeded('k', 7)));
    const int poolSize = center->getTalentPoolResumeCount();
    ASSERT_GT(poolSize, 30);

    // A seeded resume's wishes (keys of the client's lists) arrive as its
    // expectation entries too, which the resume window names.
    ResumeRecord seller;
    ASSERT_TRUE(center->localDb().loadResume(seeded('r', 16), seller)); // 朱斌: 销售代表, 快速消费品, 深圳
    ASSERT_EQ(1u, seller.expectProfessionals.size());
    EXPECT_EQ(QString::fromUtf8("销售代表"),
              center->getCodeName(CodePosition,
                                  QString::fromUtf8("%1:%2")
                                      .arg(seller.expectProfessionals[0].professionalKind)
                                      .arg(QString::fromStdString(seller.expectProfessionals[0].expectProfessional))));
    ASSERT_EQ(1u, seller.expectIndustrys.size());
    EXPECT_EQ(
        QString::fromUtf8("快速消费品"),
        center->getCodeName(CodeIndustry, QString::fromUtf8("%1:%2")
                                              .arg(seller.expectIndustrys[0].industryKind)
                                              .arg(QString::fromStdString(seller.expectIndustrys[0].expectIndustry))));
    ASSERT_EQ(1u, seller.expectLocations.size());
    EXPECT_EQ(QString::fromUtf8("深圳市"),
              center->getCodeName(CodeDistrict, QString::fromStdString(seller.expectLocations[0].expectLocations)));

    // The local search, completed by what the server knows (the recruitment
    // state of a resume that applied).
    SearcherConditionRecord condition;
    SearcherQueryParam page;
    page.pageSize = -1;
    QVector<ResumeRecord> rows;
    ASSERT_EQ(0, center->searchTalentPoolResumes(catalogs, QString(), condition, page, rows));
    EXPECT_EQ(kOwner, condition.hrId);
    const auto applied = std::find_if(rows.begin(), rows.end(),
                                      [](const ResumeRecord& r) { return r.id == seeded('r', 1).toStdString(); });
    ASSERT_NE(rows.end(), applied);
    EXPECT_FALSE(applied->recruitmentStatus.empty());
    EXPECT_FALSE(applied->tprId.empty());
    SearcherQueryParam none;
    none.pageNo = 4;
    EXPECT_EQ(-1, center->searchTalentPoolResumes({}, QString(), condition, none, rows));
    EXPECT_EQ(0, none.pageNo);
    QVector<ResumeRecord> shareable;
    SearcherQueryParam sharePage;
    sharePage.pageSize = -1;
    ASSERT_EQ(0, center->searchShareableTalentPoolResumes(catalogs, QString(), condition, sharePage, shareable));
    // The sharing service is reached at its default path, so what the
    // recruiter already shared is not offered again.
    EXPECT_GT(sharePage.totalCount, 0);
    EXPECT_LT(sharePage.totalCount, page.totalCount);
    QVector<StatItemRecord> stats;
    EXPECT_EQ(0, center->getLocalStatsByEducation(catalogs, stats));
    EXPECT_FALSE(stats.isEmpty());

    // Moving: the local relation first, then the server.
    EXPECT_TRUE(center->findTalentPoolResume(seeded('r', 3)));
    ASSERT_EQ(0, center->moveTalentPoolResumes({resumeWithId(seeded('r', 3))}, seeded('k', 7)));
    EXPECT_EQ(seeded('k', 7).toStdString(), serverRelation(seeded('r', 3)).tcId);
    QVector<ResumeRecord> inSpare;
    SearcherQueryParam sparePage;
    ASSERT_EQ(0, center->searchTalentPoolResumes({seeded('k', 7)}, QString(), condition, sparePage, inSpare));
    ASSERT_EQ(1, inSpare.size());
    EXPECT_EQ(seeded('r', 3).toStdString(), inSpare[0].id);

    // Deleting: gone from the pool here and on the server.
    ASSERT_EQ(0, center->deleteTalentPoolResumes({resumeWithId(seeded('r', 4))}));
    EXPECT_FALSE(center->findTalentPoolResume(seeded('r', 4)));
    EXPECT_EQ(poolSize - 1, center->getTalentPoolResumeCount());

    // A catalogue deleted: marked so locally, gone on the server.
    QVector<TalentCatalogRecord> local;
    ASSERT_EQ(0, center->getLocalTalentCatalogs(local));
    const auto south = std::find_if(local.begin(), local.end(),
                                    [](const TalentCatalogRecord& c) { return c.id == seeded('k', 4).toStdString(); });
    ASSERT_NE(local.end(), south);
    QVector<TalentCatalogRecord> doomed{*south};
    ASSERT_EQ(0, center->deleteTalentCatalog(doomed));
    EXPECT_FALSE(localCatalogIds().contains(seeded('k', 4)));
    QVector<TalentCatalogRecord> serverCatalogs;
    ASSERT_TRUE(calls->syncCall().queryCatalogs(kOwner, serverCatalogs));
    const auto south2 = std::find_if(serverCatalogs.begin(), serverCatalogs.end(),
                                     [](const TalentCatalogRecord& c) { return c.id == seeded('k', 4).toStdString(); });
    EXPECT_TRUE(south2 == serverCatalogs.end() || south2->opFlag == 'D');

    // Offline: the local relations answer, nothing reaches the server.
    center->setLoginMode(LoginModeOffline);
    EXPECT_TRUE(center->findTalentPoolResume(seeded('r', 3)));
    EXPECT_EQ(ResultKeptOffline, center->moveTalentPoolResumes({resumeWithId(seeded('r', 3))}, seeded('k', 8)));
    EXPECT_EQ(seeded('k', 7).toStdString(), serverRelation(seeded('r', 3)).tcId) << "the server kept its place";
    ImportJobRecord batch;
    EXPECT_EQ(-1, center->importResumeCatalog(seeded('k', 8), QStringLiteral("/import/"), batch));
}

// A thread that holds the store's lock as a batch of the synchronisation
// does and lets each thread that comes for it go first, once: the turns it
// gave are the times the others waited for it.
struct TurnGivingWriter
{
    LocalDbOpt& db;
    std::atomic<bool> stop{false};
    std::atomic<bool> holding{false};
    std::atomic<int> turns{0};
    std::thread thread;

    explicit TurnGivingWriter(LocalDbOpt& store) : db(store)
    {
        thread = std::thread([this] {
            db.mutex().lock();
            holding = true;
            while (!stop) {
                if (db.lockWaiters() > 0) {
                    db.mutex().unlock();
                    db.mutex().lock();
                    ++turns;
                } else {
                    std::this_thread::sleep_for(std::chrono::microseconds(100));
                }
            }
            db.mutex().unlock();
        });
        while (!holding)
            std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    ~TurnGivingWriter()
    {
        stop = true;
        thread.join();
    }
};

// A page of the pool searched while the synchronisation writes waits for
// the writer's turn for its rows and for what they keep, not once a row;
// what they keep still shows offline.
TEST_F(CenterPoolStandin, APoolSearchDuringAWriteWaitsForTheWriterAFewTimesNotOnceARow)
{
    ASSERT_EQ(0, center->syncUserData(nullptr, noProgress));
    // The store's own thread makes the keyword indexes after the run: the
    // writer would give it turns too.
    ASSERT_TRUE(center->localDb().waitForSearchText(120 * 1000));
    const QVector<QString> catalogs = localCatalogIds();
    SearcherConditionRecord condition;
    const auto search = [&](int pageSize, QVector<ResumeRecord>& rows) {
        SearcherQueryParam page;
        page.pageSize = pageSize;
        rows.clear();
        return center->searchTalentPoolResumes(catalogs, QString(), condition, page, rows);
    };
    // The resume that applied, its recruitment state from the platform.
    const auto appliedIn = [](const QVector<ResumeRecord>& rows) {
        const auto at = std::find_if(rows.begin(), rows.end(),
                                     [](const ResumeRecord& r) { return r.id == seeded('r', 1).toStdString(); });
        return at == rows.end() ? ResumeRecord() : *at;
    };
    QVector<ResumeRecord> all;
    ASSERT_EQ(0, search(-1, all));
    const ResumeRecord applied = appliedIn(all);
    ASSERT_FALSE(applied.recruitmentStatus.empty());
    for (int round = 0; round < 2; ++round) {
        QVector<ResumeRecord> rows;
        int turns = 0;
        {
            TurnGivingWriter writer(center->localDb());
            ASSERT_EQ(0, search(10, rows));
            turns = writer.turns;
        }
        ASSERT_EQ(10, rows.size());
        // Its rows with what they keep, then what of that changed.
        EXPECT_LE(turns, 2) << "round " << round;
    }
    center->setLoginMode(LoginModeOffline);
    QVector<ResumeRecord> offline;
    ASSERT_EQ(0, search(-1, offline));
    EXPECT_EQ(applied.recruitmentStatus, appliedIn(offline).recruitmentStatus);
    EXPECT_EQ(applied.positionName, appliedIn(offline).positionName);
}

// What the recruiter changes in the pool offline reaches the platform as
// relations only: after the next online login each resume moved (one of
// them copied into a second catalogue before) or deleted offline is on the
// platform column for column as it was, and listed in the catalogue it is
// in now, once.
TEST_F(CenterPoolStandin, OfflineMovesAndDeletesLeaveThePlatformsResumesWhole)
{
    ASSERT_EQ(0, center->syncUserData(nullptr, noProgress));
    const QString moved = seeded('r', 11), twice = seeded('r', 9), deleted = seeded('r', 13);
    const QString wholeRows = QStringLiteral(
        "SELECT id, js_id, resume_name, name, gender, birthday, mobile_phone, email, max_edu, max_school, work_long, "
        "last_company, hope_professional, hope_industry, work_locations, self_evaluation, source_from, owner_id, "
        "vo_xml, create_time, last_modify_time, del_flag, hex(photo) FROM resume WHERE id IN (?, ?, ?) ORDER BY id");
    const std::vector<std::string> before = serverRows(wholeRows, {moved, twice, deleted});
    ASSERT_EQ(3u, before.size());
    const QString listed = QStringLiteral("SELECT catalog_id FROM catalog_resume WHERE resume_id = ? AND owner_id = ? "
                                          "AND del_flag = '0' ORDER BY catalog_id");
    const auto ids = [](std::initializer_list<QString> list) {
        std::vector<std::string> out;
        for (const QString& id : list)
            out.push_back(id.toStdString());
        return out;
    };
    ASSERT_EQ(ids({seeded('k', 1), seeded('k', 8)}), serverRows(listed, {twice, kOwner}))
        << "copied into a second catalogue";

    center->setLoginMode(LoginModeOffline);
    TalentCatalogRecord fresh;
    fresh.catalogName = "离线新建";
    fresh.fatherCatalogId = "k0000000-0000-4000-8000-000000000001";
    ASSERT_EQ(0, center->saveTalentCatalog(fresh));
    const QString target = QString::fromStdString(fresh.id);
    ASSERT_EQ(ResultKeptOffline, center->moveTalentPoolResumes({resumeWithId(moved), resumeWithId(twice)}, target));
    ASSERT_EQ(ResultKeptOffline, center->deleteTalentPoolResumes({resumeWithId(deleted)}));
    // Here at once: each in the new catalogue once, in none of the old ones.
    EXPECT_EQ(1, listedIn(target, moved));
    EXPECT_EQ(1, listedIn(target, twice));
    EXPECT_EQ(0, listedIn(seeded('k', 1), twice));
    EXPECT_EQ(0, listedIn(seeded('k', 8), twice));

    stopCenter();
    ASSERT_NO_FATAL_FAILURE(startOnline("hr_demo", "demo1234"));
    ASSERT_EQ(0, center->syncUserData(nullptr, noProgress));

    EXPECT_EQ(before, serverRows(wholeRows, {moved, twice, deleted}));
    EXPECT_EQ(ids({target}), serverRows(listed, {moved, kOwner}));
    EXPECT_EQ(ids({target}), serverRows(listed, {twice, kOwner}));
    EXPECT_EQ(ids({}), serverRows(listed, {deleted, kOwner}));
    // What a second client fetches of them: the resumes as they were.
    QVector<ResumeRecord> fetched;
    ASSERT_TRUE(calls->syncCall().queryResumeById(kOwner, {moved.toStdString(), twice.toStdString()}, fetched));
    ASSERT_EQ(2, fetched.size());
    for (const ResumeRecord& r : fetched) {
        EXPECT_FALSE(r.jobSeekerVo.name.empty()) << r.id;
        EXPECT_FALSE(r.mobilePhone.empty()) << r.id;
        EXPECT_FALSE(r.workLong.empty()) << r.id;
    }

    // Online: kept in two catalogues again (a copy the platform took), then
    // moved into one of them; it is listed there once, here and on the
    // platform, and no longer in the other.
    QVector<ExchangeResumeRecord> copied;
    ASSERT_TRUE(calls->applicantResumeCall().saveToTalentPool(kOwner, twice.toStdString(), seeded('k', 1).toStdString(),
                                                              std::string(), copied));
    ASSERT_EQ(0, center->syncUserData(nullptr, noProgress));
    ASSERT_EQ(1, listedIn(seeded('k', 1), twice));
    ASSERT_EQ(1, listedIn(target, twice));
    ASSERT_EQ(0, center->moveTalentPoolResumes({resumeWithId(twice)}, seeded('k', 1)));
    EXPECT_EQ(1, listedIn(seeded('k', 1), twice));
    EXPECT_EQ(0, listedIn(target, twice));
    EXPECT_EQ(ids({seeded('k', 1)}), serverRows(listed, {twice, kOwner}));
}

// A catalogue deleted offline takes its resumes off the platform at the
// next online login, as a delete online does at once: its relations are
// marked on both pool tables, the resumes' other catalogues keep theirs.
TEST_F(CenterPoolStandin, ACatalogueDeletedOfflineOrOnlineTakesItsResumesOffThePlatform)
{
    const QString inCatalogue = QStringLiteral("SELECT del_flag FROM talent_pool_relation WHERE catalog_id = ? AND "
                                               "owner_id = ? UNION ALL SELECT del_flag FROM catalog_resume WHERE "
                                               "catalog_id = ? AND owner_id = ?");
    const QString listed = QStringLiteral("SELECT catalog_id FROM catalog_resume WHERE resume_id = ? AND owner_id = ? "
                                          "AND del_flag = '0' ORDER BY catalog_id");
    const struct
    {
        bool offline;
        int first, second; // the resumes copied into the catalogue
    } cases[] = {{true, 21, 22}, {false, 23, 24}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offline ? "offline" : "online");
        TalentCatalogRecord doomed;
        doomed.catalogName = c.offline ? "离线删除" : "在线删除";
        doomed.fatherCatalogId = "k0000000-0000-4000-8000-000000000001";
        ASSERT_EQ(0, center->saveTalentCatalog(doomed));
        const QString id = QString::fromStdString(doomed.id);
        std::map<QString, std::vector<std::string>> before;
        for (int n : {c.first, c.second}) {
            const QString resume = seeded('r', n);
            before[resume] = serverRows(listed, {resume, kOwner});
            QVector<ExchangeResumeRecord> copied;
            ASSERT_TRUE(calls->applicantResumeCall().saveToTalentPool(kOwner, resume.toStdString(), id.toStdString(),
                                                                      std::string(), copied));
        }
        ASSERT_EQ(0, center->syncUserData(nullptr, noProgress));
        ASSERT_EQ(std::vector<std::string>(4, "0"), serverRows(inCatalogue, {id, kOwner, id, kOwner}));
        // The delete comes later than what the platform holds, as a
        // recruiter's does (the times are kept to the second).
        const QString copiedAt = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        ASSERT_TRUE(waitUntil(
            [&] { return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) != copiedAt; },
            5000));

        if (c.offline)
            center->setLoginMode(LoginModeOffline);
        QVector<TalentCatalogRecord> catalogs{doomed};
        ASSERT_EQ(c.offline ? ResultKeptOffline : ResultOk, center->deleteTalentCatalog(catalogs));
        EXPECT_EQ(0, listedIn(id, seeded('r', c.first)));
        if (c.offline) {
            stopCenter();
            ASSERT_NO_FATAL_FAILURE(startOnline("hr_demo", "demo1234"));
            ASSERT_EQ(0, center->syncUserData(nullptr, noProgress));
        }
        EXPECT_EQ(std::vector<std::string>{"1"},
                  serverRows(QStringLiteral("SELECT del_flag FROM talent_catalog WHERE id = ?"), {id}));
        EXPECT_EQ(std::vector<std::string>(4, "1"), serverRows(inCatalogue, {id, kOwner, id, kOwner}));
        for (const auto& [resume, catalogues] : before)
            EXPECT_EQ(catalogues, serverRows(listed, {resume, kOwner})) << resume.toStdString();
        // A synchronisation after it leaves that state as it is.
        ASSERT_EQ(0, center->syncUserData(nullptr, noProgress));
        EXPECT_EQ(std::vector<std::string>(4, "1"), serverRows(inCatalogue, {id, kOwner, id, kOwner}));
    }
}

// A catalogue deleted with its sub-catalogue goes from the platform whole,
// in whatever order the tree lists them (a sub-catalogue may sort before
// its father): never only the sub-catalogue, with the father told gone.
TEST_F(CenterPoolStandin, ACatalogueDeletedWithItsChildIsGoneOnThePlatformInAnyOrder)
{
    TalentCatalogRecord father;
    father.catalogName = "父目录";
    father.fatherCatalogId = "k0000000-0000-4000-8000-000000000001";
    ASSERT_EQ(0, center->saveTalentCatalog(father));
    TalentCatalogRecord child;
    child.catalogName = "子目录";
    child.fatherCatalogId = father.id;
    ASSERT_EQ(0, center->saveTalentCatalog(child));
    const auto live = [&] {
        return serverRows(QStringLiteral("SELECT name FROM talent_catalog WHERE id IN (?, ?) AND del_flag = '0' "
                                         "ORDER BY name"),
                          {QString::fromStdString(father.id), QString::fromStdString(child.id)});
    };
    ASSERT_EQ((std::vector<std::string>{"子目录", "父目录"}), live());
    QVector<TalentCatalogRecord> doomed{child, father};
    ASSERT_EQ(ResultOk, center->deleteTalentCatalog(doomed));
    EXPECT_EQ(std::vector<std::string>(), live());
    EXPECT_FALSE(localCatalogIds().contains(QString::fromStdString(father.id)));
    // Nothing left for a synchronisation to bring back.
    ASSERT_EQ(0, center->syncUserData(nullptr, noProgress));
    EXPECT_EQ(std::vector<std::string>(), live());
    EXPECT_FALSE(localCatalogIds().contains(QString::fromStdString(father.id)));

    // So with the favourites' catalogues.
    TalentCatalogRecord keptFather;
    keptFather.catalogName = "收藏父目录";
    ASSERT_EQ(0, center->saveFavoritesCatalog(keptFather));
    const auto favourite = [&](const char* name) {
        QVector<TalentCatalogRecord> all;
        EXPECT_EQ(0, center->getCachedFavoritesCatalogs(all));
        for (const TalentCatalogRecord& c : all)
            if (c.catalogName == name)
                return c;
        return TalentCatalogRecord();
    };
    keptFather = favourite("收藏父目录");
    ASSERT_FALSE(keptFather.id.empty());
    TalentCatalogRecord keptChild;
    keptChild.catalogName = "收藏子目录";
    keptChild.fatherCatalogId = keptFather.id;
    ASSERT_EQ(0, center->saveFavoritesCatalog(keptChild));
    keptChild = favourite("收藏子目录");
    ASSERT_EQ(keptFather.id, keptChild.fatherCatalogId);
    ASSERT_EQ(0, center->deleteFavoritesCatalogById({keptChild, keptFather}));
    EXPECT_EQ(std::vector<std::string>(),
              serverRows(QStringLiteral("SELECT name FROM favorites_catalog WHERE id IN (?, ?) AND del_flag = '0'"),
                         {QString::fromStdString(keptFather.id), QString::fromStdString(keptChild.id)}));
    EXPECT_TRUE(favourite("收藏父目录").id.empty());
}

// Each kind of file imported reads back online as the platform holds it
// and as the local copy (the offline window) has it: every job with its
// position and dates, the projects, the education with dates and major.
TEST_F(CenterPoolStandin, AnImportedResumeReadsBackWholeOnline)
{
    const auto page = [](const char* name, const char* phone) {
        return QStringLiteral("<html><head><meta charset=\"utf-8\"></head><body><p>姓名：%1 性别：男</p>"
                              "<p>手机：%2 邮箱：%2@example.com</p><p>现居住地：广州市</p>"
                              "<h3>工作经历</h3><p>2018.03 - 至今 华南某科技公司 | 研发经理</p><p>负责研发。</p>"
                              "<p>2014.07 - 2018.02 华北某软件公司 | 软件工程师</p><p>写代码。</p>"
                              "<h3>项目经验</h3><p>2019.05 - 2019.12 渠道数字化</p><p>项目描述：搭建经销商系统。</p>"
                              "<h3>教育经历</h3><p>2010.09 - 2014.06 复旦大学 市场营销 本科</p></body></html>")
            .arg(QString::fromUtf8(name), QString::fromUtf8(phone))
            .toUtf8();
    };
    QMap<QString, QByteArray> files;
    files[QStringLiteral("欧阳华.html")] = page("欧阳华", "13600005551");
    files[QStringLiteral("司马琴.mht")] =
        "MIME-Version: 1.0\r\nContent-Type: multipart/related; boundary=\"b\"\r\n\r\n--b\r\n"
        "Content-Type: text/html; charset=\"utf-8\"\r\n\r\n"
        + page("司马琴", "13600005552") + "\r\n--b--\r\n";
    QFile docx(TempAppDir::sourceDir() + QStringLiteral("/tests/pages/talentpool/data/zhou-wenjing.docx"));
    ASSERT_TRUE(docx.open(QIODevice::ReadOnly));
    files[QStringLiteral("独孤剑.docx")] = docx.readAll();

    TalentCatalogRecord catalog;
    catalog.catalogName = "导入读回";
    catalog.fatherCatalogId = "k0000000-0000-4000-8000-000000000001";
    ASSERT_EQ(0, center->saveTalentCatalog(catalog));
    const QString folder = QStringLiteral("/import/2030-3-4(5-6-7-8)/");
    for (auto it = files.begin(); it != files.end(); ++it) {
        QFile f(app.filePath(it.key()));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(it.value());
        f.close();
        QString unused;
        ASSERT_EQ(0, center->uploadFile(folder + it.key(), f.fileName(), TransferResumeFile, nullptr, unused));
    }
    ImportJobRecord batch;
    ASSERT_EQ(0, center->importResumeCatalog(QString::fromStdString(catalog.id), folder, batch));
    ASSERT_EQ(3u, batch.resumeRecordVos.size());
    for (const auto& file : batch.resumeRecordVos) {
        SCOPED_TRACE(file.fileName);
        ASSERT_TRUE(file.importState) << file.description;
        const QString id = QString::fromStdString(file.resumeVo.id);
        ResumeRecord local, online;
        ASSERT_TRUE(center->localDb().loadResume(id, local));
        ASSERT_EQ(0, center->getResumeDetail(id, QString(), QString(), QString(), {}, online));
        ASSERT_FALSE(local.workExperiences.empty());
        ASSERT_FALSE(local.projectExperiences.empty());
        ASSERT_FALSE(local.educationalExperiences.empty());
        ASSERT_EQ(local.workExperiences.size(), online.workExperiences.size());
        for (size_t i = 0; i < local.workExperiences.size(); ++i) {
            const auto &l = local.workExperiences[i], &o = online.workExperiences[i];
            EXPECT_EQ(l.companyName, o.companyName);
            EXPECT_EQ(l.position, o.position);
            EXPECT_FALSE(o.position.empty());
            EXPECT_EQ(l.startDate, o.startDate);
            EXPECT_EQ(l.endDate, o.endDate);
            EXPECT_EQ(l.workDesc, o.workDesc);
        }
        ASSERT_EQ(local.projectExperiences.size(), online.projectExperiences.size());
        EXPECT_EQ(local.projectExperiences[0].projectName, online.projectExperiences[0].projectName);
        EXPECT_EQ(local.projectExperiences[0].startDate, online.projectExperiences[0].startDate);
        ASSERT_EQ(local.educationalExperiences.size(), online.educationalExperiences.size());
        const auto &le = local.educationalExperiences[0], &oe = online.educationalExperiences[0];
        EXPECT_EQ(le.startDate, oe.startDate);
        EXPECT_FALSE(oe.startDate.empty());
        EXPECT_EQ(le.endDate, oe.endDate);
        EXPECT_EQ(le.professional, oe.professional);
        EXPECT_FALSE(oe.professional.empty());
        EXPECT_EQ(le.schoolName, oe.schoolName);
    }
}

TEST_F(CenterPoolStandin, UploadedFilesImportedIntoACatalogueAndEdited)
{
    // The page's upload: one folder per run, each file with its progress.
    const QString folder = QStringLiteral("/import/2030-1-2(3-4-5-6)/");
    const QStringList names{QStringLiteral("孙八_测试.doc"), QStringLiteral("周九 (1).doc")};
    for (const QString& name : names) {
        const QString local = app.filePath(name);
        QFile f(local);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<html><body>" + QByteArray(256 * 1024, 'x') + "</body></html>"); // .doc as sites save it
        f.close();
        ProgressListener listener;
        QString unused;
        ASSERT_EQ(0, center->uploadFile(folder + name, local, TransferResumeFile, &listener, unused));
        EXPECT_EQ(100, listener.highest.load()) << name.toStdString();
        EXPECT_GT(listener.reports.load(), 0);
    }
    // Names that would leave the run's folder, or name no file, are refused.
    QString unused;
    const QString stray = app.filePath(names[0]);
    for (const char* path : {"/import/2030-1-2(3-4-5-6)/../x.doc", "/import/2030-1-2(3-4-5-6)/", "/import/./x.doc"})
        EXPECT_EQ(-1, center->uploadFile(QString::fromUtf8(path), stray, TransferResumeFile, nullptr, unused)) << path;
    EXPECT_FALSE(QFile::exists(s_ftp->root() + QStringLiteral("/import/x.doc")));

    ImportJobRecord batch;
    ASSERT_EQ(0, center->importResumeCatalog(seeded('k', 8), folder, batch));
    ASSERT_EQ(2u, batch.resumeRecordVos.size());
    EXPECT_EQ(2, batch.successNum);
    LocalDbOpt& db = center->localDb();
    for (const auto& file : batch.resumeRecordVos) {
        ASSERT_TRUE(file.importState) << file.description;
        ResumeRecord stored;
        EXPECT_TRUE(db.loadResume(QString::fromStdString(file.resumeVo.id), stored)) << "kept locally";
        EXPECT_TRUE(db.existsPoolResume(kOwner, QString::fromStdString(file.resumeVo.id)));
    }

    // The edited resume goes back; the local copy follows.
    ResumeRecord edited = batch.resumeRecordVos[0].resumeVo;
    edited.mobilePhone = "13800000888";
    edited.selfEvaluation = "能吃苦 &amp; 肯学";
    QString message;
    ASSERT_EQ(0, center->saveResumeByImport(seeded('k', 8), QString(), QStringLiteral("tp-local-1"),
                                            QString::fromStdString(batch.irId), message, edited))
        << message.toStdString();
    EXPECT_EQ(center->loginUserRecord()->user.userInfoVo.nickname, edited.affiliatedPeople) << "the user's nickname";
    EXPECT_FALSE(edited.affiliatedPeople.empty());
    ResumeRecord stored;
    ASSERT_TRUE(db.loadResume(QString::fromStdString(edited.id), stored));
    EXPECT_EQ("13800000888", stored.mobilePhone);
    EXPECT_EQ("能吃苦 &amp; 肯学", stored.selfEvaluation);

    // A refusal keeps the server's reason and writes nothing.
    ResumeRecord other = batch.resumeRecordVos[1].resumeVo;
    other.mobilePhone = "13800000777";
    EXPECT_EQ(-1, center->saveResumeByImport(seeded('k', 21), QString(), QStringLiteral("tp-local-2"),
                                             QString::fromStdString(batch.irId), message, other));
    EXPECT_EQ(QStringLiteral("目录不存在或无权操作"), message);
    ASSERT_TRUE(db.loadResume(QString::fromStdString(other.id), stored));
    EXPECT_NE("13800000777", stored.mobilePhone);

    // The page's failure rows reach the server and can be found again.
    ImportFailureRecord failed;
    failed.hrId = kOwner;
    failed.file = (folder + QStringLiteral("坏文件.doc")).toStdString();
    failed.reason = "12";
    ASSERT_EQ(0, center->saveImportFailureRecord({failed}));
    QVector<ImportFailureRecord> found;
    ASSERT_EQ(0, center->getImportFailureRecordToHr(QStringLiteral("坏文件"), QString(), QString(), QString(), found));
    ASSERT_EQ(1, found.size());
    EXPECT_EQ("12", found[0].reason);
}

TEST_F(CenterPoolStandin, AutomaticImportLogsAndUpdatableResumes)
{
    bool on = false;
    QString defaultCatalog = QStringLiteral("keep");
    QVector<TalentCatalogRecord> watched;
    ASSERT_EQ(0, center->getAutoImportResumeCatalogVo(on, defaultCatalog, watched));
    EXPECT_TRUE(on);
    EXPECT_EQ(QString(), defaultCatalog) << "no folder is chosen for the recruiter";
    EXPECT_TRUE(watched.isEmpty());
    // Folders of the recruiter's own choice, saved as the settings page does.
    QTemporaryDir mine;
    const QString base = mine.path() + QStringLiteral("/简历");
    QVector<TalentCatalogRecord> chosen(3);
    const char* const ids[] = {"k0000000-0000-4000-8000-000000000002", "k0000000-0000-4000-8000-000000000003",
                               "k5000000-0000-4000-8000-000000000006"};
    for (int i = 0; i < 3; ++i) {
        chosen[i].id = ids[i];
        chosen[i].localPath = (base + QStringLiteral("/%1").arg(i)).toStdString();
    }
    ASSERT_EQ(0, center->saveAutoImportResumeCatalogVo(true, base, chosen));
    ASSERT_EQ(0, center->getAutoImportResumeCatalogVo(on, defaultCatalog, watched));
    EXPECT_TRUE(on);
    EXPECT_EQ(base, defaultCatalog);
    ASSERT_EQ(3, watched.size());
    ASSERT_EQ(0, center->deleteAutoImportResumeCatalog(QString::fromStdString(watched[2].id)));
    watched.resize(1);
    ASSERT_EQ(0, center->saveAutoImportResumeCatalogVo(true, QStringLiteral("/data/简历"), watched));
    QVector<TalentCatalogRecord> after;
    ASSERT_EQ(0, center->getAutoImportResumeCatalogVo(on, defaultCatalog, after));
    EXPECT_EQ(QStringLiteral("/data/简历"), defaultCatalog);
    EXPECT_EQ(1, after.size());

    // 韩勇's record, through a live relation of his (another test of the
    // suite deletes the catalogue of the seed's; a deleted one reads none).
    QVector<ExchangeResumeRecord> kept;
    ASSERT_TRUE(calls->applicantResumeCall().saveToTalentPool(kOwner, seeded('r', 14).toStdString(),
                                                              seeded('k', 1).toStdString(), std::string(), kept));
    ASSERT_EQ(0, center->syncUserData(nullptr, noProgress));
    const std::vector<std::string> live = serverRows(
        QStringLiteral("SELECT id FROM talent_pool_relation WHERE owner_id = ? AND resume_id = ? AND "
                       "del_flag = '0' LIMIT 1"),
        {kOwner, seeded('r', 14)});
    ASSERT_EQ(1u, live.size());
    QVector<ApplicantLogRecord> logs;
    ASSERT_EQ(0, center->findApplicantLogByTprId(QString::fromStdString(live[0]), logs));
    ASSERT_EQ(3, logs.size());
    EXPECT_EQ("已入职 &quot;销售总监&quot;", logs[2].description);

    // A newer resume replaces a pool resume here and on the server.
    ASSERT_EQ(0, center->syncUserData(nullptr, noProgress));
    ASSERT_EQ(2, center->getUpdatableResumeCount());
    SearcherQueryParam page;
    page.pageNo = 1;
    QVector<UpdatableResumeRecord> pairs;
    ASSERT_EQ(0, center->getUpdatableResume(page, pairs));
    ASSERT_EQ(2, pairs.size());
    ASSERT_EQ(0, center->updateResume({pairs[0]}));
    EXPECT_EQ(1, center->getUpdatableResumeCount());
    ResumeRecord newer;
    ASSERT_TRUE(center->localDb().loadResume(QString::fromStdString(pairs[0].canUpdateResumeVo.id), newer));
    EXPECT_EQ(pairs[0].canUpdateResumeVo.resumeName, newer.resumeName);
    QVector<TalentCatalogPoolRecord> relations;
    ASSERT_TRUE(center->localDb().queryPoolResumeList(kOwner, relations, false));
    const auto relation = std::find_if(relations.begin(), relations.end(),
                                       [&](const TalentCatalogPoolRecord& r) { return r.id == pairs[0].tprId; });
    ASSERT_NE(relations.end(), relation);
    EXPECT_EQ(pairs[0].canUpdateResumeVo.id, relation->resId);
    // The position's application moved with it: the resume applied is the
    // one the pool holds.
    const QString applied = QStringLiteral("SELECT resume_id FROM applicant WHERE id = ?");
    EXPECT_EQ(std::vector<std::string>{pairs[0].canUpdateResumeVo.id},
              serverRows(applied, {QStringLiteral("y0000000-0000-4000-8000-000000000001")}));
}

// --- comments, searches, favourites and shares ------------------------------------------

TEST_F(CenterPoolStandin, CommentsAndSearches)
{
    const QString resume = QStringLiteral("r0000000-0000-4000-8000-000000000602");
    CommentResumeRecord comment;
    comment.resId = resume.toStdString();
    comment.content = "架构能力强 &amp; 沟通好";
    comment.score = 5;
    ASSERT_EQ(0, center->saveCommentResume(comment));
    EXPECT_EQ(38u, comment.id.size()) << "a new id";
    EXPECT_EQ(kOwner, comment.hrId);
    // Signed with the user's name on file, as the older evaluations are.
    EXPECT_EQ("王敏", comment.author);
    CommentResumeRecord read;
    ASSERT_EQ(0, center->getCommentResume(resume, read));
    EXPECT_EQ(comment.id, read.id);
    EXPECT_EQ("架构能力强 &amp; 沟通好", read.content);
    EXPECT_EQ("王敏", read.author);
    ASSERT_EQ(0, center->deleteCommentResume(comment));
    EXPECT_EQ(-1, center->getCommentResume(resume, read)) << "no comment left";

    SearcherConditionRecord condition;
    condition.keyWord = "嵌入式";
    SearcherQueryParam page;
    page.pageNo = 1;
    QVector<ResumeRecord> found;
    ASSERT_EQ(0, center->searchSystemResume(condition, page, found));
    EXPECT_EQ(kOwner, condition.hrId);
    EXPECT_FALSE(condition.macAdd.empty()) << "the machine's address";
    ASSERT_EQ(1, found.size());
    EXPECT_EQ(resume.toStdString(), found[0].id);
    QVector<ResumeRecord> hunted;
    SearcherQueryParam huntPage;
    ASSERT_EQ(0, center->searchHunterResume(condition, huntPage, hunted));
    EXPECT_EQ(1, hunted.size());
    EXPECT_GE(center->countNewSystemResume(), 0);

    // Saved searchers: kept after the first read until one is saved or deleted.
    QVector<SearcherRecord> searchers;
    ASSERT_EQ(0, center->getCachedSearchers(searchers));
    const int seededCount = searchers.size();
    ASSERT_EQ(2, seededCount);
    SearcherRecord mine;
    mine.searcherName = "嵌入式 C++";
    mine.searcherConditionVo.keyWord = "嵌入式";
    ASSERT_EQ(0, center->saveOrUpdateSearcher(mine));
    ASSERT_EQ(0, center->getCachedSearchers(searchers));
    ASSERT_EQ(seededCount + 1, searchers.size());
    const auto saved = std::find_if(searchers.begin(), searchers.end(),
                                    [](const SearcherRecord& s) { return s.searcherName == "嵌入式 C++"; });
    ASSERT_NE(searchers.end(), saved);
    ASSERT_EQ(0, center->deleteSearcher(QString::fromStdString(saved->id)));
    ASSERT_EQ(0, center->getCachedSearchers(searchers));
    EXPECT_EQ(seededCount, searchers.size());
    EXPECT_EQ(1, center->searchResumeStub(QStringLiteral("x"), 1));
}

TEST_F(CenterPoolStandin, FavoritesKeptSearchedCountedAndRemoved)
{
    QVector<TalentCatalogRecord> catalogs;
    ASSERT_EQ(0, center->getCachedFavoritesCatalogs(catalogs));
    ASSERT_EQ(2, catalogs.size());
    TalentCatalogRecord mine;
    mine.catalogName = "面试候选";
    ASSERT_EQ(0, center->saveFavoritesCatalog(mine));
    ASSERT_FALSE(mine.id.empty());
    EXPECT_EQ(kOwner, mine.hrId);
    ASSERT_EQ(0, center->getCachedFavoritesCatalogs(catalogs));
    ASSERT_EQ(3, catalogs.size()) << "the cache was dropped by the save";

    // Two resumes saved: one taken, one refused; named after the job seekers.
    ResumeRecord taken = resumeWithId(QStringLiteral("r0000000-0000-4000-8000-000000000604"));
    taken.resumeNo = "FV604";
    taken.jobSeekerVo.name = "吴昊";
    ResumeRecord missing = resumeWithId(QStringLiteral("r-missing"));
    missing.resumeNo = "FVX";
    missing.jobSeekerVo.name = "无名";
    center->setLastError(QStringLiteral("before"));
    QVector<OptResultItem> items;
    ASSERT_EQ(1, center->saveToFavoritesFolder({taken, missing}, QString::fromStdString(mine.id), {}, items));
    ASSERT_EQ(2, items.size());
    EXPECT_TRUE(items[0].success);
    EXPECT_EQ(QStringLiteral("吴昊"), items[0].name);
    EXPECT_FALSE(items[1].success);
    EXPECT_EQ(QStringLiteral("无名"), items[1].name);
    EXPECT_FALSE(items[1].message.isEmpty());
    EXPECT_EQ(QStringLiteral("before"), center->getLastError()) << "a partial save leaves the last error";

    SearcherConditionRecord condition;
    SearcherQueryParam page;
    QVector<ResumeRecord> kept;
    ASSERT_EQ(0, center->searchFavoritesResumes({QString::fromStdString(mine.id)}, false, condition, page, kept, true));
    EXPECT_EQ(mine.id, condition.catalogId);
    EXPECT_EQ("0", condition.isContainChild);
    ASSERT_EQ(1, kept.size());
    EXPECT_EQ("FV604", kept[0].resumeNo);
    QVector<StatItemRecord> lines;
    ASSERT_EQ(0, center->getFavoritesStatsType1({QString::fromStdString(mine.id)}, lines));
    ASSERT_EQ(1, lines.size());
    EXPECT_EQ(1, lines[0].count);
    EXPECT_EQ(-1, center->getFavoritesStatsType2({}, lines));

    ASSERT_EQ(0, center->moveFavoritesResumes({kept[0]}, QString::fromStdString(catalogs[0].id)));
    kept.clear();
    page = SearcherQueryParam();
    ASSERT_EQ(0, center->searchFavoritesResumes({QString::fromStdString(mine.id)}, false, condition, page, kept, true));
    EXPECT_TRUE(kept.isEmpty());
    ResumeRecord byNumber;
    byNumber.resumeNo = "FV604";
    ASSERT_EQ(0, center->deleteFavoritesResumes({byNumber}));
    EXPECT_EQ(1, center->deleteFavoritesResumes({byNumber})) << "nothing left to delete";

    ASSERT_EQ(0, center->deleteFavoritesCatalogById({mine}));
    ASSERT_EQ(0, center->getCachedFavoritesCatalogs(catalogs));
    EXPECT_EQ(2, catalogs.size());
    EXPECT_EQ(-1, center->deleteFavoritesCatalogById({}));
}

TEST_F(CenterPoolStandin, FavouritesStatisticsNameEveryGroupByTheCodeListsAndCountTheList)
{
    // Kept resumes whose values the groups must name: an education on the
    // profile that differs from the stored one (赵敏), work years beyond the
    // last code (18, 20), none, and an education stored as its name (吴昊).
    struct Kept
    {
        const char* id;
        const char* source;
        const char* education;
        const char* workYears;
    };
    const Kept kept[] = {
        {"r5000000-0000-4000-8000-000000000001", "手工录入", "硕士", "5-7年"},
        {"r5000000-0000-4000-8000-000000000020", "好友分享", "大专", "10年以上"},
        {"r5000000-0000-4000-8000-000000000028", "招聘网站下载", "大专", "10年以上"},
        {"r5000000-0000-4000-8000-000000000013", "招聘网站下载", "本科", "无工作经验"},
        {"r0000000-0000-4000-8000-000000000604", "手工录入", "本科", "8-9年"},
    };
    TalentCatalogRecord folder;
    folder.catalogName = "统计";
    ASSERT_EQ(0, center->saveFavoritesCatalog(folder));
    QVector<ResumeRecord> resumes;
    for (const Kept& k : kept) {
        ResumeRecord r = resumeWithId(QString::fromLatin1(k.id));
        r.resumeNo = std::string("S-") + k.id;
        resumes << r;
    }
    QVector<OptResultItem> items;
    ASSERT_EQ(0, center->saveToFavoritesFolder(resumes, QString::fromStdString(folder.id), {}, items));

    SearcherConditionRecord condition;
    SearcherQueryParam page;
    page.pageSize = 100;
    QVector<ResumeRecord> listed;
    ASSERT_EQ(
        0, center->searchFavoritesResumes({QString::fromStdString(folder.id)}, false, condition, page, listed, true));
    ASSERT_EQ(int(std::size(kept)), listed.size());

    struct Statistic
    {
        const char* what;
        CodeKind list;
        const char* Kept::*group;
        int (DataCenterOpt::*stats)(const QVector<QString>&, QVector<StatItemRecord>&);
    };
    const Statistic statistics[] = {
        {"source", CodeResumeSource, &Kept::source, &DataCenterOpt::getFavoritesStatsType1},
        {"education", CodeEducation, &Kept::education, &DataCenterOpt::getFavoritesStatsType2},
        {"work years", CodeWorkYears, &Kept::workYears, &DataCenterOpt::getFavoritesStatsType3},
    };
    for (const Statistic& s : statistics) {
        SCOPED_TRACE(s.what);
        QMap<QString, int> expected;
        for (const Kept& k : kept)
            ++expected[QString::fromUtf8(k.*(s.group))];
        QVector<StatItemRecord> lines;
        ASSERT_EQ(0, (center.get()->*(s.stats))({QString::fromStdString(folder.id)}, lines));
        QVector<CodeItem*> codes;
        center->getCodeList(s.list, codes);
        QStringList names;
        for (const CodeItem* c : codes)
            names << c->name;
        QMap<QString, int> got;
        int total = 0;
        for (const StatItemRecord& line : lines) {
            const QString name = QString::fromStdString(line.name);
            EXPECT_TRUE(names.contains(name)) << line.name << " is not a name of the code list";
            got[name] += line.count;
            total += line.count;
        }
        EXPECT_EQ(expected, got);
        EXPECT_EQ(listed.size(), total) << "the groups count the list";
    }
}

TEST_F(CenterPoolStandin, FriendsSharesTakenAndWhatWaitsForSharing)
{
    ResumeRecord known = resumeWithId(QStringLiteral("r0000000-0000-4000-8000-000000000001"));
    known.jobSeekerVo.name = "张伟";
    ResumeRecord unknown = resumeWithId(QStringLiteral("r-missing"));
    QVector<OptResultItem> items;
    ASSERT_EQ(
        1, center->exchangeShareResumesToTalentPool({known, unknown}, seeded('k', 7), QString(), QString(), {}, items));
    ASSERT_EQ(2, items.size());
    EXPECT_TRUE(items[0].success);
    EXPECT_EQ(QStringLiteral("张伟"), items[0].name);
    EXPECT_EQ(QStringLiteral("简历不存在"), items[1].message);
    EXPECT_EQ(QString(), center->getLastError());

    // The sharing service is reached at its default path: the count is the
    // platform's (the seed's one share), and the guards hold.
    EXPECT_EQ(1, center->getShareResumeRecordCount());
    EXPECT_EQ(1, center->shareAccountResumes(QStringLiteral("r1"), QStringLiteral("a1"), QString()));
    EXPECT_EQ(1, center->shareResumesToFriend(QStringLiteral("a1"), QStringLiteral("r1")));

    // Without an online user nothing is asked.
    center->setLoginMode(LoginModeOffline);
    CommentResumeRecord comment;
    EXPECT_EQ(-1, center->saveCommentResume(comment));
    EXPECT_TRUE(comment.id.empty());
    EXPECT_EQ(0, center->countNewSystemResume());
    EXPECT_EQ(0, center->getUpdatableResumeCount());
    EXPECT_EQ(-1, center->shareResumesToFriend(QStringLiteral("a1"), QStringLiteral("r1")));
    EXPECT_EQ(-1, center->saveToFavoritesFolder({known}, QStringLiteral("c"), {}, items));
    EXPECT_EQ(QStringLiteral("保存失败!"), center->getLastError());
    EXPECT_EQ(-1,
              center->exchangeShareResumesAsCandidates(QStringLiteral("p1"), {known}, QString(), QString(), {}, items));
    EXPECT_EQ(QStringLiteral("设置失败!"), center->getLastError());
}

// Each login uploads with an identity of its own, issued with the login
// answer: the file server admits it to that recruiter's own upload folder
// only, and the platform's import reads the upload there. hr_chen, logged
// in, can neither list, read, change nor delete hr_demo's upload by any
// path; nor can the settings' account that every client holds; an
// identity under another's name, or of a login that has ended, is refused.
TEST_F(CenterPoolStandin, EachLoginUploadsIntoItsOwnFolderOnly)
{
    const QString folder = QStringLiteral("/import/2031-1-1(1-1-1-1)/");
    const QString file = folder + QStringLiteral("钱七_测试.txt");
    const QByteArray content = "姓名：钱七\n手机：13911112222\n";
    const QString local = app.filePath(QStringLiteral("钱七_测试.txt"));
    {
        QFile f(local);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    QString unused;
    ASSERT_EQ(0, center->uploadFile(file, local, TransferResumeFile, nullptr, unused));
    const QString stored = s_ftp->root() + QStringLiteral("/users/") + QLatin1String(kOwner) + file;
    ASSERT_TRUE(QFile::exists(stored)) << "in hr_demo's own upload folder";
    EXPECT_FALSE(QFile::exists(s_ftp->root() + file));
    ImportJobRecord batch;
    ASSERT_EQ(0, center->importResumeCatalog(seeded('k', 8), folder, batch));
    EXPECT_EQ(1, batch.successNum);
    QString fetched;
    EXPECT_EQ(0, center->downloadFile(file, fetched, TransferResumeFile, nullptr)) << "hr_demo reads his own";

    const qk::test::LoginAnswer chen = qk::test::loginAnswer(s_server->url("/common/services/AccountService"),
                                                             "hr_chen");
    ASSERT_FALSE(chen.uploadSecret.empty());
    const QString chenUser = QString::fromStdString(chen.hrId), chenSecret = QString::fromStdString(chen.uploadSecret);
    EXPECT_EQ(CURLE_OK, ftp(chenUser, chenSecret, QStringLiteral("/")).code) << "hr_chen's own folder";
    const QString system = QStringLiteral("hrftp"), systemPassword = QStringLiteral("ftp-pw");
    const QString demoFromRoot = QStringLiteral("/users/") + QLatin1String(kOwner) + file;
    const QString demoFolderFromRoot = QStringLiteral("/users/") + QLatin1String(kOwner) + folder;
    const QByteArray changed = "changed";
    struct Try
    {
        const char* what;
        QString user, password, path;
        const QByteArray* upload;
        QString command;
    };
    const std::vector<Try> tries = {
        {"hr_chen lists the folder", chenUser, chenSecret, folder, nullptr, {}},
        {"hr_chen lists it from above", chenUser, chenSecret, QStringLiteral("/../") + kOwner + folder, nullptr, {}},
        {"hr_chen reads the file", chenUser, chenSecret, file, nullptr, {}},
        {"hr_chen reads it from above", chenUser, chenSecret, QStringLiteral("/../") + kOwner + file, nullptr, {}},
        {"hr_chen writes it", chenUser, chenSecret, QStringLiteral("/../") + kOwner + file, &changed, {}},
        {"hr_chen deletes it", chenUser, chenSecret, QStringLiteral("/"), nullptr,
         QStringLiteral("DELE /../") + kOwner + file},
        {"the settings' account lists the upload folders",
         system,
         systemPassword,
         QStringLiteral("/users/"),
         nullptr,
         {}},
        {"the settings' account lists the folder", system, systemPassword, demoFolderFromRoot, nullptr, {}},
        {"the settings' account reads the file", system, systemPassword, demoFromRoot, nullptr, {}},
        {"the settings' account writes it", system, systemPassword, demoFromRoot, &changed, {}},
        {"the settings' account deletes it", system, systemPassword, QStringLiteral("/"), nullptr,
         QStringLiteral("DELE ") + demoFromRoot},
        {"the settings' account renames it", system, systemPassword, QStringLiteral("/"), nullptr,
         QStringLiteral("RNFR ") + demoFromRoot},
        {"hr_chen's secret under hr_demo's name", QLatin1String(kOwner), chenSecret, QStringLiteral("/"), nullptr, {}},
    };
    for (const Try& t : tries) {
        const FtpReply reply = ftp(t.user, t.password, t.path, t.upload, t.command);
        EXPECT_FALSE(reply.body.contains("钱七")) << t.what;
        QFile f(stored);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << t.what << ": the file is gone";
        EXPECT_EQ(content, f.readAll()) << t.what;
        if (!t.upload) {
            EXPECT_NE(CURLE_OK, reply.code) << t.what;
        }
    }

    // The logout ends the login's identity with its session.
    const QString demoSecret = QString::fromStdString(center->loginUserRecord()->user.uploadSecret);
    ASSERT_FALSE(demoSecret.isEmpty());
    EXPECT_EQ(CURLE_OK, ftp(QLatin1String(kOwner), demoSecret, folder).code);
    stopCenter();
    EXPECT_EQ(CURLE_LOGIN_DENIED, ftp(QLatin1String(kOwner), demoSecret, folder).code);
}

// An imported resume's source file is read as the platform's other files
// of a resume: by every login that may read the resume, through the real
// file server. A friend who receives it by a share opens it, before and
// after he saves it into his pool; the importer still opens it; a login
// the resume is not shared to does not. The receiver's lists show it as
// they show his own.
TEST_F(CenterPoolStandin, ASharedResumesSourceFileOpensForItsReceiver)
{
    const QString folder = QStringLiteral("/import/2031-2-2(2-2-2-2)/");
    const QByteArray content = "<html><head><meta charset=\"utf-8\"></head><body><p>姓名：孙膑 性别：男</p>"
                               "<p>手机：13911113333</p><p>现居住地：武汉市</p><h3>教育经历</h3>"
                               "<p>2008.09 - 2012.06 齐国大学 兵法学 本科</p></body></html>";
    const QString local = app.filePath(QStringLiteral("孙膑.html"));
    {
        QFile f(local);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    QString unused;
    ASSERT_EQ(0, center->uploadFile(folder + QStringLiteral("孙膑.html"), local, TransferResumeFile, nullptr, unused));
    ImportJobRecord batch;
    ASSERT_EQ(0, center->importResumeCatalog(seeded('k', 8), folder, batch));
    ASSERT_EQ(1u, batch.resumeRecordVos.size());
    ASSERT_TRUE(batch.resumeRecordVos[0].importState) << batch.resumeRecordVos[0].description;
    const QString id = QString::fromStdString(batch.resumeRecordVos[0].resumeVo.id);
    const auto opens = [&](const char* who) {
        ResumeRecord shown;
        if (center->getResumeDetail(id, QString(), QString(), QString(), {}, shown) != 0 || shown.filePath.empty())
            return std::string(who) + ": no source file named";
        QString fetched;
        if (center->downloadFile(QString::fromStdString(shown.filePath), fetched, TransferResumeFile, nullptr) != 0)
            return std::string(who) + ": refused " + shown.filePath;
        QFile f(fetched);
        const bool same = f.open(QIODevice::ReadOnly) && f.readAll() == content;
        f.close();
        // The next login fetches it anew.
        QFile::remove(fetched);
        return same ? std::string() : std::string(who) + ": another file";
    };
    EXPECT_EQ("", opens("the importer"));
    ASSERT_EQ(0, center->shareAccountResumes(id, QStringLiteral("a0000000-0000-4000-8000-000000000002"), QString()));

    stopCenter();
    ASSERT_NO_FATAL_FAILURE(startOnline("hr_chen", "chen1234"));
    EXPECT_EQ("", opens("the receiver"));
    ResumeRecord shared = resumeWithId(id);
    shared.jobSeekerVo.name = "孙膑";
    QVector<OptResultItem> items;
    ASSERT_EQ(0, center->exchangeShareResumesToTalentPool({shared}, seeded('k', 20), QString(), QString(), {}, items));
    EXPECT_EQ("", opens("the receiver, in his pool"));
    // The receiver's lists: the share's rows give where the person lives
    // and the major; kept in his favourites, the resume came by 好友分享,
    // in the list and in the statistics alike.
    QVector<ShareFriendResumeRecord> received;
    SearcherQueryParam inbox;
    inbox.pageNo = 1;
    inbox.pageSize = 50;
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    ASSERT_EQ(0, center->getShareResumeRecordVos(today, today, QString(), inbox, received));
    ASSERT_FALSE(received.empty());
    SearcherQueryParam rows;
    rows.pageNo = 1;
    rows.pageSize = 10;
    QVector<ResumeRecord> sharedRows;
    ASSERT_EQ(0, center->getShareAccResume(QString::fromStdString(received.front().msgId), rows, sharedRows));
    ASSERT_EQ(1, sharedRows.size());
    EXPECT_EQ("420100", sharedRows[0].jobSeekerVo.nowAddress);
    EXPECT_EQ("兵法学", sharedRows[0].educationalExperienceVo.professional);
    TalentCatalogRecord favourites;
    favourites.catalogName = "分享收藏";
    ASSERT_EQ(0, center->saveFavoritesCatalog(favourites));
    ResumeRecord kept = resumeWithId(id);
    kept.resumeNo = "S-sun";
    ASSERT_EQ(0, center->saveToFavoritesFolder({kept}, QString::fromStdString(favourites.id), {}, items));
    SearcherConditionRecord condition;
    SearcherQueryParam page;
    page.pageSize = 100;
    QVector<ResumeRecord> listed;
    ASSERT_EQ(0, center->searchFavoritesResumes({QString::fromStdString(favourites.id)}, false, condition, page, listed,
                                                true));
    ASSERT_EQ(1, listed.size());
    EXPECT_EQ("5", listed[0].sourceFrom);
    EXPECT_EQ("420100", listed[0].jobSeekerVo.nowAddress);
    QVector<StatItemRecord> bySource;
    ASSERT_EQ(0, center->getFavoritesStatsType1({QString::fromStdString(favourites.id)}, bySource));
    ASSERT_EQ(1, bySource.size());
    EXPECT_EQ("好友分享", bySource[0].name);
    EXPECT_EQ(1, bySource[0].count);

    // Nobody else reads it by the path the resume names.
    ResumeRecord named;
    ASSERT_EQ(0, center->getResumeDetail(id, QString(), QString(), QString(), {}, named));
    const qk::test::LoginAnswer rival = qk::test::loginAnswer(s_server->url("/common/services/AccountService"),
                                                              "hr_rival");
    ASSERT_FALSE(rival.uploadSecret.empty());
    EXPECT_NE(CURLE_OK, ftp(QString::fromStdString(rival.hrId), QString::fromStdString(rival.uploadSecret),
                            QString::fromStdString(named.filePath))
                            .code);
}

// A resume imported before the platform kept its source file as its own
// names the importer's upload: at its next start the platform keeps that
// file so, and the resume's receiver reads it.
TEST_F(CenterPoolStandin, AnEarlierImportsSourceFileIsKeptAsTheResumesAtTheNextStart)
{
    const QString folder = QStringLiteral("/import/2031-3-3(3-3-3-3)/");
    const QByteArray content = "<html><head><meta charset=\"utf-8\"></head><body><p>姓名：田忌 性别：男</p>"
                               "<p>手机：13911114444</p></body></html>";
    const QString local = app.filePath(QStringLiteral("田忌.html"));
    {
        QFile f(local);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    QString unused;
    ASSERT_EQ(0, center->uploadFile(folder + QStringLiteral("田忌.html"), local, TransferResumeFile, nullptr, unused));
    ImportJobRecord batch;
    ASSERT_EQ(0, center->importResumeCatalog(seeded('k', 8), folder, batch));
    ASSERT_EQ(1u, batch.resumeRecordVos.size());
    const QString id = QString::fromStdString(batch.resumeRecordVos[0].resumeVo.id);
    // As an earlier import left it: the resume names the upload, and the
    // platform has no file of it.
    const QString kept = QStringLiteral("/httpd/rsm/source/%1/田忌.html").arg(id);
    const QString upload = folder + QStringLiteral("田忌.html");
    ASSERT_TRUE(serverExec(QStringLiteral("UPDATE resume SET vo_xml = replace(vo_xml, ?, ?) WHERE id = ?"),
                           {QStringLiteral("filePath>") + kept + QLatin1Char('<'),
                            QStringLiteral("filePath>") + upload + QLatin1Char('<'), id}));
    ASSERT_EQ(std::vector<std::string>{"1"},
              serverRows(QStringLiteral("SELECT instr(vo_xml, ?) > 0 FROM resume WHERE id = ?"),
                         {QStringLiteral("filePath>") + upload + QLatin1Char('<'), id}));
    ASSERT_TRUE(serverExec(QStringLiteral("DELETE FROM resume_file WHERE resume_id = ?"), {id}));
    ASSERT_TRUE(QFile::remove(s_ftp->root() + kept));
    ASSERT_EQ(0, center->shareAccountResumes(id, QStringLiteral("a0000000-0000-4000-8000-000000000002"), QString()));
    const std::string url = s_server->url("/common/services/AccountService");
    const auto chenReads = [&](const QString& path) {
        const qk::test::LoginAnswer chen = qk::test::loginAnswer(url, "hr_chen");
        return ftp(QString::fromStdString(chen.hrId), QString::fromStdString(chen.uploadSecret), path).body;
    };
    EXPECT_NE(content, chenReads(upload)) << "the upload is the importer's alone";

    ASSERT_TRUE(s_server->restart()) << s_server->errorOutput().constData();
    EXPECT_EQ(std::vector<std::string>{"1"},
              serverRows(QStringLiteral("SELECT instr(vo_xml, ?) > 0 FROM resume WHERE id = ?"),
                         {QStringLiteral("filePath>") + kept + QLatin1Char('<'), id}));
    EXPECT_EQ(content, chenReads(kept));
}

// The platform's files follow the resume rule: each login's own file
// identity reads a resume's files only where the resume is its to read,
// writes only its company's pictures and its own uploads, and deletes
// nothing it does not own; the settings' account every client holds reads
// the public files only (the version file) and writes nothing, not even
// there; nobody changes modes. The client fetches what it shows with its
// login's identity.
TEST_F(CenterPoolStandin, ThePlatformsFilesFollowTheResumeRule)
{
    const QString root = s_ftp->root();
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/update")));
    {
        QFile version(root + QStringLiteral("/update/version.txt"));
        ASSERT_TRUE(version.open(QIODevice::WriteOnly));
        version.write("1.0.0.9\n");
    }
    const auto contentOf = [&](const QString& path) {
        QFile f(root + path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<gone>");
    };
    // hr_demo's own resume (赵敏) and company; a platform resume (陈静).
    const QString demoPhoto = QStringLiteral("/httpd/rsm/photo/zhaomin.png"),
                  demoSource = QStringLiteral("/httpd/rsm/source/赵敏简历.html"),
                  demoImage = QStringLiteral("/httpd/rsm/images/zhaomin-1.png"),
                  publicPhoto = QStringLiteral("/httpd/rsm/photo/chenjing.png"),
                  licence = QStringLiteral("/httpd/company/a0000000-0000-4000-8000-000000000001_license"),
                  logo = QStringLiteral("/httpd/company/a0000000-0000-4000-8000-000000000001_logo");
    const QByteArray photoBefore = contentOf(demoPhoto), licenceBefore = contentOf(licence),
                     logoBefore = contentOf(logo);
    ASSERT_NE("<gone>", photoBefore);

    // The client shows hr_demo's files with his identity.
    for (const QString& path : {demoPhoto, demoSource, licence, publicPhoto}) {
        QString local;
        EXPECT_EQ(0, center->downloadFile(path, local, TransferServerFile, nullptr)) << path.toStdString();
        EXPECT_TRUE(QFile::exists(local)) << path.toStdString();
    }
    const std::string demoSecret = center->loginUserRecord()->user.uploadSecret;
    const QString demo = QLatin1String(kOwner), demoPw = QString::fromStdString(demoSecret);
    const qk::test::LoginAnswer rival = qk::test::loginAnswer(s_server->url("/common/services/AccountService"),
                                                              "hr_rival", "demo1234");
    ASSERT_FALSE(rival.uploadSecret.empty());
    const QString them = QString::fromStdString(rival.hrId), theirPw = QString::fromStdString(rival.uploadSecret);
    const QString system = QStringLiteral("hrftp"), systemPw = QStringLiteral("ftp-pw");

    const QByteArray bytes = "overwritten";
    struct Try
    {
        const char* what;
        QString user, password, path;
        const QByteArray* upload;
        QString command;
        bool allowed;
    };
    const std::vector<Try> tries = {
        {"hr_demo reads his resume's photo", demo, demoPw, demoPhoto, nullptr, {}, true},
        {"hr_demo reads his resume's image", demo, demoPw, demoImage, nullptr, {}, true},
        {"hr_demo reads a platform resume's photo", demo, demoPw, publicPhoto, nullptr, {}, true},
        {"hr_demo lists the platform's files", demo, demoPw, QStringLiteral("/httpd/rsm/photo/"), nullptr, {}, false},
        {"another company reads hr_demo's resume photo", them, theirPw, demoPhoto, nullptr, {}, false},
        {"another company reads his source file", them, theirPw, demoSource, nullptr, {}, false},
        {"another company reads his image", them, theirPw, demoImage, nullptr, {}, false},
        {"another company reads his licence", them, theirPw, licence, nullptr, {}, false},
        {"another company reads a platform resume's photo", them, theirPw, publicPhoto, nullptr, {}, true},
        {"another company reads his logo", them, theirPw, logo, nullptr, {}, true},
        {"another company overwrites his photo", them, theirPw, demoPhoto, &bytes, {}, false},
        {"another company overwrites his licence", them, theirPw, licence, &bytes, {}, false},
        {"another company overwrites his logo", them, theirPw, logo, &bytes, {}, false},
        {"another company deletes his licence", them, theirPw, QStringLiteral("/"), nullptr,
         QStringLiteral("DELE ") + licence, false},
        {"hr_demo overwrites his resume's photo", demo, demoPw, demoPhoto, &bytes, {}, false},
        {"hr_demo renames his licence", demo, demoPw, QStringLiteral("/"), nullptr, QStringLiteral("RNFR ") + licence,
         false},
        {"the settings' account reads a resume photo", system, systemPw, demoPhoto, nullptr, {}, false},
        {"the settings' account reads a licence", system, systemPw, licence, nullptr, {}, false},
        {"the settings' account reads a logo", system, systemPw, logo, nullptr, {}, false},
        {"the settings' account overwrites a photo", system, systemPw, demoPhoto, &bytes, {}, false},
        {"the settings' account overwrites a licence", system, systemPw, licence, &bytes, {}, false},
        {"the settings' account deletes a licence", system, systemPw, QStringLiteral("/"), nullptr,
         QStringLiteral("DELE ") + licence, false},
        {"the settings' account reads the version file",
         system,
         systemPw,
         QStringLiteral("/update/version.txt"),
         nullptr,
         {},
         true},
        {"the settings' account overwrites the version file",
         system,
         systemPw,
         QStringLiteral("/update/version.txt"),
         &bytes,
         {},
         false},
        {"the settings' account uploads an import",
         system,
         systemPw,
         QStringLiteral("/import/x/a.txt"),
         &bytes,
         {},
         false},
        {"hr_demo opens his own folder to all", demo, demoPw, QStringLiteral("/"), nullptr,
         QStringLiteral("SITE CHMOD 777 /"), false},
        {"hr_demo opens his licence to all", demo, demoPw, QStringLiteral("/"), nullptr,
         QStringLiteral("SITE CHMOD 777 ") + licence, false},
        {"hr_demo opens his logo to all", demo, demoPw, QStringLiteral("/"), nullptr,
         QStringLiteral("SITE CHMOD 777 ") + logo, false},
    };
    for (const Try& t : tries) {
        const FtpReply reply = ftp(t.user, t.password, t.path, t.upload, t.command);
        if (t.allowed)
            EXPECT_EQ(CURLE_OK, reply.code) << t.what;
        else
            EXPECT_NE(CURLE_OK, reply.code) << t.what;
        EXPECT_EQ(photoBefore, contentOf(demoPhoto)) << t.what;
        EXPECT_EQ(licenceBefore, contentOf(licence)) << t.what;
        EXPECT_EQ(logoBefore, contentOf(logo)) << t.what;
        EXPECT_EQ(QByteArray("1.0.0.9\n"), contentOf(QStringLiteral("/update/version.txt"))) << t.what;
    }
    EXPECT_FALSE(QFile::exists(root + QStringLiteral("/import/x/a.txt")));
    const QFile::Permissions own = QFileInfo(root + QStringLiteral("/users/") + demo).permissions();
    EXPECT_FALSE(own & (QFile::WriteOther | QFile::ReadOther | QFile::WriteGroup)) << "modes kept";
    for (const QString& path : {licence, logo})
        EXPECT_FALSE(QFileInfo(root + path).permissions() & (QFile::WriteOther | QFile::WriteGroup)) << "modes kept";

    // His company's pictures are his company's to write, and a new upload
    // is its uploader's alone: another recruiter neither overwrites nor
    // deletes it.
    EXPECT_EQ(CURLE_OK, ftp(demo, demoPw, logo, &bytes).code);
    EXPECT_EQ(bytes, contentOf(logo));
    EXPECT_EQ(CURLE_OK, ftp(demo, demoPw, logo, &logoBefore).code);
    const QString upload = QStringLiteral("/httpd/temp/0123456789abcdef0123456789abcdef.png");
    const QByteArray picture = "picture";
    EXPECT_EQ(CURLE_OK, ftp(demo, demoPw, upload, &picture).code);
    const QFile::Permissions uploaded = QFileInfo(root + upload).permissions();
    EXPECT_NE(CURLE_OK,
              ftp(demo, demoPw, QStringLiteral("/"), nullptr, QStringLiteral("SITE CHMOD 777 ") + upload).code)
        << "his own upload";
    EXPECT_EQ(uploaded, QFileInfo(root + upload).permissions());
    EXPECT_NE(CURLE_OK, ftp(them, theirPw, upload, &bytes).code);
    EXPECT_NE(CURLE_OK, ftp(them, theirPw, QStringLiteral("/"), nullptr, QStringLiteral("DELE ") + upload).code);
    EXPECT_EQ(picture, contentOf(upload));
    EXPECT_EQ(CURLE_OK, ftp(demo, demoPw, QStringLiteral("/"), nullptr, QStringLiteral("DELE ") + upload).code);
    EXPECT_FALSE(QFile::exists(root + upload));
}

// A resume's files are read only through the resume the platform stored
// them for: hr_chen writes the paths of hr_demo's private 赵敏 files into
// a resume of his own, whose import the platform takes, and reads none of
// them. A new upload is its uploader's alone until a resume of his owns
// it, whatever read command names it; then the readers of that resume
// read it too, and a path to it in another's resume gives him nothing.
TEST_F(CenterPoolStandin, AResumesFilesAreReadOnlyThroughTheResumeThatOwnsThem)
{
    const std::string url = s_server->url("/common/services/AccountService");
    const qk::test::LoginAnswer chen = qk::test::loginAnswer(url, "hr_chen"),
                                sub = qk::test::loginAnswer(url, "hr_sub"),
                                rival = qk::test::loginAnswer(url, "hr_rival");
    ASSERT_FALSE(chen.uploadSecret.empty());
    ASSERT_FALSE(sub.uploadSecret.empty());
    ASSERT_FALSE(rival.uploadSecret.empty());
    const auto identity = [](const qk::test::LoginAnswer& login) {
        return std::make_pair(QString::fromStdString(login.hrId), QString::fromStdString(login.uploadSecret));
    };
    const auto demo = std::make_pair(QString::fromLatin1(kOwner),
                                     QString::fromStdString(center->loginUserRecord()->user.uploadSecret));
    const auto reads = [](const std::pair<QString, QString>& who, const QString& path) {
        return ftp(who.first, who.second, path).code == CURLE_OK;
    };
    // A resume saved into a catalogue by another login's calls.
    const auto saveAs = [&](const qk::test::LoginAnswer& login, const char* name, const char* catalogId,
                            const ResumeRecord& resume) {
        const auto kept = qk::soap::sessionProof();
        qk::soap::setSessionProof(login.session);
        qk::soap::setHeaderUserName(name);
        ImportResumeResultRecord saved;
        saved.resumeVo = resume;
        const bool answered = calls->talentpoolCall().saveResumeByImport(login.hrId, catalogId, "", "", saved);
        qk::soap::setSessionProof(*kept);
        qk::soap::setHeaderUserName("hr_demo");
        return answered ? saved.description : std::string("<no answer>");
    };

    const QString source = QStringLiteral("/httpd/rsm/source/赵敏简历.html");
    // Every file of hr_demo's own 赵敏.
    const QStringList privateFiles = {
        QStringLiteral("/httpd/rsm/photo/zhaomin.png"), source, QStringLiteral("/httpd/rsm/media/zhaomin-intro.wav"),
        QStringLiteral("/httpd/rsm/images/zhaomin-1.png"), QStringLiteral("/httpd/rsm/images/zhaomin-2.png")};
    ResumeRecord copy;
    copy.resumeName = "赵敏";
    copy.jobSeekerVo.name = "赵敏";
    copy.mobilePhone = "13700009901";
    copy.photoPath = "rsm/photo/zhaomin.png";
    copy.filePath = source.toStdString();
    copy.selfEvaluation = "rsm/media/zhaomin-intro.wav";
    for (const char* url :
         {"rsm/media/zhaomin-intro.wav", "rsm/images/zhaomin-1.png", "/httpd/rsm/images/zhaomin-2.png"}) {
        AppendixRecord named;
        named.appendixType = "8";
        named.url = named.url_ = url;
        copy.appendixVos.push_back(named);
    }
    ASSERT_EQ("导入成功", saveAs(chen, "hr_chen", "k5000000-0000-4000-8000-000000000020", copy));
    int read = 0;
    for (const QString& path : privateFiles) {
        EXPECT_TRUE(reads(demo, path)) << "hr_demo's own: " << path.toStdString();
        read += reads(identity(chen), path) ? 1 : 0;
    }
    EXPECT_EQ(0, read) << "of hr_demo's files named in hr_chen's resume";
    // Shared to hr_chen, 赵敏's files are his to read; once the share is
    // withdrawn, the paths his own resume names give them back no more.
    const QString zhaoMin = QStringLiteral("r5000000-0000-4000-8000-000000000001");
    ASSERT_TRUE(serverExec(QStringLiteral("INSERT INTO share_message (id, send_hr_id, receive_hr_id, share_time) "
                                          "VALUES ('sm-files', ?, ?, '2031-01-01 10:00:00')"),
                           {QLatin1String(kOwner), QString::fromStdString(chen.hrId)}));
    ASSERT_TRUE(serverExec(
        QStringLiteral("INSERT INTO share_message_resume (msg_id, resume_id) VALUES ('sm-files', ?)"), {zhaoMin}));
    EXPECT_TRUE(reads(identity(chen), source)) << "shared";
    ASSERT_TRUE(serverExec(QStringLiteral("UPDATE share_message SET del_flag = '1' WHERE id = 'sm-files'")));
    read = 0;
    for (const QString& path : privateFiles)
        read += reads(identity(chen), path) ? 1 : 0;
    EXPECT_EQ(0, read) << "of the files of a withdrawn share";

    const QString name = QStringLiteral("temp/00112233445566778899aabbccddeeff.png");
    const QString upload = QStringLiteral("/httpd/") + name;
    const QByteArray picture = "picture";
    ASSERT_EQ(CURLE_OK, ftp(demo.first, demo.second, upload, &picture).code);
    const char* const verbs[] = {"MDTM", "MLST", "STAT"};
    const auto anyRead = [&](const std::pair<QString, QString>& who) {
        QStringList through;
        if (ftp(who.first, who.second, upload).body == picture)
            through << QStringLiteral("RETR");
        for (const char* verb : verbs)
            if (ftp(who.first, who.second, QStringLiteral("/"), nullptr,
                    QLatin1String(verb) + QLatin1Char(' ') + upload)
                    .code
                == CURLE_OK)
                through << QLatin1String(verb);
        return through.join(QLatin1Char(' ')).toStdString();
    };
    EXPECT_EQ("RETR MDTM MLST STAT", anyRead(demo)) << "the uploader";
    for (const auto& other : {identity(chen), identity(sub), identity(rival)})
        EXPECT_EQ("", anyRead(other)) << other.first.toStdString() << " before any resume owns it";

    // hr_chen names it in his resume: it stays hr_demo's.
    ResumeRecord naming;
    naming.resumeName = naming.jobSeekerVo.name = "钱某";
    naming.photoPath = upload.toStdString();
    ASSERT_EQ("导入成功", saveAs(chen, "hr_chen", "k5000000-0000-4000-8000-000000000020", naming));
    EXPECT_EQ("", anyRead(identity(chen))) << "named in hr_chen's resume";
    // hr_demo's own resume takes it, as the client names an upload: his
    // group's member reads it through that resume; others still do not.
    ResumeRecord own;
    own.resumeName = own.jobSeekerVo.name = "孙某";
    own.photoPath = QStringLiteral("ftp://127.0.0.1:%1/httpd/%2").arg(s_ftpPort).arg(name).toStdString();
    ImportResumeResultRecord saved;
    saved.resumeVo = own;
    ASSERT_TRUE(calls->talentpoolCall().saveResumeByImport(kOwner, seeded('k', 8).toStdString(), "", "", saved));
    ASSERT_EQ("导入成功", saved.description);
    EXPECT_EQ("RETR MDTM MLST STAT", anyRead(identity(sub))) << "through hr_demo's resume";
    EXPECT_EQ("", anyRead(identity(chen)));
    EXPECT_EQ("", anyRead(identity(rival)));

    // His group's new logo is shown to every login once the group names it.
    const QString logo = QStringLiteral("/httpd/temp/0f1e2d3c4b5a69788796a5b4c3d2e1f0.png");
    ASSERT_EQ(CURLE_OK, ftp(demo.first, demo.second, logo, &picture).code);
    EXPECT_NE(CURLE_OK, ftp(rival.hrId.c_str(), rival.uploadSecret.c_str(), logo).code);
    ASSERT_EQ(0, center->updateGroupDetail(QStringLiteral("171006120000821"),
                                           QStringLiteral("ftp://127.0.0.1:%1%2").arg(s_ftpPort).arg(logo),
                                           QStringLiteral("招聘交流群"), {}));
    EXPECT_EQ(picture, ftp(rival.hrId.c_str(), rival.uploadSecret.c_str(), logo).body);
}

// A logout ends every open door of its login: a file connection opened
// before it reads, writes and keeps alive nothing after it.
TEST_F(CenterPoolStandin, ALogoutClosesTheLoginsOpenFileConnections)
{
    const QString demo = QLatin1String(kOwner),
                  secret = QString::fromStdString(center->loginUserRecord()->user.uploadSecret);
    const QString licence = QStringLiteral("/httpd/company/a0000000-0000-4000-8000-000000000001_license"),
                  source = QStringLiteral("/httpd/rsm/source/赵敏简历.html"),
                  upload = QStringLiteral("/httpd/temp/ffeeddccbbaa99887766554433221100.png");
    const QByteArray picture = "picture";
    CURL* curl = curl_easy_init();
    const FtpReply first = ftpOn(curl, demo, secret, licence);
    ASSERT_EQ(CURLE_OK, first.code);
    const FtpReply reused = ftpOn(curl, demo, secret, source);
    ASSERT_EQ(CURLE_OK, reused.code);
    ASSERT_LT(reused.connects, first.connects) << "the control connection stayed open";
    stopCenter(); // the client's logout
    EXPECT_FALSE(ftpOn(curl, demo, secret, QStringLiteral("/"), nullptr, QStringLiteral("NOOP")).code == CURLE_OK)
        << "kept alive";
    EXPECT_NE(CURLE_OK, ftpOn(curl, demo, secret, licence).code);
    EXPECT_NE(CURLE_OK, ftpOn(curl, demo, secret, source).code);
    EXPECT_NE(CURLE_OK, ftpOn(curl, demo, secret, upload, &picture).code);
    curl_easy_cleanup(curl);
    EXPECT_FALSE(QFile::exists(s_ftp->root() + upload));
}

// A login's file identity lasts as long as its session. Newer logins end
// the account's least recently used session, and that one's identity goes,
// not the oldest issued (the client's, still in use); a restart of the
// platform ends them all, and the client, logged in again by itself,
// uploads with its new identity.
TEST_F(CenterPoolStandin, AFileIdentityLastsAsLongAsItsSession)
{
    const std::string url = s_server->url("/common/services/AccountService");
    const auto works = [](const std::string& secret) {
        return ftp(QLatin1String(kOwner), QString::fromStdString(secret), QStringLiteral("/")).code == CURLE_OK;
    };
    const std::string own = center->loginUserRecord()->user.uploadSecret;
    std::vector<qk::test::LoginAnswer> others;
    for (int i = 0; i < 9; ++i)
        others.push_back(qk::test::loginAnswer(url, "hr_demo"));
    ASSERT_EQ(0, center->checkServerConnection()); // used after the others
    const qk::test::LoginAnswer newest = qk::test::loginAnswer(url, "hr_demo");
    ASSERT_FALSE(newest.uploadSecret.empty());
    EXPECT_TRUE(works(own)) << "the client's session lives";
    EXPECT_FALSE(works(others.front().uploadSecret)) << "the session the newest login ended";
    EXPECT_TRUE(works(others.back().uploadSecret));
    EXPECT_TRUE(works(newest.uploadSecret));

    ASSERT_TRUE(s_server->restart()) << s_server->errorOutput().constData();
    EXPECT_FALSE(works(own)) << "after a restart";
    EXPECT_FALSE(works(newest.uploadSecret)) << "after a restart";
    ASSERT_EQ(0, center->syncUserData(nullptr, noProgress));
    ASSERT_EQ(1, center->sessionRenewals());
    const QString local = app.filePath(QStringLiteral("renewed.txt"));
    {
        QFile f(local);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("renewed");
    }
    QString unused;
    const QString remote = QStringLiteral("/import/2031-1-2(1-1-1-1)/renewed.txt");
    EXPECT_EQ(0, center->uploadFile(remote, local, TransferResumeFile, nullptr, unused));
    EXPECT_TRUE(QFile::exists(s_ftp->root() + QStringLiteral("/users/") + QLatin1String(kOwner) + remote));
}

// An upload the file server refuses because the login's session ended
// renews the session once and goes with the new identity, even when no
// call renewed it before (right after a platform restart). One that newer
// logins ended is not taken back from them: the upload fails and nothing
// is renewed.
TEST_F(CenterPoolStandin, AnUploadRefusedForAnEndedLoginRenewsItOnceUnlessNewerLoginsEndedIt)
{
    const std::string url = s_server->url("/common/services/AccountService");
    struct Case
    {
        const char* what;
        bool restart; // else: newer logins end the client's session
    };
    for (const Case c : {Case{"a platform restart", true}, Case{"newer logins", false}}) {
        SCOPED_TRACE(c.what);
        if (!center) {
            ASSERT_NO_FATAL_FAILURE(startOnline("hr_demo", "demo1234"));
        }
        const std::string before = center->loginUserRecord()->user.uploadSecret;
        std::vector<qk::test::LoginAnswer> newer;
        if (c.restart) {
            ASSERT_TRUE(s_server->restart()) << s_server->errorOutput().constData();
        } else {
            for (int i = 0; i < 10; ++i)
                newer.push_back(qk::test::loginAnswer(url, "hr_demo"));
        }
        ASSERT_NE(CURLE_OK, ftp(QLatin1String(kOwner), QString::fromStdString(before), QStringLiteral("/")).code);
        const QString local = app.filePath(QStringLiteral("at-once.txt"));
        {
            QFile f(local);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("at once");
        }
        QString unused;
        const QString remote = QStringLiteral("/import/2031-1-3(1-1-1-1)/at-once-%1.txt").arg(c.restart ? 1 : 2);
        const QString stored = s_ftp->root() + QStringLiteral("/users/") + QLatin1String(kOwner) + remote;
        const int rc = center->uploadFile(remote, local, TransferResumeFile, nullptr, unused);
        if (c.restart) {
            EXPECT_EQ(0, rc);
            EXPECT_TRUE(QFile::exists(stored));
            EXPECT_EQ(1, center->sessionRenewals());
        } else {
            EXPECT_EQ(-1, rc);
            EXPECT_FALSE(QFile::exists(stored));
            EXPECT_EQ(0, center->sessionRenewals());
            for (const auto& n : newer)
                EXPECT_EQ(CURLE_OK,
                          ftp(QLatin1String(kOwner), QString::fromStdString(n.uploadSecret), QStringLiteral("/")).code)
                    << "a newer login's identity lives";
        }
        stopCenter();
    }
}

namespace {

// A transfer of its own thread, slowed so that it is still running when
// the test ends its login.
struct SlowTransfer
{
    std::atomic<long long> moved{0};
    CURLcode code = CURLE_OK;
    std::string trace;
};

int keepTrace(CURL*, curl_infotype type, char* data, size_t size, void* out)
{
    if (type == CURLINFO_TEXT || type == CURLINFO_HEADER_IN || type == CURLINFO_HEADER_OUT) {
        auto* t = static_cast<SlowTransfer*>(out);
        t->trace += QDateTime::currentDateTimeUtc().toString("hh:mm:ss.zzz ").toStdString();
        t->trace += type == CURLINFO_TEXT ? "* " : type == CURLINFO_HEADER_IN ? "< " : "> ";
        const std::string line(data, size);
        if (type == CURLINFO_HEADER_OUT && line.rfind("PASS", 0) == 0) // the secret stays out of the output
            t->trace += line.find_first_not_of(" \r\n", 4) == std::string::npos ? "PASS (empty)\n" : "PASS ****\n";
        else
            t->trace += line;
    }
    return 0;
}

size_t slowIn(char* data, size_t size, size_t count, void* out)
{
    static_cast<SlowTransfer*>(out)->moved += (long long)(size * count);
    (void)data;
    return size * count;
}

size_t slowOut(char* buffer, size_t size, size_t count, void* in)
{
    const size_t n = size * count;
    std::memset(buffer, 'u', n);
    static_cast<SlowTransfer*>(in)->moved += (long long)n;
    return n;
}

} // namespace

// A transfer in progress when its login ends (a logout, or a restart of the
// platform, which ends every session) is cut at once, not run to its end
// or its time limit, and what an upload had stored so far is not kept.
TEST_F(CenterPoolStandin, ALoginsEndCutsItsTransfersInProgress)
{
    const QString own = s_ftp->root() + QStringLiteral("/users/") + QLatin1String(kOwner);
    ASSERT_TRUE(QDir().mkpath(own));
    const long long size = 64LL << 20;
    {
        QFile big(own + QStringLiteral("/big.bin"));
        ASSERT_TRUE(big.open(QIODevice::WriteOnly));
        ASSERT_TRUE(big.resize(size));
    }
    struct Case
    {
        const char* what;
        QString path, stored; // stored: where an upload lands
        bool restart;
    };
    const Case cases[] = {
        {"a download at a logout", QStringLiteral("/big.bin"), QString(), false},
        {"a new upload at a logout", QStringLiteral("/httpd/temp/aabbccddeeff00112233445566778899.png"),
         s_ftp->root() + QStringLiteral("/httpd/temp/aabbccddeeff00112233445566778899.png"), false},
        {"an upload at a restart", QStringLiteral("/cut.bin"), own + QStringLiteral("/cut.bin"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!center) {
            ASSERT_NO_FATAL_FAILURE(startOnline("hr_demo", "demo1234"));
        }
        const QByteArray secret = QByteArray::fromStdString(center->loginUserRecord()->user.uploadSecret);
        // The file server's write at the previous end may fall into this login.
        ASSERT_FALSE(secret.isEmpty()) << "the login brought its upload identity";
        const QByteArray url = "ftp://127.0.0.1:" + QByteArray::number(s_ftpPort)
                               + QUrl::toPercentEncoding(c.path, "/");
        SlowTransfer t;
        std::thread run([&] {
            CURL* curl = curl_easy_init();
            curl_easy_setopt(curl, CURLOPT_URL, url.constData());
            curl_easy_setopt(curl, CURLOPT_USERNAME, kOwner);
            curl_easy_setopt(curl, CURLOPT_PASSWORD, secret.constData());
            curl_easy_setopt(curl, CURLOPT_TIMEOUT, 60L);
            curl_easy_setopt(curl, CURLOPT_VERBOSE, 1L);
            curl_easy_setopt(curl, CURLOPT_DEBUGFUNCTION, keepTrace);
            curl_easy_setopt(curl, CURLOPT_DEBUGDATA, &t);
            if (c.stored.isEmpty()) {
                curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, slowIn);
                curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
                curl_easy_setopt(curl, CURLOPT_MAX_RECV_SPEED_LARGE, curl_off_t(256 << 10));
            } else {
                curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
                curl_easy_setopt(curl, CURLOPT_READFUNCTION, slowOut);
                curl_easy_setopt(curl, CURLOPT_READDATA, &t);
                curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(size));
                curl_easy_setopt(curl, CURLOPT_MAX_SEND_SPEED_LARGE, curl_off_t(256 << 10));
            }
            t.code = curl_easy_perform(curl);
            curl_easy_cleanup(curl);
        });
        const bool started = waitUntil([&] { return t.moved > 0 && (c.stored.isEmpty() || QFile::exists(c.stored)); },
                                       30000);
        if (c.restart)
            EXPECT_TRUE(s_server->restart()) << s_server->errorOutput().constData();
        else
            stopCenter(); // the client's logout
        run.join();
        ASSERT_TRUE(started) << t.trace << "code " << t.code << ", moved " << t.moved << ", at "
                             << QDateTime::currentDateTimeUtc().toString("hh:mm:ss.zzz").toStdString();
        if (c.restart)
            stopCenter();
        EXPECT_NE(CURLE_OK, t.code);
        EXPECT_NE(CURLE_OPERATION_TIMEDOUT, t.code) << "it ran on";
        EXPECT_LT(t.moved, size);
        if (!c.stored.isEmpty()) {
            EXPECT_FALSE(QFile::exists(c.stored)) << "the cut upload is not kept";
        }
    }
    if (!center) {
        ASSERT_NO_FATAL_FAILURE(startOnline("hr_demo", "demo1234"));
    }
}

namespace {

// A control connection of its own to the file server, from a loopback
// address of the test's choosing.
class RawFtp
{
public:
    // receiveBuffer: a small one makes a download that is not read stall.
    RawFtp(const char* from, int port, int receiveBuffer = 0)
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        if (m_fd >= 0 && receiveBuffer > 0)
            ::setsockopt(m_fd, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        ::inet_pton(AF_INET, from, &a.sin_addr);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(quint16(port));
        ::inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
        if (m_fd < 0 || ::bind(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0
            || ::connect(m_fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0)
            close();
    }
    ~RawFtp() { close(); }
    RawFtp(const RawFtp&) = delete;
    RawFtp& operator=(const RawFtp&) = delete;

    bool open() const { return m_fd >= 0; }
    int fd() const { return m_fd; }
    void close()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }
    void send(const std::string& command)
    {
        const std::string line = command + "\r\n";
        if (m_fd >= 0 && ::send(m_fd, line.data(), line.size(), MSG_NOSIGNAL) != ssize_t(line.size()))
            close();
    }
    // The next answer line; empty once the server closed the connection,
    // or when nothing came within the wait.
    std::string line(int waitMs = 30000)
    {
        for (;;) {
            const std::size_t end = m_in.find("\r\n");
            if (end != std::string::npos) {
                const std::string line = m_in.substr(0, end);
                m_in.erase(0, end + 2);
                return line;
            }
            pollfd p{m_fd, POLLIN, 0};
            if (m_fd < 0 || ::poll(&p, 1, waitMs) != 1)
                return std::string();
            char buffer[512];
            const ssize_t n = ::recv(m_fd, buffer, sizeof buffer, 0);
            if (n <= 0) {
                close();
                return std::string();
            }
            m_in.append(buffer, std::size_t(n));
        }
    }
    // Whether an answer line waits to be read.
    bool answered()
    {
        pollfd p{m_fd, POLLIN, 0};
        return !m_in.empty() || (m_fd >= 0 && ::poll(&p, 1, 0) == 1);
    }
    // USER and PASS: the answer to the password.
    std::string logIn(const std::string& user, const std::string& password)
    {
        send("USER " + user);
        if (line().rfind("331", 0) != 0)
            return std::string();
        send("PASS " + password);
        return line();
    }

private:
    int m_fd = -1;
    std::string m_in;
};

} // namespace

// Nobody fills the file server. One address holds 16 connections (of 600
// that never log in each newcomer gets in, the quietest of the address
// making room, and every other login gets in), one login's identity 8
// (from any addresses, its 9th is refused while the others stay open),
// and a connection that has not logged in is closed after a while,
// however often it sends NOOP.
TEST_F(CenterPoolStandin, OneAddressOrOneLoginCannotFillTheFileServer)
{
    const std::string demo = kOwner, demoSecret = center->loginUserRecord()->user.uploadSecret;
    std::deque<std::unique_ptr<RawFtp>> held;
    QElapsedTimer sinceFilled; // the held ones were let in after this
    sinceFilled.start();
    int welcomed = 0, madeRoom = 0;
    for (int i = 0; i < 600; ++i) {
        auto c = std::make_unique<RawFtp>("127.0.0.2", s_ftpPort);
        ASSERT_TRUE(c->open()) << i;
        welcomed += c->line().rfind("220", 0) == 0;
        held.push_back(std::move(c));
        if (held.size() > 16) { // the oldest, quietest of them, went
            madeRoom += held.front()->line(5000) == "421 Too many connections; this quiet one makes room.";
            held.pop_front();
        }
    }
    EXPECT_EQ(600, welcomed);
    EXPECT_EQ(600 - 16, madeRoom);
    int in = 0;
    for (int i = 0; i < 12; ++i)
        in += ftp(QString::fromStdString(demo), QString::fromStdString(demoSecret), QStringLiteral("/")).code
              == CURLE_OK;
    EXPECT_EQ(12, in) << "logins of others while one address holds what it may";

    const qk::test::LoginAnswer rival = qk::test::loginAnswer(s_server->url("/common/services/AccountService"),
                                                              "hr_rival");
    ASSERT_FALSE(rival.uploadSecret.empty());
    std::vector<std::unique_ptr<RawFtp>> rivals;
    std::map<std::string, int> answers;
    for (int i = 0; i < 12; ++i) {
        const std::string from = "127.0.1." + std::to_string(10 + i);
        rivals.push_back(std::make_unique<RawFtp>(from.c_str(), s_ftpPort));
        ASSERT_EQ("220", rivals.back()->line().substr(0, 3)) << from;
        ++answers[rivals.back()->logIn(rival.hrId, rival.uploadSecret).substr(0, 3)];
    }
    EXPECT_EQ(8, answers["230"]);
    EXPECT_EQ(4, answers["421"]);
    EXPECT_EQ(CURLE_OK, ftp(QString::fromStdString(demo), QString::fromStdString(demoSecret), QStringLiteral("/")).code)
        << "another login";
    rivals.front()->close(); // one of the eight goes: room for one more
    bool again = false;
    for (int i = 0; i < 100 && !again; ++i) { // the server sees the close soon
        RawFtp next("127.0.1.30", s_ftpPort);
        next.line();
        again = next.logIn(rival.hrId, rival.uploadSecret).rfind("230", 0) == 0;
    }
    EXPECT_TRUE(again);

    // Those that never logged in are closed, NOOP or not; logged-in ones
    // stay. NOOPs go while the held ones are young (each is answered
    // before the next, so none is on its way when the server closes).
    int timedOut = 0;
    while (sinceFilled.elapsed() < 8000) {
        for (const auto& c : held) {
            c->send("NOOP");
            EXPECT_EQ("200", c->line().substr(0, 3)) << "not yet closed";
        }
        pollfd p{held.front()->fd(), POLLIN, 0};
        ::poll(&p, 1, 1000); // a second between rounds
    }
    for (const auto& c : held) // within a minute of their start, all told
        timedOut += c->line(int(std::max<qint64>(60000 - sinceFilled.elapsed(), 0))) == "421 Login timed out.";
    EXPECT_EQ(16, timedOut);
    rivals[1]->send("NOOP");
    EXPECT_EQ("200", rivals[1]->line().substr(0, 3)) << "a logged-in connection stays";
}

// An address its clients share (an office behind one, every client of a
// machine) keeps none of its logins off the file server: neither 16
// connections of it that never log in, each opened again as soon as it
// is closed, nor two logins' 8 connections each kept busy with NOOPs.
// Each newcomer makes room among the address's own, the quietest of those
// that have not logged in first.
TEST_F(CenterPoolStandin, AFullAddressKeepsNoneOfItsLoginsOut)
{
    const char* const shared = "127.0.0.9";
    const std::string url = s_server->url("/common/services/AccountService");
    const qk::test::LoginAnswer sub = qk::test::loginAnswer(url, "hr_sub"),
                                rival = qk::test::loginAnswer(url, "hr_rival");
    const std::string demo = kOwner, demoSecret = center->loginUserRecord()->user.uploadSecret;
    ASSERT_FALSE(sub.uploadSecret.empty() || rival.uploadSecret.empty());

    std::vector<std::unique_ptr<RawFtp>> silent;
    const auto fillSilently = [&] { // again, whatever went
        silent.erase(std::remove_if(silent.begin(), silent.end(), [](const auto& c) { return c->answered(); }),
                     silent.end());
        while (silent.size() < 16) {
            silent.push_back(std::make_unique<RawFtp>(shared, s_ftpPort));
            ASSERT_EQ("220", silent.back()->line().substr(0, 3));
        }
    };
    const auto logsIn = [&](const std::string& user, const std::string& secret) {
        RawFtp c(shared, s_ftpPort);
        return c.line().rfind("220", 0) == 0 && c.logIn(user, secret).rfind("230", 0) == 0;
    };
    int in = 0;
    for (int i = 0; i < 15; ++i) {
        ASSERT_NO_FATAL_FAILURE(fillSilently());
        in += logsIn(demo, demoSecret);
    }
    EXPECT_EQ(15, in) << "logins from the address its silent connections fill";
    silent.clear();

    std::vector<std::unique_ptr<RawFtp>> busy; // two logins' eight each
    for (const qk::test::LoginAnswer* login : {&sub, &rival})
        for (int i = 0; i < 8; ++i) {
            busy.push_back(std::make_unique<RawFtp>(shared, s_ftpPort));
            ASSERT_EQ("220", busy.back()->line().substr(0, 3));
            ASSERT_EQ("230", busy.back()->logIn(login->hrId, login->uploadSecret).substr(0, 3));
        }
    in = 0;
    for (int i = 0; i < 15; ++i) {
        for (const auto& c : busy)
            if (c->open() && !c->answered())
                c->send("NOOP");
        in += logsIn(demo, demoSecret);
        for (auto& c : busy) { // each answered; one that made room was told so and closed
            if (!c->open())
                continue;
            const std::string answer = c->line();
            if (answer.rfind("421", 0) == 0) {
                c->close();
            } else {
                EXPECT_EQ("200", answer.substr(0, 3));
            }
        }
    }
    EXPECT_EQ(15, in) << "logins from the address two logins' busy connections fill";
}

// Many addresses of one network fill the server all the same, here with
// the settings' account (whose password every client holds), kept with
// NOOPs: nobody is refused for it. Each newcomer, a login or the settings'
// account, gets in, the quietest of those held making room.
TEST_F(CenterPoolStandin, ManyAddressesFillingTheFileServerKeepNobodyOut)
{
    const QString demo = QLatin1String(kOwner),
                  demoSecret = QString::fromStdString(center->loginUserRecord()->user.uploadSecret);
    std::vector<std::unique_ptr<RawFtp>> held;
    for (int a = 1; a <= 40; ++a)
        for (int i = 0; i < 16; ++i) {
            const std::string from = "127.0.6." + std::to_string(a);
            auto c = std::make_unique<RawFtp>(from.c_str(), s_ftpPort);
            ASSERT_TRUE(c->open()) << from;
            if (c->line().rfind("220", 0) == 0 && c->logIn("hrftp", "ftp-pw").rfind("230", 0) == 0)
                held.push_back(std::move(c));
        }
    ASSERT_GE(held.size(), 500u) << "the server was filled";
    for (const auto& c : held)
        c->send("NOOP");
    int in = 0;
    for (int i = 0; i < 12; ++i)
        in += ftp(demo, demoSecret, QStringLiteral("/")).code == CURLE_OK;
    EXPECT_EQ(12, in) << "logins while the server is full";
    EXPECT_EQ(CURLE_OK, ftp(QStringLiteral("hrftp"), QStringLiteral("ftp-pw"), QStringLiteral("/")).code)
        << "the settings' account too";

    // The same with downloads of a public file that nobody reads: each a
    // transfer under way for ever.
    held.clear();
    ASSERT_TRUE(QDir().mkpath(s_ftp->root() + QStringLiteral("/update")));
    QFile package(s_ftp->root() + QStringLiteral("/update/held.bin"));
    ASSERT_TRUE(package.open(QIODevice::WriteOnly));
    ASSERT_EQ(8 << 20, package.write(QByteArray(8 << 20, 'p')));
    package.close();
    std::vector<std::unique_ptr<RawFtp>> downloads;
    for (int a = 1; a <= 40; ++a)
        for (int i = 0; i < 16; ++i) {
            const std::string from = "127.0.7." + std::to_string(a);
            auto c = std::make_unique<RawFtp>(from.c_str(), s_ftpPort);
            if (c->line().rfind("220", 0) != 0 || c->logIn("hrftp", "ftp-pw").rfind("230", 0) != 0)
                continue;
            c->send("PASV");
            const std::string passive = c->line();
            int h[4] = {}, p[2] = {};
            const std::size_t open = passive.find('(');
            if (open == std::string::npos
                || std::sscanf(passive.c_str() + open, "(%d,%d,%d,%d,%d,%d)", &h[0], &h[1], &h[2], &h[3], &p[0], &p[1])
                       != 6)
                continue;
            auto d = std::make_unique<RawFtp>(from.c_str(), p[0] * 256 + p[1], 4096);
            if (!d->open())
                continue;
            c->send("RETR /update/held.bin");
            held.push_back(std::move(c));
            downloads.push_back(std::move(d));
        }
    ASSERT_GE(held.size(), 250u) << "the server was filled";
    in = 0;
    for (int i = 0; i < 12; ++i)
        in += ftp(demo, demoSecret, QStringLiteral("/")).code == CURLE_OK;
    EXPECT_EQ(12, in) << "logins while downloads nobody reads fill the server";
    held.clear();
    downloads.clear();
    QFile::remove(package.fileName());
}

// What one login holds on the file server is bounded: an upload at 16 MiB
// (the client's 10 MB import still goes), its new uploads that no resume
// owns at 64 MiB (one a resume took counts no more); such an upload left
// for a day goes, and another login's room is its own.
TEST_F(CenterPoolStandin, AnUploadAndALoginsUnclaimedTempSpaceAreBounded)
{
    const QString demo = QLatin1String(kOwner),
                  secret = QString::fromStdString(center->loginUserRecord()->user.uploadSecret);
    const auto temp = [](int n) {
        return QStringLiteral("/httpd/temp/7e577e577e577e577e577e577e577e%1.png").arg(n, 2, 10, QLatin1Char('0'));
    };
    const QByteArray tooLarge((16 << 20) + 1, 'x'), large(15 << 20, 'y'), small(1000, 'z');
    EXPECT_NE(CURLE_OK, ftp(demo, secret, temp(0), &tooLarge).code);
    EXPECT_FALSE(QFile::exists(s_ftp->root() + temp(0))) << "a cut upload is not kept";
    EXPECT_NE(CURLE_OK, ftp(demo, secret, QStringLiteral("/own.bin"), &tooLarge).code) << "in the login's own folder";
    EXPECT_FALSE(QFile::exists(s_ftp->root() + QStringLiteral("/users/") + demo + QStringLiteral("/own.bin")));

    const QString local = app.filePath(QStringLiteral("十兆.doc"));
    {
        QFile f(local);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(10240LL * 1024)); // the largest file an import takes
    }
    QString unused;
    const QString remote = QStringLiteral("/import/2031-1-4(1-1-1-1)/十兆.doc");
    EXPECT_EQ(0, center->uploadFile(remote, local, TransferResumeFile, nullptr, unused));
    EXPECT_EQ(10240LL * 1024, QFileInfo(s_ftp->root() + QStringLiteral("/users/") + demo + remote).size());
    // One past the bound is refused, and the client says why.
    const QString over = app.filePath(QStringLiteral("过大.doc"));
    {
        QFile f(over);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize((16 << 20) + 1));
    }
    const QString overRemote = QStringLiteral("/import/2031-1-4(1-1-1-2)/过大.doc");
    EXPECT_EQ(-1, center->uploadFile(overRemote, over, TransferResumeFile, nullptr, unused));
    EXPECT_EQ(QStringLiteral("文件超过平台允许的大小"), center->getLastError());
    EXPECT_FALSE(QFileInfo::exists(s_ftp->root() + QStringLiteral("/users/") + demo + overRemote));

    for (int i = 1; i <= 4; ++i)
        ASSERT_EQ(CURLE_OK, ftp(demo, secret, temp(i), &large).code) << i;
    EXPECT_NE(CURLE_OK, ftp(demo, secret, temp(5), &large).code) << "past 64 MiB";
    EXPECT_FALSE(QFile::exists(s_ftp->root() + temp(5)));
    const qk::test::LoginAnswer rival = qk::test::loginAnswer(s_server->url("/common/services/AccountService"),
                                                              "hr_rival");
    EXPECT_EQ(
        CURLE_OK,
        ftp(QString::fromStdString(rival.hrId), QString::fromStdString(rival.uploadSecret), temp(20), &large).code)
        << "another login's room";

    // A resume takes the first: room again.
    ResumeRecord own;
    own.resumeName = own.jobSeekerVo.name = "钱某";
    own.photoPath = QStringLiteral("ftp://127.0.0.1:%1%2").arg(s_ftpPort).arg(temp(1)).toStdString();
    ImportResumeResultRecord saved;
    saved.resumeVo = own;
    ASSERT_TRUE(calls->talentpoolCall().saveResumeByImport(kOwner, seeded('k', 8).toStdString(), "", "", saved));
    ASSERT_EQ("导入成功", saved.description);
    EXPECT_EQ(CURLE_OK, ftp(demo, secret, temp(5), &large).code) << "the resume's counts no more";

    // Two of them, left untaken for two days, and the resume's.
    const QDateTime old = QDateTime::currentDateTime().addDays(-2);
    for (int i : {1, 2}) {
        QFile f(s_ftp->root() + temp(i));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(old, QFileDevice::FileModificationTime));
    }
    EXPECT_EQ(CURLE_OK, ftp(demo, secret, temp(6), &small).code);
    EXPECT_FALSE(QFile::exists(s_ftp->root() + temp(2))) << "an upload nobody took, after a day";
    EXPECT_TRUE(serverRows(QStringLiteral("SELECT hr_id FROM file_owner WHERE path = ?"), {temp(2).mid(7)}).empty());
    EXPECT_TRUE(QFile::exists(s_ftp->root() + temp(1))) << "the resume's stays";
    for (int i : {3, 4, 5, 6})
        ftp(demo, secret, QStringLiteral("/"), nullptr, QStringLiteral("DELE ") + temp(i));
}

// All of a login's files together hold 1 GiB at most, wherever they are:
// its own folder, where its imports go, and its uploads in /httpd/temp, a
// resume's as much as one nobody took, so that a resume taking each upload
// frees no room. What it imported earlier counts (a sparse file stands for
// it here); a deleted file frees its room, and another login's is its own.
TEST_F(CenterPoolStandin, AllOfALoginsFilesTogetherAreBounded)
{
    UserRecord fresh;
    fresh.accountName = "hr_space";
    fresh.password = "space1234";
    SoapExceptionRecord error;
    ASSERT_TRUE(calls->accountCall().registerUser(fresh, error)) << error.errorMessage;
    stopCenter();
    ASSERT_NO_FATAL_FAILURE(startOnline("hr_space", "space1234"));
    const QString user = QString::fromStdString(center->loginUserRecord()->user.userId),
                  secret = QString::fromStdString(center->loginUserRecord()->user.uploadSecret);
    ASSERT_FALSE(user.isEmpty() || secret.isEmpty());
    TalentCatalogRecord catalogue;
    catalogue.id = createUuidString().toStdString();
    catalogue.hrId = catalogue.lastModifyBy = user.toStdString();
    catalogue.catalogName = "空间";
    ASSERT_TRUE(calls->talentpoolCall().createTalentCatalog(catalogue));

    const QString home = s_ftp->root() + QStringLiteral("/users/") + user;
    ASSERT_EQ(CURLE_OK, ftp(user, secret, QStringLiteral("/")).code);
    ASSERT_TRUE(QDir().mkpath(home + QStringLiteral("/import/earlier")));
    QFile earlier(home + QStringLiteral("/import/earlier/old.doc"));
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    ASSERT_TRUE(earlier.resize((qint64(1) << 30) - (40 << 20))); // 40 MiB of room left, less its two folders
    earlier.close();

    const auto temp = [](int n) {
        return QStringLiteral("/httpd/temp/5e5e5e5e5e5e5e5e5e5e5e5e5e5e5e%1.png").arg(n, 2, 10, QLatin1Char('0'));
    };
    const QByteArray large(15 << 20, 'y'), small(1000, 'z');
    EXPECT_EQ(CURLE_OK, ftp(user, secret, QStringLiteral("/a.doc"), &large).code);
    ASSERT_EQ(CURLE_OK, ftp(user, secret, temp(1), &large).code);
    ResumeRecord own;
    own.resumeName = own.jobSeekerVo.name = "孙某";
    own.photoPath = QStringLiteral("ftp://127.0.0.1:%1%2").arg(s_ftpPort).arg(temp(1)).toStdString();
    ImportResumeResultRecord saved;
    saved.resumeVo = own;
    ASSERT_TRUE(calls->talentpoolCall().saveResumeByImport(user.toStdString(), catalogue.id, "", "", saved));
    ASSERT_EQ("导入成功", saved.description);

    EXPECT_NE(CURLE_OK, ftp(user, secret, temp(2), &large).code) << "the resume's upload still counts";
    EXPECT_FALSE(QFile::exists(s_ftp->root() + temp(2)));
    EXPECT_NE(CURLE_OK, ftp(user, secret, QStringLiteral("/b.doc"), &large).code) << "in the own folder";
    EXPECT_FALSE(QFile::exists(home + QStringLiteral("/b.doc")));
    EXPECT_EQ(CURLE_OK, ftp(user, secret, QStringLiteral("/c.doc"), &small).code) << "what is left";
    const QString otherUser = QLatin1String(kOwner);
    const QString otherSecret = QString::fromStdString(
        qk::test::loginAnswer(s_server->url("/common/services/AccountService"), "hr_demo").uploadSecret);
    EXPECT_EQ(CURLE_OK, ftp(otherUser, otherSecret, temp(3), &large).code) << "another login's room";
    ftp(otherUser, otherSecret, QStringLiteral("/"), nullptr, QStringLiteral("DELE ") + temp(3));

    ftp(user, secret, QStringLiteral("/"), nullptr, QStringLiteral("DELE /a.doc"));
    EXPECT_EQ(CURLE_OK, ftp(user, secret, QStringLiteral("/b.doc"), &large).code) << "room again";
    QFile::remove(earlier.fileName());
}

// Nobody fills the platform's disk: below its reserve of free space the
// file server takes no upload, and an upload that reaches the reserve is
// cut and not kept, as one the full disk itself cuts (a server without a
// reserve, on the same small disk). A refused or cut append leaves the
// file as it was, and a STOR refused over a file leaves that file too.
TEST_F(CenterPoolStandin, UploadsLeaveTheDisksReserveFree)
{
    QTemporaryDir place;
    const QString small = place.filePath(QStringLiteral("small"));
    qk::test::FullDisk disk(small, 12 << 20);
    if (!disk.mounted())
        GTEST_SKIP() << "no right to mount a small file system here";
    const qint64 reserve = 4 << 20;
    ASSERT_TRUE(QDir().mkpath(small + QStringLiteral("/kept")) && QDir().mkpath(small + QStringLiteral("/tight")));
    FtpTestServer kept(QStringLiteral("hrftp"), QStringLiteral("ftp-pw"),
                       {QStringLiteral("--platform-rules"), QStringLiteral("--root"), small + QStringLiteral("/kept"),
                        QStringLiteral("--disk-reserve"), QString::number(reserve)});
    FtpTestServer tight(QStringLiteral("hrftp"), QStringLiteral("ftp-pw"),
                        {QStringLiteral("--platform-rules"), QStringLiteral("--root"), small + QStringLiteral("/tight"),
                         QStringLiteral("--disk-reserve"), QStringLiteral("0")});
    ASSERT_TRUE(kept.port() > 0 && tight.port() > 0);
    ASSERT_TRUE(kept.usePlatformDatabase(s_server->databasePath()));
    ASSERT_TRUE(tight.usePlatformDatabase(s_server->databasePath()));
    const int suitePort = s_ftpPort;
    const QString demo = QLatin1String(kOwner),
                  secret = QString::fromStdString(center->loginUserRecord()->user.uploadSecret);

    const auto freeBytes = [&] {
        struct statvfs st
        {
        };
        return ::statvfs(small.toLocal8Bit().constData(), &st) == 0 ? qint64(st.f_bavail) * qint64(st.f_frsize)
                                                                    : qint64(-1);
    };
    QFile filler(small + QStringLiteral("/filler"));
    ASSERT_TRUE(filler.open(QIODevice::ReadWrite));
    const auto leaveFree = [&](qint64 bytes) { // real bytes: a sparse file takes no room
        ASSERT_TRUE(filler.resize(0));
        ASSERT_TRUE(filler.seek(0));
        const QByteArray block(64 * 1024, 'f');
        for (qint64 need = freeBytes() - bytes; need > 0; need -= block.size())
            ASSERT_EQ(qint64(std::min<qint64>(need, block.size())),
                      filler.write(block.constData(), std::min<qint64>(need, block.size())));
        ASSERT_TRUE(filler.flush());
    };
    const auto temp = [](int n) {
        return QStringLiteral("/httpd/temp/d15cd15cd15cd15cd15cd15cd15cd1%1.png").arg(n, 2, 10, QLatin1Char('0'));
    };
    const auto content = [](const FtpTestServer& server, const QString& path) {
        QFile f(server.root() + path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
    };
    const QByteArray original(600 * 1024, 'a'), large(3 << 20, 'b'), little(100 * 1024, 'c');
    struct Step
    {
        const char* what;
        const QString path;
        const QByteArray& data;
        bool append;
        long answer;           // 226 taken, 552 refused before any byte, 0 cut on the way
        QByteArray afterwards; // the file then; empty: no file
    };

    const QString own = QStringLiteral("/users/") + demo;
    const auto run = [&](const FtpTestServer& server, std::initializer_list<Step> steps) {
        s_ftpPort = server.port();
        for (const Step& step : steps) {
            SCOPED_TRACE(step.what);
            const qint64 before = freeBytes();
            const FtpReply reply = ftp(demo, secret, step.path, &step.data, QString(), step.append);
            // A cut upload's client may hear of the cut before the reply.
            if (step.answer != 0) {
                EXPECT_EQ(step.answer, reply.response);
            } else {
                EXPECT_NE(CURLE_OK, reply.code);
                EXPECT_NE(226, reply.response);
            }
            const QString at = step.path.startsWith(QLatin1String("/httpd")) ? step.path : own + step.path;
            const QByteArray now = content(server, at);
            EXPECT_TRUE(now == (step.afterwards.isEmpty() ? QByteArray("(missing)") : step.afterwards))
                << "the file holds " << now.size() << " bytes";
            if (&server == &kept) {
                EXPECT_GE(freeBytes(), std::min(before, reserve)) << "an upload taken below the reserve";
            }
        }
    };

    s_ftpPort = kept.port();
    ASSERT_EQ(CURLE_OK, ftp(demo, secret, temp(1), &original).code);
    ASSERT_NO_FATAL_FAILURE(leaveFree(reserve + (1 << 20)));
    run(kept, {
                  Step{"an upload that reaches the reserve", QStringLiteral("/big.doc"), large, false, 0, {}},
                  Step{"an append that reaches it", temp(1), large, true, 0, original},
                  Step{"an upload above it", QStringLiteral("/little.doc"), little, false, 226, little},
              });
    ASSERT_NO_FATAL_FAILURE(leaveFree(reserve - (1 << 20)));
    run(kept, {
                  Step{"a small upload below the reserve", QStringLiteral("/c.doc"), little, false, 552, {}},
                  Step{"one over a file there", temp(1), little, false, 552, original},
                  Step{"an append below it", temp(1), little, true, 552, original},
              });
    EXPECT_NE(CURLE_OK, ftp(demo, secret, QStringLiteral("/"), nullptr, QStringLiteral("MKD newfolder")).code);
    EXPECT_FALSE(QFileInfo::exists(kept.root() + own + QStringLiteral("/newfolder")));

    // The disk itself full, on a server without a reserve.
    ASSERT_NO_FATAL_FAILURE(leaveFree(8 << 20));
    s_ftpPort = tight.port();
    ASSERT_EQ(CURLE_OK, ftp(demo, secret, temp(2), &original).code);
    ASSERT_NO_FATAL_FAILURE(leaveFree(1 << 20));
    run(tight, {
                   Step{"an upload the full disk cuts", QStringLiteral("/big.doc"), large, false, 0, {}},
                   Step{"an append it cuts", temp(2), large, true, 0, original},
               });
    filler.close();
    filler.remove();
    for (const auto& [server, path] : {std::make_pair(&kept, temp(1)), std::make_pair(&tight, temp(2))}) {
        s_ftpPort = server->port();
        ftp(demo, secret, QStringLiteral("/"), nullptr, QStringLiteral("DELE ") + path);
    }
    s_ftpPort = suitePort;
}

// A new upload's name that a live resume owns stays that resume's file:
// with the file gone from the folder, no other login uploads under its name
// (its owner does); the owner's delete frees the name and ends the
// resume's hold on it, so nobody reads what another login uploads there
// next through that resume; a resume really deleted owns no file.
TEST_F(CenterPoolStandin, ANameALiveResumeOwnsIsNobodyElsesToUploadTo)
{
    const std::string url = s_server->url("/common/services/AccountService");
    const qk::test::LoginAnswer sub = qk::test::loginAnswer(url, "hr_sub"),
                                rival = qk::test::loginAnswer(url, "hr_rival");
    ASSERT_FALSE(sub.uploadSecret.empty() || rival.uploadSecret.empty());
    const QString demo = QLatin1String(kOwner),
                  demoSecret = QString::fromStdString(center->loginUserRecord()->user.uploadSecret);
    const auto asSub = [&](const QString& path) {
        return ftp(QString::fromStdString(sub.hrId), QString::fromStdString(sub.uploadSecret), path);
    };
    const auto asRival = [&](const QString& path, const QByteArray* upload) {
        return ftp(QString::fromStdString(rival.hrId), QString::fromStdString(rival.uploadSecret), path, upload);
    };
    const QString name = QStringLiteral("temp/5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a.png"),
                  upload = QStringLiteral("/httpd/") + name;
    const QByteArray picture = "picture", forged = "forged";
    ASSERT_EQ(CURLE_OK, ftp(demo, demoSecret, upload, &picture).code);
    ResumeRecord own;
    own.resumeName = own.jobSeekerVo.name = "周某";
    own.photoPath = QStringLiteral("ftp://127.0.0.1:%1/httpd/%2").arg(s_ftpPort).arg(name).toStdString();
    ImportResumeResultRecord saved;
    saved.resumeVo = own;
    ASSERT_TRUE(calls->talentpoolCall().saveResumeByImport(kOwner, seeded('k', 8).toStdString(), "", "", saved));
    ASSERT_EQ("导入成功", saved.description);
    ASSERT_EQ(picture, asSub(upload).body) << "through hr_demo's resume";

    ASSERT_TRUE(QFile::remove(s_ftp->root() + upload)); // gone from the folder
    EXPECT_NE(CURLE_OK, asRival(upload, &forged).code) << "a live resume owns the name";
    EXPECT_NE(forged, asSub(upload).body);
    EXPECT_EQ(CURLE_OK, ftp(demo, demoSecret, upload, &picture).code) << "its owner puts it back";
    EXPECT_EQ(picture, asSub(upload).body);

    ASSERT_EQ(CURLE_OK, ftp(demo, demoSecret, QStringLiteral("/"), nullptr, QStringLiteral("DELE ") + upload).code);
    EXPECT_TRUE(serverRows(QStringLiteral("SELECT resume_id FROM resume_file WHERE path = ?"), {name}).empty());
    ASSERT_EQ(CURLE_OK, asRival(upload, &forged).code) << "a free name";
    EXPECT_NE(CURLE_OK, asSub(upload).code) << "the resume does not own another's file";

    const QString gone = QStringLiteral("r-really-deleted");
    ASSERT_TRUE(serverExec(QStringLiteral("INSERT INTO resume (id, del_flag) VALUES (?, '0')"), {gone}));
    ASSERT_TRUE(
        serverExec(QStringLiteral("INSERT INTO resume_file (path, resume_id) VALUES ('temp/gone.png', ?)"), {gone}));
    ASSERT_TRUE(serverExec(QStringLiteral("DELETE FROM resume WHERE id = ?"), {gone}));
    EXPECT_TRUE(serverRows(QStringLiteral("SELECT path FROM resume_file WHERE resume_id = ?"), {gone}).empty());
}

// A resume shared to a friend keeps its files for him whatever their
// uploader sends later: hr_demo neither overwrites, appends to nor deletes
// the new upload that his shared resume holds as its photo (it stays
// hr_chen's to read), and a new upload under his imported file's name in
// his own folder leaves the resume's source file as it was imported.
TEST_F(CenterPoolStandin, AFileASharedResumeHoldsStaysWhateverItsUploaderSends)
{
    const QString demo = QLatin1String(kOwner),
                  demoSecret = QString::fromStdString(center->loginUserRecord()->user.uploadSecret);
    const qk::test::LoginAnswer chen = qk::test::loginAnswer(s_server->url("/common/services/AccountService"),
                                                             "hr_chen");
    ASSERT_FALSE(chen.uploadSecret.empty());
    const auto asChen = [&](const QString& path) {
        return ftp(QString::fromStdString(chen.hrId), QString::fromStdString(chen.uploadSecret), path);
    };
    const QString chenAccount = QStringLiteral("a0000000-0000-4000-8000-000000000002");

    const QString name = QStringLiteral("temp/6c6c6c6c6c6c6c6c6c6c6c6c6c6c6c6c.png"),
                  upload = QStringLiteral("/httpd/") + name;
    const QByteArray picture = "picture", forged = "forged";
    ASSERT_EQ(CURLE_OK, ftp(demo, demoSecret, upload, &picture).code);
    ResumeRecord own;
    own.resumeName = own.jobSeekerVo.name = "庞涓";
    own.photoPath = QStringLiteral("ftp://127.0.0.1:%1/httpd/%2").arg(s_ftpPort).arg(name).toStdString();
    ImportResumeResultRecord saved;
    saved.resumeVo = own;
    ASSERT_TRUE(calls->talentpoolCall().saveResumeByImport(kOwner, seeded('k', 8).toStdString(), "", "", saved));
    const std::vector<std::string> holders = serverRows(
        QStringLiteral("SELECT resume_id FROM resume_file WHERE path = ?"), {name});
    ASSERT_EQ(1u, holders.size());
    ASSERT_EQ(0, center->shareAccountResumes(QString::fromStdString(holders[0]), chenAccount, QString()));
    ASSERT_EQ(picture, asChen(upload).body) << "through the share";

    EXPECT_NE(CURLE_OK, ftp(demo, demoSecret, upload, &forged).code) << "overwritten";
    EXPECT_NE(CURLE_OK, ftp(demo, demoSecret, upload, &forged, QString(), true).code) << "appended to";
    const FtpReply deleted = ftp(demo, demoSecret, QStringLiteral("/"), nullptr, QStringLiteral("DELE ") + upload);
    EXPECT_NE(CURLE_OK, deleted.code) << "deleted";
    EXPECT_EQ(550, deleted.response);
    EXPECT_EQ(picture, asChen(upload).body) << "the receiver's still";
    EXPECT_EQ(holders, serverRows(QStringLiteral("SELECT resume_id FROM resume_file WHERE path = ?"), {name}));

    // The imported file: its name in hr_demo's own folder takes new uploads.
    const QString folder = QStringLiteral("/import/2031-4-4(4-4-4-4)/");
    const QByteArray content = "<html><head><meta charset=\"utf-8\"></head><body><p>姓名：庞涓 性别：男</p>"
                               "<p>手机：13911115555</p></body></html>";
    const QString local = app.filePath(QStringLiteral("庞涓.html"));
    {
        QFile f(local);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    QString unused;
    ASSERT_EQ(0, center->uploadFile(folder + QStringLiteral("庞涓.html"), local, TransferResumeFile, nullptr, unused));
    ImportJobRecord batch;
    ASSERT_EQ(0, center->importResumeCatalog(seeded('k', 8), folder, batch));
    ASSERT_EQ(1u, batch.resumeRecordVos.size());
    ASSERT_TRUE(batch.resumeRecordVos[0].importState) << batch.resumeRecordVos[0].description;
    const QString id = QString::fromStdString(batch.resumeRecordVos[0].resumeVo.id);
    ASSERT_EQ(0, center->shareAccountResumes(id, chenAccount, QString()));
    ResumeRecord shown;
    ASSERT_EQ(0, center->getResumeDetail(id, QString(), QString(), QString(), {}, shown));
    const QString source = QString::fromStdString(shown.filePath);
    ASSERT_TRUE(source.startsWith(QStringLiteral("/httpd/rsm/source/"))) << shown.filePath;
    ASSERT_EQ(content, asChen(source).body);

    const QString again = folder + QStringLiteral("庞涓.html");
    EXPECT_EQ(CURLE_OK, ftp(demo, demoSecret, again, &forged).code) << "his own folder";
    EXPECT_EQ(CURLE_OK, ftp(demo, demoSecret, again, &forged, QString(), true).code) << "his own folder";
    EXPECT_EQ(forged + forged, ftp(demo, demoSecret, again).body);
    EXPECT_EQ(content, asChen(source).body) << "the resume's source file, for the receiver";
    EXPECT_EQ(content, ftp(demo, demoSecret, source).body) << "and for its importer";
}

// --- synchronisation ------------------------------------------------------------------

// A resume that another client saves on the platform reaches this client's
// pool at its next pass, and the pass after that fetches nothing again; a
// move made here and on the platform is compared from the platform's list
// of changes alone.
TEST_F(CenterPoolStandin, ResumeChangedOnThePlatformReachesThePoolAtTheNextPass)
{
    ASSERT_EQ(0, center->syncUserData(nullptr, noProgress));
    LocalDbOpt& db = center->localDb();
    const QString id = seeded('r', 1);
    ResumeRecord before;
    ASSERT_TRUE(db.loadResume(id, before));
    const TalentCatalogPoolRecord relation = serverRelation(id);
    ASSERT_FALSE(relation.id.empty());

    // Another client's save: the platform's copy changes, this pool's not.
    ImportResumeResultRecord saved;
    saved.resumeVo = before;
    saved.resumeVo.resumeName = "另一台电脑上改过的简历";
    ASSERT_TRUE(calls->talentpoolCall().saveResumeByImport(kOwner, relation.tcId, relation.id, "", saved));
    ASSERT_TRUE(saved.importState) << saved.description;

    ASSERT_EQ(0, center->syncUserData(nullptr, noProgress));
    ResumeRecord after;
    ASSERT_TRUE(db.loadResume(id, after));
    EXPECT_EQ(after.resumeName, "另一台电脑上改过的简历");
    EXPECT_EQ(after.mobilePhone, before.mobilePhone) << "the rest of the resume as it was";
    EXPECT_TRUE(center->lastSyncSummary().message.contains(QStringLiteral("一共同步了1份简历")))
        << center->lastSyncSummary().message.toStdString();

    ASSERT_EQ(0, center->syncUserData(nullptr, noProgress));
    EXPECT_TRUE(center->lastSyncSummary().message.contains(QStringLiteral("一共同步了0份简历")))
        << center->lastSyncSummary().message.toStdString();

    // Moved here and on the platform: the platform's changes name it, and
    // the pool lists it where it went.
    QVector<QString> catalogs = localCatalogIds();
    ASSERT_GE(catalogs.size(), 2);
    const QString target = catalogs[0] == QString::fromStdString(relation.tcId) ? catalogs[1] : catalogs[0];
    ASSERT_EQ(0, center->moveTalentPoolResumes({resumeWithId(id)}, target));
    ASSERT_EQ(0, center->syncUserData(nullptr, noProgress));
    EXPECT_EQ(QString::fromStdString(serverRelation(id).tcId), target);
    EXPECT_EQ(listedIn(target, id), 1);
    EXPECT_EQ(listedIn(QString::fromStdString(relation.tcId), id), 0);
}

// The login's pass after a logout, a quit or a restart of the client and
// the platform costs what changed: a pool that did not change reads no
// whole relation list, a change on the platform comes alone; a store that
// cannot prove it is whole reads the whole list (a write here whose pass
// never came, offline or in a session that ended first, or another
// program's), and what was written here reaches the platform.
TEST_F(CenterPoolStandin, ALoginAfterLogoutOrRestartReadsOnlyWhatChanged)
{
    // A platform of the test's own, to restart.
    stopCenter();
    qk::test::StandinProcess server;
    ASSERT_NO_FATAL_FAILURE(prepareAppDir(server, QStringLiteral("version=1.0\n"), kServices));
    const auto login = [&] {
        QString settings = QStringLiteral("version=1.0\n");
        for (const auto& e : kServices)
            settings += QStringLiteral("%1=%2\n").arg(QLatin1String(e.key), QString::fromStdString(server.url(e.path)));
        ASSERT_TRUE(app.writeFile(QStringLiteral("ini/system.ini"), settings.toUtf8()));
        ASSERT_NO_FATAL_FAILURE(startOnline("hr_demo", "demo1234"));
        ASSERT_EQ(0, center->syncUserData(nullptr, noProgress)) << center->lastSyncSummary().message.toStdString();
    };
    const auto synced = [&](int resumes) {
        return center->lastSyncSummary().message.contains(QStringLiteral("一共同步了%1份简历").arg(resumes));
    };
    const auto relationOn = [&](const QString& resumeId) {
        return QString::fromStdString(serverRelation(resumeId).tcId);
    };

    ASSERT_NO_FATAL_FAILURE(login());
    EXPECT_TRUE(center->lastSyncSummary().wholeList) << "a first synchronisation";
    ASSERT_EQ(0, center->syncUserData(nullptr, noProgress));
    EXPECT_FALSE(center->lastSyncSummary().wholeList);

    struct Case
    {
        const char* what;
        bool restartPlatform;
        bool wholeList;
    };
    for (const Case& c : {Case{"logout and login", false, false}, Case{"both programs restarted", true, false}}) {
        SCOPED_TRACE(c.what);
        stopCenter();
        if (c.restartPlatform) {
            ASSERT_TRUE(server.restart()) << server.errorOutput().constData();
        }
        ASSERT_NO_FATAL_FAILURE(login());
        EXPECT_EQ(c.wholeList, center->lastSyncSummary().wholeList);
        EXPECT_TRUE(synced(0)) << center->lastSyncSummary().message.toStdString();
    }

    // Changed on the platform while nobody was logged in here: the login
    // brings that resume alone.
    const QString id = seeded('r', 1);
    ResumeRecord before;
    ASSERT_TRUE(center->localDb().loadResume(id, before));
    const TalentCatalogPoolRecord relation = serverRelation(id);
    const QString catalogue = QString::fromStdString(relation.tcId);
    ASSERT_FALSE(catalogue.isEmpty());
    ImportResumeResultRecord saved;
    saved.resumeVo = before;
    saved.resumeVo.resumeName = "登录前在平台上改过";
    ASSERT_TRUE(calls->talentpoolCall().saveResumeByImport(kOwner, relation.tcId, relation.id, "", saved));
    ASSERT_TRUE(saved.importState) << saved.description;
    stopCenter();
    ASSERT_TRUE(server.restart());
    ASSERT_NO_FATAL_FAILURE(login());
    EXPECT_FALSE(center->lastSyncSummary().wholeList);
    EXPECT_TRUE(synced(1)) << center->lastSyncSummary().message.toStdString();
    ResumeRecord after;
    ASSERT_TRUE(center->localDb().loadResume(id, after));
    EXPECT_EQ(after.resumeName, "登录前在平台上改过");

    // Moved here offline, and the session ended before a pass: the next
    // login reads the whole list and the move reaches the platform; the
    // login after that is cheap again. (Another resume: the one changed
    // above has the platform's time of this second, which a move made
    // here in the same second would not pass.)
    const QString movedId = seeded('r', 2);
    const QString from = relationOn(movedId);
    ASSERT_FALSE(from.isEmpty());
    QVector<QString> catalogs = localCatalogIds();
    ASSERT_GE(catalogs.size(), 2);
    const QString target = catalogs[0] == from ? catalogs[1] : catalogs[0];
    center->setLoginMode(LoginModeOffline);
    ASSERT_EQ(ResultKeptOffline, center->moveTalentPoolResumes({resumeWithId(movedId)}, target));
    stopCenter();
    ASSERT_NO_FATAL_FAILURE(login());
    EXPECT_TRUE(center->lastSyncSummary().wholeList);
    EXPECT_EQ(relationOn(movedId), target);
    EXPECT_EQ(listedIn(target, movedId), 1);
    stopCenter();
    ASSERT_NO_FATAL_FAILURE(login());
    EXPECT_FALSE(center->lastSyncSummary().wholeList);
    EXPECT_EQ(relationOn(movedId), target);

    // Another program's write to the file between two sessions: the store
    // proves nothing, the whole list is compared and the pool is the
    // platform's again.
    stopCenter();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("by-hand"));
        db.setDatabaseName(app.filePath(QStringLiteral("qk_db_local.db")));
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.prepare(QStringLiteral("UPDATE HR_Talent_Pool_Resume SET tc_id = ? WHERE res_id = ?")));
        q.addBindValue(from);
        q.addBindValue(movedId);
        ASSERT_TRUE(q.exec());
        EXPECT_GT(q.numRowsAffected(), 0);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("by-hand"));
    ASSERT_NO_FATAL_FAILURE(login());
    EXPECT_TRUE(center->lastSyncSummary().wholeList);
    EXPECT_EQ(listedIn(target, movedId), 1);
    EXPECT_EQ(listedIn(from, movedId), 0);
}

// --- two clients of one account: this one offline, the other online --------------------
//
// The other client's changes go to the platform through this login's call
// layer while the data center works offline; the next online login's pass
// settles both.

namespace {

const char* const kTop = "k0000000-0000-4000-8000-000000000001"; // 我的人才库

// Returns once the clock has passed into the next second: the platform and
// this client keep their times to the second, and the next change is to be
// the later one.
void nextSecond()
{
    const auto stamp = [] { return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")); };
    const QString at = stamp();
    ASSERT_TRUE(waitUntil([&] { return stamp() != at; }, 5000));
}

const QString kListed = QStringLiteral("SELECT catalog_id FROM catalog_resume WHERE resume_id = ? AND owner_id = ? "
                                       "AND del_flag = '0' ORDER BY catalog_id");

// The resumes the platform holds live in a catalogue that no tree shows (a
// deleted one, or one below a deleted one); the owner bound twice.
const QString kHidden = QStringLiteral(
    "WITH RECURSIVE shown(id) AS (SELECT id FROM talent_catalog WHERE owner_id = ? AND parent_id IS NULL AND "
    "del_flag = '0' UNION SELECT c.id FROM talent_catalog c JOIN shown s ON c.parent_id = s.id WHERE "
    "c.del_flag = '0') SELECT cr.resume_id FROM catalog_resume cr WHERE cr.owner_id = ? AND cr.del_flag = '0' "
    "AND cr.catalog_id NOT IN (SELECT id FROM shown) ORDER BY cr.resume_id");

std::vector<std::string> one(const QString& id)
{
    return {id.toStdString()};
}

void CenterPoolStandin::deleteOfflineWhileMovedInto(const TalentCatalogRecord& doomed, const QString& resumeId)
{
    ASSERT_NO_FATAL_FAILURE(nextSecond());
    center->setLoginMode(LoginModeOffline);
    QVector<TalentCatalogRecord> catalogs{doomed};
    ASSERT_EQ(ResultKeptOffline, center->deleteTalentCatalog(catalogs));
    ASSERT_NO_FATAL_FAILURE(nextSecond());
    ASSERT_TRUE(calls->talentpoolCall().moveResumes(kOwner, resumeId.toStdString(), doomed.id));

    stopCenter();
    ASSERT_NO_FATAL_FAILURE(startOnline("hr_demo", "demo1234"));
    ASSERT_EQ(0, center->syncUserData(nullptr, noProgress)) << center->lastSyncSummary().message.toStdString();
}

} // namespace

// A catalogue deleted here while the other client moved a resume into it:
// the catalogue goes, the resume stays in the pool (in 我的人才库) on both
// sides and the pass says so; no resume the platform holds is left in a
// deleted catalogue, and a move into it from a tree read before is refused
// here and on the platform.
TEST_F(CenterPoolStandin, AResumePutIntoACatalogueDeletedHereMeanwhileStaysInThePool)
{
    TalentCatalogRecord doomed;
    doomed.catalogName = "离线删除的推荐";
    doomed.fatherCatalogId = kTop;
    ASSERT_EQ(0, center->saveTalentCatalog(doomed));
    const QString catalogue = QString::fromStdString(doomed.id);
    const QString held = seeded('r', 26), added = seeded('r', 25);
    const std::vector<std::string> heldBefore = serverRows(kListed, {held, kOwner});
    QVector<ExchangeResumeRecord> copied;
    ASSERT_TRUE(
        calls->applicantResumeCall().saveToTalentPool(kOwner, held.toStdString(), doomed.id, std::string(), copied));
    ASSERT_EQ(0, center->syncUserData(nullptr, noProgress));
    ASSERT_EQ(1, listedIn(catalogue, held));
    const QString name = plainText(center->localDb().resumePersonName(added)); // as lines say it
    ASSERT_FALSE(name.isEmpty());

    ASSERT_NO_FATAL_FAILURE(deleteOfflineWhileMovedInto(doomed, added));

    EXPECT_EQ(std::vector<std::string>{"1"},
              serverRows(QStringLiteral("SELECT del_flag FROM talent_catalog WHERE id = ?"), {catalogue}));
    EXPECT_EQ(one(kTop), serverRows(kListed, {added, kOwner}));
    EXPECT_EQ(1, listedIn(kTop, added));
    EXPECT_EQ(heldBefore, serverRows(kListed, {held, kOwner})) << "the deletion took what it held";
    const QString said = center->lastSyncSummary().conflicts.join(QLatin1Char('\n'));
    EXPECT_TRUE(said.contains(name) && said.contains(QStringLiteral("我的人才库"))) << said.toStdString();
    EXPECT_TRUE(center->lastSyncSummary().message.contains(said)) << "the pass's ending says it";
    // Shown nowhere: none of the platform's live relations lies in a
    // deleted catalogue, and this pool counts what the platform holds.
    EXPECT_EQ(
        std::vector<std::string>{"0"},
        serverRows(QStringLiteral("SELECT count(*) FROM catalog_resume cr JOIN talent_catalog c ON c.id = "
                                  "cr.catalog_id WHERE cr.owner_id = ? AND cr.del_flag = '0' AND c.del_flag <> '0'"),
                   {kOwner}));
    const std::vector<std::string> held_ = serverRows(
        QStringLiteral("SELECT count(DISTINCT cr.resume_id) FROM catalog_resume cr JOIN talent_catalog c "
                       "ON c.id = cr.catalog_id AND c.del_flag = '0' JOIN resume r ON r.id = cr.resume_id "
                       "AND r.del_flag = '0' WHERE cr.owner_id = ? AND cr.del_flag = '0'"),
        {kOwner});
    ASSERT_EQ(1u, held_.size());
    EXPECT_EQ(held_[0], std::to_string(center->getTalentPoolResumeCount()));

    // A tree read before the deletion still offers the catalogue: the move
    // is refused here, by the platform's move and by its synchronisation.
    EXPECT_EQ(ResultCatalogDeleted, center->moveTalentPoolResumes({resumeWithId(added)}, catalogue));
    EXPECT_EQ(1, listedIn(kTop, added));
    EXPECT_FALSE(calls->talentpoolCall().moveResumes(kOwner, added.toStdString(), doomed.id));
    TalentCatalogPoolRecord into = serverRelation(added);
    ASSERT_FALSE(into.id.empty());
    into.tcId = doomed.id;
    into.lastModifyTime =
        QDateTime::currentDateTime().addSecs(60).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toStdString();
    EXPECT_FALSE(calls->syncCall().updateResumes(kOwner, {into}));
    EXPECT_EQ(one(kTop), serverRows(kListed, {added, kOwner}));
}

// A resume moved or deleted here while the other client moved it: it ends
// in the catalogue of the later move, one catalogue on both sides, and the
// pass names it and the side kept.
TEST_F(CenterPoolStandin, AMoveMetByAMoveOnThePlatformEndsInOneCatalogueAndIsSaid)
{
    const QString sales = QStringLiteral("k0000000-0000-4000-8000-000000000003"); // 销售
    const QString testing = seeded('k', 3);                                       // 测试
    struct Case
    {
        const char* what;
        int resume;
        bool platformFirst;
        bool deletedHere; // else moved here into 销售
        const char* kept; // the side said
    };
    const Case cases[] = {
        {"moved here after the platform moved it", 27, true, false, "此处较晚"},
        {"moved here before the platform moved it", 29, false, false, "平台上较晚"},
        {"deleted here before the platform moved it", 26, false, true, "平台上较晚"},
    };
    ASSERT_EQ(0, center->syncUserData(nullptr, noProgress));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString id = seeded('r', c.resume);
        const QString from = QString::fromStdString(serverRelation(id).tcId);
        ASSERT_FALSE(from.isEmpty());
        ASSERT_NE(from, sales);
        ASSERT_NE(from, testing);
        const QString name = plainText(center->localDb().resumePersonName(id)); // as lines say it
        ASSERT_NO_FATAL_FAILURE(nextSecond());
        center->setLoginMode(LoginModeOffline);
        const auto platformMove = [&] {
            ASSERT_TRUE(calls->talentpoolCall().moveResumes(kOwner, id.toStdString(), testing.toStdString()));
        };
        const auto here = [&] {
            if (c.deletedHere) {
                ASSERT_EQ(ResultKeptOffline, center->deleteTalentPoolResumes({resumeWithId(id)}));
            } else {
                ASSERT_EQ(ResultKeptOffline, center->moveTalentPoolResumes({resumeWithId(id)}, sales));
            }
        };
        if (c.platformFirst) {
            ASSERT_NO_FATAL_FAILURE(platformMove());
            ASSERT_NO_FATAL_FAILURE(nextSecond());
            ASSERT_NO_FATAL_FAILURE(here());
        } else {
            ASSERT_NO_FATAL_FAILURE(here());
            ASSERT_NO_FATAL_FAILURE(nextSecond());
            ASSERT_NO_FATAL_FAILURE(platformMove());
        }
        stopCenter();
        ASSERT_NO_FATAL_FAILURE(startOnline("hr_demo", "demo1234"));
        ASSERT_EQ(0, center->syncUserData(nullptr, noProgress)) << center->lastSyncSummary().message.toStdString();

        const QString expected = c.platformFirst ? sales : testing;
        EXPECT_EQ(one(expected), serverRows(kListed, {id, kOwner}));
        EXPECT_EQ(1, listedIn(expected, id));
        for (const QString& other : {from, c.platformFirst ? testing : sales})
            EXPECT_EQ(0, listedIn(other, id)) << other.toStdString();
        const QString said = center->lastSyncSummary().conflicts.join(QLatin1Char('\n'));
        EXPECT_TRUE(said.contains(name) && said.contains(QString::fromUtf8(c.kept)))
            << said.toStdString() << "/" << name.toStdString() << "/"
            << center->lastSyncSummary().message.toStdString();
        // The pass after it finds both sides settled.
        ASSERT_EQ(0, center->syncUserData(nullptr, noProgress));
        EXPECT_TRUE(center->lastSyncSummary().conflicts.isEmpty());
        EXPECT_EQ(one(expected), serverRows(kListed, {id, kOwner}));
    }
}

// A resume moved here offline while the other client took it out of the
// pool: the later side stands on both, and the pass names the resume and
// the side kept; the pass after it finds nothing more to say.
TEST_F(CenterPoolStandin, AMoveMetByADeletionOnThePlatformKeepsTheLaterSideAndIsSaid)
{
    const QString sales = QStringLiteral("k0000000-0000-4000-8000-000000000003"); // 销售
    const struct
    {
        const char* what;
        int resume;
        bool platformFirst;
        const char* kept;
    } cases[] = {
        {"moved here after the platform deleted it", 24, true, "此处较晚"},
        {"moved here before the platform deleted it", 25, false, "平台上较晚"},
    };
    ASSERT_EQ(0, center->syncUserData(nullptr, noProgress));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString id = seeded('r', c.resume);
        const QString from = QString::fromStdString(serverRelation(id).tcId);
        ASSERT_FALSE(from.isEmpty());
        ASSERT_NE(from, sales);
        const QString name = plainText(center->localDb().resumePersonName(id));
        ASSERT_NO_FATAL_FAILURE(nextSecond());
        center->setLoginMode(LoginModeOffline);
        const auto platformDelete = [&] {
            ASSERT_TRUE(calls->talentpoolCall().deleteResumes(kOwner, id.toStdString(), std::string()));
        };
        const auto here = [&] {
            ASSERT_EQ(ResultKeptOffline, center->moveTalentPoolResumes({resumeWithId(id)}, sales));
        };
        if (c.platformFirst) {
            ASSERT_NO_FATAL_FAILURE(platformDelete());
            ASSERT_NO_FATAL_FAILURE(nextSecond());
            ASSERT_NO_FATAL_FAILURE(here());
        } else {
            ASSERT_NO_FATAL_FAILURE(here());
            ASSERT_NO_FATAL_FAILURE(nextSecond());
            ASSERT_NO_FATAL_FAILURE(platformDelete());
        }
        stopCenter();
        ASSERT_NO_FATAL_FAILURE(startOnline("hr_demo", "demo1234"));
        ASSERT_EQ(0, center->syncUserData(nullptr, noProgress)) << center->lastSyncSummary().message.toStdString();

        const std::vector<std::string> expected = c.platformFirst ? one(sales) : std::vector<std::string>();
        EXPECT_EQ(expected, serverRows(kListed, {id, kOwner}));
        EXPECT_EQ(c.platformFirst ? 1 : 0, listedIn(sales, id));
        EXPECT_EQ(0, listedIn(from, id));
        EXPECT_EQ(c.platformFirst, center->inLocalTalentPool(id));
        const QString said = center->lastSyncSummary().conflicts.join(QLatin1Char('\n'));
        EXPECT_TRUE(said.contains(name) && said.contains(QString::fromUtf8(c.kept)))
            << said.toStdString() << "/" << name.toStdString() << "/"
            << center->lastSyncSummary().message.toStdString();
        ASSERT_EQ(0, center->syncUserData(nullptr, noProgress));
        EXPECT_TRUE(center->lastSyncSummary().conflicts.isEmpty())
            << center->lastSyncSummary().conflicts.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(expected, serverRows(kListed, {id, kOwner}));
    }
}

// A catalogue renamed here and on the platform keeps the later name on
// both sides, and the pass says which.
TEST_F(CenterPoolStandin, ACatalogueRenamedOnBothSidesKeepsTheLaterNameAndIsSaid)
{
    const struct
    {
        bool platformFirst;
        const char* kept;
    } cases[] = {{false, "平台上的名字"}, {true, "此处的名字"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kept);
        TalentCatalogRecord catalogue;
        catalogue.catalogName = c.platformFirst ? "先在平台上改" : "先在此处改";
        catalogue.fatherCatalogId = kTop;
        ASSERT_EQ(0, center->saveTalentCatalog(catalogue));
        ASSERT_EQ(0, center->syncUserData(nullptr, noProgress));
        ASSERT_NO_FATAL_FAILURE(nextSecond());
        center->setLoginMode(LoginModeOffline);
        TalentCatalogRecord here = catalogue, there = catalogue;
        here.catalogName = c.platformFirst ? "此处后改" : "此处先改";
        there.catalogName = c.platformFirst ? "平台先改" : "平台后改";
        const auto renameThere = [&] { ASSERT_TRUE(calls->talentpoolCall().createTalentCatalog(there)); };
        const auto renameHere = [&] { ASSERT_EQ(0, center->saveTalentCatalog(here)); };
        if (c.platformFirst) {
            ASSERT_NO_FATAL_FAILURE(renameThere());
            ASSERT_NO_FATAL_FAILURE(nextSecond());
            ASSERT_NO_FATAL_FAILURE(renameHere());
        } else {
            ASSERT_NO_FATAL_FAILURE(renameHere());
            ASSERT_NO_FATAL_FAILURE(nextSecond());
            ASSERT_NO_FATAL_FAILURE(renameThere());
        }
        stopCenter();
        ASSERT_NO_FATAL_FAILURE(startOnline("hr_demo", "demo1234"));
        ASSERT_EQ(0, center->syncUserData(nullptr, noProgress)) << center->lastSyncSummary().message.toStdString();

        const std::string later = c.platformFirst ? here.catalogName : there.catalogName;
        EXPECT_EQ(std::vector<std::string>{later},
                  serverRows(QStringLiteral("SELECT name FROM talent_catalog WHERE id = ?"),
                             {QString::fromStdString(catalogue.id)}));
        QVector<TalentCatalogRecord> local;
        ASSERT_EQ(0, center->getLocalTalentCatalogs(local));
        const auto found = std::find_if(local.begin(), local.end(),
                                        [&](const TalentCatalogRecord& r) { return r.id == catalogue.id; });
        ASSERT_NE(found, local.end());
        EXPECT_EQ(found->catalogName, later);
        const QString said = center->lastSyncSummary().conflicts.join(QLatin1Char('\n'));
        EXPECT_TRUE(said.contains(QString::fromStdString(here.catalogName))
                    && said.contains(QString::fromStdString(there.catalogName))
                    && said.contains(QStringLiteral("现名「%1」").arg(QString::fromStdString(later))))
            << said.toStdString();
    }
}

// A catalogue deleted here that the platform renamed later stays, with the
// platform's name and the resumes it held, on both sides; the pass says so.
TEST_F(CenterPoolStandin, ACatalogueDeletedHereAndRenamedLaterOnThePlatformStaysWithItsResumes)
{
    TalentCatalogRecord catalogue;
    catalogue.catalogName = "此处删除平台改名";
    catalogue.fatherCatalogId = kTop;
    ASSERT_EQ(0, center->saveTalentCatalog(catalogue));
    const QString id = QString::fromStdString(catalogue.id);
    const QString resume = seeded('r', 20);
    QVector<ExchangeResumeRecord> copied;
    ASSERT_TRUE(calls->applicantResumeCall().saveToTalentPool(kOwner, resume.toStdString(), catalogue.id, std::string(),
                                                              copied));
    ASSERT_EQ(0, center->syncUserData(nullptr, noProgress));
    ASSERT_EQ(1, listedIn(id, resume));

    ASSERT_NO_FATAL_FAILURE(nextSecond());
    center->setLoginMode(LoginModeOffline);
    QVector<TalentCatalogRecord> doomed{catalogue};
    ASSERT_EQ(ResultKeptOffline, center->deleteTalentCatalog(doomed));
    ASSERT_NO_FATAL_FAILURE(nextSecond());
    TalentCatalogRecord renamed = catalogue;
    renamed.catalogName = "平台上后来改的名";
    ASSERT_TRUE(calls->talentpoolCall().createTalentCatalog(renamed));
    stopCenter();
    ASSERT_NO_FATAL_FAILURE(startOnline("hr_demo", "demo1234"));
    ASSERT_EQ(0, center->syncUserData(nullptr, noProgress)) << center->lastSyncSummary().message.toStdString();

    EXPECT_EQ((std::vector<std::string>{"平台上后来改的名|0"}),
              serverRows(QStringLiteral("SELECT name, del_flag FROM talent_catalog WHERE id = ?"), {id}));
    EXPECT_EQ(1, listedIn(id, resume));
    const std::vector<std::string> places = serverRows(kListed, {resume, kOwner});
    EXPECT_NE(std::find(places.begin(), places.end(), id.toStdString()), places.end());
    const QString said = center->lastSyncSummary().conflicts.join(QLatin1Char('\n'));
    EXPECT_TRUE(said.contains(QStringLiteral("删除了它")) && said.contains(QStringLiteral("现名「平台上后来改的名」")))
        << said.toStdString();
}

// A catalogue the platform deleted with its resumes and that was renamed
// here later, offline, comes back with them, on both sides: the later
// change undid the deletion, and the pass names what came back. Deleted
// later on the platform, it stays deleted, and the pass names what its
// deletion took with it.
TEST_F(CenterPoolStandin, ACatalogueDeletedOnThePlatformAndRenamedHereIsSaidWithTheResumesItHeld)
{
    const struct
    {
        bool renamedLater;
        int only, twice; // seeded resumes: held in it only, and elsewhere too
    } cases[] = {{true, 25, 26}, {false, 27, 29}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.renamedLater ? "renamed here later" : "deleted on the platform later");
        TalentCatalogRecord catalogue;
        catalogue.catalogName = c.renamedLater ? "平台删除此处后改" : "此处改名平台后删";
        catalogue.fatherCatalogId = kTop;
        ASSERT_EQ(0, center->saveTalentCatalog(catalogue));
        const QString id = QString::fromStdString(catalogue.id);
        const QString only = seeded('r', c.only), twice = seeded('r', c.twice);
        for (const QString& r : {only, twice})
            ASSERT_NO_FATAL_FAILURE(intoPool(r));
        ASSERT_TRUE(calls->talentpoolCall().moveResumes(kOwner, only.toStdString(), catalogue.id));
        const std::vector<std::string> twiceElsewhere = serverRows(kListed, {twice, kOwner});
        ASSERT_FALSE(twiceElsewhere.empty());
        QVector<ExchangeResumeRecord> copied;
        ASSERT_TRUE(calls->applicantResumeCall().saveToTalentPool(kOwner, twice.toStdString(), catalogue.id,
                                                                  std::string(), copied));
        ASSERT_EQ(0, center->syncUserData(nullptr, noProgress));
        ASSERT_EQ(1, listedIn(id, only));
        ASSERT_EQ(1, listedIn(id, twice));
        const QString onlyName = plainText(center->localDb().resumePersonName(only));
        const QString twiceName = plainText(center->localDb().resumePersonName(twice));
        ASSERT_FALSE(onlyName.isEmpty() || twiceName.isEmpty());

        ASSERT_NO_FATAL_FAILURE(nextSecond());
        center->setLoginMode(LoginModeOffline);
        TalentCatalogRecord renamed = catalogue;
        renamed.catalogName = c.renamedLater ? "此处后改的名" : "此处先改的名";
        const auto deleteThere = [&] {
            ASSERT_TRUE(calls->talentpoolCall().deleteTalentCatalogById(kOwner, catalogue.id));
        };
        const auto renameHere = [&] { ASSERT_EQ(0, center->saveTalentCatalog(renamed)); };
        if (c.renamedLater) {
            ASSERT_NO_FATAL_FAILURE(deleteThere());
            ASSERT_NO_FATAL_FAILURE(nextSecond());
            ASSERT_NO_FATAL_FAILURE(renameHere());
        } else {
            ASSERT_NO_FATAL_FAILURE(renameHere());
            ASSERT_NO_FATAL_FAILURE(nextSecond());
            ASSERT_NO_FATAL_FAILURE(deleteThere());
        }
        stopCenter();
        ASSERT_NO_FATAL_FAILURE(startOnline("hr_demo", "demo1234"));
        ASSERT_EQ(0, center->syncUserData(nullptr, noProgress)) << center->lastSyncSummary().message.toStdString();

        const QString said = center->lastSyncSummary().conflicts.join(QLatin1Char('\n'));
        EXPECT_TRUE(said.contains(onlyName) && said.contains(twiceName)) << said.toStdString();
        EXPECT_TRUE(center->lastSyncSummary().message.contains(said)) << "the pass's ending says it";
        std::vector<std::string> twicePlaces = twiceElsewhere;
        if (c.renamedLater) {
            EXPECT_EQ((std::vector<std::string>{renamed.catalogName + "|0"}),
                      serverRows(QStringLiteral("SELECT name, del_flag FROM talent_catalog WHERE id = ?"), {id}));
            EXPECT_EQ(one(id), serverRows(kListed, {only, kOwner}));
            twicePlaces.push_back(id.toStdString());
            std::sort(twicePlaces.begin(), twicePlaces.end());
            EXPECT_EQ(1, listedIn(id, only));
            EXPECT_EQ(1, listedIn(id, twice));
            EXPECT_TRUE(said.contains(QStringLiteral("现名「%1」").arg(QString::fromStdString(renamed.catalogName))))
                << said.toStdString();
        } else {
            EXPECT_EQ(std::vector<std::string>{"1"},
                      serverRows(QStringLiteral("SELECT del_flag FROM talent_catalog WHERE id = ?"), {id}));
            EXPECT_EQ(std::vector<std::string>{}, serverRows(kListed, {only, kOwner}));
            EXPECT_FALSE(center->inLocalTalentPool(only));
            EXPECT_TRUE(said.contains(QStringLiteral("目录已删除"))) << said.toStdString();
        }
        EXPECT_EQ(twicePlaces, serverRows(kListed, {twice, kOwner}));
        for (const std::string& place : twiceElsewhere)
            EXPECT_EQ(1, listedIn(QString::fromStdString(place), twice)) << place;
        EXPECT_EQ(std::vector<std::string>{}, serverRows(kHidden, {kOwner, kOwner}));

        // The pass after it finds both sides settled.
        ASSERT_EQ(0, center->syncUserData(nullptr, noProgress));
        EXPECT_TRUE(center->lastSyncSummary().conflicts.isEmpty())
            << center->lastSyncSummary().conflicts.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(twicePlaces, serverRows(kListed, {twice, kOwner}));
        EXPECT_EQ(c.renamedLater ? one(id) : std::vector<std::string>{}, serverRows(kListed, {only, kOwner}));
    }

    // Deleted with its father on the platform and renamed here later, it
    // comes back under 我的人才库 with what it held.
    TalentCatalogRecord father, child;
    father.catalogName = "平台删除的上级";
    father.fatherCatalogId = kTop;
    ASSERT_EQ(0, center->saveTalentCatalog(father));
    child.catalogName = "此处后改的下级";
    child.fatherCatalogId = father.id;
    ASSERT_EQ(0, center->saveTalentCatalog(child));
    const QString childId = QString::fromStdString(child.id), held = seeded('r', 20);
    ASSERT_NO_FATAL_FAILURE(intoPool(held));
    ASSERT_TRUE(calls->talentpoolCall().moveResumes(kOwner, held.toStdString(), child.id));
    ASSERT_EQ(0, center->syncUserData(nullptr, noProgress));
    ASSERT_EQ(1, listedIn(childId, held));
    const QString heldName = plainText(center->localDb().resumePersonName(held));
    ASSERT_NO_FATAL_FAILURE(nextSecond());
    center->setLoginMode(LoginModeOffline);
    ASSERT_TRUE(calls->talentpoolCall().deleteTalentCatalogById(kOwner, father.id));
    ASSERT_NO_FATAL_FAILURE(nextSecond());
    TalentCatalogRecord renamed = child;
    renamed.catalogName = "此处改过的下级";
    ASSERT_EQ(0, center->saveTalentCatalog(renamed));
    stopCenter();
    ASSERT_NO_FATAL_FAILURE(startOnline("hr_demo", "demo1234"));
    ASSERT_EQ(0, center->syncUserData(nullptr, noProgress)) << center->lastSyncSummary().message.toStdString();
    EXPECT_EQ(
        (std::vector<std::string>{"此处改过的下级|" + std::string(kTop) + "|0"}),
        serverRows(QStringLiteral("SELECT name, ifnull(parent_id, ''), del_flag FROM talent_catalog WHERE id = ?"),
                   {childId}));
    EXPECT_EQ(one(childId), serverRows(kListed, {held, kOwner}));
    EXPECT_EQ(1, listedIn(childId, held));
    const QString said = center->lastSyncSummary().conflicts.join(QLatin1Char('\n'));
    EXPECT_TRUE(said.contains(heldName) && said.contains(QStringLiteral("上级目录「平台删除的上级」已删除")))
        << said.toStdString();

    // Deleted with its father on the platform and left alone here while the
    // father was renamed here later: the father comes back, the child stays
    // deleted, and the pass names it with the resumes its deletion took.
    TalentCatalogRecord revived, untouched;
    revived.catalogName = "此处后改的上级";
    revived.fatherCatalogId = kTop;
    ASSERT_EQ(0, center->saveTalentCatalog(revived));
    untouched.catalogName = "随上级删除的下级";
    untouched.fatherCatalogId = revived.id;
    ASSERT_EQ(0, center->saveTalentCatalog(untouched));
    const QString untouchedId = QString::fromStdString(untouched.id), taken = seeded('r', 27);
    ASSERT_NO_FATAL_FAILURE(intoPool(taken));
    ASSERT_TRUE(calls->talentpoolCall().moveResumes(kOwner, taken.toStdString(), untouched.id));
    ASSERT_EQ(0, center->syncUserData(nullptr, noProgress));
    ASSERT_EQ(1, listedIn(untouchedId, taken));
    const QString takenName = plainText(center->localDb().resumePersonName(taken));
    ASSERT_FALSE(takenName.isEmpty());
    ASSERT_NO_FATAL_FAILURE(nextSecond());
    center->setLoginMode(LoginModeOffline);
    ASSERT_TRUE(calls->talentpoolCall().deleteTalentCatalogById(kOwner, revived.id));
    ASSERT_NO_FATAL_FAILURE(nextSecond());
    TalentCatalogRecord renamedFather = revived;
    renamedFather.catalogName = "此处改过的上级";
    ASSERT_EQ(0, center->saveTalentCatalog(renamedFather));
    stopCenter();
    ASSERT_NO_FATAL_FAILURE(startOnline("hr_demo", "demo1234"));
    ASSERT_EQ(0, center->syncUserData(nullptr, noProgress)) << center->lastSyncSummary().message.toStdString();
    EXPECT_EQ((std::vector<std::string>{"此处改过的上级|0"}),
              serverRows(QStringLiteral("SELECT name, del_flag FROM talent_catalog WHERE id = ?"),
                         {QString::fromStdString(revived.id)}));
    EXPECT_EQ((std::vector<std::string>{"1"}),
              serverRows(QStringLiteral("SELECT del_flag FROM talent_catalog WHERE id = ?"), {untouchedId}));
    EXPECT_EQ(std::vector<std::string>{}, serverRows(kListed, {taken, kOwner}));
    EXPECT_FALSE(center->inLocalTalentPool(taken));
    const QString childSaid = center->lastSyncSummary().conflicts.join(QLatin1Char('\n'));
    EXPECT_TRUE(childSaid.contains(QStringLiteral("随上级删除的下级")) && childSaid.contains(takenName)
                && childSaid.contains(QStringLiteral("此处改过的上级")))
        << childSaid.toStdString();
    EXPECT_TRUE(center->lastSyncSummary().message.contains(childSaid)) << "the pass's ending says it";
    ASSERT_EQ(0, center->syncUserData(nullptr, noProgress));
    EXPECT_TRUE(center->lastSyncSummary().conflicts.isEmpty())
        << center->lastSyncSummary().conflicts.join(QLatin1Char('\n')).toStdString();
}

// A resume moved here into a catalogue the other client deleted meanwhile
// is in no deleted catalogue afterwards: it stays in 我的人才库 on both
// sides, and the pass says so.
TEST_F(CenterPoolStandin, AResumeMovedHereIntoACatalogueDeletedOnThePlatformStaysInThePool)
{
    TalentCatalogRecord target;
    target.catalogName = "平台上删除的目标";
    target.fatherCatalogId = kTop;
    ASSERT_EQ(0, center->saveTalentCatalog(target));
    ASSERT_EQ(0, center->syncUserData(nullptr, noProgress));
    const QString id = seeded('r', 7);
    const QString name = plainText(center->localDb().resumePersonName(id)); // as lines say it
    ASSERT_FALSE(name.isEmpty());

    center->setLoginMode(LoginModeOffline);
    ASSERT_EQ(ResultKeptOffline, center->moveTalentPoolResumes({resumeWithId(id)}, QString::fromStdString(target.id)));
    ASSERT_NO_FATAL_FAILURE(nextSecond());
    ASSERT_TRUE(calls->talentpoolCall().deleteTalentCatalogById(kOwner, target.id));
    stopCenter();
    ASSERT_NO_FATAL_FAILURE(startOnline("hr_demo", "demo1234"));
    ASSERT_EQ(0, center->syncUserData(nullptr, noProgress)) << center->lastSyncSummary().message.toStdString();

    EXPECT_EQ(one(kTop), serverRows(kListed, {id, kOwner}));
    EXPECT_EQ(1, listedIn(kTop, id));
    const QString said = center->lastSyncSummary().conflicts.join(QLatin1Char('\n'));
    EXPECT_TRUE(said.contains(name) && said.contains(QStringLiteral("「平台上删除的目标」已删除")))
        << said.toStdString();
}

// A pool change the local file refused is said to have failed, and nothing
// of it reaches the platform with the next online login's pass; a change
// made before it, still waiting, reaches it as it was.
TEST_F(CenterPoolStandin, AChangeTheLocalFileRefusedNeverReachesThePlatform)
{
    TalentCatalogRecord target, holder;
    target.catalogName = "写入失败前移入";
    holder.catalogName = "删除时写入失败";
    target.fatherCatalogId = holder.fatherCatalogId = kTop;
    ASSERT_EQ(0, center->saveTalentCatalog(target));
    ASSERT_EQ(0, center->saveTalentCatalog(holder));
    const QString into = QString::fromStdString(target.id), held = QString::fromStdString(holder.id);
    const QString earlier = seeded('r', 5), fresh = seeded('r', 6), inHolder = seeded('r', 8);
    ASSERT_TRUE(calls->talentpoolCall().moveResumes(kOwner, inHolder.toStdString(), holder.id));
    ASSERT_EQ(0, center->syncUserData(nullptr, noProgress));
    ASSERT_EQ(1, listedIn(held, inHolder));
    const std::vector<std::string> freshBefore = serverRows(kListed, {fresh, kOwner});
    ASSERT_FALSE(freshBefore.empty());

    center->setLoginMode(LoginModeOffline);
    ASSERT_EQ(ResultKeptOffline, center->moveTalentPoolResumes({resumeWithId(earlier)}, into));
    // From here the file refuses the two resumes' entries and the holder's row.
    ASSERT_TRUE(localExec(QStringLiteral("CREATE TRIGGER refuse_entries BEFORE UPDATE ON HR_Talent_Pool_Resume "
                                         "WHEN OLD.res_id IN ('%1', '%2') BEGIN SELECT RAISE(ABORT, 'refused'); END")
                              .arg(earlier, fresh)));
    ASSERT_TRUE(localExec(QStringLiteral("CREATE TRIGGER refuse_catalogue BEFORE INSERT ON HR_Talent_Catalog "
                                         "WHEN NEW.id = '%1' BEGIN SELECT RAISE(ABORT, 'refused'); END")
                              .arg(held)));
    // Said as the local store's failure, not the network's.
    EXPECT_EQ(ResultLocalStoreFailed, center->moveTalentPoolResumes({resumeWithId(earlier)}, kTop));
    EXPECT_EQ(ResultLocalStoreFailed, center->deleteTalentPoolResumes({resumeWithId(earlier)}));
    EXPECT_EQ(ResultLocalStoreFailed, center->moveTalentPoolResumes({resumeWithId(fresh)}, into));
    EXPECT_EQ(ResultLocalStoreFailed, center->deleteTalentPoolResumes({resumeWithId(fresh)}));
    QVector<TalentCatalogRecord> doomed{holder};
    EXPECT_EQ(ResultLocalStoreFailed, center->deleteTalentCatalog(doomed))
        << "a deletion not written is no deletion kept here";
    EXPECT_EQ(1, listedIn(held, inHolder)) << "the catalogue's resume stays with it";
    ASSERT_TRUE(localExec(QStringLiteral("DROP TRIGGER refuse_entries")));
    ASSERT_TRUE(localExec(QStringLiteral("DROP TRIGGER refuse_catalogue")));

    stopCenter();
    ASSERT_NO_FATAL_FAILURE(startOnline("hr_demo", "demo1234"));
    ASSERT_EQ(0, center->syncUserData(nullptr, noProgress)) << center->lastSyncSummary().message.toStdString();
    EXPECT_EQ(one(into), serverRows(kListed, {earlier, kOwner})) << "the move made before the refusals";
    EXPECT_EQ(freshBefore, serverRows(kListed, {fresh, kOwner}));
}

// A catalogue deleted here offline takes, at the next online pass, every
// resume the platform held in it when it was deleted: one held nowhere
// else leaves the pool, one held elsewhere too stays there alone, and
// only one the other client put in after the deletion is kept (in
// 我的人才库) and named. Nothing else is said, then or at the pass after.
TEST_F(CenterPoolStandin, ACatalogueDeletedOfflineTakesTheResumesThatStoodInItThen)
{
    TalentCatalogRecord doomed;
    doomed.catalogName = "销售K";
    doomed.fatherCatalogId = kTop;
    ASSERT_EQ(0, center->saveTalentCatalog(doomed));
    const QString catalogue = QString::fromStdString(doomed.id);
    const QString only = seeded('r', 10), twice = seeded('r', 12), later = seeded('r', 15);
    for (const QString& id : {only, twice, later})
        ASSERT_NO_FATAL_FAILURE(intoPool(id));
    ASSERT_TRUE(calls->talentpoolCall().moveResumes(kOwner, only.toStdString(), doomed.id));
    const std::vector<std::string> twiceBefore = serverRows(kListed, {twice, kOwner});
    ASSERT_FALSE(twiceBefore.empty());
    QVector<ExchangeResumeRecord> copied;
    ASSERT_TRUE(
        calls->applicantResumeCall().saveToTalentPool(kOwner, twice.toStdString(), doomed.id, std::string(), copied));
    ASSERT_EQ(0, center->syncUserData(nullptr, noProgress));
    ASSERT_EQ(1, listedIn(catalogue, only));
    ASSERT_EQ(1, listedIn(catalogue, twice));
    const QString laterName = plainText(center->localDb().resumePersonName(later));
    ASSERT_FALSE(laterName.isEmpty());

    ASSERT_NO_FATAL_FAILURE(deleteOfflineWhileMovedInto(doomed, later));

    EXPECT_EQ(std::vector<std::string>{}, serverRows(kListed, {only, kOwner})) << "out of the pool on the platform";
    EXPECT_EQ(std::vector<std::string>{"1|1"},
              serverRows(QStringLiteral("SELECT r.del_flag, c.del_flag FROM talent_pool_relation r JOIN catalog_resume "
                                        "c ON c.catalog_id = r.catalog_id AND c.resume_id = r.resume_id "
                                        "WHERE r.catalog_id = ? AND r.resume_id = ?"),
                         {catalogue, only}));
    EXPECT_FALSE(center->inLocalTalentPool(only)) << "and here";
    EXPECT_EQ(std::vector<std::string>{}, serverRows(kHidden, {kOwner, kOwner}));
    EXPECT_EQ(0, listedIn(kTop, only));
    EXPECT_EQ(twiceBefore, serverRows(kListed, {twice, kOwner}));
    for (const std::string& place : twiceBefore)
        EXPECT_EQ(1, listedIn(QString::fromStdString(place), twice)) << place;
    EXPECT_EQ(0, listedIn(catalogue, twice));
    EXPECT_EQ(one(kTop), serverRows(kListed, {later, kOwner}));
    EXPECT_EQ(1, listedIn(kTop, later));
    const QStringList said = center->lastSyncSummary().conflicts;
    ASSERT_EQ(1, said.size()) << said.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(said.front().contains(laterName) && said.front().contains(QStringLiteral("我的人才库")))
        << said.front().toStdString();

    ASSERT_EQ(0, center->syncUserData(nullptr, noProgress));
    EXPECT_TRUE(center->lastSyncSummary().conflicts.isEmpty());
    EXPECT_EQ(std::vector<std::string>{}, serverRows(kListed, {only, kOwner}));
    EXPECT_FALSE(center->inLocalTalentPool(only));
}

namespace {

// A catalogue of the owner as the other client makes or changes it on the
// platform.
TalentCatalogRecord platformCatalogue(const char* name, const std::string& father, std::string id = std::string())
{
    TalentCatalogRecord c;
    c.id = id.empty() ? createUuidString().toStdString() : id;
    c.hrId = c.lastModifyBy = kOwner;
    c.catalogName = name;
    c.fatherCatalogId = father;
    return c;
}

const QString kOrphans = QStringLiteral(
    "SELECT c.name FROM talent_catalog c WHERE c.owner_id = ? AND c.del_flag = '0' AND c.parent_id IS NOT NULL "
    "AND NOT EXISTS (SELECT 1 FROM talent_catalog f WHERE f.id = c.parent_id AND f.del_flag = '0')");

} // namespace

// Live catalogues here whose father is not live here: none may be.
#define EXPECT_NO_LOCAL_ORPHANS()                                                                                      \
    do {                                                                                                               \
        QVector<TalentCatalogRecord> tree;                                                                             \
        ASSERT_EQ(0, center->getLocalTalentCatalogs(tree));                                                            \
        std::set<std::string> live;                                                                                    \
        for (const TalentCatalogRecord& c : qAsConst(tree))                                                            \
            live.insert(c.id);                                                                                         \
        for (const TalentCatalogRecord& c : qAsConst(tree))                                                            \
            EXPECT_TRUE(c.fatherCatalogId.empty() || live.count(c.fatherCatalogId)) << c.catalogName;                  \
    } while (false)

// A catalogue made or changed under one that the other side deleted lives
// on under 我的人才库, with its resumes, on both sides, and the pass names
// it: made on the platform under one deleted here offline, made here
// offline under one deleted on the platform, renamed on the platform
// after its father and it were deleted here offline.
TEST_F(CenterPoolStandin, ACatalogueMadeOrChangedUnderOneDeletedElsewhereLivesOnUnderTheTop)
{
    const auto make = [&](const char* name, const std::string& father) {
        TalentCatalogRecord c;
        c.catalogName = name;
        c.fatherCatalogId = father;
        EXPECT_EQ(0, center->saveTalentCatalog(c));
        return c;
    };
    const TalentCatalogRecord campus = make("校园B", kTop), testing = make("测试R", kTop),
                              backend = make("后端R", kTop), cpp = make("C++R", backend.id);
    const QString yan = seeded('r', 17), zhang = seeded('r', 18), held = seeded('r', 19);
    for (const QString& id : {yan, zhang, held})
        ASSERT_NO_FATAL_FAILURE(intoPool(id));
    ASSERT_TRUE(calls->talentpoolCall().moveResumes(kOwner, held.toStdString(), cpp.id));
    ASSERT_EQ(0, center->syncUserData(nullptr, noProgress));
    ASSERT_EQ(1, listedIn(QString::fromStdString(cpp.id), held));

    ASSERT_NO_FATAL_FAILURE(nextSecond());
    center->setLoginMode(LoginModeOffline);
    ASSERT_TRUE(calls->talentpoolCall().deleteTalentCatalogById(kOwner, testing.id));
    QVector<TalentCatalogRecord> doomed{campus};
    ASSERT_EQ(ResultKeptOffline, center->deleteTalentCatalog(doomed));
    doomed = {backend, cpp};
    ASSERT_EQ(ResultKeptOffline, center->deleteTalentCatalog(doomed));
    const TalentCatalogRecord offline = make("离线子", testing.id);
    const QString offlineId = QString::fromStdString(offline.id);
    ASSERT_EQ(ResultKeptOffline, center->moveTalentPoolResumes({resumeWithId(zhang)}, offlineId));

    ASSERT_NO_FATAL_FAILURE(nextSecond());
    const TalentCatalogRecord fresh = platformCatalogue("新子", campus.id);
    ASSERT_TRUE(calls->talentpoolCall().createTalentCatalog(fresh));
    ASSERT_TRUE(calls->talentpoolCall().moveResumes(kOwner, yan.toStdString(), fresh.id));
    ASSERT_TRUE(calls->talentpoolCall().createTalentCatalog(platformCatalogue("C++B", backend.id, cpp.id)));

    stopCenter();
    ASSERT_NO_FATAL_FAILURE(startOnline("hr_demo", "demo1234"));
    ASSERT_EQ(0, center->syncUserData(nullptr, noProgress)) << center->lastSyncSummary().message.toStdString();

    const QString place = QStringLiteral(
        "SELECT name, ifnull(parent_id, ''), del_flag FROM talent_catalog WHERE id = ?");
    const std::string top = std::string("|") + kTop + "|0";
    EXPECT_EQ(std::vector<std::string>{"新子" + top}, serverRows(place, {QString::fromStdString(fresh.id)}));
    EXPECT_EQ(std::vector<std::string>{"离线子" + top}, serverRows(place, {offlineId}));
    EXPECT_EQ(std::vector<std::string>{"C++B" + top}, serverRows(place, {QString::fromStdString(cpp.id)}));
    for (const TalentCatalogRecord* gone : {&campus, &testing, &backend})
        EXPECT_EQ(std::vector<std::string>{"1"},
                  serverRows(QStringLiteral("SELECT del_flag FROM talent_catalog WHERE id = ?"),
                             {QString::fromStdString(gone->id)}))
            << gone->catalogName;
    EXPECT_EQ(std::vector<std::string>{}, serverRows(kOrphans, {kOwner}));
    EXPECT_EQ(std::vector<std::string>{}, serverRows(kHidden, {kOwner, kOwner}));
    EXPECT_NO_LOCAL_ORPHANS();
    EXPECT_EQ(one(QString::fromStdString(fresh.id)), serverRows(kListed, {yan, kOwner}));
    EXPECT_EQ(one(offlineId), serverRows(kListed, {zhang, kOwner}));
    EXPECT_EQ(one(QString::fromStdString(cpp.id)), serverRows(kListed, {held, kOwner}));
    EXPECT_EQ(1, listedIn(QString::fromStdString(fresh.id), yan));
    EXPECT_EQ(1, listedIn(offlineId, zhang));
    EXPECT_EQ(1, listedIn(QString::fromStdString(cpp.id), held));

    const QString said = center->lastSyncSummary().conflicts.join(QLatin1Char('\n'));
    for (const char* line : {"目录「新子」:上级目录「校园B」已删除;目录留在「我的人才库」下。",
                             "目录「离线子」:上级目录「测试R」已删除;目录留在「我的人才库」下。",
                             "目录「C++B」:上级目录「后端R」已删除;目录留在「我的人才库」下。", "现名「C++B」"})
        EXPECT_TRUE(said.contains(QString::fromUtf8(line))) << line << "\n" << said.toStdString();
    ASSERT_EQ(0, center->syncUserData(nullptr, noProgress));
    EXPECT_TRUE(center->lastSyncSummary().conflicts.isEmpty())
        << center->lastSyncSummary().conflicts.join(QLatin1Char('\n')).toStdString();
}

// Online: a catalogue renamed in a tree read before the platform deleted
// it with its father is refused at once, and the next pass keeps the later
// rename under 我的人才库 rather than under the deleted father. The
// platform itself leaves no catalogue live under a deleted one, whichever
// call asks it to.
TEST_F(CenterPoolStandin, ALaterRenameUnderADeletedFatherLivesOnUnderTheTop)
{
    TalentCatalogRecord father, child;
    father.catalogName = "丙";
    father.fatherCatalogId = kTop;
    ASSERT_EQ(0, center->saveTalentCatalog(father));
    child.catalogName = "丁";
    child.fatherCatalogId = father.id;
    ASSERT_EQ(0, center->saveTalentCatalog(child));
    ASSERT_EQ(0, center->syncUserData(nullptr, noProgress));
    const QString childId = QString::fromStdString(child.id), fatherId = QString::fromStdString(father.id);
    const QString place = QStringLiteral(
        "SELECT name, ifnull(parent_id, ''), del_flag FROM talent_catalog WHERE id = ?");

    ASSERT_NO_FATAL_FAILURE(nextSecond());
    ASSERT_TRUE(calls->talentpoolCall().deleteTalentCatalogById(kOwner, father.id));
    ASSERT_EQ((std::vector<std::string>{"丁|" + father.id + "|1"}), serverRows(place, {childId}));
    ASSERT_NO_FATAL_FAILURE(nextSecond());
    TalentCatalogRecord renamed = child;
    renamed.catalogName = "丁B";
    ASSERT_EQ(0, center->saveTalentCatalog(renamed));
    EXPECT_EQ((std::vector<std::string>{"丁|" + father.id + "|1"}), serverRows(place, {childId})) << "refused at once";
    // Nor does a change without its father bring it back.
    TalentCatalogRecord bare = renamed;
    bare.fatherCatalogId.clear();
    EXPECT_FALSE(calls->talentpoolCall().createTalentCatalog(bare));
    EXPECT_EQ((std::vector<std::string>{"丁|" + father.id + "|1"}), serverRows(place, {childId}));

    ASSERT_EQ(0, center->syncUserData(nullptr, noProgress)) << center->lastSyncSummary().message.toStdString();
    EXPECT_EQ((std::vector<std::string>{"丁B|" + std::string(kTop) + "|0"}), serverRows(place, {childId}));
    EXPECT_EQ((std::vector<std::string>{"丙|" + std::string(kTop) + "|1"}), serverRows(place, {fatherId}));
    EXPECT_EQ(std::vector<std::string>{}, serverRows(kOrphans, {kOwner}));
    EXPECT_EQ(std::vector<std::string>{}, serverRows(kHidden, {kOwner, kOwner}));
    EXPECT_NO_LOCAL_ORPHANS();
    const QString said = center->lastSyncSummary().conflicts.join(QLatin1Char('\n'));
    EXPECT_TRUE(said.contains(QStringLiteral("目录「丁B」:上级目录「丙」已删除;目录留在「我的人才库」下。")))
        << said.toStdString();

    // The synchronisation's own call refuses a list that would leave a
    // catalogue under a deleted one, or a deleted one above a live one.
    TalentCatalogRecord under = renamed;
    under.catalogName = "丁C";
    under.lastModifyTime =
        QDateTime::currentDateTime().addSecs(60).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toStdString();
    under.opFlag = 'U';
    EXPECT_FALSE(calls->syncCall().updateCatalogs(kOwner, {under}));
    TalentCatalogRecord top = platformCatalogue("我的人才库", std::string(), kTop);
    top.lastModifyTime = under.lastModifyTime;
    top.opFlag = 'D';
    EXPECT_FALSE(calls->syncCall().updateCatalogs(kOwner, {top}));
    EXPECT_EQ((std::vector<std::string>{"丁B|" + std::string(kTop) + "|0"}), serverRows(place, {childId}));
    EXPECT_EQ(std::vector<std::string>{"0"},
              serverRows(QStringLiteral("SELECT del_flag FROM talent_catalog WHERE id = ?"), {kTop}));
}

// The live catalogues the platform holds that no tree shows: not reached
// from a top one (a loop, or below one); the owner bound twice.
const QString kUnreached = QStringLiteral(
    "WITH RECURSIVE shown(id) AS (SELECT id FROM talent_catalog WHERE owner_id = ? AND parent_id IS NULL AND "
    "del_flag = '0' UNION SELECT c.id FROM talent_catalog c JOIN shown s ON c.parent_id = s.id WHERE "
    "c.del_flag = '0') SELECT name FROM talent_catalog WHERE owner_id = ? AND del_flag = '0' AND id NOT IN "
    "(SELECT id FROM shown) ORDER BY name");

// Every catalogue the local tree gives reaches its top one.
#define EXPECT_LOCAL_TREE_WHOLE()                                                                                      \
    do {                                                                                                               \
        QVector<TalentCatalogRecord> tree;                                                                             \
        ASSERT_EQ(0, center->getLocalTalentCatalogs(tree));                                                            \
        std::map<std::string, std::string> fathers;                                                                    \
        for (const TalentCatalogRecord& c : qAsConst(tree))                                                            \
            fathers[c.id] = c.fatherCatalogId;                                                                         \
        for (const TalentCatalogRecord& c : qAsConst(tree)) {                                                          \
            std::string up = c.id;                                                                                     \
            for (size_t n = 0; n <= fathers.size() && fathers.count(up) && !fathers[up].empty(); ++n)                  \
                up = fathers[up];                                                                                      \
            EXPECT_EQ(up, kTop) << c.catalogName;                                                                      \
        }                                                                                                              \
    } while (false)

// A catalogue moved here below a second one while the platform moved the
// second below the first: the later move stands, the other catalogue
// stays where it was, with what it holds, on both sides, and the pass says
// so. Neither of the platform's calls then takes the move back that would
// close the loop.
TEST_F(CenterPoolStandin, TwoMovesThatWouldCloseALoopKeepTheLaterOneAndTheTreeWhole)
{
    const QString place = QStringLiteral("SELECT name, ifnull(parent_id, '') FROM talent_catalog WHERE id = ?");
    for (const bool platformLater : {false, true}) {
        SCOPED_TRACE(platformLater ? "the platform's move later" : "the move here later");
        TalentCatalogRecord x, y;
        x.catalogName = platformLater ? "环甲P" : "环甲H";
        y.catalogName = platformLater ? "环乙P" : "环乙H";
        x.fatherCatalogId = y.fatherCatalogId = kTop;
        ASSERT_EQ(0, center->saveTalentCatalog(x));
        ASSERT_EQ(0, center->saveTalentCatalog(y));
        const QString inX = seeded('r', platformLater ? 12 : 13), inY = seeded('r', platformLater ? 15 : 16);
        for (const QString& id : {inX, inY})
            ASSERT_NO_FATAL_FAILURE(intoPool(id));
        ASSERT_TRUE(calls->talentpoolCall().moveResumes(kOwner, inX.toStdString(), x.id));
        ASSERT_TRUE(calls->talentpoolCall().moveResumes(kOwner, inY.toStdString(), y.id));
        ASSERT_EQ(0, center->syncUserData(nullptr, noProgress));

        ASSERT_NO_FATAL_FAILURE(nextSecond());
        center->setLoginMode(LoginModeOffline);
        TalentCatalogRecord xUnderY = x;
        xUnderY.fatherCatalogId = y.id;
        const auto moveHere = [&] { ASSERT_EQ(0, center->saveTalentCatalog(xUnderY)); };
        const auto moveThere = [&] {
            ASSERT_TRUE(
                calls->talentpoolCall().createTalentCatalog(platformCatalogue(y.catalogName.c_str(), x.id, y.id)));
        };
        if (platformLater) {
            ASSERT_NO_FATAL_FAILURE(moveHere());
            ASSERT_NO_FATAL_FAILURE(nextSecond());
            ASSERT_NO_FATAL_FAILURE(moveThere());
        } else {
            ASSERT_NO_FATAL_FAILURE(moveThere());
            ASSERT_NO_FATAL_FAILURE(nextSecond());
            ASSERT_NO_FATAL_FAILURE(moveHere());
        }
        stopCenter();
        ASSERT_NO_FATAL_FAILURE(startOnline("hr_demo", "demo1234"));
        ASSERT_EQ(0, center->syncUserData(nullptr, noProgress)) << center->lastSyncSummary().message.toStdString();

        const TalentCatalogRecord& mover = platformLater ? y : x;
        const TalentCatalogRecord& stayer = platformLater ? x : y;
        EXPECT_EQ((std::vector<std::string>{mover.catalogName + "|" + stayer.id}),
                  serverRows(place, {QString::fromStdString(mover.id)}));
        EXPECT_EQ((std::vector<std::string>{stayer.catalogName + "|" + kTop}),
                  serverRows(place, {QString::fromStdString(stayer.id)}));
        EXPECT_EQ(std::vector<std::string>{}, serverRows(kUnreached, {kOwner, kOwner}));
        EXPECT_EQ(std::vector<std::string>{}, serverRows(kHidden, {kOwner, kOwner}));
        // The file's own rows, as every later read takes them.
        QVector<TalentCatalogRecord> local;
        ASSERT_TRUE(center->localDb().queryTalentCatalogs(QString::fromUtf8(kOwner), local, false));
        std::map<std::string, std::string> fathers;
        for (const TalentCatalogRecord& c : qAsConst(local))
            fathers[c.id] = c.fatherCatalogId;
        EXPECT_EQ(fathers[mover.id], stayer.id);
        EXPECT_EQ(fathers[stayer.id], kTop);
        EXPECT_LOCAL_TREE_WHOLE();
        EXPECT_EQ(1, listedIn(QString::fromStdString(x.id), inX));
        EXPECT_EQ(1, listedIn(QString::fromStdString(y.id), inY));
        EXPECT_EQ(one(QString::fromStdString(x.id)), serverRows(kListed, {inX, kOwner}));
        EXPECT_EQ(one(QString::fromStdString(y.id)), serverRows(kListed, {inY, kOwner}));
        const QString said = center->lastSyncSummary().conflicts.join(QLatin1Char('\n'));
        const QString line = QStringLiteral("目录「%1」:%2移到了「%3」下,而「%3」较晚移到了它的下面;"
                                            "保留了较晚的改动,目录留在「我的人才库」下。")
                                 .arg(QString::fromStdString(stayer.catalogName),
                                      platformLater ? QStringLiteral("此处") : QStringLiteral("平台上"),
                                      QString::fromStdString(mover.catalogName));
        EXPECT_TRUE(said.contains(line)) << said.toStdString();
        ASSERT_EQ(0, center->syncUserData(nullptr, noProgress));
        EXPECT_TRUE(center->lastSyncSummary().conflicts.isEmpty())
            << center->lastSyncSummary().conflicts.join(QLatin1Char('\n')).toStdString();

        // The move that would close the loop now, from the page's call or
        // the synchronisation's, is refused and changes nothing.
        EXPECT_FALSE(calls->talentpoolCall().createTalentCatalog(
            platformCatalogue(stayer.catalogName.c_str(), mover.id, stayer.id)));
        TalentCatalogRecord back = platformCatalogue(stayer.catalogName.c_str(), mover.id, stayer.id);
        back.lastModifyTime =
            QDateTime::currentDateTime().addSecs(60).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toStdString();
        back.opFlag = 'U';
        EXPECT_FALSE(calls->syncCall().updateCatalogs(kOwner, {back}));
        EXPECT_EQ((std::vector<std::string>{stayer.catalogName + "|" + kTop}),
                  serverRows(place, {QString::fromStdString(stayer.id)}));
    }
}

// Offline, a move below the catalogue's own child is refused here as the
// platform refuses it. A loop an older run left in the file still shows
// every catalogue and what it holds, and the next pass leaves none.
TEST_F(CenterPoolStandin, ALoopInTheLocalTreeIsNeverMadeAndAnOldOneHidesNothing)
{
    TalentCatalogRecord x, y;
    x.catalogName = "本地环甲";
    y.catalogName = "本地环乙";
    x.fatherCatalogId = y.fatherCatalogId = kTop;
    ASSERT_EQ(0, center->saveTalentCatalog(x));
    ASSERT_EQ(0, center->saveTalentCatalog(y));
    const QString inY = seeded('r', 14);
    ASSERT_NO_FATAL_FAILURE(intoPool(inY));
    ASSERT_TRUE(calls->talentpoolCall().moveResumes(kOwner, inY.toStdString(), y.id));
    ASSERT_EQ(0, center->syncUserData(nullptr, noProgress));

    center->setLoginMode(LoginModeOffline);
    TalentCatalogRecord xUnderY = x, yUnderX = y, xUnderX = x;
    xUnderY.fatherCatalogId = y.id;
    yUnderX.fatherCatalogId = x.id;
    xUnderX.fatherCatalogId = x.id;
    ASSERT_EQ(0, center->saveTalentCatalog(xUnderY));
    EXPECT_NE(0, center->saveTalentCatalog(yUnderX));
    EXPECT_NE(0, center->saveTalentCatalog(xUnderX));
    EXPECT_LOCAL_TREE_WHOLE();
    EXPECT_EQ(1, listedIn(QString::fromStdString(y.id), inY));

    // As an older run left it: both below each other.
    ASSERT_TRUE(localExec(QStringLiteral("UPDATE HR_Talent_Catalog SET father_catalog = '%1' WHERE id = '%2'")
                              .arg(QString::fromStdString(x.id), QString::fromStdString(y.id))));
    EXPECT_LOCAL_TREE_WHOLE();
    QVector<TalentCatalogRecord> local;
    ASSERT_EQ(0, center->getLocalTalentCatalogs(local));
    QStringList below;
    for (const TalentCatalogRecord& c : qAsConst(local))
        if (c.fatherCatalogId == kTop)
            below << QString::fromStdString(c.id);
    EXPECT_TRUE(below.contains(QString::fromStdString(x.id)) || below.contains(QString::fromStdString(y.id)));
    EXPECT_EQ(1, listedIn(QString::fromStdString(y.id), inY));

    stopCenter();
    ASSERT_NO_FATAL_FAILURE(startOnline("hr_demo", "demo1234"));
    ASSERT_EQ(0, center->syncUserData(nullptr, noProgress)) << center->lastSyncSummary().message.toStdString();
    EXPECT_EQ(std::vector<std::string>{}, serverRows(kUnreached, {kOwner, kOwner}));
    EXPECT_EQ(std::vector<std::string>{}, serverRows(kHidden, {kOwner, kOwner}));
    EXPECT_EQ(one(QString::fromStdString(y.id)), serverRows(kListed, {inY, kOwner}));
    local.clear();
    ASSERT_TRUE(center->localDb().queryTalentCatalogs(QString::fromUtf8(kOwner), local, false));
    std::map<std::string, std::string> fathers;
    for (const TalentCatalogRecord& c : qAsConst(local))
        fathers[c.id] = c.fatherCatalogId;
    EXPECT_TRUE(fathers[x.id] == kTop || fathers[y.id] == kTop) << fathers[x.id] << " / " << fathers[y.id];
    EXPECT_LOCAL_TREE_WHOLE();
    EXPECT_EQ(1, listedIn(QString::fromStdString(y.id), inY));

    // A loop both sides hold from an older run: the next pass puts one of
    // it under the top catalogue on both, and says so.
    for (const auto& [child, father] : {std::make_pair(x.id, y.id), std::make_pair(y.id, x.id)}) {
        ASSERT_TRUE(serverExec(QStringLiteral("UPDATE talent_catalog SET parent_id = ? WHERE id = ?"),
                               {QString::fromStdString(father), QString::fromStdString(child)}));
        ASSERT_TRUE(localExec(QStringLiteral("UPDATE HR_Talent_Catalog SET father_catalog = '%1' WHERE id = '%2'")
                                  .arg(QString::fromStdString(father), QString::fromStdString(child))));
    }
    ASSERT_EQ((std::vector<std::string>{"本地环乙", "本地环甲"}), serverRows(kUnreached, {kOwner, kOwner}));
    stopCenter();
    ASSERT_NO_FATAL_FAILURE(startOnline("hr_demo", "demo1234"));
    ASSERT_EQ(0, center->syncUserData(nullptr, noProgress)) << center->lastSyncSummary().message.toStdString();
    EXPECT_EQ(std::vector<std::string>{}, serverRows(kUnreached, {kOwner, kOwner}));
    EXPECT_EQ(std::vector<std::string>{}, serverRows(kHidden, {kOwner, kOwner}));
    local.clear();
    ASSERT_TRUE(center->localDb().queryTalentCatalogs(QString::fromUtf8(kOwner), local, false));
    for (const TalentCatalogRecord& c : qAsConst(local))
        fathers[c.id] = c.fatherCatalogId;
    EXPECT_TRUE(fathers[x.id] == kTop || fathers[y.id] == kTop) << fathers[x.id] << " / " << fathers[y.id];
    EXPECT_EQ(1, listedIn(QString::fromStdString(y.id), inY));
    const QString said = center->lastSyncSummary().conflicts.join(QLatin1Char('\n'));
    EXPECT_TRUE(said.contains(QStringLiteral("又在它的下面;目录留在「我的人才库」下。"))) << said.toStdString();
}

// Online, a move into a catalogue the other client deleted since this
// tree was read is refused by the platform and said as such: nothing
// moves here either, and no pass brings it up again.
TEST_F(CenterPoolStandin, AMoveOnlineIntoACatalogueDeletedOnThePlatformIsToldAndUndone)
{
    TalentCatalogRecord target;
    target.catalogName = "另一端删除的目标";
    target.fatherCatalogId = kTop;
    ASSERT_EQ(0, center->saveTalentCatalog(target));
    const QString id = seeded('r', 28);
    ASSERT_NO_FATAL_FAILURE(intoPool(id));
    ASSERT_EQ(0, center->syncUserData(nullptr, noProgress));
    const std::vector<std::string> places = serverRows(kListed, {id, kOwner});
    ASSERT_FALSE(places.empty());
    ASSERT_TRUE(calls->talentpoolCall().deleteTalentCatalogById(kOwner, target.id));

    EXPECT_EQ(ResultCatalogDeleted,
              center->moveTalentPoolResumes({resumeWithId(id)}, QString::fromStdString(target.id)));
    EXPECT_EQ(0, listedIn(QString::fromStdString(target.id), id));
    EXPECT_FALSE(localCatalogIds().contains(QString::fromStdString(target.id))) << "no tree offers it again";
    for (const std::string& place : places)
        EXPECT_EQ(1, listedIn(QString::fromStdString(place), id)) << place;
    ASSERT_EQ(0, center->syncUserData(nullptr, noProgress)) << center->lastSyncSummary().message.toStdString();
    EXPECT_TRUE(center->lastSyncSummary().conflicts.isEmpty())
        << center->lastSyncSummary().conflicts.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(places, serverRows(kListed, {id, kOwner}));
}

// Every conflict line says what each side did in the words the recruiter
// reads elsewhere: a resume's and a catalogue's names as plain text, a
// catalogue the platform used under its platform name then and its name
// now, and what waited here is counted when it reaches the platform, with
// a conflict or without.
TEST_F(CenterPoolStandin, ConflictLinesNameWhatEachSideSawAndCountWhatWentUp)
{
    const QString id = seeded('r', 30);
    ASSERT_NO_FATAL_FAILURE(intoPool(id));
    ASSERT_TRUE(
        serverExec(QStringLiteral("UPDATE resume SET name = ? WHERE id = ?"), {QStringLiteral("华倩<img src=x>"), id}));
    TalentCatalogRecord mine, theirs;
    mine.catalogName = "研发&amp;测试"; // as the page stores what was typed
    theirs.catalogName = "华南A";
    mine.fatherCatalogId = theirs.fatherCatalogId = kTop;
    ASSERT_EQ(0, center->saveTalentCatalog(mine));
    ASSERT_EQ(0, center->saveTalentCatalog(theirs));
    ASSERT_EQ(0, center->syncUserData(nullptr, noProgress));
    const QString mineId = QString::fromStdString(mine.id), theirsId = QString::fromStdString(theirs.id);

    ASSERT_NO_FATAL_FAILURE(nextSecond());
    center->setLoginMode(LoginModeOffline);
    ASSERT_EQ(ResultKeptOffline, center->moveTalentPoolResumes({resumeWithId(id)}, mineId));
    ASSERT_NO_FATAL_FAILURE(nextSecond());
    ASSERT_TRUE(calls->talentpoolCall().createTalentCatalog(platformCatalogue("华南B", kTop, theirs.id)));
    ASSERT_TRUE(calls->talentpoolCall().moveResumes(kOwner, id.toStdString(), theirs.id));
    ASSERT_NO_FATAL_FAILURE(nextSecond());
    TalentCatalogRecord renamed = theirs;
    renamed.catalogName = "华南C";
    ASSERT_EQ(0, center->saveTalentCatalog(renamed));

    stopCenter();
    ASSERT_NO_FATAL_FAILURE(startOnline("hr_demo", "demo1234"));
    ASSERT_EQ(0, center->syncUserData(nullptr, noProgress)) << center->lastSyncSummary().message.toStdString();
    EXPECT_EQ(one(theirsId), serverRows(kListed, {id, kOwner}));
    EXPECT_EQ(1, listedIn(theirsId, id));
    const QStringList said = center->lastSyncSummary().conflicts;
    EXPECT_EQ("目录「华南A」:此处改名为「华南C」,平台上改名为「华南B」;保留了此处较晚的改动,现名「华南C」。\n"
              "简历「华倩<img src=x>」:此处移到了「研发&测试」,平台上把它放在「华南B」(现名「华南C」);"
              "保留了平台上较晚的改动,现在「华南C」。",
              said.join(QLatin1Char('\n')).toStdString());
    EXPECT_TRUE(center->lastSyncSummary().message.contains(QStringLiteral("此处保存的2项改动已与平台同步。")))
        << center->lastSyncSummary().message.toStdString();

    // Without a conflict: said all the same.
    ASSERT_NO_FATAL_FAILURE(nextSecond());
    center->setLoginMode(LoginModeOffline);
    ASSERT_EQ(ResultKeptOffline, center->moveTalentPoolResumes({resumeWithId(id)}, mineId));
    stopCenter();
    ASSERT_NO_FATAL_FAILURE(startOnline("hr_demo", "demo1234"));
    ASSERT_EQ(0, center->syncUserData(nullptr, noProgress)) << center->lastSyncSummary().message.toStdString();
    EXPECT_TRUE(center->lastSyncSummary().conflicts.isEmpty())
        << center->lastSyncSummary().conflicts.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(center->lastSyncSummary().message.contains(QStringLiteral("此处保存的1项改动已与平台同步。")))
        << center->lastSyncSummary().message.toStdString();
    EXPECT_EQ(one(mineId), serverRows(kListed, {id, kOwner}));
}

// Changes of the same second on both sides: the platform's is kept, and
// the line says so rather than calling it the later one.
TEST_F(CenterPoolStandin, ASameSecondConflictIsSaidAsSuch)
{
    TalentCatalogRecord catalogue;
    catalogue.catalogName = "同一秒";
    catalogue.fatherCatalogId = kTop;
    ASSERT_EQ(0, center->saveTalentCatalog(catalogue));
    ASSERT_EQ(0, center->syncUserData(nullptr, noProgress));
    ASSERT_NO_FATAL_FAILURE(nextSecond());
    center->setLoginMode(LoginModeOffline);
    TalentCatalogRecord here = catalogue;
    here.catalogName = "此处同秒";
    ASSERT_EQ(0, center->saveTalentCatalog(here));
    ASSERT_TRUE(calls->talentpoolCall().createTalentCatalog(platformCatalogue("平台同秒", kTop, catalogue.id)));
    // The platform's change dated the very second of the one made here.
    ASSERT_TRUE(serverExec(QStringLiteral("UPDATE talent_catalog SET last_modify_time = ? WHERE id = ?"),
                           {QString::fromStdString(here.lastModifyTime), QString::fromStdString(catalogue.id)}));
    stopCenter();
    ASSERT_NO_FATAL_FAILURE(startOnline("hr_demo", "demo1234"));
    ASSERT_EQ(0, center->syncUserData(nullptr, noProgress)) << center->lastSyncSummary().message.toStdString();

    EXPECT_EQ(std::vector<std::string>{"平台同秒"},
              serverRows(QStringLiteral("SELECT name FROM talent_catalog WHERE id = ?"),
                         {QString::fromStdString(catalogue.id)}));
    const QString said = center->lastSyncSummary().conflicts.join(QLatin1Char('\n'));
    EXPECT_TRUE(said.contains(QStringLiteral("两处改动在同一秒,保留了平台上的改动"))
                && !said.contains(QStringLiteral("较晚")))
        << said.toStdString();
}

// Siblings are listed in the platform's order here, whatever was renamed
// or made since and in whichever session: both clients show one order.
TEST_F(CenterPoolStandin, CataloguesKeepThePlatformsOrderAcrossRenamesAndSessions)
{
    const auto platformOrder = [] {
        return serverRows(QStringLiteral("SELECT id FROM talent_catalog WHERE owner_id = ? AND del_flag = '0' "
                                         "ORDER BY sort_no, id"),
                          {kOwner});
    };
    const auto localOrder = [&] {
        std::vector<std::string> ids;
        for (const QString& id : localCatalogIds())
            ids.push_back(id.toStdString());
        return ids;
    };
    ASSERT_EQ(0, center->syncUserData(nullptr, noProgress));
    ASSERT_GE(platformOrder().size(), 4u);
    EXPECT_EQ(platformOrder(), localOrder());

    // A rename here, online, and one offline.
    QVector<TalentCatalogRecord> tree;
    ASSERT_EQ(0, center->getLocalTalentCatalogs(tree));
    TalentCatalogRecord renamed = tree[1];
    renamed.catalogName += "改";
    ASSERT_EQ(0, center->saveTalentCatalog(renamed));
    EXPECT_EQ(platformOrder(), localOrder());
    center->setLoginMode(LoginModeOffline);
    renamed = tree[2];
    renamed.catalogName += "离线改";
    ASSERT_EQ(0, center->saveTalentCatalog(renamed));
    TalentCatalogRecord made;
    made.catalogName = "离线新建在后";
    made.fatherCatalogId = kTop;
    ASSERT_EQ(0, center->saveTalentCatalog(made));
    std::vector<std::string> expected = platformOrder();
    expected.push_back(made.id);
    EXPECT_EQ(expected, localOrder());

    stopCenter();
    ASSERT_NO_FATAL_FAILURE(startOnline("hr_demo", "demo1234"));
    ASSERT_EQ(0, center->syncUserData(nullptr, noProgress)) << center->lastSyncSummary().message.toStdString();
    EXPECT_EQ(expected, platformOrder());
    EXPECT_EQ(expected, localOrder());
}

// A catalogue deleted here offline with its resumes: a resume moved into
// it here before goes with it (the later change made here), unsaid; one
// the other client moved out of it or put elsewhere too is said, each in
// a line, and ends with the later side.
TEST_F(CenterPoolStandin, WhatACatalogueDeletedHereTookIsSettledByTheLaterSideAndSaid)
{
    TalentCatalogRecord doomed, elsewhere;
    doomed.catalogName = "甲D";
    elsewhere.catalogName = "测试D";
    doomed.fatherCatalogId = elsewhere.fatherCatalogId = kTop;
    ASSERT_EQ(0, center->saveTalentCatalog(doomed));
    ASSERT_EQ(0, center->saveTalentCatalog(elsewhere));
    const QString jia = QString::fromStdString(doomed.id), ceshi = QString::fromStdString(elsewhere.id);
    const QString movedHere = seeded('r', 21), movedThereLater = seeded('r', 22), movedThereBefore = seeded('r', 23),
                  addedThere = seeded('r', 24), stood = seeded('r', 28);
    for (const QString& id : {movedHere, movedThereLater, movedThereBefore, addedThere, stood}) {
        ASSERT_NO_FATAL_FAILURE(intoPool(id));
        if (id != movedHere) {
            ASSERT_TRUE(calls->talentpoolCall().moveResumes(kOwner, id.toStdString(), doomed.id));
        }
    }
    ASSERT_EQ(0, center->syncUserData(nullptr, noProgress));
    ASSERT_EQ(1, listedIn(jia, stood));
    const auto name = [&](const QString& id) { return plainText(center->localDb().resumePersonName(id)); };

    ASSERT_NO_FATAL_FAILURE(nextSecond());
    ASSERT_TRUE(calls->talentpoolCall().moveResumes(kOwner, movedThereBefore.toStdString(), elsewhere.id));
    ASSERT_NO_FATAL_FAILURE(nextSecond());
    center->setLoginMode(LoginModeOffline);
    ASSERT_EQ(ResultKeptOffline, center->moveTalentPoolResumes({resumeWithId(movedHere)}, jia));
    ASSERT_NO_FATAL_FAILURE(nextSecond());
    QVector<TalentCatalogRecord> catalogs{doomed};
    ASSERT_EQ(ResultKeptOffline, center->deleteTalentCatalog(catalogs));
    ASSERT_NO_FATAL_FAILURE(nextSecond());
    ASSERT_TRUE(calls->talentpoolCall().moveResumes(kOwner, movedThereLater.toStdString(), elsewhere.id));
    QVector<ExchangeResumeRecord> copied;
    ASSERT_TRUE(calls->applicantResumeCall().saveToTalentPool(kOwner, addedThere.toStdString(), elsewhere.id,
                                                              std::string(), copied));
    stopCenter();
    ASSERT_NO_FATAL_FAILURE(startOnline("hr_demo", "demo1234"));
    ASSERT_EQ(0, center->syncUserData(nullptr, noProgress)) << center->lastSyncSummary().message.toStdString();

    const auto settled = [&] {
        for (const QString& id : {movedHere, movedThereBefore, stood}) {
            EXPECT_EQ(std::vector<std::string>{}, serverRows(kListed, {id, kOwner})) << id.toStdString();
            EXPECT_FALSE(center->inLocalTalentPool(id)) << id.toStdString();
        }
        for (const QString& id : {movedThereLater, addedThere}) {
            EXPECT_EQ(one(ceshi), serverRows(kListed, {id, kOwner})) << id.toStdString();
            EXPECT_EQ(1, listedIn(ceshi, id)) << id.toStdString();
        }
        EXPECT_EQ(std::vector<std::string>{}, serverRows(kHidden, {kOwner, kOwner}));
    };
    settled();
    QStringList said = center->lastSyncSummary().conflicts;
    said.sort();
    QStringList expected{
        QStringLiteral("简历「%1」:此处随目录「甲D」删除了它,平台上把它移到了「测试D」;保留了平台上较晚的改动。")
            .arg(name(movedThereLater)),
        QStringLiteral(
            "简历「%1」:此处随目录「甲D」删除了它,平台上把它移到了「测试D」;保留了此处较晚的改动,简历已删除。")
            .arg(name(movedThereBefore)),
        QStringLiteral("简历「%1」:此处随目录「甲D」删除了它,平台上又把它放进了「测试D」;简历留在「测试D」。")
            .arg(name(addedThere)),
    };
    expected.sort();
    EXPECT_EQ(expected.join(QLatin1Char('\n')).toStdString(), said.join(QLatin1Char('\n')).toStdString());

    ASSERT_EQ(0, center->syncUserData(nullptr, noProgress));
    EXPECT_TRUE(center->lastSyncSummary().conflicts.isEmpty())
        << center->lastSyncSummary().conflicts.join(QLatin1Char('\n')).toStdString();
    settled();
}

// A catalogue made or renamed here offline and one made or renamed on the
// platform under the same father with the same name: after the pass the
// one changed here has a suffix, on both sides, and the pass says so.
TEST_F(CenterPoolStandin, SiblingsOfOneNameFromBothSidesAreKeptApart)
{
    TalentCatalogRecord mine, theirs;
    mine.catalogName = "庚源甲";
    theirs.catalogName = "庚源乙";
    mine.fatherCatalogId = theirs.fatherCatalogId = kTop;
    ASSERT_EQ(0, center->saveTalentCatalog(mine));
    ASSERT_EQ(0, center->saveTalentCatalog(theirs));
    ASSERT_EQ(0, center->syncUserData(nullptr, noProgress));

    ASSERT_NO_FATAL_FAILURE(nextSecond());
    center->setLoginMode(LoginModeOffline);
    TalentCatalogRecord made;
    made.catalogName = "乙S";
    made.fatherCatalogId = kTop;
    ASSERT_EQ(0, center->saveTalentCatalog(made));
    TalentCatalogRecord renamed = mine;
    renamed.catalogName = "庚S";
    ASSERT_EQ(0, center->saveTalentCatalog(renamed));
    const TalentCatalogRecord platformMade = platformCatalogue("乙S", kTop);
    ASSERT_TRUE(calls->talentpoolCall().createTalentCatalog(platformMade));
    ASSERT_TRUE(calls->talentpoolCall().createTalentCatalog(platformCatalogue("庚S", kTop, theirs.id)));
    stopCenter();
    ASSERT_NO_FATAL_FAILURE(startOnline("hr_demo", "demo1234"));
    ASSERT_EQ(0, center->syncUserData(nullptr, noProgress)) << center->lastSyncSummary().message.toStdString();

    const std::map<std::string, std::string> names{
        {made.id, "乙S(2)"}, {platformMade.id, "乙S"}, {mine.id, "庚S(2)"}, {theirs.id, "庚S"}};
    const auto apart = [&] {
        QVector<TalentCatalogRecord> tree;
        ASSERT_EQ(0, center->getLocalTalentCatalogs(tree));
        for (const auto& [id, name] : names) {
            EXPECT_EQ(std::vector<std::string>{name},
                      serverRows(QStringLiteral("SELECT name FROM talent_catalog WHERE id = ? AND del_flag = '0'"),
                                 {QString::fromStdString(id)}));
            const auto here = std::find_if(tree.begin(), tree.end(), [&](const auto& c) { return c.id == id; });
            ASSERT_NE(here, tree.end()) << name;
            EXPECT_EQ(name, here->catalogName);
        }
    };
    ASSERT_NO_FATAL_FAILURE(apart());
    const QString said = center->lastSyncSummary().conflicts.join(QLatin1Char('\n'));
    for (const char* line : {"目录「乙S」:此处和平台上在「我的人才库」下各有一个同名目录;此处的改名为「乙S(2)」。",
                             "目录「庚S」:此处和平台上在「我的人才库」下各有一个同名目录;此处的改名为「庚S(2)」。"})
        EXPECT_TRUE(said.contains(QString::fromUtf8(line))) << line << "\n" << said.toStdString();

    ASSERT_EQ(0, center->syncUserData(nullptr, noProgress));
    EXPECT_TRUE(center->lastSyncSummary().conflicts.isEmpty())
        << center->lastSyncSummary().conflicts.join(QLatin1Char('\n')).toStdString();
    ASSERT_NO_FATAL_FAILURE(apart());
}

// A move made here of a resume the platform no longer lets this account use
// (taken down there meanwhile) is refused by the platform: the pass keeps
// the platform's state, says so, and the next pass has nothing left of it.
TEST_F(CenterPoolStandin, AMoveThePlatformRefusesIsSaidAndWaitsNoMore)
{
    const QString id = seeded('r', 19);
    ASSERT_NO_FATAL_FAILURE(intoPool(id));
    TalentCatalogRecord target;
    target.catalogName = "此处移入的目录";
    target.fatherCatalogId = kTop;
    ASSERT_EQ(0, center->saveTalentCatalog(target));
    const QString targetId = QString::fromStdString(target.id);
    ASSERT_EQ(0, center->syncUserData(nullptr, noProgress));
    const std::vector<std::string> before = serverRows(kListed, {id, kOwner});
    ASSERT_FALSE(before.empty());
    const QString name = plainText(center->localDb().resumePersonName(id));
    ASSERT_FALSE(name.isEmpty());
    ASSERT_NO_FATAL_FAILURE(nextSecond());
    center->setLoginMode(LoginModeOffline);
    ASSERT_EQ(ResultKeptOffline, center->moveTalentPoolResumes({resumeWithId(id)}, targetId));
    ASSERT_TRUE(serverExec(QStringLiteral("UPDATE resume SET del_flag = '1' WHERE id = ?"), {id}));
    stopCenter();
    ASSERT_NO_FATAL_FAILURE(startOnline("hr_demo", "demo1234"));
    const int rc = center->syncUserData(nullptr, noProgress);
    const QString said = center->lastSyncSummary().conflicts.join(QLatin1Char('\n'));
    EXPECT_TRUE(said.contains(name) && said.contains(QStringLiteral("平台拒绝"))
                && said.contains(QStringLiteral("此处移入的目录")))
        << said.toStdString() << " / " << center->lastSyncSummary().message.toStdString();
    EXPECT_EQ(0, rc) << center->lastSyncSummary().message.toStdString();
    // The refused move is not told as taken by the platform.
    EXPECT_FALSE(center->lastSyncSummary().message.contains(QStringLiteral("已与平台同步")))
        << center->lastSyncSummary().message.toStdString();
    EXPECT_EQ(before, serverRows(kListed, {id, kOwner}));
    EXPECT_EQ(0, listedIn(targetId, id));
    ASSERT_EQ(0, center->syncUserData(nullptr, noProgress)) << center->lastSyncSummary().message.toStdString();
    EXPECT_TRUE(center->lastSyncSummary().conflicts.isEmpty())
        << center->lastSyncSummary().conflicts.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(before, serverRows(kListed, {id, kOwner}));
    ASSERT_TRUE(serverExec(QStringLiteral("UPDATE resume SET del_flag = '0' WHERE id = ?"), {id}));
}

// A catalogue renamed here that the platform no longer keeps for this
// account (handed to another meanwhile) is refused there, and with it the
// whole list the pass sends: the other change of the list still goes up,
// the refused one is said and given up here, and the next pass has nothing
// left of it.
TEST_F(CenterPoolStandin, ACatalogueChangeThePlatformRefusesIsSaidAndWaitsNoMore)
{
    TalentCatalogRecord handed, kept;
    handed.catalogName = "交给别人的目录";
    handed.fatherCatalogId = kTop;
    kept.catalogName = "留下的目录";
    kept.fatherCatalogId = kTop;
    ASSERT_EQ(0, center->saveTalentCatalog(handed));
    ASSERT_EQ(0, center->saveTalentCatalog(kept));
    const QString movedIn = seeded('r', 21);
    ASSERT_NO_FATAL_FAILURE(intoPool(movedIn));
    ASSERT_EQ(0, center->syncUserData(nullptr, noProgress));
    ASSERT_NO_FATAL_FAILURE(nextSecond());
    center->setLoginMode(LoginModeOffline);
    ASSERT_EQ(ResultKeptOffline,
              center->moveTalentPoolResumes({resumeWithId(movedIn)}, QString::fromStdString(handed.id)));
    handed.catalogName = "此处改的名";
    kept.catalogName = "此处改名被接受";
    ASSERT_EQ(0, center->saveTalentCatalog(handed));
    ASSERT_EQ(0, center->saveTalentCatalog(kept));
    const QString handedId = QString::fromStdString(handed.id);
    ASSERT_TRUE(
        serverExec(QStringLiteral("UPDATE talent_catalog SET owner_id = 'someone-else' WHERE id = ?"), {handedId}));
    stopCenter();
    ASSERT_NO_FATAL_FAILURE(startOnline("hr_demo", "demo1234"));
    const int rc = center->syncUserData(nullptr, noProgress);
    const QString said = center->lastSyncSummary().conflicts.join(QLatin1Char('\n'));
    const QString message = center->lastSyncSummary().message;
    EXPECT_EQ(0, rc) << message.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("此处改的名")) && said.contains(QStringLiteral("平台拒绝")))
        << said.toStdString() << " / " << message.toStdString();
    EXPECT_FALSE(said.contains(QStringLiteral("此处改名被接受"))) << said.toStdString();
    // Only what the platform took is told as taken: the other rename, and
    // the move into the given-up catalogue, settled in 我的人才库 and said.
    EXPECT_TRUE(message.contains(QStringLiteral("此处保存的2项改动已与平台同步"))) << message.toStdString();
    const QString movedName = plainText(center->localDb().resumePersonName(movedIn));
    ASSERT_FALSE(movedName.isEmpty());
    EXPECT_TRUE(said.contains(QStringLiteral("简历「%1」").arg(movedName))
                && said.contains(QStringLiteral("我的人才库")))
        << said.toStdString();
    EXPECT_EQ(std::vector<std::string>{"交给别人的目录|someone-else"},
              serverRows(QStringLiteral("SELECT name, owner_id FROM talent_catalog WHERE id = ?"), {handedId}));
    EXPECT_EQ(
        std::vector<std::string>{"此处改名被接受"},
        serverRows(QStringLiteral("SELECT name FROM talent_catalog WHERE id = ?"), {QString::fromStdString(kept.id)}));
    EXPECT_FALSE(localCatalogIds().contains(handedId));
    // The resume moved into it here stays in the pool, where the platform keeps it.
    EXPECT_EQ(1, listedIn(QString::fromLatin1(kTop), movedIn)) << said.toStdString();
    EXPECT_FALSE(serverRows(kListed, {movedIn, kOwner}).empty());
    ASSERT_EQ(0, center->syncUserData(nullptr, noProgress)) << center->lastSyncSummary().message.toStdString();
    EXPECT_TRUE(center->lastSyncSummary().conflicts.isEmpty())
        << center->lastSyncSummary().conflicts.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(serverExec(QStringLiteral("UPDATE talent_catalog SET owner_id = ? WHERE id = ?"), {kOwner, handedId}));
}

// A relation held here later than the platform's copy (as a pass cut short
// leaves one) goes up; refused there (its resume taken down meanwhile), the
// platform's copy is kept here and said, and the next pass is done.
TEST_F(CenterPoolStandin, ARelationThePlatformRefusesIsSaidAndWaitsNoMore)
{
    const QString id = seeded('r', 18);
    ASSERT_NO_FATAL_FAILURE(intoPool(id));
    TalentCatalogRecord other;
    other.catalogName = "此处放进的目录";
    other.fatherCatalogId = kTop;
    ASSERT_EQ(0, center->saveTalentCatalog(other));
    ASSERT_EQ(0, center->syncUserData(nullptr, noProgress));
    const TalentCatalogPoolRecord before = serverRelation(id);
    ASSERT_FALSE(before.id.empty());
    const QString name = plainText(center->localDb().resumePersonName(id));
    ASSERT_FALSE(name.isEmpty());
    const std::vector<std::string> rows = serverRows(kListed, {id, kOwner});
    ASSERT_TRUE(localExec(QStringLiteral("UPDATE HR_Talent_Pool_Resume SET tc_id = '%1', create_time = "
                                         "'2099-01-01 00:00:00' WHERE id = '%2'")
                              .arg(QString::fromStdString(other.id), QString::fromStdString(before.id))));
    ASSERT_TRUE(serverExec(QStringLiteral("UPDATE resume SET del_flag = '1' WHERE id = ?"), {id}));
    stopCenter();
    ASSERT_NO_FATAL_FAILURE(startOnline("hr_demo", "demo1234"));
    const int rc = center->syncUserData(nullptr, noProgress);
    const QString said = center->lastSyncSummary().conflicts.join(QLatin1Char('\n'));
    EXPECT_EQ(0, rc) << center->lastSyncSummary().message.toStdString();
    EXPECT_TRUE(said.contains(name) && said.contains(QStringLiteral("平台拒绝"))
                && said.contains(QStringLiteral("此处放进的目录")))
        << said.toStdString() << " / " << center->lastSyncSummary().message.toStdString();
    EXPECT_EQ(rows, serverRows(kListed, {id, kOwner}));
    EXPECT_EQ(0, listedIn(QString::fromStdString(other.id), id));
    ASSERT_EQ(0, center->syncUserData(nullptr, noProgress)) << center->lastSyncSummary().message.toStdString();
    EXPECT_TRUE(center->lastSyncSummary().conflicts.isEmpty())
        << center->lastSyncSummary().conflicts.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(serverExec(QStringLiteral("UPDATE resume SET del_flag = '0' WHERE id = ?"), {id}));
}

// A resume the platform put into a catalogue deleted here, taken down there
// before the pass: the platform refuses it a place in 我的人才库, so the pass
// says so and takes it out of the deleted catalogue, and the next pass has
// nothing left of it.
TEST_F(CenterPoolStandin, AStrayThePlatformRefusesToKeepIsSaidAndWaitsNoMore)
{
    TalentCatalogRecord doomed;
    doomed.catalogName = "此处删除平台放进";
    doomed.fatherCatalogId = kTop;
    ASSERT_EQ(0, center->saveTalentCatalog(doomed));
    // In no other catalogue of the pool.
    const QString id = seeded('r', 23);
    ASSERT_NO_FATAL_FAILURE(intoPool(id));
    ASSERT_EQ(0, center->syncUserData(nullptr, noProgress));
    ASSERT_EQ(0, center->deleteTalentPoolResumes({resumeWithId(id)}));
    ASSERT_EQ(0, center->syncUserData(nullptr, noProgress));
    ASSERT_TRUE(serverRows(kListed, {id, kOwner}).empty());
    const QString doomedId = QString::fromStdString(doomed.id);
    ASSERT_NO_FATAL_FAILURE(nextSecond());
    center->setLoginMode(LoginModeOffline);
    QVector<TalentCatalogRecord> gone{doomed};
    ASSERT_EQ(ResultKeptOffline, center->deleteTalentCatalog(gone));
    ASSERT_NO_FATAL_FAILURE(nextSecond());
    QVector<ExchangeResumeRecord> copied;
    ASSERT_TRUE(
        calls->applicantResumeCall().saveToTalentPool(kOwner, id.toStdString(), doomed.id, std::string(), copied));
    ASSERT_TRUE(serverExec(QStringLiteral("UPDATE resume SET del_flag = '1' WHERE id = ?"), {id}));
    stopCenter();
    ASSERT_NO_FATAL_FAILURE(startOnline("hr_demo", "demo1234"));
    const int rc = center->syncUserData(nullptr, noProgress);
    const QString said = center->lastSyncSummary().conflicts.join(QLatin1Char('\n'));
    EXPECT_EQ(0, rc) << center->lastSyncSummary().message.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("此处删除平台放进")) && said.contains(QStringLiteral("平台拒绝")))
        << said.toStdString();
    EXPECT_TRUE(serverRows(kListed, {id, kOwner}).empty());
    EXPECT_EQ((std::vector<std::string>{"1"}),
              serverRows(QStringLiteral("SELECT del_flag FROM talent_catalog WHERE id = ?"), {doomedId}));
    ASSERT_EQ(0, center->syncUserData(nullptr, noProgress)) << center->lastSyncSummary().message.toStdString();
    EXPECT_TRUE(center->lastSyncSummary().conflicts.isEmpty())
        << center->lastSyncSummary().conflicts.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(serverExec(QStringLiteral("UPDATE resume SET del_flag = '0' WHERE id = ?"), {id}));
    ASSERT_NO_FATAL_FAILURE(intoPool(id));
}

// A catalogue deleted here with the one below it, that the platform renamed
// later, comes back with its resumes; the one below, unchanged on the
// platform, stays deleted as deleted here, and the pass names it with the
// resumes it held.
TEST_F(CenterPoolStandin, ACatalogueDeletedHereWithItsChildAndRenamedThereNamesTheChildThatStaysDeleted)
{
    TalentCatalogRecord father, child;
    father.catalogName = "此处连同下级删除";
    father.fatherCatalogId = kTop;
    ASSERT_EQ(0, center->saveTalentCatalog(father));
    child.catalogName = "随上级删除的此处下级";
    child.fatherCatalogId = father.id;
    ASSERT_EQ(0, center->saveTalentCatalog(child));
    const QString inFather = seeded('r', 21), inChild = seeded('r', 22);
    QVector<ExchangeResumeRecord> copied;
    ASSERT_TRUE(calls->applicantResumeCall().saveToTalentPool(kOwner, inFather.toStdString(), father.id, std::string(),
                                                              copied));
    ASSERT_TRUE(
        calls->applicantResumeCall().saveToTalentPool(kOwner, inChild.toStdString(), child.id, std::string(), copied));
    ASSERT_EQ(0, center->syncUserData(nullptr, noProgress));
    const QString fatherId = QString::fromStdString(father.id), childId = QString::fromStdString(child.id);
    ASSERT_EQ(1, listedIn(childId, inChild));
    const QString childsName = plainText(center->localDb().resumePersonName(inChild));
    ASSERT_FALSE(childsName.isEmpty());

    ASSERT_NO_FATAL_FAILURE(nextSecond());
    center->setLoginMode(LoginModeOffline);
    QVector<TalentCatalogRecord> doomed{father, child};
    ASSERT_EQ(ResultKeptOffline, center->deleteTalentCatalog(doomed));
    ASSERT_NO_FATAL_FAILURE(nextSecond());
    TalentCatalogRecord renamed = father;
    renamed.catalogName = "平台上后来改的上级";
    ASSERT_TRUE(calls->talentpoolCall().createTalentCatalog(renamed));
    stopCenter();
    ASSERT_NO_FATAL_FAILURE(startOnline("hr_demo", "demo1234"));
    ASSERT_EQ(0, center->syncUserData(nullptr, noProgress)) << center->lastSyncSummary().message.toStdString();

    EXPECT_EQ((std::vector<std::string>{"平台上后来改的上级|0"}),
              serverRows(QStringLiteral("SELECT name, del_flag FROM talent_catalog WHERE id = ?"), {fatherId}));
    EXPECT_EQ((std::vector<std::string>{"1"}),
              serverRows(QStringLiteral("SELECT del_flag FROM talent_catalog WHERE id = ?"), {childId}));
    EXPECT_EQ(1, listedIn(fatherId, inFather));
    EXPECT_FALSE(localCatalogIds().contains(childId));
    const QStringList said = center->lastSyncSummary().conflicts;
    const auto line = std::find_if(said.begin(), said.end(), [](const QString& l) {
        return l.startsWith(QStringLiteral("目录「随上级删除的此处下级」"));
    });
    ASSERT_NE(line, said.end()) << said.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(line->contains(QStringLiteral("此处连同下级删除")) && line->contains(QStringLiteral("仍已删除"))
                && line->contains(childsName))
        << line->toStdString();
    ASSERT_EQ(0, center->syncUserData(nullptr, noProgress)) << center->lastSyncSummary().message.toStdString();
    EXPECT_TRUE(center->lastSyncSummary().conflicts.isEmpty())
        << center->lastSyncSummary().conflicts.join(QLatin1Char('\n')).toStdString();
}
