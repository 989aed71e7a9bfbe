// The work bench's check of the watched folders, against the stand-in
// server and the loopback file server: resume files dropped into the
// talent pool's and a position's folders are uploaded and imported once,
// the page says what arrived and counts it; files that do not qualify, or
// are still being written, stay where they are.
#include "tests/pages/PageHarness.h"

#include "app/framework/AppContext.h"
#include "convert/LoginUserRecord.h"
#include "convert/OtherRecords.h"
#include "data/center/DataCenterOpt.h"
#include "pages/positions/Obj_WorkBench.h"
#include "tests/support/TestText.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qk::test;

namespace {
const char* const kTop = "k0000000-0000-4000-8000-000000000001"; // the top catalogue
const char* const kDev = "k0000000-0000-4000-8000-000000000002"; // 研发
const char* const kCpp = "p0000000-0000-4000-8000-000000000001"; // the position with a folder
const char* const kHr = "h0000000-0000-4000-8000-000000000001";

QByteArray resumePage(const QString& name, const QString& phone)
{
    return (u("<html><head><meta charset=\"utf-8\"><title>简历</title></head><body><p>姓名：") + name
            + u(" 性别：男 手机：") + phone + u("</p></body></html>"))
        .toUtf8();
}

// A file as a finished copy leaves it: written a minute ago.
bool dropFile(const QString& path, const QByteArray& data, bool finished = true)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size())
        return false;
    f.flush();
    if (finished)
        f.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime);
    return true;
}

class WorkBenchImport : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(files.ok());
        ASSERT_TRUE(client.ok()) << client.error().toStdString();
        ASSERT_TRUE(folders.isValid());
        client.center()->loadCompanyInfo();
        // The watched folders, chosen as the settings pages save them: the
        // pool's base folder, the catalogue 研发 and the position's, all of
        // this test.
        TalentCatalogRecord dev;
        dev.id = kDev;
        dev.localPath = path(u("pool/研发")).toStdString();
        ASSERT_EQ(0, client.center()->saveAutoImportResumeCatalogVo(true, path(u("pool")), {dev}));
        PositionRecord cpp;
        cpp.id = kCpp;
        cpp.localPath = path(u("cpp")).toStdString();
        ASSERT_EQ(0, client.center()->saveAutoImportPositionResumeCatalog(QString(), {cpp}));
        view.reset(new PageView(u("workbench")));
        ASSERT_TRUE(view->waitLoaded());
        ASSERT_TRUE(view->waitIdle());
        ASSERT_TRUE(view->waitFor(u("document.getElementById('numTalentPool').textContent !== ''")));
    }
    void TearDown() override { view.reset(); }

    QString path(const QString& relative) const { return folders.path() + QLatin1Char('/') + relative; }
    Obj_WorkBench* bench() const { return view->object<Obj_WorkBench>(); }
    // One check as the timer runs it, waited for to its end.
    bool check()
    {
        view->js(u("workBench.checkFun()"));
        return waitUntil([&] { return bench()->importIdle(); }, 60000) && view->waitIdle(20000);
    }
    int poolResumes(const char* catalogue) const
    {
        return client
            .serverValue(u("SELECT count(*) FROM talent_pool_relation WHERE catalog_id = ? AND del_flag = '0'"),
                         {u(catalogue)})
            .toInt();
    }
    int applicants(const QString& name) const
    {
        return client
            .serverValue(u("SELECT count(*) FROM applicant a JOIN resume r ON r.id = a.resume_id "
                           "WHERE a.position_id = ? AND r.name = ? AND a.del_flag = '0'"),
                         {u(kCpp), name})
            .toInt();
    }
    QStringList uploaded() const
    {
        QStringList names;
        QDirIterator it(files.uploadsOf() + u("/import"), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            names << file.mid(files.uploadsOf().size() + 8); // after "/import/"
        }
        names.sort();
        return names;
    }

    QuietDialogs quiet;
    FileServer files;
    OnlineClient client{OnlineClient::LoggedIn, u("hr_demo"), u("demo1234"), &files};
    QTemporaryDir folders;
    std::unique_ptr<PageView> view;
};
} // namespace

