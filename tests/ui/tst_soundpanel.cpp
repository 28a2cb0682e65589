// The sound panel's names, list texts and state sentences, and the panel on an engine without
// sound output: levels both ways, the empty lists, the status line and a language change.
#include "ui/SoundPanel.h"

#include "SoundPanelTestSupport.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSlider>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

using kal::audio::Engine;
using kal::audio::Sound;
using kal::test::TableTranslator;

namespace {

// "family:index,index family:index" for comparing groupings in a table.
QString describe(const std::vector<SoundPanel::FamilyGroup> &groups)
{
    // Groups are written in the order groupByFamily returns them, so the table rows also check
    // that order; an empty list gives an empty string.
    QStringList parts;
    for (const SoundPanel::FamilyGroup &g : groups) {
        QStringList indices;
        for (int i : g.sounds)
            indices << QString::number(i);
        parts << QString::number(g.family) + ':' + indices.join(',');
    }
    return parts.join(' ');
}

// Programs of melodic sounds in bank 0, named after their position.
std::vector<Sound> soundsWithPrograms(const QList<int> &programs)
{
    std::vector<Sound> sounds;
    for (int p : programs)
        sounds.push_back({0, p, "Sound " + std::to_string(sounds.size())});
    return sounds;
}

} // namespace

// Each slot with a _data partner runs once per table row. init clears the settings before every
// run, so stored levels never carry over between cases.
class TestSoundPanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void familyNames_data();
    void familyNames();
    void levelNames_data();
    void levelNames();
    void drumNames_data();
    void drumNames();
    void namesMatchCatalogue();
    void displayFallback_data();
    void displayFallback();

    void grouping_data();
    void grouping();
    void rowText_data();
    void rowText();
    void infoText_data();
    void infoText();
    void stateWords_data();
    void stateWords();

    void panelBeforeStart();
    void storedLevelsStartSliders();
    void slidersSetLevels_data();
    void slidersSetLevels();
    void engineLevelsMoveSliders_data();
    void engineLevelsMoveSliders();
    void startWithoutOutput();
    void languageChange();

private:
    // Finds a named child widget or stops the whole run with qFatal, so a renamed widget fails
    // loudly rather than as a null pointer.
    template <class W>
    static W *part(QWidget &panel, const char *name)
    {
        W *w = panel.findChild<W *>(QLatin1String(name));
        if (!w)
            qFatal("no %s in the panel", name);
        return w;
    }

    QTemporaryDir settingsDir;
};

void TestSoundPanel::initTestCase()
{
    QVERIFY(settingsDir.isValid());
    // QSettings is pointed at the temporary folder, so the clear in init works on that folder.
    kal::test::useSettingsIn(settingsDir);
}

void TestSoundPanel::init()
{
    QSettings().clear();
}

void TestSoundPanel::familyNames_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<QString>("name");
    // familyName(family, true) gives this shorter form, and familyName(family, false) gives the
    // name column.
    QTest::addColumn<QString>("onDisplay"); // leaves room for a three-digit sound number
    QTest::newRow("first") << 0 << "Pianos"
                           << "Pianos";
    QTest::newRow("second") << 1 << "Chromatic percussion"
                            << "Chrom. perc.";
    QTest::newRow("pipes") << 9 << "Pipes and flutes"
                           << "Flutes";
    QTest::newRow("synth effects") << 12 << "Synth effects"
                                   << "Synth FX";
    QTest::newRow("last") << 15 << "Sound effects"
                          << "Sound FX";
    // Family numbers outside 0 to 15, including negative ones, give an empty string in both forms.
    QTest::newRow("past the end") << 16 << ""
                                  << "";
    QTest::newRow("negative") << -1 << ""
                              << "";
}

void TestSoundPanel::familyNames()
{
    QFETCH(int, family);
    QFETCH(QString, name);
    QFETCH(QString, onDisplay);
    QCOMPARE(SoundPanel::familyName(family, false), name);
    QCOMPARE(SoundPanel::familyName(family, true), onDisplay);
}

