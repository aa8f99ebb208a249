#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/vec3.hpp>

namespace engine {

class BoxCollider;
class SceneObject;

// Drag-to-pan: moves a target over the ground so that the ground point under the fingers stays under
// them, seen through the main camera. Usually the target is what a virtual camera follows. Fingers
// that began on the UI do not pan unless told otherwise.
class DragCameraController : public Component {
public:
    // Not set: this object.
    Ref<SceneObject> target;
    // 1 keeps the ground under the finger; 2 pans twice as far.
    float sensitivity = 1.0F;
    // The height of the ground plane the fingers hold.
    float groundHeight = 0.0F;
    // When set, the target's x and z stay inside this box (in its own axes) every frame, also when the
    // box changes without a drag.
    Ref<BoxCollider> area;
    bool ignoreStartedOverUi = true;
    int requiredFingerCount = 1;

    // The point inside the area nearest to position in x and z (position itself without an area).
    glm::vec3 Confine(const glm::vec3& position) const;

protected:
    void Update() override;

private:
    glm::vec3 DragDelta() const;
};

} // namespace engine
