/*
 * Picks the keyboard input to open and derives the names a choice is stored and shown under.
 * keyboardKey strips the ALSA address, so a stored choice survives a replug. chooseKeyboard
 * prefers the stored key, then a supported model found through chooseDevicePorts, then any
 * hardware input for playing only.
 */
#include "device/KeyboardChoice.h"

#include <algorithm>
#include <string_view>

namespace kal::device {

namespace {

// Clients the program makes, and the sequencer's loop-back port.
constexpr std::string_view g_notKeyboards[] = {"Kalimbrosia", "Midi Through"};

std::string withoutAddress(const std::string &name)
{
    const PortAddress address = portAddress(name);
    if (address.client < 0)
        return name;
    // Cuts at the last space, the one before the address, and drops the blanks before it:
    // "Minilab3:Minilab3 MIDI 24:0" becomes "Minilab3:Minilab3 MIDI". A name made only of blanks
    // and the address gives an empty string.
    const size_t space = name.find_last_not_of(" \t", name.rfind(' '));
    return space == std::string::npos ? std::string() : name.substr(0, space + 1);
}

} // namespace

std::string keyboardKey(const std::string &listedName)
{
    return withoutAddress(listedName);
}

std::string keyboardLabel(const std::string &listedName)
{
    const std::string key = keyboardKey(listedName);
    const size_t colon = key.find(':');
    // With no colon, the whole key is the label; a leading colon is dropped.
    if (colon == std::string::npos || colon == 0)
        return key.substr(colon == 0 ? 1 : 0);
    return key.substr(0, colon);
}

bool isOwnOrThrough(const std::string &listedName)
{
    const std::string key = keyboardKey(listedName);
    // A case-sensitive prefix test on the key.
    return std::any_of(std::begin(g_notKeyboards), std::end(g_notKeyboards),
                       [&](std::string_view prefix) { return key.rfind(prefix, 0) == 0; });
}

bool playableInput(const InputPort &port)
{
    return port.hardware && !isOwnOrThrough(port.name) && !keyboardKey(port.name).empty();
}

DevicePorts chooseKeyboard(const std::vector<InputPort> &inputs,
                           const std::vector<std::string> &outputs, const std::string &wanted)
{
    auto playOnly = [&](size_t i) {
        DevicePorts ports;
        ports.input = int(i);
        ports.inputName = inputs[i].name;
        return ports;
    };
    if (!wanted.empty()) {
        for (size_t i = 0; i < inputs.size(); ++i) {
            if (keyboardKey(inputs[i].name) != wanted || isOwnOrThrough(inputs[i].name))
                continue;
            // This is asked with this one name alone, so its model and output are found for it
            // only, and the input index 0 it returns must be replaced by i.
            DevicePorts ports = chooseDevicePorts({inputs[i].name}, outputs);
            if (!ports.model)
                return playOnly(i);
            ports.input = int(i);
            return ports;
        }
    }
    std::vector<std::string> names;
    names.reserve(inputs.size());
    for (const InputPort &port : inputs)
        names.push_back(port.name);
    const DevicePorts supported = chooseDevicePorts(names, outputs);
    if (supported.model)
        return supported;
    for (size_t i = 0; i < inputs.size(); ++i) {
        if (playableInput(inputs[i]))
            return playOnly(i);
    }
    return {};
}

} // namespace kal::device
