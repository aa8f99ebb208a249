#pragma once

#include "engine/haptics/HapticBackend.h"

#include <memory>
#include <string>

namespace engine {

// Rumble through SDL: the first game controller that can rumble, else the first haptic device with a
// rumble effect. Most desktops have neither; check isOpen() and fall back to recording.
class SdlHapticBackend final : public HapticBackend {
public:
    SdlHapticBackend();
    ~SdlHapticBackend() override;

    bool isOpen() const;
    const std::string& deviceName() const { return deviceName_; }

    const char* Name() const override { return "sdl"; }
    void Play(HapticPreset preset, const HapticPattern& pattern, double gameTime) override;

private:
    struct Device;
    bool OpenController();
    bool OpenHapticDevice();

    std::unique_ptr<Device> device_;
    std::string deviceName_;
    bool subsystemsStarted_ = false;
};

} // namespace engine
