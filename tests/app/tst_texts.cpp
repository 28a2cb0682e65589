// The window's decisions taken without a window: status line, problem advice,
// display texts, pad colours and the start's choices.
#include "app/DisplayTexts.h"
#include "app/StartUp.h"
#include "app/StatusText.h"
#include "tests/support/CommandLine.h"

#include <QHash>
#include <QTest>
#include <QTranslator>

#include <vector>

using kal::app::LinkStatus;
using kal::app::Screen;
using kal::audio::Engine;
using kal::audio::Sound;

// Registers these types so they can be used as data columns.
Q_DECLARE_METATYPE(kal::app::LinkStatus)
Q_DECLARE_METATYPE(kal::app::Screen)

namespace {

// A catalogue of a few window texts, some the keyboard's display can show and some not.
class FakeCatalogue : public QTranslator
{
public:
    // Answers only for the MainWindow context; any other context, or any source text not in
    // `entries`, gets an empty string, which Qt treats as no translation, so the source text is
    // used.
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        if (QByteArrayView(context) != "MainWindow")
            return QString();
        return entries.value(QString::fromUtf8(sourceText));
    }
    // Overridden because this catalogue is filled in memory rather than loaded from a file, so it
    // is never empty.
    bool isEmpty() const override { return false; }

    // Maps a source text to its translation; each oledFallsBackToEnglish row adds at most one
    // entry.
    QHash<QString, QString> entries;
};

// The model name and firmware are fixed; `identity` decides whether the firmware appears in the
// status text, as the rows below show.
LinkStatus link(bool connected, bool wrongMode, bool identity, bool output)
{
    return {connected, wrongMode, QStringLiteral("MiniLab 3"), identity, QStringLiteral("0.1.2.3"),
            output};
}

// Texts shared by several rows, so that rows expecting the same message compare against the same
// string.
const QString g_looking = QStringLiteral(
    "Looking for your MiniLab 3... Plug it in with its USB cable.");
const QString g_busy = QStringLiteral(
    "The keyboard seems to be used by another program: close the other music software (Analog "
    "Lab, your DAW...) then click Reconnect.");
const QString g_noMidi = QStringLiteral("No MIDI system is available on this computer.");

} // namespace

class TextsTest : public QObject
{
    Q_OBJECT

private slots:
    void statusLine_data();
    void statusLine();
    void problemAdvice_data();
    void problemAdvice();
    void padColors_data();
    void padColors();
    void transportNames_data();
    void transportNames();
    void homeScreen_data();
    void homeScreen();
    void feedbackScreens_data();
    void feedbackScreens();
    void controlNames_data();
    void controlNames();
    void displayLineKeepsNumbersWhole_data();
    void displayLineKeepsNumbersWhole();
    void oledFallsBackToEnglish_data();
    void oledFallsBackToEnglish();
    void startOptions_data();
    void startOptions();
    void platformRule_data();
    void platformRule();
    void splashSize_data();
    void splashSize();
    void splashPicture();
};

// While searching, a problem is added on a line of its own; once connected, any problem is
// dropped. Wrong mode gives a single sentence that replaces all the remarks. The firmware and
// no-output sentences are added in that order after "connected."
void TextsTest::statusLine_data()
{
    QTest::addColumn<LinkStatus>("link");
    QTest::addColumn<QString>("problem");
    QTest::addColumn<QString>("expected");

    QTest::newRow("searching") << link(false, false, false, false) << QString() << g_looking;
    QTest::newRow("searching after a problem")
        << link(false, false, false, false) << QStringLiteral("MIDI problem: gone")
        << g_looking + QStringLiteral("\nMIDI problem: gone");
    QTest::newRow("wrong mode hides the remarks")
        << link(true, true, true, false) << QString()
        << QStringLiteral("Your MiniLab 3 is not in DAW mode: press Shift + Pad 3 until its "
                          "display shows DAW.");
    QTest::newRow("connected") << link(true, false, false, true) << QString()
                               << QStringLiteral("MiniLab 3 connected.");
    QTest::newRow("with firmware") << link(true, false, true, true) << QString()
                                   << QStringLiteral("MiniLab 3 connected. Firmware 0.1.2.3.");
    QTest::newRow("without output")
        << link(true, false, false, false) << QString()
        << QStringLiteral("MiniLab 3 connected. Its display and lights cannot be reached (no "
                          "MIDI output).");
    QTest::newRow("firmware and no output")
        << link(true, false, true, false) << QString()
        << QStringLiteral("MiniLab 3 connected. Firmware 0.1.2.3. Its display and lights cannot "
                          "be reached (no MIDI output).");
    // A different model that is marked play-only gets its own sentence, which takes the place of
    // the connected and no-output remarks.
    LinkStatus other = link(true, false, false, false);
    other.modelName = QStringLiteral("Keystation 49 MK3");
    other.playOnly = true;
    QTest::newRow("another make, played without a display")
        << other << QString()
        << QStringLiteral("Keystation 49 MK3 plays the sounds. It has no display: the sound and "
                          "the controls are shown here.");
    QTest::newRow("a problem while connected is not shown")
        << link(true, false, false, true) << QStringLiteral("MIDI problem: late")
        << QStringLiteral("MiniLab 3 connected.");
}

