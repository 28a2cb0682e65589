// cs_decode_mmc on arbitrary system-exclusive bytes for every model and for none.
#include "labsupport/cs_internal.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

const int g_modelCount = [] {
    int count = 0;
    while (cs_models[count].name)
        ++count;
    return count;
}();

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    // One slot beyond the model count stands for no model at all.
    const int pick = data[0] % (g_modelCount + 1);
    const cs_model *model = pick < g_modelCount ? &cs_models[pick] : nullptr;
    // An exact-size copy, so reading one byte too far is caught.
    const std::vector<uint8_t> message(data + 1, data + size);
    const uint8_t *bytes = message.empty() ? nullptr : message.data();
    const cs_event e = cs_decode_mmc(model, bytes, message.size());

    // clang-format off
    static const int buttons[7] = {0, CS_BUTTON_STOP, CS_BUTTON_PLAY, CS_BUTTON_PLAY,
                                   CS_BUTTON_FORWARD, CS_BUTTON_REWIND, CS_BUTTON_RECORD};
    // clang-format on
    const bool accepted = model && cs_protocol_of(model->protocol)->mmc && message.size() == 6
                          && message[0] == 0xF0 && message[1] == 0x7F && message[3] == 0x06
                          && message[4] <= 6 && message[5] == 0xF7;
    // The command byte (0 to 6) indexes the table; entry 0 yields no event, and command 2 gives
    // CS_BUTTON_PLAY; message[2] may hold any value.
    const int button = accepted ? buttons[message[4]] : 0;

    // An MMC event never carries a delta.
    check(e.delta == 0);
    if (button) {
        check(e.kind == CS_EVENT_BUTTON && e.index == button && e.value == 1);
    } else {
        // Any rejected message or unmapped command must give an all-zero CS_EVENT_NONE.
        check(e.kind == CS_EVENT_NONE && e.index == 0 && e.value == 0);
    }
    return 0;
}
