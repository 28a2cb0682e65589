// The sound engine: finds the bank, runs the output and synthesizer, keeps sound, kit and levels.
#pragma once

#include "audio/Favourites.h"
#include "audio/NoteSchedule.h"
#include "audio/OutputChoice.h"
#include "audio/Sounds.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QSettings>
#include <QTimer>

#include <array>
#include <atomic>
#include <memory>
#include <vector>

namespace kal::audio {

class AudioOutput;
class BankLoader;
class Synth;

class Engine : public QObject
{
    Q_OBJECT

public:
    enum State { Off, NoBank, BankError, NoDevice, DeviceError, Ready };
    Q_ENUM(State)
    // A fixed underlying type keeps values outside the list well defined; setLevel ignores them.
    enum Level : int {
        Master,
        Reverb,
        Chorus,
        Drums,
        KeysVolume,
        KeysPan,
        Cutoff,
        Resonance,
        Attack,
        Release,
        KeysReverb,
        KeysChorus,
        SecondVolume,
    };
    Q_ENUM(Level)
    static constexpr int LevelCount = SecondVolume + 1;

    explicit Engine(QObject *parent = nullptr);
    ~Engine() override;

    const std::vector<Sound> &sounds() const;
    const std::vector<Sound> &drumKits() const;
    State state() const { return m_state; }
    QString message() const { return m_message; }
    QString bankPath() const { return m_bankPath; }
    int currentSound() const { return m_soundIndex; }
    int currentKit() const { return m_kitIndex; }
    bool isFavourite(int index) const;
    // The favourites' places in the sound list, in its order.
    std::vector<int> favouriteSounds() const;
    // Whether the current sound was reached among the favourites (the encoder then turns
    // through them).
    bool inFavourites() const { return m_inFavourites[0].load(); }
    // The keys' second sound (below the split key, or layered), -1 before a bank is loaded.
    int currentSecondSound() const { return m_secondIndex; }
    int level(Level level) const;
    // The current synthesizer, null before a bank is loaded; for diagnostics and tests.
    const Synth *synthesizer() const { return m_synth.get(); }
    Synth *synthesizer() { return m_synth.get(); }

    QString deviceName() const;
    QString apiName() const;
    unsigned sampleRate() const;
    double latencyMs() const;
    // What the device or server reported for the open stream when it opened, in ms.
    double obtainedLatencyMs() const { return m_obtainedMs; }
    unsigned periodFrames() const;
    // The chosen output device was not there at the last open: the default plays instead.
    bool deviceMissing() const;
    OutputChoice outputChoice() const { return m_choice; }
    // Stores the choice and, when it differs, reopens the output with it: every note is
    // released on the old stream first, so nothing hangs on across the change.
    void setOutputChoice(const kal::audio::OutputChoice &choice);
    // Lets a measurement have the sound card: every note released, the output closed and no
    // retry until resumeOutput() opens it again.
    void suspendOutput();
    void resumeOutput();
    // One line about the stream for diagnostics; clears the output's maxima.
    QString audioReport();

    // Makes the bank at `path` the one played, kept for the next start: the sounds and kits
    // of the new bank, the current ones kept where it has the same bank and program numbers.
    // Loaded on a worker while the current bank plays on, then bankOpened; bankRefused with
    // the reason (the library's, in English) when it cannot be played, the bank in use kept.
    // A bank chosen while another loads replaces that one.
    void openBank(const QString &path);
    bool loadingBank() const;
    // The banks opened last, the latest first.
    QStringList recentBanks() const;

    static QStringList bankCandidates();
    static QString findBank();
    static QString findBank(const QStringList &candidates);
    static QStringList compiledAudioSystems();

    // What the MIDI input thread plays, straight to the synthesizer while it is heard: no
    // lock, no allocation, no signal, no setting. While the engine changes its synthesizer
    // these pass nothing; the engine waits the few microseconds one of them may still take.
    void liveKey(int note, int velocity, int channel = 0);
    void livePad(int pad, int velocity);
    // A drum note on the kit's channel, from a keyboard without pads of its own.
    void liveDrum(int note, int velocity);
    void liveBend(int bend);
    void liveControl(int controller, int value);
    // The sound `delta` steps on, or the first of the next family, for a part of the keys (0 the
    // keys' sound, 1 the second) on its channel at once; the engine takes it on with
    // adoptLiveSound(). Index -1 when nothing was chosen.
    struct LiveChoice {
        int index = -1;
        int program = 0;
        int bank = 0;
    };
    LiveChoice liveStep(int delta, int part = 0);
    LiveChoice liveNextFamily(int part = 0);
    // On the engine's thread: the sound the input thread chose becomes the current one, saved
    // and announced by soundChanged. False when it already was.
    bool adoptLiveSound();

public slots:
    void start();

