// Real screenshots of the window on an X server (Xvfb, started by the test
// harness): disconnected, then played, then playing a loop, then the about box,
// then the offer of a new version from a stand-in release service, then the
// played window in Russian, Japanese and Chinese. The pictures are read back
// from the server, saved next to the test for a look by eye, and checked for
// what must be on them.
#include "core/BuildInfo.h"
#include "app/MainWindow.h"
#include "app/Translation.h"
#include "audio/Engine.h"
#include "audio/Looper.h"
#include "audio/Synth.h"
#include "device/MiniLabDevice.h"
#include "instrument/Instrument.h"
#include "instrument/PlayingSetup.h"
#include "ui/SurfaceGeometry.h"

#include "ReleaseServer.h"
#include "SimMidiSystem.h"
#include "VirtualMiniLab3.h"
#include "VirtualPlainKeyboard.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QGlyphRun>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QSet>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTabWidget>
#include <QTreeWidget>
#include <QTextLayout>
#include <QTimer>
#include <QUrl>

#include <memory>

using kal::audio::Engine;

namespace {

// The colour of a pressed key on the controller view. playedWindow compares key pixels to it
// exactly, and looperWindow expects the lit pill to be this colour after darker(170).
const QColor g_accent(0xFF, 0x8A, 0x1F);
// keyPoint lays out the keyboard from this note, so its points land on the drawn keys only if the
// view starts at the same note.
constexpr int g_lowestNote = 48;
// The notes held in playedWindow and checked for the accent colour. Note 62 lies between them and
// is never pressed, so it serves as the unlit control.
const std::initializer_list<int> g_chord = {60, 64, 67};

// What the X server shows of a window, not what the widget would paint.
QImage onScreen(QWidget *window)
{
    // grabWindow reads the pixels back from the X server by window id, so the picture holds only
    // what reached the server. The RGB32 conversion lets colourCount read each row as a QRgb
    // array.
    return window->screen()
        ->grabWindow(window->winId())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// Samples every second row and every second column, a quarter of the pixels. That is enough to
// tell a blank or one-colour picture from a drawn one.
int colourCount(const QImage &image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 2) {
        // Each scan line is reinterpreted as QRgb, so the image must be 32 bits per pixel.
        // onScreen and the copies taken from it keep Format_RGB32.
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); x += 2)
            colours.insert(row[x]);
    }
    return int(colours.size());
}

void save(const QImage &image, const QString &name)
{
    // KAL_SCREENSHOT_DIR is a string literal from the build, pasted in at compile time.
    // initTestCase creates that folder, and a failed save is reported with the path.
    const QString path = QStringLiteral(KAL_SCREENSHOT_DIR "/") + name;
    QVERIFY2(image.save(path), qPrintable(path));
    qInfo("saved %s", qPrintable(path));
}

// The sum of the three channels, from 0 to 765. playedWindow requires the lit pad to exceed its
// neighbour by more than 100 on this scale.
int brightness(const QColor &colour)
{
    return colour.red() + colour.green() + colour.blue();
}

// Characters of `text` that no installed font can draw (they would show as empty boxes).
QString undrawable(const QString &text, const QFont &font)
{
    // Lays out each character alone in the given font, letting the layout pick fallback fonts, and
    // looks for glyph index 0, the font engine's missing glyph. Whitespace is skipped since it
    // draws nothing. Each missing character is listed once, and walking the text as UCS-4 keeps
    // surrogate pairs together.
    QString missing;
    for (char32_t point : text.toUcs4()) {
        const QString character = QString::fromUcs4(&point, 1);
        if (character.trimmed().isEmpty())
            continue;
        QTextLayout layout(character, font);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        for (const QGlyphRun &run : layout.glyphRuns()) {
            const QList<quint32> glyphs = run.glyphIndexes();
            if (glyphs.contains(0u) && !missing.contains(character))
                missing += character;
        }
    }
    return missing;
}

