// The instrument without a window, on a simulated MiniLab 3: what the keyboard's controls do,
// and the takes kept as files when there is no screen to save them from.
#include "app/DisplayTexts.h"
#include "InstrumentFixture.h"

#include "SimMidiSystem.h"
#include "VirtualMiniLab3.h"
#include "VirtualPlainKeyboard.h"

#include "audio/Engine.h"
#include "core/MidiFile.h"
#include "core/PlayedEvent.h"
#include "device/MiniLabDevice.h"
#include "instrument/Instrument.h"
#include "instrument/TakeKeeper.h"

#include "tests/support/TestSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using kal::audio::Engine;
using kal::instrument::Instrument;
using kal::instrument::TakeKeeper;

namespace {

// The instrument on a simulated system with one MiniLab 3 plugged in; the engine is never
// started, its levels still follow.
struct Fixture : kal::test::InstrumentFixture {
    void connect()
    {
        instrument->link()->start();
        settle();
    }
    // A message from the keyboard at `ms` of the link's clock.
    void playAt(qint64 ms, QByteArray bytes)
    {
        nowMs = ms;
        instrument->link()->handle(bytes);
    }
    QTimer *silence() const
    {
        return instrument->findChild<QTimer *>(QStringLiteral("takeSilenceTimer"));
    }

