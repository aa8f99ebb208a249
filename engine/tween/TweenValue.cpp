/*
 * Reads, resolves and writes the values a tween animates, with each value travelling as a packed
 * vec4. CaptureStart, CaptureFrom or SetStartValue fixes the start; after that ApplyAt computes
 * the value for a loop and fraction through Interpolate and hands it to Write. CaptureStart also
 * turns a relative or Euler end into the form Interpolate expects, so it has to run before ApplyAt
 * steps a node that has such an end. The functions share the node's start, end and extras flags,
 * and a false result means that the animated object is gone or the request does not fit the
 * interpolation.
 */
#include "engine/tween/TweenValue.h"

#include "engine/core/MathUtil.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

#include <cmath>
#include <glm/common.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine::tweening {
namespace {

glm::quat ToQuat(const glm::vec4& packed) {
    return TweenValueTraits<glm::quat>::Unpack(packed);
}

glm::vec4 Pack(const glm::quat& rotation) {
    return TweenValueTraits<glm::quat>::Pack(rotation);
}

glm::vec4 PackEuler(const glm::quat& rotation) {
    return {QuatToEulerDegrees(rotation), 0.0F};
}

// Looks the object up by id on each call, so a destroyed one shows up as null, which callers turn
// into a false result. The cast is unchecked: a node with a transform property must carry the id
// of a SceneObject.
SceneObject* Subject(const TweenNode& node) {
    return static_cast<SceneObject*>(ResolveObject(node.subject));
}

// A single-axis tween keeps its component in x, whichever axis it is: with axis 1, the vector (4,
// 7, 9) packs to (7, 0, 0, 0). MergeVector relies on the same layout.
glm::vec4 PackVector(const glm::vec3& vector, std::int8_t axis) {
    return axis == kAllAxes ? glm::vec4(vector, 0.0F) : glm::vec4(vector[axis], 0.0F, 0.0F, 0.0F);
}

// For a single axis, the other two components come from the transform as it is now, so separate
// tweens can drive x and y of one object without overwriting each other.
glm::vec3 MergeVector(glm::vec3 current, const glm::vec4& value, std::int8_t axis) {
    if (axis == kAllAxes) {
        return glm::vec3(value);
    }
    current[axis] = value.x;
    return current;
}

bool Write(TweenNode& node, const glm::vec4& value) {
    if (node.property == Property::None) {
        return true;
    }
    if (node.property == Property::Value) {
        node.setter(value);
        return true;
    }
    SceneObject* object = Subject(node);
    if (!object) {
        return false;
    }
    Transform& transform = object->transform();
    switch (node.property) {
    case Property::Position:
        transform.SetPosition(MergeVector(transform.position(), value, node.axis));
        break;
    case Property::LocalPosition:
        transform.SetLocalPosition(MergeVector(transform.localPosition(), value, node.axis));
        break;
    case Property::Scale:
        transform.SetLocalScale(MergeVector(transform.localScale(), value, node.axis));
        break;
    case Property::Rotation:
        transform.SetRotation(ToQuat(value));
        break;
    case Property::LocalRotation:
        transform.SetLocalRotation(ToQuat(value));
        break;
    case Property::None:
    case Property::Value:
        break;
    }
    return true;
}

bool IsRotation(const TweenNode& node) {
    return node.property == Property::Rotation || node.property == Property::LocalRotation;
}

// Each segment runs from the previous point's offset, the first one from zero, and is eased on its
// own. With ends at 0.25 and 1, fraction 0.4 lies (0.4 - 0.25) / 0.75 = 0.2 into the second
// segment.
glm::vec4 PathOffset(const std::vector<PathPoint>& path, Ease ease, float fraction) {
    glm::vec4 from(0.0F);
    float segmentStart = 0.0F;
    for (const PathPoint& point : path) {
        // The strict comparison skips a segment of zero length, which would otherwise divide by
        // zero, and lets a fraction at or past the last end return the last offset exactly.
        if (fraction < point.end) {
            const float local = (fraction - segmentStart) / (point.end - segmentStart);
            return glm::mix(from, point.offset, EvaluateEase(ease, local));
        }
        from = point.offset;
        segmentStart = point.end;
    }
    return from;
}

// Slerp covers only the arc from start to end, so later incremental loops extend the same rotation
// by angle instead. With 90 degrees between start and end, two turns and eased 0.5 give 90 * 2.5 =
// 225 degrees from start.
glm::quat SlerpWithTurns(const glm::quat& start, const glm::quat& end, std::int64_t turns, float eased) {
    if (turns == 0) {
        return glm::slerp(start, end, eased);
    }
    glm::quat delta = glm::inverse(start) * end;
    // A quaternion and its negation are the same rotation; a non-negative w picks the one of at
    // most 180 degrees, the shorter way round.
    if (delta.w < 0.0F) {
        delta = -delta;
    }
    const float angle = glm::angle(delta);
    // A rotation this small has no dependable axis to continue around.
    if (angle < 1e-6F) {
        return start;
    }
    return start * glm::angleAxis(angle * (static_cast<float>(turns) + eased), glm::axis(delta));
}

glm::vec4 Interpolate(const TweenNode& node, std::int64_t loop, float fraction) {
    const std::int64_t increments = node.loopType == LoopType::Incremental ? loop : 0;
    const float steps = static_cast<float>(increments);
    switch (node.interpolation) {
    case Interpolation::Lerp:
        return LerpAt(node, loop, fraction);
    case Interpolation::Slerp:
        return Pack(SlerpWithTurns(ToQuat(node.start), ToQuat(node.end), increments,
                                   EvaluateEase(node.ease, fraction)));
    // Blending the angles before building the quaternion keeps whole turns: from 0 to 1800
    // degrees, the halfway value is 900, not a shortest arc.
    case Interpolation::EulerLerp: {
        const glm::vec4 euler = glm::mix(node.start, node.end, EvaluateEase(node.ease, fraction)) +
                                (node.end - node.start) * steps;
        return Pack(EulerDegreesToQuat(glm::vec3(euler)));
    }
    case Interpolation::LocalAxisAdd: {
        const float amount = EvaluateEase(node.ease, fraction) + steps;
        // Multiplying on the right turns about the object's own axes, on the left, as in
        // WorldAxisAdd, about the fixed ones. The angles are scaled before conversion, so 90
        // degrees at amount 2.5 becomes 225.
        return Pack(ToQuat(node.start) * EulerDegreesToQuat(glm::vec3(node.end) * amount));
    }
    case Interpolation::WorldAxisAdd: {
        const float amount = EvaluateEase(node.ease, fraction) + steps;
        return Pack(EulerDegreesToQuat(glm::vec3(node.end) * amount) * ToQuat(node.start));
    }
    case Interpolation::Path: {
        const glm::vec4 offset = PathOffset(node.extras->path, node.ease, fraction);
        if (IsRotation(node)) {
            return Pack(ToQuat(node.start) * EulerDegreesToQuat(glm::vec3(offset)));
        }
        return node.start + offset;
    }
    case Interpolation::Jump: {
        const float eased = EvaluateEase(node.ease, fraction);
        glm::vec4 position = glm::mix(node.start, node.end, eased) + (node.end - node.start) * steps;
        // The arc follows the eased fraction, so height and travel stay in step. It is added on
        // top of the straight path and is zero at both ends, which lets the tween land exactly on
        // its end.
        position.y += node.extras->jumpPower * JumpArc(eased, node.extras->jumpCount);
        return position;
    }
    }
    return node.end;
}

} // namespace

