#include "ui/SurfaceView.h"

#include "ui/SurfaceGeometry.h"

#include <QEvent>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QTimer>
#include <QtMath>

#include <algorithm>
#include <cmath>

using namespace kal::ui;

namespace {

const QColor g_body(0x23, 0x2A, 0x35);
const QColor g_edge(0x3A, 0x43, 0x52);
const QColor g_text(0xD9, 0xDE, 0xE6);
const QColor g_dim(0x8A, 0x94, 0xA3);
const QColor g_accent(0xFF, 0x8A, 0x1F);
const QColor g_screen(0x05, 0x08, 0x0D);
const QColor g_screenText(0x9F, 0xE8, 0xFF);
const QColor g_whiteKey(0xF6, 0xF2, 0xEA);
const QColor g_blackKey(0x14, 0x18, 0x1F);
const QColor g_octaveLabel(0x60, 0x66, 0x70);
const QColor g_band(0, 0, 0, 150);

const QRectF g_pitchFrame(40, 40, 34, 190);
const QRectF g_modulationFrame(90, 40, 34, 190);
const QRectF g_displayRect(150, 45, 236, 82);
const QRectF g_encoderRect(232, 149, 72, 72);
const QRectF g_transportRect(150, 232, 236, 22);
const QRectF g_bandRect(10, 200, 980, 70);

QFont sizedFont(QFont font, int pixelSize, int weight = -1)
{
    font.setPixelSize(pixelSize);
    if (weight > 0)
        font.setWeight(QFont::Weight(weight));
    return font;
}

QPen roundPen(const QColor &color, double width)
{
    QPen pen(color, width);
    pen.setCapStyle(Qt::RoundCap);
    return pen;
}

void drawStrip(QPainter &p, const QRectF &frame, const QRectF &bar, const QString &label,
               const QRectF &labelRect, const QFont &small)
{
    p.setPen(QPen(g_edge, 1.5));
    p.setBrush(g_body.darker(130));
    p.drawRoundedRect(frame, 8, 8);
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
    const QRectF ring(c.x() - 32, c.y() - 32, 64, 64);
    p.setBrush(Qt::NoBrush);
    p.setPen(roundPen(g_edge, 5));
    p.drawArc(ring, 225 * 16, -270 * 16);
    if (const int span = knobValueSpan(value); span != 0) {
        p.setPen(roundPen(g_accent, 5));
        p.drawArc(ring, 225 * 16, span);
    }
    p.setPen(QPen(g_edge, 1.5));
    p.setBrush(g_body.lighter(135));
    p.drawEllipse(QRectF(c.x() - 22, c.y() - 22, 44, 44));
    const double b = qDegreesToRadians(knobPointerDegrees(value));
    p.setPen(roundPen(g_text, 3));
    p.drawLine(QPointF(c.x() + 6 * std::cos(b), c.y() - 6 * std::sin(b)),
               QPointF(c.x() + 18 * std::cos(b), c.y() - 18 * std::sin(b)));
    p.setFont(small);
    p.setPen(g_dim);
    p.drawText(QRectF(c.x() + 28, c.y() + 16, 20, 16), Qt::AlignLeft | Qt::AlignVCenter,
               QString::number(index + 1));
}

void drawFader(QPainter &p, int index, int value, const QFont &small)
{
    const double x = faderX(index);
    const double y = faderCapY(value);
    p.setPen(Qt::NoPen);
    p.setBrush(g_body.darker(140));
    p.drawRoundedRect(QRectF(x - 4, 45, 8, 190), 4, 4);
    p.setBrush(g_accent.darker(130));
    p.drawRoundedRect(QRectF(x - 2, y, 4, 235 - y), 2, 2);
    p.setPen(QPen(g_edge, 1.5));
    p.setBrush(g_text);
    p.drawRoundedRect(QRectF(x - 13, y - 7, 26, 14), 3, 3);
    p.setFont(small);
    p.setPen(g_dim);
    p.drawText(QRectF(x - 12, 240, 24, 16), Qt::AlignCenter, QString::number(index + 1));
}

} // namespace

SurfaceView::SurfaceView(QWidget *parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setFocusPolicy(Qt::StrongFocus);
    updateDescription();
}

