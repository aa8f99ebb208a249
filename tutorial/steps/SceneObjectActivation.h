#pragma once

#include "tutorial/system/TutorialStepChecker.h"

namespace engine {
class SceneObject;
}

namespace VelmoraGame::TutorialSystem {

// Done once its target object is active.
class SceneObjectActivation : public TutorialStepChecker {
public:
    engine::Ref<engine::SceneObject> target;

    void CheckStep() override;
};

} // namespace VelmoraGame::TutorialSystem
