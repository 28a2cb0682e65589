// What a message from the keyboard means, in the words of the MIDI log (English, as the
// log is read beside the keyboard's manual and MIDI's own documents).
#pragma once

#include "device/DeviceState.h"
#include "device/Identity.h"
#include "labsupport/labsupport.h"

#include <QString>

namespace kal::device {

// "C4" for note 60.
QString noteName(int note);
// The log's name of a transport button, or "Button N".
QString buttonName(int csButton);
// A control the keyboard's model decoded.
QString eventMeaning(const cs_event &event);
// A channel message no control claimed; `padPressure` when it is a pad's pressure.
QString channelMeaning(int status, int data1, int data2, bool padPressure);
QString identityMeaning(const DeviceIdentity &identity);
QString stateMeaning(const DeviceState &state);

} // namespace kal::device
