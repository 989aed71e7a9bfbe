// PackZip: packs a folder tree into a zip archive (used to make update
// packages). "PackZip FOLDER TARGET_FOLDER" writes TARGET_FOLDER/<name>.zip;
// "PackZip FOLDER ARCHIVE.zip" writes that archive (a relative name lands
// next to the packed folder). Exit code 0 when the archive was written.
#include "launcher/PackZip.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: PackZip FOLDER TARGET_FOLDER | PackZip FOLDER ARCHIVE.zip\n");
        return 2;
    }
    QString target = args.at(2);
    const bool ok = target.endsWith(QLatin1String(".zip")) ? packFolderToFile(args.at(1), target)
                                                           : packFolderToFolder(args.at(1), target);
    return ok ? 0 : 1;
}
