// The whole instrument: the main window with its real engine on the test sound
// server and the TimGM6mb bank, played from a simulated MiniLab 3. What the
// player hears is read back from the null sink's monitor, what the synthesizer
// does from its voices and controllers. The steps run in order on one window,
// as a musician would use it.
#include "PulseHelpers.h"

#include "app/MainWindow.h"
#include "audio/ControlMap.h"
#include "audio/Engine.h"
#include "audio/Looper.h"
#include "audio/Synth.h"
#include "core/PlayedEvent.h"
#include "device/MiniLabDevice.h"
#include "ui/SurfaceGeometry.h"

#include "SimMidiSystem.h"
#include "VirtualMiniLab3.h"

#include "tests/support/TestSettings.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QLabel>
#include <QProcess>
#include <QSettings>
#include <QSlider>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <fluidsynth.h>

#include <array>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

using kal::audio::Engine;
using kal::sim::Rgb;
using kal::sim::VirtualKeyboard;

namespace {

const QString g_looking = QStringLiteral(
    "Looking for your MiniLab 3... Plug it in with its USB cable.");
const QString g_portAdvice = QStringLiteral(
    "The keyboard seems to be used by another program: close the other music "
    "software (Analog Lab, your DAW...) then click Reconnect.");

// The pads' own colours, bank A orange to red, bank B blue to cyan.
const std::array<const char *, 16> g_padColours = {
    "#ffa01f", "#ff921f", "#ff831f", "#ff751f", "#ff6720", "#ff5920", "#ff4a20", "#ff3c20",
    "#2f6bff", "#2d79ff", "#2a88ff", "#2896ff", "#26a5ff", "#24b3ff", "#21c2ff", "#1fd0ff"};

const QColor g_accent(0xFF, 0x8A, 0x1F);
const QColor g_whiteKey(0xF6, 0xF2, 0xEA);

// Nothing plays: below what any note or its tail leaves on the sink.
constexpr float g_silence = 0.001f;
// A note at velocity 100 through the default mix peaks far above this.
constexpr float g_heard = 0.02f;

// A light as the keyboard receives it: 7 bits per component.
Rgb lightOf(const QColor &color)
{
    return {color.red() / 2, color.green() / 2, color.blue() / 2};
}

struct Voice {
    int channel, key;
    bool on;
};

std::vector<Voice> voicesOf(const kal::audio::Synth *synth)
{
    std::array<fluid_voice_t *, 256> list{};
    fluid_synth_get_voicelist(synth->fluidSynth(), list.data(), int(list.size()), -1);
    std::vector<Voice> voices;
    for (fluid_voice_t *voice : list) {
        if (!voice)
            break;
        voices.push_back({fluid_voice_get_channel(voice), fluid_voice_get_key(voice),
                          fluid_voice_is_on(voice) != 0});
    }
    return voices;
}

bool sounding(const kal::audio::Synth *synth, int channel, int key)
{
    for (const Voice &voice : voicesOf(synth)) {
        if (voice.channel == channel && voice.key == key && voice.on)
            return true;
    }
    return false;
}

int heldVoices(const kal::audio::Synth *synth)
{
    int held = 0;
    for (const Voice &voice : voicesOf(synth))
        held += voice.on ? 1 : 0;
    return held;
}

int controllerOf(const kal::audio::Synth *synth, int channel, int controller)
{
    int value = -1;
    fluid_synth_get_cc(synth->fluidSynth(), channel, controller, &value);
    return value;
}

int pitchBendOf(const kal::audio::Synth *synth)
{
    int value = -1;
    fluid_synth_get_pitch_bend(synth->fluidSynth(), 0, &value);
    return value;
}

int programOf(const kal::audio::Synth *synth, int channel)
{
    int font = 0, bank = 0, program = -1;
    fluid_synth_get_program(synth->fluidSynth(), channel, &font, &bank, &program);
    return program;
}

QString line(const std::string &text)
{
    return QString::fromStdString(text);
}

// Lets the window's event loop run for `ms`, waking for every event as the program does
// (QTest::qWait sleeps between its turns, which would delay what arrives).
void runFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(std::max(ms, 0), &loop, &QEventLoop::quit);
    loop.exec();
}

// One event of a MIDI file as mido reads it: track, tick, kind and up to three numbers.
struct FileEvent {
    int track = 0;
    qint64 tick = 0;
    QString kind;
    QList<int> values;
};

