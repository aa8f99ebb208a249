#pragma once

#include "engine/reflect/BindableEvent.h"
#include "engine/reflect/Record.h"
#include "framework/events/SingletonComponent.h"

#include <string_view>
#include <vector>

// One step of the expansion sequence: its price and the effect it has once bought.
struct Purchasable : engine::Record {
    int price = 0;
    engine::BindableEvent<> OnPurchaseCompleted;
    // Re-applies the effect at start for a purchase made in an earlier run.
    engine::BindableEvent<> OnAlreadyPurchased;
};

// The expansion sequence: purchases with money, bought strictly one after the other. Its position is
// a preference so that earlier purchases are re-applied before the first frame.
class PurchaseSystem : public VelmoraGame::Singleton::SingletonComponent<PurchaseSystem> {
public:
    static constexpr std::string_view kIndexKey = "currentPurchaseIndex";

    std::vector<Purchasable> purchasables;
    int currentPurchaseIndex = 0;

    void OpenPurchasables();
    // Nothing when the index is outside the list.
    Purchasable* GetPurchasable(int index);
    bool Purchase();
    // Only the next purchasable in order can be bought, and only with enough money.
    bool Purchase(Purchasable& purchasable);

protected:
    void ChildAwake() override;
    void OnDestroy() override;

private:
    void StoreIndex();
};
