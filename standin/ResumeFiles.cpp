#include "standin/ResumeFiles.h"

#include "platform/ProcessControl.h"
#include "standin/HandlerSupport.h"
#include "standin/StandinRegistry.h"
#include "tool/ExitCodes.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextCodec>

#include <algorithm>
#include <functional>
#include <vector>

namespace qk::standin {

int conversionTimeoutMs = 180000;
QString conversionTool = QStringLiteral("tool");

namespace {

QString u(const char* s)
{
    return QString::fromUtf8(s);
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// UTF-8 when the bytes are valid UTF-8, else the Chinese national charset
// that plain-text resumes (and pages naming no charset) of Windows
// machines use.
QTextCodec* unnamedTextCodec(const QByteArray& bytes)
{
    QTextCodec* utf8 = QTextCodec::codecForName("UTF-8");
    QTextCodec::ConverterState state;
    utf8->toUnicode(bytes.constData(), bytes.size(), &state);
    QTextCodec* gb = state.invalidChars > 0 ? QTextCodec::codecForName("GB18030") : nullptr;
    return gb ? gb : utf8;
}

QString decodeText(const QByteArray& bytes)
{
    return unnamedTextCodec(bytes)->toUnicode(bytes);
}

QString convertedText(const QString& path, const QString& mode, QString* failure)
{
    QTemporaryDir dir;
    if (!dir.isValid())
        return QString();
    const QString target = dir.filePath(QStringLiteral("resume.htm"));
    QElapsedTimer clock;
    clock.start();
    const int code = platform::runAndWait(conversionTool, {mode, path, target}, conversionTimeoutMs);
    const QByteArray html = readFile(target);
    // Out of time here, or in the tool's own word processor: a timeout.
    if (html.isEmpty() && failure) {
        *failure = code == tool::kConversionTimedOut || clock.elapsed() >= conversionTimeoutMs
                       ? QStringLiteral("文件转换超时")
                       : QStringLiteral("文件无法转换(已损坏或不是有效的文档)");
    }
    return html.isEmpty() ? QString() : htmlText(html);
}

QString decodeEntity(const QString& name)
{
    static const QHash<QString, QString> named = {
        {QStringLiteral("nbsp"), QStringLiteral(" ")},
        {QStringLiteral("lt"), QStringLiteral("<")},
        {QStringLiteral("gt"), QStringLiteral(">")},
        {QStringLiteral("amp"), QStringLiteral("&")},
        {QStringLiteral("quot"), QStringLiteral("\"")},
        {QStringLiteral("apos"), QStringLiteral("'")},
        {QStringLiteral("middot"), u("·")},
        {QStringLiteral("mdash"), u("—")},
        {QStringLiteral("ndash"), u("–")},
        {QStringLiteral("hellip"), u("…")},
    };
    if (name.startsWith(QLatin1Char('#'))) {
        bool ok = false;
        const uint code = name.startsWith(QLatin1String("#x"), Qt::CaseInsensitive) ? name.mid(2).toUInt(&ok, 16)
                                                                                    : name.mid(1).toUInt(&ok, 10);
        if (!ok || code == 0 || code > 0x10FFFF)
            return QString();
        return QString::fromUcs4(&code, 1);
    }
    return named.value(name, QLatin1Char('&') + name + QLatin1Char(';'));
}

// ---- parsing ------------------------------------------------------------------

enum class Section { Base, Intent, Self, Work, Project, Education, Training, Languages, Skills, Certificates, Other };

struct Heading
{
    const char* text;
    Section section;
    const char* topic = nullptr; // the additional information's topic (list 2339) by its name
};

const Heading kHeadings[] = {
    {"基本信息", Section::Base},
    {"个人信息", Section::Base},
    {"个人资料", Section::Base},
    {"联系方式", Section::Base},
    {"求职意向", Section::Intent},
    {"自我评价", Section::Self},
    {"自我介绍", Section::Self},
    {"个人评价", Section::Self},
    {"工作经历", Section::Work},
    {"工作经验", Section::Work},
    {"项目经验", Section::Project},
    {"项目经历", Section::Project},
    {"教育经历", Section::Education},
    {"教育背景", Section::Education},
    {"培训经历", Section::Training},
    {"培训经验", Section::Training},
    {"培训背景", Section::Training},
    {"语言能力", Section::Languages},
    {"语言技能", Section::Languages},
    {"外语能力", Section::Languages},
    {"外语水平", Section::Languages},
    {"专业技能", Section::Skills},
    {"IT技能", Section::Skills},
    {"IT 技能", Section::Skills},
    {"技能特长", Section::Skills},
    {"技能专长", Section::Skills},
    {"专业特长", Section::Skills},
    {"计算机技能", Section::Skills},
    {"计算机能力", Section::Skills},
    {"证书", Section::Certificates},
    {"证书认证", Section::Certificates},
    {"资格证书", Section::Certificates},
    {"所获证书", Section::Certificates},
    {"获得证书", Section::Certificates},
    {"其他信息", Section::Other, "其他"},
    {"附加信息", Section::Other, "其他"},
    {"其他", Section::Other, "其他"},
    {"兴趣爱好", Section::Other, "兴趣爱好"},
    {"爱好", Section::Other, "兴趣爱好"},
    {"获奖情况", Section::Other, "获奖情况"},
    {"获奖经历", Section::Other, "获奖情况"},
    {"荣誉奖励", Section::Other, "获奖情况"},
    {"所获奖励", Section::Other, "获奖情况"},
    {"社会实践", Section::Other, "社会实践"},
    {"校园实践", Section::Other, "社会实践"},
    {"个人特长", Section::Other, "个人特长"},
};

// The section a line names when it is a heading and nothing else.
bool headingOf(const QString& line, Section* section, const char** topic = nullptr)
{
    static const QRegularExpression decoration(
        u("^[\\s【\\[■●◆◇·*#=_\\-—一二三四五六七八九十、.0-9]*|[\\s】\\]■●◆◇·*#=_\\-—:]*$"));
    QString bare = line;
    bare.remove(decoration);
    for (const Heading& h : kHeadings) {
        if (bare.compare(u(h.text), Qt::CaseInsensitive) == 0) {
            *section = h.section;
            if (topic)
                *topic = h.topic;
            return true;
        }
    }
    return false;
}

// A date as "yyyy-MM-01" from its year and month texts; "" when they are
// no date.
QString monthDate(const QString& year, const QString& month, const QString& day = QString())
{
    const int y = year.toInt();
    const int m = month.isEmpty() ? 1 : month.toInt();
    const int d = day.isEmpty() ? 1 : day.toInt();
    if (y < 1900 || y > 2200 || m < 1 || m > 12 || d < 1 || d > 31)
        return QString();
    return QStringLiteral("%1-%2-%3")
        .arg(y, 4, 10, QLatin1Char('0'))
        .arg(m, 2, 10, QLatin1Char('0'))
        .arg(d, 2, 10, QLatin1Char('0'));
}

// "2019.07 - 2021.3", "2019年7月-至今", "2015/09 ~ 2019/06" somewhere in a
// line: the two dates, the text before the range and the text after it.
bool dateRange(const QString& line, QString* start, QString* end, QString* before, QString* rest)
{
    static const QRegularExpression range(u(
        "(?:^|(?<=[\\s|｜:(（]))(\\d{4})\\s*[.\\-/年]\\s*(\\d{1,2})\\s*月?\\s*(?:[.\\-/]\\s*\\d{1,2}\\s*日?\\s*)?"
        "[-–—~～至到]+\\s*(?:(\\d{4})\\s*[.\\-/年]\\s*(\\d{1,2})\\s*月?(?:\\s*[.\\-/]\\s*\\d{1,2}\\s*日?)?|(至今|现在|今))"));
    const QRegularExpressionMatch m = range.match(line);
    if (!m.hasMatch())
        return false;
    *start = monthDate(m.captured(1), m.captured(2));
    *end = m.captured(5).isEmpty() ? monthDate(m.captured(3), m.captured(4)) : QString();
    static const QRegularExpression edge(u("^[\\s|｜:(（)）]+|[\\s|｜:(（)）]+$"));
    *before = line.left(m.capturedStart(0)).remove(edge);
    *rest = line.mid(m.capturedEnd(0)).remove(edge);
    return !start->isEmpty();
}

// The parts of the rest of an entry's first line: "公司 | 职位", "学校  专业  本科".
QStringList parts(const QString& rest)
{
    return rest.split(QRegularExpression(u("\\s*[|｜/／,，]\\s*|\\s+")), Qt::SkipEmptyParts);
}

struct Degree
{
    const char* name;
    const char* code;
};
const Degree kDegrees[] = {{"初中及以下", "1"}, {"初中", "1"}, {"高中", "2"}, {"中专", "3"}, {"中技", "3"},
                           {"大专", "4"},       {"专科", "4"}, {"本科", "5"}, {"学士", "5"}, {"硕士", "6"},
                           {"研究生", "6"},     {"MBA", "7"},  {"博士", "8"}};

// The code of a degree named alone ("本科"); of a longer name
// ("大学本科", "硕士研究生", "高职") the highest one it holds.
QString degreeCode(const QString& text)
{
    for (const Degree& d : kDegrees) {
        if (text.compare(u(d.name), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(d.code);
    }
    if (text.size() > 8)
        return QString();
    QString best;
    for (const Degree& d : kDegrees) {
        if (text.contains(u(d.name), Qt::CaseInsensitive) && QString::fromLatin1(d.code).toInt() > best.toInt())
            best = QString::fromLatin1(d.code);
    }
    if (best.isEmpty() && (text.contains(u("高职")) || text.contains(u("大学专科"))))
        best = QStringLiteral("4");
    return best;
}

enum class Key {
    HopePosition,
    Name,
    Gender,
    Birthday,
    Mobile,
    Email,
    Address,
    NowAddress,
    Height,
    WorkYears,
    Education,
    Homepage,
    Self,
    Company,
    Position,
    Department,
    CompanyNature,
    Description,
    Duty,
    School,
    Major,
    Period,
    ProjectName,
    Organization,
    Course,
    Certificate,
    Place,
    Other // a label of none of these, after a known one on its line
};

struct KeyName
{
    const char* text;
    Key key;
};

// Longer names first, so "手机号码" wins over "手机".
const KeyName kKeys[] = {
    {"培训机构", Key::Organization},
    {"培训单位", Key::Organization},
    {"培训课程", Key::Course},
    {"培训内容", Key::Course},
    {"获得证书", Key::Certificate},
    {"所获证书", Key::Certificate},
    {"培训地点", Key::Place},
    {"现居住地", Key::NowAddress},
    {"目前所在地", Key::NowAddress},
    {"工作单位", Key::Company},
    {"任职时间", Key::Period},
    {"工作时间", Key::Period},
    {"在校时间", Key::Period},
    {"就读时间", Key::Period},
    {"项目时间", Key::Period},
    {"起止时间", Key::Period},
    {"项目名称", Key::ProjectName},
    {"职位名称", Key::Position},
    {"担任职位", Key::Position},
    {"毕业院校", Key::School},
    {"所学专业", Key::Major},
    {"出生日期", Key::Birthday},
    {"出生年月", Key::Birthday},
    {"手机号码", Key::Mobile},
    {"移动电话", Key::Mobile},
    {"联系电话", Key::Mobile},
    {"电子邮箱", Key::Email},
    {"电子邮件", Key::Email},
    {"联系地址", Key::Address},
    {"通讯地址", Key::Address},
    {"家庭住址", Key::Address},
    {"工作年限", Key::WorkYears},
    {"最高学历", Key::Education},
    {"个人主页", Key::Homepage},
    {"自我评价", Key::Self},
    {"期望职位", Key::HopePosition},
    {"期望岗位", Key::HopePosition},
    {"意向职位", Key::HopePosition},
    {"应聘职位", Key::HopePosition},
    {"公司名称", Key::Company},
    {"公司性质", Key::CompanyNature},
    {"企业性质", Key::CompanyNature},
    {"单位性质", Key::CompanyNature},
    {"所在部门", Key::Department},
    {"任职部门", Key::Department},
    {"工作描述", Key::Description},
    {"工作内容", Key::Description},
    {"工作职责", Key::Description},
    {"主要职责", Key::Description},
    {"职责描述", Key::Description},
    {"项目描述", Key::Description},
    {"责任描述", Key::Duty},
    {"学校名称", Key::School},
    {"现居地", Key::NowAddress},
    {"居住地", Key::NowAddress},
    {"所在地", Key::NowAddress},
    {"现住址", Key::NowAddress},
    {"E-mail", Key::Email},
    {"Email", Key::Email},
    {"姓名", Key::Name},
    {"性别", Key::Gender},
    {"生日", Key::Birthday},
    {"手机", Key::Mobile},
    {"电话", Key::Mobile},
    {"邮箱", Key::Email},
    {"地址", Key::Address},
    {"身高", Key::Height},
    {"学历", Key::Education},
    {"主页", Key::Homepage},
    {"公司", Key::Company},
    {"职位", Key::Position},
    {"部门", Key::Department},
    {"职责", Key::Duty},
    {"职务", Key::Position},
    {"学校", Key::School},
    {"专业", Key::Major},
    {"学位", Key::Education},
    {"时间", Key::Period},
};

// The "key: value" pairs of one line, in order. A value runs to the next
// known key or the end of the line. `labels` gets each key as the line
// names it.
QVector<QPair<Key, QString>> keyValues(const QString& line, QStringList* labels = nullptr)
{
    static const QRegularExpression pair = [] {
        QStringList names;
        for (const KeyName& k : kKeys)
            names << QRegularExpression::escape(u(k.text));
        return QRegularExpression(u("(?:^|[\\s|｜])(") + names.join(QLatin1Char('|')) + u(")\\s*:\\s*"),
                                  QRegularExpression::CaseInsensitiveOption);
    }();
    QVector<QPair<Key, QString>> out;
    // A table row without colons: cells (two blanks apart) of a known key
    // followed by its value ("姓名  张伟  性别  男").
    if (!line.contains(QLatin1Char(':'))) {
        const QStringList cells = line.split(QRegularExpression(u("\\s{2,}|\\s*[|｜]\\s*")), Qt::SkipEmptyParts);
        const auto keyOf = [](const QString& cell) -> const KeyName* {
            for (const KeyName& k : kKeys) {
                if (cell.compare(u(k.text), Qt::CaseInsensitive) == 0)
                    return &k;
            }
            return nullptr;
        };
        // In a row of known keys, a cell of a label none names with its
        // value (民族  汉族) is a value of its own.
        static const QRegularExpression label(u("^\\p{Han}{2,8}$"));
        QStringList named;
        bool known = false;
        for (int i = 0; i + 1 < cells.size(); ++i) {
            const KeyName* k = keyOf(cells[i]);
            if (!k && (!label.match(cells[i]).hasMatch() || keyOf(cells[i + 1])))
                continue;
            known = known || k;
            out.append({k ? k->key : Key::Other, cells[i + 1].trimmed()});
            named << cells[i];
            ++i;
        }
        if (!known)
            out.clear();
        else if (labels)
            *labels << named;
        return out;
    }
    QRegularExpressionMatchIterator it = pair.globalMatch(line);
    QVector<QRegularExpressionMatch> matches;
    while (it.hasNext())
        matches << it.next();
    for (int i = 0; i < matches.size(); ++i) {
        const int from = matches[i].capturedEnd(0);
        const int to = i + 1 < matches.size() ? matches[i + 1].capturedStart(0) : line.size();
        QString value = line.mid(from, to - from).trimmed();
        value.remove(QRegularExpression(u("[\\s|｜]+$")));
        for (const KeyName& k : kKeys) {
            if (matches[i].captured(1).compare(u(k.text), Qt::CaseInsensitive) == 0) {
                // A label no key names (民族 after 性别) starts a value of
                // its own; free texts keep what they say.
                static const QRegularExpression unknown(u("(?:^|[\\s|｜]+)(\\p{Han}{2,8})\\s*:\\s*"));
                const bool freeText = k.key == Key::Self || k.key == Key::Description || k.key == Key::Duty
                                      || k.key == Key::Homepage;
                QString label = matches[i].captured(1);
                Key key = k.key;
                for (;;) {
                    const QRegularExpressionMatch other = freeText ? QRegularExpressionMatch() : unknown.match(value);
                    const QString own = other.hasMatch() ? value.left(other.capturedStart(0)).trimmed() : value;
                    out.append({key, own});
                    if (labels)
                        *labels << label;
                    if (!other.hasMatch())
                        break;
                    label = other.captured(1);
                    key = Key::Other;
                    value = value.mid(other.capturedEnd(0)).trimmed();
                }
                break;
            }
        }
    }
    return out;
}

// A heading with the first entry of its section after it ("工作经历：2017-07
// 至今 公司 职位", or in the heading's own table cell): the section and the
// rest. The rest must be dated or hold keys, so that "工作经验：5年" among
// the base lines opens no section; a heading that is also a key (自我评价：…)
// stays a key.
bool headingBeforeText(const QString& line, Section* section, QString* rest, const char** topic)
{
    static const QRegularExpression lead = [] {
        QStringList names;
        for (const Heading& h : kHeadings) {
            bool key = false;
            for (const KeyName& k : kKeys)
                key = key || qstrcmp(k.text, h.text) == 0;
            if (!key)
                names << QRegularExpression::escape(u(h.text));
        }
        return QRegularExpression(u("^[\\s【\\[■●◆◇·*#]*(") + names.join(QLatin1Char('|'))
                                      + u(")[\\s】\\]■●◆◇]*(?::|\\s{2,}|\\s*[|｜]\\s*)\\s*(\\S.*)$"),
                                  QRegularExpression::CaseInsensitiveOption);
    }();
    const QRegularExpressionMatch m = lead.match(line);
    if (!m.hasMatch())
        return false;
    for (const Heading& h : kHeadings) {
        if (m.captured(1).compare(u(h.text), Qt::CaseInsensitive) != 0)
            continue;
        // The sections of lines of their own (languages, skills,
        // certificates, the additional information) take any text; the
        // others one of their entries.
        const bool anyText = h.section == Section::Languages || h.section == Section::Skills
                             || h.section == Section::Certificates || h.section == Section::Other;
        QString s, e, b, a;
        if (!anyText && !dateRange(m.captured(2), &s, &e, &b, &a) && keyValues(m.captured(2)).isEmpty())
            return false;
        *section = h.section;
        *topic = h.topic;
        *rest = m.captured(2).trimmed();
        return true;
    }
    return false;
}

QString birthdayOf(const QString& value)
{
    static const QRegularExpression date(u("(\\d{4})\\s*[-./年]\\s*(\\d{1,2})(?:\\s*[-./月]\\s*(\\d{1,2}))?"));
    const QRegularExpressionMatch m = date.match(value);
    return m.hasMatch() ? monthDate(m.captured(1), m.captured(2), m.captured(3)) : QString();
}

QString mobileOf(const QString& value)
{
    static const QRegularExpression number(u("\\+?\\d[\\d\\- ]{5,}\\d"));
    QString digits = number.match(value).captured(0);
    digits.remove(QRegularExpression(u("[\\- ]")));
    return digits;
}

QString emailOf(const QString& value)
{
    static const QRegularExpression mail(u("[A-Za-z0-9._%+\\-]+@[A-Za-z0-9\\-]+(?:\\.[A-Za-z0-9\\-]+)+"));
    return mail.match(value).captured(0);
}

QString firstNumber(const QString& value)
{
    static const QRegularExpression number(u("\\d+(?:\\.\\d+)?"));
    return number.match(value).captured(0);
}

void appendLine(QString& text, const QString& line)
{
    if (!text.isEmpty())
        text += QLatin1Char('\n');
    text += line;
}

// A name as names are compared: full-width brackets as plain ones, no
// blanks, no brackets around the whole.
QString comparableName(const QString& text)
{
    QString t = text;
    t.replace(u("（"), QStringLiteral("(")).replace(u("）"), QStringLiteral(")"));
    t.remove(QRegularExpression(u("\\s")));
    if (t.size() > 2 && t.startsWith(QLatin1Char('(')) && t.endsWith(QLatin1Char(')')))
        t = t.mid(1, t.size() - 2);
    return t;
}

// The code of the list entry a text names: the entry's name is the text
// or, for a labelled value (`within`), held in it (the longest name wins,
// so "外资(非欧美)" is no "外资(欧美)"). Empty when none is.
QString codeNamed(const CodeNames& list, const QString& text, bool within)
{
    const QString t = comparableName(text);
    QString code;
    int longest = 0;
    for (const auto& entry : list) {
        const QString name = comparableName(entry.second);
        if (name.isEmpty() || name.size() <= longest)
            continue;
        if (within ? t.contains(name, Qt::CaseInsensitive) : t.compare(name, Qt::CaseInsensitive) == 0) {
            code = entry.first;
            longest = name.size();
        }
    }
    return code;
}

// Whether the base information has a field for the key; a value of
// another key there (毕业院校 beside 最高学历) is kept as written.
bool takeBaseValue(ParsedResume& r, Key key, const QString& value)
{
    // A value that no field takes as it is written is said in the import's
    // result.
    const auto unless = [&r, &value](bool taken, const char* label) {
        if (!taken && !value.trimmed().isEmpty())
            r.unstored << u(label) + u("：") + value.trimmed();
    };
    switch (key) {
    case Key::Name: r.name = value.section(QRegularExpression(u("\\s")), 0, 0); break;
    case Key::Gender:
        r.gender = value.startsWith(u("男"))   ? QStringLiteral("1")
                   : value.startsWith(u("女")) ? QStringLiteral("2")
                                               : r.gender;
        break;
    case Key::Birthday:
        r.birthday = birthdayOf(value);
        unless(!r.birthday.isEmpty(), "出生日期");
        break;
    // A second number or address is another one: kept as written.
    case Key::Mobile: {
        const QString number = mobileOf(value);
        if (!r.mobilePhone.isEmpty() && !number.isEmpty() && number != r.mobilePhone)
            return false;
        if (r.mobilePhone.isEmpty())
            r.mobilePhone = number;
        break;
    }
    case Key::Email: {
        const QString address = emailOf(value);
        if (!r.email.isEmpty() && !address.isEmpty() && address.compare(r.email, Qt::CaseInsensitive) != 0)
            return false;
        if (r.email.isEmpty())
            r.email = address;
        break;
    }
    case Key::Address: r.address = value; break;
    case Key::NowAddress: r.nowAddress = value; break;
    case Key::Height: r.height = firstNumber(value).toDouble(); break;
    case Key::WorkYears:
        r.workYears = firstNumber(value).section(QLatin1Char('.'), 0, 0);
        unless(!r.workYears.isEmpty(), "工作年限");
        break;
    case Key::Education: {
        const QString code = degreeCode(value);
        if (!code.isEmpty())
            r.highestEducation = code;
        unless(!code.isEmpty(), "学历");
        break;
    }
    case Key::Homepage: r.homepage = value; break;
    case Key::Self: appendLine(r.selfEvaluation, value); break;
    case Key::HopePosition:
        if (r.hopeProfessional.isEmpty())
            r.hopeProfessional = value.trimmed();
        break;
    default: return false;
    }
    return true;
}

// The next position at or after `from` where a search finds something,
// remembered: the scan below only moves forward, so each search goes on
// where the last one stopped instead of running to the end of the page
// again for every unclosed tag (which made a page of repeated "<script>"
// take time in the square of its size).
class ForwardSearch
{
public:
    explicit ForwardSearch(std::function<int(int)> search) : m_search(std::move(search)) {}
    int next(int from)
    {
        if (m_from < 0 || from < m_from || (m_at >= 0 && m_at < from)) {
            m_from = from;
            m_at = m_search(from);
        }
        return m_at;
    }

private:
    std::function<int(int)> m_search;
    int m_from = -1;
    int m_at = -1;
};

bool isWordChar(QChar c)
{
    return c.unicode() < 128 && (c.isLetterOrNumber() || c == QLatin1Char('_'));
}

// Whether text[at..] starts with the ASCII word `lower`, in any case.
bool hasWordAt(const QString& text, int at, QLatin1String lower)
{
    if (at + lower.size() > text.size())
        return false;
    for (int i = 0; i < lower.size(); ++i) {
        if (text.at(at + i).toLower() != QLatin1Char(lower.at(i)))
            return false;
    }
    return true;
}

// Blanks from `at` on; the first position that is no blank.
int skipBlanks(const QString& text, int at)
{
    while (at < text.size() && text.at(at).isSpace())
        ++at;
    return at;
}

// A tag that ends an element of that name ("</script >"): where it starts,
// or -1.
int closingTag(const QString& text, int from, QLatin1String name)
{
    for (int at = text.indexOf(QLatin1String("</"), from); at >= 0; at = text.indexOf(QLatin1String("</"), at + 2)) {
        if (!hasWordAt(text, at + 2, name))
            continue;
        const int end = skipBlanks(text, at + 2 + name.size());
        if (end < text.size() && text.at(end) == QLatin1Char('>'))
            return at;
    }
    return -1;
}

// The page without comments and without the elements whose content is not
// shown (script, style, head, title). An unclosed one stays: its tags go
// with the other tags, its content is kept.
QString withoutHiddenParts(const QString& text)
{
    static const QLatin1String hidden[] = {QLatin1String("script"), QLatin1String("style"), QLatin1String("head"),
                                           QLatin1String("title")};
    ForwardSearch commentEnd([&text](int from) { return text.indexOf(QLatin1String("-->"), from); });
    ForwardSearch tagEnd([&text](int from) { return text.indexOf(QLatin1Char('>'), from); });
    std::vector<ForwardSearch> closing;
    for (const QLatin1String& name : hidden)
        closing.emplace_back([&text, name](int from) { return closingTag(text, from, name); });

    QString out;
    out.reserve(text.size());
    int copied = 0;
    for (int at = text.indexOf(QLatin1Char('<')); at >= 0; at = text.indexOf(QLatin1Char('<'), at + 1)) {
        int end = -1;
        if (text.midRef(at, 4) == QLatin1String("<!--")) {
            const int close = commentEnd.next(at + 4);
            end = close < 0 ? -1 : close + 3;
        } else {
            for (std::size_t i = 0; i < closing.size(); ++i) {
                const QLatin1String name = hidden[i];
                if (!hasWordAt(text, at + 1, name)
                    || (at + 1 + name.size() < text.size() && isWordChar(text.at(at + 1 + name.size()))))
                    continue;
                const int open = tagEnd.next(at + 1 + name.size());
                const int close = open < 0 ? -1 : closing[i].next(open + 1);
                if (close >= 0)
                    end = text.indexOf(QLatin1Char('>'), close) + 1;
                break;
            }
        }
        if (end < 0)
            continue;
        out += text.midRef(copied, at - copied);
        copied = end;
        at = end - 1;
    }
    out += text.midRef(copied);
    return out;
}

// Source line breaks are blanks in HTML, and a run of blanks is one blank;
// but in preformatted text (the word processor writes a plain-text document
// as <pre>) each line break ends a line and the blanks stay.
QString withBlanksCollapsed(const QString& text)
{
    static const QRegularExpression blanks(u("\\s+"));
    const QLatin1String pre("pre");
    QString out;
    out.reserve(text.size());
    int from = 0;
    while (from < text.size()) {
        int open = text.indexOf(QLatin1String("<pre"), from, Qt::CaseInsensitive);
        while (open >= 0 && open + 4 < text.size() && isWordChar(text.at(open + 4)))
            open = text.indexOf(QLatin1String("<pre"), open + 4, Qt::CaseInsensitive);
        const int body = open < 0 ? -1 : text.indexOf(QLatin1Char('>'), open);
        if (body < 0) {
            out += text.mid(from).replace(blanks, QStringLiteral(" "));
            break;
        }
        out += text.mid(from, body + 1 - from).replace(blanks, QStringLiteral(" "));
        int close = closingTag(text, body + 1, pre);
        if (close < 0)
            close = text.size();
        bool inTag = false;
        for (int at = body + 1; at < close; ++at) {
            const QChar c = text.at(at);
            if (c == QLatin1Char('<'))
                inTag = true;
            else if (c == QLatin1Char('>'))
                inTag = false;
            if (c != QLatin1Char('\r') && c != QLatin1Char('\n')) {
                out += c;
                continue;
            }
            if (c == QLatin1Char('\r') && at + 1 < close && text.at(at + 1) == QLatin1Char('\n'))
                ++at;
            out += inTag ? QStringLiteral(" ") : QStringLiteral("<br>");
        }
        from = close;
    }
    return out;
}

// Tags out: those that end a line or a block give a line break, the end of
// a table cell two blanks, the others nothing. A "<" that no ">" follows is
// text. Inside a cell a break parts only the cell's own lines: a word
// processor writes each cell as a paragraph ("<td><p>姓名</p></td>"), and
// a row's cells are one line ("姓名  卫青  性别  男").
QString withoutTags(const QString& text)
{
    static const QLatin1String lineTags[] = {
        QLatin1String("br"), QLatin1String("p"),     QLatin1String("div"), QLatin1String("tr"), QLatin1String("li"),
        QLatin1String("h1"), QLatin1String("h2"),    QLatin1String("h3"),  QLatin1String("h4"), QLatin1String("h5"),
        QLatin1String("h6"), QLatin1String("table"), QLatin1String("ul"),  QLatin1String("ol"), QLatin1String("pre")};
    QString out;
    out.reserve(text.size());
    int copied = 0;
    // A cell of a row: a row or a table (one in a cell too) ends it, as
    // does the next cell where the page leaves "</td>" out.
    bool inCell = false;
    bool cellHasText = false; // the cell has shown text
    bool cellBreak = false;   // a break is due before the cell's next text
    const auto copyText = [&](int from, int to) {
        const QStringRef chunk = text.midRef(from, to - from);
        bool shown = false;
        for (const QChar c : chunk)
            shown = shown || !c.isSpace();
        if (inCell && shown) {
            if (cellBreak)
                out += QLatin1Char('\n');
            cellBreak = false;
            cellHasText = true;
        }
        out += chunk;
    };
    for (int at = text.indexOf(QLatin1Char('<')); at >= 0; at = text.indexOf(QLatin1Char('<'), at + 1)) {
        const int close = text.indexOf(QLatin1Char('>'), at + 1);
        if (close < 0)
            break; // no tag from here on
        copyText(copied, at);
        copied = close + 1;
        const bool ending = at + 1 < close && text.at(at + 1) == QLatin1Char('/');
        const int nameAt = at + 1 + (ending ? 1 : 0);
        bool lineTag = false;
        for (const QLatin1String& name : lineTags) {
            if (name == QLatin1String("br") && ending)
                continue;
            if (hasWordAt(text, nameAt, name) && !isWordChar(text.at(nameAt + name.size()))) {
                lineTag = true;
                break;
            }
        }
        const bool cellTag = (hasWordAt(text, nameAt, QLatin1String("td"))
                              || hasWordAt(text, nameAt, QLatin1String("th")))
                             && !isWordChar(text.at(nameAt + 2));
        const bool rowTag = hasWordAt(text, nameAt, QLatin1String("tr"))
                            || hasWordAt(text, nameAt, QLatin1String("table"));
        if (cellTag) {
            if (inCell || ending)
                out += QLatin1String("  ");
            inCell = !ending;
            cellHasText = false;
            cellBreak = false;
        } else if (lineTag && inCell && !rowTag) {
            cellBreak = cellBreak || cellHasText;
        } else if (lineTag) {
            inCell = false;
            out += QLatin1Char('\n');
        }
        at = close;
    }
    copyText(copied, text.size());
    return out;
}

} // namespace

QString htmlText(const QByteArray& html)
{
    QTextCodec* codec = QTextCodec::codecForName("UTF-8");
    static const QRegularExpression charset(u("charset\\s*=\\s*[\"']?([A-Za-z0-9_\\-]+)"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = charset.match(QString::fromLatin1(html.left(4096)));
    if (m.hasMatch()) {
        if (QTextCodec* named = QTextCodec::codecForName(m.captured(1).toLatin1()))
            codec = named;
    } else {
        codec = unnamedTextCodec(html);
    }
    // Every step below is one pass over the page: an upload of any size
    // (the client sends up to 10 MB) costs time in proportion to it.
    QString text = withoutHiddenParts(QTextCodec::codecForUtfText(html, codec)->toUnicode(html));
    // The tags make the lines, and the line breaks of preformatted text.
    text = withoutTags(withBlanksCollapsed(text));

    static const QRegularExpression entity(u("&(#[0-9]{1,7}|#[xX][0-9A-Fa-f]{1,6}|[A-Za-z]{2,8});"));
    QString decoded;
    int last = 0;
    QRegularExpressionMatchIterator it = entity.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch e = it.next();
        decoded += text.midRef(last, e.capturedStart(0) - last);
        decoded += decodeEntity(e.captured(1));
        last = e.capturedEnd(0);
    }
    decoded += text.midRef(last);

    QStringList lines;
    for (const QString& line : decoded.split(QLatin1Char('\n'))) {
        const QString trimmed = line.trimmed();
        if (!trimmed.isEmpty())
            lines << trimmed;
    }
    return lines.join(QLatin1Char('\n'));
}

namespace {
struct Kept
{
    qint64 size = 0;
    QDateTime changed;
    QString text;
    QString failure;
};
thread_local QHash<QString, Kept>* t_kept = nullptr;
} // namespace

ConvertedTexts::ConvertedTexts()
{
    if (!t_kept)
        t_kept = new QHash<QString, Kept>;
}

ConvertedTexts::~ConvertedTexts()
{
    delete t_kept;
    t_kept = nullptr;
}

namespace {
QString readResumeFile(const QString& path, QString& why);
}

QString resumeFileText(const QString& path, QString* failure)
{
    QString unused;
    QString& why = failure ? *failure : unused;
    why.clear();
    if (!t_kept)
        return readResumeFile(path, why);
    const QFileInfo info(path);
    const QString key = info.absoluteFilePath();
    const auto it = t_kept->constFind(key);
    if (it != t_kept->constEnd() && it->size == info.size() && it->changed == info.lastModified()) {
        why = it->failure;
        return it->text;
    }
    const QString text = readResumeFile(path, why);
    t_kept->insert(key, Kept{info.size(), info.lastModified(), text, why});
    return text;
}

namespace {
// Whether the file's first bytes are those of its kind: a word processor
// reads random bytes as plain text, and such a "document" is no resume.
bool looksLikeItsKind(const QString& path, const QString& suffix)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(4096);
    const QByteArray lower = head.toLower();
    const bool rtf = head.startsWith("{\\rtf");
    const bool web = lower.contains("<html") || lower.contains("mime-version:");
    if (suffix == QLatin1String("docx"))
        return head.startsWith("PK\x03\x04");
    if (suffix == QLatin1String("doc")) // a Word file, or the RTF or web page sites save as .doc
        return head.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1") || rtf || web;
    if (suffix == QLatin1String("rtf"))
        return rtf;
    if (suffix == QLatin1String("mht"))
        return lower.contains("mime-version:") || lower.contains("content-type:");
    return true;
}

QString readResumeFile(const QString& path, QString& why)
{
    const QFileInfo info(path);
    const QString suffix = info.suffix().toLower();
    if (!isResumeSuffix(suffix)) {
        why = QStringLiteral("不支持的文件格式");
        return QString();
    }
    if (!info.isFile() || !info.isReadable()) {
        why = QStringLiteral("文件无法读取");
        return QString();
    }
    // The client's own limit, before a byte is read.
    if (info.size() > kMaxResumeFileKB * 1024) {
        why = QStringLiteral("文件超过10M");
        return QString();
    }
    if (!looksLikeItsKind(path, suffix)) {
        why = QStringLiteral("文件无法转换(已损坏或不是有效的文档)");
        return QString();
    }
    QString text;
    if (suffix == QLatin1String("txt"))
        text = decodeText(readFile(path));
    else if (suffix == QLatin1String("htm") || suffix == QLatin1String("html"))
        text = htmlText(readFile(path));
    else if (suffix == QLatin1String("mht"))
        text = convertedText(path, QStringLiteral("mht_to_htm"), &why);
    else if (suffix == QLatin1String("doc") || suffix == QLatin1String("docx") || suffix == QLatin1String("rtf"))
        text = convertedText(path, QStringLiteral("word_to_htm"), &why);
    else
        why = QStringLiteral("不支持的文件格式");
    if (text.trimmed().isEmpty() && why.isEmpty())
        why = QStringLiteral("文件中没有可读的文字");
    return text;
}
} // namespace

namespace {

// The code of the list entry a text names by one of its usual other names
// ("国有企业" for 国企), looked up by the name it stands for.
QString codeBySynonym(const CodeNames& list, const QString& text,
                      const QVector<QPair<const char*, const char*>>& synonyms, bool within = true)
{
    const QString t = comparableName(text);
    for (const auto& s : synonyms) {
        if (within ? t.contains(u(s.first), Qt::CaseInsensitive) : t.compare(u(s.first), Qt::CaseInsensitive) == 0) {
            const QString code = codeNamed(list, u(s.second), false);
            if (!code.isEmpty())
                return code;
        }
    }
    return QString();
}

QString companyNatureCode(const CodeNames& natures, const QString& text, bool within)
{
    static const QVector<QPair<const char*, const char*>> synonyms = {
        {"国有企业", "国企"},         {"国营企业", "国企"},     {"央企", "国企"},         {"民营企业", "民营公司"},
        {"私营企业", "民营公司"},     {"私企", "民营公司"},     {"民企", "民营公司"},     {"中外合资", "合资"},
        {"合资企业", "合资"},         {"上市企业", "上市公司"}, {"政府部门", "政府机关"}, {"机关单位", "政府机关"},
        {"非盈利组织", "非营利组织"},
    };
    const QString code = codeNamed(natures, text, within);
    return code.isEmpty() ? codeBySynonym(natures, text, synonyms, within) : code;
}

// The languages a text names (list 9, or one of their usual other names),
// where each stands in it.
QVector<QPair<int, QString>> languagesIn(const CodeNames& languages, const QString& text)
{
    static const QVector<QPair<const char*, const char*>> synonyms = {
        {"英文", "英语"},   {"日文", "日语"},   {"法文", "法语"},         {"德文", "德语"},   {"俄文", "俄语"},
        {"韩文", "韩语"},   {"朝鲜语", "韩语"}, {"西班牙文", "西班牙语"}, {"汉语", "普通话"}, {"中文", "普通话"},
        {"国语", "普通话"}, {"广东话", "粤语"}, {"白话", "粤语"},
    };
    QVector<QPair<int, QString>> found;
    const auto add = [&](const QString& name, const QString& code) {
        for (int at = text.indexOf(name, 0, Qt::CaseInsensitive); at >= 0;
             at = text.indexOf(name, at + name.size(), Qt::CaseInsensitive)) {
            bool taken = false;
            for (const auto& f : found)
                taken = taken || f.first == at;
            if (!taken)
                found.append({at, code});
        }
    };
    for (const auto& entry : languages)
        if (!entry.second.isEmpty())
            add(entry.second, entry.first);
    for (const auto& s : synonyms) {
        const QString code = codeNamed(languages, u(s.second), false);
        if (!code.isEmpty())
            add(u(s.first), code);
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return found;
}

// The level (list 10) a text names, or one of its usual other words.
QString levelIn(const CodeNames& levels, const QString& text)
{
    static const QVector<QPair<const char*, const char*>> synonyms = {
        {"母语", "精通"}, {"流利", "熟练"}, {"熟悉", "良好"}, {"掌握", "熟练"}, {"了解", "一般"}, {"入门", "一般"},
    };
    const QString code = codeNamed(levels, text, true);
    return code.isEmpty() ? codeBySynonym(levels, text, synonyms) : code;
}

// The months a skill's line says it was used ("3年", "18个月"); 0 when it
// says none.
int monthsIn(const QString& text)
{
    static const QRegularExpression months(u("(\\d{1,3})\\s*个?月"));
    static const QRegularExpression years(u("(\\d{1,2}(?:\\.\\d)?)\\s*年(?!\\d)"));
    const QRegularExpressionMatch m = months.match(text);
    if (m.hasMatch())
        return m.captured(1).toInt();
    const QRegularExpressionMatch y = years.match(text);
    return y.hasMatch() ? qRound(y.captured(1).toDouble() * 12) : 0;
}

// The keys of the person's own facts: a line of them belongs to the base
// wherever it stands (a table's row after the hobbies).
bool isPersonKey(Key key)
{
    switch (key) {
    case Key::Name:
    case Key::Gender:
    case Key::Birthday:
    case Key::Mobile:
    case Key::Email:
    case Key::Address:
    case Key::NowAddress:
    case Key::Height:
    case Key::WorkYears:
    case Key::Homepage:
    case Key::HopePosition: return true;
    default: return false;
    }
}

// The keys the base information keeps: before a section's first entry they
// are the person's, not an entry's.
bool isBaseKey(Key key)
{
    return isPersonKey(key) || key == Key::Education || key == Key::Self;
}

} // namespace

ParsedResume parseResumeText(const QString& source, const CodeNames& companyNatures)
{
    ResumeCodeLists lists;
    lists.companyNatures = companyNatures;
    return parseResumeText(source, lists);
}

ParsedResume parseResumeText(const QString& source, const ResumeCodeLists& lists)
{
    const CodeNames& companyNatures = lists.companyNatures;
    // Lines are read with plain colons and blanks; the self-evaluation
    // keeps the text as written (the same characters, one for one).
    const auto plain = [](QString text) {
        return text.replace(u("："), QStringLiteral(":"))
            .replace(QChar(0x3000), QLatin1Char(' '))
            .replace(QChar(0xA0), QLatin1Char(' '));
    };
    ParsedResume r;
    Section section = Section::Base;
    Key lastKey = Key::Description; // where loose lines of an entry go
    // An entry is opened by a date range (anywhere in its first line) or by
    // the key that names it (公司, 项目名称, 学校) when the entry before has
    // that key already; a period line (时间: …) dates the entry it belongs to.
    bool entryNeedsName = false; // the last entry began with a bare date range
    QStringList looseLines;      // lines of no section's part, as written
    for (const QString& written : source.split(QRegularExpression(u("[\\r\\n\\x{2028}\\x{2029}]+")))) {
        const QString raw = written.trimmed();
        QString line = plain(raw);
        if (line.isEmpty())
            continue;
        // The written text of a part of the line (its characters stand
        // where the plain line has them).
        const auto asWritten = [&](const QString& part) {
            const int at = plain(raw).indexOf(part);
            return at < 0 ? part : raw.mid(at, part.size());
        };
        Section next;
        const char* topic = nullptr;
        // A section of the additional information gets an entry of its own.
        const auto enter = [&](Section to) {
            section = to;
            lastKey = Key::Description;
            entryNeedsName = false;
            if (to == Section::Other) {
                ParsedOther o;
                o.topic = codeNamed(lists.topics, u(topic ? topic : "其他"), false);
                if (o.topic.isEmpty())
                    o.topic = codeNamed(lists.topics, u("其他"), false);
                r.others.append(o);
            }
        };
        if (headingOf(line, &next, &topic)) {
            enter(next);
            continue;
        }
        QString after;
        if (headingBeforeText(line, &next, &after, &topic)) {
            enter(next);
            line = after;
        }
        QStringList labels;
        const QVector<QPair<Key, QString>> values = keyValues(line, &labels);
        // A value of a key the section keeps nowhere, as written.
        const auto labelled = [&](int i) {
            return asWritten(labels.value(i)) + u("：") + asWritten(values.at(i).second);
        };
        // A value before a section's first entry: the person's when the
        // base keeps its key (true then), else it opens the entry.
        const auto personsBeforeEntries = [&](int i) {
            const auto& kv = values.at(i);
            if (kv.first == Key::Other) {
                if (!kv.second.isEmpty())
                    looseLines << labelled(i).simplified();
                return true;
            }
            if (!isBaseKey(kv.first))
                return false;
            if (!takeBaseValue(r, kv.first, kv.first == Key::Self ? asWritten(kv.second) : kv.second))
                looseLines << labelled(i).simplified();
            return true;
        };
        QString start, end, before, rest;
        const bool ranged = values.isEmpty() && dateRange(line, &start, &end, &before, &rest);
        // The values any section may hold: the current address above all.
        for (const auto& kv : values) {
            if (kv.first == Key::NowAddress)
                r.nowAddress = kv.second;
        }
        // The person's facts wherever they stand (a table's rows go on after
        // its row of hobbies or skills).
        bool personal = false;
        for (const auto& kv : values)
            personal = personal || isPersonKey(kv.first);
        const bool ownLines = section == Section::Languages || section == Section::Skills
                              || section == Section::Certificates || section == Section::Other;
        switch (personal && ownLines ? Section::Base : section) {
        case Section::Base:
        case Section::Intent:
            for (int i = 0; i < values.size(); ++i) {
                const auto& kv = values.at(i);
                if (!takeBaseValue(r, kv.first, kv.first == Key::Self ? asWritten(kv.second) : kv.second)
                    && !kv.second.isEmpty())
                    looseLines << labelled(i).simplified();
            }
            // A line of nothing the resume has a place for is kept as it
            // is written, with the additional information.
            if (values.isEmpty())
                looseLines << raw.simplified();
            break;
        case Section::Self: appendLine(r.selfEvaluation, asWritten(line)); break;
        case Section::Work: {
            const auto startWork = [&](const QString& s, const QString& e) {
                ParsedWork w;
                w.startDate = s;
                w.endDate = e;
                r.work.append(w);
                lastKey = Key::Description;
            };
            const auto namedBy = [&](const QString& first, const QString& second) {
                ParsedWork& w = r.work.last();
                QStringList p = parts(first + QLatin1Char(' ') + second);
                w.companyName = p.value(0);
                p = p.mid(1);
                // A part naming a company type is the type, not the position.
                for (int i = 0; i < p.size(); ++i) {
                    const QString code = companyNatureCode(companyNatures, p[i], false);
                    if (!code.isEmpty()) {
                        w.companyNature = code;
                        p.removeAt(i);
                        break;
                    }
                }
                w.position = p.join(QLatin1Char(' '));
            };
            if (ranged) {
                startWork(start, end);
                namedBy(before, rest);
                entryNeedsName = r.work.last().companyName.isEmpty();
                break;
            }
            if (r.work.isEmpty() && values.isEmpty()) {
                looseLines << raw.simplified();
                break;
            }
            if (values.isEmpty()) {
                if (entryNeedsName) {
                    namedBy(line, QString());
                    entryNeedsName = false;
                } else {
                    // A line of the type alone ("民营公司") says only that.
                    ParsedWork& w = r.work.last();
                    const QString code = companyNatureCode(companyNatures, line, false);
                    if (code.isEmpty())
                        appendLine(w.description, line);
                    else if (w.companyNature.isEmpty())
                        w.companyNature = code;
                }
                break;
            }
            for (int i = 0; i < values.size(); ++i) {
                const auto& kv = values.at(i);
                QString s, e, b, a;
                if (r.work.isEmpty() && personsBeforeEntries(i))
                    continue;
                if (kv.first == Key::Company && (r.work.isEmpty() || !r.work.last().companyName.isEmpty()))
                    startWork(QString(), QString());
                if (kv.first == Key::Period && dateRange(kv.second, &s, &e, &b, &a)) {
                    if (r.work.isEmpty() || !r.work.last().startDate.isEmpty())
                        startWork(s, e);
                    else {
                        r.work.last().startDate = s;
                        r.work.last().endDate = e;
                    }
                    continue;
                }
                if (r.work.isEmpty())
                    startWork(QString(), QString());
                ParsedWork& w = r.work.last();
                if (kv.first == Key::Company)
                    w.companyName = kv.second;
                else if (kv.first == Key::Position)
                    w.position = kv.second;
                else if (kv.first == Key::Department)
                    w.department = kv.second;
                else if (kv.first == Key::CompanyNature) {
                    // Only a type of the list: a text it does not name is no code.
                    // One it does not name either is said in the import's result.
                    if (w.companyNature.isEmpty())
                        w.companyNature = companyNatureCode(companyNatures, kv.second, true);
                    if (w.companyNature.isEmpty() && !kv.second.isEmpty())
                        r.unstored << u("公司性质：") + kv.second;
                } else if (kv.first != Key::NowAddress)
                    appendLine(w.description, kv.first == Key::Other ? labelled(i) : kv.second);
            }
            entryNeedsName = false;
            break;
        }
        case Section::Project: {
            const auto startProject = [&](const QString& s, const QString& e) {
                ParsedProject p;
                p.startDate = s;
                p.endDate = e;
                r.projects.append(p);
                lastKey = Key::Description;
            };
            if (ranged) {
                startProject(start, end);
                r.projects.last().projectName = (before + QLatin1Char(' ') + rest).trimmed();
                entryNeedsName = r.projects.last().projectName.isEmpty();
                break;
            }
            if (r.projects.isEmpty() && values.isEmpty()) {
                looseLines << raw.simplified();
                break;
            }
            if (values.isEmpty()) {
                ParsedProject& p = r.projects.last();
                if (entryNeedsName) {
                    p.projectName = line;
                    entryNeedsName = false;
                } else {
                    appendLine(lastKey == Key::Duty ? p.responsibilities : p.description, line);
                }
                break;
            }
            for (int i = 0; i < values.size(); ++i) {
                const auto& kv = values.at(i);
                QString s, e, b, a;
                if (r.projects.isEmpty() && personsBeforeEntries(i))
                    continue;
                if (kv.first == Key::ProjectName && (r.projects.isEmpty() || !r.projects.last().projectName.isEmpty()))
                    startProject(QString(), QString());
                if (kv.first == Key::Period && dateRange(kv.second, &s, &e, &b, &a)) {
                    if (r.projects.isEmpty() || !r.projects.last().startDate.isEmpty())
                        startProject(s, e);
                    else {
                        r.projects.last().startDate = s;
                        r.projects.last().endDate = e;
                    }
                    continue;
                }
                if (r.projects.isEmpty())
                    startProject(QString(), QString());
                ParsedProject& p = r.projects.last();
                if (kv.first == Key::ProjectName) {
                    p.projectName = kv.second;
                    continue;
                }
                if (kv.first == Key::NowAddress)
                    continue;
                lastKey = kv.first == Key::Duty ? Key::Duty : Key::Description;
                appendLine(lastKey == Key::Duty ? p.responsibilities : p.description,
                           kv.first == Key::Other ? labelled(i) : kv.second);
            }
            entryNeedsName = false;
            break;
        }
        case Section::Education: {
            const auto startEducation = [&](const QString& s, const QString& e) {
                ParsedEducation d;
                d.startDate = s;
                d.endDate = e;
                r.education.append(d);
            };
            const auto takeParts = [&](const QString& words) {
                ParsedEducation& d = r.education.last();
                for (const QString& part : parts(words)) {
                    const QString code = degreeCode(part);
                    if (!code.isEmpty())
                        d.education = code;
                    else if (d.schoolName.isEmpty())
                        d.schoolName = part;
                    else if (d.major.isEmpty())
                        d.major = part;
                }
            };
            if (ranged) {
                startEducation(start, end);
                takeParts(before + QLatin1Char(' ') + rest);
                entryNeedsName = r.education.last().schoolName.isEmpty();
            } else if (values.isEmpty()) {
                if (r.education.isEmpty()) {
                    looseLines << raw.simplified();
                } else if (entryNeedsName) {
                    takeParts(line);
                    entryNeedsName = false;
                } else {
                    // What the entry says beyond its school (主修课程, honours).
                    appendLine(r.education.last().description, asWritten(line));
                }
            } else {
                for (int i = 0; i < values.size(); ++i) {
                    const auto& kv = values.at(i);
                    QString s, e, b, a;
                    if (r.education.isEmpty() && personsBeforeEntries(i))
                        continue;
                    if (kv.first == Key::School && (r.education.isEmpty() || !r.education.last().schoolName.isEmpty()))
                        startEducation(QString(), QString());
                    if (kv.first == Key::Period && dateRange(kv.second, &s, &e, &b, &a)) {
                        if (r.education.isEmpty() || !r.education.last().startDate.isEmpty())
                            startEducation(s, e);
                        else {
                            r.education.last().startDate = s;
                            r.education.last().endDate = e;
                        }
                        continue;
                    }
                    if (r.education.isEmpty())
                        startEducation(QString(), QString());
                    ParsedEducation& d = r.education.last();
                    if (kv.first == Key::School)
                        d.schoolName = kv.second;
                    else if (kv.first == Key::Major)
                        d.major = kv.second;
                    else if (kv.first == Key::Education)
                        d.education = degreeCode(kv.second);
                    else if (kv.first != Key::NowAddress && !kv.second.isEmpty())
                        appendLine(d.description, labelled(i));
                }
                entryNeedsName = false;
            }
            for (const ParsedEducation& d : r.education) {
                if (d.education > r.highestEducation)
                    r.highestEducation = d.education;
            }
            break;
        }
        case Section::Training: {
            const auto startTraining = [&](const QString& s, const QString& e) {
                ParsedTraining t;
                t.startDate = s;
                t.endDate = e;
                r.training.append(t);
            };
            if (ranged) {
                startTraining(start, end);
                QStringList p = parts(before + QLatin1Char(' ') + rest);
                r.training.last().organization = p.value(0);
                r.training.last().course = p.mid(1).join(QLatin1Char(' '));
                entryNeedsName = r.training.last().organization.isEmpty();
                break;
            }
            if (values.isEmpty()) {
                if (r.training.isEmpty()) {
                    startTraining(QString(), QString());
                    r.training.last().organization = line;
                } else if (entryNeedsName) {
                    QStringList p = parts(line);
                    r.training.last().organization = p.value(0);
                    r.training.last().course = p.mid(1).join(QLatin1Char(' '));
                } else {
                    appendLine(r.training.last().description, line);
                }
                entryNeedsName = false;
                break;
            }
            for (int i = 0; i < values.size(); ++i) {
                const auto& kv = values.at(i);
                QString s, e, b, a;
                if (kv.first == Key::Organization
                    && (r.training.isEmpty() || !r.training.last().organization.isEmpty()))
                    startTraining(QString(), QString());
                if (kv.first == Key::Period && dateRange(kv.second, &s, &e, &b, &a)) {
                    if (r.training.isEmpty() || !r.training.last().startDate.isEmpty())
                        startTraining(s, e);
                    else {
                        r.training.last().startDate = s;
                        r.training.last().endDate = e;
                    }
                    continue;
                }
                if (r.training.isEmpty())
                    startTraining(QString(), QString());
                ParsedTraining& t = r.training.last();
                if (kv.first == Key::Organization)
                    t.organization = kv.second;
                else if (kv.first == Key::Course)
                    t.course = kv.second;
                else if (kv.first == Key::Certificate)
                    t.certificate = kv.second;
                else if (kv.first == Key::Place) {
                    // No window of the resume shows the place field: the
                    // description says it too.
                    t.place = kv.second;
                    appendLine(t.description, labelled(i));
                } else if (kv.first != Key::NowAddress)
                    appendLine(t.description, kv.first == Key::Other ? labelled(i) : kv.second);
            }
            entryNeedsName = false;
            break;
        }
        case Section::Languages: {
            const QVector<QPair<int, QString>> found = languagesIn(lists.languages, line);
            for (int i = 0; i < found.size(); ++i) {
                const int to = i + 1 < found.size() ? found[i + 1].first : line.size();
                ParsedLanguage l;
                l.language = found[i].second;
                l.level = levelIn(lists.levels, line.mid(found[i].first, to - found[i].first));
                r.languages.append(l);
            }
            // What the entries do not say (a test passed, a second level)
            // is kept as written.
            QString left = line;
            for (const auto& entry : lists.languages + lists.levels)
                if (!entry.second.isEmpty())
                    left.remove(entry.second, Qt::CaseInsensitive);
            static const QRegularExpression filler(u(
                "英文|日文|法文|德文|俄文|韩文|朝鲜语|西班牙文|汉语|中文|国语|广东话|白话|母语|流利|熟悉|掌握|了解|入门|"
                "水平|能力|程度|听说读写|听说|读写|[\\s\\p{P}]"));
            left.remove(filler);
            if (found.isEmpty() || !left.isEmpty())
                looseLines << u("语言能力：") + raw.simplified();
            break;
        }
        case Section::Skills: {
            ParsedSkill k;
            k.name = asWritten(line);
            k.level = levelIn(lists.levels, line);
            k.months = monthsIn(line);
            r.skills.append(k);
            break;
        }
        case Section::Certificates: {
            static const QRegularExpression date(
                u("(\\d{4})\\s*[.\\-/年]\\s*(\\d{1,2})\\s*月?(?:\\s*[.\\-/]?\\s*(\\d{1,2})\\s*日?)?"));
            static const QRegularExpression edge(u("^[\\s|｜:,，;；、()（）]+|[\\s|｜:,，;；、()（）]+$"));
            ParsedCertificate c;
            QString name = asWritten(line);
            const QRegularExpressionMatch m = date.match(line);
            if (m.hasMatch()) {
                c.date = monthDate(m.captured(1), m.captured(2), m.captured(3));
                if (!c.date.isEmpty())
                    name = (name.left(m.capturedStart(0)) + QLatin1Char(' ') + name.mid(m.capturedEnd(0))).trimmed();
            }
            name.remove(edge);
            c.name = name.isEmpty() ? asWritten(line) : name;
            r.certificates.append(c);
            break;
        }
        case Section::Other:
            if (r.others.isEmpty())
                enter(Section::Other);
            appendLine(r.others.last().content, asWritten(line));
            break;
        }
    }
    if (r.name.isEmpty()) {
        // A resume often starts with the bare name: a short first line.
        static const QRegularExpression bareName(u("^[\\x{4e00}-\\x{9fff}·]{2,5}$"));
        const QString first = plain(source).section(QLatin1Char('\n'), 0, 0).trimmed();
        Section ignored;
        static const QRegularExpression titleWord(u("简历|履历|求职"));
        if (bareName.match(first).hasMatch() && !headingOf(first, &ignored) && !first.contains(titleWord))
            r.name = first;
    }
    // The loose lines, but for the name and the title of the resume.
    static const QRegularExpression title(u("^[^:：]{0,12}(简历|履历)[^:：]{0,6}$"));
    QString loose;
    for (const QString& line : looseLines) {
        if (line != r.name && !title.match(line).hasMatch())
            appendLine(loose, line);
    }
    if (!loose.isEmpty()) {
        ParsedOther o;
        o.topic = codeNamed(lists.topics, u("其他"), false);
        o.content = loose;
        r.others.append(o);
    }
    for (int i = r.others.size() - 1; i >= 0; --i) {
        if (r.others[i].content.trimmed().isEmpty())
            r.others.removeAt(i);
    }
    return r;
}

QString nameOfResumeFile(const QString& fileName)
{
    // The dots a hidden file's name starts with are no part of the name.
    QString name = fileName;
    while (name.startsWith(QLatin1Char('.')))
        name.remove(0, 1);
    const QString base = name.section(QLatin1Char('.'), 0, 0);
    const int cut = base.indexOf(QRegularExpression(u("[_\\-( （]")));
    return (cut > 0 ? base.left(cut) : base).trimmed();
}

namespace {
// The folder in the recruiter's own uploads (the file server's
// "users/<HR id>/", where his upload identity puts what he sends), if
// the path names one there.
QString ownUploadFolder(const QString& filePath, const QString& hrId)
{
    static const QRegularExpression plainId(QStringLiteral("^[A-Za-z0-9-]{1,64}$"));
    if (hrId.isEmpty() || !plainId.match(hrId).hasMatch())
        return QString();
    return uploadedFolderBelow(fileRoot() + QStringLiteral("/users/") + hrId, filePath);
}
} // namespace

QString uploadedFolder(const QString& filePath, const QString& hrId)
{
    return ownUploadFolder(filePath, hrId);
}

QString uploadedFolderBelow(const QString& root, const QString& filePath)
{
    if (root.isEmpty() || filePath.isEmpty() || !QFileInfo(root).isDir())
        return QString();
    const QString rootPath = QFileInfo(root).canonicalFilePath();
    const QString folder = QFileInfo(root + QLatin1Char('/') + filePath).canonicalFilePath();
    if (rootPath.isEmpty() || folder.isEmpty() || !QFileInfo(folder).isDir()
        || !(folder + QLatin1Char('/')).startsWith(rootPath + QLatin1Char('/')))
        return QString();
    return folder;
}

namespace {
// One run's folder as the client names it; its name without the slash
// at its end.
QString importFolderKey(const QString& filePath)
{
    static const QRegularExpression plain(QStringLiteral("^/import/[^/\\\\]+/?$"));
    if (!plain.match(filePath).hasMatch() || filePath.contains(QLatin1String("..")))
        return QString();
    return filePath.endsWith(QLatin1Char('/')) ? filePath.chopped(1) : filePath;
}
} // namespace

// An import names one run's folder; uploadedFolder reads it in the
// recruiter's own uploads only, so a folder of the same name that someone
// planted in the file server's other folders is nobody's.
bool mayImportFolder(const QString& filePath, const QString& hrId)
{
    return !importFolderKey(filePath).isEmpty() && !hrId.isEmpty();
}

bool claimImportFolder(const QString& filePath, const QString& hrId)
{
    return mayImportFolder(filePath, hrId) && !ownUploadFolder(filePath, hrId).isEmpty();
}

bool isResumeSuffix(const QString& suffix)
{
    static const QStringList suffixes = {QStringLiteral("doc"), QStringLiteral("docx"), QStringLiteral("pdf"),
                                         QStringLiteral("txt"), QStringLiteral("htm"),  QStringLiteral("html"),
                                         QStringLiteral("mht"), QStringLiteral("rtf")};
    return suffixes.contains(suffix.toLower());
}

QString samePersonCondition(const QString& name, const ParsedResume& parsed, QVariantList& values)
{
    const QString phone = parsed.mobilePhone.trimmed();
    const QString email = parsed.email.trimmed();
    values << name;
    if (phone.isEmpty() && email.isEmpty())
        return QStringLiteral("r.name = ?");
    QStringList contacts;
    if (!phone.isEmpty()) {
        contacts << QStringLiteral("r.mobile_phone = ?");
        values << phone;
    }
    if (!email.isEmpty()) {
        contacts << QStringLiteral("lower(r.email) = lower(?)");
        values << email;
    }
    return QStringLiteral("r.name = ? AND (%1)").arg(contacts.join(QStringLiteral(" OR ")));
}

} // namespace qk::standin
