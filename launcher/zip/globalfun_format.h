#pragma once
// Bounded formatted output to sinks and formatted input from a character
// source.

#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

using CharSink = std::function<bool(char)>;
using BlockSink = std::function<int(const char*, int)>;
using CharSource = std::function<char()>;

// Formats like printf (at most 1023 characters; longer results are cut) and
// hands the characters to the sink one by one until it refuses one. Returns
// how many it accepted.
int printToCharSink(const CharSink& sink, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Formats like printf (cut at 1023 characters) and hands the text to the
// sink in one call; returns the sink's result.
int printToBlockSink(const BlockSink& sink, const char* format, ...) __attribute__((format(printf, 2, 3)));

// A variable that scanFromCharSource fills: an int for "%d", a character
// buffer of known size for "%s", one character per letter for "%c".
struct ScanTarget
{
    enum Kind { Number, Word, Letter };
    Kind kind;
    void* ptr;
    std::size_t capacity; // Word: bytes in the buffer, terminating zero included

    static ScanTarget number(int* p) { return {Number, p, 0}; }
    static ScanTarget word(char* p, std::size_t capacity) { return {Word, p, capacity}; }
    static ScanTarget letter(char* p) { return {Letter, p, 1}; }
};

int scanFromCharSourceInto(const CharSource& source, const char* format, const std::vector<ScanTarget>& targets);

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
    return scanFromCharSourceInto(source, format, {globalfun_detail::toScanTarget(std::forward<Args>(args))...});
}
