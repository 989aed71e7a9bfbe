#include "tool/Tool.h"
#include "tool/CupsPrinting.h"

#include "app/widgets/MsgBox.h"
#include "docconv/OfficeConvert.h"
#include "platform/AppDir.h"

#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QPrinter>
#include <QDeadlineTimer>
#include <QTemporaryDir>
#include <QThread>

#include <cctype>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace tool {
namespace {

using ConvertFn = bool (*)(const wchar_t*, const wchar_t*);
using TimedOutFn = bool (*)();

const char kLibraryFile[] = "libFendrel_MFC_u.so";

void showMessage(const char* text)
{
    MsgBox box(QString::fromUtf8("提示"), QString::fromUtf8(text), -1, MsgBtnOk);
    box.exec();
}

// How long a print waits for its job before saying it is with the spooler.
constexpr int kJobWaitMs = 60000;

// A failed print, with what keeps the printer from printing when known.
void showFailure(const QString& trouble)
{
    MsgBox box(QString::fromUtf8("提示"),
               trouble.isEmpty() ? QStringLiteral("打印失败!") : QStringLiteral("打印失败!%1。").arg(trouble), -1,
               MsgBtnOk);
    box.exec();
}

// Word-processor documents, which the spooler cannot read: they are printed
// as the PDF that the word processor makes of them.
bool isWordDocument(const QString& file)
{
    const QString suffix = QFileInfo(file).suffix().toLower();
    return suffix == QLatin1String("doc") || suffix == QLatin1String("docx");
}

int printJob(const QString& file)
{
    // Without a printer there is nothing to choose: said so, not a failed
    // print.
    if (!cupsprint::anyPrinter()) {
        showMessage("没有可用的打印机，请先在系统中添加打印机后再打印!");
        return 1;
    }
    QPrinter printer;
    PrintSetupDialog dialog(&printer);
    if (dialog.exec() != QDialog::Accepted) {
        // The user chose not to print: nothing to report.
        return 1;
    }
    const QString name = printer.printerName();
    cupsprint::setDefaultPrinter(name);

    QString printed = file;
    QTemporaryDir work;
    if (isWordDocument(file)) {
        printed = work.filePath(QStringLiteral("document.pdf"));
        if (!work.isValid()
            || !docconv::runOffice(
                {file, printed, QStringLiteral("pdf"), QStringLiteral("writer_pdf_Export"), QString()})) {
            showMessage("打印失败!");
            return 1;
        }
    }
    // A job the spooler refuses (no such file, a type it cannot print) is
    // told as such, not as a finished print.
    const QString queue = name.isEmpty() ? cupsprint::defaultPrinter() : name;
    const int job = cupsprint::printFile(queue, printed, QFileInfo(file).fileName(), printer.copyCount(),
                                         printer.collateCopies());
    if (job == 0) {
        showFailure(cupsprint::printerTrouble(queue));
        return 1;
    }
    // Said as it stands: printed, refused by a stopped printer (the job is
    // taken back, so it does not come out later unasked), or still with
    // the spooler when the wait is over.
    QDeadlineTimer deadline(kJobWaitMs);
    for (;;) {
        const cupsprint::JobState state = cupsprint::jobState(queue, job);
        if (state == cupsprint::JobState::Completed) {
            showMessage("打印结束!");
            return 0;
        }
        const QString trouble = cupsprint::printerTrouble(queue);
        if (state == cupsprint::JobState::Failed || !trouble.isEmpty()) {
            cupsprint::cancelJob(queue, job);
            showFailure(trouble);
            return 1;
        }
        if (deadline.hasExpired()) {
            showMessage("已发送到打印机");
            return 0;
        }
        QThread::msleep(200);
    }
}

// True when a name's bytes survive the way to text and back.
bool plainName(const QByteArray& name)
{
    return QFile::encodeName(QFile::decodeName(name)) == name;
}

QByteArray absoluteName(const QByteArray& name)
{
    if (name.startsWith('/'))
        return name;
    char cwd[4096];
    return ::getcwd(cwd, sizeof cwd) ? QByteArray(cwd) + '/' + name : name;
}

// The suffix of a name's last part when it is plain ASCII ("docx"), else
// nothing: the library tells documents apart by it.
QByteArray plainSuffix(const QByteArray& name)
{
    const QByteArray base = name.mid(name.lastIndexOf('/') + 1);
    const int dot = base.lastIndexOf('.');
    const QByteArray suffix = dot > 0 ? base.mid(dot + 1) : QByteArray();
    for (char c : suffix) {
        if (!std::isalnum(static_cast<unsigned char>(c)))
            return QByteArray();
    }
    return suffix.size() <= 10 ? suffix : QByteArray();
}

// Copies a finished result to a target named by bytes: beside it under a
// temporary name, then renamed over it.
bool placeByBytes(const QString& result, const QByteArray& target)
{
    QFile in(result);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QByteArray part = target + ".tool-part";
    const int fd = ::open(part.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0)
        return false;
    bool ok = true;
    while (ok && !in.atEnd()) {
        const QByteArray block = in.read(64 * 1024);
        ok = !block.isEmpty() && ::write(fd, block.constData(), size_t(block.size())) == block.size();
    }
    ok = ::close(fd) == 0 && ok;
    if (ok && ::rename(part.constData(), target.constData()) == 0)
        return true;
    ::unlink(part.constData());
    return false;
}

int convertJob(const char* exportName, const QByteArray& source, const QByteArray& target)
{
    // A name that is no UTF-8 is taken by its bytes: the library gets plain
    // names in a private folder, a link to the source and a result that is
    // then laid under the target's own bytes.
    QTemporaryDir alias;
    QString sourceName = QFile::decodeName(source);
    QString targetName = QFile::decodeName(target);
    const bool sourcePlain = plainName(source);
    const bool targetPlain = plainName(target);
    if (!sourcePlain || !targetPlain) {
        if (!alias.isValid())
            return kConversionRefused;
        if (!sourcePlain) {
            const QByteArray suffix = plainSuffix(source);
            sourceName = alias.filePath(QStringLiteral("source"))
                         + (suffix.isEmpty() ? QString() : QLatin1Char('.') + QString::fromLatin1(suffix));
            if (::symlink(absoluteName(source).constData(), QFile::encodeName(sourceName).constData()) != 0)
                return kConversionRefused;
        }
        if (!targetPlain)
            targetName = alias.filePath(QStringLiteral("target.htm"));
    }

    std::wstring src;
    std::wstring dst;
    ansiToWide(QFile::encodeName(sourceName).constData(), src);
    ansiToWide(QFile::encodeName(targetName).constData(), dst);
    // The library of the application folder, never one found elsewhere.
    QLibrary library(platform::appDirPath() + QLatin1Char('/') + QLatin1String(kLibraryFile));
    if (!library.load())
        return 0;
    // A conversion the library refuses (a document it cannot read, a web
    // archive whose page would be many times its size) ends with 1, so the
    // caller is told and need not guess from a missing target; one stopped
    // for its time ends with 2, as the caller may try it again.
    int code = 0;
    if (auto convert = reinterpret_cast<ConvertFn>(library.resolve(exportName))) {
        if (!convert(src.c_str(), dst.c_str())) {
            const auto timedOut = reinterpret_cast<TimedOutFn>(library.resolve("ConversionTimedOut"));
            code = timedOut && timedOut() ? kConversionTimedOut : kConversionRefused;
        }
    }
    library.unload();
    if (code == 0 && !targetPlain && QFileInfo::exists(targetName) && !placeByBytes(targetName, target))
        code = kConversionRefused;
    if (code == kConversionRefused)
        std::fprintf(stderr, "%s\n", "文件无法转换(已损坏或不是有效的文档)");
    else if (code == kConversionTimedOut)
        std::fprintf(stderr, "%s\n", "文件转换超时");
    return code;
}

} // namespace