TEST_F(WorkBenchImport, DroppedResumesAreImportedOnceAndCounted)
{
    ASSERT_NE(nullptr, bench());
    EXPECT_TRUE(bench()->checkRunning());
    const int poolBefore = view->text(u("#numTalentPool")).toInt();
    const int topBefore = poolResumes(kTop), devBefore = poolResumes(kDev);

    // The pool's base folder (the top catalogue's), a catalogue's and the
    // position's.
    ASSERT_TRUE(dropFile(path(u("pool/周舟.htm")), resumePage(u("周舟"), u("13800000001"))));
    ASSERT_TRUE(dropFile(path(u("pool/研发/吴桐.html")), resumePage(u("吴桐"), u("13800000002"))));
    ASSERT_TRUE(dropFile(path(u("cpp/郑直.htm")), resumePage(u("郑直"), u("13800000003"))));
    // Not taken: another suffix, a suffix in capitals, a sub-folder, a
    // file above 10 MiB and one still being written.
    ASSERT_TRUE(dropFile(path(u("pool/说明.txt")), "text"));
    ASSERT_TRUE(dropFile(path(u("pool/大写.HTM")), resumePage(u("大写"), u("13800000004"))));
    ASSERT_TRUE(dropFile(path(u("pool/旧/孙悦.htm")), resumePage(u("孙悦"), u("13800000005"))));
    ASSERT_TRUE(dropFile(path(u("pool/过大.htm")), QByteArray(10485761, 'x')));
    ASSERT_TRUE(dropFile(path(u("pool/正在复制.htm")), resumePage(u("钱多"), u("13800000006")), false));

    ASSERT_TRUE(check());
    EXPECT_EQ(topBefore + 1, poolResumes(kTop));
    EXPECT_EQ(devBefore + 1, poolResumes(kDev));
    EXPECT_EQ(1, applicants(u("郑直")));
    // Each file in a folder of its own job: the pool's marked "_auto".
    const QStringList sent = uploaded();
    ASSERT_EQ(3, sent.size()) << sent.join(u("|")).toStdString();
    EXPECT_EQ(2, sent.filter(u("_auto/")).size());
    EXPECT_TRUE(sent.filter(u("_auto/")).join(u("|")).contains(u("周舟.htm")));
    EXPECT_FALSE(sent.filter(u("郑直.htm")).first().contains(u("_auto")));
    // The page says what arrived, and counts it.
    ASSERT_TRUE(view->waitFor(u("qk.$('importState').textContent.indexOf('新增简历 3 份') >= 0")))
        << view->text(u("#importState")).toStdString();
    ASSERT_TRUE(view->waitFor(u("document.getElementById('numTalentPool').textContent === '%1'").arg(poolBefore + 2)))
        << view->text(u("#numTalentPool")).toStdString();
    // The results of the pool's imports went back to the server, and those
    // of the position's folder as well.
    for (const char* file : {"pool/周舟.htm", "cpp/郑直.htm"})
        EXPECT_GE(client
                      .serverValue(u("SELECT count(*) FROM import_failure WHERE hr_id = ? AND local_file = ?"),
                                   {u(kHr), path(u(file))})
                      .toInt(),
                  1)
            << file;

    // The next check takes nothing twice; the copy that has ended since is
    // taken now.
    QFile::remove(path(u("pool/正在复制.htm")));
    ASSERT_TRUE(dropFile(path(u("pool/正在复制.htm")), resumePage(u("钱多"), u("13800000006"))));
    ASSERT_TRUE(check());
    EXPECT_EQ(topBefore + 2, poolResumes(kTop));
    EXPECT_EQ(devBefore + 1, poolResumes(kDev));
    EXPECT_EQ(1, applicants(u("郑直")));
    EXPECT_EQ(4, uploaded().size());
    EXPECT_EQ(0, client.serverValue(u("SELECT count(*) FROM resume WHERE name IN ('大写', '孙悦')")).toInt());

    // Folders cleared in the settings: none is watched or made again, and
    // nothing more is taken.
    ASSERT_EQ(0, client.center()->saveAutoImportResumeCatalogVo(true, QString(), {}));
    ASSERT_EQ(0, client.center()->saveAutoImportPositionResumeCatalog(QString(), {}));
    ASSERT_TRUE(QDir(path(u("pool"))).removeRecursively());
    ASSERT_TRUE(QDir(path(u("cpp"))).removeRecursively());
    ASSERT_TRUE(dropFile(path(u("elsewhere/蒋青.htm")), resumePage(u("蒋青"), u("13800000010"))));
    ASSERT_TRUE(check());
    EXPECT_FALSE(QFileInfo::exists(path(u("pool"))));
    EXPECT_FALSE(QFileInfo::exists(path(u("cpp"))));
    EXPECT_EQ(4, uploaded().size());
    EXPECT_EQ(topBefore + 2, poolResumes(kTop));
}

