#pragma once
#include <QString>
#include <QTemporaryDir>

// A temporary application folder for one test: created empty with "ini/",
// "html/", "log/" and "downloads/", made the process's application folder,
// removed again (and the override reset) when the object goes away.
class TempAppDir
{
public:
    TempAppDir();
    ~TempAppDir();

    QString path() const { return m_dir.path(); }
    QString filePath(const QString& relative) const { return m_dir.filePath(relative); }

    // Writes a file below the folder (parents created); true on success.
    bool writeFile(const QString& relative, const QByteArray& content) const;
    // Copies a file or folder from the build's application folder into this
    // one, e.g. "ini/ui.xml" or the shipped database file.
    bool copyFromBuild(const QString& relative) const;

    static QString buildAppDir(); // the build's application folder
    static QString sourceDir();   // the source tree

private:
    QTemporaryDir m_dir;
};
