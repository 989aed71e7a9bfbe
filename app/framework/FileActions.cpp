/*
 * Starts helper programs for playing and printing, words the reasons why a print document was not
 * had, and asks the user for a picture.
 */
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
    // Location and kind are separate list entries, so a location with spaces is not split here.
    platform::startDetached(QStringLiteral("vidra_Player"),
                            QStringList{location, QString::number(kind), QStringLiteral("quorlent")});
}

bool printFile(const QString& path)
{
    if (!QFileInfo::exists(path))
        return false;
    platform::startDetached(QStringLiteral("tool"), QStringList{QStringLiteral("Print"), path});
    // True says that the file was there and the tool was asked to start, not that anything was
    // printed.
    return true;
}

QString printDocumentFailure(int result, const QString& action)
{
    switch (result) {
    case -1: return QStringLiteral("离线模式不能%1简历!").arg(action);
    case 2: return QStringLiteral("所选简历不能%1!").arg(action);
    case 3: return QStringLiteral("简历文件未能保存到本机,请检查磁盘空间后重试!");
    // Results without a case of their own end up here, with the network named as the reason.
    default: return QStringLiteral("网络不稳定,请稍后重试!");
    }
}

QString chooseImageFile()
{
    return FileChooser::openFileName(QObject::tr("选择文件"), QStringLiteral("/"),
                                     QStringLiteral("图片 (*.png *.bmp *.jpg *.gif)"));
}
