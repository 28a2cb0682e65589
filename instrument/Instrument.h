// The instrument: the keyboard link, the sound engine, the capture of everything played and the
// looper, with the mapping from the keyboard's controls to them and what the keyboard's display
// and pads show. It runs with or without a window; views follow it through its signals.
//
// What is played (keys, pads, strips, pedal, the encoder's sound steps) goes to the synthesizer
// on the MIDI input thread the moment it arrives, and from there through a ring to the capture
// and the looper; everything else, and every view, follows on this object's thread.
#pragma once

#include "core/CaptureBuffer.h"
#include "core/MidiFile.h"
#include "core/PlayedEvent.h"
#include "core/PlayedQueue.h"
#include "device/PlayedInput.h"
#include "instrument/PlayingSetup.h"
#include "instrument/ScreenTexts.h"

#include <QColor>
#include <QObject>
#include <QString>

#include <atomic>
#include <memory>
#include <vector>

class QTimer;

namespace kal::audio {
class Engine;
class Looper;
} // namespace kal::audio
namespace kal::core {
class TapTempo;
} // namespace kal::core
namespace kal::device {
class MidiSystem;
class MiniLabDevice;
} // namespace kal::device

namespace kal::instrument {

class Instrument : public QObject, private kal::device::InputSink
{
    Q_OBJECT

public:
    static constexpr int HomeDelayMs = 2500;
    // Looper edits and switches: from a menu, or a transport button pressed with Loop held.
    enum class LoopEdit { Undo, Redo, Click, CountIn };

    // Reaches the keyboard through `midiSystem` instead of the ALSA sequencer (when not null).
    Instrument(std::shared_ptr<kal::device::MidiSystem> midiSystem,
               std::unique_ptr<ScreenTexts> texts, QObject *parent = nullptr);
    ~Instrument() override;

    // Opens the sound output and starts looking for the keyboard (the one kept by
    // chooseKeyboard, or automatically).
    void start();
    // The keyboard to play by the name of its input (empty: automatically), kept for the next
    // start.
    void chooseKeyboard(const QString &key);

    kal::device::MiniLabDevice *link() const { return m_link; }
    kal::audio::Engine *engine() const { return m_engine; }
    kal::audio::Looper *looper() const { return m_looper; }
    PlayingSetup *setup() const { return m_setup; }

    // What is played is always kept and looped; off only to measure what that costs.
    void setCapturing(bool on) { m_capturing.store(on, std::memory_order_relaxed); }
    // The last take or everything kept, with what a file of it needs; empty when no key or
    // pad was pressed in it.
    std::vector<kal::core::PlayedEvent> recording(bool lastTake);
    // For a file of `events`: the tapped tempo and beat, or else the tempo and first downbeat
    // the playing shows; and the present as the end of what is still held.
    kal::core::FileTiming fileTiming(const std::vector<kal::core::PlayedEvent> &events) const;
    // Something was played since the last take ended.
    bool takeUnderWay();

    // When the event being handled reached the program: the link's stamp for a message from
    // the keyboard, the present for anything else.
    qint64 arrivalTime() const;
    // The looper's buttons and Tap tempo, pressed at `at`; false for a button without an action.
    bool transport(int csButton, qint64 at);
    void loopEdit(LoopEdit edit);
    // The current sound on the keyboard's display.
    void showHome();
    // A screen for a moment, then the current sound again.
    void showNotice(const Screen &screen);

signals:
    // What the views show of the keyboard as it is played.
    void notePlayed(int note, int velocity);
    void padPlayed(int pad, int velocity);
    void knobMoved(int knob, int value);
    void faderMoved(int fader, int value);
    void encoderTurned(int steps);
    void encoderPressed(bool down);
    void transportPressed(int csButton);
    void pitchBendMoved(int value);
    void modulationMoved(int value);
    void sustainMoved(bool down);
    // The keyboard's display and a pad's own light, as written to the keyboard.
    void displayChanged(const QString &line1, const QString &line2);
    void padColorChanged(int pad, const QColor &color);
    // The synthesizer took longer than is heard as immediate to start a key's note.
    void noteSlow(int note, qint64 nanoseconds);
    // Nothing has sounded for longer than a take's silence since something was played.
    void takeEnded();

private:
    // On the MIDI input thread.
    void played(const kal::device::PlayedInput &input) noexcept override;
    void keepFromInput(const kal::core::PlayedEvent &event);

    void connectLink();
    void connectionChanged(bool connected);
    void padHit(int pad, int velocity);
    void padBankChanged(int bank);
    void knobTurned(int knob, int value);
    void faderChanged(int fader, int value);
    void encoderStep(int steps);
    void encoderClick(bool down);
    void buttonPressed(int csButton, bool down);
    bool loopCombination(int csButton, bool down, qint64 at);
    void keyPlayed(int note, int velocity, int channel);
    void pitchBent(int value);
    void controlMoved(int controller, int value);

    // What the input thread played, and then `event` (when given), to the capture and looper.
    void keep(const kal::core::PlayedEvent *event = nullptr);
    void kept(const kal::core::PlayedEvent &event);
    void playedSound(bool kit, int index, int part = 0);
    // The keyboard's display shows what changed in how the keys and pads are played.
    void setupChanged(PlayingSetup::Changed what);
    // The engine takes on the sound the input thread chose, or chooses it itself when the input
    // thread could not (no sound output).
    void soundStepped(int steps, bool family);
    void silenceEnded();

    void show(const Screen &screen);
    void showValue(bool fader, int value, const QString &name);
    void showBriefly();
    void lightPads();

    std::unique_ptr<ScreenTexts> m_texts;
    kal::device::MiniLabDevice *m_link = nullptr;
    kal::audio::Engine *m_engine = nullptr;
    kal::audio::Looper *m_looper = nullptr;
    PlayingSetup *m_setup = nullptr;
    std::unique_ptr<kal::core::CaptureBuffer> m_capture;
    std::unique_ptr<kal::core::TapTempo> m_tapTempo;
    QTimer *m_homeTimer = nullptr;
    QTimer *m_silenceTimer = nullptr;
    kal::core::PlayedQueue m_queue;
    kal::core::HeldNotes m_held;
    // The latest sound kept for each part of the keys: the engine announces the one the input
    // thread already kept.
    std::array<kal::core::PlayedEvent, 2> m_lastSound{
        {{-1, kal::core::PlayedEvent::Sound, 0, 0, -1},
         {-1, kal::core::PlayedEvent::Sound, 0, 1, -1}}};
    bool m_takeOpen = false;
    // When Loop went down, while it is held (-1 when up), and whether a combination used it.
    qint64 m_loopHeldSince = -1;
    bool m_loopCombined = false;
    bool m_buttonReleasesHeard = false;
    std::atomic<bool> m_capturing{true};
    // The slowest note-on since the window thread last looked.
    std::atomic<qint64> m_slowNs{0};
    std::atomic<int> m_slowNote{0};
};

} // namespace kal::instrument
