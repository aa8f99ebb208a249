#pragma once

#include "engine/core/Ref.h"
#include "engine/reflect/BindableEvent.h"
#include "engine/reflect/Record.h"

#include <string>

class Workstation;

// A one-off purchase of the side-upgrade menu. Its effect is whatever its events call in the scene;
// only the purchased flag is saved, so the effect is applied again on every start.
struct SideUpgrade : engine::Record {
    // Also half of the save key, with the position in the list.
    std::string upgradeName;
    std::string description;
    std::string icon;
    // Zero or less shows as free.
    float upgradePrice = 0.0F;
    bool isPurchased = false;
    // Close the menu on purchase and apply the effect half a second later.
    bool closeAfterPurchase = false;
    engine::BindableEvent<> onPurchase;
    engine::BindableEvent<> onAlreadyPurchased;
    // The station that must be unlocked first; empty for none.
    engine::Ref<Workstation> neededWorkstation;

    bool WorkstationUnlocked() const;
};
