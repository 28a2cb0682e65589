// The whole program's key-to-sound path and its start-up.
//
// Key to note-on: a simulated MiniLab 3 presses a key on its own thread; the
// time runs until the synthesizer library is asked to start that note, through
// the real link, window and engine (with the audio output on a private
// PulseAudio server). The library's note-on is observed by interposing
// fluid_synth_noteon in this executable, so the program itself is untouched.
// With an idle window, and while the controller view repaints under a stream
// of knob and key events from a second thread. Beside each press the bare
// hand-over of a queued call between the same two threads is timed: the
// baseline that the machine's scheduling sets. The paint of the view alone is
// timed too, since a press that arrives during a paint waits for it.
//
// The MIDI diagnostic dialog: the same key presses under a steady 1000 messages a
// second, with the dialog closed and open in one run; key to note-on and the window
// thread's CPU time. Its memory past the log's cap, fed on its own.
//
// Start-up: this executable started again as a child that does what the
// program's main does with --no-splash, reporting on a pipe the moments when
// show() returned, the window's first paint and the engine's Ready; measured
// from just before the child is started. Once per bank.
#include "core/BuildInfo.h"
#include "app/MainWindow.h"
#include "app/StartUp.h"
#include "app/Translation.h"
#include "audio/Engine.h"
#include "core/Languages.h"
#include "device/MiniLabDevice.h"
#include "ui/DiagnosticDialog.h"

#include "ConnectedWindow.h"
#include "PulseHelpers.h"
#include "SimMidiSystem.h"
#include "VirtualMiniLab3.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QIcon>
#include <QPlainTextEdit>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>
#include <fluidsynth.h>

#include <dlfcn.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

using kal::bench::Clock;
using kal::bench::nowNs;
using kal::bench::Percentiles;

namespace {

// A message logged at this moment.
kal::device::MidiLogEntry logged(bool incoming, const QByteArray &bytes, const QString &meaning)
{
    return {kal::device::steadyNs(), incoming, bytes, meaning};
}

constexpr int g_probeKey = 84;
constexpr char g_childFlag[] = "--startup-child";
constexpr char g_timGM[] = "/usr/share/sounds/sf2/TimGM6mb.sf2";
constexpr char g_fluidR3[] = "/usr/share/sounds/sf2/FluidR3_GM.sf2";

// When the probe key's note-on was called, and when the library returned from it
// (the library serialises its calls with the audio thread's rendering).
std::atomic<int64_t> g_noteOnNs{0};
std::atomic<int64_t> g_noteOnDoneNs{0};

} // namespace

// Records when the probe key reaches the library, then lets the library do its work.
extern "C" int fluid_synth_noteon(fluid_synth_t *synth, int chan, int key, int vel)
{
    using NoteOn = int (*)(fluid_synth_t *, int, int, int);
    static const auto real = reinterpret_cast<NoteOn>(dlsym(RTLD_NEXT, "fluid_synth_noteon"));
    const bool probe = chan == 0 && key == g_probeKey;
    if (probe)
        g_noteOnNs.store(nowNs(), std::memory_order_release);
    const int result = real ? real(synth, chan, key, vel) : -1;
    if (probe)
        g_noteOnDoneNs.store(nowNs(), std::memory_order_release);
    return result;
}

namespace {

// Counts the paints of a widget.
class PaintCounter : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};

// The program's window, its controller view's paints counted.
struct Instrument : kal::bench::ConnectedWindow {
    PaintCounter counter;

    bool open()
    {
        if (!ConnectedWindow::open())
            return false;
        window->findChild<QWidget *>(QStringLiteral("surfaceView"))->installEventFilter(&counter);
        return true;
    }
};

Instrument *g_instrument = nullptr;

// What one press took: to the note-on call, and to the return from it.
struct PressTimes {
    double toCall = -1, toDone = -1;
};

