/*
 * Runs the MoveTo and RotateTo tweens frame by frame and compares the moved transform with its
 * target. The target is often changed before each step, which shows that the tween follows it live
 * instead of aiming at where it was at the start. The later tests cover how a tween ends early: by
 * its handle, with the moved object, or when the target is destroyed.
 */
#include "engine/core/MathUtil.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "framework/util/ExtensionMethods.h"
#include "tests/support/TestWorld.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

namespace {

using engine::EulerDegreesToQuat;
using testsupport::TestWorld;

// Frames in one second of test time, for use with TestWorld::Step.
constexpr int kSecond = 60;

// A quaternion and its negative describe the same rotation, so the sign of the dot product is
// dropped. The dot product is the cosine of half the angle between them, so the default tolerance
// accepts about half a degree.
bool SameRotation(const glm::quat& a, const glm::quat& b, float tolerance = 1e-5F) {
    return std::abs(glm::dot(glm::normalize(a), glm::normalize(b))) > 1.0F - tolerance;
}

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4F) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4F) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4F) << what;
}

TEST(ExtensionTweens, MoveToEndsExactlyOnAMovingTarget) {
    TestWorld tw;
    engine::SceneObject& parent = tw->CreateObject("Area");
    parent.transform().SetPosition({5.0F, 0.0F, 5.0F});
    // The moved and scaled parent makes local and world coordinates differ, so a tween that wrote
    // the seat's world position as a local one would miss it.
    parent.transform().SetLocalScale(glm::vec3(2.0F));
    engine::SceneObject& walker = tw->CreateObject("Walker");
    walker.transform().SetParent(&parent.transform(), false);
    engine::Transform& seat = tw->CreateObject("Seat").transform();
    seat.SetPosition({10.0F, 0.0F, 0.0F});
    ExtensionMethods::MoveTo(walker.transform(), seat, 1.0F);
    for (int frame = 0; frame < kSecond; ++frame) {
        // The seat moves before the step, so the last frame must aim at its latest place, (10, 0,
        // 6) after 60 moves of 0.1.
        seat.SetPosition(seat.position() + glm::vec3(0.0F, 0.0F, 0.1F));
        tw.Step();
    }
    const glm::vec3 reached = walker.transform().position();
    ExpectNear(reached, seat.position(), "in world space, under a scaled parent");
    tw.Step(kSecond);
    EXPECT_EQ(walker.transform().position(), reached) << "nothing moves it after the end";
}

TEST(ExtensionTweens, MoveToUsesTheDefaultCurveFromWhereTheTransformWas) {
    TestWorld tw;
    engine::Transform& walker = tw->CreateObject("Walker").transform();
    walker.SetPosition({0.0F, 1.0F, 0.0F});
    engine::Transform& target = tw->CreateObject("Target").transform();
    target.SetPosition({8.0F, 1.0F, -4.0F});
    ExtensionMethods::MoveTo(walker, target, 2.0F);
    tw.Step(kSecond);
    // Sixty of 120 frames are half the duration. The curve turns that 0.5 into the share of the
    // way covered, from the start towards the target, a difference of (8, 0, -4).
    const float eased = engine::EvaluateEase(engine::kDefaultEase, 0.5F);
    ExpectNear(walker.position(), glm::vec3(0.0F, 1.0F, 0.0F) + eased * glm::vec3(8.0F, 0.0F, -4.0F),
               "halfway in time");
    tw.Step(kSecond);
    EXPECT_EQ(walker.position(), target.position());
}

TEST(ExtensionTweens, RotateToEndsOnAMovingTargetsRotation) {
    TestWorld tw;
    engine::Transform& walker = tw->CreateObject("Walker").transform();
    walker.SetRotation(EulerDegreesToQuat({0.0F, 10.0F, 0.0F}));
    engine::Transform& seat = tw->CreateObject("Seat").transform();
    ExtensionMethods::RotateTo(walker, seat, 0.5F);
    for (int frame = 0; frame < kSecond / 2; ++frame) {
        // The last of the 30 frames sets 90 + 3 * 29 = 177 degrees, and that is where the walker
        // must end.
        seat.SetRotation(EulerDegreesToQuat({0.0F, 90.0F + 3.0F * static_cast<float>(frame), 0.0F}));
        tw.Step();
    }
    EXPECT_TRUE(SameRotation(walker.rotation(), seat.rotation()));
}

