#include "app/framework/HtmlWidgetModel.h"

#include "app/framework/PageContract.h"
#include "app/widgets/DesktopLooks.h"

#include "app/framework/AppContext.h"
#include "app/framework/HtmlWidget.h"
#include "app/framework/Obj_Base.h"
#include "app/widgets/NormalButton.h"

#include <QApplication>
#include <QDesktopWidget>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QVBoxLayout>

namespace {
QRect desktopRect()
{
    return QApplication::desktop()->geometry();
}

Obj_Base* firstPageObject(HtmlWidget* w)
{
    if (!w || w->pages.isEmpty())
        return nullptr;
    return w->pages.first()->pageObject;
}
} // namespace

HtmlWidgetModel::HtmlWidgetModel(const QString& viewKey, QWidget* parent) : QDialog(parent)
{
    if (viewKey == QLatin1String("chatRecord")) {
        border = 1;
        translucent = false;
    }
    const ViewAttrMap attrs = AppContext::instance().viewAttributes(viewKey);
    const int w = attrs.value(QStringLiteral("width")).toInt();
    const int h = attrs.value(QStringLiteral("height")).toInt();
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint);
    // Opaque on a desktop that does not compose translucent windows.
    translucent = translucent && desktopComposites();
    setAttribute(Qt::WA_TranslucentBackground, translucent);
    setAutoFillBackground(!translucent);
    if (w != 0 || h != 0) {
        requestedSize = QSize(w + 2 * border, h + 2 * border);
        resize(requestedSize);
        centerOnDesktop();
    } else {
        QScreen* screen = QGuiApplication::primaryScreen();
        const QRect avail = screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
        setGeometry(0, 0, avail.width(), avail.height());
    }
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(border, border, border, border);
    pageWidget = new HtmlWidget(viewKey, true, this);
    layout->addWidget(pageWidget);
    setWindowTitle(attrs.value(QStringLiteral("title")));
    closed = false;
}

HtmlWidgetModel::~HtmlWidgetModel()
{
    if (pageWidget)
        pageWidget->releasePages();
}

Obj_Base* HtmlWidgetModel::pageObject() const
{
    return firstPageObject(pageWidget);
}

void reportForeignViewKey(const QString& viewKey, const char* className)
{
    PageScripts::scriptError(
        QStringLiteral("view \"%1\" opened for %2 gives no %2").arg(viewKey, QString::fromLatin1(className)));
}

int HtmlWidgetModel::execPage()
{
    if (auto answer = Seam::take(this))
        return *answer;
    return exec();
}

void HtmlWidgetModel::centerOnDesktop()
{
    const QRect d = desktopRect();
    move((d.width() - width()) / 2, (d.height() - height()) / 2);
}

void HtmlWidgetModel::standAsNoticeOf(QWidget* window)
{
    if (noticeOf)
        noticeOf->removeEventFilter(this);
    noticeOf = window;
    if (noticeOf)
        noticeOf->installEventFilter(this);
}

bool HtmlWidgetModel::eventFilter(QObject* watched, QEvent* event)
{
    // The window was maximised, restored or moved under the notice: it
    // stands anew, above the window's pager.
    if (watched == noticeOf && isVisible() && !closed
        && (event->type() == QEvent::Resize || event->type() == QEvent::Move || event->type() == QEvent::Show)) {
        placeAsNotice();
        show();
    }
    return QDialog::eventFilter(watched, event);
}

void HtmlWidgetModel::placeAsNotice()
{
    const QSize size = frameGeometry().size();
    const QPoint at = noticePlace(this, size);
    move(at);
    setNoticeRest(this, QRect(at, size));
}

void HtmlWidgetModel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    path.addRect(border, border, width() - 2 * border, height() - 2 * border);
    painter.fillPath(path, QBrush(Qt::white));
    for (int i = 0; i < border; ++i) {
        QColor color(0, 0, 0, 150 + i * (-150 / border));
        painter.setPen(color);
        const int inset = border - i;
        painter.drawRect(inset, inset, width() - 2 * inset, height() - 2 * inset);
    }
}

void HtmlWidgetModel::ObjMsg(const ObjMessage& message)
{
    switch (message.type()) {
    case OM_MoveBy:
        if (const MoveBy* step = message.data<MoveBy>()) {
            const QRect d = desktopRect();
            const int x = pos().x() + step->dx;
            const int y = pos().y() + step->dy;
            if (x >= 0 && y >= 0 && x <= d.width() && y <= d.height())
                move(x, y);
        }
        return;
    case OM_Resize:
        if (const PageSize* page = message.data<PageSize>()) {
            if (page->width <= 2048) {
                requestedSize = QSize(page->width + 2 * border, page->height + 2 * border);
                resize(requestedSize);
                centerOnDesktop();
            }
        }
        return;
    case OM_Close: OnClose(); return;
    case OM_Minimize: showMinimized(); return;
    case OM_Hide: QDialog::hide(); return;
    case OM_CenterShow:
        // Brought up again by its page: open again, so its close works.
        closed = false;
        if (noticeOf)
            placeAsNotice();
        else
            centerOnDesktop();
        show();
        return;
    default: emit ObjMsgToW(message);
    }
}