void TextsTest::statusLine()
{
    QFETCH(LinkStatus, link);
    QFETCH(QString, problem);
    QFETCH(QString, expected);
    QCOMPARE(kal::app::statusText(link, problem), expected);
}

// The message is searched, ignoring case, first for "openport" and then for "no midi system".
// Anything else is passed on after "MIDI problem: ", and an empty message gives just that prefix.
void TextsTest::problemAdvice_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("expected");

    QTest::newRow("port held by another program")
        << QStringLiteral("MidiInAlsa::openPort: ALSA error making port connection.") << g_busy;
    QTest::newRow("openPort in any case") << QStringLiteral("OPENPORT failed") << g_busy;
    QTest::newRow("no midi system") << QStringLiteral("No MIDI system available") << g_noMidi;
    QTest::newRow("no midi system in any case")
        << QStringLiteral("sequencer: no midi SYSTEM here") << g_noMidi;
    QTest::newRow("openPort is tried first")
        << QStringLiteral("No MIDI system after openPort") << g_busy;
    QTest::newRow("anything else") << QStringLiteral("MidiOutAlsa: error sending")
                                   << QStringLiteral("MIDI problem: MidiOutAlsa: error sending");
    QTest::newRow("empty") << QString() << QStringLiteral("MIDI problem: ");
}

void TextsTest::problemAdvice()
{
    QFETCH(QString, message);
    QFETCH(QString, expected);
    QCOMPARE(kal::app::problemAdvice(message), expected);
}

// Pads 1 to 8 keep red at ff and lower green a step at a time (a0, 92, 83... 3c), while pads 9 to
// 16 keep blue at ff and raise green (6b... d0).
void TextsTest::padColors_data()
{
    QTest::addColumn<int>("pad");
    QTest::addColumn<QString>("expected");

    const char *colors[16] = {"#ffa01f", "#ff921f", "#ff831f", "#ff751f", "#ff6720", "#ff5920",
                              "#ff4a20", "#ff3c20", "#2f6bff", "#2d79ff", "#2a88ff", "#2896ff",
                              "#26a5ff", "#24b3ff", "#21c2ff", "#1fd0ff"};
    for (int pad = 0; pad < 16; ++pad)
        QTest::addRow("pad %d", pad + 1) << pad << QString::fromLatin1(colors[pad]);
}

void TextsTest::padColors()
{
    QFETCH(int, pad);
    QFETCH(QString, expected);
    const QColor color = kal::app::padColor(pad);
    QCOMPARE(color.name(), expected);
    // Every pad colour must be fully opaque.
    QCOMPARE(color.alpha(), 255);
}

// Buttons 25 to 28 and 33 have names. Any other number, negative ones included, is shown as its
// decimal value, and transportScreen puts that same text under the program's title.
void TextsTest::transportNames_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("expected");

    QTest::newRow("play") << 25 << QStringLiteral("Play");
    QTest::newRow("stop") << 26 << QStringLiteral("Stop");
    QTest::newRow("record") << 27 << QStringLiteral("Record");
    QTest::newRow("loop") << 28 << QStringLiteral("Loop");
    QTest::newRow("tap tempo") << 33 << QStringLiteral("Tap tempo");
    QTest::newRow("rewind has no name") << 29 << QStringLiteral("29");
    QTest::newRow("forward has no name") << 30 << QStringLiteral("30");
    QTest::newRow("negative") << -1 << QStringLiteral("-1");
}

