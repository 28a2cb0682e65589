/*
 * A widget showing the live state of a MiniLab 3. Each setter stores its state and passes the
 * canvas area it alters to changed(), which turns it into widget pixels, schedules a paint and
 * records those pixels as stale. While connected, paintEvent shows a cached frame image:
 * refreshFrame rebuilds it whole when it is invalid or the size or pixel ratio has changed, else
 * repaints only the stale rectangles. When the visible 25-key window shifts, refreshKeyboard
 * reuses kept snapshots of idle keys. While disconnected, everything is painted straight to the
 * widget, dimmed. paintCanvas is the one drawing path, and each part is drawn only where its
 * repaint area meets the target.
 */
#include "ui/SurfaceView.h"

#include "audio/Looper.h"
#include "ui/SurfaceGeometry.h"
#include "ui/SurfaceParts.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QtMath>

#include <algorithm>

using namespace kal::ui;

namespace {

// The narrowest pen of the picture, in canvas units.
constexpr double g_thinnestPen = 1.5;
// Keyboard windows whose idle keys are kept (a player moves between a few octaves),
// and the memory they may take.
constexpr qsizetype g_keptKeyboards = 12;
// refreshKeyboard divides this budget by the size of one window's snapshot, and keeps between 1
// and g_keptKeyboards windows.
constexpr qsizetype g_keptKeyboardBytes = 32 * 1024 * 1024;

} // namespace

SurfaceView::SurfaceView(QWidget *parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setFocusPolicy(Qt::StrongFocus);
    // changeEvent sets these texts again on a language change.
    updateDescription();
}

QSize SurfaceView::sizeHint() const
{
    // The canvas size at a scale of 1.
    return QSize(1000, 470);
}

QSize SurfaceView::minimumSizeHint() const
{
    return QSize(640, 300);
}

void SurfaceView::setConnected(bool on)
{
    // Disconnecting clears what is being played. A change of connection throws away the frame,
    // because the disconnected view is painted straight and dimmed; update() repaints the whole
    // widget in every case.
    const bool was = connected;
    connected = on;
    if (!on)
        clearPlaying();
    if (on != was)
        invalidateFrame();
    update();
}

void SurfaceView::clearPlaying()
{
    // Only state a player can be holding is reset: knobs, faders, modulation and pad colours stay.
    // The keyboard is repainted only when notes were held.
    const bool keysHeld = !heldNotes.isEmpty();
    padVelocity.fill(0);
    heldNotes.clear();
    pitchBend = 0;
    sustain = false;
    encoderPressed = false;
    for (int slot = 0; slot < 8; ++slot)
        changed(padArea(slot));
    if (keysHeld)
        changed(keyboardArea());
    changed(g_pitchFrame.area());
    changed(sustainArea());
    changed(encoderArea());
}

void SurfaceView::setNote(int note, int velocity)
{
    // A note-on may shift the window. movedKeyboard then repaints the whole keyboard, which
    // already shows the new note held, so changedKey is skipped. A note-off for a note outside the
    // window repaints nothing.
    if (velocity > 0) {
        heldNotes.insert(note);
        const int start = keyboardWindowStart(lowestNote, note);
        if (start != lowestNote) {
            lowestNote = start;
            movedKeyboard();
            return;
        }
    } else {
        heldNotes.remove(note);
    }
    changedKey(note);
}

void SurfaceView::setPad(int pad, int velocity)
{
    // Pads are indexed across both banks; bank = pad / 8 and slot = pad % 8. For example pad 11 is
    // bank 1, slot 3.
    if (pad < 0 || pad >= int(padVelocity.size()))
        return;
    padVelocity[pad] = velocity;
    // Pressing a pad in the other bank switches the bank shown, which repaints the label and all
    // eight slots.
    if (velocity > 0 && padBank != pad / 8) {
        padBank = pad / 8;
        changed(padLabelArea());
        for (int slot = 0; slot < 8; ++slot)
            changed(padArea(slot));
        return;
    }
    changed(padArea(pad % 8));
}

