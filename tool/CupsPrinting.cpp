#include "tool/CupsPrinting.h"

#include <QByteArray>
#include <QDebug>
#include <QFile>

#include <cups/cups.h>

namespace cupsprint {

bool setDefaultPrinter(const QString& name)
{
    if (name.isEmpty())
        return false;
    const QByteArray wanted = name.toUtf8();
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    cups_dest_t* chosen = cupsGetDest(wanted.constData(), nullptr, count, dests);
    bool ok = false;
    if (chosen) {
        for (int i = 0; i < count; ++i)
            dests[i].is_default = 0;
        chosen->is_default = 1;
        ok = cupsSetDests2(CUPS_HTTP_DEFAULT, count, dests) == 0;
        if (!ok)
            qDebug() << "tool: cannot save the default printer:" << cupsLastErrorString();
    }
    cupsFreeDests(count, dests);
    return ok;
}

QString defaultPrinter()
{
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    const cups_dest_t* dest = cupsGetDest(nullptr, nullptr, count, dests);
    const QString name = dest ? QString::fromUtf8(dest->name) : QString();
    cupsFreeDests(count, dests);
    return name;
}

bool anyPrinter()
{
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    cupsFreeDests(count, dests);
    return count > 0;
}

int printFile(const QString& printer, const QString& path, const QString& title, int copies, bool collate)
{
    if (printer.isEmpty() || path.isEmpty())
        return 0;
    cups_option_t* options = nullptr;
    int optionCount = 0;
    if (copies > 1) {
        optionCount = cupsAddOption("copies", QByteArray::number(copies).constData(), optionCount, &options);
        optionCount = cupsAddOption("collate", collate ? "true" : "false", optionCount, &options);
    }
    const int job = cupsPrintFile2(CUPS_HTTP_DEFAULT, printer.toUtf8().constData(), QFile::encodeName(path).constData(),
                                   title.toUtf8().constData(), optionCount, options);
    cupsFreeOptions(optionCount, options);
    if (job == 0)
        qDebug() << "tool: the spooler refused the job:" << cupsLastErrorString();
    return job;
}

} // namespace cupsprint
