#pragma once

#include "tutorial/system/TutorialStepChecker.h"

namespace engine {
class Button;
}

namespace VelmoraGame::TutorialSystem {

// Base of the steps done by a click of a real button: the step listens beside the button's own
// action and stops listening before it moves on, so a later click does not advance the tutorial.
class ButtonClickStep : public TutorialStepChecker {
protected:
    void Watch(engine::Button& button);
    void StopWatching();
    // The hand and the button cut-out go; the tutorial moves on.
    void CompleteClick();
    virtual void OnClicked() { CompleteClick(); }

    void OnDestroy() override;

private:
    void OnButtonClicked();

    engine::Ref<engine::Button> watched_;
};

} // namespace VelmoraGame::TutorialSystem
