#pragma once
#include "convert/PositionRecords.h"
#include "pages/common/Obj_ResumeImport.h"

#include <QVector>

// Page object of the position's resume import ("posImport", a dialog of
// four pages, one object for all of them and every opening): 0 choose
// files, 1 the files chosen, 2 the import run (upload and the server's
// import off the GUI thread), 3 the result per file. The opener sets
// its inputs before the dialog runs and reads its results after it.
class Obj_Pos_ImportRsm : public Obj_ResumeImport
{
    Q_OBJECT
public:
    enum Page { ChoosePage, FilesPage, RunPage, ResultPage };

    struct Contract : ImportContract
    {
        Contract()
            : ImportContract(
                {"posImport"}, "pos_ImportRsm",
                {"posImportChoose.html", "posImportFiles.html", "posImportRun.html", "posImportResult.html"}, FilesPage)
        {
        }
    };
    static const Contract contract;

    Obj_Pos_ImportRsm();

    void pageLoaded() override;
    void loadData(int) override;

    // The position imported for, set by the opener before the dialog runs;
    // whether any file became an applicant, read after it.
    struct Inputs
    {
        PositionRecord position;
    };
    struct Results
    {
        bool importedAny = false;
    };
    void setInputs(const Inputs& inputs) { position = inputs.position; }
    const Results& results() const { return m_results; }

public slots:
    void nextStep() override;
    void editResume(QString p1);

protected:
    void importFinished(const ResumeImportRun& run) override;

private:
    PositionRecord position;
    Results m_results;
};
