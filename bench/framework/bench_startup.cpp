// Start-up times of the client, in process: from the start-up check to the
// login window on screen, and from a login to the main window shown. Run
// with QT_QPA_PLATFORM=offscreen (or under Xvfb).
//
//   StartToLoginWindow     start-up to the login window; peak_rss_mb: the
//                          process's peak resident size meanwhile (VmHWM,
//                          reset before each start), the largest of them
//   LoginToMainWindow      an offline login to the main window shown
//   AgedStoreRenumbering   with QK_BENCH_LOCAL_DB only, last: the search
//                          rows of that store numbered closely, as after a
//                          login's synchronisation (LocalDbOpt::
//                          compactSearchRows): the whole time, its slices
//                          (slices; slice_median_ms, slice_p99_ms and the
//                          longest, slice_max_ms: what a search waits at
//                          most), the peak resident size
//                          (peak_rss_mb) and the log left (wal_mb)
//
// Environment:
//   QK_BENCH_LOCAL_DB      a local store the start opens instead of the
//                          shipped one (linked into the application
//                          folder, so the renumbering changes it: age a
//                          copy, e.g. an aged copy of bench_framework_large's
//                          synchronised store). Opened once before the
//                          runs, so that what other programs wrote into it
//                          is carried in before the first start.
#include "bench/framework/BenchSupport.h"

#include "data/localdb/LocalDbOpt.h"

#include <unistd.h>

namespace {

// The process's peak resident size (MB) since the last reset.
double peakRssMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}

void resetPeakRss()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

// Start-up check and main window construction up to the login window.
void BM_StartToLoginWindow(benchmark::State& state)
{
    double peak = 0;
    for (auto _ : state) {
        resetPeakRss();
        QElapsedTimer timer;
        timer.start();
        double shownAt = 0;
        AppContext::instance().init();
        UpdateW::Seam::queueAnswer(0);
        LoginWnd::Seam::queueAction([&](LoginWnd* w) {
            shownAt = timer.nsecsElapsed() / 1e9;
            peak = std::max(peak, peakRssMb());
            w->loginResult = 0;
            w->reject();
        });
        MainWnd window(nullptr);
        state.SetIterationTime(shownAt);
        AppContext::instance().shutdown();
    }
    state.counters["peak_rss_mb"] = peak;
}
BENCHMARK(BM_StartToLoginWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// From the end of an (offline) login to the main window on screen: the
// company job, the status bar and the first page views.
void BM_LoginToMainWindow(benchmark::State& state)
{
    for (auto _ : state) {
        AppContext::instance().init();
        UpdateW::Seam::queueAnswer(0);
        LoginWnd::Seam::queueAnswer(4);
        QElapsedTimer timer;
        timer.start();
        MainWnd window(nullptr);
        processUntil([&] { return window.isVisible(); });
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
        window.shutdownWindow();
    }
}
BENCHMARK(BM_LoginToMainWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_AgedStoreRenumbering(benchmark::State& state)
{
    const QString path = g_appDir->filePath(QStringLiteral("qk_db_local.db"));
    for (auto _ : state) {
        LocalDbOpt db;
        if (!db.openFile(path)) {
            state.SkipWithError("cannot open the store");
            return;
        }
        db.mapPages(false);
        resetPeakRss();
        QElapsedTimer timer, slice;
        timer.start();
        slice.start();
        std::vector<qint64> sliceNs;
        qint64 rows = 0;
        const bool ok = db.compactSearchRows([&](qint64 done, qint64) {
            sliceNs.push_back(slice.nsecsElapsed());
            slice.restart();
            rows = done;
            return true;
        });
        std::sort(sliceNs.begin(), sliceNs.end());
        const auto at = [&](double share) {
            return sliceNs.empty() ? 0.0 : double(sliceNs[size_t(share * double(sliceNs.size() - 1))]) / 1e6;
        };
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
        state.counters["peak_rss_mb"] = peakRssMb();
        state.counters["slices"] = double(sliceNs.size());
        state.counters["slice_median_ms"] = at(0.5);
        state.counters["slice_p99_ms"] = at(0.99);
        state.counters["slice_max_ms"] = at(1);
        state.counters["rows"] = double(rows);
        state.counters["wal_mb"] = double(QFileInfo(path + QStringLiteral("-wal")).size()) / (1 << 20);
        if (!ok)
            state.SkipWithError("the renumbering failed");
        db.close();
    }
}

// Puts the store of QK_BENCH_LOCAL_DB in the application folder and opens
// it once; false when that failed.
bool useLocalStore(const QString& store)
{
    const QString path = g_appDir->filePath(QStringLiteral("qk_db_local.db"));
    QFile::remove(path);
    if (::link(QFile::encodeName(store).constData(), QFile::encodeName(path).constData()) != 0
        && !QFile::copy(store, path))
        return false;
    QElapsedTimer timer;
    timer.start();
    LocalDbOpt db;
    if (!db.openFile(path))
        return false;
    db.close();
    std::fprintf(stderr, "%s: opened once before the runs in %.1f s\n", qPrintable(store), timer.nsecsElapsed() / 1e9);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    initWidgetResources();
    installPageFactory();
    prepareAppDir();
    const QString store = qEnvironmentVariable("QK_BENCH_LOCAL_DB");
    if (!store.isEmpty()) {
        if (!useLocalStore(store)) {
            std::fprintf(stderr, "cannot use %s\n", qPrintable(store));
            return 1;
        }
        benchmark::RegisterBenchmark("BM_AgedStoreRenumbering", BM_AgedStoreRenumbering)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete g_appDir;
    return 0;
}
