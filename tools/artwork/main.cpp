// Draws Kalimbrosia's icon (256 x 256) and splash picture (1580 x 650).
//
//   kalimbrosia-artwork <output folder> [--preview <label>]
//
// writes icon.png and splash.png, and the desktop's icon sizes as icons/<n>.png; with
// --preview it also writes splash-preview.png with the version label painted the way the
// program paints it at start-up.
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QDir>

#include <cmath>
#include <cstdio>

namespace {

const QColor g_ink(0x23, 0x2A, 0x35);
const QColor g_accent(0xFF, 0x8A, 0x1F);
const QColor g_gold(0xFF, 0xC8, 0x57);
const QColor g_ivory(0xF6, 0xF2, 0xEA);
const QString g_family = QStringLiteral("DejaVu Sans");

// The eight pad colours of the home screen, red to violet.
const QColor g_pads[8] = {QColor(0xF2, 0x4B, 0x3C), QColor(0xFF, 0x8A, 0x1F),
                          QColor(0xFF, 0xC8, 0x57), QColor(0x8C, 0xD1, 0x3A),
                          QColor(0x1F, 0xC2, 0x8F), QColor(0x2A, 0xA7, 0xF0),
                          QColor(0x5B, 0x6C, 0xF5), QColor(0xB0, 0x5B, 0xE8)};

// The logo in a 256-unit square: kalimba tines over a keyboard, the middle tine
// and the key under it played, sending sound up.
void paintLogo(QPainter &p)
{
    p.save();
    const QRectF tileRect(9, 9, 238, 238);
    QPainterPath tile;
    tile.addRoundedRect(tileRect, 54, 54);
    QLinearGradient tileFill(0, 9, 0, 247);
    tileFill.setColorAt(0, QColor(0x34, 0x40, 0x54));
    tileFill.setColorAt(1, QColor(0x14, 0x19, 0x22));
    p.setPen(Qt::NoPen);
    p.setBrush(tileFill);
    p.drawPath(tile);
    p.setClipPath(tile);

    // A soft glow behind the played tine.
    QRadialGradient glow(QPointF(128, 80), 120);
    glow.setColorAt(0, QColor(255, 138, 31, 80));
    glow.setColorAt(1, QColor(255, 138, 31, 0));
    p.setBrush(glow);
    p.drawRect(tileRect);

    // Seven tines, longest in the middle as on a kalimba.
    const double width = 22, pitch = 29, bottom = 168;
    const double tips[7] = {122, 100, 80, 60, 80, 100, 122};
    for (int i = 0; i < 7; ++i) {
        const double x = 128 - 3 * pitch - width / 2 + i * pitch;
        const QRectF tine(x, tips[i], width, bottom - tips[i]);
        QLinearGradient fill(tine.topLeft(), tine.bottomLeft());
        if (i == 3) {
            fill.setColorAt(0, g_gold);
            fill.setColorAt(1, g_accent);
        } else {
            fill.setColorAt(0, g_ivory);
            fill.setColorAt(1, QColor(0xD8, 0xD0, 0xC2));
        }
        p.setPen(QPen(QColor(0x10, 0x14, 0x1B, 160), 1.5));
        p.setBrush(fill);
        p.drawRoundedRect(tine, width / 2, width / 2);
    }

    // The bridge the tines pass under.
    const QRectF bridge(26, 144, 204, 16);
    QLinearGradient metal(bridge.topLeft(), bridge.bottomLeft());
    metal.setColorAt(0, QColor(0xA6, 0xB1, 0xC2));
    metal.setColorAt(0.5, QColor(0x5C, 0x68, 0x7A));
    metal.setColorAt(1, QColor(0x3A, 0x43, 0x52));
    p.setPen(QPen(QColor(0x10, 0x14, 0x1B), 1.5));
    p.setBrush(metal);
    p.drawRoundedRect(bridge, 8, 8);

    // An octave of keys along the bottom, cut by the tile's round corners; F is played.
    const double keyTop = 180, keyWidth = 238.0 / 7;
    for (int i = 0; i < 7; ++i) {
        const QRectF key(9 + i * keyWidth + 1, keyTop, keyWidth - 2, 80);
        QLinearGradient fill(key.topLeft(), key.bottomLeft());
        if (i == 3) {
            fill.setColorAt(0, g_gold);
            fill.setColorAt(1, g_accent);
        } else {
            fill.setColorAt(0, g_ivory);
            fill.setColorAt(1, QColor(0xDD, 0xD6, 0xC9));
        }
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawRoundedRect(key, 4, 4);
    }
    for (int boundary : {1, 2, 4, 5, 6}) {
        const double centre = 9 + boundary * keyWidth;
        const QRectF key(centre - keyWidth * 0.32, keyTop - 1, keyWidth * 0.64, 38);
        QLinearGradient fill(key.topLeft(), key.bottomLeft());
        fill.setColorAt(0, QColor(0x0E, 0x11, 0x17));
        fill.setColorAt(1, QColor(0x2A, 0x31, 0x3D));
        p.setPen(QPen(QColor(0x0E, 0x11, 0x17), 1));
        p.setBrush(fill);
        p.drawRoundedRect(key, 3, 3);
    }
    p.setClipping(false);

    // Sound leaving the played tine.
    const QPointF source(128, 54);
    for (int ring = 0; ring < 2; ++ring) {
        const double r = 16 + ring * 16;
        QColor c = ring == 0 ? g_gold : g_accent;
        c.setAlphaF(1.0 - ring * 0.3);
        QPen pen(c, 6);
        pen.setCapStyle(Qt::RoundCap);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(source.x() - r, source.y() - r, 2 * r, 2 * r), 35 * 16, 110 * 16);
    }

