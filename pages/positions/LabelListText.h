#pragma once
#include <QMap>
#include <QString>
#include <QStringList>

// Lists of small records as the pages send them: items joined by "@*@",
// an item's fields joined by "^*^", a field "key:value" (the key ends at
// the first ":"). Neither function clears its output first.
void splitItems(const QString& text, QStringList& out);
void parseItemFields(const QString& item, QMap<QString, QString>& out);
