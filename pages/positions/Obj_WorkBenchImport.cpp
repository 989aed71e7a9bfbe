// The work bench's automatic import: every check starts a scan of the
// watched folders in the background (startBackground); the scan's result
// starts one import per folder that holds new resume files, run one after
// another. Everything here runs on the background worker but
// startImportJob, scanDone and importDone (GUI thread); the work sees only
// its run and the import link, never the page object.
#include "pages/positions/Obj_WorkBench.h"

#include "app/framework/AppContext.h"
#include "app/framework/HandOverMark.h"
#include "convert/LoginUserRecord.h"
#include "convert/OtherRecords.h"
#include "convert/QtText.h"
#include "convert/RecordText.h"
#include "data/SharedHelpers.h"
#include "data/center/DataCenterOpt.h"
#include "pages/common/AutoImportFolders.h"
#include "pages/common/ResumeImportSteps.h"
#include "pages/positions/PositionLists.h"
#include "platform/AppDir.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QPointer>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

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

// The automatic import's day and the files it named outlast a login: kept
// in the local store under the data owner.
QString importOwner()
{
    const LoginUserRecord* user = center().loginUserRecord();
    return user ? toQString(user->user.dataOwnerId) : QString();
}

void keepTemp(const char* type, const QString& owner, const QString& value)
{
    TempDataRecord row;
    row.type = type;
    row.key = toStdString(owner);
    row.value = toStdString(value);
    row.createtime = toStdString(currentDateTimeString());
    row.delFlag = "0";
    center().saveTempData({row});
}

bool keptTemp(const char* type, const QString& owner, const QString& value)
{
    QVector<TempDataRecord> rows;
    center().getTempData(QString::fromLatin1(type), owner, value, rows);
    return std::any_of(rows.cbegin(), rows.cend(),
                       [&](const TempDataRecord& r) { return toQString(r.value) == value; });
}

const QChar kNameSeparator(0x1f);

// The day's figures as kept: "<day>\t<imported>\t<names>\t<files>\t<round>"
// (the last two may be missing from rows kept before they were); the row
// of the highest round, else the fullest (several rounds may be kept
// within one second).
bool keptDay(const QString& owner, const QDate& day, int& imported, QStringList& notImported, QStringList& files,
             int& round)
{
    QVector<TempDataRecord> rows;
    center().getTempData(QStringLiteral("importDay"), owner,
                         day.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('\t'), rows);
    bool found = false;
    for (const TempDataRecord& r : qAsConst(rows)) {
        const QStringList parts = toQString(r.value).split(QLatin1Char('\t'));
        if (parts.size() != 3 && parts.size() != 5)
            continue;
        const int count = parts.at(1).toInt();
        const QStringList names = parts.at(2).isEmpty() ? QStringList() : parts.at(2).split(kNameSeparator);
        const int rowRound = parts.size() == 5 ? parts.at(4).toInt() : 0;
        if (!found || rowRound > round || (rowRound == round && count + names.size() > imported + notImported.size())) {
            imported = count;
            notImported = names;
            files = parts.size() == 5 && !parts.at(3).isEmpty() ? parts.at(3).split(kNameSeparator) : QStringList();
            while (files.size() < names.size())
                files << QString();
            files = files.mid(0, names.size());
            round = rowRound;
            found = true;
        }
    }
    return found;
}

// The files of an import that brought no resume, each with its reason, and
// the local file of each.
void notImportedOf(const QVector<ImportFailureRecord>& records, QStringList& out, QStringList& files)
{
    for (const ImportFailureRecord& r : records) {
        if (r.importState)
            continue;
        const QString local = fromRecordTextToQString(r.localFile.empty() ? r.file : r.localFile);
        out << QFileInfo(local).fileName() + QStringLiteral("：") + fromRecordTextToQString(r.stateText);
        files << local;
    }
}

constexpr int kTimedOutTries = 3;

