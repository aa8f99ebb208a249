/*
 * Shows a collect control with the vault's total when the vault is full, and hides it again when
 * the player collects. It listens to the vault only while enabled, and the same display method
 * serves both the event and the check at start. The payout is left to the vault.
 */
#include "economy/vault/CollectVault.h"

#include "economy/vault/Vault.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "framework/util/ExtensionMethods.h"

namespace {

void ScaleGraphic(const engine::Ref<engine::SceneObject>& graphic, float scale) {
    if (engine::SceneObject* object = graphic.Get()) {
        engine::Tween::Scale(object->transform(), scale, 0.1F);
    }
}

} // namespace

void CollectVault::OnEnable() {
    if (Vault* target = vault.Get()) {
        target->OnVaultFulled.Add<&CollectVault::OnVaultFulled>(*this);
    }
}

void CollectVault::OnDisable() {
    if (Vault* target = vault.Get()) {
        // Has to mirror the subscription in OnEnable, or the vault would keep calling a disabled
        // control.
        target->OnVaultFulled.Remove<&CollectVault::OnVaultFulled>(*this);
    }
}

// A vault restored full from the save slots never announces it, so the control looks for itself.
void CollectVault::Start() {
    if (const Vault* target = vault.Get(); target && target->CheckIsMaxed()) {
        OnVaultFulled();
    }
}

void CollectVault::OnVaultFulled() {
    ScaleGraphic(graphic, 1.0F);
    const Vault* target = vault.Get();
    if (engine::Text* label = valueText.Get(); label && target) {
        label->SetText(ExtensionMethods::Format(target->GetTotalMoneyValue()));
    }
}

void CollectVault::Collect() {
    // Only the graphic is hidden; the label keeps its old amount until the vault is next full.
    ScaleGraphic(graphic, 0.0F);
    if (Vault* target = vault.Get()) {
        target->Collect();
    }
}
