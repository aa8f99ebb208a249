/*
 * Checks how a camera maps world points to screen points and back, how it casts rays, and which
 * camera counts as the main one. Expected values come from trigonometry on the default screen of
 * 1125 by 2436 pixels, from the inverse mapping, or from a second camera standing in the same
 * place. A screen point holds pixels counted from the bottom left in x and y, and the depth along
 * the camera's forward axis in z.
 */
#include "engine/camera/Camera.h"
#include "engine/core/MathUtil.h"
#include "engine/ui/Screen.h"
#include "tests/support/TestWorld.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <gtest/gtest.h>

namespace {

using testsupport::ExpectNear;
using testsupport::TestWorld;

constexpr float kTolerance = 1e-3F;

// Angles are in degrees. The default tag is the one Camera::main looks for; a test that wants a
// camera passed over gives another, such as "Untagged".
engine::Camera& MakeCamera(engine::World& world, const glm::vec3& position, const glm::vec3& euler,
                           std::string tag = "MainCamera") {
    engine::SceneObject& object = world.CreateObject("Camera");
    object.SetTag(std::move(tag));
    object.transform().SetPosition(position);
    object.transform().SetEulerAngles(euler);
    return *object.AddComponent<engine::Camera>();
}

TEST(Camera, APointOnTheAxisIsTheScreenCentreAndTheEdgesFollowTheFieldOfView) {
    TestWorld tw;
    engine::Camera& camera = MakeCamera(tw.world(), {0.0F, 0.0F, 0.0F}, {0.0F, 0.0F, 0.0F});
    // Half the default vertical field of view is 30 degrees, so at depth 10 the view reaches 10 *
    // tan(30) = 5.77 upwards and 5.77 * 1125 / 2436 = 2.67 sideways. Points at these offsets must
    // land on the screen's edges.
    const float halfHeight = 10.0F * std::tan(glm::radians(30.0F));
    const float halfWidth = halfHeight * 1125.0F / 2436.0F;
    struct Case {
        glm::vec3 world;
        glm::vec3 screen;
    };
    // The centre is 1125 / 2 = 562.5 and 2436 / 2 = 1218. Half-way to the left edge and half-way
    // to the top give 562.5 - 281.25 = 281.25 and 1218 + 609 = 1827.
    const Case cases[] = {
        {{0.0F, 0.0F, 10.0F}, {562.5F, 1218.0F, 10.0F}},
        {{0.0F, halfHeight, 10.0F}, {562.5F, 2436.0F, 10.0F}},
        {{0.0F, -halfHeight, 10.0F}, {562.5F, 0.0F, 10.0F}},
        {{halfWidth, 0.0F, 10.0F}, {1125.0F, 1218.0F, 10.0F}},
        {{-halfWidth / 2.0F, halfHeight / 2.0F, 10.0F}, {281.25F, 1827.0F, 10.0F}},
        // Twice as far, twice the offset: the same screen point.
        {{0.0F, 2.0F * halfHeight, 20.0F}, {562.5F, 2436.0F, 20.0F}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.world.x << ", " << c.world.y << ", " << c.world.z);
        ExpectNear(camera.WorldToScreenPoint(c.world), c.screen, 0.01F);
        ExpectNear(camera.ScreenToWorldPoint(c.screen), c.world);
    }
}

TEST(Camera, ScreenAndWorldPointsRoundTripForAMovedAndTurnedCamera) {
    TestWorld tw;
    // Turning about all three axes leaves no zero angle that could hide a wrong order of
    // rotations.
    engine::Camera& camera = MakeCamera(tw.world(), {12.0F, 30.0F, -40.0F}, {45.0F, 30.0F, 10.0F});
    camera.fieldOfView = 40.0F;
    const glm::vec3 screenPoints[] = {{0.0F, 0.0F, 1.0F}, {1125.0F, 2436.0F, 50.0F}, {300.0F, 1700.0F, 7.5F}};
    for (const glm::vec3& screen : screenPoints) {
        const glm::vec3 world = camera.ScreenToWorldPoint(screen);
        ExpectNear(camera.WorldToScreenPoint(world), screen, 0.01F);
        // The depth is measured along the camera's forward axis.
        EXPECT_NEAR(glm::dot(world - camera.transform().position(), camera.transform().forward()), screen.z,
                    kTolerance);
    }
}

TEST(Camera, PointsFollowTheCameraWhenAnObjectAboveItMovesOrTurns) {
    TestWorld tw;
    engine::SceneObject& rig = tw->CreateObject("Rig");
    engine::Camera& camera = MakeCamera(tw.world(), {0.0F, 0.0F, 0.0F}, {0.0F, 0.0F, 0.0F});
    camera.transform().SetParent(&rig.transform(), false);
    const glm::vec3 world{3.0F, -2.0F, 25.0F};
    // This question has to come before the rig moves: a view kept from it would give stale answers
    // in the loop below.
    ExpectNear(camera.WorldToScreenPoint(world), MakeCamera(tw.world(), {}, {}, "").WorldToScreenPoint(world),
               0.01F);
    // The first place only shifts the rig; the second keeps that position and only turns it, so
    // each kind of change must reach the camera by itself.
    const struct {
        glm::vec3 position;
        glm::vec3 euler;
    } rigPlaces[] = {{{4.0F, 1.0F, -6.0F}, {0.0F, 0.0F, 0.0F}}, {{4.0F, 1.0F, -6.0F}, {10.0F, 35.0F, 0.0F}}};
    for (const auto& place : rigPlaces) {
        rig.transform().SetPosition(place.position);
        rig.transform().SetEulerAngles(place.euler);
        // A camera standing where the moved one now stands, asked for the first time.
        const engine::Camera& fresh =
            MakeCamera(tw.world(), camera.transform().position(), camera.transform().eulerAngles(), "");
        ExpectNear(camera.WorldToScreenPoint(world), fresh.WorldToScreenPoint(world), 0.01F);
        const glm::vec3 screen{200.0F, 900.0F, 12.0F};
        ExpectNear(camera.ScreenToWorldPoint(screen), fresh.ScreenToWorldPoint(screen));
    }
}

TEST(Camera, TheProjectionMatrixAgreesWithTheScreenPoints) {
    TestWorld tw;
    engine::Camera& camera = MakeCamera(tw.world(), {3.0F, 8.0F, -5.0F}, {20.0F, -15.0F, 0.0F});
    const glm::vec3 points[] = {{0.0F, 0.0F, 10.0F}, {5.0F, 2.0F, 20.0F}, {-4.0F, 9.0F, 3.0F}};
    for (const glm::vec3& point : points) {
        const glm::vec4 clip = camera.viewProjectionMatrix() * glm::vec4(point, 1.0F);
        // Dividing by w gives coordinates from -1 to 1 across the view. Scaling by 0.5 and adding
        // 0.5 turns them into the viewport's 0 to 1, so -1 becomes 0 and 0 becomes 0.5.
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        const glm::vec3 viewport = camera.WorldToViewportPoint(point);
        EXPECT_NEAR(viewport.x, ndc.x * 0.5F + 0.5F, kTolerance);
        EXPECT_NEAR(viewport.y, ndc.y * 0.5F + 0.5F, kTolerance);
    }
}

TEST(Camera, ARayThroughAScreenPointStartsOnTheNearPlaneAndPassesEveryDepthOfThatPoint) {
    TestWorld tw;
    engine::Camera& camera = MakeCamera(tw.world(), {0.0F, 20.0F, -10.0F}, {50.0F, 0.0F, 0.0F});
    const glm::vec2 screen{200.0F, 2000.0F};
    const engine::Ray ray = camera.ScreenPointToRay(screen);
    EXPECT_NEAR(glm::length(ray.direction), 1.0F, kTolerance);
    ExpectNear(ray.origin, camera.ScreenToWorldPoint({screen, camera.nearClipPlane}));
    // Points at one pixel lie on one line whatever their depth, so the direction from the ray's
    // origin stays the same. The depths must lie beyond the near plane, where the ray starts; on
    // it the difference would be zero and could not be normalised.
    for (const float depth : {1.0F, 10.0F, 100.0F}) {
        const glm::vec3 far = camera.ScreenToWorldPoint({screen, depth});
        const glm::vec3 towards = glm::normalize(far - ray.origin);
        ExpectNear(towards, ray.direction);
    }
}

TEST(Camera, AnOrthographicCameraProjectsWithoutPerspective) {
    TestWorld tw;
    engine::Camera& camera = MakeCamera(tw.world(), {0.0F, 0.0F, 0.0F}, {0.0F, 0.0F, 0.0F});
    camera.orthographic = true;
    camera.orthographicSize = 10.0F;
    // orthographicSize is half the height of the view, so y = 10 meets the top edge at depth 5 and
    // at depth 50 alike.
    ExpectNear(camera.WorldToScreenPoint({0.0F, 10.0F, 5.0F}), {562.5F, 2436.0F, 5.0F}, 0.01F);
    ExpectNear(camera.WorldToScreenPoint({0.0F, 10.0F, 50.0F}), {562.5F, 2436.0F, 50.0F}, 0.01F);
    // Even from a corner the ray runs straight ahead; a perspective camera would tilt it outwards.
    const engine::Ray ray = camera.ScreenPointToRay({0.0F, 0.0F});
    ExpectNear(ray.direction, {0.0F, 0.0F, 1.0F});
}

TEST(Camera, TheScaleOfTheCameraObjectDoesNotDistortTheView) {
    TestWorld tw;
    engine::Camera& camera = MakeCamera(tw.world(), {1.0F, 2.0F, 3.0F}, {10.0F, 20.0F, 0.0F});
    const glm::vec3 point{4.0F, -2.0F, 30.0F};
    const glm::vec3 before = camera.WorldToScreenPoint(point);
    // If the view took in the object's scale, the point's offset from the camera would change and
    // it would move on the screen.
    camera.transform().SetLocalScale({3.0F, 0.5F, 2.0F});
    ExpectNear(camera.WorldToScreenPoint(point), before);
}

TEST(Camera, TheScreenSizeSetsTheAspect) {
    TestWorld tw;
    engine::Camera& camera = MakeCamera(tw.world(), {0.0F, 0.0F, 0.0F}, {0.0F, 0.0F, 0.0F});
    // The camera exists before the size changes, so the aspect must follow the new size: 1000 /
    // 500 = 2, with the centre at 500, 250.
    engine::Screen::Set(tw.world(), {1000, 500, 160.0F, 60});
    EXPECT_FLOAT_EQ(camera.aspect(), 2.0F);
    ExpectNear(camera.WorldToScreenPoint({0.0F, 0.0F, 10.0F}), {500.0F, 250.0F, 10.0F});
}

TEST(MainCamera, IsTheEnabledCameraOfAnActiveObjectTaggedMainCamera) {
    TestWorld tw;
    EXPECT_EQ(engine::Camera::main(tw.world()), nullptr);
    // Three unfit cameras, one for each condition: wrong tag, disabled component, inactive object.
    MakeCamera(tw.world(), {}, {}, "Untagged");
    engine::Camera& disabled = MakeCamera(tw.world(), {}, {});
    disabled.SetEnabled(false);
    engine::Camera& hidden = MakeCamera(tw.world(), {}, {});
    hidden.sceneObject().SetActive(false);
    EXPECT_EQ(engine::Camera::main(tw.world()), nullptr);
    engine::Camera& live = MakeCamera(tw.world(), {}, {});
    EXPECT_EQ(engine::Camera::main(tw.world()), &live);
    EXPECT_EQ(engine::Camera::main(), &live);
    tw->Destroy(live.sceneObject());
    // The destroy request alone rules the camera out, before a step has removed it. Once hidden is
    // active it takes over, while the disabled one is still passed over.
    EXPECT_EQ(engine::Camera::main(tw.world()), nullptr);
    hidden.sceneObject().SetActive(true);
    tw.Step();
    EXPECT_EQ(engine::Camera::main(tw.world()), &hidden);
}

} // namespace
