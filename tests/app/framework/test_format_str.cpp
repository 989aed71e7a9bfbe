/*
 * Checks the script text that the FormatStr types build for a web page, first as exact strings and
 * then by letting a QWebPage run it. Each formatter is filled through its setters or public
 * fields, and format() then writes the result into its text field. Command arguments are
 * double-quoted while record values are single-quoted, so escaping has to hold for both. The page
 * tests define a small script function in the frame, call it through exec() and read back what it
 * received.
 */
#include "app/framework/FormatStr.h"
#include "app/framework/ScriptText.h"
#include "tests/support/TestText.h"

#include <QWebFrame>
#include <QWebPage>
#include <gtest/gtest.h>

TEST(FormatStr, ShapesMatchThePageContract)
{
    struct Case
    {
        // Holds its own copy of the text, so formatting cmd again after the loop cannot change a
        // result already collected.
        QString got;
        const char* want;
    };
    std::vector<Case> cases;

    FormatStr_Cmd empty(u("dataLoading"), nullptr);
    empty.format();
    cases.push_back({empty.text, "dataLoading();"});

    FormatStr_Cmd cmd(u("setData"), nullptr);
    cmd.addArg(u("a"));
    cmd.addArg(5);
    // A negative number is not written out: 5 becomes "5", but -1 becomes an empty argument that
    // still keeps its position.
    cmd.addArg(-1);
    // These three bytes are the UTF-8 form of 全, so a std::string argument must be decoded as
    // UTF-8.
    cmd.addArg(std::string("\xe5\x85\xa8"));
    cmd.format();
    cases.push_back({cmd.text, "setData(\"a\",\"5\",\"\",\"全\");"});

    FormatStr_JsonRecord rec;
    // name is set before key but comes out after it: records are written in key order, not in the
    // order of the calls.
    rec.setValue(u("name"), u("全部"));
    rec.setValue(u("key"), u("-1"));
    rec.format();
    cases.push_back({rec.text, "key:'-1',name:'全部'"});

    FormatStr_JsonRecord noValues;
    noValues.format();
    cases.push_back({noValues.text, ""});

    FormatStr_Json json;
    json.setValue(u("type"), u("0"));
    // The order goes by character code, so Z (0x5A) precedes type (0x74); an order that ignored
    // case would swap them.
    json.setValue(u("Z"), u("upper sorts first"));
    json.setValue(u("type"), u("1")); // replaces, keeps one entry
    // Rows here are bare record text and format() adds the braces around each; the list types
    // below take rows that already have theirs.
    json.rows << u("key:'1'") << u("key:'2'");
    json.format();
    cases.push_back({json.text, "{Z:'upper sorts first',type:'1',rows:[{key:'1'},{key:'2'}]}"});

    FormatStr_Json emptyJson;
    emptyJson.format();
    cases.push_back({emptyJson.text, "{rows:[]}"});

    FormatStr_Json path;
    // The value holds one backslash and the formatted text two, which the expected literal spells
    // as four.
    path.setValue(u("p"), u("C:\\temp"));
    path.format();
    cases.push_back({path.text, "{p:'C:\\\\temp',rows:[]}"});

    FormatStr_List list;
    list.rows << u("{a:1}") << u("{a:2}");
    list.pageSize = 10;
    list.pageNo = 2;
    // The figures are the caller's and are not derived from rows: two rows go with a total of 12,
    // as on page 2 at 10 a page.
    list.total = 12;
    list.totalPages = 2;
    list.format();
    cases.push_back({list.text, "{total:12,pagesize:10,pageno:2,totalpages:2,rows:[{a:1},{a:2}]}"});

    FormatStr_List emptyList;
    emptyList.total = -3;
    emptyList.format();
    cases.push_back({emptyList.text, "{total:-3,pagesize:0,pageno:0,totalpages:0,rows:[]}"});

    FormatStr_TotalList total;
    total.total = 7;
    total.rows << u("{a:1}") << u("{a:2}");
    total.format();
    cases.push_back({total.text, "{total:7,rows:[{a:1},{a:2}]}"});

    FormatStr_ListLine line;
    line.addField(u("id"), u("7"), true);
    line.addField(u("no"), std::string("3"), false);
    // The children field is wrapped in an array and left unquoted although the flag is true,
    // whereas id with the same flag is quoted. Fields also keep the order they were added in.
    line.addField(u("children"), u("{id:'8'}"), true);
    line.format();
    cases.push_back({line.text, "{id:'7',no:3,children:[{id:'8'}]}"});

    FormatStr_ListLine noFields;
    noFields.format();
    cases.push_back({noFields.text, "{}"});

    FormatStr_MultiItem multi;
    multi.names << u("全部") << u("A");
    multi.keys << u("-1") << u("3");
    multi.selectedKey = u("3");
    multi.format();
    cases.push_back(
        {multi.text, "{total:2,rows:[{name:'全部',key:'-1',selected:false},{name:'A',key:'3',selected:true}]}"});

    // selectedKey is left unset, and the entry whose key equals that default is still marked
    // selected.
    FormatStr_MultiItem emptySel;
    emptySel.names << u("none") << u("blank");
    emptySel.keys << u("1") << u("");
    emptySel.format();
    cases.push_back(
        {emptySel.text, "{total:2,rows:[{name:'none',key:'1',selected:false},{name:'blank',key:'',selected:true}]}"});

    FormatStr_MultiItem noItems;
    noItems.format();
    cases.push_back({noItems.text, "{total:0,rows:[]}"});

    for (const Case& c : cases)
        EXPECT_EQ(c.got.toStdString(), std::string(c.want));

    // format() rebuilds rather than appends.
    cmd.format();
    EXPECT_EQ(cmd.text, u("setData(\"a\",\"5\",\"\",\"全\");"));
}

