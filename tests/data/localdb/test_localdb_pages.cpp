// Pages anywhere in the list and keyword searches of every length answer
// what the plain query over the tables answers, on a pool large enough for
// the kept ranks, before and after writes that change the summaries, and on
// a file made before the pair index.
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <atomic>
#include <functional>
#include <thread>

#include "tests/data/localdb/LocalDbFixture.h"

namespace {

// Search texts of the generated resumes: Chinese words, Latin in both
// cases, LIKE's wildcards and a phrase that shares pairs with others.
const char* const kTexts[] = {"财务主管", "会计",   "Java开发", "JAVA", "销售经理",
                              "数据分析", "王伟芳", "C++",      "100%", "a_b 财务"};

const QVector<QString> kAllCatalogs{"c1", "c2", "c3", "c9"};

} // namespace

class PagesTest : public LocalDbTest
{
protected:
    void SetUp() override
    {
        LocalDbTest::SetUp();
        ASSERT_TRUE(db->saveTalentCatalogs(
            {catalog("c1", "hr-0001"), catalog("c2", "hr-0001"), catalog("c3", "hr-0001"), catalog("c9", "hr-0002")}));
        fill(0, 2400);
    }

    // Resumes [from, to) with their search rows, in one of c1..c3 and every
    // seventh also in c9; a quarter without a collect date, many sharing one.
    void fill(int from, int to)
    {
        const QString series = QStringLiteral(
                                   "WITH RECURSIVE n(i) AS (SELECT %1 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < %2) ")
                                   .arg(from)
                                   .arg(to);
        QString texts = QStringLiteral("CASE i % 10");
        for (int t = 0; t < 10; ++t)
            texts += QStringLiteral(" WHEN %1 THEN '%2'").arg(t).arg(QString::fromUtf8(kTexts[t]));
        texts += QStringLiteral(" END");
        exec(series + "INSERT INTO JS_Resume (id, del_flag, state) SELECT printf('r%05d', i), '0', '1' FROM n");
        exec(series
             + "INSERT INTO JS_Resume_Simple (id, collectDate, \"desc\") SELECT printf('r%05d', i), "
               "CASE WHEN i % 4 = 0 THEN NULL ELSE printf('2024-%02d-%02d', 1 + i % 12, 1 + i % 5) END, "
             + texts + " || ' ' || printf('n%d', i) FROM n");
        exec(series
             + "INSERT INTO HR_Talent_Pool_Resume (id, res_id, tc_id, del_flag, create_by, create_by_name) "
               "SELECT printf('p%05d', i), printf('r%05d', i), 'c' || (1 + i % 3), '0', 'hr-0001', '王经理' FROM n");
        exec(series
             + "INSERT INTO HR_Talent_Pool_Resume (id, res_id, tc_id, del_flag, create_by, create_by_name) "
               "SELECT printf('q%05d', i), printf('r%05d', i), 'c9', '0', 'hr-0002', '别人' FROM n WHERE i % 7 = 0");
    }

    void expectCharacterTokensAfterOpening(const char* layout, const char* tokens);

    // One page of a search: its ids and its total.
    QStringList page(const QVector<QString>& catalogs, const SearcherConditionRecord& c, int pageNo, int pageSize,
                     qint64* total)
    {
        SearcherQueryParam p;
        p.pageNo = pageNo;
        p.pageSize = pageSize;
        QVector<ResumeRecord> out;
        db->searchResumes(catalogs, c, p, out);
        *total = p.totalCount;
        QStringList ids;
        for (const ResumeRecord& r : out)
            ids << QString::fromStdString(r.id);
        return ids;
    }

