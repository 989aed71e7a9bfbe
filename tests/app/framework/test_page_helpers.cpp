/*
 * Feeds the input checks, the page text and catalogue helpers, the update script and the client's
 * start-up with known input and compares what comes back. The pure helpers run over tables of
 * input and expected output. The start-up cases lay out an application folder through TempAppDir,
 * queue the answers that the dialogs would otherwise wait for, run AppContext or MainWnd, and then
 * read the recorded boxes and what is left in the folder. The record of shown boxes outlives a
 * test, so a case that counts boxes clears it first. Cases that call init() also call shutdown(),
 * whether or not the start succeeded.
 */
#include "app/framework/AppContext.h"
#include "app/framework/MainWnd.h"
#include "app/framework/CatalogueTrees.h"
#include "app/framework/CodeLists.h"
#include "app/framework/InputChecks.h"
#include "app/framework/LoginWnd.h"
#include "app/framework/PageText.h"
#include "app/widgets/MsgBox.h"
#include "app/widgets/UpdateW.h"
#include "convert/SearchRecords.h"
#include "data/center/DataCenterOpt.h"
#include "data/localdb/LocalDbOpt.h"
#include "tests/support/FullDisk.h"
#include "tests/support/TempAppDir.h"
#include "tests/support/TestText.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Fills just the three fields that the tree helpers are tested on; an empty father means that the
// record hangs below nothing.
TalentCatalogRecord cat(const char* id, const char* father, const char* name)
{
    TalentCatalogRecord r;
    r.id = id;
    r.fatherCatalogId = father;
    r.catalogName = name;
    return r;
}
} // namespace

TEST(InputChecks, AccountNamePasswordAndRealName)
{
    struct Case
    {
        // The three checks share one signature, so a single loop can run them through this
        // pointer.
        bool (*check)(const QString&, QString&);
        const char* input;
        // Null marks an input that must be accepted.
        const char* error;
    };
    // The real name rows show that length is not counted in characters: ten letters pass and
    // eleven fail, while three Chinese characters pass and four fail. That fits a limit of ten
    // UTF-8 bytes, where three such characters take 9 and four take 12.
    const Case cases[] = {
        {checkUserName, "", "用户名不能为空!"},
        {checkUserName, "1abcdefg", "用户名必须以字符为开头!"},
        {checkUserName, "中abcd", "用户名必须以字符为开头!"},
        {checkUserName, "abc", "用户名长度太短!"},
        {checkUserName, "abcdefghijklmnop", "用户名太长!"},
        {checkUserName, "a中文名字", nullptr},
        {checkPassword, "", "密码不能为空!"},
        {checkPassword, "abc 123", "密码只能是数字,字母混合排列!"},
        {checkPassword, "密码abcdef", "密码只能是数字,字母混合排列!"},
        {checkPassword, "abcde", "密码长度太短!"},
        {checkPassword, "1234567890123", "密码太长!"},
        {checkPassword, "123456", nullptr},
        {checkRealName, "", "姓名不能为空!"},
        {checkRealName, "张三丰", nullptr},
        {checkRealName, "欧阳小明", "真实姓名太长!"},
        {checkRealName, "abcdefghij", nullptr},
        {checkRealName, "abcdefghijk", "真实姓名太长!"},
    };
    for (const Case& c : cases) {
        // Preset so that the loop can tell that a passing check leaves the caller's text alone
        // instead of emptying it.
        QString error = u("untouched");
        const bool ok = c.check(u(c.input), error);
        EXPECT_EQ(ok, c.error == nullptr) << c.input;
        EXPECT_EQ(error, c.error ? u(c.error) : u("untouched")) << c.input;
    }
}

