/*
 * A set of free functions for text splitting, angles and rectangles, bounded printing and scanning
 * through callbacks, files and folders, image and video conversion, and the codes and paths of UI
 * components. The two print functions share one bounded formatter, folder copying and recursive
 * search both build on findFiles, and the lookups of UI components by name go through one constant
 * table. Nothing is remembered between calls, so the functions need no set-up and no order.
 * Several of them also write a trace line to the debug output when their input is unusable.
 */
#include "launcher/zip/globalfun.h"

#include "platform/AppDir.h"
#include "platform/ProcessControl.h"

#include <QCoreApplication>
#include <QDebug>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QImage>
#include <QNetworkInterface>
#include <QTextStream>
#include <QTimer>

#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdio>

namespace {

const char kSourceName[] = "zip/globalfun.cpp";
const double kTwoPi = 6.283185307179586;

// Trace lines go out as data: a "%" in a value is never read as a format.
void traceValue(const char* function, int line, const QString& name, const QString& value)
{
    qDebug().noquote() << QStringLiteral("[%1,%2(),Line %3]-%4=%5")
                              .arg(QString::fromUtf8(kSourceName), QString::fromUtf8(function),
                                   QString::number(line), name, value);
}

void traceOnly(const char* function, int line)
{
    qDebug().noquote() << QStringLiteral("[%1,%2(),Line %3]-Trace")
                              .arg(QString::fromUtf8(kSourceName), QString::fromUtf8(function),
                                   QString::number(line));
}

// These are macros so that __func__ and __LINE__ name the place of the trace and not the helper.
// The name has to be a string literal, since QStringLiteral is built at compile time.
#define GF_TRACE_VALUE(name, value) traceValue(__func__, __LINE__, QStringLiteral(name), (value))
#define GF_TRACE() traceOnly(__func__, __LINE__)

// An empty path becomes "/", which is the root folder and not the current one.
QString withSlash(const QString& path)
{
    return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
}

} // namespace

// ---- Text --------------------------------------------------------------

QStringList splitText(const QString& text, const QString& separator)
{
    // Empty pieces at the start and in the middle are kept, but none is added after a separator at
    // the very end: "a,,b," split at "," gives "a", "" and "b".
    QStringList pieces;
    if (text.isEmpty())
        return pieces;
    if (separator.isEmpty())
        return {text};
    int pos = 0;
    while (pos < text.size()) {
        const int found = text.indexOf(separator, pos, Qt::CaseSensitive);
        if (found < 0) {
            pieces.append(text.mid(pos));
            break;
        }
        pieces.append(text.mid(pos, found - pos));
        pos = found + separator.size();
    }
    return pieces;
}

// ---- Geometry ----------------------------------------------------------

double normalizeAngle(double angle)
{
    // Infinity would keep the loops below running forever, as taking a turn off it changes
    // nothing; NaN has no normal form either. Both go back as they came.
    if (!std::isfinite(angle))
        return angle;
    // Far-off angles are brought near first so the loops stay short.
    if (std::fabs(angle) > 1000 * kTwoPi)
        angle = std::fmod(angle, kTwoPi);
    // fmod keeps the sign, so a negative remainder is still lifted here. The result lies between 0
    // and a full turn with both ends possible: an angle of exactly one turn stays as it is and
    // does not become 0.
    while (angle < 0)
        angle += kTwoPi;
    while (angle > kTwoPi)
        angle -= kTwoPi;
    return angle;
}

