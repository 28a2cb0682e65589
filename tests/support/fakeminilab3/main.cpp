// A fake MiniLab 3 on the real ALSA sequencer, driven line by line on standard
// input; every command is answered with one line ("ok", "ok <client>" or
// "error <why>"), a report with lines ending in "end". It exits, and so leaves
// the sequencer, on "quit" or at the end of its input.
//
//   fake-minilab3 [--firmware A.B.C.D]     prints "ready <client>" once plugged in
//   fake-minilab3 --name CLIENT PORT       a keyboard of another make: its own client
//                                          name and one port of that name
//
//   key NOTE VELOCITY | keyup NOTE | bend VALUE          keys and pitch strip
//   pad PAD VELOCITY | padup PAD | pressure PAD VALUE    pads 0 to 15
//   knob KNOB VALUE | fader FADER VALUE                  in the current program
//   encoder MOVEMENT | click 1|0 | button ID 1|0         main encoder, transport buttons
//   program 0|1|2 | bank 0|1                             Arturia, User, DAW; pad bank
//   send HEX...                                          any message, as bytes
//   replug same|new      leave and come back under the same number, or under another
//   state                client, taken, takeovers, identity, line1, line2, value,
//                        pad N R G B, button ID R G B
//   received | clear     every message received, in hexadecimal; forget them
//   quit
#include "SeqMiniLab3.h"

#include "MiniLab3Protocol.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>

using namespace kal::sim;

namespace {

std::string hex(const Bytes &message)
{
    std::string text;
    char byte[4];
    for (uint8_t value : message) {
        std::snprintf(byte, sizeof byte, text.empty() ? "%02X" : " %02X", value);
        text += byte;
    }
    return text;
}

bool parseFirmware(const std::string &text, std::array<uint8_t, 4> *firmware)
{
    std::istringstream in(text);
    for (size_t i = 0; i < firmware->size(); ++i) {
        int part = -1;
        char dot = '.';
        if ((i > 0 && (!(in >> dot) || dot != '.')) || !(in >> part) || part < 0 || part > 127)
            return false;
        (*firmware)[i] = uint8_t(part);
    }
    return in.peek() == std::char_traits<char>::eof();
}

// The message a gesture command stands for; empty when the command is not one.
Bytes gesture(const std::string &command, std::istringstream &in, minilab3::Program program,
              bool *valid)
{
    int a = 0, b = 0;
    *valid = true;
    if (command == "key" && in >> a >> b)
        return minilab3::keyDown(a, b);
    if (command == "keyup" && in >> a)
        return minilab3::keyUp(a);
    if (command == "bend" && in >> a)
        return minilab3::pitchBend(a);
    if (command == "pad" && in >> a >> b)
        return minilab3::padHit(a, b);
    if (command == "padup" && in >> a)
        return minilab3::padRelease(a);
    if (command == "pressure" && in >> a >> b)
        return minilab3::padPressure(a, b);
    if (command == "knob" && in >> a >> b)
        return minilab3::knob(program, a, b);
    if (command == "fader" && in >> a >> b)
        return minilab3::fader(program, a, b);
    if (command == "encoder" && in >> a)
        return minilab3::encoder(program, a);
    if (command == "click" && in >> a)
        return minilab3::encoderClick(program, a != 0);
    if (command == "button" && in >> a >> b)
        return minilab3::button(a, b != 0);
    if (command == "bank" && in >> a)
        return minilab3::padBankReport(a);
    if (command == "send") {
        Bytes message;
        std::string byte;
        while (in >> byte) {
            char *end = nullptr;
            const unsigned long value = std::strtoul(byte.c_str(), &end, 16);
            if (byte.size() > 2 || *end || value > 0xFF) {
                *valid = false;
                return {};
            }
            message.push_back(uint8_t(value));
        }
        return message;
    }
    *valid = false;
    return {};
}

void report(const SeqMiniLab3 &keyboard)
{
    const Panel panel = keyboard.panel();
    std::cout << "client " << keyboard.client() << '\n'
              << "taken " << panel.taken << '\n'
              << "takeovers " << panel.takeOvers << '\n'
              << "identity " << keyboard.identityRequests() << '\n'
              << "line1 " << panel.screen.line1 << '\n'
              << "line2 " << panel.screen.line2 << '\n'
              << "value " << panel.screen.valueScreen << ' ' << panel.screen.valueKind << ' '
              << panel.screen.value << '\n';
    for (size_t pad = 0; pad < panel.pads.size(); ++pad) {
        const Rgb &c = panel.pads[pad];
        std::cout << "pad " << pad << ' ' << c.red << ' ' << c.green << ' ' << c.blue << '\n';
    }
    for (const auto &[id, c] : panel.buttons)
        std::cout << "button " << id << ' ' << c.red << ' ' << c.green << ' ' << c.blue << '\n';
    std::cout << "end" << std::endl;
}

} // namespace

int main(int argc, char **argv)
{
    std::array<uint8_t, 4> firmware{0x00, 0x01, 0x02, 0x03};
    std::string clientName, portName;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const bool ok = argument == "--firmware"
                            ? i + 1 < argc && parseFirmware(argv[++i], &firmware)
                            : argument == "--name" && i + 2 < argc && *argv[i + 1] && *argv[i + 2];
        if (!ok) {
            std::cerr << "usage: " << argv[0] << " [--firmware A.B.C.D] [--name CLIENT PORT]"
                      << std::endl;
            return 2;
        }
        if (argument == "--name") {
            clientName = argv[++i];
            portName = argv[++i];
        }
    }

    SeqMiniLab3 keyboard(firmware);
    if (!clientName.empty())
        keyboard.rename(clientName, portName);
    std::string error;
    if (!keyboard.plug(&error)) {
        std::cout << "error " << error << std::endl;
        return 1;
    }
    std::cout << "ready " << keyboard.client() << std::endl;

    minilab3::Program program = minilab3::Daw;
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream in(line);
        std::string command;
        in >> command;
        if (command == "quit")
            break;
        if (command == "state") {
            report(keyboard);
            continue;
        }
        if (command == "received") {
            for (const Bytes &message : keyboard.received())
                std::cout << hex(message) << '\n';
            std::cout << "end" << std::endl;
            continue;
        }
        if (command == "clear") {
            keyboard.clearReceived();
            std::cout << "ok" << std::endl;
            continue;
        }
        if (command == "replug") {
            std::string how;
            in >> how;
            if (how != "same" && how != "new")
                std::cout << "error replug same or new" << std::endl;
            else if (!keyboard.replug(how == "same", &error))
                std::cout << "error " << error << std::endl;
            else
                std::cout << "ok " << keyboard.client() << std::endl;
            continue;
        }
        if (command == "program") {
            int value = -1;
            if (!(in >> value) || value < minilab3::Arturia || value > minilab3::Daw) {
                std::cout << "error program 0, 1 or 2" << std::endl;
                continue;
            }
            program = minilab3::Program(value);
            std::cout << (keyboard.send(minilab3::programReport(program)) ? "ok" : "error not sent")
                      << std::endl;
            continue;
        }
        bool valid = false;
        const Bytes message = gesture(command, in, program, &valid);
        if (!valid || message.empty())
            std::cout << "error unknown or malformed command: " << line << std::endl;
        else
            std::cout << (keyboard.send(message) ? "ok" : "error not sent") << std::endl;
    }
    return 0;
}
