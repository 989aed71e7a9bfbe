#pragma once
#include <QString>
#include <QStringList>
#include <QVector>

struct TalentCatalogRecord;

// The catalogue folders of the talent pool and the favourites as the
// catalogue pages show them. A loop in the parent links ends: each record
// is taken once.

// Appends the id of every catalogue below `id`, depth first, parent first.
void collectChildCodes(const QString& id, QVector<TalentCatalogRecord>& list, QStringList& out);
// The tree text of the first top-level catalogue, with the total of the
// whole list.
QString formatCodeTree(QVector<TalentCatalogRecord>& list);
// The names from below the root down to the catalogue, "/" between them
// ("研发/后端/C++", "name" one level below), "" for the root or an unknown
// id.
QString getCodePathText(QVector<TalentCatalogRecord>& list, const QString& id);
