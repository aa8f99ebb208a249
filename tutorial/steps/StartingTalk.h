#pragma once

#include "engine/tween/TweenHandle.h"
#include "tutorial/system/TutorialStepChecker.h"

namespace engine {
class Typewriter;
class VirtualCamera;
} // namespace engine

namespace VelmoraGame::TutorialSystem {

// The opening talk: done a second after the typewriter has shown every letter.
class StartingTalk : public TutorialStepChecker {
public:
    static constexpr float kPauseSeconds = 1.0F;

    engine::Ref<engine::VirtualCamera> vCam;
    engine::Ref<engine::Typewriter> typewriter;

    void CheckStep() override;

protected:
    void Start() override;

private:
    void Complete();
};

} // namespace VelmoraGame::TutorialSystem
