// The conversion library as the tool uses it: the real library file of the
// application folder, loaded at run time, converting through LibreOffice.
#include "docconv/OfficeConvert.h"
#include "tests/support/TempAppDir.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLibrary>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QTextDocument>
#include <QThread>

#include <csignal>
#include <gtest/gtest.h>

namespace {

using ConvertFn = bool (*)(const wchar_t*, const wchar_t*);

const QString kSentence = QString::fromUtf8("张伟的求职简历 Resume of Zhang Wei");

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeAll(const QString& path, const QByteArray& data)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

// The text a reader of the HTML file sees, blanks folded.
QString htmlText(const QByteArray& html)
{
    QTextDocument doc;
    doc.setHtml(QString::fromUtf8(html));
    return doc.toPlainText().simplified();
}

// The text of an RTF file: control words dropped, \uN characters decoded
// (with the \ucN fallback characters skipped), groups flattened.
QString rtfText(const QByteArray& rtf)
{
    QString out;
    int fallback = 1;
    int skip = 0;
    for (int i = 0; i < rtf.size(); ++i) {
        const char c = rtf[i];
        if (c == '\\' && i + 1 < rtf.size()) {
            const char n = rtf[i + 1];
            if (n == '\\' || n == '{' || n == '}') {
                out += QLatin1Char(n);
                ++i;
            } else if (n == '\'') {
                i += 3;
                if (skip > 0)
                    --skip;
            } else if (QChar::isLetter(uint(uchar(n)))) {
                int j = i + 1;
                while (j < rtf.size() && QChar::isLetter(uint(uchar(rtf[j]))))
                    ++j;
                const QByteArray word = rtf.mid(i + 1, j - i - 1);
                int k = j;
                if (k < rtf.size() && rtf[k] == '-')
                    ++k;
                while (k < rtf.size() && rtf[k] >= '0' && rtf[k] <= '9')
                    ++k;
                const int value = rtf.mid(j, k - j).toInt();
                if (k < rtf.size() && rtf[k] == ' ')
                    ++k;
                if (word == "u") {
                    out += QChar(ushort(value < 0 ? value + 65536 : value));
                    skip = fallback;
                } else if (word == "uc") {
                    fallback = value;
                } else if (word == "par" || word == "line") {
                    out += QLatin1Char('\n');
                }
                i = k - 1;
            } else {
                ++i;
            }
            continue;
        }
        if (c == '{' || c == '}' || c == '\r' || c == '\n')
            continue;
        if (skip > 0) {
            --skip;
            continue;
        }
        out += QLatin1Char(c);
    }
    return out.simplified();
}

std::wstring wide(const QString& s)
{
    return s.toStdWString();
}

// A web archive as a word processor saves one, in GB2312.
QByteArray handMadeArchive()
{
    QByteArray page = "<html><head><meta http-equiv=Content-Type content=\"text/html; "
                      "charset=gb2312\"></head><body><p>"
                      + QTextCodec::codecForName("GB2312")->fromUnicode(kSentence) + "</p></body></html>";
    QByteArray qp;
    for (unsigned char c : page)
        qp += (c >= 128 || c == '=') ? "=" + QByteArray::number(c, 16).toUpper() : QByteArray(1, char(c));
    return "MIME-Version: 1.0\n"
           "Content-Type: multipart/related; boundary=\"----=_NextPart_000\"\n"
           "\n"
           "------=_NextPart_000\n"
           "Content-Location: file:///C:/resume.htm\n"
           "Content-Transfer-Encoding: quoted-printable\n"
           "Content-Type: text/html; charset=\"gb2312\"\n"
           "\n"
           + qp
           + "\n"
             "------=_NextPart_000--\n";
}

class ConversionLibrary : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_dir = new QTemporaryDir;
        s_library = new QLibrary(TempAppDir::buildAppDir() + "/libFendrel_MFC_u.so");
        ASSERT_TRUE(s_library->load()) << s_library->errorString().toStdString();
        ASSERT_FALSE(QStandardPaths::findExecutable("soffice").isEmpty())
            << "LibreOffice is missing (scripts/setup.sh installs it)";

