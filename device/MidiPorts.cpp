/*
 * Matches the port names the MIDI system lists to keyboard models, and picks one input and one
 * output for a keyboard. nameCandidates derives the spellings of a name that the model lookup is
 * tried with. identifyPort turns the first one that matches into a model and roles.
 * chooseDevicePorts picks an input first, then an output of the same model and unit, using
 * portAddress to read the client and port numbers RtMidi appends to ALSA names, which tell units
 * apart.
 */
#include "device/MidiPorts.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace kal::device {

namespace {

// Words that mark a keyboard's DIN-thru, Mackie/HUI and ALV ports.
constexpr std::string_view g_secondaryWords[] = {"din", "thru",   "mcu",    "hui",
                                                 "alv", "midiin", "midiout"};

bool isBlank(char c)
{
    // The same blanks as the C locale's isspace, without depending on the locale.
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

char lowerAscii(char c)
{
    // ASCII only, so the bytes of UTF-8 names pass unchanged.
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string trim(std::string_view s)
{
    size_t begin = 0;
    size_t end = s.size();
    while (begin < end && isBlank(s[begin]))
        ++begin;
    while (end > begin && isBlank(s[end - 1]))
        --end;
    return std::string(s.substr(begin, end - begin));
}

bool isDigits(std::string_view s)
{
    return !s.empty()
           && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void add(std::vector<std::string> &list, std::string_view s)
{
    std::string t = trim(s);
    // Skips empty and already listed names, keeping the order of first appearance.
    if (t.empty() || std::find(list.begin(), list.end(), t) != list.end())
        return;
    list.push_back(std::move(t));
}

bool looksSecondary(const std::string &name)
{
    // A case-insensitive substring test, so any name containing "thru" or "din" counts, wherever
    // the word appears.
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(), lowerAscii);
    return std::any_of(
        std::begin(g_secondaryWords), std::end(g_secondaryWords),
        [&](std::string_view word) { return lower.find(word) != std::string::npos; });
}

// Where the ALSA address "client-number:port-number" starts in a listed name; npos when the
// name has none. RtMidi lists ALSA ports as "client:port client-number:port-number".
size_t addressStart(std::string_view t)
{
    // Only the last word counts, and it must be digits, a colon and digits: "Minilab3:Minilab3
    // MIDI 24:0" gives the index of the 2.
    const size_t space = t.rfind(' ');
    if (space == std::string_view::npos)
        return std::string_view::npos;
    const std::string_view tail = t.substr(space + 1);
    const size_t colon = tail.find(':');
    if (colon == std::string_view::npos || !isDigits(tail.substr(0, colon))
        || !isDigits(tail.substr(colon + 1)))
        return std::string_view::npos;
    return space + 1;
}

std::string withoutAddress(const std::string &t)
{
    const size_t start = addressStart(t);
    // start - 1 is the space before the address, which is left out before trimming.
    return start == std::string::npos ? t : trim(std::string_view(t).substr(0, start - 1));
}

bool startsWithIgnoringCase(std::string_view s, std::string_view prefix)
{
    return s.size() >= prefix.size()
           && std::equal(prefix.begin(), prefix.end(), s.begin(),
                         [](char a, char b) { return lowerAscii(a) == lowerAscii(b); });
}

} // namespace

PortAddress portAddress(const std::string &name)
{
    // Trimmed first, so trailing blanks do not hide the address.
    const std::string t = trim(name);
    const size_t start = addressStart(t);
    if (start == std::string::npos)
        return {};
    const char *end = t.data() + t.size();
    const char *colon = std::find(t.data() + start, end, ':');
    auto number = [](const char *first, const char *last, int &value) {
        // The whole field must parse. A field too large for an int makes from_chars fail, which
        // gives the default address.
        const auto [ptr, error] = std::from_chars(first, last, value);
        return error == std::errc() && ptr == last;
    };
    PortAddress address;
    if (!number(t.data() + start, colon, address.client) || !number(colon + 1, end, address.port))
        return {};
    return address;
}

std::vector<std::string> nameCandidates(const std::string &name)
{
    const std::string base = withoutAddress(trim(name));
    // The full name comes first, then the part after the first colon: "Minilab3:Minilab3 MIDI
    // 24:0" gives "Minilab3:Minilab3 MIDI" and "Minilab3 MIDI".
    std::vector<std::string> shortList{base};
    const size_t colon = base.find(':');
    if (colon != std::string::npos)
        shortList.push_back(trim(std::string_view(base).substr(colon + 1)));

    std::vector<std::string> result;
    for (const std::string &p : shortList) {
        add(result, p);
        const size_t space = p.find(' ');
        if (space == std::string::npos)
            continue;
        // A port name that repeats its client name, as in "Minilab3 Minilab3 MIDI".
        const std::string_view first = std::string_view(p).substr(0, space);
        const std::string rest = trim(std::string_view(p).substr(space + 1));
        // Compares without regard to case, so "MiniLab3 minilab3 MIDI" also yields "minilab3
        // MIDI".
        if (startsWithIgnoringCase(rest, first))
            add(result, rest);
    }
    return result;
}

PortIdentity identifyPort(const std::string &name)
{
    const cs_model *firstModel = nullptr;
    for (const std::string &candidate : nameCandidates(name)) {
        const cs_model *model = cs_model_by_name(candidate.c_str());
        if (!model)
            continue;
        // Kept so that a name whose model is known but whose roles are not still yields the model,
        // with roles 0.
        if (!firstModel)
            firstModel = model;
        // Candidates are tried in order, and the first one with any role wins.
        if (const int roles = cs_port_roles(model, candidate.c_str()))
            return {model, roles};
    }
    return {firstModel, 0};
}

DevicePorts chooseDevicePorts(const std::vector<std::string> &inputs,
                              const std::vector<std::string> &outputs)
{
    DevicePorts ports;
    std::vector<PortIdentity> inputIds;
    inputIds.reserve(inputs.size());
    for (const std::string &name : inputs)
        inputIds.push_back(identifyPort(name));

    auto pickInput = [&](auto accept) {
        for (size_t i = 0; i < inputs.size(); ++i) {
            if (inputIds[i].model && accept(i)) {
                ports.model = inputIds[i].model;
                ports.input = static_cast<int>(i);
                ports.inputName = inputs[i];
                return true;
            }
        }
        return false;
    };
    // First an input the model marks as input; failing that, the first recognised input whose name
    // has no secondary word. With neither, ports is returned as it was built, without a model or
    // an input.
    if (!pickInput([&](size_t i) { return (inputIds[i].roles & CS_ROLE_INPUT) != 0; })
        && !pickInput([&](size_t i) { return !looksSecondary(inputs[i]); }))
        return ports;

    std::vector<PortIdentity> outputIds;
    outputIds.reserve(outputs.size());
    for (const std::string &name : outputs)
        outputIds.push_back(identifyPort(name));

    // Only ports of the keyboard chosen for input qualify: the same model and, where the names
    // tell, the same unit. A unit whose own output is missing is used for input only; the
    // display and lights of a second unit of the same model are not ours to write.
    // All ports of one USB keyboard belong to one ALSA client; two units of one model have two.
    const int inputClient = portAddress(ports.inputName).client;
    auto sameUnit = [&](size_t i) {
        if (outputIds[i].model != ports.model)
            return false;
        const int client = portAddress(outputs[i]).client;
        // If the address is unknown on either side, the output is accepted on model alone;
        // otherwise an input on client 24 rejects an output on client 28.
        return inputClient < 0 || client < 0 || client == inputClient;
    };
    auto pickOutput = [&](auto accept) {
        for (size_t i = 0; i < outputs.size(); ++i) {
            if (sameUnit(i) && accept(i)) {
                ports.output = static_cast<int>(i);
                ports.outputName = outputs[i];
                return true;
            }
        }
        return false;
    };
    // Uses the same two-pass order as for the input; when neither pass finds an output, the input
    // is returned without one.
    if (!pickOutput([&](size_t i) { return (outputIds[i].roles & CS_ROLE_OUTPUT) != 0; }))
        pickOutput([&](size_t i) { return !looksSecondary(outputs[i]); });
    return ports;
}

} // namespace kal::device
