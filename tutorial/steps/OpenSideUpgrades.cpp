#include "tutorial/steps/OpenSideUpgrades.h"

#include "economy/stars/SideUpgradeSystem.h"
#include "engine/ui/Button.h"
#include "tutorial/steps/StepSupport.h"

namespace VelmoraGame::TutorialSystem {

void OpenSideUpgrades::Start() {
    engine::Button* button = sideUpgradesButton.Get();
    if (!button) {
        return;
    }
    steps::PresentButton(*button);
    Watch(*button);
    if (SideUpgradeSystem::Instance()->IsPurchased(0)) {
        CompleteClick();
    }
}

} // namespace VelmoraGame::TutorialSystem
