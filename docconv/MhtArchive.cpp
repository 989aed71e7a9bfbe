#include "docconv/MhtArchive.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QRegularExpression>
#include <QTextCodec>
#include <QUrl>

namespace docconv {
namespace {

// Header blocks larger than this are no archive header: a guard for the
// quick test on arbitrary files.
constexpr int kMaxHeaderBytes = 64 * 1024;
// Nesting deeper than any real archive: guards the recursion.
constexpr int kMaxDepth = 16;
// The page may be this many times the archive's size, plus the slack below:
// room for pictures used more than once, while an archive that names one
// large part many times is refused instead of multiplied.
constexpr qint64 kPageFactor = 4;
constexpr qint64 kPageSlack = 1024 * 1024;

// The bytes from `from` on, without a copy: parts are looked at in place,
// so nesting costs no memory of its own. Valid while `data` is.
QByteArray viewOf(const QByteArray& data, int from, int size)
{
    return QByteArray::fromRawData(data.constData() + from, size);
}

struct Header
{
    bool ok = false;
    QMap<QByteArray, QByteArray> fields; // lower-case name -> unfolded value
    int bodyStart = 0;
};

bool isFieldNameChar(char c)
{
    return c > 32 && c < 127 && c != ':';
}

QByteArray stripCr(QByteArray line)
{
    if (line.endsWith('\r'))
        line.chop(1);
    return line;
}

// Reads the header lines from `from` up to the first empty line. A message
// that ends inside its header has an empty body.
Header readHeader(const QByteArray& data, int from, int limit)
{
    Header h;
    QByteArray lastName;
    int pos = from;
    while (pos < data.size()) {
        if (pos - from > limit)
            return h;
        const int nl = data.indexOf('\n', pos);
        const int end = nl < 0 ? data.size() : nl;
        const QByteArray line = stripCr(data.mid(pos, end - pos));
        pos = nl < 0 ? data.size() : nl + 1;
        if (line.isEmpty()) {
            h.bodyStart = pos;
            h.ok = true;
            return h;
        }
        if (line[0] == ' ' || line[0] == '\t') {
            if (lastName.isEmpty())
                return h;
            h.fields[lastName] += ' ' + line.trimmed();
            continue;
        }
        const int colon = line.indexOf(':');
        if (colon <= 0)
            return h;
        for (int i = 0; i < colon; ++i) {
            if (!isFieldNameChar(line[i]))
                return h;
        }
        lastName = line.left(colon).toLower();
        // A repeated field keeps its first value, as mail readers do.
        if (!h.fields.contains(lastName))
            h.fields.insert(lastName, line.mid(colon + 1).trimmed());
    }
    h.bodyStart = data.size();
    h.ok = !h.fields.isEmpty();
    return h;
}

struct ContentType
{
    QByteArray type = "text/plain";
    QMap<QByteArray, QByteArray> params;
};

QByteArray unquote(const QByteArray& value)
{
    if (value.size() < 2 || value.front() != '"' || value.back() != '"')
        return value;
    QByteArray out;
    for (int i = 1; i < value.size() - 1; ++i) {
        if (value[i] == '\\' && i + 1 < value.size() - 1)
            ++i;
        out += value[i];
    }
    return out;
}

ContentType parseContentType(const QByteArray& value)
{
    ContentType ct;
    QList<QByteArray> pieces;
    QByteArray current;
    bool quoted = false;
    for (int i = 0; i < value.size(); ++i) {
        const char c = value[i];
        if (c == '"' && (i == 0 || value[i - 1] != '\\'))
            quoted = !quoted;
        if (c == ';' && !quoted) {
            pieces << current;
            current.clear();
        } else {
            current += c;
        }
    }
    pieces << current;
    const QByteArray type = pieces.takeFirst().trimmed().toLower();
    if (type.contains('/'))
        ct.type = type;
    for (const QByteArray& piece : pieces) {
        const int eq = piece.indexOf('=');
        if (eq <= 0)
            continue;
        ct.params.insert(piece.left(eq).trimmed().toLower(), unquote(piece.mid(eq + 1).trimmed()));
    }
    return ct;
}

// The bodies between the boundary lines of a multipart body. An archive cut
// short keeps the part it was cut in.
QList<QByteArray> splitMultipart(const QByteArray& body, const QByteArray& boundary)
{
    QList<QByteArray> parts;
    const QByteArray delimiter = "--" + boundary;
    int partStart = -1;
    int pos = 0;
    bool closed = false;
    while (pos < body.size()) {
        const int nl = body.indexOf('\n', pos);
        const int end = nl < 0 ? body.size() : nl;
        if (body.mid(pos, delimiter.size()) == delimiter) {
            const QByteArray rest = stripCr(body.mid(pos + delimiter.size(), end - pos - delimiter.size())).trimmed();
            if (rest.isEmpty() || rest == "--") {
                if (partStart >= 0) {
                    int stop = pos;
                    if (stop > partStart && body[stop - 1] == '\n')
                        --stop;
                    if (stop > partStart && body[stop - 1] == '\r')
                        --stop;
                    parts << viewOf(body, partStart, stop - partStart);
                }
                partStart = nl < 0 ? body.size() : nl + 1;
                if (rest == "--") {
                    closed = true;
                    break;
                }
            }
        }
        pos = nl < 0 ? body.size() : nl + 1;
    }
    if (!closed && partStart >= 0 && partStart < body.size())
        parts << viewOf(body, partStart, body.size() - partStart);
    return parts;
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

QByteArray decodeQuotedPrintable(const QByteArray& in)
{
    QByteArray out;
    out.reserve(in.size());
    for (int i = 0; i < in.size(); ++i) {
        const char c = in[i];
        if (c != '=') {
            out += c;
            continue;
        }
        // "=" then blanks up to the line end is a soft line break.
        int j = i + 1;
        while (j < in.size() && (in[j] == ' ' || in[j] == '\t'))
            ++j;
        if (j >= in.size()) {
            i = j;
            continue;
        }
        if (in[j] == '\n' || (in[j] == '\r' && j + 1 < in.size() && in[j + 1] == '\n')) {
            i = in[j] == '\r' ? j + 1 : j;
            continue;
        }
        if (i + 2 < in.size()) {
            const int hi = hexValue(in[i + 1]);
            const int lo = hexValue(in[i + 2]);
            if (hi >= 0 && lo >= 0) {
                out += char(hi * 16 + lo);
                i += 2;
                continue;
            }
        }
        out += '='; // not an escape: kept as written
    }
    return out;
}

struct Leaf
{
    ContentType type;
    QByteArray content; // transfer encoding undone
    QByteArray contentId;
    QByteArray location;
};

QByteArray stripAngles(QByteArray id)
{
    id = id.trimmed();
    if (id.startsWith('<') && id.endsWith('>'))
        id = id.mid(1, id.size() - 2);
    return id;
}

struct Entity
{
    QList<Leaf> leaves;
    QByteArray startId; // the root part that a multipart/related names
    qint64 budget = 0;  // memory left for the parts and the page
    bool tooLarge = false;
};

void collect(const QByteArray& data, int depth, Entity& out, bool top)
{
    if (depth > kMaxDepth)
        return;
    const Header h = readHeader(data, 0, data.size());
    if (!h.ok && !data.isEmpty())
        return;
    const ContentType ct = parseContentType(h.fields.value("content-type"));
    const QByteArray body = viewOf(data, h.bodyStart, data.size() - h.bodyStart);
    if (ct.type.startsWith("multipart/")) {
        const QByteArray boundary = ct.params.value("boundary");
        if (boundary.isEmpty())
            return;
        if (top && ct.type == "multipart/related")
            out.startId = stripAngles(ct.params.value("start"));
        for (const QByteArray& part : splitMultipart(body, boundary))
            collect(part, depth + 1, out, false);
        return;
    }
    // Counted before it is decoded: its bytes, and its data URL (4/3 of them,
    // 16-bit text) or, for a page, its text.
    const qint64 cost = qint64(body.size()) + qint64(body.size()) * 3;
    if (out.tooLarge || cost > out.budget) {
        out.tooLarge = true;
        return;
    }
    out.budget -= cost;
    Leaf leaf;
    leaf.type = ct;
    const QByteArray encoding = h.fields.value("content-transfer-encoding").trimmed().toLower();
    if (encoding == "base64")
        leaf.content = QByteArray::fromBase64(body);
    else if (encoding == "quoted-printable")
        leaf.content = decodeQuotedPrintable(body);
    else
        leaf.content = QByteArray(body.constData(), body.size()); // its own copy, outliving the view
    leaf.contentId = stripAngles(h.fields.value("content-id"));
    leaf.location = h.fields.value("content-location").trimmed();
    out.leaves << leaf;
}

QString decodeText(const Leaf& leaf)
{
    QTextCodec* codec = nullptr;
    const QByteArray charset = leaf.type.params.value("charset");
    if (!charset.isEmpty())
        codec = QTextCodec::codecForName(charset);
    if (!codec)
        codec = QTextCodec::codecForHtml(leaf.content, nullptr);
    if (!codec) {
        // A page that names no charset and is no UTF-8 is in the Chinese
        // national charset, as a Chinese Windows machine saves it.
        codec = QTextCodec::codecForName("UTF-8");
        QTextCodec::ConverterState state;
        codec->toUnicode(leaf.content.constData(), leaf.content.size(), &state);
        if (state.invalidChars > 0)
            if (QTextCodec* gb = QTextCodec::codecForName("GB18030"))
                codec = gb;
    }
    return codec->toUnicode(leaf.content);
}

QString normalisedUrl(const QUrl& url)
{
    return url.adjusted(QUrl::NormalizePathSegments).toString(QUrl::FullyEncoded);
}

// Rewrites the page's references to parts of the archive into data URLs;
// nothing when the page would grow beyond `limit` characters.
std::optional<QString> foldInParts(const QString& page, const Leaf& root, const QList<Leaf>& leaves, qint64 limit)
{
    QHash<QString, QString> byRef;
    for (const Leaf& leaf : leaves) {
        if (&leaf == &root)
            continue;
        const QString data = QStringLiteral("data:%1;base64,%2")
                                 .arg(QString::fromLatin1(leaf.type.type),
                                      QString::fromLatin1(leaf.content.toBase64()));
        if (!leaf.contentId.isEmpty())
            byRef.insert(QStringLiteral("cid:") + QString::fromUtf8(leaf.contentId), data);
        if (!leaf.location.isEmpty())
            byRef.insert(normalisedUrl(QUrl(QString::fromUtf8(leaf.location))), data);
    }
    if (byRef.isEmpty())
        return page;

    const QUrl base(QString::fromUtf8(root.location));
    static const QRegularExpression attr(QStringLiteral(R"(\b(src|href|background)(\s*=\s*)(["'])(.*?)\3)"),
                                         QRegularExpression::CaseInsensitiveOption
                                             | QRegularExpression::DotMatchesEverythingOption);
    QString out;
    int last = 0;
    auto it = attr.globalMatch(page);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const QString ref = m.captured(4).trimmed().replace(QLatin1String("&amp;"), QLatin1String("&"));
        QString data;
        if (ref.startsWith(QLatin1String("cid:"), Qt::CaseInsensitive)) {
            data = byRef.value(QStringLiteral("cid:") + ref.mid(4));
        } else {
            const QUrl url(ref);
            data = byRef.value(normalisedUrl(base.isEmpty() ? url : base.resolved(url)));
            if (data.isEmpty())
                data = byRef.value(normalisedUrl(url));
        }
        if (data.isEmpty())
            continue;
        if (qint64(out.size()) + (m.capturedStart(4) - last) + data.size() + (page.size() - m.capturedEnd(4)) > limit)
            return std::nullopt;
        out += page.midRef(last, m.capturedStart(4) - last);
        out += data;
        last = m.capturedEnd(4);
    }
    out += page.midRef(last);
    return out;
}

} // namespace

bool looksLikeMimeArchive(const QByteArray& data)
{
    const Header h = readHeader(data, 0, kMaxHeaderBytes);
    if (!h.ok || !h.fields.contains("content-type"))
        return false;
    const QByteArray type = parseContentType(h.fields.value("content-type")).type;
    return type.startsWith("multipart/") || type == "text/html";
}

std::optional<QString> mhtPage(const QByteArray& data, MhtStatus* status, qint64 memoryBytes)
{
    MhtStatus ignored;
    MhtStatus& why = status ? *status : ignored;
    why = MhtStatus::NotAnArchive;
    if (!looksLikeMimeArchive(data))
        return std::nullopt;
    Entity entity;
    entity.budget = memoryBytes - qint64(data.size());
    collect(data, 0, entity, true);
    if (entity.tooLarge) {
        why = MhtStatus::TooLarge;
        return std::nullopt;
    }
    const Leaf* root = nullptr;
    if (!entity.startId.isEmpty()) {
        for (const Leaf& leaf : entity.leaves) {
            if (leaf.contentId == entity.startId && leaf.type.type == "text/html") {
                root = &leaf;
                break;
            }
        }
    }
    for (int i = 0; !root && i < entity.leaves.size(); ++i) {
        if (entity.leaves[i].type.type == "text/html")
            root = &entity.leaves[i];
    }
    if (!root) {
        why = MhtStatus::NoPage;
        return std::nullopt;
    }
    // The folded page (16-bit text) and its UTF-8 copy share what is left.
    const qint64 pageLimit = qMin(kPageFactor * data.size() + kPageSlack, qMax<qint64>(0, entity.budget / 3));
    std::optional<QString> page = foldInParts(decodeText(*root), *root, entity.leaves, pageLimit);
    why = page ? MhtStatus::Ok : MhtStatus::TooLarge;
    return page;
}

QByteArray htmlAsUtf8(const QString& html)
{
    static const QRegularExpression meta(QStringLiteral("<meta\\b[^<>]*>"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression charset(QStringLiteral(R"((charset\s*=\s*["']?)([A-Za-z0-9_.:\-]+))"),
                                            QRegularExpression::CaseInsensitiveOption);
    QString out;
    int last = 0;
    bool declared = false;
    auto it = meta.globalMatch(html);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        QString tag = m.captured(0);
        const QRegularExpressionMatch c = charset.match(tag);
        if (!c.hasMatch())
            continue;
        tag.replace(c.capturedStart(2), c.capturedLength(2), QStringLiteral("utf-8"));
        out += html.midRef(last, m.capturedStart(0) - last);
        out += tag;
        last = m.capturedEnd(0);
        declared = true;
    }
    out += html.midRef(last);
    if (!declared) {
        const QString decl = QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">");
        // Into the head when there is one, else right after <html>, else first.
        static const QRegularExpression head(QStringLiteral("<head\\b[^<>]*>"),
                                             QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression root(QStringLiteral("<html\\b[^<>]*>"),
                                             QRegularExpression::CaseInsensitiveOption);
        QRegularExpressionMatch at = head.match(out);
        if (!at.hasMatch())
            at = root.match(out);
        out.insert(at.hasMatch() ? at.capturedEnd(0) : 0, decl);
    }
    return out.toUtf8();
}

} // namespace docconv
