/*
 * Sends presets to one backend chosen at creation: a request passes the switch, gets its pattern
 * and is stamped with the world's time. The backend is never null when made by Create, since a
 * missing device falls back to recording.
 */
#include "engine/haptics/HapticsSystem.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/haptics/RecordingHapticBackend.h"
#include "engine/haptics/SdlHapticBackend.h"

namespace engine {

HapticsSystem::HapticsSystem(World& world, std::unique_ptr<HapticBackend> backend)
    : world_(world), backend_(std::move(backend)) {}

std::unique_ptr<HapticsSystem> HapticsSystem::Create(World& world, HapticOutput output) {
    std::unique_ptr<HapticBackend> backend =
        output == HapticOutput::Device ? OpenDevice() : std::make_unique<RecordingHapticBackend>();
    return std::make_unique<HapticsSystem>(world, std::move(backend));
}

std::unique_ptr<HapticBackend> HapticsSystem::OpenDevice() {
    auto device = std::make_unique<SdlHapticBackend>();
    if (device->isOpen()) {
        Log::Info("Haptic feedback plays on " + device->deviceName() + ".");
        return device;
    }
    // The unopened device is destroyed on return, which also shuts down any SDL subsystems it
    // started.
    return std::make_unique<RecordingHapticBackend>();
}

void HapticsSystem::PlayPreset(HapticPreset preset) {
    // A request made while switched off does not reach the backend, so a recording lacks it too.
    if (enabled_) {
        backend_->Play(preset, PatternOf(preset), world_.time().time());
    }
}

} // namespace engine
