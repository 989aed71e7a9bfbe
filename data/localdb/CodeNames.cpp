#include "data/localdb/CodeNames.h"

#include <QRegularExpression>

QStringList splitCodeList(const QString& codes)
{
    static const QRegularExpression reference(QStringLiteral("\\G&(amp|lt|gt|quot|#[0-9]+|#[xX][0-9a-fA-F]+);"));
    QStringList parts;
    QString part;
    for (int i = 0; i < codes.size(); ++i) {
        const QChar c = codes.at(i);
        if (c == QLatin1Char('&')) {
            const QRegularExpressionMatch m = reference.match(codes, i);
            if (m.hasMatch()) {
                part += m.captured(0);
                i += m.capturedLength(0) - 1;
                continue;
            }
        }
        if (c == QLatin1Char(';')) {
            parts << part;
            part.clear();
        } else {
            part += c;
        }
    }
    parts << part;
    return parts;
}

QString joinCodeNames(const QString& codes, const std::function<QString(const QString&)>& nameOf)
{
    const QStringList parts = splitCodeList(codes);
    QString out;
    for (int i = 0; i < parts.size(); ++i) {
        const QString& part = parts.at(i);
        if (part.isEmpty())
            continue;
        const QString name = nameOf(part);
        out += name.isEmpty() ? part : name;
        if (i != parts.size() - 1)
            out += QLatin1Char(';');
    }
    return out;
}

void CodeNameBatch::ask(int kind, const QString& codes)
{
    for (const QString& code : splitCodeList(codes))
        askCode(kind, code);
}

void CodeNameBatch::askCode(int kind, const QString& code)
{
    const Key key(kind, code);
    if (!code.isEmpty() && !m_read.contains(key) && !m_wholeKinds.contains(kind))
        m_unread.insert(key);
}

void CodeNameBatch::askAll(int kind)
{
    if (!m_wholeKinds.contains(kind))
        m_unreadKinds.insert(kind);
}

void CodeNameBatch::setKindRead(int kind, bool whole)
{
    m_unreadKinds.remove(kind);
    if (whole)
        m_wholeKinds.insert(kind);
}

QVector<CodeNameBatch::Key> CodeNameBatch::unread() const
{
    return m_unread.values().toVector();
}

void CodeNameBatch::setName(int kind, const QString& code, const QString& name)
{
    const Key key(kind, code);
    m_unread.remove(key);
    m_read.insert(key, name);
}

QString CodeNameBatch::name(int kind, const QString& code) const
{
    return m_read.value(Key(kind, code));
}

QString CodeNameBatch::names(int kind, const QString& codes) const
{
    return joinCodeNames(codes, [&](const QString& code) { return name(kind, code); });
}