void TestSoundPanel::levelNames_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("name");
    // Level names are the same on screen and on the display. LevelCount and anything above it give
    // an empty string.
    QTest::newRow("master") << int(Engine::Master) << "Volume";
    QTest::newRow("reverb") << int(Engine::Reverb) << "Reverb";
    QTest::newRow("chorus") << int(Engine::Chorus) << "Chorus";
    QTest::newRow("drums") << int(Engine::Drums) << "Drums";
    QTest::newRow("keys volume") << int(Engine::KeysVolume) << "Keys volume";
    QTest::newRow("keys pan") << int(Engine::KeysPan) << "Keys pan";
    QTest::newRow("cutoff") << int(Engine::Cutoff) << "Cutoff";
    QTest::newRow("keys chorus") << int(Engine::KeysChorus) << "Keys chorus";
    QTest::newRow("past the end") << int(Engine::LevelCount) << "";
    QTest::newRow("far past the end") << 99 << "";
}

void TestSoundPanel::levelNames()
{
    QFETCH(int, level);
    QFETCH(QString, name);
    QCOMPARE(SoundPanel::levelName(Engine::Level(level), false), name);
    QCOMPARE(SoundPanel::levelName(Engine::Level(level), true), name);
}

void TestSoundPanel::drumNames_data()
{
    QTest::addColumn<int>("note");
    QTest::addColumn<QString>("name");
    // Named drums cover notes 35 to 57. Any note outside that range, negative ones included, is
    // named by its number.
    QTest::newRow("below the table") << 34 << "34";
    QTest::newRow("first") << 35 << "Kick 2";
    QTest::newRow("side stick") << 37 << "Side stick";
    QTest::newRow("last") << 57 << "Crash cymbal 2";
    QTest::newRow("above the table") << 58 << "58";
    QTest::newRow("negative") << -3 << "-3";
}

void TestSoundPanel::drumNames()
{
    QFETCH(int, note);
    QFETCH(QString, name);
    QCOMPARE(SoundPanel::drumName(note, false), name);
    QCOMPARE(SoundPanel::drumName(note, true), name);
}

// The panel keeps its own copies of the catalogue's names for translation; they must not drift.
void TestSoundPanel::namesMatchCatalogue()
{
    // The loops cover the same ranges the tables mark as first and last: families 0 to 15 and
    // notes 35 to 57.
    for (int family = 0; family < 16; ++family)
        QCOMPARE(SoundPanel::familyName(family, false),
                 QString::fromUtf8(kal::audio::categoryName(family)));
    for (int note = 35; note <= 57; ++note)
        QCOMPARE(SoundPanel::drumName(note, false),
                 QString::fromUtf8(kal::audio::drumNoteName(note)));
}

void TestSoundPanel::displayFallback_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("forDisplay");
    QTest::addColumn<QString>("name");
    // Japanese has no letters on the keyboard's display; accented Latin and Cyrillic do.
    QTest::newRow("family on screen") << "family" << 0 << false << QString::fromUtf8("ピアノ");
    // The Japanese text cannot be shown on the display, so the display form falls back to the
    // English name.
    QTest::newRow("family on display") << "family" << 0 << true << "Pianos";
    QTest::newRow("accented family on display")
        << "family" << 2 << true << QString::fromUtf8("Órgãos");
    QTest::newRow("cyrillic family on display")
        << "family" << 3 << true << QString::fromUtf8("Гитары");
    // Basses has no entry in the translator, so it stays in English in both forms.
    QTest::newRow("untranslated family") << "family" << 4 << true << "Basses";
    QTest::newRow("level on screen")
        << "level" << int(Engine::Reverb) << false << QString::fromUtf8("リバーブ");
    QTest::newRow("level on display") << "level" << int(Engine::Reverb) << true << "Reverb";
    QTest::newRow("readable level on display")
        << "level" << int(Engine::Master) << true << QString::fromUtf8("Lautstärke");
    QTest::newRow("drum on screen") << "drum" << 36 << false << QString::fromUtf8("キック");
    QTest::newRow("drum on display") << "drum" << 36 << true << "Kick";
    // A note outside the drum table stays a number whether or not a translation is installed.
    QTest::newRow("drum outside the table") << "drum" << 60 << true << "60";
}

