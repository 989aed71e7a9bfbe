#pragma once
#include "app/framework/Obj_Base.h"
#include "convert/OtherRecords.h"
#include "convert/PositionRecords.h"
#include "pages/ResumeImportSteps.h"

#include <QVector>

// Page object of the position's resume import ("posImport", a dialog of
// four pages, one object for all of them and every opening): 0 choose
// files, 1 the files chosen, 2 the import run (upload and the server's
// import on the worker thread), 3 the result per file. The opener sets
// `position` before the dialog runs and reads `importedAny` after it.
class Obj_Pos_ImportRsm : public Obj_Base
{
    Q_OBJECT
public:
    enum Page { ChoosePage, FilesPage, RunPage, ResultPage };

    Obj_Pos_ImportRsm();
    ~Obj_Pos_ImportRsm() override;

    void pageLoaded() override;
    void loadData(int) override;
    void pageShown() override;

    PositionRecord position;
    bool importedAny = false;
    ChosenFiles selectedFiles;
    int totalSizeKB = 0;
    QVector<ImportFailureRecord> importResults;
    ImportJobRecord importJob;
    QVector<ImportResumeResultRecord> importedResumes;

signals:
    void ProgressTotal(int nProgress);
    void ProgressFile(int nProgress);

public slots:
    void ThreadRunEnd() override;
    void preStep();
    void nextStep();
    void selFile();
    void deleteImportResume(QString p1);
    void continueAdd();
    void progressTotal(int nProgress);
    void progressFile(int nProgress);
    void editResume(QString p1);

protected:
    void threadWork() override;

private:
    void showPage(int page);
    bool m_runs = false; // the worker runs the import of page 2
};