// The texts a widget shows itself, for the widgets that show one.
QString shownText(QWidget *widget)
{
    // Labels, buttons and group boxes give their text or title. Any other widget gives an empty
    // string, which translatedWindow treats as nothing to check.
    if (auto *label = qobject_cast<QLabel *>(widget))
        return label->text();
    if (auto *button = qobject_cast<QAbstractButton *>(widget))
        return button->text();
    if (auto *box = qobject_cast<QGroupBox *>(widget))
        return box->title();
    return {};
}

} // namespace

// QtTest runs the private slots in declaration order against the one window built in initTestCase.
// Each test therefore starts from the state the previous one left: playedWindow plugs the
// controller in, and looperWindow releases what playedWindow still holds.
class ScreenshotTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void disconnectedWindow();
    void playedWindow();
    void looperWindow();
    void playingControls();
    void aboutBox();
    void updateOffer();
    void keyboardMenu();
    void bankOpenedAndRefused();
    void translatedWindow_data();
    void translatedWindow();

private:
    void settle();
    // Where a point of the controller view's canvas is in the window's picture.
    QPoint inWindow(QPointF canvas) const;
    QPointF keyPoint(int note) const;
    // The window with `menu` open below its title in the menu bar, as the X server shows them.
    QImage withMenuOpen(const QString &title);
    void dropOnWindow(const QString &path);

    // initTestCase points the user scope of QSettings here and clears it, so nothing stored by an
    // earlier run can change the pictures.
    QTemporaryDir settingsDir;
    // Shared with the window, which is built from it.
    std::shared_ptr<kal::sim::SimMidiSystem> system;
    kal::sim::VirtualMiniLab3 *miniLab = nullptr;
    std::unique_ptr<MainWindow> window;
    // The controller canvas, found by object name. inWindow scales canvas points by its current
    // size.
    QWidget *view = nullptr;
    // initTestCase puts the update address variable on this server before the window exists, and
    // updateOffer reads the requests it logged.
    kal::sim::ReleaseServer releases;
    // updateOffer subtracts this from the time the server records for the first request, so both
    // must be on the msecsSinceReference clock.
    qint64 startedAt = 0;
};

void ScreenshotTest::initTestCase()
{
    // The grabs need a real X connection, and under another platform grabWindow would not read an
    // X server.
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QVERIFY(settingsDir.isValid());
    // Test mode moves QStandardPaths locations to test folders, so the run neither reads nor
    // writes the user's own data.
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("Kalimbrosia"));
    QCoreApplication::setApplicationName(QStringLiteral("Kalimbrosia"));
    // As the program starts: the about box shows the application's icon.
    QApplication::setWindowIcon(QIcon(QString::fromLatin1(kal::build::g_iconResource)));
    QVERIFY(!QApplication::windowIcon().isNull());
    // Must happen before MainWindow is built, so the window starts from empty settings.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
    QSettings().clear();
    QVERIFY(QDir().mkpath(QStringLiteral(KAL_SCREENSHOT_DIR)));

    // The start-up check asks a stand-in release service, which has nothing newer yet.
    QString error;
    // Started and answered before the window exists, since the address is handed over through the
    // environment; updateOffer later replaces this answer.
    QVERIFY2(releases.start(&error), qPrintable(error));
    releases.trust();
    releases.put(QStringLiteral("latest.json"),
                 kal::sim::releaseAnswer(QStringLiteral("v0.0.2"), QString(), QString(), QString(),
                                         0, QString()));
    qputenv("KALIMBROSIA_UPDATE_URL", releases.url(QStringLiteral("files/latest.json")).toUtf8());

    system = std::make_shared<kal::sim::SimMidiSystem>();
    // Added and then unplugged, so the first picture shows the disconnected window; playedWindow
    // plugs it back in.
    miniLab = &system->addMiniLab3(24);
    miniLab->unplug();
    window = std::make_unique<MainWindow>(system);
    window->move(0, 0);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QElapsedTimer clock;
    clock.start();
    // Taken after the window is exposed and just before startDevice, so updateOffer's 3000 ms
    // check measures from the device start.
    startedAt = clock.msecsSinceReference();
    window->startDevice();
    // Later tests play sounds and read the engine's levels, so this waits up to 15 s for Ready.
    QTRY_COMPARE_WITH_TIMEOUT(window->soundEngine()->state(), Engine::Ready, 15000);
    view = window->findChild<QWidget *>(QStringLiteral("surfaceView"));
    QVERIFY(view);
}

