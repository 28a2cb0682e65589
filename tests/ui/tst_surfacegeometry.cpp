/*
 * Tests the free geometry functions that lay out the control surface: fitting the fixed canvas
 * into a widget, choosing and drawing a 25-key keyboard window, encoder angles, pitch and
 * modulation bars, knobs, pads, faders, the transport text timeout and the mapping of canvas
 * rectangles to widget pixels. Each data-driven case feeds plain values straight into one function
 * and compares the result, so no widget is built. The last two tests check the repaint areas: each
 * must hold all that its part can draw, and areas of like parts must not overlap, so repainting
 * one part leaves its neighbours alone.
 */
#include "ui/SurfaceGeometry.h"

#include <QTest>

#include <algorithm>
#include <climits>
#include <cmath>

using namespace kal::ui;

class TestSurfaceGeometry : public QObject
{
    Q_OBJECT

private slots:
    void fit_data();
    void fit();
    void window_data();
    void window();
    void blackKeys_data();
    void blackKeys();
    void layoutSpansTwoOctaves();
    void layoutLabelsAndExtremes_data();
    void layoutLabelsAndExtremes();
    void encoder_data();
    void encoder();
    void strips_data();
    void strips();
    void knobs_data();
    void knobs();
    void padsAndFaders();
    void transportWindow_data();
    void transportWindow();
    void pixels_data();
    void pixels();
    void areasHoldTheirParts();
    void areasOfLikePartsDoNotMeet();
};

void TestSurfaceGeometry::fit_data()
{
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QPointF>("offset");
    // The canvas is scaled by the tighter of the two ratios and centred along the other axis: at
    // 1410 by 470 the height sets scale 1 and the 410 spare width splits into 205 per side; at 600
    // by 600 the width sets 0.6, the canvas is 282 high and the spare 318 splits into 159 above
    // and below.
    QTest::newRow("canvas size") << QSizeF(1000, 470) << 1.0 << QPointF(0, 0);
    QTest::newRow("twice") << QSizeF(2000, 940) << 2.0 << QPointF(0, 0);
    QTest::newRow("three times as wide as tall") << QSizeF(1410, 470) << 1.0 << QPointF(205, 0);
    QTest::newRow("square") << QSizeF(600, 600) << 0.6 << QPointF(0, 159);
    QTest::newRow("empty") << QSizeF(0, 0) << 0.0 << QPointF(0, 0);
}

void TestSurfaceGeometry::fit()
{
    QFETCH(QSizeF, size);
    QFETCH(double, scale);
    QFETCH(QPointF, offset);
    const CanvasFit f = fitCanvas(size);
    QCOMPARE(f.scale, scale);
    QCOMPARE(f.offset, offset);
    // The far corner of the canvas leaves the same margin as the near one.
    const QPointF far = f.toWidget(QPointF(g_canvasWidth, g_canvasHeight));
    QCOMPARE(QPointF(size.width(), size.height()) - far, offset);
}

void TestSurfaceGeometry::window_data()
{
    QTest::addColumn<int>("lowest");
    QTest::addColumn<int>("note");
    QTest::addColumn<int>("expected");
    // The window is 25 keys, lowest to lowest + 24, and moves by whole octaves until it holds the
    // note: 80 is past 72, so 48 moves up one octave to 60, whose window of 60 to 84 holds 80; 127
    // with 48 ends at 108, whose top is 132.
    QTest::newRow("above moves up to the octave below") << 48 << 80 << 60;
    QTest::newRow("below moves down to its octave") << 60 << 40 << 36;
    QTest::newRow("top key stays") << 48 << 72 << 48;
    QTest::newRow("one past the top") << 48 << 73 << 60;
    QTest::newRow("bottom key stays") << 48 << 48 << 48;
    QTest::newRow("one below the bottom") << 48 << 47 << 36;
    QTest::newRow("lowest MIDI note") << 48 << 0 << 0;
    QTest::newRow("highest MIDI note") << 48 << 127 << 108;
    // Octave steps keep the window's own start, so a window on D stays on D when the note already
    // fits.
    QTest::newRow("window not on a C") << 50 << 74 << 50;
    // Near the top of int the start is pulled down so that start + 24 cannot overflow; this start
    // is not on an octave step from 48.
    QTest::newRow("huge note stays paintable") << 48 << INT_MAX << INT_MAX - 24;
}

