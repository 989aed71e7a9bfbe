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

bool saveAtomically(const QString& target, const QByteArray& content)
{
    QSaveFile out(target);
    return out.open(QIODevice::WriteOnly) && out.write(content) == content.size() && out.commit();
}

bool convertArchive(const QString& source, const QString& target, Format format, const OfficeOptions& options)
{
    QFile f(source);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    MhtStatus status = MhtStatus::Ok;
    const std::optional<QString> page = mhtPage(f.readAll(), &status);
    if (!page) {
        if (status == MhtStatus::TooLarge)
            qDebug() << "docconv: refused a web archive whose page would be many times its size:" << source;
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
                     options);
}

} // namespace

bool convertDocument(const QString& source, const QString& target, Format format, const OfficeOptions& options)
{
    if (source.isEmpty() || target.isEmpty())
        return false;
    const QFileInfo info(source);
    if (!info.isFile() || !info.isReadable())
        return false;
    if (isArchive(source))
        return convertArchive(source, target, format, options);
    if (format == Format::Html)
        return runOffice({source, target, QStringLiteral("html"), kHtmlFilter, {}}, options);
    return runOffice({source, target, QStringLiteral("rtf"), kRtfFilter, {}}, options);
}

} // namespace docconv
