// The talent-pool list, the pool count, the statistics and the local search,
// through LocalDbOpt ("ours") and as hand-written SQL over the recruiting
// tables and their indexes ("reference": what an expert would write without
// the summaries, counters and full-text index that LocalDbOpt maintains), on
// the same generated file, for each pool size.
//
// Environment:
//   QK_BENCH_POOL_SIZES  resumes per pool file, comma-separated (default
//                        "10000,100000"); each size is one column pair of the
//                        table printed at the end
//   QK_BENCH_DIR         where the pool files are generated and kept
//                        (default <temp>/qk_localdb_bench)
//   QK_BENCH_PLANS=1     print the query plan of every statement that
//                        LocalDbOpt runs for each operation (largest size)
//   QK_BENCH_TRACE=<op>  print the statements that one call of the
//                        operation runs (largest size), grouped by their
//                        first 90 characters, with their counts, then
//                        the time of each statement text (SQLite's
//                        profile, which counts whole milliseconds here)
//   QK_BENCH_AGED=0      leave out the aged copy of each pool: the same rows,
//                        their search rows written again five times over as
//                        older builds wrote them (a new row id at each save)
//                        before the file is opened; its column pair is
//                        "<size>aged", and the table's footnote gives the
//                        time the opening took to number the ids closely
//
// Each run has the process's memory as counters: peak_rss_mb (the peak
// resident size over the run, VmHWM reset at its start: everything the
// process holds, both sides' connections included) and anon_mb / file_mb
// (resident heap and mapped file pages at its end); a second table gives
// them for ours.
//
// Before timing, every operation's result is compared between both sides
// (ids in order, counts, the loaded resumes' fields); a difference stops the
// program. Operations that change rows first run on a working copy of the
// pool file made at each start, so every run begins from the same rows.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <thread>

#include "bench/localdb/PoolFile.h"
#include "convert/Records.h"
#include "data/localdb/LocalDbOpt.h"

using bench::RawDb;

