// The talent-pool, comment, search, favourites, updatable-resume,
// assessment-model and work-bench calls against the stand-in server on its
// seed data, over loopback HTTP: what they read, and writes that a later
// read sees.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>

#include "StandinLogin.h"
#include "StandinProcess.h"
#include "calls/ServiceCallOpt.h"
#include "convert/Records.h"
#include "data/center/ConfigOpt.h"
#include "data/center/LocalFileOpt.h"
#include "soap/common/Envelope.h"
#include "tests/support/TempAppDir.h"

namespace {

const char* const kOwner = "h0000000-0000-4000-8000-000000000001";
const char* const kCompany = "c0000000-0000-4000-8000-000000000001";
const char* const kOtherOwner = "h0000000-0000-4000-8000-000000000002";

std::string seeded(char kind, int number)
{
    char id[40];
    std::snprintf(id, sizeof id, "%c5000000-0000-4000-8000-%012d", kind, number);
    return id;
}

const struct
{
    const char* key;
    const char* path;
} kServices[] = {
    {"TalentpoolService", "/hr/services/TalentpoolService.TalentpoolServiceHttpSoap11Endpoint/"},
    {"SyncService", "/hr/services/SyncService.SyncServiceHttpSoap11Endpoint/"},
    {"CommentService", "/hr/services/CommentService.CommentServiceHttpSoap11Endpoint/"},
    {"SearchResumeService", "/hr/services/SearchResumeService"},
    {"FavoritesService", "/hr/services/FavoritesService.FavoritesServiceHttpSoap11Endpoint/"},
    {"UpdatableResumeService", "/hr/services/UpdatableResumeService.UpdatableResumeServiceHttpSoap11Endpoint/"},
    {"VdManager", "/services/VdManagerService.VdManagerHttpSoap11Endpoint/"},
    {"WorkBenchService", "/services/WorkBenchService.WorkBenchServiceHttpSoap11Endpoint/"},
};

class GroupsStandin : public ::testing::Test
{
protected:
    // One server for the suite, with a file-server folder holding an upload
    // of three resume files.
    static void SetUpTestSuite()
    {
        s_files = new QTemporaryDir;
        // In the recruiter's own upload folder, where his file identity puts it.
        const QString run = QStringLiteral("users/") + QLatin1String(kOwner) + QStringLiteral("/import/run1/");
        QDir(s_files->path()).mkpath(run);
        for (const char* name : {"赵六_Java开发.doc", "钱七.doc", "扫描件.jpg"}) {
            QFile f(s_files->filePath(run + QString::fromUtf8(name)));
            f.open(QIODevice::WriteOnly);
            f.write("<html><body>resume file</body></html>"); // a web page saved as .doc
        }
        s_server = new qk::test::StandinProcess({QStringLiteral("--files"), s_files->path()});
    }
    static void TearDownTestSuite()
    {
        delete s_server;
        delete s_files;
        s_server = nullptr;
        s_files = nullptr;
    }

    void SetUp() override
    {
        ASSERT_TRUE(s_server->ok()) << s_server->errorOutput().constData();
        for (const auto& s : kServices)
            config.setValue(QString::fromUtf8(s.key), QString::fromStdString(s_server->url(s.path)));
        ASSERT_TRUE(qk::test::loginAs(s_server->url("/"), "hr_demo"));
    }
    void TearDown() override { qk::soap::resetHeaderUserNameForTests(); }

    // The live relations of a resume in the owner's pool, by catalogue.
    std::vector<std::string> catalogsOf(const std::string& resumeId)
    {
        QVector<TalentCatalogPoolRecord> relations;
        EXPECT_TRUE(calls.syncCall().queryResumeIdsList(kOwner, relations));
        std::vector<std::string> out;
        for (const auto& r : relations)
            if (r.resId == resumeId && r.opFlag != 'D' && r.opFlag != '1')
                out.push_back(r.tcId);
        return out;
    }

