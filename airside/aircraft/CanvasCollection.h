#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class Text;
}

class AircraftPopup;
class CardPlane;

// The collection menu. As counts change it unlocks the next model once the last unlocked card's count
// is full, at most one model per change, and announces it with the popup.
class CanvasCollection : public engine::Component {
public:
    // The order in which models unlock.
    std::vector<engine::Ref<CardPlane>> cardPlanes;
    engine::Ref<engine::Text> countText;
    engine::Ref<AircraftPopup> aircraftPopup;

    void OnVehicleCountChanged();

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    // Index of the last card whose model is unlocked, or -1.
    int LastUnlockedCard() const;
    int UnlockedCardCount() const;
};
