#include "app/framework/AppContext.h"
#include "app/framework/MainWnd.h"
#include "app/widgets/DesktopLooks.h"
#include "app/widgets/WidgetResources.h"
#include "calls/ServiceCallOpt.h"
#include "data/center/DataCenterOpt.h"
#include "data/center/DataCenterResumeFiles.h"
#include "pages/PageFactory.h"
#include "pages/resumes/DetailDialogs.h"
#include "platform/PrivateFiles.h"

#include <QApplication>
#include <QDesktopWidget>
#include <QFile>
#include <QWebSettings>

#include <memory>

int main(int argc, char* argv[])
{
    // Downloaded resumes, pictures and exports hold candidates' data.
    platform::keepNewFilesPrivate();
    QApplication app(argc, argv);
    initWidgetResources();
    // Qt's own dialogs, buttons and menus speak the client's language.
    installQtTranslations();
    // Qt 5 has no codec for C strings: every conversion in the program is
    // explicit UTF-8.
    QFile style(QStringLiteral(":/img/ui.qss"));
    if (style.open(QIODevice::ReadOnly)) {
        app.setStyleSheet(QString::fromLatin1(style.readAll()));
        style.close();
    }
    QWebSettings::globalSettings()->setAttribute(QWebSettings::PluginsEnabled, true);

    installPageFactory();
    // The system-message window opens a recommendation's page through the
    // pages layer.
    installRecommendationOpener();
    // The service call layer serves the data center from before the
    // start-up check until the data layer is shut down.
    DataCenterOpt* center = DataCenterOpt::instance();
    auto calls = std::make_unique<ServiceCallOpt>(center->config(), center->localFiles());
    center->setServiceCalls(calls.get());
    // Photos and certificate pictures of converted resumes go to the data
    // center's download folders.
    auto resumeFiles = std::make_unique<DataCenterResumeFiles>(*center);
    setResumeFileStore(resumeFiles.get());
    struct Unregister
    {
        DataCenterOpt* center;
        std::unique_ptr<ServiceCallOpt>& calls;
        std::unique_ptr<DataCenterResumeFiles>& resumeFiles;
        ~Unregister()
        {
            // Work still running after the shutdown's bounded wait keeps
            // what it uses: both end with the process.
            if (!AppContext::pageWorkEnded()) {
                AppContext::instance().log(QStringLiteral("page work still running at exit"));
                calls.release();
                resumeFiles.release();
                return;
            }
            setResumeFileStore(nullptr);
            center->setServiceCalls(nullptr);
        }
    } unregister{center, calls, resumeFiles};

    AppContext& context = AppContext::instance();
    if (!context.init())
        return 1;

    MainWnd* window = new MainWnd(nullptr);
    if (window->exitCode >= 0) {
        const int code = window->exitCode;
        delete window;
        return code;
    }
    const QRect desk = QApplication::desktop()->geometry();
    window->move((desk.width() - window->width()) / 2, (desk.height() - window->height()) / 2);
    const int code = app.exec();
    delete window;
    return code;
}