// One key press from the keyboard's thread, which first lets the window fall idle
// (or busy with the stream) for a moment; the window's thread waits in its event loop.
PressTimes pressAndTime(Instrument &instrument)
{
    std::atomic<int64_t> pressedNs{0};
    g_noteOnNs.store(0);
    g_noteOnDoneNs.store(0);
    instrument.keys->run([&pressedNs](kal::sim::VirtualKeyboard &keys) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        pressedNs.store(nowNs(), std::memory_order_release);
        keys.pressKey(g_probeKey, 100);
    });
    const auto deadline = Clock::now() + std::chrono::seconds(2);
    while (g_noteOnDoneNs.load(std::memory_order_acquire) == 0 && Clock::now() < deadline)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    instrument.keys->waitIdle();
    const int64_t called = g_noteOnNs.load(std::memory_order_acquire);
    const int64_t done = g_noteOnDoneNs.load(std::memory_order_acquire);
    instrument.keys->run([](kal::sim::VirtualKeyboard &keys) { keys.releaseKey(g_probeKey); });
    instrument.keys->waitIdle();
    instrument.settle();
    if (called == 0 || done == 0)
        return {};
    const int64_t pressed = pressedNs.load();
    return {double(called - pressed) / 1000.0, double(done - pressed) / 1000.0};
}

// The same wake-up without the program: the keyboard's thread queues a call to the
// window's thread, which notes the time. The floor that thread hand-over sets here.
double wakeUpAndTime(Instrument &instrument)
{
    std::atomic<int64_t> pressedNs{0};
    std::atomic<int64_t> arrivedNs{0};
    instrument.keys->run([&pressedNs, &arrivedNs](kal::sim::VirtualKeyboard &) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        pressedNs.store(nowNs(), std::memory_order_release);
        QMetaObject::invokeMethod(
            qApp, [&arrivedNs] { arrivedNs.store(nowNs(), std::memory_order_release); },
            Qt::QueuedConnection);
    });
    const auto deadline = Clock::now() + std::chrono::seconds(2);
    while (arrivedNs.load(std::memory_order_acquire) == 0 && Clock::now() < deadline)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    instrument.keys->waitIdle();
    const int64_t arrived = arrivedNs.load();
    return arrived == 0 ? -1 : double(arrived - pressedNs.load()) / 1000.0;
}

