/*
 * Draws the on-screen MiniLab 3's parts in canvas units, on a painter that fitPainter has first
 * translated and scaled to the widget. fontsFor derives the four fonts from the widget font.
 * textArea gives the area a text may ink, which callers use as repaint areas. Knobs and faders
 * take their shapes from the geometry functions, so what is drawn matches the areas repainted.
 * splitMarkArea and drawSplitMark share g_splitMarkPen, so the computed area is exactly what the
 * mark's stroke covers.
 */
#include "ui/SurfaceParts.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QtMath>

#include <cmath>

namespace kal::ui {

namespace {

// The font comes by value, so the caller's font is untouched; a weight of 0 or less keeps the base
// weight.
QFont sizedFont(QFont font, int pixelSize, int weight = -1)
{
    font.setPixelSize(pixelSize);
    if (weight > 0)
        font.setWeight(QFont::Weight(weight));
    return font;
}

} // namespace

Fonts fontsFor(const QFont &base)
{
    // In the order of the Fonts fields: small at 13 px, bold at 15 px weight 700, display from the
    // system's fixed font at 17 px, and overlay at 26 px weight 700.
    return {sizedFont(base, 13), sizedFont(base, 15, 700),
            sizedFont(QFontDatabase::systemFont(QFontDatabase::FixedFont), 17),
            sizedFont(base, 26, 700)};
}

QRectF textArea(const QFont &font, const QRectF &box, int flags, const QString &text)
{
    // The margin is half the pixel size on every side, for example 6.5 units for the 13 px font,
    // to cover glyphs that overhang the metrics' bounding box. Uniting with `box` keeps the area
    // at least the box, even for empty text.
    const double slack = font.pixelSize() / 2.0;
    return box.united(QFontMetricsF(font).boundingRect(box, flags, text))
        .adjusted(-slack, -slack, slack, slack);
}

// Translating before scaling maps a canvas point to offset + point * scale, the same mapping as
// CanvasFit::toWidget.
void fitPainter(QPainter &p, const CanvasFit &fit)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(fit.offset);
    p.scale(fit.scale, fit.scale);
}

QPen roundPen(const QColor &color, double width)
{
    QPen pen(color, width);
    pen.setCapStyle(Qt::RoundCap);
    return pen;
}

void drawStrip(QPainter &p, const Outlined &frame, const QRectF &bar, const QString &label,
               const QRectF &labelRect, const QFont &small)
{
    // Frame first, then the bar with no pen on top of the frame's fill, then the label below the
    // frame.
    p.setPen(QPen(g_edge, frame.pen));
    p.setBrush(g_body.darker(130));
    p.drawRoundedRect(frame.rect, 8, 8);
    p.setPen(Qt::NoPen);
    p.setBrush(g_accent);
    p.drawRoundedRect(bar, 4, 4);
    p.setFont(small);
    p.setPen(g_dim);
    p.drawText(labelRect, Qt::AlignCenter, label);
}

void drawKnob(QPainter &p, int index, int value, const QFont &small)
{
    const QPointF c = knobCentre(index);
    const QRectF ring = knobRing(index);
    p.setBrush(Qt::NoBrush);
    p.setPen(roundPen(g_edge, g_knobRingPen));
    // Angles are in sixteenths of a degree: the track starts at 225 degrees (lower left) and
    // sweeps 270 degrees clockwise, since a negative span runs clockwise. The value arc starts at
    // the same point.
    p.drawArc(ring, 225 * 16, -270 * 16);
    if (const int span = knobValueSpan(value); span != 0) {
        p.setPen(roundPen(g_accent, g_knobRingPen));
        p.drawArc(ring, 225 * 16, span);
    }
    p.setPen(QPen(g_edge, 1.5));
    p.setBrush(g_body.lighter(135));
    p.drawEllipse(knobCap(index));
    // knobPointerDegrees counts counter-clockwise with y pointing up, while the canvas y grows
    // downwards, so the sine is subtracted. At 90 degrees the pointer runs straight up, from (c.x,
    // c.y - 6) to (c.x, c.y - 18), clear of the cap's centre.
    const double b = qDegreesToRadians(knobPointerDegrees(value));
    p.setPen(roundPen(g_text, 3));
    p.drawLine(QPointF(c.x() + 6 * std::cos(b), c.y() - 6 * std::sin(b)),
               QPointF(c.x() + 18 * std::cos(b), c.y() - 18 * std::sin(b)));
    p.setFont(small);
    p.setPen(g_dim);
    // Knobs are numbered from 1 on screen.
    p.drawText(knobNumberRect(index), Qt::AlignLeft | Qt::AlignVCenter, QString::number(index + 1));
}

