// The keys' playing setup on the on-screen keyboard: the split key and the transpose.
#include "ui/SurfaceGeometry.h"
#include "ui/SurfaceParts.h"
#include "ui/SurfaceView.h"

#include <QDir>
#include <QImage>
#include <QPaintEvent>
#include <QTest>

using namespace kal::ui;
using kal::instrument::KeyLayout;
using kal::instrument::KeySplit;

namespace {

// Compares red, green and blue separately and ignores alpha; a pixel matches only if no channel
// differs by more than the tolerance.
bool near(const QColor &a, const QColor &b, int tolerance)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
           && qAbs(a.blue() - b.blue()) <= tolerance;
}

// Renders the view offscreen at 1000 x 470. The image is filled first with the palette's window
// colour, so whatever the view leaves unpainted shows that colour.
QImage shoot(SurfaceView &view)
{
    view.resize(1000, 470);
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(view.palette().color(QPalette::Window));
    view.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// Canvas and widget pixels are the same at 1000 x 470.
QColor at(const QImage &image, QPointF canvas)
{
    return image.pixelColor(canvas.toPoint());
}

// Points on a key of the keys from C3 (canvas units): the middle of its lower part, and
// its left edge at the same height.
QPointF keyPoint(int note, bool edge = false)
{
    // Looks the note up among the keys laid out from note 48 and returns a point 20 canvas units
    // above the key's bottom edge. A note outside that layout falls through to (0, 0).
    for (const KeyShape &key : keyboardLayout(48))
        if (key.note == note)
            return QPointF(edge ? key.rect.left() : key.rect.center().x(), key.rect.bottom() - 20);
    return {};
}

int countNear(const QImage &image, const QRectF &canvas, const QColor &colour)
{
    // Widens the canvas rectangle to whole pixels and clips it to the image, so a rectangle
    // reaching past the picture is counted only where it lies inside.
    const QRect r = canvas.toAlignedRect().intersected(image.rect());
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += near(image.pixelColor(x, y), colour, 40) ? 1 : 0;
    return n;
}

// QRegion::contains() is true for a rectangle it merely overlaps.
bool covers(const QRegion &region, const QRect &rect)
{
    // Subtracting the region from the rectangle leaves nothing only when every pixel of the
    // rectangle was repainted.
    return (QRegion(rect) - region).isEmpty();
}

// Lets the view paint as usual, then adds each requested region to painted until the test empties
// it.
class PaintProbe : public SurfaceView
{
public:
    QRegion painted;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        SurfaceView::paintEvent(event);
        painted += event->region();
    }
};

} // namespace

// Registers the enum with Qt's meta-type system, which QTest::addColumn and QFETCH need for a
// KeySplit column.
Q_DECLARE_METATYPE(KeySplit)

class TestSurfaceKeys : public QObject
{
    Q_OBJECT

private slots:
    void layoutDrawn_data();
    void layoutDrawn();
    void layoutChangeRepaintsOnlyItsPart();
    void screenshot();
};

// In these rows the second white-key colour falls only on keys below the split key, and only in
// Split mode. A split at 60 changes B3, one at 96 changes both B3 and C5, and a split at 48 or a
// layer changes neither. The label shows the signed transpose and is empty at zero.
void TestSurfaceKeys::layoutDrawn_data()
{
    QTest::addColumn<KeySplit>("split");
    QTest::addColumn<int>("splitKey");
    QTest::addColumn<int>("transpose");
    QTest::addColumn<bool>("b3Second"); // B3, just below C4
    QTest::addColumn<bool>("c5Second"); // C5, at the top of the keys shown
    QTest::addColumn<QString>("label");

    QTest::newRow("none") << KeySplit::Off << 60 << 0 << false << false << QString();
    QTest::newRow("split at C4, up 5")
        << KeySplit::Split << 60 << 5 << true << false << QStringLiteral("Transpose +5");
    QTest::newRow("layer, down 12")
        << KeySplit::Layer << 60 << -12 << false << false << QStringLiteral("Transpose -12");
    QTest::newRow("split at the lowest key shown")
        << KeySplit::Split << 48 << 0 << false << false << QString();
    QTest::newRow("split above the keys shown")
        << KeySplit::Split << 96 << 24 << true << true << QStringLiteral("Transpose +24");
}

