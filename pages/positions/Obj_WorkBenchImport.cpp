// The work bench's automatic import: every check starts a scan of the
// watched folders in the background (startBackground); the scan's result
// starts one import per folder that holds new resume files, run one after
// another. Everything here runs on the background worker but
// startImportJob, scanDone and importDone (GUI thread); the work sees only
// its run and the import link, never the page object.
#include "pages/positions/Obj_WorkBench.h"

#include "convert/LoginUserRecord.h"
#include "convert/QtText.h"
#include "convert/RecordText.h"
#include "data/SharedHelpers.h"
#include "data/center/DataCenterOpt.h"
#include "pages/common/AutoImportFolders.h"
#include "pages/common/ResumeImportSteps.h"
#include "platform/AppDir.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QPointer>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QSet>

using qk::toQString;
using qk::toStdString;

int Obj_WorkBench::settleSeconds = 5;

namespace {

constexpr qint64 kMaxAutoImportBytes = 10485760;

DataCenterOpt& center()
{
    return *DataCenterOpt::instance();
}

// A folder as the settings give it (page-safe text): plain, and only when
// it names a folder of this machine.
QString settingFolder(const std::string& recordText)
{
    return usableRootDir(fromRecordTextToQString(recordText));
}

// The file has been left alone long enough: not one still being written.
bool settled(const QFileInfo& file)
{
    return file.lastModified().secsTo(QDateTime::currentDateTime()) >= Obj_WorkBench::settleSeconds;
}

} // namespace

// What the import's work shares with the page: the stop between files, and
// the progress text, which reaches the page while it lives.
struct Obj_WorkBench::ImportLink
{
    std::atomic<bool> stopping{false};
    QPointer<Obj_WorkBench> bench; // GUI thread only

    static void report(const std::shared_ptr<ImportLink>& link, const QString& text)
    {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [link, text] {
                if (link->bench)
                    link->bench->showImportState(text);
            },
            Qt::QueuedConnection);
    }
};

struct Obj_WorkBench::ImportJob
{
    int kind = AIJ_Scan;
    QStringList files; // kinds 2 and 3: the target id, then the local paths
    QString hrId;      // the HR user the failure records name
    std::shared_ptr<ImportLink> link;
    // Outcome.
    int uploaded = 0;
    int failed = 0;
    int imported = 0;
    QList<QPair<int, QStringList>> found; // a scan's imports to run: kind, files
};

void Obj_WorkBench::makeImportLink()
{
    m_importLink = std::make_shared<ImportLink>();
    m_importLink->bench = this;
}

QString Obj_WorkBench::importFolderOf(const QDateTime& start, bool catalogue)
{
    const QDate d = start.date();
    const QTime t = start.time();
    QString stamp = QStringLiteral("%1-%2-%3(%4-%5-%6-%7)")
                        .arg(d.year())
                        .arg(d.month())
                        .arg(d.day())
                        .arg(t.hour())
                        .arg(t.minute())
                        .arg(t.second())
                        .arg(t.msec());
    if (catalogue)
        stamp += QStringLiteral("_auto");
    return QStringLiteral("/import/") + stamp + QLatin1Char('/');
}

void Obj_WorkBench::collectImportFiles(const QString& folder, const QStringList& suffixes, QStringList& list,
                                       const QString& key)
{
    if (folder.isEmpty())
        return;
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& entry : entries) {
        if (!suffixes.contains(entry.suffix()) || entry.size() > kMaxAutoImportBytes || !settled(entry))
            continue;
        const QString path = entry.filePath();
        if (!center().findImportTempData(key, path))
            list << path;
    }
}

void Obj_WorkBench::startImportJob(int kind, const QStringList& files, const QString& hrId)
{
    ImportJob job;
    job.kind = kind;
    job.files = files;
    job.hrId = hrId;
    job.link = m_importLink;
    if (kind == AIJ_Scan) {
        startBackground(std::move(job), &Obj_WorkBench::autoImportScan,
                        [this](ImportJob& j, const QString&) { scanDone(j); });
        return;
    }
    startBackground(std::move(job),
                    kind == AIJ_Catalog ? &Obj_WorkBench::runCatalogImport : &Obj_WorkBench::runPositionImport,
                    [this](ImportJob& j, const QString&) { importDone(j); });
}