    // The list of the catalogues without conditions, every page of it and
    // the pages that matter of other sizes, against the plain query.
    void expectListPages(const std::string& step)
    {
        SCOPED_TRACE(step);
        for (const QVector<QString>& catalogs :
             {kAllCatalogs, QVector<QString>{"c1", "c2", "c3"}, QVector<QString>{"c1", "c2"}, QVector<QString>{"c9"}}) {
            const QStringList reference = referenceList(catalogs.toList());
            const std::string which = QStringList(catalogs.toList()).join(',').toStdString();
            SearcherConditionRecord c;
            c.hrId = "hr-0001";
            qint64 total = -1;
            EXPECT_EQ(allPages(catalogs, c, 23, &total), reference) << which;
            EXPECT_EQ(total, reference.size()) << which;
            const int pages = (reference.size() + 19) / 20;
            for (int pageNo : {1, pages / 2, pages / 2 + 1, pages - 1, pages, pages + 1, pages + 50}) {
                if (pageNo < 1)
                    continue;
                EXPECT_EQ(page(catalogs, c, pageNo, 20, &total), reference.mid((pageNo - 1) * 20, 20))
                    << which << " page " << pageNo;
                EXPECT_EQ(total, reference.size()) << which << " page " << pageNo;
            }
        }
        // Pages deep in the list came by kept ranks; each counts the dated
        // listed resumes before it.
        EXPECT_GT(scalar("SELECT COUNT(*) FROM QK_Pool_Rank").toInt(), 4);
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM QK_Pool_Rank k WHERE pos != (SELECT COUNT(*) FROM QK_Pool_Resume r "
                         "WHERE r.listed AND (r.collect_date > k.collect_date OR (r.collect_date = k.collect_date "
                         "AND r.res_key > k.res_key)))"),
                  "0");
    }

    // Keyword searches (words of one, two and more characters, Latin in
    // either case, mixed, several words, words without hits, common ones)
    // against LIKE over the tables: the first, a middle, the last page and
    // one past the end, and the total.
    void expectKeywordPages(const std::string& step)
    {
        SCOPED_TRACE(step);
        // "6" ends many texts and is nowhere else in some; "务" ends a word,
        // "A" is upper case, "无" is in no text.
        const char* const keywords[] = {"财",        "j",         "6",        "务",   "A",        "无",
                                        "财务",      "会计",      "ja",       "JA",   "a_",       "0%",
                                        "务主",      "++",        "无此",     "zz",   "n1",       "财务主",
                                        "java",      "王伟芳",    "C++",      "va开", "Java开发", "不存在的词",
                                        "财务 会计", "ja 王伟芳", "6 王伟芳", "%",    "100%",     "a_b 财务"};
        for (const QVector<QString>& catalogs : {kAllCatalogs, QVector<QString>{"c2"}, QVector<QString>{"c9"}}) {
            for (const char* keyword : keywords) {
                const QString k = QString::fromUtf8(keyword);
                QStringList likes;
                QVariantList values;
                for (const QString& word : k.split(' ', Qt::SkipEmptyParts)) {
                    likes << QStringLiteral("s.\"desc\" LIKE ? ESCAPE '\\'");
                    QString literal = word;
                    literal.replace('\\', "\\\\").replace('%', "\\%").replace('_', "\\_");
                    values << '%' + literal + '%';
                }
                const QStringList reference = referenceList(catalogs.toList(), likes.join(" OR "), values);
                const std::string which = std::string(keyword) + " in "
                                          + QStringList(catalogs.toList()).join(',').toStdString();
                SearcherConditionRecord c;
                c.hrId = "hr-0001";
                c.keyWord = keyword;
                const int pages = (reference.size() + 19) / 20;
                qint64 total = -1;
                for (int pageNo : {1, pages / 2 + 1, pages, pages + 1}) {
                    EXPECT_EQ(page(catalogs, c, pageNo, 20, &total), reference.mid((pageNo - 1) * 20, 20))
                        << which << " page " << pageNo;
                    EXPECT_EQ(total, reference.size()) << which << " page " << pageNo;
                }
            }
        }
    }
};

TEST_F(PagesTest, ListPagesAnywhereMatchThePlainQuery)
{
    expectListPages("filled");

    // A few changes move the kept ranks: entries moved out of and into the
    // list, collect dates changed (to undated and back), rows gone, new ones.
    db->deletePoolResumes("hr-0001", {"r00005", "r01203", "r02398"}, "t");
    exec("UPDATE JS_Resume_Simple SET collectDate = NULL WHERE id IN ('r00101', 'r01501')");
    exec("UPDATE JS_Resume_Simple SET collectDate = '2023-06-06' WHERE id IN ('r00400', 'r00777')");
    exec("UPDATE JS_Resume_Simple SET collectDate = '2030-01-01' WHERE id = 'r01999'");
    exec("DELETE FROM JS_Resume_Simple WHERE id IN ('r00010', 'r01010')");
    fill(2400, 2410);
    expectListPages("a few changes");

    // Many at once: the ranks are made again.
    fill(2410, 2700);
    exec("UPDATE JS_Resume_Simple SET collectDate = '2022-02-02' WHERE id LIKE 'r001%'");
    expectListPages("many changes");
}

// The list's totals, kept between its pages while the file stays as it was,
// follow every write to the file: one made on another thread, one of another
// program's store (which brought the summaries up itself), and one made in
// a transaction that went back.
TEST_F(PagesTest, ListTotalsFollowWritesMadeElsewhere)
{
    const auto expectPages = [&](const std::string& step) {
        SCOPED_TRACE(step);
        for (const QVector<QString>& catalogs : {kAllCatalogs, QVector<QString>{"c1", "c2"}}) {
            const QStringList reference = referenceList(catalogs.toList());
            SearcherConditionRecord c;
            c.hrId = "hr-0001";
            for (int pageNo : {1, reference.size() / 40 + 1}) {
                qint64 total = -1;
                EXPECT_EQ(page(catalogs, c, pageNo, 20, &total), reference.mid((pageNo - 1) * 20, 20))
                    << "page " << pageNo;
                EXPECT_EQ(total, reference.size()) << "page " << pageNo;
            }
        }
    };
    expectPages("filled");
    std::thread([&] { fill(2400, 2460); }).join();
    expectPages("written on another thread");
    {
        LocalDbOpt other;
        ASSERT_TRUE(other.openFile(dir->filePath(QStringLiteral("qk_db_local.db"))));
        ASSERT_TRUE(other.execSql(QStringLiteral("UPDATE HR_Talent_Pool_Resume SET del_flag = '1' "
                                                 "WHERE res_id IN ('r00003', 'r00004', 'r01500', 'r02401')")));
        other.countHrPoolResumes(QStringLiteral("hr-0001"));
        other.close();
    }
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM QK_Pool_Changed"), "0");
    expectPages("written by another program");
    ASSERT_TRUE(db->beginTransaction());
    exec("DELETE FROM HR_Talent_Pool_Resume WHERE res_id IN ('r00030', 'r00031', 'r00032')");
    fill(2460, 2470);
    expectPages("in a transaction");
    ASSERT_TRUE(db->rollback());
    expectPages("gone back");
}

