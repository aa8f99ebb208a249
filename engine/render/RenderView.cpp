/*
 * Captures the camera's matrices, position and direction for a frame, or a default view without a
 * camera.
 */
#include "engine/render/RenderView.h"

#include "engine/camera/Camera.h"
#include "engine/core/World.h"

#include <glm/geometric.hpp>

namespace engine {

RenderView RenderView::FromCamera(const Camera& camera) {
    RenderView view;
    view.view = camera.worldToCameraMatrix();
    view.projection = camera.projectionMatrix();
    // The view matrix stands on the right because it is applied to a point first.
    view.viewProjection = view.projection * view.view;
    view.eye = camera.transform().position();
    view.forward = camera.transform().forward();
    view.hasCamera = true;
    return view;
}

RenderView RenderView::Main(const World& world) {
    const Camera* camera = Camera::main(world);
    return camera ? FromCamera(*camera) : RenderView{};
}

// Negative for points behind the eye.
float RenderView::Depth(const glm::vec3& point) const {
    return glm::dot(point - eye, forward);
}

} // namespace engine