void ScreenshotTest::cleanupTestCase()
{
    // Without this, members are destroyed in reverse order of declaration, so releases would go
    // before window. Resetting here destroys the window first.
    window.reset();
}

void ScreenshotTest::settle()
{
    // Called after each change made through the simulated devices or the window, before any state
    // check or grab. Events must be handled before the repaints they cause can be waited for.
    system->waitDelivered();
    QCoreApplication::processEvents();
    // Lets the repaints reach the server before it is read back.
    QTest::qWait(300);
}

QPoint ScreenshotTest::inWindow(QPointF canvas) const
{
    // fitCanvas works out how the canvas is scaled and placed in the view's current size, and
    // toWidget applies that to the point. mapTo then gives window coordinates, which index the
    // picture directly only at a device pixel ratio of 1.
    const kal::ui::CanvasFit fit = kal::ui::fitCanvas(QSizeF(view->size()));
    return view->mapTo(window.get(), fit.toWidget(canvas).toPoint());
}

// Inside a key's upper part, clear of the black keys and the octave label.
QPointF ScreenshotTest::keyPoint(int note) const
{
    // Returns the key's horizontal centre, 40 canvas units below its top. A note not in the layout
    // gives QPointF(0, 0), which the callers would check like any other point.
    for (const kal::ui::KeyShape &key : kal::ui::keyboardLayout(g_lowestNote)) {
        if (key.note == note)
            return {key.rect.center().x(), key.rect.top() + 40};
    }
    return {};
}

void ScreenshotTest::disconnectedWindow()
{
    // Lets the start-up work reach the screen. The chord's keys must not be accented, since
    // nothing has played them.
    settle();
    QVERIFY(!window->keyboardLink()->isConnected());
    const QImage shot = onScreen(window.get());
    save(shot, QStringLiteral("window-disconnected.png"));
    // The grab must be the window exactly, in device pixels.
    QCOMPARE(shot.size(), window->size() * window->devicePixelRatio());
    QVERIFY2(colourCount(shot) > 50, "a blank picture");
    for (int note : g_chord)
        QVERIFY(shot.pixelColor(inWindow(keyPoint(note))) != g_accent);
}

void ScreenshotTest::playedWindow()
{
    miniLab->plug(24);
    // The window learns of the plugged controller through scan(), and isConnected is checked only
    // after settle.
    window->keyboardLink()->scan();
    settle();
    QVERIFY(window->keyboardLink()->isConnected());
    // Taken before any key is pressed. Each accent check below is paired with one showing the same
    // pixel was not accented while idle, which rules out a key drawn in that colour anyway.
    const QImage idle = onScreen(window.get());

    for (int note : g_chord)
        miniLab->pressKey(note, 100);
    miniLab->hitPad(1, 100);
    miniLab->moveFader(1, 100);
    settle();
    // The fader move is expected to set the engine's reverb level to 100, and that is read back
    // before the picture.
    QCOMPARE(window->soundEngine()->level(Engine::Reverb), 100);

    const QImage shot = onScreen(window.get());
    save(shot, QStringLiteral("window-connected.png"));
    QCOMPARE(shot.size(), window->size() * window->devicePixelRatio());
    QVERIFY2(colourCount(shot) > 50, "a blank picture");
    for (int note : g_chord) {
        QCOMPARE(shot.pixelColor(inWindow(keyPoint(note))), g_accent);
        QVERIFY(idle.pixelColor(inWindow(keyPoint(note))) != g_accent);
    }
    // Only the pressed keys are lit.
    QVERIFY(shot.pixelColor(inWindow(keyPoint(62))) != g_accent);

    // The held pad is lit up, its neighbour is not.
    const QRectF held = kal::ui::padRect(1);
    const QRectF other = kal::ui::padRect(2);
    // Each pad is sampled 10 units inside its top-left corner, away from its border.
    const QPointF inset(10, 10);
    QVERIFY(brightness(shot.pixelColor(inWindow(held.topLeft() + inset)))
            > brightness(shot.pixelColor(inWindow(other.topLeft() + inset))) + 100);

    // The second fader's cap went up with it.
    const double x = kal::ui::faderX(1);
    // The cap colour must be where faderCapY puts the cap for value 100, and must not be there in
    // the idle picture.
    QCOMPARE(shot.pixelColor(inWindow({x, kal::ui::faderCapY(100)})), QColor(0xD9, 0xDE, 0xE6));
    QVERIFY(idle.pixelColor(inWindow({x, kal::ui::faderCapY(100)})) != QColor(0xD9, 0xDE, 0xE6));
}

