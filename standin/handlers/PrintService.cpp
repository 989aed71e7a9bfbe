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
#include <QXmlStreamReader>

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

/// One line of a printed page: the resume's title, a section's heading or
/// a line of text.
struct PrintLine
{
    enum Kind { Title, Heading, Body };
    QString text;
    Kind kind = Body;
};
using PrintPage = QVector<PrintLine>;

/// A PDF of text pages drawn in the system's CJK font, which the document
/// embeds (the glyphs it uses, with their Unicode text): a reader or a
/// print chain without that font prints the same page, and copies the text.
class PdfWriter
{
public:
    void addPage(const PrintPage& lines) { m_pages.append(lines); }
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
            writer.setTitle(m_pages.first().value(0).text);
            writer.setPageSize(QPageSize(QPageSize::A4));
            writer.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
            writer.setResolution(300);
            QPainter painter(&writer);
            QFont title(QStringLiteral("WenQuanYi Micro Hei"));
            title.setStyleHint(QFont::SansSerif);
            title.setPointSize(16);
            QFont heading = title;
            heading.setPointSize(13);
            heading.setBold(true);
            QFont body = title;
            body.setPointSize(11);
            const QRect page = painter.viewport();
            for (int p = 0; p < m_pages.size(); ++p) {
                if (p > 0)
                    writer.newPage();
                int y = 0;
                for (const PrintLine& line : m_pages[p]) {
                    painter.setFont(line.kind == PrintLine::Title     ? title
                                    : line.kind == PrintLine::Heading ? heading
                                                                      : body);
                    const QFontMetrics metrics(painter.font(), &writer);
                    // A heading stands apart from what went before.
                    if (line.kind == PrintLine::Heading && y > 0)
                        y += metrics.lineSpacing() / 2;
                    const QRect room(0, y, page.width(), page.height() - y);
                    const QRect used = painter.boundingRect(room, Qt::TextWordWrap, line.text);
                    if (y > 0 && used.bottom() > page.height()) {
                        writer.newPage();
                        y = 0;
                    }
                    painter.drawText(QRect(0, y, page.width(), page.height() - y), Qt::TextWordWrap, line.text);
                    y += used.height() + metrics.lineSpacing() / 2;
                }
            }
        }
        return out.data();
    }

private:
    QVector<PrintPage> m_pages;
};

/// The stored resume's XML as a tree of elements by their local names (the
/// services' namespaces aside).
struct XmlNode
{
    QString name;
    QString text;
    QVector<XmlNode> children;

    const XmlNode* child(const char* n) const
    {
        for (const XmlNode& c : children)
            if (c.name == QLatin1String(n))
                return &c;
        return nullptr;
    }
    QString value(const char* n) const
    {
        const XmlNode* c = child(n);
        return c ? c->text.trimmed() : QString();
    }
    QVector<const XmlNode*> all(const char* n) const
    {
        QVector<const XmlNode*> out;
        for (const XmlNode& c : children)
            if (c.name == QLatin1String(n))
                out << &c;
        return out;
    }
};

XmlNode parseXml(const QString& xml)
{
    XmlNode root;
    QVector<XmlNode> open;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            XmlNode node;
            node.name = reader.name().toString();
            open.append(node);
        } else if (reader.isCharacters() && !open.isEmpty()) {
            open.last().text += reader.text();
        } else if (reader.isEndElement() && !open.isEmpty()) {
            XmlNode done = open.takeLast();
            if (open.isEmpty())
                root = done;
            else
                open.last().children.append(done);
        }
    }
    return reader.hasError() && root.name.isEmpty() ? XmlNode() : root;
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

/// A name of one of the lists kept in a table of their own (schools,
/// majors); the text itself when it is none.
QString tableName(const char* table, const char* codeColumn, const char* nameColumn, const QString& value)
{
    if (value.isEmpty())
        return value;
    const QString name = scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                    .arg(QLatin1String(nameColumn), QLatin1String(table), QLatin1String(codeColumn)),
                                {value})
                             .toString();
    return name.isEmpty() ? value : name;
}

