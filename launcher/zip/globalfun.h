#pragma once
// Shared helpers of the launcher's source tree: text splitting, geometry,
// bounded formatted input and output, waiting, addresses, paths and files,
// media conversion, and the fixed type codes of UI components.

#include <QDir>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

// ---- Text --------------------------------------------------------------

// Splits at every occurrence of the separator; no empty piece after a final
// separator, an empty text gives no piece.
QStringList splitText(const QString& text, const QString& separator);

// ---- Geometry ----------------------------------------------------------

// Brings an angle (radians) into [0, 2π].
double normalizeAngle(double angle);
// The rectangle as it lies in the frame after a turn by 90, 180 or 270
// degrees; all zeros for any other angle or an empty rectangle.
QRectF rotateRectInFrame(const QSizeF& frame, const QRectF& rect, int angle);
// The two mirror flags after a turn by 90, 180 or 270 degrees.
std::pair<int, int> rotateFlipFlags(int first, int second, int angle);

// ---- Formatted output and input --------------------------------------

using CharSink = std::function<bool(char)>;
using BlockSink = std::function<int(const char*, int)>;
using CharSource = std::function<char()>;

// Formats like printf (at most 1023 characters; longer results are cut) and
// hands the characters to the sink one by one until it refuses one. Returns
// how many it accepted.
int printToCharSink(const CharSink& sink, const char* format, ...)
    __attribute__((format(printf, 2, 3)));
// Formats like printf (cut at 1023 characters) and hands the text to the
// sink in one call; returns the sink's result.
int printToBlockSink(const BlockSink& sink, const char* format, ...)
    __attribute__((format(printf, 2, 3)));

// A variable that scanFromCharSource fills: an int for "%d", a character
// buffer of known size for "%s", one character per letter for "%c".
struct ScanTarget {
    enum Kind { Number, Word, Letter };
    Kind kind;
    void* ptr;
    std::size_t capacity;   // Word: bytes in the buffer, terminating zero included

    static ScanTarget number(int* p) { return {Number, p, 0}; }
    static ScanTarget word(char* p, std::size_t capacity) { return {Word, p, capacity}; }
    static ScanTarget letter(char* p) { return {Letter, p, 1}; }
};

int scanFromCharSourceInto(const CharSource& source, const char* format,
                           const std::vector<ScanTarget>& targets);

namespace globalfun_detail {
template <typename>
inline constexpr bool unsupported = false;

template <typename T>
ScanTarget toScanTarget(T&& arg)
{
    using D = std::remove_cv_t<std::remove_reference_t<T>>;
    if constexpr (std::is_same_v<D, ScanTarget>)
        return arg;
    else if constexpr (std::is_array_v<D> && std::is_same_v<std::remove_extent_t<D>, char>)
        return ScanTarget::word(arg, std::extent_v<D>);
    else if constexpr (std::is_same_v<D, int*>)
        return ScanTarget::number(arg);
    else if constexpr (std::is_same_v<D, char*>)
        return ScanTarget::letter(arg);
    else
        static_assert(unsupported<T>, "scan targets: int*, char arrays, char* or ScanTarget");
}
} // namespace globalfun_detail

// Reads "%d", "%s" and "%c" fields from the source, character by character
// (a source should give '\0' once it has nothing more). The receiving
// variables follow the format: int* for "%d", a char array (its size bounds
// the word) or ScanTarget::word for "%s", one char* per letter for "%c".
// Returns the number of fields filled; a word too long for its buffer, a
// number too large for an int or a missing or wrong variable ends the read.
template <typename... Args>
int scanFromCharSource(const CharSource& source, const char* format, Args&&... args)
{
    return scanFromCharSourceInto(
        source, format, {globalfun_detail::toScanTarget(std::forward<Args>(args))...});
}

// ---- Numbers, waiting, addresses --------------------------------------

// Decimal conversion; the receiver is written only on success.
bool toIntChecked(const QString& text, int& receiver);
// Waits the given time while the calling thread's events are processed.
void waitWithEvents(int milliseconds);
// The first IPv4 address of the machine's interfaces; null when none.
QString firstIpv4Address();
// 1 for a dotted IPv4 address and a port in range, else -1.
int checkIpPort(const QString& address, const QString& port);

// ---- Paths, files and folders ------------------------------------------

bool removeFile(const QString& path);
bool fileExists(const QString& path);
// Files of one folder matching the name pattern; with a content text only
// those having a line that contains it. Paths are the folder's path + name.
QStringList findFiles(const QDir& folder, const QString& pattern, const QString& text,
                      Qt::CaseSensitivity sensitivity = Qt::CaseSensitive);
// As findFiles, walking the subfolders first when recursive.
QStringList findFilesRecursive(const QString& folderPath, const QString& pattern, bool recursive);
QString folderOfFilePath(const QString& path);
QString fileNameOfPath(const QString& path);
QString parentFolderOf(const QString& folderPath);
// Copies a file over a target (a read-only target included), creating the
// target's folder; false when the source is missing or the copy failed.
bool copyFileOver(const QString& source, const QString& target);
void copyFolder(const QDir& source, const QDir& target, bool recursive);

// ---- Media conversion ----------------------------------------------------

// Crops (unless the rectangle is the whole picture), scales to the size and
// saves in the format of the target's suffix; the result of the save.
bool ConvertImage(const QString& source, const QRect& rect, const QString& target, const QSize& size);
// Starts the outside encoder "Tools/mencoder" of the application folder to
// crop, scale and re-encode a video; it runs on by itself. Always false.
bool ConvertVideo(const QString& source, const QRect& rect, const QString& target, const QSize& size);

// ---- Type codes and UI component paths -----------------------------------

struct SolutionItem {
    QString typeName;
    QString filePath;
    QString text;
    QString projectPath;
};

int getBasicUiType(const QString& typeName);
int fileTypeOfPath(const QString& path);
QString resourcePrefixOfPath(const QString& path);
int solutionItemType(SolutionItem& item);
QString uiPathOfName(const QString& name);
int uiTypeOfName(const QString& name);
QString getCurComName(const QString& path);
int getCurComType(const QString& path);
QString parentUiPath(const QString& path);
int parentUiTypeOfPath(const QString& path);
