#pragma once
#include <QString>
#include <QVector>

struct TalentCatalogRecord;

// Folders of the automatic import settings (talent pool and positions).

// Makes the folder and every missing parent; a failure is not reported.
void makeImportFolder(const QString& path);
// Opens an existing folder in the desktop's file manager; "目录不存在!"
// otherwise.
void openImportFolder(const QString& path);
// The directory chooser of the settings, starting at `start`; the folder
// chosen with "/" separators, "" when cancelled.
QString chooseImportFolder(const QString& start);
// A name as one folder name: the characters no folder name may hold become
// "_", and "." or ".." cannot climb out of the root.
QString folderNameOf(const QString& name);
// The root folder a setting names, when it is one on this machine (an
// absolute path); "" (the default root) otherwise, so no folder is made
// wherever the client happens to run.
QString usableRootDir(const QString& stored);
// The folder of that name below `root` (one "/" between them, one at the
// end); the name made a folder name.
QString folderBelow(const QString& root, const QString& name);
// The folder that a catalogue below the top one uses when none is set:
// below `root`, its own name under its father's (the top one's left out),
// each name made a folder name; "/" at the end.
QString defaultCatalogueFolder(const QString& root, QVector<TalentCatalogRecord>& catalogues, const QString& id);
// The talent pool's root folder: the one the settings name (record text)
// when it is a folder of this machine, else the application folder's
// "我的人才库/".
QString poolRootFolder(const QString& storedRecordText);
// Whether the recruiter agreed to local folders for the catalogues.
bool catalogueFoldersWanted();
// Whether a folder holds a file, at any depth.
bool folderHoldsFiles(const QString& path);
// Removes a folder that holds no file (its empty sub-folders with it);
// false, and nothing removed, when it holds one.
bool removeEmptyFolder(const QString& path);

// The texts the settings pages get: "/" separators, page-safe.
QString folderPageText(const QString& path);

// The settings could not be saved (both dialogs say the same).
extern const char* const kSaveSettingsFailed;
// A save the platform refused, in its words (none: kSaveSettingsFailed).
QString saveSettingsFailedText(const QString& refusal);
// The settings the platform did not give: why, and that defaults show.
QString defaultsShownNote(const QString& failure);