// A loop recorded from the keyboard and playing: the looper's state under the encoder, what
// Play did on the display.
void ScreenshotTest::looperWindow()
{
    // Keys and pad still held from playedWindow are released first, so the recording starts with
    // nothing held.
    for (int note : g_chord)
        miniLab->releaseKey(note);
    miniLab->releasePad(1);
    miniLab->pressButton(27, true);
    settle();
    // Four notes of 150 ms each follow the first button press. After a further 900 ms, the second
    // press must leave the looper Playing.
    for (int note : {60, 64, 67, 72}) {
        miniLab->pressKey(note, 100);
        QTest::qWait(150);
        miniLab->releaseKey(note);
    }
    QTest::qWait(900);
    miniLab->pressButton(25, true);
    settle();
    QCOMPARE(window->loopRecorder()->state(), kal::audio::Looper::Playing);
    QCOMPARE(miniLab->screen().line1, std::string("Playing, looped"));

    const QImage shot = onScreen(window.get());
    save(shot, QStringLiteral("window-looper.png"));
    QVERIFY2(colourCount(shot) > 50, "a blank picture");
    // The looper's pill is lit, inside its rounded end.
    const QRectF pill = kal::ui::g_looperPill.rect;
    const QPointF inside(pill.left() + 8, pill.center().y());
    // The point is 8 units in from the pill's left edge on its centre line. Comparing rgb() leaves
    // alpha out.
    QCOMPARE(shot.pixelColor(inWindow(inside)).rgb(), g_accent.darker(170).rgb());

    // Two presses, then the looper must be Empty, so later pictures show no loop.
    miniLab->pressButton(26, true);
    miniLab->pressButton(26, true);
    settle();
    QCOMPARE(window->loopRecorder()->state(), kal::audio::Looper::Empty);
}

