#include "pages/social/ZQConn.h"

#include "app/framework/AppContext.h"
#include "app/framework/FormatStr.h"
#include "app/framework/PageContract.h"
#include "convert/LoginUserRecord.h"
#include "data/center/DataCenterOpt.h"
#include "pages/social/Obj_Social.h"
#include "platform/AppDir.h"

#include <QAction>
#include <QApplication>
#include <QDebug>
#include <QDesktopWidget>
#include <QMenu>
#include <QElapsedTimer>
#include <QDateTime>
#include <QPainter>
#include <QSslSocket>
#include <QTcpSocket>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebFrame>
#include <QWebPage>
#include <QWebView>

#include <algorithm>
#include <memory>

namespace {

QString setting(const char* key)
{
    return DataCenterOpt::instance()->getConfigValue(QString::fromLatin1(key));
}

} // namespace

ZQConn::ZQConn(const QString& viewKey, int width, int height, QObject* page) : QDialog(nullptr), pageObject(page)
{
    if (pageObject)
        connect(pageObject, SIGNAL(ObjMsg(ObjMessage)), this, SLOT(ObjMsg(ObjMessage)));
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint);
    pageSize = QSize(width + 4, height + 4);
    resize(pageSize);
    centre();

    auto* layout = new QVBoxLayout;
    layout->setSpacing(0);
    layout->setContentsMargins(2, 2, 2, 2);

    view = new QWebView;
    PageScripts::watch(view->page());
    connect(view->page()->mainFrame(), &QWebFrame::javaScriptWindowObjectCleared, this,
            &ZQConn::populateJavaScriptWindowObject);
    connect(view->page()->mainFrame(), &QWebFrame::loadFinished, this, &ZQConn::LoadFinished);
    view->setObjectName(QStringLiteral("webView2"));
    view->setAcceptDrops(false);
    view->setLayoutDirection(Qt::LeftToRight);
    view->setAutoFillBackground(false);
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    QAction* copy = view->pageAction(QWebPage::Copy);
    copy->setShortcut(QKeySequence::Copy);
    view->addAction(copy);
    // A message's text, once selected, is copied with Ctrl+C or the menu.
    connect(view, &QWidget::customContextMenuRequested, this, [this, copy](const QPoint& at) {
        if (view->page()->selectedText().isEmpty())
            return;
        QMenu menu(view);
        connect(menu.addAction(QStringLiteral("复制")), &QAction::triggered, copy, &QAction::trigger);
        menu.exec(view->mapToGlobal(at));
    });
    view->load(QUrl::fromLocalFile(platform::appDirPath() + QStringLiteral("/html/")
                                   + AppContext::instance().viewHtml(viewKey)));
    view->setVisible(true);
    layout->addWidget(view);
    setLayout(layout);
    // Named as its view is (what a task bar shows), not by its key.
    const QString title = AppContext::instance().viewAttributes(viewKey).value(QStringLiteral("title"));
    setWindowTitle(title.isEmpty() ? QString::fromUtf8("聊天") : title);
    // The program quits: the session ends while the event loop still runs.
    connect(qApp, &QCoreApplication::aboutToQuit, this, &ZQConn::endSession);
}

int ZQConn::endSessionWaitMs = 1500;

ZQConn::~ZQConn()
{
    endSession();
    PageScripts::retire(view->page(), this);
}

void ZQConn::endSession()
{
    if (sessionEnded)
        return;
    sessionEnded = true;
    loggedIn = false;
    // The page's client ends its session before the page goes (its request
    // leaves now, not after): messages then wait on the server. A server
    // that does not answer holds up no logout or quit for long: it ends the
    // session itself a little later.
    // A page that has not loaded (yet) has no session to end.
    const QString body = view->page()
                             ->mainFrame()
                             ->evaluateJavaScript(QStringLiteral("(function () { try { return ")
                                                  + Obj_Base::pageCallText(Obj_Social::contract.endSessionRequest, {})
                                                  + QStringLiteral("; } catch (e) { return ''; } })()"))
                             .toString();
    const QUrl url(setting("chatServerUrl"));
    const bool secure = url.scheme() == QLatin1String("https");
    if (body.isEmpty() || !url.isValid() || url.host().isEmpty() || (url.scheme() != QLatin1String("http") && !secure))
        return;
    // A blocking exchange on a socket of this thread: no event loop runs
    // inside the destructor, and no network thread holds anything of this
    // request once it returns.
    const quint16 port = quint16(url.port(secure ? 443 : 80));
    std::unique_ptr<QTcpSocket> socket(secure ? new QSslSocket : new QTcpSocket);
    QElapsedTimer clock;
    clock.start();
    const auto left = [&clock] { return int(std::max<qint64>(1, endSessionWaitMs - clock.elapsed())); };
    if (secure)
        static_cast<QSslSocket*>(socket.get())->connectToHostEncrypted(url.host(), port);
    else
        socket->connectToHost(url.host(), port);
    if (!socket->waitForConnected(left())
        || (secure && !static_cast<QSslSocket*>(socket.get())->waitForEncrypted(left()))) {
        socket->abort();
        return;
    }
    const QByteArray content = body.toUtf8();
    QByteArray target = url.path(QUrl::FullyEncoded).toUtf8();
    if (target.isEmpty())
        target = "/";
    if (url.hasQuery())
        target += '?' + url.query(QUrl::FullyEncoded).toUtf8();
    const QByteArray host = url.adjusted(QUrl::RemoveUserInfo).authority(QUrl::FullyEncoded).toUtf8();
    socket->write("POST " + target + " HTTP/1.1\r\nHost: " + host
                  + "\r\nContent-Type: text/xml; charset=utf-8\r\nContent-Length: " + QByteArray::number(content.size())
                  + "\r\nConnection: close\r\n\r\n" + content);
    while (socket->bytesToWrite() > 0 && clock.elapsed() < endSessionWaitMs && socket->waitForBytesWritten(left())) {
    }
    // The server's first answer bytes say it took the request.
    if (socket->bytesToWrite() == 0)
        socket->waitForReadyRead(left());
    socket->abort();
}

