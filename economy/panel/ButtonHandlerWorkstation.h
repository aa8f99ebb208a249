#pragma once

#include "economy/panel/ButtonHandlerBase.h"
#include "engine/core/Color.h"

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
    // The price's colour while the player can pay it, and while they cannot.
    engine::Color costColor = engine::Color::White();
    engine::Color costDisabledColor{0.8F, 0.8F, 0.8F, 1.0F};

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
    void PaintCost() const;
};
