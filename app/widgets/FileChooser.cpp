#include "app/widgets/FileChooser.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

QQueue<QStringList>& FileChooser::answers()
{
    static QQueue<QStringList> queue;
    return queue;
}

QStringList& FileChooser::captions()
{
    static QStringList shown;
    return shown;
}

QStringList& FileChooser::folders()
{
    static QStringList shown;
    return shown;
}

QString& FileChooser::lastFolder()
{
    static QString folder;
    return folder;
}

QString FileChooser::startFolder(const QString& folder)
{
    if (!folder.isEmpty() && folder != QLatin1String("/") && folder != QLatin1String("."))
        return folder;
    return lastFolder().isEmpty() ? QDir::homePath() : lastFolder();
}

QString FileChooser::opening(const QString& caption, const QString& folder)
{
    captions() << caption;
    const QString start = startFolder(folder);
    folders() << start;
    return start;
}

void FileChooser::chosen(const QStringList& paths)
{
    if (paths.isEmpty() || paths.first().isEmpty())
        return;
    const QFileInfo first(paths.first());
    lastFolder() = first.isDir() ? first.absoluteFilePath() : first.absolutePath();
}

namespace {
// The queued answer, when a test queued one.
bool takeAnswer(QQueue<QStringList>& queue, QStringList& out)
{
    if (queue.isEmpty())
        return false;
    out = queue.dequeue();
    return true;
}
} // namespace

QString FileChooser::saveFileName(const QString& caption, const QString& folder, const QString& filter)
{
    const QString start = opening(caption, folder);
    QStringList queued;
    if (!takeAnswer(answers(), queued))
        queued = QStringList{QFileDialog::getSaveFileName(nullptr, caption, start, filter)};
    chosen(queued);
    return queued.value(0);
}

QString FileChooser::openFileName(const QString& caption, const QString& folder, const QString& filter)
{
    const QString start = opening(caption, folder);
    QStringList queued;
    if (!takeAnswer(answers(), queued))
        queued = QStringList{QFileDialog::getOpenFileName(nullptr, caption, start, filter)};
    chosen(queued);
    return queued.value(0);
}

QStringList FileChooser::openFileNames(const QString& caption, const QString& folder, const QString& filter)
{
    const QString start = opening(caption, folder);
    QStringList queued;
    if (!takeAnswer(answers(), queued))
        queued = QFileDialog::getOpenFileNames(nullptr, caption, start, filter);
    chosen(queued);
    return queued;
}

QString FileChooser::existingDirectory(const QString& caption, const QString& folder)
{
    const QString start = opening(caption, folder);
    QStringList queued;
    if (!takeAnswer(answers(), queued))
        queued = QStringList{QFileDialog::getExistingDirectory(nullptr, caption, start)};
    chosen(queued);
    return queued.value(0);
}
