/*
 * Plays the click sound, then a soft haptic tap if the world has a haptics system.
 */
#include "airside/service/AirportCar.h"

#include "engine/core/World.h"
#include "engine/haptics/HapticsSystem.h"
#include "framework/audio/AudioManager.h"

void AirportCar::Horn() {
    AudioManager::Instance()->PlaySFX("car_click");
    if (auto* haptics = world().GetSystem<engine::HapticsSystem>()) {
        haptics->PlayPreset(engine::HapticPreset::SoftImpact);
    }
}
