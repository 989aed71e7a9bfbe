#pragma once
#include "convert/PositionRecords.h"
#include "pages/common/Obj_ResumeImport.h"

#include <QVector>

// Page object of the position's resume import ("posImport", a dialog of
// four pages, one object for all of them and every opening): 0 choose
// files, 1 the files chosen, 2 the import run (upload and the server's
// import on the worker thread), 3 the result per file. The opener sets
// `position` before the dialog runs and reads `importedAny` after it.
class Obj_Pos_ImportRsm : public Obj_ResumeImport
{
    Q_OBJECT
public:
    enum Page { ChoosePage, FilesPage, RunPage, ResultPage };

    struct Contract : ImportContract
    {
        Contract()
            : ImportContract(
                "pos_ImportRsm",
                {"posImportChoose.html", "posImportFiles.html", "posImportRun.html", "posImportResult.html"}, FilesPage)
        {
        }
    };
    static const Contract contract;

    Obj_Pos_ImportRsm();

    void pageLoaded() override;
    void loadData(int) override;
    void pageShown() override;

    PositionRecord position;
    bool importedAny = false;

public slots:
    void ThreadRunEnd() override;
    void preStep();
    void nextStep() override;
    void continueAdd();
    void editResume(QString p1);

protected:
    void threadWork() override;
};
