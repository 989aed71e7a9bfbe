#include "pages/social/VoiceFile.h"

#include "app/framework/FileActions.h"
#include "platform/AppDir.h"

#include <QFileInfo>

namespace social {

bool playVoice(const QString& location)
{
    // The page holds the address the fetch gave: "../downloads/temp/..." for
    // a file of the application folder, "file:///..." otherwise. The text
    // comes back from the page, so it is checked again: no other scheme, no
    // climbing, nothing outside the mirror, a file that is there.
    const QString appDir = platform::appDirPath();
    if (appDir.isEmpty() || location.contains(QLatin1Char('\\')) || location.contains(QLatin1Char('?'))
        || location.contains(QLatin1Char('#')))
        return false;
    QString path;
    if (location.startsWith(QLatin1String("../downloads/")))
        path = appDir + location.mid(2);
    else if (location.startsWith(QLatin1String("file:///")))
        path = location.mid(7);
    else
        return false;
    for (const QString& part : path.split(QLatin1Char('/'))) {
        if (part == QLatin1String("..") || part == QLatin1String("."))
            return false;
    }
    const QString mirror = QFileInfo(appDir + QStringLiteral("/downloads/temp")).canonicalFilePath();
    const QFileInfo file(path);
    const QString real = file.canonicalFilePath();
    if (mirror.isEmpty() || real.isEmpty() || !file.isFile() || !real.startsWith(mirror + QLatin1Char('/')))
        return false;
    playMedia(2, real);
    return true;
}

} // namespace social