/// "2018-04-01至今", as the resume window gives a period; nothing without
/// a start.
QString period(const XmlNode& entry)
{
    const QString from = entry.value("startDate");
    if (from.isEmpty())
        return QString();
    const QString to = entry.value("endDate");
    return from + QStringLiteral("至") + (to.isEmpty() ? QStringLiteral("今") : to);
}

/// Parts joined by the separator, the empty ones left out.
QString joined(const QStringList& parts, const QString& separator)
{
    QStringList kept;
    for (const QString& p : parts)
        if (!p.trimmed().isEmpty())
            kept << p.trimmed();
    return kept.join(separator);
}

/// The resume as its window shows it, section by section in the window's
/// order (the person, the expectations, the self-evaluation, work,
/// projects, education, training, languages, IT skills, certificates, the
/// additional information, the media, the pictures), what holds nothing
/// left out, every code by its name. The row gives the headline and the contacts
/// the rule lets through; the stored resume gives the sections.
PrintPage resumeLines(const QSqlRecord& r, bool contacts)
{
    auto v = [&r](const char* column) { return r.value(QLatin1String(column)).toString(); };
    const XmlNode resume = parseXml(v("vo_xml"));
    static const XmlNode none;
    const XmlNode* personNode = resume.child("jobSeekerVo");
    const XmlNode& person = personNode ? *personNode : none;
    PrintPage lines;
    // A heading prints with the first line under it: a section that holds
    // nothing leaves no bare heading.
    QString pendingHeading;
    const auto body = [&lines, &pendingHeading](const QString& text) {
        if (text.trimmed().isEmpty())
            return;
        if (!pendingHeading.isEmpty())
            lines.append({pendingHeading, PrintLine::Heading});
        pendingHeading.clear();
        lines.append({text, PrintLine::Body});
    };
    const auto field = [&body](const QString& label, const QString& value) {
        if (!value.trimmed().isEmpty())
            body(label + QStringLiteral("：") + value.trimmed());
    };
    // "label：value", or nothing when there is no value.
    const auto labelled = [](const QString& label, const QString& value) {
        return value.trimmed().isEmpty() ? QString() : label + QStringLiteral("：") + value.trimmed();
    };
    const auto heading = [&pendingHeading](const QString& text) { pendingHeading = text; };
    const QString gap = QStringLiteral("    ");

    lines.append({v("resume_name").isEmpty() ? v("name") : v("resume_name"), PrintLine::Title});
    // The resume's number as recruiters know it; the record's id is no name.
    field(QStringLiteral("简历编号"), resume.value("resumeNo"));
    body(joined({labelled(QStringLiteral("姓名"), v("name")), labelled(QStringLiteral("性别"), genderName(v("gender"))),
                 labelled(QStringLiteral("出生日期"), v("birthday"))},
                gap));
    const double height = person.value("high").toDouble();
    body(joined({height > 0 ? QStringLiteral("身高：%1cm").arg(height, 0, 'f', 0) : QString(),
                 labelled(QStringLiteral("学历"), named(QStringLiteral("1012"), v("max_edu"))),
                 labelled(QStringLiteral("毕业院校"), v("max_school"))},
                gap));
    body(joined({labelled(QStringLiteral("工作年限"), workYearsName(v("work_long"))),
                 labelled(QStringLiteral("最近公司"), v("last_company"))},
                gap));
    const QString now = person.value("nowAddress"), home = person.value("householdRegistrationIn");
    body(joined({now.isEmpty() ? QString() : QStringLiteral("现居住地：") + districtNames(now),
                 home.isEmpty() ? QString() : QStringLiteral("户口所在地：") + districtNames(home)},
                QStringLiteral("    ")));
    field(QStringLiteral("婚姻状况"), codeName(QStringLiteral("1006"), person.value("married")));
    field(QStringLiteral("政治面貌"), codeName(QStringLiteral("1005"), person.value("politicalIdentity")));
    if (contacts)
        field(QStringLiteral("证件号码"), person.value("certNo"));
    body(joined({labelled(QStringLiteral("手机"), v("mobile_phone")), labelled(QStringLiteral("邮箱"), v("email"))},
                gap));
    field(QStringLiteral("地址"), person.value("address"));
    field(QStringLiteral("个人主页"), person.value("homepage"));

    // The expectations: their lists where the resume keeps them, else the
    // summary texts of its row.
    QStringList locations, industries, professions;
    for (const XmlNode* e : resume.all("expectLocations"))
        if (!e->value("expectLocations").isEmpty())
            locations << districtNames(e->value("expectLocations"));
    for (const XmlNode* e : resume.all("expectIndustrys"))
        if (!e->value("expectIndustry").isEmpty())
            industries << named(e->value("industryKind"), e->value("expectIndustry"));
    for (const XmlNode* e : resume.all("expectProfessionals"))
        if (!e->value("expectProfessional").isEmpty())
            professions << named(e->value("professionalKind"), e->value("expectProfessional"));
    const QString locationText =
        locations.isEmpty() ? districtNames(v("work_locations")).replace(QLatin1Char(';'), QStringLiteral("、"))
                            : locations.join(QStringLiteral("、"));
    const QString industryText = industries.isEmpty() ? keyNames(v("hope_industry"))
                                                      : industries.join(QStringLiteral("、"));
    const QString professionText = professions.isEmpty() ? keyNames(v("hope_professional"))
                                                         : professions.join(QStringLiteral("、"));
    heading(QStringLiteral("求职意向"));
    field(QStringLiteral("工作性质"), named(QStringLiteral("1007"), resume.value("workKind")));
    field(QStringLiteral("期望地点"), locationText);
    field(QStringLiteral("期望行业"), industryText);
    field(QStringLiteral("期望职位"), professionText);
    field(QStringLiteral("期望月薪"), codeName(QStringLiteral("2345"), resume.value("salaryExpectations")));
    field(QStringLiteral("到岗时间"), codeName(QStringLiteral("1008"), resume.value("dutyTime")));

    heading(QStringLiteral("自我评价"));
    body(v("self_evaluation"));

    const auto section = [&](const char* element, const QString& title, auto&& entry) {
        const QVector<const XmlNode*> entries = resume.all(element);
        heading(title);
        for (const XmlNode* e : entries)
            entry(*e);
    };
    section("workExperiences", QStringLiteral("工作经历"), [&](const XmlNode& w) {
        body(joined({period(w), w.value("companyName"), named(w.value("positionKind"), w.value("position"))},
                    QStringLiteral("  ")));
        // An industry of kind -1 is a text of its own.
        const QString industryKind = w.value("industryKind");
        field(QStringLiteral("公司"),
              joined({industryKind == QLatin1String("-1") ? w.value("ofIndustry")
                                                          : codeName(industryKind, w.value("ofIndustry")),
                      codeName(QStringLiteral("2342"), w.value("scale")),
                      codeName(QStringLiteral("2344"), w.value("companyNature"))},
                     QStringLiteral(" | ")));
        field(QStringLiteral("所在部门"), w.value("department"));
        // Kept secret only when the resume says so; no salary, no line.
        const double salary = w.value("monthlySalary").toDouble();
        field(QStringLiteral("月薪"), w.value("isSecrecy") == QLatin1String("1") ? QStringLiteral("保密")
                                      : salary > 0                               ? QString::number(salary, 'g', 6)
                                                                                 : QString());
        body(w.value("workDesc"));
    });
    section("projectExperiences", QStringLiteral("项目经验"), [&](const XmlNode& p) {
        body(joined({period(p), p.value("projectName")}, QStringLiteral("  ")));
        field(QStringLiteral("软件环境"), p.value("softSetting"));
        field(QStringLiteral("硬件环境"), p.value("hardwareSetting"));
        field(QStringLiteral("开发工具"), p.value("developTool"));
        field(QStringLiteral("项目描述"), p.value("projectDesc"));
        field(QStringLiteral("责任描述"), p.value("projectResponsibilities"));
    });
    section("educationalExperiences", QStringLiteral("教育经历"), [&](const XmlNode& e) {
        const QString school = !e.value("schoolNameText").isEmpty()
                                   ? e.value("schoolNameText")
                                   : tableName("QK_School", "school_code", "school_name", e.value("schoolName"));
        const QString major = !e.value("professionalText").isEmpty()
                                  ? e.value("professionalText")
                                  : tableName("QK_Major", "major_code", "major_name", e.value("professional"));
        body(joined({period(e), school,
                     joined({major, named(QStringLiteral("1012"), e.value("education"))}, QStringLiteral(" | "))},
                    QStringLiteral("  ")));
        body(e.value("professionalDesc"));
    });
    section("trainExperiences", QStringLiteral("培训经历"), [&](const XmlNode& t) {
        if (t.value("isShow") == QLatin1String("0"))
            return;
        body(joined({period(t), t.value("trainingOrganization"), t.value("trainingCourse")}, QStringLiteral("  ")));
        field(QStringLiteral("证书"), t.value("getCert"));
        body(t.value("detailDesc"));
    });
    section("languageSkills", QStringLiteral("语言能力"), [&](const XmlNode& l) {
        body(joined({codeName(QStringLiteral("9"), l.value("languageKind")),
                     codeName(QStringLiteral("10"), l.value("proficiency"))},
                    QStringLiteral("  ")));
    });
    section("skills", QStringLiteral("IT 技能"), [&](const XmlNode& k) {
        const QString kind = k.value("skillKind"), code = k.value("skillName");
        QString skill = code, category;
        if (!kind.isEmpty() && kind != QLatin1String("0") && kind != QLatin1String("-1")) {
            skill = codeName(kind, code);
            category = scalar(QStringLiteral("SELECT type_name FROM QK_Code WHERE type_code = ? AND code = ?"),
                              {kind, code})
                           .toString();
        }
        const int months = k.value("usedMonth").toInt();
        body(joined({skill, joined({category != skill ? category : QString(),
                                    months > 0 ? QStringLiteral("%1个月").arg(months) : QString(),
                                    codeName(QStringLiteral("10"), k.value("proficiency"))},
                                   QStringLiteral(" | "))},
                    QStringLiteral("  ")));
    });
    section("certificates", QStringLiteral("证书"), [&](const XmlNode& c) {
        const QString kind = c.value("certKind"), name = c.value("certName");
        const QString shown = kind.isEmpty() ? name : named(kind, name);
        body(joined({c.value("getDate").left(10), shown}, QStringLiteral("  ")));
        body(c.value("certDesc"));
    });
    section("others", QStringLiteral("附加信息"), [&](const XmlNode& o) {
        if (o.value("isShow") == QLatin1String("0"))
            return;
        const QString topic = codeName(QStringLiteral("2339"), o.value("topicKind"));
        field(topic.isEmpty() ? QStringLiteral("其他") : topic, o.value("content"));
    });
    // The window's media list, each by its name.
    section("appendixVos", QStringLiteral("音视频"), [&](const XmlNode& a) {
        const QString type = a.value("appendixType");
        if (type != QLatin1String("5") && type != QLatin1String("8"))
            return;
        body(joined({type == QLatin1String("5") ? QStringLiteral("视频") : QStringLiteral("音频"), a.value("owner"),
                     a.value("author").isEmpty() ? QString() : QStringLiteral("(%1)").arg(a.value("author"))},
                    QStringLiteral(" ")));
    });
    // The window's pictures, each by its title.
    section("resumeImages", QStringLiteral("作品与图片"), [&](const XmlNode& a) {
        if (a.value("appendixType") == QLatin1String("10"))
            body(a.value("owner"));
    });
    return lines;
}

/// The live resume of that id if the request may print it (the resume
/// rule), with its contact only where the rule shows it.
bool printable(const struct soap* soap, const QString& id, QSqlRecord* out, bool* contacts)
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
    *contacts = q.value(QStringLiteral("contacts")).toBool();
    if (!*contacts) {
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
        bool contacts = false;
        if (printable(this, id.trimmed(), &r, &contacts)) {
            pdf.addPage(resumeLines(r, contacts));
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