    qint64 nowMs = 0;
};

QByteArray noteOn(int note)
{
    return QByteArray::fromHex("90") + char(note) + char(100);
}

QByteArray noteOff(int note)
{
    return QByteArray::fromHex("80") + char(note) + char(0);
}

// The notes switched on in a saved file, as (channel, note) bytes.
QList<int> notesOn(const QByteArray &file)
{
    QList<int> notes;
    for (qsizetype i = 0; i + 2 < file.size(); ++i) {
        if (uint8_t(file[i]) == 0x90 && uint8_t(file[i + 2]) > 0)
            notes << uint8_t(file[i + 1]);
    }
    return notes;
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class InstrumentTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void playsWithoutAWindow();
    void otherKeyboardPlaysKeysAndDrums();
    void eachEndedTakeBecomesAFile();
    void theTakeUnderWayIsKeptAtTheEnd();
    void newFilesNeverReplaceOthers();
    void anUnwritableFolderLosesNothingElse();
    void takesGoToTheMusicFolder();

private:
    QTemporaryDir dir;
};

void InstrumentTest::initTestCase()
{
    QVERIFY(dir.isValid());
    kal::test::useSettingsFolder(dir.filePath(QStringLiteral("settings")));
}

void InstrumentTest::init()
{
    QSettings().clear();
}

// The controls' jobs and the keyboard's display, with no widget in the process.
void InstrumentTest::playsWithoutAWindow()
{
    QVERIFY(!qobject_cast<QGuiApplication *>(QCoreApplication::instance()));
    Fixture f;
    QSignalSpy shown(f.instrument.get(), &Instrument::displayChanged);
    f.connect();
    QCOMPARE(f.miniLab.screen().line1, std::string("Kalimbrosia"));
    QCOMPARE(f.miniLab.screen().line2, std::string("Ready to play"));
    for (int pad = 0; pad < 16; ++pad) {
        const QColor color = kal::app::padColor(pad);
        QCOMPARE(f.miniLab.padLight(pad),
                 (kal::sim::Rgb{color.red() / 2, color.green() / 2, color.blue() / 2}));
    }
    f.miniLab.moveFader(1, 10);
    f.miniLab.moveFader(1, 100);
    f.settle();
    QCOMPARE(f.instrument->engine()->level(Engine::Reverb), 100);
    QVERIFY(f.miniLab.screen().valueScreen);
    QCOMPARE(shown.last(), (QVariantList{QStringLiteral("Reverb"), QStringLiteral("100")}));

    QSignalSpy keys(f.instrument.get(), &Instrument::notePlayed);
    f.miniLab.pressKey(64, 90);
    f.miniLab.send(0, {0x99, 60, 100}); // channel 10: the pads'
    f.settle();
    QCOMPARE(keys.count(), 1);
    QCOMPARE(keys.first(), (QVariantList{64, 90}));
    QCOMPARE(f.instrument->recording(false).size(), size_t(1));
}

// A keyboard of another make: its keys and its notes on channel 10, the drums, are kept as the
// MiniLab's keys and pads are.
void InstrumentTest::otherKeyboardPlaysKeysAndDrums()
{
    Fixture f;
    f.miniLab.unplug();
    kal::sim::VirtualPlainKeyboard &keys = f.system->addPlainKeyboard(
        "Keystation 49 MK3", "Keystation 49 MK3 MIDI 1", 20);
    f.connect();
    QVERIFY(f.instrument->link()->isPlayOnly());
    QSignalSpy notes(f.instrument.get(), &Instrument::notePlayed);
    keys.pressKey(64, 90);
    keys.hitPad(2, 80); // note 38 on channel 10
    keys.releasePad(2);
    keys.releaseKey(64);
    f.settle();
    QCOMPARE(notes.count(), 2);
    QStringList kept;
    for (const kal::core::PlayedEvent &e : f.instrument->recording(false))
        kept << QStringLiteral("%1 %2 %3").arg(int(e.kind)).arg(e.number).arg(e.velocity);
    using kal::core::PlayedEvent;
    QCOMPARE(kept, (QStringList{QStringLiteral("%1 64 90").arg(int(PlayedEvent::Key)),
                                QStringLiteral("%1 38 80").arg(int(PlayedEvent::Drum)),
                                QStringLiteral("%1 38 0").arg(int(PlayedEvent::Drum)),
                                QStringLiteral("%1 64 0").arg(int(PlayedEvent::Key))}));
}

void InstrumentTest::eachEndedTakeBecomesAFile()
{
    Fixture f;
    f.connect();
    const QString folder = dir.filePath(QStringLiteral("takes-ended"));
    TakeKeeper keeper(f.instrument.get(), folder);
    QSignalSpy saved(&keeper, &TakeKeeper::saved);
    f.instrument->link()->setClock([&f] { return f.nowMs; });
    f.silence()->setInterval(20);

    // Two takes more than ten seconds apart, a minute ago and forty seconds ago.
    const qint64 start = kal::core::monotonicNs() / 1'000'000 - 60'000;
    f.playAt(start, noteOn(60));
    f.playAt(start + 500, noteOff(60));
    QVERIFY(saved.wait(2000));
    QVERIFY(!f.instrument->takeUnderWay());
    f.playAt(start + 20'000, noteOn(62));
    // Held: the silence has not begun.
    QTest::qWait(100);
    QCOMPARE(saved.count(), 1);
    f.playAt(start + 20'500, noteOff(62));
    QVERIFY(saved.wait(2000));

    const QString first = saved.at(0).at(0).toString();
    const QString second = saved.at(1).at(0).toString();
    const QRegularExpression dated(
        QStringLiteral("^Kalimbrosia \\d{4}-\\d\\d-\\d\\d \\d\\d-\\d\\d-\\d\\d\\.mid$"));
    QVERIFY2(dated.match(QFileInfo(first).fileName()).hasMatch(), qPrintable(first));
    QVERIFY2(dated.match(QFileInfo(second).fileName()).hasMatch(), qPrintable(second));
    QVERIFY(first != second);
    QCOMPARE(QFileInfo(first).absolutePath(), QDir(folder).absolutePath());
    QCOMPARE(notesOn(contents(first)), QList<int>{60});
    QCOMPARE(notesOn(contents(second)), QList<int>{62});
    // Nothing more played: nothing more written, even at the end.
    keeper.finish();
    QCOMPARE(saved.count(), 2);
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

void InstrumentTest::theTakeUnderWayIsKeptAtTheEnd()
{
    Fixture f;
    f.connect();
    TakeKeeper keeper(f.instrument.get(), dir.filePath(QStringLiteral("takes-end")));
    QSignalSpy saved(&keeper, &TakeKeeper::saved);
    f.miniLab.pressKey(67, 80);
    f.settle();
    QVERIFY(f.instrument->takeUnderWay());
    keeper.finish();
    QCOMPARE(saved.count(), 1);
    const QByteArray file = contents(saved.first().first().toString());
    QCOMPARE(notesOn(file), QList<int>{67});
    // The held key ends in the file.
    QVERIFY(file.contains(QByteArray::fromHex("8043"))
            || file.contains(QByteArray::fromHex("4300")));
}

void InstrumentTest::newFilesNeverReplaceOthers()
{
    const QString folder = dir.filePath(QStringLiteral("names/deeper"));
    const QString stem = QStringLiteral("Kalimbrosia 2026-12-13 20-15-00");
    QStringList paths;
    for (const char *text : {"one", "two", "three"}) {
        QString error;
        paths << kal::instrument::writeNewFile(folder, stem, text, &error);
        QVERIFY2(!paths.last().isEmpty(), qPrintable(error));
    }
    QCOMPARE(paths, (QStringList{QDir(folder).filePath(stem + QStringLiteral(".mid")),
                                 QDir(folder).filePath(stem + QStringLiteral(" (2).mid")),
                                 QDir(folder).filePath(stem + QStringLiteral(" (3).mid"))}));
    QCOMPARE(contents(paths[0]), QByteArray("one"));
    QCOMPARE(contents(paths[1]), QByteArray("two"));
    QCOMPARE(contents(paths[2]), QByteArray("three"));
    // Only the files themselves: no passing name is left behind.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 3);
}

void InstrumentTest::anUnwritableFolderLosesNothingElse()
{
    // A file where the folder should be: no one, root included, can make the folder.
    const QString blocking = dir.filePath(QStringLiteral("blocking"));
    QFile file(blocking);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write("kept") == 4);
    file.close();
    QString error;
    QCOMPARE(kal::instrument::writeNewFile(blocking + QStringLiteral("/takes"),
                                           QStringLiteral("take"), "x", &error),
             QString());
    QVERIFY(error.contains(QStringLiteral("blocking/takes")));
    QCOMPARE(contents(blocking), QByteArray("kept"));
}

void InstrumentTest::takesGoToTheMusicFolder()
{
    const QString config = dir.filePath(QStringLiteral("config"));
    QVERIFY(QDir().mkpath(config));
    QFile dirs(config + QStringLiteral("/user-dirs.dirs"));
    QVERIFY(dirs.open(QIODevice::WriteOnly));
    dirs.write("XDG_MUSIC_DIR=\"$HOME/Musik\"\n");
    dirs.close();
    const QByteArray savedConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config));
    const QString folder = TakeKeeper::defaultFolder();
    qputenv("XDG_CONFIG_HOME", savedConfig);
    QCOMPARE(folder, QDir::home().filePath(QStringLiteral("Musik/Kalimbrosia")));
}

QTEST_GUILESS_MAIN(InstrumentTest)
#include "tst_instrument.moc"