// On false, value is left untouched. A value tween without a getter reports its stored start.
bool ReadCurrent(const TweenNode& node, glm::vec4& value) {
    switch (node.property) {
    case Property::None:
        value = glm::vec4(0.0F);
        return true;
    case Property::Value:
        value = node.extras->getter ? node.extras->getter() : node.start;
        return true;
    default:
        break;
    }
    const SceneObject* object = Subject(node);
    if (!object) {
        return false;
    }
    const Transform& transform = object->transform();
    switch (node.property) {
    case Property::Position:
        value = PackVector(transform.position(), node.axis);
        break;
    case Property::LocalPosition:
        value = PackVector(transform.localPosition(), node.axis);
        break;
    case Property::Scale:
        value = PackVector(transform.localScale(), node.axis);
        break;
    case Property::Rotation:
        value = Pack(transform.rotation());
        break;
    case Property::LocalRotation:
        value = Pack(transform.localRotation());
        break;
    case Property::None:
    case Property::Value:
        break;
    }
    return true;
}

// A start that is already captured is kept, and only the end is resolved against it. Axis-add and
// path tweens keep their end or offsets as they are, since Interpolate applies those on top of the
// start.
bool CaptureStart(TweenNode& node) {
    if (node.property == Property::None) {
        return true;
    }
    if (!node.extras->startCaptured) {
        glm::vec4 current;
        if (!ReadCurrent(node, current)) {
            return false;
        }
        node.start = node.interpolation == Interpolation::EulerLerp ? PackEuler(ToQuat(current)) : current;
        node.extras->startCaptured = true;
    }
    // A relative Euler end is added angle by angle: a start of z 30 and an end of z 90 give z 120.
    // A relative quaternion end is instead composed onto the start, about its local axes.
    if (node.interpolation == Interpolation::Slerp && node.extras->endIsEuler) {
        const glm::vec3 euler = node.extras->relative
                                    ? QuatToEulerDegrees(ToQuat(node.start)) + glm::vec3(node.end)
                                    : glm::vec3(node.end);
        node.end = Pack(EulerDegreesToQuat(euler));
    } else if (node.extras->relative && node.interpolation == Interpolation::Slerp) {
        node.end = Pack(ToQuat(node.start) * ToQuat(node.end));
    } else if (node.extras->relative &&
               (node.interpolation == Interpolation::Lerp || node.interpolation == Interpolation::EulerLerp ||
                node.interpolation == Interpolation::Jump)) {
        node.end = node.start + node.end;
    }
    // Clearing the flags makes the end absolute for good; a second call would otherwise add the
    // start to it again.
    node.extras->endIsEuler = false;
    node.extras->relative = false;
    return true;
}

