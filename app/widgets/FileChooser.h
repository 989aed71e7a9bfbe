#pragma once
#include <QQueue>
#include <QString>
#include <QStringList>

// The desktop's file choosers as the client opens them (no parent, modal).
// Test seam: a test queues the paths the next chooser returns (an empty
// list is a cancelled chooser), so that no chooser waits for a person;
// every chooser opened is recorded with its caption.
class FileChooser
{
public:
    // "" when cancelled.
    static QString saveFileName(const QString& caption, const QString& folder, const QString& filter);
    static QString openFileName(const QString& caption, const QString& folder, const QString& filter);
    // Empty when cancelled.
    static QStringList openFileNames(const QString& caption, const QString& folder, const QString& filter);
    static QString existingDirectory(const QString& caption, const QString& folder);

    static void queueAnswer(const QStringList& paths) { answers().enqueue(paths); }
    static QStringList shownCaptions() { return captions(); }
    static void clearSeam()
    {
        answers().clear();
        captions().clear();
    }

private:
    static QQueue<QStringList>& answers();
    static QStringList& captions();
};