void TextsTest::transportNames()
{
    QFETCH(int, button);
    QFETCH(QString, expected);
    QCOMPARE(kal::app::transportName(button), expected);
    QCOMPARE(kal::app::transportScreen(button), (Screen{QStringLiteral("Kalimbrosia"), expected}));
}

// A valid index shows the sound, whatever the engine's state, on two lines: a family name with the
// index plus one, then the sound's name. With no sound, Off and Ready show "Ready to play", and
// the four error states show "No sound output".
void TextsTest::homeScreen_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("state");
    QTest::addColumn<Screen>("expected");

    const QString title = QStringLiteral("Kalimbrosia");
    QTest::newRow("first sound") << 0 << int(Engine::Ready)
                                 << Screen{QStringLiteral("Pianos 1"),
                                           QStringLiteral("Grand Piano")};
    // Program 127 falls among the sound effects while being the third sound, hence "Sound FX 3".
    QTest::newRow("program 127 is a sound effect")
        << 2 << int(Engine::Ready)
        << Screen{QStringLiteral("Sound FX 3"), QStringLiteral("Gunshot")};
    QTest::newRow("a sound shows whatever the state")
        << 1 << int(Engine::DeviceError)
        << Screen{QStringLiteral("Organs 2"), QStringLiteral("Église")};
    QTest::newRow("no sound, off")
        << -1 << int(Engine::Off) << Screen{title, QStringLiteral("Ready to play")};
    QTest::newRow("no sound, ready")
        << -1 << int(Engine::Ready) << Screen{title, QStringLiteral("Ready to play")};
    // Index 3 is past the three sounds, so it is treated like -1.
    QTest::newRow("index past the list")
        << 3 << int(Engine::Ready) << Screen{title, QStringLiteral("Ready to play")};
    for (Engine::State state :
         {Engine::NoBank, Engine::BankError, Engine::NoDevice, Engine::DeviceError}) {
        QTest::addRow("no sound, state %d", int(state))
            << -1 << int(state) << Screen{title, QStringLiteral("No sound output")};
    }
}

void TextsTest::homeScreen()
{
    QFETCH(int, current);
    QFETCH(int, state);
    QFETCH(Screen, expected);
    const std::vector<Sound> sounds = {
        {0, 0, "Grand Piano"}, {0, 19, "\xc3\x89glise"}, {0, 127, "Gunshot"}};
    const Screen screen = kal::app::homeScreen(sounds, current, Engine::State(state));
    QCOMPARE(screen.line1, expected.line1);
    QCOMPARE(screen.line2, expected.line2);
}

// padScreen takes a zero-based pad and shows it plus one along with the velocity; bank 0 is shown
// as A and bank 1 as B.
void TextsTest::feedbackScreens_data()
{
    QTest::addColumn<Screen>("screen");
    QTest::addColumn<Screen>("expected");

    QTest::newRow("pad 9 is the side stick")
        << kal::app::padScreen(8, 100)
        << Screen{QStringLiteral("Side stick"), QStringLiteral("Pad 9, vel. 100")};
    QTest::newRow("pad 1 is the kick")
        << kal::app::padScreen(0, 1)
        << Screen{QStringLiteral("Kick"), QStringLiteral("Pad 1, vel. 1")};
    QTest::newRow("bank A") << kal::app::bankScreen(0)
                            << Screen{QStringLiteral("Pads"), QStringLiteral("Bank A: basics")};
    QTest::newRow("bank B") << kal::app::bankScreen(1)
                            << Screen{QStringLiteral("Pads"), QStringLiteral("Bank B: extras")};
    QTest::newRow("no sounds") << kal::app::noSoundsScreen()
                               << Screen{QStringLiteral("Kalimbrosia"),
                                         QStringLiteral("No sounds")};
}

void TextsTest::feedbackScreens()
{
    QFETCH(Screen, screen);
    QFETCH(Screen, expected);
    QCOMPARE(screen.line1, expected.line1);
    QCOMPARE(screen.line2, expected.line2);
}