// The search made ready after a login's pass has the kept ranks: the
// first deep page of a session makes none, and is the plain query's.
TEST_F(PagesTest, TheSearchMadeReadyHasTheRanksOfDeepPages)
{
    ASSERT_EQ(scalar("SELECT COUNT(*) FROM QK_Pool_Rank").toInt(), 0);
    db->warmSearch();
    const QString ranks = QStringLiteral("SELECT group_concat(rowid || pos || collect_date || res_key, ';') FROM "
                                         "(SELECT rowid, * FROM QK_Pool_Rank ORDER BY pos)");
    const QString made = scalar(ranks);
    EXPECT_GT(scalar("SELECT COUNT(*) FROM QK_Pool_Rank").toInt(), 4);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM QK_Pool_Rank k WHERE pos != (SELECT COUNT(*) FROM QK_Pool_Resume r "
                     "WHERE r.listed AND (r.collect_date > k.collect_date OR (r.collect_date = k.collect_date "
                     "AND r.res_key > k.res_key)))"),
              "0");
    SearcherConditionRecord c;
    c.hrId = "hr-0001";
    const QStringList reference = referenceList(kAllCatalogs.toList());
    const int deep = reference.size() / 20 / 2;
    qint64 total = -1;
    EXPECT_EQ(page(kAllCatalogs, c, deep, 20, &total), reference.mid((deep - 1) * 20, 20));
    EXPECT_EQ(scalar(ranks), made);
}

// Making the kept ranks ahead of the first deep page is work nobody waits
// for: a search that comes for the store while they are read goes first
// (it would wait for all of them, over a hundred milliseconds in a pool of
// 100,000), and the ranks are made after it all the same.
TEST_F(PagesTest, MakingTheKeptRanksGivesWayToASearch)
{
    ASSERT_EQ(scalar("SELECT COUNT(*) FROM QK_Pool_Rank").toInt(), 0);
    SearcherConditionRecord c;
    c.hrId = "hr-0001";
    std::thread searcher;
    QStringList found;
    qint64 total = -1;
    bool searchedBeforeTheLastRank = false;
    LocalDbOpt::sliceEndSeam() = [&](int place) {
        // The first reading under way, a search comes.
        if (place == 256 && !searcher.joinable()) {
            searcher = std::thread([&] { found = page(kAllCatalogs, c, 1, 20, &total); });
            while (db->lockWaiters() == 0)
                std::this_thread::yield();
            return;
        }
        // The search waits no more once it had its turn: its one read of
        // the store was done before this slice ended (whenever its thread
        // gets round to taking the rows).
        searchedBeforeTheLastRank = searcher.joinable() && db->lockWaiters() == 0;
    };
    db->warmPoolRanks();
    LocalDbOpt::sliceEndSeam() = nullptr;
    ASSERT_TRUE(searcher.joinable());
    searcher.join();
    EXPECT_TRUE(searchedBeforeTheLastRank);
    EXPECT_EQ(found, referenceList(kAllCatalogs.toList()).mid(0, 20));
    EXPECT_GT(scalar("SELECT COUNT(*) FROM QK_Pool_Rank").toInt(), 4);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM QK_Pool_Rank k WHERE pos % 256 != 0 OR pos != (SELECT COUNT(*) "
                     "FROM QK_Pool_Resume r WHERE r.listed AND (r.collect_date > k.collect_date OR "
                     "(r.collect_date = k.collect_date AND r.res_key > k.res_key)))"),
              "0");
}

