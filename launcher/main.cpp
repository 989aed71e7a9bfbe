// Quorlent: the program users start. Applies a downloaded "update.zip" over
// the application folder, then starts Main ("yes" when an update was laid,
// else "no") and exits.
#include "launcher/UpdateArchive.h"
#include "platform/AppDir.h"
#include "platform/ProcessControl.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTimer>

#include <cstdio>

namespace {

void pause(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

int main(int argc, char** argv)
{
    // No window: a core application also runs where there is no display.
    QCoreApplication app(argc, argv);

    pause(500);

    // The archive in the working folder means the client that downloaded
    // it may still run: stop it before its files are replaced.
    if (QFileInfo::exists(QStringLiteral("update.zip"))) {
        platform::stopProgram(QStringLiteral("Main"));
        pause(1000);
    }

    const QString prefix = platform::appDirPath() + QLatin1Char('/');
    const QString archive = prefix + QStringLiteral("update.zip");
    QString answer = QStringLiteral("no");
    if (QFileInfo::exists(archive)) {
        if (extractZip(archive, prefix)) {
            QFile::remove(archive);
            answer = QStringLiteral("yes");
        } else {
            // Kept, so that the update is not lost; the client starts as before.
            std::fprintf(stderr, "Quorlent: %s could not be applied completely; it is kept\n",
                         archive.toUtf8().constData());
        }
    }

    platform::startDetached(QStringLiteral("./Main"), {answer});
    return 0;
}