QRectF rotateRectInFrame(const QSizeF& frame, const QRectF& rect, int angle)
{
    const double W = frame.width(), H = frame.height();
    const double x = rect.x(), y = rect.y(), w = rect.width(), h = rect.height();
    // An unusable size gives the same zero rectangle as an angle that is not handled below, 0
    // included, so a caller can test for an empty result.
    if (W < 0 || H < 0 || w <= 0 || h <= 0)
        return QRectF(0, 0, 0, 0);
    // The gaps to the right of the rectangle and below it. In a frame of 100 x 50, a rectangle at
    // (10, 5) of 20 x 10 has X1 = 70 and Y1 = 35.
    const double X1 = W - x - w;
    const double Y1 = H - y - h;
    switch (angle) {
    case 180: return QRectF(std::trunc(Y1), std::trunc(X1), w, h);
    // A quarter turn swaps width and height, and the gap below becomes the distance from the left:
    // the rectangle of the example lands at (35, 10) with 10 x 20. Only the position is cut to
    // whole numbers, the size keeps its fraction.
    case 90: return QRectF(std::trunc(Y1), std::trunc(x), h, w);
    // Turned the other way, the old top distance becomes the left one and the gap on the right
    // becomes the top: the example lands at (5, 70) with 10 x 20.
    case 270: return QRectF(std::trunc(y), std::trunc(X1), h, w);
    default: return QRectF(0, 0, 0, 0);
    }
}

std::pair<int, int> rotateFlipFlags(int first, int second, int angle)
{
    // 0 becomes 1 and 1 becomes 0. The sum is made in 64 bits because INT_MAX + 1 would overflow
    // an int.
    const auto toggle = [](int v) { return int((qint64(v) + 1) % 2); };
    switch (angle) {
    case 90: return {toggle(first), toggle(second)};
    case 180: return {first, toggle(second)};
    case 270: return {toggle(first), second};
    default: return {first, second};
    }
}

// ---- Formatted output and input --------------------------------------

namespace {

// Formats into a 1024-byte buffer; never writes past it. Returns the length
// kept (a longer result is cut at 1023 characters).
int formatBounded(char (&buffer)[1024], const char* format, va_list args)
{
    // Terminated before anything can fail, so the buffer holds a valid empty string when the
    // format is null.
    buffer[0] = '\0';
    if (!format)
        return 0;
    const int wanted = std::vsnprintf(buffer, sizeof(buffer), format, args);
    if (wanted < 0)
        return 0;
    // vsnprintf returns the length the full text would have had, not what it stored: for 3000
    // wanted characters 1023 are in the buffer, and the last byte holds the terminator.
    return qMin(wanted, int(sizeof(buffer)) - 1);
}

} // namespace

int printToCharSink(const CharSink& sink, const char* format, ...)
{
    char buffer[1024];
    va_list args;
    va_start(args, format);
    const int length = formatBounded(buffer, format, args);
    va_end(args);
    if (!sink)
        return 0;
    int accepted = 0;
    // The sink stops the output by returning false. The character it refused is not counted, so
    // the result is the number of characters it took.
    while (accepted < length && sink(buffer[accepted]))
        ++accepted;
    return accepted;
}

int printToBlockSink(const BlockSink& sink, const char* format, ...)
{
    char buffer[1024];
    va_list args;
    va_start(args, format);
    const int length = formatBounded(buffer, format, args);
    va_end(args);
    // The sink is called once, even for an empty text, and its own result is passed on. The buffer
    // lives on this stack frame, so a sink that needs the text later has to copy it.
    return sink ? sink(buffer, length) : 0;
}

