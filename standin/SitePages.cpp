/*
 * Turns a request path into a complete HTTP response holding a server-rendered HTML page. The path
 * is matched first, then the ids taken from it select either the company query or the position
 * query, both run inside one reading scope. Database text goes through one escaping step before it
 * enters the markup, and pages and refusals alike leave through the same response builder. Nothing
 * is kept between requests except the compiled path pattern.
 */
#include "standin/SitePages.h"

#include "standin/HandlerSupport.h"
#include "standin/StandinDb.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

namespace qk::standin {
namespace {

QString escaped(const QString& text)
{
    // Escaping comes first; the other way round the inserted tags would be escaped too. "a<b", a
    // newline and "c" become "a&lt;b<br>c".
    return text.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"));
}

// The title is plain text and is escaped here, but body is inserted as it stands, so callers must
// escape whatever they put into it.
std::string htmlAnswer(int status, const char* reason, const QString& title, const QString& body)
{
    // Both values go into one arg call, so a "%1" inside a position's text is not taken for a
    // placeholder. The page is converted to UTF-8 before it is measured, because Content-Length
    // counts bytes: 公司 is two characters but six bytes.
    const QByteArray page = QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>%1</title>"
                                           "<style>body{font-family:sans-serif;max-width:720px;margin:24px auto;"
                                           "color:#333}th{text-align:left;padding-right:16px;vertical-align:top}"
                                           "td,th{padding:4px 0}</style></head>\n<body>\n%2\n</body></html>\n")
                                .arg(escaped(title), body)
                                .toUtf8();
    return "HTTP/1.1 " + std::to_string(status) + " " + reason
           + "\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " + std::to_string(page.size())
           + "\r\nConnection: close\r\n\r\n" + page.toStdString();
}

std::string notOnTheSite(const QString& what)
{
    return htmlAnswer(404, "Not Found", what, QStringLiteral("<h1>%1</h1>").arg(escaped(what)));
}

QString row(const QString& label, const QString& value)
{
    // A blank value yields no row at all, so callers can pass missing fields without testing them.
    return value.trimmed().isEmpty()
               ? QString()
               : QStringLiteral("<tr><th>%1</th><td>%2</td></tr>").arg(escaped(label), escaped(value));
}

// Released, live and of a live company: what the public site shows.
const char* const kOnTheSite = "p.state = '1' AND p.del_flag = '0' AND p.company_id = ?";

std::string positionPage(const QString& companyId, const QString& positionId)
{
    QSqlQuery q(database());
    // The bound values follow the order of the question marks: the position's id, then the
    // company's inside kOnTheSite. A position requested under another company's id therefore finds
    // no row and gets the 404 page.
    if (!runQuery(q,
                  QStringLiteral("SELECT p.name, c.name, p.work_location, p.salary, p.education, p.work_long, "
                                 "p.head_count, p.description, substr(p.end_time, 1, 10), %1 "
                                 "FROM position p JOIN company c ON c.id = p.company_id WHERE p.id = ? AND %2")
                      .arg(keyNamesSql(QStringLiteral("p.kind")), QLatin1String(kOnTheSite)),
                  {positionId, companyId})
        || !q.next())
        return notOnTheSite(QStringLiteral("这个职位已结束招聘或不存在"));
    const QString title = q.value(0).toString(), company = q.value(1).toString();
    // When the code has no name, the stored value is shown instead.
    const QString salary = codeName(QStringLiteral("2345"), q.value(3).toString());
    // Null or non-numeric text converts to 0, which leaves the row out.
    const int heads = q.value(6).toInt();
    const QString table = row(QStringLiteral("公司"), company) + row(QStringLiteral("职位类别"), q.value(9).toString())
                          + row(QStringLiteral("工作地点"), districtNames(q.value(2).toString()))
                          + row(QStringLiteral("薪资"), salary.isEmpty() ? q.value(3).toString() : salary)
                          + row(QStringLiteral("学历要求"), codeName(QStringLiteral("1012"), q.value(4).toString()))
                          + row(QStringLiteral("工作年限"), workYearsName(q.value(5).toString()))
                          + row(QStringLiteral("招聘人数"), heads > 0 ? QString::number(heads) : QString())
                          + row(QStringLiteral("截止日期"), q.value(8).toString());
    // The link climbs one level: from /findPosAndCom/c1/p2.html it leads to
    // /findPosAndCom/c1.html. The table goes in unescaped because row() has already escaped its
    // cells.
    return htmlAnswer(
        200, "OK", title + QStringLiteral(" - ") + company,
        QStringLiteral("<h1>%1</h1>\n<table>%2</table>\n<h2>职位描述</h2>\n<p>%3</p>\n"
                       "<p><a href=\"../%4.html\">%5的全部职位</a></p>")
            .arg(escaped(title), table, escaped(q.value(7).toString()), companyId.toHtmlEscaped(), escaped(company)));
}

std::string companyPage(const QString& companyId)
{
    QSqlQuery c(database());
    if (!runQuery(c, QStringLiteral("SELECT name, description FROM company WHERE id = ?"), {companyId}) || !c.next())
        return notOnTheSite(QStringLiteral("这家公司不存在"));
    const QString name = c.value(0).toString();
    // A second query object is needed, as the description is still read from c after this loop.
    QSqlQuery q(database());
    QStringList items;
    if (runQuery(q,
                 QStringLiteral("SELECT p.id, p.name, substr(p.end_time, 1, 10) FROM position p WHERE %1 "
                                "ORDER BY p.release_time DESC, p.id")
                     .arg(QLatin1String(kOnTheSite)),
                 {companyId}))
        while (q.next())
            items << QStringLiteral("<li><a href=\"%1/%2.html\">%3</a>%4</li>")
                         .arg(companyId.toHtmlEscaped(), q.value(0).toString().toHtmlEscaped(),
                              escaped(q.value(1).toString()),
                              q.value(2).toString().isEmpty()
                                  ? QString()
                                  : QStringLiteral(" （截止 %1）").arg(escaped(q.value(2).toString())));
    return htmlAnswer(200, "OK", name,
                      QStringLiteral("<h1>%1</h1>\n<p>%2</p>\n<h2>招聘中的职位</h2>\n%3")
                          .arg(escaped(name), escaped(c.value(1).toString()),
                               items.isEmpty() ? QStringLiteral("<p>暂时没有招聘中的职位。</p>")
                                               : QStringLiteral("<ul>%1</ul>").arg(items.join(QString()))));
}

} // namespace

bool answerSitePage(const std::string& path, std::string* answer)
{
    static const QRegularExpression page(
        QStringLiteral("^/findPosAndCom/([A-Za-z0-9-]{1,64})(?:/([A-Za-z0-9-]{1,64}))?\\.html$"));
    // Without a "?" find returns npos, and substr then keeps the whole path.
    const QString target = QString::fromStdString(path.substr(0, path.find('?')));
    if (!target.startsWith(QLatin1String("/findPosAndCom/")))
        return false;
    const QRegularExpressionMatch m = page.match(target);
    // A malformed path under the prefix is still answered here, with a 404 and without touching
    // the database.
    if (!m.hasMatch()) {
        *answer = notOnTheSite(QStringLiteral("页面不存在"));
        return true;
    }
    // Runs before the reading transaction begins, so that the page's queries see what it has
    // changed.
    endPositionsPastTheirEndDate();
    RequestScope reader(false);
    *answer = m.captured(2).isEmpty() ? companyPage(m.captured(1)) : positionPage(m.captured(1), m.captured(2));
    return true;
}

} // namespace qk::standin