void TestSurfaceGeometry::window()
{
    QFETCH(int, lowest);
    QFETCH(int, note);
    QFETCH(int, expected);
    QCOMPARE(keyboardWindowStart(lowest, note), expected);
}

void TestSurfaceGeometry::blackKeys_data()
{
    QTest::addColumn<int>("note");
    QTest::addColumn<bool>("black");
    // Black keys by pitch class from C: classes 1, 3, 6, 8 and 10.
    const bool pattern[12] = {false, true,  false, true,  false, false,
                              true,  false, true,  false, true,  false};
    for (int c = 0; c < 12; ++c)
        QTest::addRow("pitch class %d", c) << 60 + c << pattern[c];
    // Note 0 has pitch class 0 and note 127 has pitch class 7, so both ends of the MIDI range are
    // white keys.
    QTest::newRow("note 0") << 0 << false;
    QTest::newRow("note 127") << 127 << false;
}

void TestSurfaceGeometry::blackKeys()
{
    QFETCH(int, note);
    QFETCH(bool, black);
    QCOMPARE(isBlackKey(note), black);
}

void TestSurfaceGeometry::layoutSpansTwoOctaves()
{
    // With lowest 48 the keys run from 48 to 72, fifteen of them white; each white key takes one
    // 920/15-wide slot from x 40 to x 960, less one unit at each side, which is what the running
    // previousRight checks.
    const std::vector<KeyShape> keys = keyboardLayout(48);
    QCOMPARE(int(keys.size()), 25);
    int whites = 0;
    double previousRight = 40.0;
    for (int i = 0; i < 25; ++i) {
        const KeyShape &key = keys[i];
        QCOMPARE(key.note, 48 + i);
        QCOMPARE(key.rect.top(), 296.0);
        if (key.black) {
            QCOMPARE(key.rect.height(), 93.0);
            // Black keys are 0.64 of a white slot wide and sit centred on the boundary between
            // slots, the point previousRight holds when a black key comes up.
            QVERIFY(qFuzzyCompare(key.rect.width(), 0.64 * 920.0 / 15.0));
            // Centred on the gap between its neighbours.
            QVERIFY(qFuzzyCompare(key.rect.center().x(), previousRight));
            continue;
        }
        ++whites;
        QCOMPARE(key.rect.height(), 150.0);
        QVERIFY(qFuzzyCompare(key.rect.left(), previousRight + 1.0));
        previousRight = key.rect.right() + 1.0;
    }
    QCOMPARE(whites, 15);
    QVERIFY(qFuzzyCompare(previousRight, 960.0));
    QVERIFY(qFuzzyCompare(keys[1].rect.center().x(), 40.0 + 920.0 / 15.0));
}

void TestSurfaceGeometry::layoutLabelsAndExtremes_data()
{
    QTest::addColumn<int>("lowest");
    QTest::addColumn<int>("firstNote");
    QTest::addColumn<QList<int>>("cNotes");
    QTest::addColumn<QList<int>>("octaves");
    // Only C keys are checked: each must be white, carry a 144-high label rect that starts at the
    // slot's edge one unit left of the key, and be numbered so that note 60 is octave 4 and note 0
    // is octave -1.
    QTest::newRow("C3 window") << 48 << 48 << QList<int>{48, 60, 72} << QList<int>{3, 4, 5};
    QTest::newRow("C4 window") << 60 << 60 << QList<int>{60, 72, 84} << QList<int>{4, 5, 6};
    // A window starting on D has only two Cs, 60 and 72, so its first key carries no label.
    QTest::newRow("starts on D") << 50 << 50 << QList<int>{60, 72} << QList<int>{4, 5};
    QTest::newRow("bottom of MIDI") << 0 << 0 << QList<int>{0, 12, 24} << QList<int>{-1, 0, 1};
    // The empty lists make the test return after checking the two end keys, so nothing is asserted
    // about pitch classes near the top of int.
    QTest::newRow("cannot run past int") << INT_MAX << INT_MAX - 24 << QList<int>{} << QList<int>{};
}

