#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/vec3.hpp>

namespace engine {
class BoxCollider;
class PinchZoomController;
} // namespace engine

// Narrows or widens the box the camera may roam in as the player zooms: the zoomed-in box when the
// zoom is at its narrowest, the zoomed-out box at its widest, blended in between.
class DynamicAreaBorder : public engine::Component {
public:
    engine::Ref<engine::BoxCollider> areaCollider;
    engine::Ref<engine::PinchZoomController> pinchCamera;
    glm::vec3 zoomOutBorderSize{0.0F, 5.0F, 2.0F};
    glm::vec3 zoomInBorderSize{2.1F, 5.0F, 4.0F};
    glm::vec3 zoomOutBorderPosition{-2.25F, 2.5F, -2.25F};
    glm::vec3 zoomInBorderPosition{-2.25F, 2.5F, 1.0F};
    float roofVisibilityActivatorThreshold = 0.2F;
    float zoomFOVMin = 0.0F;
    float zoomFovMax = 0.0F;

    // How far zoomed in (1: fully) the zoom is, within the copied bounds.
    float ZoomInAmount(float zoom) const;
    void ApplyBorder(float zoom);

protected:
    void Start() override;
    void Update() override;
};
