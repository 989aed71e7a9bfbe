/*
 * Makes SQLite databases filled with generated resumes and keeps them on disk, so that a given
 * size is generated once and then reused. poolFile() names the file by size, generator version and
 * layoutDigest(); if it is missing, it copies the shipped database and has generate() fill the
 * copy in one transaction. workingCopy() gives a run its own copy to change, which leaves the kept
 * file as it was. RawDb then queries such a file over a plain sqlite3 connection with cached
 * statements. Errors that reach check() end the process, so callers get no error value back.
 */
#include "bench/localdb/PoolFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>

namespace bench {

// The one owner id that generate() writes into the catalogues, resumes, job seekers and pool
// entries.
const char kOwner[] = "hr-bench";

namespace {

// Raised whenever the generated data changes, so older files are rebuilt.
const int kGeneratorVersion = 3;

// Accepts DONE and ROW beside OK, so it can judge sqlite3_step() as well as open, exec and
// prepare. On any other code it prints SQLite's message and exits with 1; a half-generated file
// then stays behind under its ".building" name, which poolFile() does not take for a finished one.
void check(int rc, sqlite3* db, const char* what)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "%s: %s\n", what, sqlite3_errmsg(db));
        std::exit(1);
    }
}

// One INSERT statement compiled once and run for many rows; the destructor finalizes it.
struct Insert
{
    sqlite3* db;
    sqlite3_stmt* st = nullptr;
    Insert(sqlite3* d, const char* sql) : db(d) { check(sqlite3_prepare_v2(db, sql, -1, &st, nullptr), db, sql); }
    ~Insert() { sqlite3_finalize(st); }
    void run(const std::vector<std::string>& values)
    {
        // SQLite counts parameters from 1, so values[0] fills the first question mark.
        // sqlite3_reset() keeps the bindings, so a call with fewer values than marks would write
        // the previous row's value into the rest.
        for (size_t i = 0; i < values.size(); ++i)
            sqlite3_bind_text(st, int(i + 1), values[i].c_str(), int(values[i].size()), SQLITE_TRANSIENT);
        check(sqlite3_step(st), db, "insert");
        sqlite3_reset(st);
    }
};

