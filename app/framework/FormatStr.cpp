/*
 * Builds the script text that page objects send to their pages, and evaluates commands in a frame.
 * Each overridden format() clears `text` and rebuilds it from the fields, so a builder can be
 * changed and formatted again, but `text` is out of date until then. The builders nest: a
 * formatted FormatStr_JsonRecord fits as a row of FormatStr_Json, which adds the braces, while
 * FormatStr_ListLine brings its own and fits the rows of FormatStr_List and FormatStr_TotalList.
 */
#include "app/framework/FormatStr.h"
#include "app/framework/PageContract.h"
#include "app/framework/ScriptText.h"
#include "convert/QtText.h"

#include <QWebFrame>

FormatStr_Cmd::FormatStr_Cmd(const QString& name_, QWebFrame* frame_) : name(name_), frame(frame_) {}

void FormatStr_Cmd::addArg(const QString& arg)
{
    args.append(arg);
}

void FormatStr_Cmd::addArg(const std::string& arg)
{
    args.append(qk::toQString(arg));
}

void FormatStr_Cmd::addArg(int arg)
{
    // The argument is still added, so later ones keep their positions; 0 is a real value and gives
    // "0".
    args.append(arg == -1 ? QString() : QString::number(arg));
}

void FormatStr_Cmd::format()
{
    text.clear();
    text += name;
    text += QLatin1Char('(');
    // Numbers are quoted too: the name show with the arguments 3 and -1 gives show("3",""); as
    // text.
    for (int i = 0; i < args.size(); ++i) {
        if (i)
            text += QLatin1Char(',');
        text += QLatin1Char('"');
        text += escapeScriptString(args.at(i));
        text += QLatin1Char('"');
    }
    text += QLatin1String(");");
}

void FormatStr_Cmd::exec(QWebFrame* target)
{
    // Formatting here picks up arguments added since an earlier format(). They are kept, so a
    // second exec() sends them again.
    format();
    evaluate(target ? target : frame, text);
}

void FormatStr_Cmd::evaluate(QWebFrame* target, const QString& script)
{
    PageScripts::evaluate(target, script);
}

namespace {

// With a=1 and b=2 this gives a:'1',b:'2' and, with trailingComma, one more comma so that another
// member can follow directly. QMap walks in key order, not in the order of setValue().
void appendQuotedValues(QString& out, const QMap<QString, QString>& values, bool trailingComma)
{
    bool first = true;
    for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
        if (!first && !trailingComma)
            out += QLatin1Char(',');
        first = false;
        out += it.key();
        out += QLatin1String(":'");
        out += escapeScriptString(it.value());
        out += QLatin1Char('\'');
        if (trailingComma)
            out += QLatin1Char(',');
    }
}

void appendRows(QString& out, const QStringList& rows)
{
    out += QLatin1String("rows:[");
    out += rows.join(QLatin1Char(','));
    // The last brace closes the object that the caller opened.
    out += QLatin1String("]}");
}

} // namespace

void FormatStr_Json::format()
{
    text.clear();
    text += QLatin1Char('{');
    appendQuotedValues(text, values, true);
    text += QLatin1String("rows:[");
    for (int i = 0; i < rows.size(); ++i) {
        if (i)
            text += QLatin1Char(',');
        // Rows come without braces here; a row that already had them would be wrapped twice.
        text += QLatin1Char('{');
        text += rows.at(i);
        text += QLatin1Char('}');
    }
    text += QLatin1String("]}");
}

void FormatStr_JsonRecord::format()
{
    text.clear();
    appendQuotedValues(text, values, false);
}

void FormatStr_List::format()
{
    text.clear();
    text += QLatin1String("{total:") + QString::number(total);
    // The counts are printed as the caller set them; the number of rows is not consulted.
    text += QLatin1String(",pagesize:") + QString::number(pageSize);
    text += QLatin1String(",pageno:") + QString::number(pageNo);
    text += QLatin1String(",totalpages:") + QString::number(totalPages);
    text += QLatin1Char(',');
    appendRows(text, rows);
}

void FormatStr_TotalList::format()
{
    text.clear();
    text += QLatin1String("{total:") + QString::number(total) + QLatin1Char(',');
    appendRows(text, rows);
}

void FormatStr_ListLine::addField(const QString& key, const QString& value, bool quoted)
{
    ListLineField f;
    f.key = key;
    f.value = value;
    f.quoted = quoted;
    // Fields are kept in the order they were added, and a repeated key is written again, not
    // replaced.
    fields.append(f);
}

void FormatStr_ListLine::addField(const QString& key, const std::string& value, bool quoted)
{
    addField(key, qk::toQString(value), quoted);
}

void FormatStr_ListLine::format()
{
    text.clear();
    text += QLatin1Char('{');
    for (int i = 0; i < fields.size(); ++i) {
        const ListLineField& f = fields.at(i);
        if (i)
            text += QLatin1Char(',');
        text += f.key;
        // The key "children" overrides `quoted`: its value must be finished row objects joined by
        // commas, and an empty value gives children:[].
        if (f.key == QLatin1String("children")) {
            text += QLatin1String(":[") + f.value + QLatin1Char(']');
        } else if (f.quoted) {
            text += QLatin1String(":'") + escapeScriptString(f.value) + QLatin1Char('\'');
        } else {
            // An unquoted value goes in as script, so it must be a complete expression such as 12
            // or true.
            text += QLatin1Char(':') + f.value;
        }
    }
    text += QLatin1Char('}');
}

void FormatStr_MultiItem::format()
{
    text.clear();
    // The shorter list sets the limit, so at(i) stays inside both.
    const int n = qMin(names.size(), keys.size());
    text += QLatin1String("{total:") + QString::number(names.size());
    text += QLatin1String(",rows:[");
    for (int i = 0; i < n; ++i) {
        if (i)
            text += QLatin1Char(',');
        text += QLatin1String("{name:'") + escapeScriptString(names.at(i));
        text += QLatin1String("',key:'") + escapeScriptString(keys.at(i));
        text += QLatin1String("',selected:");
        // The comparison is made per row, so no row is selected when selectedKey matches none, and
        // rows sharing that key are all selected.
        text += keys.at(i) == selectedKey ? QLatin1String("true") : QLatin1String("false");
        text += QLatin1Char('}');
    }
    text += QLatin1String("]}");
}