void TestSoundPanel::displayFallback()
{
    QFETCH(QString, kind);
    QFETCH(int, value);
    QFETCH(bool, forDisplay);
    QFETCH(QString, name);
    TableTranslator translator({
        {"Pianos", QString::fromUtf8("ピアノ")},
        {"Organs", QString::fromUtf8("Órgãos")},
        {"Guitars", QString::fromUtf8("Гитары")},
        {"Reverb", QString::fromUtf8("リバーブ")},
        {"Volume", QString::fromUtf8("Lautstärke")},
        {"Kick", QString::fromUtf8("キック")},
    });
    QCoreApplication::installTranslator(&translator);
    QString result;
    if (kind == "family")
        result = SoundPanel::familyName(value, forDisplay);
    else if (kind == "level")
        result = SoundPanel::levelName(Engine::Level(value), forDisplay);
    else
        result = SoundPanel::drumName(value, forDisplay);
    // The translator is removed before comparing, because a failed QCOMPARE returns at once and
    // would otherwise leave a destroyed local translator installed.
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(result, name);
}

void TestSoundPanel::grouping_data()
{
    QTest::addColumn<QList<int>>("programs");
    QTest::addColumn<QString>("groups");
    QTest::newRow("empty") << QList<int>{} << "";
    // A program's family is program / 8, so programs 0, 0, 3 and 7 all fall in family 0.
    QTest::newRow("one family") << QList<int>{0, 0, 3, 7} << "0:0,1,2,3";
    // 0 and 1 go to family 0, 8 and 15 to family 1, 16 to family 2, and 127 to family 15. Families
    // with no sounds get no group.
    QTest::newRow("sorted runs") << QList<int>{0, 1, 8, 15, 16, 127} << "0:0,1 1:2,3 2:4 15:5";
    // Program 5 is family 0, programs 40 and 41 are family 5, and program 96 is family 12.
    QTest::newRow("gaps between families") << QList<int>{5, 40, 41, 96} << "0:0 5:1,2 12:3";
    // Out of order: a late sound joins the row its family already has.
    QTest::newRow("unsorted") << QList<int>{8, 0, 9, 1} << "1:0,2 0:1,3";
    // Programs 128 and 200 would be families 16 and 25, which lie past the last family, so sounds
    // 1 and 2 are left out of every group.
    QTest::newRow("outside the families") << QList<int>{0, 128, 200, 127} << "0:0 15:3";
}

void TestSoundPanel::grouping()
{
    QFETCH(QList<int>, programs);
    QFETCH(QString, groups);
    QCOMPARE(describe(SoundPanel::groupByFamily(soundsWithPrograms(programs))), groups);
}

void TestSoundPanel::rowText_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("text");
    // The text is the one-based position padded to three digits, two spaces, then the name.
    QTest::newRow("seventh") << 6 << QByteArray("Honky-tonk") << "007  Honky-tonk";
    QTest::newRow("first") << 0 << QByteArray("Piano") << "001  Piano";
    QTest::newRow("128th") << 127 << QByteArray("Gunshot") << "128  Gunshot";
    // Index 999 becomes 1000, which is wider than three digits and is not cut.
    QTest::newRow("four digits") << 999 << QByteArray("Far") << "1000  Far";
    QTest::newRow("no name") << 11 << QByteArray() << "012  ";
    // The name bytes are read as UTF-8.
    QTest::newRow("utf-8") << 72 << QByteArray("Fl\xc3\xbbte") << QString::fromUtf8("073  Flûte");
    // Percent markers in a name are shown as they are and are never filled in as arguments.
    QTest::newRow("percent in name") << 1 << QByteArray("50%1 %2") << "002  50%1 %2";
}

