// The colours, fonts and drawing of the on-screen MiniLab 3's parts, in canvas units.
#pragma once

#include "instrument/KeyParts.h"
#include "ui/SurfaceGeometry.h"

#include <QColor>
#include <QFont>
#include <QPen>
#include <QRectF>
#include <QSet>
#include <QString>

class QPainter;

namespace kal::ui {

inline const QColor g_body(0x23, 0x2A, 0x35);
inline const QColor g_edge(0x3A, 0x43, 0x52);
inline const QColor g_text(0xD9, 0xDE, 0xE6);
inline const QColor g_dim(0x8A, 0x94, 0xA3);
inline const QColor g_accent(0xFF, 0x8A, 0x1F);
inline const QColor g_screen(0x05, 0x08, 0x0D);
inline const QColor g_screenText(0x9F, 0xE8, 0xFF);
inline const QColor g_whiteKey(0xF6, 0xF2, 0xEA);
inline const QColor g_blackKey(0x14, 0x18, 0x1F);
inline const QColor g_octaveLabel(0x60, 0x66, 0x70);
inline const QColor g_band(0, 0, 0, 150);
inline const QColor g_recording(0xE5, 0x48, 0x4D);
// The keys below the split key, which play the second sound, and the mark at the split.
inline const QColor g_secondWhiteKey(0xCF, 0xE4, 0xF7);
inline const QColor g_secondBlackKey(0x1E, 0x33, 0x52);
inline const QColor g_splitMark(0x2F, 0x9B, 0xF0);
inline constexpr double g_splitMarkPen = 4;

struct Fonts {
    QFont small, bold, display, overlay;
};
Fonts fontsFor(const QFont &base);

// Where a text can leave ink: its box, widened to what the text needs, with room for
// overhanging glyphs.
QRectF textArea(const QFont &font, const QRectF &box, int flags, const QString &text);
void fitPainter(QPainter &p, const CanvasFit &fit);
QPen roundPen(const QColor &color, double width);

void drawStrip(QPainter &p, const Outlined &frame, const QRectF &bar, const QString &label,
               const QRectF &labelRect, const QFont &small);
void drawKnob(QPainter &p, int index, int value, const QFont &small);
void drawFader(QPainter &p, int index, int value, const QFont &small);

// The 25 keys from `lowestNote` as the player set them up.
struct KeysShown {
    int lowestNote = 48;
    kal::instrument::KeyLayout layout;
    const QSet<int> *held = nullptr; // none drawn held when null
};
// The line at the split key's left edge, pen included; empty when the keys are not split or
// the split key is not among those shown.
QRectF splitMarkArea(int lowestNote, const kal::instrument::KeyLayout &layout);
// Draws the keys whose area `reaches` (canvas area to bool) says are in the part redrawn.
template <typename Reaches>
void drawKeys(QPainter &p, const KeysShown &shown, const QFont &small, Reaches reaches);
void drawKey(QPainter &p, const KeyShape &key, const KeysShown &shown, const QFont &small);
void drawSplitMark(QPainter &p, const QRectF &area);

template <typename Reaches>
void drawKeys(QPainter &p, const KeysShown &shown, const QFont &small, Reaches reaches)
{
    const std::vector<KeyShape> keys = keyboardLayout(shown.lowestNote);
    for (bool black : {false, true}) {
        for (const KeyShape &key : keys) {
            if (key.black == black && reaches(keyArea(key)))
                drawKey(p, key, shown, small);
        }
    }
    const QRectF mark = splitMarkArea(shown.lowestNote, shown.layout);
    if (!mark.isEmpty() && reaches(mark))
        drawSplitMark(p, mark);
}

} // namespace kal::ui
