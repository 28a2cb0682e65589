/*
 * Tests the on-screen surface view by rendering it into images and reading pixels at canvas
 * coordinates; Shot maps those to widget pixels through fitCanvas for the image size.
 * Single-feature tests drive setters such as setNote, setPad, setKnob or setPitchBend and check
 * one expected colour per data row. PaintProbe, shown as a real window, counts paints and collects
 * repainted regions, which lets tests check what gets redrawn and when. The ordered g_changes
 * table is replayed onto one long-lived view and onto a shown window. After every step, each
 * result is compared with freshPicture, which applies the same first n changes to a new view.
 * Tests that use the window system call settle after showing and after changes so deferred
 * repaints have run before any check.
 */
#include "ui/SurfaceGeometry.h"
#include "ui/SurfaceView.h"

#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QTranslator>
#include <QWindow>

#include <iterator>
#include <utility>

using namespace kal::ui;

using NoteEvents = QList<std::pair<int, int>>;
using PadColours = QList<std::pair<int, QColor>>;

namespace {

const QColor g_paper(255, 0, 255); // what shows where the view paints nothing
const QColor g_body(0x23, 0x2A, 0x35);
const QColor g_edge(0x3A, 0x43, 0x52);
const QColor g_text(0xD9, 0xDE, 0xE6);
const QColor g_accent(0xFF, 0x8A, 0x1F);
const QColor g_screenText(0x9F, 0xE8, 0xFF);
const QColor g_whiteKey(0xF6, 0xF2, 0xEA);
const QColor g_blackKey(0x14, 0x18, 0x1F);

// Canvas rectangles read by the pixel counts: the band across the surface, the two display lines
// and the transport text.
const QRectF g_band(10, 200, 980, 70);
const QRectF g_line1(156, 60, 224, 24);
const QRectF g_line2(156, 88, 224, 24);
const QRectF g_transport(150, 232, 236, 22);

// Compares red, green and blue separately and ignores alpha; no channel may differ by more than
// the tolerance.
bool near(const QColor &a, const QColor &b, int tolerance)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
           && qAbs(a.blue() - b.blue()) <= tolerance;
}

// Formats a colour as #AARRGGBB for failure messages.
QString describe(const QColor &c)
{
    return c.name(QColor::HexArgb);
}

// A rendered picture of the view that is addressed in canvas units.
struct Shot {
    QImage image;
    CanvasFit fit;

    // Maps the canvas point to widget pixels and truncates, so a fractional coordinate reads the
    // pixel whose cell contains it.
    QColor at(double x, double y) const
    {
        const QPointF p = fit.toWidget(QPointF(x, y));
        return image.pixelColor(int(p.x()), int(p.y()));
    }
    // Pixels of `canvasRect` within `tolerance` of `colour`.
    int count(const QRectF &canvasRect, const QColor &colour, int tolerance = 40) const
    {
        const QRect r = QRectF(fit.toWidget(canvasRect.topLeft()),
                               fit.toWidget(canvasRect.bottomRight()))
                            .toAlignedRect()
                            .intersected(image.rect());
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                n += near(image.pixelColor(x, y), colour, tolerance) ? 1 : 0;
        return n;
    }
    // Cuts out the same widened rectangle, for comparing one part of two shots pixel for pixel.
    QImage crop(const QRectF &canvasRect) const
    {
        return image.copy(
            QRectF(fit.toWidget(canvasRect.topLeft()), fit.toWidget(canvasRect.bottomRight()))
                .toAlignedRect());
    }
};

// Resizes the view to the image size before rendering, so the view's own fit and the returned one
// describe the same picture. The paper fills whatever the view does not paint.
Shot shoot(SurfaceView &view, QSize size = QSize(1000, 470), const QColor &paper = g_paper)
{
    view.resize(size);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(paper);
    view.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return {image, fitCanvas(QSizeF(size))};
}

// What the window system last received from the view, without painting it again.
Shot onScreen(SurfaceView &view)
{
    // Asking for winId gives grabWindow the native window to read back, with no paint event of its
    // own.
    QImage image = view.screen()->grabWindow(view.winId()).toImage();
    return {image, fitCanvas(QSizeF(view.size()))};
}

// The do/while(false) wrapper makes the macro one statement, which faderCap needs where it follows
// an if. On mismatch, QVERIFY2 returns from the test function with the seen and expected colours.
#define VERIFY_COLOUR(shot, x, y, expected, tolerance)                                             \
    do {                                                                                           \
        const QColor seen_ = (shot).at((x), (y));                                                  \
        QVERIFY2(near(seen_, (expected), (tolerance)),                                             \
                 qPrintable(QStringLiteral("at (%1, %2): %3, expected %4")                         \
                                .arg(x)                                                            \
                                .arg(y)                                                            \
                                .arg(describe(seen_), describe(expected))));                       \
    } while (false)

class PaintProbe : public SurfaceView
{
public:
    int paints = 0;
    qint64 lastPaintMs = -1;
    QElapsedTimer clock;
    QRegion painted; // everything repainted since it was last emptied

protected:
    // Paints first, then counts the paint and adds its region. Only after clock has been started
    // does it record milliseconds since that start; until then lastPaintMs stays -1.
    void paintEvent(QPaintEvent *event) override
    {
        SurfaceView::paintEvent(event);
        ++paints;
        painted += event->region();
        if (clock.isValid())
            lastPaintMs = clock.elapsed();
    }
};

