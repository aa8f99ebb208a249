#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

class Workstation;

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine

// The income boost button: doubles the profit of its stations for a while, then cools down.
class IncomeRV : public engine::Component {
public:
    std::string rewardedPlacementID = "RV_IncomeBoost";
    float maxSeconds = 3000.0F;
    float secondsOnReward = 300.0F;
    float coolDownSeconds = 180.0F;
    engine::Ref<engine::Image> timeLeftSlider;
    engine::Ref<engine::Text> timeLeftText;
    engine::Ref<engine::Button> button;
    std::vector<engine::Ref<Workstation>> workstations;
    float secondsLeft = 0.0F;
    float coolDownTimer = 0.0F;
    bool isRunning = false;
    bool isCoolDown = false;

    static constexpr float kBoostMultiplier = 2.0F;
    // The bar shows the last tenth of the cap.
    static constexpr float kFillScale = 10.0F;

    // "m:ss" of the remaining time; empty at zero.
    static std::string FormatTimeLeft(float seconds);

    void OnClick();
    void OnRewarded(bool success);
    void SetWorkstationMultipliers(bool toggle);
    void OnTimeUp();

private:
    engine::Routine Countdown();
    engine::Routine CoolDown();
    void DrawTimeLeft();
};