namespace {

// ---- what both sides produce -------------------------------------------------------------------------

// A page of resumes as the list shows them: one line per resume.
struct PageLine
{
    std::string id, resumeName, seekerName, mobile, currentJob, creatorName, entryId, collectDate;
    size_t lists[11] = {};
};

std::string describe(long long total, const std::vector<PageLine>& lines)
{
    std::ostringstream s;
    s << "total=" << total << "\n";
    for (const PageLine& l : lines) {
        s << l.id << '|' << l.resumeName << '|' << l.seekerName << '|' << l.mobile << '|' << l.currentJob << '|'
          << l.creatorName << '|' << l.entryId << '|' << l.collectDate;
        for (size_t n : l.lists)
            s << '|' << n;
        s << "\n";
    }
    return s.str();
}

std::string describe(const QVector<StatItemRecord>& items)
{
    std::vector<std::string> lines;
    for (const StatItemRecord& i : items)
        lines.push_back(i.name + "=" + std::to_string(i.count));
    std::sort(lines.begin(), lines.end());
    std::string s;
    for (const std::string& l : lines)
        s += l + "\n";
    return s;
}

// ---- ours ------------------------------------------------------------------------------------------------

QVector<QString> allCatalogs()
{
    QVector<QString> ids;
    for (int c = 0; c < bench::kCatalogs; ++c)
        ids << QString::asprintf("C%03d", c);
    return ids;
}

struct Search
{
    QVector<QString> catalogs = allCatalogs();
    SearcherConditionRecord condition;
    int pageNo = 1;
    Search() { condition.hrId = bench::kOwner; }
};

std::string oursSearch(LocalDbOpt& db, const Search& s)
{
    SearcherQueryParam page;
    page.pageNo = s.pageNo;
    page.pageSize = 20;
    QVector<ResumeRecord> out;
    db.searchResumes(s.catalogs, s.condition, page, out);
    std::vector<PageLine> lines;
    for (const ResumeRecord& r : out) {
        PageLine l;
        l.id = r.id;
        l.resumeName = r.resumeName;
        l.seekerName = r.jobSeekerVo.name;
        l.mobile = r.jobSeekerVo.mobilePhone;
        l.currentJob = r.workExperienceVo.id;
        l.creatorName = r.affiliatedPeople;
        l.entryId = r.tprId;
        l.collectDate = r.collectDate;
        const size_t lists[11] = {r.certificates.size(),     r.educationalExperiences.size(), r.languageSkills.size(),
                                  r.others.size(),           r.projectExperiences.size(),     r.skills.size(),
                                  r.trainExperiences.size(), r.workExperiences.size(),        r.expectIndustrys.size(),
                                  r.expectLocations.size(),  r.expectProfessionals.size()};
        std::copy(std::begin(lists), std::end(lists), l.lists);
        lines.push_back(l);
    }
    return describe(page.totalCount, lines);
}

std::string oursStatistics(LocalDbOpt& db)
{
    QVector<StatItemRecord> a, b, e;
    const QVector<QString> ids = allCatalogs();
    db.statPoolResumesByWorkLong(ids, a);
    db.statPoolResumesBySource(ids, b);
    db.statPoolResumesByEducation(ids, e);
    return describe(a) + describe(b) + describe(e);
}

// ---- reference -----------------------------------------------------------------------------------------

std::vector<std::string> catalogValues()
{
    std::vector<std::string> v;
    for (const QString& c : allCatalogs())
        v.push_back(c.toStdString());
    return v;
}

const char* const kPartTables[11] = {"JS_Certificate",        "JS_Educational_Experience",
                                     "JS_Language_Skill",     "JS_Other",
                                     "JS_Project_Experience", "JS_Skill",
                                     "JS_Train_Experience",   "JS_Work_Experience",
                                     "JS_Expect_Industry",    "JS_Expect_Locations",
                                     "JS_Expect_Professional"};

// The resumes of a page (id, collectDate in list order), every column of
// every table read, one statement per table.
std::vector<PageLine> referenceLoad(RawDb& db, const std::vector<RawDb::Row>& page)
{
    std::vector<std::string> ids;
    for (const RawDb::Row& r : page)
        ids.push_back(r[0]);
    if (ids.empty())
        return {};
    const std::string in = "(" + RawDb::marks(ids.size()) + ")";
    std::map<std::string, RawDb::Row> base, seekers;
    for (auto& r : db.rows("SELECT id, resume_name, js_id, * FROM JS_Resume WHERE id IN " + in, ids))
        base[r[0]] = r;
    for (auto& r : db.rows("SELECT id, name, mobile_phone, * FROM JS_Job_Seeker WHERE id IN "
                           "(SELECT js_id FROM JS_Resume WHERE id IN "
                               + in + ")",
                           ids))
        seekers.emplace(r[0], r);
    std::map<std::string, PageLine> lines;
    std::map<std::string, std::string> latestStart;
    for (size_t t = 0; t < 11; ++t) {
        const bool work = std::string(kPartTables[t]) == "JS_Work_Experience";
        for (auto& r : db.rows(std::string("SELECT res_id, id, ") + (work ? "start_date" : "''") + ", * FROM "
                                   + kPartTables[t] + " WHERE res_id IN " + in + " ORDER BY rowid",
                               ids)) {
            PageLine& l = lines[r[0]];
            ++l.lists[t];
            if (work && r[2] > latestStart[r[0]]) {
                latestStart[r[0]] = r[2];
                l.currentJob = r[1];
            }
        }
    }
    std::vector<std::string> creatorValues{bench::kOwner};
    creatorValues.insert(creatorValues.end(), ids.begin(), ids.end());
    for (auto& r : db.rows("SELECT res_id, create_by_name, id FROM HR_Talent_Pool_Resume WHERE create_by = ? "
                           "AND res_id IN "
                               + in + " ORDER BY rowid",
                           creatorValues)) {
        PageLine& l = lines[r[0]];
        if (l.entryId.empty()) {
            l.creatorName = r[1];
            l.entryId = r[2];
        }
    }
    std::vector<PageLine> out;
    for (const RawDb::Row& p : page) {
        const auto b = base.find(p[0]);
        if (b == base.end())
            continue;
        PageLine l = lines[p[0]];
        l.id = p[0];
        l.collectDate = p[1];
        l.resumeName = b->second[1];
        const auto s = seekers.find(b->second[2]);
        if (s != seekers.end()) {
            l.seekerName = s->second[1];
            l.mobile = s->second[2];
        }
        out.push_back(l);
    }
    return out;
}

// A search of the whole pool: "rows" counts, "page" reads the page
// ("%1" = LIMIT/OFFSET clause, "%2" = ASC or DESC), walking from the
// nearer end of the list.
std::string referenceSearch(RawDb& db, const std::string& countSql, const std::string& pageSql,
                            const std::vector<std::string>& values, int pageNo)
{
    const long long total = db.number(countSql, values);
    const long long offset = (pageNo - 1) * 20LL;
    std::vector<RawDb::Row> page;
    if (offset < total) {
        const bool backwards = offset > total / 2;
        const long long n = std::min<long long>(20, total - offset);
        std::string sql = pageSql;
        const std::string limit = backwards
                                      ? " LIMIT " + std::to_string(n) + " OFFSET " + std::to_string(total - offset - n)
                                      : " LIMIT 20 OFFSET " + std::to_string(offset);
        sql.replace(sql.find("%1"), 2, limit);
        for (size_t at; (at = sql.find("%2")) != std::string::npos;)
            sql.replace(at, 2, backwards ? "ASC" : "DESC");
        page = db.rows(sql, values);
        if (backwards)
            std::reverse(page.begin(), page.end());
    }
    return describe(total, referenceLoad(db, page));
}

// Live pool entries of the catalogues, each resume once (the membership
// condition, as a filter on each resume's few entries).
std::string inPool(size_t catalogs)
{
    return "EXISTS (SELECT 1 FROM HR_Talent_Pool_Resume p WHERE p.res_id = s.id AND p.del_flag = '0' "
           "AND +p.tc_id IN ("
           + RawDb::marks(catalogs) + "))";
}

std::string referenceWhole(RawDb& db, const std::string& conditions, int pageNo)
{
    const std::vector<std::string> cats = catalogValues();
    const std::string where = inPool(cats.size()) + (conditions.empty() ? "" : " AND " + conditions);
    // Without conditions the count walks the ids only.
    const std::string count =
        conditions.empty()
            ? "SELECT COUNT(*) FROM JS_Resume_Simple s INDEXED BY sqlite_autoindex_JS_Resume_Simple_1 WHERE " + where
            : "SELECT COUNT(*) FROM JS_Resume_Simple s WHERE " + where;
    return referenceSearch(db, count,
                           "SELECT s.id, s.collectDate FROM JS_Resume_Simple s INDEXED BY idx_js_simple_order WHERE "
                               + where + " ORDER BY s.collectDate %2, s.id %2%1",
                           cats, pageNo);
}

// One catalogue's resumes, driven by its entries, with conditions on their
// search rows.
std::string referenceCatalog(RawDb& db, const std::string& catalog, const std::string& conditions = "")
{
    const std::string from = "(SELECT DISTINCT p.res_id AS id FROM HR_Talent_Pool_Resume p "
                             "WHERE p.del_flag = '0' AND p.tc_id = ?) x CROSS JOIN JS_Resume_Simple s ON s.id = x.id"
                             + (conditions.empty() ? "" : " WHERE " + conditions);
    return referenceSearch(db, "SELECT COUNT(*) FROM " + from,
                           "SELECT s.id, s.collectDate FROM " + from + " ORDER BY s.collectDate %2, s.id %2%1",
                           {catalog}, 1);
}

long long referenceCount(RawDb& db)
{
    return db.number("SELECT COUNT(*) FROM JS_Resume r INDEXED BY idx_js_resume_pool WHERE r.del_flag = '0' "
                     "AND EXISTS (SELECT 1 FROM HR_Talent_Pool_Resume p WHERE p.res_id = r.id AND p.del_flag = '0' "
                     "AND +p.tc_id IN (SELECT id FROM HR_Talent_Catalog WHERE hr_id = ? AND del_flag = '0'))",
                     {bench::kOwner});
}

QVector<StatItemRecord> statItems(const std::vector<RawDb::Row>& rows, long long* named = nullptr)
{
    QVector<StatItemRecord> items;
    for (const RawDb::Row& r : rows) {
        StatItemRecord i;
        i.name = r[0];
        i.count = std::atoi(r[1].c_str());
        if (named)
            *named += i.count;
        items << i;
    }
    return items;
}

// The store's rule: each live resume (of state "1") with a live entry in the
// catalogues counts once, in one group; what names no code is "其他".
std::string referenceStatistics(RawDb& db)
{
    const std::vector<std::string> cats = catalogValues();
    const std::string marks = RawDb::marks(cats.size());
    const std::string counted = "r.del_flag = '0' AND r.state = '1' AND EXISTS (SELECT 1 FROM "
                                "HR_Talent_Pool_Resume p WHERE p.res_id = r.id AND p.del_flag = '0' AND +p.tc_id IN ("
                                + marks + "))";
    const long long resumes = db.number(
        "SELECT COUNT(*) FROM JS_Resume r INDEXED BY idx_js_resume_pool WHERE " + counted, cats);
    const auto withOther = [resumes](QVector<StatItemRecord> items, long long named) {
        if (resumes > named) {
            StatItemRecord other;
            other.name = "其他";
            other.count = int(resumes - named);
            items << other;
        }
        return describe(items);
    };
    std::string out;
    for (const auto& stat : {std::make_pair("work_long", "2343"), std::make_pair("source_from", "1010")}) {
        const std::string column = stat.first;
        long long named = 0;
        const QVector<StatItemRecord> items = statItems(
            db.rows("SELECT c.name, g.cnt FROM (SELECT r." + column
                        + " AS v, COUNT(*) AS cnt FROM JS_Resume r INDEXED BY idx_js_resume_pool WHERE " + counted
                        + " GROUP BY r." + column + ") g JOIN QK_Code c ON c.type_code = '" + stat.second
                        + "' AND c.code = g.v",
                    cats),
            &named);
        out += withOther(items, named);
    }
    long long named = 0;
    const QVector<StatItemRecord> items = statItems(
        db.rows("SELECT c.name, g.cnt FROM (SELECT m AS v, COUNT(*) AS cnt FROM (SELECT e.res_id, "
                "MAX(e.education) AS m FROM JS_Educational_Experience e INDEXED BY idx_js_edu_res WHERE "
                "e.education IS NOT NULL AND EXISTS (SELECT 1 FROM JS_Resume r WHERE r.id = e.res_id AND "
                    + counted
                    + ") GROUP BY e.res_id) GROUP BY m) g "
                      "JOIN QK_Code c ON c.type_code = '1012' AND c.code = g.v",
                cats),
        &named);
    return out + withOther(items, named);
}

// ---- the operations --------------------------------------------------------------------------------------

struct Pool
{
    int resumes = 0;
    // The size, and "aged" for the copy whose search rows were written again
    // as older builds wrote them (each save a new row id).
    std::string label;
    std::string path;
    std::unique_ptr<LocalDbOpt> db;
    std::unique_ptr<RawDb> raw;
    long long listed = 0; // resumes in the whole pool list
    // Resumes the changing operations save again, as loaded, with their
    // search rows' keyword text, collect date and gender as generated.
    std::vector<ResumeRecord> edited;
    std::vector<std::string> keyWords, collectDates, genders;
    unsigned changes = 0;
    // A synchronisation still running: its search refresh deferred.
    std::shared_ptr<void> syncing;
    // A batch of the synchronisation being written on a thread of its own
    // while the operation runs, and when it began and ended.
    std::thread writer;
    std::atomic<bool> writing{false}, batchDone{false};
    std::chrono::steady_clock::time_point batchStart;
    std::vector<double> batchMs;
    unsigned searchesDuring = 0, searchesTimed = 0;
    void finishWriter()
    {
        if (writer.joinable())
            writer.join();
    }
    // The keyword of the last NewKeyword operation.
    std::string newWord;
    unsigned newWords = 0;
};

struct Operation
{
    const char* name;
    std::function<std::string(Pool&)> ours;
    std::function<std::string(Pool&)> reference;
    // Run before each call of both sides, not timed: what changed since the
    // last search.
    std::function<void(Pool&)> change = nullptr;
    // The change goes on while the call runs (compared once it has ended).
    bool concurrent = false;
};

Search keywordSearch()
{
    Search s;
    s.condition.keyWord = "python 数据分析";
    s.condition.education = "5";
    s.condition.withHigher = 1;
    s.condition.workLongMin = 2;
    s.condition.gender = "1";
    return s;
}

// The list's filters alone: degree and above, work years, gender.
Search filteredSearch()
{
    Search s = keywordSearch();
    s.condition.keyWord.clear();
    return s;
}

Search keywordOnly(const char* keyword)
{
    Search s;
    s.condition.keyWord = keyword;
    return s;
}

const char kFilterConditions[] =
    "s.education >= '5' AND s.education < '9' AND s.work_long BETWEEN 2 AND 99 AND s.gender = '1'";
const std::string kKeywordConditions = std::string(kFilterConditions)
                                       + " AND (s.\"desc\" LIKE '%python%' OR s.\"desc\" LIKE '%数据分析%')";

// Spread over the pool, the first `count` of the resumes that the changes
// save again, loaded once.
void loadEdited(Pool& p, size_t count)
{
    while (p.edited.size() < count) {
        const size_t k = p.edited.size();
        char id[16];
        std::snprintf(id, sizeof id, "R%06d", int((k * 7919 + 13) % size_t(p.resumes)));
        const std::vector<RawDb::Row> row = p.raw->rows(
            "SELECT key_word, collectDate, gender FROM JS_Resume_Simple WHERE id = ?", {id});
        ResumeRecord r;
        if (row.empty() || !p.db->loadResume(QString::fromLatin1(id), r)) {
            std::fprintf(stderr, "cannot load %s\n", id);
            std::exit(1);
        }
        p.edited.push_back(r);
        p.keyWords.push_back(row[0][0]);
        p.collectDates.push_back(row[0][1]);
        p.genders.push_back(row[0][2]);
    }
}

// `count` resumes saved again as the client saves them: one by one as an
// edit does (each its own transaction and refresh), or as a batch of the
// synchronisation (one call, the refresh deferred to the run's step). Every
// other change gives them the search's keyword (their texts enter and leave
// its rows), every third of them a new collect date (they move in the list,
// to its top) and every fifth the other gender (a filtered value).
void changeResumes(Pool& p, size_t count, bool asSynchronisation, bool stillSyncing = false, bool concurrently = false)
{
    p.finishWriter();
    p.syncing.reset();
    loadEdited(p, count);
    const bool changed = ++p.changes % 2 == 1;
    QVector<const ResumeRecord*> records;
    for (size_t k = 0; k < count; ++k) {
        ResumeRecord& r = p.edited[k];
        r.keyWord = changed ? p.keyWords[k] + " 数据分析" : p.keyWords[k];
        r.collectDate = changed && k % 3 == 0 ? "2026-12-0" + std::to_string(1 + k % 9) + " 08:00:00"
                                              : p.collectDates[k];
        r.jobSeekerVo.gender = changed && k % 5 == 0 ? (p.genders[k] == "1" ? "2" : "1") : p.genders[k];
        records << &r;
    }
    bool saved = true;
    if (concurrently) {
        // The batch goes on while the operation runs: it starts once the
        // batch holds the store.
        p.writing = false;
        p.batchDone = false;
        p.writer = std::thread([&p, records] {
            const std::shared_ptr<void> synchronising = p.db->writeAsSynchronisation();
            std::shared_ptr<void> deferred = p.db->deferSearchRefresh();
            p.batchStart = std::chrono::steady_clock::now();
            p.writing = true;
            bool ok = true;
            for (bool one : p.db->saveResumeBatch(records))
                ok = ok && one;
            p.batchDone = true;
            p.batchMs.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - p.batchStart).count());
            if (!ok) {
                std::fprintf(stderr, "saving the changed resumes failed\n");
                std::exit(1);
            }
            p.syncing = deferred;
        });
        while (!p.writing)
            std::this_thread::yield();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return;
    }
    if (asSynchronisation) {
        // On a thread of its own, as the synchronisation writes.
        std::thread writer([&] {
            const std::shared_ptr<void> synchronising = p.db->writeAsSynchronisation();
            std::shared_ptr<void> deferred = p.db->deferSearchRefresh();
            for (bool one : p.db->saveResumeBatch(records))
                saved = saved && one;
            if (stillSyncing)
                p.syncing = deferred;
        });
        writer.join();
    } else {
        for (const ResumeRecord* r : records)
            saved = p.db->saveResume(*r, 3) && saved;
    }
    if (!saved) {
        std::fprintf(stderr, "saving the changed resumes failed\n");
        std::exit(1);
    }
}

