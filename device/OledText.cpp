/*
 * Turns UTF-8 text into printable ASCII for a narrow display and shortens it to a column count.
 * toOledAscii decodes each multi-byte sequence with decode and maps the resulting code point
 * through appendCode. appendCode indexes fixed blocks by offset, then searches the sorted
 * g_singles. Whatever has no mapping becomes a counted "?". readsOnOled and oledChoice act on that
 * count, and fitOled shortens the ASCII result with the help of cutWords.
 */
#include "device/OledText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <iterator>
#include <string_view>

namespace kal::device {

namespace {

// U+00A0 to U+00FF, one entry per code point.
constexpr std::array<std::string_view, 96> g_latin1 = {
    /* 00A0 */ " ",  "!",   "c", "L",  "$",   "Y",   "|",   "S",
    /* 00A8 */ "\"", "(c)", "a", "\"", "-",   "",    "(R)", "-",
    /* 00B0 */ "o",  "+-",  "2", "3",  "'",   "u",   "P",   ".",
    /* 00B8 */ ",",  "1",   "o", "\"", "1/4", "1/2", "3/4", "?",
    /* 00C0 */ "A",  "A",   "A", "A",  "A",   "A",   "AE",  "C",
    /* 00C8 */ "E",  "E",   "E", "E",  "I",   "I",   "I",   "I",
    /* 00D0 */ "D",  "N",   "O", "O",  "O",   "O",   "O",   "x",
    /* 00D8 */ "O",  "U",   "U", "U",  "U",   "Y",   "TH",  "ss",
    /* 00E0 */ "a",  "a",   "a", "a",  "a",   "a",   "ae",  "c",
    /* 00E8 */ "e",  "e",   "e", "e",  "i",   "i",   "i",   "i",
    /* 00F0 */ "d",  "n",   "o", "o",  "o",   "o",   "o",   "/",
    /* 00F8 */ "o",  "u",   "u", "u",  "u",   "y",   "th",  "y",
};

// U+0100 to U+017F, one entry per code point.
constexpr std::array<std::string_view, 128> g_latinExtendedA = {
    /* 0100 */ "A", "a", "A",  "a",  "A", "a", "C", "c",
    /* 0108 */ "C", "c", "C",  "c",  "C", "c", "D", "d",
    /* 0110 */ "D", "d", "E",  "e",  "E", "e", "E", "e",
    /* 0118 */ "E", "e", "E",  "e",  "G", "g", "G", "g",
    /* 0120 */ "G", "g", "G",  "g",  "H", "h", "H", "h",
    /* 0128 */ "I", "i", "I",  "i",  "I", "i", "I", "i",
    /* 0130 */ "I", "i", "IJ", "ij", "J", "j", "K", "k",
    /* 0138 */ "k", "L", "l",  "L",  "l", "L", "l", "L",
    /* 0140 */ "l", "L", "l",  "N",  "n", "N", "n", "N",
    /* 0148 */ "n", "n", "N",  "n",  "O", "o", "O", "o",
    /* 0150 */ "O", "o", "OE", "oe", "R", "r", "R", "r",
    /* 0158 */ "R", "r", "S",  "s",  "S", "s", "S", "s",
    /* 0160 */ "S", "s", "T",  "t",  "T", "t", "T", "t",
    /* 0168 */ "U", "u", "U",  "u",  "U", "u", "U", "u",
    /* 0170 */ "U", "u", "U",  "u",  "W", "w", "Y", "y",
    /* 0178 */ "Y", "Z", "z",  "Z",  "z", "Z", "z", "s",
};

// U+0410 to U+042F, one entry per code point.
constexpr std::array<std::string_view, 32> g_cyrillic = {
    /* 0410 */ "A",  "B",    "V", "G", "D", "E",  "Zh", "Z",
    /* 0418 */ "I",  "Y",    "K", "L", "M", "N",  "O",  "P",
    /* 0420 */ "R",  "S",    "T", "U", "F", "Kh", "Ts", "Ch",
    /* 0428 */ "Sh", "Shch", "",  "Y", "",  "E",  "Yu", "Ya",
};

// Every code point from first to last inclusive maps to text; a row with first equal to last
// covers one character.
struct Single {
    char32_t first;
    char32_t last;
    std::string_view text;
};

// Single code points and ranges outside the blocks above, sorted for lookup.
constexpr Single g_singles[] = {
    {0x0218, 0x0218, "S"},  {0x0219, 0x0219, "s"},  {0x021A, 0x021A, "T"},
    {0x021B, 0x021B, "t"},  {0x0401, 0x0401, "Yo"}, {0x0404, 0x0404, "Ye"},
    {0x0406, 0x0406, "I"},  {0x0407, 0x0407, "Yi"}, {0x0451, 0x0451, "yo"},
    {0x0454, 0x0454, "ye"}, {0x0456, 0x0456, "i"},  {0x0457, 0x0457, "yi"},
    {0x0490, 0x0490, "G"},  {0x0491, 0x0491, "g"},  {0x2002, 0x200A, " "},
    {0x200B, 0x200D, ""},   {0x2010, 0x2015, "-"},  {0x2018, 0x201B, "'"},
    {0x201C, 0x201F, "\""}, {0x2022, 0x2023, "*"},  {0x2026, 0x2026, "..."},
    {0x202F, 0x202F, " "},  {0x2032, 0x2032, "'"},  {0x2033, 0x2033, "\""},
    {0x2039, 0x2039, "<"},  {0x203A, 0x203A, ">"},  {0x20AC, 0x20AC, "EUR"},
    {0x2122, 0x2122, "TM"}, {0x2190, 0x2190, "<-"}, {0x2191, 0x2191, "^"},
    {0x2192, 0x2192, "->"}, {0x2193, 0x2193, "v"},  {0x2212, 0x2212, "-"},
    {0x25CF, 0x25CF, "*"},  {0x266D, 0x266D, "b"},  {0x266E, 0x266E, ""},
    {0x266F, 0x266F, "#"},  {0x3000, 0x3000, " "},  {0x3001, 0x3001, ","},
    {0x3002, 0x3002, "."},  {0xFEFF, 0xFEFF, ""},
};

// Evaluated by the static_assert below, so a row added out of order, or one overlapping its
// neighbour, stops the build instead of hiding from findSingle.
constexpr bool sortedAndDisjoint()
{
    for (size_t i = 0; i < std::size(g_singles); ++i) {
        if (g_singles[i].first > g_singles[i].last)
            return false;
        if (i > 0 && g_singles[i - 1].last >= g_singles[i].first)
            return false;
    }
    return true;
}
static_assert(sortedAndDisjoint(), "the lookup below needs sorted, disjoint ranges");

// upper_bound finds the first row starting after code, so only the row before it can hold code.
// For 0x2005 that row spans 0x2002 to 0x200A and matches; for 0x2000 the candidate ends at 0x0491,
// so the result is null.
const Single *findSingle(char32_t code)
{
    auto it = std::upper_bound(std::begin(g_singles), std::end(g_singles), code,
                               [](char32_t c, const Single &s) { return c < s.first; });
    if (it == std::begin(g_singles))
        return nullptr;
    --it;
    return code <= it->last ? &*it : nullptr;
}

// Decodes one UTF-8 sequence at `at`; returns its length, or 0 when it is
// not a valid sequence.
size_t decode(const std::string &text, size_t at, char32_t &code)
{
    // Reads text[at] unchecked, so at must be below text.size(). Continuation bytes and leads from
    // 0xF8 up fall to the final else and are rejected.
    const auto lead = static_cast<uint8_t>(text[at]);
    size_t length;
    char32_t smallest;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        smallest = 0x80;
        code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        smallest = 0x800;
        code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        smallest = 0x10000;
        code = lead & 0x07;
    } else {
        return 0;
    }
    if (text.size() - at < length)
        return 0;
    for (size_t i = 1; i < length; ++i) {
        const auto next = static_cast<uint8_t>(text[at + i]);
        if ((next & 0xC0) != 0x80)
            return 0;
        // Each continuation byte adds six bits. For 0xC3 0xA9 the lead leaves 0x03, then (0x03 <<
        // 6) | 0x29 gives 0xE9.
        code = (code << 6) | (next & 0x3F);
    }
    // smallest rejects overlong forms, so 0xC0 0x80 decodes to 0, which is below 0x80. UTF-16
    // surrogates and values above 0x10FFFF are rejected too.
    if (code < smallest || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
        return 0;
    return length;
}

// Appends the transliteration of `code`; false when it has none.
bool appendCode(std::string &out, char32_t code)
{
    // Full-width forms shift by a fixed offset: 0xFF01 - 0xFEE0 is 0x21 and 0xFF5E gives 0x7E, all
    // printable ASCII.
    if (code >= 0xFF01 && code <= 0xFF5E) {
        out += static_cast<char>(code - 0xFEE0);
    } else if (code >= 0xA0 && code <= 0xFF) {
        out += g_latin1[code - 0xA0];
    } else if (code >= 0x100 && code <= 0x17F) {
        out += g_latinExtendedA[code - 0x100];
    } else if (code >= 0x410 && code <= 0x42F) {
        out += g_cyrillic[code - 0x410];
    } else if (code >= 0x430 && code <= 0x44F) {
        // Small letters reuse the capitals' romanisation, lower-cased.
        for (char c : g_cyrillic[code - 0x430])
            out += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    } else if (const Single *single = findSingle(code)) {
        // A zero-length entry still returns true, so that character disappears without counting as
        // unknown.
        out += single->text;
    } else {
        return false;
    }
    return true;
}

constexpr char g_digits[] = "0123456789";

// ASCII `text` in `room` columns: a word the cut splits goes when it holds a digit, and so
// do the spaces and punctuation the cut leaves at the end.
std::string cutWords(std::string text, size_t room)
{
    // With room 5, "ab 123456" is split at index 5 and cut to "ab 12". The cut word starts at 3
    // and holds a digit, so the text becomes "ab ", which the loop below trims to "ab". When
    // text[room] is a space, wordStart is room, the search finds nothing and the cut stands.
    if (text.size() > room) {
        const bool splitsWord = text[room] != ' ';
        text.resize(room);
        // npos + 1 is 0: the cut word is the first.
        const size_t wordStart = splitsWord ? text.rfind(' ') + 1 : room;
        if (text.find_first_of(g_digits, wordStart) != std::string::npos)
            text.resize(wordStart);
    }
    // Runs even when nothing was cut, so fitOled's head loses its trailing space here and gets
    // exactly one back when joined to the tail.
    while (!text.empty() && !std::isalnum(static_cast<unsigned char>(text.back())))
        text.pop_back();
    return text;
}

} // namespace

std::string toOledAscii(const std::string &text, int *unknown)
{
    std::string out;
    out.reserve(text.size());
    int count = 0;
    size_t at = 0;
    while (at < text.size()) {
        const auto byte = static_cast<uint8_t>(text[at]);
        if (byte < 0x80) {
            out += (byte < 0x20 || byte == 0x7F) ? ' ' : static_cast<char>(byte);
            ++at;
            continue;
        }
        char32_t code = 0;
        const size_t length = decode(text, at, code);
        if (length == 0) {
            // Only the lead byte is consumed so that what follows gets its own chance.
            out += '?';
            ++count;
            ++at;
            continue;
        }
        at += length;
        if (!appendCode(out, code)) {
            out += '?';
            ++count;
        }
    }
    // When given, unknown receives every inserted "?", from invalid sequences and from unmapped
    // code points alike.
    if (unknown)
        *unknown = count;
    return out;
}

bool readsOnOled(const std::string &text)
{
    int count = 0;
    toOledAscii(text, &count);
    return count == 0;
}

std::string fitOled(const std::string &text, size_t columns)
{
    const std::string ascii = toOledAscii(text);
    if (ascii.size() <= columns)
        return ascii;
    // With 10 columns, "Tempo 120 bpm" has its last digit at 8, and the word holding it starts at
    // 6, so the tail is "120 bpm" (7 characters). That leaves 10 - 7 - 1 = 2 for the head:
    // cutWords makes "Tempo " into "Te", and the result is "Te 120 bpm".
    const size_t lastDigit = ascii.find_last_of(g_digits);
    if (lastDigit != std::string::npos) {
        const size_t space = ascii.rfind(' ', lastDigit);
        const size_t tailStart = space == std::string::npos ? 0 : space + 1;
        const std::string tail = ascii.substr(tailStart);
        // The tail itself is never shortened. When it starts the text, or when it plus a
        // separating space leaves no column for a head, the whole text goes through cutWords
        // instead.
        if (tailStart > 0 && tail.size() + 1 < columns) {
            const std::string head = cutWords(ascii.substr(0, tailStart),
                                              columns - tail.size() - 1);
            return head.empty() ? tail : head + ' ' + tail;
        }
    }
    return cutWords(ascii, columns);
}

// The result refers to one of the arguments, so it stays valid only as long as that argument does.
const std::string &oledChoice(const std::string &translated, const std::string &source)
{
    return readsOnOled(translated) ? translated : source;
}

} // namespace kal::device
