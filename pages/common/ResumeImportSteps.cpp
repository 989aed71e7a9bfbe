#include "pages/common/ResumeImportSteps.h"

#include "app/framework/FormatStr.h"
#include "app/framework/Obj_Base.h"
#include "app/widgets/FileChooser.h"
#include "app/widgets/MsgBox.h"
#include "convert/OtherRecords.h"
#include "convert/QtText.h"
#include "convert/RecordText.h"
#include "data/SharedHelpers.h"
#include "data/center/DataCenterOpt.h"
#include "data/center/TalentpoolCalls.h"
#include "pages/common/TransferRelay.h"
#include "pages/common/Unanswered.h"

#include <QDateTime>
#include <QDebug>
#include <QFileInfo>
#include <QObject>
#include <QSet>

#include <algorithm>

using qk::toStdString;

int fileSizeKB(qint64 bytes)
{
    return int((bytes + 1023) / 1024);
}

double recordFileSize(qint64 bytes)
{
    return bytes > 0 ? double(bytes) / 1024.0 : 0.0;
}

QString unknownSaveText(const ResumeRecord& resume)
{
    if (!resume.id.empty())
        return QStringLiteral("平台没有应答，不知道简历是否已保存；请稍后再保存，同一份简历不会重复保存。");
    return QStringLiteral("平台没有应答，不知道简历是否已保存；请稍后在人才库中查看，再决定是否重新保存。");
}

QString fileSizeText(qint64 bytes)
{
    if (bytes < 1024)
        return QStringLiteral("%1 B").arg(qMax<qint64>(bytes, 0));
    QString kb = QString::number(double(bytes) / 1024.0, 'f', 2);
    while (kb.endsWith(QLatin1Char('0')))
        kb.chop(1);
    if (kb.endsWith(QLatin1Char('.')))
        kb.chop(1);
    return kb + QStringLiteral(" KB");
}

QString recordFileSizeText(double sizeKB)
{
    return fileSizeText(qRound64(sizeKB * 1024.0));
}

bool chooseResumeFiles(ChosenFiles& files)
{
    const QStringList chosen = FileChooser::openFileNames(QObject::tr("选择文件"), Obj_Base::lastImportFilePath,
                                                          QStringLiteral("简历 (*.doc *.docx *.htm *.html *.mht)"));
    if (chosen.size() + files.size() > kMaxImportFiles) {
        MsgBox::showTip(QStringLiteral("至多只能选择256份简历!"));
        return false;
    }
    if (chosen.isEmpty())
        return false;
    Obj_Base::lastImportFilePath = chosen.first();
    // A name typed into the dialog is not held to its filter: what the
    // import cannot read is said, not dropped.
    static const QStringList kImported = {QStringLiteral("doc"), QStringLiteral("docx"), QStringLiteral("htm"),
                                          QStringLiteral("html"), QStringLiteral("mht")};
    QStringList refused;
    for (const QString& file : chosen) {
        ImportFileEntry entry;
        // A local path is used as it stands: a backslash is part of a name here.
        entry.path = file;
        const QFileInfo info(entry.path);
        if (!kImported.contains(info.suffix().toLower())) {
            refused << info.fileName();
            continue;
        }
        entry.sizeKB = fileSizeKB(info.size());
        entry.bytes = info.size();
        // The limit counts whole kilobytes: 10240 KB and a part are taken.
        if (info.size() / 1024 > kMaxImportFileKB) {
            MsgBox::showTip(QStringLiteral("您选择的文件超过10M,已忽略。\n  %1").arg(info.fileName()));
            continue;
        }
        files.insert(entry.path, entry);
    }
    if (!refused.isEmpty())
        MsgBox::showTip(QStringLiteral("只能导入 Word 文档(.doc .docx)、网页(.htm .html)和网页档案(.mht)格式的简历,"
                                       "以下文件未导入:\n  %1")
                            .arg(refused.join(QStringLiteral("\n  "))));
    return true;
}

QString chosenFileListText(const ChosenFiles& files, qint64* totalBytes)
{
    FormatStr_List list;
    list.total = list.pageSize = files.size();
    list.pageNo = list.totalPages = 1;
    qint64 total = 0;
    int no = 0;
    for (const ImportFileEntry& e : files) {
        total += e.bytes;
        FormatStr_ListLine line;
        line.addField(QStringLiteral("no"), QString::number(++no), true);
        line.addField(QStringLiteral("filename"), pageSafeText(e.path), true);
        line.addField(QStringLiteral("filesize"), fileSizeText(e.bytes), true);
        line.format();
        list.rows << line.text;
    }
    list.format();
    if (totalBytes)
        *totalBytes = total;
    return list.text;
}

