#pragma once
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

struct ResumeRecord;

// The sections of one resume as the resume editor pages show and change
// them (the import page's editor and the resume editor): the script calls
// that write each section into the page, the blank entries the page adds
// and removes, and the section saves that take the page's form texts back.
// Everything stays in the resume given; nothing is stored anywhere else.
// GUI thread only.
//
// The pages reach it as a script object of its own: the page object that
// shows the editor hands it out (its invokable sectionEditor()), and
// html/js/rsmEditor.js calls its slots below; the page functions it calls
// are pageFunctions(), which the page object adds to its contract.
//
// Form texts: fields "key:value" joined by "^*^" (a key ends at the first
// ":"); list sections join one such text per entry with "@*@". Texts from
// the page are kept page-safe in the record, as the converters keep record
// text, so a value goes back to the server exactly as it was typed.
class ResumeSectionEditor : public QObject
{
    Q_OBJECT
public:
    // How a script call reaches the page: the function and its text
    // arguments (escaped for the script by the caller's formatter).
    using PageCall = std::function<void(const QString& function, const QStringList& args)>;

    explicit ResumeSectionEditor(PageCall call);
    // The page functions it calls, for the contract of the page it edits in.
    static QStringList pageFunctions();

    enum List { Work, Project, Education, Language, Training, ItSkill, Other, Certificate };

    // The resume shown; null: nothing is written and every save answers
    // false.
    ResumeRecord* resume = nullptr;
    // When given, the resume shown is asked for before each script call
    // (an editor whose page switches between resumes).
    std::function<ResumeRecord*()> currentResume;
    // The message of a missing education start; the two editors word it
    // differently.
    QString educationStartMessage = QStringLiteral("请教育经历开始时间!");

    // --- writing into the page --------------------------------------------------
    void writeBasicInfo();      // "setBasicInfo1" (9 arguments), "setBasicInfo2" (8)
    void writeJobIntent();      // "expectIntent" (6)
    void writeSelfEvaluation(); // "setSelfEvlation" (1)
    // The list text of one section ("setWorkLong", "setProjectExp", …), after
    // appending a blank entry when asked.
    void writeList(List list, bool addEntry);
    // Every section.
    void refresh();
    // What refresh() would write into the page, written nowhere: two
    // resumes that give the same texts look the same to the recruiter.
    QStringList shownTexts();
    // Removes the first entry with this id (none: nothing) and writes the
    // section again.
    void removeEntry(List list, const QString& id);

    // --- taking the page's sections back --------------------------------------------
    // With `check`, the section's required fields are checked first; when
    // any is missing the first is marked in the page (scrolled to and
    // focused), every missing field's message is shown (MsgBox::showTip),
    // and the save answers false: a single section stays as it was, a list
    // holds its entries as typed. Between startChecks() and finishChecks()
    // (one 保存 of the whole resume) the refusals of every section are
    // gathered and told at once by finishChecks().
    // (saveBaseInfo, saveJobIntent and saveTraining are script slots too.)
    bool saveSelfEvaluation(const QString& text);
    bool saveWork(const QString& entries, bool check);
    bool saveProjects(const QString& entries, bool check);
    bool saveEducation(const QString& entries, bool check);
    bool saveLanguages(const QString& entries);
    bool saveItSkills(const QString& entries, bool check);
    bool saveOthers(const QString& entries, bool check);
    bool saveCertificates(const QString& entries, bool check);

public slots:
    // The script calls of the editor pages, with their names and argument
    // order: a blank entry added to a list section, an entry removed by id,
    // a section's form text taken back (bCheck: its required fields are
    // checked; the intent, self-evaluation and language sections check
    // nothing).
    void createWork() { added(Work); }
    void delWork(QString p1) { removed(Work, p1); }
    void createProject() { added(Project); }
    void delProject(QString p1) { removed(Project, p1); }
    void createEducation() { added(Education); }
    void delEducation(QString p1) { removed(Education, p1); }
    void createLangSkill() { added(Language); }
    void delLangSkill(QString p1) { removed(Language, p1); }
    void createTraining() { added(Training); }
    void delTrain(QString p1) { removed(Training, p1); }
    void createItTech() { added(ItSkill); }
    void delItTech(QString p1) { removed(ItSkill, p1); }
    void createOther() { added(Other); }
    void delOther(QString p1) { removed(Other, p1); }
    void createCertificate() { added(Certificate); }
    void delCertificate(QString p1) { removed(Certificate, p1); }
    // One 保存 of every section: the refusals of the saves in between are
    // gathered; finishChecks() marks the first field, names every missing
    // one in one message and answers whether none was refused.
    void startChecks();
    bool finishChecks();
    bool saveBaseInfo(const QString& text, bool check);
    bool saveJobIntent(const QString& text, bool check = false);
    bool saveSelfEvlation(QString p1, bool) { return saveSelfEvaluation(p1); }
    bool saveWorkExp(QString p1, bool bCheck) { return saveWork(p1, bCheck); }
    bool saveProjectExp(QString p1, bool bCheck) { return saveProjects(p1, bCheck); }
    bool saveEducationExp(QString p1, bool bCheck) { return saveEducation(p1, bCheck); }
    bool saveLangSkill(QString p1, bool) { return saveLanguages(p1); }
    bool saveTraining(const QString& entries, bool check);
    bool saveItSkill(QString p1, bool bCheck) { return saveItSkills(p1, bCheck); }
    bool saveOther(QString p1, bool bCheck) { return saveOthers(p1, bCheck); }
    bool saveCertificate(QString p1, bool bCheck) { return saveCertificates(p1, bCheck); }

public:
    // Appends the non-empty entries of a list text, in order.
    static void splitEntries(const QString& text, QStringList& out);
    // Stores each "key:value" field of one form text (a later key wins;
    // pieces without a key are skipped).
    static void parseFields(const QString& text, QMap<QString, QString>& out);

private:
    void call(const QString& function, const QStringList& args) const;
    // Takes the resume of the moment (currentResume) before a call.
    void follow();
    void added(List list) { writeList(list, true); }
    void removed(List list, const QString& id) { removeEntry(list, id); }
    // A save refused: the page points the recruiter to the field ("markField":
    // the page's name of the section, the entry's index in it, the field's
    // key), then the message is shown.
    void refused(const char* section, int index, const char* key, const QString& message);
    struct Gathered
    {
        QString section;
        int index = 0;
        QString key;
        QString message;
    };
    PageCall m_call;
    QStringList* m_captured = nullptr; // shownTexts() under way
    bool m_gathering = false;          // between startChecks() and finishChecks()
    QVector<Gathered> m_gathered;
};
