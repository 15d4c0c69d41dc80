/*
 * Works out a clip's length, rate and channel count by walking its container's headers. Probe
 * picks a walker from the first four bytes, and the walker hops from chunk to chunk or page to
 * page by the sizes stored in the data, checking them against the end of the span before it reads.
 * A missing or zero header field gives nullopt, while a file that breaks off later still gets a
 * length. No state is kept between calls.
 */
#include "engine/audio/ClipProbe.h"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

// The top byte is widened to unsigned first, because a byte of 128 or more shifted left by 24 does
// not fit a signed int.
uint32_t Le32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint64_t Le64(const uint8_t* p) { return Le32(p) | (static_cast<uint64_t>(Le32(p + 4)) << 32); }

bool StartsWith(std::span<const uint8_t> bytes, size_t at, const char* text)
{
    size_t length = std::strlen(text);
    // The length test comes first, so memcmp never reads beyond the span.
    return at + length <= bytes.size() && std::memcmp(bytes.data() + at, text, length) == 0;
}

} // namespace

std::optional<ClipProbe::Info> ClipProbe::Probe(std::span<const uint8_t> bytes)
{
    if (StartsWith(bytes, 0, "RIFF"))
        return ProbeWav(bytes);
    if (StartsWith(bytes, 0, "OggS"))
        return ProbeOggVorbis(bytes);
    return std::nullopt;
}

std::optional<ClipProbe::Info> ClipProbe::ProbeWav(std::span<const uint8_t> bytes)
{
    if (bytes.size() < 12 || !StartsWith(bytes, 8, "WAVE"))
        return std::nullopt;
    Info info;
    // Stays 0 until a "fmt " chunk is read, which is how a "data" chunk that comes first gets
    // rejected.
    uint32_t byteRate = 0;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const uint8_t* chunk = bytes.data() + at;
        size_t size = Le32(chunk + 4);
        size_t body = at + 8;
        if (StartsWith(bytes, at, "fmt ")) {
            if (size < 16 || body + 16 > bytes.size())
                return std::nullopt;
            info.channels = Le16(bytes.data() + body + 2);
            info.sampleRate = static_cast<int>(Le32(bytes.data() + body + 4));
            byteRate = Le32(bytes.data() + body + 8);
        } else if (StartsWith(bytes, at, "data")) {
            if (byteRate == 0 || info.channels == 0 || info.sampleRate == 0)
                return std::nullopt;
            // A file cut short plays only what it holds.
            size_t available = std::min(size, bytes.size() - body);
            // With 88200 bytes held and a byte rate of 44100 this gives 2.0 seconds.
            info.seconds = static_cast<double>(available) / byteRate;
            return info;
        }
        // Chunks are padded to an even length: a body at 20 with size 5 puts the next chunk at 26.
        at = body + size + (size & 1);
    }
    return std::nullopt;
}

std::optional<ClipProbe::Info> ClipProbe::ProbeOggVorbis(std::span<const uint8_t> bytes)
{
    Info info;
    uint32_t serial = 0;
    bool haveHeader = false;
    uint64_t lastGranule = 0;
    size_t at = 0;
    while (at + 27 <= bytes.size() && StartsWith(bytes, at, "OggS")) {
        const uint8_t* page = bytes.data() + at;
        size_t segments = page[26];
        // A page cut short ends the walk, and the length found so far stands.
        if (at + 27 + segments > bytes.size())
            break;
        // The body length is the sum of the segment table, so entries 255, 255 and 10 make 520
        // bytes.
        size_t bodySize = 0;
        for (size_t i = 0; i < segments; ++i)
            bodySize += page[27 + i];
        size_t body = at + 27 + segments;
        if (body + bodySize > bytes.size())
            break;
        uint32_t pageSerial = Le32(page + 14);
        if (!haveHeader) {
            // The identification header: packet type 1, "vorbis", version, channels, rate.
            if (bodySize < 16 || bytes[body] != 1 || !StartsWith(bytes, body + 1, "vorbis"))
                return std::nullopt;
            info.channels = bytes[body + 11];
            info.sampleRate = static_cast<int>(Le32(bytes.data() + body + 12));
            if (info.channels == 0 || info.sampleRate == 0)
                return std::nullopt;
            serial = pageSerial;
            haveHeader = true;
        } else if (pageSerial == serial) {
            uint64_t granule = Le64(page + 6);
            // All ones marks a page on which no packet ends; it carries no position, so the
            // earlier one is kept.
            if (granule != ~uint64_t{0})
                lastGranule = granule;
        }
        at = body + bodySize;
    }
    if (!haveHeader)
        return std::nullopt;
    // Vorbis positions count samples per channel, so the channel count plays no part: 88200 at
    // 44100 Hz is 2 seconds.
    info.seconds = static_cast<double>(lastGranule) / info.sampleRate;
    return info;
}

} // namespace engine
