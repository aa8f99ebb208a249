#pragma once

#include "airside/vehicles/ProgressBar.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"

class Toilet;
class Vault;

// The sign over a cabin: while it is dirty, ready-to-clean or vault-full (following the station's
// vault as it fills and is collected); while cleaning is ordered and under way, the cleaning progress.
class ProgressBarToilet : public ProgressBar {
public:
    static constexpr float kUiScaleSeconds = 0.1F;
    static constexpr float kCleaningSeconds = 5.0F;

    engine::Ref<Toilet> toilet;
    engine::Ref<engine::SceneObject> progressUI;
    engine::Ref<engine::SceneObject> readyUI;
    engine::Ref<engine::SceneObject> vaultFullUI;

    // The cabin became dirty.
    void SetClickableUI();
    // The player ordered cleaning.
    void SetWaitUI();
    // The cleaner started: the bar fills over the cleaning time.
    void OnProcessStarted();
    void OnProcessFinished();
    void OnVaultFulled();
    void OnVaultCollected(float amount);
    void DeactivateUI();

protected:
    void OnDisable() override;

private:
    void SubscribeToVault();
    void UnsubscribeFromVault();
    Vault* StationVault() const;
    engine::TweenHandle ScaleUI(const engine::Ref<engine::SceneObject>& group, float scale);
};
