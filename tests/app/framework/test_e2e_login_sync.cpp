// End to end: the client's start-up against the stand-in platform server on
// loopback, an online login through the login window, the synchronisation
// page's first run, and the server's talent pool in the local database.
#include "StandinAppSupport.h"

#include "app/framework/HtmlWidgetModel.h"
#include "app/framework/MainWnd.h"
#include "app/framework/ObjMsgType.h"
#include "app/framework/Obj_UserDataLoading.h"
#include "pages/PageFactory.h"
#include "app/framework/LoginWnd.h"
#include "app/widgets/MsgBox.h"
#include "app/widgets/UpdateW.h"
#include "app/widgets/WidgetResources.h"
#include "convert/SearchRecords.h"
#include "data/center/DataCenterOpt.h"
#include "platform/AppDir.h"
#include "StandinProcess.h"
#include "tests/support/QueuedSpy.h"
#include "tests/support/TestText.h"

#include <QLineEdit>
#include <algorithm>
#include <QProcess>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {
QSet<QString> column(const QString& file, const QString& sql)
{
    QSet<QString> out;
    const QString conn = u("e2e-") + file;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u("QSQLITE"), conn);
        db.setDatabaseName(file);
        if (db.open()) {
            QSqlQuery q(db);
            q.exec(sql);
            while (q.next())
                out.insert(q.value(0).toString());
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(conn);
    return out;
}
} // namespace