int scanFromCharSourceInto(const CharSource& source, const char* format,
                           const std::vector<ScanTarget>& targets)
{
    if (!format || !*format || !source)
        return 0;

    // One conversion of the format with the character that closes it in the input. "%d.%s" becomes
    // {d, '.'} and {s, -1}.
    struct Field {
        char conversion;
        int delimiter;   // -1: the field ends at a blank or a tab
    };
    std::vector<Field> fields;
    // The whole format is taken apart before any input is read, so a bad format consumes nothing
    // from the source. Text that does not directly follow a conversion is skipped, and conversions
    // after the tenth are ignored.
    for (const char* p = format; *p && fields.size() < 10;) {
        if (*p != '%') {
            ++p;
            continue;
        }
        const char conversion = p[1];
        // This check has to come before p[2] is read: with a lone "%" at the end p[1] is the
        // terminator, and p[2] would lie behind the string.
        if (conversion != 'd' && conversion != 's' && conversion != 'c')
            return 0;   // unknown conversion, or "%" at the end
        const char next = p[2];
        if (next == '\0' || next == '%') {
            fields.push_back({conversion, -1});
            p += 2;
        } else {
            // Stored as an unsigned value, so a byte above 127 can never turn negative and be
            // mistaken for the -1 mark.
            fields.push_back({conversion, static_cast<unsigned char>(next)});
            p += 3;
        }
    }
    if (fields.empty())
        return 0;

    const int total = int(fields.size());
    std::size_t nextTarget = 0;
    // Hands out the targets in order, one after the other. A target of the wrong kind or with a
    // null pointer is not skipped but ends the read, so a number can never be written through a
    // pointer meant for a letter or a word.
    const auto take = [&](ScanTarget::Kind kind) -> const ScanTarget* {
        if (nextTarget >= targets.size() || targets[nextTarget].kind != kind
            || !targets[nextTarget].ptr)
            return nullptr;
        return &targets[nextTarget++];
    };

    int count = 0;
    // Tells whether the current field has received a character yet. Delimiters before the first
    // one close nothing, so leading blanks and repeated delimiters are passed over.
    bool started = false;
    int* number = nullptr;
    char* word = nullptr;
    std::size_t wordLength = 0, wordCapacity = 0;

    // Reads one character at a time until a line feed, until the last field is closed, or until a
    // character does not fit its field. With "%d.%d" the input "12.7" and a line feed stores 12 at
    // the dot and 7 at the line feed, and returns 2. The character that ends the read has been
    // taken from the source and is not given back.
    for (;;) {
        const char ch = source();
        // count stays below the number of fields here, because the loop returns at its end as soon
        // as the two are equal.
        const Field& field = fields[std::size_t(count)];
        const bool blank = ch == ' ' || ch == '\t';
        // A carriage return or line feed closes a field whatever its delimiter is. A blank does so
        // only for a field without a delimiter of its own; in the others it is an unfit character
        // and ends the read.
        const bool ends = (field.delimiter >= 0 ? static_cast<unsigned char>(ch) == field.delimiter
                                                : blank)
                          || ch == '\r' || ch == '\n';
        if (ends) {
            if (started) {
                ++count;
                started = false;
                number = nullptr;
                word = nullptr;
            }
            // The line feed ends the read even when fields are still open, so the result may be
            // less than the number of conversions.
            if (ch == '\n')
                return count;
        } else {
            const bool digit = ch >= '0' && ch <= '9';
            const bool letter = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z');
            switch (field.conversion) {
            case 'd': {
                if (!digit)
                    return count;
                const int value = ch - '0';
                if (!started) {
                    const ScanTarget* t = take(ScanTarget::Number);
                    if (!t)
                        return count;
                    // The number is built up directly in the caller's variable. When the read
                    // breaks off in the middle of it, the digits so far remain there although the
                    // field is not counted, so only the first fields, as many as the result says,
                    // may be relied on.
                    number = static_cast<int*>(t->ptr);
                    *number = value;
                    started = true;
                } else {
                    // Tested before multiplying, since overflow of an int is undefined. With
                    // 214748364 stored, a 7 still fits and gives 2147483647, while for an 8 the
                    // bound is 214748363 and the digit is refused.
                    if (*number > (INT_MAX - value) / 10)
                        return count;   // would not fit an int
                    *number = *number * 10 + value;
                }
                break;
            }
            case 's': {
                if (!letter)
                    return count;
                if (!started) {
                    const ScanTarget* t = take(ScanTarget::Word);
                    // A word needs room for at least one letter and its terminator.
                    if (!t || t->capacity < 2)
                        return count;
                    word = static_cast<char*>(t->ptr);
                    wordCapacity = t->capacity;
                    wordLength = 0;
                    started = true;
                }
                // One place is kept for the terminator: a capacity of 4 takes three letters, and a
                // fourth ends the read without counting the word.
                if (wordLength + 1 >= wordCapacity)
                    return count;   // word longer than its buffer
                word[wordLength++] = ch;
                word[wordLength] = '\0';   // always terminated, even if the read ends here
                break;
            }
            default: {   // 'c'
                if (!letter)
                    return count;
                const ScanTarget* t = take(ScanTarget::Letter);
                if (!t)
                    return count;
                *static_cast<char*>(t->ptr) = ch;
                started = true;
                break;
            }
            }
        }
        // Only a closing character raises count, so a last field is not complete until its
        // delimiter, a blank or a line end has been read; the end of the digits alone is not
        // enough.
        if (count == total)
            return count;
    }
}

