/*
 * Keeps a fill bar and a capacity frame in step with a vault by listening to its events while
 * enabled. Count changes move the bar, a capacity change swaps the frame and then moves the bar,
 * and clearing sets it to zero at once.
 */
#include "economy/vault/ProgressBarVault.h"

#include "economy/vault/Vault.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Slider.h"

void ProgressBarVault::OnEnable() {
    Vault* target = vault.Get();
    if (!target) {
        return;
    }
    target->OnVaultIncreased.Add<&ProgressBarVault::CalculateTarget>(*this);
    target->OnVaultDecreased.Add<&ProgressBarVault::CalculateTarget>(*this);
    target->OnVaultCleared.Add<&ProgressBarVault::Clear>(*this);
    target->OnVaultCurrentCountIncreased.Add<&ProgressBarVault::UpdateProgressbarFrame>(*this);
}

void ProgressBarVault::OnDisable() {
    Vault* target = vault.Get();
    if (!target) {
        return;
    }
    target->OnVaultIncreased.Remove<&ProgressBarVault::CalculateTarget>(*this);
    target->OnVaultDecreased.Remove<&ProgressBarVault::CalculateTarget>(*this);
    target->OnVaultCleared.Remove<&ProgressBarVault::Clear>(*this);
    target->OnVaultCurrentCountIncreased.Remove<&ProgressBarVault::UpdateProgressbarFrame>(*this);
}

void ProgressBarVault::Start() {
    // Draws the first state without waiting for an event, so entries already in the vault show up.
    UpdateProgressbarFrame();
}

void ProgressBarVault::UpdateProgressbarFrame() {
    const Vault* target = vault.Get();
    if (!target) {
        return;
    }
    for (const auto& frame : vaultFrames) {
        if (engine::SceneObject* object = frame.Get()) {
            object->SetActive(false);
        }
    }
    // A capacity without a frame of its own simply shows none.
    const auto current = static_cast<std::size_t>(target->currentMaxCount - 1);
    // Capacity 3 picks element 2. The test for at least 1 rejects a capacity of 0, whose index
    // would wrap around to a huge unsigned number.
    if (target->currentMaxCount >= 1 && current < vaultFrames.size()) {
        if (engine::SceneObject* object = vaultFrames[current].Get()) {
            object->SetActive(true);
        }
    }
    // The fill depends on capacity too: 2 entries fill a vault of 2, but only two thirds of a
    // vault of 3.
    CalculateTarget(target->GetCurrentCount());
}

void ProgressBarVault::CalculateTarget(int current) {
    const Vault* target = vault.Get();
    if (!target) {
        return;
    }
    // Both casts are needed, as integer division would turn 1 of 3 into 0.
    RenderSliderAnimation(0.1F, static_cast<float>(current) / static_cast<float>(target->currentMaxCount),
                          false);
}

// Must not compute the fill from the count, because the vault raises its cleared event before it
// empties its list.
void ProgressBarVault::Clear() {
    if (engine::Slider* bar = slider.Get()) {
        bar->SetValue(0.0F);
    }
}