void TestSurfaceKeys::layoutDrawn()
{
    QFETCH(KeySplit, split);
    QFETCH(int, splitKey);
    QFETCH(int, transpose);
    QFETCH(bool, b3Second);
    QFETCH(bool, c5Second);
    QFETCH(QString, label);

    SurfaceView view;
    view.setConnected(true);
    view.setKeyLayout({transpose, split, splitKey});
    const QImage image = shoot(view);
    const auto keyColour = [](bool second) { return second ? g_secondWhiteKey : g_whiteKey; };
    QCOMPARE(at(image, keyPoint(59)), keyColour(b3Second));
    QCOMPARE(at(image, keyPoint(72)), keyColour(c5Second));

    // The mark stands at the split key's left edge only, and only when it is shown.
    const bool marked = split == KeySplit::Split && splitKey >= 48 && splitKey <= 72;
    // Checks the left edges of C3 and C4 only. A split at 60 must mark C4 alone and one at 48 must
    // mark C3 alone. A split at 96 lies past 72, the top key shown, so it marks neither.
    for (int note : {48, 60}) {
        const bool expected = marked && note == splitKey;
        QVERIFY2(near(at(image, keyPoint(note, true)), g_splitMark, 30) == expected,
                 qPrintable(QStringLiteral("edge of %1").arg(note)));
    }

    QCOMPARE(view.transposeText(), label);
    // More than 20 accent pixels inside the transpose rectangle count as a drawn label.
    QCOMPARE(countNear(image, g_transposeRect, g_accent) > 20, !label.isEmpty());
}

void TestSurfaceKeys::layoutChangeRepaintsOnlyItsPart()
{
    PaintProbe view;
    view.setConnected(true);
    view.resize(1000, 470);
    view.show();
    // Draining events on both sides of the posted ones lets the paints from the first show finish
    // before the probe is emptied.
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    const CanvasFit fit = fitCanvas(QSizeF(view.size()));
    const QRect keyboard = fit.touchedPixels(keyboardArea());
    const QRect label = fit.touchedPixels(g_transposeRect);

    view.painted = QRegion();
    // A transpose-only change must repaint the label, stay above the middle of the keyboard and
    // leave knob 7 and pad 0 alone. Turning the split on afterwards must cover the whole keyboard.
    view.setKeyLayout({7, KeySplit::Off, 60});
    QTRY_VERIFY(covers(view.painted, label));
    QVERIFY(view.painted.boundingRect().bottom() < keyboard.center().y());
    QVERIFY(!view.painted.intersects(fit.touchedPixels(knobArea(7))));
    QVERIFY(!view.painted.intersects(fit.touchedPixels(padArea(0))));

    view.painted = QRegion();
    view.setKeyLayout({7, KeySplit::Split, 55});
    QTRY_VERIFY(covers(view.painted, keyboard));
    QVERIFY(!view.painted.intersects(fit.touchedPixels(knobArea(7))));
    QVERIFY(!view.painted.intersects(fit.touchedPixels(padArea(0))));
}

void TestSurfaceKeys::screenshot()
{
    SurfaceView view;
    view.setConnected(true);
    view.setDisplayText(QStringLiteral("Split at G3"), QStringLiteral("Transpose +5"));
    view.setKeyLayout({5, KeySplit::Split, 55});
    for (int note : {48, 52, 64, 67})
        view.setNote(note, 100);
    const QImage image = shoot(view);
    QVERIFY(image.save(QDir(QStringLiteral(KAL_SCREENSHOT_DIR))
                           .filePath(QStringLiteral("surfaceview-split-transposed.png"))));
    // With the split at 55, F3 (53) lies below it and shows the second colour. The held E3 (52)
    // shows the accent, so a held key's colour wins over the split colour.
    QCOMPARE(at(image, keyPoint(53)), g_secondWhiteKey);
    QCOMPARE(at(image, keyPoint(52)), g_accent);
}

QTEST_MAIN(TestSurfaceKeys)
#include "tst_surfacekeys.moc"