// ---- Numbers, waiting, addresses --------------------------------------

bool toIntChecked(const QString& text, int& receiver)
{
    // Base 10 is fixed, so "010" is ten and not an octal eight. On failure the receiver keeps its
    // old value, which lets callers set a default beforehand.
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    if (ok)
        receiver = value;
    return ok;
}

void waitWithEvents(int milliseconds)
{
    if (milliseconds <= 0)
        return;
    // A timer on the monotonic clock: no end lost at midnight, no busy loop.
    QEventLoop loop;
    // Events of every kind, user input included, are handled while this waits. Slots may therefore
    // run and change state before it returns, or call the waiting code again.
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::AllEvents);
}

QString firstIpv4Address()
{
    // The first IPv4 address in the order Qt lists them is taken, and loopback addresses are not
    // filtered out. With no IPv4 address the result is a null string.
    const QList<QHostAddress> addresses = QNetworkInterface::allAddresses();
    for (const QHostAddress& address : addresses) {
        if (address.protocol() == QAbstractSocket::IPv4Protocol)
            return address.toString();
    }
    return QString();
}

int checkIpPort(const QString& address, const QString& port)
{
    const QStringList pieces = splitText(address, QStringLiteral("."));
    if (pieces.size() != 4)
        return -1;
    // An empty piece, as in "1..2.3", is no number and fails like one above 255.
    for (const QString& piece : pieces) {
        int value = -1;
        if (!toIntChecked(piece, value) || value < 0 || value > 255)
            return -1;
    }
    int portValue = -1;
    if (!toIntChecked(port, portValue) || portValue < 0 || portValue > 65535)
        return -1;
    // The answer is 1 or -1 and never 0, so it must not be tested as a bool: -1 would count as
    // true.
    return 1;
}

// ---- Paths, files and folders ------------------------------------------

bool removeFile(const QString& path)
{
    return !path.isEmpty() && QFile::remove(path);
}

bool fileExists(const QString& path)
{
    return !path.isEmpty() && QFile::exists(path);
}

QStringList findFiles(const QDir& folder, const QString& pattern, const QString& text,
                      Qt::CaseSensitivity sensitivity)
{
    // Results carry the folder's path as it was given, so a relative folder yields relative paths.
    // Links to files are left out.
    const QString base = withSlash(folder.path());
    const QStringList names = folder.entryList(QStringList{pattern}, QDir::Files | QDir::NoSymLinks);
    QStringList result;
    for (const QString& name : names) {
        // Without a text to look for, the name alone decides and the file is never opened.
        if (text.isEmpty()) {
            result.append(base + name);
            continue;
        }
        QFile file(folder.absoluteFilePath(name));
        // A file that cannot be opened is passed over silently, so a missing result does not prove
        // that the text is absent.
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        QTextStream in(&file);
        in.setCodec("UTF-8");
        while (!in.atEnd()) {
            // The search goes line by line: a text that spans a line break is not found. The first
            // hit ends the reading, so a file is listed once however often it matches.
            if (in.readLine().contains(text, sensitivity)) {
                result.append(base + name);
                break;
            }
        }
    }
    return result;
}