// Favourites first in the sound list, the keys layered with a second sound and transposed, a
// hard touch for the keys and a fixed one for the pads, each with its plot; the keyboard's
// display shows both sounds.
void ScreenshotTest::playingControls()
{
    Engine *engine = window->soundEngine();
    kal::instrument::PlayingSetup *setup = window->instrumentCore()->setup();
    // Remembered so the sound can be chosen again at the end.
    const int before = engine->currentSound();
    // Three favourites are set and 33 is chosen from them, followed by transpose, both touches,
    // the second sound and the layer split.
    for (int index : {33, 5, 0})
        engine->setFavourite(index, true);
    engine->selectFavourite(33);
    setup->setTranspose(5);
    setup->setTouch(false, {kal::instrument::TouchCurve::Hard, 100, 32, 127});
    setup->setTouch(true, {kal::instrument::TouchCurve::Fixed, 90, 32, 127});
    engine->selectSecondSound(48);
    setup->setSplit(kal::instrument::KeySplit::Layer);
    // Waits HomeDelayMs plus 300 ms before reading the display, whose second line must begin with
    // "+ " once two sounds are layered.
    QTest::qWait(int(kal::instrument::Instrument::HomeDelayMs) + 300);
    settle();
    QCOMPARE(miniLab->screen().line2.substr(0, 2), std::string("+ "));

    const QImage favourites = onScreen(window.get());
    save(favourites, QStringLiteral("window-favourites.png"));
    QVERIFY2(colourCount(favourites) > 50, "a blank picture");
    auto *tree = window->findChild<QTreeWidget *>(QStringLiteral("soundTree"));
    QVERIFY(tree);
    // The first top-level item must hold exactly the three favourites. The current item sits under
    // it because the sound was chosen through selectFavourite.
    QCOMPARE(tree->topLevelItem(0)->childCount(), 3);
    QCOMPARE(tree->currentItem()->parent(), tree->topLevelItem(0));

    auto *tabs = window->findChild<QTabWidget *>(QStringLiteral("panelTabs"));
    auto *panel = window->findChild<QWidget *>(QStringLiteral("playingPanel"));
    QVERIFY(tabs && panel);
    // The playing panel is a tab and is on the picture only when current.
    tabs->setCurrentWidget(panel);
    settle();
    const QImage shot = onScreen(window.get());
    save(shot, QStringLiteral("window-playing.png"));
    QVERIFY2(colourCount(shot) > 50, "a blank picture");
    // The pictures after this one show the window as it was.
    tabs->setCurrentIndex(0);
    setup->setSplit(kal::instrument::KeySplit::Off);
    setup->setTranspose(0);
    // An empty Touch sets each curve back to a default-constructed value.
    setup->setTouch(false, {});
    setup->setTouch(true, {});
    for (int index : {33, 5, 0})
        engine->setFavourite(index, false);
    engine->selectSound(before);
}

void ScreenshotTest::aboutBox()
{
    QAction *about = nullptr;
    // Searches the items of every menu in the bar by text, accelerator marker included; bar
    // entries without a submenu are skipped.
    for (QAction *menu : window->menuBar()->actions()) {
        if (!menu->menu())
            continue;
        for (QAction *action : menu->menu()->actions()) {
            if (action->text() == QLatin1String("&About Kalimbrosia"))
                about = action;
        }
    }
    QVERIFY(about);

    QImage shot;
    QSize boxSize;
    bool closed = false;
    // Queued before trigger(), and QVERIFY(closed) right after trigger() requires it to have run
    // while trigger() was still running. It grabs the box once exposed, keeps its size in device
    // pixels, presses Escape and notes whether the box went away. With no visible box it returns,
    // and closed stays false.
    QTimer::singleShot(0, this, [&] {
        QMessageBox *box = nullptr;
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *found = qobject_cast<QMessageBox *>(widget); found && found->isVisible())
                box = found;
        }
        if (!box)
            return;
        if (QTest::qWaitForWindowExposed(box)) {
            QTest::qWait(300);
            shot = onScreen(box);
            boxSize = box->size() * box->devicePixelRatio();
        }
        QTest::keyClick(box, Qt::Key_Escape);
        closed = !box->isVisible();
    });
    about->trigger();
    QVERIFY(closed);
    QVERIFY(!shot.isNull());
    save(shot, QStringLiteral("about.png"));
    // The grab must be the box exactly. The 120 by 120 corner must hold more than 30 colours, as
    // an icon would.
    QCOMPARE(shot.size(), boxSize);
    QVERIFY2(colourCount(shot) > 50, "a blank picture");
    // The icon fills the top left corner.
    QVERIFY2(colourCount(shot.copy(0, 0, 120, 120)) > 30, "no icon");
}