    static qk::test::StandinProcess* s_server;
    static QTemporaryDir* s_files;
    TempAppDir app;
    ConfigOpt config;
    LocalFileOpt files;
    ServiceCallOpt calls{config, files};
};

qk::test::StandinProcess* GroupsStandin::s_server = nullptr;
QTemporaryDir* GroupsStandin::s_files = nullptr;

} // namespace

// --- talent pool ---------------------------------------------------------------

TEST_F(GroupsStandin, CataloguesAndAutomaticImportChangedAndReadBack)
{
    TalentpoolCall& pool = calls.talentpoolCall();
    bool on = false;
    std::string defaultCatalog;
    QVector<TalentCatalogRecord> watched;
    ASSERT_TRUE(pool.getAutoImportResumeCatalogVo(kOwner, on, defaultCatalog, watched));
    EXPECT_TRUE(on);
    EXPECT_EQ("", defaultCatalog) << "no folder is chosen for the recruiter";
    EXPECT_TRUE(watched.isEmpty());

    // Folders of the recruiter's own choice.
    QTemporaryDir mine;
    const std::string base = mine.path().toStdString() + "/简历";
    QVector<TalentCatalogRecord> chosen(3);
    const char* const ids[] = {"k0000000-0000-4000-8000-000000000002", "k0000000-0000-4000-8000-000000000003",
                               "k5000000-0000-4000-8000-000000000006"};
    const char* const names[] = {"/研发", "/销售", "/2024届"};
    for (int i = 0; i < 3; ++i) {
        chosen[i].id = ids[i];
        chosen[i].localPath = base + names[i];
    }
    ASSERT_TRUE(pool.saveAutoImportResumeCatalogVo(kOwner, true, base, chosen));
    ASSERT_TRUE(pool.getAutoImportResumeCatalogVo(kOwner, on, defaultCatalog, watched));
    EXPECT_TRUE(on);
    EXPECT_EQ(base, defaultCatalog);
    ASSERT_EQ(3, watched.size());
    EXPECT_EQ(base + "/研发", watched[0].localPath);

    // A new catalogue, watched from a folder whose name needs escaping.
    TalentCatalogRecord created;
    created.id = "k5000000-0000-4000-8000-000000000090";
    created.catalogName = "R&amp;D &quot;新&quot;";
    created.fatherCatalogId = seeded('k', 7);
    created.hrId = kOwner;
    ASSERT_TRUE(pool.createTalentCatalog(created));
    QVector<TalentCatalogRecord> serverCatalogs;
    ASSERT_TRUE(calls.syncCall().queryCatalogs(kOwner, serverCatalogs));
    const auto it = std::find_if(serverCatalogs.begin(), serverCatalogs.end(),
                                 [&](const TalentCatalogRecord& c) { return c.id == created.id; });
    ASSERT_NE(serverCatalogs.end(), it);
    EXPECT_EQ("R&amp;D &quot;新&quot;", it->catalogName) << "stored plain, page-safe again on the way back";

    created.localPath = "/home/hr/R&amp;D";
    ASSERT_TRUE(pool.saveAutoImportResumeCatalogVo(kOwner, false, "/home/hr/新", {created}));
    QVector<TalentCatalogRecord> after;
    ASSERT_TRUE(pool.getAutoImportResumeCatalogVo(kOwner, on, defaultCatalog, after));
    EXPECT_FALSE(on);
    EXPECT_EQ("/home/hr/新", defaultCatalog);
    ASSERT_EQ(1, after.size());
    EXPECT_EQ(created.id, after[0].id);
    EXPECT_EQ("/home/hr/R&amp;D", after[0].localPath);

    ASSERT_TRUE(pool.deleteAutoImportResumeCatalog(kOwner, created.id));
    after.clear();
    ASSERT_TRUE(pool.getAutoImportResumeCatalogVo(kOwner, on, defaultCatalog, after));
    EXPECT_TRUE(after.isEmpty());

    // Deleting the catalogue takes it (and its content) away; another
    // owner's catalogue is refused.
    ASSERT_TRUE(pool.deleteTalentCatalogById(kOwner, created.id));
    serverCatalogs.clear();
    ASSERT_TRUE(calls.syncCall().queryCatalogs(kOwner, serverCatalogs));
    const auto gone = std::find_if(serverCatalogs.begin(), serverCatalogs.end(),
                                   [&](const TalentCatalogRecord& c) { return c.id == created.id; });
    EXPECT_TRUE(gone == serverCatalogs.end() || gone->opFlag == 'D');
    EXPECT_FALSE(pool.deleteTalentCatalogById(kOtherOwner, seeded('k', 21)));
    EXPECT_TRUE(pool.getTalentCatalogFlag());
}

