/*
 * Turns SIGINT and SIGTERM into a call on the Qt event loop through a pipe. The handler only
 * writes one byte to the pipe. A QSocketNotifier on the read end wakes the loop, which empties the
 * pipe, gives both signals back to their default action and then calls quit. The setup takes
 * effect at most once per process.
 */
#include "app/QuitSignals.h"

#include <QObject>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace kal::app {

namespace {

constexpr int g_signals[] = {SIGINT, SIGTERM};

// Written by the handler, read on the event loop: the only safe way out of a handler.
int g_pipe[2] = {-1, -1};

void noteSignal(int)
{
    // The handler can interrupt code that is about to read errno, and write may change errno, so
    // it is put back afterwards.
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(g_pipe[1], &byte, 1);
    errno = saved;
}

void handleSignals(void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // SA_RESTART resumes system calls that the signal interrupted instead of failing them with
    // EINTR.
    action.sa_flags = SA_RESTART;
    for (int signal : g_signals)
        sigaction(signal, &action, nullptr);
}

} // namespace

void quitOnSignals(QObject *context, std::function<void()> quit)
{
    // A second call, or a pipe that cannot be made, returns without installing anything; the
    // non-blocking ends keep the handler from ever waiting on a full pipe.
    if (g_pipe[0] >= 0 || pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    auto *notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, context);
    QObject::connect(notifier, &QSocketNotifier::activated, context,
                     [notifier, quit = std::move(quit)] {
                         char bytes[16];
                         // The pipe is read until it is empty: a non-blocking read then returns -1
                         // and ends the loop, so several signals lead to a single quit.
                         while (read(g_pipe[0], bytes, sizeof bytes) > 0) {
                         }
                         // From here on, further signals take the default action, so a stuck quit
                         // can still be ended.
                         notifier->setEnabled(false);
                         handleSignals(SIG_DFL);
                         quit();
                     });
    // The handlers go in last, once the notifier is listening, so that no byte is written before
    // anything reads the pipe.
    handleSignals(&noteSignal);
}

} // namespace kal::app
