/*
 * Connects to a PulseAudio server on a main loop of its own, lists the sink inputs and keeps the
 * one whose application name and process id match, then asks for that input's sink to learn its
 * name. Query carries the match, the result and a count of running operations. Each callback
 * lowers the count at its end of list, and run iterates until the count reaches zero, the context
 * fails or the timeout passes.
 */
#include "audio/ServerLatency.h"

#include <pulse/pulseaudio.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>

namespace kal::audio {

namespace {

struct Query {
    std::string application;
    std::string pid;
    ServerLatency result;
    uint32_t sinkIndex = PA_INVALID_INDEX;
    // Operations started and not yet at their end of list.
    int pending = 0;
    bool failed = false;
};

const char *property(const pa_proplist *list, const char *key)
{
    return list ? pa_proplist_gets(list, key) : nullptr;
}

void sinkInfo(pa_context *, const pa_sink_info *info, int eol, void *user)
{
    auto *q = static_cast<Query *>(user);
    if (eol) {
        --q->pending;
        return;
    }
    if (info && info->name)
        q->result.sinkName = info->name;
}

void sinkInputInfo(pa_context *context, const pa_sink_input_info *info, int eol, void *user)
{
    auto *q = static_cast<Query *>(user);
    if (eol) {
        // The sink lookup is counted before this list's own count is dropped, so run never sees
        // zero between the two.
        if (q->result.found && q->sinkIndex != PA_INVALID_INDEX) {
            if (pa_operation *op = pa_context_get_sink_info_by_index(context, q->sinkIndex,
                                                                     &sinkInfo, q)) {
                ++q->pending;
                pa_operation_unref(op);
            }
        }
        --q->pending;
        return;
    }
    // Only the first matching input is kept.
    if (!info || q->result.found)
        return;
    const char *app = property(info->proplist, PA_PROP_APPLICATION_NAME);
    const char *pid = property(info->proplist, PA_PROP_APPLICATION_PROCESS_ID);
    // The process id is compared as the decimal text made from getpid.
    if (!app || q->application != app || !pid || q->pid != pid)
        return;
    q->result.found = true;
    q->result.bufferUsec = info->buffer_usec;
    q->result.sinkUsec = info->sink_usec;
    q->sinkIndex = info->sink;
    // Read only when present; a malformed value leaves quantum and rate at 0.
    if (const char *latency = property(info->proplist, "node.latency"))
        parseNodeLatency(latency, q->result.quantum, q->result.quantumRate);
}

// Connects, runs `ask` once the context is ready, and iterates until nothing is pending.
template <typename Ask>
void run(Query &q, int timeoutMs, Ask ask)
{
    pa_mainloop *loop = pa_mainloop_new();
    if (!loop)
        return;
    pa_context *context = pa_context_new(pa_mainloop_get_api(loop), "Kalimbrosia (latency)");
    // With NOAUTOSPAWN no server is started when none runs; the result then stays not found.
    if (context && pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) >= 0) {
        const auto deadline = std::chrono::steady_clock::now()
                              + std::chrono::milliseconds(timeoutMs);
        bool asked = false;
        while (std::chrono::steady_clock::now() < deadline) {
            const pa_context_state_t state = pa_context_get_state(context);
            if (!PA_CONTEXT_IS_GOOD(state))
                break;
            if (state == PA_CONTEXT_READY && !asked) {
                asked = true;
                ask(context);
            }
            // If the list request could not be created, pending is still 0 and the loop ends at
            // once.
            if (asked && q.pending <= 0)
                break;
            // Short waits, so the deadline holds even when the server never answers.
            pa_mainloop_prepare(loop, 10000);
            pa_mainloop_poll(loop);
            pa_mainloop_dispatch(loop);
        }
        pa_context_disconnect(context);
    }
    if (context)
        pa_context_unref(context);
    pa_mainloop_free(loop);
}

} // namespace

bool parseNodeLatency(const std::string &text, unsigned &quantum, unsigned &rate)
{
    const size_t slash = text.find('/');
    // Requires only digits, 1 to 9 of them, on each side of a single slash, which keeps both
    // values within 32 bits: "256/48000" passes, "/48000", "256/" and "256/48k" fail.
    if (slash == std::string::npos || slash == 0 || slash + 1 >= text.size()
        || text.find_first_not_of("0123456789", slash + 1) != std::string::npos
        || text.find_first_not_of("0123456789") != slash || slash > 9 || text.size() - slash > 10)
        return false;
    const unsigned long q = std::strtoul(text.substr(0, slash).c_str(), nullptr, 10);
    const unsigned long r = std::strtoul(text.c_str() + slash + 1, nullptr, 10);
    // Zero and values above 1048576 are refused; on any false return quantum and rate are left as
    // they were.
    if (q == 0 || r == 0 || q > 1u << 20 || r > 1u << 20)
        return false;
    quantum = unsigned(q);
    rate = unsigned(r);
    return true;
}

ServerLatency queryServerLatency(const std::string &applicationName, int timeoutMs)
{
    Query q;
    q.application = applicationName;
    // Compared with the process id property of each sink input.
    q.pid = std::to_string(getpid());
    run(q, timeoutMs, [&q](pa_context *context) {
        if (pa_operation *op = pa_context_get_sink_input_info_list(context, &sinkInputInfo, &q)) {
            ++q.pending;
            pa_operation_unref(op);
        }
    });
    return q.result;
}

} // namespace kal::audio
