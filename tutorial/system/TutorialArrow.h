#pragma once

#include "engine/core/Component.h"

namespace engine {
class SceneObject;
}

namespace VelmoraGame::TutorialSystem {

// A 3D arrow that keeps turning about the vertical axis towards its target. It turns after the
// frame's movement, so that an arrow riding on a walker or aimed at a moving target is drawn true.
class TutorialArrow : public engine::Component {
public:
    engine::Ref<engine::SceneObject> target;

protected:
    void LateUpdate() override;
};

} // namespace VelmoraGame::TutorialSystem
