#pragma once

#include "engine/core/FrameSystem.h"
#include "engine/haptics/HapticBackend.h"

#include <memory>

namespace engine {

class World;

enum class HapticOutput { Recording, Device };

// Haptic feedback for the game: presets played at once, behind one global switch (on at start).
class HapticsSystem final : public FrameSystem {
public:
    HapticsSystem(World& world, std::unique_ptr<HapticBackend> backend);
    // Device: a rumble device when SDL finds one, else recording.
    static std::unique_ptr<HapticsSystem> Create(World& world, HapticOutput output);
    static std::unique_ptr<HapticBackend> OpenDevice();

    const char* Name() const override { return "Haptics"; }

    // Nothing plays while the switch is off.
    void PlayPreset(HapticPreset preset);
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    bool enabled() const { return enabled_; }

    HapticBackend& backend() const { return *backend_; }
    template <class B>
    B* backendAs() const {
        return dynamic_cast<B*>(backend_.get());
    }

private:
    World& world_;
    std::unique_ptr<HapticBackend> backend_;
    bool enabled_ = true;
};

} // namespace engine