void SurfaceView::setPadColor(int pad, const QColor &color)
{
    if (pad < 0 || pad >= int(padColor.size()))
        return;
    padColor[pad] = color;
    changed(padArea(pad % 8));
}

void SurfaceView::setKnob(int knob, int value)
{
    if (knob < 0 || knob >= int(knobValue.size()))
        return;
    // Clamped to the MIDI range 0 to 127.
    knobValue[knob] = std::clamp(value, 0, 127);
    changed(knobArea(knob));
}

void SurfaceView::setFader(int fader, int value)
{
    if (fader < 0 || fader >= int(faderValue.size()))
        return;
    faderValue[fader] = std::clamp(value, 0, 127);
    changed(faderArea(fader));
}

void SurfaceView::encoderTurned(int steps)
{
    encoderAngle = turnedEncoderAngle(encoderAngle, steps);
    changed(encoderArea());
}

void SurfaceView::setEncoderPressed(bool pressed)
{
    encoderPressed = pressed;
    changed(encoderArea());
}

void SurfaceView::setPitchBend(int value)
{
    // Clamped to the 14-bit signed pitch-bend range.
    pitchBend = std::clamp(value, -8192, 8191);
    changed(g_pitchFrame.area());
}

void SurfaceView::setModulation(int value)
{
    modulation = std::clamp(value, 0, 127);
    changed(g_modulationFrame.area());
}

void SurfaceView::setSustain(bool down)
{
    sustain = down;
    changed(sustainArea());
}

void SurfaceView::setDisplayText(const QString &line1, const QString &line2)
{
    displayLine1 = line1;
    displayLine2 = line2;
    changed(displayArea());
}

void SurfaceView::setTransport(const QString &name)
{
    // transportArea depends on the current text, so it is marked once for the old name and once
    // for the new. Restarting the timer makes transportShown count from this call.
    changed(transportArea());
    transportText = name;
    transportTimer.restart();
    changed(transportArea());
    // Nothing else may repaint in the meantime; this takes the name off the screen.
    QTimer::singleShot(g_transportRepaintMs, this, [this] { changed(transportArea()); });
}

void SurfaceView::setKeyLayout(const kal::instrument::KeyLayout &layout)
{
    using kal::instrument::KeySplit;
    // A layout that is not split compares as -1, so changing splitKey while not split repaints
    // nothing.
    const auto splitAt = [](const kal::instrument::KeyLayout &l) {
        return l.split == KeySplit::Split ? l.splitKey : -1;
    };
    const bool keysChanged = splitAt(layout) != splitAt(keyLayout);
    const bool transposeChanged = layout.transpose != keyLayout.transpose;
    keyLayout = layout;
    if (keysChanged) {
        // The kept idle keys show the old split.
        idleKeyboards.clear();
        changed(keyboardArea());
    }
    if (transposeChanged)
        changed(transposeArea());
}

QString SurfaceView::transposeText() const
{
    // Empty when there is no transpose, and paintCanvas then draws nothing. A positive value gets
    // an explicit sign: 5 gives "Transpose +5", while -3 gives "Transpose -3".
    if (keyLayout.transpose == 0)
        return {};
    const QString semitones = QString::number(keyLayout.transpose);
    return tr("Transpose %1")
        .arg(keyLayout.transpose > 0 ? QStringLiteral("+") + semitones : semitones);
}

void SurfaceView::setLooper(int state, bool repeats, int seconds, double lengthSeconds)
{
    // Only the pill is repainted; its text is built when painted.
    looperState = state;
    looperRepeats = repeats;
    looperSeconds = seconds;
    looperLength = lengthSeconds;
    changed(g_looperPill.area());
}

