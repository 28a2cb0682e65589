// The Arturia MiniLab 3 as the keyboard itself sees it: its client and port
// names, what it sends when played, and what the messages it receives do to its
// display and lights. Shared by the simulated keyboard and the fake one that runs
// on the real sequencer.
#pragma once

#include "KeyboardPanel.h"

namespace kal::sim::minilab3 {

enum Program { Arturia = 0, User = 1, Daw = 2 };

constexpr const char *clientName = "Minilab3";
// Its main port first, then DIN thru, Mackie/HUI and ALV.
constexpr std::array<const char *, 4> portNames = {"Minilab3 MIDI", "Minilab3 DIN THRU",
                                                   "Minilab3 MCU/HUI", "Minilab3 ALV"};
constexpr std::array<uint8_t, 4> identityModel = {0x02, 0x00, 0x04, 0x04};
constexpr int pads = 16;

// Everything it plays goes out on its main port; `program` decides the controllers.
Bytes keyDown(int note, int velocity);
Bytes keyUp(int note);
Bytes pitchBend(int value);
Bytes padHit(int pad, int velocity);
Bytes padRelease(int pad);
Bytes padPressure(int pad, int value);
Bytes knob(Program program, int knob, int value);
Bytes fader(Program program, int fader, int value);
Bytes encoder(Program program, int movement);
Bytes encoderClick(Program program, bool down);
// Empty for a button it does not have.
Bytes button(int csButton, bool down);
// Its reports of a program or pad bank change.
Bytes programReport(Program program);
Bytes padBankReport(int bank);

// Applies one of the Arturia system-exclusive messages it understands; false
// (and the panel unchanged) for anything else.
bool decode(const Bytes &message, Panel &panel);

} // namespace kal::sim::minilab3