void TestSoundPanel::rowText()
{
    QFETCH(int, index);
    QFETCH(QByteArray, name);
    QFETCH(QString, text);
    QCOMPARE(SoundPanel::soundRowText(index, name.toStdString()), text);
}

void TestSoundPanel::infoText_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");
    // The text is the family of the sound's program, then its one-based position and the total
    // count. Index 2 is program 16, which is family 2, Organs.
    QTest::newRow("first") << 0 << "Pianos - sound 1 of 4";
    QTest::newRow("organ") << 2 << "Organs - sound 3 of 4";
    QTest::newRow("last") << 3 << "Sound effects - sound 4 of 4";
    // An index of -1 or one past the last sound gives an empty string.
    QTest::newRow("none") << -1 << "";
    QTest::newRow("past the end") << 4 << "";
}

void TestSoundPanel::infoText()
{
    QFETCH(int, index);
    QFETCH(QString, text);
    QCOMPARE(SoundPanel::soundInfoText(soundsWithPrograms({0, 8, 16, 127}), index), text);
}

void TestSoundPanel::stateWords_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("device");
    QTest::addColumn<unsigned>("rate");
    QTest::addColumn<double>("latency");
    QTest::addColumn<QString>("text");
    // The bank path appears only in the bank error sentence.
    const QString bank = "/opt/Kalimbrosia/sounds/GeneralUser-GS.sf2";
    QTest::newRow("off") << int(Engine::Off) << ""
                         << "" << 0u << 0.0 << "Sound: starting...";
    QTest::newRow("no bank") << int(Engine::NoBank) << ""
                             << "" << 0u << 0.0
                             << "No sound bank found: reinstall Kalimbrosia (or set the "
                                "KALIMBROSIA_SOUNDS variable to a folder of .sf2 files).";
    // The %1 in the engine's message stays literal, so the bank path is not substituted into it.
    QTest::newRow("bank error") << int(Engine::BankError) << "Not a SoundFont (%1 RIFF)"
                                << "" << 0u << 0.0
                                << "The sound bank " + bank
                                       + " cannot be read: Not a SoundFont (%1 RIFF)";
    QTest::newRow("no device")
        << int(Engine::NoDevice) << "No audio output device"
        << "" << 0u << 0.0
        << "No sound output found: plug in headphones or speakers. Kalimbrosia "
           "tries again every few seconds.";
    QTest::newRow("device error")
        << int(Engine::DeviceError) << "Device busy"
        << "" << 0u << 0.0
        << "The sound output cannot be used (Device busy). Close the programs "
           "that may hold it; Kalimbrosia tries again every few seconds.";
    QTest::newRow("ready 48 kHz")
        << int(Engine::Ready) << ""
        << "Null Output" << 48000u << 10.5
        << "Sound: Null Output (PulseAudio), 48 kHz, latency about 11 ms.";
    QTest::newRow("ready 44.1 kHz")
        << int(Engine::Ready) << ""
        << "USB Audio" << 44100u << 10.49
        << "Sound: USB Audio (PulseAudio), 44.1 kHz, latency about 10 ms.";
    QTest::newRow("ready 22.05 kHz")
        << int(Engine::Ready) << ""
        << "Old card" << 22050u << 0.4
        << "Sound: Old card (PulseAudio), 22.1 kHz, latency about 0 ms.";
    QTest::newRow("ready 96 kHz") << int(Engine::Ready) << ""
                                  << "Studio" << 96000u << 2.5
                                  << "Sound: Studio (PulseAudio), 96 kHz, latency about 3 ms.";
    // Markers in a device name are not substituted.
    QTest::newRow("ready, markers in the name")
        << int(Engine::Ready) << ""
        << "Card %3 %4" << 48000u << 5.0
        << "Sound: Card %3 %4 (PulseAudio), 48 kHz, latency about 5 ms.";
    // A state number that matches no case in stateText gives an empty string.
    QTest::newRow("unknown state") << 6 << ""
                                   << "" << 0u << 0.0 << "";
}

