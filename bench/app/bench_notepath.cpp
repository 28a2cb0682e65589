// Key to the synthesizer's note-on while the window's thread is busy the ways a player meets:
// idle, the view repainting under a knob and key every millisecond, the MIDI diagnostic dialog
// open under 1000 messages a second, a modal dialog open, and everything played over 70 minutes
// being saved four times a second. The keys are pressed and timed from a thread of their own, so
// that what holds the window's thread holds only the program, never the measurement.
//
// Beside each press the bare hand-over: a second input on the same simulated keyboard port,
// whose callback calls the synthesizer library at once, on a synthesizer of its own with the
// same bank. The
// figures are read as ratios against it and against the idle window of the same run.
#include "app/MainWindow.h"
#include "audio/Engine.h"
#include "device/MidiInput.h"
#include "device/MiniLabDevice.h"
#include "ui/DiagnosticDialog.h"

#include "ConnectedWindow.h"
#include "PulseHelpers.h"
#include "SimMidiSystem.h"
#include "VirtualMiniLab3.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QMessageBox>
#include <QPointer>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>
#include <fluidsynth.h>

#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

using kal::bench::Clock;
using kal::bench::nowNs;
using kal::bench::Percentiles;

namespace {

constexpr int g_probeKey = 84;
constexpr int g_bareChannel = 15;
constexpr int g_presses = 500;
constexpr char g_timGM[] = "/usr/share/sounds/sf2/TimGM6mb.sf2";

std::atomic<int64_t> g_noteOnNs{0};
std::atomic<int64_t> g_bareNs{0};

} // namespace

// Notes when the probe key reaches the library, from the program or from the bare input.
extern "C" int fluid_synth_noteon(fluid_synth_t *synth, int chan, int key, int vel)
{
    using NoteOn = int (*)(fluid_synth_t *, int, int, int);
    static const auto real = reinterpret_cast<NoteOn>(dlsym(RTLD_NEXT, "fluid_synth_noteon"));
    if (key == g_probeKey && chan == 0)
        g_noteOnNs.store(nowNs(), std::memory_order_release);
    else if (key == g_probeKey && chan == g_bareChannel)
        g_bareNs.store(nowNs(), std::memory_order_release);
    return real ? real(synth, chan, key, vel) : -1;
}

namespace {

// The window on a simulated keyboard with sound, and the bare input beside its link.
struct Stage : kal::bench::ConnectedWindow {
    std::unique_ptr<kal::device::MidiInput> bare;
    fluid_settings_t *bareSettings = nullptr;
    fluid_synth_t *bareSynth = nullptr;

    ~Stage()
    {
        bare.reset();
        window.reset();
        if (bareSynth)
            delete_fluid_synth(bareSynth);
        if (bareSettings)
            delete_fluid_settings(bareSettings);
    }

    static void bareArrived(double, std::vector<unsigned char> *message, void *data)
    {
        auto *stage = static_cast<Stage *>(data);
        if (message->size() == 3 && (message->at(0) & 0xF0) == 0x90)
            fluid_synth_noteon(stage->bareSynth, g_bareChannel, message->at(1), message->at(2));
    }

    bool open()
    {
        if (!ConnectedWindow::open())
            return false;
        // The same bank, so that its note-on does what the program's does.
        bareSettings = new_fluid_settings();
        bareSynth = new_fluid_synth(bareSettings);
        if (fluid_synth_sfload(bareSynth, qgetenv("KALIMBROSIA_SOUNDS").constData(), 1)
            == FLUID_FAILED) {
            problem = QStringLiteral("the bare synthesizer has no bank");
            return false;
        }
        std::string error;
        bare = system->createInput("bare", 100, &error);
        const std::string port = window->keyboardLink()->ports().inputName;
        for (unsigned i = 0; bare && i < bare->portCount(); ++i) {
            if (bare->portName(i) == port)
                bare->openPort(i, "bare in");
        }
        if (!bare || !bare->isPortOpen()) {
            problem = QStringLiteral("no bare input on the keyboard's port");
            return false;
        }
        bare->setCallback(&Stage::bareArrived, this);
        return true;
    }
};

Stage *g_stage = nullptr;
double g_idleP99 = 0;

// Presses the probe key from a thread of its own and times each press to the program's
// note-on and to the bare input's; `done` runs on that thread at the end.
class Presser
{
public:
    Presser(Stage &stage, std::function<void()> done)
    {
        m_thread = std::thread([this, &stage, done = std::move(done)] {
            for (int press = 0; press < g_presses; ++press) {
                g_noteOnNs.store(0);
                g_bareNs.store(0);
                std::this_thread::sleep_for(std::chrono::microseconds(1500 + press * 37 % 1000));
                const int64_t pressed = nowNs();
                stage.keys->pressKey(g_probeKey, 100);
                // A save of the whole capture may hold the window's thread for seconds.
                const auto deadline = Clock::now() + std::chrono::seconds(20);
                while ((g_noteOnNs.load() == 0 || g_bareNs.load() == 0) && Clock::now() < deadline)
                    std::this_thread::sleep_for(std::chrono::microseconds(20));
                const int64_t note = g_noteOnNs.load(), bare = g_bareNs.load();
                stage.keys->releaseKey(g_probeKey);
                if (note == 0 || bare == 0) {
                    failed = true;
                    break;
                }
                toNote.values.push_back(double(note - pressed) / 1000.0);
                toBare.values.push_back(double(bare - pressed) / 1000.0);
            }
            done();
        });
    }
    ~Presser() { join(); }
    void join()
    {
        if (m_thread.joinable())
            m_thread.join();
    }