// Keywords the other operations never search, in turn: more of them than
// the search keeps, so that each comes again as one it does not keep.
const char* const kNewWords[] = {"Java",     "C++",  "Qt",       "MySQL", "Linux", "Spring", "React",
                                 "销售",     "招聘", "设计",     "测试",  "运维",  "华为",   "腾讯",
                                 "阿里巴巴", "百度", "字节跳动", "京东",  "美团",  "小米",   "网易"};

void nextNewWord(Pool& p)
{
    p.newWord = kNewWords[p.newWords++ % std::size(kNewWords)];
}

Search newKeywordSearch(const Pool& p)
{
    Search s = keywordSearch();
    s.condition.keyWord = p.newWord;
    return s;
}

std::vector<Operation> operations()
{
    auto middle = [](Pool& p) { return int(p.listed / 2 / 20) + 1; };
    return {
        {"PoolPage", [](Pool& p) { return oursSearch(*p.db, Search()); },
         [](Pool& p) { return referenceWhole(*p.raw, "", 1); }},
        {"PoolPageMiddle",
         [middle](Pool& p) {
             Search s;
             s.pageNo = middle(p);
             return oursSearch(*p.db, s);
         },
         [middle](Pool& p) { return referenceWhole(*p.raw, "", middle(p)); }},
        {"CatalogPage",
         [](Pool& p) {
             Search s;
             s.catalogs = {"C007"};
             return oursSearch(*p.db, s);
         },
         [](Pool& p) { return referenceCatalog(*p.raw, "C007"); }},
        {"PoolCount", [](Pool& p) { return std::to_string(p.db->countHrPoolResumes(bench::kOwner)); },
         [](Pool& p) { return std::to_string(referenceCount(*p.raw)); }},
        {"PoolStatistics", [](Pool& p) { return oursStatistics(*p.db); },
         [](Pool& p) { return referenceStatistics(*p.raw); }},
        // The filters of the list without a keyword, over the whole pool
        // and within one catalogue.
        {"FilteredSearch", [](Pool& p) { return oursSearch(*p.db, filteredSearch()); },
         [](Pool& p) { return referenceWhole(*p.raw, kFilterConditions, 1); }},
        {"CatalogFilteredSearch",
         [](Pool& p) {
             Search s = filteredSearch();
             s.catalogs = {"C007"};
             return oursSearch(*p.db, s);
         },
         [](Pool& p) { return referenceCatalog(*p.raw, "C007", kFilterConditions); }},
        {"KeywordSearch", [](Pool& p) { return oursSearch(*p.db, keywordSearch()); },
         [](Pool& p) { return referenceWhole(*p.raw, kKeywordConditions, 1); }},
        // The first search after the rows changed, as the client changes
        // them: a recruiter's edit of one resume, and a batch of the
        // synchronisation (its size: TalentPoolSync::kBatchRequests).
        {"KeywordSearchAfterEdit", [](Pool& p) { return oursSearch(*p.db, keywordSearch()); },
         [](Pool& p) { return referenceWhole(*p.raw, kKeywordConditions, 1); },
         [](Pool& p) { changeResumes(p, 1, false); }},
        {"KeywordSearchAfterSyncBatch", [](Pool& p) { return oursSearch(*p.db, keywordSearch()); },
         [](Pool& p) { return referenceWhole(*p.raw, kKeywordConditions, 1); },
         [](Pool& p) { changeResumes(p, 250, true); }},
        // The same while the synchronisation that wrote the batch still
        // runs (its refresh deferred): the batch indexed its rows slice by
        // slice, so the search finds none left to bring up itself.
        {"KeywordSearchDuringSync", [](Pool& p) { return oursSearch(*p.db, keywordSearch()); },
         [](Pool& p) { return referenceWhole(*p.raw, kKeywordConditions, 1); },
         [](Pool& p) { changeResumes(p, 100, true, true); }},
        // A search clicked while a batch of the synchronisation is being
        // written (a millisecond into it): what is committed is found, in
        // the time of any other search. Counters: the batch's median length
        // (batch_ms) and the share of searches that ended before it did
        // (during).
        {"KeywordSearchWhileSyncWrites",
         [](Pool& p) {
             const std::string found = oursSearch(*p.db, keywordSearch());
             ++p.searchesTimed;
             p.searchesDuring += !p.batchDone;
             return found;
         },
         [](Pool& p) {
             const std::string found = referenceWhole(*p.raw, kKeywordConditions, 1);
             ++p.searchesTimed;
             p.searchesDuring += !p.batchDone;
             return found;
         },
         [](Pool& p) { changeResumes(p, 100, true, true, true); }, true},
        // A keyword not searched before: its own full-text read, on rows
        // that have not changed and after a batch.
        {"NewKeywordSearch", [](Pool& p) { return oursSearch(*p.db, newKeywordSearch(p)); },
         [](Pool& p) {
             return referenceWhole(*p.raw,
                                   std::string(kFilterConditions) + " AND s.\"desc\" LIKE '%" + p.newWord + "%'", 1);
         },
         [](Pool& p) { nextNewWord(p); }},
        {"NewKeywordSearchAfterSyncBatch", [](Pool& p) { return oursSearch(*p.db, newKeywordSearch(p)); },
         [](Pool& p) {
             return referenceWhole(*p.raw,
                                   std::string(kFilterConditions) + " AND s.\"desc\" LIKE '%" + p.newWord + "%'", 1);
         },
         [](Pool& p) {
             changeResumes(p, 250, true);
             nextNewWord(p);
         }},
        // Everything the search keeps read again (another file, or a first
        // search that the warm-up after a pass did not precede).
        {"KeywordSearchColdStart",
         [](Pool& p) {
             p.db->forgetSearchCache();
             return oursSearch(*p.db, keywordSearch());
         },
         [](Pool& p) { return referenceWhole(*p.raw, kKeywordConditions, 1); }},
        {"RareKeywordSearch", [](Pool& p) { return oursSearch(*p.db, keywordOnly("王伟芳")); },
         [](Pool& p) { return referenceWhole(*p.raw, "s.\"desc\" LIKE '%王伟芳%'", 1); }},
        {"ShortKeywordSearch", [](Pool& p) { return oursSearch(*p.db, keywordOnly("财务")); },
         [](Pool& p) { return referenceWhole(*p.raw, "s.\"desc\" LIKE '%财务%'", 1); }},
    };
}

