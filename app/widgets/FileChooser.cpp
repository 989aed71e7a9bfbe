#include "app/widgets/FileChooser.h"

#include <QFileDialog>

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
    captions() << caption;
    QStringList queued;
    if (takeAnswer(answers(), queued))
        return queued.value(0);
    return QFileDialog::getSaveFileName(nullptr, caption, folder, filter);
}

QString FileChooser::openFileName(const QString& caption, const QString& folder, const QString& filter)
{
    captions() << caption;
    QStringList queued;
    if (takeAnswer(answers(), queued))
        return queued.value(0);
    return QFileDialog::getOpenFileName(nullptr, caption, folder, filter);
}

QStringList FileChooser::openFileNames(const QString& caption, const QString& folder, const QString& filter)
{
    captions() << caption;
    QStringList queued;
    if (takeAnswer(answers(), queued))
        return queued;
    return QFileDialog::getOpenFileNames(nullptr, caption, folder, filter);
}

QString FileChooser::existingDirectory(const QString& caption, const QString& folder)
{
    captions() << caption;
    QStringList queued;
    if (takeAnswer(answers(), queued))
        return queued.value(0);
    return QFileDialog::getExistingDirectory(nullptr, caption, folder);
}
