// The tool's commands and exit codes, in process with a stand-in conversion
// library, and as a program with the real one.
#include "app/widgets/MsgBox.h"
#include "platform/AppDir.h"
#include "platform/ProcessControl.h"
#include "tests/support/TempAppDir.h"
#include "tool/Tool.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <dirent.h>
#include <signal.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

using tool::PrintSetupDialog;

namespace {

QStringList readLines(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
}

class ToolCommands : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_record = m_app.filePath("calls.txt");
        qputenv("QK_STUB_RECORD", QFile::encodeName(m_record));
        MsgBox::clearShownBoxes();
        // Should a dialog or box come up after all, it ends at once and
        // shows in the records.
        PrintSetupDialog::Seam::setAutoAnswer(QDialog::Rejected);
        MsgBox::Seam::setAutoAnswer(MsgBtnOk);
    }

    void TearDown() override
    {
        PrintSetupDialog::Seam::clearAutoAnswer();
        MsgBox::Seam::clearAutoAnswer();
        qunsetenv("QK_STUB_RECORD");
    }

    bool installStub() const
    {
        return QFile::copy(QStringLiteral(QK_STUB_LIBRARY), m_app.filePath("libFendrel_MFC_u.so"));
    }

    TempAppDir m_app;
    QString m_record;
};

} // namespace

// Only exact command words with their exact number of arguments do
// anything; conversions call the library's export of their command with the
// two paths as they came, empty ones included.
TEST_F(ToolCommands, CommandsAndExitCodes)
{
    ASSERT_TRUE(installStub());
    const struct
    {
        QByteArrayList args;
        int code;
        const char* call; // recorded library call, "" for none
    } cases[] = {
        {{}, -1, ""},
        {{"print", "a.txt"}, 0, ""},
        {{"PRINT", "a.txt"}, 0, ""},
        {{"Print"}, 0, ""},
        {{"Print", "a.txt", "b"}, 0, ""},
        {{"word_to_htm", "a.doc"}, 0, ""},
        {{"mht_to_htm", "a.mht"}, 0, ""},
        {{"word_to_htm", "a.doc", "a.htm", "x"}, 0, ""},
        {{"Word_to_htm", "a.doc", "a.htm"}, 0, ""},
        {{"doc_to_rtf", "a.doc", "a.rtf"}, 0, ""},
        {{"word_to_htm", "/d/简历 1.doc", "/d/简历 1.htm"}, 0, "DocToHtml\t/d/简历 1.doc\t/d/简历 1.htm"},
        {{"mht_to_htm", "/d/a;b.mht", "/d/$(x).htm"}, 0, "MhtToHtml\t/d/a;b.mht\t/d/$(x).htm"},
        {{"word_to_htm", "", "/d/a.htm"}, 0, "DocToHtml\t\t/d/a.htm"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        QFile::remove(m_record);
        EXPECT_EQ(tool::run(c.args), c.code);
        const QStringList calls = readLines(m_record);
        if (*c.call) {
            EXPECT_EQ(calls, QStringList{QString::fromUtf8(c.call)});
        } else {
            EXPECT_TRUE(calls.isEmpty()) << calls.join(' ').toStdString();
        }
        EXPECT_TRUE(MsgBox::shownBoxes().isEmpty());
    }
}

// Without the library in the application folder nothing is converted and
// the exit code is still 0; a library elsewhere on the search path is not
// used.
TEST_F(ToolCommands, MissingLibraryConvertsNothing)
{
    const QString target = m_app.filePath("out.htm");
    QTemporaryDir elsewhere;
    ASSERT_TRUE(QFile::copy(QStringLiteral(QK_STUB_LIBRARY), elsewhere.filePath("libFendrel_MFC_u.so")));
    qputenv("LD_LIBRARY_PATH", QFile::encodeName(elsewhere.path()));
    EXPECT_EQ(tool::run({"word_to_htm", "in.doc", QFile::encodeName(target)}), 0);
    EXPECT_EQ(tool::run({"mht_to_htm", "in.mht", QFile::encodeName(target)}), 0);
    qunsetenv("LD_LIBRARY_PATH");
    EXPECT_TRUE(readLines(m_record).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(target));
    EXPECT_TRUE(MsgBox::shownBoxes().isEmpty());
}

// The program itself, with the real library, as the client runs it: paths
// with blanks, quotes, shell characters and Chinese are plain arguments.
TEST(ToolProgram, ConvertsWithTheLibraryOfItsFolder)
{
    platform::setAppDirOverride(TempAppDir::buildAppDir());
    QTemporaryDir dir;
    const QString source = dir.filePath("-n 张伟 's résumé; $(touch PWNED).mht");
    const QString target = dir.filePath("out \"1\" `touch PWNED2`.htm");
    QFile f(source);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("MIME-Version: 1.0\nContent-Type: text/html; charset=utf-8\n\n"
            "<html><body>\xE5\xBC\xA0\xE4\xBC\x9F Resume</body></html>\n");
    f.close();

    EXPECT_EQ(platform::runAndWait(QStringLiteral("tool"), {"mht_to_htm", source, target}, 60000), 0);
    QFile out(target);
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    EXPECT_TRUE(out.readAll().contains("\xE5\xBC\xA0\xE4\xBC\x9F Resume"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);
    EXPECT_FALSE(QFileInfo::exists("PWNED"));

    // No arguments: -1 (255 as a process status); a command word with the
    // wrong number of arguments: 0 at once, no dialog.
    EXPECT_EQ(platform::runAndWait(QStringLiteral("tool"), {}, 20000), 255);
    EXPECT_EQ(platform::runAndWait(QStringLiteral("tool"), {"Print", source, "x"}, 20000), 0);
    platform::setAppDirOverride(QString());
}

// A web archive whose page names a 1 MB picture 400 times would make a page
// of hundreds of megabytes: the tool refuses it at once with its own exit
// code and writes nothing.
TEST(ToolProgram, RefusesAnArchiveThatWouldMultiply)
{
    platform::setAppDirOverride(TempAppDir::buildAppDir());
    QTemporaryDir dir;
    const QString source = dir.filePath("many.mht");
    const QString target = dir.filePath("many.htm");
    QByteArray picture(1024 * 1024, '\0');
    for (int i = 0; i < picture.size(); ++i)
        picture[i] = char((i * 131 + 7) & 0xFF);
    QByteArray page = "<html><body>";
    for (int i = 0; i < 400; ++i)
        page += "<img src=\"cid:pic\">";
    page += "</body></html>";
    QFile f(source);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("MIME-Version: 1.0\r\nContent-Type: multipart/related; boundary=\"b\"\r\n\r\n"
            "--b\r\nContent-Type: text/html; charset=utf-8\r\n\r\n"
            + page
            + "\r\n--b\r\nContent-Type: image/png\r\nContent-ID: <pic>\r\n"
              "Content-Transfer-Encoding: base64\r\n\r\n"
            + picture.toBase64() + "\r\n--b--\r\n");
    f.close();
    ASSERT_GT(QFileInfo(source).size(), 1300 * 1024);

    EXPECT_EQ(platform::runAndWait(QStringLiteral("tool"), {"mht_to_htm", source, target}, 20000),
              tool::kConversionRefused);
    EXPECT_FALSE(QFileInfo::exists(target));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"many.mht"});
    platform::setAppDirOverride(QString());
}

