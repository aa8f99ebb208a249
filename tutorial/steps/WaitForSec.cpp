#include "tutorial/steps/WaitForSec.h"

#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "tutorial/steps/StepSupport.h"
#include "tutorial/system/TutorialSystem.h"

namespace VelmoraGame::TutorialSystem {

void WaitForSec::Start() {
    engine::Button* button = exitButton.Get();
    if (!button) {
        return;
    }
    tween = engine::Tween::DelayedCall(sec, [this] { ShowCursor(); }).SetLink(*this);
    Watch(*button);
}

void WaitForSec::ShowCursor() {
    if (engine::Button* button = exitButton.Get()) {
        TutorialSystem& presentation = steps::Presentation();
        presentation.ToggleCursor(true);
        presentation.SetCursorTarget(engine::RequireRectTransform(button->sceneObject()));
    }
}

void WaitForSec::OnClicked() {
    tween.Kill();
    CompleteClick();
}

} // namespace VelmoraGame::TutorialSystem
