// Draws the client's pictures into <img folder>. Run after changing a picture:
//   QT_QPA_PLATFORM=offscreen qk_genimg /path/to/source/img
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <cstdio>
#include <functional>

namespace {

// Paints the client's pictures with QPainter onto in-memory images, writes them below g_root, and
// then lists the folder's pictures and style sheets in a Qt resource file. main sets g_root from
// the command line before anything else runs, because save, appIcon and writeQrc build their paths
// from it. The functions that paint a group of pictures hand save a name, a size and a lambda, and
// do not depend on one another. writeQrc has to run last, since it lists what it finds on disk.
// When save cannot write a picture it says so on stderr and the run goes on.
QString g_root;

// Palette shared by every picture.
const QColor kBlue(0x2f, 0x7b, 0xd9);
const QColor kBlueDark(0x1f, 0x5f, 0xaf);
const QColor kBlueLight(0x5a, 0x9c, 0xec);
const QColor kGreen(0x3a, 0xa8, 0x5a);
const QColor kOrange(0xf0, 0x9a, 0x1e);
const QColor kRed(0xd9, 0x43, 0x3b);
const QColor kGrayBorder(0xb8, 0xc2, 0xcf);
const QColor kTextDark(0x33, 0x3d, 0x4a);

// Runs draw on a transparent canvas before returning, so lambdas may capture their caller's locals
// by reference. The name may hold a subfolder, as in "btn/btn_sys_close.png", and an existing file
// of that name is replaced.
void save(const QString& name, int w, int h, const std::function<void(QPainter&)>& draw)
{
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    // A new QImage starts with undefined pixels; without this fill, whatever draw leaves untouched
    // would be noise instead of see-through.
    img.fill(Qt::transparent);
    {
        // The painter lives in a block of its own so that painting has ended before the image is
        // written out.
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        draw(p);
    }
    const QString path = g_root + QLatin1Char('/') + name;
    // QImage::save does not create folders, so the subfolder in the name has to exist first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // For PNG the quality number sets compression only: a low value such as 9 gives a small file,
    // and the picture stays lossless.
    if (!img.save(path, "PNG", 9))
        std::fprintf(stderr, "cannot write %s\n", path.toUtf8().constData());
}

// The size is in pixels, not points, so text keeps its place on the fixed canvases whatever the
// screen resolution. Where this font family is not installed Qt picks another, so the pictures
// with text depend on the machine that draws them.
QFont uiFont(int px, bool bold = true)
{
    QFont f(QStringLiteral("WenQuanYi Micro Hei"));
    f.setPixelSize(px);
    f.setBold(bold);
    return f;
}

// Leaves the painter with no pen and the gradient as its brush; a caller that draws on afterwards
// has to set both again. A radius of 0 gives square corners.
void vGradient(QPainter& p, const QRectF& r, const QColor& top, const QColor& bottom, qreal radius = 0)
{
    // Both ends share the same x, so the colour changes only with y and every column of the result
    // is alike.
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    if (radius > 0)
        p.drawRoundedRect(r, radius, radius);
    else
        p.drawRect(r);
}

// A rounded button face; pressed faces are darker and shifted by a pixel.
void buttonFace(QPainter& p, int w, int h, const QColor& top, const QColor& bottom, const QColor& border, bool pressed)
{
    // A one-pixel pen is centred on its path, so the half-pixel inset puts it on whole pixels: at
    // w = 80 the outline runs from 0.5 to 79.5 and inks exactly columns 0 and 79.
    QRectF r(0.5, 0.5, w - 1, h - 1);
    // Pressed turns the gradient over: the bottom colour moves to the top, and the lower end is
    // the top colour darkened by 108, which takes white from 255 to about 236.
    vGradient(p, r, pressed ? bottom : top, pressed ? top.darker(108) : bottom, 4);
    // vGradient left its brush set; without clearing it the outline call would paint the face a
    // second time.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(border, 1));
    p.drawRoundedRect(r, 4, 4);
}

// The round caps reach half the pen width beyond r, so r needs a margin: a box from 8 to 16 with
// width 2 inks about 7 to 17. The pen stays set afterwards, and the brush plays no part.
void cross(QPainter& p, const QRectF& r, const QColor& c, qreal width)
{
    p.setPen(QPen(c, width, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(r.topLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomLeft());
}

// Centres the font's line box, not the inked shape, so another font can shift the symbol slightly.
// The pen colour and font stay set on the painter.
void glyph(QPainter& p, const QRectF& r, const QString& text, const QColor& c, int px)
{
    p.setPen(c);
    p.setFont(uiFont(px));
    p.drawText(r, Qt::AlignCenter, text);
}

// A 48-pixel round message icon with a white symbol.
void roundIcon(const QString& name, const QColor& c, const std::function<void(QPainter&)>& sym)
{
    save(name, 48, 48, [&](QPainter& p) {
        // The light spot sits up and left of the disc's centre (24, 24). The far rim is 10 + 22 =
        // 32 from it, just inside the radius of 34, so the colour reaches nearly plain c there.
        QRadialGradient g(QPointF(18, 16), 34);
        g.setColorAt(0, c.lighter(125));
        g.setColorAt(1, c);
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawEllipse(QRectF(2, 2, 44, 44));
        // The symbol goes on top of the disc and starts with no pen and the gradient brush, so sym
        // has to set what it needs.
        sym(p);
    });
}

// Both pictures of a button pair have the same size and differ only in their fill, so swapping one
// for the other does not move the layout.
void messageBox()
{
    save("NormalTitleBk.png", 64, 32, [](QPainter& p) { vGradient(p, QRectF(0, 0, 64, 32), kBlueLight, kBlue); });
    save("NormalBodyBk.png", 16, 16, [](QPainter& p) { p.fillRect(0, 0, 16, 16, QColor(0xf7, 0xf9, 0xfc)); });
    // White on a transparent ground: the mark shows only over a coloured title such as the one
    // above.
    save("msgBoxClose.png", 24, 24, [](QPainter& p) { cross(p, QRectF(8, 8, 8, 8), Qt::white, 2); });
    save("msgBoxClosec.png", 24, 24, [](QPainter& p) {
        p.setPen(Qt::NoPen);
        // Black at alpha 60 of 255 dims whatever lies below by about a quarter. The disc comes
        // before the cross, which would otherwise be dimmed too.
        p.setBrush(QColor(0, 0, 0, 60));
        p.drawEllipse(QRectF(2, 2, 20, 20));
        cross(p, QRectF(8, 8, 8, 8), Qt::white, 2);
    });
    save("msgBoxBtn.png", 80, 30, [](QPainter& p) {
        buttonFace(p, 80, 30, QColor(0xff, 0xff, 0xff), QColor(0xe8, 0xed, 0xf3), kGrayBorder, false);
    });
    save("msgBoxBtnc.png", 80, 30, [](QPainter& p) {
        buttonFace(p, 80, 30, QColor(0xff, 0xff, 0xff), QColor(0xd4, 0xdc, 0xe6), kGrayBorder, true);
    });
    save("msgBox_userdef.png", 100, 32,
         [](QPainter& p) { buttonFace(p, 100, 32, kBlueLight, kBlue, kBlueDark, false); });
    save("msgBox_userdefc.png", 100, 32,
         [](QPainter& p) { buttonFace(p, 100, 32, kBlueLight, kBlueDark, kBlueDark, true); });
    roundIcon("msgBoxIcon_normal.png", kBlue,
              [](QPainter& p) { glyph(p, QRectF(2, 2, 44, 44), QStringLiteral("i"), Qt::white, 28); });
    save("msgBoxIcon_warning.png", 48, 48, [](QPainter& p) {
        QPainterPath tri;
        tri.moveTo(24, 3);
        tri.lineTo(46, 43);
        tri.lineTo(2, 43);
        tri.closeSubpath();
        // The pen reaches one pixel beyond the path, so corners at x = 2 and 46 stay inside the
        // 48-pixel canvas; the round join keeps the tips from growing into spikes.
        p.setPen(QPen(kOrange.darker(110), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(kOrange);
        p.drawPath(tri);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        // The bar spans 21.5 to 26.5, centred on the triangle's apex at x = 24, and its radius of
        // half the width rounds the ends fully. The dot below uses the same span.
        p.drawRoundedRect(QRectF(21.5, 15, 5, 16), 2.5, 2.5);
        p.drawEllipse(QRectF(21.5, 34, 5, 5));
    });
    roundIcon("msgBoxIcon_error.png", kRed, [](QPainter& p) { cross(p, QRectF(16, 16, 16, 16), Qt::white, 4); });
    roundIcon("msgBoxIcon_question.png", kBlue,
              [](QPainter& p) { glyph(p, QRectF(2, 2, 44, 44), QStringLiteral("?"), Qt::white, 30); });
    roundIcon("msgBoxIcon_exit.png", kOrange, [](QPainter& p) {
        // power symbol
        p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock.
        // Starting at 120 and sweeping 300 degrees ends at 60, which leaves a 60-degree gap at the
        // top for the vertical stroke.
        p.drawArc(QRectF(13, 14, 22, 22), 120 * 16, 300 * 16);
        p.drawLine(QPointF(24, 11), QPointF(24, 24));
    });
    roundIcon("msgBoxIcon_succ.png", kGreen, [](QPainter& p) {
        p.setPen(QPen(Qt::white, 4.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // An open path is still filled as if closed when a brush is set, and the disc's gradient
        // brush is active here, so it has to be cleared to leave only the tick's stroke.
        p.setBrush(Qt::NoBrush);
        QPainterPath tick;
        tick.moveTo(13, 25);
        tick.lineTo(21, 33);
        tick.lineTo(35, 16);
        p.drawPath(tick);
    });
}


// A strip of three frames (normal, hover, pressed) of a window-system button.
void sysButton(const QString& name, int frameW, const std::function<void(QPainter&, const QRectF&)>& sym,
               const QColor& hot)
{
    const int h = 18;
    save(name, frameW * 3, h, [&](QPainter& p) {
        for (int f = 0; f < 3; ++f) {
            // Frames lie side by side: with a width of 34 they start at x = 0, 34 and 68. The
            // symbol has to be placed from the cell it is given, not from the canvas origin.
            const QRectF cell(f * frameW, 0, frameW, h);
            // The normal frame gets no backing, so the title bar shows through around the symbol.
            if (f > 0) {
                p.setPen(Qt::NoPen);
                // darker keeps the alpha, so the pressed backing is as translucent as the hover
                // one, only darker.
                p.setBrush(f == 1 ? hot : hot.darker(120));
                p.drawRect(cell);
            }
            sym(p, cell);
        }
    });
}

void titleAndWindow()
{
    const QPen white(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    sysButton(
        "btn/btn_sys_minimize.png", 33,
        [&](QPainter& p, const QRectF& c) {
            p.setPen(white);
            // A 33-pixel cell has its centre at 16.5, so in the first frame the stroke runs from
            // 11.5 to 21.5.
            p.drawLine(QPointF(c.center().x() - 5, 12), QPointF(c.center().x() + 5, 12));
        },
        QColor(255, 255, 255, 60));
    sysButton(
        "btn/btn_sys_maximize.png", 34,
        [&](QPainter& p, const QRectF& c) {
            p.setPen(white);
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRectF(c.center().x() - 5, 4.5, 10, 9));
        },
        QColor(255, 255, 255, 60));
    sysButton(
        "btn/btn_sys_restore.png", 34,
        [&](QPainter& p, const QRectF& c) {
            p.setPen(white);
            p.setBrush(Qt::NoBrush);
            // Two outlines shifted by three pixels stand for stacked windows; with no brush, the
            // lines of both show where they overlap.
            p.drawRect(QRectF(c.center().x() - 3, 3.5, 8, 7));
            p.drawRect(QRectF(c.center().x() - 6, 6.5, 8, 7));
        },
        QColor(255, 255, 255, 60));
    sysButton(
        "btn/btn_sys_close.png", 46,
        [&](QPainter& p, const QRectF& c) { cross(p, QRectF(c.center().x() - 4.5, 4.5, 9, 9), Qt::white, 1.6); },
        QColor(0xe0, 0x3c, 0x31, 220));

    // The product mark: a rounded badge and the client's name.
    save("title_p.png", 180, 26, [](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(3, 4, 18, 18), 4, 4);
        glyph(p, QRectF(3, 4, 18, 18), QStringLiteral("Q"), kBlue, 14);
        // glyph left its blue pen and its own font behind, so both are set again before the name
        // is drawn.
        p.setPen(Qt::white);
        p.setFont(uiFont(14));
        p.drawText(QRectF(28, 0, 150, 26), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Talvane 招聘助手"));
    });
    save("skin/main_bk_blue.png", 64, 256, [](QPainter& p) {
        // Gradient points are canvas coordinates, here the full height of 256; the stop at 0.45
        // puts plain blue at about y = 115, and the rest fades to near white.
        QLinearGradient g(0, 0, 0, 256);
        g.setColorAt(0, kBlueDark);
        g.setColorAt(0.45, kBlue);
        g.setColorAt(1, QColor(0xe9, 0xf0, 0xf8));
        p.fillRect(0, 0, 64, 256, g);
    });
    save("html_dlg_title_bk.png", 64, 30, [](QPainter& p) { vGradient(p, QRectF(0, 0, 64, 30), kBlueLight, kBlue); });
    save("html_dlg_close.png", 24, 24, [](QPainter& p) { cross(p, QRectF(8, 8, 8, 8), Qt::white, 2); });
    save("html_dlg_close_f.png", 24, 24, [](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xe0, 0x3c, 0x31));
        p.drawEllipse(QRectF(2, 2, 20, 20));
        cross(p, QRectF(8, 8, 8, 8), Qt::white, 2);
    });
    save("showMsg_bk.png", 310, 200, [](QPainter& p) {
        vGradient(p, QRectF(0, 0, 310, 30), kBlueLight, kBlue);
        p.fillRect(QRectF(0, 30, 310, 170), QColor(0xf7, 0xf9, 0xfc));
        // The frame is drawn last, over the title band (0 to 30) and the body (30 to 200), because
        // either fill would cover it.
        p.setPen(kGrayBorder);
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(0.5, 0.5, 309, 199));
    });
    save("showMsg_close.png", 20, 15, [](QPainter& p) { cross(p, QRectF(6, 3.5, 8, 8), Qt::white, 1.8); });
    save("tooltip_close.png", 11, 11,
         [](QPainter& p) { cross(p, QRectF(2.5, 2.5, 6, 6), QColor(0x66, 0x66, 0x66), 1.5); });
}

// Tool bar pictures, 48 x 48, white line art.
void toolIcon(const QString& name, const std::function<void(QPainter&)>& draw)
{
    // Presets the shared line style, so a drawing that changes pen or brush affects only the
    // strokes after it in the same icon. The "tool/" prefix makes save create that subfolder.
    save(QStringLiteral("tool/") + name, 48, 48, [&](QPainter& p) {
        p.setPen(QPen(Qt::white, 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        draw(p);
    });
}

// Draws a head and shoulders centred on cx, with top as the upper edge of the head and s as the
// scale. At s = 1 and top = 10 the head spans 10 to 22 and the shoulders end at 37. The pen does
// not scale, so a smaller figure keeps the same line weight.
void person(QPainter& p, qreal cx, qreal top, qreal s)
{
    p.drawEllipse(QPointF(cx, top + 6 * s), 6 * s, 6 * s);
    QPainterPath body;
    body.moveTo(cx - 11 * s, top + 27 * s);
    body.cubicTo(cx - 11 * s, top + 15 * s, cx + 11 * s, top + 15 * s, cx + 11 * s, top + 27 * s);
    p.drawPath(body);
}

void toolBar()
{
    toolIcon("workbench.png", [](QPainter& p) {
        p.drawRoundedRect(QRectF(7, 10, 34, 24), 3, 3);
        p.drawLine(QPointF(17, 40), QPointF(31, 40));
        p.drawLine(QPointF(24, 34), QPointF(24, 40));
        p.drawPolyline(QPolygonF({QPointF(13, 27), QPointF(20, 20), QPointF(26, 24), QPointF(35, 16)}));
    });
    toolIcon("position.png", [](QPainter& p) {
        p.drawRoundedRect(QRectF(6, 15, 36, 25), 3, 3);
        p.drawRoundedRect(QRectF(17, 8, 14, 7), 2, 2);
        p.drawLine(QPointF(6, 26), QPointF(42, 26));
    });
    toolIcon("talent.png", [](QPainter& p) {
        person(p, 18, 10, 1.0);
        // The second figure is smaller and stands lower, yet its shoulders end at 35.6, close to
        // the first one's 37, so the two read as a pair.
        person(p, 32, 14, 0.8);
    });
    toolIcon("search.png", [](QPainter& p) {
        p.drawEllipse(QPointF(21, 21), 11, 11);
        p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap));
        // The lens rim crosses the diagonal at about 28.8, so a handle starting at 29.5 touches
        // the ring without running into it.
        p.drawLine(QPointF(29.5, 29.5), QPointF(40, 40));
    });
    toolIcon("share.png", [](QPainter& p) {
        p.drawEllipse(QPointF(13, 24), 5, 5);
        p.drawEllipse(QPointF(35, 12), 5, 5);
        p.drawEllipse(QPointF(35, 36), 5, 5);
        // The links start about 5.1 from the centres of dots with radius 5, so no line shows
        // inside the unfilled circles.
        p.drawLine(QPointF(17.5, 21.5), QPointF(30.5, 14.5));
        p.drawLine(QPointF(17.5, 26.5), QPointF(30.5, 33.5));
    });
    toolIcon("friend.png", [](QPainter& p) {
        QPainterPath bubble;
        bubble.addRoundedRect(QRectF(6, 8, 36, 25), 8, 8);
        p.drawPath(bubble);
        p.drawPolyline(QPolygonF({QPointF(14, 33), QPointF(12, 41), QPointF(22, 33)}));
        // Set only now, because an earlier brush would also fill the bubble, which has to stay an
        // outline. The dots then sit at x = 15, 24 and 33, evenly about the bubble's middle.
        p.setBrush(Qt::white);
        for (int i = 0; i < 3; ++i)
            p.drawEllipse(QPointF(15 + i * 9, 20.5), 1.2, 1.2);
    });
}

// 15-pixel icons of the account panel and the status bar.
void smallIcons()
{
    save("baseinfo.png", 15, 15, [](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(7.5, 4.5), 3.2, 3.2);
        QPainterPath b;
        b.moveTo(1.5, 14);
        // The curve peaks at about y = 9.1, a quarter of 14 plus three quarters of 7.5, which
        // leaves a small gap below the head ending at 7.7.
        b.cubicTo(1.5, 7.5, 13.5, 7.5, 13.5, 14);
        b.closeSubpath();
        p.drawPath(b);
    });
    save("acPoint.png", 15, 15, [](QPainter& p) {
        p.setPen(QPen(QColor(0xc8, 0x8a, 0x10), 1));
        p.setBrush(QColor(0xf7, 0xc5, 0x2d));
        p.drawEllipse(QRectF(1, 1, 13, 13));
        glyph(p, QRectF(1, 1, 13, 13), QStringLiteral("点"), Qt::white, 10);
    });
    save("msg.png", 15, 15, [](QPainter& p) {
        p.setPen(QPen(Qt::white, 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(1.5, 3.5, 12, 8.5));
        p.drawPolyline(QPolygonF({QPointF(1.5, 3.5), QPointF(7.5, 8.5), QPointF(13.5, 3.5)}));
    });
    save("connect.png", 15, 15, [](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(kGreen);
        p.drawEllipse(QRectF(2, 2, 11, 11));
        // A translucent white spot over the green gives the lamp its shine, so it has to follow
        // the disc.
        p.setBrush(QColor(255, 255, 255, 110));
        p.drawEllipse(QRectF(4.5, 3.5, 5, 4));
    });
    save("unconnect.png", 15, 15, [](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x9a, 0xa3, 0xae));
        p.drawEllipse(QRectF(2, 2, 11, 11));
        cross(p, QRectF(5.5, 5.5, 4, 4), Qt::white, 1.4);
    });
    save("defaulthead.png", 65, 65, [](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xdd, 0xe6, 0xf1));
        p.drawRoundedRect(QRectF(0, 0, 65, 65), 6, 6);
        p.setBrush(QColor(0x9f, 0xb4, 0xcc));
        p.drawEllipse(QPointF(32.5, 25), 11, 11);
        QPainterPath b;
        b.moveTo(12, 62);
        // The same shoulder curve at a larger size: it peaks at y = 44, clear of the head, which
        // ends at 36.
        b.cubicTo(12, 38, 53, 38, 53, 62);
        b.closeSubpath();
        p.drawPath(b);
    });
}