QStringList findFilesRecursive(const QString& folderPath, const QString& pattern, bool recursive)
{
    const QString path = withSlash(folderPath);
    QStringList result;
    // Subfolders are searched first, so files from deeper levels stand in the result before those
    // of the folder itself.
    if (recursive) {
        const QStringList subfolders = QDir(path).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        for (const QString& sub : subfolders)
            result += findFilesRecursive(path + sub, pattern, true);
    }
    result += findFiles(QDir(path), pattern, QString(), Qt::CaseSensitive);
    return result;
}

QString folderOfFilePath(const QString& path)
{
    if (path.isEmpty())
        return QString();
    // File or folder is told from the text alone, without looking at the disk: a dot after the
    // last slash makes it a file. "/a/b.txt" gives "/a/", but "/a/b" and "/a.d/b" come back whole,
    // as folders. Without a slash the result is null.
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    if (slash < 0)
        return QString();
    if (dot < 0)
        return path;
    if (slash < dot)
        return path.left(slash + 1);
    return path;
}

QString fileNameOfPath(const QString& path)
{
    if (path.isEmpty())
        return QString();
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash < 0)
        return path;
    // A path that ends in a slash has an empty file name.
    return path.mid(slash + 1);
}

QString parentFolderOf(const QString& folderPath)
{
    if (folderPath.isEmpty())
        return QString();
    // The slash is added first so that "/a/b" and "/a/b/" both give "/a/".
    const QString path = withSlash(folderPath);
    const int last = path.size() - 1;
    const int before = path.lastIndexOf(QLatin1Char('/'), last - 1);
    // For "/" the search above starts at -1, which Qt takes as the last character, and finds the
    // root's own slash; the test on last catches that case. The root and a single name such as "a"
    // have no parent here.
    if (last < 1 || before < 0)
        return QString();
    return path.left(before + 1);
}

bool copyFileOver(const QString& source, const QString& target)
{
    if (!QFile::exists(source))
        return false;
    // Copying a file onto itself would delete it first.
    const QString sourceFile = QFileInfo(source).canonicalFilePath();
    if (QFileInfo::exists(target) && QFileInfo(target).canonicalFilePath() == sourceFile)
        return true;
    if (QFile::exists(target)) {
        const QFile::Permissions permissions = QFile::permissions(target);
        // Some systems, Windows among them, refuse to delete a read-only file, so it is made
        // writable first.
        if (!(permissions & QFile::WriteUser))
            QFile::setPermissions(target, permissions | QFile::WriteUser | QFile::WriteOwner);
        QFile::remove(target);
    }
    if (!QFile::exists(target)) {
        const QString folder = folderOfFilePath(target);
        QDir().mkpath(folder);
        GF_TRACE_VALUE("tmpDstString", folder);
    }
    // QFile::copy never overwrites: when the old target could not be removed above, this returns
    // false.
    return QFile::copy(source, target);
}

void copyFolder(const QDir& source, const QDir& target, bool recursive)
{
    const QString s = withSlash(source.absolutePath());
    const QString d = withSlash(target.absolutePath());
    QDir().mkdir(d);
    if (recursive) {
        // A target inside the source is not walked into again.
        const QString targetCanonical = QFileInfo(d).canonicalFilePath();
        const QStringList subfolders = QDir(s).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        for (const QString& sub : subfolders) {
            if (!targetCanonical.isEmpty() && QFileInfo(s + sub).canonicalFilePath() == targetCanonical)
                continue;
            copyFolder(QDir(s + sub), QDir(d + sub), true);
        }
    }
    // Links and hidden files are not listed by findFiles and so are not copied. A file that fails
    // to copy does not stop the others, and the caller is not told.
    const QStringList files = findFiles(QDir(s), QStringLiteral("*"), QString());
    for (const QString& file : files)
        copyFileOver(file, d + fileNameOfPath(file));
}