// Resumes in 200 catalogues of one owner: every resume in one catalogue
// (one entry in twenty deleted), every tenth also in a second one; one or
// two education rows, two jobs, a skill and a certificate each.
void generate(const std::string& path, int resumes)
{
    sqlite3* db = nullptr;
    check(sqlite3_open(path.c_str(), &db), db, "open");
    check(sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=OFF; PRAGMA recursive_triggers=ON; BEGIN",
                       nullptr, nullptr, nullptr),
          db, "begin");

    // The seed is fixed, so the same build makes the same rows for a given count. Each draw moves
    // the sequence on: adding, removing or moving one changes the values drawn after it, in this
    // resume and in the following ones.
    std::mt19937 rng(20240601);
    auto pick = [&](const std::vector<std::string>& v) { return v[rng() % v.size()]; };
    const std::vector<std::string> surnames = {"王", "李", "张", "刘", "陈", "杨", "赵", "黄", "周", "吴", "徐", "孙"};
    const std::vector<std::string> given = {"伟", "芳", "娜", "敏", "静", "强", "磊", "洋", "艳", "勇", "军", "杰"};
    const std::vector<std::string> workLong = {"0", "1", "2", "3", "5", "8", "10"};
    // A repeated entry is drawn more often: "5" and "6" each come up in two of eight draws, the
    // others in one of eight.
    const std::vector<std::string> education = {"3", "4", "5", "5", "6", "6", "7", "8"};
    const std::vector<std::string> districts = {"110105", "110108", "310104", "310115", "440106",
                                                "440305", "330106", "320106", "510107", "420111"};
    const std::vector<std::string> industries = {"5001:101", "5001:103", "5002:201", "5003:302", "5005:501"};
    const std::vector<std::string> positions = {"510110:1001", "510110:1002", "510111:1101",
                                                "510220:2001", "510330:3001", "510440:4001"};
    const std::vector<std::string> words = {"Java", "Python", "C++",  "Qt",   "MySQL", "Linux", "Spring",  "React",
                                            "销售", "财务",   "招聘", "设计", "测试",  "运维",  "数据分析"};
    const std::vector<std::string> companies = {"华为", "腾讯", "阿里巴巴", "百度", "字节跳动",
                                                "京东", "美团", "小米",     "网易", "R&D中心"};

    // The ids run from C000 upwards, in the same format as the tc_id that the pool entries below
    // compute, so that each entry names an existing catalogue.
    for (int c = 0; c < kCatalogs; ++c) {
        char id[16];
        std::snprintf(id, sizeof id, "C%03d", c);
        Insert(db, "INSERT INTO HR_Talent_Catalog (id, hr_id, catalog_name, father_catalog, last_modify_by, "
                   "last_modify_time, create_by, create_time, del_flag) VALUES (?,?,?,'',?,?,?,?,'0')")
            .run({id, kOwner, std::string("目录") + id, kOwner, "2024-01-01 00:00:00", kOwner, "2024-01-01 00:00:00"});
    }

    // These statements are prepared before the loop and reused for each resume. Columns that are
    // the same in all rows, such as del_flag here, stand as literals in the SQL and take no value
    // in run().
    Insert resume(db, "INSERT INTO JS_Resume (id, js_id, resume_no, resume_name, email, mobile_phone, work_long, "
                      "key_word, self_evaluation, source_from, expect_industry, expect_position, expect_workArea, "
                      "create_by, last_modify_by, create_time, last_modify_time, del_flag) "
                      "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,'0')");
    Insert seeker(db, "INSERT INTO JS_Job_Seeker (id, name, gender, birthday, email, mobile_phone, now_address, "
                      "household_registration_in, high, create_by, last_modify_by, create_time, last_modify_time, "
                      "del_flag) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,'0')");
    Insert edu(db, "INSERT INTO JS_Educational_Experience (id, res_id, school_name, start_date, end_date, "
                   "professional, education, is_overseas, del_flag) VALUES (?,?,?,?,?,?,?,'0','0')");
    Insert work(db, "INSERT INTO JS_Work_Experience (id, res_id, company_name, industry_kind, of_industry, "
                    "position_kind, position, work_desc, start_date, end_date, is_overseas, del_flag) "
                    "VALUES (?,?,?,?,?,?,?,?,?,?,?,'0')");
    Insert skill(db, "INSERT INTO JS_Skill (id, res_id, skill_kind, skill_name, used_month, proficiency, del_flag) "
                     "VALUES (?,?,'1',?,?,'3','0')");
    Insert cert(db, "INSERT INTO JS_Certificate (id, res_id, cert_kind, cert_name, get_date, del_flag) "
                    "VALUES (?,?,'1',?,?,'0')");
    Insert simple(db, "INSERT INTO JS_Resume_Simple (id, rsm_no, rsm_name, name, gender, now_address, "
                      "house_address, age, work_long, key_word, expect_industry, expect_pos, expect_local, "
                      "expect_worknature, expect_salary, education, professional, position, industry, isoversea, "
                      "lastcompanyname, has_comment, collectDate, importDate, \"desc\", del_flag) "
                      "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,'0')");
    Insert pool(db, "INSERT INTO HR_Talent_Pool_Resume (id, res_id, tc_id, tp_id, ir_id, create_by, create_by_name, "
                    "create_time, del_flag) VALUES (?,?,?,?,'',?,?,?,?)");

    for (int i = 0; i < resumes; ++i) {
        // The zero-padded ids have a fixed width, so up to 999999 their text order is also their
        // numeric order.
        char rid[16], jid[16], no[16], date[32], born[16];
        std::snprintf(rid, sizeof rid, "R%06d", i);
        std::snprintf(jid, sizeof jid, "J%06d", i);
        std::snprintf(no, sizeof no, "NO%07d", i);
        // Derived from i without a random draw. Resume 100 gets "2020-05-17 04:40:01": year 18 +
        // 100 % 7, month 1 + 100 % 12, day 1 + 100 % 28. Days stop at 28, so the date exists in
        // any month.
        std::snprintf(date, sizeof date, "20%02d-%02d-%02d %02d:%02d:%02d", 18 + i % 7, 1 + i % 12, 1 + i % 28, i % 24,
                      i % 60, (i / 60) % 60);
        const int year = 1970 + int(rng() % 35);
        std::snprintf(born, sizeof born, "%d-%02d-%02d", year, 1 + int(rng() % 12), 1 + int(rng() % 28));
        const std::string name = pick(surnames) + pick(given) + pick(given);
        const std::string gender = rng() % 2 ? "1" : "2";
        const std::string wl = pick(workLong);
        const std::string kw = pick(words) + " " + pick(words);
        const std::string now = pick(districts), home = pick(districts);
        const std::string ind = pick(industries), pos = pick(positions), loc = pick(districts);
        const std::string src = std::to_string(1 + rng() % 5);
        const std::string self = "具备" + pick(words) + "与" + pick(words) + "经验";
        // no + 2 skips the letters "NO", so the phone number differs per resume: resume 42 has
        // "NO0000042" and gets "1380000042".
        resume.run({rid, jid, no, name + "的简历", std::string(rid) + "@example.com", "138" + std::string(no + 2), wl,
                    kw, self, src, ind, pos, loc, kOwner, kOwner, date, date});
        seeker.run({jid, name, gender, born, std::string(rid) + "@example.com", "138", now, home, "172", kOwner, kOwner,
                    date, date});
        const int edus = 1 + int(rng() % 2);
        std::string best, professional;
        for (int e = 0; e < edus; ++e) {
            const std::string level = pick(education);
            // This compares text, which agrees with numeric order only while the levels have one
            // digit: "10" would count as less than "9".
            best = std::max(best, level);
            professional += "080901;";
            edu.run({std::string(rid) + "-e" + std::to_string(e), rid, "10003", "2008-09", "2012-07", "080901", level});
        }
        std::string positionText, industryText, company;
        bool abroad = false;
        for (int w = 0; w < 2; ++w) {
            // Declared outside the loop because the value of the last round is used afterwards:
            // the second job, the one with an empty end date, gives lastcompanyname and the
            // company in desc.
            company = pick(companies);
            const bool overseas = rng() % 20 == 0;
            // Set once either job is overseas; each job is so in about one of twenty draws.
            abroad = abroad || overseas;
            work.run({std::string(rid) + "-w" + std::to_string(w), rid, company, "1", "101", "10", "1001",
                      "负责" + pick(words), w ? "2016-07" : "2012-07", w ? "" : "2016-06", overseas ? "1" : "0"});
            positionText += "10:1001;";
            industryText += "1:101;";
        }
        skill.run({std::string(rid) + "-s", rid, pick(words), std::to_string(rng() % 60)});
        cert.run({std::string(rid) + "-c", rid, "CET-6", "2012-06"});
        // Counted from a fixed year, not from the clock, so the data does not depend on the day it
        // is generated: born 1990 gives 36.
        const std::string age = std::to_string(2026 - year);
        const std::string desc = name + "的简历|" + name + "|" + now + "|区|行业|职位|地点|" + kw + "|本科|清华大学|"
                                 + company + "|" + self;
        // The flat row repeats what the rows above hold, so it must come after both loops have
        // filled best, professional, the position and industry texts and abroad. Overseas is "1"
        // or "2" here, but "1" or "0" in JS_Work_Experience.
        simple.run({rid,
                    no,
                    name + "的简历",
                    name,
                    gender,
                    now,
                    home,
                    age,
                    wl,
                    kw,
                    ind,
                    pos,
                    loc,
                    "1",
                    std::to_string(1 + rng() % 9),
                    best,
                    professional,
                    positionText,
                    industryText,
                    abroad ? "1" : "2",
                    company,
                    rng() % 10 == 0 ? "1" : "0",
                    date,
                    date,
                    desc});
        char tc[16];
        // With 200 catalogues, resume 1230 goes into C030 (1230 % 200) and, as a tenth one, also
        // into C123 (1230 / 10 % 200). The prefixes P and Q keep the two entry ids apart. The
        // second entry is never marked deleted, so such a resume stays in the pool even when its
        // first entry is.
        std::snprintf(tc, sizeof tc, "C%03d", i % kCatalogs);
        pool.run({std::string("P") + rid, rid, tc, "tp", kOwner, "王经理", date, rng() % 20 == 0 ? "1" : "0"});
        if (i % 10 == 0) {
            std::snprintf(tc, sizeof tc, "C%03d", (i / 10) % kCatalogs);
            pool.run({std::string("Q") + rid, rid, tc, "tp", kOwner, "王经理", date, "0"});
        }
    }
    // The checkpoint moves the log's content into the main file and empties the log. poolFile()
    // relies on this when it deletes the "-wal" file afterwards.
    check(sqlite3_exec(db, "COMMIT; PRAGMA wal_checkpoint(TRUNCATE);", nullptr, nullptr, nullptr), db, "commit");
    sqlite3_close(db);
}

} // namespace

