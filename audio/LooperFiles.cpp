// The loop to and from a Standard MIDI File.
#include "audio/Looper.h"

#include "audio/ControlMap.h"
#include "audio/Metronome.h"
#include "core/MidiFile.h"
#include "core/MidiFileReader.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>

namespace kal::audio {

namespace {

using kal::core::MidiFileMessage;
using kal::core::PlayedEvent;

constexpr int64_t g_nsPerMs = 1'000'000;
constexpr int g_fileDrumChannel = 9;
// Each layer's second sound of the keys on a channel of its own, after the keys' and pads'.
constexpr std::array<int, 7> g_fileSecondChannels = {10, 11, 12, 13, 14, 15, 7};

// Which layer and which part of its keys each channel of a file plays, -1 for none.
struct ChannelRoles {
    std::array<int, 16> layer;
    std::array<int, 16> part{};
    int layers = 0;
};

// Each channel with keys on it becomes a layer, in the channels' order; past seven they share
// the last. In a file of several tracks a track is a layer, its first channel the keys': another
// channel of keys in it is the layer's second sound, as the loop was saved.
ChannelRoles channelRoles(const std::vector<MidiFileMessage> &messages, int64_t length)
{
    std::array<int, 16> homeTrack;
    homeTrack.fill(-1);
    std::vector<int> firstChannel;
    bool tracks = false;
    for (const MidiFileMessage &m : messages) {
        tracks = tracks || m.track > 0;
        const int channel = m.status & 0x0F;
        if (channel == g_fileDrumChannel)
            continue;
        if (firstChannel.size() <= m.track)
            firstChannel.resize(size_t(m.track) + 1, -1);
        if (firstChannel[m.track] < 0)
            firstChannel[m.track] = channel;
        if (m.timeNs < length && (m.status & 0xF0) == 0x90 && m.data2 > 0
            && homeTrack[size_t(channel)] < 0)
            homeTrack[size_t(channel)] = m.track;
    }
    ChannelRoles roles;
    roles.layer.fill(-1);
    const int most = int(controls::g_loopChannels.size());
    std::vector<int> trackLayer(firstChannel.size(), -1);
    std::vector<bool> secondTaken(size_t(most), false);
    for (int channel = 0; channel < 16; ++channel) {
        const size_t c = size_t(channel);
        if (homeTrack[c] < 0)
            continue;
        const size_t track = size_t(homeTrack[c]);
        const int keys = firstChannel[track];
        // The keys' channel of the track played nothing: this channel is all the layer played.
        const bool second = tracks && keys != channel && keys >= 0 && homeTrack[size_t(keys)] < 0;
        int &layer = trackLayer[track];
        if (tracks && layer >= 0 && !secondTaken[size_t(layer)]) {
            roles.layer[c] = layer;
        } else {
            roles.layer[c] = std::min(roles.layers++, most - 1);
            if (layer < 0)
                layer = roles.layer[c];
            if (!second)
                continue;
        }
        roles.part[c] = 1;
        secondTaken[size_t(roles.layer[c])] = true;
    }
    roles.layers = std::max(1, std::min(roles.layers, most));
    return roles;
}

// What a channel message is to a layer: an event it keeps, a bank select, or nothing.
struct Meaning {
    bool kept = false;
    PlayedEvent event;
    bool bankSelect = false;
};

Meaning meaningOf(const MidiFileMessage &m, bool drums, int part, int bank, int64_t timeNs)
{
    const int kind = m.status & 0xF0;
    Meaning meaning;
    PlayedEvent &e = meaning.event;
    e.timeNs = timeNs;
    switch (kind) {
    case 0x80:
    case 0x90:
        e.kind = drums ? PlayedEvent::Drum : PlayedEvent::Key;
        e.number = m.data1;
        e.velocity = kind == 0x90 ? m.data2 : 0;
        e.value = int16_t(drums ? 0 : part);
        meaning.kept = true;
        break;
    case 0xB0:
        if (m.data1 == 0) {
            meaning.bankSelect = true;
        } else if (!drums && part == 0
                   && (m.data1 == controls::g_modulation || m.data1 == controls::g_sustain)) {
            e.kind = PlayedEvent::Control;
            e.number = m.data1;
            e.velocity = m.data2;
            meaning.kept = true;
        }
        break;
    case 0xC0:
        // On the drum channel the programs are the kits of the drum bank.
        e.kind = drums ? PlayedEvent::Kit : PlayedEvent::Sound;
        e.number = m.data1;
        e.value = int16_t(drums ? 128 + bank : bank);
        e.velocity = uint8_t(drums ? 0 : part);
        meaning.kept = true;
        break;
    case 0xE0:
        // The second sound's controllers are the keys' own, sent to it as well.
        if (!drums && part == 0) {
            e.kind = PlayedEvent::Bend;
            e.value = int16_t((m.data2 << 7 | m.data1) - 8192);
            meaning.kept = true;
        }
        break;
    default:
        break;
    }
    return meaning;
}

// The sounds and controllers set at the loop's very start are its opening: sent at each pass
// before its notes, not at the same instant in whatever order the sequencer takes them.
template <class Layer>
void openWithTheStart(Layer &layer)
{
    auto &events = layer.events;
    const auto setting = [](const PlayedEvent &e) {
        return e.timeNs == 0 && e.kind != PlayedEvent::Key && e.kind != PlayedEvent::Drum;
    };
    for (const PlayedEvent &e : events) {
        if (!setting(e))
            continue;
        const auto same = std::find_if(layer.opening.begin(), layer.opening.end(),
                                       [&e](const PlayedEvent &o) { return sameSetting(o, e); });
        if (same != layer.opening.end())
            *same = e;
        else
            layer.opening.push_back(e);
    }
    events.erase(std::remove_if(events.begin(), events.end(), setting), events.end());
}

QString windowText(const char *text)
{
    return QCoreApplication::translate("MainWindow", text);
}

} // namespace

QByteArray Looper::loopFile() const
{
    if (m_layers.empty() || m_lengthMs <= 0)
        return {};
    std::vector<kal::core::FileTrack> tracks;
    for (const auto &layer : m_layers) {
        // Channels 1 to 7 for the layers' keys, 10 for their pads, the others for the keys'
        // second sound where it played.
        kal::core::FileTrack track{QByteArray("Layer ") + QByteArray::number(tracks.size() + 1),
                                   int(tracks.size()), g_fileDrumChannel, layer->opening};
        track.events.insert(track.events.end(), layer->events.begin(), layer->events.end());
        const bool second = std::any_of(
            layer->events.begin(), layer->events.end(),
            [](const PlayedEvent &e) { return e.kind == PlayedEvent::Key && e.value == 1; });
        if (second)
            track.secondChannel = g_fileSecondChannels[tracks.size() % g_fileSecondChannels.size()];
        else // a second sound that played nothing is left out, not set on the keys' channel
            std::erase_if(track.events, [](const PlayedEvent &e) {
                return e.kind == PlayedEvent::Sound && e.velocity == 1;
            });
        tracks.push_back(std::move(track));
    }
    kal::core::FileTiming timing;
    timing.bpm = m_metronome->hasTempo() ? m_metronome->bpm() : 120.0;
    timing.lengthNs = m_lengthMs * g_nsPerMs;
    timing.endNs = m_lengthMs * g_nsPerMs - g_nsPerMs;
    return kal::core::midiFile(std::move(tracks), timing);
}

bool Looper::loadLoop(const QByteArray &file, QString *error)
{
    kal::core::MidiFileContents contents;
    if (!kal::core::readMidiFile(file, contents, error))
        return false;
    const int64_t length = std::min(contents.lengthNs, MaxLengthNs);
    if (length < MinLengthNs) {
        if (error)
            *error = windowText(
                QT_TRANSLATE_NOOP("MainWindow", "The MIDI file is too short for a loop."));
        return false;
    }
    const ChannelRoles roles = channelRoles(contents.messages, length);
    // The drums join the layer of their track.
    std::vector<int> trackLayer;
    for (const MidiFileMessage &m : contents.messages) {
        const int layer = roles.layer[size_t(m.status & 0x0F)];
        if (layer < 0 || (m.status & 0xF0) != 0x90)
            continue;
        if (trackLayer.size() <= m.track)
            trackLayer.resize(size_t(m.track) + 1, -1);
        if (trackLayer[m.track] < 0)
            trackLayer[m.track] = layer;
    }
    const int layers = roles.layers;
    std::vector<Layer> made(static_cast<size_t>(layers));
    for (int i = 0; i < layers; ++i) {
        made[size_t(i)].slot = i;
        made[size_t(i)].opening = {{0, PlayedEvent::Sound, 0, 0, 0},
                                   {0, PlayedEvent::Kit, 0, 0, 128},
                                   {0, PlayedEvent::Bend, 0, 0, 0},
                                   {0, PlayedEvent::Control, uint8_t(controls::g_modulation), 0, 0},
                                   {0, PlayedEvent::Control, uint8_t(controls::g_sustain), 0, 0}};
    }
    for (int channel = 0; channel < 16; ++channel) {
        if (roles.part[size_t(channel)] == 1)
            made[size_t(roles.layer[size_t(channel)])].opening.push_back(
                {0, PlayedEvent::Sound, 0, 1, 0});
    }
    std::array<int, 16> bank{};
    // Held notes by layer: the keys' two parts, then the drums.
    std::vector<std::array<bool, 128 * 3>> held(static_cast<size_t>(layers));
    bool notes = false;
    for (const MidiFileMessage &m : contents.messages) {
        if (m.timeNs >= length)
            break;
        const int channel = m.status & 0x0F;
        const bool drums = channel == g_fileDrumChannel;
        int layer = drums ? (m.track < trackLayer.size() ? trackLayer[m.track] : -1)
                          : roles.layer[size_t(channel)];
        if (layer < 0)
            layer = 0;
        const int part = drums ? 0 : roles.part[size_t(channel)];
        const Meaning meaning = meaningOf(m, drums, part, bank[size_t(channel)], m.timeNs);
        if (meaning.bankSelect)
            bank[size_t(channel)] = m.data2;
        if (!meaning.kept)
            continue;
        const PlayedEvent &e = meaning.event;
        if (e.kind == PlayedEvent::Key || e.kind == PlayedEvent::Drum) {
            auto &down =
                held[size_t(layer)][size_t((drums ? 256 : part * 128) + (e.number & 0x7F))];
            if (e.velocity == 0 && !down)
                continue;
            down = e.velocity > 0;
            notes = notes || down;
        }
        made[size_t(layer)].events.push_back(e);
    }
    if (!notes) {
        if (error)
            *error = windowText(QT_TRANSLATE_NOOP("MainWindow", "The MIDI file plays no notes."));
        return false;
    }
    // What still sounds at the loop's end is let go just before it, as a recording's is.
    const int64_t end = length - g_nsPerMs;
    for (int i = 0; i < layers; ++i) {
        openWithTheStart(made[size_t(i)]);
        for (int n = 0; n < 128 * 3; ++n) {
            if (held[size_t(i)][size_t(n)])
                made[size_t(i)].events.push_back(
                    {end, n < 256 ? PlayedEvent::Key : PlayedEvent::Drum, uint8_t(n & 0x7F), 0,
                     int16_t(n < 256 ? n / 128 : 0)});
        }
        made[size_t(i)].events.push_back(
            {end, PlayedEvent::Control, uint8_t(controls::g_sustain), 0, 0});
    }

    halt(kal::core::monotonicNs());
    stopPlayback();
    remember();
    m_layers.clear();
    for (Layer &layer : made)
        m_layers.push_back(std::make_shared<const Layer>(std::move(layer)));
    m_lengthMs = length / g_nsPerMs;
    m_metronome->setTempo(contents.bpm, kal::core::monotonicNs());
    setState(Stopped);
    emit layersChanged(int(m_layers.size()));
    return true;
}

} // namespace kal::audio
