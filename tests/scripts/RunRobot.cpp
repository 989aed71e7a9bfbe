// A user at the client that the run command starts, for the run command's
// test: a Qt plugin (QT_PLUGIN_PATH, QT_QPA_GENERIC_PLUGINS=qkrobot) that
// every client of the run loads. In each client it logs in through the
// login window, waits for the main window, and then logs out (the first
// client) or exits (the next). It answers each message box with its first
// button and writes what it did and every message it saw, one line each,
// to "robot.log" in QK_ROBOT_DIR. A client that gets nowhere ends itself.
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGenericPlugin>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextStream>
#include <QTimer>
#include <QWidget>

namespace {

QString className(const QObject* o)
{
    return QString::fromLatin1(o->metaObject()->className());
}

QWidget* shown(const char* name)
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && className(w) == QLatin1String(name))
            return w;
    }
    return nullptr;
}

class Robot : public QObject
{
public:
    Robot()
    {
        m_log = QDir(qEnvironmentVariable("QK_ROBOT_DIR")).filePath(QStringLiteral("robot.log"));
        m_clock.start();
        auto* timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, [this] { step(); });
        timer->start(200);
        write(QStringLiteral("start"));
    }

private:
    enum class Phase { Login, Main, Done };

    void write(const QString& what)
    {
        QFile f(m_log);
        if (f.open(QIODevice::Append | QIODevice::Text))
            QTextStream(&f) << QCoreApplication::applicationPid() << ' ' << what << '\n';
    }
    int count(const QString& what) const
    {
        QFile f(m_log);
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
            return 0;
        int n = 0;
        for (const QByteArray& line : f.readAll().split('\n'))
            n += line.endsWith(' ' + what.toUtf8()) ? 1 : 0;
        return n;
    }

    void step()
    {
        if (answerBoxes())
            return;
        if (m_clock.elapsed() > 90000) {
            write(QStringLiteral("gave up"));
            QCoreApplication::exit(3);
            return;
        }
        switch (m_phase) {
        case Phase::Login:
            if (QWidget* login = shown("LoginWnd")) {
                auto* user = login->findChild<QLineEdit*>(QStringLiteral("txtUsername"));
                auto* password = login->findChild<QLineEdit*>(QStringLiteral("txtPwd"));
                auto* button = login->findChild<QPushButton*>(QStringLiteral("btnOnlineLogin"));
                if (!user || !password || !button)
                    return;
                user->selectAll();
                QTest::keyClicks(user, QStringLiteral("hr_demo"));
                password->selectAll();
                QTest::keyClicks(password, QStringLiteral("demo1234"));
                write(QStringLiteral("login"));
                QTest::mouseClick(button, Qt::LeftButton);
                m_phase = Phase::Main;
            }
            break;
        case Phase::Main:
            if (QWidget* main = shown("MainWnd")) {
                if (!m_mainSince.isValid()) {
                    m_mainSince.start();
                    write(QStringLiteral("main"));
                    return;
                }
                // A moment for the pages to load, as a person would take.
                if (m_mainSince.elapsed() < 3000)
                    return;
                m_phase = Phase::Done;
                const bool first = count(QStringLiteral("main")) == 1;
                write(first ? QStringLiteral("logout") : QStringLiteral("exit"));
                QMetaObject::invokeMethod(main, first ? "OnLogOut" : "OnClose", Qt::QueuedConnection);
            } else if (!shown("LoginWnd") && m_clock.elapsed() > 60000) {
                write(QStringLiteral("no main window"));
                QCoreApplication::exit(3);
            }
            break;
        case Phase::Done: break;
        }
    }

    // Message boxes: what they say is written down, and the first button
    // (是, 确定) answers them.
    bool answerBoxes()
    {
        QWidget* box = shown("MsgBox");
        if (!box)
            return false;
        if (m_lastBox == box)
            return true;
        m_lastBox = box;
        QStringList texts;
        for (QLabel* label : box->findChildren<QLabel*>())
            if (!label->text().trimmed().isEmpty())
                texts << label->text().simplified();
        write(QStringLiteral("box ") + texts.join(QLatin1Char('|')));
        for (QPushButton* button : box->findChildren<QPushButton*>()) {
            if (className(button) == QLatin1String("NormalButtonEx")) {
                QPointer<QPushButton> target(button);
                QTimer::singleShot(300, this, [target] {
                    if (target)
                        QTest::mouseClick(target, Qt::LeftButton);
                });
                break;
            }
        }
        return true;
    }

    QString m_log;
    QElapsedTimer m_clock;
    QElapsedTimer m_mainSince;
    Phase m_phase = Phase::Login;
    QPointer<QWidget> m_lastBox; // answered already
};

class RobotPlugin : public QGenericPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "robot.json")
public:
    QObject* create(const QString& key, const QString&) override
    {
        // The client only; other Qt programs of the run pass by.
        if (key.compare(QLatin1String("qkrobot"), Qt::CaseInsensitive) != 0
            || QFileInfo(QCoreApplication::applicationFilePath()).fileName() != QLatin1String("Main"))
            return nullptr;
        // Once the application object runs its loop.
        QTimer::singleShot(0, qApp, [] { new Robot; });
        return nullptr;
    }
};

} // namespace

#include "RunRobot.moc"