TEST(InputChecks, AddressesNumbersTimesAndNames)
{
    struct Case
    {
        const char* text;
        bool ok;
    };
    for (const Case& c :
         {Case{"a@b.c", true}, Case{"a@bc", false}, Case{"a.b@cd", false}, Case{"a@b.c.d.e.f", false},
          Case{"ab@.cd", false}, Case{"ab.@cd.e", false}, Case{"_a@b.c", false}, Case{"ab@cd.com!", true},
          Case{"ab@c@d.e", false}, Case{"a@b.", false}, Case{"中@b.cn", false}})
        EXPECT_EQ(isValidEmail(u(c.text)), c.ok) << c.text;
    // The same eleven digits pass bare, with 86 and with +86; ten digits or a letter among them
    // fail.
    for (const Case& c : {Case{"13800138000", true}, Case{"+8613800138000", true}, Case{"8613800138000", true},
                          Case{"+861380013800a", false}, Case{"1380013800", false}, Case{"1380013800x", false}})
        EXPECT_EQ(isValidMobile(u(c.text)), c.ok) << c.text;
    // The twenty-digit hour is more than any built-in integer holds, so it has to be refused and
    // not wrapped into a valid hour.
    for (const Case& c :
         {Case{"23:59", true}, Case{"24:00", false}, Case{"12:60", false}, Case{":30", true}, Case{"1230", false},
          Case{"", false}, Case{"1a:00", false}, Case{"99999999999999999999:00", false}})
        EXPECT_EQ(isValidTime(u(c.text)), c.ok) << c.text;
    EXPECT_TRUE(isValidPhone(u("010"), u("1234567")));
    // The number is the one accepted above, so the two-digit area code alone causes the refusal.
    EXPECT_FALSE(isValidPhone(u("01"), u("1234567")));
    EXPECT_FALSE(isValidPhone(u("0101"), u("123456789")));
    EXPECT_TRUE(isValidPostcode(u("100080")));
    EXPECT_FALSE(isValidPostcode(u("10008a")));
    // An empty text contains nothing that is not a digit and therefore passes; a caller that needs
    // a number has to test for empty itself.
    EXPECT_TRUE(isAllDigits(u("")));
    EXPECT_FALSE(isAllDigits(u("12 3")));
    // These are the nine printable characters that Windows forbids in file names.
    for (const char* bad : {"a\\b", "a/b", "a:b", "a*b", "a\"b", "a?b", "a<b", "a>b", "a|b"})
        EXPECT_FALSE(isValidFileName(u(bad))) << bad;
    EXPECT_TRUE(isValidFileName(u("我的目录")));
}

TEST(InputChecks, SearchConditionRangesShowTheirMessage)
{
    // This answer serves all boxes of the loop and stays in force until it is cleared, which
    // happens at the end so that later tests do not inherit it.
    MsgBox::Seam::setAutoAnswer(4);
    struct Case
    {
        int ageMin, ageMax;
        const char* cs;
        const char* ce;
        const char* message;
    };
    // -1 means no limit: 30 to -1 passes although -1 is the smaller number. Equal dates pass too,
    // so a date range is refused only when its start lies after its end.
    const Case cases[] = {
        {30, 25, "", "", "年龄范围输入有误!"},
        {30, -1, "", "", nullptr},
        {-1, -1, "2024-05-02", "2024-05-01", "收藏日期范围选择有误!"},
        {-1, -1, "2024-05-01", "2024-05-01", nullptr},
    };
    for (const Case& c : cases) {
        // Cleared in each round, so that the count below belongs to this row alone.
        MsgBox::clearShownBoxes();
        SearcherConditionRecord r;
        r.ageMin = c.ageMin;
        r.ageMax = c.ageMax;
        r.collectStartDate = c.cs;
        r.collectEndDate = c.ce;
        EXPECT_EQ(checkSearcherCondition(r), c.message == nullptr);
        if (c.message) {
            // Asserted, because first() on an empty list is not allowed.
            ASSERT_EQ(MsgBox::shownBoxes().size(), 1);
            EXPECT_EQ(MsgBox::shownBoxes().first().text, u(c.message));
        } else {
            EXPECT_TRUE(MsgBox::shownBoxes().isEmpty());
        }
    }
    MsgBox::Seam::clearAutoAnswer();
}

