// End to end against the stand-in server: a talent pool longer than the
// runtime's list limit synchronises after an online login, and a failed
// synchronisation is told and logged.
#include "StandinAppSupport.h"

#include "StandinProcess.h"
#include "app/framework/HtmlWidget.h"
#include "app/framework/HtmlWidgetModel.h"
#include "app/framework/LoginWnd.h"
#include "app/framework/MainWnd.h"
#include "app/framework/ObjMsgType.h"
#include "app/framework/Obj_UserDataLoading.h"
#include "app/widgets/UpdateW.h"
#include "calls/SyncCall.h"
#include "data/center/DataCenterOpt.h"
#include "data/center/TalentPoolSync.h"
#include "data/localdb/LocalDbOpt.h"
#include "convert/Records.h"
#include "tests/support/QueuedSpy.h"
#include "tests/support/TestText.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QWebFrame>
#include <QWebView>
#include <gtest/gtest.h>


namespace {

int count(const QString& file, const QString& sql)
{
    int n = -1;
    const QString conn = u("long-pool");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u("QSQLITE"), conn);
        db.setDatabaseName(file);
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(sql) && q.next())
                n = q.value(0).toInt();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(conn);
    return n;
}

// The text of an element of the window's view of that key ("" when none).
QString viewText(QWidget& window, const char* key, const char* id)
{
    for (HtmlWidget* w : window.findChildren<HtmlWidget*>()) {
        if (w->viewKey != QLatin1String(key))
            continue;
        for (QWebView* view : w->findChildren<QWebView*>()) {
            const QString text = view->page()
                                     ->mainFrame()
                                     ->evaluateJavaScript(QStringLiteral("(function(){var e=document.getElementById("
                                                                         "'%1');return e?e.textContent:'';})()")
                                                              .arg(QLatin1String(id)))
                                     .toString();
            if (!text.isEmpty())
                return text;
        }
    }
    return QString();
}

int popupsSaying(const QueuedSpy& spy, const QString& first)
{
    int n = 0;
    for (const auto& args : spy) {
        const ObjMessage m = args.at(0).value<ObjMessage>();
        if (const TrayPopup* p = m.data<TrayPopup>())
            n += !p->lines.isEmpty() && p->lines.first() == first;
    }
    return n;
}

bool sent(const QueuedSpy& spy, ObjMsgType type)
{
    for (const auto& args : spy)
        if (args.at(0).value<ObjMessage>().type() == type)
            return true;
    return false;
}
} // namespace

