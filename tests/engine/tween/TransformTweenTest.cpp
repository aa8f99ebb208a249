/*
 * Plays tweens on real transforms and checks where they are on the way and where they end. The
 * tests cover moving, scaling and rotating in world and local space, then punch, shake and jump,
 * and last how tweens end with the objects they are linked to or aimed at. Time passes only
 * through Step, with kSecond frames to a second, so a halfway check is half a second into a one
 * second tween. Final poses are often compared exactly, because a tween should set its end value
 * and not merely come near it.
 */
#include "engine/core/MathUtil.h"
#include "engine/tween/Tween.h"
#include "tests/engine/tween/TweenProbe.h"
#include "tests/support/TestWorld.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

using engine::EulerDegreesToQuat;
using engine::RotateMode;
using engine::Tween;
using engine::TweenHandle;
using testsupport::TestWorld;
using tweentest::kSecond;
using tweentest::Probe;
using Ease = engine::Ease;

// A quaternion and its negative are the same rotation, so the sign of the dot product is dropped.
// The dot is the cosine of half the angle between them, and this limit lets through a difference
// of about half a degree.
bool SameRotation(const glm::quat& a, const glm::quat& b) {
    return std::abs(glm::dot(glm::normalize(a), glm::normalize(b))) > 1.0F - 1e-5F;
}

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

TEST(TransformTween, MovesInWorldSpaceUnderAParent) {
    TestWorld tw;
    engine::SceneObject& parent = tw->CreateObject("parent");
    parent.transform().SetLocalPosition({10.0F, 0.0F, 0.0F});
    parent.transform().SetLocalScale(glm::vec3(2.0F));
    engine::SceneObject& child = tw->CreateObject("child");
    // With false the child keeps its local position of zero under the new parent and so starts at
    // world x 10. The halfway x of 11 depends on that.
    child.transform().SetParent(&parent.transform(), false);
    Tween::Move(child.transform(), {12.0F, 4.0F, 0.0F}, 1.0F).SetEase(Ease::Linear);
    tw.Step(kSecond / 2);
    ExpectNear(child.transform().position(), {11.0F, 2.0F, 0.0F}, 1e-3F, "halfway");
    tw.Step(kSecond / 2);
    // World (12, 4, 0) less the parent's x of 10, divided by its scale of 2, is (1, 2, 0) in local
    // units.
    ExpectNear(child.transform().localPosition(), {1.0F, 2.0F, 0.0F}, 1e-5F, "end, in the parent's units");
}

// Three tweens write to one transform during the same frames. A single axis tween that wrote back
// a whole remembered vector would undo the work of the others.
TEST(TransformTween, SingleAxisTweensLeaveTheOtherAxesToOthers) {
    TestWorld tw;
    engine::Transform& body = tw->CreateObject("body").transform();
    Tween::MoveX(body, 2.0F, 1.0F).SetEase(Ease::Linear);
    Tween::LocalMoveY(body, -1.0F, 0.5F).SetEase(Ease::Linear);
    Tween::ScaleZ(body, 3.0F, 1.0F);
    tw.Step(kSecond);
    ExpectNear(body.position(), {2.0F, -1.0F, 0.0F}, 1e-5F, "x and y from two tweens");
    ExpectNear(body.localScale(), {1.0F, 1.0F, 3.0F}, 1e-5F, "z scale alone");
}

TEST(TransformTween, FromScalesUpFromZero) {
    TestWorld tw;
    engine::Transform& icon = tw->CreateObject("icon").transform();
    icon.SetLocalScale(glm::vec3(1.5F));
    // From turns the tween round: the given 0 becomes the start and the icon's own 1.5 the goal.
    // The start is applied in the call itself, so the icon doesn't show at full size for a frame.
    Tween::Scale(icon, 0.0F, 0.5F).From();
    ExpectNear(icon.localScale(), glm::vec3(0.0F), 0.0F, "at once");
    tw.Step(kSecond / 2);
    ExpectNear(icon.localScale(), glm::vec3(1.5F), 0.0F, "back to its own scale");
}

