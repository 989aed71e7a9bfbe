// The shipped database file, opening, the registration row and statements.
#include <QFile>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>

#include "data/SharedHelpers.h"
#include "tests/data/localdb/LocalDbFixture.h"

// Checks the shipped database file and LocalDbOpt, the object that opens it and runs its
// statements. The LocalDbTest cases work on the fixture's open db and read the tables back as text
// through scalar and rows, so results are compared with strings such as "1". The LocalDbOpen cases
// instead make their own LocalDbOpt objects, because they need a file that is absent, damaged or
// never opened. Where one case opens the file several times, the previous object is closed first,
// and what the next one sees is what went into the file.
TEST_F(LocalDbTest, ShippedFileHasEveryTableAndColumnTheQueriesName)
{
    struct Table
    {
        const char* name;
        // Column names parted by exactly one space. The split below keeps empty parts, so a
        // doubled space would look for a column with no name and fail.
        const char* columns;
    };
    // Where a column list runs over several literals, each but the last must end with a space: the
    // compiler joins them, and "nickname" followed by "password" would become one name. The check
    // goes one way only, so further tables or columns in the file do not fail it.
    const Table tables[] = {
        {"QK_Code", "id type_code code name type_name child_type del_flag"},
        {"QK_District", "district_code district_name district_level province city district_ab"},
        {"QK_School", "school_code school_name district_code"},
        {"QK_Major", "major_code major_name child_kind del_flag"},
        {"QK_Label", "id name del_flag"},
        {"QK_Client", "id ip_no physical_ip os setup_time version create_by create_time del_flag"},
        {"QK_Client_Synchronized_Time", "acount_name last_synchronized_time del_flag"},
        {"QK_Account_Info", "id account_name account_type ad_no balance email enabled grade last_login_time nickname "
                            "password reference_id register_time user_id view_number create_by create_time "
                            "last_modify_time last_modify_by del_flag"},
        {"HR_User_Info", "id name user_type birthday gender id_card mobile_phone telephone email graduated "
                         "professional address post_code photo work_long credits create_by last_modify_by "
                         "create_time last_modify_time del_flag"},
        {"HR_Talent_Catalog", "id hr_id catalog_name father_catalog create_by last_modify_by create_time "
                              "last_modify_time del_flag"},
        {"HR_Talent_Pool_Resume", "id res_id tc_id tp_id ir_id create_by create_by_name create_time del_flag"},
        {"HR_Talent_Pool_Record", "id tc_id put_in_time td_id create_by create_time del_flag"},
        {"HR_Import_Record", "id hr_id import_num import_time create_by create_time del_flag"},
        {"HR_Inaugural_History_Record", "id group_name position_name hr_id res_id inaugural_status inaugural_time "
                                        "leave_office_time purchaser last_modify_by create_by last_modify_time "
                                        "create_time del_flag"},
        {"JS_Resume", "id js_id resume_no resume_name email mobile_phone company_phone house_phone qq work_long "
                      "year_salary currency basic_salary annual_bonus subsidies_or_grants stock job_status key_word "
                      "photo country_or_region work_kind salary_expectations duty_time self_evaluation "
                      "resume_language_kind has_appendix has_photo attention_flag source_from file_path "
                      "completeness kind expect_industry expect_position expect_workArea state create_by "
                      "last_modify_by create_time last_modify_time del_flag"},
        {"JS_Job_Seeker", "id name gender birthday nation political_identity married email mobile_phone homepage "
                          "address now_address post_code household_registration_in cert_kind cert_no display_cert "
                          "display_homepage high create_by last_modify_by create_time last_modify_time del_flag"},
        {"JS_Work_Experience", "id res_id company_name company_nature scale industry_kind of_industry department "
                               "position_kind position position_description work_desc report_to sum_of_subordinate "
                               "prove_people reason_for_leaving main_results start_date end_date is_overseas"},
        {"JS_Educational_Experience", "id res_id school_name start_date end_date professional education "
                                      "professional_desc is_overseas"},
        {"JS_Project_Experience", "id res_id project_name start_date end_date project_desc project_responsibilities "
                                  "soft_setting hardware_setting develop_tool"},
        {"JS_Train_Experience", "id res_id training_organization start_date end_date training_locations "
                                "training_course get_cert detail_desc is_show"},
        {"JS_Language_Skill", "id res_id language_kind proficiency reading_writing listening_speaking"},
        {"JS_Skill", "id res_id skill_kind skill_name skill_desc used_month proficiency"},
        {"JS_Certificate", "id res_id cert_kind cert_name cert_desc get_date score path"},
        {"JS_Other", "id res_id topic_kind content is_show"},
        {"JS_Expect_Industry", "id res_id expect_industry industry_kind"},
        {"JS_Expect_Locations", "id res_id expect_locations"},
        {"JS_Expect_Professional", "id res_id expect_professional professional_kind"},
        {"JS_Resume_Simple", "id rsm_no rsm_name name gender now_address house_address age work_long key_word "
                             "expect_industry expect_pos expect_local expect_worknature expect_salary education "
                             "professional position industry isoversea lastcompanyname has_comment collectDate "
                             "importDate desc del_flag"},
        {"Rsm_ReadFlag", "hr_id rsm_id readtime"},
        {"personCfg", "id key value delFlag"},
        {"TempData", "type key value createtime delFlag"},
        {"chat_history", "to_id to_name from_id from_name detail createtime msgType personOrGroup readFlag delFlag"},
    };
    for (const Table& t : tables) {
        // Exact (case-sensitive) names, as the shipped statements use them.
        const QStringList have = rows(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {t.name});
        ASSERT_FALSE(have.isEmpty()) << t.name;
        for (const QString& col : QString::fromLatin1(t.columns).split(QLatin1Char(' ')))
            EXPECT_TRUE(have.contains(col)) << t.name << "." << col.toStdString();
    }
}

