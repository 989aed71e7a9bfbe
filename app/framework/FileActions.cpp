#include "app/framework/FileActions.h"

#include "app/widgets/FileChooser.h"
#include "platform/ProcessControl.h"

#include <QFileInfo>
#include <QObject>
#include <QUrl>

void playMedia(int kind, const QString& location)
{
    // One player at a time: stop the running one first.
    platform::stopProgram(QStringLiteral("vidra_Player"));
    platform::startDetached(QStringLiteral("vidra_Player"),
                            QStringList{location, QString::number(kind), QStringLiteral("quorlent")});
}

bool printFile(const QString& path)
{
    if (!QFileInfo::exists(path))
        return false;
    platform::startDetached(QStringLiteral("tool"), QStringList{QStringLiteral("Print"), path});
    return true;
}

QString chooseImageFile()
{
    return FileChooser::openFileName(QObject::tr("选择文件"), QStringLiteral("/"),
                                     QStringLiteral("图片 (*.png *.bmp *.jpg *.gif)"));
}