TEST(FormatStr, ValuesAreInsertedVerbatimAndEscapedOnce)
{
    // Placeholder-looking text and page-safe record text stay as they are.
    FormatStr_Cmd cmd(u("f"), nullptr);
    // Inserting the arguments by chained QString::arg calls would let a later one replace the %1
    // inside this value.
    cmd.addArg(u("%1 %2 100%"));
    cmd.addArg(u("a &quot;b&quot; &#039;c&#039;<br/>"));
    cmd.format();
    EXPECT_EQ(cmd.text, u("f(\"%1 %2 100%\",\"a &quot;b&quot; &#039;c&#039;<br/>\");"));

    // The backslashes added for quotes and line ends must not be escaped again: a quote gains one
    // backslash, not three.
    EXPECT_EQ(escapeScriptString(u("a\\b\"c'd\re\nf")), u("a\\\\b\\\"c\\'d\\re\\nf"));
    // Older script engines treat these two separators as line ends, which would break off a string
    // literal.
    EXPECT_EQ(escapeScriptString(QString(QChar(0x2028)) + QChar(0x2029)), u("\\u2028\\u2029"));
    // An HTML parser ends a script element at its closing tag even inside a string, so the slash
    // after < is escaped; a slash elsewhere stays.
    EXPECT_EQ(escapeScriptString(u("</script><//")), u("<\\/script><\\//"));
    EXPECT_EQ(escapeScriptString(u("a/b")), u("a/b"));
}

TEST(FormatStr, HostileValuesReachThePageUnchanged)
{
    QWebPage page;
    QWebFrame* frame = page.mainFrame();
    frame->setHtml(u("<html><body><script>"
                     "var got=[];function recv(){for(var i=0;i<arguments.length;i++)got.push(arguments[i]);}"
                     "</script></body></html>"));

    const QStringList hostile = {
        u("plain"),
        u("quote\" double"),
        u("quote' single"),
        u("back\\slash\\"),
        u("line\nbreak\r\n"),
        u("sep") + QChar(0x2028) + u("ara") + QChar(0x2029) + u("tors"),
        u("\");alert(1);//"),
        u("'+alert(1)+'"),
        u("</script><script>alert(1)</script>"),
        u("中文 %1 $1 \\u0041"),
    };

    FormatStr_Cmd cmd(u("recv"), frame);
    for (const QString& h : hostile)
        cmd.addArg(h);
    // exec() does the formatting itself, so no format() call comes first.
    cmd.exec();
    QStringList got = frame->evaluateJavaScript(u("got")).toStringList();
    EXPECT_EQ(got, hostile);

    // Single-quoted shapes: the page reads each value back intact.
    for (const QString& h : hostile) {
        FormatStr_JsonRecord rec;
        rec.setValue(u("v"), h);
        rec.format();
        FormatStr_Json json;
        json.setValue(u("v"), h);
        // The record's value is already escaped and goes in as it is; a second escaping would make
        // the page read extra backslashes.
        json.rows << rec.text;
        json.format();
        FormatStr_ListLine line;
        line.addField(u("v"), h, true);
        line.format();
        FormatStr_MultiItem multi;
        multi.names << h;
        multi.keys << h;
        // The match is made on the raw key, so a key that needs escaping is still found as
        // selected.
        multi.selectedKey = h;
        multi.format();

        // The function keeps j, l and m out of the page's globals, and String() turns the boolean
        // into text so that the whole answer compares as one string list.
        QVariant v = frame->evaluateJavaScript(
            u("(function(){var j=") + json.text + u(";var l=") + line.text + u(";var m=") + multi.text
            + u(";return [j.v,j.rows[0].v,l.v,m.rows[0].name,m.rows[0].key,String(m.rows[0].selected)];})()"));
        const QStringList want = {h, h, h, h, h, u("true")};
        EXPECT_EQ(v.toStringList(), want) << h.toStdString();
    }
}

TEST(FormatStr, ExecWithoutFrameStillFormats)
{
    FormatStr_Cmd cmd(u("dataLoaded"), nullptr);
    cmd.addArg(u("x"));
    cmd.exec();
    EXPECT_EQ(cmd.text, u("dataLoaded(\"x\");"));
    FormatStr_Cmd::evaluate(nullptr, u("anything();")); // no frame: no-op

    // A frame given to exec() wins over the command's own.
    QWebPage own, other;
    // Both pages define the same function and variable, so only the value of hit tells which one
    // ran the command.
    own.mainFrame()->setHtml(u("<script>var hit='';function mark(a){hit=a;}</script>"));
    other.mainFrame()->setHtml(u("<script>var hit='';function mark(a){hit=a;}</script>"));
    FormatStr_Cmd mark(u("mark"), own.mainFrame());
    mark.addArg(u("other"));
    mark.exec(other.mainFrame());
    EXPECT_EQ(other.mainFrame()->evaluateJavaScript(u("hit")).toString(), u("other"));
    EXPECT_EQ(own.mainFrame()->evaluateJavaScript(u("hit")).toString(), u(""));
}
