// Arbitrary port name lists through port recognition and choice.
//
// Input: one byte giving how many of the following lines are inputs (modulo
// the line count plus one), then the names separated by line feeds; the rest
// are outputs.
#include "device/MidiPorts.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

using namespace kal::device;

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

void checkName(const std::string &name)
{
    const std::vector<std::string> candidates = nameCandidates(name);
    const bool hasText = std::any_of(name.begin(), name.end(), [](char c) { return !isBlank(c); });
    check(candidates.empty() != hasText);
    for (size_t i = 0; i < candidates.size(); ++i) {
        const std::string &c = candidates[i];
        check(!c.empty() && !isBlank(c.front()) && !isBlank(c.back()));
        check(name.find(c) != std::string::npos);
        check(std::find(candidates.begin() + i + 1, candidates.end(), c) == candidates.end());
    }

    const PortIdentity id = identifyPort(name);
    check((id.roles & ~(CS_ROLE_MIDI | CS_ROLE_INPUT | CS_ROLE_OUTPUT)) == 0);
    if (!id.model) {
        check(id.roles == 0);
        return;
    }
    // The model is one that a candidate names.
    check(std::any_of(candidates.begin(), candidates.end(), [&](const std::string &c) {
        return cs_model_by_name(c.c_str()) == id.model;
    }));
}

// A decimal number as written, without leading zeros; empty when it does not fit an int, since
// no sequencer gives such an address and the choice then reads the name as having none.
std::string canonicalNumber(const std::string &digits)
{
    const size_t first = digits.find_first_not_of('0');
    const std::string value = first == std::string::npos ? "0" : digits.substr(first);
    if (value.size() > 10 || (value.size() == 10 && value > "2147483647"))
        return {};
    return value;
}

// The ALSA client number that ends a listed name ("... 24:0" gives "24"), empty when the name
// does not end in such an address.
std::string unitOf(const std::string &name)
{
    size_t end = name.size();
    while (end > 0 && isBlank(name[end - 1]))
        --end;
    const size_t space = name.find_last_of(' ', end == 0 ? 0 : end - 1);
    if (space == std::string::npos || space >= end)
        return {};
    const std::string tail = name.substr(space + 1, end - space - 1);
    const size_t colon = tail.find(':');
    auto digits = [](const std::string &t) {
        return !t.empty()
               && std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (colon == std::string::npos || !digits(tail.substr(0, colon))
        || !digits(tail.substr(colon + 1)))
        return {};
    if (canonicalNumber(tail.substr(colon + 1)).empty())
        return {};
    return canonicalNumber(tail.substr(0, colon));
}

std::vector<PortIdentity> identities(const std::vector<std::string> &names)
{
    std::vector<PortIdentity> ids;
    for (const std::string &name : names)
        ids.push_back(identifyPort(name));
    return ids;
}

void checkChoice(const std::vector<std::string> &inputs, const std::vector<std::string> &outputs)
{
    const DevicePorts ports = chooseDevicePorts(inputs, outputs);
    check((ports.input >= 0) == (ports.model != nullptr));
    check(ports.output < 0 || ports.input >= 0);
    check(ports.input >= -1 && ports.input < int(inputs.size()));
    check(ports.output >= -1 && ports.output < int(outputs.size()));
    check(ports.inputName == (ports.input >= 0 ? inputs[size_t(ports.input)] : std::string()));
    check(ports.outputName == (ports.output >= 0 ? outputs[size_t(ports.output)] : std::string()));

    const std::vector<PortIdentity> in = identities(inputs);
    auto hasRole = [](const PortIdentity &id, int role) { return id.model && (id.roles & role); };
    if (ports.input < 0) {
        check(ports.output == -1);
        // Nothing was passed over that the first pass would take.
        check(std::none_of(in.begin(), in.end(),
                           [&](const PortIdentity &id) { return hasRole(id, CS_ROLE_INPUT); }));
        return;
    }

    // A role port with none before it, or else no role port at all.
    const PortIdentity &chosenIn = in[size_t(ports.input)];
    check(chosenIn.model == ports.model);
    const auto inputRoleEnd = hasRole(chosenIn, CS_ROLE_INPUT) ? in.begin() + ports.input
                                                               : in.end();
    check(std::none_of(in.begin(), inputRoleEnd,
                       [&](const PortIdentity &id) { return hasRole(id, CS_ROLE_INPUT); }));

    // The output belongs to the same model and, where both names carry an address, the same
    // unit; a role port with none of that unit's before it, or else the unit has no role
    // output at all.
    const std::vector<PortIdentity> out = identities(outputs);
    const std::string inputUnit = unitOf(ports.inputName);
    auto sameUnit = [&](size_t i) {
        const std::string unit = unitOf(outputs[i]);
        return out[i].model == ports.model
               && (inputUnit.empty() || unit.empty() || unit == inputUnit);
    };
    auto unitRole = [&](size_t i) { return sameUnit(i) && hasRole(out[i], CS_ROLE_OUTPUT); };
    size_t outputRoleEnd = out.size();
    if (ports.output >= 0) {
        check(sameUnit(size_t(ports.output)));
        if (unitRole(size_t(ports.output)))
            outputRoleEnd = size_t(ports.output);
    }
    for (size_t i = 0; i < outputRoleEnd; ++i)
        check(!unitRole(i));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0 || size > 2048)
        return 0;
    const std::string text(reinterpret_cast<const char *>(data + 1), size - 1);
    std::vector<std::string> names;
    size_t start = 0;
    for (;;) {
        const size_t feed = text.find('\n', start);
        names.push_back(
            text.substr(start, feed == std::string::npos ? std::string::npos : feed - start));
        if (feed == std::string::npos)
            break;
        start = feed + 1;
    }
    for (const std::string &name : names)
        checkName(name);

    const size_t inputCount = data[0] % (names.size() + 1);
    const std::vector<std::string> inputs(names.begin(), names.begin() + long(inputCount));
    const std::vector<std::string> outputs(names.begin() + long(inputCount), names.end());
    checkChoice(inputs, outputs);
    return 0;
}