        // The Word document is made once, by LibreOffice, from a text
        // document holding the sentence.
        const QString source = s_dir->filePath("resume.fodt");
        ASSERT_TRUE(writeAll(source, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                     "<office:document "
                                     "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                                     "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
                                     "office:version=\"1.2\" "
                                     "office:mimetype=\"application/vnd.oasis.opendocument.text\">"
                                     "<office:body><office:text><text:p>"
                                         + kSentence.toUtf8()
                                         + "</text:p></office:text></office:body></office:document>\n"));
        ASSERT_TRUE(docconv::runOffice({source, docPath(), QStringLiteral("doc"), QStringLiteral("MS Word 97"), {}}));
    }

    static void TearDownTestSuite()
    {
        s_library->unload();
        delete s_library;
        delete s_dir;
    }

    static QString docPath() { return s_dir->filePath("简历 resume.doc"); }

    static bool call(const char* name, const QString& source, const QString& target)
    {
        auto fn = reinterpret_cast<ConvertFn>(s_library->resolve(name));
        if (!fn) {
            ADD_FAILURE() << "no export " << name;
            return false;
        }
        return fn(wide(source).c_str(), wide(target).c_str());
    }

    QTemporaryDir m_out;
    static QTemporaryDir* s_dir;
    static QLibrary* s_library;
};

QTemporaryDir* ConversionLibrary::s_dir = nullptr;
QLibrary* ConversionLibrary::s_library = nullptr;

} // namespace

// A Word document becomes HTML and RTF holding its Chinese and ASCII
// sentence; the source is only read.
TEST_F(ConversionLibrary, WordDocumentToHtmlAndRtf)
{
    const QByteArray before = readAll(docPath());
    ASSERT_TRUE(before.startsWith("\xD0\xCF\x11\xE0")) << "not a Word 97 file";

    const QString html = m_out.filePath("resume.htm");
    ASSERT_TRUE(call("DocToHtml", docPath(), html));
    EXPECT_TRUE(htmlText(readAll(html)).contains(kSentence)) << readAll(html).toStdString();

    const QString rtf = m_out.filePath("resume.rtf");
    ASSERT_TRUE(call("DocToRtf", docPath(), rtf));
    const QByteArray rtfData = readAll(rtf);
    EXPECT_TRUE(rtfData.startsWith("{\\rtf1"));
    EXPECT_TRUE(rtfText(rtfData).contains(kSentence)) << rtfData.toStdString();

    EXPECT_EQ(readAll(docPath()), before);
    // Nothing but the two targets lands in the target folder (no lock or
    // temporary files).
    EXPECT_EQ(QDir(m_out.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"resume.htm", "resume.rtf"}));
}

// A hand-made web archive becomes an HTML file in UTF-8; both HTML exports
// give the same file, and the RTF export takes the archive's page too.
TEST_F(ConversionLibrary, WebArchiveToHtml)
{
    const QString source = m_out.filePath("resume.mht");
    ASSERT_TRUE(writeAll(source, handMadeArchive()));

    const QString viaMht = m_out.filePath("mht.htm");
    const QString viaDoc = m_out.filePath("doc.htm");
    ASSERT_TRUE(call("MhtToHtml", source, viaMht));
    ASSERT_TRUE(call("DocToHtml", source, viaDoc));
    const QByteArray html = readAll(viaMht);
    EXPECT_EQ(html, readAll(viaDoc));
    EXPECT_TRUE(html.contains(kSentence.toUtf8()));
    EXPECT_TRUE(html.contains("charset=utf-8"));
    EXPECT_FALSE(html.contains("gb2312"));

    const QString rtf = m_out.filePath("mht.rtf");
    ASSERT_TRUE(call("DocToRtf", source, rtf));
    EXPECT_TRUE(rtfText(readAll(rtf)).contains(kSentence));
}

