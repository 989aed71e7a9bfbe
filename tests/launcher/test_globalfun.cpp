/*
 * Checks the launcher's helper functions through their results: values returned, files left on
 * disk, trace lines written and the arguments handed to an external encoder. Many tests walk a
 * table of cases, where a row is one input with its expected result. Tests that touch files build
 * their tree in a temporary folder and compare it through writeFile and readFile. Where a helper
 * reports through Qt's message log, a TraceCapture is opened just before the calls of interest,
 * and its lines are matched with traceRegex. The captured lines are one static list, so captures
 * must not overlap.
 */
#include "launcher/zip/globalfun.h"
#include "StandinRecord.h"
#include "tests/support/TempAppDir.h"

#include <QColor>
#include <QElapsedTimer>
#include <QFile>
#include <QHostAddress>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <cmath>
#include <string>
#include <gtest/gtest.h>

namespace {

const double kPi = 3.141592653589793;

// Makes the parent folders first, so a test can name "sub/deep/e.txt" directly. The file is closed
// when f is destroyed at return, so the next statement can already read it.
bool writeFile(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(data) == data.size();
}

// An absent or unreadable file gives "<missing>" and not an empty array, so a comparison can tell
// it from a file that exists with no content.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Collects the trace lines written while it lives.
class TraceCapture
{
public:
    TraceCapture()
    {
        // The list is static and outlives each capture, so lines from an earlier one would be
        // counted here without this clear.
        s_lines.clear();
        m_previous = qInstallMessageHandler(&TraceCapture::handler);
    }
    // The Qt message handler is process-wide. Putting the previous one back keeps later tests'
    // messages from going to this class.
    ~TraceCapture() { qInstallMessageHandler(m_previous); }
    QStringList lines() const { return s_lines; }

private:
    // Static because qInstallMessageHandler takes a plain function pointer, which cannot carry an
    // object. That is also why the lines are kept in a static member. Messages without the prefix
    // are dropped, not passed on to the previous handler, so other warnings stay unseen while a
    // capture lives.
    static void handler(QtMsgType, const QMessageLogContext&, const QString& text)
    {
        if (text.startsWith(QLatin1String("[zip/globalfun.cpp,")))
            s_lines << text;
    }
    static QStringList s_lines;
    QtMessageHandler m_previous;
};
QStringList TraceCapture::s_lines;

QString traceRegex(const QString& function, const QString& rest)
{
    return "^\\[zip/globalfun\\.cpp," + function + "\\(\\),Line \\d+\\]-" + rest + "$";
}

// A source handing out the characters of a text, then '\0'.
CharSource sourceOf(const std::string& text)
{
    // The position is behind a shared pointer so that copies of the source go on from the same
    // place; a position captured by value would give each copy its own. The text itself is copied
    // into the lambda, so the source may outlive the string passed in.
    auto pos = std::make_shared<size_t>(0);
    return [text, pos]() { return *pos < text.size() ? text[(*pos)++] : '\0'; };
}

} // namespace

// ---- Text and geometry ---------------------------------------------------

