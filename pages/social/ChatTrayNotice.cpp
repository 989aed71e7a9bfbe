/*
 * Draws attention to waiting chat messages with two timers: one alternates the tray picture with
 * an empty icon, the other polls the cursor and brings up the pop-up once it is over the icon.
 * start() sets both going and stop() ends both.
 */
#include "pages/social/ChatTrayNotice.h"

#include "pages/social/MsgWnd.h"

#include <QCursor>
#include <QDebug>
#include <QIcon>
#include <QTextDocument>

bool ChatTrayNotice::blinkPhase = true;

ChatTrayNotice::ChatTrayNotice(MsgWnd& popup) : msgShow(popup)
{
    trayIcon = new QSystemTrayIcon(this);
    connect(&blinkTimer, &QTimer::timeout, this, &ChatTrayNotice::OnTrayShow);
    connect(&mouseCheckTimer, &QTimer::timeout, this, &ChatTrayNotice::OnMouseCheck);
    connect(trayIcon, &QSystemTrayIcon::activated, this, &ChatTrayNotice::TrayIconActivated);
}

void ChatTrayNotice::start(const QString& path, const QString& tip)
{
    trayIconPath = path;
    // The tip names a sender or a group as written: one that Qt would take
    // for markup is shown as the text it is.
    trayIcon->setToolTip(Qt::mightBeRichText(tip) ? Qt::convertFromPlainText(tip) : tip);
    blinkTimer.start(500);
    mouseCheckTimer.start(100);
}

void ChatTrayNotice::stop()
{
    trayIcon->hide();
    // A blink left running would make the icon visible again at its next tick.
    blinkTimer.stop();
    mouseCheckTimer.stop();
}

void ChatTrayNotice::OnTrayShow()
{
    trayIcon->setIcon(blinkPhase ? QIcon() : QIcon(trayIconPath));
    trayIcon->setVisible(true);
    blinkPhase = !blinkPhase;
}

void ChatTrayNotice::OnMouseCheck()
{
    if (trayIcon->geometry().contains(QCursor::pos())) {
        // Stopped before showing, so that a pop-up the user closes is not reopened 100 ms later;
        // the next start() arms the check again.
        mouseCheckTimer.stop();
        qDebug() << "mouse enter";
        msgShow.showIfHidden();
    }
}

void ChatTrayNotice::TrayIconActivated(QSystemTrayIcon::ActivationReason reason)
{
    if (reason == QSystemTrayIcon::DoubleClick)
        msgShow.openNewest();
}
