// Code lists (the picker's trees) and code names.
#include "tests/data/localdb/LocalDbFixture.h"

#include "data/localdb/CodeNames.h"

namespace {
// Takes the display names of one level and leaves children out. The order is kept, so comparing
// the result also checks how the list is sorted.
QStringList names(const QVector<CodeItem*>& items)
{
    QStringList out;
    for (const CodeItem* i : items)
        out << i->displayName;
    return out;
}
// Searches just the level it is given, so a test walks down a tree by calling it again on the
// children. It returns nullptr for a missing name, which the tests use both to assert presence and
// to check absence.
const CodeItem* byName(const QVector<CodeItem*>& items, const QString& name)
{
    for (const CodeItem* i : items)
        if (i->displayName == name)
            return i;
    return nullptr;
}
} // namespace

TEST_F(LocalDbTest, CodeListKindsAndTheirTables)
{
    QVector<CodeItem*> out;
    for (int kind : {0, 13, 14, 15, 16, 17, 18, 19, 21, 37}) {
        // The pointer 0x1 is a marker that must never be dereferenced. It makes the list
        // non-empty, so a refused kind that cleared or replaced the list would show up in the size
        // check.
        out = {reinterpret_cast<CodeItem*>(0x1)};
        EXPECT_FALSE(db->codeList(kind, out)) << kind;
        EXPECT_EQ(out.size(), 1) << "list left as it was for kind " << kind;
    }
    // The list still holds the marker from the last refused kind. A successful call has to replace
    // the content: if it appended, out[0] below would be the invalid pointer.
    ASSERT_TRUE(db->codeList(20, out));
    ASSERT_FALSE(out.isEmpty());
    EXPECT_EQ(out[0]->key, "1");
    EXPECT_EQ(out[0]->displayName, "五险一金");

    // Every list keeps its stored order: ranges and levels from the lowest up.
    ASSERT_TRUE(db->codeList(12, out));
    EXPECT_EQ(names(out).mid(0, 3), (QStringList{"面议", "2000元以下", "2000-3999元"}));
    EXPECT_EQ(out[0]->key, "1");
    ASSERT_TRUE(db->codeList(9, out));
    EXPECT_EQ(names(out).first(), "无工作经验");
    EXPECT_EQ(names(out).last(), "10年以上");
    ASSERT_TRUE(db->codeList(8, out));
    EXPECT_EQ(names(out), (QStringList{"初中及以下", "高中", "中专", "大专", "本科", "硕士", "MBA", "博士"}));
    // Type code 1012 ties kind 8 to its rows in QK_Code. The cache test and the queryCodeNames
    // checks below use the same type code.
    EXPECT_EQ(out[0]->typeCode, "1012");
    EXPECT_EQ(out[0]->typeName, "学历");

    // Every kind of the code-kind table gives a list.
    for (const CodeKindEntry& e : codeKindTable) {
        // The assertion ends the test at the first kind that fails and prints that kind, so later
        // kinds of the table are not tried after a failure.
        ASSERT_TRUE(db->codeList(e.kind, out)) << e.kind;
        EXPECT_FALSE(out.isEmpty()) << e.kind;
    }
}

TEST_F(LocalDbTest, CodeListsAreLoadedOnceAndServedFromMemory)
{
    QVector<CodeItem*> first, second;
    ASSERT_TRUE(db->codeList(3, first));
    // The rows are deleted straight in the table, behind the cache. If the second call read the
    // table again, it could not return the same districts.
    exec("DELETE FROM QK_District");
    ASSERT_TRUE(db->codeList(3, second));
    // This compares pointers, not contents, so the second call has to hand out the very same
    // items. Callers therefore share them, and a change made through one list would show in the
    // other.
    EXPECT_EQ(first, second);

    // A type without rows is cached as an empty list and not asked again.
    exec("DELETE FROM QK_Code WHERE type_code = '2464'");
    // The rows must be gone before kind 34 is first requested in this test, because that request
    // fixes what later calls see. Having no rows still counts as success.
    ASSERT_TRUE(db->codeList(34, first));
    EXPECT_TRUE(first.isEmpty());
    exec("INSERT INTO QK_Code (id, type_code, code, name) VALUES ('t1', '2464', '9', 'new')");
    ASSERT_TRUE(db->codeList(34, first));
    EXPECT_TRUE(first.isEmpty());
    // The row with code 9 now exists in the table, yet the name stays empty because codeName looks
    // in the cached empty list.
    EXPECT_EQ(db->codeName(34, "9"), "");

    // Names of table kinds come from the cached list too.
    EXPECT_EQ(db->codeName(8, "5"), "本科");
    // The name lookup just above already loaded kind 8 without any codeList call, so this update
    // comes too late to be seen.
    exec("UPDATE QK_Code SET name = 'changed' WHERE type_code = '1012'");
    EXPECT_EQ(db->codeName(8, "5"), "本科");
}