// Faders 1 to 4 and knobs 1 to 3, 6 and 8 map to engine levels. An index with no level gives no
// value (-1 here) and a name built from the control's kind and its index plus one.
void TextsTest::controlNames_data()
{
    QTest::addColumn<bool>("fader");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("level"); // -1: none
    QTest::addColumn<QString>("name");

    QTest::newRow("fader 1") << true << 0 << int(Engine::Master) << QStringLiteral("Volume");
    QTest::newRow("fader 2") << true << 1 << int(Engine::Reverb) << QStringLiteral("Reverb");
    QTest::newRow("fader 3") << true << 2 << int(Engine::Chorus) << QStringLiteral("Chorus");
    QTest::newRow("fader 4") << true << 3 << int(Engine::Drums) << QStringLiteral("Drums");
    QTest::newRow("fader 5") << true << 4 << -1 << QStringLiteral("Fader 5");
    QTest::newRow("knob 1") << false << 0 << int(Engine::KeysVolume)
                            << QStringLiteral("Keys volume");
    QTest::newRow("knob 2") << false << 1 << int(Engine::KeysPan) << QStringLiteral("Keys pan");
    QTest::newRow("knob 3") << false << 2 << int(Engine::Cutoff) << QStringLiteral("Cutoff");
    QTest::newRow("knob 6") << false << 5 << int(Engine::Release) << QStringLiteral("Release");
    QTest::newRow("knob 8") << false << 7 << int(Engine::KeysChorus)
                            << QStringLiteral("Keys chorus");
    QTest::newRow("knob 9") << false << 8 << -1 << QStringLiteral("Knob 9");
}

void TextsTest::controlNames()
{
    QFETCH(bool, fader);
    QFETCH(int, index);
    QFETCH(int, level);
    QFETCH(QString, name);
    const auto mapped = fader ? kal::app::faderLevel(index) : kal::app::knobLevel(index);
    // An index with no level must give an empty optional, compared here as -1.
    QCOMPARE(mapped ? int(*mapped) : -1, level);
    QCOMPARE(kal::app::controlName(fader, index), name);
}

// A line that fits is kept unchanged, accents included. A longer one is transliterated and
// shortened while its trailing number stays whole: 13 letters of the word, a space, then "12",
// making 16 characters.
void TextsTest::displayLineKeepsNumbersWhole_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("shown");

    QTest::newRow("fits: the text itself")
        << QStringLiteral("Église 12345678") << QStringLiteral("Église 12345678");
    QTest::newRow("too long: fitted, transliterated")
        << QStringLiteral("Хроматическая перкуссия 12") << QStringLiteral("Khromatichesk 12");
}

void TextsTest::displayLineKeepsNumbersWhole()
{
    QFETCH(QString, line);
    QFETCH(QString, shown);
    QCOMPARE(kal::app::displayLine(line), shown);
}

// A translation is used when the display can show its letters (Cyrillic and accented Latin here);
// otherwise the English source is shown. The %1 placeholder is returned unfilled, and an
// untranslated text is returned as it is.
void TextsTest::oledFallsBackToEnglish_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("translation");
    QTest::addColumn<QString>("expected");

    QTest::newRow("Russian reads on the display")
        << QStringLiteral("Pads") << QStringLiteral("Пэды") << QStringLiteral("Пэды");
    QTest::newRow("French reads on the display")
        << QStringLiteral("Ready to play") << QStringLiteral("Prêt à jouer")
        << QStringLiteral("Prêt à jouer");
    QTest::newRow("Japanese does not")
        << QStringLiteral("No sounds") << QStringLiteral("音がありません")
        << QStringLiteral("No sounds");
    QTest::newRow("Chinese does not, arguments still filled")
        << QStringLiteral("Fader %1") << QStringLiteral("推子 %1") << QStringLiteral("Fader %1");
    QTest::newRow("untranslated") << QStringLiteral("Loop") << QString() << QStringLiteral("Loop");
}

void TextsTest::oledFallsBackToEnglish()
{
    QFETCH(QString, source);
    QFETCH(QString, translation);
    QFETCH(QString, expected);
    FakeCatalogue catalogue;
    if (!translation.isEmpty())
        catalogue.entries.insert(source, translation);
    // Installed only around the call and removed before comparing, so a failing row does not leave
    // it in place for later rows.
    QCoreApplication::installTranslator(&catalogue);
    // Kept in a variable so the pointer passed to oledText stays valid during the call.
    const QByteArray utf8 = source.toUtf8();
    const QString shown = kal::app::oledText(utf8.constData());
    QCoreApplication::removeTranslator(&catalogue);
    QCOMPARE(shown, expected);
}