// Counts a file's conversion timeout (kept by its target, as the files
// taken are): true while it is to be tried again.
bool timedOutAgain(const QString& target, const QString& local)
{
    const QString prefix = local + QLatin1Char('\n');
    QVector<TempDataRecord> rows;
    center().getTempData(QStringLiteral("importTimedOut"), target, prefix, rows);
    int tries = 0;
    for (const TempDataRecord& r : qAsConst(rows))
        tries = std::max(tries, toQString(r.value).mid(prefix.size()).toInt());
    ++tries;
    TempDataRecord row;
    row.type = "importTimedOut";
    row.key = toStdString(target);
    row.value = toStdString(prefix + QString::number(tries));
    row.createtime = toStdString(currentDateTimeString());
    row.delFlag = "0";
    center().replaceTempData(row, prefix);
    return tries < kTimedOutTries;
}

// The import of the files a scan found for a target (the first entry of
// `files`): those still there and left alone are sent, the others wait for
// a later scan; every file sent gets its row, and is marked as taken once
// it arrived.
template <typename Job, typename Report>
void runFoundImport(Job& job, ResumeImportRun::Into into, const Report& report)
{
    if (job.files.size() < 2 || job.link->stopping)
        return;
    ResumeImportRun run;
    run.into = into;
    run.targetId = job.files.takeFirst();
    run.folder = Obj_WorkBench::importFolderOf(QDateTime::currentDateTime(), into == ResumeImportRun::Into::Catalogue);
    run.hrId = toStdString(job.hrId);
    for (const QString& local : qAsConst(job.files)) {
        const QFileInfo info(local);
        // Changed since the scan: it is taken by a later one.
        if (info.exists() && settled(info))
            run.files.insert(local, ImportFileEntry{local, fileSizeKB(info.size()), info.size()});
    }
    ImportReports reports;
    reports.starting = [&](int number, int files) {
        report(QStringLiteral("正在自动导入简历(%1/%2)…").arg(number).arg(files));
    };
    reports.stop = [&] { return bool(job.link->stopping); };
    runResumeImport(run, &run, reports);
    // A position folder's import is recorded as a catalogue's is.
    if (into == ResumeImportRun::Into::Position && !run.rows.isEmpty())
        center().saveImportFailureRecord(run.rows);
    // A conversion that ran out of its time may pass on a later scan: the
    // file is left untaken for a few tries; a damaged one is taken at once.
    QSet<QString> timedOut;
    for (const ImportFailureRecord& r : qAsConst(run.rows)) {
        if (!r.importState && fromRecordTextToQString(r.stateText) == QStringLiteral("文件转换超时"))
            timedOut.insert(run.uploaded.value(fromRecordTextToQString(r.file)));
    }
    for (const QString& local : qAsConst(run.uploaded)) {
        if (timedOut.contains(local) && timedOutAgain(run.targetId, local))
            continue;
        center().saveImportTempData(run.targetId, local);
    }
    job.uploaded = run.uploaded.size();
    job.failed = run.files.size() - run.uploaded.size();
    job.imported = run.importedCount();
    job.tried = run.files.keys();
    notImportedOf(run.rows, job.notImported, job.notImportedFiles);
    qDebug() << "import end" << run.targetId << job.uploaded << job.failed;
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
        // Qt's queue is not seen by the thread sanitizer: the mark, copied
        // last, announces the copy and is read first.
        struct Report
        {
            std::shared_ptr<ImportLink> link;
            QString text;
            HandOverMark mark;
        };
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [report = Report{link, text, {}}] {
                report.mark.seen();
                if (report.link->bench)
                    report.link->bench->showImportState(report.text);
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
    QList<QPair<int, QStringList>> found;   // a scan's imports to run: kind, files
    QStringList notImported;                // "file：why" of each file that brought no resume
    QStringList notImportedFiles;           // the local file of each of notImported
    QStringList tried;                      // the local files sent
    QList<QPair<QString, QString>> skipped; // a scan's files not taken: their mark, "file：why"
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
                                       const QString& key, QList<QPair<QString, QString>>* skipped)
{
    if (folder.isEmpty())
        return;
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& entry : entries) {
        if (!settled(entry))
            continue;
        // What is never taken is said (once, by the page), not passed over.
        const bool known = suffixes.contains(entry.suffix());
        if (!known || entry.size() > kMaxAutoImportBytes) {
            if (skipped)
                skipped->append({entry.filePath() + QLatin1Char('\n') + QString::number(entry.size())
                                     + QLatin1Char('\n') + QString::number(entry.lastModified().toMSecsSinceEpoch()),
                                 // Named with its folder: two files of one name are told apart.
                                 entry.dir().dirName() + QLatin1Char('/') + entry.fileName() + QStringLiteral("：")
                                     + (known ? QStringLiteral("文件超过10M")
                                              : QStringLiteral("只能导入 %1 格式的简历")
                                                    .arg(QStringLiteral(".") + suffixes.join(QStringLiteral(" ."))))});
            continue;
        }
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
    if (kind == AIJ_Catalog)
        startBackground(std::move(job), &Obj_WorkBench::runCatalogImport,
                        [this](ImportJob& j, const QString&) { importDone(j); });
    else
        startBackground(std::move(job), &Obj_WorkBench::runPositionImport,
                        [this](ImportJob& j, const QString&) { importDone(j); });
}

void Obj_WorkBench::autoImportScan(ImportJob& scan)
{
    const QStringList suffixes = {QStringLiteral("doc"), QStringLiteral("docx"), QStringLiteral("htm"),
                                  QStringLiteral("html"), QStringLiteral("mht")};
    // A folder named twice for the same target (the top catalogue's folder
    // is the base folder too) is listed once: its files are taken once.
    QSet<QString> scanned;
    // The pool's folders are made only when the recruiter wanted them;
    // else those there are listed.
    bool makePoolFolders = false;
    const auto watch = [&](int kind, const QString& folder, const QString& target) {
        if (scan.link->stopping || folder.isEmpty() || target.isEmpty())
            return;
        const QString seen = target + QLatin1Char('\n') + QDir::cleanPath(folder);
        if (scanned.contains(seen))
            return;
        scanned.insert(seen);
        if (kind != AIJ_Catalog || makePoolFolders)
            makeImportFolder(folder);
        QStringList list{target};
        collectImportFiles(folder, suffixes, list, target, &scan.skipped);
        if (list.size() > 1)
            scan.found.append({kind, list});
    };

    if (center().getAutoImportResumeFlag()) {
        makePoolFolders = catalogueFoldersWanted();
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
        const QString base = poolRootFolder(stored);
        watch(AIJ_Catalog, base, baseTarget);
        // Each catalogue below the top one: the folder set for it, else the
        // like-named folder below the base one (as the settings say).
        for (const TalentCatalogRecord& c : qAsConst(local)) {
            if (c.fatherCatalogId.empty())
                continue;
            const bool fatherKnown = std::any_of(
                local.cbegin(), local.cend(), [&c](const TalentCatalogRecord& f) { return f.id == c.fatherCatalogId; });
            if (!fatherKnown)
                continue;
            const auto set = std::find_if(catalogues.cbegin(), catalogues.cend(),
                                          [&c](const TalentCatalogRecord& s) { return s.id == c.id; });
            const QString own = set == catalogues.cend() ? QString() : settingFolder(set->localPath);
            watch(AIJ_Catalog, own.isEmpty() ? defaultCatalogueFolder(base, local, toQString(c.id)) : own,
                  toQString(c.id));
        }
    }

    QString stored;
    QVector<PositionRecord> positions;
    if (center().getAutoImportPositionResumeCatalogVo(stored, positions) != ResultOk)
        positions.clear();
    QString positionBase = usableRootDir(plainText(stored));
    if (positionBase.isEmpty())
        positionBase = platform::appDirPath() + QStringLiteral("/招聘/");
    QSet<QString> positionFolders;
    for (const PositionRecord& p : qAsConst(positions)) {
        // As the settings page names it: a position's name never leads out
        // of the base folder.
        QString folder = settingFolder(p.localPath);
        if (folder.isEmpty() && p.localPath.empty())
            folder = folderBelow(positionBase, fromRecordTextToQString(p.positionName));
        positionFolders.insert(QDir::cleanPath(folder));
        watch(AIJ_Position, folder, toQString(p.id));
    }
    // A folder below the base one that no position in recruitment owns (its
    // position deleted or ended): its files are never imported, and say so.
    QList<QFileInfo> unowned;
    for (const QFileInfo& dir : QDir(positionBase).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        if (!positionFolders.contains(QDir::cleanPath(dir.filePath())))
            unowned << dir;
    if (unowned.isEmpty() || scan.link->stopping)
        return;
    QSet<QString> live;
    for (const PositionRecord& p : positionsInRecruitment())
        live.insert(QDir::cleanPath(folderBelow(positionBase, fromRecordTextToQString(p.positionName))));
    for (const QFileInfo& dir : qAsConst(unowned)) {
        if (live.contains(QDir::cleanPath(dir.filePath())))
            continue;
        for (const QFileInfo& entry : QDir(dir.filePath()).entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase)) {
            if (!settled(entry))
                continue;
            scan.skipped.append({entry.filePath() + QLatin1Char('\n') + QString::number(entry.size())
                                     + QLatin1Char('\n') + QString::number(entry.lastModified().toMSecsSinceEpoch()),
                                 dir.fileName() + QLatin1Char('/') + entry.fileName()
                                     + QStringLiteral("：没有在招聘中的职位“%1”，文件未导入").arg(dir.fileName())});
        }
    }
}

void Obj_WorkBench::runCatalogImport(ImportJob& job)
{
    runFoundImport(job, ResumeImportRun::Into::Catalogue,
                   [&job](const QString& text) { ImportLink::report(job.link, text); });
}

void Obj_WorkBench::runPositionImport(ImportJob& job)
{
    runFoundImport(job, ResumeImportRun::Into::Position,
                   [&job](const QString& text) { ImportLink::report(job.link, text); });
}

void Obj_WorkBench::scanDone(const ImportJob& scan)
{
    if (stopping)
        return;
    // Files never taken are said once (again when they change), also over
    // later logins.
    const QString owner = importOwner();
    QStringList newlySkipped;
    QStringList skippedFiles;
    for (const auto& file : scan.skipped) {
        if (skippedSaid.contains(file.first))
            continue;
        skippedSaid.insert(file.first);
        if (!owner.isEmpty() && keptTemp("importSkipped", owner, file.first))
            continue;
        if (!owner.isEmpty())
            keepTemp("importSkipped", owner, file.first);
        newlySkipped << file.second;
        skippedFiles << file.first.section(QLatin1Char('\n'), 0, 0);
    }
    // The imports run one after another, after the scan, in the order found.
    for (const auto& import : scan.found)
        startImportJob(import.first, import.second, scan.hrId);
    if (!newlySkipped.isEmpty()) {
        ImportJob outcome;
        outcome.notImported = newlySkipped;
        outcome.notImportedFiles = skippedFiles;
        importDone(outcome);
    }
}

void Obj_WorkBench::importDone(const ImportJob& job)
{
    if (stopping || (job.uploaded == 0 && job.failed == 0 && job.notImported.isEmpty()))
        return;
    // The note tells this round and the day so far: an earlier round's
    // outcome is not lost when the next one comes.
    const QDate today = QDate::currentDate();
    const QString owner = importOwner();
    if (importDay != today) {
        importDay = today;
        dayImported = 0;
        dayNotImported.clear();
        dayNotImportedFiles.clear();
        dayRound = 0;
        // The day's earlier logins count too.
        if (!owner.isEmpty())
            keptDay(owner, today, dayImported, dayNotImported, dayNotImportedFiles, dayRound);
    }
    // A file tried again (its upload failed before) is told once, by what
    // became of it now.
    QSet<QString> again(job.tried.cbegin(), job.tried.cend());
    for (const QString& file : job.notImportedFiles)
        again.insert(file);
    for (int i = dayNotImported.size() - 1; i >= 0; --i) {
        if (!dayNotImportedFiles.value(i).isEmpty() && again.contains(dayNotImportedFiles.at(i))) {
            dayNotImported.removeAt(i);
            dayNotImportedFiles.removeAt(i);
        }
    }
    totalImported += job.imported;
    totalFailed += job.failed;
    notImported += job.notImported;
    dayImported += job.imported;
    dayNotImported += job.notImported;
    for (int i = 0; i < job.notImported.size(); ++i)
        dayNotImportedFiles << job.notImportedFiles.value(i);
    ++dayRound;
    // One row per day, in place of the day's earlier ones (read above): a
    // round every 30 s while the file server is down adds none.
    if (!owner.isEmpty()) {
        const QString day = today.toString(QStringLiteral("yyyy-MM-dd"));
        TempDataRecord row;
        row.type = "importDay";
        row.key = toStdString(owner);
        row.value = toStdString(QStringLiteral("%1\t%2\t%3\t%4\t%5")
                                    .arg(day, QString::number(dayImported), dayNotImported.join(kNameSeparator),
                                         dayNotImportedFiles.join(kNameSeparator), QString::number(dayRound)));
        row.createtime = toStdString(currentDateTimeString());
        row.delFlag = "0";
        center().replaceTempData(row, day + QLatin1Char('\t'));
    }
    showImportOutcome(importSummary(totalImported, dayImported, dayNotImported, notImported.size()));
    // The pool's lists show what arrived, without another click.
    if (job.kind == AIJ_Catalog && job.imported > 0)
        AppContext::instance().notifyPageObjects(NoticePoolImported, nullptr);
    // The counters show what arrived.
    if (job.uploaded > 0 || job.failed > 0) {
        requestFeeds(WF_Counts);
        startWork();
    }
}

void Obj_WorkBench::stopImports()
{
    stopping = true;
    checkTimer.stop();
    // The running import ends after its current file, those waiting run
    // through without uploading; nothing waits for them here.
    m_importLink->stopping = true;
}

QString Obj_WorkBench::importSummary(int imported, const QStringList& notImported)
{
    return importSummary(imported, imported, notImported, notImported.size());
}

QString Obj_WorkBench::importSummary(int imported, int dayImported, const QStringList& dayNotImported, int notImported)
{
    QString text = QStringLiteral("自动导入完成：新增简历 %1 份").arg(imported);
    // Earlier rounds of the day: their part is said with this one's.
    const bool earlier = dayImported != imported || dayNotImported.size() != notImported;
    if (earlier)
        text += QStringLiteral("（今天共 %1 份）").arg(dayImported);
    if (dayNotImported.isEmpty())
        return text;
    // A long list is cut, the newest first: the import's records keep
    // every file.
    constexpr int kNamed = 5;
    QStringList named;
    if (earlier) {
        for (int i = dayNotImported.size() - 1; i >= 0 && named.size() < kNamed; --i)
            named << dayNotImported.at(i);
    } else {
        named = dayNotImported.mid(0, kNamed);
    }
    if (dayNotImported.size() > kNamed)
        named << QStringLiteral("等");
    return text
           + (earlier ? QStringLiteral("，今天未导入 %1 份（%2）") : QStringLiteral("，未导入 %1 份（%2）"))
                 .arg(dayNotImported.size())
                 .arg(named.join(QStringLiteral("；")));
}
