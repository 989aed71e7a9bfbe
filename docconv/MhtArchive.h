#pragma once
#include <QByteArray>
#include <QString>
#include <optional>

// Reading of MIME web archives (".mht"): a mail-style message whose HTML
// part is the page and whose other parts are the page's pictures and files.
namespace docconv {

// True when the data begins with a message header whose content type is a
// multipart or an HTML body, i.e. it is a web archive rather than a document
// for the word processor.
bool looksLikeMimeArchive(const QByteArray& data);

enum class MhtStatus {
    Ok,
    NotAnArchive, // no message header naming a multipart or HTML body
    NoPage,       // no HTML part
    TooLarge,     // the page with its parts folded in would be many times the archive,
                  // or the parts would not fit in the memory bound
};

// The memory a web archive's conversion may take, and how many times the
// archive's size its reading takes at most (the archive, its decoded parts,
// the parts as data URLs and the page, in 16-bit text).
constexpr qint64 kMhtMemoryBytes = qint64(1) << 30;
constexpr qint64 kMhtMemoryFactor = 8;

// The page of a web archive as text: the HTML part (the one the archive
// names as its start, else the first), transfer encoding undone, read in
// its charset. Pictures and other parts the page refers to by location or
// content id are folded into the page as data URLs so it shows on its own.
// Nothing when the data holds no HTML part, and when the page would be
// more than a few times the archive's size (an archive that names a large
// part over and over); `status` says which.
// Parts are counted against memoryBytes as they are found, before they are
// decoded: one that would not fit ends the reading with TooLarge.
std::optional<QString> mhtPage(const QByteArray& data, MhtStatus* status = nullptr,
                               qint64 memoryBytes = kMhtMemoryBytes);

// The page as UTF-8 bytes, with its charset declaration saying so (added
// when the page has none).
QByteArray htmlAsUtf8(const QString& html);

} // namespace docconv
