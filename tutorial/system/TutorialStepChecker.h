#pragma once

#include "engine/core/Component.h"

namespace VelmoraGame::TutorialSystem {

// Base of the step checkers. The manager enables a checker when its step begins, so a checker's
// set-up belongs in its first frame (Start); it calls Next() once the player has done what the step
// asks. Every checker starts disabled in the scene.
class TutorialStepChecker : public engine::Component {
public:
    virtual void CheckStep() {}
    void Next();

protected:
    void Update() override;
};

} // namespace VelmoraGame::TutorialSystem
