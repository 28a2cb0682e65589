/*
 * Checks the artwork compiled into the program's resources: each image loads at its expected size,
 * the icon is a rounded, opaque tile on a transparent ground, and the splash leaves room for the
 * version label. The last check measures luminance contrast between each pixel of the label's
 * corner and the label's grey, using the three helpers in the anonymous namespace. Runs without a
 * QApplication, since only QImage is needed.
 */
#include <QImage>
#include <QTest>

#include <cmath>

namespace {

// Turns one 0..255 sRGB channel into linear light: small values are scaled linearly, the rest
// follow the 2.4 power curve; 255 gives 1.0.
double channel(int value)
{
    const double c = value / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const QColor &c)
{
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

// Contrast ratio of two colours, always at least 1 because the lighter one is divided by the
// darker; white against black gives (1 + 0.05) / (0 + 0.05) = 21.
double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

class TestArtwork : public QObject
{
    Q_OBJECT

private slots:
    void imagesAreEmbedded_data();
    void imagesAreEmbedded();
    void iconIsShaped();
    void versionCornerStaysReadable();
};

void TestArtwork::imagesAreEmbedded_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    QTest::newRow("icon") << QStringLiteral(":/images/icon.png") << QSize(256, 256);
    QTest::newRow("window icon name")
        << QStringLiteral(":/images/kalimbrosia.png") << QSize(256, 256);
    QTest::newRow("splash") << QStringLiteral(":/images/splash.png") << QSize(1580, 650);
}

void TestArtwork::imagesAreEmbedded()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);
    const QImage image(path);
    QVERIFY2(!image.isNull(), qPrintable(path));
    QCOMPARE(image.size(), size);
}

void TestArtwork::iconIsShaped()
{
    const QImage icon(QStringLiteral(":/images/icon.png"));
    // The window icon name must load exactly the same pixels as the icon.
    QCOMPARE(QImage(QStringLiteral(":/images/kalimbrosia.png")), icon);
    QVERIFY(icon.hasAlphaChannel());
    // Round corners on a transparent ground, an opaque tile in the middle.
    for (const QPoint &corner : {QPoint(1, 1), QPoint(254, 1), QPoint(1, 254), QPoint(254, 254)})
        QCOMPARE(icon.pixelColor(corner).alpha(), 0);
    QCOMPARE(icon.pixelColor(128, 128).alpha(), 255);
}

// The program writes its version label in the lower right corner, in grey (90, 99, 112),
// with the font height/22 and a margin of height/20; the picture must leave that corner quiet.
void TestArtwork::versionCornerStaysReadable()
{
    const QImage splash(QStringLiteral(":/images/splash.png"));
    QVERIFY(!splash.isNull());
    const int margin = splash.height() / 20;
    const int font = splash.height() / 22;
    // For the 1580x650 splash, margin = 32 and font = 29, so the box is 348x58 at (1200, 560):
    // twelve characters wide and two lines high.
    const QRect corner(splash.width() - margin - 12 * font, splash.height() - margin - 2 * font,
                       12 * font, 2 * font);
    const QColor label(90, 99, 112);
    double worst = 100.0;
    int lightest = 0, darkest = 255;
    for (int y = corner.top(); y <= corner.bottom(); ++y) {
        for (int x = corner.left(); x <= corner.right(); ++x) {
            const QColor c = splash.pixelColor(x, y);
            worst = std::min(worst, contrast(c, label));
            lightest = std::max(lightest, qGray(c.rgb()));
            darkest = std::min(darkest, qGray(c.rgb()));
        }
    }
    // Every pixel in the box must reach a ratio of 4.5 against the label grey, and the grey levels
    // may vary by under 24, so the corner is also nearly flat.
    QVERIFY2(worst >= 4.5, qPrintable(QString::number(worst)));
    QVERIFY2(lightest - darkest < 24,
             qPrintable(QStringLiteral("%1..%2").arg(darkest).arg(lightest)));
}

QTEST_APPLESS_MAIN(TestArtwork)
#include "tst_artwork.moc"