QString SurfaceView::looperText() const
{
    const QString length = QString::number(looperLength, 'f', 1);
    // The stored int is cast to Looper::State. Empty and any value not listed here give the prompt
    // after the switch.
    switch (kal::audio::Looper::State(looperState)) {
    case kal::audio::Looper::Recording:
        return tr("Recording a loop: %1 s").arg(looperSeconds);
    case kal::audio::Looper::Overdubbing:
        return tr("Adding a layer: %1 s").arg(looperSeconds);
    // Lengths show one decimal, so 4 seconds reads "4.0"; recording and overdubbing show whole
    // elapsed seconds.
    case kal::audio::Looper::Playing:
        return looperRepeats ? tr("Loop of %1 s, playing").arg(length)
                             : tr("Loop of %1 s, playing once").arg(length);
    case kal::audio::Looper::Stopped:
        return tr("Loop of %1 s, stopped").arg(length);
    case kal::audio::Looper::CountingIn:
        return tr("Counting in one bar");
    case kal::audio::Looper::Empty:
        break;
    }
    return tr("Looper: press Record");
}

QString SurfaceView::shownLooperText() const
{
    // Elided to the pill's width less 8 units each side, using the same small font paintCanvas
    // draws with, so the text stays inside g_looperPill.area().
    return QFontMetricsF(fontsFor(font()).small)
        .elidedText(looperText(), Qt::ElideRight, g_looperPill.rect.width() - 16);
}

void SurfaceView::updateDescription()
{
    setAccessibleName(tr("MiniLab 3 view"));
    setAccessibleDescription(
        tr("Shows the knobs, faders, pads and keys of the MiniLab 3 as you play them."));
}

void SurfaceView::changeEvent(QEvent *event)
{
    // All of these can change the texts or fonts drawn, so the cached frame is dropped and the
    // whole widget repainted.
    switch (event->type()) {
    case QEvent::LanguageChange:
        updateDescription();
        invalidateFrame();
        update();
        break;
    case QEvent::FontChange:
    case QEvent::ApplicationFontChange:
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
        invalidateFrame();
        update();
        break;
    default:
        break;
    }
    QWidget::changeEvent(event);
}

QRectF SurfaceView::sustainArea() const
{
    // The translated label may be wider than the pill, so its ink area is added.
    return sustainPillArea().united(
        textArea(fontsFor(font()).small, g_sustainPill.rect, Qt::AlignCenter, tr("Sustain")));
}

QRectF SurfaceView::padLabelArea() const
{
    // Covers both bank labels, so a bank switch repaints whatever the previous label drew.
    const QFont small = fontsFor(font()).small;
    const int flags = Qt::AlignLeft | Qt::AlignVCenter;
    return textArea(small, g_padLabelRect, flags, tr("Pads - bank A (1-8)"))
        .united(textArea(small, g_padLabelRect, flags, tr("Pads - bank B (9-16)")));
}

QRectF SurfaceView::transportArea() const
{
    // Empty when no name is set.
    if (transportText.isEmpty())
        return {};
    return textArea(fontsFor(font()).bold, g_transportRect, Qt::AlignCenter, transportText);
}

QRectF SurfaceView::transposeArea() const
{
    // Wide enough for any transpose, so that one change covers what the last one drew.
    const QFont bold = fontsFor(font()).bold;
    const QString widest = tr("Transpose %1").arg(QStringLiteral("-24"));
    return textArea(bold, g_transposeRect, Qt::AlignRight | Qt::AlignVCenter, widest);
}

bool SurfaceView::transportVisibleNow() const
{
    // The elapsed time is read only from a valid timer; an invalid timer passes 0.
    return transportShown(!transportText.isEmpty(), transportTimer.isValid(),
                          transportTimer.isValid() ? transportTimer.elapsed() : 0);
}

void SurfaceView::changedKey(int note)
{
    // Searches the 25 keys of the current window.
    for (const KeyShape &key : keyboardLayout(lowestNote)) {
        if (key.note == note) {
            changed(keyArea(key));
            return;
        }
    }
    // A note outside the keys shown changes nothing on screen.
}

bool SurfaceView::redrawsParts() const
{
    // Qt strokes pens of at most one device pixel with a method whose antialiasing
    // depends on the clip, so small pictures are drawn whole to stay the same.
    return frameValid
           && g_thinnestPen * fitCanvas(QSizeF(size())).scale * devicePixelRatioF() > 1.0;
}

