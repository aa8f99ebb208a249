#include "tutorial/steps/StartingTalk.h"

#include "engine/tween/Tween.h"
#include "engine/ui/Typewriter.h"
#include "tutorial/steps/StepSupport.h"

namespace VelmoraGame::TutorialSystem {

void StartingTalk::Start() {
    steps::SetCameraActive(vCam, true);
}

void StartingTalk::CheckStep() {
    const engine::Typewriter* effect = typewriter.Get();
    if (!effect || !effect->HasShownAllCharacters()) {
        return;
    }
    SetEnabled(false);
    engine::Tween::DelayedCall(kPauseSeconds, [this] { Complete(); }).SetLink(*this);
}

void StartingTalk::Complete() {
    steps::SetCameraActive(vCam, false);
    Next();
}

} // namespace VelmoraGame::TutorialSystem