// REPLACE removes an old row only where a primary key or unique index conflicts; without one it is
// a plain insert and the count would be 2. The test therefore proves that the tables have their
// keys.
TEST_F(LocalDbTest, KeysMakeReplaceReplace)
{
    // A row, the same key with another value, and the rows of that key.
    struct Case
    {
        const char* insert;
        QVariantList first;
        QVariantList second;
        // Its WHERE clause repeats the key of the two rows as literals, so a changed key value has
        // to be changed here too.
        const char* count;
    };
    // The columns with equal values in both rows are those the key may consist of, the differing
    // one must lie outside it. For TempData type, key and value agree and only createtime differs,
    // so a key that included createtime would leave two rows.
    const Case cases[] = {
        {"REPLACE INTO QK_Code (id, type_code, code, name) VALUES (?, ?, ?, ?)",
         {"x1", "9", "99", "a"},
         {"x1", "9", "99", "b"},
         "SELECT COUNT(*) FROM QK_Code WHERE id = 'x1'"},
        {"REPLACE INTO HR_Talent_Pool_Resume (id, res_id) VALUES (?, ?)",
         {"p1", "r1"},
         {"p1", "r2"},
         "SELECT COUNT(*) FROM HR_Talent_Pool_Resume WHERE id = 'p1'"},
        {"REPLACE INTO JS_Resume (id, resume_name) VALUES (?, ?)",
         {"r1", "a"},
         {"r1", "b"},
         "SELECT COUNT(*) FROM JS_Resume WHERE id = 'r1'"},
        {"REPLACE INTO personCfg (id, key, value) VALUES (?, ?, ?)",
         {"u", "k", "a"},
         {"u", "k", "b"},
         "SELECT COUNT(*) FROM personCfg WHERE id = 'u' AND key = 'k'"},
        {"REPLACE INTO Rsm_ReadFlag (hr_id, rsm_id, readtime) VALUES (?, ?, ?)",
         {"u", "r", "a"},
         {"u", "r", "b"},
         "SELECT COUNT(*) FROM Rsm_ReadFlag WHERE hr_id = 'u'"},
        {"REPLACE INTO TempData (type, key, value, createtime) VALUES (?, ?, ?, ?)",
         {"t", "k", "v", "a"},
         {"t", "k", "v", "b"},
         "SELECT COUNT(*) FROM TempData WHERE type = 't'"},
    };
    for (const Case& c : cases) {
        exec(c.insert, c.first);
        exec(c.insert, c.second);
        EXPECT_EQ(scalar(c.count), "1") << c.insert;
    }
}

