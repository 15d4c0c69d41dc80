#pragma once
// Reads the length of a WAV or Ogg Vorbis file from its headers, without
// decoding, so a silent device still knows how long a clip plays.
#include <cstdint>
#include <optional>
#include <span>

namespace engine {

class ClipProbe {
public:
    struct Info {
        double seconds = 0;
        int sampleRate = 0;
        int channels = 0;
    };

    // nullopt when the bytes are neither a readable WAV nor an Ogg Vorbis stream.
    static std::optional<Info> Probe(std::span<const uint8_t> bytes);

private:
    static std::optional<Info> ProbeWav(std::span<const uint8_t> bytes);
    static std::optional<Info> ProbeOggVorbis(std::span<const uint8_t> bytes);
};

} // namespace engine
