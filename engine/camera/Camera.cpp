/*
 * Finds the main camera and maps points between world, viewport and screen. World conversions meet
 * in ToViewport and FromViewport, which are each other's inverse and take the lens from
 * HalfExtents and the pose from CurrentView. Those two refill caches inside const methods,
 * comparing the inputs kept from the last call, so the public fields can be written directly
 * without telling the camera. The screen's size and aspect are asked for on each call and passed
 * down, and rays are built on the same viewport conversion.
 */
#include "engine/camera/Camera.h"

#include "engine/core/MathUtil.h"
#include "engine/core/World.h"
#include "engine/ui/Screen.h"

#include <cmath>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/matrix.hpp>

namespace engine {
namespace {

// Keeps a point on the camera's own plane from dividing by zero.
constexpr float kMinimumDepth = 1e-6F;

// The sign survives the clamp, so a point just behind the camera stays behind it: -1e-9 becomes
// -1e-6, while 0 counts as in front and becomes 1e-6.
float SafeDepth(float depth) {
    if (std::abs(depth) >= kMinimumDepth) {
        return depth;
    }
    return depth < 0.0F ? -kMinimumDepth : kMinimumDepth;
}

// The camera is written even when it turns out to be disabled or absent, so callers may use it
// only after a true result. The cheaper object and tag tests come before the component lookup.
bool IsLiveCamera(const SceneObject& object, Camera*& camera) {
    if (object.IsDestroyRequested() || !object.activeInHierarchy() ||
        !object.CompareTag(Camera::kMainCameraTag)) {
        return false;
    }
    camera = object.GetComponent<Camera>();
    return camera && camera->enabled();
}

} // namespace

// Scene order and then object order decide between several candidates.
Camera* Camera::main(const World& world) {
    Camera* found = nullptr;
    world.scenes().ForEachLoadedScene([&](const Scene& scene) {
        for (const auto& object : scene.objects()) {
            // The return leaves only this scene's visit; the scenes after it are still visited and
            // stop here at their first object.
            if (found) {
                return;
            }
            Camera* candidate = nullptr;
            if (object && IsLiveCamera(*object, candidate)) {
                found = candidate;
            }
        }
    });
    return found;
}

Camera* Camera::main() {
    const World* world = World::TryCurrent();
    return world ? main(*world) : nullptr;
}

glm::vec2 Camera::pixelSize() const {
    return Screen::Metrics(world()).size();
}

float Camera::aspect() const {
    return Screen::Metrics(world()).aspect();
}

glm::vec2 Camera::HalfExtents(float screenAspect) const {
    Extents& last = lastExtents_;
    if (last.orthographic != orthographic || !SameBits(last.fieldOfView, fieldOfView) ||
        !SameBits(last.orthographicSize, orthographicSize) || !SameBits(last.aspect, screenAspect)) {
        const float halfHeight = orthographic ? orthographicSize : std::tan(glm::radians(fieldOfView) * 0.5F);
        last = {orthographic,
                fieldOfView,
                orthographicSize,
                screenAspect,
                {halfHeight * screenAspect, halfHeight}};
    }
    return last.half;
}

// Left-handed, to match a camera looking along +Z; depth runs from -1 at the near plane to 1 at
// the far plane.
glm::mat4 Camera::projectionMatrix() const {
    if (orthographic) {
        const glm::vec2 half = HalfExtents(aspect());
        return glm::orthoLH_NO(-half.x, half.x, -half.y, half.y, nearClipPlane, farClipPlane);
    }
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

// Labels and taps map points through the camera many times a frame, and it seldom moves between them;
// the transform's version says without working out its world position and rotation again.
const Camera::View& Camera::CurrentView() const {
    View& last = lastView_;
    const std::uint64_t version = transform().worldVersion();
    if (last.worldVersion == version) {
        return last;
    }
    const glm::vec3 position = transform().position();
    const glm::quat rotation = transform().rotation();
    // A new version need not mean a new pose, so the inverse is worked out again only when
    // position or rotation differ. The cached rotation starts as all zeros, which no unit rotation
    // equals, so the first real pose fills the matrices.
    if (!SameBits(last.position, position) || !SameBits(last.rotation, rotation)) {
        last.position = position;
        last.rotation = rotation;
        last.cameraToWorld = glm::translate(glm::mat4(1.0F), position) * glm::mat4_cast(rotation);
        last.worldToCamera = glm::inverse(last.cameraToWorld);
    }
    // Stored even when the pose was the same, so that the next call returns at the first test.
    last.worldVersion = version;
    return last;
}

glm::mat4 Camera::cameraToWorldMatrix() const {
    return CurrentView().cameraToWorld;
}

glm::mat4 Camera::worldToCameraMatrix() const {
    return CurrentView().worldToCamera;
}

glm::mat4 Camera::viewProjectionMatrix() const {
    // The right-hand matrix applies first: world to camera, then projection.
    return projectionMatrix() * worldToCameraMatrix();
}

// With a 90 degree view on a square screen the half extents are 1, so a point 1 to the right and 2
// ahead gives 1 / 2 = 0.5, then 0.5 * 0.5 + 0.5 = 0.75 across. The z returned is the unclamped
// distance; when it is negative the point lies behind a perspective camera and its x and y come
// out mirrored.
glm::vec3 Camera::ToViewport(const glm::vec3& position, float screenAspect) const {
    const glm::vec3 local(CurrentView().worldToCamera * glm::vec4(position, 1.0F));
    const glm::vec2 half = HalfExtents(screenAspect);
    const float scale = orthographic ? 1.0F : SafeDepth(local.z);
    const glm::vec2 ndc{local.x / (half.x * scale), local.y / (half.y * scale)};
    return {ndc.x * 0.5F + 0.5F, ndc.y * 0.5F + 0.5F, local.z};
}

// Runs the steps of ToViewport backwards: 0.75 across at depth 2 becomes 0.5, then 0.5 * 2 = 1 to
// the right. Nothing is divided by depth, so it needs no clamp.
glm::vec3 Camera::FromViewport(const glm::vec3& viewportPoint, float screenAspect) const {
    const glm::vec2 ndc{viewportPoint.x * 2.0F - 1.0F, viewportPoint.y * 2.0F - 1.0F};
    const glm::vec2 half = HalfExtents(screenAspect);
    const float depth = viewportPoint.z;
    const float scale = orthographic ? 1.0F : depth;
    const glm::vec4 local{ndc.x * half.x * scale, ndc.y * half.y * scale, depth, 1.0F};
    return glm::vec3(CurrentView().cameraToWorld * local);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& position) const {
    return ToViewport(position, aspect());
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewportPoint) const {
    return FromViewport(viewportPoint, aspect());
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& screenPoint) const {
    const glm::vec2 size = pixelSize();
    return {screenPoint.x / size.x, screenPoint.y / size.y, screenPoint.z};
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& viewportPoint) const {
    const glm::vec2 size = pixelSize();
    return {viewportPoint.x * size.x, viewportPoint.y * size.y, viewportPoint.z};
}

// One look at the screen for both steps.
glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& position) const {
    const ScreenMetrics& screen = Screen::Metrics(world());
    const glm::vec3 viewport = ToViewport(position, screen.aspect());
    const glm::vec2 size = screen.size();
    return {viewport.x * size.x, viewport.y * size.y, viewport.z};
}

// Under perspective a z of 0 gives the camera's own position for every pixel, so a tap needs a
// real distance here or a ray instead.
glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screenPoint) const {
    const ScreenMetrics& screen = Screen::Metrics(world());
    const glm::vec2 size = screen.size();
    return FromViewport({screenPoint.x / size.x, screenPoint.y / size.y, screenPoint.z}, screen.aspect());
}

// Orthographic rays all run parallel to forward. Perspective rays fan out from the camera's
// position, which takes a nearClipPlane other than 0: at 0 the origin and the position coincide
// and leave no direction.
Ray Camera::ViewportPointToRay(const glm::vec2& viewportPoint) const {
    const glm::vec3 origin = ViewportToWorldPoint({viewportPoint, nearClipPlane});
    if (orthographic) {
        return {origin, transform().forward()};
    }
    return {origin, glm::normalize(origin - transform().position())};
}

Ray Camera::ScreenPointToRay(const glm::vec2& screenPoint) const {
    // The 0 only fills the z slot; the ray takes its depth from the near plane.
    const glm::vec3 viewport = ScreenToViewportPoint({screenPoint, 0.0F});
    return ViewportPointToRay({viewport.x, viewport.y});
}

} // namespace engine
