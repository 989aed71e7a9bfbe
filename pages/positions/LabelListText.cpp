#include "pages/positions/LabelListText.h"

void splitItems(const QString& text, QStringList& out)
{
    for (const QString& item : text.split(QStringLiteral("@*@"))) {
        if (!item.isEmpty())
            out << item;
    }
}

void parseItemFields(const QString& item, QMap<QString, QString>& out)
{
    for (const QString& field : item.split(QStringLiteral("^*^"))) {
        const int colon = field.indexOf(QLatin1Char(':'));
        if (colon >= 1)
            out[field.left(colon)] = field.mid(colon + 1);
    }
}