// ---- statements and plans ------------------------------------------------------------------------------

sqlite3* handleOf(const std::string& path)
{
    for (const QString& name : QSqlDatabase::connectionNames()) {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        if (QDir(db.databaseName()).canonicalPath() == QDir(QString::fromStdString(path)).canonicalPath()) {
            const QVariant v = db.driver()->handle();
            if (v.isValid())
                return *static_cast<sqlite3* const*>(v.constData());
        }
    }
    return nullptr;
}

// Time spent per statement text (first 90 characters, values unexpanded).
std::map<std::string, double> g_statementMs;

int traceStatement(unsigned kind, void* ctx, void* p, void* x)
{
    if (kind == SQLITE_TRACE_PROFILE) {
        const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(p));
        if (sql)
            g_statementMs[std::string(sql).substr(0, 90)] += double(*static_cast<sqlite3_int64*>(x)) / 1e6;
        return 0;
    }
    // Statements run by triggers come as "-- ..." comments; only ours count.
    if (kind == SQLITE_TRACE_STMT && std::string(static_cast<const char*>(x)).rfind("--", 0) != 0) {
        char* sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(p));
        if (sql) {
            static_cast<std::vector<std::string>*>(ctx)->push_back(sql);
            sqlite3_free(sql);
        }
    }
    return 0;
}

