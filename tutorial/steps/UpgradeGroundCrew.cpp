#include "tutorial/steps/UpgradeGroundCrew.h"

#include "economy/stars/SideUpgradeSystem.h"
#include "economy/stars/SideUpgradeUI.h"
#include "economy/stars/SideUpgradesUI.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "tutorial/steps/StepSupport.h"
#include "tutorial/system/TutorialSystem.h"

namespace VelmoraGame::TutorialSystem {

void UpgradeGroundCrew::Start() {
    if (engine::SceneObject* crew = groundCrew.Get()) {
        crew->SetActive(true);
    }
    if (SideUpgradeSystem::Instance()->IsPurchased(0)) {
        Next();
        return;
    }
    const SideUpgradesUI* menu = sideUpgradesUI.Get();
    const SideUpgradeUI* first = menu ? menu->GetElementAt(0) : nullptr;
    upgradesButton = first ? first->purchaseButton : engine::Ref<engine::Button>{};
    engine::Button* button = upgradesButton.Get();
    if (!button) {
        return;
    }
    TutorialSystem& presentation = steps::Presentation();
    presentation.ToggleCursor(true);
    engine::Tween::DelayedCall(kCursorDelaySeconds, [this] { MoveCursor(); }).SetLink(*this);
    presentation.ToggleTutorialButton(true);
    presentation.TutorialButton(engine::RequireRectTransform(button->sceneObject()));
    Watch(*button);
}

void UpgradeGroundCrew::MoveCursor() {
    if (engine::Button* button = upgradesButton.Get()) {
        steps::Presentation().SetCursorTarget(engine::RequireRectTransform(button->sceneObject()));
    }
}

} // namespace VelmoraGame::TutorialSystem