void TestSurfaceGeometry::layoutLabelsAndExtremes()
{
    QFETCH(int, lowest);
    QFETCH(int, firstNote);
    QFETCH(QList<int>, cNotes);
    QFETCH(QList<int>, octaves);
    const std::vector<KeyShape> keys = keyboardLayout(lowest);
    QCOMPARE(keys.front().note, firstNote);
    QCOMPARE(keys.back().note, firstNote + 24);
    if (cNotes.isEmpty())
        return;
    QList<int> seen;
    QList<int> seenOctaves;
    for (const KeyShape &key : keys) {
        if (pitchClass(key.note) == 0) {
            QVERIFY(!key.black);
            QCOMPARE(key.labelRect.height(), 144.0);
            QCOMPARE(key.labelRect.left(), key.rect.left() - 1.0);
            seen << key.note;
            seenOctaves << octaveNumber(key.note);
        }
    }
    QCOMPARE(seen, cNotes);
    QCOMPARE(seenOctaves, octaves);
}

void TestSurfaceGeometry::encoder_data()
{
    QTest::addColumn<int>("angle");
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("expected");
    // Each step turns the encoder 15 degrees and the result is kept within one turn with the sign
    // of C++ remainder: 345 + 15 = 360 gives 0, and -15 - 24 * 15 = -375 gives -15.
    QTest::newRow("one step") << 0 << 1 << 15;
    QTest::newRow("one back from zero") << 0 << -1 << -15;
    QTest::newRow("wraps forward") << 345 << 1 << 0;
    QTest::newRow("full turn") << 0 << 24 << 0;
    QTest::newRow("past a full turn") << 0 << 25 << 15;
    QTest::newRow("negative keeps sign") << -15 << -24 << -15;
    QTest::newRow("negative back to zero") << -15 << 1 << 0;
    // The expected values are worked out in 64-bit arithmetic because 15 times INT_MAX or INT_MIN
    // does not fit in an int; the function must give the same remainder without overflowing.
    QTest::newRow("huge forward") << 0 << INT_MAX << int((15LL * INT_MAX) % 360);
    QTest::newRow("huge back") << 0 << INT_MIN << int((15LL * INT_MIN) % 360);
}

void TestSurfaceGeometry::encoder()
{
    QFETCH(int, angle);
    QFETCH(int, steps);
    QFETCH(int, expected);
    const int turned = turnedEncoderAngle(angle, steps);
    QCOMPARE(turned, expected);
    // Whatever the input, the angle stays strictly between -360 and 360.
    QVERIFY(turned > -360 && turned < 360);
}

void TestSurfaceGeometry::strips_data()
{
    QTest::addColumn<bool>("pitch");
    QTest::addColumn<int>("value");
    QTest::addColumn<double>("top");
    QTest::addColumn<double>("height");
    // For the frame at (40, 40), 34 by 190, the bar is inset 5 at each side and 24 wide; the pitch
    // bar grows from the centre line at 135, and a zero value still shows a 2-unit bar so the
    // position stays visible.
    QTest::newRow("pitch centre shows a 2-unit bar") << true << 0 << 135.0 << 2.0;
    QTest::newRow("pitch fully down") << true << -8192 << 135.0 << 95.0;
    // Up and down are not symmetric: 8191 of 8192 fills 95 * 8191 / 8192 units above 135, which
    // leaves the top 95/8192, that is 190/16384, below the frame top.
    QTest::newRow("pitch fully up")
        << true << 8191 << 40.0 + 190.0 / 16384.0 << 95.0 - 190.0 / 16384.0;
    QTest::newRow("modulation zero shows a 2-unit bar") << false << 0 << 230.0 << 2.0;
    QTest::newRow("modulation full") << false << 127 << 40.0 << 190.0;
    // The modulation bar grows up from the bottom line at 230 by value * 190 / 127; 127 / 2 is
    // integer division, so the half case uses 63.
    QTest::newRow("modulation half")
        << false << 127 / 2 << 230.0 - 63.0 * 190.0 / 127.0 << 63.0 * 190.0 / 127.0;
}

