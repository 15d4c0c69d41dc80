/*
 * Plays clips through SDL_mixer, or passes clip and voice calls to a NullAudioDevice when the
 * constructor could not set up an output. That choice is made once, so ids from the two sides
 * never mix. With a mixer, channelVoices_ holds the last voice started on each channel, and a
 * voice is found by searching it. An entry can outlive its sound, so Mix_Playing decides whether
 * the voice is still heard.
 */
#include "engine/audio/SdlAudioDevice.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>

namespace engine {
namespace {

constexpr int kFrequency = 44100;
constexpr int kChunkFrames = 1024;

// Maps 0..1 onto the mixer's 0..128 and clamps first, so 0.5 gives 64 and 1.7 gives 128.
int MixVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

double SteadySeconds()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

SdlAudioDevice::SdlAudioDevice(int channels)
{
    channels = std::max(channels, 1);
    std::string error;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
    } else {
        subsystemStarted_ = true;
        Mix_Init(MIX_INIT_OGG);
        if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, kChunkFrames) != 0) {
            error = Mix_GetError();
        } else {
            mixerOpen_ = true;
            int frequency = 0;
            Uint16 format = 0;
            int outChannels = 0;
            // Lengths must be computed from the format the mixer reports, not the one requested.
            // For 16-bit stereo at 44100 Hz this is 44100 * 2 * 2 = 176400 bytes per second.
            Mix_QuerySpec(&frequency, &format, &outChannels);
            bytesPerSecond_ = frequency * outChannels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
            int allocated = Mix_AllocateChannels(channels);
            channelVoices_.assign(static_cast<size_t>(allocated), kNoVoice);
        }
    }
    // A mixer that opened but reports no usable format or no channels is closed again and treated
    // like one that never opened.
    if (!mixerOpen_ || bytesPerSecond_ <= 0 || channelVoices_.empty()) {
        LogWarning("[Audio] no sound device (", error, "); playing silently");
        if (mixerOpen_)
            Mix_CloseAudio();
        mixerOpen_ = false;
        silent_ = std::make_unique<NullAudioDevice>(SteadySeconds, channels);
    }
}

void SdlAudioDevice::ReleaseUnusedSubsystem()
{
    if (!silent_ || !subsystemStarted_)
        return;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // Clearing the flag keeps the destructor from quitting the subsystem a second time.
    subsystemStarted_ = false;
}

SdlAudioDevice::~SdlAudioDevice()
{
    if (mixerOpen_) {
        // Channels stop before their chunks are freed, since a playing channel reads from its
        // chunk. The chunks in turn go before the mixer closes.
        Mix_HaltChannel(-1);
        for (auto& [id, clip] : clips_)
            Mix_FreeChunk(clip.chunk);
        Mix_CloseAudio();
    }
    if (subsystemStarted_) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

ClipId SdlAudioDevice::LoadClip(std::span<const uint8_t> bytes)
{
    if (silent_)
        return silent_->LoadClip(bytes);
    // SDL takes the size as an int, so a larger span must be refused before the cast.
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT_MAX))
        return kNoClip;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw)
        return kNoClip;
    // The 1 makes SDL_mixer close rw, on failure as well, so it must not be closed here.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 1);
    if (!chunk)
        return kNoClip;
    ClipId id = nextClip_++;
    // The loaded chunk is already in the output format, so 352800 bytes at 176400 per second are 2
    // seconds.
    clips_[id] = Clip{chunk, static_cast<float>(static_cast<double>(chunk->alen) / bytesPerSecond_)};
    return id;
}

VoiceId SdlAudioDevice::Play(ClipId clip, float volume)
{
    if (silent_)
        return silent_->Play(clip, volume);
    auto it = clips_.find(clip);
    if (it == clips_.end())
        return kNoVoice;
    // Pick the channel ourselves so its volume is right from the first sample.
    for (size_t channel = 0; channel < channelVoices_.size(); ++channel) {
        int ch = static_cast<int>(channel);
        if (Mix_Playing(ch))
            continue;
        Mix_Volume(ch, MixVolume(volume));
        if (Mix_PlayChannel(ch, it->second.chunk, 0) != ch)
            return kNoVoice;
        VoiceId id = nextVoice_++;
        // Overwriting the entry retires the channel's previous voice: its id matches no channel
        // from here on.
        channelVoices_[channel] = id;
        return id;
    }
    return kNoVoice;
}

int SdlAudioDevice::ChannelOf(VoiceId voice) const
{
    // Channels that are unused or were stopped hold kNoVoice, so searching for it would match one
    // of them.
    if (voice == kNoVoice)
        return -1;
    auto it = std::find(channelVoices_.begin(), channelVoices_.end(), voice);
    return it == channelVoices_.end() ? -1 : static_cast<int>(it - channelVoices_.begin());
}

void SdlAudioDevice::Stop(VoiceId voice)
{
    if (silent_)
        return silent_->Stop(voice);
    int channel = ChannelOf(voice);
    if (channel >= 0) {
        Mix_HaltChannel(channel);
        // Once cleared, the stopped id is no longer found, even before the channel is used again.
        channelVoices_[static_cast<size_t>(channel)] = kNoVoice;
    }
}

void SdlAudioDevice::SetVolume(VoiceId voice, float volume)
{
    if (silent_)
        return silent_->SetVolume(voice, volume);
    int channel = ChannelOf(voice);
    // A finished voice keeps its entry until the channel is reused, hence the extra check.
    if (channel >= 0 && Mix_Playing(channel))
        Mix_Volume(channel, MixVolume(volume));
}

bool SdlAudioDevice::IsPlaying(VoiceId voice) const
{
    if (silent_)
        return silent_->IsPlaying(voice);
    int channel = ChannelOf(voice);
    return channel >= 0 && Mix_Playing(channel) != 0;
}

float SdlAudioDevice::ClipSeconds(ClipId clip) const
{
    if (silent_)
        return silent_->ClipSeconds(clip);
    auto it = clips_.find(clip);
    return it == clips_.end() ? 0.0f : it->second.seconds;
}

} // namespace engine