// Knob moves and key changes (away from the probe key) from a thread of their own,
// one of each every `intervalUs` microseconds; none when it is 0.
class Stream
{
public:
    Stream(Instrument &instrument, int intervalUs)
    {
        if (intervalUs <= 0)
            return;
        m_thread = std::thread([this, &instrument, intervalUs] {
            for (int step = 0; m_running.load(); ++step) {
                instrument.keys->turnKnob(2 + step % 6, (step * 7) % 128);
                const int note = 48 + step % 12;
                if ((step / 12) % 2 == 0)
                    instrument.keys->pressKey(note, 80);
                else
                    instrument.keys->releaseKey(note);
                std::this_thread::sleep_for(std::chrono::microseconds(intervalUs));
            }
            for (int note = 48; note < 60; ++note)
                instrument.keys->releaseKey(note);
        });
    }
    ~Stream()
    {
        m_running = false;
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    std::atomic<bool> m_running{true};
    std::thread m_thread;
};

// Each iteration times the bare wake-up and then a key press, so that both meet the
// same machine: the program's figures are read against the baseline's of the same run.
void BM_KeyToNoteOn(benchmark::State &state)
{
    if (!g_instrument) {
        state.SkipWithError("no instrument (see the note above)");
        return;
    }
    Instrument &instrument = *g_instrument;
    Percentiles toCall, toDone, wakeUp;
    const int paintsBefore = instrument.counter.paints;
    const auto started = Clock::now();
    {
        Stream stream(instrument, int(state.range(0)));
        for (auto _ : state) {
            const double baseline = wakeUpAndTime(instrument);
            const PressTimes times = pressAndTime(instrument);
            if (times.toCall < 0 || baseline < 0) {
                state.SkipWithError("the note never reached the synthesizer");
                break;
            }
            state.SetIterationTime(times.toCall / 1e6);
            toCall.values.push_back(times.toCall);
            toDone.values.push_back(times.toDone);
            wakeUp.values.push_back(baseline);
        }
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
    const int paints = instrument.counter.paints - paintsBefore;
    instrument.settle();

    state.counters["median_us"] = toCall.at(0.5);
    state.counters["p90_us"] = toCall.at(0.9);
    state.counters["p99_us"] = toCall.at(0.99);
    state.counters["max_us"] = toCall.at(1.0);
    state.counters["done_p99_us"] = toDone.at(0.99);
    state.counters["base_median_us"] = wakeUp.at(0.5);
    state.counters["base_p99_us"] = wakeUp.at(0.99);
    state.counters["view_paints_per_s"] = seconds > 0 ? paints / seconds : 0;
}
// Argument: microseconds between the stream's knob and key events, 0 for an idle window;
// 16000 animates the view at about a screen's refresh rate, 5000 and 1000 keep it
// repainting without pause.
BENCHMARK(BM_KeyToNoteOn)
    ->ArgName("stream_interval_us")
    ->Arg(0)
    ->Arg(16000)
    ->Arg(5000)
    ->Arg(1000)
    ->Iterations(1000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// What capture (every event kept with its time, and handed to the looper) adds to a key
// press: presses with it off and on alternate, so both meet the same machine in one run.
// The time runs to the return from the synthesizer's note-on, the end of the engine call;
// capture comes after it on the path, so its cost shows only in the next press's wait.
void BM_CaptureOnKeyPath(benchmark::State &state)
{
    if (!g_instrument) {
        state.SkipWithError("no instrument (see the note above)");
        return;
    }
    Instrument &instrument = *g_instrument;
    Percentiles without, with;
    {
        Stream stream(instrument, int(state.range(0)));
        for (auto _ : state) {
            PressTimes times[2];
            for (int capturing : {0, 1}) {
                instrument.window->setCapturing(capturing != 0);
                times[capturing] = pressAndTime(instrument);
            }
            if (times[0].toDone < 0 || times[1].toDone < 0) {
                state.SkipWithError("the note never reached the synthesizer");
                break;
            }
            state.SetIterationTime(times[1].toDone / 1e6);
            without.values.push_back(times[0].toDone);
            with.values.push_back(times[1].toDone);
        }
    }
    instrument.window->setCapturing(true);
    instrument.settle();
    const double before = without.at(0.5);
    const double after = with.at(0.5);
    state.counters["before_median_us"] = before;
    state.counters["after_median_us"] = after;
    state.counters["after_before_median"] = before > 0 ? after / before : 0;
    state.counters["before_p99_us"] = without.at(0.99);
    state.counters["after_p99_us"] = with.at(0.99);
    state.counters["after_before_p99"] = without.at(0.99) > 0 ? with.at(0.99) / without.at(0.99)
                                                              : 0;
}
BENCHMARK(BM_CaptureOnKeyPath)
    ->ArgName("stream_interval_us")
    ->Arg(0)
    ->Arg(5000)
    ->Iterations(500)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// One full paint of the controller view at the window's size, played on: the time a
// key press may have to wait when it arrives just as a paint begins.
void BM_ViewPaint(benchmark::State &state)
{
    if (!g_instrument) {
        state.SkipWithError("no instrument (see the note above)");
        return;
    }
    auto *view = g_instrument->window->findChild<QWidget *>(QStringLiteral("surfaceView"));
    for (int note : {60, 64, 67})
        g_instrument->keys->pressKey(note, 100);
    g_instrument->settle();
    for (auto _ : state)
        view->repaint();
    for (int note : {60, 64, 67})
        g_instrument->keys->releaseKey(note);
    g_instrument->settle();
    state.counters["width"] = view->width();
    state.counters["height"] = view->height();
}
BENCHMARK(BM_ViewPaint)->Unit(benchmark::kMicrosecond);

// Knob moves and key changes (away from the probe key) from a thread of their own at a
// steady `perSecond` messages a second, held to the clock rather than to sleeps.
class PacedStream
{
public:
    PacedStream(Instrument &instrument, int perSecond)
    {
        m_thread = std::thread([this, &instrument, perSecond] {
            const auto period = std::chrono::nanoseconds(1'000'000'000 / perSecond);
            auto next = Clock::now();
            for (int step = 0; m_running.load(); ++step) {
                if (step % 2 == 0) {
                    instrument.keys->turnKnob(2 + step / 2 % 6, (step * 7) % 128);
                } else {
                    const int note = 48 + step / 2 % 12;
                    if (step / 24 % 2 == 0)
                        instrument.keys->pressKey(note, 80);
                    else
                        instrument.keys->releaseKey(note);
                }
                m_sent.fetch_add(1, std::memory_order_relaxed);
                next += period;
                std::this_thread::sleep_until(next);
            }
            for (int note = 48; note < 60; ++note)
                instrument.keys->releaseKey(note);
        });
    }
    ~PacedStream()
    {
        m_running = false;
        m_thread.join();
    }
    long sent() const { return m_sent.load(); }

private:
    std::atomic<bool> m_running{true};
    std::atomic<long> m_sent{0};
    std::thread m_thread;
};

double threadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

long residentKb()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLong() * (sysconf(_SC_PAGESIZE) / 1024) : -1;
}

// Key presses timed under the stream for `seconds`, with the window's thread's CPU time.
struct LoadPhase {
    Percentiles toCall, wakeUp;
    double cpuSeconds = 0, seconds = 0;
    long messages = 0;

    bool run(Instrument &instrument, double length)
    {
        PacedStream stream(instrument, 1000);
        const double cpuBefore = threadCpuSeconds();
        const auto started = Clock::now();
        double elapsed = 0;
        while (elapsed < length) {
            const double baseline = wakeUpAndTime(instrument);
            const PressTimes times = pressAndTime(instrument);
            if (times.toCall < 0 || baseline < 0)
                return false;
            toCall.values.push_back(times.toCall);
            wakeUp.values.push_back(baseline);
            elapsed = std::chrono::duration<double>(Clock::now() - started).count();
        }
        cpuSeconds += threadCpuSeconds() - cpuBefore;
        seconds += elapsed;
        messages += stream.sent();
        return true;
    }
};

// The MIDI diagnostic dialog open against closed, the keyboard sending 1000 messages a
// second: key to note-on and the window thread's CPU time, as ratios. Ten seconds of each,
// in alternating one-second turns so that a drift of the machine falls on both sides alike;
// each open turn starts with the log already at its 5000-line cap, its steady state.
void BM_DiagnosticDialog(benchmark::State &state)
{
    if (!g_instrument) {
        state.SkipWithError("no instrument (see the note above)");
        return;
    }
    Instrument &instrument = *g_instrument;
    LoadPhase closed, open;
    int lines = 0;
    for (auto _ : state) {
        for (int turn = 0; turn < 20; ++turn) {
            if (turn % 2 == 0) {
                if (!closed.run(instrument, 1)) {
                    state.SkipWithError("the note never reached the synthesizer");
                    return;
                }
                continue;
            }
            instrument.window->openDiagnostic();
            auto *dialog = instrument.window->findChild<DiagnosticDialog *>();
            auto *log = dialog ? dialog->findChild<QPlainTextEdit *>() : nullptr;
            if (!log) {
                state.SkipWithError("no diagnostic dialog");
                return;
            }
            for (int i = 0; i < DiagnosticDialog::MaxLines; ++i)
                dialog->log(logged(true, QByteArray("\xB0\x10\x20", 3),
                                   QStringLiteral("Knob 3 = %1").arg(i % 128)));
            dialog->logText();
            instrument.settle();
            const bool ran = open.run(instrument, 1);
            dialog->logText();
            lines = std::max(lines, log->blockCount());
            dialog->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            if (!ran) {
                state.SkipWithError("the note never reached the synthesizer");
                return;
            }
        }
        state.SetIterationTime(closed.seconds + open.seconds);
    }
    instrument.settle();

    const double closedP99 = closed.toCall.at(0.99), openP99 = open.toCall.at(0.99);
    const double closedCpu = closed.cpuSeconds / closed.seconds,
                 openCpu = open.cpuSeconds / open.seconds;
    state.counters["presses"] = double(open.toCall.values.size() + closed.toCall.values.size());
    state.counters["closed_p99_us"] = closedP99;
    state.counters["open_p99_us"] = openP99;
    state.counters["p99_open_vs_closed"] = closedP99 > 0 ? openP99 / closedP99 : 0;
    state.counters["closed_median_us"] = closed.toCall.at(0.5);
    state.counters["open_median_us"] = open.toCall.at(0.5);
    state.counters["base_p99_us"] = closed.wakeUp.at(0.99);
    state.counters["closed_ui_cpu_pct"] = 100 * closedCpu;
    state.counters["open_ui_cpu_pct"] = 100 * openCpu;
    state.counters["ui_cpu_open_vs_closed"] = closedCpu > 0 ? openCpu / closedCpu : 0;
    state.counters["messages_per_s"] = double(closed.messages + open.messages)
                                       / (closed.seconds + open.seconds);
    state.counters["most_log_lines"] = lines;
}
BENCHMARK(BM_DiagnosticDialog)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// The dialog's memory on its own, shown, with messages like the keyboard's, every one of
// them through the view: the resident size once the log holds its 5000 lines, then after 20
// and 40 times as many more (growth from the first to the second reading is the allocator
// settling; none may follow). The time is per message, the view's share included.
void BM_DiagnosticMemory(benchmark::State &state)
{
    const QByteArray value("\xF0\x00\x20\x6B\x7F\x42\x04\x02\x60\x1F\x07\x01\x02\x01\x00"
                           "\x4B\x6E\x6F\x62\x20\x33\x00\x36\x30\x00\xF7",
                           26);
    const QByteArray knob("\xB0\x10\x20", 3);
    long fullKb = -1, midKb = -1, endKb = -1;
    int lines = -1;
    for (auto _ : state) {
        DiagnosticDialog dialog(nullptr);
        dialog.show();
        const auto feed = [&](int count) {
            for (int i = 0; i < count; ++i) {
                dialog.log(logged(true, knob, QStringLiteral("Knob 3 = %1").arg(i % 128)));
                dialog.log(
                    logged(false, value,
                           QStringLiteral("Value screen: \"Knob 3\" / \"%1\"").arg(i % 128)));
                if (i % 50 == 0) {
                    dialog.logText();
                    QCoreApplication::processEvents();
                }
            }
            dialog.logText();
            QCoreApplication::processEvents();
            return residentKb();
        };
        fullKb = feed(DiagnosticDialog::MaxLines / 2);
        midKb = feed(10 * DiagnosticDialog::MaxLines);
        endKb = feed(10 * DiagnosticDialog::MaxLines);
        lines = dialog.findChild<QPlainTextEdit *>()->blockCount();
    }
    state.SetItemsProcessed(state.iterations() * 41 * DiagnosticDialog::MaxLines);
    state.counters["log_lines"] = lines;
    state.counters["full_rss_kb"] = double(fullKb);
    state.counters["rss_growth_to_20x_kb"] = double(midKb - fullKb);
    state.counters["rss_growth_20x_to_40x_kb"] = double(endKb - midKb);
}
BENCHMARK(BM_DiagnosticMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

// One start of the child: milliseconds to show() returning, first paint, engine Ready.
struct StartTimes {
    double shown = -1, painted = -1, ready = -1;
};

StartTimes startOnce(const char *bank)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("KALIMBROSIA_SOUNDS"), QString::fromLatin1(bank));
    // A slow start lives past the update check: it goes to a closed local port, not the internet.
    environment.insert(QStringLiteral("KALIMBROSIA_UPDATE_URL"),
                       QStringLiteral("https://127.0.0.1:1/"));
    child.setProcessEnvironment(environment);
    child.setStandardErrorFile(QProcess::nullDevice());
    const int64_t started = nowNs();
    child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(g_childFlag)});
    if (!child.waitForFinished(60000)) {
        child.kill();
        child.waitForFinished();
        return {};
    }
    StartTimes times;
    for (const QByteArray &line : child.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> parts = line.split(' ');
        if (parts.size() != 2)
            continue;
        const double ms = double(parts[1].toLongLong() - started) / 1e6;
        if (parts[0] == "shown")
            times.shown = ms;
        else if (parts[0] == "painted")
            times.painted = ms;
        else if (parts[0] == "ready")
            times.ready = ms;
    }
    return times;
}

