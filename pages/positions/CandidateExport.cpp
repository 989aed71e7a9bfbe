// Position manager: the candidate list exported to a file with its resumes, and chosen resumes printed.
#include "pages/positions/CandidateExport.h"

#include "app/widgets/FileChooser.h"
#include "app/widgets/MsgBox.h"
#include "convert/QtText.h"
#include "convert/RecordText.h"
#include "data/center/DataCenterOpt.h"
#include "pages/positions/Obj_PosMgr.h"
#include "pages/positions/PositionLists.h"

#include <QFile>
#include <QFileInfo>

using qk::toQString;

// The candidates' list as a file, and each candidate's resume beside it.
struct CandidateExport::ExportRun
{
    QString positionId, status, fileName;
    SearcherConditionRecord condition;
    SearcherQueryParam page;
    QVector<ResumeRecord> resumes;
    int result = -1;
    QStringList written; // the resume files saved beside the list
    int missing = 0;     // resumes that gave no file
};

void CandidateExport::exportCandidates(ExportRun& r)
{
    DataCenterOpt* dc = DataCenterOpt::instance();
    r.result = dc->getPositionCandicateFile(r.positionId, r.status, r.condition, r.page, r.fileName);
    if (r.result != 0)
        return;
    const QString folder = QFileInfo(r.fileName).absolutePath() + QLatin1Char('/');
    for (const ResumeRecord& resume : r.resumes) {
        QString local;
        if (!resume.filePath.empty()) {
            if (dc->downloadFile(toQString(resume.filePath), local, TransferResumeFile, nullptr) != 0)
                local.clear();
        } else {
            QVector<QString> paths;
            if (dc->getPrintDocument({resume}, paths) == 0 && !paths.isEmpty())
                local = paths.first();
        }
        if (local.isEmpty()) {
            ++r.missing;
            continue;
        }
        // Named by the resume number, else by the person's name (a second
        // person of that name gets a number): nothing of it may lead out of
        // the chosen folder.
        const auto plain = [](QString name) {
            name.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
            return name.trimmed() == QLatin1String(".") || name.trimmed() == QLatin1String("..") ? QString()
                                                                                                 : name.trimmed();
        };
        const QString suffix = QLatin1Char('.') + QFileInfo(local).suffix();
        QString base = plain(toQString(resume.resumeNo));
        if (base.isEmpty()) {
            base = plain(fromRecordTextToQString(resume.jobSeekerVo.name));
            if (base.isEmpty())
                base = toQString(resume.id);
            const QString first = base;
            for (int n = 2; QFileInfo::exists(folder + base + suffix); ++n)
                base = QStringLiteral("%1(%2)").arg(first).arg(n);
        }
        if (QFile::copy(local, folder + base + suffix))
            r.written << base + suffix;
        else
            ++r.missing;
        QFile::remove(local);
    }
}

void CandidateExport::exportList()
{
    const QString chosen = FileChooser::saveFileName(QStringLiteral("请输入导出的文件名"), QStringLiteral("/"),
                                                     QStringLiteral("CSV 表格 (*.csv)"));
    if (chosen.isEmpty())
        return;
    ExportRun run;
    run.positionId = m_page.currentPositionId();
    run.status = stageStatusCode(m_page.candidateStage);
    run.fileName = csvFileName(chosen);
    run.condition = m_page.form.activeCondition;
    run.page = m_page.candidatePage;
    run.resumes = m_page.candidates;
    m_page.startAction(std::move(run), &CandidateExport::exportCandidates, [](ExportRun& r, const QString&) {
        if (r.result != 0) {
            MsgBox::showTip(QStringLiteral("导出失败!"));
            return;
        }
        // Every file written is named: the resumes go beside the list.
        QString said = QStringLiteral("导出成功! 名单保存为 %1。").arg(QFileInfo(r.fileName).fileName());
        if (!r.written.isEmpty()) {
            const QStringList shown = r.written.mid(0, 5);
            said += QStringLiteral("\n同一文件夹中另存了 %1 份简历文件：%2%3。")
                        .arg(r.written.size())
                        .arg(shown.join(QStringLiteral("、")),
                             r.written.size() > shown.size() ? QStringLiteral("等") : QString());
        }
        if (r.missing > 0)
            said += QStringLiteral("\n%1 份简历没有可保存的简历文件。").arg(r.missing);
        MsgBox::showSuccess(said);
    });
}

void CandidateExport::print(const QString& rows)
{
    ResumePrint print;
    print.resumes = m_page.chosenResumes(rows);
    m_page.startAction(std::move(print), &fetchPrintDocument,
                       [](ResumePrint& r, const QString&) { showPrintOutcome(r); });
}