TEST(PageText, CompoundValuesAndPageTexts)
{
    // The code is accepted with and without a leading zero, and an empty one reads as no
    // restriction.
    EXPECT_EQ(toGenderText(u("01")), u("男"));
    EXPECT_EQ(toGenderText(u("2")), u("女"));
    EXPECT_EQ(toGenderText(u("")), u("不限"));
    QString out;
    // A missing end date reads as "until now", directly behind the start.
    toDateRangeText(out, u("2020-01"), u(""));
    EXPECT_EQ(out, u("2020-01至今"));
    joinRange(out, u(""), u(""));
    EXPECT_EQ(out, u(""));
    // With one bound missing the dash stays, so "3-" remains recognisable as an open range; with
    // both missing nothing is written.
    joinRange(out, u("3"), u(""));
    EXPECT_EQ(out, u("3-"));
    joinPair(out, u(""), u(""));
    EXPECT_EQ(out, u(""));
    joinList(out, QStringList{u("a"), u("b"), u("c")});
    EXPECT_EQ(out, u("a;b;c"));

    QString a = u("keep"), b = u("keep");
    // The cut is made at the first dash, and the rest, dashes included, goes to the second part.
    splitRange(u("1-2-3"), a, b);
    EXPECT_EQ(a, u("1"));
    EXPECT_EQ(b, u("2-3"));
    a = b = u("keep");
    // Without a separator splitPair leaves its outputs as they were, so a caller must set them
    // beforehand if it wants a default.
    splitPair(u("nocolon"), a, b);
    EXPECT_EQ(a, u("keep"));
    std::string sa = "x", sb = "y";
    // The std::string variant differs here: without a separator it empties both outputs.
    splitPairStd(u("nocolon"), sa, sb);
    EXPECT_TRUE(sa.empty() && sb.empty());
    splitPairStd(u("类:码"), sa, sb);
    EXPECT_EQ(sa, std::string("类"));
    EXPECT_EQ(sb, std::string("码"));

    // "\r\n" and "\n\r" each give one break, and so do a lone "\r" and a lone "\n", which makes
    // four breaks out of six control characters.
    EXPECT_EQ(toPageText(u("txt"), u("say \"hi\"\r\nit's\n\rok\r!\n")),
              u("say &quot;hi&quot;<br/>it&#039;s<br/>ok<br/>!<br/>"));
    // Every kind is record text, so that the page's one reading shows it as sent.
    for (const char* kind : {"img", "html", "notice", "whatever"})
        EXPECT_EQ(toPageText(u(kind), u("&lt;b&gt; <i>\"b\"</i>\n")),
                  u("&amp;lt;b&amp;gt; &lt;i&gt;&quot;b&quot;&lt;/i&gt;<br/>"))
            << kind;
    // Markup in a chat message stays text in the page.
    EXPECT_EQ(toPageText(u("txt"), u("<img src=x onerror=alert(1)> & co")),
              u("&lt;img src=x onerror=alert(1)&gt; &amp; co"));

    // Taken from the clock, so that the expected numbers hold in whatever year the test runs.
    const int year = QDate::currentDate().year();
    // Too short to hold a year, so the text comes back unchanged.
    EXPECT_EQ(yearsUntilNow(u("198")), u("198"));
    // A start in the current year counts as 1, not 0, while one in the coming year gives an empty
    // text. Five years back gives 5, so the year already begun is not added there.
    EXPECT_EQ(yearsUntilNow(QString::number(year) + u("-01-01")), u("1"));
    EXPECT_EQ(yearsUntilNow(QString::number(year + 1) + u("-01-01")), u(""));
    EXPECT_EQ(yearsUntilNow(QString::number(year - 5) + u("-01")), u("5"));
}