// Every failure gives false and leaves no target (and an existing target as
// it was).
TEST_F(ConversionLibrary, FailuresLeaveNoTarget)
{
    const QString picture = m_out.filePath("photo.doc");
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(picture, "PNG"));
    const QString folder = m_out.filePath("folder.doc");
    ASSERT_TRUE(QDir().mkpath(folder));
    // Random bytes under a Word name: the word processor would take them
    // for text and "convert" them.
    const QString noise = m_out.filePath("garbage.docx");
    {
        QByteArray bytes(2 * 1024 * 1024, '\0');
        quint32 x = 12345;
        for (char& c : bytes) {
            x = x * 1103515245u + 12345u;
            c = char(x >> 24);
        }
        ASSERT_TRUE(writeAll(noise, bytes));
        bytes.truncate(5000);
        bytes.prepend("hello, a plain text with a Word name\n");
        ASSERT_TRUE(writeAll(m_out.filePath("text.doc"), bytes));
    }
    const QString brokenArchive = m_out.filePath("broken.mht");
    ASSERT_TRUE(writeAll(brokenArchive, "Content-Type: multipart/related; boundary=x\n\n"
                                        "--x\nContent-Type: image/png\n\nxx\n--x--\n"));

    struct Case
    {
        const char* name;
        QString source;
        QString target;
    };
    const Case cases[] = {
        {"missing source", m_out.filePath("nothing.doc"), m_out.filePath("t1.htm")},
        {"picture, not a document", picture, m_out.filePath("t2.htm")},
        {"folder", folder, m_out.filePath("t3.htm")},
        {"archive without a page", brokenArchive, m_out.filePath("t4.htm")},
        {"target folder missing", docPath(), m_out.filePath("no/such/folder/t5.htm")},
        {"empty source path", QString(), m_out.filePath("t6.htm")},
        {"random bytes named .docx", noise, m_out.filePath("t7.htm")},
        {"text named .doc", m_out.filePath("text.doc"), m_out.filePath("t8.htm")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(call("DocToHtml", c.source, c.target));
        EXPECT_FALSE(call("DocToRtf", c.source, c.target));
        EXPECT_FALSE(QFileInfo::exists(c.target));
    }

    // An existing target is kept when the conversion fails.
    const QString kept = m_out.filePath("kept.htm");
    ASSERT_TRUE(writeAll(kept, "earlier page"));
    EXPECT_FALSE(call("DocToHtml", picture, kept));
    EXPECT_EQ(readAll(kept), QByteArray("earlier page"));
}

// Without LibreOffice on the search path every export fails at once.
TEST_F(ConversionLibrary, NoWordProcessor)
{
    QTemporaryDir emptyBin;
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", emptyBin.path().toUtf8());
    const QString target = m_out.filePath("none.htm");
    const bool html = call("DocToHtml", docPath(), target);
    const bool rtf = call("DocToRtf", docPath(), m_out.filePath("none.rtf"));
    qputenv("PATH", path);
    EXPECT_FALSE(html);
    EXPECT_FALSE(rtf);
    EXPECT_TRUE(QDir(m_out.path()).entryList(QDir::Files).isEmpty());
}

// A word processor that hangs is stopped, with every process it started,
// and what it had written so far never becomes the target.
TEST(OfficeConvert, StopsAHangingWordProcessor)
{
    QTemporaryDir dir;
    const QString pids = dir.filePath("pids");
    const QString fake = dir.filePath("soffice");
    ASSERT_TRUE(writeAll(fake, "#!/bin/sh\n"
                               "while [ $# -gt 0 ]; do\n"
                               "  [ \"$1\" = --outdir ] && out=\"$2\"\n"
                               "  shift\n"
                               "done\n"
                               "mkdir -p \"$out\"\n"
                               "printf '<html><body>half' > \"$out/document.html\"\n"
                               // The ids as this test sees them: the word
                               // processor may run in a namespace of its own.
                               "read me rest < /proc/self/stat\n"
                               "(read helper rest < /proc/self/stat; echo $me $helper > '"
                                   + pids.toUtf8()
                                   + "'; exec sleep 120) &\n"
                                     "wait\n"));
    QFile::setPermissions(fake, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString source = dir.filePath("in.doc");
    ASSERT_TRUE(writeAll(source, "text"));
    const QString target = dir.filePath("out.htm");

    docconv::OfficeOptions options;
    options.program = fake;
    options.timeoutMs = 1500;
    EXPECT_FALSE(
        docconv::runOffice({source, target, QStringLiteral("html"), QStringLiteral("HTML (StarWriter)"), {}}, options));
    EXPECT_FALSE(QFileInfo::exists(target));

    const QStringList started = QString::fromUtf8(readAll(pids)).split(' ', Qt::SkipEmptyParts);
    ASSERT_EQ(started.size(), 2);
    // Killed at once. An orphan stays a zombie until whoever adopted it
    // reaps it, which on a loaded machine (or under a PID 1 that never
    // reaps) can take long: a zombie no longer runs, so it counts as gone.
    const auto runs = [](const QString& pid) {
        if (::kill(pid_t(pid.toLongLong()), 0) != 0)
            return false;
        const QByteArray stat = readAll(QStringLiteral("/proc/%1/stat").arg(pid));
        const int close = stat.lastIndexOf(')');
        return !(close > 0 && stat.size() > close + 2 && (stat.at(close + 2) == 'Z' || stat.at(close + 2) == 'X'));
    };
    for (const QString& pid : started) {
        QDeadlineTimer deadline(30000);
        while (runs(pid) && !deadline.hasExpired())
            QThread::msleep(20);
        EXPECT_FALSE(runs(pid)) << "process " << pid.toStdString() << " still runs";
    }
}
