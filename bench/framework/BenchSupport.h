#pragma once
// Shared set-up of the start-up benchmarks: a copy of the build's
// application folder and an event-loop wait.
#include "app/framework/AppContext.h"
#include "app/framework/MainWnd.h"
#include "app/framework/LoginWnd.h"
#include "app/widgets/UpdateW.h"
#include "app/widgets/WidgetResources.h"
#include "app/framework/HtmlWidgetModel.h"
#include "app/framework/ObjMsgType.h"
#include "app/framework/Obj_UserDataLoading.h"
#include "calls/ServiceCallOpt.h"
#include "data/center/DataCenterOpt.h"
#include "pages/PageFactory.h"
#include "platform/AppDir.h"

#include <QDirIterator>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <benchmark/benchmark.h>

namespace benchsupport {

inline QTemporaryDir* g_appDir = nullptr;

inline bool copyTree(const QString& from, const QString& to)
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
inline void prepareAppDir()
{
    g_appDir = new QTemporaryDir;
    const QString build = QStringLiteral(QK_BUILD_APP_DIR);
    for (const char* part : {"ini", "html", "qk_db_local.db"})
        copyTree(build + "/" + part, g_appDir->filePath(part));
    // The build ships the defaults only; without settings the start-up would
    // stop at the notice that it rebuilt them, which nobody closes here.
    if (!QFile::exists(g_appDir->filePath("ini/system.ini")))
        QFile::copy(g_appDir->filePath("ini/system.default.ini"), g_appDir->filePath("ini/system.ini"));
    platform::setAppDirOverride(g_appDir->path());
}

inline void processUntil(const std::function<bool()>& done)
{
    while (!done()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::usleep(200);
    }
}

} // namespace benchsupport
using namespace benchsupport;