// Interview times read alike whether typed into a notice or stored with
// seconds, alone or inside a history line; what is no time stays.
TEST(PageText, InterviewTimesShowInOneForm)
{
    // Single digits are padded and seconds dropped, while the text around a time, blanks included,
    // stays. A time is left alone when its date does not exist (30 February), its hour is out of
    // range (24:00), or a further digit stands before the year (12026).
    const struct
    {
        const char* stored;
        const char* shown;
    } cases[] = {
        {"2026-12-21 9:30", "2026-12-21 09:30"},
        {"2024-03-27 11:00:00", "2024-03-27 11:00"},
        {"2026-1-5 9:5", "2026-01-05 09:05"},
        {"2026-12-21T14:30:00.000", "2026-12-21 14:30"},
        {" 2026-12-21 09:30 ", " 2026-12-21 09:30 "},
        {"发送面试通知：2026-12-21 9:30", "发送面试通知：2026-12-21 09:30"},
        {"2024-03-27 11:00:00 改到 2024-03-28 9:00", "2024-03-27 11:00 改到 2024-03-28 09:00"},
        // Not a time: kept as it is.
        {"2026-12-21", "2026-12-21"},
        {"2026-02-30 9:30", "2026-02-30 9:30"},
        {"2026-12-21 24:00", "2026-12-21 24:00"},
        {"12026-12-21 9:30", "12026-12-21 9:30"},
        {"进入初试", "进入初试"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(u(c.shown), interviewTimeText(u(c.stored))) << c.stored;
}

TEST(PageText, LocalFileUrls)
{
    TempAppDir dir;
    EXPECT_EQ(toLocalFileUrl(u("")), u(""));
    // A file below the application folder becomes relative; the "../" climbs out of the html
    // folder in which the pages lie.
    EXPECT_EQ(toLocalFileUrl(dir.path() + u("/downloads/temp/a.png")), u("../downloads/temp/a.png"));
    EXPECT_EQ(toLocalFileUrl(u("/srv/x.png")), u("file:////srv/x.png"));
}

TEST(CatalogueTrees, TreeTextChildrenAndPaths)
{
    // Record 4 hangs below 2, and 2 and 3 below 1. Record 9 has no father either, but is not the
    // root of the tree.
    QVector<TalentCatalogRecord> list = {
        cat("1", "", "全部"), cat("2", "1", "技术"), cat("3", "1", "销售"), cat("4", "2", "后端"), cat("9", "", "孤立"),
    };
    // total counts all five records passed in, although record 9 does not appear in rows.
    EXPECT_EQ(formatCodeTree(list),
              u("{total:5,rows:[{id:'1',text:'全部',level:1,children:[{id:'2',text:'技术',level:2,"
                "children:[{id:'4',text:'后端',level:3}]},{id:'3',text:'销售',level:2}]}]}"));
    QStringList below;
    // The walk goes depth first, so 4 follows its father 2 before 3 comes, and the starting code
    // itself is left out.
    collectChildCodes(u("1"), list, below);
    EXPECT_EQ(below, (QStringList{u("2"), u("4"), u("3")}));
    // The root's name is left out of the path. The root itself therefore gives an empty text, and
    // so does an unknown code further down.
    EXPECT_EQ(getCodePathText(list, u("4")), u("技术/后端"));
    // Three levels below the root: every name on the way, not the last two;
    // a loop in the parent links ends.
    QVector<TalentCatalogRecord> deep = list;
    // l1 and l2 name each other as father; a walk that did not remember where it has been would
    // not end. Each name appears once in the expected path.
    deep << cat("5", "4", "C++") << cat("l1", "l2", "甲") << cat("l2", "l1", "乙");
    EXPECT_EQ(getCodePathText(deep, u("5")), u("技术/后端/C++"));
    EXPECT_EQ(getCodePathText(deep, u("l1")), u("乙/甲"));
    EXPECT_EQ(getCodePathText(list, u("2")), u("技术"));
    EXPECT_EQ(getCodePathText(list, u("1")), u(""));
    EXPECT_EQ(getCodePathText(list, u("x")), u(""));

    // A loop in the parent links ends.
    QVector<TalentCatalogRecord> loop = {cat("a", "b", "A"), cat("b", "a", "B")};
    QStringList out;
    collectChildCodes(u("a"), loop, out);
    // From a the walk reaches b, and from b it reaches a again, which is listed once as b's child
    // and not entered a second time.
    EXPECT_EQ(out, (QStringList{u("b"), u("a")}));
    // Neither record can be reached from a root, so rows stays empty while total still counts
    // both.
    EXPECT_EQ(formatCodeTree(loop), u("{total:2,rows:[]}"));

    QString lang;
    // The given key decides which row carries the selected mark.
    getLanguageComboString(lang, u("2"));
    EXPECT_EQ(lang,
              u("{total:0,rows:[{name:'中文',key:1},{name:'英文',key:2,selected:true},{name:'中文或英文',key:3}]}"));
}

TEST(UpdateScript, RunsOnlyTheApplicationFoldersScriptAndDeletesIt)
{
    TempAppDir dir;
    // A script in the working folder is never run.
    QTemporaryDir work;
    // The working folder belongs to the whole process, so it is kept here and set back at the end,
    // before the temporary folder is removed.
    const QString oldCwd = QDir::currentPath();
    QDir::setCurrent(work.path());
    QFile stray(work.filePath(u("update.sql")));
    ASSERT_TRUE(stray.open(QIODevice::WriteOnly));
    stray.write("DELETE FROM x;\n");
    stray.close();
    // The result is the number of statements; with a script in the working folder alone it is 0.
    EXPECT_EQ(MainWnd::runUpdateScript(), 0);
    EXPECT_TRUE(QFile::exists(work.filePath(u("update.sql"))));

    // The blank line is not counted, and the last statement needs no line end, which gives 3.
    dir.writeFile(u("update.sql"), QByteArray("UPDATE a SET b='1';\n\nINSERT INTO c VALUES('中');\nDELETE FROM d;"));
    EXPECT_EQ(MainWnd::runUpdateScript(), 3);
    // Left in place, the script would be applied again at the next start.
    EXPECT_FALSE(QFile::exists(dir.filePath(u("update.sql"))));
    QDir::setCurrent(oldCwd);
}

// What the launcher could not lay it leaves as a note: the start it makes
// shows it once, in the launcher's words, and checks for no update (it
// would fetch and hand over the same release again); the next start does.
TEST(StartUp, TheLaunchersNoteIsShownOnceAndThatStartChecksNothing)
{
    TempAppDir dir;
    ASSERT_TRUE(dir.copyFromBuild(u("qk_db_local.db")));
    ASSERT_TRUE(dir.copyFromBuild(u("ini/ui.xml")));
    ASSERT_TRUE(AppContext::instance().init());
    const QString note = u("软件更新失败:更新包已损坏或不完整。\n更新包已删除,当前仍使用原来的版本。");
    ASSERT_TRUE(dir.writeFile(u("update_error.txt"), note.toUtf8()));
    MsgBox::clearShownBoxes();
    MsgBox::queueAnswer(4);
    UpdateW::Seam::clearQueue();
    // This answer serves as a probe: it is still pending if the start made no update check, and
    // gone once a check has taken it.
    UpdateW::Seam::queueAnswer(0);
    LoginWnd::Seam::queueAnswer(0); // the login is left: the start ends
    {
        // The whole start runs inside the constructor, so exitCode can be read right after it.
        MainWnd window(nullptr);
        EXPECT_EQ(window.exitCode, 0);
    }
    ASSERT_EQ(MsgBox::shownBoxes().size(), 1);
    EXPECT_EQ(MsgBox::shownBoxes().first().text, note);
    EXPECT_FALSE(QFile::exists(dir.filePath(u("update_error.txt"))));
    EXPECT_EQ(UpdateW::Seam::pending(), 1); // no check ran

    // The first start used up its login answer, so the second needs one of its own.
    LoginWnd::Seam::queueAnswer(0);
    {
        MainWnd window(nullptr);
        EXPECT_EQ(window.exitCode, 0);
    }
    // The second start did check and took the probe.
    EXPECT_EQ(UpdateW::Seam::pending(), 0);
    // Still the one box from the first start: the note was not shown again.
    EXPECT_EQ(MsgBox::shownBoxes().size(), 1);
    AppContext::instance().shutdown();
}

// A start whose update check another client of the folder holds says so
// and goes on to the login.
TEST(StartUp, AnUpdateHeldByAnotherClientIsSaidAndTheStartGoesOn)
{
    TempAppDir dir;
    ASSERT_TRUE(dir.copyFromBuild(u("qk_db_local.db")));
    ASSERT_TRUE(dir.copyFromBuild(u("ini/ui.xml")));
    ASSERT_TRUE(AppContext::instance().init());
    MsgBox::clearShownBoxes();
    MsgBox::queueAnswer(4);
    UpdateW::Seam::clearQueue();
    // With this answer the check ends as held by someone else, which the text of the box confirms
    // below.
    UpdateW::Seam::queueAnswer(5);
    // Emptied first, because the count of pending answers is compared with 0 after the start.
    LoginWnd::Seam::clearQueue();
    LoginWnd::Seam::queueAnswer(0);
    {
        MainWnd window(nullptr);
        EXPECT_EQ(window.exitCode, 0);
    }
    EXPECT_EQ(LoginWnd::Seam::pending(), 0); // the login was offered
    ASSERT_EQ(MsgBox::shownBoxes().size(), 1);
    EXPECT_TRUE(MsgBox::shownBoxes().first().text.contains(u("另一个客户端正在检查或下载更新")))
        << MsgBox::shownBoxes().first().text.toStdString();
    AppContext::instance().shutdown();
}

// A server that offers no validly signed update is said so once per offer,
// not at every start; another offer is said again.
TEST(StartUp, AnOfferWithoutAValidSignatureIsToldOncePerOffer)
{
    TempAppDir dir;
    MsgBox::clearShownBoxes();
    MsgBox::Seam::setAutoAnswer(4);
    const QByteArray first(32, 'a');
    const QByteArray second(32, 'b');
    // Boxes come at the first, third and fifth call, which makes 3. The fifth shows that just the
    // offer told last is remembered: first is told again once second has come between.
    for (const QByteArray& offer : {first, first, second, second, first})
        MainWnd::tellRefusedOfferOnce(offer);
    MsgBox::Seam::clearAutoAnswer();
    ASSERT_EQ(MsgBox::shownBoxes().size(), 3);
    EXPECT_EQ(MsgBox::shownBoxes().first().text,
              u("服务器上没有有效的更新(更新文件的签名无法验证),当前仍使用原来的版本。"));
}

TEST(StartUp, ARefusedViewRegistryStopsTheStartWithAClearMessage)
{
    TempAppDir dir;
    ASSERT_TRUE(dir.copyFromBuild(u("qk_db_local.db")));
    // One text is XML with an element left open, the other is no XML; both must lead to the same
    // message.
    for (const QByteArray& xml : {QByteArray("<ui><ViewLst><View key=\"a\"></ui>"), QByteArray("not xml at all")}) {
        dir.writeFile(u("ini/ui.xml"), xml);
        MsgBox::clearShownBoxes();
        MsgBox::queueAnswer(4);
        EXPECT_FALSE(AppContext::instance().init()) << xml.constData();
        ASSERT_EQ(MsgBox::shownBoxes().size(), 1);
        EXPECT_EQ(MsgBox::shownBoxes().first().text, u("界面配置文件(ini/ui.xml)已损坏,请重新安装程序!"));
        // Also needed after a failed init(), so that the next round starts afresh.
        AppContext::instance().shutdown();
    }
}

// An application folder that nobody may write (read-only for root too):
// the start names the cause and what the recruiter can do, not a database
// that failed to load.
TEST(StartUp, AReadOnlyApplicationFolderIsNamedWithWhatToDo)
{
    TempAppDir dir;
    // Set up before the files are copied, since mounting over a folder hides what it held before.
    qk::test::FullDisk folder(dir.path());
    if (!folder.mounted())
        GTEST_SKIP() << "no file system can be mounted here";
    ASSERT_TRUE(QDir().mkpath(dir.filePath(u("ini"))));
    ASSERT_TRUE(dir.copyFromBuild(u("ini/ui.xml")));
    ASSERT_TRUE(dir.copyFromBuild(u("qk_db_local.db")));
    // Comes after the copying, which has to write. With both files in place, the missing write
    // permission is the one thing left for init() to report.
    ASSERT_TRUE(folder.makeReadOnly());
    MsgBox::clearShownBoxes();
    MsgBox::queueAnswer(4);
    EXPECT_FALSE(AppContext::instance().init());
    ASSERT_EQ(MsgBox::shownBoxes().size(), 1);
    const QString said = MsgBox::shownBoxes().first().text;
    EXPECT_TRUE(said.startsWith(u("程序文件夹没有写入权限(%1)").arg(dir.path()))) << said.toStdString();
    EXPECT_TRUE(said.contains(u("请让管理员给这个文件夹及其中的文件写入权限"))) << said.toStdString();
    EXPECT_FALSE(said.contains(u("本地数据库加载异常"))) << said.toStdString();
    AppContext::instance().shutdown();
}

TEST(StartUp, WithoutTheLocalDatabaseTheCheckFailsWithItsMessage)
{
    TempAppDir dir; // no database file, no registry
    MsgBox::clearShownBoxes();
    MsgBox::queueAnswer(4);
    EXPECT_FALSE(AppContext::instance().init());
    ASSERT_EQ(MsgBox::shownBoxes().size(), 1);
    // The view registry is missing as well, yet a single box names the database, so a start
    // without it stops there.
    EXPECT_EQ(MsgBox::shownBoxes().first().text, u("本地数据库加载异常!"));
    EXPECT_EQ(MsgBox::shownBoxes().first().title, u("温馨提示"));
    // Shutting down twice is harmless and always succeeds.
    EXPECT_TRUE(AppContext::instance().shutdown());
    EXPECT_TRUE(AppContext::instance().shutdown());
}

// A local database damaged before the start (cut to half, or a stretch of
// it overwritten): set aside as it is, said so, and the client starts on a
// new one whose offline login says that it is being rebuilt.
TEST(StartUp, ADamagedLocalDatabaseIsKeptAsideAndTheClientStartsOnANewOne)
{
    const struct
    {
        const char* what;
        bool truncate;
    } cases[] = {{"cut to half", true}, {"32 KB overwritten", false}};
    // Each round has a folder of its own, so the copy set aside in the first round is not counted
    // in the second.
    for (const auto& c : cases) {
        TempAppDir dir;
        ASSERT_TRUE(dir.copyFromBuild(u("qk_db_local.db")));
        ASSERT_TRUE(dir.copyFromBuild(u("ini/ui.xml")));
        const QString path = dir.filePath(u("qk_db_local.db"));
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            const qint64 size = file.size();
            // Leaves room for the overwriting: at 96 KB it would start at 32 KB and end at 64 KB,
            // so the file keeps its size and its header.
            ASSERT_GT(size, 96 * 1024);
            if (c.truncate) {
                ASSERT_TRUE(file.resize(size / 2));
            } else {
                ASSERT_TRUE(file.seek(size / 3));
                file.write(QByteArray(32 * 1024, '\x5a'));
            }
        }
        // Read before init(), which moves the file away, to have the bytes to compare with. The
        // block above has closed its handle by then, so the changes are written out.
        QFile damagedFile(path);
        ASSERT_TRUE(damagedFile.open(QIODevice::ReadOnly));
        const QByteArray damaged = damagedFile.readAll();
        damagedFile.close();

        MsgBox::clearShownBoxes();
        MsgBox::queueAnswer(4);
        ASSERT_TRUE(AppContext::instance().init()) << c.what;
        ASSERT_EQ(MsgBox::shownBoxes().size(), 1) << c.what;
        const QString told = MsgBox::shownBoxes().first().text;
        // Only the beginning is compared, as the rest of the name is not fixed.
        EXPECT_TRUE(told.startsWith(u("本地数据库已损坏，已另存为qk_db_local.db.damaged-"))) << told.toStdString();
        // The damaged file is kept byte for byte, under the name told.
        const QStringList kept = QDir(dir.path()).entryList({u("qk_db_local.db.damaged-*")}, QDir::Files);
        ASSERT_EQ(1, kept.size()) << c.what;
        EXPECT_TRUE(told.contains(kept.first()));
        QFile keptFile(dir.filePath(kept.first()));
        ASSERT_TRUE(keptFile.open(QIODevice::ReadOnly));
        EXPECT_TRUE(keptFile.readAll() == damaged) << c.what;
        // The new one holds the shipped codes, and offline it waits for the
        // platform.
        DataCenterOpt* dc = DataCenterOpt::instance();
        {
            QSqlQuery codes;
            // Kept in a block of its own, so that the query is gone before shutdown() closes the
            // database.
            ASSERT_TRUE(dc->localDb().execQuery(u("SELECT count(*) FROM QK_Code"), {}, codes) && codes.next());
            EXPECT_GT(codes.value(0).toInt(), 100) << c.what;
        }
        // Offline, the login has to be answered from the new local database, which holds no
        // account yet.
        dc->setLoginMode(LoginModeOffline);
        QString message;
        EXPECT_NE(0, dc->login(u("hr_demo"), u("demo1234"), message));
        EXPECT_EQ(u("本地数据库正在从平台重建，请先在线登录一次，完成后即可离线登录。"), message);
        EXPECT_TRUE(AppContext::instance().shutdown());
    }
}
