/*
 * Mixes, scales, fades and measures a run of float samples, then builds a whole WAV file in memory
 * and writes it in one go. Samples may pass 1 in either direction while layers are added; WriteWav
 * clamps them, so loud mixes clip unless Normalize has run first.
 */
#include "SoundBuffer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace sounds {
namespace {

void PutU16(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}

void PutU32(std::vector<uint8_t>& out, uint32_t v)
{
    PutU16(out, v & 0xFFFF);
    PutU16(out, v >> 16);
}

void PutTag(std::vector<uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

} // namespace

void SoundBuffer::Mix(const SoundBuffer& other, double atSeconds, float gain)
{
    size_t start = Frames(atSeconds);
    if (samples_.size() < start + other.Size())
        samples_.resize(start + other.Size(), 0.0f);
    for (size_t i = 0; i < other.Size(); ++i)
        samples_[start + i] += other[i] * gain;
}

void SoundBuffer::Normalize(float peak)
{
    float current = Peak();
    // Silence and an empty buffer have no peak to scale by, so they stay as they are instead of
    // dividing by zero.
    if (current <= 0)
        return;
    float scale = peak / current;
    for (float& s : samples_)
        s *= scale;
}

// Raised-cosine ramps: no corner at either end of the ramp.
void SoundBuffer::FadeIn(double seconds)
{
    size_t n = std::min(Frames(seconds), samples_.size());
    for (size_t i = 0; i < n; ++i)
        samples_[i] *= 0.5f - 0.5f * std::cos(static_cast<float>(M_PI) * i / n);
}

void SoundBuffer::FadeOut(double seconds)
{
    size_t n = std::min(Frames(seconds), samples_.size());
    size_t first = samples_.size() - n;
    // Counting from i + 1 brings the last sample to zero: with n = 4 the factors are about 0.85,
    // 0.5, 0.15 and 0.
    for (size_t i = 0; i < n; ++i)
        samples_[first + i] *= 0.5f + 0.5f * std::cos(static_cast<float>(M_PI) * (i + 1) / n);
}

float SoundBuffer::Peak() const
{
    float peak = 0;
    for (float s : samples_)
        peak = std::max(peak, std::fabs(s));
    return peak;
}

float SoundBuffer::Rms() const
{
    if (samples_.empty())
        return 0;
    double sum = 0;
    for (float s : samples_)
        sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / samples_.size()));
}

bool SoundBuffer::WriteWav(const std::string& path) const
{
    const uint32_t dataBytes = static_cast<uint32_t>(samples_.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // This size leaves out the tag and itself, the first 8 of the 44 header bytes.
    PutU32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, 1); // PCM
    PutU16(out, 1); // mono
    PutU32(out, kSampleRate);
    PutU32(out, kSampleRate * 2); // bytes per second
    PutU16(out, 2);               // bytes per frame
    PutU16(out, 16);
    PutTag(out, "data");
    PutU32(out, dataBytes);
    for (float s : samples_) {
        // Clamping first keeps the 16-bit cast from wrapping. Full scale is symmetric: 1 gives
        // 32767 and -1 gives -32767.
        long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        PutU16(out, static_cast<uint32_t>(static_cast<uint16_t>(static_cast<int16_t>(v))));
    }
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    bool ok = std::fwrite(out.data(), 1, out.size(), file) == out.size();
    // The file is closed even after a short write, and closing can fail too while flushing the
    // last bytes.
    return std::fclose(file) == 0 && ok;
}

} // namespace sounds
