/*
 * Draws one card from its model's saved count and unlock flag. Render does all the work and
 * rereads SaveData whenever it runs: on enable, at start and on the count event. The listener
 * exists only while the card is enabled.
 */
#include "airside/aircraft/CardPlane.h"

#include "airside/aircraft/CardPlaneSO.h"
#include "airside/vehicles/VehicleSO.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/data/SaveData.h"
#include "framework/events/EventManager.h"

#include <string>

using VelmoraGame::EventSystem::EventManager;

void CardPlane::OnEnable() {
    EventManager::StartListening("OnVehicleCountChanged", engine::Bind<&CardPlane::Render>(*this));
    // Counts may have changed while the listener was removed, so the card is redrawn at once.
    Render();
}

void CardPlane::Start() {
    Render();
}

void CardPlane::OnDisable() {
    EventManager::StopListening("OnVehicleCountChanged", engine::Bind<&CardPlane::Render>(*this));
}

void CardPlane::Render() {
    const VehicleSO* model = cardPlaneSO ? cardPlaneSO->vehicleSO : nullptr;
    // Leaving here keeps whatever the widgets showed before.
    if (!model) {
        engine::Log::Error("CardPlane '" + sceneObject().Path() + "' has no card or no model to show.");
        return;
    }
    if (engine::Image* image = icon.Get()) {
        image->sprite = model->icon;
    }
    if (engine::Text* label = nameText.Get()) {
        label->SetText(model->vehicleName);
    }
    const int count = SaveData::GetVehicleCount(model->key);
    const int needed = cardPlaneSO->neededCount;
    ToggleActivate(SaveData::IsVehicleUnlocked(model->key));
    // A count of 25 towards 100 gives a fill of 0.25.
    if (engine::Image* fill = slider.Get()) {
        // A model that needs no count is complete from the start (and must not divide by zero).
        fill->SetFillAmount(needed > 0 ? static_cast<float>(count) / static_cast<float>(needed) : 1.0F);
    }
    if (engine::Text* label = countText.Get()) {
        // 25 of 100 reads "25/100"; once the need is reached the text is emptied.
        label->SetText(count < needed ? std::to_string(count) + "/" + std::to_string(needed) : std::string());
    }
}

void CardPlane::ToggleActivate(bool enb) {
    // The two objects are switched to opposite states, and either may be absent.
    if (engine::SceneObject* locked = lockedObject.Get()) {
        locked->SetActive(!enb);
    }
    if (engine::SceneObject* unlocked = unlockedObject.Get()) {
        unlocked->SetActive(enb);
    }
}
