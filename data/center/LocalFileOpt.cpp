#include "data/center/LocalFileOpt.h"

#include "platform/AppDir.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QMutexLocker>
#include <QSaveFile>

#include <cstring>

namespace {

// A name from a service answer must be one plain file name, so the file
// cannot land outside its mirror folder.
bool isPlainFileName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
           && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}

} // namespace

bool LocalFileOpt::readFile(const QString& path, char*& buffer, int& size)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const qint64 length = f.size();
    if (length < 0 || length > INT_MAX - 1)
        return false;
    size = int(length);
    buffer = new char[size + 1];
    std::memset(buffer, 0, size_t(size) + 1);
    qint64 got = 0;
    while (got < length) {
        const qint64 n = f.read(buffer + got, length - got);
        if (n <= 0)
            break;
        got += n;
    }
    if (got < length) {
        delete[] buffer;
        buffer = nullptr;
        return false;
    }
    return true;
}

QString LocalFileOpt::getFilePath(const QString& name)
{
    QMutexLocker lock(&m_lock);
    return m_savedFiles.value(name);
}

bool LocalFileOpt::saveFile(const char* data, int length, const QString& name, SavedFileKind kind)
{
    QString folder;
    QString fileName = name;
    switch (kind) {
    case 1:
    case 2: folder = QStringLiteral("/downloads/head/"); break;
    case 3: folder = QStringLiteral("/downloads/temp/"); break;
    case 4:
        folder = QStringLiteral("/downloads/temp/");
        fileName += QStringLiteral(".PDF");
        break;
    default: return false;
    }
    if (length < 0 || (length > 0 && !data))
        return false;
    QString path;
    if (kind == 3 && QDir::isAbsolutePath(name) && !QFileInfo(name).fileName().isEmpty()) {
        // A file the user chose in a save dialog (exports): exactly there.
        path = name;
    } else {
        if (!isPlainFileName(name))
            return false;
        const QString dir = platform::appDirPath() + folder;
        QDir().mkpath(dir);
        path = dir + fileName;
    }

    QMutexLocker lock(&m_lock);
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    if (length > 0 && f.write(data, length) != length) {
        f.cancelWriting();
        return false;
    }
    if (!f.commit())
        return false;
    m_savedFiles[name] = path;
    return true;
}
