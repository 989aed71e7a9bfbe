/*
 * Builds drop-down texts and runs modal pickers from code lists that DataCenterOpt reads. The text
 * functions choose a list and format its items; the pickers fill a SelBox, preselect the current
 * choice and use the result only if the box was not cancelled. pickCommonCodes returns its picks
 * as text, while pickCodes and pickCode write them to the caller's strings and to a page element.
 */
#include "app/framework/CodeLists.h"

#include "app/framework/FormatStr.h"
#include "app/framework/Obj_Base.h"
#include "app/framework/PageText.h"
#include "app/widgets/SelBox.h"
#include "convert/QtText.h"
#include "data/center/DataCenterOpt.h"

#include <QObject>

namespace {
bool readCodeList(CodeKind kind, QVector<CodeItem*>& out)
{
    return DataCenterOpt::instance()->getCodeList(kind, out) == ResultOk;
}

QString pickerTitle()
{
    // A free function has no translation context of its own, so the text is looked up under
    // QObject.
    return QObject::tr("请选择");
}
} // namespace

QString pickCommonCodes(const QString& kindName, const QString& preselectKey, const QString& maximumText)
{
    CodeKind kind = CodeDistrict;
    if (kindName == QLatin1String("position"))
        kind = CodePosition;
    else if (kindName == QLatin1String("industry"))
        kind = CodeIndustry;
    else if (kindName == QLatin1String("school"))
        kind = CodeSchool;
    else if (kindName == QLatin1String("major"))
        kind = CodeMajor;
    else if (kindName == QLatin1String("itTech"))
        kind = CodeItSkill;
    bool ok = false;
    int maximum = maximumText.toInt(&ok);
    // "abc", "", "-1" and "11" all become 1, while "0" and "10" are passed on as they are.
    if (!ok || maximum < 0 || maximum > 10)
        maximum = 1;
    QString result = QStringLiteral("-1");
    QVector<CodeItem*> list;
    if (!readCodeList(kind, list))
        return result;
    SelBox box(pickerTitle(), nullptr);
    // District is also the kind used for unknown names, so those get selectable parents as well.
    if (kind == CodeDistrict)
        box.setParentSelectable(true);
    box.setCodeList(list, maximum, 640);
    box.preselect(preselectKey);
    box.exec();
    if (!box.isCancelled())
        result = box.selectedPairs();
    return result;
}

QString codeComboJson(const QString& typeName)
{
    // Has no initial value because each branch below either sets it or returns; a new branch must
    // do the same.
    CodeKind kind;
    if (typeName == QLatin1String("education"))
        kind = CodeEducation;
    else if (typeName == QLatin1String("language"))
        kind = CodeLanguage;
    else if (typeName == QLatin1String("ability"))
        kind = CodeLanguageLevel;
    else if (typeName == QLatin1String("hopeWorkKind"))
        kind = CodeWorkKind;
    else if (typeName == QLatin1String("hopeSalary"))
        kind = CodeSalary;
    else
        return QString();
    QVector<CodeItem*> list;
    if (!readCodeList(kind, list))
        return QString();
    // Works from the inside out: each record is formatted before its text becomes a row, and the
    // outer object once all rows are in.
    FormatStr_Json json;
    for (CodeItem* item : list) {
        FormatStr_JsonRecord rec;
        rec.setValue(QStringLiteral("key"), item->key);
        rec.setValue(QStringLiteral("name"), item->displayName);
        rec.format();
        json.rows.append(rec.text);
    }
    json.format();
    return json.text;
}

QString getCodeComboString(CodeKind kind, const QString& selectedKey)
{
    QVector<CodeItem*> list;
    if (!readCodeList(kind, list))
        return QString();
    FormatStr_MultiItem items;
    // Names and keys are parallel lists, entry by entry, so both must grow together. The extra
    // entry goes in before the loop to come first.
    if (kind == CodeImportResult) {
        items.names << QString::fromUtf8("全部");
        items.keys << QStringLiteral("-1");
    }
    for (CodeItem* item : list) {
        items.names << item->displayName;
        items.keys << item->key;
    }
    items.selectedKey = selectedKey;
    items.format();
    return items.text;
}

void getLanguageComboString(QString& out, const QString& selected)
{
    // The texts are complete literals, one for each choice, so a change to an item has to be made
    // in all four. A selected value other than "1", "2" or "3" leaves this one, with nothing
    // marked.
    const char* text = "{total:0,rows:[{name:'中文',key:1},{name:'英文',key:2},{name:'中文或英文',key:3}]}";
    if (selected == QLatin1String("1"))
        text = "{total:0,rows:[{name:'中文',key:1,selected:true},{name:'英文',key:2},{name:'中文或英文',key:3}]}";
    else if (selected == QLatin1String("2"))
        text = "{total:0,rows:[{name:'中文',key:1},{name:'英文',key:2,selected:true},{name:'中文或英文',key:3}]}";
    else if (selected == QLatin1String("3"))
        text = "{total:0,rows:[{name:'中文',key:1},{name:'英文',key:2},{name:'中文或英文',key:3,selected:true}]}";
    out = QString::fromUtf8(text);
}

// The codes are both the old choice going in and the new one coming out. The box runs its own
// event loop, so page and codes must stay alive until it closes.
void pickCodes(Obj_Base& page, CodeKind kind, std::string& codes, const QString& elementId, int maximum)
{
    QVector<CodeItem*> list;
    readCodeList(kind, list);
    SelBox box(pickerTitle(), nullptr);
    box.setCodeList(list, maximum, 640);
    if (kind == CodeDistrict)
        box.setParentSelectable(true);
    // Splitting an empty string with KeepEmptyParts gives one empty key, hence the check. "a;b;c"
    // gives three keys, and "a;;c" gives "a", "" and "c".
    if (!codes.empty())
        box.preselectAll(qk::toQString(codes).split(QLatin1Char(';'), Qt::KeepEmptyParts));
    box.exec();
    if (box.isCancelled())
        return;
    QStringList picked;
    box.selectedCodes(picked);
    // Codes and shown names are replaced together, after the cancel check, so that they keep
    // describing the same choice.
    joinListStd(codes, picked);
    page.setElementValue(elementId, box.selectedTexts());
}

void pickCode(Obj_Base& page, CodeKind kind, std::string& first, std::string& second, const QString& elementId)
{
    QVector<CodeItem*> list;
    readCodeList(kind, list);
    SelBox box(pickerTitle(), nullptr);
    box.setCodeList(list, 1, 640);
    // Both halves are needed to form the "first:second" key; with only one of them set, the box
    // opens without a preselection.
    if (!first.empty() && !second.empty()) {
        QString key;
        joinPair(key, qk::toQString(first), qk::toQString(second));
        box.preselect(key);
    }
    box.exec();
    if (box.isCancelled())
        return;
    // At most one item can be picked, so the first one is the whole choice; its key is split back
    // into the two halves joined above.
    splitPairStd(box.firstSelected(), first, second);
    page.setElementValue(elementId, box.selectedTexts());
}