void TestSoundPanel::stateWords()
{
    QFETCH(int, state);
    QFETCH(QString, message);
    QFETCH(QString, device);
    QFETCH(unsigned, rate);
    QFETCH(double, latency);
    QFETCH(QString, text);
    // stateText is static and reads only this struct, so no engine is needed.
    SoundPanel::EngineStatus status;
    status.state = Engine::State(state);
    status.message = message;
    status.bankPath = "/opt/Kalimbrosia/sounds/GeneralUser-GS.sf2";
    status.deviceName = device;
    status.apiName = "PulseAudio";
    status.sampleRate = rate;
    status.latencyMs = latency;
    QCOMPARE(SoundPanel::stateText(status), text);
}

void TestSoundPanel::panelBeforeStart()
{
    // The engine is never started, so the panel shows its Off state and an empty sound list.
    Engine engine;
    SoundPanel panel(&engine);

    QCOMPARE(part<QLabel>(panel, "statusLabel")->text(), QString("Sound: starting..."));
    QCOMPARE(part<QLabel>(panel, "statusLabel")->accessibleName(), QString("Sound: starting..."));
    QCOMPARE(part<QTreeWidget>(panel, "soundTree")->topLevelItemCount(), 0);
    QCOMPARE(part<QTreeWidget>(panel, "soundTree")->accessibleName(), QString("Sounds"));
    QVERIFY(part<QTreeWidget>(panel, "soundTree")->isHeaderHidden());
    QVERIFY(part<QTreeWidget>(panel, "soundTree")->uniformRowHeights());
    QCOMPARE(part<QTreeWidget>(panel, "soundTree")->minimumHeight(), 150);
    QVERIFY(part<QLabel>(panel, "statusLabel")->wordWrap());
    QCOMPARE(part<QComboBox>(panel, "kitCombo")->count(), 0);
    QVERIFY(!part<QComboBox>(panel, "kitCombo")->isEnabled());
    QCOMPARE(part<QLabel>(panel, "kitLabel")->text(), QString("Drum kit of the &pads:"));
    QCOMPARE(part<QLabel>(panel, "kitLabel")->buddy(), part<QComboBox>(panel, "kitCombo"));
    QCOMPARE(part<QLabel>(panel, "titleLabel")->text(), QString("No sound"));
    QVERIFY(part<QLabel>(panel, "titleLabel")->font().bold());
    QVERIFY(part<QLabel>(panel, "infoLabel")->text().isEmpty());
    for (const char *name : {"previousButton", "nextButton", "familyButton"})
        QVERIFY2(!part<QPushButton>(panel, name)->isEnabled(), name);
    QCOMPARE(part<QPushButton>(panel, "familyButton")->text(), QString("Next family"));

    // Default positions for the four faders, in order: volume, reverb, chorus, drums. Each fader
    // ranges up to 127.
    const int defaults[] = {90, 40, 0, 100};
    const char *names[] = {"Volume", "Reverb", "Chorus", "Drums"};
    for (int i = 0; i < 4; ++i) {
        auto *slider = part<QSlider>(panel, qPrintable(QString("slider%1").arg(i)));
        auto *label = part<QLabel>(panel, qPrintable(QString("sliderLabel%1").arg(i)));
        QCOMPARE(slider->value(), defaults[i]);
        QCOMPARE(slider->maximum(), 127);
        QCOMPARE(slider->orientation(), Qt::Vertical);
        QCOMPARE(slider->minimumHeight(), 90);
        QCOMPARE(label->text(), QString(names[i]));
        QCOMPARE(slider->accessibleName(), QString(names[i]));
        // Faders are numbered from 1 in the tooltip.
        QCOMPARE(slider->toolTip(), QString("Fader %1 of the MiniLab").arg(i + 1));
        QCOMPARE(label->buddy(), slider);
    }
}

