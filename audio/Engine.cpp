/*
 * Finds a SoundFont bank, opens an AudioOutput for the chosen device, and makes a Synth at the
 * output's rate. The synth reaches the audio thread through the atomic m_live pointer; the render
 * callback runs the NoteSchedule on it or writes silence. State moves between Off, NoBank,
 * BankError, NoDevice, DeviceError and Ready. Failed opens and stream stops retry on a single-shot
 * timer, and a follow timer reopens when the PulseAudio default device changes. Sounds, kits, the
 * second sound, favourites and levels are applied to the synth and written to QSettings, which a
 * delayed timer flushes.
 */
#include "audio/Engine.h"

#include "audio/AudioOutput.h"
#include "audio/BankFiles.h"
#include "audio/BankLoader.h"
#include "audio/ControlMap.h"
#include "audio/NoteSchedule.h"
#include "audio/Synth.h"

#include "BuildConfig.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <algorithm>
#include <thread>

namespace kal::audio {

namespace {

// Pause before retrying a failed open or a stopped stream.
constexpr int g_retryMs = 3000;
// How often the default output is looked at while the stream follows it.
constexpr int g_followMs = 3000;
// Settings are synced this long after the last change; each change restarts the timer, so a run of
// slider moves leads to one write.
constexpr int g_saveDelayMs = 1000;
// The second sound at first: an acoustic bass, for the left hand of a split.
constexpr int g_secondProgram = 32;
using controls::g_drumChannel;
using controls::g_keysChannel;
using controls::g_levels;

// Returned by reference when there is no bank, so callers always get a valid empty list.
const std::vector<Sound> g_noSounds;

// KeysPan, for instance, gives "sound/keysPan".
QString levelKey(int level)
{
    return QStringLiteral("sound/") + QLatin1String(g_levels[size_t(level)].key);
}

// Position of the first record with this bank and program; 0 when none, -1 for an empty list.
int indexOf(const std::vector<Sound> &list, const Sound &wanted)
{
    if (list.empty())
        return -1;
    const auto it = std::find_if(list.begin(), list.end(), [&](const Sound &s) {
        return s.bank == wanted.bank && s.program == wanted.program;
    });
    // A missing record maps to the first sound rather than to -1, so a bank lacking the remembered
    // sound still selects something; -1 marks only an empty list, which the select and save paths
    // skip.
    return it == list.end() ? 0 : int(it - list.begin());
}

Sound storedSound(const QSettings &settings, const char *bankKey, const char *programKey, int bank)
{
    Sound s;
    // When nothing was saved, the bank falls back to the caller's default (128 for drum kits) and
    // the program to 0.
    s.bank = settings.value(QLatin1String(bankKey), bank).toInt();
    s.program = settings.value(QLatin1String(programKey), 0).toInt();
    return s;
}

// The sound at index in the old list, or the one the settings remember.
Sound keptSound(const Synth *old, const std::vector<Sound> &(Synth::*list)() const, int index,
                const Sound &stored)
{
    // The old synth's entry is kept only while the index is in range; this keeps the same sound
    // across a reload at another rate.
    if (index >= 0 && old && index < int((old->*list)().size()))
        return (old->*list)()[size_t(index)];
    return stored;
}

} // namespace

Engine::Engine(QObject *parent)
    : QObject(parent)
    , m_schedule(std::make_unique<NoteSchedule>())
{
    m_choice = readOutputChoice(m_settings);
    // The steady-timing flag is mirrored into an atomic for the other threads.
    m_steady.store(m_choice.steadyTiming);
    m_followTimer.setInterval(g_followMs);
    connect(&m_followTimer, &QTimer::timeout, this, &Engine::followDefaultOutput);
    m_retryTimer.setSingleShot(true);
    m_retryTimer.setInterval(g_retryMs);
    connect(&m_retryTimer, &QTimer::timeout, this, &Engine::openOutput);
    m_saveTimer.setSingleShot(true);
    m_saveTimer.setInterval(g_saveDelayMs);
    connect(&m_saveTimer, &QTimer::timeout, this, [this] { m_settings.sync(); });
    m_favourites.setStored(m_settings.value(QStringLiteral("sound/favourites")).toStringList());
    for (size_t i = 0; i < g_levels.size(); ++i)
        m_levels[i] = std::clamp(m_settings.value(levelKey(int(i)), g_levels[i].initial).toInt(), 0,
                                 127);
}

Engine::~Engine()
{
    if (m_synth)
        emit synthesizerAboutToChange();
    m_settings.sync();
    // The live pointer is cleared and the output destroyed before the synthesizer, which the
    // render callback reads through m_live.
    retireLive();
    m_live.store(nullptr);
    m_output.reset();
    m_synth.reset();
}

const std::vector<Sound> &Engine::sounds() const
{
    return m_synth && m_synth->hasBank() ? m_synth->sounds() : g_noSounds;
}

const std::vector<Sound> &Engine::drumKits() const
{
    return m_synth && m_synth->hasBank() ? m_synth->drumKits() : g_noSounds;
}

int Engine::level(Level level) const
{
    if (level < Master || level >= LevelCount)
        return 0;
    return m_levels[size_t(level)];
}

QString Engine::deviceName() const
{
    return m_output ? QString::fromStdString(m_output->deviceName()) : QString();
}

QString Engine::apiName() const
{
    return m_output ? QString::fromStdString(m_output->backendName()) : QString();
}

unsigned Engine::sampleRate() const
{
    return m_output && m_output->isOpen() ? m_output->sampleRate() : 0;
}

double Engine::latencyMs() const
{
    return m_output ? m_output->latencyMs() : 0;
}

unsigned Engine::periodFrames() const
{
    return m_output && m_output->isOpen() ? m_output->periodFrames() : 0;
}

bool Engine::deviceMissing() const
{
    return m_output && m_output->deviceMissing();
}

void Engine::setOutputChoice(const OutputChoice &wanted)
{
    const OutputChoice choice = normalised(wanted);
    // In Off, NoBank or BankError the choice is only stored for the next open; an unchanged choice
    // never reopens.
    const bool reopen = !(choice == m_choice) && m_state != Off && m_state != NoBank
                        && m_state != BankError;
    m_choice = choice;
    m_steady.store(choice.steadyTiming);
    writeOutputChoice(m_settings, choice);
    m_saveTimer.start();
    if (!reopen)
        return;
    if (m_synth) {
        // Released while the old stream still plays, so the release is heard, then cut:
        // the new stream starts from silence.
        m_synth->allNotesOff();
        m_synth->allSoundsOff();
    }
    m_retryTimer.stop();
    openOutput();
}

void Engine::suspendOutput()
{
    // These are the same states in which setOutputChoice only stores its choice.
    if (m_state == Off || m_state == NoBank || m_state == BankError)
        return;
    if (m_synth) {
        m_synth->allNotesOff();
        m_synth->allSoundsOff();
    }
    m_retryTimer.stop();
    m_followTimer.stop();
    retireLive();
    m_live.store(nullptr);
    if (m_output)
        m_output->close();
    setState(Off, QString());
}

void Engine::resumeOutput()
{
    // Resumes only from Off with a known bank, which start() must have found first.
    if (m_state == Off && !m_bankPath.isEmpty())
        openOutput();
}

void Engine::followDefaultOutput()
{
    // Only a stream on PulseAudio's default device (empty device choice) follows it; a named
    // device or another back end stays put.
    if (m_state != Ready || !m_output || !m_choice.device.empty()
        || m_output->backendName() != "PulseAudio")
        return;
    const std::string current = AudioOutput::defaultDevice(m_output->backendName());
    // An empty answer does not count as a change.
    if (!current.empty() && current != m_output->deviceName()) {
        m_synth->allNotesOff();
        m_synth->allSoundsOff();
        openOutput();
    }
}

QString Engine::audioReport()
{
    if (!m_output || !m_output->isOpen())
        return QStringLiteral("Audio: not running (%1)")
            .arg(m_message.isEmpty() ? QStringLiteral("-") : m_message);
    const AudioOutput::Stats s = m_output->stats();
    // Reading the report clears the two maxima, so each report covers the time since the previous
    // one.
    m_output->resetStats();
    const int priority = m_output->realtimePriority();
    // A positive value is the real-time priority, 0 is normal scheduling and -1 means no buffer
    // has been rendered yet.
    const QString scheduling = priority > 0 ? QStringLiteral("real-time priority %1").arg(priority)
                               : priority == 0 ? QStringLiteral("normal priority")
                                               : QStringLiteral("priority not known yet");
    return QStringLiteral("Audio: %1, \"%2\", %3 Hz, latency %4 ms; %5 buffers (last %6 frames), "
                          "longest render %7 ms, longest gap %8 ms, %9")
        .arg(apiName(), deviceName(), QString::number(sampleRate()),
             QString::number(latencyMs(), 'f', 1), QString::number(s.buffers),
             QString::number(s.lastFrames), QString::number(s.longestRenderMs, 'f', 2),
             QString::number(s.longestGapMs, 'f', 1), scheduling);
}

QStringList Engine::bankCandidates()
{
    QStringList list;
    // The list order is the search order: environment, the saved choice, folders beside the
    // program, the build's data folder, the distribution's folder, then common system banks.
    const QString fromEnvironment = qEnvironmentVariable("KALIMBROSIA_SOUNDS");
    if (!fromEnvironment.isEmpty())
        list << fromEnvironment;
    const QString chosen = chosenBank();
    if (!chosen.isEmpty())
        list << chosen;
    const QString dir = QCoreApplication::applicationDirPath();
    list << dir + QStringLiteral("/sounds") << dir + QStringLiteral("/../share/kalimbrosia/sounds")
         << dir + QStringLiteral("/../Resources/sounds")
         << QString::fromUtf8(kal::build::g_dataDir) + QStringLiteral("/sounds");
    // A program built for another prefix still finds a bank the distribution installed.
    const QString distribution = QStringLiteral("/usr/share/kalimbrosia/sounds");
    // Not added twice when the build's data folder already is that folder.
    if (!list.contains(distribution))
        list << distribution;
    list << QStringLiteral("/usr/share/soundfonts/default.sf2")
         << QStringLiteral("/usr/share/soundfonts/FluidR3_GM.sf2")
         << QStringLiteral("/usr/share/sounds/sf2/FluidR3_GM.sf2")
         << QStringLiteral("/usr/share/sounds/sf2/default-GM.sf2");
    return list;
}

QString Engine::findBank()
{
    return findBank(bankCandidates());
}

QString Engine::findBank(const QStringList &candidates)
{
    // The first candidate that yields a bank wins: a file is taken as it is, without checking its
    // type; a folder gives GeneralUser-GS.sf2 if present, else its first .sf2 by name.
    for (const QString &candidate : candidates) {
        const QFileInfo info(candidate);
        if (info.isFile())
            return QDir::cleanPath(info.absoluteFilePath());
        if (!info.isDir())
            continue;
        const QDir dir(candidate);
        const QFileInfo preferred(dir.filePath(QStringLiteral("GeneralUser-GS.sf2")));
        if (preferred.isFile())
            return QDir::cleanPath(preferred.absoluteFilePath());
        // Both cases of the extension are listed because the filter is case-sensitive, so a mixed
        // case such as .Sf2 is not found.
        const QStringList banks = dir.entryList({QStringLiteral("*.sf2"), QStringLiteral("*.SF2")},
                                                QDir::Files | QDir::CaseSensitive, QDir::Name);
        if (!banks.isEmpty())
            return QDir::cleanPath(QFileInfo(dir.filePath(banks.first())).absoluteFilePath());
    }
    return {};
}

QStringList Engine::compiledAudioSystems()
{
    QStringList names;
    for (const std::string &name : AudioOutput::compiledApis())
        names << QString::fromStdString(name);
    return names;
}

void Engine::start()
{
    m_bankPath = findBank();
    if (m_bankPath.isEmpty()) {
        setState(NoBank, QString());
        return;
    }
    openOutput();
}

bool Engine::playing() const
{
    // Input outside Ready is dropped, not queued.
    return m_state == Ready && m_synth;
}

void Engine::keyNote(int note, int velocity)
{
    if (!playing())
        return;
    // Velocity 0 is a note off, as in MIDI.
    if (velocity < 1)
        m_synth->noteOff(g_keysChannel, note);
    else
        m_synth->noteOn(g_keysChannel, note, velocity);
}

void Engine::pad(int pad, int velocity)
{
    if (!playing())
        return;
    const int note = padDrumNote(pad);
    if (velocity < 1)
        m_synth->noteOff(g_drumChannel, note);
    else
        m_synth->noteOn(g_drumChannel, note, velocity);
}

void Engine::pitchBend(int bend)
{
    if (!playing())
        return;
    // Bend and the passed controllers reach both parts of the keys, so a split or a layer moves as
    // one.
    for (int channel : controls::g_partChannels)
        m_synth->pitchBend(channel, bend);
}

void Engine::control(int controller, int value)
{
    // Volume and pan of the keys belong to the levels; only modulation and sustain pass.
    if (!playing() || (controller != controls::g_modulation && controller != controls::g_sustain))
        return;
    for (int channel : controls::g_partChannels)
        m_synth->controlChange(channel, controller, value);
}

void Engine::allNotesOff()
{
    if (m_synth)
        m_synth->allNotesOff();
}

void Engine::selectSound(int index)
{
    chooseSound(index, false);
}

void Engine::chooseSound(int index, bool inFavourites)
{
    // With no bank, sounds() is empty and every index is ignored.
    if (index < 0 || index >= int(sounds().size()))
        return;
    m_inFavourites[0].store(inFavourites);
    m_soundIndex = index;
    // m_liveSound and the favourites flag are atomics because step() and nextCategory() read them
    // from the input thread.
    m_liveSound.store(index);
    m_synth->select(g_keysChannel, sounds()[size_t(index)]);
    save();
    emit soundChanged(index);
}

void Engine::step(int delta)
{
    // From the sound last chosen, by the input thread too.
    const FavouriteMove move = favouriteStep(sounds(), m_favourites.places(), m_liveSound.load(),
                                             delta, m_inFavourites[0].load());
    if (move.index >= 0)
        move.inFavourites ? selectFavourite(move.index) : selectSound(move.index);
}

void Engine::nextCategory()
{
    const FavouriteMove move = familyJump(sounds(), m_favourites.places(), m_liveSound.load(),
                                          m_inFavourites[0].load());
    if (move.index >= 0)
        move.inFavourites ? selectFavourite(move.index) : selectSound(move.index);
}

void Engine::selectFavourite(int index)
{
    // The flag records whether the sound at this index really is a favourite, not merely that it
    // was picked from that list.
    chooseSound(index, isFavourite(index));
}

bool Engine::isFavourite(int index) const
{
    return index >= 0 && index < int(sounds().size())
           && m_favourites.contains(sounds()[size_t(index)]);
}

std::vector<int> Engine::favouriteSounds() const
{
    const FavouritePlaces places = m_favourites.places();
    // The first count entries of places.index, each an index into sounds().
    return {places.index.begin(), places.index.begin() + places.count};
}

void Engine::setFavourite(int index, bool on)
{
    // When set() reports no change, re-placing, saving and the signal are all skipped.
    if (index < 0 || index >= int(sounds().size())
        || !m_favourites.set(sounds()[size_t(index)], on))
        return;
    m_favourites.place(sounds());
    m_settings.setValue(QStringLiteral("sound/favourites"), m_favourites.stored());
    m_saveTimer.start();
    emit favouritesChanged();
}

void Engine::selectKit(int index)
{
    if (index < 0 || index >= int(drumKits().size()))
        return;
    m_kitIndex = index;
    m_synth->select(g_drumChannel, drumKits()[size_t(index)]);
    save();
    emit kitChanged(index);
}

void Engine::selectSecondSound(int index)
{
    if (index < 0 || index >= int(sounds().size()))
        return;
    m_secondIndex = index;
    m_liveSecond.store(index);
    m_synth->select(controls::g_secondChannel, sounds()[size_t(index)]);
    save();
    emit secondSoundChanged(index);
}

void Engine::setLevel(Level level, int value)
{
    if (level < Master || level >= LevelCount)
        return;
    value = std::clamp(value, 0, 127);
    const controls::LevelControl &info = g_levels[size_t(level)];
    const bool changed = m_levels[size_t(level)] != value;
    m_levels[size_t(level)] = value;
    if (m_synth) {
        if (info.controller < 0) {
            // Master scales the synth gain: 127 gives 0.9, and 64 gives about 0.45.
            m_synth->setGain(float(value) * 0.9f / 127.0f);
        } else {
            // The loop's channels follow the live ones they stand beside.
            const auto send = [&](int channel, int sent) {
                m_synth->controlChange(channel, info.controller, sent);
                // A level sent to a live channel also goes to the matching channel of all seven
                // loop layers; keys channel 0, for instance, also reaches channels 1 to 7.
                for (const controls::LoopChannels &loop : controls::g_loopChannels) {
                    if (channel == g_keysChannel)
                        m_synth->controlChange(loop.keys, info.controller, sent);
                    else if (channel == g_drumChannel)
                        m_synth->controlChange(loop.drums, info.controller, sent);
                    else if (channel == controls::g_secondChannel)
                        m_synth->controlChange(loop.second, info.controller, sent);
                }
            };
            const auto apply = [&](int channel) {
                // With the Reverb fader at 40 and KeysReverb at 64, channel 0 gets 40 * 64 / 127 =
                // 20, while channel 9 gets the fader's 40 untrimmed.
                const int sent = controls::sentValue(m_levels, level, channel);
                send(channel, sent);
                // The second sound is shaped as the keys' own; its volume is its own.
                if (channel == g_keysChannel && level != KeysVolume)
                    send(controls::g_secondChannel, sent);
            };
            apply(info.channel);
            if (info.alsoChannel >= 0)
                apply(info.alsoChannel);
        }
    }
    // The synth is updated even for an unchanged value, since applyAll pushes every level to a
    // fresh synth this way; only a change is stored and signalled.
    if (!changed)
        return;
    m_settings.setValue(levelKey(level), value);
    m_saveTimer.start();
    emit levelChanged(level, value);
}

void Engine::openOutput()
{
    // The old stream is closed and m_live cleared first, so no callback renders the synth while it
    // is reset or replaced.
    if (m_output)
        m_output->close();
    retireLive();
    m_live.store(nullptr);
    if (!m_output) {
        // The output is made once and reused across reopens; both of its callbacks capture this.
        m_output = std::make_unique<AudioOutput>(
            [this](float *out, unsigned frames) {
                // Counted before the pointer is read: retireRender() either sees the count or
                // makes the read find nothing. Through the schedule even with steady timing
                // off, so nothing placed before it was switched off stays behind.
                m_renderCalls.fetch_add(1);
                if (Synth *synth = m_live.load(std::memory_order_acquire))
                    m_schedule->render(*synth, out, frames, NoteSchedule::nowNs());
                else
                    std::fill(out, out + size_t(frames) * 2, 0.0f);
                m_renderCalls.fetch_sub(1);
                m_rendered.fetch_add(1, std::memory_order_relaxed);
            },
            [this](const std::string &text) {
                // A stream stop arrives on the audio thread and is posted to this object's thread,
                // where streamProblem closes the output and schedules a retry.
                const QString message = QString::fromUtf8(text.data(), qsizetype(text.size()));
                QMetaObject::invokeMethod(
                    this, [this, message] { streamProblem(message); }, Qt::QueuedConnection);
            });
    }
    // The queued events belong to the stream that ended; no thread renders now.
    m_schedule->clear();
    m_followTimer.stop();
    std::string error;
    if (!m_output->open(error, m_choice)) {
        const QString text = QString::fromUtf8(error.data(), qsizetype(error.size()));
        // The output's own verdict chooses between NoDevice and DeviceError; the retry comes after
        // g_retryMs and the synth is kept.
        setState(m_output->noDevice() ? NoDevice : DeviceError, text);
        m_retryTimer.start();
        return;
    }
    const unsigned rate = m_output->sampleRate();
    // The synth is made for one rate, so a new rate needs a new synth; on a bank error the stream
    // is closed and no retry timer is started.
    if (!m_synth || m_synth->sampleRate() != double(rate)) {
        if (!loadBank(rate)) {
            m_output->close();
            return;
        }
    } else {
        // The synthesizer was not rendered while the output was down; whatever reached it
        // then (the notes cut at the stop, a bend held) must not sound when it goes live.
        m_synth->reset();
    }
    // Sounds and levels are pushed before m_live is published, so the first rendered buffer
    // already has them.
    applyAll();
    m_live.store(m_synth.get(), std::memory_order_release);
    m_input.store(m_synth.get());
    // Read here rather than on the audio thread, because it asks the server.
    m_obtainedMs = m_output->obtainedLatencyMs();
    m_followTimer.start();
    setState(Ready, QString());
    emit outputChanged();
}

void Engine::setState(State state, const QString &text)
{
    // Setting the same state and text again emits nothing.
    if (state == m_state && text == m_message)
        return;
    // retireLive runs on every move away from Ready.
    if (state != Ready)
        retireLive();
    m_state = state;
    m_message = text;
    emit stateChanged(state);
}

void Engine::streamProblem(const QString &text)
{
    // Notes still sounding are cut; the retry timer reopens after g_retryMs.
    if (m_synth)
        m_synth->allSoundsOff();
    if (m_output)
        m_output->close();
    setState(DeviceError, text);
    m_retryTimer.start();
}

bool Engine::loadBank(unsigned rate)
{
    std::string error;
    std::unique_ptr<Synth> fresh = makeSynth(m_bankPath, rate, error);
    if (!fresh) {
        setState(BankError, QString::fromUtf8(error.data(), qsizetype(error.size())));
        return false;
    }
    adoptSynth(std::move(fresh));
    return true;
}

void Engine::adoptSynth(std::unique_ptr<Synth> fresh)
{
    // The current choices are taken before the swap, from the old synth when its indices are valid
    // and from the saved settings otherwise.
    const Sound sound = keptSound(m_synth.get(), &Synth::sounds, m_soundIndex,
                                  storedSound(m_settings, "sound/bank", "sound/program", 0));
    const Sound kit = keptSound(m_synth.get(), &Synth::drumKits, m_kitIndex,
                                storedSound(m_settings, "sound/kitBank", "sound/kitProgram", 128));
    Sound second = keptSound(m_synth.get(), &Synth::sounds, m_secondIndex,
                             storedSound(m_settings, "sound/secondBank", "sound/secondProgram", 0));
    // With no second sound ever chosen or saved, it starts as program 32 instead of program 0.
    if (m_secondIndex < 0 && !m_settings.contains(QStringLiteral("sound/secondProgram")))
        second.program = g_secondProgram;
    if (m_synth)
        emit synthesizerAboutToChange();
    m_synth = std::move(fresh);
    // Each choice is looked up by bank and program in the new lists; one the new bank lacks falls
    // to index 0.
    m_soundIndex = indexOf(m_synth->sounds(), sound);
    m_liveSound.store(m_soundIndex);
    m_kitIndex = indexOf(m_synth->drumKits(), kit);
    m_secondIndex = indexOf(m_synth->sounds(), second);
    m_liveSecond.store(m_secondIndex);
    m_favourites.place(m_synth->sounds());
    emit soundsLoaded();
    emit soundChanged(m_soundIndex);
    emit kitChanged(m_kitIndex);
    emit secondSoundChanged(m_secondIndex);
}

void Engine::applyAll()
{
    if (!m_synth)
        return;
    // Negative indices, meaning empty lists, are skipped.
    if (m_soundIndex >= 0)
        m_synth->select(g_keysChannel, m_synth->sounds()[size_t(m_soundIndex)]);
    if (m_kitIndex >= 0)
        m_synth->select(g_drumChannel, m_synth->drumKits()[size_t(m_kitIndex)]);
    if (m_secondIndex >= 0)
        m_synth->select(controls::g_secondChannel, m_synth->sounds()[size_t(m_secondIndex)]);
    for (int level = Master; level < LevelCount; ++level)
        setLevel(Level(level), m_levels[size_t(level)]);
}

void Engine::save()
{
    if (!m_synth)
        return;
    // Only non-negative indices are written; the flush to disk waits for the save timer.
    if (m_soundIndex >= 0) {
        const Sound &s = m_synth->sounds()[size_t(m_soundIndex)];
        m_settings.setValue(QStringLiteral("sound/bank"), s.bank);
        m_settings.setValue(QStringLiteral("sound/program"), s.program);
    }
    if (m_kitIndex >= 0) {
        const Sound &k = m_synth->drumKits()[size_t(m_kitIndex)];
        m_settings.setValue(QStringLiteral("sound/kitBank"), k.bank);
        m_settings.setValue(QStringLiteral("sound/kitProgram"), k.program);
    }
    if (m_secondIndex >= 0) {
        const Sound &s = m_synth->sounds()[size_t(m_secondIndex)];
        m_settings.setValue(QStringLiteral("sound/secondBank"), s.bank);
        m_settings.setValue(QStringLiteral("sound/secondProgram"), s.program);
    }
    m_saveTimer.start();
}

} // namespace kal::audio