// The statements one call of an operation runs, values expanded.
std::vector<std::string> statementsOf(Pool& pool, const Operation& op)
{
    std::vector<std::string> statements;
    sqlite3* h = handleOf(pool.path);
    if (!h)
        return statements;
    if (op.change)
        op.change(pool);
    g_statementMs.clear();
    sqlite3_trace_v2(h, SQLITE_TRACE_STMT | SQLITE_TRACE_PROFILE, traceStatement, &statements);
    op.ours(pool);
    sqlite3_trace_v2(h, 0, nullptr, nullptr);
    pool.finishWriter();
    return statements;
}

void printPlans(Pool& pool, const Operation& op)
{
    std::printf("\n### %s (%d resumes)\n", op.name, pool.resumes);
    std::set<std::string> seen;
    for (const std::string& sql : statementsOf(pool, op)) {
        if (!seen.insert(sql).second)
            continue;
        const std::string shown = QString::fromStdString(sql)
                                      .replace(QRegularExpression(QStringLiteral("\\('[^)]*'\\)")),
                                               QStringLiteral("(...)"))
                                      .toStdString();
        std::printf("\n    %s\n", shown.c_str());
        std::map<std::string, int> depth;
        for (auto& r : pool.raw->rows("EXPLAIN QUERY PLAN " + sql)) {
            const int d = r[1] == "0" ? 0 : depth[r[1]] + 1;
            depth[r[0]] = d;
            std::printf("      %s%s\n", std::string(size_t(d) * 2, ' ').c_str(), r[3].c_str());
        }
    }
}