void HtmlWidgetModel::OnClose()
{
    if (closed)
        return;
    closed = true;
    closingAsked = true;
    QDialog::close();
    closingAsked = false;
}

void HtmlWidgetModel::OnMin()
{
    showMinimized();
}

void HtmlWidgetModel::reject()
{
    // A close the page or the opener asked for (QDialog::close() comes
    // here too) is not questioned again.
    Obj_Base* obj = closingAsked ? nullptr : pageObject();
    if (obj && !obj->mayClose())
        return;
    QDialog::reject();
}

HtmlWidgetModelEx::HtmlWidgetModelEx(const QString& viewKey, QWidget* parent) : NormalMoveDlg(parent)
{
    attributes = AppContext::instance().viewAttributes(viewKey);
    pageWidth = attributes.value(QStringLiteral("width")).toInt();
    pageHeight = attributes.value(QStringLiteral("height")).toInt();
    if (attributes.value(QStringLiteral("type")) == QLatin1String("4")) {
        toolTipKind = true;
        dialogSize = QSize(pageWidth, pageHeight);
        resize(dialogSize);
        pageWidget = new HtmlWidget(viewKey, true, this);
        pageWidget->setGeometry(0, 0, pageWidth, pageHeight);
        setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);
        return;
    }
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint);
    setTranslucentWhenComposited(this);
    margin = 5;
    titleImage.load(QStringLiteral(":/img/html_dlg_title_bk.png"));
    closeButton = new NormalButton(
        QVector<QString>{QStringLiteral(":/img/html_dlg_close.png"), QStringLiteral(":/img/html_dlg_close_f.png")},
        QVector<int>{NormalButton::StateNormal, NormalButton::StatePressed}, tr("关闭"), this);
    connect(closeButton, &QPushButton::clicked, this, &HtmlWidgetModelEx::askClose);
    pageWidget = new HtmlWidget(viewKey, true, this);
    titleWidth = pageWidth;
    titleHeight = titleImage.height();
    dialogSize = QSize(pageWidth + 2 * margin, pageHeight + 2 * margin + titleHeight);
    closeButton->move(margin + pageWidth - closeButton->width(), margin + 1);
    pageWidget->setGeometry(margin, margin + titleHeight, pageWidth, pageHeight);
    resize(dialogSize);
    setWindowTitle(attributes.value(QStringLiteral("title")));
}

HtmlWidgetModelEx::~HtmlWidgetModelEx()
{
    if (pageWidget)
        pageWidget->releasePages();
}

Obj_Base* HtmlWidgetModelEx::pageObject() const
{
    return firstPageObject(pageWidget);
}

int HtmlWidgetModelEx::execPage()
{
    if (pageWidget)
        pageWidget->showPage(-1);
    if (auto answer = Seam::take(this))
        return *answer;
    return exec();
}

void HtmlWidgetModelEx::paintEvent(QPaintEvent*)
{
    if (toolTipKind)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    path.addRect(margin, margin, width() - 2 * margin, height() - 2 * margin);
    painter.fillPath(path, QBrush(Qt::white));
    for (int i = 0; i < margin; ++i) {
        painter.setPen(QColor(0, 0, 0, 120 + i * (-120 / margin)));
        const int inset = margin - i;
        painter.drawRect(inset, inset, width() - 2 * inset, height() - 2 * inset);
    }
    painter.drawPixmap(QRect(margin, margin, titleWidth, titleHeight), titleImage);
    // The view's title from ui.xml, so the band says which window this is.
    QFont captionFont(QStringLiteral("微软雅黑"), 10, 63);
    painter.setFont(captionFont);
    painter.setPen(Qt::black);
    painter.drawText(QRect(margin + 10, margin, titleWidth - 10, titleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     windowTitle());
}

void HtmlWidgetModelEx::ObjMsg(const ObjMessage& message)
{
    // Moved with the mouse, so no move, resize, hide or show requests.
    switch (message.type()) {
    case OM_Close: OnClose(); return;
    case OM_Minimize: showMinimized(); return;
    default: emit ObjMsgToW(message);
    }
}

void HtmlWidgetModelEx::OnClose()
{
    Obj_Base* obj = pageObject();
    if (obj && obj->isRunning())
        return; // the page may ask again once its work is done
    closingAsked = true;
    QDialog::close();
    closingAsked = false;
}

void HtmlWidgetModelEx::askClose()
{
    Obj_Base* obj = pageObject();
    if (obj && !obj->mayClose())
        return;
    OnClose();
}

void HtmlWidgetModelEx::reject()
{
    Obj_Base* obj = closingAsked ? nullptr : pageObject();
    if (obj && !obj->mayClose())
        return;
    QDialog::reject();
}

void HtmlWidgetModelEx::OnMin()
{
    showMinimized();
}
