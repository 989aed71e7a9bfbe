/*
 * Two widgets: a status strip with version, notice and connection state, and an account panel with
 * a picture and three buttons. The strip starts in the connecting state and changes through
 * NetStatusChange and VersionChange. In the panel, the three buttons are told apart by the string
 * that Clicked carries, and setPhoto falls back to a default picture. fitTexts measures the
 * buttons as they stand, so it belongs after a text change.
 */
#include "app/widgets/StatusWidget.h"
#include "app/widgets/IconButton.h"
#include "app/widgets/QLabelEx.h"
#include "app/widgets/WidgetResources.h"

#include <QDateTime>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QFontMetrics>
#include <QLabel>
#include <QPixmap>

#include <algorithm>

namespace {
void setTextColor(QWidget* w, const QColor& c)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, c);
    w->setPalette(pal);
}
} // namespace

StatusWidget::StatusWidget(QWidget* parent) : QWidget(parent)
{
    initWidgetResources();
    // Dark on the light foot of the window's background (at least 4.5:1).
    const QColor text(30, 45, 70);
    m_version = new QLabel(tr("版本号:%1").arg(QStringLiteral("1.0.0.1")));
    setTextColor(m_version, text);
    m_notice = new QLabelEx(QString());
    setTextColor(m_notice, Qt::black);
    m_netIcon = QStringLiteral(":/img/unconnect.png");
    // As wide as its longest state's text, which shows whole.
    int widest = 0;
    // The list holds the first text and each one NetStatusChange can set. A new state has to be
    // added here as well, or its text may not fit.
    const QFontMetrics metrics(font());
    for (const QString& state : {tr("正在连接..."), tr("已连接服务器"), tr("未连接服务器"), tr("网络不稳定"),
                                 tr("账号在别处登录"), tr("账号已停用"), tr("密码已在别处修改")})
        widest = std::max(widest, metrics.horizontalAdvance(state));
    const int iconWidth = QPixmap(m_netIcon).width();
    // With an icon of 16 and a text of 90 the width is 16 + 5 + 90 + 4 = 115; a text of 60 gives
    // 85, and the minimum of 100 holds.
    m_net = new IconButton(m_netIcon, tr("正在连接..."), QSize(std::max(100, iconWidth + 5 + widest + 4), 20), false,
                           text);

    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(10);
    layout->setContentsMargins(10, 0, 8, 2);
    layout->addWidget(m_version);
    layout->addWidget(m_notice);
    layout->addStretch();
    layout->addWidget(m_net, 0, Qt::AlignCenter);
    setFixedHeight(20);
}

void StatusWidget::NetStatusChange(uint netStatus)
{
    QString icon;
    QString text;
    switch (netStatus) {
    case 0:
        icon = QStringLiteral(":/img/connect.png");
        text = tr("已连接服务器");
        break;
    case 1:
        icon = QStringLiteral(":/img/unconnect.png");
        text = tr("未连接服务器");
        break;
    case 2:
        icon = QStringLiteral(":/img/unconnect.png");
        text = tr("网络不稳定");
        break;
    case 3:
        icon = QStringLiteral(":/img/unconnect.png");
        text = tr("账号在别处登录");
        break;
    case 4:
        icon = QStringLiteral(":/img/unconnect.png");
        text = tr("账号已停用");
        break;
    case 5:
        icon = QStringLiteral(":/img/unconnect.png");
        text = tr("密码已在别处修改");
        break;
    // An unknown code leaves the last state on show.
    default: return;
    }
    // The same state again paints nothing.
    if (m_netIcon == icon && m_net->textLabel()->text() == text)
        return;
    // Codes 1 to 5 share an icon, so the check above compares the text too; m_netIcon has to
    // follow the shown icon for that check to work.
    m_netIcon = icon;
    m_net->setIcon(icon);
    m_net->setText(text);
}

void StatusWidget::VersionChange(const QString& strVersion)
{
    // Built by concatenation so that a version text holding "%" stays as it is.
    m_version->setText(tr("版本号:") + strVersion);
}