    void keyNote(int note, int velocity);
    void pad(int pad, int velocity);
    void pitchBend(int bend);
    void control(int controller, int value);
    void allNotesOff();

    void selectSound(int index);
    void step(int delta);
    void nextCategory();
    void selectKit(int index);
    void selectSecondSound(int index);
    // A favourite chosen among the favourites: the encoder then turns through them.
    void selectFavourite(int index);
    void setFavourite(int index, bool on);
    void setLevel(kal::audio::Engine::Level level, int value);

signals:
    void stateChanged(kal::audio::Engine::State state);
    void soundChanged(int index);
    void kitChanged(int index);
    void secondSoundChanged(int index);
    void favouritesChanged();
    void levelChanged(kal::audio::Engine::Level level, int value);
    void soundsLoaded();
    // The current synthesizer is about to be destroyed; nothing may use it after this.
    void synthesizerAboutToChange();
    // The output was reopened: another device, size or obtained latency.
    void outputChanged();
    void bankLoading(const QString &path);
    void bankOpened(const QString &path);
    void bankRefused(const QString &path, const QString &reason);

private slots:
    void openOutput();
    // Reopens on the default output when it changed and no device was chosen.
    void followDefaultOutput();

private:
    class LiveUse;
    // The input thread no longer reaches the synthesizer once this returns.
    void retireLive();
    void chooseSound(int index, bool inFavourites);
    // A step of `delta`, or the family jump, for a part of the keys.
    LiveChoice liveSelect(bool family, int delta, int part);
    // Hands an input event to the note schedule when steady timing is on; false: play it now.
    bool placed(NoteSchedule::Kind kind, int channel, int first, int second);

    // Notes and controllers reach the synthesizer only while it is heard: one that is not
    // rendered keeps them queued and would play them all at once when the output returns.
    bool playing() const;
    void setState(State state, const QString &text);
    void streamProblem(const QString &text);
    bool loadBank(unsigned rate);
    // The new synthesizer's sounds and kits, keeping the current ones where it has them.
    void adoptSynth(std::unique_ptr<Synth> fresh);
    // The audio thread no longer renders the synthesizer once this returns.
    void retireRender();
    // The synthesizer goes silent over a buffer or two, so that taking it away does not click.
    void fadeOut();
    // The synthesizer loaded for a chosen bank takes over.
    void takeBank(const QString &clean, std::unique_ptr<Synth> fresh);
    void applyAll();
    void save();

    std::unique_ptr<AudioOutput> m_output;
    std::unique_ptr<Synth> m_synth;
    std::atomic<Synth *> m_live{nullptr};
    // Render calls under way, and buffers rendered, on the audio thread.
    std::atomic<int> m_renderCalls{0};
    std::atomic<quint64> m_rendered{0};
    OutputChoice m_choice;
    double m_obtainedMs = 0;
    // Notes on the sample clock while steady timing is on.
    std::unique_ptr<NoteSchedule> m_schedule;
    std::atomic<bool> m_steady{false};
    QTimer m_followTimer;
    // The synthesizer the input thread plays while the engine is Ready, and how many of its
    // calls are under way.
    std::atomic<Synth *> m_input{nullptr};
    std::atomic<int> m_inputCalls{0};
    // The current sound as the input thread last chose it (or the engine did).
    std::atomic<int> m_liveSound{-1};
    std::atomic<int> m_liveSecond{-1};
    Favourites m_favourites;
    // For each part of the keys: its sound was reached among the favourites.
    std::array<std::atomic<bool>, 2> m_inFavourites{};
    QTimer m_retryTimer;
    // One settings object kept open: each change lands in it at once (and is seen by
    // every QSettings of the process), but the file is written shortly after the last
    // change, so a fader sweep does not write and flush the disk for every step on the
    // thread that also delivers the notes.
    QSettings m_settings;
    QTimer m_saveTimer;
    State m_state = Off;
    QString m_message;
    QString m_bankPath;
    int m_soundIndex = -1;
    int m_kitIndex = -1;
    int m_secondIndex = -1;
    std::array<int, LevelCount> m_levels{};
    // Last: a load under way ends before anything it reports to goes.
    std::unique_ptr<BankLoader> m_bankLoader;
};

// For what plays through the engine's synthesizer: `attach` once it has one ready (at once
// when it has), `detach` before it is taken away.
template <typename Receiver>
void followSynthesizer(Engine *engine, Receiver *receiver, void (Receiver::*attach)(),
                       void (Receiver::*detach)())
{
    QObject::connect(engine, &Engine::synthesizerAboutToChange, receiver, detach);
    QObject::connect(engine, &Engine::stateChanged, receiver,
                     [receiver, attach](Engine::State state) {
                         if (state == Engine::Ready)
                             (receiver->*attach)();
                     });
    if (engine->state() == Engine::Ready)
        (receiver->*attach)();
}

} // namespace kal::audio