void tabBar()
{
    save("navi_bk.png", 16, 16, [](QPainter& p) { p.fillRect(0, 0, 16, 16, QColor(0xee, 0xf2, 0xf7)); });
    save("tabItem_normal_bk.png", 16, 30, [](QPainter& p) {
        vGradient(p, QRectF(0, 0, 16, 30), QColor(0xf4, 0xf7, 0xfb), QColor(0xe2, 0xe8, 0xf0));
        // A grey hairline closes the tab at its last row, y = 29; the focused tab has none and
        // stays white down to its lower edge.
        p.fillRect(QRectF(0, 29, 16, 1), kGrayBorder);
    });
    save("tabItem_focus_bk.png", 16, 30, [](QPainter& p) {
        p.fillRect(QRectF(0, 0, 16, 30), Qt::white);
        p.fillRect(QRectF(0, 0, 16, 3), kBlue);
    });
    save("tabItem_nomal_margin.png", 2, 30, [](QPainter& p) {
        // A grey column beside a white one looks like an engraved groove; it covers rows 7 to 22
        // and leaves the rest transparent.
        p.fillRect(QRectF(0, 7, 1, 16), kGrayBorder);
        p.fillRect(QRectF(1, 7, 1, 16), Qt::white);
    });
    save("tabItem_focus_margin.png", 2, 30, [](QPainter& p) {
        p.fillRect(QRectF(0, 0, 2, 30), QColor(0xf4, 0xf7, 0xfb));
        // Overpaints the left column of the fill above, so the order of the two calls matters.
        p.fillRect(QRectF(0, 0, 1, 30), kGrayBorder);
    });
    save("new.png", 24, 12, [](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(kRed);
        // A radius of half the 12-pixel height turns the badge into a pill.
        p.drawRoundedRect(QRectF(0, 0, 24, 12), 6, 6);
        p.setPen(Qt::white);
        QFont f = uiFont(9);
        p.setFont(f);
        p.drawText(QRectF(0, 0, 24, 12), Qt::AlignCenter, QStringLiteral("new"));
    });
}

