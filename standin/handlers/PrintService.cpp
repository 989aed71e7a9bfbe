// Stand-in print service: the resumes named by "id;id;..." rendered as one
// PDF document, a page per resume, in printDocument of the answer. Only
// live resumes are printed, and with a logged-in header only the user's
// own or those in the user's talent pool; unknown ids are skipped. With
// nothing to print the answer carries no document.

#include <QBuffer>
#include <QFont>
#include <QFontMetrics>
#include <QMutex>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSqlRecord>
#include <QStringList>
#include <QVector>

#include "PrintServiceServer.h"
#include "standin/HandlerSupport.h"

QK_STANDIN_SERVICE(PrintService::PrintServiceSoap11BindingService, PrintService::serviceDescription,
                   "/hr/services/PrintService.PrintServiceHttpSoap11Endpoint/")
QK_STANDIN_SERVICE(PrintService::PrintServiceSoap11BindingService, PrintService::serviceDescription,
                   "/hr/services/PrintService")

namespace PrintService {
namespace {

using namespace qk::standin;
using Service = PrintServiceSoap11BindingService;

/// A PDF of text pages drawn in the system's CJK font, which the document
/// embeds (the glyphs it uses, with their Unicode text): a reader or a
/// print chain without that font prints the same page, and copies the text.
class PdfWriter
{
public:
    void addPage(const QStringList& lines) { m_pages.append(lines); }
    bool isEmpty() const { return m_pages.isEmpty(); }