// One change of what the view shows, applied the same way to any view.
struct Change {
    // name labels a failing step. apply holds a captureless lambda converted to a plain function
    // pointer, so the table can be a constant array.
    const char *name;
    void (*apply)(SurfaceView &);
};

// Every kind of change, including ones that move the keyboard window and switch the pad bank.
// clang-format off
const Change g_changes[] = {
    {"connect", [](SurfaceView &v) { v.setConnected(true); }},
    {"display", [](SurfaceView &v) { v.setDisplayText(QStringLiteral("Pianos 1"), QStringLiteral("Grand Piano")); }},
    {"pad colours", [](SurfaceView &v) { for (int p = 0; p < 16; ++p) v.setPadColor(p, QColor::fromHsv(p * 22, 200, 230)); }},
    {"pads", [](SurfaceView &v) { v.setPad(2, 110); v.setPad(5, 60); }},
    {"chord", [](SurfaceView &v) { for (int n : {60, 61, 64, 67, 70}) v.setNote(n, 100); }},
    {"knobs", [](SurfaceView &v) { for (int k = 0; k < 8; ++k) v.setKnob(k, k * 17); }},
    {"faders", [](SurfaceView &v) { for (int f = 0; f < 4; ++f) v.setFader(f, 20 + f * 35); }},
    {"strips", [](SurfaceView &v) { v.setPitchBend(3000); v.setModulation(70); }},
    {"sustain and encoder", [](SurfaceView &v) { v.setSustain(true); v.encoderTurned(-3); v.setEncoderPressed(true); }},
    {"bank B", [](SurfaceView &v) { v.setPad(11, 90); }},
    {"note-offs", [](SurfaceView &v) { v.setNote(61, 0); v.setNote(64, 0); }},
    {"window up", [](SurfaceView &v) { v.setNote(84, 100); }},
    {"window down", [](SurfaceView &v) { v.setNote(40, 100); }},
    {"split and transpose", [](SurfaceView &v) { v.setKeyLayout({5, kal::instrument::KeySplit::Split, 80}); }},
    {"window kept from before the split", [](SurfaceView &v) { v.setNote(84, 100); }},
    {"window back up", [](SurfaceView &v) { v.setNote(90, 100); }},
    {"split moved, transposed down", [](SurfaceView &v) { v.setKeyLayout({-12, kal::instrument::KeySplit::Split, 91}); }},
    {"away and back at once", [](SurfaceView &v) { v.setNote(20, 100); v.setNote(90, 0); v.setNote(95, 100); }},
    {"layer", [](SurfaceView &v) { v.setKeyLayout({0, kal::instrument::KeySplit::Layer, 91}); }},
    {"knobs back", [](SurfaceView &v) { for (int k = 0; k < 8; ++k) v.setKnob(k, 127 - k * 9); }},
    {"faders back", [](SurfaceView &v) { for (int f = 0; f < 4; ++f) v.setFader(f, 127 - f * 30); }},
    {"release", [](SurfaceView &v) { v.setSustain(false); v.setEncoderPressed(false); v.setPad(11, 0); }},
    {"bank A", [](SurfaceView &v) { v.setPad(1, 90); }},
    {"disconnect", [](SurfaceView &v) { v.setConnected(false); v.setKnob(3, 99); }},
    {"reconnect", [](SurfaceView &v) { v.setConnected(true); v.setNote(50, 70); }},
    {"long display", [](SurfaceView &v) { v.setDisplayText(QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"), QStringLiteral("gjpqy")); }},
    {"transport", [](SurfaceView &v) { v.setTransport(QStringLiteral("Play")); }},
};
// clang-format on

QImage freshPicture(int changes, QSize size, const QColor &paper = g_paper)
{
    // Replays the first changes entries of g_changes on a view that is never shown. The result is
    // what a kept view should look like after the same number of steps.
    SurfaceView fresh;
    for (int i = 0; i < changes; ++i)
        g_changes[i].apply(fresh);
    return shoot(fresh, size, paper).image;
}

// Upper-cases every text of the view's translation context.
class ShoutingTranslator : public QTranslator
{
public:
    // An empty result for any other context means no translation, so Qt falls back to the source
    // text. The disambiguation and plural count are ignored.
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        if (qstrcmp(context, "SurfaceView") != 0)
            return {};
        return QString::fromUtf8(source).toUpper();
    }
    // QCoreApplication::installTranslator rejects a translator that reports itself empty, so this
    // one reports content.
    bool isEmpty() const override { return false; }
};

void settle()
{
    // Processes pending events, delivers posted ones, then processes again so that paints they
    // schedule have run before the caller checks.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

} // namespace

class TestSurfaceView : public QObject
{
    Q_OBJECT

private slots:
    void construction();
    void disconnectedBand_data();
    void disconnectedBand();
    void heldKeys_data();
    void heldKeys();
    void padLights_data();
    void padLights();
    void faderCap_data();
    void faderCap();
    void knobArc_data();
    void knobArc();
    void encoder_data();
    void encoder();
    void stripsAndSustain_data();
    void stripsAndSustain();
    void displayLines();
    void disconnectedDisplayShowsDashes();
    void disconnectClearsWhatIsPlayed();
    void ignoredIndexesDoNotRepaint();
    void transportTextLeavesByItself();
    void scaling_data();
    void scaling();
    void retranslation();
    void keptPictureMatchesFreshPicture_data();
    void keptPictureMatchesFreshPicture();
    void screenMatchesFreshPicture_data();
    void screenMatchesFreshPicture();
    void changeRepaintsOnlyItsPart();
    void screenshots();
};

void TestSurfaceView::construction()
{
    SurfaceView view;
    // These texts are the untranslated ones that retranslation later compares against.
    QCOMPARE(view.sizeHint(), QSize(1000, 470));
    QCOMPARE(view.minimumSizeHint(), QSize(640, 300));
    QCOMPARE(view.sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    QCOMPARE(view.sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
    QCOMPARE(view.focusPolicy(), Qt::StrongFocus);
    QCOMPARE(view.accessibleName(), QStringLiteral("MiniLab 3 view"));
    QCOMPARE(view.accessibleDescription(),
             QStringLiteral(
                 "Shows the knobs, faders, pads and keys of the MiniLab 3 as you play them."));
}

void TestSurfaceView::disconnectedBand_data()
{
    QTest::addColumn<bool>("connected");
    QTest::newRow("connected") << true;
    QTest::newRow("disconnected") << false;
}

void TestSurfaceView::disconnectedBand()
{
    QFETCH(bool, connected);
    SurfaceView view;
    view.setConnected(connected);
    const Shot shot = shoot(view);
    const QColor above = shot.at(20, 190);
    const QColor inBand = shot.at(20, 235);
    // Left of the pads the band carries text only while disconnected, so a connected view must
    // have no text-coloured pixel there.
    const QRectF bandLeftOfPads(10, 200, 390, 70);
    if (connected) {
        QVERIFY(near(above, g_body, 1));
        QVERIFY(near(inBand, g_body, 1));
        QCOMPARE(shot.count(bandLeftOfPads, g_text), 0);
        return;
    }
    // Everything dimmed, then the band darkens it by 150/255.
    QVERIFY2(!near(above, g_body, 10), qPrintable(describe(above)));
    // Each channel must be 105/255 of the pixel just above, within 2, since darkening by 150/255
    // keeps 255 - 150 = 105 of it.
    QVERIFY(qAbs(inBand.red() - above.red() * 105 / 255) <= 2);
    QVERIFY(qAbs(inBand.green() - above.green() * 105 / 255) <= 2);
    QVERIFY(qAbs(inBand.blue() - above.blue() * 105 / 255) <= 2);
    QVERIFY(shot.count(g_band, g_text) > 150);
    QVERIFY(shot.count(bandLeftOfPads, g_text) > 0);
    // The 18 units just above the band must hold no text, so the band's text does not spill
    // upward.
    QCOMPARE(shot.count(QRectF(10, 180, 980, 18), g_text), 0);
}

void TestSurfaceView::heldKeys_data()
{
    QTest::addColumn<NoteEvents>("events");
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<QColor>("colour");
    // C4 is read in its lower part at (500, 400), and C#4 higher up at (530, 340).
    const QPointF c4(500, 400);
    const QPointF cSharp4(530, 340);
    QTest::newRow("idle white key") << NoteEvents{} << c4 << g_whiteKey;
    QTest::newRow("held white key") << NoteEvents{{60, 100}} << c4 << g_accent;
    QTest::newRow("released white key") << NoteEvents{{60, 100}, {60, 0}} << c4 << g_whiteKey;
    QTest::newRow("negative velocity releases")
        << NoteEvents{{60, 100}, {60, -1}} << c4 << g_whiteKey;
    QTest::newRow("idle black key") << NoteEvents{} << cSharp4 << g_blackKey;
    // Velocity 1 already counts as held. A held black key is expected as the accent darkened by
    // 115, not the plain accent.
    QTest::newRow("held black key") << NoteEvents{{61, 1}} << cSharp4 << g_accent.darker(115);
    QTest::newRow("held black key leaves white neighbour")
        << NoteEvents{{61, 1}} << QPointF(500, 400) << g_whiteKey;
    // Note 81 moves the window to 60..84, where A5 is the 13th white key.
    QTest::newRow("high note moves the window up")
        << NoteEvents{{81, 90}} << QPointF(806, 400) << g_accent;
    // After the window moved to 60..84, the note-off does not move it back. A4 (69) therefore
    // lights at x 376, the sixth white key of that window.
    QTest::newRow("note-off leaves the window where it is")
        << NoteEvents{{81, 90}, {81, 0}, {69, 90}} << QPointF(376, 400) << g_accent;
    QTest::newRow("low note moves the window down")
        << NoteEvents{{40, 90}} << QPointF(192, 400) << g_accent;
    // 72 is already on screen, so the window keeps its place and that key lights at x 930.
    QTest::newRow("top key does not move the window")
        << NoteEvents{{72, 90}} << QPointF(930, 400) << g_accent;
}

void TestSurfaceView::heldKeys()
{
    QFETCH(NoteEvents, events);
    QFETCH(QPointF, point);
    QFETCH(QColor, colour);
    SurfaceView view;
    view.setConnected(true);
    for (const auto &[note, velocity] : events)
        view.setNote(note, velocity);
    VERIFY_COLOUR(shoot(view), point.x(), point.y(), colour, 1);
}

void TestSurfaceView::padLights_data()
{
    QTest::addColumn<PadColours>("colours");
    QTest::addColumn<NoteEvents>("presses");
    QTest::addColumn<int>("slot");
    QTest::addColumn<QColor>("colour");
    const QColor red(200, 30, 30);
    const QColor green(20, 160, 60);
    const QColor blue(30, 60, 220);
    // A pad with no colour set uses the body lightened by 140, and unlit pads show darker(170).
    // Pressed rows follow lighter(100 + velocity): velocity 50 gives 150, 100 gives 200 and 90
    // gives 190.
    const QColor unset = g_body.lighter(140);
    QTest::newRow("no light") << PadColours{} << NoteEvents{} << 0 << unset.darker(170);
    QTest::newRow("no light, pressed")
        << PadColours{} << NoteEvents{{2, 50}} << 2 << unset.lighter(150);
    QTest::newRow("light") << PadColours{{5, red}} << NoteEvents{} << 5 << red.darker(170);
    QTest::newRow("light, pressed")
        << PadColours{{5, red}} << NoteEvents{{5, 100}} << 5 << red.lighter(200);
    QTest::newRow("light, released")
        << PadColours{{5, red}} << NoteEvents{{5, 100}, {5, 0}} << 5 << red.darker(170);
    // Pressing pad 11 switches to bank B, where pad n shows in slot n - 8. So slot 0 shows pad 8
    // and slot 3 shows pad 11 until a bank A pad is pressed.
    QTest::newRow("pad 12 shows bank B")
        << PadColours{{8, green}, {11, blue}} << NoteEvents{{11, 90}} << 0 << green.darker(170);
    QTest::newRow("pad 12 lit in bank B")
        << PadColours{{8, green}, {11, blue}} << NoteEvents{{11, 90}} << 3 << blue.lighter(190);
    QTest::newRow("bank B stays after release")
        << PadColours{{8, green}, {11, blue}} << NoteEvents{{11, 90}, {11, 0}} << 3
        << blue.darker(170);
    QTest::newRow("bank A pad brings bank A back")
        << PadColours{{0, red}, {8, green}} << NoteEvents{{11, 90}, {1, 90}} << 0
        << red.darker(170);
    // Indexes 16 and -1 are dropped for both colour and press, so slot 0 stays unset.
    QTest::newRow("out of range pads ignored")
        << PadColours{{16, red}, {-1, red}} << NoteEvents{{16, 100}, {-1, 100}} << 0
        << unset.darker(170);
}

void TestSurfaceView::padLights()
{
    QFETCH(PadColours, colours);
    QFETCH(NoteEvents, presses);
    QFETCH(int, slot);
    QFETCH(QColor, colour);
    SurfaceView view;
    view.setConnected(true);
    for (const auto &[pad, c] : colours)
        view.setPadColor(pad, c);
    for (const auto &[pad, velocity] : presses)
        view.setPad(pad, velocity);
    const QRectF square = padRect(slot);
    // Reads 6 units below the top of the pad square.
    VERIFY_COLOUR(shoot(view), square.center().x(), square.top() + 6, colour, 1);
}

void TestSurfaceView::faderCap_data()
{
    QTest::addColumn<int>("fader");
    QTest::addColumn<int>("value");
    QTest::addColumn<double>("capY");
    // The cap runs from y 235 at value 0 to y 45 at 127, which is 190 units over 127 steps. Value
    // 64 gives 235 - 95.75 = 139.25, and values out of range clamp to the ends.
    QTest::newRow("1 at bottom") << 0 << 0 << 235.0;
    QTest::newRow("1 at top") << 0 << 127 << 45.0;
    QTest::newRow("2 in the middle") << 1 << 64 << 235.0 - 64 * 190.0 / 127.0;
    QTest::newRow("3 below range clamps") << 2 << -9 << 235.0;
    QTest::newRow("4 above range clamps") << 3 << 200 << 45.0;
}

void TestSurfaceView::faderCap()
{
    QFETCH(int, fader);
    QFETCH(int, value);
    QFETCH(double, capY);
    SurfaceView view;
    view.setConnected(true);
    view.setFader(fader, value);
    const Shot shot = shoot(view);
    const double x = faderX(fader) + 9;
    VERIFY_COLOUR(shot, x, capY, g_text, 1);
    // Where the cap is not, the body shows beside the slot.
    const double elsewhere = capY > 140 ? 60.0 : 220.0;
    VERIFY_COLOUR(shot, x, elsewhere, g_body, 1);
    // The other faders stay at the bottom.
    for (int other = 0; other < 4; ++other) {
        if (other != fader)
            VERIFY_COLOUR(shot, faderX(other) + 9, 235.0, g_text, 1);
    }
}

void TestSurfaceView::knobArc_data()
{
    QTest::addColumn<int>("knob");
    QTest::addColumn<int>("value");
    QTest::addColumn<double>("degrees");
    QTest::addColumn<QColor>("colour");
    // Angles run counter-clockwise from the right. The track spans 250 degrees, from 215 at value
    // 0 to -35 at 127. The accent fills up to the value and the edge colour shows the rest.
    QTest::newRow("zero: track at the start") << 0 << 0 << 215.0 << g_edge;
    QTest::newRow("full: value at the end") << 0 << 127 << -35.0 << g_accent;
    QTest::newRow("half: value at the start") << 5 << 64 << 200.0 << g_accent;
    QTest::newRow("half: track at the end") << 5 << 64 << -35.0 << g_edge;
    QTest::newRow("clamped above") << 7 << 500 << -35.0 << g_accent;
    QTest::newRow("clamped below") << 3 << -20 << 215.0 << g_edge;
}

void TestSurfaceView::knobArc()
{
    QFETCH(int, knob);
    QFETCH(int, value);
    QFETCH(double, degrees);
    QFETCH(QColor, colour);
    SurfaceView view;
    view.setConnected(true);
    view.setKnob(knob, value);
    const QPointF c = knobCentre(knob);
    const double a = qDegreesToRadians(degrees);
    // Screen y grows downward, so the sine is subtracted to turn the counter-clockwise angle into
    // a point 32 units from the centre.
    VERIFY_COLOUR(shoot(view), c.x() + 32 * std::cos(a), c.y() - 32 * std::sin(a), colour, 1);
}

void TestSurfaceView::encoder_data()
{
    QTest::addColumn<QList<int>>("turns");
    QTest::addColumn<bool>("pressed");
    QTest::addColumn<double>("pointerDegrees");
    // Each step turns the pointer 15 degrees clockwise from straight up. {2, 4} makes 6 steps, or
    // 90 degrees, and {24, 1} makes 25 steps, or 375 degrees, which wraps to 15.
    QTest::newRow("at rest points up") << QList<int>{} << false << 0.0;
    QTest::newRow("one step back") << QList<int>{-1} << false << -15.0;
    QTest::newRow("quarter turn") << QList<int>{2, 4} << false << 90.0;
    QTest::newRow("full turn and one") << QList<int>{24, 1} << true << 15.0;
}

void TestSurfaceView::encoder()
{
    QFETCH(QList<int>, turns);
    QFETCH(bool, pressed);
    QFETCH(double, pointerDegrees);
    SurfaceView view;
    view.setConnected(true);
    for (int steps : turns)
        view.encoderTurned(steps);
    view.setEncoderPressed(pressed);
    const Shot shot = shoot(view);
    const double a = qDegreesToRadians(pointerDegrees);
    // The pointer tip is 20 units from the centre at (268, 185), so 0 degrees reads (268, 165).
    VERIFY_COLOUR(shot, 268 + 20 * std::sin(a), 185 - 20 * std::cos(a), g_text, 1);
    if (pointerDegrees != 0.0)
        VERIFY_COLOUR(shot, 268, 165, g_body.lighter(125), 1);
    VERIFY_COLOUR(shot, 268, 149, pressed ? g_accent : g_edge, 1);
}

void TestSurfaceView::stripsAndSustain_data()
{
    QTest::addColumn<int>("bend");
    QTest::addColumn<int>("modulation");
    QTest::addColumn<bool>("sustain");
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<QColor>("colour");
    // The empty part of a strip is the body darkened by 130. Rows sample just inside the ends:
    // full bend up reaches y 45, full down reaches 225, a clamped -90000 still reaches 229, and a
    // clamped modulation of 300 reaches 41.
    const QColor strip = g_body.darker(130);
    QTest::newRow("bend at rest: bar at the middle")
        << 0 << 0 << false << QPointF(57, 135) << g_accent;
    QTest::newRow("bend at rest: nothing above") << 0 << 0 << false << QPointF(57, 60) << strip;
    QTest::newRow("bend up") << 8191 << 0 << false << QPointF(57, 45) << g_accent;
    QTest::newRow("bend down") << -8192 << 0 << false << QPointF(57, 225) << g_accent;
    QTest::newRow("bend clamps") << -90000 << 0 << false << QPointF(57, 229) << g_accent;
    QTest::newRow("modulation zero: bar at the bottom")
        << 0 << 0 << false << QPointF(107, 230) << g_accent;
    QTest::newRow("modulation zero: nothing above")
        << 0 << 0 << false << QPointF(107, 200) << strip;
    QTest::newRow("modulation full") << 0 << 127 << false << QPointF(107, 45) << g_accent;
    QTest::newRow("modulation clamps") << 0 << 300 << false << QPointF(107, 41) << g_accent;
    // Sustain shows at (42, 273): body colour when up, accent darkened by 160 when down.
    QTest::newRow("sustain up") << 0 << 0 << false << QPointF(42, 273) << g_body;
    QTest::newRow("sustain down") << 0 << 0 << true << QPointF(42, 273) << g_accent.darker(160);
}

void TestSurfaceView::stripsAndSustain()
{
    QFETCH(int, bend);
    QFETCH(int, modulation);
    QFETCH(bool, sustain);
    QFETCH(QPointF, point);
    QFETCH(QColor, colour);
    SurfaceView view;
    view.setConnected(true);
    view.setPitchBend(bend);
    view.setModulation(modulation);
    view.setSustain(sustain);
    VERIFY_COLOUR(shoot(view), point.x(), point.y(), colour, 1);
}

void TestSurfaceView::displayLines()
{
    SurfaceView view;
    view.setConnected(true);
    Shot shot = shoot(view);
    QCOMPARE(shot.count(g_line1, g_screenText), 0);
    QCOMPARE(shot.count(g_line2, g_screenText), 0);

    view.setDisplayText(QStringLiteral("Pianos 1"), QStringLiteral("Grand Piano"));
    shot = shoot(view);
    QVERIFY(shot.count(g_line1, g_screenText) > 30);
    QVERIFY(shot.count(g_line2, g_screenText) > 30);

    view.setDisplayText(QStringLiteral("Side stick"), QString());
    shot = shoot(view);
    QVERIFY(shot.count(g_line1, g_screenText) > 30);
    QCOMPARE(shot.count(g_line2, g_screenText), 0);

    // A long line is cut at the display's inner width instead of running over the frame.
    view.setDisplayText(QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"), QString());
    shot = shoot(view);
    // Text must reach the 44 units before x 374, yet nothing within tolerance 60 may appear from x
    // 376 to 416 over the display's full height.
    QVERIFY(shot.count(QRectF(330, 60, 44, 24), g_screenText) > 0);
    QCOMPARE(shot.count(QRectF(376, 45, 40, 82), g_screenText, 60), 0);
}

void TestSurfaceView::disconnectedDisplayShowsDashes()
{
    SurfaceView view;
    const Shot empty = shoot(view);
    view.setDisplayText(QStringLiteral("Pianos 1"), QStringLiteral("Grand Piano"));
    const Shot written = shoot(view);
    const QRectF display(150, 45, 236, 82);
    // While disconnected, setting the lines changes nothing inside the display rectangle.
    QCOMPARE(written.crop(display), empty.crop(display));

    // The dashes are there, line 2 is blank.
    const QColor screen = written.at(375, 120);
    const int dashes = int(g_line1.width() * g_line1.height()) - written.count(g_line1, screen, 20);
    QVERIFY(dashes > 5);
    QCOMPARE(written.count(g_line2, screen, 20), int(g_line2.width() * g_line2.height()));

    view.setConnected(true);
    QVERIFY(shoot(view).crop(display) != empty.crop(display));
}

void TestSurfaceView::disconnectClearsWhatIsPlayed()
{
    SurfaceView view;
    view.setConnected(true);
    const QColor red(200, 30, 30);
    view.setPadColor(0, red);
    view.setPad(0, 100);
    view.setNote(60, 100);
    view.setPitchBend(8191);
    view.setSustain(true);
    view.setEncoderPressed(true);
    view.setKnob(0, 127);
    view.setFader(0, 127);
    view.setModulation(127);
    view.setConnected(false);
    view.setConnected(true);
    const Shot shot = shoot(view);
    // The disconnect cleared the held note, the pad press, bend, sustain and the encoder press.
    // Pad 0 keeps its colour and shows unlit red.
    VERIFY_COLOUR(shot, 500, 400, g_whiteKey, 1);
    VERIFY_COLOUR(shot, padRect(0).center().x(), 218, red.darker(170), 1);
    VERIFY_COLOUR(shot, 57, 60, g_body.darker(130), 1);
    VERIFY_COLOUR(shot, 42, 273, g_body, 1);
    VERIFY_COLOUR(shot, 268, 149, g_edge, 1);
    // Knobs, faders and modulation keep their positions.
    VERIFY_COLOUR(shot, 450 + 32 * std::cos(qDegreesToRadians(-35.0)),
                  62 - 32 * std::sin(qDegreesToRadians(-35.0)), g_accent, 1);
    VERIFY_COLOUR(shot, faderX(0) + 9, 45, g_text, 1);
    VERIFY_COLOUR(shot, 107, 45, g_accent, 1);
}

void TestSurfaceView::ignoredIndexesDoNotRepaint()
{
    PaintProbe view;
    view.setConnected(true);
    view.resize(1000, 470);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    settle();
    const Shot before = shoot(view);
    view.paints = 0;

    // Each index is one past the last pad, knob or fader, or -1. None may request a paint or alter
    // the picture.
    view.setPad(16, 100);
    view.setPad(-1, 100);
    view.setPadColor(16, Qt::red);
    view.setKnob(8, 10);
    view.setKnob(-1, 10);
    view.setFader(4, 10);
    view.setFader(-1, 10);
    settle();
    QCOMPARE(view.paints, 0);
    QCOMPARE(shoot(view).image, before.image);

    view.paints = 0;
    // A valid knob index must paint, which shows the probe sees changes at all.
    view.setKnob(7, 10);
    QTRY_VERIFY(view.paints > 0);
}

void TestSurfaceView::transportTextLeavesByItself()
{
    PaintProbe view;
    view.setConnected(true);
    view.resize(1000, 470);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    settle();
    QCOMPARE(onScreen(view).count(g_transport, g_accent), 0);

    view.paints = 0;
    // Starting the clock right before the call makes lastPaintMs the time since setTransport.
    view.clock.start();
    view.setTransport(QStringLiteral("Play"));
    QTRY_VERIFY(view.paints > 0);
    QVERIFY(view.lastPaintMs < g_transportShownMs);
    QVERIFY(onScreen(view).count(g_transport, g_accent) > 20);

    // No further call: the view's own late repaint takes the name away.
    QTRY_VERIFY_WITH_TIMEOUT(view.lastPaintMs > g_transportShownMs, 10000);
    QCOMPARE(onScreen(view).count(g_transport, g_accent), 0);
}

void TestSurfaceView::scaling_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QList<QPoint>>("margins");
    // A 1000 x 470 canvas that is scaled to fit and centred leaves margins whenever the ratio
    // differs. At 1410 x 470 the scale is 1 and 205 pixels stay free on each side. At 1000 x 1000
    // the margins are 265 above and below. At 600 x 600 the scale is 0.6 and the margins are 159,
    // so y 60 and 540 fall outside.
    QTest::newRow("twice the canvas") << QSize(2000, 940) << QList<QPoint>{};
    QTest::newRow("three times as wide as tall")
        << QSize(1410, 470) << QList<QPoint>{{100, 235}, {1309, 235}};
    QTest::newRow("as wide as tall") << QSize(1000, 1000) << QList<QPoint>{{500, 100}, {500, 900}};
    QTest::newRow("small square") << QSize(600, 600) << QList<QPoint>{{300, 60}, {300, 540}};
}

void TestSurfaceView::scaling()
{
    QFETCH(QSize, size);
    QFETCH(QList<QPoint>, margins);
    SurfaceView view;
    view.setConnected(true);
    view.setNote(60, 100);
    view.setFader(2, 100);
    view.setPadColor(4, QColor(30, 60, 220));
    const Shot shot = shoot(view, size);
    for (const QPoint &p : margins)
        QCOMPARE(shot.image.pixelColor(p), g_paper);
    VERIFY_COLOUR(shot, 20, 190, g_body, 1);
    VERIFY_COLOUR(shot, 500, 400, g_accent, 1);
    VERIFY_COLOUR(shot, faderX(2) + 8, faderCapY(100), g_text, 1);
    VERIFY_COLOUR(shot, padRect(4).center().x(), 218, QColor(30, 60, 220).darker(170), 1);
    // The canvas corners sit where the fit says, with the body's rounded corner inside.
    const QPointF topLeft = shot.fit.toWidget(QPointF(0, 0));
    QCOMPARE(shot.image.pixelColor(topLeft.toPoint() + QPoint(1, 1)), g_paper);
}

void TestSurfaceView::retranslation()
{
    SurfaceView view;
    const Shot english = shoot(view);
    ShoutingTranslator translator;
    // Installing posts a language change to the view; QTRY_COMPARE waits until it has been
    // handled.
    QVERIFY(QCoreApplication::installTranslator(&translator));
    QTRY_COMPARE(view.accessibleName(), QStringLiteral("MINILAB 3 VIEW"));
    QCOMPARE(view.accessibleDescription(),
             QStringLiteral(
                 "SHOWS THE KNOBS, FADERS, PADS AND KEYS OF THE MINILAB 3 AS YOU PLAY THEM."));
    // The painted texts follow at the next paint.
    QVERIFY(shoot(view).crop(g_band) != english.crop(g_band));

    QVERIFY(QCoreApplication::removeTranslator(&translator));
    QTRY_COMPARE(view.accessibleName(), QStringLiteral("MiniLab 3 view"));
    // The picture must match the first shot exactly once the translator is gone, so no shouted
    // text stays in what the view keeps.
    QCOMPARE(shoot(view).image, english.image);
}

void TestSurfaceView::keptPictureMatchesFreshPicture_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("canvas size") << QSize(1000, 470);
    QTest::newRow("window size") << QSize(1068, 400);
    QTest::newRow("twice") << QSize(2000, 940);
    // Small enough for one-pixel pens, where the picture is always drawn whole.
    QTest::newRow("small square") << QSize(600, 600);
}

// The view keeps its picture between paints and redraws only what changed; after any
// sequence of changes, resizes and retranslations it must equal a picture drawn anew.
void TestSurfaceView::keptPictureMatchesFreshPicture()
{
    QFETCH(QSize, size);
    SurfaceView kept;
    for (int i = 0; i < int(std::size(g_changes)); ++i) {
        g_changes[i].apply(kept);
        // After the faders step the view is rendered once at a larger size, so the kept picture
        // must also survive a resize.
        if (i == 6)
            shoot(kept, size + QSize(37, 11));
        // After the note-offs step, the kept view is compared under the shouting translator with a
        // fresh view built while that translator is installed. The translator is removed before
        // the plain comparison below.
        if (i == 10) {
            ShoutingTranslator translator;
            QVERIFY(QCoreApplication::installTranslator(&translator));
            QTRY_COMPARE(kept.accessibleName(), QStringLiteral("MINILAB 3 VIEW"));
            QCOMPARE(shoot(kept, size).image, freshPicture(i + 1, size));
            QVERIFY(QCoreApplication::removeTranslator(&translator));
            QTRY_COMPARE(kept.accessibleName(), QStringLiteral("MiniLab 3 view"));
        }
        // Change i has just been applied, so the fresh view replays i + 1 changes.
        QVERIFY2(shoot(kept, size).image == freshPicture(i + 1, size), g_changes[i].name);
    }
}

void TestSurfaceView::screenMatchesFreshPicture_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("canvas size") << QSize(1000, 470);
    QTest::newRow("window size") << QSize(1068, 400);
    QTest::newRow("small square") << QSize(600, 600);
}

// What reaches the window system through repaints of the changed parts only.
void TestSurfaceView::screenMatchesFreshPicture()
{
    QFETCH(QSize, size);
    SurfaceView view;
    view.resize(size);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    settle();
    // Fresh pictures get the palette's window colour as paper, so the margins of the grabbed
    // window can compare equal.
    const QColor window = view.palette().color(QPalette::Window);
    for (int i = 0; i < int(std::size(g_changes)); ++i) {
        g_changes[i].apply(view);
        settle();
        // QImage equality also requires the same format, so the grab is converted to the one shoot
        // creates.
        QImage screen = onScreen(view).image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QVERIFY2(screen == freshPicture(i + 1, size, window), g_changes[i].name);
    }
}

void TestSurfaceView::changeRepaintsOnlyItsPart()
{
    PaintProbe view;
    view.setConnected(true);
    view.resize(1000, 470);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    settle();
    const CanvasFit fit = fitCanvas(QSizeF(view.size()));
    const QRect keyboard = fit.touchedPixels(keyboardArea());

    view.painted = QRegion();
    view.setKnob(2, 90);
    view.setFader(1, 30);
    view.setPad(3, 100);
    // The setters only schedule repaints. Waiting for the first paint and then settling gathers
    // the whole repaint before the checks.
    QTRY_VERIFY(!view.painted.isEmpty());
    settle();
    QVERIFY(view.painted.contains(fit.touchedPixels(knobArea(2))));
    QVERIFY(view.painted.contains(fit.touchedPixels(faderArea(1))));
    QVERIFY(view.painted.contains(fit.touchedPixels(padArea(3))));
    QVERIFY(!view.painted.intersects(keyboard));
    QVERIFY(!view.painted.intersects(fit.touchedPixels(knobArea(1))));

    // A key repaints its neighbourhood, not the knobs; moving the window repaints all keys.
    view.painted = QRegion();
    view.setNote(60, 100);
    QTRY_VERIFY(!view.painted.isEmpty());
    settle();
    QVERIFY(view.painted.boundingRect().width() < keyboard.width() / 4);
    QVERIFY(!view.painted.intersects(fit.touchedPixels(knobArea(6))));
    view.painted = QRegion();
    // 90 lies outside the keys now shown, so the window moves and every key is repainted.
    view.setNote(90, 100);
    QTRY_VERIFY(view.painted.contains(keyboard));
}

void TestSurfaceView::screenshots()
{
    SurfaceView view;
    // KAL_SCREENSHOT_DIR is a compile-time definition naming the folder the pictures are saved to.
    const QString dir = QStringLiteral(KAL_SCREENSHOT_DIR);
    const QColor window = view.palette().color(QPalette::Window);
    QVERIFY(shoot(view, QSize(1000, 470), window)
                .image.save(QDir(dir).filePath(QStringLiteral("surfaceview-disconnected.png"))));

    view.setConnected(true);
    view.setDisplayText(QStringLiteral("Pianos 1"), QStringLiteral("Acoustic Grand Piano"));
    const QColor gradient[8] = {QColor(255, 40, 40), QColor(255, 120, 0), QColor(255, 200, 0),
                                QColor(120, 220, 0), QColor(0, 200, 120), QColor(0, 160, 255),
                                QColor(80, 80, 255), QColor(200, 60, 255)};
    for (int pad = 0; pad < 8; ++pad)
        view.setPadColor(pad, gradient[pad]);
    view.setPad(2, 110);
    view.setPad(5, 60);
    for (int note : {60, 64, 67, 70})
        view.setNote(note, 100);
    const int knobs[8] = {100, 64, 0, 30, 127, 90, 45, 10};
    for (int k = 0; k < 8; ++k)
        view.setKnob(k, knobs[k]);
    const int faders[4] = {110, 40, 25, 90};
    for (int f = 0; f < 4; ++f)
        view.setFader(f, faders[f]);
    view.setPitchBend(3000);
    view.setModulation(70);
    view.setSustain(true);
    view.encoderTurned(3);
    view.setTransport(QStringLiteral("Play"));
    const Shot shot = shoot(view, QSize(1000, 470), window);
    QVERIFY(shot.image.save(QDir(dir).filePath(QStringLiteral("surfaceview-connected.png"))));
    QVERIFY(shoot(view, QSize(1600, 752), window)
                .image.save(QDir(dir).filePath(QStringLiteral("surfaceview-connected-large.png"))));
    VERIFY_COLOUR(shot, 500, 400, g_accent, 1);
}

QTEST_MAIN(TestSurfaceView)
#include "tst_surfaceview.moc"
