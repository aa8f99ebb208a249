/*
 * Opens one rumble device through SDL and plays patterns on it. The constructor starts the
 * subsystems, tries game controllers, then plain haptic devices. At most one of the two handles is
 * set, and Play does nothing when neither is.
 */
#include "engine/haptics/SdlHapticBackend.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr Uint32 kSubsystems = SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC;

// Clamped first so the result fits 16 bits: 0.45 gives 29491, and anything above 1 gives 65535.
Uint16 MotorStrength(float share) {
    return static_cast<Uint16>(std::lround(std::clamp(share, 0.0F, 1.0F) * 0xFFFF));
}

// Rounds to whole milliseconds but never below 1, so 0.020 gives 20 and 0 gives 1.
Uint32 Milliseconds(float seconds) {
    return static_cast<Uint32>(std::max(1L, std::lround(seconds * 1000.0F)));
}

} // namespace

struct SdlHapticBackend::Device {
    SDL_GameController* controller = nullptr;
    SDL_Haptic* haptic = nullptr;

    // Owns whichever handle was opened and closes it.
    ~Device() {
        if (controller) {
            SDL_GameControllerClose(controller);
        }
        if (haptic) {
            SDL_HapticClose(haptic);
        }
    }
};

SdlHapticBackend::SdlHapticBackend() : device_(std::make_unique<Device>()) {
    // On failure both handles stay null, so isOpen is false and the destructor does not quit
    // subsystems that never started.
    if (SDL_InitSubSystem(kSubsystems) != 0) {
        return;
    }
    subsystemsStarted_ = true;
    if (!OpenController()) {
        OpenHapticDevice();
    }
}

SdlHapticBackend::~SdlHapticBackend() {
    // The handle must be closed while its subsystem still runs. Left to member destruction, it
    // would close after the quit below.
    device_.reset();
    if (subsystemsStarted_) {
        SDL_QuitSubSystem(kSubsystems);
    }
}

bool SdlHapticBackend::isOpen() const {
    return device_->controller || device_->haptic;
}

bool SdlHapticBackend::OpenController() {
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) {
            continue;
        }
        SDL_GameController* controller = SDL_GameControllerOpen(i);
        // A controller that cannot rumble is closed again and the search goes on.
        if (controller && SDL_GameControllerHasRumble(controller)) {
            device_->controller = controller;
            const char* name = SDL_GameControllerName(controller);
            deviceName_ = name ? name : "game controller";
            return true;
        }
        if (controller) {
            SDL_GameControllerClose(controller);
        }
    }
    return false;
}

bool SdlHapticBackend::OpenHapticDevice() {
    for (int i = 0; i < SDL_NumHaptics(); ++i) {
        SDL_Haptic* haptic = SDL_HapticOpen(i);
        // The order matters: support is asked only of an opened device, and the rumble must be
        // initialised before Play can use it.
        if (haptic && SDL_HapticRumbleSupported(haptic) == SDL_TRUE && SDL_HapticRumbleInit(haptic) == 0) {
            device_->haptic = haptic;
            const char* name = SDL_HapticName(i);
            deviceName_ = name ? name : "haptic device";
            return true;
        }
        if (haptic) {
            SDL_HapticClose(haptic);
        }
    }
    return false;
}

void SdlHapticBackend::Play(HapticPreset preset, const HapticPattern& pattern, double gameTime) {
    (void)preset;
    (void)gameTime;
    // Controllers take both motor strengths, so the low and high parts of the pattern stay
    // distinct.
    if (device_->controller) {
        SDL_GameControllerRumble(device_->controller, MotorStrength(pattern.lowFrequency),
                                 MotorStrength(pattern.highFrequency), Milliseconds(pattern.seconds));
    } else if (device_->haptic) {
        // A plain rumble has one strength: the stronger motor's.
        SDL_HapticRumblePlay(device_->haptic, std::max(pattern.lowFrequency, pattern.highFrequency),
                             Milliseconds(pattern.seconds));
    }
}

} // namespace engine