// ---- Media conversion ----------------------------------------------------

bool ConvertImage(const QString& source, const QRect& rect, const QString& target, const QSize& size)
{
    if (source.isEmpty()) {
        GF_TRACE();
        return false;
    }
    if (target.isEmpty()) {
        GF_TRACE();
        return false;
    }
    QImage image;
    image.load(source);
    // When the source could not be loaded the image is null and stays so through cropping and
    // scaling, and save then returns false. Where rect reaches beyond the image, copy fills the
    // rest with zero pixels.
    const QImage part = rect == image.rect() ? image : image.copy(rect);
    // The part is stretched to exactly the given size, whatever its own proportions are.
    const QImage scaled = part.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return scaled.save(target);
}

bool ConvertVideo(const QString& source, const QRect& rect, const QString& target, const QSize& size)
{
    if (source.isEmpty()) {
        GF_TRACE();
        return false;
    }
    if (target.isEmpty()) {
        GF_TRACE();
        return false;
    }
    // The encoder is looked for below the application folder, not on the system's search path.
    const QString tools = withSlash(platform::appDirPath()) + QStringLiteral("Tools/");
    const QString encoder = QStringLiteral("mencoder");
    const QStringList found = findFilesRecursive(tools, encoder, true);
    if (found.isEmpty()) {
        GF_TRACE_VALUE("tmpFindFiles.count()", QString::number(found.size()));
        GF_TRACE_VALUE("tmpString", tools);
        return false;
    }
    const QString program = tools + encoder;
    GF_TRACE_VALUE("program", program);

    // Each option and its value are separate arguments: there is no command
    // line that a shell would split.
    const QStringList arguments{
        source,
        QStringLiteral("-oac"), QStringLiteral("mp3lame"),
        QStringLiteral("-lameopts"), QStringLiteral("aq=3:abr:br=128"),
        QStringLiteral("-srate"), QStringLiteral("44100"),
        QStringLiteral("-ovc"), QStringLiteral("lavc"),
        QStringLiteral("-lavcopts"), QStringLiteral("vcodec=mpeg4:vbitrate=1200"),
        QStringLiteral("-fourcc"), QStringLiteral("DX50"),
        QStringLiteral("-vf"),
        QStringLiteral("crop=%1:%2:%3:%4,scale=%5:%6,harddup")
            .arg(rect.width()).arg(rect.height()).arg(rect.left()).arg(rect.top())
            .arg(size.width()).arg(size.height()),
        QStringLiteral("-ofps"), QStringLiteral("30"),
        QStringLiteral("-o"), target,
    };
    // Detached: nobody reads the encoder's output, so it must not go to a
    // pipe that fills up and stalls it.
    platform::startDetached(program, arguments);
    return false;
}

// ---- Type codes and UI component paths -----------------------------------