Command commandOf(const QByteArrayList& args)
{
    if (args.size() == 2 && args[0] == "Print")
        return Command::Print;
    if (args.size() == 3 && args[0] == "word_to_htm")
        return Command::WordToHtm;
    if (args.size() == 3 && args[0] == "mht_to_htm")
        return Command::MhtToHtm;
    return Command::None;
}

int run(const QByteArrayList& args)
{
    if (args.isEmpty())
        return -1;
    switch (commandOf(args)) {
    case Command::Print: return printJob(QFile::decodeName(args[1]));
    case Command::WordToHtm: return convertJob("DocToHtml", args[1], args[2]);
    case Command::MhtToHtm: return convertJob("MhtToHtml", args[1], args[2]);
    case Command::None: break;
    }
    return 0;
}

int ansiToWide(const char* text, std::wstring& out)
{
    if (!text || !*text)
        return -1;
    out = QFile::decodeName(text).toStdWString();
    return int(out.size()) + 1;
}

PrintSetupDialog::PrintSetupDialog(QPrinter* printer, QWidget* parent) : QPrintDialog(printer, parent)
{
    setOption(QAbstractPrintDialog::PrintToFile, false);
    setOption(QAbstractPrintDialog::PrintSelection, false);
    setOption(QAbstractPrintDialog::PrintPageRange, false);
    setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    setOption(QAbstractPrintDialog::PrintCollateCopies, true);
}

int PrintSetupDialog::exec()
{
    if (const std::optional<int> answer = Seam::take(this)) {
        setResult(*answer);
        return *answer;
    }
    return QPrintDialog::exec();
}

} // namespace tool