void SurfaceView::changed(const QRectF &canvasArea)
{
    // The canvas area is mapped to widget pixels and clipped to the widget; an area lying wholly
    // off screen changes nothing.
    const QRect pixels = fitCanvas(QSizeF(size())).touchedPixels(canvasArea).intersected(rect());
    if (pixels.isEmpty())
        return;
    // With a valid frame whose parts cannot be redrawn on their own, the frame is dropped and the
    // whole widget repainted.
    if (frameValid && !redrawsParts()) {
        invalidateFrame();
        return update();
    }
    update(pixels);
    // With no valid frame, the next paint rebuilds it whole, so nothing needs to be recorded.
    if (frameValid)
        markStale(pixels);
}

void SurfaceView::markStale(const QRect &pixels)
{
    // Keep the stale parts apart, so that each is redrawn with only what reaches it.
    QRect merged = pixels;
    // The new rectangle absorbs every stale rectangle it overlaps. The scan restarts after each
    // merge, because the grown rectangle may now meet one already passed. The list therefore stays
    // pairwise disjoint.
    for (qsizetype i = 0; i < stale.size();) {
        if (stale[i].intersects(merged)) {
            merged = merged.united(stale[i]);
            stale.removeAt(i);
            i = 0;
        } else {
            ++i;
        }
    }
    stale.append(merged);
}

void SurfaceView::movedKeyboard()
{
    const qreal ratio = devicePixelRatioF();
    // Snapshots are copied by scaling widget pixels by the ratio, which needs a whole-number
    // ratio. Otherwise the keyboard is handled as an ordinary stale part.
    if (!redrawsParts() || ratio != qreal(qRound(ratio)))
        return changed(keyboardArea());
    keyboardMoved = true;
    // Only scheduled here: no rectangle is marked stale, since refreshFrame sees keyboardMoved and
    // calls refreshKeyboard.
    update(fitCanvas(QSizeF(size())).touchedPixels(keyboardArea()).intersected(rect()));
}

// Puts the keys of the new window into the frame: the idle keys as drawn before for
// this window, else drawn now and kept; then the held ones are redrawn over them.
QRegion SurfaceView::refreshKeyboard(QPainter &p, bool transportVisible)
{
    keyboardMoved = false;
    const CanvasFit fit = fitCanvas(QSizeF(size()));
    const QRect keys = fit.touchedPixels(keyboardArea()).intersected(rect());
    const qreal ratio = frame.devicePixelRatio();
    // The keyboard's rectangle in frame device pixels: at ratio 2, widget pixels (10, 200) sized
    // 900 x 100 become (20, 400) sized 1800 x 200.
    const QRect pixels(keys.topLeft() * ratio, keys.size() * ratio);
    auto idle = idleKeyboards.constFind(lowestNote);
    if (idle != idleKeyboards.constEnd()) {
        p.save();
        // Source mode replaces the pixels outright, transparency included, instead of blending
        // over the old window's keys.
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(keys, *idle);
        p.restore();
    } else {
        p.save();
        p.setClipRect(keys);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.fillRect(keys, Qt::transparent);
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        // heldKeys is false, so the snapshot taken below shows every key idle.
        paintCanvas(p, keys, transportVisible, false);
        p.restore();
        // Four bytes per pixel, plus 1 so the divisor is never zero. For 1800 x 200 pixels this is
        // 1,440,001 bytes; the budget holds 23 of those, which is clamped to 12.
        const qsizetype bytes = qsizetype(pixels.width()) * pixels.height() * 4 + 1;
        const qsizetype room = std::clamp<qsizetype>(g_keptKeyboardBytes / bytes, 1,
                                                     g_keptKeyboards);
        // When the cache is full it is emptied whole, not trimmed by one.
        if (idleKeyboards.size() >= room)
            idleKeyboards.clear();
        QImage shot = frame.copy(pixels);
        shot.setDevicePixelRatio(ratio);
        idleKeyboards.insert(lowestNote, shot);
    }
    for (const KeyShape &key : keyboardLayout(lowestNote)) {
        // Held keys are marked stale, so refreshFrame's loop draws them held over the idle picture
        // in the same pass.
        if (heldNotes.contains(key.note))
            markStale(fit.touchedPixels(keyArea(key)).intersected(rect()));
    }
    return QRegion(keys);
}

