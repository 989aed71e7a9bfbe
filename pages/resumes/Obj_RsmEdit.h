#pragma once
#include "app/framework/Obj_Base.h"
#include "app/framework/PageContract.h"
#include "convert/OtherRecords.h"
#include "convert/ResumeRecords.h"
#include "pages/common/ResumeSectionEditor.h"
#include "pages/resumes/SourceDocumentView.h"

#include <QPointer>
#include <QStringList>
#include <QVector>


// Page object of the resume editor ("rsmEditPreview": one imported resume
// beside its source document; "posRsmEdit": the resumes imported for a
// position, one at a time). The page hands each section back as a form
// text; nothing leaves the object until saveResume(). The source document
// is copied into the application's "temp" folder and, when it is a Word
// file or a web archive, converted to HTML by the tool on the worker; it is
// shown in a confined view beside the page, never in the page itself.
class Obj_RsmEdit : public Obj_Base
{
    Q_OBJECT
public:
    struct Contract : PageContract
    {
        Contract();
        const PageFunction setTckHeight{this, "setTckHeight"};
        const PageFunction setSourceResume{this, "setSourceResume"};
        const PageFunction setResumeList{this, "setResumeList"};
    };
    static const Contract contract;

    Obj_RsmEdit();

    // What the import pages hand over before execPage(), and read back after.
    struct Inputs
    {
        ResumeRecord resume; // the resume edited
        int dialogWidth = 0; // the host dialog's size
        int dialogHeight = 0;
        QString catalogId;                                 // the resume's talent-pool catalogue
        QString tprId;                                     // its pool relation
        QString irId;                                      // the import record
        QString localFilePath;                             // the source file shown beside it
        int editMode = 1;                                  // 2: a list of imported resumes
        QStringList sourceFiles;                           // the list's source files
        QVector<ImportResumeResultRecord> importedResumes; // the list
        int currentResumeIndex = 0;                        // the entry edited
        QString positionId;                                // the position imported for
    };
    struct Results
    {
        ResumeRecord resume;
        QVector<ImportResumeResultRecord> importedResumes;
        int currentResumeIndex = 0;
        bool saved = false; // stored while the dialog was open
    };
    void setInputs(const Inputs& inputs);
    Results results() const { return {resume, importRecords, currentIndex, m_stored}; }

    void pageLoaded() override;
    void pageShown() override;
    // One resume beside its source: changes not saved yet are saved,
    // dropped or kept open, as the recruiter answers.
    bool mayClose() override;

    void renderAllSections();
    void renderResumeList();

    ResumeRecord resume;
    QString sourcePath;
    bool sourceLoaded = false;
    int hostWidth = -1;
    int hostHeight = -1;
    QString tcId;
    QString tprId;
    QString irId;
    QString relId;
    int editMode = 1;
    QStringList sourceFiles;
    QVector<ImportResumeResultRecord> importRecords;
    int currentIndex = 0;

    // The view that shows the converted source document (null before).
    SourceDocumentView* sourceView() const { return m_sourceView.data(); }

public slots:
    // The sections' editor, a script object of its own.
    QObject* sectionEditor() { return &m_editor; }
    void back();
    void selectResume(QString p1);
    void previewResume(QString p1);
    void saveResume();
    void closeAndSave();

private:
    // The source document's copy (and conversion) off the GUI thread.
    struct SourceRun
    {
        QString source; // in: the file chosen
        QString file;   // out: the local file the source view shows
        QString shown;  // out: its address for the page
        QString note;   // out: why there is nothing to show ("" when there is)
    };
    static void prepareSource(SourceRun& run, const StopFlag& stop); // worker thread
    void showSource(const SourceRun& run);
    void placeSourceView();
    static int convertWithTool(const QString& mode, const QString& source, const QString& target, const StopFlag& stop);

    ResumeSectionEditor m_editor;
    QPointer<SourceDocumentView> m_sourceView;
    QString m_sourceFile;     // the local file the source view shows
    QString m_sourceNote;     // why it shows nothing ("" when it shows the file)
    bool m_pageReady = false; // the page has loaded once
    // The resume as last opened or saved, and how the page showed it.
    ResumeRecord m_saved;
    QStringList m_savedTexts;
    bool m_savedTaken = false;
    bool m_stored = false; // a save went through
};
