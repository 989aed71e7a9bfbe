#pragma once
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

#include <string>

class QWebFrame;

// Builders of the script texts that page objects send to their pages. Each
// is filled on the stack, format() builds `text`. Quoted values pass through
// escapeScriptString; keys, numbers and nested rows are program-made script
// text and go in unchanged.
class FormatStr
{
public:
    virtual void format() {}
    QString text;
};

// name("arg1","arg2",...);
class FormatStr_Cmd : public FormatStr
{
public:
    FormatStr_Cmd(const QString& name, QWebFrame* frame);

    void addArg(const QString& arg);
    void addArg(const std::string& arg);
    void addArg(const char* arg) { addArg(QString::fromUtf8(arg)); }
    // -1 stands for "no value" and gives an empty argument.
    void addArg(int arg);

    void format() override;
    // Formats, then evaluates in `frame` or else the command's own frame.
    void exec(QWebFrame* frame = nullptr);
    static void evaluate(QWebFrame* frame, const QString& script);

    QStringList args;
    QString name;
    QWebFrame* frame;
};

// {k1:'v1',...,rows:[{row},{row}]}
class FormatStr_Json : public FormatStr
{
public:
    void setValue(const QString& key, const QString& value) { values[key] = value; }
    void format() override;

    QMap<QString, QString> values;
    QVector<QString> rows;
};

// k1:'v1',k2:'v2' (the body of one row object, no braces)
class FormatStr_JsonRecord : public FormatStr
{
public:
    void setValue(const QString& key, const QString& value) { values[key] = value; }
    void format() override;

    QMap<QString, QString> values;
};

// {total:..,pagesize:..,pageno:..,totalpages:..,rows:[...]}
class FormatStr_List : public FormatStr
{
public:
    void format() override;

    QStringList rows;
    int pageSize = 0;
    int pageNo = 0;
    int total = 0;
    int totalPages = 0;
};

// {total:..,rows:[...]}; total is printed as given, not counted.
class FormatStr_TotalList : public FormatStr
{
public:
    void format() override;

    QStringList rows;
    int total = 0;
};

struct ListLineField
{
    QString key;
    QString value;
    bool quoted = false;
};

// {k:'v',k:v,children:[...]}
class FormatStr_ListLine : public FormatStr
{
public:
    void addField(const QString& key, const QString& value, bool quoted);
    void addField(const QString& key, const std::string& value, bool quoted);
    void addField(const QString& key, const char* value, bool quoted)
    {
        addField(key, QString::fromUtf8(value), quoted);
    }
    void format() override;

    QVector<ListLineField> fields;
};

// {total:n,rows:[{name:'..',key:'..',selected:true|false},...]}
class FormatStr_MultiItem : public FormatStr
{
public:
    void format() override;

    QStringList names;
    QStringList keys;
    QString selectedKey;
};
