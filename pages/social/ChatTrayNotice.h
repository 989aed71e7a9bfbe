#pragma once
#include <QObject>
#include <QString>
#include <QSystemTrayIcon>
#include <QTimer>

class MsgWnd;

// The tray icon's notice of what waits in the chat pop-up: the picture
// blinks in the tray, the pop-up shows once the cursor is on the icon, and
// a double click opens the newest.
class ChatTrayNotice : public QObject
{
    Q_OBJECT
public:
    explicit ChatTrayNotice(MsgWnd& popup);

    QSystemTrayIcon* icon() const { return trayIcon; }
    bool on() const { return blinkTimer.isActive(); }
    // The blink and the check for the cursor.
    QTimer& blink() { return blinkTimer; }
    QTimer& mouseCheck() { return mouseCheckTimer; }

    // Blinks path's picture with the tip until stop().
    void start(const QString& path, const QString& tip);
    void stop();
    // The icon leaves the tray (the window goes).
    void hide() { trayIcon->hide(); }

private:
    void OnTrayShow();
    void OnMouseCheck();
    void TrayIconActivated(QSystemTrayIcon::ActivationReason reason);

    MsgWnd& msgShow;
    QSystemTrayIcon* trayIcon = nullptr;
    QTimer blinkTimer;
    QTimer mouseCheckTimer;
    QString trayIconPath;

    // The next notice goes on from the phase the last one ended in.
    static bool blinkPhase;
};