void TestSurfaceGeometry::strips()
{
    QFETCH(bool, pitch);
    QFETCH(int, value);
    QFETCH(double, top);
    QFETCH(double, height);
    const QRectF frame(40, 40, 34, 190);
    const QRectF bar = pitch ? pitchBar(frame, value) : modulationBar(frame, value);
    QCOMPARE(bar.left(), 45.0);
    QCOMPARE(bar.width(), 24.0);
    // Fractional results are compared with a tolerance rather than exactly, printing the value on
    // failure.
    QVERIFY2(qAbs(bar.top() - top) < 1e-9, qPrintable(QString::number(bar.top())));
    QVERIFY2(qAbs(bar.height() - height) < 1e-9, qPrintable(QString::number(bar.height())));
}

void TestSurfaceGeometry::knobs_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("span");
    QTest::addColumn<double>("pointer");
    // The pointer turns through 270 degrees, 225 - value * 270 / 127, from lower left at 0 to
    // lower right at 127; the span is the same sweep in sixteenths of a degree, negative for
    // clockwise as QPainter arcs take it, so 127 gives -270 * 16 = -4320.
    QTest::newRow("zero draws no arc, points lower left") << 0 << 0 << 225.0;
    QTest::newRow("one") << 1 << -34 << 225.0 - 270.0 / 127.0;
    QTest::newRow("middle") << 64 << -2177 << 225.0 - 64 * 270.0 / 127.0;
    QTest::newRow("full track, points lower right") << 127 << -4320 << -45.0;
}

void TestSurfaceGeometry::knobs()
{
    QFETCH(int, value);
    QFETCH(int, span);
    QFETCH(double, pointer);
    QCOMPARE(knobValueSpan(value), span);
    QCOMPARE(knobPointerDegrees(value), pointer);
}

void TestSurfaceGeometry::padsAndFaders()
{
    // Knobs sit in two rows of four, 100 apart from x 450 to 750 at y 62 and 140; pads are 44
    // square on a 52 step from x 405 to 769; faders are 34 apart from x 852, with the cap
    // travelling 190 units from y 235 at 0 up to y 45 at 127.
    QCOMPARE(knobCentre(0), QPointF(450, 62));
    QCOMPARE(knobCentre(3), QPointF(750, 62));
    QCOMPARE(knobCentre(4), QPointF(450, 140));
    QCOMPARE(knobCentre(7), QPointF(750, 140));
    QCOMPARE(padRect(0), QRectF(405, 212, 44, 44));
    QCOMPARE(padRect(7), QRectF(769, 212, 44, 44));
    QCOMPARE(faderX(0), 852.0);
    QCOMPARE(faderX(3), 954.0);
    QCOMPARE(faderCapY(0), 235.0);
    QCOMPARE(faderCapY(127), 45.0);
    // The light factor is 100 plus the value, 100 giving 200 and -5 giving 95, and it saturates
    // instead of overflowing at INT_MAX.
    QCOMPARE(padLightFactor(100), 200);
    QCOMPARE(padLightFactor(-5), 95);
    QCOMPARE(padLightFactor(INT_MAX), INT_MAX);
    // Angle 0 points straight up, y being downward in widget coordinates, and 90 points right.
    QCOMPARE(encoderDirection(0), QPointF(0, -1));
    QVERIFY(qAbs(encoderDirection(90).x() - 1.0) < 1e-12);
    // One step back: 15 degrees anticlockwise of straight up.
    const QPointF back = encoderDirection(-15);
    QVERIFY(back.x() < 0 && back.y() < 0);
    QVERIFY(qAbs(back.x() + qSin(qDegreesToRadians(15.0))) < 1e-12);
}

void TestSurfaceGeometry::transportWindow_data()
{
    QTest::addColumn<bool>("hasText");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<qint64>("elapsed");
    QTest::addColumn<bool>("shown");
    // The transport text shows only with a non-empty name, a valid timer and less than 2000 ms
    // elapsed; the late repaint at g_transportRepaintMs must already find it hidden so the text is
    // cleared.
    QTest::newRow("just set") << true << true << qint64(0) << true;
    QTest::newRow("last shown millisecond") << true << true << qint64(1999) << true;
    QTest::newRow("two seconds") << true << true << qint64(2000) << false;
    QTest::newRow("at the late repaint") << true << true << qint64(g_transportRepaintMs) << false;
    QTest::newRow("never set") << true << false << qint64(0) << false;
    QTest::newRow("empty name") << false << true << qint64(0) << false;
}