void SurfaceView::invalidateFrame()
{
    // Drops everything that depends on the frame's pixels, so the next refreshFrame rebuilds it
    // whole.
    frameValid = false;
    keyboardMoved = false;
    stale.clear();
    idleKeyboards.clear();
}

QRegion SurfaceView::refreshFrame(bool transportVisible)
{
    const qreal ratio = devicePixelRatioF();
    // Device pixels, rounded up: a 1001 x 470 widget at ratio 1.5 needs 1502 x 705. A zero-sized
    // widget paints nothing.
    const QSize pixels(qCeil(width() * ratio), qCeil(height() * ratio));
    if (pixels.isEmpty())
        return {};
    // The image is reallocated only when its size changes. A rebuild clears every pending stale
    // part and snapshot, and reports the whole widget as redrawn.
    if (!frameValid || frame.size() != pixels || frame.devicePixelRatio() != ratio) {
        if (frame.size() != pixels)
            frame = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        frame.setDevicePixelRatio(ratio);
        frame.fill(Qt::transparent);
        QPainter p(&frame);
        paintCanvas(p, rect(), transportVisible, true);
        frameValid = true;
        keyboardMoved = false;
        stale.clear();
        idleKeyboards.clear();
        transportInFrame = transportVisible;
        return QRegion(rect());
    }
    // Once the transport name times out, its area is marked stale, so it is repainted in this same
    // pass.
    if (transportVisible != transportInFrame) {
        transportInFrame = transportVisible;
        changed(transportArea());
    }
    QRegion redrawn;
    if (stale.isEmpty() && !keyboardMoved)
        return redrawn;
    QPainter p(&frame);
    // The keyboard goes first, because refreshKeyboard adds held keys to `stale`.
    if (keyboardMoved)
        redrawn += refreshKeyboard(p, transportVisible);
    for (const QRect &part : std::as_const(stale)) {
        p.save();
        p.setClipRect(part);
        // Each stale rectangle is erased to transparent, then repainted with only the parts that
        // reach it; SourceOver restores normal blending for the drawing.
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.fillRect(part, Qt::transparent);
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        paintCanvas(p, part, transportVisible, true);
        p.restore();
        redrawn += part;
    }
    stale.clear();
    return redrawn;
}

void SurfaceView::paintEvent(QPaintEvent *event)
{
    // Computed once, so that the frame and any straight painting agree on it.
    const bool transportVisible = transportVisibleNow();
    QPainter p(this);
    if (!connected) {
        // Drawn straight, as everything is dimmed over whatever lies beneath.
        paintCanvas(p, event->rect(), transportVisible, true);
        return;
    }
    const QRegion redrawn = refreshFrame(transportVisible);
    // The whole frame is drawn; the painter is clipped to the paint event's region.
    p.drawImage(QPointF(0, 0), frame);
    // Parts redrawn beyond this paint (the transport name timing out) are shown next.
    const QRegion unseen = redrawn - event->region();
    if (!unseen.isEmpty())
        update(unseen);
}

