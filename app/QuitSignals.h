// Ctrl+C in a terminal and a session's or service manager's SIGTERM end the
// program as its Quit command does, so the keyboard's display is given back.
#pragma once

#include <functional>

class QObject;

namespace kal::app {

// From now on SIGINT and SIGTERM call `quit` on the event loop of `context`'s
// thread. After the first, both are left to the system again, so a second
// Ctrl+C ends a program that does not manage to quit.
void quitOnSignals(QObject *context, std::function<void()> quit);

} // namespace kal::app