// Swaps the roles: the current value becomes the end, and the given end becomes the start. With a
// current value of 10 and an end of 3, the tween runs from 3 to 10, or from 13 to 10 when
// relative.
bool CaptureFrom(TweenNode& node, bool relative) {
    glm::vec4 current;
    if (!ReadCurrent(node, current)) {
        return false;
    }
    switch (node.interpolation) {
    case Interpolation::Lerp:
        node.start = relative ? current + node.end : node.end;
        node.end = current;
        break;
    case Interpolation::Slerp: {
        const glm::quat now = ToQuat(current);
        glm::quat from;
        if (node.extras->endIsEuler) {
            from = EulerDegreesToQuat(relative ? QuatToEulerDegrees(now) + glm::vec3(node.end)
                                               : glm::vec3(node.end));
        } else {
            from = relative ? now * ToQuat(node.end) : ToQuat(node.end);
        }
        node.start = Pack(from);
        node.end = current;
        break;
    }
    case Interpolation::EulerLerp: {
        const glm::vec4 now = PackEuler(ToQuat(current));
        node.start = relative ? now + node.end : node.end;
        node.end = now;
        break;
    }
    // The remaining interpolations hold offsets or an arc rather than two plain endpoints, so they
    // are refused with the node unchanged.
    default:
        return false;
    }
    node.extras->endIsEuler = false;
    node.extras->relative = false;
    node.extras->startCaptured = true;
    // Shows the start value at once instead of waiting for the first step.
    return Write(node, Interpolate(node, 0, 0.0F));
}

// Leaves the relative and endIsEuler flags alone, so a later CaptureStart resolves the end against
// the start given here.
bool SetStartValue(TweenNode& node, ValueKind kind, const glm::vec4& value) {
    switch (node.interpolation) {
    case Interpolation::Lerp:
        if (kind != node.valueKind) {
            return false;
        }
        node.start = value;
        break;
    case Interpolation::Slerp:
        if (kind != ValueKind::Quat && kind != ValueKind::Vec3) {
            return false;
        }
        node.start = kind == ValueKind::Quat ? value : Pack(EulerDegreesToQuat(glm::vec3(value)));
        break;
    case Interpolation::EulerLerp:
        if (kind != ValueKind::Quat && kind != ValueKind::Vec3) {
            return false;
        }
        node.start = kind == ValueKind::Vec3 ? value : PackEuler(ToQuat(value));
        break;
    default:
        return false;
    }
    node.extras->startCaptured = true;
    return Write(node, Interpolate(node, 0, 0.0F));
}

bool ApplyAt(TweenNode& node, std::int64_t loop, float fraction) {
    return Write(node, Interpolate(node, loop, fraction));
}

// Height of the arc from 0 to 1. With two jumps, fraction 0.125 is a quarter into the first one:
// half is 0.5 and OutQuad gives 0.75. Fractions outside 0 to 1, as an overshooting ease produces,
// stay on the ground.
float JumpArc(float fraction, int jumps) {
    if (fraction <= 0.0F || fraction >= 1.0F || jumps <= 0) {
        return 0.0F;
    }
    const float along = fraction * static_cast<float>(jumps);
    const float within = along - std::floor(along);
    // Up with OutQuad to the apex at mid-jump, then the same curve mirrored back down.
    const float half = within < 0.5F ? within * 2.0F : (1.0F - within) * 2.0F;
    return EvaluateEase(Ease::OutQuad, half);
}

} // namespace engine::tweening