void TestSurfaceGeometry::transportWindow()
{
    QFETCH(bool, hasText);
    QFETCH(bool, valid);
    QFETCH(qint64, elapsed);
    QFETCH(bool, shown);
    QCOMPARE(transportShown(hasText, valid, elapsed), shown);
}

void TestSurfaceGeometry::pixels_data()
{
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<QRectF>("canvas");
    QTest::newRow("canvas size, whole units") << QSizeF(1000, 470) << QRectF(100, 50, 20, 10);
    QTest::newRow("canvas size, fractions") << QSizeF(1000, 470) << QRectF(100.4, 50.6, 19.3, 9.2);
    // This size gives a fractional scale and a sideways offset, so the rounding to pixels is
    // exercised on a real pad rectangle.
    QTest::newRow("scaled and centred") << QSizeF(1068, 400) << QRectF(405, 212, 44, 44);
    QTest::newRow("small") << QSizeF(600, 600) << QRectF(9, 9, 982, 452);
}

void TestSurfaceGeometry::pixels()
{
    QFETCH(QSizeF, size);
    QFETCH(QRectF, canvas);
    const CanvasFit f = fitCanvas(size);
    const QRectF exact(f.toWidget(canvas.topLeft()), f.toWidget(canvas.bottomRight()));
    // Touched: every pixel the rectangle reaches, with two to spare for antialiasing.
    const QRect touched = f.touchedPixels(canvas);
    // The first check sets a floor of two spare pixels around the exact rectangle and the second a
    // ceiling of less than one more pixel of rounding.
    QVERIFY(QRectF(touched).contains(exact.adjusted(-2, -2, 2, 2)));
    QVERIFY(!QRectF(touched).contains(exact.adjusted(-3.01, -3.01, 3.01, 3.01)));
    // Inner: wholly inside, a pixel away from the edges.
    const QRect inner = f.innerPixels(canvas);
    QVERIFY(!inner.isEmpty());
    QVERIFY(exact.adjusted(1, 1, -1, -1).contains(QRectF(inner)));
    // Inner pixels may fall short of the exact edges by at most about two pixels: one pixel of
    // margin plus rounding.
    QVERIFY(QRectF(inner).adjusted(-2.01, -2.01, 2.01, 2.01).contains(exact));

    // Empty input gives empty output: a null rectangle, a 1.5-unit square with no pixel wholly a
    // pixel inside it, and a zero-sized fit whose scale is 0.
    QVERIFY(f.touchedPixels(QRectF()).isEmpty());
    QVERIFY(f.innerPixels(QRectF(100, 100, 1.5, 1.5)).isEmpty());
    QVERIFY(fitCanvas(QSizeF(0, 0)).touchedPixels(canvas).isEmpty());
}

