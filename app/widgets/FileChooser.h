#pragma once
#include <QQueue>
#include <QString>
#include <QStringList>

// The desktop's file choosers as the client opens them (no parent, modal).
// Test seam: a test queues the paths the next chooser returns (an empty
// list is a cancelled chooser), so that no chooser waits for a person;
// every chooser opened is recorded with its caption and filter.
class FileChooser
{
public:
    // "" when cancelled.
    static QString saveFileName(const QString& caption, const QString& folder, const QString& filter);
    static QString openFileName(const QString& caption, const QString& folder, const QString& filter);
    // Empty when cancelled. Every file chosen, also one typed into the
    // name box that the filter hides.
    static QStringList openFileNames(const QString& caption, const QString& folder, const QString& filter);
    static QString existingDirectory(const QString& caption, const QString& folder);

    static void queueAnswer(const QStringList& paths) { answers().enqueue(paths); }
    static QStringList shownCaptions() { return captions(); }
    // The filter of each chooser ("" for a folder chooser).
    static QStringList shownFilters() { return filters(); }
    // The folder each chooser started in.
    static QStringList shownFolders() { return folders(); }
    static void clearSeam()
    {
        answers().clear();
        captions().clear();
        filters().clear();
        folders().clear();
    }

    // Where a chooser asked to start at folder opens: there, unless that is
    // no folder of the user's ("", "/", "."): then the folder of the last
    // choice, or the user's home folder.
    static QString startFolder(const QString& folder);

private:
    static QQueue<QStringList>& answers();
    static QStringList& captions();
    static QStringList& filters();
    static QStringList& folders();
    static QString& lastFolder();
    // Notes the caption, start folder and filter of a chooser; the folder
    // it opens.
    static QString opening(const QString& caption, const QString& folder, const QString& filter);
    static void chosen(const QStringList& paths);
};