TEST_F(WorkBenchImport, FailedUploadsAreReportedAndTriedAgain)
{
    ASSERT_TRUE(dropFile(path(u("pool/研发/冯远.htm")), resumePage(u("冯远"), u("13800000007"))));
    files.stop();
    const int devBefore = poolResumes(kDev);
    ASSERT_TRUE(check());
    EXPECT_EQ(devBefore, poolResumes(kDev));
    // One record per file that did not arrive, with the upload's reason.
    EXPECT_EQ(
        u("12"),
        client.serverValue(u("SELECT reason FROM import_failure WHERE local_file = ?"), {path(u("pool/研发/冯远.htm"))})
            .toString());
    ASSERT_TRUE(view->waitFor(u("qk.$('importState').textContent.indexOf('未导入 1 份（冯远.htm：上传失败）') >= 0")))
        << view->text(u("#importState")).toStdString();
    // Not marked: the next check tries it again.
    EXPECT_FALSE(client.center()->findImportTempData(u(kDev), path(u("pool/研发/冯远.htm"))));
    // Tried again, here and after the page was opened anew, it is still
    // one file not imported today, not one more each time.
    const QString once = u("自动导入完成：新增简历 0 份，未导入 1 份（冯远.htm：上传失败）");
    view->js(u("qk.$('importState').textContent = ''"));
    ASSERT_TRUE(check());
    EXPECT_EQ(once, view->text(u("#importState")));
    view.reset(new PageView(u("workbench")));
    ASSERT_TRUE(view->waitLoaded());
    ASSERT_TRUE(view->waitIdle());
    ASSERT_TRUE(check());
    EXPECT_EQ(once, view->text(u("#importState")));
    // The import records agree: one for the file, however often it was tried.
    // The day is one row of the local store, however many rounds told it.
    const auto dayRows = [&] {
        return client.localValue(u("SELECT count(*) FROM TempData WHERE type = 'importDay'")).toInt();
    };
    EXPECT_EQ(1, dayRows());
    const QString file = path(u("pool/研发/冯远.htm"));
    const auto records = [&] {
        return client.serverValue(u("SELECT count(*) FROM import_failure WHERE local_file = ?"), {file}).toInt();
    };
    EXPECT_EQ(1, records());
    // The file server back: the file arrives, and its one record tells so.
    ASSERT_TRUE(files.start());
    ASSERT_TRUE(check());
    EXPECT_EQ(devBefore + 1, poolResumes(kDev));
    EXPECT_EQ(1, records());
    EXPECT_EQ(1, dayRows());
    EXPECT_EQ(u("1"),
              client.serverValue(u("SELECT status FROM import_failure WHERE local_file = ?"), {file}).toString());
    QVector<ImportFailureRecord> listed;
    ASSERT_EQ(0, client.center()->getImportFailureRecordToHr(u("冯远"), QString(), QString(), QString(), listed));
    ASSERT_EQ(1, listed.size());
    EXPECT_NE("12", listed.first().reason);
}

