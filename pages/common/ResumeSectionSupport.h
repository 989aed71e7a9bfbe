#pragma once
// What the resume editors' sections share: page values as record text, the
// code lists' choice texts, the checks that name every missing field at
// once and the frame of every list's save.
#include "app/framework/CodeLists.h"
#include "app/framework/FormatStr.h"
#include "app/framework/InputChecks.h"
#include "convert/QtText.h"
#include "convert/RecordText.h"
#include "convert/ResumeRecords.h"
#include "data/SharedHelpers.h"
#include "data/center/DataCenterOpt.h"
#include "data/localdb/CodeItem.h"
#include "pages/common/ResumeSectionEditor.h"

#include <QMap>
#include <QPair>
#include <QStringList>
#include <QVector>

#include <string>
#include <vector>

namespace resume_sections {

using qk::toQString;

using Fields = QMap<QString, QString>;

// A page value as record text.
inline std::string rec(const QString& value)
{
    return toRecordText(value);
}

inline std::string newId()
{
    return qk::toStdString(createUuidString());
}

inline DataCenterOpt& center()
{
    return *DataCenterOpt::instance();
}

// The choice text of a code list, its stored code selected. A value on
// file that the list lacks is offered too, selected, so that the page shows
// it and a save keeps it: work years are kept as years (6, 11), and the
// list names only the lower ends of its ranges. Unquoted in a row, so a
// list that cannot be read still gives a list.
inline QString combo(CodeKind kind, const std::string& selected)
{
    const QString value = fromRecordTextToQString(selected);
    FormatStr_MultiItem items;
    QVector<CodeItem*> list;
    if (center().getCodeList(kind, list) == ResultOk) {
        for (const CodeItem* item : list) {
            items.names << item->displayName;
            items.keys << item->key;
        }
    }
    if (!value.isEmpty() && !items.keys.contains(value)) {
        bool years = false;
        const int count = value.toInt(&years);
        years = years && kind == CodeWorkYears;
        // A number of years is the range that holds it ("9" is 8-9年),
        // kept as it is stored; anything else goes last.
        int range = -1;
        for (int i = 0; years && i < items.keys.size(); ++i) {
            bool number = false;
            const int from = items.keys.at(i).toInt(&number);
            if (number && from <= count && (range < 0 || from >= items.keys.at(range).toInt()))
                range = i;
        }
        if (range >= 0) {
            items.keys[range] = value;
            items.selectedKey = value;
            items.format();
            return items.text;
        }
        int at = items.keys.size();
        if (years) {
            for (int i = 0; i < items.keys.size(); ++i) {
                bool number = false;
                const int from = items.keys.at(i).toInt(&number);
                if (number && from > count) {
                    at = i;
                    break;
                }
            }
        }
        items.names.insert(at, years ? QStringLiteral("%1年").arg(value) : value);
        items.keys.insert(at, value);
    }
    items.selectedKey = value;
    items.format();
    return items.text;
}

// A skill kept as its text (kind -1 or 0), as a "key|name" choice:
// "<kind>:<text>|<text>" (the marks that part choices read as the
// full-width ones); nothing for no text.
inline QString textSkillPair(int kind, const QString& text)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return QString();
    t.replace(QLatin1Char('|'), QChar(0xFF5C)).replace(QLatin1Char(';'), QChar(0xFF1B));
    return QStringLiteral("%1:").arg(kind) + t + QLatin1Char('|') + t;
}

inline QString pairs(CodeKind kind, const QString& codes)
{
    return center().getCodeNamePairs(kind, codes);
}

// The "key|name;" choices of an expectation kept only as its summary text.
inline QString summaryPairs(CodeKind kind, const std::string& summary)
{
    return pairs(kind, toQString(summary));
}

// The value the page sends back for "key|name;" choices left as they
// were shown: each key, or the name of a choice without one.
inline QString pairKeys(const QString& choices)
{
    QStringList keys;
    for (const QString& item : choices.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const int bar = item.indexOf(QLatin1Char('|'));
        const QString key = bar < 0 ? item : item.left(bar);
        keys << (key.isEmpty() ? fromRecordTextToQString(qk::toStdString(item.mid(bar + 1))) : key);
    }
    return keys.join(QLatin1Char(';'));
}

// "category:code" of a code held with its category.
inline QString kindCoded(int category, const std::string& code)
{
    return QStringLiteral("%1:%2").arg(category).arg(toQString(code));
}

// A value "category:code" split at its first colon (at position 1 or later);
// otherwise category -1 and the whole value as the code.
inline void splitKindCoded(const QString& value, int& category, std::string& code)
{
    const int colon = value.indexOf(QLatin1Char(':'));
    if (colon >= 1) {
        category = value.left(colon).toInt();
        code = rec(value.mid(colon + 1));
    } else {
        category = -1;
        code = rec(value);
    }
}

inline double toDouble(const QString& value)
{
    bool ok = false;
    const double d = value.toDouble(&ok);
    return ok ? d : 0.0;
}