// One turn and the rotations expected midway and at its end. For the two adding modes, end is an
// amount to add to start, not an angle to arrive at.
struct RotationCase {
    const char* name;
    RotateMode mode;
    glm::vec3 start;
    glm::vec3 end;
    glm::quat halfway;
    glm::quat last;
};

TEST(TransformTween, RotationModes) {
    // Halfway is what tells the modes apart, as the first two cases both finish at 270: the short
    // way passes -45, the long one 135. Five turns are 1800 degrees, and half of that is 900, two
    // full turns and 180. The adding modes differ in the order of the product: a turn about the
    // local axis multiplies on the right, one about the world axis on the left.
    const RotationCase cases[] = {
        {"shortest way to 270 turns back by 90",
         RotateMode::Fast,
         {0, 0, 0},
         {0, 270, 0},
         EulerDegreesToQuat({0, -45, 0}),
         EulerDegreesToQuat({0, 270, 0})},
        {"beyond 360 turns forwards by 270",
         RotateMode::FastBeyond360,
         {0, 0, 0},
         {0, 270, 0},
         EulerDegreesToQuat({0, 135, 0}),
         EulerDegreesToQuat({0, 270, 0})},
        {"five turns beyond 360",
         RotateMode::FastBeyond360,
         {0, 0, 0},
         {0, 0, 1800},
         EulerDegreesToQuat({0, 0, 180}),
         EulerDegreesToQuat({0, 0, 0})},
        {"five turns the shortest way is no turn",
         RotateMode::Fast,
         {0, 0, 0},
         {0, 0, 1800},
         EulerDegreesToQuat({0, 0, 0}),
         EulerDegreesToQuat({0, 0, 0})},
        {"about the local x axis",
         RotateMode::LocalAxisAdd,
         {0, 90, 0},
         {10, 0, 0},
         EulerDegreesToQuat({0, 90, 0}) * EulerDegreesToQuat({5, 0, 0}),
         EulerDegreesToQuat({0, 90, 0}) * EulerDegreesToQuat({10, 0, 0})},
        {"about the world x axis",
         RotateMode::WorldAxisAdd,
         {0, 90, 0},
         {10, 0, 0},
         EulerDegreesToQuat({5, 0, 0}) * EulerDegreesToQuat({0, 90, 0}),
         EulerDegreesToQuat({10, 0, 0}) * EulerDegreesToQuat({0, 90, 0})},
    };
    for (const RotationCase& rotation : cases) {
        TestWorld tw;
        engine::Transform& body = tw->CreateObject("body").transform();
        body.SetLocalEulerAngles(rotation.start);
        Tween::LocalRotate(body, rotation.end, 1.0F, rotation.mode).SetEase(Ease::Linear);
        tw.Step(kSecond / 2);
        EXPECT_TRUE(SameRotation(body.localRotation(), rotation.halfway)) << rotation.name;
        tw.Step(kSecond / 2);
        EXPECT_TRUE(SameRotation(body.localRotation(), rotation.last)) << rotation.name;
    }
}

// From 350 to 10 degrees is 20 degrees across zero, but 340 the other way.
TEST(TransformTween, ShortestWayNeverTurnsMoreThanHalfATurn) {
    TestWorld tw;
    engine::Transform& door = tw->CreateObject("door").transform();
    door.SetLocalEulerAngles({0.0F, 350.0F, 0.0F});
    Tween::LocalRotate(door, {0.0F, 10.0F, 0.0F}, 1.0F);
    float largestStep = 0.0F;
    glm::quat previous = door.localRotation();
    for (int i = 0; i < kSecond; ++i) {
        tw.Step(1);
        // The inverse of the last rotation times the current one is the turn made in this frame.
        // The short way averages a third of a degree per frame, so a limit of 1 leaves room for an
        // uneven curve, while the long way would average more than 5.
        largestStep =
            std::max(largestStep, glm::degrees(glm::angle(glm::inverse(previous) * door.localRotation())));
        previous = door.localRotation();
    }
    EXPECT_LT(largestStep, 1.0F) << "20 degrees over 60 frames, never the long way round";
    EXPECT_TRUE(SameRotation(door.localRotation(), EulerDegreesToQuat({0, 10, 0})));
}