namespace {
// A word processor on the stand-in's path that hangs while its flag file
// is there (the tool stops it after its shortened time and exits for a
// timeout), refuses a document marked BROKEN, and else writes a resume page.
struct SlowWordProcessor
{
    QTemporaryDir bin;
    QByteArray savedPath = qgetenv("PATH");
    SlowWordProcessor()
    {
        QFile script(bin.filePath(u("soffice")));
        if (script.open(QIODevice::WriteOnly)) {
            script.write("#!/bin/sh\n"
                         "ext=; out=; for a; do\n"
                         "  case \"$prev\" in --convert-to) ext=${a%%:*};; --outdir) out=$a;; esac\n"
                         "  prev=$a; last=$a\n"
                         "done\n"
                         "grep -q BROKEN \"$last\" && exit 1\n"
                         "[ -e \""
                         + QFile::encodeName(flag())
                         + "\" ] && exec sleep 600\n"
                           "mkdir -p \"$out\"\n"
                           "printf '<html><head><meta charset=\"utf-8\"></head><body><p>"
                         + u("姓名：龚慢 性别：男 手机：13800000031").toUtf8()
                         + "</p></body></html>' > \"$out/document.$ext\"\n");
            script.close();
            script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        qputenv("PATH", QFile::encodeName(bin.path()) + ":" + savedPath);
        qputenv("QK_CONVERSION_TIMEOUT_MS", "500");
    }
    ~SlowWordProcessor()
    {
        qputenv("PATH", savedPath);
        qunsetenv("QK_CONVERSION_TIMEOUT_MS");
    }
    QString flag() const { return bin.filePath(u("slow")); }
    void setSlow(bool slow) const
    {
        if (slow) {
            QFile f(flag());
            f.open(QIODevice::WriteOnly);
        } else {
            QFile::remove(flag());
        }
    }
};

class WorkBenchSlowImport : public SlowWordProcessor, public WorkBenchImport
{
};
} // namespace

// A conversion that ran out of its time is tried again at the next checks
// (a few times), and one that passes brings the resume, with one import
// record for the file throughout; a damaged document is not tried again.
TEST_F(WorkBenchSlowImport, ATimedOutConversionIsTriedAgainADamagedOneIsNot)
{
    setSlow(true);
    const int devBefore = poolResumes(kDev);
    const QString slow = path(u("pool/研发/龚慢.doc")), broken = path(u("pool/研发/坏.doc"));
    ASSERT_TRUE(dropFile(slow, "{\\rtf1 slow}"));
    ASSERT_TRUE(dropFile(broken, "{\\rtf1 BROKEN}"));
    const auto records = [&](const QString& file) {
        return client.serverValue(u("SELECT count(*) FROM import_failure WHERE local_file = ?"), {file}).toInt();
    };
    const auto sentOf = [&](const QString& name) { return uploaded().filter(name).size(); };

    ASSERT_TRUE(check());
    EXPECT_EQ(devBefore, poolResumes(kDev));
    EXPECT_EQ(u("文件转换超时"),
              client.serverValue(u("SELECT reason FROM import_failure WHERE local_file = ?"), {slow}).toString());
    EXPECT_FALSE(client.center()->findImportTempData(u(kDev), slow));
    EXPECT_TRUE(client.center()->findImportTempData(u(kDev), broken));
    EXPECT_EQ(1, records(broken));

    // Still slow: tried again, still one record and one file in the note.
    ASSERT_TRUE(check());
    EXPECT_EQ(2, sentOf(u("龚慢.doc")));
    EXPECT_EQ(1, sentOf(u("坏.doc")));
    EXPECT_EQ(1, records(slow));
    const QString note = view->text(u("#importState"));
    EXPECT_EQ(1, note.count(u("龚慢.doc"))) << note.toStdString();

    // The word processor in time again: the resume arrives, its one record says so.
    setSlow(false);
    ASSERT_TRUE(check());
    EXPECT_EQ(3, sentOf(u("龚慢.doc")));
    EXPECT_EQ(devBefore + 1, poolResumes(kDev));
    EXPECT_EQ(1, records(slow));
    EXPECT_EQ(u("1"),
              client.serverValue(u("SELECT status FROM import_failure WHERE local_file = ?"), {slow}).toString());
    EXPECT_TRUE(client.center()->findImportTempData(u(kDev), slow));
    EXPECT_EQ(1, sentOf(u("坏.doc")));

    // One that keeps running out of time is given up after a few tries.
    setSlow(true);
    const QString slower = path(u("pool/研发/更慢.doc"));
    ASSERT_TRUE(dropFile(slower, "{\\rtf1 slower}"));
    for (int round = 0; round < 4; ++round)
        ASSERT_TRUE(check());
    EXPECT_EQ(3, sentOf(u("更慢.doc")));
    EXPECT_EQ(1, records(slower));
    EXPECT_TRUE(client.center()->findImportTempData(u(kDev), slower));
}

// The day as an earlier login kept it, in the first form the store held
// (without the files and the round): its figures count in the note, and
// the day stays one row however many rounds follow.
TEST_F(WorkBenchImport, TheDayKeptEarlierCountsAndStaysOneRow)
{
    const QString day = QDate::currentDate().toString(u("yyyy-MM-dd"));
    TempDataRecord kept;
    kept.type = "importDay";
    kept.key = client.center()->loginUserRecord()->user.dataOwnerId;
    kept.value = (day + u("\t2\t旧甲.htm：格式不支持")).toStdString();
    ASSERT_EQ(0, client.center()->saveTempData({kept}));
    files.stop();
    ASSERT_TRUE(dropFile(path(u("pool/研发/冯远.htm")), resumePage(u("冯远"), u("13800000007"))));
    for (int round = 0; round < 4; ++round)
        ASSERT_TRUE(check());
    const QString note = view->text(u("#importState"));
    EXPECT_TRUE(note.contains(u("今天共 2 份"))) << note.toStdString();
    EXPECT_TRUE(note.contains(u("旧甲.htm：格式不支持"))) << note.toStdString();
    EXPECT_TRUE(note.contains(u("冯远.htm：上传失败"))) << note.toStdString();
    const QStringList values = client.localColumn(u("SELECT value FROM TempData WHERE type = 'importDay'"));
    ASSERT_EQ(1, values.size()) << values.join(u(" | ")).toStdString();
    EXPECT_TRUE(values.first().startsWith(day + u("\t2\t"))) << values.first().toStdString();
}

// Two files, one a new person and one a person already in the pool: the
// page says what became of each, the sizes are whole kilobytes rounded up,
// and the note goes when clicked or after its time.
TEST_F(WorkBenchImport, ThePageSaysWhatBecameOfEachFile)
{
    const int devBefore = poolResumes(kDev);
    // Another 刘洋 than the seeded one (other phone and e-mail), and the
    // seeded 张伟 again (his phone), in a file under one kilobyte.
    QByteArray other = resumePage(u("刘洋"), u("13811112222"));
    other.replace("</p>", QByteArray("</p><p>") + u("邮箱：liuyang@other.example.com").toUtf8() + "</p>");
    ASSERT_TRUE(dropFile(path(u("pool/研发/刘洋.htm")), other));
    QByteArray again = resumePage(u("张伟"), u("13900000001"));
    again.replace("</body>", "<!--" + QByteArray(972 - again.size() - 7, ' ') + "--></body>");
    ASSERT_EQ(972, again.size());
    ASSERT_TRUE(dropFile(path(u("pool/研发/张伟.htm")), again));

    ASSERT_TRUE(check());
    EXPECT_EQ(devBefore + 1, poolResumes(kDev));
    EXPECT_EQ(2, client.serverValue(u("SELECT count(*) FROM resume WHERE name = '刘洋' AND del_flag = '0'")).toInt());
    ASSERT_TRUE(view->waitFor(u("qk.$('importState').textContent === '%1'")
                                  .arg(u("自动导入完成：新增简历 1 份，未导入 1 份（张伟.htm：简历已存在）"))))
        << view->text(u("#importState")).toStdString();
    EXPECT_DOUBLE_EQ(972 / 1024.0, client
                                       .serverValue(u("SELECT file_size FROM import_failure WHERE local_file = ?"),
                                                    {path(u("pool/研发/张伟.htm"))})
                                       .toDouble());

    // A click takes the note away; an outcome left alone goes by itself.
    ASSERT_TRUE(view->click(u("#importState")));
    EXPECT_FALSE(view->visible(u("#importState")));
    view->js(u("importNoteMs = 200; setImportState('自动导入完成：新增简历 2 份', '1');"));
    EXPECT_TRUE(view->visible(u("#importState")));
    EXPECT_TRUE(view->waitFor(u("qk.$('importState').hidden")));
    // Progress stays while the import runs.
    view->js(u("setImportState('正在自动导入简历(1/2)…', '0');"));
    waitUntil([] { return false; }, 400);
    EXPECT_TRUE(view->visible(u("#importState")));

    // The next round's note says that round and the day so far: the
    // earlier round's outcome is not lost. (It stays until read: a loaded
    // machine may take longer than a short note lasts to look.)
    view->js(u("importNoteMs = 600000;"));
    ASSERT_TRUE(dropFile(path(u("pool/研发/卫东.htm")), resumePage(u("卫东"), u("13800000011"))));
    ASSERT_TRUE(check());
    ASSERT_TRUE(view->waitFor(
        u("qk.$('importState').textContent === '%1'")
            .arg(u("自动导入完成：新增简历 1 份（今天共 2 份），今天未导入 1 份（张伟.htm：简历已存在）"))))
        << view->text(u("#importState")).toStdString();
}

// Each catalogue without a folder set takes the files of its like-named
// folder below the base one (a third level below its father's); a file
// that is never taken is named once, and the day's note keeps it.
TEST_F(WorkBenchImport, EachCatalogueTakesItsLikeNamedFolderAndSaysWhatItLeaves)
{
    const char* const kBackEnd = "k5000000-0000-4000-8000-000000000001"; // 后端, below 研发
    ASSERT_EQ(0, client.center()->saveAutoImportResumeCatalogVo(true, path(u("pool")), {}));
    const int devBefore = poolResumes(kDev), backEndBefore = poolResumes(kBackEnd);
    ASSERT_TRUE(dropFile(path(u("pool/研发/林森.htm")), resumePage(u("林森"), u("13800000021"))));
    ASSERT_TRUE(dropFile(path(u("pool/研发/后端/马兰.htm")), resumePage(u("马兰"), u("13800000022"))));
    ASSERT_TRUE(dropFile(path(u("pool/研发/说明.txt")), "text"));
    ASSERT_TRUE(check());
    EXPECT_EQ(devBefore + 1, poolResumes(kDev));
    EXPECT_EQ(backEndBefore + 1, poolResumes(kBackEnd));
    // Named with its folder.
    const QString leftTxt = u("研发/说明.txt：只能导入 .doc .docx .htm .html .mht 格式的简历");
    ASSERT_TRUE(view->waitFor(u("qk.$('importState').textContent === '%1'")
                                  .arg(u("自动导入完成：新增简历 2 份，未导入 1 份（%1）").arg(leftTxt))))
        << view->text(u("#importState")).toStdString();
    // The recruiter was never asked: no folder is made for the others.
    EXPECT_FALSE(QFileInfo::exists(path(u("pool/研发/测试"))));
    EXPECT_FALSE(QFileInfo::exists(path(u("pool/研发/后端/C++"))));
    EXPECT_FALSE(QFileInfo::exists(path(u("pool/后端"))));
    // Answered "不创建": still none.
    ASSERT_EQ(0, client.center()->setPersonalConfig(u("isAutoCreateLocalDir"), u("0")));
    ASSERT_TRUE(check());
    EXPECT_FALSE(QFileInfo::exists(path(u("pool/研发/测试"))));
    // Agreed: every catalogue's folder is made where the tree puts it,
    // ready to take files.
    ASSERT_EQ(0, client.center()->setPersonalConfig(u("isAutoCreateLocalDir"), u("1")));
    ASSERT_TRUE(check());
    EXPECT_TRUE(QFileInfo(path(u("pool/研发/测试"))).isDir());
    EXPECT_TRUE(QFileInfo(path(u("pool/研发/后端/C++"))).isDir());
    EXPECT_FALSE(QFileInfo::exists(path(u("pool/后端"))));

    // The pool's list open on C++ shows the next resume imported into it
    // (through the folder just made) without another click.
    const char* const kCppCatalogue = "k5000000-0000-4000-8000-000000000002"; // 研发 > 后端 > C++
    PageView pool(u("talentStock"));
    ASSERT_TRUE(pool.waitLoaded());
    ASSERT_TRUE(pool.waitFor(u("document.querySelectorAll('#tree .node').length > 0")));
    ASSERT_TRUE(pool.click(u("#tree .node[data-id='%1']").arg(u(kCppCatalogue))));
    ASSERT_TRUE(pool.waitIdle());
    const int rowsBefore = pool.count(u("#list tr.row"));
    ASSERT_LT(rowsBefore, 10);
    ASSERT_TRUE(dropFile(path(u("pool/研发/后端/C++/叶青.htm")), resumePage(u("叶青"), u("13800000023"))));
    ASSERT_TRUE(check());
    EXPECT_EQ(1, poolResumes(kCppCatalogue) - rowsBefore);
    ASSERT_TRUE(pool.waitFor(u("document.querySelectorAll('#list tr.row').length == %1").arg(rowsBefore + 1)))
        << pool.count(u("#list tr.row"));
    EXPECT_TRUE(pool.text(u("#list")).contains(u("叶青")));
    ASSERT_TRUE(
        view->waitFor(u("qk.$('importState').textContent === '%1'")
                          .arg(u("自动导入完成：新增简历 1 份（今天共 3 份），今天未导入 1 份（%1）").arg(leftTxt))))
        << view->text(u("#importState")).toStdString();
    // Left there, it is not named again; nothing was sent for it.
    ASSERT_TRUE(check());
    EXPECT_TRUE(uploaded().filter(u("说明.txt")).isEmpty());

    // Logged in again the same day: the day's figures go on and the file
    // left is not named a second time.
    view.reset(new PageView(u("workbench")));
    ASSERT_TRUE(view->waitLoaded());
    ASSERT_TRUE(view->waitIdle());
    ASSERT_TRUE(dropFile(path(u("pool/研发/后端/白桦.htm")), resumePage(u("白桦"), u("13800000024"))));
    ASSERT_TRUE(check());
    ASSERT_TRUE(
        view->waitFor(u("qk.$('importState').textContent === '%1'")
                          .arg(u("自动导入完成：新增简历 1 份（今天共 4 份），今天未导入 1 份（%1）").arg(leftTxt))))
        << view->text(u("#importState")).toStdString();
}

// A catalogue renamed takes its folder along (the settings follow): the
// files there were imported already and are known by their content, so
// nothing is sent or recorded again; a new file there still arrives.
TEST_F(WorkBenchImport, ARenamedCataloguesFolderImportsNothingAgain)
{
    const auto records = [&] {
        return client.serverValue(u("SELECT count(*) FROM import_failure WHERE hr_id = ?"), {u(kHr)}).toInt();
    };
    const int devBefore = poolResumes(kDev);
    ASSERT_TRUE(dropFile(path(u("pool/研发/慕容复.html")), resumePage(u("慕容复"), u("13800000031"))));
    ASSERT_TRUE(check());
    EXPECT_EQ(devBefore + 1, poolResumes(kDev));
    ASSERT_EQ(1, uploaded().size());
    const int recorded = records();

    ASSERT_TRUE(QDir().rename(path(u("pool/研发")), path(u("pool/研发改"))));
    TalentCatalogRecord dev;
    dev.id = kDev;
    dev.localPath = path(u("pool/研发改")).toStdString();
    ASSERT_EQ(0, client.center()->saveAutoImportResumeCatalogVo(true, path(u("pool")), {dev}));
    ASSERT_TRUE(check());
    ASSERT_TRUE(check());
    EXPECT_EQ(1, uploaded().size()) << uploaded().join(u("|")).toStdString();
    EXPECT_EQ(recorded, records());
    EXPECT_EQ(devBefore + 1, poolResumes(kDev));
    EXPECT_FALSE(view->text(u("#importState")).contains(u("简历已存在")))
        << view->text(u("#importState")).toStdString();

    ASSERT_TRUE(dropFile(path(u("pool/研发改/段誉.html")), resumePage(u("段誉"), u("13800000032"))));
    ASSERT_TRUE(check());
    EXPECT_EQ(2, uploaded().size());
    EXPECT_EQ(devBefore + 2, poolResumes(kDev));
}

// A file in a folder below the positions' base one that no position in
// recruitment owns (its position deleted) is named in the day's note, not
// passed over; the folder of a position in recruitment is not.
TEST_F(WorkBenchImport, AFileInAFolderOfNoPositionInRecruitmentIsNamed)
{
    PositionRecord cpp;
    cpp.id = kCpp;
    cpp.localPath = path(u("cpp")).toStdString();
    ASSERT_EQ(0, client.center()->saveAutoImportPositionResumeCatalog(path(u("jobs")), {cpp}));
    ASSERT_TRUE(dropFile(path(u("jobs/已删除的职位/韩冬.htm")), resumePage(u("韩冬"), u("13800000031"))));
    ASSERT_TRUE(dropFile(path(u("jobs/Java开发工程师/说明.txt")), "text"));
    ASSERT_TRUE(check());
    ASSERT_TRUE(view->waitFor(u("qk.$('importState').textContent === '%1'")
                                  .arg(u("自动导入完成：新增简历 0 份，未导入 1 份（已删除的职位/韩冬.htm："
                                         "没有在招聘中的职位“已删除的职位”，文件未导入）"))))
        << view->text(u("#importState")).toStdString();
    EXPECT_TRUE(uploaded().filter(u("韩冬")).isEmpty());
}

TEST(WorkBenchImportSummary, NamesEveryFileUpToFive)
{
    EXPECT_EQ(u("自动导入完成：新增简历 3 份"), Obj_WorkBench::importSummary(3, {}));
    const QStringList six = {u("a.doc：上传失败"), u("b.doc：简历已存在"), u("c.doc：无法识别的简历格式"),
                             u("d.doc：上传失败"), u("e.doc：上传失败"),   u("f.doc：上传失败")};
    EXPECT_EQ(
        u("自动导入完成：新增简历 0 份，未导入 6 份（a.doc：上传失败；b.doc：简历已存在；c.doc：无法识别的简历格式；"
          "d.doc：上传失败；e.doc：上传失败；等）"),
        Obj_WorkBench::importSummary(0, six));
}

TEST_F(WorkBenchImport, ThePageClosedWhileImportingLeavesNothingRunning)
{
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(
            dropFile(path(u("pool/研发/候选%1.htm").arg(i)), resumePage(u("候选%1").arg(i), u("1380000001%1").arg(i))));
    view->js(u("workBench.checkFun()"));
    // Gone at once: the import stops after its current file, nothing is
    // left behind, and what was not sent is not marked.
    view.reset();
    int marked = 0;
    for (int i = 0; i < 5; ++i)
        marked += client.center()->findImportTempData(u(kDev), path(u("pool/研发/候选%1.htm").arg(i))) ? 1 : 0;
    EXPECT_EQ(marked, uploaded().size());
}

TEST_F(WorkBenchImport, TheCheckEndsWhenTheClientShutsDown)
{
    ASSERT_TRUE(bench()->checkRunning());
    AppContext::instance().notifyPageObjects(NoticeShutdown, nullptr);
    EXPECT_FALSE(bench()->checkRunning());
    // A check asked for afterwards posts nothing.
    ASSERT_TRUE(dropFile(path(u("pool/研发/褚明.htm")), resumePage(u("褚明"), u("13800000009"))));
    view->js(u("workBench.checkFun()"));
    EXPECT_TRUE(bench()->importIdle());
    ASSERT_TRUE(view->waitIdle());
    EXPECT_TRUE(uploaded().isEmpty());
}

TEST(WorkBenchImportFolder, NamedAfterTheJobsStartWithoutLeadingZeros)
{
    const QDateTime start(QDate(2026, 3, 5), QTime(9, 7, 3, 45));
    EXPECT_EQ(u("/import/2026-3-5(9-7-3-45)_auto/"), Obj_WorkBench::importFolderOf(start, true));
    EXPECT_EQ(u("/import/2026-3-5(9-7-3-45)/"), Obj_WorkBench::importFolderOf(start, false));
}