// The options are matched in exact case, anywhere after the program name, and only with their
// dashes. A report name is taken only right after --selftest and only if it is not an option.
// --replace needs both a file and an identity after it, or it is ignored.
void TextsTest::startOptions_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("selfTest");
    QTest::addColumn<bool>("noSplash");
    QTest::addColumn<QString>("report");
    QTest::addColumn<bool>("headless");
    QTest::addColumn<QString>("replaced"); // file, then identity, after a "|"

    const QString program = QStringLiteral("kalimbrosia");
    QTest::newRow("plain") << QStringList{program} << false << false << QString() << false
                           << QString();
    QTest::newRow("self-test") << QStringList{program, QStringLiteral("--selftest")} << true
                               << false << QString() << false << QString();
    QTest::newRow("self-test with report")
        << QStringList{program, QStringLiteral("--selftest"), QStringLiteral("out.txt")} << true
        << false << QStringLiteral("out.txt") << false << QString();
    QTest::newRow("self-test then an option")
        << QStringList{program, QStringLiteral("--selftest"), QStringLiteral("--no-splash")} << true
        << true << QString() << false << QString();
    QTest::newRow("anywhere") << QStringList{program, QStringLiteral("-style"),
                                             QStringLiteral("fusion"), QStringLiteral("--selftest")}
                              << true << false << QString() << false << QString();
    QTest::newRow("program named like the option")
        << QStringList{QStringLiteral("--selftest")} << false << false << QString() << false
        << QString();
    QTest::newRow("case matters") << QStringList{program, QStringLiteral("--SelfTest"),
                                                 QStringLiteral("--No-Splash")}
                                  << false << false << QString() << false << QString();
    QTest::newRow("no splash") << QStringList{program, QStringLiteral("--no-splash")} << false
                               << true << QString() << false << QString();
    QTest::newRow("headless") << QStringList{program, QStringLiteral("--headless")} << false
                              << false << QString() << true << QString();
    QTest::newRow("headless without its dashes")
        << QStringList{program, QStringLiteral("headless")} << false << false << QString() << false
        << QString();
    // A new version started by the old one: the old file and its identity follow.
    QTest::newRow("replacing the old version")
        << QStringList{program, QStringLiteral("--replace"), QStringLiteral("/opt/k/Old.AppImage"),
                       QStringLiteral("64:123:1700000000.000000001"), QStringLiteral("--no-splash")}
        << false << true << QString() << false
        << QStringLiteral("/opt/k/Old.AppImage|64:123:1700000000.000000001");
    QTest::newRow("replace without its identity")
        << QStringList{program, QStringLiteral("--replace"), QStringLiteral("/opt/k/Old.AppImage")}
        << false << false << QString() << false << QString();
}

void TextsTest::startOptions()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, selfTest);
    QFETCH(bool, noSplash);
    QFETCH(QString, report);
    QFETCH(bool, headless);
    QFETCH(QString, replaced);
    const kal::test::CommandLine line(arguments);
    const kal::app::StartOptions options = kal::app::parseStartOptions(line.argc(), line.argv());
    QCOMPARE(options.selfTest, selfTest);
    QCOMPARE(options.noSplash, noSplash);
    QCOMPARE(options.reportFile, report);
    QCOMPARE(options.headless, headless);
    // File and identity are joined with '|' so both can be checked at once; when nothing is
    // replaced, both are empty and the result is "|".
    QCOMPARE(options.replacedFile + QLatin1Char('|') + options.replacedIdentity,
             replaced.isEmpty() ? QStringLiteral("|") : replaced);
}

// When APPIMAGE is set, even to an empty value, and the platform is unset or empty, the rule sets
// it to xcb. A chosen platform is kept, and without APPIMAGE the variable stays unset.
void TextsTest::platformRule_data()
{
    QTest::addColumn<QVariant>("appImage"); // invalid: unset
    QTest::addColumn<QVariant>("platform");
    QTest::addColumn<QVariant>("expected");

    const QVariant unset;
    QTest::newRow("no AppImage") << unset << unset << unset;
    QTest::newRow("AppImage") << QVariant(QStringLiteral("/opt/k.AppImage")) << unset
                              << QVariant(QStringLiteral("xcb"));
    QTest::newRow("AppImage set empty")
        << QVariant(QString()) << unset << QVariant(QStringLiteral("xcb"));
    QTest::newRow("platform empty")
        << QVariant(QStringLiteral("/k")) << QVariant(QString()) << QVariant(QStringLiteral("xcb"));
    QTest::newRow("platform chosen")
        << QVariant(QStringLiteral("/k")) << QVariant(QStringLiteral("wayland"))
        << QVariant(QStringLiteral("wayland"));
}