TEST_F(PagesTest, KeywordSearchesMatchThePlainQuery)
{
    expectKeywordPages("filled");

    // Texts changed, entries moved and deleted, rows gone and added.
    exec("UPDATE JS_Resume_Simple SET \"desc\" = 'JAVA财务' WHERE id IN ('r00011', 'r00012', 'r02001')");
    exec("UPDATE JS_Resume_Simple SET \"desc\" = NULL WHERE id = 'r00013'");
    db->movePoolResumes("hr-0001", {"r00014", "r00015"}, "c2", "t");
    db->deletePoolResumes("hr-0001", {"r00016", "r00017"}, "t");
    exec("DELETE FROM JS_Resume_Simple WHERE id IN ('r00018', 'r00019')");
    exec("UPDATE HR_Talent_Pool_Resume SET del_flag = '1' WHERE res_id = 'r00021' AND tc_id = 'c9'");
    fill(2400, 2500);
    expectKeywordPages("after changes");
}

// A large pool's keyword is read in row-id ranges at once, the other ranges
// on connections of their own: what it finds is what one read finds, after
// changes and in a file opened again.
TEST_F(PagesTest, KeywordsReadInRangesAtOnceFindWhatOneReadFinds)
{
    struct Split
    {
        Split() { LocalDbOpt::splitKeywordReads(1, 3); }
        ~Split() { LocalDbOpt::splitKeywordReads(65536, 0); }
    } split;
    db->forgetSearchCache();
    const quint64 before = LocalDbOpt::keywordRangedReads();
    expectKeywordPages("in ranges");
    EXPECT_GT(LocalDbOpt::keywordRangedReads(), before);
    // Threads take ranges as they come free: two threads, or more threads
    // than the file has ranges of whole words, find the same.
    for (int parts : {2, 8}) {
        LocalDbOpt::splitKeywordReads(1, parts);
        db->forgetSearchCache();
        expectKeywordPages(parts == 2 ? "in ranges on two threads" : "in ranges on eight threads");
    }
    LocalDbOpt::splitKeywordReads(1, 3);

    exec("UPDATE JS_Resume_Simple SET \"desc\" = 'JAVA财务' WHERE id IN ('r00011', 'r00012', 'r02001')");
    db->deletePoolResumes("hr-0001", {"r00016", "r00017"}, "t");
    fill(2400, 2450);
    expectKeywordPages("in ranges after changes");

    // The ranges' connections let go of the file with it.
    db->close();
    ASSERT_TRUE(db->open(QStringLiteral("2.1.0.5")));
    db->setCurrentUser(user);
    const quint64 reopened = LocalDbOpt::keywordRangedReads();
    expectKeywordPages("in ranges after opening again");
    EXPECT_GT(LocalDbOpt::keywordRangedReads(), reopened);
}

// A file made before the pair index (layout 2) is brought up when opened,
// and then answers short keywords from the index.
TEST_F(PagesTest, FileWithoutThePairIndexIsBroughtUp)
{
    const QString path = dir->filePath(QStringLiteral("qk_db_local.db"));
    db->close();
    {
        QSqlDatabase raw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("older"));
        raw.setDatabaseName(path);
        ASSERT_TRUE(raw.open());
        QSqlQuery q(raw);
        for (const char* statement :
             {"DROP TABLE JS_Resume_Simple_Pairs", "DROP TABLE QK_Pool_Text", "DROP TABLE QK_Pool_Pair_Count",
              "DROP TABLE QK_Pool_Rank", "DELETE FROM QK_Pool_Count WHERE kind = 'undated'", "PRAGMA user_version = 2"})
            ASSERT_TRUE(q.exec(QString::fromLatin1(statement))) << statement;
        raw.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("older"));
    ASSERT_TRUE(db->open(QStringLiteral("2.1.0.5")));
    db->setCurrentUser(user);
    EXPECT_EQ(scalar("PRAGMA user_version"), "7");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM JS_Resume_Simple_Pairs WHERE JS_Resume_Simple_Pairs MATCH ?",
                     {QStringLiteral("e8b4a2e58aa1")}),
              scalar("SELECT COUNT(*) FROM JS_Resume_Simple WHERE \"desc\" LIKE '%财务%'"));
    expectKeywordPages("brought up");
    expectListPages("brought up");
}

// A file whose pair index lacks the tokens of single characters (layout 5:
// none; layout 6: the last character's only) gets them when opened, finds
// keywords of one character from its own token, and keeps the index right
// through later changes.
void PagesTest::expectCharacterTokensAfterOpening(const char* layout, const char* tokens)
{
    exec("INSERT INTO JS_Resume_Simple_Pairs (JS_Resume_Simple_Pairs) VALUES ('delete-all')");
    exec(QStringLiteral("INSERT INTO JS_Resume_Simple_Pairs (rowid, pairs) %1").arg(QString::fromLatin1(tokens)));
    const QString path = dir->filePath(QStringLiteral("qk_db_local.db"));
    db->close();
    {
        QSqlDatabase raw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("older"));
        raw.setDatabaseName(path);
        ASSERT_TRUE(raw.open());
        QSqlQuery q(raw);
        ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA user_version = %1").arg(QLatin1String(layout))));
        raw.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("older"));
    ASSERT_TRUE(db->open(QStringLiteral("2.1.0.5")));
    db->setCurrentUser(user);
    EXPECT_EQ(scalar("PRAGMA user_version"), "7");
    // "6" ends many texts and is nowhere else in some; "务" ends a word.
    for (const auto& c : {std::make_pair("3600", "%6%"), std::make_pair("e58aa100", "%务%")})
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM JS_Resume_Simple_Pairs WHERE JS_Resume_Simple_Pairs MATCH ?",
                         {QString::fromLatin1(c.first)}),
                  scalar("SELECT COUNT(*) FROM JS_Resume_Simple WHERE \"desc\" LIKE ?", {QString::fromUtf8(c.second)}))
            << c.first;
    expectKeywordPages("brought up");
    // The entries of changed texts go whole: no token of an old text is
    // left behind to be found.
    exec("UPDATE JS_Resume_Simple SET \"desc\" = 'JAVA财务' WHERE id IN ('r00011', 'r00012', 'r02001')");
    exec("UPDATE JS_Resume_Simple SET \"desc\" = NULL WHERE id = 'r00013'");
    exec("DELETE FROM JS_Resume_Simple WHERE id IN ('r00018', 'r00019')");
    fill(2400, 2450);
    expectKeywordPages("changed after");
}

