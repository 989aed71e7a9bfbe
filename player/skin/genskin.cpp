// Draws the player's pictures into <skin folder>. Run after changing one:
//   QT_QPA_PLATFORM=offscreen qk_genskin /path/to/source/player/skin
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cstdio>
#include <functional>

namespace {

// Set once by main before the first save, which joins it to each file name with a slash.
QString g_root;

const QColor kFrame(0x2b, 0x2f, 0x36);
const QColor kTitle(0x3a, 0x40, 0x4a);
const QColor kIcon(0xe6, 0xe9, 0xee);
const QColor kPlay(85, 130, 187);

// Paints one picture through draw and writes it as PNG. A write that fails is reported on stderr
// and the next pictures are still made.
void save(const QString& name, int w, int h, const std::function<void(QPainter&)>& draw)
{
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels; clearing them also leaves the icons without a
    // background.
    img.fill(Qt::transparent);
    {
        // The block ends the painter before the image is written.
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        draw(p);
    }
    if (!img.save(g_root + QLatin1Char('/') + name, "PNG", 9))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(name));
}

// Shared look of the window buttons; without a brush, rectangles stay outlines.
void iconPen(QPainter& p)
{
    p.setPen(QPen(kIcon, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: qk_genskin <skin folder>\n");
        return 2;
    }
    g_root = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(g_root);

    save("bk.png", 867, 562, [](QPainter& p) {
        p.fillRect(0, 0, 867, 562, kFrame);
        QLinearGradient g(0, 0, 0, 32);
        g.setColorAt(0, kTitle.lighter(115));
        g.setColorAt(1, kTitle);
        p.fillRect(0, 0, 867, 32, g);
        p.setPen(QColor(0x1b, 0x1e, 0x23));
        // A one-pixel outline reaches one pixel past its width and height, so 866 by 561 ends on
        // the last column and row.
        p.drawRect(0, 0, 866, 561);
    });
    save("playarea_bk.png", 1005, 631, [](QPainter& p) {
        // The corners lie about 593 from the centre, beyond the radius of 560, so they take the
        // plain end colour.
        QRadialGradient g(502, 315, 560);
        g.setColorAt(0, QColor(0x3c, 0x46, 0x55));
        g.setColorAt(1, QColor(0x16, 0x19, 0x1e));
        p.fillRect(0, 0, 1005, 631, g);
        // A note in the middle: the play area of a sound has no picture.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 70));
        p.drawEllipse(QRectF(440, 350, 56, 42));
        p.drawEllipse(QRectF(540, 330, 56, 42));
        p.drawRect(QRectF(484, 230, 12, 140));
        p.drawRect(QRectF(584, 210, 12, 140));
        // The beam follows the stems: it runs from 484 to 596 (584 + 12) and climbs from 230 to
        // 210, their tops. Move them together.
        QPainterPath beam;
        beam.moveTo(484, 230);
        beam.lineTo(596, 210);
        beam.lineTo(596, 240);
        beam.lineTo(484, 260);
        beam.closeSubpath();
        p.drawPath(beam);
    });
    save("min.png", 31, 33, [](QPainter& p) {
        iconPen(p);
        p.drawLine(10, 20, 21, 20);
    });
    save("max.png", 31, 33, [](QPainter& p) {
        iconPen(p);
        p.drawRect(10, 11, 11, 10);
    });
    save("restore.png", 31, 33, [](QPainter& p) {
        iconPen(p);
        p.drawRect(9, 14, 9, 8);
        // Only the visible edges of the rear window: the line starts on the front one's top edge
        // (y 14) and ends on its right edge (x 9 + 9 = 18).
        p.drawPolyline(QPolygon({QPoint(12, 14), QPoint(12, 10), QPoint(21, 10), QPoint(21, 18), QPoint(18, 18)}));
    });
    save("close.png", 31, 33, [](QPainter& p) {
        iconPen(p);
        p.drawLine(10, 11, 20, 21);
        p.drawLine(20, 11, 10, 21);
    });
    save("play.png", 14, 16, [](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(kPlay);
        p.drawPolygon(QPolygonF({QPointF(2, 1), QPointF(13, 8), QPointF(2, 15)}));
    });
    save("pause.png", 14, 16, [](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(kPlay);
        // Both bars span y 1 to 15, as the play triangle does.
        p.drawRect(QRectF(2, 1, 4, 14));
        p.drawRect(QRectF(8, 1, 4, 14));
    });
    return 0;
}
