#include "pages/resumes/Obj_RsmEdit.h"

#include "app/framework/AppContext.h"
#include "app/framework/FormatStr.h"
#include "app/framework/HtmlWidgetModel.h"
#include "app/widgets/MsgBox.h"
#include "convert/QtText.h"
#include "convert/RecordText.h"
#include "data/SharedHelpers.h"
#include "data/center/DataCenterOpt.h"
#include "pages/common/ResumeImportSteps.h"
#include "pages/resumes/SourceDocumentView.h"
#include "platform/AppDir.h"
#include "platform/ProcessControl.h"
#include "tool/ExitCodes.h"

#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QWebFrame>
#include <QWebView>

namespace {
// The conversion tool gets this long before the page is shown without it.
const int kConversionWaitMs = 120000;
} // namespace

Obj_RsmEdit::Contract::Contract() : PageContract({"rsmEditPreview", "posRsmEdit"}, "rsmEdit", {"rsmEdit.html"})
{
    addNamed(ResumeSectionEditor::pageFunctions(), {});
}

const Obj_RsmEdit::Contract Obj_RsmEdit::contract;

void Obj_RsmEdit::setInputs(const Inputs& inputs)
{
    resume = inputs.resume;
    hostWidth = inputs.dialogWidth;
    hostHeight = inputs.dialogHeight;
    tcId = inputs.catalogId;
    tprId = inputs.tprId;
    irId = inputs.irId;
    sourcePath = inputs.localFilePath;
    editMode = inputs.editMode;
    sourceFiles = inputs.sourceFiles;
    importRecords = inputs.importedResumes;
    currentIndex = inputs.currentResumeIndex;
    relId = inputs.positionId;
}

Obj_RsmEdit::Obj_RsmEdit()
    : Obj_Base(contract, nullptr),
      m_editor([this](const QString& function, const QStringList& args) { callPageNamed(function, args); })
{
    m_editor.resume = &resume;
    m_editor.educationStartMessage = QStringLiteral("请填写教育经历开始时间!");
}

void Obj_RsmEdit::pageLoaded()
{
    sourceLoaded = false;
    m_pageReady = true;
}

void Obj_RsmEdit::pageShown()
{
    // A dialog may be shown while its page is still loading: the page is
    // filled once it has loaded.
    if (!m_pageReady)
        return;
    if (editMode != 1) {
        renderResumeList();
        return;
    }
    FormatStr_Cmd height(QStringLiteral("setTckHeight"), nullptr);
    height.addArg(hostHeight - 90);
    height.format();
    callPage(contract.setTckHeight, height.args);
    if (!sourceLoaded) {
        if (!QFileInfo(sourcePath).isFile()) {
            MsgBox::showTip(QStringLiteral("源文件已经被删除或移动!"));
            close();
            return;
        }
        if (!loading()) {
            sourceLoaded = true;
            SourceRun run;
            run.source = sourcePath;
            startLoad(std::move(run), &Obj_RsmEdit::prepareSource, [this](SourceRun& r) { showSource(r); });
        }
    }
    renderAllSections();
    placeSourceView();
}

void Obj_RsmEdit::renderAllSections()
{
    if (resume.id.empty())
        return;
    m_editor.refresh();
    QWebFrame* frame = curFrame();
    if (editMode == 1 && !m_savedTaken && frame) {
        // What the untouched form gives back (a school by its name, say),
        // taken once from the page itself; the resume stays as it came.
        m_saved = resume;
        frame->evaluateJavaScript(QStringLiteral("typeof keepEdits === 'function' && keepEdits()"));
        m_savedTexts = m_editor.shownTexts();
        resume = m_saved;
        m_savedTaken = true;
    }
}

void Obj_RsmEdit::renderResumeList()
{
    const QString listText = importEntryListText(importRecords, 1);
    // A failed file has no resume to open.
    currentIndex = editableImportEntry(importRecords, currentIndex);
    callPage(contract.setResumeList, {listText, QString::number(currentIndex)});
    if (currentIndex >= 0 && currentIndex < importRecords.size())
        resume = importRecords.at(currentIndex).resumeVo;
    renderAllSections();
}

// --- navigation and saving ------------------------------------------------------------

void Obj_RsmEdit::back()
{
    emit ObjMsg(ObjMessage(ShowPage{4}));
}

void Obj_RsmEdit::selectResume(QString p1)
{
    if (importRecords.isEmpty())
        return;
    const std::string id = qk::toStdString(p1);
    for (int i = 0; i < importRecords.size(); ++i) {
        if (importRecords.at(i).resumeVo.id != id)
            continue;
        if (i == currentIndex || !holdsImportedResume(importRecords.at(i)))
            return;
        // The edits made so far stay with the resume left.
        if (currentIndex >= 0 && currentIndex < importRecords.size())
            importRecords[currentIndex].resumeVo = resume;
        currentIndex = i;
        break;
    }
    if (currentIndex < 0 || currentIndex >= importRecords.size())
        return;
    resume = importRecords.at(currentIndex).resumeVo;
    renderAllSections();
}

