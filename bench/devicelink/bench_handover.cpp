// Hand-over latency of incoming messages: from the virtual keyboard's send to
// the event signal on the user-interface thread, against the simulated
// system's own delivery to its input thread as the baseline.
#include "SimMidiSystem.h"
#include "VirtualMiniLab3.h"

#include "device/MiniLabDevice.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

using namespace kal::sim;
using Clock = std::chrono::steady_clock;

namespace {

// This is the size of sentAt, which sequence numbers index. A registered burst may not exceed it;
// the largest registered is 1000.
constexpr int g_maxBurst = 1000;

struct Latencies {
    std::vector<double> micros;

    // Nothing is reported when there are no samples. The median takes the upper middle value, and
    // p99 uses index n × 99 / 100 clamped to the last. With 1000 samples that means indices 500
    // and 990.
    void report(benchmark::State &state)
    {
        if (micros.empty())
            return;
        std::sort(micros.begin(), micros.end());
        state.counters["median_us"] = micros[micros.size() / 2];
        state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
        state.counters["max_us"] = micros.back();
        state.counters["samples"] = double(micros.size());
    }
};

// The sequence is split into 7-bit halves, high part in the second byte and low part in the third,
// and numberOf rejoins them. For example, 300 becomes 2 and 44, and 2 × 128 + 44 = 300. This holds
// for sequences below 16384.
Bytes numbered(int sequence)
{
    return {0xB1, uint8_t(sequence >> 7), uint8_t(sequence & 0x7F)};
}

int numberOf(int controller, int value)
{
    return controller * 128 + value;
}

// Sends `burst` numbered messages back to back from the keyboard's own thread.
void sendBurst(VirtualMiniLab3 &keyboard, std::vector<Clock::time_point> &sentAt, int burst)
{
    // The whole burst is sent from the keyboard's thread. Each stamp is taken just before its
    // send, so the latency includes the send call.
    keyboard.run([&sentAt, burst](VirtualKeyboard &keys) {
        for (int i = 0; i < burst; ++i) {
            sentAt[size_t(i)] = Clock::now();
            keys.send(0, numbered(i));
        }
    });
}

// Baseline: the simulated system alone, up to its input thread's callback.
struct Baseline {
    std::mutex mutex;
    std::condition_variable arrived;
    std::vector<Clock::time_point> *sentAt = nullptr;
    Latencies *latencies = nullptr;
    int received = 0;

    // This runs on the simulated system's input thread. The time is taken before the lock so that
    // waiting for the lock is not counted. The sequence decoded from the message picks its send
    // stamp, and the notify wakes the benchmark thread.
    static void onMidi(double, std::vector<unsigned char> *message, void *userData)
    {
        const auto now = Clock::now();
        auto *self = static_cast<Baseline *>(userData);
        std::lock_guard lock(self->mutex);
        const int sequence = numberOf((*message)[1], (*message)[2]);
        self->latencies->micros.push_back(
            std::chrono::duration<double, std::micro>(now - (*self->sentAt)[size_t(sequence)])
                .count());
        ++self->received;
        self->arrived.notify_all();
    }
};

void BM_SystemDelivery(benchmark::State &state)
{
    const int burst = int(state.range(0));
    SimMidiSystem system;
    VirtualMiniLab3 &keyboard = system.addMiniLab3(24);
    std::vector<Clock::time_point> sentAt(g_maxBurst);
    Latencies latencies;
    Baseline baseline;
    baseline.sentAt = &sentAt;
    baseline.latencies = &latencies;
    auto input = system.createInput("bench", 1000, nullptr);
    input->openPort(1, "bench in"); // index 0 is Midi Through
    input->setCallback(&Baseline::onMidi, &baseline);

    // received is reset under the lock so that the wait below counts only this burst's messages.
    for (auto _ : state) {
        {
            std::lock_guard lock(baseline.mutex);
            baseline.received = 0;
        }
        sendBurst(keyboard, sentAt, burst);
        std::unique_lock lock(baseline.mutex);
        baseline.arrived.wait(lock, [&] { return baseline.received == burst; });
    }
    // The keyboard finishes and the input is dropped before latencies are read, so no callback
    // appends to them during the report.
    keyboard.waitIdle();
    input.reset();
    latencies.report(state);
}

// Second argument 1: something reads the log, as the diagnostic dialog does.
void BM_HandOverToUserInterface(benchmark::State &state)
{
    const int burst = int(state.range(0));
    const bool logRead = state.range(1) != 0;
    // Declared before the link: its destructor still logs the give-back message.
    std::vector<Clock::time_point> sentAt(g_maxBurst);
    Latencies latencies;
    int received = 0;
    int logLines = 0;
    auto system = std::make_shared<SimMidiSystem>();
    VirtualMiniLab3 &keyboard = system->addMiniLab3(24);
    // The device gets the shared system and scans it. If the keyboard is not found, the benchmark
    // is skipped.
    kal::device::MiniLabDevice device(system);
    device.scan();
    if (!device.isConnected()) {
        state.SkipWithError("the virtual keyboard did not connect");
        return;
    }
    // The lambda's context object is the device, so it runs on the device's thread, which
    // dispatches it from processEvents below. The stamp is taken there, so the latency covers the
    // hand-over and the dispatch.
    QObject::connect(&device, &kal::device::MiniLabDevice::controlChanged, &device,
                     [&](int, int controller, int value) {
                         const auto now = Clock::now();
                         latencies.micros.push_back(
                             std::chrono::duration<double, std::micro>(
                                 now - sentAt[size_t(numberOf(controller, value))])
                                 .count());
                         ++received;
                     });
    if (logRead)
        QObject::connect(&device, &kal::device::MiniLabDevice::midiLogged, &device,
                         [&](const kal::device::MidiLogEntry &entry) {
                             // Only incoming entries with a meaning are counted; the bool adds 0
                             // or 1.
                             logLines += entry.incoming && !entry.meaning.isEmpty();
                         });
    // Let the identity reply and the rest of the connection settle.
    system->waitDelivered();
    QCoreApplication::processEvents();

    for (auto _ : state) {
        // received is written only on this thread, from the slot, so it needs no lock.
        received = 0;
        sendBurst(keyboard, sentAt, burst);
        // Blocks in the event dispatcher between messages, as an idle program does.
        while (received < burst)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    keyboard.waitIdle();
    if (logRead)
        state.counters["log_lines"] = logLines;
    latencies.report(state);
}

} // namespace

// Iterations shrink as the burst grows, giving 5000, 10000 and 20000 messages for bursts of 1, 100
// and 1000. Real time is used because the work happens on other threads.
BENCHMARK(BM_SystemDelivery)->Arg(1)->Iterations(5000)->UseRealTime();
BENCHMARK(BM_SystemDelivery)->Arg(100)->Iterations(100)->UseRealTime();
BENCHMARK(BM_SystemDelivery)->Arg(1000)->Iterations(20)->UseRealTime();
BENCHMARK(BM_HandOverToUserInterface)->Args({1, 0})->Iterations(5000)->UseRealTime();
BENCHMARK(BM_HandOverToUserInterface)->Args({100, 0})->Iterations(100)->UseRealTime();
BENCHMARK(BM_HandOverToUserInterface)->Args({1000, 0})->Iterations(20)->UseRealTime();
BENCHMARK(BM_HandOverToUserInterface)->Args({1, 1})->Iterations(5000)->UseRealTime();
BENCHMARK(BM_HandOverToUserInterface)->Args({100, 1})->Iterations(100)->UseRealTime();

int main(int argc, char **argv)
{
    // The application object must exist before the benchmarks, because the device's signals are
    // delivered through its event loop.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
