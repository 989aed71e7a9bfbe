// Stand-in print service: the resumes named by "id;id;..." rendered as one
// PDF document, a page per resume, in printDocument of the answer. Each
// page is the resume document its window shows (ResumeDocument.h). Only
// live resumes the logged-in user may use are printed (the resume rule);
// unknown ids are skipped. With nothing to print the answer carries no
// document.

#include <QBuffer>
#include <QFont>
#include <QFontMetrics>
#include <QMutex>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QStringList>
#include <QTextLayout>
#include <QVector>
#include <QXmlStreamReader>

#include "PrintServiceServer.h"
#include "standin/HandlerSupport.h"
#include "standin/handlers/ResumeDocument.h"

QK_STANDIN_SERVICE(PrintService::PrintServiceSoap11BindingService, PrintService::serviceDescription,
                   "/hr/services/PrintService.PrintServiceHttpSoap11Endpoint/")
QK_STANDIN_SERVICE(PrintService::PrintServiceSoap11BindingService, PrintService::serviceDescription,
                   "/hr/services/PrintService")

namespace PrintService {
namespace {

using namespace qk::standin;
using Service = PrintServiceSoap11BindingService;

XmlStore g_xml(serviceDescription);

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
                qreal y = 0;
                const PrintPage& lines = m_pages[p];
                for (const PrintLine& line : lines) {
                    const QFont& font = line.kind == PrintLine::Title     ? title
                                        : line.kind == PrintLine::Heading ? heading
                                                                          : body;
                    painter.setFont(font);
                    const QFontMetricsF metrics(font, &writer);
                    // A heading stands apart from what went before, and on
                    // the page of the first lines under it.
                    if (line.kind == PrintLine::Heading && y > 0) {
                        y += metrics.lineSpacing() / 2;
                        const QFontMetricsF under(body, &writer);
                        const qreal needed = metrics.lineSpacing() * 1.5 + under.lineSpacing() * kLinesWithHeading;
                        if (y + needed > page.height()) {
                            writer.newPage();
                            y = 0;
                        }
                    }
                    // Each wrapped line on its own: a text longer than the
                    // room left goes on over the next pages.
                    for (const QString& paragraph : line.text.split(QLatin1Char('\n'))) {
                        QTextLayout layout(paragraph, font, &writer);
                        QTextOption option;
                        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
                        layout.setTextOption(option);
                        layout.beginLayout();
                        for (QTextLine wrapped = layout.createLine(); wrapped.isValid();
                             wrapped = layout.createLine()) {
                            wrapped.setLineWidth(page.width());
                            wrapped.setPosition(QPointF(0, 0));
                        }
                        layout.endLayout();
                        for (int l = 0; l < layout.lineCount(); ++l) {
                            const QTextLine wrapped = layout.lineAt(l);
                            if (y > 0 && y + wrapped.height() > page.height()) {
                                writer.newPage();
                                y = 0;
                            }
                            wrapped.draw(&painter, QPointF(0, y));
                            y += wrapped.height();
                        }
                    }
                    y += metrics.lineSpacing() / 2;
                }
            }
        }
        return out.data();
    }

private:
    // How many lines under a heading share its page.
    static constexpr int kLinesWithHeading = 3;

    QVector<PrintPage> m_pages;
};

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

/// A text of the answer; empty when absent.
QString t(const char* text)
{
    return QString::fromUtf8(text ? text : "").trimmed();
}

/// A number of the answer as text; empty when absent.
QString n(const int* value)
{
    return value ? QString::number(*value) : QString();
}

/// "2018-04-01至今", as the resume window gives a period; nothing without
/// a start.
template <class Entry>
QString period(const Entry& entry)
{
    const QString from = t(entry.startDate);
    if (from.isEmpty())
        return QString();
    const QString to = t(entry.endDate);
    return from + QStringLiteral("至") + (to.isEmpty() ? QStringLiteral("今") : to);
}