// A short digest of the shipped file's tables, indexes and triggers: a pool
// file made from another layout is made again.
QString layoutDigest()
{
    sqlite3* db = nullptr;
    QByteArray schema;
    if (sqlite3_open_v2(QK_SHIPPED_DB, &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        // Sorting by name makes the digest independent of the order in which the tables, indexes
        // and triggers were created.
        if (sqlite3_prepare_v2(db, "SELECT sql FROM sqlite_master ORDER BY name", -1, &st, nullptr) == SQLITE_OK) {
            // Indexes that SQLite makes by itself, as for a UNIQUE column, have a NULL sql and add
            // nothing to the digest.
            while (sqlite3_step(st) == SQLITE_ROW)
                schema += reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return QString::fromLatin1(QCryptographicHash::hash(schema, QCryptographicHash::Sha1).toHex().left(8));
}

// Whether a file of the right name exists is the only test for reuse; its content is not looked
// at.
std::string poolFile(const std::string& dir, int resumes)
{
    const QString folder = QString::fromStdString(dir);
    QDir().mkpath(folder);
    // For 1000 resumes the name starts with "pool-1000-v3-". The hyphen after the count matters
    // for the cleanup below: the pattern "pool-100-*" does not match the files of 1000 resumes.
    const QString name = QStringLiteral("pool-%1-v%2-%3.db").arg(resumes).arg(kGeneratorVersion).arg(layoutDigest());
    const QString path = folder + QLatin1Char('/') + name;
    if (QFile::exists(path))
        return path.toStdString();
    // Files of the same size made by an older generator or layout go.
    for (const QString& old : QDir(folder).entryList({QStringLiteral("pool-%1-*").arg(resumes)}, QDir::Files))
        QFile::remove(folder + QLatin1Char('/') + old);
    // The rows are written under another name, and the final name is given only after generate()
    // has returned. An interrupted run therefore leaves no partly filled file that a later run
    // would reuse.
    const QString building = path + QStringLiteral(".building");
    // QFile::copy() does not overwrite, so a leftover of an interrupted run must go first. An old
    // "-wal" beside the new copy could also be taken by SQLite for its log.
    for (const char* suffix : {"", "-wal", "-shm"})
        QFile::remove(building + QLatin1String(suffix));
    if (!QFile::copy(QStringLiteral(QK_SHIPPED_DB), building)) {
        std::fprintf(stderr, "cannot copy %s\n", QK_SHIPPED_DB);
        std::exit(1);
    }
    // QFile::copy() takes over the source's permissions, and the shipped file may be read-only,
    // while generate() has to write.
    QFile(building).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    std::fprintf(stderr, "generating %s ...\n", path.toUtf8().constData());
    generate(building.toStdString(), resumes);
    for (const char* suffix : {"-wal", "-shm"})
        QFile::remove(building + QLatin1String(suffix));
    QFile::rename(building, path);
    return path.toStdString();
}

// The copy's name depends only on the source, so a second call for the same file replaces the
// first copy; no connection should still have it open.
std::string workingCopy(const std::string& path)
{
    const QFileInfo from(QString::fromStdString(path));
    const QString copy = from.absolutePath() + QStringLiteral("/work-") + from.fileName();
    for (const char* suffix : {"", "-wal", "-shm"})
        QFile::remove(copy + QLatin1String(suffix));
    // Committed rows may still be in the log only, so the "-wal" file is copied with the database.
    // The "-shm" file is left out because SQLite rebuilds it from the log.
    for (const char* suffix : {"", "-wal"}) {
        const QString source = from.absoluteFilePath() + QLatin1String(suffix);
        if (QFile::exists(source) && !QFile::copy(source, copy + QLatin1String(suffix))) {
            std::fprintf(stderr, "cannot copy %s\n", source.toUtf8().constData());
            std::exit(1);
        }
    }
    return copy.toStdString();
}

// ---- direct connection ----------------------------------------------------------------------------

RawDb::RawDb(const std::string& path)
{
    // Without SQLITE_OPEN_CREATE a wrong path ends the run here instead of making an empty
    // database.
    check(sqlite3_open_v2(path.c_str(), &m_db, SQLITE_OPEN_READWRITE, nullptr), m_db, "open");
    // Waits up to five seconds for another connection's lock; without it a short overlap would
    // return SQLITE_BUSY at once, and check() would end the process.
    sqlite3_busy_timeout(m_db, 5000);
}

RawDb::~RawDb()
{
    // The statements go first, since sqlite3_close() refuses to close a connection that still has
    // some.
    for (auto& s : m_statements)
        sqlite3_finalize(s.second);
    sqlite3_close(m_db);
}

// Runs one query and returns its rows as text. A NULL comes back as an empty string, so callers
// cannot tell the two apart.
std::vector<RawDb::Row> RawDb::rows(const std::string& sql, const std::vector<std::string>& values)
{
    // The SQL text is the key, and the reference lets the first call store the new statement in
    // the map itself. Values belong in parameters: written into the text, each new value would
    // compile and keep another statement.
    sqlite3_stmt*& st = m_statements[sql];
    if (!st)
        check(sqlite3_prepare_v2(m_db, sql.c_str(), int(sql.size()), &st, nullptr), m_db, sql.c_str());
    for (size_t i = 0; i < values.size(); ++i)
        sqlite3_bind_text(st, int(i + 1), values[i].c_str(), int(values[i].size()), SQLITE_STATIC);
    std::vector<Row> out;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const int n = sqlite3_column_count(st);
        Row row(static_cast<size_t>(n));
        for (int c = 0; c < n; ++c) {
            // The text is asked for before its size, as sqlite3_column_bytes() then gives the
            // length of that same text. Taking the length also keeps any zero bytes inside it.
            const unsigned char* t = sqlite3_column_text(st, c);
            if (t)
                row[size_t(c)].assign(reinterpret_cast<const char*>(t), size_t(sqlite3_column_bytes(st, c)));
        }
        out.push_back(std::move(row));
    }
    check(rc, m_db, sql.c_str());
    // The reset ends the read, so the cached statement does not hold a snapshot or lock between
    // calls.
    sqlite3_reset(st);
    // The values were bound as SQLITE_STATIC, so the statement points into the caller's strings;
    // clearing drops those pointers before the strings can go away.
    sqlite3_clear_bindings(st);
    return out;
}

// Reads the first column of the first row. No row, a NULL and text that is not a number all give
// 0.
long long RawDb::number(const std::string& sql, const std::vector<std::string>& values)
{
    const std::vector<Row> r = rows(sql, values);
    return r.empty() || r[0].empty() ? 0 : std::atoll(r[0][0].c_str());
}

// Question marks for a list of n values: 3 gives "?,?,?", 0 gives an empty string. Each n makes
// another SQL text and so another cached statement in rows().
std::string RawDb::marks(size_t n)
{
    std::string s;
    for (size_t i = 0; i < n; ++i)
        s += i ? ",?" : "?";
    return s;
}

} // namespace bench
