/*
 * Ties a tutorial step to one button's click event: Watch subscribes, and a click runs through
 * OnButtonClicked to the overridable OnClicked, which by default completes the step.
 */
#include "tutorial/steps/ButtonClickStep.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "tutorial/steps/StepSupport.h"
#include "tutorial/system/TutorialSystem.h"

namespace VelmoraGame::TutorialSystem {
// watched_ remembers a single button, so call StopWatching before watching another.
void ButtonClickStep::Watch(engine::Button& button) {
    watched_ = &button;
    button.onClick.AddListener(engine::Listener<>::Bind<&ButtonClickStep::OnButtonClicked>(*this));
}

void ButtonClickStep::StopWatching() {
    if (engine::Button* button = watched_.Get()) {
        button->onClick.RemoveListener(engine::Listener<>::Bind<&ButtonClickStep::OnButtonClicked>(*this));
    }
    // Clearing the reference makes a repeated call harmless, as when OnDestroy follows
    // CompleteClick.
    watched_ = {};
}

void ButtonClickStep::OnDestroy() {
    StopWatching();
}

void ButtonClickStep::OnButtonClicked() {
    OnClicked();
}

void ButtonClickStep::CompleteClick() {
    TutorialSystem& presentation = steps::Presentation();
    presentation.ToggleCursor(false);
    presentation.ToggleTutorialButton(false);
    StopWatching();
    Next();
}

} // namespace VelmoraGame::TutorialSystem
