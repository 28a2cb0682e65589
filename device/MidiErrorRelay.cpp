/*
 * Routes error reports either to a send's result or to the installed callback, depending on
 * whether they arrive on the thread inside a beginSend/endSend bracket.
 */
#include "device/MidiErrorRelay.h"

namespace kal::device {

void MidiErrorRelay::setCallback(MidiErrorCallback callback, void *userData)
{
    m_callback = callback;
    m_callbackData = userData;
}

void MidiErrorRelay::beginSend()
{
    m_sendError.clear();
    m_failed = false;
    m_sendingThread = std::this_thread::get_id();
}

bool MidiErrorRelay::endSend(std::string *error)
{
    // Cleared first, so reports that come after the send go to the callback again.
    m_sendingThread = std::thread::id();
    if (m_failed && error)
        *error = m_sendError;
    return !m_failed;
}

void MidiErrorRelay::report(MidiErrorKind kind, const std::string &text)
{
    // RtMidi's ALSA output reports a message it could not send as a warning.
    if (kind != MidiErrorKind::DebugWarning && m_sendingThread == std::this_thread::get_id()) {
        // Only the first report of a send is kept.
        if (!m_failed) {
            m_failed = true;
            m_sendError = text;
        }
        return;
    }
    // Outside a send, the stored ID is the default, which matches no running thread.
    if (m_callback)
        m_callback(kind, text, m_callbackData);
}

} // namespace kal::device
