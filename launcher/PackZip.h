#pragma once
#include <QObject>
#include <QString>
#include <QStringList>

// Packs a folder tree into one zip archive, file by file, reporting progress
// through signals and as lines on standard output. One packer does one run;
// destroying it sets the process's current folder back to where it was.
class PackZip : public QObject
{
    Q_OBJECT
public:
    PackZip();
    ~PackZip() override;

    // Packs sourceDir into destDir as "<folder name>.zip".
    void pack();
    // Packs folder into the archive name: an absolute name as given, a
    // relative one next to the packed folder.
    void packTo(const QString& folder, const QString& archiveName);
    // Adds the folder's files (absolute paths, hidden ones too) to fileList,
    // depth first, its empty folders to emptyFolders, its links to
    // refusedLinks, and what cannot be packed as it is (pipes, sockets,
    // devices, names that are not UTF-8) to refusedOthers.
    void collectFiles(const QString& folder);
    // Emits ZipError and sets the current folder back.
    void fail();

    // True once a run has ended with ZipEnd.
    bool succeeded() const { return m_succeeded; }

    QString savedCurrentDir;
    QStringList fileList;
    QStringList emptyFolders;  // packed as folder entries
    QStringList refusedLinks;  // any of them fails the run
    QStringList refusedOthers; // any of them fails the run
    QString sourceDir;         // ends with "/"
    QString destDir;           // ends with "/"
    QString zipPath;
    QString zipName;

signals:
    void ZipEnd(QString fileresult);
    void ZipError();
    void Status(int o);

private:
    void packCollected();

    bool m_succeeded = false;
};

// Packs the source folder into "<target folder>/<source name>.zip" (the
// target folder is created). True when the archive was written.
bool packFolderToFolder(const QString& sourceFolder, const QString& targetFolder);
// Packs the source folder into the named archive; ".zip" is appended to the
// caller's name when missing. True when the archive was written.
bool packFolderToFile(const QString& sourceFolder, QString& archiveName);

// "Kb.<n>", "MB.<n>" or "GB.1+" for a byte count.
QString sizeText(qint64 bytes);
