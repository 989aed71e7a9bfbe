#include "docconv/DocConvert.h"
#include "docconv/MhtArchive.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>

namespace docconv {
namespace {

// Writer's own filters, so that a file the word processor would open in
// another of its programs (a picture in Draw) is refused, not converted.
const QString kHtmlFilter = QStringLiteral("HTML (StarWriter):EmbedImages");
const QString kRtfFilter = QStringLiteral("Rich Text Format");

bool isArchive(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) && looksLikeMimeArchive(f.read(64 * 1024 + 4096));
}

// What the word processor is given must say by its first bytes that it is a
// document: an Office Open XML or OpenDocument package, a Word file, RTF or
// a web page or XML document (sites save resumes as ".doc" in both). Any
// other bytes it would take as plain text and "convert".
bool looksLikeDocument(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = f.read(4096);
    if (head.startsWith("PK\x03\x04") || head.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1")
        || head.startsWith("{\\rtf"))
        return true;
    QByteArray text = head;
    if (text.startsWith("\xEF\xBB\xBF"))
        text = text.mid(3);
    text = text.trimmed().toLower();
    return text.startsWith("<") && (text.contains("<html") || text.startsWith("<?xml") || text.contains("<!doctype"));
}

bool saveAtomically(const QString& target, const QByteArray& content)
{
    QSaveFile out(target);
    return out.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && out.write(content) == content.size()
           && out.commit();
}

bool convertArchive(const QString& source, const QString& target, Format format, const OfficeOptions& options,
                    bool* timedOut)
{
    QFile f(source);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // The archive, its decoded parts and the page with the parts folded in
    // are all in memory at once: an archive too large for the bound is
    // refused before it is read.
    const qint64 budget = options.memoryBytes > 0 ? options.memoryBytes : kMhtMemoryBytes;
    if (f.size() > budget / kMhtMemoryFactor) {
        qDebug() << "docconv: refused a web archive too large to read within" << budget << "bytes:" << source;
        return false;
    }
    MhtStatus status = MhtStatus::Ok;
    const std::optional<QString> page = mhtPage(f.readAll(), &status, budget);
    if (!page) {
        if (status == MhtStatus::TooLarge)
            qDebug() << "docconv: refused a web archive whose page or parts would not fit in memory:" << source;
        return false;
    }
    const QByteArray html = htmlAsUtf8(*page);
    if (format == Format::Html)
        return saveAtomically(target, html);

    // RTF: the page goes through the word processor, loaded as a Writer
    // document.
    QTemporaryDir work;
    const QString pagePath = work.filePath(QStringLiteral("page.html"));
    if (!work.isValid() || !saveAtomically(pagePath, html))
        return false;
    return runOffice({pagePath, target, QStringLiteral("rtf"), kRtfFilter, QStringLiteral("HTML (StarWriter)")},
                     options, timedOut);
}

} // namespace

bool convertDocument(const QString& source, const QString& target, Format format, const OfficeOptions& options,
                     bool* timedOut)
{
    if (timedOut)
        *timedOut = false;
    if (source.isEmpty() || target.isEmpty())
        return false;
    const QFileInfo info(source);
    if (!info.isFile() || !info.isReadable())
        return false;
    if (isArchive(source))
        return convertArchive(source, target, format, options, timedOut);
    if (!looksLikeDocument(source)) {
        qDebug() << "docconv: not a document:" << source;
        return false;
    }
    if (format == Format::Html)
        return runOffice({source, target, QStringLiteral("html"), kHtmlFilter, {}}, options, timedOut);
    return runOffice({source, target, QStringLiteral("rtf"), kRtfFilter, {}}, options, timedOut);
}

} // namespace docconv