void BM_StartUp(benchmark::State &state, const char *bank)
{
    if (!QFile::exists(QString::fromLatin1(bank))) {
        state.SkipWithError("bank not installed");
        return;
    }
    if (!g_instrument) {
        state.SkipWithError("no sound server (see the note above)");
        return;
    }
    startOnce(bank); // warms the file cache
    Percentiles shown, painted, ready;
    for (auto _ : state) {
        const StartTimes times = startOnce(bank);
        if (times.shown < 0 || times.painted < 0 || times.ready < 0) {
            state.SkipWithError("the child did not report its start");
            break;
        }
        state.SetIterationTime(times.ready / 1e3);
        shown.values.push_back(times.shown);
        painted.values.push_back(times.painted);
        ready.values.push_back(times.ready);
    }
    state.counters["shown_ms"] = shown.at(0.5);
    state.counters["first_paint_ms"] = painted.at(0.5);
    state.counters["ready_ms"] = ready.at(0.5);
}
BENCHMARK_CAPTURE(BM_StartUp, TimGM6mb, g_timGM)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartUp, FluidR3_GM, g_fluidR3)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Reports the first paint of the main window.
class FirstPaint : public QObject
{
public:
    bool seen = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!seen && event->type() == QEvent::Paint) {
            seen = true;
            std::printf("painted %lld\n", static_cast<long long>(nowNs()));
        }
        return QObject::eventFilter(watched, event);
    }
};