TEST(GlobalFun, SplitText)
{
    // Only an empty piece at the very end is dropped: "a/b/" gives two pieces, while "/a" and
    // "a//b" keep their empty ones. An empty text gives no pieces at all, and an empty separator
    // leaves the text whole.
    const struct
    {
        QString text, separator;
        QStringList pieces;
    } cases[] = {
        {"a/b/", "/", {"a", "b"}},  {"/a", "/", {"", "a"}}, {"a//b", "/", {"a", "", "b"}},
        {"abc", "/", {"abc"}},      {"", "/", {}},          {"1.2.3.4.", ".", {"1", "2", "3", "4"}},
        {"a::b", "::", {"a", "b"}}, {"abc", "", {"abc"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(splitText(c.text, c.separator), c.pieces) << c.text.toStdString();
}

TEST(GlobalFun, Angles)
{
    // The result range is closed at both ends: 0 stays 0 and a full turn stays a full turn instead
    // of becoming 0. Below the range turns are added, so -pi/2 becomes 3pi/2; above it they are
    // taken off, so 7 becomes about 0.717.
    EXPECT_DOUBLE_EQ(normalizeAngle(-kPi / 2), 3 * kPi / 2);
    EXPECT_DOUBLE_EQ(normalizeAngle(7), 7 - 2 * kPi);
    EXPECT_EQ(normalizeAngle(2 * kPi), 2 * kPi);
    EXPECT_EQ(normalizeAngle(0), 0);
    // Three turns are added here: -4pi - 1 + 6pi = 2pi - 1. The comparison allows for rounding.
    EXPECT_NEAR(normalizeAngle(-4 * kPi - 1), 2 * kPi - 1, 1e-9);
    const double far = normalizeAngle(1e12);
    EXPECT_TRUE(far >= 0 && far <= 2 * kPi);
    EXPECT_TRUE(std::isinf(normalizeAngle(INFINITY))); // returns instead of looping
}

TEST(GlobalFun, RotateRectInFrame)
{
    const QSizeF frame(100, 50);
    const QRectF rect(10, 5, 20, 10);
    // For a quarter turn the sides swap. At 90 degrees the new x is frame height - y - height = 50
    // - 5 - 10 = 35 and the new y is the old x, 10. At 270 degrees x is the old y, 5, and y is
    // frame width - x - width = 100 - 10 - 20 = 70. Other angles, a rectangle without width or
    // height and a frame of negative size give an empty rectangle at the origin.
    const struct
    {
        QSizeF frame;
        QRectF rect;
        int angle;
        QRectF expected;
    } cases[] = {
        {frame, rect, 180, QRectF(35, 70, 20, 10)},
        {frame, rect, 90, QRectF(35, 10, 10, 20)},
        {frame, rect, 270, QRectF(5, 70, 10, 20)},
        {frame, rect, 45, QRectF(0, 0, 0, 0)},
        {frame, QRectF(10, 5, 0, 10), 90, QRectF(0, 0, 0, 0)},
        {frame, QRectF(10, 5, 20, 0), 180, QRectF(0, 0, 0, 0)},
        {QSizeF(-1, 50), rect, 270, QRectF(0, 0, 0, 0)},
        // positions are cut toward zero, sizes kept
        {QSizeF(100.7, 50.9), QRectF(10.5, 5.5, 20, 10), 180, QRectF(35, 70, 20, 10)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rotateRectInFrame(c.frame, c.rect, c.angle), c.expected) << c.angle;
}

TEST(GlobalFun, RotateFlipFlags)
{
    // The rows agree with "add 1, keep the remainder by 2" applied to both flags at 90 degrees, to
    // the second at 180 and to the first at 270; 45 degrees changes nothing. The last row fixes
    // the result for negative flags: -2 + 1 = -1, and the C++ remainder keeps the sign, so -1
    // comes out and not 1.
    const struct
    {
        int first, second, angle, outFirst, outSecond;
    } cases[] = {
        {0, 1, 90, 1, 0}, {0, 1, 180, 0, 0}, {0, 1, 270, 1, 1}, {0, 1, 45, 0, 1}, {-1, -2, 90, 0, -1},
    };
    for (const auto& c : cases) {
        const auto r = rotateFlipFlags(c.first, c.second, c.angle);
        EXPECT_EQ(r.first, c.outFirst) << c.angle;
        EXPECT_EQ(r.second, c.outSecond) << c.angle;
    }
}

// ---- Formatted output and input ------------------------------------------

TEST(GlobalFun, PrintToSinksStaysInsideItsBuffer)
{
    std::string seen;
    // The sink refuses the third character of "ab-12", and the result counts only the characters
    // it took. Output stops at the refusal.
    const int accepted = printToCharSink(
        [&](char c) {
            if (seen.size() == 2)
                return false;
            seen += c;
            return true;
        },
        "%s-%d", "ab", 12);
    EXPECT_EQ(accepted, 2);
    EXPECT_EQ(seen, "ab");

    // Output longer than the buffer is cut, never written past it.
    const std::string longText(5000, 'x');
    std::string all;
    // Of 5000 characters 1023 arrive, which with a terminating '\0' makes 1024.
    EXPECT_EQ(printToCharSink(
                  [&](char c) {
                      all += c;
                      return true;
                  },
                  "%s", longText.c_str()),
              1023);
    EXPECT_EQ(all, std::string(1023, 'x'));

    std::string block;
    int lengthSeen = -1;
    // The block sink gets the whole text in one call, with a length that leaves out the terminator
    // ("42|z" is 4), and its own return value is handed back unchanged, here 77.
    EXPECT_EQ(printToBlockSink(
                  [&](const char* text, int length) {
                      block.assign(text, size_t(length));
                      lengthSeen = length;
                      return 77;
                  },
                  "%d|%s", 42, "z"),
              77);
    EXPECT_EQ(block, "42|z");
    EXPECT_EQ(lengthSeen, 4);
    EXPECT_EQ(printToBlockSink([&](const char*, int length) { return length; }, "%s", longText.c_str()), 1023);
}

TEST(GlobalFun, ScanFromCharSource)
{
    { // a number, a comma, a word, a line end
        int n = 0;
        char word[16] = "";
        // A field counts once the character that ends it has arrived: the comma completes 42 and
        // the line end completes "abc".
        EXPECT_EQ(scanFromCharSource(sourceOf("42,abc\n"), "%d,%s", &n, word), 2);
        EXPECT_EQ(n, 42);
        EXPECT_STREQ(word, "abc");
    }
    { // a field that has not ended yet does not count
        int n = 0;
        char word[16] = "";
        // The digit is stored as it is read, so n is already 4 when the 'x' breaks the field off.
        // A result of 0 therefore does not mean that the variables are untouched.
        EXPECT_EQ(scanFromCharSource(sourceOf("4x"), "%d,%s", &n, word), 0);
        EXPECT_EQ(n, 4);
    }
    { // an empty field between two blanks does not count
        int a = 0, b = 0;
        EXPECT_EQ(scanFromCharSource(sourceOf("1  2\n"), "%d %d", &a, &b), 2);
        EXPECT_EQ(a, 1);
        EXPECT_EQ(b, 2);
    }
    { // one variable per letter of a "%c" field
        char c1 = 0, c2 = 0, c3 = 0;
        // The three letters go to three variables but belong to one field, so the count is 1.
        EXPECT_EQ(scanFromCharSource(sourceOf("xyz\n"), "%c", &c1, &c2, &c3), 1);
        EXPECT_EQ(std::string({c1, c2, c3}), "xyz");
        char only = 0;
        EXPECT_EQ(scanFromCharSource(sourceOf("xyz\n"), "%c", &only), 0); // no variable for y
        EXPECT_EQ(only, 'x');
    }
    { // a word longer than its buffer ends the read; the buffer stays a string
        char small[4] = "";
        // The array's size is known from its type: four bytes hold three letters and the
        // terminator, so 'd' no longer fits.
        EXPECT_EQ(scanFromCharSource(sourceOf("abcdef\n"), "%s", small), 0);
        EXPECT_STREQ(small, "abc");
        char big[8] = "";
        // Here the size is handed over explicitly. The buffer has room left, so it is the digit
        // that ends the word: '1' is not stored and the field does not count.
        EXPECT_EQ(scanFromCharSource(sourceOf("ab1"), "%s", ScanTarget::word(big, sizeof big)), 0);
        EXPECT_STREQ(big, "ab");
    }
    { // a number beyond int ends the read
        int n = 0;
        EXPECT_EQ(scanFromCharSource(sourceOf("99999999999\n"), "%d", &n), 0);
        // 2147483647 is the largest 32-bit int and must still be accepted; the value in the line
        // before lies beyond it.
        EXPECT_EQ(scanFromCharSource(sourceOf("2147483647\n"), "%d", &n), 1);
        EXPECT_EQ(n, 2147483647);
    }
    { // formats that are refused at once, and missing or wrong variables
        int n = 0;
        char word[8] = "";
        EXPECT_EQ(scanFromCharSource(sourceOf("1\n"), "%x", &n), 0);
        EXPECT_EQ(scanFromCharSource(sourceOf("1\n"), "%d%", &n), 0);
        EXPECT_EQ(scanFromCharSource(sourceOf("1\n"), "plain", &n), 0);
        EXPECT_EQ(scanFromCharSource(sourceOf("1\n"), "", &n), 0);
        EXPECT_EQ(scanFromCharSource(sourceOf("1\n"), "%d"), 0);
        EXPECT_EQ(scanFromCharSource(sourceOf("abc\n"), "%s", &n), 0);
        // The variables are given in the wrong order, a word for "%d" and an int for "%s". The
        // kind is checked before anything counts, so the result is 0.
        EXPECT_EQ(scanFromCharSource(sourceOf("7 abc\n"), "%d %s", word, &n), 0);
    }
    { // carriage return ends a field; a line end ends the read early
        int a = 0, b = 0;
        // The format asks for a comma, yet the carriage return closes the first field just as
        // well.
        EXPECT_EQ(scanFromCharSource(sourceOf("5\r6\n"), "%d,%d", &a, &b), 2);
        EXPECT_EQ(b, 6);
        EXPECT_EQ(scanFromCharSource(sourceOf("8\n9\n"), "%d %d", &a, &b), 1);
    }
}

// ---- Numbers, waiting, addresses --------------------------------------

TEST(GlobalFun, ToIntAndAddressCheck)
{
    // The starting value is one that no conversion here yields, so the check after the failed call
    // shows that the output is left alone on failure.
    int value = -7;
    EXPECT_FALSE(toIntChecked("12a", value));
    EXPECT_EQ(value, -7);
    EXPECT_TRUE(toIntChecked("-15", value));
    EXPECT_EQ(value, -15);

    // The result is 1 or -1, not a bool, so -1 must not be tested as a truth value. Parts run from
    // 0 to 255 and the port from 0 to 65535, ends included. One trailing dot is accepted, which
    // fits splitText dropping a last empty piece; an empty part in the middle is refused.
    const struct
    {
        const char* address;
        const char* port;
        int result;
    } cases[] = {
        {"192.168.0.1", "8080", 1},      {"192.168.0.1.", "80", 1}, {"0.0.0.0", "0", 1},
        {"255.255.255.255", "65535", 1}, {"192.168.1", "80", -1},   {"192.168.0.256", "80", -1},
        {"192.168.0.1", "65536", -1},    {"192.-1.0.1", "80", -1},  {"a.b.c.d", "80", -1},
        {"1.2.3.4", "port", -1},         {"1..3.4", "80", -1},      {"", "80", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(checkIpPort(c.address, c.port), c.result) << c.address << ":" << c.port;

    const QString first = firstIpv4Address();
    // A null text is allowed, so the test also passes on a machine without an IPv4 address.
    if (!first.isNull()) {
        EXPECT_EQ(QHostAddress(first).protocol(), QAbstractSocket::IPv4Protocol);
    }
}

TEST(GlobalFun, WaitWithEventsServesEventsUntilItsEnd)
{
    bool fired = false;
    // The timer can fire only if the wait runs the event loop; a plain sleep of 80 ms would leave
    // `fired` false.
    QTimer::singleShot(10, [&] { fired = true; });
    QElapsedTimer clock;
    clock.start();
    waitWithEvents(80);
    EXPECT_TRUE(fired);
    // Five milliseconds of slack under the 80 asked for, as timers may end slightly early.
    EXPECT_GE(clock.elapsed(), 75);
    // Zero and negative times have nothing to assert but that the calls return.
    waitWithEvents(0);
    waitWithEvents(-5);
}

// ---- Paths, files and folders ------------------------------------------

TEST(GlobalFun, PathParts)
{
    EXPECT_FALSE(removeFile(""));
    EXPECT_FALSE(fileExists(""));

    // The folder is cut after the last '/' only when the last part contains a dot; otherwise the
    // whole path is taken as a folder, so "C:/a.b/c" comes back unchanged. The parent ignores one
    // trailing '/': both "C:/a/b" and "C:/a/b/" give "C:/a/". A root has no parent, and a bare
    // name has neither folder nor parent.
    const struct
    {
        const char* path;
        const char* folder; // nullptr: a null text
        const char* name;
        const char* parent;
    } cases[] = {
        {"C:/a/b.txt", "C:/a/", "b.txt", "C:/a/"},
        {"C:/a.b/c", "C:/a.b/c", "c", "C:/a.b/"},
        {"C:/a/b", "C:/a/b", "b", "C:/a/"},
        {"C:/a/b/", "C:/a/b/", "", "C:/a/"},
        {"b.txt", nullptr, "b.txt", nullptr},
        {"C:/", "C:/", "", nullptr},
        {"a", nullptr, "a", nullptr},
        {"/", "/", "", nullptr},
        {"", nullptr, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        const QString path = QString::fromUtf8(c.path);
        // QString compares a null text equal to an empty one, so EXPECT_EQ alone would miss a
        // mix-up; null is checked separately in both branches. For instance the name in "C:/" is
        // empty but not null, while the name in "" is null.
        const auto expect = [&](const QString& got, const char* want, const char* what) {
            if (want == nullptr) {
                EXPECT_TRUE(got.isNull()) << what << " of " << c.path << " gave " << got.toStdString();
            } else {
                EXPECT_EQ(got, QString::fromUtf8(want)) << what << " of " << c.path;
                EXPECT_FALSE(got.isNull()) << what << " of " << c.path;
            }
        };
        expect(folderOfFilePath(path), c.folder, "folder");
        expect(fileNameOfPath(path), c.name, "name");
        expect(parentFolderOf(path), c.parent, "parent");
    }
}

TEST(GlobalFun, FindFiles)
{
    QTemporaryDir root;
    ASSERT_TRUE(writeFile(root.filePath("b.txt"), "needle\nneedle again\nNEEDLE"));
    ASSERT_TRUE(writeFile(root.filePath("A.txt"), "nothing here"));
    ASSERT_TRUE(writeFile(root.filePath("c.log"), "needle"));
    ASSERT_TRUE(writeFile(root.filePath("Upper.txt"), "a NEEDLE"));
    ASSERT_TRUE(writeFile(root.filePath("sub/d.txt"), ""));
    ASSERT_TRUE(writeFile(root.filePath("sub/deep/e.txt"), ""));
    const QString base = root.path() + "/";

    // An empty search text filters nothing. The order ignores case: by character code "Upper.txt"
    // would come before "b.txt".
    EXPECT_EQ(findFiles(QDir(root.path()), "*.txt", ""),
              (QStringList{base + "A.txt", base + "b.txt", base + "Upper.txt"}));
    // The word occurs twice in b.txt in this spelling, but the file is listed once. "Upper.txt"
    // has it only in capitals and is left out by the default, case-sensitive search.
    EXPECT_EQ(findFiles(QDir(root.path()), "*.txt", "needle"), QStringList{base + "b.txt"});
    EXPECT_EQ(findFiles(QDir(root.path()), "*.txt", "needle", Qt::CaseInsensitive),
              (QStringList{base + "b.txt", base + "Upper.txt"}));
    // Subfolders' files come first, deepest first.
    EXPECT_EQ(
        findFilesRecursive(root.path(), "*.txt", true),
        (QStringList{base + "sub/deep/e.txt", base + "sub/d.txt", base + "A.txt", base + "b.txt", base + "Upper.txt"}));
    EXPECT_EQ(findFilesRecursive(root.path() + "/sub", "*.txt", false), QStringList{base + "sub/d.txt"});
}

TEST(GlobalFun, CopyFileOver)
{
    QTemporaryDir root;
    const QString source = root.filePath("source.txt");
    ASSERT_TRUE(writeFile(source, "fresh"));

    const QString locked = root.filePath("locked.txt");
    // The old content is longer than the new, so an overwrite that did not truncate would leave a
    // tail behind. The file is then made read-only, and the copy must still replace it.
    ASSERT_TRUE(writeFile(locked, "old and longer"));
    QFile::setPermissions(locked, QFile::ReadOwner);
    EXPECT_TRUE(copyFileOver(source, locked));
    EXPECT_EQ(readFile(locked), "fresh");

    // A missing folder is made, and the trace line names it as data.
    TraceCapture trace;
    // "%1" is a place marker of QString::arg. If the path were put into the trace text before
    // another arg() call, that call would replace part of the folder's name.
    const QString target = root.filePath("new%1folder/sub/t.txt");
    EXPECT_TRUE(copyFileOver(source, target));
    EXPECT_EQ(readFile(target), "fresh");
    ASSERT_EQ(trace.lines().size(), 1);
    EXPECT_TRUE(
        QRegularExpression(
            traceRegex("copyFileOver", "tmpDstString=" + QRegularExpression::escape(root.filePath("new%1folder/sub/"))))
            .match(trace.lines()[0])
            .hasMatch())
        << trace.lines()[0].toStdString();

    const QString untouched = root.filePath("untouched.txt");
    ASSERT_TRUE(writeFile(untouched, "stay"));
    // A missing source must be noticed before the target is removed or emptied.
    EXPECT_FALSE(copyFileOver(root.filePath("missing.txt"), untouched));
    EXPECT_EQ(readFile(untouched), "stay");

    // A file copied onto itself is not lost.
    EXPECT_TRUE(copyFileOver(source, source));
    EXPECT_EQ(readFile(source), "fresh");
}

TEST(GlobalFun, CopyFolderCopiesATree)
{
    QTemporaryDir root;
    ASSERT_TRUE(writeFile(root.filePath("src/a.txt"), "a"));
    ASSERT_TRUE(writeFile(root.filePath("src/one/b.txt"), "b"));
    ASSERT_TRUE(writeFile(root.filePath("src/one/two/c.txt"), "c"));
    QDir().mkpath(root.filePath("dst"));

    // "dst/copy" does not exist yet: the target folder is made by the call. With false as the last
    // argument, further down, only the files directly in the source are copied.
    copyFolder(QDir(root.filePath("src")), QDir(root.filePath("dst/copy")), true);
    EXPECT_EQ(readFile(root.filePath("dst/copy/a.txt")), "a");
    EXPECT_EQ(readFile(root.filePath("dst/copy/one/b.txt")), "b");
    EXPECT_EQ(readFile(root.filePath("dst/copy/one/two/c.txt")), "c");

    copyFolder(QDir(root.filePath("src")), QDir(root.filePath("flat")), false);
    EXPECT_EQ(readFile(root.filePath("flat/a.txt")), "a");
    EXPECT_FALSE(QFile::exists(root.filePath("flat/one")));

    // A target inside the source is not copied into itself over and over.
    copyFolder(QDir(root.filePath("src")), QDir(root.filePath("src/backup")), true);
    EXPECT_EQ(readFile(root.filePath("src/backup/one/two/c.txt")), "c");
    // The target is created inside the tree being walked, so a walk that took it in would make
    // "backup/backup" and go on from there.
    EXPECT_FALSE(QFile::exists(root.filePath("src/backup/backup")));
}

// ---- Media conversion ----------------------------------------------------

TEST(GlobalFun, ConvertImageCropsAndScales)
{
    QTemporaryDir root;
    QImage picture(100, 80, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // The left half stays red and the right half becomes blue, so a pixel's colour tells which
    // part of the picture it came from.
    for (int y = 0; y < 80; ++y)
        for (int x = 50; x < 100; ++x)
            picture.setPixelColor(x, y, Qt::blue);
    const QString source = root.filePath("in.png");
    ASSERT_TRUE(picture.save(source));

    // Whole picture: scaled only, both halves stay.
    const QString whole = root.filePath("whole.png");
    // A QRect made from two corner points includes both, so (0,0) to (99,79) is the full 100 x 80.
    EXPECT_TRUE(ConvertImage(source, QRect(QPoint(0, 0), QPoint(99, 79)), whole, QSize(20, 16)));
    QImage out(whole);
    EXPECT_EQ(out.size(), QSize(20, 16));
    // The colours meet at x = 10 in the scaled picture. The samples at 2 and 17 stay clear of that
    // edge, where scaling may blend them.
    EXPECT_EQ(out.pixelColor(2, 8), QColor(Qt::red));
    EXPECT_EQ(out.pixelColor(17, 8), QColor(Qt::blue));
    QFile png(whole);
    ASSERT_TRUE(png.open(QIODevice::ReadOnly));
    EXPECT_TRUE(png.read(8).startsWith("\x89PNG"));

    // A rectangle in the blue half: cropped first.
    const QString cropped = root.filePath("crop.png");
    // These corners span 30 x 30 pixels, all at x >= 60 and so within the blue. Had the crop been
    // skipped, pixel (0,0) would be red.
    EXPECT_TRUE(ConvertImage(source, QRect(QPoint(60, 10), QPoint(89, 39)), cropped, QSize(10, 10)));
    out = QImage(cropped);
    EXPECT_EQ(out.size(), QSize(10, 10));
    EXPECT_EQ(out.pixelColor(0, 0), QColor(Qt::blue));
    EXPECT_EQ(out.pixelColor(9, 9), QColor(Qt::blue));

    TraceCapture trace;
    EXPECT_FALSE(ConvertImage(source, QRect(0, 0, 10, 10), "", QSize(5, 5)));
    EXPECT_FALSE(ConvertImage("", QRect(0, 0, 10, 10), root.filePath("x.png"), QSize(5, 5)));
    EXPECT_FALSE(ConvertImage(root.filePath("missing.png"), QRect(0, 0, 10, 10), root.filePath("y.png"), QSize(5, 5)));
    EXPECT_FALSE(QFile::exists(root.filePath("x.png")));
    EXPECT_FALSE(QFile::exists(root.filePath("y.png")));
    // Three calls fail but only two lines are written, so not every failure leaves a trace.
    ASSERT_EQ(trace.lines().size(), 2);
    EXPECT_TRUE(QRegularExpression(traceRegex("ConvertImage", "Trace")).match(trace.lines()[0]).hasMatch());
}

TEST(GlobalFun, ConvertVideoStartsTheEncoderWithItsOptions)
{
    TempAppDir app;
    {
        TraceCapture trace;
        // No encoder is in the application folder yet. The call fails and its two lines tell how
        // many files were found, 0, and which folder was searched.
        EXPECT_FALSE(ConvertVideo("in.avi", QRect(0, 0, 10, 10), "out.avi", QSize(640, 480)));
        ASSERT_EQ(trace.lines().size(), 2);
        EXPECT_TRUE(QRegularExpression(traceRegex("ConvertVideo", "tmpFindFiles\\.count\\(\\)=0"))
                        .match(trace.lines()[0])
                        .hasMatch())
            << trace.lines()[0].toStdString();
        EXPECT_TRUE(QRegularExpression(
                        traceRegex("ConvertVideo", "tmpString=" + QRegularExpression::escape(app.path() + "/Tools/")))
                        .match(trace.lines()[1])
                        .hasMatch())
            << trace.lines()[1].toStdString();
    }

    const QString encoder = app.filePath("Tools/mencoder");
    ASSERT_TRUE(standin::install(QStringLiteral(QK_STANDIN_V1), encoder));
    // Both corners count: 329 - 10 + 1 = 320 and 259 - 20 + 1 = 240, which gives
    // "crop=320:240:10:20" in the expected options.
    const QRect rect(QPoint(10, 20), QPoint(329, 259));
    // The result is false here too, so the evidence that the encoder was started is its record,
    // not the return value. The blank in the input path must not split it into two arguments.
    EXPECT_FALSE(ConvertVideo("/videos/in file.avi", rect, "/videos/out.avi", QSize(640, 480)));
    const QStringList lines = standin::waitForRecords(encoder, 1);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(standin::argumentsOf(lines[0]),
              (QStringList{"/videos/in file.avi", "-oac", "mp3lame", "-lameopts", "aq=3:abr:br=128", "-srate", "44100",
                           "-ovc", "lavc", "-lavcopts", "vcodec=mpeg4:vbitrate=1200", "-fourcc", "DX50", "-vf",
                           "crop=320:240:10:20,scale=640:480,harddup", "-ofps", "30", "-o", "/videos/out.avi"}));
}

// ---- Type codes and UI component paths -----------------------------------

TEST(GlobalFun, TypeCodes)
{
    const struct
    {
        const char* name;
        int code;
    } basic[] = {{"enum", 1}, {"bool", 2}, {"string", 3}, {"num", 4},
                 {"file", 5}, {"map", 6},  {"Enum", 0},   {"other", 0}};
    for (const auto& c : basic)
        EXPECT_EQ(getBasicUiType(c.name), c.code) << c.name;
    {
        TraceCapture trace;
        EXPECT_EQ(getBasicUiType(""), 0);
        ASSERT_EQ(trace.lines().size(), 1);
        EXPECT_TRUE(QRegularExpression(traceRegex("getBasicUiType", "Trace")).match(trace.lines()[0]).hasMatch());
    }

    const struct
    {
        // The extension is compared without regard to case, unlike the basic type names above,
        // where "Enum" gives 0. Of these types only xml has the resource prefix ":/".
        const char* path;
        int code;
        bool resource;
    } files[] = {{"a/b.xml", 5, true}, {"B.XML", 5, true},   {"x.ui", 8, false},  {"x.MDP", 9, false},
                 {"x.stc", 10, false}, {"x.sto", 11, false}, {"x.rc", 12, false}, {"x.txt", 0, false},
                 {"noext", 0, false},  {"", 0, false}};
    for (const auto& c : files) {
        EXPECT_EQ(fileTypeOfPath(c.path), c.code) << c.path;
        const QString prefix = resourcePrefixOfPath(c.path);
        if (c.resource) {
            EXPECT_EQ(prefix, ":/") << c.path;
        } else {
            EXPECT_TRUE(prefix.isNull()) << c.path;
        }
    }

    SolutionItem solution{"solution", "", "", "proj/main"};
    EXPECT_EQ(solutionItemType(solution), 7);
    EXPECT_EQ(solution.projectPath, "proj/main.vmqpro");
    // The first call changed its argument by adding ".vmqpro". The second must recognise the
    // ending and not add it again.
    EXPECT_EQ(solutionItemType(solution), 7);
    EXPECT_EQ(solution.projectPath, "proj/main.vmqpro");
    // "FILE" is matched without regard to case, and the code then follows from the path's
    // extension. The "Folder" item below gets 0 although its path ends in .xml.
    SolutionItem file{"FILE", "screens/a.ui", "", ""};
    EXPECT_EQ(solutionItemType(file), 8);
    SolutionItem other{"Folder", "a.xml", "", ""};
    EXPECT_EQ(solutionItemType(other), 0);
}

TEST(GlobalFun, UiComponentPaths)
{
    // Names are found whatever their case, and the path comes back in its fixed spelling. An empty
    // name stands for the desktop, "/", while a null one is unknown, so callers must keep the two
    // apart.
    EXPECT_EQ(uiPathOfName("maintenance"), "/SetBar/Maintenance");
    EXPECT_EQ(uiPathOfName("DISABILITYBTN"), "/ButtonOperate/DisabilityBtn");
    EXPECT_EQ(uiPathOfName("Desktop"), "/");
    EXPECT_EQ(uiPathOfName(""), "/");
    EXPECT_TRUE(uiPathOfName("Unknown").isNull());
    EXPECT_TRUE(uiPathOfName(QString()).isNull());
    EXPECT_EQ(uiTypeOfName("Audio"), 25);
    EXPECT_EQ(uiTypeOfName(""), 9);
    EXPECT_EQ(uiTypeOfName(QString()), 0);
    EXPECT_EQ(uiTypeOfName("Unknown"), 0);

    // The parent is cut from the text alone: "/Nowhere/Thing" has the parent "/Nowhere" though
    // both have type 0. The parent of "/" is an empty, non-null text with type 8, whereas
    // uiTypeOfName gives 9 for an empty name.
    const struct
    {
        const char* path;
        int type;
        const char* parent; // nullptr: a null text
        int parentType;
    } cases[] = {
        {"/", 9, "", 8},
        {"/SetBar", 10, "/", 9},
        {"/SetBar/Back", 16, "/SetBar", 10},
        {"/MultiMedia/Video", 22, "/MultiMedia", 21},
        {"/Nowhere/Thing", 0, "/Nowhere", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(getCurComType(c.path), c.type) << c.path;
        EXPECT_EQ(parentUiPath(c.path), QString::fromUtf8(c.parent)) << c.path;
        EXPECT_FALSE(parentUiPath(c.path).isNull()) << c.path;
        EXPECT_EQ(parentUiTypeOfPath(c.path), c.parentType) << c.path;
    }
    EXPECT_TRUE(parentUiPath("SetBar").isNull());
    EXPECT_EQ(parentUiTypeOfPath("SetBar"), 0);
    EXPECT_EQ(getCurComName("/SetBar"), "SetBar");
    EXPECT_EQ(getCurComName("/SetBar/Maintenance"), "Maintenance");

    // Opened only now, so that the calls above add nothing to the count. The three calls below
    // leave one line each, checked in call order.
    TraceCapture trace;
    EXPECT_EQ(getCurComName("/"), "Desktop");
    const QString none = getCurComName("SetBar");
    // A path without a '/' gives an empty name that is not null, unlike parentUiPath, which gives
    // a null text for the same input.
    EXPECT_TRUE(none.isEmpty() && !none.isNull());
    EXPECT_EQ(getCurComType("SetBar"), 0);
    ASSERT_EQ(trace.lines().size(), 3);
    EXPECT_TRUE(QRegularExpression(traceRegex("getCurComName", "ComPath=/")).match(trace.lines()[0]).hasMatch());
    EXPECT_TRUE(QRegularExpression(traceRegex("getCurComName", "Trace")).match(trace.lines()[1]).hasMatch());
    EXPECT_TRUE(QRegularExpression(traceRegex("getCurComType", "Trace")).match(trace.lines()[2]).hasMatch());
}
