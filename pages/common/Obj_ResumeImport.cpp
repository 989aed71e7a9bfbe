#include "pages/common/Obj_ResumeImport.h"

#include "app/widgets/MsgBox.h"
#include "data/center/DataCenterOpt.h"
#include "pages/common/TransferRelay.h"

namespace {
QString kbText(int kb)
{
    return QStringLiteral("%1 KB").arg(kb);
}
} // namespace

Obj_ResumeImport::Obj_ResumeImport(const ImportContract& contract)
    : Obj_Base(contract, nullptr), m_import(contract), m_runPage(contract.filesPage + 1)
{
    // One object serves every page of its view.
    keepOnRelease = true;
    connect(this, &Obj_ResumeImport::ProgressTotal, this, &Obj_ResumeImport::progressTotal, Qt::AutoConnection);
    connect(this, &Obj_ResumeImport::ProgressFile, this, &Obj_ResumeImport::progressFile, Qt::AutoConnection);
}

Obj_ResumeImport::~Obj_ResumeImport()
{
    // The run reports progress to this object: it ends before the object goes.
    stopWorker();
    TransferRelay::instance()->detach(this);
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

void Obj_ResumeImport::sendChosenFiles()
{
    const QString list = chosenFileListText(selectedFiles, &totalSizeKB);
    callPage(m_import.setData, {QString::number(selectedFiles.size()), kbText(totalSizeKB), list});
}

void Obj_ResumeImport::startRun()
{
    callPage(m_import.setData, {QString::number(selectedFiles.size()), kbText(totalSizeKB)});
    loadData(0);
}

void Obj_ResumeImport::sendResults(int count)
{
    int imported = 0;
    const QString list = importResultListText(importResults, &imported, removedRows());
    callPage(m_import.setData, {QString::number(count), kbText(totalSizeKB), QString::number(imported),
                                QString::number(importResults.size() - imported), list});
}

QMap<QString, QString>
Obj_ResumeImport::uploadRun(const ChosenFiles& files, const QString& folder,
                            const std::function<void(const QString&, const ImportFileEntry&)>& failed)
{
    return uploadChosenFiles(
        files, folder, this, [this](int percent) { emit ProgressFile(percent); },
        [this](int percent) { emit ProgressTotal(percent); }, failed, [this] { return stopRequested(); });
}