TEST_F(PagesTest, FileWithoutCharacterTokensGetsThemWhenOpened)
{
    expectCharacterTokensAfterOpening("5", "SELECT rowid, qk_pairs(search_text) FROM JS_Resume_Simple_Text");
}

TEST_F(PagesTest, FileWithEndTokensOnlyGetsTheOtherCharactersWhenOpened)
{
    expectCharacterTokensAfterOpening("6", "SELECT rowid, qk_pairs(search_text) FROM JS_Resume_Simple_Text "
                                           "UNION ALL SELECT rowid, qk_char_tokens(substr(search_text, -1)) "
                                           "FROM JS_Resume_Simple_Text WHERE search_text <> ''");
}

// After the client's writes the search's memory takes in only the rows that
// changed, never reading the whole again, and answers as the tables do:
// texts edited into and out of kept keywords, rows moved in the list (to
// its top, among equal dates, to the undated end), a filtered value
// changed, rows gone and new (one past the memory's arrays), pool entries
// moved and deleted, a batch of the synchronisation, a transaction and one
// rolled back; each time also with a keyword not searched before.
TEST_F(PagesTest, SearchesAfterWritesTakeInTheChangedRowsOnly)
{
    const auto edited = [](const char* id, const char* keyWord, const char* date, const char* gender) {
        ResumeRecord r = makeResume(id, "改");
        r.keyWord = keyWord;
        r.collectDate = date;
        r.jobSeekerVo.gender = gender;
        return r;
    };
    const auto save = [&](const ResumeRecord& r) { ASSERT_TRUE(db->saveResume(r, 3)) << r.id; };
    struct Search
    {
        QString keyword;
        const char* gender;
    };
    int step = 0;
    const auto expectAnswers = [&](const std::string& what) {
        SCOPED_TRACE(what);
        const Search searches[] = {{"财务", ""},
                                   {"java", ""},
                                   {"王伟芳", ""},
                                   {"财务 会计", ""},
                                   {"java", "1"},
                                   {"", "1"},
                                   {QStringLiteral("n%1").arg(10 + step++), ""}};
        for (const Search& k : searches) {
            for (const QVector<QString>& catalogs : {kAllCatalogs, QVector<QString>{"c2"}}) {
                QStringList likes;
                QVariantList values;
                for (const QString& word : k.keyword.split(' ', Qt::SkipEmptyParts)) {
                    likes << QStringLiteral("s.\"desc\" LIKE ?");
                    values << '%' + word + '%';
                }
                QString condition = likes.isEmpty() ? QStringLiteral("1") : '(' + likes.join(" OR ") + ')';
                if (*k.gender) {
                    condition += QStringLiteral(" AND s.gender = ?");
                    values << QString::fromLatin1(k.gender);
                }
                SearcherConditionRecord c;
                c.hrId = "hr-0001";
                c.keyWord = k.keyword.toStdString();
                c.gender = k.gender;
                const std::string which = k.keyword.toStdString() + "/" + k.gender + " in "
                                          + QStringList(catalogs.toList()).join(',').toStdString();
                const quint64 answered = LocalDbOpt::searchCacheAnswers();
                const QStringList reference = referenceList(catalogs.toList(), condition, values);
                qint64 total = -1;
                EXPECT_EQ(allPages(catalogs, c, 100, &total), reference) << which;
                EXPECT_EQ(total, reference.size()) << which;
                EXPECT_GT(LocalDbOpt::searchCacheAnswers(), answered) << which << ": not answered from memory";
            }
        }
    };
    expectAnswers("filled");
    const quint64 wholeReads = LocalDbOpt::searchCacheWholeReads();

    struct Change
    {
        const char* what;
        std::function<void()> write;
    };
    const Change changes[] = {
        {"a text edited into kept keywords", [&] { save(edited("r00003", "财务 java", "2024-04-04", "")); }},
        {"a text edited out of them", [&] { save(edited("r00000", "无关", "2024-01-01", "")); }},
        {"a resume moved to the top of the list", [&] { save(edited("r00501", "销售经理", "2030-01-01", "")); }},
        {"a resume moved among equal dates", [&] { save(edited("r00777", "数据分析", "2024-06-01", "")); }},
        {"resumes made undated by a statement",
         [&] { exec("UPDATE JS_Resume_Simple SET collectDate = NULL WHERE id IN ('r01001', 'r01002')"); }},
        {"a filtered value changed",
         [&] {
             save(edited("r00042", "Java开发", "2024-02-02", "1"));
             save(edited("r00043", "会计", "", "1"));
         }},
        {"a filtered value changed back", [&] { save(edited("r00042", "Java开发", "2024-02-02", "2")); }},
        {"search rows gone",
         [&] { ASSERT_TRUE(db->execSql("DELETE FROM JS_Resume_Simple WHERE id IN ('r00010', 'r00501')")); }},
        {"a resume added",
         [&] {
             save(edited("r03000", "财务 JAVA", "2025-05-05", "1"));
             ASSERT_TRUE(db->savePoolResume(poolEntry("p03000", "r03000", "c2"), 3));
         }},
        {"pool entries moved and deleted",
         [&] {
             ASSERT_TRUE(db->movePoolResumes("hr-0001", {"r00020", "r00021"}, "c2", "t"));
             ASSERT_TRUE(db->deletePoolResumes("hr-0001", {"r00030", "r00003"}, "t"));
         }},
        {"a batch of the synchronisation",
         [&] {
             std::vector<ResumeRecord> records;
             for (int i = 1100; i < 1400; ++i) {
                 const std::string id = QStringLiteral("r%1").arg(i, 5, 10, QLatin1Char('0')).toStdString();
                 const std::string date = i % 3 == 0   ? "2031-01-0" + std::to_string(1 + i % 7)
                                          : i % 3 == 1 ? "2024-0" + std::to_string(1 + i % 9) + "-01"
                                                       : std::string();
                 records.push_back(edited(id.c_str(), i % 2 ? "财务 n9" : "其他", date.c_str(), i % 4 ? "1" : "2"));
             }
             QVector<const ResumeRecord*> batch;
             for (const ResumeRecord& r : records)
                 batch << &r;
             const std::shared_ptr<void> synchronising = db->writeAsSynchronisation();
             std::shared_ptr<void> deferred = db->deferSearchRefresh();
             EXPECT_FALSE(db->saveResumeBatch(batch).contains(false));
         }},
        {"a search row past the memory's arrays, written by statements",
         [&] {
             exec("INSERT INTO JS_Resume (id, del_flag, state) VALUES ('r04000', '0', '1')");
             exec("INSERT INTO JS_Resume_Simple (rowid, id, collectDate, gender, \"desc\") VALUES "
                  "((SELECT MAX(rowid) FROM JS_Resume_Simple) + 6000, 'r04000', '2024-06-01', '1', '财务 java 远')");
             exec("INSERT INTO HR_Talent_Pool_Resume (id, res_id, tc_id, del_flag, create_by, create_by_name) "
                  "VALUES ('p04000', 'r04000', 'c2', '0', 'hr-0001', '王经理')");
         }},
        {"resumes saved in a transaction",
         [&] {
             ASSERT_TRUE(db->beginTransaction());
             save(edited("r00044", "王伟芳 财务", "2024-03-03", "1"));
             save(edited("r00045", "无关", "", "2"));
             ASSERT_TRUE(db->commit());
         }},
        {"a transaction rolled back",
         [&] {
             ASSERT_TRUE(db->beginTransaction());
             save(edited("r00046", "王伟芳", "2032-01-01", "1"));
             ASSERT_TRUE(db->rollback());
         }},
        {"a resume saved as it was", [&] { save(edited("r00777", "数据分析", "2024-06-01", "")); }},
    };
    for (const Change& change : changes) {
        change.write();
        expectAnswers(change.what);
        EXPECT_EQ(LocalDbOpt::searchCacheWholeReads(), wholeReads) << change.what << ": the whole read again";
    }
    // Forgotten, and the whole is read again.
    db->forgetSearchCache();
    expectAnswers("forgotten");
    EXPECT_GT(LocalDbOpt::searchCacheWholeReads(), wholeReads);
}