// The largest magnitude of a stereo 16-bit render between two times.
// What the fluidsynth program plays of a MIDI file with `bank`: 16-bit stereo at 48 kHz, empty
// with the reason when it failed.
QByteArray renderedByFluidsynth(const QString &bank, const QString &midi, QString *error)
{
    const QString raw = midi + QStringLiteral(".raw");
    QProcess player;
    player.start(QStringLiteral("fluidsynth"),
                 {QStringLiteral("-ni"), QStringLiteral("-g"), QStringLiteral("1"),
                  QStringLiteral("-r"), QStringLiteral("48000"), QStringLiteral("-T"),
                  QStringLiteral("raw"), QStringLiteral("-O"), QStringLiteral("s16"),
                  QStringLiteral("-F"), raw, bank, midi});
    if (!player.waitForFinished(60000) || player.exitCode() != 0) {
        *error = QString::fromLocal8Bit(player.readAllStandardError());
        return {};
    }
    QFile file(raw);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return {};
    }
    return file.readAll();
}

double renderPeak(const QByteArray &raw, double from, double to)
{
    const auto *samples = reinterpret_cast<const qint16 *>(raw.constData());
    const qsizetype frames = raw.size() / 4;
    const qsizetype first = std::clamp<qsizetype>(qsizetype(from * 48000), 0, frames);
    const qsizetype last = std::clamp<qsizetype>(qsizetype(to * 48000), 0, frames);
    int peak = 0;
    for (qsizetype i = first * 2; i < last * 2; ++i)
        peak = std::max(peak, std::abs(int(samples[i])));
    return peak / 32768.0;
}

} // namespace

class EndToEndTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void keyboardConnectsToHomeScreen();
    void keyIsHeardAndLit();
    void padNineSoundsSideStick();
    void encoderWalksSoundsAndClickJumpsFamilies();
    void controlsSetLevels_data();
    void controlsSetLevels();
    void valueScreenReturnsHome();
    void loopIsHeardAgainUntilStop();
    void savedLoopReadsBackAndLoadsAgain();
    void savedTakeReadsBackAndSounds();
    void unplugSilencesHeldNotes();
    void portInUseIsExplained();

private:
    void settle();
    VirtualKeyboard::Screen screen() const { return miniLab->screen(); }
    QString status() const;
    QColor keyOnView(int note) const;
    const kal::audio::Synth *synth() const { return engine()->synthesizer(); }
    Engine *engine() const { return window->soundEngine(); }
    template <class W>
    W *child(const char *name) const
    {
        return window->findChild<W *>(QLatin1String(name));
    }

    QTemporaryDir settingsDir;
    std::shared_ptr<kal::sim::SimMidiSystem> system;
    kal::sim::VirtualMiniLab3 *miniLab = nullptr;
    std::unique_ptr<MainWindow> window;
    QString home1, home2; // the home screen of the current sound
};

void EndToEndTest::initTestCase()
{
    QVERIFY(settingsDir.isValid());
    QVERIFY2(!qEnvironmentVariableIsEmpty("PULSE_SERVER"), "runs on the test sound server");
    QVERIFY(qEnvironmentVariable("KALIMBROSIA_SOUNDS").endsWith(QLatin1String("TimGM6mb.sf2")));
    QStandardPaths::setTestModeEnabled(true);
    kal::test::useSettingsFolder(settingsDir.path());
    QSettings().clear();
    // The updater has tests of its own; this one never asks the release service.
    QSettings().setValue(QStringLiteral("update/autoCheck"), false);

    system = std::make_shared<kal::sim::SimMidiSystem>();
    miniLab = &system->addMiniLab3(24);
    window = std::make_unique<MainWindow>(system);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    window->startDevice();
    QTRY_COMPARE_WITH_TIMEOUT(engine()->state(), Engine::Ready, 15000);
    settle();
}

void EndToEndTest::cleanupTestCase()
{
    window.reset();
}

