/*
 * Implements the shared helpers for compact number text, tweened following of a target, and an
 * object's rectangle on screen. MoveTo and RotateTo capture the starting pose and hand a small
 * step function to FollowTarget, which drives it from 0 to 1. The two Format overloads use the
 * same thresholds but differ in rounding. Code that runs later, inside tweens, holds Refs instead
 * of plain references, since the objects may be destroyed in the meantime.
 */
#include "framework/util/ExtensionMethods.h"

#include "engine/camera/Camera.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"
#include "framework/util/DecimalText.h"

#include <algorithm>
#include <cstdlib>
#include <glm/gtc/quaternion.hpp>
#include <limits>

namespace {

// Read on each call, so a change of culture shows in the next number formatted.
char Separator() {
    return engine::World::Current().culture().decimalSeparator;
}

// One plain number from 0 to 1 with the default curve, inside a sequence that dies with the moved
// object; apply(transform, target, t) runs on every step while both objects exist.
template <class Apply>
engine::SequenceHandle FollowTarget(engine::Transform& transform, const engine::Transform& target, float time,
                                    Apply apply) {
    // The step function outlives this call, so it captures Refs to the owners; the transform
    // references themselves could dangle by the time it runs.
    const engine::Ref<engine::SceneObject> moved(transform.Owner());
    const engine::Ref<engine::SceneObject> goal(target.Owner());
    engine::TweenHandle progress = engine::Tween::To(
        [] { return 0.0F; },
        [moved, goal, apply](float t) {
            engine::SceneObject* movedObject = moved.Get();
            const engine::SceneObject* goalObject = goal.Get();
            // If either object is gone the step does nothing, which leaves a surviving transform
            // where the last step put it.
            if (movedObject && goalObject) {
                // The clamp keeps a curve that leaves the 0 to 1 range from carrying the transform
                // past its target.
                apply(movedObject->transform(), goalObject->transform(), std::clamp(t, 0.0F, 1.0F));
            }
        },
        1.0F, time);
    return engine::Tween::Sequence().Append(progress).SetTarget(transform.Owner());
}

// Normalized linear blend along the shorter arc.
glm::quat BlendRotation(const glm::quat& from, const glm::quat& to, float t) {
    // A quaternion and its negative are the same rotation; a negative dot product means this sign
    // would lead the long way round, so the other is used.
    const glm::quat aligned = glm::dot(from, to) < 0.0F ? -to : to;
    // A blend of unit quaternions is shorter than one unit: halfway between two with a dot product
    // of 0 the length is about 0.71. Normalizing makes it a rotation again.
    return glm::normalize(from * (1.0F - t) + aligned * t);
}

} // namespace

engine::TweenHandle ExtensionMethods::ScaleAndDestroy(engine::SceneObject& object, float scale,
                                                      float seconds) {
    const engine::Ref<engine::SceneObject> self(object);
    return engine::Tween::Scale(object.transform(), scale, seconds)
        .OnComplete([self] {
            // Checked again on completion, since the captured Ref may have gone empty by then.
            if (engine::SceneObject* going = self.Get()) {
                going->world().Destroy(*going);
            }
        })
        .SetLink(object);
}

engine::SequenceHandle ExtensionMethods::MoveTo(engine::Transform& transform, const engine::Transform& target,
                                                float time) {
    const glm::vec3 start = transform.position();
    return FollowTarget(transform, target, time,
                        [start](engine::Transform& moved, const engine::Transform& goal, float t) {
                            // Measured from the fixed start, not from the current position. From 0
                            // towards 10, t = 0.5 gives 5; if the target then moves to 20, t =
                            // 0.75 gives 15. Anything else that moves the transform meanwhile is
                            // overwritten.
                            moved.SetPosition(start + t * (goal.position() - start));
                        });
}

engine::SequenceHandle ExtensionMethods::RotateTo(engine::Transform& transform,
                                                  const engine::Transform& target, float time) {
    const glm::quat start = transform.rotation();
    return FollowTarget(transform, target, time,
                        [start](engine::Transform& moved, const engine::Transform& goal, float t) {
                            moved.SetRotation(BlendRotation(start, goal.rotation(), t));
                        });
}

// The unit is chosen by magnitude, so negative amounts shorten too: -2,500,000 gives -2.5M. 12,345
// gives 12.3K and 10,000 gives 10K, as a zero decimal is dropped. Below 10,000 the number is
// rounded to a whole one.
std::string ExtensionMethods::Format(float number) {
    const float magnitude = std::abs(number);
    const DecimalText oneDecimal{1, false, Separator()};
    if (magnitude >= 1'000'000'000.0F) {
        return oneDecimal.Print(number / 1'000'000'000.0F) + "B";
    }
    if (magnitude >= 1'000'000.0F) {
        return oneDecimal.Print(number / 1'000'000.0F) + "M";
    }
    if (magnitude >= 10'000.0F) {
        return oneDecimal.Print(number / 1'000.0F) + "K";
    }
    return DecimalText{0, false, Separator()}.Print(number);
}

std::string ExtensionMethods::Format(int number) {
    // Widened before taking the absolute value, because the magnitude of the lowest int,
    // 2,147,483,648, does not fit in an int.
    const long long magnitude = std::llabs(static_cast<long long>(number));
    if (magnitude >= 1'000'000'000LL) {
        return std::to_string(number / 1'000'000'000) + "B";
    }
    if (magnitude >= 1'000'000LL) {
        return std::to_string(number / 1'000'000) + "M";
    }
    if (magnitude >= 10'000LL) {
        // Integer division cuts towards zero: 12,999 gives 12K and -12,999 gives -12K.
        return std::to_string(number / 1'000) + "K";
    }
    return std::to_string(number);
}

// Projects the eight corners of the renderer's world bounds and takes the box around them. The
// bounds are aligned to the world axes, so for a turned object the result can be larger than its
// visible outline.
engine::Rect ExtensionMethods::GetRect(const engine::Canvas& canvas, const engine::SceneObject& go) {
    const engine::Camera* camera = canvas.worldCamera.Get();
    if (!camera) {
        camera = engine::Camera::main(canvas.world());
    }
    const auto* renderer = go.GetComponent<engine::MeshRenderer>();
    if (!camera || !renderer || !canvas.sceneObject().GetComponent<engine::RectTransform>()) {
        return {};
    }
    const engine::Bounds bounds = renderer->worldBounds();
    glm::vec2 low{std::numeric_limits<float>::max()};
    glm::vec2 high{std::numeric_limits<float>::lowest()};
    for (int corner = 0; corner < 8; ++corner) {
        // The three bits of corner choose the side on x, y and z: corner 5 is binary 101 and gives
        // (1, -1, 1).
        const glm::vec3 sign{(corner & 1) ? 1.0F : -1.0F, (corner & 2) ? 1.0F : -1.0F,
                             (corner & 4) ? 1.0F : -1.0F};
        const glm::vec2 screen{camera->WorldToScreenPoint(bounds.center + sign * bounds.extents)};
        low = glm::min(low, screen);
        high = glm::max(high, screen);
    }
    // Moves the origin from the screen's corner to the canvas centre: with a canvas 1000 wide,
    // screen x 600 becomes 100.
    const glm::vec2 half = canvas.size() * 0.5F;
    return {low.x - half.x, low.y - half.y, high.x - low.x, high.y - low.y};
}