// A resume written again keeps its search row's id, through the single save
// and the synchronisation's batches alike, so that however often a pool is
// saved its ids stay within the search's memory.
TEST_F(PagesTest, SavesKeepTheSearchRowsIds)
{
    const QString largest = scalar("SELECT MAX(rowid) FROM JS_Resume_Simple");
    const QString ids = scalar("SELECT group_concat(rowid) FROM (SELECT rowid FROM JS_Resume_Simple "
                               "WHERE id IN ('r00005', 'r01200', 'r02399') ORDER BY id)");
    for (int round = 0; round < 5; ++round) {
        std::vector<ResumeRecord> records;
        for (int i = 0; i < 2400; i += 2) {
            ResumeRecord r = makeResume(QStringLiteral("r%1").arg(i, 5, 10, QLatin1Char('0')).toStdString(), "改");
            r.keyWord = round % 2 ? "财务 java" : "会计";
            r.collectDate = "2024-0" + std::to_string(1 + (i + round) % 9) + "-01";
            records.push_back(r);
        }
        QVector<const ResumeRecord*> batch;
        for (const ResumeRecord& r : records)
            batch << &r;
        {
            const std::shared_ptr<void> synchronising = db->writeAsSynchronisation();
            std::shared_ptr<void> deferred = db->deferSearchRefresh();
            ASSERT_FALSE(db->saveResumeBatch(batch).contains(false));
        }
        ResumeRecord one = makeResume("r00005", "改");
        one.keyWord = "王伟芳";
        ASSERT_TRUE(db->saveResume(one, 3));
    }
    EXPECT_EQ(scalar("SELECT MAX(rowid) FROM JS_Resume_Simple"), largest);
    EXPECT_EQ(scalar("SELECT group_concat(rowid) FROM (SELECT rowid FROM JS_Resume_Simple "
                     "WHERE id IN ('r00005', 'r01200', 'r02399') ORDER BY id)"),
              ids);
    const quint64 answered = LocalDbOpt::searchCacheAnswers();
    expectKeywordPages("saved five times");
    EXPECT_GT(LocalDbOpt::searchCacheAnswers(), answered);
}

