// The word processor converts a stranger's document: it never reaches the
// network (a network of its own, empty, and its own block on linked
// content), and it runs within a memory and a time limit, so a document
// that expands to gigabytes fails instead of taking the machine.
#include "docconv/OfficeConvert.h"
#include "tests/support/LoopbackListener.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeProgram(const QString& path, const QByteArray& text)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size())
        return false;
    f.close();
    return f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// A document made by tests/support/make_docx.py.
bool makeDocx(const QStringList& args, const QString& target)
{
    QProcess maker;
    maker.start(QStringLiteral("/usr/bin/python3"),
                QStringList{qEnvironmentVariable("QK_SOURCE_DIR") + QStringLiteral("/tests/support/make_docx.py")}
                    << args << target);
    return maker.waitForFinished(120000) && maker.exitStatus() == QProcess::NormalExit && maker.exitCode() == 0
           && QFileInfo(target).size() > 0;
}

// A stand-in word processor in Python: it runs `body` (with `out`, the
// result file to write) and writes what body returns into the result.
QByteArray fakeOffice(const QByteArray& body)
{
    return "#!/usr/bin/python3\n"
           "import os, sys\n"
           "out = os.path.join(sys.argv[sys.argv.index('--outdir') + 1], 'document.html')\n"
           "os.makedirs(os.path.dirname(out), exist_ok=True)\n"
           "def run():\n"
           + body
           + "\n"
             "text = run()\n"
             "open(out, 'w').write(text)\n";
}

docconv::OfficeJob htmlJob(const QString& source, const QString& target)
{
    return {source, target, QStringLiteral("html"), QStringLiteral("HTML (StarWriter):EmbedImages"), {}};
}

} // namespace

// The converter's processes have no network: a connection to a local port
// fails inside, and the port sees nothing. Without the isolation the same
// program gets through, so the test would see it.
TEST(OfficeLimits, TheWordProcessorHasNoNetwork)
{
    LoopbackListener listener;
    ASSERT_GT(listener.port(), 0);
    QTemporaryDir dir;
    const QString fake = dir.filePath(QStringLiteral("soffice"));
    ASSERT_TRUE(writeProgram(fake, fakeOffice("    import socket\n"
                                              "    try:\n"
                                              "        socket.create_connection(('127.0.0.1', "
                                              + QByteArray::number(listener.port())
                                              + "), timeout=5).close()\n"
                                                "        return 'connected'\n"
                                                "    except OSError:\n"
                                                "        return 'no network'\n")));
    const QString source = dir.filePath(QStringLiteral("in.docx"));
    ASSERT_TRUE(QFile(source).open(QIODevice::WriteOnly));
    for (const bool isolate : {true, false}) {
        docconv::OfficeOptions options;
        options.program = fake;
        options.isolateNetwork = isolate;
        const QString target = dir.filePath(QStringLiteral("out%1.htm").arg(isolate));
        ASSERT_TRUE(docconv::runOffice(htmlJob(source, target), options));
        EXPECT_EQ(readAll(target), isolate ? QByteArray("no network") : QByteArray("connected"));
        EXPECT_EQ(listener.connections(), isolate ? 0 : 1);
    }
}

// Where no network namespace can be made, the word processor is not run at
// all (its own block does not stop a page's style sheet).
TEST(OfficeLimits, WithoutANetworkNamespaceTheConversionIsRefused)
{
    QTemporaryDir dir;
    const QString ran = dir.filePath(QStringLiteral("ran"));
    const QString fake = dir.filePath(QStringLiteral("soffice"));
    ASSERT_TRUE(writeProgram(fake, fakeOffice("    open('" + ran.toUtf8()
                                              + "', 'w').write('x')\n"
                                                "    return 'converted'\n")));
    const QString source = dir.filePath(QStringLiteral("in.docx"));
    ASSERT_TRUE(QFile(source).open(QIODevice::WriteOnly));
    docconv::OfficeOptions options;
    options.program = fake;
    const QString target = dir.filePath(QStringLiteral("out.htm"));
    docconv::refuseNetworkNamespacesForTest(true);
    const bool converted = docconv::runOffice(htmlJob(source, target), options);
    docconv::refuseNetworkNamespacesForTest(false);
    EXPECT_FALSE(converted);
    EXPECT_FALSE(QFileInfo::exists(ran));
    EXPECT_FALSE(QFileInfo::exists(target));

    // The same program runs where the namespace can be made.
    EXPECT_TRUE(docconv::runOffice(htmlJob(source, target), options));
    EXPECT_TRUE(QFileInfo::exists(ran));
}

