#pragma once
#include "convert/OtherRecords.h"

class FormatStr_ListLine;

#include <QMap>
#include <QSet>
#include <QString>
#include <QtGlobal>
#include <QVector>

#include <functional>

// What the resume imports share (the talent pool's and a position's import
// pages, the work bench's automatic import): the resume files chosen, their
// list text, one run (upload into its own server folder, the platform's
// import, a status row for every file) and the list of results.

// A file's size in KB, rounded up: a file that is not empty is never
// "0 KB".
int fileSizeKB(qint64 bytes);
// The size the import records keep: KB with the fraction, so a file of
// 746 bytes is not "0".
double recordFileSize(qint64 bytes);
// A size as the recruiter reads it, on the import pages and in the import
// records alike: bytes below 1 KB, KB with at most two decimals above
// ("746 B", "2048.5 KB").
QString fileSizeText(qint64 bytes);
// The text of a record's size (KB with the fraction, recordFileSize).
QString recordFileSizeText(double sizeKB);
// A save the platform did not answer: whether saving again is safe (a
// resume the platform knows by its id is written over, a new one could be
// stored twice).
QString unknownSaveText(const ResumeRecord& resume);

// One chosen file: its path as chosen, size in KB (fileSizeKB) and bytes.
struct ImportFileEntry
{
    QString path;
    int sizeKB = 0;
    qint64 bytes = 0;
};
// Keyed by the path, so the files stay in path order and a file chosen
// twice is listed once.
using ChosenFiles = QMap<QString, ImportFileEntry>;

// The most files one import takes, and the largest file (KB).
constexpr int kMaxImportFiles = 256;
constexpr int kMaxImportFileKB = 10240;

// The file chooser of the import pages and its checks. False when nothing
// was taken: the chooser was cancelled, or the choice would pass 256 files
// (shown, and none of it taken). Files above 10 MB are shown and skipped;
// true then all the same. The chooser starts where the last choice was.
bool chooseResumeFiles(ChosenFiles& files);

// {total,pagesize,pageno,totalpages,rows:[{no,filename,filesize}]} (names
// page-safe, as record texts are; sizes as fileSizeText), and the files'
// total size in bytes.
QString chosenFileListText(const ChosenFiles& files, qint64* totalBytes);

// Removes the p1-th file (1-based, in path order); false for an empty or
// out-of-range number.
bool removeChosenFile(ChosenFiles& files, const QString& p1);

// The server folder of a run started now: "/import/2014-3-5(9-7-3-12)/".
QString importRunFolder();

// The server folder of the number-th file (from 1) of a run of several:
// the run's folder name with "-number" (before an "_auto" it ends with),
// "/import/2014-3-5(9-7-3-12)-2/", "/import/2014-3-5(9-7-3-12)-2_auto/".
QString importFileFolder(const QString& runFolder, int number);

// The file name without folder, its suffix (from the last ".") and the
// dots it starts with: "/import/x/.端木青.docx" is "端木青",
// "上官云.2024.v2.docx" "上官云.2024.v2".
QString importBaseName(const QString& serverPath);

// The name a chosen file gets on the server: its own, with any backslash
// (a separator to some servers) turned into "_".
QString importServerName(const QString& localPath);

// The personal setting that keeps, for a server path this client uploaded
// in an import, the local path it came from.
QString importedFileKey(const QString& serverPath);
// The chosen file a server path of a run came from: the one this client
// uploaded there, else the first of that very name, else the first whose
// path holds the name; "" when none.
QString chosenFileOf(const QString& serverPath, const QStringList& chosen);

// The personal setting that keeps, for a server path this client uploaded
// into a catalogue, the resume the platform made of it: its import record
// opens that resume in the editor.
QString importedResumeKey(const QString& serverPath);

// What a run reports while it goes (each may be empty): before each file
// (its number from 1, and how many), the transfer of the current file
// (transfer thread), the files sent and read by the platform so far in
// percent; stop is asked between files.
struct ImportReports
{
    std::function<void(int number, int files)> starting;
    std::function<void(int percent)> fileProgress;
    std::function<void(int percent)> total;
    std::function<bool()> stop;
    // What the run waits for ("" when it waits for nothing).
    std::function<void(const QString& text)> waiting;
};

// One import of resume files, into a catalogue of the pool or as
// applicants for a position.
struct ResumeImportRun
{
    enum class Into { Catalogue, Position };
    Into into = Into::Catalogue;
    QString targetId; // the catalogue's or the position's id
    QString folder;   // the run's server folder (importRunFolder)
    std::string hrId; // the HR user the rows name
    ChosenFiles files;
    // What became of it.
    QMap<QString, QString> uploaded; // server path -> local path of each file that arrived
    // One row per file: first those without a resume from the platform (not
    // uploaded, or not answered for), then one per result of the platform.
    QVector<ImportFailureRecord> rows;
    ImportJobRecord job;                       // the platform's answer
    QVector<ImportResumeResultRecord> resumes; // its results, each named after its file
    // Ids of resumes the platform took that the local store could not keep
    // (a full disk): their rows say so, and they are not deleted ones.
    QSet<QString> notKeptHere;
    // The rows before the first of the platform's results.
    int rowsWithoutResult() const { return rows.size() - resumes.size(); }
    int importedCount() const;
};

// Runs an import on a worker: each file in turn is uploaded (into a folder
// of its own inside the run's when there are several) and read by the
// platform, and the total progress moves as each becomes a resume; every
// chosen file gets its row. A catalogue's rows are kept as the import
// records of the pool. Every file's local path is kept under
// importedFileKey, and a catalogue's resume under importedResumeKey.
void runResumeImport(ResumeImportRun& run, const void* owner, const ImportReports& reports);

// {…,rows:[{no,filename,importStatus,importDesc}]} over the status rows
// (their texts are record texts), and how many of them were imported. The
// rows in `removed` (indexes) were imported and deleted from the pool
// since: importStatus "2".
QString importResultListText(const QVector<ImportFailureRecord>& rows, int* imported,
                             const QSet<int>& removed = QSet<int>());

// The platform's result for a file it could not read carries no resume:
// such an entry is listed in an editor as failed, with its reason, and is
// never edited or saved.
inline bool holdsImportedResume(const ImportResumeResultRecord& entry)
{
    return entry.importState;
}

// The entry at index when it holds a resume, else the first that does; -1
// when none does.
int editableImportEntry(const QVector<ImportResumeResultRecord>& entries, int index);

// The editors' list of the entries, rows numbered from firstNo: "no",
// "name", "id" (an entry without ids is given new ones, so edits stay with
// it) and, for an entry without a resume, "failed" "1", its "file" name and
// "reason".
QString importEntryListText(QVector<ImportResumeResultRecord>& entries, int firstNo);
