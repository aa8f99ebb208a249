/*
 * Switches the sign over a cabin between three groups by scaling them to 0 or 1. While the cabin
 * waits for an order, the sign listens to the station's vault and swaps the ready and vault-full
 * groups. An order ends that listening and shows the progress group, which the cleaning time then
 * fills and hides.
 */
#include "terminal/toilets/ProgressBarToilet.h"

#include "economy/vault/Vault.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Slider.h"
#include "terminal/toilets/Toilet.h"
#include "terminal/toilets/ToiletController.h"

void ProgressBarToilet::SetClickableUI() {
    ScaleUI(progressUI, 0.0F);
    SubscribeToVault();
    // Events report only later changes, so the vault's present state picks the first group.
    // Without a vault the ready group shows.
    const Vault* vault = StationVault();
    const bool full = vault && vault->CheckIsMaxed();
    ScaleUI(vaultFullUI, full ? 1.0F : 0.0F);
    ScaleUI(readyUI, full ? 0.0F : 1.0F);
}

void ProgressBarToilet::SetWaitUI() {
    RenderSlider(0.0F);
    ScaleUI(readyUI, 0.0F);
    ScaleUI(progressUI, 1.0F);
    ScaleUI(vaultFullUI, 0.0F);
    // A vault filling up during cleaning would otherwise hide the progress group through
    // OnVaultFulled.
    UnsubscribeFromVault();
}

void ProgressBarToilet::OnProcessStarted() {
    RenderSliderAnimation(kCleaningSeconds, 1.0F, true);
    // The same five seconds drive the bar and this call, so the group hides as the bar fills. The
    // method is found by its name in the string.
    Invoke("OnProcessFinished", kCleaningSeconds);
}

void ProgressBarToilet::OnProcessFinished() {
    ScaleUI(progressUI, 0.0F);
}

void ProgressBarToilet::OnVaultFulled() {
    ScaleUI(readyUI, 0.0F);
    ScaleUI(progressUI, 0.0F);
    ScaleUI(vaultFullUI, 1.0F);
}

void ProgressBarToilet::OnVaultCollected(float /*amount*/) {
    ScaleUI(readyUI, 1.0F);
    ScaleUI(vaultFullUI, 0.0F);
}

void ProgressBarToilet::DeactivateUI() {
    ScaleUI(progressUI, 0.0F);
    ScaleUI(readyUI, 0.0F);
    ScaleUI(vaultFullUI, 0.0F);
    const engine::Ref<engine::SceneObject> indicator(sceneObject());
    // The callback holds a reference and checks it, because the object may be gone when the tween
    // completes.
    engine::Tween::Scale(transform(), 0.0F, kUiScaleSeconds).SetLink(*this).OnComplete([indicator] {
        if (engine::SceneObject* object = indicator.Get()) {
            object->SetActive(false);
        }
    });
    UnsubscribeFromVault();
}

void ProgressBarToilet::OnDisable() {
    UnsubscribeFromVault();
}

// Removed first, so that a cabin made dirty again keeps one subscription of each.
void ProgressBarToilet::SubscribeToVault() {
    Vault* vault = StationVault();
    if (!vault) {
        return;
    }
    UnsubscribeFromVault();
    vault->OnVaultCollected.Add<&ProgressBarToilet::OnVaultCollected>(*this);
    vault->OnVaultFulled.Add<&ProgressBarToilet::OnVaultFulled>(*this);
}

void ProgressBarToilet::UnsubscribeFromVault() {
    if (Vault* vault = StationVault()) {
        vault->OnVaultCollected.Remove<&ProgressBarToilet::OnVaultCollected>(*this);
        vault->OnVaultFulled.Remove<&ProgressBarToilet::OnVaultFulled>(*this);
    }
}

// Looked up afresh on each call; a missing cabin, station or vault gives null, and subscribing
// then does nothing.
Vault* ProgressBarToilet::StationVault() const {
    const Toilet* cabin = toilet.Get();
    const ToiletController* station = cabin ? cabin->toiletController.Get() : nullptr;
    return station ? station->vault.Get() : nullptr;
}

engine::TweenHandle ProgressBarToilet::ScaleUI(const engine::Ref<engine::SceneObject>& group, float scale) {
    engine::SceneObject* object = group.Get();
    if (!object) {
        return {};
    }
    return engine::Tween::Scale(object->transform(), scale, kUiScaleSeconds).SetLink(*object);
}
