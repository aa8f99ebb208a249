#pragma once

#include "economy/panel/ButtonHandlerBase.h"

namespace engine {
class Text;
}

class ButtonHeld;
class ClickyButtonAnimation;
class Workstation;

// A station's upgrade button: shows the next level's price, buys a level per click and keeps buying while
// held, until the money runs out or the station is maxed.
class ButtonHandlerWorkstation : public ButtonHandlerBase {
public:
    engine::Ref<Workstation> workstation;
    engine::Ref<engine::Text> costTMP;
    engine::Ref<ButtonHeld> buttonHeld;
    engine::Ref<ClickyButtonAnimation> clickyButtonAnimation;

    void UpdateCost(float newCost);
    void UpdateButtonState(float money) override;
    void OnNormalButtonDown() override;
    void OnNormalButtonUp();
    void Upgrade();
    void HandleTick();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool IsStationMaxed() const;
    void Release();
};
