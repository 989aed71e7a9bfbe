// Start-up times of the client, in process: from the start-up check to the
// login window on screen, and from the login to the main window shown. Run
// with QT_QPA_PLATFORM=offscreen (or under Xvfb).
#include "app/AppContext.h"
#include "app/framework/MainWnd.h"
#include "app/framework/factory/PageFactory.h"
#include "app/widgets/LoginWnd.h"
#include "app/widgets/UpdateW.h"
#include "app/widgets/WidgetResources.h"
#include "platform/AppDir.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <benchmark/benchmark.h>

namespace {

QTemporaryDir* g_appDir = nullptr;

bool copyTree(const QString& from, const QString& to)
{
    QDir src(from);
    if (!src.exists())
        return QFile::copy(from, to);
    QDir().mkpath(to);
    for (const QString& e : src.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (!copyTree(from + "/" + e, to + "/" + e))
            return false;
    }
    return true;
}

// The build's application folder copied into a temporary one.
void prepareAppDir()
{
    g_appDir = new QTemporaryDir;
    const QString build = QStringLiteral(QK_BUILD_APP_DIR);
    for (const char* part : {"ini", "html", "qk_db_local.db"})
        copyTree(build + "/" + part, g_appDir->filePath(part));
    platform::setAppDirOverride(g_appDir->path());
}

void processUntil(const std::function<bool()>& done)
{
    while (!done()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::usleep(200);
    }
}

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
