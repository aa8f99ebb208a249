#pragma once

#include "engine/core/Component.h"

namespace engine {
class SceneObject;
}

namespace VelmoraGame::TutorialSystem {

// A 3D arrow that keeps turning about the vertical axis towards its target.
class TutorialArrow : public engine::Component {
public:
    engine::Ref<engine::SceneObject> target;

protected:
    void Update() override;
};

} // namespace VelmoraGame::TutorialSystem
