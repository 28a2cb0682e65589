// The instrument with no window: for a box on stage whose only screen is the keyboard's.
#pragma once

namespace kal::app {

// Runs until SIGTERM or SIGINT, then gives the keyboard's display back; the exit status.
int runHeadless(int argc, char **argv);

} // namespace kal::app