TEST_F(GroupsStandin, ResumesMovedAndDeletedInThePool)
{
    TalentpoolCall& pool = calls.talentpoolCall();
    const std::string moved = seeded('r', 5), removed = seeded('r', 6);
    EXPECT_TRUE(pool.findTalentPoolResume(kOwner, moved));
    EXPECT_FALSE(pool.findTalentPoolResume(kOwner, seeded('r', 31))) << "陈静's resume";

    ASSERT_TRUE(pool.moveResumes(kOwner, moved + ";" + removed, seeded('k', 7)));
    EXPECT_EQ((std::vector<std::string>{seeded('k', 7)}), catalogsOf(moved));
    EXPECT_EQ((std::vector<std::string>{seeded('k', 7)}), catalogsOf(removed));

    ASSERT_TRUE(pool.deleteResumes(kOwner, removed, "cli-test"));
    EXPECT_FALSE(pool.findTalentPoolResume(kOwner, removed));
    EXPECT_TRUE(pool.findTalentPoolResume(kOwner, moved));
    EXPECT_FALSE(pool.moveResumes(kOwner, moved, seeded('k', 21))) << "into another owner's catalogue";

    // Kept without a caller: they reach the server and come back.
    EXPECT_TRUE(pool.existResumes());
    EXPECT_TRUE(pool.saveToTalentPool());
    EXPECT_TRUE(pool.searchShareTalentpoolResumes());
}

TEST_F(GroupsStandin, UploadedFilesImportedAndAnEditedResumeSaved)
{
    TalentpoolCall& pool = calls.talentpoolCall();
    ImportJobRecord batch;
    ASSERT_TRUE(pool.importResumeCatalog(kOwner, seeded('k', 8), "/import/run1/", "cli-test", batch));
    EXPECT_EQ(3, batch.count);
    EXPECT_EQ(2, batch.successNum);
    EXPECT_EQ(1, batch.failNum);
    EXPECT_FALSE(batch.irId.empty());
    ASSERT_EQ(3u, batch.resumeRecordVos.size());
    std::vector<const ImportResumeResultRecord*> imported;
    for (const auto& file : batch.resumeRecordVos) {
        EXPECT_EQ(19u, file.importTime.size());
        if (file.importState)
            imported.push_back(&file);
        else
            EXPECT_EQ("不支持的文件格式", file.description);
    }
    ASSERT_EQ(2u, imported.size());
    for (const auto* file : imported) {
        EXPECT_FALSE(file->tprId.empty());
        EXPECT_TRUE(pool.findTalentPoolResume(kOwner, file->resumeVo.id)) << file->fileName;
    }

    // The editor's corrected resume goes back in its import form.
    ImportResumeResultRecord edited = *imported.front();
    edited.resumeVo.mobilePhone = "13800000999";
    edited.resumeVo.workExperiences.resize(1);
    edited.resumeVo.workExperiences[0].companyName = "O&#039;Reilly &amp; Sons";
    ASSERT_TRUE(pool.saveResumeByImport(kOwner, seeded('k', 8), "", batch.irId, edited));
    EXPECT_TRUE(edited.importState) << edited.description;
    EXPECT_EQ(imported.front()->resumeVo.id, edited.resumeVo.id);
    EXPECT_EQ("O&#039;Reilly &amp; Sons", edited.resumeVo.workExperiences.at(0).companyName);

    // Into another owner's catalogue: an answer with the reason.
    ImportResumeResultRecord refused = *imported.back();
    ASSERT_TRUE(pool.saveResumeByImport(kOwner, seeded('k', 21), "", batch.irId, refused));
    EXPECT_FALSE(refused.importState);
    EXPECT_EQ("目录不存在或无权操作", refused.description);

    // Failure records saved, then found by a part of their name.
    QVector<ImportFailureRecord> failures(1);
    failures[0].hrId = kOwner;
    failures[0].file = "/import/run1/扫描件.jpg";
    failures[0].localFile = "/home/hr/扫描件.jpg";
    failures[0].reason = "无法识别的简历格式";
    failures[0].fileSize = 1;
    ASSERT_TRUE(pool.saveImportFailureRecord(failures));
    QVector<ImportFailureRecord> found;
    ASSERT_TRUE(pool.getImportFailureRecordToHr(kOwner, "run1/扫描", "", "", "", found));
    ASSERT_EQ(1, found.size());
    EXPECT_EQ("/home/hr/扫描件.jpg", found[0].localFile);
    found.clear();
    ASSERT_TRUE(pool.getImportFailureRecordToHr(kOwner, "", "2024-03-04", "2024-03-05", "3", found));
    ASSERT_EQ(1, found.size()) << "the seeded repeat of that day";
    EXPECT_EQ("简历已存在", found[0].reason);
}

