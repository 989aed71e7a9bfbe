#include "app/widgets/FileChooser.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>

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

QStringList& FileChooser::filters()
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

QString FileChooser::opening(const QString& caption, const QString& folder, const QString& filter)
{
    captions() << caption;
    filters() << filter;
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

namespace {
// The names in a file dialog's name box: one name as it stands, several
// each in double quotes ("a.doc" "cv.pdf").
QStringList typedNames(const QString& text)
{
    if (!text.contains(QLatin1Char('"')))
        return text.trimmed().isEmpty() ? QStringList() : QStringList{text.trimmed()};
    QStringList names;
    const QStringList parts = text.split(QLatin1Char('"'));
    for (int i = 1; i < parts.size(); i += 2) {
        if (!parts.at(i).isEmpty())
            names << parts.at(i);
    }
    return names;
}

QStringList runOpenFilesDialog(const QString& caption, const QString& start, const QString& filter)
{
    QFileDialog dialog(nullptr, caption, start, filter);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    QStringList files = dialog.selectedFiles();
    // Qt's own dialog gives back, of several names typed, only those its
    // filter shows. The others were chosen all the same: the caller says
    // what becomes of them instead of their vanishing.
    if (auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
        for (const QString& name : typedNames(edit->text())) {
            const QString path = QDir::cleanPath(dialog.directory().absoluteFilePath(name));
            if (QFileInfo(path).isFile() && !files.contains(path))
                files << path;
        }
    }
    return files;
}
} // namespace

QString FileChooser::saveFileName(const QString& caption, const QString& folder, const QString& filter)
{
    const QString start = opening(caption, folder, filter);
    QStringList queued;
    if (!takeAnswer(answers(), queued))
        queued = QStringList{QFileDialog::getSaveFileName(nullptr, caption, start, filter)};
    chosen(queued);
    return queued.value(0);
}

QString FileChooser::openFileName(const QString& caption, const QString& folder, const QString& filter)
{
    const QString start = opening(caption, folder, filter);
    QStringList queued;
    if (!takeAnswer(answers(), queued))
        queued = QStringList{QFileDialog::getOpenFileName(nullptr, caption, start, filter)};
    chosen(queued);
    return queued.value(0);
}

QStringList FileChooser::openFileNames(const QString& caption, const QString& folder, const QString& filter)
{
    const QString start = opening(caption, folder, filter);
    QStringList queued;
    if (!takeAnswer(answers(), queued))
        queued = runOpenFilesDialog(caption, start, filter);
    chosen(queued);
    return queued;
}

QString FileChooser::existingDirectory(const QString& caption, const QString& folder)
{
    const QString start = opening(caption, folder, QString());
    QStringList queued;
    if (!takeAnswer(answers(), queued))
        queued = QStringList{QFileDialog::getExistingDirectory(nullptr, caption, start)};
    chosen(queued);
    return queued.value(0);
}
