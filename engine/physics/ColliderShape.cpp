/*
 * Tests points and rays against boxes, spheres and capsules by direct formulas. Both public
 * functions first turn their input into the shape's own frame, where it is centred at the origin
 * and unrotated, and then branch on the kind. RaycastShape turns only the normal back, because
 * rotating and moving leave the distance unchanged.
 */
#include "engine/physics/ColliderShape.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>

namespace engine {
namespace {

// Compared with a single direction component in RayBox, but with a squared length in RayCapsule.
constexpr float kParallel = 1e-12F;

// The nearer crossing of a ray with a sphere, if it is ahead.
std::optional<float> RaySphere(const glm::vec3& origin, const glm::vec3& direction, const glm::vec3& centre,
                               float radius) {
    const glm::vec3 offset = origin - centre;
    const float b = glm::dot(offset, direction);
    const float c = glm::dot(offset, offset) - radius * radius;
    // With a unit direction the quadratic's leading factor is 1. From 3 units in front of a sphere
    // of radius 1, b is -3, c is 8 and the discriminant 1, so the near crossing is at 3 - 1 = 2.
    const float discriminant = b * b - c;
    if (discriminant < 0.0F) {
        return std::nullopt;
    }
    const float t = -b - std::sqrt(discriminant);
    // A negative near root means that the origin is inside the sphere or already past it.
    return t >= 0.0F ? std::optional<float>(t) : std::nullopt;
}

std::optional<ShapeRayHit> RayBox(const glm::vec3& half, const glm::vec3& origin,
                                  const glm::vec3& direction) {
    // Each axis bounds the ray between two faces; the ray is in the box from the last entry to the
    // first exit. With half extents 1, an origin at x = -3 and direction +x, enter is 2, leave is
    // 4 and the normal is -x.
    float enter = -std::numeric_limits<float>::infinity();
    float leave = std::numeric_limits<float>::infinity();
    int enterAxis = 0;
    for (int axis = 0; axis < 3; ++axis) {
        // A ray along the faces never crosses them: it either misses outright or this axis sets no
        // bound. Dividing by the tiny component would give useless distances.
        if (std::abs(direction[axis]) < kParallel) {
            if (std::abs(origin[axis]) > half[axis]) {
                return std::nullopt;
            }
            continue;
        }
        float near = (-half[axis] - origin[axis]) / direction[axis];
        float far = (half[axis] - origin[axis]) / direction[axis];
        if (near > far) {
            std::swap(near, far);
        }
        if (near > enter) {
            enter = near;
            enterAxis = axis;
        }
        leave = std::min(leave, far);
    }
    if (enter > leave || enter < 0.0F) {
        return std::nullopt;
    }
    ShapeRayHit hit;
    hit.distance = enter;
    hit.normal[enterAxis] = direction[enterAxis] > 0.0F ? -1.0F : 1.0F;
    return hit;
}

std::optional<ShapeRayHit> RayCapsule(const ColliderShape& shape, const glm::vec3& origin,
                                      const glm::vec3& direction) {
    const int axis = std::clamp(shape.axis, 0, 2);
    std::optional<float> best;
    // The straight part: the ray across the circle of the two other axes.
    glm::vec3 flatOrigin = origin;
    glm::vec3 flatDirection = direction;
    flatOrigin[axis] = 0.0F;
    flatDirection[axis] = 0.0F;
    // The flat direction is not normalised, so this factor stays in the quadratic and t remains a
    // distance along the full ray.
    const float a = glm::dot(flatDirection, flatDirection);
    if (a > kParallel) {
        const float b = glm::dot(flatOrigin, flatDirection);
        const float c = glm::dot(flatOrigin, flatOrigin) - shape.radius * shape.radius;
        const float discriminant = b * b - a * c;
        if (discriminant >= 0.0F) {
            const float t = (-b - std::sqrt(discriminant)) / a;
            const float along = origin[axis] + t * direction[axis];
            // The formula describes an endless cylinder; crossings beyond the straight part are
            // left to the caps.
            if (t >= 0.0F && std::abs(along) <= shape.halfHeight) {
                best = t;
            }
        }
    }
    // Whole spheres are tested, although half of each lies within the straight part. A ray from
    // outside meets the side before that hidden half, so the smallest distance is still right.
    for (const float end : {-shape.halfHeight, shape.halfHeight}) {
        glm::vec3 cap{0.0F};
        cap[axis] = end;
        const auto t = RaySphere(origin, direction, cap, shape.radius);
        if (t && (!best || *t < *best)) {
            best = t;
        }
    }
    if (!best) {
        return std::nullopt;
    }
    const glm::vec3 point = origin + direction * *best;
    glm::vec3 spine{0.0F};
    // The nearest point of the middle segment: beside the straight part the normal is
    // perpendicular to the axis, on a cap it points away from the cap's centre.
    spine[axis] = std::clamp(point[axis], -shape.halfHeight, shape.halfHeight);
    ShapeRayHit hit;
    hit.distance = *best;
    hit.normal = glm::normalize(point - spine);
    return hit;
}

} // namespace

bool ShapeContainsPoint(const ColliderShape& shape, const glm::vec3& centre, const glm::quat& rotation,
                        const glm::vec3& point) {
    const glm::vec3 local = glm::inverse(rotation) * (point - centre);
    switch (shape.kind) {
    case ColliderKind::Box:
        return std::abs(local.x) <= shape.halfExtents.x && std::abs(local.y) <= shape.halfExtents.y &&
               std::abs(local.z) <= shape.halfExtents.z;
    case ColliderKind::Sphere:
        return glm::dot(local, local) <= shape.radius * shape.radius;
    case ColliderKind::Capsule: {
        glm::vec3 nearest{0.0F};
        const int axis = std::clamp(shape.axis, 0, 2);
        nearest[axis] = std::clamp(local[axis], -shape.halfHeight, shape.halfHeight);
        const glm::vec3 offset = local - nearest;
        return glm::dot(offset, offset) <= shape.radius * shape.radius;
    }
    }
    return false;
}

std::optional<ShapeRayHit> RaycastShape(const ColliderShape& shape, const glm::vec3& centre,
                                        const glm::quat& rotation, const glm::vec3& origin,
                                        const glm::vec3& direction, float maxDistance) {
    // Written as a negation so that a NaN radius is refused along with zero and negative ones.
    if (shape.kind != ColliderKind::Box && !(shape.radius > 0.0F)) {
        return std::nullopt;
    }
    const glm::quat inverse = glm::inverse(rotation);
    const glm::vec3 localOrigin = inverse * (origin - centre);
    const glm::vec3 localDirection = inverse * direction;
    std::optional<ShapeRayHit> hit;
    switch (shape.kind) {
    case ColliderKind::Box:
        hit = RayBox(shape.halfExtents, localOrigin, localDirection);
        break;
    case ColliderKind::Sphere:
        if (const auto t = RaySphere(localOrigin, localDirection, glm::vec3(0.0F), shape.radius)) {
            hit = ShapeRayHit{*t, glm::normalize(localOrigin + localDirection * *t)};
        }
        break;
    case ColliderKind::Capsule:
        hit = RayCapsule(shape, localOrigin, localDirection);
        break;
    }
    if (!hit || hit->distance > maxDistance) {
        return std::nullopt;
    }
    hit->normal = rotation * hit->normal;
    return hit;
}

} // namespace engine