// The goal is given in world space, so under a parent turned by 45 degrees the child needs a local
// turn of just 45 to face 90.
TEST(TransformTween, WorldRotationUnderARotatedParent) {
    TestWorld tw;
    engine::SceneObject& parent = tw->CreateObject("parent");
    parent.transform().SetLocalEulerAngles({0.0F, 45.0F, 0.0F});
    engine::SceneObject& child = tw->CreateObject("child");
    child.transform().SetParent(&parent.transform(), false);
    Tween::Rotate(child.transform(), {0.0F, 90.0F, 0.0F}, 0.5F);
    tw.Step(kSecond / 2);
    EXPECT_TRUE(SameRotation(child.transform().rotation(), EulerDegreesToQuat({0, 90, 0})));
    EXPECT_TRUE(SameRotation(child.transform().localRotation(), EulerDegreesToQuat({0, 45, 0})));
}

// Starts with the extremes the wrong way round, so that the first sample replaces both.
struct ScaleRange {
    float lowest = 1e9F;
    float highest = -1e9F;
};

// Steps through the whole half second of the punch, so on return the body is at rest and the
// caller can check its scale or punch again. The punch is the same on all axes, and x stands for
// them.
ScaleRange PunchAndWatch(TestWorld& tw, engine::Transform& body, float elasticity) {
    Tween::PunchScale(body, glm::vec3(0.1F), 0.5F, 10, elasticity);
    ScaleRange range;
    for (int i = 0; i < kSecond / 2; ++i) {
        tw.Step(1);
        range.lowest = std::min(range.lowest, body.localScale().x);
        range.highest = std::max(range.highest, body.localScale().x);
    }
    return range;
}

TEST(TransformTween, PunchSwingsAndReturnsToTheStartValue) {
    TestWorld tw;
    engine::Transform& body = tw->CreateObject("building").transform();
    body.SetLocalScale(glm::vec3(1.0F));
    const ScaleRange springy = PunchAndWatch(tw, body, 1.0F);
    EXPECT_GT(springy.highest, 1.08F);
    EXPECT_LT(springy.lowest, 0.95F) << "elastic back-swings go past the start";
    // Compared exactly, since repeated punches would make an object creep if each left a small
    // remainder.
    EXPECT_EQ(body.localScale(), glm::vec3(1.0F)) << "exactly back";

    const ScaleRange stiff = PunchAndWatch(tw, body, 0.0F);
    EXPECT_GT(stiff.highest, 1.08F);
    EXPECT_GE(stiff.lowest, 1.0F) << "no elasticity, no back-swing below the start";
    EXPECT_EQ(body.localScale(), glm::vec3(1.0F));
}

TEST(TransformTween, PunchPositionAndRotationReturnToTheStart) {
    TestWorld tw;
    engine::Transform& body = tw->CreateObject("body").transform();
    body.SetLocalPosition({1.0F, 2.0F, 3.0F});
    body.SetLocalEulerAngles({0.0F, 30.0F, 0.0F});
    const glm::quat rotation = body.localRotation();
    Tween::PunchPosition(body, {0.0F, 0.25F, 0.0F}, 0.2F, 1, 0.0F);
    Tween::PunchRotation(body, {0.0F, 0.0F, 15.0F}, 0.4F);
    // Six frames are half of the position punch of 0.2 seconds and a quarter of the rotation punch
    // of 0.4, so both are still away from the start. The 30 frames stepped later outlast both.
    tw.Step(6);
    EXPECT_GT(body.localPosition().y, 2.1F);
    EXPECT_FALSE(SameRotation(body.localRotation(), rotation));
    tw.Step(kSecond / 2);
    EXPECT_EQ(body.localPosition(), glm::vec3(1.0F, 2.0F, 3.0F));
    EXPECT_TRUE(SameRotation(body.localRotation(), rotation))
        << "the transform renormalizes, so up to rounding";
}

