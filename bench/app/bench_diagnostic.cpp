// The window thread while the keyboard sends a long system-exclusive message (a firmware
// dump, a sender gone wrong) with the MIDI diagnostic open: the longest stretch in which
// its event loop could not turn, from the send until the message's line is shown and
// painted, through the real link on the simulated keyboard; on the wall clock and in the
// thread's processor time. Beside each long message a 16-byte one is timed the same way:
// the baseline that the machine and the event loop set, so the figures are read as ratios
// against the same run.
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

#include <time.h>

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

qint64 threadCpuNs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// The longest stretch without a turn of the event loop, from the send until the line is
// in the log and a while after, for its paint: in milliseconds of the clock on the wall,
// and of the window thread's processor time, which other programs on a busy machine do
// not lengthen.
struct Block {
    double wallMs = -1, cpuMs = -1;
};

Block longestBlock(Diagnostic &diagnostic, const kal::sim::Bytes &message)
{
    diagnostic.dialog.findChild<QAbstractButton *>(QStringLiteral("clearButton"))->click();
    diagnostic.settle();
    QElapsedTimer clock;
    qint64 last = 0, longest = 0, lastCpu = 0, longestCpu = 0;
    QTimer beat;
    beat.setTimerType(Qt::PreciseTimer);
    beat.setInterval(1);
    QObject::connect(&beat, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed(), cpu = threadCpuNs();
        longest = std::max(longest, now - last);
        longestCpu = std::max(longestCpu, cpu - lastCpu);
        last = now;
        lastCpu = cpu;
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
    lastCpu = threadCpuNs();
    beat.start();
    watch.start();
    diagnostic.miniLab.send(0, message);
    loop.exec();
    if (diagnostic.log->document()->isEmpty())
        return {};
    return {double(longest) / 1e6, double(longestCpu) / 1e6};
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
    std::vector<double> walls, cpus, baseWalls, baseCpus;
    for (auto _ : state) {
        const Block baseline = longestBlock(diagnostic, shortMessage);
        const Block block = longestBlock(diagnostic, longMessage);
        if (block.wallMs < 0 || baseline.wallMs < 0) {
            state.SkipWithError("the message never reached the log");
            return;
        }
        state.SetIterationTime(block.wallMs / 1e3);
        walls.push_back(block.wallMs);
        cpus.push_back(block.cpuMs);
        baseWalls.push_back(baseline.wallMs);
        baseCpus.push_back(baseline.cpuMs);
    }
    const double wall = median(walls), baseWall = median(baseWalls);
    const double cpu = median(cpus), baseCpu = median(baseCpus);
    state.counters["block_ms"] = wall;
    state.counters["block_max_ms"] = *std::max_element(walls.begin(), walls.end());
    state.counters["base_block_ms"] = baseWall;
    state.counters["block_vs_base"] = baseWall > 0 ? wall / baseWall : 0;
    state.counters["block_cpu_ms"] = cpu;
    state.counters["block_cpu_max_ms"] = *std::max_element(cpus.begin(), cpus.end());
    state.counters["base_block_cpu_ms"] = baseCpu;
    state.counters["block_cpu_vs_base"] = baseCpu > 0 ? cpu / baseCpu : 0;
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