namespace {

// One UI component: the name it is looked up by, regardless of case, its path in the component
// tree, and its numeric type.
struct UiComponent {
    const char* name;
    const char* path;
    int code;
};

// Names must stay unique regardless of case, as the first match wins. Paths have one or two levels
// below "/", which is what the path functions further down are built for. The desktop's 9 is also
// written out in uiTypeOfName, getCurComType and parentUiTypeOfPath and has to change together
// with its row.
const UiComponent kUiComponents[] = {
    {"Desktop", "/", 9},
    {"SetBar", "/SetBar", 10},
    {"Maintenance", "/SetBar/Maintenance", 11},
    {"Debugging", "/SetBar/Debugging", 12},
    {"Configuration", "/SetBar/Configuration", 13},
    {"ThemeSetting", "/SetBar/ThemeSetting", 14},
    {"DataMonitor", "/SetBar/DataMonitor", 15},
    {"Back", "/SetBar/Back", 16},
    {"FuncInfo", "/FuncInfo", 17},
    {"Floor", "/FuncInfo/Floor", 18},
    {"Arrow", "/FuncInfo/Arrow", 19},
    {"Function", "/FuncInfo/Function", 20},
    {"MultiMedia", "/MultiMedia", 21},
    {"Video", "/MultiMedia/Video", 22},
    {"Image", "/MultiMedia/Image", 23},
    {"MediaCtrlBar", "/MultiMedia/MediaCtrlBar", 24},
    {"Audio", "/MultiMedia/Audio", 25},
    {"Phone", "/MultiMedia/Phone", 26},
    {"TextBulletin", "/TextBulletin", 27},
    {"Text", "/TextBulletin/Text", 28},
    {"IntegratedInfo", "/IntegratedInfo", 29},
    {"Logo", "/IntegratedInfo/Logo", 30},
    {"Weather", "/IntegratedInfo/Weather", 31},
    {"Time", "/IntegratedInfo/Time", 32},
    {"NamePlate", "/IntegratedInfo/NamePlate", 33},
    {"ButtonOperate", "/ButtonOperate", 34},
    {"FloorBtn", "/ButtonOperate/FloorBtn", 35},
    {"PhoneBtn", "/ButtonOperate/PhoneBtn", 36},
    {"EmergencyBtn", "/ButtonOperate/EmergencyBtn", 37},
    {"OpenBtn", "/ButtonOperate/OpenBtn", 38},
    {"CloseBtn", "/ButtonOperate/CloseBtn", 39},
    {"SetBtn", "/ButtonOperate/SetBtn", 40},
    {"DisabilityBtn", "/ButtonOperate/DisabilityBtn", 41},
};

// The result points into the constant table, so it stays valid for the whole run and must not be
// freed; an unknown name gives nullptr.
const UiComponent* componentNamed(const QString& name)
{
    for (const UiComponent& c : kUiComponents) {
        if (name.compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0)
            return &c;
    }
    return nullptr;
}

QString componentNameOfPath(const QString& path)
{
    // Everything after the second slash, or after the first when there is only one: "/SetBar/Back"
    // gives "Back" and "/SetBar" gives "SetBar". A third level stays in the name, "/A/B/C" giving
    // "B/C", which no table row matches.
    const int first = path.indexOf(QLatin1Char('/'));
    const int second = path.indexOf(QLatin1Char('/'), first + 1);
    return second >= 0 ? path.mid(second + 1) : path.mid(first + 1);
}

QString extensionOf(const QString& path)
{
    // The dot is part of the result, so comparisons have to include it. It is searched in the
    // whole path: "/a.b/c" gives ".b/c", which is no known type.
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : path.mid(dot);
}

} // namespace

int getBasicUiType(const QString& typeName)
{
    if (typeName.isEmpty()) {
        GF_TRACE();
        return 0;
    }
    // The code is the position plus one, from 1 for "enum" to 6 for "map", so a new name belongs
    // at the end, with the loop bound raised. Unlike component names, these are compared with
    // regard to case.
    static const char* const names[] = {"enum", "bool", "string", "num", "file", "map"};
    for (int i = 0; i < 6; ++i) {
        if (typeName == QLatin1String(names[i]))
            return i + 1;
    }
    return 0;
}

int fileTypeOfPath(const QString& path)
{
    const QString ext = extensionOf(path);
    if (ext.isEmpty())
        return 0;
    // These codes overlap with those of the UI components: 9 is ".mdp" here and the desktop there.
    // A code only has a meaning together with the function it came from.
    static const struct {
        const char* ext;
        int code;
    } kinds[] = {{".xml", 5}, {".ui", 8}, {".mdp", 9}, {".stc", 10}, {".sto", 11}, {".rc", 12}};
    for (const auto& kind : kinds) {
        if (ext.compare(QLatin1String(kind.ext), Qt::CaseInsensitive) == 0)
            return kind.code;
    }
    return 0;
}

