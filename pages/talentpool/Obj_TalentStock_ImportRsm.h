#pragma once
#include "convert/SearchRecords.h"
#include "pages/common/Obj_ResumeImport.h"
#include "pages/common/ResumeSectionEditor.h"

#include <QVector>

// Page object of the resume import view ("rsmImport", one object for its
// seven pages, told apart by curTag): 0 catalogue, 1 choose files, 2 the
// files chosen, 3 the import run (upload and registration on the worker
// thread), 4 the result per file, 5 failure records of earlier imports,
// 6 the editor of the imported resumes.
class Obj_TalentStock_ImportRsm : public Obj_ResumeImport
{
    Q_OBJECT
public:
    enum Page { CatalogPage, ChoosePage, FilesPage, RunPage, ResultPage, FailurePage, EditorPage };

    struct Contract : ImportContract
    {
        Contract();
        const PageFunction showToolTips{this, "showToolTips", {CatalogPage}};
        const PageFunction setTalentlog{this, "setTalentlog", {CatalogPage}};
        const PageFunction setOffline{this, "setOffline", {CatalogPage}}; // a note, "" for none
        const PageFunction setDataStatus{this, "setDataStatus", {FailurePage}};
        const PageFunction setFailureList{this, "setData", {FailurePage}};
        const PageFunction setFailureNote{this, "setNote", {FailurePage}};
        const PageFunction setResumeList{this, "setResumeList", {EditorPage}};
    };
    static const Contract contract;

    Obj_TalentStock_ImportRsm();

    void pageLoaded() override;
    void loadData(int) override;
    void pageShown() override;
    // Changes typed in the editor and not saved are saved, dropped or kept
    // open, as the recruiter answers, before the view is left.
    bool mayLeave(const std::function<void()>& then) override;

    int returnPage = 0;
    QVector<TalentCatalogRecord> catalogList;
    QString selectedCatalogId;
    QString searchResumeName;
    QString searchStartTime;
    QString searchEndTime;
    QString searchStatus;
    QVector<ImportFailureRecord> failureRecords;
    // The pool resume each record's file became ("" for none known here).
    QVector<QString> failureResumeIds;
    int currentResumeIndex = -1;

    // The editor's sections of the current resume (page 6).
    void refreshEditor();

public slots:
    void nextStep() override;
    void selTalLogId(QString p1);
    void showTabFailureRecord();
    void showTabImportResume();
    void showResumeDetail(QString p1);
    void autoImportSet();
    void search(QString p1, QString p2, QString p3, QString p4);
    // An import record's resume in the resume editor, beside its source.
    void editRecordResume(QString p1);
    void editResume(QString p1);
    void showToolTips(bool bHide);
    // The section editor of page 6, a script object of its own.
    QObject* sectionEditor() { return &m_editor; }
    void back();
    void selectResume(QString p1);
    void previewResume(QString p1);
    void saveResume();

private:
    // One load of the failure records: the inputs copied in, the results
    // handed back.
    struct FailureRun
    {
        QString name, startTime, endTime, status;
        QVector<ImportFailureRecord> records;
        QVector<QString> resumeIds;
        QString script;
    };
    static void loadFailureRecords(FailureRun& run); // worker thread
    void writeResumeList();
    // The resume the editor shows; null without one.
    ResumeRecord* currentResume();
    // The imported resume was deleted from the pool since the import.
    bool deletedFromPool(int index) const;
    QSet<int> removedRows() const override;

    // The editor's resume as last opened or saved, and what its untouched
    // form gives back; m_openedIndex: the entry it belongs to (-1: none).
    void takeOpenedState();
    bool editorChanged();
    // Asks before the editor is left with changes: true goes on now (none
    // or dropped); false stays, and a save asked for runs `then` once done.
    bool leaveEditor(const std::function<void()>& then);

    ResumeSectionEditor m_editor;
    ResumeRecord m_opened;
    QStringList m_openedTexts;
    int m_openedIndex = -1;
    std::function<void()> m_afterSave;
};
