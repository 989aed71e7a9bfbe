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

// The page of a web archive as text: the HTML part (the one the archive
// names as its start, else the first), transfer encoding undone, read in
// its charset. Pictures and other parts the page refers to by location or
// content id are folded into the page as data URLs so it shows on its own.
// Nothing when the data holds no HTML part.
std::optional<QString> mhtPage(const QByteArray& data);

// The page as UTF-8 bytes, with its charset declaration saying so (added
// when the page has none).
QByteArray htmlAsUtf8(const QString& html);

} // namespace docconv