// Why a section or entry was refused: the field to point the recruiter
// to and the message.
struct Refusal
{
    const char* key = nullptr;
    QString message;
};

// Every rule whose field is empty, refused at once (the first field
// marked, each message on a line of its own); false then.
struct Required
{
    const char* key;
    const char* message;
};

inline bool passes(const Fields& f, std::initializer_list<Required> rules, Refusal& why)
{
    QStringList missing;
    for (const Required& r : rules) {
        if (!f.value(QString::fromUtf8(r.key)).isEmpty())
            continue;
        if (missing.isEmpty())
            why.key = r.key;
        missing << QString::fromUtf8(r.message);
    }
    if (missing.isEmpty())
        return true;
    why.message = missing.join(QLatin1Char('\n'));
    return false;
}

// The frame of every list save: the list emptied, one entry made per form
// text. Every entry is checked: when `check` refuses any, `refused` gets
// the first refused entry's index and the reasons of all of them (each
// numbered when more than one entry lacks something), and the save ends
// with false, the list holding every entry as typed.
// An entry of an id the list held keeps what the page does not show (a
// work entry's results, reasons for leaving, references, …).
template <class Entry, class Fill, class Check, class Refused>
bool saveList(std::vector<Entry>& list, const QString& entries, const std::string& resId, Fill fill, Check check,
              Refused refused)
{
    std::vector<Entry> before;
    before.swap(list);
    QStringList texts;
    ResumeSectionEditor::splitEntries(entries, texts);
    QVector<QPair<int, Refusal>> refusals;
    for (int index = 0; index < texts.size(); ++index) {
        Fields f;
        ResumeSectionEditor::parseFields(texts.at(index), f);
        Entry entry;
        const std::string id = rec(f.value(QStringLiteral("id")));
        for (const Entry& old : before) {
            if (!id.empty() && old.id == id) {
                entry = old;
                break;
            }
        }
        entry.resId = resId;
        fill(entry, f);
        Refusal why;
        if (!check(entry, f, why))
            refusals.append({index, why});
        list.push_back(entry);
    }
    if (refusals.isEmpty())
        return true;
    Refusal all = refusals.first().second;
    if (refusals.size() > 1) {
        QStringList lines;
        for (const auto& r : qAsConst(refusals))
            lines << QStringLiteral("第%1条：").arg(r.first + 1)
                         + QString(r.second.message).replace(QLatin1Char('\n'), QLatin1Char(' '));
        all.message = lines.join(QLatin1Char('\n'));
    }
    refused(refusals.first().first, all);
    return false;
}

template <class Entry>
Entry blankEntry(const std::string& resId)
{
    Entry e;
    e.id = newId();
    e.resId = resId;
    return e;
}

template <class Entry>
void removeById(std::vector<Entry>& list, const std::string& id)
{
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->id == id) {
            list.erase(it);
            return;
        }
    }
}

// The list text of one section: total and page size n, page 1 of 1.
template <class Entry, class Row>
QString listText(const std::vector<Entry>& list, Row row)
{
    FormatStr_List out;
    out.total = out.pageSize = int(list.size());
    out.pageNo = out.totalPages = 1;
    for (const Entry& e : list) {
        FormatStr_ListLine line;
        row(line, e);
        line.format();
        out.rows << line.text;
    }
    out.format();
    return out.text;
}

// The checks of the base information, in order; every one that fails is
// named (the first field marked).
inline bool baseInfoPasses(const Fields& f, Refusal& why)
{
    QStringList failed;
    const auto fail = [&failed, &why](const char* key, const QString& message) {
        if (failed.isEmpty())
            why.key = key;
        failed << message;
    };
    const auto value = [&f](const char* key) { return f.value(QString::fromLatin1(key)); };
    if (value("resumeName").isEmpty())
        fail("resumeName", QStringLiteral("请输入简历名称!"));
    if (value("jsName").isEmpty())
        fail("jsName", QStringLiteral("请输入姓名!"));
    if (value("nowAddress").isEmpty())
        fail("nowAddress", QStringLiteral("请输入现居地!"));
    if (value("mobilephone").isEmpty())
        fail("mobilephone", QStringLiteral("请输入手机号码!"));
    else if (!isValidMobile(value("mobilephone")))
        fail("mobilephone", QStringLiteral("手机号码输入有误,请重新输入!"));
    if (value("email").isEmpty())
        fail("email", QStringLiteral("请输入电子邮箱!"));
    else if (!isValidEmail(value("email")))
        fail("email", QStringLiteral("邮箱输入有误,请重新输入!"));
    // A height that is no number would be stored as 0: refused instead.
    const QString height = value("height").trimmed();
    bool number = height.isEmpty();
    if (!number) {
        const double h = height.toDouble(&number);
        number = number && h > 0 && h < 300;
    }
    if (!number)
        fail("height", QStringLiteral("身高输入有误,请输入数字!"));
    if (failed.isEmpty())
        return true;
    why.message = failed.join(QLatin1Char('\n'));
    return false;
}

} // namespace resume_sections
