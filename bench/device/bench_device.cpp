// Display transliteration throughput on the scripts sound and label names use.
#include "device/OledText.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// About 4 KiB of `phrase` repeated.
std::string repeated(const std::string &phrase)
{
    // Whole copies are appended until the size reaches 4096, so the text ends on a phrase boundary
    // and can go past 4096 by less than one phrase.
    std::string text;
    while (text.size() < 4096)
        text += phrase;
    return text;
}

void transliterate(benchmark::State &state, const std::string &phrase)
{
    const std::string text = repeated(phrase);
    int unknown = 0;
    // The counter reports the value left in unknown after the last call.
    for (auto _ : state) {
        std::string out = kal::device::toOledAscii(text, &unknown);
        benchmark::DoNotOptimize(out);
        benchmark::DoNotOptimize(unknown);
    }
    // The count is in input bytes, so each multi-byte UTF-8 character in the non-ASCII phrases
    // counts several times.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
    state.counters["unknown"] = unknown;
}

} // namespace

BENCHMARK_CAPTURE(transliterate, ascii,
                  std::string("Acoustic Grand Piano 1, Bright Piano - Reverb 64 / "));
BENCHMARK_CAPTURE(
    transliterate, accented_latin,
    std::string("Réglages avancés, Lautstärke größer, Głośność źródła, Ærøskøbing; "));
BENCHMARK_CAPTURE(transliterate, cyrillic,
                  std::string("Громкость и панорама клавиш, объём щётки; "));
BENCHMARK_CAPTURE(transliterate, mixed_cjk,
                  std::string("Piano 音量 ボリューム «Forte» 日本語 — 1; "));

BENCHMARK_MAIN();
