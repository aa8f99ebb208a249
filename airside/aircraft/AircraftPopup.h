#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class CanvasGroup;
class Image;
class Text;
} // namespace engine

class VehicleSO;

// Announces a newly unlocked model; claiming it grants the model's reward.
class AircraftPopup : public engine::Component {
public:
    static constexpr float kShowSeconds = 0.5F;
    static constexpr int kRewardPops = 10;

    engine::Ref<engine::Image> aircraftImage;
    engine::Ref<engine::Text> aircraftName;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Text> rewardText;
    VehicleSO* vehicleSO = nullptr;

    void Init(VehicleSO* model);
    void Claim();
};
