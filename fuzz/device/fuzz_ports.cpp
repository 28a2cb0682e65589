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
        check(std::none_of(in.begin(), in.end(), [&](const PortIdentity &id) { return hasRole(id, CS_ROLE_INPUT); }));
        return;
    }

    // A role port with none before it, or else no role port at all.
    const PortIdentity &chosenIn = in[size_t(ports.input)];
    check(chosenIn.model == ports.model);
    const auto inputRoleEnd = hasRole(chosenIn, CS_ROLE_INPUT) ? in.begin() + ports.input : in.end();
    check(std::none_of(in.begin(), inputRoleEnd, [&](const PortIdentity &id) { return hasRole(id, CS_ROLE_INPUT); }));

    // The output belongs to the same model; a role port with none of the
    // model's before it, or else the model has no role output at all.
    const std::vector<PortIdentity> out = identities(outputs);
    auto modelRole = [&](const PortIdentity &id) { return id.model == ports.model && hasRole(id, CS_ROLE_OUTPUT); };
    auto outputRoleEnd = out.end();
    if (ports.output >= 0) {
        const PortIdentity &chosenOut = out[size_t(ports.output)];
        check(chosenOut.model == ports.model);
        if (modelRole(chosenOut))
            outputRoleEnd = out.begin() + ports.output;
    }
    check(std::none_of(out.begin(), outputRoleEnd, modelRole));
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
        names.push_back(text.substr(start, feed == std::string::npos ? std::string::npos : feed - start));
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