void Obj_WorkBench::autoImportScan(ImportJob& scan)
{
    const QStringList suffixes = {QStringLiteral("doc"), QStringLiteral("docx"), QStringLiteral("htm"),
                                  QStringLiteral("html"), QStringLiteral("mht")};
    // A folder named twice for the same target (the top catalogue's folder
    // is the base folder too) is listed once: its files are taken once.
    QSet<QString> scanned;
    const auto watch = [&](int kind, const QString& folder, const QString& target) {
        if (scan.link->stopping || folder.isEmpty() || target.isEmpty())
            return;
        const QString seen = target + QLatin1Char('\n') + QDir::cleanPath(folder);
        if (scanned.contains(seen))
            return;
        scanned.insert(seen);
        makeImportFolder(folder);
        QStringList list{target};
        collectImportFiles(folder, suffixes, list, target);
        if (list.size() > 1)
            scan.found.append({kind, list});
    };

    if (center().getAutoImportResumeFlag()) {
        QVector<TalentCatalogRecord> local;
        center().getLocalTalentCatalogs(local);
        QString baseTarget;
        for (const TalentCatalogRecord& c : qAsConst(local)) {
            if (c.fatherCatalogId.empty()) {
                baseTarget = toQString(c.id);
                break;
            }
        }
        bool flag = false;
        QString stored;
        QVector<TalentCatalogRecord> catalogues;
        if (center().getAutoImportResumeCatalogVo(flag, stored, catalogues) != ResultOk)
            catalogues.clear();
        QString base = usableRootDir(plainText(stored));
        if (base.isEmpty())
            base = platform::appDirPath() + QStringLiteral("/我的人才库/");
        watch(AIJ_Catalog, base, baseTarget);
        // A catalogue without a folder of its own has nothing to watch.
        for (const TalentCatalogRecord& c : qAsConst(catalogues))
            watch(AIJ_Catalog, settingFolder(c.localPath), toQString(c.id));
    }

    QString stored;
    QVector<PositionRecord> positions;
    if (center().getAutoImportPositionResumeCatalogVo(stored, positions) != ResultOk)
        positions.clear();
    QString positionBase = usableRootDir(plainText(stored));
    if (positionBase.isEmpty())
        positionBase = platform::appDirPath() + QStringLiteral("/招聘/");
    for (const PositionRecord& p : qAsConst(positions)) {
        // As the settings page names it: a position's name never leads out
        // of the base folder.
        QString folder = settingFolder(p.localPath);
        if (folder.isEmpty() && p.localPath.empty())
            folder = positionBase + QLatin1Char('/') + folderNameOf(fromRecordTextToQString(p.positionName))
                     + QLatin1Char('/');
        watch(AIJ_Position, folder, toQString(p.id));
    }
}

