// tool: prints a file on a printer the user picks ("Print" file), or turns a
// document into an HTML file through the conversion library ("word_to_htm" /
// "mht_to_htm" source target). The exit code is the outcome.
#include "app/widgets/DesktopLooks.h"
#include "tool/Tool.h"

#include <QApplication>
#include <QCoreApplication>

int main(int argc, char** argv)
{
    QByteArrayList args;
    for (int i = 1; i < argc; ++i)
        args << QByteArray(argv[i]);
    switch (tool::commandOf(args)) {
    case tool::Command::Print: {
        // The printer choice and the message boxes need the widgets.
        QApplication app(argc, argv);
        // The printer choice speaks the client's language.
        installQtTranslations();
        return tool::run(args);
    }
    case tool::Command::WordToHtm:
    case tool::Command::MhtToHtm: {
        // Conversions show nothing and also run where there is no display.
        QCoreApplication app(argc, argv);
        return tool::run(args);
    }
    case tool::Command::None: break;
    }
    return tool::run(args);
}
