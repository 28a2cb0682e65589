// The loop's sounds, kept loaded: the synthesizer's sequencer selects them inside the render
// call, on the audio thread, where no file may be read.
#include "audio/Looper.h"
#include "audio/Synth.h"

namespace kal::audio {

void Looper::keepLayerSounds()
{
    if (!m_synth)
        return;
    std::vector<Sound> sounds;
    const auto add = [&sounds](const std::vector<kal::core::PlayedEvent> &events) {
        for (const kal::core::PlayedEvent &e : events) {
            if (e.kind == kal::core::PlayedEvent::Sound || e.kind == kal::core::PlayedEvent::Kit)
                sounds.push_back({e.value, e.number & 0x7F, {}});
        }
    };
    for (const auto &layer : m_layers) {
        add(layer->opening);
        add(layer->events);
    }
    if (m_state == Overdubbing) {
        add(m_take.opening);
        add(m_take.events);
    }
    m_synth->keepLoaded(sounds);
}

} // namespace kal::audio
