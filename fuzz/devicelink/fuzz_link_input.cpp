// Arbitrary incoming MIDI through the keyboard link's handling path.
// Input: records of [selector][bytes...], the selector's low 5 bits the
// message length, its high 3 bits times 12 the milliseconds since the
// previous message (so the encoder's 69 ms window is crossed both ways).
// Checks: one log line per message, before its event; event arguments in
// their documented ranges; the wrong-mode flag matches its last signal;
// everything sent back to the keyboard is whole system-exclusive messages; what
// the sound is handed at once (the input thread's own reading) is exactly what the
// link's events say was played, no more and no less.
#include "SimMidiSystem.h"
#include "VirtualMiniLab3.h"

#include "device/MiniLabDevice.h"

#include <QCoreApplication>

#include <cstdlib>

using kal::device::MiniLabDevice;

namespace {

using kal::device::PlayedInput;

// Compares all five fields, including the arrival time in nanoseconds, so a sink entry only
// matches an expected one that was stamped with the same clock reading.
bool same(const PlayedInput &a, const PlayedInput &b)
{
    return a.kind == b.kind && a.number == b.number && a.value == b.value && a.channel == b.channel
           && a.arrivedNs == b.arrivedNs;
}

// What the sound is handed, message by message.
struct Sink : kal::device::InputSink {
    // Cleared before each message, so it holds only what a single handle call delivered, in
    // delivery order.
    std::vector<PlayedInput> inputs;
    // Appends in call order; the test compares this order position by position with the order of
    // the expecting signals.
    void played(const PlayedInput &input) noexcept override { inputs.push_back(input); }
};

// One instance lives as a static in LLVMFuzzerInitialize and persists across fuzz inputs, so now,
// wrongMode and the device's own state carry over from one input to the next.
struct Harness {
    Sink sink;
    // What the link's events say was played.
    std::vector<PlayedInput> expected;
    std::shared_ptr<kal::sim::SimMidiSystem> system;
    // Set from the reference that addMiniLab3 returns; used only to clear what the keyboard
    // received once each input ends.
    kal::sim::VirtualMiniLab3 *keyboard = nullptr;
    std::unique_ptr<MiniLabDevice> device;
    // Milliseconds read by the device's clock; it is never reset and each message adds 0 to 84, so
    // it only grows across inputs.
    qint64 now = 0;
    // The bytes of the message being handled; every incoming log line must equal them exactly.
    QByteArray current;
    // Incoming log lines seen for the current message; reset to 0 before each handle call.
    int logged = 0;
    // Last value sent by wrongModeChanged; it starts false, so the first signal has to turn the
    // mode on.
    bool wrongMode = false;
};

// Lets the capture-free helpers event and expect reach the single harness.
Harness *g_harness = nullptr;

void check(bool condition)
{
    if (!condition)
        abort();
}

// Every event signal must come after exactly one incoming log line for its message, which enforces
// log-before-event ordering.
void event(bool condition)
{
    check(g_harness->logged == 1);
    check(condition);
}

bool in(int value, int low, int high)
{
    return value >= low && value <= high;
}

// Stamps arrivedNs as the clock in milliseconds times 1'000'000; for example, now 84 gives
// 84'000'000.
void expect(PlayedInput::Kind kind, int number, int value, int channel = 0)
{
    g_harness->expected.push_back({kind, number, value, channel, g_harness->now * 1'000'000});
}

void connectChecks(Harness &h)
{
    MiniLabDevice *d = h.device.get();
    // Captured by value so the pad, knob and fader ranges follow the connected model's counts.
    const cs_model *model = d->ports().model;
    QObject::connect(d, &MiniLabDevice::midiLogged, d,
                     [&h](const kal::device::MidiLogEntry &entry) {
                         check(!entry.meaning.isEmpty());
                         const QByteArray &bytes = entry.bytes;
                         if (entry.incoming) {
                             check(bytes == h.current);
                             ++h.logged;
                         } else {
                             // Outgoing traffic has to be whole system-exclusive frames of at
                             // least two bytes, from F0 to F7.
                             check(bytes.size() >= 2 && uint8_t(bytes.front()) == 0xF0
                                   && uint8_t(bytes.back()) == 0xF7);
                         }
                     });
    QObject::connect(d, &MiniLabDevice::padChanged, d, [model](int pad, int velocity) {
        event(in(pad, 0, model->pads - 1) && in(velocity, 0, 127));
        // Only pads, encoder turns and clicks, keys, bend and control changes call expect; the
        // other signals must hand nothing to the sink.
        expect(PlayedInput::Pad, pad, velocity);
    });
    QObject::connect(d, &MiniLabDevice::padPressure, d, [model](int pad, int value) {
        event(in(pad, 0, model->pads - 1) && in(value, 0, 127));
    });
    QObject::connect(d, &MiniLabDevice::padBankChanged, d,
                     [](int bank) { event(in(bank, 0, 127)); });
    QObject::connect(d, &MiniLabDevice::knobChanged, d, [model](int knob, int value, int delta) {
        event(in(knob, 0, model->knobs - 1) && in(value, 0, 127) && delta == 0);
    });
    QObject::connect(d, &MiniLabDevice::faderChanged, d, [model](int fader, int value) {
        event(in(fader, 0, model->faders - 1) && in(value, 0, 127));
    });
    QObject::connect(d, &MiniLabDevice::encoderTurned, d, [](int steps) {
        event(steps != 0 && in(steps, -64, 63));
        expect(PlayedInput::EncoderTurn, 0, steps);
    });
    QObject::connect(d, &MiniLabDevice::encoderClicked, d, [](bool down) {
        event(true);
        // The click state becomes value 1 for down and 0 for up.
        expect(PlayedInput::EncoderClick, 0, down);
    });
    QObject::connect(d, &MiniLabDevice::buttonChanged, d,
                     [](int button, bool) { event(in(button, 0, 63)); });
    QObject::connect(d, &MiniLabDevice::noteChanged, d, [](int note, int velocity, int channel) {
        event(in(note, 0, 127) && in(velocity, 0, 127) && in(channel, 1, 16));
        expect(PlayedInput::Key, note, velocity, channel);
    });
    QObject::connect(d, &MiniLabDevice::pitchBendChanged, d, [](int value) {
        event(in(value, -8192, 8191));
        expect(PlayedInput::Bend, 0, value);
    });
    QObject::connect(d, &MiniLabDevice::controlChanged, d,
                     [](int channel, int controller, int value) {
                         event(in(channel, 1, 16) && in(controller, 0, 127) && in(value, 0, 127));
                         expect(PlayedInput::Control, controller, value, channel);
                     });
    QObject::connect(d, &MiniLabDevice::pressureChanged, d,
                     [](int value) { event(in(value, 0, 127)); });
    QObject::connect(d, &MiniLabDevice::identityReceived, d, [] { event(true); });
    // A recognised control ends the wrong mode before its own log line.
    QObject::connect(d, &MiniLabDevice::wrongModeChanged, d, [&h](bool wrongMode) {
        // Turning the mode on requires the log line to be counted already; turning it off is
        // accepted with either 0 or 1 lines logged.
        check(wrongMode ? h.logged == 1 : h.logged <= 1);
        // Each signal has to be a real change from the last recorded state.
        check(wrongMode != h.wrongMode);
        h.wrongMode = wrongMode;
    });
    // The device has to stay connected throughout, so any connection change aborts.
    QObject::connect(d, &MiniLabDevice::connectedChanged, d, [](bool) { abort(); });
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // Both are static so they outlive this call and serve every later input.
    static QCoreApplication app(*argc, *argv);
    static Harness harness;
    g_harness = &harness;
    harness.system = std::make_shared<kal::sim::SimMidiSystem>();
    harness.keyboard = &harness.system->addMiniLab3(24);
    harness.device = std::make_unique<MiniLabDevice>(harness.system);
    harness.device->setClock([] { return g_harness->now; });
    harness.device->setInputSink(&harness.sink);
    harness.device->showText(QStringLiteral("Pianos 1"), QStringLiteral("Grand Piano"));
    harness.device->setPadColor(3, Qt::red);
    harness.device->setButtonLight(CS_BUTTON_PLAY, Qt::green);
    // The device must be connected after the scan, before any input is fed.
    harness.device->scan();
    check(harness.device->isConnected());
    // Checks are attached only after the scan, so whatever the setup and scan emit is not held to
    // them.
    connectChecks(harness);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Harness &h = *g_harness;
    size_t at = 0;
    while (at < size) {
        const uint8_t selector = data[at++];
        // The low 5 bits give a length of 0 to 31, clipped to the bytes left; selector 0xE5 gives
        // length 5 and a time step of 7 * 12 = 84 ms.
        const size_t length = std::min(size_t(selector & 0x1F), size - at);
        h.now += (selector >> 5) * 12;
        h.current = QByteArray(reinterpret_cast<const char *>(data + at), qsizetype(length));
        at += length;
        // Per-message counters and both lists are reset before handle, so every check applies to
        // this message alone.
        h.logged = 0;
        h.sink.inputs.clear();
        h.expected.clear();
        h.device->handle(h.current);
        // An empty message logs nothing, while any non-empty one logs exactly once.
        check(h.logged == (h.current.isEmpty() ? 0 : 1));
        check(h.sink.inputs.size() == h.expected.size());
        for (size_t i = 0; i < h.expected.size(); ++i)
            check(same(h.sink.inputs[i], h.expected[i]));
        check(h.device->isWrongMode() == h.wrongMode);
        check(h.device->isConnected());
    }
    // Recorded traffic is dropped at the end of each input so it does not build up across runs.
    h.system->clearSent();
    h.keyboard->clearReceived();
    return 0;
}