/// The entries of a list of the answer, those absent left out.
template <class Entry>
QVector<const Entry*> entries(Entry* const* list, int size)
{
    QVector<const Entry*> out;
    for (int i = 0; list && i < size; ++i)
        if (list[i])
            out << list[i];
    return out;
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

/// The titles of the pictures (resumeImages of type "10") a stored resume
/// holds, in its order.
QStringList pictureTitles(const QString& xml)
{
    QStringList titles;
    QXmlStreamReader reader(xml);
    QString type, owner;
    int depth = 0, pictureDepth = -1;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            ++depth;
            if (pictureDepth < 0 && reader.name() == QLatin1String("resumeImages")) {
                pictureDepth = depth;
                type.clear();
                owner.clear();
            } else if (pictureDepth >= 0 && depth == pictureDepth + 1) {
                if (reader.name() == QLatin1String("appendixType"))
                    type = reader.readElementText().trimmed();
                else if (reader.name() == QLatin1String("owner"))
                    owner = reader.readElementText().trimmed();
                else
                    continue;
                --depth; // readElementText() consumed the end element
            }
        } else if (reader.isEndElement()) {
            if (depth == pictureDepth) {
                if (type == QLatin1String("10") && !owner.isEmpty())
                    titles << owner;
                pictureDepth = -1;
            }
            --depth;
        }
    }
    return titles;
}

