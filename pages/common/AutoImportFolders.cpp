#include "pages/common/AutoImportFolders.h"

#include "app/framework/CatalogueTrees.h"
#include "app/framework/DesktopOpen.h"
#include "app/widgets/FileChooser.h"
#include "app/widgets/MsgBox.h"
#include "convert/RecordText.h"
#include "data/center/DataCenterOpt.h"
#include "pages/common/Offline.h"
#include "platform/AppDir.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

const char* const kSaveSettingsFailed = "      保存失败!\n请检查网络是否畅通。";

QString saveSettingsFailedText(const QString& refusal)
{
    return refusal.isEmpty() ? QString::fromUtf8(kSaveSettingsFailed) : QStringLiteral("保存失败!\n%1").arg(refusal);
}

QString defaultsShownNote(const QString& failure)
{
    // Offline the save is refused: nothing would be replaced.
    if (workingOffline())
        return failure + QStringLiteral("\n下面显示的是默认设置。");
    return failure + QStringLiteral("\n下面显示的是默认设置，保存会替换平台上的设置。");
}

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

QString poolRootFolder(const QString& storedRecordText)
{
    const QString stored = usableRootDir(plainText(storedRecordText));
    return stored.isEmpty() ? platform::appDirPath() + QStringLiteral("/我的人才库/") : stored;
}

bool catalogueFoldersWanted()
{
    return DataCenterOpt::instance()->getPersonalConfig(QStringLiteral("isAutoCreateLocalDir")) == QLatin1String("1");
}

bool folderHoldsFiles(const QString& path)
{
    QDirIterator it(path, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    return it.hasNext();
}

bool removeEmptyFolder(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isDir() || info.isSymLink())
        return false;
    if (folderHoldsFiles(path))
        return false;
    // Deepest first: only empty folders go.
    QStringList folders;
    QDirIterator it(path, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        folders << it.next();
    std::sort(folders.begin(), folders.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
    for (const QString& f : qAsConst(folders))
        QDir().rmdir(f);
    return QDir().rmdir(path);
}

QString folderPageText(const QString& path)
{
    return pageSafeText(QString(path).replace(QLatin1Char('\\'), QLatin1Char('/')));
}