void ScreenshotTest::updateOffer()
{
    // The start-up check went out 3 s after the start, and found nothing to show.
    QTRY_COMPARE_WITH_TIMEOUT(releases.requests().size(), 1, 15000);
    QCOMPARE(releases.requests().constFirst().path, QStringLiteral("/files/latest.json"));
    // The request time minus startedAt must be at least 3000 ms, and the difference is printed on
    // failure.
    QVERIFY2(releases.requests().constFirst().at - startedAt >= 3000,
             qPrintable(QString::number(releases.requests().constFirst().at - startedAt)));
    // No dialog may be open, since the first answer named no newer version.
    QCOMPARE(QApplication::activeModalWidget(), nullptr);

    // The download named in the new answer is these bytes, with their size and digest given
    // alongside.
    const QByteArray program = "#!/bin/sh\n";
    releases.put(QStringLiteral("latest.json"),
                 kal::sim::releaseAnswer(
                     QStringLiteral("v0.0.3"),
                     QStringLiteral("## Highlights\n\n"
                                    "- Every download is checked against its published SHA-256 "
                                    "digest before it is installed.\n"
                                    "- The pads light up in the colours of their bank.\n"
                                    "- Faster start with large sound banks.\n\n"
                                    "Thanks to everyone who reported problems!"),
                     QStringLiteral("Kalimbrosia-0.0.3-x86_64.AppImage"),
                     releases.url(QStringLiteral("files/Kalimbrosia-0.0.3-x86_64.AppImage")),
                     program.size(), kal::sim::digestOf(program)));
    QAction *check = nullptr;
    for (QAction *menu : window->menuBar()->actions()) {
        // Entries with no submenu contribute an empty list.
        for (QAction *action : menu->menu() ? menu->menu()->actions() : QList<QAction *>()) {
            if (action->text() == QLatin1String("Check for &updates..."))
                check = action;
        }
    }
    QVERIFY(check);

    QImage shot;
    QString heading;
    QTimer watcher;
    watcher.setInterval(20);
    // Polls every 20 ms, since the offer appears only once the server's answer arrives. After a
    // picture is taken the guard returns early, so it acts once, and reject() closes the modal
    // dialog.
    connect(&watcher, &QTimer::timeout, this, [&] {
        auto *offer = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!offer || offer->objectName() != QLatin1String("updateOffer") || !shot.isNull())
            return;
        if (QTest::qWaitForWindowExposed(offer)) {
            QTest::qWait(300);
            shot = onScreen(offer);
        }
        heading = offer->findChild<QLabel *>(QStringLiteral("offerHeading"))->text();
        offer->reject();
    });
    watcher.start();
    check->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!shot.isNull(), 15000);
    QTRY_COMPARE(QApplication::activeModalWidget(), nullptr);
    watcher.stop();

    save(shot, QStringLiteral("update-offer.png"));
    // Compared as rich text, tags included.
    QCOMPARE(heading, QStringLiteral("<b>Kalimbrosia alpha 0.03</b> is available.<br>You have "
                                     "version alpha 0.02."));
    QVERIFY(shot.width() >= 520);
    QVERIFY2(colourCount(shot) > 20, "a blank picture");
    // Two requests: the start-up check and this one.
    QCOMPARE(releases.requests().size(), 2);
}

QImage ScreenshotTest::withMenuOpen(const QString &title)
{
    QMenu *menu = nullptr;
    QAction *entry = nullptr;
    // Matches the bar entry by exact text, accelerator marker included. If several match, the last
    // wins; no match gives a null image, which the callers check.
    for (QAction *action : window->menuBar()->actions()) {
        if (action->text() == title) {
            menu = action->menu();
            entry = action;
        }
    }
    if (!menu)
        return {};
    // Opened at the entry's lower-left corner in global coordinates, where a click on the bar
    // would open it.
    menu->popup(
        window->menuBar()->mapToGlobal(window->menuBar()->actionGeometry(entry).bottomLeft()));
    if (!QTest::qWaitForWindowExposed(menu))
        return {};
    QTest::qWait(300);
    // The menu is its own top-level window, so a grab of the main window would leave it out.
    // Instead the whole screen, window id 0, is grabbed over the union of the frame and the menu.
    const QRect area = window->frameGeometry().united(menu->geometry());
    const QImage shot = window->screen()
                            ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
                            .toImage()
                            .convertToFormat(QImage::Format_RGB32);
    // Hidden so the menu is not over later pictures.
    menu->hide();
    return shot;
}

