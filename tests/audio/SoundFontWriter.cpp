/*
 * Builds a minimal SoundFont 2 file in memory. A RIFF "sfbk" chunk holds an INFO list, one sample
 * of four wave cycles, and preset data in which every preset points to one instrument that loops
 * that sample. Small writers append little-endian integers and fixed 20-byte names to a
 * QByteArray. chunk and list wrap bodies in RIFF headers. Each record table in the preset data
 * ends with the terminal record the format requires.
 */
#include "SoundFontWriter.h"

#include <QFile>

#include <cmath>
#include <cstdint>

namespace kal::test {

namespace {

constexpr int g_period = 100; // points per sine cycle
constexpr int g_cycles = 4;
constexpr int g_padding = 46;            // zero points the format wants after each sample
constexpr uint32_t g_sampleRate = 26163; // 100 points per cycle: middle C at the root key

// Integers are appended least significant byte first: u16 of 0x1234 writes 0x34 then 0x12, and u32
// writes its low half first.
void u8(QByteArray &b, uint8_t v)
{
    b.append(char(v));
}
void u16(QByteArray &b, uint16_t v)
{
    u8(b, v & 0xff);
    u8(b, v >> 8);
}
void u32(QByteArray &b, uint32_t v)
{
    u16(b, v & 0xffff);
    u16(b, v >> 16);
}

// At most 19 characters are copied, so byte 20 is always zero; longer names are cut off.
void name20(QByteArray &b, const std::string &name)
{
    QByteArray field(20, '\0');
    for (size_t i = 0; i < name.size() && i < 19; ++i)
        field[qsizetype(i)] = name[i];
    b.append(field);
}

// The size field holds the body's real length, and an odd body gets one zero pad byte after it: a
// 9-byte body makes 8 + 9 + 1 = 18 bytes.
QByteArray chunk(const char *id, const QByteArray &body)
{
    QByteArray b(id, 4);
    u32(b, uint32_t(body.size()));
    b.append(body);
    if (body.size() % 2)
        b.append('\0');
    return b;
}

QByteArray list(const char *kind, const QByteArray &body)
{
    // A LIST chunk's body starts with its four-character kind, and the header size counts that
    // kind too.
    return chunk("LIST", QByteArray(kind, 4) + body);
}

QByteArray info()
{
    QByteArray version;
    u16(version, 2);
    u16(version, 1);
    // Each string's length includes its terminating zero ("EMU8000" is 7 + 1 = 8 bytes), so these
    // bodies have even sizes.
    return list("INFO", chunk("ifil", version) + chunk("isng", QByteArray("EMU8000", 8))
                            + chunk("INAM", QByteArray("Test bank", 10)));
}

QByteArray samples(Wave wave, int tailPoints)
{
    QByteArray b;
    // 400 points in all. A square point is +16000 when i % 100 < 50 and −16000 otherwise; a sine
    // point is 16000·sin, rounded to int16.
    for (int i = 0; i < g_period * g_cycles; ++i) {
        const double s = wave == Wave::Sine      ? std::sin(2 * M_PI * i / g_period)
                         : wave == Wave::Silence ? 0.0
                                                 : (i % g_period < g_period / 2 ? 1 : -1);
        u16(b, uint16_t(int16_t(std::lround(16000 * s))));
    }
    // Filler bytes, 2 per point, take the place of the zero padding, so file size grows with
    // tailPoints.
    if (tailPoints > 0)
        b.append(QByteArray(2 * qsizetype(tailPoints), '\x55'));
    else
        for (int i = 0; i < g_padding; ++i)
            u16(b, 0);
    return list("sdta", chunk("smpl", b));
}

QByteArray presetData(const std::vector<TestPreset> &presets)
{
    const uint16_t n = uint16_t(presets.size());
    QByteArray phdr, pbag, pmod, pgen;
    // Preset i owns bag i, and bag i owns generator i, so each preset has one zone with one
    // instrument generator pointing at instrument 0.
    for (uint16_t i = 0; i < n; ++i) {
        name20(phdr, presets[i].name);
        // Each header record is 38 bytes: name, the preset's program, its bank, its bag index, and
        // three zero library fields.
        u16(phdr, uint16_t(presets[i].program));
        u16(phdr, uint16_t(presets[i].bank));
        u16(phdr, i);
        u32(phdr, 0);
        u32(phdr, 0);
        u32(phdr, 0);
        u16(pbag, i);
        u16(pbag, 0);
        u16(pgen, 41); // instrument
        u16(pgen, 0);
    }
    name20(phdr, "EOP");
    u16(phdr, 0);
    u16(phdr, 0);
    // The terminal record's bag index n closes the last preset's bag range.
    u16(phdr, n);
    u32(phdr, 0);
    u32(phdr, 0);
    u32(phdr, 0);
    u16(pbag, n);
    u16(pbag, 0);
    // 10 and 4 zero bytes are the terminal modulator and generator records, the only records in
    // those tables.
    pmod.append(QByteArray(10, '\0'));
    pgen.append(QByteArray(4, '\0'));

    QByteArray inst, ibag, imod, igen, shdr;
    name20(inst, "Sine");
    u16(inst, 0);
    name20(inst, "EOI");
    u16(inst, 1);
    // Bag 0 starts at generator 0; the terminal bag's index 2 ends it after the two generators
    // written below.
    u16(ibag, 0);
    u16(ibag, 0);
    u16(ibag, 2);
    u16(ibag, 0);
    imod.append(QByteArray(10, '\0'));
    u16(igen, 54); // sampleModes: loop
    u16(igen, 1);
    u16(igen, 53); // sampleID, last as the format requires
    u16(igen, 0);
    igen.append(QByteArray(4, '\0'));

    name20(shdr, "Sine");
    u32(shdr, 0);
    // The sample ends at point 400; the loop runs from 100 to 300, two whole cycles with one spare
    // cycle on each side.
    u32(shdr, g_period * g_cycles);
    u32(shdr, g_period);
    u32(shdr, g_period * (g_cycles - 1));
    u32(shdr, g_sampleRate);
    // Root key 60 and zero pitch correction.
    u8(shdr, 60);
    u8(shdr, 0);
    u16(shdr, 0);
    u16(shdr, 1); // mono
    name20(shdr, "EOS");
    // 20 + 26 = 46 bytes, the size of one sample header record.
    shdr.append(QByteArray(26, '\0'));

    return list("pdta", chunk("phdr", phdr) + chunk("pbag", pbag) + chunk("pmod", pmod)
                            + chunk("pgen", pgen) + chunk("inst", inst) + chunk("ibag", ibag)
                            + chunk("imod", imod) + chunk("igen", igen) + chunk("shdr", shdr));
}

} // namespace

QByteArray soundFont(const std::vector<TestPreset> &presets, Wave wave, int tailPoints)
{
    // The RIFF form type is followed by the three lists in the order INFO, sdta, pdta.
    return chunk("RIFF",
                 QByteArray("sfbk", 4) + info() + samples(wave, tailPoints) + presetData(presets));
}

std::vector<TestPreset> mixedPresets()
{
    return {
        {"Strings", 0, 48},       {"Piano 8", 8, 0}, {"Piano 2", 0, 1},       {"Piano", 0, 0},
        {"Glockenspiel", 0, 9},   {"Guitar", 0, 24}, {"Guitar 127", 127, 24}, {"Rock kit", 128, 16},
        {"Standard kit", 128, 0}, {"Lead", 0, 80},
    };
}

std::vector<TestPreset> drumPresets()
{
    return {{"Standard kit", 128, 0}, {"Room kit", 128, 8}};
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // Existing contents are truncated; false when the open fails or fewer bytes than given are
    // written.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
           && file.write(bytes) == bytes.size();
}

} // namespace kal::test