    p.setPen(QPen(QColor(0x46, 0x52, 0x66), 2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(tile);
    p.restore();
}

// The logo drawn at size x size pixels, not scaled from a bigger picture, so small icons stay
// sharp.
QImage icon(int size = 256)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 256.0, size / 256.0);
    paintLogo(p);
    return image;
}

// Sound waves coming out from behind the logo, fading out before the lower right
// corner where the program writes its version.
void paintWaves(QPainter &p, const QSizeF &size)
{
    for (int k = 0; k < 5; ++k) {
        QPainterPath wave;
        const double base = 486 + k * 14;
        const double amplitude = 40 - k * 6;
        const double length = 300 + k * 70;
        for (double x = 0; x <= size.width(); x += 3) {
            const double swell = std::exp(-std::pow((x - 760) / 420.0, 2));
            const double y = base + amplitude * swell * std::sin(2 * M_PI * x / length + k * 0.9);
            if (x == 0)
                wave.moveTo(x, y);
            else
                wave.lineTo(x, y);
        }
        QLinearGradient stroke(0, 0, size.width(), 0);
        QColor c = k % 2 ? QColor(0x2A, 0xA7, 0xF0) : g_accent;
        const int alpha = 150 - k * 20;
        c.setAlpha(0);
        stroke.setColorAt(0.12, c);
        c.setAlpha(alpha);
        stroke.setColorAt(0.4, c);
        c.setAlpha(0);
        stroke.setColorAt(0.82, c);
        p.setPen(QPen(QBrush(stroke), 3.2 - k * 0.4));
        p.setBrush(Qt::NoBrush);
        p.drawPath(wave);
    }
}

QImage splash()
{
    const QSize size(1580, 650);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    QLinearGradient paper(0, 0, 0, size.height());
    paper.setColorAt(0, QColor(0xFD, 0xFB, 0xF7));
    paper.setColorAt(1, QColor(0xF0, 0xEA, 0xE0));
    p.fillRect(image.rect(), paper);
    paintWaves(p, size);

    // Logo on the left, with a soft shadow.
    const double logoSize = 400;
    const QPointF logoAt(110, (size.height() - logoSize) / 2 - 20);
    p.save();
    p.translate(logoAt + QPointF(0, 14));
    p.scale(logoSize / 256, logoSize / 256);
    for (int i = 6; i >= 1; --i) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x23, 0x2A, 0x35, 10));
        p.drawRoundedRect(QRectF(9 - i, 9 - i + 2, 238 + 2 * i, 238 + 2 * i), 54 + i, 54 + i);
    }
    p.restore();
    p.save();
    p.translate(logoAt);
    p.scale(logoSize / 256, logoSize / 256);
    paintLogo(p);
    p.restore();

    // The name, as large as fits beside the logo.
    const double textLeft = logoAt.x() + logoSize + 70;
    const double textWidth = size.width() - textLeft - 80;
    QFont name(g_family);
    name.setWeight(QFont::Bold);
    name.setPixelSize(160);
    const QString title = QStringLiteral("Kalimbrosia");
    const double natural = QFontMetricsF(name).horizontalAdvance(title);
    name.setPixelSize(int(160 * std::min(1.0, textWidth / natural)));
    const QFontMetricsF metrics(name);
    const double baseline = size.height() / 2.0 + metrics.capHeight() / 2.0 - 40;
    p.setFont(name);
    p.setPen(g_ink);
    p.drawText(QPointF(textLeft, baseline), title);

    // A row of lit pads under the name.
    const double padSize = 46, padGap = 16;
    const double padTop = baseline + 46;
    for (int i = 0; i < 8; ++i) {
        const QRectF pad(textLeft + 6 + i * (padSize + padGap), padTop, padSize, padSize);
        QLinearGradient fill(pad.topLeft(), pad.bottomLeft());
        fill.setColorAt(0, g_pads[i].lighter(118));
        fill.setColorAt(1, g_pads[i]);
        p.setPen(QPen(g_pads[i].darker(140), 2));
        p.setBrush(fill);
        p.drawRoundedRect(pad, 10, 10);
    }
    return image;
}

// The version label as the program adds it at start-up.
QImage withLabel(QImage image, const QString &label)
{
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing);
    QFont font = p.font();
    font.setPixelSize(image.height() >= 330 ? image.height() / 22 : 14);
    p.setFont(font);
    p.setPen(QColor(90, 99, 112));
    const int m = image.height() / 20;
    p.drawText(image.rect().adjusted(m, m, -m, -m), Qt::AlignRight | Qt::AlignBottom, label);
    return image;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: kalimbrosia-artwork <output folder> [--preview <label>]\n");
        return 2;
    }
    const QDir out(args.at(1));
    // The splash is opaque; no alpha channel keeps the file small.
    const QImage splashImage = splash().convertToFormat(QImage::Format_RGB32);
    bool ok = icon().save(out.filePath(QStringLiteral("icon.png")))
              && splashImage.save(out.filePath(QStringLiteral("splash.png")));
    if (ok && out.mkpath(QStringLiteral("icons"))) {
        for (const int size : {16, 32, 48, 64, 128, 256})
            ok = ok && icon(size).save(out.filePath(QStringLiteral("icons/%1.png").arg(size)));
    }
    const qsizetype preview = args.indexOf(QStringLiteral("--preview"));
    if (ok && preview > 0 && preview + 1 < args.size())
        ok = withLabel(splashImage, args.at(preview + 1))
                 .save(out.filePath(QStringLiteral("splash-preview.png")));
    if (!ok)
        std::fprintf(stderr, "could not write into %s\n", qPrintable(out.absolutePath()));
    return ok ? 0 : 1;
}
