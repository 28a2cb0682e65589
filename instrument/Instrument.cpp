// What the keyboard's events do: the sound first, on the MIDI input thread, then the capture
// and the looper, then what the views and the keyboard's display show.
#include "instrument/Instrument.h"

#include "audio/ControlMap.h"
#include "audio/Engine.h"
#include "audio/Looper.h"
#include "audio/Sounds.h"
#include "core/TapTempo.h"
#include "core/TempoGuess.h"
#include "device/MiniLabDevice.h"

#include <QElapsedTimer>
#include <QSettings>
#include <QTimer>

namespace kal::instrument {

namespace {

// The keyboard chosen to play, by the name of its input.
const char *const g_keyboardKey = "keyboard/input";

using kal::core::PlayedEvent;
using kal::device::MiniLabDevice;
using kal::instrument::KeyNotes;
using kal::instrument::KeySplit;
using kal::instrument::PartNote;

using kal::audio::controls::g_modulation;
using kal::audio::controls::g_padInputChannel;
using kal::audio::controls::g_sustain;

// A note that takes longer than this to reach the synthesizer is reported.
constexpr qint64 g_slowNoteNs = 2'000'000;
// The capture ends a take after a silence longer than its own; the timer waits a little more.
constexpr int g_takeSilenceMs = int(kal::core::CaptureBuffer::TakeSilenceNs / 1'000'000) + 100;

} // namespace

Instrument::Instrument(std::shared_ptr<kal::device::MidiSystem> midiSystem,
                       std::unique_ptr<ScreenTexts> texts, QObject *parent)
    : QObject(parent)
    , m_texts(std::move(texts))
{
    m_link = midiSystem ? new MiniLabDevice(std::move(midiSystem), this) : new MiniLabDevice(this);
    m_engine = new kal::audio::Engine(this);
    m_looper = new kal::audio::Looper(m_engine, this);
    m_capture = std::make_unique<kal::core::CaptureBuffer>();
    m_tapTempo = std::make_unique<kal::core::TapTempo>();
    m_setup = new PlayingSetup(this);

    m_homeTimer = new QTimer(this);
    m_homeTimer->setObjectName(QStringLiteral("homeTimer"));
    m_homeTimer->setSingleShot(true);
    m_homeTimer->setInterval(HomeDelayMs);
    m_silenceTimer = new QTimer(this);
    m_silenceTimer->setObjectName(QStringLiteral("takeSilenceTimer"));
    m_silenceTimer->setSingleShot(true);
    m_silenceTimer->setInterval(g_takeSilenceMs);
    connect(m_silenceTimer, &QTimer::timeout, this, &Instrument::silenceEnded);
    // Before the link opens anything: the input thread plays from its first message.
    m_link->setInputSink(this);
    connectLink();
}

Instrument::~Instrument()
{
    // The link first, so that no controller event reaches an engine being destroyed; it gives
    // the keyboard's display back.
    disconnect(m_link, nullptr, this, nullptr);
    delete m_link;
    m_link = nullptr;
    // The loop leaves the synthesizer before the engine takes it away.
    delete m_looper;
    m_looper = nullptr;
    disconnect(m_engine, nullptr, this, nullptr);
    delete m_engine;
    m_engine = nullptr;
}

void Instrument::start()
{
    m_engine->start();
    m_link->setWantedKeyboard(QSettings().value(QLatin1String(g_keyboardKey)).toString());
    m_link->start();
}

void Instrument::chooseKeyboard(const QString &key)
{
    QSettings().setValue(QLatin1String(g_keyboardKey), key);
    m_link->setWantedKeyboard(key);
}

void Instrument::connectLink()
{
    connect(m_homeTimer, &QTimer::timeout, this, &Instrument::showHome);
    connect(m_link, &MiniLabDevice::connectedChanged, this, &Instrument::connectionChanged);
    connect(m_link, &MiniLabDevice::padChanged, this, &Instrument::padHit);
    connect(m_link, &MiniLabDevice::padBankChanged, this, &Instrument::padBankChanged);
    connect(m_link, &MiniLabDevice::knobChanged, this,
            [this](int knob, int value, int) { knobTurned(knob, value); });
    connect(m_link, &MiniLabDevice::faderChanged, this, &Instrument::faderChanged);
    connect(m_link, &MiniLabDevice::encoderTurned, this, &Instrument::encoderStep);
    connect(m_link, &MiniLabDevice::encoderClicked, this, &Instrument::encoderClick);
    connect(m_link, &MiniLabDevice::buttonChanged, this, &Instrument::buttonPressed);
    connect(m_link, &MiniLabDevice::noteChanged, this, &Instrument::keyPlayed);
    connect(m_link, &MiniLabDevice::pitchBendChanged, this, &Instrument::pitchBent);
    connect(m_link, &MiniLabDevice::controlChanged, this,
            [this](int, int controller, int value) { controlMoved(controller, value); });
    // What is kept learns of a new sound before the display shows it.
    connect(m_engine, &kal::audio::Engine::soundChanged, this,
            [this](int index) { playedSound(false, index); });
    connect(m_engine, &kal::audio::Engine::kitChanged, this,
            [this](int index) { playedSound(true, index); });
    // The second sound is kept while it can sound, from the moment it can.
    connect(m_engine, &kal::audio::Engine::secondSoundChanged, this, [this](int index) {
        if (m_setup->layout().split != KeySplit::Off)
            playedSound(false, index, 1);
    });
    connect(m_engine, &kal::audio::Engine::soundChanged, this, &Instrument::showHome);
    connect(m_engine, &kal::audio::Engine::secondSoundChanged, this, &Instrument::showHome);
    connect(m_setup, &PlayingSetup::changed, this, &Instrument::setupChanged);
    connect(m_engine, &kal::audio::Engine::stateChanged, this, &Instrument::showHome);
    connect(m_looper, &kal::audio::Looper::secondsChanged, this, [this](int seconds) {
        // The display counts the seconds of a recording.
        show(m_texts->looper(CS_BUTTON_RECORD,
                             m_texts->looperNews(m_looper->state(), m_looper->repeats(), seconds)));
        showBriefly();
    });
}

void Instrument::played(const kal::device::PlayedInput &input) noexcept
{
    using kal::device::PlayedInput;
    const qint64 at = input.arrivedNs;
    switch (input.kind) {
    case PlayedInput::Key: {
        // Notes on the pads' own channel are the pads'.
        if (input.channel == g_padInputChannel)
            return;
        const qint64 start = kal::core::monotonicNs();
        // What sounded is kept: the notes and parts the key played, at the touch's velocity.
        const bool press = input.value > 0;
        const KeyNotes notes = press ? m_setup->keyPressed(input.number)
                                     : m_setup->keyReleased(input.number);
        const int velocity = press ? m_setup->keyVelocity(input.value) : 0;
        for (uint8_t i = 0; i < notes.count; ++i) {
            const PartNote &n = notes.notes[i];
            m_engine->liveKey(n.note, velocity, kal::audio::controls::g_partChannels[n.part]);
        }
        if (const qint64 took = kal::core::monotonicNs() - start; took > g_slowNoteNs) {
            m_slowNote.store(input.number);
            m_slowNs.store(took);
        }
        for (uint8_t i = 0; i < notes.count; ++i) {
            const PartNote &n = notes.notes[i];
            keepFromInput({at, PlayedEvent::Key, n.note, uint8_t(velocity), int16_t(n.part)});
        }
        return;
    }
    case PlayedInput::Pad: {
        const int velocity = input.value > 0 ? m_setup->padVelocity(input.value) : 0;
        m_engine->livePad(input.number, velocity);
        keepFromInput({at, PlayedEvent::Drum, uint8_t(kal::audio::padDrumNote(input.number)),
                       uint8_t(velocity), 0});
        return;
    }
    case PlayedInput::Drum: {
        const int velocity = input.value > 0 ? m_setup->padVelocity(input.value) : 0;
        m_engine->liveDrum(input.number, velocity);
        keepFromInput({at, PlayedEvent::Drum, uint8_t(input.number), uint8_t(velocity), 0});
        return;
    }
    case PlayedInput::Bend:
        m_engine->liveBend(input.value);
        keepFromInput({at, PlayedEvent::Bend, 0, 0, int16_t(input.value)});
        return;
    case PlayedInput::Control:
        m_engine->liveControl(input.number, input.value);
        if (input.number == g_modulation || input.number == g_sustain)
            keepFromInput(
                {at, PlayedEvent::Control, uint8_t(input.number), uint8_t(input.value), 0});
        return;
    case PlayedInput::EncoderTurn:
    case PlayedInput::EncoderClick: {
        if (input.kind == PlayedInput::EncoderClick && !input.value)
            return;
        // The sound changes before the next key is read, so that key plays it.
        const int part = m_setup->layout().split == KeySplit::Off ? 0 : m_setup->encoderPart();
        const kal::audio::Engine::LiveChoice choice = input.kind == PlayedInput::EncoderTurn
                                                          ? m_engine->liveStep(input.value, part)
                                                          : m_engine->liveNextFamily(part);
        if (choice.index >= 0)
            keepFromInput({at, PlayedEvent::Sound, uint8_t(choice.program & 0x7F), uint8_t(part),
                           int16_t(choice.bank)});
        return;
    }
    }
}

void Instrument::keepFromInput(const PlayedEvent &event)
{
    if (m_capturing.load(std::memory_order_relaxed))
        m_queue.push(event);
}

void Instrument::connectionChanged(bool connected)
{
    keep();
    if (connected) {
        lightPads();
        showHome();
        return;
    }
    // Nothing keeps sounding once the cable is pulled, and the strips' return to rest will
    // never arrive: the keys go back to pitch and lose their vibrato, as the view does.
    // Volume and pan stay: the knobs set them on purpose. The input is closed by now.
    m_engine->allNotesOff();
    m_engine->pitchBend(0);
    m_engine->control(g_modulation, 0);
    // A recording ends where the keyboard went; the loop is kept, silent. What is kept and
    // what is looped next start from the same rest as the engine.
    const qint64 now = arrivalTime();
    if (m_capturing) {
        m_capture->releaseHeld(now);
        for (const PlayedEvent &rest : kal::core::controlsAtRest(now))
            m_looper->played(rest);
        m_held = {};
        if (m_takeOpen)
            m_silenceTimer->start();
    }
    m_looper->halt(now);
}

void Instrument::padHit(int pad, int velocity)
{
    keep();
    emit padPlayed(pad, velocity);
    if (velocity > 0) {
        m_link->setPadColor(pad, Qt::white);
        show(m_texts->pad(pad, velocity));
        showBriefly();
    } else {
        m_link->setPadColor(pad, m_texts->padColor(pad));
    }
}

void Instrument::padBankChanged(int bank)
{
    show(m_texts->bank(bank));
    showBriefly();
}

void Instrument::knobTurned(int knob, int value)
{
    emit knobMoved(knob, value);
    if (const auto level = kal::audio::controls::knobLevel(knob))
        m_engine->setLevel(*level, value);
    showValue(false, value, m_texts->controlName(false, knob));
}

void Instrument::faderChanged(int fader, int value)
{
    emit faderMoved(fader, value);
    if (const auto level = kal::audio::controls::faderLevel(fader))
        m_engine->setLevel(*level, value);
    showValue(true, value, m_texts->controlName(true, fader));
}

void Instrument::encoderStep(int steps)
{
    emit encoderTurned(steps);
    if (!m_engine->sounds().empty()) {
        // The new sound reaches the display through soundChanged.
        soundStepped(steps, false);
        return;
    }
    show(m_texts->noSounds());
    showBriefly();
}

void Instrument::encoderClick(bool down)
{
    emit encoderPressed(down);
    if (down)
        soundStepped(0, true);
}

void Instrument::soundStepped(int steps, bool family)
{
    keep();
    if (m_engine->state() == kal::audio::Engine::Ready)
        m_engine->adoptLiveSound();
    else if (family)
        m_engine->nextCategory();
    else
        m_engine->step(steps);
}

void Instrument::buttonPressed(int csButton, bool down)
{
    if (loopCombination(csButton, down, arrivalTime()) || !down)
        return;
    emit transportPressed(csButton);
    // The looper's buttons write what they did over their name.
    if (transport(csButton, arrivalTime()))
        return;
    show(m_texts->transport(csButton));
    showBriefly();
}

void Instrument::keyPlayed(int note, int velocity, int channel)
{
    // The pads have their own handler.
    if (channel == g_padInputChannel)
        return;
    keep();
    if (const qint64 took = m_slowNs.exchange(0))
        emit noteSlow(m_slowNote.load(), took);
    m_setup->takeLearnedSplitKey();
    emit notePlayed(note, velocity);
}

void Instrument::pitchBent(int value)
{
    keep();
    emit pitchBendMoved(value);
}

void Instrument::controlMoved(int controller, int value)
{
    keep();
    if (controller == g_modulation)
        emit modulationMoved(value);
    else if (controller == g_sustain)
        emit sustainMoved(value > 63);
}

// When the event being handled reached the program: the link's stamp for a message from the
// keyboard (taken on its input thread, however long this thread was busy), the present for
// anything else. The link's clock is the steady clock, as monotonicNs() is.
qint64 Instrument::arrivalTime() const
{
    return m_link ? m_link->arrivalTime() : kal::core::monotonicNs();
}

void Instrument::keep(const PlayedEvent *event)
{
    m_queue.drain([this](const PlayedEvent &played) { kept(played); });
    if (event && m_capturing.load(std::memory_order_relaxed))
        kept(*event);
}

void Instrument::kept(const PlayedEvent &event)
{
    m_capture->append(event);
    m_looper->played(event);
    if (event.kind == PlayedEvent::Sound)
        m_lastSound[event.velocity == 1 ? 1 : 0] = event;
    if (!event.isPlaying())
        return;
    m_held.apply(event);
    m_takeOpen = true;
    if (m_held.sounding())
        m_silenceTimer->stop();
    else
        m_silenceTimer->start();
}

void Instrument::playedSound(bool kit, int index, int part)
{
    const std::vector<kal::audio::Sound> &list = kit ? m_engine->drumKits() : m_engine->sounds();
    if (index < 0 || index >= int(list.size()))
        return;
    const kal::audio::Sound &sound = list[size_t(index)];
    const PlayedEvent event{arrivalTime(), kit ? PlayedEvent::Kit : PlayedEvent::Sound,
                            uint8_t(sound.program & 0x7F), uint8_t(part), int16_t(sound.bank)};
    keep();
    // The input thread kept the sound it chose, at the moment it chose it.
    if (!kit && event.number == m_lastSound[part].number && event.value == m_lastSound[part].value)
        return;
    keep(&event);
}

void Instrument::silenceEnded()
{
    keep();
    if (m_held.sounding() || !m_takeOpen)
        return;
    m_takeOpen = false;
    emit takeEnded();
}

bool Instrument::takeUnderWay()
{
    keep();
    return m_takeOpen;
}

std::vector<PlayedEvent> Instrument::recording(bool lastTake)
{
    keep();
    return lastTake ? m_capture->lastTake() : m_capture->everything();
}

kal::core::FileTiming Instrument::fileTiming(const std::vector<PlayedEvent> &events) const
{
    kal::core::FileTiming timing;
    timing.bpm = m_tapTempo->bpm();
    if (m_tapTempo->isTapped()) {
        timing.beatNs = m_tapTempo->lastTapNs();
    } else if (const auto guess = kal::core::guessTempo(events)) {
        // No tempo tapped: the one the playing shows, its bars where the player felt them.
        timing.bpm = guess->bpm;
        timing.beatNs = guess->downbeatNs;
        timing.anchorBeats = kal::core::g_guessBeatsPerBar;
    }
    // A chord still held while saving lasts until now.
    timing.endNs = arrivalTime();
    return timing;
}

} // namespace kal::instrument
