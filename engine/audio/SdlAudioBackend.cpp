#include "engine/audio/SdlAudioBackend.h"

#include <SDL.h>
#include <span>

namespace engine {
namespace {

constexpr int kPreferredRate = 48000;
constexpr int kChannels = 2;
// About 21 ms at 48 kHz: short enough for taps to feel immediate, long enough not to starve.
constexpr Uint16 kBufferFrames = 1024;

} // namespace

SdlAudioBackend::SdlAudioBackend() : AudioBackend(kPreferredRate, kChannels) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error_ = SDL_GetError();
        return;
    }
    subsystemStarted_ = true;
    SDL_AudioSpec desired{};
    desired.freq = kPreferredRate;
    desired.format = AUDIO_F32SYS;
    desired.channels = kChannels;
    desired.samples = kBufferFrames;
    desired.callback = &SdlAudioBackend::Pull;
    desired.userdata = this;
    SDL_AudioSpec obtained{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &desired, &obtained,
                                  SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
    if (device_ == 0) {
        error_ = SDL_GetError();
        return;
    }
    sampleRate_ = obtained.freq;
    SetFormat(obtained.freq, obtained.channels);
    SDL_PauseAudioDevice(device_, 0);
}

SdlAudioBackend::~SdlAudioBackend() {
    // Closing waits for a running callback, so the mixer outlives the audio thread's last read.
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);
    }
    if (subsystemStarted_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlAudioBackend::Pull(void* self, std::uint8_t* stream, int bytes) {
    auto* samples = reinterpret_cast<float*>(stream);
    static_cast<SdlAudioBackend*>(self)->MixInto(
        std::span(samples, static_cast<std::size_t>(bytes) / sizeof(float)));
}

} // namespace engine
