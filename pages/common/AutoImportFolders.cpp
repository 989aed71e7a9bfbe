#include "pages/common/AutoImportFolders.h"

#include "app/framework/CatalogueTrees.h"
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

QString folderBelow(const QString& root, const QString& name)
{
    const QString base = root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
    return base + folderNameOf(name) + QLatin1Char('/');
}

QString defaultCatalogueFolder(const QString& root, QVector<TalentCatalogRecord>& catalogues, const QString& id)
{
    const QString base = root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
    // Never a name that leads out of the root.
    QStringList parts = plainText(getCodePathText(catalogues, id)).split(QLatin1Char('/'));
    for (QString& part : parts)
        part = folderNameOf(part);
    return base + parts.join(QLatin1Char('/')) + QLatin1Char('/');
}

QString folderPageText(const QString& path)
{
    return pageSafeText(QString(path).replace(QLatin1Char('\\'), QLatin1Char('/')));
}
