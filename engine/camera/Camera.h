#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ray.h"

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string_view>

namespace engine {

class World;

// A view into the scene from its object's position and rotation (looking along +Z, +Y up), projected
// onto the whole screen. Screen points are pixels with the origin at the bottom left and y up, the same
// space screen-space canvases are laid out in; viewport points are the same as fractions of the screen.
// The z of a screen or viewport point is the distance in front of the camera, along its forward axis.
class Camera : public Component {
public:
    static constexpr std::string_view kMainCameraTag = "MainCamera";

    // Vertical, in degrees.
    float fieldOfView = 60.0F;
    float nearClipPlane = 0.3F;
    float farClipPlane = 1000.0F;
    bool orthographic = false;
    // Half the view's height in world units, for orthographic cameras.
    float orthographicSize = 5.0F;

    // The camera of the first active object tagged "MainCamera" with an enabled camera; nothing if none.
    static Camera* main(const World& world);
    static Camera* main();

    glm::vec2 pixelSize() const;
    // Screen width over height.
    float aspect() const;

    glm::mat4 projectionMatrix() const;
    // Position and rotation only: the object's scale does not distort the view.
    glm::mat4 worldToCameraMatrix() const;
    glm::mat4 cameraToWorldMatrix() const;
    glm::mat4 viewProjectionMatrix() const;

    glm::vec3 WorldToScreenPoint(const glm::vec3& position) const;
    glm::vec3 WorldToViewportPoint(const glm::vec3& position) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screenPoint) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewportPoint) const;
    glm::vec3 ScreenToViewportPoint(const glm::vec3& screenPoint) const;
    glm::vec3 ViewportToScreenPoint(const glm::vec3& viewportPoint) const;

    // From the near plane through the point, away from the camera.
    Ray ScreenPointToRay(const glm::vec2& screenPoint) const;
    Ray ViewportPointToRay(const glm::vec2& viewportPoint) const;

private:
    // Half the view's width and height at a distance of one in front of the camera (perspective), or
    // at any distance (orthographic), on a screen of this aspect.
    glm::vec2 HalfExtents(float screenAspect) const;
    glm::vec3 ToViewport(const glm::vec3& position, float screenAspect) const;
    glm::vec3 FromViewport(const glm::vec3& viewportPoint, float screenAspect) const;

    // The last view and extents worked out, with what they were worked out from: labels and taps map
    // points through the camera many times a frame, and it seldom moves between them.
    struct View {
        // Of the transform's world matrix the view was last checked against.
        std::uint64_t worldVersion = 0;
        glm::vec3 position{0.0F};
        glm::quat rotation{0.0F, 0.0F, 0.0F, 0.0F};
        glm::mat4 cameraToWorld{1.0F};
        glm::mat4 worldToCamera{1.0F};
    };
    struct Extents {
        bool orthographic = false;
        float fieldOfView = 0.0F;
        float orthographicSize = 0.0F;
        float aspect = 0.0F;
        glm::vec2 half{0.0F};
    };
    // The view for the transform as it stands.
    const View& CurrentView() const;
    mutable View lastView_;
    mutable Extents lastExtents_;
};

} // namespace engine