// A file whose search rows got new ids at every save (as older builds wrote
// them) opens as it is: its rows keep their ids, and the search reads the
// tables. The renumbering that follows, a slice at a time, numbers them
// 1..n in their order, with every search between two slices answering as
// the tables do; after it the search answers from its memory again, and
// neither a second run nor a second opening changes anything. A file of an
// older layout has them numbered by the rebuild at its opening.
class GrownIdsTest : public PagesTest, public ::testing::WithParamInterface<bool>
{
protected:
    // Keyword, filter and catalogue searches of every page against the
    // tables.
    void expectSearches(const std::string& step)
    {
        SCOPED_TRACE(step);
        struct Search
        {
            const char* keyword;
            const char* gender;
        };
        for (const Search& k : {Search{"财务", ""}, Search{"ja", ""}, Search{"财", ""}, Search{"java 会计", "1"},
                                Search{"", "2"}, Search{"", ""}}) {
            for (const QVector<QString>& catalogs : {kAllCatalogs, QVector<QString>{"c2"}}) {
                QStringList likes;
                QVariantList values;
                for (const QString& word : QString::fromUtf8(k.keyword).split(' ', Qt::SkipEmptyParts)) {
                    likes << QStringLiteral("s.\"desc\" LIKE ?");
                    values << '%' + word + '%';
                }
                QString condition = likes.isEmpty() ? QStringLiteral("1") : '(' + likes.join(" OR ") + ')';
                if (*k.gender) {
                    condition += QStringLiteral(" AND s.gender = ?");
                    values << QString::fromLatin1(k.gender);
                }
                SearcherConditionRecord c;
                c.hrId = "hr-0001";
                c.keyWord = k.keyword;
                c.gender = k.gender;
                const QStringList reference = referenceList(catalogs.toList(), condition, values);
                qint64 total = -1;
                EXPECT_EQ(allPages(catalogs, c, 100, &total), reference) << k.keyword << "/" << k.gender;
                EXPECT_EQ(total, reference.size()) << k.keyword << "/" << k.gender;
            }
        }
    }
};