QSize SurfaceView::sizeHint() const
{
    return QSize(1000, 470);
}

QSize SurfaceView::minimumSizeHint() const
{
    return QSize(640, 300);
}

void SurfaceView::setConnected(bool on)
{
    connected = on;
    if (!on)
        clearPlaying();
    update();
}

void SurfaceView::clearPlaying()
{
    padVelocity.fill(0);
    heldNotes.clear();
    pitchBend = 0;
    sustain = false;
    encoderPressed = false;
    update();
}

void SurfaceView::setNote(int note, int velocity)
{
    if (velocity > 0) {
        heldNotes.insert(note);
        lowestNote = keyboardWindowStart(lowestNote, note);
    } else {
        heldNotes.remove(note);
    }
    update();
}

void SurfaceView::setPad(int pad, int velocity)
{
    if (pad < 0 || pad >= int(padVelocity.size()))
        return;
    padVelocity[pad] = velocity;
    if (velocity > 0)
        padBank = pad / 8;
    update();
}

void SurfaceView::setPadColor(int pad, const QColor &color)
{
    if (pad < 0 || pad >= int(padColor.size()))
        return;
    padColor[pad] = color;
    update();
}

void SurfaceView::setKnob(int knob, int value)
{
    if (knob < 0 || knob >= int(knobValue.size()))
        return;
    knobValue[knob] = std::clamp(value, 0, 127);
    update();
}

void SurfaceView::setFader(int fader, int value)
{
    if (fader < 0 || fader >= int(faderValue.size()))
        return;
    faderValue[fader] = std::clamp(value, 0, 127);
    update();
}

void SurfaceView::encoderTurned(int steps)
{
    encoderAngle = turnedEncoderAngle(encoderAngle, steps);
    update();
}

void SurfaceView::setEncoderPressed(bool pressed)
{
    encoderPressed = pressed;
    update();
}

void SurfaceView::setPitchBend(int value)
{
    pitchBend = std::clamp(value, -8192, 8191);
    update();
}

void SurfaceView::setModulation(int value)
{
    modulation = std::clamp(value, 0, 127);
    update();
}

void SurfaceView::setSustain(bool down)
{
    sustain = down;
    update();
}

void SurfaceView::setDisplayText(const QString &line1, const QString &line2)
{
    displayLine1 = line1;
    displayLine2 = line2;
    update();
}

void SurfaceView::setTransport(const QString &name)
{
    transportText = name;
    transportTimer.restart();
    update();
    // Nothing else may repaint in the meantime; this takes the name off the screen.
    QTimer::singleShot(kTransportRepaintMs, this, [this] { update(); });
}

void SurfaceView::updateDescription()
{
    setAccessibleName(tr("MiniLab 3 view"));
    setAccessibleDescription(
        tr("Shows the knobs, faders, pads and keys of the MiniLab 3 as you play them."));
}

void SurfaceView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        updateDescription();
    QWidget::changeEvent(event);
}

