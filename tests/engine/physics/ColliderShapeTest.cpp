/*
 * Tests the exact geometry of single shapes, with no world or scene involved. A table of rays is
 * run through RaycastShape for spheres, boxes and capsules placed at the origin, each with its own
 * rotation. Where a ray hits, the same ray is cast again slightly too short, to prove that the
 * distance limit holds. Point containment is checked separately, on and just outside the surfaces.
 */
#include "engine/physics/ColliderShape.h"
#include "engine/core/MathUtil.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using engine::ColliderKind;
using engine::ColliderShape;

// Takes half extents, so Box({1, 2, 3}) is 2 by 4 by 6 units.
ColliderShape Box(const glm::vec3& half) {
    ColliderShape shape;
    shape.kind = ColliderKind::Box;
    shape.halfExtents = half;
    return shape;
}

ColliderShape Sphere(float radius) {
    ColliderShape shape;
    shape.kind = ColliderKind::Sphere;
    shape.radius = radius;
    return shape;
}

// Upright: straight from y = -1 to 1, radius 0.5.
ColliderShape Capsule() {
    ColliderShape shape;
    shape.kind = ColliderKind::Capsule;
    shape.radius = 0.5F;
    // Leaves out the caps: with the radius added, the capsule ends at y = -1.5 and 1.5.
    shape.halfHeight = 1.0F;
    shape.axis = 1;
    return shape;
}

struct RayCase {
    const char* name;
    ColliderShape shape;
    glm::vec3 turnDegrees;
    glm::vec3 origin;
    glm::vec3 direction;
    bool hits;
    // Not looked at when hits is false.
    float distance;
    // Zero means that the normal is not checked, as at an edge, where no single normal is right.
    glm::vec3 normal;
};

// In BoxTurnedToItsCorner, 45 degrees about y bring an edge to x = -sqrt(2), hence 5 - sqrt(2).
// BoxTurnedFace swaps the half extents 1 and 2, so the face lies at x = -2 and the distance is 3.
// CapsuleRoundedEnd passes 0.4 above the cap's centre at y = 1: sqrt(0.25 - 0.16) = 0.3, so the
// hit is at x = -0.3, the distance 4.7 and the normal (-0.3, 0.4) / 0.5 = (-0.6, 0.8).
const RayCase kRayCases[] = {
    {"SphereFront", Sphere(1.0F), {}, {0, 0, -5}, {0, 0, 1}, true, 4.0F, {0, 0, -1}},
    {"SphereGrazedPast", Sphere(1.0F), {}, {0, 1.01F, -5}, {0, 0, 1}, false, 0.0F, {}},
    {"SphereBehind", Sphere(1.0F), {}, {0, 0, 5}, {0, 0, 1}, false, 0.0F, {}},
    {"BoxSide", Box({1, 2, 3}), {}, {-5, 0, 0}, {1, 0, 0}, true, 4.0F, {-1, 0, 0}},
    {"BoxTop", Box({1, 2, 3}), {}, {0, 10, 0}, {0, -1, 0}, true, 8.0F, {0, 1, 0}},
    {"BoxTurnedToItsCorner",
     Box({1, 1, 1}),
     {0, 45, 0},
     {-5, 0, 0},
     {1, 0, 0},
     true,
     5.0F - std::sqrt(2.0F),
     {}},
    {"BoxTurnedFace", Box({1, 1, 2}), {0, 90, 0}, {-5, 0, 0}, {1, 0, 0}, true, 3.0F, {-1, 0, 0}},
    {"BoxMissedAlongAFace", Box({1, 1, 1}), {}, {-5, 1.5F, 0}, {1, 0, 0}, false, 0.0F, {}},
    {"CapsuleCapFromAbove", Capsule(), {}, {0, 5, 0}, {0, -1, 0}, true, 3.5F, {0, 1, 0}},
    {"CapsuleStraightPart", Capsule(), {}, {-5, 0.5F, 0}, {1, 0, 0}, true, 4.5F, {-1, 0, 0}},
    {"CapsuleRoundedEnd", Capsule(), {}, {-5, 1.4F, 0}, {1, 0, 0}, true, 4.7F, {-0.6F, 0.8F, 0}},
    {"CapsulePastTheEnd", Capsule(), {}, {-5, 1.6F, 0}, {1, 0, 0}, false, 0.0F, {}},
    {"CapsuleLyingDown", Capsule(), {90, 0, 0}, {0, 0, -5}, {0, 0, 1}, true, 3.5F, {0, 0, -1}},
};

class ShapeRaycast : public ::testing::TestWithParam<RayCase> {};

TEST_P(ShapeRaycast, MeetsTheSurfaceExactly) {
    const RayCase& c = GetParam();
    const glm::quat turn = engine::EulerDegreesToQuat(c.turnDegrees);
    const auto hit =
        engine::RaycastShape(c.shape, glm::vec3(0.0F), turn, c.origin, glm::normalize(c.direction), 100.0F);
    // Fatal, because the lines below read the hit and its distance.
    ASSERT_EQ(hit.has_value(), c.hits);
    if (!hit) {
        return;
    }
    EXPECT_NEAR(hit->distance, c.distance, 1e-4F);
    if (c.normal != glm::vec3(0.0F)) {
        EXPECT_NEAR(glm::distance(hit->normal, c.normal), 0.0F, 1e-4F);
    }
    // Ending the ray 0.01 before the surface must turn the hit into a miss.
    EXPECT_FALSE(engine::RaycastShape(c.shape, glm::vec3(0.0F), turn, c.origin, glm::normalize(c.direction),
                                      c.distance - 0.01F));
}

// GoogleTest accepts only letters, digits and underscores in these names, and they must be unique.
INSTANTIATE_TEST_SUITE_P(Shapes, ShapeRaycast, ::testing::ValuesIn(kRayCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ShapeContainsPoint, BoundariesCountAsInside) {
    // glm takes w first, so {1, 0, 0, 0} is no rotation. The point is the box's very corner.
    EXPECT_TRUE(engine::ShapeContainsPoint(Box({1, 1, 1}), {}, {1, 0, 0, 0}, {1.0F, 1.0F, 1.0F}));
    EXPECT_FALSE(engine::ShapeContainsPoint(Box({1, 1, 1}), {}, {1, 0, 0, 0}, {1.01F, 0.0F, 0.0F}));
    EXPECT_TRUE(engine::ShapeContainsPoint(Capsule(), {}, {1, 0, 0, 0}, {0.0F, 1.5F, 0.0F}));
    // Within the capsule's bounding box but outside its cap: the point is sqrt(0.16 + 0.16), about
    // 0.57, from the cap's centre, more than the radius 0.5.
    EXPECT_FALSE(engine::ShapeContainsPoint(Capsule(), {}, {1, 0, 0, 0}, {0.4F, 1.4F, 0.0F}));
    // The offset from the centre is (1, 1, 1), about 1.73 long and so within the radius 2.
    EXPECT_TRUE(engine::ShapeContainsPoint(Sphere(2.0F), {5, 0, 0}, {1, 0, 0, 0}, {6.0F, 1.0F, 1.0F}));
}

} // namespace