/// The resume as its window shows it, section by section in the window's
/// order (the person, the expectations, the self-evaluation, work,
/// projects, education, training, languages, IT skills, certificates, the
/// additional information, the media, the pictures), what holds nothing
/// left out, every code by its name. `r` is the resume document the
/// window reads too (ResumeDocument.h), its contacts as the rule shows
/// them; `row` the resume's row, for the summary of its school and company.
PrintPage resumeLines(const ns4__ResumeVo& r, const QSqlQuery& row)
{
    static const ns4__JobSeekerVo nobody;
    const ns4__JobSeekerVo& person = r.jobSeekerVo ? *r.jobSeekerVo : nobody;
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

    lines.append({t(r.resumeName).isEmpty() ? t(person.name) : t(r.resumeName), PrintLine::Title});
    // The resume's number as recruiters know it; the record's id is no name.
    field(QStringLiteral("简历编号"), t(r.resumeNo));
    body(joined({labelled(QStringLiteral("姓名"), t(person.name)),
                 labelled(QStringLiteral("性别"), genderName(t(person.gender))),
                 labelled(QStringLiteral("出生日期"), t(person.birthday))},
                gap));
    const double height = person.high ? *person.high : 0;
    // The highest education as the window gives it: the highest entry's
    // level, else the row's.
    const QString education = r.educationalExperienceVo && !t(r.educationalExperienceVo->education).isEmpty()
                                  ? t(r.educationalExperienceVo->education)
                                  : t(r.maxEdu);
    body(joined({height > 0 ? QStringLiteral("身高：%1cm").arg(height, 0, 'f', 0) : QString(),
                 labelled(QStringLiteral("学历"), named(QStringLiteral("1012"), education)),
                 labelled(QStringLiteral("毕业院校"), row.value(9).toString())},
                gap));
    body(joined({labelled(QStringLiteral("工作年限"), workYearsName(t(r.workLong))),
                 labelled(QStringLiteral("最近公司"), row.value(11).toString())},
                gap));
    const QString now = t(person.nowAddress), home = t(person.householdRegistrationIn);
    body(joined({now.isEmpty() ? QString() : QStringLiteral("现居住地：") + districtNames(now),
                 home.isEmpty() ? QString() : QStringLiteral("户口所在地：") + districtNames(home)},
                QStringLiteral("    ")));
    field(QStringLiteral("婚姻状况"), codeName(QStringLiteral("1006"), t(person.married)));
    field(QStringLiteral("政治面貌"), codeName(QStringLiteral("1005"), t(person.politicalIdentity)));
    field(QStringLiteral("证件号码"), t(person.certNo));
    body(joined(
        {labelled(QStringLiteral("手机"), t(person.mobilePhone)), labelled(QStringLiteral("邮箱"), t(person.email))},
        gap));
    field(QStringLiteral("地址"), t(person.address));
    field(QStringLiteral("个人主页"), t(person.homepage));

    // The expectations: their lists where the resume keeps them, else the
    // summary texts of its row.
    QStringList locations, industries, professions;
    for (const auto* e : entries(r.expectLocations, r.__sizeexpectLocations))
        if (!t(e->expectLocations).isEmpty())
            locations << districtNames(t(e->expectLocations));
    for (const auto* e : entries(r.expectIndustrys, r.__sizeexpectIndustrys))
        if (!t(e->expectIndustry).isEmpty())
            industries << named(n(e->industryKind), t(e->expectIndustry));
    for (const auto* e : entries(r.expectProfessionals, r.__sizeexpectProfessionals))
        if (!t(e->expectProfessional).isEmpty())
            professions << named(n(e->professionalKind), t(e->expectProfessional));
    const QString locationText = locations.isEmpty()
                                     ? districtNames(t(r.workLocations)).replace(QLatin1Char(';'), QStringLiteral("、"))
                                     : locations.join(QStringLiteral("、"));
    const QString industryText = industries.isEmpty() ? keyNames(t(r.hopeIndustry))
                                                      : industries.join(QStringLiteral("、"));
    const QString professionText = professions.isEmpty() ? keyNames(t(r.hopeProfessional))
                                                         : professions.join(QStringLiteral("、"));
    heading(QStringLiteral("求职意向"));
    field(QStringLiteral("工作性质"), named(QStringLiteral("1007"), t(r.workKind)));
    field(QStringLiteral("期望地点"), locationText);
    field(QStringLiteral("期望行业"), industryText);
    field(QStringLiteral("期望职位"), professionText);
    field(QStringLiteral("期望月薪"), codeName(QStringLiteral("2345"), t(r.salaryExpectations)));
    field(QStringLiteral("到岗时间"), codeName(QStringLiteral("1008"), t(r.dutyTime)));

    heading(QStringLiteral("自我评价"));
    body(t(r.selfEvaluation));

    heading(QStringLiteral("工作经历"));
    for (const auto* w : entries(r.workExperiences, r.__sizeworkExperiences)) {
        body(joined({period(*w), t(w->companyName), named(n(w->positionKind), t(w->position))}, QStringLiteral("  ")));
        // An industry of kind -1 is a text of its own.
        const QString industryKind = n(w->industryKind);
        field(QStringLiteral("公司"),
              joined({industryKind == QLatin1String("-1") ? t(w->ofIndustry) : codeName(industryKind, t(w->ofIndustry)),
                      codeName(QStringLiteral("2342"), t(w->scale)),
                      codeName(QStringLiteral("2344"), t(w->companyNature))},
                     QStringLiteral(" | ")));
        field(QStringLiteral("所在部门"), t(w->department));
        // Kept secret only when the resume says so; no salary, no line.
        const double salary = w->monthlySalary ? *w->monthlySalary : 0;
        field(QStringLiteral("月薪"), t(w->isSecrecy) == QLatin1String("1") ? QStringLiteral("保密")
                                      : salary > 0                          ? QString::number(salary, 'g', 6)
                                                                            : QString());
        body(t(w->workDesc));
    }
    heading(QStringLiteral("项目经验"));
    for (const auto* p : entries(r.projectExperiences, r.__sizeprojectExperiences)) {
        body(joined({period(*p), t(p->projectName)}, QStringLiteral("  ")));
        field(QStringLiteral("软件环境"), t(p->softSetting));
        field(QStringLiteral("硬件环境"), t(p->hardwareSetting));
        field(QStringLiteral("开发工具"), t(p->developTool));
        field(QStringLiteral("项目描述"), t(p->projectDesc));
        field(QStringLiteral("责任描述"), t(p->projectResponsibilities));
    }
    heading(QStringLiteral("教育经历"));
    for (const auto* e : entries(r.educationalExperiences, r.__sizeeducationalExperiences)) {
        const QString school = !t(e->schoolNameText).isEmpty()
                                   ? t(e->schoolNameText)
                                   : tableName("QK_School", "school_code", "school_name", t(e->schoolName));
        const QString major = !t(e->professionalText).isEmpty()
                                  ? t(e->professionalText)
                                  : tableName("QK_Major", "major_code", "major_name", t(e->professional));
        body(joined({period(*e), school,
                     joined({major, named(QStringLiteral("1012"), t(e->education))}, QStringLiteral(" | "))},
                    QStringLiteral("  ")));
        body(t(e->professionalDesc));
    }
    heading(QStringLiteral("培训经历"));
    for (const auto* tr : entries(r.trainExperiences, r.__sizetrainExperiences)) {
        if (t(tr->isShow) == QLatin1String("0"))
            continue;
        body(joined({period(*tr), t(tr->trainingOrganization), t(tr->trainingCourse)}, QStringLiteral("  ")));
        field(QStringLiteral("证书"), t(tr->getCert));
        body(t(tr->detailDesc));
    }
    heading(QStringLiteral("语言能力"));
    for (const auto* l : entries(r.languageSkills, r.__sizelanguageSkills))
        body(joined(
            {codeName(QStringLiteral("9"), t(l->languageKind)), codeName(QStringLiteral("10"), t(l->proficiency))},
            QStringLiteral("  ")));
    heading(QStringLiteral("IT 技能"));
    for (const auto* k : entries(r.skills, r.__sizeskills)) {
        const QString kind = n(k->skillKind), code = t(k->skillName);
        QString skill = code, category;
        if (!kind.isEmpty() && kind != QLatin1String("0") && kind != QLatin1String("-1")) {
            skill = codeName(kind, code);
            category = scalar(QStringLiteral("SELECT type_name FROM QK_Code WHERE type_code = ? AND code = ?"),
                              {kind, code})
                           .toString();
        }
        const int months = k->usedMonth ? *k->usedMonth : 0;
        body(joined({skill, joined({category != skill ? category : QString(),
                                    months > 0 ? QStringLiteral("%1个月").arg(months) : QString(),
                                    codeName(QStringLiteral("10"), t(k->proficiency))},
                                   QStringLiteral(" | "))},
                    QStringLiteral("  ")));
    }
    heading(QStringLiteral("证书"));
    for (const auto* c : entries(r.certificates, r.__sizecertificates)) {
        const QString kind = t(c->certKind), name = t(c->certName);
        const QString shown = kind.isEmpty() ? name : named(kind, name);
        body(joined({t(c->getDate).left(10), shown}, QStringLiteral("  ")));
        body(t(c->certDesc));
    }
    heading(QStringLiteral("附加信息"));
    for (const auto* o : entries(r.others, r.__sizeothers)) {
        if (t(o->isShow) == QLatin1String("0"))
            continue;
        const QString topic = codeName(QStringLiteral("2339"), t(o->topicKind));
        field(topic.isEmpty() ? QStringLiteral("其他") : topic, t(o->content));
    }
    // The window's media list, each by its name.
    heading(QStringLiteral("音视频"));
    for (const auto* a : entries(r.appendixVos, r.__sizeappendixVos)) {
        const QString type = t(a->appendixType);
        if (type != QLatin1String("5") && type != QLatin1String("8"))
            continue;
        body(joined({type == QLatin1String("5") ? QStringLiteral("视频") : QStringLiteral("音频"), t(a->owner),
                     t(a->author).isEmpty() ? QString() : QStringLiteral("(%1)").arg(t(a->author))},
                    QStringLiteral(" ")));
    }
    // The window's pictures, each by its title (this service's resume has
    // no list of them: they are read from the stored resume the window's
    // come from).
    heading(QStringLiteral("作品与图片"));
    for (const QString& title : pictureTitles(storedResumeXml(t(r.id))))
        body(title);
    return lines;
}

