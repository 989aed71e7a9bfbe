/*
 * Drives the button, label and dialog widgets with synthetic Qt events and checks the picture,
 * cursor, signal or geometry that results. The button tests first write small solid-colour images
 * into a temporary directory, so one pixel tells which picture a widget chose. Mouse input goes
 * straight to the widget through two helpers, one taking widget coordinates and one global ones.
 * QDialogEx is driven with global ones, because its own coordinates shift while it is dragged. Its
 * drags start with a buttonless move, which works out the region that the following press acts on.
 */
#include "app/widgets/IconButton.h"
#include "app/widgets/NormalButton.h"
#include "app/widgets/NormalMoveDlg.h"
#include "app/widgets/QDialogEx.h"
#include "app/widgets/QLabelEx.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Frame f of a strip gets entry f % 3, so red, green and blue stand for the first, second and
// third frame in the checks below.
const QVector<QColor> kFrameColours{Qt::red, Qt::green, Qt::blue};

// A strip of frames, each filled with its own colour.
QString writeStrip(const QTemporaryDir& dir, const QString& name, int width, int frames)
{
    // QImage leaves its pixels uninitialised here; the fills below have to cover the whole width.
    QImage img(width, 10, QImage::Format_ARGB32);
    QPainter p(&img);
    // Whole-number division: 99 / 3 = 33 and 40 / 2 = 20. The last frame also takes any remainder,
    // so no column stays unpainted.
    const int fw = width / frames;
    for (int f = 0; f < frames; ++f)
        p.fillRect(f * fw, 0, (f == frames - 1) ? width - f * fw : fw, 10, kFrameColours[f % 3]);
    // Painting is ended before the save, so the file gets the finished image.
    p.end();
    const QString path = dir.filePath(name);
    img.save(path);
    return path;
}

QString writeSolid(const QTemporaryDir& dir, const QString& name, const QColor& c, QSize s = {20, 12})
{
    QImage img(s, QImage::Format_ARGB32);
    img.fill(c);
    const QString path = dir.filePath(name);
    img.save(path);
    return path;
}

// Reads the top-left pixel only, which is enough because each test frame is one flat colour. The
// button must have a picture.
QColor shown(const NormalButton& b)
{
    return QColor(b.currentPixmap().toImage().pixel(0, 0));
}