TEST_P(GrownIdsTest, AFileWhoseSearchRowIdsGrewIsNumberedCloselyInSlices)
{
    const bool older = GetParam();
    exec("UPDATE JS_Resume_Simple SET gender = CASE WHEN rowid % 3 = 0 THEN '1' ELSE '2' END");
    for (int round = 0; round < 6; ++round)
        exec("REPLACE INTO JS_Resume_Simple SELECT * FROM JS_Resume_Simple");
    ASSERT_GT(scalar("SELECT MAX(rowid) FROM JS_Resume_Simple").toInt(), 4 * 2400 + 4096);
    const QString ids = QStringLiteral("SELECT group_concat(id || ':' || rowid) FROM JS_Resume_Simple");
    const QString order = QStringLiteral(
        "SELECT group_concat(id) FROM (SELECT id FROM JS_Resume_Simple ORDER BY rowid)");
    const QString grown = scalar(ids), grownOrder = scalar(order);
    db->close();
    if (older) {
        // Layout 2: before the pair index.
        QSqlDatabase raw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("older"));
        raw.setDatabaseName(dir->filePath(QStringLiteral("qk_db_local.db")));
        ASSERT_TRUE(raw.open());
        QSqlQuery q(raw);
        for (const char* statement : {"DROP TABLE JS_Resume_Simple_Pairs", "DROP TABLE QK_Pool_Text",
                                      "DROP TABLE QK_Pool_Pair_Count", "PRAGMA user_version = 2"})
            ASSERT_TRUE(q.exec(QString::fromLatin1(statement))) << statement;
        q.finish();
        raw.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("older"));
    ASSERT_TRUE(db->open(QStringLiteral("2.1.0.5")));
    db->setCurrentUser(user);
    EXPECT_EQ(scalar("PRAGMA user_version"), "7");
    if (older)
        EXPECT_EQ(scalar("SELECT MAX(rowid) FROM JS_Resume_Simple"), "2400");
    else
        EXPECT_EQ(scalar(ids), grown) << "the opening moved search rows";
    expectSearches("opened");

    // Stopped after a slice (the program ends), it leaves those rows
    // numbered and the search right, and the next run goes on from there.
    qint64 stoppedAt = 0;
    EXPECT_EQ(db->compactSearchRows(
                  [&](qint64 done, qint64) {
                      stoppedAt = done;
                      return false;
                  },
                  150),
              older);
    if (!older) {
        ASSERT_GT(stoppedAt, 0);
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM JS_Resume_Simple WHERE rowid <= ?", {stoppedAt}),
                  QString::number(stoppedAt));
        EXPECT_EQ(scalar(order), grownOrder);
        expectSearches("stopped");
    }

    // On a thread of its own, as after a login's run, with searches of this
    // thread going on meanwhile and more between its slices.
    int slices = 0;
    qint64 last = 0;
    std::atomic<bool> compacted{false};
    std::thread compacting([&] {
        EXPECT_TRUE(db->compactSearchRows(
            [&](qint64 done, qint64 total) {
                EXPECT_EQ(total, 2400);
                EXPECT_GT(done, last);
                last = done;
                // Every third slice, so that the test stays short.
                if (slices++ % 3 == 0)
                    expectSearches("after " + std::to_string(done) + " rows");
                return true;
            },
            150));
        compacted = true;
    });
    SearcherConditionRecord c;
    c.hrId = "hr-0001";
    c.keyWord = "财务";
    const QStringList reference = referenceList(kAllCatalogs.toList(), "s.\"desc\" LIKE '%财务%'");
    do {
        qint64 total = -1;
        EXPECT_EQ(page(kAllCatalogs, c, 3, 20, &total), reference.mid(40, 20));
        EXPECT_EQ(total, reference.size());
    } while (!compacted);
    compacting.join();
    EXPECT_EQ(slices > 3, !older) << slices;
    EXPECT_EQ(scalar("SELECT MAX(rowid) FROM JS_Resume_Simple"), "2400");
    EXPECT_EQ(scalar(order), grownOrder);
    // The text pointers and the full-text entries went with their rows.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM QK_Pool_Text t WHERE NOT EXISTS (SELECT 1 FROM JS_Resume_Simple s "
                     "WHERE s.rowid = t.row AND s.id = t.res_key)"),
              "0");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM QK_Pool_Text"), scalar("SELECT COUNT(*) FROM QK_Pool_Resume WHERE listed"));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM JS_Resume_Simple s LEFT JOIN JS_Resume_Simple_Text t ON t.rowid = s.rowid "
                     "WHERE t.search_text IS NOT qk_ascii_lower(s.\"desc\")"),
              "0");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM JS_Resume_Simple_Text"), "2400");
    // What the slices wrote went into the file, and the log was emptied.
    if (!older) {
        EXPECT_EQ(QFileInfo(dir->filePath(QStringLiteral("qk_db_local.db-wal"))).size(), 0);
    }
    const quint64 answered = LocalDbOpt::searchCacheAnswers();
    expectSearches("numbered closely");
    expectKeywordPages("numbered closely");
    expectListPages("numbered closely");
    EXPECT_GT(LocalDbOpt::searchCacheAnswers(), answered);

    // Nothing more to do, in this opening or the next.
    const QString compact = scalar(ids);
    const auto none = [](qint64, qint64) {
        ADD_FAILURE() << "numbered again";
        return true;
    };
    EXPECT_TRUE(db->compactSearchRows(none, 150));
    db->close();
    ASSERT_TRUE(db->open(QStringLiteral("2.1.0.5")));
    db->setCurrentUser(user);
    EXPECT_TRUE(db->compactSearchRows(none, 150));
    EXPECT_EQ(scalar(ids), compact);

    exec("UPDATE JS_Resume_Simple SET \"desc\" = 'JAVA财务' WHERE id IN ('r00011', 'r00012', 'r02001')");
    exec("DELETE FROM JS_Resume_Simple WHERE id IN ('r00018', 'r00019')");
    fill(2400, 2450);
    expectKeywordPages("changed after");
}

INSTANTIATE_TEST_SUITE_P(Layouts, GrownIdsTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "Older" : "Current"; });