void EndToEndTest::settle()
{
    system->waitDelivered();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

QString EndToEndTest::status() const
{
    return child<QLabel>("connectionLabel")->text();
}

// The colour in the middle of a key's upper part, as the view paints it now.
QColor EndToEndTest::keyOnView(int note) const
{
    auto *view = child<QWidget>("surfaceView");
    const QImage image = view->grab().toImage();
    const kal::ui::CanvasFit fit = kal::ui::fitCanvas(QSizeF(view->size()));
    // The window starts at C3 and only notes from C3 to C5 are played here.
    for (const kal::ui::KeyShape &key : kal::ui::keyboardLayout(48)) {
        if (key.note != note)
            continue;
        const QPointF at = fit.toWidget(QPointF(key.rect.center().x(), key.rect.top() + 40))
                           * image.devicePixelRatio();
        return image.pixelColor(at.toPoint());
    }
    return {};
}

void EndToEndTest::keyboardConnectsToHomeScreen()
{
    QVERIFY(window->keyboardLink()->isConnected());
    QVERIFY(status().startsWith(QLatin1String("MiniLab 3 connected. Firmware ")));
    QCOMPARE(engine()->bankPath(), QStringLiteral("/usr/share/sounds/sf2/TimGM6mb.sf2"));
    QCOMPARE(engine()->sounds().size(), size_t(128));
    QCOMPARE(engine()->currentSound(), 0);

    home1 = QStringLiteral("Pianos 1");
    home2 = QStringLiteral("Piano 1");
    QCOMPARE(line(screen().line1), home1);
    QCOMPARE(line(screen().line2), home2);
    QVERIFY(!screen().valueScreen);
    QVERIFY(miniLab->displayTaken());
    for (int pad = 0; pad < 16; ++pad)
        QCOMPARE(miniLab->padLight(pad), lightOf(QColor(QLatin1String(g_padColours[size_t(pad)]))));

    // The panel lists the whole bank by family, the first sound chosen.
    auto *tree = child<QTreeWidget>("soundTree");
    int listed = 0;
    for (int f = 0; f < tree->topLevelItemCount(); ++f)
        listed += tree->topLevelItem(f)->childCount();
    QCOMPARE(listed, 128);
    QCOMPARE(tree->topLevelItemCount(), 16);
    QCOMPARE(child<QLabel>("titleLabel")->text(), home2);
}

void EndToEndTest::keyIsHeardAndLit()
{
    QCOMPARE(keyOnView(60), g_whiteKey);
    kal::test::MonitorRecorder recorder;
    QVERIFY(recorder.isOpen());
    const float quiet = recorder.peak(200);
    QVERIFY2(quiet >= 0 && quiet < g_silence, qPrintable(QString::number(quiet)));

    miniLab->pressKey(60, 100);
    settle();
    QVERIFY(sounding(synth(), 0, 60));
    QCOMPARE(keyOnView(60), g_accent);
    const float loud = recorder.peak(400);
    qInfo("key 60: peak %.4f over silence %.6f", double(loud), double(quiet));
    QVERIFY2(loud > g_heard, qPrintable(QString::number(loud)));

    miniLab->releaseKey(60);
    settle();
    QVERIFY(!sounding(synth(), 0, 60));
    QCOMPARE(keyOnView(60), g_whiteKey);
}

void EndToEndTest::padNineSoundsSideStick()
{
    miniLab->setPadBank(1);
    settle();
    QCOMPARE(line(screen().line2), QStringLiteral("Bank B: extras"));

    kal::test::MonitorRecorder recorder;
    QVERIFY(recorder.isOpen());
    miniLab->hitPad(8, 100);
    settle();
    QVERIFY(sounding(synth(), 9, 37));
    QCOMPARE(line(screen().line1), QStringLiteral("Side stick"));
    QCOMPARE(line(screen().line2), QStringLiteral("Pad 9, vel. 100"));
    QCOMPARE(miniLab->padLight(8), (Rgb{127, 127, 127}));
    const float loud = recorder.peak(300);
    qInfo("pad 9: peak %.4f", double(loud));
    QVERIFY2(loud > g_heard, qPrintable(QString::number(loud)));

    miniLab->releasePad(8);
    settle();
    QCOMPARE(miniLab->padLight(8), lightOf(QColor(QLatin1String(g_padColours[8]))));
}

void EndToEndTest::encoderWalksSoundsAndClickJumpsFamilies()
{
    auto *tree = child<QTreeWidget>("soundTree");
    const auto followed = [&](int index, const QString &line1, const QString &name, int program) {
        QTRY_COMPARE(engine()->currentSound(), index);
        settle();
        QCOMPARE(line(screen().line1), line1);
        QCOMPARE(line(screen().line2), name);
        QVERIFY(!screen().valueScreen);
        QCOMPARE(child<QLabel>("titleLabel")->text(), name);
        QVERIFY(tree->currentItem());
        QCOMPARE(tree->currentItem()->data(0, Qt::UserRole).toInt(), index);
        QCOMPARE(QSettings().value(QStringLiteral("sound/bank")).toInt(), 0);
        QCOMPARE(QSettings().value(QStringLiteral("sound/program")).toInt(), program);
        QCOMPARE(programOf(synth(), 0), program);
    };

    miniLab->turnEncoder(1);
    followed(1, QStringLiteral("Pianos 2"), QStringLiteral("Piano 2"), 1);

    // Back past the first sound wraps to the last.
    miniLab->turnEncoder(-1);
    followed(0, QStringLiteral("Pianos 1"), QStringLiteral("Piano 1"), 0);
    // A second click the same way within the encoder's 69 ms pacing window only accumulates.
    QTest::qWait(100);
    miniLab->turnEncoder(-1);
    const std::string last = engine()->sounds().back().name;
    followed(127, QStringLiteral("Sound FX 128"), line(last), 127);

    // The click jumps to the first sound of the next family, from the last back to the first.
    miniLab->clickEncoder(true);
    miniLab->clickEncoder(false);
    followed(0, QStringLiteral("Pianos 1"), QStringLiteral("Piano 1"), 0);
    miniLab->clickEncoder(true);
    miniLab->clickEncoder(false);
    followed(8, QStringLiteral("Chrom. perc. 9"), QStringLiteral("Celesta"), 8);
    home1 = QStringLiteral("Chrom. perc. 9");
    home2 = QStringLiteral("Celesta");
}

void EndToEndTest::controlsSetLevels_data()
{
    QTest::addColumn<bool>("fader");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("key");
    // Where the synthesizer shows it: channel and controller, none for the master gain.
    QTest::addColumn<QList<int>>("channels");
    QTest::addColumn<int>("controller");

    QTest::newRow("fader 1 master")
        << true << 0 << 127 << int(Engine::Master) << QStringLiteral("Volume")
        << QStringLiteral("master") << QList<int>() << -1;
    QTest::newRow("fader 2 reverb")
        << true << 1 << 127 << int(Engine::Reverb) << QStringLiteral("Reverb")
        << QStringLiteral("reverb") << QList<int>{0, 9} << 91;
    QTest::newRow("fader 3 chorus")
        << true << 2 << 70 << int(Engine::Chorus) << QStringLiteral("Chorus")
        << QStringLiteral("chorus") << QList<int>{0} << 93;
    QTest::newRow("fader 4 drums")
        << true << 3 << 64 << int(Engine::Drums) << QStringLiteral("Drums")
        << QStringLiteral("drums") << QList<int>{9} << 7;
    QTest::newRow("knob 1 keys volume")
        << false << 0 << 80 << int(Engine::KeysVolume) << QStringLiteral("Keys volume")
        << QStringLiteral("keysVolume") << QList<int>{0} << 7;
    QTest::newRow("knob 2 keys pan")
        << false << 1 << 20 << int(Engine::KeysPan) << QStringLiteral("Keys pan")
        << QStringLiteral("keysPan") << QList<int>{0} << 10;
}

void EndToEndTest::controlsSetLevels()
{
    QFETCH(bool, fader);
    QFETCH(int, index);
    QFETCH(int, value);
    QFETCH(int, level);
    QFETCH(QString, name);
    QFETCH(QString, key);
    QFETCH(QList<int>, channels);
    QFETCH(int, controller);

    if (fader)
        miniLab->moveFader(index, value);
    else
        miniLab->turnKnob(index, value);
    settle();

    QCOMPARE(engine()->level(Engine::Level(level)), value);
    QCOMPARE(QSettings().value(QStringLiteral("sound/") + key).toInt(), value);
    if (controller < 0)
        QCOMPARE(synth()->gain(), float(value) * 0.9f / 127.0f);
    for (int channel : channels)
        QCOMPARE(controllerOf(synth(), channel, controller), value);
    if (fader) {
        auto *slider = child<QSlider>(qPrintable(QStringLiteral("slider%1").arg(index)));
        QVERIFY(slider);
        QCOMPARE(slider->value(), value);
    }

    const VirtualKeyboard::Screen shown = screen();
    QVERIFY(shown.valueScreen);
    QCOMPARE(shown.valueKind, fader ? 2 : 1);
    QCOMPARE(shown.value, value);
    QCOMPARE(line(shown.line1), name);
    QCOMPARE(line(shown.line2), QString::number(value));
}

void EndToEndTest::valueScreenReturnsHome()
{
    // Knob 6's value screen (the release) gives way to the home screen by itself.
    miniLab->turnKnob(5, 99);
    settle();
    QVERIFY(screen().valueScreen);
    QCOMPARE(line(screen().line1), QStringLiteral("Release"));
    QTRY_VERIFY_WITH_TIMEOUT(!screen().valueScreen, 8000);
    QCOMPARE(line(screen().line1), home1);
    QCOMPARE(line(screen().line2), home2);
    // Back to the sound's own release, so that what follows fades as it should.
    miniLab->turnKnob(5, 64);
    settle();
    QCOMPARE(engine()->level(Engine::Release), 64);
}

void EndToEndTest::loopIsHeardAgainUntilStop()
{
    using kal::audio::Looper;
    const int loopKeys = kal::audio::controls::g_loopChannels[0].keys;
    Looper *looper = window->loopRecorder();
    kal::test::MonitorRecorder quiet;
    QVERIFY(quiet.isOpen());
    float before = 1;
    for (int tries = 0; tries < 60 && before >= g_silence; ++tries)
        before = quiet.peak(100);

    // A two-second loop: one note early in it.
    miniLab->pressButton(27, true);
    settle();
    QCOMPARE(looper->state(), Looper::Recording);
    QCOMPARE(line(screen().line1), QStringLiteral("Rec 0 s"));
    QCOMPARE(line(screen().line2), QStringLiteral("Record"));
    runFor(200);
    miniLab->pressKey(72, 110);
    runFor(250);
    miniLab->releaseKey(72);
    runFor(1550);
    miniLab->pressButton(25, true);
    settle();
    QElapsedTimer sinceClose;
    sinceClose.start();
    QCOMPARE(looper->state(), Looper::Playing);
    QCOMPARE(line(screen().line1), QStringLiteral("Playing, looped"));
    QCOMPARE(line(screen().line2), QStringLiteral("Play"));
    const int loopMs = int(looper->lengthNs() / 1'000'000);
    QVERIFY2(loopMs > 1900 && loopMs < 2300, qPrintable(QString::number(loopMs)));

    // The second pass: quiet before its note, the note heard from the loop's own channel.
    // The loop is followed on its own clock, the rendered samples: on a loaded machine the
    // sound may run behind the wall clock, and the loop with it.
    const auto position = [looper] {
        return looper->positionNs(kal::core::monotonicNs()) / 1'000'000;
    };
    QElapsedTimer waiting;
    waiting.start();
    while (position() < loopMs - 400 && waiting.elapsed() < 10000)
        runFor(5);
    kal::test::MonitorRecorder recorder;
    QVERIFY(recorder.isOpen());
    QElapsedTimer sinceRecording;
    sinceRecording.start();
    qint64 wrappedAt = -1;
    bool voiced = false;
    while (sinceRecording.elapsed() < 10000) {
        const qint64 now = position();
        if (wrappedAt < 0 && now < loopMs / 2)
            wrappedAt = sinceRecording.elapsed();
        if (wrappedAt >= 0) {
            voiced = voiced || sounding(synth(), loopKeys, 72);
            if (now > 700)
                break;
        }
        runFor(5);
    }
    QVERIFY(wrappedAt >= 0);
    // The note starts 200 ms into the pass.
    const float lull = recorder.peak(int(wrappedAt) + 100);
    const float loud = recorder.peak(int(sinceRecording.elapsed() - wrappedAt));
    qInfo("loop, second pass: peak %.4f after %.4f", double(loud), double(lull));
    QVERIFY(voiced);
    QVERIFY2(loud > g_heard && loud > 3 * lull,
             qPrintable(QStringLiteral("%1 %2").arg(loud).arg(lull)));
    QVERIFY(!sounding(synth(), 0, 72));
    // What the display said goes home by itself.
    QTRY_COMPARE_WITH_TIMEOUT(line(screen().line1), home1, 4000);

    miniLab->pressButton(26, true);
    settle();
    QCOMPARE(looper->state(), Looper::Stopped);
    QCOMPARE(line(screen().line1), QStringLiteral("Stopped"));
    QCOMPARE(heldVoices(synth()), 0);
    // The tails fade, and no pass comes back.
    kal::test::MonitorRecorder after;
    QVERIFY(after.isOpen());
    // Half a second below the threshold: a gap in a late-rendered tail is shorter.
    int silentBlocks = 0;
    for (int tries = 0; tries < 100 && silentBlocks < 5; ++tries)
        silentBlocks = after.peak(100) < g_silence ? silentBlocks + 1 : 0;
    QCOMPARE(silentBlocks, 5);
    const float silent = after.peak(2500);
    QVERIFY2(silent >= 0 && silent < g_silence, qPrintable(QString::number(silent)));

    miniLab->pressButton(26, true);
    miniLab->pressButton(26, true);
    settle();
    QCOMPARE(looper->state(), Looper::Empty);
    QCOMPARE(line(screen().line1), QStringLiteral("Loop cleared"));
}

// A loop recorded from the keyboard, saved as a MIDI file, read back by mido and played by the
// fluidsynth program; loaded again, it is the same loop.
void EndToEndTest::savedLoopReadsBackAndLoadsAgain()
{
    kal::audio::Looper *looper = window->loopRecorder();
    const kal::audio::Sound sound = engine()->sounds()[size_t(engine()->currentSound())];
    miniLab->pressButton(27, true);
    settle();
    QCOMPARE(looper->state(), kal::audio::Looper::Recording);
    runFor(200);
    miniLab->pressKey(72, 100);
    runFor(300);
    miniLab->releaseKey(72);
    runFor(500);
    miniLab->pressButton(27, true);
    settle();
    QCOMPARE(looper->state(), kal::audio::Looper::Playing);
    miniLab->pressButton(26, true);
    settle();
    const int64_t length = looper->lengthNs();

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("loop.mid"));
    QString error;
    QVERIFY2(window->saveLoop(path, &error), qPrintable(error));
    QProcess mido;
    mido.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(KAL_READ_MIDI), path});
    QVERIFY(mido.waitForFinished(30000));
    QVERIFY2(mido.exitCode() == 0, mido.readAllStandardError().constData());
    const QList<QByteArray> lines = mido.readAllStandardOutput().trimmed().split('\n');
    QCOMPARE(lines.value(0), QByteArray("file 1 480 2"));
    QVERIFY(lines.contains(QByteArray("0 0 tempo 500000")));
    QVERIFY(lines.contains(QByteArray("1 0 program 0 ") + QByteArray::number(sound.program)));
    qint64 on = -1, off = -1;
    for (const QByteArray &line : lines) {
        const QList<QByteArray> parts = line.split(' ');
        if (parts.size() == 6 && parts[0] == "1" && parts[3] == "0" && parts[4] == "72")
            (parts[2] == "note_on" ? on : off) = parts[1].toLongLong();
    }
    // The key from about 200 to 500 ms into the loop, at 960 ticks a second.
    QVERIFY2(on > 100 && on < 400 && off > on + 150 && off < length * 960 / 1'000'000'000,
             qPrintable(QStringLiteral("%1 %2").arg(on).arg(off)));

    const QByteArray samples = renderedByFluidsynth(engine()->bankPath(), path, &error);
    QVERIFY2(!samples.isEmpty(), qPrintable(error));
    const double at = double(on) / 960.0;
    const double onset = renderPeak(samples, at, at + 0.1);
    qInfo("loop file rendered: key at %.3f s, peak %.4f", at, onset);
    QVERIFY(onset > 0.02);

    // Cleared, then loaded from the file: the same loop, stopped.
    miniLab->pressButton(26, true);
    miniLab->pressButton(26, true);
    settle();
    QCOMPARE(looper->state(), kal::audio::Looper::Empty);
    QVERIFY2(window->loadLoop(path, &error), qPrintable(error));
    QCOMPARE(looper->state(), kal::audio::Looper::Stopped);
    QCOMPARE(looper->layers(), 1);
    QVERIFY(qAbs(looper->lengthNs() - length) <= 1'000'000);
    miniLab->pressButton(26, true);
    miniLab->pressButton(26, true);
    settle();
}

