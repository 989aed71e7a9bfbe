/*
 * Talks to the print spooler through the CUPS client calls on its default connection, and keeps
 * nothing between calls: what a call fetches from CUPS is freed before it returns. The print job
 * in Tool.cpp checks that a printer exists, stores the user's choice as default, submits the file,
 * then polls the job and the queue until one of them settles the outcome. The id from printFile is
 * the link between these steps, and has to be passed on with the same queue name.
 */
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
    // The result points into dests, so marking it below changes the very array that is saved, and
    // it is dead once dests is freed.
    cups_dest_t* chosen = cupsGetDest(wanted.constData(), nullptr, count, dests);
    bool ok = false;
    if (chosen) {
        // Clears the old mark first, so that the saved list holds a single default.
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
    // A null name asks CUPS for the default destination.
    const cups_dest_t* dest = cupsGetDest(nullptr, nullptr, count, dests);
    // Copies the name out while dests is still allocated.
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
    // A single copy sends no options, whatever collate says; 3 copies uncollated give copies=3 and
    // collate=false, with optionCount 2.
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

JobState jobState(const QString& printer, int job)
{
    cups_job_t* jobs = nullptr;
    // The 0 asks for the jobs of all users, and finished jobs are included, since a completed job
    // must still be found here.
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, printer.toUtf8().constData(), 0, CUPS_WHICHJOBS_ALL);
    // A job the spooler no longer knows cannot be said to have printed.
    JobState state = JobState::Failed;
    for (int i = 0; i < count; ++i) {
        if (jobs[i].id != job)
            continue;
        switch (jobs[i].state) {
        case IPP_JSTATE_COMPLETED: state = JobState::Completed; break;
        case IPP_JSTATE_PENDING:
        case IPP_JSTATE_HELD:
        case IPP_JSTATE_PROCESSING: state = JobState::Waiting; break;
        // Stopped, cancelled and aborted jobs end up here.
        default: state = JobState::Failed; break;
        }
    }
    // CUPS reports a failed query as -1, which the loop skips and qMax turns into 0 for the free;
    // the state then stays Failed.
    cupsFreeJobs(qMax(count, 0), jobs);
    return state;
}

QString printerTrouble(const QString& printer)
{
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, printer.toUtf8().constData(), nullptr);
    if (!dest)
        return QStringLiteral("找不到打印机“%1”").arg(printer);
    const char* state = cupsGetOption("printer-state", dest->num_options, dest->options);
    const char* accepting = cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
    QString trouble;
    // Option values are text, so the state is compared as decimal digits: "5" is stopped. A
    // stopped queue is reported as such even if it also rejects jobs, and a missing option counts
    // as no trouble.
    if (state && QByteArray(state) == QByteArray::number(int(IPP_PSTATE_STOPPED)))
        trouble = QStringLiteral("打印机“%1”已停止").arg(printer);
    else if (accepting && QByteArray(accepting) == "false")
        trouble = QStringLiteral("打印机“%1”不接受打印任务").arg(printer);
    cupsFreeDests(1, dest);
    return trouble;
}

bool cancelJob(const QString& printer, int job)
{
    return cupsCancelJob2(CUPS_HTTP_DEFAULT, printer.toUtf8().constData(), job, 0) == IPP_STATUS_OK;
}

} // namespace cupsprint
