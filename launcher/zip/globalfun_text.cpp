#include "launcher/zip/globalfun_text.h"

QStringList splitText(const QString& text, const QString& separator)
{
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

bool toIntChecked(const QString& text, int& receiver)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    if (ok)
        receiver = value;
    return ok;
}
