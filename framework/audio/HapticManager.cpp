/*
 * Turns haptics on or off; a world without a haptics system ignores it.
 */
#include "framework/audio/HapticManager.h"

#include "engine/haptics/HapticsSystem.h"

void HapticManager::SetHaptic(bool state) {
    if (engine::HapticsSystem* haptics = world().GetSystem<engine::HapticsSystem>()) {
        haptics->SetEnabled(state);
    }
}
