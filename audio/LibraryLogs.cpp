#include "audio/LibraryLogs.h"

#include <alsa/asoundlib.h>
#include <fluidsynth.h>
#include <glib.h>

#include <mutex>

namespace kal::audio {

namespace {

std::mutex g_errorMutex;
std::string g_lastError;
std::once_flag g_installed;

void keepError(int, const char *message, void *)
{
    std::lock_guard lock(g_errorMutex);
    g_lastError = message ? message : "";
}

void dropMessage(int, const char *, void *) {}

void dropGlibMessage(const gchar *, GLogLevelFlags, const gchar *, gpointer) {}

void dropAlsaMessage(const char *, int, const char *, int, const char *, ...) {}

} // namespace

void quietLibraries()
{
    std::call_once(g_installed, [] {
        // The synthesizer's DLS loader (libinstpatch) reports files it cannot read as GLib
        // criticals without a log domain.
        g_log_set_handler(
            nullptr, GLogLevelFlags(G_LOG_LEVEL_MASK | G_LOG_FLAG_FATAL | G_LOG_FLAG_RECURSION),
            dropGlibMessage, nullptr);
        fluid_set_log_function(FLUID_PANIC, keepError, nullptr);
        fluid_set_log_function(FLUID_ERR, keepError, nullptr);
        fluid_set_log_function(FLUID_WARN, dropMessage, nullptr);
        fluid_set_log_function(FLUID_INFO, dropMessage, nullptr);
        fluid_set_log_function(FLUID_DBG, dropMessage, nullptr);
        // libasound's configuration and device complaints, from the PCM and the sequencer alike.
        snd_lib_error_set_handler(dropAlsaMessage);
    });
}

std::string lastLibraryError()
{
    std::lock_guard lock(g_errorMutex);
    return g_lastError;
}

} // namespace kal::audio
