// The window thread while the keyboard sends a long system-exclusive message (a firmware
// dump, a sender gone wrong) with the MIDI diagnostic open: the longest stretch in which
// its event loop could not turn, from the send until the message's line is shown and
// painted, through the real link on the simulated keyboard. Beside each long message a
// 16-byte one is timed the same way: the baseline that the machine and the event loop
// set, so the figure is read as a ratio against the same run.
#include "SimMidiSystem.h"
#include "VirtualMiniLab3.h"

#include "device/MiniLabDevice.h"
#include "ui/DiagnosticDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// The link to one simulated MiniLab 3, connected, with the dialog open on it as the
// window opens it.
struct Diagnostic {
    std::shared_ptr<kal::sim::SimMidiSystem> system = std::make_shared<kal::sim::SimMidiSystem>();
    kal::sim::VirtualMiniLab3 &miniLab = system->addMiniLab3(24);
    kal::device::MiniLabDevice link{system};
    DiagnosticDialog dialog{&link};
    QPlainTextEdit *log = dialog.findChild<QPlainTextEdit *>(QStringLiteral("logView"));

    Diagnostic()
    {
        QObject::connect(&link, &kal::device::MiniLabDevice::midiLogged, &dialog,
                         &DiagnosticDialog::log);
        link.start();
        settle();
        dialog.show();
        settle();
    }
    void settle()
    {
        system->waitDelivered();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
};

kal::sim::Bytes sysEx(size_t length)
{
    kal::sim::Bytes message(length, 0x55);
    message.front() = 0xF0;
    message.back() = 0xF7;
    return message;
}

// Milliseconds of the longest stretch without a turn of the event loop, from the send
// until the line is in the log and a while after, for its paint.
double longestBlockMs(Diagnostic &diagnostic, const kal::sim::Bytes &message)
{
    diagnostic.dialog.findChild<QAbstractButton *>(QStringLiteral("clearButton"))->click();
    diagnostic.settle();
    QElapsedTimer clock;
    qint64 last = 0, longest = 0;
    QTimer beat;
    beat.setTimerType(Qt::PreciseTimer);
    beat.setInterval(1);
    QObject::connect(&beat, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - last);
        last = now;
    });
    QEventLoop loop;
    QTimer watch;
    watch.setInterval(5);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (diagnostic.log->document()->isEmpty())
            return;
        watch.stop();
        QTimer::singleShot(DiagnosticDialog::ShowIntervalMs, &loop, &QEventLoop::quit);
    });
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    clock.start();
    beat.start();
    watch.start();
    diagnostic.miniLab.send(0, message);
    loop.exec();
    return diagnostic.log->document()->isEmpty() ? -1 : double(longest) / 1e6;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

void BM_LongSysExLogged(benchmark::State &state)
{
    Diagnostic diagnostic;
    const kal::sim::Bytes longMessage = sysEx(size_t(state.range(0)));
    const kal::sim::Bytes shortMessage = sysEx(16);
    std::vector<double> blocks, baselines;
    for (auto _ : state) {
        const double baseline = longestBlockMs(diagnostic, shortMessage);
        const double block = longestBlockMs(diagnostic, longMessage);
        if (block < 0 || baseline < 0) {
            state.SkipWithError("the message never reached the log");
            return;
        }
        state.SetIterationTime(block / 1e3);
        blocks.push_back(block);
        baselines.push_back(baseline);
    }
    const double block = median(blocks), baseline = median(baselines);
    state.counters["block_ms"] = block;
    state.counters["block_max_ms"] = *std::max_element(blocks.begin(), blocks.end());
    state.counters["base_block_ms"] = baseline;
    state.counters["block_vs_base"] = baseline > 0 ? block / baseline : 0;
    state.counters["line_chars"] = double(diagnostic.log->document()->characterCount());
}
BENCHMARK(BM_LongSysExLogged)
    ->ArgName("bytes")
    ->Arg(64 * 1024)
    ->Arg(256 * 1024)
    ->Arg(1024 * 1024)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // The same drawing wherever it runs.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