std::vector<glm::vec3> ShakeTrail(std::uint64_t seed) {
    testsupport::TestWorldOptions options;
    options.seed = seed;
    // Each call makes a world of its own, so the trail starts from the seed and not from random
    // numbers that an earlier shake used up.
    TestWorld tw(options);
    engine::Transform& bus = tw->CreateObject("bus").transform();
    bus.SetLocalPosition({2.0F, 0.0F, 0.0F});
    Tween::ShakePosition(bus, 1.0F, {1.0F, 0.5F, 0.0F});
    std::vector<glm::vec3> trail;
    for (int i = 0; i < kSecond; ++i) {
        tw.Step(1);
        trail.push_back(bus.localPosition());
    }
    return trail;
}

// The strength per axis bounds the distance from the start: 1 around x = 2, 0.5 around y = 0, and
// none on z, which therefore must not move at all. The small slack allows for rounding when the
// offset is added to the position.
TEST(TransformTween, ShakeIsBoundedSeededAndEndsOnTheStart) {
    const std::vector<glm::vec3> trail = ShakeTrail(7);
    for (const glm::vec3& position : trail) {
        EXPECT_LE(std::abs(position.x - 2.0F), 1.0F + 1e-5F);
        EXPECT_LE(std::abs(position.y), 0.5F + 1e-5F);
        EXPECT_EQ(position.z, 0.0F);
    }
    EXPECT_EQ(trail.back(), glm::vec3(2.0F, 0.0F, 0.0F));
    EXPECT_EQ(ShakeTrail(7), trail) << "the same seed shakes the same way";
    EXPECT_NE(ShakeTrail(8), trail);
}

TEST(TransformTween, JumpArcsAndLandsExactly) {
    TestWorld tw;
    engine::Transform& bag = tw->CreateObject("bag").transform();
    // Two jumps share one second, so an arc lasts 30 frames and is highest at its 15th, while x
    // moves on evenly by 1 in each quarter second.
    Tween::Jump(bag, {4.0F, 0.0F, 0.0F}, 1.0F, 2, 1.0F).SetEase(Ease::Linear);
    tw.Step(kSecond / 4);
    ExpectNear(bag.position(), {1.0F, 1.0F, 0.0F}, 1e-3F, "top of the first arc");
    tw.Step(kSecond / 4);
    ExpectNear(bag.position(), {2.0F, 0.0F, 0.0F}, 1e-3F, "down between the arcs");
    tw.Step(kSecond / 4);
    ExpectNear(bag.position(), {3.0F, 1.0F, 0.0F}, 1e-3F, "top of the second arc");
    tw.Step(kSecond / 4);
    EXPECT_EQ(bag.position(), glm::vec3(4.0F, 0.0F, 0.0F));
}

TEST(TweenLinks, DestroyingTheLinkKillsTheTweenSilently) {
    TestWorld tw;
    engine::SceneObject& pop = tw->CreateObject("pop");
    engine::SceneObject& other = tw->CreateObject("other");
    Probe probe;
    Probe survivor;
    int callbacks = 0;
    const TweenHandle linked =
        probe.To(1.0F, 1.0F).SetLink(pop).OnComplete([&] { ++callbacks; }).OnKill([&] { ++callbacks; });
    const TweenHandle unlinked = survivor.To(1.0F, 1.0F).SetLink(other);
    tw.Step(kSecond / 4);
    tw->Destroy(pop);
    EXPECT_TRUE(linked.IsActive()) << "destruction happens at the end of the frame";
    tw.Step(1);
    EXPECT_FALSE(linked.IsActive());
    // Read after the frame in which the object goes, as the tween is still active until then and
    // may move the value once more.
    const float reached = probe.value;
    tw.Step(kSecond);
    EXPECT_EQ(probe.value, reached);
    // Neither OnComplete nor OnKill may run: the callbacks could refer to the object that has just
    // been destroyed.
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(survivor.value, 1.0F);
    EXPECT_FALSE(unlinked.IsActive());
}

