#pragma once

#include "engine/audio/AudioBackend.h"

#include <cstdint>
#include <string>

namespace engine {

// The sound card through SDL: the device's callback pulls from the mixer on SDL's audio thread.
// Opening fails without a sound card (unless SDL_AUDIODRIVER names a driver such as "dummy"); check
// isOpen() and fall back to the silent backend.
class SdlAudioBackend final : public AudioBackend {
public:
    SdlAudioBackend();
    ~SdlAudioBackend() override;

    bool isOpen() const { return device_ != 0; }
    // Why it did not open.
    const std::string& error() const { return error_; }
    int sampleRate() const { return sampleRate_; }

    const char* Name() const override { return "sdl"; }
    void Advance(double realSeconds) override { (void)realSeconds; }

private:
    static void Pull(void* self, std::uint8_t* stream, int bytes);

    std::uint32_t device_ = 0;
    bool subsystemStarted_ = false;
    int sampleRate_ = 0;
    std::string error_;
};

} // namespace engine