void codePicker()
{
    save("sel_del.png", 10, 10, [](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(kRed);
        p.drawEllipse(QRectF(0, 0, 10, 10));
        cross(p, QRectF(3, 3, 4, 4), Qt::white, 1.3);
    });
    save("sel_expand.png", 10, 10, [](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x66, 0x66, 0x66));
        // The wide side is on top and the tip at y = 8, so the arrow points down.
        p.drawPolygon(QPolygonF({QPointF(1, 3), QPointF(9, 3), QPointF(5, 8)}));
    });
    save("selBoxBtn.png", 80, 28, [](QPainter& p) {
        buttonFace(p, 80, 28, QColor(0xff, 0xff, 0xff), QColor(0xe8, 0xed, 0xf3), kGrayBorder, false);
    });
    save("selBoxBtnc.png", 80, 28, [](QPainter& p) {
        buttonFace(p, 80, 28, QColor(0xff, 0xff, 0xff), QColor(0xd4, 0xdc, 0xe6), kGrayBorder, true);
    });
}

void loginAndUpdate()
{
    save("skin/login_bk_blue.png", 541, 307, [](QPainter& p) {
        QLinearGradient g(0, 0, 541, 307);
        g.setColorAt(0, kBlueDark);
        g.setColorAt(1, kBlueLight);
        p.fillRect(0, 0, 541, 307, g);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 18));
        // Both circles run past the canvas on purpose of shape and are cut by its edge: this one
        // reaches from x = -50 and down to y = 420 on a picture 307 high.
        p.drawEllipse(QPointF(120, 250), 170, 170);
        p.drawEllipse(QPointF(470, 40), 110, 110);
    });
    save("login_p.png", 157, 22, [](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(2, 2, 18, 18), 4, 4);
        glyph(p, QRectF(2, 2, 18, 18), QStringLiteral("Q"), kBlue, 13);
        p.setPen(Qt::white);
        p.setFont(uiFont(13));
        p.drawText(QRectF(26, 0, 131, 22), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Talvane 登录"));
    });
    save("loginLabel1.png", 290, 274, [](QPainter& p) {
        // A desk with a résumé card and a magnifier.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 40));
        p.drawEllipse(QPointF(145, 140), 110, 110);
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(85, 70, 110, 140), 8, 8);
        p.setBrush(QColor(0xdd, 0xe6, 0xf1));
        p.drawEllipse(QPointF(115, 102), 15, 15);
        p.setBrush(QColor(0xc3, 0xd0, 0xe0));
        for (int i = 0; i < 5; ++i)
            p.drawRoundedRect(QRectF(100, 130 + i * 14, i % 2 ? 60 : 80, 6), 3, 3);
        p.drawRoundedRect(QRectF(138, 95, 45, 6), 3, 3);
        p.drawRoundedRect(QRectF(138, 107, 35, 6), 3, 3);
        // The magnifier comes last so that it lies over the card; its lens is translucent, and the
        // text lines stay visible through it. The handle starts at about 26.9 from the lens
        // centre, on the rim of radius 26.
        p.setPen(QPen(kOrange, 7, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(QColor(255, 255, 255, 90));
        p.drawEllipse(QPointF(190, 170), 26, 26);
        p.drawLine(QPointF(209, 189), QPointF(232, 212));
    });
    save("loginLabel2.png", 236, 73, [](QPainter& p) {
        p.setPen(Qt::white);
        p.setFont(uiFont(24));
        p.drawText(QRectF(0, 4, 236, 38), Qt::AlignCenter, QStringLiteral("Talvane 招聘助手"));
        p.setFont(uiFont(12, false));
        p.setPen(QColor(255, 255, 255, 210));
        p.drawText(QRectF(0, 44, 236, 24), Qt::AlignCenter, QStringLiteral("高效管理每一份简历"));
    });
    // The inner lambda captures the parameters by reference, which holds because save has finished
    // drawing before this one returns.
    const auto loginButton = [](const QString& name, const QString& text, const QColor& c) {
        save(name, 76, 30, [&](QPainter& p) {
            buttonFace(p, 76, 30, c.lighter(115), c, c.darker(130), false);
            p.setPen(Qt::white);
            p.setFont(uiFont(13));
            p.drawText(QRectF(0, 0, 76, 30), Qt::AlignCenter, text);
        });
    };
    // The space before the dot belongs to the file name; writeQrc lists names as found on disk, so
    // the path in the bundle carries it too.
    loginButton(QStringLiteral("loginOnLine .png"), QStringLiteral("在线登录"), kGreen);
    loginButton(QStringLiteral("loginOutLine.png"), QStringLiteral("离线登录"), kOrange);
    save("register.png", 18, 18, [](QPainter& p) {
        p.setPen(QPen(Qt::white, 1.5, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(7, 6), 3.5, 3.5);
        // Starting at 0 and sweeping 180 degrees draws the upper half of the ellipse only:
        // shoulders that peak at y = 10 and end at y = 15.
        p.drawArc(QRectF(1, 10, 12, 10), 0, 180 * 16);
        p.drawLine(QPointF(14, 7), QPointF(14, 13));
        p.drawLine(QPointF(11, 10), QPointF(17, 10));
    });
    save("forgetPwd.png", 18, 18, [](QPainter& p) {
        p.setPen(QPen(Qt::white, 1.5, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(3, 8, 12, 8), 2, 2);
        // The upper half of this ellipse ends at y = 7, and the pen's thickness closes the gap to
        // the lock body starting at 8.
        p.drawArc(QRectF(5, 2, 8, 10), 0, 180 * 16);
    });
    // Five 57-pixel frames of a turning ring of dots.
    save("logining.png", 57 * 5, 57, [](QPainter& p) {
        for (int f = 0; f < 5; ++f) {
            const QPointF c(f * 57 + 28.5, 28.5);
            for (int d = 0; d < 10; ++d) {
                // Ten dots stand 36 degrees apart and each frame turns the ring by 72, so five
                // frames make 360 degrees and the last leads back into the first without a jump.
                // As y grows downwards, the turn is clockwise.
                const qreal a = (d * 36 + f * 72) * M_PI / 180.0;
                const int age = d;
                p.setPen(Qt::NoPen);
                // The alpha climbs from 40 for the first dot to 229 for the tenth, giving a fading
                // tail. It has to stay within 255: an index of 11 would already give 271.
                p.setBrush(QColor(255, 255, 255, 40 + age * 21));
                // The largest dot reaches 20 + 4.25 = 24.25 from the centre, less than half a
                // frame (28.5), so nothing spills into the neighbouring frame.
                p.drawEllipse(QPointF(c.x() + 20 * std::cos(a), c.y() + 20 * std::sin(a)), 2 + age * 0.25,
                              2 + age * 0.25);
            }
        }
    });
    save("update_bk.png", 486, 304, [](QPainter& p) {
        p.fillRect(QRectF(0, 0, 486, 304), QColor(0xf7, 0xf9, 0xfc));
        // Covers the upper 170 rows of the light fill, so it has to come after it; both text lines
        // are placed within this band.
        vGradient(p, QRectF(0, 0, 486, 170), kBlueDark, kBlueLight);
        p.setPen(Qt::white);
        p.setFont(uiFont(26));
        p.drawText(QRectF(0, 40, 486, 50), Qt::AlignCenter, QStringLiteral("发现新版本"));
        p.setFont(uiFont(14, false));
        p.drawText(QRectF(0, 95, 486, 30), Qt::AlignCenter, QStringLiteral("Talvane 招聘助手正在更新"));
        p.setPen(kGrayBorder);
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(0.5, 0.5, 485, 303));
    });
}

// Paints on its own canvas because save writes PNG only. It creates no folder either, and relies
// on the earlier pictures having made g_root.
void appIcon()
{
    QImage img(64, 64, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(kBlue);
        p.drawRoundedRect(QRectF(2, 2, 60, 60), 12, 12);
        glyph(p, QRectF(2, 2, 60, 60), QStringLiteral("Q"), Qt::white, 42);
    }
    const QString path = g_root + QStringLiteral("/Quorlent.ico");
    // Writing ICO needs Qt's image plugin for that format; where it is absent save returns false
    // and the same image is stored as PNG. writeQrc accepts both endings.
    if (!img.save(path, "ICO"))
        img.save(g_root + QStringLiteral("/Quorlent.png"), "PNG");
}

// The bundle lists every picture and the style sheet under the folder.
void writeQrc()
{
    // Collects what lies in the folder, not what this run painted: files added by hand are listed,
    // and a picture no longer drawn stays in the bundle until its file is deleted.
    QStringList files;
    QDirIterator it(g_root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        // Paths are taken relative to g_root, where the resource file itself sits, because the
        // resource compiler resolves them from there. With the prefix, "btn/btn_sys_close.png" is
        // then reached as ":/img/btn/btn_sys_close.png".
        const QString rel = QDir(g_root).relativeFilePath(it.next());
        // The filter also keeps the resource file from listing itself on a second run.
        if (rel.endsWith(QLatin1String(".png")) || rel.endsWith(QLatin1String(".qss"))
            || rel.endsWith(QLatin1String(".ico")))
            files << rel;
    }
    // The iterator promises no order, so sorting keeps the output the same from run to run when
    // the files are the same.
    files.sort();
    QFile f(g_root + QStringLiteral("/img.qrc"));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    QByteArray out = "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/img\">\n";
    for (const QString& rel : files)
        out += "  <file>" + rel.toUtf8() + "</file>\n";
    out += "</qresource>\n</RCC>\n";
    f.write(out);
}

} // namespace

int main(int argc, char** argv)
{
    // Fonts and text drawing need a live QGuiApplication, so it is created before any picture is
    // painted.
    QGuiApplication app(argc, argv);
    // The check follows the application object because that removes the options Qt knows, such as
    // -platform, from argc and argv; what remains at argv[1] is the folder.
    if (argc < 2) {
        std::fprintf(stderr, "usage: qk_genimg <img folder>\n");
        return 2;
    }
    // Made absolute once, so that later paths do not depend on the working directory.
    g_root = QDir(QString::fromUtf8(argv[1])).absolutePath();
    messageBox();
    titleAndWindow();
    toolBar();
    smallIcons();
    tabBar();
    codePicker();
    loginAndUpdate();
    appIcon();
    // Has to stay behind every drawing call: a picture first written after it would be missing
    // from the bundle.
    writeQrc();
    return 0;
}