TEST_F(LocalDbTest, DistrictListHasThreeLevelsWithoutTheRoot)
{
    QVector<CodeItem*> list;
    ASSERT_TRUE(db->codeList(3, list));
    // The country is the root of the stored districts. It is dropped, so the provinces and
    // municipalities form the top level.
    EXPECT_EQ(byName(list, "中国"), nullptr);
    // Shorter names come first, and names of equal length may stand in any order. For example, the
    // two characters of 北京 may not follow a name of three.
    for (int i = 1; i < list.size(); ++i)
        EXPECT_LE(list[i - 1]->displayName.size(), list[i]->displayName.size());

    // A municipality has its districts directly below it, named with the
    // municipality in front, and without a further level.
    const CodeItem* beijing = byName(list, "北京");
    ASSERT_NE(beijing, nullptr);
    EXPECT_EQ(beijing->key, "110000");
    EXPECT_EQ(beijing->kind, 3);
    // The display name carries the municipality in front, while districtName below holds the bare
    // 海淀区. A search by display name has to use the long form.
    const CodeItem* haidian = byName(beijing->children, "北京海淀区");
    ASSERT_NE(haidian, nullptr);
    EXPECT_EQ(haidian->key, "110108");
    EXPECT_TRUE(haidian->children.isEmpty());
    // The cast checks the runtime type: it gives nullptr if the tree was built from plain CodeItem
    // objects, and the district fields could then not be read.
    const auto* d = dynamic_cast<const DistrictCodeItem*>(haidian);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->districtName, "海淀区");
    // The stored level is 3 although the item sits on the second level of the tree, because a
    // municipality has no city level between. Depth in the tree must not be taken for
    // districtLevel.
    EXPECT_EQ(d->districtLevel, "3");
    // The province field holds the code of the top-level item, here the same 110000 as the key of
    // 北京.
    EXPECT_EQ(d->province, "110000");

    // A province has cities, and a city its districts.
    const CodeItem* guangdong = byName(list, "广东");
    ASSERT_NE(guangdong, nullptr);
    const CodeItem* shenzhen = byName(guangdong->children, "深圳");
    ASSERT_NE(shenzhen, nullptr);
    EXPECT_EQ(shenzhen->key, "440300");
    // A district shows its city in front, as 深圳 plus 南山区, whereas 昆山 below 苏州 is listed under its
    // own name alone.
    EXPECT_NE(byName(shenzhen->children, "深圳南山区"), nullptr);
    const CodeItem* suzhou = byName(byName(list, "江苏")->children, "苏州");
    ASSERT_NE(suzhou, nullptr);
    EXPECT_NE(byName(suzhou->children, "昆山"), nullptr);
    // A city without districts is a leaf on the second level, so code that walks the tree cannot
    // expect three levels everywhere.
    EXPECT_TRUE(byName(guangdong->children, "东莞")->children.isEmpty());
}

TEST_F(LocalDbTest, SchoolListListsShortNamesUnderTheirProvince)
{
    // The two added schools have names of 15 and 16 characters, one on each side of the length
    // limit. The shorter one must be listed and the longer one left out.
    exec("INSERT INTO QK_School (school_code, school_name, district_code) VALUES (?, ?, '110000')",
         {"t15", QString(15, QChar(0x5b66))});
    exec("INSERT INTO QK_School (school_code, school_name, district_code) VALUES (?, ?, '110000')",
         {"t16", QString(16, QChar(0x5b66))});
    QVector<CodeItem*> list;
    // Both inserts have to come before this call. The list is built on the first request and then
    // kept, so schools added later would not appear.
    ASSERT_TRUE(db->codeList(2, list));
    EXPECT_EQ(byName(list, "中国"), nullptr);
    const CodeItem* beijing = byName(list, "北京");
    ASSERT_NE(beijing, nullptr);
    // The tree mixes kinds: the provinces are district items of kind 3 and their children are
    // schools of kind 2. Code that handles a picked item has to look at the item's own kind, not
    // at the kind of the list.
    EXPECT_EQ(beijing->kind, 3);
    QStringList keys;
    for (const CodeItem* s : beijing->children) {
        keys << s->key;
        EXPECT_EQ(s->kind, 2);
        // The static_cast makes no runtime check. It relies on items of kind 2 in this list having
        // been created as SchoolCodeItem.
        EXPECT_EQ(static_cast<const SchoolCodeItem*>(s)->districtCode, "110000");
    }
    EXPECT_TRUE(keys.contains("10003"));
    EXPECT_TRUE(keys.contains("t15"));
    EXPECT_FALSE(keys.contains("t16"));
    for (int i = 1; i < beijing->children.size(); ++i)
        EXPECT_LE(beijing->children[i - 1]->displayName.size(), beijing->children[i]->displayName.size());
}

