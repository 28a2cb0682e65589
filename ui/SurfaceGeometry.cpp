/*
 * Computes the geometry of the drawn keyboard surface in a fixed canvas coordinate space, along
 * with the widget-pixel rectangles used to repaint parts of it. fitCanvas gives the uniform scale
 * and centring offset that map the canvas into a widget, and CanvasFit's touchedPixels and
 * innerPixels turn canvas rectangles into widget pixels. The per-control functions place the keys,
 * knobs, pads, faders and strips. The area functions widen each part by its pen or glyph overhang,
 * so a repaint of that area covers everything drawn for the part.
 */
#include "ui/SurfaceGeometry.h"

#include <QtMath>

#include <algorithm>
#include <climits>
#include <cmath>

namespace kal::ui {

namespace {

constexpr double g_keyTop = 296.0;
constexpr double g_whiteKeyHeight = 150.0;
constexpr double g_blackKeyHeight = 93.0;
// Black keys are this fraction of a white key's width and are centred on the boundary between two
// white keys.
constexpr double g_blackKeyShare = 0.64;
constexpr double g_labelHeight = 144.0;
// Room around a part for the overhang of its numbers' glyphs.
constexpr double g_glyphSlack = 3.0;
// Widget pixels added around a changed part: antialiasing reaches one device pixel
// out, and a fractional pixel ratio rounds clip edges.
constexpr int g_pixelSlack = 2;

} // namespace

// Rounds outward and then adds slack, so the rectangle covers every pixel the part may touch. An
// empty canvas rectangle or an unset scale gives an empty QRect.
QRect CanvasFit::touchedPixels(const QRectF &canvas) const
{
    if (canvas.isEmpty() || scale <= 0.0)
        return {};
    return QRectF(toWidget(canvas.topLeft()), toWidget(canvas.bottomRight()))
        .toAlignedRect()
        .adjusted(-g_pixelSlack, -g_pixelSlack, g_pixelSlack, g_pixelSlack);
}

// Rounds inward and then drops one more pixel on each side, keeping only pixels the part fully
// covers. Example: an x range of 10.3 to 20.7 gives left 12 and exclusive right 19, so the width
// is 7. Spans too small for that give an empty QRect.
QRect CanvasFit::innerPixels(const QRectF &canvas) const
{
    if (canvas.isEmpty() || scale <= 0.0)
        return {};
    const QPointF a = toWidget(canvas.topLeft());
    const QPointF b = toWidget(canvas.bottomRight());
    const int left = int(std::ceil(a.x())) + 1;
    const int top = int(std::ceil(a.y())) + 1;
    const int right = int(std::floor(b.x())) - 1; // exclusive
    const int bottom = int(std::floor(b.y())) - 1;
    if (right <= left || bottom <= top)
        return {};
    return QRect(left, top, right - left, bottom - top);
}

CanvasFit fitCanvas(QSizeF size)
{
    CanvasFit fit;
    // The smaller ratio makes the whole canvas fit, and the leftover space on the looser axis is
    // split evenly on both sides.
    fit.scale = std::min(size.width() / g_canvasWidth, size.height() / g_canvasHeight);
    fit.offset = QPointF(size.width() - fit.scale * g_canvasWidth,
                         size.height() - fit.scale * g_canvasHeight)
                 / 2.0;
    return fit;
}

// The window is kept when the note is already visible. A note below it moves the start to that
// note's octave, and a note past the last visible key moves the start to one octave below that
// note's octave. Example: lowest 48 and note 40 give 36; note 80 past the window gives 72 - 12 =
// 60.
int keyboardWindowStart(int lowestNote, int note)
{
    const int octaveStart = (note / 12) * 12;
    qint64 start = lowestNote;
    if (note < lowestNote)
        start = octaveStart;
    else if (qint64(note) > qint64(lowestNote) + g_visibleKeys - 1)
        start = qint64(octaveStart) - 12;
    // The painter walks start .. start + 24; keep that inside int.
    return int(std::min<qint64>(start, INT_MAX - (g_visibleKeys - 1)));
}

int pitchClass(int note)
{
    // Example: 61 gives 1, a black key, and 60 gives 0.
    return note - 12 * (note / 12);
}

bool isBlackKey(int note)
{
    switch (pitchClass(note)) {
    case 1:
    case 3:
    case 6:
    case 8:
    case 10:
        return true;
    default:
        return false;
    }
}

int octaveNumber(int note)
{
    // Example: note 60 gives octave 4.
    return note / 12 - 1;
}

std::vector<KeyShape> keyboardLayout(int lowestNote)
{
    // Clamped as in keyboardWindowStart, so first + i cannot overflow int.
    const int first = std::min(lowestNote, INT_MAX - (g_visibleKeys - 1));
    std::vector<KeyShape> keys;
    keys.reserve(g_visibleKeys);
    int whites = 0;
    for (int i = 0; i < g_visibleKeys; ++i) {
        KeyShape key;
        key.note = first + i;
        key.black = isBlackKey(key.note);
        // White keys are 920 / 15 canvas units apart from x = 40. A black key takes the x of the
        // next white key, which centres it on the boundary. Example: starting at note 60, the
        // white key 60 sits at 40 and the black key 61 is centred at about 101.3.
        const double x = 40.0 + whites * 920.0 / 15.0;
        if (key.black) {
            const double width = g_whiteKeyWidth * g_blackKeyShare;
            key.rect = QRectF(x - width / 2.0, g_keyTop, width, g_blackKeyHeight);
        } else {
            key.rect = QRectF(x + 1.0, g_keyTop, g_whiteKeyWidth - 2.0, g_whiteKeyHeight);
            key.labelRect = QRectF(x, g_keyTop, g_whiteKeyWidth, g_labelHeight);
            ++whites;
        }
        keys.push_back(key);
    }
    return keys;
}

int turnedEncoderAngle(int angle, int steps)
{
    // 15 degrees per step, summed in 64 bits. C++ % keeps the sign of the sum, so angle 0 turned
    // back one step gives -15, and 350 turned two steps gives 20.
    return int((qint64(angle) + 15 * qint64(steps)) % 360);
}

QPointF encoderDirection(int angle)
{
    // Angle 0 points straight up because screen y grows downward, and 90 gives (1, 0), so angles
    // run clockwise.
    const double a = qDegreesToRadians(double(angle) - 90.0);
    return QPointF(std::cos(a), std::sin(a));
}

QRectF pitchBar(const QRectF &frame, int bend)
{
    // Bend 0 maps to p = 0.5, the midline. Example: bend 4096 gives p = 0.75, so the bar reaches a
    // quarter of the height above the midline. The bar is at least 2 high.
    const double p = bend / 16384.0 + 0.5;
    const double t = frame.top();
    const double h = frame.height();
    const double mid = t + h - 0.5 * h;
    const double val = t + h - p * h;
    return QRectF(frame.x() + 5.0, std::min(mid, val), frame.width() - 10.0,
                  std::max(std::abs(val - mid), 2.0));
}

QRectF modulationBar(const QRectF &frame, int modulation)
{
    // The bar grows from the frame's bottom; 127 fills the whole height, and 0 leaves the 2-unit
    // minimum.
    const double m = modulation / 127.0;
    const double t = frame.top();
    const double h = frame.height();
    const double zero = t + h;
    const double val = t + h - m * h;
    return QRectF(frame.x() + 5.0, std::min(zero, val), frame.width() - 10.0,
                  std::max(std::abs(val - zero), 2.0));
}

QPointF knobCentre(int knob)
{
    // Knobs 0 to 3 form the top row and 4 to 7 the lower row. Example: knob 5 is centred at (550,
    // 140).
    return QPointF(450.0 + 100.0 * (knob % 4), knob < 4 ? 62.0 : 140.0);
}

int knobValueSpan(int value)
{
    // QPainter arc spans are in sixteenths of a degree, with negative values running clockwise.
    // Example: 127 gives -4320, a 270-degree clockwise sweep.
    return int(value * -270.0 / 127.0 * 16.0);
}

double knobPointerDegrees(int value)
{
    // Value 0 points at 225 degrees and 127 at -45, the two ends of the 270-degree sweep.
    return 225.0 - value * 270.0 / 127.0;
}

QRectF padRect(int slot)
{
    // Pads are 44 square on a 52-unit pitch, leaving 8 between them.
    return QRectF(405.0 + 52.0 * slot, 212.0, 44.0, 44.0);
}

int padLightFactor(int velocity)
{
    // Example: velocity 127 gives 227. The 64-bit sum is clamped, so it cannot overflow int.
    return int(std::min<qint64>(100 + qint64(velocity), INT_MAX));
}

double faderX(int fader)
{
    // Example: fader 0 sits at x = 852, with 34 between faders.
    return 818.0 + 34.0 * (fader + 1);
}

double faderCapY(int value)
{
    // Value 127 puts the cap at y = 45 and value 0 at y = 235.
    return 45.0 + 190.0 - value * 190.0 / 127.0;
}

QRectF knobRing(int knob)
{
    const QPointF c = knobCentre(knob);
    return QRectF(c.x() - g_knobRingRadius, c.y() - g_knobRingRadius, 2 * g_knobRingRadius,
                  2 * g_knobRingRadius);
}

QRectF knobCap(int knob)
{
    const QPointF c = knobCentre(knob);
    return QRectF(c.x() - g_knobCapRadius, c.y() - g_knobCapRadius, 2 * g_knobCapRadius,
                  2 * g_knobCapRadius);
}

QRectF knobNumberRect(int knob)
{
    const QPointF c = knobCentre(knob);
    return QRectF(c.x() + 28, c.y() + 16, 20, 16);
}

QRectF faderTrack(int fader)
{
    // Runs from the top of the cap's travel (value 127) to its bottom (value 0).
    return QRectF(faderX(fader) - 4, faderCapY(127), 8, faderCapY(0) - faderCapY(127));
}

QRectF faderFill(int fader, int value)
{
    const double y = faderCapY(value);
    return QRectF(faderX(fader) - 2, y, 4, faderCapY(0) - y);
}

QRectF faderCap(int fader, int value)
{
    return QRectF(faderX(fader) - 13, faderCapY(value) - 7, 26, 14);
}

QRectF faderNumberRect(int fader)
{
    return QRectF(faderX(fader) - 12, 240, 24, 16);
}

QRectF bodyArea()
{
    return g_bodyOutline.area();
}

QRectF bodyInnerBand(bool wide)
{
    // Half a pen inside the outline's inner edge, and clear of the rounded corners.
    const double pen = g_bodyOutline.pen;
    const QRectF inner = g_bodyOutline.rect.adjusted(pen, pen, -pen, -pen);
    const double corner = g_bodyRadius - pen / 2;
    // Wide trims the corner radius off the top and bottom, and narrow trims it off the left and
    // right.
    return wide ? inner.adjusted(0, corner, 0, -corner) : inner.adjusted(corner, 0, -corner, 0);
}

QRectF stripArea(const QRectF &frame)
{
    return Outlined{frame, g_pitchFrame.pen}.area();
}

QRectF sustainPillArea()
{
    return g_sustainPill.area();
}

QRectF displayArea()
{
    // The frame, with room for glyphs that overhang the two lines inside it.
    return g_display.area().adjusted(-g_glyphSlack, -g_glyphSlack, g_glyphSlack, g_glyphSlack);
}

QRectF encoderArea()
{
    return g_encoder.area();
}

QRectF knobArea(int knob)
{
    // The ring with its round caps and the number at the lower right.
    return Outlined{knobRing(knob), g_knobRingPen}.area().united(
        knobNumberRect(knob).adjusted(-g_glyphSlack, -g_glyphSlack, g_glyphSlack, g_glyphSlack));
}

QRectF padArea(int slot)
{
    return Outlined{padRect(slot), g_padPressedPen}.area();
}

QRectF faderArea(int fader)
{
    // The cap's whole travel down to the number below.
    return Outlined{faderCap(fader, 0).united(faderCap(fader, 127)), g_faderCapPen}.area().united(
        faderNumberRect(fader).adjusted(-g_glyphSlack, -g_glyphSlack, g_glyphSlack, g_glyphSlack));
}

QRectF keyArea(const KeyShape &key)
{
    const double pen = key.black ? 0.75 : 1.0;
    // The outline pen is 0.75 for black keys and 1 for white keys, and each side is widened by
    // that much.
    return key.rect.adjusted(-pen, -pen, pen, pen);
}

QRectF keyboardArea()
{
    // Spans half a black key beyond both ends of the 920-unit white-key run, plus one unit for the
    // pen, so it covers any layout keyboardLayout produces.
    return QRectF(40.0 - 1.0 - g_whiteKeyWidth * g_blackKeyShare / 2.0, g_keyTop - 1.0,
                  920.0 + 2.0 + g_whiteKeyWidth * g_blackKeyShare, g_whiteKeyHeight + 2.0);
}

bool transportShown(bool hasText, bool timerValid, qint64 elapsedMs)
{
    // Shown only while there is text and a valid timer that has not run past g_transportShownMs.
    return hasText && timerValid && elapsedMs <= g_transportShownMs;
}

} // namespace kal::ui
