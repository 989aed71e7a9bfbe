#include "tool/Tool.h"
#include "tool/CupsPrinting.h"

#include "app/widgets/MsgBox.h"
#include "docconv/OfficeConvert.h"
#include "platform/AppDir.h"

#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QPrinter>
#include <QTemporaryDir>

namespace tool {
namespace {

using ConvertFn = bool (*)(const wchar_t*, const wchar_t*);

const char kLibraryFile[] = "libFendrel_MFC_u.so";

void showMessage(const char* text)
{
    MsgBox box(QString::fromUtf8("提示"), QString::fromUtf8(text), -1, MsgBtnOk);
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
    const int job = cupsprint::printFile(name.isEmpty() ? cupsprint::defaultPrinter() : name, printed,
                                         QFileInfo(file).fileName(), printer.copyCount(), printer.collateCopies());
    if (job == 0) {
        showMessage("打印失败!");
        return 1;
    }
    showMessage("打印结束!");
    return 0;
}

int convertJob(const char* exportName, const QByteArray& source, const QByteArray& target)
{
    std::wstring src;
    std::wstring dst;
    ansiToWide(source.constData(), src);
    ansiToWide(target.constData(), dst);
    // The library of the application folder, never one found elsewhere.
    QLibrary library(platform::appDirPath() + QLatin1Char('/') + QLatin1String(kLibraryFile));
    if (!library.load())
        return 0;
    // A conversion the library refuses (a document it cannot read, a web
    // archive whose page would be many times its size) ends with 1, so the
    // caller is told and need not guess from a missing target.
    int code = 0;
    if (auto convert = reinterpret_cast<ConvertFn>(library.resolve(exportName)))
        code = convert(src.c_str(), dst.c_str()) ? 0 : kConversionRefused;
    library.unload();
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
