// The looper on the transport buttons: records what is played, plays it back round and
// round (or once) through the synthesizer's own sequencer, and lays new takes over it.
// Each layer plays on channels of its own with the sounds it was recorded with.
#pragma once

#include "core/PlayedEvent.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

struct _fluid_event_t;

namespace kal::audio {

class Engine;
class Metronome;
class Synth;

class Looper : public QObject
{
    Q_OBJECT

public:
    // CountingIn: the bar of clicks before a recording starts.
    enum State { Empty, Recording, Playing, Overdubbing, Stopped, CountingIn };
    Q_ENUM(State)

    // A longer recording keeps its last five minutes; an overdub closes itself after them.
    static constexpr int64_t MaxLengthNs = 300'000'000'000;
    // A loop shorter than this was a double press: nothing is kept.
    static constexpr int64_t MinLengthNs = 200'000'000;
    // Stop twice within this clears the loop.
    static constexpr int64_t ClearWithinNs = 1'000'000'000;
    // How far ahead the sequencer is given the loop's events.
    static constexpr int64_t AheadMs = 1000;
    static constexpr int FeedIntervalMs = 100;
    // Layers that can be taken back, one by one, and brought back again.
    static constexpr int UndoLevels = 32;

    explicit Looper(Engine *engine, QObject *parent = nullptr);
    ~Looper() override;

    State state() const { return m_state; }
    bool repeats() const { return m_repeats; }
    int layers() const { return int(m_layers.size()); }
    int64_t lengthNs() const { return m_lengthMs * 1'000'000; }
    // The length recorded so far, or the place in the loop while it plays.
    int64_t positionNs(int64_t nowNs) const;

    // What the player does, stamped with its arrival; kept while recording.
    void played(const kal::core::PlayedEvent &event);

    // The transport buttons, with the time they were pressed.
    void record(int64_t nowNs);
    void play(int64_t nowNs);
    void stop(int64_t nowNs);
    void toggleRepeat();
    // Closes a recording and stops playback at once, keeping the loop: the keyboard went away.
    void halt(int64_t nowNs);

    // The click, and the tempo that snaps a new loop's length to whole bars.
    Metronome *metronome() const { return m_metronome; }
    // A bar of clicks before each new loop's recording (with a tempo set).
    void setCountIn(bool on);
    bool countsIn() const { return m_countIn; }
    // Takes back the last layer (or the recording or overdub under way); false when there
    // is nothing to take back. Redo brings back what was taken back, while nothing new was
    // recorded since.
    bool undo();
    bool redo();
    bool canUndo() const;
    bool canRedo() const { return !m_redo.empty(); }

    // The loop as a Standard MIDI File: a track per layer with its sounds, the keys' second
    // sound on a channel of its own, at the click's tempo (120 without one), lasting the
    // loop's length. Empty when there is no loop.
    QByteArray loopFile() const;
    // Replaces the loop with a MIDI file's first five minutes, stopped: each channel a layer
    // (up to seven), a second channel of keys in a layer's track its second sound, the drums
    // with the layer of their track, the file's tempo for the click.
    // False with the reason when the file cannot be a loop; the loop is then as it was.
    bool loadLoop(const QByteArray &file, QString *error);

signals:
    void stateChanged(kal::audio::Looper::State state);
    void repeatChanged(bool repeats);
    // Whole seconds recorded (or of the loop, while adding a layer) when they change.
    void secondsChanged(int seconds);
    void countInChanged(bool on);
    // The layers changed by an undo or a redo.
    void layersChanged(int layers);

private:
    struct Layer {
        // Offsets from the loop's start, in time order.
        std::vector<kal::core::PlayedEvent> events;
        // Sound, kit and controllers as they were when it was recorded, sent at every pass.
        std::vector<kal::core::PlayedEvent> opening;
        int slot = 0; // its pair of channels
    };
    using Layers = std::vector<std::shared_ptr<const Layer>>;
    // The loop as it was before a layer was added, for undo and redo.
    struct Snapshot {
        Layers layers;
        int64_t lengthMs = 0;
    };

    void setState(State state);
    Layer startLayer(int slot) const;
    void closeTake(int64_t offsetNs);
    bool closeFirstLayer(int64_t nowNs);
    void closeOverdub(int64_t nowNs);
    void dropOldestRecorded(int64_t nowNs);
    int freeSlot();
    int64_t snappedLength(int64_t lengthNs) const;
    void remember();
    void restore(Snapshot snapshot);
    void dropTake();
    void countingInPlayed(const kal::core::PlayedEvent &event);

    void attach();
    void detach();
    void startPlayback(int64_t nowNs);
    void stopPlayback();
    void reschedule();
    void feed();
    int64_t tickNow() const;
    int64_t tickAt(int64_t arrivalNs) const;
    int64_t passStart(int64_t pass) const { return m_originTick + pass * m_lengthMs; }
    int64_t passOf(int64_t tick) const;
    void schedulePass(int64_t pass, int64_t fromTick);
    // The layers' sounds, loaded before the sequencer selects them inside the render call.
    void keepLayerSounds();
    void scheduleLayer(const Layer &layer, int64_t pass, int64_t fromTick);
    void send(int slot, const kal::core::PlayedEvent &event, int64_t tick);
    // The event made ready in m_event, from a layer's source at `tick`.
    void sendEvent(int slot, int64_t tick);
    void holdKey(const kal::core::PlayedEvent &event);
    void sendReleases(int slot, int64_t tick);
    void releaseNow(int slot);

    QPointer<Engine> m_engine;
    Synth *m_synth = nullptr;
    std::array<short, 7> m_sources{};
    _fluid_event_t *m_event = nullptr;
    QTimer m_feed;

    State m_state = Empty;
    bool m_repeats = true;
    Layers m_layers;
    Layer m_take;
    std::vector<Snapshot> m_undo, m_redo;
    Metronome *m_metronome = nullptr;
    bool m_countIn = false;
    int64_t m_takeStartNs = 0;
    // Keys down by note: a bit for each part of the keys that holds it.
    std::array<uint8_t, 128> m_keysHeld{};
    std::array<bool, 128> m_drumsHeld{};
    bool m_pedalHeld = false;
    // The live controllers, for the opening of a layer.
    int m_bend = 0, m_modulation = 0, m_sustain = 0;

    int64_t m_lengthMs = 0;
    // Pass k of the loop starts at sequencer tick (milliseconds) m_originTick + k x length.
    int64_t m_originTick = 0;
    int64_t m_nextPass = 0; // the first pass the sequencer has not been given
    // The pass playing stops after; -1 while it repeats, -2 for the pass it resumes with.
    int64_t m_lastPass = -1;
    int64_t m_heldPositionMs = 0; // where the loop was when its synthesizer went
    bool m_pendingStart = false;  // playing with no synthesizer yet
    // Events are handed over this much ahead of their time: the library starts a note one
    // internal block after the block that reaches its time, a block and a half late on average.
    int64_t m_leadMs = 0;
    int64_t m_lastStopNs = 0;
    bool m_stoppedOnce = false;
    int m_seconds = -1;
};

} // namespace kal::audio