void ScreenshotTest::dropOnWindow(const QString &path)
{
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    // Both events are sent straight to the window, so no drag passes through the X server. The
    // window must accept the enter event, as it would have to for a real drag to end in a drop.
    QDragEnterEvent enter(QPoint(200, 200), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(200, 200), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &drop);
}

// A keyboard of another make beside the MiniLab, chosen in the Keyboard menu.
void ScreenshotTest::keyboardMenu()
{
    system->addPlainKeyboard("Keystation 49 MK3", "Keystation 49 MK3 MIDI 1", 20);
    window->keyboardLink()->scan();
    settle();
    // Adding a second keyboard and scanning must leave the controller as the active model. The
    // second is then chosen by its two names joined with a colon.
    QCOMPARE(window->keyboardLink()->modelName(), QStringLiteral("MiniLab 3"));
    window->instrumentCore()->chooseKeyboard(
        QStringLiteral("Keystation 49 MK3:Keystation 49 MK3 MIDI 1"));
    settle();
    // The chosen plain keyboard must leave the link play-only.
    QVERIFY(window->keyboardLink()->isPlayOnly());
    const QImage shot = withMenuOpen(QStringLiteral("&Keyboard"));
    QVERIFY(!shot.isNull());
    save(shot, QStringLiteral("keyboard-menu.png"));
    QVERIFY2(colourCount(shot) > 50, "a blank picture");
    // An empty choice must return the link to the controller, which later tests need.
    window->instrumentCore()->chooseKeyboard(QString());
    settle();
    QCOMPARE(window->keyboardLink()->modelName(), QStringLiteral("MiniLab 3"));
}

// FluidR3_GM dropped on the window, then a file that is no bank: refused, the bank stays.
void ScreenshotTest::bankOpenedAndRefused()
{
    const QString fluid = QStringLiteral("/usr/share/sounds/sf2/FluidR3_GM.sf2");
    // The test needs this bank from the system's sound folder and is skipped without it.
    if (!QFile::exists(fluid))
        QSKIP("FluidR3_GM is not installed");
    const QString before = window->soundEngine()->bankPath();
    dropOnWindow(fluid);
    QTRY_COMPARE_WITH_TIMEOUT(window->soundEngine()->bankPath(), fluid, 20000);
    settle();
    QVERIFY(window->soundEngine()->synthesizer()->loadsSoundBySound());
    const QImage opened = withMenuOpen(QStringLiteral("&File"));
    QVERIFY(!opened.isNull());
    save(opened, QStringLiteral("bank-opened.png"));

    QTemporaryDir dir;
    // A file with the bank extension but plain text inside. It must get bytes written and be
    // closed before the drop, so it is complete on disk.
    const QString text = dir.filePath(QStringLiteral("Not a bank.sf2"));
    QFile file(text);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write("no bank here") > 0);
    file.close();
    QImage refused;
    QString message;
    // The message comes once the file has been tried, away from the window's thread.
    QTimer finder;
    // On the first visible message box, this stops the timer, takes the picture and text, and
    // presses Escape.
    connect(&finder, &QTimer::timeout, this, [&] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *box = qobject_cast<QMessageBox *>(widget);
            if (!box || !box->isVisible())
                continue;
            finder.stop();
            if (QTest::qWaitForWindowExposed(box)) {
                QTest::qWait(300);
                refused = onScreen(box);
                message = box->text();
            }
            QTest::keyClick(box, Qt::Key_Escape);
        }
    });
    finder.start(20);
    dropOnWindow(text);
    QTRY_VERIFY_WITH_TIMEOUT(!refused.isNull(), 20000);
    save(refused, QStringLiteral("bank-refused.png"));
    // The message must name the refused file at its start and the bank still in use at its end,
    // and the bank path must be unchanged.
    QVERIFY2(message.startsWith(QStringLiteral("Not a bank.sf2 is not a sound bank")),
             qPrintable(message));
    QVERIFY(message.endsWith(QStringLiteral("The sounds stay those of FluidR3_GM.sf2.")));
    QCOMPARE(window->soundEngine()->bankPath(), fluid);
    // The bank the other pictures show.
    window->openBank(before);
    // Waits up to 20 s for the reload.
    QTRY_COMPARE_WITH_TIMEOUT(window->soundEngine()->bankPath(), before, 20000);
}

