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
#include <cstdio>
#include <functional>

namespace {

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

void save(const QString& name, int w, int h, const std::function<void(QPainter&)>& draw)
{
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        draw(p);
    }
    const QString path = g_root + QLatin1Char('/') + name;
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!img.save(path, "PNG", 9))
        std::fprintf(stderr, "cannot write %s\n", path.toUtf8().constData());
}

QFont uiFont(int px, bool bold = true)
{
    QFont f(QStringLiteral("WenQuanYi Micro Hei"));
    f.setPixelSize(px);
    f.setBold(bold);
    return f;
}

void vGradient(QPainter& p, const QRectF& r, const QColor& top, const QColor& bottom,
               qreal radius = 0)
{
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
void buttonFace(QPainter& p, int w, int h, const QColor& top, const QColor& bottom,
                const QColor& border, bool pressed)
{
    QRectF r(0.5, 0.5, w - 1, h - 1);
    vGradient(p, r, pressed ? bottom : top, pressed ? top.darker(108) : bottom, 4);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(border, 1));
    p.drawRoundedRect(r, 4, 4);
}

void cross(QPainter& p, const QRectF& r, const QColor& c, qreal width)
{
    p.setPen(QPen(c, width, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(r.topLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomLeft());
}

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
        QRadialGradient g(QPointF(18, 16), 34);
        g.setColorAt(0, c.lighter(125));
        g.setColorAt(1, c);
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawEllipse(QRectF(2, 2, 44, 44));
        sym(p);
    });
}

void messageBox()
{
    save("NormalTitleBk.png", 64, 32, [](QPainter& p) {
        vGradient(p, QRectF(0, 0, 64, 32), kBlueLight, kBlue);
    });
    save("NormalBodyBk.png", 16, 16, [](QPainter& p) {
        p.fillRect(0, 0, 16, 16, QColor(0xf7, 0xf9, 0xfc));
    });
    save("msgBoxClose.png", 24, 24, [](QPainter& p) {
        cross(p, QRectF(8, 8, 8, 8), Qt::white, 2);
    });
    save("msgBoxClosec.png", 24, 24, [](QPainter& p) {
        p.setPen(Qt::NoPen);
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
    save("msgBox_userdef.png", 100, 32, [](QPainter& p) {
        buttonFace(p, 100, 32, kBlueLight, kBlue, kBlueDark, false);
    });
    save("msgBox_userdefc.png", 100, 32, [](QPainter& p) {
        buttonFace(p, 100, 32, kBlueLight, kBlueDark, kBlueDark, true);
    });
    roundIcon("msgBoxIcon_normal.png", kBlue, [](QPainter& p) {
        glyph(p, QRectF(2, 2, 44, 44), QStringLiteral("i"), Qt::white, 28);
    });
    save("msgBoxIcon_warning.png", 48, 48, [](QPainter& p) {
        QPainterPath tri;
        tri.moveTo(24, 3);
        tri.lineTo(46, 43);
        tri.lineTo(2, 43);
        tri.closeSubpath();
        p.setPen(QPen(kOrange.darker(110), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(kOrange);
        p.drawPath(tri);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(21.5, 15, 5, 16), 2.5, 2.5);
        p.drawEllipse(QRectF(21.5, 34, 5, 5));
    });
    roundIcon("msgBoxIcon_error.png", kRed, [](QPainter& p) {
        cross(p, QRectF(16, 16, 16, 16), Qt::white, 4);
    });
    roundIcon("msgBoxIcon_question.png", kBlue, [](QPainter& p) {
        glyph(p, QRectF(2, 2, 44, 44), QStringLiteral("?"), Qt::white, 30);
    });
    roundIcon("msgBoxIcon_exit.png", kOrange, [](QPainter& p) {
        // power symbol
        p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(13, 14, 22, 22), 120 * 16, 300 * 16);
        p.drawLine(QPointF(24, 11), QPointF(24, 24));
    });
    roundIcon("msgBoxIcon_succ.png", kGreen, [](QPainter& p) {
        p.setPen(QPen(Qt::white, 4.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        QPainterPath tick;
        tick.moveTo(13, 25);
        tick.lineTo(21, 33);
        tick.lineTo(35, 16);
        p.drawPath(tick);
    });
}

// The bundle lists every picture and the style sheet under the folder.
void writeQrc()
{
    QStringList files;
    QDirIterator it(g_root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString rel = QDir(g_root).relativeFilePath(it.next());
        if (rel.endsWith(QLatin1String(".png")) || rel.endsWith(QLatin1String(".qss"))
            || rel.endsWith(QLatin1String(".ico")))
            files << rel;
    }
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
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: qk_genimg <img folder>\n");
        return 2;
    }
    g_root = QDir(QString::fromUtf8(argv[1])).absolutePath();
    messageBox();
    writeQrc();
    return 0;
}
