#include "core/TempoGuess.h"

#include <algorithm>
#include <map>
#include <array>
#include <cmath>

namespace kal::core {

namespace {

constexpr double g_chordSeconds = 0.035; // presses this close are one onset
constexpr double g_fitSeconds = 0.03;    // how far from a beat an onset still counts on it
constexpr double g_histogramStep = 0.005;
constexpr size_t g_mostOnsets = 256;
constexpr size_t g_phaseAnchors = 48; // onsets tried as a beat's place

struct Onset {
    double time;   // seconds from the first
    double weight; // the velocities pressed together
    double accent; // the strongest of them
};

std::vector<Onset> onsetsOf(const std::vector<PlayedEvent> &events)
{
    std::vector<std::pair<int64_t, int>> raw;
    for (const PlayedEvent &e : events) {
        if ((e.kind == PlayedEvent::Key || e.kind == PlayedEvent::Drum) && e.velocity > 0)
            raw.emplace_back(e.timeNs, std::min<int>(e.velocity, 127));
    }
    std::sort(raw.begin(), raw.end());
    std::vector<Onset> onsets;
    if (raw.empty())
        return onsets;
    const int64_t first = raw.front().first;
    for (const auto &[ns, velocity] : raw) {
        const double t = double(ns - first) / 1e9;
        if (!onsets.empty() && t - onsets.back().time < g_chordSeconds) {
            onsets.back().weight += velocity;
            onsets.back().accent = std::max(onsets.back().accent, double(velocity));
        } else {
            // The opening minute or so tells the tempo; more would only cost time.
            if (onsets.size() == g_mostOnsets)
                break;
            onsets.push_back({t, double(velocity), double(velocity)});
        }
    }
    return onsets;
}

// Candidate beat lengths: the peaks of the weighted histogram of intervals between onsets up
// to two seconds apart, with their halves and doubles, within the tempo range.
std::vector<double> candidates(const std::vector<Onset> &onsets)
{
    const double shortest = 60.0 / g_guessMaxBpm / 2, longest = 2.0;
    const size_t bins = size_t(longest / g_histogramStep) + 1;
    std::vector<double> histogram(bins, 0.0);
    for (size_t i = 0; i < onsets.size(); ++i) {
        for (size_t j = i + 1; j < onsets.size(); ++j) {
            const double d = onsets[j].time - onsets[i].time;
            if (d > longest)
                break;
            if (d < shortest)
                continue;
            const size_t bin = size_t(std::lround(d / g_histogramStep));
            const double w = std::sqrt(onsets[i].weight * onsets[j].weight);
            for (int k = -3; k <= 3; ++k) {
                const long b = long(bin) + k;
                if (b >= 0 && size_t(b) < bins)
                    histogram[size_t(b)] += w * std::exp(-0.5 * k * k / 2.25);
            }
        }
    }
    std::vector<std::pair<double, double>> peaks;
    for (size_t b = 1; b + 1 < bins; ++b) {
        if (histogram[b] > 0 && histogram[b] >= histogram[b - 1] && histogram[b] > histogram[b + 1])
            peaks.emplace_back(histogram[b], double(b) * g_histogramStep);
    }
    std::sort(peaks.rbegin(), peaks.rend());
    std::vector<double> periods;
    const double slowest = 60.0 / g_guessMinBpm, fastest = 60.0 / g_guessMaxBpm;
    for (size_t p = 0; p < std::min<size_t>(peaks.size(), 8); ++p) {
        for (double f : {1.0, 0.5, 2.0, 1.5, 2.0 / 3.0, 3.0, 1.0 / 3.0}) {
            const double period = peaks[p].second * f;
            if (period >= fastest && period <= slowest)
                periods.push_back(period);
        }
    }
    return periods;
}

struct Fit {
    double period = 0, phase = 0, score = 0;
};

// How well beats of `period` from `phase` fit: the share of the onsets' weight that falls on a
// beat, times the share of beats in the playing that an onset falls on.
double fitOf(const std::vector<Onset> &onsets, double total, double period, double phase)
{
    double onBeat = 0;
    for (const Onset &o : onsets) {
        const double beats = (o.time - phase) / period;
        const double off = std::fabs(beats - std::round(beats)) * period;
        if (off < g_fitSeconds * 2)
            onBeat += o.weight * std::exp(-0.5 * (off / g_fitSeconds) * (off / g_fitSeconds));
    }
    const double span = onsets.back().time;
    const long first = long(std::ceil((0 - phase) / period - 0.25));
    const long last = long(std::floor((span - phase) / period + 0.25));
    long filled = 0;
    size_t at = 0;
    for (long k = first; k <= last; ++k) {
        const double beat = phase + double(k) * period;
        while (at < onsets.size() && onsets[at].time < beat - g_fitSeconds * 2)
            ++at;
        if (at < onsets.size() && std::fabs(onsets[at].time - beat) < g_fitSeconds * 2)
            ++filled;
    }
    const double coverage = last >= first ? double(filled) / double(last - first + 1) : 0;
    return onBeat / total * coverage;
}

// Around `period` by steps of `step` (a fraction of it), at every phase an onset gives.
Fit best(const std::vector<Onset> &onsets, double total, double period, double range, double step)
{
    Fit fit;
    for (double scale = 1 - range; scale <= 1 + range + step / 2; scale += step) {
        const double p = period * scale;
        for (size_t a = 0; a < std::min(onsets.size(), g_phaseAnchors); ++a) {
            const double phase = std::fmod(onsets[a].time, p);
            const double score = fitOf(onsets, total, p, phase);
            if (score > fit.score)
                fit = {p, phase, score};
        }
    }
    return fit;
}

} // namespace

std::optional<TempoGuess> guessTempo(const std::vector<PlayedEvent> &events)
{
    const std::vector<Onset> onsets = onsetsOf(events);
    if (onsets.size() < g_guessMinOnsets)
        return std::nullopt;
    double total = 0;
    for (const Onset &o : onsets)
        total += o.weight;
    Fit chosen;
    for (double period : candidates(onsets)) {
        const Fit fit = best(onsets, total, period, 0.03, 0.0025);
        if (fit.score > chosen.score)
            chosen = fit;
    }
    // Then finely: over a long take a small error in the beat's length drifts by beats.
    chosen = best(onsets, total, chosen.period, 0.003, 0.0002);
    if (chosen.score < g_guessMinStrength)
        return std::nullopt;
    // The downbeat: the beat of the bar played with the most accent, each beat counted once
    // by its strongest press however the player spread a chord.
    std::map<long, double> accents;
    for (const Onset &o : onsets) {
        const double beats = (o.time - chosen.phase) / chosen.period;
        const double off = std::fabs(beats - std::round(beats)) * chosen.period;
        if (off < g_fitSeconds * 2) {
            double &a = accents[long(std::lround(beats))];
            a = std::max(a, o.accent);
        }
    }
    std::array<double, g_guessBeatsPerBar> weight{};
    for (const auto &[k, accent] : accents)
        weight[size_t(((k % g_guessBeatsPerBar) + g_guessBeatsPerBar) % g_guessBeatsPerBar)] +=
            accent;
    const size_t downbeat = size_t(std::max_element(weight.begin(), weight.end()) - weight.begin());
    int64_t first = INT64_MAX;
    for (const PlayedEvent &e : events) {
        if ((e.kind == PlayedEvent::Key || e.kind == PlayedEvent::Drum) && e.velocity > 0)
            first = std::min(first, e.timeNs);
    }
    TempoGuess guess;
    guess.bpm = 60.0 / chosen.period;
    guess.downbeatNs =
        first + int64_t(std::llround((chosen.phase + double(downbeat) * chosen.period) * 1e9));
    guess.strength = chosen.score;
    return guess;
}

} // namespace kal::core