void TestSoundPanel::storedLevelsStartSliders()
{
    {
        // The QSettings object closes at the end of the block, so the values are written before
        // the Engine is built.
        QSettings settings;
        settings.setValue("sound/master", 20);
        settings.setValue("sound/drums", 300);
        settings.setValue("sound/keysVolume", 5);
    }
    Engine engine;
    SoundPanel panel(&engine);
    QCOMPARE(part<QSlider>(panel, "slider0")->value(), 20);
    // Reverb and chorus have no stored value and keep their defaults of 40 and 0. The stored 300
    // for drums is clamped to 127, and keysVolume has no fader, so no fader shows it.
    QCOMPARE(part<QSlider>(panel, "slider1")->value(), 40);
    QCOMPARE(part<QSlider>(panel, "slider2")->value(), 0);
    QCOMPARE(part<QSlider>(panel, "slider3")->value(), 127);
}

void TestSoundPanel::slidersSetLevels_data()
{
    QTest::addColumn<int>("slider");
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("key");
    QTest::newRow("fader 1") << 0 << int(Engine::Master) << "sound/master";
    QTest::newRow("fader 2") << 1 << int(Engine::Reverb) << "sound/reverb";
    QTest::newRow("fader 3") << 2 << int(Engine::Chorus) << "sound/chorus";
    QTest::newRow("fader 4") << 3 << int(Engine::Drums) << "sound/drums";
}

void TestSoundPanel::slidersSetLevels()
{
    QFETCH(int, slider);
    QFETCH(int, level);
    QFETCH(QString, key);
    Engine engine;
    SoundPanel panel(&engine);
    // The spy is created after construction, so only the fader move below is counted.
    QSignalSpy levels(&engine, &Engine::levelChanged);

    // 77 differs from every default, so the loop below can tell which level moved.
    part<QSlider>(panel, qPrintable(QString("slider%1").arg(slider)))->setValue(77);

    QCOMPARE(engine.level(Engine::Level(level)), 77);
    QCOMPARE(levels.count(), 1);
    QCOMPARE(levels.at(0).at(0).value<Engine::Level>(), Engine::Level(level));
    QCOMPARE(QSettings().value(key).toInt(), 77);
    // Only the level tied to the moved fader takes the new value.
    for (int other = Engine::Master; other < Engine::LevelCount; ++other) {
        if (other != level)
            QVERIFY(engine.level(Engine::Level(other)) != 77);
    }
}

void TestSoundPanel::engineLevelsMoveSliders_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("slider"); // -1: no slider moves
    QTest::addColumn<int>("shown");
    QTest::newRow("master") << int(Engine::Master) << 12 << 0 << 12;
    QTest::newRow("reverb") << int(Engine::Reverb) << 127 << 1 << 127;
    QTest::newRow("chorus") << int(Engine::Chorus) << 64 << 2 << 64;
    // 500 lies past the fader's maximum, so the fader shows 127.
    QTest::newRow("drums clamped") << int(Engine::Drums) << 500 << 3 << 127;
    // The keys levels have no fader, so -1 means every fader stays where it was.
    QTest::newRow("keys volume") << int(Engine::KeysVolume) << 3 << -1 << 0;
    QTest::newRow("keys pan") << int(Engine::KeysPan) << 0 << -1 << 0;
}

void TestSoundPanel::engineLevelsMoveSliders()
{
    QFETCH(int, level);
    QFETCH(int, value);
    QFETCH(int, slider);
    QFETCH(int, shown);
    Engine engine;
    SoundPanel panel(&engine);
    QList<int> before;
    // Fader positions are recorded first, so the loop below can require that only the named fader
    // moved.
    for (int i = 0; i < 4; ++i)
        before << part<QSlider>(panel, qPrintable(QString("slider%1").arg(i)))->value();
    QSignalSpy levels(&engine, &Engine::levelChanged);

    engine.setLevel(Engine::Level(level), value);

    QCOMPARE(levels.count(), 1);
    for (int i = 0; i < 4; ++i) {
        const int now = part<QSlider>(panel, qPrintable(QString("slider%1").arg(i)))->value();
        QCOMPARE(now, i == slider ? shown : before[i]);
    }
}