// ---- memory ----------------------------------------------------------------------------------------------

// This process's resident memory in MB: the peak since the last reset
// (VmHWM), and what is resident now of the heap and of mapped files (the
// store maps its file, so pages it read count as resident).
struct Memory
{
    double peak = 0, anon = 0, file = 0;
};

void resetPeakMemory()
{
    QFile reset(QStringLiteral("/proc/self/clear_refs"));
    if (reset.open(QIODevice::WriteOnly))
        reset.write("5");
}

Memory memoryNow()
{
    QFile f(QStringLiteral("/proc/self/status"));
    const QByteArray status = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    const auto field = [&status](const char* name) {
        const int at = status.indexOf(name);
        if (at < 0)
            return 0.0;
        const int from = at + int(qstrlen(name));
        return status.mid(from, status.indexOf('\n', at) - from).trimmed().split(' ').value(0).toDouble() / 1024.0;
    };
    return {field("VmHWM:"), field("RssAnon:"), field("RssFile:")};
}

// The largest figures of each benchmark's runs, by its name.
std::map<std::string, Memory> g_memory;

// ---- timing and the table ------------------------------------------------------------------------------

class TableReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        // With --benchmark_report_aggregates_only the single runs never
        // reach a reporter; the median aggregate stands in for them. By the
        // registered name: a fixed iteration count adds to the run's name.
        for (const Run& r : runs) {
            if (r.run_type == Run::RT_Iteration && r.iterations > 0)
                times[r.run_name.function_name].push_back(r.GetAdjustedRealTime());
            else if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
                medians[r.run_name.function_name] = r.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    // Median of the repetitions, in milliseconds.
    double ms(const std::string& name) const
    {
        auto median = medians.find(name);
        if (median != medians.end())
            return median->second;
        auto it = times.find(name);
        if (it == times.end() || it->second.empty())
            return -1;
        std::vector<double> v = it->second;
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    }
    std::map<std::string, std::vector<double>> times;
    std::map<std::string, double> medians;
};

