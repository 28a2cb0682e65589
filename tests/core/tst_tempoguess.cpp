// The tempo found from the playing, measured on generated performances with human timing:
// both hands, accents, rests, syncopation, onsets off the beat by 10 to 30 ms.
#include "core/MidiFile.h"
#include "core/MidiFileReader.h"
#include "core/TempoGuess.h"

#include <QRandomGenerator>
#include <QTest>

#include <cmath>

using kal::core::PlayedEvent;

namespace {

constexpr int64_t g_ms = 1'000'000;

struct Performance {
    double bpm;
    int64_t downbeatNs; // the first bar's first beat
    std::vector<PlayedEvent> events;
};

// A pianist's few bars in four: chords on the beats, heavier on the first and third, a melody
// in quarters, eighths and syncopations over them, rests in both hands, a pickup before the
// first bar now and then, every press off its place by the player's own spread.
Performance perform(QRandomGenerator &random, double bpm)
{
    Performance p{bpm, 0, {}};
    const double beat = 60.0 / bpm;
    const double spread = 0.010 + random.bounded(0.020);
    const int64_t start = 5'000 * g_ms;
    p.downbeatNs = start;
    const auto jitter = [&] {
        // Roughly normal: the sum of three uniform draws.
        double sum = 0;
        for (int i = 0; i < 3; ++i)
            sum += random.bounded(2.0) - 1.0;
        return sum * spread / 1.0;
    };
    const auto press = [&](double at, int note, int velocity) {
        const int64_t t = start + int64_t(std::llround((at + jitter()) * 1e9));
        p.events.push_back({t, PlayedEvent::Key, uint8_t(note), uint8_t(velocity), 0});
        p.events.push_back(
            {t + int64_t(beat * 0.4e9), PlayedEvent::Key, uint8_t(note), uint8_t(0), 0});
    };
    if (random.bounded(3) == 0) // a pickup: the last beat before the first bar
        press(-beat, 67, 60 + int(random.bounded(15)));
    const int bars = 6 + int(random.bounded(6));
    for (int bar = 0; bar < bars; ++bar) {
        const bool leftRests = random.bounded(10) == 0;
        for (int b = 0; b < 4; ++b) {
            const double at = (bar * 4 + b) * beat;
            if (!leftRests && random.bounded(10) != 0) {
                const int accent = b == 0 ? 100 : b == 2 ? 90 : 78;
                const int notes = 1 + int(random.bounded(3));
                for (int n = 0; n < notes; ++n)
                    press(at, 48 + 4 * n, accent + int(random.bounded(12)) - 6);
            }
            const int melody = 72 + int(random.bounded(12));
            const int velocity = 58 + int(random.bounded(20));
            switch (random.bounded(20)) {
            case 0:
            case 1:
            case 2:
            case 3:
            case 4:
            case 5:
            case 6: // a quarter
                press(at, melody, velocity);
                break;
            case 7:
            case 8:
            case 9:
            case 10:
            case 11:
            case 12: // two eighths
                press(at, melody, velocity);
                press(at + beat / 2, melody + 2, velocity - 8);
                break;
            case 13:
            case 14:
            case 15: // syncopated: on the "and" only
                press(at + beat / 2, melody, velocity);
                break;
            case 16: // four sixteenths, when there is time for them
                for (int s = 0; s < 4 && beat > 0.5; ++s)
                    press(at + s * beat / 4, melody + s, velocity - (s ? 10 : 0));
                break;
            default: // a rest
                break;
            }
        }
    }
    return p;
}

} // namespace

class TempoGuessTest : public QObject
{
    Q_OBJECT

private slots:
    void findsTheTempoOfHumanPlaying();
    void fileHasBarsWhereThePlayerFeltThem();
    void weakEvidenceGivesNoGuess_data();
    void weakEvidenceGivesNoGuess();
};

