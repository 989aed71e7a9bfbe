#include "app/framework/SysMsgWnd.h"

#include "app/widgets/DesktopLooks.h"
#include "app/framework/AppContext.h"
#include "app/framework/HtmlWidgetModel.h"

#include <QApplication>
#include <QCursor>
#include <QDesktopWidget>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>

bool SysMsgWnd::pointerHeld = false;

SysMsgWnd::SysMsgWnd(QWidget* parent) : QDialogEx(parent)
{
    setObjectName(QStringLiteral("SysMsgWnd"));
    setWindowModality(Qt::WindowModal);
    resize(320, 180);
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(false);
    textEdit = new QTextEdit(this);
    textEdit->setObjectName(QStringLiteral("textEdit"));
    textEdit->setGeometry(10, 28, 301, 111);
    textEdit->setReadOnly(true);
    closeButton = new QPushButton(this);
    closeButton->setObjectName(QStringLiteral("pushButton"));
    closeButton->setGeometry(283, 8, 20, 15);
    closeButton->setCursor(Qt::PointingHandCursor);
    closeButton->setIcon(QIcon(QStringLiteral(":/img/showMsg_close.png")));
    closeButton->setIconSize(QSize(20, 15));
    // The white × on the title band, not on a button face of its own.
    closeButton->setFlat(true);
    closeButton->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; }"));
    closeButton->setAutoDefault(false);
    closeButton->setDefault(false);
    lookButton = new QPushButton(QString::fromUtf8("查看"), this);
    lookButton->setObjectName(QStringLiteral("pushButton_2"));
    lookButton->setGeometry(250, 145, 60, 20);
    lookButton->setCursor(Qt::PointingHandCursor);
    connect(closeButton, &QPushButton::clicked, this, &SysMsgWnd::OnClose);
    connect(lookButton, &QPushButton::clicked, this, &SysMsgWnd::OnLook);
    connect(&slideTimer, &QTimer::timeout, this, &SysMsgWnd::OnMove);
    connect(&fadeTimer, &QTimer::timeout, this, &SysMsgWnd::OnAlp);
    connect(&stayTimer, &QTimer::timeout, this, &SysMsgWnd::OnStay);
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setTranslucentWhenComposited(this);
    background.load(QStringLiteral(":/img/showMsg_bk.png"));
    textEdit->setStyleSheet(QStringLiteral("border-color: #333333;border: 0px solid #333333;"));
}

void SysMsgWnd::addMessage(const SysMsgRecord& record)
{
    messages.append(record);
    textEdit->setPlainText(record.text);
    slideTimer.stop();
    fadeTimer.stop();
    stayTimer.stop();
    opacity = 1.0;
    stayTicks = 10;
    slideOffset = 0;
    setWindowOpacity(1.0);
    // Above the main window's pager and the other notices.
    const QPoint rest = noticePlace(this, size());
    restX = rest.x();
    restY = rest.y();
    setNoticeRest(this, QRect(rest, size()));
    move(restX, restY + height());
    show();
    slideTimer.start(5);
}

void SysMsgWnd::OnMove()
{
    ++slideOffset;
    // Towards where it rests now (it may have waited for room elsewhere).
    const QPoint rest = noticeRest(this).topLeft();
    restX = rest.x();
    restY = rest.y();
    move(restX, restY + height() - slideOffset);
    if (slideOffset > height() - 1) {
        slideTimer.stop();
        stayTimer.start(1000);
    }
}

bool SysMsgWnd::pointerOver() const
{
    // Asked of the pointer itself: its arrival may not have been told yet,
    // or never (the notice slid up under it).
    return isVisible() && frameGeometry().contains(QCursor::pos());
}

void SysMsgWnd::OnStay()
{
    // Its ten seconds count once it is in sight.
    if (isNoticeWaiting(this))
        return;
    if (--stayTicks <= 0) {
        // A click meant for it must not land on what lies behind it.
        if (pointerOver()) {
            stayTicks = 1;
            return;
        }
        stayTimer.stop();
        fadeTimer.start(250);
    }
}

void SysMsgWnd::OnAlp()
{
    if (pointerOver()) {
        fadeTimer.stop();
        opacity = 1.0;
        setWindowOpacity(1.0);
        stayTicks = 1;
        stayTimer.start(1000);
        return;
    }
    opacity -= double(0.1f);
    if (opacity <= 0) {
        fadeTimer.stop();
        hide();
    } else {
        setWindowOpacity(opacity);
    }
}

void SysMsgWnd::OnClose()
{
    hide();
}

void SysMsgWnd::OnLook()
{
    if (messages.isEmpty())
        return;
    const SysMsgRecord record = messages.last();
    if (record.kind == 1) {
        hide();
        if (const auto& open = AppContext::instance().openRecommendation)
            open(record.extra);
    } else if (record.kind == 2) {
        hide();
        emit msgClicked(OM_ViewCanShare);
    }
}

void SysMsgWnd::enterEvent(QEvent*)
{
    if (stayTimer.isActive()) {
        pointerHeld = true;
        stayTimer.stop();
    } else if (fadeTimer.isActive()) {
        pointerHeld = true;
        opacity = 1.0;
        setWindowOpacity(1.0);
        fadeTimer.stop();
    }
}

void SysMsgWnd::leaveEvent(QEvent*)
{
    if (pointerHeld) {
        stayTicks = 10;
        stayTimer.start(1000);
    }
    pointerHeld = false;
}

void SysMsgWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(rect(), background);
}