void Obj_WorkBench::runCatalogImport(ImportJob& job)
{
    if (job.files.size() < 2 || job.link->stopping)
        return;
    const QString folder = importFolderOf(QDateTime::currentDateTime(), true);
    const QString catalogId = job.files.takeFirst();
    const std::string hrId = toStdString(job.hrId);
    QVector<ImportFailureRecord> records;
    QMap<QString, QString> uploaded; // server path -> local path
    const int total = job.files.size();
    for (int i = 0; i < total && !job.link->stopping; ++i) {
        ImportLink::report(job.link, QStringLiteral("正在自动导入简历(%1/%2)…").arg(i + 1).arg(total));
        const QString local = job.files.at(i);
        const QFileInfo info(local);
        // Changed since the scan: it is taken by a later one.
        if (!info.exists() || !settled(info))
            continue;
        const QString remote = folder + importServerName(local);
        QString unused;
        if (center().uploadFile(remote, local, TransferResumeFile, nullptr, unused) == 0) {
            uploaded.insert(remote, local);
            continue;
        }
        ++job.failed;
        ImportFailureRecord row;
        row.hrId = hrId;
        row.importTime = toStdString(currentDateTimeString());
        row.file = toRecordText(remote);
        row.localFile = toRecordText(local);
        row.reason = "12";
        row.fileSize = double(info.size() / 1024);
        row.importState = false;
        row.stateText = "上传失败";
        records.append(row);
    }
    job.uploaded = uploaded.size();
    if (!uploaded.isEmpty()) {
        ImportJobRecord result;
        center().importResumeCatalog(catalogId, folder, result);
        for (const ImportResumeResultRecord& r : result.resumeRecordVos) {
            const QString local = uploaded.value(fromRecordTextToQString(r.fileName));
            ImportFailureRecord row;
            row.hrId = hrId;
            row.sourceFrom = r.sourceFrom;
            row.importTime = r.importTime;
            row.file = r.fileName;
            row.localFile = toRecordText(local);
            row.reason = r.description;
            row.fileSize = local.isEmpty() ? 0.0 : double(QFileInfo(local).size() / 1024);
            row.importState = r.importState;
            row.stateText = r.description;
            records.append(row);
            if (r.importState)
                ++job.imported;
        }
    }
    center().saveImportFailureRecord(records);
    qDebug() << "import end";
    for (const QString& local : qAsConst(uploaded))
        center().saveImportTempData(catalogId, local);
}

void Obj_WorkBench::runPositionImport(ImportJob& job)
{
    if (job.files.size() < 2 || job.link->stopping)
        return;
    qDebug() << "auto run pos import";
    const QString folder = importFolderOf(QDateTime::currentDateTime(), false);
    const QString positionId = job.files.takeFirst();
    QStringList uploaded;
    const int total = job.files.size();
    for (int i = 0; i < total && !job.link->stopping; ++i) {
        ImportLink::report(job.link, QStringLiteral("正在自动导入简历(%1/%2)…").arg(i + 1).arg(total));
        const QString local = job.files.at(i);
        const QFileInfo info(local);
        if (!info.exists() || !settled(info))
            continue;
        QString unused;
        if (center().uploadFile(folder + importServerName(local), local, TransferResumeFile, nullptr, unused) == 0)
            uploaded << local;
        else
            ++job.failed;
    }
    job.uploaded = uploaded.size();
    if (!uploaded.isEmpty()) {
        ImportJobRecord result;
        center().importPositinResume(positionId, folder, result);
        job.imported = result.successNum;
        for (const QString& local : qAsConst(uploaded))
            center().saveImportTempData(positionId, local);
    }
    qDebug() << QStringLiteral("pos import id:%1 result:succ%2,upload fail%3")
                    .arg(positionId)
                    .arg(uploaded.size())
                    .arg(job.failed);
}

void Obj_WorkBench::scanDone(const ImportJob& scan)
{
    if (stopping)
        return;
    // The imports run one after another, after the scan, in the order found.
    for (const auto& import : scan.found)
        startImportJob(import.first, import.second, scan.hrId);
}

void Obj_WorkBench::importDone(const ImportJob& job)
{
    if (stopping || (job.uploaded == 0 && job.failed == 0))
        return;
    totalImported += job.imported;
    totalFailed += job.failed;
    showImportState(QStringLiteral("自动导入完成：新增简历 %1 份%2")
                        .arg(totalImported)
                        .arg(totalFailed > 0 ? QStringLiteral("，上传失败 %1 个文件").arg(totalFailed) : QString()));
    // The counters show what arrived.
    requestFeeds(WF_Counts);
    startWork();
}

void Obj_WorkBench::stopImports()
{
    stopping = true;
    checkTimer.stop();
    // The running import ends after its current file, those waiting run
    // through without uploading; nothing waits for them here.
    m_importLink->stopping = true;
}