// The program's start with --no-splash, step for step as its main does it.
int startUpChild(int argc, char **argv)
{
    kal::app::applyPlatformRule();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(kal::build::g_programName));
    QApplication::setOrganizationName(QString::fromLatin1(kal::build::g_programName));
    QApplication::setApplicationVersion(QString::fromLatin1(kal::build::g_version));
    QApplication::setWindowIcon(QIcon(QString::fromLatin1(kal::build::g_iconResource)));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kal::build::g_desktopName));
    Translation::apply(kal::core::resolveLanguage(Translation::setting()));

    MainWindow window;
    // Any paint of the window's widgets counts: the first is the window's first picture.
    FirstPaint paint;
    application.installEventFilter(&paint);
    bool ready = false;
    const auto readyNow = [&ready] {
        if (!ready)
            std::printf("ready %lld\n", static_cast<long long>(nowNs()));
        ready = true;
    };
    QObject::connect(window.soundEngine(), &kal::audio::Engine::stateChanged, &window,
                     [&readyNow](kal::audio::Engine::State state) {
                         if (state == kal::audio::Engine::Ready)
                             readyNow();
                     });
    window.show();
    std::printf("shown %lld\n", static_cast<long long>(nowNs()));
    window.startDevice();

    QTimer poll;
    poll.setInterval(1);
    QObject::connect(&poll, &QTimer::timeout, &application, [&] {
        if (paint.seen && ready)
            QApplication::quit();
    });
    poll.start();
    QTimer::singleShot(30000, &application, &QApplication::quit);
    const int status = QApplication::exec();
    std::fflush(stdout);
    return status;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc > 1 && std::strcmp(argv[1], g_childFlag) == 0)
        return startUpChild(1, argv);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (qEnvironmentVariableIsEmpty("KALIMBROSIA_SOUNDS"))
        qputenv("KALIMBROSIA_SOUNDS", g_timGM);

    kal::test::PulseServer server(QDir::tempPath());
    const bool sound = server.start();
    QApplication application(argc, argv);
    QTemporaryDir settings;
    kal::bench::useOwnSettings(settings.path());

    Instrument instrument;
    if (!sound)
        std::fprintf(stderr, "note: no PulseAudio test server (pulseaudio installed?); "
                             "the key and start-up figures are skipped\n");
    else if (!instrument.open())
        std::fprintf(stderr, "note: %s\n", qPrintable(instrument.problem));
    else
        g_instrument = &instrument;

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_instrument = nullptr;
    return 0;
}