// A take played from the keyboard, saved, read back by mido and played by the fluidsynth
// program: every event at its time within one tick (at 120 a quarter, 960 ticks a second).
void EndToEndTest::savedTakeReadsBackAndSounds()
{
    // The silence that ends the take before.
    runFor(10'500);
    const kal::audio::Sound opening = engine()->sounds()[size_t(engine()->currentSound())];
    const kal::audio::Sound next = engine()->sounds()[size_t(engine()->currentSound() + 1)];
    const kal::audio::Sound kit = engine()->drumKits()[size_t(engine()->currentKit())];

    // What the keyboard sends, on its own thread at these moments (ms), with its times.
    struct Step {
        int ms;
        std::function<void(VirtualKeyboard &)> play;
    };
    // clang-format off
    const std::vector<Step> steps = {
        {0, [](VirtualKeyboard &k) { k.pressKey(60, 100); }},
        {150, [](VirtualKeyboard &k) { k.hitPad(0, 90); }},
        {200, [](VirtualKeyboard &k) { k.releaseKey(60); }},
        {300, [](VirtualKeyboard &k) { k.releasePad(0); }},
        {900, [](VirtualKeyboard &k) { k.send(0, {0xB0, 64, 127}); }},
        {1000, [](VirtualKeyboard &k) { k.pressKey(64, 80); }},
        {1150, [](VirtualKeyboard &k) { k.releaseKey(64); }},
        {1250, [](VirtualKeyboard &k) { k.pitchBend(4096); }},
        {1300, [](VirtualKeyboard &k) { k.send(0, {0xB0, 1, 64}); }},
        {1350, [](VirtualKeyboard &k) { k.pitchBend(0); }},
        {1400, [](VirtualKeyboard &k) { k.send(0, {0xB0, 1, 0}); }},
        {1450, [](VirtualKeyboard &k) { k.send(0, {0xB0, 64, 0}); }},
        {1600, [](VirtualKeyboard &k) { k.turnEncoder(1); }},
        {2200, [](VirtualKeyboard &k) { k.pressKey(67, 110); }},
        {2350, [](VirtualKeyboard &k) { k.releaseKey(67); }},
    };
    // clang-format on
    auto sent = std::make_shared<std::vector<qint64>>(steps.size());
    // When each message reached the program: the stamp the link gave it on arrival, which is
    // the time the take records (the window may handle it later under load).
    std::vector<qint64> arrived;
    const QMetaObject::Connection logging = connect(
        window->keyboardLink(), &kal::device::MiniLabDevice::midiLogged, this,
        [&arrived](const kal::device::MidiLogEntry &entry) {
            if (entry.incoming)
                arrived.push_back(entry.timeNs);
        });
    miniLab->run([steps, sent](VirtualKeyboard &keys) {
        const auto start = std::chrono::steady_clock::now();
        for (size_t i = 0; i < steps.size(); ++i) {
            std::this_thread::sleep_until(start + std::chrono::milliseconds(steps[i].ms));
            (*sent)[i] = kal::core::monotonicNs();
            steps[i].play(keys);
        }
    });
    runFor(2600);
    miniLab->waitIdle();
    settle();
    disconnect(logging);
    QCOMPARE(arrived.size(), steps.size());
    // Times are kept as the program received them; how late that was is the machine's load.
    qint64 latest = 0;
    for (size_t i = 0; i < steps.size(); ++i)
        latest = std::max(latest, (arrived[i] - arrived[0]) - ((*sent)[i] - (*sent)[0]));
    qInfo("take: arrivals at most %.2f ms later than sent, relative to the first",
          double(latest) / 1e6);
    QVERIFY(latest < 250'000'000);
    const auto tick = [&arrived](size_t step) {
        return qint64(std::llround(double(arrived[step] - arrived[0]) * 960.0 / 1e9));
    };

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("take.mid"));
    QString error;
    QVERIFY2(window->saveRecording(true, path, &error), qPrintable(error));

    QProcess mido;
    // Debian's own interpreter, the one python3-mido installs into.
    mido.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(KAL_READ_MIDI), path});
    QVERIFY(mido.waitForFinished(30000));
    QVERIFY2(mido.exitCode() == 0, mido.readAllStandardError().constData());
    const QList<QByteArray> lines = mido.readAllStandardOutput().trimmed().split('\n');
    QCOMPARE(lines.value(0), QByteArray("file 1 480 3"));
    QList<FileEvent> read;
    for (const QByteArray &text : lines.mid(1)) {
        const QList<QByteArray> parts = text.split(' ');
        FileEvent e{parts[0].toInt(), parts[1].toLongLong(), QString::fromLatin1(parts[2]), {}};
        for (const QByteArray &value : parts.mid(3))
            e.values << value.toInt();
        read << e;
    }

    // Expected: what was played, the sounds at the start and at the change.
    QList<FileEvent> expected = {
        {0, 0, QStringLiteral("tempo"), {500000}},
        {1, 0, QStringLiteral("control"), {0, 0, opening.bank}},
        {1, 0, QStringLiteral("control"), {0, 32, 0}},
        {1, 0, QStringLiteral("program"), {0, opening.program}},
        {1, tick(0), QStringLiteral("note_on"), {0, 60, 100}},
        {1, tick(2), QStringLiteral("note_off"), {0, 60, 0}},
        {1, tick(4), QStringLiteral("control"), {0, 64, 127}},
        {1, tick(5), QStringLiteral("note_on"), {0, 64, 80}},
        {1, tick(6), QStringLiteral("note_off"), {0, 64, 0}},
        {1, tick(7), QStringLiteral("pitch"), {0, 4096}},
        {1, tick(8), QStringLiteral("control"), {0, 1, 64}},
        {1, tick(9), QStringLiteral("pitch"), {0, 0}},
        {1, tick(10), QStringLiteral("control"), {0, 1, 0}},
        {1, tick(11), QStringLiteral("control"), {0, 64, 0}},
        // The encoder's sound change: its time is when the paced step was taken.
        {1, -1, QStringLiteral("control"), {0, 0, next.bank}},
        {1, -1, QStringLiteral("control"), {0, 32, 0}},
        {1, -1, QStringLiteral("program"), {0, next.program}},
        {1, tick(13), QStringLiteral("note_on"), {0, 67, 110}},
        {1, tick(14), QStringLiteral("note_off"), {0, 67, 0}},
        {2, 0, QStringLiteral("control"), {9, 0, kit.bank - 128}},
        {2, 0, QStringLiteral("control"), {9, 32, 0}},
        {2, 0, QStringLiteral("program"), {9, kit.program}},
        {2, tick(1), QStringLiteral("note_on"), {9, 36, 90}},
        {2, tick(3), QStringLiteral("note_off"), {9, 36, 0}},
    };
    QCOMPARE(read.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        const FileEvent &want = expected[i];
        const FileEvent &got = read[i];
        const QString where = QStringLiteral("event %1: %2 at %3, expected %4 at %5")
                                  .arg(i)
                                  .arg(got.kind)
                                  .arg(got.tick)
                                  .arg(want.kind)
                                  .arg(want.tick);
        QVERIFY2(got.track == want.track && got.kind == want.kind && got.values == want.values,
                 qPrintable(where));
        if (want.tick >= 0)
            QVERIFY2(qAbs(got.tick - want.tick) <= 1, qPrintable(where));
        else
            QVERIFY2(got.tick >= tick(12) && got.tick <= tick(13), qPrintable(where));
    }

    // Played by the fluidsynth program with the same bank: sound, and each key at its time.
    const QByteArray rendered = renderedByFluidsynth(engine()->bankPath(), path, &error);
    QVERIFY2(!rendered.isEmpty(), qPrintable(error));
    QVERIFY(rendered.size() > 48000 * 4 * 2);
    const double overall = renderPeak(rendered, 0, 10);
    qInfo("fluidsynth render: %.2f s, peak %.4f", double(rendered.size()) / (48000 * 4), overall);
    QVERIFY(overall > 0.05);
    for (size_t step : {size_t(0), size_t(5), size_t(13)}) {
        const double at = double(tick(step)) / 960.0;
        const double before = renderPeak(rendered, at - 0.15, at - 0.02);
        const double onset = renderPeak(rendered, at, at + 0.1);
        qInfo("key at %.3f s: %.4f after %.4f", at, onset, before);
        QVERIFY2(onset > 0.02 && onset > 3 * before, qPrintable(QString::number(at)));
    }
    // The encoder moved the keys one sound on.
    home1 = QStringLiteral("Chrom. perc. %1").arg(engine()->currentSound() + 1);
    home2 = QString::fromStdString(next.name);
}