TEST_F(LocalDbTest, LevelListsCarryTheirKeys)
{
    QVector<CodeItem*> industries, positions, skills, majors;
    ASSERT_TRUE(db->codeList(1, industries));
    const CodeItem* it = nullptr;
    // The search goes by key, since byName compares display names only. A key here is the type and
    // the code joined by a colon, so 50:1 is code 1 of type 50.
    for (const CodeItem* i : industries)
        if (i->key == "50:1")
            it = i;
    ASSERT_NE(it, nullptr);
    EXPECT_EQ(it->displayName, "计算机/互联网/通信");
    ASSERT_FALSE(it->children.isEmpty());
    // The children's type is the parent's type followed by its code in two digits: 50 and 1 give
    // 5001. In the same way, position 5101:10 below has children of type 510110.
    EXPECT_TRUE(it->children[0]->key.startsWith("5001:"));

    ASSERT_TRUE(db->codeList(4, positions));
    const CodeItem* tech = byName(positions, "技术");
    ASSERT_NE(tech, nullptr);
    const CodeItem* dev = byName(tech->children, "软件开发");
    ASSERT_NE(dev, nullptr);
    EXPECT_EQ(dev->key, "5101:10");
    const CodeItem* java = byName(dev->children, "Java开发工程师");
    ASSERT_NE(java, nullptr);
    EXPECT_EQ(java->key, "510110:1001");

    ASSERT_TRUE(db->codeList(5, skills));
    const CodeItem* dbs = byName(skills, "数据库");
    ASSERT_NE(dbs, nullptr);
    EXPECT_NE(byName(dbs->children, "SQLite"), nullptr);

    // Majors: discipline (key = its child type), group (key = its type), major.
    ASSERT_TRUE(db->codeList(6, majors));
    const CodeItem* eng = byName(majors, "工学");
    ASSERT_NE(eng, nullptr);
    EXPECT_EQ(eng->key, "1308");
    const CodeItem* cs = byName(eng->children, "计算机类");
    ASSERT_NE(cs, nullptr);
    // Discipline and group both have the key 1308, so a key alone does not tell the level of an
    // item in the major tree.
    EXPECT_EQ(cs->key, "1308");
    const CodeItem* se = byName(cs->children, "软件工程");
    ASSERT_NE(se, nullptr);
    // A major's key is the bare code without a type in front, the same form that codeName takes
    // for kind 6.
    EXPECT_EQ(se->key, "080902");
    EXPECT_EQ(se->kind, 6);
}

TEST(LocalDbCodes, EmptyMajorTableLeavesGroupsWithoutMajors)
{
    TempAppDir dir;
    ASSERT_TRUE(dir.copyFromBuild("qk_db_local.db"));
    LocalDbOpt db;
    ASSERT_TRUE(db.open());
    // The table must be emptied before the preload, because a list that is already cached would
    // keep its majors.
    ASSERT_TRUE(db.execSql("DELETE FROM QK_Major"));
    QVector<CodeItem*> majors;
    ASSERT_TRUE(db.preloadCodeLists());
    ASSERT_TRUE(db.codeList(6, majors));
    ASSERT_FALSE(majors.isEmpty());
    for (const CodeItem* d : majors) {
        // The two upper levels do not depend on QK_Major, so the disciplines keep their groups and
        // only the lowest level is empty.
        EXPECT_FALSE(d->children.isEmpty());
        for (const CodeItem* g : d->children)
            EXPECT_TRUE(g->children.isEmpty());
    }
}

