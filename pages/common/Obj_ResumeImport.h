#pragma once
#include "app/framework/Obj_Base.h"
#include "convert/OtherRecords.h"
#include "pages/common/ResumeImportSteps.h"

#include <QVector>

#include <functional>

// What the two resume import page objects (the talent pool's and a
// position's) do alike: the files chosen and their page, the run page with
// its progress (reported from the transfer and worker threads, shown on the
// GUI thread through queued self-connections), the upload of a run and the
// result page.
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
    };

    ~Obj_ResumeImport() override;

    ChosenFiles selectedFiles;
    int totalSizeKB = 0;
    QVector<ImportFailureRecord> importResults;        // one status row per file of the last run
    ImportJobRecord importJob;                         // the server's answer of the last run
    QVector<ImportResumeResultRecord> importedResumes; // every server result of the last run

signals:
    void ProgressTotal(int nProgress);
    void ProgressFile(int nProgress);

public slots:
    virtual void nextStep() = 0;
    void selFile();
    void deleteImportResume(QString p1);
    void progressTotal(int nProgress);
    void progressFile(int nProgress);

protected:
    explicit Obj_ResumeImport(const ImportContract& contract);

    void showPage(int page);
    // The checks before the next step: online (else the offline tip), and
    // files chosen (else the tip to choose some).
    bool onlineForImport() const;
    bool filesChosen() const;
    // The files page: "setData" with the count, the size and the list.
    void sendChosenFiles();
    // The run page: "setData" with the count and the size; the run starts.
    void startRun();
    // The result page: "setData" with `count`, the size, the imported and
    // the other rows, and the list of importResults.
    void sendResults(int count);
    // Uploads the files into the folder (worker thread, a copy of the files
    // chosen), reporting the progress; the server path -> local path of each
    // that arrived.
    QMap<QString, QString> uploadRun(const ChosenFiles& files, const QString& folder,
                                     const std::function<void(const QString&, const ImportFileEntry&)>& failed);

    const ImportContract& m_import;
    const int m_runPage;
};
