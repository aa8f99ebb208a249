/*
 * Gathers bounce effects into one list and starts them together, skipping those that no longer
 * exist.
 */
#include "airside/effects/BounceManager.h"

#include "airside/effects/BounceEffect.h"
#include "engine/core/SceneObject.h"

#include <algorithm>

void BounceManager::Start() {
    // Effects added before Start also count as a list and prevent the search.
    if (!bounceEffects.empty()) {
        return;
    }
    std::vector<BounceEffect*> found;
    sceneObject().GetComponentsInChildren(found, true);
    bounceEffects.assign(found.begin(), found.end());
}

void BounceManager::AddBounceObject(engine::Ref<BounceEffect> effect) {
    // Playing an effect twice in one pass would only restart it, so a repeat is not added.
    if (std::find(bounceEffects.begin(), bounceEffects.end(), effect) == bounceEffects.end()) {
        bounceEffects.push_back(effect);
    }
}

void BounceManager::BounceAll() {
    for (const engine::Ref<BounceEffect>& effect : bounceEffects) {
        if (BounceEffect* bouncing = effect.Get()) {
            bouncing->PlayBounceEffect();
        }
    }
}
