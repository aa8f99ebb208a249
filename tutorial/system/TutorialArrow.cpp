#include "tutorial/system/TutorialArrow.h"

#include "engine/core/SceneObject.h"

namespace VelmoraGame::TutorialSystem {

void TutorialArrow::LateUpdate() {
    const engine::SceneObject* aim = target.Get();
    if (!aim) {
        return;
    }
    glm::vec3 point = aim->transform().position();
    point.y = transform().position().y;
    transform().LookAt(point);
}

} // namespace VelmoraGame::TutorialSystem
