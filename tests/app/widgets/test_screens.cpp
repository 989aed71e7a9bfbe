// Real windows on a virtual X server: the login window and a message box
// must show their pictures and texts, not an empty or single-coloured area.
#include "app/framework/LoginWnd.h"
#include "app/widgets/MsgBox.h"
#include "app/widgets/NormalButton.h"
#include "ui_LoginWnd.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QScreen>
#include <QSet>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QImage screenshot(QWidget* w)
{
    w->raise();
    w->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
    // Painted now, not when the event loop gets to it; the server has the
    // picture before it is read back, as the read follows the paint's
    // requests on the same connection.
    w->repaint();
    QCoreApplication::processEvents();
    const QRect g = w->frameGeometry();
    return QGuiApplication::primaryScreen()->grabWindow(0, g.x(), g.y(), g.width(), g.height()).toImage();
}

// Distinct colours and the share of pixels that differ from the commonest one.
void expectNotBlank(const QImage& img, const char* what)
{
    ASSERT_FALSE(img.isNull()) << what;
    QHash<QRgb, int> counts;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            ++counts[img.pixel(x, y) & 0xffffff];
    int top = 0;
    for (int n : counts)
        top = qMax(top, n);
    const double other = 1.0 - double(top) / (img.width() * img.height());
    EXPECT_GT(counts.size(), 40) << what;
    EXPECT_GT(other, 0.2) << what;
    const QString dir = QDir::temp().filePath(QStringLiteral("qk_screens"));
    QDir().mkpath(dir);
    img.save(dir + QLatin1Char('/') + QString::fromUtf8(what) + QStringLiteral(".png"));
}

TEST(Screens, LoginWindow)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    LoginWnd w;
    w.form()->txtUsername->setText(QStringLiteral("hr01"));
    w.move(100, 100);
    w.show();
    const QImage img = screenshot(&w);
    EXPECT_EQ(img.size(), QSize(541, 307));
    expectNotBlank(img, "login");
    // The picture of the left side is there: blue background around it.
    const QColor bk = img.pixelColor(20, 200);
    EXPECT_GT(bk.blue(), bk.red() + 40);
}

TEST(Screens, MessageBox)
{
    MsgBox::Seam::queueAction([](MsgBox* box) {
        box->move(200, 200);
        const QImage img = screenshot(box);
        expectNotBlank(img, "msgbox");
        // The white body, the blue title band and dark text are all present.
        bool white = false, blue = false, dark = false;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QColor c = img.pixelColor(x, y);
                white |= c.red() > 240 && c.green() > 240 && c.blue() > 240;
                blue |= c.blue() > 180 && c.red() < 120;
                dark |= c.red() < 60 && c.green() < 60 && c.blue() < 60 && y > 40;
            }
        EXPECT_TRUE(white);
        EXPECT_TRUE(blue);
        EXPECT_TRUE(dark);
        QTest::mouseClick(box->buttons().first(), Qt::LeftButton);
    });
    EXPECT_EQ(MsgBox::askYesNo(QStringLiteral("确定删除这份简历吗?")), MsgBtnYes);
}

} // namespace
