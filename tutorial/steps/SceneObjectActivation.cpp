#include "tutorial/steps/SceneObjectActivation.h"

#include "engine/core/SceneObject.h"

namespace VelmoraGame::TutorialSystem {

void SceneObjectActivation::CheckStep() {
    if (const engine::SceneObject* object = target.Get(); object && object->activeInHierarchy()) {
        Next();
    }
}

} // namespace VelmoraGame::TutorialSystem
