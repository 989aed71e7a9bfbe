// Stand-in print service: the resumes named by "id;id;..." rendered as one
// PDF document, a page per resume, in printDocument of the answer. Only
// live resumes are printed, and with a logged-in header only the user's
// own or those in the user's talent pool; unknown ids are skipped. With
// nothing to print the answer carries no document.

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

/// A PDF of text pages in the standard Chinese font STSong-Light (every PDF
/// reader carries it or a substitute), text in the UCS-2 encoding.
class PdfWriter
{
public:
    void addPage(const QStringList& lines) { m_pages.append(lines); }
    bool isEmpty() const { return m_pages.isEmpty(); }

    QByteArray document() const
    {
        // Objects: 1 catalogue, 2 page tree, 3-5 font, then a page and its
        // content per page.
        QVector<QByteArray> objects;
        QByteArray kids;
        for (int i = 0; i < m_pages.size(); ++i)
            kids += QByteArray::number(6 + 2 * i) + " 0 R ";
        objects << "<< /Type /Catalog /Pages 2 0 R >>"
                << "<< /Type /Pages /Kids [" + kids.trimmed() + "] /Count " + QByteArray::number(m_pages.size()) + " >>"
                << "<< /Type /Font /Subtype /Type0 /BaseFont /STSong-Light /Encoding /UniGB-UCS2-H "
                   "/DescendantFonts [4 0 R] >>"
                << "<< /Type /Font /Subtype /CIDFontType0 /BaseFont /STSong-Light /CIDSystemInfo "
                   "<< /Registry (Adobe) /Ordering (GB1) /Supplement 2 >> /FontDescriptor 5 0 R /DW 1000 >>"
                << "<< /Type /FontDescriptor /FontName /STSong-Light /Flags 6 /FontBBox [0 -200 1000 900] "
                   "/ItalicAngle 0 /Ascent 880 /Descent -120 /CapHeight 880 /StemV 93 >>";
        for (int i = 0; i < m_pages.size(); ++i) {
            const QByteArray content = pageContent(m_pages[i]);
            objects << "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /Font << /F1 3 0 R >> >> "
                       "/Contents "
                           + QByteArray::number(7 + 2 * i) + " 0 R >>"
                    << "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content + "\nendstream";
        }
        QByteArray out = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
        QVector<int> offsets;
        for (int i = 0; i < objects.size(); ++i) {
            offsets << out.size();
            out += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
        }
        const int xref = out.size();
        out += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
        for (int offset : offsets)
            out += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
        out += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n"
               + QByteArray::number(xref) + "\n%%EOF\n";
        return out;
    }

    /// A text as a PDF hex string of UCS-2 codes (characters outside the
    /// basic plane become "?").
    static QByteArray hexText(const QString& text)
    {
        QByteArray units;
        for (const QChar c : text) {
            const ushort u = c.isSurrogate() ? ushort('?') : c.unicode();
            units.append(char(u >> 8)).append(char(u & 0xff));
        }
        return "<" + units.toHex().toUpper() + ">";
    }

private:
    static QByteArray pageContent(const QStringList& lines)
    {
        QByteArray s = "BT\n/F1 16 Tf\n56 780 Td\n20 TL\n";
        for (int i = 0; i < lines.size(); ++i) {
            if (i == 1)
                s += "/F1 11 Tf\n";
            s += hexText(lines[i]) + " Tj T*\n";
        }
        return s + "ET";
    }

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