void ScreenshotTest::translatedWindow_data()
{
    QTest::addColumn<QString>("language");
    // Each row runs translatedWindow once with its code, and the language stays chosen after the
    // row.
    QTest::newRow("Russian") << QStringLiteral("ru");
    QTest::newRow("Japanese") << QStringLiteral("ja");
    QTest::newRow("Chinese") << QStringLiteral("zh_CN");
}

void ScreenshotTest::translatedWindow()
{
    QFETCH(QString, language);
    // A character no font has: proves that missing glyphs are noticed at all.
    QCOMPARE(undrawable(QString(QChar(0xE000)), window->font()), QString(QChar(0xE000)));

    window->chooseLanguage(language);
    // The chosen language must be the current translation before the picture.
    QCOMPARE(Translation::current(), language);
    settle();
    const QImage shot = onScreen(window.get());
    save(shot, QStringLiteral("window-%1.png").arg(language));
    QCOMPARE(shot.size(), window->size() * window->devicePixelRatio());
    QVERIFY2(colourCount(shot) > 50, "a blank picture");

    QStringList problems;
    // Adds a line naming where the text was found, the characters without a glyph, and the whole
    // text. Collecting the problems lets one run report all of them.
    const auto check = [&](const QString &text, const QFont &font, const QString &where) {
        const QString missing = undrawable(text, font);
        if (!missing.isEmpty())
            problems
                << QStringLiteral("%1: no glyph for \"%2\" in \"%3\"").arg(where, missing, text);
    };
    // Titles are checked in the menu bar's font and items in their menu's font, since each is
    // drawn in its own.
    for (QAction *menu : window->menuBar()->actions()) {
        check(menu->text(), window->menuBar()->font(), QStringLiteral("menu bar"));
        for (QAction *action : menu->menu()->actions())
            check(action->text(), menu->menu()->font(), menu->text());
    }
    // Widget geometry is in logical pixels and the picture in device pixels, so each area is
    // scaled by this ratio before copying.
    const qreal ratio = window->devicePixelRatio();
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        const QString text = shownText(widget);
        // Hidden widgets are not on the picture.
        if (text.isEmpty() || !widget->isVisible())
            continue;
        check(text, widget->font(), widget->objectName());
        // Something is drawn where the text is, not an empty panel.
        const QRect area(widget->mapTo(window.get(), QPoint(0, 0)), widget->size());
        const QImage part = shot.copy(QRect(area.topLeft() * ratio, area.size() * ratio));
        QSet<QRgb> colours;
        // Unlike colourCount, this reads every pixel, since a text widget can be small.
        for (int y = 0; y < part.height(); ++y) {
            for (int x = 0; x < part.width(); ++x)
                colours.insert(part.pixel(x, y));
        }
        // Fewer than 4 distinct colours in the widget's area is reported as blank.
        if (colours.size() < 4)
            problems << QStringLiteral("%1: blank where \"%2\" should be")
                            .arg(widget->objectName(), text);
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

// The X server's display comes from the harness, which chose a free one.
int main(int argc, char **argv)
{
    // The harness writes the display number to the file display in KAL_XVFB_DIR. Without that file
    // the run ends with code 1 before any Qt object exists.
    QFile display(qEnvironmentVariable("KAL_XVFB_DIR") + QStringLiteral("/display"));
    if (!display.open(QIODevice::ReadOnly)) {
        qCritical("no X server: %s", qPrintable(display.fileName()));
        return 1;
    }
    // Both variables must be set before QApplication is built, because it picks the platform and
    // connects to the display when constructed.
    qputenv("DISPLAY", ":" + display.readAll().trimmed());
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication application(argc, argv);
    ScreenshotTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_screenshots.moc"