/// The live resume of that id as its window shows it to the caller, if
/// the request may print it (the resume rule); false otherwise.
bool printable(struct soap* soap, const QString& id, PrintPage* out)
{
    const QString hr = requestHrId(soap);
    QVariantList values{id};
    values << resumeUseValues(hr);
    QSqlQuery q(database());
    if (hr.isEmpty()
        || !runQuery(q,
                     QStringLiteral("SELECT %1 FROM resume r WHERE r.id = ? AND r.del_flag = '0' AND %2")
                         .arg(QLatin1String(resumeRowColumns()), resumeUseSql()),
                     values)
        || !q.next())
        return false;
    const ns4__ResumeVo* resume = resumeDocument(soap, g_xml, q, hr, &soap_new_ns4__ResumeVo,
                                                 &soap_new_ns4__JobSeekerVo, &soap_new_ns4__EducationalExperienceVo,
                                                 &soap_new_ns4__WorkExperienceVo, true);
    *out = resumeLines(*resume, q);
    return true;
}

} // namespace

int Service::getPrintDocument(_ns1__getPrintDocument* req, _ns1__getPrintDocumentResponse& resp)
{
    PdfWriter pdf;
    QStringList printed;
    g_xml.startRequest();
    for (const QString& id : toQString(req ? req->resIds : nullptr).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        PrintPage page;
        if (printable(this, id.trimmed(), &page)) {
            pdf.addPage(page);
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