// A pool longer than the runtime's list limit (lowered here to a hundred,
// in place of the runtime's hundred thousand) synchronises whole, with its
// progress in the dialog and its count on the work bench as the run ends.
// A pass that changes nothing says nothing: the dialog keeps the result,
// and a pass that reads the whole relation list (progress every fifty
// here, in place of every twenty thousand) does not bring the dialog back
// as a new session's first pass. A list longer than the platform's limit
// (lowered as well) is not taken: the run says "同步未完成" and why, in the
// dialog and the tray and in the log, and a periodic run that fails the
// same way again is logged only; a pass that then changes nothing leaves
// that message.
TEST(EndToEnd, LongPoolSynchronisesAndAFailureIsTold)
{
    qk::test::StandinProcess standin;
    ASSERT_TRUE(standin.ok()) << standin.errorOutput().constData();
    const int pool = 150;
    ASSERT_TRUE(standin.growDemoPool(pool));
    qk::soap::BindingOptions options = qk::soap::defaultBindingOptions();
    const qk::soap::BindingOptions stock = options;
    options.maxOccurs = 100;
    qk::soap::setDefaultBindingOptions(options);

    StandinAppFolder app;
    ASSERT_NO_FATAL_FAILURE(app.layOut(standin.endpointSettings()));
    DataCenterOpt* center = DataCenterOpt::instance();
    ASSERT_TRUE(AppContext::instance().init());
    Obj_UserDataLoading::lingerMs = 100;
    Obj_UserDataLoading::resetProgressStateForTest();
    TalentPoolSync::relationReportEvery = 50;

    UpdateW::Seam::queueAnswer(0);
    queueDemoLogin();
    MainWnd window(nullptr);
    ASSERT_EQ(window.exitCode, -1);
    ASSERT_TRUE(waitUntil([&] { return window.isVisible(); }, 60000));
    auto* sync = qobject_cast<Obj_UserDataLoading*>(window.syncDialog->pageObject());
    ASSERT_NE(sync, nullptr);
    QueuedSpy spy(sync, &Obj_Base::ObjMsg);
    ASSERT_TRUE(waitUntil([&] { return sent(spy, OM_StartTimer); }, 60000));

    const QString local = app.dir.filePath(u("qk_db_local.db"));
    EXPECT_EQ(count(local, u("SELECT count(*) FROM JS_Resume WHERE del_flag = '0'")), pool);
    // The dialog showed the long run's progress as a notice that takes its
    // clicks, and stays after the run until the recruiter closes it.
    EXPECT_FALSE(window.syncDialog->windowFlags().testFlag(Qt::WindowTransparentForInput));
    EXPECT_TRUE(window.syncDialog->isVisible());
    const auto closeDialog = [&] {
        QMetaObject::invokeMethod(sync, "closeEvent"); // its ×
        EXPECT_TRUE(waitUntil([&] { return !window.syncDialog->isVisible(); }));
    };
    closeDialog();
    EXPECT_EQ(popupsSaying(spy, u("同步未完成")), 0);
    EXPECT_TRUE(
        waitUntil([&] { return viewText(window, "workbench", "numTalentPool") == QString::number(pool); }, 60000))
        << viewText(window, "workbench", "numTalentPool").toStdString();
    const QString synced = u("同步完成,此次一共同步了%1份简历!").arg(pool);
    int percent = 0;
    QString message;
    Obj_UserDataLoading::progressState(&percent, &message);
    EXPECT_EQ(message, synced);
    const auto spoke = [&] {
        int n = 0;
        for (const auto& args : spy) {
            const ObjMessage m = args.at(0).value<ObjMessage>();
            n += m.type() == OM_CenterShow || m.data<TrayTip>() || m.data<TrayPopup>();
        }
        return n;
    };

    // The periodic pass: nothing changed, nothing said.
    spy.clear();
    QMetaObject::invokeMethod(sync, "ReLoad");
    ASSERT_TRUE(waitUntil([&] { return sent(spy, OM_StartTimer); }, 60000));
    EXPECT_EQ(spoke(), 0);
    Obj_UserDataLoading::progressState(&percent, &message);
    EXPECT_EQ(message, synced);
    EXPECT_EQ(viewText(*window.syncDialog, "rsmSync", "heading"), synced);

    // A local write (the same row again) makes the next pass read and
    // compare the whole list, as a new session's first pass does.
    const auto writeLocally = [&] {
        std::vector<PoolEntryState> entries;
        ASSERT_TRUE(center->localDb().queryPoolEntryStates(u("h0000000-0000-4000-8000-000000000001"), entries));
        ASSERT_FALSE(entries.empty());
        QVector<TalentCatalogPoolRecord> rows;
        ASSERT_TRUE(center->localDb().queryPoolEntries({QString::fromStdString(entries.front().id)}, rows));
        ASSERT_TRUE(center->localDb().savePoolResumes(rows));
    };

    // A new session's first pass finds nothing to write in the whole list:
    // the dialog stays away.
    Obj_UserDataLoading::resetProgressStateForTest();
    writeLocally();
    spy.clear();
    QMetaObject::invokeMethod(sync, "ReLoad");
    ASSERT_TRUE(waitUntil([&] { return sent(spy, OM_StartTimer); }, 60000));
    EXPECT_FALSE(sent(spy, OM_CenterShow));
    EXPECT_FALSE(window.syncDialog->isVisible());

    // The platform sends more relations than the client takes.
    SyncCall::relationLimit = pool - 10;
    QFile log(AppContext::instance().logModule().path());
    const auto loggedFailures = [&] {
        log.open(QIODevice::ReadOnly);
        const int n = QString::fromUtf8(log.readAll()).count(u("同步未完成"));
        log.close();
        return n;
    };
    const int loggedBefore = loggedFailures();
    writeLocally();
    spy.clear();
    QMetaObject::invokeMethod(sync, "ReLoad");
    ASSERT_TRUE(waitUntil([&] { return sent(spy, OM_StartTimer); }, 60000));
    const QString told = u("同步未完成,此次同步了0份简历,未能同步:目录简历关系(服务器发来的数据超出了可接收的上限)!");
    Obj_UserDataLoading::progressState(&percent, &message);
    EXPECT_EQ(message, told);
    EXPECT_EQ(popupsSaying(spy, u("同步未完成")), 1);
    // Told in the dialog too, which stays until it is closed.
    EXPECT_TRUE(sent(spy, OM_CenterShow));
    EXPECT_TRUE(waitUntil([&] { return viewText(*window.syncDialog, "rsmSync", "heading") == told; }, 60000))
        << viewText(*window.syncDialog, "rsmSync", "heading").toStdString();
    EXPECT_TRUE(window.syncDialog->isVisible());
    closeDialog();
    EXPECT_EQ(loggedFailures(), loggedBefore + 1);

    spy.clear();
    QMetaObject::invokeMethod(sync, "ReLoad");
    ASSERT_TRUE(waitUntil([&] { return sent(spy, OM_StartTimer); }, 60000));
    EXPECT_EQ(popupsSaying(spy, u("同步未完成")), 0);
    EXPECT_FALSE(window.syncDialog->isVisible());
    EXPECT_EQ(loggedFailures(), loggedBefore + 2);

    // The list is taken again and holds nothing new: the dialog shows this
    // pass, not the older failure, without coming up or popping anything.
    SyncCall::relationLimit = SyncCall::kMaxRelations;
    spy.clear();
    QMetaObject::invokeMethod(sync, "ReLoad");
    ASSERT_TRUE(waitUntil([&] { return sent(spy, OM_StartTimer); }, 60000));
    EXPECT_FALSE(sent(spy, OM_CenterShow));
    EXPECT_EQ(popupsSaying(spy, u("同步未完成")), 0);
    const QString nothing = u("同步完成,此次一共同步了0份简历!");
    Obj_UserDataLoading::progressState(&percent, &message);
    EXPECT_EQ(message, nothing);
    EXPECT_TRUE(waitUntil([&] { return viewText(*window.syncDialog, "rsmSync", "heading") == nothing; }, 60000))
        << viewText(*window.syncDialog, "rsmSync", "heading").toStdString();
    EXPECT_EQ(loggedFailures(), loggedBefore + 2);

    // And the next pass that changes nothing leaves that, saying nothing.
    spy.clear();
    QMetaObject::invokeMethod(sync, "ReLoad");
    ASSERT_TRUE(waitUntil([&] { return sent(spy, OM_StartTimer); }, 60000));
    EXPECT_EQ(spoke(), 0);
    EXPECT_EQ(viewText(*window.syncDialog, "rsmSync", "heading"), nothing);

    TalentPoolSync::relationReportEvery = TalentPoolSync::kRelationReportEvery;
    qk::soap::setDefaultBindingOptions(stock);
    window.shutdownWindow();
    center->setServiceCalls(nullptr);
}
