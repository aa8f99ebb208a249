#pragma once

#include "tutorial/steps/ButtonClickStep.h"

namespace VelmoraGame::TutorialSystem {

// As OpenCollections; done at once when the first side upgrade was bought before.
class OpenSideUpgrades : public ButtonClickStep {
public:
    engine::Ref<engine::Button> sideUpgradesButton;

protected:
    void Start() override;
};

} // namespace VelmoraGame::TutorialSystem