// Looks for codes that lists depend on. In the check of child types a NULL child_type drops out
// just as an empty one does, since NULL <> '' is not true in SQL.
TEST_F(LocalDbTest, SeedDataCoversEveryCodeKind)
{
    for (const CodeKindEntry& e : codeKindTable)
        EXPECT_NE(
            scalar(QStringLiteral("SELECT COUNT(*) FROM QK_Code WHERE type_code = ? AND del_flag = '0'"), {e.typeCode}),
            "0")
            << "kind " << e.kind << " type " << e.typeCode;
    // Unlike the loop above, this counts rows whatever their del_flag.
    for (const char* type : {"50", "51", "2434", "13"})
        EXPECT_NE(scalar(QStringLiteral("SELECT COUNT(*) FROM QK_Code WHERE type_code = ?"), {type}), "0") << type;
    // Every child type named by a code has codes of its own.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM QK_Code a WHERE a.child_type <> '' AND NOT EXISTS "
                     "(SELECT 1 FROM QK_Code b WHERE b.type_code = a.child_type)"),
              "0");
    EXPECT_NE(scalar("SELECT COUNT(*) FROM QK_District WHERE district_level = '1'"), "0");
    EXPECT_NE(scalar("SELECT COUNT(*) FROM QK_School"), "0");
    EXPECT_NE(scalar("SELECT COUNT(*) FROM QK_Major"), "0");
    EXPECT_NE(scalar("SELECT COUNT(*) FROM QK_Label"), "0");
}

TEST_F(LocalDbTest, FirstOpenRegistersTheInstallationAndLaterOpensReadIt)
{
    const ClientInfoRecord first = db->clientRecord();
    // A UUID in braces, in lower case: 32 hex digits and 4 hyphens make the 36 characters between
    // them.
    EXPECT_TRUE(QRegularExpression("^\\{[0-9a-f-]{36}\\}$").match(QString::fromStdString(first.id)).hasMatch());
    EXPECT_EQ(QString::fromStdString(first.os), windowsVersionString());
    EXPECT_EQ(QString::fromStdString(first.physicalIp), firstMacAddress());
    EXPECT_EQ(first.version, "2.1.0.5");
    // The length of a time written like 1970-01-01 00:00:00: 10 for the date, a space and 8 for
    // the time.
    EXPECT_EQ(first.setupTime.size(), 19u);
    // rows joins the columns of a row with '|', so this reads as an empty create_by, del_flag 0
    // and a time of 19 characters. The list having one element also shows that there is one row.
    EXPECT_EQ(rows("SELECT create_by, del_flag, length(create_time) FROM QK_Client"), QStringList{"|0|19"});

    // Second start: the row is read, nothing is written.
    db->close();
    LocalDbOpt again;
    // Another version than the registered one, so that the check below can tell a row that was
    // read from one that was written again.
    ASSERT_TRUE(again.open(QStringLiteral("9.9")));
    EXPECT_EQ(again.clientRecord().id, first.id);
    EXPECT_EQ(again.clientRecord().version, "2.1.0.5");
    QSqlQuery q;
    ASSERT_TRUE(again.execQuery("SELECT COUNT(*) FROM QK_Client", {}, q) && q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);

    // A deleted registration gets a new row with a new id; the old one stays.
    ASSERT_TRUE(again.execSql("UPDATE QK_Client SET del_flag = '1'"));
    again.close();
    LocalDbOpt third;
    ASSERT_TRUE(third.open());
    EXPECT_NE(third.clientRecord().id, first.id);
    // The comparison yields 1 or 0 for a row, so the sum counts the rows not deleted: 0 for the
    // old registration and 1 for the new one, out of two.
    ASSERT_TRUE(third.execQuery("SELECT COUNT(*), SUM(del_flag = '0') FROM QK_Client", {}, q) && q.next());
    EXPECT_EQ(q.value(0).toInt(), 2);
    EXPECT_EQ(q.value(1).toInt(), 1);
}

