#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
}

// Keeps a world-space label the same size on screen while the camera zooms by field of view.
class MaintainCanvasScale : public engine::Component {
public:
    engine::Ref<engine::Camera> mainCamera;
    // Kept for authored data; the scaling follows the field of view alone.
    float baseDistance = 100.0F;
    float defaultScale = 0.01F;

protected:
    void Start() override;
    void LateUpdate() override;
};

// Turns a world-space label to face the way the main camera looks.
class LookAtCamera : public engine::Component {
public:
    engine::Ref<engine::Camera> mainCamera;

protected:
    void Start() override;
    void LateUpdate() override;
};
