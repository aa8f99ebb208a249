/*
 * Advances the unlock chain along cardPlanes and shows how many cards are unlocked. OnEnable,
 * Start and the count event all run the same pass, which rereads SaveData instead of keeping
 * progress of its own. The pass finds the last unlocked card, tests its count, and may unlock the
 * card right after it.
 */
#include "airside/aircraft/CanvasCollection.h"

#include "airside/aircraft/AircraftPopup.h"
#include "airside/aircraft/CardPlane.h"
#include "airside/aircraft/CardPlaneSO.h"
#include "airside/vehicles/VehicleSO.h"
#include "engine/ui/Text.h"
#include "framework/data/SaveData.h"
#include "framework/events/EventManager.h"

#include <string>

using VelmoraGame::EventSystem::EventManager;

namespace {

// The total shown is fixed, whatever the number of cards.
constexpr const char* kCollectionTotal = "/15";

VehicleSO* ModelOf(const engine::Ref<CardPlane>& card) {
    const CardPlane* plane = card.Get();
    // A missing card, card data or model all end as null, which IsUnlocked treats as locked.
    return plane && plane->cardPlaneSO ? plane->cardPlaneSO->vehicleSO : nullptr;
}

bool IsUnlocked(const VehicleSO* model) {
    return model && SaveData::IsVehicleUnlocked(model->key);
}

} // namespace

void CanvasCollection::OnEnable() {
    EventManager::StartListening("OnVehicleCountChanged",
                                 engine::Bind<&CanvasCollection::OnVehicleCountChanged>(*this));
    OnVehicleCountChanged();
}

void CanvasCollection::Start() {
    OnVehicleCountChanged();
}

void CanvasCollection::OnDisable() {
    EventManager::StopListening("OnVehicleCountChanged",
                                engine::Bind<&CanvasCollection::OnVehicleCountChanged>(*this));
}

int CanvasCollection::LastUnlockedCard() const {
    // Searching from the end ignores gaps: with cards 0 and 2 unlocked the result is 2.
    for (int i = static_cast<int>(cardPlanes.size()) - 1; i >= 0; --i) {
        if (IsUnlocked(ModelOf(cardPlanes[static_cast<std::size_t>(i)]))) {
            return i;
        }
    }
    return -1;
}

int CanvasCollection::UnlockedCardCount() const {
    int count = 0;
    for (const engine::Ref<CardPlane>& card : cardPlanes) {
        count += IsUnlocked(ModelOf(card)) ? 1 : 0;
    }
    return count;
}

void CanvasCollection::OnVehicleCountChanged() {
    if (cardPlanes.empty()) {
        return;
    }
    const int last = LastUnlockedCard();
    if (last < 0) {
        // With nothing unlocked yet, the first model is granted without the popup and the pass
        // ends.
        if (const VehicleSO* first = ModelOf(cardPlanes.front())) {
            SaveData::UnlockVehicle(first->key);
        }
        return;
    }
    const auto index = static_cast<std::size_t>(last);
    // Dereferencing is valid because an unlocked result from ModelOf requires a card, its data and
    // a model.
    const CardPlaneSO& card = *cardPlanes[index]->cardPlaneSO;
    VehicleSO* next = index + 1 < cardPlanes.size() ? ModelOf(cardPlanes[index + 1]) : nullptr;
    // With neededCount 100, a count of 99 changes nothing and 100 unlocks the next model.
    if (SaveData::GetVehicleCount(card.vehicleSO->key) >= card.neededCount && next && !IsUnlocked(next)) {
        SaveData::UnlockVehicle(next->key);
        EventManager::TriggerEvent("OnNewAircraftUnlocked");
        if (AircraftPopup* popup = aircraftPopup.Get()) {
            popup->Init(next);
        }
    }
    // Counted after the unlock step, so that a model gained in this pass can be included.
    if (engine::Text* label = countText.Get()) {
        label->SetText(std::to_string(UnlockedCardCount()) + kCollectionTotal);
    }
}