TEST(LocalDbOpen, MissingCorruptOrForeignFilesFailWithoutCrashing)
{
    TempAppDir dir;
    const QString path = dir.filePath("qk_db_local.db");
    {
        LocalDbOpt db;
        EXPECT_FALSE(db.open());
        // SQLite by default creates a missing file when it opens one, so open() has to rule that
        // out itself.
        EXPECT_FALSE(QFile::exists(path)) << "opening must not create an empty database";
        EXPECT_EQ(db.queryModel("SELECT 1"), nullptr);
        EXPECT_FALSE(db.execSql("SELECT 1"));
        EXPECT_TRUE(db.close());
    }
    struct Case
    {
        const char* what;
        QByteArray content;
    };
    // The shipped file with up to 8192 bytes at its start replaced by a pattern: 0xA5, 0xA4 and so
    // on. SQLite's signature is at the very start and goes with them, while size and later pages
    // stay those of a real database.
    QByteArray damaged;
    {
        QFile shipped(TempAppDir::buildAppDir() + "/qk_db_local.db");
        ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
        damaged = shipped.readAll();
        // Overwrite the header and the first pages.
        for (int i = 0; i < 8192 && i < damaged.size(); ++i)
            damaged[i] = char(0xA5 ^ i);
    }
    // SQLite reads the file only at the first statement and takes one of no bytes for an empty
    // database. A successful open at the driver is therefore not enough for open() to report
    // success.
    const Case cases[] = {
        {"text file", "this is not a database\n"},
        {"empty file", ""},
        {"damaged database", damaged},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(dir.writeFile("qk_db_local.db", c.content));
        LocalDbOpt db;
        EXPECT_FALSE(db.open()) << c.what;
        // A failed open must leave the object closed, not half open on the bad file.
        EXPECT_FALSE(db.isOpen()) << c.what;
    }
    // A database without the registration table (not ours).
    QFile::remove(path);
    {
        LocalDbOpt other;
        ASSERT_TRUE(dir.copyFromBuild("qk_db_local.db"));
        // Only the registration table is dropped from an otherwise complete copy, so the refusal
        // further down can be put down to that table alone. open() adds a missing row to it, but
        // does not make the table.
        ASSERT_TRUE(other.open());
        ASSERT_TRUE(other.execScriptStatement("DROP TABLE QK_Client"));
        other.close();
    }
    LocalDbOpt db;
    EXPECT_FALSE(db.open());
}

TEST(LocalDbOpen, ClosedOrNeverOpenedObjectAnswersLikeAClosedDatabase)
{
    LocalDbOpt db;
    EXPECT_TRUE(db.close());
    QSqlQuery q;
    EXPECT_FALSE(db.execQuery("SELECT 1", {}, q));
    EXPECT_EQ(db.queryModel("SELECT 1"), nullptr);
    EXPECT_FALSE(db.beginTransaction());
    EXPECT_FALSE(db.commit());
    QVector<CodeItem*> list;
    EXPECT_FALSE(db.loadCodeItems("1012", list, 3));
    EXPECT_TRUE(list.isEmpty());
    // Without a database the lookups still return plain values: majorName hands back the code it
    // was given, codeName an empty text, the count 0 and the sync time the start of 1970.
    EXPECT_EQ(db.majorName("080901"), "080901");
    EXPECT_EQ(db.codeName(8, "5"), "");
    EXPECT_EQ(db.countHrPoolResumes("x"), 0);
    EXPECT_EQ(db.queryLastSyncTime("x"), "1970-01-01 00:00:00");
}

