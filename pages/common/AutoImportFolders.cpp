#include "pages/common/AutoImportFolders.h"

#include "app/framework/DesktopOpen.h"
#include "app/widgets/FileChooser.h"
#include "app/widgets/MsgBox.h"
#include "convert/RecordText.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

const char* const kSaveSettingsFailed = "      保存失败!\n请检查网络是否畅通。";

void makeImportFolder(const QString& path)
{
    if (!path.isEmpty())
        QDir().mkpath(path);
}

void openImportFolder(const QString& path)
{
    desktop::openFolder(path);
}

QString chooseImportFolder(const QString& start)
{
    QString chosen = FileChooser::existingDirectory(QStringLiteral("请选择文件夹"), start);
    return chosen.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

QString folderNameOf(const QString& name)
{
    static const QRegularExpression forbidden(QStringLiteral("[\\\\/:*?\"<>|\\x00-\\x1f]"));
    QString out = name;
    out.replace(forbidden, QStringLiteral("_"));
    if (out.isEmpty() || out == QLatin1String(".") || out == QLatin1String(".."))
        out = QStringLiteral("_");
    return out;
}

QString usableRootDir(const QString& stored)
{
    return QDir::isAbsolutePath(stored) ? stored : QString();
}

QString folderPageText(const QString& path)
{
    return pageSafeText(QString(path).replace(QLatin1Char('\\'), QLatin1Char('/')));
}