// Takes pos in w's own coordinates. button is the one that changed (NoButton for a move) and held
// is the set still down afterwards. sendEvent delivers synchronously to w without hit testing, so
// a position outside the widget reaches it too.
void sendMouse(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent e(type, pos, w->mapToGlobal(pos), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Works like sendMouse but starts from a screen position. The local position is worked out at each
// call, so it stays right after the widget has moved or been resized by an earlier event.
void sendGlobalMouse(QWidget* w, QEvent::Type type, QPoint global, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent e(type, w->mapFromGlobal(global), global, button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// GoogleTest builds a new fixture for each test, so each one has its own directory, removed with
// its files at the end. Tests can therefore reuse names such as "s.png".
class ButtonTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
};

TEST_F(ButtonTest, StripButtonShowsTheFrameOfItsState)
{
    // The list gives the state of each frame in order: state 0 is red, 1 green, 2 blue. The button
    // takes the size of one frame, 99 / 3 = 33 wide, not of the whole strip.
    NormalButton b(writeStrip(dir, "s.png", 99, 3), {0, 1, 2}, QStringLiteral("tip"));
    EXPECT_EQ(b.size(), QSize(33, 10));
    EXPECT_EQ(b.toolTip(), QStringLiteral("tip"));
    EXPECT_TRUE(b.isFlat());
    EXPECT_EQ(b.cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(shown(b), QColor(Qt::red));

    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(&b, &enter);
    EXPECT_EQ(b.state(), 1);
    EXPECT_EQ(shown(b), QColor(Qt::green));
    QTest::mousePress(&b, Qt::LeftButton);
    EXPECT_EQ(b.state(), 2);
    EXPECT_EQ(shown(b), QColor(Qt::blue));
    // No Leave event has been sent yet, so the release goes back to the hover state 1 and not to
    // 0.
    QTest::mouseRelease(&b, Qt::LeftButton);
    EXPECT_EQ(b.state(), 1);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&b, &leave);
    EXPECT_EQ(shown(b), QColor(Qt::red));

    // A new picture of 102 pixels gives frames of 34.
    b.setImage(writeStrip(dir, "w.png", 102, 3));
    EXPECT_EQ(b.size(), QSize(34, 10));
}

TEST_F(ButtonTest, StateMissingFromTheList)
{
    // Strip: the second frame stands in for a missing state.
    NormalButton strip(writeStrip(dir, "s2.png", 40, 2), {0, 2}, QString());
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(&strip, &enter);
    EXPECT_EQ(shown(strip), QColor(Qt::green));
    // One picture per state: the hover state falls back to the normal one.
    NormalButton pair(QVector<QString>{writeSolid(dir, "n.png", Qt::red), writeSolid(dir, "p.png", Qt::blue)}, {0, 2},
                      QString());
    EXPECT_EQ(pair.size(), QSize(20, 12));
    // sendEvent does not take ownership, so the same event object on the stack can be sent to
    // several buttons.
    QApplication::sendEvent(&pair, &enter);
    EXPECT_EQ(shown(pair), QColor(Qt::red));
    // State 2 is the second entry of {0, 2}, so it selects the second file, the blue one.
    QTest::mousePress(&pair, Qt::LeftButton);
    EXPECT_EQ(shown(pair), QColor(Qt::blue));
    // A one-frame strip without the state keeps its only frame.
    NormalButton single(writeSolid(dir, "one.png", Qt::red), {0}, QString());
    QApplication::sendEvent(&single, &enter);
    EXPECT_EQ(shown(single), QColor(Qt::red));
    // setImage on a button without pictures does nothing.
    NormalButton none(QVector<QString>{}, {0}, QString());
    // The file exists and is a valid picture, so the null pixmap below comes from the empty
    // picture list and not from a failed load.
    none.setImage(writeSolid(dir, "x.png", Qt::red));
    EXPECT_TRUE(none.currentPixmap().isNull());
}

TEST_F(ButtonTest, ClickedOnlyWhenReleasedInside)
{
    NormalButton b(writeStrip(dir, "s.png", 99, 3), {0, 1, 2}, QString());
    QSignalSpy spy(&b, &QPushButton::clicked);
    struct Case
    {
        Qt::MouseButton button;
        QPoint release;
        int clicks;
    };
    // The button is 33 by 10, so the inside runs from (0, 0) to (32, 9). A release at (32, 9)
    // still clicks, while x = 33 is the first column outside. Right and middle buttons click as
    // the left one does.
    const Case cases[] = {
        {Qt::LeftButton, {5, 5}, 1},  {Qt::RightButton, {5, 5}, 1}, {Qt::MiddleButton, {32, 9}, 1},
        {Qt::LeftButton, {33, 5}, 0}, {Qt::LeftButton, {-1, 5}, 0}, {Qt::LeftButton, {5, 40}, 0},
    };
    for (const Case& c : cases) {
        // The spy collects across the loop; clearing it makes the count belong to this case alone.
        spy.clear();
        sendMouse(&b, QEvent::MouseButtonPress, {5, 5}, c.button, c.button);
        sendMouse(&b, QEvent::MouseButtonRelease, c.release, c.button, Qt::NoButton);
        EXPECT_EQ(spy.count(), c.clicks) << c.release.x() << "," << c.release.y();
        // The state is 1 even after a release outside, and although no Enter event was sent.
        EXPECT_EQ(b.state(), 1);
    }
}

TEST_F(ButtonTest, ButtonExSendsItsMarkAndDrawsItsText)
{
    NormalButtonEx b({writeSolid(dir, "n.png", Qt::white, {60, 20}), writeSolid(dir, "p.png", Qt::white, {60, 20})},
                     {0, 2}, QStringLiteral("确定"), QString());
    EXPECT_EQ(b.text(), QStringLiteral("确定"));
    EXPECT_EQ(b.textColor(), QColor(0, 0, 0, 255));
    b.setMark(2);
    // QOverload picks the clickEx signal that carries an int; the spy records that argument for
    // each emission.
    QSignalSpy spy(&b, QOverload<int>::of(&NormalButtonEx::clickEx));
    QTest::mouseClick(&b, Qt::LeftButton);
    QTest::mouseClick(&b, Qt::LeftButton);
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy.at(0).at(0).toInt(), 2);
    EXPECT_EQ(spy.at(1).at(0).toInt(), 2);

    // The text is painted over the white picture in the text colour.
    b.setTextColor(QColor(255, 0, 0));
    // grab() renders the widget into a pixmap without it having to be shown.
    const QImage img = b.grab().toImage();
    bool red = false;
    for (int y = 0; y < img.height() && !red; ++y)
        for (int x = 0; x < img.width() && !red; ++x) {
            // Antialiased glyph edges mix red with the white below, so the test has limits instead
            // of an exact colour. Plain white fails on green, and a pixel half covered, about
            // (255, 127, 127), fails too; only one mostly covered by text counts.
            const QColor c = img.pixelColor(x, y);
            red = c.red() > 200 && c.green() < 120 && c.blue() < 120;
        }
    EXPECT_TRUE(red);
}

TEST_F(ButtonTest, IconButtonAndLabelReportEveryRelease)
{
    IconButton withIcon(writeSolid(dir, "i.png", Qt::red, {15, 15}), QStringLiteral("0.00"), QSize(80, 20), true,
                        Qt::white);
    // ASSERT stops the test here, because the next line dereferences the pointer.
    ASSERT_NE(withIcon.iconLabel(), nullptr);
    EXPECT_EQ(withIcon.iconLabel()->size(), QSize(15, 15));
    EXPECT_EQ(withIcon.size(), QSize(80, 20));
    EXPECT_EQ(withIcon.cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(withIcon.textLabel()->palette().color(QPalette::WindowText), QColor(Qt::white));
    withIcon.setIconToolTip(QStringLiteral("点击查看资源点余额"));
    EXPECT_EQ(withIcon.iconLabel()->toolTip(), QStringLiteral("点击查看资源点余额"));
    EXPECT_TRUE(withIcon.textLabel()->toolTip().isEmpty());

    IconButton textOnly(QString(), QStringLiteral("t"), QSize(80, 20), false, Qt::black);
    EXPECT_EQ(textOnly.iconLabel(), nullptr);
    textOnly.setIcon(writeSolid(dir, "j.png", Qt::red)); // no icon label: no effect, no crash
    textOnly.setIconToolTip(QStringLiteral("x"));
    // The one label left is the text label, which shows that setIcon did not create an icon label
    // afterwards.
    EXPECT_EQ(textOnly.findChildren<QLabel*>().size(), 1);

    QLabelEx handLabel;
    QLabelEx textLabel(QStringLiteral("t"));
    EXPECT_EQ(handLabel.cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(textLabel.cursor().shape(), Qt::ArrowCursor);

    for (QWidget* w : std::initializer_list<QWidget*>{&withIcon, &textLabel}) {
        // The two widgets are handled through QWidget pointers, so the signal is looked up by name
        // at run time; a member pointer would need the concrete class.
        QSignalSpy spy(w, SIGNAL(clicked()));
        sendMouse(w, QEvent::MouseButtonPress, {1, 1}, Qt::LeftButton, Qt::LeftButton);
        // One press is followed by two releases, one far outside and one with the right button.
        // Both count, unlike NormalButton, which drops a release outside its area.
        sendMouse(w, QEvent::MouseButtonRelease, {500, 500}, Qt::LeftButton, Qt::NoButton);
        sendMouse(w, QEvent::MouseButtonRelease, {2, 2}, Qt::RightButton, Qt::NoButton);
        EXPECT_EQ(spy.count(), 2);
    }
}

TEST(NormalMoveDlgTest, DragsOnlyWithTheLeftButton)
{
    NormalMoveDlg dlg;
    dlg.resize(200, 100);
    dlg.move(100, 100);
    dlg.show();
    QApplication::processEvents();
    // Read after the dialog is shown, since the window system may place it elsewhere than asked.
    // The later checks are relative to this point.
    const QPoint start = dlg.pos();

    sendMouse(&dlg, QEvent::MouseButtonPress, {20, 20}, Qt::RightButton, Qt::RightButton);
    EXPECT_TRUE(dlg.isDragging());
    // A right press does set the dragging flag, but the move with only the right button held
    // leaves the dialog in place.
    sendMouse(&dlg, QEvent::MouseMove, {60, 50}, Qt::NoButton, Qt::RightButton);
    EXPECT_EQ(dlg.pos(), start);
    EXPECT_TRUE(dlg.isDragging());
    sendMouse(&dlg, QEvent::MouseButtonRelease, {60, 50}, Qt::RightButton, Qt::NoButton);
    EXPECT_FALSE(dlg.isDragging());

    sendMouse(&dlg, QEvent::MouseButtonPress, {20, 20}, Qt::LeftButton, Qt::LeftButton);
    // The pointer goes from local (20, 20) to (60, 50), so the dialog has to shift by (40, 30).
    sendMouse(&dlg, QEvent::MouseMove, {60, 50}, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(dlg.pos(), start + QPoint(40, 30));
    // The dialog has followed the pointer, so the same screen point is local (20, 20) again.
    sendMouse(&dlg, QEvent::MouseButtonRelease, {20, 20}, Qt::LeftButton, Qt::NoButton);
    // The left button is still reported as held, yet the release has ended the drag and the
    // position must not change.
    sendMouse(&dlg, QEvent::MouseMove, {90, 90}, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(dlg.pos(), start + QPoint(40, 30));
}

class DialogExTest : public ::testing::Test
{
protected:
    // Gives each test a dialog covering columns 100 to 399 and rows 100 to 299. The tests use
    // fixed screen positions, so the ASSERT skips the test body if the window was placed
    // elsewhere.
    void SetUp() override
    {
        dlg.setGeometry(100, 100, 300, 200);
        dlg.show();
        QApplication::processEvents();
        ASSERT_EQ(dlg.mapToGlobal(QPoint(0, 0)), QPoint(100, 100));
    }
    QDialogEx dlg;
};

TEST_F(DialogExTest, FlagsAndTracking)
{
    const Qt::WindowFlags f = dlg.windowFlags();
    EXPECT_TRUE(f.testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(f.testFlag(Qt::WindowSystemMenuHint));
    EXPECT_TRUE(f.testFlag(Qt::WindowMinimizeButtonHint));
    // Without tracking Qt would not deliver moves made with no button held, and the region is
    // worked out from those.
    EXPECT_TRUE(dlg.hasMouseTracking());
}

TEST_F(DialogExTest, RegionsAndCursors)
{
    struct Case
    {
        QPoint p;
        int region;
        Qt::CursorShape cursor;
    };
    // The last column is 399 and the last row 299. Two pixels in from an edge still belongs to the
    // band (row 102, column 397), while three pixels in, column 103, is already inside. The inside
    // cases come last, so they also check that the arrow returns after a resize cursor.
    const Case cases[] = {
        {{101, 101}, QDialogEx::TopLeft, Qt::SizeFDiagCursor},
        {{100, 100}, QDialogEx::TopLeft, Qt::SizeFDiagCursor},
        {{399, 299}, QDialogEx::BottomRight, Qt::SizeFDiagCursor},
        {{101, 298}, QDialogEx::BottomLeft, Qt::SizeBDiagCursor},
        {{398, 102}, QDialogEx::TopRight, Qt::SizeBDiagCursor},
        {{101, 150}, QDialogEx::Left, Qt::SizeHorCursor},
        {{397, 150}, QDialogEx::Right, Qt::SizeHorCursor},
        {{250, 102}, QDialogEx::Top, Qt::SizeVerCursor},
        {{250, 298}, QDialogEx::Bottom, Qt::SizeVerCursor},
        {{103, 150}, QDialogEx::Inside, Qt::ArrowCursor},
        {{250, 150}, QDialogEx::Inside, Qt::ArrowCursor},
    };
    for (const Case& c : cases) {
        // Moves without a button held work out the region.
        sendGlobalMouse(&dlg, QEvent::MouseMove, c.p, Qt::NoButton, Qt::NoButton);
        EXPECT_EQ(dlg.region(), c.region) << c.p.x() << "," << c.p.y();
        EXPECT_EQ(dlg.cursor().shape(), c.cursor) << c.p.x() << "," << c.p.y();
    }
}

TEST_F(DialogExTest, EdgeDragsResize)
{
    struct Case
    {
        QPoint grab;
        QPoint to;
        QRect expected;
    };
    // On the right and bottom the new size is pointer minus origin: 330 - 100 = 230 wide. On the
    // left and top the opposite side stays put: with the left at 150 and the last column still
    // 399, the width is 399 - 150 + 1 = 250. Likewise 299 - 80 + 1 = 220 high.
    const Case cases[] = {
        {{399, 150}, {330, 150}, QRect(100, 100, 230, 200)}, // right edge
        {{250, 299}, {250, 250}, QRect(100, 100, 300, 150)}, // bottom edge
        {{399, 299}, {450, 350}, QRect(100, 100, 350, 250)}, // bottom-right corner
        {{100, 150}, {150, 150}, QRect(150, 100, 250, 200)}, // left edge
        {{250, 100}, {250, 80}, QRect(100, 80, 300, 220)},   // top edge
    };
    for (const Case& c : cases) {
        // The previous case changed the geometry, and the grab points only lie on the edges of
        // this rectangle.
        dlg.setGeometry(100, 100, 300, 200);
        QApplication::processEvents();
        // This move sets the region; without it the press could act on the region of an earlier
        // move.
        sendGlobalMouse(&dlg, QEvent::MouseMove, c.grab, Qt::NoButton, Qt::NoButton);
        sendGlobalMouse(&dlg, QEvent::MouseButtonPress, c.grab, Qt::LeftButton, Qt::LeftButton);
        sendGlobalMouse(&dlg, QEvent::MouseMove, c.to, Qt::NoButton, Qt::LeftButton);
        sendGlobalMouse(&dlg, QEvent::MouseButtonRelease, c.to, Qt::LeftButton, Qt::NoButton);
        EXPECT_EQ(dlg.geometry(), c.expected) << c.grab.x() << "," << c.grab.y();
        EXPECT_EQ(dlg.cursor().shape(), Qt::ArrowCursor);
    }
}

TEST_F(DialogExTest, LeftEdgeStopsAtMinimumWidthBottomLeftDoesNot)
{
    dlg.setMinimumSize(100, 50);
    sendGlobalMouse(&dlg, QEvent::MouseMove, {101, 150}, Qt::NoButton, Qt::NoButton);
    sendGlobalMouse(&dlg, QEvent::MouseButtonPress, {101, 150}, Qt::LeftButton, Qt::LeftButton);
    // Right column is 399: 399 - 299 = 100 is not greater than 100, so the left stays.
    sendGlobalMouse(&dlg, QEvent::MouseMove, {298, 150}, Qt::NoButton, Qt::LeftButton);
    // 399 - 298 = 101 is greater than the minimum of 100, so the left side still follows the
    // pointer.
    EXPECT_EQ(dlg.geometry().left(), 298);
    sendGlobalMouse(&dlg, QEvent::MouseMove, {299, 150}, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(dlg.geometry().left(), 298);
    sendGlobalMouse(&dlg, QEvent::MouseButtonRelease, {299, 150}, Qt::LeftButton, Qt::NoButton);

    dlg.setGeometry(100, 100, 300, 200);
    QApplication::processEvents();
    sendGlobalMouse(&dlg, QEvent::MouseMove, {101, 298}, Qt::NoButton, Qt::NoButton);
    // The rest only has meaning when this corner was recognised, so a wrong region ends the test.
    ASSERT_EQ(dlg.region(), QDialogEx::BottomLeft);
    sendGlobalMouse(&dlg, QEvent::MouseButtonPress, {101, 298}, Qt::LeftButton, Qt::LeftButton);
    // This asks for less than the minimum: 399 - 330 = 69. Only the x position is checked below,
    // since Qt itself holds the width at 100.
    sendGlobalMouse(&dlg, QEvent::MouseMove, {330, 298}, Qt::NoButton, Qt::LeftButton);
    // No minimum test on this corner: the left side follows the pointer.
    EXPECT_EQ(dlg.mapToGlobal(QPoint(0, 0)).x(), 330);
    sendGlobalMouse(&dlg, QEvent::MouseButtonRelease, {330, 298}, Qt::LeftButton, Qt::NoButton);
}

TEST_F(DialogExTest, InsideDragMovesKeepingTheOffset)
{
    sendGlobalMouse(&dlg, QEvent::MouseMove, {150, 150}, Qt::NoButton, Qt::NoButton);
    sendGlobalMouse(&dlg, QEvent::MouseButtonPress, {150, 150}, Qt::LeftButton, Qt::LeftButton);
    sendGlobalMouse(&dlg, QEvent::MouseMove, {200, 170}, Qt::NoButton, Qt::LeftButton);
    sendGlobalMouse(&dlg, QEvent::MouseButtonRelease, {200, 170}, Qt::LeftButton, Qt::NoButton);
    // The press was at (50, 50) from the top-left corner, so with the pointer at (200, 170) the
    // corner lands on (150, 120).
    EXPECT_EQ(dlg.frameGeometry().topLeft(), QPoint(150, 120));
    EXPECT_EQ(dlg.size(), QSize(300, 200));
}

TEST_F(DialogExTest, RightPressClosesAlsoOnABand)
{
    for (QPoint p : {QPoint(250, 150), QPoint(100, 150)}) {
        // The right press of the previous pass closed the dialog, which only hides this member
        // object, so it can be shown again.
        dlg.show();
        QApplication::processEvents();
        // Sets the region first: inside for the first point, the left band for (100, 150).
        sendGlobalMouse(&dlg, QEvent::MouseMove, p, Qt::NoButton, Qt::NoButton);
        sendGlobalMouse(&dlg, QEvent::MouseButtonPress, p, Qt::RightButton, Qt::RightButton);
        EXPECT_FALSE(dlg.isVisible());
    }
}

} // namespace
