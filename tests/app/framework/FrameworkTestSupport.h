#pragma once
// Shared pieces of the framework tests: a recording page object, a factory
// that builds it, and a wait helper that runs the event loop.
#include "app/framework/AppContext.h"
#include "app/framework/LoginWnd.h"
#include "app/framework/Obj_Base.h"
#include "tests/support/TempAppDir.h"
#include "tests/support/WaitUntil.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QElapsedTimer>
#include <QStringList>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>

// Fills the folder as the build lays it out (database, views, pages) and
// points it at the given platform endpoints.
inline void layOutShippedAppDir(const TempAppDir& dir, const QString& endpointSettings)
{
    ASSERT_TRUE(dir.copyFromBuild(QStringLiteral("qk_db_local.db")));
    ASSERT_TRUE(dir.copyFromBuild(QStringLiteral("ini/ui.xml")));
    ASSERT_TRUE(dir.copyFromBuild(QStringLiteral("html")));
    dir.writeFile(QStringLiteral("ini/system.ini"), endpointSettings.toUtf8());
}

// The next login window types the demo account and presses the named
// button ("btnOnlineLogin" or "btnOutlineLogin").
inline void queueDemoLogin(const char* button = "btnOnlineLogin")
{
    const QString name = QString::fromLatin1(button);
    LoginWnd::Seam::queueAction([name](LoginWnd* w) {
        w->findChild<QLineEdit*>(QStringLiteral("txtUsername"))->setText(QStringLiteral("hr_demo"));
        w->findChild<QLineEdit*>(QStringLiteral("txtPwd"))->setText(QStringLiteral("demo1234"));
        w->findChild<QPushButton*>(name)->click();
    });
}

// Writes ini/ui.xml with the given <view> elements and loads it.
inline void writeViews(TempAppDir& dir, const QString& views)
{
    dir.writeFile(QStringLiteral("ini/ui.xml"),
                  (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><ui><ViewLst>") + views
                   + QStringLiteral("</ViewLst></ui>"))
                      .toUtf8());
    AppContext::instance().loadViewConfig();
}

// A page whose script calls the object on load and keeps what it is told.
inline QByteArray recordingPage(const QString& objName, const QString& extraScript = QString())
{
    return (QStringLiteral("<html><head><script>var log=[];"
                           "function dataLoading(){log.push('dataLoading');}"
                           "function dataLoaded(){log.push('dataLoaded');}"
                           "function restoreFocus(){log.push('restoreFocus');}"
                           "function got(v){log.push('got:'+v);}"
                           "</script></head><body><input id='f' value='start'/><script>"
                           "var answer = (typeof ")
            + objName + QStringLiteral(" == 'object') ? ") + objName + QStringLiteral(".echo('hi') : 'not exposed';")
            + extraScript + QStringLiteral("</script></body></html>"))
        .toUtf8();
}

class RecordingObj : public Obj_Base
{
    Q_OBJECT
public:
    explicit RecordingObj(const QString& scriptName = QStringLiteral("rec")) : Obj_Base(scriptName, nullptr)
    {
        ++alive;
    }
    ~RecordingObj() override
    {
        // The worker runs into this class's work: it must be stopped before
        // this destructor begins.
        workerRunningAtDestruction = isRunning();
        --alive;
        ++destroyed;
    }

    void beforeExpose() override { events << QStringLiteral("beforeExpose"); }
    void pageLoaded() override { events << QStringLiteral("pageLoaded"); }
    void pageShown() override { events << QStringLiteral("pageShown:%1").arg(curTag); }
    void pageHidden() override { events << QStringLiteral("pageHidden"); }
    void loadData(int) override
    {
        if (loading())
            return; // a request during a run is dropped
        struct NoInputs
        {
        };
        startLoad(
            NoInputs(), [this](NoInputs&) { work(); },
            [this](NoInputs&) {
                evaluateScript(QStringLiteral("got('end');"));
                if (reloadsFromRunEnd > 0) {
                    --reloadsFromRunEnd;
                    loadData(0);
                }
            });
    }

    QStringList events;
    QStringList messages; // ObjMsg types seen via a spy
    std::atomic<int> runs{0};
    int workMs = 150;
    bool loopUntilStopped = false;
    int reloadsFromRunEnd = 0;
    inline static int alive = 0;
    inline static int destroyed = 0;
    inline static bool workerRunningAtDestruction = false;

public slots:
    QString echo(QString v)
    {
        events << QStringLiteral("echo:") + v;
        return v + QStringLiteral("!");
    }
    void requestData() { loadData(0); }
    // The object calls its page, as its work does.
    void tell(QString script) { evaluateScript(script); }

protected:
    void work()
    {
        ++runs;
        if (loopUntilStopped) {
            while (!stopRequested())
                QThread::msleep(5);
            return;
        }
        QThread::msleep(workMs);
    }
};

// Factory for tests: every key builds a RecordingObj named after the key's
// "obj" attribute ("rec" when missing); keys listed in sharedKeys are single
// instance with keepOnRelease.
struct TestFactory
{
    static QStringList& sharedKeys()
    {
        static QStringList keys;
        return keys;
    }
    static Obj_Base* make(AppContext& ctx, const QString& key)
    {
        QString name = ctx.viewAttributes(key).value(QStringLiteral("obj"));
        if (name.isEmpty())
            name = QStringLiteral("rec");
        if (sharedKeys().contains(key)) {
            if (Obj_Base* existing = ctx.registeredPageObject(key))
                return existing;
            auto* obj = new RecordingObj(name);
            obj->keepOnRelease = true;
            ctx.registerPageObject(key, obj, false);
            return obj;
        }
        auto* obj = new RecordingObj(name);
        ctx.registerPageObject(key, obj, true);
        return obj;
    }
    static void install() { AppContext::instance().setPageFactory(&TestFactory::make); }
};