TEST_F(GroupsStandin, ApplicantLogOfAPoolResume)
{
    QVector<ApplicantLogRecord> logs;
    ASSERT_TRUE(calls.talentpoolCall().findApplicantLogByTprId(seeded('q', 1), logs));
    ASSERT_EQ(3, logs.size());
    EXPECT_EQ("从人才库推荐", logs[0].description);
    EXPECT_EQ("安排面试：3月9日 15:00", logs[2].description);
    EXPECT_FALSE(logs[0].position.empty());
    for (auto op : {&TalentpoolCall::saveCommentResume, &TalentpoolCall::getCommentResume,
                    &TalentpoolCall::queryInauguralRecord, &TalentpoolCall::saveInauguralRecord,
                    &TalentpoolCall::queryInauguralHistoryRecordVo, &TalentpoolCall::updateIsLocked})
        EXPECT_TRUE((calls.talentpoolCall().*op)());
}

// --- comments and searches --------------------------------------------------------

TEST_F(GroupsStandin, CommentSavedReadAndDeleted)
{
    CommentCall& comments = calls.commentCall();
    const std::string resume = "r0000000-0000-4000-8000-000000000601";
    CommentResumeRecord comment;
    comment.id = "e0000000-0000-4000-8000-000000000690";
    comment.hrId = kOwner;
    comment.resId = resume;
    comment.author = "hr_demo";
    comment.content = "&quot;三面&quot;通过<br/>可发 offer";
    comment.score = 5;
    comment.commentTime = "2030-01-01 10:00:00";
    ASSERT_TRUE(comments.saveCommentResume(comment));
    CommentResumeRecord read;
    ASSERT_TRUE(comments.getCommentResume(kOwner, resume, read));
    EXPECT_EQ(comment.id, read.id) << "the newest first";
    EXPECT_EQ("&quot;三面&quot;通过<br/>可发 offer", read.content);
    EXPECT_EQ(5, read.score);

    ASSERT_TRUE(comments.deleteCommentResume(comment));
    ASSERT_TRUE(comments.getCommentResume(kOwner, resume, read));
    EXPECT_EQ("e0000000-0000-4000-8000-000000000612", read.id) << "the seeded one again";
    CommentResumeRecord none;
    EXPECT_FALSE(comments.getCommentResume(kOwner, "r0000000-0000-4000-8000-000000000605", none));
    EXPECT_TRUE(comments.saveNetComment());
    EXPECT_TRUE(comments.getCommentArray());
}

