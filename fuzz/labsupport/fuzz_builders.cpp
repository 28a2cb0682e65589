// Every model-level builder with arbitrary lines, numbers and buffer sizes.
#include "labsupport/cs_internal.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Fill byte for the buffer and the guard; a stray write past capacity is caught unless it happens
// to store this same byte.
constexpr uint8_t g_guard = 0xA5;
constexpr size_t g_guardSize = 32;
// Reference capacity; a builder that returns 0 even here is treated as producing nothing (full
// stays 0).
constexpr size_t g_linkBuffer = 512;
// Upper bound on the length of each message, counted from F0 to F7 inclusive.
constexpr size_t g_longestMessage = 80;

void check(bool condition)
{
    if (!condition)
        std::abort();
}

// Counts rows up to the terminating row whose name is null; models are picked by taking a value
// modulo this count.
const int g_modelCount = [] {
    int count = 0;
    while (cs_models[count].name)
        ++count;
    return count;
}();

// Little-endian: the bytes 01 00 00 80 give 0x80000001, which is -2147483647.
int32_t readInt(const uint8_t *bytes)
{
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value |= uint32_t(bytes[i]) << (8 * i);
    return int32_t(value);
}

// builder 0 to 4 picks a specific function, and any other value runs cs_button_light; unused
// fields are simply ignored by that builder.
struct Call {
    const cs_model *model;
    int builder;
    int32_t numbers[4];
    const char *line1;
    const char *line2;

    size_t run(uint8_t *buffer, size_t capacity) const
    {
        switch (builder) {
        case 0:
            return cs_connect(model, buffer, capacity);
        case 1:
            return cs_disconnect(model, buffer, capacity);
        case 2:
            return cs_text(model, line1, line2, buffer, capacity);
        case 3:
            return cs_value(model, numbers[0], numbers[1], line1, line2, buffer, capacity);
        case 4:
            return cs_pad_light(model, numbers[0], numbers[1], numbers[2], numbers[3], buffer,
                                capacity);
        default:
            return cs_button_light(model, numbers[0], numbers[1], numbers[2], numbers[3], buffer,
                                   capacity);
        }
    }
};

// Runs into a buffer followed by a guard region that must stay untouched.
std::vector<uint8_t> runGuarded(const Call &call, size_t capacity, size_t *length)
{
    std::vector<uint8_t> buffer(capacity + g_guardSize, g_guard);
    *length = call.run(buffer.data(), capacity);
    // A builder must never report more bytes than the capacity it was given.
    check(*length <= capacity);
    check(std::all_of(buffer.begin() + capacity, buffer.end(),
                      [](uint8_t b) { return b == g_guard; }));
    // Trimmed to the reported length, so later comparisons see only the bytes that were written.
    buffer.resize(*length);
    return buffer;
}

// Number of complete Arturia messages the bytes hold; aborts on anything else.
int countMessages(const std::vector<uint8_t> &bytes)
{
    static const uint8_t header[] = {0xF0, 0x00, 0x20, 0x6B, 0x7F, 0x42};
    int messages = 0;
    size_t at = 0;
    while (at < bytes.size()) {
        // More bytes than the header must remain, enough for the header plus at least a closing
        // F7.
        check(bytes.size() - at > sizeof header);
        check(std::memcmp(bytes.data() + at, header, sizeof header) == 0);
        // Scans data bytes below 0x80; the first byte with the top bit set must be the closing F7.
        size_t end = at + 1;
        while (end < bytes.size() && bytes[end] < 0x80)
            ++end;
        check(end < bytes.size() && bytes[end] == 0xF7);
        check(end + 1 - at <= g_longestMessage);
        at = end + 1;
        ++messages;
    }
    return messages;
}

void checkAscii(const uint8_t *data, size_t size)
{
    if (size < 4)
        return;
    // Input layout: a signed maximum, a signed width, a capacity from 0 to 255, and the rest as
    // text.
    const int maximum = int8_t(data[0]);
    const int width = int8_t(data[1]);
    const size_t capacity = data[2];
    const std::string text(reinterpret_cast<const char *>(data + 3), size - 3);
    const char *cText = text.c_str();

    std::vector<uint8_t> buffer(capacity + g_guardSize, g_guard);
    cs_out out;
    cs_out_init(&out, buffer.data(), capacity);
    cs_out_ascii(&out, cText, maximum, width);
    check(std::all_of(buffer.begin() + capacity, buffer.end(),
                      [](uint8_t b) { return b == g_guard; }));

    size_t characters = 0;
    // Counts UTF-8 lead bytes, skipping 10xxxxxx continuations; the count stops at the first NUL
    // because c_str is used.
    for (const char *c = cText; *c; ++c)
        characters += (uint8_t(*c) & 0xC0) != 0x80;
    const size_t written = std::min(characters, size_t(std::max(maximum, 0)));
    // For example, a 5-character text with maximum 3 and width 6 gives written 3 and expected 6;
    // with capacity 4 that overflows and the end is 0.
    const size_t expected = std::max(written, size_t(std::max(width, 0)));
    check(out.overflow == (expected > capacity));
    check(cs_out_end(&out) == (expected > capacity ? 0 : expected));
    for (size_t i = 0; i < std::min(expected, capacity); ++i)
        check(buffer[i] >= 0x20 && buffer[i] <= 0x7E);
    // Positions from written up to the width are padding and must be spaces.
    for (size_t i = written; i < std::min(expected, capacity); ++i)
        check(buffer[i] == ' ');
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // 22 header bytes: model, builder, a two-byte capacity, four 4-byte numbers, flags, and split.
    if (size < 22)
        return 0;
    // Builder choice 6 diverts to the ASCII writer test, using the data from the third byte on.
    if (data[1] % 7 == 6) {
        checkAscii(data + 2, size - 2);
        return 0;
    }

    Call call{};
    call.model = &cs_models[data[0] % g_modelCount];
    call.builder = data[1] % 7;
    // The capacity ranges from 0 to 599, so it can fall below or above the 512-byte reference.
    const size_t capacity = (size_t(data[2]) | size_t(data[3]) << 8) % 600;
    for (int i = 0; i < 4; ++i)
        call.numbers[i] = readInt(data + 4 + 4 * i);
    const uint8_t flags = data[20];
    const size_t textSize = size - 22;
    // For example, textSize 10 with data[21] 25 gives a split of 25 % 11 = 3.
    const size_t split = textSize ? data[21] % (textSize + 1) : 0;
    const std::string line1(reinterpret_cast<const char *>(data + 22), split);
    const std::string line2(reinterpret_cast<const char *>(data + 22 + split), textSize - split);
    // Flag bits 1 and 2 pass a null line in place of the text.
    call.line1 = (flags & 1) ? nullptr : line1.c_str();
    call.line2 = (flags & 2) ? nullptr : line2.c_str();

    size_t full = 0;
    const std::vector<uint8_t> reference = runGuarded(call, g_linkBuffer, &full);
    size_t length = 0;
    const std::vector<uint8_t> got = runGuarded(call, capacity, &length);

    // All or nothing: a smaller buffer never yields part of the message.
    check(length == (full && capacity >= full ? full : 0));
    // Whatever the small buffer got must be an exact prefix of the reference, which under the
    // all-or-nothing rule means the whole message or nothing.
    check(got == std::vector<uint8_t>(reference.begin(), reference.begin() + length));
    if (full) {
        const int messages = countMessages(reference);
        // Only connect and disconnect may produce two messages.
        check(messages == 1 || (messages == 2 && call.builder <= 1));
    }
    return 0;
}
