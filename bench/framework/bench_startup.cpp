// Start-up times of the client, in process: from the start-up check to the
// login window on screen, and from a login to the main window shown. Run
// with QT_QPA_PLATFORM=offscreen (or under Xvfb).
#include "bench/framework/BenchSupport.h"

namespace {

// Start-up check and main window construction up to the login window.
void BM_StartToLoginWindow(benchmark::State& state)
{
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        double shownAt = 0;
        AppContext::instance().init();
        UpdateW::Seam::queueAnswer(0);
        LoginWnd::Seam::queueAction([&](LoginWnd* w) {
            shownAt = timer.nsecsElapsed() / 1e9;
            w->loginResult = 0;
            w->reject();
        });
        MainWnd window(nullptr);
        state.SetIterationTime(shownAt);
        AppContext::instance().shutdown();
    }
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

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    initWidgetResources();
    installPageFactory();
    prepareAppDir();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete g_appDir;
    return 0;
}
