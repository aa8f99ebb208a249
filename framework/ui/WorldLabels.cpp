/*
 * Adjusts world-space labels to the camera in LateUpdate: one component sets the scale, one the
 * rotation and one the position. They share no state and find the main camera in Start; without a
 * camera they leave the label as it is. The position work starts again from the resting place on
 * each update, projects the label to the screen, compares it with the area free of bars, and then
 * either moves the label or fades it.
 */
#include "framework/ui/WorldLabels.h"

#include "engine/camera/Camera.h"
#include "engine/core/MathUtil.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <limits>

namespace {

// How far a span must move to lie inside [low, high]; centred when it is longer.
float ShiftInto(float min, float max, float low, float high) {
    if (max - min > high - low) {
        // Sticks out equally on both sides: a span of 0 to 120 in a range of 10 to 90 moves by -10
        // to lie at -10 to 110, 20 over at each end.
        return (low + high - min - max) * 0.5F;
    }
    if (min < low) {
        return low - min;
    }
    // The span fits by now, so at most one end can be outside. A span of 85 to 95 against a high
    // of 90 moves by -5.
    return max > high ? high - max : 0.0F;
}

} // namespace

void MaintainCanvasScale::Start() {
    if (!mainCamera) {
        mainCamera = engine::Camera::main(world());
    }
}

void MaintainCanvasScale::LateUpdate() {
    const engine::Camera* camera = mainCamera.Get();
    if (!camera) {
        return;
    }
    // Proportional to the field of view: with defaultScale 0.01, 45 degrees gives 0.1 and 90
    // degrees gives 0.2.
    const float scale = camera->fieldOfView / 45.0F * defaultScale * 10.0F;
    transform().SetLocalScale(glm::vec3(1.0F) * scale);
}

void LookAtCamera::Start() {
    mainCamera = engine::Camera::main(world());
}

void LookAtCamera::LateUpdate() {
    const engine::Camera* camera = mainCamera.Get();
    if (!camera || TurnHolds(*camera)) {
        return;
    }
    engine::Transform& own = transform();
    // The target lies straight ahead of the label along the camera's forward direction, so the
    // label's own place on screen does not affect its rotation, and labels sharing a camera face
    // the same way.
    own.LookAt(own.position() + camera->transform().forward());
    const engine::Transform* parent = own.parent();
    // Recorded after LookAt so that localRotation holds the result. Taken before, it would differ
    // from the transform on the next update and force another turn.
    lastTurn_ = {camera->Id(),
                 camera->transform().worldVersion(),
                 parent ? parent->Owner().Id() : engine::ObjectId{},
                 parent ? parent->worldVersion() : 0,
                 own.localPosition(),
                 own.localRotation()};
}

// Ids are compared along with versions because a different camera or parent could carry the same
// version number. A fresh Turn holds a zero quaternion, which matches no real rotation, so the
// first update does turn the label.
bool LookAtCamera::TurnHolds(const engine::Camera& camera) const {
    const Turn& last = lastTurn_;
    const engine::Transform& own = transform();
    const engine::Transform* parent = own.parent();
    const engine::ObjectId parentId = parent ? parent->Owner().Id() : engine::ObjectId{};
    return last.camera == camera.Id() && last.cameraVersion == camera.transform().worldVersion() &&
           last.parent == parentId && (!parent || last.parentVersion == parent->worldVersion()) &&
           engine::SameBits(last.localPosition, own.localPosition()) &&
           engine::SameBits(last.localRotation, own.localRotation());
}

void KeepLabelInView::Awake() {
    // Taken once. Later changes to the local position are overwritten in LateUpdate, while
    // movement of the parent still carries the label along.
    anchor_ = transform().localPosition();
    if (!label) {
        label = sceneObject().GetComponent<engine::RectTransform>();
    }
}

void KeepLabelInView::Start() {
    if (!mainCamera) {
        mainCamera = engine::Camera::main(world());
    }
}

void KeepLabelInView::LateUpdate() {
    const engine::Camera* camera = mainCamera.Get();
    engine::RectTransform* rect = label.Get();
    if (!camera || !rect) {
        return;
    }
    // Undoes the previous nudge before anything is measured. Otherwise each shift would build on
    // the last, and the label could not return to its resting place.
    transform().SetLocalPosition(anchor_);
    const glm::vec3 centre = camera->WorldToScreenPoint(transform().position());
    if (centre.z <= 0.0F) {
        SetAlpha(0.0F);
        return;
    }
    const engine::Rect shown = ScreenRect(*camera, *rect);
    const engine::Rect safe = SafeArea(*camera);
    const glm::vec2 shift{ShiftInto(shown.x, shown.max().x, safe.x, safe.max().x),
                          ShiftInto(shown.y, shown.max().y, safe.y, safe.max().y)};
    const glm::vec2 screen = camera->pixelSize();
    // Each axis is judged alone: on a screen 1000 pixels wide with maxShift 0.12, a sideways shift
    // of 100 is carried out and one of 130 fades the label, which then stays at its anchor.
    if (std::abs(shift.x) > maxShift * screen.x || std::abs(shift.y) > maxShift * screen.y) {
        SetAlpha(0.0F);
        return;
    }
    SetAlpha(1.0F);
    if (shift != glm::vec2(0.0F)) {
        // Keeping centre.z moves the label at its existing depth, so only its place on screen
        // changes.
        transform().SetPosition(
            camera->ScreenToWorldPoint({centre.x + shift.x, centre.y + shift.y, centre.z}));
    }
}

// The margin comes from the width and serves all four sides. On a 1000 by 2000 screen with
// edgeMargin 0.015 it is 15; a bottom bar reaching up to 200 and a top bar reaching down to 1800
// leave 215 to 1785, a height of 1570. Inactive bars take no room.
engine::Rect KeepLabelInView::SafeArea(const engine::Camera& camera) const {
    const glm::vec2 screen = camera.pixelSize();
    const float margin = edgeMargin * screen.x;
    float bottom = margin;
    float top = screen.y - margin;
    for (const auto& element : bottomBar) {
        engine::RectTransform* bar = element.Get();
        if (bar && bar->sceneObject().activeInHierarchy()) {
            bottom = std::max(bottom, bar->WorldRect().max().y + margin);
        }
    }
    for (const auto& element : topBar) {
        engine::RectTransform* bar = element.Get();
        if (bar && bar->sceneObject().activeInHierarchy()) {
            top = std::min(top, bar->WorldRect().y - margin);
        }
    }
    // Bars that meet or overlap give a height of zero instead of a negative one, and ShiftInto
    // then centres the label on the bottom line.
    return {margin, bottom, screen.x - 2.0F * margin, std::max(top - bottom, 0.0F)};
}

// All the corners are projected because a turned label need not have its extremes at two fixed
// ones. The starting values are inverted so that the first corner replaces both.
engine::Rect KeepLabelInView::ScreenRect(const engine::Camera& camera, engine::RectTransform& rect) const {
    glm::vec2 low(std::numeric_limits<float>::max());
    glm::vec2 high(std::numeric_limits<float>::lowest());
    for (const glm::vec3& corner : rect.WorldCorners()) {
        const glm::vec2 point(camera.WorldToScreenPoint(corner));
        low = glm::min(low, point);
        high = glm::max(high, point);
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

void KeepLabelInView::SetAlpha(float alpha) {
    // The group is optional; without one the label keeps its opacity even where the code asks for
    // a fade.
    if (engine::CanvasGroup* group = canvasGroup.Get()) {
        group->alpha = alpha;
    }
}