void Obj_RsmEdit::previewResume(QString p1)
{
    if (importRecords.isEmpty())
        return;
    const std::string id = qk::toStdString(p1);
    for (int i = 0; i < importRecords.size(); ++i) {
        if (importRecords.at(i).resumeVo.id == id && holdsImportedResume(importRecords.at(i))) {
            currentIndex = i;
            break;
        }
    }
    if (currentIndex < 0 || currentIndex >= importRecords.size())
        return;
    ImportResumeResultRecord& entry = importRecords[currentIndex];
    resume = entry.resumeVo;
    // The page shows this entry from now on, previewed or not.
    renderAllSections();

    PageDialog<Obj_RsmEdit> dialog;
    auto* preview = qobject_cast<Obj_RsmEdit*>(dialog.pageObject());
    if (!preview)
        return;
    preview->hostWidth = dialog.width();
    preview->hostHeight = dialog.height();
    preview->resume = resume;
    preview->tcId = tcId;
    preview->tprId = qk::toQString(entry.tprId);
    preview->sourcePath = chosenFileOf(fromRecordTextToQString(entry.fileName), sourceFiles);
    if (preview->sourcePath.isEmpty())
        return;
    dialog.execPage();
    entry.resumeVo = preview->resume;
    resume = preview->resume;
    renderAllSections();
}

void Obj_RsmEdit::saveResume()
{
    struct SaveRun
    {
        QString catalogId, positionId, tprId, irId;
        ResumeRecord resume;
        QString errorText; // out
        int result = -1;   // out
    };
    SaveRun run;
    run.catalogId = tcId;
    run.positionId = relId;
    run.tprId = tprId;
    run.irId = irId;
    run.resume = resume;
    startAction(
        std::move(run),
        [](SaveRun& r) {
            r.result = DataCenterOpt::instance()->saveResumeByImport(r.catalogId, r.positionId, r.tprId, r.irId,
                                                                     r.errorText, r.resume);
        },
        [this](SaveRun& r, const QString& error) {
            if (r.result == ResultUnanswered) {
                MsgBox::showTip(unknownSaveText(r.resume));
                return;
            }
            if (r.result != ResultOk) {
                MsgBox::showTip(!r.errorText.isEmpty() ? r.errorText
                                : !error.isEmpty()     ? error
                                                       : QStringLiteral("简历保存失败!"));
                return;
            }
            // The saved record (ids the server gave) goes back to the opener.
            resume = r.resume;
            m_saved = resume;
            m_savedTexts = m_editor.shownTexts();
            m_stored = true;
            // The lists behind the editor show the resume as saved.
            QString id = qk::toQString(resume.id);
            AppContext::instance().notifyPageObjects(NoticeResumeSaved, &id);
            MsgBox::showSuccess(QStringLiteral("简历保存成功!"));
            close();
        });
}

void Obj_RsmEdit::closeAndSave()
{
    if (mayClose())
        close();
}

bool Obj_RsmEdit::mayClose()
{
    // A save under way closes the dialog itself once it is done.
    if (actionRunning())
        return false;
    if (editMode != 1 || !m_savedTaken)
        return true;
    // The form's sections into the resume first (the page's close button
    // has done so already).
    if (QWebFrame* frame = curFrame())
        frame->evaluateJavaScript(QStringLiteral("typeof keepEdits === 'function' && keepEdits()"));
    if (m_editor.shownTexts() == m_savedTexts)
        return true;
    const int answer = MsgBox::askChoice(QStringLiteral("简历已修改,是否保存?"),
                                         {QStringLiteral("保存"), QStringLiteral("不保存"), QStringLiteral("取消")},
                                         MsgIconQuestion);
    if (answer == 1) {
        // Dropped: the opener gets the resume back as it was.
        resume = m_saved;
        return true;
    }
    if (answer == 0) {
        // Checked as 保存简历 checks; the save closes the dialog when done.
        QWebFrame* frame = curFrame();
        if (frame && frame->evaluateJavaScript(QStringLiteral("rsmEditor.saveAll()")).toBool())
            saveResume();
    }
    return false;
}

// --- the source document ------------------------------------------------------------