void ZQConn::centre()
{
    const QRect desk = QApplication::desktop()->geometry();
    move((desk.width() - width()) / 2, (desk.height() - height()) / 2);
}

void ZQConn::populateJavaScriptWindowObject()
{
    if (view && pageObject)
        view->page()->mainFrame()->addToJavaScriptWindowObject(QStringLiteral("chatDialog"), pageObject);
}

void ZQConn::LoadFinished(bool ok)
{
    // A page that did not load (cut off as its window went) has no client
    // to log in.
    if (!ok)
        return;
    QString state = DataCenterOpt::instance()->getPersonalConfig(QStringLiteral("zq_default_state"));
    if (state.isEmpty())
        state = QStringLiteral("0");
    if (state == QLatin1String("0"))
        OnLogin();
}

void ZQConn::ObjMsg(const ObjMessage& message)
{
    switch (message.type()) {
    case OM_MoveBy:
        if (const MoveBy* step = message.data<MoveBy>()) {
            if (step->dx <= 3000)
                move(pos() + QPoint(step->dx, step->dy));
        }
        break;
    case OM_Close: OnClose(); break;
    case OM_Minimize: OnMin(); break;
    case OM_Hide: hide(); break;
    case OM_CenterShow: centre(); break;
    default: break;
    }
}

void ZQConn::OnClose()
{
    hide();
}

void ZQConn::OnMin()
{
    showMinimized();
}

void ZQConn::OnLogin()
{
    if (loggedIn)
        return;
    sessionEnded = false;
    QWebFrame* frame = view->page()->mainFrame();
    const Obj_Social::Contract& page = Obj_Social::contract;
    PageScripts::evaluate(frame, Obj_Base::pageCallText(page.setServiceUrl, {setting("TransferToMp3")}));
    const LoginUserRecord* user = DataCenterOpt::instance()->loginUserRecord();
    if (!user)
        return;
    // Where the page's XMPP client finds the chat server.
    PageScripts::evaluate(
        frame, Obj_Base::pageCallText(page.setChatServer, {setting("chatServerUrl"), setting("chatDomain")}));
    // The chat's times read by the platform's clock, as every other time:
    // how far its wall clock is ahead of UTC now.
    QDateTime platform = DataCenterOpt::instance()->platformNow();
    platform.setTimeSpec(Qt::UTC);
    PageScripts::evaluate(
        frame,
        Obj_Base::pageCallText(page.setClock, {QString::number(QDateTime::currentDateTimeUtc().secsTo(platform))}));
    // Each login has its own chat credential from the platform. Not through
    // the page-script road: its error report quotes the script, and this
    // one holds the credential.
    const QString login = Obj_Base::pageCallText(
        page.login, {QString::fromStdString(user->user.id), QString::fromStdString(user->user.chatToken),
                     setting("appKey"), setting("clientId"), setting("clientSecret")});
    frame->evaluateJavaScript(QStringLiteral("try{") + login + QStringLiteral("}catch(e){}"));
    loggedIn = true;
    qDebug() << "zq login";
}

void ZQConn::OnLogout()
{
    if (!loggedIn)
        return;
    PageScripts::evaluate(view->page()->mainFrame(), Obj_Base::pageCallText(Obj_Social::contract.logout, {}));
    loggedIn = false;
    qDebug() << "zq logout";
}

void ZQConn::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int w = width();
    const int h = height();
    p.fillRect(QRect(2, 2, w - 4, h - 4), Qt::white);
    p.setPen(QPen(QColor(0, 0, 0, 150), 1));
    p.drawRect(QRect(2, 2, w - 4, h - 4));
    p.setPen(QPen(QColor(0, 0, 0, 100), 1));
    p.drawRect(QRect(1, 1, w - 2, h - 2));
}