// No sound server here: the output fails, the bank is never read, the lists stay empty.
void TestSoundPanel::startWithoutOutput()
{
    Engine engine;
    SoundPanel panel(&engine);
    QSignalSpy loaded(&engine, &Engine::soundsLoaded);

    engine.start();
    if (engine.state() == Engine::Ready)
        QSKIP("this machine has a sound output the test cannot hide");

    QCOMPARE(engine.state(), Engine::NoDevice);
    // When the output fails, soundsLoaded is never emitted, because the bank is not read.
    QCOMPARE(loaded.count(), 0);
    const QString expected =
        "No sound output found: plug in headphones or speakers. Kalimbrosia tries "
        "again every few seconds.";
    QCOMPARE(part<QLabel>(panel, "statusLabel")->text(), expected);
    QCOMPARE(part<QLabel>(panel, "statusLabel")->accessibleName(), expected);
    QCOMPARE(part<QTreeWidget>(panel, "soundTree")->topLevelItemCount(), 0);
    QCOMPARE(part<QLabel>(panel, "titleLabel")->text(), QString("No sound"));
    QVERIFY(!part<QPushButton>(panel, "nextButton")->isEnabled());

    // With nothing loaded, walking the sounds changes nothing.
    QSignalSpy sounds(&engine, &Engine::soundChanged);
    // With no sounds, stepping and changing category emit soundChanged zero times.
    engine.step(1);
    engine.nextCategory();
    QCOMPARE(sounds.count(), 0);
}

void TestSoundPanel::languageChange()
{
    Engine engine;
    SoundPanel panel(&engine);
    // Only some texts are translated. Next has no entry, so that button stays in English.
    TableTranslator translator({
        {"Sound of the keys", "Son des touches"},
        {"Drums and mix", "Batterie et mixage"},
        {"Previous", QString::fromUtf8("Précédent")},
        {"Next family", "Famille suivante"},
        {"No sound", "Aucun son"},
        {"Volume", "Volume principal"},
        {"Fader %1 of the MiniLab", "Curseur %1 du MiniLab"},
        {"Sound: starting...", QString::fromUtf8("Son : démarrage...")},
        {"Drum kit of the &pads:", "Batterie des &pads :"},
    });

    QCoreApplication::installTranslator(&translator);
    // installTranslator posts LanguageChange events. Delivering them here makes the panel
    // retranslate before the checks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);

    QCOMPARE(part<QGroupBox>(panel, "soundBox")->title(), QString("Son des touches"));
    QCOMPARE(part<QGroupBox>(panel, "mixBox")->title(), QString("Batterie et mixage"));
    QCOMPARE(part<QPushButton>(panel, "previousButton")->text(), QString::fromUtf8("Précédent"));
    QCOMPARE(part<QPushButton>(panel, "nextButton")->text(), QString("Next"));
    QCOMPARE(part<QPushButton>(panel, "familyButton")->text(), QString("Famille suivante"));
    QCOMPARE(part<QLabel>(panel, "titleLabel")->text(), QString("Aucun son"));
    QCOMPARE(part<QLabel>(panel, "sliderLabel0")->text(), QString("Volume principal"));
    QCOMPARE(part<QSlider>(panel, "slider0")->accessibleName(), QString("Volume principal"));
    // The translated tooltip still fills in the fader number, 4 for the fourth fader.
    QCOMPARE(part<QSlider>(panel, "slider3")->toolTip(), QString("Curseur 4 du MiniLab"));
    QCOMPARE(part<QLabel>(panel, "statusLabel")->text(), QString::fromUtf8("Son : démarrage..."));
    QCOMPARE(part<QLabel>(panel, "kitLabel")->text(), QString("Batterie des &pads :"));

    QCoreApplication::removeTranslator(&translator);
    // Removing the translator posts LanguageChange events as well, and the panel goes back to
    // English.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);

    QCOMPARE(part<QGroupBox>(panel, "soundBox")->title(), QString("Sound of the keys"));
    QCOMPARE(part<QLabel>(panel, "statusLabel")->text(), QString("Sound: starting..."));
}

QTEST_MAIN(TestSoundPanel)
#include "tst_soundpanel.moc"
