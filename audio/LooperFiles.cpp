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
// What a channel message is to a layer: an event it keeps, a bank select, or nothing.
struct Meaning {
    bool kept = false;
    PlayedEvent event;
    bool bankSelect = false;
};

Meaning meaningOf(const MidiFileMessage &m, bool drums, int bank, int64_t timeNs)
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
        meaning.kept = true;
        break;
    case 0xB0:
        if (m.data1 == 0) {
            meaning.bankSelect = true;
        } else if (!drums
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
        meaning.kept = true;
        break;
    case 0xE0:
        if (!drums) {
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
        // Channels 1 to 7 for the layers' keys, 10 for their pads.
        kal::core::FileTrack track{QByteArray("Layer ") + QByteArray::number(tracks.size() + 1),
                                   int(tracks.size()), g_fileDrumChannel, layer->opening};
        track.events.insert(track.events.end(), layer->events.begin(), layer->events.end());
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
    // Each channel with keys on it becomes a layer, in the channels' order; past seven they
    // share the last. The drums join the layer of their track.
    std::array<bool, 16> plays{};
    for (const MidiFileMessage &m : contents.messages) {
        if (m.timeNs < length && (m.status & 0xF0) == 0x90 && m.data2 > 0)
            plays[size_t(m.status & 0x0F)] = true;
    }
    std::array<int, 16> layerOf;
    layerOf.fill(-1);
    int layers = 0;
    for (int channel = 0; channel < 16; ++channel) {
        if (plays[size_t(channel)] && channel != g_fileDrumChannel)
            layerOf[size_t(channel)] = std::min(layers++, int(controls::g_loopChannels.size()) - 1);
    }
    std::vector<int> trackLayer;
    for (const MidiFileMessage &m : contents.messages) {
        const int layer = layerOf[size_t(m.status & 0x0F)];
        if (layer < 0 || (m.status & 0xF0) != 0x90)
            continue;
        if (trackLayer.size() <= m.track)
            trackLayer.resize(size_t(m.track) + 1, -1);
        if (trackLayer[m.track] < 0)
            trackLayer[m.track] = layer;
    }
    layers = std::max(1, std::min(layers, int(controls::g_loopChannels.size())));
    std::vector<Layer> made(static_cast<size_t>(layers));
    for (int i = 0; i < layers; ++i) {
        made[size_t(i)].slot = i;
        made[size_t(i)].opening = {{0, PlayedEvent::Sound, 0, 0, 0},
                                   {0, PlayedEvent::Kit, 0, 0, 128},
                                   {0, PlayedEvent::Bend, 0, 0, 0},
                                   {0, PlayedEvent::Control, uint8_t(controls::g_modulation), 0, 0},
                                   {0, PlayedEvent::Control, uint8_t(controls::g_sustain), 0, 0}};
    }
    std::array<int, 16> bank{};
    std::vector<std::array<bool, 256>> held(static_cast<size_t>(layers));
    bool notes = false;
    for (const MidiFileMessage &m : contents.messages) {
        if (m.timeNs >= length)
            break;
        const int channel = m.status & 0x0F;
        const bool drums = channel == g_fileDrumChannel;
        int layer = drums ? (m.track < trackLayer.size() ? trackLayer[m.track] : -1)
                          : layerOf[size_t(channel)];
        if (layer < 0)
            layer = 0;
        const Meaning meaning = meaningOf(m, drums, bank[size_t(channel)], m.timeNs);
        if (meaning.bankSelect)
            bank[size_t(channel)] = m.data2;
        if (!meaning.kept)
            continue;
        const PlayedEvent &e = meaning.event;
        if (e.kind == PlayedEvent::Key || e.kind == PlayedEvent::Drum) {
            auto &down = held[size_t(layer)][size_t((drums ? 128 : 0) + (e.number & 0x7F))];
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
        for (int n = 0; n < 256; ++n) {
            if (held[size_t(i)][size_t(n)])
                made[size_t(i)].events.push_back(
                    {end, n < 128 ? PlayedEvent::Key : PlayedEvent::Drum, uint8_t(n & 0x7F), 0, 0});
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
