/*
 * Points the player at a vault and advances the tutorial when its collected event fires. Start
 * shows the iris and hand and subscribes, LateUpdate keeps both aimed, and the event handler
 * undoes it all before calling Next.
 */
#include "tutorial/steps/CollectFromVault.h"

#include "economy/vault/Vault.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "tutorial/steps/StepSupport.h"
#include "tutorial/system/TutorialSystem.h"

namespace VelmoraGame::TutorialSystem {

void CollectFromVault::Start() {
    TutorialSystem& presentation = steps::Presentation();
    presentation.ToggleIrisShot(true);
    presentation.ToggleCursor(true);
    Follow();
    if (Vault* target = vault.Get()) {
        target->OnVaultCollected.Add<&CollectFromVault::OnVaultCollected>(*this);
    }
}

// Aiming again each frame keeps the pointers on target while the camera or vault moves.
void CollectFromVault::LateUpdate() {
    Follow();
}

void CollectFromVault::OnDestroy() {
    StopListening();
}

void CollectFromVault::Follow() {
    const Vault* target = vault.Get();
    if (!target) {
        return;
    }
    steps::PointAt(target->sceneObject());
    // This comes after PointAt so that the button, when given, has the last word on the hand's
    // target.
    if (engine::RectTransform* button = collectButton.Get()) {
        steps::Presentation().SetCursorTarget(*button);
    }
}

void CollectFromVault::StopListening() {
    if (Vault* target = vault.Get()) {
        target->OnVaultCollected.Remove<&CollectFromVault::OnVaultCollected>(*this);
    }
}

// The collected amount is ignored; any collection completes the step.
void CollectFromVault::OnVaultCollected(float) {
    steps::SetCameraActive(vCam, false);
    TutorialSystem& presentation = steps::Presentation();
    presentation.ToggleIrisShot(false);
    presentation.ToggleCursor(false);
    StopListening();
    Next();
}

} // namespace VelmoraGame::TutorialSystem