void EndToEndTest::unplugSilencesHeldNotes()
{
    miniLab->send(0, {0xB0, 64, 127}); // sustain pedal down
    for (int note : {48, 60, 64, 67})
        miniLab->pressKey(note, 110);
    miniLab->hitPad(8, 90);
    miniLab->turnKnob(0, 70); // keys volume and pan, set on purpose
    miniLab->turnKnob(1, 30);
    miniLab->pitchBend(8000);         // the strip bent up as the cable goes
    miniLab->send(0, {0xB0, 1, 100}); // and the modulation strip up
    settle();
    for (int note : {48, 60, 64, 67})
        QVERIFY(sounding(synth(), 0, note));
    QVERIFY(pitchBendOf(synth()) > 8192);
    QCOMPARE(controllerOf(synth(), 0, 1), 100);
    QCOMPARE(keyOnView(64), g_accent);

    miniLab->unplug();
    // The link finds out at its next scan.
    QTRY_VERIFY_WITH_TIMEOUT(!window->keyboardLink()->isConnected(), 5000);
    QCOMPARE(heldVoices(synth()), 0);
    // The strip's return to the middle never arrives; the keys must not stay out of tune.
    QCOMPARE(pitchBendOf(synth()), 8192);
    QCOMPARE(controllerOf(synth(), 0, 1), 0);
    QCOMPARE(controllerOf(synth(), 0, 7), 70);
    QCOMPARE(controllerOf(synth(), 0, 10), 30);
    QCOMPARE(status(), g_looking);
    // Dimmed like every key now, held no more.
    QCOMPARE(keyOnView(64), keyOnView(62));
    QVERIFY(keyOnView(64) != g_whiteKey);

    // The tails die away and the sink falls silent.
    kal::test::MonitorRecorder recorder;
    QVERIFY(recorder.isOpen());
    float peak = 1;
    for (int tries = 0; tries < 60 && peak >= g_silence; ++tries)
        peak = recorder.peak(100);
    QVERIFY2(peak >= 0 && peak < g_silence, qPrintable(QString::number(peak)));
}

void EndToEndTest::portInUseIsExplained()
{
    // Let an overdue periodic search run first, so that the next one is 1.5 s away.
    settle();
    system->failNextInputOpen("MidiInAlsa::openPort: ALSA error making port connection.");
    miniLab->plug(24);
    window->keyboardLink()->scan();
    settle();
    QVERIFY(!window->keyboardLink()->isConnected());
    QCOMPARE(status(), g_looking + QLatin1Char('\n') + g_portAdvice);

    // The next search opens it and the advice goes.
    QTRY_VERIFY_WITH_TIMEOUT(window->keyboardLink()->isConnected(), 5000);
    QVERIFY(status().startsWith(QLatin1String("MiniLab 3 connected.")));
    settle();
    QCOMPARE(line(screen().line1), home1);
    QCOMPARE(line(screen().line2), home2);
}

QTEST_MAIN(EndToEndTest)
#include "tst_endtoend.moc"
