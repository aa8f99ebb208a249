#pragma once

#include "tutorial/steps/ButtonClickStep.h"

class SideUpgradesUI;

namespace engine {
class SceneObject;
}

namespace VelmoraGame::TutorialSystem {

// Shows the ground crew and points at the first side upgrade's purchase button; done when it is
// clicked, or at once when that upgrade was bought before.
class UpgradeGroundCrew : public ButtonClickStep {
public:
    static constexpr float kCursorDelaySeconds = 0.1F;

    engine::Ref<SideUpgradesUI> sideUpgradesUI;
    engine::Ref<engine::Button> upgradesButton;
    engine::Ref<engine::SceneObject> groundCrew;

protected:
    void Start() override;

private:
    void MoveCursor();
};

} // namespace VelmoraGame::TutorialSystem