TEST(EndToEnd, OnlineLoginSynchronisesTheTalentPoolAndEnablesOfflineLogin)
{
    qk::test::StandinProcess standin;
    ASSERT_TRUE(standin.ok()) << standin.errorOutput().constData();
    const QString serverDb = standin.databasePath();

    StandinAppFolder app;
    ASSERT_NO_FATAL_FAILURE(app.layOut(standin.endpointSettings()));
    DataCenterOpt* center = DataCenterOpt::instance();
    ASSERT_TRUE(AppContext::instance().init());
    Obj_UserDataLoading::lingerMs = 100;

    UpdateW::Seam::queueAnswer(0);
    queueDemoLogin();
    MainWnd window(nullptr);
    ASSERT_EQ(window.exitCode, -1);
    ASSERT_TRUE(waitUntil([&] { return window.isVisible(); }, 60000));
    EXPECT_EQ(center->getLoginMode(), 1);

    ASSERT_NE(window.syncDialog, nullptr);
    auto* sync = qobject_cast<Obj_UserDataLoading*>(window.syncDialog->pageObject());
    ASSERT_NE(sync, nullptr);
    QueuedSpy spy(sync, &Obj_Base::ObjMsg); // emitted from the synchronising thread
    const auto runEnded = [&] {
        for (const auto& args : spy)
            if (args.at(0).value<ObjMessage>().type() == OM_StartTimer)
                return true;
        return false;
    };
    ASSERT_TRUE(waitUntil(runEnded, 30000));

    // The demo account's resumes; other owners' are not its to synchronise.
    const QSet<QString> onServer = column(
        serverDb, u("SELECT id FROM resume WHERE owner_id = 'h0000000-0000-4000-8000-000000000001'"));
    ASSERT_FALSE(onServer.isEmpty());
    const QSet<QString> local = column(app.dir.filePath(u("qk_db_local.db")),
                                       u("SELECT id FROM JS_Resume WHERE del_flag='0'"));
    for (const QString& id : onServer)
        EXPECT_TRUE(local.contains(id)) << id.toStdString();

    // Asked again in the same process, the synchronisation runs to its end
    // and finds nothing left to fetch: the page keeps the first run's
    // result.
    int percent = 0;
    QString message;
    Obj_UserDataLoading::progressState(&percent, &message);
    const QString result = message;
    EXPECT_TRUE(result.startsWith(u("同步完成,此次一共同步了"))) << result.toStdString();
    spy.clear();
    QMetaObject::invokeMethod(sync, "ReLoad");
    ASSERT_TRUE(waitUntil(runEnded, 30000));
    Obj_UserDataLoading::progressState(&percent, &message);
    EXPECT_EQ(percent, 100);
    EXPECT_EQ(message, result);

    // A catalogue renamed here (kept for the platform), first alone, then
    // again while the platform renamed it later: the pass's ending on the
    // page and the tray name it, both names and the one kept.
    const QString spare = u("k5000000-0000-4000-8000-000000000007");
    QVector<TalentCatalogRecord> catalogs;
    ASSERT_EQ(0, center->getLocalTalentCatalogs(catalogs));
    auto here = std::find_if(catalogs.begin(), catalogs.end(),
                             [&](const TalentCatalogRecord& c) { return QString::fromStdString(c.id) == spare; });
    ASSERT_NE(here, catalogs.end());
    center->setLoginMode(LoginModeOffline);
    here->catalogName = "此处先改的名字";
    ASSERT_EQ(0, center->saveTalentCatalog(*here));
    center->setLoginMode(LoginModeOnline);
    // The platform renames the catalogue later than the change made here.
    const auto renameOnPlatform = [&](const QString& name, int minutesLater) {
        bool ok = false;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(u("QSQLITE"), u("e2e-platform"));
            db.setDatabaseName(serverDb);
            ok = db.open();
            QSqlQuery q(db);
            ok = ok
                 && q.prepare(u("UPDATE talent_catalog SET name = ?, "
                                "last_modify_time = datetime('now', 'localtime', ?) WHERE id = ?"));
            q.addBindValue(name);
            q.addBindValue(u("+%1 minute").arg(minutesLater));
            q.addBindValue(spare);
            ok = ok && q.exec() && q.numRowsAffected() == 1;
        }
        QSqlDatabase::removeDatabase(u("e2e-platform"));
        return ok;
    };
    // The tray tells what a pass says, once each.
    const auto poppedUp = [&](const QString& text) {
        QStringList naming;
        for (const auto& args : spy) {
            const ObjMessage sent = args.at(0).value<ObjMessage>();
            if (const TrayPopup* p = sent.data<TrayPopup>())
                if (p->lines.join(QLatin1Char('\n')).contains(text))
                    naming << p->lines.join(QLatin1Char('\n'));
        }
        return naming;
    };
    // Alone, with nothing met on the platform and no resume to fetch, the
    // change made here is said to have gone up.
    spy.clear();
    QMetaObject::invokeMethod(sync, "ReLoad");
    ASSERT_TRUE(waitUntil(runEnded, 30000));
    QStringList naming = poppedUp(u("此处保存的1项改动已与平台同步。"));
    ASSERT_EQ(naming.size(), 1) << naming.join(u(" | ")).toStdString();
    EXPECT_TRUE(naming[0].trimmed().startsWith(u("同步完成"))) << naming[0].toStdString();

    center->setLoginMode(LoginModeOffline);
    here->catalogName = "此处改的名字";
    ASSERT_EQ(0, center->saveTalentCatalog(*here));
    center->setLoginMode(LoginModeOnline);
    ASSERT_TRUE(renameOnPlatform(u("平台上改的名字"), 1));
    spy.clear();
    QMetaObject::invokeMethod(sync, "ReLoad");
    ASSERT_TRUE(waitUntil(runEnded, 30000));
    Obj_UserDataLoading::progressState(&percent, &message);
    EXPECT_EQ(percent, 100);
    for (const char* said : {"此处改的名字", "平台上改的名字", "现名「平台上改的名字」"})
        EXPECT_TRUE(message.contains(u(said))) << message.toStdString();
    // The tray tells it once, as the ending does: with the rule.
    naming = poppedUp(u("现名「平台上改的名字」"));
    ASSERT_EQ(naming.size(), 1) << naming.join(u(" | ")).toStdString();
    EXPECT_TRUE(naming[0].contains(u("保留较晚的改动,同一秒以平台为准"))) << naming[0].toStdString();

    // The same met by a pass that also failed (a resume the local file
    // refused): its ending's pop-up tells both, and nothing else tells it.
    here->catalogName = "此处又改的名字";
    center->setLoginMode(LoginModeOffline);
    ASSERT_EQ(0, center->saveTalentCatalog(*here));
    center->setLoginMode(LoginModeOnline);
    const QString refused = u("r5000000-0000-4000-8000-000000000030");
    const auto localExec = [&](const QString& sql) {
        bool ok = false;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(u("QSQLITE"), u("e2e-local"));
            db.setDatabaseName(app.dir.filePath(u("qk_db_local.db")));
            db.setConnectOptions(u("QSQLITE_BUSY_TIMEOUT=10000"));
            ok = db.open() && QSqlQuery(db).exec(sql);
        }
        QSqlDatabase::removeDatabase(u("e2e-local"));
        return ok;
    };
    ASSERT_TRUE(localExec(u("DELETE FROM JS_Resume WHERE id = '%1'").arg(refused)));
    ASSERT_TRUE(localExec(u("CREATE TRIGGER refuse_resume BEFORE INSERT ON JS_Resume WHEN NEW.id = '%1' "
                            "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                              .arg(refused)));
    ASSERT_TRUE(renameOnPlatform(u("平台上又改的名字"), 2));
    spy.clear();
    QMetaObject::invokeMethod(sync, "ReLoad");
    ASSERT_TRUE(waitUntil(runEnded, 30000));
    naming = poppedUp(u("现名「平台上又改的名字」"));
    ASSERT_EQ(naming.size(), 1) << naming.join(u(" | ")).toStdString();
    EXPECT_TRUE(naming[0].startsWith(u("同步未完成\n"))) << naming[0].toStdString();
    EXPECT_TRUE(naming[0].contains(u("保留较晚的改动,同一秒以平台为准"))) << naming[0].toStdString();
    ASSERT_TRUE(localExec(u("DROP TRIGGER refuse_resume")));

    window.shutdownWindow();
    center->setServiceCalls(nullptr);
    standin.stop();

    // A new client process (as after a log-out) logs the same account in
    // offline, with the server gone.
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u("QK_E2E_APP_DIR"), app.dir.path());
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {u("--gtest_filter=EndToEnd.OfflineLoginAfterAnOnlineOne")});
    ASSERT_TRUE(child.waitForFinished(60000));
    const QByteArray out = child.readAllStandardOutput();
    EXPECT_EQ(child.exitCode(), 0) << out.toStdString();
    EXPECT_TRUE(out.contains("[  PASSED  ] 1 test")) << out.toStdString();
}

TEST(EndToEnd, OfflineLoginAfterAnOnlineOne)
{
    const QString appDir = qEnvironmentVariable("QK_E2E_APP_DIR");
    if (appDir.isEmpty())
        GTEST_SKIP() << "run by the online test in a process of its own";
    platform::setAppDirOverride(appDir);
    initWidgetResources();
    installPageFactory();
    DataCenterOpt* center = DataCenterOpt::instance();
    ASSERT_TRUE(AppContext::instance().init());
    UpdateW::Seam::queueAnswer(0);
    queueDemoLogin("btnOutlineLogin");
    MsgBox::Seam::setAutoAnswer(4);
    MainWnd offline(nullptr);
    for (const MsgBoxRecord& box : MsgBox::shownBoxes())
        ADD_FAILURE() << "message: " << box.text.toStdString();
    ASSERT_EQ(offline.exitCode, -1);
    ASSERT_TRUE(waitUntil([&] { return offline.isVisible(); }, 60000));
    EXPECT_NE(center->getLoginMode(), 1);
    offline.shutdownWindow();
    MsgBox::Seam::clearAutoAnswer();
}