// Draws the parts of the picture that reach `target` (widget pixels), in painting order.
void SurfaceView::paintCanvas(QPainter &p, const QRect &target, bool transportVisible,
                              bool heldKeys) const
{
    // Fonts and fit are recomputed on each call from the widget's current font and size.
    const Fonts fonts = fontsFor(font());
    const QFont &small = fonts.small;
    const CanvasFit fit = fitCanvas(size());
    // Every part below is drawn only when its repaint area, in widget pixels, touches `target`.
    const auto reaches = [&fit, &target](const QRectF &area) {
        return fit.touchedPixels(area).intersects(target);
    };

    const qreal ratio = p.device()->devicePixelRatio();
    // When the target lies wholly inside one of the body's solid bands, a plain fill replaces the
    // rounded body. This needs full opacity (connected) and a whole-number pixel ratio.
    const bool insideBody = connected && ratio == qreal(qRound(ratio))
                            && (fit.innerPixels(bodyInnerBand(true)).contains(target)
                                || fit.innerPixels(bodyInnerBand(false)).contains(target));
    p.save();
    if (insideBody) {
        // The body is one flat colour there: a fill gives the same pixels much sooner.
        p.fillRect(target, g_body);
        fitPainter(p, fit);
    } else {
        fitPainter(p, fit);
        // While disconnected, every part is drawn at 0.45 opacity until the band below restores
        // full opacity.
        if (!connected)
            p.setOpacity(0.45);
        if (reaches(bodyArea())) {
            p.setPen(QPen(g_edge, g_bodyOutline.pen));
            p.setBrush(g_body);
            p.drawRoundedRect(g_bodyOutline.rect, g_bodyRadius, g_bodyRadius);
        }
    }

    const int centred = Qt::AlignCenter;
    const QString pitchLabel = tr("Pitch");
    // The strip's repaint area is its frame with its pen, united with its label's ink.
    if (reaches(g_pitchFrame.area().united(textArea(small, g_pitchLabelRect, centred, pitchLabel))))
        drawStrip(p, g_pitchFrame, pitchBar(g_pitchFrame.rect, pitchBend), pitchLabel,
                  g_pitchLabelRect, small);
    const QString modulationLabel = tr("Mod");
    if (reaches(g_modulationFrame.area().united(
            textArea(small, g_modulationLabelRect, centred, modulationLabel))))
        drawStrip(p, g_modulationFrame, modulationBar(g_modulationFrame.rect, modulation),
                  modulationLabel, g_modulationLabelRect, small);

    if (reaches(sustainArea())) {
        p.setPen(QPen(sustain ? g_accent : g_edge, g_sustainPill.pen));
        p.setBrush(sustain ? g_accent.darker(160) : g_body);
        p.drawRoundedRect(g_sustainPill.rect, 11, 11);
        p.setFont(small);
        p.setPen(sustain ? g_text : g_dim);
        p.drawText(g_sustainPill.rect, centred, tr("Sustain"));
    }

    if (reaches(displayArea())) {
        p.setPen(QPen(g_edge, g_display.pen));
        p.setBrush(g_screen);
        p.drawRoundedRect(g_display.rect, 8, 8);
        p.setFont(fonts.display);
        p.setPen(g_screenText);
        const QFontMetricsF metrics(fonts.display);
        const double lineWidth = g_display.rect.width() - 2 * g_displayTextMargin;
        // While disconnected, the display shows "--" over an empty second line.
        const QString line1 = connected ? displayLine1 : QStringLiteral("--");
        const QString line2 = connected ? displayLine2 : QString();
        // Both lines are elided to fit inside the text margin on each side.
        p.drawText(g_displayLine1, metrics.elidedText(line1, Qt::ElideRight, lineWidth));
        p.drawText(g_displayLine2, metrics.elidedText(line2, Qt::ElideRight, lineWidth));
    }

    if (reaches(encoderArea())) {
        // Only the pressed ring uses g_encoder.pen (4 units); the released ring is 2 units wide.
        p.setPen(encoderPressed ? QPen(g_accent, g_encoder.pen) : QPen(g_edge, 2));
        p.setBrush(g_body.lighter(125));
        p.drawEllipse(g_encoder.rect);
        const QPointF centre = g_encoder.rect.center();
        const QPointF direction = encoderDirection(encoderAngle);
        p.setPen(roundPen(g_text, 4));
        // The pointer runs from 12 to 28 units along the direction from the centre.
        p.drawLine(centre + 12 * direction, centre + 28 * direction);
    }

    if (reaches(g_looperPill.area())) {
        using kal::audio::Looper;
        const auto state = Looper::State(looperState);
        // Recording and overdubbing are red, playing is the accent colour, and every other state
        // is drawn plain with dim text.
        const bool recording = state == Looper::Recording || state == Looper::Overdubbing;
        const bool active = recording || state == Looper::Playing;
        const QColor colour = recording ? g_recording : g_accent;
        p.setPen(QPen(active ? colour : g_edge, g_looperPill.pen));
        p.setBrush(active ? colour.darker(170) : g_body);
        p.drawRoundedRect(g_looperPill.rect, 11, 11);
        p.setFont(small);
        p.setPen(active ? g_text : g_dim);
        p.drawText(g_looperPill.rect, centred, shownLooperText());
    }

    // The name is drawn only while transportShown allows it.
    if (transportVisible && reaches(transportArea())) {
        p.setFont(fonts.bold);
        p.setPen(g_accent);
        p.drawText(g_transportRect, centred, transportText);
    }

    for (int i = 0; i < int(knobValue.size()); ++i) {
        if (reaches(knobArea(i)))
            drawKnob(p, i, knobValue[i], small);
    }

    const QString padLabel = padBank != 0 ? tr("Pads - bank B (9-16)") : tr("Pads - bank A (1-8)");
    if (reaches(textArea(small, g_padLabelRect, Qt::AlignLeft | Qt::AlignVCenter, padLabel))) {
        p.setFont(small);
        p.setPen(g_dim);
        p.drawText(g_padLabelRect, Qt::AlignLeft | Qt::AlignVCenter, padLabel);
    }

    for (int j = 0; j < 8; ++j) {
        if (!reaches(padArea(j)))
            continue;
        // k is the pad's index across both banks; a pad with no valid colour set uses a lighter
        // body colour.
        const int k = padBank * 8 + j;
        const QRectF square = padRect(j);
        const QColor base = padColor[k].isValid() ? padColor[k] : g_body.lighter(140);
        const int v = padVelocity[k];
        // A pressed pad gets a white 3-unit outline and is lightened by a factor taken from its
        // velocity.
        if (v != 0) {
            p.setPen(QPen(Qt::white, g_padPressedPen));
            p.setBrush(base.lighter(padLightFactor(v)));
        } else {
            p.setPen(QPen(g_edge, 1.5));
            p.setBrush(base.darker(170));
        }
        p.drawRoundedRect(square, 7, 7);
        p.setFont(small);
        p.setPen(v != 0 ? QColor(Qt::black) : g_text);
        p.drawText(square, centred, QString::number(k + 1));
    }

    for (int n = 0; n < int(faderValue.size()); ++n) {
        if (reaches(faderArea(n)))
            drawFader(p, n, faderValue[n], small);
    }

    // Tested against transposeArea, which is wide enough for any transpose.
    if (const QString transpose = transposeText();
        !transpose.isEmpty() && reaches(transposeArea())) {
        p.setFont(fonts.bold);
        p.setPen(g_accent);
        p.drawText(g_transposeRect, Qt::AlignRight | Qt::AlignVCenter, transpose);
    }

    // Held keys are drawn only when heldKeys is set; idle snapshots are painted without them.
    if (reaches(keyboardArea()))
        drawKeys(p, {lowestNote, keyLayout, heldKeys ? &heldNotes : nullptr}, small, reaches);

    // While disconnected, the band and its prompt are drawn last, at full opacity, over everything
    // else.
    if (!connected) {
        const QString plugIn = tr("Plug in your MiniLab 3");
        if (reaches(g_bandRect.united(textArea(fonts.overlay, g_bandRect, centred, plugIn)))) {
            p.setOpacity(1.0);
            p.setPen(Qt::NoPen);
            p.setBrush(g_band);
            p.drawRect(g_bandRect);
            p.setFont(fonts.overlay);
            p.setPen(g_text);
            p.drawText(g_bandRect, centred, plugIn);
        }
    }
    // Undoes fitPainter, the opacity and the pens set above.
    p.restore();
}
