#pragma once

#include "engine/tween/TweenHandle.h"
#include "tutorial/system/TutorialStepChecker.h"

namespace engine {
class SceneObject;
class VirtualCamera;
} // namespace engine

namespace VelmoraGame::TutorialSystem {

// Done a second after the airport object is active; the hand points at it if that takes two seconds.
class OpenAirport : public TutorialStepChecker {
public:
    static constexpr float kCursorDelaySeconds = 2.0F;
    static constexpr float kPauseSeconds = 1.0F;

    engine::Ref<engine::SceneObject> airport;
    engine::Ref<engine::SceneObject> handPointer;
    engine::Ref<engine::VirtualCamera> vCam;
    engine::TweenHandle tween;

    void CheckStep() override;

protected:
    void Start() override;

private:
    void ShowCursor();
    void Complete();
};

} // namespace VelmoraGame::TutorialSystem