    QByteArray document() const
    {
        // Font look-ups are shared by the workers: one document at a time.
        static QMutex drawing;
        const QMutexLocker lock(&drawing);
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        {
            QPdfWriter writer(&out);
            writer.setCreator(QStringLiteral("Recruiting platform"));
            writer.setTitle(m_pages.first().value(0));
            writer.setPageSize(QPageSize(QPageSize::A4));
            writer.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
            writer.setResolution(300);
            QPainter painter(&writer);
            QFont title(QStringLiteral("WenQuanYi Micro Hei"));
            title.setStyleHint(QFont::SansSerif);
            title.setPointSize(16);
            QFont body = title;
            body.setPointSize(11);
            const QRect page = painter.viewport();
            for (int p = 0; p < m_pages.size(); ++p) {
                if (p > 0)
                    writer.newPage();
                int y = 0;
                const QStringList& lines = m_pages[p];
                for (int i = 0; i < lines.size(); ++i) {
                    painter.setFont(i == 0 ? title : body);
                    const QFontMetrics metrics(painter.font(), &writer);
                    const QRect room(0, y, page.width(), page.height() - y);
                    const QRect used = painter.boundingRect(room, Qt::TextWordWrap, lines[i]);
                    if (y > 0 && used.bottom() > page.height()) {
                        writer.newPage();
                        y = 0;
                    }
                    painter.drawText(QRect(0, y, page.width(), page.height() - y), Qt::TextWordWrap, lines[i]);
                    y += used.height() + metrics.lineSpacing() / 2;
                }
            }
        }
        return out.data();
    }

private:
    QVector<QStringList> m_pages;
};

/// Long texts wrapped at a number of characters per line.
void appendWrapped(QStringList& lines, const QString& label, const QString& text, int width = 36)
{
    QString rest = label + text;
    while (rest.size() > width) {
        lines << rest.left(width);
        rest = QStringLiteral("    ") + rest.mid(width);
    }
    lines << rest;
}

/// A coded value by its name in the client's list; any other text as it
/// stands.
QString named(const QString& typeCode, const QString& value)
{
    const QString name = codeName(typeCode, value);
    return name.isEmpty() ? value : name;
}

/// ";"-joined keys of the client's lists ("510110:1002") by their names,
/// joined by "、"; a part that is no key stays as it stands.
QString keyNames(const QString& keys)
{
    QStringList names;
    for (const QString& key : keys.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString name = codeName(key.section(QLatin1Char(':'), 0, 0), key.section(QLatin1Char(':'), 1));
        names << (name.isEmpty() ? key : name);
    }
    return names.join(QStringLiteral("、"));
}

/// A gender code ("1", "2") as the client shows it; a name stays.
QString genderName(const QString& value)
{
    return value == QLatin1String("1")   ? QStringLiteral("男")
           : value == QLatin1String("2") ? QStringLiteral("女")
                                         : value;
}

QStringList resumeLines(const QSqlRecord& r)
{
    auto v = [&r](const char* column) { return r.value(QLatin1String(column)).toString(); };
    QStringList lines;
    lines << (v("resume_name").isEmpty() ? v("name") : v("resume_name"));
    lines << QStringLiteral("姓名：%1    性别：%2    出生日期：%3")
                 .arg(v("name"), genderName(v("gender")), v("birthday"));
    lines << QStringLiteral("手机：%1    邮箱：%2").arg(v("mobile_phone"), v("email"));
    lines
        << QStringLiteral("学历：%1    毕业院校：%2").arg(named(QStringLiteral("1012"), v("max_edu")), v("max_school"));
    lines << QStringLiteral("工作年限：%1    最近公司：%2").arg(workYearsName(v("work_long")), v("last_company"));
    lines << QStringLiteral("求职意向：%1    %2    %3")
                 .arg(keyNames(v("hope_professional")), keyNames(v("hope_industry")),
                      districtNames(v("work_locations")).replace(QLatin1Char(';'), QStringLiteral("、")));
    appendWrapped(lines, QStringLiteral("自我评价："), v("self_evaluation"));
    // The resume's number as recruiters know it; the record's id is no name.
    static const QRegularExpression number(QStringLiteral("<resumeNo>([^<]+)</resumeNo>"));
    const QRegularExpressionMatch m = number.match(v("vo_xml"));
    if (m.hasMatch())
        lines << QStringLiteral("简历编号：%1").arg(m.captured(1));
    return lines;
}

/// The live resume of that id if the request may print it (the resume
/// rule), with its contact only where the rule shows it.
bool printable(const struct soap* soap, const QString& id, QSqlRecord* out)
{
    const QString hr = requestHrId(soap);
    QVariantList values = resumeContactsValues(hr);
    values << id << resumeUseValues(hr);
    QSqlQuery q(database());
    if (hr.isEmpty()
        || !runQuery(q,
                     QStringLiteral("SELECT %1, owner_id, vo_xml, %2 AS contacts FROM resume r WHERE id = ? "
                                    "AND del_flag = '0' AND %3")
                         .arg(QLatin1String(kResumeColumns), resumeContactsSql(), resumeUseSql()),
                     values)
        || !q.next())
        return false;
    *out = q.record();
    if (!q.value(QStringLiteral("contacts")).toBool()) {
        out->setValue(QStringLiteral("mobile_phone"), QString());
        out->setValue(QStringLiteral("email"), QString());
    }
    return true;
}

} // namespace

int Service::getPrintDocument(_ns1__getPrintDocument* req, _ns1__getPrintDocumentResponse& resp)
{
    PdfWriter pdf;
    QStringList printed;
    for (const QString& id : toQString(req ? req->resIds : nullptr).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        QSqlRecord r;
        if (printable(this, id.trimmed(), &r)) {
            pdf.addPage(resumeLines(r));
            printed << id.trimmed();
        }
    }
    // The answer's resume names what the document holds.
    auto* vo = soap_new_ns4__ResumeVo(this);
    vo->id = dup(this, printed.join(QLatin1Char(';')));
    if (!pdf.isEmpty()) {
        const QByteArray bytes = pdf.document();
        auto* doc = soap_new_xsd__base64Binary(this);
        doc->__size = bytes.size();
        doc->__ptr = static_cast<unsigned char*>(soap_malloc(this, size_t(bytes.size())));
        memcpy(doc->__ptr, bytes.constData(), size_t(bytes.size()));
        vo->printDocument = doc;
    }
    resp.return_ = vo;
    return SOAP_OK;
}

} // namespace PrintService