// Each area holds everything its part draws, whatever the part's value.
void TestSurfaceGeometry::areasHoldTheirParts()
{
    // The body rectangle plus one unit for its outline must lie within the body area.
    const QRectF body(10, 10, 980, 450);
    QVERIFY(bodyArea().contains(body.adjusted(-1, -1, 1, 1)));
    // Inside the outline's inner edge: the body inset by 1, its corners of radius 21.
    const QRectF inside = body.adjusted(1, 1, -1, -1);
    // A point is within the rounded inner edge when it is inside the inset rectangle and within 21
    // of the nearest point of that rectangle shrunk by 21; clamping gives that nearest point, so
    // along the straight edges the distance is 0.
    const auto withinBody = [&inside](QPointF p) {
        if (!inside.contains(p))
            return false;
        const double cx = std::clamp(p.x(), inside.left() + 21, inside.right() - 21);
        const double cy = std::clamp(p.y(), inside.top() + 21, inside.bottom() - 21);
        return std::hypot(p.x() - cx, p.y() - cy) <= 21.0;
    };
    for (bool wide : {true, false}) {
        const QRectF band = bodyInnerBand(wide);
        for (QPointF corner :
             {band.topLeft(), band.topRight(), band.bottomLeft(), band.bottomRight()})
            QVERIFY(withinBody(corner));
    }
    // (12, 12) is inside the inset rectangle but lies in the cut corner: the nearest point is (32,
    // 32), about 28 away, more than the radius 21.
    QVERIFY(!withinBody(QPointF(12, 12)));
    const QRectF pitch(40, 40, 34, 190);
    // The 0.75 and 1 margins allow for half the width of each part's outline pen.
    QVERIFY(stripArea(pitch).contains(pitch.adjusted(-0.75, -0.75, 0.75, 0.75)));
    QVERIFY(sustainPillArea().contains(QRectF(36, 262, 92, 22).adjusted(-0.75, -0.75, 0.75, 0.75)));
    QVERIFY(displayArea().contains(QRectF(150, 45, 236, 82).adjusted(-1, -1, 1, 1)));
    // The pressed encoder's outline is 4 wide.
    QVERIFY(encoderArea().contains(QRectF(232, 149, 72, 72).adjusted(-2, -2, 2, 2)));
    for (int knob = 0; knob < 8; ++knob) {
        const QPointF c = knobCentre(knob);
        // Each knob area must hold a 69-unit box round the centre and a 20 by 16 box below and to
        // the right of it.
        QVERIFY(knobArea(knob).contains(QRectF(c.x() - 34.5, c.y() - 34.5, 69, 69)));
        QVERIFY(knobArea(knob).contains(QRectF(c.x() + 28, c.y() + 16, 20, 16)));
    }
    for (int slot = 0; slot < 8; ++slot)
        QVERIFY(padArea(slot).contains(padRect(slot).adjusted(-1.5, -1.5, 1.5, 1.5)));
    for (int fader = 0; fader < 4; ++fader) {
        const double x = faderX(fader);
        // The cap is checked at both ends of its travel and in the middle, since the area must not
        // depend on the fader's value.
        for (int value : {0, 64, 127}) {
            const double y = faderCapY(value);
            QVERIFY(faderArea(fader).contains(QRectF(x - 13.75, y - 7.75, 27.5, 15.5)));
        }
        QVERIFY(faderArea(fader).contains(QRectF(x - 12, 240, 24, 16)));
    }
    // Windows starting on non-C notes put black keys at the ends of the layout, so their areas are
    // checked at the keyboard's edges too.
    for (int lowest : {48, 49, 53, 59, 60}) {
        for (const KeyShape &key : keyboardLayout(lowest)) {
            const double pen = key.black ? 0.75 : 1.0;
            QVERIFY(keyArea(key).contains(key.rect.adjusted(-pen, -pen, pen, pen)));
            // Black keys carry no label, so only white keys need their label rect inside the area.
            QVERIFY(key.black || keyArea(key).contains(key.labelRect));
            QVERIFY(keyboardArea().contains(keyArea(key)));
        }
    }
}

// A change of one knob, pad or fader repaints none of its neighbours.
void TestSurfaceGeometry::areasOfLikePartsDoNotMeet()
{
    // Each unordered pair of knobs and of pads is checked once.
    for (int a = 0; a < 8; ++a) {
        for (int b = a + 1; b < 8; ++b) {
            QVERIFY(!knobArea(a).intersects(knobArea(b)));
            QVERIFY(!padArea(a).intersects(padArea(b)));
        }
        QVERIFY(!knobArea(a).intersects(keyboardArea()));
        QVERIFY(!knobArea(a).intersects(displayArea()));
        QVERIFY(!padArea(a).intersects(keyboardArea()));
    }
    for (int a = 0; a < 4; ++a) {
        for (int b = a + 1; b < 4; ++b)
            QVERIFY(!faderArea(a).intersects(faderArea(b)));
        QVERIFY(!faderArea(a).intersects(keyboardArea()));
        // Knobs 3 and 7 are the right-hand column at x 750, the ones nearest the first fader at x
        // 852.
        QVERIFY(!faderArea(a).intersects(knobArea(3)));
        QVERIFY(!faderArea(a).intersects(knobArea(7)));
    }
    QVERIFY(!encoderArea().intersects(displayArea()));
    // The two strips lie 50 apart in x, only 16 units between their frames.
    QVERIFY(!stripArea(QRectF(40, 40, 34, 190)).intersects(stripArea(QRectF(90, 40, 34, 190))));
}

// Only free functions are tested, so no application object is created.
QTEST_APPLESS_MAIN(TestSurfaceGeometry)
#include "tst_surfacegeometry.moc"