TEST_F(GroupsStandin, SearchesCountsAndSearchers)
{
    SearchResumeCall& search = calls.searchResumeCall();
    SearcherConditionRecord condition;
    condition.hrId = kOwner;
    condition.keyWord = "Qt";
    SearcherQueryParam page;
    page.pageNo = 1;
    QVector<ResumeRecord> resumes;
    ASSERT_TRUE(search.searchHunterResume(condition, page, resumes));
    ASSERT_GE(resumes.size(), 1);
    EXPECT_EQ(resumes.size(), page.totalCount);
    EXPECT_TRUE(std::any_of(resumes.begin(), resumes.end(),
                            [](const ResumeRecord& r) { return r.resumeName == "陈静的简历"; }));

    // The system search with two outside sites: their pages come back.
    condition.keyWord = "O'Brien";
    condition.type = "1;3;";
    SearcherQueryParam systemPage;
    systemPage.pageNo = 1;
    resumes.clear();
    ASSERT_TRUE(search.searchSystemResume(condition, systemPage, resumes));
    ASSERT_EQ(1, resumes.size()) << "the quote taken literally";
    EXPECT_EQ("O&#039;Brien的简历", resumes[0].resumeName);
    EXPECT_FALSE(systemPage.cjolVo.notStarted);
    EXPECT_FALSE(systemPage.localVo.notStarted);
    ResumeRecord full;
    ASSERT_TRUE(search.getResumeVoById(kOwner, resumes[0].id, "", "", {}, full));
    EXPECT_EQ(resumes[0].id, full.id);

    int count = -1;
    ASSERT_TRUE(search.countNewSystemResume(SearcherConditionRecord(), count));
    EXPECT_GE(count, 0);

    // A saved searcher is listed until it is deleted.
    SearcherRecord searcher;
    searcher.hrId = kOwner;
    searcher.searcherName = "Qt &amp; C++";
    searcher.searcherConditionVo.keyWord = "Qt";
    ASSERT_TRUE(search.saveOrUpdateSearcher(searcher));
    SearcherRecord filter;
    filter.hrId = kOwner;
    SearcherQueryParam all;
    all.pageNo = 1;
    all.pageSize = -1;
    QVector<SearcherRecord> searchers;
    ASSERT_TRUE(search.getAllSearcher(filter, all, searchers));
    const auto saved = std::find_if(searchers.begin(), searchers.end(),
                                    [](const SearcherRecord& s) { return s.searcherName == "Qt &amp; C++"; });
    ASSERT_NE(searchers.end(), saved);
    EXPECT_EQ("Qt", saved->searcherConditionVo.keyWord);
    EXPECT_TRUE(std::any_of(searchers.begin(), searchers.end(),
                            [](const SearcherRecord& s) { return s.searcherName == "北京C++五年以上"; }));
    ASSERT_TRUE(search.deleteSearcher(saved->id));
    QVector<SearcherRecord> after;
    ASSERT_TRUE(search.getAllSearcher(filter, all, after));
    EXPECT_EQ(searchers.size() - 1, after.size());
    EXPECT_TRUE(search.getSearchWeight());
}

// --- favourites and updatable resumes ------------------------------------------------