void SurfaceView::paintEvent(QPaintEvent *)
{
    const QFont small = sizedFont(font(), 13);
    const QFont bold = sizedFont(font(), 15, 700);
    const QFont display = sizedFont(QFontDatabase::systemFont(QFontDatabase::FixedFont), 17);
    const QFont overlay = sizedFont(font(), 26, 700);

    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const CanvasFit fit = fitCanvas(size());
    p.translate(fit.offset);
    p.scale(fit.scale, fit.scale);
    if (!connected)
        p.setOpacity(0.45);

    p.setPen(QPen(g_edge, 2));
    p.setBrush(g_body);
    p.drawRoundedRect(QRectF(10, 10, 980, 450), 22, 22);

    drawStrip(p, g_pitchFrame, pitchBar(g_pitchFrame, pitchBend), tr("Pitch"),
              QRectF(30, 236, 54, 18), small);
    drawStrip(p, g_modulationFrame, modulationBar(g_modulationFrame, modulation), tr("Mod"),
              QRectF(80, 236, 54, 18), small);

    const QRectF pill(36, 262, 92, 22);
    p.setPen(QPen(sustain ? g_accent : g_edge, 1.5));
    p.setBrush(sustain ? g_accent.darker(160) : g_body);
    p.drawRoundedRect(pill, 11, 11);
    p.setFont(small);
    p.setPen(sustain ? g_text : g_dim);
    p.drawText(pill, Qt::AlignCenter, tr("Sustain"));

    p.setPen(QPen(g_edge, 2));
    p.setBrush(g_screen);
    p.drawRoundedRect(g_displayRect, 8, 8);
    p.setFont(display);
    p.setPen(g_screenText);
    const QFontMetricsF metrics(display);
    const double lineWidth = g_displayRect.width() - 24;
    const QString line1 = connected ? displayLine1 : QStringLiteral("--");
    const QString line2 = connected ? displayLine2 : QString();
    p.drawText(QPointF(162, 78), metrics.elidedText(line1, Qt::ElideRight, lineWidth));
    p.drawText(QPointF(162, 107), metrics.elidedText(line2, Qt::ElideRight, lineWidth));

    p.setPen(encoderPressed ? QPen(g_accent, 4) : QPen(g_edge, 2));
    p.setBrush(g_body.lighter(125));
    p.drawEllipse(g_encoderRect);
    const QPointF centre = g_encoderRect.center();
    const QPointF direction = encoderDirection(encoderAngle);
    p.setPen(roundPen(g_text, 4));
    p.drawLine(centre + 12 * direction, centre + 28 * direction);

    if (transportShown(!transportText.isEmpty(), transportTimer.isValid(),
                       transportTimer.isValid() ? transportTimer.elapsed() : 0)) {
        p.setFont(bold);
        p.setPen(g_accent);
        p.drawText(g_transportRect, Qt::AlignCenter, transportText);
    }

    for (int i = 0; i < int(knobValue.size()); ++i)
        drawKnob(p, i, knobValue[i], small);

    p.setFont(small);
    p.setPen(g_dim);
    p.drawText(QRectF(405, 192, 408, 16), Qt::AlignLeft | Qt::AlignVCenter,
               padBank != 0 ? tr("Pads - bank B (9-16)") : tr("Pads - bank A (1-8)"));

    for (int j = 0; j < 8; ++j) {
        const int k = padBank * 8 + j;
        const QRectF square = padRect(j);
        const QColor base = padColor[k].isValid() ? padColor[k] : g_body.lighter(140);
        const int v = padVelocity[k];
        if (v != 0) {
            p.setPen(QPen(Qt::white, 3));
            p.setBrush(base.lighter(padLightFactor(v)));
        } else {
            p.setPen(QPen(g_edge, 1.5));
            p.setBrush(base.darker(170));
        }
        p.drawRoundedRect(square, 7, 7);
        p.setFont(small);
        p.setPen(v != 0 ? QColor(Qt::black) : g_text);
        p.drawText(square, Qt::AlignCenter, QString::number(k + 1));
    }

    for (int n = 0; n < int(faderValue.size()); ++n)
        drawFader(p, n, faderValue[n], small);

    const std::vector<KeyShape> keys = keyboardLayout(lowestNote);
    for (const KeyShape &key : keys) {
        if (key.black)
            continue;
        p.setPen(QPen(g_body, 2));
        p.setBrush(heldNotes.contains(key.note) ? g_accent : g_whiteKey);
        p.drawRoundedRect(key.rect, 4, 4);
        if (pitchClass(key.note) == 0) {
            p.setFont(small);
            p.setPen(g_octaveLabel);
            p.drawText(key.labelRect, Qt::AlignHCenter | Qt::AlignBottom,
                       QStringLiteral("%1%2").arg(QStringLiteral("C"),
                                                  QString::number(octaveNumber(key.note))));
        }
    }
    for (const KeyShape &key : keys) {
        if (!key.black)
            continue;
        p.setPen(QPen(g_body, 1.5));
        p.setBrush(heldNotes.contains(key.note) ? g_accent.darker(115) : g_blackKey);
        p.drawRoundedRect(key.rect, 3, 3);
    }

    if (!connected) {
        p.setOpacity(1.0);
        p.setPen(Qt::NoPen);
        p.setBrush(g_band);
        p.drawRect(g_bandRect);
        p.setFont(overlay);
        p.setPen(g_text);
        p.drawText(g_bandRect, Qt::AlignCenter, tr("Plug in your MiniLab 3"));
    }
}
