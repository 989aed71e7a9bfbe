// An online login through the login window against the stand-in platform on
// loopback, the main window shown as the client shows it: the header has the
// platform's credits and message count, and no call to the user service is
// made on the GUI thread for them (the call layer logs each one it sees
// there).
#include "StandinAppSupport.h"

#include "app/framework/HtmlWidgetModel.h"
#include "app/framework/LoginWnd.h"
#include "app/framework/MainWnd.h"
#include "app/widgets/IconButton.h"
#include "app/widgets/StatusWidget.h"
#include "app/widgets/ToolWidget.h"
#include "app/widgets/UpdateW.h"
#include "data/center/DataCenterOpt.h"
#include "StandinProcess.h"
#include "tests/support/TestText.h"

#include <QLabel>
#include <QLineEdit>
#include <QMutex>
#include <QMutexLocker>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTimer>
#include <QUuid>
#include <gtest/gtest.h>

namespace {

// Every message logged while it lives (from any thread), passed on as well.
class LogCapture
{
public:
    LogCapture()
    {
        s_lines.clear();
        s_previous = qInstallMessageHandler(&LogCapture::handle);
    }
    ~LogCapture() { qInstallMessageHandler(s_previous); }
    QStringList lines() const
    {
        QMutexLocker lock(&s_lock);
        return s_lines;
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        {
            QMutexLocker lock(&s_lock);
            s_lines << text;
        }
        if (s_previous)
            s_previous(type, context, text);
    }
    inline static QMutex s_lock;
    inline static QStringList s_lines;
    inline static QtMessageHandler s_previous = nullptr;
};

// Runs statements on the stand-in's database; the first column of the last.
QString onPlatform(const QString& file, const QStringList& statements)
{
    const QString name = QUuid::createUuid().toString();
    QString out;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u("QSQLITE"), name);
        db.setDatabaseName(file);
        db.setConnectOptions(u("QSQLITE_BUSY_TIMEOUT=5000"));
        if (db.open()) {
            QSqlQuery q(db);
            for (const QString& sql : statements)
                if (!q.exec(sql))
                    ADD_FAILURE() << sql.toStdString();
            if (q.next())
                out = q.value(0).toString();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return out;
}

} // namespace

TEST(OnlineLoginThreads, TheHeaderHasThePlatformsFiguresWithNoUserServiceCallOnTheGuiThread)
{
    qk::test::StandinProcess standin;
    ASSERT_TRUE(standin.ok()) << standin.errorOutput().constData();
    // Figures the seed does not have, so that the header cannot show them
    // from anywhere but the platform.
    const QString hrId = u("h0000000-0000-4000-8000-000000000001");
    const QString unread = onPlatform(standin.databasePath(),
                                      {u("UPDATE account SET credits = 377 WHERE hr_user_id = '") + hrId + u("'"),
                                       u("UPDATE system_notice SET read_flag = '1' WHERE receive_account_id = '") + hrId
                                           + u("' AND id IN (SELECT id FROM system_notice WHERE receive_account_id = '")
                                           + hrId + u("' AND del_flag = '0' AND read_flag = '0' ORDER BY id LIMIT 1)"),
                                       u("SELECT count(*) FROM system_notice WHERE receive_account_id = '") + hrId
                                           + u("' AND del_flag = '0' AND read_flag = '0'")});
    ASSERT_GT(unread.toInt(), 0) << "the seeded account has unread system messages";

    StandinAppFolder app;
    ASSERT_NO_FATAL_FAILURE(app.layOut(standin.endpointSettings()));
    DataCenterOpt* center = DataCenterOpt::instance();
    // From the start: the start-up makes no platform call there either.
    LogCapture log;
    ASSERT_TRUE(AppContext::instance().init());

    UpdateW::Seam::queueAnswer(0);
    queueDemoLogin();
    MainWnd window(nullptr);
    ASSERT_EQ(window.exitCode, -1);
    ASSERT_TRUE(waitUntil([&] { return window.isVisible() && window.syncDialog; }, 60000));
    ASSERT_EQ(center->getLoginMode(), LoginModeOnline);
    ASSERT_NE(window.toolBar, nullptr);
    // Until the first status refresh (read off the GUI thread) has been
    // shown too: the figures stay.
    ASSERT_TRUE(waitUntil([&] { return window.shownMsgCount == unread; }, 60000)) << window.shownMsgCount.toStdString();
    AccountInfoWidget* panel = window.toolBar->accountPanel();
    EXPECT_TRUE(waitUntil([&] {
        return panel->balanceButton()->textLabel()->text() == u("377.00")
               && panel->messageButton()->textLabel()->text() == unread;
    })) << panel->balanceButton()->textLabel()->text().toStdString()
        << " / " << panel->messageButton()->textLabel()->text().toStdString() << " (platform: 377.00 / "
        << unread.toStdString() << ")";

    for (const QString& line : log.lines())
        EXPECT_FALSE(line.startsWith(u("service call on the GUI thread"))) << line.toStdString();

    QTimer::singleShot(0, &window, [&window] { window.shutdownWindow(); });
    QCoreApplication::exec();
    center->setServiceCalls(nullptr);
    standin.stop();
}
