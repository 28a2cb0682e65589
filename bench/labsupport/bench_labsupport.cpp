// Throughput of the labsupport decoder and text builders.
#include "labsupport/labsupport.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

struct Message {
    int status, number, value;
    int64_t time;
};

const cs_model *miniLab()
{
    // Every benchmark here decodes or builds text with the model found under this name.
    return cs_model_by_name("Minilab3 MIDI");
}

// What a player sends in a minute of playing: mostly keys, then knobs and faders,
// encoder spins, pads, pitch and modulation strips and the odd transport button.
std::vector<Message> miniLabMix()
{
    std::vector<Message> messages;
    uint32_t seed = 12345;
    // A linear congruential generator with a fixed seed gives the same mix on every run. It takes
    // the bits from 16 up, modulo range, so next(20) lies in 0..19.
    auto next = [&seed](int range) {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 16) % uint32_t(range));
    };
    int64_t time = 0;
    static const int knobs[] = {86, 87, 89, 90, 110, 111, 116, 117};
    static const int faders[] = {14, 15, 30, 31};
    // The loop stops once the size reaches 4096. Since two-message picks can pass that mark, the
    // list ends with 4096 or 4097 messages.
    while (messages.size() < 4096) {
        time += 1 + next(20);
        // Cumulative thresholds split pick into 35% keys, 15% knobs, 10% faders, 12% encoder, 8%
        // pads, 10% pitch, 7% modulation and 3% transport.
        const int pick = next(100);
        if (pick < 35) {
            const int note = 48 + next(25);
            messages.push_back({0x90, note, 1 + next(127), time});
            // Each release is stamped 80 later than its press, but the next message comes only 1
            // to 20 later, so the list is not in time order.
            messages.push_back({0x80, note, 64, time + 80});
        } else if (pick < 50) {
            messages.push_back({0xB0, knobs[next(8)], next(128), time});
        } else if (pick < 60) {
            messages.push_back({0xB0, faders[next(4)], next(128), time});
        } else if (pick < 72) {
            // Encoder values are either 65 to 67 or 61 to 63, never 64.
            messages.push_back({0xB0, 28, next(2) ? 65 + next(3) : 63 - next(3), time});
        } else if (pick < 80) {
            const int pad = 36 + next(16);
            messages.push_back({0x99, pad, 1 + next(127), time});
            messages.push_back({0x89, pad, 0, time + 60});
        } else if (pick < 90) {
            messages.push_back({0xE0, next(128), next(128), time});
        } else if (pick < 97) {
            messages.push_back({0xB0, 1, next(128), time});
        } else {
            messages.push_back({0xB0, 105 + next(5), 127, time});
        }
    }
    return messages;
}

void decodeMix(benchmark::State &state)
{
    const std::vector<Message> messages = miniLabMix();
    cs_decoder decoder;
    cs_decoder_init(&decoder, miniLab());
    // One decoder keeps its state across iterations, so every pass after the first continues from
    // where the previous pass left it.
    for (auto _ : state) {
        for (const Message &m : messages)
            benchmark::DoNotOptimize(cs_decode(&decoder, m.status, m.number, m.value, m.time));
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(messages.size()));
    state.SetLabel("messages");
}
BENCHMARK(decodeMix)->Name("cs_decode/MiniLab 3 mix");

// A message outside the map walks every entry: the slowest decode.
void decodeUnmapped(benchmark::State &state)
{
    cs_decoder decoder;
    cs_decoder_init(&decoder, miniLab());
    int value = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(cs_decode(&decoder, 0xB0, 1, value, 0));
        // The mask cycles the value through 0..127, so consecutive calls differ.
        value = (value + 1) & 0x7F;
    }
    state.SetItemsProcessed(int64_t(state.iterations()));
    state.SetLabel("messages");
}
BENCHMARK(decodeUnmapped)->Name("cs_decode/MiniLab 3 unmapped");

// The home screen: family and sound number over the preset name, as the link sends it.
void textHome(benchmark::State &state)
{
    const cs_model *model = miniLab();
    uint8_t buffer[512];
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            cs_text(model, "Piano 1/8", "Yamaha Grand Piano", buffer, sizeof buffer));
        // ClobberMemory makes the writes into buffer count as observed, so the text building is
        // not optimized away.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()));
    state.SetLabel("messages");
}
BENCHMARK(textHome)->Name("cs_text/MiniLab 3 home screen");

// Two lines longer than the display, cut at 30 characters, with UTF-8 to replace.
void textLong(benchmark::State &state)
{
    const cs_model *model = miniLab();
    uint8_t buffer[512];
    for (auto _ : state) {
        benchmark::DoNotOptimize(cs_text(model, "Ch\xC3\xA4mber Strings Ensemble with long release",
                                         "Caf\xC3\xA9 Orchestra Hall \xE2\x80\x94 far microphones",
                                         buffer, sizeof buffer));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()));
    state.SetLabel("messages");
}
BENCHMARK(textLong)->Name("cs_text/MiniLab 3 long lines");

void valueScreen(benchmark::State &state)
{
    const cs_model *model = miniLab();
    uint8_t buffer[512];
    int value = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            cs_value(model, CS_VALUE_FADER, value, "Master", "Volume", buffer, sizeof buffer));
        benchmark::ClobberMemory();
        value = (value + 1) & 0x7F;
    }
    state.SetItemsProcessed(int64_t(state.iterations()));
    state.SetLabel("messages");
}
BENCHMARK(valueScreen)->Name("cs_value/MiniLab 3 fader");

// Port lookup, done for every port on each scan.
void modelByName(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(cs_model_by_name("Minilab3:Minilab3 MIDI 24:0"));
    state.SetItemsProcessed(int64_t(state.iterations()));
    state.SetLabel("names");
}
BENCHMARK(modelByName)->Name("cs_model_by_name/ALSA port name");

} // namespace

BENCHMARK_MAIN();
