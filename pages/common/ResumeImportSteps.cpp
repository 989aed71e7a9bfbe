#include "pages/common/ResumeImportSteps.h"

#include "app/framework/FormatStr.h"
#include "app/framework/Obj_Base.h"
#include "app/widgets/FileChooser.h"
#include "app/widgets/MsgBox.h"
#include "convert/OtherRecords.h"
#include "convert/QtText.h"
#include "convert/RecordText.h"
#include "data/center/DataCenterOpt.h"
#include "pages/common/TransferRelay.h"

#include <QDateTime>
#include <QDebug>
#include <QFileInfo>
#include <QObject>

int fileSizeKB(qint64 bytes)
{
    return int((bytes + 1023) / 1024);
}

bool chooseResumeFiles(ChosenFiles& files)
{
    const QStringList chosen = FileChooser::openFileNames(QObject::tr("选择文件"), Obj_Base::lastImportFilePath,
                                                          QStringLiteral("简历 (*.doc *.docx *.htm *.html *.mht)"));
    if (chosen.size() + files.size() > kMaxImportFiles) {
        MsgBox::showTip(QStringLiteral("至多只能选择256份简历!"));
        return false;
    }
    if (chosen.isEmpty())
        return false;
    Obj_Base::lastImportFilePath = chosen.first();
    for (const QString& file : chosen) {
        ImportFileEntry entry;
        // A local path is used as it stands: a backslash is part of a name here.
        entry.path = file;
        const QFileInfo info(entry.path);
        entry.sizeKB = fileSizeKB(info.size());
        // The limit counts whole kilobytes: 10240 KB and a part are taken.
        if (info.size() / 1024 > kMaxImportFileKB) {
            MsgBox::showTip(QStringLiteral("您选择的文件超过10M,已忽略。\n  %1").arg(info.fileName()));
            continue;
        }
        files.insert(entry.path, entry);
    }
    return true;
}

QString chosenFileListText(const ChosenFiles& files, int* totalKB)
{
    FormatStr_List list;
    list.total = list.pageSize = files.size();
    list.pageNo = list.totalPages = 1;
    int total = 0;
    int no = 0;
    for (const ImportFileEntry& e : files) {
        total += e.sizeKB;
        FormatStr_ListLine line;
        line.addField(QStringLiteral("no"), QString::number(++no), true);
        line.addField(QStringLiteral("filename"), pageSafeText(e.path), true);
        line.addField(QStringLiteral("filesize"), QStringLiteral("%1 KB").arg(e.sizeKB), true);
        line.format();
        list.rows << line.text;
    }
    list.format();
    if (totalKB)
        *totalKB = total;
    return list.text;
}

bool removeChosenFile(ChosenFiles& files, const QString& p1)
{
    if (p1.isEmpty())
        return false;
    const int n = p1.toInt() - 1;
    if (n < 0 || n >= files.size())
        return false;
    files.erase(std::next(files.begin(), n));
    return true;
}

QString importRunFolder()
{
    const QDateTime now = QDateTime::currentDateTime();
    const QDate d = now.date();
    const QTime t = now.time();
    return QStringLiteral("/import/%1-%2-%3(%4-%5-%6-%7)/")
        .arg(d.year())
        .arg(d.month())
        .arg(d.day())
        .arg(t.hour())
        .arg(t.minute())
        .arg(t.second())
        .arg(t.msec());
}

QString importBaseName(const QString& serverPath)
{
    const QString name = serverPath.mid(serverPath.lastIndexOf(QLatin1Char('/')) + 1);
    return name.left(name.indexOf(QLatin1Char('.')));
}

QString importServerName(const QString& localPath)
{
    // A backslash is a separator to some servers: never part of a name there.
    return QFileInfo(localPath).fileName().replace(QLatin1Char('\\'), QLatin1Char('_'));
}

QString importedFileKey(const QString& serverPath)
{
    return QStringLiteral("importedFile:") + serverPath;
}

QMap<QString, QString>
uploadChosenFiles(const ChosenFiles& files, const QString& folder, const void* owner,
                  const std::function<void(int)>& onFileProgress, const std::function<void(int)>& onTotal,
                  const std::function<void(const QString&, const ImportFileEntry&)>& failedUpload,
                  const std::function<bool()>& stop)
{
    QMap<QString, QString> uploaded;
    int count = 0;
    DataCenterOpt* center = DataCenterOpt::instance();
    TransferRelay* relay = TransferRelay::instance();
    for (auto it = files.constBegin(); it != files.constEnd(); ++it) {
        if (stop())
            break;
        const QString remotePath = folder + importServerName(it.key());
        // Kept whether or not it arrives: a failed upload is listed too.
        center->setPersonalConfig(importedFileKey(remotePath), it.key());
        QString unused;
        relay->attach(owner, it.key(), onFileProgress);
        const int rc = center->uploadFile(remotePath, it.key(), TransferResumeFile, relay, unused);
        relay->detach(owner);
        if (rc == 0) {
            uploaded.insert(remotePath, it.key());
            ++count;
        } else {
            failedUpload(remotePath, it.value());
        }
        onTotal(count * 100 / files.size());
    }
    return uploaded;
}

QString importResultListText(const QVector<ImportFailureRecord>& rows, int* imported)
{
    FormatStr_List list;
    list.total = list.pageSize = rows.size();
    list.pageNo = list.totalPages = 1;
    int done = 0;
    for (int i = 0; i < rows.size(); ++i) {
        const ImportFailureRecord& r = rows.at(i);
        if (r.importState)
            ++done;
        FormatStr_ListLine line;
        line.addField(QStringLiteral("no"), QString::number(i + 1), true);
        line.addField(QStringLiteral("filename"), r.localFile, true);
        line.addField(QStringLiteral("importStatus"), r.importState ? QStringLiteral("1") : QStringLiteral("0"), true);
        line.addField(QStringLiteral("importDesc"), r.stateText, true);
        line.format();
        list.rows << line.text;
    }
    list.format();
    if (imported)
        *imported = done;
    return list.text;
}