// 400 performances at tempi from 60 to 180: the tempo within 2 % in at least 90 % of them,
// half or double the tempo in under 10 %, and mostly the first downbeat where the bars start.
void TempoGuessTest::findsTheTempoOfHumanPlaying()
{
    QRandomGenerator random(20261213);
    struct Band {
        int count = 0, right = 0, halfOrDouble = 0, none = 0, downbeat = 0;
    };
    std::array<Band, 4> bands;
    Band all;
    for (int i = 0; i < 400; ++i) {
        const double bpm = 60 + random.bounded(120.0);
        const Performance p = perform(random, bpm);
        const std::optional<kal::core::TempoGuess> guess = kal::core::guessTempo(p.events);
        Band &band = bands[size_t(std::min(3, int((bpm - 60) / 30)))];
        for (Band *b : {&band, &all}) {
            ++b->count;
            if (!guess) {
                ++b->none;
                continue;
            }
            const double ratio = guess->bpm / bpm;
            if (std::fabs(ratio - 1) <= 0.02) {
                ++b->right;
                // Whole bars from the true downbeat, within a sixteenth.
                const double bar = 4 * 60.0 / bpm * 1e9;
                const double bars = double(guess->downbeatNs - p.downbeatNs) / bar;
                if (std::fabs(bars - std::round(bars)) * bar < bar / 16)
                    ++b->downbeat;
            } else if (std::fabs(ratio - 2) <= 0.04 || std::fabs(ratio - 0.5) <= 0.01) {
                ++b->halfOrDouble;
            }
        }
    }
    const auto row = [](const char *name, const Band &b) {
        qInfo("%-10s %5d %8.1f %% %8.1f %% %8.1f %% %8.1f %%", name, b.count,
              100.0 * b.right / b.count, 100.0 * b.halfOrDouble / b.count, 100.0 * b.none / b.count,
              b.right ? 100.0 * b.downbeat / b.right : 0.0);
    };
    qInfo("%-10s %5s %10s %10s %10s %10s", "bpm", "takes", "within 2%", "half/dbl", "no guess",
          "downbeat");
    row("60-90", bands[0]);
    row("90-120", bands[1]);
    row("120-150", bands[2]);
    row("150-180", bands[3]);
    row("all", all);
    QVERIFY2(all.right >= all.count * 9 / 10, qPrintable(QString::number(all.right)));
    QVERIFY2(all.halfOrDouble <= all.count / 10, qPrintable(QString::number(all.halfOrDouble)));
    // Beats one and three differ by a tenth in accent here: a half-bar slip is a fair miss.
    QVERIFY2(all.downbeat >= all.right * 7 / 10, qPrintable(QString::number(all.downbeat)));
}

// A take at 90 beats a minute with a pickup, saved with the tempo found: the file's tempo is
// the playing's, and the first bar's downbeat falls on a bar line of the file.
void TempoGuessTest::fileHasBarsWhereThePlayerFeltThem()
{
    QRandomGenerator random(90);
    Performance p = perform(random, 90);
    const auto guess = kal::core::guessTempo(p.events);
    QVERIFY(guess);
    QVERIFY2(std::fabs(guess->bpm - 90) < 1.8, qPrintable(QString::number(guess->bpm)));
    kal::core::FileTiming timing;
    timing.bpm = guess->bpm;
    timing.beatNs = guess->downbeatNs;
    timing.anchorBeats = kal::core::g_guessBeatsPerBar;
    kal::core::MidiFileContents read;
    QString error;
    QVERIFY2(kal::core::readMidiFile(kal::core::midiFile(p.events, timing), read, &error),
             qPrintable(error));
    QVERIFY(std::fabs(read.bpm - guess->bpm) < 0.01);
    // Where the true first downbeat lands in the file, in bars of the file's tempo.
    const int64_t first = std::min_element(p.events.begin(), p.events.end(),
                                           [](const PlayedEvent &a, const PlayedEvent &b) {
                                               return a.timeNs < b.timeNs;
                                           })
                              ->timeNs;
    const double beforeFirst = double(read.messages.front().timeNs) / 1e9;
    const double downbeat = beforeFirst + double(p.downbeatNs - first) / 1e9;
    const double bars = downbeat / (4 * 60.0 / guess->bpm);
    QVERIFY2(std::fabs(bars - std::round(bars)) < 1.0 / 16, qPrintable(QString::number(bars)));
}

void TempoGuessTest::weakEvidenceGivesNoGuess_data()
{
    QTest::addColumn<std::vector<int>>("pressesMs");
    QTest::newRow("nothing") << std::vector<int>{};
    QTest::newRow("seven notes") << std::vector<int>{0, 500, 1000, 1500, 2000, 2500, 3000};
    QTest::newRow("a chord held") << std::vector<int>{0, 5, 10, 12, 20, 25, 28, 30, 31};
    std::vector<int> scattered;
    QRandomGenerator random(7);
    for (int i = 0, t = 0; i < 40; ++i)
        scattered.push_back(t += 40 + int(random.bounded(1400)));
    QTest::newRow("scattered at random") << scattered;
}

void TempoGuessTest::weakEvidenceGivesNoGuess()
{
    QFETCH(std::vector<int>, pressesMs);
    std::vector<PlayedEvent> events;
    for (int ms : pressesMs)
        events.push_back({ms * g_ms, PlayedEvent::Key, 60, 90, 0});
    const auto guess = kal::core::guessTempo(events);
    QVERIFY2(!guess, qPrintable(guess ? QString::number(guess->bpm) + QStringLiteral(" ")
                                            + QString::number(guess->strength)
                                      : QString()));
}

QTEST_GUILESS_MAIN(TempoGuessTest)
#include "tst_tempoguess.moc"