void TextsTest::platformRule()
{
    QFETCH(QVariant, appImage);
    QFETCH(QVariant, platform);
    QFETCH(QVariant, expected);
    // Saved so that the platform variable can be put back after the rule has changed it.
    const QByteArray savedPlatform = qgetenv("QT_QPA_PLATFORM");
    const auto set = [](const char *name, const QVariant &value) {
        if (value.isValid())
            qputenv(name, value.toString().toUtf8());
        else
            qunsetenv(name);
    };
    set("APPIMAGE", appImage);
    set("QT_QPA_PLATFORM", platform);
    kal::app::applyPlatformRule();
    const bool isSet = qEnvironmentVariableIsSet("QT_QPA_PLATFORM");
    const QString now = qEnvironmentVariable("QT_QPA_PLATFORM");
    // Put back before comparing, so a failing row does not leave APPIMAGE set or the platform
    // changed for later tests.
    qunsetenv("APPIMAGE");
    qputenv("QT_QPA_PLATFORM", savedPlatform);
    QCOMPARE(isSet, expected.isValid());
    if (expected.isValid())
        QCOMPARE(now, expected.toString());
}

// The rows pin the width: 704 with no screen, 550 for a 1000-pixel screen, and a cap of 760 on a
// 3840-pixel screen. The pixel ratio is the picture's width over that target, 1580 / 550 ≈ 2.87,
// but a picture narrower than the target stays at 1.0 rather than being enlarged.
void TextsTest::splashSize_data()
{
    QTest::addColumn<int>("screenWidth"); // -1: no screen
    QTest::addColumn<int>("pictureWidth");
    QTest::addColumn<double>("target");
    QTest::addColumn<double>("ratio");

    QTest::newRow("no screen") << -1 << 1580 << 704.0 << 1580 / 704.0;
    QTest::newRow("1000 wide") << 1000 << 1580 << 550.0 << 1580 / 550.0;
    QTest::newRow("wide screen caps at 760") << 3840 << 1580 << 760.0 << 1580 / 760.0;
    QTest::newRow("small picture is not enlarged") << 1920 << 400 << 760.0 << 1.0;
}

void TextsTest::splashSize()
{
    QFETCH(int, screenWidth);
    QFETCH(int, pictureWidth);
    QFETCH(double, target);
    QFETCH(double, ratio);
    const double width = kal::app::splashTargetWidth(
        screenWidth < 0 ? std::nullopt : std::optional<int>(screenWidth));
    QCOMPARE(width, target);
    QCOMPARE(kal::app::splashPixelRatio(pictureWidth, width), ratio);
}

// The splash must be 1580 × 650 and differ from the plain picture where the label goes. Its bottom
// 28 rows and right 28 columns must stay unchanged, inside the margin.
void TextsTest::splashPicture()
{
    const QPixmap picture = kal::app::splashPixmap();
    QVERIFY(!picture.isNull());
    QCOMPARE(picture.size(), QSize(1580, 650));
    // The version label is painted in the lower right corner, inside the 32-pixel margin.
    const QPixmap plain(QStringLiteral(":/images/splash.png"));
    // Both pictures are converted to the same format so the comparisons look at pixels, not at how
    // the pixels are stored.
    const QImage painted = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage original = plain.toImage().convertToFormat(QImage::Format_ARGB32);
    // This area ends at x = 1548 = 1580 − 32 and at y = 618 = 650 − 32, the inner edge of the
    // margin.
    QVERIFY(painted.copy(QRect(1000, 560, 548, 58)) != original.copy(QRect(1000, 560, 548, 58)));
    QCOMPARE(painted.copy(QRect(0, 622, 1580, 28)), original.copy(QRect(0, 622, 1580, 28)));
    QCOMPARE(painted.copy(QRect(1552, 0, 28, 650)), original.copy(QRect(1552, 0, 28, 650)));
}

QTEST_MAIN(TextsTest)
#include "tst_texts.moc"