namespace {

bool writeByName(const QByteArray& name, const QByteArray& data)
{
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0)
        return false;
    const bool ok = ::write(fd, data.constData(), size_t(data.size())) == data.size();
    return ::close(fd) == 0 && ok;
}

QByteArray readByName(const QByteArray& name)
{
    QByteArray out;
    const int fd = ::open(name.constData(), O_RDONLY);
    if (fd < 0)
        return out;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
        out.append(buffer, int(n));
    ::close(fd);
    return out;
}

} // namespace

// File names that are no UTF-8 are taken by their bytes, source and target;
// a file that is no document fails with the import's message.
TEST(ToolProgram, TakesNamesByTheirBytesAndRefusesWhatIsNoDocument)
{
    platform::setAppDirOverride(TempAppDir::buildAppDir());
    QTemporaryDir dir;
    const QByteArray folder = QFile::encodeName(dir.path());
    const QByteArray source = folder + "/\xBC\xF2\xC0\xFA resume.mht"; // GBK bytes of 简历
    const QByteArray target = folder + "/\xBC\xF2\xC0\xFA.htm";
    ASSERT_TRUE(writeByName(source, "MIME-Version: 1.0\nContent-Type: text/html; charset=utf-8\n\n"
                                    "<html><body>\xE5\xBC\xA0\xE4\xBC\x9F Resume</body></html>\n"));
    EXPECT_EQ(tool::run({"mht_to_htm", source, target}), 0);
    EXPECT_TRUE(readByName(target).contains("\xE5\xBC\xA0\xE4\xBC\x9F Resume"));
    // Nothing else is left beside them.
    int names = 0;
    if (DIR* d = ::opendir(folder.constData())) {
        while (const dirent* e = ::readdir(d))
            names += e->d_name[0] != '.';
        ::closedir(d);
    }
    EXPECT_EQ(names, 2);

    const QString noise = dir.filePath("garbage.docx");
    QByteArray bytes(256 * 1024, '\0');
    quint32 x = 99;
    for (char& c : bytes) {
        x = x * 1103515245u + 12345u;
        c = char(x >> 24);
    }
    QFile f(noise);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    QProcess program;
    program.start(TempAppDir::buildAppDir() + "/tool", {"word_to_htm", noise, dir.filePath("garbage.htm")});
    ASSERT_TRUE(program.waitForFinished(60000));
    EXPECT_EQ(program.exitCode(), tool::kConversionRefused);
    EXPECT_TRUE(QString::fromUtf8(program.readAllStandardError()).contains(u8"文件无法转换(已损坏或不是有效的文档)"));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("garbage.htm")));
    platform::setAppDirOverride(QString());
}

