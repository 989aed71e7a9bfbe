#include "app/framework/CatalogueTrees.h"

#include "app/framework/FormatStr.h"
#include "convert/QtText.h"
#include "convert/SearchRecords.h"

#include <QSet>

namespace {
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
    if (root >= 0) {
        QSet<int> inTree{root};
        total.rows << treeText(QVector<int>{root}, list, 1, inTree);
    }
    total.format();
    return total.text;
}

QString getCodePathText(QVector<TalentCatalogRecord>& list, const QString& id)
{
    const std::string key = qk::toStdString(id);
    const TalentCatalogRecord* rec = nullptr;
    for (const TalentCatalogRecord& r : list) {
        if (r.id == key) {
            rec = &r;
            break;
        }
    }
    if (!rec || rec->fatherCatalogId.empty())
        return QString();
    QString result = qk::toQString(rec->catalogName);
    for (const TalentCatalogRecord& p : list) {
        if (p.id == rec->fatherCatalogId) {
            if (!p.fatherCatalogId.empty())
                result = qk::toQString(p.catalogName) + QLatin1Char('/') + result;
            break;
        }
    }
    return result;
}