// Runs the conversion tool and waits for it, giving way at once when the
// page goes: the tool is then stopped. Its exit code; kConversionTimedOut
// also when the wait here ran out, -1 when it did not start or end.
int Obj_RsmEdit::convertWithTool(const QString& mode, const QString& source, const QString& target,
                                 const StopFlag& stop)
{
    QProcess tool;
    tool.setProgram(platform::programPath(QStringLiteral("tool")));
    tool.setArguments({mode, source, target});
    tool.setProcessChannelMode(QProcess::ForwardedChannels);
    tool.start();
    QElapsedTimer clock;
    clock.start();
    // A loaded machine may take long just to start it: its start counts
    // as part of its run, so it is not dropped while still starting.
    while (!tool.waitForFinished(100)) {
        if (tool.state() == QProcess::NotRunning)
            return -1; // it could not start
        if (stop() || clock.elapsed() > kConversionWaitMs) {
            const bool outOfTime = !stop();
            tool.kill();
            tool.waitForFinished(2000);
            return outOfTime ? tool::kConversionTimedOut : -1;
        }
    }
    return tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
}

void Obj_RsmEdit::prepareSource(SourceRun& run, const StopFlag& stop)
{
    const QString source = run.source;
    const QString tempDir = platform::appDirPath() + QStringLiteral("/temp");
    QDir().mkpath(tempDir);
    // Only the file's own name is kept: the copy stays inside "temp".
    const QString fileName = QFileInfo(source).fileName();
    const QString copy = tempDir + QLatin1Char('/') + fileName;
    // A copy from an earlier import of the same name gives way to this one.
    if (QFileInfo(copy).absoluteFilePath() != QFileInfo(source).absoluteFilePath()) {
        QFile::remove(copy);
        QFile::copy(source, copy);
    }
    // Imports take 简历.DOC as a Word file; so does its preview.
    const QString suffix = fileName.mid(fileName.lastIndexOf(QLatin1Char('.')) + 1).toLower();
    const bool convert = fileName.contains(QLatin1Char('.'))
                         && (suffix == QLatin1String("doc") || suffix == QLatin1String("docx")
                             || suffix == QLatin1String("mht"));
    QString shown = fileName;
    if (convert) {
        // The whole name up to its suffix: "a.2024.doc" and "a.2025.doc" (or
        // ".a.doc" and ".b.doc") never share one converted file.
        const QString base = fileName.left(fileName.lastIndexOf(QLatin1Char('.')));
        const QString target = tempDir + QLatin1Char('/') + base + QStringLiteral(".htm");
        const QString mode = suffix == QLatin1String("mht") ? QStringLiteral("mht_to_htm")
                                                            : QStringLiteral("word_to_htm");
        // Files of one name are common (简历.doc): a conversion that fails
        // must not leave another file's converted copy to be shown as this one.
        QFile::remove(target);
        const int code = convertWithTool(mode, copy, target, stop);
        shown = base + QStringLiteral(".htm");
        // What keeps the view empty is said beside it; a time-out may go
        // when the editor is opened again.
        if (!QFileInfo(target).isFile()) {
            run.note = code == tool::kConversionTimedOut ? QStringLiteral("原文转换超时，请关闭后重新打开再试")
                       : code == tool::kConversionRefused ? QStringLiteral("文件无法转换(已损坏或不是有效的文档)")
                                                          : QStringLiteral("原文转换失败，无法显示");
        }
    }
    run.file = tempDir + QLatin1Char('/') + shown;
    run.shown = QStringLiteral("../temp/") + shown;
}

void Obj_RsmEdit::showSource(const SourceRun& run)
{
    m_sourceFile = run.file;
    sourcePath = run.shown;
    if (!curWebView())
        return;
    // The page names the original the recruiter chose, not the copy
    // converted for the view ("简历.docx", not "简历.htm").
    callPage(contract.setSourceResume, {sourcePath, QFileInfo(run.source).fileName(), run.note});
    qDebug().noquote() << sourcePath;
    m_sourceNote = run.note;
    if (!m_sourceView)
        m_sourceView = new SourceDocumentView(curWebView());
    m_sourceView->showDocument(m_sourceFile);
    placeSourceView();
}

// The confined view lies over the page's source pane.
void Obj_RsmEdit::placeSourceView()
{
    if (!m_sourceView || !curFrame())
        return;
    // Nothing to show: the page's note stands in its place.
    if (!m_sourceNote.isEmpty()) {
        m_sourceView->hide();
        return;
    }
    const QVariant box = curFrame()->evaluateJavaScript(
        QStringLiteral("(function(){var e=document.getElementById('sourcePane');if(!e)return null;"
                       "var r=e.getBoundingClientRect();return [r.left,r.top,r.width,r.height];})()"));
    const QVariantList r = box.toList();
    if (r.size() != 4 || r.at(2).toInt() <= 0) {
        m_sourceView->hide();
        return;
    }
    m_sourceView->setGeometry(r.at(0).toInt(), r.at(1).toInt(), r.at(2).toInt(), r.at(3).toInt());
    m_sourceView->show();
}