bool removeChosenFile(ChosenFiles& files, const QString& p1)
{
    if (p1.isEmpty())
        return false;
    const int n = p1.toInt() - 1;
    if (n < 0 || n >= files.size())
        return false;
    files.erase(std::next(files.begin(), n));
    return true;
}

QString importRunFolder()
{
    const QDateTime now = QDateTime::currentDateTime();
    const QDate d = now.date();
    const QTime t = now.time();
    return QStringLiteral("/import/%1-%2-%3(%4-%5-%6-%7)/")
        .arg(d.year())
        .arg(d.month())
        .arg(d.day())
        .arg(t.hour())
        .arg(t.minute())
        .arg(t.second())
        .arg(t.msec());
}

QString importFileFolder(const QString& runFolder, int number)
{
    QString name = runFolder;
    while (name.endsWith(QLatin1Char('/')))
        name.chop(1);
    const QString mark = QStringLiteral("_auto");
    const QString part = QStringLiteral("-%1").arg(number);
    if (name.endsWith(mark))
        name.insert(name.size() - mark.size(), part);
    else
        name += part;
    return name + QLatin1Char('/');
}

QString importBaseName(const QString& serverPath)
{
    QString name = serverPath.mid(serverPath.lastIndexOf(QLatin1Char('/')) + 1);
    const int suffix = name.lastIndexOf(QLatin1Char('.'));
    if (suffix >= 0)
        name.truncate(suffix);
    while (name.startsWith(QLatin1Char('.')))
        name.remove(0, 1);
    return name;
}

QString importServerName(const QString& localPath)
{
    // A backslash is a separator to some servers: never part of a name there.
    return QFileInfo(localPath).fileName().replace(QLatin1Char('\\'), QLatin1Char('_'));
}

QString importedFileKey(const QString& serverPath)
{
    return QStringLiteral("importedFile:") + serverPath;
}

QString chosenFileOf(const QString& serverPath, const QStringList& chosen)
{
    // Candidates' files often share most of a name (张伟.doc, 小张伟.doc):
    // the path uploaded is the file, a name within another is not.
    const QString uploaded = DataCenterOpt::instance()->getPersonalConfig(importedFileKey(serverPath));
    if (!uploaded.isEmpty() && chosen.contains(uploaded))
        return uploaded;
    const QString name = serverPath.mid(serverPath.lastIndexOf(QLatin1Char('/')) + 1);
    if (name.isEmpty())
        return QString();
    for (const QString& path : chosen) {
        if (importServerName(path) == name)
            return path;
    }
    for (const QString& path : chosen) {
        if (path.contains(name))
            return path;
    }
    return QString();
}

QString importedResumeKey(const QString& serverPath)
{
    return QStringLiteral("importedResume:") + serverPath;
}

int ResumeImportRun::importedCount() const
{
    int n = 0;
    for (const ImportFailureRecord& r : rows)
        n += r.importState ? 1 : 0;
    return n;
}

namespace {
ImportFailureRecord rowWithoutResult(const std::string& hrId, const QString& serverPath, const QString& localPath,
                                     qint64 bytes, const std::string& reason, const QString& why)
{
    ImportFailureRecord row;
    row.hrId = hrId;
    row.importTime = toStdString(currentDateTimeString());
    row.file = toRecordText(serverPath);
    row.localFile = toRecordText(localPath);
    row.reason = reason;
    row.fileSize = recordFileSize(bytes);
    row.importState = false;
    row.stateText = toRecordText(why);
    return row;
}
} // namespace

namespace {
// The platform's answer for one file, added to the run's: its counters
// summed, its entries (each with the import it belongs to) appended.
void addAnswer(ImportJobRecord& run, const ImportJobRecord& file)
{
    run.count += file.count;
    run.currentImportNum += file.currentImportNum;
    run.failNum += file.failNum;
    run.successNum += file.successNum;
    run.repeatCount += file.repeatCount;
    run.length += file.length;
    run.maxImportNum = std::max(run.maxImportNum, file.maxImportNum);
    run.flag = run.flag || file.flag;
    if (!file.irId.empty())
        run.irId = file.irId;
    for (ImportResumeResultRecord entry : file.resumeRecordVos) {
        if (entry.irId.empty())
            entry.irId = file.irId;
        run.resumeRecordVos.push_back(entry);
    }
}
} // namespace

