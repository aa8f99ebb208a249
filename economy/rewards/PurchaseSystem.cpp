/*
 * Sells a fixed list of purchases in order, with one index as the whole progress: entries below it
 * are bought, and the entry at it is next. The index is loaded on awake, when the bought entries
 * are applied again, and stored after each purchase and on destruction.
 */
#include "economy/rewards/PurchaseSystem.h"

#include "engine/core/Log.h"
#include "engine/persist/PreferenceStore.h"
#include "framework/data/SaveData.h"

#include <string>

void PurchaseSystem::ChildAwake() {
    currentPurchaseIndex = world().preferences().GetInt(kIndexKey, 0);
    engine::Log::Info("currentPurchaseIndex: " + std::to_string(currentPurchaseIndex));
    OpenPurchasables();
}

void PurchaseSystem::OpenPurchasables() {
    // An index of 2 re-applies entries 0 and 1. The size test covers a stored index beyond the end
    // of the list.
    for (std::size_t i = 0; i < purchasables.size() && static_cast<int>(i) < currentPurchaseIndex; ++i) {
        purchasables[i].OnAlreadyPurchased.Invoke();
    }
}

Purchasable* PurchaseSystem::GetPurchasable(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= purchasables.size()) {
        return nullptr;
    }
    return &purchasables[static_cast<std::size_t>(index)];
}

bool PurchaseSystem::Purchase() {
    Purchasable* next = GetPurchasable(currentPurchaseIndex);
    return next && Purchase(*next);
}

bool PurchaseSystem::Purchase(Purchasable& purchasable) {
    if (SaveData::Money() < static_cast<float>(purchasable.price)) {
        return false;
    }
    // Compares addresses, so the argument must be the list's own element; a copy with equal
    // contents is refused.
    if (GetPurchasable(currentPurchaseIndex) != &purchasable) {
        return false;
    }
    SaveData::SetMoney(SaveData::Money() - static_cast<float>(purchasable.price));
    // Listeners run with the price already paid but the index still on this purchase.
    purchasable.OnPurchaseCompleted.Invoke();
    currentPurchaseIndex += 1;
    StoreIndex();
    return true;
}

void PurchaseSystem::StoreIndex() {
    world().preferences().SetInt(kIndexKey, currentPurchaseIndex);
}

void PurchaseSystem::OnDestroy() {
    StoreIndex();
    world().preferences().Save();
}