TEST_F(GroupsStandin, FavoritesCatalogueFilledSearchedAndEmptied)
{
    FavoritesCall& favorites = calls.favoritesCall();
    QVector<TalentCatalogRecord> catalogs;
    ASSERT_TRUE(favorites.getFavoritesCatalogListAll(kOwner, catalogs));
    ASSERT_EQ(2, catalogs.size());
    EXPECT_EQ("技术 &amp; 研发", catalogs[1].catalogName);

    TalentCatalogRecord mine;
    mine.catalogName = "待联系";
    mine.hrId = kOwner;
    ASSERT_TRUE(favorites.createFavoritesCatalog(mine));
    ASSERT_FALSE(mine.id.empty());
    mine.catalogName = "待联系 &amp; 跟进";
    ASSERT_TRUE(favorites.modifyFavoritesCatalog(mine));

    QVector<ExchangeResumeRecord> outcomes;
    ASSERT_TRUE(favorites.saveToFavoritesFolder(kOwner, "r0000000-0000-4000-8000-000000000606;r-missing", "FV606;FVX",
                                                mine.id, "", "", {}, outcomes));
    ASSERT_EQ(2, outcomes.size());
    EXPECT_EQ("成功", outcomes[0].status);
    EXPECT_EQ("失败", outcomes[1].status);

    SearcherConditionRecord condition;
    condition.catalogId = mine.id;
    condition.isContainChild = "0";
    SearcherQueryParam page;
    page.pageNo = 1;
    QVector<ResumeRecord> kept;
    ASSERT_TRUE(favorites.searchFavoritesResumes(kOwner, condition, page, kept, true));
    ASSERT_EQ(1, kept.size());
    EXPECT_EQ("FV606", kept[0].resumeNo);
    EXPECT_EQ(1, page.totalCount);

    QVector<StatItemRecord> lines;
    ASSERT_TRUE(favorites.getFavoritesStats(kOwner, mine.id, '2', false, lines));
    ASSERT_EQ(1, lines.size());
    EXPECT_EQ(1, lines[0].count);

    ASSERT_TRUE(favorites.moveResumes(kOwner, "FV606", catalogs[0].id));
    kept.clear();
    page = SearcherQueryParam();
    ASSERT_TRUE(favorites.searchFavoritesResumes(kOwner, condition, page, kept, true));
    EXPECT_TRUE(kept.isEmpty());
    EXPECT_EQ(0, page.pageNo);
    ASSERT_TRUE(favorites.deleteResumes(kOwner, "FV606"));

    ASSERT_TRUE(favorites.deleteFavoritesCatalogById(mine, true));
    QVector<TalentCatalogRecord> after;
    ASSERT_TRUE(favorites.getFavoritesCatalogListAll(kOwner, after));
    EXPECT_EQ(2, after.size());
    EXPECT_TRUE(favorites.existResumes());
    EXPECT_TRUE(favorites.getFavoritesCatalog());
}

TEST_F(GroupsStandin, UpdatablePairApplied)
{
    UpdatableResumeCall& updatable = calls.updatableResumeCall();
    const int before = updatable.getUpdatableResumeCount(kOwner);
    ASSERT_EQ(2, before);
    SearcherQueryParam page;
    page.pageNo = 1;
    QVector<UpdatableResumeRecord> pairs;
    ASSERT_TRUE(updatable.getUpdatableResume(kOwner, page, pairs));
    ASSERT_EQ(2, pairs.size());
    EXPECT_EQ(2, page.totalCount);
    EXPECT_EQ("张伟的简历（2024版）", pairs[0].canUpdateResumeVo.resumeName);
    EXPECT_EQ("q0000000-0000-4000-8000-000000000001", pairs[0].tprId);

    ASSERT_TRUE(updatable.updateResume(kOwner, {pairs[0]}));
    EXPECT_EQ(1, updatable.getUpdatableResumeCount(kOwner));
    QVector<TalentCatalogPoolRecord> relations;
    ASSERT_TRUE(calls.syncCall().queryResumeIdsList(kOwner, relations));
    const auto relation = std::find_if(relations.begin(), relations.end(),
                                       [&](const TalentCatalogPoolRecord& r) { return r.id == pairs[0].tprId; });
    ASSERT_NE(relations.end(), relation);
    EXPECT_EQ(pairs[0].canUpdateResumeVo.id, relation->resId) << "the entry holds the newer resume";
}

// --- assessment models and the work bench ---------------------------------------

TEST_F(GroupsStandin, AbilityModelsOfTheCompanyAndWorkBench)
{
    QVector<AbilityModelRecord> models;
    ASSERT_TRUE(calls.vdManagerCall().getModelListByCompanyId(kCompany, models));
    ASSERT_GE(models.size(), 3);
    EXPECT_EQ("通用能力模型", models[0].modelName);
    EXPECT_EQ("专业知识,解决问题,代码质量 &amp; 设计", models[1].detail);
    QVector<AbilityModelRecord> none;
    ASSERT_TRUE(calls.vdManagerCall().getModelListByCompanyId("c-other", none));
    EXPECT_TRUE(none.isEmpty());
    EXPECT_TRUE(calls.workBenchCall().findShareTalentPool());
    EXPECT_TRUE(calls.workBenchCall().shareTalentPool());
}
