#pragma once
#include "app/widgets/ModalSeam.h"
#include "tool/ExitCodes.h"

#include <QByteArrayList>
#include <QPrintDialog>
#include <string>

// The print and conversion tool: one job per run, chosen by the command
// line, with the outcome as the exit code.
namespace tool {

enum class Command { None, Print, WordToHtm, MhtToHtm };

// The command that the arguments (those after the program name, as the
// program received them) name; None for anything that is no command.
Command commandOf(const QByteArrayList& args);

// Runs the job of the arguments and returns the exit code. A print job needs
// a QApplication, a conversion a QCoreApplication.
int run(const QByteArrayList& args);

// The path text of the command line as a wide string: -1 for a missing or
// empty text (`out` is not touched), else the number of wide characters
// written, terminator included.
int ansiToWide(const char* text, std::wstring& out);

// The printer choice: the print dialog in setup mode (a printer, its
// options and the copies; no pages or print-to-file).
class PrintSetupDialog : public QPrintDialog
{
    Q_OBJECT
public:
    explicit PrintSetupDialog(QPrinter* printer, QWidget* parent = nullptr);
    int exec() override;

    // Test seam: what the next exec() does (see ModalSeam).
    using Seam = ModalSeam<PrintSetupDialog>;
};

} // namespace tool