AccountInfoWidget::AccountInfoWidget(QWidget* parent) : QWidget(parent)
{
    initWidgetResources();
    auto* grid = new QGridLayout(this);
    grid->setSpacing(0);
    grid->setContentsMargins(2, 0, 0, 0);

    m_head = new QLabelEx();
    // An empty path loads the default picture, so the label has a picture from the start.
    setPhoto(QString());
    connect(m_head, &QLabelEx::clicked, this, &AccountInfoWidget::HeadClicked);

    const QSize size(80, 20);
    m_baseInfo = new IconButton(QStringLiteral(":/img/baseinfo.png"), tr("正在加载..."), size, true, Qt::white);
    m_baseInfo->setIconToolTip(tr("点击编辑基本资料"));
    m_balance = new IconButton(QStringLiteral(":/img/acPoint.png"), QStringLiteral("0.00"), size, true, Qt::white);
    m_balance->setIconToolTip(tr("点击查看资源点余额"));
    m_message = new IconButton(QStringLiteral(":/img/msg.png"), QStringLiteral("0"), size, true, Qt::white);
    m_message->setIconToolTip(tr("点击查看系统消息"));
    connect(m_baseInfo, &IconButton::clicked, this, &AccountInfoWidget::BaseInfoClicked);
    connect(m_balance, &IconButton::clicked, this, &AccountInfoWidget::MirtClicked);
    connect(m_message, &IconButton::clicked, this, &AccountInfoWidget::SysMsgClicked);

    grid->addWidget(m_head, 0, 0, 3, 1, Qt::AlignCenter);
    grid->addWidget(m_baseInfo, 0, 1);
    grid->addWidget(m_balance, 1, 1);
    grid->addWidget(m_message, 2, 1);
    setFixedSize(170, 80);
}

void AccountInfoWidget::fitTexts()
{
    const int widest = std::max({m_baseInfo->width(), m_balance->width(), m_message->width()});
    // A wider text (「500.00(上次)」) widens the panel by what it adds, so the
    // picture keeps the room it has beside the usual 80-pixel texts.
    const int fixed = contentsMargins().left() + layout()->contentsMargins().left() + m_head->sizeHint().width();
    // With fixed at 67, room is 170 - 67 - 80 = 23. A widest button of 120 then gives 67 + 120 +
    // 23 = 210, while one of 80 gives the usual 170.
    const int room = std::max(0, 170 - fixed - 80);
    setFixedWidth(std::max(170, fixed + widest + room));
}

void AccountInfoWidget::setPhoto(const QString& path)
{
    const QFileInfo info(path);
    // An empty path and a missing file both end at the default picture, with size -1 and time 0 in
    // the key below.
    const QString file = (path.isEmpty() || !info.exists()) ? QStringLiteral(":/img/defaulthead.png") : path;
    // The picture shown already is not read and scaled again; a new one
    // saved under the same name is.
    const QString shown = file + QLatin1Char('|') + QString::number(info.exists() ? info.size() : -1) + QLatin1Char('|')
                          + QString::number(info.exists() ? info.lastModified().toMSecsSinceEpoch() : 0);
    if (shown == m_shownPhoto)
        return;
    // The key is stored before loading, so a file that is not a picture is not read again until
    // its size or time changes.
    m_shownPhoto = shown;
    QPixmap pm(file);
    if (pm.isNull()) // a file that is there but not a picture
        pm = QPixmap(QStringLiteral(":/img/defaulthead.png"));
    // The picture is stretched to 65 x 65 whatever its proportions, so the panel's layout does not
    // depend on it.
    m_head->setPixmap(pm.scaled(65, 65, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

void AccountInfoWidget::BaseInfoClicked()
{
    // The string is what tells a receiver of Clicked which button was pressed.
    emit Clicked(QStringLiteral("baseInfo"));
}
void AccountInfoWidget::MirtClicked()
{
    emit Clicked(QStringLiteral("mirt"));
}
void AccountInfoWidget::SysMsgClicked()
{
    emit Clicked(QStringLiteral("systemMsg"));
}
