/*
 * Hides each skin that still exists, then activates one random pick; if the picked reference is
 * empty, none is shown.
 */
#include "airside/effects/RandomSkin.h"

#include "engine/core/SceneObject.h"
#include "framework/util/ExtensionMethods.h"

void RandomSkin::Start() {
    for (const engine::Ref<engine::SceneObject>& skin : skins) {
        if (engine::SceneObject* hidden = skin.Get()) {
            hidden->SetActive(false);
        }
    }
    if (engine::SceneObject* shown = ExtensionMethods::Random(skins).Get()) {
        shown->SetActive(true);
    }
}
