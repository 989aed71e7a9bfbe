/*
 * Drives the title, status, account, tool, tab and tooltip widgets with synthetic Qt events and
 * checks their signals, geometry and rendered images. Tests that need a registry use a fixture
 * that writes ini/ui.xml to a temporary app folder and loads it into the shared AppContext. Tool
 * and tab bars take their entries from there when constructed, so a changed registry has to be
 * written and loaded before the bar is built. The group member test also logs in through the
 * shared DataCenterOpt with fake service calls, and detaches them again at its end.
 */
#include "app/framework/AppContext.h"
#include "app/framework/HtmlWidget.h"
#include "app/framework/Obj_Base.h"
#include "app/widgets/IconButton.h"
#include "app/widgets/NormalButton.h"
#include "app/widgets/QLabelEx.h"
#include "app/widgets/StatusWidget.h"
#include "app/framework/TabWidget.h"
#include "app/widgets/TitleWidget.h"
#include "app/widgets/DesktopLooks.h"
#include "app/widgets/ToolTips.h"
#include "app/widgets/ToolWidget.h"
#include "tests/support/TempAppDir.h"
#include "data/center/DataCenterOpt.h"
#include "tests/data/center/FakeCalls.h"

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QVector>
#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <algorithm>
#include <cmath>

namespace {

// Delivers the event straight to the widget, without hit testing, so the position may lie outside
// it. As in Qt, button is the one that caused the event and held is the state after it: a move
// passes NoButton as button, and the release of the last button passes NoButton as held.
void sendMouse(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent e(type, pos, w->mapToGlobal(pos), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Lets a test change the hover state without moving the real pointer.
void sendEnterLeave(QWidget* w, QEvent::Type type)
{
    QEvent e(type);
    QApplication::sendEvent(w, &e);
}

// Cuts one frame from a strip of equally wide frames laid side by side: index 2 at width 34 starts
// at x = 68. The image is converted to the same format as in shownFrame, so that a comparison
// turns on pixels and not on how they are stored.
QImage frameOf(const QString& strip, int index, int frameWidth)
{
    return QPixmap(strip).copy(index * frameWidth, 0, frameWidth, 18).toImage().convertToFormat(QImage::Format_ARGB32);
}

QImage shownFrame(const NormalButton* b)
{
    return b->currentPixmap().toImage().convertToFormat(QImage::Format_ARGB32);
}

TEST(TitleWidgetTest, ButtonsSignalsAndMaxState)
{
    TitleWidget bar;
    EXPECT_EQ(bar.height(), 25);
    EXPECT_EQ(bar.minButton()->size(), QSize(33, 18));
    EXPECT_EQ(bar.maxButton()->size(), QSize(34, 18));
    EXPECT_EQ(bar.closeButton()->size(), QSize(46, 18));
    EXPECT_EQ(bar.closeButton()->toolTip(), QStringLiteral("关闭"));

    QSignalSpy min(&bar, &TitleWidget::OnMin), max(&bar, &TitleWidget::OnMax), close(&bar, &TitleWidget::OnClose);
    QTest::mouseClick(bar.closeButton(), Qt::LeftButton);
    QTest::mouseClick(bar.minButton(), Qt::LeftButton);
    QTest::mouseClick(bar.maxButton(), Qt::LeftButton);
    // The image checks below compare with frame 0, the one expected once the pointer has left the
    // button.
    sendEnterLeave(bar.maxButton(), QEvent::Leave);
    EXPECT_EQ(close.count(), 1);
    EXPECT_EQ(min.count(), 1);
    EXPECT_EQ(max.count(), 1);

    bar.setMaxButtonState(true);
    EXPECT_EQ(shownFrame(bar.maxButton()), frameOf(QStringLiteral(":/img/btn/btn_sys_restore.png"), 0, 34));
    // Also catches strips that failed to load: both images would then be null and equal, so the
    // check above could pass while this one fails.
    EXPECT_NE(shownFrame(bar.maxButton()), frameOf(QStringLiteral(":/img/btn/btn_sys_maximize.png"), 0, 34));
    bar.setMaxButtonState(false);
    EXPECT_EQ(shownFrame(bar.maxButton()), frameOf(QStringLiteral(":/img/btn/btn_sys_maximize.png"), 0, 34));
}

TEST(TitleWidgetTest, DragZoneLeftOfTheButtons)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* bar = new TitleWidget;
    layout->addWidget(bar);
    window.resize(600, 200);
    window.move(50, 50);
    window.show();
    // Lets the layout run, so that the bar has its full width before the press positions are taken
    // from it.
    QApplication::processEvents();
    ASSERT_EQ(bar->width(), 600);
    const QPoint start = window.pos();

    struct Case
    {
        int pressX;
        Qt::MouseButtons held;
        QPoint moved;
    };
    // With a width of 600, x = 429 is the last position that starts a drag and x = 430 the first
    // that does not. The third case presses with the left button inside the zone but moves with
    // only the right one held, which must not move the window.
    const Case cases[] = {
        {600 - 171, Qt::LeftButton, {20, 10}},
        {600 - 170, Qt::LeftButton, {0, 0}},
        {10, Qt::RightButton, {0, 0}},
    };
    for (const Case& c : cases) {
        // The first case leaves the window shifted by (20, 10), so each case starts by putting it
        // back.
        window.move(start);
        const QPoint p(c.pressX, 10);
        sendMouse(bar, QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton);
        sendMouse(bar, QEvent::MouseMove, p + QPoint(20, 10), Qt::NoButton, c.held);
        sendMouse(bar, QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton);
        EXPECT_EQ(window.pos(), start + c.moved) << c.pressX;
        EXPECT_FALSE(bar->isDragging());
    }

    window.move(start);
    const QRect before = window.geometry();
    // A double click in the drag zone must neither resize nor move the window, nor leave a drag
    // open after its release.
    QTest::mouseDClick(bar, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    EXPECT_EQ(window.geometry(), before);
    EXPECT_FALSE(bar->isDragging());
}

TEST(StatusWidgetTest, VersionAndNetworkState)
{
    StatusWidget bar;
    EXPECT_EQ(bar.height(), 20);
    EXPECT_EQ(bar.versionLabel()->text(), QStringLiteral("版本号:1.0.0.1"));
    EXPECT_EQ(bar.netState()->textLabel()->text(), QStringLiteral("正在连接..."));
    EXPECT_EQ(bar.netIconPath(), QStringLiteral(":/img/unconnect.png"));

    struct Case
    {
        uint status;
        QString icon;
        QString text;
    };
    // The order matters, because one bar goes through all cases. Status 6 expects what status 0
    // left behind; placed first, it would find the connecting text and the unconnected icon.
    // Status 99 follows 2 and expects the same icon and text.
    const Case cases[] = {
        {0, ":/img/connect.png", "已连接服务器"},
        {6, ":/img/connect.png", "已连接服务器"}, // unknown: unchanged
        {1, ":/img/unconnect.png", "未连接服务器"},
        {2, ":/img/unconnect.png", "网络不稳定"},
        {99, ":/img/unconnect.png", "网络不稳定"},
        // The platform ended this session for newer logins elsewhere.
        {3, ":/img/unconnect.png", "账号在别处登录"},
        {4, ":/img/unconnect.png", "账号已停用"},
        // The platform refused the session's renewal for its password.
        {5, ":/img/unconnect.png", "密码已在别处修改"},
    };
    for (const Case& c : cases) {
        bar.NetStatusChange(c.status);
        EXPECT_EQ(bar.netIconPath(), c.icon) << c.status;
        EXPECT_EQ(bar.netState()->textLabel()->text(), c.text) << c.status;
        EXPECT_EQ(bar.netState()->iconLabel()->pixmap(Qt::ReturnByValue).toImage(), QPixmap(c.icon).toImage());
    }
    // The empty version leaves the bare label. "1.%1" has to show as typed, which shows that the
    // version is not expanded as a format pattern.
    for (const QString& v : {QStringLiteral("2.3.4.5"), QString(), QStringLiteral("1.%1")}) {
        bar.VersionChange(v);
        EXPECT_EQ(bar.versionLabel()->text(), QStringLiteral("版本号:") + v);
    }
}

namespace {
// How well the light mark on a header icon's badge matches a glyph drawn
// white at some size and place near the centre: the best correlation over
// the badge's opaque pixels (1 is a perfect match).
double markLikeness(const QImage& icon, const QString& glyph)
{
    const QImage img = icon.convertToFormat(QImage::Format_ARGB32);
    QVector<QPoint> badge;
    QVector<double> mark;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb p = img.pixel(x, y);
            // Mostly transparent pixels lie outside the badge and would only add background to the
            // comparison.
            if (qAlpha(p) < 128)
                continue;
            badge << QPoint(x, y);
            // The smallest channel is high only where all three are: white gives 1.0, while pure
            // red (255, 0, 0) gives 0.
            mark << std::min({qRed(p), qGreen(p), qBlue(p)}) / 255.0; // white stands out of any colour
        }
    // Pearson correlation of two series of equal length. Taking off the means and dividing by the
    // spread makes the result independent of brightness and contrast, so a pale mark on a coloured
    // badge can still match white on black.
    const auto correlation = [](const QVector<double>& a, const QVector<double>& b) {
        const int n = a.size();
        double ma = 0, mb = 0;
        for (int i = 0; i < n; ++i) {
            ma += a[i] / n;
            mb += b[i] / n;
        }
        double ab = 0, aa = 0, bb = 0;
        for (int i = 0; i < n; ++i) {
            ab += (a[i] - ma) * (b[i] - mb);
            aa += (a[i] - ma) * (a[i] - ma);
            bb += (b[i] - mb) * (b[i] - mb);
        }
        // A series without variation has no spread to divide by, for example when the glyph misses
        // the badge entirely. It counts as no likeness, as does an empty series.
        return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 0.0;
    };
    // No correlation is below -1, so the first glyph drawn replaces this value. An icon less than
    // 7 pixels high skips the loop and returns it.
    double best = -1;
    // Tries each pixel size up to the icon height at 25 offsets around the centre. An icon 20
    // pixels high takes 14 * 25 = 350 drawings, which is acceptable for the few small icons
    // compared here.
    for (int px = 7; px <= img.height(); ++px)
        for (int dx = -2; dx <= 2; ++dx)
            for (int dy = -2; dy <= 2; ++dy) {
                QImage drawn(img.size(), QImage::Format_ARGB32);
                drawn.fill(Qt::black);
                {
                    // The painter lives only in this block, so it has finished with the image
                    // before the pixels are read.
                    QPainter p(&drawn);
                    p.setRenderHint(QPainter::TextAntialiasing);
                    QFont f(QStringLiteral("WenQuanYi Micro Hei"));
                    f.setPixelSize(px);
                    f.setBold(true);
                    p.setFont(f);
                    p.setPen(Qt::white);
                    // Moving the rectangle moves the centred glyph with it, so dx and dy are
                    // offsets from the exact centre.
                    p.drawText(QRectF(dx, dy, img.width(), img.height()), Qt::AlignCenter, glyph);
                }
                // Reads the same pixels in the same order as mark, since the correlation pairs
                // values by index. On white over black the red channel alone gives the coverage.
                QVector<double> shape;
                for (const QPoint& at : badge)
                    shape << qRed(drawn.pixel(at)) / 255.0;
                best = std::max(best, correlation(mark, shape));
            }
    return best;
}
} // namespace

TEST(AccountInfoWidgetTest, KeysAndPhoto)
{
    AccountInfoWidget panel;
    EXPECT_EQ(panel.size(), QSize(170, 80));
    EXPECT_EQ(panel.baseInfoButton()->textLabel()->text(), QStringLiteral("正在加载..."));
    EXPECT_EQ(panel.balanceButton()->textLabel()->text(), QStringLiteral("0.00"));
    EXPECT_EQ(panel.messageButton()->textLabel()->text(), QStringLiteral("0"));
    EXPECT_EQ(panel.balanceButton()->iconLabel()->toolTip(), QStringLiteral("点击查看资源点余额"));
    EXPECT_TRUE(panel.balanceButton()->textLabel()->toolTip().isEmpty());

    QSignalSpy keys(&panel, &AccountInfoWidget::Clicked);
    QSignalSpy head(&panel, &AccountInfoWidget::HeadClicked);
    QTest::mouseClick(panel.baseInfoButton(), Qt::LeftButton);
    QTest::mouseClick(panel.balanceButton(), Qt::LeftButton);
    // A right click near the edge reports its key like a left click, so three keys are expected.
    QTest::mouseClick(panel.messageButton(), Qt::RightButton, Qt::NoModifier, QPoint(78, 18));
    QTest::mouseClick(panel.head(), Qt::LeftButton);
    // Stops the test here if a key is missing, because the at() calls below need three entries.
    ASSERT_EQ(keys.count(), 3);
    EXPECT_EQ(keys.at(0).at(0).toString(), QStringLiteral("baseInfo"));
    EXPECT_EQ(keys.at(1).at(0).toString(), QStringLiteral("mirt"));
    EXPECT_EQ(keys.at(2).at(0).toString(), QStringLiteral("systemMsg"));
    EXPECT_EQ(head.count(), 1);

    // Built with the same size, aspect and smoothing modes that the panel is expected to use,
    // since the images are compared pixel by pixel.
    const QImage defaultHead = QPixmap(QStringLiteral(":/img/defaulthead.png"))
                                   .scaled(65, 65, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                   .toImage();
    EXPECT_EQ(panel.head()->pixmap(Qt::ReturnByValue).toImage(), defaultHead);
    // A path that cannot be loaded keeps the default picture and does not blank it.
    panel.setPhoto(QStringLiteral("/no/such/head.png"));
    EXPECT_EQ(panel.head()->pixmap(Qt::ReturnByValue).toImage(), defaultHead);

    QTemporaryDir dir;
    // Deliberately not square: keeping the ratio would give 65 by 39, so the size check below
    // shows that the photo fills the whole square.
    QImage wide(100, 60, QImage::Format_ARGB32);
    wide.fill(Qt::red);
    wide.save(dir.filePath("h.png"));
    panel.setPhoto(dir.filePath("h.png"));
    const QPixmap shown = panel.head()->pixmap(Qt::ReturnByValue);
    EXPECT_EQ(shown.size(), QSize(65, 65));
    EXPECT_EQ(QColor(shown.toImage().pixel(32, 32)), QColor(Qt::red));
}

// Offline the points read 「500.00(上次)」: the wider figure widened the
// panel only to the text, so the picture lost its room and stood against
// the window's edge. The picture keeps its place; the texts show whole.
TEST(AccountInfoWidgetTest, AWiderFigureKeepsThePicturesRoom)
{
    AccountInfoWidget panel;
    panel.baseInfoButton()->setText(QStringLiteral("王敏"));
    panel.balanceButton()->setText(QStringLiteral("500.00"));
    panel.messageButton()->setText(QStringLiteral("3"));
    // The texts are set on the buttons directly, so the panel has to be told to fit itself to
    // them, here and after each change in the loop.
    panel.fitTexts();
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    // The picture's place with an ordinary figure serves as the reference for both wider ones. It
    // is read only after the window is exposed, when the layout has been applied.
    const QRect online = panel.head()->geometry();
    for (const QString& figure : {QStringLiteral("500.00(上次)"), QStringLiteral("123456.00(上次)")}) {
        panel.balanceButton()->setText(figure);
        panel.fitTexts();
        QApplication::processEvents();
        IconButton* balance = panel.balanceButton();
        // Together these checks leave only one way to make room: the picture stays, the button
        // starts to the right of it and ends inside the panel, and the label is at least as wide
        // as its text.
        EXPECT_EQ(panel.head()->geometry(), online) << figure.toStdString();
        EXPECT_GE(balance->x(), panel.head()->geometry().right()) << figure.toStdString();
        EXPECT_LE(balance->geometry().right(), panel.width()) << figure.toStdString();
        EXPECT_GE(balance->textLabel()->width(), balance->textLabel()->fontMetrics().horizontalAdvance(figure));
    }
}

// The header's 资源点 are points, not money: the mark on the icon beside
// them reads as 点, and not as the money balance's 元 or its ¥ sign.
TEST(AccountInfoWidgetTest, ThePointsCarryThePointsMarkNotTheMoneySign)
{
    AccountInfoWidget panel;
    const QImage icon = panel.balanceButton()->iconLabel()->pixmap(Qt::ReturnByValue).toImage();
    ASSERT_FALSE(icon.isNull());
    const double points = markLikeness(icon, QStringLiteral("点"));
    for (const QString& money : {QStringLiteral("¥"), QStringLiteral("元")}) {
        const double other = markLikeness(icon, money);
        // The margin keeps a near tie from passing: if a money glyph scores 0.60, the points glyph
        // needs more than 0.75.
        EXPECT_GT(points, other + 0.15) << money.toStdString() << ": " << other << ", 点: " << points;
    }
}

// The entries are chosen for the checks below. View e has the widest title, and d, e and f cover a
// badge switched on, switched off and not given. View a belongs to both g3 and g2, g5 is the
// longest group and "none" has no tab list. The tool "bare" has neither image nor title. The
// company lists differ from the normal ones, so a test can tell which set was used.
const char kRegistry[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<ui>
  <ViewLst>
    <view key="a"><title>甲</title></view>
    <view key="b"><title>乙</title></view>
    <view key="c"><title>丙</title></view>
    <view key="d"><title>丁</title><new>1</new></view>
    <view key="e"><new>0</new><title>WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW</title></view>
    <view key="f"><title>f</title></view>
    <view key="g"><title>g</title></view>
    <view key="h"><title>h</title></view>
    <view key="i"><title>i</title></view>
  </ViewLst>
  <toolLst_normal>
    <tool key="workbench"><img>:/img/tool/workbench.png</img><title>工作台</title></tool>
    <tool key="position"><img>:/img/tool/position.png</img><title>职位管理</title></tool>
    <tool key="bare"></tool>
    <tool key="friend"><img>:/img/tool/friend.png</img><title>好友</title></tool>
  </toolLst_normal>
  <toolLst_company>
    <tool key="workbench"><img>:/img/tool/workbench.png</img><title>工作台</title></tool>
    <tool key="friend"><img>:/img/tool/friend.png</img><title>好友</title></tool>
  </toolLst_company>
  <tabLst_company>
    <group key="workbench"><tabLst>a,b</tabLst></group>
  </tabLst_company>
  <tabLst_normal>
    <group key="g3"><tabLst>a,b,c</tabLst></group>
    <group key="g5"><tabLst>d,e,f,g,h</tabLst></group>
    <group key="g2"><tabLst>i,a</tabLst></group>
    <group key="none"></group>
  </tabLst_normal>
</ui>
)";

// Gives each test its own registry file, loaded into the shared AppContext before the test body
// builds any widget. If either assertion in SetUp fails, the body does not run.
class RegistryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(app.writeFile("ini/ui.xml", kRegistry));
        ASSERT_TRUE(AppContext::instance().loadViewConfig());
    }
    // The context outlives the test and a test may have loaded other text, so the registry is read
    // once more. The temporary folder still exists here, as members are destroyed only after
    // TearDown.
    void TearDown() override { AppContext::instance().loadViewConfig(); }
    TempAppDir app;
};

using ToolWidgetTest = RegistryTest;

TEST_F(ToolWidgetTest, ButtonsFromTheRegistryAndTheirKeys)
{
    ToolWidget bar;
    EXPECT_EQ(bar.height(), 80);
    const auto tools = bar.toolButtons();
    // The tool without image and title still gets a button of full size, so positions in this list
    // match the order in the registry.
    ASSERT_EQ(tools.size(), 4);
    EXPECT_EQ(tools[0]->toolName, QStringLiteral("workbench"));
    EXPECT_EQ(tools[0]->title(), QStringLiteral("工作台"));
    EXPECT_EQ(tools[2]->toolName, QStringLiteral("bare"));
    EXPECT_TRUE(tools[2]->title().isEmpty());
    EXPECT_EQ(tools[2]->size(), QSize(80, 80));

    QSignalSpy clicked(&bar, &ToolWidget::ToolClicked);
    QSignalSpy special(&bar, &ToolWidget::ToolClickedSpecial);

    // Selecting by name makes the tool current: its rest alpha goes from 0 to 50, and its
    // background follows at once.
    bar.clickTool(QStringLiteral("workbench"));
    EXPECT_EQ(tools[0]->restAlpha(), 50);
    EXPECT_EQ(tools[0]->backgroundAlpha(), 50);

    // A press dragged off the button still clicks on release.
    sendMouse(tools[1], QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton, Qt::LeftButton);
    // The background is 70 while pressed and 30 while hovered. Otherwise it equals the rest alpha,
    // which is 50 for the current tool and 0 for the others.
    EXPECT_EQ(tools[1]->backgroundAlpha(), 70);
    sendMouse(tools[1], QEvent::MouseButtonRelease, {300, 300}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(clicked.last().at(0).toString(), QStringLiteral("position"));
    // The click made it the current tool, which applies its rest alpha at once.
    EXPECT_EQ(tools[1]->backgroundAlpha(), 50);
    EXPECT_EQ(tools[0]->restAlpha(), 0);
    EXPECT_EQ(tools[1]->restAlpha(), 50);
    sendEnterLeave(tools[1], QEvent::Leave);
    EXPECT_EQ(tools[1]->backgroundAlpha(), 50);
    sendEnterLeave(tools[1], QEvent::Enter);
    EXPECT_EQ(tools[1]->backgroundAlpha(), 30);
    // Ends the hover, so that the loop over all backgrounds further down does not read the hover
    // value of this button.
    sendEnterLeave(tools[1], QEvent::Leave);

    // The chat tool leaves by its own road and does not become current.
    QTest::mouseClick(tools[3], Qt::LeftButton);
    ASSERT_EQ(special.count(), 1);
    EXPECT_EQ(special.at(0).at(0).toString(), QStringLiteral("friend"));
    // The current tool is still the one clicked before, and the friend button keeps a rest alpha
    // of 0.
    EXPECT_EQ(tools[1]->restAlpha(), 50);
    EXPECT_EQ(tools[3]->restAlpha(), 0);

    // The account panel's keys travel as tool keys; "mirt" is no tool.
    QTest::mouseClick(bar.accountPanel()->balanceButton(), Qt::LeftButton);
    // The key goes out through the same signal as a tool click. As no button carries it, the
    // former current tool is cleared and no background stays lit.
    EXPECT_EQ(clicked.last().at(0).toString(), QStringLiteral("mirt"));
    for (ToolButton* t : tools)
        EXPECT_EQ(t->backgroundAlpha(), 0) << t->toolName.toStdString();

    bar.setUserName(QStringLiteral("张三"));
    bar.setAcPoint(QStringLiteral("12.50"));
    bar.setMsgCount(QStringLiteral("3"));
    EXPECT_EQ(bar.accountPanel()->baseInfoButton()->textLabel()->text(), QStringLiteral("张三"));
    EXPECT_EQ(bar.accountPanel()->balanceButton()->textLabel()->text(), QStringLiteral("12.50"));
    EXPECT_EQ(bar.accountPanel()->messageButton()->textLabel()->text(), QStringLiteral("3"));

    // A registered name is typed text: its markup shows as typed, it is no format.
    QLabel* name = bar.accountPanel()->baseInfoButton()->textLabel();
    // One character gives the reference width. Shown as typed, the marked-up name has eight
    // characters and is far wider than three of them; read as rich text it would be about one
    // character wide again.
    bar.setUserName(QStringLiteral("粗"));
    const int plainWidth = name->sizeHint().width();
    bar.setUserName(QStringLiteral("<b>粗</b>"));
    EXPECT_EQ(name->text(), QStringLiteral("<b>粗</b>"));
    EXPECT_GT(name->sizeHint().width(), plainWidth * 3);
}

TEST_F(ToolWidgetTest, MissingListGivesOnlyThePanel)
{
    // Replaces the fixture's file with a registry without tool lists. It must be loaded again
    // before the bar is made, or the bar would still find the four tools.
    ASSERT_TRUE(app.writeFile("ini/ui.xml", "<ui><ViewLst/></ui>"));
    ASSERT_TRUE(AppContext::instance().loadViewConfig());
    ToolWidget bar;
    EXPECT_TRUE(bar.toolButtons().isEmpty());
    EXPECT_NE(bar.accountPanel(), nullptr);
}

TEST_F(ToolWidgetTest, RoundedMaskOnPaint)
{
    ToolButton b(QStringLiteral(":/img/tool/search.png"), QStringLiteral("简历搜索"));
    // Grabbing renders the widget without showing it, and the rounded mask is set during that
    // paint. The corner must then be cut off, while the middle of the top edge stays inside.
    b.grab();
    EXPECT_FALSE(b.mask().contains(QPoint(0, 0)));
    EXPECT_TRUE(b.mask().contains(QPoint(40, 40)));
    EXPECT_TRUE(b.mask().contains(QPoint(40, 0)));
}

// Adds helpers that read what the tab bar shows. They use isHidden, which tells whether a widget
// itself was hidden, so the answer does not depend on the state of its parents.
class TabWidgetTest : public RegistryTest
{
protected:
    // The bar keeps a fixed set of items and hides those a group does not need, so hidden ones
    // have to be left out.
    QStringList shownKeys(const TabWidget& tabs)
    {
        QStringList keys;
        for (TabItem* t : tabs.items())
            if (!t->isHidden())
                keys << t->viewKey();
        return keys;
    }
    // Returns -1 when no shown tab is selected. A hidden item that is still marked as selected
    // does not count.
    int selectedIndex(const TabWidget& tabs)
    {
        const auto items = tabs.items();
        for (int i = 0; i < items.size(); ++i)
            if (!items[i]->isHidden() && items[i]->isSelected())
                return i;
        return -1;
    }
    // Returns the key of the view on show, or an empty string if there is none, and fails the test
    // if two views are shown at once.
    QString visibleView(const TabWidget& tabs)
    {
        QString key;
        for (HtmlWidget* v : tabs.views())
            if (!v->isHidden()) {
                EXPECT_TRUE(key.isEmpty()) << "two views shown";
                key = v->viewKey;
            }
        return key;
    }
};

TEST_F(TabWidgetTest, GroupsItemsAndWidths)
{
    TabWidget tabs;
    tabs.resize(1200, 600);
    tabs.show();
    // As many items as the longest group has tabs, which is five for g5. Shorter groups reuse
    // them.
    EXPECT_EQ(tabs.items().size(), 5);
    EXPECT_TRUE(tabs.views().contains(QStringLiteral("webRelated")));

    // An index of -1 asks for the tab remembered for the group, or the first one if the group has
    // not been shown yet.
    tabs.showGroup(QStringLiteral("g2"), -1);
    EXPECT_EQ(shownKeys(tabs), (QStringList{"i", "a"}));
    EXPECT_EQ(tabs.items()[0]->size(), QSize(115, 30)); // short titles: 100 + 15
    EXPECT_EQ(selectedIndex(tabs), 0);
    EXPECT_EQ(visibleView(tabs), QStringLiteral("i"));

    tabs.showGroup(QStringLiteral("g5"), -1);
    EXPECT_EQ(shownKeys(tabs).size(), 5);
    // The widest title sets the width of all tabs. The assertion below makes sure that it exceeds
    // the minimum of 100, since otherwise the loop would only check the minimum again.
    const int wide = QFontMetrics(tabs.font()).horizontalAdvance(QString(34, QLatin1Char('W')));
    ASSERT_GT(wide, 100);
    for (TabItem* t : tabs.items())
        EXPECT_EQ(t->size(), QSize(wide + 15, 30));
    EXPECT_TRUE(tabs.items()[0]->hasBadge());  // "new" = 1
    EXPECT_FALSE(tabs.items()[1]->hasBadge()); // "new" = 0
    EXPECT_FALSE(tabs.items()[2]->hasBadge()); // none
    const QRect badge = tabs.items()[0]->badgeRect();
    const QPixmap newPm(QStringLiteral(":/img/new.png"));
    // QRect::right() is x + width - 1, so one is added to get the outer edge. The badge ends 8
    // pixels before the right edge of the tab.
    EXPECT_EQ(badge.right() + 1, wide + 15 - 8);
    // Centred in the height of 30 and then raised by 3: a badge 12 pixels high would start at (30
    // - 12) / 2 - 3 = 6.
    EXPECT_EQ(badge.top(), (30 - newPm.height()) / 2 - 3);

    // A group without a list shows one empty tab and selects no view.
    const QString before = visibleView(tabs);
    // Taken beforehand to show that the empty group does not create a view either.
    const int viewCount = tabs.views().size();
    tabs.showGroup(QStringLiteral("none"), -1);
    EXPECT_EQ(shownKeys(tabs), QStringList{QString()});
    EXPECT_TRUE(tabs.items()[0]->title().isEmpty());
    EXPECT_EQ(visibleView(tabs), before);
    EXPECT_EQ(tabs.views().size(), viewCount);
}

TEST_F(TabWidgetTest, RemembersTheTabOfEachGroup)
{
    TabWidget tabs;
    tabs.show();
    tabs.showGroup(QStringLiteral("g5"), -1);
    EXPECT_EQ(selectedIndex(tabs), 0);
    // g5 lists d,e,f,g,h, so index 2 is f. Showing g3 in between selects its own first tab and
    // must not disturb the index kept for g5.
    tabs.selectIndex(2);
    EXPECT_EQ(visibleView(tabs), QStringLiteral("f"));
    tabs.showGroup(QStringLiteral("g3"), -1);
    EXPECT_EQ(visibleView(tabs), QStringLiteral("a"));
    tabs.showGroup(QStringLiteral("g5"), -1);
    EXPECT_EQ(selectedIndex(tabs), 2);
    EXPECT_EQ(visibleView(tabs), QStringLiteral("f"));

    // The group already showing: nothing, even with an explicit index.
    tabs.showGroup(QStringLiteral("g5"), 4);
    EXPECT_EQ(selectedIndex(tabs), 2);

    // An unknown group keeps the tabs and selects its remembered index (0).
    tabs.showGroup(QStringLiteral("nosuch"), -1);
    EXPECT_EQ(tabs.currentGroup(), QStringLiteral("g5"));
    EXPECT_EQ(shownKeys(tabs).size(), 5);
    // The index moves from 2 to 0 although g5 stays: the unknown name has no remembered index, and
    // its default is applied to the tabs on show.
    EXPECT_EQ(selectedIndex(tabs), 0);
}

TEST_F(TabWidgetTest, ShowTabSwitchesGroupsAndReportsIt)
{
    TabWidget tabs;
    tabs.show();
    QSignalSpy change(&tabs, &TabWidget::tabChange);
    tabs.showGroup(QStringLiteral("g3"), -1);

    tabs.showTab(QStringLiteral("c")); // same group: only selects
    EXPECT_EQ(selectedIndex(tabs), 2);
    EXPECT_EQ(change.count(), 0);

    tabs.showTab(QStringLiteral("g")); // other group
    EXPECT_EQ(tabs.currentGroup(), QStringLiteral("g5"));
    // g is the fourth entry of g5, so the index is counted within the new group and not carried
    // over from the old one.
    EXPECT_EQ(selectedIndex(tabs), 3);
    ASSERT_EQ(change.count(), 1);
    EXPECT_EQ(change.at(0).at(0).toString(), QStringLiteral("g5"));

    // "a" is listed by g3 and g2: the first group of the list wins...
    tabs.showTab(QStringLiteral("a"));
    EXPECT_EQ(tabs.currentGroup(), QStringLiteral("g3"));
    // ...unless the showing group lists it.
    tabs.showTab(QStringLiteral("i"));
    EXPECT_EQ(tabs.currentGroup(), QStringLiteral("g2"));
    tabs.showTab(QStringLiteral("a"));
    EXPECT_EQ(tabs.currentGroup(), QStringLiteral("g2"));
    // g2 lists i,a, so a has index 1 here, while in g3 it has index 0.
    EXPECT_EQ(selectedIndex(tabs), 1);

    const int before = change.count();
    // A key that no group lists changes nothing and sends no signal.
    tabs.showTab(QStringLiteral("unknown"));
    EXPECT_EQ(change.count(), before);
    EXPECT_EQ(tabs.currentGroup(), QStringLiteral("g2"));
}

namespace {
// A page object holding typed work until told to let go.
class HoldingPage : public Obj_Base
{
public:
    HoldingPage() : Obj_Base(QStringLiteral("holding"), nullptr) { keepOnRelease = true; }
    // Counts the request and keeps the way to go on, so the test can resume it later. Each new
    // request replaces the one kept before. Returning true lets the view go at once.
    bool mayLeave(const std::function<void()>& then) override
    {
        ++asked;
        goOn = then;
        return !hold;
    }
    bool hold = true;
    int asked = 0;
    std::function<void()> goOn;
};
} // namespace

// The view shown is asked before another one is: while it holds on, the
// tabs and the view stay; once it lets go, the screen asked for comes.
TEST_F(TabWidgetTest, AViewHoldingTypedWorkIsAskedBeforeAnotherShows)
{
    QByteArray registry(kRegistry);
    // View d gets an HTML file so that it has a page whose object can be exchanged. The
    // replacement looks for the exact text of the entry in kRegistry, so a change there has to be
    // repeated here.
    registry.replace("<view key=\"d\"><title>丁</title><new>1</new></view>",
                     "<view key=\"d\"><html>d.html</html><title>丁</title></view>");
    ASSERT_TRUE(app.writeFile("ini/ui.xml", registry));
    ASSERT_TRUE(app.writeFile("html/d.html", "<html><body>d</body></html>"));
    ASSERT_TRUE(AppContext::instance().loadViewConfig());
    TabWidget tabs;
    tabs.show();
    tabs.showGroup(QStringLiteral("g5"), -1);
    ASSERT_EQ(visibleView(tabs), QStringLiteral("d"));
    HtmlWidget* shown = tabs.views().value(QStringLiteral("d"));
    ASSERT_TRUE(shown && !shown->pages.isEmpty());
    HoldingPage holding;
    Obj_Base* own = shown->pages.first()->pageObject;
    // Puts the holding object in the place of the page's own one, which is kept in own so that it
    // can be put back.
    shown->pages.first()->pageObject = &holding;
    QSignalSpy change(&tabs, &TabWidget::tabChange);

    tabs.showTab(QStringLiteral("g"));
    EXPECT_EQ(visibleView(tabs), QStringLiteral("d"));
    EXPECT_EQ(selectedIndex(tabs), 0);
    tabs.showGroup(QStringLiteral("g3"), -1);
    EXPECT_EQ(tabs.currentGroup(), QStringLiteral("g5"));
    EXPECT_EQ(visibleView(tabs), QStringLiteral("d"));
    // Both requests asked the page: a tab within the same group and a change of group.
    EXPECT_EQ(2, holding.asked);
    // The tool bar is told the group still shown each time.
    ASSERT_EQ(2, change.count());
    EXPECT_EQ(QStringLiteral("g5"), change.last().at(0).toString());

    holding.hold = false;
    ASSERT_TRUE(holding.goOn);
    // Resumes the latest request only. The bar therefore goes to g3 and its first view a, and not
    // to g, which was asked for first.
    holding.goOn();
    EXPECT_EQ(tabs.currentGroup(), QStringLiteral("g3"));
    EXPECT_EQ(visibleView(tabs), QStringLiteral("a"));
    // The page gets its own object back before holding goes out of scope. holding is declared
    // after tabs and is destroyed first, so the page would otherwise keep a pointer to a dead
    // object.
    shown->pages.first()->pageObject = own;
}

TEST_F(TabWidgetTest, ClicksAndSeparators)
{
    TabWidget tabs;
    tabs.show();
    tabs.showGroup(QStringLiteral("g5"), -1);
    const auto items = tabs.items();

    QSignalSpy clicks(items[0], &TabItem::Itemclicked);
    QTest::mouseClick(items[0], Qt::LeftButton); // the selected tab
    EXPECT_EQ(clicks.count(), 0);
    // The mouse button makes no difference: a right click selects a tab too.
    QTest::mouseClick(items[3], Qt::RightButton); // another tab
    EXPECT_EQ(selectedIndex(tabs), 3);
    EXPECT_EQ(visibleView(tabs), QStringLiteral("g"));
    EXPECT_EQ(items[3]->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(items[0]->cursor().shape(), Qt::PointingHandCursor);

    // Separators: focus left of and on the selected tab, none on the last.
    EXPECT_EQ(items[0]->separatorKind(), 1);
    // With tab 3 selected, kind 2 stands on tabs 2 and 3, kind 1 on an ordinary tab such as 0, and
    // kind 0 on the last tab, where the separator has no width.
    EXPECT_EQ(items[2]->separatorKind(), 2);
    EXPECT_EQ(items[3]->separatorKind(), 2);
    EXPECT_EQ(items[4]->separatorKind(), 0);
    EXPECT_EQ(items[4]->separatorLabel()->width(), 0);
    EXPECT_EQ(items[2]->separatorLabel()->width(), 2);
    // Selecting the last tab gives it kind 2 in place of 0, so being selected outweighs being
    // last.
    tabs.selectIndex(4);
    EXPECT_EQ(items[3]->separatorKind(), 2);
    EXPECT_EQ(items[4]->separatorKind(), 2);
    EXPECT_EQ(items[0]->separatorKind(), 1);
}

// A member of a group account gets the company lists.
TEST_F(RegistryTest, GroupMemberGetsTheCompanyLists)
{
    // The local database has to be in the app folder before init is called on the data center
    // below.
    ASSERT_TRUE(app.copyFromBuild(QStringLiteral("qk_db_local.db")));
    FakeCalls calls;
    calls.account.id = "acc-00000000000000000009";
    calls.account.accountName = "grp01";
    calls.account.activated = "1";
    calls.account.userId = "hr-9";
    calls.account.userInfoVo.id = "hr-9";
    calls.account.userInfoVo.userType = "2";
    DataCenterOpt* dc = DataCenterOpt::instance();
    // Set before init and login, so that the login is answered by the prepared account and not by
    // a real service.
    dc->setServiceCalls(&calls);
    ASSERT_EQ(dc->init(), 0);
    dc->setLoginMode(LoginModeOnline);
    QString message;
    ASSERT_EQ(dc->login(QStringLiteral("grp01"), QStringLiteral("secret12"), message), 0);
    ASSERT_TRUE(dc->isGroupMemberUser());

    // Both bars are built only after the login, because the user decides which set of lists they
    // read.
    ToolWidget tools;
    QStringList names;
    for (ToolButton* b : tools.toolButtons())
        names << b->toolName;
    // The normal list would give four names, with position and bare among them.
    EXPECT_EQ(names, (QStringList{"workbench", "friend"}));
    TabWidget tabs;
    // The longest company group lists a and b, so two items are enough; the normal lists would
    // need five.
    EXPECT_EQ(tabs.items().size(), 2);
    tabs.showTab(QStringLiteral("b"));
    EXPECT_EQ(tabs.currentGroup(), QStringLiteral("workbench"));

    dc->shutdown();
    dc->init(); // no user any more
    dc->shutdown();
    // calls is a local object and the data center outlives the test, so the pointer is taken away
    // before calls is destroyed.
    dc->setServiceCalls(nullptr);
    EXPECT_FALSE(dc->isGroupMemberUser());
}

TEST(ToolTipsTest, SizePlaceAndTimer)
{
    ToolTips tip;
    EXPECT_TRUE(tip.isHidden());
    EXPECT_TRUE(tip.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    const QFontMetrics fm(tip.label->font());
    const QString line = QStringLiteral("同步完成: 12 份简历");
    const int w = fm.horizontalAdvance(line);
    // An anchor well inside the screen: the bubble stands where it asks.
    const QPoint anchor = QGuiApplication::primaryScreen()->availableGeometry().center() + QPoint(100, 100);

    tip.showLines(anchor, {line});
    EXPECT_TRUE(tip.isVisible());
    EXPECT_EQ(tip.label->size(), QSize(w, fm.height()));
    // The bubble adds 20 to the width and 44 to the height of the text.
    EXPECT_EQ(tip.size(), QSize(w + 20, fm.height() + 44));
    // Nine tenths of the bubble lie left of the anchor, and it ends 5 pixels above it. With a text
    // 180 wide and 16 high the bubble is 200 by 60, so it starts 180 left of the anchor and 65
    // above it.
    EXPECT_EQ(tip.pos(), QPoint(anchor.x() - int(0.9 * (w + 20)), anchor.y() - 5 - (fm.height() + 44)));
    EXPECT_TRUE(tip.hideTimer.isActive());
    EXPECT_EQ(tip.hideTimer.interval(), 6000);

    // A second list replaces the text and is shown for its own time, from
    // when it came; a long one long enough to read each line.
    QTest::qWait(60);
    tip.showLines(anchor, {QStringLiteral("a"), QStringLiteral("bb"), QStringLiteral("ccc")});
    EXPECT_EQ(tip.label->text(), QStringLiteral("a\nbb\nccc"));
    // Line heights and line spacings are added up: with a height of 16 and a spacing of 18, three
    // lines take 48 + 36 = 84.
    EXPECT_EQ(tip.label->height(), fm.height() * 3 + fm.lineSpacing() * 2);
    EXPECT_GT(tip.hideTimer.remainingTime(), 6000 - 50);
    QStringList fourteen;
    for (int i = 1; i <= 14; ++i)
        fourteen
            << QStringLiteral("简历「第%1份」:此处移到了「甲」,平台上把它放在「乙」;保留了平台上较晚的改动。").arg(i);
    tip.showLines(anchor, fourteen);
    // Fourteen lines come to 2000 ms each, against 6000 ms for the single line above.
    EXPECT_EQ(tip.hideTimer.interval(), 28000);

    // Closing keeps the timer; its timeout hides and stops it.
    QTest::mouseClick(tip.closeButton, Qt::LeftButton);
    EXPECT_TRUE(tip.isHidden());
    EXPECT_TRUE(tip.hideTimer.isActive());
    tip.showLines(anchor, {line});
    // Called directly in place of the timeout, so the test does not have to wait for the interval
    // to pass.
    tip.autoHide();
    EXPECT_TRUE(tip.isHidden());
    EXPECT_FALSE(tip.hideTimer.isActive());
}

// Above the tray only where that place is free; otherwise where notices
// stand: in the lower right corner, above the notices already there. It
// takes its clicks wherever it stands (its × works).
TEST(ToolTipsTest, StandsAboveTheTrayOnlyWhereThatIsFree)
{
    const QRect area = workArea();
    const QPoint tray = area.center() + QPoint(100, 100);
    // Shown while no other notice rests, to learn the place the bubble takes when it is free. It
    // is hidden again before the cases run, so that it does not count as a notice itself.
    ToolTips probe;
    probe.showLines(tray, {QStringLiteral("同步完成")});
    const QRect asked = probe.frameGeometry();
    probe.hide();
    const QSize corner(asked.size() + QSize(20, 20));
    // bottomRight() is the last pixel inside the area, hence the - 1: with the last column at 1919
    // and a width of 240 the left edge is 1919 - 239 = 1680, and the rectangle ends exactly at
    // 1919.
    const QRect lowerRight(area.bottomRight() - QPoint(corner.width() - 1, corner.height() - 1), corner);
    // Other notices resting where it was asked to stand, and in the corner.
    const std::vector<std::vector<QRect>> cases{
        {},
        {asked.adjusted(-5, -5, 5, 5)},
        {asked.adjusted(-5, -5, 5, 5), lowerRight},
    };
    for (const auto& rests : cases) {
        SCOPED_TRACE(rests.size());
        // Owns the other notices for one case only. They are destroyed at the end of each round,
        // so their places are free again for the next one.
        std::vector<std::unique_ptr<QWidget>> others;
        for (const QRect& r : rests) {
            others.push_back(std::make_unique<QWidget>());
            others.back()->setGeometry(r);
            // Records the resting place that the bubble has to avoid; it is the same rectangle as
            // the geometry set above.
            setNoticeRest(others.back().get(), r);
            others.back()->show();
        }
        ToolTips tip;
        tip.showLines(tray, {QStringLiteral("同步完成")});
        EXPECT_TRUE(tip.isVisible());
        EXPECT_TRUE(area.contains(tip.frameGeometry()));
        EXPECT_FALSE(tip.windowFlags().testFlag(Qt::WindowTransparentForInput));
        for (const QRect& r : rests)
            EXPECT_FALSE(tip.frameGeometry().intersects(r));
        if (rests.empty()) {
            EXPECT_EQ(tip.frameGeometry(), asked);
        } else {
            EXPECT_EQ(tip.frameGeometry().right(), area.right());
            // With only the asked place taken, the bubble stands at the bottom of the area. With
            // the corner taken as well, it ends on the pixel row just above that notice.
            EXPECT_EQ(tip.frameGeometry().bottom(), rests.size() == 1 ? area.bottom() : lowerRight.top() - 1);
        }
    }
}

TEST(ToolTipsTest, DragsOnlyWithLeftButton)
{
    ToolTips tip;
    tip.showLines(QPoint(600, 600), {QStringLiteral("x")});
    const QPoint start = tip.pos();
    // The whole gesture is sent with the right button first. The unchanged position afterwards
    // then serves as the start for the left button.
    sendMouse(&tip, QEvent::MouseButtonPress, {5, 5}, Qt::RightButton, Qt::RightButton);
    sendMouse(&tip, QEvent::MouseMove, {25, 15}, Qt::NoButton, Qt::RightButton);
    sendMouse(&tip, QEvent::MouseButtonRelease, {25, 15}, Qt::RightButton, Qt::NoButton);
    EXPECT_EQ(tip.pos(), start);
    sendMouse(&tip, QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton, Qt::LeftButton);
    sendMouse(&tip, QEvent::MouseMove, {25, 15}, Qt::NoButton, Qt::LeftButton);
    // The bubble moves by the distance from press to pointer: (25, 15) - (5, 5) = (20, 10).
    EXPECT_EQ(tip.pos(), start + QPoint(20, 10));
}

} // namespace
