#pragma once

#include "engine/tween/TweenHandle.h"
#include "tutorial/steps/ButtonClickStep.h"

namespace VelmoraGame::TutorialSystem {

// Done when the exit button is clicked; the hand points at it after sec seconds.
class WaitForSec : public ButtonClickStep {
public:
    engine::Ref<engine::Button> exitButton;
    float sec = 1.0F;
    engine::TweenHandle tween;

protected:
    void Start() override;
    void OnClicked() override;

private:
    void ShowCursor();
};

} // namespace VelmoraGame::TutorialSystem
