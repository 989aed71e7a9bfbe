#pragma once
// The stand-in's reading of uploaded resume files, as the platform's import
// does it: the file's text (word-processor documents and web archives
// through the application folder's conversion tool), then the resume's
// parts found in that text. Everything read is kept as plain text; the
// services' answers carry it like any other text.

#include <QByteArray>
#include <QPair>
#include <QString>
#include <QVariantList>
#include <QVector>

namespace qk::standin {

/// How long one conversion by the tool may take. The tool's word processor
/// gives up after 120 s of its own (and says so by its exit code); this
/// leaves it room to clean up.
extern int conversionTimeoutMs;
/// The conversion program: "tool" of the stand-in's own application folder
/// unless set to a path.
extern QString conversionTool;

/// The text of a resume file, lines kept: ".txt" as UTF-8 (else GB18030),
/// ".htm"/".html" with its markup dropped, ".mht" and word-processor files
/// (".doc", ".docx", ".rtf") converted to HTML by "tool" first (paths as
/// arguments, in a private temporary folder). Empty when the file cannot be
/// read or converted; then `failure` says why, for the import's record.
QString resumeFileText(const QString& path, QString* failure = nullptr);

/// While one lives on a thread, resumeFileText keeps the text of each file
/// it read there (by path, size and change time). A request that must run
/// again as the writer (StandinDb.h) then does not convert its files again
/// while it holds the write slot.
class ConvertedTexts
{
public:
    ConvertedTexts();
    ~ConvertedTexts();
    ConvertedTexts(const ConvertedTexts&) = delete;
    ConvertedTexts& operator=(const ConvertedTexts&) = delete;
};

/// The visible text of an HTML page: scripts, styles and comments dropped,
/// block ends as line breaks, character references decoded. The bytes are
/// read in the page's declared charset (UTF-8 when it declares none).
QString htmlText(const QByteArray& html);

struct ParsedWork
{
    QString startDate, endDate; // "yyyy-MM-01"; end empty = until now
    QString companyName, position, department, description;
    QString companyNature; // a code of the company types given; "" when none is named
};

struct ParsedEducation
{
    QString startDate, endDate;
    QString schoolName, major, education; // education: code of type 1012
    QString description;                  // what the entry says beyond these
};

struct ParsedProject
{
    QString startDate, endDate;
    QString projectName, description, responsibilities;
};

struct ParsedTraining
{
    QString startDate, endDate;
    QString organization, course, certificate, place, description;
};

struct ParsedLanguage
{
    QString language, level; // codes of types 9 and 10
};

struct ParsedSkill
{
    QString name;
    QString level; // code of type 10; "" when not said
    int months = 0;
};

struct ParsedCertificate
{
    QString name;
    QString date; // "yyyy-MM-dd"; "" when not said
};

struct ParsedOther
{
    QString topic; // code of type 2339
    QString content;
};

/// The parts of a resume that its text gives.
struct ParsedResume
{
    QString name;
    QString gender;   // "1" man, "2" woman, "" not said
    QString birthday; // "yyyy-MM-dd"
    QString mobilePhone, email, address, homepage;
    QString nowAddress; // the place named as where the candidate lives now
    double height = 0;
    QString workYears;        // whole years, as text
    QString selfEvaluation;   // as written, full-width punctuation kept
    QString hopeProfessional; // the wished position as the file names it (期望职位)
    QString highestEducation; // code of type 1012
    QVector<ParsedWork> work;
    QVector<ParsedEducation> education;
    QVector<ParsedProject> projects;
    QVector<ParsedTraining> training;
    QVector<ParsedLanguage> languages;
    QVector<ParsedSkill> skills;
    QVector<ParsedCertificate> certificates;
    QVector<ParsedOther> others;
    /// What the file says that the resume cannot hold, as "label：value"
    /// (a company type no list entry names): the import names it.
    QStringList unstored;
};

/// The entries of a code list: code and name.
using CodeNames = QVector<QPair<QString, QString>>;

/// The code lists that the parts of an imported resume are kept by.
struct ResumeCodeLists
{
    CodeNames companyNatures; // 2344
    CodeNames languages;      // 9
    CodeNames levels;         // 10
    CodeNames topics;         // 2339, the additional information's topics
};

/// Reads "key: value" lines (姓名, 性别, 出生日期, 手机, 邮箱 …; several on
/// one line) and the sections under their headings (自我评价, 工作经历,
/// 项目经验, 教育经历 …), whose entries start with a date range
/// ("2019.07 - 至今 公司 职位"). What is not understood is left out.
/// A work entry's company type is one of `companyNatures` (the platform's
/// list), by the name the entry gives under its label (公司性质: …) or as
/// a part of its first line; a type the list does not name stays empty.
/// The sections of training, languages, skills and certificates give their
/// entries; a line that says more than its entry holds, and the sections
/// of additional information, give entries of the additional information
/// (topic by its name in `lists.topics`, else "其他"). The usual other
/// names of a list entry (国有企业 for 国企, 英文 for 英语) name it.
ParsedResume parseResumeText(const QString& text, const CodeNames& companyNatures = CodeNames());
ParsedResume parseResumeText(const QString& text, const ResumeCodeLists& lists);

/// The condition on a resume row "r" that finds the same person as an
/// imported file, as the platform's other saves match one: the same name
/// and the same mobile phone or e-mail. A file that gives neither is told
/// apart by the name alone. Its values are appended to values.
QString samePersonCondition(const QString& name, const ParsedResume& parsed, QVariantList& values);

/// The candidate's name a file name gives: the base name up to the first
/// separator ("张伟_Java开发.doc" names 张伟).
QString nameOfResumeFile(const QString& fileName);

/// The folder an import of the HR user names (a path on the file server):
/// in his own upload folder (the file server's "users/<HR id>/"); empty
/// when there is none or the name leads out.
QString uploadedFolder(const QString& filePath, const QString& hrId);
/// The folder that a path names inside root; empty when there is none or
/// the name leads out.
QString uploadedFolderBelow(const QString& root, const QString& filePath);

/// The largest resume file an import reads, as the client limits it: 10 MB
/// (10,240 KB); a byte more is too large.
constexpr qint64 kMaxResumeFileKB = 10240;

/// Whether an import names one run's folder ("/import/<run>/", as the
/// client uploads into); uploadedFolder finds it in the HR user's own
/// upload folder only (a missing one imports nothing).
bool mayImportFolder(const QString& filePath, const QString& hrId);
/// Whether the folder is there in the HR user's own uploads, for the
/// import's writes.
bool claimImportFolder(const QString& filePath, const QString& hrId);

/// The resume suffixes the import takes (lower case).
bool isResumeSuffix(const QString& suffix);

} // namespace qk::standin
