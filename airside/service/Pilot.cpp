/*
 * Switches the pilot's graph owner on after the tutorial and, when asked, has the pilot shrunk and
 * destroyed.
 */
#include "airside/service/Pilot.h"

#include "engine/fsm/GraphOwner.h"
#include "framework/util/ExtensionMethods.h"

void Pilot::OnTutorialFinish() {
    if (engine::GraphOwner* owner = fsmOwner.Get()) {
        owner->SetEnabled(true);
    }
}

void Pilot::DestroyReady() {
    ExtensionMethods::ScaleAndDestroy(sceneObject(), 0.0F, kShrinkSeconds);
}
