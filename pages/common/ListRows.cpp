#include "pages/common/ListRows.h"

#include "convert/QtText.h"
#include "data/center/DataCenterOpt.h"

#include <QRegularExpression>

using qk::toQString;

void RowNames::readMissing()
{
    // Not gathered in the first pass: read now rather than answer wrong.
    if (!m_gathering && m_batch.hasUnread())
        DataCenterOpt::instance()->readCodeNames(m_batch);
}

QString RowNames::name(CodeKind kind, const QString& code)
{
    if (code.isEmpty())
        return QString();
    m_batch.askCode(kind, code);
    readMissing();
    return m_gathering ? QString() : m_batch.name(kind, code);
}

QString RowNames::name(CodeKind kind, const std::string& code)
{
    return name(kind, toQString(code));
}

QString RowNames::names(CodeKind kind, const QString& codes)
{
    m_batch.ask(kind, codes);
    readMissing();
    return m_gathering ? QString() : m_batch.names(kind, codes);
}

QString RowNames::names(CodeKind kind, const std::string& codes)
{
    return names(kind, toQString(codes));
}

QString RowNames::namesOrText(CodeKind kind, const std::string& codes)
{
    const QString named = names(kind, codes);
    if (!named.isEmpty() || m_gathering)
        return named;
    static const QRegularExpression coded(QStringLiteral("^[0-9:;,\\s-]*$"));
    const QString text = toQString(codes).trimmed();
    return coded.match(text).hasMatch() ? QString() : text;
}

void RowNames::read()
{
    m_gathering = false;
    if (m_batch.hasUnread())
        DataCenterOpt::instance()->readCodeNames(m_batch);
}
