#pragma once
#include "app/framework/Obj_Base.h"
#include "convert/OtherRecords.h"
#include "pages/common/ResumeImportSteps.h"

#include <QVector>

#include <memory>

// What the two resume import page objects (the talent pool's and a
// position's) do alike: the files chosen and their page, the steps from
// the files to the result, the run page with its progress (the run's work
// reports it through a link that reaches the object while it lives), the
// run itself and the result page.
class Obj_ResumeImport : public Obj_Base
{
    Q_OBJECT
public:
    // The import pages' common calls: "setData" on the files, run and
    // result pages (three in a row), the progress on the run page.
    struct ImportContract : PageContract
    {
        ImportContract(std::initializer_list<const char*> viewKeys, const char* scriptName,
                       std::initializer_list<const char*> pages, int filesPage)
            : PageContract(viewKeys, scriptName, pages), filesPage(filesPage)
        {
        }
        const int filesPage;
        const PageFunction setData{this, "setData", {filesPage, filesPage + 1, filesPage + 2}};
        const PageFunction updateProgressTotal{this, "updateProgressTotal", {filesPage + 1}};
        const PageFunction updateProgressFile{this, "updateProgressFile", {filesPage + 1}};
        const PageFunction showWaiting{this, "showWaiting", {filesPage + 1}};
    };

    ChosenFiles selectedFiles;
    qint64 totalBytes = 0;                             // of the chosen files, as the files' page last listed them
    QVector<ImportFailureRecord> importResults;        // one status row per file of the last run
    ImportJobRecord importJob;                         // the server's answer of the last run
    QVector<ImportResumeResultRecord> importedResumes; // every server result of the last run
    QSet<QString> notKeptHere;                         // resume ids of the last run the local store could not keep

    void pageShown() override;

signals:
    void ProgressTotal(int nProgress);
    void ProgressFile(int nProgress);

public slots:
    virtual void nextStep();
    // Back to the first page; to choosing more files.
    void preStep();
    void continueAdd();
    void selFile();
    void deleteImportResume(QString p1);
    void progressTotal(int nProgress);
    void progressFile(int nProgress);

protected:
    explicit Obj_ResumeImport(const ImportContract& contract);

    void showPage(int page);
    // What the run waits for, on the run page.
    void waitingFor(const QString& text);
    // The checks before the next step: online (else the offline tip), and
    // files chosen (else the tip to choose some).
    bool onlineForImport() const;
    bool filesChosen() const;
    // The steps from the files page on: files (when chosen) -> run ->
    // result; false on the other pages.
    bool importStep();
    // The files page: "setData" with the count, the size and the list.
    void sendChosenFiles();
    // The result page: "setData" with the number of files, the size, the
    // imported and the other rows, and the list of importResults.
    void sendResults();
    // The rows of importResults whose resumes were deleted from the pool
    // since the import (none here).
    virtual QSet<int> removedRows() const { return {}; }
    // Starts the run of the files chosen (on the run page; a run is never
    // superseded): the results come back into importResults, importJob and
    // importedResumes, then importFinished, then the result page.
    void startImport(ResumeImportRun::Into into, const QString& targetId);
    virtual void importFinished(const ResumeImportRun&) {}
    // The entry of importedResumes of a result row (p1, from 1): the rows
    // start with the files without a resume; -1 for those.
    int resumeOfRow(const QString& p1) const;
    int firstResumeRow() const { return importResults.size() - importedResumes.size(); }

    const ImportContract& m_import;
    const int m_runPage;

private:
    struct ProgressLink;
    struct ImportRun;
    static void runImport(ImportRun& run, const StopFlag& stop);
    std::shared_ptr<ProgressLink> m_progress;
};
