#pragma once
// A mono sound being made: float samples at 44.1 kHz, mixed, shaped and
// written as a 16-bit PCM WAV file.
#include <cstdint>
#include <string>
#include <vector>

namespace sounds {

inline constexpr int kSampleRate = 44100;

class SoundBuffer {
public:
    SoundBuffer() = default;
    explicit SoundBuffer(double seconds) : samples_(Frames(seconds), 0.0f) {}

    static size_t Frames(double seconds) { return static_cast<size_t>(seconds * kSampleRate + 0.5); }

    size_t Size() const { return samples_.size(); }
    double Seconds() const { return static_cast<double>(samples_.size()) / kSampleRate; }
    float& operator[](size_t i) { return samples_[i]; }
    float operator[](size_t i) const { return samples_[i]; }

    // Adds `other` times `gain` starting `atSeconds` in; grows to fit.
    void Mix(const SoundBuffer& other, double atSeconds, float gain = 1.0f);
    // Scales so the largest sample is `peak`.
    void Normalize(float peak);
    void FadeIn(double seconds);
    void FadeOut(double seconds);
    float Peak() const;
    float Rms() const;

    // 16-bit mono PCM; false when the file cannot be written.
    bool WriteWav(const std::string& path) const;

private:
    std::vector<float> samples_;
};

} // namespace sounds