TEST_F(LocalDbTest, CodeNamesByKind)
{
    struct Case
    {
        int kind;
        const char* code;
        const char* name;
    };
    // The table serves twice, for single lookups and for the batch, so both ways must give the
    // same names. An unknown code comes back unchanged for districts, schools and majors, but as
    // an empty string for industries and for kinds 8 and 9.
    const Case cases[] = {
        {3, "", ""},
        {3, "110108", "海淀区"},
        {3, "999999", "999999"}, // districts fall back to the code
        {2, "10003", "清华大学"},
        {2, "nope", "nope"},
        {6, "080901", "计算机科学与技术"},
        {6, "zzz", "zzz"},
        {1, "1", "计算机/互联网/通信"}, // a bare industry code is type 50
        {1, "5001:101", "计算机软件"},
        {1, "2:x:y", "金融"}, // more than one colon: type 50, first part
        {1, "999", ""},
        {0, "101", ""}, // no colon, no lookup
        {0, "5001:101", "计算机软件"},
        {4, "510110:1001", "Java开发工程师"},
        {5, "243402:205", "SQLite"},
        {20, "1", ""}, // labels have no names
        {8, "5", "本科"},
        {8, "99", ""},
        {25, "10", "初试"},
        // Work years: a code, or a number of years named by its range.
        {9, "5", "5-7年"},
        {9, "9", "8-9年"},
        {9, "6", "5-7年"},
        {9, "25", "10年以上"},
        {9, "0", "无工作经验"},
        {9, "x", ""},
        {9, "-2", ""},
        {33, "0", "未发布"},
        {33, "1", "招聘中"},
        {33, "3", "已结束"},
        {99, "1", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(db->codeName(c.kind, QString::fromUtf8(c.code)), QString::fromUtf8(c.name))
            << c.kind << " " << c.code;

    // An empty part adds neither a name nor a separator, so the double semicolon shrinks to one.
    EXPECT_EQ(db->codeNames(3, "110108;;440305"), "海淀区;南山区");
    // The semicolon belongs to the name before it and is written when another part follows, even
    // an empty one. So a trailing semicolon survives, while a leading one is lost.
    EXPECT_EQ(db->codeNames(3, "110108;"), "海淀区;");
    EXPECT_EQ(db->codeNames(3, ";110108"), "海淀区");
    EXPECT_EQ(db->codeNames(3, ""), "");
    // In a joined list the unknown code 77 stays visible as itself, although codeName gives an
    // empty string for an unknown code of this kind.
    EXPECT_EQ(db->codeNames(8, "5;77"), "本科;77");

    // Asked together, the same names come in one trip; a call counts as one
    // trip whatever it looks up inside.
    CodeNameBatch batch;
    for (const Case& c : cases)
        batch.askCode(c.kind, QString::fromUtf8(c.code));
    batch.ask(3, "110108;;440305");
    batch.ask(8, "5;77");
    // The counter already includes the single lookups above, so the checks use differences. It is
    // taken right before the read to measure that call alone.
    quint64 trips = db->codeNameTrips();
    db->readCodeNames(batch);
    EXPECT_EQ(db->codeNameTrips(), trips + 1);
    // Codes without a name count as read too. Otherwise a batch with one unknown code would never
    // be finished.
    EXPECT_FALSE(batch.hasUnread());
    for (const Case& c : cases)
        EXPECT_EQ(batch.name(c.kind, QString::fromUtf8(c.code)), QString::fromUtf8(c.name)) << c.kind << " " << c.code;
    // Most of these strings were never asked in this form. The batch joins them from the single
    // codes it has read, in any order, by the same rules for empty parts as codeNames.
    for (const char* codes : {"110108;;440305", "110108;", ";110108", "", "440305;110108"})
        EXPECT_EQ(batch.names(3, codes), db->codeNames(3, codes)) << codes;
    EXPECT_EQ(batch.names(8, "5;77"), "本科;77");
    // A district that was asked and not found gives its code, as 999999 does. One that was never
    // asked gives an empty string instead.
    EXPECT_EQ(batch.name(3, "440306"), "") << "never asked, never read";
    trips = db->codeNameTrips();
    db->readCodeNames(batch);
    db->codeNames(3, "110108;440305");
    // Reading a batch with nothing left unread still counts as one trip, and codeNames counts as
    // one for its two codes.
    EXPECT_EQ(db->codeNameTrips(), trips + 2);

    QString typeName = "x", name = "y";
    EXPECT_TRUE(db->queryCodeNames("1012", "6", typeName, name));
    EXPECT_EQ(typeName, "学历");
    EXPECT_EQ(name, "硕士");
    // The text is compared as a plain value, so the quotes in it do not change the query and no
    // row matches. The outputs keep what the previous call put there.
    EXPECT_FALSE(db->queryCodeNames("1012", "' OR '1'='1", typeName, name));
    EXPECT_EQ(name, "硕士");
}