TEST_F(LocalDbTest, StatementsBindValuesAndRowBuilderReplaces)
{
    // A row with no field set has no columns to write, and execSql reports that as a failure.
    SqlReplaceRow empty(QStringLiteral("personCfg"));
    EXPECT_FALSE(db->execSql(empty));

    // Put into the statement's text, the quote after the O would end the literal and the rest
    // would be read as SQL. Bound as a value, it has to come back unchanged, line break included.
    const QString tricky = QStringLiteral("O'Brien \"x\", 100% _y\n'); DROP TABLE personCfg; --");
    // Both rounds write the same id and key: first a null QString, then the tricky text, which
    // must replace the first row.
    for (int i = 0; i < 2; ++i) {
        SqlReplaceRow row(QStringLiteral("personCfg"));
        row.setValue(QStringLiteral("id"), QStringLiteral("u1"));
        row.setValue(QStringLiteral("key"), QStringLiteral("k"));
        row.setValue(QStringLiteral("value"), i ? tricky : QString());
        // The same text in both rounds, as values appear only as placeholders. The column names
        // are quoted because key is an SQL keyword.
        EXPECT_EQ(row.toSql(), QStringLiteral("REPLACE INTO personCfg (\"id\",\"key\",\"value\") VALUES (?,?,?)"));
        ASSERT_TRUE(db->execSql(row));
        // Qt binds a null QString as SQL NULL, so the row has to turn it into empty text first. A
        // NULL would make the whole concatenation NULL instead of "text:".
        if (i == 0) {
            // An empty field is stored as empty text, not as a missing value.
            EXPECT_EQ(scalar("SELECT typeof(value) || ':' || value FROM personCfg WHERE id = 'u1'"), "text:");
        }
    }
    // A single element also shows that the second round replaced the row and did not add one.
    EXPECT_EQ(rows("SELECT value FROM personCfg WHERE id = 'u1'"), QStringList{tricky});

    // The shared model holds every row until the next call replaces it.
    QSqlQueryModel* m = db->queryModel("SELECT code FROM QK_Code WHERE type_code = ?", {"1012"});
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->rowCount(), 8);
    // A query without hits gives a model with no rows; nullptr is kept for failure, as with a
    // closed database.
    m = db->queryModel("SELECT code FROM QK_Code WHERE type_code = ?", {"no-such-type"});
    EXPECT_EQ(m->rowCount(), 0);

    // A script line runs as it stands.
    EXPECT_TRUE(db->execScriptStatement("UPDATE QK_Label SET name = name || '' WHERE id = '1'"));
    EXPECT_FALSE(db->execScriptStatement("UPDATE no_such_table SET x = 1"));
}

TEST_F(LocalDbTest, TransactionsCommitAndRollBack)
{
    ASSERT_TRUE(db->beginTransaction());
    ASSERT_TRUE(db->savePersonCfg("u", "a", "1"));
    EXPECT_TRUE(db->commit());
    EXPECT_EQ(db->queryPersonCfgValue("u", "a"), "1");

    // A key other than the committed "a", so an empty answer after the rollback can only mean that
    // this write was undone.
    ASSERT_TRUE(db->beginTransaction());
    ASSERT_TRUE(db->savePersonCfg("u", "b", "2"));
    EXPECT_TRUE(db->rollback());
    EXPECT_EQ(db->queryPersonCfgValue("u", "b"), "");
    // The rollback already ended the transaction, so commit has nothing to finish and must say so.
    EXPECT_FALSE(db->commit()) << "no transaction is open";
}
