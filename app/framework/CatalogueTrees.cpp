/*
 * Turns a flat list of records, linked by fatherCatalogId, into descendant ids, nested tree text
 * or a path of names. Children are found by scanning the whole list, so parents need not come
 * before children, and siblings keep their list order. Sets of records already taken end the walks
 * when parent links form a loop.
 */
#include "app/framework/CatalogueTrees.h"

#include "app/framework/FormatStr.h"
#include "convert/QtText.h"
#include "convert/SearchRecords.h"

#include <QSet>

#include <set>

namespace {
// Seen holds list positions, not ids. With A and C below the root and B below A, the root gives A,
// B, C. The starting record is not marked, so in a loop its own id can be appended once.
void collectBelow(const std::string& id, QVector<TalentCatalogRecord>& list, QStringList& out, QSet<int>& seen)
{
    for (int i = 0; i < list.size(); ++i) {
        if (seen.contains(i) || list[i].fatherCatalogId != id)
            continue;
        seen.insert(i);
        out << qk::toQString(list[i].id);
        collectBelow(list[i].id, list, out, seen);
    }
}

QString treeText(const QVector<int>& nodes, QVector<TalentCatalogRecord>& list, int depth, QSet<int>& inTree)
{
    QStringList parts;
    for (int idx : nodes) {
        QVector<int> children;
        for (int j = 0; j < list.size(); ++j) {
            // A record is marked as soon as it is found, before the recursion, so it is placed
            // only once. A node with an empty id gets no children; otherwise every record without
            // a parent would match it.
            if (!inTree.contains(j) && list[j].fatherCatalogId == list[idx].id && !list[idx].id.empty()) {
                inTree.insert(j);
                children << j;
            }
        }
        FormatStr_ListLine line;
        line.addField(QStringLiteral("id"), list[idx].id, true);
        line.addField(QStringLiteral("text"), list[idx].catalogName, true);
        line.addField(QStringLiteral("level"), QString::number(depth), false);
        if (!children.isEmpty())
            line.addField(QStringLiteral("children"), treeText(children, list, depth + 1, inTree), false);
        line.format();
        parts << line.text;
    }
    return parts.join(QLatin1Char(','));
}
} // namespace

void collectChildCodes(const QString& id, QVector<TalentCatalogRecord>& list, QStringList& out)
{
    QSet<int> seen;
    collectBelow(qk::toStdString(id), list, out, seen);
}

QString formatCodeTree(QVector<TalentCatalogRecord>& list)
{
    FormatStr_TotalList total;
    total.total = list.size();
    int root = -1;
    for (int i = 0; i < list.size(); ++i) {
        if (list[i].fatherCatalogId.empty()) {
            root = i;
            break;
        }
    }
    // When no record has an empty parent, root stays -1 and the text has no rows.
    if (root >= 0) {
        QSet<int> inTree{root};
        total.rows << treeText(QVector<int>{root}, list, 1, inTree);
    }
    total.format();
    return total.text;
}

QString getCodePathText(QVector<TalentCatalogRecord>& list, const QString& id)
{
    const auto find = [&list](const std::string& key) -> const TalentCatalogRecord* {
        for (const TalentCatalogRecord& r : list)
            if (r.id == key)
                return &r;
        return nullptr;
    };
    // Every catalogue between the top one and this one (the top one left
    // out), however deep: a loop in the parent links ends the walk.
    QStringList names;
    std::set<std::string> seen;
    // Climbs from the record and puts each name in front. With 3 below 2 below the root 1, it
    // takes 3, then 2, and stops at 1 because its parent is empty. A parent id that is not in the
    // list ends the walk too, leaving the names found so far.
    for (const TalentCatalogRecord* rec = find(qk::toStdString(id));
         rec && !rec->fatherCatalogId.empty() && !seen.count(rec->id); rec = find(rec->fatherCatalogId)) {
        seen.insert(rec->id);
        names.prepend(qk::toQString(rec->catalogName));
    }
    return names.join(QLatin1Char('/'));
}