std::vector<int> poolSizes()
{
    std::vector<int> sizes;
    const QString text = qEnvironmentVariable("QK_BENCH_POOL_SIZES", QStringLiteral("10000,100000"));
    for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (part.trimmed().toInt() > 0)
            sizes.push_back(part.trimmed().toInt());
    return sizes;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const std::string dir =
        qEnvironmentVariable("QK_BENCH_DIR", QDir::tempPath() + QStringLiteral("/qk_localdb_bench")).toStdString();
    std::vector<std::unique_ptr<Pool>> pools;
    std::vector<std::string> agedNotes;
    const bool aged = qEnvironmentVariable("QK_BENCH_AGED", QStringLiteral("1")) != QLatin1String("0");
    for (int size : poolSizes()) {
        for (int age = 0; age < (aged ? 2 : 1); ++age) {
            auto p = std::make_unique<Pool>();
            p->resumes = size;
            p->label = std::to_string(size) + (age ? "aged" : "");
            const std::string file = bench::poolFile(dir, size);
            if (age) {
                // A copy of its own, its search rows saved again five times.
                const std::string copy = dir + "/aged-" + std::to_string(size) + ".db";
                for (const char* suffix : {"", "-wal", "-shm"})
                    QFile::remove(QString::fromStdString(copy + suffix));
                if (!QFile::copy(QString::fromStdString(file), QString::fromStdString(copy))) {
                    std::fprintf(stderr, "cannot copy %s\n", file.c_str());
                    return 1;
                }
                RawDb grow(copy);
                for (int round = 0; round < 5; ++round)
                    grow.rows("REPLACE INTO JS_Resume_Simple SELECT * FROM JS_Resume_Simple");
                p->path = copy;
            } else {
                p->path = bench::workingCopy(file);
            }
            p->db = std::make_unique<LocalDbOpt>();
            QElapsedTimer opening;
            opening.start();
            if (!p->db->openFile(QString::fromStdString(p->path))) {
                std::fprintf(stderr, "cannot open %s\n", p->path.c_str());
                return 1;
            }
            if (age) {
                RawDb after(p->path);
                char note[200];
                std::snprintf(note, sizeof note, "%s: opened in %.0f ms; largest search row id %lld for %lld rows",
                              p->label.c_str(), double(opening.nsecsElapsed()) / 1e6,
                              after.number("SELECT MAX(rowid) FROM JS_Resume_Simple"),
                              after.number("SELECT COUNT(*) FROM JS_Resume_Simple"));
                agedNotes.push_back(note);
            }
            p->db->setCurrentUser(
                {QStringLiteral("acc-bench"), QString::fromLatin1(bench::kOwner), QString::fromLatin1(bench::kOwner)});
            p->raw = std::make_unique<RawDb>(p->path);
            p->listed = p->raw->number("SELECT COUNT(*) FROM (SELECT DISTINCT res_id FROM HR_Talent_Pool_Resume "
                                       "WHERE del_flag = '0')");
            pools.push_back(std::move(p));
        }
    }
    if (pools.empty()) {
        std::fprintf(stderr, "no pool size in QK_BENCH_POOL_SIZES\n");
        return 1;
    }
    const std::vector<Operation> ops = operations();

    // Both sides must give the same answers.
    for (auto& p : pools) {
        for (const Operation& op : ops) {
            if (op.change)
                op.change(*p);
            p->finishWriter();
            const std::string ours = op.ours(*p), reference = op.reference(*p);
            p->syncing.reset();
            if (ours != reference) {
                std::fprintf(stderr, "%s at %s resumes differs:\n--- ours\n%s--- reference\n%s", op.name,
                             p->label.c_str(), ours.c_str(), reference.c_str());
                return 1;
            }
        }
        std::fprintf(stderr, "%s resumes: results of ours and reference are equal\n", p->label.c_str());
    }
    if (qEnvironmentVariableIntValue("QK_BENCH_PLANS") == 1)
        for (const Operation& op : ops)
            printPlans(*pools.back(), op);

    std::map<std::string, size_t> statements;
    for (const Operation& op : ops) {
        const std::vector<std::string> st = statementsOf(*pools.back(), op);
        statements[op.name] = st.size();
        if (qEnvironmentVariable("QK_BENCH_TRACE") == QLatin1String(op.name)) {
            std::map<std::string, int> kinds;
            for (const std::string& x : st)
                ++kinds[x.substr(0, 90)];
            for (auto& k : kinds)
                std::fprintf(stderr, "%6d %s\n", k.second, k.first.c_str());
            // What each statement text cost, the costliest first.
            std::vector<std::pair<double, std::string>> costs;
            for (auto& k : g_statementMs)
                costs.emplace_back(k.second, k.first);
            std::sort(costs.rbegin(), costs.rend());
            for (auto& k : costs)
                std::fprintf(stderr, "%9.3f ms %s\n", k.first, k.second.c_str());
        }
    }
    for (auto& p : pools) {
        for (const Operation& op : ops) {
            Pool* pool = p.get();
            for (int side = 0; side < 2; ++side) {
                const std::string name = std::string(op.name) + "/" + pool->label + (side ? "/reference" : "/ours");
                auto fn = side ? op.reference : op.ours;
                auto change = op.change;
                const bool concurrent = op.concurrent;
                benchmark::internal::Benchmark* b = benchmark::RegisterBenchmark(
                    name.c_str(), [name, fn, change, concurrent, pool](benchmark::State& state) {
                        pool->batchMs.clear();
                        pool->searchesDuring = pool->searchesTimed = 0;
                        resetPeakMemory();
                        for (auto _ : state) {
                            if (change) {
                                state.PauseTiming();
                                change(*pool);
                                state.ResumeTiming();
                            }
                            benchmark::DoNotOptimize(fn(*pool));
                            if (concurrent) {
                                state.PauseTiming();
                                pool->finishWriter();
                                state.ResumeTiming();
                            }
                        }
                        pool->finishWriter();
                        pool->syncing.reset();
                        const Memory m = memoryNow();
                        Memory& most = g_memory[name];
                        most.peak = std::max(most.peak, m.peak);
                        most.anon = std::max(most.anon, m.anon);
                        most.file = std::max(most.file, m.file);
                        state.counters["peak_rss_mb"] = m.peak;
                        state.counters["anon_mb"] = m.anon;
                        state.counters["file_mb"] = m.file;
                        if (concurrent && !pool->batchMs.empty()) {
                            std::vector<double> v = pool->batchMs;
                            std::sort(v.begin(), v.end());
                            state.counters["batch_ms"] = v[v.size() / 2];
                            state.counters["during"] = double(pool->searchesDuring) / pool->searchesTimed;
                        }
                    });
                b->Unit(benchmark::kMillisecond);
                // Each change writes up to hundreds of resumes before its
                // search: a fixed count keeps the run's length bounded.
                if (op.change)
                    b->Iterations(20);
            }
        }
    }

    benchmark::Initialize(&argc, argv);
    TableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    // Sizes side by side, milliseconds per call (median of the repetitions).
    std::printf("\n| operation | statements (ours) |");
    for (auto& p : pools)
        std::printf(" %s ours | %s reference |", p->label.c_str(), p->label.c_str());
    std::printf("\n|---|---|");
    for (size_t i = 0; i < pools.size(); ++i)
        std::printf("---|---|");
    std::printf("\n");
    for (const Operation& op : ops) {
        std::printf("| %s | %zu |", op.name, statements[op.name]);
        for (auto& p : pools) {
            const std::string base = std::string(op.name) + "/" + p->label;
            std::printf(" %.2f | %.2f |", reporter.ms(base + "/ours"), reporter.ms(base + "/reference"));
        }
        std::printf("\n");
    }
    // The process's peak over each operation of ours (the reference's
    // runs are left out), with what was resident of the heap and of mapped
    // files at its end, both pools open.
    std::printf("\n| operation (ours) |");
    for (auto& p : pools)
        std::printf(" %s peak MB (anon + file) |", p->label.c_str());
    std::printf("\n|---|");
    for (size_t i = 0; i < pools.size(); ++i)
        std::printf("---|");
    std::printf("\n");
    for (const Operation& op : ops) {
        bool any = false;
        for (auto& p : pools)
            any = any || g_memory.count(std::string(op.name) + "/" + p->label + "/ours");
        if (!any)
            continue;
        std::printf("| %s |", op.name);
        for (auto& p : pools) {
            const auto m = g_memory.find(std::string(op.name) + "/" + p->label + "/ours");
            if (m == g_memory.end())
                std::printf(" - |");
            else
                std::printf(" %.0f (%.0f + %.0f) |", m->second.peak, m->second.anon, m->second.file);
        }
        std::printf("\n");
    }
    for (const std::string& note : agedNotes)
        std::printf("\n%s", note.c_str());
    std::printf("\n");
    for (auto& p : pools)
        p->db->close();
    return 0;
}
