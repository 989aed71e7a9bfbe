#pragma once
#include <QMap>
#include <QString>
#include <QtGlobal>
#include <QVector>

#include <functional>

struct ImportFailureRecord;
struct ImportJobRecord;

// What the two resume import pages (talent pool, position) share: the
// resume files chosen, their list text, the upload of one run into its own
// server folder, and the list of results.

// A file's size in KB, rounded up: a file that is not empty is never
// "0 KB".
int fileSizeKB(qint64 bytes);

// One chosen file: its path as chosen and size in KB (fileSizeKB).
struct ImportFileEntry
{
    QString path;
    int sizeKB = 0;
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
// page-safe, as record texts are), and the files' total size in KB.
QString chosenFileListText(const ChosenFiles& files, int* totalKB);

// Removes the p1-th file (1-based, in path order); false for an empty or
// out-of-range number.
bool removeChosenFile(ChosenFiles& files, const QString& p1);

// The server folder of a run started now: "/import/2014-3-5(9-7-3-12)/".
QString importRunFolder();

// The file name without folder and without everything from its first ".".
QString importBaseName(const QString& serverPath);

// The name a chosen file gets on the server: its own, with any backslash
// (a separator to some servers) turned into "_".
QString importServerName(const QString& localPath);

// The personal setting that keeps, for a server path this client uploaded
// in an import, the local path it came from.
QString importedFileKey(const QString& serverPath);

// Uploads every chosen file into the run's folder, one after the other,
// reporting count × 100 / files after each. Returns the server path ->
// local path of each file that arrived; failedUpload is called for each
// that did not (server path, entry). Every file's local path is kept under
// importedFileKey. Stops early when `stop` says so.
QMap<QString, QString> uploadChosenFiles(
    const ChosenFiles& files, const QString& folder, const void* owner,
    const std::function<void(int percent)>& onFileProgress, const std::function<void(int percent)>& onTotal,
    const std::function<void(const QString&, const ImportFileEntry&)>& failedUpload, const std::function<bool()>& stop);

// {…,rows:[{no,filename,importStatus,importDesc}]} over the status rows
// (their texts are record texts), and how many of them were imported.
QString importResultListText(const QVector<ImportFailureRecord>& rows, int* imported);
