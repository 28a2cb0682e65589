/*
 * Opens a PulseAudio recording of 32-bit float stereo from the "kal.monitor" source when
 * constructed, and peak() reads it back in 10 ms chunks, keeping the largest absolute sample. If
 * the open fails, m_stream stays null, so peak() returns -1 and the destructor frees nothing.
 */
#include "MonitorRecorder.h"

#include <pulse/simple.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace kal::test {

namespace {

constexpr int g_chunkMs = 10;

} // namespace

MonitorRecorder::MonitorRecorder(unsigned rate)
    : m_rate(rate)
{
    const pa_sample_spec spec{PA_SAMPLE_FLOAT32LE, rate, 2};
    pa_buffer_attr attr{};
    attr.maxlength = uint32_t(-1);
    // Fragment size in bytes: frames per 10 ms times 8 bytes per stereo float frame. At 48000 Hz
    // that is 48 * 10 * 8 = 3840.
    attr.fragsize = rate / 1000 * g_chunkMs * 8;
    int error = 0;
    m_stream = pa_simple_new(nullptr, "kalimbrosia-e2e", PA_STREAM_RECORD, "kal.monitor",
                             "monitor", &spec, nullptr, &attr, &error);
}

MonitorRecorder::~MonitorRecorder()
{
    if (m_stream)
        pa_simple_free(m_stream);
}

float MonitorRecorder::peak(int ms)
{
    if (!m_stream)
        return -1;
    // One 10 ms chunk as interleaved samples, 960 floats at 48000 Hz, the same size as the
    // fragment.
    std::vector<float> chunk(size_t(m_rate / 1000 * g_chunkMs) * 2);
    float result = 0;
    int error = 0;
    // The time read is rounded up to whole chunks, so 25 ms reads 30 ms, and ms <= 0 reads nothing
    // and returns 0.
    for (int done = 0; done < ms; done += g_chunkMs) {
        if (pa_simple_read(m_stream, chunk.data(), chunk.size() * sizeof(float), &error) < 0)
            return -1;
        for (float x : chunk)
            result = std::max(result, std::fabs(x));
    }
    return result;
}

} // namespace kal::test