void drawFader(QPainter &p, int index, int value, const QFont &small)
{
    // Track, lit fill, then the cap on top; only the cap is outlined, with g_faderCapPen.
    p.setPen(Qt::NoPen);
    p.setBrush(g_body.darker(140));
    p.drawRoundedRect(faderTrack(index), 4, 4);
    p.setBrush(g_accent.darker(130));
    p.drawRoundedRect(faderFill(index, value), 2, 2);
    p.setPen(QPen(g_edge, g_faderCapPen));
    p.setBrush(g_text);
    p.drawRoundedRect(faderCap(index, value), 3, 3);
    p.setFont(small);
    p.setPen(g_dim);
    p.drawText(faderNumberRect(index), Qt::AlignCenter, QString::number(index + 1));
}

QRectF splitMarkArea(int lowestNote, const kal::instrument::KeyLayout &layout)
{
    // Empty both when the keys are not split and when the loop below does not find the split key
    // among the 25 shown.
    if (layout.split != kal::instrument::KeySplit::Split)
        return {};
    for (const KeyShape &key : keyboardLayout(lowestNote)) {
        if (key.note == layout.splitKey) {
            // The full height of the white keys, whichever colour the split key is.
            const double half = g_splitMarkPen / 2;
            const QRectF keys = keyboardArea();
            // The mark is centred on the key's left edge, one pen wide, and runs from one unit
            // below the keyboard's top to one unit above its bottom.
            return QRectF(key.rect.left() - half, keys.top() + 1, g_splitMarkPen,
                          keys.height() - 2);
        }
    }
    return {};
}

void drawKey(QPainter &p, const KeyShape &key, const KeysShown &shown, const QFont &small)
{
    // A held key takes the accent colour whichever side of the split it is on; otherwise keys
    // below the split key take the second-sound colours.
    const bool held = shown.held && shown.held->contains(key.note);
    const bool second = shown.layout.split == kal::instrument::KeySplit::Split
                        && key.note < shown.layout.splitKey;
    if (key.black) {
        p.setPen(QPen(g_body, 1.5));
        p.setBrush(held ? g_accent.darker(115) : second ? g_secondBlackKey : g_blackKey);
        p.drawRoundedRect(key.rect, 3, 3);
        return;
    }
    p.setPen(QPen(g_body, 2));
    p.setBrush(held ? g_accent : second ? g_secondWhiteKey : g_whiteKey);
    p.drawRoundedRect(key.rect, 4, 4);
    // Only Cs (pitch class 0) get a label: "C" followed by octaveNumber of the note.
    if (pitchClass(key.note) == 0) {
        p.setFont(small);
        p.setPen(g_octaveLabel);
        p.drawText(key.labelRect, Qt::AlignHCenter | Qt::AlignBottom,
                   QStringLiteral("%1%2").arg(QStringLiteral("C"),
                                              QString::number(octaveNumber(key.note))));
    }
}

void drawSplitMark(QPainter &p, const QRectF &area)
{
    const double half = g_splitMarkPen / 2;
    // Insetting by half the pen turns the area into a zero-width vertical line at the split key's
    // edge; the round caps then reach back out by half a pen, so the stroke fills exactly the area
    // splitMarkArea returned.
    const QRectF line = area.adjusted(half, half, -half, -half);
    p.setPen(roundPen(g_splitMark, g_splitMarkPen));
    p.drawLine(line.topLeft(), line.bottomLeft());
}

} // namespace kal::ui
