/*
 * Hides a list of looks, then shows one at random.
 */
#include "airside/effects/RandomSkin.h"

#include "engine/core/SceneObject.h"
#include "framework/util/ExtensionMethods.h"

void RandomSkin::Start() {
    ShowOneOf(skins);
}

void RandomSkin::ShowOneOf(const std::vector<engine::Ref<engine::SceneObject>>& looks) {
    // Hiding comes first, so looks left active in the scene cannot show beside the chosen one.
    for (const engine::Ref<engine::SceneObject>& look : looks) {
        if (engine::SceneObject* hidden = look.Get()) {
            hidden->SetActive(false);
        }
    }
    if (engine::SceneObject* shown = ExtensionMethods::Random(looks).Get()) {
        shown->SetActive(true);
    }
}
