#include "pages/common/Obj_ResumeImport.h"

#include "app/framework/HandOverMark.h"
#include "app/widgets/MsgBox.h"
#include "convert/LoginUserRecord.h"
#include "data/center/DataCenterOpt.h"

#include <QCoreApplication>
#include <QDebug>
#include <QPointer>

// What a run shares with its page: the progress reaches the object on the
// GUI thread while it lives.
struct Obj_ResumeImport::ProgressLink
{
    QPointer<Obj_ResumeImport> page; // GUI thread only

    static void report(const std::shared_ptr<ProgressLink>& link, bool wholeRun, int percent)
    {
        // Qt's queue is not seen by the thread sanitizer: the mark, copied
        // last, announces the copy and is read first.
        struct Report
        {
            std::shared_ptr<ProgressLink> link;
            bool wholeRun;
            int percent;
            HandOverMark mark;
        };
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [report = Report{link, wholeRun, percent, {}}] {
                report.mark.seen();
                const std::shared_ptr<ProgressLink>& link = report.link;
                if (!link->page)
                    return;
                if (report.wholeRun)
                    emit link->page->ProgressTotal(report.percent);
                else
                    emit link->page->ProgressFile(report.percent);
            },
            Qt::QueuedConnection);
    }

    static void waiting(const std::shared_ptr<ProgressLink>& link, const QString& text)
    {
        struct Report
        {
            std::shared_ptr<ProgressLink> link;
            QString text;
            HandOverMark mark;
        };
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [report = Report{link, text, {}}] {
                report.mark.seen();
                if (report.link->page)
                    report.link->page->waitingFor(report.text);
            },
            Qt::QueuedConnection);
    }
};

struct Obj_ResumeImport::ImportRun
{
    ResumeImportRun import;
    std::shared_ptr<ProgressLink> link;
};

Obj_ResumeImport::Obj_ResumeImport(const ImportContract& contract)
    : Obj_Base(contract, nullptr),
      m_import(contract),
      m_runPage(contract.filesPage + 1),
      m_progress(std::make_shared<ProgressLink>())
{
    // One object serves every page of its view.
    keepOnRelease = true;
    m_progress->page = this;
    connect(this, &Obj_ResumeImport::ProgressTotal, this, &Obj_ResumeImport::progressTotal, Qt::AutoConnection);
    connect(this, &Obj_ResumeImport::ProgressFile, this, &Obj_ResumeImport::progressFile, Qt::AutoConnection);
}

void Obj_ResumeImport::showPage(int page)
{
    emit ObjMsg(ShowPage{page});
}

bool Obj_ResumeImport::onlineForImport() const
{
    if (DataCenterOpt::instance()->getLoginMode() == LoginModeOnline)
        return true;
    MsgBox::showTip(QStringLiteral("离线模式无法使用简历导入功能!"));
    return false;
}

bool Obj_ResumeImport::filesChosen() const
{
    if (!selectedFiles.isEmpty())
        return true;
    MsgBox::showTip(QStringLiteral("请选择需要导入的简历!"));
    return false;
}

void Obj_ResumeImport::nextStep()
{
    importStep();
}

bool Obj_ResumeImport::importStep()
{
    if (curTag == m_import.filesPage) {
        if (filesChosen())
            showPage(m_runPage);
        return true;
    }
    if (curTag == m_runPage) {
        showPage(m_runPage + 1);
        return true;
    }
    return false;
}

void Obj_ResumeImport::preStep()
{
    showPage(0);
}

void Obj_ResumeImport::continueAdd()
{
    // The choice page comes just before the files page.
    showPage(m_import.filesPage - 1);
}

void Obj_ResumeImport::selFile()
{
    if (chooseResumeFiles(selectedFiles))
        nextStep();
}

void Obj_ResumeImport::deleteImportResume(QString p1)
{
    if (removeChosenFile(selectedFiles, p1))
        pageShown();
}

// A late report, after the page moved on, is dropped.
void Obj_ResumeImport::progressTotal(int nProgress)
{
    if (curTag == m_runPage)
        callPage(m_import.updateProgressTotal, {QString::number(nProgress)});
}

void Obj_ResumeImport::progressFile(int nProgress)
{
    if (curTag == m_runPage)
        callPage(m_import.updateProgressFile, {QString::number(nProgress)});
}

void Obj_ResumeImport::waitingFor(const QString& text)
{
    if (curTag == m_runPage)
        callPage(m_import.showWaiting, {text});
}

void Obj_ResumeImport::pageShown()
{
    if (curTag == m_import.filesPage) {
        sendChosenFiles();
    } else if (curTag == m_runPage) {
        callPage(m_import.setData, {QString::number(selectedFiles.size()), fileSizeText(totalBytes)});
        loadData(0);
    } else if (curTag == m_runPage + 1) {
        sendResults();
    }
}

void Obj_ResumeImport::sendChosenFiles()
{
    const QString list = chosenFileListText(selectedFiles, &totalBytes);
    callPage(m_import.setData, {QString::number(selectedFiles.size()), fileSizeText(totalBytes), list});
}

void Obj_ResumeImport::sendResults()
{
    int imported = 0;
    const QString list = importResultListText(importResults, &imported, removedRows());
    callPage(m_import.setData, {QString::number(importResults.size()), fileSizeText(totalBytes),
                                QString::number(imported), QString::number(importResults.size() - imported), list});
}

int Obj_ResumeImport::resumeOfRow(const QString& p1) const
{
    const int index = p1.toInt() - 1 - firstResumeRow();
    return index >= 0 && index < importedResumes.size() ? index : -1;
}

void Obj_ResumeImport::startImport(ResumeImportRun::Into into, const QString& targetId)
{
    if (loading() || curTag != m_runPage)
        return;
    ImportRun run;
    run.import.into = into;
    run.import.targetId = targetId;
    run.import.folder = importRunFolder();
    run.import.files = selectedFiles;
    run.link = m_progress;
    startLoad(std::move(run), &Obj_ResumeImport::runImport, [this](ImportRun& r) {
        importResults = r.import.rows;
        importJob = r.import.job;
        importedResumes = r.import.resumes;
        notKeptHere = r.import.notKeptHere;
        importFinished(r.import);
        if (curTag == m_runPage)
            nextStep();
    });
}

void Obj_ResumeImport::runImport(ImportRun& run, const StopFlag& stop)
{
    qDebug() << "import begin";
    const std::shared_ptr<ProgressLink> link = run.link;
    ProgressLink::report(link, false, 0);
    // The record as it is: a run asks the platform nothing before its first
    // upload, whose wait it says.
    if (const LoginUserRecord* user = DataCenterOpt::instance()->loginUserRecord())
        run.import.hrId = user->user.userInfoVo.id;
    ImportReports reports;
    reports.fileProgress = [link](int percent) { ProgressLink::report(link, false, percent); };
    reports.total = [link](int percent) { ProgressLink::report(link, true, percent); };
    reports.stop = stop;
    reports.waiting = [link](const QString& text) { ProgressLink::waiting(link, text); };
    runResumeImport(run.import, link.get(), reports);
    qDebug() << "import end";
}
