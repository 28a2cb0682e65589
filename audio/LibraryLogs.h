// The sound libraries' own logging, quietened: the program writes nothing on the console.
#pragma once

#include <string>

namespace kal::audio {

// Installs, once per process, the log handlers of GLib, FluidSynth and libasound: nothing they
// say reaches stderr, and FluidSynth's last panic or error is kept for lastLibraryError(). The
// program calls it first thing at start-up; the sound objects call it too, for their other users.
void quietLibraries();
// The last panic or error message FluidSynth logged in this process.
std::string lastLibraryError();

} // namespace kal::audio