QString resourcePrefixOfPath(const QString& path)
{
    if (path.isEmpty())
        return QString();
    // ":/" is the root of Qt's resource system; only ".xml" paths, in any case, get it.
    if (extensionOf(path).compare(QLatin1String(".xml"), Qt::CaseInsensitive) == 0)
        return QStringLiteral(":/");
    return QString();
}

int solutionItemType(SolutionItem& item)
{
    if (item.typeName.compare(QLatin1String("Solution"), Qt::CaseInsensitive) == 0) {
        // The item itself is changed here, not just classified. The extension is added only when
        // it is nowhere in the path, so a second call adds nothing more.
        if (!item.projectPath.contains(QLatin1String(".vmqpro")))
            item.projectPath += QLatin1String(".vmqpro");
        return 7;
    }
    if (item.typeName.compare(QLatin1String("File"), Qt::CaseInsensitive) == 0)
        return fileTypeOfPath(item.filePath);
    return 0;
}

QString uiPathOfName(const QString& name)
{
    // Null and empty mean different things: a null name has no path, while an empty but not null
    // one stands for the desktop and gives "/". An unknown name gives a null string as well.
    if (name.isNull())
        return QString();
    if (name.isEmpty())
        return QStringLiteral("/");
    const UiComponent* c = componentNamed(name);
    return c ? QString::fromLatin1(c->path) : QString();
}

int uiTypeOfName(const QString& name)
{
    // The same distinction as in uiPathOfName: null gives 0, empty gives the desktop's code.
    if (name.isNull())
        return 0;
    if (name.isEmpty())
        return 9;
    const UiComponent* c = componentNamed(name);
    return c ? c->code : 0;
}

QString getCurComName(const QString& path)
{
    // The desktop needs its own case because componentNameOfPath would give an empty name for "/".
    if (path == QLatin1String("/")) {
        GF_TRACE_VALUE("ComPath", path);
        return QStringLiteral("Desktop");
    }
    if (!path.contains(QLatin1Char('/'))) {
        GF_TRACE();
        // Empty but not null, a difference that uiPathOfName and uiTypeOfName act on.
        return QLatin1String("");
    }
    return componentNameOfPath(path);
}

int getCurComType(const QString& path)
{
    if (path == QLatin1String("/"))
        return 9;
    // componentNameOfPath would return a text without a slash whole, so a bare "SetBar" would pass
    // as a path; it is refused here.
    if (!path.contains(QLatin1Char('/'))) {
        GF_TRACE();
        return 0;
    }
    return uiTypeOfName(componentNameOfPath(path));
}

QString parentUiPath(const QString& path)
{
    // "/SetBar/Back" gives "/SetBar", and "/SetBar" gives "/". The desktop has no parent and gives
    // an empty string, while a text that is no path gives a null one.
    const int first = path.indexOf(QLatin1Char('/'));
    if (first < 0)
        return QString();
    const int second = path.indexOf(QLatin1Char('/'), first + 1);
    if (second < 0)
        return first == path.size() - 1 ? QLatin1String("") : QStringLiteral("/");
    // The cut is at the second slash, so a deeper path also gives its first level and not the
    // level directly above.
    return path.mid(first, second - first);
}

int parentUiTypeOfPath(const QString& path)
{
    // Follows the same cases as parentUiPath, with codes for paths: "/" gives 8, "/SetBar" gives 9
    // for the desktop, and "/SetBar/Back" gives 10.
    const int first = path.indexOf(QLatin1Char('/'));
    if (first < 0)
        return 0;
    const int second = path.indexOf(QLatin1Char('/'), first + 1);
    if (second < 0)
        return first == path.size() - 1 ? 8 : 9;
    // Only the name between the two slashes is looked up: in "/SetBar/Back" they stand at 0 and 7,
    // which leaves the six letters of "SetBar". A first level that is not in the table gives 0.
    return uiTypeOfName(path.mid(first + 1, second - first - 1));
}