void runResumeImport(ResumeImportRun& run, const void* owner, const ImportReports& reports)
{
    DataCenterOpt* center = DataCenterOpt::instance();
    TransferRelay* relay = TransferRelay::instance();
    const auto stopped = [&reports] { return reports.stop && reports.stop(); };
    // Rows without a resume from the platform come first, then its results.
    QVector<ImportFailureRecord> withoutResult;
    QVector<ImportFailureRecord> results;
    const int files = run.files.size();
    int number = 0;
    int read = 0;
    for (auto it = run.files.constBegin(); it != run.files.constEnd(); ++it) {
        if (stopped())
            break;
        ++number;
        if (reports.starting)
            reports.starting(number, files);
        // The upload may sit at 0 % for a file server that does not answer:
        // said from its start, with how long the run waits for it.
        if (reports.waiting)
            reports.waiting(QStringLiteral("正在等待平台接收第%1份文件…（平台没有应答时最多等待%2分钟）")
                                .arg(number)
                                .arg((DataCenterOpt::kResumeUploadWaitMs / 1000 + 59) / 60));
        // Each file is sent and read by the platform on its own (a folder of
        // its own, named after the run's), so the run moves on as every file
        // becomes a resume, not once at the end of them all.
        const QString folder = files == 1 ? run.folder : importFileFolder(run.folder, number);
        const QString remotePath = folder + importServerName(it.key());
        // Kept whether or not it arrives: a failed upload is listed too.
        center->setPersonalConfig(importedFileKey(remotePath), it.key());
        QString unused;
        if (reports.fileProgress) {
            reports.fileProgress(0);
            relay->attach(owner, it.key(), reports.fileProgress);
        }
        const int sent = center->uploadFile(remotePath, it.key(), TransferResumeFile, relay, unused);
        relay->detach(owner);
        if (sent != 0) {
            // The file server's refusal, when it said one, is the reason.
            const QString refusal = center->getLastError();
            withoutResult.append(rowWithoutResult(run.hrId, remotePath, it.key(), it.value().bytes, "12",
                                                  refusal.isEmpty() ? QStringLiteral("上传失败")
                                                                    : QStringLiteral("上传失败：") + refusal));
            if (reports.total)
                reports.total(read * 100 / files);
            continue;
        }
        run.uploaded.insert(remotePath, it.key());
        if (stopped())
            break;
        // The platform reads the file before it answers: said, with how long
        // the run waits for a platform that does not answer.
        if (reports.waiting) {
            const int bound = TalentpoolCalls::importAnswerSeconds(1);
            const QString text =
                QStringLiteral("第%1份文件已上传，正在等待平台将其识别为简历…").arg(number)
                + QStringLiteral("（文档转换可能需要几分钟，平台没有应答时最多等待%1分钟）").arg((bound + 59) / 60);
            reports.waiting(text);
        }
        ImportJobRecord answer;
        const int rc = run.into == ResumeImportRun::Into::Catalogue
                           ? center->importResumeCatalog(run.targetId, folder, answer, 1)
                           : center->importPositinResume(run.targetId, folder, answer);
        const QString error = center->getLastError();
        // Taken by the platform, not kept here: said on the file's row.
        const QString notKept = rc == ResultLocalStoreFailed ? DataCenterOpt::localStoreFailure() : QString();
        bool reported = false;
        for (ImportResumeResultRecord& r : answer.resumeRecordVos) {
            const QString serverPath = fromRecordTextToQString(r.fileName);
            reported = reported || serverPath == remotePath;
            const QString localFile = run.uploaded.value(serverPath);
            ImportFailureRecord row;
            row.hrId = run.hrId;
            row.sourceFrom = r.sourceFrom;
            row.importTime = r.importTime;
            row.file = r.fileName;
            row.localFile = toRecordText(localFile);
            row.reason = r.description;
            // The file's own size where it is known, else the platform's figure.
            bool known = false;
            row.fileSize = localFile.isEmpty() ? QString::fromStdString(r.fileSize).toDouble(&known)
                                               : recordFileSize(QFileInfo(localFile).size());
            if (localFile.isEmpty() && !known)
                row.fileSize = 0;
            row.importState = r.importState;
            row.stateText = r.description;
            const QString resumeId = qk::toQString(r.resumeVo.id);
            if (!notKept.isEmpty() && r.importState && !resumeId.isEmpty() && !center->inLocalTalentPool(resumeId)) {
                run.notKeptHere.insert(resumeId);
                row.stateText = toRecordText(QStringLiteral("已导入平台的人才库；本机%1，这份简历未能保存在本机，"
                                                            "下次同步时会补上")
                                                 .arg(notKept));
            }
            results.append(row);
            // The import record of a catalogue's file leads to its resume.
            if (run.into == ResumeImportRun::Into::Catalogue && r.importState && !resumeId.isEmpty()
                && !serverPath.isEmpty())
                center->setPersonalConfig(importedResumeKey(serverPath), resumeId);
            // The platform's name stands (a later save sends it back as
            // it is); only a resume it left unnamed is named after its file.
            const QString base = importBaseName(serverPath);
            if (r.resumeVo.resumeName.empty() && !base.isEmpty())
                r.resumeVo.resumeName = toRecordText(base);
            if (r.resumeVo.filePath.empty())
                r.resumeVo.filePath = r.fileName;
        }
        addAnswer(run.job, answer);
        const std::size_t all = run.job.resumeRecordVos.size();
        for (std::size_t i = all - answer.resumeRecordVos.size(); i < all; ++i)
            run.resumes.append(run.job.resumeRecordVos[i]);
        // A file sent that the answer says nothing about gets its row too.
        // No answer: the platform may have made it a resume; the same
        // person imported again is told 简历已存在, never kept twice.
        if (!reported) {
            const QString why = rc == 0 ? QStringLiteral("服务器没有返回这份文件的导入结果")
                                : rc == ResultUnanswered
                                    ? unansweredWriteText(QStringLiteral("导入"),
                                                          run.into == ResumeImportRun::Into::Catalogue
                                                              ? QStringLiteral("请稍后在人才库中查看")
                                                              : QStringLiteral("请稍后在职位的应聘者中查看"),
                                                          QStringLiteral("导入一次"))
                                    : QStringLiteral("没有收到服务器的导入结果:%1")
                                          .arg(error.isEmpty() ? QStringLiteral("网络不稳定") : error);
            // An answer lost is no failure: its record says so, not 导入失败.
            withoutResult.append(rowWithoutResult(run.hrId, remotePath, it.key(), QFileInfo(it.key()).size(),
                                                  rc == ResultUnanswered ? toRecordText(why) : std::string("2"), why));
        }
        ++read;
        if (reports.total)
            reports.total(read * 100 / files);
    }
    if (reports.waiting)
        reports.waiting(QString());
    run.rows = withoutResult + results;
    // A catalogue's rows are the pool's import records; a position keeps none.
    if (run.into == ResumeImportRun::Into::Catalogue && !run.rows.isEmpty())
        center->saveImportFailureRecord(run.rows);
}

