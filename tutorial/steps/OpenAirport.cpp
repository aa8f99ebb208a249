#include "tutorial/steps/OpenAirport.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "tutorial/steps/StepSupport.h"
#include "tutorial/system/TutorialSystem.h"

namespace VelmoraGame::TutorialSystem {

void OpenAirport::Start() {
    steps::SetCameraActive(vCam, true);
    tween = engine::Tween::DelayedCall(kCursorDelaySeconds, [this] { ShowCursor(); }).SetLink(*this);
}

void OpenAirport::ShowCursor() {
    TutorialSystem& presentation = steps::Presentation();
    presentation.ToggleCursor(true);
    if (const engine::SceneObject* pointer = handPointer.Get()) {
        presentation.SetCursorTarget(pointer->transform());
    }
}

void OpenAirport::CheckStep() {
    const engine::SceneObject* target = airport.Get();
    if (!target || !target->activeInHierarchy()) {
        return;
    }
    SetEnabled(false);
    steps::Presentation().ToggleCursor(false);
    tween.Kill();
    engine::Tween::DelayedCall(kPauseSeconds, [this] { Complete(); }).SetLink(*this);
}

void OpenAirport::Complete() {
    steps::SetCameraActive(vCam, false);
    Next();
}

} // namespace VelmoraGame::TutorialSystem