namespace {

// Alive and no zombie: a zombie does nothing, and no reaper may come in a
// container without one.
bool running(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    const int close = line.lastIndexOf(')');
    return close > 0 && line.mid(close + 2, 1) != "Z";
}

} // namespace

// The client stops a conversion that takes too long (or whose page went) by
// killing the tool: the word processor's own helper, which a hostile
// document may keep busy for ever, goes with it.
TEST(ToolProgram, AStoppedConversionTakesTheWordProcessorWithIt)
{
    QTemporaryDir dir;
    const QString bin = dir.filePath("bin");
    ASSERT_TRUE(QDir().mkpath(bin));
    const QString helperPid = dir.filePath("helper.pid");
    // Like the real one: the started program forks the converting process
    // and waits for it.
    QFile fake(bin + "/soffice");
    ASSERT_TRUE(fake.open(QIODevice::WriteOnly));
    fake.write("#!/usr/bin/python3\n"
               "import os, time\n"
               "child = os.fork()\n"
               "if child == 0:\n"
               "    open('"
               + QFile::encodeName(helperPid)
               + ".part', 'w').write(os.readlink('/proc/self'))\n"
                 "    os.rename('"
               + QFile::encodeName(helperPid) + ".part', '" + QFile::encodeName(helperPid)
               + "')\n"
                 "    time.sleep(600)\n"
                 "    os._exit(0)\n"
                 "os.waitpid(child, 0)\n");
    fake.close();
    ASSERT_TRUE(fake.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const QString source = dir.filePath("resume.doc");
    QFile doc(source);
    ASSERT_TRUE(doc.open(QIODevice::WriteOnly));
    doc.write("{\\rtf1 Li Lei}");
    doc.close();

    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("PATH", bin + ":/usr/bin:/bin");
    program.setProcessEnvironment(environment);
    program.start(TempAppDir::buildAppDir() + "/tool", {"word_to_htm", source, dir.filePath("resume.htm")});
    ASSERT_TRUE(program.waitForStarted(10000));
    QDeadlineTimer deadline(60000);
    while (!QFileInfo::exists(helperPid) && !deadline.hasExpired() && program.state() == QProcess::Running)
        QTest::qWait(20);
    QFile pidFile(helperPid);
    ASSERT_TRUE(pidFile.open(QIODevice::ReadOnly)) << program.readAll().toStdString();
    const qint64 helper = pidFile.readAll().toLongLong();
    ASSERT_GT(helper, 0);
    ASSERT_TRUE(running(helper));

    program.kill();
    ASSERT_TRUE(program.waitForFinished(10000));
    QDeadlineTimer gone(10000);
    while (running(helper) && !gone.hasExpired())
        QTest::qWait(20);
    EXPECT_FALSE(running(helper));
    if (running(helper))
        ::kill(pid_t(helper), SIGKILL);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("resume.htm")));
}

// A conversion that runs out of its time (shortened here) is told as such,
// with its own exit code, not as a damaged file: it may convert when tried
// again.
TEST(ToolProgram, AConversionOutOfTimeIsToldAsATimeout)
{
    QTemporaryDir dir;
    const QString bin = dir.filePath("bin");
    ASSERT_TRUE(QDir().mkpath(bin));
    QFile fake(bin + "/soffice");
    ASSERT_TRUE(fake.open(QIODevice::WriteOnly));
    fake.write("#!/bin/sh\nexec sleep 600\n");
    fake.close();
    ASSERT_TRUE(fake.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const QString source = dir.filePath("resume.doc");
    QFile doc(source);
    ASSERT_TRUE(doc.open(QIODevice::WriteOnly));
    doc.write("{\\rtf1 Li Lei}");
    doc.close();

    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("PATH", bin + ":/usr/bin:/bin");
    environment.insert("QK_CONVERSION_TIMEOUT_MS", "500");
    program.setProcessEnvironment(environment);
    program.start(TempAppDir::buildAppDir() + "/tool", {"word_to_htm", source, dir.filePath("resume.htm")});
    ASSERT_TRUE(program.waitForFinished(60000));
    EXPECT_EQ(program.exitCode(), tool::kConversionTimedOut);
    EXPECT_TRUE(QString::fromUtf8(program.readAllStandardError()).contains(u8"文件转换超时"));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("resume.htm")));
}