QString importResultListText(const QVector<ImportFailureRecord>& rows, int* imported, const QSet<int>& removed)
{
    FormatStr_List list;
    list.total = list.pageSize = rows.size();
    list.pageNo = list.totalPages = 1;
    int done = 0;
    for (int i = 0; i < rows.size(); ++i) {
        const ImportFailureRecord& r = rows.at(i);
        if (r.importState)
            ++done;
        FormatStr_ListLine line;
        line.addField(QStringLiteral("no"), QString::number(i + 1), true);
        line.addField(QStringLiteral("filename"), r.localFile, true);
        const bool gone = r.importState && removed.contains(i);
        line.addField(QStringLiteral("importStatus"),
                      gone            ? QStringLiteral("2")
                      : r.importState ? QStringLiteral("1")
                                      : QStringLiteral("0"),
                      true);
        if (gone)
            line.addField(QStringLiteral("importDesc"), QStringLiteral("已从人才库删除"), true);
        else
            line.addField(QStringLiteral("importDesc"), r.stateText, true);
        line.format();
        list.rows << line.text;
    }
    list.format();
    if (imported)
        *imported = done;
    return list.text;
}

int editableImportEntry(const QVector<ImportResumeResultRecord>& entries, int index)
{
    if (index >= 0 && index < entries.size() && holdsImportedResume(entries.at(index)))
        return index;
    for (int i = 0; i < entries.size(); ++i) {
        if (holdsImportedResume(entries.at(i)))
            return i;
    }
    return -1;
}

namespace {

void addImportEntryState(FormatStr_ListLine& line, const ImportResumeResultRecord& entry)
{
    if (holdsImportedResume(entry))
        return;
    line.addField(QStringLiteral("failed"), QStringLiteral("1"), true);
    const QString serverPath = fromRecordTextToQString(entry.fileName);
    line.addField(QStringLiteral("file"), toRecordText(serverPath.mid(serverPath.lastIndexOf(QLatin1Char('/')) + 1)),
                  true);
    line.addField(QStringLiteral("reason"), entry.description, true);
}

} // namespace

QString importEntryListText(QVector<ImportResumeResultRecord>& entries, int firstNo)
{
    FormatStr_List list;
    list.total = list.pageSize = entries.size();
    list.pageNo = list.totalPages = 1;
    for (int i = 0; i < entries.size(); ++i) {
        ResumeRecord& r = entries[i].resumeVo;
        FormatStr_ListLine line;
        line.addField(QStringLiteral("no"), QString::number(firstNo + i), false);
        line.addField(QStringLiteral("name"), r.resumeName, true);
        if (r.id.empty()) {
            r.id = qk::toStdString(createUuidString());
            r.jobSeekerVo.id = qk::toStdString(createUuidString());
        }
        line.addField(QStringLiteral("id"), r.id, true);
        addImportEntryState(line, entries.at(i));
        line.format();
        list.rows << line.text;
    }
    list.format();
    return list.text;
}