    Percentiles toNote, toBare;
    std::atomic<bool> failed{false};

private:
    std::thread m_thread;
};

// Knob moves and key changes (away from the probe key) every `intervalUs` from another thread.
class Stream
{
public:
    Stream(Stage &stage, int intervalUs)
    {
        m_thread = std::thread([this, &stage, intervalUs] {
            const auto period = std::chrono::microseconds(intervalUs);
            auto next = Clock::now();
            for (int step = 0; m_running.load(); ++step) {
                if (step % 2 == 0) {
                    stage.keys->turnKnob(2 + step / 2 % 6, (step * 7) % 128);
                } else {
                    const int note = 48 + step / 2 % 12;
                    if (step / 24 % 2 == 0)
                        stage.keys->pressKey(note, 80);
                    else
                        stage.keys->releaseKey(note);
                }
                next += period;
                std::this_thread::sleep_until(next);
            }
            for (int note = 48; note < 60; ++note)
                stage.keys->releaseKey(note);
        });
    }
    ~Stream()
    {
        m_running = false;
        m_thread.join();
    }

private:
    std::atomic<bool> m_running{true};
    std::thread m_thread;
};

enum Load { Idle, Repainting, Diagnostic, Modal, Saving };

// About 70 minutes of dense playing kept (241 events a second): a key, then bends.
void fillTake(Stage &stage)
{
    kal::device::MiniLabDevice *link = stage.window->keyboardLink();
    link->handle(QByteArray::fromHex("903C64"));
    link->handle(QByteArray::fromHex("803C00"));
    for (int i = 0; i < 241 * 60 * 70; ++i) {
        const int bend = 8192 + (i % 2000) - 1000;
        link->handle(QByteArray::fromHex("E0") + char(bend & 0x7F) + char(bend >> 7));
        if (i % 4096 == 0)
            QCoreApplication::processEvents();
    }
    stage.settle();
}

void BM_KeyToNoteOnUnderLoad(benchmark::State &state)
{
    if (!g_stage) {
        state.SkipWithError("no stage (see the note above)");
        return;
    }
    Stage &stage = *g_stage;
    const auto load = Load(state.range(0));
    QTemporaryDir files;
    std::unique_ptr<Stream> stream;
    if (load == Repainting)
        stream = std::make_unique<Stream>(stage, 1000);
    if (load == Diagnostic) {
        stage.window->openDiagnostic();
        if (auto *dialog = stage.window->findChild<DiagnosticDialog *>()) {
            for (int i = 0; i < DiagnosticDialog::MaxLines; ++i)
                dialog->log({kal::device::steadyNs(), true, QByteArray("\xB0\x10\x20", 3),
                             QStringLiteral("Knob 3 = %1").arg(i % 128)});
        }
        stream = std::make_unique<Stream>(stage, 2000); // a knob and a key: 1000 a second
    }
    if (load == Saving)
        fillTake(stage);

    int saves = 0;
    for (auto _ : state) {
        QEventLoop loop;
        QPointer<QMessageBox> box;
        {
            Presser presser(stage, [&loop, &box] {
                QMetaObject::invokeMethod(
                    &loop,
                    [&loop, &box] {
                        if (box)
                            box->done(0);
                        loop.quit();
                    },
                    Qt::QueuedConnection);
            });
            QTimer saver;
            if (load == Modal) {
                QTimer::singleShot(0, stage.window.get(), [&box, &stage] {
                    QMessageBox shown(QMessageBox::Information, QStringLiteral("Kalimbrosia"),
                                      QStringLiteral("A modal dialog"), QMessageBox::Ok,
                                      stage.window.get());
                    box = &shown;
                    shown.exec();
                });
            }
            if (load == Saving) {
                QObject::connect(&saver, &QTimer::timeout, &loop, [&] {
                    stage.window->saveRecording(false, files.filePath(QStringLiteral("all.mid")));
                    ++saves;
                });
                saver.start(250);
            }
            loop.exec();
            saver.stop();
            presser.join();
            if (presser.failed) {
                state.SkipWithError("the note never reached the synthesizer");
                return;
            }
            state.SetIterationTime(presser.toNote.at(0.5) / 1e6);
            const double p99 = presser.toNote.at(0.99), bareP99 = presser.toBare.at(0.99);
            if (load == Idle)
                g_idleP99 = p99;
            state.counters["p50_us"] = presser.toNote.at(0.5);
            state.counters["p99_us"] = p99;
            state.counters["max_us"] = presser.toNote.at(1.0);
            state.counters["bare_p50_us"] = presser.toBare.at(0.5);
            state.counters["bare_p99_us"] = bareP99;
            state.counters["p99_vs_bare"] = bareP99 > 0 ? p99 / bareP99 : 0;
            state.counters["p99_vs_idle"] = g_idleP99 > 0 ? p99 / g_idleP99 : 0;
        }
    }
    stream.reset();
    if (load == Diagnostic) {
        if (auto *dialog = stage.window->findChild<DiagnosticDialog *>())
            dialog->close();
    }
    if (load == Saving)
        state.counters["saves"] = saves;
    stage.settle();
}
// Argument: 0 idle, 1 the view repainting, 2 the diagnostic dialog open, 3 a modal dialog
// open, 4 a 70-minute take being saved. The idle case runs first: the others are read
// against it.
BENCHMARK(BM_KeyToNoteOnUnderLoad)
    ->ArgName("load")
    ->DenseRange(0, 4)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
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

    Stage stage;
    if (!sound)
        std::fprintf(stderr, "note: no PulseAudio test server; the figures are skipped\n");
    else if (!stage.open())
        std::fprintf(stderr, "note: %s\n", qPrintable(stage.problem));
    else
        g_stage = &stage;

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_stage = nullptr;
    return 0;
}