// The limit on the address space reaches the converter's processes: one
// that would take 2 GB cannot, and the conversion fails.
TEST(OfficeLimits, TheWordProcessorsMemoryIsBounded)
{
    QTemporaryDir dir;
    const QString fake = dir.filePath(QStringLiteral("soffice"));
    ASSERT_TRUE(writeProgram(fake, fakeOffice("    block = bytearray(2 << 30)\n"
                                              "    return 'took %d bytes' % len(block)\n")));
    const QString source = dir.filePath(QStringLiteral("in.docx"));
    ASSERT_TRUE(QFile(source).open(QIODevice::WriteOnly));
    docconv::OfficeOptions options;
    options.program = fake;
    const QString target = dir.filePath(QStringLiteral("out.htm"));
    EXPECT_FALSE(docconv::runOffice(htmlJob(source, target), options));
    EXPECT_FALSE(QFileInfo::exists(target));

    options.memoryBytes = 0; // no limit: the same program gets its memory
    EXPECT_TRUE(docconv::runOffice(htmlJob(source, target), options));
    EXPECT_EQ(readAll(target), QByteArray("took 2147483648 bytes"));
}

// A resume whose picture is linked to an address: the real word processor
// converts its text and never asks for the picture, with its own network
// and, where there is none to take away, through its settings alone.
TEST(OfficeLimits, ALinkedPictureIsNeverFetched)
{
    LoopbackListener listener;
    ASSERT_GT(listener.port(), 0);
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("linked.docx"));
    ASSERT_TRUE(makeDocx(
        {QStringLiteral("linked"), QStringLiteral("http://127.0.0.1:%1/photo.png").arg(listener.port())}, source));
    for (const bool isolate : {true, false}) {
        docconv::OfficeOptions options;
        options.isolateNetwork = isolate;
        const QString target = dir.filePath(QStringLiteral("linked%1.htm").arg(isolate));
        ASSERT_TRUE(docconv::runOffice(htmlJob(source, target), options)) << "isolated: " << isolate;
        EXPECT_TRUE(QString::fromUtf8(readAll(target)).contains(QStringLiteral("林照片")));
        EXPECT_EQ(listener.connections(), 0) << "isolated: " << isolate;
    }
}

// A 700 KB document whose text expands to 300 MB, with the memory limit
// lowered in proportion (the default of 1 GB stops one of 1 GB the same
// way): the conversion fails and leaves no target, and nothing of what the
// word processor unpacked stays in the temporary folder.
TEST(OfficeLimits, ADocumentThatExpandsBeyondTheLimitsFails)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QByteArray oldTemp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(temp.path()));
    struct RestoreTemp
    {
        const QByteArray& value;
        ~RestoreTemp()
        {
            if (value.isNull())
                qunsetenv("TMPDIR");
            else
                qputenv("TMPDIR", value);
        }
    } restore{oldTemp};
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("bomb.docx"));
    ASSERT_TRUE(makeDocx({QStringLiteral("bomb"), QStringLiteral("300")}, source));
    ASSERT_LT(QFileInfo(source).size(), 1024 * 1024);
    docconv::OfficeOptions options;
    options.memoryBytes = qint64(700) << 20;
    options.timeoutMs = 60000;
    const QString target = dir.filePath(QStringLiteral("bomb.htm"));
    EXPECT_FALSE(docconv::runOffice(htmlJob(source, target), options));
    EXPECT_FALSE(QFileInfo::exists(target));
    const QStringList left =
        QDir(temp.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    EXPECT_EQ(left.join(QLatin1Char(' ')).toStdString(), QFileInfo(dir.path()).fileName().toStdString());
}
