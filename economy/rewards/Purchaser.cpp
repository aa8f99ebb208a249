/*
 * Labels a purchase panel with its price each time it is enabled and forwards a click to
 * PurchaseSystem, which decides whether the sale goes through.
 */
#include "economy/rewards/Purchaser.h"

#include "economy/rewards/PurchaseSystem.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "framework/util/ExtensionMethods.h"

void Purchaser::OnEnable() {
    engine::Text* label = priceText.Get();
    if (!label) {
        return;
    }
    const Purchasable* purchasable = PurchaseSystem::Instance()->GetPurchasable(purchaseIndex);
    if (!purchasable) {
        engine::Log::Warning("Purchaser: there is no purchasable " + std::to_string(purchaseIndex));
        return;
    }
    const int price = purchasable->price;
    // A price of zero or below reads as Free instead of a number.
    label->SetText("<sprite index=0> " +
                   (price <= 0 ? std::string("Free") : ExtensionMethods::Format(static_cast<float>(price))));
}

void Purchaser::OnClick() {
    // A refused purchase, for lack of money or of a next entry, leaves the panel open.
    if (!PurchaseSystem::Instance()->Purchase()) {
        return;
    }
    if (engine::SceneObject* shown = panel.Get()) {
        shown->SetActive(false);
    }
}
