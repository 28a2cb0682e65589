// Geometry of the on-screen MiniLab 3, in canvas units (1000 x 470, y downwards).
// Pure functions, so the layout can be checked without a window.
#pragma once

#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSizeF>

#include <vector>

namespace kal::ui {

inline constexpr double g_canvasWidth = 1000.0;
inline constexpr double g_canvasHeight = 470.0;
inline constexpr int g_visibleKeys = 25;
inline constexpr double g_whiteKeyWidth = 920.0 / 15.0;
inline constexpr int g_transportShownMs = 1999;
inline constexpr int g_transportRepaintMs = 2100;

// Uniform scale and offset that centre the canvas in a widget of `size`.
struct CanvasFit {
    double scale = 1.0;
    QPointF offset;
    QPointF toWidget(QPointF canvas) const { return offset + canvas * scale; }
    // Widget pixels that anything drawn inside `canvas` can touch, antialiased edges included.
    QRect touchedPixels(const QRectF &canvas) const;
    // Widget pixels lying wholly inside `canvas`, one pixel in from its edges.
    QRect innerPixels(const QRectF &canvas) const;
};
CanvasFit fitCanvas(QSizeF size);

// First note of the 25 keys shown after a note-on of `note`.
int keyboardWindowStart(int lowestNote, int note);
// Pitch class as the view computes it (truncating division).
int pitchClass(int note);
bool isBlackKey(int note);
int octaveNumber(int note);

struct KeyShape {
    int note = 0;
    bool black = false;
    QRectF rect;
    QRectF labelRect; // white keys only: where a C's octave label goes
};
// The 25 keys from `lowestNote`, in note order.
std::vector<KeyShape> keyboardLayout(int lowestNote);

// Encoder pointer angle after `steps` detents; keeps the sign of the sum.
int turnedEncoderAngle(int angle, int steps);
// Unit direction of the encoder pointer (0 degrees points up, clockwise positive).
QPointF encoderDirection(int angle);

// Value bars inside a strip's frame: pitch grows from the middle, modulation from the bottom.
QRectF pitchBar(const QRectF &frame, int bend);
QRectF modulationBar(const QRectF &frame, int modulation);

QPointF knobCentre(int knob);
// Span of a knob's value arc in sixteenths of a degree (0 or negative).
int knobValueSpan(int value);
// Direction of a knob's pointer in degrees, counter-clockwise from the positive x axis.
double knobPointerDegrees(int value);

QRectF padRect(int slot);
// lighter() factor for a pressed pad; saturates instead of overflowing.
int padLightFactor(int velocity);

double faderX(int fader);
double faderCapY(int value);

// The drawn parts: each shape with the widest pen it is drawn with. The repaint areas below
// are derived from these, so a part moves by one edit here.
struct Outlined {
    QRectF rect;
    double pen = 0;
    // The shape with its pen: a pen straddles the outline by half its width.
    constexpr QRectF area() const { return rect.adjusted(-pen / 2, -pen / 2, pen / 2, pen / 2); }
};
inline constexpr Outlined g_bodyOutline{{10, 10, 980, 450}, 2};
inline constexpr double g_bodyRadius = 22;
inline constexpr Outlined g_pitchFrame{{40, 40, 34, 190}, 1.5};
inline constexpr Outlined g_modulationFrame{{90, 40, 34, 190}, 1.5};
inline constexpr QRectF g_pitchLabelRect{30, 236, 54, 18};
inline constexpr QRectF g_modulationLabelRect{80, 236, 54, 18};
inline constexpr Outlined g_sustainPill{{36, 262, 92, 22}, 1.5};
inline constexpr Outlined g_display{{150, 45, 236, 82}, 2};
// Baselines of the display's two lines, and the margin the text keeps from the frame.
inline constexpr QPointF g_displayLine1{162, 78};
inline constexpr QPointF g_displayLine2{162, 107};
inline constexpr double g_displayTextMargin = 12;
inline constexpr Outlined g_encoder{{232, 149, 72, 72}, 4}; // the pressed ring's pen
inline constexpr QRectF g_transportRect{150, 232, 236, 22};
// The looper's state under the transport name.
inline constexpr Outlined g_looperPill{{150, 262, 236, 22}, 1.5};
// The keys' transpose, above the right end of the keyboard.
inline constexpr QRectF g_transposeRect{760, 266, 200, 22};
inline constexpr QRectF g_padLabelRect{405, 192, 408, 16};
inline constexpr QRectF g_bandRect{10, 200, 980, 70};
inline constexpr double g_padPressedPen = 3;
inline constexpr double g_knobRingRadius = 32;
inline constexpr double g_knobRingPen = 5;
inline constexpr double g_knobCapRadius = 22;
inline constexpr double g_faderCapPen = 1.5;

// A knob's value ring, its cap, and the box of its number, around knobCentre().
QRectF knobRing(int knob);
QRectF knobCap(int knob);
QRectF knobNumberRect(int knob);
// A fader's track, its lit part below the cap, the cap, and the box of its number.
QRectF faderTrack(int fader);
QRectF faderFill(int fader, int value);
QRectF faderCap(int fader, int value);
QRectF faderNumberRect(int fader);

// Where each part that can change is drawn, pens included, in canvas units. A change of
// the part repaints only this much; nothing else it draws reaches outside it.
QRectF bodyArea();
// Where the body's fill and outline cover the canvas whole (two overlapping bands).
QRectF bodyInnerBand(bool wide);
QRectF stripArea(const QRectF &frame);
QRectF sustainPillArea();
QRectF displayArea();
QRectF encoderArea();
QRectF knobArea(int knob);
QRectF padArea(int slot);
QRectF faderArea(int fader);
QRectF keyArea(const KeyShape &key);
QRectF keyboardArea();

// Whether a transport name set `elapsedMs` ago is still drawn.
bool transportShown(bool hasText, bool timerValid, qint64 elapsedMs);

} // namespace kal::ui
