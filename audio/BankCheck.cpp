/*
 * Walks a SoundFont's RIFF chunks through a ReadAt function to find the version (INFO/ifil), the
 * sample points (sdta/smpl) and the sample headers (pdta/shdr). It then reads all headers at once
 * and checks that each uncompressed, non-ROM sample is followed by SamplePadding zero points.
 * eachChunk walks both nesting levels with bounds checks, and any read or bounds failure leaves
 * the result unreadable. The path overload serves reads from a whole-file buffer up to 16 MiB, and
 * by seeking otherwise.
 */
#include "audio/BankCheck.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace kal::audio {

namespace {

constexpr size_t g_headerSize = 46;
// A bank's sample links are 16 bits: no more headers than that can be meant.
constexpr uint64_t g_maxHeaders = 65536;
// Flags in a header's type word: ROM samples have no points in the file and compressed ones have
// none at hand, so neither is checked.
constexpr uint16_t g_romSample = 0x8000;
constexpr uint16_t g_compressedSample = 0x10;
// Banks up to this size are read whole for the check.
constexpr long g_readWhole = 16L << 20;

uint32_t le32(const uint8_t *p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

uint16_t le16(const uint8_t *p)
{
    return uint16_t(p[0] | p[1] << 8);
}

struct Chunk {
    char id[4];
    uint64_t data = 0; // where its data begins
    uint64_t size = 0;
};

// Calls `visit` for each chunk between `from` and `to`; false when one overruns.
template <typename Visit>
bool eachChunk(const ReadAt &read, uint64_t from, uint64_t to, Visit visit)
{
    uint64_t at = from;
    // Each chunk is an 8-byte head (id, 32-bit little-endian size) followed by its data; fewer
    // than 8 bytes left ends the walk without failing.
    while (at + 8 <= to) {
        uint8_t head[8];
        if (!read(at, head, sizeof head))
            return false;
        Chunk chunk;
        std::memcpy(chunk.id, head, 4);
        chunk.data = at + 8;
        chunk.size = le32(head + 4);
        if (chunk.data + chunk.size > to)
            return false;
        if (!visit(chunk))
            return false;
        // Odd sizes are followed by a pad byte: a 5-byte chunk at 12 has its data at 20 and the
        // next head at 26.
        at = chunk.data + chunk.size + (chunk.size & 1);
    }
    return true;
}

bool is(const Chunk &chunk, const char *id)
{
    return std::memcmp(chunk.id, id, 4) == 0;
}

bool zeroTail(const ReadAt &read, const BankTails &tails, uint32_t end)
{
    // The tail must lie inside the points: a sample ending at point 1000 needs at least 1046
    // points.
    if (uint64_t(end) + SamplePadding > tails.points)
        return false;
    std::array<uint8_t, SamplePadding * 2> tail{};
    // Points are 16 bits, so the 46 points after `end` are 92 bytes starting at pointsAt + 2 *
    // end.
    if (!read(tails.pointsAt + uint64_t(end) * 2, tail.data(), tail.size()))
        return false;
    for (uint8_t byte : tail) {
        if (byte != 0)
            return false;
    }
    return true;
}

} // namespace

BankTails bankTails(uint64_t size, const ReadAt &read)
{
    BankTails tails;
    uint8_t riff[12];
    if (size < sizeof riff || !read(0, riff, sizeof riff) || std::memcmp(riff, "RIFF", 4) != 0
        || std::memcmp(riff + 8, "sfbk", 4) != 0)
        return tails;
    // The RIFF size counts from byte 8; the walk stops there or at the file's end, whichever comes
    // first.
    const uint64_t end = std::min<uint64_t>(size, 8 + uint64_t(le32(riff + 4)));

    Chunk headers{};
    bool haveHeaders = false, havePoints = false;
    const bool walked = eachChunk(read, 12, end, [&](const Chunk &list) {
        if (!is(list, "LIST") || list.size < 4)
            return true;
        char type[4];
        if (!read(list.data, type, 4))
            return false;
        return eachChunk(read, list.data + 4, list.data + list.size, [&](const Chunk &chunk) {
            if (std::memcmp(type, "INFO", 4) == 0 && is(chunk, "ifil") && chunk.size >= 4) {
                uint8_t version[2];
                if (!read(chunk.data, version, 2))
                    return false;
                // Version 3 or above means compressed samples; the flag is only ever set, never
                // cleared.
                tails.compressed = tails.compressed || le16(version) >= 3;
            } else if (std::memcmp(type, "sdta", 4) == 0 && is(chunk, "smpl")) {
                tails.pointsAt = chunk.data;
                tails.points = chunk.size / 2;
                havePoints = true;
            } else if (std::memcmp(type, "pdta", 4) == 0 && is(chunk, "shdr")) {
                headers = chunk;
                haveHeaders = true;
            }
            return true;
        });
    });
    // A headers chunk must be whole 46-byte records, at most 65536 plus the closing one.
    if (!walked || !haveHeaders || !havePoints || headers.size % g_headerSize != 0
        || headers.size / g_headerSize > g_maxHeaders + 1)
        return tails;

    // In one read: on a slow file system each read costs far more than its bytes.
    std::vector<uint8_t> all(headers.size);
    if (!all.empty() && !read(headers.data, all.data(), all.size()))
        return tails;
    // The last header closes the list ("EOS").
    const uint64_t count = headers.size / g_headerSize;
    // With one record only, the loop does not run and samples stays 0, which loadsSoundBySound
    // rejects.
    for (uint64_t i = 0; i + 1 < count; ++i) {
        const uint8_t *header = all.data() + i * g_headerSize;
        // Per record: the start and end points are 32-bit words at offsets 20 and 24, and the type
        // word is at 44.
        const uint32_t start = le32(header + 20);
        const uint32_t sampleEnd = le32(header + 24);
        const uint16_t type = le16(header + 44);
        ++tails.samples;
        if (type & g_romSample)
            continue;
        if (type & g_compressedSample) {
            tails.compressed = true;
            continue;
        }
        // An end before its start counts as unpadded too; the loop goes on so that every sample is
        // counted.
        if (sampleEnd < start || !zeroTail(read, tails, sampleEnd))
            ++tails.unpadded;
    }
    tails.readable = true;
    return tails;
}

BankTails bankTails(const std::string &path)
{
    const std::unique_ptr<FILE, int (*)(FILE *)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file || std::fseek(file.get(), 0, SEEK_END) != 0)
        return {};
    const long size = std::ftell(file.get());
    if (size < 0)
        return {};
    // A small bank is read whole at once: a read per sample costs more than its bytes where
    // each read is slow (a network or virtual machine's shared folder).
    if (size <= g_readWhole) {
        std::vector<uint8_t> bytes(size_t(size), 0);
        if (std::fseek(file.get(), 0, SEEK_SET) != 0
            || std::fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size())
            return {};
        return bankTails(uint64_t(size), [&](uint64_t offset, void *buffer, size_t length) {
            // Compared without adding offset and length, so no sum can wrap.
            if (offset > bytes.size() || length > bytes.size() - offset)
                return false;
            std::memcpy(buffer, bytes.data() + offset, length);
            return true;
        });
    }
    return bankTails(uint64_t(size), [&](uint64_t offset, void *buffer, size_t length) {
        return offset + length <= uint64_t(size)
               && std::fseek(file.get(), long(offset), SEEK_SET) == 0
               && std::fread(buffer, 1, length, file.get()) == length;
    });
}

} // namespace kal::audio