TEST(ExtensionTweens, RotateToBlendsAlongTheShorterArc) {
    TestWorld tw;
    engine::Transform& walker = tw->CreateObject("Walker").transform();
    // From 170 to -170 the short way is 20 degrees through 180; the long way would be 340 degrees
    // through 0.
    walker.SetRotation(EulerDegreesToQuat({0.0F, 170.0F, 0.0F}));
    engine::Transform& target = tw->CreateObject("Target").transform();
    // The same orientation as -170, stored with the opposite sign.
    target.SetRotation(-EulerDegreesToQuat({0.0F, -170.0F, 0.0F}));
    ExtensionMethods::RotateTo(walker, target, 1.0F);
    for (int frame = 0; frame < kSecond; ++frame) {
        tw.Step();
        // Measures how far the walker is from facing 180. The angle can come out as the long way
        // round, up to 360, so the smaller of it and its complement is used below. On the short
        // arc that is at most 10 at either end.
        const float halfTurnAway = glm::degrees(glm::angle(
            glm::normalize(walker.rotation() * glm::inverse(EulerDegreesToQuat({0.0F, 180.0F, 0.0F})))));
        EXPECT_LE(std::min(halfTurnAway, 360.0F - halfTurnAway), 10.0F + 1e-3F)
            << "frame " << frame << ": through 180, never back through 0";
    }
}

TEST(ExtensionTweens, TheSequenceCanBeKilledAndDiesWithTheMovedObject) {
    TestWorld tw;
    engine::SceneObject& walker = tw->CreateObject("Walker");
    engine::SceneObject& other = tw->CreateObject("Other");
    engine::Transform& target = tw->CreateObject("Target").transform();
    target.SetPosition({4.0F, 0.0F, 0.0F});
    const engine::SequenceHandle move = ExtensionMethods::MoveTo(walker.transform(), target, 1.0F);
    // A second walker shares the target, to show that killing one sequence leaves the other
    // running.
    ExtensionMethods::MoveTo(other.transform(), target, 1.0F);
    tw.Step(kSecond / 4);
    move.Kill();
    const glm::vec3 stopped = walker.transform().position();
    tw.Step(kSecond);
    EXPECT_EQ(walker.transform().position(), stopped);
    EXPECT_EQ(other.transform().position(), target.position());

    const engine::SequenceHandle again = ExtensionMethods::MoveTo(walker.transform(), target, 1.0F);
    EXPECT_TRUE(engine::Tween::IsTweening(walker.transform())) << "reachable through the moved object";
    tw->Destroy(walker);
    // Frames must pass after Destroy before the handle is checked, and it must then report the
    // sequence as over.
    tw.Step(2);
    EXPECT_FALSE(again.IsActive());
}

TEST(ExtensionTweens, AVanishedTargetLeavesTheTransformWhereItGot) {
    TestWorld tw;
    engine::Transform& walker = tw->CreateObject("Walker").transform();
    engine::SceneObject& target = tw->CreateObject("Target");
    target.transform().SetPosition({4.0F, 0.0F, 0.0F});
    ExtensionMethods::MoveTo(walker, target.transform(), 1.0F);
    tw.Step(kSecond / 2);
    tw->Destroy(target);
    tw.Step(1);
    // The position is taken after the frame that follows Destroy, so the test does not fix what
    // happens within that frame, only that nothing moves the walker later.
    const glm::vec3 reached = walker.position();
    tw.Step(kSecond);
    EXPECT_EQ(walker.position(), reached);
}

} // namespace