// Switching an object off doesn't pause its tweens. The shrink lasts 24 frames, so it is still
// playing after 6 and done after 30 more.
TEST(TweenLinks, InactiveObjectsKeepTheirTweens) {
    TestWorld tw;
    engine::SceneObject& slider = tw->CreateObject("slider");
    const TweenHandle shrink = Tween::Scale(slider.transform(), 0.0F, 0.4F).SetLink(slider);
    slider.SetActive(false);
    tw.Step(kSecond / 10);
    EXPECT_TRUE(shrink.IsPlaying());
    tw.Step(kSecond / 2);
    EXPECT_EQ(slider.transform().localScale(), glm::vec3(0.0F));
}

// No link is set here; the tween ends because the transform it moves is gone.
TEST(TweenLinks, TweenOfADestroyedObjectDiesWithoutTouchingIt) {
    TestWorld tw;
    engine::SceneObject& car = tw->CreateObject("car");
    int callbacks = 0;
    const TweenHandle drive =
        Tween::Move(car.transform(), {10.0F, 0.0F, 0.0F}, 1.0F).OnUpdate([&] { ++callbacks; });
    tw.Step(1);
    tw->Destroy(car);
    tw.Step(2);
    EXPECT_FALSE(drive.IsActive());
    EXPECT_EQ(callbacks, 2)
        << "the update of the frame before the object went, and the one of its last frame";
}

// An empty component, there so that a link can be made to a component and not to a scene object.
class Owner : public engine::Component {};

TEST(TweenLinks, DelayedCallLinkedToAComponentIsDroppedWithIt) {
    TestWorld tw;
    engine::SceneObject& object = tw->CreateObject("owner");
    Owner& owner = *object.AddComponent<Owner>();
    bool called = false;
    Tween::DelayedCall(0.5F, [&] { called = true; }).SetLink(owner);
    tw->Destroy(object);
    // Runs well past the half second at which the call was due, so a call that outlived its owner
    // would show.
    tw.Step(kSecond);
    EXPECT_FALSE(called);
}

TEST(TweenTargets, KillByTargetReachesOnlyThatObjectsTweens) {
    TestWorld tw;
    engine::Transform& a = tw->CreateObject("a").transform();
    engine::Transform& b = tw->CreateObject("b").transform();
    Tween::Move(a, {1.0F, 0.0F, 0.0F}, 1.0F);
    Tween::Scale(a, 2.0F, 1.0F);
    Tween::Move(b, {1.0F, 0.0F, 0.0F}, 1.0F);
    Probe probe;
    // SetTarget assigns a tween of a plain value to the object that owns a, so the kill by target
    // has to find it along with the move and the scale, which makes three.
    probe.To(1.0F, 1.0F).SetTarget(a.Owner());
    EXPECT_TRUE(Tween::IsTweening(a));
    // With true the tweens are completed before they go, so position, scale and probe hold their
    // goals although no frame was stepped.
    EXPECT_EQ(Tween::Kill(a, true), 3);
    EXPECT_EQ(a.position(), glm::vec3(1.0F, 0.0F, 0.0F));
    EXPECT_EQ(a.localScale(), glm::vec3(2.0F));
    EXPECT_EQ(probe.value, 1.0F);
    EXPECT_FALSE(Tween::IsTweening(a));
    EXPECT_TRUE(Tween::IsTweening(b));
}

// The first tween completes after about 6 frames and destroys the bag while the jump made after it
// is still under way. The jump must drop out without a link, leaving no active tween behind.
TEST(TweenCallbacks, CallbackMayDestroyTheObjectOfALaterTween) {
    TestWorld tw;
    engine::SceneObject& bag = tw->CreateObject("bag");
    Probe probe;
    probe.To(1.0F, 0.1F).OnComplete([&] { tw->Destroy(bag); });
    const TweenHandle fly = Tween::Jump(bag.transform(), {0.0F, 0.0F, 5.0F}, 2.0F, 1, 1.0F);
    tw.Step(kSecond);
    EXPECT_FALSE(fly.IsActive());
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

} // namespace
