#include "pages/common/LabelRows.h"

#include "app/framework/FormatStr.h"
#include "convert/QtText.h"
#include "convert/RecordText.h"
#include "pages/positions/LabelListText.h"

#include <QMap>
#include <QStringList>

using qk::toStdString;

std::vector<LabelRecord> labelsFromPage(const QString& text)
{
    std::vector<LabelRecord> labels;
    QStringList items;
    splitItems(text, items);
    for (const QString& item : items) {
        QMap<QString, QString> fields;
        parseItemFields(item, fields);
        LabelRecord label;
        label.id = toStdString(fields.value(QStringLiteral("id")));
        label.type = toStdString(fields.value(QStringLiteral("type")));
        label.name = toRecordText(fields.value(QStringLiteral("name")));
        label.isSelected = toStdString(fields.value(QStringLiteral("isSelected")));
        labels.push_back(label);
    }
    return labels;
}

QString labelsPageText(const std::vector<LabelRecord>& labels)
{
    FormatStr_TotalList list;
    list.total = int(labels.size());
    for (const LabelRecord& label : labels) {
        FormatStr_ListLine line;
        line.addField(QStringLiteral("id"), label.id, true);
        line.addField(QStringLiteral("name"), label.name, true);
        line.addField(QStringLiteral("type"), label.type, true);
        line.addField(QStringLiteral("isSelected"), label.isSelected, true);
        line.format();
        list.rows << line.text;
    }
    list.format();
    return list.text;
}
